// The catalogue windows on the sample company: statements, columns, defaults,
// checks, user-defined captions and the list editors bills use.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

#include "AppOptions.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "FindList.h"
#include "LoginInfo.h"
#include "GridUtils.h"
#include "ListAccount.h"
#include "ListArea.h"
#include "ListContact.h"
#include "ListDept.h"
#include "ListEmp.h"
#include "ListEmpTp.h"
#include "ListItem.h"
#include "ListItemTp.h"
#include "ListSettle.h"
#include "MWFundPub.h"
#include "MasterDataSupport.h"
#include "LinkDM.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "WindowRegistry.h"

namespace {

// QLineEdit::setText does not emit textEdited, so the signal is emitted by hand for editors that
// react only to user edits.
void typeInto(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->textEdited(text);
}

// The window on screen and active, as the user meets it.
void showActive(QWidget* w)
{
    // A shown and active window is needed for the key and mouse events below to reach its widgets.
    w->show();
    QApplication::setActiveWindow(w);
    // A failing ASSERT in a helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Typing as a keyboard would; QTest::keyClicks knows only ASCII.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // ASCII characters use the uppercase character as the key code, matching Qt's letter keys.
        // Other characters send key code 0 and travel only as event text.
        QKeyEvent press(
            QEvent::KeyPress, c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Clicks into a box, selects what it shows and types over it.
void retype(QLineEdit* e, const QString& text)
{
    // The click gives the box focus and Ctrl+A selects its contents, so the typed text replaces
    // what was shown instead of being added to it.
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    typeText(e, text);
}

// Every test opens the company through MasterDataTest::open before it starts, so each test sees
// the same data.
class Catalogue : public MasterDataTest {
protected:
    void SetUp() override { open(true); }
};

// For each list class the test checks several things: the window opens by class name, its caption,
// its object name, its first grid column and the table it reports. It also checks that it shows
// exactly the rows whose Closed is 0.
TEST_F(Catalogue, EveryListOpensWithItsCaptionAndRows)
{
    const struct {
        const char* className;
        const char* caption;
        const char* table;
        const char* firstColumn;
    } lists[] = {
        {"TListAccountForm", "资金账户 - 列表", "T_Account", "CashTypeName"},
        {"TListSettleForm", "结算方式 - 列表", "T_Settle", "Code"},
        {"TListItemTpForm", "收支类别 - 列表", "T_ItemTp", "TName"},
        {"TListItemForm", "收支明细 - 列表", "T_Item", "ItemTpName"},
        {"TListAreaForm", "地区 - 列表", "T_Area", "TName"},
        {"TListDeptForm", "部门 - 列表", "T_Dept", "TName"},
        {"TListEmpTpForm", "员工类别 - 列表", "T_EmpTp", "TName"},
        {"TListEmpForm", "员工 - 列表", "T_Emp", "Code"},
    };
    // When this environment variable names a folder, each list is also saved there as a PNG named
    // after its class without the leading letter.
    const QString shots = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    for (const auto& l : lists) {
        SCOPED_TRACE(l.className);
        // The unique_ptr deletes each window at the end of its iteration, so the next list opens
        // fresh.
        std::unique_ptr<QWidget> w(OpenListChild(l.className));
        ASSERT_NE(w, nullptr);
        auto* list = dynamic_cast<TListGridForm*>(w.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(l.caption));
        // The object name is the class name without its first character, for example TListEmpForm
        // gives ListEmpForm.
        EXPECT_EQ(list->objectName(), QString(l.className).mid(1));
        EXPECT_EQ(list->DBGridList->column(0)->fieldName(), l.firstColumn);
        EXPECT_EQ(list->TableName(), l.table); // what its deletes and "全部显示" count run on
        const int open = count(QStringLiteral("select count(*) from %1 where Closed=0").arg(l.table));
        // Requiring at least one open row keeps the count comparison below from passing on an
        // empty table.
        EXPECT_GT(open, 0);
        EXPECT_EQ(list->qryList->recordCount(), open) << list->qryList->lastError().toStdString();
        if (!shots.isEmpty()) {
            w->resize(list->width(), list->height());
            w->grab().save(QDir(shots).filePath(QString(l.className).mid(1) + ".png"));
        }
    }
}

// Opens each edit window on the highest KeyID of its table and compares the name box with the
// stored Name of that row.
TEST_F(Catalogue, EveryEditWindowLoadsARow)
{
    const struct {
        std::function<TListEditForm*()> create;
        const char* table;
        const char* caption;
    } forms[] = {
        {[] { return CreateEditForm<TListAccountEditForm>(); }, "T_Account", "编辑 - 资金账户"},
        {[] { return CreateEditForm<TListSettleEditForm>(); }, "T_Settle", "编辑 - 结算方式"},
        {[] { return CreateEditForm<TListItemTpEditForm>(); }, "T_ItemTp", "编辑 - 收支类别"},
        {[] { return CreateEditForm<TListItemEditForm>(); }, "T_Item", "编辑 - 收支明细"},
        {[] { return CreateEditForm<TListAreaEditForm>(); }, "T_Area", "编辑 - 地区"},
        {[] { return CreateEditForm<TListDeptEditForm>(); }, "T_Dept", "编辑 - 部门"},
        {[] { return CreateEditForm<TListEmpTpEditForm>(); }, "T_EmpTp", "编辑 - 员工类别"},
        {[] { return CreateEditForm<TListEmpEditForm>(); }, "T_Emp", "编辑 - 员工"},
    };
    const QString shots = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    for (const auto& f : forms) {
        SCOPED_TRACE(f.table);
        std::unique_ptr<TListEditForm> edit(f.create());
        const int key = scalar(QStringLiteral("select max(KeyID) from %1").arg(f.table)).toInt();
        edit->OpenRecord(key);
        EXPECT_EQ(edit->windowTitle(), QString::fromUtf8(f.caption));
        EXPECT_EQ(edit->DBEditName->text(),
            scalar(QStringLiteral("select Name from %1 where KeyID=%2").arg(f.table).arg(key)).toString());
        if (!shots.isEmpty()) {
            edit->adjustSize();
            edit->grab().save(QDir(shots).filePath(edit->objectName() + ".png"));
        }
    }
}

// Saves a new account under a name that already exists, then reopens it. The duplicate is
// accepted, the balance is stored scaled, and the kind can no longer be changed.
TEST_F(Catalogue, AccountsMayShareANameAndKeepTheirKind)
{
    std::unique_ptr<TListAccountEditForm> edit(CreateEditForm<TListAccountEditForm>());
    edit->OpenNew();
    EXPECT_TRUE(edit->DBEditCode->isHidden());
    EXPECT_EQ(edit->qryEdit->field("CashType")->asInt(), 0);
    EXPECT_EQ(edit->qryEdit->field("Balance")->value().value<Money>(), Money());
    EXPECT_TRUE(edit->DBRGCashType->isEnabled());
    // The code box is hidden on this window, yet OpenNew still fills a code in.
    EXPECT_FALSE(edit->DBEditCode->text().isEmpty()) << "a hidden code is still given";
    const QString existing = scalar("select Name from T_Account order by KeyID").toString();
    typeInto(edit->DBEditName, existing);
    // Picks the second kind; once saved, the reopened record must still show index 1.
    edit->DBRGCashType->setItemIndex(1);
    typeInto(edit->DBEditBalance, "1234.5");
    ASSERT_TRUE(edit->SaveRecord()) << home.prompt().lastText().toStdString();
    const int key = edit->KeyID();
    // Two rows with the same name show that no name-uniqueness check applies to accounts.
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_Account where Name='%1'").arg(existing)), 2);
    // The balance is stored as an integer scaled by 10000: 1234.5 becomes 12345000, the same scale
    // as 125000 showing "12.50" in the test below.
    EXPECT_EQ(scalar(QStringLiteral("select Balance from T_Account where KeyID=%1").arg(key)).toLongLong(), 12345000);
    edit->OpenRecord(key);
    // Once the record exists, the kind control is disabled.
    EXPECT_FALSE(edit->DBRGCashType->isEnabled());
    EXPECT_EQ(edit->DBRGCashType->itemIndex(), 1);
}

TEST_F(Catalogue, ItemChecks)
{
    std::unique_ptr<TListItemEditForm> edit(CreateEditForm<TListItemEditForm>());
    edit->OpenNew();
    EXPECT_EQ(edit->LabelItemTpID->text(), "收支类别：");
    showActive(edit.get());
    retype(edit->DBEditName, "新明细");
    home.prompt().clear();
    // Neither a type nor a kind: the user learns of both at once.
    QTest::mouseClick(edit->btnOk, Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"科目类别不可为空。", "收支性质必须至少选中\"收入类\"或\"支出类\"这两者中的一个。"}));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(count("select count(*) from T_Item where Name='新明细'"), 0);

    ASSERT_GT(edit->qryItemTp->recordCount(), 0);
    // Choosing the first type through the lookup leaves only the kind message.
    edit->DBLkupItemTpID->setKeyValue(edit->qryItemTp->field("KeyID")->valueAt(0));
    home.prompt().clear();
    EXPECT_FALSE(edit->SaveRecord());
    EXPECT_EQ(home.prompt().texts(), QStringList {"收支性质必须至少选中\"收入类\"或\"支出类\"这两者中的一个。"});

    edit->dbckbIncomeFlag->click();
    edit->dbckbOutgoFlag->click();
    // Takes the code of the first item and the name of the last, so both clash with existing rows
    // and both messages appear together.
    const QString usedCode = scalar("select Code from T_Item order by KeyID").toString();
    const QString usedName = scalar("select Name from T_Item order by KeyID desc").toString();
    typeInto(edit->DBEditCode, usedCode);
    typeInto(edit->DBEditName, usedName);
    home.prompt().clear();
    EXPECT_FALSE(edit->SaveRecord());
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"当前记录的编号已被其他记录使用，请重新输入。", "当前记录的名称已被其他记录使用，请重新输入。"}));
    typeInto(edit->DBEditCode, "X-01");
    typeInto(edit->DBEditName, "两用明细");
    ASSERT_TRUE(edit->SaveRecord()) << home.prompt().lastText().toStdString();

    std::unique_ptr<TListItemForm> list(CreateListForm<TListItemForm>());
    list->ShowList();
    ASSERT_TRUE(list->qryList->locate("Name", "两用明细"));
    // With both flags set, the list's InOutType column reads "收入、支出类".
    EXPECT_EQ(list->qryList->field("InOutType")->asString(), "收入、支出类");
    // The filter button is expected to be visible on the item list.
    EXPECT_FALSE(list->btnFilter->isHidden());
}

TEST_F(Catalogue, AnOpeningBalanceOutOfRangeIsNeitherSavedNorDropped)
{
    const int key = scalar("select min(KeyID) from T_Account").toInt();
    ASSERT_TRUE(exec(QStringLiteral("update T_Account set Balance=125000 where KeyID=%1").arg(key)));
    std::unique_ptr<TListAccountEditForm> edit(CreateEditForm<TListAccountEditForm>());
    edit->OpenRecord(key);
    showActive(edit.get());
    // The stored 125000 shows as "12.50", at the same scale of 10000.
    EXPECT_EQ(edit->DBEditBalance->text(), "12.50");
    const QString message = "期初余额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。";

    // Out of range: leaving the box with Tab shows the range message, keeps focus in the box and
    // keeps the typed text.
    retype(edit->DBEditBalance, "-99999999999999999.999");
    home.prompt().clear();
    QTest::keyClick(edit->DBEditBalance, Qt::Key_Tab);
    EXPECT_EQ(home.prompt().texts(), QStringList {message});
    EXPECT_EQ(QApplication::focusWidget(), edit->DBEditBalance);
    EXPECT_EQ(edit->DBEditBalance->text(), "-99999999999999999.999");

    // "确定" does not save the old balance behind the user's back.
    home.prompt().clear();
    // OK shows the same message again and leaves the stored balance at 125000, so the row keeps
    // its old value and is not emptied.
    QTest::mouseClick(edit->btnOk, Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {message});
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->DBEditBalance->text(), "-99999999999999999.999");
    EXPECT_EQ(scalar(QStringLiteral("select Balance from T_Account where KeyID=%1").arg(key)).toLongLong(), 125000);

    // An in-range value lets OK close the window without any prompt; -9999.5 is stored as
    // -99995000.
    retype(edit->DBEditBalance, "-9999.5");
    home.prompt().clear();
    QTest::mouseClick(edit->btnOk, Qt::LeftButton);
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().lastText().toStdString();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select Balance from T_Account where KeyID=%1").arg(key)).toLongLong(), -99995000);
}

TEST_F(Catalogue, ContactHoursTakeNumbersOnly)
{
    const int key = scalar("select min(KeyID) from T_Contact").toInt();
    std::unique_ptr<TListContactEditForm> edit(CreateEditForm<TListContactEditForm>());
    edit->OpenRecord(key);
    showActive(edit.get());
    DBEdit* hours = edit->DBEditUseTime;

    // Letters never reach the box; what does is kept.
    retype(hours, "1.5小时");
    EXPECT_EQ(hours->text(), "1.5");
    retype(hours, "abc");
    EXPECT_EQ(hours->text(), "1.5") << "refused letters do not even replace the selection";
    // A lone "-" can be typed, but leaving the box fails the range check, and focus and text stay
    // where they were.
    retype(hours, "-");
    home.prompt().clear();
    QTest::keyClick(hours, Qt::Key_Tab);
    EXPECT_EQ(
        home.prompt().texts(), QStringList {"花费时间必须是-999,999,999,999,999至999,999,999,999,999之间的数值。"});
    EXPECT_EQ(QApplication::focusWidget(), hours);
    EXPECT_EQ(hours->text(), "-");

    retype(hours, "2.5");
    // Tab commits the value first; the prompt is cleared afterwards so only messages caused by OK
    // are counted.
    QTest::keyClick(hours, Qt::Key_Tab);
    home.prompt().clear();
    QTest::mouseClick(edit->btnOk, Qt::LeftButton);
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().lastText().toStdString();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select UseTime from T_Contact where KeyID=%1").arg(key)).toDouble(), 2.5);
}

// Esc after typing asks whether to save. Yes saves, No closes without saving, and Cancel keeps the
// window open with the typed text. The test runs this for both a new and an existing record.
TEST_F(Catalogue, EscapeAsksBeforeTypedTextIsDropped)
{
    const int existing = scalar("select min(KeyID) from T_Settle").toInt();
    auto existingName
        = [&] { return scalar(QStringLiteral("select Name from T_Settle where KeyID=%1").arg(existing)).toString(); };
    const struct {
        bool isNew;
        MsgButton answer;
        bool saved; // the typed name is in the table
    } cases[] = {
        {true, MsgButton::Yes, true},
        {true, MsgButton::No, false},
        {true, MsgButton::Cancel, false}, // stays open; a second Esc asks again
        {false, MsgButton::Yes, true},
        {false, MsgButton::No, false},
    };
    // Numbering the typed names keeps each case's row count apart from the earlier cases.
    int n = 0;
    for (const auto& c : cases) {
        const QString typed = QStringLiteral("网银%1").arg(++n);
        SCOPED_TRACE(typed.toStdString());
        const QString oldName = existingName();
        std::unique_ptr<TListSettleEditForm> edit(CreateEditForm<TListSettleEditForm>());
        if (c.isNew)
            edit->OpenNew();
        else
            edit->OpenRecord(existing);
        showActive(edit.get());
        retype(edit->DBEditName, typed); // still in the focused box when Esc comes
        home.prompt().clear();
        // The prompt is set to answer with this button before Esc brings up the question.
        home.prompt().answerButton(c.answer);
        QTest::keyClick(edit->DBEditName, Qt::Key_Escape);
        EXPECT_EQ(home.prompt().texts(), QStringList {"当前记录数据已修改，是否保存？"});
        EXPECT_EQ(home.prompt().lastCaption(), "询问");
        // After Cancel, a second Esc answered No closes the window, so exactly two prompts are
        // counted.
        if (c.answer == MsgButton::Cancel) {
            EXPECT_TRUE(edit->isVisible());
            EXPECT_EQ(edit->DBEditName->text(), typed);
            home.prompt().answerButton(MsgButton::No);
            QTest::keyClick(edit->DBEditName, Qt::Key_Escape);
            EXPECT_EQ(home.prompt().count(), 2);
        }
        EXPECT_FALSE(edit->isVisible());
        EXPECT_EQ(count(QStringLiteral("select count(*) from T_Settle where Name='%1'").arg(typed)), c.saved ? 1 : 0);
        // For an existing record closed without saving, the stored name must be the one read
        // before typing.
        if (!c.isNew && !c.saved) {
            EXPECT_EQ(existingName(), oldName);
        }
    }
}

TEST_F(Catalogue, ItemFilterTakesATypeWithItsChildren)
{
    std::unique_ptr<TListItemForm> list(CreateListForm<TListItemForm>());
    list->ShowList();
    const int all = list->qryList->recordCount();
    TModiReport& f = list->Filters();
    const int i = f.IndexOfFilter("ItemTpID");
    ASSERT_GE(i, 0);
    // The lowest four-character code is taken as a top-level type.
    const int top = scalar("select KeyID from T_ItemTp where length(Code)=4 order by Code").toInt();
    f.Filter(i).Operator = opEqual;
    f.Filter(i).Value1 = QString::number(top);
    // The filter's SQL is rebuilt from its operator and value before the list is refreshed.
    TModiReport::ComposeSQLText(f.Filter(i));
    list->RefreshList();
    // Counts open items whose type code begins with the top type's code, which covers the type and
    // its children.
    const int expected
        = count(QStringLiteral("select count(*) from T_Item where Closed=0 and ItemTpID in (select KeyID "
                               "from T_ItemTp where Code like (select Code || '%' from T_ItemTp where "
                               "KeyID=%1))")
                    .arg(top));
    EXPECT_EQ(list->qryList->recordCount(), expected) << list->qryList->sql().toStdString();
    // Fewer rows than before show that the filter really narrowed the list.
    EXPECT_LT(expected, all);
}

TEST_F(Catalogue, ANewEmployeeIsFemaleUntilChanged)
{
    std::unique_ptr<TListEmpEditForm> edit(CreateEditForm<TListEmpEditForm>());
    edit->OpenNew();
    // A new employee starts on index 1, which the list below shows as 女 once saved.
    EXPECT_EQ(edit->DBRGSex->itemIndex(), 1);
    EXPECT_EQ(edit->qryEdit->field("Married")->asInt(), 0);
    EXPECT_EQ(edit->dbckbClosed->text(), "离职");
    typeInto(edit->DBEditName, "新员工");
    ASSERT_TRUE(edit->SaveRecord()) << home.prompt().lastText().toStdString();
    std::unique_ptr<TListEmpForm> list(CreateListForm<TListEmpForm>());
    list->ShowList();
    ASSERT_TRUE(list->qryList->locate("Name", "新员工"));
    EXPECT_EQ(list->qryList->field("SexName")->asString(), "女");
}

// The user-defined names are saved and then reloaded before the windows are created. The list
// caption, the grid column title, the filter name, the edit caption and the label all pick them
// up.
TEST_F(Catalogue, RenamedUserNamesShowInWindowsOpenedLater)
{
    FundOptions().SetStr(Opt::UDName_ItemTp, "费用大类");
    FundOptions().SetStr(Opt::UDName_Item, "费用项目");
    ASSERT_TRUE(FundOptions().Save());
    LoadUDNames();
    std::unique_ptr<QWidget> w(OpenListChild("TListItemForm"));
    auto* list = dynamic_cast<TListItemForm*>(w.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "费用项目 - 列表");
    EXPECT_EQ(FindGridColumn(list->DBGridList, "ItemTpName")->title(), "费用大类");
    EXPECT_EQ(list->Filters().Filter(list->Filters().IndexOfFilter("ItemTpID")).FilterName, "费用大类");
    std::unique_ptr<TListItemEditForm> edit(CreateEditForm<TListItemEditForm>());
    edit->OpenNew();
    EXPECT_EQ(edit->windowTitle(), "新增 - 费用项目");
    EXPECT_EQ(edit->LabelItemTpID->text(), "费用大类：");
}

// EditListRecord opens the add window for the named table. A lowercase table name still finds the
// settlement window. It returns 1 after a save and fills in the new key. After Cancel it returns 2
// and leaves the key untouched.
TEST_F(Catalogue, EditListRecordAddsARecord)
{
    ModalDriver driver;
    driver.then([](QDialog* d) {
        auto* edit = qobject_cast<TListEditForm*>(d);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "新增 - 结算方式");
        typeInto(edit->DBEditName, "网银转账");
        edit->btnOkClick();
        if (edit->isVisible())
            edit->done(QDialog::Rejected); // refused: the test fails below instead of hanging
    });
    int key = 0;
    // 1 with a positive key shows the record was saved through the window's own OK handler.
    EXPECT_EQ(EditListRecord("t_settle", nullptr, key), 1);
    EXPECT_GT(key, 0);
    EXPECT_EQ(scalar(QStringLiteral("select Name from T_Settle where KeyID=%1").arg(key)).toString(), "网银转账");

    driver.then([](QDialog* d) { qobject_cast<TListEditForm*>(d)->btnCancelClick(); });
    int none = 0;
    EXPECT_EQ(EditListRecord("T_Area", nullptr, none), 2);
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(Catalogue, AddingFromAPickDialogNeedsTheListsEditRight)
{
    // Operator 3 may look at traders but not change them.
    ExecSQLText("delete from T_Options where Name='FundPermit'");
    // The permission text is written as a bound binary value, so it reaches the table unchanged.
    QSqlQuery q(LinkData().UserDB());
    q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) values(9050, 'FundPermit', '', ?)");
    q.addBindValue(QByteArray("[Operator3]\r\nListTraderForm=1\r\n"));
    ASSERT_TRUE(q.exec());
    // Operator 3 holds only the ListTraderForm entry written above.
    ASSERT_TRUE(LoadOperatorRights(3));
    const int before = scalar("select count(*) from T_Trader").toInt();

    ModalDriver driver;
    driver.then([](QDialog* d) {
        // 新增 inside the pick dialog is refused with a rights message; only the pick dialog itself
        // is shown, and no trader is added.
        d->findChild<QPushButton*>("btnNew")->click(); // 新增(&N) inside the pick dialog
        d->findChild<QPushButton*>("btnCancel")->click();
    });
    QString name;
    PickFromList("select KeyID, Code, Name from T_Trader order by Code", 0, false, name);
    EXPECT_EQ(driver.shown, QStringList {"FindListForm"}) << "no edit window opened";
    EXPECT_EQ(home.prompt().texts(), QStringList {"您对本模块没有\"编辑\"权限，不能进行\"新增\"操作。"});
    EXPECT_EQ(scalar("select count(*) from T_Trader").toInt(), before);

    // With the edit right the edit window comes.
    LoadOperatorRights(1);
    home.prompt().clear();
    driver.then([](QDialog* d) { qobject_cast<TListEditForm*>(d)->btnCancelClick(); });
    int key = 0;
    EXPECT_EQ(EditListRecord("T_Trader", nullptr, key), 2);
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

} // namespace
