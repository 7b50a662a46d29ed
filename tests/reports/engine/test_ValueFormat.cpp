// Number pictures, the capital amount, value normalizing and totals.
#include <QDateTime>

#include <gtest/gtest.h>

#include "DBControls.h"
#include "DataSetModel.h"
#include "RecordSet.h"
#include "ReportSamples.h"
#include "ValueFormat.h"

using namespace rpt;

namespace {
using FieldType = rpt::FieldType; // the report's; the data set's is ::FieldType
struct MoneyCase {
    qint64 raw;
    const char* picture;
    const char* expected;
};

// Parameterized over MoneyCase so that each picture runs as its own test instance, named by
// CaseIndexName.
class MoneyPicture : public ::testing::TestWithParam<MoneyCase> { };

// Builds the amount from its raw integer, so no decimal parsing is involved, and compares the
// whole text rather than just the digits.
TEST_P(MoneyPicture, FormatsExactly)
{
    const MoneyCase c = GetParam();
    EXPECT_EQ(formatMoney(Money::fromRaw(c.raw), QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected));
}

// Rounding is half away from zero on the raw value: -50 is -0.005 and prints -0.01, while -49
// (-0.0049) rounds to zero and loses its sign. 99995 (9.9995) carries to 10.00. A third section of
// '#' blanks zero, and a second section replaces the minus sign with its own text. An empty
// picture prints like '#,##0.00'. A trailing point drops the decimals, so 123456789000
// (12345678.9) prints 12,345,679. '$$' asks for the capital amount text.
INSTANTIATE_TEST_SUITE_P(Pictures, MoneyPicture,
    ::testing::Values(MoneyCase {12345678, "#,##0.00", "1,234.57"}, MoneyCase {12345678, "#,##0.0000", "1,234.5678"},
        MoneyCase {12345678, "0.####", "1234.5678"}, MoneyCase {0, "#,##0.00;;#", ""},
        MoneyCase {-12345678, "#,##0.00", "-1,234.57"}, MoneyCase {-50, "#,##0.00", "-0.01"},
        MoneyCase {-49, "0.00", "0.00"}, MoneyCase {5000, "0.##", "0.5"}, MoneyCase {10000, "0.", "1"},
        MoneyCase {123456789000, "#,##0.", "12,345,679"}, MoneyCase {12300, "¥#,##0.00", "¥1.23"},
        MoneyCase {-12300, "#,##0.00;(#,##0.00)", "(1.23)"}, MoneyCase {99995, "0.00", "10.00"},
        MoneyCase {12345678, "", "1,234.57"}, MoneyCase {12345600, "$$", "壹仟贰佰叁拾肆元伍角陆分"}),
    CaseIndexName());

// The raw amount, in the same four-decimal integer as MoneyCase, and the capital text it must
// produce.
struct CapitalCase {
    qint64 raw;
    const char* expected;
};

class CapitalAmount : public ::testing::TestWithParam<CapitalCase> { };

// The text is built from the raw amount alone; no picture takes part.
TEST_P(CapitalAmount, WritesTheBillText)
{
    EXPECT_EQ(chineseCapitalAmount(Money::fromRaw(GetParam().raw)), QString::fromUtf8(GetParam().expected));
}

// Whole amounts end in 整, and zero prints 零元整. 1000500 is 100.05: the skipped unit before the fen
// is written once as 零. Below one yuan, 5600 (0.56) and 600 (0.06) start at their first non-zero
// unit with no 元. A negative amount gets 负 in front. Amounts of ten thousand and more use 万 and 亿
// groups, and 零 again marks a skipped group, as in 1000100000000 (100010000, 壹亿零壹万).
INSTANTIATE_TEST_SUITE_P(Amounts, CapitalAmount,
    ::testing::Values(CapitalCase {0, "零元整"}, CapitalCase {10000000, "壹仟元整"},
        CapitalCase {1000500, "壹佰元零伍分"}, CapitalCase {10101000, "壹仟零壹拾元壹角"},
        CapitalCase {1000000000, "壹拾万元整"}, CapitalCase {100000010000, "壹仟万零壹元整"},
        CapitalCase {5600, "伍角陆分"}, CapitalCase {600, "陆分"}, CapitalCase {-50000, "负伍元整"},
        CapitalCase {1000000000000, "壹亿元整"}, CapitalCase {1000100000000, "壹亿零壹万元整"},
        CapitalCase {12345, "壹元贰角叁分"}),
    CaseIndexName());

// Doubles are rounded as the decimal they print as, not as their binary value. 0.1 + 0.2 shows
// 0.3, and 2.675, stored slightly below 2.675, still rounds up to 2.68. A '%' multiplies by 100
// before rounding, so 0.256 becomes 25.6%. -0.004 rounds to zero and prints without a sign.
TEST(NumberPicture, DoublesRoundAsWrittenDecimals)
{
    EXPECT_EQ(formatNumber(0.1 + 0.2, "0.##"), "0.3");
    EXPECT_EQ(formatNumber(2.675, "0.00"), "2.68");
    EXPECT_EQ(formatNumber(1234.5, "0.####"), "1234.5");
    EXPECT_EQ(formatNumber(-0.004, "0.00"), "0.00");
    EXPECT_EQ(formatNumber(0.256, "0.0%"), "25.6%");
    EXPECT_EQ(formatInteger(1234567, "#,##0"), "1,234,567");
    // formatInteger keeps the same section rules: a third section of '#' leaves zero blank.
    EXPECT_EQ(formatInteger(0, "#,##0;;#"), "");
}

// One picture, one text: a value prints the same in a grid cell, in an amount
// edit (shown and being edited) and in a report, whether it is held as an
// amount, a double or a whole number.
TEST(NumberPicture, GridEditAndReportPrintAlike)
{
    // One row: a picture, the value as decimal text, and the text that every view must show.
    struct Case {
        const char* picture;
        const char* value;
        const char* expected;
    };
    // Besides the sections and rounding above, these cases cover half-way values of both signs and
    // numbers too wide for a 32-bit integer. They also cover '000' padding 7 to 007, '#.##'
    // dropping the leading zero of 0.5, and literal text before or after the digits.
    const Case cases[] = {
        {"#,##0.00;(#,##0.00)", "-1", "(1.00)"},
        {"#,##0.00;(#,##0.00)", "1234.5", "1,234.50"},
        {"#,##0.00;(#,##0.00)", "-1234567.891", "(1,234,567.89)"},
        {"#,##0.00;(#,##0.00)", "0", "0.00"},
        {"#,##0.00;(#,##0.00)", "-0.004", "0.00"},
        {"#,##0.00;-#,##0.00;零", "0", "零"},
        {"#,##0.00;;#", "0", ""},
        {"#,##0.00;;#", "0.004", ""},
        {"#,##0.00;;#", "-0.004", ""},
        {"#,##0.00;;#", "-2", "-2.00"},
        {"0.00", "-0.004", "0.00"},
        {"#,##0.00", "0.005", "0.01"},
        {"#,##0.00", "-0.005", "-0.01"},
        {"0.00", "2.675", "2.68"},
        {"0.00", "1.005", "1.01"},
        {"0.0%", "0.256", "25.6%"},
        {"0.0%", "-0.0125", "-1.3%"},
        {"0.##%", "1", "100%"},
        {"#,##0.00%;(#,##0.00%)", "-0.5", "(50.00%)"},
        {"#,##0", "1234567", "1,234,567"},
        {"#,##0", "-1234567.5", "-1,234,568"},
        {"#,##0.00", "123456789012.345", "123,456,789,012.35"},
        {"#,##0.00", "-98765432109.875", "-98,765,432,109.88"},
        {"0.##", "1234.5", "1234.5"},
        {"0.##", "1234", "1234"},
        {"#.##", "0.5", ".5"},
        {"000", "7", "007"},
        {"¥#,##0.00;¥(#,##0.00)", "-12.3", "¥(12.30)"},
        {"#,##0.00元", "1000", "1,000.00元"},
    };
    // Each case is stored three ways: as an amount, as a double and, when it has no decimals, as a
    // whole number. All three must print alike.
    for (const Case& c : cases) {
        const QString picture = QString::fromUtf8(c.picture);
        const QString expected = QString::fromUtf8(c.expected);
        const QString text = QString::fromUtf8(c.value);
        // value() relies on every case text parsing as an amount, including -1234567.891 with its
        // three decimals.
        const Money amount = Money::parse(text).value();
        const double number = text.toDouble();
        // Only texts without a point fill the integer column. For the others the column stays
        // null, and its two checks are skipped below.
        const bool whole = !text.contains('.');

        // All three data-set fields get the same picture for display and for editing, so the grid,
        // the edits and the edit text all have one picture to follow.
        DataSet ds;
        const std::pair<const char*, ::FieldType> fields[]
            = {{"Amt", ::FieldType::Money}, {"Num", ::FieldType::Float}, {"Cnt", ::FieldType::Integer}};
        for (const auto& [name, type] : fields) {
            Field* f = ds.addField(name, type);
            f->setDisplayFormat(picture);
            f->setEditFormat(picture);
        }
        // The data set must be created before a record can be appended.
        ASSERT_TRUE(ds.createDataSet());
        // Values go in the order the fields were added: amount, double, whole number.
        ASSERT_TRUE(ds.appendRecord({amount.toVariant(), number, whole ? QVariant(text.toLongLong()) : QVariant()}));
        // Grid columns 0, 1 and 2 follow the order of addColumn, and the cell lambda below relies
        // on that order.
        DataSetModel grid;
        grid.setDataSet(&ds);
        for (const char* name : {"Amt", "Num", "Cnt"})
            grid.addColumn(name);
        // Only the amount and double fields get an edit; the whole-number field is checked only in
        // the grid and the report.
        DBAmountEdit amtEdit, numEdit;
        amtEdit.bind(&ds, "Amt");
        numEdit.bind(&ds, "Num");

        // The report side holds the same value in its own RecordSet, typed with the report's
        // FieldType rather than the data set's.
        RecordSet report;
        const int amt = report.addField("Amt", FieldType::Currency, picture);
        const int num = report.addField("Num", FieldType::Float, picture);
        const int cnt = report.addField("Cnt", FieldType::Integer, picture);
        // A Float field holding a Money value must print the same text as the Currency field.
        const int queried = report.addField("Queried", FieldType::Float, picture); // an amount from a query
        report.appendRow();
        report.setValue(0, amt, amount.toVariant());
        report.setValue(0, num, number);
        if (whole)
            report.setValue(0, cnt, text.toLongLong());
        report.setValue(0, queried, QVariant::fromValue(amount));

        const std::string what = std::string(c.picture) + " with " + c.value;
        // Reads the display text of one column in the single row.
        auto cell = [&grid](int column) { return grid.data(grid.index(0, column), Qt::DisplayRole).toString(); };
        EXPECT_EQ(cell(0), expected) << "grid, amount: " << what;
        EXPECT_EQ(amtEdit.text(), expected) << "amount edit: " << what;
        EXPECT_EQ(ds.field("Amt")->editText(), expected) << "amount being edited: " << what;
        EXPECT_EQ(report.text(0, amt), expected) << "report, amount: " << what;
        EXPECT_EQ(report.text(0, queried), expected) << "report, amount from a query: " << what;
        EXPECT_EQ(cell(1), expected) << "grid, number: " << what;
        EXPECT_EQ(numEdit.text(), expected) << "number edit: " << what;
        EXPECT_EQ(ds.field("Num")->editText(), expected) << "number being edited: " << what;
        EXPECT_EQ(report.text(0, num), expected) << "report, number: " << what;
        // These checks run only where the Cnt values were set.
        if (whole) {
            EXPECT_EQ(cell(2), expected) << "grid, whole number: " << what;
            EXPECT_EQ(report.text(0, cnt), expected) << "report, whole number: " << what;
        }
    }
}

// The spreadsheet formats follow the pictures wherever the spreadsheet has an equivalent. The
// blank-zero section becomes an explicit negative section and an empty zero section, and an empty
// currency picture becomes '#,##0.00'. A trailing point is dropped, a literal prefix is quoted,
// and '$$' yields an empty format. A Float picture with only optional decimals maps to 'General'.
// Date formats lower-case the month letters, and an empty date-time format gets a full date and
// time.
TEST(ExcelFormat, MatchesThePictures)
{
    EXPECT_EQ(excelNumberFormat("#,##0.00;;#", FieldType::Currency), "#,##0.00;-#,##0.00;");
    EXPECT_EQ(excelNumberFormat("", FieldType::Currency), "#,##0.00");
    EXPECT_EQ(excelNumberFormat("0.####", FieldType::Float), "General");
    EXPECT_EQ(excelNumberFormat("#,##0.", FieldType::Currency), "#,##0");
    EXPECT_EQ(excelNumberFormat("¥#,##0.00", FieldType::Currency), "\"¥\"#,##0.00");
    EXPECT_EQ(excelNumberFormat("$$", FieldType::Currency), "");
    EXPECT_EQ(excelDateFormat("yyyy-MM-dd", false), "yyyy-mm-dd");
    EXPECT_EQ(excelDateFormat("", true), "yyyy-mm-dd hh:mm:ss");
}

// A date text becomes a QDate when it has no time and a QDateTime when it has one. An impossible
// date, a non-numeric integer and a null all come back null. An integer given to a Currency field
// is taken as already raw (12345 stays 12345), while a Money of 1.5 becomes raw 15000. Boolean
// texts accept '1'/'0' and 是/否.
TEST(Normalize, BringsValuesToTheFieldType)
{
    EXPECT_EQ(normalizeValue("2024-03-05", FieldType::DateTime), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(normalizeValue("2024-03-05 10:11:12", FieldType::DateTime),
        QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12))));
    EXPECT_TRUE(normalizeValue("2024-13-45", FieldType::DateTime).isNull());
    EXPECT_EQ(normalizeValue(12345, FieldType::Currency).toLongLong(), 12345);
    EXPECT_EQ(
        normalizeValue(QVariant::fromValue(Money::parse("1.5").value()), FieldType::Currency).toLongLong(), 15000);
    EXPECT_EQ(normalizeValue("1", FieldType::Boolean), QVariant(true));
    EXPECT_EQ(normalizeValue("0", FieldType::Boolean), QVariant(false));
    EXPECT_EQ(normalizeValue(QStringLiteral("否"), FieldType::Boolean), QVariant(false));
    EXPECT_EQ(normalizeValue(QStringLiteral("是"), FieldType::Boolean), QVariant(true));
    EXPECT_TRUE(normalizeValue("abc", FieldType::Integer).isNull());
    EXPECT_TRUE(normalizeValue(QVariant(), FieldType::Currency).isNull());
    // 1900-01-01 is the program's "no date" and is not printed.
    EXPECT_EQ(displayText(QDate(1900, 1, 1), FieldType::DateTime, "yyyy-MM-dd"), "");
    // With the picture '√;', true prints the text before the semicolon.
    EXPECT_EQ(displayText(true, FieldType::Boolean, QStringLiteral("√;")), QStringLiteral("√"));
}

// Dates are printed from their fields, without a local date-time per value;
// they must read as Qt writes the same local date-time: in every format,
// those printed from the fields and those left to Qt (names, quoting, zones,
// odd runs of letters), for dates at midnight and date-times, and for years
// at and past the ends of four digits.
TEST(DateText, ReadsAsQtWritesTheLocalDateTime)
{
    // The formats cover both those written from the date fields and those handed to Qt. Among the
    // latter are day and month names, quoted text, the zone letter 't', milliseconds, a
    // three-letter year and 's.ss'.
    const QString formats[] = {"", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", QStringLiteral("yyyy年M月d日"),
        "dd/MM/yy H:m:s", "yyyyMMdd", "d.M.yyyy HH:mm", "HH:mm", "ddd MMM d yyyy", "yyyy-MM-ddTHH:mm", "hh:mm AP",
        "'Day' d", "yyy-M", "MMMM yyyy", "dddd", "yyyy-MM-dd t", "zzz", QStringLiteral("yy年第M期"), "s.ss"};
    // The values include the first and last four-digit years, year 10000 and a negative year. They
    // also include 1900-01-01 as a date and as a date-time, midnight and millisecond date-times,
    // and invalid values of both types.
    const QVariant values[] = {QDate(2024, 3, 5), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1),
        QDate(-44, 3, 15), QDate(1999, 10, 10), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2005, 6, 7), QTime(8, 9, 1, 500)),
        QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0, 1)), QDate(1900, 1, 1), QDateTime(QDate(1900, 1, 1), QTime(12, 0)),
        QDate(), QDateTime()};
    for (const QString& format : formats) {
        // One formatter per format is reused for every value, so each text must not depend on the
        // values formatted before it.
        const ValueFormatter formatter(FieldType::DateTime, format);
        for (const QVariant& v : values) {
            // A QDate is compared as local midnight of its day.
            const bool isDate = v.metaType().id() == QMetaType::QDate;
            const QDateTime local = isDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
            // Midnight date-times count as dates too, so with an empty format 2024-03-05 00:00
            // prints as yyyy-MM-dd only.
            const bool dateOnly = local.time() == QTime(0, 0);
            // 1900-01-01 is the program's "no date": blank.
            const QString qt = !local.isValid() || local.date() == QDate(1900, 1, 1) ? QString()
                : !format.isEmpty()                                                  ? local.toString(format)
                                    : local.toString(dateOnly ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss");
            // The expected text comes from Qt's own toString on the same local date-time.
            EXPECT_EQ(formatter.text(v), qt) << format.toStdString() << " with " << v.toString().toStdString();
        }
    }
}

// Field names are found whatever their case; the names remembered as spelled
// must not outlive the fields they named.
TEST(RecordSetNames, AreFoundInAnyCaseAndForgottenWithTheFields)
{
    RecordSet rs;
    rs.addField("BillDate", FieldType::DateTime);
    rs.addField("TotalAmt", FieldType::Currency);
    // The first spelling is asked for again last, after the other spellings, and must still give
    // index 1.
    for (const char* name : {"TotalAmt", "totalamt", "TOTALAMT", "TotalAmt"})
        EXPECT_EQ(rs.fieldIndex(name), 1) << name;
    EXPECT_EQ(rs.fieldIndex("Missing"), -1);
    // Adding a name that differs only in case returns the existing index and retypes that field;
    // no second field is added.
    EXPECT_EQ(rs.addField("TOTALAMT", FieldType::Float), 1) << "the same field, retyped";
    EXPECT_EQ(rs.field(1).type, FieldType::Float);

    // After clear() only the new fields count. totalamt, added in lower case, is found as TotalAmt
    // at index 0, and the old BillDate is gone.
    rs.clear();
    rs.addField("totalamt", FieldType::Currency);
    rs.addField("Remark", FieldType::String);
    EXPECT_EQ(rs.fieldIndex("TotalAmt"), 0);
    EXPECT_EQ(rs.fieldIndex("BillDate"), -1);
    EXPECT_EQ(rs.fieldIndex("remark"), 1);
}

// Currency sums add raw integers, so ten times 0.1 (raw 1000) is exactly raw 10000, and a null
// adds nothing.
TEST(Summary, AmountsAddAsIntegers)
{
    SummaryAccumulator sum(SummaryKind::Sum, FieldType::Currency);
    for (int i = 0; i < 10; ++i)
        sum.add(qlonglong(1000)); // 0.1 ten times
    sum.add(QVariant());
    EXPECT_EQ(sum.result().toLongLong(), 10000);
    EXPECT_EQ(sum.resultType(), FieldType::Currency);

    SummaryAccumulator avg(SummaryKind::Average, FieldType::Currency);
    avg.add(qlonglong(1));
    avg.add(qlonglong(2));
    EXPECT_EQ(avg.result().toLongLong(), 2); // 1.5 rounds away from zero

    // Count counts every add, nulls included: one text and one null give 2.
    SummaryAccumulator count(SummaryKind::Count, FieldType::String);
    count.add("a");
    count.add(QVariant());
    EXPECT_EQ(count.result().toLongLong(), 2);

    // Float min and max compare values as numbers, whatever order they arrive in.
    SummaryAccumulator mn(SummaryKind::Min, FieldType::Float), mx(SummaryKind::Max, FieldType::Float);
    for (double d : {3.5, -1.25, 2.0}) {
        mn.add(d);
        mx.add(d);
    }
    EXPECT_DOUBLE_EQ(mn.result().toDouble(), -1.25);
    EXPECT_DOUBLE_EQ(mx.result().toDouble(), 3.5);
}

// The earliest and latest date of a column stay dates (they print in its date
// format), and texts compare as texts.
TEST(Summary, MinAndMaxOfDatesAndTexts)
{
    // A date and a date-time in one column compare by moment. 2023-12-31 23:00 is the earliest and
    // 2024-03-01 the latest, and each result keeps the type it was added as. The texts compare as
    // strings: B is the smallest and 甲 the largest.
    const struct {
        FieldType type;
        QList<QVariant> values;
        QVariant min, max;
    } cases[] = {
        {FieldType::DateTime, {QDate(2024, 3, 1), QDateTime(QDate(2023, 12, 31), QTime(23, 0)), QDate(2024, 1, 5)},
            QDateTime(QDate(2023, 12, 31), QTime(23, 0)), QDate(2024, 3, 1)},
        {FieldType::String, {QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("B")}, QStringLiteral("B"),
            QStringLiteral("甲")},
    };
    for (const auto& c : cases) {
        SummaryAccumulator mn(SummaryKind::Min, c.type), mx(SummaryKind::Max, c.type);
        for (const QVariant& v : c.values) {
            mn.add(v);
            mx.add(v);
        }
        // A null added after the values leaves the minimum unchanged.
        mn.add(QVariant());
        EXPECT_EQ(mn.result(), c.min);
        EXPECT_EQ(mx.result(), c.max);
        // Min reports the column's own type as its result type.
        EXPECT_EQ(mn.resultType(), c.type);
    }
}
} // namespace
