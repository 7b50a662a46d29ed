/*
 * Picks the native handle out of the Qt driver by its type name and keeps what cancelling needs.
 * cancel() and the destructor share a mutex, so a cancel never runs against a freed PostgreSQL
 * cancel object.
 */
#include "StatementCancel.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

StatementCanceller::StatementCanceller(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid())
        return;
    if (qstrcmp(v.typeName(), "sqlite3*") == 0) {
        m_sqlite = *static_cast<sqlite3* const*>(v.constData());
    } else if (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0) {
        PGconn* conn = *static_cast<PGconn* const*>(v.constData());
        // The cancel object is made now, in the owning thread, so cancel() needs nothing from the
        // connection later.
        if (conn)
            m_pg = PQgetCancel(conn);
    }
}

StatementCanceller::~StatementCanceller()
{
    std::lock_guard lock(m_mutex);
    if (m_pg)
        PQfreeCancel(m_pg);
    m_pg = nullptr;
    m_sqlite = nullptr;
}

void StatementCanceller::cancel()
{
    std::lock_guard lock(m_mutex);
    if (m_sqlite)
        sqlite3_interrupt(m_sqlite);
    if (m_pg) {
        char message[256];
        PQcancel(m_pg, message, int(sizeof message));
    }
}
