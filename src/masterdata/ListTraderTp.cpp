/*
 * Sets up the list window and the edit window for T_TraderTp, captioned with UDNames.TraderTp.
 * Both select all columns of the table. The list shows Code and Name after the base columns, plus
 * AddClosedColumn's column. Adding a row and editing one both open TListTraderTpEditForm.
 */
#include "ListTraderTp.h"

#include "LoginInfo.h"
#include "GridUtils.h"

TListTraderTpForm::TListTraderTpForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListTraderTpForm"));
    setWindowTitle(UDNames.TraderTp);
    SetBaseSQL(QStringLiteral("select * from T_TraderTp"));
    SetTableName(QStringLiteral("T_TraderTp"));
}

void TListTraderTpForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("编号"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 100);
    AddClosedColumn();
}

void TListTraderTpForm::AddRecord()
{
    OpenEditForNew<TListTraderTpEditForm>();
}

void TListTraderTpForm::EditRecord()
{
    OpenEditForRow<TListTraderTpEditForm>();
}

TListTraderTpEditForm::TListTraderTpEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListTraderTpEditForm"));
    setWindowTitle(UDNames.TraderTp);
    SetBaseSQL(QStringLiteral("select * from T_TraderTp"));
    SetTableName(QStringLiteral("T_TraderTp"));
}
