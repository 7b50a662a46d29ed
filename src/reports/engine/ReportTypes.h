#pragma once
// Shared vocabulary of the report engine: field types, control kinds, text
// alignment codes and the units layouts are measured in (centimetres).
#include <QColor>
#include <QFont>
#include <QString>

namespace rpt {

// Record-set field types; the numbers are the codes layouts are described with.
enum class FieldType {
    String = 1,
    Integer = 2,
    Float = 3,
    Currency = 4, // exact amounts: raw ten-thousandths (the Money type)
    Boolean = 5,
    DateTime = 6,
    Binary = 7,
};

// Text alignment codes: a horizontal part (1 left, 2 centre, 4 right) plus a
// vertical part (16 top, 32 middle, 64 bottom), e.g. 33 middle left.
namespace Align {
constexpr int Left = 1, Center = 2, Right = 4;
constexpr int Top = 16, Middle = 32, Bottom = 64;
constexpr int TopLeft = Top | Left, TopCenter = Top | Center, TopRight = Top | Right;
constexpr int MiddleLeft = Middle | Left, MiddleCenter = Middle | Center, MiddleRight = Middle | Right;
constexpr int BottomLeft = Bottom | Left, BottomCenter = Bottom | Center, BottomRight = Bottom | Right;
// The Qt flags of an alignment code (middle left when the code is unknown).
Qt::Alignment toQt(int code);
} // namespace Align

// Controls placed in report sections.
enum class ControlType {
    StaticBox, // fixed text
    TextBox, // text with [#...#] variables (page number, page count, fields, parameters)
    FieldBox, // a field of the record set
    ParameterBox, // a report parameter
    SummaryBox, // a total over the records of a group or of the report
    Chart, // a chart given by the program (ReportControl::chart)
    Line, // a straight line from the box's top-left to its bottom-right corner
    Rectangle, // the outline of the box, filled with its back colour
};

enum class SummaryKind { Sum = 1, Average = 2, Count = 3, Min = 4, Max = 5 };

enum class ParameterType { Number = 1, Text = 2, Date = 3, Boolean = 4 };

// Direct export type codes.
enum class ExportType { Excel = 1, Text = 2, Html = 3, Pdf = 5, Csv = 6, Image = 7 };

// Screen pixels are 1/96 inch; layouts are measured in centimetres.
constexpr double kScreenDpi = 96.0;
inline double pixelsToCm(double px)
{
    return px * 2.54 / kScreenDpi;
}
inline double cmToPixels(double cm)
{
    return cm / 2.54 * kScreenDpi;
}
inline double cmToDevice(double cm, double dpi)
{
    return cm / 2.54 * dpi;
}

// The family that stands in for "宋体" in reports: WenQuanYi Micro Hei when
// installed (its characters come back unchanged when text is copied out of an
// exported PDF), else the program's CJK family.
QString cjkFamily();
// The font actually used for a layout font: families that are not installed or
// cannot show Chinese ("宋体" above all) become the program's CJK family.
QFont resolveFont(const QFont& font);
// The engine's default font: the CJK family at `pointSize`.
QFont defaultFont(double pointSize = 9);

} // namespace rpt
