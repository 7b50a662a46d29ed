/*
 * Tests the fund program's start-up and main window with GoogleTest. EnsureCatalogue is first
 * tested on its own against first runs, old catalogues, locked or damaged catalogue files and
 * missing templates. MainWindowTest then builds a TFundMainForm, scripts the two login dialogs
 * through ModalDriver, and requires startUp() to succeed before each case. Each test owns a
 * TestHome whose prompt() records the messages the program shows and hands back queued answers, so
 * assertions compare message texts and counts. Child windows are supplied through WindowRegistry
 * factories and opened with OpenListChild, which keeps the window tests independent of the real
 * forms.
 */
#include "FundMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "AppOptions.h"
#include "Clock.h"
#include "DbServer.h"
#include "Desktop.h"
#include "HelpForm.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "ModalDriver.h"
#include "Report.h"
#include "ReportChart.h"
#include "ReportViewer.h"
#include "RptBase.h"
#include "ScreenLook.h"
#include "TestHome.h"
#include "TestPg.h"
#include "WindowRegistry.h"

namespace {
// Returns the catalogue's AccList table as "KeyID/DBName/AccName" strings ordered by KeyID, so a
// test can compare the whole list in one assertion. The sample alone reads as one string starting
// with "1/Sample/".
QStringList accListRows()
{
    QStringList rows;
    // The query runs on the catalogue connection that LinkData hands out, which is the same one
    // EnsureCatalogue fills.
    QSqlQuery q(LinkData().AccListDB());
    q.exec("select KeyID, DBName, AccName from AccList order by KeyID");
    while (q.next())
        rows << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
    return rows;
}

// Logs in at start-up: the first account set, the first operator (the
// administrator, without a password).
void loginWithDefaults(ModalDriver& driver)
{
    // findChild returns null when the dialog has no button named btnOK, so this click would then
    // crash rather than fail an assertion.
    const auto ok = [](QDialog* d) { d->findChild<QPushButton*>("btnOK")->click(); };
    // The two steps are used in the order the modal dialogs appear: the first accepts the
    // account-set choice, the second the operator login. The script must be queued before
    // startUp() opens them.
    driver.then(ok).then(ok);
}

// A child window that keeps unsaved work: it refuses to close until allowed.
class StubbornChild : public QWidget {
public:
    // Set by a test once the exit may go ahead; until then every close attempt on this widget is
    // refused.
    bool mayClose = false;

protected:
    // Ignoring the event is what makes closing its sub-window, and with it the main window, fail.
    void closeEvent(QCloseEvent* e) override
    {
        if (mayClose)
            e->accept();
        else
            e->ignore();
    }
};
} // namespace

// A fresh home has no catalogue, so the first call must create both the catalogue and the sample
// books, show no message, and list only the sample.
TEST(EnsureCatalogue, FirstRunRestoresCatalogueAndSample)
{
    TestHome home;
    ASSERT_TRUE(EnsureCatalogue());
    EXPECT_TRUE(Server().exists("VexaFundAccList"));
    EXPECT_TRUE(Server().exists("VexaFund_Sample"));
    EXPECT_EQ(accListRows(), QStringList {"1/Sample/资金管理例子账"});
    // On failure the streamed text shows every message that was raised, joined by "|".
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().texts().join("|").toStdString();
    // A second start finds the catalogue and changes nothing.
    ExecSQLText(LinkData().AccListDB(), "insert into AccList(KeyID, DBName, AccName) values(2, 'A01', '一号')");
    // Connections are closed so the second call starts as a new run of the program would.
    LinkData().CloseAll();
    ASSERT_TRUE(EnsureCatalogue());
    // Two rows prove the catalogue was kept, not rebuilt: a rebuild would leave only the sample
    // row.
    EXPECT_EQ(accListRows().size(), 2);
}

// An older version marker in DBVersion makes EnsureCatalogue rebuild the catalogue, so the extra
// row added before is gone afterwards.
TEST(EnsureCatalogue, OlderCatalogueIsRebuilt)
{
    TestHome home;
    ASSERT_TRUE(EnsureCatalogue());
    ExecSQLText(LinkData().AccListDB(), "insert into AccList(KeyID, DBName, AccName) values(2, 'A01', '一号')");
    ExecSQLText(LinkData().AccListDB(), "delete from DBVersion");
    ExecSQLText(LinkData().AccListDB(), "insert into DBVersion(Version) values('ASV060101')");
    LinkData().CloseAll();
    ASSERT_TRUE(EnsureCatalogue());
    EXPECT_EQ(accListRows(), QStringList {"1/Sample/资金管理例子账"});
}

TEST(EnsureCatalogue, ADamagedOrLockedCatalogueIsLeftAsItIs)
{
    // Skipped unless the embedded server is in use, since both cases act on its catalogue file
    // directly.
    TARN_EMBEDDED_ONLY("the embedded server's catalogue file, locked or damaged");
    TestHome home;
    ASSERT_TRUE(EnsureCatalogue());
    ExecSQLText(LinkData().AccListDB(), "insert into AccList(KeyID, DBName, AccName) values(2, 'A01', '一号')");
    LinkData().CloseAll();
    const QString file = Server().fileOf("VexaFundAccList");
    const QString sample = Server().fileOf("VexaFund_Sample");
    const QString text = "读取账套集数据库失败，没有做任何改动。";

    // Locked by another program for longer than the wait: told, nothing dropped.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-program");
        other.setDatabaseName(file);
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        // Exclusive locking mode plus an exclusive transaction that writes holds the file lock
        // until ROLLBACK, so EnsureCatalogue cannot read the catalogue while it lasts.
        ASSERT_TRUE(lock.exec("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(lock.exec("update AccList set AccName=AccName where KeyID=1"));
        // The call must fail, tell the user the general failure text, and add that the file is in
        // use by another user or program.
        EXPECT_FALSE(EnsureCatalogue());
        EXPECT_TRUE(home.prompt().lastText().startsWith(text)) << home.prompt().lastText().toStdString();
        EXPECT_TRUE(home.prompt().lastText().contains("正被其他用户或程序使用"));
        lock.exec("ROLLBACK");
        lock.finish();
        other.close();
    }
    // removeDatabase comes after the block so the QSqlDatabase and QSqlQuery that used the
    // connection are already destroyed.
    QSqlDatabase::removeDatabase("other-program");
    ASSERT_TRUE(EnsureCatalogue());
    // Once the lock is gone nothing was dropped: the second account set is still there.
    EXPECT_EQ(accListRows().size(), 2) << "the second account set is still listed";
    LinkData().CloseAll();

    // Damaged: told, and the file, the sample and the other books are untouched.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Opening ReadWrite does not truncate, so only the first 100 bytes are overwritten, which
        // breaks the SQLite header while the file keeps its length.
        f.write(QByteArray(100, 'x'));
    }
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    // The damaged bytes are kept so the test can show EnsureCatalogue wrote nothing to the file.
    const QByteArray before = damaged.readAll();
    damaged.close();
    home.prompt().clear();
    EXPECT_FALSE(EnsureCatalogue());
    // Exactly one message: the failure is reported once, with no follow-up prompt.
    EXPECT_EQ(home.prompt().count(), 1);
    EXPECT_TRUE(home.prompt().lastText().startsWith(text)) << home.prompt().lastText().toStdString();
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), before);
    EXPECT_TRUE(QFile::exists(sample));
}

// An empty resource directory means both templates are missing. Two messages are expected in this
// order, one for the sample and one for the catalogue, and no catalogue is created.
TEST(EnsureCatalogue, MissingOrDamagedTemplates)
{
    TestHome home;
    QTemporaryDir resources;
    AppHome::setResourceDir(resources.path());
    EXPECT_FALSE(EnsureCatalogue());
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"例子账文件不存在，不能创建例子账数据库。",
            "您的安装目录下缺少文件：\"VexaFundAccList.mdk\"，请重新安装后再运行本软件。"}));
    EXPECT_FALSE(Server().exists("VexaFundAccList"));

    home.prompt().clear();
    // A template that exists but is not a backup gives the invalid-backup message first, and the
    // create-failed message last.
    QFile bad(resources.path() + "/VexaFundAccList.mdk");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a backup");
    bad.close();
    EXPECT_FALSE(EnsureCatalogue());
    EXPECT_TRUE(home.prompt().texts().contains("您选择的备份文件不是有效的SQLite数据库的备份文件。"));
    EXPECT_EQ(home.prompt().lastText(), "创建账套集数据库失败。");
    EXPECT_FALSE(Server().exists("VexaFundAccList"));
}

// Each case starts logged in to the sample with the default operator, with an empty message
// record.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TFundMainForm>();
        loginWithDefaults(driver);
        // The two dialog steps must be queued before startUp(), because it opens the modal login
        // dialogs itself.
        ASSERT_TRUE(form->startUp()) << home.prompt().texts().join("|").toStdString();
        // Messages raised during start-up are cleared so each test sees only its own.
        home.prompt().clear();
    }
    void TearDown() override
    {
        // Sub-windows are closed before the form is destroyed, so child windows go first.
        form->mdiArea()->closeAllSubWindows();
        form.reset();
    }
    TestHome home;
    ModalDriver driver;
    std::unique_ptr<TFundMainForm> form;
};

TEST_F(MainWindowTest, CaptionStatusAndCommands)
{
    // The caption carries the version and the name of the account set logged in to.
    EXPECT_EQ(form->windowTitle(), "Tarnel资金管理软件<版本：V2.37(Build:120521)>（登录账套：资金管理例子账）");
    // The first status panel shows the working date, taken from Clock so a test that fixes the
    // date sees it here.
    EXPECT_EQ(form->statusText(0), "设定工作日期：" + Clock::today().toString(Qt::ISODate));
    EXPECT_EQ(form->statusText(1), "操作员：系统管理员");
    // Which books the program is on: the folder here, or the shared server.
    const PgSettings pg = TestOnPostgres() ? PgTestSettings() : PgSettings {};
    EXPECT_EQ(form->statusText(2),
        TestOnPostgres() ? "登录服务器：PostgreSQL：" + pg.describe()
                         : "登录服务器：本机：" + QDir::toNativeSeparators(ServerDataDir()));
    QDir().mkpath(QStringLiteral(TARN_APP_PREVIEW_DIR));
    form->resize(1280, 800);
    // A picture of the main window is saved per backend. save() returns false if the preview
    // folder cannot be written, which fails the test.
    EXPECT_TRUE(form->grab().save(
        QStringLiteral(TARN_APP_PREVIEW_DIR "/MainWindow-%1.png").arg(TestOnPostgres() ? "postgresql" : "sqlite")));
    // The total action count is fixed, so adding or removing a command means updating this number.
    EXPECT_EQ(form->actions().size(), 78);
    EXPECT_EQ(form->action("ActionNavigator")->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(form->action("ActionListItemTp")->text(), "收支类别");
    EXPECT_EQ(form->action("RptTowLayerIOFXAction")->text(), "实际收支多级分类分析表");
    EXPECT_EQ(form->action("ActionBReim")->property("category").toString(), "Bill");
    EXPECT_TRUE(form->action("ActionAccManage")->isVisible());
    QStringList menus;
    for (QAction* a : form->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList {"文件(&F)", "基础资料(&L)", "业务(&B)", "报表(&R)", "窗口(&W)", "帮助(&H)"}));

    // A bill command opens its window on a new bill; a window not built yet says so.
    home.prompt().clear();
    // A bill command must open its form without any message.
    form->action("ActionBRInvo")->trigger();
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    EXPECT_TRUE(IsFormOpen("BillRInvoForm"));
    form->action("ActionBReim")->trigger();
    EXPECT_TRUE(IsFormOpen("BillReimForm"));
    home.prompt().clear();
    form->action("RptAccountHZAction")->trigger();
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    EXPECT_TRUE(IsFormOpen("RptAccountHZForm"));
    form->action("RptCashFlowHZAction")->trigger();
    EXPECT_TRUE(IsFormOpen("RptCashFlowHZForm"));
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    form->action("ActionFileReminder")->trigger();
    EXPECT_TRUE(IsFormOpen("SysReminderForm"));
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    form->action("ActionFileRestore")->trigger();
    // The restore command opens nothing: it only tells the user to restart and restore from the
    // login window.
    EXPECT_EQ(home.prompt().lastText(), "请重新启动程序，在登录窗口中，通过点击\"恢复\"按钮来恢复您备份的账套数据。");
}

TEST_F(MainWindowTest, AdministratorOnlyCommands)
{
    // With an operator other than the one logged in at start-up, each of the three commands
    // refuses with the administrator-only message and does nothing more.
    CurrLogin.OpID = 2;
    for (const char* name : {"ActionFileOperator", "ActionFilePermitOp", "ActionAccManage"}) {
        home.prompt().clear();
        form->action(name)->trigger();
        EXPECT_EQ(home.prompt().texts(), QStringList {"只有\"系统管理员\"可以执行本功能。"}) << name;
    }
}

TEST_F(MainWindowTest, UserDefinedNamesRenameCommands)
{
    // The name must be set, saved, loaded and applied, in that order, before the action text
    // changes.
    FundOptions().SetStr("UDName_Item", "收支项目");
    FundOptions().Save();
    LoadUDNames();
    form->ApplyUDNames();
    EXPECT_EQ(form->action("ActionListItem")->text(), "收支项目");
    // A key that was never set keeps the command's default label.
    EXPECT_EQ(form->action("ActionListObject")->text(), "自定义项目二");
}

TEST_F(MainWindowTest, AWindowThatClosesItselfLeavesNoEmptyFrame)
{
    // Without the navigator page the start opened, the window is the only child.
    form->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    WindowRegistry::registerWindow("TListAreaForm", "ListAreaForm", [] {
        auto* w = new QWidget;
        // With WA_DeleteOnClose the widget deletes itself when it closes, and the frame around it
        // must go with it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    const struct {
        const char* how;
        bool byFrame;
    } cases[] = {{"the window closes itself", false}, {"the frame is closed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        OpenListChild("TListAreaForm");
        ASSERT_EQ(form->mdiArea()->subWindowList().size(), 1);
        QMdiSubWindow* sub = form->mdiArea()->subWindowList().first();
        if (c.byFrame)
            sub->close();
        else
            sub->widget()->close();
        // Three rounds of deferred deletes let a chain of deletions finish: the widget, then the
        // frame it leaves behind.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(form->mdiArea()->subWindowList().isEmpty());
    }
    WindowRegistry::clear();
}

TEST_F(MainWindowTest, CloseAllKeepsTheNavigator)
{
    // Factories stand in for the real navigator and area list, so the test sees only the close-all
    // rule.
    WindowRegistry::registerWindow("TNavigatorForm", "NavigatorForm", [] { return new QWidget; });
    WindowRegistry::registerWindow("TListAreaForm", "ListAreaForm", [] { return new QWidget; });
    OpenListChild("TListAreaForm");
    form->action("ActionFileNavigator")->trigger();
    ASSERT_EQ(form->mdiArea()->subWindowList().size(), 2);
    form->action("ActionWindowsCloseAll")->trigger();
    QCoreApplication::processEvents();
    const auto left = form->mdiArea()->subWindowList();
    ASSERT_EQ(left.size(), 1);
    // Close-all removes every sub-window except the navigator.
    EXPECT_EQ(left.first()->widget()->objectName(), "NavigatorForm");
    WindowRegistry::clear();
}

TEST_F(MainWindowTest, BackupAndExitReminder)
{
    // No backup ever made, BackupOption out of range: treated as 2 and asked.
    FundOptions().SetInt("BackupOption", 7);
    FundOptions().Save();
    home.prompt().answerButton(MsgButton::No);
    form->BackupReminder();
    EXPECT_EQ(home.prompt().texts(), QStringList {"退出前是否备份帐套数据？"});

    // Yes: the save dialog proposes code-yymmdd.mdk in Backup/, the backup is written.
    Clock::setFixedDate(QDate(2012, 5, 21));
    home.prompt().clear();
    const QString file = home.path() + "/mybackup.mdk";
    // The answers are taken in order: Yes to the backup question, then the file path to the save
    // dialog.
    home.prompt().answerButton(MsgButton::Yes).answerText(file);
    form->BackupReminder();
    ASSERT_GE(home.prompt().count(), 3);
    // The second request is the save dialog, and its value is the proposed path under the Backup
    // folder.
    EXPECT_TRUE(home.prompt().requests()[1].value.endsWith("/Backup/Sample-120521.mdk"));
    EXPECT_EQ(home.prompt().lastText(), "当前账套数据库备份成功。");
    EXPECT_EQ(FundOptions().GetDate("LastBackupDate"), QDate(2012, 5, 21));
    BackupNames names;
    // Reading the names back proves the file is a real backup of the sample books.
    EXPECT_EQ(Server().readBackupNames(file, &names), BackupCheck::Ok);
    EXPECT_EQ(names.dataName, "VexaFund_Sample");

    // Backed up today, every day: nothing asked. Option 0: nothing asked.
    home.prompt().clear();
    // A backup was made today, so nothing is asked. Then option 0 with an old date also asks
    // nothing, so the count stays 0.
    form->BackupReminder();
    FundOptions().SetInt("BackupOption", 0);
    FundOptions().SetDate("LastBackupDate", QDate(2000, 1, 1));
    form->BackupReminder();
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(MainWindowTest, ExitNeedsConfirmation)
{
    form->show();
    home.prompt().answerButton(MsgButton::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(home.prompt().lastText(), "是否确认退出Tarnel资金管理软件？");
    // Backup option 0 keeps the backup question from coming before the exit question.
    FundOptions().SetInt("BackupOption", 0);
    home.prompt().answerButton(MsgButton::Yes);
    EXPECT_TRUE(form->close());
}

TEST(MainWindowStart, UnusableDataDirectoryStops)
{
    // Skipped unless the embedded server is in use, since only it keeps a local data directory.
    TARN_EMBEDDED_ONLY("the embedded server's data directory");
    TestHome home;
    QFile blocker(home.path() + "/notadir");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        // The data root points at an ordinary file, so it cannot be used as a directory.
        ini.setValue("Server/DataRoot", home.path() + "/notadir");
    }
    // The current server is cleared so the DataRoot written above applies when startUp() sets the
    // server up again.
    SetServer(nullptr);
    TFundMainForm form;
    EXPECT_FALSE(form.startUp());
    ASSERT_EQ(home.prompt().count(), 1);
    EXPECT_TRUE(home.prompt().lastText().startsWith("SQLite数据目录不可用，请首先检查数据目录后再运行本系统。"));
}

TEST(MainWindowStart, GarbageIniValuesAreHarmless)
{
    TestHome home;
    {
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        // Values of the wrong type in every section must not produce a message or stop the start.
        ini.setValue("Reminder/ShowReminderForm", "garbage");
        ini.setValue("SysOptions/BackupDir", "\x01\x02");
        ini.setValue("LoginInfo/AccSetID", "abc");
    }
    TFundMainForm form;
    ModalDriver driver;
    loginWithDefaults(driver);
    EXPECT_TRUE(form.startUp());
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().texts().join("|").toStdString();
}

TEST(MainWindowStart, AFailedStartQuitsWithoutTheExitQuestion)
{
    // The account-set window cancelled: the program ends, nothing more is asked
    // and the window can never be used without a login.
    TestHome home;
    TFundMainForm form;
    ModalDriver driver;
    // Rejecting the first dialog cancels the account-set choice, so startUp() fails before any
    // login.
    driver.then([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(form.startUp());
    EXPECT_FALSE(form.isVisible());
    // close() succeeds at once, without the exit question, and no account set is recorded in
    // CurrLogin.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().texts().join("|").toStdString();
    EXPECT_TRUE(CurrLogin.DBName.isEmpty());
}

TEST_F(MainWindowTest, AChildThatKeepsItsWorkCancelsTheExitBeforeTheQuestion)
{
    form->show();
    StubbornChild* child = nullptr;
    // The factory keeps a pointer to the child it made, so the test can later let it close.
    WindowRegistry::registerWindow("TListAreaForm", "ListAreaForm", [&child] { return child = new StubbornChild; });
    ASSERT_NE(OpenListChild("TListAreaForm"), nullptr);
    // The child's refusal cancels the exit before the confirmation question is asked.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(home.prompt().count(), 0) << "no exit question while a child refuses";
    EXPECT_EQ(form->mdiArea()->subWindowList().size(), 1);

    // Once the child allows closing, the exit goes ahead after exactly one question.
    child->mayClose = true;
    FundOptions().SetInt("BackupOption", 0);
    home.prompt().answerButton(MsgButton::Yes);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(home.prompt().texts(), QStringList {"是否确认退出Tarnel资金管理软件？"});
}

TEST_F(MainWindowTest, NavigatorCommandsAndHelpOpenInTheProgram)
{
    // The start opened the module navigator; its command brings it forward.
    const auto active = [this] {
        QMdiSubWindow* sub = form->mdiArea()->activeSubWindow();
        return sub && sub->widget() ? sub->widget()->objectName() : QString();
    };
    ASSERT_TRUE(IsFormOpen("NavigatorForm"));
    form->action("ActionListArea")->trigger();
    EXPECT_EQ(active(), "ListAreaForm");
    form->action("ActionFileNavigator")->trigger();
    EXPECT_EQ(active(), "NavigatorForm");
    EXPECT_EQ(form->mdiArea()->subWindowList().size(), 2);
    // F12 without the flow page: the module navigator.
    form->action("ActionListArea")->trigger();
    form->action("ActionNavigator")->trigger();
    EXPECT_EQ(active(), "NavigatorForm");
    // With the flow page open, F12 brings it forward, and on it goes to the next window.
    form->action("ActionNavigatorX")->trigger();
    EXPECT_EQ(active(), "SysNavigatorForm");
    form->action("ActionNavigator")->trigger();
    EXPECT_NE(active(), "SysNavigatorForm");
    QAction* corner = nullptr;
    // The corner action is found by its label because it is not in the window's own action list.
    for (QAction* a : form->findChildren<QAction*>())
        if (a->text() == "导航(F12)")
            corner = a;
    ASSERT_NE(corner, nullptr);
    corner->trigger();
    EXPECT_EQ(active(), "SysNavigatorForm");
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();

    // Help needs no browser on the machine: it opens in the program's own window.
    RecordingDesktop desktop;
    home.prompt().clear();
    form->action("ActionHelpHelp")->trigger();
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_EQ(home.prompt().count(), 0);
    auto* help = form->findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "帮助");
    EXPECT_TRUE(help->browser()->toPlainText().contains("开始使用"));
    // Triggering help again must reuse the same window; there is only one THelpForm child.
    form->action("ActionHelpHelp")->trigger(); // the same window comes forward
    EXPECT_EQ(form->findChildren<THelpForm*>().size(), 1);
    help->close();
}

TEST_F(MainWindowTest, ChildWindowsOpenWholeAtTheirDesignedSize)
{
    // Geometry is checked against the viewport rectangle, the area a sub-window can take up.
    const QRect area = form->mdiArea()->viewport()->rect();
    ASSERT_GT(area.width(), 480);
    // Twelve windows opened one after another must all keep their designed 480x320 size and stay
    // inside the area.
    for (int i = 0; i < 12; ++i) {
        const QString cls = QStringLiteral("TChild%1").arg(i);
        WindowRegistry::registerWindow(cls, cls.mid(1), [] {
            auto* w = new QWidget;
            w->resize(480, 320);
            return w;
        });
        QWidget* w = OpenListChild(cls);
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), QSize(480, 320)) << i;
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(area.contains(sub->geometry())) << i << " at " << sub->x() << "," << sub->y();
    }
    // Windows without a designed size get a working size, also inside the area.
    WindowRegistry::registerWindow("TPlain", "Plain", [] { return new QWidget; });
    QWidget* plain = OpenListChild("TPlain");
    auto* sub = qobject_cast<QMdiSubWindow*>(plain->parentWidget());
    EXPECT_TRUE(area.contains(sub->geometry()));
    // A window with no size of its own is given a working size at least 480 wide.
    EXPECT_GE(plain->width(), 480);
}

// Once the user maximises a window, the windows opened after it join it:
// maximised, as large as the area, on top, the window before it behind.
TEST_F(MainWindowTest, NewWindowsOpenMaximisedWhenTheOthersAre)
{
    form->resize(1024, 700);
    QCoreApplication::processEvents();
    const QRect area = form->mdiArea()->viewport()->rect();
    const struct {
        const char* cls;
        QSize designed; // invalid: no size of its own
    } windows[] = {{"TMaxFirst", {480, 320}}, {"TMaxSized", {480, 320}}, {"TMaxPlain", {}}, {"TMaxLarge", {900, 600}}};
    for (const auto& c : windows) {
        const QSize size = c.designed;
        WindowRegistry::registerWindow(c.cls, QString::fromLatin1(c.cls).mid(1), [size] {
            auto* w = new QWidget;
            if (size.isValid())
                w->resize(size);
            return w;
        });
    }
    QWidget* first = OpenListChild(windows[0].cls);
    ASSERT_NE(first, nullptr);
    auto* firstSub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    firstSub->showMaximized();
    QCoreApplication::processEvents();
    // A maximised frame fills exactly the viewport rectangle; the windows opened after it are
    // compared with this same rectangle.
    ASSERT_EQ(firstSub->geometry(), area);
    for (const auto& c : windows) {
        if (&c == &windows[0])
            continue;
        QWidget* w = OpenListChild(c.cls);
        ASSERT_NE(w, nullptr) << c.cls;
        QCoreApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr) << c.cls;
        EXPECT_TRUE(sub->isMaximized()) << c.cls;
        EXPECT_EQ(sub->geometry(), area) << c.cls;
        EXPECT_EQ(form->mdiArea()->activeSubWindow(), sub) << c.cls;
        // The window fills its frame: nothing of the frame is left drawn small.
        EXPECT_GT(w->width(), area.width() * 9 / 10) << c.cls;
        EXPECT_GT(w->height(), area.height() * 8 / 10) << c.cls;
        // The windows behind it are covered whole: no title bar sticks out.
        for (QMdiSubWindow* other : form->mdiArea()->subWindowList()) {
            if (other != sub && other->isVisible()) {
                EXPECT_TRUE(sub->geometry().contains(other->geometry()))
                    << c.cls << " over " << other->windowTitle().toStdString();
            }
        }
    }
    // LookAt shows the window with maximised children.
    LookAt(form.get(), QStringLiteral("MainWindow-maximised-children"));
    // Restored, the next window opens at its own size again.
    form->mdiArea()->activeSubWindow()->showNormal();
    QCoreApplication::processEvents();
    WindowRegistry::registerWindow("TMaxAfter", "MaxAfter", [] {
        auto* w = new QWidget;
        w->resize(480, 320);
        return w;
    });
    QWidget* after = OpenListChild("TMaxAfter");
    QCoreApplication::processEvents();
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(after->parentWidget())->isMaximized());
    EXPECT_EQ(after->size(), QSize(480, 320));
}

// Every report command opens its window, which runs on the sample company
// without a message; the reports read best as a picture show their chart
// beside the table. With TARN_SHOT_DIR set each window is pictured there at
// the size it opens at.
TEST_F(MainWindowTest, EveryReportCommandOpensItsWindowAndRunsIt)
{
    // Only these report windows carry a chart beside the table; every other report must have none.
    const QSet<QString> charted = {"RptIODayHZForm", "RptIncomeOutgoHZForm", "RptItemTpIOHZForm", "RptDeptIOHZForm",
        "RptCashFlowHZForm", "RptFeeDuiBiForm"};
    form->resize(1280, 800);
    form->show();
    int reports = 0;
    for (QAction* a : form->actions()) {
        // Report commands are chosen by their category property, so a new report action is covered
        // without editing the test.
        if (a->property("category").toString() != "Report")
            continue;
        ++reports;
        const QString name = a->objectName();
        home.prompt().clear();
        a->trigger();
        EXPECT_TRUE(home.prompt().texts().isEmpty())
            << name.toStdString() << ": " << home.prompt().lastText().toStdString();
        QMdiSubWindow* sub = form->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << name.toStdString();
        auto* w = qobject_cast<TRptBaseGridForm*>(sub->widget());
        ASSERT_NE(w, nullptr) << name.toStdString();
        const QString window = w->objectName();
        // The report must be done running by the time the trigger returns.
        EXPECT_FALSE(w->IsRunning()) << window.toStdString();
        // The bars at the size the window opens at: no text cut short.
        LookAt(w, window, w->ReportViewer);
        // Every visible combo box or date edit in the filter bar must be at least as wide as its
        // minimum size hint, so no text is cut short.
        for (QWidget* c : w->m_pnlFilter->findChildren<QWidget*>()) {
            if (c->isVisibleTo(w) && (qobject_cast<QComboBox*>(c) || qobject_cast<QDateEdit*>(c))) {
                EXPECT_GE(c->width(), c->minimumSizeHint().width())
                    << window.toStdString() << ": " << c->objectName().toStdString();
            }
        }
        // The status tip must give the record count, in the form "共 N 条记录" with N as a number.
        EXPECT_TRUE(QRegularExpression("^共 \\d+ 条记录$").match(w->StatusBarTip->currentMessage()).hasMatch())
            << window.toStdString() << ": " << w->StatusBarTip->currentMessage().toStdString();
        EXPECT_EQ(w->ChartView != nullptr, charted.contains(window)) << window.toStdString();
        if (w->ChartView) {
            EXPECT_TRUE(w->ChartShown()) << window.toStdString();
            // A chart is only required to have content when the report returned rows.
            if (w->Report->recordset().rowCount() > 0) {
                EXPECT_FALSE(w->ChartView->chart().isEmpty()) << window.toStdString();
            }
        }
        sub->close();
        QCoreApplication::processEvents();
    }
    // The number of report commands is fixed, so adding a report means updating this count.
    EXPECT_EQ(reports, 31);
}

TEST_F(MainWindowTest, UserDefinedNamesApplyEvenWhenEmpty)
{
    // An empty saved name is applied as an empty label, not replaced by the default, while other
    // keys keep their defaults.
    FundOptions().SetStr("UDName_TradType", "");
    FundOptions().Save();
    LoadUDNames();
    form->ApplyUDNames();
    EXPECT_EQ(form->action("ActionListTradType")->text(), "");
    EXPECT_EQ(form->action("ActionListTraderTp")->text(), "往来单位类别一");
}
