/*
 * Builds the income-bill and expense-bill windows: a summary by one chosen dimension and a detail
 * grouped by it, for each side. These are four registered leaves over two base classes that differ
 * only in their TInvoSide. The side picks the views put into the shared SQL resource and the
 * amount titles. The kind (trader, item, object type, object, handler) picks the conditions, the
 * summary's section and the detail's grouping and text columns. Each window adds conditions, then
 * columns, then BuildSQL applies the conditions to one section and appends the order. The summary
 * drills down to the detail of its own side. RegisterInvoiceReports also registers the two
 * income-expense windows.
 */
#include "RptInvoice.h"

#include "FilterPub.h"
#include "LoginInfo.h"
#include "ReportPeriod.h"
#include "RptIncomeOutgo.h"
#include "SqlText.h"
#include "WindowRegistry.h"

namespace {
constexpr int kRInvoBill = 10; // 收入单
constexpr int kPInvoBill = 30; // 支出单

// The codes are this report's own: here 10 is trader and 50 handler, while the income-expense list
// uses 10 for handler.
const TRptKindDef kKinds[] = {
    {10, "Trader", "TradEmpID", "TradEmpCode", "TradEmpName", "SQLByTrader"},
    {20, "Item", "ItemID", "ItemCode", "ItemName", "SQLByItem"},
    {30, "ObjectTp", "ObjectTpID", "ObjectTpCode", "ObjectTpName", "SQLByObjectTp"},
    {40, "Object", "ObjectID", "ObjectCode", "ObjectName", "SQLByObject"},
    {50, "Rep", "RepID", "RepCode", "RepName", "SQLByRep"},
};

const TRptKindDef& KindOf(int code)
{
    return KindDefOf(kKinds, code);
}

QList<TRptKind> InvoiceKinds()
{
    const QString by = QStringLiteral("按");
    const QStringList texts = {QStringLiteral("按单位、员工"), by + UDNames.Item, by + UDNames.ObjectTp,
        by + UDNames.Object, QStringLiteral("按经办人")};
    return KindsOf(kKinds, texts);
}

// The statements of the side: the line and bill views put in.
QString InvoiceStatements(TInvoSide side)
{
    // The income side reads V_RInvoS and V_RInvo, the expense side V_PInvoS and V_PInvo. The
    // resource is loaded anew on each call.
    const bool income = side == TInvoSide::Income;
    QString sql = SqlResource(QStringLiteral(":/sql/reports/Invoice.sql"));
    // "##InvoS" first: "##Invo" is the start of it.
    sql = TRptBaseForm::ReplaceMarker(
        sql, QStringLiteral("##InvoS"), income ? QStringLiteral("V_RInvoS") : QStringLiteral("V_PInvoS"));
    return TRptBaseForm::ReplaceMarker(
        sql, QStringLiteral("##Invo"), income ? QStringLiteral("V_RInvo") : QStringLiteral("V_PInvo"));
}

// The conditions of both windows; the detail asks for the business kind
// before the bill number.
void AddInvoiceConditions(TRptBaseForm& w, int kind, bool detail)
{
    TModiReport& c = w.Conditions();
    // The date filter is written against B.BillDate.
    c.AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 0, ReportStartPeriod(w.objectName(), 4),
        ftDate, QStringLiteral("B.BillDate"));
    // The business-kind filter is added in one place and placed at one of two points. The two
    // condition bars differ only in where it sits.
    const auto outerFlag = [&c] {
        c.AddBoolFilter(QStringLiteral("OuterFlag"), QStringLiteral("业务类别"), 0, QStringLiteral("0"),
            QStringLiteral("1"), QStringLiteral("对内业务"), QStringLiteral("对外业务"), ftBoolean,
            QStringLiteral("OuterFlag"));
    };
    if (detail)
        outerFlag();
    w.AddStandardCondition(QStringLiteral("BillCode"), QStringLiteral("B."));
    if (!detail)
        outerFlag();
    QStringList names;
    QString prefix = QStringLiteral("A.");
    // Trader and handler conditions are written against "B.", item and object conditions against
    // "A.". Kind 50 (handler) falls to the default.
    switch (kind) {
    case 10:
        names = {QStringLiteral("AreaID"), QStringLiteral("TraderTpID"), QStringLiteral("TradEmpID")};
        prefix = QStringLiteral("B.");
        break;
    case 20:
        names = {QStringLiteral("ItemTpID"), QStringLiteral("ItemID"), QStringLiteral("Brief")};
        break;
    case 30:
    case 40:
        names = {QStringLiteral("ObjectTpID"), QStringLiteral("ObjectID"), QStringLiteral("Brief")};
        break;
    default:
        names = {QStringLiteral("DeptID"), QStringLiteral("EmpTpID"), QStringLiteral("RepID")};
        prefix = QStringLiteral("B.");
        break;
    }
    for (const QString& name : names)
        w.AddStandardCondition(name, prefix);
    // The remark always comes last in the bar, whatever the kind.
    w.AddStandardCondition(QStringLiteral("Remark"), QStringLiteral("B."));
}

// names and titles are parallel, so titles needs at least as many entries as names. Each amount
// column also gets a summary for group and grand totals.
void AddAmountColumns(TRLReportInfo& l, const QStringList& names, const QStringList& titles, int width)
{
    for (int i = 0; i < names.size(); ++i)
        l.AddColumn(names.at(i), rdtAmount, true, width, titles.at(i));
    for (const QString& name : names)
        l.AddSummary(name, 1);
}

// The text columns of a detail line besides the kind's own.
enum class LineText { Item, Brief, ObjectTp, Object, Trader, Rep };

// Each list leaves out the kind's own column, which is the group title. Example: kind 30 (object
// type) gives trader, item, brief, object and handler, with no object type.
QList<LineText> DetailTextColumns(int kind)
{
    using enum LineText;
    switch (kind) {
    case 10:
        return {Item, Brief, ObjectTp, Object, Rep};
    case 20:
        return {Brief, Trader, ObjectTp, Object, Rep};
    case 30:
        return {Trader, Item, Brief, Object, Rep};
    case 40:
        return {Trader, Item, Brief, ObjectTp, Rep};
    default:
        return {Trader, Item, Brief, ObjectTp, Object};
    }
}
} // namespace

// ---------------------------------------------------------------- summary

TRptInvoHZBaseForm::TRptInvoHZBaseForm(TInvoSide side, QWidget* parent)
    : TRptKindByForm<TRptBaseSummaryForm>(parent)
    , m_side(side)
{
    // The leaves set the object name and caption; this base sets only the statements and the kind
    // list.
    qrySQL = InvoiceStatements(side);
    KindBy->SetKinds(InvoiceKinds());
}

void TRptInvoHZBaseForm::InitConditions()
{
    TRptBaseSummaryForm::InitConditions();
    AddInvoiceConditions(*this, KindBy->Kind(), false);
}

void TRptInvoHZBaseForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    const TRptKindDef& k = KindOf(KindBy->Kind());
    TRLReportInfo& l = Layout();
    // The kind's id is kept without a column for OpenDetail's drill-down. Code and name use the
    // kind's own column names, so the summary sections need no common aliases.
    l.AddColumn(QString::fromLatin1(k.id), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QString::fromLatin1(k.codeColumn), rdtText, true, 100, QStringLiteral("编码"));
    l.AddColumn(QString::fromLatin1(k.nameColumn), rdtText, true, 180, QStringLiteral("名称"))->Mandatory = true;
    const QStringList titles = m_side == TInvoSide::Income
        ? QStringList {QStringLiteral("应收总额"), QStringLiteral("现收总额"), QStringLiteral("已收总额"),
            QStringLiteral("未收总额")}
        : QStringList {QStringLiteral("应付总额"), QStringLiteral("现付总额"), QStringLiteral("已付总额"),
            QStringLiteral("未付总额")};
    AddAmountColumns(l,
        {QStringLiteral("TotalAmt"), QStringLiteral("TotalDoneAmt"), QStringLiteral("TotalFnshAmt"),
            QStringLiteral("TotalUnfnshAmt")},
        titles, 120);
    // Rows are ordered by the kind's code column unless the user picks another order.
    l.FDefaultOrderByField = l.FOrderByField = QString::fromLatin1(k.codeColumn);
}

void TRptInvoHZBaseForm::BuildSQL()
{
    const TRptKindDef& k = KindOf(KindBy->Kind());
    // Every condition, the period included, is applied to the kind's section in one step.
    SetReportSQL(ApplyConditions(GetSQLSection(QString::fromLatin1(k.section))) + GetSummaryOrderBy());
}

void TRptInvoHZBaseForm::OpenDetail()
{
    const TRptKindDef& k = KindOf(KindBy->Kind());
    const QString key = QString::fromLatin1(k.id);
    // The detail target follows the side, so an income summary opens only the income detail. The
    // row's id column is passed as both the key and its field, together with the kind code.
    DrillDown(m_side == TInvoSide::Income ? QStringLiteral("TRptRInvoMXForm") : QStringLiteral("TRptPInvoMXForm"), key,
        key, k.code);
}

// ---------------------------------------------------------------- detail

TRptInvoMXBaseForm::TRptInvoMXBaseForm(TInvoSide side, QWidget* parent)
    : TRptKindByForm<TRptDetailNormForm>(parent)
    , m_side(side)
{
    qrySQL = InvoiceStatements(side);
    KindBy->SetKinds(InvoiceKinds());
}

void TRptInvoMXBaseForm::InitConditions()
{
    TRptDetailNormForm::InitConditions();
    AddInvoiceConditions(*this, KindBy->Kind(), true);
}

void TRptInvoMXBaseForm::InitColumns()
{
    TRptDetailNormForm::InitColumns();
    const int kind = KindBy->Kind();
    const TRptKindDef& k = KindOf(kind);
    const bool income = m_side == TInvoSide::Income;
    TRLReportInfo& l = Layout();
    // KeyID, the kind's id and its name stay in the data without columns. The name becomes the
    // group title below.
    l.AddColumn(QStringLiteral("KeyID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QString::fromLatin1(k.id), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QString::fromLatin1(k.nameColumn), rdtText, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("BillCode"), rdtText, true, 80, QStringLiteral("单据编号"));
    l.AddColumn(QStringLiteral("BillDate"), rdtDate, true, 90, QStringLiteral("单据日期"))->Mandatory = true;
    const QStringList titles = income ? QStringList {QStringLiteral("应收金额"), QStringLiteral("现收金额"),
                                   QStringLiteral("已收金额"), QStringLiteral("未收金额")}
                                      : QStringList {QStringLiteral("应付金额"), QStringLiteral("现付金额"),
                                          QStringLiteral("已付金额"), QStringLiteral("未付金额")};
    AddAmountColumns(l,
        {QStringLiteral("Amt"), QStringLiteral("DoneAmt"), QStringLiteral("FnshAmt"), QStringLiteral("UnfnshAmt")},
        titles, 80);
    // The text columns come in the order DetailTextColumns gives for the kind, after the four
    // amounts.
    for (LineText t : DetailTextColumns(kind)) {
        switch (t) {
        case LineText::Item:
            l.AddColumn(QStringLiteral("ItemName"), rdtText, true, 100, UDNames.Item);
            break;
        case LineText::Brief:
            l.AddColumn(QStringLiteral("Brief"), rdtText, true, 100, QStringLiteral("摘要"));
            break;
        case LineText::ObjectTp:
            l.AddColumn(QStringLiteral("ObjectTpName"), rdtText, true, 100, UDNames.ObjectTp);
            break;
        case LineText::Object:
            l.AddColumn(QStringLiteral("ObjectName"), rdtText, true, 100, UDNames.Object);
            break;
        case LineText::Trader:
            l.AddColumn(QStringLiteral("TradEmpName"), rdtText, true, 100, QStringLiteral("往来单位"));
            break;
        case LineText::Rep:
            // Expense bills by trader name the employee they are booked to.
            l.AddColumn(QStringLiteral("RepName"), rdtText, true, 60,
                !income && kind == 10 ? QStringLiteral("核算员工") : QStringLiteral("经办人"));
            break;
        }
    }
    // Groups are ordered by the kind's code and rows by bill date, as in the income-expense
    // detail.
    l.FGroupOrderByField = QString::fromLatin1(k.codeColumn);
    l.SetGroupBy(QString::fromLatin1(k.id), QString::fromLatin1(k.nameColumn));
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("BillDate");
}

void TRptInvoMXBaseForm::BuildSQL()
{
    // All kinds share one detail statement; the grouping comes from the layout alone.
    SetReportSQL(ApplyConditions(GetSQLSection(QStringLiteral("SQLDetail"))) + GetDetailOrderBy());
}

// The bill type follows the side: the income-bill value for TInvoSide::Income, the expense-bill
// value otherwise.
int TRptInvoMXBaseForm::DetailBillType() const
{
    return m_side == TInvoSide::Income ? kRInvoBill : kPInvoBill;
}

// ---------------------------------------------------------------- leaves

TRptRInvoHZForm::TRptRInvoHZForm(QWidget* parent)
    : TRptInvoHZBaseForm(TInvoSide::Income, parent)
{
    // Each object name matches the second name registered for the window in
    // RegisterInvoiceReports.
    setObjectName(QStringLiteral("RptRInvoHZForm"));
    SetBaseCaption(QStringLiteral("收入单汇总表"));
}

TRptRInvoMXForm::TRptRInvoMXForm(QWidget* parent)
    : TRptInvoMXBaseForm(TInvoSide::Income, parent)
{
    setObjectName(QStringLiteral("RptRInvoMXForm"));
    SetBaseCaption(QStringLiteral("收入单明细表"));
}

TRptPInvoHZForm::TRptPInvoHZForm(QWidget* parent)
    : TRptInvoHZBaseForm(TInvoSide::Expense, parent)
{
    setObjectName(QStringLiteral("RptPInvoHZForm"));
    SetBaseCaption(QStringLiteral("支出单汇总表"));
}

TRptPInvoMXForm::TRptPInvoMXForm(QWidget* parent)
    : TRptInvoMXBaseForm(TInvoSide::Expense, parent)
{
    setObjectName(QStringLiteral("RptPInvoMXForm"));
    SetBaseCaption(QStringLiteral("支出单明细表"));
}

void RegisterInvoiceReports()
{
    // Each entry pairs the class name, which DrillDown targets, with the object name and a
    // factory. The income-expense windows are registered here too.
    WindowRegistry::registerWindow(
        QStringLiteral("TRptRInvoHZForm"), QStringLiteral("RptRInvoHZForm"), [] { return new TRptRInvoHZForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptRInvoMXForm"), QStringLiteral("RptRInvoMXForm"), [] { return new TRptRInvoMXForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptPInvoHZForm"), QStringLiteral("RptPInvoHZForm"), [] { return new TRptPInvoHZForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptPInvoMXForm"), QStringLiteral("RptPInvoMXForm"), [] { return new TRptPInvoMXForm; });
    WindowRegistry::registerWindow(QStringLiteral("TRptIncomeOutgoHZForm"), QStringLiteral("RptIncomeOutgoHZForm"),
        [] { return new TRptIncomeOutgoHZForm; });
    WindowRegistry::registerWindow(QStringLiteral("TRptIncomeOutgoMXForm"), QStringLiteral("RptIncomeOutgoMXForm"),
        [] { return new TRptIncomeOutgoMXForm; });
}
