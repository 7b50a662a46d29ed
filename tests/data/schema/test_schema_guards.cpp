// The database refuses whatever settles an invoice line, a borrowing, a lending
// or an advance beyond its amount, whichever statement tries: a second
// settlement, a void cancelled, an advance turned into a settlement, an amount
// lowered. Taking settlements away always works.
#include <QSqlError>
#include <QSqlQuery>

#include "DbServer.h"
#include "PgSchema.h"
#include "SchemaFixture.h"
#include "SqlText.h"

namespace {
// The text the settlement guards raise; expectRefused looks for it in the driver's database text
// and in DbErrorMessage, so every trigger must raise exactly this wording.
const QString kRefused = QStringLiteral("结算金额大于未结金额。");

// One statement of a case; `refused` when the guards must turn it down.
struct Step {
    QString sql;
    QVariantList values;
    // Defaults to false, so a Step built without ok() or no() expects the statement to run.
    bool refused = false;
};

// A step that must run; values are bound positionally to the ? placeholders.
Step ok(const QString& sql, const QVariantList& values = {})
{
    return {sql, values, false};
}

// A step the guards must refuse with kRefused.
Step no(const QString& sql, const QVariantList& values = {})
{
    return {sql, values, true};
}

struct GuardCase {
    const char* name;
    // Steps run in order against the same database; a refused step changes nothing, so the next
    // step sees the state from before it.
    QList<Step> steps;
    // Queries and the values they give once the steps ran.
    QList<QPair<QString, qint64>> after;
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

// Lines of the settling bills that the setup made: collections 200 and 201,
// payment 210, repayments of the borrowing 220 and 221, of the lending 230,
// reimbursement 240.
QString collLine(int bill, int sec, int refKey)
{
    return QStringLiteral("insert into M_CollS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(%1, %2, %3, 1, ?)")
        .arg(bill)
        .arg(sec)
        .arg(refKey);
}

// FnshAmt is what the guarded bills have settled on income document 100's only line, which is
// 500.00.
const QString kLine100 = QStringLiteral("select FnshAmt from M_RInvoS where KeyID=100 and SecID=1");
// The red document's line, whose amount is -500.00.
const QString kRedLine = QStringLiteral("select FnshAmt from M_RInvoS where KeyID=101 and SecID=1");

const QList<GuardCase>& guardCases()
{
    // Worked case, ASettlementRaised: 300 + 200 fills the 500 line, raising 201's line to 201
    // would make 501 and is refused, and lowering it to 100 leaves 400. In
    // AnAdvanceTurnedIntoASettlement, bill 201's 300 does not count once BillKind is 1, so 200's
    // 300 fits, and turning 201 back to 0 would make 600. In
    // MorePaidWithTheDocumentThanTheLineIsWorth, DoneAmt counts with FnshAmt: 60 + 41 = 101 is
    // refused and 60 + 40 = 100 fits.
    static const QList<GuardCase> cases = {
        {"AllOfALineThenOneYuanMore", {ok(collLine(200, 1, 100), {yuan(500)}), no(collLine(200, 2, 100), {yuan(1)})},
            {{kLine100, yuan(500)}, {"select count(*) from M_CollS", 1}}},
        {"TwoCollectionsOfTheWholeLine",
            {ok(collLine(200, 1, 100), {yuan(500)}), no(collLine(201, 1, 100), {yuan(500)})},
            {{kLine100, yuan(500)}, {"select count(*) from M_CollS where KeyID=201", 0}}},
        {"AVoidCancelledAfterAnotherBillSettledTheLine",
            {ok(collLine(200, 1, 100), {yuan(500)}), ok("update M_Coll set VoidFlag=1, VoidOpID=0 where KeyID=200"),
                ok(collLine(201, 1, 100), {yuan(500)}), no("update M_Coll set VoidFlag=0 where KeyID=200")},
            {{kLine100, yuan(500)}, {"select VoidFlag from M_Coll where KeyID=200", 1}}},
        {"AnAdvanceTurnedIntoASettlement",
            {ok("update M_Coll set BillKind=1 where KeyID=201"), ok(collLine(201, 1, 100), {yuan(300)}),
                ok(collLine(200, 1, 100), {yuan(300)}), no("update M_Coll set BillKind=0 where KeyID=201")},
            {{kLine100, yuan(300)}, {"select BillKind from M_Coll where KeyID=201", 1}}},
        {"ASettlementRaised",
            {ok(collLine(200, 1, 100), {yuan(300)}), ok(collLine(201, 1, 100), {yuan(200)}),
                no("update M_CollS set Amt=? where KeyID=201", {yuan(201)}),
                ok("update M_CollS set Amt=? where KeyID=201", {yuan(100)})},
            {{kLine100, yuan(400)}}},
        {"ASettlementMovedOntoAFullLine",
            {ok(collLine(200, 1, 100), {yuan(500)}), ok(collLine(201, 1, 102), {yuan(10)}),
                no("update M_CollS set RefKeyID=100 where KeyID=201")},
            {{kLine100, yuan(500)}, {"select FnshAmt from M_RInvoS where KeyID=102 and SecID=1", yuan(10)}}},
        {"TheLinesAmountLoweredUnderWhatIsSettled",
            {ok(collLine(200, 1, 100), {yuan(300)}), no("update M_RInvoS set Amt=? where KeyID=100", {yuan(299)}),
                ok("update M_RInvoS set Amt=? where KeyID=100", {yuan(300)}),
                no("update M_RInvoS set DoneAmt=? where KeyID=100", {yuan(1)})},
            {{"select Amt from M_RInvoS where KeyID=100", yuan(300)}, {kLine100, yuan(300)}}},
        {"MorePaidWithTheDocumentThanTheLineIsWorth",
            {no("insert into M_RInvoS(KeyID, SecID, Amt, DoneAmt) values(100, 2, ?, ?)", {yuan(100), yuan(101)}),
                ok("insert into M_RInvoS(KeyID, SecID, Amt, DoneAmt) values(100, 2, ?, ?)", {yuan(100), yuan(60)}),
                no("insert into M_CollS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(200, 1, 100, 2, ?)", {yuan(41)}),
                ok("insert into M_CollS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(200, 1, 100, 2, ?)", {yuan(40)})},
            {{"select DoneAmt + FnshAmt from M_RInvoS where KeyID=100 and SecID=2", yuan(100)}}},
        // A red document's line is negative: what settles it stays between its amount and 0.
        {"ANegativeLine",
            {ok(collLine(200, 1, 101), {-yuan(500)}), no(collLine(200, 2, 101), {-yuan(1)}),
                ok(collLine(201, 1, 101), {yuan(100)})},
            {{kRedLine, -yuan(400)}}},
        {"TheWrongSideOfZero", {no(collLine(200, 1, 101), {yuan(1)}), no(collLine(200, 1, 100), {-yuan(1)})},
            {{kRedLine, 0}, {kLine100, 0}}},
        // Each line is rounded to cents before it counts.
        {"HalfACentRoundsOverTheLine", {no(collLine(200, 1, 100), {yuan(500) + 50})}, {{kLine100, 0}}},
        {"UnderHalfACentFits", {ok(collLine(200, 1, 100), {yuan(500) + 49})}, {{kLine100, yuan(500)}}},
        {"AnExpenseLine",
            {ok("insert into M_PayS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(210, 1, 100, 1, ?)", {yuan(500)}),
                no("insert into M_PayS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(210, 2, 100, 1, ?)", {yuan(1)})},
            {{"select FnshAmt from M_PInvoS where KeyID=100 and SecID=1", yuan(500)}}},
        {"ARepaymentBeyondABorrowing",
            {ok("insert into M_BRepayS(KeyID, SecID, RefKeyID, Amt) values(220, 1, 300, ?)", {yuan(300)}),
                no("insert into M_BRepayS(KeyID, SecID, RefKeyID, Amt) values(221, 1, 300, ?)", {yuan(201)}),
                no("update M_Borrow set TotalAmt=? where KeyID=300", {yuan(299)}),
                ok("update M_Borrow set TotalAmt=? where KeyID=300", {yuan(300)})},
            {{"select FnshAmt from M_Borrow where KeyID=300", yuan(300)},
                {"select TotalAmt from M_Borrow where KeyID=300", yuan(300)}}},
        {"ARepaymentBeyondALending",
            {ok("insert into M_LRepayS(KeyID, SecID, RefKeyID, Amt) values(230, 1, 301, ?)", {yuan(500)}),
                no("update M_LRepayS set Amt=? where KeyID=230", {yuan(501)})},
            {{"select FnshAmt from M_Lend where KeyID=301", yuan(500)}}},
        {"AReimbursementBeyondAnAdvance",
            {no("insert into M_ReimSB(KeyID, SecID, RefKeyID, Amt) values(240, 1, 302, ?)", {yuan(600)}),
                ok("insert into M_ReimSB(KeyID, SecID, RefKeyID, Amt) values(240, 1, 302, ?)", {yuan(500)})},
            {{"select FnshAmt from M_Loan where KeyID=302", yuan(500)}}},
        {"ABorrowingEnteredRepaidBeyondItsAmount",
            {no("insert into M_Borrow(KeyID, BillCode, TraderID, TotalAmt, FnshAmt) values(303, 'B2', 1, ?, ?)",
                 {yuan(100), yuan(101)}),
                ok("insert into M_Borrow(KeyID, BillCode, TraderID, TotalAmt, FnshAmt) values(303, 'B2', 1, ?, ?)",
                    {-yuan(100), -yuan(100)})},
            {{"select count(*) from M_Borrow where KeyID=303", 1}}},
        // Taking settlements away never trips the guards.
        {"DeletingAndVoidingSettlements",
            {ok(collLine(200, 1, 100), {yuan(500)}), ok(collLine(200, 2, 101), {-yuan(500)}),
                ok("delete from M_CollS where KeyID=200 and SecID=1"), ok(collLine(201, 1, 100), {yuan(500)}),
                ok("update M_Coll set VoidFlag=1, VoidOpID=0 where KeyID=201"),
                ok("delete from M_Coll where KeyID=200"), ok("delete from M_Coll where KeyID=201"),
                ok("insert into M_BRepayS(KeyID, SecID, RefKeyID, Amt) values(220, 1, 300, ?)", {yuan(500)}),
                ok("update M_BRepay set VoidFlag=1, VoidOpID=0 where KeyID=220"),
                ok("delete from M_BRepay where KeyID=220"),
                ok("insert into M_ReimSB(KeyID, SecID, RefKeyID, Amt) values(240, 1, 302, ?)", {yuan(500)}),
                ok("update M_Reim set VoidFlag=1, VoidOpID=0 where KeyID=240")},
            {{kLine100, 0}, {kRedLine, 0}, {"select FnshAmt from M_Borrow where KeyID=300", 0},
                {"select FnshAmt from M_Loan where KeyID=302", 0}, {"select count(*) from M_Coll", 0}}},
    };
    // Cases are copied out by ValuesIn when the suite is instantiated.
    return cases;
}

// Twice how far the settled part lies outside 0..amount, for every line and bill
// the guards watch: 0 when all is well.
const QString kOutside
    = QStringLiteral("select coalesce(sum(abs(coalesce(DoneAmt, 0) + coalesce(FnshAmt, 0)) + abs(coalesce(DoneAmt, 0) "
                     "+ coalesce(FnshAmt, 0) - coalesce(Amt, 0)) - abs(coalesce(Amt, 0))), 0) from %1");
// The same measure for whole bills, with FnshAmt against TotalAmt. For TotalAmt 100 and FnshAmt
// 101 it gives 101 + 1 - 100 = 2. For a negative bill with TotalAmt -100 and FnshAmt -100 it gives
// 100 + 0 - 100 = 0, so the range works on either side of zero.
const QString kOutsideBill = QStringLiteral(
    "select coalesce(sum(abs(coalesce(FnshAmt, 0)) + abs(coalesce(FnshAmt, 0) - coalesce(TotalAmt, 0)) "
    "- abs(coalesce(TotalAmt, 0))), 0) from %1");
} // namespace

// Runs single statements and returns their error instead of failing on it, so a case can expect
// either outcome.
class SettlementGuards : public SchemaTest {
protected:
    // The error of a statement; invalid when it ran.
    QSqlError run(const QString& sql, const QVariantList& values)
    {
        // Runs on the fixture's connection, so each statement sees the rows that earlier steps and
        // SetUp wrote.
        QSqlQuery q(db);
        bool done = false;
        // Statements without parameters skip prepare; with parameters, a failed prepare leaves
        // done false and returns the prepare error.
        if (values.isEmpty()) {
            done = q.exec(sql);
        } else if (q.prepare(sql)) {
            for (const QVariant& v : values)
                q.addBindValue(v);
            done = q.exec();
        }
        // An invalid QSqlError stands for success; callers test isValid().
        return done ? QSqlError() : q.lastError();
    }
    // The refusal reaches the caller with its text, whatever trigger refused,
    // on either server.
    void expectRefused(const QString& sql, const QVariantList& values)
    {
        const QSqlError e = run(sql, values);
        // ASSERT inside this void helper returns only from the helper, so the remaining steps of
        // the case still run.
        ASSERT_TRUE(e.isValid()) << "accepted: " << sql.toStdString();
        EXPECT_TRUE(e.databaseText().contains(kRefused)) << sql.toStdString() << ": " << e.text().toStdString();
        // The refusal text must also survive DbErrorMessage, not only the driver's raw database
        // text.
        EXPECT_TRUE(DbErrorMessage(e).contains(kRefused)) << DbErrorMessage(e).toStdString();
    }
};

// Each parameterised test gets a fresh SettlementGuards database, so the cases never see one
// another's rows.
class GuardCases : public SettlementGuards, public ::testing::WithParamInterface<GuardCase> {
protected:
    // The base SetUp must run first, because addMasterData and addBill need its connection.
    void SetUp() override
    {
        SettlementGuards::SetUp();
        // Master data supplies trader 1, item 1, employee 7 and account 1, which every bill below
        // refers to.
        addMasterData();
        // Documents with one line of 500.00; 101 is a red one (-500.00), 102 a second income document.
        for (const auto& [table, key, amount] : {std::tuple {"M_RInvo", 100, yuan(500)}, {"M_RInvo", 101, -yuan(500)},
                 {"M_RInvo", 102, yuan(500)}, {"M_PInvo", 100, yuan(500)}}) {
            // Each document's total equals its single line (SecID 1), so a bill-level check and a
            // line-level check agree on 500.00 or -500.00.
            addBill(table, key, {{"TraderID", 1}, {"TotalAmt", amount}, {"DueDay", 30}});
            insertRow(QString(table) + "S", {{"KeyID", key}, {"SecID", 1}, {"ItemID", 1}, {"Amt", amount}});
        }
        // Borrowing 300 and lending 301, each for 500.00, are what the repayment cases settle
        // against.
        for (const auto& [table, key] : {std::pair {"M_Borrow", 300}, {"M_Lend", 301}})
            addBill(table, key, {{"TraderID", 1}, {"ItemID", 1}, {"TotalAmt", yuan(500)}});
        addBill("M_Loan", 302, {{"EmpID", 7}, {"ItemID", 1}, {"TotalAmt", yuan(500)}});
        // Settling bills start without lines; each case's steps add them, so FnshAmt starts at 0
        // everywhere.
        for (const auto& [table, key] : {std::pair {"M_Coll", 200}, {"M_Coll", 201}, {"M_Pay", 210}, {"M_BRepay", 220},
                 {"M_BRepay", 221}, {"M_LRepay", 230}})
            addBill(table, key, {{"TraderID", 1}, {"AccountID", 1}});
        addBill("M_Reim", 240, {{"EmpID", 7}, {"AccountID", 1}});
    }
};

TEST_P(GuardCases, RefuseOnlyWhatSettlesBeyondTheAmount)
{
    // A refused step is checked for the refusal text; any other step must run without error.
    for (const Step& s : GetParam().steps) {
        if (s.refused) {
            expectRefused(s.sql, s.values);
        } else {
            const QSqlError e = run(s.sql, s.values);
            EXPECT_FALSE(e.isValid()) << s.sql.toStdString() << ": " << e.text().toStdString();
        }
    }
    // Each after-query must give exactly its expected number once all steps ran, refused ones
    // included.
    for (const auto& [sql, expected] : GetParam().after)
        EXPECT_EQ(number(sql), expected) << sql.toStdString();
    // However it ended, nothing lies outside its range.
    for (const char* t : {"M_RInvoS", "M_PInvoS"})
        EXPECT_EQ(number(kOutside.arg(t)), 0) << t;
    // Borrowings, lendings and advances are guarded at bill level, so they use the TotalAmt
    // measure instead of the line measure.
    for (const char* t : {"M_Borrow", "M_Lend", "M_Loan"})
        EXPECT_EQ(number(kOutsideBill.arg(t)), 0) << t;
}

// The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(Settlements, GuardCases, ::testing::ValuesIn(guardCases()),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// The sample company's books pass the guards, and every settling bill voided and
// made valid again puts them back as they were.
TEST_F(SettlementGuards, TheSampleCompanyPasses)
{
    // As the template is made: after the new account set's rows, in one
    // transaction (the server's form of its types on PostgreSQL).
    ASSERT_TRUE(db.transaction());
    // Each statement of the script runs alone; on PostgreSQL PgStatement rewrites it first, and
    // the whole load is committed at once.
    for (const QString& statement : SplitSqlScript(SqlResource(":/sql/data/SampleData.sql")))
        exec(IsPostgres(db) ? PgStatement(statement) : statement);
    ASSERT_TRUE(db.commit());
    // The five settled sums are joined into one string, so a single comparison shows any table
    // whose total moved.
    const QString settled = QStringLiteral(
        "select (select coalesce(sum(FnshAmt), 0) from M_RInvoS) || '/' || (select coalesce(sum(FnshAmt), 0) from "
        "M_PInvoS) || '/' || (select coalesce(sum(FnshAmt), 0) from M_Borrow) || '/' || (select "
        "coalesce(sum(FnshAmt), 0) from M_Lend) || '/' || (select coalesce(sum(FnshAmt), 0) from M_Loan)");
    // Taken before the void round-trip, to compare with afterwards.
    const QString before = scalar(settled).toString();
    // Something to keep right: settled lines and bills of every kind.
    for (const char* t : {"M_RInvoS", "M_PInvoS", "M_Borrow", "M_Lend", "M_Loan"})
        EXPECT_GT(number(QStringLiteral("select count(*) from %1 where FnshAmt <> 0").arg(t)), 0) << t;
    // Each settling bill kind is voided and restored in turn, and the guards must accept every
    // step.
    for (const char* t : {"M_Coll", "M_Pay", "M_BRepay", "M_LRepay", "M_Reim"}) {
        SCOPED_TRACE(t);
        // VoidOpID -1 marks only the bills voided here, so the next update restores those and
        // leaves bills that were already void untouched.
        exec(QStringLiteral("update %1 set VoidFlag=1, VoidOpID=-1 where VoidFlag=0").arg(t));
        exec(QStringLiteral("update %1 set VoidFlag=0, VoidOpID=null where VoidOpID=-1").arg(t));
    }
    // Voiding takes settlements away and restoring puts them back; equal sums show every trigger
    // undid and redid the same amounts.
    EXPECT_EQ(scalar(settled).toString(), before);
    for (const char* t : {"M_RInvoS", "M_PInvoS"})
        EXPECT_EQ(number(kOutside.arg(t)), 0) << t;
    for (const char* t : {"M_Borrow", "M_Lend", "M_Loan"})
        EXPECT_EQ(number(kOutsideBill.arg(t)), 0) << t;
}

// Every bill table carries its row version, 0 for a new bill, and the views of
// the bills show it.
TEST_F(SettlementGuards, EveryBillHasARowVersion)
{
    // Master data gives each bill a valid operator and the rows its foreign keys may need.
    addMasterData();
    for (const char* t : {"M_RInvo", "M_PInvo", "M_Coll", "M_Pay", "M_Borrow", "M_BRepay", "M_Lend", "M_LRepay",
             "M_Transfer", "M_Loan", "M_Reim"}) {
        SCOPED_TRACE(t);
        // Only KeyID and BillCode are given, so RowVersion must come from the table's default.
        exec(QStringLiteral("insert into %1(KeyID, BillCode) values(1, 'X')").arg(t));
        EXPECT_EQ(number(QStringLiteral("select RowVersion from %1 where KeyID=1").arg(t)), 0);
        // RowVersion cannot be null, so a bill always has a version to compare on save.
        EXPECT_FALSE(tryExec(QStringLiteral("update %1 set RowVersion=null where KeyID=1").arg(t)));
        // Raised to 1 so that each view must show the stored value rather than a constant 0.
        exec(QStringLiteral("update %1 set RowVersion=RowVersion+1 where KeyID=1").arg(t));
    }
    // M_Transfer and M_Reim get a row version but are not checked through a view here.
    for (const char* v :
        {"V_RInvo", "V_PInvo", "V_Coll", "V_Pay", "V_Borrow", "V_BRepay", "V_Lend", "V_LRepay", "V_Loan"})
        EXPECT_EQ(number(QStringLiteral("select RowVersion from %1 where KeyID=1").arg(v)), 1) << v;
}
