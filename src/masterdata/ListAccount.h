/*
 * Declares the account list window and its edit window. The edit window's controls are public
 * members bound to T_Account fields, and its three overrides set a new record's defaults and lock
 * or unlock the kind.
 */
#pragma once
// Cash and bank accounts ("资金账户").
#include "ListGridForm.h"

class DBAmountEdit;
class DBMemo;
class DBRadioGroup;

class TListAccountForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListAccountForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListAccountEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListAccountEditForm(QWidget* parent = nullptr);

    // Enabled for a new record, disabled for an existing one.
    DBRadioGroup* DBRGCashType = nullptr;
    DBEdit* DBEditBank = nullptr;
    DBEdit* DBEditAccountNo = nullptr;
    DBAmountEdit* DBEditBalance = nullptr;
    DBMemo* DBMemoRemark = nullptr;

    void QueryOnNewRecord() override;
    void NewRecord() override;
    void LocateRecord(int keyID) override;
};
