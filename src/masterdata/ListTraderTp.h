#pragma once
// The first trader classification; its caption is the user's name for it.
// Code and name only; the list and its edit window take the caption when created.
#include "DataSet.h"
#include "ListGridForm.h"

class TListTraderTpForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListTraderTpForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListTraderTpEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListTraderTpEditForm(QWidget* parent = nullptr);
};
