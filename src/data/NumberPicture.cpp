#include "NumberPicture.h"

#include <QStringList>

#include <cmath>

#include "Money.h"

namespace {

// An exact decimal: sign, integer digits and fraction digits as text, so a
// picture rounds the digits a value was written with, whatever its C++ type.
struct Decimal {
    bool negative = false;
    QString whole; // no leading zeros; empty for zero
    QString frac; // as many digits as known
};

QString stripLeadingZeros(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == '0')
        ++i;
    return s.mid(i);
}

Decimal decimalFromMoney(Money m)
{
    Decimal d;
    const qint64 raw = m.raw();
    d.negative = raw < 0;
    const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    d.whole = stripLeadingZeros(QString::number(a / quint64(Money::kScale)));
    d.frac = QString::number(a % quint64(Money::kScale)).rightJustified(4, '0');
    return d;
}

Decimal decimalFromInteger(qint64 n)
{
    Decimal d;
    d.negative = n < 0;
    const quint64 a = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    d.whole = stripLeadingZeros(QString::number(a));
    return d;
}

Decimal decimalFromDouble(double v)
{
    Decimal d;
    if (!std::isfinite(v) || std::fabs(v) < 1e-300)
        return d;
    d.negative = v < 0;
    // 15 significant digits is what a double holds reliably; more shows noise.
    const double a = std::fabs(v);
    const QString s = QString::number(a, 'f', qMax(0, 14 - int(std::floor(std::log10(a)))));
    const int dot = s.indexOf('.');
    d.whole = stripLeadingZeros(dot < 0 ? s : s.left(dot));
    d.frac = dot < 0 ? QString() : s.mid(dot + 1);
    while (d.frac.endsWith('0'))
        d.frac.chop(1);
    return d;
}

bool isZero(const Decimal& d)
{
    if (!d.whole.isEmpty())
        return false;
    for (QChar c : d.frac) {
        if (c != '0')
            return false;
    }
    return true;
}

// Moves the decimal point two places right (percent pictures).
void timesHundred(Decimal& d)
{
    const QString f = d.frac.leftJustified(2, '0');
    d.whole = stripLeadingZeros(d.whole + f.left(2));
    d.frac = f.mid(2);
}

// Rounds to `decimals` fraction digits, half away from zero (on the magnitude).
void roundTo(Decimal& d, int decimals)
{
    if (d.frac.size() <= decimals)
        return;
    const bool up = d.frac[decimals].unicode() >= '5';
    QString digits = d.whole + d.frac.left(decimals);
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i < 0)
            digits.prepend('1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    d.whole = stripLeadingZeros(digits.left(digits.size() - decimals));
    d.frac = digits.right(decimals);
}

bool isPlaceholder(QChar c)
{
    return c == '#' || c == '0' || c == ',' || c == '.';
}

// Every known digit, no separators; the magnitude only.
QString generalText(Decimal d, bool* zero)
{
    *zero = isZero(d);
    QString s = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    while (d.frac.endsWith('0'))
        d.frac.chop(1);
    if (!d.frac.isEmpty())
        s += '.' + d.frac;
    return s;
}

// Applies one section to the magnitude of `d`; `zero` tells whether the value
// rounded to zero under it.
QString applySection(Decimal d, const QString& section, bool* zero)
{
    if (section.isEmpty())
        return generalText(d, zero);
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        *zero = isZero(d);
        return section; // a section of literal text only
    }
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString core = section.mid(first, last - first + 1);
    if (section.contains('%'))
        timesHundred(d);
    const bool thousands = core.contains(',');
    const int dot = core.indexOf('.');
    const QString intPic = dot < 0 ? core : core.left(dot);
    const QString fracPic = dot < 0 ? QString() : core.mid(dot + 1);
    const int minInt = int(intPic.count('0'));
    const int required = int(fracPic.count('0'));
    const int decimals = required + int(fracPic.count('#'));

    roundTo(d, decimals);
    *zero = isZero(d);
    QString frac = d.frac.leftJustified(decimals, '0').left(decimals);
    while (frac.size() > required && frac.endsWith('0'))
        frac.chop(1);
    QString whole = d.whole;
    if (whole.size() < minInt)
        whole = whole.rightJustified(minInt, '0');
    if (thousands) {
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, ',');
    }
    QString out = prefix + whole;
    if (!frac.isEmpty())
        out += '.' + frac;
    return out + suffix;
}

QString formatDecimal(const Decimal& d, const QString& picture)
{
    const QStringList sections = picture.split(';');
    const bool ownNegative = d.negative && sections.size() >= 2 && !sections[1].isEmpty();
    bool zero = false;
    QString text = applySection(d, ownNegative ? sections[1] : sections[0], &zero);
    if (zero && sections.size() >= 3) {
        bool dummy = false;
        return sections[2].isEmpty() ? QString() : applySection(Decimal(), sections[2], &dummy);
    }
    if (zero && ownNegative) { // nothing negative is left to show: the positive section
        text = applySection(d, sections[0], &zero);
        return zero ? text : '-' + text;
    }
    if (d.negative && !ownNegative && !zero)
        text.prepend('-');
    return text;
}

} // namespace

QString FormatMoneyPicture(Money value, const QString& picture)
{
    return formatDecimal(decimalFromMoney(value), picture);
}

QString FormatIntegerPicture(qint64 value, const QString& picture)
{
    return formatDecimal(decimalFromInteger(value), picture);
}

QString FormatFloatPicture(double value, const QString& picture)
{
    return formatDecimal(decimalFromDouble(value), picture);
}
