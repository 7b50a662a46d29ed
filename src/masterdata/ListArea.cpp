/*
 * Area master data kept as a tree: the list window reads T_Area rows through the ListArea "List"
 * statement, and adding or editing opens the area editor, which uses the "Edit" statement.
 */
#include "ListArea.h"

#include <QPushButton>

#include "DBGrid.h"
#include "GridUtils.h"
#include "MasterSQL.h"

TListAreaForm::TListAreaForm(QWidget* parent)
    : TListTreeGridForm(parent)
{
    setObjectName(QStringLiteral("ListAreaForm"));
    setWindowTitle(QStringLiteral("地区"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListArea"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Area"));
}

void TListAreaForm::SetupColumns()
{
    TListTreeGridForm::SetupColumns();
    // The inherited tree columns come first; the area name follows, 80 wide and sortable by its
    // title.
    AddGridColumn(DBGridList, QStringLiteral("TName"), QStringLiteral("地区名称"), true, 80);
}

void TListAreaForm::AddRecord()
{
    OpenEditForNew<TListAreaEditForm>();
}

void TListAreaForm::EditRecord()
{
    OpenEditForRow<TListAreaEditForm>();
}

TListAreaEditForm::TListAreaEditForm(QWidget* parent)
    : TListTreeEditForm(parent)
{
    setObjectName(QStringLiteral("ListAreaEditForm"));
    setWindowTitle(QStringLiteral("地区"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListArea"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Area"));
}
