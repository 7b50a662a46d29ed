/*
 * Manages the two named Qt SQL connections held by the one TLinkData object (the server or
 * catalogue one, and the account-set one) and runs statements, key and code generation, restores
 * and file storage on them. Statements go through execBound, which first reads any pending select
 * on the connection to its end; on PostgreSQL, statements without values go to execOnServer, so
 * table definitions get the server's form and the kept SQLite schema follows them. Key generation
 * locks the table's counter name for the transaction, reads its T_CurrMaxID row and the table's
 * highest key, and writes back the larger one. Routines without a connection argument use UserDB,
 * so ConnectAccountSet must have succeeded before they are called.
 */
#include "LinkDM.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "Clock.h"
#include "DataSet.h"
#include "DbServer.h"
#include "MWStdFun.h"
#include "PgSchema.h"
#include "PgServer.h"
#include "SqlQuote.h"
#include "SqlTransaction.h"

// The ATTACH statement in ConnectAccountSet spells this same name as its alias, so the two must
// change together.
const QString kCatalogueDB = QStringLiteral("VexaFundAccList");

namespace {
// Qt connection names: AccListDB() and UserDB() look the connections up by these, and
// closeConnection removes them.
const QString kAccListConn = QStringLiteral("AccListDB");
const QString kUserConn = QStringLiteral("UserDB");
const QString kMaster = QStringLiteral("master");

// Does nothing for a name that was never added.
void closeConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    // A select still being read must not hold the connection open.
    FinishPendingLoads(name);
    {
        // Fetched without opening it; the block destroys this handle before removeDatabase,
        // because Qt removes a connection cleanly only when no QSqlDatabase copy of it is still
        // alive.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A statement without values on PostgreSQL. Definitions are written for
// SQLite: the server gets its form of them, and the account set's kept SQLite
// schema (what its backups are made from) follows them.
bool execOnServer(QSqlQuery& q, const QSqlDatabase& db, const QString& sql)
{
    // anyDefinition finds create/drop/alter anywhere in a script; definition only at the start of
    // one statement. For "select 1; create table T(x int)" the first piece runs as it is, the
    // second in PgStatement's form and is then recorded by PgKeepSchemaChange.
    static const QRegularExpression anyDefinition(
        QStringLiteral("\\b(create|drop|alter)\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression definition(
        QStringLiteral("^\\s*(create|drop|alter)\\s"), QRegularExpression::CaseInsensitiveOption);
    // Without any definition word the whole text runs as one exec, unsplit.
    if (!anyDefinition.match(sql).hasMatch())
        return q.exec(sql);
    for (const QString& one : SplitSqlScript(sql)) {
        const bool defines = definition.match(one).hasMatch();
        // Stops at the first failing piece; pieces already run stay run.
        if (!q.exec(defines ? PgStatement(one) : one))
            return false;
        // The kept schema is changed only after the server has accepted the statement.
        if (defines && !PgKeepSchemaChange(db, one))
            return false;
    }
    return true;
}

// Prepares sql with its "?" values; false when the connection is closed or the
// statement cannot be prepared or run.
bool execBound(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    // Returns false on a closed connection before touching the query.
    if (!db.isOpen())
        return false;
    // A statement still reading rows on this connection is read to its end first.
    FinishPendingLoads(db.connectionName());
    // PostgreSQL prepares only queries and row changes: a statement without
    // values (BEGIN, a table's definition) runs as it is.
    if (binds.isEmpty() && IsPostgres(db))
        return execOnServer(q, db, sql);
    // With other drivers, or with values, the "?" are bound by position in the order of binds.
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : binds)
        q.addBindValue(v);
    return q.exec();
}

// Table and column names are pasted into SQL text, so every routine that does so checks them here
// first and throws DbError on a name IsSafeIdentifier rejects.
void checkIdentifier(const QString& name)
{
    if (!IsSafeIdentifier(name))
        throw DbError(QStringLiteral("无效的表名或字段名：") + name);
}
} // namespace

QString AccountSetDBName(const QString& code)
{
    return QStringLiteral("VexaFund_") + code;
}

TLinkData& LinkData()
{
    // A function-local static: one TLinkData for the whole program, built on the first call.
    static TLinkData data;
    return data;
}

QSqlDatabase TLinkData::AccListDB() const
{
    // Looked up without opening, so a closed connection is never reopened here; execBound checks
    // isOpen itself.
    return QSqlDatabase::database(kAccListConn, false);
}

QSqlDatabase TLinkData::UserDB() const
{
    return QSqlDatabase::database(kUserConn, false);
}

bool TLinkData::ConnectServer(const QString& server, const QString& database, bool showMessage, const QString& password)
{
    // The old catalogue connection is dropped first, so after a failed connect no AccListDB is
    // left and accListDatabase() is empty.
    closeConnection(kAccListConn);
    m_accListDatabase.clear();
    bool ok = false;
    // "master" matches in any letter case.
    if (database.compare(kMaster, Qt::CaseInsensitive) == 0) {
        // The embedded server has no master database: a private in-memory one
        // stands in, and the server itself must be usable.
        ok = Server().checkServer();
        if (ok) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kAccListConn);
            db.setDatabaseName(QStringLiteral(":memory:"));
            ok = db.open();
            if (ok)
                RegisterSqlHelpers(db);
        }
    } else {
        ok = Server().open(kAccListConn, database);
    }
    if (!ok) {
        if (showMessage)
            ShowError(QStringLiteral("联接指定机器的数据库错误，请检查数据目录或数据库文件是否正确。"), kCaptionError);
        return false;
    }
    // Server, password and database name are stored only on success.
    m_server = server;
    m_password = password;
    m_accListDatabase = database;
    return true;
}

bool TLinkData::ConnectAccountSet(const QString& database, bool showMessage)
{
    // Listeners hear of the change before the new database opens, so data sets let go of the old
    // rows even when the open then fails.
    closeConnection(kUserConn);
    m_userDatabase.clear();
    userDBChanged();
    bool ok = Server().open(kUserConn, database);
    // On the embedded server the catalogue is a file of its own, attached
    // under its name; on a shared server it is a schema beside the account
    // set's and already reachable by that name.
    if (ok && database != kCatalogueDB && !IsPostgres(UserDB()) && Server().exists(kCatalogueDB)) {
        QSqlQuery q(UserDB());
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS VexaFundAccList"));
        q.addBindValue(Server().fileOf(kCatalogueDB));
        q.exec(); // without the catalogue the account set still works
    }
    if (!ok) {
        // The half-made connection is removed, so userDatabase() and UserDB() agree that nothing
        // is open.
        closeConnection(kUserConn);
        if (showMessage)
            ShowError(QStringLiteral("联接数据库错误。"), kCaptionError);
        return false;
    }
    m_userDatabase = database;
    return true;
}

void TLinkData::CloseUserDB()
{
    closeConnection(kUserConn);
    m_userDatabase.clear();
    userDBChanged();
}

void TLinkData::userDBChanged()
{
    // Listeners run in the order they were added.
    for (const auto& listener : m_userDBListeners)
        listener();
}

void TLinkData::CloseAll()
{
    // The account set closes first so its listeners run, then the catalogue connection goes.
    CloseUserDB();
    closeConnection(kAccListConn);
    m_accListDatabase.clear();
}

bool ExecSQL(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    return execBound(q, db, sql, binds);
}

bool ExecSQL(const QString& sql, const QVariantList& binds)
{
    return ExecSQL(LinkData().UserDB(), sql, binds);
}

bool ExecSQLText(const QSqlDatabase& db, const QString& sql)
{
    // No values, so on PostgreSQL the text goes through execOnServer and may hold several
    // statements.
    return ExecSQL(db, sql);
}

bool ExecSQLText(const QString& sql)
{
    return ExecSQL(LinkData().UserDB(), sql);
}

int QueryCount(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!execBound(q, db, sql, binds))
        return 0;
    // The choice rests on "COUNT" appearing anywhere in the upper-cased text: "select count(*)
    // from T" returns the first column of the first row, while "select Code from T where Flag=?"
    // steps through and counts the rows.
    if (sql.toUpper().contains(QLatin1String("COUNT")))
        return q.next() ? q.value(0).toInt() : 0;
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

int QueryCount(const QString& sql, const QVariantList& binds)
{
    return QueryCount(LinkData().UserDB(), sql, binds);
}

QVariant QueryValue(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Both a failed statement and an empty result give an invalid QVariant.
    if (!execBound(q, db, sql, binds) || !q.next())
        return QVariant();
    return q.value(0);
}

QVariant QueryValue(const QString& sql, const QVariantList& binds)
{
    return QueryValue(LinkData().UserDB(), sql, binds);
}

qint64 QueryMaxID(const QSqlDatabase& db, const QString& table, const QString& field)
{
    checkIdentifier(table);
    checkIdentifier(field);
    QSqlQuery q(db);
    // coalesce makes an empty table give 0 rather than NULL.
    if (!q.exec(" select coalesce(max(" + field + "),0) as MaxID from " + table))
        throw DbError(q.lastError().text());
    return q.next() ? q.value(0).toLongLong() : 0;
}

QDateTime GetServerDateTime(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // Falls back to the local clock when the connection is closed, the query fails, or the text is
    // not exactly in "yyyy-MM-dd HH:mm:ss" form.
    if (db.isOpen() && q.exec(QStringLiteral(" select getdate() as SysDateTime ")) && q.next()) {
        const QDateTime dt = QDateTime::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return dt;
    }
    return Clock::now();
}

QString GetFieldByKey(const QString& table, const QString& field, qint64 key)
{
    // Bad names and a failed exec show the same message; a missing row returns an empty text
    // without one.
    if (IsSafeIdentifier(table) && IsSafeIdentifier(field)) {
        QSqlQuery q(LinkData().UserDB());
        q.prepare("select " + field + " from " + table + " where KeyID=?");
        q.addBindValue(key);
        if (q.exec())
            return q.next() ? q.value(0).toString() : QString();
    }
    ShowInfo(QStringLiteral("参数指定错误。"), kCaptionInternal);
    return QString();
}

bool ExecSQLBatch(const QSqlDatabase& db, const QString& text)
{
    // Statements end at a ";". A ";" inside quotes or a trigger body does not end
    // a statement, so the piece is extended to the next ";" until it is complete.
    QString rest = text;
    while (true) {
        // Text after the last ";" is never run, so every statement in a batch needs its closing
        // ";".
        qsizetype end = rest.indexOf(';');
        if (end < 0)
            return true;
        // The piece up to the first ";" is tested; while it is not a complete statement it grows
        // to the next ";".
        while (!IsCompleteStatement(rest.left(end + 1))) {
            const qsizetype next = rest.indexOf(';', end + 1);
            if (next < 0)
                return true; // an unfinished statement after the last ";" is never run
            end = next;
        }
        // The ";" itself is left out, and empty pieces such as the gap in ";;" are skipped.
        const QString stmt = rest.left(end).trimmed();
        rest = rest.mid(end + 1);
        if (stmt.isEmpty())
            continue;
        QSqlQuery q(db);
        // Stops at the first failure; statements before it stay run.
        if (!(IsPostgres(db) ? execOnServer(q, db, stmt) : q.exec(stmt)))
            return false;
    }
}

bool ExecSQLBatch(const QString& text)
{
    return ExecSQLBatch(LinkData().UserDB(), text);
}

QStringList TableColumns(const QSqlDatabase& db, const QString& table, QString* primaryKey)
{
    checkIdentifier(table);
    QStringList keys;
    QString error;
    // Any error text reported by DbTableColumns turns into a DbError.
    const QStringList columns = DbTableColumns(db, table, &keys, &error);
    if (!error.isEmpty())
        throw DbError(error);
    if (primaryKey)
        *primaryKey = keys.size() == 1 ? keys.first() : QString();
    return columns;
}

QString GetPKFieldName(const QSqlDatabase& db, const QString& table)
{
    QString pk;
    TableColumns(db, table, &pk);
    return pk;
}

namespace {
// The table's counter row and the highest key it holds now; the row's key is 0
// when the table has no counter yet.
struct KeyCounter {
    // KeyID of the table's T_CurrMaxID row; 0 means writeKeyCounter must insert one.
    qint64 rowKey = 0;
    // The CurrMaxID stored in that row.
    qint64 counted = 0;
    // The largest value of the table's primary key now, 0 when empty.
    qint64 highest = 0;
};

// On a shared server two users asking for a key of the same table at once
// would read the same counter: the second waits until the first's transaction
// (the whole save that asked) has ended, and then reads what it wrote. The
// counter table's own row keys are one more such table.
void lockKeys(const QSqlDatabase& db, const QString& table)
{
    QString error;
    // Always taken in this order, table first; the second lock covers the new T_CurrMaxID KeyID
    // that writeKeyCounter may pick.
    if (!LockForTransaction(db, QStringLiteral("keys:") + table, &error)
        || !LockForTransaction(db, QStringLiteral("keys:T_CurrMaxID"), &error))
        throw DbError(error);
}

KeyCounter readKeyCounter(const QSqlDatabase& db, const QString& table)
{
    KeyCounter k;
    QSqlQuery q(db);
    // The table name matches in any case; with no row, rowKey and counted stay 0.
    q.prepare(QStringLiteral("select KeyID, CurrMaxID from T_CurrMaxID where upper(TableName)=upper(?)"));
    q.addBindValue(table);
    if (!q.exec())
        throw DbError(q.lastError().text());
    if (q.next()) {
        k.rowKey = q.value(0).toLongLong();
        k.counted = q.value(1).toLongLong();
    }
    // The select is finished before GetPKFieldName and QueryMaxID run more statements on the
    // connection.
    q.finish();
    const QString pk = GetPKFieldName(db, table);
    // Only a table with a single-column primary key can hand out keys.
    if (pk.isEmpty())
        throw DbError(QStringLiteral("指定表中未找到主键字段，不能取最大主键值。"));
    k.highest = QueryMaxID(db, table, pk);
    return k;
}

void writeKeyCounter(const QSqlDatabase& db, const QString& table, const KeyCounter& k, qint64 value)
{
    QSqlQuery q(db);
    if (k.rowKey) {
        q.prepare(QStringLiteral("update T_CurrMaxID set CurrMaxID=? where KeyID=?"));
        q.addBindValue(value);
        q.addBindValue(k.rowKey);
    } else {
        // A new counter row takes the next KeyID of T_CurrMaxID, at least 1, and stores the table
        // name as given.
        const qint64 rowKey
            = qMax<qint64>(1, QueryMaxID(db, QStringLiteral("T_CurrMaxID"), QStringLiteral("KeyID")) + 1);
        q.prepare(QStringLiteral("insert into T_CurrMaxID(KeyID, TableName, CurrMaxID) values(?, ?, ?)"));
        q.addBindValue(rowKey);
        q.addBindValue(table);
        q.addBindValue(value);
    }
    if (!q.exec())
        throw DbError(q.lastError().text());
}
} // namespace

int FetchMaxKeyID(const QSqlDatabase& db, const QString& table)
{
    checkIdentifier(table);
    // A transaction of its own, or a savepoint when a data set applying its rows asks.
    TransactionGuard tx(db);
    if (!tx.isActive())
        throw DbError(tx.lastError());
    lockKeys(db, table);
    const KeyCounter k = readKeyCounter(db, table);
    // Past both the counter (keys of deleted rows stay used) and the rows
    // themselves (rows written without the counter).
    const qint64 next = qMax(k.counted, k.highest) + 1;
    writeKeyCounter(db, table, k, next);
    if (!tx.commit())
        throw DbError(tx.lastError());
    // The key is narrowed to int on return.
    return int(next);
}

void KeepMaxKeyID(const QSqlDatabase& db, const QString& table)
{
    checkIdentifier(table);
    TransactionGuard tx(db);
    if (!tx.isActive())
        throw DbError(tx.lastError());
    lockKeys(db, table);
    const KeyCounter k = readKeyCounter(db, table);
    // Writes only when there is no row or the counter lags: counter 12, highest 20 becomes 20;
    // counter 25, highest 20 writes nothing. A new row gets the highest key, 0 for an empty table.
    if (!k.rowKey || k.counted < k.highest)
        writeKeyCounter(db, table, k, qMax(k.counted, k.highest));
    if (!tx.commit())
        throw DbError(tx.lastError());
}

int NewKeyID(const QString& table)
{
    return FetchMaxKeyID(LinkData().UserDB(), table);
}

QString NewBillCode(const QSqlDatabase& db, const QString& table, const QString& prefix, int digits, const QDate& date)
{
    checkIdentifier(table);
    // The code's fixed head is the prefix, then the date's year and month, then a dash.
    const QString period = prefix + date.toString(QStringLiteral("yyyy-MM-"));
    for (; digits <= 9 || digits < 1; ++digits) {
        const int length = int(period.size()) + digits;
        // Codes of one width compare as their numbers; the index on BillCode is
        // walked backwards from the top of the month's range.
        QSqlQuery q(db);
        const bool pg = IsPostgres(db);
        // The between range lets an index on BillCode serve the search, length pins the width, and
        // the glob or regex keeps only tails made of digits.
        q.prepare("select BillCode from " + table + " where BillCode between ? and ? and length(BillCode)=? and substr(BillCode, ?) "
            + (pg ? "~ ?" : "glob ?") + " order by BillCode desc limit 1");
        q.addBindValue(period + QString('0').repeated(digits));
        q.addBindValue(period + QString('9').repeated(digits));
        q.addBindValue(length);
        // SQL substr counts from 1, so the number starts one past the head's length.
        q.addBindValue(period.size() + 1);
        q.addBindValue(pg ? QStringLiteral("^[0-9]{%1}$").arg(digits) : QStringLiteral("[0-9]").repeated(digits));
        if (!q.exec())
            throw DbError(q.lastError().text());
        if (!q.next())
            return period + PadNumber(1, digits);
        const QString code = q.value(0).toString();
        const qint64 n = code.right(digits).toLongLong() + 1;
        // With 4 digits, a highest tail of 0123 gives 0124; 9999 gives 10000, which does not fit,
        // so the loop searches again at 5 digits, where no codes yet give 00001.
        if (QString::number(n).size() <= digits)
            return period + PadNumber(n, digits);
        if (digits >= 9) {
            // At 9 digits nothing wider is tried: the user is told and gets an empty code to fill
            // in by hand.
            ShowInfo(QStringLiteral("您一个月的编码空间已过10亿，不能再自动编码，请手工输入。"));
            return QString();
        }
    }
    return QString();
}

QString NewListCode(const QString& table)
{
    checkIdentifier(table);
    const QSqlDatabase db = LinkData().UserDB();
    QSqlQuery q(db);
    // Only four-digit codes count: 0041 gives 0042, 9999 gives an empty text, and a table without
    // such codes gives 0001.
    if (!q.exec(" select Code as ListCode from " + table
            + " where Code between '0000' and '9999' and length(Code)=4 and Code "
            + (IsPostgres(db) ? "~ '^[0-9]{4}$'" : "glob '[0-9][0-9][0-9][0-9]'") + " order by Code desc limit 1"))
        throw DbError(q.lastError().text());
    if (q.next()) {
        const QString max = q.value(0).toString();
        if (max.size() == 4) {
            const int n = max.toInt() + 1;
            return n < 10000 ? PadNumber(n, 4) : QString();
        }
    }
    return QStringLiteral("0001");
}

QString GetSQLDataRoot()
{
    // The root with a trailing "/", ready for file names to be appended.
    return ServerDataRoot() + '/';
}

QString GetSQLDataDir()
{
    return ServerDataDir();
}

bool ReadBackupLogicalNames(const QString& file, QString& dataName, QString& logName)
{
    BackupNames names;
    // The output names are set only for Ok; NotABackup falls through to the message after the
    // switch.
    switch (Server().readBackupNames(file, &names)) {
    case BackupCheck::Ok:
        dataName = names.dataName;
        logName = names.logName;
        return true;
    case BackupCheck::NoDatabase:
        ShowInfo(QStringLiteral("您选择的备份文件中没有要恢复的数据库！"));
        return false;
    case BackupCheck::NotABackup:
        break;
    }
    ShowInfo(QStringLiteral("您选择的备份文件不是有效的SQLite数据库的备份文件。"));
    return false;
}

bool RestoreDatabase(const QString& file, const QString& dbName)
{
    QString dataName, logName;
    if (!ReadBackupLogicalNames(file, dataName, logName))
        return false;
    // The account set being replaced is closed before the server restores over it; after a failed
    // restore it stays closed.
    if (LinkData().userDatabase() == dbName)
        LinkData().CloseUserDB();
    QString error;
    if (!Server().restore(file, dbName, &error)) {
        // Whatever went wrong after the user said yes is said, never swallowed.
        ShowInfo(QStringLiteral("恢复数据失败，原有数据没有改动：\n") + error);
        return false;
    }
    // On success the account set is reconnected with messages shown.
    return LinkData().ConnectAccountSet(dbName, true);
}

namespace {
// Reads the whole file into memory; false only when it cannot be opened.
bool readFile(const QString& file, QByteArray& data)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data = f.readAll();
    return true;
}

bool removeOldFile(const QString& file, bool showMessage)
{
    // True when the file is absent or was removed.
    if (!QFileInfo::exists(file) || QFile::remove(file))
        return true;
    if (showMessage)
        ShowInfo(
            QStringLiteral("不能删除临时文件：") + file + QStringLiteral("，为保证本软件正常运行，请将该文件删除。"));
    return false;
}

bool writeFile(const QString& file, const QByteArray& data)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Truncates any existing file; true only when every byte was written, so empty data gives an
    // empty file and true.
    return f.write(data) == data.size();
}

QSqlDatabase tempFileDB(bool inCatalogue)
{
    // true picks the catalogue connection, false the account set.
    return inCatalogue ? LinkData().AccListDB() : LinkData().UserDB();
}
} // namespace

bool LoadOptionBlob(const QString& optionName, const QString& file)
{
    if (!QFileInfo::exists(file)) {
        ShowInfo(QStringLiteral("指定的文件不存在。"));
        return false;
    }
    QByteArray data;
    const QSqlDatabase db = LinkData().UserDB();
    QSqlQuery q(db);
    // Option names are looked up case-insensitively, as the option store does.
    q.prepare(QStringLiteral("select count(*) from T_Options where upper(Name)=upper(?)"));
    q.addBindValue(optionName);
    // The file is read before the count query runs, so an unreadable file leaves T_Options
    // untouched.
    bool ok = readFile(file, data) && q.exec() && q.next();
    if (ok && q.value(0).toInt() == 0) {
        QSqlQuery ins(db);
        // The new row's KeyID is computed inside the insert as max+1, without the key counter.
        ins.prepare(QStringLiteral("insert into T_Options(KeyID, Name, TxtValue) values((select "
                                   "coalesce(max(KeyID),0)+1 from T_Options), ?, '')"));
        ins.addBindValue(optionName);
        ok = ins.exec();
    }
    if (ok) {
        QSqlQuery u(db);
        // Matches without regard to case, so every row whose name matches in any case gets the
        // file.
        u.prepare(QStringLiteral(" update T_Options set BinValue = :sBinValue where upper(Name)=upper(:sName)"));
        u.bindValue(QStringLiteral(":sBinValue"), data);
        u.bindValue(QStringLiteral(":sName"), optionName);
        ok = u.exec();
    }
    if (!ok)
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
    return ok;
}

bool SaveOptionBlob(const QString& optionName, const QString& file)
{
    if (!removeOldFile(file, true))
        return false;
    QSqlQuery q(LinkData().UserDB());
    q.prepare(QStringLiteral(" select BinValue from T_Options where upper(Name)=upper(?)"));
    q.addBindValue(optionName);
    if (!q.exec()) {
        ShowInfo(QStringLiteral("从数据库中读取数据失败！"));
        return false;
    }
    // No option row gives false without a message; a NULL BinValue writes an empty file and
    // returns true.
    if (!q.next())
        return false;
    if (!writeFile(file, q.value(0).toByteArray())) {
        ShowInfo(QStringLiteral("从数据库中读取数据失败！"));
        return false;
    }
    return QFileInfo::exists(file);
}

int SaveTempFileRecord(const QString& typeName, const QString& tempName, const QString& version, bool inCatalogue)
{
    const QSqlDatabase db = tempFileDB(inCatalogue);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select KeyID, Version from T_TempFile where TypeName=? and TempName=?"));
    q.addBindValue(typeName);
    q.addBindValue(tempName);
    if (!q.exec())
        throw DbError(q.lastError().text());
    // An existing record keeps its key; only Version and EditDate change.
    if (q.next()) {
        const int key = q.value(0).toInt();
        q.finish();
        QSqlQuery u(db);
        u.prepare(QStringLiteral("update T_TempFile set Version=?, EditDate=getdate() where KeyID=?"));
        u.addBindValue(version);
        u.addBindValue(key);
        if (!u.exec())
            throw DbError(u.lastError().text());
        return key;
    }
    q.finish();
    // In the catalogue the key is max+1 with no counter; in the account set it comes from
    // FetchMaxKeyID with its locks and counter.
    const int key = inCatalogue ? int(QueryMaxID(db, QStringLiteral("T_TempFile"), QStringLiteral("KeyID"))) + 1
                                : FetchMaxKeyID(db, QStringLiteral("T_TempFile"));
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral(
        " insert into T_TempFile(KeyID, TypeName, TempName, Version, EditDate)  values(?, ?, ?, ?, getdate() )"));
    ins.addBindValue(key);
    ins.addBindValue(typeName);
    ins.addBindValue(tempName);
    ins.addBindValue(version);
    if (!ins.exec())
        throw DbError(ins.lastError().text());
    return key;
}

bool LoadTempFileBlob(int keyID, const QString& file, bool inCatalogue)
{
    if (!QFileInfo::exists(file)) {
        ShowInfo(QStringLiteral("指定的文件不存在。"));
        return false;
    }
    QByteArray data;
    QSqlQuery u(tempFileDB(inCatalogue));
    u.prepare(QStringLiteral(" update T_TempFile set TempFile = :pTempFile where KeyID=:pKey"));
    // The file is read before binding; a failed read skips the exec through the && below.
    bool ok = readFile(file, data);
    u.bindValue(QStringLiteral(":pTempFile"), data);
    u.bindValue(QStringLiteral(":pKey"), keyID);
    // No row with that key counts as failure too, since nothing was changed.
    ok = ok && u.exec() && u.numRowsAffected() > 0;
    if (!ok)
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
    return ok;
}

bool LoadTempFileBlob(
    const QString& typeName, const QString& tempName, const QString& version, const QString& file, bool inCatalogue)
{
    // Checked before the record is made, so a missing file never leaves a new record behind.
    if (!QFileInfo::exists(file)) {
        ShowInfo(QStringLiteral("指定的文件不存在。"));
        return false;
    }
    int key = 0;
    try {
        key = SaveTempFileRecord(typeName, tempName, version, inCatalogue);
    } catch (const DbError&) {
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
        return false;
    }
    return LoadTempFileBlob(key, file, inCatalogue);
}

bool SaveTempFileBlob(int keyID, const QString& file, bool inCatalogue)
{
    // Every failure here is silent: no message when the old file cannot be removed, the row is
    // missing, or writing fails.
    if (!removeOldFile(file, false))
        return false;
    QSqlQuery q(tempFileDB(inCatalogue));
    q.prepare(QStringLiteral("select TempFile from T_TempFile where KeyID=?"));
    q.addBindValue(keyID);
    if (!q.exec() || !q.next())
        return false;
    return writeFile(file, q.value(0).toByteArray()) && QFileInfo::exists(file);
}
