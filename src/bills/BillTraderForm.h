#pragma once
// A multi-line bill with a counterparty: a trader (对外业务 ticked) or an
// employee, the fund account, the settlement method and the cheque number.
#include "BillMultiForm.h"

class DBCheckBox;
class QGridLayout;

class TBillTraderForm : public TBillMultiForm {
    Q_OBJECT
public:
    explicit TBillTraderForm(QWidget* parent = nullptr);

    DBCheckBox* DBCheckOuterFlag = nullptr;
    QLabel* LabelTrader = nullptr;
    DBLookupCombo* DBLkupTraderID = nullptr;
    QLabel* LabelEmp = nullptr;
    DBLookupCombo* DBLkupEmpID = nullptr;
    QLabel* LabelAccount = nullptr;
    DBLookupCombo* DBLkupAccountID = nullptr;
    QLabel* LabelSettle = nullptr;
    DBLookupCombo* DBLkupSettleID = nullptr;
    QLabel* LabelCheckNo = nullptr;
    DBEdit* DBEditCheckNo = nullptr;
    QLabel* LabelTotalAmt = nullptr;
    DBEdit* DBEditTotalAmt = nullptr;
    QPushButton* btnAutoSettle = nullptr; // shown by the windows that settle at once

    // --- overridable operations added by the trader window, in slot order
    virtual void EmployeeChanged();
    virtual void TraderChanged();
    virtual void ShowCounterparty(int outerFlag);
    virtual void LockCounterparty(bool locked);

    // --- base operations the counterparty changes
    void BindLookups() override;
    void MasterOnNewRecord() override;
    void HookMasterFields() override;
    void LoadBill(int keyID) override;
    QString GetTemplateTypeName() override;
    void ArrangeControls() override;

    int LastTraderID() const { return m_lastTraderID; }
    int LastEmpID() const { return m_lastEmpID; }
    bool CounterpartyLocked() const { return m_locked; }

protected:
    // The master panel's grid, for the concrete windows' own fields.
    QGridLayout* MasterGrid() const;
    // The counterparty last accepted (-1: none yet, so any choice is a change).
    void RememberCounterparty(int traderID, int empID)
    {
        m_lastTraderID = traderID;
        m_lastEmpID = empID;
    }
    bool m_loading = false;

private:
    int m_lastTraderID = 0;
    int m_lastEmpID = 0;
    int m_outerFlag = 1;
    bool m_locked = false;
};
