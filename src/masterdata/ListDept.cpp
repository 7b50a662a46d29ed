/*
 * Department master data in tree form: the list window reads T_Dept through the ListDept "List"
 * statement, and adding or editing opens the department editor, which reads through the "Edit"
 * statement.
 */
#include "ListDept.h"

#include <QPushButton>

#include "DBGrid.h"
#include "GridUtils.h"
#include "MasterSQL.h"

TListDeptForm::TListDeptForm(QWidget* parent)
    : TListTreeGridForm(parent)
{
    setObjectName(QStringLiteral("ListDeptForm"));
    setWindowTitle(QStringLiteral("部门"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListDept"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Dept"));
}

void TListDeptForm::SetupColumns()
{
    TListTreeGridForm::SetupColumns();
    // After the inherited tree columns comes the department name, 80 wide and sortable by its
    // title.
    AddGridColumn(DBGridList, QStringLiteral("TName"), QStringLiteral("部门名称"), true, 80);
}

void TListDeptForm::AddRecord()
{
    OpenEditForNew<TListDeptEditForm>();
}

void TListDeptForm::EditRecord()
{
    OpenEditForRow<TListDeptEditForm>();
}

TListDeptEditForm::TListDeptEditForm(QWidget* parent)
    : TListTreeEditForm(parent)
{
    setObjectName(QStringLiteral("ListDeptEditForm"));
    setWindowTitle(QStringLiteral("部门"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListDept"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Dept"));
}
