#pragma once
// Repayments: borrowed money paid back (还出单, type 55) and lent money coming
// back (还入单, type 65). Each line refers to one whole borrowing (lending)
// bill of the counterparty and repays part or all of what is still open on it;
// the lines come from the selection dialog, and the total (还款总额) is their sum.
#include "BillReferenceForm.h"

class TBillRepayBaseForm : public TBillReferenceForm {
    Q_OBJECT
public:
    bool ValidateMaster() override;
    bool ValidateBill() override;
    void FillPrintVariables() override;

protected:
    // `repayTable`, `linesTable`: the window's bill and its lines; `loanTable`:
    // the bills repaid; `refAmtTitle`: what the lines call their amount.
    TBillRepayBaseForm(const QString& componentName, const QString& title, const QString& repayTable,
        const QString& linesTable, const QString& loanTable, const QString& refAmtTitle, QWidget* parent);
};

class TBillBRepayForm : public TBillRepayBaseForm {
    Q_OBJECT
public:
    explicit TBillBRepayForm(QWidget* parent = nullptr);
    TSeleBaseForm* CreateSelection() override;
};

class TBillLRepayForm : public TBillRepayBaseForm {
    Q_OBJECT
public:
    explicit TBillLRepayForm(QWidget* parent = nullptr);
    TSeleBaseForm* CreateSelection() override;
};
