#pragma once
// Red reversal (冲红) of a bill: a copy with its amounts negated that cancels it,
// linked to the reversed bill both ways. The account set's procedure
// ReverseBill, run in one transaction on the account-set connection.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Reverses the bill keyID of the master table tableName (one of the eleven bill
// tables, compared upper-cased) on db:
//   - the red bill takes a new key from FetchMaxKeyID, billCode, billDate (also
//     as its save time), modiOpID, no audit or void, RedFlag 2 and RedKeyID =
//     keyID; its amounts and its lines' amounts are negated (invoices: DueDate
//     = billDate + DueDay, the lines' FnshAmt 0);
//   - the reversed bill gets RedFlag 1 and RedKeyID = the red bill's key.
// The red lines go through the line triggers like any lines, so a red collection
// or repayment takes its amounts off the settled bills again.
// Returns the red bill's key. Throws DbError for an unknown table, a missing
// bill, a bill that is already reversed or red, an invalid date and any
// database error; the database is then left as it was.
int ReverseBill(const QSqlDatabase& db, const QString& tableName, int keyID, int modiOpID, const QDate& billDate,
    const QString& billCode);
// The same on the account-set connection (UserDB).
int ReverseBill(const QString& tableName, int keyID, int modiOpID, const QDate& billDate, const QString& billCode);
