// What the triggers keep right whatever writes the bills: lines deleted with
// their bill, settled amounts, red-bill partners, periodic-transaction templates,
// the stored sums the fund outlook reads.
#include <QSqlQuery>

#include <functional>

#include "SchemaFixture.h"

namespace {
// A settling or repaying bill and the amounts it keeps.
struct Relation {
    const char* master; // the settling bill
    const char* lines; // its lines
    // For an invoice-line target the bill table is this name without its last character
    // (chopped(1)), and every line the tests add refers to invoice 100, picking the invoice line
    // by RefSecID.
    const char* target; // where FnshAmt lives
    bool lineTarget; // the target is an invoice line (KeyID, SecID)
    QVariantMap masterCols; // what the settling bill needs besides the common columns
    // Left empty for the invoice-line targets, whose bills are made with addInvoice instead of
    // addBill.
    QVariantMap targetCols; // what a target bill needs (when it is a bill)
};

// Test names show the case, not the bytes of the struct.
void PrintTo(const Relation& c, std::ostream* os)
{
    *os << c.lines;
}

// Holds the five settling relations that both parameterised suites run over; the list is built on
// the first call, so the reference returned stays valid for every test.
const QList<Relation>& relations()
{
    static const QList<Relation> list = {
        {"M_Coll", "M_CollS", "M_RInvoS", true, {{"OuterFlag", 1}, {"TraderID", 1}, {"BillKind", 0}, {"AccountID", 1}},
            {}},
        {"M_Pay", "M_PayS", "M_PInvoS", true, {{"OuterFlag", 1}, {"TraderID", 1}, {"BillKind", 0}, {"AccountID", 1}},
            {}},
        {"M_BRepay", "M_BRepayS", "M_Borrow", false, {{"OuterFlag", 1}, {"TraderID", 1}, {"AccountID", 1}},
            {{"OuterFlag", 1}, {"TraderID", 1}, {"ItemID", 1}, {"AccountID", 1}}},
        {"M_LRepay", "M_LRepayS", "M_Lend", false, {{"OuterFlag", 0}, {"EmpID", 7}, {"AccountID", 1}},
            {{"OuterFlag", 0}, {"EmpID", 7}, {"ItemID", 1}, {"AccountID", 1}}},
        {"M_Reim", "M_ReimSB", "M_Loan", false, {{"EmpID", 7}, {"AccountID", 1}},
            {{"EmpID", 7}, {"ItemID", 1}, {"AccountID", 1}}},
    };
    return list;
}
} // namespace

// Runs once per Relation: SetUp makes two targets and one settling bill 200 with no lines, addLine
// writes lines of that bill, and settled() reads FnshAmt of both targets back as a pair.
class SettledAmounts : public SchemaTest, public ::testing::WithParamInterface<Relation> {
protected:
    void SetUp() override
    {
        // Master data is loaded before any bill is written, since the bills' column maps refer to
        // trader, employee, item and account keys.
        SchemaTest::SetUp();
        addMasterData();
        const Relation& r = GetParam();
        const QString target = r.target;
        if (r.lineTarget) {
            // chopped(1) drops the trailing S of the lines table, so M_RInvoS gives the bill table
            // M_RInvo and M_PInvoS gives M_PInvo.
            addInvoice(target.chopped(1), 100); // lines 1 and 2: 600.00 and 400.00
        } else {
            // One column map serves both bills and only TotalAmt is replaced between them, so bill
            // 100 holds 1000.00 and bill 101 holds 500.00.
            QVariantMap cols = r.targetCols;
            cols.insert("TotalAmt", yuan(1000));
            addBill(target, 100, cols);
            cols.insert("TotalAmt", yuan(500));
            addBill(target, 101, cols);
        }
        // Bill 200 is the settling bill; addLine writes into it unless another key is passed.
        addBill(r.master, 200, r.masterCols);
    }

    // Adds line `sec` of bill 200 settling target `ref` (an invoice line number
    // or a bill key).
    void addLine(int sec, int ref, qint64 amt, int bill = 200)
    {
        const Relation& r = GetParam();
        QVariantMap cols = {{"KeyID", bill}, {"SecID", sec}, {"RowNo", sec}, {"Amt", amt}};
        // For an invoice-line target every line refers to invoice 100 and `ref` is the line
        // number; for a bill target `ref` is the bill key, so addLine(2, 101, ...) settles bill
        // 101.
        if (r.lineTarget) {
            cols.insert("RefKeyID", 100);
            cols.insert("RefSecID", ref);
        } else {
            cols.insert("RefKeyID", ref);
        }
        insertRow(r.lines, cols);
    }
    // FnshAmt of the first and the second target (invoice lines 1 and 2, or bills 100 and 101).
    QPair<qint64, qint64> settled()
    {
        const Relation& r = GetParam();
        const QString t = r.target;
        // Each figure has its own query; the first member is always the target first() names and
        // the second the one second() names, so the tests compare pairs without caring about the
        // target kind.
        if (r.lineTarget)
            return {number("select FnshAmt from " + t + " where KeyID=100 and SecID=1"),
                number("select FnshAmt from " + t + " where KeyID=100 and SecID=2")};
        return {number("select FnshAmt from " + t + " where KeyID=100"),
            number("select FnshAmt from " + t + " where KeyID=101")};
    }
    // first() and second() give the value to pass as addLine's `ref`: an invoice line number for
    // line targets, a bill key otherwise.
    int second() const { return GetParam().lineTarget ? 2 : 101; }
    int first() const { return GetParam().lineTarget ? 1 : 100; }
};

TEST_P(SettledAmounts, FollowTheLinesThroughInsertUpdateVoidAndDelete)
{
    const Relation& r = GetParam();
    const QString master = r.master, lines = r.lines;
    addLine(1, first(), yuan(100));
    addLine(2, second(), yuan(50));
    addLine(3, first(), yuan(20));
    EXPECT_EQ(settled(), qMakePair(yuan(120), yuan(50)));

    // A changed amount moves the target by the difference.
    exec("update " + lines + " set Amt=? where KeyID=200 and SecID=2", {yuan(80)});
    EXPECT_EQ(settled(), qMakePair(yuan(120), yuan(80)));

    // Voiding takes every line out, cancelling the void puts them back.
    exec("update " + master + " set VoidFlag=1, VoidOpID=0 where KeyID=200");
    EXPECT_EQ(settled(), qMakePair(qint64(0), qint64(0)));
    // Lines of a voided bill count for nothing, whatever happens to them.
    exec("update " + lines + " set Amt=? where KeyID=200 and SecID=3", {yuan(30)});
    EXPECT_EQ(settled(), qMakePair(qint64(0), qint64(0)));
    exec("update " + master + " set VoidFlag=0, VoidOpID=null where KeyID=200");
    EXPECT_EQ(settled(), qMakePair(yuan(130), yuan(80)));

    // A line moved to another target leaves the first.
    const char* refCol = r.lineTarget ? "RefSecID" : "RefKeyID";
    // Invoice-line targets are switched by line number, bill targets by bill key; second()
    // supplies the right value for either kind.
    exec("update " + lines + " set " + refCol + "=? where KeyID=200 and SecID=1", {second()});
    EXPECT_EQ(settled(), qMakePair(yuan(30), yuan(180)));

    // Deleting a line, then the whole bill.
    exec("delete from " + lines + " where KeyID=200 and SecID=3");
    EXPECT_EQ(settled(), qMakePair(qint64(0), yuan(180)));
    // Deleting the settling bill must take its last line out of the sums and delete that line too,
    // which the count below checks.
    exec("delete from " + master + " where KeyID=200");
    EXPECT_EQ(settled(), qMakePair(qint64(0), qint64(0)));
    EXPECT_EQ(number("select count(*) from " + lines + " where KeyID=200"), 0);
}

// Each case writes one line on the first target and deletes it again, so every case starts at
// FnshAmt 0 and checks both the rounded add and an exact removal. 1000049 is 100.0049 and counts
// as 1000000; 1000050 is 100.005 and counts as 1000100.
TEST_P(SettledAmounts, AreRoundedToCentsPerLineAndRestoredExactly)
{
    const Relation& r = GetParam();
    struct Case {
        qint64 amt, expected;
    };
    // Ten-thousandths: 2 decimals kept, half away from zero.
    const QList<Case> cases = {
        {1000049, 1000000}, {1000050, 1000100}, {-1000050, -1000100}, {-1000049, -1000000}, {50, 100}, {49, 0}, {0, 0}};
    // A negative amount settles a negative target (a red bill's): nothing is
    // settled on the other side of 0.
    const QString negate = r.lineTarget
        ? QStringLiteral("update %1 set Amt=-Amt where KeyID=100 and SecID=1").arg(r.target)
        : QStringLiteral("update %1 set TotalAmt=-TotalAmt where KeyID=100").arg(r.target);
    // negate runs before a negative case and again after it; running it twice restores the
    // target's sign, so the later positive cases see a positive target.
    for (const Case& c : cases) {
        if (c.amt < 0)
            exec(negate);
        addLine(1, first(), c.amt);
        EXPECT_EQ(settled().first, c.expected) << c.amt;
        // Deleting by KeyID removes bill 200's single line; FnshAmt only returns to 0 if the
        // removal takes away the rounded amount, not the raw one.
        exec("delete from " + QString(r.lines) + " where KeyID=200");
        EXPECT_EQ(settled().first, 0) << c.amt;
        if (c.amt < 0)
            exec(negate);
    }
    // Two lines of 0.005 each count 0.01 each, and removing them gives 0 again.
    addLine(1, first(), 50);
    addLine(2, first(), 50);
    EXPECT_EQ(settled().first, 200);
    exec("delete from " + QString(r.lines) + " where KeyID=200 and SecID=1");
    exec("delete from " + QString(r.lines) + " where KeyID=200 and SecID=2");
    EXPECT_EQ(settled().first, 0);
}

// The lines table names each instance, so every Relation needs its own lines table for the test
// names to stay distinct.
INSTANTIATE_TEST_SUITE_P(EverySettlingBill, SettledAmounts, ::testing::ValuesIn(relations()),
    [](const ::testing::TestParamInfo<Relation>& info) { return std::string(info.param.lines); });

using Triggers = SchemaTest;

TEST_F(Triggers, AdvancesNeverSettleInvoiceLines)
{
    addMasterData();
    addInvoice("M_RInvo", 100);
    addBill("M_Coll", 200, {{"TraderID", 1}, {"BillKind", 1}, {"AccountID", 1}});
    insertRow("M_CollS", {{"KeyID", 200}, {"SecID", 1}, {"RefKeyID", 100}, {"RefSecID", 1}, {"Amt", yuan(100)}});
    EXPECT_EQ(number("select FnshAmt from M_RInvoS where KeyID=100 and SecID=1"), 0);
    // Turning it into a settlement counts its lines, back to an advance takes them out.
    exec("update M_Coll set BillKind=0 where KeyID=200");
    EXPECT_EQ(number("select FnshAmt from M_RInvoS where KeyID=100 and SecID=1"), yuan(100));
    exec("update M_Coll set BillKind=1 where KeyID=200");
    EXPECT_EQ(number("select FnshAmt from M_RInvoS where KeyID=100 and SecID=1"), 0);
    // Deleting the bill after it became an advance again must not take the 100.00 out a second
    // time; FnshAmt stays 0 rather than going below it.
    exec("delete from M_Coll where KeyID=200");
    EXPECT_EQ(number("select FnshAmt from M_RInvoS where KeyID=100 and SecID=1"), 0);
}

// Income and payment invoices both have a bill 100, so deleting income invoice 100 shows that only
// that table's lines with that key go, while payment invoice 100 and income invoice 101 keep their
// two lines each.
TEST_F(Triggers, DeletingABillDeletesItsLines)
{
    addMasterData();
    addInvoice("M_RInvo", 100);
    addInvoice("M_PInvo", 100);
    addInvoice("M_RInvo", 101);
    addBill("M_Reim", 300, {{"EmpID", 7}, {"AccountID", 1}});
    addBill("M_Loan", 400, {{"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(50)}});
    // The reimbursement has two line tables: the M_ReimSA line carries an item, the M_ReimSB line
    // settles loan 400 by 50.00.
    insertRow("M_ReimSA", {{"KeyID", 300}, {"SecID", 1}, {"ItemID", 1}, {"Amt", yuan(80)}});
    insertRow("M_ReimSB", {{"KeyID", 300}, {"SecID", 1}, {"RefKeyID", 400}, {"Amt", yuan(50)}});

    exec("delete from M_RInvo where KeyID=100");
    EXPECT_EQ(number("select count(*) from M_RInvoS where KeyID=100"), 0);
    EXPECT_EQ(number("select count(*) from M_RInvoS where KeyID=101"), 2);
    EXPECT_EQ(number("select count(*) from M_PInvoS where KeyID=100"), 2);

    exec("delete from M_Reim where KeyID=300");
    EXPECT_EQ(number("select count(*) from M_ReimSA"), 0);
    EXPECT_EQ(number("select count(*) from M_ReimSB"), 0);
    // With bill 300 gone, loan 400 no longer counts its 50.00 line, so FnshAmt is 0 again.
    EXPECT_EQ(number("select FnshAmt from M_Loan where KeyID=400"), 0);
}

// Bills 1 and 2 point at each other through RedKeyID, RedFlag 1 on the positive bill and 2 on the
// negated one; bills 3 and 4 are a second pair of the same shape.
TEST_F(Triggers, DeletingARedBillMakesItsPartnerNormal)
{
    addMasterData();
    addBill(
        "M_Transfer", 1, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", yuan(10)}, {"RedFlag", 1}, {"RedKeyID", 2}});
    addBill(
        "M_Transfer", 2, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", -yuan(10)}, {"RedFlag", 2}, {"RedKeyID", 1}});
    addBill("M_Transfer", 3, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", yuan(5)}, {"RedFlag", 1}, {"RedKeyID", 4}});
    addBill(
        "M_Transfer", 4, {{"OutAccID", 1}, {"InAccID", 2}, {"TotalAmt", -yuan(5)}, {"RedFlag", 2}, {"RedKeyID", 3}});

    // Bill 2 is the RedFlag 2 side of its pair; deleting it resets bill 1 to RedFlag 0 and a null
    // RedKeyID.
    exec("delete from M_Transfer where KeyID=2");
    EXPECT_EQ(number("select RedFlag from M_Transfer where KeyID=1"), 0);
    EXPECT_TRUE(scalar("select RedKeyID from M_Transfer where KeyID=1").isNull());
    // The other pair is left alone.
    EXPECT_EQ(number("select RedFlag from M_Transfer where KeyID=3"), 1);
    EXPECT_EQ(number("select RedKeyID from M_Transfer where KeyID=3"), 4);

    // Deleting an ordinary or a reversed bill touches no other bill.
    exec("delete from M_Transfer where KeyID=3");
    EXPECT_EQ(number("select RedFlag from M_Transfer where KeyID=4"), 2);
}

// Income invoice 100 and payment invoice 100 are flagged as templates and tied to Z_Trading rows 1
// and 2 through TradingID; payment invoice 101 stays an ordinary bill that row 3 refers to.
TEST_F(Triggers, DeletingAPeriodicTransactionDeletesItsTemplateBill)
{
    addMasterData();
    addInvoice("M_RInvo", 100);
    addInvoice("M_PInvo", 100);
    addInvoice("M_PInvo", 101);
    exec("update M_RInvo set TradTempFlag=1, TradingID=1 where KeyID=100");
    exec("update M_PInvo set TradTempFlag=1, TradingID=2 where KeyID=100");
    exec("insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency) values(1, '0001', '房租', 10, 100, "
         "30)");
    exec("insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency) values(2, '0002', '水电', 30, 100, "
         "30)");
    // A periodic transaction pointing at an ordinary bill never deletes it.
    exec("insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency) values(3, '0003', '旧单', 30, 101, "
         "0)");

    // Deleting row 1 removes income invoice 100 with its lines, while payment invoice 100, which
    // shares KeyID 100 but belongs to row 2, stays.
    exec("delete from Z_Trading where KeyID=1");
    EXPECT_EQ(number("select count(*) from M_RInvo where KeyID=100"), 0);
    EXPECT_EQ(number("select count(*) from M_RInvoS where KeyID=100"), 0);
    EXPECT_EQ(number("select count(*) from M_PInvo where KeyID=100"), 1);

    exec("delete from Z_Trading where KeyID=2");
    EXPECT_EQ(number("select count(*) from M_PInvo where KeyID=100"), 0);

    // Row 3's bill carries no template flag, so it survives the deletion, and all three Z_Trading
    // rows are gone at the end.
    exec("delete from Z_Trading where KeyID=3");
    EXPECT_EQ(number("select count(*) from M_PInvo where KeyID=101"), 1);
    EXPECT_EQ(number("select count(*) from Z_Trading"), 0);
}

using Views = SchemaTest;

// V_TradEmp lists traders and employees under one key: trader 1 keeps key 1, employee 7 appears as
// -7. SCode starts with A for the trader and B for the employee, which orders trader 1 before
// employee 7.
TEST_F(Views, CounterpartIsOneSignedKey)
{
    addMasterData();
    EXPECT_EQ(number("select KeyID from V_TradEmp where Name='张三'"), -7);
    EXPECT_EQ(scalar("select SCode from V_TradEmp where KeyID=-7").toString(), QStringLiteral("B0007"));
    EXPECT_EQ(scalar("select SCode from V_TradEmp where KeyID=1").toString(), QStringLiteral("A0001"));
    EXPECT_EQ(scalar("select group_concat(KeyID) from (select KeyID from V_TradEmp order by SCode) T").toString(),
        QStringLiteral("1,-7"));

    // With OuterFlag 0 the income invoice's counterpart is its employee (-7), with OuterFlag 1 its
    // trader (1); the loan has only an employee and gives -7.
    addBill("M_RInvo", 100, {{"OuterFlag", 0}, {"EmpID", 7}, {"TraderID", 1}});
    addBill("M_RInvo", 101, {{"OuterFlag", 1}, {"EmpID", 7}, {"TraderID", 1}});
    addBill("M_Loan", 102, {{"EmpID", 7}, {"ItemID", 1}});
    EXPECT_EQ(number("select TradEmpID from V_RInvo where KeyID=100"), -7);
    EXPECT_EQ(scalar("select TradEmpName from V_RInvo where KeyID=100").toString(), QStringLiteral("张三"));
    EXPECT_EQ(number("select TradEmpID from V_RInvo where KeyID=101"), 1);
    EXPECT_EQ(scalar("select TradEmpCode from V_RInvo where KeyID=101").toString(), QStringLiteral("0001"));
    EXPECT_EQ(number("select TradEmpID from V_Loan where KeyID=102"), -7);
    // The signed key joins a bill's view straight to V_TradEmp without knowing which kind the
    // counterpart is.
    EXPECT_EQ(scalar("select C.Name from V_RInvo B left join V_TradEmp C on C.KeyID=B.TradEmpID where B.KeyID=100")
                  .toString(),
        QStringLiteral("张三"));
}

// Only bill 201 is written with AudiFlag 0; the others are left to addBill and count as audited,
// so the audited sums reach only bill 200's lines: 100 + 40 = 140.
TEST_F(Views, CountOnlyAuditedSettlements)
{
    addMasterData();
    addInvoice("M_RInvo", 100);
    addBill("M_Coll", 200, {{"TraderID", 1}, {"BillKind", 0}, {"AccountID", 1}});
    addBill("M_Coll", 201, {{"TraderID", 1}, {"BillKind", 0}, {"AccountID", 1}, {"AudiFlag", 0}});
    insertRow("M_CollS", {{"KeyID", 200}, {"SecID", 1}, {"RefKeyID", 100}, {"RefSecID", 1}, {"Amt", yuan(100)}});
    insertRow("M_CollS", {{"KeyID", 200}, {"SecID", 2}, {"RefKeyID", 100}, {"RefSecID", 2}, {"Amt", yuan(40)}});
    insertRow("M_CollS", {{"KeyID", 201}, {"SecID", 1}, {"RefKeyID", 100}, {"RefSecID", 1}, {"Amt", yuan(7)}});
    EXPECT_EQ(number("select TAudiFnshAmt from V_RInvo where KeyID=100"), yuan(140));
    EXPECT_EQ(number("select AudiFnshAmt from V_RInvoS where KeyID=100 and SecID=1"), yuan(100));
    EXPECT_EQ(number("select AudiFnshAmt from V_RInvoS where KeyID=100 and SecID=2"), yuan(40));
    // FnshAmt counts every bill that is not voided, audited or not.
    EXPECT_EQ(number("select FnshAmt from M_RInvoS where KeyID=100 and SecID=1"), yuan(107));

    addBill("M_Borrow", 300, {{"TraderID", 1}, {"ItemID", 1}, {"TotalAmt", yuan(500)}});
    addBill("M_BRepay", 301, {{"TraderID", 1}, {"AccountID", 1}});
    addBill("M_BRepay", 302, {{"TraderID", 1}, {"AccountID", 1}, {"AudiFlag", 0}});
    insertRow("M_BRepayS", {{"KeyID", 301}, {"SecID", 1}, {"RefKeyID", 300}, {"Amt", yuan(200)}});
    insertRow("M_BRepayS", {{"KeyID", 302}, {"SecID", 1}, {"RefKeyID", 300}, {"Amt", yuan(100)}});
    // Repayment 301 is audited and 302 is not, so the audited sum is 200.00 while FnshAmt counts
    // both, 200 + 100 = 300.00.
    EXPECT_EQ(number("select TAudiFnshAmt from V_Borrow where KeyID=300"), yuan(200));
    EXPECT_EQ(number("select FnshAmt from V_Borrow where KeyID=300"), yuan(300));

    addBill("M_Loan", 400, {{"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(90)}});
    addBill("M_Reim", 401, {{"EmpID", 7}, {"AccountID", 1}});
    addBill("M_Reim", 402, {{"EmpID", 7}, {"AccountID", 1}, {"AudiFlag", 0}});
    insertRow("M_ReimSB", {{"KeyID", 401}, {"SecID", 1}, {"RefKeyID", 400}, {"Amt", yuan(30)}});
    insertRow("M_ReimSB", {{"KeyID", 402}, {"SecID", 1}, {"RefKeyID", 400}, {"Amt", yuan(20)}});
    // The same split for reimbursements against loan 400: 30.00 audited, 30 + 20 = 50.00 in all.
    EXPECT_EQ(number("select TAudiFnshAmt from V_Loan where KeyID=400"), yuan(30));
    EXPECT_EQ(number("select FnshAmt from V_Loan where KeyID=400"), yuan(50));
}

// The settled part a bill stores (AudiFnshAmt, which the fund outlook's indexes
// read) is at every step what its view computes as TAudiFnshAmt: the lines of
// audited bills, voided or not, unrounded.
class StoredSettlements : public SettledAmounts {
protected:
    // On top of SettledAmounts' targets and bill 200, an invoice-line target gets a second invoice
    // 101, so both kinds have bills 100 and 101, and a second settling bill 201 is added.
    void SetUp() override
    {
        SettledAmounts::SetUp();
        if (GetParam().lineTarget)
            addInvoice(bills(), 101);
        addBill(GetParam().master, 201, GetParam().masterCols);
        // Bill 201 starts unaudited; the steps later audit it and cancel the audit again.
        exec("update " + QString(GetParam().master) + " set AudiFlag=0 where KeyID=201");
    }
    // The table of the settled bills and their view.
    QString bills() const
    {
        const QString t = GetParam().target;
        // For invoice-line targets chopped(1) turns the lines table into its bill table; a bill
        // target already is one.
        return GetParam().lineTarget ? t.chopped(1) : t;
    }
    // Line `sec` of settling bill `bill` for `amt` (null: no amount) against bill `ref` (100 or 101).
    void line(int sec, int ref, const QVariant& amt, int bill = 200)
    {
        QVariantMap cols = {{"KeyID", bill}, {"SecID", sec}, {"RowNo", sec}, {"RefKeyID", ref}, {"Amt", amt}};
        if (GetParam().lineTarget)
            cols.insert("RefSecID", 1);
        insertRow(GetParam().lines, cols);
    }
    QPair<qint64, qint64> stored()
    {
        // Reads the stored AudiFnshAmt of bills 100 and 101 from the bill table, not from its
        // view.
        return {number("select AudiFnshAmt from " + bills() + " where KeyID=100"),
            number("select AudiFnshAmt from " + bills() + " where KeyID=101")};
    }
    // Bills whose stored sum differs from their view's.
    QStringList differences()
    {
        QStringList out;
        QSqlQuery q(db);
        // mid(2) drops the M_ prefix, so M_Borrow is checked against V_Borrow; the EXPECT makes a
        // failing query show as a failure instead of as an empty list that would read as no
        // differences.
        EXPECT_TRUE(q.exec(
            "select KeyID, AudiFnshAmt, TAudiFnshAmt from V_" + bills().mid(2) + " where AudiFnshAmt <> TAudiFnshAmt"));
        while (q.next())
            out << QStringLiteral("%1: %2 <> %3")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }
};

TEST_P(StoredSettlements, AreTheViewsSumAtEveryStep)
{
    const QString master = GetParam().master, lines = GetParam().lines;
    const struct Step {
        const char* what;
        std::function<void()> run;
        qint64 first, second;
    } steps[] = {
        {"an audited line", [&] { line(1, 100, yuan(100)); }, yuan(100), 0},
        {"a part of a cent is kept", [&] { line(2, 101, 300049); }, yuan(100), 300049},
        {"a line without an amount", [&] { line(3, 100, QVariant()); }, yuan(100), 300049},
        {"a line of a bill not audited", [&] { line(1, 100, yuan(7), 201); }, yuan(100), 300049},
        {"its bill audited", [&] { exec("update " + master + " set AudiFlag=1 where KeyID=201"); }, yuan(107), 300049},
        {"and no longer", [&] { exec("update " + master + " set AudiFlag=0 where KeyID=201"); }, yuan(100), 300049},
        {"a changed amount", [&] { exec("update " + lines + " set Amt=? where KeyID=200 and SecID=1", {yuan(80)}); },
            yuan(80), 300049},
        {"a line moved to the other bill",
            [&] { exec("update " + lines + " set RefKeyID=101 where KeyID=200 and SecID=1"); }, 0, yuan(80) + 300049},
        {"voiding changes nothing", [&] { exec("update " + master + " set VoidFlag=1, VoidOpID=0 where KeyID=200"); },
            0, yuan(80) + 300049},
        {"cancelling the audit", [&] { exec("update " + master + " set AudiFlag=0 where KeyID=200"); }, 0, 0},
        {"auditing again", [&] { exec("update " + master + " set AudiFlag=1 where KeyID=200"); }, 0, yuan(80) + 300049},
        {"a line moved to the bill not audited",
            [&] { exec("update " + lines + " set KeyID=201 where KeyID=200 and SecID=2"); }, 0, yuan(80)},
        {"a line deleted", [&] { exec("delete from " + lines + " where KeyID=200 and SecID=1"); }, 0, 0},
        {"lines of a deleted bill",
            [&] {
                line(4, 100, yuan(5));
                exec("delete from " + master + " where KeyID=200");
            },
            0, 0},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(stored(), qMakePair(s.first, s.second)) << s.what;
        EXPECT_EQ(differences(), QStringList()) << s.what;
    }

    // A bill written with a value of its own (a copy) gets the sum of the lines
    // that refer to it.
    line(3, 100, yuan(9), 201);
    exec("update " + master + " set AudiFlag=1 where KeyID=201");
    EXPECT_EQ(stored(), qMakePair(yuan(16), qint64(300049)));
    // Bill 300 has no lines referring to it, so the AudiFnshAmt of 9.00 given on insert ends up as
    // 0.
    exec("insert into " + bills() + "(KeyID, BillCode, AudiFnshAmt) values(300, 'X', ?)", {yuan(9)});
    EXPECT_EQ(number("select AudiFnshAmt from " + bills() + " where KeyID=300"), 0);
    EXPECT_EQ(differences(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EverySettlingBill, StoredSettlements, ::testing::ValuesIn(relations()),
    [](const ::testing::TestParamInfo<Relation>& info) { return std::string(info.param.lines); });

// What the bills moved, per bill type (Z_FundTotal, the fund outlook's money on
// hand), is at every step the sum over the bills that count.
struct FundCase {
    // Bill table whose bills move money.
    const char* table;
    // KeyID of this table's row in Z_FundTotal.
    int billType;
    int sign; // into (+1) or out of (-1) the accounts
    // Column that holds the amount moved, e.g. FactAmt or TotalDoneAmt.
    const char* amount;
    bool invoice; // income or expense document, with the template flag
    // Columns each bill needs besides AudiFlag and the amount, passed to addBill as they stand.
    QVariantMap cols;
};

void PrintTo(const FundCase& c, std::ostream* os)
{
    *os << c.table;
}

// SetUp only loads master data; each test writes bills with add() and compares total(), the stored
// row, with summed(), the figure recomputed from the bills.
class FundTotals : public SchemaTest, public ::testing::WithParamInterface<FundCase> {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        addMasterData();
    }
    // The amount goes into the case's own amount column, and AudiFlag is set explicitly to 1 or 0
    // on top of the case's columns.
    void add(int key, int audited, qint64 amount)
    {
        QVariantMap cols = GetParam().cols;
        cols.insert("AudiFlag", audited);
        cols.insert(GetParam().amount, amount);
        addBill(GetParam().table, key, cols);
    }
    // Reads the stored total of this case's bill type, which already carries the case's sign.
    qint64 total() { return number("select Amt from Z_FundTotal where KeyID=?", {GetParam().billType}); }
    // The sum the outlook made before the totals were kept.
    qint64 summed()
    {
        const FundCase& c = GetParam();
        // coalesce turns an empty sum into 0, and invoices also skip templates. Multiplying by
        // sign makes outgoing types negative: 100.00 paid out gives -1000000.
        return c.sign
            * number(QStringLiteral("select coalesce(sum(%1), 0) from %2 where AudiFlag=1 and VoidFlag=0%3")
                         .arg(c.amount, c.table, c.invoice ? " and TradTempFlag=0" : ""));
    }
};

// Trace before the sign, with yuan(n) as n ten-thousandths: 100.00; 140.00 once bill 2 is audited;
// its amount set to 455000 gives 1000000 + 455000 = yuan(145) + 5000; voiding bill 1 leaves 45.50;
// a null amount counts as nothing; with bill 1's audit cancelled the total is 0; re-audited at
// -30000 it goes negative.
TEST_P(FundTotals, AreTheSumOverTheBillsThatCount)
{
    const FundCase& c = GetParam();
    const QString table = c.table, amount = c.amount;
    // set() returns a step instead of running it; the inner lambda copies table, assignments and
    // key, because the outer lambda's parameter is gone by the time the step runs.
    auto set = [&](const QString& assignments, int key) {
        return [=, this] { exec("update " + table + " set " + assignments + " where KeyID=?", {key}); };
    };
    const struct Step {
        const char* what;
        std::function<void()> run;
        qint64 expected; // before the sign
    } steps[] = {
        {"an audited bill, its row missing",
            [&] {
                // The type's row is deleted first, to check that an audited bill brings the row
                // back when there is none.
                exec("delete from Z_FundTotal where KeyID=?", {c.billType});
                add(1, 1, yuan(100));
            },
            yuan(100)},
        {"a bill not audited", [&] { add(2, 0, yuan(40)); }, yuan(100)},
        {"audited", set("AudiFlag=1", 2), yuan(140)},
        {"its amount changed", set(amount + "=455000", 2), yuan(145) + 5000},
        {"voided", set("VoidFlag=1", 1), yuan(45) + 5000},
        {"the void cancelled", set("VoidFlag=0", 1), yuan(145) + 5000},
        {"no amount", set(amount + "=null", 2), yuan(100)},
        {"the audit cancelled", set("AudiFlag=0", 1), 0},
        {"audited with another amount", set("AudiFlag=1, " + amount + "=-30000", 1), -30000},
        {"a second one", [&] { add(3, 1, yuan(8)); }, yuan(8) - 30000},
        {"an audited bill deleted", [&] { exec("delete from " + table + " where KeyID=3"); }, -30000},
        {"a bill not audited deleted",
            [&] {
                set("AudiFlag=0", 2)();
                // Bill 2 loses its audit first, so this is the deletion of an unaudited bill and
                // must leave -30000.
                exec("delete from " + table + " where KeyID=2");
            },
            -30000},
    };
    for (const Step& s : steps) {
        s.run();
        // The total is checked against the step's worked figure and against the sum recomputed
        // from the bills, so a wrong figure in the table of steps cannot hide a drift.
        EXPECT_EQ(total(), c.sign * s.expected) << s.what;
        EXPECT_EQ(total(), summed()) << s.what;
    }
    // TradTempFlag is tried only in the invoice cases: flagging bill 1 as a template takes its
    // -30000 out, clearing the flag puts it back.
    if (c.invoice) {
        // A periodic-transaction template never moved money.
        set("TradTempFlag=1", 1)();
        EXPECT_EQ(total(), 0);
        set("TradTempFlag=0", 1)();
        EXPECT_EQ(total(), c.sign * -30000);
    }
    // The other bill types are left alone.
    EXPECT_EQ(number("select count(*) from Z_FundTotal where KeyID<>? and Amt<>0", {c.billType}), 0);
}

// Each bill table appears once with its Z_FundTotal key and its sign, and its table name names the
// instance.
INSTANTIATE_TEST_SUITE_P(EveryBillThatMovesMoney, FundTotals,
    ::testing::Values(FundCase {"M_RInvo", 10, 1, "TotalDoneAmt", true, {{"TraderID", 1}, {"TotalAmt", yuan(500)}}},
        FundCase {"M_Coll", 20, 1, "FactAmt", false, {{"TraderID", 1}, {"BillKind", 0}}},
        FundCase {"M_PInvo", 30, -1, "TotalDoneAmt", true, {{"TraderID", 1}, {"TotalAmt", yuan(500)}}},
        FundCase {"M_Pay", 40, -1, "FactAmt", false, {{"TraderID", 1}, {"BillKind", 1}}},
        FundCase {"M_Borrow", 50, 1, "TotalAmt", false, {{"TraderID", 1}, {"ItemID", 1}}},
        FundCase {"M_BRepay", 55, -1, "TotalAmt", false, {{"TraderID", 1}}},
        FundCase {"M_Lend", 60, -1, "TotalAmt", false, {{"OuterFlag", 0}, {"EmpID", 7}, {"ItemID", 1}}},
        FundCase {"M_LRepay", 65, 1, "TotalAmt", false, {{"OuterFlag", 0}, {"EmpID", 7}}},
        FundCase {"M_Loan", 80, -1, "TotalAmt", false, {{"EmpID", 7}, {"ItemID", 1}}},
        FundCase {"M_Reim", 90, -1, "TotalAmt", false, {{"EmpID", 7}, {"ReimAmt", 0}}}),
    [](const ::testing::TestParamInfo<FundCase>& info) { return std::string(info.param.table); });
