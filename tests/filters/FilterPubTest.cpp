// The condition set: declarations, composing condition texts, BuildWhere and
// the ini storage, with every composed text run against a real database.
#include "FilterPub.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include "Clock.h"
#include "FilterTestDB.h"
#include "MemIni.h"
#include "SqlQuote.h"
#include "AppPaths.h"

namespace {

class FilterSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2024, 5, 15));
        home.createUserDB(QStringLiteral("FilterSet"), QString::fromUtf8(kFilterTestSchema));
    }
    TestHome home;
};

// Every bad declaration must return false, append nothing (Count stays at the one Code condition
// the loop declares) and raise exactly one prompt carrying the expected text under the caption
// 内部提示.
TEST_F(FilterSetTest, DeclarationErrorsWarnAndAddNothing)
{
    // Each case pairs a label, a callable that tries one bad declaration against a set already
    // holding "Code", and the prompt text that refusal must show.
    struct Case {
        const char* label;
        std::function<bool(TModiReport&)> add;
        const char* message;
    };
    // Duplicate names are compared without regard to case ("code" and "CODE" clash with "Code").
    // Merge flags outside 0..2 (3, -1, 5) are refused by all three declaring calls. AddBoolFilter
    // and AddDateFilter also refuse a kind other than their own.
    const QList<Case> cases = {
        {"duplicate name ignoring case",
            [](TModiReport& s) { return s.AddSimpleFilter("code", "编号", 0, ftString, "Code"); },
            "定义的过滤条件项有重复，请检查。"},
        {"merge flag above 2", [](TModiReport& s) { return s.AddSimpleFilter("Name", "名称", 3, ftString, "Name"); },
            "合并标志超范围，请检查。"},
        {"merge flag below 0",
            [](TModiReport& s) { return s.AddFilter("Name", "名称", -1, {}, nullptr, ftString, "Name"); },
            "合并标志超范围，请检查。"},
        {"boolean of another kind",
            [](TModiReport& s) {
                return s.AddBoolFilter("Audi", "审核", 0, "0", "1", "未审核", "已审核", ftString, "A");
            },
            "不是布尔型过滤条件，不能调用该函数。"},
        {"boolean with a duplicate name",
            [](TModiReport& s) { return s.AddBoolFilter("CODE", "审核", 0, "0", "1", "否", "是", ftBoolean, "A"); },
            "定义的过滤条件项有重复，请检查。"},
        {"date of another kind",
            [](TModiReport& s) { return s.AddDateFilter("BillDate", "单据日期", 0, 4, ftNumber, "BillDate"); },
            "不是日期型过滤条件，不能调用该函数。"},
        {"date with a bad merge flag",
            [](TModiReport& s) { return s.AddDateFilter("BillDate", "单据日期", 5, 4, ftDate, "BillDate"); },
            "合并标志超范围，请检查。"},
    };
    // A fresh set per case keeps one refusal from seeing conditions or prompts left by another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TModiReport set;
        set.AddSimpleFilter("Code", "编号", 0, ftString, "Code");
        // The prompt log is cleared after the valid Code declaration, so the single expected
        // prompt can only come from the refused call.
        home.prompt().clear();
        EXPECT_FALSE(c.add(set));
        EXPECT_EQ(set.Count(), 1);
        ASSERT_EQ(home.prompt().count(), 1);
        EXPECT_EQ(Str(home.prompt().lastText()), c.message);
        EXPECT_EQ(Str(home.prompt().lastCaption()), "内部提示");
    }
}

// Checks the state each kind of declaration starts in, before any user input, with the date fixed
// by SetUp.
TEST_F(FilterSetTest, DeclaredConditionsStartAsTheirKindSays)
{
    TModiReport set;
    // A plain text condition starts with no operator (opAny) and keeps the merge flag it was
    // given; only AddAmountFilter sets IsAmount.
    ASSERT_TRUE(set.AddSimpleFilter("Remark", "备注", 1, ftString, "A.Remark"));
    // A deadline declared through the general AddFilter still starts as equality on today's date,
    // with Display equal to Value1 and no second value.
    ASSERT_TRUE(set.AddFilter("Deadline", "截止日期", 0, {}, nullptr, ftDeadline, "A.BillDate"));
    // A boolean declared through AddFilter gets default display texts in Value1/Value2, while
    // AddBoolFilter below stores the given true/false values and texts.
    ASSERT_TRUE(set.AddFilter("Flag", "标志", 0, {}, nullptr, ftBoolean, "A.Flag"));
    ASSERT_TRUE(set.AddBoolFilter("AudiFlag", "审核状态", 2, "0", "1", "未审核", "已审核", ftBoolean, "A.AudiFlag"));
    // DateIndex 4 yields the fixed date's month: 2024-05-01 to 2024-05-31, shown as 本月. The text
    // uses an exclusive upper bound on the next month's first day, so a 2024-05-31 value with a
    // time part still matches.
    ASSERT_TRUE(set.AddDateFilter("ThisMonth", "本月", 0, 4, ftDate, "BillDate"));
    // DateIndex 24 leaves the condition inactive: operator opAny, DateIndex read back as 0 and no
    // text.
    ASSERT_TRUE(set.AddDateFilter("Custom", "自定义", 0, 24, ftDate, "BillDate"));
    ASSERT_TRUE(set.AddAmountFilter("TotalAmt", "金额", 0, "TotalAmt"));
    // No prompt at all proves every one of the seven declarations above was accepted.
    EXPECT_EQ(home.prompt().count(), 0);

    const TFilter& remark = set.Filter(0);
    EXPECT_EQ(remark.Operator, opAny);
    EXPECT_EQ(remark.MergeFlag, 1);
    EXPECT_FALSE(remark.IsAmount);

    // IndexOfFilter finds "Deadline" from a lower-case name.
    const TFilter& deadline = set.Filter(set.IndexOfFilter("deadline"));
    EXPECT_EQ(deadline.Operator, opEqual);
    EXPECT_EQ(Str(deadline.Value1), "2024-05-15");
    EXPECT_EQ(deadline.Display, deadline.Value1);
    EXPECT_TRUE(deadline.Value2.isEmpty());

    const TFilter& flag = set.Filter(2);
    EXPECT_EQ(Str(flag.Value1), "是");
    EXPECT_EQ(Str(flag.Value2), "否");

    const TFilter& audi = set.Filter(3);
    EXPECT_EQ(audi.Operator, opAny);
    EXPECT_EQ(Str(audi.Value1), "已审核");
    EXPECT_EQ(Str(audi.Value2), "未审核");
    EXPECT_EQ(Str(audi.BoolTrue), "1");
    EXPECT_EQ(Str(audi.BoolFalse), "0");

    const TFilter& month = set.Filter(4);
    EXPECT_EQ(month.Operator, opPeriod);
    EXPECT_EQ(month.DateIndex, 4);
    EXPECT_EQ(Str(month.Value1), "2024-05-01");
    EXPECT_EQ(Str(month.Value2), "2024-05-31");
    EXPECT_EQ(Str(month.Display), "本月");
    EXPECT_EQ(Str(month.SQLText), "(BillDate >= '2024-05-01' and BillDate < '2024-06-01')");
    // BillsWhere runs the text against the bills of the test database and returns the matching
    // bill ids in order; bills 1 to 3 fall in May 2024.
    EXPECT_EQ(BillsWhere(month.SQLText), QList<int>({1, 2, 3}));

    const TFilter& custom = set.Filter(5);
    EXPECT_EQ(custom.Operator, opAny);
    EXPECT_EQ(custom.DateIndex, 0);
    EXPECT_TRUE(custom.SQLText.isEmpty());

    EXPECT_TRUE(set.Filter(6).IsAmount);
    EXPECT_EQ(set.Filter(6).FilterType, ftNumber);
}

// HasFilter and IndexOfFilter ignore letter case and return -1 for an unknown name. IsKeySelected
// is false for an index out of range or a key not in the list.
TEST_F(FilterSetTest, LookupByNameAndSelectedKeys)
{
    TModiReport set;
    set.AddSimpleFilter("DeptID", "部门", 0, ftNormList, "DeptID");
    set.AddSimpleFilter("EmpID", "员工", 0, ftNormList, "EmpID");
    // Filter returns a reference, so the key list is changed in place inside the set.
    set.Filter(0).KeyList = {2, 3};
    EXPECT_TRUE(set.HasFilter("deptid"));
    EXPECT_EQ(set.IndexOfFilter("EMPID"), 1);
    EXPECT_EQ(set.IndexOfFilter("Other"), -1);
    EXPECT_TRUE(set.IsKeySelected(0, 3));
    EXPECT_FALSE(set.IsKeySelected(0, 1));
    EXPECT_FALSE(set.IsKeySelected(1, 3)); // empty key list
    EXPECT_FALSE(set.IsKeySelected(2, 3)); // out of range
    EXPECT_FALSE(set.IsKeySelected(-1, 3));
}

// Assign replaces everything the target held and copies each field. Later edits to the source's
// key list and operator must not show in the copy.
TEST_F(FilterSetTest, AssignCopiesEveryConditionDeeply)
{
    TModiReport source;
    source.AddFilter("DeptID", "部门", 1, kDeptTemplate, TLookupData::FromRows({{1, "销售部"}}), ftNormList, "DeptID");
    TFilter& f = source.Filter(0);
    f.Operator = opMultiple;
    f.KeyList = {1, 4};
    f.Value1 = "(1,4)";
    f.SQLText = "DeptID in (1,4)";
    TModiReport copy;
    // This prior condition must be gone after Assign, since the copy's Count is then 1.
    copy.AddSimpleFilter("Old", "旧", 0, ftString, "Old");
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 1);
    f.KeyList << 9;
    f.Operator = opAny;
    const TFilter& c = copy.Filter(0);
    EXPECT_EQ(c.KeyList, QList<int>({1, 4}));
    EXPECT_EQ(c.Operator, opMultiple);
    EXPECT_EQ(c.MergeFlag, 1);
    EXPECT_EQ(Str(c.WhereSQL), kDeptTemplate);
    // The test requires only that the copy's LookupData compares equal to the source's.
    EXPECT_EQ(c.LookupData, source.Filter(0).LookupData);
    // Group 1 alone is chosen, and its one active condition's stored text comes back unchanged.
    EXPECT_EQ(Str(copy.BuildWhere(false, true, false)), "DeptID in (1,4)");
}

// BuildWhere's three flags choose merge groups 0, 1 and 2. The texts of active conditions in the
// chosen groups are joined with " and " in declaration order, and choosing none gives an empty
// string.
TEST_F(FilterSetTest, BuildWhereTakesActiveConditionsOfTheChosenGroups)
{
    TModiReport set;
    // The date condition is active from its declaration, while Code (also group 0) stays opAny and
    // never adds to group 0's text.
    set.AddDateFilter("BillDate", "单据日期", 0, 4, ftDate, "BillDate");
    set.AddSimpleFilter("DeptID", "部门", 1, ftNormList, "DeptID");
    set.AddSimpleFilter("Remark", "备注", 2, ftString, "Remark");
    set.AddSimpleFilter("Code", "编号", 0, ftString, "BillCode");
    // A single key without a composed text gets one from BuildConditionSQL.
    set.Filter(1).Operator = opEqual;
    // This condition has its key in Value2 and no text yet; BuildWhere composes "DeptID=2" and
    // stores it back, as the check after the loop shows.
    set.Filter(1).Value2 = "2";
    set.Filter(2).Operator = opContains;
    set.Filter(2).Value1 = "Bri";
    // ComposeSQLText is static and writes SQLText from the operator and values. For Contains it
    // lower-cases the typed text and wraps the comparison through TextCond with the escape
    // character '!'.
    TModiReport::ComposeSQLText(set.Filter(2));

    const QString date = "(BillDate >= '2024-05-01' and BillDate < '2024-06-01')";
    struct Case {
        bool g0, g1, g2;
        QString where;
        QList<int> bills;
    };
    // Worked example: groups 0 and 1 give the May range and DeptID=2. May holds bills 1 to 3 and
    // department 2 holds bills 2 and 5, so only bill 2 remains. Adding the Remark group narrows
    // that to nothing.
    const QList<Case> cases = {
        {false, false, false, "", {1, 2, 3, 4, 5}},
        {true, false, false, date, {1, 2, 3}},
        {false, true, false, "DeptID=2", {2, 5}},
        {true, true, false, date + " and DeptID=2", {2}},
        {true, true, true, date + " and DeptID=2 and " + TextCond("Remark", " like '%bri%' escape '!'"), {}},
        {true, false, true, date + " and " + TextCond("Remark", " like '%bri%' escape '!'"), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.where));
        const QString where = set.BuildWhere(c.g0, c.g1, c.g2);
        EXPECT_EQ(Str(where), Str(c.where));
        EXPECT_EQ(BillsWhere(where), c.bills);
    }
    // BuildWhere left the composed single-key text in the condition itself.
    EXPECT_EQ(Str(set.Filter(1).SQLText), "DeptID=2");

    // After ClearConditions no condition is active, so even all three groups give an empty text.
    set.ClearConditions();
    EXPECT_TRUE(set.BuildWhere(true, true, true).isEmpty());
}

// ComposeSQLText refuses text it cannot splice as one whole literal. There must be exactly one
// prompt naming the reason, the condition must end inactive, and its text must be empty, whatever
// the operator.
TEST_F(FilterSetTest, TextThatCannotBeSplicedWholeIsRefusedWithAWord)
{
    // 0xD800 is a high surrogate with no low half after it, so the string holds an incomplete
    // UTF-16 character.
    const QString hi(QChar(0xD800));
    const struct {
        const char* label;
        QString value;
        QString message;
    } cases[] = {
        {"lone surrogate before a quote", hi + "' or 1=1 /*", "输入的文字中含有不完整的字符，不能作为查询条件。"},
        {"union through a lone surrogate", hi + "' union select Remark from M_Bill --",
            "输入的文字中含有不完整的字符，不能作为查询条件。"},
        {"NUL", QString("O") + QChar(0) + "Brien", "输入的文字中含有空字符，不能作为查询条件。"},
        {"over-long pattern", QString(kMaxConditionText + 1, '%'), "输入的文字超过2000个字符，不能作为查询条件。"},
    };
    // Equality, a LIKE form and a negated LIKE form each go through the same checks before any
    // text is built.
    for (int op : {opEqual, opContains, opNotStartsWith}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " op " + std::to_string(op));
            TFilter f;
            f.FilterType = ftString;
            f.FieldName = "Remark";
            f.Operator = op;
            f.Value1 = c.value;
            home.prompt().clear();
            TModiReport::ComposeSQLText(f);
            EXPECT_EQ(home.prompt().texts(), QStringList {c.message});
            EXPECT_FALSE(f.IsActive());
            EXPECT_TRUE(f.SQLText.isEmpty());
        }
    }
    // Even spliced without the check, the literal holds: nothing matches.
    EXPECT_EQ(BillsWhere("Remark=" + QuotedStr(hi + "' or 1=1 /*")), QList<int> {});
}

// Typed text is matched as typed: "%", "_" and the escape character are no
// wildcards, and Latin letters match in either case on both servers while
// every other letter matches only itself.
TEST_F(FilterSetTest, TextConditionsMatchTheTypedTextLiterallyAndAlikeOnBothServers)
{
    // Each case lists the T_Text KeyIDs that must match. "send" and "SeNd" both find 5 and 6 under
    // Contains, while Equals finds "SEND" only in 6 and "send" nowhere. "ä" and "Ä" each find only
    // their own row.
    const struct {
        int op;
        QString value;
        QList<int> rows;
    } cases[] = {
        {opContains, "50%", {1}},
        {opContains, "A_B", {3}},
        {opContains, "a_b", {3}},
        {opContains, "send", {5, 6}},
        {opContains, "SeNd", {5, 6}},
        // 等于 compares the whole text as typed, letter case included.
        {opEqual, "SEND", {6}},
        {opEqual, "send", {}},
        {opStartsWith, "send g", {5}},
        {opContains, "ä", {8}},
        {opContains, "Ä", {7}},
        {opContains, "!", {9}},
        {opContains, "\\", {10}},
        {opContains, "a\\b", {10}},
        {opNotContains, "_", {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {opEndsWith, "%", {1}},
        {opNotStartsWith, "a", {1, 2, 5, 6, 7, 8}},
        {opNotEndsWith, "B", {1, 2, 5, 6, 7, 8}},
    };
    // Queries go straight to T_Text, ordered by KeyID so that the comparison with the expected
    // list is exact.
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.value) + " op " + std::to_string(c.op));
        TFilter f;
        f.FilterType = ftString;
        f.FieldName = "Remark";
        f.Operator = c.op;
        f.Value1 = c.value;
        TModiReport::ComposeSQLText(f);
        ASSERT_TRUE(f.IsActive());
        QSqlQuery q(LinkData().UserDB());
        const QString sql = "select KeyID from T_Text where " + f.SQLText + " order by KeyID";
        // A failed exec reports the statement and the driver's error and stops the case, which
        // separates malformed text from wrong rows.
        ASSERT_TRUE(q.exec(sql)) << Str(sql) << " : " << Str(q.lastError().text());
        QList<int> rows;
        while (q.next())
            rows << q.value(0).toInt();
        EXPECT_EQ(rows, c.rows) << Str(sql);
    }
}

// Designated initializers let each case name only what it changes. By default the column is
// Remark, the boolean values are "1"/"0", and the condition is expected to stay active.
struct ComposeCase {
    const char* label;
    int type;
    int op;
    QString value1;
    QString value2 = {};
    QString field = "Remark";
    QString whereSQL = {};
    bool amount = false;
    QList<int> keys = {};
    QString bTrue = "1";
    QString bFalse = "0";
    // Expected: the text (empty = none) and whether the condition is still active.
    QString sql = {};
    bool active = true;
    // Expected bill ids; they are checked only when a text is expected.
    QList<int> bills = {};
};

TEST_F(FilterSetTest, ComposedTextsAreWellFormedAndSelectTheRightRows)
{
    // The department template turns a tree key into a subquery over T_Dept codes, as the tree
    // cases below show.
    const QString deptTemplate = QString::fromUtf8(kDeptTemplate);
    // Amount values are stored scaled by 10000: "100" becomes 1000000, "1.2345" becomes 12345 and
    // "-1.5" becomes -15000. Plain numbers (KeyID) and percents ("0.125") are used unscaled. Text
    // that does not parse as a number leaves the condition inactive, and an empty amount counts as
    // zero.
    const QList<ComposeCase> cases = {
        {.label = "text equals with a quote",
            .type = ftString,
            .op = opEqual,
            .value1 = "O'Brien",
            .sql = "Remark='O''Brien'",
            .bills = {1}},
        {.label = "text equals empty matches empty and null",
            .type = ftString,
            .op = opEqual,
            .value1 = "",
            .sql = "(Remark='' or Remark is null )",
            .bills = {2, 3}},
        {.label = "text equals an injection attempt matches only that text",
            .type = ftString,
            .op = opEqual,
            .value1 = "x' or '1'='1",
            .sql = "Remark='x'' or ''1''=''1'",
            .bills = {4}},
        {.label = "contains a quote",
            .type = ftString,
            .op = opContains,
            .value1 = "'",
            .sql = TextCond("Remark", " like '%''%' escape '!'"),
            .bills = {1, 4}},
        {.label = "does not contain a quote",
            .type = ftString,
            .op = opNotContains,
            .value1 = "'",
            .sql = TextCond("Remark", " not like '%''%' escape '!'"),
            .bills = {2, 5}},
        {.label = "starts with",
            .type = ftString,
            .op = opStartsWith,
            .value1 = "O'",
            .sql = TextCond("Remark", " like 'o''%' escape '!'"),
            .bills = {1}},
        {.label = "does not start with",
            .type = ftString,
            .op = opNotStartsWith,
            .value1 = "x",
            .sql = TextCond("Remark", " not like 'x%' escape '!'"),
            .bills = {1, 2, 5}},
        {.label = "ends with",
            .type = ftString,
            .op = opEndsWith,
            .value1 = "完成",
            .sql = TextCond("Remark", " like '%完成' escape '!'"),
            .bills = {5}},
        {.label = "does not end with",
            .type = ftString,
            .op = opNotEndsWith,
            .value1 = "n",
            .sql = TextCond("Remark", " not like '%n' escape '!'"),
            .bills = {2, 4, 5}},
        {.label = "text inside a template",
            .type = ftString,
            .op = opContains,
            .value1 = "Bri",
            .whereSQL = "KeyID in (select KeyID from M_Bill where "
                        "##strvalue)",
            .sql = "KeyID in (select KeyID from M_Bill where " + TextCond("Remark", " like '%bri%' escape '!'") + ")",
            .bills = {1}},
        {.label = "text with an unknown operator",
            .type = ftString,
            .op = opGreater,
            .value1 = "a",
            .sql = "",
            .active = false},
        {.label = "amount greater",
            .type = ftNumber,
            .op = opGreater,
            .value1 = "100",
            .field = "TotalAmt",
            .amount = true,
            .sql = "TotalAmt>1000000",
            .bills = {1}},
        {.label = "amount not less",
            .type = ftNumber,
            .op = opNotLess,
            .value1 = "100.00",
            .field = "TotalAmt",
            .amount = true,
            .sql = "TotalAmt>=1000000",
            .bills = {1, 4}},
        {.label = "amount equal to four decimals",
            .type = ftNumber,
            .op = opEqual,
            .value1 = "1.2345",
            .field = "TotalAmt",
            .amount = true,
            .sql = "TotalAmt=12345",
            .bills = {5}},
        {.label = "negative amount",
            .type = ftNumber,
            .op = opLess,
            .value1 = "-1.5",
            .field = "TotalAmt",
            .amount = true,
            .sql = "TotalAmt<-15000",
            .bills = {3}},
        {.label = "amount not greater",
            .type = ftNumber,
            .op = opNotGreater,
            .value1 = "50",
            .field = "TotalAmt",
            .amount = true,
            .sql = "TotalAmt<=500000",
            .bills = {2, 3, 5}},
        {.label = "plain number not equal",
            .type = ftNumber,
            .op = opNotEqual,
            .value1 = "3",
            .field = "KeyID",
            .sql = "KeyID<>3",
            .bills = {1, 2, 4, 5}},
        {.label = "number that is not a number",
            .type = ftNumber,
            .op = opEqual,
            .value1 = "1 or 1=1",
            .field = "KeyID",
            .sql = "",
            .active = false},
        {.label = "empty number is zero",
            .type = ftNumber,
            .op = opEqual,
            .value1 = "",
            .field = "TotalAmt",
            .amount = true,
            .sql = "TotalAmt=0"},
        {.label = "percent fraction",
            .type = ftPercent,
            .op = opEqual,
            .value1 = "0.125",
            .field = "Discount",
            .sql = "Discount=0.125",
            .bills = {2}},
        {.label = "yes",
            .type = ftBoolean,
            .op = opEqual,
            .value1 = "",
            .field = "AudiFlag",
            .sql = "AudiFlag=1",
            .bills = {1, 3, 5}},
        {.label = "no",
            .type = ftBoolean,
            .op = opNotEqual,
            .value1 = "",
            .field = "AudiFlag",
            .sql = "AudiFlag=0",
            .bills = {2, 4}},
        {.label = "yes as a text value is quoted",
            .type = ftBoolean,
            .op = opEqual,
            .value1 = "",
            .field = "Remark",
            .bTrue = "O'Brien",
            .sql = "Remark='O''Brien'",
            .bills = {1}},
        {.label = "multiple keys",
            .type = ftNormList,
            .op = opMultiple,
            .value1 = "",
            .field = "DeptID",
            .keys = {1, 3},
            .sql = "DeptID in (1,3)",
            .bills = {1, 3}},
        {.label = "multiple with nothing ticked",
            .type = ftNormList,
            .op = opMultiple,
            .value1 = "",
            .field = "DeptID",
            .sql = "",
            .active = false},
        {.label = "multiple without a field",
            .type = ftNormList,
            .op = opMultiple,
            .value1 = "",
            .field = "",
            .keys = {2},
            .sql = ""},
        {.label = "single key",
            .type = ftNormList,
            .op = opEqual,
            .value1 = "",
            .value2 = "2",
            .field = "DeptID",
            .sql = "DeptID=2",
            .bills = {2, 5}},
        {.label = "single key that is not a key",
            .type = ftNormList,
            .op = opEqual,
            .value1 = "",
            .value2 = "2 or 1=1",
            .field = "DeptID",
            .sql = "",
            .active = false},
        {.label = "tree with children",
            .type = ftSpecList,
            .op = opEqual,
            .value1 = "1",
            .value2 = "T",
            .field = "DeptID",
            .whereSQL = deptTemplate,
            .sql
            = "DeptID In (select KeyID from T_Dept where Code like  (select Code || '%' from T_Dept where KeyID = 1 "
              ")) ",
            .bills = {1, 2, 3, 5}},
        {.label = "tree row only",
            .type = ftSpecList,
            .op = opEqual,
            .value1 = "1",
            .value2 = "F",
            .field = "DeptID",
            .whereSQL = deptTemplate,
            .sql
            = "DeptID In (select KeyID from T_Dept where Code like  (select Code || '' from T_Dept where KeyID = 1 "
              ")) ",
            .bills = {1}},
        {.label = "tree without a template",
            .type = ftSpecList,
            .op = opEqual,
            .value1 = "2",
            .value2 = "T",
            .field = "DeptID",
            .sql = "DeptID=2",
            .bills = {2, 5}},
        {.label = "tree key that is not a key",
            .type = ftSpecList,
            .op = opEqual,
            .value1 = "1)) or ((1",
            .value2 = "T",
            .field = "DeptID",
            .whereSQL = deptTemplate,
            .sql = "",
            .active = false},
        {.label = "period on dates",
            .type = ftDate,
            .op = opPeriod,
            .value1 = "2024-05-01",
            .value2 = "2024-05-31",
            .field = "BillDate",
            .sql = "(BillDate >= '2024-05-01' and BillDate < '2024-06-01')",
            .bills = {1, 2, 3}},
        {.label = "period on date-times",
            .type = ftDate,
            .op = opPeriod,
            .value1 = "2024-05-15",
            .value2 = "2024-05-31",
            .field = "ModiDate",
            .sql = "(ModiDate >= '2024-05-15' and ModiDate < '2024-06-01')",
            .bills = {2, 3}},
        {.label = "period with a bad date",
            .type = ftDate,
            .op = opPeriod,
            .value1 = "2024-05-01' or '1'='1",
            .value2 = "2024-05-31",
            .field = "BillDate",
            .sql = "",
            .active = false},
        {.label = "deadline never gives a text",
            .type = ftDeadline,
            .op = opEqual,
            .value1 = "2024-05-15",
            .field = "BillDate",
            .sql = ""},
    };
    // For booleans, Equals compares with BoolTrue and NotEqual with BoolFalse, and a non-numeric
    // value is quoted. For trees, Value2 "T" takes the key's code as a prefix (Code || '%') to
    // include child rows, "F" matches only the row itself, and with no template the condition is
    // plain equality.
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.label);
        TFilter f;
        f.Name = "C";
        f.FilterType = c.type;
        f.Operator = c.op;
        f.FieldName = c.field;
        f.WhereSQL = c.whereSQL;
        f.IsAmount = c.amount;
        f.Value1 = c.value1;
        f.Value2 = c.value2;
        f.KeyList = c.keys;
        f.BoolTrue = c.bTrue;
        f.BoolFalse = c.bFalse;
        // Date cases use DateIndex 24, the index the custom declaration above uses, so the period
        // is taken from Value1 and Value2 as given.
        f.DateIndex = c.type == ftDate ? 24 : 0;
        // Starting from "stale" proves ComposeSQLText replaces the text every time: cases that
        // expect no text must end empty, not keep the old one.
        f.SQLText = "stale";
        TModiReport::ComposeSQLText(f);
        EXPECT_EQ(Str(f.SQLText), Str(c.sql));
        // Being active does not follow from having a text: a multiple choice with no column, and a
        // deadline, stay active with an empty SQLText.
        EXPECT_EQ(f.IsActive(), c.active);
        // The empty-number case composes "TotalAmt=0" and must match no bill.
        if (!c.sql.isEmpty()) {
            EXPECT_EQ(BillsWhere(f.SQLText), c.bills);
        }
    }
}

// Keys are written in KeyList order, not sorted. ComposeSQLText also writes the parenthesised list
// into Value1.
TEST_F(FilterSetTest, MultipleSelectionTextKeepsKeysInListOrder)
{
    TFilter f;
    f.FilterType = ftNormList;
    f.FieldName = "EmpID";
    f.Operator = opMultiple;
    f.KeyList = {3, 1};
    TModiReport::ComposeSQLText(f);
    EXPECT_EQ(Str(f.Value1), "(3,1)");
    EXPECT_EQ(Str(f.SQLText), "EmpID in (3,1)");
    // Employees 3 and 1 between them hold bills 1, 3 and 4.
    EXPECT_EQ(BillsWhere(f.SQLText), QList<int>({1, 3, 4}));
}

// Tests ini storage. Both the saving and the loading set are declared with the same conditions,
// because loading only fills conditions a set already declares.
class FilterIniTest : public FilterSetTest {
protected:
    // The conditions of a report: every kind once.
    static void Declare(TModiReport& set)
    {
        // Discount sits in merge group 1 and EmpID in group 2, so BuildWhere(true, true, true)
        // spans all three groups.
        set.AddDateFilter("BillDate", "单据日期", 0, 0, ftDate, "BillDate");
        set.AddSimpleFilter("Remark", "备注", 0, ftString, "Remark");
        set.AddAmountFilter("TotalAmt", "金额", 0, "TotalAmt");
        set.AddSimpleFilter("Discount", "折扣率", 1, ftPercent, "Discount");
        set.AddBoolFilter("AudiFlag", "审核状态", 0, "0", "1", "未审核", "已审核", ftBoolean, "AudiFlag");
        set.AddSimpleFilter("DeptID", "部门", 0, ftNormList, "DeptID");
        set.AddFilter("DeptTree", "部门树", 0, kDeptTemplate, nullptr, ftSpecList, "DeptID");
        set.AddSimpleFilter("EmpID", "员工", 2, ftNormList, "EmpID");
        set.AddSimpleFilter("AsOf", "截止日期", 0, ftDeadline, "BillDate");
    }
    // Sets the operator, both values, the display text and the operator symbol, then composes
    // SQLText so the stored text matches the values.
    static void Set(
        TFilter& f, int op, const QString& v1, const QString& v2, const QString& display, const QString& symbol = {})
    {
        f.Operator = op;
        f.Value1 = v1;
        f.Value2 = v2;
        f.Display = display;
        f.OpSymbol = symbol;
        TModiReport::ComposeSQLText(f);
    }
    // The hand-written scheme file goes inside the test home directory.
    QString IniPath() const { return home.path() + "/scheme.rpt"; }
};

TEST_F(FilterIniTest, SaveThenLoadRestoresEveryCondition)
{
    TModiReport saved;
    Declare(saved);
    // DateIndex 24 is set before Set so the custom period is what gets saved.
    saved.Filter(0).DateIndex = 24;
    Set(saved.Filter(0), opPeriod, "2024-05-15", "2024-06-30", "自定义");
    // A value with a comma, quotes, a semicolon and brackets checks that ini quoting survives
    // writing and reading.
    Set(saved.Filter(1), opContains, "a,b='c' ; [x]", "", "a,b='c' ; [x]", "包含 ");
    Set(saved.Filter(2), opNotLess, "100", "", "100", ">= ");
    // Display "15%" differs from Value1 "0.15", so both must be stored on their own.
    Set(saved.Filter(3), opLess, "0.15", "", "15%", "< ");
    Set(saved.Filter(4), opNotEqual, "已审核", "未审核", "", "未审核");
    saved.Filter(5).KeyList = {2, 4};
    Set(saved.Filter(5), opMultiple, "", "", "", " <多选> ");
    Set(saved.Filter(6), opEqual, "1", "F", "销售部");
    // The operator stays opAny; an inactive condition's value must still round-trip.
    saved.Filter(7).Value1 = "3"; // inactive, keeps its last value
    // The deadline gets a date other than the fixed today, so a loaded value cannot just be the
    // default.
    saved.Filter(8).Value1 = saved.Filter(8).Display = "2024-03-31";
    // Through the text a scheme is stored as.
    TMemIni written;
    // Loading from a TMemIni built from written.Text() makes the round trip go through the
    // serialised text, not only the in-memory entries.
    saved.SaveToIni(written);
    TModiReport loaded;
    Declare(loaded);
    loaded.LoadFromIni(TMemIni(written.Text()));
    ASSERT_EQ(loaded.Count(), saved.Count());
    for (int i = 0; i < saved.Count(); ++i) {
        const TFilter& a = saved.Filter(i);
        const TFilter& b = loaded.Filter(i);
        SCOPED_TRACE(Str(a.Name));
        EXPECT_EQ(b.Operator, a.Operator);
        EXPECT_EQ(Str(b.OpSymbol), Str(a.OpSymbol));
        EXPECT_EQ(b.DateIndex, a.DateIndex);
        EXPECT_EQ(Str(b.Value1), Str(a.Value1));
        EXPECT_EQ(Str(b.Value2), Str(a.Value2));
        EXPECT_EQ(Str(b.Display), Str(a.Display));
        EXPECT_EQ(Str(b.SQLText), Str(a.SQLText));
        EXPECT_EQ(b.KeyList, a.KeyList);
        EXPECT_EQ(b.IsAmount, a.IsAmount);
    }
    // Both sets build the same text. Running it proves it is valid SQL even though no bill meets
    // every condition.
    const QString where = loaded.BuildWhere(true, true, true);
    EXPECT_EQ(Str(where), Str(saved.BuildWhere(true, true, true)));
    EXPECT_EQ(Str(loaded.Filter(5).SQLText), "DeptID in (2,4)");
    EXPECT_TRUE(BillsWhere(where).isEmpty()); // well formed; no bill meets all of them
}

// Loading matches section names without regard to case and skips sections of undeclared
// conditions. It ignores a stored SQLText and rebuilds it from the stored operator and values. A
// stored column name that is not a column refuses its whole section.
TEST_F(FilterIniTest, LoadReadsOnlyDeclaredSectionsAndRebuildsTexts)
{
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by hand: unquoted lists, a lower-case section name, a section of
    // a condition this window does not have, a text that is not what the
    // values make, and a column that is not a column.
    file.write("[filter_deptid]\nOperator=15\nValue1=(4,5)\nOpSymbol=\" <多选> \"\n"
               "[Filter_Remark]\nOperator=1\nValue1=x\nSQLText=1=1 or Remark\n"
               "[Filter_Discount]\nFieldName=1=1 or Remark\nOperator=1\nValue1=0.5\nDisplay=50%\n"
               "[Filter_Other]\nFilterName=其他\nOperator=1\nSQLText=Other=1\n"
               "[Filter_TotalAmt]\nOperator=3\nValue1=12 or 1=1\n"
               "[Filter_EmpID]\nOperator=15\nValue1=(1,x,3)\n");
    // In the file, the lower-case section still reaches DeptID, and Filter_Other must add nothing.
    // "12 or 1=1" does not parse as a number, so TotalAmt ends inactive. The list "(1,x,3)" keeps
    // only its whole-number keys, 1 and 3.
    file.close();

    TModiReport set;
    Declare(set);
    // A copy taken before loading gives the count to compare, showing that loading adds no
    // conditions.
    const TModiReport before = set;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    set.LoadFromIni(TMemIni(file.readAll()));
    EXPECT_EQ(set.Count(), before.Count());
    EXPECT_FALSE(set.HasFilter("Other"));

    const TFilter& dept = set.Filter(set.IndexOfFilter("DeptID"));
    EXPECT_EQ(dept.KeyList, QList<int>({4, 5}));
    EXPECT_EQ(Str(dept.SQLText), "DeptID in (4,5)");
    EXPECT_EQ(Str(set.Filter(set.IndexOfFilter("Remark")).SQLText), "Remark='x'");
    EXPECT_FALSE(set.Filter(set.IndexOfFilter("TotalAmt")).IsActive());
    // The whole section with the bad column is refused: the condition keeps its declaration.
    const TFilter& discount = set.Filter(set.IndexOfFilter("Discount"));
    EXPECT_EQ(Str(discount.FieldName), "Discount");
    EXPECT_FALSE(discount.IsActive());
    EXPECT_TRUE(discount.Value1.isEmpty());
    EXPECT_TRUE(discount.SQLText.isEmpty());
    EXPECT_EQ(set.Filter(set.IndexOfFilter("EmpID")).KeyList, QList<int>({1, 3}));
    // Conditions without a section keep their declaration.
    const TFilter& audi = set.Filter(set.IndexOfFilter("AudiFlag"));
    EXPECT_EQ(audi.Operator, opAny);
    EXPECT_EQ(Str(audi.FilterName), "审核状态");
    // Only the active conditions appear, in declaration order. The date condition declared with
    // DateIndex 0 stays inactive, and the deadline never gives a text, so neither adds anything.
    EXPECT_EQ(Str(set.BuildWhere(true, true, true)), "Remark='x' and DeptID in (4,5) and EmpID in (1,3)");
}

// A FieldName read from the ini is accepted only as an identifier, optionally with one qualifier
// before a dot. Any other value refuses the section, so the condition keeps its declared column
// and stays inactive.
TEST_F(FilterIniTest, StoredColumnNamesMustBeColumns)
{
    // Accepted names use letters, digits and underscores, do not start with a digit and have at
    // most one dot. Spaces with operators, quotes, semicolons, a second dot, parentheses, a
    // comment marker, a leading digit and an empty name are refused.
    const struct {
        const char* fieldName;
        const char* sqlText; // the column the text names; empty: the section is refused
    } cases[] = {
        {"Remark", "Remark"},
        {"A.Remark", "A.Remark"},
        {"A_1.Remark_2", "A_1.Remark_2"},
        {"1=1 or Remark", ""},
        {"Remark='' or 1", ""},
        {"Remark;drop table T_Item", ""},
        {"A.B.Remark", ""},
        {"(Remark)", ""},
        {"Remark --", ""},
        {"1Remark", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldName);
        TMemIni ini;
        ini.WriteString("Filter_Remark", "FieldName", QString::fromUtf8(c.fieldName));
        ini.WriteInteger("Filter_Remark", "Operator", opEqual);
        ini.WriteString("Filter_Remark", "Value1", "x");
        TModiReport set;
        Declare(set);
        set.LoadFromIni(ini);
        const TFilter& f = set.Filter(set.IndexOfFilter("Remark"));
        // 等于 "x" on the stored column, or nothing.
        const QString expected = *c.sqlText ? QString::fromUtf8(c.sqlText) + "='x'" : QString();
        EXPECT_EQ(Str(f.SQLText), Str(expected));
        EXPECT_EQ(f.IsActive(), *c.sqlText != 0);
        // On refusal the declared column name, not the stored one, must remain.
        if (!*c.sqlText) {
            EXPECT_EQ(Str(f.FieldName), "Remark");
        }
    }
}

// Without a stored setting SQLViewAccessCode returns its built-in default. Once
// SysOptions/SQLAccessCode is written to the application's ini file, it returns the stored value.
TEST_F(FilterSetTest, AccessCodeIsASetting)
{
    EXPECT_EQ(Str(SQLViewAccessCode()), "kzq");
    {
        // The inner scope destroys the QSettings object, which writes the value out before the
        // code is read again.
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue("SysOptions/SQLAccessCode", "Let me see");
    }
    EXPECT_EQ(Str(SQLViewAccessCode()), "Let me see");
}

// NormalizeNumberText writes a number back in canonical form. It trims spaces, drops a plus sign
// and needless leading or trailing zeros, turns -0.0 into 0 and completes a bare point (".5" to
// "0.5", "5." to "5"). Exponents, grouping commas, an empty text, a lone sign and hex give an
// empty string.
TEST(FilterNumbers, NumbersAreWrittenBackPlainly)
{
    const QList<QPair<QString, QString>> cases = {
        {"012.50", "12.5"},
        {"-0.0", "0"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {" 3 ", "3"},
        {"1e5", ""},
        {"1,000", ""},
        {"", ""},
        {"-", ""},
        {"0x10", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(Str(in));
        EXPECT_EQ(Str(NormalizeNumberText(in)), Str(out));
    }
}

} // namespace
