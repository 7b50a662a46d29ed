/*
 * Employee types kept as a tree: the list window reads T_EmpTp through the ListEmpTp "List"
 * statement, and adding or editing opens the type editor, which uses the "Edit" statement.
 */
#include "ListEmpTp.h"

#include <QPushButton>

#include "DBGrid.h"
#include "GridUtils.h"
#include "MasterSQL.h"

TListEmpTpForm::TListEmpTpForm(QWidget* parent)
    : TListTreeGridForm(parent)
{
    setObjectName(QStringLiteral("ListEmpTpForm"));
    setWindowTitle(QStringLiteral("员工类别"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListEmpTp"), QStringLiteral("List")));
    SetTableName(QStringLiteral("T_EmpTp"));
}

void TListEmpTpForm::SetupColumns()
{
    TListTreeGridForm::SetupColumns();
    // The type name follows the inherited tree columns, 80 wide, with a sortable title.
    AddGridColumn(DBGridList, QStringLiteral("TName"), QStringLiteral("名称"), true, 80);
}

void TListEmpTpForm::AddRecord()
{
    OpenEditForNew<TListEmpTpEditForm>();
}

void TListEmpTpForm::EditRecord()
{
    OpenEditForRow<TListEmpTpEditForm>();
}

TListEmpTpEditForm::TListEmpTpEditForm(QWidget* parent)
    : TListTreeEditForm(parent)
{
    setObjectName(QStringLiteral("ListEmpTpEditForm"));
    setWindowTitle(QStringLiteral("员工类别"));
    SetBaseSQL(MasterSQL(QStringLiteral("ListEmpTp"), QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_EmpTp"));
}
