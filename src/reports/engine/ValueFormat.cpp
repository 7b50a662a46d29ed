/*
 * Turns field values into report text and exact totals. normalizeValue brings a raw value into the
 * form its field type is kept in: qlonglong for integers, raw ten-thousandths for amounts, QDate
 * or QDateTime for dates. ValueFormatter parses a type's pictures once and then appends each
 * value's text. SummaryAccumulator, with ExactSum, builds sums, averages, counts and extremes
 * without floating-point loss for amounts and integers. A string equal to kTotalTooLarge travels
 * through all of them: it is kept, printed as itself, and turns any total it joins into the same
 * marker.
 */
#include "ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

#include "NumberPicture.h"

namespace rpt {

namespace {

bool isPlaceholder(QChar c)
{
    // These are the characters of a number picture that Excel reads as digit or separator
    // placeholders; every other character is quoted as literal text.
    return c == '#' || c == '0' || c == ',' || c == '.';
}

QDateTime parseDateTimeText(const QString& text)
{
    const QString t = text.trimmed();
    // Formats are tried in order and the first one that parses wins, so text with milliseconds
    // fails the first two and matches the third. When none parses, the result is invalid.
    for (const char* f :
        {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

Qt::Alignment Align::toQt(int code)
{
    Qt::Alignment a;
    // Centre beats right, which beats left, and top beats bottom; with no vertical bit the text is
    // centred vertically. So 68 (64 plus 4) gives bottom right, and 6 gives a vertically centred,
    // horizontally centred text.
    if (code & Center)
        a |= Qt::AlignHCenter;
    else if (code & Right)
        a |= Qt::AlignRight;
    else
        a |= Qt::AlignLeft;
    if (code & Top)
        a |= Qt::AlignTop;
    else if (code & Bottom)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignVCenter;
    return a;
}

QString formatMoney(Money value, const QString& picture)
{
    // The picture "$$", with surrounding spaces ignored, asks for capital characters; an empty
    // picture means two decimals with thousands separators.
    if (picture.trimmed() == QLatin1String("$$"))
        return chineseCapitalAmount(value);
    return FormatMoneyPicture(value, picture.isEmpty() ? QStringLiteral("#,##0.00") : picture);
}

QString formatNumber(double value, const QString& picture)
{
    // Doubles and integers are turned into Money first, so capital amounts all go through
    // chineseCapitalAmount.
    if (picture.trimmed() == QLatin1String("$$"))
        return chineseCapitalAmount(Money::fromDouble(value));
    return FormatFloatPicture(value, picture);
}

QString formatInteger(qlonglong value, const QString& picture)
{
    if (picture.trimmed() == QLatin1String("$$"))
        return chineseCapitalAmount(Money::fromYuan(value));
    return FormatIntegerPicture(value, picture);
}

QString chineseCapitalAmount(Money value)
{
    return ChineseUpperAmount(value);
}

QVariant normalizeValue(const QVariant& value, FieldType type)
{
    // Invalid and null values both become an invalid QVariant, which formats as empty.
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.metaType().id();
    // The marker string survives normalising for numeric fields, which would otherwise turn it
    // into null.
    if (id == QMetaType::QString
        && (type == FieldType::Currency || type == FieldType::Integer || type == FieldType::Float) && isTooLarge(value))
        return value; // an amount with no number stays what it says
    switch (type) {
    case FieldType::String:
        return value.toString();
    case FieldType::Integer: {
        if (id == QMetaType::Bool)
            return qlonglong(value.toBool() ? 1 : 0);
        // Money is rounded to whole units before dividing by the scale, so the integer is the
        // rounded amount rather than a cut-off one.
        if (id == qMetaTypeId<Money>()) // an amount in whole yuan
            return qlonglong(value.value<Money>().rounded(0).raw() / Money::kScale);
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (ok)
            return n;
        // Text such as "3.6" fails the integer read and is rounded to 4 from its double value;
        // text that is no number becomes null.
        const double d = value.toString().toDouble(&ok);
        return ok ? QVariant(qlonglong(std::llround(d))) : QVariant();
    }
    case FieldType::Float: {
        // Money stays Money, so a float column of amounts keeps its exact digits; ValueFormatter
        // prints such values with the money picture.
        if (id == qMetaTypeId<Money>())
            return value;
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case FieldType::Currency:
        // Currency is stored as the raw count of ten-thousandths, so 12.5 becomes 125000;
        // ValueFormatter reads a qlonglong back as raw.
        return QVariant(qlonglong(Money::fromVariant(value).raw()));
    case FieldType::Boolean: {
        if (id == QMetaType::Bool)
            return value;
        // Empty text is null. "0", "false" in any case, and "否" are false; any other text, such as
        // "1" or "yes", is true.
        const QString t = value.toString().trimmed().toLower();
        if (t.isEmpty())
            return {};
        return t != QLatin1String("0") && t != QLatin1String("false") && t != QStringLiteral("否");
    }
    case FieldType::DateTime: {
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return value;
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return {};
        // A ten-character text is taken as an ISO date only, and any other length goes through the
        // date-time formats. A failed parse gives null, not the text.
        if (t.size() == 10) {
            const QDate d = QDate::fromString(t, Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant();
        }
        const QDateTime dt = parseDateTimeText(t);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Binary:
        // Any value kind is taken as its bytes.
        return value.toByteArray();
    }
    // Reached only for type values outside the enum, and the value is returned unchanged.
    return value;
}

QString displayText(const QVariant& value, FieldType type, const QString& format)
{
    // A formatter is built for this one value; for a whole column, keeping a ValueFormatter across
    // rows parses the format only once.
    return ValueFormatter(type, format).text(value);
}

ValueFormatter::ValueFormatter(FieldType type, const QString& format)
    : m_type(type)
    , m_format(format)
{
    // Pictures are parsed here once, so append does no format parsing per value.
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Currency:
        m_capital = format.trimmed() == QLatin1String("$$");
        // Integer fields format with m_picture only, and Currency fields with m_moneyPicture only.
        // Float fields use both: m_picture for doubles, and m_moneyPicture for any Money values
        // the column holds.
        if (type != FieldType::Currency)
            m_picture = NumberPicture(format);
        if (type != FieldType::Integer) {
            // An empty format still gives amounts a picture: up to four decimals without
            // separators for Float, or two decimals with separators for Currency.
            const QString money = !format.isEmpty() ? format
                : type == FieldType::Float          ? QStringLiteral("0.####")
                                                    : QStringLiteral("#,##0.00");
            m_moneyPicture = NumberPicture(money);
        }
        break;
    case FieldType::Boolean: {
        // A format of the form "yes;no" names the two texts; with fewer than two parts, both
        // built-in texts are used.
        const QStringList pair = format.split(';');
        m_yes = pair.size() >= 2 ? pair[0] : QStringLiteral("是");
        m_no = pair.size() >= 2 ? pair[1] : QStringLiteral("否");
        break;
    }
    case FieldType::DateTime:
        // Without a format, m_date stays unset, and appendDate picks a built-in pattern instead.
        if (!format.isEmpty())
            m_date = DatePattern(format);
        break;
    default:
        break;
    }
}

void ValueFormatter::append(const QVariant& value, QString& out) const
{
    // A null value writes nothing, so an empty cell adds nothing to out.
    if (value.isNull()) // also an invalid value
        return;
    const int id = value.metaType().id();
    // Outside String fields, the marker string is printed as itself instead of going through a
    // number picture.
    if (id == QMetaType::QString && m_type != FieldType::String && isTooLarge(value)) {
        out += kTotalTooLarge; // an amount with no number says so
        return;
    }
    switch (m_type) {
    case FieldType::String:
        // A string is appended straight from the variant's storage, skipping a copy through
        // toString.
        if (id == QMetaType::QString)
            out += *static_cast<const QString*>(value.constData());
        else
            out += value.toString();
        return;
    case FieldType::Integer:
        // A double in an integer column, such as an average, keeps its fraction through the float
        // routine of the same picture.
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            if (m_capital)
                out += chineseCapitalAmount(Money::fromDouble(d));
            else
                m_picture.appendFloat(d, out);
            return;
        }
        if (m_capital)
            out += chineseCapitalAmount(Money::fromYuan(value.toLongLong()));
        else
            m_picture.appendInteger(value.toLongLong(), out);
        return;
    case FieldType::Float:
        if (id == qMetaTypeId<Money>()) {
            if (m_capital)
                out += chineseCapitalAmount(value.value<Money>());
            else
                m_moneyPicture.appendMoney(value.value<Money>(), out);
            return;
        }
        if (m_capital)
            out += chineseCapitalAmount(Money::fromDouble(value.toDouble()));
        else
            m_picture.appendFloat(value.toDouble(), out);
        return;
    case FieldType::Currency: {
        // Kept as raw ten-thousandths; anything else as Money reads it.
        const Money m = id == QMetaType::LongLong ? Money::fromRaw(*static_cast<const qlonglong*>(value.constData()))
                                                  : Money::fromVariant(value);
        // With the default picture, raw 125000 prints as 12.50; this is the form in which
        // normalizeValue and SummaryAccumulator::result hand amounts over.
        if (m_capital)
            out += chineseCapitalAmount(m);
        else
            m_moneyPicture.appendMoney(m, out);
        return;
    }
    case FieldType::Boolean:
        out += value.toBool() ? m_yes : m_no;
        return;
    case FieldType::DateTime:
        appendDate(value, out);
        return;
    case FieldType::Binary:
        // Binary values never print.
        return;
    }
    // Reached only for a type value outside the enum.
    out += value.toString();
}

void ValueFormatter::appendDate(const QVariant& value, QString& out) const
{
    // Built once and shared by every formatter, for the two default formats.
    static const DatePattern dateOnlyPattern(QStringLiteral("yyyy-MM-dd"));
    static const DatePattern dateTimePattern(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool isDate = value.metaType().id() == QMetaType::QDate;
    QDateTime dt;
    QDate date;
    QTime time(0, 0);
    if (isDate) {
        // A QDate is read in place, and an invalid one prints nothing.
        date = *static_cast<const QDate*>(value.constData());
        if (!date.isValid())
            return;
    } else {
        // Other values go through toDateTime; those that give no valid date-time print nothing.
        dt = value.toDateTime();
        if (!dt.isValid())
            return;
        date = dt.date();
        time = dt.time();
    }
    // 1900-01-01 is the program's "no date"; a report leaves it blank.
    if (date == QDate(1900, 1, 1))
        return;
    // A value at exactly midnight counts as a date only, so the default format prints it without a
    // time.
    const bool dateOnly = time == QTime(0, 0);
    // A given format uses the pre-parsed m_date. The fast path declines for formats it could not
    // take over and for years outside 1..9999, and Qt then formats the value.
    const DatePattern& pattern = !m_format.isEmpty() ? m_date : dateOnly ? dateOnlyPattern : dateTimePattern;
    if (pattern.append(date, time, out))
        return;
    // Names, zones, quoted text and years outside 1..9999: as Qt writes them.
    if (isDate) {
        // A QDate becomes a midnight QDateTime so both kinds go through toString; the two default
        // Qt formats match the fast patterns.
        dt = QDateTime(date, QTime(0, 0));
        if (!dt.isValid())
            return;
    }
    out += dt.toString(!m_format.isEmpty() ? m_format
            : dateOnly                     ? QStringLiteral("yyyy-MM-dd")
                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

ValueFormatter::DatePattern::DatePattern(const QString& format)
{
    // An empty format gets no parts; appendDate never uses such a pattern, because it switches to
    // the built-in ones.
    if (format.isEmpty())
        return;
    QString text;
    // Literal characters gather in text and become a single Text part before each field.
    auto flush = [&] {
        if (!text.isEmpty())
            m_parts.append({Text, text});
        text.clear();
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        // Each step takes a whole run of one character, so "yyyy-MM-dd" yields Year4, "-", Month2,
        // "-", Day2.
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        Token token = Text;
        switch (c.unicode()) {
        case 'y':
            // Only run lengths with a fixed width become fields; any other length stays Text and
            // ends the parse below.
            token = run == 4 ? Year4 : run == 2 ? Year2 : Text;
            break;
        case 'M':
            token = run == 1 ? Month : run == 2 ? Month2 : Text;
            break;
        case 'd':
            token = run == 1 ? Day : run == 2 ? Day2 : Text;
            break;
        case 'H':
            token = run == 1 ? Hour : run == 2 ? Hour2 : Text;
            break;
        case 'm':
            token = run == 1 ? Minute : run == 2 ? Minute2 : Text;
            break;
        case 's':
            token = run == 1 ? Second : run == 2 ? Second2 : Text;
            break;
        default:
            // Letters may be fields Qt knows (names, AM/PM, zones) and quotes
            // change what follows: such formats stay with Qt.
            if (c.isLetter() && c.unicode() < 128)
                return;
            if (c == '\'')
                return;
            // Digits, punctuation and non-ASCII characters pass through as literal text, a whole
            // run at a time.
            text += format.mid(i, run);
            i += run;
            continue;
        }
        // Returning here skips the check, which is the only place that sets m_plain to true.
        if (token == Text)
            return; // a run Qt splits its own way ("yyy", "MMM")
        flush();
        m_parts.append({token, QString()});
        i += run;
    }
    flush();

    // Checked once against Qt on two date-times whose every field differs in
    // width, so a format is only taken over where it prints alike.
    static thread_local QHash<QString, bool> checked;
    // The cache is per thread and keyed by the format text, so each format is checked against Qt
    // once per thread.
    if (const auto it = checked.constFind(format); it != checked.constEnd()) {
        m_plain = *it;
        return;
    }
    // m_plain starts true so that append runs for the probes; any mismatch with Qt's output turns
    // it off.
    m_plain = true;
    // UTC keeps time-zone rules out of the comparison.
    const QDateTime probes[] = {QDateTime(QDate(2004, 2, 3), QTime(4, 5, 6), Qt::UTC),
        QDateTime(QDate(2037, 11, 28), QTime(23, 45, 56), Qt::UTC)};
    for (const QDateTime& probe : probes) {
        QString mine;
        if (!append(probe.date(), probe.time(), mine) || mine != probe.toString(format))
            m_plain = false;
    }
    // The cache is emptied once it passes 256 formats, so it cannot grow without bound.
    if (checked.size() > 256)
        checked.clear();
    checked.insert(format, m_plain);
}

bool ValueFormatter::DatePattern::append(QDate date, QTime time, QString& out) const
{
    if (!m_plain)
        return false;
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Years before 1 or beyond four digits are left to Qt.
    if (year < 1 || year > 9999)
        return false;
    // Output is built in a 64-unit stack buffer and flushed into out in pieces.
    char16_t digits[64];
    int len = 0;
    auto flush = [&] {
        out += QStringView(digits, len);
        len = 0;
    };
    auto number = [&](int n, int width) {
        // A number writes at most four digits, so flushing above 56 keeps each number inside the
        // buffer.
        if (len > 56)
            flush();
        // Numbers are zero-padded up to width, and otherwise get as many digits as the value
        // needs. 7 at width 2 gives "07" and at width 1 gives "7"; 5 at width 4 gives "0005".
        if (width >= 4 || n >= 1000)
            digits[len++] = char16_t(u'0' + n / 1000 % 10);
        if (width >= 3 || n >= 100)
            digits[len++] = char16_t(u'0' + n / 100 % 10);
        if (width >= 2 || n >= 10)
            digits[len++] = char16_t(u'0' + n / 10 % 10);
        digits[len++] = char16_t(u'0' + n % 10);
    };
    for (const Part& p : m_parts) {
        switch (p.token) {
        case Text:
            // Long literals bypass the buffer, while shorter ones are copied in after making room.
            if (p.text.size() > 16) {
                flush();
                out += p.text;
                break;
            }
            if (len + p.text.size() > 64)
                flush();
            for (QChar c : p.text)
                digits[len++] = c.unicode();
            break;
        case Year4:
            number(year, 4);
            break;
        case Year2:
            // Two-digit years keep the last two digits, so 2004 gives "04".
            number(year % 100, 2);
            break;
        case Month:
        case Month2:
            number(month, p.token == Month2 ? 2 : 1);
            break;
        case Day:
        case Day2:
            number(day, p.token == Day2 ? 2 : 1);
            break;
        case Hour:
        case Hour2:
            number(time.hour(), p.token == Hour2 ? 2 : 1);
            break;
        case Minute:
        case Minute2:
            number(time.minute(), p.token == Minute2 ? 2 : 1);
            break;
        case Second:
        case Second2:
            number(time.second(), p.token == Second2 ? 2 : 1);
            break;
        }
    }
    flush();
    return true;
}

bool isNumericType(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency;
}

double numericValue(const QVariant& value, FieldType type)
{
    if (value.metaType().id() == qMetaTypeId<Money>())
        return value.value<Money>().toDouble();
    if (type == FieldType::Currency)
        return Money::fromVariant(value).toDouble();
    return value.toDouble();
}

QString excelNumberFormat(const QString& picture, FieldType type)
{
    QString pic = picture.trimmed();
    // Capital amounts get an empty Excel format.
    if (pic == QLatin1String("$$"))
        return {};
    // An empty picture gives Currency two decimals with separators, and any other type an empty
    // format.
    if (pic.isEmpty())
        return type == FieldType::Currency ? QStringLiteral("#,##0.00") : QString();
    // Runs of literal text are wrapped in double quotes, so "#,##0.00 kg" becomes #,##0.00" kg".
    auto convert = [](const QString& section) {
        // Literal text outside the digit placeholders is quoted for Excel.
        QString out, literal;
        auto flush = [&] {
            if (!literal.isEmpty())
                out += '"' + literal + '"';
            literal.clear();
        };
        for (QChar c : section) {
            if (isPlaceholder(c) || c == '%') {
                flush();
                out += c;
            } else {
                literal += c;
            }
        }
        flush();
        return out;
    };
    // A picture has up to three sections, positive, negative and zero, separated by semicolons as
    // in Excel.
    const QStringList sections = pic.split(';');
    QString positive = convert(sections.value(0));
    if (positive.endsWith('.'))
        positive.chop(1); // a scale of 0 leaves a bare point
    // "0.####" would leave a bare point after whole numbers in Excel, which
    // General does not; with thousands separators the picture is kept.
    const int dot = positive.indexOf('.');
    if (dot >= 0 && !positive.contains(',') && !positive.mid(dot + 1).contains('0') && !positive.contains('"'))
        positive = QStringLiteral("General");
    if (sections.size() == 1)
        return positive;
    // An empty negative section becomes the positive one with a minus sign, and a zero section of
    // "#" becomes empty. Two sections still give three: "0.00;-0.00" yields 0.00;"-"0.00; with the
    // last one empty.
    QString negative = sections.value(1).isEmpty() ? "-" + positive : convert(sections[1]);
    QString zero;
    if (sections.size() >= 3)
        zero = sections[2] == QLatin1String("#") ? QString() : convert(sections[2]);
    return positive + ';' + negative + ';' + zero;
}

QString excelDateFormat(const QString& qtFormat, bool hasTime)
{
    QString f = qtFormat.isEmpty() ? (hasTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"))
                                   : qtFormat;
    f.replace(QLatin1String("AP"), QLatin1String("AM/PM"));
    f.replace(QLatin1String("ap"), QLatin1String("am/pm"));
    QString out;
    for (QChar c : f) {
        // Only these four capitals are lowered, so yyyy-MM-dd HH:mm:ss becomes yyyy-mm-dd
        // hh:mm:ss; Excel tells month from minute by the neighbouring codes.
        if (c == 'M' || c == 'H' || c == 'D' || c == 'Y')
            out += c.toLower();
        else
            out += c;
    }
    return out;
}

bool isTooLarge(const QVariant& value)
{
    // Only a QString equal to the marker counts; a value of any other type never does.
    return value.metaType().id() == QMetaType::QString
        && *static_cast<const QString*>(value.constData()) == kTotalTooLarge;
}

namespace {
bool fitsInt64(__int128 n)
{
    // Checks a 128-bit value against the qint64 range, since ExactSum's total may pass that range
    // while adding and later come back within it.
    return n >= std::numeric_limits<qint64>::min() && n <= std::numeric_limits<qint64>::max();
}
} // namespace

void ExactSum::add(const QVariant& value)
{
    // Null values add nothing, and the marker string sets the flag instead of adding.
    if (!value.isValid() || value.isNull())
        return;
    if (isTooLarge(value)) {
        m_tooLarge = true;
        return;
    }
    // Non-Money values are read through fromVariant, so every addend is a raw count of
    // ten-thousandths; a raw equal to kTooLargeRaw sets the flag instead of adding.
    const qint64 raw
        = value.metaType().id() == qMetaTypeId<Money>() ? value.value<Money>().raw() : Money::fromVariant(value).raw();
    if (raw == kTooLargeRaw)
        m_tooLarge = true; // a computed cell with no number
    else
        m_sum += raw;
}

void ExactSum::add(const ExactSum& other)
{
    m_sum += other.m_sum;
    // Once any part had no number, the combination has none either, even after that part is
    // subtracted again.
    m_tooLarge = m_tooLarge || other.m_tooLarge;
}

void ExactSum::subtract(const ExactSum& other)
{
    m_sum -= other.m_sum;
    m_tooLarge = m_tooLarge || other.m_tooLarge;
}

bool ExactSum::fits() const
{
    // A total fits only when no marker was seen, it lies within qint64, and it does not equal
    // kTooLargeRaw, which would read as the marker again.
    return !m_tooLarge && fitsInt64(m_sum) && m_sum != kTooLargeRaw;
}

std::optional<Money> ExactSum::money() const
{
    if (!fits())
        return std::nullopt;
    return Money::fromRaw(qint64(m_sum));
}

QVariant ExactSum::cell() const
{
    const std::optional<Money> m = money();
    // No Money gives the marker string, so a total that is too large still prints as text.
    return m ? QVariant::fromValue(*m) : QVariant(kTotalTooLarge);
}

void SummaryAccumulator::add(const QVariant& value)
{
    // Count counts every call, nulls included; every other kind skips null values.
    if (m_kind == SummaryKind::Count) {
        ++m_count;
        return;
    }
    if (!value.isValid() || value.isNull())
        return;
    ++m_count;
    // The earliest or latest date, the first or last text: kept as they are, so
    // they print in the column's own format.
    if ((m_kind == SummaryKind::Min || m_kind == SummaryKind::Max)
        && (m_type == FieldType::DateTime || m_type == FieldType::String)) {
        auto less = [this](const QVariant& a, const QVariant& b) {
            if (m_type == FieldType::DateTime) {
                // A date compares as the start of its day, so a date and a date-time on that day
                // order by time.
                const QDateTime x = a.metaType().id() == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
                const QDateTime y = b.metaType().id() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
                return x < y;
            }
            return a.toString() < b.toString();
        };
        // The first value seeds both ends.
        if (!m_min.isValid() || less(value, m_min))
            m_min = value;
        if (!m_max.isValid() || less(m_max, value))
            m_max = value;
        return;
    }
    const bool isMoney = value.metaType().id() == qMetaTypeId<Money>();
    if (isTooLarge(value)) {
        // An amount with no number: no total, no average, no end either.
        m_intSum.add(value);
        // Both ends become the marker; the integral branch below then leaves them alone for the
        // rest of the values.
        m_min = m_max = value;
        return;
    }
    if (m_type == FieldType::Currency || m_type == FieldType::Integer || isMoney) {
        // A double at or beyond 2^63 in magnitude has no qint64 value; writing the test as
        // not-less also sends NaN down this path.
        if (value.metaType().id() == QMetaType::Double && !(std::fabs(value.toDouble()) < 9223372036854775808.0)) {
            // A number no 64-bit integer holds: its total has none either.
            m_intSum.add(QVariant(kTotalTooLarge));
            m_min = m_max = QVariant(kTotalTooLarge);
            return;
        }
        // Money contributes its raw count, a double is rounded to the nearest integer, and
        // anything else is read as a qlonglong.
        const qint64 n = isMoney                         ? value.value<Money>().raw()
            : value.metaType().id() == QMetaType::Double ? qint64(std::llround(value.toDouble()))
                                                         : value.toLongLong();
        m_intSum.add(Money::fromRaw(n));
        // Once an end holds the marker, later values leave both ends unchanged.
        if (isTooLarge(m_min))
            return;
        if (!m_min.isValid() || n < m_min.toLongLong())
            m_min = qlonglong(n);
        if (!m_max.isValid() || n > m_max.toLongLong())
            m_max = qlonglong(n);
        // A Money value switches the accumulator to Currency, so result and resultType treat the
        // total as an amount.
        if (isMoney)
            m_type = FieldType::Currency;
    } else {
        // Every other type sums in floating point and keeps numeric ends.
        const double d = value.toDouble();
        m_floatSum += d;
        if (!m_min.isValid() || d < m_min.toDouble())
            m_min = d;
        if (!m_max.isValid() || d > m_max.toDouble())
            m_max = d;
    }
}

FieldType SummaryAccumulator::resultType() const
{
    // A total that became the marker is a String, so it prints as its text.
    if (m_kind != SummaryKind::Count && isTooLarge(result()))
        return FieldType::String;
    switch (m_kind) {
    case SummaryKind::Count:
        return FieldType::Integer;
    case SummaryKind::Average:
        // Averages of integers have fractions and come back as Float, while averages of amounts
        // stay amounts.
        return m_type == FieldType::Currency ? FieldType::Currency : FieldType::Float;
    case SummaryKind::Min:
    case SummaryKind::Max:
        if (m_type == FieldType::DateTime || m_type == FieldType::String)
            return m_type;
        [[fallthrough]];
    default:
        return m_type == FieldType::Currency || m_type == FieldType::Integer ? m_type : FieldType::Float;
    }
}

QVariant SummaryAccumulator::result() const
{
    const bool integral = m_type == FieldType::Currency || m_type == FieldType::Integer;
    switch (m_kind) {
    case SummaryKind::Count:
        // Count covers every added value, including nulls.
        return qlonglong(m_count);
    case SummaryKind::Sum:
        if (!integral)
            return double(m_floatSum);
        // The raw sum goes out as a qlonglong, in raw ten-thousandths for Currency; beyond qint64
        // it becomes the marker.
        return m_intSum.fits() ? QVariant(qlonglong(m_intSum.raw())) : QVariant(kTotalTooLarge);
    case SummaryKind::Average: {
        // With no values, the average is null, not zero.
        if (m_count == 0)
            return {};
        if (!integral)
            return double(m_floatSum / m_count);
        if (m_intSum.hasTooLarge())
            return kTotalTooLarge; // a value with no number took part
        const __int128 sum = m_intSum.raw();
        if (m_type == FieldType::Currency) {
            // Half away from zero, like every other rounding of amounts.
            const __int128 half = m_count / 2;
            // A raw sum of 5 over 2 values gives (5 + 1) / 2 = 3, and -5 gives -3.
            const __int128 q = sum >= 0 ? (sum + half) / m_count : -((-sum + half) / m_count);
            return qlonglong(q);
        }
        // Integer averages keep their fraction, so 7 over 2 gives 3.5.
        return double(sum) / double(m_count);
    }
    case SummaryKind::Min:
        return m_min;
    case SummaryKind::Max:
        return m_max;
    }
    return {};
}

} // namespace rpt
