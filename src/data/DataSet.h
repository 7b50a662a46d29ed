#pragma once
// The program's data set: rows read from a select (or defined in code) held in
// memory, edited through fields with browse / edit / insert states, and written
// back with cached updates in one transaction.
//
// Two kinds of notification, each for its own audience:
//   * Events for the window that owns the set are std::function members, one
//     handler each (onNewRecord, beforePost, afterScroll, ...). A before-event
//     refuses its operation by returning false or by calling AbortOperation().
//   * Signals are for the data-aware controls and the grid model (any number
//     of listeners); windows need not use them.
//
// Rows are stored once in load order; the "view" is the ordered, filtered
// list of rows a caller navigates (index, filter and master link applied).
// Row numbers everywhere mean positions in the view.
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ColumnStore.h"
#include "ColumnTypes.h"
#include "Field.h"

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus : quint8 { Unmodified, Modified, Inserted, Deleted };

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// Thrown by AbortOperation(); a before-event (or onNewRecord) that throws it
// refuses the operation quietly.
class DataSetAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};
[[noreturn]] void AbortOperation();

// Reads to the end every select still being read in slices on that connection
// (all connections when empty). Writing, transactions and closing the
// connection call it, so a statement never stays open under them.
void FinishPendingLoads(const QString& connectionName = QString());

using Bookmark = quint64; // 0 = no row

// One row: its cells live in the set's column store under `row`.
struct DataRecord {
    quint32 row = 0;
    UpdateStatus status = UpdateStatus::Unmodified;
    bool inView = false; // counted in the view's running sums
    std::unique_ptr<std::vector<QVariant>> original; // as loaded, once modified or deleted
};

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // --- source. The connection is held by name ("UserDB", "AccListDB"), so a
    // reconnected connection is picked up and nothing keeps an old one alive.
    void setConnectionName(const QString& name) { m_connectionName = name; }
    QString connectionName() const { return m_connectionName; }
    void setDatabase(const QSqlDatabase& db) { m_connectionName = db.connectionName(); }
    QSqlDatabase database() const;
    void setSql(const QString& sql) { m_sql = sql; }
    QString sql() const { return m_sql; }
    void setParams(const QVariantList& params) { m_params = params; } // values for "?" in order
    QVariantList params() const { return m_params; }
    // The kinds of the statement's columns whose names cannot tell, such as
    // {{"Total", ColumnKind::Amount}} for "sum(Amt) as Total" (ColumnTypes.h);
    // read by the next open(). Fields added in code keep their own type.
    void setColumnTypes(const ColumnTypes& types) { m_columnTypes = types; }
    const ColumnTypes& columnTypes() const { return m_columnTypes; }

    // Runs the select and loads every row. False (the set closed, lastError()
    // set) when the connection is not open or the statement fails.
    bool open();
    bool open(const QString& sql, const QVariantList& params = {});
    // An in-memory set over the fields added in code (no SQL).
    bool createDataSet();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    // Runs the select again and returns to the row with the same key (key
    // fields, else "KeyID", else the same row number). Refused while cached
    // changes are pending.
    bool refresh();
    // Removes every row (an in-memory set starts again; nothing is logged).
    void emptyDataSet();
    QString lastError() const { return m_lastError; }
    // When on, open() reads a first screenful of rows and the rest in slices
    // while the event loop runs, appending them to the view; grids show the
    // first screen at once. Anything that needs every row (the count, moving
    // to the end, sorting, searching, editing, saving) first reads the rest.
    // Sorted sets and master-detail sets always read everything at once.
    void setBackgroundLoad(bool on) { m_backgroundLoad = on; }
    bool backgroundLoad() const { return m_backgroundLoad; }
    bool isLoading() const { return m_loader != nullptr; }
    void finishLoading();
    // The rows in the view so far, without waiting for the rest (for grids).
    int loadedCount() const { return int(m_view.size()); }

    // --- fields. Fields added before open() keep their settings and override
    // the type of the select's column of the same name; fields of the select
    // are created on open. A field stays valid until the set is destroyed.
    Field* addField(const QString& name, FieldType type, FieldKind kind = FieldKind::Data, int size = 0);
    Field* addCalcField(const QString& name, FieldType type) { return addField(name, type, FieldKind::Calculated); }
    Field* addDisplayField(const QString& name, FieldType type, int size = 0)
    {
        return addField(name, type, FieldKind::DisplayOnly, size);
    }
    Field* field(const QString& name) const; // case-insensitive; nullptr when missing
    Field* field(int index) const;
    bool hasField(const QString& name) const { return field(name) != nullptr; }
    int fieldCount() const { return int(m_fields.size()); }
    QList<Field*> fields() const;
    QList<Field*> fieldList(const QString& names) const; // "Code;Name"; nullptr entries for missing names

    // --- where applyUpdates writes
    void setTableName(const QString& table) { m_tableName = table; }
    QString tableName() const; // the set table, else the table of the select
    void setKeyFields(const QString& names) { m_keyFields = names; } // "KeyID" or "KeyID;SecID"
    QString keyFields() const { return m_keyFields; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // When off, edits are kept as they are and nothing waits to be applied
    // (selection lists, report results).
    void setLogChanges(bool log) { m_logChanges = log; }
    bool logChanges() const { return m_logChanges; }

    // --- navigation
    int recordCount() const
    {
        ensureLoaded();
        return int(m_view.size());
    }
    bool isEmpty() const
    {
        if (m_view.empty())
            ensureLoaded();
        return m_view.empty();
    }
    int row() const { return m_row; } // -1 when empty
    bool bof() const { return m_bof; }
    bool eof() const
    {
        if (m_eof)
            ensureLoaded();
        return m_eof;
    }
    bool first();
    bool last();
    bool next(); // false at the end (eof() becomes true)
    bool prior(); // false at the start (bof() becomes true)
    bool moveBy(int distance);
    bool setRow(int row);
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark b);
    bool bookmarkValid(Bookmark b) const;

    // --- state and editing
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    bool isModified() const { return m_modified; } // a field changed since edit/insert began
    bool append(); // a new row at the end
    bool insert(); // a new row before the current one
    bool edit(); // edit the current row; an empty set appends instead
    bool post();
    void cancel();
    bool deleteRecord();
    // Posts a changed row, drops an untouched new one; false when the post is refused.
    bool checkBrowseMode();
    // Called by a control, while updateRecordRequested is handled, that could not
    // write what the user typed (it has told the user why): the post, or the
    // move that would post, is refused and the typed text stays.
    void refusePost() { m_postRefused = true; }
    // Appends one row with the given natural values in field order and posts it.
    bool appendRecord(const QVariantList& values);
    UpdateStatus updateStatus() const; // of the current row

    // --- cached updates
    // Writes every pending change of this set and its detail sets in one
    // transaction with generated statements. On failure everything is rolled
    // back, the set keeps all changes, the error is shown as
    // "保存数据失败：" + the database's text (unless reportErrors is false)
    // and false is returned.
    bool applyUpdates(bool reportErrors = true);
    // The two halves of applyUpdates for a caller that owns the transaction
    // and makes its own checks around the rows (the bill life cycle):
    // writeUpdates posts what is being edited and writes every pending change
    // of this set and its details on `db`, inside the caller's transaction;
    // it throws DbError and keeps the changes pending. acceptUpdates, once the
    // caller has committed, marks them as stored.
    void writeUpdates(const QSqlDatabase& db);
    void acceptUpdates();
    // Sets fields of the current row to what the database now holds (a row
    // version, flags another statement set) without making a change to
    // apply: no events, the row's update status and pending changes stay.
    // Only outside edit state; false when there is no current row.
    bool setStoredValues(const QVariantMap& values);
    void cancelUpdates(); // back to the rows as loaded or last applied (detail sets too)
    int changeCount() const; // rows waiting to be applied, detail sets included
    bool hasChanges() const { return changeCount() > 0; }

    // --- master and detail. The detail holds all its rows and shows those
    // whose detailFields equal the masterFields of the master's current row;
    // new detail rows take the master's values. The master applies and cancels
    // its details with itself and deletes a deleted row's details.
    void setMaster(DataSet* master, const QString& masterFields, const QString& detailFields);
    DataSet* master() const { return m_master; }
    QList<DataSet*> details() const { return m_details; }

    // --- index, filter, locate
    // "Code;Name", a field may end with " DESC". Sorting is stable; an empty text
    // restores load order. Posted rows move to their place. Texts sort by
    // pinyin, codes by their characters (Field::sortsAsCode).
    void setIndexFieldNames(const QString& names);
    QString indexFieldNames() const { return m_indexText; }
    void setFilter(std::function<bool(DataSet&)> predicate); // reads the row through the fields
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered && m_filter; }
    // Moves to the first row (view order) whose fields equal the values; fields "A;B".
    bool locate(const QString& fields, const QVariant& value, LocateOptions options = {});
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    // The view row whose field equals the value, without moving; -1 when none.
    int findRow(const QString& fieldName, const QVariant& value) const;
    int findRow(const Field* field, const QVariant& value) const;
    // The natural value of resultField in the row whose keyField equals key.
    QVariant lookup(const QString& keyField, const QVariant& key, const QString& resultField) const;

    // --- controls. Nested; while disabled no signal reaches the controls,
    // which are refreshed once at the end.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- events (see the header comment)
    std::function<void(DataSet&)> afterOpen;
    std::function<void(DataSet&)> onNewRecord; // defaults of a new row; they do not count as changes
    std::function<bool(DataSet&)> beforeInsert;
    std::function<void(DataSet&)> afterInsert;
    std::function<bool(DataSet&)> beforeEdit;
    std::function<void(DataSet&)> afterEdit;
    std::function<bool(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    std::function<void(DataSet&)> afterCancel;
    std::function<bool(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> afterDelete;
    std::function<void(DataSet&)> afterScroll;
    std::function<void(DataSet&)> onCalcFields; // sets the calculated fields of the row
    // Computes the calculated fields of every row again, for when what they are
    // computed from has changed outside the set.
    void recalculate();
    std::function<void(Field&)> onFieldChange; // after the field's own onChange

    // --- for the model and the controls
    const DataRecord* recordAt(int row) const;
    // The sum of a field's values over the view (NULL counts as 0): a qlonglong
    // for integers and amounts, a double for floats; an invalid QVariant while
    // an integer sum lies past the 64-bit range (it comes back once the rows
    // fit again). Kept up to date by every change, so asking again after an
    // edit costs nothing.
    QVariant sumOf(const Field* field) const;
    quint64 generation() const { return m_generation; } // changes whenever any value or row changes

signals:
    void aboutToReset();
    void resetDone();
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void aboutToMoveRow(int from, int to);
    void rowMoved(int from, int to);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(DataSetState state);
    void fieldChanged(Field* field);
    void fieldsChanged(); // captions, formats or types changed
    void updateRecordRequested(); // a post is coming: controls write what is typed
    void aboutToAppendRows(int first, int last); // rows read in a slice join the view's end
    void rowsAppended(int first, int last);

private:
    friend class Field;
    struct IndexKey {
        int slot;
        FieldType type;
        bool descending;
        bool pinyin; // texts in the Chinese reader's order (names, not codes)
    };
    // Makes one row the "active" row for field access while a calculated-field,
    // filter or text event runs, and restores the previous one afterwards.
    class RecordScope {
    public:
        RecordScope(const DataSet* ds, const DataRecord* rec, bool calculating = false)
            : m_ds(const_cast<DataSet*>(ds))
            , m_prev(m_ds->m_tempRecord)
            , m_prevCalc(m_ds->m_calculating)
        {
            m_ds->m_tempRecord = const_cast<DataRecord*>(rec);
            m_ds->m_calculating = calculating;
        }
        ~RecordScope()
        {
            m_ds->m_tempRecord = m_prev;
            m_ds->m_calculating = m_prevCalc;
        }
        RecordScope(const RecordScope&) = delete;
        RecordScope& operator=(const RecordScope&) = delete;

    private:
        DataSet* m_ds;
        DataRecord* m_prev;
        bool m_prevCalc;
    };

    DataRecord* current() const { return m_row >= 0 && m_row < int(m_view.size()) ? m_view[m_row] : nullptr; }
    const DataRecord* activeRecord() const;
    bool notifying() const { return m_disableCount == 0 && m_resetDepth == 0; }
    void beginReset();
    void endReset();
    void setState(DataSetState s);
    void touch() { ++m_generation; }
    void emitRowChanged(int row);
    void emitCurrent();
    void notifyFieldsChanged();
    void retypeField(Field* f, FieldType oldType);

    struct SourceColumn {
        QString name;
        QString declared; // the declared SQL type, lower case
        QMetaType valueType; // as the driver reports it
    };
    struct Loader;
    static constexpr qsizetype kAllRows = std::numeric_limits<qsizetype>::max();
    static constexpr qsizetype kFirstSliceRows = 1000;
    static constexpr qint64 kSliceMs = 20;

    bool load(bool keepPosition);
    bool startLoader(QString& error);
    bool fetchRows(qsizetype maxRows, qint64 maxMs, QString& error);
    void storeCell(quint32 row, int col, const QVariant& v);
    void endLoader();
    void stopLoading();
    void scheduleSlice();
    void loadSlice(qint64 maxMs);
    void ensureLoaded() const;
    void bindFields(const std::vector<SourceColumn>& columns);
    DataRecord* newRecord();
    Bookmark bookmarkOf(const DataRecord* rec) const { return (Bookmark(m_loadSerial) << 32) | (rec->row + 1); }
    void clearRows();
    void resetStore();
    QVariant cell(const DataRecord* rec, int slot) const { return m_store.get(rec->row, slot); }
    void setCell(DataRecord* rec, int slot, const QVariant& storage);
    std::vector<QVariant> rowValues(const DataRecord* rec) const { return m_store.rowValues(rec->row); }
    void setRowValues(DataRecord* rec, const std::vector<QVariant>& values);

    bool fireBefore(const std::function<bool(DataSet&)>& handler);
    void fireAfter(const std::function<void(DataSet&)>& handler);
    bool insertRow(bool atEnd);
    bool assign(Field* f, const QVariant& storage);
    void calcRecord(DataRecord* rec);
    bool hasCalcFields() const;
    bool checkRequired();
    bool requestControlUpdates(); // false when a control refused

    struct RunningSum {
        int slot;
        bool real;
        bool valid;
        qlonglong whole;
        double fraction;
    };
    void invalidateSums() { m_sums.clear(); }
    void sumsAdd(const DataRecord* rec, int slot) { sumsChange(rec, slot, 1); }
    void sumsRemove(const DataRecord* rec, int slot) { sumsChange(rec, slot, -1); }
    void sumsChange(const DataRecord* rec, int slot, int sign);
    void changeSum(RunningSum& s, const DataRecord* rec, int sign) const;
    void enterView(DataRecord* rec);
    void leaveView(DataRecord* rec);

    void rebuildView(const DataRecord* keep, int fallbackRow);
    void sortView();
    bool passesFilter(DataRecord* rec);
    bool lessThan(const DataRecord* a, const DataRecord* b) const;
    void placeAfterPost(DataRecord* rec);
    int viewIndexOf(const DataRecord* rec) const;
    void insertIntoStore(DataRecord* rec, const DataRecord* before);
    void eraseFromStore(const DataRecord* rec);
    void masterScrolled();
    void refreshDetails();
    std::vector<QVariant> masterLinkValues() const;
    // The value slots linking a detail set to this master; false when a link
    // field is missing on either side.
    bool detailLinkSlots(const DataSet* d, QList<int>& masterSlots, QList<int>& detailSlots) const;
    void deleteDetailsOf(const DataRecord* masterRec);
    void dropInsertedDetailsOf(const DataRecord* masterRec);
    QVariantList linkValuesOf(const DataRecord* rec, const QList<int>& slotList) const;

    int ownChangeCount() const;
    bool postAll();
    QStringList effectiveKeyFields() const;
    void applyDeletes(const QSqlDatabase& db);
    void applyUpserts(const QSqlDatabase& db);
    void mergeChanges();

    QString m_connectionName;
    QString m_sql;
    QVariantList m_params;
    ColumnTypes m_columnTypes;
    QString m_tableName;
    QString m_keyFields;
    QString m_lastError;
    bool m_readOnly = false;
    bool m_logChanges = true;
    bool m_inMemory = false;

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Field>> m_retired; // fields no longer in the select
    ColumnStore m_store;
    SegmentedArray<DataRecord> m_pool; // every row object; erased rows stay until the rows are cleared
    using RowList = std::vector<DataRecord*, LargeAllocator<DataRecord*>>;
    RowList m_records; // the rows in load order
    RowList m_view;
    quint32 m_loadSerial = 1; // bookmarks of earlier rows never match again

    DataSetState m_state = DataSetState::Inactive;
    int m_row = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    bool m_postRefused = false;
    std::vector<QVariant> m_editBackup;
    DataRecord* m_tempRecord = nullptr; // row being calculated or filtered
    bool m_calculating = false;

    QString m_indexText;
    std::vector<IndexKey> m_index;
    std::function<bool(DataSet&)> m_filter;
    bool m_filtered = false;

    DataSet* m_master = nullptr;
    QStringList m_masterFieldNames;
    QStringList m_detailFieldNames;
    QList<DataSet*> m_details;

    int m_disableCount = 0;
    int m_resetDepth = 0;
    quint64 m_generation = 0;
    // findRow on integer fields: value -> view row, rebuilt when the generation moves.
    mutable int m_keyIndexSlot = -1;
    mutable quint64 m_keyIndexGeneration = 0;
    mutable QHash<qlonglong, int> m_keyIndex;

    bool m_backgroundLoad = false;
    bool m_inSlice = false;
    std::unique_ptr<Loader> m_loader;
    class QTimer* m_sliceTimer = nullptr;
    mutable std::vector<RunningSum> m_sums;
};

Q_DECLARE_METATYPE(DataSetState)
