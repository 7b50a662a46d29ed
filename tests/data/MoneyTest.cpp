#include "Money.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "NumberPicture.h"

TEST(Money, ParseAcceptsUsualForms)
{
    struct Case {
        const char* text;
        int64_t raw;
    } cases[] = {
        {"0", 0},
        {"12", 120000},
        {"1,234.56", 12345600},
        {"-12.3", -123000},
        {"(12.30)", -123000},
        {"¥12", 120000},
        {" 7.0001 ", 70001},
        {"0.00005", 1},
        {"0.00004", 0},
        {"-0.00005", -1},
        {"", 0},
        {".5", 5000},
        {"+3", 30000},
    };
    for (const Case& c : cases) {
        const auto m = Money::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
    for (const char* bad : {"abc", "1.2.3", "12a", "-", "1,2.3,4", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Money, FormatsAndRounds)
{
    EXPECT_EQ(Money::fromRaw(12345678).format(), "1,234.57");
    EXPECT_EQ(Money::fromRaw(-12345678).format(), "-1,234.57");
    EXPECT_EQ(Money::fromRaw(5).format(), "0.00");
    EXPECT_EQ(Money::fromRaw(50).format(), "0.01"); // half away from zero
    EXPECT_EQ(Money::fromRaw(-50).format(), "-0.01");
    EXPECT_EQ(Money::fromRaw(1234567890000).format(2, false), "123456789.00");
    EXPECT_EQ(Money::fromRaw(12345000).editText(), "1234.5");
    EXPECT_EQ(Money::fromRaw(12340000).editText(), "1234");
    EXPECT_EQ(Money::fromRaw(-1).editText(), "-0.0001");
    EXPECT_EQ(Money::fromRaw(12345678).formatPicture("#,##0.00"), "1,234.57");
    EXPECT_EQ(Money::fromRaw(12345000).formatPicture("0.##"), "1234.5");
    EXPECT_EQ(Money().formatPicture("#,##0.00;;#"), "");
    EXPECT_EQ(Money::fromRaw(10000).formatPicture("#,##0.00;;#"), "1.00");
    EXPECT_EQ(Money::fromRaw(12355).rounded(2).raw(), 12400);
    EXPECT_EQ(Money::fromRaw(-12350).rounded(2).raw(), -12400);
    EXPECT_EQ(Money::fromYuan(100).scaled(0.85, 2), Money::fromYuan(85));
    EXPECT_EQ(Money::fromRaw(3333).scaled(1.0 / 3, 4).raw(), 1111);
    // Halves to the even neighbour; anything past the half goes up.
    const struct {
        int64_t raw, expected;
    } evens[] = {{12350, 12400}, {12250, 12200}, {12251, 12300}, {-12250, -12200}, {-12350, -12400}, {12349, 12300}};
    for (const auto& c : evens)
        EXPECT_EQ(Money::fromRaw(c.raw).roundedHalfEven(2).raw(), c.expected) << c.raw;
}

TEST(Money, SumsStayExact)
{
    Money total;
    for (int i = 0; i < 1000; ++i)
        total += *Money::parse("0.10");
    EXPECT_EQ(total, Money::fromYuan(100));
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(15000))).raw(), 15000);
    EXPECT_EQ(Money::fromVariant(QVariant(QString("15000"))).raw(), 15000);
}

// Amounts at the ends of the 64-bit range: sums and differences refuse to
// wrap, rounding and doubles stop at the end they pass, the ends print exactly.
TEST(Money, TheEndsOfTheRangeNeverWrap)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const Money nineHundredTrillion = Money::fromYuan(900000000000000);
    const struct {
        const char* name;
        std::optional<Money> result;
        std::optional<int64_t> expected; // nullopt: refused
    } sums[] = {
        {"two 900-trillion lines", Money::checkedAdd(nineHundredTrillion, nineHundredTrillion), std::nullopt},
        {"the largest plus nothing", Money::checkedAdd(Money::fromRaw(kMax), Money()), kMax},
        {"the largest plus one", Money::checkedAdd(Money::fromRaw(kMax), Money::fromRaw(1)), std::nullopt},
        {"the smallest less one", Money::checkedSub(Money::fromRaw(kMin), Money::fromRaw(1)), std::nullopt},
        {"nothing less the smallest", Money::checkedSub(Money(), Money::fromRaw(kMin)), std::nullopt},
        {"the largest less itself", Money::checkedSub(Money::fromRaw(kMax), Money::fromRaw(kMax)), 0},
        {"a debit and a credit", Money::checkedAdd(Money::fromRaw(kMax), Money::fromRaw(kMin)), -1},
    };
    for (const auto& c : sums) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.has_value(), c.expected.has_value());
        if (c.expected)
            EXPECT_EQ(c.result->raw(), *c.expected);
    }

    // Rounding past an end gives the nearest amount that fits, same sign.
    EXPECT_EQ(Money::fromRaw(kMax).rounded(0).raw(), 9223372036854770000);
    EXPECT_EQ(Money::fromRaw(kMin).rounded(0).raw(), -9223372036854770000);
    EXPECT_EQ(Money::fromRaw(kMax).roundedHalfEven(2).raw(), 9223372036854775800);
    EXPECT_EQ(Money::fromRaw(9223372036854775750).roundedHalfEven(2).raw(), 9223372036854775800);
    // Printed on the magnitude: exact at both ends.
    EXPECT_EQ(Money::fromRaw(kMax).format(), "922,337,203,685,477.58");
    EXPECT_EQ(Money::fromRaw(kMax).format(0), "922,337,203,685,478");
    EXPECT_EQ(Money::fromRaw(kMin).format(), "-922,337,203,685,477.58");
    EXPECT_EQ(Money::fromRaw(kMin).editText(), "-922337203685477.5808");
    EXPECT_EQ(ChineseUpperAmount(Money::fromRaw(kMin)).left(1), "负");

    // Doubles beyond the range stop at its end instead of turning negative.
    const struct {
        double value;
        int64_t raw;
    } doubles[] = {{1e30, kMax}, {-1e30, kMin}, {9.3e18, kMax}, {std::nan(""), 0}, {9.0e18, 9000000000000000000}};
    for (const auto& c : doubles) {
        EXPECT_EQ(Money::fromVariant(QVariant(c.value)).raw(), c.raw) << c.value;
        EXPECT_EQ(Money::fromVariant(QVariant(QString::number(c.value, 'g', 17))).raw(), c.raw) << c.value;
    }
    EXPECT_EQ(Money::fromDouble(1e15).raw(), kMax);
    EXPECT_EQ(Money::fromDouble(-1e15).raw(), kMin);
    EXPECT_EQ(Money::fromYuan(900000000000000).scaled(2.0, 2).raw(), 9223372036854775800);
    EXPECT_EQ(Money::fromYuan(900000000000000).scaled(-2.0, 2).raw(), -9223372036854775800);
}

// The printer's edges, where the three value types part ways: exact digits of
// extreme amounts and integers, doubles printed as written, sections chosen
// after rounding, literal and empty sections.
TEST(NumberPicture, PrintsEveryValueTypeAlike)
{
    struct Case {
        QString printed;
        const char* expected;
    };
    const qint64 maxRaw = std::numeric_limits<qint64>::max();
    const Case cases[] = {
        {FormatMoneyPicture(Money::fromRaw(maxRaw), "#,##0.0000"), "922,337,203,685,477.5807"},
        {FormatMoneyPicture(Money::fromRaw(maxRaw), "#,##0.00"), "922,337,203,685,477.58"},
        {FormatMoneyPicture(Money::fromRaw(-maxRaw), "#,##0.00;(#,##0.00)"), "(922,337,203,685,477.58)"},
        {FormatMoneyPicture(Money::fromRaw(9999999950), "#,##0.00"), "1,000,000.00"}, // the carry runs through
        {FormatIntegerPicture(std::numeric_limits<qint64>::min(), "#,##0"), "-9,223,372,036,854,775,808"},
        {FormatIntegerPicture(9007199254740993, "0"), "9007199254740993"}, // beyond a double's integers
        {FormatFloatPicture(1e20, "#,##0"), "100,000,000,000,000,000,000"},
        {FormatFloatPicture(0.1 + 0.2, "0.################"), "0.3"},
        {FormatFloatPicture(1.005, "0.00"), "1.01"},
        {FormatFloatPicture(-1.005, "0.00"), "-1.01"},
        {FormatFloatPicture(std::nan(""), "0.00"), "0.00"},
        {FormatMoneyPicture(Money::fromRaw(-12345), ""), "-1.2345"}, // empty: every digit
        {FormatFloatPicture(-0.5, ""), "-0.5"},
        {FormatIntegerPicture(0, "0.00;(0.00);-"), "-"}, // a literal zero section
        {FormatMoneyPicture(Money::fromRaw(40), "0.00;(0.00);0.0"), "0.0"}, // rounds to zero: the zero section
        {FormatMoneyPicture(Money::fromRaw(-40), "0.00;(0.00);"), ""}, // an empty zero section prints nothing
        {FormatMoneyPicture(Money::fromRaw(-40), "0.00;(0.00)"), "0.00"}, // no zero section, no sign
        {FormatMoneyPicture(Money::fromRaw(-10000), "0.00;"), "-1.00"}, // an empty negative section
        {FormatMoneyPicture(Money::fromRaw(12345), "0.00%"), "123.45%"},
        {FormatIntegerPicture(3, "0%"), "300%"},
        {FormatMoneyPicture(Money::fromRaw(70000), "000.0"), "007.0"},
        {FormatMoneyPicture(Money::fromRaw(5000), "#.##"), ".5"},
        {FormatMoneyPicture(Money::fromRaw(-12300), "¥#,##0.00"), "-¥1.23"},
        {FormatMoneyPicture(Money::fromRaw(-12300), "¥#,##0.00;¥(#,##0.00)"), "¥(1.23)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.printed.toStdString(), c.expected);
}

// Amounts under the usual pictures are printed from the integer; the same
// value as a double is printed from its decimal digits. Below 10^10 yuan a
// double written to 15 digits is the amount exactly, so both must agree on
// every picture: rounding and its carries, separators, padding, sections
// chosen after rounding, literal and empty sections.
TEST(NumberPicture, AmountsPrintAsTheSameDecimalWrittenAsADouble)
{
    const QStringList pictures = {"#,##0.00", "0.##", "#,##0.00;;#", "#,##0.0000;;#", "0.00;(0.00);零", "000,000.0",
        "#.##", "¥#,##0.00", "0", "#,##0.", "0.0000", "", "#,##0.00;", "0.00;-0.00;-", "无", "0.##;(#.##)", "0.0;;",
        "#,##0.000 元", "0.00;0.00;;", "00.0##"};
    QList<qint64> raws = {0, 1, -1, 4, 5, 49, 50, -50, 51, 99, 4999, 5000, -5000, 9949, 9950, 9999, 99995, -99995,
        12345678, -12345678, 999999995000, 99999999999999, -99999999999999};
    quint64 x = 88172645463325252ULL; // a fixed sweep of amounts of every size
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const qint64 magnitude = qint64(x % 100000000000000ULL) >> (i % 40);
        raws.append(i % 3 == 0 ? -magnitude : magnitude);
    }
    for (const QString& picture : pictures) {
        const NumberPicture compiled(picture);
        for (qint64 raw : raws) {
            const QString asAmount = compiled.formatMoney(Money::fromRaw(raw));
            ASSERT_EQ(asAmount, FormatFloatPicture(double(raw) / 10000, picture))
                << raw << " under \"" << picture.toStdString() << '"';
        }
    }
}

TEST(NumberPicture, MoneyFormatPictureForwardsWithItsDefault)
{
    EXPECT_EQ(Money::fromRaw(-10000).formatPicture("#,##0.00;(#,##0.00)"), "(1.00)");
    EXPECT_EQ(Money::fromRaw(-12345678).formatPicture(""), "-1,234.57");
    EXPECT_EQ(Money::fromRaw(2560).formatPicture("0.0%"), "25.6%");
}

TEST(Money, CapitalNumeralsAsWrittenOnCheques)
{
    const struct {
        const char* amount;
        const char* upper;
    } cases[] = {
        {"0", "零元整"},
        {"0.05", "伍分"},
        {"0.5", "伍角"},
        {"0.005", "壹分"}, // rounded to the fen, half away from zero
        {"10", "壹拾元整"},
        {"10.50", "壹拾元伍角"},
        {"101", "壹佰零壹元整"},
        {"1010", "壹仟零壹拾元整"},
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"100.05", "壹佰元零伍分"},
        {"100010", "壹拾万零壹拾元整"},
        {"1000000.01", "壹佰万元零壹分"},
        {"100000001", "壹亿零壹元整"},
        {"200000000.10", "贰亿元壹角"},
        {"10000000000", "壹佰亿元整"},
        {"1000000000000", "壹万亿元整"},
        {"1234567890123.45", "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁元肆角伍分"},
        {"-1234.56", "负壹仟贰佰叁拾肆元伍角陆分"},
        {"-0.05", "负伍分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ChineseUpperAmount(*Money::parse(QString::fromLatin1(c.amount))), QString::fromUtf8(c.upper));
    }
}
