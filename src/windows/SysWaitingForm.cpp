/*
 * Implements the single waiting window and the WaitingService that drives it. show creates the
 * window on first use through the guarded pointer g_waiting, sizes it to the text, centres it on
 * the primary screen, and pumps events so it paints at once. hide deletes it, which nulls
 * g_waiting; the destructor then restores the cursor and the previously active window. While the
 * window lives, a 120 ms timer steps an eight-dot spinner painted in the left margin. setCancel
 * adds or removes a cancel button and widens or narrows the window to fit. InstallWindowServices
 * installs the widget services and then this waiting service.
 */
#include "SysWaitingForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtMath>

#include <cmath>

#include "MWStdFun.h"
#include "WidgetServices.h"

namespace {
// QPointer becomes null when the form is deleted, so every function here can test it instead of
// tracking the form's lifetime.
QPointer<TSysWaitingForm> g_waiting;
// Width of the spinner strip; the layout's left margin is this plus 12, so the label never covers
// the dots.
constexpr int kAnimWidth = 48;
} // namespace

TSysWaitingForm::TSysWaitingForm(QWidget* parent)
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SysWaitingForm"));
    // It tells, it does not take the keyboard from the window that waits;
    // where the platform activates it anyway, that window gets it back.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Taken before this window can become active, so the destructor can hand focus back.
    m_previous = QApplication::activeWindow();
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(kAnimWidth + 12, 6, 12, 6);
    m_label = new QLabel(QStringLiteral("正在为第一次运行本软件创建数据库，请稍候..."), this);
    m_label->setAlignment(Qt::AlignCenter);
    lay->addWidget(m_label, 1);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setCursor(Qt::ArrowCursor);
    m_cancel->hide();
    lay->addWidget(m_cancel);
    // The callback is moved out and cleared before it runs, and the button is disabled, so a
    // second click cannot run it again.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        auto onCancel = std::move(m_onCancel);
        m_onCancel = nullptr;
        m_cancel->setEnabled(false);
        if (onCancel)
            onCancel();
    });
    resize(312, 63);
    m_timer = startTimer(120);
    // Paired with restoreOverrideCursor in the destructor; Qt stacks override cursors, so each
    // form pushes exactly one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TSysWaitingForm::~TSysWaitingForm()
{
    QApplication::restoreOverrideCursor();
    QWidget* active = QApplication::activeWindow();
    // Focus goes back only when no window is active or this form is; a window activated meanwhile
    // keeps it.
    if (m_previous && (!active || active == this))
        m_previous->activateWindow();
}

void TSysWaitingForm::setText(const QString& text)
{
    m_label->setText(text);
}

void TSysWaitingForm::setCancel(std::function<void()> onCancel)
{
    // Visibility is read before the change, so the width changes only on a real switch; setting a
    // callback while one is already shown leaves the size alone.
    const bool wasShown = m_cancel->isVisibleTo(this);
    m_onCancel = std::move(onCancel);
    m_cancel->setVisible(bool(m_onCancel));
    m_cancel->setEnabled(true);
    // Room for the button beside the text.
    const int room = m_cancel->sizeHint().width() + 12;
    if (m_onCancel && !wasShown)
        resize(width() + room, height());
    else if (!m_onCancel && wasShown)
        resize(width() - room, height());
}

QString TSysWaitingForm::text() const
{
    return m_label->text();
}

void TSysWaitingForm::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_timer) {
        // The frame cycles 0 to 7, one step per tick; only the spinner strip is repainted, not the
        // label.
        m_frame = (m_frame + 1) % 8;
        update(QRect(0, 0, kAnimWidth + 8, height()));
    }
}

void TSysWaitingForm::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    // A small looping spinner: eight dots, the current one dark.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The spinner's centre lies 8 + 24 = 32 px from the left, at mid height; the dots sit on a 14
    // px circle, one every 45 degrees.
    const QPointF c(8 + kAnimWidth / 2.0, height() / 2.0);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const int shade = i == m_frame ? 40 : 190;
        // Blue is shade + 40, capped at 255: the current dot is (40, 40, 80) and the others are
        // (190, 190, 230).
        p.setBrush(QColor(shade, shade, shade + 40 > 255 ? 255 : shade + 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c + QPointF(14 * std::cos(a), 14 * std::sin(a)), 3.5, 3.5);
    }
}

namespace {
void showWaitingForm(const QString& text)
{
    if (!g_waiting)
        g_waiting = new TSysWaitingForm();
    g_waiting->setText(text);
    const int bytes = AnsiByteLength(text);
    // The width grows with long texts so they are never clipped.
    int w = bytes <= 32 ? 320 : 320 + 8 * (bytes - 32);
    // A visible cancel button adds its own room again, because this resize replaces the width that
    // setCancel adjusted.
    if (g_waiting->cancelButton()->isVisibleTo(g_waiting))
        w += g_waiting->cancelButton()->sizeHint().width() + 12;
    g_waiting->resize(w, 63);
    if (QScreen* s = QGuiApplication::primaryScreen())
        g_waiting->move(s->availableGeometry().center() - g_waiting->rect().center());
    g_waiting->show();
    // repaint and processEvents draw the window before control returns to the caller.
    g_waiting->repaint();
    QCoreApplication::processEvents();
}

void hideWaitingForm()
{
    // delete on a null pointer does nothing; otherwise the destructor restores the cursor and the
    // focus.
    delete g_waiting.data();
}

void tickWaitingForm()
{
    if (g_waiting)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

WaitingService& WaitingWindowService()
{
    class FormService : public WaitingService {
    public:
        void show(const QString& text) override { showWaitingForm(text); }
        void hide() override { hideWaitingForm(); }
        void tick() override { tickWaitingForm(); }
        void setCancel(std::function<void()> onCancel) override
        {
            // Without a window the callback is dropped.
            if (g_waiting)
                g_waiting->setCancel(std::move(onCancel));
        }
    };
    static FormService service;
    return service;
}

TSysWaitingForm* WaitingForm()
{
    return g_waiting.data();
}

void InstallWindowServices()
{
    // The widget services are installed first, then the waiting service.
    InstallWidgetServices();
    SetWaitingService(&WaitingWindowService());
}
