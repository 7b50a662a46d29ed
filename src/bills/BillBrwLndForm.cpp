/*
 * Builds the single-record borrow and lend bill forms, which differ only in the constructor
 * arguments: master table, repayment lines table and the names shown. The base constructor lays
 * out the master panel with the trader and employee lookups stacked in one grid cell.
 * ShowCounterparty then picks the visible one from OuterFlag; it runs after field hooks are
 * installed, after a bill loads and whenever OuterFlag changes. Field handlers clear the other
 * side's party and pull a trader's department and person in charge. ValidateMaster gates saving,
 * BeforeAudit gates auditing, and GetFollowUpInfo reports whether a repayment line refers to the
 * current bill.
 */
#include "BillBrwLndForm.h"

#include <QGridLayout>
#include <QLabel>

#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "Report.h"
#include "SqlQuote.h"
#include "SqlText.h"

namespace {
// Holds the print statement and the named sections TraderDeptRep and FollowUp used below.
const QString kSqlFile = QStringLiteral(":/sql/bills/BillBrwLndForm.sql");
}

// A repayment table name that IsSafeIdentifier rejects is stored as empty, which makes
// GetFollowUpInfo report no follow-up instead of splicing the name into SQL.
TBillBrwLndBaseForm::TBillBrwLndBaseForm(const QString& componentName, const QString& title, const QString& table,
    const QString& repayTable, const QString& repayName, QWidget* parent)
    : TBillSingleForm(parent)
    , m_repayTable(IsSafeIdentifier(repayTable) ? repayTable : QString())
    , m_repayName(repayName)
{
    setObjectName(componentName);
    setWindowTitle(title);
    resize(710, 470);
    SetMasterSQL(QStringLiteral("select * from ") + table);
    // The shared print statement is made specific to this bill by filling its ##Table placeholder
    // with the master table's name.
    SetPrintSQL(FillPlaceholders(SqlResource(kSqlFile), {QStringLiteral("##Table"), MasterTableName()}));

    DBCheckOuterFlag = new DBCheckBox(QStringLiteral("对外业务"), PanelMaster);
    DBCheckOuterFlag->setObjectName(QStringLiteral("DBCheckOuterFlag"));
    DBCheckOuterFlag->setDataField(QStringLiteral("OuterFlag"));
    DBLkupTraderID = NewLookup(QStringLiteral("DBLkupTraderID"), QStringLiteral("TraderID"));
    DBLkupEmpID = NewLookup(QStringLiteral("DBLkupEmpID"), QStringLiteral("EmpID"));
    DBEditTotalAmt = NewControl<DBAmountEdit>(QStringLiteral("DBEditTotalAmt"), QStringLiteral("TotalAmt"));
    DBLkupAccountID = NewLookup(QStringLiteral("DBLkupAccountID"), QStringLiteral("AccountID"));
    DBLkupSettleID = NewLookup(QStringLiteral("DBLkupSettleID"), QStringLiteral("SettleID"));
    DBEditCheckNo = NewControl<DBEdit>(QStringLiteral("DBEditCheckNo"), QStringLiteral("CheckNo"));
    DBEditBrief = NewControl<DBEdit>(QStringLiteral("DBEditBrief"), QStringLiteral("Brief"));
    DBEditDueDate = NewControl<DBDateEdit>(QStringLiteral("DBEditDueDate"), QStringLiteral("DueDate"));
    DBLkupItemID = NewLookup(QStringLiteral("DBLkupItemID"), QStringLiteral("ItemID"));

    // The employee box sits exactly on the trader box; one shows at a time.
    LabelTraderID = AddMasterField(1, 0, QStringLiteral("往来单位："), DBLkupTraderID);
    LabelEmpID = AddMasterField(1, 0, QStringLiteral("员工："), DBLkupEmpID);
    MasterGrid()->addWidget(DBCheckOuterFlag, 1, 2, 1, 2);
    LabelTotalAmt = AddMasterField(2, 0, QStringLiteral("借款金额："), DBEditTotalAmt);
    LabelAccountID = AddMasterField(2, 1, QStringLiteral("资金账户："), DBLkupAccountID);
    AddMasterField(3, 0, QStringLiteral("结算方式："), DBLkupSettleID);
    AddMasterField(3, 1, QStringLiteral("票号："), DBEditCheckNo);
    LabelItemName
        = AddMasterField(4, 0, QStringLiteral("收支明细："), DBLkupItemID, 1, QStringLiteral("LabelItemName"));
    AddMasterField(4, 1, QStringLiteral("还款期限："), DBEditDueDate);
    AddMasterField(5, 0, QStringLiteral("摘要："), DBEditBrief, 2);
    // Row 6 takes the leftover height, keeping rows 1 to 5 packed at the top.
    MasterGrid()->setRowStretch(6, 1);
    // Hidden up front so the form opens on the trader side, matching the OuterFlag of 1 that new
    // records get; ShowCounterparty corrects this once data is present.
    LabelEmpID->hide();
    DBLkupEmpID->hide();
}

void TBillBrwLndBaseForm::BindLookups()
{
    // Base lookups are bound first; only the account lookup is bound with false as its last
    // argument.
    TBillSingleForm::BindLookups();
    BindLookupPicker(DBLkupTraderID, QStringLiteral("qryTrader"), QStringLiteral("T_Trader"), true);
    BindLookupPicker(DBLkupEmpID, QStringLiteral("qryEmp"), QStringLiteral("T_Emp"), true);
    BindLookupPicker(DBLkupAccountID, QStringLiteral("qryAccount"), QStringLiteral("T_Account"), false);
    BindLookupPicker(DBLkupSettleID, QStringLiteral("qrySettle"), QStringLiteral("T_Settle"), true);
    BindLookupPicker(DBLkupItemID, QStringLiteral("qryItem"), QStringLiteral("T_Item"), true);
}

void TBillBrwLndBaseForm::MasterOnNewRecord()
{
    // Base defaults are set first, then a new bill starts as external (OuterFlag 1) with FnshAmt
    // at 0.
    TBillSingleForm::MasterOnNewRecord();
    cdsMaster->field(QStringLiteral("OuterFlag"))->setInt(1);
    cdsMaster->field(QStringLiteral("FnshAmt"))->setInt(0);
}

void TBillBrwLndBaseForm::ShowCounterparty()
{
    // When the master set is not open the trader side is shown, the same side a new record
    // defaults to.
    const bool outer = !cdsMaster->isActive() || cdsMaster->field(QStringLiteral("OuterFlag"))->asInt() != 0;
    LabelTraderID->setVisible(outer);
    DBLkupTraderID->setVisible(outer);
    LabelEmpID->setVisible(!outer);
    DBLkupEmpID->setVisible(!outer);
}

void TBillBrwLndBaseForm::HookMasterFields()
{
    // The base hooks run first; the assignments below replace any onChange the base put on
    // OuterFlag or TraderID.
    TBillSingleForm::HookMasterFields();
    // The other party goes when the bill changes sides.
    cdsMaster->field(QStringLiteral("OuterFlag"))->onChange = [this](Field& f) {
        // Ticking (nonzero) clears EmpID and unticking clears TraderID, e.g. switching OuterFlag
        // from 0 to 1 empties EmpID, so a bill keeps only the party of its side.
        cdsMaster->field(f.asInt() != 0 ? QStringLiteral("EmpID") : QStringLiteral("TraderID"))->clear();
        ShowCounterparty();
    };
    // A chosen trader brings its department and person in charge.
    cdsMaster->field(QStringLiteral("TraderID"))->onChange = [this](Field& f) {
        // Clearing the trader leaves department and person in charge as they were.
        if (f.isNull())
            return;
        DataSet trader;
        // A failed query or an unknown trader also leaves them untouched.
        if (!trader.open(SqlSection(kSqlFile, QStringLiteral("TraderDeptRep")), {f.value()}) || trader.isEmpty())
            return;
        for (const char* name : {"DeptID", "RepID"}) {
            const qint64 v = trader.field(QString::fromLatin1(name))->asInt();
            Field* mine = cdsMaster->field(QString::fromLatin1(name));
            // Only positive IDs are copied, and only when they differ, so a zero or null on the
            // trader never wipes what the user chose and an equal value is not written again.
            if (v > 0 && mine->asInt() != v)
                mine->setInt(v);
        }
    };
    // Syncs the boxes with the current OuterFlag once the hooks are in place.
    ShowCounterparty();
}

void TBillBrwLndBaseForm::AfterBillLoaded()
{
    TBillSingleForm::AfterBillLoaded();
    // A loaded bill may be on the employee side, so visibility is recomputed after the base
    // finishes loading.
    ShowCounterparty();
}

// Runs its checks in a fixed order and stops at the first failure, handing Refuse the message and
// the control to point at; the base checks run only when all of these pass.
bool TBillBrwLndBaseForm::ValidateMaster()
{
    auto empty = [this](const char* name) { return cdsMaster->field(QString::fromLatin1(name))->isNull(); };
    const bool outer = cdsMaster->field(QStringLiteral("OuterFlag"))->asInt() != 0;
    // The account and amount messages take the label's current caption through CaptionOf, while
    // the trader, employee and due date names are fixed text.
    if (empty("AccountID"))
        return Refuse(QStringLiteral("\"%1\"不可为空。").arg(CaptionOf(LabelAccountID)), DBLkupAccountID);
    if (outer && empty("TraderID"))
        return Refuse(QStringLiteral("\"往来单位\"不可为空。"), DBLkupTraderID);
    if (!outer && empty("EmpID"))
        return Refuse(QStringLiteral("\"员工\"不可为空。"), DBLkupEmpID);
    // Only exactly zero is refused here; a negative amount passes.
    if (cdsMaster->field(QStringLiteral("TotalAmt"))->asMoney().isZero())
        return Refuse(QStringLiteral("\"%1\"不可以为0。").arg(CaptionOf(LabelTotalAmt)), DBEditTotalAmt);
    if (empty("DueDate"))
        return Refuse(QStringLiteral("\"还款期限\"不可为空。"), DBEditDueDate);
    // Equal dates pass; a bill dated the 10th with a due date of the 9th is refused.
    if (cdsMaster->field(QStringLiteral("BillDate"))->asDate() > cdsMaster->field(QStringLiteral("DueDate"))->asDate())
        return Refuse(QStringLiteral("\"还款期限\"不可以小于\"单据日期\"。"), DBEditDueDate);
    // The item's caption comes from UDNames.Item, so the message follows the name configured for
    // items.
    if (empty("ItemID"))
        return Refuse(QStringLiteral("\"") + UDNames.Item + QStringLiteral("\"不可为空。"), DBLkupItemID);
    return TBillSingleForm::ValidateMaster();
}

// Repeats only the side-dependent party check before auditing, with wording that names the
// checkbox; amount, account and dates are not rechecked.
bool TBillBrwLndBaseForm::BeforeAudit()
{
    const bool outer = cdsMaster->field(QStringLiteral("OuterFlag"))->asInt() != 0;
    if (!outer && cdsMaster->field(QStringLiteral("EmpID"))->isNull())
        return Refuse(QStringLiteral("当\"对外业务\"复选框未被选中时，\"员工\"不可以为空值。"), DBLkupEmpID);
    if (outer && cdsMaster->field(QStringLiteral("TraderID"))->isNull())
        return Refuse(QStringLiteral("当\"对外业务\"复选框被选中时，\"往来单位\"不可以为空值。"), DBLkupTraderID);
    return true;
}

bool TBillBrwLndBaseForm::GetFollowUpInfo(QString& message)
{
    message.clear();
    // Empty when the constructor rejected the repayment table name, so no follow-up is reported
    // then.
    if (m_repayTable.isEmpty())
        return false;
    // Runs the FollowUp section with ##RepayTable replaced by the repayment table and the current
    // bill key as its parameter.
    const QVariant found = QueryValue(FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("FollowUp")),
                                          {QStringLiteral("##RepayTable"), m_repayTable}),
        {CurrentKeyID()});
    // An invalid QVariant (no row) or a null value both mean no repayment refers to this bill; any
    // other value counts as a reference.
    if (!found.isValid() || found.isNull())
        return false;
    message = QStringLiteral("当前单据已被后续的\"") + m_repayName + QStringLiteral("\"单引用");
    return true;
}

QString TBillBrwLndBaseForm::GetTemplateTypeName()
{
    // Picks the print template by side: for BillBorrowForm, an external or unopened bill gives
    // BillBorrowForm_Trad and an employee bill BillBorrowForm_Emp.
    const bool outer = !cdsMaster->isActive() || cdsMaster->field(QStringLiteral("OuterFlag"))->asInt() != 0;
    return objectName() + (outer ? QStringLiteral("_Trad") : QStringLiteral("_Emp"));
}

void TBillBrwLndBaseForm::FillPrintVariables()
{
    TBillSingleForm::FillPrintVariables();
    // Parameters absent from the report template are skipped, so a template may leave any of them
    // out.
    auto text = [this](const QString& name, const QString& value) {
        if (rpt::ReportParameter* p = GridppReportPrint->findParameter(name))
            p->setAsText(value);
    };
    text(QStringLiteral("收支明细"), qryMasterPrint->field(QStringLiteral("ItemName"))->asString());
    text(QStringLiteral("摘要"), qryMasterPrint->field(QStringLiteral("Brief"))->asString());
    // The total is handed to SetAmountParams under 借款总额 for both the borrow and the lend form.
    SetAmountParams(QStringLiteral("借款总额"), QStringLiteral("TotalAmt"));
    // The due date is set as a date rather than text, leaving its formatting to the template.
    if (rpt::ReportParameter* p = GridppReportPrint->findParameter(QStringLiteral("还款期限")))
        p->setAsDate(qryMasterPrint->field(QStringLiteral("DueDate"))->asDate());
}

// Borrow bills read M_Borrow and look for referring repayment lines in M_BRepayS.
TBillBorrowForm::TBillBorrowForm(QWidget* parent)
    : TBillBrwLndBaseForm(QStringLiteral("BillBorrowForm"), QStringLiteral("借入单"), QStringLiteral("M_Borrow"),
        QStringLiteral("M_BRepayS"), QStringLiteral("还出单"), parent)
{
}

// Lend bills read M_Lend and look for referring repayment lines in M_LRepayS.
TBillLendForm::TBillLendForm(QWidget* parent)
    : TBillBrwLndBaseForm(QStringLiteral("BillLendForm"), QStringLiteral("借出单"), QStringLiteral("M_Lend"),
        QStringLiteral("M_LRepayS"), QStringLiteral("还入单"), parent)
{
}
