/*
 * Declares the employee list window and the tabbed employee editor, whose lookups, lists, radio
 * groups and date boxes are public members set up in its constructor.
 */
#pragma once
// Employees ("员工"); "Closed" means the employee has left ("离职").
#include "ListGridForm.h"

class DBDateEdit;
class DBLookupCombo;
class DBMemo;
class DBRadioGroup;
class QTabWidget;

class TListEmpForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListEmpForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void SetupFilters() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListEmpEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListEmpEditForm(QWidget* parent = nullptr);
    void FormCreate() override;

    QTabWidget* PageControl = nullptr;
    DBLookupCombo* DBLkupDeptID = nullptr;
    DBLookupCombo* DBLkupEmpTpID = nullptr;
    // Read-only lists owned by the editor, created in the constructor and bound to the two lookups
    // in FormCreate.
    DataSet* qryDept = nullptr;
    DataSet* qryEmpTp = nullptr;
    DBRadioGroup* DBRGSex = nullptr;
    DBRadioGroup* DBRGMarried = nullptr;
    DBDateEdit* DBDateJoinDate = nullptr;
    DBDateEdit* DBDateBirthday = nullptr;

    void QueryOnNewRecord() override;
};
