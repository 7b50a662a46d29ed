/*
 * Tests the shared helper functions against fixed inputs, one TEST per group of helpers. The
 * groups are text and SQL string handling, number and font formatting, date range presets and
 * frequency stepping, pinyin initials, and message boxes. Tests that depend on today fix the date
 * through Clock. A TestHome records prompts instead of showing them, so each out-of-range call is
 * checked by the text it would have shown.
 */
#include "MWStdFun.h"

#include <gtest/gtest.h>

#include "Clock.h"
#include "TestHome.h"

TEST(MWStdFun, PadNumber)
{
    struct Case {
        qint64 n;
        int width;
        const char* expected;
    } cases[] = {{7, 4, "0007"}, {12345, 4, "2345"}, {0, 4, "0000"}, {9999, 4, "9999"}, {42, 0, "42"}};
    for (const Case& c : cases)
        EXPECT_EQ(PadNumber(c.n, c.width), QString::fromLatin1(c.expected)) << c.n << " " << c.width;
}

TEST(MWStdFun, GetSQLSection)
{
    const QString text = "--A001\nselect 1\n--A002\n--B001\nselect 2\n--B002\n";
    // The section starts at the start marker and runs up to, not including, the end marker.
    EXPECT_EQ(GetSQLSection(text, "--A001", "--A002"), "--A001\nselect 1\n");
    EXPECT_EQ(GetSQLSection(text, "--B001", "--B002"), "--B001\nselect 2\n");
    // The end marker also occurs before the start: first occurrences count.
    EXPECT_EQ(GetSQLSection("--X002 --X001 body --X002", "--X001", "--X002"), "");
    EXPECT_EQ(GetSQLSection(text, "--C001", "--C002"), "");
    EXPECT_EQ(GetSQLSection(text, "--A001", "--Missing"), "");
    // An empty start or end marker returns the whole text unchanged.
    EXPECT_EQ(GetSQLSection(text, "", "--A002"), text);
    EXPECT_EQ(GetSQLSection(text, "--A001", ""), text);
    EXPECT_EQ(GetSQLSection("", "--A001", "--A002"), "");
}

TEST(MWStdFun, TextUtilities)
{
    // CutBetween removes the start marker and the text after it but keeps the end marker: "keep
    // [cut] this" becomes "keep ] this". An empty start marker gives an empty result.
    EXPECT_EQ(CutBetween("keep [cut] this", "[", "]"), "keep ] this");
    EXPECT_EQ(CutBetween("no markers", "[", "]"), "no markers");
    EXPECT_EQ(CutBetween("x", "", "]"), "");
    EXPECT_EQ(RemoveText("账户名称：", "："), "账户名称");
    EXPECT_EQ(RemoveText("aaa", ""), "aaa");
    EXPECT_EQ(StripChar("1,234,567", ','), "1234567");
    EXPECT_EQ(RepeatText("ab", 3), "ababab");
    EXPECT_EQ(RepeatText("ab", 0), "");
    // IniKeyOf reads the integer before the first '=', giving 0 when it is not a number or there
    // is no '='. IniValueOf keeps everything after the first '=', including later ones.
    EXPECT_EQ(IniKeyOf("12=收入单"), 12);
    EXPECT_EQ(IniKeyOf("abc=1"), 0);
    EXPECT_EQ(IniKeyOf("no equals"), 0);
    EXPECT_EQ(IniValueOf("12=a=b"), "a=b");
    EXPECT_EQ(IniValueOf("12"), "");
    // The placeholder is matched without regard to case, so both spellings become 5.
    EXPECT_EQ(ReplacePlaceholder("where ##billkeyid = ##BillKeyID", "##BillKeyID", "5"), "where 5 = 5");
    EXPECT_EQ(AbsInt64(-5), 5);
}

TEST(MWStdFun, ExtractTableNames)
{
    // Table names come back lower-cased, and only the first table after FROM counts.
    EXPECT_EQ(ExtractTableName("select * from T_Trader where 1=1"), "t_trader");
    EXPECT_EQ(ExtractTableName("select a,b\nFROM T_Item,T_ItemTp"), "t_item");
    EXPECT_EQ(ExtractTableName("select 1"), "");
    EXPECT_EQ(ExtractMainTable("select * from T_Account"), "t_account");
    // When FROM is followed by a subquery, the table inside it is taken, with or without a where
    // clause.
    EXPECT_EQ(ExtractMainTable("select * from (select * from m_rinvo where x=1) a"), "m_rinvo");
    EXPECT_EQ(ExtractMainTable("select * from (select * from m_rinvo) a"), "m_rinvo");
    EXPECT_EQ(ExtractMainTable("select KeyID, treeindent(Code)||Name as Name from T_Dept order by Code"), "t_dept");
}

TEST(MWStdFun, BuildNumberFormat)
{
    // Two decimals give "#,##0.00" with both middle flags set and "0.##" with all flags off. The
    // last flag appends ";;#".
    EXPECT_EQ(BuildNumberFormat(2, true, true, false), "#,##0.00");
    EXPECT_EQ(BuildNumberFormat(2, false, false, false), "0.##");
    EXPECT_EQ(BuildNumberFormat(3, true, true, true), "#,##0.000;;#");
    EXPECT_EQ(BuildNumberFormat(0, true, true, false), "#,##0");
}

TEST(MWStdFun, FontStyleBits)
{
    QFont f;
    // Bits 1 and 4 turn on bold and underline and leave italic off, and FontStyleToBits gives back
    // 5.
    BitsToFontStyle(1 | 4, f);
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_EQ(FontStyleToBits(f), 5);
    BitsToFontStyle(0xF0 | 2, f); // only the low four bits count
    EXPECT_EQ(FontStyleToBits(f), 2);
}

namespace {
// One preset check: the fixed today, the preset index, and the expected first and last day.
struct PresetCase {
    const char* today;
    int index;
    const char* from;
    const char* to;
};
} // namespace

TEST(MWStdFun, DateRangePresets)
{
    TestHome home;
    // Weeks run Sunday to Saturday. A Wednesday's 本周 starts on the Sunday before, and a Sunday
    // starts its own week.
    const PresetCase cases[] = {
        {"2026-12-09", 2, "2026-12-06", "2026-12-12"}, // 本周 on a Wednesday
        {"2026-12-13", 2, "2026-12-13", "2026-12-19"}, // 本周 on a Sunday
        {"2026-12-12", 2, "2026-12-06", "2026-12-12"}, // 本周 on a Saturday
        {"2026-12-09", 3, "2026-12-06", "2026-12-09"}, // 本周至今
        {"2026-02-15", 22, "2026-04-01", "2026-07-31"}, // 下季度 in February spans four months
        {"2026-02-15", 4, "2026-02-01", "2026-02-28"}, // 本月
        {"2026-05-20", 6, "2026-04-01", "2026-06-30"}, // 本季度
        {"2026-03-31", 14, "2026-02-01", "2026-02-28"}, // 上月至上月今日, day clipped
        {"2026-03-31", 13, "2026-02-01", "2026-02-28"}, // 上月
        {"2026-01-10", 13, "2025-12-01", "2025-12-31"}, // 上月 across the year
        {"2026-02-15", 15, "2025-10-01", "2025-12-31"}, // 上季度
        {"2026-05-31", 16, "2026-01-01", "2026-02-28"}, // 上季至上季今日
        {"2024-02-29", 18, "2023-01-01", "2023-02-28"}, // 去年至去年今日 from a leap day
        {"2026-12-09", 11, "2026-11-29", "2026-12-05"}, // 上周
        {"2026-12-09", 12, "2026-11-29", "2026-12-02"}, // 上周至上周今日
        {"2026-12-09", 19, "2026-12-13", "2026-12-19"}, // 下周
        {"2026-12-09", 20, "2026-12-13", "2027-01-09"}, // 下4周
        {"2026-12-09", 21, "2027-01-01", "2027-01-31"}, // 下月
        {"2026-12-31", 21, "2027-01-01", "2027-01-31"}, // 下月 from the year's last day
        {"2027-01-31", 21, "2027-02-01", "2027-02-28"}, // 下月 from a 31st into February
        {"2026-12-09", 23, "2027-01-01", "2027-12-31"}, // 下年度
        {"2026-12-09", 10, "2026-12-08", "2026-12-08"}, // 昨天
    };
    for (const PresetCase& c : cases) {
        // Each case fixes today's date before the preset is computed from it.
        Clock::setFixedDate(QDate::fromString(c.today, Qt::ISODate));
        QDate from, to;
        ASSERT_TRUE(DateRangePreset(c.index, from, to));
        EXPECT_EQ(from.toString(Qt::ISODate), c.from) << c.today << " #" << c.index;
        EXPECT_EQ(to.toString(Qt::ISODate), c.to) << c.today << " #" << c.index;
    }
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST(MWStdFun, DateRangeOutOfRange)
{
    TestHome home;
    const QDate before(2020, 1, 2);
    // Indexes 0 and 24 have names but no range. Like -1 and 25, they return false, leave both
    // dates untouched and show the out-of-range prompt.
    for (int index : {0, 24, -1, 25}) {
        QDate from = before, to = before;
        EXPECT_FALSE(DateRangePreset(index, from, to));
        EXPECT_EQ(from, before);
        EXPECT_EQ(to, before);
        EXPECT_EQ(home.prompt().lastText(), "传入参数超范围。");
    }
    EXPECT_EQ(DateRangeName(0), "所有日期");
    EXPECT_EQ(DateRangeName(24), "自定义");
    EXPECT_EQ(DateRangeName(22), "下季度");
    // The prompt is cleared so the text checked next can only come from DateRangeName(25).
    home.prompt().clear();
    EXPECT_EQ(DateRangeName(25), "");
    EXPECT_EQ(home.prompt().lastText(), "传入参数超范围。");
}

TEST(MWStdFun, NextDateByFrequency)
{
    struct Case {
        int freq;
        const char* from;
        const char* next;
    } cases[] = {
        {15, "2026-01-31", "2026-02-16"},
        {15, "2026-02-10", "2026-02-25"},
        {15, "2026-02-14", "2026-02-28"},
        {15, "2024-02-14", "2024-02-29"},
        {15, "2026-03-01", "2026-03-16"},
        {15, "2026-03-16", "2026-04-01"},
        {15, "2026-12-20", "2027-01-05"},
        {1, "2026-12-31", "2027-01-01"},
        {7, "2026-12-30", "2027-01-06"},
        {28, "2026-02-01", "2026-03-01"},
        {30, "2026-01-31", "2026-02-28"},
        {90, "2026-11-30", "2027-02-28"},
        {360, "2024-02-29", "2025-02-28"},
        {180, "2026-08-31", "2027-02-28"},
        {0, "2026-05-05", "2026-05-05"},
        {999, "2026-05-05", "2026-05-05"},
    };
    // A month-based step that lands on a day the target month lacks ends on that month's last day,
    // as the 30, 90, 180 and 360 cases show. Frequencies 0 and 999 return the date unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(NextDateByFrequency(c.freq, QDate::fromString(c.from, Qt::ISODate)).toString(Qt::ISODate), c.next)
            << c.freq << " from " << c.from;
}

TEST(MWStdFun, PinyinInitials)
{
    // The typed letters are matched without regard to case against the initials anywhere in the
    // text, not only at its start: "zh" matches the last two initials of 资金账户.
    EXPECT_TRUE(MatchPinyinInitials("zj", "资金"));
    EXPECT_TRUE(MatchPinyinInitials("ZJ", "资金账户"));
    EXPECT_TRUE(MatchPinyinInitials("zh", "资金账户"));
    EXPECT_FALSE(MatchPinyinInitials("a", "abc")); // Latin letters contribute nothing
    EXPECT_FALSE(MatchPinyinInitials("ZZ", "资金"));
    // Digits, spaces and Latin letters add no initial.
    EXPECT_EQ(PinyinInitials("收入单 2012"), "SRD");
    EXPECT_EQ(PinyinInitials("北京ABC上海"), "BJSH");
    // PinyinInitial takes one two-byte code. A single byte, a second byte below 0xA0, and the
    // ranges noted in the cases below give an empty string.
    EXPECT_EQ(PinyinInitial(QByteArray("\xB0\xA1", 2)), "A");
    EXPECT_EQ(PinyinInitial(QByteArray("\xD7\xF9", 2)), "Z");
    EXPECT_EQ(PinyinInitial(QByteArray("\xDB\xDA", 2)), "Z");
    EXPECT_EQ(PinyinInitial(QByteArray("\xD1\x90", 2)), ""); // second byte below 0xA0
    EXPECT_EQ(PinyinInitial(QByteArray("\xD1\xA0", 2)), ""); // the gap D189-D1B8
    EXPECT_EQ(PinyinInitial(QByteArray("\xD8\xA1", 2)), ""); // level-2 character
    EXPECT_EQ(PinyinInitial(QByteArray("\xB0", 1)), "");
}

TEST(MWStdFun, MessageBoxesCarryCaptionsAndButtons)
{
    TestHome home;
    ShowInfo("信息");
    EXPECT_EQ(home.prompt().lastCaption(), "提示");
    ShowError("出错");
    EXPECT_EQ(home.prompt().lastCaption(), "错误");
    // The queued answer is returned instead of a real box, and the request still records its
    // caption.
    home.prompt().answerButton(MsgButton::No);
    EXPECT_EQ(AskYesNo("继续？"), MsgButton::No);
    EXPECT_EQ(home.prompt().lastCaption(), "询问");
    home.prompt().answerButton(MsgButton::Cancel);
    EXPECT_EQ(AskYesNoCancel("保存？"), MsgButton::Cancel);
    const PromptRequest& r = home.prompt().requests().last();
    EXPECT_EQ(r.buttons, (QList<MsgButton> {MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
    EXPECT_EQ(r.icon, MsgIcon::Question);
}
