/*
 * Implements the ten-thousandths money type: it parses text digit by digit into a raw integer,
 * converts database values and doubles, rounds half away from zero or half to even, formats with
 * separators, and writes amounts in capital Chinese numerals. Rounding to a number of decimals
 * uses a unit that is a power of ten in raw terms (100 for two decimals) and ends in multipleOf,
 * which clamps instead of wrapping. Doubles enter only through rawOfDouble, which maps NaN to 0
 * and out-of-range values to the range ends.
 */
#include "Money.h"

#include <cmath>
#include <limits>

#include "NumberPicture.h"

namespace {
int64_t pow10(int n)
{
    int64_t p = 1;
    // Callers here pass 0 to 4, giving results from 1 to 10000.
    while (n-- > 0)
        p *= 10;
    return p;
}

constexpr int64_t kMaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinRaw = std::numeric_limits<int64_t>::min();

// `units` multiples of `unit`; a product beyond the range gives the multiple
// nearest to it that fits, never a wrapped value.
int64_t multipleOf(int64_t units, int64_t unit)
{
    int64_t r = 0;
    if (!__builtin_mul_overflow(units, unit, &r))
        return r;
    // Example with unit 100: an overflowing positive product becomes the largest multiple of 100
    // that is not above the int64 maximum.
    return units > 0 ? kMaxRaw / unit * unit : kMinRaw / unit * unit;
}

// Rounds raw ten-thousandths to a multiple of `unit`, half away from zero.
int64_t roundTo(int64_t raw, int64_t unit)
{
    if (unit <= 1)
        return raw;
    // Example with unit 100: raw 12350 gives units 123 and rest 50. Since 50*2 >= 100, it rounds
    // away from zero to 12400, and -12350 goes to -12400, while 12349 stays at 12300.
    int64_t units = raw / unit;
    const int64_t rest = raw % unit;
    if ((rest < 0 ? -rest : rest) * 2 >= unit)
        units += raw < 0 ? -1 : 1;
    return multipleOf(units, unit);
}

// A double of raw units to the nearest raw value; beyond the range, the end of
// the range it passed (a cast would be undefined, llround gives the wrong sign).
// Not a number is 0.
int64_t rawOfDouble(long double value)
{
    if (!(value == value))
        return 0;
    if (value >= 9223372036854775807.0L)
        return kMaxRaw;
    if (value <= -9223372036854775808.0L)
        return kMinRaw;
    return std::llround(value);
}
} // namespace

std::optional<Money> Money::parse(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return Money();
    bool negative = false;
    // Parentheses mark a negative amount, and a minus sign inside them flips the sign back.
    if (t.startsWith('(') && t.endsWith(')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QChar(0xA5)) || t.startsWith(QChar(0xFFE5))) // ¥ or fullwidth ￥
        t = t.mid(1).trimmed();
    if (t.startsWith('-')) {
        negative = !negative;
        t = t.mid(1).trimmed();
    } else if (t.startsWith('+')) {
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;

    int64_t whole = 0;
    int64_t frac = 0; // ten-thousandths
    int fracDigits = 0;
    int roundDigit = -1;
    bool seenDot = false, seenDigit = false;
    // Keeps whole*kScale + frac + 1 inside the int64 range.
    constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / kScale - 1;
    for (QChar c : t) {
        // Commas are ignored anywhere in the whole part, without any check of grouping, but they
        // are refused after the decimal point.
        if (c == ',') {
            if (seenDot)
                return std::nullopt;
            continue;
        }
        if (c == '.') {
            if (seenDot)
                return std::nullopt;
            seenDot = true;
            continue;
        }
        // isDigit also accepts non-ASCII digits, so the upper bound keeps only '0' to '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        seenDigit = true;
        const int d = c.unicode() - '0';
        if (!seenDot) {
            if (whole > (kMaxWhole - d) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (roundDigit < 0) {
            roundDigit = d;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    int64_t raw = whole * kScale + frac;
    if (roundDigit >= 5)
        ++raw;
    // The sign is applied last, so rounding the magnitude up is also half away from zero for
    // negative amounts.
    return Money(negative ? -raw : raw);
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Money();
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return Money(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // A computed SQL value (e.g. an average) arrives as a double of raw units.
        return Money(rawOfDouble(v.toDouble()));
    default: {
        bool ok = false;
        // Text holding an integer is taken as raw units, like an integer column. Other text is
        // read as a double of raw units, and unparsable text gives 0.
        const qlonglong n = v.toString().toLongLong(&ok);
        if (ok)
            return Money(n);
        return Money(rawOfDouble(v.toString().toDouble()));
    }
    }
}

Money Money::fromDouble(double value)
{
    // Multiplied in long double: 1.25 becomes raw 12500.
    return Money(rawOfDouble(static_cast<long double>(value) * kScale));
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    // Example with decimals 2: the unit is 10^(4-2) = 100.
    return Money(roundTo(m_raw, pow10(4 - decimals)));
}

Money Money::roundedHalfEven(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const int64_t unit = pow10(4 - decimals);
    int64_t units = m_raw / unit;
    const int64_t rest = m_raw % unit;
    const int64_t restAbs = rest < 0 ? -rest : rest;
    // Example with decimals 2: 12350 has units 123, which is odd, so it becomes 12400. 12250 has
    // even units 122 and stays at 12200.
    if (restAbs * 2 > unit || (restAbs * 2 == unit && units % 2 != 0))
        units += m_raw < 0 ? -1 : 1;
    return Money(multipleOf(units, unit));
}

Money Money::scaled(double ratio, int decimals) const
{
    const long double product = static_cast<long double>(m_raw) * ratio;
    // Example: raw 10000 (1.00) times ratio 0.333 gives raw 3330, which is then rounded to
    // decimals.
    return Money(rawOfDouble(product)).rounded(decimals);
}

QString Money::format(int decimals, bool thousands) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // Rounded on the magnitude, unsigned: the amounts at the ends of the range
    // round up past them and still print exactly.
    const uint64_t unit = uint64_t(pow10(4 - decimals));
    const uint64_t magnitude = m_raw < 0 ? uint64_t(0) - uint64_t(m_raw) : uint64_t(m_raw);
    // Example: raw -12345 with decimals 2 has magnitude 12345, and a = (12345 + 50) / 100 * 100 =
    // 12300, which prints as "-1.23".
    const uint64_t a = (magnitude + unit / 2) / unit * unit;
    // A negative amount that rounds to zero prints without a minus sign.
    const bool neg = m_raw < 0 && a != 0;
    const uint64_t whole = a / kScale;
    const uint64_t frac = (a % kScale) / uint64_t(pow10(4 - decimals));
    QString w = QString::number(whole);
    if (thousands) {
        // Example: for "1234567", commas go in at index 4 and then index 1, giving "1,234,567".
        for (int i = w.size() - 3; i > 0; i -= 3)
            w.insert(i, ',');
    }
    QString out = neg ? "-" + w : w;
    if (decimals > 0)
        out += '.' + QString::number(frac).rightJustified(decimals, '0');
    return out;
}

QString Money::editText() const
{
    QString s = format(4, false);
    // Example: raw 12300 gives "1.2300", which is trimmed to "1.23", and raw 10000 ends as "1".
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s;
}

QString Money::formatPicture(const QString& picture) const
{
    return FormatMoneyPicture(*this, picture.isEmpty() ? QStringLiteral("#,##0.00") : picture);
}

namespace {
// Indexed by digit value 0 to 9, and index 0 is the zero numeral used as a filler.
const QChar kUpperDigits[] = {u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'};

// 1..9999; a zero between digits is written once, trailing zeros not at all.
QString upperGroup(int n)
{
    static const QString units[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    QString out;
    bool zero = false;
    int divisor = 1000;
    // zero is set only after a nonzero digit has been written, so leading zeros add nothing, and
    // one zero numeral is written only before a later nonzero digit. Example: 1010 gives 壹仟零壹拾.
    for (int pos = 3; pos >= 0; --pos, divisor /= 10) {
        const int d = n / divisor % 10;
        if (d == 0) {
            zero = zero || !out.isEmpty();
            continue;
        }
        if (zero)
            out += kUpperDigits[0];
        zero = false;
        out += kUpperDigits[d] + units[pos];
    }
    return out;
}

// Above 0. A lower part that does not fill its place starts with one "零".
QString upperInteger(qint64 n)
{
    constexpr qint64 yi = 100000000;
    // Splits at 10^8 recursively, then at 10^4. A rest below a tenth of its place gets one zero
    // numeral first: 100010 is 10 with 万, then rest 10 < 1000, giving 壹拾万零壹拾.
    if (n >= yi) {
        const qint64 rest = n % yi;
        QString out = upperInteger(n / yi) + QStringLiteral("亿");
        if (rest > 0)
            out += (rest < yi / 10 ? QString(kUpperDigits[0]) : QString()) + upperInteger(rest);
        return out;
    }
    if (n >= 10000) {
        const int rest = int(n % 10000);
        QString out = upperGroup(int(n / 10000)) + QStringLiteral("万");
        if (rest > 0)
            out += (rest < 1000 ? QString(kUpperDigits[0]) : QString()) + upperGroup(rest);
        return out;
    }
    return upperGroup(int(n));
}
} // namespace

QString ChineseUpperAmount(Money amount)
{
    // Rounds half away from zero to two places, and raw / 100 then gives fen: 1234.56 is 123456
    // fen, which is 1234 yuan, 5 jiao and 6 fen.
    qint64 fen = amount.rounded(2).raw() / (Money::kScale / 100);
    const bool negative = fen < 0;
    if (negative)
        fen = -fen;
    const qint64 yuan = fen / 100;
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);
    QString out = negative ? QStringLiteral("负") : QString();
    if (yuan > 0)
        out += upperInteger(yuan) + QStringLiteral("元");
    if (jiao == 0 && cents == 0)
        return out + (yuan > 0 ? QString() : QStringLiteral("零元")) + QStringLiteral("整");
    if (jiao > 0)
        out += kUpperDigits[jiao] + QStringLiteral("角");
    else if (yuan > 0)
        out += kUpperDigits[0]; // 元零壹分
    // "整" closes a whole amount only; after 角 it may be left out, and is.
    if (cents > 0)
        out += kUpperDigits[cents] + QStringLiteral("分");
    return out;
}
