/*
 * Provides the trader list and the trader edit window. The list reads the TraderList section of a
 * Qt resource SQL file and shows code, name, classification and credit columns. Its area and
 * department filters match whole subtrees. The edit window spreads the record over three tabs and
 * binds five lookup combos to read-only datasets on the user database whenever a record is created
 * or located. It also keeps a read-only contact grid that is queried only while its tab is
 * showing. NewRecord and LocateRecord close the contact dataset, so it reloads for the record now
 * in view; period and date changes reload it as well.
 */
#include "ListTrader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LoginInfo.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "MWStdFun.h"
#include "SqlText.h"

namespace {

// SqlSection pulls named sections out of this one file: TraderList for the list, TreeLookup for
// the area and department lists, and Contacts plus ContactPeriod for the contact grid.
const QString kSql = QStringLiteral(":/sql/masterdata/ListTrader.sql");

// The rows of a tree table and every row below them.
QString SubtreeTemplate(const QString& field, const QString& table)
{
    // Matches by code prefix: a row belongs to the subtree when its Code starts with the Code of
    // the row whose KeyID is chosen. For example, with field AreaID, table T_Area and a chosen
    // area coded 01, areas coded 01, 0102 and 010203 match, while 02 does not. The text ##KeyValue
    // is left unreplaced, and the result is handed to AddFilter as a template.
    return field + QStringLiteral(" in (select KeyID from ") + table
        + QStringLiteral(" where Code like  (select Code || '%' from ") + table
        + QStringLiteral(" where KeyID = ##KeyValue )) ");
}

// These are indices into cbPeriod, which the edit window fills with DateRangeName(0) through
// DateRangeName(24), giving 25 entries.
constexpr int kPeriodAll = 0;
constexpr int kPeriodThisMonth = 4;
constexpr int kPeriodCustom = 24;

} // namespace

TListTraderForm::TListTraderForm(QWidget* parent)
    : TListFlatGridForm(parent)
{
    setObjectName(QStringLiteral("ListTraderForm"));
    setWindowTitle(QStringLiteral("往来单位"));
    SetBaseSQL(SqlSection(kSql, QStringLiteral("TraderList")));
    SetTableName(QStringLiteral("T_Trader"));
    // Shows the filter button so the filters defined in SetupFilters can be reached from this
    // list.
    btnFilter->setVisible(true);
}

void TListTraderForm::SetupColumns()
{
    TListFlatGridForm::SetupColumns();
    AddGridColumn(DBGridList, QStringLiteral("Code"), QStringLiteral("往来单位编号"), true, 60);
    AddGridColumn(DBGridList, QStringLiteral("Name"), QStringLiteral("名称"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("TraderAttr"), QStringLiteral("单位性质"), true, 80);
    AddGridColumn(DBGridList, QStringLiteral("AreaName"), QStringLiteral("所属地区"), true, 80);
    // These two column headings come from UDNames, so they follow the user's names for the two
    // classifications.
    AddGridColumn(DBGridList, QStringLiteral("TraderTpName"), UDNames.TraderTp, true, 80);
    AddGridColumn(DBGridList, QStringLiteral("TradTypeName"), UDNames.TradType, true, 80);
    AddGridColumn(DBGridList, QStringLiteral("CreditLimit"), QStringLiteral("信用额度"), true, 60);
    AddClosedColumn();
}

void TListTraderForm::SetupFilters()
{
    // The base filters are added first, and the trader filters are appended to the same
    // TModiReport.
    TListFlatGridForm::SetupFilters();
    TModiReport& f = Filters();
    f.AddSimpleFilter(QStringLiteral("Code"), QStringLiteral("编号"), 0, ftString, QStringLiteral("Code"));
    f.AddSimpleFilter(QStringLiteral("Name"), QStringLiteral("名称"), 0, ftString, QStringLiteral("Name"));
    // Area and department use SubtreeTemplate with ftSpecList, so choosing an area also takes in
    // traders of every area coded below it. The choices come from the shared qryArea and qryDept
    // lookups.
    f.AddFilter(QStringLiteral("AreaID"), QStringLiteral("所属地区"), 0,
        SubtreeTemplate(QStringLiteral("AreaID"), QStringLiteral("T_Area")), SharedLookup(QStringLiteral("qryArea")),
        ftSpecList, QStringLiteral("AreaID"));
    // The two classification filters pass an empty template with ftNormList, unlike the tree
    // filters, and use fixed captions rather than UDNames.
    f.AddFilter(QStringLiteral("TraderTpID"), QStringLiteral("往来单位类别一"), 0, QString(),
        SharedLookup(QStringLiteral("qryTraderTp")), ftNormList, QStringLiteral("TraderTpID"));
    f.AddFilter(QStringLiteral("TradTypeID"), QStringLiteral("往来单位类别二"), 0, QString(),
        SharedLookup(QStringLiteral("qryTradType")), ftNormList, QStringLiteral("TradTypeID"));
    f.AddAmountFilter(QStringLiteral("CreditLimit"), QStringLiteral("信用额度"), 0, QStringLiteral("CreditLimit"));
    f.AddFilter(QStringLiteral("DeptID"), QStringLiteral("跟踪部门"), 0,
        SubtreeTemplate(QStringLiteral("DeptID"), QStringLiteral("T_Dept")), SharedLookup(QStringLiteral("qryDept")),
        ftSpecList, QStringLiteral("DeptID"));
    f.AddFilter(QStringLiteral("RepID"), QStringLiteral("经办人"), 0, QString(), SharedLookup(QStringLiteral("qryEmp")),
        ftNormList, QStringLiteral("RepID"));
}

void TListTraderForm::AddRecord()
{
    OpenEditForNew<TListTraderEditForm>();
}

void TListTraderForm::EditRecord()
{
    OpenEditForRow<TListTraderEditForm>();
}

// --- the edit window ---

DBEdit* TListTraderEditForm::addEdit(QFormLayout* form, const QString& label, const QString& field, const QString& name)
{
    // Creates a DBEdit parented to this window and bound to the given field, then adds it as a
    // labelled row to the given form layout. The callers in this file ignore the returned pointer
    // and reach the box by its object name if needed.
    auto* edit = new DBEdit(this);
    edit->setObjectName(name);
    edit->setDataField(field);
    form->addRow(new QLabel(label, this), edit);
    return edit;
}

TListTraderEditForm::TListTraderEditForm(QWidget* parent)
    : TListFlatEditForm(parent)
{
    setObjectName(QStringLiteral("ListTraderEditForm"));
    setWindowTitle(QStringLiteral("往来单位"));
    SetBaseSQL(QStringLiteral("select * from T_Trader"));
    SetTableName(QStringLiteral("T_Trader"));
    // The base code label is renamed for traders.
    LabelCode->setText(QStringLiteral("往来单位编号："));

    // Each lookup list is a read-only DataSet on the user database connection holding only its
    // SQL; it is not opened here. NewRecord always passes true as BindLookup's third argument,
    // while LocateRecord passes true only for a list not yet active.
    auto makeList = [this](const QString& name, const QString& sql) {
        auto* ds = new DataSet(this);
        ds->setObjectName(name);
        ds->setConnectionName(LinkData().UserDB().connectionName());
        ds->setReadOnly(true);
        ds->setSql(sql);
        return ds;
    };
    // A single TreeLookup query serves both tree tables: ##Table is replaced with T_Area for the
    // area list and with T_Dept for the department list.
    const QString tree = SqlSection(kSql, QStringLiteral("TreeLookup"));
    qryArea = makeList(QStringLiteral("qryArea"), ReplacePlaceholder(tree, QStringLiteral("##Table"), "T_Area"));
    qryDept = makeList(QStringLiteral("qryDept"), ReplacePlaceholder(tree, QStringLiteral("##Table"), "T_Dept"));
    qryTraderTp = makeList(QStringLiteral("qryTraderTp"), QStringLiteral("select * from T_TraderTp order by Code"));
    qryTradType = makeList(QStringLiteral("qryTradType"), QStringLiteral("select * from T_TradType order by Code"));
    qryEmp = makeList(QStringLiteral("qryEmp"), QStringLiteral("select * from T_Emp order by Code"));
    // The combos are only bound to their data fields here; their lists are attached by BindLookup
    // each time a record is created or located.
    auto makeLookup = [this](const QString& name, const QString& field) {
        auto* c = new DBLookupCombo(this);
        c->setObjectName(name);
        c->setDataField(field);
        return c;
    };
    DBLkupAreaID = makeLookup(QStringLiteral("DBLkupAreaID"), QStringLiteral("AreaID"));
    DBLkupTraderTpID = makeLookup(QStringLiteral("DBLkupTraderTpID"), QStringLiteral("TraderTpID"));
    DBLkupTradTypeID = makeLookup(QStringLiteral("DBLkupTradTypeID"), QStringLiteral("TradTypeID"));
    DBLkupDeptID = makeLookup(QStringLiteral("DBLkupDeptID"), QStringLiteral("DeptID"));
    DBLkupRepID = makeLookup(QStringLiteral("DBLkupRepID"), QStringLiteral("RepID"));

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    // "基本信息": two columns of boxes and the kind of party.
    TabBase = new QWidget;
    auto* baseRow = new QHBoxLayout;
    auto* baseLeft = new QFormLayout;
    auto* baseRight = new QFormLayout;
    addEdit(baseLeft, QStringLiteral("法人代表："), QStringLiteral("LegalRep"), QStringLiteral("DBEditLegalRep"));
    addEdit(baseLeft, QStringLiteral("开户银行："), QStringLiteral("BankName"), QStringLiteral("DBEditBankName"));
    addEdit(baseLeft, QStringLiteral("银行账号："), QStringLiteral("BankAccNo"), QStringLiteral("DBEditBankAccNo"));
    addEdit(baseLeft, QStringLiteral("纳税登记号："), QStringLiteral("TaxNum"), QStringLiteral("DBEditTaxNum"));
    addEdit(baseLeft, QStringLiteral("备注："), QStringLiteral("Remark"), QStringLiteral("DBEditRemark"));
    // The credit limit uses DBAmountEdit rather than the plain DBEdit that addEdit makes.
    DBEditCreditLimit = new DBAmountEdit(this);
    DBEditCreditLimit->setObjectName(QStringLiteral("DBEditCreditLimit"));
    DBEditCreditLimit->setDataField(QStringLiteral("CreditLimit"));
    baseRight->addRow(new QLabel(QStringLiteral("信用额度："), this), DBEditCreditLimit);
    baseRight->addRow(new QLabel(QStringLiteral("所属地区："), this), DBLkupAreaID);
    baseRight->addRow(new QLabel(UDNames.TraderTp + QStringLiteral("："), this), DBLkupTraderTpID);
    baseRight->addRow(new QLabel(UDNames.TradType + QStringLiteral("："), this), DBLkupTradTypeID);
    baseRow->addLayout(baseLeft, 1);
    baseRow->addSpacing(12);
    baseRow->addLayout(baseRight, 1);
    // The two kind-of-party boxes store 1 or 0 in ClientFlag and VendorFlag. QueryOnNewRecord sets
    // both to 1, and CheckRecord refuses a record with neither checked.
    gbTraderAttr = new QGroupBox(QStringLiteral("单位性质"), this);
    auto* attrRow = new QHBoxLayout(gbTraderAttr);
    dbckbClientFlag = new DBCheckBox(QStringLiteral("应收款单位(客户)"), gbTraderAttr);
    dbckbClientFlag->setObjectName(QStringLiteral("dbckbClientFlag"));
    dbckbClientFlag->setDataField(QStringLiteral("ClientFlag"));
    dbckbClientFlag->setValues(QStringLiteral("1"), QStringLiteral("0"));
    dbckbVendorFlag = new DBCheckBox(QStringLiteral("应付款单位(供应商)"), gbTraderAttr);
    dbckbVendorFlag->setObjectName(QStringLiteral("dbckbVendorFlag"));
    dbckbVendorFlag->setDataField(QStringLiteral("VendorFlag"));
    dbckbVendorFlag->setValues(QStringLiteral("1"), QStringLiteral("0"));
    attrRow->addWidget(dbckbClientFlag);
    attrRow->addWidget(dbckbVendorFlag);
    attrRow->addStretch(1);
    auto* baseLayout = new QVBoxLayout(TabBase);
    baseLayout->addLayout(baseRow);
    baseLayout->addWidget(gbTraderAttr);
    baseLayout->addStretch(1);

    // "其他信息"
    TabOther = new QWidget;
    auto* otherRow = new QHBoxLayout(TabOther);
    auto* otherLeft = new QFormLayout;
    auto* otherRight = new QFormLayout;
    addEdit(otherLeft, QStringLiteral("网址："), QStringLiteral("URL"), QStringLiteral("DBEditURL"));
    addEdit(otherLeft, QStringLiteral("邮编："), QStringLiteral("Zip"), QStringLiteral("DBEditZip"));
    addEdit(otherLeft, QStringLiteral("地址："), QStringLiteral("Address"), QStringLiteral("DBEditAddress"));
    addEdit(otherLeft, QStringLiteral("联系人："), QStringLiteral("Contactor"), QStringLiteral("DBEditContactor"));
    addEdit(otherLeft, QStringLiteral("电话："), QStringLiteral("Tel1"), QStringLiteral("DBEditTel1"));
    addEdit(otherRight, QStringLiteral("移动电话："), QStringLiteral("Tel2"), QStringLiteral("DBEditTel2"));
    addEdit(otherRight, QStringLiteral("传真："), QStringLiteral("Fax"), QStringLiteral("DBEditFax"));
    addEdit(otherRight, QStringLiteral("E-Mail："), QStringLiteral("EMail"), QStringLiteral("DBEditEMail"));
    otherRight->addRow(new QLabel(QStringLiteral("跟踪部门："), this), DBLkupDeptID);
    otherRight->addRow(new QLabel(QStringLiteral("经办人："), this), DBLkupRepID);
    otherRow->addLayout(otherLeft, 1);
    otherRow->addSpacing(12);
    otherRow->addLayout(otherRight, 1);

    // "联系记录": read only, by period.
    TabContact = new QWidget;
    cbPeriod = new QComboBox(TabContact);
    cbPeriod->setObjectName(QStringLiteral("cbPeriod"));
    // The combo entries come from DateRangeName for each index 0 to 24. Their positions are the
    // period numbers that SetPeriod and OpenContacts compare with kPeriodAll.
    for (int i = 0; i <= kPeriodCustom; ++i)
        cbPeriod->addItem(DateRangeName(i));
    DateFrom = new QDateEdit(TabContact);
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateTo = new QDateEdit(TabContact);
    DateTo->setObjectName(QStringLiteral("DateTo"));
    for (QDateEdit* d : {DateFrom, DateTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    TakeTypedWholeDates(DateFrom, QStringLiteral("开始日期"));
    TakeTypedWholeDates(DateTo, QStringLiteral("结束日期"));
    // The contact dataset declares ContactDate and RecontactDate as date fields before any query
    // runs, and it stays closed until OpenContacts runs.
    qryContact = new DataSet(this);
    qryContact->setObjectName(QStringLiteral("qryContact"));
    qryContact->setConnectionName(LinkData().UserDB().connectionName());
    qryContact->setReadOnly(true);
    qryContact->addField(QStringLiteral("ContactDate"), FieldType::Date);
    qryContact->addField(QStringLiteral("RecontactDate"), FieldType::Date);
    DBGridContact = new DBGrid(TabContact);
    DBGridContact->setObjectName(QStringLiteral("DBGridContact"));
    DBGridContact->setReadOnly(true);
    DBGridContact->setDataSet(qryContact);
    DBGridContact->addColumn(QStringLiteral("ContactDate"), QStringLiteral("日期"), 72);
    DBGridContact->addColumn(QStringLiteral("UseTime"), QStringLiteral("用时(小时)"), 60);
    DBGridContact->addColumn(QStringLiteral("RecontactDate"), QStringLiteral("再联系日"), 72);
    DBGridContact->addColumn(QStringLiteral("Name"), QStringLiteral("主题"), 100);
    DBGridContact->addColumn(QStringLiteral("Describe"), QStringLiteral("联系内容"), 200);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(cbPeriod);
    periodRow->addWidget(DateFrom);
    periodRow->addWidget(new QLabel(QStringLiteral("—"), TabContact));
    periodRow->addWidget(DateTo);
    periodRow->addStretch(1);
    auto* contactLayout = new QVBoxLayout(TabContact);
    contactLayout->addLayout(periodRow);
    contactLayout->addWidget(DBGridContact, 1);

    PageControl->addTab(TabBase, QStringLiteral("基本信息"));
    PageControl->addTab(TabOther, QStringLiteral("其他信息"));
    PageControl->addTab(TabContact, QStringLiteral("联系记录"));
    // Places the tab widget at position 1 of MainLayout with stretch 1, so the tabs take the spare
    // height.
    MainLayout->insertWidget(1, PageControl, 1);
    resize(640, 420);

    // Runs before the signal connections and while TabBase, the first tab added, is current. It
    // therefore only fills in this month's dates and does not query contacts.
    SetPeriod(kPeriodThisMonth);
    // QComboBox::activated fires only on a user's choice, so the setCurrentIndex call inside
    // SetPeriod does not call back into it.
    connect(cbPeriod, &QComboBox::activated, this, &TListTraderEditForm::SetPeriod);
    // A finished date edit reloads contacts only while the contact tab is showing; otherwise the
    // new range is used when the tab is next opened.
    connect(DateFrom, &QDateEdit::editingFinished, this, [this] {
        if (contactPageShown())
            OpenContacts();
    });
    connect(DateTo, &QDateEdit::editingFinished, this, [this] {
        if (contactPageShown())
            OpenContacts();
    });
    // Switching to the contact tab queries only when qryContact is closed. Because NewRecord and
    // LocateRecord close it, returning to the tab after moving to another record reloads it, while
    // switching tabs on the same record does not.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (contactPageShown() && !qryContact->isActive())
            OpenContacts();
    });
}

void TListTraderEditForm::QueryOnNewRecord()
{
    // Both flags are set to 1 after the base defaults, so a new trader starts as both customer and
    // supplier.
    TListFlatEditForm::QueryOnNewRecord();
    qryEdit->field(QStringLiteral("ClientFlag"))->setInt(1);
    qryEdit->field(QStringLiteral("VendorFlag"))->setInt(1);
}

bool TListTraderEditForm::contactPageShown() const
{
    return PageControl->currentWidget() == TabContact;
}

void TListTraderEditForm::NewRecord()
{
    // The previous record's contacts are closed first so they never show against the new one. They
    // are reopened at once only if the contact tab is visible; otherwise the tab switch opens
    // them.
    qryContact->close();
    BindLookup(DBLkupAreaID, qryArea, true, QStringLiteral("AreaID"));
    BindLookup(DBLkupTraderTpID, qryTraderTp, true, QStringLiteral("TraderTpID"));
    BindLookup(DBLkupTradTypeID, qryTradType, true, QStringLiteral("TradTypeID"));
    BindLookup(DBLkupDeptID, qryDept, true, QStringLiteral("DeptID"));
    BindLookup(DBLkupRepID, qryEmp, true, QStringLiteral("RepID"));
    TListFlatEditForm::NewRecord();
    if (contactPageShown())
        OpenContacts();
}

void TListTraderEditForm::LocateRecord(int keyID)
{
    qryContact->close();
    // Each lookup list is passed true only if it is not yet active, so moving between records
    // reuses lists already open, while NewRecord always passes true.
    BindLookup(DBLkupAreaID, qryArea, !qryArea->isActive(), QStringLiteral("AreaID"));
    BindLookup(DBLkupTraderTpID, qryTraderTp, !qryTraderTp->isActive(), QStringLiteral("TraderTpID"));
    BindLookup(DBLkupTradTypeID, qryTradType, !qryTradType->isActive(), QStringLiteral("TradTypeID"));
    BindLookup(DBLkupDeptID, qryDept, !qryDept->isActive(), QStringLiteral("DeptID"));
    BindLookup(DBLkupRepID, qryEmp, !qryEmp->isActive(), QStringLiteral("RepID"));
    TListFlatEditForm::LocateRecord(keyID);
    if (contactPageShown())
        OpenContacts();
}

void TListTraderEditForm::SetPeriod(int index)
{
    // Keeps the combo in step when SetPeriod is called directly, as the constructor does; when the
    // user picked the entry, it already matches.
    if (cbPeriod->currentIndex() != index)
        cbPeriod->setCurrentIndex(index);
    // Only indices 1 to 23 take preset dates. DateRangePreset receives the current box dates in
    // from and to, and the boxes change only when it returns true. Index 24 (custom) skips this
    // step, so SetPeriod(24) keeps whatever dates are in the boxes and leaves them enabled for
    // typing.
    if (index >= 1 && index <= 23) {
        QDate from = DateFrom->date(), to = DateTo->date();
        if (DateRangePreset(index, from, to)) {
            DateFrom->setDate(from);
            DateTo->setDate(to);
        }
    }
    // "所有日期" has no dates to choose.
    DateFrom->setEnabled(index != kPeriodAll);
    DateTo->setEnabled(index != kPeriodAll);
    // A period change reloads contacts only while their tab is visible.
    if (contactPageShown())
        OpenContacts();
}

void TListTraderEditForm::OpenContacts()
{
    // Closing first means a call with no current record leaves the grid empty rather than showing
    // the last trader's contacts.
    qryContact->close();
    if (!qryEdit->isActive() || qryEdit->isEmpty())
        return;
    // The query takes the trader's KeyID as its first parameter. For any period other than 0, the
    // ContactPeriod section is appended, and DateFrom and DateTo are added as yyyy-MM-dd text. The
    // ordering clause is appended last, so the period condition always comes before it.
    QString sql = SqlSection(kSql, QStringLiteral("Contacts")).trimmed();
    QVariantList params {qryEdit->field(QStringLiteral("KeyID"))->asInt()};
    // Reads the combo's current index, so the date boxes are ignored under 所有日期 even if they hold
    // dates.
    if (cbPeriod->currentIndex() != kPeriodAll) {
        sql += QLatin1Char(' ') + SqlSection(kSql, QStringLiteral("ContactPeriod")).trimmed();
        params << DateFrom->date().toString(Qt::ISODate) << DateTo->date().toString(Qt::ISODate);
    }
    qryContact->open(sql + QStringLiteral(" order by ContactDate, KeyID"), params);
}

bool TListTraderEditForm::CheckRecord()
{
    bool ok = true;
    // Both checks always run, so a record with an empty code and no party kind shows two messages,
    // and focus ends on the client box. A code of only spaces counts as empty. The base check runs
    // only when both checks pass.
    if (DBEditCode->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("往来单位编号不可为空。"));
        DBEditCode->setFocus();
        ok = false;
    }
    if (!dbckbClientFlag->isChecked() && !dbckbVendorFlag->isChecked()) {
        ShowInfo(QStringLiteral("单位性质必须至少选中一个。"));
        dbckbClientFlag->setFocus();
        ok = false;
    }
    return ok && TListFlatEditForm::CheckRecord();
}
