#include "PgServer.h"

#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUuid>

#include "Clock.h"

namespace {
const QString kDriver = QStringLiteral("QPSQL");
const QString kScript = QStringLiteral(":/sql/platform/PgServer.sql");
// The comment on schema tarn$sys that the install section writes last.
const QString kHelperVersion = QStringLiteral("TarnFund 1");

QString section(const QString& name)
{
    static const QString text = [] {
        QFile f(kScript);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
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
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// Runs a section with its "?" values bound in order.
bool run(const QSqlDatabase& db, const QString& name, const QVariantList& binds = {}, QString* error = nullptr,
    QVariant* first = nullptr)
{
    QSqlQuery q(db);
    bool ok = q.prepare(section(name));
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        return setError(error, errorText(q.lastError()));
    if (first)
        *first = q.next() ? q.value(0) : QVariant();
    return true;
}

QString clockSetting()
{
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

PgServer::PgServer(const PgSettings& settings)
    : m_settings(settings)
    , m_adminName("tarn_pg_admin_" + QUuid::createUuid().toString(QUuid::Id128))
{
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
    for (QChar& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return s;
}

bool PgServer::isValidName(const QString& dbName)
{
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
    if (!db.isValid())
        return setError(error, QStringLiteral("没有安装 PostgreSQL 数据库驱动（Qt 的 QPSQL）。"));
    if (!db.isOpen() && !connect(db, error))
        return false;
    if (m_installed)
        return true;
    // A broken connection is found here rather than in the middle of a change.
    QVariant version;
    if (!run(db, QStringLiteral("Version"), {}, error, &version)) {
        db.close();
        if (!connect(db, error) || !run(db, QStringLiteral("Version"), {}, error, &version))
            return false;
    }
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
    return run(adminDb(), QStringLiteral("Exists"), {schemaOf(dbName)}, nullptr, &n) && n.toInt() > 0;
}

bool PgServer::open(const QString& connectionName, const QString& dbName, QString* error)
{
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
    const bool ok = run(db, QStringLiteral("Session"), {schemaOf(dbName)}, &e)
        && run(db, QStringLiteral("Clock"), {clockSetting()}, &e);
    if (!ok) {
        db.close();
        return setError(error, e);
    }
    // "Now" is the program's local time; a zone the server does not know
    // leaves the server's own.
    run(db, QStringLiteral("TimeZone"), {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    m_opened[connectionName] = dbName;
    return true;
}

void PgServer::pushClock()
{
    const QString value = clockSetting();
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
    if (!run(adminDb(), QStringLiteral("Create"), {schemaOf(dbName), dbName}, &e))
        return setError(error, QStringLiteral("创建数据库失败：") + dbName + "\n" + e);
    return true;
}

void PgServer::closeConnectionsTo(const QString& dbName)
{
    for (auto it = m_opened.begin(); it != m_opened.end();) {
        if (schemaOf(it->second) != schemaOf(dbName)) {
            ++it;
            continue;
        }
        if (QSqlDatabase::contains(it->first)) {
            QSqlDatabase db = QSqlDatabase::database(it->first, false);
            if (db.driverName() == kDriver)
                db.close();
        }
        it = m_opened.erase(it);
    }
}

bool PgServer::drop(const QString& dbName, QString* error)
{
    if (!exists(dbName))
        return setError(error, QStringLiteral("数据库不存在：") + dbName);
    closeConnectionsTo(dbName);
    QSqlDatabase db = adminDb();
    QString e;
    // Another user's open transaction on the books holds their tables: give
    // up after a while rather than hang.
    const bool ok = db.transaction() && run(db, QStringLiteral("LockTimeout"), {QString::number(m_lockWaitMs)}, &e)
        && run(db, QStringLiteral("Drop"), {schemaOf(dbName)}, &e) && db.commit();
    if (!ok) {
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

bool PgServer::backup(const QString&, const QString&, QString* error)
{
    return setError(error, QStringLiteral("数据库服务器 %1 上的账套暂不能备份。").arg(m_settings.describe()));
}

BackupCheck PgServer::readBackupNames(const QString& file, BackupNames* names) const
{
    // The check reads the file only; no data directory is touched.
    return SqliteServer(QString()).readBackupNames(file, names);
}

bool PgServer::restore(const QString&, const QString&, QString* error)
{
    return setError(error, QStringLiteral("数据库服务器 %1 上暂不能恢复账套。").arg(m_settings.describe()));
}

QString PgServer::fileOf(const QString& dbName) const
{
    return m_settings.describe() + '#' + schemaOf(dbName);
}
