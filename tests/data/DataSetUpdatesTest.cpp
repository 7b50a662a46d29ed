// Cached updates against a database: generated statements, one transaction,
// failures that keep the user's changes, master and detail sets, refresh.
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {

const char* kSchema
    = "create table T_Item (KeyID integer primary key, Code varchar(4), Name varchar(20) not null,"
      " Closed integer not null default 0, Remark varchar(50), Amt integer);"
      "insert into T_Item (KeyID, Code, Name, Remark, Amt) values (1, '0001', '工资', 'r1', 10000);"
      "insert into T_Item (KeyID, Code, Name, Remark, Amt) values (2, '0002', '房租', 'r2', 20000);"
      "insert into T_Item (KeyID, Code, Name, Remark, Amt) values (3, '0003', '利息', 'r3', 30000);"
      "create table M_Bill (KeyID integer primary key, BillCode varchar(20) not null unique, TotalAmt integer);"
      "create table M_BillS (KeyID integer not null references M_Bill(KeyID), SecID integer not null,"
      " Amt integer not null, Brief varchar(20), primary key (KeyID, SecID));"
      "insert into M_Bill values (1, '2012-05-0001', 30000);"
      "insert into M_Bill values (2, '2012-05-0002', 5000);"
      "insert into M_BillS values (1, 1, 10000, 'a');"
      "insert into M_BillS values (1, 2, 20000, 'b');"
      "insert into M_BillS values (2, 1, 5000, 'c');";

// Each test gets a fresh user database named "Updates" built from kSchema, so rows one test
// changes never reach another test.
class Updates : public ::testing::Test {
protected:
    void SetUp() override { home.createUserDB("Updates", kSchema); }

    QString scalar(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        if (!q.exec(sql) || !q.next())
            return "<none>";
        return q.value(0).isNull() ? "<null>" : q.value(0).toString();
    }
    // Sets T_Item as the table the cached changes are written to, since the select may add
    // computed columns. The default query orders by KeyID, so row 0 is KeyID 1.
    void openItems(DataSet& ds, const QString& sql = "select * from T_Item order by KeyID")
    {
        ASSERT_TRUE(ds.open(sql)) << ds.lastError().toStdString();
        ds.setTableName("T_Item");
    }
    // Lines are keyed on KeyID plus SecID and linked to the master on KeyID. They therefore show
    // only the current bill's lines: two for bill 1 and one for bill 2.
    void openBills(DataSet& master, DataSet& lines)
    {
        ASSERT_TRUE(master.open("select * from M_Bill order by KeyID"));
        master.setTableName("M_Bill");
        ASSERT_TRUE(lines.open("select * from M_BillS order by KeyID, SecID"));
        lines.setTableName("M_BillS");
        lines.setKeyFields("KeyID;SecID");
        lines.setMaster(&master, "KeyID", "KeyID");
    }

    TestHome home;
};

// The other session's Remark edit must survive the apply, which shows that only changed columns
// are written back.
TEST_F(Updates, WritesChangedColumnsNewRowsAndDeletions)
{
    DataSet ds;
    openItems(ds);
    // Someone else changes a column this set does not touch.
    ASSERT_TRUE(ExecSQLText("update T_Item set Remark='theirs' where KeyID=1"));
    ds.first();
    ds.field("Name")->setString("薪金");
    // The text "1.5" is stored as 15000. This is the same scale by which fromYuan(1) plus
    // fromYuan(2) becomes 30000 in the master and detail test.
    ds.field("Amt")->setText("1.5");
    ds.next();
    ASSERT_TRUE(ds.deleteRecord());
    ASSERT_TRUE(ds.append());
    ds.field("KeyID")->setInt(10);
    ds.field("Name")->setString("O'Brien"); // quotes travel as bound values
    ASSERT_TRUE(ds.post());
    // One edit, one deletion and one insert are pending.
    EXPECT_EQ(ds.changeCount(), 3);

    ASSERT_TRUE(ds.applyUpdates());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(scalar("select Name || '/' || Amt || '/' || Remark from T_Item where KeyID=1"), "薪金/15000/theirs");
    EXPECT_EQ(scalar("select count(*) from T_Item where KeyID=2"), "0");
    EXPECT_EQ(scalar("select Name || '/' || Closed from T_Item where KeyID=10"), "O'Brien/0")
        << "a column left empty takes the table's default";
    // Three loaded rows, less the deleted one, plus the appended one, leave 3.
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(Updates, ColumnsOutsideTheTableAreNotWritten)
{
    DataSet ds;
    // Caption is computed and SelFlag is a constant, so neither names a T_Item column.
    openItems(ds, "select A.*, A.Code || A.Name as Caption, 0 as SelFlag from T_Item A order by A.KeyID");
    Field* tick = ds.field("SelFlag");
    tick->setKind(FieldKind::DisplayOnly);
    ds.first();
    tick->setInt(1);
    ds.post();
    // A display-only field changed alone records no pending change.
    EXPECT_EQ(ds.changeCount(), 0) << "a display-only change waits for nothing";
    // Caption is changed too, yet only Remark reaches the table.
    ds.field("Caption")->setString("x");
    ds.field("Remark")->setString("mine");
    ds.post();
    ASSERT_TRUE(ds.applyUpdates());
    EXPECT_EQ(scalar("select Remark from T_Item where KeyID=1"), "mine");
}

TEST_F(Updates, BusyBooksAreToldInChineseWithWhatToDo)
{
    // Runs only on embedded SQLite.
    TARN_EMBEDDED_ONLY("SQLite's database lock; the server's lock wait is told in PgServerTest");
    DataSet ds;
    openItems(ds);
    ds.first();
    ds.field("Name")->setString("改");
    ds.post();
    // Somebody else is saving: the write lock is theirs past our wait.
    QString error;
    // A second connection takes the write lock with BEGIN IMMEDIATE. The 100 ms busy_timeout on
    // our connection makes the apply give up quickly.
    ASSERT_TRUE(Server().open("other", "Updates", &error)) << error.toStdString();
    {
        QSqlDatabase other = QSqlDatabase::database("other");
        QSqlQuery lock(other);
        ASSERT_TRUE(lock.exec("BEGIN IMMEDIATE"));
        QSqlQuery(LinkData().UserDB()).exec("PRAGMA busy_timeout=100");
        EXPECT_FALSE(ds.applyUpdates());
        EXPECT_EQ(home.prompt().lastText(),
            "保存数据失败：账套数据正被其他用户或程序使用，请稍候再试；如果一直如此，请关闭其他正在使用本账套的程序。");
        lock.exec("ROLLBACK");
    }
    QSqlDatabase::database("other").close();
    QSqlDatabase::removeDatabase("other");
    // The failed apply kept the change pending, so the same call now succeeds.
    EXPECT_TRUE(ds.applyUpdates()) << "once the other is done the same changes go in";
    EXPECT_EQ(scalar("select Name from T_Item where KeyID=1"), "改");
}

// The insert of KeyID 20 is queued before the edit that clears Name in row 1. The NOT NULL refusal
// then rolls the insert back as well.
TEST_F(Updates, FailureRollsBackAndKeepsEveryChange)
{
    DataSet ds;
    openItems(ds);
    ASSERT_TRUE(ds.append());
    ds.field("KeyID")->setInt(20);
    ds.field("Name")->setString("先写入");
    ds.post();
    ds.first();
    ds.field("Name")->clear(); // NOT NULL refuses this row
    ds.post();

    EXPECT_FALSE(ds.applyUpdates());
    EXPECT_TRUE(home.prompt().lastText().startsWith("保存数据失败：")) << home.prompt().lastText().toStdString();
    // The server's own words for the refusal.
    EXPECT_TRUE(home.prompt().lastText().contains(TestOnPostgres() ? "not-null" : "NOT NULL"))
        << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select count(*) from T_Item where KeyID=20"), "0") << "the insert was rolled back";
    // Both changes stay pending. The cleared field keeps its old value "工资" for the next attempt.
    EXPECT_EQ(ds.changeCount(), 2);
    EXPECT_TRUE(ds.field("Name")->isNull());
    EXPECT_EQ(ds.field("Name")->oldValue().toString(), "工资");
    ds.last();
    EXPECT_EQ(ds.field("Name")->asString(), "先写入");

    ds.first();
    ds.field("Name")->setString("工资二");
    home.prompt().clear();
    // With false, a success shows no prompt. In the next test, a failing call with false leaves
    // its message in lastError().
    ASSERT_TRUE(ds.applyUpdates(false));
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(scalar("select Name from T_Item where KeyID=1"), "工资二");
    EXPECT_EQ(scalar("select Name from T_Item where KeyID=20"), "先写入");
}

TEST_F(Updates, RowChangedByAnotherUserIsReported)
{
    DataSet ds;
    openItems(ds);
    // The row is deleted behind the set's back, so the update finds no row to change.
    ASSERT_TRUE(ExecSQLText("delete from T_Item where KeyID=1"));
    ds.first();
    ds.field("Name")->setString("改");
    // post() is never called: the edit still in progress counts as the one pending change that is
    // kept.
    EXPECT_FALSE(ds.applyUpdates(false));
    EXPECT_EQ(ds.lastError(), "记录已被他人修改或删除。");
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(Updates, CancelUpdatesRestoresTheLoadedRows)
{
    DataSet ds;
    openItems(ds);
    // Row 1 is KeyID 2, so the edit, the deletion and the append touch three different rows.
    ds.setRow(1);
    ds.field("Name")->setString("变");
    ds.post();
    ds.first();
    ds.deleteRecord();
    ds.append();
    ds.field("KeyID")->setInt(9);
    ds.field("Name")->setString("新");
    ds.post();
    EXPECT_EQ(ds.changeCount(), 3);
    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    ASSERT_EQ(ds.recordCount(), 3);
    QStringList names;
    for (int r = 0; r < ds.recordCount(); ++r)
        names << ds.field("Name")->valueAt(r).toString();
    EXPECT_EQ(names, (QStringList {"工资", "房租", "利息"}));
}

TEST_F(Updates, MasterAndDetailApplyTogetherInOrder)
{
    DataSet master, lines;
    openBills(master, lines);
    EXPECT_EQ(lines.recordCount(), 2) << "lines of the first bill";
    master.next();
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.field("Brief")->asString(), "c");

    // Filling the key when append runs is what lets lines appended afterwards take KeyID 3.
    master.onNewRecord = [](DataSet& m) {
        m.field("KeyID")->setInt(3);
        m.field("BillCode")->setString("2012-05-0003");
    };
    ASSERT_TRUE(master.append());
    // A new bill starts with no lines.
    EXPECT_EQ(lines.recordCount(), 0);
    for (int sec = 1; sec <= 2; ++sec) {
        ASSERT_TRUE(lines.append());
        EXPECT_EQ(lines.field("KeyID")->asInt(), 3) << "a new line takes the bill's key";
        lines.field("SecID")->setInt(sec);
        // One yuan plus two yuan is stored as 10000 plus 20000, which gives the expected sum of
        // 30000.
        lines.field("Amt")->setMoney(Money::fromYuan(sec));
        ASSERT_TRUE(lines.post());
    }
    ASSERT_TRUE(master.post());
    // The master's count includes its lines' changes: one bill and two lines.
    EXPECT_EQ(master.changeCount(), 3) << "the bill and its two lines";
    // The lines' foreign key needs the bill first.
    ASSERT_TRUE(master.applyUpdates()) << master.lastError().toStdString();
    EXPECT_EQ(scalar("select count(*) || '/' || sum(Amt) from M_BillS where KeyID=3"), "2/30000");

    // Deleting a bill deletes its lines; they must go first.
    master.first();
    // Deleting bill 1 queues deletions of its two lines in the lines set.
    ASSERT_TRUE(master.deleteRecord());
    EXPECT_EQ(lines.changeCount(), 2);
    ASSERT_TRUE(master.applyUpdates()) << master.lastError().toStdString();
    EXPECT_EQ(scalar("select count(*) from M_BillS where KeyID=1"), "0");
    EXPECT_EQ(scalar("select count(*) from M_Bill where KeyID=1"), "0");
}

TEST_F(Updates, FailingLineRollsBackItsBill)
{
    DataSet master, lines;
    openBills(master, lines);
    // The bill is never posted. The line appended under it takes KeyID 5 from the link.
    master.append();
    master.field("KeyID")->setInt(5);
    master.field("BillCode")->setString("2012-05-0005");
    lines.append();
    lines.field("SecID")->setInt(1); // Amt stays NULL: refused
    lines.post();
    // The line's NULL Amt is refused, and the bill's insert is rolled back with it. Both changes
    // and the typed BillCode stay in place.
    EXPECT_FALSE(master.applyUpdates());
    EXPECT_EQ(scalar("select count(*) from M_Bill where KeyID=5"), "0");
    EXPECT_EQ(master.changeCount(), 2);
    EXPECT_EQ(master.field("BillCode")->asString(), "2012-05-0005");
    EXPECT_EQ(lines.recordCount(), 1);
}

TEST_F(Updates, DetailRowsFollowTheirMaster)
{
    DataSet master, lines;
    openBills(master, lines);
    // With the master closed there is no current bill, so append on the lines is refused.
    master.close();
    EXPECT_FALSE(lines.append()) << "no bill, no line";
    ASSERT_TRUE(master.open());
    ASSERT_TRUE(master.append());
    master.field("KeyID")->setInt(7);
    master.field("BillCode")->setString("X");
    ASSERT_TRUE(lines.append());
    lines.field("SecID")->setInt(1);
    lines.field("Amt")->setInt(1);
    lines.post();
    // Cancelling the unposted bill also drops the line already posted under it.
    master.cancel();
    EXPECT_EQ(master.changeCount(), 0) << "cancelling a new bill drops its new lines";
    master.first();
    // Bill 1 still shows its two lines, both before and after cancelUpdates.
    EXPECT_EQ(lines.recordCount(), 2);
    master.cancelUpdates();
    EXPECT_EQ(lines.recordCount(), 2);
}

TEST_F(Updates, RefreshReturnsToTheSameKey)
{
    DataSet ds;
    // Ordered by Code descending, the rows are 0003, 0002, 0001, so KeyID 2 sits at row 1.
    openItems(ds, "select * from T_Item order by Code desc");
    ds.locate("KeyID", 2);
    ASSERT_TRUE(ExecSQLText("insert into T_Item (KeyID, Code, Name) values (4, '0004', '新')"));
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.recordCount(), 4);
    // After 0004 is inserted, the order is 0004, 0003, 0002, 0001. KeyID 2 is found again, now at
    // row 2.
    EXPECT_EQ(ds.field("KeyID")->asInt(), 2);
    EXPECT_EQ(ds.row(), 2);

    ds.field("Name")->setString("未保存");
    ds.post();
    // A refresh with pending changes is refused, and the unsaved value stays.
    EXPECT_FALSE(ds.refresh()) << "pending changes would be lost";
    EXPECT_EQ(ds.field("Name")->asString(), "未保存");
}

TEST_F(Updates, ApplyInsideAnOpenTransactionUsesASavepoint)
{
    DataSet ds;
    openItems(ds);
    ds.first();
    ds.field("Name")->setString("外层");
    // The apply runs inside the transaction opened here, so the ROLLBACK below undoes its write.
    ASSERT_TRUE(ExecSQLText("BEGIN"));
    ASSERT_TRUE(ds.applyUpdates());
    EXPECT_EQ(scalar("select Name from T_Item where KeyID=1"), "外层");
    ASSERT_TRUE(ExecSQLText("ROLLBACK"));
    EXPECT_EQ(scalar("select Name from T_Item where KeyID=1"), "工资") << "the caller's transaction decides";
}

TEST_F(Updates, SetsThatLogNoChanges)
{
    DataSet ds;
    // Set before open, so every later edit and deletion changes only the rows in memory.
    ds.setLogChanges(false);
    openItems(ds);
    ds.first();
    ds.field("Name")->setString("只在内存");
    ds.post();
    ds.next();
    ds.deleteRecord();
    EXPECT_EQ(ds.changeCount(), 0);
    // With nothing logged, the apply succeeds and writes nothing. The database keeps "工资" while
    // the set holds only 2 rows.
    EXPECT_TRUE(ds.applyUpdates());
    EXPECT_EQ(scalar("select Name from T_Item where KeyID=1"), "工资");
    EXPECT_EQ(ds.recordCount(), 2);
}

} // namespace
