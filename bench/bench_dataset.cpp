// How the data set and the grid cope with a large list: rows of a bill table
// loaded from SQLite, shown through the grid model, sorted, searched, ticked
// and summed. The loads at 100,000 and 1,000,000 rows run a bare sqlite3_step
// loop over the same select in the same run and report the ratio, since the
// machines these run on are shared and noisy.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <map>

#include "AppHome.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DbServer.h"
#include "GridUtils.h"
#include "LinkDM.h"

namespace {
constexpr int kRows = 100000;

QString selectOf(int rows)
{
    return QStringLiteral("select KeyID, BillCode, BillDate, TraderName, TotalAmt, Remark, 0 as SelFlag "
                          "from M_Bench%1 order by KeyID")
        .arg(rows);
}
const QString kSelect = selectOf(kRows);

QString g_dbFile;

// One database for the whole run; a table per size, filled once.
void ensureTable(int rows)
{
    static QTemporaryDir dir;
    static std::map<int, bool> ready;
    if (ready[rows])
        return;
    if (ready.size() == 1) {
        AppHome::setHomeDir(dir.path());
        SetServer(nullptr);
        Server().create(QStringLiteral("Bench"));
        LinkData().ConnectAccountSet(QStringLiteral("Bench"), false);
        g_dbFile = LinkData().UserDB().databaseName();
    }
    QSqlDatabase db = LinkData().UserDB();
    QSqlQuery q(db);
    q.exec(QStringLiteral("create table M_Bench%1 (KeyID integer primary key, BillCode varchar(32), BillDate date,"
                          " TraderName varchar(64), TotalAmt integer, Remark varchar(255))")
               .arg(rows));
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("insert into M_Bench%1 values (?, ?, ?, ?, ?, ?)").arg(rows));
    for (int i = 1; i <= rows; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("2012-%1-%2").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i, 6, 10, QChar('0')));
        q.bindValue(2, QDate(2012, 1, 1).addDays(i % 366).toString(Qt::ISODate));
        q.bindValue(3, QStringLiteral("往来单位%1").arg((i * 7919) % 5000));
        q.bindValue(4, qlonglong(i) * 12345 % 100000000);
        q.bindValue(5, i % 3 ? QVariant() : QVariant(QStringLiteral("备注 %1").arg(i)));
        q.exec();
    }
    q.exec(QStringLiteral("COMMIT"));
    ready[rows] = true;
}

void ensureDatabase()
{
    ensureTable(kRows);
}

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The rows as a plain program would hold them: one struct a row.
struct PlainRow {
    qint64 key;
    QString code, date, trader;
    qint64 amount;
    QString remark;
    qint64 sel;
};

// The bare baseline: the same select stepped through sqlite3 on its own
// connection, every cell read; into plain structs when keep is set.
double bareLoad(int rows, std::vector<PlainRow>* keep)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = selectOf(rows).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    qint64 check = 0;
    auto text = [stmt](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (keep) {
            keep->push_back({sqlite3_column_int64(stmt, 0), text(1), text(2), text(3), sqlite3_column_int64(stmt, 4),
                text(5), sqlite3_column_int64(stmt, 6)});
        } else {
            check += sqlite3_column_int64(stmt, 0) + sqlite3_column_int64(stmt, 4) + sqlite3_column_int64(stmt, 6);
            for (int c : {1, 2, 3, 5})
                check += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
        }
    }
    sqlite3_finalize(stmt);
    const double seconds = t.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    benchmark::DoNotOptimize(check);
    return seconds;
}

// Loading every row: the data set against the bare loop, and the bytes a row
// each keeps.
void BM_LoadAgainstBareLoop(benchmark::State& state)
{
    const int rows = int(state.range(0));
    ensureTable(rows);
    double ours = 0, bare = 0;
    bool first = true;
    for (auto _ : state) {
        const double b = bareLoad(rows, nullptr);
        bare += b;
        DataSet ds;
        QElapsedTimer t;
        t.start();
        ds.open(selectOf(rows));
        benchmark::DoNotOptimize(ds.recordCount());
        const double s = t.nsecsElapsed() / 1e9;
        ours += s;
        state.SetIterationTime(s);
        // The first load of a process also pays for getting its memory from the system.
        if (first)
            state.counters["first_ratio"] = s / b;
        first = false;
    }
    size_t before = heapInUse();
    {
        DataSet ds;
        ds.open(selectOf(rows));
        state.counters["bytes_per_row"] = double(heapInUse() - before) / rows;
    }
    before = heapInUse();
    {
        std::vector<PlainRow> plain;
        bareLoad(rows, &plain);
        state.counters["plain_bytes_per_row"] = double(heapInUse() - before) / rows;
    }
    state.counters["bare_s"] = bare / double(state.iterations());
    state.counters["ratio"] = ours / bare;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_LoadAgainstBareLoop)->Arg(100000)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A grid over a million-row select: from open() to the first screen painted,
// the set reading the rest afterwards; with a sum footer when the argument is 1.
void BM_GridFirstScreen(benchmark::State& state)
{
    constexpr int rows = 1000000;
    ensureTable(rows);
    DataSet ds;
    ds.setBackgroundLoad(true);
    DBGrid grid;
    grid.resize(900, 600);
    grid.setDataSet(&ds);
    AddGridColumn(&grid, "BillCode", "单据编号", true, 100);
    AddGridColumn(&grid, "BillDate", "日期", true, 80);
    AddGridColumn(&grid, "TraderName", "往来单位", true, 120);
    DBGridColumn* amount = AddGridColumn(&grid, "TotalAmt", "金额", true, 90);
    if (state.range(0) == 1) {
        amount->setFooter(FooterKind::Sum);
        grid.setFooterVisible(true);
    }
    AddGridColumn(&grid, "Remark", "备注", false, 160);
    grid.show();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ds.open(selectOf(rows));
        benchmark::DoNotOptimize(grid.grab());
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridFirstScreen)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same grid until the last slice has arrived: reading in slices must not
// make the whole read much slower than reading at once.
void BM_GridReadToTheEnd(benchmark::State& state)
{
    constexpr int rows = 1000000;
    ensureTable(rows);
    DataSet ds;
    ds.setBackgroundLoad(true);
    DBGrid grid;
    grid.resize(900, 600);
    grid.setDataSet(&ds);
    AddGridColumn(&grid, "BillCode", "单据编号", true, 100);
    AddGridColumn(&grid, "TotalAmt", "金额", true, 90)->setFooter(FooterKind::Sum);
    grid.setFooterVisible(true);
    grid.show();
    for (auto _ : state) {
        ds.open(selectOf(rows));
        while (ds.isLoading())
            QApplication::processEvents();
        benchmark::DoNotOptimize(grid.grab());
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GridReadToTheEnd)->Unit(benchmark::kMillisecond);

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

// The footer sum after one edit, on 100,000 and 1,000,000 rows.
void BM_FooterSumAfterEdit(benchmark::State& state)
{
    const int rows = int(state.range(0));
    ensureTable(rows);
    DataSet ds;
    ds.open(selectOf(rows));
    DataSetModel model;
    model.setDataSet(&ds);
    model.addColumn(QStringLiteral("TotalAmt"))->setFooter(FooterKind::Sum);
    benchmark::DoNotOptimize(model.footerText(0));
    Field* amt = ds.field(QStringLiteral("TotalAmt"));
    ds.setRow(rows / 2);
    qlonglong n = 0;
    for (auto _ : state) {
        amt->setMoney(Money::fromYuan(++n));
        ds.post();
        benchmark::DoNotOptimize(model.footerText(0));
    }
}
BENCHMARK(BM_FooterSumAfterEdit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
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
