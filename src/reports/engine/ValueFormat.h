#pragma once
// Turning record values into the texts a report shows: number pictures such as
// "#,##0.00;;#" applied exactly to amounts, the Chinese capital amount ("$$"),
// dates, yes/no; and the matching Excel number formats.
#include <QString>
#include <QVariant>

#include "Money.h"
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

// Totals of one field over a run of records. Amounts and integers are summed
// as integers, so a total of amounts is exact.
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
    qint64 m_intSum = 0;
    long double m_floatSum = 0;
    QVariant m_min, m_max;
};

} // namespace rpt
