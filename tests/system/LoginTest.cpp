// The account-set window, the operator login and the password window.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSqlQuery>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "AccountsSupport.h"
#include "Clock.h"
#include "DbServer.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "AppPaths.h"
#include "PasswordHash.h"
#include "SysChangePW.h"
#include "SysLoginAcc.h"
#include "SysLoginOp.h"
#include "TestPg.h"

namespace {
// Collects every entry of the operator window's DBLkupOperator combo box in display order. The
// pointer is checked in the loop guard, so a dialog without that child yields an empty list.
QStringList operatorNames(QDialog* op)
{
    QStringList out;
    auto* combo = op->findChild<QComboBox*>("DBLkupOperator");
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Returns the operator combo's current text, or an empty string when the dialog has no such combo,
// so a comparison against a name fails instead of dereferencing null.
QString selectedOperatorName(QDialog* op)
{
    auto* combo = op->findChild<QComboBox*>("DBLkupOperator");
    return combo ? combo->currentText() : QString();
}

// Stores the remembered account set and operator under LoginInfo in the ini file. The QSettings
// destructor writes them out when the function returns, before the caller builds a login window.
void writeIni(int accSetID, int opID)
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.setValue("LoginInfo/AccSetID", accSetID);
    ini.setValue("LoginInfo/OpID", opID);
}
} // namespace

class LoginTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // Sample (KeyID 1) and a second account set with three more operators.
        otherKey = MakeAccountSet("A01", "一号账套");
        // Operator 2 has a mixed-case password, and operator 3 has none.
        AddOperator(2, "会计", "Secret");
        AddOperator(3, "出纳", "");
        // The trailing true marks operator 4 as one the login window must never offer, which the
        // tests below rely on.
        AddOperator(4, "离职员工", "", true);
        // Starts each test with Sample as the user database; tests that need A01's operators
        // connect to it themselves.
        LinkData().ConnectAccountSet(AccountSetDBName("Sample"), false);
        // Drops prompts raised during setup, so each test's prompt assertions see only its own
        // messages.
        home.prompt().clear();
    }
    // KeyID of the A01 account set, used to select its grid row and to write the ini.
    int otherKey = 0;
};

TEST_F(LoginTest, ListsTheCatalogueAndLogsInWithTheOperatorWindow)
{
    // Pins today's date, so the operator window's default work date is known: 2012-05-21, checked
    // below.
    Clock::setFixedDate(QDate(2012, 5, 21));
    TSysLoginAccForm form;
    EXPECT_EQ(form.windowTitle(), "选择登录账套");
    EXPECT_EQ(GridCodes(&form), (QStringList {"Sample", "A01"}));
    EXPECT_EQ(CurrentGridCode(&form), "Sample"); // nothing remembered: the first row
    // Selecting A01 makes OK open the operator window on A01's operators rather than Sample's.
    ASSERT_TRUE(form.grid()->selectKey(otherKey));

    ModalDriver driver;
    // Queued before the OK click, because that click is what opens the modal operator window this
    // callback drives.
    driver.then([](QDialog* op) {
        EXPECT_EQ(op->windowTitle(), "选择登录操作员");
        // Closed operators are not offered; the first one is selected.
        EXPECT_EQ(operatorNames(op), (QStringList {"系统管理员", "会计", "出纳"}));
        EXPECT_EQ(selectedOperatorName(op), "系统管理员");
        EXPECT_EQ(op->findChild<QDateEdit*>("DateWorkDate")->date(), QDate(2012, 5, 21));
        // Index 1 is 会计, operator 2 with password "Secret".
        op->findChild<QComboBox*>("DBLkupOperator")->setCurrentIndex(1);
        // Typed in a different letter case from the stored "Secret", and still accepted.
        SetText(op, "EditPassword", "sEcReT");
        // Moved off the default so the login is seen to keep the chosen date rather than the
        // clock's.
        op->findChild<QDateEdit*>("DateWorkDate")->setDate(QDate(2012, 6, 1));
        Click(op, "btnOK");
    });
    Click(&form, "btnOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(driver.unexpected.isEmpty());
    EXPECT_EQ(CurrLogin.AccSetID, otherKey);
    EXPECT_EQ(CurrLogin.DBName, "A01");
    EXPECT_EQ(CurrLogin.AccName, "一号账套");
    EXPECT_EQ(CurrLogin.OpID, 2);
    EXPECT_EQ(CurrLogin.OpName, "会计");
    // The login keeps a hash, never the typed text.
    EXPECT_TRUE(IsPasswordHash(CurrLogin.OpPassword));
    EXPECT_EQ(CurrLogin.WorkDate, QDate(2012, 6, 1));
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_A01");
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("LoginInfo/AccSetID").toInt(), otherKey);
    EXPECT_EQ(ini.value("LoginInfo/OpID").toInt(), 2);
    // A successful login shows no message.
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(LoginTest, PasswordsIgnoreLetterCaseAndWrongOnesNeverLogIn)
{
    struct Case {
        int op;
        const char* typed;
        bool accepted;
    } cases[] = {
        {2, "Secret", true},
        {2, "secret", true},
        {2, "SECRET", true},
        {2, "Secret ", false},
        {2, "Secre", false},
        {2, "", false},
        {3, "", true},
        {3, "x", false},
        {1, "", true},
    };
    // The operator window lists the operators of the connected database, so A01 must be connected
    // for operators 2 and 3 to exist.
    LinkData().ConnectAccountSet(AccountSetDBName("A01"), false);
    for (const Case& c : cases) {
        // Reset each round so an accepted case cannot leave OpID set for the rejected one after
        // it.
        CurrLogin = TLoginInfo();
        home.prompt().clear();
        TSysLoginOpForm op;
        ASSERT_TRUE(op.selectOperator(c.op));
        SetText(&op, "EditPassword", QString::fromUtf8(c.typed));
        Click(&op, "btnOK");
        EXPECT_EQ(op.result() == QDialog::Accepted, c.accepted) << c.op << " " << c.typed;
        // A rejected password leaves OpID at 0 from the reset, and a trailing space is not trimmed
        // ("Secret " fails).
        EXPECT_EQ(CurrLogin.OpID, c.accepted ? c.op : 0) << c.typed;
        EXPECT_EQ(home.prompt().texts(), c.accepted ? QStringList() : QStringList {"口令不正确，请您重新输入。"});
    }
    // A closed operator cannot be chosen at all.
    TSysLoginOpForm op;
    // The closed operator is not in the list, so selecting it reports failure.
    EXPECT_FALSE(op.selectOperator(4));
}

TEST_F(LoginTest, RememberedOperatorOnlyForTheRememberedAccountSet)
{
    // Remembers A01 with operator 3, so the grid opens on the A01 row.
    writeIni(otherKey, 3);
    TSysLoginAccForm form;
    EXPECT_EQ(CurrentGridCode(&form), "A01");

    ModalDriver driver;
    QString preselected;
    // Records which operator was preselected, then cancels so the test can try another account
    // set.
    auto cancel = [&](QDialog* op) {
        preselected = selectedOperatorName(op);
        Click(op, "btnCancel");
    };
    driver.then(cancel);
    Click(&form, "btnOK");
    EXPECT_EQ(preselected, "出纳");
    // Cancelling the operator window keeps the account-set window open.
    EXPECT_NE(form.result(), QDialog::Accepted);
    // Cancelling logs nobody in.
    EXPECT_EQ(CurrLogin.OpID, 0);

    // Sample is not the remembered account set, so the remembered operator 3 is ignored and the
    // first operator stays selected.
    form.grid()->selectKey(1);
    driver.then(cancel);
    Click(&form, "btnOK");
    EXPECT_EQ(preselected, "系统管理员");

    // A remembered operator that is no longer listed leaves the first one selected.
    LinkData().ConnectAccountSet(AccountSetDBName("A01"), false);
    // With operator 3 closed, the remembered OpID matches no listed operator.
    ExecSQLText(LinkData().UserDB(), "update T_Operator set Closed=1 where KeyID=3");
    form.grid()->selectKey(otherKey);
    driver.then(cancel);
    Click(&form, "btnOK");
    EXPECT_EQ(preselected, "系统管理员");
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(LoginTest, DeletingTheLastAccountSetLeavesAnEmptyList)
{
    TSysLoginAccForm form;
    form.grid()->selectKey(otherKey);
    // First answer No: the confirmation is shown, and both rows stay.
    home.prompt().answerButton(MsgButton::No);
    Click(&form, "btnDelete");
    EXPECT_EQ(home.prompt().lastText(), "是否确认删除当前选中的账套？");
    EXPECT_EQ(GridCodes(&form), (QStringList {"Sample", "A01"}));

    home.prompt().answerButton(MsgButton::Yes);
    Click(&form, "btnDelete"); // answered Yes: A01 goes, the row before it becomes current
    EXPECT_EQ(GridCodes(&form), QStringList {"Sample"});
    EXPECT_EQ(CurrentGridCode(&form), "Sample");
    home.prompt().answerButton(MsgButton::Yes);
    // Sample is deleted too, leaving the grid empty.
    Click(&form, "btnDelete");
    EXPECT_TRUE(GridCodes(&form).isEmpty());
    // Only moved to the recycle bin: the databases are still there.
    EXPECT_EQ(Column(LinkData().AccListDB(), "select DelFlag from AccList order by KeyID"), (QStringList {"1", "1"}));
    EXPECT_TRUE(Server().exists("VexaFund_A01"));

    home.prompt().clear();
    Click(&form, "btnDelete"); // nothing to delete, nothing asked
    Click(&form, "btnOK");
    // OK with no account set shows one message and keeps the window open.
    EXPECT_EQ(home.prompt().texts(), QStringList {"系统中没有账套，请先“新增”账套后，再登录。"});
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(LoginTest, MissingDatabaseIsReportedAndTheWindowStays)
{
    // Closes the open connection first, so the database file can be removed or the database
    // dropped.
    LinkData().CloseUserDB();
    // Gone behind the program's back: its file removed, or its schema dropped.
    if (TestOnPostgres()) {
        ASSERT_TRUE(Server().drop("VexaFund_A01"));
    } else {
        ASSERT_TRUE(QFile::remove(Server().fileOf("VexaFund_A01")));
    }
    TSysLoginAccForm form;
    form.grid()->selectKey(otherKey);
    ModalDriver driver;
    Click(&form, "btnOK");
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"联接数据库错误。", "联接到您选择的账套数据库失败，该账套数据库可能不存在。"}));
    // The connection fails before the operator window would open, so no modal dialog appears.
    EXPECT_TRUE(driver.shown.isEmpty());
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(LoginTest, ChangingThePassword)
{
    LinkData().ConnectAccountSet(AccountSetDBName("A01"), false);
    CurrLogin.OpID = 2;
    // Operator 2 is logged in with the hash as stored, as a real login would leave it.
    CurrLogin.OpPassword = Scalar(LinkData().UserDB(), "select Password from T_Operator where KeyID=2");
    struct Case {
        const char* oldPw;
        const char* newPw;
        const char* confirm;
        const char* message;
        const char* focus;
    } refused[] = {
        {"wrong", "a", "a", "您输入的\"旧口令\"不正确，请重新输入。", "EditOldPassword"},
        {"", "a", "a", "您输入的\"旧口令\"不正确，请重新输入。", "EditOldPassword"},
        {"secret", "new1", "new2", "您输入的\"新口令\"和\"确认新口令\"不一致，请重新输入。", "EditNewPassword"},
    };
    for (const Case& c : refused) {
        home.prompt().clear();
        TSysChangePWForm form;
        // Shown and activated so focus can really move, which the focusWidget check below needs.
        form.show();
        form.activateWindow();
        SetText(&form, "EditOldPassword", c.oldPw);
        SetText(&form, "EditNewPassword", c.newPw);
        SetText(&form, "EditNewPassword2", c.confirm);
        Click(&form, "btnOK");
        EXPECT_EQ(home.prompt().texts(), QStringList {QString::fromUtf8(c.message)});
        // Focus lands on the field to correct: the old password for a wrong one, the new password
        // for a mismatch.
        EXPECT_EQ(form.focusWidget() ? form.focusWidget()->objectName() : QString(), c.focus);
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    // After the refusals, the stored hash still verifies the original password.
    EXPECT_TRUE(VerifyPassword("secret", Scalar(LinkData().UserDB(), "select Password from T_Operator where KeyID=2")));

    // A hash that cannot be made is said, and nothing is stored.
    {
        home.prompt().clear();
        // A limit of 1 makes hashing fail. It is set back to 0 right after the click, before any
        // assertion, so the limit never outlives this case.
        SetPasswordHashMemLimit(1);
        TSysChangePWForm form;
        SetText(&form, "EditOldPassword", "secret");
        SetText(&form, "EditNewPassword", "new1");
        SetText(&form, "EditNewPassword2", "new1");
        Click(&form, "btnOK");
        SetPasswordHashMemLimit(0);
        EXPECT_EQ(home.prompt().texts(), QStringList {kPasswordHashFailed});
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_TRUE(
            VerifyPassword("secret", Scalar(LinkData().UserDB(), "select Password from T_Operator where KeyID=2")));
    }

    // The confirmation is compared without letter case, like every password.
    home.prompt().clear();
    TSysChangePWForm form;
    // New passwords are capped at 60 characters.
    EXPECT_EQ(form.findChild<QLineEdit*>("EditNewPassword")->maxLength(), 60);
    SetText(&form, "EditOldPassword", "SECRET");
    SetText(&form, "EditNewPassword", "NeuPass");
    SetText(&form, "EditNewPassword2", "neupass");
    Click(&form, "btnOK");
    EXPECT_EQ(home.prompt().texts(), QStringList {"口令更改成功！"});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QString stored = Scalar(LinkData().UserDB(), "select Password from T_Operator where KeyID=2");
    // The logged-in operator's password is updated to the new hash as well.
    EXPECT_EQ(stored, CurrLogin.OpPassword);
    EXPECT_FALSE(stored.contains("NeuPass", Qt::CaseInsensitive)); // never kept as typed
    // Verification ignores letter case: "NEUPASS" matches a hash made from "NeuPass".
    EXPECT_TRUE(VerifyPassword("NEUPASS", stored));
    EXPECT_FALSE(VerifyPassword("secret", stored));

    // An empty new password means logging in without one.
    TSysChangePWForm clear;
    // New password and confirmation are left empty; two empty fields match.
    SetText(&clear, "EditOldPassword", "neupass");
    Click(&clear, "btnOK");
    EXPECT_EQ(clear.result(), QDialog::Accepted);
    // Checks that an empty string is stored rather than NULL.
    EXPECT_EQ(
        Scalar(LinkData().UserDB(),
            "select case when Password is not null and Password='' then 1 else 0 end from T_Operator where KeyID=2"),
        "1");
    TSysLoginOpForm op;
    op.selectOperator(2);
    // No password is typed, and operator 2 now logs in.
    Click(&op, "btnOK");
    EXPECT_EQ(op.result(), QDialog::Accepted);
}
