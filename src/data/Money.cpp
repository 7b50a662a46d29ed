#include "Money.h"

#include <cmath>
#include <limits>

#include "NumberPicture.h"

namespace {
int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rounds raw ten-thousandths to a multiple of `unit`, half away from zero.
int64_t roundTo(int64_t raw, int64_t unit)
{
    if (unit <= 1)
        return raw;
    const int64_t half = unit / 2;
    if (raw >= 0)
        return ((raw + half) / unit) * unit;
    return -(((-raw + half) / unit) * unit);
}
} // namespace

std::optional<Money> Money::parse(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return Money();
    bool negative = false;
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
    constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / kScale - 1;
    for (QChar c : t) {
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
        return Money(std::llround(v.toDouble()));
    default: {
        bool ok = false;
        const qlonglong n = v.toString().toLongLong(&ok);
        if (ok)
            return Money(n);
        return Money(std::llround(v.toString().toDouble()));
    }
    }
}

Money Money::fromDouble(double value)
{
    return Money(std::llround(value * kScale));
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    return Money(roundTo(m_raw, pow10(4 - decimals)));
}

Money Money::scaled(double ratio, int decimals) const
{
    const long double product = static_cast<long double>(m_raw) * ratio;
    Money m(static_cast<int64_t>(std::llround(product)));
    return m.rounded(decimals);
}

QString Money::format(int decimals, bool thousands) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const int64_t r = rounded(decimals).m_raw;
    const bool neg = r < 0;
    const uint64_t a = neg ? uint64_t(0) - uint64_t(r) : uint64_t(r);
    const uint64_t whole = a / kScale;
    const uint64_t frac = (a % kScale) / uint64_t(pow10(4 - decimals));
    QString w = QString::number(whole);
    if (thousands) {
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
