/*
 * Exercises SingleInstance in two ways. Under a key, a copy that listens receives
 * activateRequested when another copy calls notifyRunning, and a second listen under the same live
 * name fails. Under a program home, acquire lets exactly one of several processes win, takes over
 * the lock of a killed winner, and reports an unusable folder with a reason instead of as "already
 * running". The race tests start this same executable with a gtest filter that selects only the
 * disabled child test. They pass home and key through TARN_RACE_HOME and TARN_RACE_KEY and read
 * the child's WON or LOST from its standard output.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

TEST(SingleInstance, SecondStartActivatesTheFirst)
{
    // The process id in the key keeps test runs on the same machine from meeting under one name.
    const QString key = QStringLiteral("TarnTestSingle%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    SingleInstance nobody(key + "x");
    // Before anyone listens, notifyRunning gives up after its 200 ms timeout.
    EXPECT_FALSE(nobody.notifyRunning(200)); // nothing listens under that name
    ASSERT_TRUE(first.listen());
    QSignalSpy activated(&first, &SingleInstance::activateRequested);
    SingleInstance second(key);
    EXPECT_TRUE(second.notifyRunning(1000));
    QElapsedTimer t;
    t.start();
    // The signal is delivered through the event loop, so events are pumped for up to three seconds
    // until the spy sees it.
    while (activated.isEmpty() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(activated.count(), 1);
}

TEST(SingleInstance, ALiveCopysSocketIsNeverTakenOver)
{
    const QString key = QStringLiteral("TarnTestLive%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    ASSERT_TRUE(first.listen());
    QSignalSpy activated(&first, &SingleInstance::activateRequested);
    SingleInstance intruder(key);
    EXPECT_FALSE(intruder.listen()); // somebody answers: the name stays with the first
    SingleInstance third(key);
    EXPECT_TRUE(third.notifyRunning(1000));
    QElapsedTimer t;
    t.start();
    while (activated.isEmpty() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(activated.count(), 1) << "the first copy can still be reached";
}

// One contender of the start race below: takes the program home's lock, says
// whether it won, and holds on long enough for every other one to try.
TEST(SingleInstanceChild, DISABLED_Contend)
{
    // Runs only when started by the race tests below, which set both variables.
    SingleInstance single(qEnvironmentVariable("TARN_RACE_KEY"));
    const bool won = single.acquire(qEnvironmentVariable("TARN_RACE_HOME"));
    std::printf("%s\n", won ? "WON" : "LOST");
    // Flushed at once so the parent can read the verdict while the winner is still holding on,
    // before it is killed.
    std::fflush(stdout);
    // Only the winner waits 2.5 s; losers end immediately, so every contender tries while the lock
    // is held.
    if (won) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

TEST(SingleInstance, OfCopiesStartedTogetherExactlyOneRuns)
{
    QTemporaryDir home;
    const QString key = QStringLiteral("TarnTestRace%1").arg(QCoreApplication::applicationPid());
    // Three rounds reuse the same home and key, so each round also needs the previous winner's
    // lock to be released when its process ended.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> copies;
        // All eight processes are started before any is waited for, so they contend at the same
        // time.
        for (int i = 0; i < 8; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TARN_RACE_HOME", home.path());
            env.insert("TARN_RACE_KEY", key);
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SingleInstanceChild.DISABLED_Contend", "--gtest_also_run_disabled_tests"});
            copies.push_back(std::move(p));
        }
        int won = 0, lost = 0;
        for (auto& p : copies) {
            // A copy that does not finish within 30 s aborts the whole test here.
            ASSERT_TRUE(p->waitForFinished(30000));
            const QByteArray out = p->readAllStandardOutput();
            // contains() yields a bool, so each copy adds 0 or 1 to each tally.
            won += out.contains("WON\n");
            lost += out.contains("LOST\n");
        }
        EXPECT_EQ(won, 1) << "round " << round;
        EXPECT_EQ(lost, 7) << "round " << round;
    }
}

TEST(SingleInstance, TheLockOfACopyThatDiedIsTakenOver)
{
    QTemporaryDir home;
    const QString key = QStringLiteral("TarnTestDead%1").arg(QCoreApplication::applicationPid());
    QProcess crashed;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARN_RACE_HOME", home.path());
    env.insert("TARN_RACE_KEY", key);
    crashed.setProcessEnvironment(env);
    crashed.start(QCoreApplication::applicationFilePath(),
        {"--gtest_filter=SingleInstanceChild.DISABLED_Contend", "--gtest_also_run_disabled_tests"});
    QByteArray out;
    // Reads until the verdict appears, or until no output arrives for 10 s.
    while (!out.contains("WON") && !out.contains("LOST") && crashed.waitForReadyRead(10000))
        out += crashed.readAllStandardOutput();
    ASSERT_TRUE(out.contains("WON")) << out.toStdString();
    // The child is killed while it holds the lock, so nothing of its own releases it.
    crashed.kill(); // leaves its lock file and socket behind
    ASSERT_TRUE(crashed.waitForFinished(5000));
    SingleInstance next(key);
    // The lock's owner is dead, so the new copy must win without another process giving it up.
    EXPECT_TRUE(next.acquire(home.path()));
    EXPECT_TRUE(next.holdsLock());
}

// A program home where no lock can be taken is not "another copy is running":
// the copy is told which folder is unusable and why; only a lock another
// process holds means "already running".
TEST(SingleInstance, AnUnusableHomeIsNamedWithItsReason)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("TarnFund是一个文件");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString readOnly = dir.filePath("只读");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // If the folder is still writable after this, the read-only case cannot be tested and is
    // skipped.
    const bool permissionsHold = !QFileInfo(readOnly).isWritable(); // not for root
    const QString tail = "\n请检查该文件夹，或用环境变量TARNFUND_HOME指定另一个文件夹后再运行本系统。";
    const struct {
        QString home;
        QString reason;
    } cases[] = {
        {file, "这是一个文件，不是文件夹。"},
        {file + "/Home", "无法创建该文件夹。"},
        {readOnly, "没有在该文件夹中写入文件的权限。"},
    };
    const QString key = QStringLiteral("TarnTestHome%1").arg(QCoreApplication::applicationPid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        if (c.home == readOnly && !permissionsHold)
            continue; // the superuser writes everywhere
        SingleInstance single(key);
        QElapsedTimer t;
        t.start();
        // Each unusable home must fail fast, hold no lock, and name the folder with native
        // separators, its reason and the fixed advice.
        EXPECT_FALSE(single.acquire(c.home));
        EXPECT_FALSE(single.holdsLock());
        EXPECT_EQ(
            single.homeProblem(), "程序目录不能使用：" + QDir::toNativeSeparators(c.home) + "\n" + c.reason + tail);
        EXPECT_LT(t.elapsed(), 1000) << "no waiting for a copy that cannot exist";
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A usable home: the first copy runs, the second one finds it running.
    const QString good = dir.filePath("Home");
    SingleInstance first(key);
    // The folder does not exist yet, so acquire has to create it.
    ASSERT_TRUE(first.acquire(good));
    EXPECT_TRUE(first.homeProblem().isEmpty());
    SingleInstance second(key);
    // The second copy fails, but its empty homeProblem is what tells "already running" apart from
    // an unusable home.
    EXPECT_FALSE(second.acquire(good));
    EXPECT_TRUE(second.homeProblem().isEmpty()) << "already running is not an unusable home";
}
