/*
 * Works out the ColumnKind of one result-set column. kindOf takes the first answer it finds: the
 * caller's declaration, looked up under the lower-cased name; the money-name test; "time" or
 * "date" in the SQL type; the name rules, with a text flag taken from the SQL type or else the
 * value type; the words of the SQL type; and last the value's meta type. The free functions apply
 * single rules on their own for callers that need just one.
 */
#include "ColumnTypes.h"

#include <QStringList>

#include "Money.h"

namespace {

// A substring test on the lower-case type, so "varchar(20)", "nchar" and "mediumtext" all count as
// text.
bool isTextSqlType(const QString& sqlType)
{
    return sqlType.contains(QLatin1String("char")) || sqlType.contains(QLatin1String("text"))
        || sqlType.contains(QLatin1String("clob"));
}

// Rule 3: SQLite's type affinity words, plus the names other systems use.
ColumnKind kindOfSqlType(const QString& t)
{
    // The tests run in order and the first match wins. "bool" is tested before "int", and a type
    // matching no word, "datetime2" among them, ends as Text.
    if (t.contains(QLatin1String("money")) || t.contains(QLatin1String("currency")))
        return ColumnKind::Amount;
    if (t.contains(QLatin1String("bool")) || t == QLatin1String("bit"))
        return ColumnKind::Boolean;
    if (t.contains(QLatin1String("int")))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("real")) || t.contains(QLatin1String("floa")) || t.contains(QLatin1String("doub"))
        || t.contains(QLatin1String("numeric")) || t.contains(QLatin1String("decimal")))
        return ColumnKind::Float;
    if (t.contains(QLatin1String("blob")))
        return ColumnKind::Blob;
    return ColumnKind::Text;
}

} // namespace

// Each pair goes through declare, so names are lower-cased and a later pair for the same name
// replaces an earlier one.
ColumnTypes::ColumnTypes(std::initializer_list<std::pair<QString, ColumnKind>> declared)
{
    for (const auto& [column, kind] : declared)
        declare(column, kind);
}

ColumnTypes& ColumnTypes::declare(const QString& column, ColumnKind kind)
{
    // QHash::insert replaces any earlier kind for the name. Returning *this lets calls be chained.
    m_declared.insert(column.toLower(), kind);
    return *this;
}

std::optional<ColumnKind> ColumnTypes::declared(const QString& column) const
{
    const auto it = m_declared.constFind(column.toLower());
    if (it == m_declared.constEnd())
        return std::nullopt;
    return *it;
}

ColumnKind ColumnTypes::kindOf(const QString& column, const QString& sqlType, QMetaType valueType) const
{
    // A declaration wins over every other rule, the money names included.
    if (const auto d = declared(column))
        return *d;
    if (IsMoneyColumnName(column))
        return ColumnKind::Amount;
    // A column declared as a date or a date-time is one, whatever its name.
    if (sqlType.contains(QLatin1String("time")))
        return ColumnKind::DateTime;
    // "time" is tested first, so "datetime" and "timestamp" become DateTime, and only a plain
    // "date" becomes Date.
    if (sqlType.contains(QLatin1String("date")))
        return ColumnKind::Date;
    // For "UseTime real" the type is not text, so the "...Time" name rule stays out. The column
    // falls through to kindOfSqlType and ends as Float.
    const bool text
        = sqlType.isEmpty() ? valueType.id() == QMetaType::QString || !valueType.isValid() : isTextSqlType(sqlType);
    // Money names were handled above, so only the date rules can answer here.
    if (const auto byName = ColumnKindByName(column, text))
        return *byName;
    if (!sqlType.isEmpty())
        return kindOfSqlType(sqlType);
    return ColumnKindOfMetaType(valueType);
}

bool IsMoneyColumnName(const QString& name)
{
    return name.endsWith(QLatin1String("Amt"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("Balance"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("CreditLimit"), Qt::CaseInsensitive) == 0;
}

std::optional<ColumnKind> ColumnKindByName(const QString& name, bool textColumn)
{
    if (IsMoneyColumnName(name))
        return ColumnKind::Amount;
    if (!textColumn)
        return std::nullopt;
    static const QStringList stamps = {"AudiDate", "VoidDate", "EditDate", "ReleaseDate"};
    // The stamps end in "Date" but must be DateTime, so they are checked before the "...Date"
    // rule.
    if (name.endsWith(QLatin1String("Time"), Qt::CaseInsensitive) || stamps.contains(name, Qt::CaseInsensitive))
        return ColumnKind::DateTime;
    if (name.endsWith(QLatin1String("Date"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("Birthday"), Qt::CaseInsensitive) == 0)
        return ColumnKind::Date;
    return std::nullopt;
}

ColumnKind ColumnKindOfMetaType(QMetaType valueType)
{
    const int id = valueType.id();
    // A custom type's id is known only at run time and cannot be a case label, so Money is tested
    // ahead of the switch.
    if (id == qMetaTypeId<Money>())
        return ColumnKind::Amount;
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ColumnKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnKind::Float;
    case QMetaType::QByteArray:
        return ColumnKind::Blob;
    case QMetaType::QDate:
        return ColumnKind::Date;
    case QMetaType::QDateTime:
        return ColumnKind::DateTime;
    case QMetaType::Bool:
        return ColumnKind::Boolean;
    default:
        return ColumnKind::Text;
    }
}
