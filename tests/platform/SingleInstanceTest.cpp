#include "SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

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
