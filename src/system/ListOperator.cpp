/*
 * Defines the operator list and its edit form over T_Operator. The list form sets the columns,
 * opens the edit form for a new or the current row, refuses to delete the administrator or any
 * operator named in a bill table, and erases a deleted operator's rights section. In the edit form
 * the two password boxes are bound to no field: on save a typed password is hashed into the
 * Password field, and an empty one is kept. A typed password counts as a change, so ConfirmSave
 * asks before the record is left even when no bound field changed.
 */
#include "ListOperator.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include "DBControls.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "MemIni.h"
#include "PasswordHash.h"
#include "PermitPub.h"

namespace {

// The bills whose operator columns keep an operator from being deleted, with
// the names the refusal gives them.
const struct {
    // The name is put into the SQL text through %1 rather than bound, so each entry must be a
    // table with ModiOpID, AudiOpID and VoidOpID columns.
    const char* table;
    const char* caption;
} kOperatorBills[]
    = {{"M_RInvo", "收入单"}, {"M_Coll", "收款单"}, {"M_PInvo", "支出单"}, {"M_Pay", "付款单"}, {"M_Borrow", "借入单"},
        {"M_Lend", "借出单"}, {"M_Transfer", "账户转账"}, {"M_Loan", "员工借款"}, {"M_Reim", "费用报销"}};

} // namespace

TListOperatorForm::TListOperatorForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListOperatorForm"));
    setWindowTitle(QStringLiteral("操作员定义"));
    SetBaseSQL(QStringLiteral("select * from T_Operator"));
    SetTableName(QStringLiteral("T_Operator"));
}

void TListOperatorForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("操作员编号"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("操作员名称"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Remark"), QStringLiteral("备注"), true, 180);
    AddClosedColumn();
}

void TListOperatorForm::AddRecord()
{
    OpenEditForNew<TListOperatorEditForm>();
}

void TListOperatorForm::EditRecord()
{
    OpenEditForRow<TListOperatorEditForm>();
}

void TListOperatorForm::AfterDeleteRecord(int key)
{
    // The operator's rights go with it, so that nobody can ever come into them.
    TMemIni ini;
    // The rights store is written back only when a section was really erased; a failed read leaves
    // it untouched.
    if (ReadFundPermit(ini) && ini.SectionExists(OperatorSection(key))) {
        ini.EraseSection(OperatorSection(key));
        WriteFundPermit(ini);
    }
}

bool TListOperatorForm::CanDelete()
{
    const int key = CurrentKeyID();
    // A key of zero or less is a row without a saved key, so nothing is checked against it.
    if (key <= 0)
        return true;
    if (key == kAdminOpID) {
        ShowInfo(QStringLiteral("不可以删除系统管理员。"));
        return false;
    }
    for (const auto& bill : kOperatorBills) {
        // One query per bill table, stopping at the first table where the operator is the
        // modifier, auditor or voider; a query that fails to run counts as no use.
        QSqlQuery q(LinkData().UserDB());
        q.prepare(QStringLiteral(" select 1 from %1 where ModiOpID=? or AudiOpID=? or VoidOpID=? ")
                      .arg(QLatin1String(bill.table)));
        q.addBindValue(key);
        q.addBindValue(key);
        q.addBindValue(key);
        if (q.exec() && q.next()) {
            ShowInfo(QStringLiteral("该操作员已在\"") + QString::fromUtf8(bill.caption)
                + QStringLiteral("\"中使用，只能停用，不能删除。"));
            return false;
        }
    }
    return true;
}

TListOperatorEditForm::TListOperatorEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListOperatorEditForm"));
    setWindowTitle(QStringLiteral("操作员"));
    SetBaseSQL(QStringLiteral("select * from T_Operator"));
    SetTableName(QStringLiteral("T_Operator"));

    LabelPassword = new QLabel(QStringLiteral("口令："), this);
    DBEditPassword = new QLineEdit(this);
    DBEditPassword->setObjectName(QStringLiteral("DBEditPassword"));
    DBEditPassword->setEchoMode(QLineEdit::Password);
    LabelConfirm = new QLabel(QStringLiteral("确认口令："), this);
    EditConfirm = new QLineEdit(this);
    EditConfirm->setObjectName(QStringLiteral("EditConfirm"));
    EditConfirm->setEchoMode(QLineEdit::Password);
    LabelRemark = new QLabel(QStringLiteral("备注："), this);
    DBEditRemark = new DBEdit(this);
    DBEditRemark->setObjectName(QStringLiteral("DBEditRemark"));
    DBEditRemark->setDataField(QStringLiteral("Remark"));
    AddField(LabelPassword, DBEditPassword);
    AddField(LabelConfirm, EditConfirm);
    AddField(LabelRemark, DBEditRemark);
}

bool TListOperatorEditForm::PasswordTyped() const
{
    // Text in either box counts, so a confirmation typed alone still asks for a save, which the
    // match check then refuses.
    return !DBEditPassword->text().isEmpty() || !EditConfirm->text().isEmpty();
}

void TListOperatorEditForm::QueryOnNewRecord()
{
    TListFlatEditForm::QueryOnNewRecord();
    // Per the note in SaveRecord, this empty text reaches the database as NULL and is turned into
    // '' after the save.
    if (Field* pw = qryEdit->field(QStringLiteral("Password")))
        pw->setString(QString()); // no password until one is typed
}

void TListOperatorEditForm::ShowRecordRules()
{
    // Clearing here on every shown record keeps a password typed for one operator from carrying
    // over to the next.
    DBEditPassword->clear();
    EditConfirm->clear();
    // For the administrator the name is read-only and the closed box hidden; the box is also
    // hidden while a record is being inserted.
    const bool admin = m_keyID == kAdminOpID;
    DBEditName->setReadOnly(admin);
    dbckbClosed->setVisible(!admin && qryEdit->state() != DataSetState::Insert);
}

void TListOperatorEditForm::NewRecord()
{
    // Zeroed before ShowRecordRules reads it, so a new record made after viewing the administrator
    // is not treated as the administrator.
    m_keyID = 0;
    TListFlatEditForm::NewRecord();
    ShowRecordRules();
}

void TListOperatorEditForm::LocateRecord(int keyID)
{
    TListFlatEditForm::LocateRecord(keyID);
    ShowRecordRules();
}

bool TListOperatorEditForm::CheckRecord()
{
    bool ok = true;
    // Both checks run and each shows its own message; the base check runs only when both pass,
    // since ok && stops it.
    if (DBEditCode->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("\"编号\"不可为空，请重新输入编号。"));
        DBEditCode->setFocus();
        ok = false;
    }
    if (DBEditPassword->text() != EditConfirm->text()) {
        ShowInfo(QStringLiteral("\"口令\"与\"确认口令\"不一致，不能保存。"));
        DBEditPassword->setFocus();
        ok = false;
    }
    return ok && TListFlatEditForm::CheckRecord();
}

bool TListOperatorEditForm::SaveRecord()
{
    // The focused editor's text is committed first so the checks and the hash see what was typed.
    if (!CommitFocusedEdit())
        return false;
    if (!CheckRecord())
        return false;
    // An empty box leaves the stored Password as it is, so saving other changes keeps the old
    // password.
    if (!DBEditPassword->text().isEmpty()) {
        const QString hash = HashPassword(DBEditPassword->text());
        if (hash.isEmpty()) {
            // Saving would leave the operator with no password at all.
            ShowWarning(kPasswordHashFailed);
            return false;
        }
        EnsureEditing();
        qryEdit->field(QStringLiteral("Password"))->setString(hash);
    }
    if (!TListFlatEditForm::SaveRecord())
        return false;
    // The data set writes an empty text as NULL; "no password" is stored as ''.
    QSqlQuery q(LinkData().UserDB());
    // Only a NULL is matched, so a hash written above is never overwritten.
    q.prepare(QStringLiteral("update T_Operator set Password='' where KeyID=? and Password is null"));
    q.addBindValue(qryEdit->field(QStringLiteral("KeyID"))->asInt());
    q.exec();
    DBEditPassword->clear();
    EditConfirm->clear();
    return true;
}

bool TListOperatorEditForm::ConfirmSave()
{
    if (!CommitFocusedEdit())
        return false;
    // With no password typed, the base form decides from the changed fields alone.
    if (!PasswordTyped())
        return TListFlatEditForm::ConfirmSave();
    // A typed password is a change even when no field was touched.
    switch (AskYesNoCancel(QStringLiteral("当前记录数据已修改，是否保存？"))) {
    case MsgButton::Yes:
        return SaveRecord();
    case MsgButton::No:
        // Clearing the boxes before cancelling keeps them from counting as a change on the next
        // check.
        DBEditPassword->clear();
        EditConfirm->clear();
        return CancelRecord();
    default:
        // Cancel returns false, so the record stays open as it is.
        return false;
    }
}
