// The salesperson analysis (业务员收支分析表) and the department expense
// comparison (部门费用汇总对比表) on the sample company: the ratios and growth
// rates at the group ends, the periods the comparison starts with.
#include <QComboBox>
#include <QSpinBox>

#include <cmath>

#include "AnalysisTestSupport.h"
#include "PrintProbe.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"
#include "RptKindBy.h"
#include "ValueFormat.h"

namespace {
// Adds a bill helper to the shared analysis fixture; each bill it writes is audited and has
// exactly one line.
class AnalysisReports : public AnalysisReportTest {
protected:
    // An audited bill of `table` ("M_PInvo" or "M_RInvo") with one line.
    static void addBill(const char* table, int key, const QString& date, const QString& columns, const QString& values,
        qint64 item, qint64 amt)
    {
        // QString::arg fills the lowest free number first. So (table, columns) fill %1 and %2, the
        // key fills both %3 (so the code is 'T-' plus the key), and (date, values) fill %4 and %5;
        // `columns` and `values` must list the same fields in the same order.
        exec(QString("insert into %1 (KeyID, BillCode, BillDate, AudiFlag, %2) values (%3, 'T-%3', '%4', 1, %5)")
                 .arg(table, columns)
                 .arg(key)
                 .arg(date, values));
        // The line table is the header table plus "S", e.g. M_PInvo gives M_PInvoS, and Amt and
        // DoneAmt both get `amt`, so the line counts as fully done.
        exec(QString("insert into %1S (KeyID, SecID, RowNo, ItemID, Amt, DoneAmt) values (%2, 1, 1, %3, %4, %4)")
                 .arg(table)
                 .arg(key)
                 .arg(item)
                 .arg(amt));
    }
};

// The ratio as the report must show it: (spent + reimbursed) / received to
// four decimals, empty without receipts.
QString ExpectedRatio(Money b, Money c, Money d)
{
    // No receipts gives an empty text instead of a division by zero.
    if (b.isZero())
        return QString();
    // Working on raw values makes the amount scale cancel, and the quotient is rounded to four
    // decimals before formatting, e.g. spent plus reimbursed of 1 against received of 3 gives
    // 0.3333.
    const double r = std::round(double((c + d).raw()) / double(b.raw()) * 10000.0) / 10000.0;
    return rpt::formatNumber(r, "0.##%");
}
} // namespace

// Each subtotal and the grand total must show the ratio rebuilt from its own received, spent and
// reimbursed boxes, and the salesperson who only spends gets an empty one.
TEST_F(AnalysisReports, ASalespersonWithoutCollectionsShowsAnEmptyRatio)
{
    // 郑凯 spends in December but never sells.
    const qint64 emp = value("select KeyID from T_Emp where Code = 'E011'");
    // The bill is an OuterFlag 0 purchase invoice tied to the employee, so it adds to what they
    // spent and nothing to what they received.
    addBill("M_PInvo", 900010, "2026-12-05", "OuterFlag, EmpID", QString("0, %1").arg(emp), 1, 5000000);
    auto* w = open(new TRptRepInOutFXForm);
    // The report first runs on its default period and is then rerun on December alone, where the
    // new bill falls.
    setPeriod(w, "2026-12-01", "2026-12-31");
    ASSERT_GT(records(w), 0);
    const rpt::Report& r = *w->Report;
    int checked = 0, empty = 0;
    for (const rpt::GroupInstance& inst : r.groupInstances()) {
        const rpt::ReportGroup* g = r.group(inst.group);
        // Subtotal boxes are prefixed SBS_ and grand total boxes SBF_, and the ratio box has its
        // own name in each, so the prefix and the ratio name are chosen together.
        const bool sub = g->name == kRLSubtotalGroup;
        if (!sub && g->name != kRLGrandTotalGroup)
            continue;
        const QString p = sub ? "SBS_" : "SBF_";
        QString ratio;
        Money b, c, d;
        for (int i = 0; i < g->footer.controlCount(); ++i) {
            const QString name = g->footer.control(i)->name;
            // A footer's snapshots are indexed like the group's footer controls, so index i gives
            // the value and text of control i.
            const rpt::ControlSnapshot& s = inst.footer[size_t(i)];
            if (name == (sub ? "ParamIORateS" : "ParamIORateF"))
                ratio = s.text;
            else if (name == p + "BAmt")
                b = Money::fromVariant(s.value);
            else if (name == p + "CAmt")
                c = Money::fromVariant(s.value);
            else if (name == p + "DAmt")
                d = Money::fromVariant(s.value);
        }
        // The group name and first record go into the message to pick out the failing instance.
        EXPECT_EQ(ratio, ExpectedRatio(b, c, d)) << g->name.toStdString() << " " << inst.firstRecord;
        ++checked;
        // A subtotal instance belongs to the salesperson of its first record.
        if (sub && at(w, inst.firstRecord, "RpEpID").asInteger() == emp) {
            EXPECT_TRUE(ratio.isEmpty());
            EXPECT_EQ(c, Money::fromYuan(500));
            ++empty;
        }
    }
    // Exactly one subtotal is the new salesperson's, and more than two checked ends show that
    // subtotals besides the grand total were compared.
    EXPECT_EQ(empty, 1);
    EXPECT_GT(checked, 2);
    // Received is what the income bills took plus the collections of their lines.
    EXPECT_EQ(sum(w, "BAmt").raw(),
        value("select sum(B.DoneAmt) from M_RInvo A join M_RInvoS B on B.KeyID = A.KeyID where A.AudiFlag = 1 "
              "and A.OuterFlag = 1 and A.RepID is not null and A.BillDate between '2026-12-01' and '2026-12-31'")
            + value(
                "select coalesce(sum(B.Amt), 0) from M_Coll A join M_CollS B on B.KeyID = A.KeyID "
                "join M_RInvo C on C.KeyID = B.RefKeyID where A.AudiFlag = 1 and A.BillKind = 0 "
                "and C.OuterFlag = 1 and C.RepID is not null and A.BillDate between '2026-12-01' and '2026-12-31'"));
}

// By default the comparison sets last month as period 1 and this month as period 2; the January
// case crosses the year, giving December 2026 against January 2027.
TEST_F(AnalysisReports, TheComparisonStartsWithLastMonthAgainstThisOne)
{
    struct Case {
        QDate today;
        int year1, month1, year2, month2;
    };
    const Case cases[] = {{QDate(2027, 1, 10), 2026, 12, 2027, 1}, {QDate(2026, 12, 13), 2026, 11, 2026, 12}};
    for (const Case& c : cases) {
        // The window is built after the date is fixed and its pickers are read before InitReport,
        // so the defaults come from the fixed date.
        Clock::setFixedDate(c.today);
        auto* w = new TRptFeeDuiBiForm;
        EXPECT_EQ(w->SpinEditYear1->value(), c.year1);
        // The month combos are zero-based, hence the +1.
        EXPECT_EQ(w->cmbMonth1->currentIndex() + 1, c.month1);
        EXPECT_EQ(w->SpinEditYear2->value(), c.year2);
        EXPECT_EQ(w->cmbMonth2->currentIndex() + 1, c.month2);
        const TRptFeeDuiBiForm::Period p1 = w->PeriodOf(1);
        EXPECT_EQ(p1.from, QDate(c.year1, c.month1, 1));
        // The period ends the day before the first of the next month, e.g. December 2026 gives
        // 2027-01-01 minus one day, 2026-12-31.
        EXPECT_EQ(p1.to, QDate(c.year1, c.month1, 1).addMonths(1).addDays(-1));
        EXPECT_EQ(p1.text, QString("%1年%2月").arg(c.year1).arg(c.month1));
        w->close();
    }
}

TEST_F(AnalysisReports, QuartersAndYearsCoverTheirMonths)
{
    struct Case {
        int kind, year, index;
        QDate from, to;
        const char* text;
    };
    // February 2024 checks a leap year's 29th, and the fourth quarter checks that index 3 maps to
    // October to December.
    const Case cases[] = {
        {TRptFeeDuiBiForm::ByQuarter, 2026, 0, QDate(2026, 1, 1), QDate(2026, 3, 31), "2026年1季度"},
        {TRptFeeDuiBiForm::ByQuarter, 2024, 3, QDate(2024, 10, 1), QDate(2024, 12, 31), "2024年4季度"},
        {TRptFeeDuiBiForm::ByMonth, 2024, 1, QDate(2024, 2, 1), QDate(2024, 2, 29), "2024年2月"},
        {TRptFeeDuiBiForm::ByYear, 2025, 0, QDate(2025, 1, 1), QDate(2025, 12, 31), "2025"},
    };
    auto* w = open(new TRptFeeDuiBiForm);
    for (const Case& c : cases) {
        QComboBox* kinds = w->KindBy->ComboBoxKindBy;
        // Setting the index from code does not emit activated in Qt, so the test emits it to make
        // the window switch its pickers as a user's choice would.
        kinds->setCurrentIndex(kinds->findData(c.kind));
        emit kinds->activated(kinds->currentIndex());
        // isVisibleTo compares against the window itself, so it answers which picker the kind
        // leaves in place.
        EXPECT_EQ(w->cmbMonth1->isVisibleTo(w), c.kind == TRptFeeDuiBiForm::ByMonth);
        EXPECT_EQ(w->cmbQuarter1->isVisibleTo(w), c.kind == TRptFeeDuiBiForm::ByQuarter);
        w->SpinEditYear1->setValue(c.year);
        (c.kind == TRptFeeDuiBiForm::ByQuarter ? w->cmbQuarter1 : w->cmbMonth1)->setCurrentIndex(c.index);
        const TRptFeeDuiBiForm::Period p = w->PeriodOf(1);
        EXPECT_EQ(p.from, c.from) << c.text;
        EXPECT_EQ(p.to, c.to) << c.text;
        EXPECT_EQ(p.text, QString::fromUtf8(c.text));
    }
}

// Each department column's two period totals must match independent SQL sums, and its growth rate
// must match them. With no spending in the first period, the rate is empty in the total and null
// in every row.
TEST_F(AnalysisReports, GrowthRatesAreTheTotalsGrowthAndEmptyWithoutAFirstPeriod)
{
    // A new top-level department that spends in December only, and a December
    // expense without department.
    exec("insert into T_Dept (KeyID, Code, Name) values (900, '0090', '新设部门')");
    // Department 900 spends only in December, so its first period is zero and its growth must be
    // empty; the second bill has no DeptID and feeds the no-department columns.
    addBill("M_PInvo", 900020, "2026-12-02", "OuterFlag, DeptID", "1, 900", 1, 3000000);
    addBill("M_PInvo", 900021, "2026-12-03", "OuterFlag", "1", 2, 1000000);
    auto* w = open(new TRptFeeDuiBiForm); // November against December 2026
    ASSERT_GT(records(w), 0);
    ASSERT_TRUE(w->DepartmentKeys().contains(900));
    ASSERT_TRUE(w->HasNoDepartmentColumns());

    // Per department, the independent sums of both periods.
    auto spent = [&](qint64 dept, const char* from, const char* to) {
        // Key 0 stands for bills without a department. Any other key matches every department
        // whose code starts with that department's code, so the sub-departments' spending rolls up
        // into it.
        const QString d = dept == 0
            ? QString("H.DeptID is null")
            : QString("substr(D.Code, 1, 4) = (select Code from T_Dept where KeyID = %1)").arg(dept);
        qint64 s = 0;
        // Spending is summed from both purchase invoice lines (M_PInvoS) and reimbursement lines
        // (M_ReimSA).
        for (const char* t : {"M_PInvo", "M_Reim"}) {
            const QString lines = QString(t) == "M_PInvo" ? "M_PInvoS" : "M_ReimSA";
            s += value(QString("select coalesce(sum(A.Amt), 0) from %1 A join %2 H on H.KeyID = A.KeyID "
                               "left join T_Dept D on D.KeyID = H.DeptID where H.AudiFlag = 1 and %3 "
                               "and H.BillDate between '%4' and '%5'")
                           .arg(lines, t, d, from, to));
        }
        return Money::fromRaw(s);
    };
    QList<qint64> keys = w->DepartmentKeys();
    // Key 0 is appended so the no-department columns are checked too.
    keys << 0;
    int rates = 0;
    for (qint64 k : keys) {
        // Columns carry the department key as a suffix, e.g. ColA900, ColB900 and ColC900 for
        // department 900, or ColA0 for no department.
        const QString n = QString::number(k);
        const Money a = spent(k, "2026-11-01", "2026-11-30"), b = spent(k, "2026-12-01", "2026-12-31");
        EXPECT_EQ(Money::fromVariant(grandTotal(w, "SBF_ColA" + n).value), a) << k;
        EXPECT_EQ(Money::fromVariant(grandTotal(w, "SBF_ColB" + n).value), b) << k;
        const rpt::ControlSnapshot growth = grandTotal(w, "SBF_ColC" + n);
        if (a.isZero()) {
            EXPECT_TRUE(growth.text.isEmpty()) << k;
            for (int r = 0; r < records(w); ++r)
                EXPECT_TRUE(at(w, r, "ColC" + n).isNull()) << k;
        } else {
            // The growth is (second − first) / first, e.g. 100 then 150 gives 0.5.
            EXPECT_DOUBLE_EQ(growth.value.toDouble(), double((b - a).raw()) / double(a.raw())) << k;
            ++rates;
        }
    }
    EXPECT_GT(rates, 0);
    const rpt::ControlSnapshot sumC = grandTotal(w, "SBF_SumC");
    const Money sumA = Money::fromVariant(grandTotal(w, "SBF_SumA").value);
    const Money sumB = Money::fromVariant(grandTotal(w, "SBF_SumB").value);
    // The grand total of the second period must equal the sum of the rows' SumB.
    EXPECT_EQ(sumB, sum(w, "SumB"));
    EXPECT_DOUBLE_EQ(sumC.value.toDouble(), double((sumB - sumA).raw()) / double(sumA.raw()));
    // Each row's growth is its own totals'.
    for (int r = 0; r < records(w); ++r) {
        // Each row's growth is checked against that row's own SumA and SumB, not the columns'.
        const Money ra = at(w, r, "SumA").asMoney(), rb = at(w, r, "SumB").asMoney();
        if (ra.isZero())
            EXPECT_TRUE(at(w, r, "SumC").isNull());
        else
            EXPECT_DOUBLE_EQ(at(w, r, "SumC").asFloat(), double((rb - ra).raw()) / double(ra.raw()));
    }
}

// The exported PDF is read back through pdftotext, so the test is skipped where that tool is
// missing.
TEST_F(AnalysisReports, APdfExportCarriesBothTitleRows)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    auto* w = open(new TRptFeeDuiBiForm);
    const QString file = home.path() + "/comparison.pdf";
    // The prompt hands back this path when the export asks for a file name.
    home.prompt().answerText(file);
    w->ExportClick(int(rpt::ExportType::Pdf));
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    const QString text = PdfText(file);
    ASSERT_FALSE(text.trimmed().isEmpty());
    // Both period headings, a department, the growth heading, the total and the company name must
    // all appear in the PDF's text.
    for (const char* words : {"部门费用汇总对比表", "2026年11月", "2026年12月", "财务部", "增长率", "合计", "商品采购",
             "杭州恒信商贸有限公司"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
}
