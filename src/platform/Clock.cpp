/*
 * Keeps one program-wide clock in g_fixed: when valid it is a frozen moment, otherwise the system
 * time. setFixed, setFixedDate and reset each call every registered listener in ascending id
 * order, over a copy of the map.
 */
#include "Clock.h"

#include <map>

namespace {
QDateTime g_fixed;
std::map<int, std::function<void()>> g_listeners;
int g_nextListener = 1;

void changed()
{
    // A listener may remove itself while it runs.
    const auto listeners = g_listeners;
    for (const auto& [id, listener] : listeners)
        listener();
}
} // namespace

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
    changed();
}

void Clock::setFixedDate(const QDate& day)
{
    g_fixed = QDateTime(day, QTime(12, 0));
    changed();
}

void Clock::reset()
{
    g_fixed = QDateTime();
    changed();
}

bool Clock::isFixed()
{
    return g_fixed.isValid();
}

int Clock::addListener(std::function<void()> listener)
{
    // Ids start at 1 and only grow, so an id is never reused and a stale removeListener cannot
    // drop a newer listener.
    const int id = g_nextListener++;
    g_listeners.emplace(id, std::move(listener));
    return id;
}

void Clock::removeListener(int id)
{
    g_listeners.erase(id);
}
