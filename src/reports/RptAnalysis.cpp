/*
 * Two analysis report windows, plus helpers that turn Money totals into ratio and growth values.
 * TRptRepInOutFXForm groups detail rows by salesperson; when a subtotal or grand-total group ends,
 * it fills a rate parameter from the footer's summed received, spent and reimbursed amounts.
 * TRptFeeDuiBiForm compares two periods, chosen by month, quarter or year. Its InitColumns builds
 * one A/B/C column set per top-level department, BuildSQL pivots the query rows into an in-memory
 * DataSet with those fields, and the per-record and group-end callbacks recompute the sum and
 * growth columns. Amounts are added through ExactSum, so a total beyond Money's range gives no
 * ratio or growth. RegisterAnalysisReports registers both windows and the cross reports.
 */
#include "RptAnalysis.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSpinBox>
#include <QSqlQuery>

#include <cmath>
#include <optional>

#include "Clock.h"
#include "DataSet.h"
#include "FilterPub.h"
#include "FilterReport.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "Report.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "RptCross.h"
#include "SqlText.h"
#include "ValueFormat.h"

namespace {
// Upper bound on the department columns that InitColumns creates; the info message there repeats
// this number, so change both together.
constexpr int kMaxDepartments = 80;
// Column title and chart category for rows with a null department, which are keyed as 0.
const QString kUnnamed = QStringLiteral("【未指定】");
// Shared by every rate column, rate summary and rate parameter box in both reports.
const QString kRateFormat = QStringLiteral("0.##%");

// Both forms load the same resource; GetSQLSection later picks named sections out of it.
QString AnalysisSQL()
{
    return SqlResource(QStringLiteral(":/sql/reports/Analysis.sql"));
}

// A total of the section; nullopt when it lies beyond the range of amounts.
std::optional<Money> SummaryOf(const rpt::ReportSection& s, const QString& name)
{
    // If the control is not found, nothing is added and the result is that of an empty ExactSum.
    const rpt::ReportControl* c = s.findControl(name);
    rpt::ExactSum sum;
    if (c)
        sum.add(c->summaryValue());
    return sum.money();
}

// Field and column names end in the department KeyID in decimal, so key 17 gives "ColA17"; key 0
// stands for the unnamed department.
QString Key(qint64 key)
{
    return QString::number(key);
}
} // namespace

// Gives (spent + reimbursed) / received, or null when received is zero; for example, received
// 1000, spent 300 and reimbursed 50 gives 0.35, shown as 35% by kRateFormat.
QVariant SpendingRatio(Money received, Money spent, Money reimbursed)
{
    if (received.isZero())
        return QVariant();
    // In long doubles: the sum of two amounts may pass the range of one.
    const long double ratio = (static_cast<long double>(spent.raw()) + reimbursed.raw()) / received.raw();
    // Rounds to four decimals, a hundredth of a percent: 0.123456 becomes 1234.56, then 1235, then
    // 0.1235.
    return std::round(double(ratio) * 10000.0) / 10000.0;
}

// Gives (second - first) / first as an unrounded fraction, or null when first is zero; 200 then
// 250 gives 0.25. The long double keeps the difference of two amounts from overflowing.
QVariant GrowthRate(Money first, Money second)
{
    if (first.isZero())
        return QVariant();
    return double((static_cast<long double>(second.raw()) - first.raw()) / first.raw());
}

// ---------------------------------------------------------------- salespeople

TRptRepInOutFXForm::TRptRepInOutFXForm(QWidget* parent)
    : TRptDetailNormForm(parent)
{
    setObjectName(QStringLiteral("RptRepInOutFXForm"));
    SetBaseCaption(QStringLiteral("业务员收支分析表"));
    qrySQL = AnalysisSQL();
    // Fires for every group; GroupEnded ignores all groups except the subtotal and grand total.
    Report->onGroupEnd = [this](rpt::ReportGroup& g) { GroupEnded(g); };
}

void TRptRepInOutFXForm::InitConditions()
{
    TRptDetailNormForm::InitConditions();
    Conditions().AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 0,
        ReportStartPeriod(objectName(), 4), ftDate, QStringLiteral("A.BillDate"));
}

void TRptRepInOutFXForm::InitColumns()
{
    TRptDetailNormForm::InitColumns();
    TRLReportInfo& l = Layout();
    // Data-only columns travel with each row for grouping and keys but are never shown.
    for (const char* name : {"KeyID", "RpEpID"})
        l.AddColumn(QString::fromLatin1(name), rdtInteger, false, 0, QString())->DataOnly = true;
    // Serves as the group's caption through SetGroupBy below rather than as a visible column.
    l.AddColumn(QStringLiteral("RpEpName"), rdtText, false, 0, QStringLiteral("业务员"))->DataOnly = true;
    l.AddColumn(QStringLiteral("ItemName"), rdtText, true, 120, QStringLiteral("收支明细"))->Mandatory = true;
    const QList<QPair<const char*, QString>> amounts
        = {{"AAmt", QStringLiteral("应收金额")}, {"BAmt", QStringLiteral("实收金额")},
            {"CAmt", QStringLiteral("支出金额")}, {"DAmt", QStringLiteral("报销金额")}};
    // Each amount gets a level-1 summary; GroupEnded later looks these summaries up in the footers
    // under SBS_ and SBF_ names.
    for (const auto& [name, title] : amounts) {
        l.AddColumn(QString::fromLatin1(name), rdtAmount, true, 100, title);
        l.AddSummary(QString::fromLatin1(name), 1);
    }
    // Has no summary, because adding up per-row ratios means nothing; BuildGroups puts a parameter
    // box under this column instead.
    l.AddColumn(QStringLiteral("IORate"), rdtNumber, true, 100, QStringLiteral("支出占实收比例"));
    l.FGroupOrderByField = QStringLiteral("RpEpCode");
    l.SetGroupBy(QStringLiteral("RpEpID"), QStringLiteral("RpEpName"));
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("ItemCode");
}

void TRptRepInOutFXForm::BuildSQL()
{
    // The filter conditions are applied to the SQLRep section, and the ##SQL002 marker is removed.
    const QString sql = ReplaceMarker(
        ApplyConditions(GetSQLSection(QStringLiteral("SQLRep"))), QStringLiteral("##SQL002"), QString());
    SetReportSQL(sql + GetDetailOrderBy());
}

void TRptRepInOutFXForm::BuildGroups(rpt::Report& report)
{
    TRptDetailNormForm::BuildGroups(report);
    // Without an IORate column in the grid there is nothing to align the rate boxes to, so no
    // parameters are added; GroupEnded then finds none and does nothing.
    if (!report.detailGrid() || !report.detailGrid()->findColumn(QStringLiteral("IORate")))
        return;
    for (int i = 0; i < report.groupCount(); ++i) {
        rpt::ReportGroup* g = report.group(i);
        const bool sub = g->name == kRLSubtotalGroup;
        if (!sub && g->name != kRLGrandTotalGroup)
            continue;
        // The subtotal and grand total each get their own parameter, so GroupEnded can set one per
        // footer without overwriting the other.
        const QString param = sub ? QStringLiteral("ParamIORateS") : QStringLiteral("ParamIORateF");
        report.addParameter(param, rpt::ParameterType::Number, kRateFormat);
        rpt::ReportControl* box = g->footer.addParameterBox(param, param);
        box->alignColumn = QStringLiteral("IORate");
        box->format = kRateFormat;
        box->textAlign = rpt::Align::MiddleRight;
        box->top = 0;
        box->height = 0.6;
    }
}

void TRptRepInOutFXForm::GroupEnded(rpt::ReportGroup& group)
{
    const bool sub = group.name == kRLSubtotalGroup;
    if (!sub && group.name != kRLGrandTotalGroup)
        return;
    // Footer summaries are named with SBS_ in subtotals and SBF_ in the grand total.
    const QString prefix = sub ? QStringLiteral("SBS_") : QStringLiteral("SBF_");
    rpt::ReportParameter* p
        = Report->findParameter(sub ? QStringLiteral("ParamIORateS") : QStringLiteral("ParamIORateF"));
    // Missing when BuildGroups skipped the parameters because IORate is not in the grid.
    if (!p)
        return;
    const rpt::ReportSection& f = group.footer;
    // Read at group end, so the ratio comes from this group's totals and not from summed row
    // ratios.
    const std::optional<Money> received = SummaryOf(f, prefix + QStringLiteral("BAmt"));
    const std::optional<Money> spent = SummaryOf(f, prefix + QStringLiteral("CAmt"));
    const std::optional<Money> reimbursed = SummaryOf(f, prefix + QStringLiteral("DAmt"));
    // Totals beyond the range give no ratio.
    p->setValue(received && spent && reimbursed ? SpendingRatio(*received, *spent, *reimbursed) : QVariant());
}

// ---------------------------------------------------------------- departments

namespace {
QSpinBox* YearBox(QWidget* parent, const char* name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // Bounds the years that either period can start in.
    s->setRange(1990, 2200);
    return s;
}

QComboBox* PartList(QWidget* parent, const char* name, const QString& suffix, int count)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    // Item i-1 is period i, which PeriodOf relies on when it maps the current index to a month or
    // quarter.
    for (int i = 1; i <= count; ++i)
        c->addItem(QString::number(i) + suffix);
    return c;
}
} // namespace

TRptFeeDuiBiForm::TRptFeeDuiBiForm(QWidget* parent)
    : TRptBaseOtherForm(parent)
    , KindBy(new TRptKindBy(this))
{
    setObjectName(QStringLiteral("RptFeeDuiBiForm"));
    SetBaseCaption(QStringLiteral("部门费用汇总对比表"));
    qrySQL = AnalysisSQL();
    KindBy->SetKinds({{ByMonth, QStringLiteral("按月"), QString()}, {ByQuarter, QStringLiteral("按季"), QString()},
        {ByYear, QStringLiteral("按年"), QString()}});
    EnableChart();
    // The kind changes the periods' lists and the columns, not the saved schemes.
    disconnect(KindBy->ComboBoxKindBy, nullptr, KindBy, nullptr);
    connect(KindBy->ComboBoxKindBy, &QComboBox::activated, this, [this] { KindChanged(); });

    QWidget* bar = m_pnlFilter;
    SpinEditYear1 = YearBox(bar, "SpinEditYear1");
    cmbMonth1 = PartList(bar, "cmbMonth1", QStringLiteral("月"), 12);
    cmbQuarter1 = PartList(bar, "cmbQuarter1", QStringLiteral("季度"), 4);
    SpinEditYear2 = YearBox(bar, "SpinEditYear2");
    cmbMonth2 = PartList(bar, "cmbMonth2", QStringLiteral("月"), 12);
    cmbQuarter2 = PartList(bar, "cmbQuarter2", QStringLiteral("季度"), 4);
    int at = 3; // after the kind list and its spacing
    for (QWidget* w : QList<QWidget*> {new QLabel(QStringLiteral("第一时段："), bar), SpinEditYear1,
             new QLabel(QStringLiteral("年"), bar), cmbMonth1, cmbQuarter1,
             new QLabel(QStringLiteral("第二时段："), bar), SpinEditYear2, new QLabel(QStringLiteral("年"), bar),
             cmbMonth2, cmbQuarter2})
        FilterLayout->insertWidget(at++, w);
    // The loop leaves at pointing just past the last inserted widget, so the spacing follows the
    // second period's lists.
    FilterLayout->insertSpacing(at, 8);

    // By month: last month against this one.
    const QDate today = Clock::today();
    // In January this falls in December of the year before, so the first year box gets the
    // previous year.
    const QDate last = today.addMonths(-1);
    SpinEditYear1->setValue(last.year());
    cmbMonth1->setCurrentIndex(last.month() - 1);
    SpinEditYear2->setValue(today.year());
    cmbMonth2->setCurrentIndex(today.month() - 1);
    // Both quarter lists are set too, so switching kinds starts from the quarters containing the
    // same months; month 5 gives (5-1)/3 = 1, the second quarter.
    cmbQuarter1->setCurrentIndex((last.month() - 1) / 3);
    cmbQuarter2->setCurrentIndex((today.month() - 1) / 3);
    ShowPeriodLists();
    // Runs for each record as the report processes it, so the SumA/SumB/SumC cells follow the
    // columns that are currently visible.
    Report->onProcessRecord = [this] { SumVisibleColumns(); };
    Report->onGroupEnd = [this](rpt::ReportGroup& g) { GroupEnded(g); };
}

void TRptFeeDuiBiForm::ShowPeriodLists()
{
    // The year boxes always stay visible; for the yearly kind, both month and quarter lists are
    // hidden.
    const int kind = KindBy->Kind();
    for (QComboBox* c : {cmbMonth1, cmbMonth2})
        c->setVisible(kind == ByMonth);
    for (QComboBox* c : {cmbQuarter1, cmbQuarter2})
        c->setVisible(kind == ByQuarter);
}

void TRptFeeDuiBiForm::KindChanged()
{
    ShowPeriodLists();
    // The columns, titles and period lists all depend on the kind, so the report is rebuilt and
    // run again.
    InitReport(true);
}

// which == 1 reads the first period's widgets, and any other value reads the second's. For a
// quarter, index 2 of year Y runs from 1 July to 30 September: adding three months reaches 1
// October, and one day less ends the quarter.
TRptFeeDuiBiForm::Period TRptFeeDuiBiForm::PeriodOf(int which) const
{
    const int year = (which == 1 ? SpinEditYear1 : SpinEditYear2)->value();
    const QComboBox* month = which == 1 ? cmbMonth1 : cmbMonth2;
    const QComboBox* quarter = which == 1 ? cmbQuarter1 : cmbQuarter2;
    Period p;
    switch (KindBy->Kind()) {
    case ByMonth:
        p.from = QDate(year, month->currentIndex() + 1, 1);
        // Adding a month and subtracting a day finds the month's last day, including 29 February
        // in leap years.
        p.to = p.from.addMonths(1).addDays(-1);
        p.text = QString::number(year) + QStringLiteral("年") + month->currentText();
        break;
    case ByQuarter:
        p.from = QDate(year, quarter->currentIndex() * 3 + 1, 1);
        p.to = p.from.addMonths(3).addDays(-1);
        p.text = QString::number(year) + QStringLiteral("年") + quarter->currentText();
        break;
    // Covers the yearly kind and any other kind value as whole calendar years.
    default:
        p.from = QDate(year, 1, 1);
        p.to = QDate(year, 12, 31);
        p.text = QString::number(year);
        break;
    }
    return p;
}

void TRptFeeDuiBiForm::InitReport(bool run)
{
    // Only the outermost call clears the flag, so it stays set through any nested InitReport or
    // RunReport reached during the rebuild.
    const bool outer = !m_starting;
    m_starting = true;
    TRptBaseOtherForm::InitReport(run);
    if (outer)
        m_starting = false;
}

void TRptFeeDuiBiForm::RunReport()
{
    // The columns depend on the periods: refreshing starts the report again.
    if (m_starting)
        TRptBaseOtherForm::RunReport();
    else
        InitReport(true);
}

void TRptFeeDuiBiForm::InitConditions()
{
    TRptBaseOtherForm::InitConditions();
    Conditions().AddSimpleFilter(
        QStringLiteral("ItemCode"), QStringLiteral("收支明细编码"), 0, ftString, QStringLiteral("C.Code"));
    AddStandardCondition(QStringLiteral("ItemTpID"), QStringLiteral("A."));
    AddStandardCondition(QStringLiteral("ItemID"), QStringLiteral("A."));
}

void TRptFeeDuiBiForm::PrepareSettingsWindow(TFilterReportForm& form)
{
    TRptBaseOtherForm::PrepareSettingsWindow(form);
    // The row order is fixed to AKindCode in InitColumns, so the sort choice is hidden.
    form.HideSortChoice();
}

void TRptFeeDuiBiForm::InitColumns()
{
    TRptBaseOtherForm::InitColumns();
    const Period p1 = PeriodOf(1), p2 = PeriodOf(2);
    TRLReportInfo& l = Layout();
    l.FDoubleTitle = true;
    l.AddColumn(QStringLiteral("FKeyID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("AKindCode"), rdtText, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("AKindName"), rdtText, true, 140, QStringLiteral("名称"))->Mandatory = true;
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("AKindCode");

    // Amounts are gathered per top-level department (the first four
    // characters of the code): only those get columns, the ones below
    // would stay empty.
    QList<QPair<qint64, QString>> depts;
    // If the query fails, no department columns are built and only the totals (and the unnamed
    // column, if needed) remain.
    QSqlQuery q(LinkData().UserDB());
    q.setForwardOnly(true);
    bool cut = false;
    if (q.exec(QStringLiteral("select KeyID, Name from T_Dept where length(Code) = 4 order by Code"))) {
        while (q.next()) {
            // The check runs before each append, so at most kMaxDepartments are kept; the message
            // appears only when one more row exists, not when there are exactly 80.
            if (depts.size() == kMaxDepartments) {
                cut = true;
                break;
            }
            depts.append({q.value(0).toLongLong(), q.value(1).toString()});
        }
    }
    if (cut)
        ShowInfo(QStringLiteral("本报表不能统计超过80个部门的情况，超出部分将被舍去。"));
    m_deptKeys.clear();
    m_deptNames.clear();
    for (const auto& d : depts) {
        m_deptKeys.append(d.first);
        m_deptNames.append(d.second);
    }
    const QVariantList binds = {p1.from.toString(Qt::ISODate), p1.to.toString(Qt::ISODate),
        p2.from.toString(Qt::ISODate), p2.to.toString(Qt::ISODate)};
    // The SQLNoDept section takes the four dates twice, as eight placeholders; any row without a
    // department adds an unnamed column.
    m_noDept = QueryCount(GetSQLSection(QStringLiteral("SQLNoDept")), binds + binds) > 0;
    if (m_noDept) {
        // The unnamed entry goes into depts (for columns) and m_deptNames (for the chart) but not
        // m_deptKeys, so every user of the keys appends 0 itself when m_noDept is set.
        depts.append({0, kUnnamed});
        m_deptNames.append(kUnnamed);
    }

    // Group 0 holds the first period's columns and group 1 the second's; every amount column gets
    // a level-1 summary.
    auto amount = [&](const QString& name, int group, const QString& groupName, const QString& title) {
        l.AddGroupedColumn(name, rdtAmount, group, groupName, true, 80, title);
        l.AddSummary(name, 1);
    };
    // Rates exist only for the second period, since growth compares it with the first.
    auto rate = [&](const QString& name, const QString& title) {
        l.AddGroupedColumn(name, rdtNumber, 1, QStringLiteral("SGroup"), true, 50, title)->FieldFormat = kRateFormat;
        l.AddSummary(name, 1)->Format = kRateFormat;
    };
    const QString fGroup = QStringLiteral("FGroup"), sGroup = QStringLiteral("SGroup"), bar = QStringLiteral("|");
    // The title joins the period text and the department name with a bar, as the two title lines
    // used under FDoubleTitle.
    for (const auto& [key, name] : depts)
        amount(QStringLiteral("ColA") + Key(key), 0, fGroup, p1.text + bar + name);
    amount(QStringLiteral("SumA"), 0, fGroup, p1.text + bar + QStringLiteral("合计"));
    // In the second period each department's amount is followed by its growth, then SumB and SumC
    // close the group.
    for (const auto& [key, name] : depts) {
        amount(QStringLiteral("ColB") + Key(key), 1, sGroup, p2.text + bar + name);
        rate(QStringLiteral("ColC") + Key(key), p2.text + bar + QStringLiteral("增长率"));
    }
    amount(QStringLiteral("SumB"), 1, sGroup, p2.text + bar + QStringLiteral("合计"));
    rate(QStringLiteral("SumC"), p2.text + bar + QStringLiteral("增长率"));
}

rpt::ChartData TRptFeeDuiBiForm::BuildChart()
{
    rpt::ChartData chart;
    chart.title = QStringLiteral("部门费用对比");
    // Category i matches key i below, including the trailing unnamed entry when m_noDept is set.
    chart.categories = m_deptNames;
    QList<qint64> keys = m_deptKeys;
    if (m_noDept)
        keys.append(0);
    rpt::RecordSet& records = Report->recordset();
    // The first series sums every row's ColA fields for period 1; the second sums ColB for period
    // 2.
    for (const auto& [prefix, which] : {std::pair {"ColA", 1}, std::pair {"ColB", 2}}) {
        rpt::ChartSeries series {PeriodOf(which).text, {}, false};
        for (qint64 key : keys) {
            const int field = records.fieldIndex(QLatin1String(prefix) + Key(key));
            rpt::ExactSum sum;
            // A missing field (index -1) skips the loop and adds nothing.
            for (int r = 0; field >= 0 && r < records.rowCount(); ++r)
                sum.add(records.value(r, field));
            // approximate() still gives a plottable number when the exact sum exceeds Money's
            // range.
            series.values.append(sum.approximate());
        }
        chart.series.append(series);
    }
    return chart;
}

void TRptFeeDuiBiForm::BuildGroups(rpt::Report& report)
{
    TRptBaseOtherForm::BuildGroups(report);
    // The grid is built before the grand total is added.
    BuildGrid(report);
    Layout().AddGrandTotal(report);
}

void TRptFeeDuiBiForm::BuildSQL()
{
    DataSet& ds = NewKindRows(*this, QStringLiteral("FKeyID"));
    Field* fKey = ds.field(QStringLiteral("FKeyID"));
    Field* fCode = ds.field(QStringLiteral("AKindCode"));
    Field* fName = ds.field(QStringLiteral("AKindName"));
    struct Columns {
        Field *a, *b, *c;
    };
    QHash<qint64, Columns> columns;
    QList<qint64> keys = m_deptKeys;
    if (m_noDept)
        keys.append(0);
    // Each department key, including 0 when present, gets Money fields for both periods and a
    // Float growth field.
    for (qint64 key : keys)
        columns.insert(key,
            {ds.addField(QStringLiteral("ColA") + Key(key), FieldType::Money),
                ds.addField(QStringLiteral("ColB") + Key(key), FieldType::Money),
                ds.addField(QStringLiteral("ColC") + Key(key), FieldType::Float)});
    ds.addField(QStringLiteral("SumA"), FieldType::Money);
    ds.addField(QStringLiteral("SumB"), FieldType::Money);
    ds.addField(QStringLiteral("SumC"), FieldType::Float);
    ds.createDataSet();

    const Period p1 = PeriodOf(1), p2 = PeriodOf(2);
    QString where = Conditions().BuildWhere(true, false, false);
    if (!where.isEmpty())
        where = QStringLiteral(" and ") + where;
    const QString range = QStringLiteral(" and H.BillDate between ? and ?");
    // Both markers get the same filter plus a date range. The eight binds fill the placeholders in
    // order: the first period twice, then the second period twice.
    QString sql = ReplaceMarker(GetSQLSection(QStringLiteral("SQLDept")), QStringLiteral("##SQL001"), where + range);
    sql = ReplaceMarker(sql, QStringLiteral("##SQL002"), where + range);
    const QString f1 = p1.from.toString(Qt::ISODate), t1 = p1.to.toString(Qt::ISODate);
    const QString f2 = p2.from.toString(Qt::ISODate), t2 = p2.to.toString(Qt::ISODate);
    const QVariantList binds = {f1, t1, f1, t1, f2, t2, f2, t2};
    // On failure, no rows are appended to the DataSet.
    if (!ReadKindRows(*this, sql, binds))
        return;
    // AKeyID, AKindCode, AKindName, BKeyID, DeptCode, Amt1, Amt2; by item.
    ds.disableControls();
    bool open = false;
    QVariant current;
    // Consecutive rows with the same AKeyID are merged into one record, so rows must arrive
    // grouped by item; if an item shows up again later, a second record is opened for it.
    for (int r = 0; r < qryReport->RowCount(); ++r) {
        const QList<QVariant>& row = qryReport->Row(r);
        if (!open || row.value(0) != current) {
            if (open)
                ds.post();
            ds.append();
            open = true;
            current = row.value(0);
            // A null item key is stored as 0.
            fKey->setValue(current.isNull() ? QVariant(0) : current);
            fCode->setValue(row.value(1));
            fName->setValue(row.value(2));
        }
        // A null department maps to key 0, the unnamed column, which exists only when m_noDept is
        // set.
        const qint64 dept = row.value(3).isNull() ? 0 : row.value(3).toLongLong();
        const auto it = columns.constFind(dept);
        if (it == columns.constEnd())
            continue; // a department beyond the columns, as the user was told
        // Added exactly: a cell beyond the range shows as too large, with no growth.
        rpt::ExactSum s1, s2;
        s1.add(it->a->value());
        s1.add(row.value(5));
        s2.add(it->b->value());
        s2.add(row.value(6));
        it->a->setMoney(s1.stored());
        it->b->setMoney(s2.stored());
        const std::optional<Money> m1 = s1.money(), m2 = s2.money();
        // Recomputed after every addition, so the cell always holds the growth of the amounts
        // gathered so far.
        it->c->setValue(m1 && m2 ? GrowthRate(*m1, *m2) : QVariant());
    }
    if (open)
        ds.post();
    // The query rows are no longer needed; the report reads from the DataSet from now on.
    qryReport->Clear();
    // The cursor is moved to the first record before controls are re-enabled.
    ds.first();
    ds.enableControls();
}

void TRptFeeDuiBiForm::SumVisibleColumns()
{
    // Only department columns that are visible in the layout count, so hiding a department also
    // removes it from SumA, SumB and SumC.
    rpt::ExactSum a, b;
    QList<qint64> keys = m_deptKeys;
    if (m_noDept)
        keys.append(0);
    for (qint64 key : keys) {
        for (auto [prefix, sum] : {std::pair {"ColA", &a}, std::pair {"ColB", &b}}) {
            const QString name = QString::fromLatin1(prefix) + Key(key);
            const TRLColumn* c = Layout().FindColumn(name);
            const rpt::FieldAccessor f = Report->findField(name);
            if (c && c->Visible && f.isValid())
                sum->add(f.value());
        }
    }
    rpt::FieldAccessor sumA = Report->findField(QStringLiteral("SumA"));
    rpt::FieldAccessor sumB = Report->findField(QStringLiteral("SumB"));
    rpt::FieldAccessor sumC = Report->findField(QStringLiteral("SumC"));
    if (sumA.isValid())
        sumA.setValue(a.cell());
    if (sumB.isValid())
        sumB.setValue(b.cell());
    if (sumC.isValid())
        sumC.setValue(a.fits() && b.fits() ? GrowthRate(*a.money(), *b.money()) : QVariant());
}

void TRptFeeDuiBiForm::GroupEnded(rpt::ReportGroup& group)
{
    if (group.name != kRLGrandTotalGroup)
        return;
    // The growth of the totals, not the sum of the rows' growths.
    rpt::ReportSection& f = group.footer;
    QList<std::pair<QString, QString>> pairs;
    QList<qint64> keys = m_deptKeys;
    if (m_noDept)
        keys.append(0);
    // For each department, boxes named SBF_ColC<key> get the growth of SBF_ColA<key> and
    // SBF_ColB<key>.
    for (qint64 key : keys)
        pairs.append({Key(key), QStringLiteral("Col")});
    // An empty key with stem "Sum" addresses SBF_SumA, SBF_SumB and SBF_SumC.
    pairs.append({QString(), QStringLiteral("Sum")});
    for (const auto& [key, stem] : pairs) {
        rpt::ReportControl* box = f.findControl(QStringLiteral("SBF_") + stem + QStringLiteral("C") + key);
        if (!box)
            continue;
        const QString prefix = QStringLiteral("SBF_") + stem;
        const std::optional<Money> first = SummaryOf(f, prefix + QStringLiteral("A") + key);
        const std::optional<Money> second = SummaryOf(f, prefix + QStringLiteral("B") + key);
        const QVariant growth = first && second ? GrowthRate(*first, *second) : QVariant();
        // The box is hidden when the first total is zero or either total is out of range, rather
        // than showing a blank or summed rate.
        box->setVisible(!growth.isNull());
        box->setSummaryValue(growth, rpt::FieldType::Float);
    }
}

void RegisterAnalysisReports()
{
    // The cross reports are registered as part of the same call.
    RegisterCrossReports();
    using WindowRegistry::registerWindow;
    // Each window is registered with its class name, object name and a factory that creates a new
    // instance.
    registerWindow(QStringLiteral("TRptRepInOutFXForm"), QStringLiteral("RptRepInOutFXForm"),
        [] { return new TRptRepInOutFXForm; });
    registerWindow(
        QStringLiteral("TRptFeeDuiBiForm"), QStringLiteral("RptFeeDuiBiForm"), [] { return new TRptFeeDuiBiForm; });
}
