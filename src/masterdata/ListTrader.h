/*
 * Declares the trader list, which adds filters to the flat grid, and its edit window, whose
 * widgets and lookup datasets are public members built in its constructor. The contact page
 * members work together: cbPeriod picks the range, DateFrom and DateTo bound it, and qryContact
 * feeds DBGridContact.
 */
#pragma once
// The traders ("往来单位"): customers and suppliers with their classifications,
// contact details and, in the edit window, their contact records.
#include "DataSet.h"
#include "ListGridForm.h"

class DBAmountEdit;
class DBGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QTabWidget;

class TListTraderForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListTraderForm(QWidget* parent = nullptr);

    void SetupColumns() override;
    void SetupFilters() override;
    void AddRecord() override;
    void EditRecord() override;
};

class TListTraderEditForm : public TListFlatEditForm {
    Q_OBJECT
public:
    explicit TListTraderEditForm(QWidget* parent = nullptr);

    QTabWidget* PageControl = nullptr;
    QWidget* TabBase = nullptr;
    QWidget* TabOther = nullptr;
    QWidget* TabContact = nullptr;
    DBLookupCombo* DBLkupAreaID = nullptr;
    DBLookupCombo* DBLkupTraderTpID = nullptr;
    DBLookupCombo* DBLkupTradTypeID = nullptr;
    DBLookupCombo* DBLkupDeptID = nullptr;
    DBLookupCombo* DBLkupRepID = nullptr;
    DBAmountEdit* DBEditCreditLimit = nullptr;
    QGroupBox* gbTraderAttr = nullptr;
    DBCheckBox* dbckbClientFlag = nullptr;
    DBCheckBox* dbckbVendorFlag = nullptr;
    // These five read-only datasets are owned by the edit window and are bound to the matching
    // lookup combos each time a record is created or located.
    DataSet* qryArea = nullptr;
    DataSet* qryTraderTp = nullptr;
    DataSet* qryTradType = nullptr;
    DataSet* qryDept = nullptr;
    DataSet* qryEmp = nullptr;
    // The contact page.
    QComboBox* cbPeriod = nullptr;
    QDateEdit* DateFrom = nullptr;
    QDateEdit* DateTo = nullptr;
    DBGrid* DBGridContact = nullptr;
    DataSet* qryContact = nullptr;

    void QueryOnNewRecord() override;
    void NewRecord() override;
    void LocateRecord(int keyID) override;
    bool CheckRecord() override;

    // Chooses a period (0 "所有日期" ... 24 "自定义") as the user would.
    void SetPeriod(int index);
    // Reloads qryContact for the current trader and period; it leaves the dataset closed when
    // qryEdit has no current record.
    void OpenContacts();

private:
    DBEdit* addEdit(QFormLayout* form, const QString& label, const QString& field, const QString& name);
    bool contactPageShown() const;
};
