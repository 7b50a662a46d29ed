#include "SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

#include "DataSet.h"
#include "DbServer.h"

namespace {
// Savepoint names are unique in the process: a guard nested in another guard
// on the same connection never releases or rolls back to its outer's savepoint.
QString nextSavepointName()
{
    static std::atomic<quint64> counter {0};
    return QStringLiteral("tarn_sp_") + QString::number(++counter);
}
} // namespace

TransactionGuard::TransactionGuard(const QSqlDatabase& db)
    : m_db(db)
{
    if (!m_db.isOpen()) {
        m_lastError = QStringLiteral("数据库未连接。");
        return;
    }
    // A select still being read on this connection is read to its end first.
    FinishPendingLoads(m_db.connectionName());
    if (InTransaction(m_db)) {
        m_savepoint = nextSavepointName();
        m_active = exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        // PostgreSQL locks rows, not the database: it has no IMMEDIATE, and
        // who must wait for whom is said by LockForTransaction.
        m_active = exec(IsPostgres(m_db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    }
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::exec(const QString& sql)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    // The database's own words; the driver's addition ("Unable to fetch row") says nothing more.
    const QSqlError e = q.lastError();
    m_lastError = DbErrorMessage(e);
    return false;
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    if (!exec(isNested() ? QStringLiteral("RELEASE ") + m_savepoint : QStringLiteral("COMMIT"))) {
        // A refused COMMIT (a deferred constraint, a busy database) leaves the
        // transaction open: it goes back now rather than with the guard.
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // The first failure is the one worth reporting; a failing rollback keeps it.
    const QString kept = m_lastError;
    if (isNested()) {
        exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        exec(QStringLiteral("RELEASE ") + m_savepoint);
    } else if (InTransaction(m_db)) {
        exec(QStringLiteral("ROLLBACK"));
    }
    if (!kept.isEmpty())
        m_lastError = kept;
}
