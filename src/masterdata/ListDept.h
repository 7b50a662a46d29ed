/*
 * Declares the department list window and the editor it opens both for a new department and for
 * the selected row.
 */
#pragma once
// Departments ("部门"), a tree.
#include "ListGridForm.h"

class TListDeptForm : public TListTreeGridForm {
    Q_OBJECT
public:
    explicit TListDeptForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListDeptEditForm : public TListTreeEditForm {
    Q_OBJECT
public:
    explicit TListDeptEditForm(QWidget* parent = nullptr);
};
