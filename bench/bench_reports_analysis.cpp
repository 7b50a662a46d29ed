// The cross and analysis reports (实际收支多级分类分析表, 实际收支交叉分析表,
// 业务员收支分析表, 部门费用汇总对比表) on the report books: about 1,000,000
// bill lines over ten years up to 2027-01-05.
//
// Each window runs as the user runs it (Refresh: layout, statement, rows read
// in the worker thread, report filled). The period windows over 去年 (the
// whole of 2026, about a tenth of the books): the two-level and cross tables
// for every first dimension (the second is the next one in the list); the
// comparison by month as it opens (December 2026 against January 2027) and by
// year (2025 against 2026). The bare baseline is the same statement through
// sqlite3 on the same file.
//
// Targets: under 1 s per run and within 3× the bare statement.
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "Report.h"
#include "ReportBenchBooks.h"
#include "RptAnalysis.h"
#include "RptCross.h"

namespace {
constexpr int kLastYear = 17; // 去年

void LastYear(TRptBasePeriodForm* w)
{
    w->cmbPeriod->setCurrentIndex(kLastYear);
    emit w->cmbPeriod->activated(kLastYear);
}

template <class T> TRptBaseGridForm* TwoKinds(int a)
{
    auto* w = new T;
    w->InitReport(false);
    w->Kinds->ComboBoxKindByA->setCurrentIndex(w->Kinds->ComboBoxKindByA->findData(a));
    w->Kinds->ComboBoxKindByB->setCurrentIndex(w->Kinds->ComboBoxKindByB->findData(a % 50 + 10));
    w->Kinds->KindsLeft();
    LastYear(w);
    return w;
}

TRptBaseGridForm* Comparison(bool byYear)
{
    auto* w = new TRptFeeDuiBiForm;
    w->InitReport(true);
    if (byYear) {
        QComboBox* kinds = w->KindBy->ComboBoxKindBy;
        kinds->setCurrentIndex(TRptFeeDuiBiForm::ByYear);
        w->SpinEditYear1->setValue(2025);
        w->SpinEditYear2->setValue(2026);
        emit kinds->activated(TRptFeeDuiBiForm::ByYear);
    }
    return w;
}

void RunWindow(benchmark::State& state, const std::string& name, const std::function<TRptBaseGridForm*()>& make)
{
    const QString file = ReportBench::OpenBooks();
    TRptBaseGridForm* w = make(); // has run once: the cache is warm
    ReportBench::TimeRefresh(state, w, name, file);
    delete w;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<std::pair<std::string, std::function<TRptBaseGridForm*()>>> windows;
    for (int a : {10, 20, 30, 40, 50}) {
        windows.emplace_back("TwoLayer/" + std::to_string(a), [a] { return TwoKinds<TRptTwoLayerIOFXRptForm>(a); });
        windows.emplace_back("Cross/" + std::to_string(a), [a] { return TwoKinds<TRptIncomeOutgoJCForm>(a); });
    }
    windows.emplace_back("RepInOut", [] {
        auto* w = new TRptRepInOutFXForm;
        w->InitReport(false);
        LastYear(w);
        return static_cast<TRptBaseGridForm*>(w);
    });
    windows.emplace_back("FeeDuiBi/month", [] { return Comparison(false); });
    windows.emplace_back("FeeDuiBi/year", [] { return Comparison(true); });
    for (const auto& [name, make] : windows)
        ReportBench::AddWindow(name, [name = name, make = make](benchmark::State& s) { RunWindow(s, name, make); });
    return ReportBench::RunWindows(argc, argv);
}
