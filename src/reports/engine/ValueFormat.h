#pragma once
// Turning record values into the texts a report shows: number pictures such as
// "#,##0.00;;#" applied exactly to amounts, the Chinese capital amount ("$$"),
// dates, yes/no; and the matching Excel number formats.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <limits>
#include <optional>

#include "Money.h"
#include "NumberPicture.h"
#include "ReportTypes.h"

namespace rpt {

// Brings a value from a query or from code to the form the engine keeps for a
// field type: text, qlonglong, double (or Money for exact numbers), qlonglong
// raw ten-thousandths for Currency, bool, QDate/QDateTime, QByteArray. A value
// that cannot be converted becomes null.
QVariant normalizeValue(const QVariant& value, FieldType type);

// The text of a normalized value under a format. Numbers take a picture
// ("#,##0.00", "0.####", "#,##0.00;;#" = zero not shown, "$$" = Chinese capital
// amount); dates a Qt date format; booleans "是;否"-style pairs.
QString displayText(const QVariant& value, FieldType type, const QString& format);

// displayText for many values of one type and format (a column of a report):
// the format is taken apart once, numbers are printed without reading their
// picture again and dates without a time-zone lookup per value.
class ValueFormatter {
public:
    ValueFormatter(FieldType type = FieldType::String, const QString& format = QString());
    FieldType type() const { return m_type; }
    const QString& format() const { return m_format; }
    QString text(const QVariant& value) const
    {
        QString s;
        append(value, s);
        return s;
    }
    // The text appended to `out`.
    void append(const QVariant& value, QString& out) const;

private:
    // A Qt date-time format of plain numeric fields (yyyy, yy, M, MM, d, dd,
    // H, HH, m, mm, s, ss and literal text) worked out once; other formats
    // are left to Qt.
    class DatePattern {
    public:
        explicit DatePattern(const QString& format = QString());
        // False when the value must go through Qt (other fields, odd years).
        bool append(QDate date, QTime time, QString& out) const;

    private:
        enum Token : quint8 {
            Text,
            Year4,
            Year2,
            Month,
            Month2,
            Day,
            Day2,
            Hour,
            Hour2,
            Minute,
            Minute2,
            Second,
            Second2
        };
        struct Part {
            Token token = Text;
            QString text;
        };
        QList<Part> m_parts;
        bool m_plain = false;
    };

    void appendDate(const QVariant& value, QString& out) const;

    FieldType m_type;
    QString m_format;
    bool m_capital = false; // "$$": the capital amount
    NumberPicture m_picture; // numbers held as integers or doubles: the format as written
    NumberPicture m_moneyPicture; // amounts: an empty format is "#,##0.00" ("0.####" in a Float field)
    QString m_yes, m_no;
    DatePattern m_date;
};

// Number pictures, printed by the program's one printer (NumberPicture.h) so a
// report shows what a grid shows; "$$" is the capital amount.
QString formatMoney(Money value, const QString& picture);
QString formatNumber(double value, const QString& picture);
QString formatInteger(qlonglong value, const QString& picture);
// The capital amount written on bills: "壹仟贰佰叁拾肆元伍角陆分", "零元整".
QString chineseCapitalAmount(Money value);

// The value as a double for a spreadsheet cell (Currency: raw / 10000).
double numericValue(const QVariant& value, FieldType type);
bool isNumericType(FieldType type);
// Excel number format for a picture or date format; empty means General.
QString excelNumberFormat(const QString& picture, FieldType type);
QString excelDateFormat(const QString& qtFormat, bool hasTime);

// An amount that lies beyond the 64-bit range (a total of amounts, a balance
// made from them) has no number: a cell or a total holds this text instead,
// shown as it is and exported as text, never a wrapped or rounded value.
inline const QString kTotalTooLarge = QStringLiteral("金额过大");
bool isTooLarge(const QVariant& value);
// In a data set of amounts computed in code (its Money fields hold integers),
// such a cell holds the lowest 64-bit value, which no amount takes (the range
// of amounts is symmetric); DataSetSource hands it on as kTotalTooLarge.
constexpr qint64 kTooLargeRaw = std::numeric_limits<qint64>::min();

// Adds amounts (or integers) exactly, however many and in whatever order;
// only the result must fit. A cell holding kTotalTooLarge makes it too large.
class ExactSum {
public:
    void add(const QVariant& value); // Money, a raw integer, NULL (nothing) or kTotalTooLarge
    void add(Money m) { m_sum += m.raw(); }
    void subtract(Money m) { m_sum -= m.raw(); }
    void add(const ExactSum& other);
    void subtract(const ExactSum& other);
    bool fits() const;
    bool hasTooLarge() const { return m_tooLarge; } // a value without a number was added
    std::optional<Money> money() const; // nullopt when too large
    // A Money for the cell, or kTotalTooLarge.
    QVariant cell() const;
    // A Money for a Money field of a computed data set (kTooLargeRaw when too large).
    Money stored() const { return money().value_or(Money::fromRaw(kTooLargeRaw)); }
    // Near enough for a chart, whatever its size.
    double approximate() const { return double(m_sum) / Money::kScale; }
    __int128 raw() const { return m_sum; }

private:
    __int128 m_sum = 0;
    bool m_tooLarge = false;
};

// Totals of one field over a run of records. Amounts and integers are summed
// as integers, so a total of amounts is exact. A sum beyond the 64-bit range
// is no number: its result is kTotalTooLarge (type String), never a wrapped
// value; an average of such values is still exact.
class SummaryAccumulator {
public:
    SummaryAccumulator(SummaryKind kind, FieldType type)
        : m_kind(kind)
        , m_type(type)
    {
    }
    void add(const QVariant& value);
    QVariant result() const;
    // Type of the result: averages of integers are Float, counts Integer.
    FieldType resultType() const;

private:
    SummaryKind m_kind;
    FieldType m_type;
    qint64 m_count = 0;
    ExactSum m_intSum;
    long double m_floatSum = 0;
    QVariant m_min, m_max;
};

} // namespace rpt
