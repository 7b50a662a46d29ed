#include "DbServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <cstdio>
#include <fcntl.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include "AppHome.h"
#include "Clock.h"
#include "PgServer.h"
#include "ReaderThread.h"

namespace {
constexpr int kMdkApplicationId = 0x4D444B31; // "MDK1"
std::unique_ptr<DbServer> g_server;

sqlite3* handleOf(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QDate argDate(sqlite3_value* v)
{
    return QDate::fromString(argText(v).left(10), Qt::ISODate);
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnToday(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, Clock::today().toString(Qt::ISODate));
}

void fnReplicate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = sqlite3_value_int(argv[1]);
    resultText(ctx, n > 0 && n < 100000 ? argText(argv[0]).repeated(n) : QString());
}

void fnTreeIndent(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int levels = int(argText(argv[0]).size()) / 4 - 1;
    resultText(ctx, QString(QChar(0x3000)).repeated(qMax(0, levels)) + '*');
}

void fnDaysBetween(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate a = argDate(argv[0]), b = argDate(argv[1]);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, a.daysTo(b));
}

void fnAddDays(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = argDate(argv[0]);
    if (!d.isValid() || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, d.addDays(sqlite3_value_int64(argv[1])).toString(Qt::ISODate));
}

void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = argDate(argv[0]);
    if (!d.isValid() || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, d.addMonths(sqlite3_value_int(argv[1])).toString(Qt::ISODate));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// Account books are private: database and backup files are readable by their
// owner only.
void OwnerOnly(const QString& path)
{
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A database file and the side files SQLite keeps beside it. A copy whose
// journal outlives it would have that journal rolled into the next file of
// the same name, so they always go together.
void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

bool anyDatabaseFileLeft(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    }
    return false;
}

// Copies a file into a new private file (see CreatePrivateFile).
bool copyPrivate(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly) || !CreatePrivateFile(to))
        return false;
    QFile out(to);
    bool ok = out.open(QIODevice::WriteOnly);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    ok = ok && in.error() == QFile::NoError && out.flush();
    out.close();
    if (!ok)
        QFile::remove(to);
    return ok;
}

// What a failure on a restore's copy means, in words the user can act on:
// the disk, the rights on the data directory, or the backup itself.
QString restoreProblem(const QSqlError& e)
{
    switch (e.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足，不能恢复。请清理磁盘后再试。");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("数据目录没有写入权限，不能恢复。请检查数据目录的权限。");
    case SQLITE_IOERR:
        return QStringLiteral("读写文件出错，不能恢复。请检查磁盘后再试。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbErrorMessage(e);
    default:
        return QStringLiteral("备份文件已损坏或不是本软件的备份文件。");
    }
}

bool isSqliteFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Opens a private connection to a file for the server's own work.
class ScratchConnection {
public:
    explicit ScratchConnection(const QString& path, bool readOnly = false)
        : m_name("tarn_scratch_" + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_ok = db.open();
        if (m_ok) {
            // The server's own work obeys the same rules as the program's
            // connections: references checked, and a busy file waited for.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
        }
    }
    ~ScratchConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // sql with its "?" values bound in order.
    bool exec(const QString& sql, QString* error = nullptr, const QVariantList& binds = {})
    {
        QSqlQuery q(db());
        const bool prepared = q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        if (prepared && q.exec())
            return true;
        m_lastError = q.lastError();
        if (error)
            *error = DbErrorMessage(m_lastError);
        return false;
    }
    QSqlError lastError() const { return m_lastError; }

private:
    QString m_name;
    bool m_ok = false;
    QSqlError m_lastError;
};

// A digest of a database's whole content: its schema and every row of every
// table, in a fixed order, leaving out the table that stores the digest. A
// backup carries the digest of what it holds; a restore recomputes it.
QString contentDigest(const QSqlDatabase& db, bool* ok)
{
    *ok = false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery schema(db);
    if (!schema.exec(QStringLiteral("select type, name, coalesce(sql, '') from sqlite_master "
                                    "where name not like 'sqlite%' and name <> 'MdkChecksum' order by type, name")))
        return QString();
    QStringList tables;
    while (schema.next()) {
        for (int i = 0; i < 3; ++i) {
            hash.addData(schema.value(i).toString().toUtf8());
            hash.addData(QByteArrayView("\x1f", 1));
        }
        if (schema.value(0).toString() == QLatin1String("table"))
            tables << schema.value(1).toString();
    }
    for (const QString& table : std::as_const(tables)) {
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        QString quoted = table;
        quoted.replace('"', QStringLiteral("\"\""));
        if (!rows.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(quoted)))
            return QString();
        const int columns = rows.record().count();
        while (rows.next()) {
            for (int i = 0; i < columns; ++i) {
                const QVariant v = rows.value(i);
                const char tag = v.isNull() ? 'N' : char('A' + (v.typeId() % 20));
                hash.addData(QByteArrayView(&tag, 1));
                hash.addData(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
                hash.addData(QByteArrayView("\x1e", 1));
            }
        }
        if (rows.lastError().isValid())
            return QString();
    }
    *ok = true;
    return QString::fromLatin1(hash.result().toHex());
}

bool hasRows(QSqlQuery& q, const QString& table)
{
    return q.exec(QStringLiteral("select count(*) from ") + table) && q.next() && q.value(0).toLongLong() > 0;
}

// Whether an open file is a backup this program wrote, untouched since: its
// application id, the names it records, the tables and version of an account
// set or of the catalogue, and the digest of its content.
BackupCheck verifyBackup(const QSqlDatabase& db, BackupNames* names)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next() || q.value(0).toInt() != kMdkApplicationId)
        return BackupCheck::NotABackup;
    q.finish();
    if (!q.exec(QStringLiteral("select LogicalName, Type from MdkFileList")))
        return BackupCheck::NotABackup;
    BackupNames n;
    while (q.next()) {
        const QString type = q.value(1).toString().trimmed().toUpper();
        if (type == QLatin1String("D") && n.dataName.isEmpty())
            n.dataName = q.value(0).toString();
        else if (type == QLatin1String("L") && n.logName.isEmpty())
            n.logName = q.value(0).toString();
    }
    q.finish();
    if (n.dataName.isEmpty() || n.logName.isEmpty())
        return BackupCheck::NoDatabase;
    const bool accountSet
        = hasRows(q, QStringLiteral("Z_DBVersion")) && q.exec(QStringLiteral("select 1 from T_Options limit 1"));
    q.finish();
    const bool catalogue = !accountSet && hasRows(q, QStringLiteral("DBVersion"))
        && q.exec(QStringLiteral("select 1 from AccList limit 1"));
    q.finish();
    if (!accountSet && !catalogue)
        return BackupCheck::NotABackup;
    if (!q.exec(QStringLiteral("select Sha256 from MdkChecksum")) || !q.next())
        return BackupCheck::NotABackup;
    const QString stored = q.value(0).toString();
    q.finish();
    bool ok = false;
    if (contentDigest(db, &ok) != stored || !ok)
        return BackupCheck::NotABackup;
    if (names)
        *names = n;
    return BackupCheck::Ok;
}

bool setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

bool CreatePrivateFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool IsSafeDatabaseName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name.contains(QStringLiteral("..")))
        return false;
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ascii
            = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        const bool cjk = (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
        if (!ascii && !cjk)
            return false;
    }
    return true;
}

void RegisterSqlHelpers(QSqlDatabase& db)
{
    sqlite3* h = handleOf(db);
    if (!h)
        return;
    RegisterSqlHelpers(h);
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
    q.exec(QStringLiteral("PRAGMA cache_size=-16000"));
    // A commit the program reported is on the disk, whatever happens next.
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void RegisterSqlHelpers(sqlite3* h)
{
    if (!h)
        return;
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "getdate", 0, SQLITE_UTF8, nullptr, fnGetDate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "today", 0, SQLITE_UTF8, nullptr, fnToday, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "replicate", 2, det, nullptr, fnReplicate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "treeindent", 1, det, nullptr, fnTreeIndent, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "daysbetween", 2, det, nullptr, fnDaysBetween, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "adddays", 2, det, nullptr, fnAddDays, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "addmonths", 2, det, nullptr, fnAddMonths, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "len", 1, det, nullptr, fnLen, nullptr, nullptr, nullptr);
}

SqliteServer::SqliteServer(const QString& dataDir)
    : m_dir(QDir::cleanPath(dataDir))
{
}

bool SqliteServer::checkServer(QString* error) const
{
    QDir dir(m_dir);
    if (!dir.exists() && !QDir().mkpath(m_dir))
        return setError(error, QStringLiteral("无法创建数据目录：") + m_dir);
    QFile probe(m_dir + "/.tarn_write_probe");
    if (!probe.open(QIODevice::WriteOnly))
        return setError(error, QStringLiteral("数据目录不可写：") + m_dir);
    probe.close();
    probe.remove();
    return true;
}

QString SqliteServer::fileOf(const QString& dbName) const
{
    return m_dir + "/" + dbName + ".db";
}

QString SqliteServer::describe() const
{
    return QStringLiteral("本机：") + QDir::toNativeSeparators(m_dir);
}

QStringList SqliteServer::databases() const
{
    QStringList out;
    for (const QFileInfo& fi : QDir(m_dir).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
        out << fi.completeBaseName();
    return out;
}

bool SqliteServer::exists(const QString& dbName) const
{
    return IsSafeDatabaseName(dbName) && QFileInfo::exists(fileOf(dbName));
}

bool SqliteServer::open(const QString& connectionName, const QString& dbName, QString* error)
{
    if (QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase old = QSqlDatabase::database(connectionName, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    if (!IsSafeDatabaseName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    const QString path = fileOf(dbName);
    if (!QFileInfo::exists(path))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    // The header is checked by SQLite itself, never by reading the file with
    // a handle of our own: on POSIX systems closing any handle on a file drops
    // every lock the process holds on it, so a second look at a database that
    // another connection has open would leave the books unguarded, and an
    // outside program could then take the write-ahead log away from under
    // the program. An empty file would be taken by SQLite for a new database.
    if (QFileInfo(path).size() == 0)
        return setError(error, QStringLiteral("数据库文件已损坏：") + dbName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    if (!db.open())
        return setError(error, DbErrorMessage(db.lastError()));
    RegisterSqlHelpers(db);
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QSqlError e = probe.lastError();
        probe.finish();
        db.close();
        const int code = e.nativeErrorCode().toInt() & 0xff;
        return setError(error,
            code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? QStringLiteral("数据库文件已损坏：") + dbName
                                                            : DbErrorMessage(e));
    }
    probe.finish();
    // Write-ahead logging: readers never block the one who saves, and a save
    // never blocks the readers.
    probe.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    return true;
}

bool SqliteServer::create(const QString& dbName, QString* error)
{
    if (!IsSafeDatabaseName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    if (!checkServer(error))
        return false;
    if (exists(dbName))
        return setError(error, QStringLiteral("数据库已存在：") + dbName);
    {
        ScratchConnection c(fileOf(dbName));
        if (!c.ok() || !c.exec(QStringLiteral("PRAGMA user_version=1")))
            return setError(error, QStringLiteral("创建数据库失败：") + dbName);
    }
    OwnerOnly(fileOf(dbName));
    return true;
}

void SqliteServer::closeConnectionsTo(const QString& filePath)
{
    ReaderThread::Release();
    const QString target = QFileInfo(filePath).absoluteFilePath();
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driverName() == QLatin1String("QSQLITE") && QFileInfo(db.databaseName()).absoluteFilePath() == target)
            db.close();
    }
}

bool SqliteServer::drop(const QString& dbName, QString* error)
{
    if (!exists(dbName))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    const QString path = fileOf(dbName);
    closeConnectionsTo(path);
    QFile::remove(path + "-journal");
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    if (!QFile::remove(path))
        return setError(error, QStringLiteral("无法删除数据库文件：") + path);
    return true;
}

bool SqliteServer::rename(const QString& from, const QString& to, QString* error)
{
    if (!exists(from))
        return setError(error, QStringLiteral("数据库不存在：") + from);
    if (!IsSafeDatabaseName(to))
        return setError(error, QStringLiteral("数据库名称无效：") + to);
    if (exists(to))
        return setError(error, QStringLiteral("数据库已存在：") + to);
    closeConnectionsTo(fileOf(from));
    if (!QFile::rename(fileOf(from), fileOf(to)))
        return setError(error, QStringLiteral("无法重命名数据库文件。"));
    return true;
}

bool SqliteServer::backup(const QString& dbName, const QString& file, QString* error)
{
    if (!exists(dbName))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    // The part file is a full copy of the books: private from its first byte.
    // One left by a backup that was killed goes first.
    const QString tmp = file + ".part";
    removeDatabaseFiles(tmp);
    if (!CreatePrivateFile(tmp))
        return setError(error, QStringLiteral("无法写入文件：") + file);
    QString e;
    bool copied = false;
    {
        ScratchConnection src(fileOf(dbName), true);
        copied = src.ok() && src.exec(QStringLiteral("VACUUM INTO ?"), &e, {tmp});
        if (!src.ok())
            e = QStringLiteral("无法打开数据库：") + dbName;
    }
    if (!copied) {
        removeDatabaseFiles(tmp);
        return setError(error, e);
    }
    return FinishBackup(tmp, dbName, file, error);
}

bool FinishBackup(const QString& tmp, const QString& dbName, const QString& file, QString* error)
{
    bool sealed = false;
    QString e;
    {
        ScratchConnection dst(tmp);
        const bool ok = dst.ok()
            && dst.exec(QStringLiteral("create table MdkFileList(LogicalName text, PhysicalName text, Type text)"), &e)
            && dst.exec(QStringLiteral("insert into MdkFileList values(?, ?, 'D')"), &e, {dbName, dbName + ".db"})
            && dst.exec(QStringLiteral("insert into MdkFileList values(?, ?, 'L')"), &e,
                {dbName + "_log", dbName + ".db-journal"})
            && dst.exec(QStringLiteral("PRAGMA application_id=%1").arg(kMdkApplicationId), &e);
        bool digested = false;
        const QString digest = ok ? contentDigest(dst.db(), &digested) : QString();
        sealed = ok && digested && dst.exec(QStringLiteral("create table MdkChecksum(Sha256 text)"), &e)
            && dst.exec(QStringLiteral("insert into MdkChecksum values(?)"), &e, {digest});
        if (!sealed && e.isEmpty())
            e = QStringLiteral("无法写入文件：") + file;
    }
    if (!sealed) {
        removeDatabaseFiles(tmp);
        return setError(error, e);
    }
    OwnerOnly(tmp);
    // rename() puts the new backup in the place of an old one of the same
    // name in one step: at every moment one of the two is there, whole.
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file).constData()) != 0) {
        removeDatabaseFiles(tmp);
        return setError(error, QStringLiteral("无法写入文件：") + file);
    }
    return true;
}

BackupCheck SqliteServer::readBackupNames(const QString& file, BackupNames* names) const
{
    if (!QFileInfo(file).isFile() || !isSqliteFile(file))
        return BackupCheck::NotABackup;
    ScratchConnection c(file, true);
    if (!c.ok())
        return BackupCheck::NotABackup;
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))
        return BackupCheck::NotABackup;
    q.finish();
    return verifyBackup(c.db(), names);
}

bool SqliteServer::restore(const QString& file, const QString& dbName, QString* error)
{
    if (!IsSafeDatabaseName(dbName))
        return setError(error, QStringLiteral("数据库名称无效：") + dbName);
    if (!checkServer(error))
        return false;
    // The full proof (names, tables, digest) runs once, on the copy below.
    if (!QFileInfo(file).isFile() || !isSqliteFile(file))
        return setError(error, QStringLiteral("备份文件无效：") + file);
    const QString target = fileOf(dbName);
    const QString tmp = target + ".restoring";
    // A restore killed midway left its copy behind, perhaps with a hot
    // journal: SQLite would roll that journal into the fresh copy and make a
    // good backup look damaged. The leftovers go first, all of them.
    removeDatabaseFiles(tmp);
    if (anyDatabaseFileLeft(tmp))
        return setError(error, QStringLiteral("无法删除上次恢复留下的临时文件：") + tmp);
    if (!copyPrivate(file, tmp)) {
        removeDatabaseFiles(tmp);
        return setError(error, QStringLiteral("无法复制备份文件。"));
    }
    QString failure;
    {
        ScratchConnection c(tmp);
        QString e;
        // The copy is what gets restored, so the copy is what is proved.
        if (!c.ok() || verifyBackup(c.db(), nullptr) != BackupCheck::Ok) {
            failure = QStringLiteral("备份文件已损坏或不是本软件的备份文件。");
        } else if (!c.exec(QStringLiteral("drop table if exists MdkFileList"), &e)
            || !c.exec(QStringLiteral("drop table if exists MdkChecksum"), &e)
            || !c.exec(QStringLiteral("PRAGMA application_id=0"), &e)) {
            failure = restoreProblem(c.lastError());
        } else {
            QSqlQuery check(c.db());
            if (!check.exec(QStringLiteral("PRAGMA integrity_check")))
                failure = restoreProblem(check.lastError());
            else if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
                failure = QStringLiteral("备份文件已损坏或不是本软件的备份文件。");
        }
    }
    if (!failure.isEmpty()) {
        removeDatabaseFiles(tmp);
        return setError(error, failure);
    }
    closeConnectionsTo(target);
    // A journal left by an interrupted transaction belongs to the old file; let
    // SQLite roll it back before the swap, so it can never be applied to the
    // restored file afterwards.
    // The same for a write-ahead log: its pages go into the old file (and the
    // log away) when the last connection closes.
    if (QFileInfo::exists(target + "-journal") || QFileInfo::exists(target + "-wal")) {
        ScratchConnection old(target);
        if (old.ok())
            old.exec(QStringLiteral("select count(*) from sqlite_master"));
    }
    if (QFileInfo::exists(target + "-journal") || QFileInfo::exists(target + "-wal")) {
        removeDatabaseFiles(tmp);
        return setError(error, QStringLiteral("数据库正在使用中，不能恢复：") + target);
    }
    QFile::remove(target + "-shm");
    // rename() replaces the old file atomically on the same file system.
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        removeDatabaseFiles(tmp);
        return setError(error, QStringLiteral("无法替换数据库文件：") + target);
    }
    return true;
}

QString ServerDataRoot()
{
    QSettings ini(AppHome::homeDir() + "/TarnFund.ini", QSettings::IniFormat);
    QString root = ini.value(QStringLiteral("Server/DataRoot")).toString().trimmed();
    if (root.isEmpty())
        root = AppHome::homeDir();
    return QDir::cleanPath(root);
}

QString ServerDataDir()
{
    return ServerDataRoot() + "/Data";
}

DbServer& Server()
{
    if (!g_server) {
        // The server holds connections of Qt's database registry, which must
        // not outlive the application object: it goes with it, never at exit.
        static bool cleanupRegistered = false;
        if (!cleanupRegistered && QCoreApplication::instance()) {
            qAddPostRoutine([] { g_server.reset(); });
            cleanupRegistered = true;
        }
        const QString iniFile = AppHome::homeDir() + "/TarnFund.ini";
        const QSettings ini(iniFile, QSettings::IniFormat);
        if (ini.value(QStringLiteral("Server/Type"))
                .toString()
                .trimmed()
                .compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)
            == 0)
            g_server = std::make_unique<PgServer>(PgSettings::fromIni(iniFile));
        else
            g_server = std::make_unique<SqliteServer>(ServerDataDir());
    }
    return *g_server;
}

void SetServer(std::unique_ptr<DbServer> server)
{
    ReaderThread::Release(); // its connection is the old server's
    g_server = std::move(server);
}

QString DbErrorMessage(const QSqlError& error)
{
    // PostgreSQL reports a five-character SQLSTATE; SQLite's result codes
    // have four digits at most.
    const QString state = error.nativeErrorCode();
    if (state.size() == 5) {
        if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001")
            || state == QLatin1String("57014"))
            return QStringLiteral("账套数据正被其他用户或程序使用，请稍候再试；"
                                  "如果一直如此，请关闭其他正在使用本账套的程序。");
        if (state == QLatin1String("53100"))
            return QStringLiteral("数据库服务器的磁盘空间不足，数据没有保存。请联系服务器的管理员。");
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
            return QStringLiteral("与数据库服务器的连接已断开，数据没有保存。请检查网络后重新登录。");
        const QString db = error.databaseText().trimmed();
        return db.isEmpty() ? error.text().trimmed() : db;
    }
    bool ok = false;
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok) {
        switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("账套数据正被其他用户或程序使用，请稍候再试；"
                                  "如果一直如此，请关闭其他正在使用本账套的程序。");
        case SQLITE_FULL:
            return QStringLiteral("磁盘空间不足，数据没有保存。请清理磁盘后再试。");
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return QStringLiteral("账套数据文件只读或没有写入权限，数据没有保存。请检查数据目录的权限。");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("账套数据文件已损坏，请用备份恢复账套。");
        case SQLITE_IOERR:
            return QStringLiteral("读写账套数据文件出错，请检查磁盘后再试。");
        default:
            break;
        }
    }
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

bool IsPostgres(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

bool LockForTransaction(const QSqlDatabase& db, const QString& name, QString* error)
{
    if (!IsPostgres(db))
        return true;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select pg_advisory_xact_lock(hashtext(upper(?)))"));
    q.addBindValue(name);
    if (q.exec())
        return true;
    if (error)
        *error = DbErrorMessage(q.lastError());
    return false;
}

QStringList DbTableColumns(const QSqlDatabase& db, const QString& table, QStringList* primaryKey, QString* error)
{
    QSqlQuery q(db);
    bool ok;
    if (IsPostgres(db)) {
        q.prepare(QStringLiteral("select a.attname as name, case when i.indrelid is null then 0 else 1 end as pk"
                                 " from pg_attribute a left join pg_index i on i.indrelid=a.attrelid"
                                 " and i.indisprimary and a.attnum = any(i.indkey)"
                                 " where a.attrelid = to_regclass(?::text) and a.attnum > 0 and not a.attisdropped"
                                 " order by a.attnum"));
        q.addBindValue(table);
        ok = q.exec();
    } else {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        ok = plain.match(table).hasMatch() && q.exec("PRAGMA table_info(" + table + ")");
    }
    QStringList columns;
    if (primaryKey)
        primaryKey->clear();
    if (!ok) {
        if (error)
            *error = q.lastError().isValid() ? q.lastError().text() : QStringLiteral("表名无效：") + table;
        return columns;
    }
    while (q.next()) {
        columns << q.value(QStringLiteral("name")).toString();
        if (primaryKey && q.value(QStringLiteral("pk")).toInt() > 0)
            primaryKey->append(columns.last());
    }
    return columns;
}

namespace {
QHash<QString, QString>& openedDatabases()
{
    static QHash<QString, QString> opened;
    return opened;
}
} // namespace

void NoteOpenedDatabase(const QString& connectionName, const QString& identity)
{
    openedDatabases().insert(connectionName, identity);
}

QString DatabaseIdentity(const QSqlDatabase& db)
{
    if (!IsPostgres(db))
        return db.databaseName();
    return openedDatabases().value(db.connectionName());
}

bool InTransaction(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The PostgreSQL driver's handle is libpq's PGconn (struct pg_conn).
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0)) {
        PGconn* pg = *static_cast<PGconn* const*>(v.constData());
        const PGTransactionStatusType status = pg ? PQtransactionStatus(pg) : PQTRANS_UNKNOWN;
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }
    sqlite3* h = handleOf(const_cast<QSqlDatabase&>(db));
    return h && sqlite3_get_autocommit(h) == 0;
}

bool IsCompleteStatement(const QString& sql)
{
    return sqlite3_complete(sql.toUtf8().constData()) != 0;
}
