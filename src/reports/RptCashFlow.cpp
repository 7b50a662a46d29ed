/*
 * Builds the account cash-flow summary in code rather than from a single statement. InitColumns
 * reads the open accounts, at most kMaxAccounts of them, and makes one amount column and one
 * matching money field per account in a fresh cdsReport. BuildSQL runs the opening-balance
 * statement and then the period-movement statement through qryReport, sums them exactly per item
 * and account, and appends one row per item with the opening row first. The row total is not
 * stored: the report fills TotalAmt while it processes each record, from the visible account
 * columns only. InitColumns must run before BuildSQL, because BuildSQL depends on m_accounts and
 * on the fields of cdsReport.
 */
#include "RptCashFlow.h"

#include <QHash>
#include <QPushButton>

#include <vector>

#include "AccountReports.h"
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

namespace {
// Both the row key and the ItemID value of the opening-balance row; BuildChart uses it to leave
// that row out of the chart.
constexpr qint64 kOpeningRow = -1;

// The rows of a finished query by column name.
int ColumnOf(const QStringList& names, const char* name)
{
    // Returns the index of the first name that matches case-insensitively, or -1 when none does. A
    // -1 index then reads as an empty QVariant through QList::value, so a missing column counts as
    // null rather than failing.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

TRptCashFlowHZForm::TRptCashFlowHZForm(QWidget* parent)
    : TRptBaseSummaryForm(parent)
{
    // The object name is also passed to ReportStartPeriod in InitConditions to pick the default
    // period.
    setObjectName(QStringLiteral("RptCashFlowHZForm"));
    SetBaseCaption(QStringLiteral("账户现金流动分析表"));
    qrySQL = SqlResource(QStringLiteral(":/sql/reports/CashFlow.sql"));
    btnDetailRpt->hide(); // no detail window to drill into
    // Runs for each record while the report runs and fills TotalAmt from the visible account
    // columns, so hiding an account column in a scheme also drops it from the row total.
    Report->onProcessRecord = [this] { SumVisibleAccounts(); };
    EnableChart();
}

rpt::ChartData TRptCashFlowHZForm::BuildChart()
{
    // The field index is read once. The filter skips the opening row, so the chart shows only each
    // item's net flow in the period.
    const int item = Report->recordset().fieldIndex(QStringLiteral("ItemID"));
    return ChartOfRecords(QStringLiteral("各项目资金净流量"), QStringLiteral("ItemName"),
        {{QStringLiteral("TotalAmt"), QStringLiteral("净流量")}},
        [&](int record) { return Report->recordset().value(record, item).toLongLong() != kOpeningRow; });
}

QString TRptCashFlowHZForm::AccountField(qint64 account)
{
    // Gives the field name per account; account 17, for example, becomes "Cash17". The layout
    // column, the cdsReport field and SumVisibleAccounts all use this name, so they must stay in
    // step.
    return QStringLiteral("Cash") + QString::number(account);
}

void TRptCashFlowHZForm::InitConditions()
{
    TRptBaseSummaryForm::InitConditions();
    Conditions().AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 1,
        ReportStartPeriod(objectName(), 4), ftDate, QStringLiteral("A.BillDate"));
}

void TRptCashFlowHZForm::InitColumns()
{
    TRptBaseSummaryForm::InitColumns();
    TRLReportInfo& l = Layout();
    l.AddColumn(QStringLiteral("ItemID"), rdtInteger, false, 0, QString())->DataOnly = true;
    l.AddColumn(QStringLiteral("ItemName"), rdtText, true, 90, UDNames.Item)->Mandatory = true;

    m_accounts.clear();
    bool cut = false;
    // The size check comes before the append, so exactly 245 accounts fill every column without
    // the notice; only a 246th row sets cut. A failed open leaves no account columns, only the
    // item columns and TotalAmt.
    if (qryOther->open(GetSQLSection(QStringLiteral("AccountSQL")))) {
        for (bool more = qryOther->first(); more && !qryOther->eof(); more = qryOther->next()) {
            if (m_accounts.size() == kMaxAccounts) {
                cut = true;
                break;
            }
            m_accounts.append({qryOther->field(QStringLiteral("KeyID"))->value().toLongLong(),
                qryOther->field(QStringLiteral("Name"))->asString()});
        }
        qryOther->close();
    }
    if (cut)
        ShowInfo(QStringLiteral("本报表不能统计超过245个账户的情况，超出部分将被舍去。"));
    for (const auto& [id, name] : m_accounts) {
        l.AddColumn(AccountField(id), rdtAmount, true, 100, name);
        l.AddSummary(AccountField(id), 1);
    }
    l.AddColumn(QStringLiteral("TotalAmt"), rdtAmount, true, 80, QStringLiteral("合计"));
    l.AddSummary(QStringLiteral("TotalAmt"), 1);

    // A table of its own per run: the accounts may have changed.
    delete cdsReport;
    // The field order here (ItemID, ItemCode, ItemName, the accounts in m_accounts order, then
    // TotalAmt) must match the value positions that BuildSQL writes into each row.
    cdsReport = new DataSet(this);
    cdsReport->setObjectName(QStringLiteral("cdsReport"));
    DataSet& ds = *cdsReport;
    ds.addField(QStringLiteral("ItemID"), FieldType::Integer);
    ds.addField(QStringLiteral("ItemCode"), FieldType::String, FieldKind::Data, 64);
    ds.addField(QStringLiteral("ItemName"), FieldType::String, FieldKind::Data, 255);
    for (const auto& account : m_accounts)
        ds.addField(AccountField(account.first), FieldType::Money);
    ds.addField(QStringLiteral("TotalAmt"), FieldType::Money);
    // No change log is kept, because BuildSQL empties and refills the rows on every run.
    ds.setLogChanges(false);
    ds.createDataSet();
}

QString TRptCashFlowHZForm::MovementSQL()
{
    TModiReport& c = Conditions();
    const QDate start = AccountPeriodStart(c, PeriodConditionIndex());
    // When BuildWhere gives nothing, the inserted text is only the date bound: " and A.BillDate>="
    // followed by the quoted ISO start date. Otherwise the conditions come first, each part led by
    // " and ".
    QString where = c.BuildWhere(true, true, false);
    // Never before the start: those bills are in the opening balances.
    where = (where.isEmpty() ? QString() : QStringLiteral(" and ") + where) + QStringLiteral(" and A.BillDate>=")
        + QuotedStr(start.toString(Qt::ISODate));
    return ReplaceMarker(GetSQLSection(QStringLiteral("ReportSQL")), QStringLiteral("##SQL002"), where);
}

void TRptCashFlowHZForm::BuildSQL()
{
    UseComputedRows();
    DataSet& rows = *cdsReport;
    rows.disableControls();
    rows.emptyDataSet();

    // This is the same start that MovementSQL uses, so the opening balances and the movements
    // split at one date.
    const QDate start = AccountPeriodStart(Conditions(), PeriodConditionIndex());
    const QString moves = MovementSQL();
    const QString opening = AccountOpeningSQL(QString(), start);
    // Both statements are recorded together as the report's statement, joined by ";\n"; each one
    // is then run on its own below.
    SetReportSQL(moves + QStringLiteral(";\n") + opening);

    // The values of a row are: 0 ItemID, 1 ItemCode, 2 ItemName, then one position per account
    // from 3 onward, and TotalAmt last. With 2 accounts the width is 6 and the accounts sit at
    // positions 3 and 4.
    QHash<qint64, int> column; // account → index among the values of a row
    for (int i = 0; i < m_accounts.size(); ++i)
        column.insert(m_accounts.at(i).first, 3 + i);
    const int width = 3 + int(m_accounts.size()) + 1;

    // Any result other than Ok ends BuildSQL after re-enabling the controls disabled above. Only
    // Failed shows a message; other results end quietly.
    auto failed = [&](TReportQuery::Result result) {
        if (result == TReportQuery::Result::Ok)
            return false;
        rows.enableControls();
        if (result == TReportQuery::Result::Failed)
            ShowError(QStringLiteral("统计报表数据失败：") + qryReport->ErrorText());
        return true;
    };

    // The rows in the order they first appear: the opening row, then the
    // items in code order.
    std::vector<QVariantList> table;
    std::vector<std::vector<rpt::ExactSum>> sums; // exact: beyond the range a cell shows as too large
    QHash<qint64, int> rowOf; // ItemID (null items as 0) → row
    // Returns the row for an item, creating it on first sight with its id, code and name and a
    // zeroed sum per value position. Later rows of the same item reuse it, so rows appear in the
    // order their items first occur.
    auto rowFor = [&](qint64 item, const QVariant& id, const QVariant& code, const QVariant& name) {
        const auto found = rowOf.constFind(item);
        if (found != rowOf.constEnd())
            return *found;
        QVariantList values(width);
        values[0] = id;
        values[1] = code;
        values[2] = name;
        table.push_back(values);
        sums.emplace_back(size_t(width));
        rowOf.insert(item, int(table.size()) - 1);
        return int(table.size()) - 1;
    };

    // The opening balances are read first so that the opening row is row 0 and sums[0] holds them.
    // Balances of accounts without a column are ignored.
    if (failed(qryReport->Run(opening)))
        return;
    rowFor(kOpeningRow, kOpeningRow, QVariant(), QStringLiteral("期初余额"));
    {
        const QStringList names = qryReport->fieldNames();
        const int cAccount = ColumnOf(names, "AccountID"), cAmount = ColumnOf(names, "MBAmt");
        for (int r = 0; r < qryReport->RowCount(); ++r) {
            const QVariantList& row = qryReport->Row(r);
            const int at = column.value(row.value(cAccount).toLongLong(), -1);
            if (at >= 0)
                sums[0][size_t(at)].add(row.value(cAmount));
        }
    }
    // Each movement adds its debit and subtracts its credit in its item-and-account cell: DAmt 500
    // with CAmt 200 gives a net 300.
    if (failed(qryReport->Run(moves)))
        return;
    {
        const QStringList names = qryReport->fieldNames();
        const int cAccount = ColumnOf(names, "AccountID"), cItem = ColumnOf(names, "ItemID");
        const int cD = ColumnOf(names, "DAmt"), cC = ColumnOf(names, "CAmt");
        const int cCode = ColumnOf(names, "ItemCode"), cName = ColumnOf(names, "ItemName");
        for (int r = 0; r < qryReport->RowCount(); ++r) {
            const QVariantList& row = qryReport->Row(r);
            const QVariant item = row.value(cItem);
            // A null ItemID is grouped under key 0, but the row keeps the null as its ItemID
            // value.
            const int at = rowFor(item.isNull() ? 0 : item.toLongLong(), item, row.value(cCode), row.value(cName));
            // A closed account has no column: its movements make the item's
            // row but show nowhere in it.
            const int field = column.value(row.value(cAccount).toLongLong(), -1);
            if (field >= 0) {
                rpt::ExactSum credit;
                credit.add(row.value(cC));
                sums[size_t(at)][size_t(field)].add(row.value(cD));
                sums[size_t(at)][size_t(field)].subtract(credit);
            }
        }
    }
    // The query's rows are released once they have been copied into the sums.
    qryReport->Clear();
    // Only the account positions are written. TotalAmt stays empty here and is filled per record
    // by SumVisibleAccounts.
    for (size_t i = 0; i < table.size(); ++i) {
        for (int f = 3; f < width - 1; ++f)
            table[i][f] = QVariant::fromValue(sums[i][size_t(f)].stored());
        rows.appendRecord(table[i]);
    }
    rows.enableControls();
}

void TRptCashFlowHZForm::SumVisibleAccounts()
{
    rpt::FieldAccessor total = Report->findField(QStringLiteral("TotalAmt"));
    // Nothing is summed when the report has no TotalAmt field.
    if (!total.isValid())
        return;
    rpt::ExactSum sum;
    for (const auto& account : m_accounts) {
        const TRLColumn* c = Layout().FindColumn(AccountField(account.first));
        // Columns that are missing from the layout or hidden are skipped, so the total matches
        // what the row shows.
        if (!c || !c->Visible)
            continue;
        const rpt::FieldAccessor f = Report->findField(AccountField(account.first));
        if (f.isValid())
            sum.add(f.value());
    }
    total.setValue(sum.cell());
}
