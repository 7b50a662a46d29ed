#pragma once
// Stops the statement running on a connection from another thread: the
// interface thread cancels a report that a worker thread is reading. Made in
// the thread that owns the connection, while the connection is open; cancel()
// may then be called from any thread until the canceller is destroyed, which
// must happen before the connection is closed.
#include <QSqlDatabase>

#include <mutex>

struct sqlite3;
struct pg_cancel;

class StatementCanceller {
public:
    explicit StatementCanceller(const QSqlDatabase& db);
    ~StatementCanceller();
    StatementCanceller(const StatementCanceller&) = delete;
    StatementCanceller& operator=(const StatementCanceller&) = delete;

    // The running statement ends with an error; later statements are not
    // affected. Harmless when nothing runs.
    void cancel();

private:
    std::mutex m_mutex;
    sqlite3* m_sqlite = nullptr;
    pg_cancel* m_pg = nullptr;
};
