#pragma once
// The bill search (单据查找): bills of one type or of all types found by
// conditions, each opened in its own bill window. A child window of the main
// window on the condition window; at most one is open, and OpenFilterBill
// brings it forward preset to a bill type (0: all bills).
#include <memory>

#include "FilterBase.h"
#include "WindowRegistry.h"

class DataSet;
class DBGrid;
class QComboBox;
class QLabel;
class QStatusBar;

namespace rpt {
class Report;
class ReportDataSource;
} // namespace rpt

class TFilterBillForm : public TFilterBaseForm, public IFilterBillChild {
    Q_OBJECT
public:
    explicit TFilterBillForm(QWidget* parent = nullptr);
    ~TFilterBillForm() override;

    // Shows the search preset to a bill type (a code of Z_BillType, 0 for all).
    void SetMode(int mode) override;
    int BillType() const { return m_billType; }

    // The statement 查找 runs for the chosen type and the active conditions.
    QString BuildSearchSQL();

    QComboBox* DBLkupBillType = nullptr; // "单据类型："
    QPushButton* btnFind = nullptr; // "查找(&F)"
    QPushButton* btnReset = nullptr; // "条件重置"
    QPushButton* btnShowBill = nullptr; // "显示单据"
    QPushButton* btnPrint = nullptr; // "打印"
    QPushButton* btnClose = nullptr; // "退出(&C)"
    DBGrid* DBGridBill = nullptr;
    DataSet* qryBill = nullptr; // the results
    QStatusBar* StatusBarTip = nullptr;
    rpt::Report* Report = nullptr; // the printed result list

    void btnFindClick();
    void btnResetClick();
    void btnShowBillClick();
    void btnPrintClick();

private:
    void ChooseBillType(int type);
    void DeclareConditions(int type);
    void DBLkupBillTypeChange();
    void PrepareReport();

    int m_billType = -1;
    bool m_settingType = false;
    std::unique_ptr<rpt::ReportDataSource> m_reportSource;
};
