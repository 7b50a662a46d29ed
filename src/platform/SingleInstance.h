#pragma once
// One running copy per user: the first start listens on a local socket named
// after "VexaFundSingle" and the user; a second start tells the first to come
// to the front and ends.
#include <QLocalServer>
#include <QObject>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key = QString(), QObject* parent = nullptr);
    // True when another instance answered (it has been told to activate).
    bool notifyRunning(int timeoutMs = 500);
    // Starts listening; false when the name cannot be taken.
    bool listen();
    QString serverName() const { return m_name; }

signals:
    void activateRequested();

private:
    QString m_name;
    QLocalServer m_server;
};
