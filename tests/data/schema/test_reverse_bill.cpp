// Red reversal of each bill type: the negated copy, the marks on both bills,
// the effect on settled amounts, and the refusals.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "DbError.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "ReverseBill.h"
#include "SchemaFixture.h"
#include "TestPg.h"

namespace {
// One line table of a case and what reversal must do to its columns. Names in negated come back
// with the sign flipped, names in zeroed come back as 0, KeyID becomes the red bill's key, and
// every other column must be copied unchanged. Names are matched ignoring case.
struct LineCase {
    const char* table;
    QVariantMap cols; // besides KeyID
    QStringList negated;
    QStringList zeroed;
};

// One bill type under test. cols go on top of addBill's common columns for bill 200, negated lists
// the master columns whose sign flips, and settledSql, when set, reads the amount this bill's
// lines have settled on a key 100 bill. That amount must be non-zero after the lines are inserted
// and zero after the reversal.
struct ReverseCase {
    const char* table;
    QVariantMap cols; // besides the common columns
    QStringList negated;
    QList<LineCase> lines;
    const char* settledSql; // the amount this bill settles elsewhere, or null
};

// Test names show the case, not the bytes of the struct.
void PrintTo(const ReverseCase& c, std::ostream* os)
{
    *os << c.table;
}

const QList<ReverseCase>& reverseCases()
{
    // Built once, on the first call, and kept for the whole run; ValuesIn copies its elements when
    // the suite is instantiated. M_Transfer starts from a negative TotalAmt, so its copy must come
    // out positive. M_Reim has two line tables, and each one is checked separately.
    static const QList<ReverseCase> list = {
        {"M_RInvo",
            {{"OuterFlag", 1}, {"TraderID", 1}, {"TotalAmt", yuan(1000)}, {"TotalDoneAmt", yuan(300)}, {"DueDay", 15},
                {"DueDate", "2012-05-25"}, {"AccountID", 1}, {"SettleID", 1}, {"CheckNo", "A-1"}},
            {"TotalAmt", "TotalDoneAmt"},
            {{"M_RInvoS",
                {{"SecID", 3}, {"RowNo", 1}, {"ItemID", 1}, {"Brief", "货款"}, {"Amt", yuan(1000)},
                    {"DoneAmt", yuan(300)}, {"FnshAmt", yuan(200)}, {"ObjectTpID", 1}, {"ObjectID", 1}, {"UDNum", 1.25},
                    {"UDMemo", "m"}},
                {"Amt", "DoneAmt"}, {"FnshAmt"}}},
            nullptr},
        {"M_PInvo",
            {{"OuterFlag", 0}, {"EmpID", 7}, {"TotalAmt", yuan(600)}, {"TotalDoneAmt", yuan(600)}, {"DueDay", 0},
                {"DueDate", "2012-05-10"}, {"AccountID", 2}},
            {"TotalAmt", "TotalDoneAmt"},
            {{"M_PInvoS",
                {{"SecID", 1}, {"RowNo", 1}, {"ItemID", 1}, {"Amt", yuan(600)}, {"DoneAmt", yuan(600)}, {"FnshAmt", 0}},
                {"Amt", "DoneAmt"}, {"FnshAmt"}}},
            nullptr},
        {"M_Coll",
            {{"TraderID", 1}, {"BillKind", 0}, {"Discount", 0.95}, {"TotalAmt", yuan(100)}, {"FactAmt", yuan(95)},
                {"AccountID", 1}},
            {"TotalAmt", "FactAmt"},
            {{"M_CollS", {{"SecID", 1}, {"RowNo", 1}, {"RefKeyID", 100}, {"RefSecID", 1}, {"Amt", yuan(100)}}, {"Amt"},
                {}}},
            "select FnshAmt from M_RInvoS where KeyID=100 and SecID=1"},
        {"M_Pay",
            {{"TraderID", 1}, {"BillKind", 0}, {"Discount", 1.0}, {"TotalAmt", yuan(40)}, {"FactAmt", yuan(40)},
                {"AccountID", 1}},
            {"TotalAmt", "FactAmt"},
            {{"M_PayS", {{"SecID", 1}, {"RowNo", 1}, {"RefKeyID", 100}, {"RefSecID", 2}, {"Amt", yuan(40)}}, {"Amt"},
                {}}},
            "select FnshAmt from M_PInvoS where KeyID=100 and SecID=2"},
        {"M_Borrow",
            {{"TraderID", 1}, {"ItemID", 1}, {"Brief", "短期借款"}, {"TotalAmt", yuan(500)}, {"FnshAmt", yuan(100)},
                {"DueDate", "2012-08-01"}, {"AccountID", 1}},
            {"TotalAmt", "FnshAmt"}, {}, nullptr},
        {"M_BRepay", {{"TraderID", 1}, {"TotalAmt", yuan(120)}, {"AccountID", 1}}, {"TotalAmt"},
            {{"M_BRepayS", {{"SecID", 1}, {"RowNo", 1}, {"RefKeyID", 100}, {"Amt", yuan(120)}}, {"Amt"}, {}}},
            "select FnshAmt from M_Borrow where KeyID=100"},
        {"M_Lend",
            {{"OuterFlag", 0}, {"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(800)}, {"FnshAmt", 0},
                {"DueDate", "2012-07-01"}, {"AccountID", 2}},
            {"TotalAmt", "FnshAmt"}, {}, nullptr},
        {"M_LRepay", {{"OuterFlag", 0}, {"EmpID", 7}, {"TotalAmt", yuan(70)}, {"AccountID", 2}}, {"TotalAmt"},
            {{"M_LRepayS", {{"SecID", 1}, {"RowNo", 1}, {"RefKeyID", 100}, {"Amt", yuan(70)}}, {"Amt"}, {}}},
            "select FnshAmt from M_Lend where KeyID=100"},
        {"M_Transfer",
            {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", -yuan(250)}, {"SettleID", 1}, {"CheckNo", "No.1"}},
            {"TotalAmt"}, {}, nullptr},
        {"M_Loan",
            {{"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(300)}, {"FnshAmt", yuan(50)}, {"DueDate", "2012-06-01"},
                {"AccountID", 1}},
            {"TotalAmt", "FnshAmt"}, {}, nullptr},
        {"M_Reim",
            {{"EmpID", 7}, {"ReimAmt", yuan(80)}, {"RepayAmt", yuan(30)}, {"TotalAmt", yuan(50)}, {"AccountID", 1}},
            {"ReimAmt", "RepayAmt", "TotalAmt"},
            {{"M_ReimSA", {{"SecID", 1}, {"RowNo", 1}, {"ItemID", 1}, {"Amt", yuan(80)}, {"ObjectID", 1}}, {"Amt"}, {}},
                {"M_ReimSB", {{"SecID", 1}, {"RowNo", 1}, {"RefKeyID", 100}, {"Amt", yuan(30)}}, {"Amt"}, {}}},
            "select FnshAmt from M_Loan where KeyID=100"},
    };
    return list;
}

// Columns the reversal sets rather than copies.
const QStringList kSetByReversal = {"KEYID", "BILLCODE", "BILLDATE", "MODIOPID", "SAVETIME", "AUDIFLAG", "AUDIOPID",
    "AUDIDATE", "VOIDFLAG", "VOIDOPID", "VOIDDATE", "REDFLAG", "REDKEYID", "DUEDATE"};

// Returns an empty record when the statement fails or finds no row; callers check for this with
// isEmpty. The key is bound to the single ? in sql.
QSqlRecord rowOf(const QSqlDatabase& db, const QString& sql, int key)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}
} // namespace

// Bills every case refers to: operator 2 and, as key 100, an audited bill of
// each kind that can be settled or repaid.
class ReverseBillTest : public SchemaTest {
protected:
    // Line tables of the cases settle or repay the key 100 bills through RefKeyID. Operator 2 is
    // the one reverse() passes, so the copy's ModiOpID can be told apart from the original's 1.
    void SetUp() override
    {
        SchemaTest::SetUp();
        addMasterData();
        exec("insert into T_Operator(KeyID, Code, Name) values(2, '002', '出纳')");
        addInvoice("M_RInvo", 100);
        addInvoice("M_PInvo", 100);
        addBill("M_Borrow", 100, {{"TraderID", 1}, {"ItemID", 1}, {"TotalAmt", yuan(1000)}});
        addBill("M_Lend", 100, {{"OuterFlag", 0}, {"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(1000)}});
        addBill("M_Loan", 100, {{"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(1000)}});
    }
    // Calls ReverseBill with fixed values that the tests then look for on the copy: operator 2,
    // date 2012-06-15 and code 2012-06-0001. It returns the red bill's key.
    int reverse(const QString& table, int key)
    {
        return ReverseBill(db, table, key, 2, QDate(2012, 6, 15), QStringLiteral("2012-06-0001"));
    }
};

// Joins the fixture to the case parameter; each ReverseCase becomes one test instance.
class ReverseEachBill : public ReverseBillTest, public ::testing::WithParamInterface<ReverseCase> { };

TEST_P(ReverseEachBill, MakesTheNegatedCopyAndMarksBoth)
{
    const ReverseCase& c = GetParam();
    const QString table = c.table;
    // The bill under test is key 200, apart from the key 100 bills its lines point at.
    addBill(table, 200, c.cols);
    for (const LineCase& l : c.lines) {
        QVariantMap cols = l.cols;
        cols.insert("KeyID", 200);
        insertRow(l.table, cols);
    }
    // Read before reversing, so the value can be compared again after the red bill is deleted.
    const qint64 settledBefore = c.settledSql ? number(c.settledSql) : 0;

    const int red = reverse(table, 200);
    // 200 is the largest key of this table here, and the red copy takes the next one.
    EXPECT_EQ(red, 201);

    // Read after the reversal, so orig already shows the marks ReverseBill put on the reversed
    // bill.
    const QSqlRecord orig = rowOf(db, "select * from " + table + " where KeyID=?", 200);
    const QSqlRecord copy = rowOf(db, "select * from " + table + " where KeyID=?", red);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(copy.value("BillCode").toString(), QStringLiteral("2012-06-0001"));
    EXPECT_EQ(copy.value("BillDate").toString(), QStringLiteral("2012-06-15"));
    EXPECT_EQ(copy.value("SaveTime").toString(), QStringLiteral("2012-06-15 00:00:00"));
    EXPECT_EQ(copy.value("ModiOpID").toInt(), 2);
    EXPECT_EQ(copy.value("AudiFlag").toInt(), 0);
    EXPECT_EQ(copy.value("VoidFlag").toInt(), 0);
    for (const char* unset : {"AudiOpID", "AudiDate", "VoidOpID", "VoidDate"})
        EXPECT_TRUE(copy.value(unset).isNull()) << unset;
    // The copy carries RedFlag 2 and points back to 200; the reversed bill carries RedFlag 1 and
    // points at the copy.
    EXPECT_EQ(copy.value("RedFlag").toInt(), 2);
    EXPECT_EQ(copy.value("RedKeyID").toInt(), 200);
    EXPECT_EQ(orig.value("RedFlag").toInt(), 1);
    EXPECT_EQ(orig.value("RedKeyID").toInt(), red);
    // Bills with DueDay get a due date counted from the reversal date. For M_RInvo, 15 days after
    // 2012-06-15 gives 2012-06-30.
    if (orig.contains("DueDay")) {
        EXPECT_EQ(copy.value("DueDate").toString(),
            QDate(2012, 6, 15).addDays(orig.value("DueDay").toInt()).toString(Qt::ISODate));
    }
    // Columns are compared by position. Names in kSetByReversal are skipped, negated ones must be
    // the exact negation (M_Transfer's -yuan(250) must become yuan(250)), and all others must
    // equal the original.
    for (int i = 0; i < orig.count(); ++i) {
        const QString name = orig.fieldName(i);
        // kSetByReversal holds upper-case names, so the field name is upper-cased before the
        // lookup.
        if (kSetByReversal.contains(name.toUpper()))
            continue;
        if (c.negated.contains(name, Qt::CaseInsensitive)) {
            EXPECT_EQ(copy.value(i).toLongLong(), -orig.value(i).toLongLong()) << name.toStdString();
        } else {
            EXPECT_EQ(copy.value(i), orig.value(i)) << name.toStdString();
        }
    }

    for (const LineCase& l : c.lines) {
        const QString lines = l.table;
        const QSqlRecord o = rowOf(db, "select * from " + lines + " where KeyID=?", 200);
        const QSqlRecord r = rowOf(db, "select * from " + lines + " where KeyID=?", red);
        ASSERT_FALSE(r.isEmpty()) << l.table;
        // Each case has one line per line table, so the red bill must have exactly one as well.
        EXPECT_EQ(number("select count(*) from " + lines + " where KeyID=?", {red}), 1);
        for (int i = 0; i < o.count(); ++i) {
            const QString name = o.fieldName(i);
            // KeyID is not listed in the case, yet it must differ: it has to point at the red
            // bill.
            if (name.compare(QLatin1String("KeyID"), Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(r.value(i).toInt(), red);
            } else if (l.negated.contains(name, Qt::CaseInsensitive)) {
                EXPECT_EQ(r.value(i).toLongLong(), -o.value(i).toLongLong()) << l.table << "." << name.toStdString();
            } else if (l.zeroed.contains(name, Qt::CaseInsensitive)) {
                EXPECT_EQ(r.value(i).toLongLong(), 0) << l.table << "." << name.toStdString();
            } else {
                EXPECT_EQ(r.value(i), o.value(i)) << l.table << "." << name.toStdString();
            }
        }
    }
    // The red lines take their amounts off what the bill settled.
    if (c.settledSql) {
        EXPECT_NE(settledBefore, 0);
        EXPECT_EQ(number(c.settledSql), 0);
    }

    // Deleting the red bill makes the reversed one normal again, lines and all.
    exec("delete from " + table + " where KeyID=?", {red});
    // Deleting the red bill must clear both marks on the original, remove the red lines and bring
    // back the settled amount read before the reversal.
    const QSqlRecord restored = rowOf(db, "select * from " + table + " where KeyID=?", 200);
    EXPECT_EQ(restored.value("RedFlag").toInt(), 0);
    EXPECT_TRUE(restored.value("RedKeyID").isNull());
    for (const LineCase& l : c.lines) {
        EXPECT_EQ(number("select count(*) from " + QString(l.table) + " where KeyID=?", {red}), 0) << l.table;
    }
    if (c.settledSql) {
        EXPECT_EQ(number(c.settledSql), settledBefore);
    }
}

// Names each instance after its table, for example
// EveryBillType/ReverseEachBill.MakesTheNegatedCopyAndMarksBoth/M_RInvo.
INSTANTIATE_TEST_SUITE_P(EveryBillType, ReverseEachBill, ::testing::ValuesIn(reverseCases()),
    [](const ::testing::TestParamInfo<ReverseCase>& info) { return std::string(info.param.table); });

TEST_F(ReverseBillTest, ComparesTableNamesUpperCasedAndTakesKeysInTurn)
{
    // Keys 5 and 6 make 6 the largest key, so the first reversal must yield 7 and the second 8.
    // The table name is passed once in lower case and once padded with spaces.
    addBill("M_Transfer", 5, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", yuan(1)}});
    addBill("M_Transfer", 6, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", yuan(2)}});
    EXPECT_EQ(reverse(QStringLiteral("m_transfer"), 5), 7);
    EXPECT_EQ(reverse(QStringLiteral(" M_TRANSFER "), 6), 8);
    // Bill 6's yuan(2) comes back negated on the copy with key 8.
    EXPECT_EQ(number("select TotalAmt from M_Transfer where KeyID=8"), -yuan(2));
}

TEST_F(ReverseBillTest, RefusesWhatItCannotReverseAndChangesNothing)
{
    // Bills 5 and 6 are already a reversed pair: 5 has RedFlag 1 and points at 6, and 6 has
    // RedFlag 2 and points at 5. This gives the two refusal cases below that use them.
    addBill("M_Transfer", 5, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", yuan(1)}, {"RedFlag", 1}, {"RedKeyID", 6}});
    addBill(
        "M_Transfer", 6, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", -yuan(1)}, {"RedFlag", 2}, {"RedKeyID", 5}});
    struct Case {
        QString table;
        int key;
        QDate date;
        QString message;
    };
    const QDate day(2012, 6, 15);
    // Each case expects a DbError whose message contains the given text. The cases cover table
    // names the reversal refuses (a master data table, a line table, an unknown name and a name
    // with a statement appended), a missing key, an already reversed bill, a red bill and an
    // invalid date.
    const QList<Case> cases = {
        {"T_Trader", 1, day, "未知的单据表 T_Trader"},
        {"M_RInvoS", 100, day, "未知的单据表 M_RInvoS"},
        {"M_Earning", 1, day, "未知的单据表 M_Earning"},
        {"M_Transfer; drop table T_Emp", 5, day, "未知的单据表"},
        {"M_RInvo", 999, day, "要冲红的单据不存在"},
        {"M_Transfer", 5, day, "已被冲红"},
        {"M_Transfer", 6, day, "已是红单"},
        {"M_RInvo", 100, QDate(), "日期无效"},
    };
    // The bill count of both tables before the loop, so the check below can show that no refused
    // call added a bill.
    const qint64 bills = number("select count(*) from M_Transfer") + number("select count(*) from M_RInvo");
    for (const Case& c : cases) {
        try {
            ReverseBill(db, c.table, c.key, 2, c.date, QStringLiteral("2012-06-0001"));
            ADD_FAILURE() << "no error for " << c.table.toStdString() << " " << c.key;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(number("select count(*) from M_Transfer") + number("select count(*) from M_RInvo"), bills);
    // T_CurrMaxID stays empty, so every refusal came before a key was handed out.
    EXPECT_EQ(number("select count(*) from T_CurrMaxID"), 0); // no key was handed out
    EXPECT_EQ(number("select RedFlag from M_RInvo where KeyID=100"), 0);
    // The appended drop statement never ran: the one employee from addMasterData is still there.
    EXPECT_EQ(number("select count(*) from T_Emp"), 1);
}

TEST_F(ReverseBillTest, JoinsTheCallersTransaction)
{
    // A transaction opened by hand. ReverseBill writes inside it, so the rollback below also
    // undoes the copy, the mark on bill 100 and the key counter.
    ASSERT_TRUE(db.transaction());
    const int red = reverse(QStringLiteral("M_Borrow"), 100);
    EXPECT_EQ(number("select RedFlag from M_Borrow where KeyID=100"), 1);
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(number("select count(*) from M_Borrow where KeyID=?", {red}), 0);
    EXPECT_EQ(number("select RedFlag from M_Borrow where KeyID=100"), 0);
    EXPECT_EQ(number("select count(*) from T_CurrMaxID"), 0);
}

// A damaged account set gives an error the caller can show, never a crash, and
// keeps what it had.
TEST_F(ReverseBillTest, DamagedAccountSetGivesAClearError)
{
    // Runs only on the embedded engine, since it drops tables and overwrites pages of the database
    // file.
    TARN_EMBEDDED_ONLY("a damaged SQLite file; the server refuses to drop a table others refer to");
    // A line table is missing.
    exec("drop view V_RInvoS");
    // With the line table gone, the reversal must fail with a message naming it, and the master
    // row must stay neither copied nor marked.
    exec("drop table M_RInvoS");
    try {
        reverse(QStringLiteral("M_RInvo"), 100);
        ADD_FAILURE() << "no error without M_RInvoS";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("M_RInvoS"))) << e.message().toStdString();
    }
    EXPECT_EQ(number("select count(*) from M_RInvo"), 1);
    EXPECT_EQ(number("select RedFlag from M_RInvo where KeyID=100"), 0);

    // The pages of a bill table are garbage.
    const int root = int(number("select rootpage from sqlite_master where name='M_Borrow'"));
    // Page numbers start at 1, so the table's root page begins (root - 1) * page_size bytes into
    // the file. For example, root 3 with 4096-byte pages begins at byte 8192.
    const int pageSize = int(number("PRAGMA page_size"));
    const QString file = Server().fileOf(QStringLiteral("VexaFund_Schema"));
    // The connection is closed before the file is written to, and the account set is opened again
    // once the write is done.
    LinkData().CloseUserDB();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(root - 1) * pageSize));
        // The whole root page is overwritten with one repeated byte; the QFile is closed at the
        // end of this block, before the account set is reopened.
        f.write(QByteArray(pageSize, char(0xA5)));
    }
    ASSERT_TRUE(LinkData().ConnectAccountSet(QStringLiteral("VexaFund_Schema"), false));
    try {
        // This call passes no connection, unlike reverse(); the damage must still come back as a
        // DbError with the expected prefix rather than a crash.
        ReverseBill(QStringLiteral("M_Borrow"), 100, 2, QDate(2012, 6, 15), QStringLiteral("2012-06-0001"));
        ADD_FAILURE() << "no error on a damaged table";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("冲红单据失败："))) << e.message().toStdString();
    }
}
