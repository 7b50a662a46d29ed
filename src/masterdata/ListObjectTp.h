#pragma once
// The first user-defined object list; its caption is the user's name for it.
// Code and name only; the list and its edit window take the caption when created.
#include "DataSet.h"
#include "ListGridForm.h"

class TListObjectTpForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListObjectTpForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListObjectTpEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListObjectTpEditForm(QWidget* parent = nullptr);
};
