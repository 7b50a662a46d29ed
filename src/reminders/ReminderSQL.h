#pragma once
#include <QString>

// A statement section of the reminder windows' resource (":/sql/reminders/Reminders.sql").
QString ReminderSQL(const QString& name);
