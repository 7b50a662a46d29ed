// The trader list over 100,000 and 1,000,000 traders: opening, sorting by a
// column and filtering by name. Opening and sorting are measured against the
// list's own select stepped through sqlite3 alone in the same run, and the
// ratio is reported, since the machines these run on are shared and noisy.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "AppHome.h"
#include "DataSet.h"
#include "DbServer.h"
#include "FilterPub.h"
#include "LinkDM.h"
#include "ListTrader.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "SqlText.h"

namespace {
// Created on the first build and kept for the whole run; every account set of every size lives
// under it, and main deletes it.
QTemporaryDir* g_dir = nullptr;
// Trader count of the account set now connected, so a benchmark asking for the same size reuses it
// instead of rebuilding.
int g_traders = 0;

// The books of one size; another size starts other books.
void buildDatabase(int traders)
{
    if (g_traders == traders)
        return;
    // The home directory and the sqlite server are set up only on the first call; later sizes add
    // another account set under the same directory.
    if (!g_dir) {
        g_dir = new QTemporaryDir;
        AppHome::setHomeDir(g_dir->path());
        SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    }
    // The size is part of the name, e.g. 100000 gives a name ending in Bench100000, so each size
    // gets books of its own.
    const QString name = QStringLiteral("VexaFund_Bench%1").arg(traders);
    LinkData().CloseAll();
    Server().create(name);
    LinkData().ConnectAccountSet(name, false);
    QSqlDatabase db = LinkData().UserDB();
    // Schema and rows go in one transaction with a single commit; in sqlite's autocommit mode each
    // insert would otherwise commit on its own.
    db.transaction();
    ExecSQLBatch(db, SqlResource(":/sql/data/AccountSet.sql"));
    ExecSQLBatch(db, SqlResource(":/sql/data/AccountSetInit.sql"));
    ExecSQLBatch(db,
        "insert into T_Area(KeyID, Code, Name, Closed) values(1, '0001', '华东', 0);"
        "insert into T_TraderTp(KeyID, Code, Name, Closed) values(1, '01', '重点客户', 0);"
        "insert into T_TradType(KeyID, Code, Name, Closed) values(1, '01', '批发商', 0);");
    QSqlQuery q(db);
    q.prepare("insert into T_Trader(KeyID, Code, Name, AreaID, TraderTpID, TradTypeID, ClientFlag, VendorFlag, "
              "CreditLimit, Closed) values(?, ?, ?, 1, 1, 1, ?, ?, ?, 0)");
    for (int i = 1; i <= traders; ++i) {
        q.bindValue(0, i);
        // Codes are zero-padded to seven digits, e.g. i = 42 gives T0000042, so text order matches
        // numeric order.
        q.bindValue(1, QStringLiteral("T%1").arg(i, 7, 10, QChar('0')));
        // Names follow i * 7919 mod traders rather than i, so name order differs from code order:
        // with 100,000 traders, i = 1 gives suffix 7919 and i = 13 gives 2947.
        q.bindValue(2, QStringLiteral("往来单位%1有限公司").arg(qlonglong(i) * 7919 % traders));
        // Odd keys are clients and even keys vendors; the two flags are always opposite.
        q.bindValue(3, i % 2);
        q.bindValue(4, (i + 1) % 2);
        // Credit limits cycle through 1000 values, e.g. i = 1234 gives 234 * 1,000,000 =
        // 234,000,000.
        q.bindValue(5, qlonglong(i % 1000) * 10000 * 100);
        q.exec();
    }
    db.commit();
    CurrLogin.OpID = 1;
    LoadOperatorRights(1);
    g_traders = traders;
}

// The list's select stepped through sqlite3 on a connection of its own, every
// cell read: the floor no program reading these rows goes below.
double bareQuery(const QString& sql)
{
    sqlite3* db = nullptr;
    // A separate read-only connection on the same file, opened before the timer starts, so only
    // prepare, stepping and finalize are timed.
    sqlite3_open_v2(LinkData().UserDB().databaseName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    qint64 check = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // Text cells add their length plus one and other cells their integer value, so every
            // cell is fetched; DoNotOptimize keeps the sum alive.
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                check += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
            else
                check += sqlite3_column_int64(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    const double seconds = t.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    benchmark::DoNotOptimize(check);
    return seconds;
}

TListTraderForm* openList()
{
    auto* form = CreateListForm<TListTraderForm>();
    form->ShowList();
    return form;
}

void BM_OpenTraderList(benchmark::State& state)
{
    buildDatabase(int(state.range(0)));
    double ours = 0, bare = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TListTraderForm* form = openList();
        benchmark::DoNotOptimize(form->qryList->recordCount());
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        // The bare read runs after the iteration time is recorded, so it counts only toward bare_s
        // and the ratio.
        bare += bareQuery(form->qryList->sql());
        state.counters["rows"] = form->qryList->recordCount();
        delete form;
    }
    state.counters["bare_s"] = bare / double(state.iterations());
    // Total list time over total bare time across all iterations; 1.0 would mean no cost above
    // plain sqlite stepping.
    state.counters["ratio"] = ours / bare;
}

void BM_SortTraderList(benchmark::State& state)
{
    buildDatabase(int(state.range(0)));
    // One form serves every iteration; only the reload caused by changing the sort item is timed.
    TListTraderForm* form = openList();
    int index = 2;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        // Choosing a sort item reloads the list ordered by that column.
        QElapsedTimer t;
        t.start();
        form->cmbSortColumn->setCurrentIndex(index);
        // The handler is called directly after setting the index, so the reload does not depend on
        // the combo box's signal.
        form->cmbSortColumnChange();
        benchmark::DoNotOptimize(form->qryList->recordCount());
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        bare += bareQuery(form->qryList->sql());
        // Alternates 2, 1, 2, ... so each iteration selects a column other than the one in effect.
        index = index == 2 ? 1 : 2;
    }
    state.counters["rows"] = form->qryList->recordCount();
    state.counters["bare_s"] = bare / double(state.iterations());
    state.counters["ratio"] = ours / bare;
    delete form;
}

void BM_FilterTraderList(benchmark::State& state)
{
    // Always the 100,000 set; without manual time the framework times the whole loop body, the
    // filter setup included.
    buildDatabase(100000);
    TListTraderForm* form = openList();
    TModiReport& filters = form->Filters();
    // IndexOfFilter must find a Name filter; the reference is taken once and refilled each
    // iteration.
    TFilter& name = filters.Filter(filters.IndexOfFilter("Name"));
    for (auto _ : state) {
        name.Operator = opContains;
        name.Value1 = QStringLiteral("123");
        TModiReport::ComposeSQLText(name);
        form->RefreshList();
        benchmark::DoNotOptimize(form->qryList->recordCount());
    }
    state.counters["rows"] = form->qryList->recordCount();
    delete form;
}

// Benchmarks run in registration order by default, so the filter benchmark builds the 100,000 set
// that the first open case then reuses.
BENCHMARK(BM_FilterTraderList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTraderList)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTraderList)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the environment names one, so forms can be created
    // without a display.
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
