#pragma once
// The database server on PostgreSQL, for offices whose users share one set of
// books. One PostgreSQL database holds the catalogue and every account set,
// each in a schema of its own; a connection to a "database" is a session whose
// search path starts with that schema, so the same statements run on both
// servers, those naming "VexaFundAccList." included. The SQL helper functions
// of the embedded server are defined on the server once (schema tarn$sys) with
// the same results.
#include <QString>

#include <map>

#include "DbServer.h"

// Where the server is: TarnFund.ini [Server] Host, Port, Database, User. The
// password never comes from the ini: libpq finds it in the user's password
// file (~/.pgpass or $PGPASSFILE) or service file.
struct PgSettings {
    QString host; // a host name or address, or the folder of a Unix socket; empty: libpq's default
    int port = 0; // 0: libpq's default
    QString database; // empty: libpq's default
    QString user; // empty: libpq's default (the login name)

    static PgSettings fromIni(const QString& iniFile);
    // "user@host:port/database" as the login window shows the server.
    QString describe() const;
};

class PgServer : public DbServer {
public:
    explicit PgServer(const PgSettings& settings);
    ~PgServer() override;
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // The server can be reached, and the helper functions are there (they are
    // installed on first use).
    bool checkServer(QString* error = nullptr) const override;
    // There is no data directory: the server as the login window shows it.
    QString dataDir() const override { return m_settings.describe(); }
    QStringList databases() const override;
    bool exists(const QString& dbName) const override;
    bool open(const QString& connectionName, const QString& dbName, QString* error = nullptr) override;
    bool openReader(const QString& connectionName, const QString& dbName, QString* error = nullptr) override;
    void refreshReader(QSqlDatabase& db) override;
    bool create(const QString& dbName, QString* error = nullptr) override;
    // Closes this program's connections to the database first; waits a few
    // seconds at most for other users' sessions to let it go.
    bool drop(const QString& dbName, QString* error = nullptr) override;
    bool rename(const QString& from, const QString& to, QString* error = nullptr) override;
    // A backup file is the same for both servers: its names are read as the
    // embedded server reads them, and a restore checks it the same way, then
    // loads it into a new schema and swaps that in, in one transaction,
    // keeping the file's SQLite schema beside the tables (tarn_sqlite_schema).
    // A backup writes that schema and the rows of one snapshot into the same
    // SQLite file the embedded server writes; a database that did not come
    // from a backup has no such schema and is refused.
    bool backup(const QString& dbName, const QString& file, QString* error = nullptr) override;
    BackupCheck readBackupNames(const QString& file, BackupNames* names) const override;
    bool restore(const QString& file, const QString& dbName, QString* error = nullptr) override;
    QString fileOf(const QString& dbName) const override;
    bool isShared() const override { return true; }
    QString describe() const override { return QStringLiteral("PostgreSQL：") + m_settings.describe(); }

    const PgSettings& settings() const { return m_settings; }
    // How long drop and rename wait for other sessions to let go of the
    // database's tables (default 5 seconds).
    void setLockWait(int milliseconds) { m_lockWaitMs = milliseconds; }
    // The schema that holds a database: its name in lower case.
    static QString schemaOf(const QString& dbName);
    // Whether a name can be a database here: a safe name whose schema name
    // fits PostgreSQL's 63 bytes (a longer one would be cut, and two names
    // could meet).
    static bool isValidName(const QString& dbName);

private:
    bool ready(QString* error) const;
    QSqlDatabase adminDb() const;
    bool connect(QSqlDatabase& db, QString* error) const;
    void closeConnectionsTo(const QString& dbName);
    void pushClock();

    PgSettings m_settings;
    QString m_adminName;
    mutable bool m_installed = false;
    std::map<QString, QString> m_opened; // connection name -> database name
    int m_clockListener = 0;
    int m_lockWaitMs = 5000;
};

// After a definition written for SQLite (create, drop or alter of a table,
// index, view or trigger) has run on a PostgreSQL session, the account set's
// kept SQLite schema follows it, so that its backups have the change too.
// Nothing to do for a database that keeps none.
bool PgKeepSchemaChange(const QSqlDatabase& db, const QString& sqliteStatement, QString* error = nullptr);

// PostgreSQL fixes the columns of "select *" when a view is made, SQLite each
// time it is read: after a table gained or lost columns, the account set's
// views are made again from its kept SQLite schema. Nothing to do for a
// database that keeps none.
bool PgRefreshViews(const QSqlDatabase& db, QString* error = nullptr);
