// The navigator pages inside the main window: the module strip's hit areas and
// cursors, the links and pictures that run the main window's commands (with
// their refusals), the exit question, and pictures of every page and of the
// reminder window for a look by eye (TARN_SHOT_DIR).
#include "Navigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "AppPaths.h"
#include "FundMain.h"
#include "ListRemind.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "ModalDriver.h"
#include "NavigatorArt.h"
#include "PermitPub.h"
#include "ReminderTestSupport.h"
#include "ScreenLook.h"
#include "SysNavigator.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

class Navigator : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2026, 12, 20));
        form = std::make_unique<TFundMainForm>();
        driver.then([](QDialog* d) { d->findChild<QPushButton*>("btnOK")->click(); }).then([](QDialog* d) {
            d->findChild<QPushButton*>("btnOK")->click();
        });
    }
    void TearDown() override
    {
        form->mdiArea()->closeAllSubWindows();
        form.reset();
    }
    void start()
    {
        ASSERT_TRUE(form->startUp()) << home.prompt().texts().join("|").toStdString();
        home.prompt().clear();
    }
    TNavigatorForm* navigator() { return qobject_cast<TNavigatorForm*>(WindowRegistry::findOpen("NavigatorForm")); }
    QSettings ini() { return QSettings(GetIniFileName(), QSettings::IniFormat); }
    // Shows the window, checks that no label is cut and keeps a picture when asked.
    void look(QWidget* w, const QString& name) { LookAt(w, name); }
    TestHome home;
    ModalDriver driver;
    std::unique_ptr<TFundMainForm> form;
};

TEST_F(Navigator, OpensAtStartOnAStoredModuleOutOfRangeAsTheFirst)
{
    ini().setValue("NavigatorForm/ModIndex", 9);
    start();
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->windowTitle(), "操作导航");
    EXPECT_EQ(nav->size(), QSize(776, 451));
    EXPECT_EQ(nav->ModIndex(), 0);
    EXPECT_EQ(nav->LabelModName->text(), "基础资料");
    EXPECT_EQ(nav->LabelModName->pos(), QPoint(78, 121));
    EXPECT_TRUE(nav->ImageMod[0]->isVisible());
    EXPECT_TRUE(nav->Panels[0]->isVisible());
    EXPECT_EQ(nav->LabelTitle->text(), "Tarnel资金管理软件");
    EXPECT_EQ(nav->LabelCorpName->text(), "使用单位：" + FundOptions().GetStr(Opt::CorpName));
    EXPECT_EQ(nav->LabelYearMon->text(), "启用日期：2026年1月");
    EXPECT_EQ(FundOptions().GetStr(Opt::CorpName), "杭州恒信商贸有限公司");

    // A module chosen is remembered when the page closes.
    nav->StripMouseDown(QPoint(60, 110 + 3 * 44 + 20));
    EXPECT_EQ(nav->ModIndex(), 3);
    nav->close();
    EXPECT_EQ(ini().value("NavigatorForm/ModIndex").toInt(), 3);
}

TEST_F(Navigator, TheStripChoosesModulesByItsHitAreas)
{
    start();
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    const struct {
        QPoint at;
        int module; // -1: nothing changes
        Qt::CursorShape cursor;
    } cases[] = {
        {{60, 130}, 0, Qt::PointingHandCursor},
        {{60, 150}, 0, Qt::ArrowCursor}, // the gap below the first button counts for it
        {{60, 160}, 1, Qt::ArrowCursor},
        {{60, 175}, 1, Qt::PointingHandCursor},
        {{60, 306}, 4, Qt::PointingHandCursor},
        {{60, 330}, 5, Qt::ArrowCursor},
        {{60, 369}, 5, Qt::ArrowCursor},
        {{60, 110}, -1, Qt::ArrowCursor},
        {{60, 380}, -1, Qt::ArrowCursor},
        {{190, 130}, -1, Qt::ArrowCursor},
        {{60, 410}, -1, Qt::PointingHandCursor},
    };
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.at.x()).arg(c.at.y()).toStdString());
        EXPECT_EQ(nav->StripCursor(c.at), c.cursor);
        if (c.at.y() > 398 && c.at.y() < 420)
            home.prompt().answerButton(MsgButton::No);
        QTest::mouseClick(nav->ImageLeft, Qt::LeftButton, {}, c.at);
        if (c.module >= 0)
            expected = c.module;
        EXPECT_EQ(nav->ModIndex(), expected);
        EXPECT_TRUE(nav->Panels[expected]->isVisible());
        EXPECT_EQ(nav->LabelModName->y(), 110 + expected * 44 + 11);
    }
}

TEST_F(Navigator, DecliningTheExitKeepsTheProgramAndAcceptingEndsIt)
{
    start();
    form->show();
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    home.prompt().answerButton(MsgButton::No);
    QTest::mouseClick(nav->ImageLeft, Qt::LeftButton, {}, QPoint(60, 410));
    EXPECT_EQ(home.prompt().texts(), QStringList {"是否确认退出Tarnel资金管理软件？"});
    EXPECT_EQ(home.prompt().lastCaption(), "询问");
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(navigator(), nullptr);

    // Yes: the backup reminder asks (never backed up), then the program ends.
    home.prompt().clear();
    FundOptions().SetInt("BackupOption", 1);
    home.prompt().answerButton(MsgButton::Yes).answerButton(MsgButton::No);
    QTest::mouseClick(nav->ImageLeft, Qt::LeftButton, {}, QPoint(60, 410));
    QCoreApplication::processEvents();
    EXPECT_EQ(home.prompt().texts(), (QStringList {"是否确认退出Tarnel资金管理软件？", "退出前是否备份帐套数据？"}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Navigator, LinksAndPicturesRunTheMainWindowsCommands)
{
    start();
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    auto* link = nav->findChild<TNavLink*>("LinkActionListAccount");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), "资金账户");
    EXPECT_EQ(nav->findChild<TNavLink*>("LinkActionListItemTp")->text(), UDNames.ItemTp);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(IsFormOpen("ListAccountForm"));

    nav->ShowModule(2);
    auto* picture = nav->Panels[2]->findChild<TNavPicture*>("ImageBRepay");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(IsFormOpen("BillBRepayForm"));
    EXPECT_EQ(nav->Panels[2]->findChildren<TNavPicture*>().size(), 11);

    // The flow page from its command, and its report link.
    form->action("ActionNavigatorX")->trigger();
    auto* flow = qobject_cast<TSysNavigatorForm*>(WindowRegistry::findOpen("SysNavigatorForm"));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->size(), QSize(780, 466));
    auto* rpt = flow->findChild<TNavLink*>("TBXLinkRpt010");
    ASSERT_NE(rpt, nullptr);
    EXPECT_EQ(rpt->text(), "应付账款汇总表");
    EXPECT_EQ(flow->findChild<TNavLink*>("TBXLinkFunc001")->text(), "工作提示表");
    EXPECT_EQ(flow->findChildren<TNavPicture*>().size(), 18);
    QTest::mouseClick(flow->findChild<TNavPicture*>("ImageRemind"), Qt::LeftButton);
    EXPECT_TRUE(IsFormOpen("ListRemindForm"));
    QTest::mouseClick(flow->findChild<TNavLink*>("TBXLinkFunc001"), Qt::LeftButton);
    EXPECT_TRUE(IsFormOpen("SysReminderForm"));
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    // A link turns red under the mouse and navy again when it leaves.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(rpt, &enter);
    EXPECT_TRUE(rpt->isHot());
    EXPECT_EQ(rpt->palette().color(QPalette::WindowText), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rpt, &leave);
    EXPECT_EQ(rpt->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
}

TEST_F(Navigator, ALinkTheOperatorMayNotUseIsRefusedAndNothingOpens)
{
    start();
    // Operator 3 may see the reminder definitions only.
    ASSERT_TRUE(LoginWithRights(3, QByteArray("[Operator3]\r\nListRemindForm=1\r\n")));
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    const int open = int(form->mdiArea()->subWindowList().size());
    QTest::mouseClick(nav->findChild<TNavLink*>("LinkActionListAccount"), Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {"您对本模块没有\"查看\"权限，不能打开本模块。"});
    EXPECT_FALSE(IsFormOpen("ListAccountForm"));
    home.prompt().clear();
    nav->ShowModule(4);
    QTest::mouseClick(nav->findChild<TNavLink*>("LinkActionFileReminder"), Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {"您对本模块没有\"执行\"权限，不能执行本模块。"});
    EXPECT_FALSE(IsFormOpen("SysReminderForm"));
    EXPECT_EQ(form->mdiArea()->subWindowList().size(), open);
    home.prompt().clear();
    QTest::mouseClick(nav->findChild<TNavLink*>("LinkActionListRemind"), Qt::LeftButton);
    EXPECT_TRUE(IsFormOpen("ListRemindForm"));
}

// Beside its links the reminder module shows what is due today: the numbers
// the reminder window's pages list (receivables past due, bills to audit,
// periodic transactions, memo reminders); each line opens its page.
TEST_F(Navigator, TheReminderModuleCountsWhatIsDueAndEachLineOpensItsPage)
{
    start();
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    const struct {
        int page;
        const char* caption;
        const char* unit;
    } lines[TNavigatorForm::kDueCount] = {
        {TSysReminderForm::RInvo, "到期应收款", "笔"},
        {TSysReminderForm::Unaudi, "待审核单据", "张"},
        {TSysReminderForm::Trading, "到期定期交易", "笔"},
        {TSysReminderForm::Remind, "今日备忘提醒", "条"},
    };
    // One more memo for today, without days of notice, so that its count moves.
    ASSERT_TRUE(ExecSQL("insert into T_Remind(KeyID, Name, RemindFlag, RemindDate, DayQty, PrivateFlag, RemindOpID, "
                        "Remark, Closed) values(900, '导航测试', 0, ?, null, 0, 1, '', 0)",
        {Clock::today().toString(Qt::ISODate)}));
    auto counts = [&lines] {
        auto reminder = OpenReminderForm(Clock::today());
        reminder->overdueBox(TSysReminderForm::RInvo)->setChecked(true);
        QList<int> n;
        for (const auto& l : lines)
            n << reminder->data(l.page)->recordCount();
        return n;
    };
    const QList<int> expected = counts();
    nav->ShowModule(4);
    for (int k = 0; k < TNavigatorForm::kDueCount; ++k) {
        ASSERT_NE(nav->DueLinks[k], nullptr) << k;
        EXPECT_GT(expected[k], 0) << k; // the sample has some of each
        EXPECT_TRUE(nav->DueLinks[k]->isVisible()) << k;
        EXPECT_EQ(nav->DueLinks[k]->text(),
            QString::fromUtf8(lines[k].caption) + "：" + QString::number(expected[k])
                + QString::fromUtf8(lines[k].unit));
    }
    look(nav, "NavigatorForm-due");
    // Each line opens the window on its page, listing as many rows as it said.
    for (int k = 0; k < TNavigatorForm::kDueCount; ++k) {
        QTest::mouseClick(nav->DueLinks[k], Qt::LeftButton);
        auto* reminder = qobject_cast<TSysReminderForm*>(WindowRegistry::findOpen("SysReminderForm"));
        ASSERT_NE(reminder, nullptr) << k;
        EXPECT_EQ(reminder->PageControl->currentIndex(), lines[k].page) << k;
        EXPECT_EQ(reminder->data(lines[k].page)->recordCount(), expected[k]) << k;
        WindowRegistry::activateChild(nav);
    }
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    // What changes is counted again when the module is shown.
    ASSERT_TRUE(ExecSQL("delete from T_Remind where KeyID=900"));
    nav->ShowModule(0);
    nav->ShowModule(4);
    EXPECT_EQ(nav->DueLinks[3]->text(), "今日备忘提醒：" + QString::number(expected[3] - 1) + "条");
    // An operator who may not open the reminder window sees no counts.
    ASSERT_TRUE(LoginWithRights(3, QByteArray("[Operator3]\r\nListRemindForm=1\r\n")));
    nav->ShowModule(0);
    nav->ShowModule(4);
    for (QLabel* l : nav->DueLinks)
        EXPECT_FALSE(l->isVisible());
}

TEST_F(Navigator, ReminderWindowOpensAtStartWhenAskedFor)
{
    ini().setValue("Reminder/ShowReminderForm", 1);
    start();
    EXPECT_TRUE(IsFormOpen("SysReminderForm"));
    EXPECT_TRUE(IsFormOpen("NavigatorForm"));
}

// Pictures of both navigator pages (every module) and every page of the
// reminder window, with no label cut short.
TEST_F(Navigator, Screens)
{
    start();
    TNavigatorForm* nav = navigator();
    ASSERT_NE(nav, nullptr);
    for (int m = 0; m < TNavigatorForm::kModuleCount; ++m) {
        nav->ShowModule(m);
        look(nav, QStringLiteral("NavigatorForm-%1").arg(m));
    }
    form->action("ActionNavigatorX")->trigger();
    look(WindowRegistry::findOpen("SysNavigatorForm"), "SysNavigatorForm");
    form->action("ActionFileReminder")->trigger();
    auto* reminder = qobject_cast<TSysReminderForm*>(WindowRegistry::findOpen("SysReminderForm"));
    ASSERT_NE(reminder, nullptr);
    reminder->resize(900, 520);
    for (int p = 0; p < TSysReminderForm::PageCount; ++p) {
        reminder->PageControl->setCurrentIndex(p);
        EXPECT_GT(reminder->data(p)->recordCount(), 0) << p;
        look(reminder, QStringLiteral("SysReminderForm-%1").arg(p));
    }
    form->action("ActionListRemind")->trigger();
    look(WindowRegistry::findOpen("ListRemindForm"), "ListRemindForm");
    auto* edit = CreateEditForm<TListRemindEditForm>();
    edit->OpenRecord(6);
    edit->show();
    look(edit, "ListRemindEditForm");
    delete edit;
}

} // namespace
