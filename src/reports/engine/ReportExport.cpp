/*
 * Writes a generated report out as CSV, plain text, HTML, PDF, PNG page images or an xlsx
 * workbook, and runs the dialogs and remembered folder around those exports. ExportTable flattens
 * the report once: the detail grid's columns with a resolved field and formatter each, the visible
 * report header and footer boxes as lines, and each group section's boxes placed onto grid
 * columns. The text, CSV, HTML and Excel writers then walk Report::rows() and ask the table for
 * each row's cells, while PDF and images go through the report's pagination instead. writeExport
 * is the one entry that generates the data and picks the writer. Report::prepareExport, runExport
 * and endExport share the ExportOption held in m_export, so they are meant to be called in that
 * order.
 */
#include "ReportExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSettings>
#include <QStandardPaths>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

#include "AppPaths.h"
#include "Desktop.h"
#include "MWStdFun.h"
#include "Prompt.h"
#include "Report.h"
#include "ReportChart.h"
#include "ReportPages.h"
#include "ValueFormat.h"

namespace rpt {

namespace {

// The report as a table: the visible grid columns, the header and footer lines
// above and below, and one row per generated row.
class ExportTable {
public:
    // One header or footer box as a line of its own. Text boxes fill text, font and alignment. A
    // chart box keeps its title as the text and carries the chart and its size in centimetres.
    struct Line {
        QString text;
        QFont font;
        int align = Align::MiddleLeft;
        // A chart box: a picture where the format takes one, else left out.
        std::shared_ptr<const ChartData> chart;
        double widthCm = 0, heightCm = 0;
    };
    // One grid column's share of an output row. A cell with span > 1 stands for that many columns
    // from its own one onward, and the cells it reaches over are flagged covered so writers skip
    // them.
    struct Cell {
        QString text;
        QVariant value;
        FieldType type = FieldType::String;
        QString format;
        int align = Align::MiddleLeft;
        // Number of grid columns the cell stretches over, counted from its own column. It is
        // always 1 for record rows.
        int span = 1;
        bool covered = false; // inside the span of a cell to its left
    };
    // Where a group-section box lands in the grid. A column of -1 means the box has no place and
    // is left out of the row.
    struct Placement {
        int column = -1;
        int span = 1;
    };

    // A grid column worked out once: the field it shows (-1: none), the type
    // and format of its cells and the printer of their texts.
    struct ColumnPlan {
        int field = -1;
        FieldType type = FieldType::String;
        QString format;
        bool capital = false; // "$$": amounts are written as their capital text
        // Built once from type and format in the constructor, so each record cell only appends its
        // text.
        ValueFormatter formatter;
    };

    // Fills columns, plans, title rows, header and footer lines and the group placements.
    // Everything later reads these, and the report must outlive the table.
    explicit ExportTable(Report& report);

    // Grid columns flattened in arrangement order. plans and m_left use the same indices.
    QList<const GridColumn*> columns;
    QList<ColumnPlan> plans; // one per column
    QList<DetailGrid::Item> items;
    // Set when any arrangement item is a title group. HTML and Excel then give titles two rows.
    bool twoTitleRows = false;
    QList<Line> headerLines, footerLines;

    // Title of a column in a one-row title (its group's text in front).
    QString flatTitle(const GridColumn* c) const;
    QList<Cell> cells(const BandRow& row) const;
    // A column bound to no field yields the function-local null QVariant. The returned reference
    // therefore stays valid in both cases.
    const QVariant& value(int column, int record) const
    {
        static const QVariant null;
        const int f = plans[column].field;
        return f >= 0 ? m_report.recordset().value(record, f) : null;
    }
    // The text of a record's cell (Report::cellText), appended to `out`.
    void appendText(int column, int record, QString& out) const
    {
        if (plans[column].field >= 0)
            plans[column].formatter.append(value(column, record), out);
    }
    // Rows of hidden group headers and footers are left out.
    bool isShown(const BandRow& row) const;
    const Report& report() const { return m_report; }

private:
    // One entry per control of the section, by control index. cells() relies on this to pair a
    // placement with the snapshot of the same index.
    QList<Placement> placements(const ReportSection& s) const;
    // Appends the visible boxes of s as lines in reading order, evaluated against record `record`.
    void addLines(QList<Line>& lines, const ReportSection& s, int record) const;

    Report& m_report;
    // Cumulative left edges. For widths 2, 3 and 4 cm this holds 0, 2 and 5.
    QList<double> m_left; // column start in cm
    // Placements of every group header and footer, worked out once and keyed by section address.
    QHash<const ReportSection*, QList<Placement>> m_placed;
};

ExportTable::ExportTable(Report& report)
    : m_report(report)
{
    if (const DetailGrid* g = report.detailGrid()) {
        items = g->arrangement();
        // Running sum of the widths so far, which gives each column's left edge.
        double x = 0;
        for (const auto& item : items) {
            for (GridColumn* c : item.columns) {
                columns.append(c);
                m_left.append(x);
                x += c->width;
            }
            if (item.group)
                twoTitleRows = true;
        }
    }
    const RecordSet& records = report.recordset();
    for (const GridColumn* c : columns) {
        ColumnPlan plan;
        // fieldIndex of the column's data field. -1 leaves the column blank in record rows.
        plan.field = records.fieldIndex(c->dataField);
        plan.type = report.cellType(*c);
        plan.format = report.cellFormat(*c);
        // A format of exactly "$$", ignoring surrounding spaces, marks amounts written as capital
        // text. Excel then writes them as strings, not numbers.
        plan.capital = plan.format.trimmed() == QLatin1String("$$");
        plan.formatter = ValueFormatter(plan.type, plan.format);
        plans.append(plan);
    }
    // Header boxes are evaluated against the first record and footer boxes against the last, so
    // fields in them show those records' values.
    for (int i = 0; i < report.reportHeaderCount(); ++i) {
        if (report.reportHeader(i)->visible)
            addLines(headerLines, *report.reportHeader(i), 0);
    }
    for (int i = 0; i < report.reportFooterCount(); ++i) {
        if (report.reportFooter(i)->visible)
            addLines(footerLines, *report.reportFooter(i), report.recordset().rowCount() - 1);
    }
    // Both sections of every group are placed here, whether visible or not, so cells() finds an
    // entry for any group row.
    for (int g = 0; g < report.groupCount(); ++g) {
        m_placed.insert(&report.group(g)->header, placements(report.group(g)->header));
        m_placed.insert(&report.group(g)->footer, placements(report.group(g)->footer));
    }
}

void ExportTable::addLines(QList<Line>& lines, const ReportSection& s, int record) const
{
    QList<const ReportControl*> boxes;
    for (int i = 0; i < s.controlCount(); ++i) {
        if (s.control(i)->visible)
            boxes.append(s.control(i));
    }
    // Boxes whose tops differ by no more than 0.05 count as one line and are ordered left to
    // right. stable_sort keeps design order when both left and top tie.
    std::stable_sort(boxes.begin(), boxes.end(), [](const ReportControl* a, const ReportControl* b) {
        if (std::abs(a->top - b->top) > 0.05)
            return a->top < b->top;
        return a->left < b->left;
    });
    for (const ReportControl* c : boxes) {
        // A chart with no categories or no series gives no line at all. A non-empty chart gives a
        // centred picture line titled by the chart.
        if (c->type() == ControlType::Chart) {
            if (c->chart && !c->chart->isEmpty())
                lines.append({c->chart->title, QFont(), Align::MiddleCenter, c->chart, c->width, c->height});
            continue;
        }
        const QString text = m_report.controlText(*c, record, 1, 1);
        // Boxes whose text is blank or only spaces are dropped, so empty boxes leave no empty
        // lines.
        if (text.trimmed().isEmpty())
            continue;
        // The box's own font wins, then the section's, then the report's. resolveFont turns the
        // chosen one into the font actually used.
        QFont f = resolveFont(c->font ? *c->font : s.font ? *s.font : m_report.font());
        lines.append({text, f, c->centerHorizontally ? Align::MiddleCenter : c->textAlign});
    }
}

bool ExportTable::isShown(const BandRow& row) const
{
    if (row.kind == BandRow::Record)
        return true;
    // For group rows, row.index indexes groupInstances, and the instance names its group.
    const ReportGroup* g = m_report.group(m_report.groupInstances()[size_t(row.index)].group);
    return row.kind == BandRow::GroupHeader ? g->header.visible : g->footer.visible;
}

QString ExportTable::flatTitle(const GridColumn* c) const
{
    const DetailGrid* g = m_report.detailGrid();
    const TitleGroup* group = g ? g->titleGroupOf(c->name) : nullptr;
    // The group text and the column title are joined with nothing between them. Group "Income"
    // over column "Amount" gives "IncomeAmount".
    return group ? group->text + c->title : c->title;
}

QList<ExportTable::Placement> ExportTable::placements(const ReportSection& s) const
{
    QList<Placement> out;
    for (int i = 0; i < s.controlCount(); ++i) {
        const ReportControl* c = s.control(i);
        Placement p;
        // Hidden boxes, and every box when the grid has no columns, keep the default column -1 so
        // they are skipped.
        if (!c->visible || columns.isEmpty()) {
            out.append(p);
            continue;
        }
        // A box tied to a column by name takes the last column whose name matches, ignoring case,
        // and keeps span 1. With no match it stays at -1.
        if (!c->alignColumn.isEmpty()) {
            for (int k = 0; k < columns.size(); ++k) {
                if (columns[k]->name.compare(c->alignColumn, Qt::CaseInsensitive) == 0)
                    p.column = k;
            }
        } else {
            // If no column's right edge lies past the box's left edge, the box falls into the last
            // column.
            p.column = int(columns.size()) - 1;
            for (int k = 0; k < columns.size(); ++k) {
                if (c->left < m_left[k] + columns[k]->width - 1e-9) {
                    p.column = k;
                    break;
                }
            }
            int end = p.column;
            // The span grows while the next column starts more than 0.2 cm before the box's right
            // edge. Columns at 0, 2 and 5 cm (widths 2, 3, 4) and a box at 1.5 cm, 4 cm wide, end
            // at 5.5: the box starts in column 0, and since 2 < 5.3 and 5 < 5.3 it spans 3
            // columns.
            while (end + 1 < columns.size() && m_left[end + 1] < c->left + c->width - 0.2)
                ++end;
            p.span = end - p.column + 1;
        }
        out.append(p);
    }
    return out;
}

QList<ExportTable::Cell> ExportTable::cells(const BandRow& row) const
{
    // Starts with one default cell per column, so columns without a box come out as empty text.
    QList<Cell> out(columns.size());
    // Record cells come straight from the record set and the column plans, with the column's
    // content alignment.
    if (row.kind == BandRow::Record) {
        for (int k = 0; k < columns.size(); ++k) {
            Cell& cell = out[k];
            appendText(k, row.index, cell.text);
            cell.value = value(k, row.index);
            cell.type = plans[k].type;
            cell.format = plans[k].format;
            cell.align = columns[k]->contentAlign;
        }
        return out;
    }
    const GroupInstance& inst = m_report.groupInstances()[size_t(row.index)];
    const ReportGroup* g = m_report.group(inst.group);
    const ReportSection& s = row.kind == BandRow::GroupHeader ? g->header : g->footer;
    const auto& snaps = row.kind == BandRow::GroupHeader ? inst.header : inst.footer;
    // Looked up by section address in the cache filled by the constructor.
    const QList<Placement> place = m_placed.value(&s);
    // Bounded by controls, snapshots and placements together, so a size mismatch among them cannot
    // index past any one of them.
    for (int i = 0; i < s.controlCount() && i < int(snaps.size()) && i < place.size(); ++i) {
        const Placement& p = place[i];
        // A box landing in a column already covered by a span to its left is dropped.
        if (p.column < 0 || out[p.column].covered)
            continue;
        Cell& cell = out[p.column];
        const ControlSnapshot& snap = snaps[size_t(i)];
        // A second box in the same column appends its text after a space. The typed value is
        // cleared and the type becomes String, so Excel writes the joined text rather than a
        // number.
        if (!cell.text.isEmpty()) {
            cell.text += ' ' + snap.text;
            cell.value = QVariant();
            cell.type = FieldType::String;
            continue;
        }
        cell.text = snap.text;
        // Fields, totals, parameters and boxes showing one of them carry
        // their typed value; other texts have none.
        cell.value = snap.value;
        // A snapshot without a valid value is treated as plain text whatever its stated type.
        cell.type = cell.value.isValid() ? snap.type : FieldType::String;
        cell.format = snap.format;
        cell.align = s.control(i)->textAlign;
        // The span is clipped to the columns that remain. In a 5-column grid, a span of 4 starting
        // at column 3 becomes 2, and it is never less than 1.
        cell.span = std::max(1, std::min(p.span, int(columns.size()) - p.column));
        for (int k = p.column + 1; k < p.column + cell.span; ++k)
            out[k].covered = true;
    }
    return out;
}

QString errorWriting(const QString& path)
{
    // The path is shown with the platform's own separators.
    return QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path));
}

// An export holds the books' figures: like the books it is readable by its
// owner only, whether it is made new or written over an older file.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens for writing and empties the file. The permissions given to open apply only when the file
// is created, so setPermissions also narrows an existing file, and either failure reports the
// path.
bool openForWriting(QFile& file, QString* error)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly) || !file.setPermissions(kOwnerOnly)) {
        *error = errorWriting(file.fileName());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- CSV and text

// Quotes the field that starts at `from` in `line` when it holds a separator,
// a quote or a line break.
void quoteCsvField(QString& line, qsizetype from)
{
    // Scans from the field's start for a comma, a quote, CR or LF. A field with none of them stays
    // as written.
    const QChar* c = line.constData() + from;
    const QChar* end = line.constData() + line.size();
    while (c != end && *c != u',' && *c != u'"' && *c != u'\n' && *c != u'\r')
        ++c;
    if (c == end)
        return;
    // Everything from `from` to the end is the field. Its quotes are doubled and the whole is
    // wrapped, so a"b becomes "a""b".
    QString field = line.mid(from);
    field.replace('"', QLatin1String("\"\""));
    line.truncate(from);
    line += '"';
    line += field;
    line += '"';
}

// Appends the UTF-8 of `text` to `bytes` without a temporary per line.
void appendUtf8(QByteArray& bytes, QStringEncoder& encoder, const QString& text)
{
    const qsizetype old = bytes.size();
    // requiredSpace is an upper bound. The buffer is grown by it, encoded into directly, then cut
    // back to what was written.
    bytes.resize(old + encoder.requiredSpace(text.size()));
    char* end = encoder.appendToBuffer(bytes.data() + old, text);
    bytes.truncate(end - bytes.constData());
}

// Rows are written straight from the record set: each column's field and
// format were worked out once, and only the text of a cell is made.
bool writeCsv(Report& report, const QString& path, QString* error)
{
    QFile file(path);
    if (!openForWriting(file, error))
        return false;
    // The file is opened and emptied before the table is built, so an export that fails later
    // leaves an empty file.
    ExportTable table(report);
    const int n = int(table.columns.size());
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray buffer;
    // Room for the 1 MiB flush threshold plus a margin, so appending the line that crosses the
    // threshold rarely reallocates.
    buffer.reserve((1 << 20) + (1 << 16));
    // A UTF-8 byte-order mark leads the file.
    buffer += "\xEF\xBB\xBF";
    QString line;
    // First line: each column's flat title as one quoted-if-needed field.
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            line += ',';
        const qsizetype from = line.size();
        line += table.flatTitle(table.columns[k]);
        quoteCsvField(line, from);
    }
    line += QLatin1String("\r\n");
    appendUtf8(buffer, utf8, line);
    // Only the grid rows are written. Report header and footer lines are not part of the CSV.
    for (const BandRow& row : report.rows()) {
        if (!table.isShown(row))
            continue;
        line.clear();
        // Record rows append each cell's text straight into the line, without building Cell
        // objects.
        if (row.kind == BandRow::Record) {
            for (int k = 0; k < n; ++k) {
                if (k > 0)
                    line += ',';
                const qsizetype from = line.size();
                table.appendText(k, row.index, line);
                quoteCsvField(line, from);
            }
        } else {
            // Group rows take one field per column. Covered columns are empty strings, so every
            // line keeps the same number of fields.
            const auto cells = table.cells(row);
            for (int k = 0; k < n; ++k) {
                if (k > 0)
                    line += ',';
                const qsizetype from = line.size();
                line += cells[k].text;
                quoteCsvField(line, from);
            }
        }
        line += QLatin1String("\r\n");
        appendUtf8(buffer, utf8, line);
        // Once the buffer passes 1 MiB it goes to the file. A short write fails the export with
        // the path in the message.
        if (buffer.size() > (1 << 20)) {
            if (file.write(buffer) != buffer.size()) {
                *error = errorWriting(path);
                return false;
            }
            buffer.truncate(0); // keeps its room
        }
    }
    if (file.write(buffer) != buffer.size() || !file.flush()) {
        *error = errorWriting(path);
        return false;
    }
    return true;
}

// Width of a text in a fixed-width font: East Asian wide characters take two cells.
int displayWidth(const QString& s)
{
    int w = 0;
    for (QChar ch : s) {
        // Counts UTF-16 code units. A character outside the BMP counts as two narrow cells, one
        // per surrogate.
        const ushort u = ch.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
            || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
            || (u >= 0xFFE0 && u <= 0xFFE6);
        // "ab" followed by one CJK ideograph measures 4.
        w += wide ? 2 : 1;
    }
    return w;
}

QString pad(const QString& s, int width, int align)
{
    // Right alignment pads on the left. Centring puts the odd extra space on the right: width 7
    // for a text of width 2 leaves fill 5, so 2 spaces go before and 3 after.
    const int fill = std::max(0, width - displayWidth(s));
    if (align & Align::Right)
        return QString(fill, ' ') + s;
    if (align & Align::Center)
        return QString(fill / 2, ' ') + s + QString(fill - fill / 2, ' ');
    return s + QString(fill, ' ');
}

bool writeText(Report& report, const QString& path, QString* error)
{
    QFile file(path);
    if (!openForWriting(file, error))
        return false;
    ExportTable table(report);
    const int n = int(table.columns.size());
    // First pass over all rows: each column is as wide as its widest title or single-column cell.
    QList<int> widths(n, 0);
    for (int k = 0; k < n; ++k)
        widths[k] = displayWidth(table.flatTitle(table.columns[k]));
    for (const BandRow& row : report.rows()) {
        if (!table.isShown(row))
            continue;
        const auto cells = table.cells(row);
        for (int k = 0; k < n; ++k) {
            // Spanning and covered cells do not widen a column. A span only takes the widths that
            // single cells gave.
            if (cells[k].span == 1 && !cells[k].covered)
                widths[k] = std::max(widths[k], displayWidth(cells[k].text));
        }
    }
    int total = 0;
    for (int w : widths)
        total += w + 2;
    QByteArray out;
    for (const auto& line : table.headerLines) {
        // Centred header lines are indented to sit in the middle of the table's width. Other
        // header lines start at column 0, and a chart line prints only its title.
        const int indent = (line.align & Align::Center) ? std::max(0, (total - 2 - displayWidth(line.text)) / 2) : 0;
        out += (QString(indent, ' ') + line.text).toUtf8() + "\n";
    }
    QStringList parts;
    for (int k = 0; k < n; ++k)
        parts.append(pad(table.flatTitle(table.columns[k]), widths[k], Align::Center));
    // Titles are centred in their columns and joined by two spaces.
    out += parts.join(QLatin1String("  ")).toUtf8() + "\n";
    out += QByteArray(std::max(0, total - 2), '-') + "\n";
    for (const BandRow& row : report.rows()) {
        if (!table.isShown(row))
            continue;
        const auto cells = table.cells(row);
        parts.clear();
        for (int k = 0; k < n; ++k) {
            if (cells[k].covered)
                continue;
            // A spanning cell takes its columns' widths plus the gaps between them. Widths 5 and 3
            // with span 2 give 5 + 3 + 2 = 10.
            int w = widths[k];
            for (int j = 1; j < cells[k].span; ++j)
                w += widths[k + j] + 2;
            parts.append(pad(cells[k].text, w, cells[k].align));
        }
        QString line = parts.join(QLatin1String("  "));
        // Trailing padding is dropped, so short rows do not end in spaces.
        while (line.endsWith(' '))
            line.chop(1);
        out += line.toUtf8() + "\n";
        // Output is flushed in pieces once it exceeds 1 MiB.
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size()) {
                *error = errorWriting(path);
                return false;
            }
            out.clear();
        }
    }
    for (const auto& line : table.footerLines) {
        // Chart lines have no place in text and are skipped in the footer.
        if (!line.chart)
            out += line.text.toUtf8() + "\n";
    }
    if (file.write(out) != out.size() || !file.flush()) {
        *error = errorWriting(path);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- HTML

QString htmlAlign(int align)
{
    // Right is tested before Center, so an alignment with both flags comes out right-aligned.
    if (align & Align::Right)
        return QStringLiteral("right");
    if (align & Align::Center)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString fontCss(const QFont& f)
{
    // Gives e.g. "font-size:10pt;font-weight:bold;" for a bold 10 pt font. The non-bold form ends
    // with the semicolon after the size, so more CSS can follow directly.
    return QStringLiteral("font-size:%1pt;%2").arg(f.pointSizeF()).arg(f.bold() ? "font-weight:bold;" : "");
}

bool writeHtml(Report& report, const QString& path, QString* error)
{
    QFile file(path);
    if (!openForWriting(file, error))
        return false;
    ExportTable table(report);
    const DetailGrid* grid = report.detailGrid();
    // Without a detail grid, title cells get a white background and borders a light grey.
    const QColor titleBack = grid ? grid->titleBackColor : QColor(Qt::white);
    const QColor lineColor = grid ? grid->colLine.color : QColor(192, 192, 192);
    QString out;
    out += QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(report.title.toHtmlEscaped());
    // The fixed table layout, together with the col widths below, gives columns the grid's widths.
    // Cells do not wrap and clip overflowing text.
    out += QStringLiteral("<style>\nbody{font-family:\"%1\",sans-serif;font-size:%2pt}\n"
                          "table{border-collapse:collapse;table-layout:fixed}\n"
                          "th,td{border:1px solid %3;padding:1px 4px;overflow:hidden;white-space:nowrap}\n"
                          "th{background:%4}\n.line{margin:2px 0}\n</style>\n</head>\n<body>\n")
               .arg(resolveFont(report.font()).family())
               .arg(report.font().pointSizeF())
               .arg(lineColor.name(), titleBack.name());
    for (const auto& line : table.headerLines)
        out += QStringLiteral("<div class=\"line\" style=\"text-align:%1;%2\">%3</div>\n")
                   .arg(htmlAlign(line.align), fontCss(line.font), line.text.toHtmlEscaped());
    out += QStringLiteral("<table>\n<colgroup>");
    for (const GridColumn* c : table.columns)
        out += QStringLiteral("<col style=\"width:%1px\">").arg(qRound(cmToPixels(c->width)));
    out += QStringLiteral("</colgroup>\n<thead>\n<tr class=\"title\">");
    // First title row: a group becomes one cell spanning its columns. When any group exists, an
    // ungrouped column's title spans both title rows.
    for (const auto& item : table.items) {
        if (item.group) {
            out += QStringLiteral("<th colspan=\"%1\" style=\"text-align:%2\">%3</th>")
                       .arg(item.columns.size())
                       .arg(htmlAlign(item.group->align), item.group->text.toHtmlEscaped());
        } else {
            for (const GridColumn* c : item.columns)
                out += QStringLiteral("<th%1 style=\"text-align:%2\">%3</th>")
                           .arg(table.twoTitleRows ? QStringLiteral(" rowspan=\"2\"") : QString(),
                               htmlAlign(c->titleAlign), c->title.toHtmlEscaped());
        }
    }
    out += QStringLiteral("</tr>\n");
    // Second title row: only the titles of grouped columns, in order, under their group cells.
    if (table.twoTitleRows) {
        out += QStringLiteral("<tr class=\"title\">");
        for (const auto& item : table.items) {
            if (!item.group)
                continue;
            for (const GridColumn* c : item.columns)
                out += QStringLiteral("<th style=\"text-align:%1\">%2</th>")
                           .arg(htmlAlign(c->titleAlign), c->title.toHtmlEscaped());
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</thead>\n<tbody>\n");
    // From here on the page is kept as UTF-8 bytes, which are written to the file each time they
    // pass 1 MiB.
    QByteArray bytes = out.toUtf8();
    out.clear();
    for (const BandRow& row : report.rows()) {
        QString tr;
        if (row.kind != BandRow::Record) {
            const GroupInstance& inst = report.groupInstances()[size_t(row.index)];
            const ReportGroup* g = report.group(inst.group);
            const ReportSection& s = row.kind == BandRow::GroupHeader ? g->header : g->footer;
            // Group rows of hidden sections are skipped here, which matches ExportTable::isShown.
            if (!s.visible)
                continue;
            // Group rows are bold and take the section's background colour when it has a valid
            // one.
            tr = s.backColor.isValid()
                ? QStringLiteral("<tr style=\"background:%1;font-weight:bold\">").arg(s.backColor.name())
                : QStringLiteral("<tr style=\"font-weight:bold\">");
        } else {
            tr = QStringLiteral("<tr>");
        }
        for (const auto& cell : table.cells(row)) {
            if (cell.covered)
                continue;
            tr += cell.span > 1 ? QStringLiteral("<td colspan=\"%1\" style=\"text-align:%2\">")
                                      .arg(cell.span)
                                      .arg(htmlAlign(cell.align))
                                : QStringLiteral("<td style=\"text-align:%1\">").arg(htmlAlign(cell.align));
            // Texts are HTML-escaped. A spanning cell carries its column count as colspan.
            tr += cell.text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        tr += QStringLiteral("</tr>\n");
        bytes += tr.toUtf8();
        if (bytes.size() > (1 << 20)) {
            if (file.write(bytes) != bytes.size()) {
                *error = errorWriting(path);
                return false;
            }
            bytes.clear();
        }
    }
    out = QStringLiteral("</tbody>\n</table>\n");
    for (const auto& line : table.footerLines) {
        // A chart footer line becomes an img whose CSS size is the box size in pixels. The PNG is
        // rendered at ChartPng's default resolution.
        if (line.chart) {
            // The picture goes inside the file, which stays one file.
            out += QStringLiteral("<div class=\"line\"><img alt=\"%1\" style=\"width:%2px;height:%3px\" "
                                  "src=\"data:image/png;base64,%4\"></div>\n")
                       .arg(line.text.toHtmlEscaped())
                       .arg(qRound(cmToPixels(line.widthCm)))
                       .arg(qRound(cmToPixels(line.heightCm)))
                       .arg(QString::fromLatin1(ChartPng(*line.chart, line.widthCm, line.heightCm).toBase64()));
            continue;
        }
        // pre-wrap keeps the spaces and line breaks of footer texts as typed.
        out += QStringLiteral("<div class=\"line\" style=\"text-align:%1;%2white-space:pre-wrap\">%3</div>\n")
                   .arg(htmlAlign(line.align), fontCss(line.font), line.text.toHtmlEscaped());
    }
    out += QStringLiteral("</body>\n</html>\n");
    bytes += out.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = errorWriting(path);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- PDF and images

bool writePdf(Report& report, const QString& path, QString* error)
{
    {
        // Makes or empties the file with owner-only permissions and closes it at the end of the
        // block, before the PDF writer opens the same path.
        QFile probe(path);
        if (!openForWriting(probe, error))
            return false;
    }
    auto pages = report.paginate();
    // If pagination fails, the export fails with no message set, and runOption then shows nothing.
    if (!pages)
        return false;
    QPdfWriter writer(path);
    // Page coordinates are in units of 300 per inch.
    writer.setResolution(300);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Tarnel资金管理软件"));
    // The same road as preview and printing, so the file holds the printed pages.
    SetDocumentLayout(writer, *pages);
    // All pages, from 1 to pageCount, are painted. The permissions are narrowed again after
    // painting and count as part of success.
    if (!PaintDocumentPages(*pages, writer, 1, pages->pageCount()) || !QFile::setPermissions(path, kOwnerOnly)) {
        *error = errorWriting(path);
        return false;
    }
    return true;
}

bool writeImages(Report& report, const QString& path, double dpi, QString* error)
{
    auto pages = report.paginate();
    if (!pages)
        return false;
    // One file per page. A one-page report uses the path as given.
    const QStringList files = imageExportFiles(path, pages->pageCount());
    for (int i = 0; i < files.size(); ++i) {
        QFile file(files[i]);
        // Each file is opened owner-only first, and the image is then saved into that open file.
        if (!openForWriting(file, error))
            return false;
        if (!pages->renderPage(i, dpi).save(&file, "PNG")) {
            *error = errorWriting(files[i]);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- Excel

class XlsxWriter {
public:
    // Keeps references to the report and the option, so both must outlive the writer. The table is
    // built at once.
    XlsxWriter(Report& report, const ExcelOption& option)
        : m_report(report)
        , m_option(option)
        , m_table(report)
    {
    }
    // Closes a book left open when write returned early. After a normal close, m_book is already
    // null.
    ~XlsxWriter()
    {
        if (m_book)
            workbook_close(m_book);
    }
    bool write(const QString& path, QString* error);

private:
    // Returns the cached format for this exact combination of arguments, creating it on first use.
    // A size of 0 means the report's font size.
    lxw_format* format(const QString& numFormat, int align, bool bold, const QColor& back, bool border, double size = 0,
        bool wrap = false);
    void writeCell(int row, int col, const ExportTable::Cell& cell, lxw_format* fmt);
    // The text as UTF-8 for libxlsxwriter, which copies it: one buffer serves every cell.
    const char* utf8(const QString& s)
    {
        // Sized for the worst case plus the terminator. The returned pointer is valid only until
        // the next call.
        m_utf8.resize(m_encoder.requiredSpace(s.size()) + 1);
        char* end = m_encoder.appendToBuffer(m_utf8.data(), s);
        *end = '\0';
        return m_utf8.constData();
    }

    Report& m_report;
    const ExcelOption& m_option;
    ExportTable m_table;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    // Keyed by a string built from every argument of format(), so equal requests share one
    // workbook format.
    QHash<QString, lxw_format*> m_formats;
    QStringEncoder m_encoder {QStringEncoder::Utf8};
    QByteArray m_utf8;
    // Owns the PNG bytes handed to the sheet as a buffer.
    std::vector<QByteArray> m_pictures; // kept until the book is closed
};

lxw_format* XlsxWriter::format(
    const QString& numFormat, int align, bool bold, const QColor& back, bool border, double size, bool wrap)
{
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(numFormat)
                            .arg(align)
                            .arg(bold)
                            .arg(back.isValid() ? back.name() : QString())
                            .arg(border)
                            .arg(size)
                            .arg(wrap);
    // A hit returns the format already in the workbook.
    if (lxw_format* f = m_formats.value(key))
        return f;
    lxw_format* f = workbook_add_format(m_book);
    const QByteArray family = resolveFont(m_report.font()).family().toUtf8();
    format_set_font_name(f, family.constData());
    // Fonts use the report's family, and the given size or else the report's.
    format_set_font_size(f, size > 0 ? size : m_report.font().pointSizeF());
    if (!numFormat.isEmpty()) {
        const QByteArray nf = numFormat.toUtf8();
        format_set_num_format(f, nf.constData());
    }
    // Horizontal and vertical alignment are set by two calls. Right wins over Center, and Top over
    // Bottom. Anything else is left and vertically centred.
    format_set_align(f,
        (align & Align::Right)        ? LXW_ALIGN_RIGHT
            : (align & Align::Center) ? LXW_ALIGN_CENTER
                                      : LXW_ALIGN_LEFT);
    format_set_align(f,
        (align & Align::Top)          ? LXW_ALIGN_VERTICAL_TOP
            : (align & Align::Bottom) ? LXW_ALIGN_VERTICAL_BOTTOM
                                      : LXW_ALIGN_VERTICAL_CENTER);
    if (bold)
        format_set_bold(f);
    if (wrap)
        format_set_text_wrap(f);
    // White counts as no fill, so white backgrounds leave the cell pattern unset.
    if (back.isValid() && back != QColor(Qt::white)) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(back.rgb() & 0xFFFFFF));
    }
    // Bordered cells get thin lines in the grid's line colour, or light grey without a grid.
    if (border) {
        format_set_border(f, LXW_BORDER_THIN);
        const QColor lc = m_report.detailGrid() ? m_report.detailGrid()->colLine.color : QColor(192, 192, 192);
        format_set_border_color(f, lxw_color_t(lc.rgb() & 0xFFFFFF));
    }
    m_formats.insert(key, f);
    return f;
}

// Writes one group-row cell. Numbers and dates go in as values unless the option asks for text
// only. Everything else, and anything that fails those tests, goes in as text or blank.
void XlsxWriter::writeCell(int row, int col, const ExportTable::Cell& cell, lxw_format* fmt)
{
    const QVariant& v = cell.value;
    if (!m_option.onlyExportPureText && v.isValid() && !v.isNull()) {
        // Numeric values are written as numbers unless the format is "$$" or isTooLarge rejects
        // the value.
        if (isNumericType(cell.type) && cell.format.trimmed() != QLatin1String("$$") && !isTooLarge(v)) {
            worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), numericValue(v, cell.type), fmt);
            return;
        }
        // Only DateTime cells are tried as dates. A QDate is taken at midnight.
        const QDateTime dt = cell.type != FieldType::DateTime ? QDateTime()
            : v.metaType().id() == QMetaType::QDate           ? QDateTime(v.toDate(), QTime(0, 0))
                                                              : v.toDateTime();
        // 1900-01-01 is the program's "no date": left blank like on paper.
        if (dt.isValid() && dt.date() != QDate(1900, 1, 1)) {
            lxw_datetime d {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                double(dt.time().second())};
            worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(col), &d, fmt);
            return;
        }
    }
    // Falls back to the cell's text. An empty text still writes a blank cell, so the format's
    // border and fill show.
    if (cell.text.isEmpty()) {
        worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), fmt);
        return;
    }
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), utf8(cell.text), fmt);
}

bool XlsxWriter::write(const QString& path, QString* error)
{
    {
        // Creates or empties the target owner-only before the library writes to it.
        QFile probe(path);
        if (!openForWriting(probe, error))
            return false;
    }
    // The library receives the path in the local file-name encoding.
    const QByteArray file = QFile::encodeName(path);
    m_book = workbook_new(file.constData());
    if (!m_book) {
        *error = errorWriting(path);
        return false;
    }
    // The sheet's name comes from the option, else from the report title.
    QString sheetName = m_option.sheetName.trimmed();
    if (sheetName.isEmpty())
        sheetName = m_report.title.trimmed();
    // Sheet names allow at most 31 characters and none of []:*?/\ .
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar c : forbidden)
        sheetName.remove(c);
    sheetName = sheetName.left(31);
    const QByteArray sheetUtf8 = sheetName.toUtf8();
    // An empty name passes null, which lets the library choose the name. If the library refuses
    // the given name, the sheet is added again with the library's own name.
    m_sheet = workbook_add_worksheet(m_book, sheetName.isEmpty() ? nullptr : sheetUtf8.constData());
    if (!m_sheet)
        m_sheet = workbook_add_worksheet(m_book, nullptr);

    // lastCol is at least 0, so header lines still have a first column when the grid has none.
    const int ncols = int(m_table.columns.size());
    const int lastCol = std::max(0, ncols - 1);
    for (int k = 0; k < ncols; ++k) {
        const double px = cmToPixels(m_table.columns[k]->width);
        // Column widths are converted from pixels by (px − 5) / 7, with a floor of 1.
        worksheet_set_column(m_sheet, lxw_col_t(k), lxw_col_t(k), std::max(1.0, (px - 5) / 7.0), nullptr);
    }
    const DetailGrid* grid = m_report.detailGrid();
    int row = 0;
    if (!m_option.onlyExportDetailGrid) {
        // Report header lines each span the whole table width as a merged row. The row height is
        // at least 15, or 1.6 × the font's point size if that is larger.
        for (const auto& line : m_table.headerLines) {
            lxw_format* f = format(QString(), line.align, line.font.bold(), QColor(), false, line.font.pointSizeF());
            const QByteArray text = line.text.toUtf8();
            if (lastCol > 0)
                worksheet_merge_range(
                    m_sheet, lxw_row_t(row), 0, lxw_row_t(row), lxw_col_t(lastCol), text.constData(), f);
            else
                worksheet_write_string(m_sheet, lxw_row_t(row), 0, text.constData(), f);
            worksheet_set_row(m_sheet, lxw_row_t(row), std::max(15.0, line.font.pointSizeF() * 1.6), nullptr);
            ++row;
        }
    }
    // Column titles; a title group is one merged cell over its columns.
    const QColor titleBack = grid ? grid->titleBackColor : QColor();
    const bool titleBold = grid && grid->titleFont && grid->titleFont->bold();
    // Title rows are written only when the grid has columns. Panes are then frozen below them.
    if (ncols > 0) {
        int col = 0;
        for (const auto& item : m_table.items) {
            if (item.group) {
                // A group's cell merges over its columns on the first title row, and its columns'
                // titles fill the row under it.
                lxw_format* f = format(QString(), item.group->align, titleBold, titleBack, true);
                const QByteArray text = item.group->text.toUtf8();
                const int last = col + int(item.columns.size()) - 1;
                if (last > col)
                    worksheet_merge_range(
                        m_sheet, lxw_row_t(row), lxw_col_t(col), lxw_row_t(row), lxw_col_t(last), text.constData(), f);
                else
                    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), text.constData(), f);
                for (const GridColumn* c : item.columns) {
                    const QByteArray t = c->title.toUtf8();
                    worksheet_write_string(m_sheet, lxw_row_t(row + 1), lxw_col_t(col), t.constData(),
                        format(QString(), c->titleAlign, titleBold, titleBack, true));
                    ++col;
                }
            } else {
                for (const GridColumn* c : item.columns) {
                    const QByteArray t = c->title.toUtf8();
                    // Ungrouped titles wrap. When there are two title rows, each one merges down
                    // over both.
                    lxw_format* f = format(QString(), c->titleAlign, titleBold, titleBack, true, 0, true);
                    if (m_table.twoTitleRows)
                        worksheet_merge_range(m_sheet, lxw_row_t(row), lxw_col_t(col), lxw_row_t(row + 1),
                            lxw_col_t(col), t.constData(), f);
                    else
                        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), t.constData(), f);
                    ++col;
                }
            }
        }
        row += m_table.twoTitleRows ? 2 : 1;
        worksheet_freeze_panes(m_sheet, lxw_row_t(row), 0);
    }

    // Rows.
    std::unique_ptr<ReportPages> pages;
    if (m_option.exportPageBreak)
        pages = m_report.paginate();
    // Report rows where a new page starts. They come out ascending, and the loop below depends on
    // that order.
    std::vector<int> breakRows; // first rows of the pages after the first, in order
    if (pages) {
        // Pages come in runs of sliceCount, and only the first page of each run after the first
        // gives a break. With 2 slices and 6 pages, pages 2 and 4 mark breaks.
        const int slices = std::max(1, pages->sliceCount());
        for (int p = slices; p < pages->pageCount(); p += slices)
            breakRows.push_back(pages->rowRange(p).first);
    }
    // Record cells of a column share their formats; made once, not per cell.
    struct RecordFormats {
        lxw_format *plain = nullptr, *date = nullptr, *dateTime = nullptr;
    };
    QList<RecordFormats> recordFormats;
    // Each column gets three formats, made before any row: plain (with a number format for numeric
    // columns), date, and date-time.
    for (int k = 0; k < ncols; ++k) {
        const GridColumn* c = m_table.columns[k];
        const ExportTable::ColumnPlan& plan = m_table.plans[k];
        RecordFormats rf;
        const bool typed = !m_option.onlyExportPureText;
        rf.plain = format(typed && isNumericType(plan.type) ? excelNumberFormat(plan.format, plan.type) : QString(),
            c->contentAlign, false, QColor(), true);
        rf.date = format(excelDateFormat(plan.format, false), c->contentAlign, false, QColor(), true);
        rf.dateTime = format(excelDateFormat(plan.format, true), c->contentAlign, false, QColor(), true);
        recordFormats.append(rf);
    }
    auto nextBreak = breakRows.cbegin();
    QList<lxw_row_t> breaks;
    QString text;
    const auto& rows = m_report.rows();
    for (int r = 0; r < int(rows.size()); ++r) {
        const BandRow& band = rows[size_t(r)];
        // Skips past break rows already behind r. A break on the current row is recorded at the
        // sheet row about to be written.
        while (nextBreak != breakRows.cend() && *nextBreak < r)
            ++nextBreak;
        // At most 1023 breaks are recorded. A break on a hidden group row still marks the sheet
        // row written next.
        if (nextBreak != breakRows.cend() && *nextBreak == r && breaks.size() < 1023)
            breaks.append(lxw_row_t(row));
        if (band.kind == BandRow::Record) {
            // Straight from the record set: numbers and dates as values, the
            // rest (and everything in a text-only export) as its text.
            for (int k = 0; k < ncols; ++k) {
                const RecordFormats& rf = recordFormats[k];
                const ExportTable::ColumnPlan& plan = m_table.plans[k];
                const QVariant& v = m_table.value(k, band.index);
                // A cell is typed when export is not text-only, the value is present and not too
                // large, and the column is numeric or date-time.
                const bool typed = !m_option.onlyExportPureText && v.isValid() && !v.isNull() && !isTooLarge(v)
                    && (isNumericType(plan.type) || plan.type == FieldType::DateTime);
                lxw_format* f = rf.plain;
                // Capital-text amounts skip the number branch and reach the text path below.
                if (typed && isNumericType(plan.type) && !plan.capital) {
                    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(k), numericValue(v, plan.type), f);
                    continue;
                }
                if (typed && plan.type == FieldType::DateTime) {
                    QDate date;
                    QTime time(0, 0);
                    if (v.metaType().id() == QMetaType::QDate) {
                        date = v.toDate();
                    } else {
                        const QDateTime dt = v.toDateTime();
                        time = dt.time(); // invalid when dt is: such a cell keeps the date-time format
                        if (dt.isValid())
                            date = dt.date();
                    }
                    // Only a QDateTime that is not at midnight takes the date-time format. A
                    // QDateTime at 14:30 does; one at midnight, or a QDate, takes the date format.
                    const bool hasTime = v.metaType().id() == QMetaType::QDateTime && time != QTime(0, 0);
                    f = hasTime ? rf.dateTime : rf.date;
                    // 1900-01-01 is the program's "no date": left blank like on paper.
                    if (date.isValid() && date != QDate(1900, 1, 1)) {
                        lxw_datetime d {0, 0, 0, time.hour(), time.minute(), double(time.second())};
                        date.getDate(&d.year, &d.month, &d.day);
                        worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(k), &d, f);
                        continue;
                    }
                }
                text.clear();
                // A typed date cell that gets here has an invalid or 1900-01-01 date. Its text
                // stays empty, and the cell is written blank with the date format.
                if (!typed || plan.capital)
                    m_table.appendText(k, band.index, text);
                if (text.isEmpty())
                    worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(k), f);
                else
                    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(k), utf8(text), f);
            }
            ++row;
            continue;
        }
        const auto cells = m_table.cells(band);
        {
            const GroupInstance& inst = m_report.groupInstances()[size_t(band.index)];
            const ReportGroup* g = m_report.group(inst.group);
            const ReportSection& s = band.kind == BandRow::GroupHeader ? g->header : g->footer;
            // Hidden group sections write nothing and do not advance row.
            if (!s.visible)
                continue;
            for (int k = 0; k < ncols; ++k) {
                const auto& cell = cells[k];
                if (cell.covered)
                    continue;
                const QString nf = isNumericType(cell.type) && !m_option.onlyExportPureText
                    ? excelNumberFormat(cell.format, cell.type)
                    : QString();
                // Group cells are bold, with the section's background, a border, and a number
                // format only when numeric and typed.
                lxw_format* f = format(nf, cell.align, true, s.backColor, true);
                // A spanning cell is a merged range holding its text as a string, so it never
                // keeps a typed value.
                if (cell.span > 1) {
                    const QByteArray t = cell.text.toUtf8();
                    worksheet_merge_range(m_sheet, lxw_row_t(row), lxw_col_t(k), lxw_row_t(row),
                        lxw_col_t(k + cell.span - 1), t.constData(), f);
                } else {
                    writeCell(row, k, cell, f);
                }
            }
        }
        ++row;
    }
    if (!m_option.onlyExportDetailGrid) {
        for (const auto& line : m_table.footerLines) {
            // Chart footer lines become pictures rendered at 144 dpi. The picture is placed one
            // row below the current one, in column A.
            if (line.chart) {
                // The PNG carries its resolution, from which the sheet sizes it.
                m_pictures.push_back(ChartPng(*line.chart, line.widthCm, line.heightCm, 144));
                const QByteArray& png = m_pictures.back();
                worksheet_insert_image_buffer(m_sheet, lxw_row_t(row + 1), 0,
                    reinterpret_cast<const unsigned char*>(png.constData()), size_t(png.size()));
                // Rows are skipped to clear the picture, counting 20 pixels a row plus 2. A
                // picture 150 px high moves row on by 2 + 8 = 10.
                row += 2 + int(std::ceil(cmToPixels(line.heightCm) / 20.0)); // rows of 20 pixels
                continue;
            }
            lxw_format* f
                = format(QString(), line.align, line.font.bold(), QColor(), false, line.font.pointSizeF(), true);
            const QByteArray text = line.text.toUtf8();
            if (lastCol > 0)
                worksheet_merge_range(
                    m_sheet, lxw_row_t(row), 0, lxw_row_t(row), lxw_col_t(lastCol), text.constData(), f);
            else
                worksheet_write_string(m_sheet, lxw_row_t(row), 0, text.constData(), f);
            ++row;
        }
    }
    // The library reads the break list up to a terminating 0.
    if (!breaks.isEmpty()) {
        breaks.append(0);
        worksheet_set_h_pagebreaks(m_sheet, breaks.data());
    }
    if (m_option.exportPageHeaderFooter) {
        auto toExcel = [](QString t) {
            // Literal ampersands are doubled first, so the &P and &N codes added after are not
            // escaped. The result is centred by the leading &C.
            t.replace('&', QLatin1String("&&"));
            t.replace(QLatin1String("[#SystemVar(PageNumber)#]"), QLatin1String("&P"), Qt::CaseInsensitive);
            t.replace(QLatin1String("[#SystemVar(PageCount)#]"), QLatin1String("&N"), Qt::CaseInsensitive);
            return "&C" + t;
        };
        // Joins the texts of the visible static and text boxes of a visible page section. Other
        // box types are ignored.
        auto sectionText = [this](const ReportSection* s) {
            QStringList parts;
            if (s && s->visible) {
                for (int i = 0; i < s->controlCount(); ++i) {
                    const ReportControl* c = s->control(i);
                    if (c->visible && (c->type() == ControlType::StaticBox || c->type() == ControlType::TextBox))
                        parts.append(c->text);
                }
            }
            return parts.join(' ').trimmed();
        };
        const QString header = sectionText(m_report.pageHeader());
        const QString footer = sectionText(m_report.pageFooter());
        // Each side is cut to 250 characters after conversion, and set only when the section gave
        // some text.
        const QByteArray h = toExcel(header).left(250).toUtf8(), f = toExcel(footer).left(250).toUtf8();
        if (!header.isEmpty())
            worksheet_set_header(m_sheet, h.constData());
        if (!footer.isEmpty())
            worksheet_set_footer(m_sheet, f.constData());
    }
    if (m_report.page().landscape)
        worksheet_set_landscape(m_sheet);
    // Closing writes the book. m_book is cleared at once so the destructor does not close it a
    // second time.
    const lxw_error err = workbook_close(m_book);
    m_book = nullptr;
    if (err != LXW_NO_ERROR) {
        *error = errorWriting(path) + QStringLiteral("（%1）").arg(QString::fromUtf8(lxw_strerror(err)));
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- options and dialogs

QString exportCaption(ExportType type)
{
    // An out-of-range value falls through the switch to a generic caption.
    switch (type) {
    case ExportType::Excel:
        return QStringLiteral("导出Excel文件");
    case ExportType::Text:
        return QStringLiteral("导出文本文件");
    case ExportType::Html:
        return QStringLiteral("导出HTML文件");
    case ExportType::Pdf:
        return QStringLiteral("导出PDF文件");
    case ExportType::Csv:
        return QStringLiteral("导出CSV文件");
    case ExportType::Image:
        return QStringLiteral("导出图像文件");
    }
    return QStringLiteral("导出");
}

QString exportFilter(ExportType type)
{
    switch (type) {
    case ExportType::Excel:
        return QStringLiteral("Excel文件(*.xlsx)|*.xlsx");
    case ExportType::Text:
        return QStringLiteral("文本文件(*.txt)|*.txt");
    case ExportType::Html:
        // The text before the bar is shown in the dialog, and the patterns after it are used for
        // matching.
        return QStringLiteral("HTML文件(*.htm *.html)|*.htm;*.html");
    case ExportType::Pdf:
        return QStringLiteral("PDF文件(*.pdf)|*.pdf");
    case ExportType::Csv:
        return QStringLiteral("CSV文件(*.csv)|*.csv");
    case ExportType::Image:
        return QStringLiteral("PNG图像文件(*.png)|*.png");
    }
    return {};
}

QString exportSuffix(ExportType type)
{
    switch (type) {
    case ExportType::Excel:
        return QStringLiteral("xlsx");
    case ExportType::Text:
        return QStringLiteral("txt");
    case ExportType::Html:
        return QStringLiteral("htm");
    case ExportType::Pdf:
        return QStringLiteral("pdf");
    case ExportType::Csv:
        return QStringLiteral("csv");
    case ExportType::Image:
        return QStringLiteral("png");
    }
    return {};
}

bool isKnownExportType(int code)
{
    // Only these six codes are accepted. Any other, such as 0 or 4, is refused by exportDirect and
    // runExport.
    return code == 1 || code == 2 || code == 3 || code == 5 || code == 6 || code == 7;
}

QString askExportFileName(ExportType type, const QString& initialPath, bool overwritePrompt)
{
    return PromptSaveFile(exportCaption(type), initialPath, exportFilter(type), exportSuffix(type), overwritePrompt);
}

QStringList imageExportFiles(const QString& path, int pageCount)
{
    // With one page or none the path is used unchanged. Otherwise the page number is added to the
    // name: /out/r.png over 3 pages gives r_1.png, r_2.png and r_3.png in /out.
    if (pageCount <= 1)
        return {path};
    const QFileInfo info(path);
    // completeBaseName keeps every dot but the last, so "r.v2.png" gives base "r.v2". A name
    // without a suffix gets png.
    const QString base = info.path() + '/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    QStringList files;
    for (int i = 1; i <= pageCount; ++i)
        files.append(QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(suffix));
    return files;
}

bool ExcelOption::showOptionDialog()
{
    // Proposes the owner's current file name, else its default. Cancelling leaves the owner as it
    // was.
    const QString initial = m_owner->fileName.isEmpty() ? m_owner->defaultFileName : m_owner->fileName;
    const QString chosen = askExportFileName(ExportType::Excel, initial, m_owner->overwritePrompt);
    if (chosen.isEmpty())
        return false;
    m_owner->fileName = chosen;
    m_owner->fileChosen = true;
    return true;
}

bool writeExport(Report& report, const ExportOption& option, const QString& path, QString* error)
{
    // The report's rows are generated before any writer reads them. A failure stops the export
    // with its own message.
    if (!report.ensureGenerated()) {
        *error = QStringLiteral("报表数据读取失败");
        return false;
    }
    switch (option.type) {
    case ExportType::Excel: {
        XlsxWriter writer(report, option.excel);
        // The library writes the book itself: the file it fills was made
        // owner-only first, and stays so whatever the library did with it.
        const bool written = writer.write(path, error);
        if (written && !QFile::setPermissions(path, kOwnerOnly)) {
            *error = errorWriting(path);
            return false;
        }
        return written;
    }
    case ExportType::Text:
        return writeText(report, path, error);
    case ExportType::Html:
        return writeHtml(report, path, error);
    case ExportType::Pdf:
        return writePdf(report, path, error);
    case ExportType::Csv:
        return writeCsv(report, path, error);
    case ExportType::Image:
        return writeImages(report, path, option.imageDpi, error);
    }
    *error = QStringLiteral("不支持的导出类型");
    return false;
}

// ---------------------------------------------------------------- Report's export calls

namespace {
const char* const kLastDirKey = "Export/LastDir";

// Where an export dialog starts: the report's title as the name, in the folder
// of the last export that was written, else in the user's documents folder
// (made when missing, so the first save does not fail), else in the home folder.
QString defaultExportPath(const Report& report, ExportType type)
{
    // The title, with the characters not allowed in file names removed, gives the file name. An
    // empty name, or one starting with a dot, is replaced by a fixed name.
    QString name = report.title.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : forbidden)
        name.remove(c);
    if (name.isEmpty() || name.startsWith('.'))
        name = QStringLiteral("报表");
    QString dir = QSettings(GetIniFileName(), QSettings::IniFormat).value(kLastDirKey).toString();
    // The remembered folder is used only if it still exists and is writable.
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || !QFileInfo(dir).isWritable()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (dir.isEmpty() || !QDir().mkpath(dir))
            dir = QDir::homePath();
    }
    // The proposal ends with the suffix of the chosen export type.
    return QDir(dir).filePath(name + '.' + exportSuffix(type));
}

void rememberExportFolder(const QString& path)
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    // Stores the folder of the written file, not the file, as the next starting point.
    ini.setValue(kLastDirKey, QFileInfo(path).absolutePath());
}

// Writes the file; a file the user chose makes its folder the next proposal.
bool runOption(Report& report, const ExportOption& option, const QString& path, bool chosenByUser)
{
    QString error;
    if (!writeExport(report, option, path, &error)) {
        // Failures with no message, such as a failed pagination, return false silently.
        if (!error.isEmpty())
            ShowError(QStringLiteral("文件导出失败：%1。").arg(error));
        return false;
    }
    if (chosenByUser)
        rememberExportFolder(path);
    if (option.openAfterExport)
        OpenDocument(option.type == ExportType::Image ? imageExportFiles(path, 1).first() : path);
    return true;
}
} // namespace

bool Report::exportDirect(ExportType type, const QString& fileName, bool openAfterExport, bool overwritePrompt)
{
    if (!isKnownExportType(int(type))) {
        ShowError(QStringLiteral("不支持的导出类型：%1。").arg(int(type)));
        return false;
    }
    QString path = fileName;
    // An empty file name means the user is asked. Only an asked-for path is remembered as the next
    // folder.
    const bool ask = path.isEmpty();
    if (ask) {
        path = askExportFileName(type, defaultExportPath(*this, type), overwritePrompt);
        if (path.isEmpty())
            return false;
    }
    ExportOption option(type);
    option.fileName = path;
    option.openAfterExport = openAfterExport;
    option.overwritePrompt = overwritePrompt;
    return runOption(*this, option, path, ask);
}

ExportOption& Report::prepareExport(ExportType type)
{
    // Without a file name the run asks for one, as a direct export does.
    m_export = std::make_unique<ExportOption>(type);
    // Set here so that the dialog in runExport and in ExcelOption::showOptionDialog starts from
    // it.
    m_export->defaultFileName = defaultExportPath(*this, type);
    return *m_export;
}

bool Report::runExport()
{
    // Without prepareExport first, there is nothing to run and the call returns false.
    if (!m_export)
        return false;
    if (!isKnownExportType(int(m_export->type))) {
        ShowError(QStringLiteral("不支持的导出类型：%1。").arg(int(m_export->type)));
        return false;
    }
    QString path = m_export->fileName;
    // A missing path or one naming a folder makes the run ask. The chosen path is stored back and
    // marked as chosen, so a second run reuses it.
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        path = askExportFileName(m_export->type, m_export->defaultFileName, m_export->overwritePrompt);
        if (path.isEmpty())
            return false;
        m_export->fileName = path;
        m_export->fileChosen = true;
    }
    return runOption(*this, *m_export, path, m_export->fileChosen);
}

void Report::endExport()
{
    // Drops the prepared option. A later runExport returns false until prepareExport is called
    // again.
    m_export.reset();
}

} // namespace rpt
