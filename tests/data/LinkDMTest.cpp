/*
 * Tests the database helper layer against a fresh SQLite account set: batch execution, counting
 * queries, field lookup by key, key and code generation, backup and restore, connections, and
 * files kept in option and template tables. SetUp builds VexaFund_T01 from kSchema for every test,
 * and the helpers then read the rows that the tests write through db. Only QueryMaxID,
 * KeepMaxKeyID and NewBillCode are passed the connection. Messages for the user are captured by
 * home.prompt(), so the tests check their text and caption. The two backup tests run only on the
 * embedded server.
 */
#include "LinkDM.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "Clock.h"
#include "DbServer.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {
// All statements sit in one semicolon-joined string. T_CurrMaxID receives the per-table counters
// that NewKeyID leaves behind; the KeyNewKeyIDsTest expects three rows there after three tables
// were keyed. NoKey has no primary key, so key generation on it must raise. T_Options and
// T_TempFile receive file blobs, and the BillCode and Code columns feed the code generators.
const char* kSchema
    = "create table T_CurrMaxID(KeyID integer primary key, TableName varchar(32), CurrMaxID integer);"
      "create table T_Item(KeyID integer primary key, Code varchar(32), Name varchar(255));"
      "create table T_Emp(KeyID integer primary key, Name varchar(64));"
      "create table Z_DBVersion(Version varchar(20));"
      "insert into Z_DBVersion values('ASV120521');"
      "create index IX_T_Item_Code on T_Item(Code);"
      "create table M_RInvo(KeyID integer primary key, BillCode varchar(32), BillDate text);"
      "create index IX_M_RInvo_BillCode on M_RInvo(BillCode);"
      "create table NoKey(A integer, B text);"
      "create table T_Options(KeyID integer primary key, Name varchar(64), TxtValue varchar(4096), BinValue blob);"
      "create table T_TempFile(KeyID integer primary key, TypeName varchar(64), TempName varchar(255), "
      "  Version varchar(32), EditDate datetime, TempFile blob, Remark varchar(512));";

class LinkDMTest : public ::testing::Test {
protected:
    // A new database for every test means that counters, bills and prompt counts always start
    // empty, so no test depends on another.
    void SetUp() override { db = home.createUserDB("VexaFund_T01", kSchema); }
    // KeyID is left out, so SQLite's integer primary key numbers the rows. ASSERT_TRUE inside a
    // void helper returns only from the helper: a failed insert stops the remaining codes, and the
    // failure is still recorded against the test.
    void addBills(const QStringList& codes)
    {
        for (const QString& c : codes) {
            QSqlQuery q(db);
            q.prepare("insert into M_RInvo(BillCode) values(?)");
            q.addBindValue(c);
            ASSERT_TRUE(q.exec());
        }
    }
    TestHome home;
    QSqlDatabase db;
};
} // namespace

// With only one semicolon, the text after the last semicolon is dropped, so the first call stores
// one row. The trigger is created after row 3, so only row 4 gets 'trig' and row 3 keeps 'x;y'.
TEST_F(LinkDMTest, ExecSQLBatchStopsAtTheLastSemicolon)
{
    // Two statements with only one semicolon between them: only the first runs.
    EXPECT_TRUE(
        ExecSQLBatch("insert into T_Item(KeyID, Code) values(1, 'a'); insert into T_Item(KeyID, Code) values(2, 'b')"));
    EXPECT_EQ(QueryCount("select count(*) from T_Item"), 1);
    // A semicolon inside a quoted text or a trigger body does not end the statement.
    EXPECT_TRUE(ExecSQLBatch("insert into T_Item(KeyID, Name) values(3, 'x;y');"
                             "create trigger TR_Item after insert on T_Item begin "
                             "  update T_Item set Name = 'trig' where KeyID = new.KeyID; end;"
                             "insert into T_Item(KeyID) values(4);"));
    EXPECT_EQ(GetFieldByKey("T_Item", "Name", 3), "x;y");
    EXPECT_EQ(GetFieldByKey("T_Item", "Name", 4), "trig");
    // A failing statement stops the batch; the rest is not run.
    EXPECT_FALSE(ExecSQLBatch("insert into T_Item(KeyID) values(5); insert into Missing values(1); "
                              "insert into T_Item(KeyID) values(6);"));
    // Row 5 stays because a statement that has already run is not undone when a later one fails.
    // Row 6 never runs, so one row matches.
    EXPECT_EQ(QueryCount("select KeyID from T_Item where KeyID in (5, 6)"), 1);
    // An empty batch runs nothing and counts as success.
    EXPECT_TRUE(ExecSQLBatch(""));
}

// QueryCount returns the value of a count(*) query, but for any other select it returns the number
// of rows. Three rows have KeyID > 0, which gives 3, and none has KeyID > 5, which gives 0.
TEST_F(LinkDMTest, QueryCountBothForms)
{
    ExecSQLBatch("insert into T_Item(KeyID, Code) values(1,'0001');insert into T_Item(KeyID, Code) values(2,'0002');"
                 "insert into T_Item(KeyID, Code) values(3,'0003');");
    EXPECT_EQ(QueryCount("select count(*) from T_Item where KeyID > 1"), 2); // the count value
    EXPECT_EQ(QueryCount("select 1 from T_Item where KeyID > 0"), 3); // the number of rows
    EXPECT_EQ(QueryCount("select 1 from T_Item where KeyID > 5"), 0);
    EXPECT_EQ(QueryCount("select count(*) from Missing"), 0); // errors give 0
    // QueryMaxID returns the column's largest value, or 0 on an empty table. A table name that
    // carries a second statement raises DbError instead of running.
    EXPECT_EQ(QueryMaxID(db, "T_Item", "KeyID"), 3);
    EXPECT_EQ(QueryMaxID(db, "M_RInvo", "KeyID"), 0);
    EXPECT_THROW(QueryMaxID(db, "T_Item; drop table T_Item", "KeyID"), DbError);
}

// A key with no row gives an empty string and no prompt. An unknown column also gives an empty
// string but shows the error prompt checked below.
TEST_F(LinkDMTest, GetFieldByKeyReportsBadArguments)
{
    ExecSQLText("insert into T_Item(KeyID, Name) values(7, '现金')");
    EXPECT_EQ(GetFieldByKey("T_Item", "Name", 7), "现金");
    EXPECT_EQ(GetFieldByKey("T_Item", "Name", 8), "");
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(GetFieldByKey("T_Item", "NoSuchColumn", 7), "");
    EXPECT_EQ(home.prompt().lastText(), "参数指定错误。");
    EXPECT_EQ(home.prompt().lastCaption(), "内部提示");
}

// Trace: T_Item holds 10 and 11 and has no counter, so the result is 12. After 12 is inserted and
// deleted, the counter still yields 13. A direct insert of 20 lifts the next key to 21.
// KeepMaxKeyID records 31 for T_Emp before 31 is deleted, so T_Emp gets 32. Deleting 20 and 13
// leaves T_Item at 22, and the empty M_RInvo starts at 1.
TEST_F(LinkDMTest, NewKeyIDNeverReusesKeys)
{
    ExecSQLBatch("insert into T_Item(KeyID) values(10);insert into T_Item(KeyID) values(11);");
    // No T_CurrMaxID row yet: continues after the table's largest key.
    EXPECT_EQ(NewKeyID("T_Item"), 12);
    ExecSQLText("insert into T_Item(KeyID) values(12)");
    ExecSQLText("delete from T_Item where KeyID=12");
    EXPECT_EQ(NewKeyID("t_item"), 13); // the table name is compared upper-cased
    // A row written past the counter (without it) is never handed out twice.
    ExecSQLText("insert into T_Item(KeyID) values(20)");
    EXPECT_EQ(NewKeyID("T_Item"), 21);
    // Rows deleted before the table had a counter: their keys are kept too.
    ExecSQLBatch("insert into T_Emp(KeyID) values(30);insert into T_Emp(KeyID) values(31);");
    KeepMaxKeyID(db, "T_Emp");
    ExecSQLText("delete from T_Emp where KeyID=31");
    EXPECT_EQ(NewKeyID("T_Emp"), 32);
    ExecSQLText("delete from T_Item where KeyID in (20, 13)");
    EXPECT_EQ(NewKeyID("T_Item"), 22);
    EXPECT_EQ(NewKeyID("M_RInvo"), 1);
    // There are three counter rows, one each for T_Item, T_Emp and M_RInvo.
    EXPECT_EQ(QueryCount("select count(*) from T_CurrMaxID"), 3);
    try {
        NewKeyID("NoKey");
        FAIL() << "a table without a primary key must raise";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "指定表中未找到主键字段，不能取最大主键值。");
    }
    // Inside a transaction of the caller (a data set applying its rows) it still works.
    db.transaction();
    EXPECT_EQ(NewKeyID("T_Item"), 23);
    db.rollback();
    EXPECT_EQ(NewKeyID("T_Item"), 23);
}

// The code is prefix + yyyy-MM- + serial. Only codes of the current month whose serial is all
// digits of the current width count. "2012-05-12" has two digits, "2012-04-0099" belongs to
// another month and "000A" is not numeric, so the result is 0003. Once 9999 exists, the width
// grows to five digits and the code becomes 00001.
TEST_F(LinkDMTest, NewBillCodeWidensAndIgnoresOtherWidths)
{
    const QDate may(2012, 5, 21);
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, may), "2012-05-0001");
    addBills({"2012-05-0001", "2012-05-0002", "2012-05-12", "2012-04-0099", "2012-05-000A"});
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, may), "2012-05-0003"); // the 2-digit code is ignored
    addBills({"2012-05-9999"});
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, may), "2012-05-00001");
    addBills({"2012-05-00001", "2012-05-00002"});
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, may), "2012-05-00003");
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, QDate(2012, 6, 1)), "2012-06-0001");
    // The prefix takes part in the search, so "SR" finds no earlier codes and starts at 0001.
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "SR", 4, may), "SR2012-05-0001");
    EXPECT_EQ(home.prompt().count(), 0);
}

// Widths 4 to 8 are all full up to their nines, so the serial widens to nine digits. When
// 999999999 also exists, the result is empty and the prompt below is shown.
TEST_F(LinkDMTest, NewBillCodeStopsAtNineDigits)
{
    const QDate may(2012, 5, 21);
    addBills({"2012-05-9999", "2012-05-99999", "2012-05-999999", "2012-05-9999999", "2012-05-99999999"});
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, may), "2012-05-000000001");
    addBills({"2012-05-999999999"});
    EXPECT_EQ(NewBillCode(db, "M_RInvo", "", 4, may), "");
    EXPECT_EQ(home.prompt().lastText(), "您一个月的编码空间已过10亿，不能再自动编码，请手工输入。");
}

// An empty table starts at 0001. Only four-digit numeric codes count: '00010001', 'A999' and '12'
// are skipped, so 0005 leads to 0006. After 9999 the result is empty.
TEST_F(LinkDMTest, NewListCode)
{
    EXPECT_EQ(NewListCode("T_Item"), "0001");
    ExecSQLBatch("insert into T_Item(Code) values('0005');insert into T_Item(Code) values('00010001');"
                 "insert into T_Item(Code) values('A999');insert into T_Item(Code) values('12');");
    EXPECT_EQ(NewListCode("T_Item"), "0006");
    ExecSQLText("insert into T_Item(Code) values('9999')");
    EXPECT_EQ(NewListCode("T_Item"), ""); // no code is proposed after 9999
}

// The backup keeps the original value, and the row is edited afterwards. A failed restore must
// leave the edited value readable after reconnecting. A good restore must bring the original value
// back.
TEST_F(LinkDMTest, BackupAndRestoreKeepTheOldDatabaseOnFailure)
{
    TARN_EMBEDDED_ONLY("the server backs up only account sets made from a backup; PgServerTest covers its backups");
    ExecSQLText("insert into T_Item(KeyID, Name) values(1, '原数据')");
    const QString backup = home.path() + "/t01.mdk";
    ASSERT_TRUE(Server().backup("VexaFund_T01", backup));
    QString dataName, logName;
    ASSERT_TRUE(ReadBackupLogicalNames(backup, dataName, logName));
    EXPECT_EQ(dataName, "VexaFund_T01");
    EXPECT_EQ(logName, "VexaFund_T01_log");

    ExecSQLText("update T_Item set Name='改过' where KeyID=1");
    // Each entry pairs a broken backup file with the only message its restore may show: plain
    // text, and an SQLite header followed by junk bytes.
    const struct {
        QByteArray content;
        const char* message;
    } bad[] = {
        {"not a database at all", "您选择的备份文件不是有效的SQLite数据库的备份文件。"},
        {QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x7f'),
            "您选择的备份文件不是有效的SQLite数据库的备份文件。"},
    };
    for (const auto& b : bad) {
        // Clearing the prompts first lets texts() hold only this attempt's messages, so an extra
        // message fails the comparison.
        home.prompt().clear();
        const QString file = home.path() + "/bad.mdk";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.content);
        f.close();
        EXPECT_FALSE(RestoreDatabase(file, "VexaFund_T01"));
        EXPECT_EQ(home.prompt().texts(), QStringList {b.message});
        ASSERT_TRUE(LinkData().ConnectAccountSet("VexaFund_T01", false));
        EXPECT_EQ(GetFieldByKey("T_Item", "Name", 1), "改过");
    }
    // An SQLite file that is a database but not a backup of one.
    home.prompt().clear();
    ASSERT_TRUE(Server().create("Plain"));
    EXPECT_FALSE(RestoreDatabase(Server().fileOf("Plain"), "VexaFund_T01"));
    EXPECT_EQ(home.prompt().lastText(), "您选择的备份文件不是有效的SQLite数据库的备份文件。");

    // A good backup restored under another name, and over the open database.
    EXPECT_TRUE(RestoreDatabase(backup, "VexaFund_T02"));
    // Restoring under a new name also switches LinkData's user database to that name.
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_T02");
    EXPECT_EQ(GetFieldByKey("T_Item", "Name", 1), "原数据");
    ASSERT_TRUE(LinkData().ConnectAccountSet("VexaFund_T01", false));
    EXPECT_TRUE(RestoreDatabase(backup, "VexaFund_T01"));
    EXPECT_EQ(GetFieldByKey("T_Item", "Name", 1), "原数据");
    // The restored database must not keep the MdkFileList table that the backup file carries.
    EXPECT_EQ(QueryCount("select 1 from sqlite_master where name='MdkFileList'"), 0);
}

// Backs up a restored copy and then deletes the 'L' rows from MdkFileList in that backup. A
// restore that needs the log entry must then refuse it.
TEST_F(LinkDMTest, BackupWithoutDatabaseNamesIsRefused)
{
    TARN_EMBEDDED_ONLY("the server backs up only account sets made from a backup; PgServerTest covers its backups");
    const QString backup = home.path() + "/t01.mdk";
    ASSERT_TRUE(Server().backup("VexaFund_T01", backup));
    {
        ASSERT_TRUE(Server().restore(backup, "Scratch"));
        ASSERT_TRUE(Server().open("scratch", "Scratch"));
    }
    // Make a backup whose file list has no log-file row.
    const QString other = home.path() + "/nolog.mdk";
    ASSERT_TRUE(Server().backup("Scratch", other));
    {
        // c lives in an inner block so that it is destroyed before removeDatabase. Qt warns when a
        // connection is removed while a QSqlDatabase for it still exists.
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "edit");
        c.setDatabaseName(other);
        ASSERT_TRUE(c.open());
        QSqlQuery(c).exec("delete from MdkFileList where Type='L'");
        c.close();
    }
    QSqlDatabase::removeDatabase("edit");
    QSqlDatabase::removeDatabase("scratch");
    EXPECT_FALSE(RestoreDatabase(other, "VexaFund_T01"));
    EXPECT_EQ(home.prompt().lastText(), "您选择的备份文件中没有要恢复的数据库！");
}

// A missing account set and a missing catalogue each fail with their own message. The "master"
// catalogue connects, and its server time must fall on Clock::today().
TEST_F(LinkDMTest, ConnectionMessages)
{
    EXPECT_FALSE(LinkData().ConnectAccountSet("VexaFund_Missing", true));
    EXPECT_EQ(home.prompt().lastText(), "联接数据库错误。");
    EXPECT_EQ(home.prompt().lastCaption(), "错误");
    EXPECT_FALSE(LinkData().ConnectServer(".", "NoCatalogue", true, ""));
    EXPECT_EQ(home.prompt().lastText(), "联接指定机器的数据库错误，请检查数据目录或数据库文件是否正确。");
    EXPECT_TRUE(LinkData().ConnectServer(".", "master", true, ""));
    EXPECT_FALSE(LinkData().ConnectAccountSet("../etc/passwd", false)); // not a safe database name
    EXPECT_EQ(GetServerDateTime(LinkData().AccListDB()).date(), Clock::today());
}

// The file is written in a block so it is closed before it is loaded.
TEST_F(LinkDMTest, FilesKeptInTheDatabase)
{
    const QString src = home.path() + "/permit.ini";
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[1]\nListAccountForm=3\n");
    }
    // A missing file is refused with a prompt before any row is written.
    EXPECT_FALSE(LoadOptionBlob("FundPermit", home.path() + "/missing.ini"));
    EXPECT_EQ(home.prompt().lastText(), "指定的文件不存在。");
    ASSERT_TRUE(LoadOptionBlob("FundPermit", src));
    ASSERT_TRUE(LoadOptionBlob("FundPermit", src)); // the second load updates the same row
    // Names are compared ignoring case: no second row, the same blob comes back.
    ASSERT_TRUE(LoadOptionBlob("FUNDPERMIT", src));
    EXPECT_EQ(QueryCount("select count(*) from T_Options where upper(Name)='FUNDPERMIT'"), 1);
    const QString out = home.path() + "/out.ini";
    ASSERT_TRUE(SaveOptionBlob("fundpermit", out));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[1]\nListAccountForm=3\n"));
    EXPECT_FALSE(SaveOptionBlob("NoSuchOption", out));

    // The name contains a quote. Saving the same type and name again returns the same key even
    // with a new version, so the record is updated rather than added.
    const int key = SaveTempFileRecord("BillRInvoForm", "收入单'模板", "1.0", false);
    EXPECT_EQ(SaveTempFileRecord("BillRInvoForm", "收入单'模板", "1.1", false), key);
    ASSERT_TRUE(LoadTempFileBlob(key, src, false));
    const QString grf = home.path() + "/t.grf";
    ASSERT_TRUE(SaveTempFileBlob(key, grf, false));
    EXPECT_EQ(QFile(grf).size(), QFile(src).size());
    // An unknown key writes nothing and reports failure.
    EXPECT_FALSE(SaveTempFileBlob(key + 100, grf, false));
}
