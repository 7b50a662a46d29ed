// The receivable and payable reports on the big report books (about 1,000,000
// bill lines over ten years up to 2027-01-05, see ReportBenchBooks.h):
//   summaries  (应收/应付账款汇总表) over 去年 (2026): the openings sum nine
//              years of bills, the period one;
//   details    (应收/应付账款明细表) over 上月 (2026-12), every party;
//   aging      (应收/应付账龄分析表) at the clock's day, 30/90 days.
// Each window's run (Refresh: the statements read in the worker thread, the
// rows computed, the report generated) is timed against the bare statements
// it runs, through sqlite3 on the same file with every column of every row
// read. Targets: under 1 s, and within 3 times the bare statements.
#include <QApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "ARAPReports.h"
#include "Report.h"
#include "ReportBenchBooks.h"

namespace {
struct Timing {
    double window = 0;
    double bare = 0;
};
std::map<std::string, Timing> g_timings;

double Seconds(const std::function<void()>& run)
{
    const auto started = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

template <class Window>
void RunWindow(benchmark::State& state, const char* name, const std::function<void(Window*)>& prepare,
    const std::function<double(Window*, const QString&)>& bare)
{
    const QString file = ReportBench::OpenBooks();
    auto* w = new Window;
    w->InitReport(false);
    prepare(w);
    double windowSeconds = 0;
    for (auto _ : state) {
        const double s = Seconds([&] { w->Refresh(); });
        state.SetIterationTime(s);
        windowSeconds += s;
    }
    state.counters["rows"] = w->Report->recordset().rowCount();
    Timing& t = g_timings[name];
    t.window = windowSeconds / double(state.iterations());
    t.bare = bare(w, file);
    w->close();
    delete w;
}

template <class Window> void Summary(benchmark::State& state, const char* name)
{
    RunWindow<Window>(
        state, name, [](Window* w) { w->ShowDrilled(0, QString(), 0, 17, {}, {}); },
        [](Window* w, const QString& file) { return ReportBench::BareSeconds(file, w->ReportSQL()); });
}

template <class Window> void Detail(benchmark::State& state, const char* name)
{
    RunWindow<Window>(
        state, name, [](Window* w) { w->ShowDrilled(0, QString(), 0, 13, {}, {}); },
        [](Window* w, const QString& file) {
            double s = 0;
            for (const QString& sql : w->Statements())
                s += ReportBench::BareSeconds(file, sql);
            return s;
        });
}

template <class Window> void Aging(benchmark::State& state, const char* name)
{
    RunWindow<Window>(
        state, name, [](Window*) {},
        [](Window* w, const QString& file) {
            const QDate day = ReportBench::kToday;
            const QString next = day.addDays(1).toString(Qt::ISODate);
            return ReportBench::BareSeconds(file, w->ReportSQL(), {day.toString(Qt::ISODate), next, next});
        });
}

void BM_AccReceHZ(benchmark::State& s)
{
    Summary<TRptAccReceHZForm>(s, "应收账款汇总表");
}
void BM_AccPayHZ(benchmark::State& s)
{
    Summary<TRptAccPayHZForm>(s, "应付账款汇总表");
}
void BM_AccReceMX(benchmark::State& s)
{
    Detail<TRptAccReceMXForm>(s, "应收账款明细表");
}
void BM_AccPayMX(benchmark::State& s)
{
    Detail<TRptAccPayMXForm>(s, "应付账款明细表");
}
void BM_ARAging(benchmark::State& s)
{
    Aging<TRptARAgingHZForm>(s, "应收账龄分析表");
}
void BM_APAging(benchmark::State& s)
{
    Aging<TRptAPAgingHZForm>(s, "应付账龄分析表");
}
} // namespace

BENCHMARK(BM_AccReceHZ)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccPayHZ)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccReceMX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccPayMX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ARAging)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_APAging)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterARAPReports();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-16s %10s %10s %7s\n", "window", "window s", "bare s", "ratio");
    for (const auto& [name, t] : g_timings)
        std::printf(
            "%-16s %10.3f %10.3f %7.2f\n", name.c_str(), t.window, t.bare, t.bare > 0 ? t.window / t.bare : 0.0);
    return 0;
}
