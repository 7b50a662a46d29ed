/*
 * Forwards waiting-window calls to the installed service and does nothing when none is installed.
 * The two texts are joined and the width is dropped.
 */
#include "Waiting.h"

namespace {
WaitingService* g_waiting = nullptr;
} // namespace

void SetWaitingService(WaitingService* service)
{
    g_waiting = service;
}

void ShowWaiting(const QString& text1, int width, const QString& text2)
{
    Q_UNUSED(width);
    if (g_waiting)
        g_waiting->show(text1 + text2);
}

void HideWaiting()
{
    if (g_waiting)
        g_waiting->hide();
}

void WaitingTick()
{
    if (g_waiting)
        g_waiting->tick();
}

void SetWaitingCancel(std::function<void()> onCancel)
{
    if (g_waiting)
        g_waiting->setCancel(std::move(onCancel));
}
