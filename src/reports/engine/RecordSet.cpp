/*
 * RecordSet keeps every value in one flat row-major vector of fieldCount × rows QVariants, so
 * adding a field after rows exist means rebuilding that vector. Names are looked up
 * case-insensitively, with a cache of exact spellings in front. FieldAccessor reads and writes the
 * set's current row through value() and setValue(), converting amounts through Money. The data
 * sources are pulled: open(), fieldNames(), next() until it returns false, then close().
 */
#include "RecordSet.h"

#include <QAbstractItemModel>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "MWStdFun.h"
#include "Money.h"
#include "ValueFormat.h"

namespace rpt {

void RecordSet::clear()
{
    m_fields.clear();
    m_byName.clear();
    m_bySpelling.clear();
    clearRows();
}

void RecordSet::clearRows()
{
    m_values.clear();
    m_rows = 0;
    m_current = -1;
}

// Looking up the lower-cased name makes "Amt" and "AMT" one field, and returning the existing
// index keeps indices already handed out valid. Values already stored are not converted to the new
// type.
int RecordSet::addField(const QString& name, FieldType type, const QString& format)
{
    const QString key = name.toLower();
    const auto it = m_byName.constFind(key);
    if (it != m_byName.constEnd()) {
        m_fields[*it].type = type;
        m_fields[*it].format = format;
        return *it;
    }
    // Rows already held get an empty value for the new field.
    if (m_rows > 0) {
        // Example: 2 rows of 3 fields (6 values) become 2 rows of 4. Each row's 3 values are moved
        // across and a null is appended, giving 8. Moving avoids copying the QVariants.
        std::vector<QVariant> grown;
        grown.reserve(size_t(m_rows) * (m_fields.size() + 1));
        for (int r = 0; r < m_rows; ++r) {
            for (int f = 0; f < m_fields.size(); ++f)
                grown.push_back(std::move(m_values[size_t(r) * m_fields.size() + f]));
            grown.emplace_back();
        }
        m_values.swap(grown);
    }
    m_fields.append({name, type, format});
    m_byName.insert(key, int(m_fields.size()) - 1);
    return int(m_fields.size()) - 1;
}

int RecordSet::fieldIndex(const QString& name) const
{
    if (const auto it = m_bySpelling.constFind(name); it != m_bySpelling.constEnd())
        return *it;
    // The cache grows only up to 4 × fields + 64 spellings: with 10 fields it stops at 104. Later
    // lookups still succeed, just through lower-casing. Only found names are cached, so a field
    // added later can never be shadowed by a stale entry.
    const int index = m_byName.value(name.toLower(), -1);
    // Unknown names are not remembered, so a report full of typos cannot grow the table.
    if (index >= 0 && m_bySpelling.size() < 4 * m_fields.size() + 64)
        m_bySpelling.insert(name, index);
    return index;
}

void RecordSet::reserve(int rows)
{
    // Sizes for the fields present now; a later addField rebuilds the vector anyway.
    m_values.reserve(size_t(rows) * m_fields.size());
}

int RecordSet::appendRow()
{
    // Default-constructed QVariants are null, so a cell that is never set reads as isNull().
    m_values.resize(m_values.size() + m_fields.size());
    return m_rows++;
}

const QVariant& RecordSet::value(int row, int fieldIndex) const
{
    // Out-of-range reads, including row -1 when no record is current, return a reference to one
    // shared static null.
    static const QVariant null;
    if (row < 0 || row >= m_rows || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return null;
    return m_values[size_t(row) * m_fields.size() + fieldIndex];
}

void RecordSet::setValue(int row, int fieldIndex, const QVariant& value)
{
    if (row < 0 || row >= m_rows || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return;
    // Normalizing on write gives every field type one stored form, which display and group-break
    // comparison both rely on.
    m_values[size_t(row) * m_fields.size() + fieldIndex] = normalizeValue(value, m_fields[fieldIndex].type);
}

QString RecordSet::text(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        return {};
    const RecordField& f = m_fields[fieldIndex];
    // An out-of-range row yields the display text of a null value.
    return displayText(value(row, fieldIndex), f.type, f.format);
}

QString FieldAccessor::name() const
{
    // An invalid accessor answers with defaults: an empty name, String type and a null value.
    return isValid() ? m_set->field(m_index).name : QString();
}

FieldType FieldAccessor::type() const
{
    return isValid() ? m_set->field(m_index).type : FieldType::String;
}

QVariant FieldAccessor::value() const
{
    return isValid() ? m_set->value(m_set->current(), m_index) : QVariant();
}

bool FieldAccessor::isNull() const
{
    return value().isNull();
}

QString FieldAccessor::asString() const
{
    const QVariant v = value();
    // Amounts give Money's edit text rather than the stored raw number. Dates and date-times use
    // fixed patterns instead of the field's format.
    if (type() == FieldType::Currency && !v.isNull())
        return Money::fromVariant(v).editText();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

QString FieldAccessor::displayText() const
{
    return isValid() ? m_set->text(m_set->current(), m_index) : QString();
}

double FieldAccessor::asFloat() const
{
    return numericValue(value(), type());
}

qlonglong FieldAccessor::asInteger() const
{
    const QVariant v = value();
    // Currency is rounded to 0 decimals before its raw value is divided by Money::kScale, so the
    // value is rounded rather than truncated.
    if (type() == FieldType::Currency)
        return qlonglong(Money::fromVariant(v).rounded(0).raw() / Money::kScale);
    return v.toLongLong();
}

Money FieldAccessor::asMoney() const
{
    const QVariant v = value();
    // A Money variant is accepted in a non-currency field too, because SqlQueryDataSource hands
    // amount columns over as Money. Integers count as whole yuan, and any other value goes through
    // double.
    if (type() == FieldType::Currency || v.metaType().id() == qMetaTypeId<Money>())
        return Money::fromVariant(v);
    if (type() == FieldType::Integer)
        return Money::fromYuan(v.toLongLong());
    return Money::fromDouble(v.toDouble());
}

void FieldAccessor::setValue(const QVariant& v)
{
    if (isValid())
        m_set->setValue(m_set->current(), m_index, v);
}

void FieldAccessor::setAsFloat(double d)
{
    // A Currency field takes the double as Money; setValue then normalizes it for the field.
    if (type() == FieldType::Currency)
        setValue(Money::fromDouble(d).toVariant());
    else
        setValue(d);
}

void FieldAccessor::setAsMoney(Money m)
{
    // A Float field keeps the Money variant and leaves its conversion to setValue's normalization;
    // other non-currency fields get a double.
    if (type() == FieldType::Currency)
        setValue(m.toVariant());
    else if (type() == FieldType::Float)
        setValue(QVariant::fromValue(m));
    else
        setValue(m.toDouble());
}

bool SqlQueryDataSource::open()
{
    m_first = true;
    m_executedHere = false;
    if (!m_query)
        return false;
    // An active, scrollable SELECT is reused as it is, and its position is remembered so close()
    // can seek back. Anything else is executed here and finished in close().
    if (m_query->isActive() && m_query->isSelect() && !m_query->isForwardOnly()) {
        m_restoreAt = m_query->at();
    } else {
        if (!m_query->exec()) {
            ShowError(QStringLiteral("读取报表数据失败：%1").arg(m_query->lastError().text()));
            return false;
        }
        m_executedHere = true;
    }
    // Amount columns are flagged once per open, from name and metatype through the ColumnTypes
    // declarations, so next() only checks a bool per cell.
    const QSqlRecord rec = m_query->record();
    m_amounts.clear();
    for (int i = 0; i < rec.count(); ++i)
        m_amounts.append(m_types.kindOf(rec.fieldName(i), QString(), rec.field(i).metaType()) == ColumnKind::Amount);
    return true;
}

QStringList SqlQueryDataSource::fieldNames() const
{
    QStringList names;
    if (!m_query)
        return names;
    const QSqlRecord rec = m_query->record();
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    return names;
}

bool SqlQueryDataSource::next(QList<QVariant>& values)
{
    // Calling first() on the first read makes a reused query start from its first row wherever it
    // stood.
    const bool ok = m_first ? m_query->first() : m_query->next();
    m_first = false;
    if (!ok)
        return false;
    const int n = m_query->record().count();
    values.resize(n);
    for (int i = 0; i < n; ++i) {
        values[i] = m_query->value(i);
        // Null amounts stay null rather than becoming zero Money.
        if (i < m_amounts.size() && m_amounts[i] && !values[i].isNull())
            values[i] = QVariant::fromValue(Money::fromVariant(values[i]));
    }
    return true;
}

void SqlQueryDataSource::close()
{
    if (!m_query)
        return;
    // Undoes only what open() did: a query executed here is finished, and a reused one is sought
    // back to its former row.
    if (m_executedHere)
        m_query->finish();
    else if (m_restoreAt >= 0)
        m_query->seek(m_restoreAt);
}

ItemModelDataSource::ItemModelDataSource(const QAbstractItemModel* model, int nameRole, int valueRole)
    : m_model(model)
    , m_nameRole(nameRole)
    , m_valueRole(valueRole)
{
}

QStringList ItemModelDataSource::fieldNames() const
{
    QStringList names;
    if (!m_model)
        return names;
    for (int c = 0; c < m_model->columnCount(); ++c)
        names.append(m_model->headerData(c, Qt::Horizontal, m_nameRole).toString());
    return names;
}

bool ItemModelDataSource::open()
{
    m_row = 0;
    return m_model != nullptr;
}

bool ItemModelDataSource::next(QList<QVariant>& values)
{
    // rowCount() is asked on every call, not fixed at open().
    if (m_row >= m_model->rowCount())
        return false;
    const int n = m_model->columnCount();
    values.resize(n);
    for (int c = 0; c < n; ++c)
        values[c] = m_model->data(m_model->index(m_row, c), m_valueRole);
    ++m_row;
    return true;
}

bool CallbackDataSource::open()
{
    m_row = 0;
    return bool(m_fetch);
}

bool CallbackDataSource::next(QList<QVariant>& values)
{
    // values is sized to the declared names before fetch fills it, so the callback can assign by
    // index.
    values.resize(m_names.size());
    if (!m_fetch(m_row, values))
        return false;
    ++m_row;
    return true;
}

FieldType fieldTypeOfMetaType(int id)
{
    return fieldTypeOfKind(ColumnKindOfMetaType(QMetaType(id)));
}

FieldType fieldTypeOfKind(ColumnKind kind)
{
    // Date and DateTime both map to DateTime; Text leaves the switch and falls to the String
    // return.
    switch (kind) {
    case ColumnKind::Integer:
        return FieldType::Integer;
    case ColumnKind::Amount:
        return FieldType::Currency;
    case ColumnKind::Float:
        return FieldType::Float;
    case ColumnKind::Date:
    case ColumnKind::DateTime:
        return FieldType::DateTime;
    case ColumnKind::Boolean:
        return FieldType::Boolean;
    case ColumnKind::Blob:
        return FieldType::Binary;
    case ColumnKind::Text:
        break;
    }
    return FieldType::String;
}

} // namespace rpt
