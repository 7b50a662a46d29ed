/*
 * Keeps one cluster description per process in a function-local static, filled on the first
 * PgCluster call. The settings come either from the TARN_PG_* variables or from the KEY=value
 * lines that scripts/pgcluster.sh prints, and then a database with a random name is created.
 * PgTestSettings and PgRawConnection read that state. ReleasePgCluster drops the database, stops a
 * cluster that this process started and clears the state, so a later PgCluster starts over.
 * Failures are kept in `error` instead of being thrown.
 */
#include "TestPg.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
PgTestCluster& cluster()
{
    static PgTestCluster c;
    return c;
}
// This is set before startCluster runs, so a failed start is not retried and its error stays.
bool g_started = false;

void startCluster(PgTestCluster& c)
{
    if (qEnvironmentVariableIsSet("TARN_PG_SOCKET")) {
        c.socket = qEnvironmentVariable("TARN_PG_SOCKET");
        c.port = qEnvironmentVariableIntValue("TARN_PG_PORT");
        c.user = qEnvironmentVariable("TARN_PG_USER");
    } else {
        QProcess start;
        start.start(QStringLiteral(TARN_TEST_SOURCE_DIR "/scripts/pgcluster.sh"), {QStringLiteral("start")});
        if (!start.waitForFinished(120000) || start.exitCode() != 0) {
            c.error = "the PostgreSQL cluster did not start:\n" + QString::fromUtf8(start.readAllStandardError());
            return;
        }
        const QString out = QString::fromUtf8(start.readAllStandardOutput());
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            // section('=', 1) keeps everything after the first '=', so a value that contains '='
            // stays whole.
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            if (key == QLatin1String("TARN_PG_DIR"))
                c.dir = value;
            else if (key == QLatin1String("TARN_PG_SOCKET"))
                c.socket = value;
            else if (key == QLatin1String("TARN_PG_PORT"))
                c.port = value.toInt();
            else if (key == QLatin1String("TARN_PG_USER"))
                c.user = value;
        }
    }
    if (c.socket.isEmpty()) {
        c.error = QStringLiteral("no PostgreSQL cluster settings");
        return;
    }
    // Id128 gives 32 hex digits without braces or dashes; 12 of them follow "tarn_test_".
    c.database = "tarn_test_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    {
        // The inner block destroys `db` and `q` before removeDatabase, which needs no handle to
        // the connection to be alive.
        QSqlDatabase db = PgRawConnection(QStringLiteral("tarn_pg_setup"), QStringLiteral("postgres"));
        QSqlQuery q(db);
        if (!db.open())
            c.error = db.lastError().text();
        else if (!q.exec("create database " + c.database))
            c.error = q.lastError().text();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tarn_pg_setup"));
}
} // namespace

bool TestOnPostgres()
{
    return qEnvironmentVariable("TARN_TEST_BACKEND").compare(QLatin1String("pg"), Qt::CaseInsensitive) == 0;
}

const PgTestCluster& PgCluster()
{
    PgTestCluster& c = cluster();
    if (!g_started) {
        g_started = true;
        startCluster(c);
    }
    return c;
}

PgSettings PgTestSettings()
{
    const PgTestCluster& c = PgCluster();
    PgSettings s;
    s.host = c.socket;
    s.port = c.port;
    s.user = c.user;
    s.database = c.database;
    return s;
}

QSqlDatabase PgRawConnection(const QString& name, const QString& database)
{
    // This reads cluster() rather than PgCluster(), so it never starts the cluster; before the
    // first PgCluster call it gives empty settings.
    const PgTestCluster& c = cluster();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(c.socket);
    db.setPort(c.port);
    db.setUserName(c.user);
    db.setDatabaseName(database);
    return db;
}

void ReleasePgCluster()
{
    if (!g_started)
        return;
    PgTestCluster& c = cluster();
    if (!c.database.isEmpty()) {
        {
            QSqlDatabase db = PgRawConnection(QStringLiteral("tarn_pg_setup"), QStringLiteral("postgres"));
            QSqlQuery q(db);
            if (db.open())
                q.exec("drop database if exists " + c.database + " with (force)");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tarn_pg_setup"));
    }
    if (!c.dir.isEmpty())
        QProcess::execute(QStringLiteral(TARN_TEST_SOURCE_DIR "/scripts/pgcluster.sh"), {"stop", c.dir});
    // Clearing the state lets a later PgCluster start afresh.
    c = PgTestCluster {};
    g_started = false;
}
