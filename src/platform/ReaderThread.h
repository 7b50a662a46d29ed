#pragma once
// The thread the reports read their rows in. It keeps its connection to the
// account set open between runs: opening one costs more than a small report's
// whole statement (the schema is read anew, the helper functions registered),
// and a warm connection keeps its page cache. The connection is given up
// before the database is dropped, renamed or restored, when another server
// takes over, and after a while without work.
#include <QString>

#include <functional>

class QSqlDatabase;

namespace ReaderThread {

// Runs `job` in the reader thread with a connection to `dbName`, opened when
// needed; `error` is the reason when none could be opened (the connection is
// then invalid). Returns at once: the job tells its caller when it is done.
// Jobs run one after another.
using Job = std::function<void(QSqlDatabase& db, const QString& error)>;
void Post(const QString& dbName, Job job);

// Closes the kept connection, after the job that may be running. Called by the
// servers before they drop, rename or restore a database.
void Release();

// Seconds without work after which the connection is closed (tests shorten it).
void SetIdleSeconds(int seconds);

} // namespace ReaderThread
