// The bill search over books with 1,000,000 bill lines (150,000 bills of all
// eleven types over five years): all types, one year and a remark that
// contains a word. The window's search (statement, conditions, every row read
// into the result set) must answer in under 1 s and within 3x the bare query
// that reads the same bills through sqlite3 on the same file, in the same run.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

#include "AppHome.h"
#include "DataSet.h"
#include "DbServer.h"
#include "FilterBillForm.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "SqlText.h"

namespace {
QTemporaryDir* g_dir = nullptr;

// The year being searched; the bare queries use BillDate < 2023-01-01 as their upper bound, so
// every date in 2022 counts.
const char* const kFrom = "2022-01-01";
const char* const kTo = "2022-12-31";
// Every tenth generated remark contains this word.
const char* const kWord = "月结";

void exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    // On failure, prints the error (or ? if there is none) and the SQL, then aborts, so a failed
    // fill stops the run before anything is timed.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", error ? error : "?", qPrintable(sql));
        sqlite3_free(error);
        std::abort();
    }
}

// Bills of one table, numbered 1..count: a day in 2020..2024, one remark in ten
// holds the word, counterparts and accounts taken in turn.
QString billsOf(const QString& table, int count, const QString& columns, const QString& values)
{
    // For example, i = 10 gives code B000010, remark 月结货款10, AudiFlag 0 and TotalAmt 100000, while
    // i = 7 gives 日常业务7 with AudiFlag 1. An empty columns or values argument adds nothing;
    // otherwise it is appended after a comma.
    return QStringLiteral("insert into %1(KeyID, BillCode, BillDate, ModiOpID, AudiFlag, VoidFlag, RedFlag, "
                          "TradTempFlag, Remark, TotalAmt%3) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < %2) "
                          "select i, printf('B%06d', i), date('2020-01-01', '+' || (i % 1826) || ' days'), 1, "
                          "i % 2, 0, 0, 0, case when i % 10 = 0 then '月结货款' || i else '日常业务' || i end, "
                          "(i % 997) * 10000%4 from n")
        .arg(table)
        .arg(count)
        .arg(columns.isEmpty() ? QString() : ", " + columns)
        .arg(values.isEmpty() ? QString() : ", " + values);
}

QString linesOf(const QString& table, int bills, int perBill, const QString& columns, const QString& values)
{
    return QStringLiteral("insert into %1(KeyID, SecID, RowNo, Amt%4) "
                          "with recursive n(i) as (select 0 union all select i + 1 from n where i < %2 * %3 - 1) "
                          "select i / %3 + 1, i % %3 + 1, i % %3 + 1, (i % 101) * 10000%5 from n")
        .arg(table)
        .arg(bills)
        .arg(perBill)
        .arg(columns.isEmpty() ? QString() : ", " + columns)
        .arg(values.isEmpty() ? QString() : ", " + values);
}

void buildDatabase()
{
    if (g_dir)
        return;
    g_dir = new QTemporaryDir;
    AppHome::setHomeDir(g_dir->path());
    SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    Server().create("VexaFund_Search");
    LinkData().ConnectAccountSet("VexaFund_Search", false);
    QSqlDatabase db = LinkData().UserDB();
    db.transaction();
    ExecSQLBatch(db, SqlResource(":/sql/data/AccountSet.sql"));
    ExecSQLBatch(db, SqlResource(":/sql/data/AccountSetInit.sql"));
    db.commit();

    sqlite3* raw = nullptr;
    sqlite3_open(db.databaseName().toUtf8().constData(), &raw);
    exec(raw, "begin");
    exec(raw, "insert into T_Item(KeyID, Code, Name, Closed) values(1, '0101', '货款', 0)");
    exec(raw, "insert into T_Account(KeyID, Code, Name, Closed) values(1, '01', '现金', 0), (2, '02', '基本户', 0)");
    exec(raw,
        "insert into T_Trader(KeyID, Code, Name, Closed) with recursive n(i) as (select 1 union all select i + 1 "
        "from n where i < 200) select i, printf('T%04d', i), '单位' || i, 0 from n");
    exec(raw,
        "insert into T_Emp(KeyID, Code, Name, Closed) with recursive n(i) as (select 1 union all select i + 1 "
        "from n where i < 50) select i, printf('E%04d', i), '员工' || i, 0 from n");
    // Four bills in five have an outside trader (OuterFlag 1, TraderID i % 200 + 1), and the fifth
    // has employee i % 50 + 1 instead; the account alternates between 1 and 2. So i = 5 gives
    // OuterFlag 0, EmpID 6 and AccountID 2.
    const QString trader = QStringLiteral("OuterFlag, TraderID, EmpID, AccountID");
    const QString traderValues = QStringLiteral("i % 5 <> 0, case when i % 5 <> 0 then i % 200 + 1 end, "
                                                "case when i % 5 = 0 then i % 50 + 1 end, i % 2 + 1");
    // 1,000,000 lines: 300,000 + 300,000 + 100,000 + 100,000 + 50,000 + 50,000 + 100,000.
    exec(raw, billsOf("M_RInvo", 30000, trader, traderValues));
    exec(raw, linesOf("M_RInvoS", 30000, 10, "ItemID", "1"));
    exec(raw, billsOf("M_PInvo", 30000, trader, traderValues));
    exec(raw, linesOf("M_PInvoS", 30000, 10, "ItemID", "1"));
    exec(raw, billsOf("M_Coll", 20000, trader, traderValues));
    exec(raw, linesOf("M_CollS", 20000, 5, QString(), QString()));
    exec(raw, billsOf("M_Pay", 20000, trader, traderValues));
    exec(raw, linesOf("M_PayS", 20000, 5, QString(), QString()));
    exec(raw, billsOf("M_BRepay", 5000, trader, traderValues));
    exec(raw, linesOf("M_BRepayS", 5000, 10, QString(), QString()));
    exec(raw, billsOf("M_LRepay", 5000, trader, traderValues));
    exec(raw, linesOf("M_LRepayS", 5000, 10, QString(), QString()));
    // Reimbursements carry an employee and an account but no trader; borrowing, lending, transfers
    // and loans get no line tables.
    exec(raw, billsOf("M_Reim", 10000, "EmpID, AccountID", "i % 50 + 1, i % 2 + 1"));
    exec(raw, linesOf("M_ReimSA", 10000, 10, "ItemID", "1"));
    exec(raw, billsOf("M_Borrow", 5000, trader, traderValues));
    exec(raw, billsOf("M_Lend", 5000, trader, traderValues));
    // The two accounts always differ: i = 1 gives out 2 and in 1, and i = 2 gives out 1 and in 2.
    exec(raw, billsOf("M_Transfer", 10000, "OutAccID, InAccID", "i % 2 + 1, 2 - i % 2"));
    exec(raw, billsOf("M_Loan", 10000, "EmpID, AccountID", "i % 50 + 1, i % 2 + 1"));
    exec(raw, "commit");
    // Statistics are gathered after the fill, so both the window's query and the bare query are
    // planned on the filled tables.
    exec(raw, "analyze");
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(raw,
        "select (select count(*) from M_RInvoS) + (select count(*) from M_PInvoS) + (select count(*) from M_CollS)"
        " + (select count(*) from M_PayS) + (select count(*) from M_BRepayS) + (select count(*) from M_LRepayS)"
        " + (select count(*) from M_ReimSA)",
        -1, &count, nullptr);
    // Aborts unless the seven line tables hold exactly the planned 1,000,000 lines.
    if (sqlite3_step(count) != SQLITE_ROW || sqlite3_column_int(count, 0) != 1000000) {
        std::fprintf(stderr, "the books hold %d bill lines, not 1,000,000\n", sqlite3_column_int(count, 0));
        std::abort();
    }
    sqlite3_finalize(count);
    sqlite3_close(raw);
    CurrLogin.OpID = 1;
    // The work date lies inside the filled span of 2020 to 2024.
    CurrLogin.WorkDate = QDate(2024, 6, 1);
    LoadOperatorRights(1);
}

// The same bills read straight from the eleven tables through sqlite3: the
// columns the search shows that the bill rows hold, every cell read.
struct Bare {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // The eleven selects share the numbered parameters ?1, ?2 and ?3, so three binds cover them
    // all. The union is ordered by date, then code, and is prepared once per benchmark.
    Bare()
    {
        sqlite3_open(LinkData().UserDB().databaseName().toUtf8().constData(), &db);
        QStringList parts;
        for (const char* t : {"M_RInvo", "M_Coll", "M_PInvo", "M_Pay", "M_Borrow", "M_BRepay", "M_Lend", "M_LRepay",
                 "M_Transfer", "M_Loan", "M_Reim"}) {
            parts << QStringLiteral("select KeyID, BillDate, BillCode, ModiOpID, Remark, TotalAmt from %1 "
                                    "where TradTempFlag = 0 and BillDate >= ?1 and BillDate < ?2 and Remark like ?3")
                         .arg(QString::fromLatin1(t));
        }
        const QByteArray sql = (parts.join(" union all ") + " order by 2, 3").toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    }
    ~Bare()
    {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    int run()
    {
        // The word is wrapped in % so that LIKE matches it anywhere in the remark.
        const QByteArray like = QStringLiteral("%%1%").arg(QString::fromUtf8(kWord)).toUtf8();
        sqlite3_reset(stmt);
        // The literals are bound static; the pattern is a local array, so it is bound transient.
        sqlite3_bind_text(stmt, 1, kFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "2023-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, like.constData(), -1, SQLITE_TRANSIENT);
        int rows = 0;
        qint64 check = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                check += sqlite3_column_bytes(stmt, c);
        }
        benchmark::DoNotOptimize(check);
        return rows;
    }
};

// The search window preset to all types, with the year and the word as the
// user would set them.
TFilterBillForm* openSearch()
{
    auto* form = new TFilterBillForm;
    // Each filter's SQL text is recomposed after its operator and values are set.
    form->SetMode(0);
    TModiReport& set = form->ModiReport();
    TFilter& date = set.Filter(set.IndexOfFilter("BillDate"));
    date.Operator = opPeriod;
    date.DateIndex = 24;
    date.Value1 = QString::fromLatin1(kFrom);
    date.Value2 = QString::fromLatin1(kTo);
    TModiReport::ComposeSQLText(date);
    TFilter& remark = set.Filter(set.IndexOfFilter("Remark"));
    remark.Operator = opContains;
    remark.Value1 = remark.Display = QString::fromUtf8(kWord);
    TModiReport::ComposeSQLText(remark);
    return form;
}

void BM_SearchAllTypes(benchmark::State& state)
{
    buildDatabase();
    TFilterBillForm* form = openSearch();
    Bare bare;
    double ours = 0, base = 0;
    int rows = 0, bareRows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        form->btnFindClick();
        // Only the last pass's counts are compared after the loop.
        rows = form->qryBill->recordCount();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        t.restart();
        bareRows = bare.run();
        base += t.nsecsElapsed() / 1e9;
    }
    // The run is marked failed if the window and the bare query disagree, or if nothing was found,
    // since a timing over no rows would prove nothing.
    if (rows != bareRows || rows == 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows found, %2 by the bare query").arg(rows).arg(bareRows)));
    const double n = double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["ours_ms"] = ours / n * 1000;
    state.counters["bare_ms"] = base / n * 1000;
    state.counters["ratio"] = ours / base;
    delete form;
}
BENCHMARK(BM_SearchAllTypes)->UseManualTime()->Unit(benchmark::kMillisecond);
// Income documents of the year with a line of exactly 100.00: the condition
// on lines finds each bill once. Bare: the join with distinct over the same rows.
void BM_SearchIncomeByLineAmount(benchmark::State& state)
{
    buildDatabase();
    TFilterBillForm* form = openSearch();
    // The date filter is set again after the mode change, and the line amount is given as 100, the
    // value stored as 1000000.
    form->SetMode(10);
    TModiReport& set = form->ModiReport();
    TFilter& date = set.Filter(set.IndexOfFilter("BillDate"));
    date.Operator = opPeriod;
    date.DateIndex = 24;
    date.Value1 = QString::fromLatin1(kFrom);
    date.Value2 = QString::fromLatin1(kTo);
    TModiReport::ComposeSQLText(date);
    TFilter& amount = set.Filter(set.IndexOfFilter("Amt"));
    amount.Operator = opEqual;
    amount.Value1 = amount.Display = QStringLiteral("100");
    TModiReport::ComposeSQLText(amount);

    // A connection of its own, with the statement prepared once and finalized after the loop.
    sqlite3* db = nullptr;
    sqlite3_open(LinkData().UserDB().databaseName().toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "select distinct A.KeyID, A.BillDate, A.BillCode, A.ModiOpID, A.Remark, A.TotalAmt from M_RInvo A "
        "join M_RInvoS B on B.KeyID = A.KeyID where A.TradTempFlag = 0 and A.BillDate >= ?1 and A.BillDate < ?2 "
        "and B.Amt = 1000000 order by 2, 3",
        -1, &stmt, nullptr);
    double ours = 0, base = 0;
    int rows = 0, bareRows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        form->btnFindClick();
        rows = form->qryBill->recordCount();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        t.restart();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, kFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "2023-01-01", -1, SQLITE_STATIC);
        bareRows = 0;
        qint64 check = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++bareRows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                check += sqlite3_column_bytes(stmt, c);
        }
        benchmark::DoNotOptimize(check);
        base += t.nsecsElapsed() / 1e9;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The same check as in the all-types search, so an empty or mismatched result is reported as
    // an error rather than as a time.
    if (rows != bareRows || rows == 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows found, %2 by the bare query").arg(rows).arg(bareRows)));
    const double n = double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["ours_ms"] = ours / n * 1000;
    state.counters["bare_ms"] = base / n * 1000;
    state.counters["ratio"] = ours / base;
    delete form;
}
BENCHMARK(BM_SearchIncomeByLineAmount)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Runs offscreen unless a platform is given; the connections are closed before the directory
    // holding the file is deleted.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LinkData().CloseAll();
    delete g_dir;
    return 0;
}
