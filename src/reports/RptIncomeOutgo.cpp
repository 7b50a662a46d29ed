/*
 * Builds the two income-expense windows over one SQL resource: a summary by one chosen dimension
 * and a detail grouped by that dimension. kKinds maps each list code to the key, code and name
 * columns and to the summary's SQL section, and IncomeOutgoKinds gives the list texts. Each window
 * adds its conditions (the period, then three dimension pairs in an order set by the kind), then
 * its columns. BuildSQL then cuts the --PartA…--PartB union out of qrySQL, fills in the period and
 * the other conditions, and puts it at ##SQLPartAtoB of the kind's section or of SQLDetail. The
 * summary also draws a chart, warns on the department kind and drills down to the detail.
 */
#include "RptIncomeOutgo.h"

#include <QComboBox>
#include <QStatusBar>

#include "FilterPub.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "ReportPeriod.h"
#include "SqlText.h"

namespace {
// Named because the department kind is treated apart: in the summary's titles, hint and
// drill-down, and in the detail's condition order.
constexpr int kDeptKind = 50;

// Each row gives the list code, a suffix this file does not read, the id, code and name columns,
// and the summary's SQL section for that kind.
const TRptKindDef kKinds[] = {
    {10, "Rep", "RepID", "RepCode", "RepName", "SQLByRep"},
    {20, "Item", "ItemID", "ItemCode", "ItemName", "SQLByItem"},
    {30, "ObjectTp", "ObjectTpID", "ObjectTpCode", "ObjectTpName", "SQLByObjectTp"},
    {40, "Object", "ObjectID", "ObjectCode", "ObjectName", "SQLByObject"},
    {kDeptKind, "Dept", "DeptID", "DeptCode", "DeptName", "SQLByDept"},
};

const TRptKindDef& KindOf(int code)
{
    return KindDefOf(kKinds, code);
}

// The texts follow the order of kKinds: handler, item, object type, object, department. The middle
// three take the user-defined names from UDNames.
QList<TRptKind> IncomeOutgoKinds()
{
    const QString by = QStringLiteral("按");
    const QStringList texts = {QStringLiteral("按经办人"), by + UDNames.Item, by + UDNames.ObjectTp,
        by + UDNames.Object, QStringLiteral("按部门")};
    return KindsOf(kKinds, texts);
}

// The conditions: the period (merge group 1, inside every source), then the
// dimensions in three pairs, in the order the kind asks for them.
enum class Pair { Dept, Item, Object };

// Conditions appear in the bar in the order they are added. The first pair in `order` therefore
// comes right after the date, and `prefix` is the alias the standard conditions are written
// against.
void AddIncomeOutgoConditions(TRptBaseForm& w, const QList<Pair>& order, const QString& prefix)
{
    w.Conditions().AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 1,
        ReportStartPeriod(w.objectName(), 4), ftDate, QStringLiteral("A.BillDate"));
    for (Pair p : order) {
        // Department pair is department then handler, item pair is item type then item, and any
        // other pair is object type then object.
        const QStringList names = p == Pair::Dept ? QStringList {QStringLiteral("DeptID"), QStringLiteral("RepID")}
            : p == Pair::Item                     ? QStringList {QStringLiteral("ItemTpID"), QStringLiteral("ItemID")}
                              : QStringList {QStringLiteral("ObjectTpID"), QStringLiteral("ObjectID")};
        for (const QString& name : names)
            w.AddStandardCondition(name, prefix);
    }
}

// The union of the five sources with the period in each and, for the detail,
// without the bill lines that moved no money; the other conditions are
// returned in `where` (" where …", or empty).
QString SourcesOf(TRptBaseForm& w, bool detail, QString& where)
{
    QString part = GetSQLSection(w.qrySQL, QStringLiteral("--PartA"), QStringLiteral("--PartB"));
    // Only the merged period part is taken here. It goes into each source of the union through
    // ##SQL001, after an existing condition, hence the leading " and ". With no period set, the
    // marker is cleared.
    QString period = w.Conditions().BuildWhere(false, true, false);
    if (!period.isEmpty())
        period = QStringLiteral(" and ") + period;
    part = TRptBaseForm::ReplaceMarker(part, QStringLiteral("##SQL001"), period);
    // The detail drops bill lines whose DoneAmt is 0, so it lists only money that moved. The
    // summary keeps them, since they add nothing to its sums.
    part = TRptBaseForm::ReplaceMarker(
        part, QStringLiteral("##DoneOnly"), detail ? QStringLiteral(" and B.DoneAmt <> 0") : QString());
    where = w.Conditions().BuildWhere(true, false, false);
    if (!where.isEmpty())
        where = QStringLiteral(" where ") + where;
    return part;
}

// Income, expense and balance share one width: 120 in the summary, 90 in the detail. Each also
// gets a summary so group and grand totals appear.
void AddBalanceColumns(TRLReportInfo& l, int width)
{
    l.AddColumn(QStringLiteral("DAmt"), rdtAmount, true, width, QStringLiteral("收入金额"));
    l.AddColumn(QStringLiteral("CAmt"), rdtAmount, true, width, QStringLiteral("支出金额"));
    l.AddColumn(QStringLiteral("Balance"), rdtAmount, true, width, QStringLiteral("收支结余"));
    for (const char* name : {"DAmt", "CAmt", "Balance"})
        l.AddSummary(QString::fromLatin1(name), 1);
}

QString SourcesSQL()
{
    return SqlResource(QStringLiteral(":/sql/reports/IncomeOutgo.sql"));
}
} // namespace

// ---------------------------------------------------------------- summary

TRptIncomeOutgoHZForm::TRptIncomeOutgoHZForm(QWidget* parent)
    : TRptKindByForm<TRptBaseSummaryForm>(parent)
{
    // The object name must match the second name registered in RegisterInvoiceReports. It is also
    // the key given to ReportStartPeriod.
    setObjectName(QStringLiteral("RptIncomeOutgoHZForm"));
    SetBaseCaption(QStringLiteral("实际收支分类汇总表"));
    qrySQL = SourcesSQL();
    KindBy->SetKinds(IncomeOutgoKinds());
    EnableChart();
}

rpt::ChartData TRptIncomeOutgoHZForm::BuildChart()
{
    // The chart's title carries the chosen dimension's list text. Each record's KindName is a
    // category, with income (DAmt) and expense (CAmt) as its two series.
    return ChartOfRecords(QStringLiteral("收支对比（%1）").arg(KindBy->ComboBoxKindBy->currentText()),
        QStringLiteral("KindName"),
        {{QStringLiteral("DAmt"), QStringLiteral("收入")}, {QStringLiteral("CAmt"), QStringLiteral("支出")}});
}

void TRptIncomeOutgoHZForm::InitConditions()
{
    TRptBaseSummaryForm::InitConditions();
    using enum Pair;
    QList<Pair> order;
    // The pair of the chosen dimension comes first. Kind 20 (item) leads with the item pair, kinds
    // 30 and 40 lead with the object pair, and handler and department lead with the department
    // pair, which holds the handler.
    switch (KindBy->Kind()) {
    case 20:
        order = {Item, Object, Dept};
        break;
    case 30:
    case 40:
        order = {Object, Item, Dept};
        break;
    default: // handler, department
        order = {Dept, Item, Object};
        break;
    }
    // The summary's conditions are written against the alias "VA."; the detail uses "VB.".
    AddIncomeOutgoConditions(*this, order, QStringLiteral("VA."));
}

void TRptIncomeOutgoHZForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    const TRptKindDef& k = KindOf(KindBy->Kind());
    const bool dept = k.code == kDeptKind;
    TRLReportInfo& l = Layout();
    // The kind's id stays in the data without a column, because OpenDetail reads it as the
    // drill-down key.
    l.AddColumn(QString::fromLatin1(k.id), rdtInteger, false, 0, QString())->DataOnly = true;
    // The code and name columns have fixed names for every kind, so each kind's SQL section must
    // return them as KindCode and KindName.
    l.AddColumn(
        QStringLiteral("KindCode"), rdtText, true, 100, dept ? QStringLiteral("部门编码") : QStringLiteral("编码"));
    l.AddColumn(
         QStringLiteral("KindName"), rdtText, true, 180, dept ? QStringLiteral("部门名称") : QStringLiteral("名称"))
        ->Mandatory
        = true;
    AddBalanceColumns(l, 120);
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("KindCode");
}

void TRptIncomeOutgoHZForm::BuildSQL()
{
    QString where;
    // In the summary the other conditions go inside the union, at ##SQL002 of the sources, before
    // the union is put into the kind's section.
    const QString sources = ReplaceMarker(SourcesOf(*this, false, where), QStringLiteral("##SQL002"), where);
    const QString section = GetSQLSection(QString::fromLatin1(KindOf(KindBy->Kind()).section));
    SetReportSQL(ReplaceMarker(section, QStringLiteral("##SQLPartAtoB"), sources) + GetSummaryOrderBy());
}

void TRptIncomeOutgoHZForm::RunReport()
{
    TRptBaseSummaryForm::RunReport();
    ShowKindHint();
}

void TRptIncomeOutgoHZForm::ShowKindHint()
{
    const bool dept = KindBy->Kind() == kDeptKind;
    // The background is filled only on the department kind, so the tooltip colours show there. The
    // else branch restores the parent's palette so the colours do not stay after the kind changes.
    StatusBarTip->setAutoFillBackground(dept);
    QPalette p = StatusBarTip->parentWidget()->palette();
    if (dept) {
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
        StatusBarTip->setPalette(p);
        StatusBarTip->showMessage(
            QStringLiteral("提示：当按【部门】分类时，如果在单据中有选择非末级部门的情况，那么在统计该非末级部门时，"
                           "并不包含其下级部门发生的业务。"));
    } else {
        StatusBarTip->setPalette(p);
    }
}

// The drill-down opens the detail window registered as TRptIncomeOutgoMXForm with the row's id. It
// refuses rows whose value is unspecified, with the message given.
void TRptIncomeOutgoHZForm::OpenDetail()
{
    const TRptKindDef& k = KindOf(KindBy->Kind());
    const QString key = QString::fromLatin1(k.id);
    // A department's row holds its own bills only: the detail takes the
    // department without the ones below it.
    DrillDown(QStringLiteral("TRptIncomeOutgoMXForm"), key, key, k.code, k.code != kDeptKind,
        QStringLiteral("当前记录穿透值是未指定值，不能进行到明细表的穿透。"));
}

// ---------------------------------------------------------------- detail

TRptIncomeOutgoMXForm::TRptIncomeOutgoMXForm(QWidget* parent)
    : TRptKindByForm<TRptDetailNormForm>(parent)
{
    setObjectName(QStringLiteral("RptIncomeOutgoMXForm"));
    SetBaseCaption(QStringLiteral("实际收支分类明细表"));
    qrySQL = SourcesSQL();
    KindBy->SetKinds(IncomeOutgoKinds());
}

void TRptIncomeOutgoMXForm::InitConditions()
{
    TRptDetailNormForm::InitConditions();
    using enum Pair;
    const int kind = KindBy->Kind();
    // Unlike the summary, only the object kind leads with the object pair and only the department
    // kind with the department pair. Handler, item and object type all lead with the item pair.
    const QList<Pair> order = kind == 40 ? QList<Pair> {Object, Item, Dept}
        : kind == kDeptKind              ? QList<Pair> {Dept, Item, Object}
                                         : QList<Pair> {Item, Object, Dept};
    AddIncomeOutgoConditions(*this, order, QStringLiteral("VB."));
}

void TRptIncomeOutgoMXForm::InitColumns()
{
    TRptDetailNormForm::InitColumns();
    const TRptKindDef& k = KindOf(KindBy->Kind());
    TRLReportInfo& l = Layout();
    // BillType, KeyID and the kind's id are kept in each row without being shown.
    for (const char* name : {"BillType", "KeyID", k.id})
        l.AddColumn(QString::fromLatin1(name), rdtInteger, false, 0, QString())->DataOnly = true;
    // The kind's name column is data only, because SetGroupBy below uses it as each group's title.
    l.AddColumn(QString::fromLatin1(k.nameColumn), rdtText, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("BillName"), rdtText, true, 80, QStringLiteral("单据类型"));
    l.AddColumn(QStringLiteral("BillCode"), rdtText, true, 100, QStringLiteral("单据编号"));
    l.AddColumn(QStringLiteral("BillDate"), rdtDate, true, 80, QStringLiteral("单据日期"))->Mandatory = true;
    l.AddColumn(QStringLiteral("Brief"), rdtText, true, 100, QStringLiteral("摘要"));
    AddBalanceColumns(l, 90);
    // The other dimensions, hidden until the user shows them.
    const QList<QPair<QString, QString>> dimensions = {{QStringLiteral("RepName"), QStringLiteral("经办人")},
        {QStringLiteral("ItemName"), UDNames.Item}, {QStringLiteral("ObjectTpName"), UDNames.ObjectTp},
        {QStringLiteral("ObjectName"), UDNames.Object}, {QStringLiteral("DeptName"), QStringLiteral("部门")}};
    // The kind's own name column is skipped, since it is already the group title. Example: for
    // kind 20 the item name is left out and the other four are added hidden.
    for (const auto& [name, title] : dimensions)
        if (name != QLatin1String(k.nameColumn))
            l.AddColumn(name, rdtText, false, 100, title);
    // Groups are ordered by the kind's code column, and rows inside a group by bill date.
    l.FGroupOrderByField = QString::fromLatin1(k.codeColumn);
    l.SetGroupBy(QString::fromLatin1(k.id), QString::fromLatin1(k.nameColumn));
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("BillDate");
}

void TRptIncomeOutgoMXForm::BuildSQL()
{
    QString where;
    // ##SQL002 in the sources is cleared first, so the later replacement on the whole statement
    // finds no marker left inside the union. The other conditions then apply once, to the detail
    // statement's own marker.
    const QString sources = ReplaceMarker(SourcesOf(*this, true, where), QStringLiteral("##SQL002"), QString());
    const QString sql
        = ReplaceMarker(GetSQLSection(QStringLiteral("SQLDetail")), QStringLiteral("##SQLPartAtoB"), sources);
    SetReportSQL(ReplaceMarker(sql, QStringLiteral("##SQL002"), where) + GetDetailOrderBy());
}
