#pragma once
// 备用金暂支 (type 80): an advance paid to an employee from a fund account, to be
// offset later by the employee's expense reimbursements.
#include "BillSingleForm.h"

class DBAmountEdit;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;

class TBillLoanForm : public TBillSingleForm {
    Q_OBJECT
public:
    explicit TBillLoanForm(QWidget* parent = nullptr);

    DBLookupCombo* DBLkupEmpID = nullptr;
    DBAmountEdit* DBEditTotalAmt = nullptr;
    DBLookupCombo* DBLkupAccountID = nullptr;
    DBLookupCombo* DBLkupSettleID = nullptr;
    DBEdit* DBEditCheckNo = nullptr;
    DBEdit* DBEditBrief = nullptr;
    DBDateEdit* DBEditDueDate = nullptr;
    DBLookupCombo* DBLkupItemID = nullptr;
    QLabel* LabelItemName = nullptr;

    void BindLookups() override;
    void MasterOnNewRecord() override;
    bool ValidateMaster() override;
    bool GetFollowUpInfo(QString& message) override;
    void FillPrintVariables() override;
};
