/*
 * Sets up the list window and the edit window for T_Object, both captioned with UDNames.Object.
 * The list selects every row of the table and shows Code and Name after the base columns, followed
 * by the column from AddClosedColumn. Adding and editing both open TListObjectEditForm, which runs
 * its own select over the same table. The list window opens at 480 by 320.
 */
#include "ListObject.h"

#include "LoginInfo.h"
#include "GridUtils.h"

TListObjectForm::TListObjectForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListObjectForm"));
    setWindowTitle(UDNames.Object);
    SetBaseSQL(QStringLiteral("select *\nfrom T_Object"));
    SetTableName(QStringLiteral("T_Object"));
    resize(480, 320);
}

void TListObjectForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("编号"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 100);
    AddClosedColumn();
}

void TListObjectForm::AddRecord()
{
    OpenEditForNew<TListObjectEditForm>();
}

void TListObjectForm::EditRecord()
{
    OpenEditForRow<TListObjectEditForm>();
}

TListObjectEditForm::TListObjectEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListObjectEditForm"));
    setWindowTitle(UDNames.Object);
    SetBaseSQL(QStringLiteral("select * from T_Object"));
    SetTableName(QStringLiteral("T_Object"));
}
