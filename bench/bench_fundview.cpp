// The fund outlook over 100,000 open bills (income and expense documents,
// borrowings, lendings, advances, some of them partly settled) and 1,000
// periodic transactions, projected one year ahead. Target: under 2 s.
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <random>

#include "AppHome.h"
#include "Clock.h"
#include "DataSet.h"
#include "DbServer.h"
#include "FundView.h"
#include "LinkDM.h"
#include "SqlText.h"

namespace {
constexpr int kBills = 100000;
constexpr int kTradings = 1000;
constexpr int kTraders = 500;
const QDate kToday(2027, 1, 5);

QTemporaryDir* g_dir = nullptr;

bool Build(QSqlDatabase& db)
{
    std::mt19937 random(20270105);
    auto days = [&](int n) { return kToday.addDays(int(random() % unsigned(n))).toString(Qt::ISODate); };
    auto amount = [&] { return qint64(random() % 100000 + 100) * 100; };
    db.transaction();
    if (!ExecSQLBatch(db, SqlResource(QStringLiteral(":/sql/data/AccountSet.sql")))
        || !ExecSQLBatch(db, SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql"))))
        return false;
    QSqlQuery q(db);
    q.exec("insert into T_Account(KeyID, Code, Name, Balance) values(1, '0001', '现金', 100000000)");
    q.exec("insert into T_Emp(KeyID, Code, Name) values(1, '0001', '张三')");
    q.prepare("insert into T_Trader(KeyID, Code, Name) values(?, ?, ?)");
    for (int i = 1; i <= kTraders; ++i) {
        q.addBindValue(i);
        q.addBindValue(QString::number(i).rightJustified(4, '0'));
        q.addBindValue(QStringLiteral("单位%1").arg(i));
        if (!q.exec())
            return false;
    }
    // Four bills in ten are income documents, four expense documents, the rest
    // loans of the three kinds; one in three is not audited yet.
    const char* invoiceSql = "insert into %1(KeyID, BillCode, BillDate, AudiFlag, TraderID, TotalAmt, TotalDoneAmt, "
                             "DueDay, DueDate, TradTempFlag) values(?, ?, ?, ?, ?, ?, ?, 30, ?, ?)";
    const char* loanSql = "insert into %1(KeyID, BillCode, BillDate, AudiFlag, %2, TotalAmt, DueDate) "
                          "values(?, ?, ?, ?, ?, ?, ?)";
    QSqlQuery rinvo(db), pinvo(db), borrow(db), lend(db), loan(db);
    rinvo.prepare(QString(invoiceSql).arg("M_RInvo"));
    pinvo.prepare(QString(invoiceSql).arg("M_PInvo"));
    borrow.prepare(QString(loanSql).arg("M_Borrow", "TraderID"));
    lend.prepare(QString(loanSql).arg("M_Lend", "TraderID"));
    loan.prepare(QString(loanSql).arg("M_Loan", "EmpID"));
    int rKey = 0, pKey = 0, key = 0;
    for (int i = 0; i < kBills; ++i) {
        const int kind = i % 10;
        const QString billDate = kToday.addDays(-int(random() % 60)).toString(Qt::ISODate);
        const int audited = random() % 3 ? 1 : 0;
        const qint64 total = amount();
        QSqlQuery& ins = kind < 4       ? rinvo
            : kind < 8                  ? pinvo
            : kind == 8                 ? borrow
            : kind == 9 && (i / 10) % 2 ? lend
                                        : loan;
        ins.addBindValue(kind < 4 ? ++rKey : kind < 8 ? ++pKey : ++key);
        ins.addBindValue(QStringLiteral("B%1").arg(i));
        ins.addBindValue(billDate);
        ins.addBindValue(audited);
        ins.addBindValue(&ins == &loan ? 1 : int(random() % kTraders) + 1);
        ins.addBindValue(total);
        if (kind < 8) {
            ins.addBindValue(total / 100 * (random() % 50));
            ins.addBindValue(days(400));
            ins.addBindValue(0);
        } else {
            ins.addBindValue(days(400));
        }
        if (!ins.exec())
            return false;
    }
    // Periodic transactions on templates of their own, every frequency the program knows.
    const int frequencies[] = {1, 7, 14, 15, 21, 28, 30, 60, 90, 120, 180, 360};
    QSqlQuery trading(db);
    trading.prepare("insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency, NextDate, Closed) "
                    "values(?, ?, ?, ?, ?, ?, ?, 0)");
    for (int i = 1; i <= kTradings; ++i) {
        const bool income = i % 2;
        QSqlQuery& tpl = income ? rinvo : pinvo;
        const int ref = income ? ++rKey : ++pKey;
        const qint64 total = amount();
        tpl.addBindValue(ref);
        tpl.addBindValue(QStringLiteral("T%1").arg(i));
        tpl.addBindValue(kToday.toString(Qt::ISODate));
        tpl.addBindValue(0);
        tpl.addBindValue(int(random() % kTraders) + 1);
        tpl.addBindValue(total);
        tpl.addBindValue(total / 2);
        tpl.addBindValue(kToday.addDays(30).toString(Qt::ISODate));
        tpl.addBindValue(1);
        trading.addBindValue(i);
        trading.addBindValue(QStringLiteral("T%1").arg(i));
        trading.addBindValue(QStringLiteral("定期交易%1").arg(i));
        trading.addBindValue(income ? 10 : 30);
        trading.addBindValue(ref);
        // Daily ones are rare: one in a hundred.
        trading.addBindValue(i % 100 == 0 ? 1 : frequencies[1 + i % 11]);
        trading.addBindValue(days(30));
        if (!tpl.exec() || !trading.exec())
            return false;
    }
    return db.commit();
}

QSqlDatabase AccountSet()
{
    static bool built = false;
    if (!built) {
        built = true;
        g_dir = new QTemporaryDir;
        AppHome::setHomeDir(g_dir->path());
        Clock::setFixedDate(kToday);
        SetServer(std::make_unique<SqliteServer>(g_dir->path() + "/Data"));
        Server().create(QStringLiteral("VexaFund_Bench"));
        LinkData().ConnectAccountSet(QStringLiteral("VexaFund_Bench"), false);
        QSqlDatabase db = LinkData().UserDB();
        if (!Build(db))
            qFatal("building the bench account set failed: %s", qPrintable(db.lastError().text()));
    }
    return LinkData().UserDB();
}

void BM_FundOutlookOneYear(benchmark::State& state)
{
    QSqlDatabase db = AccountSet();
    DataSet rows;
    TFundView::DefineFields(rows);
    TFundView view;
    const FundViewSettings settings {kToday.addYears(1), true, true};
    for (auto _ : state) {
        if (!view.Compute(rows, settings, db)) {
            state.SkipWithError(view.lastError().toUtf8().constData());
            return;
        }
    }
    state.counters["rows"] = rows.recordCount();
}

BENCHMARK(BM_FundOutlookOneYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
