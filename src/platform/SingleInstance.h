#pragma once
// One running copy per program home. The real guard is a lock file in the
// program home, held for the life of the process (the system releases it when
// the process dies, however it ends). Beside it the first copy listens on a
// local socket named after "VexaFundSingle" and the user, so that a second
// start can tell it to come to the front before ending.
#include <QLocalServer>
#include <QObject>

#include <memory>

class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock file "TarnFund.lock" in `homeDir` and starts listening.
    // False when another live copy holds the lock: that copy has then been told
    // to come to the front (when it answers) and this one must end. False as
    // well when the program home cannot be used at all (a file, a folder that
    // cannot be made or written): then homeProblem() says which and why, and
    // nobody was told anything.
    bool acquire(const QString& homeDir);
    bool holdsLock() const;
    // Why the program home cannot be used, naming the folder; empty when
    // acquire() succeeded or another copy holds the lock.
    QString homeProblem() const { return m_problem; }

    // True when another instance answered (it has been told to activate).
    bool notifyRunning(int timeoutMs = 500);
    // Starts listening. A socket left behind by a copy that died is taken
    // over; one that still answers is not (false).
    bool listen();
    QString serverName() const { return m_name; }

signals:
    void activateRequested();

private:
    QString m_name;
    QLocalServer m_server;
    std::unique_ptr<QLockFile> m_lock;
    QString m_problem;
};
