// Exporting a large report, each format timed against its bare baseline in the
// same run, the ratio printed:
//   CSV   at 100,000 and 1,000,000 rows: our export of the generated report
//         against a plain loop writing the same rows as CSV text (QString and
//         QByteArray code straight to a file); the two files must be equal.
//   xlsx  at 100,000 and 1,000,000 rows: our export against libxlsxwriter
//         alone writing the same cells (values compared when unzip is at hand).
//   PDF   of 1,000 pages: the absolute time.
// The report is the income detail report as its window describes it (dates,
// codes, trader and department names, two amounts under a title group,
// subtotals by department and a grand total). Generating it (reading the
// rows into the report) is timed once and shown as a counter, not counted in
// the export.
//
// Run: bench_export [--benchmark_filter=Csv] ; "ratio csv 1M: 1.9x" lines
// follow each pair.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <xlsxwriter.h>

#include "FilterGRInfo.h"
#include "Report.h"
#include "ReportExport.h"
#include "ReportPages.h"
#include "ScriptedPrompt.h"

namespace {

// One record of the generated report. The report's callback source and both bare writers read the
// same vector of these. debit and credit are raw integers in ten-thousandths: the CSV writer
// divides by 100 twice and the xlsx writer by 10000, so 12345678 stands for 1234.5678.
struct Row {
    int key;
    QString date, code, trader, dept;
    qlonglong debit, credit;
};

// makeRows gives each department one consecutive block of rows, so each name starts exactly one
// group.
const QString kDepts[]
    = {QStringLiteral("财务部"), QStringLiteral("销售部"), QStringLiteral("采购部"), QStringLiteral("行政部")};
// Traders cycle row by row (i % 4), so neighbouring rows differ in trader but not in department.
const QString kTraders[] = {QStringLiteral("北京华联商贸有限公司"), QStringLiteral("上海东方物流"),
    QStringLiteral("广州白云电器"), QStringLiteral("深圳南山科技")};

// Builds the rows without any randomness, so every run and both sides of a pair see identical
// data.
std::vector<Row> makeRows(int n)
{
    std::vector<Row> v;
    v.reserve(size_t(n));
    // Department index is i * 4 / n. For n = 100,000, rows 0–24,999 get the first department,
    // 25,000–49,999 the second, and so on. The rows arrive already grouped by DeptName, as the
    // group-by and the bare writers' department-change checks assume.
    for (int i = 0; i < n; ++i) {
        // Debits of every size, some negative; credits mostly zero (hidden by the picture).
        const qlonglong debit = (i % 13 == 5 ? -1 : 1) * (qlonglong(i) * 7919 % 100000000000LL + 12345678);
        // The code is zero-padded to seven digits: i = 0 gives "2024-01-0000001". Credit is
        // nonzero only when i % 7 == 3; i = 3 gives 303. For i = 5 the debit is -(5·7919 +
        // 12345678) = -12385273.
        v.push_back({i + 1, QDate(2024, 1, 1).addDays(i % 366).toString(Qt::ISODate),
            QStringLiteral("2024-01-%1").arg(i + 1, 7, 10, QChar('0')), kTraders[i % 4], kDepts[int(qint64(i) * 4 / n)],
            debit, i % 7 == 3 ? qlonglong(i) * 101 : 0});
    }
    return v;
}

// The income detail report as its window would describe it.
void describe(TRLReportInfo& info)
{
    info.sCompanyName = QStringLiteral("塔奈尔科技有限公司");
    info.sMainTitle0 = QStringLiteral("收入明细表");
    info.sSubTitle0 = QStringLiteral("从2024-01-01至2024-12-31");
    // KeyID is fetched from the source but marked DataOnly. The bare writers leave it out and
    // write six columns.
    info.AddColumn("KeyID", rdtInteger, false, 40, "KeyID")->DataOnly = true;
    info.AddColumn("BillDate", rdtDate, true, 80, QStringLiteral("日期"));
    info.AddColumn("BillCode", rdtText, true, 110, QStringLiteral("单据编号"));
    info.AddColumn("TraderName", rdtText, true, 150, QStringLiteral("往来单位"));
    info.AddColumn("DeptName", rdtText, true, 70, QStringLiteral("部门"));
    // Both amounts sit under the group "GroupAmt". The "金额|借方" title is the two-level header that
    // bareXlsx rebuilds as 金额 merged above 借方 and 贷方.
    info.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 100, QStringLiteral("金额|借方"));
    info.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", true, 100, QStringLiteral("金额|贷方"));
    info.AddSummary("DebitAmt", 1);
    info.AddSummary("CreditAmt", 1);
    // Grouping by DeptName is why both bare writers emit a department line and a 小计 line each time
    // the department changes.
    info.SetGroupBy("DeptName", "DeptName");
    info.FDoubleTitle = true;
}

// Members are built in declaration order: rows, then source, info and report. They are destroyed
// in reverse, so the report goes before the source it points to, and the source's lambda reads
// rows only while generate() runs.
struct Fixture {
    explicit Fixture(int n)
        : rows(makeRows(n))
        , source({"KeyID", "BillDate", "BillCode", "TraderName", "DeptName", "DebitAmt", "CreditAmt"},
              [this](int i, QList<QVariant>& v) {
                  // Returning false past the last index ends the data. Indices start at 0.
                  if (i >= int(rows.size()))
                      return false;
                  const Row& r = rows[size_t(i)];
                  v = {r.key, r.date, r.code, r.trader, r.dept, r.debit, r.credit};
                  return true;
              })
    {
        describe(info);
        // The timestamp is fixed, so the date and time lines in our files stay the same across
        // runs. bareXlsx writes the matching "2024-12-31" and "10:00" lines.
        info.BuildLayout(report, QString(), QDateTime({2024, 12, 31}, {10, 0}), TRLReportInfo::Totals::Subtotal);
        report.setDataSource(&source);
        QElapsedTimer t;
        t.start();
        // Generation is timed once here and shown as generate_s by timePair. It never enters the
        // export times.
        report.generate();
        generateSeconds = t.nsecsElapsed() / 1e9;
    }
    std::vector<Row> rows;
    rpt::CallbackDataSource source;
    TRLReportInfo info;
    rpt::Report report;
    double generateSeconds = 0;
};

// One report at a time: a million rows take their memory.
Fixture& fixture(int n)
{
    // Only one fixture lives at a time, and a different size replaces it.
    static std::unique_ptr<Fixture> f;
    if (!f || int(f->rows.size()) != n) {
        // Resetting before building frees the old report first. Otherwise, for example, a 100k and
        // a 1M fixture would be held together at the peak.
        f.reset();
        f = std::make_unique<Fixture>(n);
    }
    return *f;
}

QString sizeName(int n)
{
    // 1,000,000 gives "1M" and 100,000 gives "100k". Integer division drops remainders, and
    // anything under 1,000 shows as "0k".
    return n >= 1000000 ? QStringLiteral("%1M").arg(n / 1000000) : QStringLiteral("%1k").arg(n / 1000);
}

QTemporaryDir& workDir()
{
    // The directory lives until the process exits. Every iteration overwrites the same file names
    // in it.
    static QTemporaryDir dir;
    return dir;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The process's CPU time in seconds: on a machine shared with other work it
// varies less than the wall clock.
double cpuSeconds()
{
    // CLOCK_PROCESS_CPUTIME_ID sums all threads of the process. If an export uses worker threads,
    // cpu_ratio can exceed the wall-clock ratio.
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Times `ours` and `bare` alternately, reports ours as the benchmark's time
// and prints the ratio of the wall-clock times and of the CPU times.
template <typename Ours, typename Bare>
void timePair(benchmark::State& state, const char* what, int n, Ours ours, Bare bare)
{
    double oursTotal = 0, bareTotal = 0, oursCpu = 0, bareCpu = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double cpu = cpuSeconds();
        // Each iteration runs the baseline first and then ours, so both run under nearly the same
        // machine load. A failure ends the benchmark before any counter is set.
        if (!bare()) {
            state.SkipWithError("the baseline failed");
            return;
        }
        const double b = t.nsecsElapsed() / 1e9;
        bareCpu += cpuSeconds() - cpu;
        t.restart();
        cpu = cpuSeconds();
        if (!ours()) {
            state.SkipWithError("the export failed");
            return;
        }
        const double o = t.nsecsElapsed() / 1e9;
        oursCpu += cpuSeconds() - cpu;
        // Only our time becomes the iteration time (UseManualTime). The baseline shows up only in
        // the counters and the printed line.
        state.SetIterationTime(o);
        oursTotal += o;
        bareTotal += b;
        ++runs;
    }
    // This guards the divisions below when the loop ran no iteration.
    if (runs == 0)
        return;
    state.counters["ours_s"] = oursTotal / runs;
    state.counters["bare_s"] = bareTotal / runs;
    // The ratio is taken from the totals, not averaged per run. Ours 3.0 s against bare 1.5 s over
    // three runs prints 2.00x.
    state.counters["ratio"] = oursTotal / bareTotal;
    state.counters["cpu_ratio"] = oursCpu / bareCpu;
    // The size matches, so this returns the existing fixture instead of rebuilding it.
    state.counters["generate_s"] = fixture(n).generateSeconds;
    std::printf("ratio %s %s: %.2fx (ours %.3f s, bare %.3f s; CPU time %.2fx: ours %.3f s, bare %.3f s)\n", what,
        qPrintable(sizeName(n)), oursTotal / bareTotal, oursTotal / runs, bareTotal / runs, oursCpu / bareCpu,
        oursCpu / runs, bareCpu / runs);
    // Flushing makes the ratio line appear next to the benchmark's own output rather than at exit.
    std::fflush(stdout);
}

// ---------------------------------------------------------------- CSV

// "#,##0.00;;#": two decimals rounded half away from zero, thousands
// separators, nothing for zero; quoted when it holds a separator.
void appendAmount(QString& out, qlonglong raw)
{
    const bool negative = raw < 0;
    // Negating in unsigned arithmetic gives the magnitude for every negative value, including the
    // smallest qlonglong.
    const quint64 a = negative ? quint64(0) - quint64(raw) : quint64(raw);
    // Rounds ten-thousandths to cents, half up on the magnitude: 12345678 gives (12345678 + 50) /
    // 100 = 123457 cents.
    const quint64 cents = (a + 50) / 100;
    // Magnitudes under 50 write nothing, negative ones included, so no lone "-" appears. A zero
    // credit leaves an empty field.
    if (cents == 0)
        return;
    QString whole = QString::number(cents / 100);
    // Inserts commas from the right: "1234567" becomes "1234,567" and then "1,234,567".
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, ',');
    // Only a thousands separator forces quotes, so amounts of 1,000 and more are quoted, with any
    // minus inside the quotes. 123457 cents gives "1,234.57" in quotes.
    const bool quoted = whole.contains(',');
    if (quoted)
        out += '"';
    if (negative)
        out += '-';
    out += whole;
    out += '.';
    out += QChar('0' + int(cents % 100 / 10));
    out += QChar('0' + int(cents % 10));
    if (quoted)
        out += '"';
}

bool bareCsv(const std::vector<Row>& rows, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A UTF-8 byte order mark, then a single header row whose amount titles join the two header
    // levels.
    QByteArray buffer("\xEF\xBB\xBF");
    buffer += QStringLiteral("日期,单据编号,往来单位,部门,金额借方,金额贷方\r\n").toUtf8();
    QString line;
    qlonglong subDebit = 0, subCredit = 0, debit = 0, credit = 0;
    auto totalLine = [&](const QString& label, qlonglong d, qlonglong c) {
        line = label;
        line += QLatin1String(",,,,");
        appendAmount(line, d);
        line += ',';
        appendAmount(line, c);
        line += QLatin1String("\r\n");
        buffer += line.toUtf8();
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // A new department first closes the previous one's subtotal. It then writes the department
        // name followed by five empty fields.
        if (i == 0 || r.dept != rows[i - 1].dept) {
            if (i > 0)
                totalLine(QStringLiteral("小计"), subDebit, subCredit);
            subDebit = subCredit = 0;
            buffer += (r.dept + QStringLiteral(",,,,,\r\n")).toUtf8();
        }
        // The line is cleared rather than recreated, so its capacity carries over from row to row.
        line.clear();
        line += r.date;
        line += ',';
        line += r.code;
        line += ',';
        line += r.trader;
        line += ',';
        line += r.dept;
        line += ',';
        appendAmount(line, r.debit);
        line += ',';
        appendAmount(line, r.credit);
        line += QLatin1String("\r\n");
        buffer += line.toUtf8();
        subDebit += r.debit;
        subCredit += r.credit;
        debit += r.debit;
        credit += r.credit;
        // Writing whenever the buffer passes 1 MiB keeps memory bounded at a million rows. A short
        // write fails the baseline.
        if (buffer.size() > (1 << 20)) {
            if (file.write(buffer) != buffer.size())
                return false;
            buffer.truncate(0);
        }
    }
    // The last department's subtotal, then the grand total. With no rows, both lines are still
    // written with empty amounts.
    totalLine(QStringLiteral("小计"), subDebit, subCredit);
    totalLine(QStringLiteral("合计"), debit, credit);
    // Success needs both the final write and the flush.
    return file.write(buffer) == buffer.size() && file.flush();
}

void BM_Csv(benchmark::State& state)
{
    const int n = int(state.range(0));
    Fixture& f = fixture(n);
    const QString ours = workDir().filePath("ours.csv"), bare = workDir().filePath("bare.csv");
    // The baseline must write what we write, or the ratio means nothing.
    if (!f.report.exportDirect(rpt::ExportType::Csv, ours) || !bareCsv(f.rows, bare)
        || readAll(ours) != readAll(bare)) {
        // The equality check runs once, before and outside the timed pairs.
        state.SkipWithError("the baseline does not write the same file");
        return;
    }
    // Size of our CSV in megabytes.
    state.counters["MB"] = double(QFile(ours).size()) / 1e6;
    timePair(
        state, "csv", n, [&] { return f.report.exportDirect(rpt::ExportType::Csv, ours); },
        [&] { return bareCsv(f.rows, bare); });
}
BENCHMARK(BM_Csv)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Fewer iterations at a million rows.
BENCHMARK(BM_Csv)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- xlsx

// libxlsxwriter writing the cells our export writes: the header lines, the two
// title rows, department headers, the records, subtotals and the grand total.
bool bareXlsx(const std::vector<Row>& rows, const QString& path)
{
    // encodeName converts the path to the local file-system encoding for the C library.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return false;
    // Formats are created before writing. sheetCells strips the style indices, so the formats only
    // keep the amount of work comparable; they do not enter the cell check.
    lxw_worksheet* sheet = workbook_add_worksheet(book, "收入明细表");
    auto makeFormat = [&](const char* numFormat, uint8_t align, bool bold, bool border, double size) {
        lxw_format* f = workbook_add_format(book);
        format_set_font_name(f, "WenQuanYi Micro Hei");
        format_set_font_size(f, size);
        if (numFormat)
            format_set_num_format(f, numFormat);
        format_set_align(f, align);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (bold)
            format_set_bold(f);
        if (border)
            format_set_border(f, LXW_BORDER_THIN);
        return f;
    };
    lxw_format* title = makeFormat(nullptr, LXW_ALIGN_CENTER, true, false, 15);
    lxw_format* head = makeFormat(nullptr, LXW_ALIGN_CENTER, true, true, 9);
    lxw_format* text = makeFormat(nullptr, LXW_ALIGN_LEFT, false, true, 9);
    lxw_format* date = makeFormat("yyyy-mm-dd", LXW_ALIGN_LEFT, false, true, 9);
    // The empty third section shows zero as blank, like the CSV's nothing for zero.
    lxw_format* amount = makeFormat("#,##0.00;-#,##0.00;", LXW_ALIGN_RIGHT, false, true, 9);
    lxw_format* groupText = makeFormat(nullptr, LXW_ALIGN_LEFT, true, true, 9);
    lxw_format* groupAmount = makeFormat("#,##0.00;-#,##0.00;", LXW_ALIGN_RIGHT, true, true, 9);
    // Pixel widths converted to character widths by (w - 5) / 7: 100 gives about 13.57.
    const double widths[] = {80, 110, 150, 70, 100, 100};
    for (int k = 0; k < 6; ++k)
        worksheet_set_column(sheet, lxw_col_t(k), lxw_col_t(k), (widths[k] - 5) / 7.0, nullptr);
    lxw_row_t row = 0;
    // Five title lines merged across the six columns: company, date, time, title and subtitle.
    // They land on rows 0–4.
    for (const QString& line : {QStringLiteral("塔奈尔科技有限公司"), QStringLiteral("2024-12-31"),
             QStringLiteral("10:00"), QStringLiteral("收入明细表"), QStringLiteral("从2024-01-01至2024-12-31")}) {
        worksheet_merge_range(sheet, row, 0, row, 5, line.toUtf8().constData(), title);
        ++row;
    }
    const char* titles[] = {"日期", "单据编号", "往来单位", "部门"};
    // The first four titles merge down over the two header rows, and 金额 spans the two amount
    // columns above 借方 and 贷方.
    for (int k = 0; k < 4; ++k)
        worksheet_merge_range(sheet, row, lxw_col_t(k), row + 1, lxw_col_t(k), titles[k], head);
    worksheet_merge_range(sheet, row, 4, row, 5, "金额", head);
    worksheet_write_string(sheet, row + 1, 4, "借方", head);
    worksheet_write_string(sheet, row + 1, 5, "贷方", head);
    row += 2;
    // Header rows 5 and 6 leave row at 7, so the panes freeze below the header.
    worksheet_freeze_panes(sheet, row, 0);

    qlonglong subDebit = 0, subCredit = 0, debit = 0, credit = 0;
    auto totals = [&](const char* label, qlonglong d, qlonglong c) {
        worksheet_write_string(sheet, row, 0, label, groupText);
        for (lxw_col_t k = 1; k < 4; ++k)
            worksheet_write_blank(sheet, row, k, groupText);
        // Amounts are stored in ten-thousandths: 12345678 writes 1234.5678, and the format rounds
        // it on display.
        worksheet_write_number(sheet, row, 4, double(d) / 10000, groupAmount);
        worksheet_write_number(sheet, row, 5, double(c) / 10000, groupAmount);
        ++row;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (i == 0 || r.dept != rows[i - 1].dept) {
            if (i > 0)
                totals("小计", subDebit, subCredit);
            subDebit = subCredit = 0;
            worksheet_merge_range(sheet, row, 0, row, 5, r.dept.toUtf8().constData(), groupText);
            ++row;
        }
        // Reads the ISO date digit by digit: "2024-03-05" gives 2024, 3 and 5.
        auto digits = [&r](int from, int count) {
            int n = 0;
            for (int k = from; k < from + count; ++k)
                n = n * 10 + (r.date[k].unicode() - '0');
            return n;
        };
        // Year, month, day, then zero hour, minute and second.
        lxw_datetime d {digits(0, 4), digits(5, 2), digits(8, 2), 0, 0, 0};
        worksheet_write_datetime(sheet, row, 0, &d, date);
        worksheet_write_string(sheet, row, 1, r.code.toUtf8().constData(), text);
        worksheet_write_string(sheet, row, 2, r.trader.toUtf8().constData(), text);
        worksheet_write_string(sheet, row, 3, r.dept.toUtf8().constData(), text);
        worksheet_write_number(sheet, row, 4, double(r.debit) / 10000, amount);
        worksheet_write_number(sheet, row, 5, double(r.credit) / 10000, amount);
        ++row;
        subDebit += r.debit;
        subCredit += r.credit;
        debit += r.debit;
        credit += r.credit;
    }
    totals("小计", subDebit, subCredit);
    totals("合计", debit, credit);
    // The file is written on close, and its result decides success.
    return workbook_close(book) == LXW_NO_ERROR;
}

// The cells of a sheet (values and shared strings, not their formats), through unzip.
QString sheetCells(const QString& xlsx)
{
    // unzip -p prints one archive member to standard output. The call waits with no time limit.
    auto member = [&](const char* name) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QString::fromLatin1(name)});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString sheet = member("xl/worksheets/sheet1.xml");
    // Keeps only the sheetData block, so column widths, merges and frozen panes don't take part in
    // the comparison.
    const int from = sheet.indexOf(QLatin1String("<sheetData")), to = sheet.indexOf(QLatin1String("</sheetData>"));
    sheet = sheet.mid(from, to - from);
    // Drops style indices, spans and row heights, so only values and their positions remain.
    static const QRegularExpression attrs(QStringLiteral(" (s|spans|ht|customHeight)=\"[^\"]*\""));
    sheet.remove(attrs);
    // String cells hold indices into the shared string table, so it is appended. Equal output
    // therefore also requires the strings in the same order.
    return sheet + member("xl/sharedStrings.xml");
}

void BM_Xlsx(benchmark::State& state)
{
    const int n = int(state.range(0));
    Fixture& f = fixture(n);
    const QString ours = workDir().filePath("ours.xlsx"), bare = workDir().filePath("bare.xlsx");
    // Without unzip, the exports are timed without any cell check.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        // Checked on the 100k report: the same cells, or the ratio means nothing.
        if (n <= 100000) {
            if (!f.report.exportDirect(rpt::ExportType::Excel, ours) || !bareXlsx(f.rows, bare)) {
                state.SkipWithError("an export failed");
                return;
            }
            const QString a = sheetCells(ours), b = sheetCells(bare);
            if (a != b) {
                // Finds the first differing character and prints 240 characters of each, starting
                // 80 before it.
                qsizetype at = 0;
                while (at < a.size() && at < b.size() && a[at] == b[at])
                    ++at;
                std::printf("ours: ...%s\nbare: ...%s\n", qPrintable(a.mid(std::max<qsizetype>(0, at - 80), 240)),
                    qPrintable(b.mid(std::max<qsizetype>(0, at - 80), 240)));
                state.SkipWithError("the baseline does not write the same cells");
                return;
            }
        }
    }
    timePair(
        state, "xlsx", n, [&] { return f.report.exportDirect(rpt::ExportType::Excel, ours); },
        [&] { return bareXlsx(f.rows, bare); });
    // Measured after timing, from the file written in the last iteration.
    state.counters["MB"] = double(QFile(ours).size()) / 1e6;
}
BENCHMARK(BM_Xlsx)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xlsx)->Arg(1000000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- PDF

void BM_Pdf1000Pages(benchmark::State& state)
{
    // As many rows as fill 1,000 pages: measured on a small report first.
    int rowsPerPage = 0;
    {
        // Building the 20,000-row probe replaces whatever fixture was held. The row range of page
        // 1 gives the rows on a full page.
        Fixture& probe = fixture(20000);
        auto pages = probe.report.paginate();
        const auto range = pages->rowRange(1);
        rowsPerPage = range.second - range.first;
    }
    // For example, 40 rows a page would give 40,000 rows. Title and total rows can make the real
    // count differ from 1,000, so the pages counter reports it.
    Fixture& f = fixture(rowsPerPage * 1000);
    const QString file = workDir().filePath("report.pdf");
    double seconds = 0, cpuTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuSeconds();
        if (!f.report.exportDirect(rpt::ExportType::Pdf, file)) {
            state.SkipWithError("the export failed");
            return;
        }
        const double s = t.nsecsElapsed() / 1e9;
        cpuTotal += cpuSeconds() - cpu;
        state.SetIterationTime(s);
        seconds += s;
        ++runs;
    }
    // Paginates again to report the page count of the exported report.
    const int pageCount = f.report.paginate()->pageCount();
    state.counters["pages"] = pageCount;
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
    // max(1, runs) keeps the averages defined when no iteration ran.
    std::printf("pdf %d pages: %.2f s (CPU time %.2f s)\n", pageCount, seconds / std::max(1, runs),
        cpuTotal / std::max(1, runs));
    std::fflush(stdout);
}
BENCHMARK(BM_Pdf1000Pages)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so runs need no display, while a platform chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompt prompt; // nothing may ask; a question would fail the run
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
