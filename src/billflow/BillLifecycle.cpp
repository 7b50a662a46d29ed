/*
 * Carries out every stored change of a bill: save, audit, anti-audit, void, unvoid, delete,
 * reverse, batch audit and generation from a recurring template. Each change runs as one database
 * transaction and reports a refusal in its Outcome rather than throwing. A per-kind rule table
 * says which bills a kind settles, which later bills refer to it, whether prepayment balances
 * apply and which totals must equal their lines. State changes pass through stateChange: it checks
 * the right, opens the transaction, reads and locks the stored row, compares its RowVersion with
 * the caller's and locks settled references before the change's own checks run. Conflicts reported
 * as transient are retried up to four times, and all SQL comes from named sections of one resource
 * file filled through ## placeholders.
 */
#include "BillLifecycle.h"

#include <QHash>
#include <QRandomGenerator>
#include <QThread>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <array>
#include <set>
#include <optional>

#include "AppOptions.h"
#include "BillTypes.h"
#include "Clock.h"
#include "DataSet.h"
#include "DbError.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "Money.h"
#include "PermitPub.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "SqlTransaction.h"
#include "ReverseBill.h"

namespace billflow {

namespace {

// Every statement below is a named section of this resource, with its ##Name placeholders replaced
// by table or column names before it is prepared.
const QString kSqlFile = QStringLiteral(":/sql/billflow/BillLifecycle.sql");
const QString kChanged = QStringLiteral("当前单据已被其他用户修改，请关闭后重新打开再修改。");
const QString kGone = QStringLiteral("当前单据已被其他用户删除。");
// The database's own guard (a trigger of the schema) on settled amounts.
const QString kGuardText = QStringLiteral("结算金额大于未结金额。");

// What a settling bill's lines refer to, and how its messages name the amounts.
struct SettleSpec {
    QString lines; // the bill's lines that settle
    QString ref; // the bill whose line or whole amount is settled
    QString refLines; // its lines (empty: whole bills are repaid)
    QString amtTitle; // "本单收款金额"
    QString openTitle; // "未收金额"
};

// Who refers to a bill later, and how the window names them.
struct FollowSpec {
    QString lines; // the referring lines
    QString owner; // their bill table
    QString text; // "当前单据已被后续的\"收款单\"引用"
};

// There is one entry per bill type. A type with neither settles nor followedBy, such as 70, takes
// part in no cross-bill check.
struct KindRules {
    int type;
    // Present for the kinds whose lines settle other bills: 20, 40, 55, 65 and 90.
    std::optional<SettleSpec> settles;
    // Present for the kinds that later bills may refer to: 10, 30, 50, 60 and 80. AntiAudit, Void,
    // Delete and Reverse consult it.
    std::optional<FollowSpec> followedBy;
    bool prepayments = false; // collections and payments: prepayment balances
    // Totals that must equal their lines: master column, lines table, line column.
    QList<std::array<QString, 3>> totals;
};

// Built once on first use; rulesOf searches it linearly.
const QList<KindRules>& kindRules()
{
    // Kind 20's lines in M_CollS settle rows of M_RInvoS in M_RInvo bills. Kinds 55, 65 and 90
    // have an empty refLines, so their lines settle whole M_Borrow, M_Lend or M_Loan bills. The
    // TotalAmt check of kinds 20 and 40 is added in totalsFit rather than listed here.
    static const QList<KindRules> rules = {
        {10, std::nullopt, FollowSpec {"M_CollS", "M_Coll", "当前单据已被后续的\"收款单\"引用"}, false,
            {{"TotalAmt", "M_RInvoS", "Amt"}, {"TotalDoneAmt", "M_RInvoS", "DoneAmt"}}},
        {20, SettleSpec {"M_CollS", "M_RInvo", "M_RInvoS", "本单收款金额", "未收金额"}, std::nullopt, true, {}},
        {30, std::nullopt, FollowSpec {"M_PayS", "M_Pay", "当前单据已被后续的\"付款单\"引用"}, false,
            {{"TotalAmt", "M_PInvoS", "Amt"}, {"TotalDoneAmt", "M_PInvoS", "DoneAmt"}}},
        {40, SettleSpec {"M_PayS", "M_PInvo", "M_PInvoS", "本单付款金额", "未付金额"}, std::nullopt, true, {}},
        {50, std::nullopt, FollowSpec {"M_BRepayS", "M_BRepay", "当前单据已被后续的\"还出单\"单引用"}, false, {}},
        {55, SettleSpec {"M_BRepayS", "M_Borrow", "", "本单还款金额", "未还金额"}, std::nullopt, false,
            {{"TotalAmt", "M_BRepayS", "Amt"}}},
        {60, std::nullopt, FollowSpec {"M_LRepayS", "M_LRepay", "当前单据已被后续的\"还入单\"单引用"}, false, {}},
        {65, SettleSpec {"M_LRepayS", "M_Lend", "", "本单还款金额", "未还金额"}, std::nullopt, false,
            {{"TotalAmt", "M_LRepayS", "Amt"}}},
        {70, std::nullopt, std::nullopt, false, {}},
        {80, std::nullopt, FollowSpec {"M_ReimSB", "M_Reim", "当前单据已被后续的\"费用报销\"单引用"}, false, {}},
        {90, SettleSpec {"M_ReimSB", "M_Loan", "", "本次还款金额", "借款金额"}, std::nullopt, false,
            {{"ReimAmt", "M_ReimSA", "Amt"}, {"RepayAmt", "M_ReimSB", "Amt"}}},
    };
    return rules;
}

const KindRules& rulesOf(int type)
{
    for (const KindRules& r : kindRules()) {
        if (r.type == type)
            return r;
    }
    // An unknown type gets an entry with no rules, so every check that reads rules does nothing
    // for it instead of failing.
    static const KindRules none {0, std::nullopt, std::nullopt, false, {}};
    return none;
}

// A refusal with its text.
struct Refused {
    Refusal refusal;
    QString message;
};

// Loads the named section of kSqlFile and substitutes the placeholders, which every caller passes
// as alternating name and value entries such as {"##Table", "M_Coll"}.
QString section(const QString& name, const QStringList& placeholders = {})
{
    return FillPlaceholders(SqlSection(kSqlFile, name), placeholders);
}

// Times bound to claims and generated bills are passed as text in this fixed form, not as
// QDateTime values.
QString stamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The database's reason, in the words the user should read.
QString reasonOf(const QSqlError& e)
{
    // Prefers the program's own wording of the error and falls back to the driver's text when
    // there is none.
    const QString text = DbErrorMessage(e);
    return text.isEmpty() ? e.text() : text;
}

// Every statement failure becomes a DbError. inTransaction catches it, rolls back and maps it
// through fromDatabase.
[[noreturn]] void failed(const QSqlQuery& q)
{
    throw DbError(reasonOf(q.lastError()));
}

// Prepares the statement, binds the values positionally in order and executes it. It is
// forward-only because each result is read once. Because a failure throws, callers never check the
// query for errors.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        failed(q);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        failed(q);
    return q;
}

int execCount(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = run(db, sql, binds);
    // The number of rows the statement changed; claim relies on this being exactly 1.
    return q.numRowsAffected();
}

QVariant valueOf(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = run(db, sql, binds);
    // Returns an invalid QVariant when there is no row. totalsFit and overLineOf read that as
    // "nothing found".
    return q.next() ? q.value(0) : QVariant();
}

QStringList codesOf(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = run(db, sql, binds);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The bill as stored, locked for the rest of the transaction on PostgreSQL.
struct Current {
    bool exists = false;
    QSqlRecord row;
    // A column missing from the row reads as 0, so a check that tests such a column sees the value
    // 0.
    int intOf(const char* name) const
    {
        const int i = row.indexOf(QString::fromLatin1(name));
        return i < 0 ? 0 : row.value(i).toInt();
    }
    qint64 int64Of(const char* name) const
    {
        const int i = row.indexOf(QString::fromLatin1(name));
        return i < 0 ? 0 : row.value(i).toLongLong();
    }
    QVariant valueOf(const char* name) const
    {
        const int i = row.indexOf(QString::fromLatin1(name));
        return i < 0 ? QVariant() : row.value(i);
    }
    // The optimistic-concurrency counter that staleness compares with BillRef::rowVersion. A
    // successful change reports it raised by one.
    int version() const { return intOf("RowVersion"); }
};

// Only PostgreSQL gets a row lock clause; other servers read the row without one.
QString lockClause(const QSqlDatabase& db)
{
    return IsPostgres(db) ? QStringLiteral(" for update") : QString();
}

// Selects the stored master row by key. exists stays false when no row matches.
Current readCurrent(const QSqlDatabase& db, const BillKindInfo& kind, int key)
{
    QSqlQuery q = run(db,
        section(QStringLiteral("Current"), {QStringLiteral("##Table"), kind.table, QStringLiteral("##Lock"), lockClause(db)}),
        {key});
    Current c;
    if (q.next()) {
        c.exists = true;
        c.row = q.record();
    }
    return c;
}

// Gone or changed since the caller loaded it.
std::optional<Refused> staleness(const Current& cur, const BillRef& bill, const QString& prefix)
{
    // Gone is tested first, so a deleted bill is never reported as Changed.
    if (!cur.exists)
        return Refused {Refusal::Gone, prefix + kGone};
    if (cur.version() != bill.rowVersion)
        return Refused {Refusal::Changed, prefix + kChanged};
    return std::nullopt;
}

// The prepayment balance of the bill's trader (collections and payments);
// nullopt where the bill has no trader.
std::optional<qint64> prepaymentBalance(const QSqlDatabase& db, const BillKindInfo& kind, const QVariant& trader)
{
    // An invalid and a null trader both mean there is no trader, and then no balance is checked.
    if (!trader.isValid() || trader.isNull())
        return std::nullopt;
    return valueOf(db, section(QStringLiteral("PreBalance"), {QStringLiteral("##Table"), kind.table}), {trader})
        .toLongLong();
}

// A prepayment balance that went below zero with this change, and was not
// below it before: the bills that drew on it are named.
std::optional<Refused> prepaymentDrawn(const QSqlDatabase& db, const BillKindInfo& kind, const QVariant& trader,
    std::optional<qint64> before, const QString& suffix)
{
    const std::optional<qint64> after = prepaymentBalance(db, kind, trader);
    // Refuses only when the balance ends below zero and either was unknown before or has dropped.
    // Before 100 and after -30 refuses. Before -50 and after -30 passes, because the change made
    // it no worse.
    if (!after || *after >= 0 || (before && *after >= *before))
        return std::nullopt;
    // Only kinds 20 and 40 have prepayments, so any kind other than 20 reaching here is the
    // payment kind.
    const bool coll = kind.type == 20;
    // The codes of the bills that draw on this balance, joined with 、 into the message.
    const QStringList users
        = codesOf(db, section(QStringLiteral("PreUsers"), {QStringLiteral("##Table"), kind.table}), {trader});
    QString text = coll ? QStringLiteral("当前往来单位的预收款余额不足") : QStringLiteral("当前往来单位的预付款余额不足");
    if (!users.isEmpty())
        text += (coll ? QStringLiteral("（已被收款单 ") : QStringLiteral("（已被付款单 ")) + users.join(QStringLiteral("、"))
            + QStringLiteral(" 使用）");
    return Refused {Refusal::DrawnOn, text + suffix};
}

// Later bills that refer to this one.
std::optional<Refused> followUps(
    const QSqlDatabase& db, const KindRules& rules, int key, const QString& suffix, Refusal refusal)
{
    // A kind without followedBy never has follow-ups.
    if (!rules.followedBy)
        return std::nullopt;
    const QStringList codes = codesOf(db,
        section(QStringLiteral("FollowUp"),
            {QStringLiteral("##Lines"), rules.followedBy->lines, QStringLiteral("##RefOwner"), rules.followedBy->owner}),
        {key});
    if (codes.isEmpty())
        return std::nullopt;
    // The query may yield a code once per referring line. Each bill is named once, in the order it
    // was first seen.
    QStringList unique = codes;
    unique.removeDuplicates();
    return Refused {refusal,
        rules.followedBy->text + QStringLiteral("（") + unique.join(QStringLiteral("、")) + QStringLiteral("）") + suffix};
}

// What a settling bill's lines settle must fit what is open, on rows read
// again under lock.
std::optional<Refused> settlementFits(const QSqlDatabase& db, const KindRules& rules, int key)
{
    // Runs after the rows are written in Save, and after the claim in Unvoid, so the query sees
    // the bill's lines as they now stand.
    if (!rules.settles)
        return std::nullopt;
    const SettleSpec& s = *rules.settles;
    const bool lines = !s.refLines.isEmpty();
    const QStringList names = {QStringLiteral("##Lines"), s.lines, QStringLiteral("##RefBills"), s.ref,
        QStringLiteral("##RefRows"), s.refLines};
    // OverLines compares against settled line rows and OverBills against whole bills. Only the
    // first offending row returned is read.
    QSqlQuery q = run(db, section(lines ? QStringLiteral("OverLines") : QStringLiteral("OverBills"), names), {key});
    if (!q.next())
        return std::nullopt;
    // Column 0 is the row number that the message names.
    const QString row = QStringLiteral("第") + q.value(0).toString() + QStringLiteral("行\"");
    // A nonzero column 2 gives the message about a settled bill that was anti-audited, voided or
    // reversed. A negative column 1 selects the absolute-value wording; otherwise the plain
    // "greater than" wording is used.
    if (q.value(2).toInt() != 0)
        return Refused {Refusal::OverSettled,
            row + s.amtTitle + QStringLiteral("\"引用的单据已被反审核、作废或冲红，不能保存。")};
    if (q.value(1).toLongLong() < 0)
        return Refused {Refusal::OverSettled,
            row + s.amtTitle + QStringLiteral("\"的绝对值大于\"") + s.openTitle + QStringLiteral("\"的绝对值，不能保存。")};
    return Refused {
        Refusal::OverSettled, row + s.amtTitle + QStringLiteral("\"大于\"") + s.openTitle + QStringLiteral("\"，不能保存。")};
}

// The lines of a settling bill that the caller holds in `master` (nullptr: none).
DataSet* settlingLines(const SettleSpec& s, DataSet* master)
{
    // A null master means the caller holds no lines.
    if (!master)
        return nullptr;
    for (DataSet* d : master->details()) {
        // The detail table's name is matched to the spec's line table without regard to case.
        if (d->tableName().compare(s.lines, Qt::CaseInsensitive) == 0)
            return d;
    }
    return nullptr;
}

// Before a settling bill's lines are written (or counted again): every bill
// and line they settle, as stored and as the caller holds them, is locked in
// one order (bills, then lines, each by key), and each line the caller holds
// must still find what it settles.
std::optional<Refused> lockReferences(const QSqlDatabase& db, const KindRules& rules, int key, DataSet* master)
{
    if (!rules.settles)
        return std::nullopt;
    const SettleSpec& s = *rules.settles;
    const bool rows = !s.refLines.isEmpty();
    const QStringList names = {QStringLiteral("##Lines"), s.lines, QStringLiteral("##RefBills"), s.ref,
        QStringLiteral("##RefRows"), s.refLines, QStringLiteral("##Lock"), lockClause(db)};
    // A sorted set: references from stored and held lines merge without duplicates and are locked
    // in ascending key order, the one order every caller uses.
    std::set<std::pair<qint64, qint64>> refs;
    {
        // References of the lines as stored, so that what the old lines settled is locked together
        // with what the new ones will settle.
        QSqlQuery q = run(db, section(rows ? QStringLiteral("StoredRowRefs") : QStringLiteral("StoredBillRefs"), names),
            {key});
        while (q.next())
            refs.insert({q.value(0).toLongLong(), q.value(1).toLongLong()});
    }
    // Each held line with what it refers to; RowNo for the message.
    struct Held {
        QString rowNo;
        std::pair<qint64, qint64> ref;
    };
    QList<Held> held;
    if (DataSet* lines = settlingLines(s, master)) {
        Field* rowNo = lines->field(QStringLiteral("RowNo"));
        Field* refKey = lines->field(QStringLiteral("RefKeyID"));
        Field* refSec = lines->field(QStringLiteral("RefSecID"));
        // When there is no RefKeyID column, refKey is null and no held line is collected.
        for (int r = 0; refKey && r < lines->recordCount(); ++r) {
            // A line that refers to nothing settles nothing.
            if (refKey->valueAt(r).isNull())
                continue;
            const std::pair<qint64, qint64> ref {
                refKey->valueAt(r).toLongLong(), rows && refSec ? refSec->valueAt(r).toLongLong() : 0};
            // Falls back to the 1-based record index when there is no RowNo column.
            held.append({rowNo ? rowNo->valueAt(r).toString() : QString::number(r + 1), ref});
            refs.insert(ref);
        }
    }
    // Bills are locked before rows. For example, refs {(7,2),(7,5),(9,1)} lock bills 7 and 9, then
    // rows (7,2), (7,5) and (9,1).
    std::set<qint64> bills;
    for (const auto& ref : refs)
        bills.insert(ref.first);
    std::set<qint64> foundBills;
    const QString lockBill = section(QStringLiteral("LockRefBill"), names);
    for (qint64 bill : bills) {
        // A bill for which the lock query returns no row counts as not found.
        if (run(db, lockBill, {bill}).next())
            foundBills.insert(bill);
    }
    std::set<std::pair<qint64, qint64>> foundRows;
    if (rows) {
        const QString lockRow = section(QStringLiteral("LockRefRow"), names);
        for (const auto& ref : refs) {
            if (run(db, lockRow, {ref.first, ref.second}).next())
                foundRows.insert(ref);
        }
    }
    for (const Held& h : held) {
        // Only the held lines are checked. A stored reference that has vanished is simply not
        // locked and does not refuse.
        const bool found = rows ? foundRows.count(h.ref) > 0 : foundBills.count(h.ref.first) > 0;
        if (!found)
            return Refused {Refusal::OverSettled,
                QStringLiteral("第") + h.rowNo + QStringLiteral("行\"") + s.amtTitle
                    + QStringLiteral("\"引用的单据已被删除，不能保存。")};
    }
    return std::nullopt;
}

// The line of a settling bill, as the caller holds it, that settles beyond
// what is open: the database's guard refused the write and says no more. The
// bill's lines are compared in their order with what each settled row may
// still take, so the first line that does not fit is named as the window
// would name it.
std::optional<Refused> overLineOf(const QSqlDatabase& db, const KindRules& rules, int key, DataSet* master)
{
    if (!rules.settles)
        return std::nullopt;
    const SettleSpec& s = *rules.settles;
    DataSet* lines = settlingLines(s, master);
    if (!lines)
        return std::nullopt;
    const bool rows = !s.refLines.isEmpty();
    // For prepayment kinds, the ##Counts filter counts only bills whose BillKind is 0 or null
    // towards what is open.
    const QString sql = section(rows ? QStringLiteral("OpenForLine") : QStringLiteral("OpenForBill"),
        {QStringLiteral("##Lines"), s.lines, QStringLiteral("##Owner"), BillKindOfType(rules.type)->table,
            QStringLiteral("##RefRows"), s.refLines, QStringLiteral("##RefBills"), s.ref, QStringLiteral("##Counts"),
            rules.prepayments ? QStringLiteral(" and coalesce(B.BillKind, 0)=0") : QString()});
    Field* rowNo = lines->field(QStringLiteral("RowNo"));
    Field* refKey = lines->field(QStringLiteral("RefKeyID"));
    Field* refSec = lines->field(QStringLiteral("RefSecID"));
    Field* amt = lines->field(QStringLiteral("Amt"));
    // Without the reference or amount columns no line can be named, and the caller falls back to
    // the guard's bare text.
    if (!refKey || !amt || (rows && !refSec))
        return std::nullopt;
    // Keyed by the "ref/sec" text, so lines settling the same row add up. With 100 open and lines
    // of 60 and 50, the second line brings the sum to 110 and is named.
    QHash<QString, qint64> taken; // what this bill's earlier lines take of each settled row
    for (int r = 0; r < lines->recordCount(); ++r) {
        const QVariant ref = refKey->valueAt(r);
        const QVariant sec = rows ? refSec->valueAt(r) : QVariant();
        const QVariantList binds = rows ? QVariantList {key, ref, sec} : QVariantList {key, ref};
        const QVariant open = valueOf(db, sql, binds);
        // No open amount was found for this line's reference, so the line is skipped and adds
        // nothing to the sums.
        if (!open.isValid())
            continue;
        const qint64 raw = Money::fromVariant(amt->storageValueAt(r)).raw();
        // Rounds the raw amount half away from zero to a multiple of 100 raw units: 1249 becomes
        // 1200, 1250 becomes 1300 and -1250 becomes -1300.
        const qint64 cents = raw >= 0 ? (raw + 50) / 100 * 100 : -((-raw + 50) / 100 * 100);
        qint64& sum = taken[ref.toString() + '/' + sec.toString()];
        sum += cents;
        const qint64 left = open.toLongLong();
        // A positive sum must not exceed the open amount, and a negative one must not go below it.
        // With -100 open, a sum of -120 is over.
        const bool over = sum >= 0 ? sum > left : sum < left;
        if (!over)
            continue;
        const QString row = QStringLiteral("第") + (rowNo ? rowNo->valueAt(r).toString() : QString::number(r + 1))
            + QStringLiteral("行\"");
        // The wording follows the sign of this line's own amount, not the sign of the running sum.
        return raw < 0 ? Refused {Refusal::OverSettled,
                   row + s.amtTitle + QStringLiteral("\"的绝对值大于\"") + s.openTitle
                       + QStringLiteral("\"的绝对值，不能保存。")}
                       : Refused {Refusal::OverSettled,
                           row + s.amtTitle + QStringLiteral("\"大于\"") + s.openTitle + QStringLiteral("\"，不能保存。")};
    }
    return std::nullopt;
}

// Each master total is compared with the sum of its lines by a query that returns a row only when
// the two differ.
std::optional<Refused> totalsFit(const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, int key,
    const Current& cur)
{
    // A prepayment has no lines; its total is typed in.
    if (rules.prepayments && cur.intOf("BillKind") != 0)
        return std::nullopt;
    QList<std::array<QString, 3>> totals = rules.totals;
    // Prepayment kinds check TotalAmt against their settling lines here instead of through the
    // table.
    if (rules.settles && rules.prepayments)
        totals.append({QStringLiteral("TotalAmt"), rules.settles->lines, QStringLiteral("Amt")});
    for (const auto& [total, lines, amt] : totals) {
        const QVariant differs = valueOf(db,
            section(QStringLiteral("TotalOfLines"),
                {QStringLiteral("##Table"), kind.table, QStringLiteral("##Total"), total, QStringLiteral("##Lines"),
                    lines, QStringLiteral("##Amt"), amt}),
            {key});
        if (differs.isValid())
            return Refused {Refusal::TotalsDiffer, QStringLiteral("单据的合计金额与明细金额的合计不一致，不能保存。")};
    }
    return std::nullopt;
}

// A database failure in the words of the rule it broke.
Refused fromDatabase(const QString& prefix, const QString& reason)
{
    // The guard's text is tested first, because it has a rule of its own. Overflow wording from
    // the server comes next; any other reason is passed on as given, after the prefix.
    if (reason.contains(kGuardText))
        return {Refusal::OverSettled, prefix + kGuardText};
    const QString lower = reason.toLower();
    if (lower.contains(QStringLiteral("integer overflow")) || lower.contains(QStringLiteral("out of range")))
        return {Refusal::Overflow, prefix + QStringLiteral("金额或合计超出了允许的范围。")};
    return {Refusal::Database, prefix + reason};
}

Outcome refusedOutcome(const Refused& r)
{
    Outcome o;
    o.refusal = r.refusal;
    o.message = r.message;
    return o;
}

// Runs one change in a transaction of its own: `body` returns a refusal or
// nothing; a DbError it throws is a database refusal. Rolled back unless the
// body succeeds and the commit goes through.
// Another writer in the way: a deadlock the server broke, a serialization
// failure or a busy database. Such a change is tried again from the start.
bool isTransient(const QString& reason)
{
    // A failure is treated as transient only when its reason carries this text. Any other failure
    // ends the change at once.
    return reason.contains(QStringLiteral("账套数据正被其他用户或程序使用"));
}

// Runs body in a fresh TransactionGuard on each attempt, up to four attempts. The loop only ends
// through one of its returns.
template <class Body> Outcome inTransaction(const QSqlDatabase& db, const QString& prefix, Body body)
{
    if (!db.isOpen())
        return refusedOutcome({Refusal::Database, prefix + QStringLiteral("账套数据库没有连接。")});
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        TransactionGuard tx(db);
        if (!tx.isActive())
            return refusedOutcome(fromDatabase(prefix, tx.lastError()));
        // Inside a caller's transaction a failure is the caller's to handle.
        const bool retry = !tx.isNested() && attempt < kAttempts;
        Outcome out;
        QString failure;
        try {
            // A refusal rolls back and is reported at once; it is never retried.
            if (std::optional<Refused> r = body(out)) {
                tx.rollback();
                return refusedOutcome(*r);
            }
            if (tx.commit())
                return out;
            // A failed commit is handled like a thrown error and is retried when transient.
            failure = tx.lastError();
        } catch (const DbError& e) {
            tx.rollback();
            failure = e.message();
        }
        // A retry happens only when the transaction is not nested, attempts remain and the failure
        // is transient. Otherwise the last failure is mapped through fromDatabase.
        if (!retry || !isTransient(failure))
            return refusedOutcome(fromDatabase(prefix, failure));
        // The pause grows with each attempt and has jitter added. Attempt 1 waits 10 to 29 ms and
        // attempt 3 waits 30 to 49 ms, so competing writers do not retry in step.
        QThread::msleep(unsigned(10 * attempt + QRandomGenerator::global()->bounded(20)));
    }
}

// Checked before any transaction opens. The message names the right and the action separately,
// because they differ: anti-audit needs the 审核 right for the 反审核 action.
std::optional<Refused> rightRefusal(const BillKindInfo& kind, int right, const QString& rightName, const QString& action)
{
    if (HasRight(kind.module, right))
        return std::nullopt;
    return Refused {Refusal::NoRight,
        QStringLiteral("您对本模块没有\"") + rightName + QStringLiteral("\"权限，不能进行\"") + action
            + QStringLiteral("\"操作。")};
}

Outcome unknownKind(int type)
{
    return refusedOutcome({Refusal::Unknown, QStringLiteral("未知的单据类型：") + QString::number(type)});
}

// One state change of a stored bill: the command, its right, and whether
// codes are drawn (under the table's code lock).
struct Step {
    QString prefix; // "审核失败："
    int right;
    QString rightName; // "审核"
    QString action; // "反审核"
    // Only Reverse sets this, because it draws a new code for the red bill.
    bool drawsCode = false;
};

// The claim of a change: a conditional statement that must touch exactly one
// row, or another user came first.
std::optional<Refused> claim(const QSqlDatabase& db, const QString& name, const BillKindInfo& kind,
    const QString& prefix, const QVariantList& binds)
{
    // The binds include the loaded row version. Any count other than exactly one is reported as
    // Changed, with the change's prefix.
    if (execCount(db, section(name, {QStringLiteral("##Table"), kind.table}), binds) != 1)
        return Refused {Refusal::Changed, prefix + kChanged};
    return std::nullopt;
}

// The frame of every change of a stored bill: its kind and the right, one
// transaction, the bill read (and locked) as stored and compared with what
// the caller loaded; then the change's own rules in `body`. On success the
// outcome names the bill at its raised version unless the body says otherwise.
template <class Body> Outcome stateChange(const QSqlDatabase& db, const BillRef& bill, const Step& step, Body body)
{
    const BillKindInfo* kind = BillKindOfType(bill.billType);
    if (!kind)
        return unknownKind(bill.billType);
    if (std::optional<Refused> r = rightRefusal(*kind, step.right, step.rightName, step.action))
        return refusedOutcome(*r);
    const KindRules& rules = rulesOf(kind->type);
    return inTransaction(db, step.prefix, [&](Outcome& out) -> std::optional<Refused> {
        // The code lock is taken before the row is read, the same order Save uses.
        if (step.drawsCode) {
            QString error;
            if (!LockForTransaction(db, QStringLiteral("codes:") + kind->table, &error))
                throw DbError(error);
        }
        const Current cur = readCurrent(db, *kind, bill.keyID);
        if (std::optional<Refused> r = staleness(cur, bill, step.prefix))
            return r;
        // What the bill settles is changed by the triggers of any of its
        // changes: taken in the same order as every saver takes it.
        if (std::optional<Refused> r = lockReferences(db, rules, bill.keyID, nullptr))
            return r;
        // Set before body runs, so every change reports the raised version by default. Delete
        // overrides the version with 0, and Reverse overrides the key with the new red bill's.
        out.keyID = bill.keyID;
        out.rowVersion = bill.rowVersion + 1;
        return body(db, *kind, rules, cur, out);
    });
}

} // namespace

// ---------------------------------------------------------------- bill kinds

const QList<BillKindInfo>& BillKinds()
{
    // Built once. Each kind's module is filled in from BillModuleOfType, so the literal list
    // leaves it empty.
    static const QList<BillKindInfo> kinds = [] {
        const QList<BillKindInfo> base = {
            {10, QStringLiteral("收入单"), QStringLiteral("M_RInvo"), {QStringLiteral("M_RInvoS")}, {}},
            {20, QStringLiteral("收款单"), QStringLiteral("M_Coll"), {QStringLiteral("M_CollS")}, {}},
            {30, QStringLiteral("支出单"), QStringLiteral("M_PInvo"), {QStringLiteral("M_PInvoS")}, {}},
            {40, QStringLiteral("付款单"), QStringLiteral("M_Pay"), {QStringLiteral("M_PayS")}, {}},
            {50, QStringLiteral("借入单"), QStringLiteral("M_Borrow"), {}, {}},
            {55, QStringLiteral("还出单"), QStringLiteral("M_BRepay"), {QStringLiteral("M_BRepayS")}, {}},
            {60, QStringLiteral("借出单"), QStringLiteral("M_Lend"), {}, {}},
            {65, QStringLiteral("还入单"), QStringLiteral("M_LRepay"), {QStringLiteral("M_LRepayS")}, {}},
            {70, QStringLiteral("账户转账"), QStringLiteral("M_Transfer"), {}, {}},
            {80, QStringLiteral("备用金暂支"), QStringLiteral("M_Loan"), {}, {}},
            {90, QStringLiteral("报销结算"), QStringLiteral("M_Reim"),
                {QStringLiteral("M_ReimSA"), QStringLiteral("M_ReimSB")}, {}},
        };
        QList<BillKindInfo> out;
        for (BillKindInfo k : base) {
            k.module = BillModuleOfType(k.type);
            out.append(k);
        }
        return out;
    }();
    return kinds;
}

// Returns a pointer into the static list, which stays valid for the life of the program; it
// returns null for an unknown type.
const BillKindInfo* BillKindOfType(int billType)
{
    for (const BillKindInfo& k : BillKinds()) {
        if (k.type == billType)
            return &k;
    }
    return nullptr;
}

const BillKindInfo* BillKindOfTable(const QString& table)
{
    for (const BillKindInfo& k : BillKinds()) {
        // The argument is trimmed, and the table names are then compared without regard to case.
        if (k.table.compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the service

BillLifecycle::BillLifecycle() = default;

// This constructor sets m_userDB false, so database() returns db instead of the user database from
// LinkData.
BillLifecycle::BillLifecycle(const QSqlDatabase& db)
    : m_userDB(false)
    , m_fixedDB(db)
{
}

QSqlDatabase BillLifecycle::database() const
{
    return m_userDB ? LinkData().UserDB() : m_fixedDB;
}

// Writes the caller's edited master and detail rows in one transaction and then checks the stored
// result. Only when the transaction commits is master told that its updates are accepted.
Outcome BillLifecycle::Save(const BillRef& bill, DataSet* master, bool isNew, bool codeProposed)
{
    const QSqlDatabase db = database();
    const QString prefix = QStringLiteral("保存数据失败：");
    const BillKindInfo* kind = BillKindOfType(bill.billType);
    if (!kind)
        return unknownKind(bill.billType);
    // A null or inactive master is refused before the right is checked or any transaction opens.
    if (!master || !master->isActive())
        return refusedOutcome({Refusal::Database, prefix + QStringLiteral("单据没有打开。")});
    if (std::optional<Refused> r = rightRefusal(*kind, rkEdit, QStringLiteral("编辑"), QStringLiteral("保存")))
        return refusedOutcome(*r);
    const KindRules& rules = rulesOf(kind->type);
    Field* keyField = master->field(QStringLiteral("KeyID"));
    Field* codeField = master->field(QStringLiteral("BillCode"));
    Field* dateField = master->field(QStringLiteral("BillDate"));
    Field* redField = master->field(QStringLiteral("RedFlag"));
    // The key comes from the master's KeyID field when there is one, and otherwise from bill.
    const int key = keyField ? int(keyField->asInt()) : bill.keyID;
    // RedFlag 2 marks a red bill. A red bill's code is not tested for duplicates.
    const bool red = redField && redField->asInt() == 2;

    Outcome done = inTransaction(db, prefix, [&](Outcome& out) -> std::optional<Refused> {
        QString error;
        // Codes are checked and drawn one saver at a time per table.
        if (!LockForTransaction(db, QStringLiteral("codes:") + kind->table, &error))
            throw DbError(error);
        int version = 0;
        // A new bill has nothing stored to compare with, so its version stays 0.
        if (!isNew) {
            const Current cur = readCurrent(db, *kind, key);
            if (std::optional<Refused> r = staleness(cur, bill, prefix))
                return r;
            if (cur.intOf("AudiFlag") != 0)
                return Refused {Refusal::Audited, prefix + QStringLiteral("当前单据已审核，修改将被取消。")};
            if (cur.intOf("VoidFlag") != 0)
                return Refused {Refusal::Voided, prefix + QStringLiteral("当前单据已作废，修改将被取消。")};
            // The claim comes before the write, so a second saver holding the same version touches
            // no row and is refused as Changed.
            if (std::optional<Refused> r = claim(db, QStringLiteral("ClaimSave"), *kind, prefix, {key, bill.rowVersion}))
                return r;
            version = bill.rowVersion + 1;
        }
        // The code: free, or the program's proposal moves on to the next free one.
        QString movedCode;
        if (!red && codeField) {
            const QString code = codeField->asString();
            // SameCode is bound with the key and the code. A count above 0 means the code is
            // taken.
            if (valueOf(db, section(QStringLiteral("SameCode"), {QStringLiteral("##Table"), kind->table}), {key, code})
                    .toInt()
                > 0) {
                // A code the user typed is refused. Only a code the program proposed is moved on
                // to the next free one, dated by the bill date or by today.
                if (!codeProposed)
                    return Refused {Refusal::CodeTaken, QStringLiteral("单据编号已被其他单据占用。")};
                const QDate date = dateField ? dateField->asDate() : Clock::today();
                movedCode = NewBillCode(db, kind->table, QString(), 4, date.isValid() ? date : Clock::today());
            }
        }
        // References are locked before any row is written, in the same order that stateChange
        // uses.
        if (std::optional<Refused> r = lockReferences(db, rules, key, master))
            return r;
        {
            // The rows are written under a savepoint of their own, so that a
            // refusal of the schema's guard leaves the transaction able to
            // find out which line did not fit (PostgreSQL aborts the whole
            // transaction on an error otherwise).
            TransactionGuard rows(db);
            if (!rows.isActive())
                throw DbError(rows.lastError());
            try {
                master->writeUpdates(db);
            } catch (const DbError& e) {
                rows.rollback();
                if (!e.message().contains(kGuardText))
                    throw;
                // The savepoint's rollback leaves the outer transaction usable, so overLineOf can
                // still query to name the offending line. When no line can be named, the guard's
                // text is reported.
                if (std::optional<Refused> r = overLineOf(db, rules, key, master))
                    return r;
                return Refused {Refusal::OverSettled, prefix + kGuardText};
            }
            if (!rows.commit())
                throw DbError(rows.lastError());
        }
        // The moved code is written after the rows, which still carry the code the caller held.
        if (!movedCode.isEmpty())
            run(db, section(QStringLiteral("SetCode"), {QStringLiteral("##Table"), kind->table}), {movedCode, key});
        // Read again so that the checks below see the row as it was written.
        const Current now = readCurrent(db, *kind, key);
        if (!now.exists)
            return Refused {Refusal::Database, prefix + QStringLiteral("单据没有写入数据库。")};
        if (std::optional<Refused> r = settlementFits(db, rules, key))
            return r;
        // This applies only to non-prepayment bills of kinds 20 and 40 that draw on prepayments
        // (UsePreFlag 1) and are not yet audited. Their FactAmt must not exceed the trader's
        // balance.
        if (rules.prepayments && now.intOf("BillKind") == 0 && now.intOf("UsePreFlag") == 1
            && now.intOf("AudiFlag") == 0) {
            const std::optional<qint64> balance = prepaymentBalance(db, *kind, now.valueOf("TraderID"));
            if (balance && now.int64Of("FactAmt") > *balance)
                return Refused {Refusal::OverPrepaid,
                    kind->type == 20 ? QStringLiteral("本次实收总额大于预收款余额，不能保存。")
                                     : QStringLiteral("本次实付总额大于预付款余额，不能保存。")};
        }
        if (std::optional<Refused> r = totalsFit(db, *kind, rules, key, now))
            return r;
        out.rowVersion = version;
        out.keyID = key;
        out.billCode = movedCode.isEmpty() ? (codeField ? codeField->asString() : QString()) : movedCode;
        return std::nullopt;
    });
    // Only after a commit does master accept its updates and take the stored RowVersion and any
    // moved code. After a refusal, nothing here touches master again.
    if (done.ok()) {
        master->acceptUpdates();
        QVariantMap stored {{QStringLiteral("RowVersion"), done.rowVersion}};
        // BillCode is written back only when it differs, that is, when the proposed code was
        // moved.
        if (codeField && done.billCode != codeField->asString())
            stored.insert(QStringLiteral("BillCode"), done.billCode);
        master->setStoredValues(stored);
    }
    return done;
}

Outcome BillLifecycle::Audit(const BillRef& bill)
{
    const Step step {QStringLiteral("审核失败："), rkAudit, QStringLiteral("审核"), QStringLiteral("审核")};
    return stateChange(database(), bill, step,
        [&](const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, const Current& cur,
            Outcome&) -> std::optional<Refused> {
            if (cur.intOf("AudiFlag") >= 1)
                return Refused {Refusal::Audited, QStringLiteral("当前单据已审核,不需要再次审核。")};
            if (cur.intOf("VoidFlag") >= 1)
                return Refused {Refusal::Voided, QStringLiteral("当前单据已被作废，不可以被审核。")};
            // Unless the SameMakeAudi option allows it, the operator who last modified the bill
            // may not audit it.
            if (FundOptions().GetInt(Opt::SameMakeAudi) == 0 && cur.intOf("ModiOpID") == CurrLogin.OpID)
                return Refused {Refusal::SameMaker, QStringLiteral("审核与制单不可以是同一个人。")};
            // The balance is read before the claim, so that prepaymentDrawn can tell whether this
            // audit is what took it below zero.
            std::optional<qint64> before;
            if (rules.prepayments)
                before = prepaymentBalance(db, kind, cur.valueOf("TraderID"));
            if (std::optional<Refused> r = claim(db, QStringLiteral("ClaimAudit"), kind, step.prefix,
                    {CurrLogin.OpID, stamp(Clock::now()), bill.keyID, bill.rowVersion}))
                return r;
            if (rules.prepayments)
                return prepaymentDrawn(db, kind, cur.valueOf("TraderID"), before, QStringLiteral("，不可以审核。"));
            return std::nullopt;
        });
}

Outcome BillLifecycle::AntiAudit(const BillRef& bill)
{
    const Step step {QStringLiteral("反审核失败："), rkAudit, QStringLiteral("审核"), QStringLiteral("反审核")};
    return stateChange(database(), bill, step,
        [&](const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, const Current& cur,
            Outcome&) -> std::optional<Refused> {
            // RedFlag 1 marks a bill that has already been reversed.
            if (cur.intOf("AudiFlag") == 0)
                return Refused {Refusal::NotAudited, QStringLiteral("当前单据尚未审核，不可以反审核。")};
            if (cur.intOf("RedFlag") == 1)
                return Refused {Refusal::Reversed, QStringLiteral("当前单据已被冲红，不可以反审核。")};
            std::optional<qint64> before;
            if (rules.prepayments)
                before = prepaymentBalance(db, kind, cur.valueOf("TraderID"));
            // The claim first: a bill saved meanwhile that refers to this one
            // waits for it (or is already there to be found below).
            if (std::optional<Refused> r
                = claim(db, QStringLiteral("ClaimAntiAudit"), kind, step.prefix, {bill.keyID, bill.rowVersion}))
                return r;
            // Follow-ups refuse with FollowUp here, while Void and Delete report the same finding
            // as DrawnOn.
            if (std::optional<Refused> r
                = followUps(db, rules, bill.keyID, QStringLiteral("，不可以反审核。"), Refusal::FollowUp))
                return r;
            if (rules.prepayments)
                return prepaymentDrawn(db, kind, cur.valueOf("TraderID"), before, QStringLiteral("，不可以反审核。"));
            return std::nullopt;
        });
}

Outcome BillLifecycle::Void(const BillRef& bill)
{
    const Step step {QStringLiteral("作废失败："), rkVoid, QStringLiteral("作废"), QStringLiteral("作废")};
    return stateChange(database(), bill, step,
        [&](const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, const Current& cur,
            Outcome&) -> std::optional<Refused> {
            // A bill with TradTempFlag above 0 is a template and cannot be voided.
            if (cur.intOf("TradTempFlag") > 0)
                return Refused {Refusal::Template, QStringLiteral("当前单据是单据模板，不可以作废！")};
            if (cur.intOf("AudiFlag") != 0)
                return Refused {Refusal::Audited, QStringLiteral("当前单据已审核,不可以作废。")};
            if (cur.intOf("VoidFlag") != 0)
                return Refused {Refusal::Voided, QStringLiteral("当前单据已被作废，不需要再次作废。")};
            if (std::optional<Refused> r = claim(
                    db, QStringLiteral("ClaimVoid"), kind, step.prefix, {stamp(Clock::now()), bill.keyID, bill.rowVersion}))
                return r;
            // The claim comes first and the follow-ups are checked after it. A refusal at this
            // point rolls the claim back with the transaction.
            return followUps(db, rules, bill.keyID, QStringLiteral("，不可以作废。"), Refusal::DrawnOn);
        });
}

Outcome BillLifecycle::Unvoid(const BillRef& bill)
{
    const Step step {QStringLiteral("取消作废失败："), rkVoid, QStringLiteral("作废"), QStringLiteral("取消作废")};
    return stateChange(database(), bill, step,
        [&](const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, const Current& cur,
            Outcome&) -> std::optional<Refused> {
            if (cur.intOf("VoidFlag") == 0)
                return Refused {Refusal::NotVoided, QStringLiteral("当前单据没有作废，不需要取消作废。")};
            // After the claim, settlementFits checks the lines again. Its message carries no
            // prefix, so the step's prefix is added here.
            if (std::optional<Refused> r
                = claim(db, QStringLiteral("ClaimUnvoid"), kind, step.prefix, {bill.keyID, bill.rowVersion}))
                return r;
            // Its lines settle again: what they settle must still be open.
            if (std::optional<Refused> r = settlementFits(db, rules, bill.keyID))
                return Refused {r->refusal, step.prefix + r->message};
            return std::nullopt;
        });
}

Outcome BillLifecycle::Delete(const BillRef& bill)
{
    const Step step {QStringLiteral("删除单据失败："), rkEdit, QStringLiteral("编辑"), QStringLiteral("删除单据")};
    return stateChange(database(), bill, step,
        [&](const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, const Current& cur,
            Outcome& out) -> std::optional<Refused> {
            if (cur.intOf("AudiFlag") == 1)
                return Refused {Refusal::Audited, QStringLiteral("当前单据已审核，不可以被删除！")};
            if (cur.intOf("VoidFlag") == 1)
                return Refused {Refusal::Voided, QStringLiteral("单据已作废，不可以被删除！")};
            if (std::optional<Refused> r
                = followUps(db, rules, bill.keyID, QStringLiteral("，不可以被删除。"), Refusal::DrawnOn))
                return r;
            // The bill a red bill reversed becomes normal again: a change of it too.
            if (cur.intOf("RedFlag") == 2 && cur.intOf("RedKeyID") > 0)
                run(db, section(QStringLiteral("Touch"), {QStringLiteral("##Table"), kind.table}),
                    {cur.intOf("RedKeyID")});
            // The outcome reports version 0 because the bill no longer exists. The delete
            // statement is itself the claim, so it must remove exactly one row.
            out.rowVersion = 0;
            return claim(db, QStringLiteral("Delete"), kind, step.prefix, {bill.keyID, bill.rowVersion});
        });
}

Outcome BillLifecycle::Reverse(const BillRef& bill, const QDate& workDate)
{
    // drawsCode makes stateChange take the table's code lock before reading the bill.
    const Step step {QStringLiteral("冲红单据失败："), rkAudit, QStringLiteral("审核"), QStringLiteral("冲红单据"), true};
    // An invalid work date falls back to today.
    const QDate date = workDate.isValid() ? workDate : Clock::today();
    return stateChange(database(), bill, step,
        [&](const QSqlDatabase& db, const BillKindInfo& kind, const KindRules& rules, const Current& cur,
            Outcome& out) -> std::optional<Refused> {
            if (cur.intOf("AudiFlag") == 0)
                return Refused {Refusal::NotAudited, QStringLiteral("当前单据未审核，不可以被冲红。")};
            if (cur.intOf("RedFlag") == 1)
                return Refused {Refusal::Reversed, QStringLiteral("当前单据已被冲红，不可以再被冲红。")};
            if (cur.intOf("RedFlag") == 2)
                return Refused {Refusal::Red, QStringLiteral("当前单据已是红单，不可以被冲红。")};
            if (std::optional<Refused> r
                = claim(db, QStringLiteral("ClaimReverse"), kind, step.prefix, {bill.keyID, bill.rowVersion}))
                return r;
            if (std::optional<Refused> r
                = followUps(db, rules, bill.keyID, QStringLiteral("，不可以被冲红。"), Refusal::FollowUp))
                return r;
            // The new code is dated by the work date. ReverseBill creates the red bill and returns
            // its key, which the outcome reports instead of the original bill's key.
            const QString code = NewBillCode(db, kind.table, QString(), 4, date);
            out.keyID = ::ReverseBill(db, kind.table, bill.keyID, CurrLogin.OpID, date, code);
            out.billCode = code;
            return std::nullopt;
        });
}

// Each bill is audited in its own transaction. A refusal does not stop the rest, every item keeps
// its own outcome, and the return value is how many were audited.
int BillLifecycle::BatchAudit(QList<BatchItem>& items)
{
    int audited = 0;
    for (BatchItem& item : items) {
        item.outcome = Audit(item.bill);
        if (item.outcome.ok())
            ++audited;
    }
    return audited;
}

// Makes the next occurrence of a recurring trading from its template, for bill types 10 and 30
// only.
Outcome BillLifecycle::Generate(
    int tradingKey, int billType, int templateKey, const QDate& shownNextDate, const QDate& nextDate)
{
    const QSqlDatabase db = database();
    const QString prefix = QStringLiteral("生成单据失败：");
    if (billType != 10 && billType != 30)
        return unknownKind(billType);
    const BillKindInfo* kind = BillKindOfType(billType);
    if (!shownNextDate.isValid() || !nextDate.isValid())
        return refusedOutcome({Refusal::Unknown, prefix + QStringLiteral("定期交易的日期无效。")});
    // The lines table is the kind's first line table.
    const QStringList tables
        = {QStringLiteral("##Table"), kind->table, QStringLiteral("##Lines"), kind->lineTables.value(0)};
    const QString due = shownNextDate.toString(Qt::ISODate);
    return inTransaction(db, prefix, [&](Outcome& out) -> std::optional<Refused> {
        // The template must still exist, or the occurrence is refused as Gone.
        if (valueOf(db, section(QStringLiteral("TemplateExists"), tables), {templateKey}).toInt() <= 0)
            return Refused {Refusal::Gone, prefix + QStringLiteral("定期交易的单据模板已不存在。")};
        // Another window (or another user) made this occurrence already.
        if (execCount(db, section(QStringLiteral("Advance")),
                {due, nextDate.toString(Qt::ISODate), tradingKey, due})
            != 1)
            return Refused {Refusal::Changed, prefix + QStringLiteral("该定期交易已由其他用户生成单据。")};
        // The code lock is taken only after the Advance statement has claimed this occurrence.
        QString error;
        if (!LockForTransaction(db, QStringLiteral("codes:") + kind->table, &error))
            throw DbError(error);
        // The new bill's key and its code are both taken while the code lock is held.
        const int key = FetchMaxKeyID(db, kind->table);
        const QString code = NewBillCode(db, kind->table, QString(), 4, shownNextDate);
        // GenBill is bound with the new key, the due date, the code, the operator, the time, the
        // trading and the template. It must write exactly one row.
        if (execCount(db, section(QStringLiteral("GenBill"), tables),
                {key, due, code, CurrLogin.OpID, stamp(Clock::now()), tradingKey, due, templateKey})
            != 1)
            return Refused {Refusal::Database, prefix + QStringLiteral("单据没有写入数据库。")};
        // GenLines fills the new key's lines from the template's lines.
        run(db, section(QStringLiteral("GenLines"), tables), {key, templateKey});
        out.keyID = key;
        out.billCode = code;
        return std::nullopt;
    });
}

} // namespace billflow
