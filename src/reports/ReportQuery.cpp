#include "ReportQuery.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <sqlite3.h>

#include "DbServer.h"
#include "LinkDM.h"
#include "Money.h"
#include "ReaderThread.h"
#include "SqliteRead.h"
#include "StatementCancel.h"

struct TReportQuery::Shared {
    std::mutex mutex;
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

// One row read into the shared rows: `cell(i)` gives column i as the driver
// does; amount columns become Money.
template <typename Cell> void addRow(TReportQuery::Shared& sh, const QList<bool>& amounts, Cell cell)
{
    QList<QVariant> values(amounts.size());
    for (int i = 0; i < amounts.size(); ++i) {
        values[i] = cell(i);
        if (amounts[i] && !values[i].isNull())
            values[i] = QVariant::fromValue(Money::fromVariant(values[i]));
    }
    sh.rows.push_back(std::move(values));
    ++sh.rowsRead;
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
            return true;
        }
        addRow(sh, amounts, [stmt](int i) { return SqliteDriverValue(stmt, i); });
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
    sqlite3* handle = SqliteHandle(db);
    if (!sh.cancelled && !(handle && readSqliteRows(sh, handle, sql, binds, types))) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = ok && (binds.isEmpty() || q.exec());
        if (!ok) {
            sh.error = errorText(q.lastError());
        } else {
            const QSqlRecord rec = q.record();
            QList<bool> amounts;
            for (int i = 0; i < rec.count(); ++i) {
                sh.names.append(rec.fieldName(i));
                amounts.append(
                    types.kindOf(rec.fieldName(i), QString(), rec.field(i).metaType()) == ColumnKind::Amount);
            }
            while (!sh.cancelled && q.next())
                addRow(sh, amounts, [&q](int i) { return q.value(i); });
            if (q.lastError().isValid())
                sh.error = errorText(q.lastError());
        }
        q.finish();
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
    if (IsRunning())
        return Result::Failed; // one run at a time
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
