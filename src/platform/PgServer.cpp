/*
 * Implements DbServer on one PostgreSQL database in which each account set is a schema named by
 * its lower-cased name. Every SQL text comes from named sections of a resource script, run through
 * run() with positional binds. A private administration connection, checked and installed by
 * ready(), serves listing, create, drop, rename, backup and restore. open() makes per-user
 * sessions on one schema and records them in m_opened, so clock changes and closeConnectionsTo can
 * reach them. Backups are SQLite files built from the schema a restore kept; restores load a
 * backup into a staging schema and swap it in within one transaction.
 */
#include "PgServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
#include <QUuid>

#include "Clock.h"
#include "PgSchema.h"
#include "ReaderThread.h"

namespace {
// Closing code checks this driver name, so a connection name reused by another driver is left
// alone.
const QString kDriver = QStringLiteral("QPSQL");
const QString kScript = QStringLiteral(":/sql/platform/PgServer.sql");
// The comment on schema tarn$sys that the install section writes last.
const QString kHelperVersion = QStringLiteral("TarnFund 4");

QString section(const QString& name)
{
    // The resource script is read once per process. If it cannot be opened, every section is
    // empty.
    static const QString text = [] {
        QFile f(kScript);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    // A section is the trimmed text between "--<name>001" plus a newline and "--<name>002"; for
    // "Drop" it lies between "--Drop001" and "--Drop002". A missing marker yields an empty text.
    const QString begin = "--" + name + "001\n";
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf("--" + name + "002", from);
    if (from < 0 || to < 0)
        return QString();
    return text.mid(from + begin.size(), to - from - begin.size()).trimmed();
}

bool setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString errorText(const QSqlError& e)
{
    // The server's own message wins; the driver's text is used only when the server gave none.
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// Runs a section with its "?" values bound in order.
bool run(const QSqlDatabase& db, const QString& name, const QVariantList& binds = {}, QString* error = nullptr,
    QVariant* first = nullptr)
{
    // PostgreSQL prepares only queries and row changes: a statement without
    // values runs as it is.
    QSqlQuery q(db);
    // With binds the statement is prepared and each value is added in order. The exec is skipped
    // when the prepare already failed.
    bool ok = binds.isEmpty() ? q.exec(section(name)) : q.prepare(section(name));
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ok = ok && (binds.isEmpty() || q.exec());
    if (!ok)
        return setError(error, errorText(q.lastError()));
    // first receives the first column of the first row, or an invalid QVariant when no row came
    // back.
    if (first)
        *first = q.next() ? q.value(0) : QVariant();
    return true;
}

QString clockSetting()
{
    // A fixed program clock is sent as 'yyyy-MM-dd HH:mm:ss' text; a running clock sends an empty
    // text.
    return Clock::isFixed() ? Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}
} // namespace

PgSettings PgSettings::fromIni(const QString& iniFile)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    PgSettings s;
    s.host = ini.value(QStringLiteral("Server/Host")).toString().trimmed();
    s.port = ini.value(QStringLiteral("Server/Port")).toInt();
    s.database = ini.value(QStringLiteral("Server/Database")).toString().trimmed();
    s.user = ini.value(QStringLiteral("Server/User")).toString().trimmed();
    return s;
}

QString PgSettings::describe() const
{
    QString out;
    if (!user.isEmpty())
        out += user + '@';
    out += host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        out += ':' + QString::number(port);
    if (!database.isEmpty())
        out += '/' + database;
    return out;
}

// The UUID makes the administration connection's name unique, so two PgServer objects never share
// one Qt connection.
PgServer::PgServer(const PgSettings& settings)
    : m_settings(settings)
    , m_adminName("tarn_pg_admin_" + QUuid::createUuid().toString(QUuid::Id128))
{
    // Every clock change is pushed to the connections open() recorded. The destructor removes the
    // listener first, so no call reaches a destroyed object.
    m_clockListener = Clock::addListener([this] { pushClock(); });
}

PgServer::~PgServer()
{
    Clock::removeListener(m_clockListener);
    for (const auto& [connection, dbName] : m_opened) {
        if (QSqlDatabase::contains(connection)) {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            if (db.driverName() == kDriver)
                db.close();
        }
    }
    if (QSqlDatabase::contains(m_adminName)) {
        {
            // The handle lives in an inner scope so no copy is alive when removeDatabase runs,
            // which Qt would report as a connection still in use.
            QSqlDatabase db = QSqlDatabase::database(m_adminName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_adminName);
    }
}

QString PgServer::schemaOf(const QString& dbName)
{
    // Only ASCII letters have case in a safe name, and only they are folded
    // by PostgreSQL.
    QString s = dbName;
    // Only A-Z are lowered, so other letters keep their form; "Fund_A" becomes "fund_a".
    for (QChar& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return s;
}

bool PgServer::isValidName(const QString& dbName)
{
    // 63 bytes is PostgreSQL's identifier limit. The length is counted in UTF-8, so one CJK
    // character takes three of them.
    return IsSafeDatabaseName(dbName) && schemaOf(dbName).toUtf8().size() <= 63;
}

bool PgServer::connect(QSqlDatabase& db, QString* error) const
{
    if (!m_settings.host.isEmpty())
        db.setHostName(m_settings.host);
    if (m_settings.port > 0)
        db.setPort(m_settings.port);
    if (!m_settings.database.isEmpty())
        db.setDatabaseName(m_settings.database);
    if (!m_settings.user.isEmpty())
        db.setUserName(m_settings.user);
    if (!db.open())
        return setError(
            error, QStringLiteral("无法连接数据库服务器 %1：%2").arg(m_settings.describe(), errorText(db.lastError())));
    // The server's notices ("drop cascades to ...") are for nobody here.
    run(db, QStringLiteral("Quiet"));
    return true;
}

QSqlDatabase PgServer::adminDb() const
{
    if (!QSqlDatabase::contains(m_adminName))
        QSqlDatabase::addDatabase(kDriver, m_adminName);
    return QSqlDatabase::database(m_adminName, false);
}

bool PgServer::ready(QString* error) const
{
    QSqlDatabase db = adminDb();
    // An invalid handle means Qt could not load the QPSQL driver.
    if (!db.isValid())
        return setError(error, QStringLiteral("没有安装 PostgreSQL 数据库驱动（Qt 的 QPSQL）。"));
    if (!db.isOpen() && !connect(db, error))
        return false;
    // Once installed, later calls only reopen a closed connection; the Version query runs only
    // until the first success.
    if (m_installed)
        return true;
    // A broken connection is found here rather than in the middle of a change.
    QVariant version;
    // A failed Version query is taken as a broken connection: it is closed, reopened and asked
    // once more.
    if (!run(db, QStringLiteral("Version"), {}, error, &version)) {
        db.close();
        if (!connect(db, error) || !run(db, QStringLiteral("Version"), {}, error, &version))
            return false;
    }
    // Any other helper version, an empty one included, runs the Install section inside a
    // transaction.
    if (version.toString() != kHelperVersion) {
        if (!db.transaction())
            return setError(error, errorText(db.lastError()));
        QSqlQuery q(db);
        // One script: the install runs under a lock, so that two programs
        // starting together do not install at the same time.
        if (!q.exec(section(QStringLiteral("Install")))) {
            const QString text = errorText(q.lastError());
            q.finish();
            db.rollback();
            return setError(error, QStringLiteral("无法在数据库服务器上安装本软件的函数：") + text);
        }
        q.finish();
        if (!db.commit())
            return setError(error, errorText(db.lastError()));
    }
    m_installed = true;
    return true;
}

bool PgServer::checkServer(QString* error) const
{
    // A cheap probe of an installed server. On failure the administration connection is closed and
    // the flag cleared, so ready() reconnects and checks the helper version again.
    if (m_installed) {
        // Still reachable?
        QSqlQuery q(adminDb());
        if (q.exec(QStringLiteral("select 1")))
            return true;
        adminDb().close();
        m_installed = false;
    }
    return ready(error);
}

QStringList PgServer::databases() const
{
    QStringList out;
    if (!ready(nullptr))
        return out;
    QSqlQuery q(adminDb());
    if (q.exec(section(QStringLiteral("Databases")))) {
        while (q.next())
            out << q.value(0).toString();
    }
    out.sort();
    return out;
}

bool PgServer::exists(const QString& dbName) const
{
    if (!isValidName(dbName) || !ready(nullptr))
        return false;
    QVariant n;
    // Invalid names are reported absent without asking the server. The lookup uses the schema
    // name, so ASCII case does not matter.
    return run(adminDb(), QStringLiteral("Exists"), {schemaOf(dbName)}, nullptr, &n) && n.toInt() > 0;
}

bool PgServer::open(const QString& connectionName, const QString& dbName, QString* error)
{
    // Whatever was under this name is closed, removed and forgotten before the checks run, so a
    // failed open leaves no entry for it in m_opened.
    if (QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase old = QSqlDatabase::database(connectionName, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    m_opened.erase(connectionName);
    if (!isValidName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    if (!ready(error))
        return false;
    if (!exists(dbName))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connectionName);
    if (!connect(db, error))
        return false;
    QString e;
    // Session and Clock must both succeed, with the schema name and clock text bound. On failure
    // the new connection is closed.
    const bool ok = run(db, QStringLiteral("Session"), {schemaOf(dbName)}, &e)
        && run(db, QStringLiteral("Clock"), {clockSetting()}, &e);
    if (!ok) {
        db.close();
        return setError(error, e);
    }
    // "Now" is the program's local time; a zone the server does not know
    // leaves the server's own.
    run(db, QStringLiteral("TimeZone"), {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    // Recording lets pushClock and closeConnectionsTo reach this connection. User "u", host "h",
    // port 5432, database "d" and name "Fund_A" give the identity "u@h:5432/d#fund_a", the same
    // text fileOf returns.
    m_opened[connectionName] = dbName;
    NoteOpenedDatabase(connectionName, m_settings.describe() + '#' + schemaOf(dbName));
    return true;
}

bool PgServer::openReader(const QString& connectionName, const QString& dbName, QString* error)
{
    // No administration connection and no bookkeeping of opened connections:
    // both belong to the main thread. The account set exists, since the main
    // connection has it open.
    if (!isValidName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    // Unlike open(), an existing connection under this name is not removed here. The reader is not
    // recorded either, so pushClock never reaches it, and refreshReader brings its clock up to
    // date instead.
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connectionName);
    if (!connect(db, error))
        return false;
    QString e;
    if (!run(db, QStringLiteral("Session"), {schemaOf(dbName)}, &e)
        || !run(db, QStringLiteral("Clock"), {clockSetting()}, &e)) {
        db.close();
        return setError(error, e);
    }
    run(db, QStringLiteral("TimeZone"), {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    return true;
}

void PgServer::refreshReader(QSqlDatabase& db)
{
    run(db, QStringLiteral("Clock"), {clockSetting()});
}

void PgServer::pushClock()
{
    const QString value = clockSetting();
    // Every recorded connection gets the same value. Entries whose Qt connection is gone, closed
    // or owned by another driver are skipped.
    for (const auto& [connection, dbName] : m_opened) {
        if (!QSqlDatabase::contains(connection))
            continue;
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.driverName() == kDriver && db.isOpen())
            run(db, QStringLiteral("Clock"), {value});
    }
}

bool PgServer::create(const QString& dbName, QString* error)
{
    if (!isValidName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    if (!ready(error))
        return false;
    if (exists(dbName))
        return setError(error, QStringLiteral("数据库已存在：") + dbName);
    QString e;
    // Create gets the schema name and the name as typed. A restore makes its staging schema with
    // the same section.
    if (!run(adminDb(), QStringLiteral("Create"), {schemaOf(dbName), dbName}, &e))
        return setError(error, QStringLiteral("创建数据库失败：") + dbName + "\n" + e);
    return true;
}

void PgServer::closeConnectionsTo(const QString& dbName)
{
    // ReaderThread::Release runs before any main-thread connection is closed.
    ReaderThread::Release();
    for (auto it = m_opened.begin(); it != m_opened.end();) {
        // Entries are matched by schema, so connections opened as "Fund_A" and as "fund_a" are
        // both closed.
        if (schemaOf(it->second) != schemaOf(dbName)) {
            ++it;
            continue;
        }
        if (QSqlDatabase::contains(it->first)) {
            QSqlDatabase db = QSqlDatabase::database(it->first, false);
            if (db.driverName() == kDriver)
                db.close();
        }
        // The entry leaves m_opened even when its Qt connection no longer exists. A Qt connection
        // that still exists is only closed, not removed.
        it = m_opened.erase(it);
    }
}

bool PgServer::drop(const QString& dbName, QString* error)
{
    if (!exists(dbName))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    closeConnectionsTo(dbName);
    QSqlDatabase db = adminDb();
    // One transaction on the administration connection runs LockTimeout with m_lockWaitMs
    // milliseconds, then Drop, then the commit, stopping at the first failure.
    QString e;
    // Another user's open transaction on the books holds their tables: give
    // up after a while rather than hang.
    const bool ok = db.transaction() && run(db, QStringLiteral("LockTimeout"), {QString::number(m_lockWaitMs)}, &e)
        && run(db, QStringLiteral("Drop"), {schemaOf(dbName)}, &e) && db.commit();
    if (!ok) {
        // With no error from a section, the failure came from transaction or commit, so the
        // connection's own error is used.
        if (e.isEmpty())
            e = errorText(db.lastError());
        db.rollback();
        return setError(error, QStringLiteral("无法删除数据库：") + dbName + "\n" + e);
    }
    return true;
}

bool PgServer::rename(const QString& from, const QString& to, QString* error)
{
    if (!exists(from))
        return setError(error, QStringLiteral("数据库不存在：") + from);
    if (!isValidName(to))
        return setError(error, QStringLiteral("数据库名称无效：") + to);
    if (exists(to))
        return setError(error, QStringLiteral("数据库已存在：") + to);
    closeConnectionsTo(from);
    QSqlDatabase db = adminDb();
    QString e;
    // Rename binds the old schema, the new schema and the new name as typed. Connections to the
    // old name were closed above and are not reopened.
    const bool ok = db.transaction() && run(db, QStringLiteral("LockTimeout"), {QString::number(m_lockWaitMs)}, &e)
        && run(db, QStringLiteral("Rename"), {schemaOf(from), schemaOf(to), to}, &e) && db.commit();
    if (!ok) {
        if (e.isEmpty())
            e = errorText(db.lastError());
        db.rollback();
        return setError(error, QStringLiteral("无法重命名数据库。") + "\n" + e);
    }
    return true;
}

namespace {
// A backup file opened read-only, for the restore to read.
class BackupFile {
public:
    // Each instance has its own read-only SQLite connection name, so a restore never writes to the
    // file it reads. ok() is false when the file would not open.
    explicit BackupFile(const QString& path)
        : m_name("tarn_pg_restore_" + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_ok = db.open();
    }
    ~BackupFile()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_ok = false;
};

struct SchemaObject {
    QString type, name, table, sql;
};

// The objects of a backup in the order they were made, without the backup's
// own tables.
QList<SchemaObject> objectsOf(const QSqlDatabase& db, bool* ok)
{
    // Ordering sqlite_master by rowid gives creation order, so a table comes before its indexes,
    // its triggers and the views over it. Objects without SQL text are skipped.
    QList<SchemaObject> out;
    QSqlQuery q(db);
    *ok = q.exec(QStringLiteral("select type, name, tbl_name, sql from sqlite_master where sql is not null and name "
                                "not like 'sqlite%' and name not in ('MdkFileList', 'MdkChecksum') order by rowid"));
    while (*ok && q.next())
        out << SchemaObject {
            q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return out;
}

// Copies the rows of one table; the statement's names come from the backup's
// own schema, its values are bound.
bool copyRows(const QSqlDatabase& from, const QSqlDatabase& to, const QString& table, QString* error)
{
    // The table name goes into the select unquoted, so it is checked before the read.
    static const QRegularExpression plainTable(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainTable.match(table).hasMatch())
        return setError(error, QStringLiteral("备份文件中的名称无效：") + table);
    QSqlQuery read(from);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("select * from ") + table))
        return setError(error, errorText(read.lastError()));
    // The names go into the statement: plain names only.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QSqlRecord record = read.record();
    const int width = record.count();
    QStringList columns;
    for (int i = 0; i < width; ++i)
        columns << record.fieldName(i);
    for (const QString& name : columns + QStringList {table}) {
        if (!plain.match(name).hasMatch())
            return setError(error, QStringLiteral("备份文件中的名称无效：") + name);
    }
    const QString row = '(' + QStringList(width, QStringLiteral("?")).join(',') + ')';
    // Many rows a statement: one round trip to the server for each batch,
    // not for each row.
    constexpr int kBatch = 200;
    QVariantList values;
    const auto flush = [&] {
        // The buffered row count is the value count divided by the width. A table with no columns
        // inserts nothing.
        const qsizetype rows = width ? values.size() / width : 0;
        if (rows == 0)
            return true;
        QSqlQuery write(to);
        // One insert carries every buffered row: with width 5, a full batch binds 1000 values into
        // 200 groups of "(?,?,?,?,?)". The buffer is cleared even when the insert fails.
        bool ok = write.prepare(QStringLiteral("insert into %1(%2) values %3")
                                    .arg(table, columns.join(','), QStringList(rows, row).join(',')));
        for (const QVariant& v : std::as_const(values))
            write.addBindValue(v);
        ok = ok && write.exec();
        values.clear();
        return ok || setError(error, table + ": " + errorText(write.lastError()));
    };
    while (read.next()) {
        for (int i = 0; i < width; ++i)
            values << read.value(i);
        // A flush happens each time the buffer reaches kBatch rows, and once more after the loop
        // for the remainder.
        if (values.size() >= kBatch * width && !flush())
            return false;
    }
    // next() returns false both at the end and on a read error, so the error is checked to tell
    // the two apart.
    if (read.lastError().isValid())
        return setError(error, errorText(read.lastError()));
    return flush();
}
} // namespace

// Writes the schema a restore kept, together with the current rows, as an SQLite file in the
// embedded server's format.
bool PgServer::backup(const QString& dbName, const QString& file, QString* error)
{
    if (!exists(dbName))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    QSqlDatabase db = adminDb();
    QString e;
    // This transaction only reads. It is rolled back at the end on success and failure alike.
    if (!db.transaction())
        return setError(error, errorText(db.lastError()));
    QList<SchemaObject> objects;
    bool ok = run(db, QStringLiteral("Snapshot"), {}, &e)
        && run(db, QStringLiteral("RestoreSession"), {schemaOf(dbName)}, &e);
    if (ok) {
        QSqlQuery q(db);
        ok = q.exec(section(QStringLiteral("KeptSchema")));
        // The section's columns come as type, name, sql, table, so the last two are swapped into
        // SchemaObject's order.
        while (ok && q.next())
            objects << SchemaObject {
                q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toString()};
        // Only a restored database keeps its SQLite schema, so a failing read is reported as a
        // database that was never restored from a backup.
        if (!ok)
            e = QStringLiteral("该数据库不是从备份恢复而来，不能备份：") + dbName;
    }
    const QString tmp = file + ".part";
    for (const char* suffix : {"", "-journal"})
        QFile::remove(tmp + QLatin1String(suffix));
    // A full copy of the books: private from its first byte.
    if (ok && !CreatePrivateFile(tmp)) {
        ok = false;
        e = QStringLiteral("无法写入文件：") + file;
    }
    if (ok) {
        // The same SQLite file the embedded server writes: the schema as it
        // came, then the rows as they are now.
        const QString name = "tarn_pg_backup_" + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase out = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            out.setDatabaseName(tmp);
            // Everything goes into the SQLite file in one transaction.
            ok = out.open() && out.transaction();
            const auto ddl = [&](const QString& statement) {
                QSqlQuery q(out);
                return q.exec(statement) || setError(&e, errorText(q.lastError()));
            };
            // A table changed by an upgrade since it was restored: its
            // "alter" statements follow it, before its rows are copied.
            for (const SchemaObject& o : std::as_const(objects)) {
                // Each table is created first, then given its kept alter statements, matched by
                // table name without regard to case. Only then are its rows copied, so the rows
                // fit the altered columns.
                if (!ok || o.type != QLatin1String("table"))
                    continue;
                ok = ddl(o.sql);
                for (const SchemaObject& a : std::as_const(objects)) {
                    if (ok && a.type == QLatin1String("alter") && a.table.compare(o.name, Qt::CaseInsensitive) == 0)
                        ok = ddl(a.sql);
                }
                ok = ok && copyRows(db, out, o.name, &e);
            }
            // Indexes, views and triggers come after every table's rows, so copying fires no
            // trigger in the file.
            for (const SchemaObject& o : std::as_const(objects)) {
                if (ok && o.type != QLatin1String("table") && o.type != QLatin1String("alter"))
                    ok = ddl(o.sql);
            }
            ok = ok && out.commit();
            if (!ok && e.isEmpty())
                e = errorText(out.lastError());
            out.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // On failure the partial file and its journal are removed, and the target file is never
    // touched.
    db.rollback();
    if (!ok) {
        for (const char* suffix : {"", "-journal"})
            QFile::remove(tmp + QLatin1String(suffix));
        return setError(error, QStringLiteral("备份数据库失败：") + dbName + "\n" + e);
    }
    return FinishBackup(tmp, dbName, file, error);
}

// A temporary SqliteServer with an empty data directory does the reading, so both servers check
// backups the same way.
BackupCheck PgServer::readBackupNames(const QString& file, BackupNames* names) const
{
    // The check reads the file only; no data directory is touched.
    return SqliteServer(QString()).readBackupNames(file, names);
}

bool PgServer::restore(const QString& file, const QString& dbName, QString* error)
{
    if (!isValidName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    if (!ready(error))
        return false;
    // The whole proof (an SQLite file this program wrote, its names, its
    // tables, the digest of its content) before anything is touched.
    if (readBackupNames(file, nullptr) != BackupCheck::Ok)
        return setError(error, QStringLiteral("备份文件已损坏或不是本软件的备份文件。"));
    // The file is opened and listed only after the full check passes. Open connections are closed
    // only after both steps, so a bad backup leaves the current books as they were.
    BackupFile backup(file);
    bool listed = false;
    // A file that will not open and a schema that cannot be listed both leave listed false.
    const QList<SchemaObject> objects = backup.ok() ? objectsOf(backup.db(), &listed) : QList<SchemaObject>();
    if (!listed)
        return setError(error, QStringLiteral("备份文件已损坏。"));
    closeConnectionsTo(dbName);

    // One transaction: the books are loaded into a schema of their own and
    // swapped in; until the commit nobody sees a thing, and a failure leaves
    // the old books as they were.
    QSqlDatabase db = adminDb();
    // The staging schema takes 16 hex digits of a UUID, so loading never collides with an existing
    // account set.
    const QString staging = "tarn_restore_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
    QString e;
    const auto ddl = [&](const QString& statement) {
        QSqlQuery q(db);
        return q.exec(PgStatement(statement)) || setError(&e, errorText(q.lastError()));
    };
    bool ok = db.transaction();
    if (!ok)
        e = errorText(db.lastError());
    // In order: create the staging schema, move the session onto it, defer reference checks so
    // rows may arrive in any order, then run KeepSchema.
    ok = ok && run(db, QStringLiteral("Create"), {staging, staging}, &e)
        && run(db, QStringLiteral("RestoreSession"), {staging}, &e) && run(db, QStringLiteral("DeferChecks"), {}, &e)
        && run(db, QStringLiteral("KeepSchema"), {}, &e);
    for (qsizetype i = 0; ok && i < objects.size(); ++i) {
        const SchemaObject& o = objects[i];
        // Each object's SQLite text is kept with its 1-based position; the first object is stored
        // as 1.
        ok = run(db, QStringLiteral("KeepSchemaRow"), {i + 1, o.type, o.name, o.table, o.sql}, &e);
    }
    // Tables, their rows, then what reads them: indexes, views and triggers
    // (made after the rows, so the copy fires none).
    for (const SchemaObject& o : objects) {
        if (ok && o.type == QLatin1String("table"))
            ok = ddl(o.sql) && copyRows(backup.db(), db, o.name, &e);
    }
    // CheckNow runs once every table's rows are in, when load order no longer matters.
    ok = ok && run(db, QStringLiteral("CheckNow"), {}, &e);
    for (const SchemaObject& o : objects) {
        if (ok && o.type != QLatin1String("table"))
            ok = ddl(o.sql);
    }
    // The old books are dropped only now, under the lock timeout and inside the same transaction.
    // A restore to a new name skips this step.
    if (ok && exists(dbName)) {
        ok = run(db, QStringLiteral("LockTimeout"), {QString::number(m_lockWaitMs)}, &e)
            && run(db, QStringLiteral("Drop"), {schemaOf(dbName)}, &e);
    }
    // The staging schema takes the target's schema name. The commit makes the drop and the rename
    // visible together; a rollback also discards the staging schema.
    ok = ok && run(db, QStringLiteral("Rename"), {staging, schemaOf(dbName), dbName}, &e);
    ok = ok && db.commit();
    if (!ok) {
        if (e.isEmpty())
            e = errorText(db.lastError());
        db.rollback();
        return setError(error, QStringLiteral("恢复数据库失败：") + dbName + "\n" + e);
    }
    return true;
}

QString PgServer::fileOf(const QString& dbName) const
{
    // The same identity text open() notes for this account set.
    return m_settings.describe() + '#' + schemaOf(dbName);
}

// Records a schema change in the SQLite form a restored database keeps, so a later backup can
// replay it. Trailing semicolons are cut from the statement first.
bool PgKeepSchemaChange(const QSqlDatabase& db, const QString& sqliteStatement, QString* error)
{
    static const QRegularExpression create(
        QStringLiteral("^create\\s+(?:unique\\s+)?(table|index|view|trigger)\\s+(?:if\\s+not\\s+exists\\s+)?(\\w+)"
                       "(?:.*?\\bon\\s+(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression drop(
        QStringLiteral("^drop\\s+(table|index|view|trigger)\\s+(?:if\\s+exists\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(
        QStringLiteral("^alter\\s+table\\s+(\\w+)\\s"), QRegularExpression::CaseInsensitiveOption);
    QString statement = sqliteStatement.trimmed();
    while (statement.endsWith(';'))
        statement.chop(1);
    QVariant kept;
    // Only a database restored from a backup keeps its SQLite form.
    if (!run(db, QStringLiteral("HasKeptSchema"), {}, error, &kept))
        return false;
    // A database without a kept schema records nothing and reports success.
    if (!kept.toBool())
        return true;
    if (const QRegularExpressionMatch m = create.match(statement); m.hasMatch()) {
        const QString type = m.captured(1).toLower();
        // An index or trigger belongs to the table named after "on": "create index IX_A on
        // Acc(Code)" gives index IX_A of table Acc. A table or view belongs to itself.
        const QString table = type == QLatin1String("index") || type == QLatin1String("trigger") ? m.captured(3)
                                                                                                 : m.captured(2);
        return run(db, QStringLiteral("KeepSchemaChange"), {type, m.captured(2), table, statement}, error);
    }
    if (const QRegularExpressionMatch m = drop.match(statement); m.hasMatch()) {
        const bool table = m.captured(1).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
        // A dropped table passes its own name as the table. Any other dropped object passes an
        // empty table.
        return run(db, QStringLiteral("ForgetSchemaObject"), {m.captured(2), table ? m.captured(2) : QString()}, error);
    }
    // An alter table is kept as type "alter" under its table, the form backup() replays right
    // after creating that table.
    if (const QRegularExpressionMatch m = alter.match(statement); m.hasMatch())
        return run(db, QStringLiteral("KeepSchemaChange"), {QStringLiteral("alter"), m.captured(1), m.captured(1), statement}, error);
    return true;
}

// Rebuilds a restored database's views from their kept SQLite form, translated again through
// PgStatement.
bool PgRefreshViews(const QSqlDatabase& db, QString* error)
{
    QVariant kept;
    if (!run(db, QStringLiteral("HasKeptSchema"), {}, error, &kept))
        return false;
    if (!kept.toBool())
        return true;
    QSqlQuery q(db);
    if (!q.exec(section(QStringLiteral("KeptViews"))))
        return setError(error, errorText(q.lastError()));
    QStringList names, definitions;
    while (q.next()) {
        names << q.value(0).toString();
        definitions << q.value(1).toString();
    }
    q.finish();
    // Dropped first, all of them: a view may read another.
    for (const QString& name : std::as_const(names)) {
        if (!q.exec(QStringLiteral("drop view if exists %1 cascade").arg(name)))
            return setError(error, errorText(q.lastError()));
    }
    // Each view is recreated in the order KeptViews returned it, after all views have been
    // dropped.
    for (const QString& definition : std::as_const(definitions)) {
        if (!q.exec(PgStatement(definition)))
            return setError(error, errorText(q.lastError()));
    }
    return true;
}
