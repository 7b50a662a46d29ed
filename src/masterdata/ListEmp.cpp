/*
 * Employee master data: a flat list with code, name, sex, department and type columns plus code,
 * name, department and type filters, and a two-page editor. The helper listQuery builds the
 * read-only department and type lists on the user database's connection. The constructor creates
 * those lists and lays out every box, and FormCreate binds the two lookups to them afterwards.
 * Boxes are placed by a running index into a grid of two label-box pairs per row, so the order of
 * the place calls decides each page's layout. A new employee starts with zeroed sex, marital and
 * RepFlag fields.
 */
#include "ListEmp.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "MasterSQL.h"

namespace {
// The SQL section from which every statement in this file is read.
const QString kSql = QStringLiteral("ListEmp");

// Builds a named read-only query owned by owner, on the user database's connection.
DataSet* listQuery(QObject* owner, const QString& name, const QString& sql)
{
    auto* q = new DataSet(owner);
    q->setObjectName(name);
    q->setConnectionName(LinkData().UserDB().connectionName());
    q->setSql(sql);
    q->setReadOnly(true);
    return q;
}
} // namespace

TListEmpForm::TListEmpForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListEmpForm"));
    setWindowTitle(QStringLiteral("员工"));
    SetBaseSQL(MasterSQL(kSql, QStringLiteral("List")));
    SetTableName(QStringLiteral("T_Emp"));
    // The filter button is shown so the code, name, department and type conditions can be used.
    btnFilter->setVisible(true);
}

void TListEmpForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("员工编号"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("SexName"), QStringLiteral("性别"), true, 32);
    AddGridColumn(DBGridList, QStringLiteral("DeptName"), QStringLiteral("所属部门"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("EmpTpName"), QStringLiteral("员工类别"), true, 80);
    AddClosedColumn();
}

void TListEmpForm::SetupFilters()
{
    TListFlatGridForm::SetupFilters();
    Filters().AddSimpleFilter(QStringLiteral("Code"), QStringLiteral("编号"), 0, ftString, QStringLiteral("Code"));
    Filters().AddSimpleFilter(QStringLiteral("Name"), QStringLiteral("名称"), 0, ftString, QStringLiteral("Name"));
    // Department and type conditions take their statements from the section's filter entries and
    // their choices from the shared qryDept and qryEmpTp lookups.
    Filters().AddFilter(QStringLiteral("DeptID"), QStringLiteral("部门"), 0,
        MasterSQL(kSql, QStringLiteral("DeptFilter")), SharedLookup(QStringLiteral("qryDept")), ftSpecList,
        QStringLiteral("DeptID"));
    Filters().AddFilter(QStringLiteral("EmpTpID"), QStringLiteral("员工类别"), 0,
        MasterSQL(kSql, QStringLiteral("EmpTpFilter")), SharedLookup(QStringLiteral("qryEmpTp")), ftSpecList,
        QStringLiteral("EmpTpID"));
}

void TListEmpForm::AddRecord()
{
    OpenEditForNew<TListEmpEditForm>();
}

void TListEmpForm::EditRecord()
{
    OpenEditForRow<TListEmpEditForm>();
}

TListEmpEditForm::TListEmpEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListEmpEditForm"));
    setWindowTitle(QStringLiteral("员工"));
    SetBaseSQL(MasterSQL(kSql, QStringLiteral("Edit")));
    SetTableName(QStringLiteral("T_Emp"));
    LabelCode->setText(QStringLiteral("员工编号："));
    dbckbClosed->setText(QStringLiteral("离职"));
    // Both lists are made here so the lookups can be bound to them in FormCreate.
    qryDept = listQuery(this, QStringLiteral("qryDept"), MasterSQL(kSql, QStringLiteral("Dept")));
    qryEmpTp = listQuery(this, QStringLiteral("qryEmpTp"), MasterSQL(kSql, QStringLiteral("EmpTp")));

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The tab widget fills a whole form row below the inherited fields.
    FieldsLayout->addRow(PageControl);

    // Two columns of labelled boxes per page.
    auto page = [this](const QString& title) {
        auto* w = new QWidget(PageControl);
        auto* g = new QGridLayout(w);
        // Only the box columns 1 and 3 stretch; the label columns 0 and 2 keep their natural
        // width.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        PageControl->addTab(w, title);
        return g;
    };
    auto place = [this](QGridLayout* g, int index, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Index to cell: index/2 gives the row, even indexes take columns 0 and 1, odd ones 2 and
        // 3; index 5, for example, goes to row 2 with its label in column 2 and its box in column
        // 3.
        const int row = index / 2, col = (index % 2) * 2;
        g->addWidget(label, row, col);
        g->addWidget(box, row, col + 1);
    };
    auto edit = [this](const QString& field) {
        auto* e = new DBEdit(this);
        e->setObjectName(QStringLiteral("DBEdit") + field);
        e->setDataField(field);
        return e;
    };
    auto radio
        = [this](const QString& name, const QString& field, const QStringList& captions, const QStringList& values) {
              auto* r = new DBRadioGroup(this);
              r->setObjectName(name);
              // Captions and stored values pair up by position, and the two items sit side by side
              // in a flat group.
              r->setItems(captions, values);
              r->setColumns(2);
              r->setDataField(field);
              r->setFlat(true);
              return r;
          };

    QGridLayout* basic = page(QStringLiteral("基本信息"));
    DBLkupDeptID = new DBLookupCombo(this);
    DBLkupDeptID->setObjectName(QStringLiteral("DBLkupDeptID"));
    DBLkupEmpTpID = new DBLookupCombo(this);
    DBLkupEmpTpID->setObjectName(QStringLiteral("DBLkupEmpTpID"));
    DBRGSex = radio(QStringLiteral("DBRGSex"), QStringLiteral("Sex"), {QStringLiteral("男"), QStringLiteral("女")},
        {QStringLiteral("1"), QStringLiteral("0")});
    DBDateJoinDate = new DBDateEdit(this);
    DBDateJoinDate->setObjectName(QStringLiteral("DBDateJoinDate"));
    DBDateJoinDate->setDataField(QStringLiteral("JoinDate"));
    auto* remark = new DBMemo(this);
    remark->setObjectName(QStringLiteral("DBMemoRemark"));
    remark->setDataField(QStringLiteral("Remark"));
    remark->setFixedHeight(48);
    // The running index decides each box's cell; the eleven boxes below fill rows 0 to 5, with the
    // last row holding only column 0.
    int i = 0;
    place(basic, i++, QStringLiteral("职务："), edit(QStringLiteral("Duty")));
    place(basic, i++, QStringLiteral("学历："), edit(QStringLiteral("EduDegree")));
    place(basic, i++, QStringLiteral("银行账号："), edit(QStringLiteral("BankAccNo")));
    place(basic, i++, QStringLiteral("职称："), edit(QStringLiteral("TechPost")));
    place(basic, i++, QStringLiteral("电话："), edit(QStringLiteral("Telephone")));
    place(basic, i++, QStringLiteral("所属部门："), DBLkupDeptID);
    place(basic, i++, QStringLiteral("员工类别："), DBLkupEmpTpID);
    place(basic, i++, QStringLiteral("性别："), DBRGSex);
    place(basic, i++, QStringLiteral("入职日期："), DBDateJoinDate);
    place(basic, i++, QStringLiteral("移动电话："), edit(QStringLiteral("MobileTel")));
    place(basic, i++, QStringLiteral("身份证号："), edit(QStringLiteral("IDCard")));
    // (i + 1) / 2 is the first row after the boxes for either parity: with i = 11 it is 6, and
    // with an even i such as 10 it would be 5.
    const int remarkRow = (i + 1) / 2;
    auto* remarkLabel = new QLabel(QStringLiteral("备注："), this);
    remarkLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    basic->addWidget(remarkLabel, remarkRow, 0);
    // The remark spans columns 1 to 3, the full width to the right of its label.
    basic->addWidget(remark, remarkRow, 1, 1, 3);

    QGridLayout* other = page(QStringLiteral("其他信息"));
    DBRGMarried = radio(QStringLiteral("DBRGMarried"), QStringLiteral("Married"),
        {QStringLiteral("否"), QStringLiteral("是")}, {QStringLiteral("0"), QStringLiteral("1")});
    DBDateBirthday = new DBDateEdit(this);
    DBDateBirthday->setObjectName(QStringLiteral("DBDateBirthday"));
    DBDateBirthday->setDataField(QStringLiteral("Birthday"));
    i = 0;
    place(other, i++, QStringLiteral("邮编："), edit(QStringLiteral("Zip")));
    place(other, i++, QStringLiteral("家庭地址："), edit(QStringLiteral("Address")));
    place(other, i++, QStringLiteral("祖藉："), edit(QStringLiteral("RootAddress")));
    place(other, i++, QStringLiteral("家庭电话："), edit(QStringLiteral("HomePhone")));
    place(other, i++, QStringLiteral("电子邮件："), edit(QStringLiteral("EMail")));
    place(other, i++, QStringLiteral("出生日期："), DBDateBirthday);
    place(other, i++, QStringLiteral("婚否："), DBRGMarried);
    // Seven boxes use rows 0 to 3, so the empty row 4 takes the spare height and keeps the boxes
    // at the top.
    other->setRowStretch((i + 1) / 2, 1);
}

void TListEmpEditForm::FormCreate()
{
    TListFlatEditForm::FormCreate();
    // Binding happens after the base FormCreate has run, using the lists the constructor made.
    BindLookup(DBLkupDeptID, qryDept, true, QStringLiteral("DeptID"));
    BindLookup(DBLkupEmpTpID, qryEmpTp, true, QStringLiteral("EmpTpID"));
}

void TListEmpEditForm::QueryOnNewRecord()
{
    TListFlatEditForm::QueryOnNewRecord();
    // Every new employee starts with 0 in Sex, Married and RepFlag; in each radio group, 0 selects
    // the item whose value is "0".
    qryEdit->field(QStringLiteral("Sex"))->setInt(0);
    qryEdit->field(QStringLiteral("Married"))->setInt(0);
    qryEdit->field(QStringLiteral("RepFlag"))->setInt(0);
}
