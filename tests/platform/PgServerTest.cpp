// The database server on PostgreSQL, against the test cluster (TestPg.h).
#include "PgServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "AppHome.h"
#include "Clock.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "PgSchema.h"
#include "SqlText.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {
QSqlDatabase rawConnection(const QString& name, const QString& database)
{
    // Returns a connection to the cluster's database that does not go through PgServer, for making
    // schemas the server did not create.
    return PgRawConnection(name, database);
}

PgSettings clusterSettings()
{
    // Both this fixture and the second PgServer in the drop test build from these settings, so
    // they work on the same PostgreSQL database.
    return PgTestSettings();
}

// A server over this run's database, emptied of the databases earlier tests left.
class PgServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new server for every test, built from the cluster settings.
        server = std::make_unique<PgServer>(clusterSettings());
        QString error;
        // If the cluster cannot be reached the test stops here, before any drop is tried.
        ASSERT_TRUE(server->checkServer(&error)) << error.toStdString();
        // Every database earlier tests left is dropped, so the lists compared below hold only what
        // this test made.
        for (const QString& db : server->databases())
            ASSERT_TRUE(server->drop(db, &error)) << error.toStdString();
    }
    // The clock that some tests fix is reset so it does not reach later ones.
    void TearDown() override { Clock::reset(); }

    QVariant value(const QString& connection, const QString& sql)
    {
        // database(connection, false) fetches the named connection without opening it; a closed
        // one makes exec fail and the failure is reported.
        QSqlQuery q(QSqlDatabase::database(connection, false));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        // Only the first column of the first row counts; no row gives an invalid QVariant, which
        // reads as 0 or empty text.
        return q.next() ? q.value(0) : QVariant();
    }

    std::unique_ptr<PgServer> server;
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

bool exec(const QString& connection, const QString& sql, const QVariantList& binds = {})
{
    // PostgreSQL prepares no schema changes: a statement without values runs as it is.
    QSqlQuery q(QSqlDatabase::database(connection, false));
    // With values, the statement is prepared here and run after the binds; if prepare fails, the
    // '&&' below skips exec and ok stays false.
    bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
    // Values bind positionally to the '?' marks, in list order.
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ok = ok && (binds.isEmpty() || q.exec());
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return ok;
}
} // namespace

TEST(ServerChoice, TheIniServerTypeChoosesTheSharedServer)
{
    TestHome home;
    // The ini in the test home is the file Server() reads when it is built again.
    const QString file = AppHome::homeDir() + "/TarnFund.ini";
    struct Case {
        const char* type;
        bool shared;
    };
    // Type matching ignores case; an empty type and 'SQLite' both mean the local server.
    for (const Case& c : {Case {"PostgreSQL", true}, Case {"postgresql", true}, Case {"", false}, Case {"SQLite", false}}) {
        {
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue("Server/Type", c.type);
            ini.setValue("Server/Host", "books.example.lan");
            ini.setValue("Server/User", "cashier");
        }
        // Clearing the server makes the next Server() call build one from the ini just written.
        SetServer(nullptr);
        EXPECT_EQ(Server().isShared(), c.shared) << c.type;
        // The shared description is user@host; the local one names the data folder.
        EXPECT_EQ(Server().describe(),
            c.shared ? QString("PostgreSQL：cashier@books.example.lan") : QString("本机：") + ServerDataDir())
            << c.type;
    }
    // Leaves no server built from this test's ini for the tests after it.
    SetServer(nullptr);
}

TEST(PgSettings, ComeFromTheIniServerSectionWithoutAPassword)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/TarnFund.ini";
    {
        QSettings ini(file, QSettings::IniFormat);
        // The host is written with spaces around it, which fromIni must trim.
        ini.setValue("Server/Host", " books.example.lan ");
        ini.setValue("Server/Port", 5433);
        ini.setValue("Server/Database", "tarnfund");
        ini.setValue("Server/User", "cashier");
        // A password is written to the ini, yet describe() below has no place for it.
        ini.setValue("Server/Password", "never-used");
    }
    const PgSettings s = PgSettings::fromIni(file);
    EXPECT_EQ(s.host, "books.example.lan");
    EXPECT_EQ(s.port, 5433);
    EXPECT_EQ(s.database, "tarnfund");
    EXPECT_EQ(s.user, "cashier");
    // describe joins user@host:port/database.
    EXPECT_EQ(s.describe(), "cashier@books.example.lan:5433/tarnfund");
    // Nothing set: libpq's defaults.
    const PgSettings none = PgSettings::fromIni(dir.path() + "/missing.ini");
    EXPECT_TRUE(none.host.isEmpty() && none.database.isEmpty() && none.user.isEmpty());
    EXPECT_EQ(none.port, 0);
    // With nothing set, describe falls back to 'localhost' and shows no port or database.
    EXPECT_EQ(none.describe(), "localhost");
}

TEST(PgServerNames, SchemaNamesFoldAsPostgreSQLFoldsAndFitItsLimit)
{
    // schemaOf lower-cases names, as PostgreSQL does with unquoted identifiers, and keeps
    // non-ASCII letters, '_' and '-' as they are.
    EXPECT_EQ(PgServer::schemaOf("VexaFundAccList"), "vexafundacclist");
    EXPECT_EQ(PgServer::schemaOf(text("VexaFund_资金A-1")), text("vexafund_资金a-1"));
    // 63 bytes is PostgreSQL's limit; a longer name would be cut silently.
    const QString cjk21 = QString(QChar(0x8D44)).repeated(21); // 63 bytes in UTF-8
    EXPECT_TRUE(PgServer::isValidName(cjk21));
    EXPECT_FALSE(PgServer::isValidName(cjk21 + "a"));
    EXPECT_TRUE(PgServer::isValidName(QString(63, 'a')));
    EXPECT_FALSE(PgServer::isValidName(QString(64, 'a')));
    // Besides empty text, path pieces, spaces and ';', a double quote and '$' are refused.
    for (const char* bad : {"", "..", "a/b", "a b", "a;b", "a\"b", "tarn$sys"})
        EXPECT_FALSE(PgServer::isValidName(text(bad))) << bad;
}

TEST_F(PgServerTest, LifecycleOfADatabase)
{
    QString error;
    ASSERT_TRUE(server->create("VexaFund_A", &error)) << error.toStdString();
    // Creating an existing name fails.
    EXPECT_FALSE(server->create("VexaFund_A", &error));
    // One schema per name in any case: a second "VexaFund_a" would be the same.
    EXPECT_FALSE(server->create("VexaFund_a", &error));
    // exists matches the name in any case, since both forms fold to one schema.
    EXPECT_TRUE(server->exists("VexaFund_a"));
    ASSERT_TRUE(server->create(text("VexaFund_资金"), &error)) << error.toStdString();
    // databases() gives back names as they were created, not as their folded schema names.
    EXPECT_EQ(server->databases(), QStringList({"VexaFund_A", text("VexaFund_资金")}));

    ASSERT_TRUE(server->open("pg_a", "VexaFund_A", &error)) << error.toStdString();
    ASSERT_TRUE(exec("pg_a", "create table T(A integer)"));
    ASSERT_TRUE(exec("pg_a", "insert into T values(7)"));
    // The rename happens while pg_a still holds a session on the old name.
    ASSERT_TRUE(server->rename("VexaFund_A", "VexaFund_B", &error)) << error.toStdString();
    EXPECT_FALSE(server->exists("VexaFund_A"));
    EXPECT_TRUE(server->exists("VexaFund_B"));
    // The books go with the name; the session on the old name is closed.
    EXPECT_FALSE(QSqlDatabase::database("pg_a", false).isOpen());
    ASSERT_TRUE(server->open("pg_b", "VexaFund_B", &error)) << error.toStdString();
    EXPECT_EQ(value("pg_b", "select A from T").toInt(), 7);
    // Renaming onto an existing name, renaming a missing name and a target with '../' each fail,
    // and the list below shows none of them changed anything.
    EXPECT_FALSE(server->rename("VexaFund_B", text("VexaFund_资金"), &error));
    EXPECT_FALSE(server->rename("VexaFund_A", "VexaFund_C", &error));
    EXPECT_FALSE(server->rename("VexaFund_B", "../x", &error));
    EXPECT_EQ(server->databases(), QStringList({"VexaFund_B", text("VexaFund_资金")}));

    // The old name, gone since the rename, opens like any missing name: it fails.
    EXPECT_FALSE(server->open("pg_x", "VexaFund_A", &error));
    EXPECT_FALSE(server->open("pg_x", "../VexaFund_B", &error));
    ASSERT_TRUE(server->drop("VexaFund_B", &error)) << error.toStdString();
    EXPECT_FALSE(server->exists("VexaFund_B"));
    // A second drop of the same name fails.
    EXPECT_FALSE(server->drop("VexaFund_B", &error));
    EXPECT_EQ(server->databases(), QStringList({text("VexaFund_资金")}));
}

TEST_F(PgServerTest, OnlyItsOwnSchemasAreDatabases)
{
    QString error;
    ASSERT_TRUE(server->create("VexaFund_Own", &error)) << error.toStdString();
    // Schemas someone else made on the same PostgreSQL database: with no
    // comment, with a comment that is not their name, and the helpers' own.
    const QString admin = "pg_admin_foreign";
    {
        // The raw connection makes schemas with plain SQL, outside PgServer.
        QSqlDatabase db = rawConnection(admin, PgCluster().database);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // reports_x carries no comment; vexafund_y is exactly what schemaOf gives for VexaFund_y,
        // but its comment is not that name.
        ASSERT_TRUE(q.exec("create schema reports_x"));
        ASSERT_TRUE(q.exec("create schema vexafund_y"));
        ASSERT_TRUE(q.exec("comment on schema vexafund_y is 'made by hand'"));
    }
    // Neither hand-made schema nor 'public' is listed or found, so a schema's name alone does not
    // make it a database.
    EXPECT_EQ(server->databases(), QStringList({"VexaFund_Own"}));
    EXPECT_FALSE(server->exists("vexafund_y"));
    EXPECT_FALSE(server->exists("public"));
    {
        QSqlQuery q(QSqlDatabase::database(admin));
        // Failures of the cleanup are ignored; the admin connection is still registered here and
        // is removed below.
        q.exec("drop schema reports_x");
        q.exec("drop schema vexafund_y");
    }
    QSqlDatabase::removeDatabase(admin);
    // A name the server keeps for itself is refused by the server, not cut.
    EXPECT_FALSE(server->create("pg_books", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(server->exists("pg_books"));
}

// Statements that name the catalogue "VexaFundAccList." run in every account
// set; unqualified names are the account set's own.
TEST_F(PgServerTest, AccountSetSessionsSeeTheirOwnTablesAndTheCatalogue)
{
    QString error;
    // The catalogue and two account sets live as three schemas on one PostgreSQL database.
    for (const char* db : {"VexaFundAccList", "VexaFund_001", "VexaFund_002"})
        ASSERT_TRUE(server->create(db, &error)) << error.toStdString();
    ASSERT_TRUE(server->open("pg_cat", "VexaFundAccList", &error)) << error.toStdString();
    ASSERT_TRUE(server->open("pg_one", "VexaFund_001", &error)) << error.toStdString();
    ASSERT_TRUE(server->open("pg_two", "VexaFund_002", &error)) << error.toStdString();
    ASSERT_TRUE(
        exec("pg_cat", "create table AccList(KeyID integer primary key, DBName varchar(32), AccName varchar(255))"));
    // Values are bound, so the CJK account name passes through unchanged.
    ASSERT_TRUE(exec("pg_cat", "insert into AccList values(1, ?, ?)", {"VexaFund_001", text("总公司")}));
    ASSERT_TRUE(exec("pg_one", "create table T_Options(OptionName text, Value text)"));
    ASSERT_TRUE(exec("pg_two", "create table T_Options(OptionName text, Value text)"));
    ASSERT_TRUE(exec("pg_one", "insert into T_Options values('Name', ?)", {"one"}));

    // The qualifier is unquoted, so PostgreSQL folds it to vexafundacclist, the schema schemaOf
    // gives for the catalogue.
    EXPECT_EQ(value("pg_one", "select AccName from VexaFundAccList.AccList where DBName = 'VexaFund_001'").toString(),
        text("总公司"));
    // Each account set sees only its own T_Options: one row in 001, none in 002.
    EXPECT_EQ(value("pg_one", "select count(*) from T_Options").toInt(), 1);
    EXPECT_EQ(value("pg_two", "select count(*) from T_Options").toInt(), 0);
    EXPECT_EQ(value("pg_two", "select count(*) from VexaFundAccList.AccList").toInt(), 1);
    // The catalogue's session does not see an account set's tables.
    QSqlQuery q(QSqlDatabase::database("pg_cat"));
    // The catalogue's schema has no T_Options, so the query fails instead of reading an account
    // set's table.
    EXPECT_FALSE(q.exec("select count(*) from T_Options"));
}

TEST_F(PgServerTest, DropClosesTheProgramsConnectionsAndDoesNotWaitForeverForOthers)
{
    QString error;
    ASSERT_TRUE(server->create("VexaFund_D", &error));
    ASSERT_TRUE(server->open("pg_mine", "VexaFund_D", &error)) << error.toStdString();
    ASSERT_TRUE(exec("pg_mine", "create table T(A integer)"));

    // Another user of the books, in the middle of a save.
    PgServer other(clusterSettings());
    ASSERT_TRUE(other.open("pg_other", "VexaFund_D", &error)) << error.toStdString();
    QSqlDatabase theirs = QSqlDatabase::database("pg_other");
    // The open transaction with an insert holds a lock on T that drop cannot take.
    ASSERT_TRUE(theirs.transaction());
    EXPECT_TRUE(InTransaction(theirs));
    ASSERT_TRUE(exec("pg_other", "insert into T values(1)"));
    // A short lock wait makes drop give up while the other transaction is still open.
    server->setLockWait(300);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(server->drop("VexaFund_D", &error));
    // 5000 ms allows for the lock wait and round trips; a drop that waited for the other session
    // to finish would hang, since the commit below runs on this same thread.
    EXPECT_LT(waited.elapsed(), 5000);
    // The error names the database, so the user learns which books are busy.
    EXPECT_TRUE(error.contains("VexaFund_D")) << error.toStdString();
    EXPECT_TRUE(server->exists("VexaFund_D"));
    // Although drop failed, the program's own connection to the database was already closed.
    EXPECT_FALSE(QSqlDatabase::database("pg_mine", false).isOpen());
    ASSERT_TRUE(theirs.commit());
    EXPECT_FALSE(InTransaction(theirs));

    // With the other transaction committed, the same drop succeeds.
    ASSERT_TRUE(server->drop("VexaFund_D", &error)) << error.toStdString();
    EXPECT_FALSE(server->exists("VexaFund_D"));
}

TEST_F(PgServerTest, ErrorsTheUserCanActOnAreExplained)
{
    const QString busy
        = text("账套数据正被其他用户或程序使用，请稍候再试；如果一直如此，请关闭其他正在使用本账套的程序。");
    QString error;
    ASSERT_TRUE(server->create("VexaFund_E", &error));
    ASSERT_TRUE(server->open("pg_e1", "VexaFund_E", &error)) << error.toStdString();
    ASSERT_TRUE(server->open("pg_e2", "VexaFund_E", &error)) << error.toStdString();
    ASSERT_TRUE(exec("pg_e1", "create table T(A integer primary key)"));
    QSqlDatabase first = QSqlDatabase::database("pg_e1");
    ASSERT_TRUE(first.transaction());
    ASSERT_TRUE(exec("pg_e1", "insert into T values(1)"));
    // A second user waits for the lock a while, then is told why.
    ASSERT_TRUE(exec("pg_e2", "set lock_timeout = 200"));
    QSqlDatabase second = QSqlDatabase::database("pg_e2");
    ASSERT_TRUE(second.transaction());
    {
        QSqlQuery q(second);
        // An exclusive table lock conflicts with the lock the first session's uncommitted insert
        // holds on T.
        EXPECT_FALSE(q.exec("lock table T in exclusive mode"));
        // A lock timeout is mapped to the same busy text as a deadlock.
        EXPECT_EQ(DbErrorMessage(q.lastError()).toStdString(), busy.toStdString());
    }
    // Both transactions are rolled back, so the table is left as it was created.
    second.rollback();
    ASSERT_TRUE(first.rollback());

    struct Case {
        const char* code;
        const char* message; // nullptr: the driver's text
    };
    // The codes are PostgreSQL SQLSTATEs: deadlock and serialization failure give the busy text,
    // disk full the server-disk text, a lost connection and an administrator shutdown the
    // disconnected text; a unique violation and an undefined table have no text of their own.
    const Case cases[] = {
        {"40P01", "账套数据正被其他用户或程序使用，请稍候再试；如果一直如此，请关闭其他正在使用本账套的程序。"},
        {"40001", "账套数据正被其他用户或程序使用，请稍候再试；如果一直如此，请关闭其他正在使用本账套的程序。"},
        {"53100", "数据库服务器的磁盘空间不足，数据没有保存。请联系服务器的管理员。"},
        {"08006", "与数据库服务器的连接已断开，数据没有保存。请检查网络后重新登录。"},
        {"57P01", "与数据库服务器的连接已断开，数据没有保存。请检查网络后重新登录。"},
        {"23505", nullptr},
        {"42P01", nullptr},
        // SQLite's codes keep their meaning: 5 is SQLITE_BUSY, 13 SQLITE_FULL.
        {"5", "账套数据正被其他用户或程序使用，请稍候再试；如果一直如此，请关闭其他正在使用本账套的程序。"},
        {"13", "磁盘空间不足，数据没有保存。请清理磁盘后再试。"},
    };
    for (const Case& c : cases) {
        // The fourth argument is the native code DbErrorMessage looks up; with no match the
        // database text comes back, not the driver text.
        const QSqlError e("driver text", "database text", QSqlError::StatementError, c.code);
        EXPECT_EQ(DbErrorMessage(e).toStdString(), c.message ? std::string(c.message) : "database text") << c.code;
    }
}

// The helper functions give on PostgreSQL what they give on the embedded
// server, for the same statements.
TEST_F(PgServerTest, HelperFunctionsAgreeWithTheEmbeddedServer)
{
    // Each expression runs on an in-memory SQLite connection with the helpers registered and on
    // the PostgreSQL session, and both must give the expected text or NULL.
    struct Case {
        const char* expression;
        const char* expected; // nullptr: NULL
    };
    // Worked values: 2024-01-01 to 2024-03-01 is 31 + 29 = 60 days; 1900 is no leap year, one day
    // to March 1, but 2000 is, two days; times are dropped, so 23:59:59 to 00:00:01 across Feb 29
    // counts 2; dates must be zero-padded, so '2024-1-5' gives NULL; addmonths clamps to the
    // month's end, giving 2024-02-29 from January 31 and 2023-02-28 a year earlier.
    const Case cases[] = {
        {"replicate('ab', 3)", "ababab"},
        {"replicate('资', 2)", "资资"},
        {"replicate('ab', 0)", ""},
        {"replicate('ab', -2)", ""},
        {"replicate('ab', 100000)", ""},
        {"replicate(null, 2)", nullptr},
        {"treeindent('01')", "*"},
        {"treeindent('0001')", "*"},
        {"treeindent('0001000')", "*"},
        {"treeindent('00010002')", "　*"},
        {"treeindent('000100020003')", "　　*"},
        {"treeindent('')", "*"},
        {"treeindent(null)", "*"},
        {"treeindent('资金资金资金')", "*"},
        {"treeindent('资金资金资金资金')", "　*"},
        {"daysbetween('2024-01-01', '2024-03-01')", "60"},
        {"daysbetween('2024-03-01', '2024-01-01')", "-60"},
        {"daysbetween('1900-02-28', '1900-03-01')", "1"},
        {"daysbetween('2000-02-28', '2000-03-01')", "2"},
        {"daysbetween('2024-02-28 23:59:59', '2024-03-01 00:00:01')", "2"},
        {"daysbetween('2024-02-30', '2024-03-01')", nullptr},
        {"daysbetween('2024-1-5', '2024-01-06')", nullptr},
        {"daysbetween('today', '2024-01-06')", nullptr},
        {"daysbetween('', '2024-01-06')", nullptr},
        {"daysbetween(null, '2024-01-06')", nullptr},
        {"adddays('2024-02-28', 1)", "2024-02-29"},
        {"adddays('2023-02-28', 1)", "2023-03-01"},
        {"adddays('2024-12-31', 1)", "2025-01-01"},
        {"adddays('2024-03-01', -1)", "2024-02-29"},
        {"adddays('2024-03-01 10:00:00', 0)", "2024-03-01"},
        {"adddays('0999-12-31', 1)", "1000-01-01"},
        {"adddays('2024-13-01', 1)", nullptr},
        {"adddays(null, 1)", nullptr},
        {"adddays('2024-01-01', null)", nullptr},
        {"addmonths('2024-01-31', 1)", "2024-02-29"},
        {"addmonths('2023-01-31', 1)", "2023-02-28"},
        {"addmonths('2024-03-31', -1)", "2024-02-29"},
        {"addmonths('2024-01-15', 12)", "2025-01-15"},
        {"addmonths('2024-01-15', -13)", "2022-12-15"},
        {"addmonths('2024-05-31', 0)", "2024-05-31"},
        {"addmonths('2024-05-31 08:00:00', 1)", "2024-06-30"},
        {"addmonths('x', 1)", nullptr},
        {"addmonths('2024-05-31', null)", nullptr},
        {"len('abc')", "3"},
        {"len('')", "0"},
        {"len('资金 ')", "3"},
        {"len('😀a')", "3"},
        {"len(null)", nullptr},
        {"treeindent('😀😀😀😀')", "　*"},
        {"today()", "2031-05-06"},
        {"getdate()", "2031-05-06 10:11:12"},
        {"daysbetween(today(), '2031-06-06')", "31"},
        // Aggregates: a sum of integers stays an integer (so dividing it
        // drops the fraction); group_concat leaves nulls out.
        {"(select sum(x) / 7 from (select 3000000000 as x union all select 4) t)", "428571429"},
        {"(select group_concat(x) from (select 1 as x union all select null union all select 3) t)", "1,3"},
        {"(select group_concat(x, ' ') from (select 'a' as x union all select 'b') t)", "a b"},
        {"(select group_concat(x) from (select 1 as x where 1 = 0) t)", nullptr},
    };
    // The half second is dropped by getdate(); from 2031-05-06 to 2031-06-06 is May's 31 days.
    Clock::setFixed(QDateTime(QDate(2031, 5, 6), QTime(10, 11, 12, 500)));
    QString error;
    ASSERT_TRUE(server->create("VexaFund_H", &error));
    ASSERT_TRUE(server->open("pg_helpers", "VexaFund_H", &error)) << error.toStdString();
    {
        QSqlDatabase lite = QSqlDatabase::addDatabase("QSQLITE", "lite_helpers");
        lite.setDatabaseName(":memory:");
        ASSERT_TRUE(lite.open());
        // RegisterSqlHelpers gives this SQLite connection the helper functions the embedded
        // server's connections have.
        RegisterSqlHelpers(lite);
    }
    for (const Case& c : cases) {
        // Lengths count UTF-16 units on both servers: '😀a' is 3 and four emoji are 8, enough for a
        // second 4-unit level in treeindent and so one full-width space. The sum needs 64-bit
        // integers: 3000000004 / 7 truncates to 428571429.
        const QString sql = "select " + text(c.expression);
        for (const char* connection : {"lite_helpers", "pg_helpers"}) {
            const QVariant v = value(connection, sql);
            if (!c.expected)
                EXPECT_TRUE(v.isNull()) << connection << ": " << c.expression << " = " << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString(), text(c.expected)) << connection << ": " << c.expression;
        }
    }
    // Only the registration is removed; the database was in memory, so no file is left.
    QSqlDatabase::removeDatabase("lite_helpers");
}

// The program's clock reaches sessions opened before it was set, and the
// real clock is the program's local time, not the server's.
TEST_F(PgServerTest, SessionsFollowTheProgramsClock)
{
    QString error;
    ASSERT_TRUE(server->create("VexaFund_T", &error));
    ASSERT_TRUE(server->open("pg_clock", "VexaFund_T", &error)) << error.toStdString();
    // The session was opened before the clock was set, yet today() sees the new date; setFixedDate
    // alone gives noon.
    Clock::setFixedDate(QDate(2030, 2, 3));
    EXPECT_EQ(value("pg_clock", "select today()").toString(), "2030-02-03");
    EXPECT_EQ(value("pg_clock", "select getdate()").toString(), "2030-02-03 12:00:00");
    // Setting a new time reaches the same open session again.
    Clock::setFixed(QDateTime(QDate(2029, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(value("pg_clock", "select getdate()").toString(), "2029-12-31 23:59:59");

    Clock::reset();
    // A 2-second margin on each side covers the round trip and the fraction getdate drops.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime now
        = QDateTime::fromString(value("pg_clock", "select getdate()").toString(), "yyyy-MM-dd HH:mm:ss");
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    EXPECT_TRUE(now >= before && now <= after) << now.toString().toStdString();
    // today() must be the program's local date.
    EXPECT_EQ(value("pg_clock", "select today()").toString(), QDate::currentDate().toString(Qt::ISODate));
}

TEST(PgServerUnreachable, CheckServerSaysWhichServer)
{
    QTemporaryDir nowhere;
    PgSettings s;
    // libpq treats a host given as a folder path as a Unix-socket directory; this folder is empty,
    // so no connection can be made.
    s.host = nowhere.path(); // a socket folder with no server in it
    s.port = 5999;
    s.user = "cashier";
    PgServer server(s);
    QString error;
    EXPECT_FALSE(server.checkServer(&error));
    // The message includes describe(), so the user sees which server failed.
    EXPECT_TRUE(error.contains(s.describe())) << error.toStdString();
    // Listing, lookup and open each report nothing or false against a server that cannot be
    // reached.
    EXPECT_TRUE(server.databases().isEmpty());
    EXPECT_FALSE(server.exists("VexaFundAccList"));
    EXPECT_FALSE(server.open("pg_nowhere", "VexaFundAccList", &error));
}

// ---------------------------------------------------------------- the schema

TEST(PgSchema, TypesChangeOutsideQuotesAndCommentsOnly)
{
    struct Case {
        const char* sqlite;
        const char* pg;
    };
    // Only whole words outside strings, quoted names and comments change: 'integer' in a default
    // string, in "integer" and inside IntegerX stays. References gain 'deferrable' unless they
    // already have it, and each statement ends with ';'.
    const Case cases[] = {
        {"create table T(A integer not null primary key, B REAL, C blob, D varchar(8) default 'integer real blob')",
            "create table T(A bigint not null primary key, B double precision, C bytea, D varchar(8) default 'integer "
            "real blob');"},
        {"select cast(\"integer\" as integer), 'it''s integer' from T;",
            "select cast(\"integer\" as bigint), 'it''s integer' from T;"},
        {"create table L(KeyID integer references M(KeyID) on delete cascade, B integer references B, "
         "foreign key (X, Y) references S(K, S))",
            "create table L(KeyID bigint references M(KeyID) on delete cascade deferrable, B bigint references B "
            "deferrable, foreign key (X, Y) references S(K, S) deferrable);"},
        // Already deferrable: left alone, the column list and actions included.
        {"create table C(P integer references T_Parent(KeyID) on delete cascade deferrable initially deferred)",
            "create table C(P bigint references T_Parent(KeyID) on delete cascade deferrable initially deferred);"},
        {"create table D(EditDate datetime, Daytime text)", "create table D(EditDate text, Daytime text);"},
        {"create table K(KeyID integer primary key, Name text)",
            "create table K(KeyID bigint primary key, Name text);\ncreate function K_autokey() returns trigger "
            "language plpgsql as $tarn$\nbegin\nif new.KeyID is null then select coalesce(max(KeyID), 0) + 1 into "
            "new.KeyID from K; end if;\nreturn new;\nend\n$tarn$;\ncreate trigger K_autokey before insert on K for "
            "each row execute function K_autokey();"},
        {"drop trigger if exists TR_X", "drop function if exists TR_X() cascade;"},
        {"create trigger TR_No before update on T when new.Name='x' begin select raise(abort, 'it''s refused'); end",
            "create function TR_No() returns trigger language plpgsql as $tarn$\nbegin\nif new.Name='x' then\nraise "
            "exception '%', 'it''s refused';\nend if;\nreturn new;\nend\n$tarn$;\ncreate trigger TR_No before update "
            "on T for each row execute function TR_No();"},
        {"select IntegerX, x_integer, integer_x from T -- the blob's integer\n;",
            "select IntegerX, x_integer, integer_x from T -- the blob's integer\n;"},
    };
    // An integer primary key gets a before-insert trigger that fills a null key with max + 1; a
    // SQLite trigger becomes a PL/pgSQL function plus a trigger, its WHEN clause an if around the
    // body; dropping a trigger drops its function with cascade.
    for (const Case& c : cases)
        EXPECT_EQ(PgStatement(c.sqlite).toStdString(), c.pg);
    // Comment lines go; statements keep their order; a ';' in quotes ends nothing.
    EXPECT_EQ(SplitSqlScript("-- a comment; with 'quotes\ncreate table A(x text default ';');\n\n"
                             "create trigger TR after insert on A begin\n  delete from A;\n  -- gone\n end;\n"),
        QStringList({"create table A(x text default ';');",
            "create trigger TR after insert on A begin\n  delete from "
            "A;\n end;"}));
}

// The guards of the settled amounts become PL/pgSQL functions that raise the
// same text, under the trigger's condition, in the schema and in its upgrade.
TEST(PgSchema, TheSettlementGuardsRaiseTheirTextOnTheServer)
{
    // Both the new-schema script and the upgrade script are checked.
    for (const char* file : {":/sql/data/AccountSet.sql", ":/sql/data/Upgrade.sql"}) {
        SCOPED_TRACE(file);
        int guards = 0;
        // Only statements that call raise( are guards; each must convert to an if on abs(...) that
        // raises the settlement text.
        for (const QString& statement : SplitSqlScript(SqlResource(file))) {
            if (!statement.contains("raise("))
                continue;
            ++guards;
            const QString pg = PgStatement(statement);
            EXPECT_TRUE(pg.contains(QRegularExpression("\\nbegin\\nif abs\\(.*\\bthen\\n\\s*raise exception '%', "
                                                       "'结算金额大于未结金额。';\\nend if;\\nreturn new;",
                QRegularExpression::DotMatchesEverythingOption)))
                << pg.toStdString();
            // No SQLite raise( call may be left in the converted text.
            EXPECT_FALSE(pg.contains("raise(")) << pg.toStdString();
        }
        // Each file must hold exactly 10 guards, so a guard the scan stopped finding fails here.
        EXPECT_EQ(guards, 10);
    }
}

namespace {
QString describeType(QString sqliteType)
{
    // What each SQLite column type becomes on PostgreSQL.
    sqliteType = sqliteType.toLower().simplified();
    // varchar(n) becomes format_type's form, 'character varying(n)'; types not listed, such as
    // text, pass through lower-cased.
    static const QRegularExpression varchar("^varchar\\((\\d+)\\)$");
    const QRegularExpressionMatch m = varchar.match(sqliteType);
    if (m.hasMatch())
        return "character varying(" + m.captured(1) + ")";
    if (sqliteType == "integer")
        return "bigint";
    if (sqliteType == "real")
        return "double precision";
    if (sqliteType == "blob")
        return "bytea";
    return sqliteType;
}

QString describeDefault(QString value)
{
    // PostgreSQL shows defaults with their type ('x'::character varying).
    static const QRegularExpression cast("::[a-z ]+(\\([0-9]+\\))?$");
    value.remove(cast);
    while (value.startsWith('(') && value.endsWith(')'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// Tables, columns (type, not null, default), indexes, triggers and views of a
// SQLite database, as lines.
QStringList describeSqlite(const QSqlDatabase& db)
{
    QStringList out;
    QSqlQuery objects(db);
    // Names starting with sqlite, such as automatic indexes, are left out here; indexes are
    // compared through index_list below.
    EXPECT_TRUE(objects.exec("select type, name, tbl_name, coalesce(sql, '') from sqlite_master "
                             "where name not like 'sqlite%' order by type, name"));
    QList<QStringList> items;
    while (objects.next())
        items << QStringList {objects.value(0).toString(), objects.value(1).toString(), objects.value(2).toString(),
            objects.value(3).toString()};
    // Captures before or after, the event, and an optional 'of' column list from the trigger's
    // create text.
    static const QRegularExpression triggerHead("^create\\s+trigger\\s+\\w+\\s+(before|after)\\s+(insert|delete|update)"
                                                "(?:\\s+of\\s+([\\w\\s,]+?))?\\s+on\\s",
        QRegularExpression::CaseInsensitiveOption);
    for (const QStringList& item : items) {
        const QString type = item[0], name = item[1].toLower(), table = item[2].toLower();
        QSqlQuery q(db);
        if (type == "table" || type == "view") {
            out << type + " " + name;
            // table_info columns: 1 name, 2 type, 3 notnull, 4 default, 5 key position.
            EXPECT_TRUE(q.exec("pragma table_info(" + item[1] + ")"));
            QStringList key;
            while (q.next()) {
                const QString column = q.value(1).toString().toLower();
                if (type == "view") {
                    out << "view column " + name + "." + column;
                    continue;
                }
                // A key column is written not null, as PostgreSQL makes every primary-key column
                // not null.
                const bool pk = q.value(5).toInt() > 0;
                out << QString("column %1.%2 %3%4%5")
                           .arg(name, column, describeType(q.value(2).toString()),
                               q.value(3).toInt() || pk ? " not null" : "",
                               q.value(4).isNull() ? "" : " default " + describeDefault(q.value(4).toString()));
                if (pk)
                    key << column; // pragma lists key columns in table order; one-column keys here
            }
            if (!key.isEmpty())
                out << "primary key " + name + "(" + key.join(',') + ")";
            if (type == "table") {
                QSqlQuery list(db);
                EXPECT_TRUE(list.exec("pragma index_list(" + item[1] + ")"));
                while (list.next()) {
                    // index_list columns: 1 name, 2 unique, 3 origin ('c' created, 'u' unique
                    // constraint, 'pk' primary key); primary keys are skipped, since they were
                    // written above.
                    const QString origin = list.value(3).toString();
                    if (origin == "pk")
                        continue;
                    QSqlQuery info(db);
                    EXPECT_TRUE(info.exec("pragma index_info(" + list.value(1).toString() + ")"));
                    QStringList columns;
                    while (info.next())
                        columns << info.value(2).toString().toLower();
                    const QString unique = list.value(2).toInt() ? "unique " : "";
                    // A unique constraint is named by its table only, because SQLite's automatic
                    // index name has no counterpart on PostgreSQL.
                    out << (origin == "u"
                                   ? "unique constraint " + name
                                   : "index " + list.value(1).toString().toLower() + " on " + name + " " + unique)
                            + "(" + columns.join(',') + ")";
                }
            }
        } else if (type == "trigger") {
            const QRegularExpressionMatch m = triggerHead.match(item[3]);
            EXPECT_TRUE(m.hasMatch()) << item[3].toStdString();
            // Column list example: 'of A, B' becomes 'a,b'.
            QString of = m.captured(3).simplified().toLower();
            of.remove(' ');
            out << QString("trigger %1 on %2 %3 %4%5")
                       .arg(name, table, m.captured(1).toLower(), m.captured(2).toLower(),
                           of.isEmpty() ? "" : " of " + of);
        }
    }
    // Sorted so the order in which objects were made does not matter.
    out.sort();
    return out;
}

QStringList describePg(const QSqlDatabase& db, const QString& schema)
{
    QStringList out;
    // Runs one catalog query with the schema bound to its single '?' and adds one line per row.
    const auto lines = [&](const QString& sql, const std::function<QString(QSqlQuery&)>& line) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql));
        q.addBindValue(schema);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            out << line(q);
    };
    // relkind 'r' is an ordinary table and 'v' a view.
    lines("select c.relname, c.relkind from pg_class c join pg_namespace n on n.oid = c.relnamespace "
          "where n.nspname = ? and c.relkind in ('r', 'v')",
        [](QSqlQuery& q) { return (q.value(1).toString() == "v" ? "view " : "table ") + q.value(0).toString(); });
    // attnum > 0 skips system columns and attisdropped skips dropped ones; format_type gives names
    // such as 'character varying(8)', which describeType matches.
    lines("select c.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
          "pg_get_expr(d.adbin, d.adrelid), c.relkind from pg_attribute a "
          "join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace "
          "left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
          "where n.nspname = ? and c.relkind in ('r', 'v') and a.attnum > 0 and not a.attisdropped",
        [](QSqlQuery& q) {
            const QString table = q.value(0).toString(), column = q.value(1).toString();
            if (q.value(5).toString() == "v")
                return "view column " + table + "." + column;
            return QString("column %1.%2 %3%4%5")
                .arg(table, column, q.value(2).toString(), q.value(3).toBool() ? " not null" : "",
                    q.value(4).isNull() ? "" : " default " + describeDefault(q.value(4).toString()));
        });
    // Index columns come in key order by unnesting indkey with its position; primary keys, unique
    // constraints and other indexes get the same three forms describeSqlite writes.
    lines("select i.relname, t.relname, x.indisunique, x.indisprimary, "
          "exists (select 1 from pg_constraint k where k.conindid = x.indexrelid and k.contype = 'u'), "
          "(select string_agg(a.attname, ',' order by k.n) from unnest(x.indkey) with ordinality k(attnum, n) "
          " join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum) "
          "from pg_index x join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid "
          "join pg_namespace n on n.oid = t.relnamespace where n.nspname = ?",
        [](QSqlQuery& q) {
            const QString table = q.value(1).toString(), columns = "(" + q.value(5).toString() + ")";
            if (q.value(3).toBool())
                return "primary key " + table + columns;
            if (q.value(4).toBool())
                return "unique constraint " + table + columns;
            return "index " + q.value(0).toString() + " on " + table + " " + (q.value(2).toBool() ? "unique " : "")
                + columns;
        });
    // tgtype: 2 before, 4 insert, 8 delete, 16 update.
    lines("select t.tgname, c.relname, t.tgtype, (select string_agg(a.attname, ',' order by a.attname) "
          " from unnest(t.tgattr::int2[]) k(attnum) join pg_attribute a on a.attrelid = t.tgrelid "
          " and a.attnum = k.attnum) "
          "from pg_trigger t join pg_class c on c.oid = t.tgrelid join pg_namespace n on n.oid = c.relnamespace "
          "where n.nspname = ? and not t.tgisinternal",
        [](QSqlQuery& q) {
            // Bit 1 marks a row trigger: 19 = 1 + 2 + 16 gives 'before update'.
            const int type = q.value(2).toInt();
            // Insert is tested before delete, and update takes the rest; a SQLite trigger has one
            // event.
            const QString event = type & 4 ? "insert" : type & 8 ? "delete" : "update";
            // tgattr columns are ordered by name, as sortUpdateColumns orders the SQLite side.
            return QString("trigger %1 on %2 %3 %4%5")
                .arg(q.value(0).toString(), q.value(1).toString(), type & 2 ? "before" : "after", event,
                    q.value(3).isNull() ? "" : " of " + q.value(3).toString());
        });
    // The SQLite form of the schema, kept by a restore, is the server's own.
    out.removeIf([](const QString& line) { return line.contains("tarn_sqlite_schema"); });
    // What SQLite does for an integer key by itself, a trigger does here.
    out.removeIf([](const QString& line) { return line.startsWith("trigger ") && line.contains("_autokey on "); });
    out.sort();
    return out;
}

// SQLite lists update-of columns as written; the description sorts them.
QStringList sortUpdateColumns(QStringList lines)
{
    // Example: 'trigger t on a after update of b,a' becomes '... of a,b'; only lines starting with
    // 'trigger ' change.
    static const QRegularExpression of(" of ([\\w,]+)$");
    for (QString& line : lines) {
        const QRegularExpressionMatch m = of.match(line);
        if (m.hasMatch() && line.startsWith("trigger ")) {
            QStringList columns = m.captured(1).split(',');
            columns.sort();
            line = line.left(m.capturedStart(1)) + columns.join(',');
        }
    }
    lines.sort();
    return lines;
}

// Every row of every table, in a fixed order, as text.
QStringList contentOf(const QSqlDatabase& db, const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        QSqlQuery q(db);
        // select * gives columns in table order on both servers, so rows line up field by field.
        EXPECT_TRUE(q.exec("select * from " + table)) << table.toStdString();
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Nulls print as <null> to differ from empty text, and byte arrays as hex so
                // binary values compare as text.
                row << (v.isNull()                            ? "<null>"
                        : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                              : v.toString());
            }
            rows << table + ": " + row.join('|');
        }
        // Rows are sorted within each table, since neither server promises an order without order
        // by.
        rows.sort();
        out << rows;
    }
    return out;
}

void expectSameLines(const QStringList& lite, const QStringList& pg)
{
    QStringList onlyLite, onlyPg;
    // contains ignores counts, so a row present twice on one side only passes these loops; the
    // size check below catches it.
    for (const QString& l : lite)
        if (!pg.contains(l))
            onlyLite << l;
    for (const QString& l : pg)
        if (!lite.contains(l))
            onlyPg << l;
    // At most 20 lines of each difference are printed.
    EXPECT_TRUE(onlyLite.isEmpty() && onlyPg.isEmpty())
        << "only on SQLite:\n  " << onlyLite.mid(0, 20).join("\n  ").toStdString() << "\nonly on PostgreSQL:\n  "
        << onlyPg.mid(0, 20).join("\n  ").toStdString();
    EXPECT_EQ(lite.size(), pg.size());
}

void runScript(const QSqlDatabase& db, const QString& script, bool pg)
{
    // QSqlDatabase::transaction is not const, so a copy of the handle on the same connection runs
    // the transaction.
    QSqlDatabase target = db;
    ASSERT_TRUE(target.transaction());
    // The whole script runs in one transaction; on PostgreSQL each statement is converted by
    // PgStatement first.
    for (const QString& statement : SplitSqlScript(script)) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(pg ? PgStatement(statement) : statement)) << statement.left(300).toStdString() << "\n"
                                                                     << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(target.commit());
}
} // namespace

// A new account set and a new catalogue have the same tables, columns,
// indexes, triggers and views on both servers, made from the same files.
TEST_F(PgServerTest, NewDatabasesHaveTheSameSchemaOnBothServers)
{
    struct Case {
        const char* dbName;
        QStringList files;
    };
    // The catalogue is made from one file, an account set from the schema and its initial data.
    const Case cases[] = {
        {"VexaFundAccList", {":/sql/data/Catalogue.sql"}},
        {"VexaFund_New", {":/sql/data/AccountSet.sql", ":/sql/data/AccountSetInit.sql"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbName);
        QString script;
        for (const QString& file : c.files)
            script += SqlResource(file) + "\n";
        // An empty script would let both sides agree with nothing in them.
        ASSERT_FALSE(script.trimmed().isEmpty());
        QString error;
        ASSERT_TRUE(server->create(c.dbName, &error)) << error.toStdString();
        ASSERT_TRUE(server->open("pg_schema", c.dbName, &error)) << error.toStdString();
        QSqlDatabase pg = QSqlDatabase::database("pg_schema");
        {
            QSqlDatabase lite = QSqlDatabase::addDatabase("QSQLITE", "lite_schema");
            lite.setDatabaseName(":memory:");
            ASSERT_TRUE(lite.open());
            RegisterSqlHelpers(lite);
            runScript(lite, script, false);
            // The same text runs on both servers; only the PostgreSQL side is converted.
            runScript(pg, script, true);
            const QStringList liteLines = sortUpdateColumns(describeSqlite(lite));
            // Something to compare: a description that lost its tables would agree too.
            EXPECT_GT(liteLines.filter(QRegularExpression("^table ")).size(), 2);
            // describePg takes the folded schema name, the one PostgreSQL stores.
            expectSameLines(liteLines, describePg(pg, PgServer::schemaOf(c.dbName)));
            QStringList tables = liteLines.filter(QRegularExpression("^table "));
            tables.replaceInStrings("table ", "");
            // The tables the SQLite side lists drive the row comparison on both servers.
            expectSameLines(contentOf(lite, tables), contentOf(pg, tables));
            lite.close();
        }
        QSqlDatabase::removeDatabase("lite_schema");
    }
}

// The triggers do on PostgreSQL what they do on SQLite: the sample company,
// whose settled amounts come from its lines through the triggers, and then
// voids, un-audits, deleted bills and changed lines come out row for row the same.
TEST_F(PgServerTest, TriggersKeepTheSameBooksOnBothServers)
{
    // Sample data loaded after the schema gives the triggers real lines to settle.
    const QString script = SqlResource(":/sql/data/AccountSet.sql") + "\n"
        + SqlResource(":/sql/data/AccountSetInit.sql") + "\n" + SqlResource(":/sql/data/SampleData.sql");
    // Each change picks its row by min or max over keys, so both servers pick the same row.
    const char* changes[] = {
        "update M_Coll set VoidFlag = 1 where KeyID = (select min(KeyID) from M_Coll where VoidFlag = 0)",
        "update M_Pay set VoidFlag = 1 where KeyID = (select max(KeyID) from M_Pay where VoidFlag = 0)",
        "update M_RInvo set AudiFlag = 0 where KeyID = (select max(KeyID) from M_RInvo where AudiFlag = 1)",
        // Lowered: the expense line it settles may have nothing left open.
        "update M_PayS set Amt = Amt - 10000 where KeyID = (select min(KeyID) from M_PayS) and SecID = "
        "(select min(SecID) from M_PayS where KeyID = (select min(KeyID) from M_PayS))",
        "delete from M_CollS where KeyID = (select max(KeyID) from M_CollS)",
        "delete from M_Coll where KeyID = (select max(KeyID) from M_Coll)",
        "delete from M_BRepay where KeyID = (select min(KeyID) from M_BRepay)",
        "update M_Coll set VoidFlag = 0 where KeyID = (select min(KeyID) from M_Coll where VoidFlag = 1)",
    };
    QString error;
    ASSERT_TRUE(server->create("VexaFund_Sample", &error)) << error.toStdString();
    ASSERT_TRUE(server->open("pg_sample", "VexaFund_Sample", &error)) << error.toStdString();
    QSqlDatabase pg = QSqlDatabase::database("pg_sample");
    {
        QSqlDatabase lite = QSqlDatabase::addDatabase("QSQLITE", "lite_sample");
        lite.setDatabaseName(":memory:");
        ASSERT_TRUE(lite.open());
        RegisterSqlHelpers(lite);
        runScript(lite, script, false);
        runScript(pg, script, true);
        QStringList tables = describeSqlite(lite).filter(QRegularExpression("^table "));
        tables.replaceInStrings("table ", "");
        const QStringList loaded = contentOf(lite, tables);
        // More than 500 rows shows the sample actually loaded.
        EXPECT_GT(loaded.size(), 500);
        expectSameLines(loaded, contentOf(pg, tables));
        for (const char* change : changes) {
            SCOPED_TRACE(change);
            QSqlQuery onLite(lite), onPg(pg);
            ASSERT_TRUE(onLite.exec(change)) << onLite.lastError().text().toStdString();
            ASSERT_TRUE(onPg.exec(change)) << onPg.lastError().text().toStdString();
            EXPECT_GT(onLite.numRowsAffected(), 0);
            // Equal counts show the statements hit the same rows; what the triggers did is
            // compared in the content below.
            EXPECT_EQ(onLite.numRowsAffected(), onPg.numRowsAffected());
        }
        const QStringList changed = contentOf(lite, tables);
        // The changes must alter something, or the comparison after them would show nothing.
        EXPECT_NE(changed, loaded);
        expectSameLines(changed, contentOf(pg, tables));
        // Whatever would settle a line, a borrowing or an advance beyond its
        // amount is refused on both, with the text the program looks for, and
        // changes nothing.
        const char* refused[] = {
            "update M_RInvoS set Amt = FnshAmt - 100 where KeyID = (select min(KeyID) from M_RInvoS where FnshAmt > 0) "
            "and FnshAmt > 0",
            "update M_CollS set Amt = Amt + 10000000000 where Amt > 0 and KeyID = (select min(L.KeyID) from M_CollS L "
            "join M_Coll B on B.KeyID = L.KeyID where B.VoidFlag = 0 and coalesce(B.BillKind, 0) = 0 and L.Amt > 0)",
            "update M_Borrow set FnshAmt = TotalAmt + 100 where KeyID = "
            "(select min(KeyID) from M_Borrow where TotalAmt > 0)",
            "insert into M_ReimSB(KeyID, SecID, RefKeyID, Amt) select (select min(KeyID) from M_Reim where VoidFlag = "
            "0), 999, KeyID, TotalAmt - FnshAmt + 100 from M_Loan where KeyID = (select min(KeyID) from M_Loan where "
            "TotalAmt > 0)",
        };
        // Each refused change goes past the open amount: one sets Amt 100 below what is already
        // settled, one adds 10000000000, one settles 100 beyond the total, and one settles 100
        // more than a loan has left open.
        for (const char* change : refused) {
            SCOPED_TRACE(change);
            QSqlQuery onLite(lite), onPg(pg);
            EXPECT_FALSE(onLite.exec(change));
            EXPECT_FALSE(onPg.exec(change));
            // databaseText carries the raised text on both servers; this text is what the program
            // looks for.
            EXPECT_TRUE(onLite.lastError().databaseText().contains(text("结算金额大于未结金额。")))
                << onLite.lastError().text().toStdString();
            EXPECT_TRUE(onPg.lastError().databaseText().contains(text("结算金额大于未结金额。")))
                << onPg.lastError().text().toStdString();
        }
        // A refused statement leaves the rows as they were after the changes.
        EXPECT_EQ(contentOf(lite, tables), changed);
        expectSameLines(changed, contentOf(pg, tables));
        lite.close();
    }
    QSqlDatabase::removeDatabase("lite_sample");
}

// A backup file is the same on both servers: the embedded server's backups
// restore here table for table, over an existing database too; a file that is
// not a sound backup changes nothing.
TEST_F(PgServerTest, RestoresTheEmbeddedServersBackups)
{
    TestHome home;
    struct Case {
        const char* file;
        const char* dbName;
    };
    // The third case restores a different file under the name the second just used, so it replaces
    // those books.
    const Case cases[] = {
        {"VexaFundAccList.mdk", "VexaFundAccList"}, {"VexaFund_Sample.mdk", "VexaFund_Sample"},
        {"VexaFundTemp.mdk", "VexaFund_Sample"}, // over the sample: replaces it
    };
    QString error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = AppHome::resourceFile(c.file);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        BackupNames names;
        // Each shipped file must pass the backup check before restore is tried.
        ASSERT_EQ(server->readBackupNames(file, &names), BackupCheck::Ok);
        EXPECT_FALSE(names.dataName.isEmpty());
        ASSERT_TRUE(server->restore(file, c.dbName, &error)) << error.toStdString();
        ASSERT_TRUE(server->open("pg_restored", c.dbName, &error)) << error.toStdString();
        {
            QSqlDatabase lite = QSqlDatabase::addDatabase("QSQLITE", "lite_backup");
            lite.setDatabaseName(file);
            // Opened read-only, so reading the shipped file cannot change it.
            lite.setConnectOptions("QSQLITE_OPEN_READONLY");
            ASSERT_TRUE(lite.open());
            QStringList liteLines = sortUpdateColumns(describeSqlite(lite));
            // The backup's own tables stay in the file.
            liteLines.removeIf([](const QString& l) { return l.contains("mdkfilelist") || l.contains("mdkchecksum"); });
            expectSameLines(liteLines, describePg(QSqlDatabase::database("pg_restored"), PgServer::schemaOf(c.dbName)));
            QStringList tables = liteLines.filter(QRegularExpression("^table "));
            tables.replaceInStrings("table ", "");
            expectSameLines(contentOf(lite, tables), contentOf(QSqlDatabase::database("pg_restored"), tables));
            lite.close();
        }
        QSqlDatabase::removeDatabase("lite_backup");
    }
    // Restoring over VexaFund_Sample did not add a database.
    EXPECT_EQ(server->databases(), QStringList({"VexaFundAccList", "VexaFund_Sample"}));

    // Not a backup, or a backup changed since it was made: refused, the
    // books as they were.
    QFile junk(home.path() + "/junk.mdk");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a backup");
    junk.close();
    const QString changed = home.path() + "/changed.mdk";
    ASSERT_TRUE(QFile::copy(AppHome::resourceFile("VexaFund_Sample.mdk"), changed));
    // The copy is made writable so the edit below can change it.
    QFile::setPermissions(changed, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lite_changed");
        db.setDatabaseName(changed);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // One changed value is enough for this file to fail the backup check below.
        ASSERT_TRUE(q.exec("update T_Options set TxtValue = 'x' where KeyID = 1"))
            << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase("lite_changed");
    ASSERT_TRUE(server->open("pg_restored", "VexaFund_Sample", &error));
    // The row count before the failed restores is what they must leave behind.
    const int before = value("pg_restored", "select count(*) from T_Options").toInt();
    EXPECT_EQ(server->readBackupNames(junk.fileName(), nullptr), BackupCheck::NotABackup);
    EXPECT_EQ(server->readBackupNames(changed, nullptr), BackupCheck::NotABackup);
    // Each bad file is refused both over an existing database and under a new name; a missing file
    // is refused too.
    for (const QString& bad : {junk.fileName(), changed, home.path() + "/missing.mdk"}) {
        EXPECT_FALSE(server->restore(bad, "VexaFund_Sample", &error)) << bad.toStdString();
        EXPECT_FALSE(server->restore(bad, "VexaFund_Other", &error)) << bad.toStdString();
    }
    // A sound file is still refused when the target name holds '../'.
    EXPECT_FALSE(server->restore(AppHome::resourceFile("VexaFundTemp.mdk"), "../x", &error));
    EXPECT_EQ(server->databases(), QStringList({"VexaFundAccList", "VexaFund_Sample"}));
    ASSERT_TRUE(server->open("pg_restored", "VexaFund_Sample", &error));
    EXPECT_EQ(value("pg_restored", "select count(*) from T_Options").toInt(), before);

    // A database that did not come from a backup has no SQLite form to write.
    ASSERT_TRUE(server->create("VexaFund_Bare", &error));
    // Backup fails with a message and leaves no file behind.
    EXPECT_FALSE(server->backup("VexaFund_Bare", home.path() + "/bare.mdk", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(home.path() + "/bare.mdk"));
}

// Books moved to the server and back: a backup made on PostgreSQL restores on
// the embedded server with the schema the books came with and the rows they
// have now.
TEST_F(PgServerTest, BackupsMadeHereRestoreOnTheEmbeddedServer)
{
    TestHome home;
    QString error;
    const QString original = AppHome::resourceFile("VexaFund_Sample.mdk");
    // The books come onto the server by restoring the shipped sample.
    ASSERT_TRUE(server->restore(original, "VexaFund_Sample", &error)) << error.toStdString();
    ASSERT_TRUE(server->open("pg_books", "VexaFund_Sample", &error)) << error.toStdString();
    // Work done on the server after the move.
    ASSERT_TRUE(exec("pg_books", "delete from M_Coll where KeyID = (select max(KeyID) from M_Coll)"));
    // The bound value keeps the non-ASCII company name exact.
    ASSERT_TRUE(
        exec("pg_books", "update T_Options set TxtValue = ? where Name = 'CorpName'", {text("恒信（服务器）")}));

    const QString file = home.path() + "/from server.mdk";
    ASSERT_TRUE(server->backup("VexaFund_Sample", file, &error)) << error.toStdString();
    // No '.part' file is left beside a finished backup.
    EXPECT_FALSE(QFile::exists(file + ".part"));
    BackupNames names;
    // The embedded server reads and restores this file, so both servers share the backup format.
    ASSERT_EQ(Server().readBackupNames(file, &names), BackupCheck::Ok);
    EXPECT_EQ(names.dataName, "VexaFund_Sample");
    EXPECT_EQ(names.logName, "VexaFund_Sample_log");
    ASSERT_TRUE(Server().restore(file, "VexaFund_Back", &error)) << error.toStdString();

    // Lists each object's type, name and create text, leaving out the backup's own tables, so
    // schemas compare as written.
    const auto schemaOfFile = [](const QString& path) {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lite_file");
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec("select type, name, sql from sqlite_master where name not in ('MdkFileList', "
                               "'MdkChecksum') order by type, name"));
            while (q.next())
                out << q.value(0).toString() + " " + q.value(1).toString() + ": " + q.value(2).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase("lite_file");
        return out;
    };
    const QStringList schema = schemaOfFile(original);
    // More than 300 objects guards against comparing two empty lists.
    EXPECT_GT(schema.size(), 300);
    // After a trip through PostgreSQL, the restored file's create statements equal the shipped
    // file's word for word.
    EXPECT_EQ(schemaOfFile(Server().fileOf("VexaFund_Back")), schema);

    {
        QSqlDatabase back = QSqlDatabase::addDatabase("QSQLITE", "lite_back");
        back.setDatabaseName(Server().fileOf("VexaFund_Back"));
        ASSERT_TRUE(back.open());
        QStringList tables = describeSqlite(back).filter(QRegularExpression("^table "));
        tables.replaceInStrings("table ", "");
        const QStringList rows = contentOf(back, tables);
        // The changed company name, row 4 of T_Options with a null last column, must be in the
        // file.
        EXPECT_TRUE(rows.contains(text("t_options: 4|CorpName|恒信（服务器）|<null>")))
            << rows.filter("t_options: 4|").join("\n").toStdString();
        // Rows on the embedded side must equal PostgreSQL's, so the deleted bill is gone there
        // too.
        expectSameLines(rows, contentOf(QSqlDatabase::database("pg_books"), tables));
        back.close();
    }
    QSqlDatabase::removeDatabase("lite_back");
}

// An upgrade step run on the server after the move changes the books; their
// backup has the change, as the embedded server's file would.
TEST_F(PgServerTest, DefinitionsRunOnTheServerReachItsBackups)
{
    TestHome home;
    QString error;
    ASSERT_TRUE(server->restore(AppHome::resourceFile("VexaFund_Sample.mdk"), "VexaFund_Up", &error))
        << error.toStdString();
    ASSERT_TRUE(server->open("pg_up", "VexaFund_Up", &error)) << error.toStdString();
    QSqlDatabase db = QSqlDatabase::database("pg_up");
    // The batch adds a column, an index and a table, fills them, and makes and drops a table, so
    // the backup must follow each kind of change.
    ASSERT_TRUE(ExecSQLBatch(db, "-- a step\nalter table T_Item add column Extra varchar(20) default 'x';\n"
                                 "create index IX_T_Item_Extra on T_Item(Extra);\n"
                                 "create table T_New(KeyID integer primary key, Name text);\n"
                                 "insert into T_New(Name) values('新表');\n"
                                 "create table T_Gone(KeyID integer primary key);\n"
                                 "drop table T_Gone;\n"
                                 "update T_Item set Extra = Code;\n"));
    // The first index is dropped and a second made, so only IX_T_Item_Extra2 should reach the
    // backup.
    ASSERT_TRUE(ExecSQL(db, "drop index if exists IX_T_Item_Extra"));
    ASSERT_TRUE(ExecSQL(db, "create index IX_T_Item_Extra2 on T_Item(Extra)"));
    // Later steps ask the server whether a column is there.
    EXPECT_EQ(QueryValue(db, "select count(*) from pragma_table_info('T_Item') where lower(name) = 'extra'").toInt(), 1);
    // A view of "M_RInvo MA, MA.*" sees a new column once the views are remade.
    ASSERT_TRUE(ExecSQLBatch(db, "alter table M_RInvo add column Checked integer not null default 7;"));
    // Until the views are remade, V_RInvo has no Checked column, so no valid value comes back.
    EXPECT_FALSE(QueryValue(db, "select max(Checked) from V_RInvo").isValid());
    ASSERT_TRUE(PgRefreshViews(db, &error)) << error.toStdString();
    // After PgRefreshViews the view sees the column with its default of 7.
    EXPECT_EQ(QueryValue(db, "select max(Checked) from V_RInvo").toInt(), 7);

    const QString file = home.path() + "/upgraded.mdk";
    ASSERT_TRUE(server->backup("VexaFund_Up", file, &error)) << error.toStdString();
    // A separate embedded server in its own folder receives the backup.
    SqliteServer lite(home.path() + "/lite");
    QDir().mkpath(home.path() + "/lite");
    ASSERT_TRUE(lite.restore(file, "VexaFund_Up", &error)) << error.toStdString();
    ASSERT_TRUE(lite.open("lite_up", "VexaFund_Up", &error)) << error.toStdString();
    const QSqlDatabase back = QSqlDatabase::database("lite_up");
    // Every row's Extra equals its Code after the update in the batch.
    EXPECT_EQ(QueryValue(back, "select count(*) from T_Item where Extra = Code").toInt(),
        QueryValue(back, "select count(*) from T_Item").toInt());
    EXPECT_EQ(QueryValue(back, "select Name from T_New").toString(), text("新表"));
    const auto objects = [&](const QString& type) {
        QStringList names;
        QSqlQuery q(back);
        q.prepare("select name from sqlite_master where type = ? and name like '%Extra%' order by name");
        q.addBindValue(type);
        q.exec();
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    // Only the second index came through; the dropped one is gone.
    EXPECT_EQ(objects("index"), QStringList {"IX_T_Item_Extra2"});
    // T_Gone, made and dropped in the same batch, is not in the file.
    EXPECT_EQ(QueryValue(back, "select count(*) from sqlite_master where name = 'T_Gone'").toInt(), 0);
}

