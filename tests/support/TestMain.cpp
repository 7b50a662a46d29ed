// gtest main with a QApplication, so widgets can be created headlessly.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Tarnel资金管理系统"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
