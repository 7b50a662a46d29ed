#pragma once
// The borderless waiting window shown during long operations. At most one
// exists; while it does, the cursor is the hourglass.
#include <QFrame>
#include <QString>

class QLabel;

class TSysWaitingForm : public QFrame {
    Q_OBJECT
public:
    explicit TSysWaitingForm(QWidget* parent = nullptr);
    ~TSysWaitingForm() override;
    void setText(const QString& text);
    QString text() const;

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* m_label;
    int m_frame = 0;
    int m_timer = 0;
};

// Creates the window when none exists, shows text1 + text2 and processes
// pending events so the interface keeps painting. `width` is not used.
void ShowWaiting(const QString& text1, int width = 0, const QString& text2 = QString());
void HideWaiting();
TSysWaitingForm* WaitingForm(); // the current one, or null
// Processes pending events while a long operation runs (keeps the window painting).
void WaitingTick();
