#pragma once
// "账户现金流动分析表": what each item brought into or took out of each open
// fund account in the period, one amount column per account. The first row
// holds the opening balances, so each column's total is the account's
// closing balance. A transfer shows under "转账": out of one account, into
// the other.
#include <QList>
#include <QPair>

#include "RptBase.h"

class TRptCashFlowHZForm : public TRptBaseSummaryForm {
    Q_OBJECT
public:
    explicit TRptCashFlowHZForm(QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;

    // The statement of the movements in the period (what the window runs first).
    QString MovementSQL();

    // At most this many accounts get a column.
    static constexpr int kMaxAccounts = 245;

protected:
    // Each item's net flow over the shown accounts; the opening row left out.
    rpt::ChartData BuildChart() override;

private:
    void SumVisibleAccounts();
    static QString AccountField(qint64 account);

    QList<QPair<qint64, QString>> m_accounts; // the accounts with a column, in order
};
