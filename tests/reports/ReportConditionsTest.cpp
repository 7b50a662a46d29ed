// The report header's filter line from the window's conditions.
#include "ReportConditions.h"

#include <gtest/gtest.h>

#include "FilterPub.h"
#include "LoginInfo.h"
#include "TestHome.h"

TEST(ReportConditions, TheFilterLineNamesTheActiveConditionsInTheirOrder)
{
    // Provides the environment that the conditions and the filter line read.
    TestHome home;
    TModiReport conditions;
    // Filters are numbered in the order added: date 0, code 1, remark 2, amount 3.
    conditions.AddDateFilter("BillDate", "单据日期", 0, 0, ftDate, "A.BillDate");
    conditions.AddSimpleFilter("BillCode", "单据编号", 0, ftString, "A.BillCode");
    conditions.AddSimpleFilter("Remark", "备注", 0, ftString, "A.Remark");
    conditions.AddAmountFilter("TotalAmt", "整单金额", 0, "A.TotalAmt");
    // With no active filter, the line is empty.
    EXPECT_EQ(FilterLineOf(conditions), "") << "nothing chosen, nothing said";

    // A period says its name and dates without an operator; the others their symbol.
    TFilter& date = conditions.Filter(0);
    // A period shows only its Display, which already holds its name and dates.
    date.Operator = opPeriod;
    date.Display = "本月(2026-12-01至2026-12-31)";
    TFilter& amount = conditions.Filter(3);
    amount.Operator = opNotLess;
    amount.OpSymbol = ">=";
    amount.Display = "1000";
    // Set after the amount, yet it appears before it: the line follows the order in which filters
    // were added, not the order in which they were set.
    TFilter& code = conditions.Filter(1);
    code.Operator = opContains;
    code.OpSymbol = "包含 ";
    code.Display = "2026-12";
    // Worked case: caption, a space, OpSymbol, then Display, so "整单金额" + " " + ">=" + "1000"; the
    // code filter's symbol carries its own trailing space. The period joins with "：", and entries
    // are separated by "；". The remark stays inactive and is left out.
    EXPECT_EQ(
        FilterLineOf(conditions), "单据日期：本月(2026-12-01至2026-12-31)；单据编号 包含 2026-12；整单金额 >=1000");
    // One entry per active filter, in the same order as the line.
    const QList<TRLFilterText> texts = FilterTextsOf(conditions);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[2].Caption, "整单金额");
}

TEST(ReportConditions, StandardConditionsTakeTheirCaptionKindFieldAndTemplate)
{
    TestHome home;
    // ItemID and TraderTpID take their captions from these names.
    UDNames.Item = QStringLiteral("收支项目");
    UDNames.TraderTp = QStringLiteral("单位类别");
    struct Case {
        const char* name;
        const char* prefix;
        const char* caption;
        int type;
        const char* field;
        const char* where; // empty: none
    };
    const Case cases[] = {
        {"ListCode", "", "编码", ftString, "Code", ""},
        {"BillDate", "A.", "单据日期", ftDate, "A.BillDate", ""},
        {"AudiFlag", "A.", "审核状态", ftBoolean, "A.AudiFlag", ""},
        {"VoidOpID", "A.", "作废人", ftNormList, "A.VoidOpID", ""},
        {"TotalAmt", "A.", "整单金额", ftNumber, "A.TotalAmt", ""},
        {"DeptID", "B.", "部门", ftSpecList, "B.DeptID",
            "B.DeptID ##InNotIn (select KeyID from T_Dept where Code like  (select Code || '%' from T_Dept where KeyID "
            "= ##KeyValue )) "},
        {"CashType", "A.", "账户类别", ftSpecList, "A.CashType",
            "A.AccountID ##InNotIn (select KeyID from T_Account where CashType=##KeyValue) "},
        {"TraderTpID", "A.", "单位类别", ftSpecList, "A.TraderTpID",
            "A.TraderID ##InNotIn (Select KeyID From T_Trader where TraderTpID  in (select KeyID from T_TraderTp where "
            "Code like  (select Code || '%' from T_TraderTp where KeyID = ##KeyValue ))) "},
        {"ItemID", "B.", "收支项目", ftNormList, "B.ItemID", ""},
    };
    TModiReport conditions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call appends a filter, so the last filter is the one just added.
        ASSERT_TRUE(AddStandardCondition(conditions, c.name, c.prefix));
        const TFilter& f = conditions.Filter(conditions.Count() - 1);
        EXPECT_EQ(f.Name, c.name);
        EXPECT_EQ(f.FilterName, QString::fromUtf8(c.caption));
        EXPECT_EQ(f.FilterType, c.type);
        EXPECT_EQ(f.FieldName, c.field);
        EXPECT_EQ(f.WhereSQL, QString::fromUtf8(c.where));
        EXPECT_EQ(f.MergeFlag, 0);
        // A newly added condition starts inactive.
        EXPECT_EQ(f.IsActive(), false);
    }
    // The AudiFlag condition compares against "0" and "1".
    EXPECT_EQ(conditions.Filter(2).BoolFalse, "0");
    EXPECT_EQ(conditions.Filter(2).BoolTrue, "1");
    EXPECT_TRUE(conditions.Filter(4).IsAmount) << "typed yuan against stored ten-thousandths";
    // None of the valid additions shows a prompt.
    EXPECT_EQ(home.prompt().count(), 0);

    // A caption of the report's own replaces the standard one.
    ASSERT_TRUE(AddStandardCondition(conditions, "AccountID", "A.", QStringLiteral("收款账户")));
    EXPECT_EQ(conditions.Filter(conditions.Count() - 1).FilterName, "收款账户");

    // Refused, and said, with nothing added.
    const int before = conditions.Count();
    // A prefix without a trailing dot is refused with an internal prompt.
    EXPECT_FALSE(AddStandardCondition(conditions, "EmpID", "A"));
    EXPECT_EQ(home.prompt().lastText(), "前缀参数必须以\".\"结束！");
    EXPECT_EQ(home.prompt().lastCaption(), "内部提示");
    // An unknown condition name is refused as well.
    EXPECT_FALSE(AddStandardCondition(conditions, "Weather", "A."));
    EXPECT_EQ(home.prompt().lastText(), "指定的过滤条件项未定义，请检查。");
    // Neither refusal added a filter.
    EXPECT_EQ(conditions.Count(), before);
}
