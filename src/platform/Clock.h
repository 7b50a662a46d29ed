#pragma once
// "Today" and "now" for the whole program, SQL helpers included. Tests fix the
// clock so date presets, due dates and default dates are reproducible.
#include <QDate>
#include <QDateTime>

namespace Clock {
QDate today();
QDateTime now();
void setFixed(const QDateTime& when); // freeze the clock
void setFixedDate(const QDate& day); // freeze at noon of that day
void reset(); // back to the system clock
bool isFixed();
} // namespace Clock
