/*
 * Builds the payment window (付款单) on the shared settlement window. paymentWords supplies the
 * captions, the payable and prepaid kinds, the payment tables and the expense tables whose open
 * lines it settles, and CreateSelection supplies the dialog that picks those lines.
 */
#include "BillPayForm.h"

#include "SeleInvoForm.h"

namespace {

// The refs block titles the line columns and the total. Its three print kinds are kept in this
// order in a QStringList.
TBillSettleForm::Words paymentWords()
{
    TBillSettleForm::Words w;
    w.kindCaption = QStringLiteral("付款类型");
    w.settleKind = QStringLiteral("应付账款");
    w.preKind = QStringLiteral("预付账款");
    w.totalCaption = QStringLiteral("付款总额：");
    w.factCaption = QStringLiteral("实付总额：");
    w.usePreCaption = QStringLiteral("使用预付款结算");
    w.balanceCaption = QStringLiteral("预付款余额：");
    w.totalHint
        = QStringLiteral("对于\"应付账款\"，\"付款总额\"是由明细中的\"本单付款金额\"自动累加产生，您无需手工输入。");
    w.overBalance = QStringLiteral("本次实付总额大于预付款余额，不能保存。");
    w.preKindNoSelection = QStringLiteral("付款类型为预付账款，无需选择单据。");
    w.kindText = QStringLiteral("付款类型");
    w.kindColumn = QStringLiteral("PayType");
    w.printKinds = QStringList {QStringLiteral("预付款"), QStringLiteral("应付款"), QStringLiteral("预付冲应付")};
    w.table = QStringLiteral("M_Pay");
    w.lines = QStringLiteral("M_PayS");
    w.invoTable = QStringLiteral("M_PInvo");
    w.invoLines = QStringLiteral("M_PInvoS");
    w.refs.refAmtTitle = QStringLiteral("应付金额");
    w.refs.usedTitle = QStringLiteral("已付金额");
    w.refs.unusedTitle = QStringLiteral("未付金额");
    w.refs.amtTitle = QStringLiteral("本单付款金额");
    w.refs.totalName = QStringLiteral("付款总额");
    w.refs.selectCaption = QStringLiteral("选择单据(&M)");
    w.refs.autoSettle = QStringLiteral("全部付款(&P)");
    // Only a trader chosen on a payment opens the selection at once.
    w.refs.employeeOpensSelection = false;
    return w;
}

} // namespace

// Only the object name and title are set here: the tables and the behaviour come entirely from the
// words.
TBillPayForm::TBillPayForm(QWidget* parent)
    : TBillSettleForm(paymentWords(), parent)
{
    setObjectName(QStringLiteral("BillPayForm"));
    setWindowTitle(QStringLiteral("付款单"));
}

// The dialog is parented to this window, and FormCreate has run before it is handed back.
// SelectLines holds it in a unique_ptr and deletes it once Execute returns.
TSeleBaseForm* TBillPayForm::CreateSelection()
{
    auto* dialog = new TSelePInvoForm(this);
    dialog->FormCreate();
    return dialog;
}
