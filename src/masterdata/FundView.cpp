#include "FundView.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "Clock.h"
#include "DataSet.h"
#include "AppPaths.h"
#include "MWStdFun.h"
#include "Money.h"
#include "SqlText.h"

namespace {

const QString kSqlFile = QStringLiteral(":/sql/masterdata/FundView.sql");

struct OutlookRow {
    int obType = TFundView::kMovement;
    QDate dueDate;
    int billTypeID = 0;
    int keyID = -1;
    QString billName;
    QString billCode;
    QString teName;
    QString remark;
    Money debit;
    Money credit;
    Money balance;
    QString brief;
    // Where a bill row stands among rows of the same day and kind: the part of
    // the statement it came from, then its date text and key, as the part's
    // index lists them. Projections come after the bills, in the order made.
    int part = std::numeric_limits<int>::max();
    QString dueText;
};

QDate DateOf(const QString& text)
{
    // Dates are ISO text; a date-time keeps its date part.
    return QDate::fromString(QStringView(text).left(10), Qt::ISODate);
}

QDate DateOf(const QVariant& v)
{
    return DateOf(v.toString());
}

// The projected occurrences of one periodic transaction up to the deadline:
// the cash part on each due date, the credit part DueDay days later.
void ProjectTrading(const QSqlQuery& q, const QDate& deadline, std::vector<OutlookRow>& out)
{
    const int frequency = q.value("Frequency").toInt();
    const int billType = q.value("BillTypeID").toInt();
    const int dueDay = q.value("DueDay").toInt();
    const Money total = Money::fromVariant(q.value("TotalAmt"));
    const Money done = Money::fromVariant(q.value("TotalDoneAmt"));
    const int overType = q.value("OverType").toInt();
    const QDate overDate = DateOf(q.value("OverDate"));
    // A transaction that ends stops being projected where it ends.
    int left = overType == 2 ? q.value("FixedQty").toInt() - q.value("FnshQty").toInt() : -1;
    OutlookRow base;
    base.billTypeID = billType;
    base.billCode = q.value("Name").toString();
    base.billName = billType == 10 ? QStringLiteral("收入单") : QStringLiteral("支出单");
    base.teName = q.value("TEName").toString();
    base.remark = q.value("Remark").toString();
    base.brief = QStringLiteral("预期的定期交易，未制单");
    auto add = [&](const QDate& date, Money amount) {
        OutlookRow r = base;
        r.dueDate = date;
        (billType == 10 ? r.debit : r.credit) = amount;
        out.push_back(std::move(r));
    };
    QDate d = DateOf(q.value("NextDate"));
    while (d.isValid() && d <= deadline && left != 0) {
        if (overType == 1 && (!overDate.isValid() || d > overDate))
            break;
        if (!done.isZero())
            add(d, done);
        const QDate credit = d.addDays(dueDay);
        if (credit <= deadline && total != done)
            add(credit, total - done);
        if (left > 0)
            --left;
        const QDate next = NextDateByFrequency(frequency, d);
        // An unknown frequency leaves the date where it is: nothing more to project.
        if (!next.isValid() || next <= d)
            break;
        d = next;
    }
}

} // namespace

FundViewSettings FundViewSettings::Load()
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("FundView"));
    const QDate today = Clock::today();
    FundViewSettings s;
    s.deadline = QDate::fromString(ini.value(QStringLiteral("Deadline")).toString(), Qt::ISODate);
    if (!s.deadline.isValid())
        s.deadline = QDate(today.year(), today.month(), today.daysInMonth());
    s.includeUnaudi = ini.value(QStringLiteral("IncludeUnaudi"), QStringLiteral("1")).toString() != QLatin1String("0");
    s.includeDueBill
        = ini.value(QStringLiteral("IncludeDueBill"), QStringLiteral("1")).toString() != QLatin1String("0");
    return s;
}

void FundViewSettings::Save() const
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("FundView"));
    ini.setValue(QStringLiteral("Deadline"), deadline.toString(Qt::ISODate));
    ini.setValue(QStringLiteral("IncludeUnaudi"), includeUnaudi ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(QStringLiteral("IncludeDueBill"), includeDueBill ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFundView::DefineFields(DataSet& rows)
{
    rows.addField(QStringLiteral("OBType"), FieldType::Integer);
    rows.addField(QStringLiteral("DueDate"), FieldType::Date);
    rows.addField(QStringLiteral("BillTypeID"), FieldType::Integer);
    rows.addField(QStringLiteral("KeyID"), FieldType::Integer);
    rows.addField(QStringLiteral("BillName"), FieldType::String, FieldKind::Data, 64);
    rows.addField(QStringLiteral("BillCode"), FieldType::String, FieldKind::Data, 64);
    rows.addField(QStringLiteral("TEName"), FieldType::String, FieldKind::Data, 128);
    rows.addField(QStringLiteral("Remark"), FieldType::String, FieldKind::Data, 255);
    for (const char* name : {"Debit", "Credit", "Balance"})
        rows.addField(QLatin1String(name), FieldType::Money)->setDisplayFormat(QStringLiteral("#,##0.00"));
    rows.addField(QStringLiteral("Brief"), FieldType::String, FieldKind::Data, 255);
    rows.setLogChanges(false);
    rows.createDataSet();
}

QString TFundView::DateCondition(const FundViewSettings& settings)
{
    QString cond = QStringLiteral(" and DueDate<:BeforeDate");
    if (!settings.includeUnaudi)
        cond += QStringLiteral(" and A.AudiFlag=1 ");
    return cond;
}

bool TFundView::Compute(DataSet& rows, const FundViewSettings& settings, const QSqlDatabase& db)
{
    m_lastError.clear();
    if (!rows.isActive())
        rows.createDataSet();
    // The rows are computed, never typed: a list shows them read-only, so lift
    // that while they are written.
    const bool readOnly = rows.isReadOnly();
    rows.setReadOnly(false);
    rows.disableControls();
    rows.setIndexFieldNames(QString());
    rows.emptyDataSet();

    std::vector<OutlookRow> out;
    auto fail = [&](const QSqlQuery& q) {
        m_lastError = q.lastError().text();
        rows.setReadOnly(readOnly);
        rows.enableControls();
        return false;
    };

    // 1. The money on hand now.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(SqlSection(kSqlFile, QStringLiteral("SQLBalance"))) || !q.next())
        return fail(q);
    OutlookRow opening;
    opening.obType = kOpening;
    opening.billName = QStringLiteral("当前资金余额");
    opening.balance = Money::fromVariant(q.value(0));
    out.push_back(opening);

    // 2. What the open bills still bring or take.
    const QString billSql = FillPlaceholders(
        SqlSection(kSqlFile, QStringLiteral("SQLFactBill")), {QStringLiteral("##SQL001"), DateCondition(settings)});
    q.clear();
    q.setForwardOnly(true);
    // One value for every part of the union: a named placeholder may repeat.
    if (!q.prepare(billSql))
        return fail(q);
    q.bindValue(QStringLiteral(":BeforeDate"), settings.deadline.addDays(1).toString(Qt::ISODate));
    if (!q.exec())
        return fail(q);
    while (q.next()) {
        OutlookRow r;
        r.billCode = q.value(0).toString();
        r.billTypeID = q.value(1).toInt();
        r.keyID = q.value(2).toInt();
        r.dueText = q.value(3).toString();
        r.dueDate = DateOf(r.dueText);
        r.billName = q.value(4).toString();
        r.teName = q.value(5).toString();
        r.remark = q.value(6).toString();
        r.debit = Money::fromVariant(q.value(7));
        r.credit = Money::fromVariant(q.value(8));
        r.brief = q.value(9).toString();
        r.part = q.value(10).toInt();
        out.push_back(std::move(r));
    }

    // 3. What the periodic transactions will bring once their bills are made.
    if (settings.includeDueBill) {
        q.clear();
        q.setForwardOnly(true);
        if (!q.exec(SqlSection(kSqlFile, QStringLiteral("SQLDueBill"))))
            return fail(q);
        while (q.next())
            ProjectTrading(q, settings.deadline, out);
    }

    // 4. Date order, running balance and the total row. Rows of one day and kind
    // keep a fixed order whatever plan the database chose for the statement.
    // The rows stay where they are; only their positions are sorted.
    std::vector<quint32> order(out.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin() + 1, order.end(), [&out](quint32 x, quint32 y) {
        const OutlookRow& a = out[x];
        const OutlookRow& b = out[y];
        if (a.dueDate != b.dueDate)
            return a.dueDate < b.dueDate;
        if (a.billTypeID != b.billTypeID)
            return a.billTypeID < b.billTypeID;
        if (a.part != b.part)
            return a.part < b.part;
        if (a.dueText != b.dueText)
            return a.dueText < b.dueText;
        return a.keyID < b.keyID;
    });
    Money balance = out.front().balance, debit, credit;
    for (size_t i = 1; i < order.size(); ++i) {
        OutlookRow& r = out[order[i]];
        balance += r.debit - r.credit;
        r.balance = balance;
        debit += r.debit;
        credit += r.credit;
    }
    OutlookRow total;
    total.obType = kTotal;
    total.billName = QStringLiteral("合计");
    total.debit = debit;
    total.credit = credit;
    total.balance = balance;
    order.push_back(quint32(out.size()));
    out.push_back(total);

    // A debit or credit of zero is left blank.
    auto money = [](Money m) { return m.isZero() ? QVariant() : m.toVariant(); };
    for (quint32 i : order) {
        const OutlookRow& r = out[i];
        rows.appendRecord(
            {r.obType, r.dueDate.isValid() ? QVariant(r.dueDate) : QVariant(), r.billTypeID, r.keyID, r.billName,
                r.billCode, r.teName, r.remark, money(r.debit), money(r.credit), r.balance.toVariant(), r.brief});
    }
    rows.setIndexFieldNames(QStringLiteral("OBType;DueDate;BillTypeID"));
    rows.first();
    rows.setReadOnly(readOnly);
    rows.enableControls();

    // 5. What this computation was for.
    m_last = settings;
    m_computed = true;
    return true;
}

bool TFundView::ComputeIfChanged(DataSet& rows, const FundViewSettings& settings, const QSqlDatabase& db)
{
    if (m_computed && settings == m_last)
        return false;
    return Compute(rows, settings, db);
}
