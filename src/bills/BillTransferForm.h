/*
 * Declares the transfer window's five master controls and the three single-form hooks it
 * overrides: lookups, validation and print variables.
 */
#pragma once
// 账户转账 (type 70): an amount moved from one fund account to another.
#include "BillSingleForm.h"

class DBAmountEdit;
class DBEdit;
class DBLookupCombo;

class TBillTransferForm : public TBillSingleForm {
    Q_OBJECT
public:
    explicit TBillTransferForm(QWidget* parent = nullptr);

    // Created by the constructor; null before it runs.
    DBLookupCombo* DBLkupOutAccID = nullptr;
    DBLookupCombo* DBLkupInAccID = nullptr;
    DBAmountEdit* DBEditTotalAmt = nullptr;
    DBLookupCombo* DBLkupSettleID = nullptr;
    DBEdit* DBEditCheckNo = nullptr;

    void BindLookups() override;
    bool ValidateMaster() override;
    void FillPrintVariables() override;
};
