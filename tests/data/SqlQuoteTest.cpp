#include "SqlQuote.h"

#include <gtest/gtest.h>

TEST(SqlQuote, QuotesAndChecks)
{
    EXPECT_EQ(QuotedStr("O'Brien"), "'O''Brien'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_TRUE(IsIntegerText(" -12 "));
    EXPECT_FALSE(IsIntegerText("1; drop table x"));
    EXPECT_TRUE(IsNumberText("12.50"));
    EXPECT_FALSE(IsNumberText("1e5"));
    EXPECT_EQ(SafeKeyList("1, 2,3"), "1,2,3");
    EXPECT_EQ(SafeKeyList("1,2) or (1=1"), "");
    EXPECT_TRUE(IsSafeIdentifier("T_Trader"));
    EXPECT_TRUE(IsSafeIdentifier("VexaFundAccList.AccList"));
    EXPECT_FALSE(IsSafeIdentifier("T_Trader; delete"));
    EXPECT_FALSE(IsSafeIdentifier("1abc"));
}
