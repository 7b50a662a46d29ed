/*
 * Builds the cash and bank account catalogue: a flat list of T_Account and the edit window it
 * opens for new and current rows. The list reads its statement from the "ListAccount" master
 * statements, section "List"; the edit window reads section "Edit", and both name T_Account as
 * their table. The edit window puts the account kind in a radio group above its other fields, then
 * adds bank, account number, opening balance and remark. A new record starts as kind 0 with a zero
 * balance, and its kind can be changed only until it is saved.
 */
#include "ListAccount.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "DBControls.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "MasterSQL.h"

TListAccountForm::TListAccountForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListAccountForm"));
    setWindowTitle(QStringLiteral("资金账户"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListAccount"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Account"));
}

void TListAccountForm::SetupColumns()
{
    // The base columns come first; AddClosedColumn ends the grid with the hidden "Closed" column
    // that every flat list has.
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("CashTypeName"), QStringLiteral("账户类别"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("账户名称"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Bank"), QStringLiteral("银行"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("AccountNo"), QStringLiteral("银行账号"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Balance"), QStringLiteral("期初余额"), true, 80);
    AddClosedColumn();
}

void TListAccountForm::AddRecord()
{
    OpenEditForNew<TListAccountEditForm>();
}

void TListAccountForm::EditRecord()
{
    // OpenEditForRow returns without opening anything when the list is inactive or has no rows.
    OpenEditForRow<TListAccountEditForm>();
}

TListAccountEditForm::TListAccountEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListAccountEditForm"));
    setWindowTitle(QStringLiteral("资金账户"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListAccount"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Account"));
    // The code is kept but not shown: accounts are told apart by their names
    // and kinds, so neither duplicate check runs for them.
    LabelCode->setVisible(false);
    DBEditCode->setVisible(false);
    LabelName->setText(QStringLiteral("账户名称："));

    // The three choices store the texts "0", "1" and "2" in CashType, laid out in three columns on
    // one line.
    DBRGCashType = new DBRadioGroup(QStringLiteral("账户类别"), this);
    DBRGCashType->setObjectName(QStringLiteral("DBRGCashType"));
    DBRGCashType->setItems({QStringLiteral("现金"), QStringLiteral("银行存款"), QStringLiteral("其他货币")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    DBRGCashType->setColumns(3);
    DBRGCashType->setDataField(QStringLiteral("CashType"));
    // Row 0 puts the kind at the top of the fields layout.
    FieldsLayout->insertRow(0, DBRGCashType);

    // Creates a DBEdit owned by this window and bound to the named field.
    auto edit = [this](const QString& name, const QString& field) {
        auto* e = new DBEdit(this);
        e->setObjectName(name);
        e->setDataField(field);
        return e;
    };
    DBEditBank = edit(QStringLiteral("DBEditBank"), QStringLiteral("Bank"));
    DBEditAccountNo = edit(QStringLiteral("DBEditAccountNo"), QStringLiteral("AccountNo"));
    DBEditBalance = new DBAmountEdit(this);
    DBEditBalance->setObjectName(QStringLiteral("DBEditBalance"));
    DBEditBalance->setDataField(QStringLiteral("Balance"));
    DBMemoRemark = new DBMemo(this);
    DBMemoRemark->setObjectName(QStringLiteral("DBMemoRemark"));
    DBMemoRemark->setDataField(QStringLiteral("Remark"));
    DBMemoRemark->setFixedHeight(60);
    AddField(new QLabel(QStringLiteral("银行名称："), this), DBEditBank);
    AddField(new QLabel(QStringLiteral("银行账号："), this), DBEditAccountNo);
    AddField(new QLabel(QStringLiteral("期初余额："), this), DBEditBalance);
    AddField(new QLabel(QStringLiteral("备　　注："), this), DBMemoRemark);
}

void TListAccountEditForm::QueryOnNewRecord()
{
    TListFlatEditForm::QueryOnNewRecord();
    // This runs after the base defaults, so these two values are the last ones set.
    qryEdit->field(QStringLiteral("CashType"))->setInt(0);
    qryEdit->field(QStringLiteral("Balance"))->setMoney(Money());
}

void TListAccountEditForm::NewRecord()
{
    TListFlatEditForm::NewRecord();
    // Only a new record lets the user choose the account kind.
    DBRGCashType->setEnabled(true);
}

void TListAccountEditForm::LocateRecord(int keyID)
{
    TListFlatEditForm::LocateRecord(keyID);
    DBRGCashType->setEnabled(false); // an account's kind is fixed once created
}
