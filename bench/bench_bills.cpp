// The bill window on books with 1,000,000 bill lines (100,000 audited income
// documents of ten lines each, spread over 1,000 traders): a new bill, saving a
// bill of 20 lines, and moving to the next and previous bill must each stay
// under 20 ms; the open lines of one trader offered to a collection, under 50 ms. Each runs beside its bare
// baseline in the same run (the same statements through sqlite3 on the same
// file) and reports the ratio, since the machines these run on are shared.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "AppHome.h"
#include "BillBaseForm.h"
#include "DataSet.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "SeleInvoForm.h"
#include "SqlText.h"

namespace {
constexpr int kBills = 100000;
constexpr int kLinesPerBill = 10;
constexpr int kTraders = 1000;
QTemporaryDir* g_dir = nullptr;

// An income document window with its lines, as the concrete windows will be.
class TBenchInvoForm : public TBillBaseForm {
public:
    // The window reads its bills from M_RInvo and writes its lines to M_RInvoS; the lambda gives
    // each appended line the next SecID and item 1, the only item buildDatabase inserts.
    explicit TBenchInvoForm(QWidget* parent = nullptr)
        : TBillBaseForm(parent)
    {
        setObjectName(QStringLiteral("BillRInvoForm"));
        SetMasterSQL(QStringLiteral("select * from M_RInvo"));
        SetDetailTable(QStringLiteral("M_RInvoS"));
        // SecID counts up from m_secID and the form never resets it, so a test that saves lines
        // must set m_secID to 0 first for the lines to get SecIDs 1, 2, 3 and so on.
        cdsDetail->onNewRecord = [this](DataSet& d) {
            d.field(QStringLiteral("SecID"))->setInt(++m_secID);
            d.field(QStringLiteral("ItemID"))->setInt(1);
        };
    }
    int m_secID = 0;
};

// Runs once per process because later calls return at the g_dir check, so all four benchmarks
// share one set of books, including the bills that BM_SaveBillOf20Lines saves into it.
void buildDatabase()
{
    if (g_dir)
        return;
    g_dir = new QTemporaryDir;
    AppHome::setHomeDir(g_dir->path());
    // The account set is created and connected through the program's own server and link before
    // anything is filled, so that UserDB() names the file that both the window and the bare
    // connections open.
    SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
    Server().create("VexaFund_Bills");
    LinkData().ConnectAccountSet("VexaFund_Bills", false);
    QSqlDatabase db = LinkData().UserDB();
    // The schema, the one item type and item, and the 1,000 traders go in one transaction on the
    // Qt connection, ahead of the raw history.
    db.transaction();
    ExecSQLBatch(db, SqlResource(":/sql/data/AccountSet.sql"));
    ExecSQLBatch(db, SqlResource(":/sql/data/AccountSetInit.sql"));
    ExecSQLBatch(db,
        "insert into T_ItemTp(KeyID, Code, Name, Closed) values(1, '01', '销售', 0);"
        "insert into T_Item(KeyID, Code, Name, ItemTpID, Closed) values(1, '0101', '货款', 1, 0);");
    // Trader codes are zero-padded to four digits, so trader 7 gets code 0007.
    for (int t = 1; t <= kTraders; ++t)
        ExecSQL(db, "insert into T_Trader(KeyID, Code, Name) values(?, ?, ?)",
            {t, QStringLiteral("%1").arg(t, 4, 10, QChar('0')), QStringLiteral("往来单位%1").arg(t)});
    db.commit();
    // The history straight through sqlite3: what is measured is the window, not the filling.
    sqlite3* raw = nullptr;
    // A second, raw connection to the same file, opened only after the Qt transaction has
    // committed.
    sqlite3_open(db.databaseName().toUtf8().constData(), &raw);
    // One begin and one commit around all 1,100,000 inserts, so they share a single commit.
    sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* bill = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(raw,
        "insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, AudiFlag, VoidFlag, RedFlag, TradTempFlag, TotalAmt,"
        " OuterFlag, TraderID) values(?, ?, ?, 1, 1, 0, 0, 0, ?, 1, ?)",
        -1, &bill, nullptr);
    sqlite3_prepare_v2(
        raw, "insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Amt) values(?, ?, ?, 1, ?)", -1, &line, nullptr);
    for (int b = 1; b <= kBills; ++b) {
        // About thirty bills share each day: bill 45 gets 2000-01-01 plus 45/30 = 1 day, and code
        // 2000-01-000045.
        const QDate date = QDate(2000, 1, 1).addDays(b / 30);
        const QByteArray code
            = QStringLiteral("%1-%2").arg(date.toString("yyyy-MM")).arg(b, 6, 10, QChar('0')).toUtf8();
        const QByteArray day = date.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(bill, 1, b);
        sqlite3_bind_text(bill, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(bill, 3, day.constData(), -1, SQLITE_TRANSIENT);
        // Amounts are stored at 10000 to the unit, as the bare insert in BM_SaveBillOf20Lines also
        // assumes: a line of 100 is 1,000,000 and a bill's ten lines total 10,000,000.
        sqlite3_bind_int64(bill, 4, qint64(kLinesPerBill) * 100 * 10000);
        // Bill b goes to trader b % 1000 + 1, so bill 1 goes to trader 2 and bill 1000 to trader
        // 1, and each trader ends with 100 bills.
        sqlite3_bind_int(bill, 5, b % kTraders + 1);
        sqlite3_step(bill);
        // Reset keeps the bindings; each one is overwritten on the next pass before the statement
        // is stepped again.
        sqlite3_reset(bill);
        for (int l = 1; l <= kLinesPerBill; ++l) {
            sqlite3_bind_int(line, 1, b);
            sqlite3_bind_int(line, 2, l);
            sqlite3_bind_int(line, 3, l);
            sqlite3_bind_int64(line, 4, qint64(100) * 10000);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(bill);
    sqlite3_finalize(line);
    sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // Operator 1 works on 2009-02-10, after the last history bill, which is dated 3,333 days after
    // 2000-01-01; the bare new-bill query below looks for codes of that month.
    CurrLogin.OpID = 1;
    CurrLogin.WorkDate = QDate(2009, 2, 10);
    LoadOperatorRights(1);
}

// Statements through sqlite3 on a connection of their own, every cell read.
struct Bare {
    sqlite3* db = nullptr;
    // A separate connection per benchmark, opened on the same file that UserDB() uses.
    Bare() { sqlite3_open(LinkData().UserDB().databaseName().toUtf8().constData(), &db); }
    ~Bare() { sqlite3_close(db); }
    // Binds are positional from 1. Each row's column byte counts are summed, so every cell is
    // fetched before the statement is finalized.
    qint64 run(const char* sql, const QList<QVariant>& binds = {})
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        for (int i = 0; i < binds.size(); ++i) {
            // Only QString values are bound as text; keys and other numbers are bound as 64-bit
            // integers.
            if (binds[i].typeId() == QMetaType::QString) {
                const QByteArray t = binds[i].toString().toUtf8();
                sqlite3_bind_text(s, i + 1, t.constData(), -1, SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(s, i + 1, binds[i].toLongLong());
            }
        }
        qint64 check = 0;
        // Statements that return no rows, such as begin, insert and commit, are stepped once and
        // add nothing to the sum.
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                check += sqlite3_column_bytes(s, c);
        }
        sqlite3_finalize(s);
        return check;
    }
};

TBenchInvoForm* openForm()
{
    auto* form = CreateBillForm<TBenchInvoForm>();
    // With delete-on-close off, the benchmark alone owns the form and deletes it at its end.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    return form;
}

void report(benchmark::State& state, double ours, double bare)
{
    // Per-iteration times are in milliseconds, and the ratio comes from the totals: 1,000
    // iterations with 5 s ours and 1 s bare give ours_ms 5, bare_ms 1 and ratio 5.
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = ours / bare;
}

void BM_NewBill(benchmark::State& state)
{
    buildDatabase();
    TBenchInvoForm* form = openForm();
    Bare bare;
    double ours = 0, base = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Only the span around NewBill is passed to SetIterationTime; the bare time is kept apart
        // for the ratio.
        form->NewBill();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        // Bare: the statements a new bill needs (its empty master and lines, a key, a code).
        t.restart();
        bare.run("select * from M_RInvo where KeyID=-1");
        bare.run("select * from M_RInvoS where KeyID=-1");
        bare.run("select max(KeyID) from M_RInvo");
        // The pattern matches codes of the work date's month.
        bare.run("select max(BillCode) from M_RInvo where BillCode like ?", {QStringLiteral("2009-02-%")});
        base += t.nsecsElapsed() / 1e9;
    }
    report(state, ours, base);
    delete form;
}
BENCHMARK(BM_NewBill)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveBillOf20Lines(benchmark::State& state)
{
    buildDatabase();
    TBenchInvoForm* form = openForm();
    Bare bare;
    double ours = 0, base = 0;
    // Bare keys start at 900000, above the 100,000 history keys, and rise by one per iteration, so
    // the bare inserts never reuse a key.
    int bareKey = 900000;
    for (auto _ : state) {
        // The bill is built while timing is paused; with manual time only the span around SaveBill
        // is reported.
        state.PauseTiming();
        form->NewBill();
        form->m_secID = 0;
        // The total of 2000 is the sum of the twenty lines of 100 that follow.
        form->cdsMaster->field("TotalAmt")->setMoney(Money::fromYuan(2000));
        for (int l = 0; l < 20; ++l) {
            form->cdsDetail->append();
            form->cdsDetail->field("Amt")->setMoney(Money::fromYuan(100));
            form->cdsDetail->post();
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!form->SaveBill())
            state.SkipWithError("save failed");
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        // Bare: the same rows written in one transaction.
        t.restart();
        ++bareKey;
        bare.run("begin");
        // The bare rows carry the same stored amounts: 2000 becomes 20000000, and 100 becomes
        // 1000000.
        bare.run("insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, TotalAmt) values(?, ?, '2009-02-10', 1, "
                 "20000000)",
            {bareKey, QStringLiteral("B%1").arg(bareKey)});
        for (int l = 1; l <= 20; ++l)
            bare.run(
                "insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Amt) values(?, ?, ?, 1, 1000000)", {bareKey, l, l});
        bare.run("commit");
        base += t.nsecsElapsed() / 1e9;
    }
    report(state, ours, base);
    delete form;
}
BENCHMARK(BM_SaveBillOf20Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NextAndPriorBill(benchmark::State& state)
{
    buildDatabase();
    TBenchInvoForm* form = openForm();
    // The window starts on bill 50000 and alternates between next and prior, so it moves between
    // that bill and its neighbour instead of walking off the end of the books.
    form->LoadBill(kBills / 2);
    Bare bare;
    double ours = 0, base = 0;
    bool forward = true;
    for (auto _ : state) {
        // The code is read before the move, so the bare query searches from the same bill the
        // window left.
        const QString code = form->cdsMaster->field("BillCode")->asString();
        QElapsedTimer t;
        t.start();
        if (forward)
            form->NextBill();
        else
            form->PriorBill();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        // Bare: find the neighbour's code and key, read it and its lines.
        t.restart();
        bare.run(forward ? "select min(BillCode) from M_RInvo where BillCode>? and TradTempFlag=0"
                         : "select max(BillCode) from M_RInvo where BillCode<? and TradTempFlag=0",
            {code});
        bare.run("select KeyID from M_RInvo where BillCode=?", {code});
        // The bare reads always use key 50000, the bill the window starts from.
        bare.run("select * from M_RInvo where KeyID=?", {kBills / 2});
        bare.run("select * from M_RInvoS where KeyID=?", {kBills / 2});
        base += t.nsecsElapsed() / 1e9;
        forward = !forward;
    }
    report(state, ours, base);
    delete form;
}
BENCHMARK(BM_NextAndPriorBill)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_CandidatesOfOneTrader(benchmark::State& state)
{
    buildDatabase();
    // The collection's master as the dialog reads it: a trader's bill.
    DataSet master;
    // A one-record master with the fields that PrepareSelection is given here; OuterFlag is 1 and
    // TraderID is set on each pass.
    master.addField(QStringLiteral("OuterFlag"), FieldType::Integer);
    master.addField(QStringLiteral("TraderID"), FieldType::Integer);
    master.addField(QStringLiteral("EmpID"), FieldType::Integer);
    master.createDataSet();
    master.append();
    master.field(QStringLiteral("OuterFlag"))->setInt(1);
    DataSet lines;
    Bare bare;
    // The same statement; the day count the program's function gives, by SQLite's own.
    QString bareSql = FillPlaceholders(SqlSection(":/sql/bills/SeleInvoForm.sql", "Candidates"),
        {"##InvoS", "M_RInvoS", "##Invo", "M_RInvo", "##Party", "TraderID"});
    // The day count is taken against the fixed work date; for example, a bill dated 2009-02-01
    // gives 9.
    bareSql.replace(QStringLiteral("daysbetween(A.BillDate, today())"),
        QStringLiteral("cast(julianday('2009-02-10') - julianday(A.BillDate) as integer)"));
    const QByteArray bareText = bareSql.toUtf8();
    double ours = 0, base = 0;
    int trader = 1;
    qint64 rows = 0;
    for (auto _ : state) {
        // Starting from 1, the traders run 2, 3, …, 1000, 1, so each pass reads a different
        // trader.
        trader = trader % kTraders + 1;
        master.field(QStringLiteral("TraderID"))->setInt(trader);
        // A new dialog is made on each pass, and FormCreate runs before PrepareSelection; only
        // PrepareSelection is timed.
        TSeleRInvoForm dialog;
        dialog.FormCreate();
        QElapsedTimer t;
        t.start();
        dialog.PrepareSelection(&master, &lines);
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        ours += s;
        rows += dialog.cdsSelM->recordCount();
        t.restart();
        bare.run(bareText.constData(), {trader});
        base += t.nsecsElapsed() / 1e9;
    }
    // The average count of lines that the dialog's cdsSelM holds per pass.
    state.counters["lines_offered"] = double(rows) / double(state.iterations());
    report(state, ours, base);
}
BENCHMARK(BM_CandidatesOfOneTrader)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless the caller sets a platform; the QApplication has to exist
    // before any window is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections are closed before the temporary directory, and with it the file, is deleted.
    LinkData().CloseAll();
    delete g_dir;
    return 0;
}
