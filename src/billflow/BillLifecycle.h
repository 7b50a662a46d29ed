#pragma once
// The life cycle of a bill, without widgets: every change of a bill's state
// (save with its lines, audit, un-audit, void, un-void, delete, reverse, the
// batch audit of the reminder page, the bills made from periodic
// transactions) runs here, in one transaction the service opens itself, with
// every rule checked again inside it. The windows keep their questions and
// messages; the service says which rule refused and with what text.
//
// Several users share one set of books, so every change is conditional on
// what the caller loaded: the bill's RowVersion (raised by every change of the
// bill or its lines) and the flags the change needs (AudiFlag, VoidFlag,
// RedFlag). When no row matches, nothing is changed and the outcome names the
// reason: the bill is gone, another user changed it, or its state forbids the
// change. What other bills draw on (settled invoice lines, borrowings,
// lendings, advances, prepayment balances) is read again under the
// transaction's locks, so no line is settled beyond its amount and nothing
// drawn on can vanish, whoever saves.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class DataSet;

namespace billflow {

// Why a change was refused.
enum class Refusal {
    None,
    NoRight, // the operator lacks the right the command needs
    Gone, // the bill no longer exists
    Changed, // another user changed the bill since it was loaded
    Audited, // audited (save, void, delete, audit again)
    NotAudited, // not audited (un-audit, reverse)
    Voided, // voided (save, audit, delete, void again)
    NotVoided, // un-void of a valid bill
    Reversed, // RedFlag 1 (un-audit, reverse again)
    Red, // RedFlag 2 (reverse)
    Template, // a periodic-transaction template (void)
    FollowUp, // later bills refer to it (un-audit, reverse)
    DrawnOn, // audited bills draw on it (un-audit, void, delete of a prepayment, borrowing, lending, advance)
    OverSettled, // a settled line, borrowing, lending or advance has less open than this bill settles
    OverPrepaid, // the prepayment balance is less than what this bill uses
    CodeTaken, // the code the user typed belongs to another bill
    TotalsDiffer, // a bill total differs from the sum of its lines
    SameMaker, // the maker may not audit his own bill (option SameMakeAudi 0)
    Overflow, // an amount or total out of range
    Unknown, // no such bill type, no such periodic transaction
    Database, // the database refused; message holds its reason
};

// The result of one change.
struct Outcome {
    Refusal refusal = Refusal::None;
    // The user's text for a refusal, whole: the rule's own message, or for a
    // bill gone or changed meanwhile (and a database failure) the operation's
    // "保存数据失败：", "审核失败：", "反审核失败：", "作废失败：", "取消作废失败：",
    // "删除单据失败：", "冲红单据失败：" followed by the reason, such as
    // "当前单据已被其他用户修改，请关闭后重新打开再修改。".
    QString message;
    int rowVersion = 0; // the bill's version once changed
    int keyID = 0; // the bill (reverse: the red bill; generation: the new bill)
    QString billCode; // save: the code stored (a proposed code may have moved on); reverse, generation: the new bill's
    bool ok() const { return refusal == Refusal::None; }
};

// A bill as the caller loaded it.
struct BillRef {
    int billType = 0; // Z_BillType code: 10, 20, 30, 40, 50, 55, 60, 65, 70, 80, 90
    int keyID = 0;
    int rowVersion = 0; // RowVersion as loaded
    QString billCode; // for messages that name the bill (batch audit)
};

// One bill of a batch audit and what became of it.
struct BatchItem {
    BillRef bill;
    int modiOpID = 0; // the maker as the page showed him
    Outcome outcome;
};

// The bill types: Z_BillType code, master table, line tables and window
// module (rights are kept under it).
struct BillKindInfo {
    int type = 0;
    QString name; // "收入单"
    QString table; // "M_RInvo"
    QStringList lineTables; // "M_RInvoS"; the reimbursement has two
    QString module; // "BillRInvoForm"
};
const QList<BillKindInfo>& BillKinds();
const BillKindInfo* BillKindOfType(int billType);
const BillKindInfo* BillKindOfTable(const QString& table); // case-insensitive

class BillLifecycle {
public:
    // On the account-set connection (UserDB, as it is when a change is made)
    // unless another is given.
    BillLifecycle();
    explicit BillLifecycle(const QSqlDatabase& db);

    // Saves a new or existing bill: `master` (with its nested lines) holds the
    // changes, and is written only inside the service's transaction, after:
    //   - an existing bill still has bill.rowVersion and is neither audited
    //     nor voided (a red bill, RedFlag 2, may be saved);
    //   - the code is free. A code the program proposed (codeProposed) that
    //     another bill took meanwhile moves on to the next free code of the
    //     bill date's month without a word; a typed one is refused with
    //     CodeTaken. A red bill's code is not checked;
    // and then checks what the lines settle, the prepayment used and that
    // the totals equal the lines. On success the master's RowVersion (and
    // BillCode when it moved) are set and every change is accepted; on a
    // refusal nothing is written and the master keeps its changes pending.
    Outcome Save(const BillRef& bill, DataSet* master, bool isNew, bool codeProposed);

    // Audit: right "审核", not audited, not voided, the maker rule; sets
    // AudiFlag 1, AudiOpID, AudiDate (the program's clock).
    Outcome Audit(const BillRef& bill);
    // Un-audit: right "审核", audited, not reversed, no follow-up bills,
    // nothing audited drawing on it.
    Outcome AntiAudit(const BillRef& bill);
    // Void: right "作废", saved, not a template, not audited, not voided.
    Outcome Void(const BillRef& bill);
    // Un-void: right "作废", voided; what its lines settle must still be open.
    Outcome Unvoid(const BillRef& bill);
    // Delete: right "编辑", not audited, not voided, nothing drawing on it. A
    // red bill makes the bill it reversed normal again (its version raised).
    Outcome Delete(const BillRef& bill);
    // Reverse (冲红): right "审核", audited, not reversed, not red, no
    // follow-up bills. The red bill takes the next free code of workDate's
    // month; outcome.keyID is the red bill.
    Outcome Reverse(const BillRef& bill, const QDate& workDate);

    // The reminder page's batch audit: each bill in a transaction of its own,
    // with the same rules as Audit, conditional on the version the page
    // showed. Every item gets its outcome; the count of audited bills is returned.
    int BatchAudit(QList<BatchItem>& items);

    // A due periodic transaction becomes an ordinary, unaudited bill copied
    // from its template (billType 10 or 30): the occurrence is claimed first
    // (the schedule moves from shownNextDate to nextDate only if it still
    // shows shownNextDate), so the same occurrence is never made twice.
    Outcome Generate(int tradingKey, int billType, int templateKey, const QDate& shownNextDate, const QDate& nextDate);

    QSqlDatabase database() const;

private:
    bool m_userDB = true;
    QSqlDatabase m_fixedDB;
};

} // namespace billflow
