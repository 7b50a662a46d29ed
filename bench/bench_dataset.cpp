// How the data set and the grid cope with a large list: 100,000 rows of a bill
// table loaded from SQLite, shown through the grid model, sorted, searched,
// ticked and summed.
#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "AppHome.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DbServer.h"
#include "GridUtils.h"
#include "LinkDM.h"

namespace {
constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("select KeyID, BillCode, BillDate, TraderName, TotalAmt, Remark, 0 as SelFlag "
                                       "from M_Bench order by KeyID");

// One database for the whole run, filled once.
void ensureDatabase()
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (ready)
        return;
    AppHome::setHomeDir(dir.path());
    SetServer(nullptr);
    Server().create(QStringLiteral("Bench"));
    LinkData().ConnectAccountSet(QStringLiteral("Bench"), false);
    QSqlDatabase db = LinkData().UserDB();
    QSqlQuery q(db);
    q.exec(QStringLiteral("create table M_Bench (KeyID integer primary key, BillCode varchar(32), BillDate date,"
                          " TraderName varchar(64), TotalAmt integer, Remark varchar(255))"));
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("insert into M_Bench values (?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kRows; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("2012-%1-%2").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i, 6, 10, QChar('0')));
        q.bindValue(2, QDate(2012, 1, 1).addDays(i % 366).toString(Qt::ISODate));
        q.bindValue(3, QStringLiteral("往来单位%1").arg((i * 7919) % 5000));
        q.bindValue(4, qlonglong(i) * 12345 % 100000000);
        q.bindValue(5, i % 3 ? QVariant() : QVariant(QStringLiteral("备注 %1").arg(i)));
        q.exec();
    }
    q.exec(QStringLiteral("COMMIT"));
    ready = true;
}

void BM_OpenDataSet(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    for (auto _ : state) {
        ds.open(kSelect);
        benchmark::DoNotOptimize(ds.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenDataSet)->Unit(benchmark::kMillisecond);

// Opening with a grid attached, then fetching what the first screen shows.
void BM_OpenIntoGrid(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    DBGrid grid;
    grid.setDataSet(&ds);
    AddGridColumn(&grid, "BillCode", "单据编号", true, 100);
    AddGridColumn(&grid, "BillDate", "日期", true, 80);
    AddGridColumn(&grid, "TraderName", "往来单位", true, 120);
    AddGridColumn(&grid, "TotalAmt", "金额", true, 90)->setFooter(FooterKind::Sum);
    AddGridColumn(&grid, "Remark", "备注", false, 160);
    AddGridColumn(&grid, "SelFlag", "选择", false, 40)->setTick(true);
    QAbstractItemModel* model = grid.model();
    for (auto _ : state) {
        ds.open(kSelect);
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < model->columnCount(); ++c)
                benchmark::DoNotOptimize(model->data(model->index(r, c)));
        }
        benchmark::DoNotOptimize(model->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenIntoGrid)->Unit(benchmark::kMillisecond);

void BM_SortByText(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    for (auto _ : state) {
        ds.setIndexFieldNames(QStringLiteral("TraderName;BillDate DESC"));
        state.PauseTiming();
        ds.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

void BM_SortByAmount(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    for (auto _ : state) {
        ds.setIndexFieldNames(QStringLiteral("TotalAmt DESC"));
        state.PauseTiming();
        ds.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortByAmount)->Unit(benchmark::kMillisecond);

// A text near the end of the list: locate walks the rows.
void BM_LocateText(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    const QString wanted = ds.field(QStringLiteral("BillCode"))->valueAt(kRows - 10).toString();
    for (auto _ : state) {
        ds.first();
        benchmark::DoNotOptimize(ds.locate(QStringLiteral("BillCode"), wanted));
    }
}
BENCHMARK(BM_LocateText)->Unit(benchmark::kMicrosecond);

void BM_LocatePartialCaseInsensitive(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    for (auto _ : state) {
        ds.first();
        benchmark::DoNotOptimize(ds.locate(QStringLiteral("Remark"), QStringLiteral("备注 99999"),
            LocateOption::PartialKey | LocateOption::CaseInsensitive));
    }
}
BENCHMARK(BM_LocatePartialCaseInsensitive)->Unit(benchmark::kMicrosecond);

// Key lookups as name columns and lookup boxes make them (index built once per change).
void BM_FindRowByKey(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    qlonglong key = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ds.findRow(QStringLiteral("KeyID"), key));
        key = key % kRows + 7;
    }
}
BENCHMARK(BM_FindRowByKey)->Unit(benchmark::kNanosecond);

void BM_SetSelFlagNegate(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    ds.field(QStringLiteral("SelFlag"))->setKind(FieldKind::DisplayOnly);
    for (auto _ : state)
        SetSelFlag(&ds, -1);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SetSelFlagNegate)->Unit(benchmark::kMillisecond);

// The footer sum after one edit (the cached sum is stale).
void BM_FooterSumAfterEdit(benchmark::State& state)
{
    ensureDatabase();
    DataSet ds;
    ds.open(kSelect);
    DataSetModel model;
    model.setDataSet(&ds);
    model.addColumn(QStringLiteral("TotalAmt"))->setFooter(FooterKind::Sum);
    Field* amt = ds.field(QStringLiteral("TotalAmt"));
    qlonglong n = 0;
    for (auto _ : state) {
        amt->setMoney(Money::fromYuan(++n));
        ds.post();
        benchmark::DoNotOptimize(model.footerText(0));
    }
}
BENCHMARK(BM_FooterSumAfterEdit)->Unit(benchmark::kMillisecond);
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
    return 0;
}
