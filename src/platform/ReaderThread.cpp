/*
 * Runs posted jobs one at a time on a single background thread that keeps one SQL connection open
 * between jobs. Post queues work and starts the thread on first use. The loop takes jobs under the
 * mutex but runs them unlocked, reopening the connection when the database name or the server
 * object changes. Release, Shutdown and the idle timeout close the connection. Shutdown is
 * registered once, and a later Post starts the thread again.
 */
#include "ReaderThread.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "DbServer.h"

namespace ReaderThread {

namespace {

class Reader {
public:
    static Reader& instance()
    {
        // Never destroyed: the thread ends in Shutdown, before the
        // application and its SQL drivers go.
        static Reader* reader = new Reader;
        return *reader;
    }

    void post(const QString& dbName, Job job)
    {
        std::lock_guard lock(m_mutex);
        // After Shutdown has joined the thread, this member is empty, so a later post starts a
        // fresh thread with m_stop cleared.
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { loop(); });
            if (!m_shutdownRegistered) {
                m_shutdownRegistered = true;
                // With a Qt application, the thread is stopped while Qt tears down; without one,
                // it is stopped at process exit.
                if (QCoreApplication::instance())
                    qAddPostRoutine(&Shutdown);
                else
                    std::atexit(&Shutdown);
            }
        }
        m_jobs.push_back({dbName, std::move(job)});
        m_wake.notify_all();
    }

    void release()
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            return;
        // Waiting here from the reader thread would deadlock, because only that thread can serve
        // the request.
        if (std::this_thread::get_id() == m_thread.get_id()) {
            m_releaseAfterJob = true; // a job asked: done when it returns
            return;
        }
        // Each caller waits for its own ticket. One close raises m_releaseDone to the newest
        // request and so answers every waiter at once. Shutdown also wakes them, because the
        // thread is then no longer joinable.
        const int wanted = ++m_releaseWanted;
        m_wake.notify_all();
        m_released.wait(lock, [&] { return m_releaseDone >= wanted || !m_thread.joinable(); });
    }

    void setIdle(int seconds)
    {
        std::lock_guard lock(m_mutex);
        m_idle = std::chrono::seconds(seconds);
        m_wake.notify_all();
    }

    static void Shutdown()
    {
        Reader& r = instance();
        {
            std::lock_guard lock(r.m_mutex);
            r.m_stop = true;
            r.m_wake.notify_all();
        }
        if (r.m_thread.joinable())
            r.m_thread.join();
        std::lock_guard lock(r.m_mutex);
        r.m_thread = std::thread();
        r.m_released.notify_all();
    }

private:
    struct Work {
        QString dbName;
        Job job;
    };

    // The thread's own: the connection it keeps.
    struct Kept {
        QString connection;
        QString dbName;
        const DbServer* server = nullptr;
    };

    static void close(Kept& kept)
    {
        if (kept.connection.isEmpty())
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(kept.connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kept.connection);
        kept = Kept();
    }

    void loop()
    {
        Kept kept;
        int serial = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // A notify alone does not end this wait; the predicate must hold. A new idle time
            // therefore applies from the next wait.
            const bool woken = m_wake.wait_for(lock, m_idle,
                [&] { return m_stop || m_releaseWanted > m_releaseDone || !m_jobs.empty(); });
            if (!woken) {
                close(kept); // idle: nothing kept open for nobody
                continue;
            }
            if (m_releaseWanted > m_releaseDone) {
                close(kept);
                m_releaseDone = m_releaseWanted;
                m_released.notify_all();
                continue;
            }
            // m_stop is looked at only once the queue is empty, so jobs posted before Shutdown
            // still run first.
            if (m_jobs.empty()) { // stopping
                close(kept);
                return;
            }
            Work work = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();

            DbServer& server = Server();
            QString error;
            // Server() may hand back a different server object, whose connection cannot be reused.
            if (kept.dbName != work.dbName || kept.server != &server)
                close(kept);
            if (kept.connection.isEmpty()) {
                // Each open gets a fresh name, e.g. TarnReader_1 then TarnReader_2, so a new
                // connection never collides with one just removed.
                const QString name = QStringLiteral("TarnReader_%1").arg(++serial);
                if (server.openReader(name, work.dbName, &error))
                    kept = {name, work.dbName, &server};
                else
                    QSqlDatabase::removeDatabase(name);
            } else {
                QSqlDatabase db = QSqlDatabase::database(kept.connection, false);
                server.refreshReader(db);
            }
            {
                // Scoped so that this handle is gone before close() removes the connection. A
                // failed open passes an invalid handle together with the error.
                QSqlDatabase db = kept.connection.isEmpty() ? QSqlDatabase()
                                                            : QSqlDatabase::database(kept.connection, false);
                work.job(db, error);
            }

            lock.lock();
            if (m_releaseAfterJob) {
                m_releaseAfterJob = false;
                close(kept);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_released;
    std::deque<Work> m_jobs;
    std::thread m_thread;
    std::chrono::seconds m_idle {30};
    int m_releaseWanted = 0, m_releaseDone = 0;
    bool m_releaseAfterJob = false;
    bool m_stop = false;
    bool m_shutdownRegistered = false;
};

} // namespace

void Post(const QString& dbName, Job job)
{
    Reader::instance().post(dbName, std::move(job));
}

void Release()
{
    Reader::instance().release();
}

void SetIdleSeconds(int seconds)
{
    Reader::instance().setIdle(seconds);
}

} // namespace ReaderThread
