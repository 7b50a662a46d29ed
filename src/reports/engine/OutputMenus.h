#pragma once
// The print and export menus of the windows that print a report (lists,
// report windows): the same entries in the same order everywhere, each
// calling back into its window, which checks its rights first.
#include <QString>

#include <functional>

#include "ReportTypes.h"

class QAction;
class QMenu;
class QWidget;

namespace rpt {

struct OutputMenus {
    QMenu* print = nullptr;
    QAction* preview = nullptr; // "打印预览(&R)"
    QAction* printNow = nullptr; // "打印(&P)"
    QMenu* exportTo = nullptr;
    QAction* excel = nullptr;
    QAction* pdf = nullptr;
    QAction* html = nullptr;
    QAction* csv = nullptr;
    QAction* text = nullptr;
    QAction* image = nullptr;
};

// Menus owned by `owner` (objectNames MenuPrint, ItemPreview … ItemExportImage).
OutputMenus MakeOutputMenus(QWidget* owner, const std::function<void()>& preview, const std::function<void()>& print,
    const std::function<void(ExportType)>& exportTo);

} // namespace rpt
