// Bill lines written through the account set's triggers: 1,000,000 income lines,
// then 300,000 collection lines that each settle a random one of them (the
// trigger adds to that line's FnshAmt). Each iteration is one transaction of
// 10,000 lines; the first and last tenth of the iterations are timed apart, so a
// trigger whose work grew with the tables would show a falling rate.
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ctime>
#include <random>

#include "AppHome.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "SqlText.h"

namespace {
constexpr int kLinesPerBill = 10;
constexpr int kBillsPerBatch = 1000;
constexpr int kLinesPerBatch = kLinesPerBill * kBillsPerBatch;
constexpr int kInvoiceBatches = 100; // 1,000,000 income lines
constexpr int kSettlementBatches = 30; // 300,000 collection lines
constexpr int kTraders = 500;
constexpr int kItems = 50;

QTemporaryDir* g_dir = nullptr;
int g_invoiceBills = 0; // income documents written so far (keys 1..n)
int g_collectionBills = 0; // collections written so far
std::mt19937 g_random(20120515);

QSqlDatabase accountSet()
{
    static bool built = false;
    if (!built) {
        built = true;
        g_dir = new QTemporaryDir;
        AppHome::setHomeDir(g_dir->path());
        SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
        Server().create(QStringLiteral("VexaFund_Bench"));
        LinkData().ConnectAccountSet(QStringLiteral("VexaFund_Bench"), false);
        QSqlDatabase db = LinkData().UserDB();
        db.transaction();
        ExecSQLBatch(db, SqlResource(QStringLiteral(":/sql/data/AccountSet.sql")));
        ExecSQLBatch(db, SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")));
        QSqlQuery q(db);
        q.exec("insert into T_Account(KeyID, Code, Name) values(1, '0001', '现金')");
        q.prepare("insert into T_Trader(KeyID, Code, Name) values(?, ?, ?)");
        for (int i = 1; i <= kTraders; ++i) {
            q.addBindValue(i);
            q.addBindValue(QString::number(i).rightJustified(4, '0'));
            q.addBindValue(QStringLiteral("单位%1").arg(i));
            q.exec();
        }
        q.prepare("insert into T_Item(KeyID, Code, Name, IncomeFlag) values(?, ?, ?, 1)");
        for (int i = 1; i <= kItems; ++i) {
            q.addBindValue(i);
            q.addBindValue(QString::number(i).rightJustified(4, '0'));
            q.addBindValue(QStringLiteral("项目%1").arg(i));
            q.exec();
        }
        db.commit();
    }
    return LinkData().UserDB();
}

// One transaction: kBillsPerBatch audited income documents of kLinesPerBill lines.
bool writeInvoiceBatch(QSqlDatabase& db)
{
    QSqlQuery bill(db), line(db);
    bill.prepare("insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, AudiFlag, OuterFlag, TraderID, TotalAmt, "
                 "DueDay, DueDate) values(?, ?, ?, 1, 1, 1, ?, ?, 30, ?)");
    line.prepare(
        "insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Amt, DoneAmt, FnshAmt) values(?, ?, ?, ?, ?, 0, 0)");
    db.transaction();
    for (int b = 0; b < kBillsPerBatch; ++b) {
        const int key = ++g_invoiceBills;
        bill.addBindValue(key);
        bill.addBindValue(QStringLiteral("2012-05-%1").arg(key, 7, 10, QChar('0')));
        bill.addBindValue(QStringLiteral("2012-05-15"));
        bill.addBindValue(key % kTraders + 1);
        bill.addBindValue(qint64(kLinesPerBill) * 1000000);
        bill.addBindValue(QStringLiteral("2012-06-14"));
        if (!bill.exec())
            return false;
        for (int s = 1; s <= kLinesPerBill; ++s) {
            line.addBindValue(key);
            line.addBindValue(s);
            line.addBindValue(s);
            line.addBindValue(s % kItems + 1);
            line.addBindValue(qint64(1000000));
            if (!line.exec())
                return false;
        }
    }
    return db.commit();
}

// One transaction: kBillsPerBatch collections whose lines each settle 1.00 of a
// random income line.
bool writeSettlementBatch(QSqlDatabase& db)
{
    std::uniform_int_distribution<int> pickBill(1, g_invoiceBills);
    std::uniform_int_distribution<int> pickLine(1, kLinesPerBill);
    QSqlQuery bill(db), line(db);
    bill.prepare("insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, OuterFlag, TraderID, BillKind, TotalAmt, "
                 "FactAmt, AccountID) values(?, ?, '2012-06-01', 1, 1, ?, 0, ?, ?, 1)");
    line.prepare("insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values(?, ?, ?, ?, ?, 10000)");
    db.transaction();
    for (int b = 0; b < kBillsPerBatch; ++b) {
        const int key = ++g_collectionBills;
        bill.addBindValue(key);
        bill.addBindValue(QStringLiteral("2012-06-%1").arg(key, 7, 10, QChar('0')));
        bill.addBindValue(key % kTraders + 1);
        bill.addBindValue(qint64(kLinesPerBill) * 10000);
        bill.addBindValue(qint64(kLinesPerBill) * 10000);
        if (!bill.exec())
            return false;
        for (int s = 1; s <= kLinesPerBill; ++s) {
            line.addBindValue(key);
            line.addBindValue(s);
            line.addBindValue(s);
            line.addBindValue(pickBill(g_random));
            line.addBindValue(pickLine(g_random));
            if (!line.exec())
                return false;
        }
    }
    return db.commit();
}

double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs one batch per iteration and reports the overall rate (wall clock, commits
// included) and the CPU rates of the first and the last tenth of the iterations:
// the work of the statements and their triggers, apart from waiting for the disk
// on a shared machine.
template <typename Batch> void runBatches(benchmark::State& state, QSqlDatabase& db, Batch batch)
{
    const auto total = state.max_iterations;
    const int tenth = int(std::max<benchmark::IterationCount>(1, total / 10));
    double firstSeconds = 0, lastSeconds = 0;
    int iteration = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        if (!batch(db)) {
            state.SkipWithError(db.lastError().text().toUtf8().constData());
            return;
        }
        const double seconds = cpuSeconds() - start;
        if (iteration < tenth)
            firstSeconds += seconds;
        if (iteration >= total - tenth)
            lastSeconds += seconds;
        ++iteration;
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerBatch);
    state.counters["first_tenth_cpu_lines_per_s"] = double(tenth) * kLinesPerBatch / firstSeconds;
    state.counters["last_tenth_cpu_lines_per_s"] = double(tenth) * kLinesPerBatch / lastSeconds;
}

void BM_InsertInvoiceLines(benchmark::State& state)
{
    QSqlDatabase db = accountSet();
    runBatches(state, db, writeInvoiceBatch);
    state.counters["lines_in_table"] = double(g_invoiceBills) * kLinesPerBill;
}

void BM_InsertSettlementLines(benchmark::State& state)
{
    QSqlDatabase db = accountSet();
    while (g_invoiceBills < kInvoiceBatches * kBillsPerBatch) {
        if (!writeInvoiceBatch(db)) {
            state.SkipWithError("writing the income lines failed");
            return;
        }
    }
    runBatches(state, db, writeSettlementBatch);
    // What the triggers kept must equal what the collection lines say.
    QSqlQuery q(db);
    q.exec("select (select sum(FnshAmt) from M_RInvoS), (select sum(Amt) from M_CollS)");
    if (!q.next() || q.value(0).toLongLong() != q.value(1).toLongLong())
        state.SkipWithError("FnshAmt does not match the collection lines");
    state.counters["settled_lines_in_table"] = double(g_collectionBills) * kLinesPerBill;
}

BENCHMARK(BM_InsertInvoiceLines)->Iterations(kInvoiceBatches)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InsertSettlementLines)->Iterations(kSettlementBatches)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LinkData().CloseAll();
    delete g_dir;
    return 0;
}
