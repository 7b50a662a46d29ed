#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A statement section of the reminder windows' resource (":/sql/reminders/Reminders.sql").
QString ReminderSQL(const QString& name);

// What is due today, as the pages of the work-reminder window count it: the
// receivables past their due date (应收账款 with 仅显示超期应收款), the bills
// waiting for audit (all kinds), the periodic transactions due and the memo
// reminders that fall due for the operator logged in.
enum class DueKind { Receivables, Unaudited, Trading, Memos };

// The placeholders of the unaudited page's statement ("##TraderBills",
// "##EmpBills") and the bill kinds that fill them, for FillPlaceholders.
QStringList UnaudiPlaceholders();

// The page's own statement for `kind` on `today`, with its values.
QString DueSQL(DueKind kind, const QDate& today, QVariantList& binds);
// How many rows that page shows; -1 when they cannot be read.
int CountDue(DueKind kind);
