/*
 * Builds the SQL that the work-reminder pages and their counts run, taking each statement from a
 * named section of one resource file and filling its "##" placeholders. The unaudited statement is
 * made by filling one section once per bill kind and joining the copies with union all. The memo
 * statement gets its list statement spliced in and eleven bind values added in a fixed order.
 * CountDue wraps whatever DueSQL returns for Clock's today in a count query.
 */
#include "ReminderSQL.h"

#include <QStringList>

#include "Clock.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "SqlText.h"

QString ReminderSQL(const QString& name)
{
    return SqlSection(QStringLiteral(":/sql/reminders/Reminders.sql"), name);
}

namespace {

// The kinds of bill the unaudited page reads: type, table, whether the table
// also holds periodic-transaction templates.
struct UnaudiKind {
    int type;
    const char* table;
    // When set, the filled text gains " and A.TradTempFlag=0", so the section's bill table must be
    // aliased A for the filter to apply.
    bool templates;
};
// These type numbers line up with the billType column of kPages in SysReminder.cpp (10 for
// M_RInvo, 30 for M_PInvo, 80 for M_Loan).
const UnaudiKind kTraderBills[] = {{10, "M_RInvo", true}, {20, "M_Coll", false}, {30, "M_PInvo", true},
    {40, "M_Pay", false}, {50, "M_Borrow", true}, {55, "M_BRepay", true}, {60, "M_Lend", true}, {65, "M_LRepay", true}};
const UnaudiKind kEmpBills[] = {{80, "M_Loan", false}, {90, "M_Reim", false}};

// One filled copy per kind, joined by union all: kTraderBills gives eight selects, the first with
// ##Type 10, ##Table M_RInvo and the template filter.
template <size_t N> QString unaudiBills(const UnaudiKind (&kinds)[N], const char* section)
{
    const QString text = ReminderSQL(QString::fromLatin1(section));
    QStringList parts;
    for (const UnaudiKind& k : kinds)
        parts << FillPlaceholders(text,
            {QStringLiteral("##Type"), QString::number(k.type), QStringLiteral("##Table"), QString::fromLatin1(k.table),
                QStringLiteral("##Templates"), k.templates ? QStringLiteral(" and A.TradTempFlag=0") : QString()});
    return parts.join(QStringLiteral("\n  union all\n"));
}

} // namespace

// Returned as alternating placeholder and value, the same pair layout the other FillPlaceholders
// calls in this file use.
QStringList UnaudiPlaceholders()
{
    return {QStringLiteral("##TraderBills"), unaudiBills(kTraderBills, "UnaudiTrader"), QStringLiteral("##EmpBills"),
        unaudiBills(kEmpBills, "UnaudiEmp")};
}

// The values added to binds must match the ? marks of the chosen section in order; Unaudited and
// Trading add none.
QString DueSQL(DueKind kind, const QDate& today, QVariantList& binds)
{
    const QString iso = today.toString(Qt::ISODate);
    switch (kind) {
    case DueKind::Receivables:
        // The overdue filter goes after the whole section text, the same filter the receivables
        // page adds when its overdue box is ticked.
        binds << iso;
        return FillPlaceholders(ReminderSQL(QStringLiteral("Invoices")) + QStringLiteral(" where DueDate<=?"),
            {QStringLiteral("##Bills"), QStringLiteral("M_RInvo"), QStringLiteral("##Lines"),
                QStringLiteral("V_RInvoS")});
    case DueKind::Unaudited:
        return FillPlaceholders(ReminderSQL(QStringLiteral("Unaudi")), UnaudiPlaceholders());
    case DueKind::Trading:
        return ReminderSQL(QStringLiteral("Trading"));
    case DueKind::Memos: {
        // Weekdays numbered from Sunday 1 to Saturday 7.
        const int weekday = today.dayOfWeek() % 7 + 1;
        // Starting from the 1st avoids addMonths clamping a late day: for 31 January this gives 1
        // February.
        const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
        // Eleven values in the order of the Remind section's ? marks; TSysReminderForm::pageSQL
        // builds the same list, and the two must change together.
        binds << iso << weekday << weekday << weekday << weekday << today.day() << today.day() << today.day()
              << today.day() << nextMonth.toString(Qt::ISODate) << CurrLogin.OpID;
        return FillPlaceholders(ReminderSQL(QStringLiteral("Remind")),
            {QStringLiteral("##RemindList"), ReminderSQL(QStringLiteral("ListRemind"))});
    }
    }
    // Reached only for a value outside the enum.
    return QString();
}

int CountDue(DueKind kind)
{
    QVariantList binds;
    const QString sql = DueSQL(kind, Clock::today(), binds);
    // Wrapping the statement as a derived table counts exactly the rows it returns.
    const QVariant n = QueryValue(QStringLiteral("select count(*) from (") + sql + QStringLiteral(") D"), binds);
    // An invalid or null value maps to -1, so a count that could not be read is told apart from
    // nothing due.
    return n.isValid() && !n.isNull() ? n.toInt() : -1;
}
