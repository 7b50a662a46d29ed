// The fund outlook's figures: opening balance, open bills up to the deadline,
// projected periodic transactions, order, running balance and total.
#include "FundView.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QSettings>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "Clock.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListFundView.h"
#include "MWFundPub.h"
#include "MasterDataWindows.h"
#include "ScreenLook.h"
#include "AppPaths.h"
#include "MWStdFun.h"
#include "SqlText.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {

struct Row {
    int obType;
    QString date;
    int billType;
    QString billCode;
    qint64 debit; // ten-thousandths
    qint64 credit;
    qint64 balance;
    QString brief;
};

std::vector<Row> Rows(DataSet& ds)
{
    std::vector<Row> rows;
    for (int i = 0; i < ds.recordCount(); ++i) {
        auto f = [&](const char* n) { return ds.field(QLatin1String(n)); };
        rows.push_back({int(f("OBType")->valueAt(i).toInt()), f("DueDate")->asStringAt(i),
            int(f("BillTypeID")->valueAt(i).toInt()), f("BillCode")->asStringAt(i),
            f("Debit")->storageValueAt(i).toLongLong(), f("Credit")->storageValueAt(i).toLongLong(),
            f("Balance")->storageValueAt(i).toLongLong(), f("Brief")->asStringAt(i)});
    }
    return rows;
}

class FundViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2027, 1, 5));
        db = home.createUserDB(QStringLiteral("VexaFund_FV"),
            SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
                + SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql"))
                + "insert into T_Account(KeyID, Code, Name, Balance) values(1, '01', '现金', 10000000);"
                  "insert into T_Trader(KeyID, Code, Name) values(1, '0001', '华东公司');");
        TFundView::DefineFields(rows);
    }
    void TearDown() override { Clock::reset(); }
    void exec(const QString& sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    // An invoice (10 income, 30 expense); amounts in yuan.
    void invoice(int billType, int key, bool audited, const QString& billDate, int dueDay, int total, int done,
        bool isTemplate = false)
    {
        const QString table = billType == 10 ? "M_RInvo" : "M_PInvo";
        exec(QString("insert into %1(KeyID, BillCode, BillDate, AudiFlag, TradTempFlag, TraderID, TotalAmt, "
                     "TotalDoneAmt, DueDay, DueDate, Remark) values(%2, 'B%2', '%3', %4, %5, 1, %6, %7, %8, '%9', "
                     "'R%2')")
                 .arg(table)
                 .arg(key)
                 .arg(billDate)
                 .arg(audited ? 1 : 0)
                 .arg(isTemplate ? 1 : 0)
                 .arg(qint64(total) * 10000)
                 .arg(qint64(done) * 10000)
                 .arg(dueDay)
                 .arg(QDate::fromString(billDate, Qt::ISODate).addDays(dueDay).toString(Qt::ISODate)));
    }
    void trading(int key, int billType, int refKey, int frequency, const QString& next, const QString& extra = "")
    {
        exec(QString("insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency, NextDate, Closed%6) "
                     "values(%1, 'T%1', '交易%1', %2, %3, %4, '%5', 0%7)")
                 .arg(key)
                 .arg(billType)
                 .arg(refKey)
                 .arg(frequency)
                 .arg(next)
                 .arg(extra.isEmpty() ? "" : extra.section('=', 0, 0).prepend(", "))
                 .arg(extra.isEmpty() ? "" : extra.section('=', 1).prepend(", ")));
    }
    std::vector<Row> compute(const QDate& deadline, bool unaudited = true, bool dueBills = true)
    {
        EXPECT_TRUE(view.Compute(rows, {deadline, unaudited, dueBills}, db)) << view.lastError().toStdString();
        return Rows(rows);
    }

    TestHome home;
    QSqlDatabase db;
    DataSet rows;
    TFundView view;
};

constexpr qint64 Y = 10000; // one yuan

TEST_F(FundViewTest, WithNoBillsOnlyTheBalanceAndTheTotal)
{
    const auto r = compute(QDate(2027, 1, 31));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].obType, 0);
    EXPECT_EQ(rows.field("BillName")->asStringAt(0), "当前资金余额");
    EXPECT_EQ(rows.field("KeyID")->valueAt(0).toInt(), -1);
    EXPECT_EQ(r[1].obType, 2);
    EXPECT_EQ(rows.field("BillName")->asStringAt(1), "合计");
    EXPECT_EQ(r[0].balance, 1000 * Y);
    EXPECT_EQ(r[1].balance, r[0].balance);
    EXPECT_EQ(rows.field("Balance")->displayTextAt(1), "1,000.00");
    EXPECT_EQ(rows.row(), 0) << "the computation ends on the first row";
}

TEST_F(FundViewTest, MonthlyTransactionSplitsIntoCashAndCreditParts)
{
    invoice(10, 1, false, "2026-12-01", 15, 500, 200, true); // the template
    trading(1, 10, 1, 30, "2027-01-10");
    invoice(30, 2, false, "2026-12-01", 0, 80, 0, true);
    trading(2, 30, 2, 30, "2027-02-28");

    // Three months ahead: the 10th of January, February and March.
    auto r = compute(QDate(2027, 4, 5));
    std::vector<std::tuple<QString, qint64, qint64>> got;
    for (const Row& row : r)
        if (row.obType == 1)
            got.emplace_back(row.date, row.debit, row.credit);
    const std::vector<std::tuple<QString, qint64, qint64>> expected = {{"2027-01-10", 200 * Y, 0},
        {"2027-01-25", 300 * Y, 0}, {"2027-02-10", 200 * Y, 0}, {"2027-02-25", 300 * Y, 0}, {"2027-02-28", 0, 80 * Y},
        {"2027-03-10", 200 * Y, 0}, {"2027-03-25", 300 * Y, 0}, {"2027-03-28", 0, 80 * Y}};
    EXPECT_EQ(got, expected);
    for (const Row& row : r) {
        if (row.obType == 1) {
            EXPECT_EQ(row.billCode, row.billType == 10 ? "交易1" : "交易2");
            EXPECT_EQ(row.brief, "预期的定期交易，未制单");
        }
    }
    EXPECT_EQ(rows.field("KeyID")->valueAt(1).toInt(), -1);
    EXPECT_EQ(rows.field("BillName")->asStringAt(1), "收入单");
    EXPECT_EQ(rows.field("TEName")->asStringAt(1), "华东公司");
    EXPECT_EQ(r.back().debit, 1500 * Y);
    EXPECT_EQ(r.back().credit, 160 * Y);
    EXPECT_EQ(r.back().balance, (1000 + 1500 - 160) * Y);

    // A fourth occurrence whose credit part falls after the deadline keeps its cash part only.
    r = compute(QDate(2027, 4, 20));
    EXPECT_EQ(r[r.size() - 2].date, "2027-04-10");
    EXPECT_EQ(r[r.size() - 2].debit, 200 * Y);

    // Without the periodic transactions nothing is projected.
    EXPECT_EQ(compute(QDate(2027, 4, 20), true, false).size(), 2u);
}

TEST_F(FundViewTest, ProjectionStopsWhereItShould)
{
    const struct {
        int frequency;
        QString extra;
        size_t occurrences;
    } cases[] = {
        {5, "", 1}, // a frequency the program does not know: once, never looping
        {1, "", 26}, // daily from the 10th to the 4th of February
        {7, "OverType, OverDate=1, '2027-01-24'", 3}, // until the 24th: 10th, 17th, 24th
        {7, "OverType, FixedQty, FnshQty=2, 5, 3", 2}, // two of five times left
    };
    for (const auto& c : cases) {
        exec("delete from Z_Trading"); // takes its template bill along
        exec("delete from M_RInvo");
        invoice(10, 1, false, "2026-12-01", 0, 100, 0, true);
        trading(1, 10, 1, c.frequency, "2027-01-10", c.extra);
        const auto r = compute(QDate(2027, 2, 4));
        EXPECT_EQ(r.size(), c.occurrences + 2) << c.frequency << " " << c.extra.toStdString();
    }
}

TEST_F(FundViewTest, OpenBillsUpToTheDeadlineAndUnauditedOnlyWhenAsked)
{
    invoice(10, 1, true, "2026-12-20", 20, 300, 100); // due 2027-01-09: 200 open
    invoice(10, 2, false, "2027-01-02", 10, 50, 20); // unaudited: 20 cash on the 2nd, 30 due the 12th
    invoice(30, 3, false, "2027-01-03", 0, 70, 70); // unaudited, paid in full: cash part only
    invoice(30, 4, true, "2027-01-04", 60, 90, 0); // due in March: after the deadline
    exec("insert into M_Borrow(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, DueDate) "
         "values(1, 'JR1', '2027-01-01', 0, 400000, '2027-01-20')");
    invoice(10, 5, true, "2027-01-02", 0, 999, 0);
    exec("update M_RInvo set VoidFlag=1 where KeyID=5"); // a voided bill brings nothing

    auto r = compute(QDate(2027, 1, 31));
    std::vector<std::tuple<QString, int, qint64, qint64, QString>> got;
    for (const Row& row : r)
        if (row.obType == 1)
            got.emplace_back(row.date, row.billType, row.debit, row.credit, row.brief);
    const std::vector<std::tuple<QString, int, qint64, qint64, QString>> expected = {
        {"2027-01-01", 50, 40 * Y, 0, "预期借入，待审核单据"}, {"2027-01-02", 10, 20 * Y, 0, "本单现收，待审核单据"},
        {"2027-01-03", 30, 0, 70 * Y, "本单现付，待审核单据"}, {"2027-01-09", 10, 200 * Y, 0, "预期应收，已审核单据"},
        {"2027-01-12", 10, 30 * Y, 0, "预期应收，待审核单据"}, {"2027-01-20", 50, 0, 40 * Y, "预期还出，待审核单据"}};
    EXPECT_EQ(got, expected);
    // The audited bill's 100 received in cash is money on hand already.
    EXPECT_EQ(r[0].balance, 1100 * Y);
    EXPECT_EQ(r.back().balance, (1100 + 40 + 20 - 70 + 200 + 30 - 40) * Y);
    qint64 running = r[0].balance;
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        running += r[i].debit - r[i].credit;
        EXPECT_EQ(r[i].balance, running) << i;
    }
    EXPECT_EQ(rows.field("KeyID")->valueAt(4).toInt(), 1) << "movement rows carry their bill's key";

    // Unaudited bills contribute nothing, their cash parts included.
    r = compute(QDate(2027, 1, 31), false);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].date, "2027-01-09");
    EXPECT_EQ(r[2].balance, 1300 * Y);

    // The deadline day itself counts.
    r = compute(QDate(2027, 3, 5), false);
    EXPECT_EQ(r.back().credit, 90 * Y);
    r = compute(QDate(2027, 3, 4), false);
    EXPECT_EQ(r.back().credit, 0);
}

// Rows of one day and kind come in a fixed order, whatever order the database
// hands them over in: the parts of the statement in turn (remainders before the
// cash of unaudited bills), each by key, and the periodic transactions last.
TEST_F(FundViewTest, RowsOfOneDayKeepTheirOrderWhateverTheDatabaseReturns)
{
    invoice(10, 7, true, "2027-01-10", 10, 100, 0); // all four due on the 20th
    invoice(10, 3, true, "2027-01-05", 15, 100, 0);
    invoice(10, 5, true, "2027-01-19", 1, 100, 0);
    invoice(10, 4, false, "2027-01-20", 0, 50, 20); // and 20 in cash that day
    invoice(30, 6, true, "2027-01-20", 0, 10, 0);
    invoice(10, 8, false, "2026-12-01", 0, 30, 0, true);
    trading(1, 10, 8, 30, "2027-01-20");
    const QStringList expected
        = {"B3 预期应收，已审核单据", "B4 预期应收，待审核单据", "B5 预期应收，已审核单据", "B7 预期应收，已审核单据",
            "B4 本单现收，待审核单据", "交易1 预期的定期交易，未制单", "B6 预期应付，已审核单据"};
    // SQLite can be told to return unordered rows the other way round; the
    // server returns them in an order of its own.
    const QStringList orders = TestOnPostgres()
        ? QStringList {QString()}
        : QStringList {"PRAGMA reverse_unordered_selects=OFF", "PRAGMA reverse_unordered_selects=ON"};
    for (const QString& pragma : orders) {
        if (!pragma.isEmpty())
            exec(pragma);
        QStringList got;
        for (const Row& row : compute(QDate(2027, 1, 31)))
            if (row.obType == 1)
                got << row.billCode + ' ' + row.brief;
        EXPECT_EQ(got.join(" | ").toStdString(), expected.join(" | ").toStdString()) << pragma.toStdString();
    }
    if (!TestOnPostgres())
        exec("PRAGMA reverse_unordered_selects=OFF");
}

TEST_F(FundViewTest, RecomputesOnlyWhenTheSettingsChange)
{
    const FundViewSettings s {QDate(2027, 1, 31), true, true};
    EXPECT_TRUE(view.ComputeIfChanged(rows, s, db));
    EXPECT_FALSE(view.ComputeIfChanged(rows, s, db));
    for (FundViewSettings changed : {FundViewSettings {QDate(2027, 2, 1), true, true},
             FundViewSettings {QDate(2027, 1, 31), false, true}, FundViewSettings {QDate(2027, 1, 31), true, false}}) {
        EXPECT_TRUE(view.ComputeIfChanged(rows, changed, db));
        EXPECT_EQ(view.lastSettings(), changed);
    }
}

TEST_F(FundViewTest, SettingsLiveInTheIniFile)
{
    FundViewSettings s = FundViewSettings::Load();
    EXPECT_EQ(s, (FundViewSettings {QDate(2027, 1, 31), true, true})) << "defaults: the end of this month, both ticked";
    s = {QDate(2027, 6, 30), false, true};
    s.Save();
    EXPECT_EQ(FundViewSettings::Load(), s);
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("FundView/Deadline").toString(), "2027-06-30");
    EXPECT_EQ(ini.value("FundView/IncludeUnaudi").toString(), "0");
    EXPECT_EQ(ini.value("FundView/IncludeDueBill").toString(), "1");
}

// The sample company: the outlook agrees to the cent with figures summed here
// straight from its bills.
class FundViewSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openSample();
        TFundView::DefineFields(rows);
    }
    qint64 sum(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        qint64 total = 0;
        while (q.next())
            total += q.value(0).toLongLong();
        return total;
    }
    // Per bill of `table`: the amount its audited settling bills took off it.
    QHash<int, qint64> settled(const QString& lines, const QString& master)
    {
        QHash<int, qint64> done;
        QSqlQuery q(LinkData().UserDB());
        EXPECT_TRUE(q.exec(QString("select L.RefKeyID, L.Amt from %1 L join %2 M on M.KeyID=L.KeyID "
                                   "where M.AudiFlag=1")
                               .arg(lines, master)));
        while (q.next())
            done[q.value(0).toInt()] += q.value(1).toLongLong();
        return done;
    }
    TestHome home;
    DataSet rows;
    TFundView view;
};

TEST_F(FundViewSample, AgreesWithTheBills)
{
    const QString live = " where AudiFlag=1 and VoidFlag=0";
    const qint64 opening = sum("select Balance from T_Account")
        + sum("select TotalDoneAmt from M_RInvo" + live + " and TradTempFlag=0")
        // A collection or payment settled from a prepayment moves no money.
        + sum("select FactAmt from M_Coll" + live + " and UsePreFlag=0")
        - sum("select TotalDoneAmt from M_PInvo" + live + " and TradTempFlag=0")
        - sum("select FactAmt from M_Pay" + live + " and UsePreFlag=0") + sum("select TotalAmt from M_Borrow" + live)
        - sum("select TotalAmt from M_BRepay" + live) - sum("select TotalAmt from M_Lend" + live)
        + sum("select TotalAmt from M_LRepay" + live) - sum("select TotalAmt from M_Loan" + live)
        - sum("select TotalAmt from M_Reim" + live);

    // Everything still open, whatever its due date.
    qint64 in = 0, out = 0;
    QSet<int> kinds;
    const struct {
        const char* table;
        const char* lines;
        const char* master;
        int type;
        bool invoice;
        bool inflow;
    } bills[] = {{"M_RInvo", "M_CollS", "M_Coll", 10, true, true}, {"M_PInvo", "M_PayS", "M_Pay", 30, true, false},
        {"M_Borrow", "M_BRepayS", "M_BRepay", 50, false, false}, {"M_Lend", "M_LRepayS", "M_LRepay", 60, false, true},
        {"M_Loan", "M_ReimSB", "M_Reim", 80, false, true}};
    for (const auto& b : bills) {
        const QHash<int, qint64> done = settled(b.lines, b.master);
        QSqlQuery q(LinkData().UserDB());
        ASSERT_TRUE(
            q.exec(QString("select KeyID, AudiFlag, TotalAmt, %1, DueDate from %2 where VoidFlag=0%3")
                       .arg(b.invoice ? "TotalDoneAmt" : "0", b.table, b.invoice ? " and TradTempFlag=0" : "")));
        while (q.next()) {
            const qint64 total = q.value(2).toLongLong(), cash = q.value(3).toLongLong();
            const qint64 open = total - cash - done.value(q.value(0).toInt());
            const bool unaudited = q.value(1).toInt() == 0;
            // An open remainder comes in (or goes out) as its bill says; the cash
            // of a bill not yet audited moves the other way round for loans.
            qint64& remainder = b.inflow ? in : out;
            if (!q.value(4).isNull() && open != 0) {
                remainder += open;
                kinds << b.type;
            }
            if (unaudited) {
                const qint64 first = b.invoice ? cash : total;
                if (first != 0 && (b.invoice ? b.inflow : !b.inflow))
                    in += first;
                else if (first != 0)
                    out += first;
            }
        }
    }
    ASSERT_TRUE(view.Compute(rows, {QDate(2099, 12, 31), true, false}, LinkData().UserDB()))
        << view.lastError().toStdString();
    const int last = rows.recordCount() - 1;
    EXPECT_EQ(rows.field("Balance")->storageValueAt(0).toLongLong(), opening);
    EXPECT_EQ(rows.field("Debit")->storageValueAt(last).toLongLong(), in);
    EXPECT_EQ(rows.field("Credit")->storageValueAt(last).toLongLong(), out);
    EXPECT_EQ(rows.field("Balance")->storageValueAt(last).toLongLong(), opening + in - out);
    EXPECT_TRUE(kinds.contains(10) && kinds.contains(30)) << "the sample has open invoices";

    // Its periodic transactions add their occurrences to the same total.
    const qint64 before = rows.field("Balance")->storageValueAt(last).toLongLong();
    ASSERT_TRUE(view.Compute(rows, {QDate(2099, 12, 31), true, true}, LinkData().UserDB()));
    int projected = 0;
    qint64 delta = 0;
    for (int i = 0; i < rows.recordCount(); ++i) {
        if (rows.field("OBType")->valueAt(i).toInt() == 1 && rows.field("KeyID")->valueAt(i).toInt() == -1) {
            ++projected;
            delta += rows.field("Debit")->storageValueAt(i).toLongLong()
                - rows.field("Credit")->storageValueAt(i).toLongLong();
        }
    }
    EXPECT_GT(projected, 0) << "the sample has periodic transactions";
    EXPECT_EQ(rows.field("Balance")->storageValueAt(rows.recordCount() - 1).toLongLong(), before + delta);
}

// Every row the outlook shows on the sample company, field by field and in the
// order shown, for a few deadlines and settings, against the figures of the
// straightforward statements (tests/masterdata/golden/FundViewSample.txt).
// TARN_WRITE_GOLDEN=1 writes the file anew from the running code instead.
QString GoldenText(DataSet& ds)
{
    auto escaped = [](QString s) {
        return s.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    };
    QStringList lines;
    for (int i = 0; i < ds.recordCount(); ++i) {
        QStringList cells;
        for (const char* name : {"OBType", "DueDate", "BillTypeID", "KeyID", "BillName", "BillCode", "TEName", "Remark",
                 "Debit", "Credit", "Balance", "Brief"}) {
            const Field* f = ds.field(QLatin1String(name));
            const QVariant v = f->storageValueAt(i);
            cells << (v.isNull() ? QStringLiteral("<null>") : escaped(v.toString()));
        }
        lines << cells.join('\t');
    }
    return lines.join('\n');
}

TEST_F(FundViewSample, ShowsTheSameRowsAsEver)
{
    const FundViewSettings cases[] = {
        {QDate(2026, 6, 30), true, true}, {QDate(2026, 12, 31), true, true}, {QDate(2027, 3, 31), true, true},
        {QDate(2027, 3, 31), false, true}, {QDate(2027, 3, 31), true, false}, {QDate(2099, 12, 31), false, false},
        {QDate(2099, 12, 31), true, false},
        {QDate(2020, 1, 1), true, true}, // before every bill: the balance and the total only
    };
    QString text;
    for (const FundViewSettings& c : cases) {
        ASSERT_TRUE(view.Compute(rows, c, LinkData().UserDB())) << view.lastError().toStdString();
        text += QStringLiteral("# deadline %1, unaudited %2, periodic %3\n")
                    .arg(c.deadline.toString(Qt::ISODate))
                    .arg(int(c.includeUnaudi))
                    .arg(int(c.includeDueBill));
        text += GoldenText(rows) + '\n';
    }
    QFile file(QStringLiteral(TARN_MASTERDATA_GOLDEN_DIR "/FundViewSample.txt"));
    if (qEnvironmentVariableIsSet("TARN_WRITE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        GTEST_SKIP() << "golden file written: " << file.fileName().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList expected = QString::fromUtf8(file.readAll()).split('\n');
    const QStringList got = text.split('\n');
    // Line by line, so a failure names the first row that differs.
    for (qsizetype i = 0; i < std::min(expected.size(), got.size()); ++i)
        ASSERT_EQ(got[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(got.size(), expected.size());
}

// The outlook's date box takes a whole date typed over its selection, as the
// bill's date box does; the year is not kept from the date it had.
TEST(FundViewWindow, AWholeDateTypedOverTheDeadlineIsTakenWhole)
{
    Clock::setFixedDate(QDate(2026, 1, 5));
    TestHome home;
    home.openSample("VexaFund_T");
    RegisterMasterDataWindows();
    auto* w = qobject_cast<TListFundViewForm*>(OpenListChild("TListFundViewForm"));
    ASSERT_NE(w, nullptr);
    w->DatePickerDeadline->setDate(QDate(2026, 1, 31));
    const struct {
        QString typed;
        QDate deadline;
        bool refused;
    } cases[] = {
        {"2027-01-31", QDate(2027, 1, 31), false},
        {"2026-3-1", QDate(2026, 3, 1), false},
        {"2026-02-29", QDate(2026, 3, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        home.prompt().clear();
        w->DatePickerDeadline->selectAll();
        QTest::keyClicks(w->DatePickerDeadline, c.typed);
        // 刷新 by its shortcut: the focus stays in the box, the typed date counts.
        w->m_btnRefresh->animateClick();
        QTest::qWait(200);
        EXPECT_EQ(w->DatePickerDeadline->date(), c.deadline);
        EXPECT_EQ(w->DatePickerDeadline->text(), c.deadline.toString("yyyy-MM-dd"));
        if (c.refused) {
            EXPECT_EQ(home.prompt().count(), 1);
            EXPECT_TRUE(home.prompt().lastText().startsWith("展望日期必须是")) << home.prompt().lastText().toStdString();
        } else {
            EXPECT_EQ(home.prompt().count(), 0);
            EXPECT_EQ(w->Outlook().lastSettings().deadline, c.deadline) << "computed for the typed date";
        }
    }
    w->show();
    LookAt(w, QStringLiteral("FundViewTypedDeadline"));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Clock::reset();
}

} // namespace

