/*
 * Builds the income bill window (收入单) on the shared invoice window. incomeWords supplies the
 * receivable wording, the income-only item list and the follow-up collection tables, and the
 * constructor then names the master, lines and print statements.
 */
#include "BillRInvoForm.h"

#include "SqlText.h"

namespace {

// The item picker lists only items with IncomeFlag=1 and starts in brief mode. A bill is followed
// up through M_CollS lines on a 收款单.
TBillInvoiceForm::Words incomeWords()
{
    TBillInvoiceForm::Words w;
    w.totalCaption = QStringLiteral("应收总额：");
    w.doneCaption = QStringLiteral("现收总额：");
    w.dueDateCaption = QStringLiteral("收款期限：");
    w.amtTitle = QStringLiteral("应收金额");
    w.doneTitle = QStringLiteral("本单现收");
    w.doneAmtName = QStringLiteral("现收金额");
    w.doneAccountName = QStringLiteral("现收账户");
    w.autoSettle = QStringLiteral("全部现收(&A)");
    w.itemStatement = QStringLiteral("select * from T_Item where IncomeFlag=1");
    w.itemDefaultBrief = true;
    w.followUpTable = QStringLiteral("M_CollS");
    w.followUpBill = QStringLiteral("收款单");
    w.totalTip = QStringLiteral("操作提示：\"应收总额\"是由明细中的\"应收金额\"自动累加产生，您无需手工输入。");
    w.doneTip = QStringLiteral("操作提示：\"现收总额\"是由明细中的\"本单现收\"自动累加产生，您无需手工输入。");
    w.accountTip = QStringLiteral("操作提示：当\"现收总额\"不为0时，此处选择的\"资金账户\"为现收总额存入的账户。");
    w.billType = 10;
    return w;
}

} // namespace

// The words are built by a free function because the base constructor takes them before any member
// of this window exists.
TBillRInvoForm::TBillRInvoForm(QWidget* parent)
    : TBillInvoiceForm(incomeWords(), parent)
{
    setObjectName(QStringLiteral("BillRInvoForm"));
    setWindowTitle(QStringLiteral("收入单"));
    SetMasterSQL(QStringLiteral("select * from M_RInvo"));
    SetDetailTable(QStringLiteral("M_RInvoS"));
    SetPrintSQL(SqlResource(QStringLiteral(":/sql/bills/BillRInvoForm.sql")));
}
