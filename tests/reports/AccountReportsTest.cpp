// The account balance reports on the sample company: the summary per account
// and the running-balance detail it drills into.
#include <QStatusBar>

#include "MoneyReportsSupport.h"

namespace {
// Index into the period combo, which the tests pass to choosePeriod and compare with cmbPeriod's
// current index. Index 0 stands for no period at all, and kThisYear is 8.
constexpr int kLastMonth = 13; // 上月: 2026-11
constexpr int kThisYear = 8; // 本年

using AccountReports = MoneyReportTest;

// The rows of one account in the detail, in the order shown.
QList<MoneyReportTest::Row> accountRows(TRptBaseGridForm* w, qlonglong account)
{
    // Keeps the detail's row order and only filters by AccountID, so the first and last of an
    // account's rows are its opening and its period total.
    QList<MoneyReportTest::Row> out;
    for (int r = 0; r < w->Report->recordset().rowCount(); ++r) {
        MoneyReportTest::Row row {w->Report, r};
        if (row.integer("AccountID") == account)
            out << row;
    }
    return out;
}
} // namespace

// November is checked on two accounts that moved nothing there. The detail must still give each of
// them an opening row and a total row of zeros that carry the balance unchanged.
TEST_F(AccountReports, AnAccountWithoutMovementShowsItsOpeningAndAClosingRowOfZeros)
{
    // In November the bill-draft deposit (6) and the closed account (7) moved nothing.
    auto* summary = open<TRptAccountHZForm>();
    // choosePeriod takes a combo index, not dates. kLastMonth selects 2026-11 as seen from the
    // fixed date 2026-12-13.
    choosePeriod(summary, kLastMonth);
    QHash<qlonglong, QPair<Money, Money>> summed; // opening, closing
    for (const Row& r : rows(summary))
        summed[r.integer("AccountID")] = {r.money("MBAmt"), r.money("MEAmt")};
    // The closed account holds nothing and moved nothing: the summary leaves
    // it out, the detail still shows it.
    EXPECT_FALSE(summed.contains(7));
    // The detail still lists account 7, so a zero opening and closing are filled in here for the
    // shared loop below to compare against.
    summed[7] = {Money(), Money()};
    // Without a nonzero opening on account 6, the comparisons below could pass on zeros alone.
    ASSERT_FALSE(summed.value(6).first.isZero());

    auto* w = open<TRptAccountMXForm>();
    choosePeriod(w, kLastMonth);
    for (qlonglong account : {6, 7}) {
        const QList<Row> shown = accountRows(w, account);
        ASSERT_EQ(shown.size(), 2) << "account " << account;
        const Row& opening = shown.at(0);
        const Row& total = shown.at(1);
        EXPECT_EQ(opening.text("BillName"), "期初余额");
        EXPECT_EQ(opening.field("BillDate").value().toDate(), QDate(2026, 11, 1));
        EXPECT_EQ(opening.money("Balance"), summed.value(account).first) << account;
        EXPECT_EQ(total.text("BillName"), "本期合计");
        EXPECT_EQ(total.field("BillDate").value().toDate(), QDate(2026, 11, 30));
        // The total row prints its zero sums as "0.00". A bill row leaves a zero movement blank
        // instead, as the transfer test checks.
        EXPECT_EQ(total.field("DAmt").displayText(), "0.00") << "zeros print";
        EXPECT_EQ(total.field("CAmt").displayText(), "0.00");
        EXPECT_EQ(total.money("Balance"), opening.money("Balance"));
        EXPECT_EQ(total.money("Balance"), summed.value(account).second) << account;
    }
    w->close();
    summary->close();
}

// 1230000 raw is 123.00 at 10000 raw per unit. It lands in account 1's opening whether the period
// starts before the books or on their first day.
TEST_F(AccountReports, APeriodStartingBeforeTheBooksStartsOnTheirFirstDay)
{
    // A borrowing dated before the books were opened (2026-01): it belongs to
    // the opening balance, whatever period is asked for.
    exec("insert into M_Borrow(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, OuterFlag, TraderID, AccountID) "
         "values(9001, '2025-12-0001', '2025-12-20', 1, 1230000, 1, 1, 1)");
    auto* summary = open<TRptAccountHZForm>();
    // Rebuilds the summary for a period ending 2026-01-31 and keys opening, debit, credit and
    // closing by account. This lets two start dates be compared as whole maps.
    auto summaryOf = [&](const QDate& from) {
        setPeriod(summary, from, QDate(2026, 1, 31));
        QMap<qlonglong, QList<Money>> out;
        for (const Row& r : rows(summary))
            out[r.integer("AccountID")] = {r.money("MBAmt"), r.money("DAmt"), r.money("CAmt"), r.money("MEAmt")};
        return out;
    };
    const auto early = summaryOf(QDate(2025, 12, 1));
    const auto onStart = summaryOf(QDate(2026, 1, 1));
    EXPECT_FALSE(early.isEmpty());
    EXPECT_EQ(early, onStart);
    // Account 1's opening is its stored T_Account balance plus the borrowing, so the early bill is
    // counted once and not as a movement.
    EXPECT_EQ(early.value(1).value(0), Money::fromRaw(scalar("select Balance from T_Account where KeyID=1") + 1230000));

    // With no period at all the earlier bill is still counted once.
    choosePeriod(summary, 0);
    Money total;
    for (const Row& r : rows(summary))
        total += r.money("MEAmt");
    Money booked
        = Money::fromRaw(scalar("select sum(Balance) from T_Account") + scalar("select sum(Amt) from Z_FundTotal"));
    EXPECT_EQ(total, booked);

    auto* w = open<TRptAccountMXForm>();
    setPeriod(w, QDate(2025, 12, 1), QDate(2026, 1, 31));
    const QList<Row> cash = accountRows(w, 1);
    ASSERT_FALSE(cash.isEmpty());
    // The detail also starts on 2026-01-01 rather than the asked 2025-12-01. Bill 9001 has no row
    // of its own because it sits inside that opening balance.
    EXPECT_EQ(cash.first().field("BillDate").value().toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(cash.first().money("Balance"), early.value(1).value(0));
    EXPECT_TRUE(rowsWhere(w, [](const Row& r) { return r.integer("KeyID") == 9001; }).isEmpty());
    EXPECT_EQ(cash.last().money("Balance"), early.value(1).value(3));
    w->close();
    summary->close();
}

// Each summary row is drilled by double-click. The detail that opens must keep the period index,
// hold only that account, and open and close on the summary's MBAmt and MEAmt with matching debit
// and credit sums.
TEST_F(AccountReports, EachSummaryRowIsItsDrilledDetailsOpeningAndClosing)
{
    auto* summary = open<TRptAccountHZForm>();
    choosePeriod(summary, kThisYear);
    const QList<Row> accounts = rows(summary);
    ASSERT_EQ(accounts.size(), 6);
    // From here, opening a bill is recorded in RecordingBill::loaded instead of showing it. The
    // checks below read and clear that list.
    recordOpenedBills();
    for (const Row& account : accounts) {
        const qlonglong key = account.integer("AccountID");
        ASSERT_TRUE(doubleClick(summary, [&](const Row& r) { return r.integer("AccountID") == key; }));
        // The drilled detail is found by its registered name rather than through a return value.
        auto* detail = dynamic_cast<TRptAccountMXForm*>(WindowRegistry::findOpen("RptAccountMXForm"));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->cmbPeriod->currentIndex(), kThisYear);
        const QList<Row> shown = rows(detail);
        ASSERT_GE(shown.size(), 2);
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [&](const Row& r) {
            return r.integer("AccountID") == key;
        })) << "only the drilled account";
        const Row& opening = shown.first();
        const Row& total = shown.last();
        EXPECT_EQ(opening.money("Balance"), account.money("MBAmt")) << key;
        EXPECT_EQ(total.money("DAmt"), account.money("DAmt")) << key;
        EXPECT_EQ(total.money("CAmt"), account.money("CAmt")) << key;
        EXPECT_EQ(total.money("Balance"), account.money("MEAmt")) << key;
        // The running balance ends where the summary closes.
        if (shown.size() > 2)
            EXPECT_EQ(shown.at(shown.size() - 2).money("Balance"), account.money("MEAmt")) << key;
        Money running = opening.money("Balance");
        // The first row is the opening and the last is the total, so only the rows between them
        // are bills. Each balance must be the previous one plus DAmt minus CAmt.
        for (int i = 1; i + 1 < shown.size(); ++i) {
            running += shown.at(i).money("DAmt") - shown.at(i).money("CAmt");
            ASSERT_EQ(shown.at(i).money("Balance"), running) << key << " row " << i;
        }
        // The opening and closing rows open nothing; a bill row opens its bill.
        doubleClick(detail, [](const Row& r) { return r.text("BillName") == "期初余额"; });
        doubleClick(detail, [](const Row& r) { return r.text("BillName") == "本期合计"; });
        // Checked after both clicks, so neither the opening row nor the total row may record a
        // bill.
        EXPECT_TRUE(RecordingBill::loaded.isEmpty());
        if (shown.size() > 2) {
            const qlonglong bill = shown.at(1).integer("KeyID");
            ASSERT_TRUE(doubleClick(detail, [&](const Row& r) { return r.integer("KeyID") == bill; }));
            EXPECT_EQ(RecordingBill::loaded, QList<int> {int(bill)});
            // Cleared so the next account's check starts from an empty list.
            RecordingBill::loaded.clear();
        }
    }
    WindowRegistry::findOpen("RptAccountMXForm")->close();
    summary->close();
}

TEST_F(AccountReports, ATransferIsABillOutOfOneAccountAndIntoTheOther)
{
    auto* w = open<TRptAccountMXForm>();
    choosePeriod(w, 0);
    // The lowest audited transfer is used, and its amount and both accounts are read back from
    // M_Transfer to compare with the detail.
    const qlonglong transfer = scalar("select min(KeyID) from M_Transfer where AudiFlag=1");
    const QList<Row> shown
        = rowsWhere(w, [&](const Row& r) { return r.integer("BillType") == 70 && r.integer("KeyID") == transfer; });
    ASSERT_EQ(shown.size(), 2);
    const Money amount
        = Money::fromRaw(scalar(QString("select TotalAmt from M_Transfer where KeyID=%1").arg(transfer)));
    const qlonglong out = scalar(QString("select OutAccID from M_Transfer where KeyID=%1").arg(transfer));
    const qlonglong in = scalar(QString("select InAccID from M_Transfer where KeyID=%1").arg(transfer));
    for (const Row& r : shown) {
        EXPECT_EQ(r.text("BillName"), "账户转账");
        if (r.integer("AccountID") == out) {
            EXPECT_EQ(r.money("CAmt"), amount);
            EXPECT_TRUE(r.field("DAmt").isNull()) << "a zero movement is left blank";
        } else {
            EXPECT_EQ(r.integer("AccountID"), in);
            EXPECT_EQ(r.money("DAmt"), amount);
        }
    }
    w->close();
}

TEST_F(AccountReports, ConditionsOnTheAccountsAndOnTheComputedAmounts)
{
    auto* summary = open<TRptAccountHZForm>();
    choosePeriod(summary, kThisYear);
    const QList<Row> all = rows(summary);
    TModiReport& c = summary->Conditions();

    // Only the bank accounts (账户类别 银行存款).
    TFilter& cashType = c.Filter(c.IndexOfFilter("CashType"));
    cashType.Operator = opEqual;
    cashType.Value1 = "1";
    cashType.Value2 = "F";
    TModiReport::ComposeSQLText(cashType);
    summary->Refresh();
    QSet<qlonglong> banks;
    for (const Row& r : rows(summary))
        banks << r.integer("AccountID");
    EXPECT_EQ(banks, QSet<qlonglong>({2, 3, 4}));

    // Closing balances above 30,000.00 only: tested on the computed column.
    cashType.Operator = opAny;
    cashType.SQLText.clear();
    // EAmt is compared on the computed closing amount, which the rows show as MEAmt.
    TFilter& closing = c.Filter(c.IndexOfFilter("EAmt"));
    closing.Operator = opGreater;
    closing.Value1 = "30000";
    TModiReport::ComposeSQLText(closing);
    summary->Refresh();
    int expected = 0;
    for (const Row& r : all)
        expected += r.money("MEAmt") > Money::fromRaw(300000000) ? 1 : 0;
    EXPECT_EQ(rows(summary).size(), expected);
    // Proves the filter removes something, so an ignored condition cannot pass.
    EXPECT_LT(expected, all.size());
    for (const Row& r : rows(summary))
        EXPECT_GT(r.money("MEAmt"), Money::fromRaw(300000000));
    // After composing, the report SQL must keep no "##" marker.
    EXPECT_FALSE(summary->ReportSQL().contains("##")) << summary->ReportSQL().toStdString();
    summary->close();
}
