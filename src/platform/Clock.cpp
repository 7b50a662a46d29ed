#include "Clock.h"

namespace {
QDateTime g_fixed;
}

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& when)
{
    g_fixed = when;
}

void Clock::setFixedDate(const QDate& day)
{
    g_fixed = QDateTime(day, QTime(12, 0));
}

void Clock::reset()
{
    g_fixed = QDateTime();
}

bool Clock::isFixed()
{
    return g_fixed.isValid();
}
