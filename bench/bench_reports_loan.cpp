// The advance, reimbursement, borrowing and lending reports (备用金暂支,
// 报销结算, 借入还出, 借出还入 汇总表 and 明细表) on the report books: about
// 1,000,000 bill lines over ten years up to 2027-01-05.
//
// Each window runs as the user runs it (Refresh: layout, statement, rows read
// in the worker thread, report filled) over 去年 (the whole of 2026, about a
// tenth of the books): these bills are few beside the income and expense
// lines, so a detail is read a year at a time too. The bare baseline is the
// same statement through sqlite3 on the same file.
//
// Targets: under 1 s per run and within 3× the bare statement.
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "Report.h"
#include "ReportBenchBooks.h"
#include "RptLoan.h"

namespace {
constexpr int kLastYear = 17; // 去年

struct Window {
    const char* name;
    std::function<TRptBasePeriodForm*()> make;
};

const Window kWindows[] = {
    {"LoanHZ", [] { return new TRptLoanHZForm; }},
    {"LoanMX", [] { return new TRptLoanMXForm; }},
    {"ReimHZ", [] { return new TRptReimHZForm; }},
    {"ReimMX", [] { return new TRptReimMXForm; }},
    {"BorrowHZ", [] { return new TRptBorrowHZForm; }},
    {"BorrowMX", [] { return new TRptBorrowMXForm; }},
    {"LendHZ", [] { return new TRptLendHZForm; }},
    {"LendMX", [] { return new TRptLendMXForm; }},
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
            ReportBench::TimePeriodWindow(s, w, kLastYear, win.name);
        });
    return ReportBench::RunWindows(argc, argv);
}
