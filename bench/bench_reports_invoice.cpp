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

void RunWindow(benchmark::State& state, const Window& win, int kind)
{
    const QString file = ReportBench::OpenBooks();
    TRptBasePeriodForm* w = win.make();
    w->InitReport(false);
    TRptKindBy* kinds = w->findChild<TRptKindBy*>();
    kinds->SetKind(kind);
    w->cmbPeriod->setCurrentIndex(win.period);
    emit w->cmbPeriod->activated(win.period); // runs once: the cache is warm
    const std::string key = std::string(win.name) + "/" + std::to_string(kind);
    ReportBench::TimeRefresh(state, w, key, file);
    delete w;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const Window& win : kWindows)
        for (int kind : {10, 20, 30, 40, 50})
            ReportBench::AddWindow(std::string(win.name) + "/kind" + std::to_string(kind),
                [&win, kind](benchmark::State& s) { RunWindow(s, win, kind); });
    return ReportBench::RunWindows(argc, argv);
}
