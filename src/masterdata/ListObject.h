#pragma once
// The second user-defined object list; its caption is the user's name for it.
// Code and name only; the list and its edit window take the caption when created.
#include "DataSet.h"
#include "ListGridForm.h"

class TListObjectForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListObjectForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListObjectEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListObjectEditForm(QWidget* parent = nullptr);
};
