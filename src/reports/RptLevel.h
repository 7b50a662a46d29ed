#pragma once
// Actual income and expense by a code tree, level by level:
//   TRptItemTpIOHZForm "实际收支分级汇总表-按收支类别"  item types with their items
//   TRptDeptIOHZForm   "实际收支分级汇总表-按核算部门"  departments
// The user picks how many levels show ("查看级别："); each row holds its
// whole subtree, so the grand total is the sum of the top-level rows only.
#include "Money.h"
#include "RptBase.h"
#include "ValueFormat.h"

class QComboBox;
class QLabel;

// A period window whose rows are a code tree computed into cdsReport.
class TRptBaseTreeHZForm : public TRptBasePeriodForm {
    Q_OBJECT
public:
    explicit TRptBaseTreeHZForm(QWidget* parent = nullptr);

    QLabel* LabelLevel = nullptr; // "查看级别："
    QComboBox* ComboBoxLevel = nullptr; // "一级" … "五级"

    // The index of the chosen level, 0 for "一级".
    int LevelIndex() const;
    void BuildGroups(rpt::Report& report) override;
    void BuildExtra(rpt::Report& report) override;

protected:
    // The sums over the top-level rows of the last run, shown by the grand total.
    rpt::ExactSum m_topDAmt, m_topCAmt; // exact: beyond the range they show as too large
};

// The income-expense union of the category reports, cut into levels of the
// item-type or department tree.
class TRptTypeIOHZForm : public TRptBaseTreeHZForm {
    Q_OBJECT
public:
    enum class Tree { ItemType, Dept };
    TRptTypeIOHZForm(Tree tree, QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;

    // The statement of the chosen level (what BuildSQL runs).
    QString LevelSQL();

protected:
    // The top-level rows: each holds its whole subtree.
    rpt::ChartData BuildChart() override;

private:
    QString LevelColumn(int level) const;
    Tree m_tree;
};

class TRptItemTpIOHZForm : public TRptTypeIOHZForm {
    Q_OBJECT
public:
    explicit TRptItemTpIOHZForm(QWidget* parent = nullptr);
};

class TRptDeptIOHZForm : public TRptTypeIOHZForm {
    Q_OBJECT
public:
    explicit TRptDeptIOHZForm(QWidget* parent = nullptr);
};

// Registers the level reports and the cash-flow table with the window registry.
void RegisterLevelReports();
