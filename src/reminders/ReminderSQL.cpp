#include "ReminderSQL.h"

#include "SqlText.h"

QString ReminderSQL(const QString& name)
{
    return SqlSection(QStringLiteral(":/sql/reminders/Reminders.sql"), name);
}
