/*
 * Items whose display names come from UDNames: a flat list with type, code, name, in/out and
 * default brief columns, code, name and type filters, and an editor. The editor adds a type lookup
 * above the inherited fields, income and outgo check boxes and a default brief box. Its type list
 * is built in the constructor and bound in FormCreate. Saving needs a type and at least one of the
 * two flags before the base checks run.
 */
#include "ListItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LoginInfo.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "MasterSQL.h"
#include "MWStdFun.h"

namespace {
// The SQL section from which all statements in this file are read.
const QString kSql = QStringLiteral("ListItem");
}

TListItemForm::TListItemForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListItemForm"));
    setWindowTitle(UDNames.Item);
    SetBaseSQL(MasterSQL(kSql, QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Item"));
    btnFilter->setVisible(true);
}

void TListItemForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("ItemTpName"), UDNames.ItemTp, true, 80);
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("编号"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("InOutType"), QStringLiteral("收支性质"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("DefBrief"), QStringLiteral("默认摘要"), true, 80);
    AddClosedColumn();
}

void TListItemForm::SetupFilters()
{
    TListFlatGridForm::SetupFilters();
    Filters().AddSimpleFilter(QStringLiteral("Code"), QStringLiteral("编号"), 0, ftString, QStringLiteral("Code"));
    Filters().AddSimpleFilter(QStringLiteral("Name"), QStringLiteral("名称"), 0, ftString, QStringLiteral("Name"));
    // Type choices come from the shared qryItemTp lookup; the condition's statement is the
    // section's ItemTpFilter entry.
    Filters().AddFilter(QStringLiteral("ItemTpID"), UDNames.ItemTp, 0, MasterSQL(kSql, QStringLiteral("ItemTpFilter")),
        SharedLookup(QStringLiteral("qryItemTp")), ftSpecList, QStringLiteral("ItemTpID"));
}

void TListItemForm::AddRecord()
{
    OpenEditForNew<TListItemEditForm>();
}

void TListItemForm::EditRecord()
{
    OpenEditForRow<TListItemEditForm>();
}

TListItemEditForm::TListItemEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListItemEditForm"));
    setWindowTitle(UDNames.Item);
    SetBaseSQL(MasterSQL(kSql, QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Item"));

    LabelItemTpID = new QLabel(UDNames.ItemTp + QStringLiteral("："), this);
    LabelItemTpID->setObjectName(QStringLiteral("LabelItemTpID"));
    DBLkupItemTpID = new DBLookupCombo(this);
    DBLkupItemTpID->setObjectName(QStringLiteral("DBLkupItemTpID"));
    // The editor's own read-only type list on the user database's connection, bound to the lookup
    // in FormCreate.
    qryItemTp = new DataSet(this);
    qryItemTp->setObjectName(QStringLiteral("qryItemTp"));
    qryItemTp->setConnectionName(LinkData().UserDB().connectionName());
    qryItemTp->setSql(MasterSQL(kSql, QStringLiteral("ItemTp")));
    qryItemTp->setReadOnly(true);
    // The type row goes at index 0, above the inherited rows.
    FieldsLayout->insertRow(0, LabelItemTpID, DBLkupItemTpID);

    // Both flags sit in one group box that fills a whole form row.
    GroupBoxInOut = new QGroupBox(QStringLiteral("收支性质"), this);
    GroupBoxInOut->setObjectName(QStringLiteral("GroupBoxInOut"));
    auto* flags = new QHBoxLayout(GroupBoxInOut);
    dbckbIncomeFlag = new DBCheckBox(QStringLiteral("收入类"), GroupBoxInOut);
    dbckbIncomeFlag->setObjectName(QStringLiteral("dbckbIncomeFlag"));
    dbckbIncomeFlag->setDataField(QStringLiteral("IncomeFlag"));
    dbckbOutgoFlag = new DBCheckBox(QStringLiteral("支出类"), GroupBoxInOut);
    dbckbOutgoFlag->setObjectName(QStringLiteral("dbckbOutgoFlag"));
    dbckbOutgoFlag->setDataField(QStringLiteral("OutgoFlag"));
    flags->addWidget(dbckbIncomeFlag);
    flags->addWidget(dbckbOutgoFlag);
    flags->addStretch(1);
    FieldsLayout->addRow(GroupBoxInOut);

    DBEditDefBrief = new DBEdit(this);
    DBEditDefBrief->setObjectName(QStringLiteral("DBEditDefBrief"));
    DBEditDefBrief->setDataField(QStringLiteral("DefBrief"));
    AddField(new QLabel(QStringLiteral("默认摘要："), this), DBEditDefBrief);
}

void TListItemEditForm::FormCreate()
{
    TListFlatEditForm::FormCreate();
    BindLookup(DBLkupItemTpID, qryItemTp, true, QStringLiteral("ItemTpID"));
}

void TListItemEditForm::QueryOnNewRecord()
{
    TListFlatEditForm::QueryOnNewRecord();
    // New items start with neither flag set, so one must be ticked before CheckRecord accepts the
    // record.
    qryEdit->field(QStringLiteral("IncomeFlag"))->setInt(0);
    qryEdit->field(QStringLiteral("OutgoFlag"))->setInt(0);
}

bool TListItemEditForm::CheckRecord()
{
    // Commits the box still being typed in so the checks below see its value; if that fails,
    // nothing is checked.
    if (!CommitFocusedEdit())
        return false;
    // Both checks run, so the user learns of both faults at once.
    bool ok = true;
    Field* type = qryEdit->field(QStringLiteral("ItemTpID"));
    if (!type || type->isNull()) {
        ShowInfo(QStringLiteral("科目类别不可为空。"));
        DBLkupItemTpID->setFocus();
        ok = false;
    }
    // Example: IncomeFlag 0 with OutgoFlag 0 fails, while IncomeFlag 1 with OutgoFlag 0 passes.
    // When both checks fail, focus ends on the income box.
    if (qryEdit->field(QStringLiteral("IncomeFlag"))->asInt() == 0
        && qryEdit->field(QStringLiteral("OutgoFlag"))->asInt() == 0) {
        ShowInfo(QStringLiteral("收支性质必须至少选中\"收入类\"或\"支出类\"这两者中的一个。"));
        dbckbIncomeFlag->setFocus();
        ok = false;
    }
    // The base checks run only when both checks here have passed.
    return ok && TListFlatEditForm::CheckRecord();
}
