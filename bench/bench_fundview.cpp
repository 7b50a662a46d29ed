// The fund outlook on books kept for ten years: 100,000, 1,000,000 and
// 3,000,000 bills (income and expense documents, borrowings, lendings,
// advances) with the collections, payments, repayments and reimbursements that
// settled them, about 5 % of the bills still open, and 1,000 periodic
// transactions, projected one year ahead.
//
// Targets: under 1 s over 1,000,000 bills of which 50,000 are open, and a time
// that follows the open bills, not the history. The last case shows the second
// point: the 3,000,000-bill books again after two open bills in three were
// settled, so that they hold as many open bills as the 1,000,000-bill books.
//
// Each case also runs bare: the outlook's own statements through
// sqlite3_prepare_v2 and sqlite3_step on the same file, every column of every row
// read, on a connection with the program's page cache. The table printed at the
// end gives both times (wall clock and processor: the machine may be shared),
// their ratio, the time per row shown, per bill row (an open remainder or the
// cash of a bill not yet audited) and per bill of the books. The rows shown
// also hold some 34,000 projected occurrences of the periodic transactions,
// which cost the same on books of any length.
//
// The books are built once per run in a temporary directory (TARN_BENCH_KEEP=1
// keeps them): plain sqlite3, one transaction, the bill tables' indexes made
// after the rows. Lines are written only where a settling line refers to them.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "AppHome.h"
#include "BenchSqlite.h"
#include "Clock.h"
#include "DataSet.h"
#include "DbServer.h"
#include "FundView.h"
#include "LinkDM.h"
#include "SqlText.h"

namespace {
const QDate kToday(2027, 1, 5);
constexpr int kHistoryDays = 3650;
constexpr int kTradings = 1000;
constexpr int kTraders = 2000;
constexpr int kEmps = 50;
const QString kSqlFile = QStringLiteral(":/sql/masterdata/FundView.sql");

QTemporaryDir* g_dir = nullptr;

FundViewSettings Settings()
{
    return {kToday.addYears(1), true, true};
}

// ---------------------------------------------------------------- plain sqlite3

using BenchSqlite::Exec;
using BenchSqlite::Mix;
using BenchSqlite::Stmt;

// ---------------------------------------------------------------- the books

struct Bill {
    int kind = 0; // 0-3 income, 4-7 expense, 8 borrowing, 9 lending or advance
    bool open = false;
    bool audited = true;
    bool voided = false;
    int day = 0; // bill date, days from today
    int dueDays = 0;
    qint64 total = 0;
    qint64 cash = 0; // received or paid on the bill itself
    qint64 settled = 0; // by a later collection, payment, repayment or reimbursement
    bool settledAudited = true;
};

// Bills in date order over ten years; the newest 4.8 % are open, and one old bill
// in 500 was never settled. Of the open ones some are partly paid on the bill,
// some partly settled, some settled by a bill not yet audited; the newest 1 % are
// half unaudited. One bill in 331 is voided. Closed documents are paid on the bill
// or settled by one audited collection (payment); loans are repaid by one audited
// repayment (reimbursement). Amounts are whole cents.
Bill PlanBill(int i, int n)
{
    const quint64 r = Mix(quint64(i));
    Bill b;
    b.kind = i % 10;
    b.day = -kHistoryDays + int(qint64(i) * kHistoryDays / n);
    b.open = i >= n - qint64(n) * 48 / 1000 || i % 500 == 7;
    b.audited = !(i >= n - n / 100 && r % 2);
    b.voided = i % 331 == 5;
    b.total = qint64(r % 100000 + 100) * 100;
    b.dueDays = b.kind < 8 ? int((r >> 20) % 91) : 30 + int((r >> 20) % 336);
    const int how = int((r >> 40) % 6);
    if (!b.open) {
        if (b.kind < 8 && how % 2)
            b.cash = b.total;
        else
            b.settled = b.total;
    } else {
        if (b.kind < 8)
            b.cash = b.total / 100 * qint64((r >> 48) % 50);
        const qint64 rest = b.total - b.cash;
        if (how == 1)
            b.settled = rest / 100 * 30;
        else if (how == 2) {
            b.settled = rest;
            b.settledAudited = false;
        }
    }
    return b;
}

struct Books {
    QString name;
    int bills = 0;
};

std::map<int, Books> g_books;

// The key each bill gets in its own table, and the tables' names.
struct Keys {
    int rinvo = 0, pinvo = 0, borrow = 0, lend = 0, loan = 0;
    int coll = 0, pay = 0, brepay = 0, lrepay = 0, reim = 0;
};

void Fill(sqlite3* db, int n)
{
    std::vector<std::string> dates;
    for (int d = -kHistoryDays - 10; d <= 800; ++d)
        dates.push_back(kToday.addDays(d).toString(Qt::ISODate).toStdString());
    auto date = [&](int day) -> const std::string& { return dates[size_t(day + kHistoryDays + 10)]; };

    Exec(db,
        "insert into T_Account(KeyID, Code, Name, Balance) values(1, '0001', '现金', 1000000000000);"
        "insert into T_Account(KeyID, Code, Name, Balance) values(2, '0002', '工行', 5000000000000);");
    {
        Stmt trader(db, "insert into T_Trader(KeyID, Code, Name) values(?, ?, ?)");
        for (int i = 1; i <= kTraders; ++i)
            trader.run(i, QString::number(i).rightJustified(5, '0').toStdString(),
                QStringLiteral("往来单位%1有限公司").arg(i).toStdString());
        Stmt emp(db, "insert into T_Emp(KeyID, Code, Name) values(?, ?, ?)");
        for (int i = 1; i <= kEmps; ++i)
            emp.run(i, QString::number(i).rightJustified(4, '0').toStdString(),
                QStringLiteral("职员%1").arg(i).toStdString());
    }

    // The bills first, so that the settling lines find them, then what settled them.
    const char* invoice = "insert into %1(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, TradTempFlag, TraderID, "
                          "TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, Remark) "
                          "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const char* loan = "insert into %1(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, TotalAmt, "
                       "DueDate, AccountID, Remark) values(?, ?, ?, ?, ?, 1, ?, ?, ?, 1, ?)";
    const char* lines = "insert into %1(KeyID, SecID, RowNo, ItemID, Amt) values(?, 1, 1, null, ?)";
    Stmt rinvo(db, QString(invoice).arg("M_RInvo").toUtf8());
    Stmt pinvo(db, QString(invoice).arg("M_PInvo").toUtf8());
    Stmt rinvoS(db, QString(lines).arg("M_RInvoS").toUtf8());
    Stmt pinvoS(db, QString(lines).arg("M_PInvoS").toUtf8());
    Stmt borrow(db, QString(loan).arg("M_Borrow").toUtf8());
    Stmt lend(db, QString(loan).arg("M_Lend").toUtf8());
    Stmt advance(db,
        "insert into M_Loan(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, EmpID, TotalAmt, DueDate, "
        "AccountID, Remark) values(?, ?, ?, ?, ?, ?, ?, ?, 1, ?)");
    std::vector<int> keyOf(static_cast<size_t>(n));
    Keys k;
    const std::string noRemark;
    for (int i = 0; i < n; ++i) {
        const Bill b = PlanBill(i, n);
        const std::string code = "B" + std::to_string(i);
        const int trader = int(Mix(quint64(i) + 77) % kTraders) + 1;
        const qint64 remark = Mix(quint64(i) + 99) % 20;
        const std::string text = remark == 0 ? "按合同分批交货" : std::string();
        if (b.kind < 8) {
            const bool income = b.kind < 4;
            Stmt& ins = income ? rinvo : pinvo;
            const int key = income ? ++k.rinvo : ++k.pinvo;
            keyOf[size_t(i)] = key;
            ins.run(key, code, date(b.day), int(b.audited), int(b.voided), 0, trader, b.total, b.cash, b.dueDays,
                date(b.day + b.dueDays), 1 + i % 2, text);
            if (b.settled)
                (income ? rinvoS : pinvoS).run(key, b.total);
        } else {
            const bool isLend = b.kind == 9 && (i / 10) % 2;
            Stmt& ins = b.kind == 8 ? borrow : isLend ? lend : advance;
            const int key = b.kind == 8 ? ++k.borrow : isLend ? ++k.lend : ++k.loan;
            keyOf[size_t(i)] = key;
            ins.run(key, code, date(b.day), int(b.audited), int(b.voided),
                &ins == &advance ? int(i % kEmps) + 1 : trader, b.total, date(b.day + b.dueDays), text);
        }
    }
    // Periodic transactions on templates of their own, every frequency the program knows.
    const int frequencies[] = {1, 7, 14, 15, 21, 28, 30, 60, 90, 120, 180, 360};
    Stmt trading(db,
        "insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency, NextDate, Closed) "
        "values(?, ?, ?, ?, ?, ?, ?, 0)");
    for (int i = 1; i <= kTradings; ++i) {
        const bool income = i % 2;
        const int ref = income ? ++k.rinvo : ++k.pinvo;
        const qint64 total = qint64(Mix(quint64(i) + 5) % 100000 + 100) * 100;
        (income ? rinvo : pinvo)
            .run(ref, "T" + std::to_string(i), date(0), 0, 0, 1, int(i % kTraders) + 1, total, total / 2, 30, date(30),
                1, noRemark);
        // Daily ones are rare: one in a hundred.
        trading.run(i, "T" + std::to_string(i), QStringLiteral("定期交易%1").arg(i).toStdString(), income ? 10 : 30,
            ref, i % 100 == 0 ? 1 : frequencies[1 + i % 11], date(int(Mix(quint64(i)) % 30)));
    }

    const char* settling = "insert into %1(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, "
                           "BillKind, TotalAmt, FactAmt, AccountID) values(?, ?, ?, ?, 0, 1, ?, 0, ?, ?, 1)";
    const char* repaying = "insert into %1(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, "
                           "TotalAmt, AccountID) values(?, ?, ?, ?, 0, 1, ?, ?, 1)";
    Stmt coll(db, QString(settling).arg("M_Coll").toUtf8());
    Stmt pay(db, QString(settling).arg("M_Pay").toUtf8());
    Stmt collS(db, "insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values(?, 1, 1, ?, 1, ?)");
    Stmt payS(db, "insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values(?, 1, 1, ?, 1, ?)");
    Stmt brepay(db, QString(repaying).arg("M_BRepay").toUtf8());
    Stmt lrepay(db, QString(repaying).arg("M_LRepay").toUtf8());
    Stmt reim(db,
        "insert into M_Reim(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, EmpID, ReimAmt, RepayAmt, "
        "TotalAmt, AccountID) values(?, ?, ?, ?, 0, ?, 0, ?, ?, 1)");
    Stmt brepayS(db, "insert into M_BRepayS(KeyID, SecID, RowNo, RefKeyID, Amt) values(?, 1, 1, ?, ?)");
    Stmt lrepayS(db, "insert into M_LRepayS(KeyID, SecID, RowNo, RefKeyID, Amt) values(?, 1, 1, ?, ?)");
    Stmt reimSB(db, "insert into M_ReimSB(KeyID, SecID, RowNo, RefKeyID, Amt) values(?, 1, 1, ?, ?)");
    for (int i = 0; i < n; ++i) {
        const Bill b = PlanBill(i, n);
        if (!b.settled)
            continue;
        const std::string code = "S" + std::to_string(i);
        const int trader = int(Mix(quint64(i) + 77) % kTraders) + 1;
        const int day = std::min(b.day + b.dueDays, 0);
        const int audited = b.settledAudited ? 1 : 0;
        const int ref = keyOf[size_t(i)];
        if (b.kind < 8) {
            const bool income = b.kind < 4;
            const int key = income ? ++k.coll : ++k.pay;
            (income ? coll : pay).run(key, code, date(day), audited, trader, b.settled, b.settled);
            (income ? collS : payS).run(key, ref, b.settled);
        } else if (b.kind == 8) {
            brepay.run(++k.brepay, code, date(day), audited, trader, b.settled);
            brepayS.run(k.brepay, ref, b.settled);
        } else if ((i / 10) % 2) {
            lrepay.run(++k.lrepay, code, date(day), audited, trader, b.settled);
            lrepayS.run(k.lrepay, ref, b.settled);
        } else {
            // A reimbursement that only clears the advance.
            reim.run(++k.reim, code, date(day), audited, int(i % kEmps) + 1, b.settled, -b.settled);
            reimSB.run(k.reim, ref, b.settled);
        }
    }
}

// Books of n bills in their own database file, built once: plain sqlite3, one
// transaction, the bill tables' indexes made after the rows are in.
const Books& BooksOf(int n)
{
    auto it = g_books.find(n);
    if (it != g_books.end())
        return it->second;
    const auto started = std::chrono::steady_clock::now();
    Books books {QStringLiteral("VexaFund_Bench%1").arg(n), n};
    if (!Server().create(books.name))
        qFatal("cannot create %s", qPrintable(books.name));
    sqlite3* db = nullptr;
    if (sqlite3_open(Server().fileOf(books.name).toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(books.name));
    Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-400000; PRAGMA temp_store=MEMORY");
    Exec(db, "begin");
    Exec(db, SqlResource(QStringLiteral(":/sql/data/AccountSet.sql")).toUtf8());
    Exec(db, SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")).toUtf8());
    std::vector<std::pair<std::string, std::string>> indexes;
    {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
            "select name, sql from sqlite_master where type='index' and sql is not null and tbl_name like 'M!_%' "
            "escape '!'",
            -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW)
            indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        sqlite3_finalize(q);
    }
    for (const auto& [name, sql] : indexes)
        Exec(db, QByteArray("drop index ") + name.c_str());
    Fill(db, n);
    for (const auto& [name, sql] : indexes)
        Exec(db, QByteArray(sql.c_str()));
    Exec(db, "commit");
    sqlite3_close(db);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "built the books of %d bills in %.1f s\n", n, seconds);
    return g_books.emplace(n, books).first->second;
}

// Settles two open bills in three (the rest paid on the bill, the unaudited ones
// audited, the loans cut to what was repaid).
void SettleMostOpenBills(const Books& books)
{
    sqlite3* db = nullptr;
    sqlite3_open(Server().fileOf(books.name).toUtf8().constData(), &db);
    Exec(db, "PRAGMA busy_timeout=5000");
    Exec(db, "begin");
    for (const char* t : {"M_RInvo", "M_PInvo"}) {
        Exec(db,
            QString("update %1 set AudiFlag=1 where VoidFlag=0 and TradTempFlag=0 and AudiFlag=0 and "
                    "TotalDoneAmt<>0 and KeyID % 3 <> 0")
                .arg(t)
                .toUtf8());
        Exec(db,
            QString("update %1 set TotalDoneAmt=TotalAmt - AudiFnshAmt where VoidFlag=0 and TradTempFlag=0 "
                    "and TotalAmt - TotalDoneAmt - AudiFnshAmt<>0 and KeyID % 3 <> 0")
                .arg(t)
                .toUtf8());
    }
    for (const char* t : {"M_Borrow", "M_Lend", "M_Loan"}) {
        Exec(db,
            QString("update %1 set AudiFlag=1 where VoidFlag=0 and AudiFlag=0 and TotalAmt<>0 and KeyID % 3 <> 0")
                .arg(t)
                .toUtf8());
        Exec(db,
            QString(
                "update %1 set TotalAmt=AudiFnshAmt where VoidFlag=0 and TotalAmt - AudiFnshAmt<>0 and KeyID % 3 <> 0")
                .arg(t)
                .toUtf8());
    }
    Exec(db, "commit");
    sqlite3_close(db);
}

// ---------------------------------------------------------------- measuring

struct Figures {
    double ours = 0, oursCpu = 0; // seconds per run, wall clock and processor
    double bare = 0, bareCpu = 0;
    qint64 rows = 0; // rows shown
    qint64 billRows = 0; // of them the bills' (open remainders and cash not yet audited)
};
std::map<std::string, Figures> g_figures;
std::vector<std::string> g_order;

void Connect(const Books& books)
{
    const QString current = LinkData().UserDB().databaseName();
    if (current != Server().fileOf(books.name) && !LinkData().ConnectAccountSet(books.name, false))
        qFatal("cannot connect to %s", qPrintable(books.name));
}

// Wall-clock and processor time of a piece of work; the machine is shared, so
// the two may differ.
struct Timer {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t cpu = std::clock();
    void addTo(double& wallTotal, double& cpuTotal) const
    {
        wallTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        cpuTotal += double(std::clock() - cpu) / CLOCKS_PER_SEC;
    }
};

void Ours(benchmark::State& state, const std::string& label, int n)
{
    const Books& books = BooksOf(n);
    Connect(books);
    DataSet rows;
    TFundView::DefineFields(rows);
    TFundView view;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const Timer t;
        if (!view.Compute(rows, Settings(), LinkData().UserDB())) {
            state.SkipWithError(view.lastError().toUtf8().constData());
            return;
        }
        t.addTo(wall, cpu);
    }
    qint64 billRows = 0;
    for (int i = 0; i < rows.recordCount(); ++i)
        billRows += rows.field(QStringLiteral("KeyID"))->valueAt(i).toInt() > 0;
    Figures& f = g_figures[label];
    f.ours = wall / double(state.iterations());
    f.oursCpu = cpu / double(state.iterations());
    f.rows = rows.recordCount();
    f.billRows = billRows;
    state.counters["rows"] = rows.recordCount();
    state.counters["bill_rows"] = double(billRows);
}

// Every column of every row of the outlook's statements, straight from sqlite3.
void Bare(benchmark::State& state, const std::string& label, int n)
{
    const Books& books = BooksOf(n);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Server().fileOf(books.name).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(books.name));
    Exec(db, "PRAGMA cache_size=-16000");
    const FundViewSettings settings = Settings();
    const QByteArray balance = SqlSection(kSqlFile, QStringLiteral("SQLBalance")).toUtf8();
    const QByteArray bills = FillPlaceholders(SqlSection(kSqlFile, QStringLiteral("SQLFactBill")),
        {QStringLiteral("##SQL001"), TFundView::DateCondition(settings)})
                                 .toUtf8();
    const QByteArray trading = SqlSection(kSqlFile, QStringLiteral("SQLDueBill")).toUtf8();
    const QByteArray before = settings.deadline.addDays(1).toString(Qt::ISODate).toUtf8();
    auto drain = [](sqlite3_stmt* q) {
        qint64 rows = 0;
        qint64 sink = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                if (sqlite3_column_type(q, c) == SQLITE_TEXT)
                    sink += sqlite3_column_bytes(q, c) + (sqlite3_column_text(q, c) != nullptr);
                else
                    sink += sqlite3_column_int64(q, c);
            }
        }
        benchmark::DoNotOptimize(sink);
        return rows;
    };
    double wall = 0, cpu = 0;
    qint64 billRows = 0;
    for (auto _ : state) {
        const Timer t;
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, balance.constData(), -1, &q, nullptr);
        drain(q);
        sqlite3_finalize(q);
        sqlite3_prepare_v2(db, bills.constData(), -1, &q, nullptr);
        sqlite3_bind_text(q, sqlite3_bind_parameter_index(q, ":BeforeDate"), before.constData(), -1, SQLITE_STATIC);
        billRows = drain(q);
        sqlite3_finalize(q);
        sqlite3_prepare_v2(db, trading.constData(), -1, &q, nullptr);
        drain(q);
        sqlite3_finalize(q);
        t.addTo(wall, cpu);
    }
    sqlite3_close(db);
    g_figures[label].bare = wall / double(state.iterations());
    g_figures[label].bareCpu = cpu / double(state.iterations());
    state.counters["bill_rows"] = double(billRows);
}

void Register(const std::string& label, int n, bool settleFirst)
{
    g_order.push_back(label);
    benchmark::RegisterBenchmark(("BM_FundOutlook/" + label).c_str(),
        [=](benchmark::State& state) {
            if (settleFirst) {
                static bool settled = false;
                if (!settled) {
                    SettleMostOpenBills(BooksOf(n));
                    settled = true;
                }
            }
            Ours(state, label, n);
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark(
        ("BM_FundOutlookBare/" + label).c_str(), [=](benchmark::State& state) { Bare(state, label, n); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
}

// Times in ms as wall clock / processor; per row and per bill from the wall clock.
void PrintTable()
{
    std::printf("\n%-11s %9s %8s %8s %15s %15s %6s %8s %9s %8s\n", "books", "bills", "rows", "bill rows", "ours ms",
        "bare ms", "ratio", "us/row", "us/bill r", "ns/bill");
    for (const std::string& label : g_order) {
        auto it = g_figures.find(label);
        if (it == g_figures.end() || it->second.ours == 0)
            continue;
        const Figures& f = it->second;
        const int n = label.rfind("3M", 0) == 0 ? 3000000 : label == "1M" ? 1000000 : 100000;
        std::printf("%-11s %9d %8lld %8lld %7.0f/%-7.0f %7.0f/%-7.0f %6.2f %8.2f %9.2f %8.1f\n", label.c_str(), n,
            f.rows, f.billRows, f.ours * 1e3, f.oursCpu * 1e3, f.bare * 1e3, f.bareCpu * 1e3,
            f.bare > 0 ? f.ours / f.bare : 0.0, f.rows ? f.ours * 1e6 / double(f.rows) : 0.0,
            f.billRows ? f.ours * 1e6 / double(f.billRows) : 0.0, f.ours * 1e9 / n);
    }
    std::printf("rows: all rows shown (bills, periodic transactions, balance and total); bill rows: open remainders\n"
                "and cash of bills not yet audited; ratio: ours / bare, wall clock.\n");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_dir = new QTemporaryDir;
    // TARN_BENCH_KEEP=1 leaves the books behind for a look at them.
    if (qEnvironmentVariableIsSet("TARN_BENCH_KEEP")) {
        g_dir->setAutoRemove(false);
        std::fprintf(stderr, "books kept in %s\n", qPrintable(g_dir->path()));
    }
    AppHome::setHomeDir(g_dir->path());
    Clock::setFixedDate(kToday);
    SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    Register("100k", 100000, false);
    Register("1M", 1000000, false);
    Register("3M", 3000000, false);
    Register("3M-settled", 3000000, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    LinkData().CloseAll();
    delete g_dir;
    return 0;
}
