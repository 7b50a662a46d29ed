/*
 * Declares the contact list window, which owns the period bar it builds in FormCreate, and the
 * contact editor, whose trader, date, time and memo boxes are public members bound by field name.
 */
#pragma once
// "联系记录": contacts with traders, with a date bar over the first date condition.
#include "ListEditForm.h"
#include "ListGridForm.h"

class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBMemo;
class TPeriodBar;

class TListContactForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListContactForm(QWidget* parent = nullptr);
    void FormCreate() override;

    void SetupColumns() override;
    void SetupFilters() override;
    void AddRecord() override;
    void EditRecord() override;
    void ShowFilterControls() override;
    TPeriodBar* DateBar() const { return m_dateBar; }

private:
    // Null until FormCreate creates the bar, so DateBar() returns null before that.
    TPeriodBar* m_dateBar = nullptr;
};

class TListContactEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListContactEditForm(QWidget* parent = nullptr);
    void FormCreate() override;

    DBLookupCombo* DBLkupTraderID = nullptr;
    DBDateEdit* DBDateContactDate = nullptr;
    DBEdit* DBEditUseTime = nullptr;
    DBDateEdit* DBDateRecontactDate = nullptr;
    DBMemo* DBMemoDescribe = nullptr;

    void QueryOnNewRecord() override;
    void LocateRecord(int keyID) override;
    bool CheckRecord() override;
    // A different trader chosen: its contact person becomes the contact's.
    void TraderChosen();

private:
    DataSet* m_traders = nullptr;
    // Set only while LocateRecord loads a record, so TraderChosen ignores the changes that loading
    // causes.
    bool m_loading = false;
    // The trader last loaded or chosen; a choice equal to it does not refill the contact person.
    QVariant m_trader;
};
