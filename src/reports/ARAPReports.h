#pragma once
// Receivables and payables per outside party: the summary (opening, period
// increase, settled, closing per party), the three-column detail with a
// running balance per party, and the aging of the open bills at an as-of date.
// Each window exists once for receivables (income bills and collections) and
// once for payables (expense bills and payments); the family's bases hold all
// of the work and the concrete windows only name their side.
//
// Collections and payments made from the advance balance (UsePreFlag 1) never
// reduce a receivable or payable: the advance collection (payment) itself
// already did.
#include <QDate>
#include <QList>
#include <QString>

#include "Money.h"
#include "RptBase.h"

class QSpinBox;

// The bills one side reads.
struct TARAPSide {
    bool payables = false;
    int invoType = 10; // 收入单 / 支出单
    int settleType = 20; // 收款单 / 付款单
    QString invoTable; // M_RInvo / M_PInvo
    QString invoLines; // M_RInvoS / M_PInvoS
    QString settleTable; // M_Coll / M_Pay
    QString settleLines; // M_CollS / M_PayS
    static TARAPSide Receivables();
    static TARAPSide Payables();
    // The family's statement section with the side's tables and bill types filled in.
    QString Section(const QString& name) const;
};

// The first day a period report counts: the period's start, raised to the
// account set's start; the account set's start when no period is chosen.
QDate ARAPStartDate(const TFilter* period);
// The last day a detail counts: the period's end (raised to the account set's
// start); invalid when no period is chosen.
QDate ARAPEndDate(const TFilter* period);

// ---------------------------------------------------------------- summary

class TRptARAPHZBaseForm : public TRptBaseSummaryForm {
    Q_OBJECT
public:
    explicit TRptARAPHZBaseForm(const TARAPSide& side, QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void OpenDetail() override;

protected:
    TARAPSide m_side;
};

class TRptAccReceHZForm : public TRptARAPHZBaseForm {
    Q_OBJECT
public:
    explicit TRptAccReceHZForm(QWidget* parent = nullptr);
};

class TRptAccPayHZForm : public TRptARAPHZBaseForm {
    Q_OBJECT
public:
    explicit TRptAccPayHZForm(QWidget* parent = nullptr);
};

// ---------------------------------------------------------------- detail

class TRptARAPMXBaseForm : public TRptDetailDCBForm {
    Q_OBJECT
public:
    explicit TRptARAPMXBaseForm(const TARAPSide& side, QWidget* parent = nullptr);

    void BeforeInit() override;
    void InitConditions() override;
    void InitColumns() override;
    // Reads the openings and the movements and computes the rows into cdsReport.
    void BuildSQL() override;
    // The two statements of the last run: the movements, the openings.
    QStringList Statements() const { return m_statements; }

protected:
    TARAPSide m_side;
    QStringList m_statements;
};

class TRptAccReceMXForm : public TRptARAPMXBaseForm {
    Q_OBJECT
public:
    explicit TRptAccReceMXForm(QWidget* parent = nullptr);
};

class TRptAccPayMXForm : public TRptARAPMXBaseForm {
    Q_OBJECT
public:
    explicit TRptAccPayMXForm(QWidget* parent = nullptr);
};

// ---------------------------------------------------------------- aging

// The buckets of an aging report for an interval and a total span: the
// titles in order, the last one for everything older than the span. More than
// 240 whole intervals are cut to 240 (`cut` tells).
struct TAgingBuckets {
    int interval = 30;
    int through = 90;
    int whole = 3; // buckets of a full interval
    bool cut = false;
    QStringList titles;
    static TAgingBuckets Make(int interval, int through);
    // The bucket of an age in days (a bill of the as-of day is 0 days old and
    // counts in the first bucket).
    int IndexOf(qint64 days) const;
};

class TRptARAPAgingBaseForm : public TRptDeadlineSummaryForm {
    Q_OBJECT
public:
    explicit TRptARAPAgingBaseForm(const TARAPSide& side, QWidget* parent = nullptr);

    QLabel* LabelInterval = nullptr; // "每组间隔："
    QSpinBox* SpinEditInterval = nullptr;
    QLabel* LabelThrough = nullptr; // "账期总长：" / "账龄天数："
    QSpinBox* SpinEditThrough = nullptr;

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    const TAgingBuckets& Buckets() const { return m_buckets; }

    // Leaving a spin box (as the focus does): a value the report cannot use is
    // told and the focus goes back; a changed one runs the report again.
    // False when refused.
    bool SpinLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // GroupTotal of the current record: its visible buckets.
    void SumVisibleBuckets();

    TARAPSide m_side;
    TAgingBuckets m_buckets;
    int m_usedInterval = 0; // the values of the last run
    int m_usedThrough = 0;
    int m_startInterval = 0; // the values the window opened with
    int m_startThrough = 0;
};

class TRptARAgingHZForm : public TRptARAPAgingBaseForm {
    Q_OBJECT
public:
    explicit TRptARAgingHZForm(QWidget* parent = nullptr);
};

class TRptAPAgingHZForm : public TRptARAPAgingBaseForm {
    Q_OBJECT
public:
    explicit TRptAPAgingHZForm(QWidget* parent = nullptr);
};

// Registers the six windows with the window registry.
void RegisterARAPReports();
