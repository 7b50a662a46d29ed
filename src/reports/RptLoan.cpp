/*
 * Builds the advance, reimbursement, borrowing and lending reports, each as a summary and a detail
 * window. TRptLoanFamily holds the report's kind and derives everything from it: the key, code and
 * name columns, the bill type, the detail window's names, the statement text and the conditions.
 * The summary and detail bases mix the family into their window classes. Their BuildSQL picks the
 * section "<stem>Sum" or "<stem>Detail" of Loan.sql, with the stem chosen by SectionOf. The
 * summary drills into the detail by the key field, and the leaf classes only set their names and
 * captions.
 */
#include "RptLoan.h"

#include "FilterPub.h"
#include "ReportPeriod.h"
#include "SqlText.h"
#include "WindowRegistry.h"

namespace {
constexpr int kBorrowBill = 50; // 借入单
constexpr int kLendBill = 60; // 借出单
constexpr int kLoanBill = 80; // 备用金暂支
constexpr int kReimBill = 90; // 报销结算

// The report's name in its statements' sections and its windows' names.
const char* SectionOf(TLoanReport report)
{
    // Borrowing and lending both take the default and share the BorrLend sections. Statements
    // decides which table those sections read.
    switch (report) {
    case TLoanReport::Advance:
        return "Loan";
    case TLoanReport::Reimbursement:
        return "Reim";
    default:
        return "BorrLend";
    }
}

// Lending is the default stem, so any kind not listed here is named like lending.
const char* ComponentStem(TLoanReport report)
{
    switch (report) {
    case TLoanReport::Advance:
        return "RptLoan";
    case TLoanReport::Reimbursement:
        return "RptReim";
    case TLoanReport::Borrowing:
        return "RptBorrow";
    default:
        return "RptLend";
    }
}

// The amount columns of the report, as the summary names them and as the
// detail does, with their titles.
struct AmountColumns {
    QStringList summary;
    QStringList detail;
    QStringList titles;
};

// For the loan kinds, the summary and the detail name the paid and unpaid amounts differently
// (TotalFnshAmt against TAudiFnshAmt, TotalUnfnshAmt against UnfnshAmt) but share the titles.
// Reimbursement uses the same names on both sides.
AmountColumns AmountsOf(TLoanReport report)
{
    switch (report) {
    case TLoanReport::Reimbursement:
        return {{QStringLiteral("ReimAmt"), QStringLiteral("RepayAmt"), QStringLiteral("TotalAmt")},
            {QStringLiteral("ReimAmt"), QStringLiteral("RepayAmt"), QStringLiteral("TotalAmt")},
            {QStringLiteral("报销总额"), QStringLiteral("还款总额"), QStringLiteral("实报总额")}};
    default: {
        const QString total = report == TLoanReport::Advance ? QStringLiteral("暂支金额")
            : report == TLoanReport::Borrowing               ? QStringLiteral("借入金额")
                                                             : QStringLiteral("借出金额");
        return {{QStringLiteral("TotalAmt"), QStringLiteral("TotalFnshAmt"), QStringLiteral("TotalUnfnshAmt")},
            {QStringLiteral("TotalAmt"), QStringLiteral("TAudiFnshAmt"), QStringLiteral("UnfnshAmt")},
            {total, QStringLiteral("已还金额"), QStringLiteral("未还金额")}};
    }
    }
}

// titles must hold at least as many entries as names, since titles.at(i) is read for each name.
// Every amount column also gets a summary.
void AddAmountColumns(TRLReportInfo& l, const QStringList& names, const QStringList& titles, int width)
{
    for (int i = 0; i < names.size(); ++i)
        l.AddColumn(names.at(i), rdtAmount, true, width, titles.at(i));
    for (const QString& name : names)
        l.AddSummary(name, 1);
}
} // namespace

// ---------------------------------------------------------------- family

TRptLoanFamily::TRptLoanFamily(TLoanReport report)
    : m_report(report)
{
}

QString TRptLoanFamily::KeyField() const
{
    // Party reports use the TradEmp columns and employee reports the Emp columns. The code and
    // name fields below follow the same choice.
    return ByParty() ? QStringLiteral("TradEmpID") : QStringLiteral("EmpID");
}

QString TRptLoanFamily::CodeField() const
{
    return ByParty() ? QStringLiteral("TradEmpCode") : QStringLiteral("EmpCode");
}

QString TRptLoanFamily::NameField() const
{
    return ByParty() ? QStringLiteral("TradEmpName") : QStringLiteral("EmpName");
}

QString TRptLoanFamily::DetailComponent() const
{
    // For an advance this gives "RptLoanMXForm". DetailClass prefixes "T", which matches the class
    // name that RegisterLoanReports uses.
    return QString::fromLatin1(ComponentStem(m_report)) + QStringLiteral("MXForm");
}

QString TRptLoanFamily::DetailClass() const
{
    return QLatin1Char('T') + DetailComponent();
}

int TRptLoanFamily::BillType() const
{
    switch (m_report) {
    case TLoanReport::Advance:
        return kLoanBill;
    case TLoanReport::Reimbursement:
        return kReimBill;
    case TLoanReport::Borrowing:
        return kBorrowBill;
    default:
        return kLendBill;
    }
}

QString TRptLoanFamily::Statements() const
{
    // Lending reads M_Lend; every other kind reads M_Borrow.
    return TRptBaseForm::ReplaceMarker(SqlResource(QStringLiteral(":/sql/reports/Loan.sql")), QStringLiteral("##Table"),
        m_report == TLoanReport::Lending ? QStringLiteral("M_Lend") : QStringLiteral("M_Borrow"));
}

void TRptLoanFamily::AddConditions(TRptBaseForm& w) const
{
    TModiReport& c = w.Conditions();
    // Party reports qualify the condition columns with "A."; the employee reports use bare column
    // names.
    const QString prefix = ByParty() ? QStringLiteral("A.") : QString();
    c.AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 0, ReportStartPeriod(w.objectName(), 4),
        ftDate, prefix + QStringLiteral("BillDate"));
    w.AddStandardCondition(QStringLiteral("BillCode"), prefix);
    if (!ByParty()) {
        w.AddStandardCondition(QStringLiteral("EmpID"), prefix);
        w.AddStandardCondition(QStringLiteral("EmpTpID"), prefix);
        return;
    }
    // OuterFlag 0 shows as "对内业务" and 1 as "对外业务".
    c.AddBoolFilter(QStringLiteral("OuterFlag"), QStringLiteral("业务类别"), 0, QStringLiteral("0"),
        QStringLiteral("1"), QStringLiteral("对内业务"), QStringLiteral("对外业务"), ftBoolean,
        QStringLiteral("OuterFlag"));
    w.AddStandardCondition(QStringLiteral("TradEmpID"), prefix);
    w.AddStandardCondition(QStringLiteral("Remark"), prefix);
}

// ---------------------------------------------------------------- summary

TRptRepayHZBaseForm::TRptRepayHZBaseForm(TLoanReport report, QWidget* parent)
    : TRptBaseSummaryForm(parent)
    , TRptLoanFamily(report)
{
    qrySQL = Statements();
}

void TRptRepayHZBaseForm::InitConditions()
{
    TRptBaseSummaryForm::InitConditions();
    AddConditions(*this);
}

void TRptRepayHZBaseForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    TRLReportInfo& l = Layout();
    // The key stays in the data without showing, so OpenDetail can pass it to the detail window.
    l.AddColumn(KeyField(), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(CodeField(), rdtText, true, 100, ByParty() ? QStringLiteral("编码") : QStringLiteral("员工编码"));
    l.AddColumn(NameField(), rdtText, true, 180, ByParty() ? QStringLiteral("名称") : QStringLiteral("员工名称"))
        ->Mandatory
        = true;
    const AmountColumns a = AmountsOf(Which());
    AddAmountColumns(l, a.summary, a.titles, 100);
    // The code field is both the default order and the starting order.
    l.FDefaultOrderByField = l.FOrderByField = CodeField();
}

void TRptRepayHZBaseForm::BuildSQL()
{
    // For reimbursement this selects the section "ReimSum". The conditions are applied to it
    // before the summary's ORDER BY is appended.
    SetReportSQL(ApplyConditions(GetSQLSection(QString::fromLatin1(SectionOf(Which())) + QStringLiteral("Sum")))
        + GetSummaryOrderBy());
}

void TRptRepayHZBaseForm::OpenDetail()
{
    // Opens the detail class of the same report, e.g. TRptLoanMXForm from the advance summary,
    // naming the key field for both arguments.
    DrillDown(DetailClass(), KeyField(), KeyField());
}

// ---------------------------------------------------------------- detail

TRptRepayMXBaseForm::TRptRepayMXBaseForm(TLoanReport report, QWidget* parent)
    : TRptDetailNormForm(parent)
    , TRptLoanFamily(report)
{
    qrySQL = Statements();
}

void TRptRepayMXBaseForm::InitConditions()
{
    TRptDetailNormForm::InitConditions();
    AddConditions(*this);
}

void TRptRepayMXBaseForm::InitColumns()
{
    TRptDetailNormForm::InitColumns();
    TRLReportInfo& l = Layout();
    l.AddColumn(QStringLiteral("KeyID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(KeyField(), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(NameField(), rdtText, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("BillCode"), rdtText, true, 80, QStringLiteral("单据编号"));
    l.AddColumn(QStringLiteral("BillDate"), rdtDate, true, 90, QStringLiteral("单据日期"))->Mandatory = true;
    const AmountColumns a = AmountsOf(Which());
    // Reimbursement shows its amounts followed by a remark. The other kinds show a brief, the
    // amounts, the due date and the days overdue.
    if (Which() == TLoanReport::Reimbursement) {
        AddAmountColumns(l, a.detail, a.titles, 100);
        l.AddColumn(QStringLiteral("Remark"), rdtText, true, 80, QStringLiteral("备注"));
    } else {
        l.AddColumn(QStringLiteral("Brief"), rdtText, true, 80, QStringLiteral("摘要"));
        AddAmountColumns(l, a.detail, a.titles, 100);
        l.AddColumn(QStringLiteral("DueDate"), rdtDate, true, 90, QStringLiteral("还款期限"));
        l.AddColumn(QStringLiteral("OverDays"), rdtInteger, true, 90, QStringLiteral("超期天数"));
    }
    // Rows are grouped by party or employee: groups are ordered by code and headed by name, and
    // rows within a group are ordered by bill date.
    l.FGroupOrderByField = CodeField();
    l.SetGroupBy(KeyField(), NameField());
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("BillDate");
}

void TRptRepayMXBaseForm::BuildSQL()
{
    // For lending this selects "BorrLendDetail", which reads M_Lend through Statements.
    SetReportSQL(ApplyConditions(GetSQLSection(QString::fromLatin1(SectionOf(Which())) + QStringLiteral("Detail")))
        + GetDetailOrderBy());
}

// ---------------------------------------------------------------- leaves

namespace {
// The window's names: component from the report and side, caption as given.
void Name(TRptBaseForm& w, TLoanReport report, bool summary, const char* caption)
{
    // For a reimbursement summary the object name becomes "RptReimHZForm", the component name
    // under which it is registered.
    w.setObjectName(QString::fromLatin1(ComponentStem(report)) + QLatin1String(summary ? "HZForm" : "MXForm"));
    w.SetBaseCaption(QString::fromUtf8(caption));
}
} // namespace

TRptLoanHZForm::TRptLoanHZForm(QWidget* parent)
    : TRptRepayHZBaseForm(TLoanReport::Advance, parent)
{
    Name(*this, TLoanReport::Advance, true, "备用金暂支汇总表");
}

TRptLoanMXForm::TRptLoanMXForm(QWidget* parent)
    : TRptRepayMXBaseForm(TLoanReport::Advance, parent)
{
    Name(*this, TLoanReport::Advance, false, "备用金暂支明细表");
}

TRptReimHZForm::TRptReimHZForm(QWidget* parent)
    : TRptRepayHZBaseForm(TLoanReport::Reimbursement, parent)
{
    Name(*this, TLoanReport::Reimbursement, true, "报销结算汇总表");
}

TRptReimMXForm::TRptReimMXForm(QWidget* parent)
    : TRptRepayMXBaseForm(TLoanReport::Reimbursement, parent)
{
    Name(*this, TLoanReport::Reimbursement, false, "报销结算明细表");
}

TRptBorrowHZForm::TRptBorrowHZForm(QWidget* parent)
    : TRptBorrLendHZBaseForm(TLoanReport::Borrowing, parent)
{
    Name(*this, TLoanReport::Borrowing, true, "借入还出汇总表");
}

TRptBorrowMXForm::TRptBorrowMXForm(QWidget* parent)
    : TRptBorrLendMXBaseForm(TLoanReport::Borrowing, parent)
{
    Name(*this, TLoanReport::Borrowing, false, "借入还出明细表");
}

TRptLendHZForm::TRptLendHZForm(QWidget* parent)
    : TRptBorrLendHZBaseForm(TLoanReport::Lending, parent)
{
    Name(*this, TLoanReport::Lending, true, "借出还入汇总表");
}

TRptLendMXForm::TRptLendMXForm(QWidget* parent)
    : TRptBorrLendMXBaseForm(TLoanReport::Lending, parent)
{
    Name(*this, TLoanReport::Lending, false, "借出还入明细表");
}

void RegisterLoanReports()
{
    // The class name is "T" plus the component name, so each factory is registered under a pair
    // such as TRptLoanHZForm and RptLoanHZForm.
    const auto add = [](const char* component, std::function<QWidget*()> make) {
        const QString name = QString::fromLatin1(component);
        WindowRegistry::registerWindow(QLatin1Char('T') + name, name, std::move(make));
    };
    add("RptLoanHZForm", [] { return new TRptLoanHZForm; });
    add("RptLoanMXForm", [] { return new TRptLoanMXForm; });
    add("RptReimHZForm", [] { return new TRptReimHZForm; });
    add("RptReimMXForm", [] { return new TRptReimMXForm; });
    add("RptBorrowHZForm", [] { return new TRptBorrowHZForm; });
    add("RptBorrowMXForm", [] { return new TRptBorrowMXForm; });
    add("RptLendHZForm", [] { return new TRptLendHZForm; });
    add("RptLendMXForm", [] { return new TRptLendMXForm; });
}
