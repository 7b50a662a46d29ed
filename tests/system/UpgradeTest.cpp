// Version upgrades of an account set.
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

// Every row but the version stamps.
QStringList rowsOf()
{
    QStringList out;
    for (const QString& t : Column(LinkData().UserDB(),
             "select name from sqlite_master where type='table' and name<>'Z_DBVersion' order by name")) {
        QSqlQuery q(LinkData().UserDB());
        q.exec("select * from " + t);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << t + ": " + cells.join("|");
        }
    }
    return out;
}

// The schema and every row but the version stamps.
QStringList contents()
{
    return SchemaOf(LinkData().UserDB()) + rowsOf();
}

// The tables' columns (name, type, not null, default, key, in their order), and
// the indexes, views and triggers: what a table's text may say differently when
// a column was added later.
QStringList shape()
{
    QStringList out;
    for (const QString& t :
        Column(LinkData().UserDB(), "select name from sqlite_master where type='table' order by name"))
        out << t + ": "
                + Column(LinkData().UserDB(),
                    "select name || ' ' || type || ' ' || \"notnull\" || ' ' || coalesce(dflt_value, '-') || ' ' || pk "
                    "from pragma_table_info('"
                        + t + "') order by cid")
                      .join(", ");
    for (const QString& s : SchemaOf(LinkData().UserDB())) {
        if (!s.startsWith("table "))
            out << s;
    }
    return out;
}

const QStringList kAllVersions = {"DBV070801", "DBV070802", "DBV070820", "DBV070901", "DBV070902", "DBV261213", "DBV261214"};
} // namespace

class UpgradeTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        MakeOldAccountSet("OLD");
    }
};

TEST_F(UpgradeTest, AnEmptyVersionTableRunsEveryStep)
{
    TARN_EMBEDDED_ONLY("old books made in place; on the server they arrive as backups, whose views PgServerTest shows remade");
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV070701");
    CheckUpgrade();
    EXPECT_EQ(versions(), kAllVersions);
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261214");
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
}

TEST_F(UpgradeTest, OnlyTheStepsAfterTheRecordedVersionRun)
{
    ASSERT_TRUE(ExecSQLText("insert into Z_DBVersion(KeyID, Version) values(1, 'DBV070820')"));
    CheckUpgrade();
    EXPECT_EQ(versions(), (QStringList {"DBV070820", "DBV070901", "DBV070902", "DBV261213", "DBV261214"}));
    EXPECT_FALSE(hasColumn("M_RInvo", "DueDay"));
    EXPECT_FALSE(hasObject("table", "T_TradType"));
    EXPECT_TRUE(hasObject("trigger", "TR_M_Loan_DelRedBill"));
    EXPECT_FALSE(hasObject("trigger", "TR_M_Earning_Delete"));

    // A current account set runs nothing.
    const QStringList before = contents();
    CheckUpgrade();
    EXPECT_EQ(versions().size(), 5);
    EXPECT_EQ(contents(), before);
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
    EXPECT_EQ(contents(), before);
}

TEST_F(UpgradeTest, AFailingStepIsNotRecordedAndTheLaterOnesRun)
{
    // Without M_Loan the trigger step fails (and so does the last one, which needs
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
    EXPECT_EQ(contents(), before);
}

// The sample company taken back to the version before the last step (its stored
// sums, their triggers and the outlook's indexes gone) comes out of the upgrade
// as the sample is shipped: the same columns, indexes, views, triggers and rows.
TEST_F(UpgradeTest, TheLastStepBringsTheSampleToTheShippedSample)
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
             "'%!_Fund%' escape '!')"))
        back << "drop trigger " + name;
    for (const QString& name : Column(LinkData().UserDB(),
             "select name from sqlite_master where type='index' and (name like '%!_Open' escape '!' or name like "
             "'%!_Unaudi%' escape '!')"))
        back << "drop index " + name;
    back << "drop table Z_FundTotal";
    for (const char* t : {"M_RInvo", "M_PInvo", "M_Borrow", "M_Lend", "M_Loan"})
        back << QString("alter table %1 drop column AudiFnshAmt").arg(t);
    back << "delete from Z_DBVersion where Version in ('DBV261213', 'DBV261214')";
    EXPECT_EQ(back.size(), 25 + 30 + 10 + 1 + 5 + 1);
    for (const QString& sql : back)
        ASSERT_TRUE(ExecSQLText(sql)) << sql.toStdString();
    ASSERT_NE(shape(), shippedShape);

    CheckUpgrade();
    EXPECT_EQ(ReadAccountSetVersion(LinkData().UserDB()), "DBV261214");
    EXPECT_EQ(shape(), shippedShape);
    EXPECT_EQ(rowsOf(), shippedRows);
}
