/*
 * Prints Money, qint64 and double values under a picture by first turning each into an exact
 * decimal held as ASCII digits, then scaling it for percent, rounding it and writing it under one
 * section. The constructor splits the picture on ';' and compiles the positive, negative and zero
 * sections once. It also renders the zero section's text once, up front. append picks a section by
 * sign and prepares a copy of the value. When the rounded value is zero, append falls back to the
 * zero text or the positive section. Money first tries an integer-only path that skips the decimal
 * for percent-free pictures of at most four decimals.
 */
#include "NumberPicture.h"

#include <QStringList>
#include <QVarLengthArray>

#include <cmath>

#include "Money.h"

// An exact decimal: sign, integer digits and fraction digits as ASCII, so a
// picture rounds the digits a value was written with, whatever its C++ type.
// The digits live on the stack: printing a value allocates nothing but its text.
struct NumberPicture::Decimal {
    bool negative = false;
    QVarLengthArray<char, 40> whole; // no leading zeros; empty for zero
    QVarLengthArray<char, 24> frac; // as many digits as known
};

// Stateless helpers that build, round, compile and write; as a friend it can use NumberPicture's
// private Section and Decimal.
struct PictureWriter {
    using Decimal = NumberPicture::Decimal;
    using Section = NumberPicture::Section;
    // Keeps the invariant that whole has no leading zeros: "007" becomes "7" and "000" becomes
    // empty.
    template <typename Digits> static void stripLeadingZeros(Digits& s)
    {
        qsizetype i = 0;
        while (i < s.size() && s[i] == '0')
            ++i;
        if (i > 0)
            s.erase(s.begin(), s.begin() + i);
    }

    // Emits the most significant digit first; 24 bytes hold the 20 digits of the largest quint64.
    // Callers pass only n > 0, because the do/while would write "0" for zero and break the
    // empty-for-zero rule.
    template <typename Digits> static void appendDigits(Digits& to, quint64 n)
    {
        char buf[24];
        int len = 0;
        do {
            buf[len++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (len > 0)
            to.append(buf[--len]);
    }

    // The fraction is always four digits, zeros included, split from the remainder by thousands,
    // hundreds, tens and units.
    static void fromMoney(Decimal& d, Money m)
    {
        const qint64 raw = m.raw();
        d.negative = raw < 0;
        // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
        const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
        if (a / quint64(Money::kScale) > 0)
            appendDigits(d.whole, a / quint64(Money::kScale));
        const int f = int(a % quint64(Money::kScale));
        d.frac.append(char('0' + f / 1000));
        d.frac.append(char('0' + f / 100 % 10));
        d.frac.append(char('0' + f / 10 % 10));
        d.frac.append(char('0' + f % 10));
    }

    static void fromInteger(Decimal& d, qint64 n)
    {
        d.negative = n < 0;
        const quint64 a = n < 0 ? quint64(0) - quint64(n) : quint64(n);
        if (a > 0)
            appendDigits(d.whole, a);
    }

    // NaN, infinities and magnitudes below 1e-300 leave d as a non-negative zero.
    static void fromDouble(Decimal& d, double v)
    {
        if (!std::isfinite(v) || std::fabs(v) < 1e-300)
            return;
        d.negative = v < 0;
        // 15 significant digits is what a double holds reliably; more shows noise.
        const double a = std::fabs(v);
        // Asks for 14 - floor(log10 a) decimals, which gives 15 significant digits: 2.675 has
        // floor 0 and so 14 decimals, "2.67500000000000", which trims to frac "675"; from 1e15 up
        // no decimals are asked.
        const QString s = QString::number(a, 'f', qMax(0, 14 - int(std::floor(std::log10(a)))));
        const qsizetype dot = s.indexOf('.');
        const qsizetype wholeEnd = dot < 0 ? s.size() : dot;
        for (qsizetype i = 0; i < wholeEnd; ++i)
            d.whole.append(char(s[i].unicode()));
        // For magnitudes below one this turns the "0" before the point into an empty whole part.
        stripLeadingZeros(d.whole);
        if (dot >= 0) {
            for (qsizetype i = dot + 1; i < s.size(); ++i)
                d.frac.append(char(s[i].unicode()));
        }
        while (!d.frac.isEmpty() && d.frac.last() == '0')
            d.frac.removeLast();
    }

    // Money always carries four fraction digits, so a zero amount arrives as frac "0000" and must
    // still count as zero.
    static bool isZero(const Decimal& d)
    {
        if (!d.whole.isEmpty())
            return false;
        for (char c : d.frac) {
            if (c != '0')
                return false;
        }
        return true;
    }

    // Moves the decimal point two places right (percent pictures).
    static void timesHundred(Decimal& d)
    {
        // Pads so two digits can move: 0.5 has frac "5", which becomes "50", and the value becomes
        // 50. Stripping then turns 0.05's whole part "05" into "5".
        while (d.frac.size() < 2)
            d.frac.append('0');
        d.whole.append(d.frac[0]);
        d.whole.append(d.frac[1]);
        d.frac.erase(d.frac.begin(), d.frac.begin() + 2);
        stripLeadingZeros(d.whole);
    }

    // Rounds to `decimals` fraction digits, half away from zero (on the magnitude).
    static void roundTo(Decimal& d, int decimals)
    {
        // Only the first dropped digit decides. Rounding 9.995 to 2 keeps "99" and carries: the
        // decimals become "00", whole "9" becomes "0", and a '1' is inserted, giving 10.00. An
        // empty whole part, as in 0.996, gets the '1' directly.
        if (d.frac.size() <= decimals)
            return;
        const bool up = d.frac[decimals] >= '5';
        d.frac.resize(decimals);
        if (!up)
            return;
        // Carry through the kept decimals, then through the whole digits.
        for (qsizetype i = d.frac.size() - 1; i >= 0; --i) {
            if (d.frac[i] != '9') {
                ++d.frac[i];
                return;
            }
            d.frac[i] = '0';
        }
        for (qsizetype i = d.whole.size() - 1; i >= 0; --i) {
            if (d.whole[i] != '9') {
                ++d.whole[i];
                return;
            }
            d.whole[i] = '0';
        }
        d.whole.insert(d.whole.begin(), '1');
    }

    // '%' is not a placeholder, so it stays in the prefix or suffix and is printed as written.
    static bool isPlaceholder(QChar c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

    static Section compile(const QString& section)
    {
        Section s;
        // An empty section keeps the defaults, that is, kind General.
        if (section.isEmpty())
            return s;
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < section.size(); ++i) {
            if (isPlaceholder(section[i])) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        if (first < 0) {
            s.kind = Section::Literal; // a section of literal text only
            s.prefix = section;
            return s;
        }
        s.kind = Section::Digits;
        s.prefix = section.left(first);
        s.suffix = section.mid(last + 1);
        // The core runs from the first to the last placeholder, so "¥#,##0.00" gives prefix "¥",
        // an empty suffix, thousands, minInt 1, required 2 and decimals 2.
        const QString core = section.mid(first, last - first + 1);
        // The whole section is searched, so a '%' in the prefix switches percent on as well.
        s.percent = section.contains('%');
        s.thousands = core.contains(',');
        const qsizetype dot = core.indexOf('.');
        const QString intPic = dot < 0 ? core : core.left(dot);
        const QString fracPic = dot < 0 ? QString() : core.mid(dot + 1);
        // Only '0's count in the whole part; a '#' there adds no digit.
        s.minInt = int(intPic.count('0'));
        s.required = int(fracPic.count('0'));
        s.decimals = s.required + int(fracPic.count('#'));
        return s;
    }

    // Brings the magnitude to what the section shows (percent, rounding) and
    // tells whether it is zero then.
    static bool prepare(Decimal& d, const Section& s)
    {
        // General and Literal sections are neither scaled nor rounded; the zero test then runs on
        // the value as it is.
        if (s.kind == Section::Digits) {
            if (s.percent)
                timesHundred(d);
            roundTo(d, s.decimals);
        }
        return isZero(d);
    }

    // Writes the prepared magnitude under the section.
    static void write(const Decimal& d, const Section& s, QString& out)
    {
        if (s.kind == Section::Literal) {
            out += s.prefix;
            return;
        }
        // Every character written is ASCII, so the buffer is appended to out as Latin-1.
        QVarLengthArray<char, 80> text;
        if (s.kind == Section::General) {
            // Every known digit, no separators.
            if (d.whole.isEmpty())
                text.append('0');
            else
                text.append(d.whole.constData(), d.whole.size());
            qsizetype fracLen = d.frac.size();
            while (fracLen > 0 && d.frac[fracLen - 1] == '0')
                --fracLen;
            if (fracLen > 0) {
                text.append('.');
                text.append(d.frac.constData(), fracLen);
            }
            out += QLatin1StringView(text.constData(), text.size());
            return;
        }
        // Pads with leading zeros up to minInt. A comma goes before each digit whose remaining
        // count is a multiple of three: seven digits get commas before the second and fifth,
        // "1,234,567". An empty whole part with minInt 0 prints nothing before the point.
        const qsizetype wholeLen = qMax<qsizetype>(d.whole.size(), s.minInt);
        const qsizetype pad = wholeLen - d.whole.size();
        for (qsizetype i = 0; i < wholeLen; ++i) {
            if (s.thousands && i > 0 && (wholeLen - i) % 3 == 0)
                text.append(',');
            text.append(i < pad ? '0' : d.whole[i - pad]);
        }
        // The decimals shown: padded to the section's count, trailing zeros
        // dropped down to the required ones.
        qsizetype fracLen = s.decimals;
        // Decimals that were never known read as '0', so an integer under "0.00" prints ".00"
        // after its digits.
        auto fracAt = [&](qsizetype i) { return i < d.frac.size() ? d.frac[i] : '0'; };
        // Under "0.0#", a value of 1.50 shows "1.5", and 1.00 shows "1.0", because one decimal is
        // required.
        while (fracLen > s.required && fracAt(fracLen - 1) == '0')
            --fracLen;
        if (fracLen > 0) {
            text.append('.');
            for (qsizetype i = 0; i < fracLen; ++i)
                text.append(fracAt(i));
        }
        out += s.prefix;
        out += QLatin1StringView(text.constData(), text.size());
        out += s.suffix;
    }
};

NumberPicture::NumberPicture(const QString& picture)
{
    // split always returns at least one element, so sections[0] exists and is empty for an empty
    // picture.
    const QStringList sections = picture.split(';');
    m_positive = PictureWriter::compile(sections[0]);
    m_ownNegative = sections.size() >= 2 && !sections[1].isEmpty();
    if (m_ownNegative)
        m_negative = PictureWriter::compile(sections[1]);
    m_hasZero = sections.size() >= 3;
    // An empty zero section leaves m_zeroText empty but still sets m_hasZero, so zero values then
    // print nothing.
    if (m_hasZero && !sections[2].isEmpty()) {
        const Section zero = PictureWriter::compile(sections[2]);
        // A default Decimal is the value zero; the zero text is what that value prints under the
        // zero section.
        Decimal d;
        PictureWriter::prepare(d, zero);
        PictureWriter::write(d, zero, m_zeroText);
    }
}

void NumberPicture::append(const Decimal& d, QString& out) const
{
    const bool ownNegative = d.negative && m_ownNegative;
    // prepare rounds in place, and d may be needed again unchanged for the positive section below.
    Decimal shown = d;
    bool zero = PictureWriter::prepare(shown, ownNegative ? m_negative : m_positive);
    if (zero && m_hasZero) {
        out += m_zeroText;
        return;
    }
    // Sections can round differently: -0.4 under "0.00;(0)" rounds to zero in the negative
    // section, but under the positive one it prints "-0.40".
    if (zero && ownNegative) { // nothing negative is left to show: the positive section
        shown = d;
        zero = PictureWriter::prepare(shown, m_positive);
        if (!zero)
            out += '-';
        PictureWriter::write(shown, m_positive, out);
        return;
    }
    // The sign is dropped when rounding reached zero, so -0.004 under "0.00" prints "0.00".
    if (d.negative && !ownNegative && !zero)
        out += '-';
    PictureWriter::write(shown, ownNegative ? m_negative : m_positive, out);
}

void NumberPicture::appendMoney(Money value, QString& out) const
{
    // The exact decimal is built only when the quick path declines the picture.
    if (appendMoneyQuickly(value, out))
        return;
    Decimal d;
    PictureWriter::fromMoney(d, value);
    append(d, out);
}

// Amounts under pictures of at most four decimals and no percent, the
// pictures of nearly every amount column: the rounding and the digits are
// worked out on the integer, with the same result as the exact decimal above.
bool NumberPicture::appendMoneyQuickly(Money value, QString& out) const
{
    auto quick = [](const Section& s) {
        // A minInt of at most 20 keeps the output within the text buffer: 20 digits, 6 commas, a
        // point and 4 decimals.
        return s.kind != Section::Digits || (!s.percent && s.decimals <= 4 && s.minInt <= 20);
    };
    if (!quick(m_positive) || (m_ownNegative && !quick(m_negative)))
        return false;
    static constexpr quint64 kPow10[] = {1, 10, 100, 1000, 10000};
    const qint64 raw = value.raw();
    const bool negative = raw < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(raw) : quint64(raw);
    // The magnitude rounded half away from zero to the section's decimals,
    // in units of its last decimal.
    auto rounded = [&](const Section& s) {
        if (s.kind != Section::Digits)
            return magnitude;
        // The raw amount is taken as ten-thousandths, matching fromMoney's four fraction digits.
        // With 2 decimals the unit is 100, so a raw 26750 gives (26750 + 50) / 100 = 268, printed
        // as "2.68".
        const quint64 unit = kPow10[4 - s.decimals];
        return (magnitude + unit / 2) / unit;
    };
    auto write = [&](const Section& s, quint64 units) {
        if (s.kind == Section::Literal) {
            out += s.prefix;
            return;
        }
        char16_t text[48];
        int len = 0;
        // Writes at least `minimum` digits, leading zeros included. The separator follows a digit
        // that still has a multiple of three digits after it. For n = 0 and minimum 0 it writes
        // nothing, like the empty whole part of the exact path.
        auto digits = [&](quint64 n, int minimum, bool thousands) {
            char16_t rev[24];
            int count = 0;
            while (n > 0 || count < minimum) {
                rev[count++] = char16_t(u'0' + n % 10);
                n /= 10;
            }
            for (int i = count - 1; i >= 0; --i) {
                text[len++] = rev[i];
                if (thousands && i > 0 && i % 3 == 0)
                    text[len++] = u',';
            }
        };
        if (s.kind == Section::General) {
            // Every known digit, no separators.
            digits(units / 10000, 1, false);
            int frac = int(units % 10000), shown = 4;
            while (shown > 0 && frac % 10 == 0) {
                frac /= 10;
                --shown;
            }
            if (shown > 0) {
                text[len++] = u'.';
                for (int i = shown - 1; i >= 0; --i)
                    text[len++] = char16_t(u'0' + frac / int(kPow10[i]) % 10);
            }
            out += QStringView(text, len);
            return;
        }
        const quint64 scale = kPow10[s.decimals];
        digits(units / scale, s.minInt, s.thousands);
        quint64 frac = units % scale;
        int shown = s.decimals;
        // Drops trailing zero decimals but keeps the required ones, as the exact writer does.
        while (shown > s.required && frac % 10 == 0) {
            frac /= 10;
            --shown;
        }
        if (shown > 0) {
            text[len++] = u'.';
            for (int i = shown - 1; i >= 0; --i)
                text[len++] = char16_t(u'0' + frac / kPow10[i] % 10);
        }
        out += s.prefix;
        out += QStringView(text, len);
        out += s.suffix;
    };
    const bool ownNegative = negative && m_ownNegative;
    const Section& section = ownNegative ? m_negative : m_positive;
    quint64 units = rounded(section);
    bool zero = units == 0;
    if (zero && m_hasZero) {
        out += m_zeroText;
        return true;
    }
    // The positive section is rounded again from the magnitude, because its decimals may keep a
    // non-zero value.
    if (zero && ownNegative) { // nothing negative is left to show: the positive section
        units = rounded(m_positive);
        if (units != 0)
            out += '-';
        write(m_positive, units);
        return true;
    }
    if (negative && !ownNegative && !zero)
        out += '-';
    write(section, units);
    return true;
}

void NumberPicture::appendInteger(qint64 value, QString& out) const
{
    Decimal d;
    PictureWriter::fromInteger(d, value);
    append(d, out);
}

void NumberPicture::appendFloat(double value, QString& out) const
{
    Decimal d;
    PictureWriter::fromDouble(d, value);
    append(d, out);
}

// The three format methods each return a fresh string filled by their append counterpart.
QString NumberPicture::formatMoney(Money value) const
{
    QString s;
    appendMoney(value, s);
    return s;
}

QString NumberPicture::formatInteger(qint64 value) const
{
    QString s;
    appendInteger(value, s);
    return s;
}

QString NumberPicture::formatFloat(double value) const
{
    QString s;
    appendFloat(value, s);
    return s;
}

// Each free function compiles the picture again on every call; a column that prints many values
// can keep one NumberPicture instead.
QString FormatMoneyPicture(Money value, const QString& picture)
{
    return NumberPicture(picture).formatMoney(value);
}

QString FormatIntegerPicture(qint64 value, const QString& picture)
{
    return NumberPicture(picture).formatInteger(value);
}

QString FormatFloatPicture(double value, const QString& picture)
{
    return NumberPicture(picture).formatFloat(value);
}
