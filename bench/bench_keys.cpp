// Key and code allocation against tables of 1,000,000 rows: each call must be an
// index lookup (well under 1 ms), never a scan.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "AppHome.h"
#include "DbServer.h"
#include "LinkDM.h"

namespace {
// Both tables get this many rows, so each allocation routine is timed against a full-size table
// rather than an empty one.
constexpr int kRows = 1000000;

QTemporaryDir* g_dir = nullptr;

// Builds the books once per process; every benchmark calls it before its timed loop, so the build
// cost never lands inside a measurement.
void buildDatabase()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    // The directory lives until main deletes it, after the connections are closed.
    g_dir = new QTemporaryDir;
    // Points the home folder and the SQLite server's data folder into the temporary directory, so
    // the books vanish with it.
    AppHome::setHomeDir(g_dir->path());
    SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    Server().create("VexaFund_Bench");
    LinkData().ConnectAccountSet("VexaFund_Bench", false);
    QSqlDatabase db = LinkData().UserDB();
    ExecSQLBatch(db,
        "create table T_CurrMaxID(KeyID integer primary key, TableName varchar(32), CurrMaxID integer);"
        "create table T_Item(KeyID integer primary key, Code varchar(32), Name varchar(255));"
        "create table M_RInvo(KeyID integer primary key, BillCode varchar(32), BillDate text);");
    // All 2,000,000 inserts share one transaction; without it SQLite would commit each statement
    // on its own.
    db.transaction();
    QSqlQuery items(db), bills(db);
    items.prepare("insert into T_Item(KeyID, Code, Name) values(?, ?, ?)");
    bills.prepare("insert into M_RInvo(KeyID, BillCode, BillDate) values(?, ?, ?)");
    for (int i = 1; i <= kRows; ++i) {
        // Codes of mixed widths, as master data with child levels has them.
        items.bindValue(0, i);
        // Mixed widths: i=4 gives "00000004", while i=5 gives "0005". Since i%9000 wraps, i=9001
        // also gives "0001", so four-digit codes repeat.
        items.bindValue(1,
            i % 4 == 0 ? QString::number(i).rightJustified(8, '0') : QString::number(i % 9000).rightJustified(4, '0'));
        items.bindValue(2, QStringLiteral("项目%1").arg(i));
        items.exec();
        // 1,000,000 bills spread over 100 months, 10,000 a month (4 and 5 digit serials).
        const int month = i % 100;
        const QString period = QStringLiteral("%1-%2-").arg(2000 + month / 12).arg(month % 12 + 1, 2, 10, QChar('0'));
        bills.bindValue(0, i);
        bills.bindValue(1, period + QString::number(i / 100 + 1).rightJustified(i / 100 + 1 > 9999 ? 5 : 4, '0'));
        bills.bindValue(2, period + "01");
        bills.exec();
    }
    db.commit();
    // The indexes are built once after the load rather than kept up during it; analyze gives the
    // planner statistics for them.
    ExecSQLBatch(db,
        "create index IX_T_Item_Code on T_Item(Code);"
        "create index IX_M_RInvo_BillCode on M_RInvo(BillCode);analyze;");
}

void BM_NewKeyID(benchmark::State& state)
{
    buildDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(NewKeyID("T_Item"));
}

void BM_NewBillCode(benchmark::State& state)
{
    buildDatabase();
    const QSqlDatabase db = LinkData().UserDB();
    // 2003-05 is month 40 in the scheme above, whose 10,000 bills mix four- and five-digit
    // serials.
    const QDate busyMonth(2003, 5, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewBillCode(db, "M_RInvo", "", 4, busyMonth));
}

void BM_NewListCode(benchmark::State& state)
{
    buildDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(NewListCode("T_Item"));
}

// Microseconds, to fit the sub-millisecond target.
BENCHMARK(BM_NewKeyID)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewBillCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewListCode)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Connections close before the temporary directory and its files are deleted.
    LinkData().CloseAll();
    delete g_dir;
    return 0;
}
