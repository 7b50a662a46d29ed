// The print templates of a bill window: the chooser per kind, the four template
// commands with their guards, both dialogs and the designer hand-over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "AppPaths.h"
#include "BillTemplates.h"
#include "BillsTestSupport.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "Desktop.h"
#include "Field.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "PrintSeam.h"
#include "PubPrnTempNew.h"
#include "PubPrnTempRestore.h"

namespace {

// The exact message each of the four template commands must show when nothing is chosen, as after
// closeChooser; it is compared whole against the prompt's texts.
const QString kSaveFirst = QStringLiteral("请先保存单据后，再操作。");
// The default's name. The new-template dialog lists it twice: once with the "[默认]" mark for the
// catalogue's default, and once unmarked for the account set's own copy.
const QString kDefaultName = QStringLiteral("标准格式");

// A bill window as the template part sees it: a widget named after its module.
class BillTemplates : public ::testing::Test {
protected:
    // Each test starts with the sample account set, a window named after its module, and the
    // chooser reloaded for the trader kind, so a template is already chosen.
    void SetUp() override
    {
        // This must come before reload, because reload reads the kind's templates from the opened
        // account set and its catalogue.
        OpenSampleWithCatalogue(home);
        // The permission test grants the print right on the permit found by this same name, so the
        // window's objectName is what the rights check looks up.
        window.setObjectName(QStringLiteral("BillRInvoForm"));
        templates = new TBillTemplates(&window);
        // The kind has to be set before reload. Reload lists only templates whose TypeName equals
        // the kind and chooses the first of them.
        templates->setKind(QStringLiteral("BillRInvoForm_Trad"));
        templates->reload();
    }

    // The names the dialog lists, in order.
    static QStringList listed(TPubPrnTempBaseForm* d)
    {
        // Reads the TempName column row by row from the dialog's query. If the field is missing, f
        // is null and the loop guard yields an empty list.
        QStringList names;
        const Field* f = d->qryTempFile->field(QStringLiteral("TempName"));
        for (int r = 0; f && r < d->qryTempFile->recordCount(); ++r)
            names << f->asStringAt(r);
        return names;
    }

    // Runs 新增打印样式 typing `name` over the source in row `sourceRow`; the
    // dialog is cancelled when OK leaves it open (a refused name).
    void addTemplate(const QString& name, int sourceRow = 0)
    {
        // The handler is queued on the driver and given the dialog that newTemplate opens, so the
        // dialog is answered while the command is still running.
        driver.then([=](QDialog* d) {
            auto* dialog = static_cast<TPubPrnTempNewForm*>(d);
            dialog->EditTempName->setText(name);
            // OK copies from the dialog's current source row, so the row is set before clicking
            // it; row 0 is the catalogue's marked default.
            dialog->qryTempFile->setRow(sourceRow);
            dialog->btnOK->click();
            // A refused name leaves the dialog visible. Cancelling it lets newTemplate return so
            // the next case can run; otherwise the modal dialog would stay open.
            if (dialog->isVisible())
                dialog->btnCancel->click();
        });
        templates->newTemplate();
    }

    // Captures the prompts that each test inspects through prompt().
    TestHome home;
    // Records the work files handed to the designer. Its result flag decides whether the launch
    // succeeds.
    CapturingPrintService designer;
    // Its shown list holds the object names of the dialogs opened; unexpected holds dialogs that
    // had no queued handler.
    ModalDriver driver;
    QWidget window;
    TBillTemplates* templates = nullptr;
};

// Every kind of every bill window is offered its default in a new account set,
// and the chooser shows only the templates of the kind it was reloaded for.
TEST_F(BillTemplates, ChooserListsTheTemplatesOfItsKindOnly)
{
    // An extra template of the employee kind, in the account set only. Its key is used below to
    // test choose across kinds.
    const int emp = AddTemplate(QStringLiteral("BillRInvoForm_Emp"), QStringLiteral("员工格式"), "{}");
    struct Case {
        QString kind;
        QStringList names;
    } cases[] = {
        {QStringLiteral("BillRInvoForm_Trad"), {kDefaultName}},
        {QStringLiteral("BillRInvoForm_Emp"), {kDefaultName, QStringLiteral("员工格式")}},
        {QStringLiteral("BillRInvoForm_Null"), {kDefaultName}},
        {QStringLiteral("BillCollForm_PREmp"), {kDefaultName}},
        {QStringLiteral("BillTransferForm"), {kDefaultName}},
        {QStringLiteral("BillRInvoForm"), {}}, // the bare name is no kind of a trader bill
    };
    // Each case reloads for another kind and reads back the listed names, the chosen key and the
    // box text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        templates->setKind(c.kind);
        templates->reload();
        QStringList names;
        const Field* f = templates->qryTempFile()->field(QStringLiteral("TempName"));
        for (int r = 0; r < templates->templateCount(); ++r)
            names << f->asStringAt(r);
        EXPECT_EQ(names, c.names);
        // The first is chosen, and the box shows it.
        EXPECT_EQ(templates->chosenKey() > 0, !c.names.isEmpty());
        // value(0) returns an empty string for an empty list, so the bare module name expects an
        // empty box and no chosen key.
        EXPECT_EQ(templates->chooser()->text(), c.names.value(0));
    }
    templates->setKind(QStringLiteral("BillRInvoForm_Emp"));
    templates->reload();
    // choose accepts a key that belongs to the kind the chooser was reloaded for, and shows that
    // key's name in the box.
    EXPECT_TRUE(templates->choose(emp));
    EXPECT_EQ(templates->chooser()->text(), QStringLiteral("员工格式"));
    // A key of another kind cannot be chosen.
    templates->setKind(QStringLiteral("BillRInvoForm_Trad"));
    templates->reload();
    // After this reload the trader default is chosen. A refused choose then leaves chosenKey at 0,
    // so a failed choice clears the previous one rather than keeping it.
    EXPECT_FALSE(templates->choose(emp));
    EXPECT_EQ(templates->chosenKey(), 0);
    // Neither reloading nor choosing shows a message.
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(BillTemplates, UnsavedBillRefusesEveryTemplateCommand)
{
    // With the chooser closed, nothing is chosen and the box is read-only. The commands treat this
    // state as an unsaved bill.
    templates->closeChooser();
    EXPECT_EQ(templates->chosenKey(), 0);
    EXPECT_TRUE(templates->chooser()->isReadOnly());
    const std::function<void()> commands[] = {[&] { templates->newTemplate(); }, [&] { templates->editTemplate(); },
        [&] { templates->restoreTemplate(); }, [&] { templates->deleteTemplate(); }};
    for (const auto& command : commands) {
        home.prompt().clear();
        command();
        // Each command gives exactly one message, the save-first refusal.
        EXPECT_EQ(home.prompt().texts(), QStringList {kSaveFirst});
    }
    // No dialog opens and the designer is not called, so the refusal comes before any other step.
    EXPECT_TRUE(driver.shown.isEmpty());
    EXPECT_TRUE(designer.designerFiles.isEmpty());
    // Output also gets no file here, and it adds no prompt: the single prompt counted is the last
    // command's.
    EXPECT_TRUE(templates->writeChosenForOutput().isEmpty());
    EXPECT_EQ(home.prompt().count(), 1);
}

TEST_F(BillTemplates, EachCommandNeedsThePrintRightOfTheWindowsModule)
{
    CurrLogin.OpID = 5;
    // Rights rebuilt for operator 5 grant nothing, so each command is refused with a message that
    // names its own caption.
    CurrRights().Build(5); // an operator granted nothing
    const struct {
        std::function<void()> run;
        const char* caption;
    } commands[] = {{[&] { templates->newTemplate(); }, "新增打印样式"},
        {[&] { templates->editTemplate(); }, "编辑打印样式"}, {[&] { templates->restoreTemplate(); }, "恢复打印样式"},
        {[&] { templates->deleteTemplate(); }, "删除打印样式"}};
    for (const auto& c : commands) {
        home.prompt().clear();
        c.run();
        // The caption is a UTF-8 char literal, hence fromUtf8, before it is joined into the
        // expected refusal.
        EXPECT_EQ(home.prompt().texts(),
            QStringList {QStringLiteral("您对本模块没有\"打印\"权限，不能进行\"") + QString::fromUtf8(c.caption)
                + QStringLiteral("\"操作。")});
    }
    EXPECT_TRUE(driver.shown.isEmpty());
    // Granted, the same operator gets the dialog.
    CurrRights().Permits[size_t(CurrRights().IndexOf(QStringLiteral("BillRInvoForm")))].Rights = RightBit(rkPrint);
    home.prompt().clear();
    // Rejecting the dialog returns newTemplate without adding anything, so no prompt follows.
    driver.then([](QDialog* d) { d->reject(); });
    templates->newTemplate();
    EXPECT_EQ(driver.shown, QStringList {QStringLiteral("PubPrnTempNewForm")});
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(BillTemplates, NewTemplateNamesAreCheckedAgainstTheListedSources)
{
    const QString kind = QStringLiteral("BillRInvoForm_Trad");
    // Renaming the account set's copies makes "Voucher A" a listed source. The unmarked default
    // name is then no longer taken.
    ExecSQL(QStringLiteral("update T_TempFile set TempName='Voucher A' where TypeName=?"), {kind});
    templates->reload();
    struct Case {
        QString name;
        QString refusal; // empty: accepted
    } cases[] = {
        {QString(), QStringLiteral("样式名称不可以为空。")},
        {QStringLiteral("   "), QStringLiteral("样式名称不可以为空。")},
        {QStringLiteral("Voucher A"), QStringLiteral("样式名称与样式来源中的名称相同，不能使用。")},
        {QStringLiteral("voucher a"), QStringLiteral("样式名称与样式来源中的名称相同，不能使用。")},
        {kDefaultName + QStringLiteral("[默认]"), QStringLiteral("样式名称与样式来源中的名称相同，不能使用。")},
        {kDefaultName, QString()}, // a default's name without its mark is free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        home.prompt().clear();
        const int before = CountTemplates(kind);
        addTemplate(c.name);
        EXPECT_EQ(home.prompt().texts(), c.refusal.isEmpty() ? QStringList() : QStringList {c.refusal});
        // The count of the kind's templates grows by one only for an accepted name.
        EXPECT_EQ(CountTemplates(kind), before + (c.refusal.isEmpty() ? 1 : 0));
    }
    // Every dialog that was shown was answered by a queued handler.
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(BillTemplates, NewTemplateCopiesTheChosenSourceAndOpensTheDesigner)
{
    const QString kind = QStringLiteral("BillRInvoForm_Trad");
    // Version "9" lets the test check that the copy takes the source's version as well as its
    // file.
    const int own = AddTemplate(kind, QStringLiteral("窄格式"), "{\"own\": 1}", QStringLiteral("9"));
    templates->reload();
    QStringList sources;
    driver.then([&](QDialog* d) {
        auto* dialog = static_cast<TPubPrnTempNewForm*>(d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新增打印样式"));
        EXPECT_EQ(dialog->DBGridTempFile->column(0)->title(), QStringLiteral("样式名称"));
        sources = listed(dialog);
        dialog->EditTempName->setText(QStringLiteral("宽格式"));
        // The directory is created first, then the dialog's screenshot is saved under it; the
        // macro joins the file name at compile time.
        QDir().mkpath(TARN_BILL_PREVIEW_DIR);
        dialog->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/PubPrnTempNewForm.png"));
        // Sources are listed as the marked default, then the unmarked copy, then the account set's
        // own, so row 2 is "窄格式".
        dialog->qryTempFile->setRow(2); // the account set's own "窄格式"
        dialog->btnOK->click();
    });
    templates->newTemplate();
    // Defaults first with their mark, then the account set's own.
    EXPECT_EQ(sources, (QStringList {kDefaultName + QStringLiteral("[默认]"), kDefaultName, QStringLiteral("窄格式")}));
    const int key = QueryValue(QStringLiteral("select KeyID from T_TempFile where TypeName=? and TempName=?"),
        {kind, QStringLiteral("宽格式")})
                        .toInt();
    // The new row gets a key above every existing one, here above own.
    ASSERT_GT(key, own);
    EXPECT_EQ(TemplateFile(key), QByteArray("{\"own\": 1}"));
    EXPECT_EQ(QueryValue(QStringLiteral("select Version from T_TempFile where KeyID=?"), {key}).toString(),
        QStringLiteral("9"));
    // The new template is chosen and handed to the designer in its work file.
    EXPECT_EQ(templates->chosenKey(), key);
    // The chooser is reloaded with the new template: the default, "窄格式" and "宽格式" make 3.
    EXPECT_EQ(templates->templateCount(), 3);
    ASSERT_EQ(designer.designerFiles.size(), 1);
    // A new template's work file has a fixed name. Edit instead uses VexaFundGRTemp followed by
    // the key.
    EXPECT_EQ(QFileInfo(designer.designerFiles[0]).fileName(), QStringLiteral("VexaFundGRTempNew.grf"));
    EXPECT_EQ(templates->designKey(), key);
    EXPECT_EQ(home.prompt().count(), 0);

    // From a default of the catalogue: its file and version.
    const int defaultKey = QueryValue(
        QStringLiteral("select KeyID from VexaFundAccList.T_TempFile where TypeName=?"), {kind})
                               .toInt();
    addTemplate(QStringLiteral("第二格式"), 0);
    const int second = QueryValue(QStringLiteral("select KeyID from T_TempFile where TempName=?"),
        {QStringLiteral("第二格式")})
                           .toInt();
    ASSERT_GT(second, 0);
    // Copying from the marked default stores the same file as the catalogue row holds; the version
    // expected is "1", not the own template's "9".
    EXPECT_EQ(TemplateFile(second), TemplateFile(defaultKey, true));
    EXPECT_EQ(QueryValue(QStringLiteral("select Version from T_TempFile where KeyID=?"), {second}).toString(),
        QStringLiteral("1"));
}

// BillTestForm has no defaults and no templates of its own, so the source list is empty and new is
// refused before anything is inserted.
TEST_F(BillTemplates, EmptySourceListsRefuseNewAndRestore)
{
    // A kind with neither defaults nor templates of its own.
    templates->setKind(QStringLiteral("BillTestForm"));
    templates->reload();
    addTemplate(QStringLiteral("新格式"));
    EXPECT_EQ(home.prompt().texts(),
        QStringList {QStringLiteral("样式来源列表框中没有可供选择的模板，不能新增，请与产品提供商联系。")});
    EXPECT_EQ(CountTemplates(QStringLiteral("BillTestForm")), 0);

    // Its only template cannot be restored from itself.
    AddTemplate(QStringLiteral("BillTestForm"), QStringLiteral("唯一格式"), "{}");
    templates->reload();
    home.prompt().clear();
    driver.then([](QDialog* d) {
        auto* dialog = static_cast<TPubPrnTempRestoreForm*>(d);
        dialog->btnOK->click();
        // OK is refused on the empty list and the dialog stays open; cancelling closes it.
        if (dialog->isVisible())
            dialog->btnCancel->click();
    });
    templates->restoreTemplate();
    EXPECT_EQ(home.prompt().texts(),
        QStringList {QStringLiteral("选择恢复样式来源列表框中没有可供选择的模板，不能恢复。")});
}

TEST_F(BillTemplates, RestoreOffersNeitherItselfNorOtherKinds)
{
    const QString kind = QStringLiteral("BillRInvoForm_Trad");
    // Clearing the kind's account-set rows makes the first template added the one reload chooses,
    // as asserted below.
    ExecSQL(QStringLiteral("delete from T_TempFile where TypeName=?"), {kind});
    const int restored = AddTemplate(kind, QStringLiteral("改坏的格式"), "{\"broken\": true}", QStringLiteral("3"));
    AddTemplate(kind, QStringLiteral("备用格式"), "{\"spare\": true}", QStringLiteral("4"));
    // A template of another kind, which must not appear among the restore sources.
    AddTemplate(QStringLiteral("BillRInvoForm_Emp"), QStringLiteral("员工格式"), "{}");
    templates->reload();
    ASSERT_EQ(templates->chosenKey(), restored);
    QStringList sources;
    driver.then([&](QDialog* d) {
        auto* dialog = static_cast<TPubPrnTempRestoreForm*>(d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("恢复打印样式"));
        sources = listed(dialog);
        // Row 1 is "备用格式", after the marked default.
        dialog->qryTempFile->setRow(1);
        dialog->btnOK->click();
    });
    templates->restoreTemplate();
    EXPECT_EQ(sources, (QStringList {kDefaultName + QStringLiteral("[默认]"), QStringLiteral("备用格式")}));
    EXPECT_EQ(home.prompt().texts(), QStringList {QStringLiteral("打印模板恢复成功。")});
    // The template keeps its key and name and takes the source's file and version.
    EXPECT_EQ(TemplateFile(restored), QByteArray("{\"spare\": true}"));
    // The SQL joins name and version with "/": the name stays the chosen one's and the version "4"
    // is the source's.
    EXPECT_EQ(QueryValue(QStringLiteral("select TempName || '/' || Version from T_TempFile where KeyID=?"), {restored})
                  .toString(),
        QStringLiteral("改坏的格式/4"));
    // The restore work file is removed from the Temp subdirectory afterwards.
    EXPECT_FALSE(QDir(GetAppSubDir(QStringLiteral("Temp"))).exists(QStringLiteral("VexaFundGRTempRestore.grf")));
}

TEST_F(BillTemplates, TheLastTemplateOfAKindCannotBeDeleted)
{
    const QString kind = QStringLiteral("BillRInvoForm_Trad");
    struct Case {
        int extra; // templates added to the default
        MsgButton answer; // None: no question expected
        int left;
    } cases[] = {
        {0, MsgButton::None, 1},
        {1, MsgButton::No, 2},
        {1, MsgButton::Yes, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the default alone, then adds extra templates: 0 extras means one
        // template in total.
        ExecSQL(QStringLiteral("delete from T_TempFile where TypeName=? and TempName<>?"), {kind, kDefaultName});
        for (int i = 0; i < c.extra; ++i)
            AddTemplate(kind, QStringLiteral("格式%1").arg(i), "{}");
        templates->reload();
        const int chosen = templates->chosenKey();
        home.prompt().clear();
        // The answer is queued for the confirmation. A lone template is refused before any
        // question is asked.
        if (c.answer != MsgButton::None)
            home.prompt().answerButton(c.answer);
        templates->deleteTemplate();
        const QString expected = c.answer == MsgButton::None
            ? QStringLiteral("系统要求至少有一个打印模板，不能删除当前唯一的模板。")
            : QStringLiteral("确定要删除当前选择的打印模板吗？");
        EXPECT_EQ(home.prompt().texts(), QStringList {expected});
        EXPECT_EQ(CountTemplates(kind), c.left);
        EXPECT_EQ(templates->templateCount(), c.left);
        // The chosen one went; the chooser moved to one that is left.
        const bool deleted = c.answer == MsgButton::Yes;
        // The chosen key is gone only when the answer was Yes; No keeps both rows.
        EXPECT_EQ(QueryCount(QStringLiteral("select count(*) from T_TempFile where KeyID=?"), {chosen}), deleted ? 0 : 1);
        // After deleting, the chooser has chosen one of the remaining templates, so a key stays
        // chosen.
        EXPECT_GT(templates->chosenKey(), 0);
    }
}

TEST_F(BillTemplates, EditWritesTheWorkFileAndTheDesignersSaveLoadsItBack)
{
    const int key = templates->chosenKey();
    const QByteArray original = TemplateFile(key);
    templates->editTemplate();
    ASSERT_EQ(designer.designerFiles.size(), 1);
    const QString work = designer.designerFiles[0];
    // The edit work file is named after the key, unlike the fixed new-template name.
    EXPECT_EQ(QFileInfo(work).fileName(), QStringLiteral("VexaFundGRTemp%1.grf").arg(key));
    QFile f(work);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_EQ(f.readAll(), original);
    // The file is emptied before the designer's new content is written.
    f.resize(0);
    f.write("{\"designed\": true}");
    f.close();
    // Stands in for the designer saving: the work file is loaded back into the row of designKey.
    designer.lastDesignerSaved();
    EXPECT_EQ(TemplateFile(key), QByteArray("{\"designed\": true}"));

    // Deleted meanwhile: the designer's next save changes nothing and says nothing.
    ExecSQL(QStringLiteral("delete from T_TempFile where KeyID=?"), {key});
    // The row is gone, so this save updates nothing and shows no message.
    designer.lastDesignerSaved();
    EXPECT_EQ(QueryCount(QStringLiteral("select count(*) from T_TempFile where KeyID=?"), {key}), 0);
    EXPECT_EQ(home.prompt().count(), 0);

    // The chooser still names it: its file cannot be read.
    templates->editTemplate();
    EXPECT_EQ(home.prompt().texts(), QStringList {QStringLiteral("文件读取失败。")});
    EXPECT_EQ(designer.designerFiles.size(), 1);
}

TEST_F(BillTemplates, ADesignerThatCannotStartIsReported)
{
    // Makes the designer launch fail, so edit shows the designer-not-found message.
    designer.result = false;
    templates->editTemplate();
    EXPECT_EQ(home.prompt().texts(),
        QStringList {QStringLiteral("无法启动打印模板设计器！请确认设计器 grdesigner50.exe 位于主程序目录下。")});
}

TEST_F(BillTemplates, OutputGetsTheChosenTemplateInAWorkFileNamedAfterTheKind)
{
    const int key = templates->chosenKey();
    const QString file = templates->writeChosenForOutput();
    // Output's work file is named after the kind, not the key.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("BillRInvoForm_Trad.grf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), TemplateFile(key));
    // Nothing chosen, or the template gone: no file and no message.
    ExecSQL(QStringLiteral("delete from T_TempFile where KeyID=?"), {key});
    // The key is still chosen but its row is gone: no file and no message.
    EXPECT_TRUE(templates->writeChosenForOutput().isEmpty());
    templates->reload();
    // Reload finds no template of the kind left, so nothing is chosen.
    EXPECT_EQ(templates->chosenKey(), 0);
    EXPECT_TRUE(templates->writeChosenForOutput().isEmpty());
    EXPECT_EQ(home.prompt().count(), 0);
}

} // namespace

namespace {

// Until the program has a designer of its own, the template goes to the
// desktop's program for ".grf" files, and each time that program writes the
// file back it is loaded into the template.
TEST(BillTemplatesDesktopDesigner, TheWorkFileWrittenBackIsLoadedIntoTheTemplate)
{
    TestHome home;
    OpenSampleWithCatalogue(home);
    // Records the URLs opened through the desktop, where the work file goes when no designer
    // service is captured.
    RecordingDesktop desktop;
    QWidget window;
    window.setObjectName(QStringLiteral("BillTransferForm"));
    TBillTemplates templates(&window);
    templates.setKind(QStringLiteral("BillTransferForm"));
    templates.reload();
    const int key = templates.chosenKey();
    templates.editTemplate();
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString work = desktop.opened[0].toLocalFile();
    // The opened URL is the chooser's design file.
    EXPECT_EQ(work, templates.designFile());
    {
        // The block closes the file, so the write is on disk before the wait starts.
        QFile f(work);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"edited\": 1}");
    }
    // The template is loaded some time after the write, so the test polls for up to 5000 ms
    // instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TemplateFile(key) == QByteArray("{\"edited\": 1}"); }, 5000));
    EXPECT_EQ(home.prompt().count(), 0);
}

} // namespace
