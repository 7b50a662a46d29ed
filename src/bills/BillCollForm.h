#pragma once
// 收款单: money received from a trader or an employee, settling open income
// lines or paid in advance.
#include "BillSettleForm.h"

class TBillCollForm : public TBillSettleForm {
    Q_OBJECT
public:
    explicit TBillCollForm(QWidget* parent = nullptr);
    TSeleBaseForm* CreateSelection() override;
};
