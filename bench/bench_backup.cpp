// Backing up and restoring an account set of 1,000,000 invoice lines (100,000
// income documents of 10 lines each): the time of "数据备份" and of "恢复",
// the latter with the backup's check and the swap into place included.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "AppHome.h"
#include "DbServer.h"
#include "LinkDM.h"

namespace {
// With kLinesPerBill these give the 100000 × 10 = 1,000,000 rows that fillInvoices adds to
// M_RInvoS, which BM_RestoreAccountSet counts back as "lines".
constexpr int kBills = 100000;
constexpr int kLinesPerBill = 10;

// Also the built-once flag: buildAccountSet returns at once while it is set, so both benchmarks
// share one account set and one backup path, and main deletes it last, taking the temporary home
// with it.
QTemporaryDir* g_dir = nullptr;
QString g_backup;

void fillInvoices(QSqlDatabase db);

// The account set comes from the template; when the template has no bill tables
// yet, tables of the same shape stand in.
void buildAccountSet()
{
    if (g_dir)
        return;
    g_dir = new QTemporaryDir;
    AppHome::setHomeDir(g_dir->path());
    SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    const QString templ = AppHome::resourceFile("VexaFundTemp.mdk");
    // When the template file is missing or its restore fails, an empty account set is created
    // instead, and the "create table if not exists" statements in fillInvoices supply the bill
    // tables.
    if (!QFileInfo::exists(templ) || !Server().restore(templ, "VexaFund_Bench"))
        Server().create("VexaFund_Bench");
    LinkData().ConnectAccountSet("VexaFund_Bench", false);
    fillInvoices(LinkData().UserDB());
    // The connection used for filling is closed before any backup or restore runs.
    LinkData().CloseUserDB();
    g_backup = g_dir->path() + "/Bench-120521.mdk";
}

void fillInvoices(QSqlDatabase db)
{
    ExecSQLBatch(db,
        "create table if not exists M_RInvo(KeyID integer primary key, BillCode varchar(32), BillDate text,"
        " TotalAmt integer default 0, Remark varchar(512));"
        "create table if not exists M_RInvoS(KeyID integer not null references M_RInvo(KeyID) on delete cascade,"
        " SecID integer not null, RowNo integer, Brief varchar(255), Amt integer default 0, FnshAmt integer default 0,"
        " primary key (KeyID, SecID));"
        // What makes a backup one of an account set: its options and its version.
        "create table if not exists T_Options(KeyID integer primary key, Name varchar(64), TxtValue varchar(4096),"
        " BinValue blob);"
        "create table if not exists Z_DBVersion(KeyID integer primary key, Version varchar(32), ReleaseDate text);"
        "insert or ignore into Z_DBVersion(KeyID, Version) values(1, 'ASV120521');");
    // One transaction around all 1,100,000 inserts, so they are written in a single commit rather
    // than one per row.
    db.transaction();
    QSqlQuery bill(db), line(db);
    bill.prepare("insert into M_RInvo(KeyID, BillCode, BillDate, TotalAmt, Remark) values(?, ?, ?, ?, ?)");
    line.prepare("insert into M_RInvoS(KeyID, SecID, RowNo, Brief, Amt) values(?, ?, ?, ?, ?)");
    for (int k = 1; k <= kBills; ++k) {
        // Spreads bills over 120 months: k = 125 gives month 5, so period "2003-06-", BillCode
        // "2003-06-00125" and BillDate "2003-06-15".
        const int month = k % 120;
        const QString period = QStringLiteral("%1-%2-").arg(2003 + month / 12).arg(month % 12 + 1, 2, 10, QChar('0'));
        bill.bindValue(0, k);
        bill.bindValue(1, period + QString::number(k).rightJustified(5, '0'));
        bill.bindValue(2, period + "15");
        // Ten lines of 1234500 each, so a head's total equals the sum of its lines.
        bill.bindValue(3, qint64(kLinesPerBill) * 1234500);
        bill.bindValue(4, QStringLiteral("第%1号收入单").arg(k));
        bill.exec();
        for (int s = 1; s <= kLinesPerBill; ++s) {
            line.bindValue(0, k);
            line.bindValue(1, s);
            line.bindValue(2, s);
            line.bindValue(3, QStringLiteral("服务费 %1-%2").arg(k).arg(s));
            line.bindValue(4, qint64(1234500));
            line.exec();
        }
    }
    db.commit();
}

void BM_BackupAccountSet(benchmark::State& state)
{
    buildAccountSet();
    for (auto _ : state) {
        // Every iteration writes the same backup file again; a failure marks the run as skipped
        // with that message.
        if (!Server().backup("VexaFund_Bench", g_backup))
            state.SkipWithError("backup failed");
    }
    // Size in MiB of the backup file the last iteration wrote.
    state.counters["MB"] = double(QFileInfo(g_backup).size()) / (1024.0 * 1024.0);
}

void BM_RestoreAccountSet(benchmark::State& state)
{
    buildAccountSet();
    // Makes the backup itself when the backup benchmark has not left one.
    if (!QFileInfo::exists(g_backup))
        Server().backup("VexaFund_Bench", g_backup);
    for (auto _ : state) {
        if (!RestoreDatabase(g_backup, "VexaFund_Restored"))
            state.SkipWithError("restore failed");
        LinkData().CloseUserDB();
    }
    // Counted once after the timed loop, so the count is outside the measured time; with no row
    // returned the text is empty and the counter becomes 0.
    const QString lines = [] {
        LinkData().ConnectAccountSet("VexaFund_Restored", false);
        QSqlQuery q(LinkData().UserDB());
        q.exec("select count(*) from M_RInvoS");
        return q.next() ? q.value(0).toString() : QString();
    }();
    state.counters["lines"] = lines.toDouble();
    LinkData().CloseUserDB();
}

// Registered first, so in the default order the backup runs first and leaves the file the restore
// reads.
BENCHMARK(BM_BackupAccountSet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreAccountSet)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Connections are closed before g_dir is deleted, which removes the temporary home with its
    // account sets and backup.
    LinkData().CloseAll();
    delete g_dir;
    return 0;
}
