#pragma once
// The books the report benchmarks run on: ten years of business up to
// 2027-01-05 with about 1,000,000 bill lines — income and expense documents
// of four lines each, the collections and payments that settled about half of
// them line by line, borrowings, lendings and their repayments, advances to
// employees, reimbursements and transfers between four accounts — over 2,000
// traders, 50 employees in a two-level department tree, 100 items, 100
// objects. Dates spread evenly, so a month holds about 1/120 of the rows.
//
// Built once per process with plain sqlite3 in one transaction (the triggers
// keep the settled amounts as the program would), in a temporary program home
// (TARN_BENCH_KEEP=1 keeps it), then opened as the program's account set,
// logged in as the administrator, the clock fixed at 2027-01-05.
//
// Header-only: each benchmark program is one .cpp file.
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariantList>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "AppHome.h"
#include "AppOptions.h"
#include "BenchSqlite.h"
#include "Clock.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "Report.h"
#include "RptBase.h"
#include "SqlText.h"

namespace ReportBench {

inline const QDate kToday(2027, 1, 5);
constexpr int kHistoryDays = 3650;
constexpr int kInvoices = 95000; // of each side
constexpr int kLinesPerBill = 4;
constexpr int kTraders = 2000;
constexpr int kEmps = 50;
constexpr int kItems = 100;
constexpr int kObjects = 100;

namespace detail {

using BenchSqlite::Stmt;
inline void exec(sqlite3* db, const QByteArray& sql)
{
    BenchSqlite::Exec(db, sql);
}
inline quint64 mix(quint64 x)
{
    return BenchSqlite::Mix(x);
}

inline std::string code(int n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0')).toStdString();
}

inline void fillMasters(sqlite3* db)
{
    exec(db,
        "insert into T_Account(KeyID, Code, Name, CashType, Balance) values"
        " (1, '0001', '现金', 0, 500000000000), (2, '0002', '工商银行', 1, 3000000000000),"
        " (3, '0003', '建设银行', 1, 1000000000000), (4, '0004', '支付宝', 2, 0);"
        "insert into T_Settle(KeyID, Code, Name) values (1, '01', '现金'), (2, '02', '转账支票'), (3, '03', '电汇');"
        "insert into T_Area(KeyID, Code, Name) values (1, '01', '华东'), (2, '02', '华南'), (3, '03', '华北');"
        "insert into T_ItemTp(KeyID, Code, Name) values (1, '01', '经营收支'), (2, '02', '费用'), (3, '0201', '办公');"
        "insert into T_ObjectTp(KeyID, Code, Name) values (1, '01', '项目'), (2, '02', '合同');");
    Stmt dept(db, "insert into T_Dept(KeyID, Code, Name) values(?, ?, ?)");
    for (int i = 1; i <= 3; ++i) {
        dept.run(i, code(i, 4), QStringLiteral("事业部%1").arg(i).toStdString());
        for (int j = 1; j <= 3; ++j)
            dept.run(i * 10 + j, code(i, 4) + code(j, 4), QStringLiteral("事业部%1组%2").arg(i).arg(j).toStdString());
    }
    Stmt emp(db, "insert into T_Emp(KeyID, Code, Name, DeptID, RepFlag) values(?, ?, ?, ?, 1)");
    for (int i = 1; i <= kEmps; ++i)
        emp.run(i, code(i, 4), QStringLiteral("职员%1").arg(i).toStdString(), (i % 3 + 1) * 10 + i % 3 + 1);
    Stmt trader(db, "insert into T_Trader(KeyID, Code, Name, AreaID, ClientFlag, VendorFlag) values(?, ?, ?, ?, 1, 1)");
    for (int i = 1; i <= kTraders; ++i)
        trader.run(i, code(i, 5), QStringLiteral("往来单位%1有限公司").arg(i).toStdString(), i % 3 + 1);
    Stmt item(db, "insert into T_Item(KeyID, Code, Name, ItemTpID, IncomeFlag, OutgoFlag) values(?, ?, ?, ?, 1, 1)");
    for (int i = 1; i <= kItems; ++i)
        item.run(i, code(i, 4), QStringLiteral("收支明细%1").arg(i).toStdString(), i % 3 + 1);
    Stmt object(db, "insert into T_Object(KeyID, Code, Name, ObjectTpID) values(?, ?, ?, ?)");
    for (int i = 1; i <= kObjects; ++i)
        object.run(i, code(i, 4), QStringLiteral("项目%1").arg(i).toStdString(), i % 2 + 1);
}

// Invoices (income and expense) with their lines, then the collections and
// payments that settled about half of them, then the rest of the bill types.
inline void fillBills(sqlite3* db)
{
    std::vector<std::string> dates;
    for (int d = -kHistoryDays - 10; d <= 10; ++d)
        dates.push_back(kToday.addDays(d).toString(Qt::ISODate).toStdString());
    auto date = [&](int day) -> const std::string& { return dates[size_t(day + kHistoryDays + 10)]; };
    auto dayOf = [](int i, int n) { return -kHistoryDays + int(qint64(i) * kHistoryDays / n); };
    const std::string brief = "按合同分批结算";

    for (const char* side : {"R", "P"}) {
        const bool income = side[0] == 'R';
        const QByteArray head = QString("insert into M_%1Invo(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, "
                                        "TradTempFlag, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, "
                                        "TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, Remark) "
                                        "values(?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, 30, ?, ?, ?, ?)")
                                    .arg(side)
                                    .toUtf8();
        const QByteArray line = QString("insert into M_%1InvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, "
                                        "ObjectTpID, ObjectID) values(?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(side)
                                    .toUtf8();
        const QByteArray settle
            = QString("insert into M_%1(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, DeptID, RepID, OuterFlag, "
                      "TraderID, EmpID, BillKind, UsePreFlag, TotalAmt, FactAmt, AccountID, SettleID, Remark) "
                      "values(?, ?, ?, 1, 0, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, '')")
                  .arg(income ? "Coll" : "Pay")
                  .toUtf8();
        const QByteArray settleLine = QString("insert into M_%1S(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) "
                                              "values(?, ?, ?, ?, ?, ?)")
                                          .arg(income ? "Coll" : "Pay")
                                          .toUtf8();
        Stmt bill(db, head.constData()), lines(db, line.constData());
        Stmt settleBill(db, settle.constData()), settleLines(db, settleLine.constData());
        int settleKey = 0;
        for (int i = 1; i <= kInvoices; ++i) {
            const quint64 r = mix(quint64(i) * 2 + (income ? 0 : 1));
            const int day = dayOf(i, kInvoices);
            const bool outer = r % 10 != 0; // one in ten with an employee
            const int emp = int((r >> 12) % kEmps) + 1;
            const std::optional<int> trader = outer ? std::optional<int>(int(r % kTraders) + 1) : std::nullopt;
            const std::optional<int> party = outer ? std::nullopt : std::optional<int>(emp);
            const int dept = int((r >> 20) % 3 + 1) * 10 + int((r >> 22) % 3) + 1;
            const bool audited = !(day > -30 && r % 5 == 0);
            qint64 total = 0, done = 0;
            qint64 amt[kLinesPerBill], doneAmt[kLinesPerBill];
            for (int s = 0; s < kLinesPerBill; ++s) {
                amt[s] = qint64((mix(r + s) % 50000) + 100) * 100;
                doneAmt[s] = (r >> 30) % 3 == 0 ? amt[s] : 0; // one in three paid on the bill
                total += amt[s];
                done += doneAmt[s];
            }
            const std::string billCode = (income ? "R" : "P") + std::to_string(i);
            bill.run(i, billCode, date(day), int(audited), dept, emp, int(outer), trader, party, total, done,
                date(std::min(day + 30, 10)), int(r % 3) + 1, int(r % 3) + 1, std::string());
            for (int s = 0; s < kLinesPerBill; ++s) {
                const quint64 q = mix(r + 100 + s);
                lines.run(i, s + 1, s + 1, int(q % kItems) + 1, s == 0 ? brief : std::string(), amt[s], doneAmt[s],
                    int(q % 2) + 1, int((q >> 8) % kObjects) + 1);
            }
            // Not paid on the bill: half are settled by one collection (payment) a month later.
            if (done == 0 && audited && (r >> 34) % 2 == 0 && day + 30 <= 0) {
                ++settleKey;
                settleBill.run(settleKey, (income ? "C" : "Y") + std::to_string(i), date(day + 30), dept,
                    int((r >> 40) % kEmps) + 1, int(outer), trader, party, total, total, int(r % 3) + 1,
                    int(r % 3) + 1);
                for (int s = 0; s < kLinesPerBill; ++s)
                    settleLines.run(settleKey, s + 1, s + 1, i, s + 1, amt[s]);
            }
        }
    }

    // Borrowings and lendings with their repayments, advances and reimbursements, transfers.
    Stmt borrow(db,
        "insert into M_Borrow(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, TotalAmt, DueDate, "
        "AccountID) values(?, ?, ?, 1, 0, 1, ?, ?, ?, 2)");
    Stmt lend(db,
        "insert into M_Lend(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, TotalAmt, DueDate, "
        "AccountID) values(?, ?, ?, 1, 0, 1, ?, ?, ?, 2)");
    Stmt brepay(db,
        "insert into M_BRepay(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, TotalAmt, "
        "AccountID) values(?, ?, ?, 1, 0, 1, ?, ?, 2)");
    Stmt brepayS(db, "insert into M_BRepayS(KeyID, SecID, RowNo, RefKeyID, Amt) values(?, 1, 1, ?, ?)");
    Stmt lrepay(db,
        "insert into M_LRepay(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, OuterFlag, TraderID, TotalAmt, "
        "AccountID) values(?, ?, ?, 1, 0, 1, ?, ?, 2)");
    Stmt lrepayS(db, "insert into M_LRepayS(KeyID, SecID, RowNo, RefKeyID, Amt) values(?, 1, 1, ?, ?)");
    Stmt loan(db,
        "insert into M_Loan(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, EmpID, TotalAmt, DueDate, AccountID) "
        "values(?, ?, ?, 1, 0, ?, ?, ?, 1)");
    Stmt reim(db,
        "insert into M_Reim(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, DeptID, RepID, EmpID, ReimAmt, RepayAmt, "
        "TotalAmt, AccountID) values(?, ?, ?, 1, 0, ?, ?, ?, ?, 0, ?, 1)");
    Stmt reimSA(db,
        "insert into M_ReimSA(KeyID, SecID, RowNo, ItemID, Brief, Amt, ObjectTpID, ObjectID) "
        "values(?, 1, 1, ?, '差旅费', ?, 1, ?)");
    Stmt transfer(db,
        "insert into M_Transfer(KeyID, BillCode, BillDate, AudiFlag, VoidFlag, TotalAmt, OutAccID, InAccID) "
        "values(?, ?, ?, 1, 0, ?, ?, ?)");
    constexpr int kOthers = 5000;
    for (int i = 1; i <= kOthers; ++i) {
        const quint64 r = mix(quint64(i) + 7777777);
        const int day = dayOf(i, kOthers);
        const qint64 amount = qint64(r % 200000 + 1000) * 100;
        const int trader = int(r % kTraders) + 1;
        const int emp = int((r >> 16) % kEmps) + 1;
        const std::string n = std::to_string(i);
        borrow.run(i, "J" + n, date(day), trader, amount, date(std::min(day + 90, 10)));
        lend.run(i, "L" + n, date(day), trader, amount / 2, date(std::min(day + 90, 10)));
        if (day + 60 <= 0) {
            brepay.run(i, "JH" + n, date(day + 60), trader, amount);
            brepayS.run(i, i, amount);
            lrepay.run(i, "LH" + n, date(day + 60), trader, amount / 2);
            lrepayS.run(i, i, amount / 2);
        }
        loan.run(i, "Z" + n, date(day), emp, amount / 10, date(std::min(day + 30, 10)));
        reim.run(i, "BX" + n, date(day), int((r >> 24) % 3 + 1) * 10 + 1, emp, emp, amount / 20, amount / 20);
        reimSA.run(i, int(r % kItems) + 1, amount / 20, int((r >> 8) % kObjects) + 1);
        transfer.run(i, "ZZ" + n, date(day), amount / 5, int(r % 2) + 1, int(r % 2) + 3);
    }
}

struct Books {
    QTemporaryDir* home = nullptr;
    QString name;
    QString file;
};

inline Books& books()
{
    static Books b;
    return b;
}

} // namespace detail

// Builds the books once per process and opens them as the account set.
inline QString OpenBooks()
{
    using namespace detail;
    Books& b = books();
    if (b.file.isEmpty()) {
        const auto started = std::chrono::steady_clock::now();
        b.home = new QTemporaryDir;
        if (qEnvironmentVariableIsSet("TARN_BENCH_KEEP")) {
            b.home->setAutoRemove(false);
            std::fprintf(stderr, "books kept in %s\n", qPrintable(b.home->path()));
        }
        AppHome::setHomeDir(b.home->path());
        Clock::setFixedDate(kToday);
        SetServer(std::make_unique<SqliteServer>(b.home->path() + "/Data"));
        b.name = QStringLiteral("VexaFund_ReportBench");
        if (!Server().create(b.name))
            qFatal("cannot create %s", qPrintable(b.name));
        b.file = Server().fileOf(b.name);
        sqlite3* db = nullptr;
        if (sqlite3_open(b.file.toUtf8().constData(), &db) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(b.file));
        exec(
            db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-400000; PRAGMA temp_store=MEMORY");
        exec(db, "begin");
        exec(db, SqlResource(QStringLiteral(":/sql/data/AccountSet.sql")).toUtf8());
        exec(db, SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")).toUtf8());
        fillMasters(db);
        fillBills(db);
        exec(db, "commit");
        exec(db, "analyze");
        sqlite3_close(db);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "built the report books in %.1f s\n", seconds);
    }
    if (!LinkData().ConnectAccountSet(b.name, false))
        qFatal("cannot connect to %s", qPrintable(b.name));
    CreateFundOptions();
    LoadUDNames();
    CurrLogin.OpID = 1;
    CurrLogin.OpName = QStringLiteral("系统管理员");
    LoadOperatorRights(1);
    ListData().CloseLookups();
    return b.file;
}

// The bare baseline: the statement through sqlite3 on the books' file, every
// column of every row read, on a connection with the program's page cache.
inline double BareSeconds(const QString& file, const QString& sql, const QVariantList& binds = {})
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(file));
    RegisterSqlHelpers(db);
    detail::exec(db, "PRAGMA cache_size=-65536");
    const auto started = std::chrono::steady_clock::now();
    // A window that computes its rows in code may run several statements,
    // given as one text separated by ";": each one runs, the binds go to the first.
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    volatile qint64 sink = 0;
    for (bool first = true; next && *next; first = false) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, next, -1, &q, &next) != SQLITE_OK)
            qFatal("%s\n%s", sqlite3_errmsg(db), text.constData());
        if (!q)
            break; // only blanks were left
        for (int i = 0; first && i < binds.size(); ++i) {
            const QVariant& v = binds[i];
            if (v.isNull())
                sqlite3_bind_null(q, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(q, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(q, i + 1, v.toDouble());
            else
                sqlite3_bind_text(q, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(q) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                sink = sink + sqlite3_column_bytes(q, c);
        }
        sqlite3_finalize(q);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    sqlite3_close(db);
    return seconds;
}

// What a window's runs measured: its time per run, the bare statement's time
// and the rows shown.
struct Result {
    double window = 0;
    double bare = 0;
    int rows = 0;
};

inline std::map<std::string, Result>& Results()
{
    static std::map<std::string, Result> results;
    return results;
}

// Times the window's Refresh once per iteration (the window has run once, so
// the cache is warm), then the bare statement, and keeps both under `key`.
inline void TimeRefresh(benchmark::State& state, TRptBaseGridForm* w, const std::string& key, const QString& file)
{
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        w->Refresh();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(s);
        seconds += s;
        ++runs;
    }
    Result& r = Results()[key];
    r.window = runs ? seconds / runs : 0;
    r.rows = w->Report->recordset().rowCount();
    r.bare = BareSeconds(file, w->ReportSQL(), w->ReportBinds());
    state.counters["rows"] = r.rows;
}

// The table printed at the end of a run: time, bare time and their ratio.
inline void PrintResults()
{
    std::printf("\n%-22s %8s %10s %10s %7s\n", "window", "rows", "window s", "bare s", "ratio");
    for (const auto& [key, r] : Results())
        std::printf("%-22s %8d %10.3f %10.3f %7.2f\n", key.c_str(), r.rows, r.window, r.bare,
            r.bare > 0 ? r.window / r.bare : 0.0);
}

// A window (made on the books of OpenBooks) over the period at `period` in its
// list, run once there (so the cache is warm), then timed; the window goes
// afterwards.
inline void TimePeriodWindow(benchmark::State& state, TRptBasePeriodForm* w, int period, const std::string& key)
{
    const QString file = OpenBooks();
    w->cmbPeriod->setCurrentIndex(period);
    emit w->cmbPeriod->activated(period);
    TimeRefresh(state, w, key, file);
    delete w;
}

// Registers a window's benchmark: three runs (TARN_BENCH_ITER=n for more,
// under a profiler), timed by the window's own clock.
inline void AddWindow(const std::string& name, std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(
            qEnvironmentVariableIntValue("TARN_BENCH_ITER") > 0 ? qEnvironmentVariableIntValue("TARN_BENCH_ITER") : 3);
}

// Runs the registered benchmarks and prints the table.
inline int RunWindows(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintResults();
    benchmark::Shutdown();
    return 0;
}

} // namespace ReportBench
