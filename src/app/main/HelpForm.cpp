/*
 * Builds the help window and opens it. The constructor lays back, forward and contents buttons
 * over a text browser, wires them to the browser's history and loads the given file. ShowHelp
 * finds the shipped help file and keeps at most one window alive through a guarded pointer: it
 * creates the window on the first request, or again after the previous one has closed and deleted
 * itself.
 */
#include "HelpForm.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "AppHome.h"
#include "MWStdFun.h"

namespace {
// QPointer clears itself when the window is destroyed, so the next ShowHelp call builds a fresh
// window instead of using a dangling one.
QPointer<THelpForm> g_help;
} // namespace

THelpForm::THelpForm(const QString& file, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpForm"));
    // Closing destroys the window, and that is what resets g_help.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("帮助"));
    auto* bar = new QHBoxLayout;
    auto makeButton = [this, bar](const QString& text) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    m_back = makeButton(QStringLiteral("后退"));
    m_forward = makeButton(QStringLiteral("前进"));
    QToolButton* home = makeButton(QStringLiteral("目录"));
    bar->addStretch(1);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to other sites go to the desktop's browser; the help's own pages stay here.
    m_browser->setOpenExternalLinks(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(bar);
    lay->addWidget(m_browser, 1);
    // Both buttons start disabled. The backwardAvailable and forwardAvailable connections below
    // enable them once the browser has history in that direction.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    m_browser->setSource(QUrl::fromLocalFile(file));
    resize(760, 560);
}

THelpForm* ShowHelp(QWidget* parent)
{
    const QString file = AppHome::resourceFile(QStringLiteral("TarnFund.html"));
    if (!QFileInfo::exists(file)) {
        ShowInfo(QStringLiteral("没有找到帮助文件！"));
        return nullptr;
    }
    // A window that is still open is reused as it is, even when this call passes a different
    // parent.
    if (!g_help)
        g_help = new THelpForm(file, parent);
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return g_help;
}
