#pragma once
// "定期交易清单": income and expense bills repeated on a schedule. New ones come
// from a saved bill ("存为模板"); here the schedule and the template are edited.
#include "ListEditForm.h"
#include "ListGridForm.h"

class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBMemo;
class QRadioButton;

class TListTradingForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListTradingForm(QWidget* parent = nullptr);
    void FormCreate() override;

    QLabel* StatusTip = nullptr;

    void SetupColumns() override;
    // "编辑单据模板": the template bill in its bill window.
    void EditRecord() override;
    void DeleteRecord() override;
    // "编辑时间表" (and a double click): the schedule editor on the current row.
    void EditSchedule();
};

class TListTradingEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListTradingEditForm(QWidget* parent = nullptr);
    void FormCreate() override;

    DBMemo* DBMemoRemark = nullptr;
    DBLookupCombo* DBLkupFrequency = nullptr;
    DBDateEdit* DBDateNextDate = nullptr;
    DBDateEdit* DBDateLastDate = nullptr;
    QRadioButton* rbFinishFlag0 = nullptr;
    QRadioButton* rbFinishFlag1 = nullptr;
    QRadioButton* rbFinishFlag2 = nullptr;
    DBDateEdit* DBDateOverDate = nullptr;
    DBEdit* DBEditFixedQty = nullptr;
    QRadioButton* rbRemindFlag0 = nullptr;
    QRadioButton* rbRemindFlag1 = nullptr;
    QRadioButton* rbRemindFlag2 = nullptr;
    DBEdit* DBEditDayQty = nullptr;

    void LocateRecord(int keyID) override;
    bool CheckRecord() override;
    // The schedule of one transaction, from a bill window: no record navigation.
    void OpenSchedule(int keyID);
    // The frequency list closed on `frequency`.
    void FrequencyChosen(int frequency);
    void FinishFlagClicked(int overType);
    void RemindFlagClicked(int remindFlag);

private:
    void showFlags();
    int m_frequency = 0;
    bool m_loading = false;
};
