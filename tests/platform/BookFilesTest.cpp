// The files of the books on the embedded server: what other programs and
// interrupted runs can do to them. An outside reader never takes the
// write-ahead log away from the running program; copies of the books (backup
// part files, a restore's copy) are private and never left to spoil the next run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

#include "AppHome.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "SqlText.h"
#include "TestHome.h"
#include "TestPg.h"

namespace {
const char* const kHomeVar = "TARN_BOOKFILES_HOME";

QString accountSetSchema()
{
    return SqlResource(":/sql/data/AccountSet.sql") + SqlResource(":/sql/data/AccountSetInit.sql");
}

int modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QProcess* startChild(const QString& home, const QString& test, const QStringList& extraEnv = {})
{
    auto* child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kHomeVar, home);
    for (const QString& kv : extraEnv)
        env.insert(kv.section('=', 0, 0), kv.section('=', 1));
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(),
        {"--gtest_filter=BookFilesChild.DISABLED_" + test, "--gtest_also_run_disabled_tests"});
    return child;
}

// The child's own home, with the server made over it.
bool childHome()
{
    const QString home = qEnvironmentVariable(kHomeVar);
    if (home.isEmpty())
        return false;
    AppHome::setHomeDir(home);
    SetServer(nullptr);
    return true;
}

// What an outside program (the sqlite3 command line, a backup tool) does:
// opens the file as it opens any database, reads, closes.
QString outsideRead(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else
            result = "<" + QString::fromUtf8(sqlite3_errmsg(db)) + ">";
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}
} // namespace

// The program: the account set open, a report's reader connection opened
// beside it (as every report window does), then one save after another, each
// said once its commit has returned.
TEST(BookFilesChild, DISABLED_Writer)
{
    if (!childHome())
        GTEST_SKIP();
    ASSERT_TRUE(LinkData().ConnectAccountSet("VexaFund_O", false));
    QString error;
    ASSERT_TRUE(Server().openReader("report", "VexaFund_O", &error)) << error.toStdString();
    {
        QSqlQuery report(QSqlDatabase::database("report"));
        ASSERT_TRUE(report.exec("select count(*) from T") && report.next());
    }
    QSqlDatabase db = LinkData().UserDB();
    for (int key = 1; key < 1000000; ++key) {
        ASSERT_TRUE(ExecSQL(db, "insert into T(K, V) values(?, '已保存的数据')", {key}));
        std::printf("SAVED %d\n", key);
        std::fflush(stdout);
        QThread::msleep(2);
    }
}

// While the program writes, an outside program reads the books a few times;
// then the program is killed. Every save it reported is in the books.
TEST(BookFiles, AnOutsideReaderNeverTakesCommittedSavesAway)
{
    TARN_EMBEDDED_ONLY("SQLite's file locks and write-ahead log");
    TestHome home;
    home.createUserDB("VexaFund_O", "create table T(K integer primary key, V text);");
    LinkData().CloseAll();
    const QString file = Server().fileOf("VexaFund_O");

    std::unique_ptr<QProcess> writer(startChild(home.path(), "Writer"));
    ASSERT_TRUE(writer->waitForStarted(10000));
    QByteArray out;
    auto savedCount = [&] {
        out += writer->readAllStandardOutput();
        return int(out.count("SAVED "));
    };
    auto waitForSaves = [&](int n) {
        QElapsedTimer t;
        t.start();
        while (savedCount() < n && t.elapsed() < 20000 && writer->state() == QProcess::Running)
            writer->waitForReadyRead(50);
    };
    waitForSaves(20);
    ASSERT_GE(savedCount(), 20) << writer->readAllStandardError().toStdString();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(outsideRead(file, "select count(*) from T").startsWith('<'));
        EXPECT_TRUE(QFileInfo::exists(file + "-wal")) << "read " << i << ": the program's log was taken away";
        QThread::msleep(20);
    }
    waitForSaves(savedCount() + 50);
    writer->kill();
    writer->waitForFinished(10000);
    out += writer->readAllStandardOutput();
    QList<int> saved;
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith("SAVED "))
            saved << line.mid(6).toInt();
    ASSERT_GE(saved.size(), 70);
    // The rows in the books after the kill: every reported save, none missing.
    EXPECT_EQ(outsideRead(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(outsideRead(file, QString("select count(*) from T where K <= %1").arg(saved.last()).toUtf8().constData()),
        QString::number(saved.last()))
        << "saves the program reported are lost";
}

// A backup killed while it writes leaves its part file readable by its owner
// only; the next backup of that name replaces it.
TEST(BookFilesChild, DISABLED_Backup)
{
    if (!childHome())
        GTEST_SKIP();
    EXPECT_TRUE(Server().backup("VexaFund_BIG", qEnvironmentVariable("TARN_BOOKFILES_OUT")));
}

TEST(BookFiles, AKilledBackupLeavesNothingOthersCanRead)
{
    TARN_EMBEDDED_ONLY("the embedded server's part files");
    TestHome home;
    home.createUserDB("VexaFund_BIG",
        accountSetSchema()
            + "create table T_Big(KeyID integer primary key, Data blob);"
              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000)"
              " insert into T_Big select i, randomblob(200) from n;");
    LinkData().CloseAll();
    const QString out = home.path() + "/big.mdk";
    const QString part = out + ".part";
    const mode_t oldMask = ::umask(022); // a usual desktop's: new files readable by everybody
    std::unique_ptr<QProcess> child(startChild(home.path(), "Backup", {"TARN_BOOKFILES_OUT=" + out}));
    ASSERT_TRUE(child->waitForStarted(10000));
    int partMode = -1;
    QElapsedTimer t;
    t.start();
    while (child->state() != QProcess::NotRunning && t.elapsed() < 60000) {
        if (QFile::exists(part)) {
            child->kill();
            partMode = modeOf(part);
            break;
        }
        child->waitForFinished(0);
    }
    child->waitForFinished(10000);
    ::umask(oldMask);
    ASSERT_NE(partMode, -1) << "the backup finished before its part file was seen";
    EXPECT_EQ(partMode, 0600);
    for (const char* side : {"", "-journal"}) {
        if (QFile::exists(part + side)) {
            EXPECT_EQ(modeOf(part + side), 0600) << side;
        }
    }
    // The next backup of that name takes no notice of what the killed one left.
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_BIG", out, &error)) << error.toStdString();
    EXPECT_EQ(Server().readBackupNames(out, nullptr), BackupCheck::Ok);
    EXPECT_EQ(modeOf(out), 0600);
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_FALSE(QFile::exists(part + "-journal"));
}

// A new backup takes the place of an old one of the same name in one step:
// someone looking for the file (a copy tool, a second backup) always finds one.
TEST(BookFiles, ABackupReplacesTheOldOneWithoutAGap)
{
    TARN_EMBEDDED_ONLY("the embedded server's backup files");
    TestHome home;
    home.createUserDB("VexaFund_G", accountSetSchema());
    LinkData().CloseAll();
    const QString out = home.path() + "/g.mdk";
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_G", out, &error)) << error.toStdString();
    std::atomic<bool> done {false};
    std::atomic<int> missing {0};
    std::thread watcher([&] {
        const QByteArray path = QFile::encodeName(out);
        struct stat st { };
        while (!done)
            missing += ::stat(path.constData(), &st) != 0;
    });
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(Server().backup("VexaFund_G", out, &error)) << error.toStdString();
    done = true;
    watcher.join();
    EXPECT_EQ(missing, 0) << "moments without a backup under its name";

    // A backup that cannot be put in place leaves the part file behind neither.
    const QString blocked = home.path() + "/blocked.mdk";
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    EXPECT_FALSE(Server().backup("VexaFund_G", blocked, &error));
    EXPECT_EQ(error, "无法写入文件：" + blocked);
    EXPECT_FALSE(QFile::exists(blocked + ".part"));
    EXPECT_FALSE(QFile::exists(blocked + ".part-journal"));
}

namespace {
// Leaves beside `target` what a restore killed in the middle of changing its
// copy leaves: the copy (of `backup`) and its hot journal.
void leaveKilledRestore(const QString& backup, const QString& target, const QString& scratch)
{
    ASSERT_TRUE(QFile::copy(backup, scratch));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(scratch).constData(), &db), SQLITE_OK);
    // A small cache makes SQLite write changed pages to the file before the
    // commit, so the journal is synced and hot once the process is gone.
    ASSERT_EQ(sqlite3_exec(db,
                  "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;"
                  " update T_Big set Data=randomblob(300); drop table MdkFileList;",
                  nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_TRUE(QFile::exists(scratch + "-journal"));
    // The files as the kill left them (a copy: this connection still holds them).
    ASSERT_TRUE(QFile::copy(scratch, target + ".restoring"));
    ASSERT_TRUE(QFile::copy(scratch + "-journal", target + ".restoring-journal"));
    sqlite3_close(db);
}

QStringList leftovers(const QString& dir)
{
    return QDir(dir).entryList({"*.restoring*", "*.part*"}, QDir::Files);
}
} // namespace

// A restore killed midway leaves its copy and the copy's journal; the next
// restore of a good backup clears them first and succeeds, leaving nothing.
TEST(BookFiles, ARestoreAfterAKilledOneTakesAGoodBackup)
{
    TARN_EMBEDDED_ONLY("the embedded server's restore copies");
    TestHome home;
    home.createUserDB("VexaFund_A",
        accountSetSchema()
            + "create table T_Big(KeyID integer primary key, Data blob);"
              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000)"
              " insert into T_Big select i, randomblob(200) from n;");
    home.createUserDB(
        "VexaFund_B", accountSetSchema() + "insert into T_Options(KeyID, Name, TxtValue) values(900, 'Marker', 'B');");
    LinkData().CloseAll();
    const QString a = home.path() + "/a.mdk", b = home.path() + "/b.mdk";
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_A", a, &error)) << error.toStdString();
    ASSERT_TRUE(Server().backup("VexaFund_B", b, &error)) << error.toStdString();

    const QString target = Server().fileOf("VexaFund_T");
    leaveKilledRestore(a, target, home.path() + "/scratch.db");
    ASSERT_EQ(leftovers(home.dataDir()).size(), 2);

    EXPECT_TRUE(Server().restore(b, "VexaFund_T", &error)) << error.toStdString();
    EXPECT_EQ(leftovers(home.dataDir()), QStringList());
    ASSERT_TRUE(Server().open("check", "VexaFund_T", &error)) << error.toStdString();
    {
        QSqlQuery q(QSqlDatabase::database("check"));
        ASSERT_TRUE(q.exec("select TxtValue from T_Options where KeyID=900") && q.next());
        EXPECT_EQ(q.value(0).toString(), "B");
    }
    QSqlDatabase::database("check").close();
    QSqlDatabase::removeDatabase("check");
}

// What stops a restore is said in Chinese, never in SQLite's words; a refused
// restore leaves no copy behind.
TEST(BookFiles, RestoreRefusalsSayWhatIsWrong)
{
    TARN_EMBEDDED_ONLY("the embedded server's restore copies");
    TestHome home;
    home.createUserDB("VexaFund_G", accountSetSchema());
    LinkData().CloseAll();
    const QString good = home.path() + "/good.mdk";
    QString error;
    ASSERT_TRUE(Server().backup("VexaFund_G", good, &error)) << error.toStdString();
    // Something in the way of the copy's journal that is not a file: SQLite
    // itself would only say "unable to open database file".
    const QString copy = Server().fileOf("VexaFund_X") + ".restoring";
    ASSERT_TRUE(QDir().mkpath(copy + "-journal"));
    const QString garbage = home.path() + "/garbage.mdk";
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x'));
    }
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {good, "无法删除上次恢复留下的临时文件：" + copy},
        {garbage, "备份文件已损坏或不是本软件的备份文件。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString error;
        EXPECT_FALSE(Server().restore(c.file, "VexaFund_X", &error));
        EXPECT_EQ(error, c.message);
        EXPECT_FALSE(Server().exists("VexaFund_X"));
        EXPECT_EQ(leftovers(home.dataDir()), QStringList());
        QDir(copy + "-journal").removeRecursively();
    }
    // Once the way is clear the same backup restores.
    EXPECT_TRUE(Server().restore(good, "VexaFund_X", &error)) << error.toStdString();
}
