// The trader list over 100,000 traders: opening, sorting by a column and
// filtering by name must each stay under one second.
#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "AppHome.h"
#include "DataSet.h"
#include "DbServer.h"
#include "FilterPub.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "ListTrader.h"
#include "PermitPub.h"
#include "SqlText.h"

namespace {
constexpr int kTraders = 100000;
QTemporaryDir* g_dir = nullptr;

void buildDatabase()
{
    if (g_dir)
        return;
    g_dir = new QTemporaryDir;
    AppHome::setHomeDir(g_dir->path());
    SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    Server().create("VexaFund_Bench");
    LinkData().ConnectAccountSet("VexaFund_Bench", false);
    QSqlDatabase db = LinkData().UserDB();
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
    for (int i = 1; i <= kTraders; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("T%1").arg(i, 6, 10, QChar('0')));
        q.bindValue(2, QStringLiteral("往来单位%1有限公司").arg((i * 7919) % kTraders));
        q.bindValue(3, i % 2);
        q.bindValue(4, (i + 1) % 2);
        q.bindValue(5, qlonglong(i % 1000) * 10000 * 100);
        q.exec();
    }
    db.commit();
    CurrLogin.OpID = 1;
    LoadOperatorRights(1);
}

TListTraderForm* openList()
{
    auto* form = CreateListForm<TListTraderForm>();
    form->ShowList();
    return form;
}

void BM_OpenTraderList(benchmark::State& state)
{
    buildDatabase();
    for (auto _ : state) {
        TListTraderForm* form = openList();
        benchmark::DoNotOptimize(form->qryList->recordCount());
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}

void BM_SortTraderList(benchmark::State& state)
{
    buildDatabase();
    TListTraderForm* form = openList();
    int index = 2;
    for (auto _ : state) {
        // Choosing a sort item reloads the list ordered by that column.
        form->cmbSortColumn->setCurrentIndex(index);
        form->cmbSortColumnChange();
        index = index == 2 ? 1 : 2;
        benchmark::DoNotOptimize(form->qryList->recordCount());
    }
    state.counters["rows"] = form->qryList->recordCount();
    delete form;
}

void BM_FilterTraderList(benchmark::State& state)
{
    buildDatabase();
    TListTraderForm* form = openList();
    TModiReport& filters = form->Filters();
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

BENCHMARK(BM_OpenTraderList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTraderList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterTraderList)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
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
