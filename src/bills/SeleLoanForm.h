#pragma once
// The selection of an employee's open staff advances for a reimbursement
// (选择员工借款单): the audited, not reversed advances not yet cleared in full.
#include "SeleBaseForm.h"

class TSeleLoanForm : public TSeleSTraderForm {
    Q_OBJECT
public:
    explicit TSeleLoanForm(QWidget* parent = nullptr);

    void SetupSelectColumns() override;
    // The bill's employee (EmpID of the master) and the advances still open.
    void LoadCandidates() override;
};
