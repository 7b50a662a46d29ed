// The charts beside the reports on the sample company: each draws the
// report's own figures, a hidden chart neither shows nor prints, and the
// choice is remembered for the window.
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <numeric>

#include "MoneyReportsSupport.h"
#include "ReportChart.h"
#include "ReportPages.h"
#include "RptAnalysis.h"
#include "RptCashFlow.h"
#include "RptIncomeOutgo.h"
#include "RptLevel.h"

namespace {
constexpr int kThisYear = 8; // 本年

// Extends the money report fixture by registering the level and analysis reports as well.
class ChartReports : public MoneyReportTest {
protected:
    void SetUp() override
    {
        MoneyReportTest::SetUp();
        RegisterLevelReports();
        RegisterAnalysisReports();
    }
    // Adds up every value of the named series; a missing series records a failure and gives 0.
    static double seriesSum(const rpt::ChartData& chart, const QString& name)
    {
        for (const rpt::ChartSeries& s : chart.series)
            if (s.name == name)
                return std::accumulate(s.values.begin(), s.values.end(), 0.0);
        ADD_FAILURE() << "no series " << name.toStdString();
        return 0;
    }
    // Sums in Money and converts only at the end; an empty filter takes every row.
    static double sumOf(TRptBaseGridForm* w, const QString& field, const std::function<bool(const Row&)>& take = {})
    {
        Money sum;
        for (const Row& r : rows(w))
            if (!take || take(r))
                sum += r.money(field);
        return sum.toDouble();
    }
    static QStringList lastPageTexts(TRptBaseGridForm* w)
    {
        // The chart prints under the table, so only the last page's texts are searched for it.
        const auto pages = w->Report->paginate();
        return pages->pageTextList(pages->pageCount() - 1);
    }
};

} // namespace

TEST_F(ChartReports, EachChartDrawsTheFiguresOfItsReport)
{
    struct Case {
        const char* name;
        std::function<TRptBaseGridForm*()> open;
        // series name → the report's figure it must sum to
        std::function<QList<QPair<QString, double>>(TRptBaseGridForm*)> expected;
    };
    auto inOut = [](TRptBaseGridForm* w) {
        return QList<QPair<QString, double>> {{"收入", sumOf(w, "DAmt")}, {"支出", sumOf(w, "CAmt")}};
    };
    // Only rows whose first-level column has text count toward the figures.
    auto topRows = [](const QString& level) {
        return [level](TRptBaseGridForm* w) {
            auto top = [&](const Row& r) { return !r.text(level).isEmpty(); };
            return QList<QPair<QString, double>> {{"收入", sumOf(w, "DAmt", top)}, {"支出", sumOf(w, "CAmt", top)}};
        };
    };
    const Case cases[] = {
        {"daily cash", [] { return open<TRptIODayHZForm>(); },
            [](TRptBaseGridForm* w) {
                return QList<QPair<QString, double>> {
                    {"收入", sumOf(w, "DAmt")}, {"支出", sumOf(w, "CAmt")}, {"净额", sumOf(w, "Balance")}};
            }},
        {"by category", [] { return open<TRptIncomeOutgoHZForm>(); }, inOut},
        {"item levels", [] { return open<TRptItemTpIOHZForm>(); }, topRows("ItemLevel1")},
        {"department levels", [] { return open<TRptDeptIOHZForm>(); }, topRows("DeptLevel1")},
        {"cash flow", [] { return open<TRptCashFlowHZForm>(); },
            [](TRptBaseGridForm* w) {
                // The net flow leaves out the opening balance row.
                return QList<QPair<QString, double>> {
                    {"净流量", sumOf(w, "TotalAmt", [](const Row& r) { return r.text("ItemName") != "期初余额"; })}};
            }},
    };
    for (const Case& c : cases) {
        TRptBaseGridForm* w = c.open();
        choosePeriod(static_cast<TRptBasePeriodForm*>(w), kThisYear);
        ASSERT_NE(w->ChartView, nullptr) << c.name;
        EXPECT_TRUE(w->ChartShown()) << c.name;
        const rpt::ChartData& chart = w->ChartView->chart();
        EXPECT_FALSE(chart.isEmpty()) << c.name;
        // However long the period, a chart has at most twelve categories.
        EXPECT_LE(chart.categories.size(), 12) << c.name;
        for (const auto& [series, figure] : c.expected(w)) {
            // A nonzero figure keeps the comparison from passing as zero against zero.
            EXPECT_NE(figure, 0.0) << c.name << " " << series.toStdString();
            // The tolerance is half a cent, allowing for the conversion to double.
            EXPECT_NEAR(seriesSum(chart, series), figure, 0.005) << c.name << " " << series.toStdString();
        }
        w->close();
    }
}

// A year's period is charted by month, and a single month's period by day.
TEST_F(ChartReports, TheDailySummaryChartsMonthsOrTheDaysOfOneMonth)
{
    auto* w = open<TRptIODayHZForm>();
    setPeriod(w, QDate(2026, 1, 1), QDate(2026, 12, 31));
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QString::number(m) + "月";
    EXPECT_EQ(w->ChartView->chart().categories, months);
    setPeriod(w, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const QStringList days = w->ChartView->chart().categories;
    ASSERT_FALSE(days.isEmpty());
    EXPECT_TRUE(days.first().endsWith("日"));
    // Days without bills between the first and the last are there as zeros.
    const QDate first = rows(w).first().field("BillDate").value().toDate();
    const QDate last = rows(w).last().field("BillDate").value().toDate();
    // The chart has one category for each day from the first bill to the last, inclusive, e.g. 3
    // to 20 March gives 18.
    EXPECT_EQ(days.size(), first.daysTo(last) + 1);
    w->close();
}

TEST_F(ChartReports, TheDepartmentComparisonComparesEachDepartmentsTwoPeriods)
{
    // Period 1 is set before InitReport so the first run already compares October 2026, index 9 of
    // the zero-based month combo.
    auto* w = new TRptFeeDuiBiForm;
    w->SpinEditYear1->setValue(2026);
    w->cmbMonth1->setCurrentIndex(9);
    w->InitReport(true);
    w->show();
    const rpt::ChartData& chart = w->ChartView->chart();
    ASSERT_EQ(chart.series.size(), 2);
    EXPECT_EQ(chart.series[0].name, w->PeriodOf(1).text);
    EXPECT_EQ(chart.series[1].name, w->PeriodOf(2).text);
    // There is one category per department, plus one when the window shows no-department columns.
    EXPECT_EQ(chart.categories.size(), w->DepartmentKeys().size() + (w->HasNoDepartmentColumns() ? 1 : 0));
    EXPECT_NEAR(seriesSum(chart, w->PeriodOf(1).text), sumOf(w, "SumA"), 0.005);
    EXPECT_NEAR(seriesSum(chart, w->PeriodOf(2).text), sumOf(w, "SumB"), 0.005);
    EXPECT_NE(sumOf(w, "SumB"), 0.0);
    w->close();
}

TEST_F(ChartReports, AHiddenChartNeitherShowsNorPrintsAndStaysHiddenNextTime)
{
    auto* w = open<TRptIncomeOutgoHZForm>();
    const QString title = w->ChartView->chart().title;
    // While the chart is shown, its title prints on the last page.
    EXPECT_TRUE(lastPageTexts(w).contains(title)) << "printed under the table while shown";
    EXPECT_LT(w->ReportViewer->findChild<QWidget*>("reportFooterPane")->sizeHint().height(), 100)
        << "the screen has the pane, not a footer of the chart's height";

    // Clicking the chart button hides the chart and unchecks the button.
    QTest::mouseClick(w->m_btnChart, Qt::LeftButton);
    EXPECT_FALSE(w->ChartShown());
    EXPECT_FALSE(w->m_btnChart->isChecked());
    EXPECT_FALSE(lastPageTexts(w).contains(title));
    // A rerun of the same window must keep the chart out of print.
    w->Refresh();
    EXPECT_FALSE(lastPageTexts(w).contains(title)) << "a new run keeps it hidden";
    w->close();

    // A new window of the same class opens with the chart still hidden, and one click shows it
    // again.
    auto* again = open<TRptIncomeOutgoHZForm>();
    EXPECT_FALSE(again->ChartShown());
    QTest::mouseClick(again->m_btnChart, Qt::LeftButton);
    EXPECT_TRUE(again->ChartShown());
    EXPECT_TRUE(lastPageTexts(again).contains(title));
    again->close();
}
