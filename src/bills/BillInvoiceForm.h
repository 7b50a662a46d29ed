#pragma once
// What the income and the expense bill share: the receivable (payable) total,
// the part received (paid) on the spot, the credit term and due date, the
// automatic totals, the checks before saving and auditing, and the
// periodic-transaction templates.
#include "BillTraderForm.h"

class TBillInvoiceForm : public TBillTraderForm {
    Q_OBJECT
public:
    // The words that differ between the income and the expense bill.
    struct Words {
        QString totalCaption; // "应收总额："
        QString doneCaption; // "现收总额："
        QString dueDateCaption; // "收款期限："
        QString amtTitle; // "应收金额"
        QString doneTitle; // "本单现收"
        QString doneAmtName; // "现收金额" (in the line checks)
        QString doneAccountName; // "现收账户"
        QString autoSettle; // "全部现收(&A)"
        QString itemStatement; // the item picker's statement
        bool itemDefaultBrief = false;
        QString followUpTable; // "M_CollS"
        QString followUpBill; // "收款单"
        QString totalTip, doneTip, accountTip;
        int billType = 0; // 10, 30
    };

    TBillInvoiceForm(const Words& words, QWidget* parent = nullptr);

    QPushButton* btnMultiFun = nullptr; // the template commands (the 多功能 button, shown)

    // --- overridable operation added by the invoice window
    virtual bool SaveAsTemplate();

    QLabel* LabelTotalDoneAmt = nullptr;
    DBEdit* DBEditTotalDoneAmt = nullptr;
    QLabel* LabelDueDay = nullptr;
    DBEdit* DBEditDueDay = nullptr;
    QLabel* LabelDueDayUnit = nullptr;
    QLabel* LabelDueDate = nullptr;
    DBDateEdit* DBEditDueDate = nullptr;

    void SetupDetailColumns(DBGrid* grid) override;
    void AfterMasterOpened() override;
    void MasterOnNewRecord() override;
    void HookMasterFields() override;
    void HookDetailEvents() override;
    void UnhookDetailEvents() override;
    void NewBill() override;
    void LoadBill(int keyID) override;
    void RefreshCalculated() override;
    void AfterLineDeleted() override;
    bool ValidateMaster() override;
    bool ValidateBill() override;
    bool BeforeAudit() override;
    bool GetFollowUpInfo(QString& message) override;
    void FillPrintVariables() override;
    void UpdateStateDisplay() override;
    // 选用模板: a new bill filled from a periodic transaction's template bill.
    void UseTemplate() override;
    // Fills the bill shown from the template bill of the transaction `tradingKey`
    // (its template bill `templateKey`, its next date `nextDate`).
    bool FillFromTemplate(int tradingKey, int templateKey, const QDate& nextDate);
    // The template command of btnMultiFun for the bill shown.
    void MultiFunExecute();
    // 编辑时间表: the periodic-transaction editor on the transaction.
    void EditSchedule(int tradingKey);

    // 全部现收 / 全部现付: every line received (paid) in full on the spot.
    void AutoSettle();
    // A line amount is refused too when what stays owed would leave the range.
    QString AmountRefusal(const Field& field, Money value) override;
    // The due date is the bill date plus the term; it stays within the dates
    // a date box takes, so a term that passes them is refused when typed.
    static const QDate kFirstDueDate, kLastDueDate;
    static bool TermFits(const QDate& billDate, qint64 days);
    QString TermRefusal(const QDate& billDate) const;
    const Words& words() const { return m_words; }

protected:
    // The counterparty a bill with something owed must name; `focus` moves the
    // focus to the box that is missing.
    bool CheckCounterparty(bool focus);

private:
    QString invoiceSection(const char* name, const QString& table) const;
    void writeTotal(const char* masterField, const char* lineField);
    void writeFooters();

    Words m_words;
    bool m_syncingDue = false;
    bool m_lineHandlers = false;
};
