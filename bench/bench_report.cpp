// Report engine at scale: generating and paginating a 100,000-row report built
// from a layout description, and exporting it to .xlsx and PDF.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "FilterGRInfo.h"
#include "Report.h"
#include "ReportPages.h"
#include "ScriptedPrompt.h"

namespace {

constexpr int kRows = 100000;

// One source record. The amounts are whole numbers (qlonglong).
struct Row {
    int key;
    QString date, code, trader, dept;
    qlonglong debit, credit;
};

const std::vector<Row>& rows()
{
    // Built once, on first call, and shared by every benchmark.
    static const std::vector<Row> data = [] {
        const QString depts[]
            = {QStringLiteral("财务部"), QStringLiteral("销售部"), QStringLiteral("采购部"), QStringLiteral("行政部")};
        const QString traders[] = {QStringLiteral("北京华联商贸有限公司"), QStringLiteral("上海东方物流"),
            QStringLiteral("广州白云电器"), QStringLiteral("深圳南山科技")};
        std::vector<Row> v;
        v.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // For example, i=0 gives key 1, date 2024-01-01 and code "2024-01-000001". i%366
            // cycles through the 366 days of 2024. The department index (i*4)/kRows is 0 for i
            // below 25,000, then 1, 2 and 3, so rows arrive in four blocks of 25,000 per
            // department. Debit is 12345678+i and credit runs 0 to 6.
            v.push_back({i + 1, QDate(2024, 1, 1).addDays(i % 366).toString(Qt::ISODate),
                QStringLiteral("2024-01-%1").arg(i + 1, 6, 10, QChar('0')), traders[i % 4], depts[(i * 4) / kRows],
                12345678 + i, i % 7});
        }
        return v;
    }();
    return data;
}

// The income detail report as its window would describe it.
void describe(TRLReportInfo& info)
{
    info.sCompanyName = QStringLiteral("塔奈尔科技有限公司");
    info.sMainTitle0 = QStringLiteral("收入明细表");
    info.sSubTitle0 = QStringLiteral("从2024-01-01至2024-12-31");
    // Carried in the data but flagged DataOnly.
    info.AddColumn("KeyID", rdtInteger, false, 40, "KeyID")->DataOnly = true;
    info.AddColumn("BillDate", rdtDate, true, 80, QStringLiteral("日期"));
    info.AddColumn("BillCode", rdtText, true, 110, QStringLiteral("单据编号"));
    info.AddColumn("TraderName", rdtText, true, 150, QStringLiteral("往来单位"));
    info.AddColumn("DeptName", rdtText, true, 70, QStringLiteral("部门"));
    // Debit and credit share the group name GroupAmt, with indexes 1 and 2.
    info.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 100, QStringLiteral("金额|借方"));
    info.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", true, 100, QStringLiteral("金额|贷方"));
    info.AddSummary("DebitAmt", 1);
    info.AddSummary("CreditAmt", 1);
    // Grouping by department matches the four contiguous blocks that rows() produces.
    info.SetGroupBy("DeptName", "DeptName");
    info.FDoubleTitle = true;
}

// Ties a layout built from the description to a data source that streams rows() through a
// callback.
struct Fixture {
    TRLReportInfo info;
    rpt::Report report;
    rpt::CallbackDataSource source {
        {"KeyID", "BillDate", "BillCode", "TraderName", "DeptName", "DebitAmt", "CreditAmt"},
        [](int i, QList<QVariant>& v) {
            // Returning false ends the stream after the last row. Each call fills v in the column
            // order listed above.
            if (i >= kRows)
                return false;
            const Row& r = rows()[size_t(i)];
            v = {r.key, r.date, r.code, r.trader, r.dept, r.debit, r.credit};
            return true;
        }};
    Fixture()
    {
        describe(info);
        // Passes a fixed date and time, so every run builds the same layout.
        info.BuildLayout(report, QString(), QDateTime({2024, 12, 31}, {10, 0}), TRLReportInfo::Totals::Subtotal);
        report.setDataSource(&source);
    }
};

void BM_GenerateAndPaginate100k(benchmark::State& state)
{
    // Builds the 100,000 rows here, so their one-time cost stays out of the first timed generate.
    rows();
    Fixture f;
    int pages = 0;
    for (auto _ : state) {
        // Each iteration regenerates and repaginates from scratch. The page count kept is the last
        // one.
        f.report.generate();
        pages = f.report.paginate()->pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = kRows;
}
// The iteration count is fixed because one pass over 100,000 rows is already long.
BENCHMARK(BM_GenerateAndPaginate100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void exportBench(benchmark::State& state, rpt::ExportType type, const char* name)
{
    rows();
    ScriptedPrompt prompt;
    Fixture f;
    // Generated once, outside the loop, so only the export is timed.
    f.report.generate();
    QTemporaryDir dir;
    // Every iteration overwrites the same file. The MB counter reports its final size in units of
    // 1,000,000 bytes.
    const QString file = dir.filePath(QString::fromLatin1(name));
    for (auto _ : state) {
        if (!f.report.exportDirect(type, file))
            state.SkipWithError("export failed");
    }
    state.counters["MB"] = double(QFile(file).size()) / 1e6;
}

void BM_ExportXlsx100k(benchmark::State& state)
{
    exportBench(state, rpt::ExportType::Excel, "report.xlsx");
}
BENCHMARK(BM_ExportXlsx100k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportPdf100k(benchmark::State& state)
{
    exportBench(state, rpt::ExportType::Pdf, "report.pdf");
}
BENCHMARK(BM_ExportPdf100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Lets the GUI application start without a display unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
