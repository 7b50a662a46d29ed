#pragma once
// The one printer of number pictures: grids, edits and reports all print
// numbers through it, so a picture gives the same text everywhere.
//
// A picture has up to three sections, "positive;negative;zero":
//   0        a digit that is always shown ("000" prints 7 as "007")
//   #        a digit shown only when significant ("#.##" prints 0.5 as ".5")
//   ,        thousands separators in the whole part
//   .        the decimal point; the 0 and # after it are the decimals
//   %        anywhere in the section: the value is shown in hundredths
//   other    text before or after the digits is printed as written ("¥#,##0.00")
// The value is rounded half away from zero to the section's decimals.
// A negative value takes the negative section without its sign ("(#,##0.00)");
// when that section is missing or empty, the positive one with "-" in front.
// A value that rounds to zero takes the zero section when there is one ("#" or
// an empty section prints nothing; any other text is applied like a picture);
// without one it prints under the positive section without a sign ("-0.004"
// with "0.00;(0.00)" gives "0.00").
// An empty picture (or positive section) prints every known digit, without
// separators: "1234.5".
#include <QString>

class Money;

// Exact: every digit of the amount is known.
QString FormatMoneyPicture(Money value, const QString& picture);
QString FormatIntegerPicture(qint64 value, const QString& picture);
// A double is printed as the decimal it was written as (15 significant digits),
// so 2.675 with "0.00" gives "2.68", not the binary neighbour's "2.67".
QString FormatFloatPicture(double value, const QString& picture);

// A picture taken apart once, for printing many values with it (a grid column,
// a report column): the same texts as the functions above, without reading the
// picture again for every value.
class NumberPicture {
public:
    explicit NumberPicture(const QString& picture = QString());

    QString formatMoney(Money value) const;
    QString formatInteger(qint64 value) const;
    QString formatFloat(double value) const;
    // The same texts appended to `out`.
    void appendMoney(Money value, QString& out) const;
    void appendInteger(qint64 value, QString& out) const;
    void appendFloat(double value, QString& out) const;

private:
    struct Section {
        enum Kind : quint8 { General, Literal, Digits };
        Kind kind = General;
        bool percent = false;
        bool thousands = false;
        int minInt = 0; // whole digits always shown
        int required = 0; // decimals always shown
        int decimals = 0; // decimals shown at most
        QString prefix, suffix; // Literal: the whole section in prefix
    };
    struct Decimal;
    friend struct PictureWriter;
    void append(const Decimal& d, QString& out) const;
    bool appendMoneyQuickly(Money value, QString& out) const;

    Section m_positive, m_negative;
    bool m_ownNegative = false; // a non-empty negative section
    bool m_hasZero = false; // a zero section, even an empty one
    QString m_zeroText; // what the zero section prints
};
