/*
 * Sets up the list window and the edit window for settlement methods over T_Settle. Both carry the
 * fixed caption 结算方式 and take their SQL from the ListSettle entry of MasterSQL: the list uses the
 * "List" section and the editor uses "Edit". The list adds Code (60 wide) and Name (80 wide) after
 * the base columns, then AddClosedColumn's column. Adding and editing both open
 * TListSettleEditForm.
 */
#include "ListSettle.h"

#include <QPushButton>

#include "DBGrid.h"
#include "GridUtils.h"
#include "MasterSQL.h"

TListSettleForm::TListSettleForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListSettleForm"));
    setWindowTitle(QStringLiteral("结算方式"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListSettle"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Settle"));
}

void TListSettleForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("结算方式编号"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 80);
    AddClosedColumn();
}

void TListSettleForm::AddRecord()
{
    OpenEditForNew<TListSettleEditForm>();
}

void TListSettleForm::EditRecord()
{
    OpenEditForRow<TListSettleEditForm>();
}

TListSettleEditForm::TListSettleEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListSettleEditForm"));
    setWindowTitle(QStringLiteral("结算方式"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListSettle"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Settle"));
}
