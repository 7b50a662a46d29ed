/*
 * Lists an employee's open staff advances for a reimbursement. The constructor labels the form for
 * an employee. LoadCandidates takes EmpID from the bill master, shows that employee's name, binds
 * the key into the Candidates query, lets the base class load the rows and then formats the two
 * amount columns.
 */
#include "SeleLoanForm.h"

#include <QLabel>

#include "DBGrid.h"
#include "DataSet.h"
#include "ListDM.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/SeleLoanForm.sql");

} // namespace

TSeleLoanForm::TSeleLoanForm(QWidget* parent)
    : TSeleSTraderForm(parent)
{
    setObjectName(QStringLiteral("SeleLoanForm"));
    setWindowTitle(QStringLiteral("选择员工借款单"));
    LabelTrader->setText(QStringLiteral("借款员工："));
}

void TSeleLoanForm::SetupSelectColumns()
{
    AddSelectColumn(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 80);
    AddSelectColumn(QStringLiteral("BillCode"), QStringLiteral("单据编号"), 100);
    AddSelectColumn(QStringLiteral("TotalAmt"), QStringLiteral("借款金额"), 80);
    AddSelectColumn(QStringLiteral("UnusedAmt"), QStringLiteral("未还金额"), 80);
    AddSelectColumn(QStringLiteral("AccDays"), QStringLiteral("账期(天)"), 60);
}

void TSeleLoanForm::LoadCandidates()
{
    DataSet* master = BillMaster();
    // No master, or no EmpID field, leaves a null key, so the shown name is empty and the query
    // gets a null parameter.
    Field* emp = master ? master->field(QStringLiteral("EmpID")) : nullptr;
    const QVariant key = emp ? emp->value() : QVariant();
    DataSet* names = ListData().query(QStringLiteral("qryEmp"));
    ShowCounterparty(QStringLiteral("借款员工："),
        names ? names->lookup(QStringLiteral("KeyID"), key, QStringLiteral("Name")).toString() : QString());
    SetCandidateSQL(SqlSection(kSqlFile, QStringLiteral("Candidates")), {key});
    TSeleSTraderForm::LoadCandidates();
    // Display formats are set only after the base class has loaded the rows; a field that cdsSelM
    // lacks is skipped.
    for (const char* name : {"TotalAmt", "UnusedAmt"}) {
        if (Field* f = cdsSelM->field(QString::fromLatin1(name)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}
