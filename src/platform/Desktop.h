#pragma once
// Opening files and addresses with the desktop's handler (help file, exported
// files). Tests install a recorder instead of launching programs.
#include <QStringList>
#include <QUrl>

class DesktopService {
public:
    virtual ~DesktopService() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

DesktopService& Desktop();
void SetDesktopService(DesktopService* service); // nullptr = QDesktopServices
bool OpenDocument(const QString& path); // a local file

class RecordingDesktop : public DesktopService {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    bool openUrl(const QUrl& url) override;
    QList<QUrl> opened;
    bool result = true;

private:
    DesktopService* m_previous;
};
