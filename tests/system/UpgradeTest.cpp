// Version upgrades of an account set.
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "AccountsSupport.h"
#include "AppHome.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "MWUpgrade.h"
#include "SqlText.h"
#include "TestPg.h"

namespace {
QStringList versions()
{
    return Column(LinkData().UserDB(), "select Version from Z_DBVersion order by KeyID");
}

bool hasColumn(const QString& table, const QString& column)
{
    return Scalar(LinkData().UserDB(),
               "select count(*) from pragma_table_info('" + table + "') where lower(name)=lower('" + column + "')")
        == "1";
}

bool hasObject(const QString& type, const QString& name)
{
    if (TestOnPostgres()) {
        const QString kinds = type == "table" ? "'r'" : type == "index" ? "'i'" : type == "view" ? "'v'" : "''";
        const QString sql = type == "trigger"
            ? "select count(*) from pg_trigger t join pg_class c on c.oid=t.tgrelid join pg_namespace n on"
              " n.oid=c.relnamespace where n.nspname=current_schema() and t.tgname=lower('" + name + "')"
            : "select count(*) from pg_class where oid=to_regclass('" + name + "') and relkind in (" + kinds + ")";
        return Scalar(LinkData().UserDB(), sql) == "1";
    }
    return Scalar(LinkData().UserDB(),
               "select count(*) from sqlite_master where type='" + type + "' and name='" + name + "'")
        == "1";
}

// The tables of the account set on UserDB (on PostgreSQL without the kept
// SQLite form of the schema, which only its backups read).
QStringList tablesOf(const QSqlDatabase& db)
{
    return Column(db,
        IsPostgres(db) ? "select tablename from pg_tables where schemaname = current_schema() and tablename <> "
                         "'tarn_sqlite_schema' order by tablename"
                       : "select name from sqlite_master where type='table' order by name");
}

// A table's rows, each with its columns in the order of their names (a column
// an upgrade added comes last in its table), the rows sorted.
QStringList rowsOf(const QSqlDatabase& db, const QString& table)
{
    QStringList columns = Column(db, "select name from pragma_table_info('" + table + "')");
    columns.sort(Qt::CaseInsensitive);
    columns.replaceInStrings(QRegularExpression("^(.*)$"), "\"\\1\"");
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("select " + columns.join(", ") + " from " + table)) << table.toStdString();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            cells << (v.isNull()                          ? QString("<null>")
                    : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                          : v.toString());
        }
        out << table + ": " + cells.join("|");
    }
    out.sort();
    return out;
}

// Every row but the version stamps.
QStringList rowsOf(const QSqlDatabase& db = LinkData().UserDB())
{
    QStringList out;
    for (const QString& t : tablesOf(db)) {
        if (t.compare("Z_DBVersion", Qt::CaseInsensitive) != 0)
            out << rowsOf(db, t);
    }
    return out;
}

// Every object of the schema by its kind and name, on either server: a table's
// columns (name, type, not null, default, key; in their order, but for the row
// version, which an upgrade can only add last) and its references or
// constraints; an index's, a view's and a trigger's definition (on PostgreSQL a
// view by its columns and the SQLite text it was made from, a trigger with its
// function's body).
QMap<QString, QString> objectsOf(const QSqlDatabase& db)
{
    QMap<QString, QString> out;
    const bool pg = IsPostgres(db);
    const QString schema = pg ? Scalar(db, "select current_schema()") + "." : QString();
    const auto unqualified = [&](QString text) { return pg ? text.remove(schema) : text; };
    const auto lines = [&](const QString& sql) { return Column(db, sql).join("\n"); };
    for (const QString& t : tablesOf(db)) {
        out.insert("table " + t.toLower(),
            lines("select name || ' ' || type || ' ' || \"notnull\" || ' ' || coalesce(dflt_value, '-') || ' ' || pk "
                  "from pragma_table_info('"
                + t + "') order by lower(name) = 'rowversion', cid")
                + "\n"
                + (pg ? lines("select conname || ' ' || pg_get_constraintdef(oid) from pg_constraint where conrelid = "
                              "to_regclass('"
                       + t + "') order by conname")
                      : lines("select \"table\" || '(' || \"to\" || ') <- ' || \"from\" || ' ' || on_delete from "
                              "pragma_foreign_key_list('"
                          + t + "') order by id, seq")));
    }
    if (!pg) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("select type, name, sql from sqlite_master where type <> 'table' and sql is not null"));
        while (q.next())
            out.insert(
                q.value(0).toString() + " " + q.value(1).toString().toLower(), q.value(2).toString().simplified());
        return out;
    }
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("select indexname, indexdef from pg_indexes where schemaname = current_schema()"));
    while (q.next())
        out.insert("index " + q.value(0).toString(), unqualified(q.value(1).toString()));
    const bool kept = Scalar(db, "select to_regclass('tarn_sqlite_schema') is not null") == "true";
    EXPECT_TRUE(q.exec("select viewname, pg_get_viewdef(to_regclass(viewname)) from pg_views where schemaname = "
                       "current_schema()"));
    while (q.next()) {
        const QString view = q.value(0).toString();
        QStringList columns = Column(db, "select name from pragma_table_info('" + view + "')");
        columns.sort();
        // SQLite writes a kept definition's first words in capitals.
        const QString text = kept
            ? Scalar(db, "select sql from tarn_sqlite_schema where type = 'view' and lower(name) = '" + view + "'")
                  .simplified()
                  .replace(
                      QRegularExpression("^create view ", QRegularExpression::CaseInsensitiveOption), "create view ")
            : unqualified(q.value(1).toString());
        out.insert("view " + view, columns.join(",") + "\n" + text);
    }
    EXPECT_TRUE(q.exec("select t.tgname, pg_get_triggerdef(t.oid), p.prosrc from pg_trigger t "
                       "join pg_class c on c.oid = t.tgrelid join pg_proc p on p.oid = t.tgfoid "
                       "where c.relnamespace = cast(current_schema() as regnamespace) and not t.tgisinternal"));
    while (q.next())
        out.insert("trigger " + q.value(0).toString(),
            unqualified(q.value(1).toString()) + "\n" + q.value(2).toString().simplified());
    return out;
}

QStringList described(const QMap<QString, QString>& objects)
{
    QStringList out;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        out << it.key() + ": " + it.value();
    return out;
}

// What one list has and the other lacks ("- " only in `was`, "+ " only in
// `now`): a failure names the objects and rows that differ.
QStringList changes(const QStringList& was, const QStringList& now)
{
    QStringList out;
    for (const QString& line : was) {
        if (!now.contains(line))
            out << "- " + line;
    }
    for (const QString& line : now) {
        if (!was.contains(line))
            out << "+ " + line;
    }
    if (out.isEmpty() && was != now)
        out << "(the same lines, another order or count)";
    return out;
}

// The schema and every row but the version stamps.
QStringList contents()
{
    return SchemaOf(LinkData().UserDB()) + described(objectsOf(LinkData().UserDB())) + rowsOf();
}

// The tables' columns (name, type, not null, default, key, in their order), and
// the indexes, views and triggers: what a table's text may say differently when
// a column was added later. An added column comes last: the row version, which
// a new account set has after SaveTime, is compared at the end.
QStringList shape()
{
    QStringList out;
    for (const QString& t :
        Column(LinkData().UserDB(), "select name from sqlite_master where type='table' order by name"))
        out << t + ": "
                + Column(LinkData().UserDB(),
                    "select name || ' ' || type || ' ' || \"notnull\" || ' ' || coalesce(dflt_value, '-') || ' ' || pk "
                    "from pragma_table_info('"
                        + t + "') order by lower(name) = 'rowversion', cid")
                      .join(", ");
    for (const QString& s : SchemaOf(LinkData().UserDB())) {
        if (!s.startsWith("table "))
            out << s;
    }
    return out;
}

// Each bill master table and the guards of the settled amounts.
const QStringList kBillTables = {"M_RInvo", "M_PInvo", "M_Coll", "M_Pay", "M_Borrow", "M_BRepay", "M_Lend", "M_LRepay",
    "M_Transfer", "M_Loan", "M_Reim"};
const QStringList kGuards = {"TR_M_RInvoS_OverFnshInsert", "TR_M_RInvoS_OverFnshUpdate", "TR_M_PInvoS_OverFnshInsert",
    "TR_M_PInvoS_OverFnshUpdate", "TR_M_Borrow_OverFnshInsert", "TR_M_Borrow_OverFnshUpdate",
    "TR_M_Lend_OverFnshInsert", "TR_M_Lend_OverFnshUpdate", "TR_M_Loan_OverFnshInsert", "TR_M_Loan_OverFnshUpdate"};
const QString kRefused = QStringLiteral("结算金额大于未结金额。");

// The error of a statement on `db`; invalid when it ran.
QSqlError errorOf(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) ? QSqlError() : q.lastError();
}

const QStringList kAllVersions
    = {"DBV070801", "DBV070802", "DBV070820", "DBV070901", "DBV070902", "DBV261213", "DBV261214", "DBV261215"};
} // namespace

class UpgradeTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        MakeOldAccountSet("OLD");
        // The books of those days kept what a document received on its lines and
        // what a borrowing, a lending or an advance had repaid; the guards of the
        // last step read them.
        for (const auto& [table, column] : {std::pair {"M_RInvoS", "DoneAmt"}, {"M_PInvoS", "DoneAmt"},
                 {"M_Borrow", "FnshAmt"}, {"M_Lend", "FnshAmt"}, {"M_Loan", "FnshAmt"}}) {
            if (!hasColumn(table, column)) {
                ASSERT_TRUE(ExecSQLText(QString("alter table %1 add column %2 integer default 0").arg(table, column)));
            }
        }
    }
};

TEST_F(UpgradeTest, AnEmptyVersionTableRunsEveryStep)
{
    TARN_EMBEDDED_ONLY("old books made in place; on the server they arrive as backups, whose views PgServerTest shows remade");
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV070701");
    CheckUpgrade();
    EXPECT_EQ(versions(), kAllVersions);
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261215");
    EXPECT_EQ(home.prompt().count(), 0);

    // DBV070801: DueDay from the two dates (0 where a date is missing); the views see it.
    EXPECT_EQ(Column(LinkData().UserDB(), "select DueDay from M_RInvo order by KeyID"),
        (QStringList {"30", "0", "10", "10"}));
    EXPECT_EQ(Column(LinkData().UserDB(), "select DueDay from M_PInvo"), QStringList {"15"});
    EXPECT_EQ(Column(LinkData().UserDB(), "select TradEmpID || '/' || TradEmpName from V_RInvo order by KeyID"),
        (QStringList {"1/华联商厦", "-1/张三", "2/新星电子", "2/新星电子"}));
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select DueDay from V_PInvo"), "15");
    EXPECT_FALSE(ExecSQLText("insert into M_RInvo(KeyID, DueDay) values(9, null)")); // not null now
    // DBV070802: the second classification, contacts, a trader's department and representative.
    EXPECT_TRUE(hasObject("table", "T_TradType"));
    EXPECT_TRUE(hasObject("table", "T_Contact"));
    for (const char* column : {"TradTypeID", "DeptID", "RepID"})
        EXPECT_TRUE(hasColumn("T_Trader", column)) << column;
    EXPECT_TRUE(hasObject("index", "IX_T_Trader_TradTypeID"));
    EXPECT_FALSE(ExecSQLText("update T_Trader set TradTypeID=99 where KeyID=1")); // the foreign key holds
    EXPECT_TRUE(ExecSQLText("insert into T_Contact(KeyID, TraderID, Name) values(1, 1, '拜访')"));
    // DBV070820: traders and employees in one list.
    EXPECT_EQ(Column(LinkData().UserDB(), "select KeyID || '/' || SCode from V_TradEmp order by SCode"),
        (QStringList {"1/A0001", "2/A0002", "-1/B0001"}));
    // DBV070901: deleting a red bill makes the reversed bill normal again.
    for (const char* t : {"M_BRepay", "M_Borrow", "M_Coll", "M_LRepay", "M_Lend", "M_Loan", "M_PInvo", "M_Pay",
             "M_RInvo", "M_Reim", "M_Transfer"}) {
        const QString trigger = QString(t == QString("M_Pay") ? "TT_" : "TR_") + t + "_DelRedBill";
        EXPECT_TRUE(hasObject("trigger", trigger)) << trigger.toStdString();
    }
    EXPECT_TRUE(ExecSQLText("delete from M_RInvo where KeyID=4"));
    EXPECT_EQ(
        Scalar(LinkData().UserDB(), "select RedFlag || '/' || coalesce(cast(RedKeyID as text), 'null') from M_RInvo where KeyID=3"),
        "0/null");
    // DBV070902: the retired triggers are gone.
    EXPECT_FALSE(hasObject("trigger", "TR_M_Earning_Delete"));
    EXPECT_FALSE(hasObject("trigger", "TR_M_Disburse_Delete"));
    // DBV261213: what audited bills settled, stored on each bill as its view sums it,
    // and what the audited bills moved per bill type; the triggers keep both.
    EXPECT_EQ(Column(LinkData().UserDB(), "select KeyID || '/' || AudiFnshAmt from M_RInvo order by KeyID"),
        (QStringList {"1/300000", "2/0", "3/0"}));
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select count(*) from V_RInvo where AudiFnshAmt <> TAudiFnshAmt"), "0");
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select AudiFnshAmt from M_Borrow where KeyID=1"), "200000");
    EXPECT_EQ(Column(LinkData().UserDB(), "select KeyID || '/' || Amt from Z_FundTotal order by KeyID"),
        (QStringList {
            "10/200000", "20/300000", "30/0", "40/0", "50/500000", "55/-200000", "60/0", "65/0", "80/0", "90/0"}));
    ASSERT_TRUE(ExecSQLText("update M_Coll set AudiFlag=1 where KeyID=2"));
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select AudiFnshAmt from M_RInvo where KeyID=1"), "400000");
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select Amt from Z_FundTotal where KeyID=20"), "400000");
    // DBV261214: a collection settled from the prepayment balance moves no money.
    ASSERT_TRUE(ExecSQLText("update M_Coll set UsePreFlag=1 where KeyID=2"));
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select Amt from Z_FundTotal where KeyID=20"), "300000");
    for (const char* index :
        {"IX_M_RInvo_Open", "IX_M_RInvo_UnaudiCash", "IX_M_PInvo_Open", "IX_M_PInvo_UnaudiCash", "IX_M_Borrow_Open",
            "IX_M_Borrow_Unaudi", "IX_M_Lend_Open", "IX_M_Lend_Unaudi", "IX_M_Loan_Open", "IX_M_Loan_Unaudi"})
        EXPECT_TRUE(hasObject("index", index)) << index;
    // DBV261215: a row version on every bill, 0 on the bills there were, shown by
    // the views the books have; the guards of the settled amounts.
    for (const QString& table : kBillTables) {
        EXPECT_EQ(Scalar(LinkData().UserDB(),
                      "select \"notnull\" || '/' || dflt_value from pragma_table_info('" + table
                          + "') where lower(name) = 'rowversion'"),
            "1/0")
            << table.toStdString();
        EXPECT_EQ(Scalar(LinkData().UserDB(), "select count(*) from " + table + " where RowVersion <> 0"), "0");
    }
    EXPECT_EQ(Column(LinkData().UserDB(), "select KeyID || '/' || RowVersion from V_RInvo order by KeyID"),
        (QStringList {"1/0", "2/0", "3/0"}));
    EXPECT_EQ(Scalar(LinkData().UserDB(), "select RowVersion from V_PInvo"), "0");
    for (const QString& guard : kGuards)
        EXPECT_TRUE(hasObject("trigger", guard)) << guard.toStdString();
    EXPECT_TRUE(errorOf(LinkData().UserDB(), "update M_Borrow set FnshAmt = 600000 where KeyID = 1")
                    .databaseText()
                    .contains(kRefused));
}

TEST_F(UpgradeTest, OnlyTheStepsAfterTheRecordedVersionRun)
{
    ASSERT_TRUE(ExecSQLText("insert into Z_DBVersion(KeyID, Version) values(1, 'DBV070820')"));
    CheckUpgrade();
    EXPECT_EQ(versions(), (QStringList {"DBV070820", "DBV070901", "DBV070902", "DBV261213", "DBV261214", "DBV261215"}));
    EXPECT_FALSE(hasColumn("M_RInvo", "DueDay"));
    EXPECT_FALSE(hasObject("table", "T_TradType"));
    EXPECT_TRUE(hasObject("trigger", "TR_M_Loan_DelRedBill"));
    EXPECT_FALSE(hasObject("trigger", "TR_M_Earning_Delete"));

    // A current account set runs nothing.
    const QStringList before = contents();
    CheckUpgrade();
    EXPECT_EQ(versions().size(), 6);
    EXPECT_EQ(changes(before, contents()), QStringList());
}

TEST_F(UpgradeTest, RunningTheStepsTwiceChangesNothing)
{
    CheckUpgrade();
    ASSERT_EQ(versions(), kAllVersions);
    ASSERT_TRUE(ExecSQLText("insert into T_TradType(KeyID, Code, Name) values(1, '01', '批发')"));
    ASSERT_TRUE(ExecSQLText("update T_Trader set TradTypeID=1, DeptID=null where KeyID=2"));
    ASSERT_TRUE(ExecSQLText("update M_RInvo set DueDay=45 where KeyID=1")); // kept, not computed again
    const QStringList before = contents();
    ASSERT_TRUE(ExecSQLText("delete from Z_DBVersion"));
    CheckUpgrade();
    EXPECT_EQ(versions(), kAllVersions);
    EXPECT_EQ(changes(before, contents()), QStringList());
}

TEST_F(UpgradeTest, AFailingStepIsNotRecordedAndTheLaterOnesRun)
{
    // Without M_Loan the trigger step fails (and so do the last three, which need
    // M_Loan too); its other triggers are not left behind.
    ASSERT_TRUE(ExecSQLText("drop table M_Loan"));
    CheckUpgrade();
    EXPECT_EQ(versions(), (QStringList {"DBV070801", "DBV070802", "DBV070820", "DBV070902"}));
    EXPECT_FALSE(hasObject("trigger", "TR_M_BRepay_DelRedBill"));
    EXPECT_FALSE(hasObject("trigger", "TR_M_Earning_Delete"));
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV070902");
}

TEST_F(UpgradeTest, AnOutdatedCatalogueStopsWithAMessage)
{
    ASSERT_TRUE(ExecSQLText(LinkData().AccListDB(), "delete from DBVersion"));
    EXPECT_EQ(ReadCatalogueVersion(LinkData().AccListDB()), "ASV070701"); // no row counts as current
    ASSERT_TRUE(ExecSQLText(LinkData().AccListDB(), "insert into DBVersion(Version) values('ASV070630')"));
    CheckUpgrade();
    EXPECT_EQ(home.prompt().texts(),
        QStringList {"当前应用程序在升级时，对应的账套集数据库没能同步升级，您最好重新升级后再使用本程序。"});
    EXPECT_TRUE(versions().isEmpty());
    EXPECT_FALSE(hasColumn("M_RInvo", "DueDay"));
}

TEST_F(UpgradeTest, ConditionalBlocks)
{
    const QString script
        = "--#if exists (select 1 from pragma_table_info('M_RInvo'))\nselect 1\n;\n--#endif\n"
          "--#if not exists (select 1 from pragma_table_info('M_RInvo'))\nselect 2\n;\n--#endif\n"
          "select 3\n;\n";
    bool ok = false;
    EXPECT_EQ(PrepareUpgradeSection(LinkData().UserDB(), script, &ok), "select 1\n;\nselect 3\n;\n");
    EXPECT_TRUE(ok);
    for (const QString& broken : {QString("--#if 1\nselect 1\n;\n"), QString("select 1\n;\n--#endif\n"),
             QString("--#if 1\n--#if 1\n--#endif\n--#endif\n"), QString("--#if no such thing\n--#endif\n")}) {
        PrepareUpgradeSection(LinkData().UserDB(), broken, &ok);
        EXPECT_FALSE(ok) << broken.toStdString();
    }
    // Every section of the script ends with a ";" line.
    const QString text = SqlResource(":/sql/data/Upgrade.sql");
    QString previous = "DBV070701";
    for (const QString& v : UpgradeVersions()) {
        const QString section = GetSQLSection(text, "--SQL" + previous, "--SQL" + v);
        ASSERT_FALSE(section.isEmpty()) << v.toStdString();
        EXPECT_TRUE(section.trimmed().endsWith("\n;")) << v.toStdString();
        previous = v;
    }
}

// The steps recreate views and triggers with the definitions of the current
// schema, so on an account set made from the template they change nothing.
TEST_F(UpgradeTest, TheCurrentSchemaAlreadyHoldsEveryStep)
{
    MakeAccountSet("NEW", "新账套");
    if (!hasObject("table", "M_RInvo"))
        GTEST_SKIP() << "the template has no bill tables";
    const QStringList before = contents();
    ASSERT_TRUE(ExecSQLText("delete from Z_DBVersion"));
    CheckUpgrade();
    EXPECT_EQ(versions(), kAllVersions);
    EXPECT_EQ(changes(before, contents()), QStringList());
}

// The sample company taken back to the version before DBV261213 (its stored
// sums, their triggers and the outlook's indexes gone, and the row versions and
// the guards of the settled amounts) comes out of the upgrade as the sample is
// shipped: the same columns, indexes, views, triggers and rows.
TEST_F(UpgradeTest, TheLastStepsBringTheSampleToTheShippedSample)
{
    TARN_EMBEDDED_ONLY("an old account set made by dropping columns, as only SQLite allows under views");
    ASSERT_TRUE(Server().restore(AppHome::resourceFile("VexaFund_Sample.mdk"), AccountSetDBName("S1")));
    ASSERT_TRUE(LinkData().ConnectAccountSet(AccountSetDBName("S1"), false));
    const QStringList shippedShape = shape();
    const QStringList shippedRows = rowsOf();
    ASSERT_GT(Scalar(LinkData().UserDB(), "select count(*) from M_RInvo where AudiFnshAmt<>0").toInt(), 5);
    ASSERT_GT(Scalar(LinkData().UserDB(), "select count(*) from Z_FundTotal where Amt<>0").toInt(), 5);

    QStringList back;
    for (const QString& name : Column(LinkData().UserDB(),
             "select name from sqlite_master where type='trigger' and (name like '%!_Audi%' escape '!' or name like "
             "'%!_Fund%' escape '!' or name like '%!_OverFnsh%' escape '!')"))
        back << "drop trigger " + name;
    for (const QString& name : Column(LinkData().UserDB(),
             "select name from sqlite_master where type='index' and (name like '%!_Open' escape '!' or name like "
             "'%!_Unaudi%' escape '!')"))
        back << "drop index " + name;
    back << "drop table Z_FundTotal";
    for (const char* t : {"M_RInvo", "M_PInvo", "M_Borrow", "M_Lend", "M_Loan"})
        back << QString("alter table %1 drop column AudiFnshAmt").arg(t);
    for (const QString& t : kBillTables)
        back << QString("alter table %1 drop column RowVersion").arg(t);
    back << "delete from Z_DBVersion where Version in ('DBV261213', 'DBV261214', 'DBV261215')";
    EXPECT_EQ(back.size(), 25 + 30 + 10 + 10 + 1 + 5 + 11 + 1);
    for (const QString& sql : back)
        ASSERT_TRUE(ExecSQLText(sql)) << sql.toStdString();
    ASSERT_NE(shape(), shippedShape);

    CheckUpgrade();
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261215");
    EXPECT_EQ(shape(), shippedShape);
    EXPECT_EQ(rowsOf(), shippedRows);
}

// Books at the version before the row versions and the guards, as they arrive
// on either server (a backup restored), come out of the upgrade with the schema
// of books made now, object by object, and their rows. Their backup keeps the
// row versions and the guards, and restores on both servers.
TEST_F(UpgradeTest, ThePreviousVersionComesOutAsANewAccountSet)
{
    // The shipped sample taken back to DBV261214 on an embedded server of its
    // own, and backed up.
    const QString liteDir = home.path() + "/lite";
    QDir().mkpath(liteDir);
    SqliteServer lite(liteDir);
    const QString previous = home.path() + "/previous.mdk";
    QString error;
    ASSERT_TRUE(lite.restore(AppHome::resourceFile("VexaFund_Sample.mdk"), "VexaFund_Prev", &error))
        << error.toStdString();
    {
        ASSERT_TRUE(lite.open("lite_prev", "VexaFund_Prev", &error)) << error.toStdString();
        QSqlDatabase db = QSqlDatabase::database("lite_prev");
        QStringList back;
        for (const QString& guard : kGuards)
            back << "drop trigger " + guard;
        for (const QString& t : kBillTables)
            back << "alter table " + t + " drop column RowVersion";
        back << "delete from Z_DBVersion where Version = 'DBV261215'";
        for (const QString& sql : back)
            ASSERT_FALSE(errorOf(db, sql).isValid()) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase("lite_prev");
    ASSERT_TRUE(lite.backup("VexaFund_Prev", previous, &error)) << error.toStdString();

    // The books as shipped, and the same books brought up from the previous version.
    ASSERT_TRUE(Server().restore(AppHome::resourceFile("VexaFund_Sample.mdk"), AccountSetDBName("NOW"), &error))
        << error.toStdString();
    ASSERT_TRUE(LinkData().ConnectAccountSet(AccountSetDBName("NOW"), false));
    const QMap<QString, QString> shipped = objectsOf(LinkData().UserDB());
    const QStringList shippedRows = rowsOf();
    ASSERT_GT(shipped.size(), 300);
    ASSERT_GT(shippedRows.size(), 500);

    ASSERT_TRUE(Server().restore(previous, AccountSetDBName("PREV"), &error)) << error.toStdString();
    ASSERT_TRUE(LinkData().ConnectAccountSet(AccountSetDBName("PREV"), false));
    ASSERT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261214");
    ASSERT_FALSE(hasColumn("M_RInvo", "RowVersion"));
    CheckUpgrade();
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261215");
    const QMap<QString, QString> upgraded = objectsOf(LinkData().UserDB());
    EXPECT_EQ(QStringList(upgraded.keys()), QStringList(shipped.keys()));
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        EXPECT_EQ(upgraded.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(rowsOf(), shippedRows);

    // Work on the upgraded books, then their backup, restored on both servers.
    for (const QString& t : kBillTables)
        ASSERT_TRUE(ExecSQLText("update " + t + " set RowVersion = KeyID % 7 + 1")) << t.toStdString();
    const QString versionsSql = "select "
        + QStringList(kBillTables)
              .replaceInStrings(QRegularExpression("^(.*)$"), "(select coalesce(sum(RowVersion * KeyID), 0) from \\1)")
              .join(" || '/' || ");
    const QString rowVersions = Scalar(LinkData().UserDB(), versionsSql);
    ASSERT_FALSE(rowVersions.contains(QRegularExpression("(^|/)0(/|$)"))) << rowVersions.toStdString();
    const QString file = home.path() + "/upgraded.mdk";
    ASSERT_TRUE(Server().backup(AccountSetDBName("PREV"), file, &error)) << error.toStdString();

    ASSERT_TRUE(lite.restore(file, "VexaFund_Back", &error)) << error.toStdString();
    ASSERT_TRUE(Server().restore(file, AccountSetDBName("BACK"), &error)) << error.toStdString();
    ASSERT_TRUE(lite.open("lite_back", "VexaFund_Back", &error)) << error.toStdString();
    ASSERT_TRUE(LinkData().ConnectAccountSet(AccountSetDBName("BACK"), false));
    for (const QSqlDatabase& db : {QSqlDatabase::database("lite_back"), LinkData().UserDB()}) {
        SCOPED_TRACE(db.driverName().toStdString());
        EXPECT_EQ(Scalar(db, versionsSql), rowVersions);
        EXPECT_EQ(Scalar(db, "select max(Version) from Z_DBVersion"), "DBV261215");
        const QSqlError refused = errorOf(db,
            "update M_Borrow set FnshAmt = TotalAmt + 10000 where KeyID = (select min(KeyID) from M_Borrow where "
            "TotalAmt > 0)");
        EXPECT_TRUE(refused.databaseText().contains(kRefused)) << refused.text().toStdString();
        EXPECT_EQ(Scalar(db, "select count(*) from M_Borrow where FnshAmt > TotalAmt"), "0");
    }
    QSqlDatabase::database("lite_back").close();
    QSqlDatabase::removeDatabase("lite_back");
}

// Rows that were already beyond their amount before the guards came (what an
// old program may have left) stay as they are: they can be edited, and their
// settlements taken away, but they cannot be settled further.
TEST_F(UpgradeTest, RowsAlreadyBeyondTheirAmountAreNotRefusedWhatMakesThemNoWorse)
{
    ASSERT_TRUE(ExecSQLText("update M_RInvoS set FnshAmt = 1200000 where KeyID = 1 and SecID = 1"));
    ASSERT_TRUE(ExecSQLText("update M_Borrow set FnshAmt = 700000 where KeyID = 1"));
    CheckUpgrade();
    ASSERT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261215");
    struct Case {
        const char* sql;
        bool refused;
    };
    const Case cases[] = {
        {"update M_RInvoS set Amt = Amt, FnshAmt = FnshAmt where KeyID = 1", false},
        {"update M_RInvoS set FnshAmt = 1100000 where KeyID = 1", false},
        {"update M_RInvoS set FnshAmt = 1100100 where KeyID = 1", true},
        {"update M_RInvoS set Amt = 999900 where KeyID = 1", true},
        {"update M_RInvoS set DoneAmt = 100 where KeyID = 1", true},
        {"update M_Borrow set BillCode = 'B-1', TotalAmt = TotalAmt where KeyID = 1", false},
        {"update M_Borrow set FnshAmt = 700100 where KeyID = 1", true},
        {"update M_Borrow set FnshAmt = 500000 where KeyID = 1", false},
        {"update M_Borrow set FnshAmt = 500100 where KeyID = 1", true},
    };
    for (const Case& c : cases) {
        const QSqlError e = errorOf(LinkData().UserDB(), c.sql);
        EXPECT_EQ(e.isValid(), c.refused) << c.sql << ": " << e.text().toStdString();
        if (c.refused) {
            EXPECT_TRUE(e.databaseText().contains(kRefused)) << c.sql << ": " << e.text().toStdString();
        }
    }
    EXPECT_EQ(
        Scalar(LinkData().UserDB(), "select Amt || '/' || FnshAmt from M_RInvoS where KeyID = 1"), "1000000/1100000");
    EXPECT_EQ(
        Scalar(LinkData().UserDB(), "select BillCode || '/' || FnshAmt from M_Borrow where KeyID = 1"), "B-1/500000");
}
