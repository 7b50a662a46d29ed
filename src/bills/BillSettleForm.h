#pragma once
// What the collection and the payment share: a settlement of open invoice
// lines (应收账款 / 应付账款) or a prepayment (预收账款 / 预付账款), the
// discount between the settled total and the amount actually received (paid),
// and the use of the counterparty's prepayment balance instead of an account.
#include "BillReferenceForm.h"

class DBAmountEdit;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;

class TBillSettleForm : public TBillReferenceForm {
    Q_OBJECT
public:
    // The words that differ between the collection and the payment.
    struct Words {
        QString kindCaption; // "收款类型"
        QString settleKind; // "应收账款"
        QString preKind; // "预收账款"
        QString totalCaption; // "收款总额："
        QString factCaption; // "实收总额："
        QString usePreCaption; // "使用预收款结算"
        QString balanceCaption; // "预收款余额："
        QString totalHint; // the hint of the read-only total
        QString overBalance; // "本次实收总额大于预收款余额，不能保存。"
        QString preKindNoSelection; // the refusal of 选择单据 for a prepayment
        QString kindText; // the print parameter of the kind: 收款类型
        QString kindColumn; // the print master's column of the kind: CollType
        QStringList printKinds; // its texts: prepayment, settlement, settlement from the prepayment
        QString table, lines, invoTable, invoLines; // M_Coll, M_CollS, M_RInvo, M_RInvoS
        RefWords refs;
    };

    TBillSettleForm(const Words& words, QWidget* parent = nullptr);

    DBRadioGroup* dbrgBillKind = nullptr;
    QLabel* LabelDiscount = nullptr;
    DBEdit* DBEditDiscount = nullptr;
    QLabel* LabelFactAmt = nullptr;
    DBAmountEdit* DBEditFactAmt = nullptr;
    DBCheckBox* DBCheckUsePreFlag = nullptr;
    QLabel* LabelBalance = nullptr;

    // --- overridable operation added by the settlement window
    virtual void RefreshBalance();

    // The counterparty's prepayment balance: audited prepayments less audited
    // settlements paid from it; 0 without a trader.
    Money PrepaymentBalance();

    // --- base operations the settlement changes
    void AfterMasterOpened() override;
    void MasterOnNewRecord() override;
    void HookMasterFields() override;
    void LoadBill(int keyID) override;
    void NewBill() override;
    bool CanSelect() override;
    bool SelectsOnCounterparty() override;
    void LockCounterparty(bool locked) override;
    void TraderChanged() override;
    void UpdateStateDisplay() override;
    bool ValidateMaster() override;
    bool ValidateBill() override;
    bool AuditBill() override;
    bool AntiAuditBill() override;
    QString GetTemplateTypeName() override;
    void FillPrintVariables() override;
    const Words& words() const { return m_words; }

private:
    int kind() const;
    void kindChanged(Field& f);
    void computeFact();

    Words m_words;
    bool m_syncing = false; // one of the amount handlers is writing
    bool m_restoringKind = false;
    int m_balanceTrader = -1; // the trader the balance was last read for
};
