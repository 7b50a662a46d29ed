// The start-up sequence and the main window's account-set commands.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QSettings>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "AccountsSupport.h"
#include "AppOptions.h"
#include "Clock.h"
#include "DbServer.h"
#include "FundMain.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWUpgrade.h"
#include "PasswordHash.h"
#include "WindowRegistry.h"

namespace {
// Picks an account set in the account-set window and logs in as the operator
// (by name) with the password.
void login(ModalDriver& driver, const QString& code, const QString& op = "系统管理员", const QString& password = "")
{
    // Queues two handlers in order: the first selects the account set whose code matches, leaving
    // the selection as it was when none matches, and clicks OK; the second fills the operator
    // window.
    driver.then([code](QDialog* acc) {
        auto* grid = acc->findChild<TAccSetGrid*>("DBGridList");
        for (const AccSetRow& r : grid->rows()) {
            if (r.code == code)
                grid->selectKey(r.key);
        }
        Click(acc, "btnOK");
    });
    driver.then([op, password](QDialog* dlg) {
        auto* combo = dlg->findChild<QComboBox*>("DBLkupOperator");
        // findText gives -1 for an unknown name, and setCurrentIndex(-1) then leaves the combo
        // with no operator chosen.
        combo->setCurrentIndex(combo->findText(op));
        SetText(dlg, "EditPassword", password);
        Click(dlg, "btnOK");
    });
}

QString accountSetVersion()
{
    // Reads the version from whichever user database is connected at the moment of the call.
    return ReadAccountSetVersion(LinkData().UserDB());
}
} // namespace

TEST(Startup, FirstStartReachesTheMainWindowAsAdministrator)
{
    TestHome home;
    // The fixed date makes the caption's build text and the status bar's working date predictable.
    Clock::setFixedDate(QDate(2012, 5, 21));
    ModalDriver driver;
    QStringList listed;
    // The first dialog must be the account-set window; its codes are saved here and compared after
    // startUp, where a failed EXPECT also shows in the test.
    driver.then([&](QDialog* acc) {
        EXPECT_EQ(acc->objectName(), "SysLoginAccForm");
        listed = GridCodes(acc);
        auto* grid = acc->findChild<TAccSetGrid*>("DBGridList");
        EXPECT_EQ(grid->item(0, 1)->text(), "资金管理例子账");
        Click(acc, "btnOK");
    });
    driver.then([](QDialog* op) {
        EXPECT_EQ(op->objectName(), "SysLoginOpForm");
        Click(op, "btnOK"); // the administrator, without a password
    });
    TFundMainForm form;
    // On failure the prompt's texts are printed, since a refused start-up reports its reason
    // through them.
    ASSERT_TRUE(form.startUp()) << home.prompt().texts().join("|").toStdString();
    EXPECT_EQ(listed, QStringList {"Sample"});
    EXPECT_TRUE(driver.unexpected.isEmpty());
    EXPECT_EQ(form.windowTitle(), "Tarnel资金管理软件<版本：V2.37(Build:120521)>（登录账套：资金管理例子账）");
    EXPECT_EQ(form.statusText(0), "设定工作日期：2012-05-21");
    EXPECT_EQ(form.statusText(1), "操作员：系统管理员");
    EXPECT_EQ(CurrLogin.OpID, 1);
    EXPECT_EQ(CurrLogin.DBName, "Sample");
    // A successful login is expected to record the account set and the operator in the ini file.
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("LoginInfo/AccSetID").toInt(), 1);
    EXPECT_EQ(ini.value("LoginInfo/OpID").toInt(), 1);
    // CurrLogin and the fund options are global and outlive the test, so they are cleared here for
    // the tests after it.
    form.mdiArea()->closeAllSubWindows();
    FreeFundOptions();
    CurrLogin = TLoginInfo();
}

TEST(Startup, CancellingTheLoginQuits)
{
    TestHome home;
    ModalDriver driver;
    driver.then([](QDialog* acc) { Click(acc, "btnCancel"); });
    TFundMainForm form;
    // Cancelling the account-set window makes startUp return false without a main window.
    EXPECT_FALSE(form.startUp());
    FreeFundOptions();
}

class MainAccountsTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // The fixture logs in to an old account set and adds operator 2 with password "Pass" for
        // the operator-change test.
        oldKey = MakeOldAccountSet("OLD", "旧账套");
        AddOperator(2, "会计", "Pass");
        form = std::make_unique<TFundMainForm>();
        login(driver, "OLD");
        ASSERT_TRUE(form->startUp()) << home.prompt().texts().join("|").toStdString();
        // The navigator page the start opened is closed: these tests begin
        // without child windows, so switching asks nothing first.
        form->mdiArea()->closeAllSubWindows();
        // Processing events lets the closed child windows finish before the prompt is cleared, so
        // nothing they raise leaks into a test.
        QCoreApplication::processEvents();
        home.prompt().clear();
    }
    void TearDown() override
    {
        form->mdiArea()->closeAllSubWindows();
        // The main window is destroyed before the base fixture tears down what it set up.
        form.reset();
        AccountsTest::TearDown();
    }
    int oldKey = 0;
    ModalDriver driver;
    std::unique_ptr<TFundMainForm> form;
};

TEST_F(MainAccountsTest, EveryLoginLeavesTheAccountSetCurrent)
{
    // At start-up.
    EXPECT_EQ(form->windowTitle(), "Tarnel资金管理软件<版本：V2.37(Build:120521)>（登录账套：旧账套）");
    EXPECT_EQ(accountSetVersion(), "DBV261215");

    // After "打开账套" to another old account set.
    MakeOldAccountSet("OLD2", "旧账套二");
    // The old set is reconnected and given its own custom item name, so the check at the end shows
    // the switch loaded the new set's names instead of keeping these.
    LinkData().ConnectAccountSet(AccountSetDBName("OLD"), false);
    FundOptions().SetStr("UDName_Item", "旧的明细");
    FundOptions().Save();
    LoadUDNames();
    form->ApplyUDNames();
    login(driver, "OLD2");
    form->action("ActionFileOpenAS")->trigger();
    EXPECT_TRUE(driver.unexpected.isEmpty());
    EXPECT_EQ(CurrLogin.DBName, "OLD2");
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_OLD2");
    EXPECT_EQ(accountSetVersion(), "DBV261215");
    EXPECT_EQ(form->windowTitle(), "Tarnel资金管理软件<版本：V2.37(Build:120521)>（登录账套：旧账套二）");
    EXPECT_EQ(form->action("ActionListItem")->text(), "收支明细"); // the new account set's names
}

TEST_F(MainAccountsTest, CancelledSwitchReturnsToTheCurrentAccountSet)
{
    MakeAccountSet("A01", "一号账套");
    driver.then([](QDialog* acc) {
        auto* grid = acc->findChild<TAccSetGrid*>("DBGridList");
        grid->selectKey(1);
        // The handler clicks OK and then Cancel on the same window; the test expects four windows
        // in turn and the connection and login still on OLD afterwards.
        Click(acc, "btnOK"); // connects the sample, but the operator window is cancelled
        Click(acc, "btnCancel");
    });
    driver.then([](QDialog* op) { Click(op, "btnCancel"); });
    form->action("ActionFileOpenAS")->trigger();
    EXPECT_EQ(driver.shown, (QStringList {"SysLoginAccForm", "SysLoginOpForm", "SysLoginAccForm", "SysLoginOpForm"}));
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_OLD");
    EXPECT_EQ(CurrLogin.DBName, "OLD");
}

TEST_F(MainAccountsTest, ChangingTheOperator)
{
    // A plain widget registered as a list child gives the main window one child window, so the
    // change asks its question first.
    WindowRegistry::registerWindow("TListAreaForm", "ListAreaForm", [] { return new QWidget; });
    OpenListChild("TListAreaForm");
    home.prompt().answerButton(MsgButton::No);
    form->action("ActionFileChangeOperator")->trigger();
    EXPECT_EQ(home.prompt().texts(), QStringList {"更换操作员将关闭所有子窗口，是否继续？"});
    // After No, no new dialog opens: only the two from start-up were shown.
    EXPECT_EQ(driver.shown.size(), 2); // the two of the start

    QString caption;
    driver.then([&](QDialog* op) {
        caption = op->windowTitle();
        auto* combo = op->findChild<QComboBox*>("DBLkupOperator");
        combo->setCurrentIndex(combo->findText("会计"));
        // "pass" logs in as the operator whose password was set as "Pass", since case is ignored.
        SetText(op, "EditPassword", "pass");
        Click(op, "btnOK");
    });
    home.prompt().answerButton(MsgButton::Yes);
    form->action("ActionFileChangeOperator")->trigger();
    EXPECT_EQ(caption, "更换操作员");
    EXPECT_TRUE(form->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(CurrLogin.OpID, 2);
    EXPECT_EQ(form->statusText(1), "操作员：会计");

    // The password window works on the operator now logged in.
    driver.then([](QDialog* pw) {
        EXPECT_EQ(pw->objectName(), "SysChangePWForm");
        // The old password in upper case is accepted, and the new one with its confirmation in
        // another case passes and verifies as "neu".
        SetText(pw, "EditOldPassword", "PASS");
        SetText(pw, "EditNewPassword", "neu");
        SetText(pw, "EditNewPassword2", "NEU");
        Click(pw, "btnOK");
    });
    form->action("ActionFileChangePW")->trigger();
    EXPECT_TRUE(VerifyPassword("neu", Scalar(LinkData().UserDB(), "select Password from T_Operator where KeyID=2")));
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(MainAccountsTest, ManagementWindowAndItsAftermath)
{
    // Renaming the current account set shows in the caption afterwards.
    QString caption;
    driver.then([&](QDialog* m) {
        caption = m->windowTitle();
        // While the management window is open the user database is expected to be closed; it is
        // connected again after the window shuts.
        EXPECT_EQ(LinkData().userDatabase(), ""); // closed while the window is open
        auto* grid = m->findChild<TAccSetGrid*>("DBGridList");
        grid->reloadSelectCode("OLD");
        Click(m, "btnRename");
        Click(m, "btnExit");
    });
    // The scripted answers supply the new name and confirm the rename in turn.
    home.prompt().answerText("改过的名字").answerButton(MsgButton::Yes);
    form->action("ActionAccManage")->trigger();
    EXPECT_EQ(caption, "Tarnel资金管理系统-账套管理");
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_OLD");
    EXPECT_EQ(form->windowTitle(), "Tarnel资金管理软件<版本：V2.37(Build:120521)>（登录账套：改过的名字）");

    // Dropping the current account set for good: another one must be chosen.
    driver.then([](QDialog* m) {
        auto* grid = m->findChild<TAccSetGrid*>("DBGridList");
        grid->reloadSelectCode("OLD");
        Click(m, "btnDelete");
        Click(m, "btnRecycle");
        Click(m, "btnExit");
    });
    driver.then([](QDialog* recycle) {
        Click(recycle, "btnDeleteForever");
        Click(recycle, "btnExit");
    });
    // The login is queued after the management and recycle handlers, because dropping the current
    // set forces a new choice of account set and operator.
    login(driver, "Sample");
    home.prompt().answerButton(MsgButton::Yes).answerButton(MsgButton::Yes); // delete, then for good
    form->action("ActionAccManage")->trigger();
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(",").toStdString();
    // The old set's database no longer exists on the server.
    EXPECT_FALSE(Server().exists("VexaFund_OLD"));
    EXPECT_EQ(CurrLogin.DBName, "Sample");
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_Sample");
    EXPECT_EQ(form->windowTitle(), "Tarnel资金管理软件<版本：V2.37(Build:120521)>（登录账套：资金管理例子账）");
}
