#pragma once
// The program's look shared by every window: the CJK font standing in for
// "宋体" 9 pt and the colours used by grids and read-only fields.
#include <QColor>
#include <QFont>

namespace AppStyle {
// Picks an installed CJK font family (Noto Sans CJK SC, WenQuanYi, ...).
QString cjkFamily();
QFont programFont(int pointSize = 9);
void applyToApplication(); // sets the application font
QColor readOnlyColor(); // background of read-only cells and edits
QColor alternateRowColor(); // alternate rows of grids
QColor totalRowColor(); // footers and total rows
} // namespace AppStyle
