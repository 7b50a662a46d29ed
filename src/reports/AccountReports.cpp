/*
 * Builds the money reports: a daily income and expense summary with a chart, its per-day bill
 * detail, and per-account summary and detail windows with opening, increase, decrease and closing
 * balances. Each window fills markers in sections of one statement resource; MoneyBills supplies
 * the union of money bills, with transfers added only for the account windows. AccountPeriodStart
 * and AccountPeriodEnd turn the period condition into dates that never go before the books start,
 * and the opening part reads every bill before the start while the period part reads from the
 * start on. The account detail window runs its movements statement and then AccountOpeningSQL's,
 * and computes opening, movement and total rows per account into cdsReport.
 */
#include "AccountReports.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include <vector>

#include "DataSet.h"
#include "FilterPub.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "Money.h"
#include "Report.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "ValueFormat.h"
#include "Waiting.h"
#include "WindowRegistry.h"

namespace {
// The one resource all four windows read; AccountSql caches its text.
const QString kSqlFile = QStringLiteral(":/sql/reports/AccountReports.sql");

// Each of the four windows asks for its starting period with this default (本月).
constexpr int kDefaultPeriod = 4;

QString AccountSql()
{
    // Read on first use and then shared; each form also copies it into qrySQL.
    static const QString text = SqlResource(kSqlFile);
    return text;
}

// The money bills of every source, their conditions at `marker`; with the
// transfers for the account reports (a transfer only moves money between two
// accounts of the business, so a day's cash does not see it).
QString MoneyBills(const QString& sql, bool withTransfers, const QString& marker)
{
    // The text between the two marker lines is taken as it stands; the transfer part is joined
    // with union all, so both parts have to return the same columns in the same order.
    QString bills = GetSQLSection(sql, QStringLiteral("--MoneyBills001"), QStringLiteral("--MoneyBills002"));
    if (withTransfers) {
        bills += QStringLiteral("\nunion all\n")
            + GetSQLSection(sql, QStringLiteral("--TransferBills001"), QStringLiteral("--TransferBills002"));
    }
    // Each part's ##SQLBills becomes the caller's marker, such as ##SQL001, so the caller has to
    // insert these bills before replacing that marker with its conditions.
    return TRptBaseForm::ReplaceMarker(bills, QStringLiteral("##SQLBills"), marker);
}

QString DateLiteral(const QDate& date)
{
    return QuotedStr(date.toString(Qt::ISODate));
}

QString And(const QString& where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" and ") + where;
}

// The bills before the start (they make the opening balances): the account
// conditions and the start date.
QString BeforeStart(const QString& accountWhere, const QDate& start)
{
    // The date bound is added even with no account conditions: then the text is just " and
    // BillDate<" and the quoted start.
    return And(accountWhere) + QStringLiteral(" and BillDate<") + DateLiteral(start);
}

// The bills of the period. Never before the start, also when the period is
// "所有日期" or begins earlier: those bills are in the opening balance already.
QString InPeriod(const QString& periodWhere, const QDate& start)
{
    // With the start raised by AccountPeriodStart, this bound is never before the books start.
    return And(periodWhere) + QStringLiteral(" and BillDate>=") + DateLiteral(start);
}

// The conditions every window of the family has: the period and the accounts
// (no prefix: every part of the statements exposes AccountID and BillDate).
void AddMoneyConditions(TRptBaseForm& w, const QString& dateCaption, int dateMergeFlag)
{
    w.Conditions().AddDateFilter(QStringLiteral("BillDate"), dateCaption, dateMergeFlag,
        ReportStartPeriod(w.objectName(), kDefaultPeriod), ftDate, QStringLiteral("BillDate"));
    w.AddStandardCondition(QStringLiteral("CashType"), QString());
    w.AddStandardCondition(QStringLiteral("AccountID"), QString());
}

void AddAmountColumns(TRLReportInfo& l, std::initializer_list<std::pair<const char*, const char*>> columns, int width)
{
    for (const auto& [name, title] : columns) {
        // Titles are UTF-8 literals, hence fromUtf8; each column also gets a total in the summary
        // line.
        l.AddColumn(QLatin1String(name), rdtAmount, true, width, QString::fromUtf8(title));
        l.AddSummary(QLatin1String(name), 1);
    }
}

// The names of a bill row as the detail windows show them.
void AddBillNameColumns(TRLReportInfo& l, int codeWidth)
{
    l.AddColumn(QStringLiteral("BillName"), rdtText, true, 80, QStringLiteral("单据类型"));
    l.AddColumn(QStringLiteral("BillCode"), rdtText, true, codeWidth, QStringLiteral("单据编号"));
    l.AddColumn(QStringLiteral("TEName"), rdtText, true, 120, QStringLiteral("单位、员工"));
}

void AddBillTailColumns(TRLReportInfo& l)
{
    l.AddColumn(QStringLiteral("DeptName"), rdtText, true, 80, QStringLiteral("部门"));
    l.AddColumn(QStringLiteral("RepName"), rdtText, true, 60, QStringLiteral("经办人"));
    l.AddColumn(QStringLiteral("Remark"), rdtText, true, 100, QStringLiteral("备注"));
    l.AddColumn(QStringLiteral("SettleName"), rdtText, false, 80, QStringLiteral("结算方式"));
    l.AddColumn(QStringLiteral("CheckNo"), rdtText, false, 60, QStringLiteral("支票号"));
}

void DataOnly(TRLReportInfo& l, int type, std::initializer_list<const char*> names)
{
    // Data-only columns travel with the rows for grouping and drilling but are not shown.
    for (const char* name : names)
        l.AddColumn(QLatin1String(name), type, false, 0, QString())->DataOnly = true;
}
} // namespace

QDate AccountPeriodStart(const TModiReport& conditions, int periodIndex)
{
    const QDate booksStart = GetStartDate();
    // An index outside the conditions or an inactive period counts from the books start; an
    // earlier or unreadable start is raised to it as well.
    if (periodIndex < 0 || periodIndex >= conditions.Count() || !conditions.Filter(periodIndex).IsActive())
        return booksStart;
    const QDate from = QDate::fromString(conditions.Filter(periodIndex).Value1, Qt::ISODate);
    return !from.isValid() || from < booksStart ? booksStart : from;
}

QDate AccountPeriodEnd(const TModiReport& conditions, int periodIndex)
{
    // No period gives an invalid date, which the account detail turns into an undated total row.
    if (periodIndex < 0 || periodIndex >= conditions.Count() || !conditions.Filter(periodIndex).IsActive())
        return QDate();
    const QDate booksStart = GetStartDate();
    const QDate to = QDate::fromString(conditions.Filter(periodIndex).Value2, Qt::ISODate);
    // Unlike the start, an unreadable end stays invalid rather than being raised.
    return to.isValid() && to < booksStart ? booksStart : to;
}

QString AccountOpeningSQL(const QString& accountWhere, const QDate& start)
{
    const QString sql = AccountSql();
    QString opening = GetSQLSection(sql, QStringLiteral("--AccountOpening001"), QStringLiteral("--AccountOpening002"));
    // The bills go in before ##SQL001 is replaced, because MoneyBills leaves ##SQL001 inside each
    // bill part; replacing it first would leave those markers unfilled.
    opening = TRptBaseForm::ReplaceMarker(
        opening, QStringLiteral("##SQLPartBefore"), MoneyBills(sql, true, QStringLiteral("##SQL001")));
    // The account conditions also filter the outer account list at ##SQLOnlyAccount; empty
    // conditions add no where.
    opening = TRptBaseForm::ReplaceMarker(opening, QStringLiteral("##SQLOnlyAccount"),
        accountWhere.isEmpty() ? QString() : QStringLiteral(" where ") + accountWhere);
    return TRptBaseForm::ReplaceMarker(opening, QStringLiteral("##SQL001"), BeforeStart(accountWhere, start));
}

// ---------------------------------------------------------------- daily cash

TRptIODayHZForm::TRptIODayHZForm(QWidget* parent)
    : TRptBaseSummaryForm(parent)
{
    setObjectName(QStringLiteral("RptIODayHZForm"));
    SetBaseCaption(QStringLiteral("资金收支日汇总表"));
    qrySQL = AccountSql();
    btnDetailRpt->hide(); // a day has no detail window to open
    EnableChart();
}

rpt::ChartData TRptIODayHZForm::BuildChart()
{
    rpt::ChartData chart;
    chart.title = QStringLiteral("资金收支走势");
    rpt::RecordSet& records = Report->recordset();
    // Any missing column, or no rows, gives a chart with only its title.
    const int fDate = records.fieldIndex(QStringLiteral("BillDate"));
    const int fD = records.fieldIndex(QStringLiteral("DAmt")), fC = records.fieldIndex(QStringLiteral("CAmt"));
    if (fDate < 0 || fD < 0 || fC < 0 || records.rowCount() == 0)
        return chart;
    QDate first, last;
    // The first pass finds the earliest and latest valid dates; rows without a valid date are
    // skipped in both passes.
    for (int r = 0; r < records.rowCount(); ++r) {
        const QDate d = records.value(r, fDate).toDate();
        if (!d.isValid())
            continue;
        first = first.isValid() ? std::min(first, d) : d;
        last = last.isValid() ? std::max(last, d) : d;
    }
    if (!first.isValid())
        return chart;
    // Every month (or day) from the first to the last: a gap is a zero.
    const bool byDay = first.year() == last.year() && first.month() == last.month();
    // Slot of a date: days from the first date when all rows share one month, otherwise months
    // from the first date's month. Example: rows from November to February give slots 0 to 3, four
    // monthly points.
    auto slot = [&](const QDate& d) {
        return byDay ? int(first.daysTo(d)) : (d.year() - first.year()) * 12 + d.month() - first.month();
    };
    const int count = slot(last) + 1;
    // Sums per slot are exact; they become floating values only when placed in a series.
    QList<rpt::ExactSum> in(count), out(count);
    for (int r = 0; r < records.rowCount(); ++r) {
        const QDate d = records.value(r, fDate).toDate();
        if (!d.isValid())
            continue;
        in[slot(d)].add(records.value(r, fD));
        out[slot(d)].add(records.value(r, fC));
    }
    const bool oneYear = first.year() == last.year();
    rpt::ChartSeries income {QStringLiteral("收入"), {}, false}, expense {QStringLiteral("支出"), {}, false},
        net {QStringLiteral("净额"), {}, true};
    for (int i = 0; i < count; ++i) {
        // Monthly slots start on the first of the first date's month, so addMonths lands in each
        // following month.
        const QDate d = byDay ? first.addDays(i) : QDate(first.year(), first.month(), 1).addMonths(i);
        // Labels are day numbers within one month, month numbers within one year, otherwise year
        // and month.
        chart.categories.append(byDay ? d.toString(QStringLiteral("d日"))
                : oneYear             ? d.toString(QStringLiteral("M月"))
                                      : d.toString(QStringLiteral("yyyy年M月")));
        income.values.append(in[i].approximate());
        expense.values.append(out[i].approximate());
        // The net of a slot is income minus expense, subtracted exactly before the conversion.
        rpt::ExactSum difference = in[i];
        difference.subtract(out[i]);
        net.values.append(difference.approximate());
    }
    chart.series = {income, expense, net};
    return chart;
}

void TRptIODayHZForm::InitConditions()
{
    TRptBaseSummaryForm::InitConditions();
    AddMoneyConditions(*this, QStringLiteral("日期"), 0);
}

void TRptIODayHZForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    TRLReportInfo& l = Layout();
    l.AddColumn(QStringLiteral("BillDate"), rdtDate, true, 100, QStringLiteral("日期"))->Mandatory = true;
    AddAmountColumns(l, {{"DAmt", "收入金额"}, {"CAmt", "支出金额"}, {"Balance", "收支结余"}}, 120);
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("BillDate");
}

void TRptIODayHZForm::BuildSQL()
{
    // The daily windows read the bills without transfers, as MoneyBills explains; the conditions
    // then fill ##SQL002 in every bill part.
    const QString sql = ReplaceMarker(GetSQLSection(QStringLiteral("DaySummary")), QStringLiteral("##SQLPartBills"),
        MoneyBills(qrySQL, false, QStringLiteral("##SQL002")));
    // Only BuildWhere's first group is applied, inside each bill part.
    SetReportSQL(ReplaceMarker(sql, QStringLiteral("##SQL002"), And(Conditions().BuildWhere(true, false, false)))
        + GetSummaryOrderBy());
}

TRptIODayMXForm::TRptIODayMXForm(QWidget* parent)
    : TRptDetailNormForm(parent)
{
    setObjectName(QStringLiteral("RptIODayMXForm"));
    SetBaseCaption(QStringLiteral("资金收支日明细表"));
    qrySQL = AccountSql();
    // The rows are the days' bills in bill type order: nothing to sort by.
    LabelSortColumn->hide();
    cmbSortColumn->hide();
}

void TRptIODayMXForm::InitConditions()
{
    TRptDetailNormForm::InitConditions();
    AddMoneyConditions(*this, QStringLiteral("日期"), 0);
}

void TRptIODayMXForm::InitColumns()
{
    TRptDetailNormForm::InitColumns();
    TRLReportInfo& l = Layout();
    l.FGroupOrderByField = QStringLiteral("BillDate,BillType");
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("BillCode");
    l.SetGroupBy(QStringLiteral("BillDate"), QStringLiteral("BillDate"));
    DataOnly(l, rdtInteger, {"BillType", "KeyID"});
    DataOnly(l, rdtDate, {"BillDate"});
    AddBillNameColumns(l, 110);
    l.AddColumn(QStringLiteral("AccountName"), rdtText, true, 90, QStringLiteral("资金账户"));
    AddAmountColumns(l, {{"DAmt", "收入金额"}, {"CAmt", "支出金额"}, {"Balance", "收支结余"}}, 80);
    AddBillTailColumns(l);
}

void TRptIODayMXForm::BuildSQL()
{
    // Same construction as the daily summary, on the bill rows section, ordered by the detail
    // ordering.
    const QString sql = ReplaceMarker(GetSQLSection(QStringLiteral("BillRows")), QStringLiteral("##SQLPartBills"),
        MoneyBills(qrySQL, false, QStringLiteral("##SQL002")));
    SetReportSQL(ReplaceMarker(sql, QStringLiteral("##SQL002"), And(Conditions().BuildWhere(true, false, false)))
        + GetDetailOrderBy());
}

// ---------------------------------------------------------------- accounts

TRptAccountHZForm::TRptAccountHZForm(QWidget* parent)
    : TRptBaseSummaryForm(parent)
{
    setObjectName(QStringLiteral("RptAccountHZForm"));
    SetBaseCaption(QStringLiteral("账户收支余汇总表"));
    qrySQL = AccountSql();
}

void TRptAccountHZForm::InitConditions()
{
    TRptBaseSummaryForm::InitConditions();
    AddMoneyConditions(*this, QStringLiteral("单据日期"), 2);
    TModiReport& c = Conditions();
    // The opening condition is named BAmt but filters the MBAmt column, and EAmt filters MEAmt.
    c.AddAmountFilter(QStringLiteral("BAmt"), QStringLiteral("期初余款"), 1, QStringLiteral("MBAmt"));
    c.AddAmountFilter(QStringLiteral("DAmt"), QStringLiteral("本期增加"), 1, QStringLiteral("DAmt"));
    c.AddAmountFilter(QStringLiteral("CAmt"), QStringLiteral("本期减少"), 1, QStringLiteral("CAmt"));
    c.AddAmountFilter(QStringLiteral("EAmt"), QStringLiteral("期末余款"), 1, QStringLiteral("MEAmt"));
}

void TRptAccountHZForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    TRLReportInfo& l = Layout();
    DataOnly(l, rdtInteger, {"AccountID"});
    l.AddColumn(QStringLiteral("CashTpName"), rdtText, true, 80, QStringLiteral("账户类别"));
    l.AddColumn(QStringLiteral("AccountName"), rdtText, true, 180, QStringLiteral("账户名称"))->Mandatory = true;
    AddAmountColumns(
        l, {{"MBAmt", "期初余额"}, {"DAmt", "本期增加"}, {"CAmt", "本期减少"}, {"MEAmt", "期末余额"}}, 100);
    l.FDefaultOrderByField = l.FOrderByField = QStringLiteral("CashType");
}

void TRptAccountHZForm::BuildSQL()
{
    TModiReport& c = Conditions();
    const QDate start = AccountPeriodStart(c, PeriodConditionIndex());
    // The first group filters the bills of the opening and picks the accounts at ##SQLOnlyAccount;
    // the second group becomes the outer where.
    const QString accounts = c.BuildWhere(true, false, false);
    const QString outer = c.BuildWhere(false, true, false);
    QString sql = GetSQLSection(QStringLiteral("AccountSummary"));
    // Both bill parts go in before ##SQL001 and ##SQL002 are replaced, since each carries its
    // marker.
    sql = ReplaceMarker(sql, QStringLiteral("##SQLPartBefore"), MoneyBills(qrySQL, true, QStringLiteral("##SQL001")));
    sql = ReplaceMarker(sql, QStringLiteral("##SQLPartPeriod"), MoneyBills(qrySQL, true, QStringLiteral("##SQL002")));
    sql = ReplaceMarker(
        sql, QStringLiteral("##SQLOnlyAccount"), accounts.isEmpty() ? QString() : QStringLiteral(" where ") + accounts);
    sql = ReplaceMarker(sql, QStringLiteral("##SQL001"), BeforeStart(accounts, start));
    // The period part uses BuildWhere with its third flag set, unlike the opening, plus the start
    // bound; the opening reads bills before the start and the period those from it on, so no bill
    // is counted twice.
    sql = ReplaceMarker(sql, QStringLiteral("##SQL002"), InPeriod(c.BuildWhere(true, false, true), start));
    sql = ReplaceMarker(
        sql, QStringLiteral("##SQLOuter"), outer.isEmpty() ? QString() : QStringLiteral(" where ") + outer);
    SetReportSQL(sql + GetSummaryOrderBy());
}

void TRptAccountHZForm::OpenDetail()
{
    // Opens the account detail keyed by AccountID on both sides.
    DrillDown(QStringLiteral("TRptAccountMXForm"), QStringLiteral("AccountID"), QStringLiteral("AccountID"));
}

TRptAccountMXForm::TRptAccountMXForm(QWidget* parent)
    : TRptDetailDCBForm(parent)
{
    setObjectName(QStringLiteral("RptAccountMXForm"));
    SetBaseCaption(QStringLiteral("账户收支余明细表"));
    qrySQL = AccountSql();
    // The computed row layout is declared once, before any BuildSQL fills it.
    DefineRows();
}

void TRptAccountMXForm::DefineRows()
{
    DataSet& rows = *cdsReport;
    // BuildSQL appends rows by position, so this field order is the order of Movement::values and
    // of summaryRow's list: KeyID, CashType, AccountID, BillType, BillDate, DAmt, CAmt, Balance,
    // then the names; adding or moving a field means changing both lists.
    for (const char* name : {"KeyID", "CashType", "AccountID", "BillType"})
        rows.addField(QLatin1String(name), FieldType::Integer);
    rows.addField(QStringLiteral("BillDate"), FieldType::Date);
    for (const char* name : {"DAmt", "CAmt", "Balance"})
        rows.addField(QLatin1String(name), FieldType::Money);
    for (const char* name : {"BillName", "BillCode"})
        rows.addField(QLatin1String(name), FieldType::String, FieldKind::Data, 64);
    for (const char* name : {"AccountName", "TEName", "DeptName", "RepName", "Remark", "SettleName", "CheckNo"})
        rows.addField(QLatin1String(name), FieldType::String, FieldKind::Data, 512);
    rows.setLogChanges(false);
    rows.createDataSet();
}

void TRptAccountMXForm::BeforeInit()
{
    TRptDetailDCBForm::BeforeInit();
    Layout().CurrencyZeroNotShow = false; // a closing row of no movement shows its zeros
}

void TRptAccountMXForm::InitConditions()
{
    TRptDetailDCBForm::InitConditions();
    AddMoneyConditions(*this, QStringLiteral("单据日期"), 1);
}

void TRptAccountMXForm::InitColumns()
{
    TRptDetailDCBForm::InitColumns();
    TRLReportInfo& l = Layout();
    DataOnly(l, rdtInteger, {"BillType", "KeyID", "AccountID"});
    DataOnly(l, rdtText, {"AccountName"});
    l.AddColumn(QStringLiteral("BillDate"), rdtDate, true, 90, QStringLiteral("单据日期"))->Mandatory = true;
    AddBillNameColumns(l, 110);
    l.AddColumn(QStringLiteral("DAmt"), rdtAmount, true, 100, QStringLiteral("增加金额"));
    l.AddColumn(QStringLiteral("CAmt"), rdtAmount, true, 100, QStringLiteral("减少金额"));
    l.AddColumn(QStringLiteral("Balance"), rdtAmount, true, 100, QStringLiteral("余额"));
    AddBillTailColumns(l);
    // Rows are grouped per account; the group order runs by account type, account, date and bill
    // type.
    l.SetGroupBy(QStringLiteral("AccountID"), QStringLiteral("AccountName"));
    l.FGroupOrderByField = QStringLiteral("CashType, AccountID, BillDate, BillType");
}

namespace {
// The rows of a finished query by column name.
class QueryRows {
public:
    // Maps lowercased column names to indexes so lookups ignore the case the server used; with a
    // duplicate name the last index wins.
    explicit QueryRows(const TReportQuery& q)
        : m_q(q)
    {
        const QStringList names = q.fieldNames();
        for (int i = 0; i < names.size(); ++i)
            m_column.insert(names.at(i).toLower(), i);
    }
    int count() const { return m_q.RowCount(); }
    QVariant value(int row, const char* name) const
    {
        // An unknown name gives -1 and an invalid QVariant. The query is held by reference, so a
        // QueryRows is only good until the query runs again.
        return m_q.Row(row).value(m_column.value(QLatin1String(name).toString().toLower(), -1));
    }

private:
    const TReportQuery& m_q;
    QHash<QString, int> m_column;
};

QDate DateOf(const QVariant& v)
{
    // A date value is used as it is; anything else is read from the first ten characters of its
    // text, which drops a time part; unreadable text gives an invalid date.
    return v.metaType().id() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

struct Movement {
    QVariantList values; // in the order of the report's rows
    // Exact amounts kept beside the display values, for the running sums.
    rpt::ExactSum debit, credit;
};

// An amount cell of a movement: empty for zero.
QVariant MovementAmount(const rpt::ExactSum& a)
{
    // An exact zero gives an empty cell; a too-large value is still stored so it shows as too
    // large.
    return !a.hasTooLarge() && a.raw() == 0 ? QVariant() : QVariant::fromValue(a.stored());
}
} // namespace

void TRptAccountMXForm::BuildSQL()
{
    // The report shows the rows computed here; controls stay off while they are appended.
    UseComputedRows();
    DataSet& rows = *cdsReport;
    rows.disableControls();
    rows.emptyDataSet();

    TModiReport& c = Conditions();
    const QDate start = AccountPeriodStart(c, PeriodConditionIndex());
    const QDate end = AccountPeriodEnd(c, PeriodConditionIndex());
    // The first condition group: it limits both the opening bills and the accounts listed.
    const QString accounts = c.BuildWhere(true, false, false);

    const QString opening = AccountOpeningSQL(accounts, start);

    QString moves = ReplaceMarker(GetSQLSection(QStringLiteral("BillRows")), QStringLiteral("##SQLPartBills"),
        MoneyBills(qrySQL, true, QStringLiteral("##SQL002")));
    // The movements use both condition groups and the start bound; the order by keeps each
    // account's bills in date, type and key order, which the running balance follows.
    moves = ReplaceMarker(moves, QStringLiteral("##SQL002"), InPeriod(c.BuildWhere(true, true, false), start))
        + QStringLiteral(" order by X.AccountID, X.BillDate, X.BillType, X.KeyID");
    // What the settings window's access code shows: both statements.
    SetReportSQL(opening + QStringLiteral(";\n") + moves);

    // Returns true when the caller has to stop. Only Failed hides the waiting window and shows the
    // error; any other result that is not Ok stops without a message. Both re-enable the controls.
    auto failed = [&](TReportQuery::Result result) {
        if (result == TReportQuery::Result::Ok)
            return false;
        rows.enableControls();
        if (result == TReportQuery::Result::Failed) {
            HideWaiting();
            ShowError(QStringLiteral("统计报表数据失败：") + qryReport->ErrorText());
        }
        return true;
    };

    // The movements first, kept per account in date order.
    if (failed(qryReport->Run(moves)))
        return;
    // The movements run first and are copied out, because running the opening statement replaces
    // qryReport's rows.
    QHash<qint64, std::vector<Movement>> byAccount;
    {
        // Scoped so the view over the movements ends before qryReport runs again.
        const QueryRows m(*qryReport);
        for (int r = 0; r < m.count(); ++r) {
            Movement mv;
            mv.debit.add(m.value(r, "DAmt"));
            mv.credit.add(m.value(r, "CAmt"));
            // Positional, in DefineRows order; the Balance slot is left empty and filled as the
            // rows are appended.
            mv.values = {m.value(r, "KeyID"), m.value(r, "CashType"), m.value(r, "AccountID"), m.value(r, "BillType"),
                DateOf(m.value(r, "BillDate")), MovementAmount(mv.debit), MovementAmount(mv.credit), QVariant(),
                m.value(r, "BillName"), m.value(r, "BillCode"), m.value(r, "AccountName"), m.value(r, "TEName"),
                m.value(r, "DeptName"), m.value(r, "RepName"), m.value(r, "Remark"), m.value(r, "SettleName"),
                m.value(r, "CheckNo")};
            // A null AccountID converts to key 0.
            byAccount[m.value(r, "AccountID").toLongLong()].push_back(std::move(mv));
        }
    }
    if (failed(qryReport->Run(opening)))
        return;
    const QueryRows o(*qryReport);
    // Index of Balance in the row order set by DefineRows.
    constexpr int kBalance = 7;
    // Only accounts the opening statement returns get rows; movements of any other account are not
    // shown.
    for (int r = 0; r < o.count(); ++r) {
        const QVariant account = o.value(r, "AccountID");
        const QVariant cashType = o.value(r, "CashType");
        const QVariant name = o.value(r, "AccountName");
        // Added exactly: a balance beyond the range shows as too large.
        rpt::ExactSum opened;
        opened.add(o.value(r, "MBAmt"));
        auto summaryRow = [&](const QVariant& date, const QString& billName, const QVariant& debit,
                              const QVariant& credit, Money balance) {
            // Summary rows carry KeyID -1, no bill type and no bill fields; AccountName is still
            // filled for the group caption.
            rows.appendRecord({-1, cashType, account, QVariant(), date, debit, credit, QVariant::fromValue(balance),
                billName, QVariant(), name, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        };
        summaryRow(start, QStringLiteral("期初余额"), QVariant(), QVariant(), opened.stored());
        rpt::ExactSum debit, credit;
        // Recomputed from the opening and both running sums at each row. Example: opening 500.00,
        // an increase of 200.00 and a decrease of 80.00 give 700.00 then 620.00; the total row
        // shows 200.00, 80.00 and 620.00.
        auto balance = [&] {
            rpt::ExactSum b = opened;
            b.add(debit);
            b.subtract(credit);
            return b.stored();
        };
        const auto moved = byAccount.find(account.toLongLong());
        if (moved != byAccount.end()) {
            // Changed in place: only the Balance slot is set before each row is appended.
            for (Movement& mv : *moved) {
                debit.add(mv.debit);
                credit.add(mv.credit);
                mv.values[kBalance] = QVariant::fromValue(balance());
                rows.appendRecord(mv.values);
            }
        }
        // The total row is dated the period end, or left undated when no period is chosen.
        summaryRow(end.isValid() ? QVariant(end) : QVariant(), QStringLiteral("本期合计"),
            QVariant::fromValue(debit.stored()), QVariant::fromValue(credit.stored()), balance());
    }
    qryReport->Clear();
    rows.enableControls();
}

void RegisterAccountReports()
{
    // Each window is registered by class name and object name with a factory that builds it
    // without a parent.
    WindowRegistry::registerWindow(
        QStringLiteral("TRptIODayHZForm"), QStringLiteral("RptIODayHZForm"), [] { return new TRptIODayHZForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptIODayMXForm"), QStringLiteral("RptIODayMXForm"), [] { return new TRptIODayMXForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptAccountHZForm"), QStringLiteral("RptAccountHZForm"), [] { return new TRptAccountHZForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptAccountMXForm"), QStringLiteral("RptAccountMXForm"), [] { return new TRptAccountMXForm; });
}
