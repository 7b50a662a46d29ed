// The account summary against the fund outlook: the money on hand the outlook
// starts from is what the accounts hold at the end of today.
#include "DataSet.h"
#include "FundView.h"
#include "MoneyReportsSupport.h"

namespace {
using AccountsAndOutlook = MoneyReportTest;
}

TEST_F(AccountsAndOutlook, TheAccountsClosingBalancesAreTheOutlooksOpeningForTomorrow)
{
    ASSERT_EQ(
        scalar("select count(*) from (select BillDate from M_RInvo where AudiFlag=1 union all "
               "select BillDate from M_PInvo where AudiFlag=1 union all select BillDate from M_Coll where AudiFlag=1 "
               "union all select BillDate from M_Pay where AudiFlag=1 union all select BillDate from M_Transfer "
               "where AudiFlag=1) as X where BillDate>'2026-12-13'"),
        0)
        << "no audited bill after today: the books end today";
    auto* summary = open<TRptAccountHZForm>();
    choosePeriod(summary, 9); // 本年至今: up to today
    Money closing;
    for (const Row& r : rows(summary))
        closing += r.money("MEAmt");

    DataSet outlook;
    TFundView::DefineFields(outlook);
    TFundView view;
    FundViewSettings settings;
    settings.deadline = QDate(2026, 12, 14);
    ASSERT_TRUE(view.Compute(outlook, settings, LinkData().UserDB())) << view.lastError().toStdString();
    ASSERT_TRUE(outlook.first());
    EXPECT_EQ(outlook.field("BillName")->asString(), "当前资金余额");
    EXPECT_EQ(outlook.field("Balance")->asMoney(), closing);
    summary->close();
}
