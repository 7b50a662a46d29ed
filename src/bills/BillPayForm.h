#pragma once
// 付款单: money paid to a trader or an employee, settling open expense lines
// or paid in advance.
#include "BillSettleForm.h"

class TBillPayForm : public TBillSettleForm {
    Q_OBJECT
public:
    explicit TBillPayForm(QWidget* parent = nullptr);
    TSeleBaseForm* CreateSelection() override;
};
