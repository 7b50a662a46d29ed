#pragma once
// One unit of work on a connection, applied whole or not at all.
//
// Outside a transaction the guard begins one with BEGIN IMMEDIATE: the write
// lock is taken at once, so a competing writer waits (busy timeout) at the start
// instead of failing at the commit after the work is done (on PostgreSQL a
// plain BEGIN: rows are locked as they are written). Inside a transaction
// somebody else opened (a data set applying its rows asks for a key) it opens a
// savepoint of its own name, so undoing this unit leaves the caller's work
// standing and the caller still decides about the whole.
//
//     TransactionGuard tx(db);
//     if (!tx.isActive())
//         return fail(tx.lastError());
//     ... statements; return or throw on the first failure ...
//     if (!tx.commit())
//         return fail(tx.lastError());
//
// Whatever is not committed when the guard goes (an early return, an exception)
// is rolled back.
#include <QSqlDatabase>
#include <QString>

class TransactionGuard {
public:
    explicit TransactionGuard(const QSqlDatabase& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Begun and neither committed nor rolled back yet.
    bool isActive() const { return m_active; }
    // A savepoint inside the caller's transaction rather than a transaction of its own.
    bool isNested() const { return !m_savepoint.isEmpty(); }
    // The database's text for the last failure to begin, commit or roll back.
    QString lastError() const { return m_lastError; }

    // COMMIT, or RELEASE of the savepoint. A commit that fails rolls back and
    // returns false, so no half-finished unit stays open on the connection.
    bool commit();
    // ROLLBACK, or ROLLBACK TO and RELEASE of the savepoint. Safe to call twice.
    void rollback();

private:
    bool exec(const QString& sql);

    QSqlDatabase m_db;
    QString m_savepoint; // empty for a transaction of its own
    QString m_lastError;
    bool m_active = false;
};
