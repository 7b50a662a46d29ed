// The database refuses to delete a master row (or a bill) that other rows still
// use, so the list windows can show that the record is in use.
#include <QStringList>

#include "LinkDM.h"
#include "SchemaFixture.h"

namespace {
// One case of the test: a delete that a list window would run, the statements that make the row it
// targets used, and the statements that free it again; the third space-separated word of deleteSql
// must be the table, because the test counts that table's rows.
struct InUse {
    // Becomes the generated test name, so each case needs a distinct name made only of letters,
    // digits and underscores.
    const char* name;
    QString deleteSql; // what the list window runs
    QStringList use; // makes the row used (besides the common master data)
    QStringList release; // takes the use away again
};

// Test names show the case, not the bytes of the struct.
void PrintTo(const InUse& c, std::ostream* os)
{
    *os << c.name;
}

// Built once and kept for the whole run. Cases with an empty use list rely on addMasterData alone
// to make the row used; the ItemTypeTreeOfItem case, for example, frees its rows by deleting
// T_Item.
const QList<InUse>& inUseCases()
{
    // The use rows take their own keys (50, 60, 61), and several releases delete only the bill
    // header (M_PInvo 50, M_Reim, M_BRepay 61, M_Coll 61). Those cases pass only if removing the
    // header also removes the lines that still point at the item, object or bill.
    static const QList<InUse> list = {
        {"TraderOnBill", "delete from T_Trader where KeyID=1",
            {"insert into M_RInvo(KeyID, ModiOpID, OuterFlag, TraderID) values(50, 1, 1, 1)"},
            {"delete from M_RInvo where KeyID=50"}},
        {"TraderOnContact", "delete from T_Trader where KeyID=1",
            {"insert into T_Contact(KeyID, TraderID, Name) values(1, 1, '回访')"}, {"delete from T_Contact"}},
        {"EmployeeOnAdvance", "delete from T_Emp where KeyID=7",
            {"insert into M_Loan(KeyID, ModiOpID, EmpID) values(50, 1, 7)"}, {"delete from M_Loan"}},
        {"EmployeeInChargeOfTrader", "delete from T_Emp where KeyID=7", {"update T_Trader set RepID=7"},
            {"update T_Trader set RepID=null"}},
        {"ItemOnInvoiceLine", "delete from T_Item where KeyID=1",
            {"insert into M_PInvo(KeyID, ModiOpID, TraderID) values(50, 1, 1)",
                "insert into M_PInvoS(KeyID, SecID, ItemID, Amt) values(50, 1, 1, 10000)"},
            {"delete from M_PInvo where KeyID=50"}},
        {"ItemTypeTreeOfItem", "delete from T_ItemTp where Code like '0001%'", {}, {"delete from T_Item"}},
        {"AccountOnTransfer", "delete from T_Account where KeyID=2",
            {"insert into M_Transfer(KeyID, ModiOpID, OutAccID, InAccID) values(50, 1, 1, 2)"},
            {"delete from M_Transfer"}},
        {"SettlementMethodOnPayment", "delete from T_Settle where KeyID=1",
            {"insert into M_Pay(KeyID, ModiOpID, TraderID, SettleID) values(50, 1, 1, 1)"}, {"delete from M_Pay"}},
        {"DepartmentTreeOfEmployee", "delete from T_Dept where Code like '0001%'", {},
            {"update T_Emp set DeptID=null"}},
        {"AreaOfTrader", "delete from T_Area where KeyID=5",
            {"insert into T_Area(KeyID, Code, Name) values(5, '0002', '华北')", "update T_Trader set AreaID=5"},
            {"update T_Trader set AreaID=null"}},
        {"ObjectOnReimbursementLine", "delete from T_Object where KeyID=1",
            {"insert into M_Reim(KeyID, ModiOpID, EmpID) values(50, 1, 7)",
                "insert into M_ReimSA(KeyID, SecID, ItemID, ObjectID, Amt) values(50, 1, 1, 1, 10000)"},
            {"delete from M_Reim"}},
        {"ObjectTypeOfObject", "delete from T_ObjectTp where KeyID=1", {}, {"delete from T_Object"}},
        {"OperatorOnRepayment", "delete from T_Operator where KeyID=2",
            {"insert into T_Operator(KeyID, Code, Name) values(2, '002', '出纳')",
                "insert into M_BRepay(KeyID, ModiOpID, TraderID) values(50, 2, 1)"},
            {"delete from M_BRepay"}},
        {"OperatorOwningReminder", "delete from T_Operator where KeyID=2",
            {"insert into T_Operator(KeyID, Code, Name) values(2, '002', '出纳')",
                "insert into T_Remind(KeyID, Name, RemindOpID) values(1, '月末对账', 2)"},
            {"delete from T_Remind"}},
        {"BorrowingWithRepayment", "delete from M_Borrow where KeyID=60",
            {"insert into M_Borrow(KeyID, ModiOpID, TraderID, TotalAmt) values(60, 1, 1, 50000)",
                "insert into M_BRepay(KeyID, ModiOpID, TraderID) values(61, 1, 1)",
                "insert into M_BRepayS(KeyID, SecID, RefKeyID, Amt) values(61, 1, 60, 10000)"},
            {"delete from M_BRepay where KeyID=61"}},
        {"SettledInvoice", "delete from M_RInvo where KeyID=60",
            {"insert into M_RInvo(KeyID, ModiOpID, TraderID) values(60, 1, 1)",
                "insert into M_RInvoS(KeyID, SecID, ItemID, Amt) values(60, 1, 1, 10000)",
                "insert into M_Coll(KeyID, ModiOpID, TraderID, BillKind) values(61, 1, 1, 0)",
                "insert into M_CollS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(61, 1, 60, 1, 10000)"},
            {"delete from M_Coll where KeyID=61"}},
    };
    return list;
}
} // namespace

// SchemaTest provides the database and its helpers, and WithParamInterface feeds one InUse per
// instantiated test.
class MasterRowInUse : public SchemaTest, public ::testing::WithParamInterface<InUse> { };

TEST_P(MasterRowInUse, CannotBeDeletedUntilReleased)
{
    // Master data comes first, because the use statements refer to its rows (trader 1, employee 7,
    // item 1, accounts 1 and 2, settlement method 1, operator 1).
    addMasterData();
    const InUse& c = GetParam();
    for (const QString& sql : c.use)
        exec(sql);
    // For "delete from T_Trader where KeyID=1", the words are delete(0), from(1) and T_Trader(2),
    // so table is T_Trader.
    const QString table = c.deleteSql.section(' ', 2, 2);
    const qint64 before = number("select count(*) from " + table);

    // A refused delete must change nothing at all: the count check catches a partial delete, for
    // example when "Code like '0001%'" matches several rows and only some are blocked.
    EXPECT_FALSE(ExecSQLText(db, c.deleteSql));
    EXPECT_EQ(number("select count(*) from " + table), before);

    for (const QString& sql : c.release)
        exec(sql);
    EXPECT_TRUE(ExecSQLText(db, c.deleteSql));
    // The check is less-than rather than before minus one, because the like-pattern cases remove a
    // whole subtree at once.
    EXPECT_LT(number("select count(*) from " + table), before);
}

// The case name becomes the test name, so failures read as
// Cases/MasterRowInUse.CannotBeDeletedUntilReleased/AreaOfTrader rather than as parameter indexes.
INSTANTIATE_TEST_SUITE_P(Cases, MasterRowInUse, ::testing::ValuesIn(inUseCases()),
    [](const ::testing::TestParamInfo<InUse>& info) { return std::string(info.param.name); });

using Constraints = SchemaTest;

TEST_F(Constraints, BillsMustReferToExistingRows)
{
    addMasterData();
    // Trader 99 is not among the master rows, so the bill header is refused.
    EXPECT_FALSE(tryExec("insert into M_RInvo(KeyID, ModiOpID, TraderID) values(1, 1, 99)"));
    EXPECT_FALSE(tryExec("insert into M_RInvoS(KeyID, SecID, ItemID) values(99, 1, 1)")); // no such bill
    EXPECT_FALSE(tryExec("insert into M_Coll(KeyID, ModiOpID, RedFlag) values(1, 1, 3)"));
    // Once a bill refers to trader 1, the same header goes in, which gives the M_CollS insert
    // below a header to hang on.
    EXPECT_TRUE(tryExec("insert into M_Coll(KeyID, ModiOpID, TraderID) values(1, 1, 1)"));
    // The line points at invoice 99, which does not exist, so it is refused even though its own
    // header 1 exists.
    EXPECT_FALSE(tryExec("insert into M_CollS(KeyID, SecID, RefKeyID, RefSecID, Amt) values(1, 1, 99, 1, 100)"));
    // Voiding writes 0 as the voiding operator.
    EXPECT_TRUE(tryExec("update M_Coll set VoidFlag=1, VoidOpID=0 where KeyID=1"));
}
