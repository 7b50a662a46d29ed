#pragma once
// The database "server": everything the program does to whole databases, as
// opposed to what it does inside one. The embedded implementation keeps one
// SQLite file per database name in a data directory:
//   <data dir>/VexaFundAccList.db, <data dir>/VexaFund_<code>.db
// A backup (".mdk") is a consistent SQLite copy of one database that also
// records its logical data-file and log-file names in table MdkFileList, so a
// backup's names can be read back as a restore expects. A second server kind
// (a client/server database) can be added beside this one behind the same class.
#include <QSqlDatabase>
#include <QString>

class QSqlError;
#include <QStringList>

#include <memory>

enum class BackupCheck { Ok, NotABackup, NoDatabase };

struct BackupNames {
    QString dataName; // logical data-file name (type "D")
    QString logName; // logical log-file name (type "L")
};

class DbServer {
public:
    virtual ~DbServer() = default;

    // "master": the server itself can be used (data directory exists and is writable).
    virtual bool checkServer(QString* error = nullptr) const = 0;
    virtual QString dataDir() const = 0;
    virtual QStringList databases() const = 0;
    virtual bool exists(const QString& dbName) const = 0;
    // Opens a connection (added under connectionName, replacing an old one)
    // to an existing database; never creates one. Registers the SQL helper
    // functions and turns foreign keys on.
    virtual bool open(const QString& connectionName, const QString& dbName, QString* error = nullptr) = 0;
    // A connection for a worker thread that only reads (a report's rows):
    // called from that thread, it touches nothing the main thread's
    // connections share. The caller removes it when done.
    virtual bool openReader(const QString& connectionName, const QString& dbName, QString* error = nullptr)
    {
        return open(connectionName, dbName, error);
    }
    // A reader connection kept from an earlier run, about to be used again:
    // brings what the session holds (the program clock) up to date.
    virtual void refreshReader(QSqlDatabase& db) { Q_UNUSED(db) }
    // Creates an empty database (fails when it exists).
    virtual bool create(const QString& dbName, QString* error = nullptr) = 0;
    // Removes a database; refuses while the program holds it open elsewhere.
    virtual bool drop(const QString& dbName, QString* error = nullptr) = 0;
    virtual bool rename(const QString& from, const QString& to, QString* error = nullptr) = 0;
    // Writes a backup file of the database.
    virtual bool backup(const QString& dbName, const QString& file, QString* error = nullptr) = 0;
    // Reads a backup's logical names.
    virtual BackupCheck readBackupNames(const QString& file, BackupNames* names) const = 0;
    // Checks the backup, restores it into a new file and swaps it in; on any
    // failure the existing database is left untouched. The restored database's
    // logical names become dbName and dbName + "_log".
    virtual bool restore(const QString& file, const QString& dbName, QString* error = nullptr) = 0;
    // Full path of a database's file (for messages and tools).
    virtual QString fileOf(const QString& dbName) const = 0;
    // Whether the books live on a server that other desktops share: such a
    // server needs the checks for changes made by other users.
    virtual bool isShared() const { return false; }
    // The server as the status bar's "登录服务器" panel shows it.
    virtual QString describe() const = 0;
};

class SqliteServer : public DbServer {
public:
    explicit SqliteServer(const QString& dataDir);
    bool checkServer(QString* error = nullptr) const override;
    QString dataDir() const override { return m_dir; }
    QStringList databases() const override;
    bool exists(const QString& dbName) const override;
    bool open(const QString& connectionName, const QString& dbName, QString* error = nullptr) override;
    bool create(const QString& dbName, QString* error = nullptr) override;
    bool drop(const QString& dbName, QString* error = nullptr) override;
    bool rename(const QString& from, const QString& to, QString* error = nullptr) override;
    bool backup(const QString& dbName, const QString& file, QString* error = nullptr) override;
    BackupCheck readBackupNames(const QString& file, BackupNames* names) const override;
    bool restore(const QString& file, const QString& dbName, QString* error = nullptr) override;
    QString fileOf(const QString& dbName) const override;
    QString describe() const override;

    // Closes every connection of this process that has the database open.
    static void closeConnectionsTo(const QString& filePath);

private:
    QString m_dir;
};

// Makes the SQLite copy of a database at `tmp` a backup of `dbName` (its
// logical names, the digest of its content) and moves it to `file`; on failure
// `tmp` is removed and `file` left as it was.
bool FinishBackup(const QString& tmp, const QString& dbName, const QString& file, QString* error);

// Creates a new empty file that only its owner can read and write (fails
// when the path exists). Copies of the books (a backup being written, a
// restore's copy) start as such a file, so they are never readable by others.
bool CreatePrivateFile(const QString& path);

// Database names become file names: letters, digits, '_', '-' and CJK only.
bool IsSafeDatabaseName(const QString& name);

// Registers the portable helper functions on an open SQLite connection and sets
// the connection's pragmas. Called for every connection the program opens.
//   getdate()              current local date-time 'yyyy-MM-dd HH:mm:ss' (program clock)
//   today()                current date 'yyyy-MM-dd' (program clock)
//   replicate(s, n)        s repeated n times
//   treeindent(code)       one "　" per 4-character level below the first, then "*"
//   daysbetween(a, b)      whole days from date a to date b
//   adddays(d, n)          date d plus n days as 'yyyy-MM-dd'
//   addmonths(d, n)        date d plus n months, day clipped to the month's end
//   len(s)                 character length
void RegisterSqlHelpers(QSqlDatabase& db);
// The same on a connection of plain sqlite3 (tools and benchmarks).
void RegisterSqlHelpers(struct sqlite3* handle);

// The server in use; created on first use from TarnFund.ini [Server]: Type
// "PostgreSQL" chooses the shared server (see PgSettings), anything else the
// embedded one over the data directory.
// The data root: ini [Server] DataRoot, default the program home; the data
// directory is the root followed by "Data".
QString ServerDataRoot();
QString ServerDataDir();

DbServer& Server();
void SetServer(std::unique_ptr<DbServer> server);

// True when the connection is to PostgreSQL, where a few statements take
// another form than on SQLite (docs/SCHEMA.md, "Both servers").
bool IsPostgres(const QSqlDatabase& db);
// Serialises, until the end of the connection's transaction, the work of every
// user that calls it with the same name (key and code allocation on a shared
// server). Nothing to do on SQLite, whose writers take the whole database.
bool LockForTransaction(const QSqlDatabase& db, const QString& name, QString* error = nullptr);

// The columns of a table (as the connection's search finds it) in their
// order, and the columns of its primary key; empty with `error` set when the
// statement fails. `table` must be a plain identifier.
QStringList DbTableColumns(
    const QSqlDatabase& db, const QString& table, QStringList* primaryKey = nullptr, QString* error = nullptr);

// Which database a connection is open on, to tell two account sets apart: the
// file on SQLite; on the shared server, where every account set is in one
// PostgreSQL database, the server and the account set the connection was
// opened on (PgServer records it with NoteOpenedDatabase).
QString DatabaseIdentity(const QSqlDatabase& db);
void NoteOpenedDatabase(const QString& connectionName, const QString& identity);

// True while the connection has an open transaction.
// What a database error means to the user, in Chinese and with what to do for
// the errors a user can act on (busy or locked books, a full disk, a read-only
// or damaged file; on PostgreSQL a lock waited for too long, a full disk on
// the server, a lost connection); other errors keep the driver's text.
QString DbErrorMessage(const QSqlError& error);
bool InTransaction(const QSqlDatabase& db);
// True when `sql` holds one or more complete statements (quotes, comments and
// trigger bodies taken into account).
bool IsCompleteStatement(const QString& sql);
