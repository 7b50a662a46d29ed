#pragma once
// Actual income and expense by category (实际收支分类): the money income
// bills, collections, expense bills, payments and reimbursements received or
// paid, by handler, item, object type, object or department. A collection or
// payment counts under the department and line dimensions of the bill it
// settles and under its own handler. Borrowing and lending never count: they
// are no income or expense.
#include "RptKindBy.h"

class TRptIncomeOutgoHZForm : public TRptKindByForm<TRptBaseSummaryForm> {
public:
    explicit TRptIncomeOutgoHZForm(QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void RunReport() override;
    void OpenDetail() override;

protected:
    rpt::ChartData BuildChart() override;

private:
    // The department kind warns that a department's row holds only the bills
    // booked to it, not those of the departments below it.
    void ShowKindHint();
};

class TRptIncomeOutgoMXForm : public TRptKindByForm<TRptDetailNormForm> {
public:
    explicit TRptIncomeOutgoMXForm(QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
};
