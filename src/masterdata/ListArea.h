/*
 * Declares the area list window, whose add and edit actions open the area editor declared beside
 * it.
 */
#pragma once
// Areas ("地区"), a tree.
#include "ListGridForm.h"

class TListAreaForm : public TListTreeGridForm {
    Q_OBJECT
public:
    explicit TListAreaForm(QWidget* parent = nullptr);
    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListAreaEditForm : public TListTreeEditForm {
    Q_OBJECT
public:
    explicit TListAreaEditForm(QWidget* parent = nullptr);
};
