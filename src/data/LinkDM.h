#pragma once
// The data module: the two connections and every routine that runs SQL on them.
//   AccListDB  the server ("master") and then the catalogue VexaFundAccList
//   UserDB     the current account set VexaFund_<code> (the catalogue is
//              attached to it as VexaFundAccList)
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

#include "DbError.h"

extern const QString kCatalogueDB; // "VexaFundAccList"
QString AccountSetDBName(const QString& code); // "VexaFund_" + code

class TLinkData {
public:
    QSqlDatabase AccListDB() const;
    QSqlDatabase UserDB() const;
    QString accListDatabase() const { return m_accListDatabase; }
    QString userDatabase() const { return m_userDatabase; }

    // Connects AccListDB to "master" (the server itself) or a database. The
    // server name and password are kept for ConnectAccountSet (an embedded
    // server needs neither).
    bool ConnectServer(const QString& server, const QString& database, bool showMessage, const QString& password);
    bool ConnectAccountSet(const QString& database, bool showMessage);
    void CloseUserDB();
    void CloseAll();
    // Called whenever UserDB is closed or pointed at another database, so that
    // data sets holding rows of the old one let them go (ListData's lookups).
    void addUserDBListener(std::function<void()> listener) { m_userDBListeners.push_back(std::move(listener)); }

private:
    void userDBChanged();

    std::vector<std::function<void()>> m_userDBListeners;
    QString m_server = QStringLiteral(".");
    QString m_password;
    QString m_accListDatabase;
    QString m_userDatabase;
};

TLinkData& LinkData();

// SQL routines. Those without a connection argument run on UserDB.
// `binds` are the values of the statement's "?" in order; they reach the
// database as they are (texts with their quotes, null QVariants as NULL,
// numbers as numbers), never as part of the statement's text.
bool ExecSQL(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
bool ExecSQL(const QString& sql, const QVariantList& binds = {});
// A statement without values (scripts, tests).
bool ExecSQLText(const QSqlDatabase& db, const QString& sql);
bool ExecSQLText(const QString& sql);
// The value of a "count(...)" statement, else the number of rows; 0 on errors.
int QueryCount(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
int QueryCount(const QString& sql, const QVariantList& binds = {});
// The first column of the first row: a null QVariant for a NULL, an invalid one
// when there is no row or the statement fails.
QVariant QueryValue(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
QVariant QueryValue(const QString& sql, const QVariantList& binds = {});
// Largest value of an integer column, 0 for an empty table. Throws DbError.
qint64 QueryMaxID(const QSqlDatabase& db, const QString& table, const QString& field);
QDateTime GetServerDateTime(const QSqlDatabase& db);
QString GetFieldByKey(const QString& table, const QString& field, qint64 key);
bool ExecSQLBatch(const QString& text);
bool ExecSQLBatch(const QSqlDatabase& db, const QString& text);

// Keys and codes. Throw DbError on database errors.
// The columns of a table in their order, and its single-column primary key
// (empty when it has none or several).
QStringList TableColumns(const QSqlDatabase& db, const QString& table, QString* primaryKey = nullptr);
QString GetPKFieldName(const QSqlDatabase& db, const QString& table);
// Before rows are deleted: the table's key counter is raised to its highest
// key, so that the keys of the deleted rows are never handed out again (rights
// and settings stored under an old key must not pass to a new row). Throws DbError.
void KeepMaxKeyID(const QSqlDatabase& db, const QString& table);
int FetchMaxKeyID(const QSqlDatabase& db, const QString& table);
int NewKeyID(const QString& table);
QString NewBillCode(const QSqlDatabase& db, const QString& table, const QString& prefix, int digits, const QDate& date);
QString NewListCode(const QString& table);

// Databases.
QString GetSQLDataRoot();
QString GetSQLDataDir();
bool ReadBackupLogicalNames(const QString& file, QString& dataName, QString& logName);
bool RestoreDatabase(const QString& file, const QString& dbName);

// Files kept in the database.
bool LoadOptionBlob(const QString& optionName, const QString& file);
bool SaveOptionBlob(const QString& optionName, const QString& file);
int SaveTempFileRecord(const QString& typeName, const QString& tempName, const QString& version, bool inCatalogue);
bool LoadTempFileBlob(int keyID, const QString& file, bool inCatalogue);
// Creates or updates the record first, then loads the file into it.
bool LoadTempFileBlob(
    const QString& typeName, const QString& tempName, const QString& version, const QString& file, bool inCatalogue);
bool SaveTempFileBlob(int keyID, const QString& file, bool inCatalogue);
