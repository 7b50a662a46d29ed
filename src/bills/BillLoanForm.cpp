/*
 * Builds the advance bill's master form over M_Loan as a grid of captioned fields, binds each
 * lookup box to its shared list, and starts every new bill with FnshAmt at 0. Before saving,
 * ValidateMaster checks the fields in a fixed order, stops at the first failure and moves the
 * focus to that box, then hands over to the base checks. A bill counts as referenced when the
 * FollowUp query finds anything for its key. Printing fills the report's parameters from the print
 * query's master row.
 */
#include "BillLoanForm.h"

#include <QGridLayout>
#include <QLabel>

#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "Report.h"
#include "SqlText.h"

namespace {
// One resource holds both the print statement, read whole by SqlResource, and the FollowUp
// section, read by SqlSection.
const QString kSqlFile = QStringLiteral(":/sql/bills/BillLoanForm.sql");
}

TBillLoanForm::TBillLoanForm(QWidget* parent)
    : TBillSingleForm(parent)
{
    setObjectName(QStringLiteral("BillLoanForm"));
    setWindowTitle(QStringLiteral("备用金暂支"));
    resize(710, 470);
    setMinimumSize(710, 450);
    SetMasterSQL(QStringLiteral("select * from M_Loan"));
    SetPrintSQL(SqlResource(kSqlFile));

    DBLkupEmpID = NewLookup(QStringLiteral("DBLkupEmpID"), QStringLiteral("EmpID"));
    DBEditTotalAmt = NewControl<DBAmountEdit>(QStringLiteral("DBEditTotalAmt"), QStringLiteral("TotalAmt"));
    DBLkupAccountID = NewLookup(QStringLiteral("DBLkupAccountID"), QStringLiteral("AccountID"));
    DBLkupSettleID = NewLookup(QStringLiteral("DBLkupSettleID"), QStringLiteral("SettleID"));
    DBEditCheckNo = NewControl<DBEdit>(QStringLiteral("DBEditCheckNo"), QStringLiteral("CheckNo"));
    DBEditBrief = NewControl<DBEdit>(QStringLiteral("DBEditBrief"), QStringLiteral("Brief"));
    DBEditDueDate = NewControl<DBDateEdit>(QStringLiteral("DBEditDueDate"), QStringLiteral("DueDate"));
    DBLkupItemID = NewLookup(QStringLiteral("DBLkupItemID"), QStringLiteral("ItemID"));
    AddMasterField(1, 0, QStringLiteral("员工："), DBLkupEmpID);
    AddMasterField(1, 1, QStringLiteral("暂支金额："), DBEditTotalAmt);
    AddMasterField(2, 0, QStringLiteral("资金账户："), DBLkupAccountID);
    AddMasterField(2, 1, QStringLiteral("还款期限："), DBEditDueDate);
    AddMasterField(3, 0, QStringLiteral("结算方式："), DBLkupSettleID);
    AddMasterField(3, 1, QStringLiteral("票号："), DBEditCheckNo);
    LabelItemName
        = AddMasterField(4, 0, QStringLiteral("收支明细："), DBLkupItemID, 1, QStringLiteral("LabelItemName"));
    AddMasterField(4, 1, QStringLiteral("摘要："), DBEditBrief);
    // Row 5 takes the spare height, so the four field rows stay packed at the top.
    MasterGrid()->setRowStretch(5, 1);
}

void TBillLoanForm::BindLookups()
{
    TBillSingleForm::BindLookups();
    BindLookupPicker(DBLkupEmpID, QStringLiteral("qryEmp"), QStringLiteral("T_Emp"), true);
    BindLookupPicker(DBLkupAccountID, QStringLiteral("qryAccount"), QStringLiteral("T_Account"), false);
    BindLookupPicker(DBLkupSettleID, QStringLiteral("qrySettle"), QStringLiteral("T_Settle"), true);
    BindLookupPicker(DBLkupItemID, QStringLiteral("qryItem"), QStringLiteral("T_Item"), true);
}

void TBillLoanForm::MasterOnNewRecord()
{
    TBillSingleForm::MasterOnNewRecord();
    // FnshAmt starts at 0 rather than null on every new advance.
    cdsMaster->field(QStringLiteral("FnshAmt"))->setInt(0);
}

bool TBillLoanForm::ValidateMaster()
{
    auto empty = [this](const char* name) { return cdsMaster->field(QString::fromLatin1(name))->isNull(); };
    if (empty("AccountID"))
        return Refuse(QStringLiteral("\"借款账户\"不可为空。"), DBLkupAccountID);
    if (empty("EmpID"))
        return Refuse(QStringLiteral("\"借款员工\"不可为空。"), DBLkupEmpID);
    if (empty("DueDate"))
        return Refuse(QStringLiteral("\"还款期限\"不可为空。"), DBEditDueDate);
    // This runs only after DueDate has passed the null check. A due date equal to the bill date is
    // accepted; only an earlier one is refused.
    if (cdsMaster->field(QStringLiteral("BillDate"))->asDate() > cdsMaster->field(QStringLiteral("DueDate"))->asDate())
        return Refuse(QStringLiteral("\"还款期限\"不可以小于\"单据日期\"。"), DBEditDueDate);
    if (empty("ItemID"))
        return Refuse(UDNames.Item + QStringLiteral("不可为空。"), DBLkupItemID);
    // Only zero is refused here; any other amount goes on to the base checks.
    if (cdsMaster->field(QStringLiteral("TotalAmt"))->asMoney().isZero())
        return Refuse(QStringLiteral("\"借款金额\"不可以为0。"), DBEditTotalAmt);
    return TBillSingleForm::ValidateMaster();
}

bool TBillLoanForm::GetFollowUpInfo(QString& message)
{
    const QVariant found = QueryValue(SqlSection(kSqlFile, QStringLiteral("FollowUp")), {CurrentKeyID()});
    // No row and a null value both mean that no later bill refers to this one, and the message is
    // left empty.
    if (!found.isValid() || found.isNull()) {
        message.clear();
        return false;
    }
    message = QStringLiteral("当前单据已被后续的\"费用报销\"单引用");
    return true;
}

void TBillLoanForm::FillPrintVariables()
{
    TBillSingleForm::FillPrintVariables();
    auto text = [this](const QString& name, const QString& value) {
        // A parameter the report layout does not define is skipped, not created.
        if (rpt::ReportParameter* p = GridppReportPrint->findParameter(name))
            p->setAsText(value);
    };
    text(UDNames.Item, qryMasterPrint->field(QStringLiteral("ItemName"))->asString());
    text(QStringLiteral("摘要"), qryMasterPrint->field(QStringLiteral("Brief"))->asString());
    SetAmountParams(QStringLiteral("暂支金额"), QStringLiteral("TotalAmt"));
    if (rpt::ReportParameter* p = GridppReportPrint->findParameter(QStringLiteral("还款期限")))
        p->setAsDate(qryMasterPrint->field(QStringLiteral("DueDate"))->asDate());
}
