#pragma once
// What a column of a result set holds: the one set of rules the data set and
// the report engine's query source type their columns by (docs/SCHEMA.md,
// "Column types in result sets").
//
// A column is typed, in this order:
//   1. by the caller's declaration for the statement, for a column whose name
//      cannot tell ("sum(TotalAmt) as Total": declare Total an Amount);
//   2. by its name: amounts ("...Amt", "Balance", "CreditLimit") whatever
//      their SQL type; dates and date-times held as text ("...Date",
//      "Birthday"; "...Time" and the stamps AudiDate, VoidDate, EditDate,
//      ReleaseDate);
//   3. by the SQL type the column was declared with, when the driver tells it;
//   4. by the type of the values the driver returns.
#include <QHash>
#include <QMetaType>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

enum class ColumnKind {
    Integer,
    Amount, // ten-thousandths in the database, Money in C++
    Float,
    Text,
    Date, // 'yyyy-MM-dd' text
    DateTime, // 'yyyy-MM-dd HH:mm:ss' text
    Boolean,
    Blob,
};

// The declarations a statement's caller makes, by result column name (the
// alias; case is ignored), and the rules above.
class ColumnTypes {
public:
    ColumnTypes() = default;
    ColumnTypes(std::initializer_list<std::pair<QString, ColumnKind>> declared);

    ColumnTypes& declare(const QString& column, ColumnKind kind);
    std::optional<ColumnKind> declared(const QString& column) const;
    bool isEmpty() const { return m_declared.isEmpty(); }

    // `sqlType` is the declared SQL type in lower case ("integer", "varchar(20)",
    // "date"), empty when unknown (expressions, drivers that do not tell);
    // `valueType` the type of the values the driver returns.
    ColumnKind kindOf(const QString& column, const QString& sqlType, QMetaType valueType) const;

private:
    QHash<QString, ColumnKind> m_declared; // lower-case names
};

// Rule 2 on its own: the kind a column's name gives, if any. Dates count only
// for columns held as text (`textColumn`); "UseTime real" is a number.
std::optional<ColumnKind> ColumnKindByName(const QString& name, bool textColumn = true);
// Amount columns by name: "...Amt", "Balance", "CreditLimit".
bool IsMoneyColumnName(const QString& name);
// Rule 4 on its own (a QVariant holding Money is an Amount).
ColumnKind ColumnKindOfMetaType(QMetaType valueType);
