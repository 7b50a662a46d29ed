#pragma once
// The report's own rows: named, typed fields with a display format, and rows of
// values kept in the form normalizeValue() gives. Filled from a data source
// (a query, an item model, code) each time the report is generated.
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

#include "ColumnTypes.h"
#include "ReportTypes.h"

class QAbstractItemModel;
class Money;

namespace rpt {

struct RecordField {
    QString name;
    FieldType type = FieldType::String;
    QString format;
};

class RecordSet {
public:
    void clear(); // fields and rows
    void clearRows(); // rows only

    // Adds a field; a field of the same name (ignoring case) is updated instead.
    int addField(const QString& name, FieldType type, const QString& format = QString());
    int fieldIndex(const QString& name) const; // -1 when unknown
    int fieldCount() const { return int(m_fields.size()); }
    const RecordField& field(int index) const { return m_fields[index]; }
    void setFieldFormat(int index, const QString& format) { m_fields[index].format = format; }

    int rowCount() const { return m_rows; }
    void reserve(int rows);
    int appendRow(); // a row of nulls; returns its index
    const QVariant& value(int row, int fieldIndex) const;
    // Stores the value normalized to the field's type.
    void setValue(int row, int fieldIndex, const QVariant& value);
    QString text(int row, int fieldIndex) const; // display text with the field's format

    // The current record, which field accessors read and write.
    int current() const { return m_current; }
    void setCurrent(int row) { m_current = row; }

private:
    QList<RecordField> m_fields;
    QHash<QString, int> m_byName; // lower-case name -> index
    // Names as they were spelled when added or found: most look-ups spell a
    // name the same way every time and are answered without lower-casing it.
    mutable QHash<QString, int> m_bySpelling;
    std::vector<QVariant> m_values; // row-major
    int m_rows = 0;
    int m_current = -1;
};

// One field of the report's current record, for event handlers: read and
// write its value. An accessor of an unknown field reads null and ignores writes.
class FieldAccessor {
public:
    FieldAccessor() = default;
    FieldAccessor(RecordSet* set, int index)
        : m_set(set)
        , m_index(index)
    {
    }
    bool isValid() const { return m_set && m_index >= 0; }
    QString name() const;
    FieldType type() const;
    bool isNull() const;
    QVariant value() const;
    QString asString() const; // raw text of the value (not formatted)
    QString displayText() const; // formatted with the field's format
    double asFloat() const; // amounts in yuan
    qlonglong asInteger() const;
    Money asMoney() const;
    void setValue(const QVariant& v);
    void setAsString(const QString& s) { setValue(s); }
    void setAsFloat(double d);
    void setAsInteger(qlonglong n) { setValue(n); }
    void setAsMoney(Money m);
    void setNull() { setValue(QVariant()); }

private:
    RecordSet* m_set = nullptr;
    int m_index = -1;
};

// Anything that hands rows to a report. Report windows implement it over their
// data sets; the ready-made ones below cover queries, item models and code.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    // Prepares reading; false when the rows cannot be read (the source tells the user).
    virtual bool open() { return true; }
    virtual QStringList fieldNames() const = 0;
    // The next row's values in fieldNames() order; false after the last row.
    virtual bool next(QList<QVariant>& values) = 0;
    virtual void close() { }
};

// Reads a query's rows. An inactive query is executed for this and finished
// afterwards; an active one is read from its first row and left as it was.
// Columns are typed as the data set types them (ColumnTypes.h): amount columns
// are handed on as Money, so a field of any numeric type shows them in yuan;
// `types` declares the columns whose names cannot tell ("sum(Amt) as Total").
class SqlQueryDataSource : public ReportDataSource {
public:
    explicit SqlQueryDataSource(QSqlQuery* query, const ColumnTypes& types = {})
        : m_query(query)
        , m_types(types)
    {
    }
    bool open() override;
    QStringList fieldNames() const override;
    bool next(QList<QVariant>& values) override;
    void close() override;

private:
    QSqlQuery* m_query;
    ColumnTypes m_types;
    QList<bool> m_amounts; // per column: read as Money
    bool m_executedHere = false;
    bool m_first = true;
    int m_restoreAt = -1;
};

// Reads the rows of an item model; field names are the horizontal header texts
// for `nameRole`, values the cells' `valueRole` data.
class ItemModelDataSource : public ReportDataSource {
public:
    explicit ItemModelDataSource(
        const QAbstractItemModel* model, int nameRole = Qt::DisplayRole, int valueRole = Qt::EditRole);
    QStringList fieldNames() const override;
    bool open() override;
    bool next(QList<QVariant>& values) override;

private:
    const QAbstractItemModel* m_model;
    int m_nameRole, m_valueRole;
    int m_row = 0;
};

// Rows from code: `fetch(row, values)` fills the values of row `row` (from 0)
// and returns false when there are no more rows.
class CallbackDataSource : public ReportDataSource {
public:
    using Fetch = std::function<bool(int row, QList<QVariant>& values)>;
    CallbackDataSource(QStringList names, Fetch fetch)
        : m_names(std::move(names))
        , m_fetch(std::move(fetch))
    {
    }
    QStringList fieldNames() const override { return m_names; }
    bool open() override;
    bool next(QList<QVariant>& values) override;

private:
    QStringList m_names;
    Fetch m_fetch;
    int m_row = 0;
};

// The record-set field type matching a column of a query result.
FieldType fieldTypeOfMetaType(int metaTypeId);
FieldType fieldTypeOfKind(ColumnKind kind);

} // namespace rpt
