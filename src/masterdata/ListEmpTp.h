/*
 * Declares the employee type list window and the editor it opens for new and for selected types.
 */
#pragma once
// Employee types ("员工类别"), a tree.
#include "ListGridForm.h"

class TListEmpTpForm : public TListTreeGridForm {
    Q_OBJECT
public:
    explicit TListEmpTpForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListEmpTpEditForm : public TListTreeEditForm {
    Q_OBJECT
public:
    explicit TListEmpTpEditForm(QWidget* parent = nullptr);
};
