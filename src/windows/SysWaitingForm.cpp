#include "SysWaitingForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QtMath>

#include <cmath>

#include "MWStdFun.h"
#include "WidgetServices.h"

namespace {
QPointer<TSysWaitingForm> g_waiting;
constexpr int kAnimWidth = 48;
} // namespace

TSysWaitingForm::TSysWaitingForm(QWidget* parent)
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SysWaitingForm"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(kAnimWidth + 12, 6, 12, 6);
    m_label = new QLabel(QStringLiteral("正在为第一次运行本软件创建数据库，请稍候..."), this);
    m_label->setAlignment(Qt::AlignCenter);
    lay->addWidget(m_label, 1);
    resize(312, 63);
    m_timer = startTimer(120);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TSysWaitingForm::~TSysWaitingForm()
{
    QApplication::restoreOverrideCursor();
}

void TSysWaitingForm::setText(const QString& text)
{
    m_label->setText(text);
}

QString TSysWaitingForm::text() const
{
    return m_label->text();
}

void TSysWaitingForm::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_timer) {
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
    const QPointF c(8 + kAnimWidth / 2.0, height() / 2.0);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const int shade = i == m_frame ? 40 : 190;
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
    const int w = bytes <= 32 ? 320 : 320 + 8 * (bytes - 32);
    g_waiting->resize(w, 63);
    if (QScreen* s = QGuiApplication::primaryScreen())
        g_waiting->move(s->availableGeometry().center() - g_waiting->rect().center());
    g_waiting->show();
    g_waiting->repaint();
    QCoreApplication::processEvents();
}

void hideWaitingForm()
{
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
    InstallWidgetServices();
    SetWaitingService(&WaitingWindowService());
}
