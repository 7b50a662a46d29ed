#include "DbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "Clock.h"
#include "LinkDM.h"
#include "PasswordHash.h"
#include "TestHome.h"

TEST(DbServer, SafeDatabaseNames)
{
    for (const char* ok : {"VexaFund_001", "VexaFund_资金", "a-b_c"})
        EXPECT_TRUE(IsSafeDatabaseName(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", "..", "a/b", "a\\b", "a b", "x..y", "名字.db", "a;b"})
        EXPECT_FALSE(IsSafeDatabaseName(QString::fromUtf8(bad))) << bad;
}

TEST(DbServer, LifecycleOfADatabase)
{
    TestHome home;
    QString error;
    ASSERT_TRUE(Server().create("VexaFund_A", &error)) << error.toStdString();
    EXPECT_FALSE(Server().create("VexaFund_A", &error));
    EXPECT_TRUE(Server().databases().contains("VexaFund_A"));
    ASSERT_TRUE(Server().rename("VexaFund_A", "VexaFund_B", &error));
    EXPECT_FALSE(Server().exists("VexaFund_A"));
    EXPECT_TRUE(Server().exists("VexaFund_B"));
    EXPECT_FALSE(Server().open("x", "../VexaFund_B", &error));
    ASSERT_TRUE(Server().drop("VexaFund_B", &error));
    EXPECT_FALSE(Server().exists("VexaFund_B"));
    EXPECT_FALSE(Server().drop("VexaFund_B", &error));
}

TEST(DbServer, BackupToAFolderWithQuotesInItsName)
{
    // The backup file and the names it records are bound, not spliced: a quote
    // in the chosen folder neither breaks the statement nor the names.
    TestHome home;
    home.createUserDB("VexaFund_Q", "create table T(A integer); insert into T values(7);");
    QDir(home.path()).mkpath("it's 备份'; --");
    const QString file = home.path() + "/it's 备份'; --/O'Brien.mdk";
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_Q", file, &error)) << error.toStdString();
    BackupNames names;
    ASSERT_EQ(Server().readBackupNames(file, &names), BackupCheck::Ok);
    EXPECT_EQ(names.dataName, "VexaFund_Q");
    EXPECT_EQ(names.logName, "VexaFund_Q_log");
    ASSERT_TRUE(Server().restore(file, "VexaFund_R", &error)) << error.toStdString();
    EXPECT_TRUE(Server().exists("VexaFund_R"));
}

// The books' files: write-ahead logging with full syncs, so a long reader
// never makes a save fail; files readable by their owner only.
TEST(DbServer, ReadersNeverBlockTheWriterAndFilesArePrivate)
{
    TestHome home;
    QSqlDatabase db = home.createUserDB("VexaFund_W", "create table T(A integer); insert into T values(1);");
    QSqlQuery mode(db);
    ASSERT_TRUE(mode.exec("PRAGMA journal_mode") && mode.next());
    EXPECT_EQ(mode.value(0).toString(), "wal");
    ASSERT_TRUE(mode.exec("PRAGMA synchronous") && mode.next());
    EXPECT_EQ(mode.value(0).toInt(), 2) << "FULL";
    mode.finish();

    QString error;
    ASSERT_TRUE(Server().open("reader", "VexaFund_W", &error)) << error.toStdString();
    {
        QSqlDatabase reader = QSqlDatabase::database("reader");
        ASSERT_TRUE(reader.transaction());
        QSqlQuery r(reader);
        ASSERT_TRUE(r.exec("select A from T") && r.next()); // holds its snapshot
        QElapsedTimer t;
        t.start();
        QSqlQuery w(db);
        EXPECT_TRUE(w.exec("insert into T values(2)")) << w.lastError().text().toStdString();
        EXPECT_LT(t.elapsed(), 2000) << "the save did not wait for the reader";
        r.finish();
        reader.commit();
        QSqlQuery again(reader);
        ASSERT_TRUE(again.exec("select count(*) from T") && again.next());
        EXPECT_EQ(again.value(0).toInt(), 2);
    }
    QSqlDatabase::database("reader").close();
    QSqlDatabase::removeDatabase("reader");

    const QString backup = home.path() + "/w.mdk";
    ASSERT_TRUE(Server().backup("VexaFund_W", backup, &error)) << error.toStdString();
    ASSERT_TRUE(Server().restore(backup, "VexaFund_W2", &error)) << error.toStdString();
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString& f : {Server().fileOf("VexaFund_W"), backup, Server().fileOf("VexaFund_W2")}) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_EQ(QFile(f).permissions() & (ownerOnly | others), ownerOnly);
    }
}

TEST(DbServer, SqlHelpersOnEveryConnection)
{
    TestHome home;
    Clock::setFixed(QDateTime(QDate(2012, 5, 21), QTime(9, 30, 5)));
    QSqlDatabase db = home.createUserDB("VexaFund_H");
    QSqlQuery q(db);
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
    ASSERT_TRUE(q.exec("PRAGMA foreign_keys"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(DbServer, DamagedDatabaseFileIsRefused)
{
    TestHome home;
    ASSERT_TRUE(Server().checkServer());
    QFile f(Server().fileOf("VexaFund_Bad"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage garbage garbage");
    f.close();
    QString error;
    EXPECT_FALSE(Server().open("bad", "VexaFund_Bad", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(LinkData().ConnectAccountSet("VexaFund_Bad", true));
    EXPECT_EQ(home.prompt().lastText(), "联接数据库错误。");
}

TEST(PasswordHash, CaseInsensitiveAndSalted)
{
    const QString h1 = HashPassword("Secret1");
    const QString h2 = HashPassword("Secret1");
    EXPECT_TRUE(IsPasswordHash(h1));
    EXPECT_NE(h1, h2); // salted
    EXPECT_FALSE(h1.contains("SECRET1", Qt::CaseInsensitive));
    EXPECT_TRUE(VerifyPassword("secret1", h1));
    EXPECT_TRUE(VerifyPassword("SECRET1", h2));
    EXPECT_FALSE(VerifyPassword("secret2", h1));
    EXPECT_TRUE(VerifyPassword("", ""));
    EXPECT_FALSE(VerifyPassword("x", ""));
    EXPECT_FALSE(VerifyPassword("plain", "plain")); // a clear-text value never matches
}
