/*
 * Builds the list of item types over T_ItemTp, a tree grid, and its edit window. Both windows take
 * their caption from UDNames.ItemTp and their SQL from the ListItemTp entry of MasterSQL: the list
 * uses the "List" section and the editor uses the "Edit" section. The list adds one TName column
 * after the base tree columns. Adding and editing both open TListItemTpEditForm.
 */
#include "ListItemTp.h"

#include <QPushButton>

#include "DBGrid.h"
#include "LoginInfo.h"
#include "GridUtils.h"
#include "MasterSQL.h"

TListItemTpForm::TListItemTpForm(QWidget* parent)
    : TListTreeGridForm(parent)
{
    setObjectName(QStringLiteral("ListItemTpForm"));
    setWindowTitle(UDNames.ItemTp);
    SetBaseSQL(MasterSQL(QStringLiteral("ListItemTp"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_ItemTp"));
}

void TListItemTpForm::SetupColumns()
{
    TListTreeGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("TName"), QStringLiteral("名称"), true, 80);
}

void TListItemTpForm::AddRecord()
{
    OpenEditForNew<TListItemTpEditForm>();
}

void TListItemTpForm::EditRecord()
{
    OpenEditForRow<TListItemTpEditForm>();
}

TListItemTpEditForm::TListItemTpEditForm(QWidget* parent)
    : TListTreeEditForm(parent)
{
    setObjectName(QStringLiteral("ListItemTpEditForm"));
    setWindowTitle(UDNames.ItemTp);
    SetBaseSQL(MasterSQL(QStringLiteral("ListItemTp"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_ItemTp"));
}
