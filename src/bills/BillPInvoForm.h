#pragma once
// 支出单: money payable to a trader or an employee, line by line per item.
#include "BillInvoiceForm.h"

class TBillPInvoForm : public TBillInvoiceForm {
    Q_OBJECT
public:
    explicit TBillPInvoForm(QWidget* parent = nullptr);
};
