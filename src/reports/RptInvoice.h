#pragma once
// Income and expense bills summed (汇总表) and listed (明细表) by trader or
// employee, item, object type, object or handler, chosen in the "分类：" list.
// Only audited bills count, never the templates of periodic transactions.
// A summary row drills into the detail window of the same side; a detail row
// opens its bill.
#include "RptKindBy.h"

enum class TInvoSide { Income, Expense };

class TRptInvoHZBaseForm : public TRptKindByForm<TRptBaseSummaryForm> {
public:
    explicit TRptInvoHZBaseForm(TInvoSide side, QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void OpenDetail() override;

private:
    TInvoSide m_side;
};

class TRptInvoMXBaseForm : public TRptKindByForm<TRptDetailNormForm> {
public:
    explicit TRptInvoMXBaseForm(TInvoSide side, QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    int DetailBillType() const override;

private:
    TInvoSide m_side;
};

class TRptRInvoHZForm : public TRptInvoHZBaseForm {
public:
    explicit TRptRInvoHZForm(QWidget* parent = nullptr);
};

class TRptRInvoMXForm : public TRptInvoMXBaseForm {
public:
    explicit TRptRInvoMXForm(QWidget* parent = nullptr);
};

class TRptPInvoHZForm : public TRptInvoHZBaseForm {
public:
    explicit TRptPInvoHZForm(QWidget* parent = nullptr);
};

class TRptPInvoMXForm : public TRptInvoMXBaseForm {
public:
    explicit TRptPInvoMXForm(QWidget* parent = nullptr);
};

// Registers the invoice windows and the actual income-expense windows.
void RegisterInvoiceReports();
