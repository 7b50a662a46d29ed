/*
 * Builds the fixtures and helpers the account-set system tests share. SetUp registers the windows,
 * makes sure the catalogue exists, connects to the Sample account set and creates fund options,
 * and TearDown frees them again. MakeAccountSet restores the template into a new database, while
 * MakeOldAccountSet creates an empty one and runs the old schema script. Both can add a catalogue
 * row and return its KeyID by looking it up in AccList. Scalar, Column and SchemaOf read query
 * results as text, and Snapshot uses them on a read-only connection of its own to turn a whole
 * database file into sorted, comparable strings. The widget helpers find children by object name
 * and record a failure when a button or edit is missing.
 */
#include "AccountsSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "AppHome.h"
#include "AppOptions.h"
#include "DbServer.h"
#include "LoginInfo.h"
#include "FundMain.h"
#include "LinkDM.h"
#include "PasswordHash.h"

namespace {
// An account set as it was before the first upgrade step: no DueDay, no second
// trader classification, no contacts, the old views and the delete triggers of
// the retired bill tables.
const char* const kOldSchema = R"SQL(
create table T_CurrMaxID (KeyID integer not null primary key, TableName varchar(32) not null, CurrMaxID integer not null default 0);
create table T_Options (KeyID integer not null primary key, Name varchar(64) not null, TxtValue varchar(4096), BinValue blob);
create table T_Operator (KeyID integer not null primary key, Code varchar(32), Name varchar(255) not null,
  Password varchar(255), Remark varchar(512), Closed integer not null default 0, Privilege blob);
create table T_TempFile (KeyID integer not null primary key, TypeName varchar(64), TempName varchar(255),
  Version varchar(32), EditDate datetime, TempFile blob, Remark varchar(512));
create table Z_DBVersion (KeyID integer not null primary key, Version varchar(32) not null, ReleaseDate datetime);
create table T_Dept (KeyID integer not null primary key, Code varchar(32), Name varchar(255), Closed integer not null default 0);
create table T_Emp (KeyID integer not null primary key, Code varchar(32), Name varchar(255), Closed integer not null default 0);
create table T_Trader (KeyID integer not null primary key, Code varchar(32), Name varchar(255), Closed integer not null default 0);
create table M_RInvo (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TradTempFlag integer not null default 0,
  OuterFlag integer default 1, TraderID integer references T_Trader(KeyID), EmpID integer references T_Emp(KeyID),
  TotalAmt integer default 0, TotalDoneAmt integer default 0, DueDate text);
create table M_RInvoS (KeyID integer not null references M_RInvo(KeyID) on delete cascade, SecID integer not null,
  Amt integer default 0, DoneAmt integer default 0, FnshAmt integer default 0, primary key (KeyID, SecID));
create table M_PInvo (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TradTempFlag integer not null default 0,
  OuterFlag integer default 1, TraderID integer references T_Trader(KeyID), EmpID integer references T_Emp(KeyID),
  TotalAmt integer default 0, TotalDoneAmt integer default 0, DueDate text);
create table M_PInvoS (KeyID integer not null references M_PInvo(KeyID) on delete cascade, SecID integer not null,
  Amt integer default 0, DoneAmt integer default 0, FnshAmt integer default 0, primary key (KeyID, SecID));
create table M_Coll (KeyID integer not null primary key, BillCode varchar(32), AudiFlag integer not null default 0,
  VoidFlag integer not null default 0, RedFlag integer not null default 0, RedKeyID integer, FactAmt integer default 0,
  UsePreFlag integer default 0);
create table M_CollS (KeyID integer not null, SecID integer not null, Amt integer default 0, RefKeyID integer,
  RefSecID integer, primary key (KeyID, SecID));
create table M_Pay (KeyID integer not null primary key, BillCode varchar(32), AudiFlag integer not null default 0,
  VoidFlag integer not null default 0, RedFlag integer not null default 0, RedKeyID integer, FactAmt integer default 0,
  UsePreFlag integer default 0);
create table M_PayS (KeyID integer not null, SecID integer not null, Amt integer default 0, RefKeyID integer,
  RefSecID integer, primary key (KeyID, SecID));
create table M_Borrow (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TotalAmt integer default 0, FnshAmt integer default 0,
  DueDate text);
create table M_BRepay (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TotalAmt integer default 0);
create table M_BRepayS (KeyID integer not null, SecID integer not null, RefKeyID integer, Amt integer default 0,
  primary key (KeyID, SecID));
create table M_Lend (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TotalAmt integer default 0, FnshAmt integer default 0,
  DueDate text);
create table M_LRepay (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TotalAmt integer default 0);
create table M_LRepayS (KeyID integer not null, SecID integer not null, RefKeyID integer, Amt integer default 0,
  primary key (KeyID, SecID));
create table M_Transfer (KeyID integer not null primary key, BillCode varchar(32), RedFlag integer not null default 0, RedKeyID integer);
create table M_Loan (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TotalAmt integer default 0, FnshAmt integer default 0,
  DueDate text);
create table M_Reim (KeyID integer not null primary key, BillCode varchar(32), BillDate text,
  AudiFlag integer not null default 0, VoidFlag integer not null default 0, RedFlag integer not null default 0,
  RedKeyID integer, TotalAmt integer default 0);
create table M_ReimSB (KeyID integer not null, SecID integer not null, RefKeyID integer, Amt integer default 0,
  primary key (KeyID, SecID));
create table M_Earning (KeyID integer not null primary key, BillCode varchar(32), RedFlag integer not null default 0, RedKeyID integer);
create table M_EarningS (KeyID integer not null, SecID integer not null, Amt integer default 0, primary key (KeyID, SecID));
create table M_Disburse (KeyID integer not null primary key, BillCode varchar(32), RedFlag integer not null default 0, RedKeyID integer);
create table M_DisburseS (KeyID integer not null, SecID integer not null, Amt integer default 0, primary key (KeyID, SecID));
create trigger TR_M_Earning_Delete after delete on M_Earning
begin
  delete from M_EarningS where KeyID = old.KeyID;
end;
create trigger TR_M_Disburse_Delete after delete on M_Disburse
begin
  delete from M_DisburseS where KeyID = old.KeyID;
end;
create view V_RInvo as select * from M_RInvo;
create view V_PInvo as select * from M_PInvo;
create view V_TradEmp as select KeyID, Code, Name from T_Trader union all select -KeyID, Code, Name from T_Emp;
insert into T_Operator(KeyID, Code, Name, Password, Closed) values(1, '001', '系统管理员', '', 0);
insert into T_Options(KeyID, Name, TxtValue) values(1, 'AccSetName', '旧账套');
insert into T_Emp(KeyID, Code, Name) values(1, '0001', '张三');
insert into T_Trader(KeyID, Code, Name) values(1, '0001', '华联商厦');
insert into T_Trader(KeyID, Code, Name) values(2, '0002', '新星电子');
insert into M_RInvo(KeyID, BillCode, BillDate, OuterFlag, TraderID, TotalAmt, DueDate)
  values(1, '2007-06-0001', '2007-06-01', 1, 1, 1000000, '2007-07-01');
insert into M_RInvo(KeyID, BillCode, BillDate, OuterFlag, EmpID, TotalAmt, DueDate)
  values(2, '2007-06-0002', '2007-06-05', 0, 1, 50000, null);
insert into M_RInvo(KeyID, BillCode, BillDate, RedFlag, RedKeyID, OuterFlag, TraderID, TotalAmt, DueDate)
  values(3, '2007-06-0003', '2007-06-10', 1, 4, 1, 2, 20000, '2007-06-20');
insert into M_RInvo(KeyID, BillCode, BillDate, RedFlag, RedKeyID, OuterFlag, TraderID, TotalAmt, DueDate)
  values(4, '2007-06-0004', '2007-06-12', 2, 3, 1, 2, -20000, '2007-06-22');
insert into M_PInvo(KeyID, BillCode, BillDate, OuterFlag, TraderID, TotalAmt, DueDate)
  values(1, '2007-06-0001', '2007-06-03', 1, 2, 300000, '2007-06-18');
update M_RInvo set AudiFlag=1, TotalDoneAmt=200000 where KeyID=1;
insert into M_RInvoS(KeyID, SecID, Amt) values(1, 1, 1000000);
insert into M_Coll(KeyID, BillCode, AudiFlag, FactAmt) values(1, '2007-06-0001', 1, 300000);
insert into M_CollS(KeyID, SecID, Amt, RefKeyID, RefSecID) values(1, 1, 300000, 1, 1);
insert into M_Coll(KeyID, BillCode, AudiFlag, FactAmt) values(2, '2007-06-0002', 0, 100000);
insert into M_CollS(KeyID, SecID, Amt, RefKeyID, RefSecID) values(2, 1, 100000, 1, 1);
insert into M_Borrow(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, DueDate)
  values(1, '2007-06-0001', '2007-06-04', 1, 500000, '2007-09-04');
insert into M_BRepay(KeyID, BillCode, BillDate, AudiFlag, TotalAmt) values(1, '2007-06-0001', '2007-06-20', 1, 200000);
insert into M_BRepayS(KeyID, SecID, RefKeyID, Amt) values(1, 1, 1, 200000);
insert into M_Earning(KeyID, BillCode) values(1, 'E1');
insert into M_EarningS(KeyID, SecID, Amt) values(1, 1, 100);
)SQL";
} // namespace

void AccountsTest::SetUp()
{
    RegisterAllWindows();
    // When the catalogue cannot be made, the failure message is every prompt text raised so far,
    // joined by '|', which is where the reason shows up.
    ASSERT_TRUE(EnsureCatalogue()) << home.prompt().texts().join("|").toStdString();
    ASSERT_TRUE(LinkData().ConnectAccountSet(AccountSetDBName("Sample"), false));
    CreateFundOptions();
    // A default TLoginInfo replaces any login left by an earlier test.
    CurrLogin = TLoginInfo();
    // Prompts raised while setting up are dropped, so each test sees only the prompts its own
    // steps raise.
    home.prompt().clear();
}

void AccountsTest::TearDown()
{
    // Undoes what SetUp created, in the same spirit: fund options freed and the login reset.
    FreeFundOptions();
    CurrLogin = TLoginInfo();
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. A failed step is recorded and the function carries on. If no catalogue row matches, Scalar
// returns "" and toInt gives 0, so the returned KeyID is then 0.
int MakeAccountSet(const QString& code, const QString& name)
{
    const QString db = AccountSetDBName(code);
    // The database name comes from the code through AccountSetDBName, so the code must be one that
    // function accepts.
    EXPECT_TRUE(Server().restore(AppHome::resourceFile("VexaFundTemp.mdk"), db));
    EXPECT_TRUE(LinkData().ConnectAccountSet(db, false));
    {
        // The options object lives in its own block so it ends before the catalogue row is
        // written; no Save call is made here, unlike setOption in the lifecycle tests.
        TAppOptions options(LinkData().UserDB().connectionName());
        options.SetStr("AccSetName", name);
    }
    EXPECT_TRUE(InsertAccListRow(code, name));
    // AccList stores the bare code in DBName (for example "A01"), not the full database name, so
    // the lookup uses the code.
    return Scalar(LinkData().AccListDB(), "select KeyID from AccList where DBName='" + code + "'").toInt();
}

// Unlike MakeAccountSet, no template is restored. The database is created empty and filled only by
// kOldSchema, so it holds exactly the old tables, views, triggers and the few sample bills.
int MakeOldAccountSet(const QString& code, const QString& catalogueName)
{
    const QString db = AccountSetDBName(code);
    QString error;
    // The server's error text goes into the failure message.
    EXPECT_TRUE(Server().create(db, &error)) << error.toStdString();
    EXPECT_TRUE(LinkData().ConnectAccountSet(db, false));
    // The script holds Chinese names and codes, so it is read as UTF-8.
    EXPECT_TRUE(ExecSQLBatch(LinkData().UserDB(), QString::fromUtf8(kOldSchema)));
    // With no catalogue name the account set is left unlisted and 0 is returned, which callers use
    // to get a database the catalogue does not know.
    if (catalogueName.isEmpty())
        return 0;
    EXPECT_TRUE(InsertAccListRow(code, catalogueName));
    return Scalar(LinkData().AccListDB(), "select KeyID from AccList where DBName='" + code + "'").toInt();
}

// The operator's Code is its key written as decimal text, so key 5 gets Code "5".
void AddOperator(int key, const QString& name, const QString& password, bool closed)
{
    QSqlQuery q(LinkData().UserDB());
    q.prepare("insert into T_Operator(KeyID, Code, Name, Password, Closed) values(?, ?, ?, ?, ?)");
    q.addBindValue(key);
    q.addBindValue(QString::number(key));
    q.addBindValue(name);
    // An empty password is stored as an empty string without hashing, which is how "no password"
    // is kept; any other text is stored only as its hash.
    q.addBindValue(password.isEmpty() ? QString("") : HashPassword(password));
    q.addBindValue(closed ? 1 : 0);
    // ASSERT is allowed here because the function returns void; a failure ends only this helper,
    // not the calling test.
    ASSERT_TRUE(q.exec());
}

// Returns "" when the query fails, returns no rows or the value is NULL, so callers cannot tell
// these cases apart; for example, "select count(*)" on an empty table gives "0", not "".
QString Scalar(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

// Collects the first column of every row in query order; a failing query gives an empty list, the
// same as no rows.
QStringList Column(const QSqlDatabase& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q(db);
    if (q.exec(sql)) {
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

// SQLite's own sqlite_* objects are left out, so only user-defined tables, indexes, views and
// triggers are compared.
QStringList SchemaOf(const QSqlDatabase& db)
{
    QStringList out;
    QSqlQuery q(db);
    // The type-then-name order makes two databases with the same objects give the same list,
    // whatever order the objects were created in.
    q.exec("select type, name, sql from sqlite_master where name not like 'sqlite_%' order by type, name");
    while (q.next()) {
        QString sql = q.value(2).toString();
        // Runs of whitespace become one space, so "create table T (\n  a int)" and "create table T
        // ( a int)" compare equal.
        sql.replace(QRegularExpression("\\s+"), " ");
        out << q.value(0).toString() + " " + q.value(1).toString() + ": " + sql.trimmed();
    }
    return out;
}

// The map holds one entry per table plus the "(schema)" and "(user_version)" entries. Each value
// is that table's rows, one string each, sorted.
QMap<QString, QStringList> Snapshot(const QString& dbFile)
{
    QMap<QString, QStringList> out;
    // A fresh UUID gives every call its own connection name, so a snapshot never reuses or
    // replaces a connection that is already registered.
    const QString name = "snapshot_" + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(dbFile);
        // Opened read-only, so taking a snapshot cannot change the file being compared.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        // A file that cannot be opened gives an empty map.
        if (!db.open())
            return out;
        out.insert("(schema)", SchemaOf(db));
        out.insert("(user_version)", {Scalar(db, "PRAGMA user_version")});
        for (const QString& table :
            Column(db, "select name from sqlite_master where type='table' and name not like 'sqlite_%'")) {
            QStringList rows;
            QSqlQuery q(db);
            // The table name is put in double quotes so names that need quoting still work.
            q.exec("select * from \"" + table + "\"");
            while (q.next()) {
                QStringList cells;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i) {
                    const QVariant v = q.value(i);
                    // Each cell is prefixed with its QVariant type name, so an integer 1 and a
                    // text "1" differ. NULL becomes "NULL" and blobs become hex, so bytes 00 ff
                    // give "QByteArray:00ff".
                    cells << (v.isNull() ? QString("NULL")
                                         : QString(v.typeName()) + ":"
                                + (v.typeId() == QMetaType::QByteArray ? QString(v.toByteArray().toHex())
                                                                       : v.toString()));
                }
                rows << cells.join("|");
            }
            // Sorting makes the comparison ignore row storage order; duplicate rows stay in, so
            // counts still matter.
            rows.sort();
            out.insert(table, rows);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

void Click(QWidget* w, const QString& buttonName)
{
    // Looks through all descendants, not only direct children, and takes a match by object name.
    auto* b = w->findChild<QPushButton*>(buttonName);
    // A missing button fails the test with its name, and ends only this helper; the calling test
    // goes on running.
    ASSERT_NE(b, nullptr) << buttonName.toStdString();
    b->click();
}

void SetText(QWidget* w, const QString& editName, const QString& text)
{
    // Same lookup and failure handling as Click, for a line edit.
    auto* e = w->findChild<QLineEdit*>(editName);
    ASSERT_NE(e, nullptr) << editName.toStdString();
    e->setText(text);
}

// Returns an empty list when the widget has no TAccSetGrid named "DBGridList", the same as a grid
// with no rows.
QStringList GridCodes(QWidget* w)
{
    QStringList out;
    if (auto* g = w->findChild<TAccSetGrid*>("DBGridList")) {
        for (const AccSetRow& r : g->rows())
            out << r.code;
    }
    return out;
}

QString CurrentGridCode(QWidget* w)
{
    auto* g = w->findChild<TAccSetGrid*>("DBGridList");
    // Returns an empty code when there is no grid.
    return g ? g->current().code : QString();
}
