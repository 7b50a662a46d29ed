#include "ReportQuery.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <sqlite3.h>

#include "DbServer.h"
#include "LinkDM.h"
#include "Money.h"
#include "ReaderThread.h"
#include "SqliteRead.h"
#include "StatementCancel.h"
#include "ValueFormat.h"

struct TReportQuery::Shared {
    std::mutex mutex;
    bool overflow = false; // the statement failed with a sum beyond the 64-bit range
    bool wide = false; // read again with sums that do not stop at the range
    StatementCanceller* canceller = nullptr; // while the statement may run
    std::atomic<bool> cancelled {false};
    std::atomic<bool> running {false};
    std::atomic<int> rowsRead {0};
    // Written by the worker, read after it has ended.
    QStringList names;
    std::vector<QList<QVariant>> rows;
    QString error;

    void cancel()
    {
        cancelled = true;
        std::lock_guard lock(mutex);
        if (canceller)
            canceller->cancel();
    }
};

namespace {
QString errorText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

constexpr double kTwoTo53 = 9007199254740992.0; // doubles are exact whole numbers up to here
constexpr double kTwoTo63 = 9223372036854775808.0;

// An exact number written out (PostgreSQL's numeric as text): its value in
// raw units when it is a whole number, else nullopt.
std::optional<__int128> wholeNumber(const QString& text)
{
    QStringView t = QStringView(text).trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        for (QChar c : t.mid(dot + 1))
            if (c != QLatin1Char('0'))
                return std::nullopt;
        t = t.left(dot);
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t = t.mid(1);
    if (t.isEmpty() || t.size() > 30)
        return std::nullopt;
    __int128 n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return negative ? -n : n;
}

bool fitsInt64(__int128 n)
{
    return n >= std::numeric_limits<qint64>::min() && n <= std::numeric_limits<qint64>::max();
}

// An amount cell as Money; one that lies beyond the range of amounts, or that
// a sum beyond it left only approximately known, says kTotalTooLarge instead.
QVariant amountCell(const QVariant& v, bool wide)
{
    switch (v.metaType().id()) {
    case QMetaType::Double: {
        // A double arrives for an average, or, read wide, for what was made
        // from a sum beyond the range; past 2^53 it is not exact.
        const double d = v.toDouble();
        if (!(std::fabs(d) < (wide ? kTwoTo53 : kTwoTo63)))
            return rpt::kTotalTooLarge;
        break;
    }
    case QMetaType::QString:
        if (const std::optional<__int128> n = wholeNumber(v.toString())) {
            if (!fitsInt64(*n))
                return rpt::kTotalTooLarge;
            return QVariant::fromValue(Money::fromRaw(qint64(*n)));
        }
        break;
    default:
        break;
    }
    const Money m = Money::fromVariant(v);
    // The lowest raw value is no amount: the computed tables' "no number".
    return m.raw() == rpt::kTooLargeRaw ? QVariant(rpt::kTotalTooLarge) : QVariant::fromValue(m);
}

// A number read wide as exact text (PostgreSQL's numeric) in a column that is
// no amount: an integer when it is a whole one that fits, else a double.
QVariant numberCell(const QVariant& v)
{
    if (v.metaType().id() != QMetaType::QString)
        return v;
    if (const std::optional<__int128> n = wholeNumber(v.toString()); n && fitsInt64(*n))
        return QVariant(qlonglong(*n));
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? QVariant(d) : v;
}

// One row read into the shared rows: `cell(i)` gives column i as the driver
// does; amount columns become Money (or kTotalTooLarge), numbers read wide
// become numbers again.
template <typename Cell>
void addRow(TReportQuery::Shared& sh, const QList<bool>& amounts, const QList<bool>& numbers, Cell cell)
{
    QList<QVariant> values(amounts.size());
    for (int i = 0; i < amounts.size(); ++i) {
        values[i] = cell(i);
        if (values[i].isNull())
            continue;
        if (amounts[i])
            values[i] = amountCell(values[i], sh.wide);
        else if (i < numbers.size() && numbers[i])
            values[i] = numberCell(values[i]);
    }
    sh.rows.push_back(std::move(values));
    ++sh.rowsRead;
}

// ---------------------------------------------------------------- sums past the range
//
// SQLite's sum() stops a statement with "integer overflow", PostgreSQL's
// (tarn$sys.sum, an integer like SQLite's) with "bigint out of range", when
// a total of amounts passes the 64-bit range: a bill at the largest amount
// beside any other of the same party does. Such a statement is read a second
// time with sums that go on: on SQLite an exact sum that gives a double past
// the range, on PostgreSQL the server's own sum, exact in numeric. The cells
// that then lie beyond the range say kTotalTooLarge.

struct WideSum {
    __int128 whole = 0;
    double fraction = 0;
    bool real = false; // a value that was no integer took part: the sum is a double
    qint64 count = 0; // values not NULL
};

// Adds a value to the sum (Sign 1), or takes one that leaves a window frame
// off it again (Sign -1).
template <int Sign> void wideSumAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<WideSum*>(sqlite3_aggregate_context(ctx, sizeof(WideSum)));
    if (!s)
        return;
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
        s->whole += Sign * __int128(sqlite3_value_int64(argv[0]));
        break;
    default:
        s->real = true;
        s->fraction += Sign * sqlite3_value_double(argv[0]);
    }
    s->count += Sign;
}

void wideSumValue(sqlite3_context* ctx)
{
    auto* s = static_cast<WideSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        sqlite3_result_null(ctx); // as sum() of nothing
    else if (s->real)
        sqlite3_result_double(ctx, double(s->whole) + s->fraction);
    else if (fitsInt64(s->whole))
        sqlite3_result_int64(ctx, qint64(s->whole));
    else
        sqlite3_result_double(ctx, double(s->whole));
}

// Gives the connection the sum that goes on past the range, under sum()'s own
// name. Within the range it answers as the built-in one does, so it stays.
bool installWideSum(sqlite3* db)
{
    return sqlite3_create_window_function(db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
               wideSumAdd<1>, wideSumValue, wideSumValue, wideSumAdd<-1>, nullptr)
        == SQLITE_OK;
}

// On PostgreSQL: pg_catalog before tarn$sys in the session's search path, so
// sum() is the server's exact one; the path as it was, to put back.
QString widenPgSums(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select current_setting('search_path')")) || !q.next())
        return QString();
    const QString path = q.value(0).toString();
    const qsizetype sys = path.indexOf(QLatin1String("tarn$sys"));
    const qsizetype at = sys > 0 && path.at(sys - 1) == QLatin1Char('"') ? sys - 1 : sys;
    const QString wide = at >= 0 ? path.left(at) + QStringLiteral("pg_catalog, ") + path.mid(at)
                                 : QStringLiteral("pg_catalog, ") + path;
    q.prepare(QStringLiteral("select set_config('search_path', ?, false)"));
    q.addBindValue(wide);
    return q.exec() ? path : QString();
}

void restorePgPath(QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select set_config('search_path', ?, false)"));
    q.addBindValue(path);
    q.exec();
}

QString sqliteError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db)).trimmed();
}

// On SQLite, the statement stepped straight through the connection's handle,
// cells as the Qt driver gives them; false (nothing read, nothing said) for a
// statement the driver is left to: values it binds its own way, or a text of
// more than one statement.
bool readSqliteRows(
    TReportQuery::Shared& sh, sqlite3* db, const QString& sql, const QVariantList& binds, const ColumnTypes& types)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        sh.error = sqliteError(db);
        sqlite3_finalize(stmt);
        return true;
    }
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(stmt); });
    if (!stmt || !QByteArray(tail).trimmed().isEmpty() || !SqliteBindAsDriver(stmt, binds))
        return false;
    const int count = sqlite3_column_count(stmt);
    QList<bool> amounts(count);
    bool first = true;
    for (;;) {
        if (sh.cancelled)
            return true;
        const int rc = sqlite3_step(stmt);
        if (first) {
            // The field types come from the declared types, else from the first row.
            first = false;
            for (int i = 0; i < count; ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i)).remove(QLatin1Char('"'));
                const char* decl = sqlite3_column_decltype(stmt, i);
                const QMetaType type = SqliteDriverType(decl ? QString::fromUtf8(decl).toLower() : QString(),
                    rc == SQLITE_ROW ? sqlite3_column_type(stmt, i) : -1);
                sh.names.append(name);
                amounts[i] = types.kindOf(name, QString(), type) == ColumnKind::Amount;
            }
        }
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            sh.error = sqliteError(db);
            sh.overflow = sh.error == QLatin1String("integer overflow");
            return true;
        }
        addRow(sh, amounts, {}, [stmt](int i) { return SqliteDriverValue(stmt, i); });
    }
}

// Reads the statement's rows once.
void readOnce(
    TReportQuery::Shared& sh, QSqlDatabase& db, const QString& sql, const QVariantList& binds, const ColumnTypes& types)
{
    sqlite3* handle = SqliteHandle(db);
    if (!sh.cancelled && !(handle && readSqliteRows(sh, handle, sql, binds, types))) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (sh.wide)
            q.setNumericalPrecisionPolicy(QSql::HighPrecision); // numeric sums as exact text
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = ok && (binds.isEmpty() || q.exec());
        auto failed = [&sh](const QSqlError& e) {
            sh.error = errorText(e);
            sh.overflow = e.nativeErrorCode() == QLatin1String("22003") // PostgreSQL: out of range
                || e.databaseText().contains(QLatin1String("integer overflow"));
        };
        if (!ok) {
            failed(q.lastError());
        } else {
            const QSqlRecord rec = q.record();
            QList<bool> amounts, numbers;
            for (int i = 0; i < rec.count(); ++i) {
                sh.names.append(rec.fieldName(i));
                amounts.append(
                    types.kindOf(rec.fieldName(i), QString(), rec.field(i).metaType()) == ColumnKind::Amount);
                numbers.append(sh.wide && rec.field(i).metaType().id() == QMetaType::Double);
            }
            while (!sh.cancelled && q.next())
                addRow(sh, amounts, numbers, [&q](int i) { return q.value(i); });
            if (q.lastError().isValid())
                failed(q.lastError());
        }
        q.finish();
    }
}

// Runs in the reader thread, on its connection.
void readRows(TReportQuery::Shared& sh, QSqlDatabase& db, const QString& openError, const QString& sql,
    const QVariantList& binds, const ColumnTypes& types)
{
    if (!db.isValid() || !db.isOpen()) {
        sh.error = openError.isEmpty() ? QStringLiteral("无法连接数据库") : openError;
        return;
    }
    StatementCanceller canceller(db);
    {
        std::lock_guard lock(sh.mutex);
        sh.canceller = &canceller;
    }
    readOnce(sh, db, sql, binds, types);
    if (sh.overflow && !sh.cancelled) {
        // A total passed the range: once more with sums that go on past it.
        sqlite3* handle = SqliteHandle(db);
        const QString path = handle ? QString() : widenPgSums(db);
        if (handle ? installWideSum(handle) : !path.isEmpty()) {
            sh.names.clear();
            sh.rows.clear();
            sh.rowsRead = 0;
            sh.error.clear();
            sh.overflow = false;
            sh.wide = true;
            readOnce(sh, db, sql, binds, types);
        }
        if (!path.isEmpty())
            restorePgPath(db, path);
    }
    std::lock_guard lock(sh.mutex);
    sh.canceller = nullptr;
}
} // namespace

TReportQuery::TReportQuery() = default;

TReportQuery::~TReportQuery()
{
    // Run waits for its worker, so none is left here; Cancel keeps a worker
    // of a run still waiting from outliving the rows it writes.
    if (m_shared)
        m_shared->cancel();
}

void TReportQuery::Clear()
{
    m_names.clear();
    m_rows.clear();
    m_error.clear();
    m_next = 0;
}

bool TReportQuery::IsRunning() const
{
    return m_shared && m_shared->running;
}

void TReportQuery::Cancel()
{
    if (m_shared)
        m_shared->cancel();
}

TReportQuery::Result TReportQuery::Run(
    const QString& sql, const QVariantList& binds, const ColumnTypes& types, const std::function<void(int)>& progress)
{
    Clear();
    if (IsRunning()) {
        m_error = QStringLiteral("上一次统计还没有结束。"); // one run at a time
        return Result::Failed;
    }
    auto sh = std::make_shared<Shared>();
    m_shared = sh;
    sh->running = true;
    const QString dbName = LinkData().userDatabase();

    // The loop is alive while the job runs: the job posts its end under the
    // lock, and this call leaves only once the job has said it is done.
    QEventLoop loop;
    QEventLoop* waiting = &loop;
    ReaderThread::Post(dbName, [sh, sql, binds, types, waiting](QSqlDatabase& db, const QString& error) {
        readRows(*sh, db, error, sql, binds, types);
        std::lock_guard lock(sh->mutex);
        QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
        sh->running = false;
    });
    QTimer ticker;
    ticker.setInterval(250);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (progress && sh->running)
            progress(sh->rowsRead);
    });
    ticker.start();
    for (;;) {
        {
            std::lock_guard lock(sh->mutex);
            if (!sh->running)
                break;
        }
        loop.exec();
    }

    m_names = std::move(sh->names);
    m_rows = std::move(sh->rows);
    m_error = sh->error;
    if (sh->cancelled) {
        m_rows.clear();
        return Result::Cancelled;
    }
    return m_error.isEmpty() ? Result::Ok : Result::Failed;
}

bool TReportQuery::open()
{
    m_next = 0;
    return true;
}

bool TReportQuery::next(QList<QVariant>& values)
{
    if (m_next >= m_rows.size())
        return false;
    values = m_rows[m_next++];
    return true;
}
