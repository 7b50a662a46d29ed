/*
 * Builds the receivables and payables summary and detail windows and registers them with the
 * window registry. TARAPSide carries one side's bill types and table names, and Section fills them
 * into a named part of the family's statement resource; each window then fills its own condition
 * markers in that text. The summary window leaves the per-party arithmetic to one statement. The
 * detail window runs two statements, the period's movements and then the per-party openings, and
 * computes into cdsReport an opening row, the movements with a running balance, and a total row
 * for each party. ARAPStartDate and ARAPEndDate turn the period condition into the dates both
 * windows splice in, and neither date goes before the books start.
 */
#include "ARAPReports.h"

#include <QHash>

#include "DataSet.h"
#include "FilterPub.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "ValueFormat.h"
#include "WindowRegistry.h"

namespace {
// The one statement resource this family reads its sections from; TARAPSide::Section is the only
// reader.
const QString kSqlResource = QStringLiteral(":/sql/reports/ARAPReports.sql");
constexpr int kDefaultPeriod = 4; // 本月

QString DateText(const QDate& d)
{
    // ISO form, the same form ARAPStartDate and ARAPEndDate parse back out of the period
    // condition.
    return d.toString(Qt::ISODate);
}

// The period condition of a window: the first date condition, or null.
const TFilter* PeriodCondition(TModiReport& conditions)
{
    // Only the first ftDate condition counts, so a second date condition would be ignored here.
    for (int i = 0; i < conditions.Count(); ++i)
        if (conditions.Filter(i).FilterType == ftDate)
            return &conditions.Filter(i);
    return nullptr;
}

// " and " + text, or nothing for an empty text.
QString AndText(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral(" and ") + text;
}

// The days of the period as the statements read them, spliced through the
// quoting helper (the dates are the program's own, never typed text).
QString FromText(const QDate& start)
{
    // Inclusive lower bound: bills dated on the start day belong to the period, not to the
    // opening.
    return QStringLiteral(" and BillDate >= ") + QuotedStr(DateText(start));
}

QString BeforeText(const QDate& start)
{
    // Strict upper bound for the opening, so together with FromText each bill falls on exactly one
    // side of the start.
    return QStringLiteral(" and BillDate < ") + QuotedStr(DateText(start));
}

QString UpToText(const QDate& end)
{
    // An invalid end (no active period, or an end that cannot be parsed) adds no upper bound, so
    // the period runs to the latest bill.
    return end.isValid() ? QStringLiteral(" and BillDate <= ") + QuotedStr(DateText(end)) : QString();
}

// Reads a statement's rows in the worker thread (the waiting window can stop
// it); a failure is told as the report's own reading is.
bool ReadRows(TReportQuery& query, const QString& sql, const QVariantList& binds = {})
{
    const TReportQuery::Result result = query.Run(sql, binds);
    // Only a failure is reported; any other result that is not Ok returns false without a message,
    // and the caller stops building rows.
    if (result == TReportQuery::Result::Failed)
        ShowError(QStringLiteral("统计报表数据失败：") + query.ErrorText());
    return result == TReportQuery::Result::Ok;
}

// A column by name, whatever case the server gave it.
int IndexIn(const QStringList& names, const QString& name)
{
    // Linear search returning the first match, or -1 when the column is absent; QList::value then
    // yields an invalid QVariant for -1.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ColumnOf(const TReportQuery& query, const QString& name)
{
    return IndexIn(query.fieldNames(), name);
}
} // namespace

TARAPSide TARAPSide::Receivables()
{
    // Aggregate order: payables flag, invoice bill type, settlement bill type, invoice table,
    // invoice lines, settlement table, settlement lines.
    return {false, 10, 20, QStringLiteral("M_RInvo"), QStringLiteral("M_RInvoS"), QStringLiteral("M_Coll"),
        QStringLiteral("M_CollS")};
}

TARAPSide TARAPSide::Payables()
{
    return {true, 30, 40, QStringLiteral("M_PInvo"), QStringLiteral("M_PInvoS"), QStringLiteral("M_Pay"),
        QStringLiteral("M_PayS")};
}

QString TARAPSide::Section(const QString& name) const
{
    // Longer names first: "##InvoS" before "##Invo".
    QString sql = SqlSection(kSqlResource, name);
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##InvoS"), invoLines);
    // ##InvoType also goes before ##Invo, and ##SettleS and ##SettleType before ##Settle, because
    // the shorter marker is a prefix of each.
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##InvoType"), QString::number(invoType));
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##Invo"), invoTable);
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##SettleS"), settleLines);
    sql = TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##SettleType"), QString::number(settleType));
    return TRptBaseForm::ReplaceMarker(sql, QStringLiteral("##Settle"), settleTable);
}

QDate ARAPStartDate(const TFilter* period)
{
    const QDate booksStart = GetStartDate();
    // Example: a period whose start lies a month before the books start, or cannot be parsed,
    // begins at the books start instead.
    if (!period || !period->IsActive())
        return booksStart;
    const QDate from = QDate::fromString(period->Value1, Qt::ISODate);
    return !from.isValid() || from < booksStart ? booksStart : from;
}

QDate ARAPEndDate(const TFilter* period)
{
    // No active period means no end: UpToText then adds no bound and the detail's total row has no
    // date.
    if (!period || !period->IsActive())
        return QDate();
    const QDate to = QDate::fromString(period->Value2, Qt::ISODate);
    if (!to.isValid())
        return QDate();
    const QDate booksStart = GetStartDate();
    // An end earlier than the books start is raised to it, the same way ARAPStartDate raises the
    // start.
    return to < booksStart ? booksStart : to;
}

// ---------------------------------------------------------------- summary

TRptARAPHZBaseForm::TRptARAPHZBaseForm(const TARAPSide& side, QWidget* parent)
    : TRptBaseSummaryForm(parent)
    , m_side(side)
{
}

void TRptARAPHZBaseForm::InitConditions()
{
    // The base conditions come first; the period is then found by PeriodCondition as the first
    // date condition.
    TRptBaseSummaryForm::InitConditions();
    TModiReport& c = Conditions();
    c.AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 2,
        ReportStartPeriod(objectName(), kDefaultPeriod), ftDate, QStringLiteral("BillDate"));
    AddStandardCondition(QStringLiteral("TradEmpID"), QString());
    const bool pay = m_side.payables;
    // The four amount conditions filter the computed per-party columns; the closing one is named
    // EAmt but targets the MEAmt column, and InitColumns looks it up under that name.
    c.AddAmountFilter(QStringLiteral("MBAmt"), pay ? QStringLiteral("期初应付款") : QStringLiteral("期初应收款"), 1,
        QStringLiteral("MBAmt"));
    c.AddAmountFilter(QStringLiteral("DAmt"), pay ? QStringLiteral("本期增加应付款") : QStringLiteral("本期增加应收款"),
        1, QStringLiteral("DAmt"));
    c.AddAmountFilter(QStringLiteral("CAmt"), pay ? QStringLiteral("本期承付应付款") : QStringLiteral("本期承收应收款"),
        1, QStringLiteral("CAmt"));
    c.AddAmountFilter(QStringLiteral("EAmt"), pay ? QStringLiteral("期末结存应付款") : QStringLiteral("期末结存应收款"),
        1, QStringLiteral("MEAmt"));
}

void TRptARAPHZBaseForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    TRLReportInfo& l = Layout();
    // The party key is carried but not shown; OpenDetail drills into the detail window by it.
    l.AddColumn(QStringLiteral("TradEmpID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("TradEmpCode"), rdtText, true, 100, QStringLiteral("编码"));
    l.AddColumn(QStringLiteral("TradEmpName"), rdtText, true, 180, QStringLiteral("名称"))->Mandatory = true;
    const QStringList amounts
        = {QStringLiteral("MBAmt"), QStringLiteral("DAmt"), QStringLiteral("CAmt"), QStringLiteral("MEAmt")};
    const QStringList conditions
        = {QStringLiteral("MBAmt"), QStringLiteral("DAmt"), QStringLiteral("CAmt"), QStringLiteral("EAmt")};
    // IndexOfFilter has to find each name, so this relies on InitConditions having added the four
    // amount conditions first; the column titles then follow the side's wording.
    for (int i = 0; i < amounts.size(); ++i) {
        // Titled like the conditions on them.
        const TFilter& f = Conditions().Filter(Conditions().IndexOfFilter(conditions[i]));
        l.AddColumn(amounts[i], rdtAmount, true, 120, f.FilterName);
    }
    // Every amount column also gets a total in the summary line.
    for (const QString& a : amounts)
        l.AddSummary(a, 1);
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("TradEmpCode");
}

void TRptARAPHZBaseForm::BuildSQL()
{
    const TFilter* period = PeriodCondition(Conditions());
    const QDate start = ARAPStartDate(period);
    // The first condition group goes inside the bill parts of the statement, restricting the bills
    // read for both the opening and the period.
    const QString group0 = AndText(Conditions().BuildWhere(true, false, false));
    // The period: from the start (never before the books start) to its end.
    const QString periodText = group0 + FromText(start) + UpToText(ARAPEndDate(period));
    // The second group becomes the outer where at ##SQL003; an empty group adds no where at all.
    const QString group1 = Conditions().BuildWhere(false, true, false);
    QString sql = m_side.Section(QStringLiteral("Summary"));
    // ##SQL001 gets the bills before the start, which make each party's opening; ##SQL002 gets
    // those of the period.
    sql = ReplaceMarker(sql, QStringLiteral("##SQL001"), group0 + BeforeText(start));
    sql = ReplaceMarker(sql, QStringLiteral("##SQL002"), periodText);
    sql = ReplaceMarker(
        sql, QStringLiteral("##SQL003"), group1.isEmpty() ? QString() : QStringLiteral(" where ") + group1);
    SetReportSQL(sql + GetSummaryOrderBy());
}

void TRptARAPHZBaseForm::OpenDetail()
{
    // Opens the detail window of the same side, keyed by TradEmpID on both sides.
    DrillDown(m_side.payables ? QStringLiteral("TRptAccPayMXForm") : QStringLiteral("TRptAccReceMXForm"),
        QStringLiteral("TradEmpID"), QStringLiteral("TradEmpID"));
}

TRptAccReceHZForm::TRptAccReceHZForm(QWidget* parent)
    : TRptARAPHZBaseForm(TARAPSide::Receivables(), parent)
{
    setObjectName(QStringLiteral("RptAccReceHZForm"));
    SetBaseCaption(QStringLiteral("应收账款汇总表"));
}

TRptAccPayHZForm::TRptAccPayHZForm(QWidget* parent)
    : TRptARAPHZBaseForm(TARAPSide::Payables(), parent)
{
    setObjectName(QStringLiteral("RptAccPayHZForm"));
    SetBaseCaption(QStringLiteral("应付账款汇总表"));
}

// ---------------------------------------------------------------- detail

TRptARAPMXBaseForm::TRptARAPMXBaseForm(const TARAPSide& side, QWidget* parent)
    : TRptDetailDCBForm(parent)
    , m_side(side)
{
    // The rows are computed in BuildSQL, so the data set's fields are declared once here; BuildSQL
    // writes them by name, not by position.
    DataSet& ds = *cdsReport;
    for (const char* name : {"KeyID", "BillType", "TradEmpID"})
        ds.addField(QLatin1String(name), FieldType::Integer);
    ds.addField(QStringLiteral("BillDate"), FieldType::Date);
    for (const char* name : {"BillName", "BillCode", "TradEmpCode"})
        ds.addField(QLatin1String(name), FieldType::String, FieldKind::Data, 64);
    for (const char* name : {"ItemName", "TradEmpName", "Memo"})
        ds.addField(QLatin1String(name), FieldType::String, FieldKind::Data, 255);
    // Amounts are exact: a running balance over many rows never drifts.
    for (const char* name : {"DAmt", "CAmt", "Balance"})
        ds.addField(QLatin1String(name), FieldType::Money);
    ds.setLogChanges(false);
    ds.createDataSet();
}

void TRptARAPMXBaseForm::BeforeInit()
{
    // A zero opening or a party with nothing settled prints its 0.00.
    Layout().CurrencyZeroNotShow = false;
}

void TRptARAPMXBaseForm::InitConditions()
{
    TRptDetailDCBForm::InitConditions();
    Conditions().AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 1,
        ReportStartPeriod(objectName(), kDefaultPeriod), ftDate, QStringLiteral("BillDate"));
    AddStandardCondition(QStringLiteral("AreaID"), QString());
    AddStandardCondition(QStringLiteral("TraderTpID"), QString());
    AddStandardCondition(QStringLiteral("TradEmpID"), QString());
}

void TRptARAPMXBaseForm::InitColumns()
{
    TRptDetailDCBForm::InitColumns();
    TRLReportInfo& l = Layout();
    for (const char* name : {"BillType", "KeyID", "TradEmpID"})
        l.AddColumn(QLatin1String(name), rdtInteger, false, 0, QString())->DataOnly = true;
    // The party name is carried for the group caption set below, not shown as a column.
    l.AddColumn(QStringLiteral("TradEmpName"), rdtText, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("BillDate"), rdtDate, true, 90, QStringLiteral("单据日期"))->Mandatory = true;
    l.AddColumn(QStringLiteral("BillName"), rdtText, true, 80, QStringLiteral("单据类型"));
    l.AddColumn(QStringLiteral("BillCode"), rdtText, true, 110, QStringLiteral("单据编号"));
    l.AddColumn(QStringLiteral("ItemName"), rdtText, true, 110, QStringLiteral("明细"));
    l.AddColumn(QStringLiteral("DAmt"), rdtAmount, true, 100, QStringLiteral("本期发生"));
    l.AddColumn(QStringLiteral("CAmt"), rdtAmount, true, 100,
        m_side.payables ? QStringLiteral("本期付款") : QStringLiteral("本期收款"));
    l.AddColumn(QStringLiteral("Balance"), rdtAmount, true, 100, QStringLiteral("余额"));
    l.AddColumn(QStringLiteral("Memo"), rdtText, true, 120, QStringLiteral("摘要(备注)"));
    // Rows are grouped per party, which is why BuildSQL appends each party's rows together:
    // opening, movements, total.
    l.SetGroupBy(QStringLiteral("TradEmpID"), QStringLiteral("TradEmpName"));
}

void TRptARAPMXBaseForm::BuildSQL()
{
    // The report shows the rows computed below; controls stay off while they are appended.
    UseComputedRows();
    DataSet& ds = *cdsReport;
    ds.disableControls();
    // Rows of an earlier run are dropped first, so a failing statement below leaves the report
    // empty.
    ds.emptyDataSet();
    const TFilter* period = PeriodCondition(Conditions());
    const QDate start = ARAPStartDate(period);
    const QDate end = ARAPEndDate(period);
    const QString group0 = AndText(Conditions().BuildWhere(true, false, false));
    const QString periodText = group0 + FromText(start) + UpToText(end);

    // The movements of the period, by party in their order.
    const QString movementSQL
        = ReplaceMarker(m_side.Section(QStringLiteral("ReportSQL")), QStringLiteral("##SQL001"), periodText);
    // Every early return has to re-enable the controls disabled above.
    if (!ReadRows(*qryReport, movementSQL)) {
        ds.enableControls();
        return;
    }
    // The movement rows are copied out because qryReport is run again for the openings, which
    // replaces them.
    std::vector<QList<QVariant>> movements;
    movements.reserve(size_t(qryReport->RowCount()));
    QHash<qint64, QList<int>> byParty; // a bill without a party: key 0
    // A missing TradEmpID column gives -1, so every movement would fall under key 0.
    const int partyColumn = ColumnOf(*qryReport, QStringLiteral("TradEmpID"));
    for (int r = 0; r < qryReport->RowCount(); ++r) {
        movements.push_back(qryReport->Row(r));
        // Indexes are appended in statement order, so each party's list keeps the order the
        // movement statement returns.
        byParty[movements.back().value(partyColumn).toLongLong()].append(r);
    }
    // The names are kept for the same reason as the rows: the second run replaces them.
    const QStringList movementNames = qryReport->fieldNames();

    // The parties with their openings.
    QString balanceSQL = m_side.Section(QStringLiteral("BalanceSQL"));
    // The opening statement gets the bills before the start at ##BSQL001 and the period's
    // conditions at ##BSQL002.
    balanceSQL = ReplaceMarker(balanceSQL, QStringLiteral("##BSQL001"), group0 + BeforeText(start));
    balanceSQL = ReplaceMarker(balanceSQL, QStringLiteral("##BSQL002"), periodText);
    // Kept in run order for Statements(): movements, then openings.
    m_statements = {movementSQL, balanceSQL};
    SetReportSQL(m_statements.join(QStringLiteral(";\n\n"))); // what the access code shows
    if (!ReadRows(*qryReport, balanceSQL)) {
        ds.enableControls();
        return;
    }
    Field* fKeyID = ds.field(QStringLiteral("KeyID"));
    Field* fBillType = ds.field(QStringLiteral("BillType"));
    Field* fParty = ds.field(QStringLiteral("TradEmpID"));
    Field* fCode = ds.field(QStringLiteral("TradEmpCode"));
    Field* fName = ds.field(QStringLiteral("TradEmpName"));
    Field* fDate = ds.field(QStringLiteral("BillDate"));
    Field* fBillName = ds.field(QStringLiteral("BillName"));
    Field* fDAmt = ds.field(QStringLiteral("DAmt"));
    Field* fCAmt = ds.field(QStringLiteral("CAmt"));
    Field* fBalance = ds.field(QStringLiteral("Balance"));
    // Movement fields copied as they are, by name.
    QList<QPair<int, Field*>> copied;
    // Only names the movement statement returns are copied; a name it lacks stays empty in every
    // row.
    for (const char* name : {"KeyID", "BillType", "BillDate", "BillName", "BillCode", "ItemName", "Memo"}) {
        const int column = IndexIn(movementNames, QLatin1String(name));
        if (column >= 0)
            copied.append({column, ds.field(QLatin1String(name))});
    }
    const int dColumn = IndexIn(movementNames, QStringLiteral("DAmt"));
    const int cColumn = IndexIn(movementNames, QStringLiteral("CAmt"));
    // These columns are looked up in the opening statement, which qryReport now holds.
    const int bParty = ColumnOf(*qryReport, QStringLiteral("TradEmpID"));
    const int bCode = ColumnOf(*qryReport, QStringLiteral("TradEmpCode"));
    const int bName = ColumnOf(*qryReport, QStringLiteral("TradEmpName"));
    const int bAmt = ColumnOf(*qryReport, QStringLiteral("MBAmt"));

    // Opening and total rows share this start; KeyID and BillType -1 mark them as rows of no bill.
    auto partyRow = [&](const QVariant& party, const QVariant& code, const QVariant& name) {
        ds.append();
        fKeyID->setInt(-1);
        fBillType->setInt(-1);
        fParty->setValue(party);
        fCode->setValue(code);
        fName->setValue(name);
    };
    // Only parties the opening statement returns get rows; movements of any other party are not
    // shown.
    for (int p = 0; p < qryReport->RowCount(); ++p) {
        const QList<QVariant>& opening = qryReport->Row(p);
        const QVariant party = opening.value(bParty);
        const QVariant code = opening.value(bCode), name = opening.value(bName);
        // Added exactly: a balance beyond the range shows as too large.
        rpt::ExactSum mb;
        mb.add(opening.value(bAmt));
        partyRow(party, code, name);
        // The opening row is dated the period start and carries only a balance.
        fDate->setDate(start);
        fBillName->setString(QStringLiteral("期初余额"));
        fBalance->setMoney(mb.stored());
        ds.post();
        rpt::ExactSum sumD, sumC;
        // Recomputed from the opening and both running sums at each call, so every balance is
        // exact. Example: opening 100.00, a bill of 50.00, then a settlement of 30.00 give 150.00
        // and 120.00; the total row shows 50.00, 30.00 and 120.00.
        auto balance = [&] {
            rpt::ExactSum b = mb;
            b.add(sumD);
            b.subtract(sumC);
            return b.stored();
        };
        // A party with no movements gets an empty list, so only its opening and total rows appear.
        for (int r : byParty.value(party.toLongLong())) {
            const QList<QVariant>& m = movements[size_t(r)];
            ds.append();
            fParty->setValue(party);
            fCode->setValue(code);
            fName->setValue(name);
            for (const auto& [column, field] : copied)
                field->setValue(m.value(column));
            rpt::ExactSum d, c;
            d.add(m.value(dColumn));
            c.add(m.value(cColumn));
            // A zero amount leaves the cell empty, while a too-large sum is still written so it
            // shows as too large.
            if (d.hasTooLarge() || d.raw() != 0)
                fDAmt->setMoney(d.stored());
            if (c.hasTooLarge() || c.raw() != 0)
                fCAmt->setMoney(c.stored());
            sumD.add(d);
            sumC.add(c);
            fBalance->setMoney(balance());
            ds.post();
        }
        partyRow(party, code, name);
        // Without an end the total row's date stays empty.
        if (end.isValid())
            fDate->setDate(end);
        fBillName->setString(QStringLiteral("本期合计"));
        fDAmt->setMoney(sumD.stored());
        fCAmt->setMoney(sumC.stored());
        fBalance->setMoney(balance());
        ds.post();
    }
    // The query's rows are no longer needed once cdsReport holds the result.
    qryReport->Clear();
    ds.first();
    ds.enableControls();
}

TRptAccReceMXForm::TRptAccReceMXForm(QWidget* parent)
    : TRptARAPMXBaseForm(TARAPSide::Receivables(), parent)
{
    setObjectName(QStringLiteral("RptAccReceMXForm"));
    SetBaseCaption(QStringLiteral("应收账款明细表"));
}

TRptAccPayMXForm::TRptAccPayMXForm(QWidget* parent)
    : TRptARAPMXBaseForm(TARAPSide::Payables(), parent)
{
    setObjectName(QStringLiteral("RptAccPayMXForm"));
    SetBaseCaption(QStringLiteral("应付账款明细表"));
}

// ---------------------------------------------------------------- registration

void RegisterARAPReports()
{
    using WindowRegistry::registerWindow;
    // Each window is registered by class name and object name with a factory that builds it
    // without a parent, including the two aging windows.
    registerWindow(
        QStringLiteral("TRptAccReceHZForm"), QStringLiteral("RptAccReceHZForm"), [] { return new TRptAccReceHZForm; });
    registerWindow(
        QStringLiteral("TRptAccPayHZForm"), QStringLiteral("RptAccPayHZForm"), [] { return new TRptAccPayHZForm; });
    registerWindow(
        QStringLiteral("TRptAccReceMXForm"), QStringLiteral("RptAccReceMXForm"), [] { return new TRptAccReceMXForm; });
    registerWindow(
        QStringLiteral("TRptAccPayMXForm"), QStringLiteral("RptAccPayMXForm"), [] { return new TRptAccPayMXForm; });
    registerWindow(
        QStringLiteral("TRptARAgingHZForm"), QStringLiteral("RptARAgingHZForm"), [] { return new TRptARAgingHZForm; });
    registerWindow(
        QStringLiteral("TRptAPAgingHZForm"), QStringLiteral("RptAPAgingHZForm"), [] { return new TRptAPAgingHZForm; });
}
