/*
 * Makes a red reversal of a bill inside one transaction. It copies the master row and its line
 * rows with INSERT ... SELECT statements, negating or zeroing the amount columns that a fixed
 * per-table spec names. It then marks the original row as reversed. ReverseBill checks the table,
 * the date and the connection. The SQL is built from the live column lists by buildCopy and run by
 * execCopy. Any failure is thrown as DbError.
 */
#include "ReverseBill.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "LinkDM.h"
#include "SqlTransaction.h"

namespace {
// Column names here are compared case-insensitively with the table's columns.
struct LineSpec {
    QString table;
    QStringList negated;
    QStringList zeroed;
};

struct BillSpec {
    QString table;
    QStringList negated;
    bool dueFromTerm = false; // DueDate = bill date + DueDay
    QList<LineSpec> lines;
};

// What each bill table's reversal negates. Columns not named here are copied.
const QList<BillSpec>& billSpecs()
{
    // Built once on first use. The address of each entry stays valid for findSpec's callers.
    static const QList<BillSpec> specs = {
        {"M_RInvo", {"TotalAmt", "TotalDoneAmt"}, true, {{"M_RInvoS", {"Amt", "DoneAmt"}, {"FnshAmt"}}}},
        {"M_PInvo", {"TotalAmt", "TotalDoneAmt"}, true, {{"M_PInvoS", {"Amt", "DoneAmt"}, {"FnshAmt"}}}},
        {"M_Coll", {"TotalAmt", "FactAmt"}, false, {{"M_CollS", {"Amt"}, {}}}},
        {"M_Pay", {"TotalAmt", "FactAmt"}, false, {{"M_PayS", {"Amt"}, {}}}},
        {"M_Borrow", {"TotalAmt", "FnshAmt"}, false, {}},
        {"M_BRepay", {"TotalAmt"}, false, {{"M_BRepayS", {"Amt"}, {}}}},
        {"M_Lend", {"TotalAmt", "FnshAmt"}, false, {}},
        {"M_LRepay", {"TotalAmt"}, false, {{"M_LRepayS", {"Amt"}, {}}}},
        {"M_Loan", {"TotalAmt", "FnshAmt"}, false, {}},
        {"M_Reim", {"ReimAmt", "RepayAmt", "TotalAmt"}, false, {{"M_ReimSA", {"Amt"}, {}}, {"M_ReimSB", {"Amt"}, {}}}},
        {"M_Transfer", {"TotalAmt"}, false, {}},
    };
    return specs;
}

const BillSpec* findSpec(const QString& tableName)
{
    // Lookup ignores case and surrounding spaces; an unknown table gives nullptr.
    const QString upper = tableName.trimmed().toUpper();
    for (const BillSpec& spec : billSpecs()) {
        if (spec.table.toUpper() == upper)
            return &spec;
    }
    return nullptr;
}

[[noreturn]] void fail(const QSqlQuery& q)
{
    // Carries the driver's error text, so a prepare or exec failure reaches the caller as a
    // DbError.
    throw DbError(QStringLiteral("冲红单据失败：") + q.lastError().text());
}

// The columns of a table in their order. The table names come from the fixed
// list above, so they may be spliced.
QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    const QStringList cols = TableColumns(db, table);
    if (cols.isEmpty())
        throw DbError(QStringLiteral("账套数据库中缺少数据表 ") + table + QStringLiteral("，不能冲红。"));
    return cols;
}

// An INSERT ... SELECT that copies the rows of `table` with KeyID = fromKey,
// each column through its replacement expression or as it is. Replacement
// values are bound in the order the expressions appear.
struct CopyStatement {
    QString sql;
    QVariantList values;
};

CopyStatement buildCopy(const QStringList& cols, const QString& table, const QHash<QString, QString>& literal,
    const QHash<QString, QVariant>& bound, const QStringList& negated, const QStringList& zeroed, int fromKey)
{
    // Precedence is bound, then literal, then negated, then zeroed, else copied. bound and literal
    // keys must be upper case, since they are matched against col.toUpper(). For columns KeyID,
    // TotalAmt and Memo with KEYID bound, the statement is "select ?, -TotalAmt, Memo ... where
    // KeyID=?".
    CopyStatement st;
    QStringList exprs;
    for (const QString& col : cols) {
        const QString key = col.toUpper();
        if (bound.contains(key)) {
            exprs << QStringLiteral("?");
            st.values << bound.value(key);
        } else if (literal.contains(key)) {
            exprs << literal.value(key);
        } else if (negated.contains(col, Qt::CaseInsensitive)) {
            exprs << "-" + col;
        } else if (zeroed.contains(col, Qt::CaseInsensitive)) {
            exprs << QStringLiteral("0");
        } else {
            exprs << col;
        }
    }
    st.sql = "insert into " + table + "(" + cols.join(", ") + ") select " + exprs.join(", ") + " from " + table
        + " where KeyID=?";
    // The key of the source rows binds last, matching the final placeholder after the replacement
    // values.
    st.values << fromKey;
    return st;
}

void execCopy(const QSqlDatabase& db, const CopyStatement& st)
{
    QSqlQuery q(db);
    if (!q.prepare(st.sql))
        fail(q);
    for (const QVariant& v : st.values)
        q.addBindValue(v);
    if (!q.exec())
        fail(q);
}

int reverseInTransaction(const QSqlDatabase& db, const BillSpec& spec, int keyID, int modiOpID, const QDate& billDate,
    const QString& billCode)
{
    const QStringList masterCols = columnsOf(db, spec.table);
    QSqlQuery q(db);
    // DueDay is read only for specs that derive the due date from the term.
    q.prepare(
        "select RedFlag" + QString(spec.dueFromTerm ? ", DueDay" : "") + " from " + spec.table + " where KeyID=?");
    q.addBindValue(keyID);
    if (!q.exec())
        fail(q);
    if (!q.next())
        throw DbError(QStringLiteral("要冲红的单据不存在。"));
    const int redFlag = q.value(0).toInt();
    const int dueDay = spec.dueFromTerm ? q.value(1).toInt() : 0;
    // Releases the result set before further statements run on the same connection.
    q.finish();
    // Only a RedFlag of 0 can be reversed: 1 and every other non-zero value are refused.
    if (redFlag == 1)
        throw DbError(QStringLiteral("当前单据已被冲红，不可以再被冲红。"));
    if (redFlag != 0)
        throw DbError(QStringLiteral("当前单据已是红单，不可以被冲红。"));

    const int redKey = FetchMaxKeyID(db, spec.table);
    // Dates are written as ISO text; the save time is the bill date at midnight.
    const QString date = billDate.toString(Qt::ISODate);

    QHash<QString, QVariant> bound = {
        {"KEYID", redKey},
        {"BILLCODE", billCode},
        {"BILLDATE", date},
        {"MODIOPID", modiOpID},
        {"SAVETIME", date + QStringLiteral(" 00:00:00")},
        {"REDKEYID", keyID},
    };
    if (spec.dueFromTerm)
        bound.insert("DUEDATE", billDate.addDays(dueDay).toString(Qt::ISODate));
    // These values are spliced into the SQL as written, so the audit and void columns become null
    // or 0 and RedFlag becomes 2.
    const QHash<QString, QString> literal = {
        {"AUDIFLAG", "0"},
        {"AUDIOPID", "null"},
        {"AUDIDATE", "null"},
        {"VOIDFLAG", "0"},
        {"VOIDOPID", "null"},
        {"VOIDDATE", "null"},
        {"REDFLAG", "2"},
    };
    // The master first: its lines refer to it.
    execCopy(db, buildCopy(masterCols, spec.table, literal, bound, spec.negated, {}, keyID));
    for (const LineSpec& line : spec.lines) {
        const QStringList cols = columnsOf(db, line.table);
        // Lines are selected by the original's KeyID and given the red key, so they belong to the
        // red master.
        execCopy(db, buildCopy(cols, line.table, {}, {{"KEYID", redKey}}, line.negated, line.zeroed, keyID));
    }

    QSqlQuery mark(db);
    // The original is marked only after all copies succeed, linking the two bills both ways.
    mark.prepare("update " + spec.table + " set RedFlag=1, RedKeyID=? where KeyID=?");
    mark.addBindValue(redKey);
    mark.addBindValue(keyID);
    if (!mark.exec())
        fail(mark);
    return redKey;
}
} // namespace

int ReverseBill(const QSqlDatabase& db, const QString& tableName, int keyID, int modiOpID, const QDate& billDate,
    const QString& billCode)
{
    const BillSpec* spec = findSpec(tableName);
    // All checks run before the transaction opens, so invalid input touches nothing.
    if (!spec)
        throw DbError(QStringLiteral("不能冲红：未知的单据表 ") + tableName + QStringLiteral("。"));
    if (!billDate.isValid())
        throw DbError(QStringLiteral("不能冲红：单据日期无效。"));
    if (!db.isOpen())
        throw DbError(QStringLiteral("不能冲红：账套数据库没有连接。"));

    // A transaction of its own, or a savepoint inside the caller's.
    TransactionGuard tx(db);
    if (!tx.isActive())
        throw DbError(QStringLiteral("冲红单据失败：") + tx.lastError());
    // An exception thrown here skips the commit below.
    const int redKey = reverseInTransaction(db, *spec, keyID, modiOpID, billDate, billCode);
    if (!tx.commit())
        throw DbError(QStringLiteral("冲红单据失败：") + tx.lastError());
    return redKey;
}

// Uses the account-set connection that LinkData holds.
int ReverseBill(const QString& tableName, int keyID, int modiOpID, const QDate& billDate, const QString& billCode)
{
    return ReverseBill(LinkData().UserDB(), tableName, keyID, modiOpID, billDate, billCode);
}
