/*
 * Configures the shared settlement form as a collection bill by giving its constructor a filled
 * Words block of captions, messages, table names and reference-column titles. The one behaviour
 * added here is the selection dialog for receivable invoices, returned by CreateSelection.
 */
#include "BillCollForm.h"

#include "SeleInvoForm.h"

namespace {

// Built afresh for each form; all values are plain captions, messages and table names, and
// TBillSettleForm decides how each is used.
TBillSettleForm::Words collectionWords()
{
    TBillSettleForm::Words w;
    w.kindCaption = QStringLiteral("收款类型");
    w.settleKind = QStringLiteral("应收账款");
    w.preKind = QStringLiteral("预收账款");
    w.totalCaption = QStringLiteral("收款总额：");
    w.factCaption = QStringLiteral("实收总额：");
    w.usePreCaption = QStringLiteral("使用预收款结算");
    w.balanceCaption = QStringLiteral("预收款余额：");
    w.totalHint
        = QStringLiteral("对于\"应收账款\"，\"收款总额\"是由明细中的\"本单收款金额\"自动累加产生，您无需手工输入。");
    w.overBalance = QStringLiteral("本次实收总额大于预收款余额，不能保存。");
    w.preKindNoSelection = QStringLiteral("收款类型为预收账款，无需选择单据。");
    w.kindText = QStringLiteral("收款类型");
    w.kindColumn = QStringLiteral("CollType");
    w.printKinds = QStringList {QStringLiteral("预收款"), QStringLiteral("应收款"), QStringLiteral("预收冲应收")};
    w.table = QStringLiteral("M_Coll");
    w.lines = QStringLiteral("M_CollS");
    w.invoTable = QStringLiteral("M_RInvo");
    w.invoLines = QStringLiteral("M_RInvoS");
    w.refs.refAmtTitle = QStringLiteral("应收金额");
    w.refs.usedTitle = QStringLiteral("已收金额");
    w.refs.unusedTitle = QStringLiteral("未收金额");
    w.refs.amtTitle = QStringLiteral("本单收款金额");
    w.refs.totalName = QStringLiteral("收款总额");
    w.refs.selectCaption = QStringLiteral("选择单据(&M)");
    w.refs.autoSettle = QStringLiteral("全部收款(&A)");
    w.refs.employeeOpensSelection = true;
    return w;
}

} // namespace

TBillCollForm::TBillCollForm(QWidget* parent)
    : TBillSettleForm(collectionWords(), parent)
{
    setObjectName(QStringLiteral("BillCollForm"));
    setWindowTitle(QStringLiteral("收款单"));
}

TSeleBaseForm* TBillCollForm::CreateSelection()
{
    // The dialog is parented to this form and has FormCreate called before it is returned, so the
    // caller gets it ready to use.
    auto* dialog = new TSeleRInvoForm(this);
    dialog->FormCreate();
    return dialog;
}
