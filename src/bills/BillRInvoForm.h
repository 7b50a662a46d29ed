#pragma once
// 收入单: money receivable from a trader or an employee, line by line per item.
#include "BillInvoiceForm.h"

class TBillRInvoForm : public TBillInvoiceForm {
    Q_OBJECT
public:
    explicit TBillRInvoForm(QWidget* parent = nullptr);
};
