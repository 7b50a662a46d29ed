/*
 * Links one typed column to its DataSet and converts between four forms: caller values, typed
 * text, the per-type storage value kept in records, and display or edit text. Integer, Money and
 * Boolean are stored as qlonglong, Money as a count of ten-thousandths, Float as double, Date and
 * DateTime as fixed-pattern text, and Blob as bytes. A Field holds no value itself: reads fetch
 * the cell at m_slot from the data set's active record or a given row, and writes go through
 * DataSet::assign. Text input is checked by entryError, turned into storage by parseText and
 * assigned by setText, while custom text handlers replace both formatting and parsing.
 */
#include "Field.h"

#include <QLocale>

#include <cmath>

#include "DataSet.h"
#include "MWStdFun.h"

namespace {
// Stored text forms of Date and DateTime cells, and the default pictures when a field has no
// display or edit format.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// QMetaType::Bool is absent, so for Money toStorage rejects a bool, while Integer and Boolean
// columns test for Bool on their own.
bool isIntegral(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(int id)
{
    return id == QMetaType::Double || id == QMetaType::Float;
}

// Wraps as qlonglong explicitly so the variant's type id equals FieldStorageMetaType for
// integer-stored types; NormalizeStorage returns a value unchanged only when those ids match.
QVariant ll(qlonglong v)
{
    return QVariant::fromValue<qlonglong>(v);
}

// A flag typed as text: "1", "true", "是", "√" and the like.
bool parseBoolText(const QString& text, bool* value)
{
    // Compares the trimmed, lower-cased text, so " TRUE " and "Yes" count as true; for any other
    // text it returns false and leaves *value untouched.
    const QString t = text.trimmed().toLower();
    static const QStringList yes = {"1", "true", "t", "y", "yes", QStringLiteral("是"), QStringLiteral("√")};
    static const QStringList no = {"0", "false", "f", "n", "no", QStringLiteral("否")};
    if (yes.contains(t)) {
        *value = true;
        return true;
    }
    if (no.contains(t)) {
        *value = false;
        return true;
    }
    return false;
}

// Removes every comma wherever it stands without checking grouping, so "1,2,3" becomes "123".
QString withoutSeparators(const QString& text)
{
    QString t = text.trimmed();
    t.remove(',');
    return t;
}

// What a typed number may be: a stored amount is a 64-bit count of
// ten-thousandths, an integer column holds what the windows' 32-bit keys and
// counts hold, a real keeps about fifteen exact digits.
const Money kMoneyEntryMax = Money::fromRaw(9223372036854769900); // 922,337,203,685,476.99
// Integer entry is limited to the signed 32-bit range even though storage is 64-bit.
constexpr qint64 kIntegerEntryMin = -2147483648LL;
constexpr qint64 kIntegerEntryMax = 2147483647LL;
// Fifteen nines: the bound on a typed real's magnitude, used as a double in entryError.
constexpr qint64 kFloatEntryMax = 999999999999999LL;
const QDate kFirstEntryDate(1900, 1, 1);
const QDate kLastEntryDate(9999, 12, 31);

// Inserts a comma before each remaining group of three digits, counted from the right: -2147483648
// gives digits "2147483648" (ten long), a comma before index 1, 4 and 7, and so "-2,147,483,648".
QString grouped(qint64 n)
{
    // Negates as -(n + 1) + 1 in unsigned arithmetic, so the most negative qint64 is handled
    // without signed overflow.
    const QString digits = QString::number(n < 0 ? -(n + 1) + 1ULL : quint64(n));
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return n < 0 ? QLatin1Char('-') + out : out;
}

// Builds the shared out-of-range message from the caption, both bounds as preformatted text and
// the kind of value expected.
QString rangeError(const QString& caption, const QString& low, const QString& high, const QString& kind)
{
    return QStringLiteral("%1必须是%2至%3之间的%4。").arg(caption, low, high, kind);
}
} // namespace

// Blank or unparseable text fails too, and so do dates before 1900-01-01 or after 9999-12-31; an
// empty string means the text is acceptable.
QString DateEntryError(const QString& text, const QString& caption)
{
    const QDate d = ParseDateText(text);
    if (d.isValid() && d >= kFirstEntryDate && d <= kLastEntryDate)
        return QString();
    return rangeError(caption, kFirstEntryDate.toString(kDateFormat), kLastEntryDate.toString(kDateFormat),
        QStringLiteral("日期（年-月-日）"));
}

// The QVariant type id each field type's cells are held in; NormalizeStorage and the ll wrapper
// both rely on it.
int FieldStorageMetaType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Money:
    case FieldType::Boolean:
        return QMetaType::LongLong;
    case FieldType::Float:
        return QMetaType::Double;
    case FieldType::Blob:
        return QMetaType::QByteArray;
    case FieldType::String:
    case FieldType::Date:
    case FieldType::DateTime:
        break;
    }
    return QMetaType::QString;
}

QDate ParseDateText(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QDate();
    // Fast path for ISO text: the first ten characters must form a valid date and be followed by
    // nothing, a blank or 'T'; anything else falls through to the loose number scan below.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid() && (text.size() == 10 || text[10] == ' ' || text[10] == 'T'))
            return d;
    }
    // Up to the first blank: the date part of a date-time text.
    const QString datePart = text.section(' ', 0, 0);
    QList<int> numbers;
    QString digits;
    int digitCount = 0;
    // The appended blank flushes the last digit run. Only ASCII digits build numbers, so other
    // Unicode digits act as separators, like '/', '.' or any other character.
    for (QChar c : datePart + ' ') {
        if (c.isDigit() && c.unicode() <= '9') {
            digits += c;
            continue;
        }
        if (!digits.isEmpty()) {
            numbers.append(digits.toInt());
            digitCount = int(digits.size());
            digits.clear();
        }
    }
    // digitCount is the length of the last run, so this catches a single eight-digit run read as
    // yyyyMMdd: 19990102 splits into 1999, 01 and 02.
    if (numbers.size() == 1 && digitCount == 8) {
        const int n = numbers[0];
        const QDate d(n / 10000, (n / 100) % 100, n % 100);
        return d.isValid() ? d : QDate();
    }
    // Otherwise exactly three numbers are needed, in year, month, day order, as in "1999/1/2" or
    // "1999.01.02".
    if (numbers.size() != 3)
        return QDate();
    int year = numbers[0];
    // Two-digit years are placed in the 2000s: "99-1-2" becomes year 2099, not 1999.
    if (year < 100)
        year += 2000;
    const QDate d(year, numbers[1], numbers[2]);
    return d.isValid() ? d : QDate();
}

QDateTime ParseDateTimeText(const QString& input)
{
    const QString text = input.trimmed();
    const QDate d = ParseDateText(text);
    if (!d.isValid())
        return QDateTime();
    // The time follows the first blank or, in ISO "dateTtime" text, the 'T' at position 10; a date
    // with no time yields midnight.
    QString timePart = text.section(' ', 1).trimmed();
    if (timePart.isEmpty() && text.size() > 10 && text[10] == 'T')
        timePart = text.mid(11);
    if (timePart.isEmpty())
        return QDateTime(d, QTime(0, 0));
    // Tries zero-padded "HH:mm:ss", then "HH:mm", then unpadded "H:m:s" such as "9:5:3"; if none
    // matches, the whole result is invalid even though the date was good.
    QTime t = QTime::fromString(timePart.left(8), QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(timePart.left(5), QStringLiteral("HH:mm"));
    if (!t.isValid())
        t = QTime::fromString(timePart, QStringLiteral("H:m:s"));
    if (!t.isValid())
        return QDateTime();
    return QDateTime(d, t);
}

// dataSet may be null; every method that needs it checks first and then returns a null value or
// false.
Field::Field(DataSet* dataSet, const QString& name, FieldType type, FieldKind kind)
    : m_dataSet(dataSet)
    , m_name(name)
    , m_type(type)
    , m_kind(kind)
{
}

// Always clears the auto-created mark, even when the type is unchanged; the data set is told the
// previous type only on a real change.
void Field::setType(FieldType type)
{
    m_autoCreated = false; // a type chosen by code survives the next open
    if (type == m_type)
        return;
    const FieldType old = m_type;
    m_type = type;
    if (m_dataSet)
        m_dataSet->retypeField(this, old);
}

void Field::setDisplayLabel(const QString& label)
{
    m_label = label;
    if (m_dataSet)
        m_dataSet->notifyFieldsChanged();
}

void Field::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    if (m_dataSet)
        m_dataSet->notifyFieldsChanged();
}

void Field::setTextHandlers(
    std::function<QString(const Field&, bool display)> getText, std::function<void(Field&, const QString&)> setText)
{
    onGetText = std::move(getText);
    onSetText = std::move(setText);
    if (m_dataSet)
        m_dataSet->notifyFieldsChanged();
}

void Field::setEditFormat(const QString& format)
{
    m_editFormat = format;
}

void Field::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_dataSet)
        m_dataSet->notifyFieldsChanged();
}

// An alignment set through setAlignment wins; otherwise numbers go right, Boolean centred and all
// else left.
Qt::Alignment Field::alignment() const
{
    if (m_alignmentSet)
        return m_alignment;
    if (isNumeric())
        return Qt::AlignRight;
    if (m_type == FieldType::Boolean)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

void Field::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    m_alignmentSet = true;
    if (m_dataSet)
        m_dataSet->notifyFieldsChanged();
}

bool Field::isNumeric() const
{
    return m_type == FieldType::Integer || m_type == FieldType::Money || m_type == FieldType::Float;
}

// m_sortAsCode is negative when unset, and then the name decides: "ItemCode" or "itemcode" sorts
// as a code, "Code1" does not.
bool Field::sortsAsCode() const
{
    if (m_sortAsCode >= 0)
        return m_sortAsCode == 1;
    return m_name.endsWith(QLatin1String("Code"), Qt::CaseInsensitive);
}

const DataRecord* Field::activeRecord() const
{
    return m_dataSet ? m_dataSet->activeRecord() : nullptr;
}

const DataRecord* Field::recordAtRow(int row) const
{
    return m_dataSet ? m_dataSet->recordAt(row) : nullptr;
}

// Invalid QVariant for a null record, a field with no slot (m_slot < 0) or no data set; callers
// treat it as null.
QVariant Field::storageIn(const DataRecord* rec) const
{
    if (!rec || m_slot < 0 || !m_dataSet)
        return QVariant();
    return m_dataSet->cell(rec, m_slot);
}

QString Field::textIn(const DataRecord* rec, bool display) const
{
    // A custom getter replaces all formatting; it receives only the Field, so the call runs inside
    // a DataSet::RecordScope for rec.
    if (onGetText && m_dataSet) {
        DataSet::RecordScope scope(m_dataSet, rec);
        return onGetText(*this, display);
    }
    const QVariant s = storageIn(rec);
    return display ? formatDisplay(s) : formatEdit(s);
}

bool Field::isNull() const
{
    return storageIn(activeRecord()).isNull();
}
QVariant Field::value() const
{
    return fromStorage(storageIn(activeRecord()));
}
QVariant Field::storageValue() const
{
    return storageIn(activeRecord());
}

// Reads the record's saved original values when present and long enough for m_slot; otherwise the
// current value is returned.
QVariant Field::oldValue() const
{
    const DataRecord* rec = activeRecord();
    if (rec && rec->original && m_slot >= 0 && m_slot < int(rec->original->size()))
        return fromStorage((*rec->original)[size_t(m_slot)]);
    return value();
}

qint64 Field::asInt() const
{
    const QVariant s = storageValue();
    if (s.isNull())
        return 0;
    switch (m_type) {
    case FieldType::Money:
        return std::llround(Money::fromRaw(s.toLongLong()).toDouble());
    case FieldType::Float:
        return std::llround(s.toDouble());
    case FieldType::Integer:
    case FieldType::Boolean:
        return s.toLongLong();
    default:
        // Text types parse after removing commas; text that is not an integer, such as a stored
        // date, gives 0.
        return withoutSeparators(s.toString()).toLongLong();
    }
}

QString Field::asString() const
{
    return plainText(storageValue());
}

QString Field::asStringAt(int row) const
{
    return plainText(storageValueAt(row));
}

QString Field::plainText(const QVariant& s) const
{
    if (s.isNull())
        return QString();
    switch (m_type) {
    case FieldType::Money:
        return Money::fromRaw(s.toLongLong()).editText();
    case FieldType::Float:
        return QLocale::c().toString(s.toDouble(), 'f', QLocale::FloatingPointShortest);
    case FieldType::Blob:
        return QString::fromUtf8(s.toByteArray());
    default:
        return s.toString();
    }
}

// Here an Integer or Boolean cell counts as whole yuan, unlike toStorage, where an integer given
// to a Money field is taken as ten-thousandths.
Money Field::asMoney() const
{
    const QVariant s = storageValue();
    if (s.isNull())
        return Money();
    switch (m_type) {
    case FieldType::Money:
        return Money::fromRaw(s.toLongLong());
    case FieldType::Integer:
    case FieldType::Boolean:
        return Money::fromYuan(s.toLongLong());
    case FieldType::Float:
        return Money::fromDouble(s.toDouble());
    default:
        // Text that Money::parse rejects gives a zero Money, not an error.
        return Money::parse(s.toString()).value_or(Money());
    }
}

double Field::asDouble() const
{
    const QVariant s = storageValue();
    if (s.isNull())
        return 0;
    if (m_type == FieldType::Money)
        return Money::fromRaw(s.toLongLong()).toDouble();
    if (m_type == FieldType::String)
        return withoutSeparators(s.toString()).toDouble();
    return s.toDouble();
}

QDate Field::asDate() const
{
    const QVariant s = storageValue();
    if (s.isNull())
        return QDate();
    return ParseDateText(s.toString());
}

QDateTime Field::asDateTime() const
{
    const QVariant s = storageValue();
    if (s.isNull())
        return QDateTime();
    return ParseDateTimeText(s.toString());
}

// Text cells go through parseBoolText, so unrecognised text is false; numeric cells are true when
// nonzero.
bool Field::asBool() const
{
    const QVariant s = storageValue();
    if (s.isNull())
        return false;
    if (s.metaType().id() == QMetaType::QString) {
        bool b = false;
        return parseBoolText(s.toString(), &b) && b;
    }
    return s.toDouble() != 0;
}

QByteArray Field::asBlob() const
{
    return storageValue().toByteArray();
}

QString Field::displayText() const
{
    return textIn(activeRecord(), true);
}
QString Field::editText() const
{
    return textIn(activeRecord(), false);
}

// Returns false without touching the record when conversion fails; a null or invalid value stores
// null.
bool Field::setValue(const QVariant& value)
{
    bool ok = false;
    const QVariant s = toStorage(value, &ok);
    if (!ok)
        return false;
    return assignStorage(s);
}

// A custom setter takes over completely and is always reported as a success; otherwise unparseable
// text returns false and leaves the cell unchanged.
bool Field::setText(const QString& text)
{
    if (onSetText) {
        onSetText(*this, text);
        return true;
    }
    QVariant s;
    if (!parseText(text, &s))
        return false;
    return assignStorage(s);
}

// Without a data set nothing is stored and the result is false; otherwise DataSet::assign decides.
bool Field::assignStorage(const QVariant& storage)
{
    return m_dataSet && m_dataSet->assign(this, storage);
}

QVariant Field::valueAt(int row) const
{
    return fromStorage(storageIn(recordAtRow(row)));
}
QVariant Field::storageValueAt(int row) const
{
    return storageIn(recordAtRow(row));
}
bool Field::isNullAt(int row) const
{
    return storageIn(recordAtRow(row)).isNull();
}
QString Field::displayTextAt(int row) const
{
    return textIn(recordAtRow(row), true);
}
QString Field::editTextAt(int row) const
{
    return textIn(recordAtRow(row), false);
}

// *ok starts true and turns false only when the value cannot be converted; the pointer may be
// null. Null input stores null and still counts as success.
QVariant Field::toStorage(const QVariant& v, bool* ok) const
{
    bool dummy = false;
    bool& good = ok ? *ok : dummy;
    good = true;
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int id = v.metaType().id();
    const bool isMoney = id == qMetaTypeId<Money>();
    const bool isText = id == QMetaType::QString;
    // Text given to any non-text column is parsed exactly as typed input would be, so
    // setValue("1,234") on an Integer field stores 1234.
    if (isText && m_type != FieldType::String && m_type != FieldType::Blob) {
        QVariant s;
        good = parseText(v.toString(), &s);
        return good ? s : QVariant();
    }
    switch (m_type) {
    case FieldType::Integer:
        // Money goes through double and rounds to whole units, so 2.5 becomes 3.
        if (isMoney)
            return ll(std::llround(v.value<Money>().toDouble()));
        if (id == QMetaType::Bool)
            return ll(v.toBool() ? 1 : 0);
        if (isFloating(id))
            return ll(std::llround(v.toDouble()));
        {
            const qlonglong n = v.toLongLong(&good);
            return good ? ll(n) : QVariant();
        }
    case FieldType::Money:
        if (isMoney)
            return ll(v.value<Money>().raw());
        // An integer means ten-thousandths, as it does in the database and in
        // Money::fromVariant; whole yuan are given as Money::fromYuan.
        if (isIntegral(id))
            return ll(Money::fromRaw(v.toLongLong()).raw());
        if (isFloating(id))
            return ll(Money::fromDouble(v.toDouble()).raw());
        // Types other than Money, integers and reals, such as bool or QDate, are rejected.
        good = false;
        return QVariant();
    case FieldType::Float:
        if (isMoney)
            return v.value<Money>().toDouble();
        {
            const double d = v.toDouble(&good);
            return good ? QVariant(d) : QVariant();
        }
    case FieldType::String: {
        // An empty string stores null, and longer text is cut to m_size characters when a size is
        // set.
        QString s = isMoney ? v.value<Money>().editText() : v.toString();
        if (s.isEmpty())
            return QVariant();
        if (m_size > 0 && s.size() > m_size)
            s.truncate(m_size);
        return s;
    }
    case FieldType::Date: {
        QDate d;
        // Only QDate and QDateTime are accepted here, because text was already handled above; a
        // QDateTime keeps just its date.
        if (id == QMetaType::QDate)
            d = v.toDate();
        else if (id == QMetaType::QDateTime)
            d = v.toDateTime().date();
        if (!d.isValid()) {
            good = false;
            return QVariant();
        }
        return d.toString(kDateFormat);
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (id == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (id == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        if (!dt.isValid()) {
            good = false;
            return QVariant();
        }
        return dt.toString(kDateTimeFormat);
    }
    case FieldType::Boolean:
        // Any nonzero number or true stores 1; text was handled above, and other types fail.
        if (id == QMetaType::Bool || isIntegral(id) || isFloating(id))
            return ll(v.toDouble() != 0 ? 1 : 0);
        good = false;
        return QVariant();
    case FieldType::Blob:
        return v.toByteArray();
    }
    good = false;
    return QVariant();
}

// Brings a value into the storage type its field type uses without reporting failure: a value
// already of that type id is returned as is, and text that does not parse as an integer becomes 0
// for Integer and Boolean.
QVariant NormalizeStorage(const QVariant& v, FieldType type)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int id = v.metaType().id();
    if (id == FieldStorageMetaType(type))
        return v;
    switch (type) {
    case FieldType::Money:
        return ll(Money::fromVariant(v).raw());
    case FieldType::Integer:
    case FieldType::Boolean:
        if (isFloating(id))
            return ll(std::llround(v.toDouble()));
        if (id == QMetaType::QString)
            return ll(withoutSeparators(v.toString()).toLongLong());
        return ll(v.toLongLong());
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Date:
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return v.toDate().toString(kDateFormat);
        return v.toString();
    case FieldType::DateTime:
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return v.toDateTime().toString(kDateTimeFormat);
        return v.toString();
    case FieldType::String:
        return v.toString();
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

// Undoes the storage form: Money cells become Money variants, Boolean cells become bool, and
// stored date text that no longer parses comes back as null.
QVariant Field::fromStorage(const QVariant& s) const
{
    if (!s.isValid() || s.isNull())
        return QVariant();
    switch (m_type) {
    case FieldType::Integer:
        return ll(s.toLongLong());
    case FieldType::Money:
        return QVariant::fromValue(Money::fromRaw(s.toLongLong()));
    case FieldType::Float:
        return s.toDouble();
    case FieldType::String:
        return s.toString();
    case FieldType::Date: {
        const QDate d = ParseDateText(s.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = ParseDateTimeText(s.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Boolean:
        return s.toLongLong() != 0;
    case FieldType::Blob:
        return s.toByteArray();
    }
    return s;
}

// *storage is reset first, so it is null on failure and on blank input; blank input counts as
// success.
bool Field::parseText(const QString& text, QVariant* storage) const
{
    const QString t = text.trimmed();
    *storage = QVariant();
    // String text is kept untrimmed, so leading and trailing blanks survive; only an empty string
    // becomes null.
    if (m_type == FieldType::String) {
        QString s = text;
        if (s.isEmpty())
            return true;
        if (m_size > 0 && s.size() > m_size)
            s.truncate(m_size);
        *storage = s;
        return true;
    }
    if (t.isEmpty())
        return true;
    switch (m_type) {
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong n = withoutSeparators(t).toLongLong(&ok);
        if (ok)
            *storage = ll(n);
        return ok;
    }
    case FieldType::Money: {
        const std::optional<Money> m = Money::parse(t);
        if (m)
            *storage = ll(m->raw());
        return m.has_value();
    }
    case FieldType::Float: {
        bool ok = false;
        const double d = withoutSeparators(t).toDouble(&ok);
        if (ok)
            *storage = d;
        return ok;
    }
    case FieldType::Date: {
        const QDate d = ParseDateText(t);
        if (d.isValid())
            *storage = d.toString(kDateFormat);
        return d.isValid();
    }
    case FieldType::DateTime: {
        const QDateTime dt = ParseDateTimeText(t);
        if (dt.isValid())
            *storage = dt.toString(kDateTimeFormat);
        return dt.isValid();
    }
    case FieldType::Boolean: {
        bool b = false;
        if (!parseBoolText(t, &b))
            return false;
        *storage = ll(b ? 1 : 0);
        return true;
    }
    // Blob text is stored as the UTF-8 bytes of the trimmed text.
    case FieldType::Blob:
        *storage = t.toUtf8();
        return true;
    case FieldType::String:
        break;
    }
    return false;
}

// Returns an empty string when text is acceptable, and otherwise a message naming the caption.
// Blank input always passes, so clearing a field is allowed; fields with a custom setter or of
// Blob type are not checked.
QString Field::entryError(const QString& text, const QString& caption) const
{
    if (onSetText || m_type == FieldType::Blob)
        return QString();
    if (m_type == FieldType::String) {
        // Overlong String text is reported here, whereas parseText would silently truncate it.
        if (m_size > 0 && text.size() > m_size)
            return QStringLiteral("%1最多只能输入%2个字符，现在是%3个。").arg(caption).arg(m_size).arg(text.size());
        return QString();
    }
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    switch (m_type) {
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong n = withoutSeparators(t).toLongLong(&ok);
        // Parsing alone is not enough: "3,000,000,000" fits in 64 bits but exceeds the 32-bit
        // bound and is reported.
        if (ok && n >= kIntegerEntryMin && n <= kIntegerEntryMax)
            return QString();
        return rangeError(caption, grouped(kIntegerEntryMin), grouped(kIntegerEntryMax), QStringLiteral("整数"));
    }
    case FieldType::Money: {
        const std::optional<Money> m = Money::parse(t);
        if (m && m->abs() <= kMoneyEntryMax)
            return QString();
        return rangeError(caption, (-kMoneyEntryMax).format(2), kMoneyEntryMax.format(2), QStringLiteral("数值"));
    }
    case FieldType::Float: {
        bool ok = false;
        const double d = withoutSeparators(t).toDouble(&ok);
        // Non-finite results are rejected as well as magnitudes above fifteen nines.
        if (ok && std::isfinite(d) && std::fabs(d) <= double(kFloatEntryMax))
            return QString();
        return rangeError(caption, grouped(-kFloatEntryMax), grouped(kFloatEntryMax), QStringLiteral("数值"));
    }
    case FieldType::Date:
        return DateEntryError(t, caption);
    case FieldType::DateTime: {
        const QDateTime dt = ParseDateTimeText(t);
        if (dt.isValid() && dt.date() >= kFirstEntryDate && dt.date() <= kLastEntryDate)
            return QString();
        return rangeError(caption, kFirstEntryDate.toString(kDateFormat) + QStringLiteral(" 00:00:00"),
            kLastEntryDate.toString(kDateFormat) + QStringLiteral(" 23:59:59"), QStringLiteral("日期时间"));
    }
    case FieldType::Boolean: {
        bool b = false;
        if (parseBoolText(t, &b))
            return QString();
        return QStringLiteral("%1只能是“是”或“否”。").arg(caption);
    }
    case FieldType::String:
    case FieldType::Blob:
        break;
    }
    return QString();
}

// Formats stored values for showing; null and Blob show as empty, and Date or DateTime text that
// no longer parses is shown raw.
QString Field::formatDisplay(const QVariant& s) const
{
    if (!s.isValid() || s.isNull())
        return QString();
    switch (m_type) {
    case FieldType::Integer:
        return FormatIntegerPicture(s.toLongLong(), m_displayFormat);
    case FieldType::Money:
        return FormatMoneyPicture(
            Money::fromRaw(s.toLongLong()), m_displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : m_displayFormat);
    case FieldType::Float:
        return FormatFloatPicture(s.toDouble(), m_displayFormat);
    case FieldType::String:
        return s.toString();
    case FieldType::Date: {
        const QDate d = ParseDateText(s.toString());
        if (!d.isValid())
            return s.toString();
        // A date equal to NullDate() shows as empty, the same as a null cell.
        if (d == NullDate())
            return QString();
        return d.toString(m_displayFormat.isEmpty() ? kDateFormat : m_displayFormat);
    }
    case FieldType::DateTime: {
        const QDateTime dt = ParseDateTimeText(s.toString());
        if (!dt.isValid())
            return s.toString();
        if (dt.date() == NullDate())
            return QString();
        return dt.toString(m_displayFormat.isEmpty() ? kDateTimeFormat : m_displayFormat);
    }
    case FieldType::Boolean: {
        // Display values "true text;false text"; a tick by default.
        const QString values = m_displayFormat.isEmpty() ? QStringLiteral("√;") : m_displayFormat;
        return s.toLongLong() != 0 ? values.section(';', 0, 0) : values.section(';', 1, 1);
    }
    case FieldType::Blob:
        return QString();
    }
    return s.toString();
}

// Produces the text an editor starts from; for built-in types it is meant to read back through
// parseText.
QString Field::formatEdit(const QVariant& s) const
{
    if (!s.isValid() || s.isNull())
        return QString();
    switch (m_type) {
    case FieldType::Integer:
        return QString::number(s.toLongLong());
    case FieldType::Money:
        // Money edits without grouping, with up to two decimals and no trailing zeros, so 12.5
        // edits as "12.5".
        return FormatMoneyPicture(
            Money::fromRaw(s.toLongLong()), m_editFormat.isEmpty() ? QStringLiteral("0.##") : m_editFormat);
    case FieldType::Float:
        return FormatFloatPicture(s.toDouble(), m_editFormat);
    case FieldType::Date: {
        const QDate d = ParseDateText(s.toString());
        if (!d.isValid())
            return s.toString();
        if (d == NullDate())
            return QString();
        return d.toString(m_editFormat.isEmpty() ? kDateFormat : m_editFormat);
    }
    case FieldType::DateTime: {
        const QDateTime dt = ParseDateTimeText(s.toString());
        if (!dt.isValid())
            return s.toString();
        return dt.toString(m_editFormat.isEmpty() ? kDateTimeFormat : m_editFormat);
    }
    case FieldType::Boolean:
        // Boolean edits as "1" or "0", both accepted by parseBoolText, so an unchanged edit parses
        // back to the same value.
        return s.toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Blob:
        return QString();
    case FieldType::String:
        break;
    }
    return s.toString();
}
