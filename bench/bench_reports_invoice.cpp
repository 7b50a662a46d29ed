// The invoice reports (收入单/支出单 汇总表 and 明细表) and the actual
// income-expense reports (实际收支分类汇总表, 明细表) on the report books:
// about 1,000,000 bill lines over ten years up to 2027-01-05.
//
// Each window runs as the user runs it (Refresh: layout, statement, rows read
// in the worker thread, report filled) for every kind of its "分类：" list:
// the summaries over 去年 (the whole of 2026, about a tenth of the books), the
// details over 上月 (December 2026) — a detail is read a month at a time, as
// the drill-down from a summary row of a month gives it. The bare baseline is
// the same statement through sqlite3 on the same file.
//
// Targets: under 1 s per run and within 3× the bare statement.
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "Report.h"
#include "ReportBenchBooks.h"
#include "RptIncomeOutgo.h"
#include "RptInvoice.h"

namespace {
constexpr int kLastYear = 17; // 去年
constexpr int kLastMonth = 13; // 上月

struct Window {
    const char* name;
    std::function<TRptBasePeriodForm*()> make;
    int period;
};

const Window kWindows[] = {
    {"RInvoHZ", [] { return new TRptRInvoHZForm; }, kLastYear},
    {"PInvoHZ", [] { return new TRptPInvoHZForm; }, kLastYear},
    {"RInvoMX", [] { return new TRptRInvoMXForm; }, kLastMonth},
    {"PInvoMX", [] { return new TRptPInvoMXForm; }, kLastMonth},
    {"IncomeOutgoHZ", [] { return new TRptIncomeOutgoHZForm; }, kLastYear},
    {"IncomeOutgoMX", [] { return new TRptIncomeOutgoMXForm; }, kLastMonth},
};

struct Result {
    double window = 0;
    double bare = 0;
    int rows = 0;
};
std::map<std::string, Result> g_results;

void RunWindow(benchmark::State& state, const Window& win, int kind)
{
    const QString file = ReportBench::OpenBooks();
    TRptBasePeriodForm* w = win.make();
    w->InitReport(false);
    TRptKindBy* kinds = w->findChild<TRptKindBy*>();
    kinds->SetKind(kind);
    w->cmbPeriod->setCurrentIndex(win.period);
    emit w->cmbPeriod->activated(win.period); // runs once: the cache is warm
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        w->Refresh();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(s);
        seconds += s;
        ++runs;
    }
    const std::string key = std::string(win.name) + "/" + std::to_string(kind);
    Result& r = g_results[key];
    r.window = seconds / runs;
    r.rows = w->Report->recordset().rowCount();
    r.bare = ReportBench::BareSeconds(file, w->ReportSQL());
    state.counters["rows"] = r.rows;
    delete w;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const Window& win : kWindows)
        for (int kind : {10, 20, 30, 40, 50})
            benchmark::RegisterBenchmark((std::string(win.name) + "/kind" + std::to_string(kind)).c_str(),
                [&win, kind](benchmark::State& s) { RunWindow(s, win, kind); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-22s %8s %10s %10s %7s\n", "window/kind", "rows", "window s", "bare s", "ratio");
    for (const auto& [key, r] : g_results)
        std::printf("%-22s %8d %10.3f %10.3f %7.2f\n", key.c_str(), r.rows, r.window, r.bare,
            r.bare > 0 ? r.window / r.bare : 0.0);
    benchmark::Shutdown();
    return 0;
}
