/*
 * Sets up the account-transfer window on the single-record form: master and print SQL, plus two
 * account lookups, amount, settlement and cheque number on the master grid. Validation requires
 * both accounts, requires them to differ and requires a non-zero amount, all before the base
 * checks. Printing adds the amount parameters and both account names.
 */
#include "BillTransferForm.h"

#include <QGridLayout>
#include <QLabel>

#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "Report.h"
#include "SqlText.h"

TBillTransferForm::TBillTransferForm(QWidget* parent)
    : TBillSingleForm(parent)
{
    setObjectName(QStringLiteral("BillTransferForm"));
    setWindowTitle(QStringLiteral("账户转账"));
    // The minimum size equals the initial size, so the window can only grow.
    resize(710, 440);
    setMinimumSize(710, 440);
    SetMasterSQL(QStringLiteral("select * from M_Transfer"));
    SetPrintSQL(SqlResource(QStringLiteral(":/sql/bills/BillTransferForm.sql")));

    DBLkupOutAccID = NewLookup(QStringLiteral("DBLkupOutAccID"), QStringLiteral("OutAccID"));
    DBLkupInAccID = NewLookup(QStringLiteral("DBLkupInAccID"), QStringLiteral("InAccID"));
    DBEditTotalAmt = NewControl<DBAmountEdit>(QStringLiteral("DBEditTotalAmt"), QStringLiteral("TotalAmt"));
    DBLkupSettleID = NewLookup(QStringLiteral("DBLkupSettleID"), QStringLiteral("SettleID"));
    DBEditCheckNo = NewControl<DBEdit>(QStringLiteral("DBEditCheckNo"), QStringLiteral("CheckNo"));
    AddMasterField(1, 0, QStringLiteral("转出账户："), DBLkupOutAccID);
    AddMasterField(1, 1, QStringLiteral("转入账户："), DBLkupInAccID);
    AddMasterField(2, 0, QStringLiteral("转账金额："), DBEditTotalAmt);
    AddMasterField(3, 0, QStringLiteral("结算方式："), DBLkupSettleID);
    AddMasterField(3, 1, QStringLiteral("票号："), DBEditCheckNo);
    // Stretching row 4 takes the spare height, so the fields stay at the top.
    MasterGrid()->setRowStretch(4, 1);
}

void TBillTransferForm::BindLookups()
{
    TBillSingleForm::BindLookups();
    // Account pickers open without code search; the settlement picker searches codes.
    BindLookupPicker(DBLkupOutAccID, QStringLiteral("qryOutAccount"), QStringLiteral("T_Account"), false);
    BindLookupPicker(DBLkupInAccID, QStringLiteral("qryInAccount"), QStringLiteral("T_Account"), false);
    BindLookupPicker(DBLkupSettleID, QStringLiteral("qrySettle"), QStringLiteral("T_Settle"), true);
}

bool TBillTransferForm::ValidateMaster()
{
    Field* out = cdsMaster->field(QStringLiteral("OutAccID"));
    Field* in = cdsMaster->field(QStringLiteral("InAccID"));
    // Checks run in order: out account, in account, equality, amount. The first failure returns
    // false with focus on its box; for example, account 3 on both sides focuses the in box.
    if (out->isNull())
        return Refuse(QStringLiteral("\"转出账户\"不可为空。"), DBLkupOutAccID);
    if (in->isNull())
        return Refuse(QStringLiteral("\"转入账户\"不可为空。"), DBLkupInAccID);
    if (out->asInt() == in->asInt())
        return Refuse(QStringLiteral("\"转出账户\"和\"转入账户\"不可以相同。"), DBLkupInAccID);
    if (cdsMaster->field(QStringLiteral("TotalAmt"))->asMoney().isZero())
        return Refuse(QStringLiteral("转账金额不可以为0。"), DBEditTotalAmt);
    return TBillSingleForm::ValidateMaster();
}

void TBillTransferForm::FillPrintVariables()
{
    TBillSingleForm::FillPrintVariables();
    SetAmountParams(QStringLiteral("转账金额"), QStringLiteral("TotalAmt"));
    // Each pair maps a report parameter to a print-query column. A parameter the report lacks is
    // skipped, and fromUtf8 reads the Chinese literals.
    for (const auto& [parameter, column] :
        {std::pair {"转出账户", "OutAccName"}, std::pair {"转入账户", "InAccName"}}) {
        if (rpt::ReportParameter* p = GridppReportPrint->findParameter(QString::fromUtf8(parameter)))
            p->setAsText(qryMasterPrint->field(QString::fromLatin1(column))->asString());
    }
}
