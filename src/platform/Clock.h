#pragma once
// "Today" and "now" for the whole program, SQL helpers included. Tests fix the
// clock so date presets, due dates and default dates are reproducible.
#include <QDate>
#include <QDateTime>

#include <functional>

namespace Clock {
QDate today();
QDateTime now();
void setFixed(const QDateTime& when); // freeze the clock
void setFixedDate(const QDate& day); // freeze at noon of that day
void reset(); // back to the system clock
bool isFixed();
// Called whenever the clock is fixed or reset, so that those who keep a copy
// (a database server's sessions) follow. Returns an id for removeListener.
int addListener(std::function<void()> listener);
void removeListener(int id);
} // namespace Clock
