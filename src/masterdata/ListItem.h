#pragma once
// Income and expense items; captions use the user's names for items and types.
#include "ListGridForm.h"

class DBLookupCombo;
class QGroupBox;

class TListItemForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListItemForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void SetupFilters() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListItemEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListItemEditForm(QWidget* parent = nullptr);
    void FormCreate() override;

    QLabel* LabelItemTpID = nullptr;
    DBLookupCombo* DBLkupItemTpID = nullptr;
    DataSet* qryItemTp = nullptr; // this window's own list of item types
    QGroupBox* GroupBoxInOut = nullptr;
    DBCheckBox* dbckbIncomeFlag = nullptr;
    DBCheckBox* dbckbOutgoFlag = nullptr;
    DBEdit* DBEditDefBrief = nullptr;

    void QueryOnNewRecord() override;
    bool CheckRecord() override;
};
