#pragma once
// 报销结算 (type 90): an employee's expenses paid back (the first grid, the
// expense lines) less the staff advances the employee still owes that this
// bill offsets (the second grid, each line naming an advance). What is paid
// out is the expense total less the offset total; it is negative when the
// employee pays money back.
#include "BillTwoDetailForm.h"
#include "RefLineCache.h"

class DBAmountEdit;

class TBillReimForm : public TBillTwoDetailForm {
    Q_OBJECT
public:
    explicit TBillReimForm(QWidget* parent = nullptr);
    ~TBillReimForm() override;

    QLabel* LabelEmp = nullptr;
    DBLookupCombo* DBLkupEmpID = nullptr;
    QLabel* LabelAccount = nullptr;
    DBLookupCombo* DBLkupAccountID = nullptr;
    QLabel* LabelSettle = nullptr;
    DBLookupCombo* DBLkupSettleID = nullptr;
    QLabel* LabelCheckNo = nullptr;
    DBEdit* DBEditCheckNo = nullptr;
    QLabel* LabelReimAmt = nullptr;
    DBAmountEdit* DBEditReimAmt = nullptr;
    QLabel* LabelRepayAmt = nullptr;
    DBAmountEdit* DBEditRepayAmt = nullptr;
    QLabel* LabelTotalAmt = nullptr;
    DBAmountEdit* DBEditTotalAmt = nullptr;
    QPushButton* btnMultiFun = nullptr; // 选择备用金暂支单

    void SetupDetailColumns(DBGrid* grid) override;
    void SetupDetail2Columns(DBGrid* grid) override;
    void AfterDetail2Insert() override;
    void BindLookups() override;
    void AfterMasterOpened() override;
    void HookMasterFields() override;
    void HookDetailEvents() override;
    void UnhookDetailEvents() override;
    void NewBill() override;
    void LoadBill(int keyID) override;
    void RefreshCalculated() override;
    void AfterLineDeleted() override;
    bool ValidateMaster() override;
    bool ValidateBill() override;
    // A line amount is refused too when what is paid out would leave the range.
    QString AmountRefusal(const Field& field, Money value) override;
    void FillPrintVariables() override;
    void UpdateStateDisplay() override;
    // A red reimbursement whose released advances were offset again stays.
    bool DeleteBill() override;
    bool VoidBill() override;

    // 选择备用金暂支单: the employee's open advances offered for offsetting.
    void SelectAdvances();
    // The employee remembered at load (−1 for a new bill).
    int LastEmpID() const { return m_lastEmpID; }
    // What the offset lines show of their advances: from the search statement
    // (a saved bill's own offsets counted back as open) and the dialog's rows.
    const RefLineCache& Advances() const { return m_refs; }

private:
    // What is known of the advance an offset line refers to (nullptr: nothing).
    const RefLineInfo* advanceOf(int row) const;
    void openSearch(int keyID);
    void writeSums();
    void writeFooters();

    RefLineCache m_refs {QStringLiteral("RefKeyID")};
    bool m_lineHandlers = false;
    int m_lastEmpID = -1;
};
