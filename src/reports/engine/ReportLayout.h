#pragma once
// The layout model: sections holding boxes, the detail grid with its columns
// and title groups, groups by a field, parameters and the page. All positions
// and sizes are centimetres.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "Money.h"
#include "ReportTypes.h"

namespace rpt {

class ReportSection;
struct ChartData;

// The frame drawn around a box: any of its four sides, in one width and colour.
// Pre-printed forms need boxes that frame their own cells.
struct BoxBorder {
    bool left = false, top = false, right = false, bottom = false;
    double width = 1; // in screen pixels
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const BoxBorder&) const = default;
};

class ReportControl {
public:
    ReportControl(ControlType type, ReportSection* section)
        : m_type(type)
        , m_section(section)
    {
    }

    ControlType type() const { return m_type; }
    ReportSection* section() const { return m_section; }

    QString name;
    QString text; // static and text boxes
    QString dataField; // field and summary boxes
    QString parameterName; // parameter boxes
    QString format; // display format; empty: the field's or parameter's own
    SummaryKind summaryKind = SummaryKind::Sum;
    double left = 0, top = 0, width = 3, height = 0.6;
    int textAlign = Align::MiddleLeft;
    bool visible = true;
    bool wordWrap = false;
    bool centerHorizontally = false; // placed in the middle of the page width
    QString alignColumn; // left and width follow this grid column
    std::optional<QFont> font; // unset: the section's font
    QColor foreColor = Qt::black;
    QColor backColor; // invalid: transparent
    BoxBorder border; // text boxes
    double lineWidth = 1; // lines and rectangles: pen width in screen pixels, drawn in foreColor
    std::shared_ptr<const ChartData> chart; // chart boxes: what they draw

    // Operations by name (the report windows' vocabulary).
    void setText(const QString& t) { text = t; }
    void setFont(const QFont& f) { font = f; }
    void setWidth(double w) { width = w; }
    void setVisible(bool v) { visible = v; }
    // A summary box's value: after generation the report total, or, while a
    // group ends, that group's total. Null for other boxes.
    QVariant summaryValue() const { return m_summaryValue; }
    FieldType summaryType() const { return m_summaryType; }
    void setSummaryValue(const QVariant& v, FieldType t)
    {
        m_summaryValue = v;
        m_summaryType = t;
    }

private:
    ControlType m_type;
    ReportSection* m_section;
    QVariant m_summaryValue;
    FieldType m_summaryType = FieldType::Float;
};

enum class SectionKind { ReportHeader, PageHeader, PageFooter, ReportFooter, GroupHeader, GroupFooter };

class ReportSection {
public:
    explicit ReportSection(SectionKind kind)
        : m_kind(kind)
    {
    }
    SectionKind kind() const { return m_kind; }

    QString name;
    double height = 0.6;
    bool visible = true;
    bool repeatOnPage = false; // report headers and footers: on every page
    bool printOnly = false; // left out of the screen viewer (shown beside it instead)
    QColor backColor; // invalid: transparent
    std::optional<QFont> font; // unset: the report font

    ReportControl* addControl(ControlType type, const QString& name = QString());
    ReportControl* addStaticBox(const QString& name, const QString& text);
    ReportControl* addTextBox(const QString& name, const QString& text);
    ReportControl* addFieldBox(const QString& name, const QString& field);
    ReportControl* addParameterBox(const QString& name, const QString& parameter);
    ReportControl* addSummaryBox(const QString& name, const QString& field, SummaryKind kind = SummaryKind::Sum);
    ReportControl* addChartBox(const QString& name, std::shared_ptr<const ChartData> chart);
    ReportControl* addLine(const QString& name, double left, double top, double width, double height)
    {
        return addShape(ControlType::Line, name, left, top, width, height);
    }
    ReportControl* addRectangle(const QString& name, double left, double top, double width, double height)
    {
        return addShape(ControlType::Rectangle, name, left, top, width, height);
    }
    int controlCount() const { return int(m_controls.size()); }
    ReportControl* control(int i) const { return m_controls[size_t(i)].get(); }
    ReportControl* findControl(const QString& name) const;
    void removeControls() { m_controls.clear(); }
    // Takes a box out (it is destroyed); a later box moves up one place.
    void removeControl(int i) { m_controls.erase(m_controls.begin() + i); }
    // Moves the box at `from` to position `to` in the drawing order.
    void moveControl(int from, int to);

private:
    ReportControl* addShape(
        ControlType type, const QString& name, double left, double top, double width, double height);

    SectionKind m_kind;
    std::vector<std::unique_ptr<ReportControl>> m_controls;
};

class GridColumn {
public:
    QString name;
    QString title;
    QString dataField;
    double width = 2.5;
    int contentAlign = Align::MiddleLeft;
    int titleAlign = Align::MiddleCenter;
    std::optional<QFont> titleFont, contentFont; // unset: the grid's fonts
    QString format; // unset: the field's format
    bool visible = true;
    bool wordWrap = false;
};

// A title cell over adjacent columns ("title group").
class TitleGroup {
public:
    QString name;
    QString text;
    int align = Align::MiddleCenter;
    std::optional<QFont> font;
    QStringList columns; // names of the enclosed columns, left to right
};

struct LineStyle {
    bool visible = true;
    int width = 1; // in screen pixels
    QColor color = QColor(192, 192, 192);
};

// Print-adapt methods of a grid wider than the page.
enum class PrintAdapt {
    Discard = 1, // columns that do not fit are left out
    Wrap = 2, // the columns that do not fit go to further lines of each row
    ShrinkToFit = 3, // columns (and their fonts) are narrowed to the page width
    ResizeToFit = 4, // widened or narrowed to exactly the page width
    ToNewPage = 5, // they continue on further pages
    ToNewPageFixed = 7 // further pages repeating the locked (leftmost) columns
};

class DetailGrid {
public:
    GridColumn* addColumn(const QString& name, const QString& title, const QString& dataField, double width);
    int columnCount() const { return int(m_columns.size()); }
    GridColumn* column(int i) const { return m_columns[size_t(i)].get(); }
    GridColumn* findColumn(const QString& name) const;
    int columnIndex(const QString& name) const;
    void removeColumns();
    // Moves the named column to position `to` in the display order.
    void moveColumn(const QString& name, int to);
    // Puts the columns in the order of `names` (others keep their order after them).
    void reorderColumns(const QStringList& names);
    double totalWidth() const; // of the visible columns

    // Title groups enclose runs of adjacent columns.
    TitleGroup* addTitleGroup(const QString& name, const QString& text);
    int titleGroupCount() const { return int(m_groups.size()); }
    TitleGroup* titleGroup(int i) const { return m_groups[size_t(i)].get(); }
    TitleGroup* findTitleGroup(const QString& name) const;
    TitleGroup* titleGroupOf(const QString& columnName) const;
    void removeTitleGroups() { m_groups.clear(); }

    // The grid's items left to right: a title group counts once and lists its
    // columns; any other visible column is an item of its own.
    struct Item {
        TitleGroup* group = nullptr;
        QList<GridColumn*> columns;
    };
    QList<Item> arrangement() const;

    double titleRowHeight = 0.58;
    double contentRowHeight = 0.58;
    std::optional<QFont> titleFont, contentFont;
    QColor titleBackColor = QColor(202, 233, 255);
    QColor contentBackColor = Qt::white;
    QColor alternatingBackColor = QColor(239, 251, 255);
    bool useAlternatingColor = false;
    bool borderLeft = true, borderTop = true, borderRight = true, borderBottom = true;
    LineStyle border {true, 1, Qt::black};
    LineStyle rowLine, colLine;
    int printAdaptMethod = int(PrintAdapt::ShrinkToFit);
    int fixedColumns = 1; // columns repeated on every page by method 7
    bool showTitle = true;

private:
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    std::vector<std::unique_ptr<TitleGroup>> m_groups;
};

class ReportGroup {
public:
    ReportGroup()
        : header(SectionKind::GroupHeader)
        , footer(SectionKind::GroupFooter)
    {
    }
    QString name;
    QString byField; // empty: one group over all records (grand total)
    ReportSection header;
    ReportSection footer;
};

class ReportParameter {
public:
    QString name;
    ParameterType type = ParameterType::Text;
    QString format;

    QVariant value() const { return m_value; }
    void setAsNumber(double v) { m_value = v; }
    void setAsMoney(Money m) { m_value = QVariant::fromValue(m); }
    void setAsText(const QString& s) { m_value = s; }
    void setAsDate(const QDate& d) { m_value = d; }
    void setAsDateTime(const QDateTime& d) { m_value = d; }
    void setValue(const QVariant& v) { m_value = v; }
    QString displayText() const;

private:
    QVariant m_value;
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    double paperWidth = 21.0, paperHeight = 29.7; // used when paper is Custom
    bool landscape = false;
    double leftMargin = 2.0, topMargin = 1.5, rightMargin = 2.0, bottomMargin = 1.5;
    QSizeF paperSizeCm() const; // in the chosen orientation
    double contentWidth() const { return paperSizeCm().width() - leftMargin - rightMargin; }
    double contentHeight() const { return paperSizeCm().height() - topMargin - bottomMargin; }
};

} // namespace rpt
