#pragma once
// The borderless waiting window shown during long operations. At most one
// exists; while it does, the cursor is the hourglass.
#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>

#include "Waiting.h"

class QLabel;
class QPushButton;

class TSysWaitingForm : public QFrame {
    Q_OBJECT
public:
    explicit TSysWaitingForm(QWidget* parent = nullptr);
    ~TSysWaitingForm() override;
    void setText(const QString& text);
    QString text() const;
    // Shows "取消" while a function is set; the button calls it once.
    void setCancel(std::function<void()> onCancel);
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* m_label;
    QPushButton* m_cancel;
    QPointer<QWidget> m_previous; // the window that was active before
    std::function<void()> m_onCancel;
    int m_frame = 0;
    int m_timer = 0;
};

// The service that shows this window for ShowWaiting (Waiting.h).
WaitingService& WaitingWindowService();
// The real windows behind every seam: InstallWidgetServices and the waiting
// window. Called once at program start and by the test main of window tests.
void InstallWindowServices();
TSysWaitingForm* WaitingForm(); // the current one, or null
