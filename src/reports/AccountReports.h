#pragma once
// The money that went through the fund accounts:
//   TRptIODayHZForm   "资金收支日汇总表"  what came in and went out per day
//   TRptIODayMXForm   "资金收支日明细表"  the bills of each day, with day subtotals
//   TRptAccountHZForm "账户收支余汇总表"  per account: opening, increase, decrease, closing
//   TRptAccountMXForm "账户收支余明细表"  per account: opening row, bills with a
//                                          running balance, closing row
// Every audited bill that moved money counts (transfers only in the account
// reports, where they leave one account and enter another); a collection or
// payment settled from the prepayment balance does not, the prepayment did.
#include <QDate>

#include "RptBase.h"

class TModiReport;

// The first day of an account report's period: the period condition's start
// when it is active, never before the account set's start date; else the
// account set's start date.
QDate AccountPeriodStart(const TModiReport& conditions, int periodIndex);
// The last day of a detail's period: the active period's end, never before the
// account set's start date; invalid when the period is "所有日期".
QDate AccountPeriodEnd(const TModiReport& conditions, int periodIndex);

// The opening balance (MBAmt) of every account at `start`: its balance when
// the books were opened plus what its bills before `start` moved; the
// accounts limited by `accountWhere` (on AccountID, CashType; may be empty).
QString AccountOpeningSQL(const QString& accountWhere, const QDate& start);

class TRptIODayHZForm : public TRptBaseSummaryForm {
    Q_OBJECT
public:
    explicit TRptIODayHZForm(QWidget* parent = nullptr);
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;

protected:
    // Money in and out by month (by day within one month), and their net.
    rpt::ChartData BuildChart() override;
};

class TRptIODayMXForm : public TRptDetailNormForm {
    Q_OBJECT
public:
    explicit TRptIODayMXForm(QWidget* parent = nullptr);
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
};

class TRptAccountHZForm : public TRptBaseSummaryForm {
    Q_OBJECT
public:
    explicit TRptAccountHZForm(QWidget* parent = nullptr);
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void OpenDetail() override;
};

class TRptAccountMXForm : public TRptDetailDCBForm {
    Q_OBJECT
public:
    explicit TRptAccountMXForm(QWidget* parent = nullptr);
    void BeforeInit() override;
    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;

private:
    void DefineRows();
};

// Registers the four windows with the window registry.
void RegisterAccountReports();
