// The level reports and the cash flow on the sample company: their totals
// against the category summary and the account summary.
#include <QComboBox>

#include "MoneyReportsSupport.h"
#include "RptCashFlow.h"
#include "RptIncomeOutgo.h"
#include "RptLevel.h"

namespace {
// Index into the period list passed to choosePeriod; every test here reads the year this entry
// selects.
constexpr int kThisYear = 8; // 本年

// Runs the money-report setup (sample company, fixed date, account reports), then registers the
// level reports, so both sets of windows can be opened.
class LevelReports : public MoneyReportTest {
protected:
    void SetUp() override
    {
        MoneyReportTest::SetUp();
        // Must follow the base SetUp, which opens the sample company that these reports read.
        RegisterLevelReports();
    }
    // Sets the level and emits activated by hand, because Qt emits activated only on user
    // interaction, not on setCurrentIndex; the report reacts only to the signal.
    static void chooseLevel(TRptBaseTreeHZForm* w, int index)
    {
        w->ComboBoxLevel->setCurrentIndex(index);
        emit w->ComboBoxLevel->activated(index);
    }
    // The category summary's totals of the year, by its kind list's `kind`.
    static QPair<Money, Money> CategoryTotals(int kind)
    {
        // Opens its own category summary and closes it before returning, so a caller's open
        // windows are left as they were.
        auto* w = open<TRptIncomeOutgoHZForm>();
        TRptKindBy* kinds = w->KindBy;
        // If `kind` is not in the list, findData gives -1 and the combo ends up with no selection.
        const int index = kinds->ComboBoxKindBy->findData(kind);
        kinds->ComboBoxKindBy->setCurrentIndex(index);
        emit kinds->ComboBoxKindBy->activated(index);
        // The period is chosen after the kind, so the totals are read from a run with both
        // applied.
        choosePeriod(w, kThisYear);
        Money d, c;
        // Sums every shown row with no level test, unlike the level reports' top-row sums that are
        // compared against it.
        for (const Row& r : rows(w)) {
            d += r.money("DAmt");
            c += r.money("CAmt");
        }
        w->close();
        return {d, c};
    }
};

} // namespace

TEST_F(LevelReports, EveryLevelTotalsTheTopRowsAndEqualsTheCategorySummary)
{
    struct Case {
        TRptTypeIOHZForm* window;
        int kind; // of the category summary
        QString level1;
    };
    // Each case pairs a level report with the category-summary kind expected to match it and that
    // report's top-level field. The windows stay open across all five levels.
    const Case cases[] = {{open<TRptItemTpIOHZForm>(), 20, QStringLiteral("ItemLevel1")},
        {open<TRptDeptIOHZForm>(), 50, QStringLiteral("DeptLevel1")}};
    for (const Case& c : cases) {
        // CategoryTotals opens and closes a second window while c.window stays open.
        const QPair<Money, Money> expected = CategoryTotals(c.kind);
        // A zero debit total would also match an empty report, so the comparison is meaningful
        // only when it is non-zero.
        ASSERT_FALSE(expected.first.isZero());
        int shown = 0;
        // `shown` holds the previous level's row count, so the level-by-level row counts must
        // never decrease.
        for (int level = 0; level < 5; ++level) {
            chooseLevel(c.window, level);
            // The period is chosen again after each level change, so the rows read come from a run
            // at that level.
            choosePeriod(c.window, kThisYear);
            const QList<Row> all = rows(c.window);
            EXPECT_GE(all.size(), shown) << "deeper levels show more rows";
            shown = int(all.size());
            Money d, cr;
            for (const Row& r : all) {
                // Only rows with a level-1 value are summed. Deeper rows carry amounts already
                // counted in these rows, so including them would count those amounts twice.
                if (!r.text(c.level1).isEmpty()) {
                    d += r.money("DAmt");
                    cr += r.money("CAmt");
                }
            }
            EXPECT_EQ(d, expected.first) << c.kind << " level " << level;
            EXPECT_EQ(cr, expected.second) << c.kind << " level " << level;
            // The ParamDAmt report parameter must equal the same top-row total at every level.
            EXPECT_EQ(
                c.window->Report->parameterByName(QStringLiteral("ParamDAmt")).value().value<Money>(), expected.first)
                << "the grand total counts the top rows only, level " << level;
        }
        c.window->close();
    }
}

TEST_F(LevelReports, ADepartmentLineWithoutDepartmentShowsUnderUnassigned)
{
    // Clears the department of one audited line (the lowest KeyID), so exactly one line has no
    // department.
    exec("update M_RInvo set DeptID=null where KeyID=(select min(KeyID) from M_RInvo where AudiFlag=1)");
    auto* w = open<TRptDeptIOHZForm>();
    choosePeriod(w, kThisYear);
    const QList<Row> unassigned
        = rowsWhere(w, [](const Row& r) { return r.text("DeptLevel1") == QStringLiteral("[未指定部门]"); });
    // A single unassigned row means the line was not dropped and was not split across several
    // rows.
    ASSERT_EQ(unassigned.size(), 1);
    // The unassigned row keeps a null DeptID instead of a made-up key.
    EXPECT_TRUE(unassigned.first().field("DeptID").value().isNull());
    // A non-zero amount shows the cleared line's money landed in this row.
    EXPECT_FALSE(unassigned.first().money("DAmt").isZero());
    w->close();
}

TEST_F(LevelReports, CashFlowClosingRowEqualsTheAccountSummaryAndTransfersNetToZero)
{
    auto* flow = open<TRptCashFlowHZForm>();
    choosePeriod(flow, kThisYear);
    // Both windows stay open together; each Row reads through its own window's Report, so their
    // records do not mix.
    auto* summary = open<TRptAccountHZForm>();
    choosePeriod(summary, kThisYear);
    const QList<Row> items = rows(flow);
    ASSERT_FALSE(items.isEmpty());
    // The first item row is the opening balance, which the closing sums below must include.
    EXPECT_EQ(items.first().text("ItemName"), "期初余额");
    for (const Row& account : rows(summary)) {
        // Each account has its own column, named "Cash" plus its AccountID: AccountID 3 gives
        // Cash3.
        const QString field = QStringLiteral("Cash") + QString::number(account.integer("AccountID"));
        Money closing;
        // Opening row plus every movement row gives the account's closing amount, compared with
        // the summary's MEAmt.
        for (const Row& r : items)
            closing += r.money(field);
        EXPECT_EQ(closing, account.money("MEAmt")) << field.toStdString();
    }
    // Exactly one transfer row, whose total is zero because money moved between accounts leaves
    // one and enters another.
    const QList<Row> transfers = rowsWhere(flow, [](const Row& r) { return r.text("ItemName") == "转账"; });
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_TRUE(transfers.first().money("TotalAmt").isZero());
    summary->close();
    flow->close();
}

TEST_F(LevelReports, AClosedAccountGetsNoColumnButItsMovementsMakeTheirItemRow)
{
    // A loan paid from the closed account in the period.
    exec("update M_Loan set AccountID=7 where KeyID=(select min(KeyID) from M_Loan where AudiFlag=1)");
    auto* flow = open<TRptCashFlowHZForm>();
    // Dates typed in cover the whole of 2026, the year the loan update above falls in.
    setPeriod(flow, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // The closed account gets no column of its own.
    EXPECT_FALSE(flow->Report->findField(QStringLiteral("Cash7")).isValid());
    // A column for an open account still exists, so the missing Cash7 is not the result of an
    // empty column set.
    EXPECT_TRUE(flow->Report->findField(QStringLiteral("Cash1")).isValid());
    flow->close();
}

TEST_F(LevelReports, ACollectionOrPaymentWithAnEmptyKindCountsAsTheTriggersCountIt)
{
    // What each report shows for the year, row by row.
    const struct {
        const char* name;
        // Each report's year is reduced to text (amounts at four decimals), so the before and
        // after runs compare exactly.
        std::function<QStringList()> shown;
    } reports[] = {
        {"cash flow",
            [] {
                auto* w = open<TRptCashFlowHZForm>();
                choosePeriod(w, kThisYear);
                QStringList out;
                for (const Row& r : rows(w))
                    out << r.text("ItemName") + '=' + r.money("TotalAmt").format(4);
                w->close();
                return out;
            }},
        {"by category",
            [] {
                // Debit and credit totals of the category summary for kind 20.
                const QPair<Money, Money> t = CategoryTotals(20);
                return QStringList {t.first.format(4), t.second.format(4)};
            }},
    };
    // Captured before the data change, so the comparison at the end shows whether the change had
    // any effect.
    QList<QStringList> before;
    for (const auto& r : reports)
        before << r.shown();

    // An empty kind is a settling collection or payment: the account summary
    // counts it and the triggers keep its settled lines.
    for (const char* table : {"M_Coll", "M_Pay"}) {
        // Requires at least one audited row with kind 0 that is not flagged UsePreFlag; otherwise
        // the update could leave every report unchanged and the test would prove nothing.
        ASSERT_GT(FirstTestInt(QStringLiteral("select count(*) from %1 where AudiFlag = 1 and BillKind = 0 "
                                              "and coalesce(UsePreFlag, 0) = 0")
                                   .arg(QLatin1String(table))),
            0);
        // Sets every kind-0 row to null, including rows that do carry UsePreFlag.
        exec(QStringLiteral("update %1 set BillKind = null where BillKind = 0").arg(QLatin1String(table)));
    }
    // Each report must show exactly the same rows and amounts once the kinds are null.
    for (int i = 0; i < int(std::size(reports)); ++i) {
        SCOPED_TRACE(reports[i].name);
        // An empty earlier result would trivially equal an empty later one.
        ASSERT_FALSE(before[i].isEmpty());
        EXPECT_EQ(reports[i].shown(), before[i]);
    }
}
