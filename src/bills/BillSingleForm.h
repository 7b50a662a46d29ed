#pragma once
// Bills of a single record, without lines (transfers, staff advances, borrowing
// and lending): the master panel takes the window's height.
#include "BillBaseForm.h"

class TBillSingleForm : public TBillBaseForm {
    Q_OBJECT
public:
    explicit TBillSingleForm(QWidget* parent = nullptr);
    void FormCreate() override;

protected:
    int MasterPanelHeight(int top) const override;
    // A lookup box of the master with its ellipsis opening the selection window
    // of `table` for the field.
    class DBLookupCombo* NewLookup(const QString& name, const QString& fieldName);
    // A data-aware control of the master panel bound to the field.
    template <class C> C* NewControl(const QString& name, const QString& fieldName)
    {
        auto* c = new C(PanelMaster);
        c->setObjectName(name);
        c->setDataField(fieldName);
        return c;
    }
    void BindLookupPicker(class DBLookupCombo* box, const QString& listName, const QString& table, bool searchCodes,
        const QString& statement = QString());
    // Shows a refusal and puts the focus on the box of the field; false.
    bool Refuse(const QString& message, QWidget* focus);
};
