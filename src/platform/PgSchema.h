#pragma once
// The schema of a database on PostgreSQL is made from the same script as on
// SQLite, so the two cannot drift apart. The script is written in the portable
// SQL both understand except for what this translation takes care of:
//   - column types: integer -> bigint (SQLite's integers have 64 bits, and
//     amounts in ten-thousandths outgrow 32), real -> double precision,
//     blob -> bytea, datetime -> text (dates are text on both); also in
//     casts inside views and triggers;
//   - a table whose first column is an "integer primary key" gets a trigger
//     that gives a row inserted without it the highest key plus one, as
//     SQLite does (trigger T_autokey);
//   - references are "deferrable" (checked at once unless a transaction defers
//     them, as a restore does while it copies rows in any order);
//   - triggers: "create trigger N before|after E on T [when C] begin ... end"
//     becomes a PL/pgSQL function N() running the body when C holds, and a
//     row trigger N calling it (a WHEN condition goes into the function, as
//     PostgreSQL allows no subquery in its own);
//   - comment lines are left out.
// Everything else (tables, indexes, views, rows) passes unchanged. Text in
// quotes is never touched.
#include <QString>
#include <QStringList>

// The statements of a script, in order (comment lines removed).
QStringList SplitSqlScript(const QString& script);
// The PostgreSQL form of one statement.
QString PgStatement(const QString& sqliteStatement);
// The PostgreSQL form of a whole script, one statement after another.
QString PgScript(const QString& sqliteScript);
