// The report header's filter line from the window's conditions.
#include <gtest/gtest.h>

#include "FilterPub.h"
#include "ReportConditions.h"
#include "TestHome.h"

TEST(ReportConditions, TheFilterLineNamesTheActiveConditionsInTheirOrder)
{
    TestHome home;
    TModiReport conditions;
    conditions.AddDateFilter("BillDate", "单据日期", 0, 0, ftDate, "A.BillDate");
    conditions.AddSimpleFilter("BillCode", "单据编号", 0, ftString, "A.BillCode");
    conditions.AddSimpleFilter("Remark", "备注", 0, ftString, "A.Remark");
    conditions.AddAmountFilter("TotalAmt", "整单金额", 0, "A.TotalAmt");
    EXPECT_EQ(FilterLineOf(conditions), "") << "nothing chosen, nothing said";

    // A period says its name and dates without an operator; the others their symbol.
    TFilter& date = conditions.Filter(0);
    date.Operator = opPeriod;
    date.Display = "本月(2026-12-01至2026-12-31)";
    TFilter& amount = conditions.Filter(3);
    amount.Operator = opNotLess;
    amount.OpSymbol = ">=";
    amount.Display = "1000";
    TFilter& code = conditions.Filter(1);
    code.Operator = opContains;
    code.OpSymbol = "包含 ";
    code.Display = "2026-12";
    EXPECT_EQ(FilterLineOf(conditions), "单据日期：本月(2026-12-01至2026-12-31)；单据编号 包含 2026-12；整单金额 >=1000");
    const QList<TRLFilterText> texts = FilterTextsOf(conditions);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[2].Caption, "整单金额");
}
