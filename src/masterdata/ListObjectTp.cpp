/*
 * Sets up the list window and the edit window for T_ObjectTp, both captioned with UDNames.ObjectTp
 * so they carry the user's name for this list. Both select all columns of the table. The list
 * shows Code and Name after the base columns, then AddClosedColumn's column, and opens at 480 by
 * 320. Adding and editing both go through TListObjectTpEditForm.
 */
#include "ListObjectTp.h"

#include "LoginInfo.h"
#include "GridUtils.h"

TListObjectTpForm::TListObjectTpForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListObjectTpForm"));
    setWindowTitle(UDNames.ObjectTp);
    SetBaseSQL(QStringLiteral("select *\nfrom T_ObjectTp"));
    SetTableName(QStringLiteral("T_ObjectTp"));
    resize(480, 320);
}

void TListObjectTpForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("编号"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 100);
    AddClosedColumn();
}

void TListObjectTpForm::AddRecord()
{
    OpenEditForNew<TListObjectTpEditForm>();
}

void TListObjectTpForm::EditRecord()
{
    OpenEditForRow<TListObjectTpEditForm>();
}

TListObjectTpEditForm::TListObjectTpEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListObjectTpEditForm"));
    setWindowTitle(UDNames.ObjectTp);
    SetBaseSQL(QStringLiteral("select * from T_ObjectTp"));
    SetTableName(QStringLiteral("T_ObjectTp"));
}
