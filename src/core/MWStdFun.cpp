/*
 * Holds free routines shared by the whole program. The message boxes all go through PromptMessage,
 * each with a fixed icon and set of buttons. Beside them sit string helpers for SQL text and ini
 * lines, number-format and font-style encodings, date helpers with 23 date-range presets, and
 * pinyin initials. The pinyin path converts text to GBK with iconv, walks the bytes in pairs and
 * looks each pair up in a table of code ranges. The presets start from TodayDate, which reads
 * Clock.
 */
#include "MWStdFun.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <iconv.h>

#include "Clock.h"

const QString kCaptionInfo = QStringLiteral("提示");
const QString kCaptionQuestion = QStringLiteral("询问");
const QString kCaptionError = QStringLiteral("错误");
const QString kCaptionInternal = QStringLiteral("内部提示");

MsgButton ShowInfo(const QString& text, const QString& caption)
{
    return PromptMessage(MsgIcon::Information, text, caption, {MsgButton::Ok});
}

MsgButton ShowWarning(const QString& text, const QString& caption)
{
    return PromptMessage(MsgIcon::Warning, text, caption, {MsgButton::Ok});
}

MsgButton ShowError(const QString& text, const QString& caption)
{
    return PromptMessage(MsgIcon::Error, text, caption, {MsgButton::Ok});
}

MsgButton AskYesNo(const QString& text, const QString& caption)
{
    return PromptMessage(MsgIcon::Question, text, caption, {MsgButton::Yes, MsgButton::No});
}

MsgButton AskYesNoCancel(const QString& text, const QString& caption)
{
    return PromptMessage(MsgIcon::Question, text, caption, {MsgButton::Yes, MsgButton::No, MsgButton::Cancel});
}

void ShowMessage(const QString& text)
{
    // An empty display name falls back to a fixed program title.
    const QString title = QGuiApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Tarnel资金管理系统")
                                                                           : QGuiApplication::applicationDisplayName();
    PromptMessage(MsgIcon::None, text, title, {MsgButton::Ok});
}

// Empty text or an empty marker returns the text unchanged. Otherwise the result runs from the
// first start marker up to, but not including, the first end marker, with the start marker kept:
// "A-x-B" with "A" and "B" gives "A-x-". Missing markers, or an end marker first found before the
// start marker, give an empty string.
QString GetSQLSection(const QString& text, const QString& startMarker, const QString& endMarker)
{
    if (text.isEmpty() || startMarker.isEmpty() || endMarker.isEmpty())
        return text;
    const qsizetype s = text.indexOf(startMarker);
    const qsizetype e = text.indexOf(endMarker);
    if (s >= 0 && e >= 0 && s < e)
        return text.mid(s, e - s);
    return QString();
}

// The opposite of GetSQLSection: the text from the start marker up to the end marker is cut out
// and the end marker is kept, so "xAyBz" gives "xBz". Empty input gives an empty string here,
// while missing or misordered markers return the text whole.
QString CutBetween(const QString& text, const QString& startMarker, const QString& endMarker)
{
    if (text.isEmpty() || startMarker.isEmpty() || endMarker.isEmpty())
        return QString();
    const qsizetype s = text.indexOf(startMarker);
    const qsizetype e = text.indexOf(endMarker);
    if (s >= 0 && e >= 0 && s < e)
        return text.left(s) + text.mid(e);
    return text;
}

QString RemoveText(const QString& text, const QString& part)
{
    if (text.isEmpty() || part.isEmpty())
        return text;
    QString t = text;
    return t.remove(part);
}

QString StripChar(const QString& text, QChar c)
{
    QString t = text;
    return t.remove(c);
}

QString RepeatText(const QString& text, int n)
{
    return n <= 0 ? QString() : text.repeated(n);
}

// A number wider than width keeps only its last digits, so 12345 at width 3 gives "345". A
// narrower number is padded with zeros, so 7 at width 3 gives "007".
QString PadNumber(qint64 n, int width)
{
    const QString digits = QString::number(n);
    if (width <= 0)
        return digits;
    if (digits.size() > width)
        return digits.right(width);
    return digits.rightJustified(width, '0');
}

// Returns the integer before the first '=', spaces ignored, so " 12 =abc" gives 12. A line with no
// '=', or a key that is not a number, gives 0.
int IniKeyOf(const QString& line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return 0;
    bool ok = false;
    const int v = line.left(eq).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Returns everything after the first '=', untrimmed, so "a=b=c" gives "b=c".
QString IniValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// Lowercases the SQL, finds the first "from " and returns the word after it, up to a blank, comma,
// line break or ')'. "select * From M_Borrow where" gives "m_borrow", so the result is always
// lower case.
QString ExtractTableName(const QString& sql)
{
    const QString low = sql.toLower();
    const qsizetype p = low.indexOf(QStringLiteral("from "));
    if (p < 0)
        return QString();
    const QString rest = low.mid(p + 5).trimmed();
    qsizetype cut = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        // A closing bracket cannot belong to a table name either.
        if (c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t' || c == ')') {
            cut = i;
            break;
        }
    }
    return rest.left(cut);
}

// The word after the first from is used only if it is a plain name: non-empty, at most 32
// characters, and starting with a to z. Otherwise the search runs again on the text after that
// from, so it reaches the next from. "select * from (select a from t) x" first gets "(select" and
// then "t".
QString ExtractMainTable(const QString& sql)
{
    const QString low = sql.toLower();
    const qsizetype p = low.indexOf(QStringLiteral("from "));
    if (p < 0)
        return QString();
    const QString name = ExtractTableName(low);
    if (!name.isEmpty() && name.size() <= 32 && name[0] >= 'a' && name[0] <= 'z')
        return name;
    return ExtractTableName(low.mid(p + 5));
}

QString ReplacePlaceholder(const QString& text, const QString& placeholder, const QString& value)
{
    QString t = text;
    return t.replace(placeholder, value, Qt::CaseInsensitive);
}

// Builds a display mask. Two decimals with fillZeros and thousands give "#,##0.00", without
// fillZeros "#,##0.##", and hideZero appends ";;#".
QString BuildNumberFormat(int decimals, bool fillZeros, bool thousands, bool hideZero)
{
    QString f = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        f += '.' + QString(fillZeros ? '0' : '#').repeated(decimals);
    if (hideZero)
        f += QStringLiteral(";;#");
    return f;
}

// Bold is 1, italic 2, underline 4 and strike-out 8, so bold and underlined gives 5;
// BitsToFontStyle reads the same bits back.
int FontStyleToBits(const QFont& font)
{
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
}

void BitsToFontStyle(int bits, QFont& font)
{
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    font.setStrikeOut(bits & 8);
}

int64_t AbsInt64(int64_t value)
{
    return value < 0 ? -value : value;
}

// Each UTF-16 unit below 0x80 counts 1 and any other unit counts 2, so "中a" gives 3.
int AnsiByteLength(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QDate TodayDate()
{
    return Clock::today();
}

QDate DateOnly(const QDateTime& dt)
{
    return dt.date();
}

// Computes year × 100 + month, so the month sits in the last two digits, with March as 03.
int DateToYearMonth(const QDate& d)
{
    return d.year() * 100 + d.month();
}

QDate IncMonth(const QDate& d, int months)
{
    return d.addMonths(months);
}

// A year of 0 or less, or a month outside 1 to 12, gives an invalid date; otherwise the result is
// the first day of that month.
QDate GetStartDate(int startYear, int startMonth)
{
    if (startYear <= 0 || startMonth <= 0 || startMonth > 12)
        return QDate();
    return QDate(startYear, startMonth, 1);
}

QString GetStartDateText(int startYear, int startMonth)
{
    const QDate d = GetStartDate(startYear, startMonth);
    // The box is shown here, and the caller gets the NullDate text in ISO form rather than an
    // empty string.
    if (!d.isValid()) {
        ShowInfo(QStringLiteral("账套启用日期未设置。"));
        return NullDate().toString(Qt::ISODate);
    }
    return d.toString(Qt::ISODate);
}

// Valid indices run from 0 to 24. Index 0 is all dates and 24 is custom, and 1 to 23 are the
// indices DateRangePreset computes.
QString DateRangeName(int index)
{
    static const char* const names[] = {"所有日期", "今日", "本周", "本周至今", "本月", "本月至今", "本季度",
        "本季度至今", "本年", "本年至今", "昨天", "上周", "上周至上周今日", "上月", "上月至上月今日", "上季度",
        "上季至上季今日", "去年", "去年至去年今日", "下周", "下4周", "下月", "下季度", "下年度", "自定义"};
    if (index < 0 || index > 24) {
        ShowMessage(QStringLiteral("传入参数超范围。"));
        return QString();
    }
    return QString::fromUtf8(names[index]);
}

bool DateRangePreset(int index, QDate& from, QDate& to)
{
    if (index < 1 || index > 23) {
        ShowMessage(QStringLiteral("传入参数超范围。"));
        return false;
    }
    const QDate t = TodayDate();
    // Turns Qt's Monday-first numbering into a Sunday-first week. On a Wednesday dayOfWeek is 3
    // and w is 4, so case 2 runs from Sunday (t-3) to Saturday (t+3).
    const int w = t.dayOfWeek() % 7 + 1; // 1 = Sunday ... 7 = Saturday
    const QDate monthStart(t.year(), t.month(), 1);
    // Finds the first month of the current quarter: month 5 gives ((5-1)/3)*3+1 = 4.
    const QDate q(t.year(), ((t.month() - 1) / 3) * 3 + 1, 1);
    switch (index) {
    case 1:
        from = t;
        to = t;
        break;
    case 2:
        from = t.addDays(-w + 1);
        to = t.addDays(-w + 7);
        break;
    case 3:
        from = t.addDays(-w + 1);
        to = t;
        break;
    case 4:
        from = monthStart;
        to = IncMonth(monthStart, 1).addDays(-1);
        break;
    case 5:
        from = monthStart;
        to = t;
        break;
    case 6:
        from = q;
        to = IncMonth(q, 3).addDays(-1);
        break;
    case 7:
        from = q;
        to = t;
        break;
    case 8:
        from = QDate(t.year(), 1, 1);
        to = QDate(t.year(), 12, 31);
        break;
    case 9:
        from = QDate(t.year(), 1, 1);
        to = t;
        break;
    case 10:
        from = t.addDays(-1);
        to = t.addDays(-1);
        break;
    case 11:
        // Last week runs from the Sunday seven days before this week's Sunday to the Saturday just
        // before this week.
        from = t.addDays(-w + 1 - 7);
        to = t.addDays(-w);
        break;
    case 12:
        // Starts like case 11 but ends on today's weekday one week back.
        from = t.addDays(-w + 1 - 7);
        to = t.addDays(-7);
        break;
    case 13:
        from = IncMonth(monthStart, -1);
        to = monthStart.addDays(-1);
        break;
    case 14: {
        // addMonths clamps the day, so the 31st following a 30-day month yields the 30th of that
        // earlier month.
        const QDate m = IncMonth(t, -1);
        from = QDate(m.year(), m.month(), 1);
        to = m;
        break;
    }
    case 15:
        from = IncMonth(q, -3);
        to = q.addDays(-1);
        break;
    case 16:
        from = IncMonth(q, -3);
        to = IncMonth(t, -3);
        break;
    case 17:
        from = QDate(t.year() - 1, 1, 1);
        to = QDate(t.year() - 1, 12, 31);
        break;
    case 18:
        from = QDate(t.year() - 1, 1, 1);
        to = IncMonth(t, -12);
        break;
    case 19:
        from = t.addDays(-w + 8);
        to = t.addDays(-w + 14);
        break;
    case 20:
        // Covers four weeks: next Sunday through the Saturday 27 days after it.
        from = t.addDays(-w + 8);
        to = t.addDays(-w + 35);
        break;
    case 21: {
        const QDate m = IncMonth(t, 1);
        from = QDate(m.year(), m.month(), 1);
        to = QDate(m.year(), m.month(), m.daysInMonth());
        break;
    }
    case 22:
        from = IncMonth(q, 3);
        to = IncMonth(IncMonth(q, 3), 4).addDays(-1);
        break;
    case 23:
        from = QDate(t.year() + 1, 1, 1);
        to = QDate(t.year() + 1, 12, 31);
        break;
    }
    return true;
}

// Steps a date by a frequency code. Codes 1, 7, 14, 21 and 28 add that many days; 30, 60, 90, 120,
// 180 and 360 add 1, 2, 3, 4, 6 and 12 months; 15 moves half a month. Any other code returns the
// date unchanged.
QDate NextDateByFrequency(int frequency, const QDate& d)
{
    switch (frequency) {
    case 1:
        return d.addDays(1);
    case 7:
    case 14:
    case 21:
    case 28:
        return d.addDays(frequency);
    case 15:
        // Days 1 to 15 move 15 days on but stop at the month's last day, so day 15 of a 28-day
        // month gives day 28. Later days go back 15 and then forward a month, so day 20 becomes
        // day 5 of the next month.
        if (d.day() <= 15)
            return qMin(d.addDays(15), QDate(d.year(), d.month(), d.daysInMonth()));
        return IncMonth(d.addDays(-15), 1);
    case 30:
        return IncMonth(d, 1);
    case 60:
        return IncMonth(d, 2);
    case 90:
        return IncMonth(d, 3);
    case 120:
        return IncMonth(d, 4);
    case 180:
        return IncMonth(d, 6);
    case 360:
        return IncMonth(d, 12);
    default:
        return d;
    }
}

// Only a pair of bytes that are both 0xA0 or above is looked up. The letter comes from the range
// holding byte1*256+byte2, and a code in no range gives an empty string.
QString PinyinInitial(const QByteArray& twoBytes)
{
    if (twoBytes.size() != 2)
        return QString();
    const int b1 = static_cast<unsigned char>(twoBytes[0]);
    const int b2 = static_cast<unsigned char>(twoBytes[1]);
    if (b1 < 0xA0 || b2 < 0xA0)
        return QString();
    const int c = b1 * 256 + b2;
    struct Range {
        int from, to;
        char letter;
    };
    static const Range ranges[]
        = {{0xB0A1, 0xB0C4, 'A'}, {0xB0C5, 0xB2C0, 'B'}, {0xB2C1, 0xB4ED, 'C'}, {0xB4EE, 0xB6E9, 'D'},
            {0xB6EA, 0xB7A1, 'E'}, {0xB7A2, 0xB8C0, 'F'}, {0xB8C1, 0xB9FD, 'G'}, {0xB9FE, 0xBBF6, 'H'},
            {0xBBF7, 0xBFA5, 'J'}, {0xBFA6, 0xC0AB, 'K'}, {0xC0AC, 0xC2E7, 'L'}, {0xC2E8, 0xC4C2, 'M'},
            {0xC4C3, 0xC5B5, 'N'}, {0xC5B6, 0xC5BD, 'O'}, {0xC5BE, 0xC6D9, 'P'}, {0xC6DA, 0xC8BA, 'Q'},
            {0xC8BB, 0xC8F5, 'R'}, {0xC8F6, 0xCBF9, 'S'}, {0xCBFA, 0xCDD9, 'T'}, {0xCDDA, 0xCEF3, 'W'},
            {0xCEF4, 0xD188, 'X'}, {0xD1B9, 0xD4D0, 'Y'}, {0xD4D1, 0xD7F9, 'Z'}, {0xDBDA, 0xDBDA, 'Z'}};
    for (const Range& r : ranges) {
        if (c >= r.from && c <= r.to)
            return QString(QChar(r.letter));
    }
    return QString();
}

QByteArray TextToGbk(const QString& text)
{
    // //IGNORE tells iconv to drop characters that GBK cannot hold.
    iconv_t cd = iconv_open("GBK//IGNORE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray in = text.toUtf8();
    // GBK never needs more bytes for a character than UTF-8 does, so twice the input plus four
    // leaves room.
    QByteArray out(in.size() * 2 + 4, '\0');
    char* inp = in.data();
    size_t inLeft = size_t(in.size());
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        // On an invalid or cut-off sequence one input byte is skipped and the conversion goes on;
        // any other error ends it, keeping what was written so far.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) {
            if (errno == EILSEQ || errno == EINVAL) { // skip a character GBK lacks
                ++inp;
                --inLeft;
                continue;
            }
            break;
        }
    }
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

QString PinyinInitials(const QString& text)
{
    const QByteArray gbk = TextToGbk(text);
    QString letters;
    // A lead byte above 0x9F starts a pair that may yield a letter, and a lead byte from 0x80 to
    // 0x9F starts a pair that yields none. Single bytes such as ASCII letters or digits add
    // nothing, so "a中" gives only the initial of 中.
    for (qsizetype i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b > 0x9F && i + 1 < gbk.size()) {
            letters += PinyinInitial(gbk.mid(i, 2));
            i += 2;
        } else if (b >= 0x80 && i + 1 < gbk.size()) {
            i += 2; // another two-byte character (GBK extension): no initial
        } else {
            ++i;
        }
    }
    return letters;
}

// The search is upper-cased and must appear inside the initials; a text with no initials never
// matches, not even an empty search.
bool MatchPinyinInitials(const QString& search, const QString& text)
{
    const QString letters = PinyinInitials(text);
    return !letters.isEmpty() && letters.contains(search.toUpper());
}
