#pragma once
// Money borrowed (借入单, type 50) and lent (借出单, type 60): a single record
// with a counterparty that is a trader ("对外业务" ticked) or an employee, the
// fund account, the item, and the date by which it is to be repaid.
#include "BillSingleForm.h"

class DBAmountEdit;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;

class TBillBrwLndBaseForm : public TBillSingleForm {
    Q_OBJECT
public:
    DBCheckBox* DBCheckOuterFlag = nullptr;
    DBLookupCombo* DBLkupTraderID = nullptr;
    DBLookupCombo* DBLkupEmpID = nullptr;
    DBAmountEdit* DBEditTotalAmt = nullptr;
    DBLookupCombo* DBLkupAccountID = nullptr;
    DBLookupCombo* DBLkupSettleID = nullptr;
    DBEdit* DBEditCheckNo = nullptr;
    DBEdit* DBEditBrief = nullptr;
    DBDateEdit* DBEditDueDate = nullptr;
    DBLookupCombo* DBLkupItemID = nullptr;
    QLabel* LabelTraderID = nullptr;
    QLabel* LabelEmpID = nullptr;
    QLabel* LabelTotalAmt = nullptr;
    QLabel* LabelAccountID = nullptr;
    QLabel* LabelItemName = nullptr;

    void BindLookups() override;
    void MasterOnNewRecord() override;
    void HookMasterFields() override;
    void AfterBillLoaded() override;
    bool ValidateMaster() override;
    bool BeforeAudit() override;
    bool GetFollowUpInfo(QString& message) override;
    QString GetTemplateTypeName() override;
    void FillPrintVariables() override;

protected:
    // `repayTable`: the lines of the repayments that refer to these bills;
    // `repayName`: what the follow-up message calls those repayments.
    TBillBrwLndBaseForm(const QString& componentName, const QString& title, const QString& table,
        const QString& repayTable, const QString& repayName, QWidget* parent);
    // Shows the trader box for an external bill, else the employee box.
    void ShowCounterparty();

private:
    QString m_repayTable;
    QString m_repayName;
};

class TBillBorrowForm : public TBillBrwLndBaseForm {
    Q_OBJECT
public:
    explicit TBillBorrowForm(QWidget* parent = nullptr);
};

class TBillLendForm : public TBillBrwLndBaseForm {
    Q_OBJECT
public:
    explicit TBillLendForm(QWidget* parent = nullptr);
};
