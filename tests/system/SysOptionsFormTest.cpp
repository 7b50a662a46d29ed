// The options window driven as a user would: fields set, buttons clicked,
// messages read through the scripted prompt.
#include "SysOptionsForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "AppOptions.h"
#include "AppStyle.h"
#include "DbServer.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "AppPaths.h"
#include "PermitPub.h"
#include "SqlText.h"
#include "SysWindows.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {
// Ini keys that the form reads and writes in the settings file.
const QString kPageKey = QStringLiteral("SysOptions/ActivePageIndex");
const QString kBackupDirKey = QStringLiteral("SysOptions/BackupDir");

// SetUp builds account set T01 from two SQL scripts and a catalogue with two entries, so a rename
// can be checked to touch T01 only; it seeds the options, logs in as administrator on T01 and
// frees the cached options so the form loads these values.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.createUserDB(AccountSetDBName("T01"),
            SqlResource(":/sql/data/AccountSet.sql") + SqlResource(":/sql/data/AccountSetInit.sql"));
        QString error;
        ASSERT_TRUE(Server().create(kCatalogueDB, &error)) << error.toStdString();
        ASSERT_TRUE(LinkData().ConnectServer(".", kCatalogueDB, false, QString()));
        ASSERT_TRUE(ExecSQLBatch(LinkData().AccListDB(), SqlResource(":/sql/data/Catalogue.sql")));
        ASSERT_TRUE(ExecSQLText(
            LinkData().AccListDB(), "insert into AccList(KeyID, DBName, AccName) values(2, 'T01', '测试账套')"));
        ASSERT_TRUE(ExecSQLText(
            LinkData().AccListDB(), "insert into AccList(KeyID, DBName, AccName) values(3, 'T02', '别的账套')"));
        const std::pair<const char*, const char*> options[] = {
            {"AccSetName", "测试账套"},
            {"StartYear", "2012"},
            {"StartMonth", "5"},
            {"CorpName", "甲公司"},
            {"CorpURL", "example.cn"},
            {"SameMakeAudi", "1"},
            {"AudiAsSave", "1"},
            {"SameMakeVoid", "1"},
            {"ItemDefBrief", "1"},
            {"BillCodeByDate", "1"},
            {"AntiAudiQuery", "1"},
            {"RInvoDueDay", "30"},
            {"PInvoDueDay", "abc"},
            {"AutoSaveRptSet", "1"},
            {"BackupOption", "2"},
            {"BackupRemindDays", "10"},
            {"UDName_Object", "工程项目"},
        };
        for (const auto& [name, value] : options)
            put(name, value);
        CurrLogin = TLoginInfo {};
        CurrLogin.OpID = kAdminOpID;
        CurrLogin.DBName = QStringLiteral("T01");
        CurrLogin.AccName = QStringLiteral("测试账套");
        UDNames = TUDModuleName {};
        FreeFundOptions();
    }
    // Updates the option first and inserts only when no row was changed; the new key is max + 1,
    // or 1 on an empty table via coalesce; values are bound, so quotes in them need no escaping.
    static void put(const QString& name, const QString& value)
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare("update T_Options set TxtValue=? where Name=?");
        q.addBindValue(value);
        q.addBindValue(name);
        ASSERT_TRUE(q.exec());
        if (q.numRowsAffected() > 0)
            return;
        q.prepare("insert into T_Options(KeyID, Name, TxtValue) values((select coalesce(max(KeyID),0)+1 from T_Options), ?, ?)");
        q.addBindValue(name);
        q.addBindValue(value);
        ASSERT_TRUE(q.exec());
    }
    // nullopt when the row is missing or the query fails, so a missing option differs from an
    // empty text.
    static std::optional<QString> stored(const QString& name)
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare("select TxtValue from T_Options where Name=?");
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return std::nullopt;
        return q.value(0).toString();
    }
    // An empty string when the code is not in the catalogue or the query fails.
    static QString catalogueName(const QString& code)
    {
        QSqlQuery q(LinkData().AccListDB());
        q.prepare("select AccName from AccList where DBName=?");
        q.addBindValue(code);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }
    // A new QSettings per call reads the file as written now; an absent key gives an invalid
    // QVariant, which later tests check.
    static QVariant iniValue(const QString& key)
    {
        return QSettings(GetIniFileName(), QSettings::IniFormat).value(key);
    }
    static void setIni(const QString& key, const QVariant& value)
    {
        // QSettings writes to the file when it goes out of scope, before the next form reads it.
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue(key, value);
    }

    TestHome home;
};

TEST_F(OptionsWindow, ShowsTheStoredValuesOnEveryPage)
{
    // The overrides are stored before the form is built, since the form reads the options when it
    // is constructed.
    put("SameMakeAudi", "0"); // AudiAsSave 1 is then not shown ticked
    put("AntiAudiQuery", "5"); // only 1 ticks a box
    put("ItemDefBrief", "0");
    put("BackupOption", "7");
    put("LastBackupDate", "2012-05-21");
    setIni(kBackupDirKey, "/srv/备份");

    TSysOptionsForm f;
    EXPECT_EQ(f.objectName(), QStringLiteral("SysOptionsForm"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("选项（仅系统管理员可以更改）"));
    QStringList tabs;
    for (int i = 0; i < f.PageControl->count(); ++i)
        tabs << f.PageControl->tabText(i);
    EXPECT_EQ(tabs, (QStringList {"账套", "企业信息", "单据", "备份", "报表", "名称定义"}));

    EXPECT_EQ(f.EditAccCode->text(), QStringLiteral("T01"));
    EXPECT_TRUE(f.EditAccCode->isReadOnly());
    EXPECT_EQ(f.EditAccName->text(), QStringLiteral("测试账套"));
    EXPECT_EQ(f.SpinStartYear->value(), 2012);
    EXPECT_EQ(f.SpinStartMonth->value(), 5);
    EXPECT_TRUE(f.SpinStartYear->isReadOnly() && f.SpinStartMonth->isReadOnly());
    EXPECT_EQ(f.EditCorp[0]->text(), QStringLiteral("甲公司"));
    // Index 12 shows CorpURL; index 1 has no stored option and shows empty.
    EXPECT_EQ(f.EditCorp[12]->text(), QStringLiteral("example.cn"));
    EXPECT_EQ(f.EditCorp[1]->text(), QString());

    EXPECT_TRUE(f.rbSameMakeAudi0->isChecked());
    EXPECT_FALSE(f.chkAudiAsSave->isChecked());
    EXPECT_TRUE(f.rbSameMakeVoid1->isChecked());
    EXPECT_FALSE(f.chkItemDefBrief->isChecked());
    EXPECT_TRUE(f.chkBillCodeByDate->isChecked());
    EXPECT_FALSE(f.chkAntiAudiQuery->isChecked());
    EXPECT_EQ(f.SpinRInvoDueDay->value(), 30);
    // The "abc" stored in SetUp shows as 0.
    EXPECT_EQ(f.SpinPInvoDueDay->value(), 0) << "a stored text that is no number gives the default";

    EXPECT_EQ(f.EditLastBackup->text(), QStringLiteral("2012-05-21"));
    EXPECT_TRUE(f.rbBackup[2]->isChecked()) << "7 is shown as 2";
    EXPECT_EQ(f.SpinBackupDays->value(), 10);
    EXPECT_EQ(f.EditBackupDir->text(), QStringLiteral("/srv/备份"));
    EXPECT_TRUE(f.chkAutoSaveRptSet->isChecked());

    // The default-name boxes show the built-in names; a custom name from the options fills the
    // matching name box.
    EXPECT_EQ(f.EditUDDefault[3]->text(), QStringLiteral("自定义项目二"));
    EXPECT_EQ(f.EditUDName[3]->text(), QStringLiteral("工程项目"));
    EXPECT_EQ(f.EditUDName[1]->text(), QStringLiteral("收支明细")) << "missing: the default name";
    EXPECT_TRUE(f.btnOK->isEnabled());
}

TEST_F(OptionsWindow, UnsetStartAndBackupDatesShowBlank)
{
    const std::pair<std::optional<QString>, QString> lastBackup[]
        = {{std::nullopt, ""}, {"1900-01-01", ""}, {"2020-02-29", "2020-02-29"}};
    // Without stored start year and month the spin boxes show blank text rather than a number.
    ExecSQLText("delete from T_Options where Name in ('StartYear', 'StartMonth')");
    for (const auto& [storedDate, shown] : lastBackup) {
        ExecSQLText("delete from T_Options where Name='LastBackupDate'");
        if (storedDate)
            put("LastBackupDate", *storedDate);
        // The cached options are freed on every pass so each form rereads the date just stored;
        // the earliest stored date shows blank like a missing one.
        FreeFundOptions();
        TSysOptionsForm f;
        EXPECT_EQ(f.EditLastBackup->text(), shown);
        EXPECT_TRUE(f.SpinStartYear->text().trimmed().isEmpty());
        EXPECT_TRUE(f.SpinStartMonth->text().trimmed().isEmpty());
    }
}

TEST_F(OptionsWindow, OpensOnThePageShownLast)
{
    // Stored page indexes 0 to 5 are kept for the six tabs; 6, -1 and a text open on page 0.
    const std::pair<QVariant, int> cases[] = {{QVariant(), 0}, {3, 3}, {5, 5}, {6, 0}, {-1, 0}, {"abc", 0}};
    for (const auto& [value, page] : cases) {
        setIni(kPageKey, value);
        TSysOptionsForm f;
        EXPECT_EQ(f.PageControl->currentIndex(), page) << value.toString().toStdString();
    }
}

TEST_F(OptionsWindow, OpeningAdoptsTheCatalogueName)
{
    put("AccSetName", "旧名称");
    TSysOptionsForm f;
    EXPECT_EQ(f.EditAccName->text(), QStringLiteral("测试账套"));
    // The catalogue name replaces the stored one, and is written as soon as the form opens, not at
    // OK.
    EXPECT_EQ(stored("AccSetName"), QStringLiteral("测试账套")) << "saved at once";
}

TEST_F(OptionsWindow, EnableRules)
{
    TSysOptionsForm f;
    ASSERT_TRUE(f.rbSameMakeAudi1->isChecked());
    EXPECT_TRUE(f.chkAudiAsSave->isEnabled());
    EXPECT_TRUE(f.chkAudiAsSave->isChecked());

    // Choosing the first audit button disables and clears the save-as-audit box; choosing the
    // second again enables it but leaves it unticked.
    f.rbSameMakeAudi0->click();
    EXPECT_FALSE(f.chkAudiAsSave->isEnabled());
    EXPECT_FALSE(f.chkAudiAsSave->isChecked()) << "choosing \"不可以\" clears it";
    f.rbSameMakeAudi1->click();
    EXPECT_TRUE(f.chkAudiAsSave->isEnabled());
    EXPECT_FALSE(f.chkAudiAsSave->isChecked());

    EXPECT_TRUE(f.SpinBackupDays->isEnabled());
    // The reminder days are enabled only for the third backup choice.
    for (int i : {0, 1}) {
        f.rbBackup[i]->click();
        EXPECT_FALSE(f.SpinBackupDays->isEnabled()) << i;
    }
    f.rbBackup[2]->click();
    EXPECT_TRUE(f.SpinBackupDays->isEnabled());
}

TEST_F(OptionsWindow, OkChecksComeInOrderAndStoreNothingUntilAllPass)
{
    TSysOptionsForm f;
    f.EditCorp[0]->setText(QStringLiteral("乙公司"));
    // Spaces only count as an empty name; the page starts on the report page so each switch can be
    // seen.
    f.EditAccName->setText(QStringLiteral("  "));
    f.SpinRInvoDueDay->setValue(-1);
    f.SpinPInvoDueDay->setValue(-2);
    f.EditUDName[4]->clear();
    f.PageControl->setCurrentIndex(TSysOptionsForm::pgReport);

    struct Step {
        QString message;
        int page;
        QWidget* focus;
        std::function<void()> fix;
    };
    // The checks run in this order, one message per click; each fix clears only that failure, so
    // the next click shows the next message.
    const Step steps[] = {
        {"账套名称不可以为空！", TSysOptionsForm::pgAccSet, f.EditAccName, [&] { f.EditAccName->setText("测试账套"); }},
        {"收入单默认账期不能小于0。", TSysOptionsForm::pgBill, f.SpinRInvoDueDay,
            [&] { f.SpinRInvoDueDay->setValue(0); }},
        {"支出单默认账期不能小于0。", TSysOptionsForm::pgBill, f.SpinPInvoDueDay,
            [&] { f.SpinPInvoDueDay->setValue(7); }},
        {"用户自定义名称不可以为空！", TSysOptionsForm::pgNames, f.EditUDName[4],
            [&] { f.EditUDName[4]->setText("客户类别"); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message.toStdString());
        home.prompt().clear();
        f.btnOK->click();
        EXPECT_EQ(home.prompt().texts(), QStringList {s.message});
        EXPECT_EQ(home.prompt().lastCaption(), QStringLiteral("提示"));
        EXPECT_EQ(f.PageControl->currentIndex(), s.page);
        EXPECT_EQ(f.focusWidget(), s.focus);
        EXPECT_EQ(f.result(), int(QDialog::Rejected)) << "the window stays";
        // CorpName still holds the seeded value: nothing is stored while any check fails.
        EXPECT_EQ(stored("CorpName"), QStringLiteral("甲公司"));
        s.fix();
    }
    home.prompt().clear();
    f.btnOK->click();
    // With every check passing, OK shows no message and closes as accepted.
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(stored("CorpName"), QStringLiteral("乙公司"));
    EXPECT_EQ(stored("PInvoDueDay"), QStringLiteral("7"));
}

TEST_F(OptionsWindow, OkStoresWhatTheUserSet)
{
    struct Case {
        bool sameAudit;
        bool audiAsSave;
        bool sameVoid;
        int backup;
        int days;
        const char* expAudi;
        const char* expAudiAsSave;
        const char* expVoid;
        const char* expDays;
    };
    // When the first audit button is chosen, save-as-audit is stored "0" even though the box was
    // ticked; for any backup choice but the third, the days are stored as "1" instead of the spin
    // value.
    const Case cases[] = {
        {false, true, false, 1, 12, "0", "0", "0", "1"},
        {true, true, true, 2, 12, "1", "1", "1", "12"},
        {true, false, true, 0, 30, "1", "0", "1", "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        TSysOptionsForm f;
        // The quote in the name checks that the catalogue rename and options store it intact.
        const QString name = QStringLiteral("新'账套%1").arg(n);
        f.EditAccName->setText(name);
        f.EditCorp[0]->setText(QStringLiteral("丙公司%1").arg(n));
        f.EditCorp[5]->setText(QStringLiteral("010-1234"));
        (c.sameAudit ? f.rbSameMakeAudi1 : f.rbSameMakeAudi0)->click();
        f.chkAudiAsSave->setChecked(c.audiAsSave);
        (c.sameVoid ? f.rbSameMakeVoid1 : f.rbSameMakeVoid0)->click();
        f.chkItemDefBrief->setChecked(false);
        f.chkBillCodeByDate->setChecked(false);
        f.chkAntiAudiQuery->setChecked(false);
        f.SpinRInvoDueDay->setValue(15 + n);
        f.SpinPInvoDueDay->setValue(20);
        f.rbBackup[c.backup]->click();
        f.SpinBackupDays->setValue(c.days);
        f.EditBackupDir->setText(QStringLiteral("/data/备份%1").arg(n));
        f.chkAutoSaveRptSet->setChecked(false);
        f.EditUDName[0]->setText(QStringLiteral("收支大类%1").arg(n));
        f.PageControl->setCurrentIndex(TSysOptionsForm::pgBackup);
        f.btnOK->click();

        ASSERT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(home.prompt().count(), 0);
        EXPECT_EQ(catalogueName("T01"), name);
        // Only T01's catalogue row is renamed, and CurrLogin gets the new name.
        EXPECT_EQ(catalogueName("T02"), QStringLiteral("别的账套"));
        EXPECT_EQ(CurrLogin.AccName, name);
        const std::pair<const char*, QString> expected[] = {
            {"AccSetName", name},
            {"CorpName", QStringLiteral("丙公司%1").arg(n)},
            {"CorpTel", "010-1234"},
            {"SameMakeAudi", c.expAudi},
            {"AudiAsSave", c.expAudiAsSave},
            {"SameMakeVoid", c.expVoid},
            {"ItemDefBrief", "0"},
            {"BillCodeByDate", "0"},
            {"AntiAudiQuery", "0"},
            {"RInvoDueDay", QString::number(15 + n)},
            {"PInvoDueDay", "20"},
            {"AutoSaveRptSet", "0"},
            {"BackupOption", QString::number(c.backup)},
            {"BackupRemindDays", c.expDays},
            {"UDName_ItemTp", QStringLiteral("收支大类%1").arg(n)},
            {"UDName_TradType", "往来单位类别二"},
        };
        for (const auto& [option, value] : expected)
            EXPECT_EQ(stored(option), value) << option;
        // OK reloads the global names; Object keeps the name seeded in SetUp.
        EXPECT_EQ(UDNames.ItemTp, QStringLiteral("收支大类%1").arg(n)) << "names reloaded";
        EXPECT_EQ(UDNames.Object, QStringLiteral("工程项目"));
        EXPECT_EQ(iniValue(kBackupDirKey).toString(), QStringLiteral("/data/备份%1").arg(n));
        EXPECT_EQ(iniValue(kPageKey).toInt(), int(TSysOptionsForm::pgBackup));
    }
}

TEST_F(OptionsWindow, NonAdministratorCanLookButNotConfirm)
{
    CurrLogin.OpID = 3;
    TSysOptionsForm f;
    // Any other operator sees the values but cannot press OK.
    EXPECT_FALSE(f.btnOK->isEnabled());
    EXPECT_TRUE(f.btnCancel->isEnabled());
    EXPECT_EQ(f.EditCorp[0]->text(), QStringLiteral("甲公司"));

    f.EditCorp[0]->setText(QStringLiteral("乙公司"));
    f.btnOK->click();
    // Calling the handler directly also stores nothing, so the check sits in the handler, not only
    // in the button's enabled state.
    f.btnOKClick(); // even when reached another way
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(stored("CorpName"), QStringLiteral("甲公司"));
}

TEST_F(OptionsWindow, FolderChooserFillsTheBackupFolder)
{
    setIni(kBackupDirKey, "/srv/old");
    const std::pair<std::optional<QString>, QString> cases[] = {{"/srv/新的", "/srv/新的"}, {std::nullopt, "/srv/old"}};
    for (const auto& [answer, shown] : cases) {
        TSysOptionsForm f;
        home.prompt().clear();
        // The folder answer, or a cancel, is queued before the click; the chooser is asked once,
        // starting from the folder in the ini file.
        if (answer)
            home.prompt().answerText(*answer);
        else
            home.prompt().answerCancel();
        f.btnChangeDir->click();
        ASSERT_EQ(home.prompt().count(), 1);
        const PromptRequest& r = home.prompt().requests().first();
        EXPECT_EQ(r.kind, PromptKind::Folder);
        EXPECT_EQ(r.caption, QStringLiteral("选择目录"));
        EXPECT_EQ(r.value, QStringLiteral("/srv/old"));
        // A chosen folder fills the box; a cancelled chooser leaves the old one.
        EXPECT_EQ(f.EditBackupDir->text(), shown);
        f.reject();
        // Closing without OK leaves the ini value unchanged.
        EXPECT_EQ(iniValue(kBackupDirKey).toString(), QStringLiteral("/srv/old")) << "only OK writes it";
    }
}

TEST_F(OptionsWindow, CancelStoresNothingButRemembersThePage)
{
    TSysOptionsForm f;
    f.EditCorp[0]->setText(QStringLiteral("乙公司"));
    f.EditAccName->setText(QStringLiteral("改名"));
    f.PageControl->setCurrentIndex(TSysOptionsForm::pgCorp);
    f.btnCancel->click();
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(stored("CorpName"), QStringLiteral("甲公司"));
    EXPECT_EQ(catalogueName("T01"), QStringLiteral("测试账套"));
    // Cancel stores no option and no catalogue name but still writes the page shown, and leaves
    // the options unmodified.
    EXPECT_EQ(iniValue(kPageKey).toInt(), int(TSysOptionsForm::pgCorp));
    EXPECT_FALSE(FundOptions().modified());
}

TEST_F(OptionsWindow, FailuresKeepTheWindowOpen)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString message;
    };
    const Case cases[] = {
        {"options cannot be saved",
            [] {
                // The trigger aborts every update of T_Options, so storing the options fails.
                ExecSQLText("create trigger NoUpdate before update on T_Options "
                            "begin select raise(abort, 'refused'); end");
            },
            "保存账套选项数据失败。"},
        {"catalogue cannot be renamed", [] { ExecSQLText(LinkData().AccListDB(), "drop table AccList"); },
            "保存账套名称失败。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger from an earlier case is dropped, and the login name and cached options
        // reset, before the form is built, so each case opens normally.
        ExecSQLText("drop trigger if exists NoUpdate");
        CurrLogin.AccName = QStringLiteral("测试账套");
        FreeFundOptions();
        TSysOptionsForm f;
        // The breakage comes after construction, because opening already stores the catalogue
        // name.
        c.breakIt();
        home.prompt().clear();
        f.EditAccName->setText(QStringLiteral("新名称"));
        f.EditCorp[0]->setText(QStringLiteral("乙公司"));
        f.EditBackupDir->setText(QStringLiteral("/srv/x"));
        f.btnOK->click();
        EXPECT_EQ(home.prompt().texts(), QStringList {c.message});
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
        EXPECT_EQ(stored("CorpName"), QStringLiteral("甲公司"));
        // In both cases no option and no backup folder are kept, and the window stays open.
        EXPECT_FALSE(iniValue(kBackupDirKey).isValid());
    }
}

TEST_F(OptionsWindow, OpensFromTheRegistryAfterTheExecuteCheck)
{
    RegisterSysWindows();
    ASSERT_TRUE(WindowRegistry::hasModal("TSysOptionsForm"));

    // With no grants stored, runModal returns 2 and shows the refusal without opening the window.
    CurrLogin.OpID = 3; // no grants stored: refused before the window opens
    LoadOperatorRights(3);
    home.prompt().clear();
    EXPECT_EQ(WindowRegistry::runModal("TSysOptionsForm"), 2);
    EXPECT_EQ(home.prompt().texts(), QStringList {"您对本模块没有\"执行\"权限，不能执行本模块。"});

    CurrLogin.OpID = kAdminOpID;
    LoadOperatorRights(kAdminOpID);
    const std::pair<bool, int> cases[] = {{true, 1}, {false, 2}};
    for (const auto& [pressOk, result] : cases) {
        QString seen;
        // The zero-delay timer fires once the modal loop runs, so the active modal widget is the
        // options window; the first pass presses OK (result 1), the second Cancel (result 2).
        QTimer::singleShot(0, [&, ok = pressOk] {
            auto* f = qobject_cast<TSysOptionsForm*>(QApplication::activeModalWidget());
            if (!f)
                return;
            seen = f->objectName();
            f->EditUDName[3]->setText(ok ? QStringLiteral("合同") : QStringLiteral("不要的名称"));
            (ok ? f->btnOK : f->btnCancel)->click();
        });
        EXPECT_EQ(WindowRegistry::runModal("TSysOptionsForm"), result);
        EXPECT_EQ(seen, QStringLiteral("SysOptionsForm"));
        // After the cancelled pass the name is still the one stored by the OK before it.
        EXPECT_EQ(UDNames.Object, QStringLiteral("合同")) << "only OK stores and reloads the names";
        EXPECT_EQ(stored("UDName_Object"), QStringLiteral("合同"));
    }
}

// Every caption on every page is shown whole in the program's font. With
// TARN_SCREENSHOT_DIR set, the pages are also written there as PNG files.
TEST_F(OptionsWindow, NoCaptionIsClipped)
{
    // The application font is saved and restored afterwards, since applying the program style
    // changes it for every later test.
    const QFont oldFont = QApplication::font();
    AppStyle::applyToApplication();
    {
        // The form lives in its own scope so it is destroyed before the old font comes back.
        TSysOptionsForm f;
        f.show();
        const QString shots = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
        for (int page = 0; page < f.PageControl->count(); ++page) {
            f.PageControl->setCurrentIndex(page);
            // Processing events lets the new page lay out before widths are compared with size
            // hints.
            QApplication::processEvents();
            QWidget* w = f.PageControl->widget(page);
            for (QLabel* l : w->findChildren<QLabel*>())
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << e->text().toStdString();
            if (!shots.isEmpty())
                f.grab().save(QDir(shots).filePath(QStringLiteral("SysOptionsForm_%1.png").arg(page)));
        }
        f.reject();
    }
    QApplication::setFont(oldFont);
}
} // namespace
