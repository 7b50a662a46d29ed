#pragma once
// Income and expense item types, a tree; the caption is the user's name for them.
#include "ListGridForm.h"

class TListItemTpForm : public TListTreeGridForm {
    Q_OBJECT
public:
    explicit TListItemTpForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListItemTpEditForm : public TListTreeEditForm {
    Q_OBJECT
public:
    explicit TListItemTpEditForm(QWidget* parent = nullptr);
};
