/*
 * Lays out single-record bills whose master panel stretches down the window. It also gives helpers
 * that create data-aware master controls, bind lookup boxes to the master-data selection window,
 * and reject a validation with a message and focus.
 */
#include "BillSingleForm.h"

#include <QLabel>

#include "DBLookupCombo.h"
#include "MWStdFun.h"

TBillSingleForm::TBillSingleForm(QWidget* parent)
    : TBillBaseForm(parent)
{
}

void TBillSingleForm::FormCreate()
{
    TBillBaseForm::FormCreate();
    // The bottom margin leaves room for the status bar tip plus 40 pixels.
    SetBottomMargin(StatusBarTip->height() + 40);
}

int TBillSingleForm::MasterPanelHeight(int top) const
{
    // Down to 72 pixels above the bottom margin, the remark row 12 under it.
    return std::max(TBillBaseForm::MasterPanelHeight(top), height() - BottomMargin() - 72 - top);
}

DBLookupCombo* TBillSingleForm::NewLookup(const QString& name, const QString& fieldName)
{
    return NewControl<DBLookupCombo>(name, fieldName);
}

void TBillSingleForm::BindLookupPicker(
    DBLookupCombo* box, const QString& listName, const QString& table, bool searchCodes, const QString& statement)
{
    const QString field = box->dataField();
    // The picker lambda captures table, field, code search and statement by value, so it opens
    // with what was bound here.
    BindLookup(box, field, listName,
        [this, table, field, searchCodes, statement] { SelectMasterData(table, field, searchCodes, statement); });
}

bool TBillSingleForm::Refuse(const QString& message, QWidget* focus)
{
    ShowInfo(message);
    // Focus moves only to a visible box. The constant false lets validators write `return
    // Refuse(...)`.
    if (focus && focus->isVisible())
        focus->setFocus();
    return false;
}
