/*
 * Report holds a layout of sections, groups, a detail grid and parameters, together with a
 * RecordSet, and generate() turns them into a flat list of band rows. It pulls records from the
 * source, runs the per-record event, checks field names, splits the records into group instances
 * at key changes and fills the summary boxes. Each group instance keeps snapshots of its header
 * and footer, taken as it closes, so later instances do not overwrite its values. Pagination,
 * preview and print start from ensureGenerated(), which generates once until clear() or the next
 * generate().
 */
#include "Report.h"

#include <QRegularExpression>

#include "MWStdFun.h"
#include "ReportChart.h"
#include "ReportExport.h"
#include "ReportPages.h"
#include "ValueFormat.h"

namespace rpt {

Report::Report()
    : m_font(defaultFont(9))
{
}

Report::~Report() = default;

void Report::clear()
{
    // Restores the same 9-point default font the constructor sets.
    m_font = defaultFont(9);
    m_page = PageSetup();
    m_grid.reset();
    m_records.clear();
    m_reportHeaders.clear();
    m_reportFooters.clear();
    m_pageHeader.reset();
    m_pageFooter.reset();
    m_groups.clear();
    m_parameters.clear();
    m_generated = false;
    m_rows.clear();
    m_instances.clear();
    m_reported.clear();
}

DetailGrid* Report::insertDetailGrid()
{
    // Repeated calls return the one grid, just as the page header and footer below are created
    // only once.
    if (!m_grid)
        m_grid = std::make_unique<DetailGrid>();
    return m_grid.get();
}

ReportSection* Report::addReportHeader(const QString& name)
{
    // Report headers and footers can be many; allSections() keeps them in the order they were
    // added.
    m_reportHeaders.push_back(std::make_unique<ReportSection>(SectionKind::ReportHeader));
    m_reportHeaders.back()->name = name;
    return m_reportHeaders.back().get();
}

ReportSection* Report::addReportFooter(const QString& name)
{
    m_reportFooters.push_back(std::make_unique<ReportSection>(SectionKind::ReportFooter));
    m_reportFooters.back()->name = name;
    return m_reportFooters.back().get();
}

ReportSection* Report::insertPageHeader()
{
    if (!m_pageHeader)
        m_pageHeader = std::make_unique<ReportSection>(SectionKind::PageHeader);
    return m_pageHeader.get();
}

ReportSection* Report::insertPageFooter()
{
    if (!m_pageFooter)
        m_pageFooter = std::make_unique<ReportSection>(SectionKind::PageFooter);
    return m_pageFooter.get();
}

ReportGroup* Report::addGroup(const QString& name, const QString& byField)
{
    m_groups.push_back(std::make_unique<ReportGroup>());
    m_groups.back()->name = name;
    m_groups.back()->byField = byField;
    return m_groups.back().get();
}

ReportParameter* Report::addParameter(const QString& name, ParameterType type, const QString& format)
{
    // A name already present, in any case, is updated in place, so parameter names stay unique
    // ignoring case and pointers to them stay valid.
    if (ReportParameter* existing = findParameter(name)) {
        existing->type = type;
        existing->format = format;
        return existing;
    }
    m_parameters.push_back(std::make_unique<ReportParameter>());
    m_parameters.back()->name = name;
    m_parameters.back()->type = type;
    m_parameters.back()->format = format;
    return m_parameters.back().get();
}

QList<ReportSection*> Report::allSections() const
{
    // The order is report headers, page header, each group's header then footer, page footer, then
    // report footers. Controls are searched in this order, so the first section that holds a name
    // wins.
    QList<ReportSection*> list;
    for (const auto& s : m_reportHeaders)
        list.append(s.get());
    if (m_pageHeader)
        list.append(m_pageHeader.get());
    for (const auto& g : m_groups) {
        list.append(&g->header);
        list.append(&g->footer);
    }
    if (m_pageFooter)
        list.append(m_pageFooter.get());
    for (const auto& s : m_reportFooters)
        list.append(s.get());
    return list;
}

ReportControl* Report::findControl(const QString& name) const
{
    // An empty name never matches, not even a control left unnamed.
    if (name.isEmpty())
        return nullptr;
    for (ReportSection* s : allSections()) {
        if (ReportControl* c = s->findControl(name))
            return c;
    }
    return nullptr;
}

void Report::reportProblemOnce(const QString& key, const QString& text)
{
    // Callers prefix the key with a kind and lower-case the name, so a missing field is reported
    // once however often, and however it is spelled. generate() empties the set, so each run can
    // report again.
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    ShowInfo(text);
}

ReportControl& Report::controlByName(const QString& name)
{
    if (ReportControl* c = findControl(name))
        return *c;
    reportProblemOnce("control:" + name.toLower(), QStringLiteral("报表中没有名为“%1”的部件。").arg(name));
    // The spare section is kept across calls, but a fresh detached StaticBox is made on each miss,
    // so anything set on the previous one is thrown away.
    if (!m_nullSection)
        m_nullSection = std::make_unique<ReportSection>(SectionKind::ReportHeader);
    m_nullControl = std::make_unique<ReportControl>(ControlType::StaticBox, m_nullSection.get());
    return *m_nullControl;
}

FieldAccessor Report::findField(const QString& name)
{
    const int i = m_records.fieldIndex(name);
    return i < 0 ? FieldAccessor() : FieldAccessor(&m_records, i);
}

FieldAccessor Report::fieldByName(const QString& name)
{
    // Unlike findField, this complains once. Both return an invalid accessor that reads null and
    // ignores writes.
    FieldAccessor f = findField(name);
    if (!f.isValid())
        reportProblemOnce("field:" + name.toLower(), QStringLiteral("报表中没有名为“%1”的字段。").arg(name));
    return f;
}

ReportParameter* Report::findParameter(const QString& name) const
{
    for (const auto& p : m_parameters) {
        if (p->name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

ReportParameter& Report::parameterByName(const QString& name)
{
    if (ReportParameter* p = findParameter(name))
        return *p;
    reportProblemOnce("parameter:" + name.toLower(), QStringLiteral("报表中没有名为“%1”的参数。").arg(name));
    // Reset on each miss, so values set on a missing parameter do not carry into the next lookup.
    m_nullParameter = ReportParameter();
    return m_nullParameter;
}

bool Report::ensureGenerated()
{
    return m_generated || generate();
}

bool Report::generate()
{
    // Marked ungenerated first, so after a failed fetch ensureGenerated() tries again next time.
    m_generated = false;
    m_rows.clear();
    m_instances.clear();
    m_reported.clear();
    // fetchRecords maps source columns only onto fields that already exist, so fields must be
    // added before it runs (in setup or in onInitialize). Values written in onProcessRecord exist
    // before grouping, so they can serve as group keys and be summed.
    if (onInitialize)
        onInitialize();
    if (!fetchRecords())
        return false;
    if (onProcessRecord) {
        for (int r = 0; r < m_records.rowCount(); ++r) {
            m_records.setCurrent(r);
            onProcessRecord();
        }
    }
    checkFieldNames();
    buildRows();
    // Boxes outside the groups total over every record.
    const int last = m_records.rowCount() - 1;
    for (ReportSection* s : allSections()) {
        if (s->kind() != SectionKind::GroupHeader && s->kind() != SectionKind::GroupFooter)
            computeSummaries(*s, 0, last);
    }
    // Leaves the first record current, or -1 when there are none, which reads as null.
    m_records.setCurrent(m_records.rowCount() > 0 ? 0 : -1);
    m_generated = true;
    return true;
}

bool Report::fetchRecords()
{
    // With no source, the record set keeps whatever rows it already holds.
    if (!m_source)
        return true;
    m_records.clearRows();
    if (!m_source->open())
        return false;
    const QStringList names = m_source->fieldNames();
    // Columns are matched to fields by name once, and an unmatched column gets -1 and is skipped.
    // Example: source columns [Code, Amt, Memo] with fields Code and Amt give target [0, 1, -1].
    QList<int> target(names.size(), -1);
    for (int i = 0; i < names.size(); ++i)
        target[i] = m_records.fieldIndex(names[i]);
    QList<QVariant> values;
    while (m_source->next(values)) {
        const int row = m_records.appendRow();
        // A row is cut to the shorter of its values and the names; cells it does not fill stay
        // null.
        for (int i = 0; i < values.size() && i < target.size(); ++i) {
            if (target[i] >= 0)
                m_records.setValue(row, target[i], values[i]);
        }
    }
    m_source->close();
    return true;
}

void Report::checkFieldNames()
{
    // Only visible grid columns, group keys, and field and summary boxes are checked. A text box
    // naming an unknown field simply keeps its [#…#] text.
    auto check = [this](const QString& field) {
        if (!field.isEmpty() && m_records.fieldIndex(field) < 0)
            reportProblemOnce("field:" + field.toLower(), QStringLiteral("报表中没有名为“%1”的字段。").arg(field));
    };
    if (m_grid) {
        for (int i = 0; i < m_grid->columnCount(); ++i) {
            if (m_grid->column(i)->visible)
                check(m_grid->column(i)->dataField);
        }
    }
    for (const auto& g : m_groups)
        check(g->byField);
    for (ReportSection* s : allSections()) {
        for (int i = 0; i < s->controlCount(); ++i) {
            const ReportControl* c = s->control(i);
            if (c->type() == ControlType::FieldBox || c->type() == ControlType::SummaryBox)
                check(c->dataField);
        }
    }
}

void Report::buildRows()
{
    // Records are taken in order, so the grouping expects them sorted by the group keys: a level
    // breaks whenever its key differs from the previous record's. Levels nest in m_groups order,
    // and a break at level g closes g and every inner level (innermost first), then reopens them
    // at the current record.
    const int n = m_records.rowCount();
    const int levels = int(m_groups.size());
    QList<int> keyField(levels, -1);
    // A group with no byField, or an unknown one, gets -1 and never breaks, so it spans all
    // records.
    for (int g = 0; g < levels; ++g)
        keyField[g] = m_groups[size_t(g)]->byField.isEmpty() ? -1 : m_records.fieldIndex(m_groups[size_t(g)]->byField);
    QList<int> open(levels, -1); // instance open at each level

    auto openLevel = [&](int g, int record) {
        GroupInstance inst;
        inst.group = g;
        inst.firstRecord = record;
        m_instances.push_back(std::move(inst));
        open[g] = int(m_instances.size()) - 1;
        m_rows.push_back({BandRow::GroupHeader, open[g]});
    };
    auto closeLevel = [&](int g, int lastRecord) {
        m_instances[size_t(open[g])].lastRecord = lastRecord;
        closeInstance(open[g]);
        m_rows.push_back({BandRow::GroupFooter, open[g]});
        open[g] = -1;
    };

    m_rows.reserve(size_t(n) + 16);
    if (n == 0) {
        // Without records only the groups over everything (grand totals) appear.
        QList<int> whole;
        for (int g = 0; g < levels; ++g) {
            // A group whose byField names an unknown field is left out here, unlike a grand-total
            // group.
            if (keyField[g] < 0 && m_groups[size_t(g)]->byField.isEmpty()) {
                openLevel(g, 0);
                // Prepending makes the inner groups close first, as they do when there are
                // records.
                whole.prepend(g);
            }
        }
        // A lastRecord of -1 makes the summaries cover no records and snapshots the header with no
        // record.
        for (int g : whole)
            closeLevel(g, -1);
        return;
    }
    for (int g = 0; g < levels; ++g)
        openLevel(g, 0);
    // Example with groups Dept then Emp and records (A,x), (A,y), (B,y): at record 1 only Emp
    // changes, so Emp closes at 0 and reopens at 1. At record 2 Dept changes first, so Emp and
    // Dept close at 1 and both reopen at 2.
    for (int r = 0; r < n; ++r) {
        if (r > 0) {
            int breakAt = -1;
            for (int g = 0; g < levels && breakAt < 0; ++g) {
                if (keyField[g] >= 0 && m_records.value(r, keyField[g]) != m_records.value(r - 1, keyField[g]))
                    breakAt = g;
            }
            if (breakAt >= 0) {
                for (int g = levels - 1; g >= breakAt; --g)
                    closeLevel(g, r - 1);
                for (int g = breakAt; g < levels; ++g)
                    openLevel(g, r);
            }
        }
        m_rows.push_back({BandRow::Record, r});
    }
    // Innermost first, so each footer row comes after the footers of its inner groups.
    for (int g = levels - 1; g >= 0; --g)
        closeLevel(g, n - 1);
}

void Report::computeSummaries(const ReportSection& section, int first, int last)
{
    for (int i = 0; i < section.controlCount(); ++i) {
        ReportControl* c = section.control(i);
        if (c->type() != ControlType::SummaryBox)
            continue;
        // A Count box without a known field counts records by adding 1 per row. Any other kind
        // over an unknown field adds nothing and gets the empty result, typed Float.
        const int f = m_records.fieldIndex(c->dataField);
        const FieldType type = f >= 0 ? m_records.field(f).type : FieldType::Float;
        SummaryAccumulator acc(c->summaryKind, type);
        if (f >= 0 || c->summaryKind == SummaryKind::Count) {
            for (int r = first; r <= last && r >= 0; ++r)
                acc.add(f >= 0 ? m_records.value(r, f) : QVariant(1));
        }
        c->setSummaryValue(acc.result(), acc.resultType());
    }
}

void Report::closeInstance(int index)
{
    GroupInstance& inst = m_instances[size_t(index)];
    ReportGroup& group = *m_groups[size_t(inst.group)];
    // Summaries are written into the group's shared controls and then copied into this instance;
    // without the copies, each later instance of the group would overwrite the values shown for
    // earlier ones.
    computeSummaries(group.header, inst.firstRecord, inst.lastRecord);
    computeSummaries(group.footer, inst.firstRecord, inst.lastRecord);
    // A group closed with no records snapshots its header against record -1, so its field values
    // are null.
    const int headerRecord = inst.lastRecord >= 0 ? inst.firstRecord : -1;
    if (onGroupEnd) {
        // onGroupEnd sees the group's last record as the current one.
        m_records.setCurrent(inst.lastRecord);
        onGroupEnd(group);
    }
    // The event may have changed texts; take them as they are now.
    GroupInstance& again = m_instances[size_t(index)];
    again.header = snapshot(group.header, headerRecord);
    again.footer = snapshot(group.footer, again.lastRecord);
}

std::vector<ControlSnapshot> Report::snapshot(const ReportSection& section, int record) const
{
    // There is one entry per control, in control order, so a snapshot lines up with its section's
    // controls by index. Controls of other kinds carry only their text.
    std::vector<ControlSnapshot> out;
    out.reserve(size_t(section.controlCount()));
    for (int i = 0; i < section.controlCount(); ++i) {
        const ReportControl* c = section.control(i);
        ControlSnapshot s;
        switch (c->type()) {
        case ControlType::SummaryBox: {
            const int f = m_records.fieldIndex(c->dataField);
            s.type = c->summaryType();
            s.value = c->summaryValue();
            s.format = !c->format.isEmpty() ? c->format : (f >= 0 ? m_records.field(f).format : QString());
            // A count uses no inherited field format unless the box sets one, so a count over an
            // amount field is not shown as money.
            if (c->summaryKind == SummaryKind::Count && c->format.isEmpty())
                s.format.clear();
            s.text = displayText(s.value, s.type, s.format);
            break;
        }
        case ControlType::FieldBox: {
            const int f = m_records.fieldIndex(c->dataField);
            if (f >= 0) {
                s.type = m_records.field(f).type;
                s.value = m_records.value(record, f);
                s.format = !c->format.isEmpty() ? c->format : m_records.field(f).format;
                s.text = displayText(s.value, s.type, s.format);
            }
            break;
        }
        case ControlType::ParameterBox:
            // The text comes from the parameter's display text; a typed value is added so the
            // entry carries the value as well as the text.
            s.text = controlText(*c, record, -1, -1);
            if (const ReportParameter* p = findParameter(c->parameterName))
                typeParameterValue(*p, c->format.isEmpty() ? p->format : c->format, s);
            break;
        case ControlType::TextBox: {
            // Page variables stay for the page painter to fill in.
            s.text = controlText(*c, record, -1, -1);
            // A box that shows one parameter or one field and nothing else
            // carries that value, as its own box would.
            static const QRegularExpression whole(QStringLiteral("^\\s*\\[#([^#]*)#\\]\\s*$"));
            const auto m = whole.match(c->text);
            if (!m.hasMatch())
                break;
            const QString name = m.captured(1).trimmed();
            // A parameter wins over a field of the same name, as in expandVariables. A name
            // containing "(" is never taken as a field, so SystemVar(...) stays text for the page
            // painter.
            if (const ReportParameter* p = findParameter(name)) {
                typeParameterValue(*p, p->format, s);
            } else if (const int f = m_records.fieldIndex(name); f >= 0 && !name.contains('(')) {
                s.type = m_records.field(f).type;
                s.value = m_records.value(record, f);
                s.format = m_records.field(f).format;
            }
            break;
        }
        default:
            s.text = controlText(*c, record, -1, -1);
            break;
        }
        out.push_back(std::move(s));
    }
    return out;
}

void Report::typeParameterValue(const ReportParameter& p, const QString& format, ControlSnapshot& s)
{
    const QVariant v = p.value();
    // Only Number and Date parameters with a non-null value get a typed value; all others keep
    // just the text.
    if (!v.isValid() || v.isNull())
        return;
    switch (p.type) {
    case ParameterType::Number: {
        const int id = v.metaType().id();
        bool number = false;
        v.toDouble(&number);
        if (id == qMetaTypeId<Money>() || isTooLarge(v))
            s.type = FieldType::Currency; // a total past the range stays its text
        else if (id == QMetaType::LongLong || id == QMetaType::Int)
            s.type = FieldType::Integer;
        else if (number)
            s.type = FieldType::Float;
        else
            return;
        s.value = v;
        s.format = format;
        break;
    }
    case ParameterType::Date:
        s.type = FieldType::DateTime;
        s.value = normalizeValue(v, FieldType::DateTime);
        s.format = format;
        break;
    case ParameterType::Text:
    case ParameterType::Boolean:
        break;
    }
}

QString Report::expandVariables(const QString& text, int record, int page, int pageCount) const
{
    if (!text.contains(QLatin1String("[#")))
        return text;
    // The non-greedy pattern stops at the first #], so "a[#X#]b[#Y#]" gives two matches, replaced
    // left to right with the text between them kept.
    static const QRegularExpression re(QStringLiteral("\\[#(.*?)#\\]"));
    QString out;
    int pos = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(pos, m.capturedStart() - pos);
        pos = m.capturedEnd();
        const QString name = m.captured(1).trimmed();
        QString value;
        if (name.compare(QLatin1String("SystemVar(PageNumber)"), Qt::CaseInsensitive) == 0) {
            // A page number or count of 0 or less, such as the -1 that snapshot passes, keeps the
            // variable as written for the page painter to fill later.
            value = page > 0 ? QString::number(page) : m.captured(0);
        } else if (name.compare(QLatin1String("SystemVar(PageCount)"), Qt::CaseInsensitive) == 0) {
            value = pageCount > 0 ? QString::number(pageCount) : m.captured(0);
        } else if (name.compare(QLatin1String("SystemVar(RecordCount)"), Qt::CaseInsensitive) == 0) {
            value = QString::number(m_records.rowCount());
        } else if (const ReportParameter* p = findParameter(name)) {
            value = p->displayText();
        } else if (const int f = m_records.fieldIndex(name); f >= 0) {
            value = m_records.text(record, f);
        } else {
            value = m.captured(0);
        }
        out += value;
    }
    out += text.mid(pos);
    return out;
}

QString Report::controlText(const ReportControl& c, int record, int page, int pageCount) const
{
    switch (c.type()) {
    case ControlType::StaticBox:
        return c.text;
    case ControlType::TextBox:
        return expandVariables(c.text, record, page, pageCount);
    case ControlType::FieldBox: {
        const int f = m_records.fieldIndex(c.dataField);
        if (f < 0)
            return {};
        const RecordField& field = m_records.field(f);
        return displayText(m_records.value(record, f), field.type, c.format.isEmpty() ? field.format : c.format);
    }
    case ControlType::ParameterBox: {
        const ReportParameter* p = findParameter(c.parameterName);
        if (!p)
            return {};
        if (c.format.isEmpty())
            return p->displayText();
        // A copy is formatted so the shared parameter keeps its own format.
        ReportParameter copy = *p;
        copy.format = c.format;
        return copy.displayText();
    }
    case ControlType::SummaryBox: {
        const int f = m_records.fieldIndex(c.dataField);
        QString format = c.format;
        if (format.isEmpty() && f >= 0 && c.summaryKind != SummaryKind::Count)
            format = m_records.field(f).format;
        return displayText(c.summaryValue(), c.summaryType(), format);
    }
    case ControlType::Chart:
        return c.chart ? c.chart->title : QString();
    case ControlType::Line:
    case ControlType::Rectangle:
        return {};
    }
    return {};
}

QVariant Report::cellValue(const GridColumn& column, int record) const
{
    // An unknown dataField gives index -1, and value() answers that with null.
    return m_records.value(record, m_records.fieldIndex(column.dataField));
}

FieldType Report::cellType(const GridColumn& column) const
{
    const int f = m_records.fieldIndex(column.dataField);
    return f >= 0 ? m_records.field(f).type : FieldType::String;
}

QString Report::cellFormat(const GridColumn& column) const
{
    if (!column.format.isEmpty())
        return column.format;
    const int f = m_records.fieldIndex(column.dataField);
    return f >= 0 ? m_records.field(f).format : QString();
}

QString Report::cellText(const GridColumn& column, int record) const
{
    const int f = m_records.fieldIndex(column.dataField);
    if (f < 0)
        return {};
    const RecordField& field = m_records.field(f);
    return displayText(m_records.value(record, f), field.type, column.format.isEmpty() ? field.format : column.format);
}

std::unique_ptr<ReportPages> Report::paginate()
{
    // Returns null when generation fails; printPreview and print then return false without showing
    // anything.
    if (!ensureGenerated())
        return nullptr;
    return std::make_unique<ReportPages>(*this);
}

bool Report::printPreview(QWidget* parent)
{
    auto pages = paginate();
    return pages && Printing().preview(*pages, parent);
}

bool Report::print()
{
    auto pages = paginate();
    return pages && Printing().print(*pages, m_printOptions);
}

bool ExportWithMessage(Report& report, ExportType type)
{
    // The success message is shown only when exportDirect reports success; on failure nothing is
    // shown here.
    if (!report.exportDirect(type, QString(), false, true))
        return false;
    ShowInfo(QStringLiteral("文件导出成功。"));
    return true;
}

} // namespace rpt
