// The small dialogs: input and password boxes, the statement viewer behind the
// access code, and the save-as box of report settings.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "FilterSaveAs.h"
#include "FilterTestDB.h"
#include "AppPaths.h"
#include "MWInput.h"
#include "MWViewSQL.h"

namespace {

// Setup's fourth argument caps the edit's length, so the five-character default keeps only its
// first four and the typed "abcdef" keeps "abcd". For a plain text box, OK is enabled exactly
// while the edit holds text.
TEST(InputForm, OkFollowsTheText)
{
    // The TestHome object provides the scripted prompt service that the later tests read through
    // home.prompt(); each test builds its own.
    TestHome home;
    TMWInputForm text;
    text.Setup("新建", "请输入名称：", "默认的名字", 4, false, false);
    EXPECT_EQ(Str(text.windowTitle()), "新建");
    EXPECT_EQ(Str(text.LabelTip->text()), "请输入名称：");
    EXPECT_EQ(Str(text.EditInput->text()), "默认的名"); // limited to 4 characters
    EXPECT_TRUE(text.btnOK->isEnabled());
    text.EditInput->clear();
    EXPECT_FALSE(text.btnOK->isEnabled());
    QTest::keyClicks(text.EditInput, "abcdef");
    EXPECT_EQ(Str(text.EditInput->text()), "abcd");
    EXPECT_TRUE(text.btnOK->isEnabled());
    text.btnOK->click();
    EXPECT_EQ(text.result(), QDialog::Accepted);

    // With the fifth argument true the edit echoes as a password. OK starts enabled on an empty
    // edit but turns off once an edit leaves it empty, here a typed character erased with
    // Backspace.
    TMWInputForm password;
    password.Setup(QString(), QString(), QString(), 128, true, false);
    EXPECT_EQ(password.EditInput->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password.EditInput->maxLength(), 128);
    EXPECT_TRUE(password.btnOK->isEnabled()); // starts enabled even when empty
    QTest::keyClicks(password.EditInput, "k");
    QTest::keyClick(password.EditInput, Qt::Key_Backspace);
    EXPECT_FALSE(password.btnOK->isEnabled());
    password.btnCancel->click();
    EXPECT_EQ(password.result(), QDialog::Rejected);
}

// InputText and InputPassword do not show the form here. Each one files a PromptRequest with the
// prompt service, which replies with the answer the test queued before the call.
TEST(InputForm, InputTextAndPasswordGoThroughThePromptService)
{
    TestHome home;
    QString text = "old";
    home.prompt().answerText("新名字");
    EXPECT_TRUE(InputText("改名", "名称：", "旧名字", text, false, 10));
    EXPECT_EQ(Str(text), "新名字");
    const PromptRequest req = home.prompt().requests().last();
    EXPECT_EQ(req.kind, PromptKind::InputText);
    EXPECT_EQ(Str(req.caption), "改名");
    EXPECT_EQ(Str(req.value), "旧名字");
    EXPECT_EQ(req.maxLength, 10);

    // A cancelled prompt returns false and empties the out parameter, so the earlier "新名字" is
    // cleared.
    home.prompt().answerCancel();
    EXPECT_FALSE(InputText("改名", "名称：", "旧名字", text));
    EXPECT_TRUE(text.isEmpty());
    home.prompt().answerText(""); // an empty text is not a name
    EXPECT_FALSE(InputText("改名", "名称：", "", text));

    // No length is passed, yet InputPassword still requests a maximum of 128 characters.
    home.prompt().answerText("secret");
    EXPECT_TRUE(InputPassword("口令", "请输入口令：", text));
    EXPECT_EQ(Str(text), "secret");
    EXPECT_EQ(home.prompt().requests().last().kind, PromptKind::InputPassword);
    EXPECT_EQ(home.prompt().requests().last().maxLength, 128);
    home.prompt().answerCancel();
    EXPECT_FALSE(InputPassword("口令", "请输入口令：", text));
    EXPECT_TRUE(text.isEmpty());
}

// ShowSQLTextWithAccessCode asks for a password first and returns the viewer only for a matching
// code. The comparison is case-sensitive, since the same letters in capitals are refused. A wrong
// code adds an error message after the request, and a cancel adds nothing.
TEST(ViewSQL, TheAccessCodeShowsTheStatement)
{
    TestHome home;
    const QString sql = "select * from T_Trader\nwhere Closed=0 and Name like '%公司%'";
    struct Case {
        const char* label;
        std::function<void(ScriptedPrompt&)> answer;
        bool shown;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"right code", [](ScriptedPrompt& p) { p.answerText("kzq"); }, true, {""}},
        {"wrong code", [](ScriptedPrompt& p) { p.answerText("KZQ"); }, false, {"", "口令不正确。"}},
        {"cancelled", [](ScriptedPrompt& p) { p.answerCancel(); }, false, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing makes requests() and texts() hold only this case's prompts. first() then refers
        // to this case's password request.
        home.prompt().clear();
        c.answer(home.prompt());
        TMWViewSQLForm* view = ShowSQLTextWithAccessCode(sql);
        EXPECT_EQ(view != nullptr, c.shown);
        EXPECT_EQ(home.prompt().texts(), c.messages);
        EXPECT_EQ(home.prompt().requests().first().kind, PromptKind::InputPassword);
        if (view) {
            EXPECT_EQ(Str(view->windowTitle()), "MWViewSQLForm");
            EXPECT_TRUE(view->isMaximized());
            EXPECT_EQ(Str(view->MemoSQL->toPlainText()), Str(sql));
            EXPECT_EQ(view->MemoSQL->lineWrapMode(), QPlainTextEdit::NoWrap);
            // The viewer deletes itself when closed, through a deferred delete. After the posted
            // DeferredDelete events run, the QPointer must read null, so a viewer that outlived
            // its window would fail here.
            QPointer<TMWViewSQLForm> guard(view);
            view->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(guard.isNull()); // freed with its window
        }
    }

    // Another code set in the program's ini file replaces the default.
    {
        // The inner braces end the QSettings object, which writes the value to the ini file before
        // ShowSQLTextWithAccessCode reads it.
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue("SysOptions/SQLAccessCode", "4321");
    }
    // Once the ini value is set, the built-in code is refused and only "4321" opens the viewer.
    home.prompt().clear();
    home.prompt().answerText("kzq");
    EXPECT_EQ(ShowSQLTextWithAccessCode(sql), nullptr);
    EXPECT_EQ(Str(home.prompt().lastText()), "口令不正确。");
    home.prompt().answerText("4321");
    TMWViewSQLForm* view = ShowSQLTextWithAccessCode(sql);
    ASSERT_NE(view, nullptr);
    view->close();
}

// Each test gets a fresh user database, named "SaveAs" and built from the shared filter-test
// schema, for the form to look names up in.
class SaveAsTest : public ::testing::Test {
protected:
    void SetUp() override { home.createUserDB(QStringLiteral("SaveAs"), QString::fromUtf8(kFilterTestSchema)); }
    TestHome home;
};

// Empty and "默认" are refused with a 提示 message. A new name is accepted without a question. A name
// found in the database asks a 询问 question, and only Yes accepts it. The name with a quote is also
// found, so the lookup copes with the apostrophe. "月报 " with a trailing space draws no question.
TEST_F(SaveAsTest, NamesAreCheckedAndAnExistingOneIsOverwrittenOnlyWhenAgreed)
{
    const QString overwrite = "以该名称保存的报表设置已经存在，\n是否用当前设置覆盖原来保存的设置？";
    struct Case {
        const char* label;
        QString name;
        MsgButton answer; // to the overwrite question
        QStringList messages;
        bool accepted;
    };
    const QList<Case> cases = {
        {"empty", "", MsgButton::None, {"名称不可以为空。"}, false},
        {"the default scheme", "默认", MsgButton::None, {"名称不可以为\"默认\"。"}, false},
        {"new name", "季报", MsgButton::None, {}, true},
        {"same name in another report", "月报 ", MsgButton::None, {}, true},
        {"existing, keep it", "月报", MsgButton::No, {overwrite}, false},
        {"existing, overwrite", "月报", MsgButton::Yes, {overwrite}, true},
        {"existing name with a quote", "O'Brien的设置", MsgButton::Yes, {overwrite}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        home.prompt().clear();
        if (c.answer != MsgButton::None)
            home.prompt().answerButton(c.answer);
        // A new form for each case starts with no result and no name from an earlier click.
        TFilterSaveAsForm form;
        EXPECT_EQ(Str(form.windowTitle()), "报表设置另存为");
        EXPECT_EQ(Str(form.LabelName->text()), "名称：");
        // SetSaveAsInfo fills the edit from its second argument; each case then overwrites the
        // edit with its own name.
        form.SetSaveAsInfo("RptAccHZForm", "当前");
        EXPECT_EQ(Str(form.EditInput->text()), "当前");
        form.EditInput->setText(c.name);
        form.btnOK->click();
        EXPECT_EQ(home.prompt().texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(Str(home.prompt().lastCaption()), c.answer == MsgButton::None ? "提示" : "询问");
        }
        EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted);
        // SaveAsName stays empty unless the dialog was accepted. When it was, it holds the typed
        // name unchanged, including any trailing space.
        EXPECT_EQ(Str(form.SaveAsName()), c.accepted ? Str(c.name) : "");
    }
}

} // namespace
