/*
 * Routes every request to open a document or address through one replaceable DesktopService.
 * RecordingDesktop installs itself when constructed and puts back whichever service was installed
 * before it when destroyed, so test recorders can be nested.
 */
#include "Desktop.h"

#include <QDesktopServices>

namespace {
class QtDesktop : public DesktopService {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};
DesktopService* g_desktop = nullptr;
} // namespace

DesktopService& Desktop()
{
    static QtDesktop qt;
    // With no installed service, the built-in instance backed by QDesktopServices answers.
    return g_desktop ? *g_desktop : static_cast<DesktopService&>(qt);
}

void SetDesktopService(DesktopService* service)
{
    g_desktop = service;
}

bool OpenDocument(const QString& path)
{
    return Desktop().openUrl(QUrl::fromLocalFile(path));
}

RecordingDesktop::RecordingDesktop()
    : m_previous(g_desktop)
{
    SetDesktopService(this);
}

RecordingDesktop::~RecordingDesktop()
{
    SetDesktopService(m_previous);
}

bool RecordingDesktop::openUrl(const QUrl& url)
{
    opened << url;
    return result;
}
