// The bill window's life cycle on a real account set: new, save, codes and
// dates, audit, void, delete, reverse, navigation and picking master data.
// A plain transfer window stands in for the concrete bill windows.
#include "BillBaseForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "AppOptions.h"
#include "BillTemplates.h"
#include "BillsTestSupport.h"
#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "PrintSeam.h"
#include "Report.h"
#include "ReportPages.h"
#include "ScreenLook.h"
#include "TemplateDesigner.h"
#include "TestHome.h"

namespace {

// A bare bill window over the transfer table. It has no print query, so these tests cover only the
// life cycle that TBillBaseForm itself provides.
class TTestTransferForm : public TBillBaseForm {
public:
    explicit TTestTransferForm(QWidget* parent = nullptr)
        : TBillBaseForm(parent)
    {
        // The object name is what a bill window is known by. The other tests compare it with the
        // name a window opened by type reports, and the template tests use it as the TypeName of
        // T_TempFile.
        setObjectName(QStringLiteral("BillTransferForm"));
        SetMasterSQL(QStringLiteral("select * from M_Transfer"));
    }
};

// Each test gets the account set opened in SetUp and one shown transfer window, which TearDown
// deletes. The helpers read M_Transfer directly, so the assertions check what was written rather
// than what the window shows.
class BillWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Bill"));
        // With this work date, a new bill takes 2007-08-15 as its date and a code of the form
        // 2007-08-NNNN, unless a test changes the date or the code option.
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        // The window is shown because some tests type into its editors or move the focus, and
        // those need a visible widget.
        form = CreateBillForm<TTestTransferForm>();
        form->show();
    }
    void TearDown() override
    {
        if (form) {
            // Delete-on-close is switched off before the explicit delete. Every test in both files
            // frees its windows in this same way.
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form;
        }
    }
    // Gives a field of the window's master data set. Setting it changes the unsaved bill, not the
    // table.
    Field* field(const char* name) { return form->cdsMaster->field(QString::fromLatin1(name)); }
    QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = QueryValue(sql, binds);
        return v.isValid() ? (v.isNull() ? QStringLiteral("<null>") : v.toString()) : QStringLiteral("<none>");
    }
    // Counts every row of M_Transfer, templates included. The tests that count never add a
    // template.
    int bills() { return QueryCount(QStringLiteral("select count(*) from M_Transfer")); }
    // A saved bill with the amount and, when given, the code.
    int saveBill(qlonglong yuan, const QString& code = QString())
    {
        // Each call starts a new bill, so a bill that was open and unchanged is simply replaced.
        // The key returned is the one the save assigned.
        form->NewBill();
        field("TotalAmt")->setMoney(Money::fromYuan(yuan));
        if (!code.isEmpty())
            field("BillCode")->setString(code);
        // A failed save is reported here but does not stop the test. The key returned is then
        // whatever the window currently holds.
        EXPECT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
        return form->CurrentKeyID();
    }

    TestHome home;
    TTestTransferForm* form = nullptr;
};

// A new bill with nothing entered returns success from SaveBill but writes no row. Once an amount
// is set, the whole row is written.
TEST_F(BillWindow, ABlankBillSavesNothingAndAFilledOneIsWrittenWhole)
{
    form->NewBill();
    EXPECT_TRUE(form->IsNewBill());
    EXPECT_EQ(field("BillCode")->asString(), QStringLiteral("2007-08-0001"));
    EXPECT_EQ(field("BillDate")->asDate(), QDate(2007, 8, 15));
    EXPECT_TRUE(form->SaveBill());
    // The blank save succeeded, yet the table is still empty.
    EXPECT_EQ(bills(), 0);

    field("TotalAmt")->setMoney(Money::fromYuan(120));
    field("Remark")->setString(QStringLiteral("备用金"));
    ASSERT_TRUE(form->SaveBill());
    EXPECT_FALSE(form->IsNewBill());
    const int key = form->CurrentKeyID();
    // 120 yuan is stored as 1200000, which is ten-thousandths of a yuan. ModiOpID 1 is the
    // logged-in operator, and AudiFlag 0 means the bill is saved but not audited.
    EXPECT_EQ(scalar("select BillCode || '|' || BillDate || '|' || ModiOpID || '|' || AudiFlag || '|' || TotalAmt"
                     " || '|' || Remark from M_Transfer where KeyID=?",
                  {key}),
        QStringLiteral("2007-08-0001|2007-08-15|1|0|1200000|备用金"));
    // The save also stamps a save time. Only its presence is checked.
    EXPECT_NE(scalar("select SaveTime from M_Transfer where KeyID=?", {key}), QStringLiteral("<null>"));
    EXPECT_TRUE(home.prompt().texts().isEmpty());
}

// Two saved bills hold 0001 and 0002. Typing 0001 on a third bill makes the save ask a question,
// and the answer decides what happens next.
TEST_F(BillWindow, ADuplicateCodeAsksAndDrawsTheNextFreeCodeOfTheMonth)
{
    saveBill(10);
    saveBill(20);
    ASSERT_EQ(bills(), 2);
    form->NewBill();
    field("TotalAmt")->setMoney(Money::fromYuan(30));
    field("BillCode")->setString(QStringLiteral("2007-08-0001"));
    // Answering No makes the save fail and write nothing, so the count stays at 2.
    home.prompt().answerButton(MsgButton::No);
    EXPECT_FALSE(form->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据编号已被其他单据占用，是否重新生成编号？"));
    EXPECT_EQ(home.prompt().lastCaption(), QStringLiteral("询问"));
    EXPECT_EQ(bills(), 2);
    // Answering Yes draws the next free code of August. With 0001 and 0002 taken, that is 0003.
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->SaveBill());
    EXPECT_EQ(scalar("select BillCode from M_Transfer where KeyID=?", {form->CurrentKeyID()}),
        QStringLiteral("2007-08-0003"));
}

// Two users starting a bill at once are proposed the same code: the second
// save takes the next free one without asking, since nobody typed it.
TEST_F(BillWindow, AProposedCodeTakenMeanwhileMovesOnWithoutAQuestion)
{
    // A second window on the same table. The unique_ptr owns it and frees it at the end of the
    // test.
    auto* other = CreateBillForm<TTestTransferForm>();
    other->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TTestTransferForm> owner(other);
    form->NewBill();
    other->NewBill();
    ASSERT_EQ(field("BillCode")->asString(), QStringLiteral("2007-08-0001"));
    ASSERT_EQ(other->cdsMaster->field(QStringLiteral("BillCode"))->asString(), QStringLiteral("2007-08-0001"));
    field("TotalAmt")->setMoney(Money::fromYuan(10));
    other->cdsMaster->field(QStringLiteral("TotalAmt"))->setMoney(Money::fromYuan(20));
    // The first save takes 0001.
    ASSERT_TRUE(form->SaveBill());
    // The second window still holds the proposed 0001. Because nobody typed that code, its save
    // must succeed without a prompt.
    ASSERT_TRUE(other->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_TRUE(home.prompt().texts().isEmpty());
    // The window's own field is updated to the code the save actually used, not just the stored
    // row.
    EXPECT_EQ(other->cdsMaster->field(QStringLiteral("BillCode"))->asString(), QStringLiteral("2007-08-0002"));
    EXPECT_EQ(scalar("select BillCode from M_Transfer where KeyID=?", {other->CurrentKeyID()}),
        QStringLiteral("2007-08-0002"));
    EXPECT_EQ(scalar("select count(distinct BillCode) from M_Transfer"), QStringLiteral("2"));
}

// The code follows the bill date's month only when BillCodeByDate is 1. BillPeriod always follows
// the bill date.
TEST_F(BillWindow, MovingTheDateToAnotherMonthDrawsACode)
{
    const struct {
        QDate date;
        int codeByDate;
        const char* code;
    } cases[] = {
        {QDate(2007, 8, 31), 1, "2007-08-0001"},
        {QDate(2007, 9, 1), 1, "2007-09-0001"},
        {QDate(2007, 9, 1), 0, "2007-08-0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.codeByDate));
        // With the option set to 0, 2007-09-01 still gets the work month's code 2007-08-0001.
        // BillPeriod is still 2007*100+9 = 200709.
        FundOptions().SetInt(Opt::BillCodeByDate, c.codeByDate);
        form->NewBill();
        field("BillDate")->setDate(c.date);
        EXPECT_EQ(field("BillCode")->asString(), QString::fromLatin1(c.code));
        EXPECT_EQ(form->BillPeriod(), c.date.year() * 100 + c.date.month());
        // Each case is cancelled, so nothing is saved and every case is numbered 0001 of its
        // month.
        form->CancelBill();
    }
}

// 1900-01-01 is the program's "no date": typed as a bill's date it would save
// a bill without a date and with a code of 1900. The save refuses it with the
// date range and keeps the bill as typed; the day after is an ordinary date.
TEST_F(BillWindow, TheNoDateIsRefusedAsABillDate)
{
    // Typing with QTest needs an active window that has keyboard focus, so the test waits for
    // activation before any keys are sent.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    FundOptions().SetInt(Opt::BillCodeByDate, 1);
    const struct {
        const char* typed;
        bool saved;
    } cases[] = {
        {"1900-01-01", false},
        {"1900/1/1", false},
        {"19000101", false},
        {"1900-01-02", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form->NewBill();
        field("TotalAmt")->setMoney(Money::fromYuan(10));
        // The date is typed into the editor rather than set on the field. This way the editor's
        // own parsing of the three spellings is part of the test.
        form->DBEditBillDate->setFocus();
        form->DBEditBillDate->selectAll();
        QTest::keyClicks(form->DBEditBillDate, QString::fromLatin1(c.typed));
        // Prompts are cleared so that lastText can only be the message from this save.
        home.prompt().clear();
        EXPECT_EQ(form->SaveBill(), c.saved);
        if (c.saved) {
            EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
            EXPECT_EQ(scalar("select BillDate || '|' || BillCode from M_Transfer where KeyID=?", {form->CurrentKeyID()}),
                QStringLiteral("1900-01-02|1900-01-0001"));
            continue;
        }
        EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据日期必须是1900-01-02至9999-12-31之间的日期（年-月-日）。"));
        EXPECT_EQ(bills(), 0);
        // A refused date leaves the code drawn from the work month. No 1900 code is drawn.
        EXPECT_EQ(field("BillCode")->asString(), QStringLiteral("2007-08-0001")) << "no code of 1900";
        // After refusing, the save puts the focus back in the date editor, so the user can correct
        // the date there.
        EXPECT_EQ(QApplication::focusWidget(), form->DBEditBillDate);
        // A picture of the refusal is taken for the first case only.
        if (&c == &cases[0])
            LookAt(form, QStringLiteral("BillDateNoDateRefused"));
        form->CancelBill();
    }
}

// Deleting asks for confirmation first. When no bill is left, the window falls back to a new bill
// rather than showing nothing.
TEST_F(BillWindow, DeletingTheOnlyBillLeavesANewBill)
{
    saveBill(10);
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->DeleteBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据删除不可恢复，是否确认删除？"));
    EXPECT_EQ(bills(), 0);
    EXPECT_TRUE(form->IsNewBill());
}

TEST_F(BillWindow, DeletingShowsTheNextBillElseThePrevious)
{
    const int first = saveBill(10);
    const int second = saveBill(20);
    const int third = saveBill(30);
    // The middle bill is shown, so the delete has a next bill (third) and a previous one (first).
    form->LoadBill(second);
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->DeleteBill());
    EXPECT_EQ(form->CurrentKeyID(), third);
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->DeleteBill());
    // The third bill has no next bill, so deleting it shows the previous one, which is the first.
    EXPECT_EQ(form->CurrentKeyID(), first);
}

TEST_F(BillWindow, AuditingOnesOwnBillFailsOnlyWhenMakerAndAuditorMustDiffer)
{
    // With SameMakeAudi 1, the maker may audit their own bill. With 0 the audit is refused and
    // AudiFlag stays 0. Each pass saves a fresh bill.
    for (int same : {1, 0}) {
        SCOPED_TRACE(same);
        FundOptions().SetInt(Opt::SameMakeAudi, same);
        saveBill(10);
        home.prompt().clear();
        const bool audited = form->AuditBill();
        EXPECT_EQ(audited, same == 1);
        EXPECT_EQ(
            scalar("select AudiFlag from M_Transfer where KeyID=?", {form->CurrentKeyID()}), same == 1 ? "1" : "0");
        if (same == 0)
            EXPECT_EQ(home.prompt().lastText(), QStringLiteral("审核与制单不可以是同一个人。"));
        else
            EXPECT_EQ(form->LabelAudiOpName->text(), scalar("select Name from T_Operator where KeyID=1"));
    }
}

TEST_F(BillWindow, AuditedAndVoidedBillsRefuseWhatTheyMustNot)
{
    saveBill(10);
    ASSERT_TRUE(form->AuditBill());
    EXPECT_TRUE(form->ImageAudited->isVisibleTo(form));
    EXPECT_EQ(form->btnAuditing->text(), QStringLiteral("反审核"));
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    // Each action on an audited bill is judged only by the message it leaves. The edit case shows
    // that typing into the remark is cancelled, not kept.
    const Case audited[] = {
        {"audit again", [&] { form->AuditBill(); }, "当前单据已审核,不需要再次审核。"},
        {"void", [&] { form->VoidBill(); }, "当前单据已审核,不可以作废。"},
        {"delete", [&] { form->DeleteBill(); }, "当前单据已审核，不可以被删除！"},
        {"pick", [&] { form->SelectMasterData("T_Emp", "RepID", true); }, "当前单据已审核，不可以修改。"},
        {"edit",
            [&] {
                form->DBEditRemark->setFocus();
                QTest::keyClicks(form->DBEditRemark, "x");
            },
            "当前单据已审核，修改将被取消。"},
    };
    for (const Case& c : audited) {
        SCOPED_TRACE(c.what);
        home.prompt().clear();
        c.act();
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.message));
    }
    // After the edit attempt the data set is no longer editing, and the stored remark is still
    // NULL.
    EXPECT_FALSE(form->cdsMaster->isEditing());
    EXPECT_EQ(scalar("select Remark from M_Transfer where KeyID=?", {form->CurrentKeyID()}), "<null>");

    // Anti-audit asks first, then the bill can be voided and un-voided.
    home.prompt().answerButton(MsgButton::Yes);
    // Anti-audit saves at once after its question. It clears both AudiFlag and AudiOpID.
    ASSERT_TRUE(form->AntiAuditBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据反审核后将被即时保存，是否继续？"));
    EXPECT_EQ(scalar("select AudiFlag || '|' || coalesce(cast(AudiOpID as text), 'null') from M_Transfer where KeyID=?",
                  {form->CurrentKeyID()}),
        "0|null");
    // Voiding needs no confirmation here. The row holds VoidFlag 1 with VoidOpID 0.
    ASSERT_TRUE(form->VoidBill());
    EXPECT_EQ(
        scalar("select VoidFlag || '|' || VoidOpID from M_Transfer where KeyID=?", {form->CurrentKeyID()}), "1|0");
    EXPECT_EQ(form->ActionVoid->text(), QStringLiteral("取消作废"));
    home.prompt().clear();
    // A voided bill refuses both auditing and deleting, each with its own message.
    form->AuditBill();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被作废，不可以被审核。"));
    form->DeleteBill();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据已作废，不可以被删除！"));
    home.prompt().answerButton(MsgButton::Yes);
    // On a voided bill the void action undoes the void after a confirmation. VoidFlag is set back
    // to 0 and VoidOpID to NULL.
    form->ActionVoidExecute();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据取消作废后将被即时保存，是否继续？"));
    EXPECT_EQ(scalar("select VoidFlag || '|' || coalesce(cast(VoidOpID as text), 'null') from M_Transfer where KeyID=?",
                  {form->CurrentKeyID()}),
        "0|null");
}

// Reversing needs an audited bill. It creates and shows a new red bill with the amount negated,
// and it marks the original.
TEST_F(BillWindow, ReversedAndRedBillsRefuseAndARedBillSkipsTheMasterChecks)
{
    const int original = saveBill(100);
    home.prompt().clear();
    form->ReverseBill();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据未审核，不可以被冲红。"));
    ASSERT_TRUE(form->AuditBill());
    // The red bill gets its own key and RedFlag 2, and 100 yuan becomes -100. The original gets
    // RedFlag 1 and a RedKeyID pointing to the red bill.
    ASSERT_TRUE(form->ReverseBill());
    const int red = form->CurrentKeyID();
    ASSERT_NE(red, original);
    EXPECT_EQ(field("RedFlag")->asInt(), 2);
    EXPECT_EQ(field("TotalAmt")->asMoney(), Money::fromYuan(-100));
    EXPECT_TRUE(form->ImageRed->isVisibleTo(form));
    EXPECT_EQ(scalar("select RedFlag || '|' || RedKeyID from M_Transfer where KeyID=?", {original}),
        QStringLiteral("1|%1").arg(red));

    // The red bill keeps a code another bill has: saving it asks nothing.
    ExecSQL("update M_Transfer set BillCode=(select BillCode from M_Transfer where KeyID=?) where KeyID=?",
        {original, red});
    // The red bill is reloaded so that the window sees the code copied from the original.
    form->LoadBill(red);
    home.prompt().clear();
    // Auditing the red bill passes even though another bill holds its code. No duplicate-code
    // question is asked.
    ASSERT_TRUE(form->AuditBill());
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select AudiFlag from M_Transfer where KeyID=?", {red}), "1");
    form->ReverseBill();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已是红单，不可以被冲红。"));

    form->LoadBill(original);
    form->ReverseBill();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被冲红，不可以再被冲红。"));
    form->AntiAuditBill();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被冲红，不可以反审核。"));
}

// The codes are given explicitly so that the order by code is known. The template row 900 sits
// between them with code 0002 and must be skipped.
TEST_F(BillWindow, NavigationFollowsCodesSkipsTemplatesAndEndsOnANewBill)
{
    const int first = saveBill(10, QStringLiteral("2007-08-0001"));
    const int third = saveBill(30, QStringLiteral("2007-08-0003"));
    // A template bill between them is never visited from ordinary bills.
    ExecSQL("insert into M_Transfer(KeyID, BillCode, BillDate, TradTempFlag) values(900, '2007-08-0002', "
            "'2007-08-02', 1)");
    form->LoadBill(first);
    form->NextBill();
    EXPECT_EQ(form->CurrentKeyID(), third);
    form->NextBill();
    // Moving past the last bill opens a new bill. Previous stays enabled so the user can step
    // back.
    EXPECT_TRUE(form->IsNewBill());
    EXPECT_TRUE(form->btnPrevious->isEnabled());
    form->PriorBill();
    EXPECT_EQ(form->CurrentKeyID(), third);
    form->PriorBill();
    EXPECT_EQ(form->CurrentKeyID(), first);
    // Prior on the first bill stays where it is and disables Previous.
    form->PriorBill();
    EXPECT_EQ(form->CurrentKeyID(), first);
    EXPECT_FALSE(form->btnPrevious->isEnabled());
    form->LastBill();
    EXPECT_EQ(form->CurrentKeyID(), third);
    form->FirstBill();
    EXPECT_EQ(form->CurrentKeyID(), first);
}

// Leaving a changed bill asks whether to save. Cancel stays on the bill with nothing saved, No
// moves on and drops the change, and Yes saves and moves on.
TEST_F(BillWindow, LeavingAChangedBillAsksAndCancelStays)
{
    const int first = saveBill(10);
    const int second = saveBill(20);
    form->LoadBill(first);
    field("Remark")->setString(QStringLiteral("改过"));
    struct Case {
        MsgButton answer;
        int shownAfter;
        const char* stored;
    } cases[] = {
        {MsgButton::Cancel, first, "<null>"},
        {MsgButton::No, second, "<null>"},
    };
    for (const Case& c : cases) {
        form->LoadBill(first);
        field("Remark")->setString(QStringLiteral("改过"));
        home.prompt().answerButton(c.answer);
        form->NextBill();
        EXPECT_EQ(home.prompt().lastText(), QStringLiteral("您已修改了当前单据的数据，是否保存？"));
        EXPECT_EQ(form->CurrentKeyID(), c.shownAfter);
        EXPECT_EQ(scalar("select Remark from M_Transfer where KeyID=?", {first}), QString::fromUtf8(c.stored));
        // The change left pending after Cancel is discarded, so the next case starts from the
        // stored bill.
        form->CancelBill();
    }
    form->LoadBill(first);
    field("Remark")->setString(QStringLiteral("改过"));
    // Only Yes writes the edited remark before moving to the second bill.
    home.prompt().answerButton(MsgButton::Yes);
    form->NextBill();
    EXPECT_EQ(form->CurrentKeyID(), second);
    EXPECT_EQ(scalar("select Remark from M_Transfer where KeyID=?", {first}), QStringLiteral("改过"));
}

// F7 in the person box opens the picker, wherever inside the box the focus is.
TEST_F(BillWindow, F7InALookupBoxOpensItsPicker)
{
    // A single employee, so whatever the picker confirms can only be key 7.
    ExecSQL("insert into T_Emp(KeyID, Code, Name) values(7, '001', '张三')");
    form->NewBill();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The focus is put on the combo inside the lookup box, not on the box itself. F7 must still
    // reach the picker from there.
    form->DBLkupRepID->comboBox()->setFocus();
    ModalDriver driver;
    // ModalDriver handles the picker dialog when it opens by clicking its OK button. It also
    // records every dialog that was shown.
    driver.then([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(driver.shown.size(), 1);
    EXPECT_EQ(field("RepID")->asInt(), 7);
}

// Each case presets RepID, opens the picker and presses one of its buttons. OK writes a key,
// btnSetNull clears it, and Cancel leaves whatever was there, empty or 8.
TEST_F(BillWindow, PickingMasterDataWritesClearsOrKeepsTheKey)
{
    ExecSQL("insert into T_Emp(KeyID, Code, Name) values(7, '001', '张三')");
    ExecSQL("insert into T_Emp(KeyID, Code, Name) values(8, '002', '李四')");
    form->NewBill();
    const struct {
        const char* button;
        QVariant before;
        QVariant after;
    } cases[] = {
        {"btnOk", QVariant(), QVariant(qlonglong(7))},
        {"btnSetNull", QVariant(qlonglong(7)), QVariant()},
        {"btnCancel", QVariant(), QVariant()},
        {"btnCancel", QVariant(qlonglong(8)), QVariant(qlonglong(8))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        field("RepID")->setValue(c.before);
        ModalDriver driver;
        // If the dialog has no button with that name, it is rejected instead.
        driver.then([&](QDialog* d) {
            if (auto* b = d->findChild<QPushButton*>(QLatin1String(c.button)))
                b->click();
            else
                d->reject();
        });
        form->SelectMasterData("T_Emp", "RepID", true);
        // No dialog other than the picker may appear.
        EXPECT_TRUE(driver.unexpected.isEmpty());
        EXPECT_EQ(field("RepID")->storageValue(), c.after);
    }
}

} // namespace

namespace {

// A transfer window that prints, and an income window with a trader, over the
// sample company and its shipped templates.
class TPrintTransferForm : public TBillBaseForm {
public:
    // The print query sits between the MasterPrint001 and MasterPrint002 markers. It joins the
    // names of both accounts and the settlement, so a template can show OutAccName, InAccName and
    // SettleName.
    explicit TPrintTransferForm(QWidget* parent = nullptr)
        : TBillBaseForm(parent)
    {
        setObjectName(QStringLiteral("BillTransferForm"));
        SetMasterSQL(QStringLiteral("select * from M_Transfer"));
        SetPrintSQL(
            QStringLiteral("--MasterPrint001\n"
                           "select A.*, O.Name as OutAccName, I.Name as InAccName, S.Name as SettleName\n"
                           "from M_Transfer A left join T_Account O on O.KeyID=A.OutAccID\n"
                           "left join T_Account I on I.KeyID=A.InAccID left join T_Settle S on S.KeyID=A.SettleID\n"
                           "--MasterPrint002\n"));
    }
    // The base variables are filled first, then the amount parameters. The tests below read a
    // parameter named 转账金额大写, which holds TotalAmt in words.
    void FillPrintVariables() override
    {
        TBillBaseForm::FillPrintVariables();
        SetAmountParams(QStringLiteral("转账金额"), QStringLiteral("TotalAmt"));
    }
};

// An income bill window whose print query has no joins. It is used to see which trader parameters
// a template receives.
class TPrintIncomeForm : public TBillBaseForm {
public:
    explicit TPrintIncomeForm(QWidget* parent = nullptr)
        : TBillBaseForm(parent)
    {
        setObjectName(QStringLiteral("BillRInvoForm"));
        SetMasterSQL(QStringLiteral("select * from M_RInvo"));
        SetPrintSQL(QStringLiteral("--MasterPrint001\nselect A.* from M_RInvo A\n--MasterPrint002\n"));
    }
};

// The sample company is opened with its templates. The capturing print service records jobs and
// designer files instead of printing, and its printerAvailable switch simulates a missing printer.
class BillPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenSampleWithCatalogue(home);
        printer.renderDpi = 0;
    }
    QString parameter(TBillBaseForm* form, const char* name)
    {
        rpt::ReportParameter* p = form->GridppReportPrint->findParameter(QString::fromUtf8(name));
        return p ? p->displayText() : QStringLiteral("<none>");
    }
    TestHome home;
    CapturingPrintService printer;
};

TEST_F(BillPrinting, AnUnsavedBillIsNotPrintedAndASavedOneFillsItsTemplate)
{
    std::unique_ptr<TPrintTransferForm> form(CreateBillForm<TPrintTransferForm>());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->NewBill();
    form->cdsMaster->field("TotalAmt")->setMoney(*Money::parse("1234.56"));
    // Both the print preview and the print are refused on an unsaved bill, and so is the PDF
    // export. No job reaches the print service.
    for (QAction* a : {form->PrintPrevAction, form->PrintAction}) {
        home.prompt().clear();
        a->trigger();
        EXPECT_EQ(home.prompt().lastText(), QStringLiteral("请先保存单据后，再打印或打印预览。"));
    }
    home.prompt().clear();
    form->ItemExportPDF->trigger();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("请先保存单据后，再进行导出。"));
    EXPECT_TRUE(printer.jobs.isEmpty());

    ASSERT_TRUE(form->SaveBill());
    // The template chooser must hold a template of this kind, otherwise there is nothing to print
    // with.
    form->LoadBill(form->CurrentKeyID()); // as after a save: the chooser offers the kind's templates
    ASSERT_GT(form->Templates->chosenKey(), 0);
    // The window as the user sees it, kept beside the template previews to be looked at.
    form->show();
    QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
    form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/BillTransferWindow.png"));
    home.prompt().clear();
    form->PrintPrevAction->trigger();
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    // The preview is one job of at least one page. Its parameters are read afterwards from the
    // window's report.
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].preview);
    EXPECT_GE(printer.jobs[0].pageCount, 1);
    // 1234.56 yuan given in words as yuan, jiao and fen.
    EXPECT_EQ(parameter(form.get(), "转账金额大写"), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"));
    EXPECT_EQ(parameter(form.get(), "单据编号"), form->cdsMaster->field("BillCode")->asString());
    EXPECT_EQ(parameter(form.get(), "企业名称"), FundOptions().GetStr(Opt::CorpName));
    EXPECT_EQ(parameter(form.get(), "制单人"), form->LabelModiOpName->text());
}

// Without a printer 打印 offers a PDF file instead of only refusing; the save
// dialog, there and under 导出, proposes a name carrying the bill's code, so
// the next bill's file does not replace this one's.
TEST_F(BillPrinting, WithoutAPrinterTheBillIsPrintedToAPdfNamedAfterItsCode)
{
    std::unique_ptr<TPrintTransferForm> form(CreateBillForm<TPrintTransferForm>());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->NewBill();
    form->cdsMaster->field("TotalAmt")->setMoney(*Money::parse("1234.56"));
    ASSERT_TRUE(form->SaveBill());
    form->LoadBill(form->CurrentKeyID());
    ASSERT_GT(form->Templates->chosenKey(), 0);
    const QString code = form->cdsMaster->field("BillCode")->asString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString question = QStringLiteral("没有可用的打印机，不能打印。是否打印到PDF文件？");
    // From here on the print service reports no printer, so the print action asks about a PDF
    // instead.
    printer.printerAvailable = false;

    // 否: nothing is written, nothing printed.
    home.prompt().clear();
    home.prompt().answerButton(MsgButton::No);
    form->PrintAction->trigger();
    // After No, the question is the only prompt. Nothing is written and nothing is printed.
    EXPECT_EQ(home.prompt().texts(), QStringList {question});
    EXPECT_TRUE(printer.jobs.isEmpty());

    // 是: the save dialog, then the file.
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    home.prompt().clear();
    // Yes answers the question, and the path answers the save dialog that follows it.
    home.prompt().answerButton(MsgButton::Yes).answerText(pdf);
    form->PrintAction->trigger();
    // Three prompts: the question, the save dialog, and the success message.
    ASSERT_EQ(home.prompt().count(), 3) << home.prompt().texts().join('|').toStdString();
    EXPECT_EQ(home.prompt().texts().first(), question);
    const PromptRequest dialog = home.prompt().requests().at(1);
    EXPECT_EQ(dialog.kind, PromptKind::SaveFile);
    const QString title = form->GridppReportPrint->title;
    ASSERT_FALSE(title.isEmpty());
    // The name the dialog proposes is the report title, an underscore and the bill code, then
    // ".pdf".
    EXPECT_EQ(QFileInfo(dialog.value).fileName(), title + QLatin1Char('_') + code + QStringLiteral(".pdf"));
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("文件导出成功。"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is produced by the export, not by the print service, so no job is recorded.
    EXPECT_TRUE(file.read(5).startsWith("%PDF")) << "a PDF file was written";
    EXPECT_TRUE(printer.jobs.isEmpty());

    // With a printer 打印 prints without a question.
    printer.printerAvailable = true;
    home.prompt().clear();
    // With a printer available again, printing makes one job and asks nothing.
    form->PrintAction->trigger();
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(printer.jobs.size(), 1);

    // Every export proposes the code; what no file name may hold becomes "_".
    const struct {
        const char* code;
        const char* name;
    } codes[] = {
        {"2007-08-0001", "2007-08-0001"},
        {"A/B:C*?\"<>|\\D", "A_B_C_______D"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        ExecSQL(QStringLiteral("update M_Transfer set BillCode=? where KeyID=?"),
            {QString::fromLatin1(c.code), form->CurrentKeyID()});
        form->LoadBill(form->CurrentKeyID());
        for (QAction* a : {form->ItemExportPDF, form->ItemExportExcel}) {
            home.prompt().clear();
            // The save dialog is cancelled, so no file is written. Only the proposed name is
            // checked, without its extension.
            home.prompt().answerCancel();
            a->trigger();
            ASSERT_EQ(home.prompt().count(), 1);
            EXPECT_EQ(QFileInfo(home.prompt().requests().at(0).value).completeBaseName(),
                form->GridppReportPrint->title + QLatin1Char('_') + QString::fromLatin1(c.name));
        }
    }
}

// The trader is read only for a template that shows its name.
TEST_F(BillPrinting, ATemplateWithoutTheTradersNameGetsNoTraderParameters)
{
    // The trader with the smallest key. The test compares its code with the parameter.
    const int trader = QueryValue("select min(KeyID) from T_Trader").toInt();
    ASSERT_GT(trader, 0);
    const QString code = QueryValue("select Code from T_Trader where KeyID=?", {trader}).toString();
    // A minimal template layout that always declares the trader's code parameter and adds the name
    // parameter only when asked to.
    auto layout = [](bool withName) {
        QString params = QStringLiteral("{\"name\": \"往来单位编号\", \"type\": \"text\"}");
        if (withName)
            params += QStringLiteral(", {\"name\": \"往来单位名称\", \"type\": \"text\"}");
        return QStringLiteral("{\"format\": \"TarnReportTemplate\", \"version\": 1, \"parameters\": [%1]}")
            .arg(params)
            .toUtf8();
    };
    for (bool withName : {false, true}) {
        SCOPED_TRACE(withName);
        // Any existing templates of this kind are removed first, so the one added here is the
        // template the window prints with.
        ExecSQL("delete from T_TempFile where TypeName='BillRInvoForm'");
        AddTemplate(QStringLiteral("BillRInvoForm"), QStringLiteral("测试"), layout(withName));
        std::unique_ptr<TPrintIncomeForm> form(CreateBillForm<TPrintIncomeForm>());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->NewBill();
        // A bill without lines: its total is 0, as its lines are.
        form->cdsMaster->field("TraderID")->setInt(trader);
        ASSERT_TRUE(form->SaveBill()) << form->objectName().toStdString();
        form->LoadBill(form->CurrentKeyID());
        printer.jobs.clear();
        form->PrintAction->trigger();
        ASSERT_EQ(printer.jobs.size(), 1) << home.prompt().lastText().toStdString();
        // The code parameter is filled only when the template also declares the trader's name.
        // Otherwise it stays empty.
        EXPECT_EQ(parameter(form.get(), "往来单位编号"), withName ? code : QString());
    }
}

// 编辑打印样式 hands the template to the program's designer with the bill's
// print query: its fields for the field list, its data for the preview; what
// the designer saves goes back into the template.
TEST_F(BillPrinting, TheDesignerGetsTheBillsPrintDataAndItsSaveReturnsToTheTemplate)
{
    std::unique_ptr<TPrintTransferForm> form(CreateBillForm<TPrintTransferForm>());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->NewBill();
    form->cdsMaster->field("TotalAmt")->setMoney(*Money::parse("1234.56"));
    ASSERT_TRUE(form->SaveBill());
    form->LoadBill(form->CurrentKeyID());
    const int key = form->Templates->chosenKey();
    ASSERT_GT(key, 0);
    // Editing the print style hands exactly one work file to the designer through the print
    // service.
    form->PrnTempEditAction->trigger();
    ASSERT_EQ(printer.designerFiles.size(), 1) << home.prompt().lastText().toStdString();
    const QString file = printer.designerFiles[0];
    // The source carries the print query's fields for the field list, and a fill function that
    // loads the bill into a report.
    DesignerSource source = TakeDesignerSource(file);
    QStringList fields;
    for (const rpt::RecordField& f : source.fields)
        fields << f.name;
    EXPECT_TRUE(fields.contains(QStringLiteral("OutAccName"))) << fields.join(',').toStdString();
    EXPECT_TRUE(fields.contains(QStringLiteral("TotalAmt"))) << fields.join(',').toStdString();
    ASSERT_TRUE(source.fill);

    // The designer's window on the work file, as the launcher opens it.
    TemplateDesigner designer;
    ASSERT_TRUE(designer.openFile(file));
    designer.setSource(source);
    designer.setSavedCallback(printer.lastDesignerSaved);
    // The new field box goes into the last band, bound to OutAccName.
    const int band = designer.bands().size() - 1;
    const BoxRef box = designer.addBox(rpt::ControlType::FieldBox, band, {0.5, 0}, QStringLiteral("OutAccName"));
    ASSERT_GE(box.control, 0);
    // The preview reads the bill: its parameters and the print query's rows.
    rpt::Report preview;
    // The preview is built from what the designer holds now, new box included. It is then filled
    // with the bill's parameters and the print query's rows.
    ASSERT_TRUE(preview.loadFromData(designer.report().saveToData()));
    ASSERT_TRUE(source.fill(preview));
    ASSERT_TRUE(preview.generate());
    const QStringList texts = preview.paginate()->pageTextList(0);
    const QString all = texts.join('|');
    EXPECT_TRUE(all.contains(QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"))) << all.toStdString();
    // The amount appears both in words and in thousands format.
    EXPECT_TRUE(all.contains(QStringLiteral("1,234.56")));
    EXPECT_TRUE(all.contains(form->cdsMaster->field("BillCode")->asString()));
    printer.jobs.clear();
    // The designer's own preview goes through the print service as a single preview job.
    designer.preview();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].preview);

    // The save writes back into the template with the chosen key. Reloading that template from
    // storage must find the added box still bound to OutAccName.
    ASSERT_TRUE(designer.save());
    rpt::Report stored;
    ASSERT_TRUE(stored.loadFromData(TemplateFile(key)));
    const rpt::ReportSection* last = designer.bands()[band].section;
    ASSERT_NE(stored.findControl(last->control(box.control)->name), nullptr);
    EXPECT_EQ(stored.findControl(last->control(box.control)->name)->dataField, QStringLiteral("OutAccName"));
}

} // namespace
