/*
 * Holds a select's rows in a column store and shows a subset of them through m_view. DataRecord
 * handles point at store rows: m_records keeps them in store order, and m_view keeps the filtered,
 * master-linked and sorted ones that row numbers index. Opening prepares the statement, straight
 * through sqlite3 when binding allows and through QSqlQuery otherwise. It types the fields by
 * ColumnTypes, then reads every row, or a first slice with the rest left to a zero-interval timer
 * or FinishPendingLoads. Edits run through edit or insert, assign, and post or cancel. With change
 * logging, rows keep a status and their original values, which applyUpdates writes in one
 * transaction: deletes from the details up, then inserts and updates from the master down. Signals
 * are batched by beginReset/endReset and disableControls/enableControls, and running sums follow
 * rows as they enter and leave the view.
 */
#include "DataSet.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>

#include "DbError.h"
#include "DbServer.h"
#include "MWStdFun.h"
#include "PinyinOrder.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "SqlTransaction.h"
#include "SqliteRead.h"

// fireBefore, fireAfter, passesFilter, calcRecord and the other handler calls catch DataSetAbort.
// A handler can call this to refuse the step (a before-handler then counts as false) or simply to
// stop.
void AbortOperation()
{
    throw DataSetAbort();
}

namespace {
const QString kDefaultConnection = QStringLiteral("UserDB");

// Invalid and NULL count as one value. Non-null values must also share a meta type, so LongLong 1
// and Double 1.0 are not the same.
bool sameStorage(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    if (a.metaType() != b.metaType())
        return false;
    return a == b;
}

// Storage values in index order: NULL first, numbers numerically, texts by code point.
int compareStorage(const QVariant& a, const QVariant& b)
{
    // Two NULLs are equal, and a NULL sorts before any value.
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.metaType().id();
    const int tb = b.metaType().id();
    if (ta == QMetaType::LongLong && tb == QMetaType::LongLong) {
        const qlonglong x = *static_cast<const qlonglong*>(a.constData());
        const qlonglong y = *static_cast<const qlonglong*>(b.constData());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == QMetaType::QString && tb == QMetaType::QString) {
        const int c = static_cast<const QString*>(a.constData())->compare(*static_cast<const QString*>(b.constData()));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // A mix of LongLong and Double compares as doubles, e.g. 2 against 2.5 gives -1.
    if ((ta == QMetaType::LongLong || ta == QMetaType::Double)
        && (tb == QMetaType::LongLong || tb == QMetaType::Double)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == QMetaType::QByteArray && tb == QMetaType::QByteArray) {
        const int c = a.toByteArray().compare(b.toByteArray());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Any other mix compares as text, so 10 against "9" compares "10" with "9" and gives -1.
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// "A; ;B" gives ["A", "B"]. Used for field lists, index text and master/detail link names.
QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(';', Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

// The declared column types of a SQLite statement ("date", "datetime", ...),
// which the driver does not pass on; empty texts for other drivers.
QStringList declaredTypes(const QSqlQuery& q, int columns)
{
    // The statement is taken from QSqlResult::handle only when its type name says it is a SQLite
    // statement. Other drivers leave stmt null, and an expression column has no decltype, so those
    // entries stay empty.
    QStringList out;
    const QSqlResult* result = q.result();
    sqlite3_stmt* stmt = nullptr;
    if (result) {
        const QVariant h = result->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    }
    for (int i = 0; i < columns; ++i) {
        const char* t = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        out.append(t ? QString::fromUtf8(t).toLower() : QString());
    }
    return out;
}

// A declared type for a PostgreSQL column, in the words SQLite would use, so
// the typing rules and the sizes are the same on both servers.
QString PgDeclaredType(const QSqlField& f)
{
    // A string field with a known length becomes "varchar(n)", so declaredSize gives it a size.
    // Types not listed give an empty text, and kindOf then falls back to the value type.
    switch (f.metaType().id()) {
    case QMetaType::QString:
        return f.length() > 0 ? QStringLiteral("varchar(%1)").arg(f.length()) : QStringLiteral("text");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("integer");
    case QMetaType::Double:
        return QStringLiteral("double");
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::QByteArray:
        return QStringLiteral("blob");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    default:
        return QString();
    }
}

// The same test as the typing rules use, so only columns typed as text get a size from their
// declaration.
bool isTextDecl(const QString& decl)
{
    return decl.contains(QLatin1String("char")) || decl.contains(QLatin1String("text"))
        || decl.contains(QLatin1String("clob"));
}

FieldType fieldTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
        return FieldType::Integer;
    case ColumnKind::Amount:
        return FieldType::Money;
    case ColumnKind::Float:
        return FieldType::Float;
    case ColumnKind::Text:
        return FieldType::String;
    case ColumnKind::Date:
        return FieldType::Date;
    case ColumnKind::DateTime:
        return FieldType::DateTime;
    case ColumnKind::Boolean:
        return FieldType::Boolean;
    case ColumnKind::Blob:
        return FieldType::Blob;
    }
    // Reached only for a value outside the enumerators.
    return FieldType::String;
}

// The n of "varchar(n)", 0 when none.
int declaredSize(const QString& decl)
{
    // "varchar(20)" gives open 7 and close 10, so mid(8, 2) is "20" and the result is 20.
    // "decimal(10,2)" is not text and gives 0, as does a size that does not parse.
    const qsizetype open = decl.indexOf('(');
    const qsizetype close = decl.indexOf(')', open + 1);
    if (open < 0 || close < 0 || !isTextDecl(decl))
        return 0;
    return decl.mid(open + 1, close - open - 1).trimmed().toInt();
}

} // namespace

namespace {
// The sets whose read is still under way. A set leaves this list through endLoader or its
// destructor, so FinishPendingLoads never reaches a dead set.
std::vector<DataSet*>& pendingLoads()
{
    static std::vector<DataSet*> sets;
    return sets;
}
} // namespace

// A select being read into the set: on SQLite its statement, else the query.
struct DataSet::Loader {
    // db and stmt are set only on the SQLite path, and query only on the other. startLoader steps
    // once to see the first row's value types, and stepped tells fetchRows to read that row before
    // stepping again. meta, types and blobs are fixed per column when the read starts. The
    // destructor finalizes the statement.
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::optional<QSqlQuery> query;
    bool stepped = false; // the statement stands on a row not yet read
    bool done = false;
    std::vector<int> meta; // storage meta type per column
    std::vector<FieldType> types;
    std::vector<bool> blobs; // columns the driver reads as bytes
    ~Loader()
    {
        if (stmt)
            sqlite3_finalize(stmt);
    }
};

DataSet::DataSet(QObject* parent)
    : QObject(parent)
    , m_connectionName(kDefaultConnection)
{
    // Registers the state type so it can travel in QVariants and queued signals.
    qRegisterMetaType<DataSetState>();
}

DataSet::~DataSet()
{
    // The set leaves the pending list and both ends of any master/detail link, so no other set
    // keeps a pointer to it.
    std::erase(pendingLoads(), this);
    for (DataSet* d : std::as_const(m_details))
        d->m_master = nullptr;
    if (m_master)
        m_master->m_details.removeAll(this);
}

QSqlDatabase DataSet::database() const
{
    // false: the connection is returned as it stands and is not opened here.
    return QSqlDatabase::database(m_connectionName, false);
}

// ---------------------------------------------------------------- notification

void DataSet::beginReset()
{
    // Nested calls count up, and only the outermost emits aboutToReset. It stays silent while
    // controls are disabled, because disableControls already emitted it. Every call must be paired
    // with endReset.
    if (m_resetDepth++ == 0 && m_disableCount == 0)
        emit aboutToReset();
}

void DataSet::endReset()
{
    // The outermost end sends resetDone, then the state and the current row, so views redraw from
    // scratch.
    if (--m_resetDepth == 0 && m_disableCount == 0) {
        emit resetDone();
        emit stateChanged(m_state);
        emit currentRowChanged(m_row);
    }
}

void DataSet::disableControls()
{
    if (m_disableCount++ == 0 && m_resetDepth == 0)
        emit aboutToReset();
}

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored, so the counter never goes below zero.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_resetDepth == 0) {
        emit resetDone();
        emit stateChanged(m_state);
        emit currentRowChanged(m_row);
    }
}

void DataSet::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    // Emits only when notifying() allows it. endReset and enableControls send the final state
    // afterwards in any case.
    if (notifying())
        emit stateChanged(s);
}

void DataSet::emitRowChanged(int row)
{
    if (notifying() && row >= 0)
        emit rowChanged(row);
}

void DataSet::emitCurrent()
{
    if (notifying())
        emit currentRowChanged(m_row);
}

void DataSet::notifyFieldsChanged()
{
    if (notifying())
        emit fieldsChanged();
}

bool DataSet::fireBefore(const std::function<bool(DataSet&)>& handler)
{
    if (!handler)
        return true;
    try {
        // With no handler the step goes ahead. Otherwise the handler's answer decides, and an
        // abort counts as false.
        return handler(*this);
    } catch (const DataSetAbort&) {
        return false;
    }
}

void DataSet::fireAfter(const std::function<void(DataSet&)>& handler)
{
    if (!handler)
        return;
    try {
        handler(*this);
    } catch (const DataSetAbort&) {
    }
}

// ---------------------------------------------------------------- fields

Field* DataSet::addField(const QString& name, FieldType type, FieldKind kind, int size)
{
    // An existing name (case ignored) is changed in place without a new store column. A size of 0
    // or less keeps the old size.
    if (Field* existing = field(name)) {
        existing->setType(type);
        existing->m_kind = kind;
        if (size > 0)
            existing->m_size = size;
        return existing;
    }
    // The new field takes the next slot and a new store column of its storage type.
    auto f = std::unique_ptr<Field>(new Field(this, name, type, kind));
    f->m_size = size;
    f->m_slot = int(m_fields.size());
    Field* raw = f.get();
    m_fields.push_back(std::move(f));
    m_store.addColumn(FieldStorageMetaType(type));
    // Originals of logged rows grow to the new field count, so indexing them by slot stays in
    // range.
    for (size_t i = 0; i < m_pool.size(); ++i) {
        if (m_pool[i].original)
            m_pool[i].original->resize(m_fields.size());
    }
    // The edit backup grows only when an edit is under way, which is when it is not empty.
    m_editBackup.resize(m_editBackup.empty() ? 0 : m_fields.size());
    notifyFieldsChanged();
    return raw;
}

Field* DataSet::field(const QString& name) const
{
    for (const auto& f : m_fields) {
        if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field* DataSet::field(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[size_t(index)].get() : nullptr;
}

QList<Field*> DataSet::fields() const
{
    QList<Field*> out;
    out.reserve(qsizetype(m_fields.size()));
    for (const auto& f : m_fields)
        out.append(f.get());
    return out;
}

QList<Field*> DataSet::fieldList(const QString& names) const
{
    QList<Field*> out;
    // An unknown name appends nullptr, so positions stay paired with the names and callers can
    // test contains(nullptr).
    for (const QString& n : splitNames(names))
        out.append(field(n));
    return out;
}

void DataSet::retypeField(Field* f, FieldType oldType)
{
    // Every row is read first, because the loader's per-column storage types are fixed and later
    // rows would arrive in the old type.
    ensureLoaded();
    // The column and the originals are converted only when the storage type really changes. The
    // reset pair runs in every case, so views redraw with the new type.
    if (FieldStorageMetaType(oldType) != FieldStorageMetaType(f->m_type) && f->m_slot >= 0) {
        const FieldType type = f->m_type;
        m_store.retype(
            f->m_slot, FieldStorageMetaType(type), [type](const QVariant& v) { return NormalizeStorage(v, type); });
        for (size_t i = 0; i < m_pool.size(); ++i) {
            if (m_pool[i].original) {
                QVariant& o = (*m_pool[i].original)[size_t(f->m_slot)];
                o = NormalizeStorage(o, type);
            }
        }
        invalidateSums();
        touch();
    }
    beginReset();
    endReset();
    notifyFieldsChanged();
}

QString DataSet::tableName() const
{
    // With no table set, the name comes from the SQL text.
    return m_tableName.isEmpty() ? ExtractTableName(m_sql) : m_tableName;
}

const DataRecord* DataSet::activeRecord() const
{
    // Inside a RecordScope (a filter or the calculated fields) the scope's record is the active
    // one, not the current row.
    return m_tempRecord ? m_tempRecord : current();
}

const DataRecord* DataSet::recordAt(int row) const
{
    return row >= 0 && row < int(m_view.size()) ? m_view[size_t(row)] : nullptr;
}

// ---------------------------------------------------------------- running sums

namespace {
// A whole-number sum that lies beyond the 64-bit range keeps this in its
// `fraction` (which whole-number sums do not use otherwise): there is no
// total to give, and a wrapped one would be wrong.
constexpr double kSumOutOfRange = std::numeric_limits<double>::infinity();

// Tells whether a 128-bit total still fits a qlonglong. fitsInt64 failing is what marks a sum as
// out of range.
bool fitsInt64(__int128 n)
{
    return n >= std::numeric_limits<qlonglong>::min() && n <= std::numeric_limits<qlonglong>::max();
}
} // namespace

// Sums are cached per slot and per kind: Float fields sum as doubles, and all others as whole
// numbers. An entry is recomputed over the view when it is invalid; otherwise it is kept up to
// date by changeSum.
QVariant DataSet::sumOf(const Field* f) const
{
    if (!f || f->m_dataSet != this || f->m_slot < 0)
        return QVariant();
    const bool real = f->m_type == FieldType::Float;
    auto it = std::find_if(
        m_sums.begin(), m_sums.end(), [&](const RunningSum& s) { return s.slot == f->m_slot && s.real == real; });
    if (it == m_sums.end()) {
        m_sums.push_back({f->m_slot, real, false, 0, 0});
        it = m_sums.end() - 1;
    }
    if (!it->valid) {
        const int slot = f->m_slot;
        // Added exactly, whatever the order of the rows: only the total must fit.
        __int128 whole = 0;
        double fraction = 0;
        // Int columns add exactly and skip NULLs. Real columns add doubles, e.g. 2.7 + 1.6 gives
        // fraction 4.3 and whole 4. A total outside about ±9.2e18 gets 2^64 as its whole part, so
        // it fails fitsInt64. Other columns add each value both as an integer and as a double, and
        // a NULL counts as 0 in both.
        switch (m_store.kind(slot)) {
        case ColumnStore::Kind::Int:
            for (const DataRecord* rec : m_view) {
                if (!m_store.isNull(rec->row, slot))
                    whole += m_store.intAt(rec->row, slot);
            }
            break;
        case ColumnStore::Kind::Real:
            for (const DataRecord* rec : m_view) {
                if (!m_store.isNull(rec->row, slot))
                    fraction += m_store.realAt(rec->row, slot);
            }
            // A cast of a double beyond the range would be undefined.
            if (fraction > -9.2e18 && fraction < 9.2e18)
                whole = qlonglong(fraction);
            else
                whole = __int128(1) << 64;
            break;
        default:
            for (const DataRecord* rec : m_view) {
                const QVariant v = m_store.get(rec->row, slot);
                whole += v.toLongLong();
                fraction += v.toDouble();
            }
        }
        const bool fits = fitsInt64(whole);
        it->whole = fits ? qlonglong(whole) : 0;
        // For whole-number sums, `fraction` holds only the out-of-range mark. A Float field's sum
        // is read from `fraction` alone.
        it->fraction = real ? fraction : (fits ? 0.0 : kSumOutOfRange);
        it->valid = true;
    }
    if (real)
        return QVariant(it->fraction);
    // A sum beyond the 64-bit range reads as an invalid QVariant.
    return it->fraction == kSumOutOfRange ? QVariant() : QVariant(it->whole);
}

// Moves a valid whole-number sum by one record's cell: sign +1 adds and -1 takes away, e.g. whole
// 10 with sign -1 and a cell of 3 gives 7. A NULL cell leaves the sum as it is.
void DataSet::changeSum(RunningSum& s, const DataRecord* rec, int sign) const
{
    if (!s.valid)
        return;
    if (s.real || s.fraction == kSumOutOfRange) {
        // Adding and taking back fractions drifts, and a sum beyond the range
        // may come back into it: the next read adds up afresh.
        s.valid = false;
        return;
    }
    if (m_store.isNull(rec->row, s.slot))
        return;
    const qlonglong n = m_store.kind(s.slot) == ColumnStore::Kind::Int ? m_store.intAt(rec->row, s.slot)
                                                                       : m_store.get(rec->row, s.slot).toLongLong();
    const __int128 sum = __int128(s.whole) + __int128(sign) * n;
    if (fitsInt64(sum))
        s.whole = qlonglong(sum);
    else
        s.valid = false; // the next read finds the sum beyond the range
}

void DataSet::sumsChange(const DataRecord* rec, int slot, int sign)
{
    // Only the sums over this slot change.
    for (RunningSum& s : m_sums) {
        if (s.slot == slot)
            changeSum(s, rec, sign);
    }
}

void DataSet::enterView(DataRecord* rec)
{
    // enterView and leaveView must stay paired, so the sums always match the cells of the rows in
    // the view.
    rec->inView = true;
    for (RunningSum& s : m_sums)
        changeSum(s, rec, 1);
}

void DataSet::leaveView(DataRecord* rec)
{
    for (RunningSum& s : m_sums)
        changeSum(s, rec, -1);
    rec->inView = false;
}

// ---------------------------------------------------------------- open and close

bool DataSet::open(const QString& sql, const QVariantList& params)
{
    // Stores the statement and its positional parameters, then reopens.
    m_sql = sql;
    m_params = params;
    return open();
}

bool DataSet::open()
{
    // close() drops the old rows first. Clearing m_inMemory lets refresh run the statement again.
    // afterOpen and then afterScroll fire only when the load succeeded.
    close();
    m_inMemory = false;
    if (!load(false))
        return false;
    fireAfter(afterOpen);
    fireAfter(afterScroll);
    return true;
}

bool DataSet::createDataSet()
{
    // An empty set held in memory, with the current fields, in Browse. refresh leaves it as it is,
    // and no afterScroll fires, since there is no row.
    close();
    m_inMemory = true;
    m_lastError.clear();
    beginReset();
    m_state = DataSetState::Browse;
    m_row = -1;
    m_bof = m_eof = true;
    rebuildView(nullptr, 0);
    endReset();
    fireAfter(afterOpen);
    return true;
}

void DataSet::close()
{
    // Any background read ends first. A set already closed with no rows returns without signals.
    // The details are rebuilt afterwards; with no master row they show nothing.
    stopLoading();
    if (m_state == DataSetState::Inactive && m_records.empty())
        return;
    beginReset();
    clearRows();
    m_editBackup.clear();
    m_modified = false;
    m_state = DataSetState::Inactive;
    m_row = -1;
    m_bof = m_eof = true;
    endReset();
    refreshDetails();
}

void DataSet::clearRows()
{
    // The view and the record list are cleared before the pool that holds the records. The store
    // is rebuilt with one empty column per field, and the cached sums are dropped.
    m_view.clear();
    m_records.clear();
    m_pool.clear();
    ++m_loadSerial;
    resetStore();
    invalidateSums();
    touch();
}

void DataSet::resetStore()
{
    m_store.clear();
    for (const auto& f : m_fields)
        m_store.addColumn(FieldStorageMetaType(f->m_type));
}

DataRecord* DataSet::newRecord()
{
    // The record takes a fresh store row but is in neither m_records nor the view; the caller puts
    // it there.
    DataRecord& rec = m_pool.emplace_back();
    rec.row = m_store.appendRow();
    return &rec;
}

void DataSet::setCell(DataRecord* rec, int slot, const QVariant& storage)
{
    // For a record in the view, its old cell leaves the sums before the write and its new cell
    // enters after it.
    if (rec->inView && !m_sums.empty())
        sumsRemove(rec, slot);
    m_store.set(rec->row, slot, storage);
    if (rec->inView && !m_sums.empty())
        sumsAdd(rec, slot);
}

void DataSet::setRowValues(DataRecord* rec, const std::vector<QVariant>& values)
{
    // Values beyond the field count, or fields beyond the values, are skipped.
    for (size_t i = 0; i < values.size() && i < m_fields.size(); ++i)
        setCell(rec, int(i), values[i]);
}

void DataSet::bindFields(const std::vector<SourceColumn>& columns)
{
    // Fields are matched to the select's columns by name, so Field pointers held elsewhere stay
    // valid across a reopen. Fields this method made are retyped by inference each time; fields
    // made in code keep their type.
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    auto takeOld = [&old](const QString& name) -> std::unique_ptr<Field> {
        for (auto& f : old) {
            if (f && f->m_name.compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        }
        return nullptr;
    };
    for (const SourceColumn& column : columns) {
        QString name = column.name;
        // A second column of the same name (a join) gets a suffix, as "Name_1".
        if (field(name)) {
            // With "Name" taken, the next column becomes "Name_1", or "Name_2" if that is taken
            // too. The suffixed name is used for typing and for matching old fields.
            int n = 1;
            while (field(name + '_' + QString::number(n)))
                ++n;
            name += '_' + QString::number(n);
        }
        const FieldType inferred = fieldTypeOf(m_columnTypes.kindOf(name, column.declared, column.valueType));
        std::unique_ptr<Field> f = takeOld(name);
        if (!f) {
            f.reset(new Field(this, name, inferred, FieldKind::Data));
            f->m_autoCreated = true;
        } else if (f->m_autoCreated) {
            f->m_type = inferred;
        }
        // Only auto-made String fields take a size, from "varchar(n)"; a declaration with no size
        // gives 0.
        if (f->m_autoCreated && f->m_type == FieldType::String)
            f->m_size = declaredSize(column.declared);
        f->m_slot = int(m_fields.size());
        m_fields.push_back(std::move(f));
    }
    // Fields made in code stay (calculated, display-only, or data not in this select);
    // fields an earlier select made are retired but remain valid objects.
    for (auto& f : old) {
        if (!f)
            continue;
        // A retired field keeps slot -1, which sumOf, findRow and assign treat as detached.
        if (f->m_autoCreated) {
            f->m_slot = -1;
            m_retired.push_back(std::move(f));
        } else {
            f->m_slot = int(m_fields.size());
            m_fields.push_back(std::move(f));
        }
    }
}

// ---------------------------------------------------------------- reading rows
//
// On SQLite the rows are read straight from the statement into the column
// store; other drivers go through QSqlQuery. Both give the same fields and the
// same storage values.

void FinishPendingLoads(const QString& connectionName)
{
    // Finishing one may open no other, but work on a copy all the same.
    const std::vector<DataSet*> sets = pendingLoads();
    // An empty connection name finishes the sets of every connection.
    for (DataSet* ds : sets) {
        if (connectionName.isEmpty() || ds->connectionName() == connectionName)
            ds->finishLoading();
    }
}

bool DataSet::startLoader(QString& error)
{
    QSqlDatabase db = database();
    auto loader = std::make_unique<Loader>();
    std::vector<SourceColumn> columns;
    // The SQLite path is taken when the connection yields a sqlite3 handle. A prepare error fails
    // the open with SQLite's message.
    if (sqlite3* handle = SqliteHandle(db)) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = m_sql.toUtf8();
        int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr);
        if (rc != SQLITE_OK) {
            error = SqliteErrorMessage(handle, rc);
            sqlite3_finalize(stmt);
            return false;
        }
        loader->db = handle;
        loader->stmt = stmt;
        // A null statement (no SQL in the text) or parameters that cannot be bound pass the
        // statement to the QSqlQuery path.
        if (!stmt || !SqliteBindAsDriver(stmt, m_params)) {
            // Left to QSqlQuery, which binds (or refuses) in its own way.
            sqlite3_finalize(stmt);
            loader->stmt = nullptr;
            loader->db = nullptr;
        }
    }
    if (loader->stmt) {
        sqlite3_stmt* stmt = loader->stmt;
        // One step is taken before reading the columns, so the first row's storage classes can
        // type them. An error here fails the open.
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            error = SqliteErrorMessage(loader->db, rc);
            return false;
        }
        const int count = sqlite3_column_count(stmt);
        // No columns means the statement returns no rows at all, and the open is refused.
        if (count == 0) {
            error = QStringLiteral("语句没有返回数据。");
            return false;
        }
        loader->stepped = rc == SQLITE_ROW;
        loader->done = rc == SQLITE_DONE;
        for (int i = 0; i < count; ++i) {
            const char* decl = sqlite3_column_decltype(stmt, i);
            SourceColumn c;
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            c.declared = decl ? QString::fromUtf8(decl).toLower() : QString();
            // -1 stands for "no row": an empty result types its columns by the declaration alone.
            c.valueType = SqliteDriverType(c.declared, loader->stepped ? sqlite3_column_type(stmt, i) : -1);
            columns.push_back(std::move(c));
        }
    } else {
        // Forward-only, with parameters bound by position. A statement that is not a select is
        // refused after it has run.
        QSqlQuery& q = loader->query.emplace(db);
        q.setForwardOnly(true);
        if (!q.prepare(m_sql)) {
            error = DbErrorMessage(q.lastError());
            return false;
        }
        for (const QVariant& p : std::as_const(m_params))
            q.addBindValue(p);
        if (!q.exec()) {
            error = DbErrorMessage(q.lastError());
            return false;
        }
        if (!q.isSelect()) {
            error = QStringLiteral("语句没有返回数据。");
            return false;
        }
        const QSqlRecord rec = q.record();
        // Declared types are still read here for SQLite when binding fell back to QSqlQuery; for
        // other drivers they stay empty.
        const QStringList decl = declaredTypes(q, rec.count());
        const bool pg = IsPostgres(db);
        for (int i = 0; i < rec.count(); ++i) {
            // PostgreSQL folds the names it was not given in quotes to lower
            // case; the program knows its columns as the statement spells them.
            const QSqlField f = rec.field(i);
            columns.push_back(
                {pg ? SqlSpelling(m_sql, f.name()) : f.name(), pg ? PgDeclaredType(f) : decl.value(i), f.metaType()});
        }
    }

    // Old rows are dropped only after the statement has succeeded. The store is rebuilt after
    // bindFields, because the field list and its types may have changed.
    clearRows();
    m_editBackup.clear();
    m_modified = false;
    bindFields(columns);
    resetStore();
    // bindFields put the select's columns first and in order, so field i belongs to column i. The
    // blob flag comes from the driver's value type.
    for (size_t i = 0; i < columns.size(); ++i) {
        loader->types.push_back(m_fields[i]->m_type);
        loader->meta.push_back(FieldStorageMetaType(m_fields[i]->m_type));
        loader->blobs.push_back(columns[i].valueType.id() == QMetaType::QByteArray);
    }
    m_loader = std::move(loader);
    return true;
}

// A NULL is not written, so the appended row's cell stays as it is. A value already of the
// column's storage type is stored as it is; any other goes through NormalizeStorage.
void DataSet::storeCell(quint32 row, int col, const QVariant& v)
{
    if (v.isNull())
        return;
    const size_t c = size_t(col);
    m_store.set(row, col, v.metaType().id() == m_loader->meta[c] ? v : NormalizeStorage(v, m_loader->types[c]));
}

// Reads until maxRows rows or maxMs milliseconds; a negative maxMs has no time limit. The rows
// join m_records only, and the caller puts them in the view. On a read error it returns false, and
// the rows read so far stay.
bool DataSet::fetchRows(qsizetype maxRows, qint64 maxMs, QString& error)
{
    Loader& l = *m_loader;
    QElapsedTimer clock;
    clock.start();
    qsizetype fetched = 0;
    const int columns = int(l.meta.size());
    if (l.stmt) {
        sqlite3_stmt* stmt = l.stmt;
        while (!l.done && fetched < maxRows) {
            // The row stepped to in startLoader is read before any new step.
            if (!l.stepped) {
                const int rc = sqlite3_step(stmt);
                if (rc == SQLITE_DONE) {
                    l.done = true;
                    break;
                }
                if (rc != SQLITE_ROW) {
                    error = SqliteErrorMessage(l.db, rc);
                    return false;
                }
            }
            l.stepped = false;
            DataRecord* rec = newRecord();
            m_records.push_back(rec);
            const quint32 row = rec->row;
            for (int i = 0; i < columns; ++i) {
                const size_t c = size_t(i);
                // Integers and doubles go straight into a column of the same storage type, and any
                // other column converts them. Text goes straight in as UTF-8 for a string column.
                // Blob columns copy the bytes. NULL is skipped.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_INTEGER: {
                    const qint64 v = sqlite3_column_int64(stmt, i);
                    if (l.meta[c] == QMetaType::LongLong)
                        m_store.setInt(row, i, v);
                    else
                        storeCell(row, i, QVariant(qlonglong(v)));
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(stmt, i);
                    if (l.meta[c] == QMetaType::Double)
                        m_store.setReal(row, i, v);
                    else
                        storeCell(row, i, QVariant(v));
                    break;
                }
                default:
                    if (l.blobs[c]) {
                        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                        storeCell(row, i, QVariant(QByteArray(p, sqlite3_column_bytes(stmt, i))));
                    } else if (l.meta[c] == QMetaType::QString) {
                        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                        m_store.setUtf8(row, i, p, sqlite3_column_bytes(stmt, i));
                    } else {
                        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                        storeCell(row, i, QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, i))));
                    }
                }
            }
            // The clock is read now and then only: it costs more than a row.
            if ((++fetched & 255) == 0 && maxMs >= 0 && clock.elapsed() >= maxMs)
                break;
        }
    } else {
        QSqlQuery& q = *l.query;
        while (!l.done && fetched < maxRows) {
            // next() returns false both at the end and on failure; lastError tells the two apart.
            if (!q.next()) {
                l.done = true;
                if (q.lastError().isValid()) {
                    error = DbErrorMessage(q.lastError());
                    return false;
                }
                break;
            }
            DataRecord* rec = newRecord();
            m_records.push_back(rec);
            for (int i = 0; i < columns; ++i)
                storeCell(rec->row, i, q.value(i));
            if ((++fetched & 255) == 0 && maxMs >= 0 && clock.elapsed() >= maxMs)
                break;
        }
    }
    return true;
}

bool DataSet::load(bool keepPosition)
{
    m_lastError.clear();
    stopLoading();
    QSqlDatabase db = database();
    // The background read is already stopped, but the old rows stay when the connection is closed.
    if (!db.isOpen()) {
        m_lastError = QStringLiteral("数据库未连接。");
        return false;
    }

    // Where to return after a refresh: the row with the same key, else the same row number.
    QList<Field*> keys;
    QVariantList keyValues;
    const int oldRow = m_row;
    // The key fields are m_keyFields, or "KeyID" when none are set. If any name is unknown, no key
    // match is tried and the old row number is used.
    if (keepPosition && current()) {
        keys = fieldList(m_keyFields.isEmpty() ? QStringLiteral("KeyID") : m_keyFields);
        if (keys.contains(nullptr))
            keys.clear();
        for (Field* k : std::as_const(keys))
            keyValues.append(k->storageValue());
    }

    beginReset();
    QString error;
    // A set that shows rows as they come reads a first screenful now and the
    // rest while the event loop runs; it never does so under a sort or a
    // master, which need every row at once.
    const bool inSlices
        = m_backgroundLoad && !keepPosition && m_indexText.isEmpty() && !m_master && m_details.isEmpty();
    // A slice is capped by kFirstSliceRows and kSliceMs; otherwise every row is read now.
    bool ok = startLoader(error);
    if (ok)
        ok = inSlices ? fetchRows(kFirstSliceRows, kSliceMs, error) : fetchRows(kAllRows, -1, error);
    // On failure the set is left empty and Inactive. endReset balances the beginReset above.
    if (!ok) {
        m_loader.reset();
        m_lastError = error;
        clearRows();
        m_state = DataSetState::Inactive;
        m_row = -1;
        endReset();
        return false;
    }
    // A finished read frees its loader at once. An unfinished one stays for scheduleSlice below.
    if (m_loader->done)
        endLoader();
    // Active before the calculated fields are worked out: they are set through the fields.
    m_state = DataSetState::Browse;
    if (hasCalcFields()) {
        for (DataRecord* rec : m_records)
            calcRecord(rec);
    }
    rebuildView(nullptr, keepPosition ? oldRow : 0);
    // The first view row whose key cells equal the old ones becomes current, in place of the row
    // number given to rebuildView.
    if (!keys.isEmpty()) {
        for (int r = 0; r < int(m_view.size()); ++r) {
            bool match = true;
            for (int k = 0; k < keys.size() && match; ++k)
                match = sameStorage(cell(m_view[size_t(r)], keys[k]->m_slot), keyValues[k]);
            if (match) {
                m_row = r;
                break;
            }
        }
    }
    m_bof = m_row <= 0;
    m_eof = m_view.empty();
    endReset();
    refreshDetails();
    if (m_loader)
        scheduleSlice();
    return true;
}

void DataSet::endLoader()
{
    m_loader.reset();
    std::erase(pendingLoads(), this);
}

void DataSet::stopLoading()
{
    // Rows read so far stay in the set.
    if (!m_loader)
        return;
    endLoader();
    if (m_sliceTimer)
        m_sliceTimer->stop();
}

void DataSet::scheduleSlice()
{
    // The set joins the pending list once. The timer is made on first use as the set's child, and
    // with a zero interval it fires each time the event loop is free.
    if (std::find(pendingLoads().begin(), pendingLoads().end(), this) == pendingLoads().end())
        pendingLoads().push_back(this);
    if (!m_sliceTimer) {
        m_sliceTimer = new QTimer(this);
        m_sliceTimer->setInterval(0);
        connect(m_sliceTimer, &QTimer::timeout, this, [this] { loadSlice(kSliceMs); });
    }
    m_sliceTimer->start();
}

// Reads the next rows and shows them at the end of the view.
void DataSet::loadSlice(qint64 maxMs)
{
    // A handler run for the new rows (calculated fields, a filter) may run a
    // statement, which asks every set to finish reading: this one is already at it.
    if (!m_loader || m_inSlice)
        return;
    m_inSlice = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset {m_inSlice};
    // Only the records read in this call are calculated and filtered. A sliced read runs with no
    // sort and no master, so adding them at the end keeps the view in order.
    const size_t from = m_records.size();
    QString error;
    // A negative maxMs (from finishLoading) reads every row that is left. A timed slice has no row
    // limit, only the clock.
    const bool ok = fetchRows(maxMs < 0 ? kAllRows : std::numeric_limits<qsizetype>::max(), maxMs, error);
    // At the end of the rows, or on an error, the loader goes and the timer stops.
    if (!ok || m_loader->done) {
        endLoader();
        if (m_sliceTimer)
            m_sliceTimer->stop();
    }
    if (!ok) {
        // What was read stays; the set says why the rest is missing.
        m_lastError = error;
        ShowError(QStringLiteral("读取数据失败：") + error);
    }
    const bool calc = hasCalcFields();
    std::vector<DataRecord*> shown;
    for (size_t i = from; i < m_records.size(); ++i) {
        DataRecord* rec = m_records[i];
        if (calc)
            calcRecord(rec);
        if (passesFilter(rec))
            shown.push_back(rec);
    }
    if (shown.empty())
        return;
    // The new rows enter the view (and its sums) in one go; a model hears of
    // them before the view holds them.
    const int first = int(m_view.size());
    const int last = first + int(shown.size()) - 1;
    if (notifying())
        emit aboutToAppendRows(first, last);
    for (DataRecord* rec : shown) {
        m_view.push_back(rec);
        enterView(rec);
    }
    touch();
    // When the first rows reach an empty view, row 0 becomes current.
    if (first == 0 && m_row < 0) {
        m_row = 0;
        m_bof = true;
    }
    m_eof = false;
    if (notifying())
        emit rowsAppended(first, last);
    if (first == 0)
        emitCurrent();
}

void DataSet::finishLoading()
{
    // Reads every row that is left, in one call.
    if (m_loader)
        loadSlice(-1);
}

void DataSet::ensureLoaded() const
{
    // const so that const lookups can call it before they need every row.
    if (m_loader)
        const_cast<DataSet*>(this)->finishLoading();
}

bool DataSet::refresh()
{
    // An in-memory set, or one with no SQL, has nothing to reload and counts as refreshed. Logged
    // changes block a reload, since they would be lost. A failed reload closes the set.
    if (!isActive())
        return false;
    if (m_inMemory || m_sql.isEmpty())
        return true;
    if (!checkBrowseMode())
        return false;
    if (ownChangeCount() > 0) {
        m_lastError = QStringLiteral("数据已修改，请先保存或取消修改。");
        return false;
    }
    if (!load(true)) {
        close();
        return false;
    }
    fireAfter(afterScroll);
    return true;
}

void DataSet::emptyDataSet()
{
    // The rows go, but the set stays active in Browse with its fields.
    stopLoading();
    if (!isActive())
        return;
    beginReset();
    m_editBackup.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    clearRows();
    m_row = -1;
    m_bof = m_eof = true;
    endReset();
    refreshDetails();
}

// ---------------------------------------------------------------- view: index, filter, master link

int DataSet::viewIndexOf(const DataRecord* rec) const
{
    if (!rec)
        return -1;
    // The current row is tried first, since it is the usual case; otherwise the view is searched.
    if (m_row >= 0 && m_row < int(m_view.size()) && m_view[size_t(m_row)] == rec)
        return m_row;
    const auto it = std::find(m_view.begin(), m_view.end(), rec);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

bool DataSet::passesFilter(DataRecord* rec)
{
    if (!isFiltered())
        return true;
    // The scope makes rec the record the fields read during the predicate. An abort rejects the
    // row.
    RecordScope scope(this, rec);
    try {
        return m_filter(*this);
    } catch (const DataSetAbort&) {
        return false;
    }
}

bool DataSet::lessThan(const DataRecord* a, const DataRecord* b) const
{
    // Index keys are taken in order, and the first that differs decides. Pinyin order applies only
    // when both cells are strings.
    for (const IndexKey& k : m_index) {
        const QVariant x = cell(a, k.slot);
        const QVariant y = cell(b, k.slot);
        int c = k.pinyin && x.metaType().id() == QMetaType::QString && y.metaType().id() == QMetaType::QString
            ? ComparePinyin(x.toString(), y.toString())
            : compareStorage(x, y);
        if (k.descending)
            c = -c;
        if (c != 0)
            return c < 0;
    }
    return false;
}

std::vector<QVariant> DataSet::masterLinkValues() const
{
    std::vector<QVariant> out;
    // Empty when there is no master, no master row, or an unknown master field. Callers read empty
    // as "no link".
    if (!m_master)
        return out;
    const DataRecord* rec = m_master->current();
    if (!rec)
        return out;
    for (const QString& name : m_masterFieldNames) {
        Field* f = m_master->field(name);
        if (!f || f->m_slot < 0)
            return {};
        out.push_back(m_master->cell(rec, f->m_slot));
    }
    return out;
}

namespace {
// A sort key copied out of its row, so the comparisons of a sort run over one
// contiguous array instead of reading every row's cells.
struct SortKey {
    // kind tells which union member holds the value. Text and Other point into vectors that
    // sortView keeps alive until the sort ends.
    enum Kind : quint8 { Null, Int, Real, Text, Other } kind = Null;
    union {
        qlonglong i;
        double d;
        const QString* s;
        const QVariant* v;
    };
};

int compareSortKeys(const SortKey& a, const SortKey& b)
{
    // NULL sorts first, and keys of the same kind compare directly.
    if (a.kind == SortKey::Null || b.kind == SortKey::Null)
        return a.kind == b.kind ? 0 : (a.kind == SortKey::Null ? -1 : 1);
    if (a.kind == SortKey::Int && b.kind == SortKey::Int)
        return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.kind == SortKey::Text && b.kind == SortKey::Text) {
        const int c = a.s->compare(*b.s);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.kind == SortKey::Real && b.kind == SortKey::Real)
        return a.d < b.d ? -1 : (a.d > b.d ? 1 : 0);
    // Mixed kinds: compare as the stored values would.
    auto asVariant = [](const SortKey& k) -> QVariant {
        switch (k.kind) {
        case SortKey::Int:
            return QVariant(k.i);
        case SortKey::Real:
            return QVariant(k.d);
        case SortKey::Text:
            return QVariant(*k.s);
        case SortKey::Other:
            return *k.v;
        default:
            return QVariant();
        }
    };
    return compareStorage(asVariant(a), asVariant(b));
}
} // namespace

void DataSet::sortView()
{
    const size_t n = m_view.size();
    const size_t k = m_index.size();
    // The keys form a row-major matrix: view row i, index column j sits at i*k + j, e.g. k = 2, i
    // = 3, j = 1 gives 7.
    std::vector<SortKey> keys(n * k);
    // Texts and other values are copied out once per key column; the keys point at them.
    std::vector<std::vector<QString>> texts(k);
    std::vector<std::vector<QVariant>> others(k);
    // The text and variant vectors are sized before they are filled, so the pointers the keys keep
    // never move. A NULL cell keeps kind Null.
    for (size_t j = 0; j < k; ++j) {
        const int slot = m_index[j].slot;
        const ColumnStore::Kind kind = m_store.kind(slot);
        if (kind == ColumnStore::Kind::Text)
            texts[j].resize(n);
        else if (kind == ColumnStore::Kind::Variant)
            others[j].resize(n);
        for (size_t i = 0; i < n; ++i) {
            SortKey& key = keys[i * k + j];
            key.i = 0;
            const quint32 row = m_view[i]->row;
            if (m_store.isNull(row, slot))
                continue;
            switch (kind) {
            case ColumnStore::Kind::Int:
                key.kind = SortKey::Int;
                key.i = m_store.intAt(row, slot);
                break;
            case ColumnStore::Kind::Real:
                key.kind = SortKey::Real;
                key.d = m_store.realAt(row, slot);
                break;
            case ColumnStore::Kind::Text:
                texts[j][i] = m_store.get(row, slot).toString();
                key.kind = SortKey::Text;
                key.s = &texts[j][i];
                break;
            case ColumnStore::Kind::Variant: {
                QVariant& v = others[j][i];
                v = m_store.get(row, slot);
                switch (v.metaType().id()) {
                case QMetaType::LongLong:
                    key.kind = SortKey::Int;
                    key.i = *static_cast<const qlonglong*>(v.constData());
                    break;
                case QMetaType::Double:
                    key.kind = SortKey::Real;
                    key.d = *static_cast<const double*>(v.constData());
                    break;
                case QMetaType::QString:
                    key.kind = SortKey::Text;
                    key.s = static_cast<const QString*>(v.constData());
                    break;
                default:
                    key.kind = SortKey::Other;
                    key.v = &v;
                }
                break;
            }
            }
        }
    }
    // Names: each text's rank in pinyin order stands in for the text.
    for (size_t j = 0; j < k; ++j) {
        // Each text in a pinyin column is replaced by its rank from PinyinRanks, so the sort
        // compares integers. Non-text keys in that column stay as they are.
        if (!m_index[j].pinyin)
            continue;
        std::vector<size_t> rows;
        std::vector<const QString*> names;
        for (size_t i = 0; i < n; ++i) {
            const SortKey& key = keys[i * k + j];
            if (key.kind != SortKey::Text)
                continue;
            rows.push_back(i);
            names.push_back(key.s);
        }
        const std::vector<int> ranks = PinyinRanks(names);
        for (size_t r = 0; r < rows.size(); ++r) {
            SortKey& key = keys[rows[r] * k + j];
            key.kind = SortKey::Int;
            key.i = ranks[r];
        }
    }
    std::vector<quint32> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = quint32(i);
    // The sort runs over indexes and is stable, so rows with equal keys keep their m_records
    // order.
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        for (size_t j = 0; j < k; ++j) {
            int c = compareSortKeys(keys[a * k + j], keys[b * k + j]);
            if (m_index[j].descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    RowList sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = m_view[order[i]];
    m_view.swap(sorted);
}

void DataSet::rebuildView(const DataRecord* keep, int fallbackRow)
{
    beginReset();
    m_index.clear();
    // "Name DESC;KeyID" gives Name descending, then KeyID ascending. Unknown names are dropped
    // without a word. String fields sort by pinyin unless sortsAsCode.
    for (const QString& part : splitNames(m_indexText)) {
        QString name = part;
        bool desc = false;
        if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            name.chop(5);
        } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            name.chop(4);
        }
        if (Field* f = field(name.trimmed()))
            m_index.push_back({f->m_slot, f->m_type, desc, f->m_type == FieldType::String && !f->sortsAsCode()});
    }

    // The master's current row decides which detail rows show.
    std::vector<int> linkSlots;
    std::vector<QVariant> linkValues;
    bool linkOpen = true;
    // The view stays empty unless the master has a current row and every link field is found on
    // both sides.
    if (m_master) {
        linkValues = masterLinkValues();
        for (const QString& name : m_detailFieldNames) {
            Field* f = field(name);
            linkSlots.push_back(f ? f->m_slot : -1);
        }
        linkOpen = !linkValues.empty() && linkValues.size() == linkSlots.size()
            && std::find(linkSlots.begin(), linkSlots.end(), -1) == linkSlots.end();
    }

    // The old view's records are unmarked before it is cleared, and the sums are dropped because
    // the rows change all at once.
    for (DataRecord* rec : m_view)
        rec->inView = false;
    m_view.clear();
    invalidateSums();
    if (isActive() && linkOpen) {
        m_view.reserve(m_records.size());
        for (DataRecord* rec : m_records) {
            // Rows marked Deleted stay in m_records for applyUpdates but never show.
            if (rec->status == UpdateStatus::Deleted)
                continue;
            bool ok = true;
            for (size_t i = 0; i < linkSlots.size() && ok; ++i)
                ok = sameStorage(cell(rec, linkSlots[i]), linkValues[i]);
            if (ok && passesFilter(rec))
                m_view.push_back(rec);
        }
        if (!m_index.empty())
            sortView();
    }
    for (DataRecord* rec : m_view)
        rec->inView = true;
    // The kept record's new place wins. Otherwise fallbackRow is clamped to the view, e.g. 7 with
    // 5 rows gives 4, and an empty view gives -1.
    int r = keep ? viewIndexOf(keep) : -1;
    if (r < 0)
        r = m_view.empty() ? -1 : std::clamp(fallbackRow, 0, int(m_view.size()) - 1);
    m_row = r;
    m_bof = m_row <= 0;
    m_eof = m_view.empty();
    touch();
    endReset();
    refreshDetails();
}

void DataSet::setIndexFieldNames(const QString& names)
{
    // Every row is read and any edit posted or cancelled before the sort changes; the current
    // record stays current.
    ensureLoaded();
    checkBrowseMode();
    m_indexText = names;
    if (isActive())
        rebuildView(current(), m_row);
}

void DataSet::setFilter(std::function<bool(DataSet&)> predicate)
{
    ensureLoaded();
    checkBrowseMode();
    // The predicate is stored in any case, but the view is rebuilt only while filtering is on.
    m_filter = std::move(predicate);
    if (isActive() && m_filtered)
        rebuildView(current(), 0);
}

void DataSet::setFiltered(bool on)
{
    ensureLoaded();
    if (on == m_filtered)
        return;
    checkBrowseMode();
    m_filtered = on;
    if (isActive())
        rebuildView(current(), 0);
}

// Called after a post, so the posted row stands where the filter and the index want it.
void DataSet::placeAfterPost(DataRecord* rec)
{
    int pos = viewIndexOf(rec);
    if (pos < 0)
        return;
    // A row that no longer passes leaves the view, though it stays in m_records. The current row
    // becomes the same position, or the last row.
    if (isFiltered() && !passesFilter(rec)) {
        if (notifying())
            emit aboutToRemoveRow(pos);
        leaveView(rec);
        m_view.erase(m_view.begin() + pos);
        if (notifying())
            emit rowRemoved(pos);
        m_row = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
        emitCurrent();
        refreshDetails();
        return;
    }
    if (m_index.empty())
        return;
    // Binary search among the other rows; equal keys keep the posted row last.
    const int n = int(m_view.size()) - 1;
    // at() skips the posted row at pos. For keys [1,3,5,7] with the row at 0 changed to 6, the
    // others are [3,5,7], and the search gives target 2. Erasing at 0 and inserting at 2 then
    // gives [3,5,6,7]. Because lessThan is false on equal keys, the row goes after its equals.
    auto at = [&](int i) { return m_view[size_t(i < pos ? i : i + 1)]; };
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (lessThan(rec, at(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    const int target = lo;
    if (target == pos)
        return;
    if (notifying())
        emit aboutToMoveRow(pos, target);
    m_view.erase(m_view.begin() + pos);
    m_view.insert(m_view.begin() + target, rec);
    if (m_row == pos)
        m_row = target;
    if (notifying())
        emit rowMoved(pos, target);
}

void DataSet::insertIntoStore(DataRecord* rec, const DataRecord* before)
{
    // The record goes before `before` in m_records; if `before` is not there, find gives the end
    // and the record is appended.
    if (before)
        m_records.insert(std::find(m_records.begin(), m_records.end(), before), rec);
    else
        m_records.push_back(rec);
}

void DataSet::eraseFromStore(const DataRecord* rec)
{
    // Only m_records loses the record and its original is freed. The record object stays in the
    // pool until clearRows.
    const auto it = std::find(m_records.begin(), m_records.end(), rec);
    if (it != m_records.end()) {
        (*it)->original.reset();
        m_records.erase(it);
    }
}

void DataSet::setMaster(DataSet* master, const QString& masterFields, const QString& detailFields)
{
    // The set leaves its old master, and a null master unlinks it. Master and detail field names
    // pair by position.
    ensureLoaded();
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterFieldNames = splitNames(masterFields);
    m_detailFieldNames = splitNames(detailFields);
    if (m_master)
        m_master->m_details.append(this);
    if (isActive())
        rebuildView(nullptr, 0);
}

void DataSet::refreshDetails()
{
    for (DataSet* d : std::as_const(m_details))
        d->masterScrolled();
}

void DataSet::masterScrolled()
{
    // A pending edit in the detail is cancelled, not posted, before its rows change.
    if (!isActive())
        return;
    if (isEditing())
        cancel();
    rebuildView(nullptr, 0);
    fireAfter(afterScroll);
}

QVariantList DataSet::linkValuesOf(const DataRecord* rec, const QList<int>& slotList) const
{
    QVariantList out;
    // A missing slot yields an invalid value in its place.
    for (int s : slotList)
        out.append(s >= 0 ? cell(rec, s) : QVariant());
    return out;
}

bool DataSet::detailLinkSlots(const DataSet* d, QList<int>& masterSlots, QList<int>& detailSlots) const
{
    // The names pair up to the shorter list. The answer is false if any name is unknown on either
    // side.
    for (int i = 0; i < d->m_masterFieldNames.size() && i < d->m_detailFieldNames.size(); ++i) {
        const Field* mf = field(d->m_masterFieldNames[i]);
        const Field* df = d->field(d->m_detailFieldNames[i]);
        masterSlots.append(mf ? mf->m_slot : -1);
        detailSlots.append(df ? df->m_slot : -1);
    }
    return !masterSlots.contains(-1) && !detailSlots.contains(-1);
}

// Deletes the rows of every detail set whose link values match masterRec, down through their own
// details. The details' views are rebuilt later, by the master's refreshDetails.
void DataSet::deleteDetailsOf(const DataRecord* masterRec)
{
    for (DataSet* d : std::as_const(m_details)) {
        if (!d->isActive())
            continue;
        if (d->isEditing())
            d->cancel();
        QList<int> masterSlots, detailSlots;
        if (!detailLinkSlots(d, masterSlots, detailSlots))
            continue;
        const QVariantList key = linkValuesOf(masterRec, masterSlots);
        std::vector<const DataRecord*> drop;
        for (DataRecord* rec : d->m_records) {
            if (rec->status == UpdateStatus::Deleted || d->linkValuesOf(rec, detailSlots) != key)
                continue;
            d->deleteDetailsOf(rec);
            // Unsaved rows, or rows of a set that does not log changes, are erased outright. The
            // others are marked Deleted, keeping their original values for the delete statement's
            // where clause.
            if (rec->status == UpdateStatus::Inserted || !d->m_logChanges) {
                drop.push_back(rec);
            } else {
                if (!rec->original)
                    rec->original = std::make_unique<std::vector<QVariant>>(d->rowValues(rec));
                rec->status = UpdateStatus::Deleted;
            }
        }
        // The records are erased after the loop, since erasing while iterating m_records would
        // break it.
        for (const DataRecord* r : drop)
            d->eraseFromStore(r);
        d->touch();
    }
}

// Removes only the unsaved inserted detail rows of masterRec, down through their own details, as
// when a new master row is cancelled.
void DataSet::dropInsertedDetailsOf(const DataRecord* masterRec)
{
    for (DataSet* d : std::as_const(m_details)) {
        if (!d->isActive())
            continue;
        if (d->isEditing())
            d->cancel();
        QList<int> masterSlots, detailSlots;
        if (!detailLinkSlots(d, masterSlots, detailSlots))
            continue;
        const QVariantList key = linkValuesOf(masterRec, masterSlots);
        std::vector<const DataRecord*> drop;
        for (DataRecord* rec : d->m_records) {
            if (rec->status == UpdateStatus::Inserted && d->linkValuesOf(rec, detailSlots) == key) {
                d->dropInsertedDetailsOf(rec);
                drop.push_back(rec);
            }
        }
        for (const DataRecord* r : drop)
            d->eraseFromStore(r);
        d->touch();
    }
}

// ---------------------------------------------------------------- navigation

bool DataSet::setRow(int row)
{
    // A row past the loaded ones reads the rest first. An out-of-range row is clamped, and the
    // current row only clears the flags.
    if (row >= int(m_view.size()))
        ensureLoaded();
    if (!isActive() || m_view.empty())
        return false;
    row = std::clamp(row, 0, int(m_view.size()) - 1);
    if (row == m_row) {
        m_bof = m_eof = false;
        return true;
    }
    const DataRecord* target = m_view[size_t(row)];
    // Moving first posts or cancels the edits of this set and its details, which may shift rows.
    // The target record is therefore looked up again.
    if (!checkBrowseMode())
        return false;
    for (DataSet* d : std::as_const(m_details)) {
        if (!d->checkBrowseMode())
            return false;
    }
    // Posting may have moved or hidden rows (index, filter, a dropped new row).
    if (size_t(row) >= m_view.size() || m_view[size_t(row)] != target)
        row = viewIndexOf(target);
    if (row < 0)
        return false;
    m_row = row;
    m_bof = m_eof = false;
    emitCurrent();
    refreshDetails();
    fireAfter(afterScroll);
    return true;
}

// An empty view still succeeds, with both flags set. bof is set after setRow, which clears it.
bool DataSet::first()
{
    ensureLoaded();
    if (!isActive())
        return false;
    if (!checkBrowseMode())
        return false;
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return true;
    }
    if (!setRow(0))
        return false;
    m_bof = true;
    m_eof = false;
    return true;
}

bool DataSet::last()
{
    ensureLoaded();
    if (!isActive())
        return false;
    if (!checkBrowseMode())
        return false;
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return true;
    }
    if (!setRow(int(m_view.size()) - 1))
        return false;
    m_eof = true;
    m_bof = false;
    return true;
}

bool DataSet::next()
{
    ensureLoaded();
    if (!isActive() || !checkBrowseMode())
        return false;
    // At the last row, eof is set and the move fails.
    if (m_view.empty() || m_row >= int(m_view.size()) - 1) {
        m_eof = true;
        return false;
    }
    return setRow(m_row + 1);
}

bool DataSet::prior()
{
    // No ensureLoaded here, since the rows before the current one are always loaded.
    if (!isActive() || !checkBrowseMode())
        return false;
    if (m_view.empty() || m_row <= 0) {
        m_bof = true;
        return false;
    }
    return setRow(m_row - 1);
}

bool DataSet::moveBy(int distance)
{
    ensureLoaded();
    if (distance == 0)
        return true;
    if (!isActive() || !checkBrowseMode() || m_view.empty())
        return false;
    // Overshooting clamps to the end and returns false with bof or eof set, e.g. row 2 moved by -5
    // gives row 0 and false.
    const int target = m_row + distance;
    if (target < 0) {
        setRow(0);
        m_bof = true;
        return false;
    }
    if (target >= int(m_view.size())) {
        setRow(int(m_view.size()) - 1);
        m_eof = true;
        return false;
    }
    return setRow(target);
}

Bookmark DataSet::bookmark() const
{
    const DataRecord* rec = current();
    // 0 stands for "no row".
    return rec ? bookmarkOf(rec) : 0;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    ensureLoaded();
    // A bookmark is valid only while its row is in the view.
    return b != 0
        && std::any_of(m_view.begin(), m_view.end(), [this, b](const DataRecord* r) { return bookmarkOf(r) == b; });
}

bool DataSet::gotoBookmark(Bookmark b)
{
    ensureLoaded();
    if (b == 0)
        return false;
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (bookmarkOf(m_view[i]) == b)
            return setRow(int(i));
    }
    return false;
}

// ---------------------------------------------------------------- editing

bool DataSet::hasCalcFields() const
{
    // Both the handler and at least one calculated field are needed.
    if (!onCalcFields)
        return false;
    return std::any_of(m_fields.begin(), m_fields.end(),
        [](const std::unique_ptr<Field>& f) { return f->m_kind == FieldKind::Calculated; });
}

void DataSet::calcRecord(DataRecord* rec)
{
    if (!rec || !onCalcFields)
        return;
    // Calculated cells are reset to NULL, so the handler starts clean. The scope, in calculating
    // mode, lets assign write them. An abort keeps whatever was set before it.
    for (const auto& f : m_fields) {
        if (f->m_kind == FieldKind::Calculated)
            setCell(rec, f->m_slot, QVariant());
    }
    RecordScope scope(this, rec, true);
    try {
        onCalcFields(*this);
    } catch (const DataSetAbort&) {
    }
}

void DataSet::recalculate()
{
    // Every record is recalculated, then each view row is announced.
    if (!isActive() || !hasCalcFields())
        return;
    ensureLoaded();
    for (DataRecord* rec : m_records)
        calcRecord(rec);
    touch();
    for (int r = 0; r < int(m_view.size()); ++r)
        emitRowChanged(r);
}

bool DataSet::insertRow(bool atEnd)
{
    ensureLoaded();
    if (!isActive() || m_readOnly)
        return false;
    if (!checkBrowseMode())
        return false;
    for (DataSet* d : std::as_const(m_details)) {
        if (!d->checkBrowseMode())
            return false;
    }
    // A detail row copies the master's link values into its link fields, before any handler sees
    // it.
    std::vector<QVariant> link;
    if (m_master) {
        link = masterLinkValues();
        if (link.empty())
            return false; // a detail row needs a master row
    }
    if (!fireBefore(beforeInsert))
        return false;

    DataRecord* rec = newRecord();
    for (size_t i = 0; i < link.size() && i < size_t(m_detailFieldNames.size()); ++i) {
        if (Field* f = field(m_detailFieldNames[qsizetype(i)]))
            setCell(rec, f->m_slot, link[i]);
    }
    // Append goes to the end. Insert goes before the current row, e.g. with 5 rows and the current
    // row 2, pos is 2; with no current row, pos is 0.
    const int pos = (atEnd || m_view.empty()) ? int(m_view.size()) : std::max(m_row, 0);
    // The record goes into m_records just before the record now at pos, so store order follows the
    // view.
    insertIntoStore(rec, pos < int(m_view.size()) ? m_view[size_t(pos)] : nullptr);
    if (notifying())
        emit aboutToInsertRow(pos);
    m_view.insert(m_view.begin() + pos, rec);
    enterView(rec);
    m_row = pos;
    touch();
    if (notifying())
        emit rowInserted(pos);
    m_editBackup.clear();
    m_bof = m_eof = false;
    // The state is set directly, so no state signal goes out until onNewRecord has filled the
    // defaults.
    m_state = DataSetState::Insert;
    try {
        if (onNewRecord)
            onNewRecord(*this);
    } catch (const DataSetAbort&) {
        // An abort in onNewRecord removes the new row again.
        cancel();
        return false;
    }
    m_modified = false; // defaults are not the user's changes
    calcRecord(rec);
    if (notifying())
        emit stateChanged(m_state);
    emitRowChanged(m_row);
    emitCurrent();
    refreshDetails();
    fireAfter(afterInsert);
    fireAfter(afterScroll);
    return true;
}

bool DataSet::append()
{
    return insertRow(true);
}
bool DataSet::insert()
{
    return insertRow(false);
}

bool DataSet::edit()
{
    // An empty view turns into an append. The backup holds the current values, for cancel and for
    // post's test for changes.
    ensureLoaded();
    if (!isActive() || m_readOnly)
        return false;
    if (isEditing())
        return true;
    if (m_view.empty())
        return append();
    if (!fireBefore(beforeEdit))
        return false;
    m_editBackup = rowValues(current());
    m_modified = false;
    setState(DataSetState::Edit);
    fireAfter(afterEdit);
    return isEditing(); // an after-edit guard may have cancelled at once
}

bool DataSet::assign(Field* f, const QVariant& storage)
{
    if (!isActive() || !f || f->m_slot < 0)
        return false;
    // Inside a scope only the calculated fields of its record may be set, and only while
    // calculating.
    if (m_tempRecord) {
        // Inside onCalcFields only the calculated fields of that row may be set.
        if (!m_calculating || f->m_kind != FieldKind::Calculated)
            return false;
        setCell(m_tempRecord, f->m_slot, storage);
        return true;
    }
    if (f->m_kind == FieldKind::Calculated)
        return false;
    // Calculated fields are refused outside that case. Otherwise edit() starts an edit when none
    // runs, and a handler may refuse or cancel it, hence the second check.
    if (!isEditing() && !edit())
        return false;
    DataRecord* rec = current();
    if (!isEditing())
        return false;
    if (!rec)
        return false;
    // An unchanged value succeeds without marking the row modified or firing any handler.
    if (sameStorage(cell(rec, f->m_slot), storage))
        return true;
    setCell(rec, f->m_slot, storage);
    m_modified = true;
    touch();
    if (f->m_kind != FieldKind::Calculated && hasCalcFields())
        calcRecord(rec);
    emitRowChanged(m_row);
    // onChange runs before onFieldChange. An abort in either stops the rest, but the value stays.
    try {
        if (f->onChange)
            f->onChange(*f);
        if (onFieldChange)
            onFieldChange(*f);
    } catch (const DataSetAbort&) {
    }
    if (notifying())
        emit fieldChanged(f);
    // Details linked by this field are rebuilt at once, so they follow the new link value.
    for (DataSet* d : std::as_const(m_details)) {
        if (d->m_masterFieldNames.contains(f->m_name, Qt::CaseInsensitive)) {
            d->masterScrolled();
        }
    }
    return true;
}

bool DataSet::checkRequired()
{
    for (const auto& f : m_fields) {
        // The first required data or display field that is NULL is named to the user, and the post
        // is refused.
        if (f->m_required && f->m_kind != FieldKind::Calculated && f->isNull()) {
            ShowInfo(f->displayLabel() + QStringLiteral("不可为空。"));
            return false;
        }
    }
    return true;
}

bool DataSet::requestControlUpdates()
{
    // Bound controls write their pending input on this signal. A slot refuses by setting
    // m_postRefused, which is cleared before and after.
    m_postRefused = false;
    emit updateRecordRequested();
    const bool refused = m_postRefused;
    m_postRefused = false;
    return !refused;
}

bool DataSet::post()
{
    if (!isActive())
        return false;
    if (!isEditing())
        return true;
    if (!requestControlUpdates())
        return false;
    // A control may have cancelled the edit while writing its input.
    if (!isEditing())
        return true;
    for (DataSet* d : std::as_const(m_details)) {
        if (!d->checkBrowseMode())
            return false;
    }
    if (!fireBefore(beforePost))
        return false;
    if (!checkRequired())
        return false;
    DataRecord* rec = current();
    // A logged insert becomes Inserted. An edit marks an Unmodified row Modified only if a data
    // field differs from the backup, and the backup then becomes its original. A row already
    // Inserted or Modified keeps its status and its first original.
    if (m_state == DataSetState::Insert) {
        rec->status = m_logChanges ? UpdateStatus::Inserted : UpdateStatus::Unmodified;
    } else if (m_logChanges && rec->status == UpdateStatus::Unmodified) {
        // Only data fields make a row wait to be applied; display-only and
        // calculated values are the set's own business.
        bool changed = false;
        for (const auto& f : m_fields) {
            if (f->m_kind == FieldKind::Data && !sameStorage(cell(rec, f->m_slot), m_editBackup[size_t(f->m_slot)])) {
                changed = true;
                break;
            }
        }
        if (changed) {
            rec->status = UpdateStatus::Modified;
            rec->original = std::make_unique<std::vector<QVariant>>(std::move(m_editBackup));
        }
    }
    m_editBackup.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    touch();
    // The row may move or leave the view once it is back in Browse.
    placeAfterPost(rec);
    emitCurrent();
    fireAfter(afterPost);
    return true;
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    DataRecord* rec = current();
    // A new row leaves the view and m_records, together with its unsaved detail rows. The current
    // row becomes the same position, or the last row.
    if (m_state == DataSetState::Insert) {
        const int pos = m_row;
        // Out of the insert state before anyone hears of the removal: a grid that
        // moves its cursor then must not find a new row to cancel again.
        m_state = DataSetState::Browse;
        m_modified = false;
        m_editBackup.clear();
        if (rec) {
            dropInsertedDetailsOf(rec);
            if (notifying())
                emit aboutToRemoveRow(pos);
            leaveView(rec);
            m_view.erase(m_view.begin() + pos);
            eraseFromStore(rec);
            if (notifying())
                emit rowRemoved(pos);
        }
        m_row = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
        m_eof = m_view.empty();
    } else if (rec && !m_editBackup.empty()) {
        // An edit puts the backup values back.
        setRowValues(rec, m_editBackup);
        emitRowChanged(m_row);
    }
    m_editBackup.clear();
    m_modified = false;
    touch();
    if (m_state == DataSetState::Browse) {
        // Left the insert state above without a word: say it now.
        if (notifying())
            emit stateChanged(m_state);
    } else {
        setState(DataSetState::Browse);
    }
    emitCurrent();
    refreshDetails();
    fireAfter(afterCancel);
}

bool DataSet::checkBrowseMode()
{
    if (!isEditing())
        return true;
    if (!requestControlUpdates())
        return false;
    if (!isEditing())
        return true;
    // A modified row is posted. An untouched new row is kept only when a detail already shows
    // rows, and is cancelled otherwise. The result is post's answer, or true after a cancel.
    bool keep = m_modified;
    if (!keep && m_state == DataSetState::Insert) {
        // A new master row that already has detail rows is kept.
        for (DataSet* d : std::as_const(m_details)) {
            if (d->isActive() && !d->m_view.empty())
                keep = true;
        }
    }
    if (keep)
        return post();
    cancel();
    return true;
}

bool DataSet::deleteRecord()
{
    ensureLoaded();
    if (!isActive() || m_readOnly)
        return false;
    // Deleting an unposted insert just cancels it.
    if (m_state == DataSetState::Insert) {
        cancel();
        return true;
    }
    if (m_view.empty())
        return false;
    if (!fireBefore(beforeDelete))
        return false;
    DataRecord* rec = current();
    // An edit's values are undone first, so the original kept below holds the stored values.
    if (m_state == DataSetState::Edit) {
        setRowValues(rec, m_editBackup);
        m_editBackup.clear();
        m_modified = false;
        m_state = DataSetState::Browse;
    }
    const int pos = m_row;
    // Detail rows go first, while the master row's link values can still be read.
    deleteDetailsOf(rec);
    if (notifying())
        emit aboutToRemoveRow(pos);
    leaveView(rec);
    m_view.erase(m_view.begin() + pos);
    // Unsaved rows, or rows of a set that does not log changes, are erased. Others stay marked
    // Deleted for applyUpdates.
    if (rec->status == UpdateStatus::Inserted || !m_logChanges) {
        eraseFromStore(rec);
    } else {
        if (!rec->original)
            rec->original = std::make_unique<std::vector<QVariant>>(rowValues(rec));
        rec->status = UpdateStatus::Deleted;
    }
    m_row = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
    m_eof = m_view.empty();
    m_bof = m_row <= 0;
    touch();
    if (notifying()) {
        emit rowRemoved(pos);
        emit stateChanged(m_state);
    }
    emitCurrent();
    refreshDetails();
    fireAfter(afterDelete);
    fireAfter(afterScroll);
    return true;
}

bool DataSet::appendRecord(const QVariantList& values)
{
    if (!append())
        return false;
    // Values pair with fields by position. A calculated field uses up its value without taking it.
    // A refused value or a failed post removes the new row.
    for (int i = 0; i < values.size() && i < int(m_fields.size()); ++i) {
        Field* f = m_fields[size_t(i)].get();
        if (f->m_kind != FieldKind::Calculated && !f->setValue(values[i])) {
            cancel();
            return false;
        }
    }
    if (!post()) {
        cancel();
        return false;
    }
    return true;
}

UpdateStatus DataSet::updateStatus() const
{
    const DataRecord* rec = current();
    if (!rec)
        return UpdateStatus::Unmodified;
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    // A pending edit shows as Modified before it is posted.
    if (m_state == DataSetState::Edit && m_modified && rec->status == UpdateStatus::Unmodified)
        return UpdateStatus::Modified;
    return rec->status;
}

// ---------------------------------------------------------------- locate and lookup

bool DataSet::locate(const QString& fields, const QVariant& value, LocateOptions options)
{
    // One field and one value, as the list form.
    return locate(fields, QVariantList {value}, options);
}

bool DataSet::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    ensureLoaded();
    if (!isActive())
        return false;
    const QList<Field*> fs = fieldList(fields);
    if (fs.isEmpty() || fs.contains(nullptr) || fs.size() != values.size())
        return false;
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    QVariantList wanted;
    QStringList wantedText;
    for (int i = 0; i < fs.size(); ++i) {
        bool ok = true;
        // Each value is converted to its field's storage form, and one that does not convert fails
        // the search.
        const QVariant s = fs[i]->toStorage(values[i], &ok);
        if (!ok)
            return false;
        wanted.append(s);
        wantedText.append(values[i].toString());
    }
    for (int r = 0; r < int(m_view.size()); ++r) {
        const DataRecord* rec = m_view[size_t(r)];
        bool match = true;
        for (int i = 0; i < fs.size() && match; ++i) {
            const QVariant v = cell(rec, fs[i]->m_slot);
            // String fields with these options compare the caller's value as text, e.g. partial
            // "Zh" matches "Zhang", and a NULL cell never matches. Everything else must equal the
            // storage value exactly. The first match becomes current.
            if (fs[i]->m_type == FieldType::String && (ci || partial) && !wanted[i].isNull()) {
                const QString text = v.toString();
                const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = !v.isNull()
                    && (partial ? text.startsWith(wantedText[i], cs) : text.compare(wantedText[i], cs) == 0);
            } else {
                match = sameStorage(v, wanted[i]);
            }
        }
        if (match)
            return setRow(r);
    }
    return false;
}

int DataSet::findRow(const QString& fieldName, const QVariant& value) const
{
    return findRow(field(fieldName), value);
}

int DataSet::findRow(const Field* f, const QVariant& value) const
{
    // Finds the first view row holding the value without moving to it; a NULL value gives -1.
    ensureLoaded();
    if (!f || f->m_dataSet != this || f->m_slot < 0 || m_view.empty())
        return -1;
    bool ok = true;
    const QVariant wanted = f->toStorage(value, &ok);
    if (!ok || wanted.isNull())
        return -1;
    // Integer values in an integer column use a hash from value to view row. It is rebuilt only
    // when the slot or m_generation differs from when it was built.
    if (wanted.metaType().id() == QMetaType::LongLong && m_store.kind(f->m_slot) == ColumnStore::Kind::Int) {
        const int slot = f->m_slot;
        if (m_keyIndexSlot != slot || m_keyIndexGeneration != m_generation) {
            m_keyIndex.clear();
            m_keyIndex.reserve(qsizetype(m_view.size()));
            // From the bottom up, so the first row of a value wins, as a search
            // from the top would find.
            for (int r = int(m_view.size()) - 1; r >= 0; --r) {
                const quint32 row = m_view[size_t(r)]->row;
                if (!m_store.isNull(row, slot))
                    m_keyIndex[m_store.intAt(row, slot)] = r;
            }
            m_keyIndexSlot = slot;
            m_keyIndexGeneration = m_generation;
        }
        return m_keyIndex.value(wanted.toLongLong(), -1);
    }
    for (int r = 0; r < int(m_view.size()); ++r) {
        if (sameStorage(cell(m_view[size_t(r)], f->m_slot), wanted))
            return r;
    }
    return -1;
}

QVariant DataSet::lookup(const QString& keyField, const QVariant& key, const QString& resultField) const
{
    Field* result = field(resultField);
    const int r = findRow(keyField, key);
    // The result field's value at the found view row, or an invalid value.
    return (result && r >= 0) ? result->valueAt(r) : QVariant();
}

// ---------------------------------------------------------------- cached updates

int DataSet::ownChangeCount() const
{
    // Counts each record whose status is not Unmodified, Deleted ones included, though they are
    // not in the view.
    int n = 0;
    for (const DataRecord* rec : m_records) {
        if (rec->status != UpdateStatus::Unmodified)
            ++n;
    }
    return n;
}

int DataSet::changeCount() const
{
    // Includes every detail set's changes, down through their own details.
    int n = ownChangeCount();
    for (const DataSet* d : m_details)
        n += d->changeCount();
    return n;
}

bool DataSet::postAll()
{
    // Posts this set's edit, then each detail's in turn; the first failure stops it.
    if (isEditing() && !post())
        return false;
    for (DataSet* d : std::as_const(m_details)) {
        if (!d->postAll())
            return false;
    }
    return true;
}

QStringList DataSet::effectiveKeyFields() const
{
    // Keys come from m_keyFields, else from DbTableColumns' key list for the table, else "KeyID"
    // when the set has that field.
    QStringList keys = splitNames(m_keyFields);
    if (keys.isEmpty()) {
        if (IsSafeIdentifier(tableName()))
            DbTableColumns(database(), tableName(), &keys);
    }
    if (keys.isEmpty() && hasField(QStringLiteral("KeyID")))
        keys.append(QStringLiteral("KeyID"));
    return keys;
}

namespace {
// What the write statements need for one table: its columns, the key slots and their names, and
// each data field paired with a table column.
struct TableInfo {
    QString table;
    QSqlRecord columns;
    QList<int> keySlots;
    QStringList keyNames;
    std::vector<std::pair<int, QString>> persistent; // slot, column name as the table spells it
};

QSqlQuery& preparedQuery(QHash<QString, QSqlQuery>& cache, const QSqlDatabase& db, const QString& sql)
{
    // One prepared query per SQL text, for the length of one write. A failed prepare throws
    // DbError.
    auto it = cache.find(sql);
    if (it == cache.end()) {
        QSqlQuery q(db);
        if (!q.prepare(sql))
            throw DbError(DbErrorMessage(q.lastError()));
        it = cache.insert(sql, q);
    }
    return *it;
}

void execOne(QSqlQuery& q, const QVariantList& binds, bool mustTouchRow)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        throw DbError(DbErrorMessage(q.lastError()));
    // An update or delete that touches no row means the row changed or vanished since it was read.
    // That throws, and the whole write rolls back.
    if (mustTouchRow && q.numRowsAffected() == 0)
        throw DbError(QStringLiteral("记录已被他人修改或删除。"));
}
} // namespace

// Column list, keys and persistent fields of the set's table; throws DbError.
static TableInfo tableInfoFor(const DataSet& ds, const QSqlDatabase& db, const QStringList& keyNames)
{
    // Throws DbError for a missing or unsafe table name, a table with no columns, or a key that is
    // not both a field and a column. Data fields pair with table columns by QSqlRecord::indexOf,
    // keeping the table's own spelling.
    TableInfo info;
    info.table = ds.tableName();
    if (info.table.isEmpty() || !IsSafeIdentifier(info.table))
        throw DbError(QStringLiteral("未指定要保存的数据表。"));
    for (const QString& column : DbTableColumns(db, info.table))
        info.columns.append(QSqlField(column));
    if (info.columns.isEmpty())
        throw DbError(QStringLiteral("数据表不存在：") + info.table);
    for (Field* f : ds.fields()) {
        if (f->kind() != FieldKind::Data)
            continue;
        const int col = info.columns.indexOf(f->name());
        if (col >= 0)
            info.persistent.emplace_back(f->index(), info.columns.fieldName(col));
    }
    for (const QString& k : keyNames) {
        Field* f = ds.field(k);
        const int col = info.columns.indexOf(k);
        if (!f || col < 0)
            throw DbError(QStringLiteral("数据表") + info.table + QStringLiteral("没有主键字段：") + k);
        info.keySlots.append(f->index());
        info.keyNames.append(info.columns.fieldName(col));
    }
    return info;
}

static QString whereKeys(const TableInfo& info, const std::vector<QVariant>& values, QVariantList& binds)
{
    QStringList parts;
    // A NULL key becomes "is null" with no bind, so the binds stay in step with the "?" marks. For
    // KeyID 5 and Code NULL this gives "KeyID=? and Code is null" with binds [5]. The binds are
    // appended after any set values.
    for (int i = 0; i < info.keySlots.size(); ++i) {
        const QVariant& v = values[size_t(info.keySlots[i])];
        if (v.isNull()) {
            parts.append(info.keyNames[i] + QStringLiteral(" is null"));
        } else {
            parts.append(info.keyNames[i] + QStringLiteral("=?"));
            binds.append(v);
        }
    }
    return parts.join(QStringLiteral(" and "));
}

void DataSet::applyDeletes(const QSqlDatabase& db)
{
    // Details first, down through their own details, so detail rows go before the master rows they
    // point at.
    for (DataSet* d : std::as_const(m_details))
        d->applyDeletes(db);
    bool any = false;
    for (const DataRecord* rec : m_records)
        any = any || rec->status == UpdateStatus::Deleted;
    if (!any)
        return;
    // Keys are needed only when some row is marked Deleted. Each where clause uses the row's
    // original values.
    const QStringList keys = effectiveKeyFields();
    if (keys.isEmpty())
        throw DbError(QStringLiteral("未指定数据表的主键字段。"));
    const TableInfo info = tableInfoFor(*this, db, keys);
    QHash<QString, QSqlQuery> cache;
    for (const DataRecord* rec : m_records) {
        if (rec->status != UpdateStatus::Deleted)
            continue;
        QVariantList binds;
        const std::vector<QVariant> old = rec->original ? *rec->original : rowValues(rec);
        const QString sql
            = QStringLiteral("delete from ") + info.table + QStringLiteral(" where ") + whereKeys(info, old, binds);
        execOne(preparedQuery(cache, db, sql), binds, true);
    }
}

void DataSet::applyUpserts(const QSqlDatabase& db)
{
    bool any = false;
    for (const DataRecord* rec : m_records)
        any = any || rec->status == UpdateStatus::Inserted || rec->status == UpdateStatus::Modified;
    if (any) {
        bool anyModified = false;
        for (const DataRecord* rec : m_records)
            anyModified = anyModified || rec->status == UpdateStatus::Modified;
        const QStringList keys = effectiveKeyFields();
        // A key is needed only when some row is Modified; inserts do without one.
        if (anyModified && keys.isEmpty())
            throw DbError(QStringLiteral("未指定数据表的主键字段。"));
        const TableInfo info = tableInfoFor(*this, db, keys);
        QHash<QString, QSqlQuery> cache;
        for (const DataRecord* rec : m_records) {
            if (rec->status == UpdateStatus::Inserted) {
                QStringList cols, marks;
                QVariantList binds;
                // Columns left NULL are not named, so the table's defaults apply.
                for (const auto& [slot, column] : info.persistent) {
                    const QVariant v = cell(rec, slot);
                    if (v.isNull())
                        continue;
                    cols.append(column);
                    marks.append(QStringLiteral("?"));
                    binds.append(v);
                }
                const QString sql = cols.isEmpty()
                    ? QStringLiteral("insert into ") + info.table + QStringLiteral(" default values")
                    : QStringLiteral("insert into ") + info.table + " (" + cols.join(", ") + ") values ("
                        + marks.join(", ") + ")";
                execOne(preparedQuery(cache, db, sql), binds, false);
            } else if (rec->status == UpdateStatus::Modified) {
                const std::vector<QVariant> now = rowValues(rec);
                const std::vector<QVariant>& old = rec->original ? *rec->original : now;
                QStringList sets;
                QVariantList binds;
                for (const auto& [slot, column] : info.persistent) {
                    // Only columns whose value changed are set, and a row with no changed column
                    // writes nothing.
                    if (sameStorage(old[size_t(slot)], now[size_t(slot)]))
                        continue;
                    sets.append(column + QStringLiteral("=?"));
                    binds.append(now[size_t(slot)]);
                }
                if (sets.isEmpty())
                    continue;
                const QString sql = QStringLiteral("update ") + info.table + QStringLiteral(" set ") + sets.join(", ")
                    + QStringLiteral(" where ") + whereKeys(info, old, binds);
                execOne(preparedQuery(cache, db, sql), binds, true);
            }
        }
    }
    // Details come after the master, so their rows are written after the rows they point at.
    for (DataSet* d : std::as_const(m_details))
        d->applyUpserts(db);
}

void DataSet::mergeChanges()
{
    // Runs after a successful write: Deleted records go, and every other record becomes Unmodified
    // with no original, down through the details.
    std::erase_if(m_records, [](DataRecord* r) {
        if (r->status != UpdateStatus::Deleted)
            return false;
        r->original.reset();
        return true;
    });
    for (DataRecord* rec : m_records) {
        rec->status = UpdateStatus::Unmodified;
        rec->original.reset();
    }
    touch();
    for (DataSet* d : std::as_const(m_details))
        d->mergeChanges();
}

bool DataSet::applyUpdates(bool reportErrors)
{
    ensureLoaded();
    m_lastError.clear();
    if (!isActive())
        return true;
    // Pending edits are posted first. With no changes the database is not touched.
    if (!postAll())
        return false;
    if (changeCount() == 0)
        return true;
    QString err;
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        err = QStringLiteral("数据库未连接。");
    } else {
        // A transaction of its own, or a savepoint inside the caller's.
        TransactionGuard tx(db);
        if (!tx.isActive()) {
            err = tx.lastError();
        } else {
            try {
                applyDeletes(db);
                applyUpserts(db);
                if (!tx.commit())
                    throw DbError(tx.lastError());
            } catch (const DbError& e) {
                err = e.message();
                tx.rollback();
            }
        }
    }
    // On failure, the rollback leaves every change logged, so it can be saved again.
    if (!err.isEmpty()) {
        m_lastError = err;
        if (reportErrors)
            ShowError(QStringLiteral("保存数据失败：") + err);
        return false;
    }
    mergeChanges();
    return true;
}

void DataSet::writeUpdates(const QSqlDatabase& db)
{
    // Writes within the caller's transaction and throws DbError on failure. It does not merge the
    // changes; acceptUpdates does that once the caller commits.
    ensureLoaded();
    m_lastError.clear();
    if (!isActive())
        return;
    if (!postAll())
        throw DbError(m_lastError.isEmpty() ? QStringLiteral("当前编辑的数据不能保存。") : m_lastError);
    if (changeCount() == 0)
        return;
    applyDeletes(db);
    applyUpserts(db);
}

bool DataSet::setStoredValues(const QVariantMap& values)
{
    // Stores values as if they came from the database: they also go into the row's original, so
    // they do not count as changes, and the status stays. Refused with no current row or during an
    // edit. Unknown and calculated names are skipped.
    DataRecord* rec = current();
    if (!rec || isEditing())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        Field* f = field(it.key());
        if (!f || f->m_kind == FieldKind::Calculated)
            continue;
        const QVariant storage = f->toStorage(it.value());
        setCell(rec, f->m_slot, storage);
        if (rec->original && size_t(f->m_slot) < rec->original->size())
            (*rec->original)[size_t(f->m_slot)] = storage;
    }
    touch();
    if (hasCalcFields())
        calcRecord(rec);
    emitRowChanged(m_row);
    if (notifying()) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (Field* f = field(it.key()))
                emit fieldChanged(f);
        }
    }
    return true;
}

void DataSet::acceptUpdates()
{
    if (isActive())
        mergeChanges();
}

void DataSet::cancelUpdates()
{
    // Details are undone first, down through their own details.
    ensureLoaded();
    if (!isActive())
        return;
    if (isEditing())
        cancel();
    for (DataSet* d : std::as_const(m_details))
        d->cancelUpdates();
    beginReset();
    // The current record stays current unless it is a new row, which is about to go.
    const DataRecord* keep = current();
    if (keep && keep->status == UpdateStatus::Inserted)
        keep = nullptr;
    const int row = m_row;
    m_view.clear(); // no raw pointer outlives the rows dropped below
    for (DataRecord* rec : m_records)
        rec->inView = false;
    invalidateSums();
    // Every inserted record goes. The view was cleared beforehand, so none of its pointers are
    // left to them.
    std::erase_if(m_records, [](DataRecord* r) { return r->status == UpdateStatus::Inserted; });
    const bool calc = hasCalcFields();
    for (DataRecord* rec : m_records) {
        if (rec->status == UpdateStatus::Unmodified)
            continue;
        // Modified and Deleted rows get their originals back and become Unmodified; Deleted ones
        // show again.
        if (rec->original)
            setRowValues(rec, *rec->original);
        rec->original.reset();
        rec->status = UpdateStatus::Unmodified;
        if (calc)
            calcRecord(rec);
    }
    // Keeps the current record, or else the old row number clamped to the view.
    rebuildView(keep, row);
    endReset();
}
