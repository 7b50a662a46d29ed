/*
 * Builds the two repayment windows on the shared reference form. One base class supplies the
 * tables, the column words, the statements and the checks, and each window adds only its table
 * names and its selection dialog. The constructor fills the print statement from one resource by
 * replacing the table placeholders, then takes the lines' search statement from a marked section
 * of that same text. Saving needs ValidateMaster's header checks and ValidateBill's rule of at
 * least one line before the base line checks run.
 */
#include "BillRepayForm.h"

#include <QApplication>
#include <QLabel>

#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "MWStdFun.h"
#include "SeleBrwLndForm.h"
#include "SqlQuote.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/bills/BillRepayForm.sql");

// The words and key columns given to the reference form; between the two windows only the title of
// the referenced amount differs.
TBillReferenceForm::RefWords repayWords(const QString& refAmtTitle)
{
    TBillReferenceForm::RefWords w;
    w.refAmtTitle = refAmtTitle;
    w.usedTitle = QStringLiteral("已还金额");
    w.unusedTitle = QStringLiteral("未还金额");
    w.amtTitle = QStringLiteral("本单还款金额");
    w.totalName = QStringLiteral("还款总额");
    w.selectCaption = QStringLiteral("选择单据(&M)");
    w.autoSettle = QStringLiteral("全部还款(&A)");
    // A line repays a whole bill: its key is the reference, its total the amount.
    w.lineKeys = QStringLiteral("RefKeyID");
    w.candidateKeys = QStringLiteral("KeyID");
    w.candidateAmt = QStringLiteral("TotalAmt");
    return w;
}

// A table name the program chose, checked before it goes into a statement.
QString checkedTable(const QString& name)
{
    // A name that fails IsSafeIdentifier becomes an empty string, so its placeholder is filled
    // with nothing instead of with the name.
    return IsSafeIdentifier(name) ? name : QString();
}

} // namespace

TBillRepayBaseForm::TBillRepayBaseForm(const QString& componentName, const QString& title, const QString& repayTable,
    const QString& linesTable, const QString& loanTable, const QString& refAmtTitle, QWidget* parent)
    : TBillReferenceForm(repayWords(refAmtTitle), parent)
{
    setObjectName(componentName);
    setWindowTitle(title);
    // The master statement uses repayTable as given; only the print statement's table names go
    // through checkedTable.
    SetMasterSQL(QStringLiteral("select * from ") + repayTable);
    SetDetailTable(linesTable);
    SetPrintSQL(FillPlaceholders(SqlResource(kSqlFile),
        {QStringLiteral("##Repay"), checkedTable(repayTable), QStringLiteral("##Lines"), checkedTable(linesTable),
            QStringLiteral("##Loan"), checkedTable(loanTable)}));
    // The lines show what they repay as they print it.
    SetSearchSQL(GetSQLSection(PrintSQL(), QStringLiteral("--DetailPrint001"), QStringLiteral("--DetailPrint002")));

    LabelTotalAmt->setText(QStringLiteral("还款总额："));
    // The total is not typed: entering its box says where it comes from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The tip appears each time focus lands on the total box, and nothing is shown when focus
        // moves elsewhere.
        if (now && now == DBEditTotalAmt)
            ShowTip(QStringLiteral("操作提示：\"还款总额\"是由明细中的\"本单还款金额\"自动累加产生，您无需手工输入。"));
    });
}

bool TBillRepayBaseForm::ValidateMaster()
{
    // A master field counts as unset when it is missing, null or 0.
    auto unset = [this](const char* name) {
        Field* f = cdsMaster->field(QString::fromLatin1(name));
        return !f || f->isNull() || f->asInt() == 0;
    };
    auto refuse = [](const QString& message, QWidget* focus) {
        ShowInfo(message);
        // Focus moves only to a control that is visible.
        if (focus->isVisible())
            focus->setFocus();
        return false;
    };
    // The account is checked first, then the employee for an internal bill or the trader for an
    // external one, and the base check runs only if all of these pass.
    if (unset("AccountID"))
        return refuse(QStringLiteral("\"资金账户\"不可为空。"), DBLkupAccountID);
    if (!IsExternal() && unset("EmpID"))
        return refuse(QStringLiteral("\"员工\"不可为空。"), DBLkupEmpID);
    if (IsExternal() && unset("TraderID"))
        return refuse(QStringLiteral("\"往来单位\"不可为空。"), DBLkupTraderID);
    return TBillReferenceForm::ValidateMaster();
}

bool TBillRepayBaseForm::ValidateBill()
{
    // A closed detail set counts the same as one with no lines.
    if (!cdsDetail->isActive() || cdsDetail->isEmpty()) {
        ShowInfo(QStringLiteral("明细表必须有记录。"));
        return false;
    }
    return CheckLines();
}

void TBillRepayBaseForm::FillPrintVariables()
{
    TBillReferenceForm::FillPrintVariables();
    // The total's print parameters use the caption 还款总额 and the TotalAmt column, and they are
    // added after the base parameters.
    SetAmountParams(QStringLiteral("还款总额"), QStringLiteral("TotalAmt"));
}

// ---------------------------------------------------------------- the two windows

TBillBRepayForm::TBillBRepayForm(QWidget* parent)
    : TBillRepayBaseForm(QStringLiteral("BillBRepayForm"), QStringLiteral("还出单"), QStringLiteral("M_BRepay"),
        QStringLiteral("M_BRepayS"), QStringLiteral("M_Borrow"), QStringLiteral("借入金额"), parent)
{
}

TSeleBaseForm* TBillBRepayForm::CreateSelection()
{
    // Each call builds a new dialog and runs its FormCreate before returning it; the borrowing
    // window offers borrowing bills and the lending window lending bills.
    auto* dialog = new TSeleBorrowForm(this);
    dialog->FormCreate();
    return dialog;
}

TBillLRepayForm::TBillLRepayForm(QWidget* parent)
    : TBillRepayBaseForm(QStringLiteral("BillLRepayForm"), QStringLiteral("还入单"), QStringLiteral("M_LRepay"),
        QStringLiteral("M_LRepayS"), QStringLiteral("M_Lend"), QStringLiteral("借出金额"), parent)
{
}

TSeleBaseForm* TBillLRepayForm::CreateSelection()
{
    auto* dialog = new TSeleLendForm(this);
    dialog->FormCreate();
    return dialog;
}
