#pragma once
// 报销结算 (type 90): an employee's expenses paid back (the first grid, the
// expense lines) less the staff advances the employee still owes that this
// bill offsets (the second grid, each line naming an advance). What is paid
// out is the expense total less the offset total; it is negative when the
// employee pays money back.
#include "BillTwoDetailForm.h"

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
    // The advances' figures of the bill's offset lines, as the database holds
    // them with this bill's own offsets added back (the open amount it may use).
    DataSet* qrySearch = nullptr;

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
    void FillPrintVariables() override;
    void UpdateStateDisplay() override;

    // 选择备用金暂支单: the employee's open advances offered for offsetting.
    void SelectAdvances();
    // The employee remembered at load (−1 for a new bill).
    int LastEmpID() const { return m_lastEmpID; }

private:
    // The amount an offset line may still clear on its advance: the line's own
    // UnusedAmt, else the search query's for its advance.
    Money openAmountOf(int row) const;
    Money refAmountOf(int row) const;
    void openSearch(int keyID);
    void writeSums();
    void writeFooters();

    bool m_lineHandlers = false;
    int m_lastEmpID = -1;
};
