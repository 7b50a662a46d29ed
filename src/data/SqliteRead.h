#pragma once
// Reading SQLite statements straight through the connection's own handle, with
// the field types and values Qt's driver would give: the data set and the
// report reader skip the driver's per-cell conversions this way. Any other
// driver, and a statement the helpers here cannot take as the driver would,
// goes through QSqlQuery.
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// The connection's sqlite3 handle; null for another driver.
sqlite3* SqliteHandle(const QSqlDatabase& db);

// The value type the Qt driver would give a column: from its declared type
// (lower case), else from the first row's storage class (-1: no row).
QMetaType SqliteDriverType(const QString& declared, int firstRowType);

// Binds the values for "?" as the Qt driver would; false for a value it would
// bind in a way of its own (a date-time, say), which then goes through QSqlQuery.
bool SqliteBindAsDriver(sqlite3_stmt* stmt, const QVariantList& params);

// The message of a failed statement, as the program shows a driver's error.
QString SqliteErrorMessage(sqlite3* db, int rc);

// Column `col` of the current row as the Qt driver gives it.
QVariant SqliteDriverValue(sqlite3_stmt* stmt, int col);
