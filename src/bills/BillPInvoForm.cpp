/*
 * Builds the expense bill window (支出单) on the shared invoice window. expenseWords supplies the
 * payable wording, the expense-only item list and the follow-up payment tables, and the
 * constructor then names the master, lines and print statements.
 */
#include "BillPInvoForm.h"

#include "SqlText.h"

namespace {

// The item picker lists only items with OutgoFlag=1 and does not start in brief mode. A bill is
// followed up through M_PayS lines on a 付款单.
TBillInvoiceForm::Words expenseWords()
{
    TBillInvoiceForm::Words w;
    w.totalCaption = QStringLiteral("应付总额：");
    w.doneCaption = QStringLiteral("现付总额：");
    w.dueDateCaption = QStringLiteral("付款期限：");
    w.amtTitle = QStringLiteral("应付金额");
    w.doneTitle = QStringLiteral("本单现付");
    w.doneAmtName = QStringLiteral("现付金额");
    w.doneAccountName = QStringLiteral("现付账户");
    w.autoSettle = QStringLiteral("全部现付(&A)");
    w.itemStatement = QStringLiteral("select * from T_Item where OutgoFlag=1");
    w.itemDefaultBrief = false;
    w.followUpTable = QStringLiteral("M_PayS");
    w.followUpBill = QStringLiteral("付款单");
    w.totalTip = QStringLiteral("操作提示：\"应付总额\"是由明细中的\"应付金额\"自动累加产生，您无需手工输入。");
    w.doneTip = QStringLiteral("操作提示：\"现付总额\"是由明细中的\"本次现付\"自动累加产生，您无需手工输入。");
    w.accountTip = QStringLiteral("操作提示：当\"现付总额\"不为0时，此处选择的\"资金账户\"为现付总额支出的账户。");
    w.billType = 30;
    return w;
}

} // namespace

// The words are built by a free function because the base constructor takes them before any member
// of this window exists.
TBillPInvoForm::TBillPInvoForm(QWidget* parent)
    : TBillInvoiceForm(expenseWords(), parent)
{
    setObjectName(QStringLiteral("BillPInvoForm"));
    setWindowTitle(QStringLiteral("支出单"));
    SetMasterSQL(QStringLiteral("select * from M_PInvo"));
    SetDetailTable(QStringLiteral("M_PInvoS"));
    SetPrintSQL(SqlResource(QStringLiteral(":/sql/bills/BillPInvoForm.sql")));
}
