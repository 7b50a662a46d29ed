#pragma once
// "备忘提醒": the memo reminder definitions (T_Remind) behind the reminder
// window's last page, in a flat list and its edit window.
#include "ListEditForm.h"
#include "ListGridForm.h"

class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBMemo;
class QButtonGroup;
class QGroupBox;
class QRadioButton;

// The columns the definitions list and the reminder window share; the date
// column keeps between dateMin and dateMax pixels.
class DBGrid;
void AddRemindColumns(DBGrid* grid, int dateMin, int dateMax);

class TListRemindForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListRemindForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListRemindEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListRemindEditForm(QWidget* parent = nullptr);
    void FormCreate() override;

    DBMemo* DBMemoRemark = nullptr;
    DBLookupCombo* DBLkupOperator = nullptr;
    QGroupBox* GroupBoxDate = nullptr;
    QRadioButton* rbRemindFlag0 = nullptr;
    QRadioButton* rbRemindFlag1 = nullptr;
    QRadioButton* rbRemindFlag2 = nullptr;
    DBDateEdit* DBDateRemindDate = nullptr;
    DBEdit* DBEditWDay = nullptr;
    DBEdit* DBEditMDay = nullptr;
    DBEdit* DBEditDayQty = nullptr;
    DBCheckBox* dbckbPrivate = nullptr;

    void QueryOnNewRecord() override;
    void NewRecord() override;
    void LocateRecord(int keyID) override;
    bool CheckRecord() override;
    // A kind chosen by the user: 0 on a date, 1 weekly, 2 monthly.
    void RemindFlagClicked(int remindFlag);

private:
    // Chooses the button of the row's kind without treating it as a change.
    void showKind();
    void enableKind(int remindFlag);
    QButtonGroup* m_kinds = nullptr;
    bool m_loading = false;
};
