#pragma once
// The second trader classification; its caption is the user's name for it.
// Code and name only; the list and its edit window take the caption when created.
#include "DataSet.h"
#include "ListGridForm.h"

class TListTradTypeForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListTradTypeForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListTradTypeEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListTradTypeEditForm(QWidget* parent = nullptr);
};
