// gtest main. Suites of the widget layer and above run over a QApplication with
// the real windows behind the seams, so widgets can be created headlessly; the
// suites below the widgets run over a QGuiApplication and link no QtWidgets.
#ifdef TARN_TEST_WIDGETS
#include <QApplication>

#include "SysWaitingForm.h"
#include "TestWindows.h"
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include "TestPg.h"

namespace {
// Removes this process's PostgreSQL database (and a cluster it started) after
// the last test, while the application still exists.
class PgClusterRelease : public ::testing::Environment {
public:
    void TearDown() override { ReleasePgCluster(); }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Tarnel资金管理系统"));
#ifdef TARN_TEST_WIDGETS
    InstallWindowServices();
    InstallTestWindowResets();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PgClusterRelease);
    return RUN_ALL_TESTS();
}
