#include "SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

TEST(SingleInstance, SecondStartActivatesTheFirst)
{
    const QString key = QStringLiteral("TarnTestSingle%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    SingleInstance nobody(key + "x");
    EXPECT_FALSE(nobody.notifyRunning(200)); // nothing listens under that name
    ASSERT_TRUE(first.listen());
    QSignalSpy activated(&first, &SingleInstance::activateRequested);
    SingleInstance second(key);
    EXPECT_TRUE(second.notifyRunning(1000));
    QElapsedTimer t;
    t.start();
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
    SingleInstance single(qEnvironmentVariable("TARN_RACE_KEY"));
    const bool won = single.acquire(qEnvironmentVariable("TARN_RACE_HOME"));
    std::printf("%s\n", won ? "WON" : "LOST");
    std::fflush(stdout);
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
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> copies;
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
            ASSERT_TRUE(p->waitForFinished(30000));
            const QByteArray out = p->readAllStandardOutput();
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
    while (!out.contains("WON") && !out.contains("LOST") && crashed.waitForReadyRead(10000))
        out += crashed.readAllStandardOutput();
    ASSERT_TRUE(out.contains("WON")) << out.toStdString();
    crashed.kill(); // leaves its lock file and socket behind
    ASSERT_TRUE(crashed.waitForFinished(5000));
    SingleInstance next(key);
    EXPECT_TRUE(next.acquire(home.path()));
    EXPECT_TRUE(next.holdsLock());
}
