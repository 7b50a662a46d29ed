// The level reports (实际收支分级汇总表 by item type and by department) and the
// account cash flow (账户现金流动分析表) on the report books: about 1,000,000
// bill lines over ten years up to 2027-01-05.
//
// Each window runs as the user runs it (Refresh: layout, statement, rows read
// in the worker thread, the tree or the account columns computed, report
// filled) over 去年 (the whole of 2026, about a tenth of the books). The level
// reports run at their top level and at their deepest (五级); the cash flow
// runs its two statements (the period's movements, the opening balances). The
// bare baseline is the same statements through sqlite3 on the same file.
//
// Targets: under 1 s per run and within 3× the bare statements.
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

#include "Report.h"
#include "ReportBenchBooks.h"
#include "RptCashFlow.h"
#include "RptLevel.h"

namespace {
constexpr int kLastYear = 17; // 去年

struct Window {
    const char* name;
    std::function<TRptBasePeriodForm*()> make;
    int level; // -1: no level list
};

const Window kWindows[] = {
    {"ItemTpLevel1", [] { return new TRptItemTpIOHZForm; }, 0},
    {"ItemTpLevel5", [] { return new TRptItemTpIOHZForm; }, 4},
    {"DeptLevel1", [] { return new TRptDeptIOHZForm; }, 0},
    {"DeptLevel5", [] { return new TRptDeptIOHZForm; }, 4},
    {"CashFlow", [] { return new TRptCashFlowHZForm; }, -1},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const Window& win : kWindows)
        ReportBench::AddWindow(win.name, [&win](benchmark::State& s) {
            ReportBench::OpenBooks(); // the account set the window opens on
            TRptBasePeriodForm* w = win.make();
            w->InitReport(false);
            if (auto* tree = dynamic_cast<TRptBaseTreeHZForm*>(w); tree && win.level >= 0)
                tree->ComboBoxLevel->setCurrentIndex(win.level);
            ReportBench::TimePeriodWindow(s, w, kLastYear, win.name);
        });
    return ReportBench::RunWindows(argc, argv);
}
