// A program killed in the middle of a restore or a backup leaves the existing
// account sets intact: the server works on side files and renames them into
// place. One killed while saving bills loses none it reported saved.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

#include "AccountsSupport.h"
#include "AppHome.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "SqlTransaction.h"
#include "TestPg.h"

namespace {
// Runs in a child process: one restore or backup, then the child is killed by
// the parent (or finishes first).
const char* const kHomeVar = "TARN_CRASH_HOME";

// Returns "<integrity_check>/<Marker option>/<T_Big row count>", for example "ok/old/10", or ""
// when the file cannot be opened. A missing table shows as an empty part, as in "ok//".
QString integrity(const QString& file)
{
    // A fixed connection name is enough because the connection is removed before every return.
    const QString name = "crash_check";
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(file);
        // Read-only, so checking a file cannot repair or change what the killed child left.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            result = Scalar(db, "PRAGMA integrity_check") + "/"
                + Scalar(db, "select TxtValue from T_Options where Name='Marker'") + "/"
                + Scalar(db, "select count(*) from T_Big");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Starts the child, kills it as soon as `sideFile` appears; returns true when
// the kill came before the child had finished.
bool runAndKill(const QString& home, const QString& op, const QString& a, const QString& b, const QString& sideFile)
{
    // The child is this same test binary, run with only CrashChild.DISABLED_RestoreOrBackup. The
    // home directory, the operation and its two arguments reach it through environment variables.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kHomeVar, home);
    env.insert("TARN_CRASH_OP", op);
    env.insert("TARN_CRASH_A", a);
    env.insert("TARN_CRASH_B", b);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
        {"--gtest_filter=CrashChild.DISABLED_RestoreOrBackup", "--gtest_also_run_disabled_tests"});
    EXPECT_TRUE(child.waitForStarted());
    QElapsedTimer t;
    t.start();
    bool killed = false;
    // Polls for the side file every 200 microseconds, for at most 60 seconds. waitForFinished(0)
    // lets QProcess notice that the child has ended, so the loop also stops if the child finishes
    // first.
    while (child.state() != QProcess::NotRunning && t.elapsed() < 60000) {
        if (QFile::exists(sideFile)) {
            child.kill();
            killed = true;
            break;
        }
        QThread::usleep(200);
        child.waitForFinished(0);
    }
    // Waits for the killed or finished child to end before its exit status is read.
    child.waitForFinished(60000);
    // True only when the kill was sent and the child ended by crash; a child that finished before
    // the side file was seen gives false.
    return killed && child.exitStatus() == QProcess::CrashExit;
}
} // namespace

TEST(CrashChild, DISABLED_RestoreOrBackup)
{
    const QString home = qEnvironmentVariable(kHomeVar);
    // Without the home variable (as in a plain run with disabled tests enabled) the child test
    // does nothing.
    if (home.isEmpty())
        GTEST_SKIP();
    AppHome::setHomeDir(home);
    SetServer(nullptr);
    const QString op = qEnvironmentVariable("TARN_CRASH_OP");
    const QString a = qEnvironmentVariable("TARN_CRASH_A");
    const QString b = qEnvironmentVariable("TARN_CRASH_B");
    // Any operation other than "restore" runs a backup; for a restore a is the backup file and b
    // the database, and for a backup a is the database and b the output file.
    EXPECT_TRUE(op == "restore" ? Server().restore(a, b) : Server().backup(a, b));
}

TEST(Crash, KillingARestoreOrABackupLeavesAccountSetsIntact)
{
    TARN_EMBEDDED_ONLY("SQLite's files after a kill; test_bills_concurrency kills writers on both servers");
    TestHome home;
    ASSERT_TRUE(Server().create("VexaFund_OLD"));
    ASSERT_TRUE(Server().create("VexaFund_BIG"));
    // OLD is small, with 10 rows. BIG holds 150000 rows of 200 random bytes, about 30 MB of blob
    // data. Each gets a Marker option so integrity() can tell whose contents a file holds.
    for (const auto& [db, marker, rows] :
        {std::tuple {"VexaFund_OLD", "old", 10}, std::tuple {"VexaFund_BIG", "big", 150000}}) {
        ASSERT_TRUE(LinkData().ConnectAccountSet(db, false));
        ASSERT_TRUE(ExecSQLBatch(LinkData().UserDB(),
            QString("create table T_Options(KeyID integer primary key, Name text, TxtValue text);"
                    "insert into T_Options values(1, 'Marker', '%1');"
                    "create table Z_DBVersion(KeyID integer primary key, Version text);"
                    "insert into Z_DBVersion values(1, 'ASV120521');"
                    "create table T_Big(KeyID integer primary key, Data blob);"
                    "begin;"
                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < %2)"
                    " insert into T_Big select i, randomblob(200) from n;"
                    "commit;")
                .arg(marker)
                .arg(rows)));
    }
    // Connections are closed before the files are backed up and checked.
    LinkData().CloseAll();
    const QString big = home.path() + "/big.mdk";
    ASSERT_TRUE(Server().backup("VexaFund_BIG", big));
    const QString oldState = integrity(Server().fileOf("VexaFund_OLD"));
    const QString bigState = integrity(Server().fileOf("VexaFund_BIG"));
    // The baselines that later checks compare against.
    ASSERT_EQ(oldState, "ok/old/10");
    ASSERT_EQ(bigState, "ok/big/150000");

    // Restore over OLD, killed while the side file is being written or checked.
    const QString target = Server().fileOf("VexaFund_OLD");
    const bool restoreKilled = runAndKill(home.path(), "restore", big, "VexaFund_OLD", target + ".restoring");
    const QString afterRestore = integrity(target);
    // The only outcomes accepted are OLD's old contents, or BIG's contents when the child was not
    // killed; a file that is neither, or is damaged, fails.
    EXPECT_TRUE(afterRestore == oldState || (!restoreKilled && afterRestore == bigState)) << afterRestore.toStdString();
    // The side files must not make a database with the file's own name appear in the server's
    // list.
    EXPECT_FALSE(Server().databases().contains("VexaFund_OLD.db"));
    EXPECT_EQ(Server().databases(), (QStringList {"VexaFund_BIG", "VexaFund_OLD"}));

    // Backup over an existing backup file, killed while the side file is written.
    const QString out = home.path() + "/old.mdk";
    // An existing backup file that the killed backup then tries to replace.
    ASSERT_TRUE(Server().backup("VexaFund_OLD", out));
    const bool backupKilled = runAndKill(home.path(), "backup", "VexaFund_BIG", out, out + ".part");
    EXPECT_EQ(integrity(Server().fileOf("VexaFund_BIG")), bigState);
    BackupNames names;
    // Whether killed or not, the output file must read as a valid backup.
    ASSERT_EQ(Server().readBackupNames(out, &names), BackupCheck::Ok); // never a half-written file
    // Killed: the old backup is still there; finished: the new one replaced it.
    EXPECT_EQ(names.dataName, backupKilled ? "VexaFund_OLD" : "VexaFund_BIG");

    // What a killed run left behind does not stand in the way.
    EXPECT_TRUE(Server().restore(big, "VexaFund_OLD"));
    EXPECT_EQ(integrity(target), bigState);
    // The finished restore leaves no side file.
    EXPECT_FALSE(QFile::exists(target + ".restoring"));
    // Both outcomes pass the checks, so which one happened is printed.
    std::printf(
        "[ killed mid-restore: %s, mid-backup: %s ]\n", restoreKilled ? "yes" : "no", backupKilled ? "yes" : "no");
}

// Runs in a child process: saves bills one after another, each in its own
// transaction, and says which it saved once the commit has returned.
TEST(CrashChild, DISABLED_SaveBills)
{
    const QString home = qEnvironmentVariable(kHomeVar);
    if (home.isEmpty())
        GTEST_SKIP();
    AppHome::setHomeDir(home);
    SetServer(nullptr);
    ASSERT_TRUE(LinkData().ConnectAccountSet("VexaFund_K", false));
    QSqlDatabase db = LinkData().UserDB();
    // Up to 100000 bills; the parent kills the child long before it gets there.
    for (int i = 0; i < 100000; ++i) {
        const int key = NewKeyID("M_RInvo");
        // The header and its three lines share one transaction, so a kill leaves either the whole
        // bill or none of it.
        TransactionGuard tx(db);
        ASSERT_TRUE(tx.isActive());
        ASSERT_TRUE(ExecSQL(db,
            "insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, VoidFlag, RedFlag, "
            "TradTempFlag, OuterFlag, TotalAmt, TotalDoneAmt, DueDay) "
            "values(?, ?, '2026-12-13', 1, '2026-12-13 10:00:00', 0, 0, 0, 0, 0, 1234500, 0, 0)",
            {key, QString("K-%1").arg(key)}));
        for (int line = 1; line <= 3; ++line)
            ASSERT_TRUE(ExecSQL(db,
                "insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt) values(?, ?, ?, 4, '租金', 411500, 0)",
                {key, line, line}));
        ASSERT_TRUE(tx.commit());
        // A key is printed only after commit has returned, and stdout is flushed at once.
        // Otherwise text still in the buffer would be lost at the kill, and the parent would not
        // learn of a save that did happen.
        std::printf("SAVED %d\n", key);
        std::fflush(stdout);
    }
}

TEST(Crash, BillsSavedBeforeAKillAreAllThereAndTheFileIsSound)
{
    TARN_EMBEDDED_ONLY("SQLite's files after a kill; test_bills_concurrency kills writers on both servers");
    TestHome home;
    ASSERT_TRUE(RestoreDatabase(AppHome::resourceFile("VexaFund_Sample.mdk"), "VexaFund_K"));
    LinkData().CloseAll();
    const QString file = Server().fileOf("VexaFund_K");
    // A fixed seed makes the kill delays repeat from run to run.
    QRandomGenerator rng(1213);
    // Keeps every key reported saved over all rounds; all of them must still be there in every
    // later round.
    QList<int> saved;
    int killedMidway = 0;
    for (int round = 0; round < 100; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kHomeVar, home.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=CrashChild.DISABLED_SaveBills", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForStarted(10000));
        // Once it is saving, kill it at a random moment.
        QByteArray out;
        QElapsedTimer t;
        t.start();
        // Waits, for up to 20 seconds, until the child has reported its first save, so the kill
        // falls while it is saving.
        while (!out.contains("SAVED") && t.elapsed() < 20000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            out += child.readAllStandardOutput();
        }
        // Then waits a random time below 30000 microseconds (30 ms) before killing.
        QThread::usleep(rng.bounded(30000));
        child.kill();
        child.waitForFinished(10000);
        out += child.readAllStandardOutput();
        // Counts the rounds in which the kill actually ended the child.
        killedMidway += child.exitStatus() == QProcess::CrashExit;
        // Turns each "SAVED <key>" line into its key, so "SAVED 57" gives 57.
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("SAVED "))
                saved << line.mid(6).toInt();

        const QString name = "kill_check";
        {
            // Opened read-write, unlike integrity(), so SQLite can roll back what the killed
            // writer left, as the next child would see it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            ASSERT_EQ(Scalar(db, "PRAGMA integrity_check"), "ok") << "round " << round;
            // Counts how many reported keys are in the file. With none reported yet, "in (0)"
            // keeps the SQL valid and matches no bill.
            const QString found = Scalar(db,
                QString("select count(*) from M_RInvo where BillCode like 'K-%' and KeyID in (%1)")
                    .arg(saved.isEmpty() ? QString("0") : [&] {
                        QStringList keys;
                        for (int k : saved)
                            keys << QString::number(k);
                        return keys.join(',');
                    }()));
            EXPECT_EQ(found.toInt(), saved.size()) << "round " << round << ": a reported save is missing";
            // Any K- bill whose line count is not 3 would mean a transaction was partly kept.
            EXPECT_EQ(Scalar(db, "select count(*) from M_RInvo A where BillCode like 'K-%' and "
                                 "(select count(*) from M_RInvoS S where S.KeyID=A.KeyID) <> 3"),
                "0")
                << "round " << round << ": a bill without all its lines";
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Over 100 rounds, more than 100 saves must have been reported, and more than 90 rounds must
    // have ended by kill.
    EXPECT_GT(saved.size(), 100);
    EXPECT_GT(killedMidway, 90);
}
