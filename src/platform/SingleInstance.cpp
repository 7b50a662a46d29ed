#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    m_name = (key.isEmpty() ? QStringLiteral("VexaFundSingle") : key) + "-" + user;
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, s, [this, s] {
                if (s->readAll().contains("2050"))
                    emit activateRequested();
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool SingleInstance::notifyRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write("2050\n");
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::holdsLock() const
{
    return m_lock && m_lock->isLocked();
}

bool SingleInstance::acquire(const QString& homeDir)
{
    m_problem.clear();
    const QString shown = QDir::toNativeSeparators(homeDir);
    auto unusable = [&](const QString& reason) {
        m_problem = QStringLiteral(
            "程序目录不能使用：%1\n%2\n请检查该文件夹，或用环境变量TARNFUND_HOME指定另一个文件夹后再运行本系统。")
                        .arg(shown, reason);
        return false;
    };
    // Only a lock that another copy holds means "already running"; a home
    // where no lock can be taken at all is said as such.
    const QFileInfo home(homeDir);
    if (home.exists() && !home.isDir())
        return unusable(QStringLiteral("这是一个文件，不是文件夹。"));
    if (!home.exists() && !QDir().mkpath(homeDir))
        return unusable(QStringLiteral("无法创建该文件夹。"));
    if (!QFileInfo(homeDir).isWritable())
        return unusable(QStringLiteral("没有在该文件夹中写入文件的权限。"));
    m_lock = std::make_unique<QLockFile>(QDir(homeDir).filePath(QStringLiteral("TarnFund.lock")));
    // Never stale by age: only a lock whose process has gone is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen(); // without the socket the copy still runs; it only cannot be brought forward
        return true;
    }
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        break; // another copy holds it
    case QLockFile::PermissionError:
        return unusable(QStringLiteral("没有在该文件夹中写入文件的权限。"));
    default:
        return unusable(QStringLiteral("无法在该文件夹中建立锁文件TarnFund.lock。"));
    }
    // The holder may still be starting and not listening yet: give it a moment.
    QElapsedTimer t;
    t.start();
    while (!notifyRunning(200) && t.elapsed() < 2000)
        QThread::msleep(50);
    return false;
}

bool SingleInstance::listen()
{
    if (m_server.listen(m_name))
        return true;
    // Somebody answers on the name: a live copy, whose socket must stay.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(200)) {
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answers: a copy that died left its socket file behind.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}
