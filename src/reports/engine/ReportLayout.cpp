/*
 * Builds and edits a report's layout objects and picks the fonts they draw with. Fonts that cannot
 * show Simplified Chinese are swapped for one shared CJK family, and the check is cached per
 * family name. Sections and detail grids own their controls, columns and title groups through
 * unique_ptr and hand out raw pointers, always looked up by case-insensitive name. The grid's
 * arrangement joins adjacent visible columns of one title group for the header. Parameters format
 * their value by type, and page setup reports the paper size in centimetres.
 */
#include "ReportLayout.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>

#include "AppStyle.h"
#include "ValueFormat.h"

namespace rpt {

QString cjkFamily()
{
    // Worked out once, on first call: the preferred family if the font database lists it,
    // otherwise the application style's CJK family; later font installs are not noticed.
    static const QString family = [] {
        const QString preferred = QStringLiteral("WenQuanYi Micro Hei");
        return QFontDatabase::families().contains(preferred, Qt::CaseInsensitive) ? preferred : AppStyle::cjkFamily();
    }();
    return family;
}

QFont resolveFont(const QFont& font)
{
    QFont f = font;
    const QString family = f.family();
    // One answer per family name for the whole process, so the font database is queried only on
    // the first sight of each family.
    static QHash<QString, bool> usable;
    auto it = usable.constFind(family);
    if (it == usable.constEnd()) {
        const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
        const bool chinese
            = installed && QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
        it = usable.insert(family, chinese);
    }
    // Only the family is replaced, so size, weight and other attributes of the given font survive.
    if (!*it)
        f.setFamily(cjkFamily());
    return f;
}

QFont defaultFont(double pointSize)
{
    QFont f(cjkFamily());
    f.setPointSizeF(pointSize);
    return f;
}

ReportControl* ReportSection::addControl(ControlType type, const QString& name)
{
    // The control lives on the heap, so the returned pointer stays valid when the vector grows or
    // is reordered, as long as the section keeps the control.
    m_controls.push_back(std::make_unique<ReportControl>(type, this));
    m_controls.back()->name = name;
    return m_controls.back().get();
}

ReportControl* ReportSection::addShape(
    ControlType type, const QString& name, double left, double top, double width, double height)
{
    ReportControl* c = addControl(type, name);
    c->left = left;
    c->top = top;
    c->width = width;
    c->height = height;
    return c;
}

void ReportSection::moveControl(int from, int to)
{
    // `from` must be a valid index. `to` is clamped against the shortened list, e.g. three
    // controls and moveControl(0, 5): after the erase two remain, `to` becomes 2 and the control
    // ends up last.
    auto item = std::move(m_controls[size_t(from)]);
    m_controls.erase(m_controls.begin() + from);
    m_controls.insert(m_controls.begin() + std::clamp(to, 0, int(m_controls.size())), std::move(item));
}

ReportControl* ReportSection::addStaticBox(const QString& name, const QString& text)
{
    ReportControl* c = addControl(ControlType::StaticBox, name);
    c->text = text;
    return c;
}

ReportControl* ReportSection::addTextBox(const QString& name, const QString& text)
{
    ReportControl* c = addControl(ControlType::TextBox, name);
    c->text = text;
    return c;
}

ReportControl* ReportSection::addFieldBox(const QString& name, const QString& field)
{
    ReportControl* c = addControl(ControlType::FieldBox, name);
    c->dataField = field;
    return c;
}

ReportControl* ReportSection::addParameterBox(const QString& name, const QString& parameter)
{
    ReportControl* c = addControl(ControlType::ParameterBox, name);
    c->parameterName = parameter;
    return c;
}

ReportControl* ReportSection::addSummaryBox(const QString& name, const QString& field, SummaryKind kind)
{
    ReportControl* c = addControl(ControlType::SummaryBox, name);
    c->dataField = field;
    c->summaryKind = kind;
    c->textAlign = Align::MiddleRight;
    return c;
}

ReportControl* ReportSection::addChartBox(const QString& name, std::shared_ptr<const ChartData> chart)
{
    ReportControl* c = addControl(ControlType::Chart, name);
    c->chart = std::move(chart);
    return c;
}

ReportControl* ReportSection::findControl(const QString& name) const
{
    for (const auto& c : m_controls) {
        // With duplicate names the first match in list order wins.
        if (c->name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    }
    return nullptr;
}

GridColumn* DetailGrid::addColumn(const QString& name, const QString& title, const QString& dataField, double width)
{
    auto col = std::make_unique<GridColumn>();
    col->name = name;
    col->title = title;
    col->dataField = dataField;
    col->width = width;
    m_columns.push_back(std::move(col));
    return m_columns.back().get();
}

GridColumn* DetailGrid::findColumn(const QString& name) const
{
    const int i = columnIndex(name);
    return i < 0 ? nullptr : m_columns[size_t(i)].get();
}

int DetailGrid::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i]->name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void DetailGrid::removeColumns()
{
    // Title groups go too, since they refer to columns by name.
    m_columns.clear();
    m_groups.clear();
}

void DetailGrid::moveColumn(const QString& name, int to)
{
    const int from = columnIndex(name);
    if (from < 0)
        return;
    // Clamped before the erase against the full count, which also bounds the shortened list: four
    // columns and to=10 gives 3, inserting after the three others. A found column means the count
    // is at least 1, so the range is never empty.
    to = std::clamp(to, 0, columnCount() - 1);
    auto col = std::move(m_columns[size_t(from)]);
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, std::move(col));
}

void DetailGrid::reorderColumns(const QStringList& names)
{
    std::vector<std::unique_ptr<GridColumn>> ordered;
    for (const QString& n : names) {
        const int i = columnIndex(n);
        // Names matching no remaining column are skipped; columns not named keep their relative
        // order after the named ones, e.g. A,B,C with [C,X,A] gives C,A,B.
        if (i >= 0 && m_columns[size_t(i)]) {
            ordered.push_back(std::move(m_columns[size_t(i)]));
            m_columns.erase(m_columns.begin() + i);
        }
    }
    for (auto& rest : m_columns)
        ordered.push_back(std::move(rest));
    m_columns.swap(ordered);
}

double DetailGrid::totalWidth() const
{
    double w = 0;
    for (const auto& c : m_columns) {
        // Hidden columns take no width.
        if (c->visible)
            w += c->width;
    }
    return w;
}

TitleGroup* DetailGrid::addTitleGroup(const QString& name, const QString& text)
{
    auto g = std::make_unique<TitleGroup>();
    g->name = name;
    g->text = text;
    m_groups.push_back(std::move(g));
    return m_groups.back().get();
}

TitleGroup* DetailGrid::findTitleGroup(const QString& name) const
{
    for (const auto& g : m_groups) {
        if (g->name.compare(name, Qt::CaseInsensitive) == 0)
            return g.get();
    }
    return nullptr;
}

TitleGroup* DetailGrid::titleGroupOf(const QString& columnName) const
{
    for (const auto& g : m_groups) {
        if (g->columns.contains(columnName, Qt::CaseInsensitive))
            return g.get();
    }
    return nullptr;
}

QList<DetailGrid::Item> DetailGrid::arrangement() const
{
    QList<Item> items;
    for (const auto& c : m_columns) {
        if (!c->visible)
            continue;
        TitleGroup* g = titleGroupOf(c->name);
        // A column joins only the last item, so one group's columns split when another column lies
        // between them: A(g),B,C(g) gives [g:A],[B],[g:C]. Hidden columns are skipped first and do
        // not split: A(g),hidden,C(g) gives [g:A,C].
        if (g && !items.isEmpty() && items.last().group == g) {
            items.last().columns.append(c.get());
            continue;
        }
        Item item;
        item.group = g;
        item.columns.append(c.get());
        items.append(item);
    }
    return items;
}

QString ReportParameter::displayText() const
{
    switch (type) {
    case ParameterType::Number:
        // The too-large marker and money are checked before the null test, so they are handled
        // even when the value would otherwise count as empty.
        if (isTooLarge(m_value))
            return kTotalTooLarge;
        if (m_value.metaType().id() == qMetaTypeId<Money>())
            return formatMoney(m_value.value<Money>(), format.isEmpty() ? QStringLiteral("#,##0.00") : format);
        if (m_value.isNull() || !m_value.isValid())
            return {};
        // Int and LongLong values take the integer formatter; any other value is read as a double.
        if (m_value.metaType().id() == QMetaType::LongLong || m_value.metaType().id() == QMetaType::Int)
            return formatInteger(m_value.toLongLong(), format);
        return formatNumber(m_value.toDouble(), format);
    case ParameterType::Date:
        // The value is normalised to a date-time first; without a format it shows as yyyy-MM-dd.
        return rpt::displayText(normalizeValue(m_value, FieldType::DateTime), FieldType::DateTime,
            format.isEmpty() ? QStringLiteral("yyyy-MM-dd") : format);
    case ParameterType::Boolean:
        return rpt::displayText(normalizeValue(m_value, FieldType::Boolean), FieldType::Boolean, format);
    case ParameterType::Text:
        break;
    }
    // Text parameters, and any type the switch does not return for, show the plain string form.
    return m_value.toString();
}

QSizeF PageSetup::paperSizeCm() const
{
    // Custom paper is taken as given (it may be wider than high, like bill
    // forms); landscape turns either kind.
    QSizeF s(paperWidth, paperHeight);
    if (paper != QPageSize::Custom)
        s = QPageSize(paper).size(QPageSize::Millimeter) / 10.0;
    if (landscape)
        s.transpose();
    return s;
}

} // namespace rpt
