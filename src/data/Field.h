#pragma once
// One column of a DataSet: its type, captions and formats, and typed access to
// its value in the set's current row (or, for grids, in any row).
//
// Values are kept the way the database stores them ("storage" values):
//   Integer, Money, Boolean  qlonglong (Money: ten-thousandths; Boolean: 0/1)
//   Float                    double
//   String                   QString (an empty text is stored as NULL)
//   Date, DateTime           QString 'yyyy-MM-dd' / 'yyyy-MM-dd HH:mm:ss'
//   Blob                     QByteArray
//   NULL                     an invalid QVariant
// value() and setValue() speak the natural C++ types instead (Money, QDate,
// QDateTime, bool, ...), so callers never handle raw ten-thousandths. An
// integer given to a Money field is ten-thousandths all the same, as everywhere
// (Money::fromVariant); a double is yuan (the pair of setDouble/asDouble).
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

#include "ColumnTypes.h"
#include "Money.h"
#include "NumberPicture.h"

class DataSet;
struct DataRecord;

enum class FieldType { Integer, Money, Float, String, Date, DateTime, Boolean, Blob };

// Data: read from the select (or defined in code) and written back by
// applyUpdates when the target table has the column.
// Calculated: computed per row by DataSet::onCalcFields; read-only elsewhere.
// DisplayOnly: stored per row and editable, never written back (names shown
// beside keys, selection ticks, ...).
enum class FieldKind { Data, Calculated, DisplayOnly };

class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    QString name() const { return m_name; }
    FieldType type() const { return m_type; }
    void setType(FieldType type);
    FieldKind kind() const { return m_kind; }
    void setKind(FieldKind kind) { m_kind = kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    DataSet* dataSet() const { return m_dataSet; }
    int index() const { return m_slot; } // position among the set's fields; -1 when retired

    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString& label);
    // Pictures such as "#,##0.00", "0.##", "#,##0.00;;#" for numbers, Qt date
    // formats ("yyyy-MM-dd") for dates. Empty means the type's default.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& format);
    int size() const { return m_size; } // longest text accepted; 0 = unlimited
    void setSize(int size) { m_size = size; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    // Controls do not edit a read-only field; code still may.
    bool isReadOnly() const { return m_readOnly || m_kind == FieldKind::Calculated; }
    void setReadOnly(bool readOnly);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    Qt::Alignment alignment() const; // numbers right, flags centred, the rest left
    void setAlignment(Qt::Alignment a);
    bool isNumeric() const;
    // How an index orders the field's texts: names by pinyin, codes by their
    // characters ("0010" after "0009", "A-01" before "a-01"). A field whose
    // name ends in "Code" is a code unless set otherwise.
    bool sortsAsCode() const;
    void setSortAsCode(bool code) { m_sortAsCode = code ? 1 : 0; }

    // --- the current row (the row being calculated or filtered inside those events)
    bool isNull() const;
    QVariant value() const; // natural type; invalid when NULL
    QVariant storageValue() const; // as stored (see above)
    QVariant oldValue() const; // natural value as loaded or last applied
    qint64 asInt() const;
    QString asString() const; // plain text: "12.5" for money, "yyyy-MM-dd" for dates
    Money asMoney() const;
    double asDouble() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBool() const;
    QByteArray asBlob() const;
    QString displayText() const; // formatted with the display format
    QString editText() const; // formatted with the edit format

    // Setting a value puts a browsing set into edit state first (as a data-aware
    // control would); returns false when that is refused or the value does not
    // convert. A change fires onChange, then the set's onFieldChange.
    bool setValue(const QVariant& value);
    bool setInt(qint64 v) { return setValue(QVariant::fromValue<qlonglong>(v)); }
    bool setString(const QString& v) { return setValue(v); }
    bool setMoney(Money v) { return setValue(QVariant::fromValue(v)); }
    bool setDouble(double v) { return setValue(v); }
    bool setDate(const QDate& v) { return setValue(v); }
    bool setDateTime(const QDateTime& v) { return setValue(v); }
    bool setBool(bool v) { return setValue(v); }
    bool setBlob(const QByteArray& v) { return setValue(v); }
    bool clear() { return setValue(QVariant()); }
    // Text entry: onSetText decides when set, otherwise the text is parsed per
    // type (empty text gives NULL). False when the text does not parse.
    bool setText(const QString& text);

    // --- any row of the set, in view order, without moving the cursor
    QVariant valueAt(int row) const;
    QVariant storageValueAt(int row) const;
    bool isNullAt(int row) const;
    QString displayTextAt(int row) const;
    QString editTextAt(int row) const;
    QString asStringAt(int row) const;

    // --- conversions (no events, no state change)
    // A value of any reasonable C++ type to the storage form; ok=false when it does not convert.
    QVariant toStorage(const QVariant& value, bool* ok = nullptr) const;
    QVariant fromStorage(const QVariant& storage) const;
    bool parseText(const QString& text, QVariant* storage) const;
    // Why a text typed for this field cannot be stored, as a message that names
    // the field by `caption` and says what it takes; empty when it can be.
    // Numbers must parse and lie within the type's range, dates and flags must
    // parse, texts must fit the size. A field with onSetText takes any text.
    QString entryError(const QString& text, const QString& caption) const;
    QString formatDisplay(const QVariant& storage) const;
    QString formatEdit(const QVariant& storage) const;
    QString plainText(const QVariant& storage) const; // the asString() form

    // --- events
    std::function<void(Field&)> onChange; // value changed
    std::function<void(Field&, const QString&)> onSetText; // replaces text parsing
    std::function<QString(const Field&, bool display)> onGetText; // replaces formatting
    // Sets onGetText and onSetText once the set is open; the controls show the
    // field again in the new way.
    void setTextHandlers(std::function<QString(const Field&, bool display)> getText,
        std::function<void(Field&, const QString&)> setText);

private:
    friend class DataSet;
    Field(DataSet* dataSet, const QString& name, FieldType type, FieldKind kind);

    const DataRecord* activeRecord() const;
    const DataRecord* recordAtRow(int row) const;
    QVariant storageIn(const DataRecord* rec) const;
    QString textIn(const DataRecord* rec, bool display) const;
    bool assignStorage(const QVariant& storage);

    DataSet* m_dataSet;
    QString m_name;
    FieldType m_type;
    FieldKind m_kind;
    int m_slot = -1;
    bool m_autoCreated = false; // made by open() from the select, not by code
    QString m_label;
    QString m_displayFormat;
    QString m_editFormat;
    int m_size = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    Qt::Alignment m_alignment;
    bool m_alignmentSet = false;
    int m_sortAsCode = -1; // -1: decided by the name
};

// Storage metatype id of a field type (QMetaType::LongLong, Double, QString, QByteArray).
int FieldStorageMetaType(FieldType type);
// Date text as typed: "2012-05-01", "2012-5-1", "2012/5/1", "2012.5.1", "20120501".
QDate ParseDateText(const QString& text);
// Why a date typed for `caption` cannot be taken (as Field::entryError); empty
// when it is a date from 1900-01-01 to 9999-12-31. An empty text is no date.
QString DateEntryError(const QString& text, const QString& caption);
QDateTime ParseDateTimeText(const QString& text);
// A database value in a field type's storage form (integers for money are raw).
QVariant NormalizeStorage(const QVariant& dbValue, FieldType type);
