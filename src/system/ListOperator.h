#pragma once
// The operators of the account set ("操作员定义") and their edit window
// ("操作员"). Only the system administrator opens them.
#include "DataSet.h"
#include "ListGridForm.h"

class QLineEdit;

class TListOperatorForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListOperatorForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
    // The administrator and operators named in bills stay.
    bool CanDelete() override;
    void AfterDeleteRecord(int key) override;
};

// The password is kept as a hash, which can be neither shown nor confirmed: both
// password boxes start empty, and leaving both empty keeps the stored hash (a
// new operator then has no password). Typed text must match exactly and is
// stored hashed.
class TListOperatorEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListOperatorEditForm(QWidget* parent = nullptr);

    QLabel* LabelPassword = nullptr;
    QLineEdit* DBEditPassword = nullptr;
    QLabel* LabelConfirm = nullptr;
    QLineEdit* EditConfirm = nullptr;
    QLabel* LabelRemark = nullptr;
    DBEdit* DBEditRemark = nullptr;

    void QueryOnNewRecord() override;
    void NewRecord() override;
    void LocateRecord(int keyID) override;
    bool CheckRecord() override;
    bool SaveRecord() override;
    bool ConfirmSave() override;

private:
    void ShowRecordRules();
    bool PasswordTyped() const;
};
