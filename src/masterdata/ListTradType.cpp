/*
 * Sets up the list window and the edit window for T_TradType, captioned with UDNames.TradType.
 * Both select all columns of the table. The list shows Code and Name after the base columns, plus
 * AddClosedColumn's column. Adding a row and editing one both open TListTradTypeEditForm.
 */
#include "ListTradType.h"

#include "LoginInfo.h"
#include "GridUtils.h"

TListTradTypeForm::TListTradTypeForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListTradTypeForm"));
    setWindowTitle(UDNames.TradType);
    SetBaseSQL(QStringLiteral("select * from T_TradType"));
    SetTableName(QStringLiteral("T_TradType"));
}

void TListTradTypeForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("编号"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 100);
    AddClosedColumn();
}

void TListTradTypeForm::AddRecord()
{
    OpenEditForNew<TListTradTypeEditForm>();
}

void TListTradTypeForm::EditRecord()
{
    OpenEditForRow<TListTradTypeEditForm>();
}

TListTradTypeEditForm::TListTradTypeEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListTradTypeEditForm"));
    setWindowTitle(UDNames.TradType);
    SetBaseSQL(QStringLiteral("select * from T_TradType"));
    SetTableName(QStringLiteral("T_TradType"));
}
