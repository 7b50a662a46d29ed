#pragma once
// Plain sqlite3 for the benchmarks that build big books: statements run at
// once or prepared and run with their values bound, and a mixing function so
// that everything random about row i follows from i alone.
#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <sqlite3.h>
#include <string>

namespace BenchSqlite {

inline void Exec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s\n%s", error, sql.left(300).constData());
}

class Stmt {
public:
    Stmt(sqlite3* db, const QByteArray& sql)
        : Stmt(db, sql.constData())
    {
    }
    Stmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            qFatal("%s\n%s", sqlite3_errmsg(db), sql);
    }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Binds the values in order, runs the statement and makes it ready again.
    template <typename... T> void run(const T&... values)
    {
        int i = 0;
        (bind(++i, values), ...);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        sqlite3_reset(m_stmt);
    }

private:
    void bind(int i, int v) { sqlite3_bind_int(m_stmt, i, v); }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, const std::string& v) { sqlite3_bind_text(m_stmt, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    void bind(int i, std::nullptr_t) { sqlite3_bind_null(m_stmt, i); }
    void bind(int i, std::optional<int> v)
    {
        if (v)
            sqlite3_bind_int(m_stmt, i, *v);
        else
            sqlite3_bind_null(m_stmt, i);
    }
    sqlite3_stmt* m_stmt = nullptr;
};

inline quint64 Mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace BenchSqlite
