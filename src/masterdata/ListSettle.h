/*
 * Declares the settlement list, which overrides column setup and the add and edit actions, and its
 * plain flat edit window.
 */
#pragma once
// Settlement methods ("结算方式"): code and name only.
#include "ListGridForm.h"

class TListSettleForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListSettleForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListSettleEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListSettleEditForm(QWidget* parent = nullptr);
};
