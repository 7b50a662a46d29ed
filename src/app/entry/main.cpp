// Program entry: one running copy per program home, then the main window.
#include <QApplication>
#include <QDir>

#include "AppHome.h"
#include "AppStyle.h"
#include "FundMain.h"
#include "Prompt.h"
#include "SingleInstance.h"
#include "SysWaitingForm.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
#ifdef TARN_BUILD_RESOURCE_DIR
    if (qEnvironmentVariableIsEmpty("TARN_RESOURCE_DIR")
        && !QDir(QCoreApplication::applicationDirPath() + "/../share/tarnfund").exists())
        AppHome::setResourceDir(QStringLiteral(TARN_BUILD_RESOURCE_DIR));
#endif
    AppStyle::applyToApplication();
    InstallWindowServices();
    SingleInstance single;
    if (!single.acquire(AppHome::homeDir())) {
        if (single.homeProblem().isEmpty())
            return 0; // the running copy comes to the front
        // Nothing can run without its home: say which folder and why, and end
        // with a failure the caller (a desktop launcher, a script) can see.
        PromptMessage(MsgIcon::Error, single.homeProblem(), QStringLiteral("错误"), {MsgButton::Ok});
        return 2;
    }
    TFundMainForm mainForm;
    QObject::connect(&single, &SingleInstance::activateRequested, &mainForm, &TFundMainForm::activateFromOtherInstance);
    // A failure before the working state ends the program at once: the main
    // window is never left usable without a login.
    if (!mainForm.startUp())
        return 1;
    return app.exec();
}
