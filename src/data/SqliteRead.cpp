/*
 * Reads SQLite results through the raw sqlite3 handle while matching the values Qt's SQLite driver
 * yields. SqliteHandle takes the handle out of the driver's QVariant. SqliteBindAsDriver binds
 * parameters for a prepared statement, SqliteDriverType and SqliteDriverValue give each column's
 * type and cell values, and SqliteErrorMessage formats a failure the way a driver error is
 * formatted. A null or false result tells the caller to use QSqlQuery instead.
 */
#include "SqliteRead.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include "DbServer.h"

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    if (!db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // The type-name test keeps the cast below from running on another driver's handle; constData
    // points at the stored sqlite3 pointer.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// The value type the Qt driver would give a column: from its declared type, else
// from the first row's value (none for an empty result).
QMetaType SqliteDriverType(const QString& declared, int firstRowType)
{
    // Declared types are compared exactly, so "varchar(20)" or "bigint" falls through to QString,
    // while "numeric(10,2)" matches by prefix and becomes Double.
    if (!declared.isEmpty()) {
        if (declared == QLatin1String("integer") || declared == QLatin1String("int"))
            return QMetaType(QMetaType::Int);
        if (declared == QLatin1String("double") || declared == QLatin1String("float")
            || declared == QLatin1String("real") || declared.startsWith(QLatin1String("numeric")))
            return QMetaType(QMetaType::Double);
        if (declared == QLatin1String("blob"))
            return QMetaType(QMetaType::QByteArray);
        if (declared == QLatin1String("boolean") || declared == QLatin1String("bool"))
            return QMetaType(QMetaType::Bool);
        return QMetaType(QMetaType::QString);
    }
    switch (firstRowType) {
    case SQLITE_INTEGER:
        return QMetaType(QMetaType::Int);
    case SQLITE_FLOAT:
        return QMetaType(QMetaType::Double);
    case SQLITE_BLOB:
        return QMetaType(QMetaType::QByteArray);
    case SQLITE_TEXT:
        return QMetaType(QMetaType::QString);
    // Covers SQLITE_NULL and -1 (no row): both give an invalid QMetaType.
    default:
        return QMetaType();
    }
}

// Binds the values for "?" as the Qt driver would; false for a value it would
// bind in a way of its own (a date-time, say), which then goes through QSqlQuery.
bool SqliteBindAsDriver(sqlite3_stmt* stmt, const QVariantList& params)
{
    // A count mismatch refuses the whole bind rather than leaving some parameters unbound.
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        return false;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
            case QMetaType::UShort:
                rc = sqlite3_bind_int(stmt, i + 1, v.toInt());
                break;
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QString:
            case QMetaType::QDate: {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
                // array is destroyed at the end of this case.
                rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            // Any other type, such as UInt or QDateTime, returns false so the caller can run the
            // statement through QSqlQuery.
            default:
                return false;
            }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

QString SqliteErrorMessage(sqlite3* db, int rc)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // The connection's extended code is shown when it is nonzero; when it is 0 (SQLITE_OK), the rc
    // passed in is shown.
    const int code = sqlite3_extended_errcode(db);
    return DbErrorMessage(QSqlError(QStringLiteral("Unable to execute statement"), text, QSqlError::StatementError,
        QString::number(code ? code : rc)));
}

QVariant SqliteDriverValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        // Integers come back as qlonglong even when SqliteDriverType reports Int for the column.
        return QVariant(qlonglong(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, col)));
    }
    case SQLITE_NULL:
        // NULL becomes a null QVariant of type QString, not an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        // Covers SQLITE_TEXT. The byte count is read after sqlite3_column_text, so it is the UTF-8
        // length, and text that contains NULs is kept whole.
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)));
    }
    }
}
