#pragma once
// Analysis reports: income and spending per salesperson (业务员收支分析表) and
// the expenses of each department in two periods side by side
// (部门费用汇总对比表).
#include <QDate>
#include <QList>

#include "Money.h"
#include "RptBase.h"
#include "RptKindBy.h"

class QComboBox;
class QSpinBox;
namespace rpt {
class ReportGroup;
}

// Per salesperson and item: receivable and received on outer income bills,
// spent and reimbursed; at each person's end and at the foot the spending as
// a share of what was received.
class TRptRepInOutFXForm : public TRptDetailNormForm {
public:
    explicit TRptRepInOutFXForm(QWidget* parent = nullptr);
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void BuildGroups(rpt::Report& report) override;

private:
    void GroupEnded(rpt::ReportGroup& group);
};

// (spent + reimbursed) / received, to 4 decimals; null when nothing was received.
QVariant SpendingRatio(Money received, Money spent, Money reimbursed);
// (second − first) / first; null when the first is 0.
QVariant GrowthRate(Money first, Money second);

class TRptFeeDuiBiForm : public TRptBaseOtherForm {
public:
    explicit TRptFeeDuiBiForm(QWidget* parent = nullptr);

    TRptKindBy* const KindBy; // "分类：" by month, quarter or year

    QSpinBox* SpinEditYear1 = nullptr;
    QComboBox* cmbMonth1 = nullptr;
    QComboBox* cmbQuarter1 = nullptr;
    QSpinBox* SpinEditYear2 = nullptr;
    QComboBox* cmbMonth2 = nullptr;
    QComboBox* cmbQuarter2 = nullptr;

    enum { ByMonth = 0, ByQuarter = 1, ByYear = 2 };
    struct Period {
        QDate from, to;
        QString text;
    };
    // The first (1) or second (2) period as the bar shows it.
    Period PeriodOf(int which) const;
    // The departments that got columns, in order.
    const QList<qint64>& DepartmentKeys() const { return m_deptKeys; }
    bool HasNoDepartmentColumns() const { return m_noDept; }

    QString GetReportKey() override { return QString(); }
    void InitReport(bool run) override;
    void RunReport() override;
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void BuildGroups(rpt::Report& report) override;
    void PrepareSettingsWindow(TFilterReportForm& form) override;

    // The user chose another kind in "分类：".
    void KindChanged();

protected:
    // Each department's total in the two periods.
    rpt::ChartData BuildChart() override;

private:
    void ShowPeriodLists();
    void SumVisibleColumns();
    void GroupEnded(rpt::ReportGroup& group);

    QList<qint64> m_deptKeys;
    QStringList m_deptNames; // of the columns, "[未指定]" last when there is one
    bool m_noDept = false;
    bool m_starting = false;
};

void RegisterAnalysisReports();
