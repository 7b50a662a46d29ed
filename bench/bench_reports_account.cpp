// The daily cash and account balance reports on the big books (about 1,000,000
// bill lines over ten years up to 2027-01-05, ReportBenchBooks.h), each window
// run as the user runs it (Refresh: layout, statement, rows, report on screen):
//   资金收支日汇总表  去年 (2026, a whole year of days)
//   资金收支日明细表  去年 (every bill of 2026 under its day; a month, 上月,
//                      takes some 11 ms against 3 ms bare: the fixed cost of
//                      the layout and the viewer outweighs its 1,200 rows)
//   账户收支余汇总表  去年 (the opening balances sum the nine years before it)
//   账户收支余明细表  上月 (the opening balances sum the whole history, then
//                      the month's bills with their running balance)
// Each window's statements also run bare (ReportBench::BareSeconds: sqlite3_prepare_v2
// and sqlite3_step on the same file, every column of every row read). The
// table printed at the end gives both times, their ratio and the rows shown.
// Targets: under 1 s, and within 3 times the bare statements.
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "AccountReports.h"
#include "Report.h"
#include "ReportBenchBooks.h"

namespace {
constexpr int kLastMonth = 13; // 上月
constexpr int kLastYear = 17; // 去年

struct Figures {
    double ours = 0;
    double bare = 0;
    int rows = 0;
};
std::map<std::string, Figures> g_figures;

template <class T> void RunWindow(benchmark::State& state, const char* label, int period)
{
    const QString file = ReportBench::OpenBooks();
    auto* w = new T;
    w->InitReport(false);
    w->cmbPeriod->setCurrentIndex(period);
    emit w->cmbPeriod->activated(period); // the first run warms the page cache
    double wall = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        w->Refresh();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    Figures& f = g_figures[label];
    f.ours = wall / double(state.iterations());
    f.rows = w->Report->recordset().rowCount();
    // A detail computed in code runs two statements, shown joined by ";\n".
    f.bare = 0;
    for (const QString& sql : w->ReportSQL().split(QStringLiteral(";\n")))
        f.bare += ReportBench::BareSeconds(file, sql);
    state.counters["rows"] = f.rows;
    w->close();
    delete w;
}

void BM_IODayHZ(benchmark::State& state)
{
    RunWindow<TRptIODayHZForm>(state, "资金收支日汇总表 去年", kLastYear);
}
void BM_IODayMX(benchmark::State& state)
{
    RunWindow<TRptIODayMXForm>(state, "资金收支日明细表 去年", kLastYear);
}
void BM_AccountHZ(benchmark::State& state)
{
    RunWindow<TRptAccountHZForm>(state, "账户收支余汇总表 去年", kLastYear);
}
void BM_AccountMX(benchmark::State& state)
{
    RunWindow<TRptAccountMXForm>(state, "账户收支余明细表 上月", kLastMonth);
}
BENCHMARK(BM_IODayHZ)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IODayMX)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccountHZ)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccountMX)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RegisterAccountReports();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-34s %10s %10s %7s %8s\n", "report", "ours ms", "bare ms", "ratio", "rows");
    for (const auto& [label, f] : g_figures)
        std::printf("%-34s %10.1f %10.1f %7.2f %8d\n", label.c_str(), f.ours * 1000, f.bare * 1000,
            f.bare > 0 ? f.ours / f.bare : 0.0, f.rows);
    return 0;
}
