// The two-level and cross tables of actual income and expense
// (实际收支多级分类分析表, 实际收支交叉分析表) on the sample company: the two
// dimension lists as the user handles them, and every total checked against
// the income-expense summary of the same period.
#include <QComboBox>
#include <QMap>

#include "AnalysisTestSupport.h"
#include "RptCross.h"
#include "RptIncomeOutgo.h"
#include "RptKindBy.h"

namespace {
constexpr int kKinds[] = {10, 20, 30, 40, 50};
const char* const kKeyOfKind[] = {"RepID", "ItemID", "ObjectTpID", "ObjectID", "DeptID"};

class CrossReports : public AnalysisReportTest {
protected:
    // Both lists set, then left: the pair is taken and the report runs.
    template <class T> static void chooseKinds(T* w, int a, int b)
    {
        w->Kinds->ComboBoxKindByA->setCurrentIndex(w->Kinds->ComboBoxKindByA->findData(a));
        w->Kinds->ComboBoxKindByB->setCurrentIndex(w->Kinds->ComboBoxKindByB->findData(b));
        w->Kinds->KindsLeft();
    }
    // The income-expense summary of the year by `kind`: balance per key (0 for none).
    struct Summary {
        QMap<qint64, Money> d, c, balance;
    };
    Summary incomeOutgo(int kind)
    {
        auto* s = open(new TRptIncomeOutgoHZForm);
        TRptKindBy* kinds = s->KindBy;
        const int index = kinds->ComboBoxKindBy->findData(kind);
        kinds->ComboBoxKindBy->setCurrentIndex(index);
        emit kinds->ComboBoxKindBy->activated(index);
        setPeriod(s, "2026-01-01", "2026-12-31");
        Summary out;
        const QString key = QString::fromLatin1(kKeyOfKind[kind / 10 - 1]);
        for (int r = 0; r < records(s); ++r) {
            const qint64 k = at(s, r, key).asInteger();
            out.d[k] += at(s, r, "DAmt").asMoney();
            out.c[k] += at(s, r, "CAmt").asMoney();
            out.balance[k] += at(s, r, "Balance").asMoney();
        }
        s->close();
        return out;
    }
};
} // namespace

TEST_F(CrossReports, TheSameDimensionTwiceIsRefusedBeforeAnyQuery)
{
    struct Case {
        std::function<TRptBaseGridForm*()> make;
        const char* refusal;
    };
    const Case cases[] = {
        {[] { return new TRptTwoLayerIOFXRptForm; }, "一级分类和二级分类不可以相同"},
        {[] { return new TRptIncomeOutgoJCForm; }, "横向和纵向不可以相同"},
    };
    for (const Case& c : cases) {
        TRptBaseGridForm* w = c.make();
        w->InitReport(false);
        TRptTwoKinds* kinds = w->findChild<TRptTwoKinds*>();
        ASSERT_NE(kinds, nullptr);
        kinds->ComboBoxKindByB->setCurrentIndex(kinds->ComboBoxKindByA->currentIndex());
        home.prompt().clear();
        w->Refresh();
        EXPECT_EQ(home.prompt().texts(), QStringList {QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(w->ReportSQL().isEmpty()) << "a statement was built";
        EXPECT_EQ(records(w), 0);
        w->close();
    }
}

TEST_F(CrossReports, ChangingAListNeverLeavesBothEqual)
{
    struct Case {
        int a, b; // indexes before
        bool changeA; // which list the user changes
        int to; // to this index
        int expectA, expectB;
    };
    const Case cases[] = {
        {0, 1, false, 0, 0, 1}, // B onto A on the first entry: B to the second
        {2, 1, false, 2, 2, 0}, // B onto A elsewhere: B to the first
        {3, 1, true, 1, 1, 0}, // A onto B: B to the first
        {1, 0, true, 0, 0, 1}, // A onto B, A on the first: B to the second
        {0, 1, false, 4, 0, 4}, // different: kept
    };
    auto* w = new TRptTwoLayerIOFXRptForm;
    w->InitReport(false);
    for (const Case& c : cases) {
        QComboBox* a = w->Kinds->ComboBoxKindByA;
        QComboBox* b = w->Kinds->ComboBoxKindByB;
        a->setCurrentIndex(c.a);
        b->setCurrentIndex(c.b);
        QComboBox* changed = c.changeA ? a : b;
        changed->setCurrentIndex(c.to);
        emit changed->activated(c.to);
        EXPECT_EQ(a->currentIndex(), c.expectA) << c.a << c.b << c.to;
        EXPECT_EQ(b->currentIndex(), c.expectB) << c.a << c.b << c.to;
    }
    w->close();
}

TEST_F(CrossReports, LeavingTheListsNamesThePairInCaptionTitleAndSchemes)
{
    auto* w = open(new TRptIncomeOutgoJCForm);
    EXPECT_EQ(w->GetReportKey(), "RptIncomeOutgoJCForm_Rep_Item");
    chooseKinds(w, 50, 10);
    EXPECT_EQ(w->windowTitle(), "实际收支交叉分析表 - 和部门和经办人");
    EXPECT_EQ(w->Layout().sMainTitle0, w->windowTitle());
    EXPECT_EQ(w->GetReportKey(), "RptIncomeOutgoJCForm_Dept_Rep");
    // One column per handler, then "【未指定】" and "合计".
    EXPECT_EQ(w->ColumnKeys().size(), value("select count(*) from T_Emp"));
    EXPECT_NE(w->Layout().FindColumn("Col0"), nullptr);
    EXPECT_NE(w->Layout().FindColumn("AllSum"), nullptr);

    // Equal lists on leaving: nothing is taken.
    w->Kinds->ComboBoxKindByB->setCurrentIndex(w->Kinds->ComboBoxKindByA->currentIndex());
    w->Kinds->KindsLeft();
    EXPECT_EQ(w->windowTitle(), "实际收支交叉分析表 - 和部门和经办人");
}

TEST_F(CrossReports, TwoLevelTotalsAreTheIncomeExpenseSummarysPerFirstLevelEntry)
{
    for (int a : kKinds) {
        const int b = a % 50 + 10;
        const Summary expected = incomeOutgo(a);
        auto* w = open(new TRptTwoLayerIOFXRptForm);
        chooseKinds(w, a, b);
        setPeriod(w, "2026-01-01", "2026-12-31");
        ASSERT_GT(records(w), 0);
        Summary got;
        for (int r = 0; r < records(w); ++r) {
            const qint64 k = at(w, r, "AKeyID").asInteger();
            got.d[k] += at(w, r, "DAmt").asMoney();
            got.c[k] += at(w, r, "CAmt").asMoney();
            got.balance[k] += at(w, r, "Balance").asMoney();
        }
        EXPECT_EQ(got.d, expected.d) << a << "/" << b;
        EXPECT_EQ(got.c, expected.c) << a << "/" << b;
        EXPECT_EQ(got.balance, expected.balance) << a << "/" << b;
        // The shown subtotals are those sums, one per first-level entry.
        const QList<rpt::ControlSnapshot> subtotals = footers(w, kRLSubtotalGroup, "SBS_Balance");
        EXPECT_EQ(subtotals.size(), expected.balance.size()) << a << "/" << b;
        Money shown;
        for (const rpt::ControlSnapshot& s : subtotals)
            shown += Money::fromVariant(s.value);
        EXPECT_EQ(shown, sum(w, "Balance"));
        w->close();
    }
}

TEST_F(CrossReports, CrossRowAndColumnTotalsEqualTheGrandTotalAndTheSummarysBalance)
{
    for (int a : kKinds) {
        const int b = a % 50 + 10;
        Money expected;
        for (Money m : incomeOutgo(a).balance)
            expected += m;
        auto* w = open(new TRptIncomeOutgoJCForm);
        chooseKinds(w, a, b);
        setPeriod(w, "2026-01-01", "2026-12-31");
        ASSERT_GT(records(w), 0);
        QList<qint64> keys = w->ColumnKeys();
        keys << 0;
        for (int r = 0; r < records(w); ++r) {
            Money row;
            for (qint64 k : keys)
                row += at(w, r, "Col" + QString::number(k)).asMoney();
            EXPECT_EQ(at(w, r, "AllSum").asMoney(), row) << a << "/" << b << " record " << r;
        }
        const Money grand = Money::fromVariant(grandTotal(w, "SBF_AllSum").value);
        Money columns;
        for (qint64 k : keys)
            columns += Money::fromVariant(grandTotal(w, "SBF_Col" + QString::number(k)).value);
        EXPECT_EQ(sum(w, "AllSum"), grand) << a << "/" << b;
        EXPECT_EQ(columns, grand) << a << "/" << b;
        EXPECT_EQ(grand, expected) << a << "/" << b;
        w->close();
    }
}

TEST_F(CrossReports, AHiddenColumnLeavesTheRowTotals)
{
    auto* w = open(new TRptIncomeOutgoJCForm);
    chooseKinds(w, 20, 50);
    setPeriod(w, "2026-01-01", "2026-12-31");
    ASSERT_FALSE(w->ColumnKeys().isEmpty());
    // The department with the largest expense, hidden.
    const qint64 dept = value("select A.DeptID from M_PInvo A where A.AudiFlag = 1 and A.DeptID is not null "
                              "group by A.DeptID order by sum(A.TotalAmt) desc");
    const Money before = sum(w, "AllSum");
    const Money column = sum(w, "Col" + QString::number(dept));
    ASSERT_FALSE(column.isZero());
    w->Layout().FindColumn("Col" + QString::number(dept))->Visible = false;
    w->Refresh();
    EXPECT_EQ(sum(w, "AllSum"), before - column);
}
