/*
 * Exercises the embedded database server returned by Server(), each test inside its own TestHome
 * so no database carries over between tests. It covers name checks, create/rename/drop, backups
 * and restores, SQLite connection settings, the SQL helper functions and password hashing. Backups
 * go through backup, then readBackupNames or restore, and a file is checked before restore
 * replaces any books. Tests marked TARN_EMBEDDED_ONLY cover behaviour that belongs to SQLite
 * files; their PostgreSQL counterparts are in PgServerTest.
 */
#include "DbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Clock.h"
#include "LinkDM.h"
#include "PasswordHash.h"
#include "SqlText.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {
// Backups are of account sets: their tables and version.
QString accountSetSchema()
{
    // The schema text comes first and its initial rows second; tests append their own statements
    // after both, so tables such as T_Options exist beside the test's table.
    return SqlResource(":/sql/data/AccountSet.sql") + SqlResource(":/sql/data/AccountSetInit.sql");
}
} // namespace

TEST(DbServer, SafeDatabaseNames)
{
    // Accepted names may hold letters of any script, digits, '_' and '-'. The rejected list covers
    // empty text, path separators, '..' anywhere in the name, spaces, dots and ';'.
    for (const char* ok : {"VexaFund_001", "VexaFund_资金", "a-b_c"})
        EXPECT_TRUE(IsSafeDatabaseName(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", "..", "a/b", "a\\b", "a b", "x..y", "名字.db", "a;b"})
        EXPECT_FALSE(IsSafeDatabaseName(QString::fromUtf8(bad))) << bad;
}

TEST(DbServer, LifecycleOfADatabase)
{
    // TestHome gives the server a private home, so names such as VexaFund_A start out unused.
    TestHome home;
    QString error;
    ASSERT_TRUE(Server().create("VexaFund_A", &error)) << error.toStdString();
    // A second create of an existing name must fail rather than overwrite it.
    EXPECT_FALSE(Server().create("VexaFund_A", &error));
    EXPECT_TRUE(Server().databases().contains("VexaFund_A"));
    ASSERT_TRUE(Server().rename("VexaFund_A", "VexaFund_B", &error));
    EXPECT_FALSE(Server().exists("VexaFund_A"));
    EXPECT_TRUE(Server().exists("VexaFund_B"));
    // A name with '../' is refused even though the database it leads to, VexaFund_B, exists.
    EXPECT_FALSE(Server().open("x", "../VexaFund_B", &error));
    ASSERT_TRUE(Server().drop("VexaFund_B", &error));
    EXPECT_FALSE(Server().exists("VexaFund_B"));
    // Dropping a name that is already gone reports failure.
    EXPECT_FALSE(Server().drop("VexaFund_B", &error));
}

TEST(DbServer, BackupToAFolderWithQuotesInItsName)
{
    TARN_EMBEDDED_ONLY("a database made without a backup; the server's backups are tested in PgServerTest");
    // The backup file and the names it records are bound, not spliced: a quote
    // in the chosen folder neither breaks the statement nor the names.
    TestHome home;
    home.createUserDB("VexaFund_Q", accountSetSchema() + "create table T(A integer); insert into T values(7);");
    // The folder name holds single quotes, CJK letters, a ';' and '--', each of which would end or
    // comment out an SQL string if spliced into a statement.
    QDir(home.path()).mkpath("it's 备份'; --");
    const QString file = home.path() + "/it's 备份'; --/O'Brien.mdk";
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_Q", file, &error)) << error.toStdString();
    BackupNames names;
    // readBackupNames reads back the logical names stored in the file; the log name is the data
    // name with '_log' appended.
    ASSERT_EQ(Server().readBackupNames(file, &names), BackupCheck::Ok);
    EXPECT_EQ(names.dataName, "VexaFund_Q");
    EXPECT_EQ(names.logName, "VexaFund_Q_log");
    // Restoring under a different name shows the file is usable, not just readable.
    ASSERT_TRUE(Server().restore(file, "VexaFund_R", &error)) << error.toStdString();
    EXPECT_TRUE(Server().exists("VexaFund_R"));
}

// The books' files: write-ahead logging with full syncs, so a long reader
// never makes a save fail; files readable by their owner only.
TEST(DbServer, ReadersNeverBlockTheWriterAndFilesArePrivate)
{
    TARN_EMBEDDED_ONLY("SQLite's journal and file modes");
    TestHome home;
    QSqlDatabase db
        = home.createUserDB("VexaFund_W", accountSetSchema() + "create table T(A integer); insert into T values(1);");
    QSqlQuery mode(db);
    // WAL mode is stored in the file itself, while synchronous is set per connection, so the
    // second check shows how the program's connection was configured.
    ASSERT_TRUE(mode.exec("PRAGMA journal_mode") && mode.next());
    EXPECT_EQ(mode.value(0).toString(), "wal");
    ASSERT_TRUE(mode.exec("PRAGMA synchronous") && mode.next());
    EXPECT_EQ(mode.value(0).toInt(), 2) << "FULL";
    mode.finish();

    QString error;
    // A second connection through the server plays another user of the same books.
    ASSERT_TRUE(Server().open("reader", "VexaFund_W", &error)) << error.toStdString();
    {
        QSqlDatabase reader = QSqlDatabase::database("reader");
        // Inside a transaction, the first step of the select fixes the reader's snapshot until
        // commit.
        ASSERT_TRUE(reader.transaction());
        QSqlQuery r(reader);
        ASSERT_TRUE(r.exec("select A from T") && r.next()); // holds its snapshot
        QElapsedTimer t;
        t.start();
        QSqlQuery w(db);
        // Under WAL the writer appends to the log instead of waiting for the reader's snapshot to
        // end.
        EXPECT_TRUE(w.exec("insert into T values(2)")) << w.lastError().text().toStdString();
        EXPECT_LT(t.elapsed(), 2000) << "the save did not wait for the reader";
        r.finish();
        // After commit the reader takes a new snapshot and sees both rows: 1 from the setup and 2
        // from the insert, giving a count of 2.
        reader.commit();
        QSqlQuery again(reader);
        ASSERT_TRUE(again.exec("select count(*) from T") && again.next());
        EXPECT_EQ(again.value(0).toInt(), 2);
    }
    // The connection is closed and removed by name only after the block, once reader and its
    // queries are out of scope.
    QSqlDatabase::database("reader").close();
    QSqlDatabase::removeDatabase("reader");

    const QString backup = home.path() + "/w.mdk";
    ASSERT_TRUE(Server().backup("VexaFund_W", backup, &error)) << error.toStdString();
    ASSERT_TRUE(Server().restore(backup, "VexaFund_W2", &error)) << error.toStdString();
    // The mask keeps only owner, group and other read-write bits: a 0600 file yields
    // ReadOwner|WriteOwner and passes, while a 0644 file also keeps ReadGroup|ReadOther and fails.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // All three files must pass: the live database, its backup, and the database made from it by
    // restore.
    for (const QString& f : {Server().fileOf("VexaFund_W"), backup, Server().fileOf("VexaFund_W2")}) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_EQ(QFile(f).permissions() & (ownerOnly | others), ownerOnly);
    }
}

namespace {
// Every row of the tables that matter, as one text: what a restore must bring back.
QString booksText(const QSqlDatabase& db)
{
    // Each row is flattened to one column with '/' separators; coalesce keeps a null TxtValue from
    // turning the whole concatenation null.
    QStringList out;
    for (const char* sql : {"select KeyID || '/' || Name || '/' || coalesce(TxtValue, '') from T_Options order by KeyID",
             "select KeyID || '/' || Code || '/' || Name from T_Operator order by KeyID",
             "select Version from Z_DBVersion order by Version"}) {
        QSqlQuery q(db);
        // On a failed query the error text in angle brackets is returned, so a failed read shows
        // up in the comparison message instead of yielding a short listing.
        if (!q.exec(sql))
            return "<" + q.lastError().text() + ">";
        while (q.next())
            out << q.value(0).toString();
    }
    // Each query sorts by key and rows are joined with '|' in table order, so equal books give
    // equal text.
    return out.join('|');
}
} // namespace

// A backup proves it is one of ours and untouched before anything is replaced.
TEST(DbServer, ForeignOrDamagedBackupsNeverReplaceTheBooks)
{
    TARN_EMBEDDED_ONLY("a database made without a backup; the server's restores are tested in PgServerTest");
    TestHome home;
    const QString schema = accountSetSchema();
    QSqlDatabase db = home.createUserDB("VexaFund_S", schema);
    // A row with non-ASCII text gives the source books something a restore must carry exactly.
    ExecSQLText(db, "insert into T_Options(KeyID, Name, TxtValue) values(900, '备注', '原始数据')");
    const QString source = booksText(db);
    const QString backup = home.path() + "/s.mdk";
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_S", backup, &error)) << error.toStdString();
    // nullptr is accepted when only the check result is wanted.
    ASSERT_EQ(Server().readBackupNames(backup, nullptr), BackupCheck::Ok);
    // The books a failed restore must leave alone.
    home.createUserDB("VexaFund_T", schema);
    // A distinct row, KeyID 901, makes the target's text differ from the source's, so a restore
    // that went through is visible.
    ExecSQLText(LinkData().UserDB(), "insert into T_Options(KeyID, Name, TxtValue) values(901, '目标', '不能丢')");
    const QString target = booksText(LinkData().UserDB());
    // The program's own connection to the target is closed before any restore is tried.
    LinkData().CloseUserDB();
    // Reads the target through a fresh named connection and removes it again, so each call starts
    // clean and the name can be reused.
    auto targetText = [] {
        QString e;
        EXPECT_TRUE(Server().open("check", "VexaFund_T", &e));
        const QString t = booksText(QSqlDatabase::database("check"));
        QSqlDatabase::database("check").close();
        QSqlDatabase::removeDatabase("check");
        return t;
    };

    // A foreign SQLite file that happens to have the file list table.
    const QString foreign = home.path() + "/foreign.mdk";
    {
        QSqlDatabase f = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        f.setDatabaseName(foreign);
        ASSERT_TRUE(f.open());
        QSqlQuery q(f);
        // The file has MdkFileList naming the target, but no MdkChecksum table, which the backups
        // in PgServerTest carry.
        ASSERT_TRUE(q.exec("create table MdkFileList(LogicalName text, PhysicalName text, Type text)"));
        ASSERT_TRUE(q.exec("insert into MdkFileList values('VexaFund_T', 'x.db', 'D'), ('VexaFund_T_log', 'x', 'L')"));
        ASSERT_TRUE(q.exec("create table T_Options(KeyID integer, Name text, TxtValue text)"));
        q.finish();
        f.close();
    }
    QSqlDatabase::removeDatabase("foreign");
    EXPECT_EQ(Server().readBackupNames(foreign, nullptr), BackupCheck::NotABackup);
    EXPECT_FALSE(Server().restore(foreign, "VexaFund_T", &error));
    // The refused restore leaves the target's rows exactly as they were.
    EXPECT_EQ(targetText(), target);

    // Randomly damaged copies: refused, or restored with exactly the backed-up rows.
    QFile orig(backup);
    ASSERT_TRUE(orig.open(QIODevice::ReadOnly));
    const QByteArray bytes = orig.readAll();
    orig.close();
    // A fixed seed makes every run damage the same bytes, so a failing round can be repeated.
    QRandomGenerator rng(20261213);
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        QByteArray damaged = bytes;
        // Each round flips 1 to 6 bytes at offsets from 100 to the end; XOR with a value from 1 to
        // 255 always changes the byte.
        const int flips = 1 + int(rng.bounded(6));
        for (int i = 0; i < flips; ++i)
            damaged[100 + int(rng.bounded(damaged.size() - 100))] ^= char(1 + rng.bounded(255));
        const QString file = home.path() + QString("/d%1.mdk").arg(round);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
        out.close();
        // A damaged copy may still restore; then the target must hold exactly the source's rows,
        // not a mix of old and new.
        if (Server().restore(file, "VexaFund_T", &error)) {
            EXPECT_EQ(targetText(), source) << "round " << round << ": restored with changed data";
            ASSERT_TRUE(Server().restore(backup, "VexaFund_S2", &error)); // keeps the loop going on the same target
        } else {
            ++refused;
        }
    }
    // At least one of the 40 rounds must be refused, so the damage check is shown to act.
    EXPECT_GT(refused, 0);
}

// The server's own connections wait for a busy file like the program's do:
// a backup taken while another program briefly holds the lock succeeds.
TEST(DbServer, ScratchConnectionsWaitForABusyFile)
{
    TARN_EMBEDDED_ONLY("SQLite's file lock");
    TestHome home;
    QString error;
    ASSERT_TRUE(Server().create("VexaFund_L", &error)) << error.toStdString();
    {
        // The schema is loaded through a plain connection so T_Options exists for the other thread
        // to update.
        QSqlDatabase init = QSqlDatabase::addDatabase("QSQLITE", "init");
        init.setDatabaseName(Server().fileOf("VexaFund_L"));
        ASSERT_TRUE(init.open());
        ASSERT_TRUE(ExecSQLBatch(init, accountSetSchema()));
        init.close();
    }
    QSqlDatabase::removeDatabase("init");
    std::atomic<bool> locked {false};
    // The thread creates, uses and removes its own connection, since a QtSql connection may only
    // be used in the thread that made it.
    std::thread other([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other-program");
            db.setDatabaseName(Server().fileOf("VexaFund_L"));
            db.open();
            QSqlQuery q(db);
            // An exclusive transaction with a write keeps the file locked for the 700 ms sleep.
            q.exec("BEGIN EXCLUSIVE");
            q.exec("update T_Options set TxtValue=TxtValue");
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            q.exec("COMMIT");
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("other-program");
    });
    // The backup starts only once the lock is held, so it is sure to meet the busy file.
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool ok = Server().backup("VexaFund_L", home.path() + "/l.mdk", &error);
    // Joined before the result is checked, so the thread's connection is gone before any assertion
    // runs.
    other.join();
    EXPECT_TRUE(ok) << error.toStdString();
}

TEST(DbServer, SqlHelpersOnEveryConnection)
{
    TARN_EMBEDDED_ONLY("SQLite's connection pragmas; the server's helpers are tested in PgServerTest");
    TestHome home;
    // A fixed clock makes getdate() and today() give known values.
    Clock::setFixed(QDateTime(QDate(2012, 5, 21), QTime(9, 30, 5)));
    QSqlDatabase db = home.createUserDB("VexaFund_H");
    QSqlQuery q(db);
    // Worked values: daysbetween drops the time, so 05-01 to 05-21 is 20; 2012 is a leap year, so
    // 02-28 plus one day and 01-31 plus one month both give 02-29; len counts characters, 4 for
    // four CJK letters; treeindent of 12 digits is three 4-digit levels, giving two full-width
    // spaces before '*', and of 4 digits none.
    ASSERT_TRUE(q.exec("select getdate(), today(), replicate('ab', 3), treeindent('000100020003'), "
                       "daysbetween('2012-05-01', '2012-05-21 10:00:00'), adddays('2012-02-28', 1), "
                       "addmonths('2012-01-31', 1), coalesce(null, 5), len('资金账户'), treeindent('0001')"))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2012-05-21 09:30:05");
    EXPECT_EQ(q.value(1).toString(), "2012-05-21");
    EXPECT_EQ(q.value(2).toString(), "ababab");
    EXPECT_EQ(q.value(3).toString(), "　　*");
    EXPECT_EQ(q.value(4).toInt(), 20);
    EXPECT_EQ(q.value(5).toString(), "2012-02-29");
    EXPECT_EQ(q.value(6).toString(), "2012-02-29");
    EXPECT_EQ(q.value(7).toInt(), 5);
    EXPECT_EQ(q.value(8).toInt(), 4);
    EXPECT_EQ(q.value(9).toString(), "*");
    // Foreign keys are on for the connection createUserDB returned, not only for the server's own.
    ASSERT_TRUE(q.exec("PRAGMA foreign_keys"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(DbServer, DamagedDatabaseFileIsRefused)
{
    TARN_EMBEDDED_ONLY("SQLite's database files");
    TestHome home;
    ASSERT_TRUE(Server().checkServer());
    QFile f(Server().fileOf("VexaFund_Bad"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file exists under the database's name but is not SQLite, so open must fail and fill in
    // error.
    f.write("garbage garbage garbage");
    f.close();
    QString error;
    EXPECT_FALSE(Server().open("bad", "VexaFund_Bad", &error));
    EXPECT_FALSE(error.isEmpty());
    // The program-level connect fails as well and shows the user the connection-error prompt.
    EXPECT_FALSE(LinkData().ConnectAccountSet("VexaFund_Bad", true));
    EXPECT_EQ(home.prompt().lastText(), "联接数据库错误。");
}

TEST(PasswordHash, CaseInsensitiveAndSalted)
{
    const QString h1 = HashPassword("Secret1");
    const QString h2 = HashPassword("Secret1");
    EXPECT_TRUE(IsPasswordHash(h1));
    // Two hashes of the same password differ, so each carries its own salt.
    EXPECT_NE(h1, h2); // salted
    EXPECT_FALSE(h1.contains("SECRET1", Qt::CaseInsensitive));
    // Verification ignores case: lower- and upper-case forms of the password match either hash.
    EXPECT_TRUE(VerifyPassword("secret1", h1));
    EXPECT_TRUE(VerifyPassword("SECRET1", h2));
    EXPECT_FALSE(VerifyPassword("secret2", h1));
    // An empty stored value matches only the empty password.
    EXPECT_TRUE(VerifyPassword("", ""));
    EXPECT_FALSE(VerifyPassword("x", ""));
    EXPECT_FALSE(VerifyPassword("plain", "plain")); // a clear-text value never matches
}
