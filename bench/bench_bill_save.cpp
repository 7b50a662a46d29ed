// Saving an income bill of five lines (triggers on) through the bill
// life-cycle service, on the embedded SQLite server and on PostgreSQL (a
// throwaway cluster this benchmark starts with scripts/pgcluster.sh, or the
// one named by TARN_PG_SOCKET/TARN_PG_PORT/TARN_PG_USER): one writer alone,
// then four writers at once, each a process of its own. Every writer
// alternates the service's save with the same rows inserted straight through
// the server's own library (sqlite3, libpq) in one transaction, after a few
// rounds to warm up, so both meet the same machine and the same contention.
// Key and code are drawn before the clock starts (a window draws them when
// the bill is begun); the service's save checks the version, the code and
// the totals inside its transaction, the bare one does nothing but insert.
//
// Printed: p50 and p99 of each, and their ratio. Goal: with four writers, p50
// ≤ 20 ms and p99 ≤ 100 ms through the service. Afterwards one bill of each
// kind is read back: the bare rows must equal the service's (all columns
// but key, code and RowVersion), and the books must hold every bill saved.
//
//   bench_bill_save [rounds]        rounds per writer and kind, default 200
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "AppHome.h"
#include "AppOptions.h"
#include "BillLifecycle.h"
#include "Clock.h"
#include "DataSet.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "Money.h"
#include "PermitPub.h"
#include "PgServer.h"

namespace {
// Used both as the writers' fixed clock date and as BillDate and DueDate of both kinds of bill, so
// the service's rows and the bare ones carry the same dates.
const QDate kToday(2027, 1, 5);
const QString kBooks = QStringLiteral("VexaFund_BillSave");
// checkBooks expects kLines line rows for every bill counted.
constexpr int kLines = 5;
// Warm-up rounds still save both bills; only their times are dropped, which is why main counts
// kWarm + rounds per writer.
constexpr int kWarm = 20;
// Keys of the item, trader and account that prepareBooks inserts; every bill refers to them, and
// the bare SQLite connection checks references, so they must exist.
constexpr int kItem = 11, kTrader = 5, kAccount = 2;
const char* const kRemark = "五行收入单";

// The "ERR" line goes to stdout, the channel the parent reads, with newlines flattened so it stays
// one line; exit code 1 makes runWriters report the writer as failed.
[[noreturn]] void fail(const QString& why)
{
    std::printf("ERR %s\n", qPrintable(QString(why).replace('\n', ' ')));
    std::fflush(stdout);
    std::fprintf(stderr, "bench_bill_save: %s\n", qPrintable(why));
    std::exit(1);
}

// The amount of line `s` of round `r`: the same for the service's bill and
// the bare one of a round.
qint64 lineAmt(int r, int s)
{
    // Depends on r and s only, so both kinds in a round save the same amounts: r = 0, s = 1 gives
    // (100 + 11) × 100 + 1 = 11101, times 100 = 1110100.
    return (qint64(100 + (r * 37 + s * 11) % 4900) * 100 + s) * 100;
}

QString saveTime()
{
    // Both kinds take SaveTime from here, and checkBooks compares that column too, so the two
    // bills of a round need the same text.
    return Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---------------------------------------------------------------- one writer

// The same rows straight through the server's library.
class Bare {
public:
    // On PostgreSQL the connection comes from the TarnFund.ini that main writes into the home; on
    // SQLite the books' file is opened directly.
    explicit Bare(bool pg)
        : m_pg(pg)
    {
        if (m_pg) {
            const PgSettings s = PgSettings::fromIni(AppHome::homeDir() + "/TarnFund.ini");
            const QString conninfo
                = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(s.host).arg(s.port).arg(s.user, s.database);
            m_conn = PQconnectdb(conninfo.toUtf8().constData());
            if (PQstatus(m_conn) != CONNECTION_OK)
                fail(QString::fromUtf8(PQerrorMessage(m_conn)));
            // The books' schema first, so the unqualified table names in the prepared statements
            // resolve there; false makes the setting last for the session, not one transaction.
            command(("select set_config('search_path', '" + PgServer::schemaOf(kBooks) + ", tarn$sys, pg_catalog', false)")
                        .toUtf8());
            // 17 and 6 are the numbers of $n placeholders in kMasterSql and kLineSql.
            prepare("master", kMasterSql, 17);
            prepare("line", kLineSql, 6);
        } else {
            // Opened without SQLITE_OPEN_CREATE, so the file must already exist, as prepareBooks
            // leaves it.
            if (sqlite3_open_v2(Server().fileOf(kBooks).toUtf8().constData(), &m_lite, SQLITE_OPEN_READWRITE, nullptr)
                != SQLITE_OK)
                fail(QStringLiteral("cannot open the SQLite books"));
            // As the program's own connections: references checked, a busy
            // file waited for, every commit on the disk.
            RegisterSqlHelpers(m_lite);
            for (const char* pragma :
                {"PRAGMA foreign_keys=ON", "PRAGMA busy_timeout=5000", "PRAGMA synchronous=FULL"})
                liteExec(pragma);
            m_master = litePrepare(kMasterSql);
            m_line = litePrepare(kLineSql);
        }
    }
    ~Bare()
    {
        sqlite3_finalize(m_master);
        sqlite3_finalize(m_line);
        if (m_lite)
            sqlite3_close(m_lite);
        if (m_conn)
            PQfinish(m_conn);
    }

    // The total is summed with lineAmt exactly as serviceSave sums it.
    void save(int key, const QByteArray& code, int round)
    {
        qint64 total = 0;
        for (int s = 1; s <= kLines; ++s)
            total += lineAmt(round, s);
        const QByteArray day = kToday.toString(Qt::ISODate).toUtf8(), stamp = saveTime().toUtf8();
        // In the column order of kMasterSql: "1" is ModiOpID, the four "0"s the flags, "1"
        // OuterFlag, "0" DueDay, then DueDate, TotalAmt, "0" TotalDoneAmt and the remark, the same
        // values serviceSave sets.
        const std::vector<QByteArray> master = {QByteArray::number(key), code, day, "1", stamp, "0", "0", "0", "0",
            "1", QByteArray::number(kTrader), QByteArray::number(kAccount), "0", day, QByteArray::number(total), "0",
            QByteArray(kRemark)};
        if (m_pg) {
            command("begin");
            run("master", master);
            for (int s = 1; s <= kLines; ++s)
                run("line", {QByteArray::number(key), QByteArray::number(s), QByteArray::number(s),
                                QByteArray::number(kItem), QByteArray::number(lineAmt(round, s)), "0"});
            command("commit");
        } else {
            // BEGIN IMMEDIATE takes the write lock at the start, so with four writers the wait for
            // it, up to the busy timeout, falls inside the timed save.
            liteExec("BEGIN IMMEDIATE");
            liteRun(m_master, master);
            for (int s = 1; s <= kLines; ++s)
                liteRun(m_line, {QByteArray::number(key), QByteArray::number(s), QByteArray::number(s),
                                    QByteArray::number(kItem), QByteArray::number(lineAmt(round, s)), "0"});
            liteExec("COMMIT");
        }
    }

private:
    static constexpr const char* kMasterSql
        = "insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, VoidFlag, RedFlag, TradTempFlag,"
          " OuterFlag, TraderID, AccountID, DueDay, DueDate, TotalAmt, TotalDoneAmt, Remark)"
          " values($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17)";
    static constexpr const char* kLineSql
        = "insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Amt, DoneAmt, FnshAmt) values($1, $2, $3, $4, $5, $6, 0)";

    // Accepts row-returning results too, as the set_config select returns one row.
    void command(const QByteArray& sql)
    {
        PGresult* r = PQexec(m_conn, sql.constData());
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            fail(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    void prepare(const char* name, const char* sql, int params)
    {
        PGresult* r = PQprepare(m_conn, name, sql, params, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    // Parameter formats are null, so every value goes as text and the server converts it to the
    // column's type.
    void run(const char* name, const std::vector<QByteArray>& values)
    {
        std::vector<const char*> params;
        for (const QByteArray& v : values)
            params.push_back(v.constData());
        PGresult* r = PQexecPrepared(m_conn, name, int(params.size()), params.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    void liteExec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_lite, sql, nullptr, nullptr, &error) != SQLITE_OK)
            fail(QString::fromUtf8(error));
    }
    sqlite3_stmt* litePrepare(const char* sql)
    {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(m_lite, sql, -1, &q, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(m_lite)));
        return q;
    }
    // Values toLongLong cannot parse whole, such as the date, the save time, the remark and the
    // bare codes starting with "B", are bound as text.
    void liteRun(sqlite3_stmt* q, const std::vector<QByteArray>& values)
    {
        // Whole numbers bound as integers, as the columns hold them.
        for (size_t i = 0; i < values.size(); ++i) {
            bool number = false;
            const qint64 n = values[i].toLongLong(&number);
            if (number)
                sqlite3_bind_int64(q, int(i + 1), n);
            else
                sqlite3_bind_text(q, int(i + 1), values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(q) != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(m_lite)));
        // Reset after each step so the same prepared statement runs again for the next line or
        // round.
        sqlite3_reset(q);
    }

    // Picks which handles are used; the other server's stay null.
    bool m_pg;
    PGconn* m_conn = nullptr;
    sqlite3* m_lite = nullptr;
    sqlite3_stmt* m_master = nullptr;
    sqlite3_stmt* m_line = nullptr;
};

// The service's save of the bill of round `round`, as a window hands it
// over: a new master with its lines as the detail set. Returns the time
// Save() took, in microseconds.
double serviceSave(billflow::BillLifecycle& flow, int key, const QString& code, int round)
{
    DataSet master, lines;
    const QString connection = flow.database().connectionName();
    master.setConnectionName(connection);
    master.setTableName(QStringLiteral("M_RInvo"));
    master.setKeyFields(QStringLiteral("KeyID"));
    lines.setConnectionName(connection);
    lines.setTableName(QStringLiteral("M_RInvoS"));
    lines.setKeyFields(QStringLiteral("KeyID;SecID"));
    // Opened on key -1 only to get the tables' columns; the bill itself is appended below.
    if (!master.open(QStringLiteral("select * from M_RInvo where KeyID=?"), {-1})
        || !lines.open(QStringLiteral("select * from M_RInvoS where KeyID=?"), {-1}))
        fail(master.lastError() + lines.lastError());
    // The lines set no KeyID of their own below; this link on KeyID is what ties them to the
    // master.
    lines.setMaster(&master, QStringLiteral("KeyID"), QStringLiteral("KeyID"));
    master.append();
    auto m = [&](const char* name) { return master.field(QString::fromLatin1(name)); };
    m("KeyID")->setInt(key);
    m("BillCode")->setString(code);
    m("BillDate")->setDate(kToday);
    m("ModiOpID")->setInt(1);
    m("SaveTime")->setString(saveTime());
    for (const char* flag : {"AudiFlag", "VoidFlag", "RedFlag", "TradTempFlag"})
        m(flag)->setInt(0);
    m("OuterFlag")->setInt(1);
    m("TraderID")->setInt(kTrader);
    m("AccountID")->setInt(kAccount);
    m("DueDay")->setInt(0);
    m("DueDate")->setDate(kToday);
    m("Remark")->setString(QString::fromUtf8(kRemark));
    qint64 total = 0;
    for (int s = 1; s <= kLines; ++s) {
        lines.append();
        lines.field(QStringLiteral("SecID"))->setInt(s);
        lines.field(QStringLiteral("RowNo"))->setInt(s);
        lines.field(QStringLiteral("ItemID"))->setInt(kItem);
        lines.field(QStringLiteral("Amt"))->setMoney(Money::fromRaw(lineAmt(round, s)));
        lines.field(QStringLiteral("DoneAmt"))->setMoney(Money());
        lines.field(QStringLiteral("FnshAmt"))->setMoney(Money());
        lines.post();
        total += lineAmt(round, s);
    }
    m("TotalAmt")->setMoney(Money::fromRaw(total));
    m("TotalDoneAmt")->setMoney(Money());
    master.post();
    // Only Save() is timed; building the data sets stays outside the clock.
    const auto start = std::chrono::steady_clock::now();
    const billflow::Outcome o = flow.Save({10, key, 0, code}, &master, true, true);
    const auto took = std::chrono::steady_clock::now() - start;
    if (!o.ok())
        fail(QStringLiteral("the service refused bill %1: %2").arg(key).arg(o.message));
    return std::chrono::duration<double, std::micro>(took).count();
}

// Says READY, waits for "go", then saves warm-up rounds and `rounds`
// measured ones, the two kinds taking turns in the lead; prints the times.
bool measure(billflow::BillLifecycle& flow, Bare& bare, int writer, int rounds)
{
    // Blocks until the parent writes a line; end of input returns false, and the writer exits with
    // 1.
    std::printf("READY\n");
    std::fflush(stdout);
    char go[16] = {};
    if (!std::fgets(go, sizeof go, stdin))
        return false;

    std::vector<double> ours, raw;
    int firstOurs = 0, firstBare = 0;
    for (int r = 0; r < kWarm + rounds; ++r) {
        // Two keys per round, one per kind; the bare code carries the writer, so writer 3 in round
        // 7 gets "B3-00007" and no two writers make the same code.
        const int oursKey = NewKeyID(QStringLiteral("M_RInvo"));
        const QString code = NewBillCode(flow.database(), QStringLiteral("M_RInvo"), QString(), 4, kToday);
        const int bareKey = NewKeyID(QStringLiteral("M_RInvo"));
        const QByteArray bareCode = QStringLiteral("B%1-%2").arg(writer).arg(r, 5, 10, QChar('0')).toUtf8();
        double o = 0, b = 0;
        auto timeBare = [&] {
            const auto start = std::chrono::steady_clock::now();
            bare.save(bareKey, bareCode, r);
            b = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        };
        // Even rounds save through the service first, odd rounds the bare way first.
        if (r % 2 == 0) {
            o = serviceSave(flow, oursKey, code, r);
            timeBare();
        } else {
            timeBare();
            o = serviceSave(flow, oursKey, code, r);
        }
        if (r < kWarm)
            continue;
        // Keys of round kWarm, the first measured one: the pair checkBooks compares.
        if (!firstOurs) {
            firstOurs = oursKey;
            firstBare = bareKey;
        }
        ours.push_back(o);
        raw.push_back(b);
    }
    auto print = [](const char* kind, const std::vector<double>& v) {
        std::printf("%s", kind);
        for (double x : v)
            std::printf(" %.0f", x);
        std::printf("\n");
    };
    print("ours", ours);
    print("bare", raw);
    // Lines "ours", "bare" (times in microseconds) and "pair" are the whole reply runWriters
    // parses.
    std::printf("pair %d %d\n", firstOurs, firstBare);
    std::fflush(stdout);
    return true;
}

// A writer process over the books of the home it is given.
int writerMain(const QStringList& args)
{
    // args: [1] "--writer", [2] the home, [3] "pg" or "sqlite", [4] the writer's number, [5] the
    // rounds; main comes here only with exactly six.
    AppHome::setHomeDir(args[2]);
    const bool pg = args[3] == QLatin1String("pg");
    const int writer = args[4].toInt(), rounds = args[5].toInt();
    Clock::setFixedDate(kToday);
    if (!LinkData().ConnectAccountSet(kBooks, false))
        fail(QStringLiteral("cannot open the books"));
    CreateFundOptions();
    CurrLogin.OpID = 1;
    CurrLogin.OpName = QStringLiteral("系统管理员");
    CurrLogin.WorkDate = kToday;
    LoadOperatorRights(1);
    bool ok = false;
    {
        // The inner scope ends flow and bare before CloseAll runs.
        billflow::BillLifecycle flow;
        Bare bare(pg);
        ok = measure(flow, bare, writer, rounds);
    }
    LinkData().CloseAll();
    return ok ? 0 : 1;
}

// ---------------------------------------------------------------- the run

struct Result {
    // Times in microseconds from every writer, appended one writer after another; the keys are the
    // first writer's pair.
    std::vector<double> ours, bare;
    int oursKey = 0, bareKey = 0;
};

Result runWriters(const QString& home, bool pg, int writers, int rounds)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int w = 1; w <= writers; ++w) {
        auto p = std::make_unique<QProcess>();
        // Each writer is this same program run again with --writer; its stderr shows through, its
        // stdout is kept for the READY, go and results exchange.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--writer"), home, pg ? QStringLiteral("pg") : QStringLiteral("sqlite"), QString::number(w),
                QString::number(rounds)});
        procs.push_back(std::move(p));
    }
    // Everybody connected before anybody starts.
    for (auto& p : procs) {
        while (!p->canReadLine()) {
            if (!p->waitForReadyRead(60000))
                fail(QStringLiteral("a writer did not start"));
        }
        if (p->readLine().trimmed() != "READY")
            fail(QStringLiteral("a writer did not connect"));
    }
    // "go" goes out only after every writer has said READY, so they start together.
    for (auto& p : procs)
        p->write("go\n");
    Result result;
    for (auto& p : procs) {
        // Each writer gets up to 30 minutes to finish; a non-zero exit fails the run with the
        // start of its output, where an "ERR" line would be.
        if (!p->waitForFinished(30 * 60 * 1000) || p->exitCode() != 0)
            fail(QStringLiteral("a writer failed: ") + QString::fromUtf8(p->readAllStandardOutput()).left(500));
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> w = line.trimmed().split(' ');
            std::vector<double>* into = w[0] == "ours" ? &result.ours : w[0] == "bare" ? &result.bare : nullptr;
            if (into) {
                for (qsizetype i = 1; i < w.size(); ++i)
                    into->push_back(w[i].toDouble());
            } else if (w[0] == "pair" && !result.oursKey) {
                result.oursKey = w[1].toInt();
                result.bareKey = w[2].toInt();
            }
        }
    }
    return result;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank on a sorted copy: with 200 values p = 0.99 gives index 0.99 × 199 + 0.5 =
    // 197.51, so 197, and p = 0.5 gives 100; dividing by 1000 turns microseconds into
    // milliseconds, and no values gives 0.
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i] / 1000.0;
}

// The rows of a table for one bill, every column but those named.
QList<QStringList> rowsOf(const QSqlDatabase& db, const QString& table, int key, const QStringList& skip)
{
    QSqlQuery q(db);
    // Line tables, whose names end in S, are ordered by SecID so rows pair up by line.
    q.prepare("select * from " + table + " where KeyID=? order by " + (table.endsWith('S') ? "SecID" : "KeyID"));
    q.addBindValue(key);
    if (!q.exec())
        fail(DbErrorMessage(q.lastError()));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c) {
            const QString name = q.record().fieldName(c);
            // Names are matched without case and written lower-case into the cells, so the
            // comparison does not depend on how the server spells column names.
            if (!skip.contains(name, Qt::CaseInsensitive))
                cells << name.toLower() + "=" + q.value(c).toString();
        }
        rows << cells;
    }
    return rows;
}

// The bare bill equals the service's, and the books hold every bill saved.
void checkBooks(const Result& r, int expected)
{
    const QSqlDatabase db = LinkData().UserDB();
    for (const QString& table : {QStringLiteral("M_RInvo"), QStringLiteral("M_RInvoS")}) {
        const QStringList skip = {QStringLiteral("KeyID"), QStringLiteral("BillCode"), QStringLiteral("RowVersion")};
        const QList<QStringList> ours = rowsOf(db, table, r.oursKey, skip), bare = rowsOf(db, table, r.bareKey, skip);
        // An empty service bill fails too, so two missing bills never pass as equal; the message
        // shows only the first row of each.
        if (ours.isEmpty() || ours != bare)
            fail(QStringLiteral("%1 of the bare bill differs from the service's:\n%2\n%3")
                     .arg(table, ours.isEmpty() ? QString() : ours.first().join(' '),
                         bare.isEmpty() ? QString() : bare.first().join(' ')));
    }
    const int bills = QueryValue(db, QStringLiteral("select count(*) from M_RInvo")).toInt();
    const int lines = QueryValue(db, QStringLiteral("select count(*) from M_RInvoS")).toInt();
    // expected is every bill both runs on this server saved, warm-up rounds included.
    if (bills != expected || lines != kLines * expected)
        fail(QStringLiteral("the books hold %1 bills and %2 lines, %3 were saved").arg(bills).arg(lines).arg(expected));
    std::fprintf(stderr, "checked: the bare bill's rows equal the service's; the books hold all %d bills\n", bills);
}

void prepareBooks(const QString& home)
{
    AppHome::setHomeDir(home);
    SetServer(nullptr);
    QString error;
    if (!Server().checkServer(&error))
        fail(error);
    // Leftover books of the same name are dropped, so each server starts from the template.
    if (Server().exists(kBooks) && !Server().drop(kBooks, &error))
        fail(error);
    if (!RestoreDatabase(AppHome::resourceFile(QStringLiteral("VexaFundTemp.mdk")), kBooks)
        || !LinkData().ConnectAccountSet(kBooks, false))
        fail(QStringLiteral("cannot make the books"));
    // Item 11, trader 5 and account 2, matching kItem, kTrader and kAccount.
    for (const char* sql : {"insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 0)",
             "insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')",
             "insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')"}) {
        if (!ExecSQL(QString::fromUtf8(sql)))
            fail(QString::fromUtf8(sql));
    }
    // Closed here; each writer process opens the books itself.
    LinkData().CloseAll();
}

QString g_clusterDir; // set when this run started the cluster

PgSettings startCluster()
{
    PgSettings pg;
    // With TARN_PG_SOCKET set, that cluster is used and nothing is started or stopped.
    if (qEnvironmentVariableIsSet("TARN_PG_SOCKET")) {
        pg.host = qEnvironmentVariable("TARN_PG_SOCKET");
        pg.port = qEnvironmentVariableIntValue("TARN_PG_PORT");
        pg.user = qEnvironmentVariable("TARN_PG_USER");
    } else {
        QProcess start;
        start.start(QStringLiteral(TARN_SOURCE_DIR "/scripts/pgcluster.sh"), {QStringLiteral("start")});
        if (!start.waitForFinished(120000) || start.exitCode() != 0)
            fail("the PostgreSQL cluster did not start: " + QString::fromUtf8(start.readAllStandardError()));
        for (const QString& line : QString::fromUtf8(start.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            // Each script output line is KEY=value; section(1) keeps everything after the first
            // "=", so "TARN_PG_USER=bench" gives key TARN_PG_USER and value "bench".
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            if (key == QLatin1String("TARN_PG_DIR"))
                g_clusterDir = value;
            else if (key == QLatin1String("TARN_PG_SOCKET"))
                pg.host = value;
            else if (key == QLatin1String("TARN_PG_PORT"))
                pg.port = value.toInt();
            else if (key == QLatin1String("TARN_PG_USER"))
                pg.user = value;
        }
    }
    pg.database = QStringLiteral("postgres");
    return pg;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    AppHome::setResourceDir(QStringLiteral(TARN_RESOURCE_DIR));
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--writer"))
        return writerMain(args);
    // At least 10 rounds; without an argument 200.
    const int rounds = args.size() > 1 ? std::max(10, args[1].toInt()) : 200;

    QTemporaryDir dir;
    const QString liteHome = dir.path() + "/sqlite", pgHome = dir.path() + "/pg";
    QDir().mkpath(liteHome);
    QDir().mkpath(pgHome);
    const PgSettings pg = startCluster();
    {
        // Only the pg home gets this file; Bare reads the same file for its libpq connection.
        QSettings ini(pgHome + "/TarnFund.ini", QSettings::IniFormat);
        ini.setValue(QStringLiteral("Server/Type"), QStringLiteral("PostgreSQL"));
        ini.setValue(QStringLiteral("Server/Host"), pg.host);
        ini.setValue(QStringLiteral("Server/Port"), pg.port);
        ini.setValue(QStringLiteral("Server/Database"), pg.database);
        ini.setValue(QStringLiteral("Server/User"), pg.user);
    }

    struct Row {
        const char* server;
        int writers;
        Result result;
    };
    std::vector<Row> table;
    for (const bool onPg : {false, true}) {
        const QString home = onPg ? pgHome : liteHome;
        std::fprintf(stderr, "%s: making the books ...\n", onPg ? "postgresql" : "sqlite");
        prepareBooks(home);
        int saved = 0;
        for (const int writers : {1, 4}) {
            std::fprintf(stderr, "%s: %d writer(s) ...\n", onPg ? "postgresql" : "sqlite", writers);
            table.push_back({onPg ? "postgresql" : "sqlite", writers, runWriters(home, onPg, writers, rounds)});
            // Two bills per round for every writer: with 200 rounds one writer saves 1 × 220 × 2 =
            // 440 and four save 1760, so checkBooks expects 2200.
            saved += writers * (kWarm + rounds) * 2;
        }
        AppHome::setHomeDir(home);
        if (!LinkData().ConnectAccountSet(kBooks, false))
            fail(QStringLiteral("cannot open the books"));
        for (const Row& row : table) {
            // server is a const char*, so it is compared as a string; only this server's rows are
            // checked, each against the full count.
            if (row.server == std::string(onPg ? "postgresql" : "sqlite"))
                checkBooks(row.result, saved);
        }
        QString error;
        LinkData().CloseAll();
        // Only the PostgreSQL books are dropped; the SQLite file goes with the temporary dir.
        if (onPg && !Server().drop(kBooks, &error))
            std::fprintf(stderr, "bench_bill_save: %s\n", qPrintable(error));
        SetServer(nullptr);
    }

    std::printf("\nincome bill of %d lines, saved new; %d measured rounds per writer after %d to warm up\n", kLines,
        rounds, kWarm);
    std::printf("%-11s %7s %9s %9s %9s %9s %8s %8s %6s\n", "server", "writers", "ours p50", "ours p99", "bare p50",
        "bare p99", "r p50", "r p99", "goal");
    bool met = true;
    for (const Row& row : table) {
        const Result& r = row.result;
        const double op50 = percentile(r.ours, 0.50), op99 = percentile(r.ours, 0.99);
        const double bp50 = percentile(r.bare, 0.50), bp99 = percentile(r.bare, 0.99);
        const bool goal = op50 <= 20 && op99 <= 100;
        // Only the four-writer rows decide whether the goal was met.
        if (row.writers == 4)
            met = met && goal;
        std::printf("%-11s %7d %9.2f %9.2f %9.2f %9.2f %8.2f %8.2f %6s\n", row.server, row.writers, op50, op99, bp50,
            bp99, bp50 > 0 ? op50 / bp50 : 0.0, bp99 > 0 ? op99 / bp99 : 0.0,
            row.writers == 4 ? (goal ? "met" : "MISSED") : "-");
    }
    std::printf("times in ms, wall clock per save; r: ours / bare. Goal with four writers: p50 <= 20 ms, p99 <= 100 ms "
                "through the service: %s\n",
        met ? "met" : "MISSED");
    // The cluster is stopped only when this run started it.
    if (!g_clusterDir.isEmpty())
        QProcess::execute(QStringLiteral(TARN_SOURCE_DIR "/scripts/pgcluster.sh"), {"stop", g_clusterDir});
    return 0;
}
