#pragma once
// The waiting window shown during long operations, as a seam: the data layer
// announces long work without knowing about windows; the widget layer installs
// the window (TSysWaitingForm). Without one installed nothing is shown.
#include <QString>

#include <functional>

class WaitingService {
public:
    virtual ~WaitingService() = default;
    virtual void show(const QString& text) = 0;
    virtual void hide() = 0;
    virtual void tick() = 0; // keeps the window painting during the work
    // Offers a "取消" button that calls `onCancel` (empty: no button).
    virtual void setCancel(std::function<void()> onCancel) { Q_UNUSED(onCancel); }
};

// Installs the service (not owned); nullptr shows nothing.
void SetWaitingService(WaitingService* service);

// Shows text1 + text2 in the waiting window, creating it when none is shown,
// and processes pending events so the interface keeps painting. `width` is not used.
void ShowWaiting(const QString& text1, int width = 0, const QString& text2 = QString());
void HideWaiting();
// Processes pending events while a long operation runs (keeps the window painting).
void WaitingTick();
// Work that can be stopped: the shown waiting window offers "取消", which calls
// `onCancel`; an empty function takes the button away. Hiding the window
// forgets the function.
void SetWaitingCancel(std::function<void()> onCancel);
