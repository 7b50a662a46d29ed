// The same books on both database servers, in one run: the embedded SQLite
// server and PostgreSQL (a throwaway cluster this benchmark starts with
// scripts/pgcluster.sh, or the one named by TARN_PG_SOCKET/TARN_PG_PORT/
// TARN_PG_USER). The books are 20,000 audited income bills of two lines, half
// of them settled by collections, and 5,000 expense bills, written on SQLite
// through the program's triggers, backed up and restored on PostgreSQL.
//
// Measured on each server: the key routines (a new key, a new bill code) and
// one report (the fund outlook). Each also runs bare: the same statements
// straight through the server's own library (sqlite3, libpq), every column of
// every row read. The table printed at the end gives both times, their ratio,
// and the ratio of PostgreSQL to SQLite; the machine may be shared, so compare
// ratios, not times.
#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "AppHome.h"
#include "Clock.h"
#include "DataSet.h"
#include "DbServer.h"
#include "FundView.h"
#include "LinkDM.h"
#include "PgServer.h"
#include "SqlText.h"

namespace {
// The books' dates count back from this day, and main fixes the program clock to it, so data and
// reports agree on "today".
const QDate kToday(2027, 1, 5);
const QString kBooks = QStringLiteral("VexaFund_Bench");
// Resource file whose named sections feed the bare fund outlook.
const QString kSqlFile = QStringLiteral(":/sql/masterdata/FundView.sql");
constexpr int kIncome = 20000;
constexpr int kExpense = 5000;

QTemporaryDir* g_dir = nullptr;
// Stays empty when the environment names an existing cluster, so main stops only a cluster it
// started.
QString g_clusterDir; // set when this run started the cluster
PgSettings g_pg;
std::unique_ptr<SqliteServer> g_lite;
std::unique_ptr<PgServer> g_server;

// The table prints rows in this order; its PostgreSQL row compares against the SQLite row before
// it.
const char* kServers[] = {"sqlite", "postgresql"};

QSqlDatabase connectionOf(const std::string& server)
{
    return QSqlDatabase::database(server == "sqlite" ? QStringLiteral("bench_lite") : QStringLiteral("bench_pg"));
}

// Any setup or statement failure ends the process with status 1, so no case is timed against
// half-built books.
void fail(const QString& why)
{
    std::fprintf(stderr, "bench_servers: %s\n", qPrintable(why));
    std::exit(1);
}

// If TARN_PG_SOCKET is set, connects to that cluster. Otherwise it runs the script, waiting up to
// 120,000 ms, and reads its KEY=VALUE output lines. section('=', 1) keeps everything after the
// first '=', so a value containing '=' stays whole.
void startCluster()
{
    if (qEnvironmentVariableIsSet("TARN_PG_SOCKET")) {
        g_pg.host = qEnvironmentVariable("TARN_PG_SOCKET");
        g_pg.port = qEnvironmentVariableIntValue("TARN_PG_PORT");
        g_pg.user = qEnvironmentVariable("TARN_PG_USER");
    } else {
        QProcess start;
        start.start(QStringLiteral(TARN_SOURCE_DIR "/scripts/pgcluster.sh"), {QStringLiteral("start")});
        if (!start.waitForFinished(120000) || start.exitCode() != 0)
            fail("the PostgreSQL cluster did not start: " + QString::fromUtf8(start.readAllStandardError()));
        for (const QString& line : QString::fromUtf8(start.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            if (key == QLatin1String("TARN_PG_DIR"))
                g_clusterDir = value;
            else if (key == QLatin1String("TARN_PG_SOCKET"))
                g_pg.host = value;
            else if (key == QLatin1String("TARN_PG_PORT"))
                g_pg.port = value.toInt();
            else if (key == QLatin1String("TARN_PG_USER"))
                g_pg.user = value;
        }
    }
    g_pg.database = QStringLiteral("postgres");
}

// Binds values positionally from 0. A failure reports the query text with the error and exits.
void exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        fail(q.lastQuery() + ": " + DbErrorMessage(q.lastError()));
}

// The books on SQLite, through the program's own triggers.
void writeBooks(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // The whole books go in as one transaction.
    q.exec("begin");
    // Every bill below refers to these rows through fixed ItemID 11, TraderID 5 and AccountID 2.
    for (const char* sql : {"insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 1)",
             "insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')",
             "insert into T_Account(KeyID, Code, Name, Balance) values(2, '01', '现金', 1000000000)"}) {
        if (!q.exec(QString::fromUtf8(sql)))
            fail(DbErrorMessage(q.lastError()));
    }
    QSqlQuery bill(db), line(db), coll(db), collLine(db);
    bill.prepare("insert into M_RInvo(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, TotalDoneAmt, OuterFlag, TraderID,"
                 " DueDate, AccountID) values(?, ?, ?, 1, ?, 0, 1, 5, ?, 2)");
    line.prepare("insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Amt, DoneAmt, FnshAmt) values(?, ?, ?, 11, ?, 0, 0)");
    coll.prepare("insert into M_Coll(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, FactAmt, OuterFlag, TraderID,"
                 " AccountID, BillKind) values(?, ?, ?, 1, ?, ?, 1, 5, 2, 0)");
    collLine.prepare("insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values(?, ?, ?, ?, ?, ?)");
    for (int k = 1; k <= kIncome; ++k) {
        // For example, k=1 gives day 2027-01-04, code "2027-01-000001" and amt 101×10000 =
        // 1,010,000. TotalAmt is 2,020,000 and the due date is 31 days later, 2027-02-04. k%3000
        // spreads the bills over 3,000 days back from kToday.
        const QDate day = kToday.addDays(-(k % 3000));
        const QString code = day.toString("yyyy-MM-") + QString::number(k).rightJustified(6, '0');
        const qint64 amt = qint64(100 + k % 977) * 10000;
        exec(bill, {k, code, day.toString(Qt::ISODate), 2 * amt, day.addDays(30 + k % 60).toString(Qt::ISODate)});
        // Two lines of amt each, so the lines add up to TotalAmt.
        for (int s = 1; s <= 2; ++s)
            exec(line, {k, s, s, amt});
        // Even k only, which settles half the bills. The collection reuses the bill's key and
        // code, is dated 10 days later, and has one line per income line (RefKeyID k, RefSecID s)
        // for the full amount.
        if (k % 2 == 0) {
            exec(coll, {k, code, day.addDays(10).toString(Qt::ISODate), 2 * amt, 2 * amt});
            for (int s = 1; s <= 2; ++s)
                exec(collLine, {k, s, s, k, s, amt});
        }
    }
    QSqlQuery expense(db), expenseLine(db);
    expense.prepare("insert into M_PInvo(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, TotalDoneAmt, OuterFlag, TraderID,"
                    " DueDate, AccountID) values(?, ?, ?, 1, ?, 0, 1, 5, ?, 2)");
    expenseLine.prepare(
        "insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Amt, DoneAmt, FnshAmt) values(?, 1, 1, 11, ?, 0, 0)");
    // One line per expense bill, carrying the whole amount, due 45 days after a day spread over
    // 2,000 days back.
    for (int k = 1; k <= kExpense; ++k) {
        const QDate day = kToday.addDays(-(k % 2000));
        const qint64 amt = qint64(50 + k % 311) * 10000;
        exec(expense, {k, day.toString("yyyy-MM-P") + QString::number(k).rightJustified(6, '0'),
                          day.toString(Qt::ISODate), amt, day.addDays(45).toString(Qt::ISODate)});
        exec(expenseLine, {k, amt});
    }
    if (!q.exec("commit"))
        fail(DbErrorMessage(q.lastError()));
    // Called once the bills are in, since their keys were written explicitly rather than
    // allocated.
    KeepMaxKeyID(db, QStringLiteral("M_RInvo"));
}

// The order matters: restore the template on SQLite, write the books, back them up to one file,
// then restore that same file on PostgreSQL. This way both servers hold identical data.
void buildBooks()
{
    QString error;
    g_lite = std::make_unique<SqliteServer>(g_dir->path() + "/Data");
    if (!g_lite->restore(AppHome::resourceFile(QStringLiteral("VexaFundTemp.mdk")), kBooks, &error)
        || !g_lite->open(QStringLiteral("bench_lite"), kBooks, &error))
        fail(error);
    std::fprintf(stderr, "writing the books on SQLite ...\n");
    writeBooks(QSqlDatabase::database(QStringLiteral("bench_lite")));
    const QString file = g_dir->path() + "/books.mdk";
    if (!g_lite->backup(kBooks, file, &error))
        fail(error);
    std::fprintf(stderr, "restoring them on PostgreSQL ...\n");
    startCluster();
    g_server = std::make_unique<PgServer>(g_pg);
    if (!g_server->checkServer(&error))
        fail(error);
    if (!g_server->restore(file, kBooks, &error) || !g_server->open(QStringLiteral("bench_pg"), kBooks, &error))
        fail(error);
    // Refreshes planner statistics after the bulk restore.
    QSqlQuery analyze(QSqlDatabase::database(QStringLiteral("bench_pg")));
    analyze.exec(QStringLiteral("analyze"));
}

// ---------------------------------------------------------------- bare access

// The same statements through each server's own library; every column of
// every row read as text, as a program would.
class Bare {
public:
    // Opens its own connection through the server's library, apart from Qt's named connections.
    // Only one of m_conn and m_lite is ever set.
    explicit Bare(const std::string& server)
        : m_pg(server == "postgresql")
    {
        if (m_pg) {
            const QString conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                         .arg(g_pg.host)
                                         .arg(g_pg.port)
                                         .arg(g_pg.user, g_pg.database);
            m_conn = PQconnectdb(conninfo.toUtf8().constData());
            if (PQstatus(m_conn) != CONNECTION_OK)
                fail(QString::fromUtf8(PQerrorMessage(m_conn)));
            // Puts the books' schema first on the search path, so unqualified table names resolve
            // on PostgreSQL.
            run("select set_config('search_path', '" + PgServer::schemaOf(kBooks) + ", tarn$sys, pg_catalog', false)",
                {});
        } else {
            if (sqlite3_open_v2(g_lite->fileOf(kBooks).toUtf8().constData(), &m_lite, SQLITE_OPEN_READWRITE, nullptr)
                != SQLITE_OK)
                fail(QStringLiteral("cannot open the SQLite books"));
            // A negative cache_size is in KiB, so about 16,000 KiB of page cache.
            run("PRAGMA cache_size=-16000", {});
        }
    }
    ~Bare()
    {
        if (m_conn)
            PQfinish(m_conn);
        if (m_lite)
            sqlite3_close(m_lite);
    }
    // Runs one statement with text values for its "?" (or $n) marks; the rows read.
    qint64 run(const QString& sql, const std::vector<QByteArray>& values)
    {
        qint64 rows = 0, sink = 0;
        if (m_pg) {
            QString text = sql;
            // Replaces each '?' in turn with $1, $2 and so on. For example, "between ? and ? and
            // length(BillCode)=?" becomes "between $1 and $2 and length(BillCode)=$3". Only as
            // many marks as there are values are replaced, so "begin" passes through unchanged.
            for (size_t i = 0, at = 0; i < values.size(); ++i) {
                at = size_t(text.indexOf('?', qsizetype(at)));
                text.replace(qsizetype(at), 1, QStringLiteral("$%1").arg(i + 1));
            }
            std::vector<const char*> params;
            for (const QByteArray& v : values)
                params.push_back(v.constData());
            // Parameters go as text, with no types or formats given, and results come back as text
            // (format 0).
            PGresult* r = PQexecParams(
                m_conn, text.toUtf8().constData(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
                fail(QString::fromUtf8(PQresultErrorMessage(r)));
            rows = PQntuples(r);
            // Adds each value's length plus one for each non-null value, so every column of every
            // row is actually fetched; DoNotOptimize keeps the sum alive.
            for (int i = 0; i < rows; ++i) {
                for (int c = 0; c < PQnfields(r); ++c)
                    sink += PQgetlength(r, i, c) + (PQgetvalue(r, i, c) != nullptr);
            }
            PQclear(r);
        } else {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(m_lite, sql.toUtf8().constData(), -1, &q, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(sqlite3_errmsg(m_lite)));
            for (size_t i = 0; i < values.size(); ++i)
                sqlite3_bind_text(q, int(i + 1), values[i].constData(), -1, SQLITE_STATIC);
            int rc;
            while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < sqlite3_column_count(q); ++c)
                    sink += sqlite3_column_bytes(q, c) + (sqlite3_column_text(q, c) != nullptr);
            }
            // Anything other than SQLITE_DONE after the last row is an error.
            if (rc != SQLITE_DONE)
                fail(QString::fromUtf8(sqlite3_errmsg(m_lite)));
            // Each call prepares afresh; no statement is reused between runs.
            sqlite3_finalize(q);
        }
        benchmark::DoNotOptimize(sink);
        return rows;
    }

private:
    bool m_pg;
    PGconn* m_conn = nullptr;
    sqlite3* m_lite = nullptr;
};

// ---------------------------------------------------------------- the cases

struct Figures {
    double ours = 0, bare = 0;
};
std::map<std::string, Figures> g_figures; // "<case>/<server>"
std::vector<std::string> g_cases;

// Times only the work itself, with its own clock, and returns seconds per iteration.
double timed(benchmark::State& state, const std::function<void()>& work)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total / double(state.iterations());
}

// 2027-01-05 plus one year is 2028-01-05, and one more day makes 2028-01-06. That is the day after
// the outlook's end date of kToday.addYears(1).
const QByteArray kBeforeDate = kToday.addYears(1).addDays(1).toString(Qt::ISODate).toUtf8();

// Registers four benchmarks per case: "BM_<name>/<server>" for the program's routine and
// "BM_<name>Bare/<server>" for the bare statements, on each server. Both write to the same Figures
// entry, filling ours and bare respectively. The lambdas capture by value, so they outlive this
// loop.
void registerCase(const std::string& name, int iterations, std::function<void(const QSqlDatabase&)> ours,
    std::function<void(Bare&)> bare)
{
    g_cases.push_back(name);
    for (const char* s : kServers) {
        const std::string server = s;
        benchmark::RegisterBenchmark(("BM_" + name + "/" + server).c_str(),
            [=](benchmark::State& state) {
                // The connection is looked up by name at run time; buildBooks has already opened
                // it by then.
                const QSqlDatabase db = connectionOf(server);
                g_figures[name + "/" + server].ours = timed(state, [&] { ours(db); });
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
        benchmark::RegisterBenchmark(("BM_" + name + "Bare/" + server).c_str(),
            [=](benchmark::State& state) {
                // The bare connection opens before the timed loop, so its setup is not measured.
                Bare raw(server);
                g_figures[name + "/" + server].bare = timed(state, [&] { bare(raw); });
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
    }
}

void registerCases()
{
    registerCase(
        "NewKeyID", 200, [](const QSqlDatabase& db) { benchmark::DoNotOptimize(FetchMaxKeyID(db, "M_RInvo")); },
        [](Bare& raw) {
            // What a new key costs without the program: read the counter and
            // the highest key, write the counter, in one transaction.
            raw.run("begin", {});
            raw.run("select KeyID, CurrMaxID from T_CurrMaxID where upper(TableName)=upper(?)", {"M_RInvo"});
            raw.run("select coalesce(max(KeyID),0) from M_RInvo", {});
            raw.run("update T_CurrMaxID set CurrMaxID=CurrMaxID+1 where upper(TableName)=upper(?)", {"M_RInvo"});
            raw.run("commit", {});
        });
    registerCase(
        "NewBillCode", 200,
        [](const QSqlDatabase& db) {
            // 100 days before 2027-01-05 is 2026-09-27, which falls in the period "2026-09-".
            benchmark::DoNotOptimize(NewBillCode(db, "M_RInvo", QString(), 4, kToday.addDays(-100)));
        },
        [](Bare& raw) {
            const QByteArray period = kToday.addDays(-100).toString("yyyy-MM-").toUtf8();
            // The period "2026-09-" is 8 characters, so the length filter is 12. It keeps only
            // codes with a four-digit serial, between "2026-09-0000" and "2026-09-9999".
            raw.run("select BillCode from M_RInvo where BillCode between ? and ? and length(BillCode)=? "
                    "order by BillCode desc limit 1",
                {period + "0000", period + "9999", QByteArray::number(period.size() + 4)});
        });
    // Only 5 iterations, because each one computes the whole report.
    registerCase(
        "FundOutlook", 5,
        [](const QSqlDatabase& db) {
            DataSet rows;
            TFundView::DefineFields(rows);
            TFundView view;
            // The settings match those the bare side builds below: an end date one year ahead and
            // both flags true. A failed compute exits with the view's error.
            if (!view.Compute(rows, {kToday.addYears(1), true, true}, db))
                fail(view.lastError());
            benchmark::DoNotOptimize(rows.recordCount());
        },
        [](Bare& raw) {
            const FundViewSettings settings {kToday.addYears(1), true, true};
            raw.run(SqlSection(kSqlFile, QStringLiteral("SQLBalance")), {});
            // Fills ##SQL001 with the date condition from the same settings the view uses.
            QString bills = FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("SQLFactBill")),
                {QStringLiteral("##SQL001"), TFundView::DateCondition(settings)});
            // One mark per part, each the same day.
            const int marks = int(bills.count(QStringLiteral(":BeforeDate")));
            // The marks are counted before they become '?', so Bare receives one copy of
            // kBeforeDate for each, bound in order.
            bills.replace(QStringLiteral(":BeforeDate"), QStringLiteral("?"));
            raw.run(bills, std::vector<QByteArray>(size_t(marks), kBeforeDate));
            raw.run(SqlSection(kSqlFile, QStringLiteral("SQLDueBill")), {});
        });
}

// Times are shown in ms. The ratio is 0 when a bare figure is missing, for example when a filter
// skipped that benchmark; operator[] then prints zeros for the cases that did not run.
void printTable()
{
    std::printf("\n%-12s %-11s %10s %10s %7s %12s\n", "case", "server", "ours ms", "bare ms", "ratio", "pg / sqlite");
    for (const std::string& name : g_cases) {
        // SQLite's figures are read first, for the pg / sqlite column on the PostgreSQL row.
        const Figures lite = g_figures[name + "/sqlite"];
        for (const char* s : kServers) {
            const Figures f = g_figures[name + "/" + s];
            std::printf("%-12s %-11s %10.3f %10.3f %7.2f", name.c_str(), s, f.ours * 1e3, f.bare * 1e3,
                f.bare > 0 ? f.ours / f.bare : 0.0);
            // The pg / sqlite column is printed only when SQLite has a time to divide by.
            if (std::string(s) == "postgresql" && lite.ours > 0)
                std::printf(" %12.2f", f.ours / lite.ours);
            std::printf("\n");
        }
    }
    std::printf("ratio: ours / bare on the same server, wall clock; pg / sqlite: ours on PostgreSQL / ours on SQLite.\n");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_dir = new QTemporaryDir;
    AppHome::setHomeDir(g_dir->path());
    AppHome::setResourceDir(QStringLiteral(TARN_RESOURCE_DIR));
    // Both the home folder and the fixed date are set before the books are written or any case
    // runs.
    Clock::setFixedDate(kToday);
    buildBooks();
    registerCases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    // Connections close and the servers are dropped before the cluster stops and the directory is
    // removed.
    QSqlDatabase::database(QStringLiteral("bench_lite")).close();
    QSqlDatabase::database(QStringLiteral("bench_pg")).close();
    g_server.reset();
    g_lite.reset();
    if (!g_clusterDir.isEmpty())
        QProcess::execute(QStringLiteral(TARN_SOURCE_DIR "/scripts/pgcluster.sh"), {"stop", g_clusterDir});
    delete g_dir;
    return 0;
}
