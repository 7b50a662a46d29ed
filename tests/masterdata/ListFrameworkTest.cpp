// The list and edit window framework on an empty account set: loading,
// refresh, "全部显示", sorting, commands and rights, deletion, hierarchical and
// flat codes, the edit window's save rules, printing and export.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "DBControls.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListArea.h"
#include "ListDM.h"
#include "ListSettle.h"
#include "MWViewSQL.h"
#include "MasterDataSupport.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "Report.h"

namespace {

// Qt's setText does not emit textEdited, so the signal is raised by hand: whatever the edit window
// connects to textEdited then runs just as it would for keys typed into the box.
void typeInto(QLineEdit* e, const QString& text)
{
    e->setText(text);
    emit e->textEdited(text);
}

// The returned pointer owns the list window, so it is destroyed when the test ends; ShowList runs
// once here, before any check.
template <class L> std::unique_ptr<L> showList()
{
    std::unique_ptr<L> w(CreateListForm<L>());
    w->ShowList();
    return w;
}

// Reads the field by record index for every row in the data set's current order, which lets the
// tests compare whole sort orders at once.
QStringList column(DataSet* ds, const QString& field)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->field(field)->asStringAt(r);
    return out;
}

// Each test opens its database in SetUp through open(false), then adds rows directly in SQL with
// the helpers below rather than through the windows.
class ListFramework : public MasterDataTest {
protected:
    void SetUp() override { open(false); }
    // closed defaults to 0, so rows stay visible in the list; passing 1 gives the hidden rows that
    // "全部显示" brings back.
    void addSettle(const QString& code, const QString& name, int closed = 0)
    {
        // key + 1 below is the very value NewKeyID handed out, so the row takes the key store's
        // key.
        const int key = NewKeyID("T_Settle") - 1; // through the key store, as the windows do
        ASSERT_TRUE(exec(QStringLiteral("insert into T_Settle(KeyID, Code, Name, Closed) values(%1, '%2', '%3', %4)")
                             .arg(key + 1)
                             .arg(code, name)
                             .arg(closed)));
    }
    void addArea(const QString& code, const QString& name)
    {
        const int key = NewKeyID("T_Area") - 1; // through the key store, as the windows do
        ASSERT_TRUE(exec(QStringLiteral("insert into T_Area(KeyID, Code, Name, Closed) values(%1, '%2', '%3', 0)")
                             .arg(key + 1)
                             .arg(code, name)));
    }
};

TEST(TreeCodes, NextChildCode)
{
    // Index 0 is the "<无>" entry, i.e. no parent, so a parent index of 0 asks for a top-level code
    // and index n means the nth code in the list.
    auto entries = [](const QStringList& codes) {
        QList<TTreeRecord> list {{0, QStringLiteral("<无>"), QString()}};
        for (const QString& c : codes)
            list.append({1, c, c});
        return list;
    };
    // Thirty-two characters: eight four-digit segments, a row at the deepest allowed level.
    const QString eightLevels = QStringLiteral("0001").repeated(8);
    const struct {
        QStringList codes;
        int parent;
        QString expected;
    } cases[] = {
        {{}, 0, "0001"}, // the first row of an empty tree
        {{"0001", "0002", "0003"}, 0, "0004"}, {{"0001", "0003", "0004"}, 2, "00030001"}, // first child
        {{"0003", "00030001", "000300010001", "00030007", "0004"}, 1, "00030008"}, // gaps are not reused
        {{"0003", "00039999"}, 1, "00030000"}, // after 9999 comes 0000
        {{"0001", "0009"}, 0, "0010"}, {{eightLevels}, 1, eightLevels + "0001"}, // too long: refused by the caller
    };
    // Worked case: codes {"0001","0003","0004"} with parent 2 pick "0003" (index 1 is "0001"); it
    // has no children yet, so its first child is "00030001". With parent 1 on "0003", only the
    // direct children 00030001 and 00030007 count, and 000300010001, a grandchild, is ignored,
    // giving 00030008.
    for (const auto& c : cases)
        EXPECT_EQ(TListTreeEditForm::ChildCode(entries(c.codes), c.parent), c.expected)
            << c.codes.join(',').toStdString();
}

TEST_F(ListFramework, TreeRowsGetHierarchicalCodes)
{
    // The first top-level row of an empty tree.
    ListData().qryArea(); // opened before: the saves refresh it
    std::unique_ptr<TListAreaEditForm> edit(CreateEditForm<TListAreaEditForm>());
    edit->OpenNew();
    EXPECT_EQ(edit->windowTitle(), "新增 - 地区");
    // An empty tree starts its first top-level row at "0001".
    EXPECT_EQ(edit->qryEdit->field("Code")->asString(), "0001");
    EXPECT_TRUE(edit->ComboBoxSubOf->isEnabled());
    EXPECT_TRUE(edit->dbckbClosed->isHidden());
    typeInto(edit->DBEditName, "华东");
    ASSERT_TRUE(edit->SaveRecord()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select Code from T_Area where Name='华东'").toString(), "0001");

    addArea("0003", "华南");
    addArea("00030002", "广东");
    addArea("00030007", "广西");
    // Save and new keeps the last chosen parent for the next row.
    edit->OpenNew();
    // Parent choices appear as the name prefixed with '*', deeper levels indented with ideographic
    // spaces, so "*华南" is the top-level row.
    const int south = edit->ComboBoxSubOf->findText("*华南");
    ASSERT_GT(south, 0);
    edit->ComboBoxSubOf->setCurrentIndex(south);
    // The change handler is run directly after the index is set so the code is recomputed for the
    // new parent: its children 0002 and 0007 give 00030008.
    edit->ComboBoxSubOfChange(south);
    EXPECT_EQ(edit->qryEdit->field("Code")->asString(), "00030008");
    typeInto(edit->DBEditName, "海南");
    // Saving and starting a new row keeps 华南 as parent, so the next proposed code steps on to
    // 00030009.
    edit->btnSaveNewClick();
    EXPECT_EQ(scalar("select Code from T_Area where Name='海南'").toString(), "00030008");
    EXPECT_EQ(edit->ComboBoxSubOf->currentIndex(), edit->ComboBoxSubOf->findText("*华南"));
    EXPECT_EQ(edit->qryEdit->field("Code")->asString(), "00030009");
    // Right after the save the shared area lookup does not yet know the new row, so its name comes
    // back empty.
    EXPECT_EQ(ListData().LookupName("qryArea", scalar("select KeyID from T_Area where Name='海南'").toInt()), "");
    edit->btnCancelClick(); // closing after a save refreshes the shared lookups
    // A second-level name is shown with one ideographic space before the '*'.
    EXPECT_EQ(
        ListData().LookupName("qryArea", scalar("select KeyID from T_Area where Name='海南'").toInt()), "　*海南");

    // An existing row keeps its parent and its code.
    const int guangxi = scalar("select KeyID from T_Area where Code='00030007'").toInt();
    edit->OpenRecord(guangxi);
    EXPECT_EQ(edit->windowTitle(), "编辑 - 地区");
    EXPECT_EQ(edit->ComboBoxSubOf->currentText(), "*华南");
    // The parent box is disabled for an existing row, which is why its code stays 00030007 after
    // the rename.
    EXPECT_FALSE(edit->ComboBoxSubOf->isEnabled());
    typeInto(edit->DBEditName, "广西壮族自治区");
    ASSERT_TRUE(edit->SaveRecord());
    EXPECT_EQ(scalar(QStringLiteral("select Code from T_Area where KeyID=%1").arg(guangxi)).toString(), "00030007");
}

TEST_F(ListFramework, ATreeHasAtMostEightLevels)
{
    QString code;
    // Builds one chain 0001, 00010001, … down to eight levels, each row the only child of the one
    // above.
    for (int level = 1; level <= 8; ++level) {
        code += "0001";
        addArea(code, QStringLiteral("第%1级").arg(level));
    }
    std::unique_ptr<TListAreaEditForm> edit(CreateEditForm<TListAreaEditForm>());
    edit->OpenNew();
    // Level n is indented with n − 1 ideographic spaces, so these find the seventh and eighth
    // rows.
    const int seventh = edit->ComboBoxSubOf->findText(QString("　").repeated(6) + "*第7级");
    const int eighth = edit->ComboBoxSubOf->findText(QString("　").repeated(7) + "*第8级");
    ASSERT_GT(eighth, 0);
    edit->ComboBoxSubOf->setCurrentIndex(seventh);
    edit->ComboBoxSubOfChange(seventh);
    // The seventh level's code is 28 characters and its one child ends in 0001, so the next child
    // is code.left(28) + "0002", an eighth-level code that is still allowed.
    EXPECT_EQ(edit->qryEdit->field("Code")->asString(), code.left(28) + "0002");
    home.prompt().clear();
    edit->ComboBoxSubOf->setCurrentIndex(eighth);
    // A child of the eighth level would be a ninth level: the message is shown, the box falls back
    // to index 0 (no parent) and the code becomes the next top-level one, "0002" since "0001"
    // exists.
    edit->ComboBoxSubOfChange(eighth);
    EXPECT_EQ(home.prompt().texts(), QStringList {"分级不能超过八级！请您重新选择从属关系。"});
    EXPECT_EQ(home.prompt().lastCaption(), "提示");
    EXPECT_EQ(edit->ComboBoxSubOf->currentIndex(), 0);
    EXPECT_EQ(edit->qryEdit->field("Code")->asString(), "0002");
}

TEST_F(ListFramework, FlatCodesAndDuplicateChecks)
{
    addSettle("0001", "现金");
    addSettle("0005", "支票");
    std::unique_ptr<TListSettleEditForm> edit(CreateEditForm<TListSettleEditForm>());
    edit->OpenNew();
    // The next flat code follows the highest one, 0005; the gap 0002–0004 is not filled.
    EXPECT_EQ(edit->DBEditCode->text(), "0006");

    // Both duplicates are reported, and nothing is written.
    typeInto(edit->DBEditCode, "0001");
    typeInto(edit->DBEditName, "支票");
    home.prompt().clear();
    EXPECT_FALSE(edit->SaveRecord());
    // Both checks run before giving up, the code's message first and then the name's.
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"当前记录的编号已被其他记录使用，请重新输入。", "当前记录的名称已被其他记录使用，请重新输入。"}));
    typeInto(edit->DBEditCode, "0006");
    typeInto(edit->DBEditName, "");
    home.prompt().clear();
    EXPECT_FALSE(edit->SaveRecord());
    EXPECT_EQ(home.prompt().texts(), QStringList {"名称不可为空。"});
    typeInto(edit->DBEditName, "汇票'甲'");
    EXPECT_TRUE(edit->SaveRecord());
    // The quotes in the saved name are doubled inside this SQL literal to match the stored text
    // 汇票'甲'.
    EXPECT_EQ(count("select count(*) from T_Settle where Name='汇票''甲'''"), 1);

    // With "9999" taken there is no next code, and the duplicate checks are skipped.
    addSettle("9999", "其他");
    edit->OpenNew();
    // No code is proposed once 9999 is taken.
    EXPECT_EQ(edit->DBEditCode->text(), "");
    typeInto(edit->DBEditName, "支票");
    home.prompt().clear();
    EXPECT_TRUE(edit->SaveRecord());
    EXPECT_TRUE(home.prompt().texts().isEmpty());
    EXPECT_EQ(count("select count(*) from T_Settle where Name='支票'"), 2);
}

TEST_F(ListFramework, ConfirmSaveAsksBeforeLeavingChanges)
{
    addSettle("0001", "现金");
    std::unique_ptr<TListSettleEditForm> edit(CreateEditForm<TListSettleEditForm>());
    const int key = scalar("select KeyID from T_Settle").toInt();
    edit->OpenRecord(key);
    // With no edits ConfirmSave returns true without asking anything.
    EXPECT_TRUE(edit->ConfirmSave()) << "nothing changed";
    EXPECT_EQ(home.prompt().count(), 0);
    typeInto(edit->DBEditName, "现钞");
    home.prompt().answerButton(MsgButton::Cancel);
    // Cancel returns false and leaves the edits in place; No returns true without writing, so the
    // database still holds 现金.
    EXPECT_FALSE(edit->ConfirmSave());
    EXPECT_EQ(home.prompt().lastText(), "当前记录数据已修改，是否保存？");
    home.prompt().answerButton(MsgButton::No);
    EXPECT_TRUE(edit->ConfirmSave());
    EXPECT_EQ(scalar("select Name from T_Settle").toString(), "现金");
    typeInto(edit->DBEditName, "现钞");
    home.prompt().answerButton(MsgButton::Yes);
    EXPECT_TRUE(edit->ConfirmSave());
    EXPECT_EQ(scalar("select Name from T_Settle").toString(), "现钞");
}

TEST_F(ListFramework, LoadingShowAllAndRefresh)
{
    addSettle("0001", "现金");
    addSettle("0002", "支票");
    auto list = showList<TListSettleForm>();
    EXPECT_EQ(list->windowTitle(), "结算方式 - 列表");
    // A second ShowList leaves the title as it is.
    list->ShowList();
    EXPECT_EQ(list->windowTitle(), "结算方式 - 列表") << "the suffix is added once";
    EXPECT_FALSE(list->ckbShowAll->isEnabled()) << "no closed rows";
    EXPECT_FALSE(list->ckbShowAll->isChecked());
    EXPECT_EQ(list->qryList->recordCount(), 2);

    addSettle("0003", "停用的", 1);
    // The current row is moved to the last visible row before the refresh to show that the refresh
    // keeps it.
    list->qryList->last();
    list->btnRefreshClick();
    EXPECT_TRUE(list->ckbShowAll->isEnabled());
    EXPECT_EQ(list->qryList->recordCount(), 2) << "closed rows hidden";
    EXPECT_EQ(list->qryList->field("Name")->asString(), "支票") << "the current row is kept";
    list->ckbShowAll->setChecked(true);
    // setChecked does not emit clicked, so the click handler is called by hand; the Closed column
    // is shown only while all rows are listed.
    list->ckbShowAllClick();
    EXPECT_EQ(list->qryList->recordCount(), 3);
    EXPECT_TRUE(FindGridColumn(list->DBGridList, "Closed")->isVisible());
    list->qryList->last();
    // A closed row's flag is displayed as "×".
    EXPECT_EQ(list->qryList->field("Closed")->displayText(), "×");
    list->ckbShowAll->setChecked(false);
    list->ckbShowAllClick();
    EXPECT_FALSE(FindGridColumn(list->DBGridList, "Closed")->isVisible());
    EXPECT_EQ(list->qryList->recordCount(), 2);
}

TEST_F(ListFramework, SortingByTheBoxAndByTitles)
{
    addSettle("0001", "乙");
    addSettle("0002", "甲");
    addSettle("0003", "丙");
    auto list = showList<TListSettleForm>();
    QStringList items;
    for (int i = 0; i < list->cmbSortColumn->count(); ++i)
        items << list->cmbSortColumn->itemText(i);
    EXPECT_EQ(items, (QStringList {"默认", "结算方式编号", "名称"})) << "the hidden column is not offered";
    // The default choice, index 0, adds no order by clause.
    EXPECT_FALSE(list->qryList->sql().contains("order by"));

    list->cmbSortColumn->setCurrentIndex(2);
    list->cmbSortColumnChange();
    EXPECT_TRUE(list->qryList->sql().endsWith(" order by Name"));
    // Clicking the title of the column already sorted on flips the direction to descending; the
    // statement then ends with " order by Name desc ", trailing space included.
    list->TitleClick(FindGridColumn(list->DBGridList, "Name"));
    EXPECT_EQ(list->SortTypeIndex(), 1);
    EXPECT_TRUE(list->qryList->sql().endsWith(" order by Name desc "));
    // A title click on another column moves the sort box to that column and keeps the descending
    // direction, giving 0003, 0002, 0001.
    list->TitleClick(FindGridColumn(list->DBGridList, "Code"));
    EXPECT_EQ(list->cmbSortColumn->currentIndex(), 1);
    EXPECT_EQ(column(list->qryList, "Code"), (QStringList {"0003", "0002", "0001"}));
    // Direction 0 is ascending, which puts the codes back in rising order.
    list->SetSortTypeIndex(0);
    EXPECT_EQ(column(list->qryList, "Code"), (QStringList {"0001", "0002", "0003"}));
}

TEST_F(ListFramework, NamesSortByPinyinCodesByCode)
{
    addSettle("0001", "银行存款");
    addSettle("0002", "测试账户");
    addSettle("0003", "支付宝");
    addSettle("0004", "招行");
    auto list = showList<TListSettleForm>();
    list->resize(500, 300);
    // The window is shown and made active because the title clicks below are real mouse events on
    // the header.
    list->show();
    QApplication::setActiveWindow(list.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    QHeaderView* header = list->DBGridList->horizontalHeader();
    auto clickTitle = [&](const char* field) {
        const int section = list->DBGridList->columnIndex(field);
        // Clicks five pixels inside the section's left edge at mid-height, in the header
        // viewport's coordinates.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    // ce, yin, zhao, zhi; code points would give 招 支 测 银.
    const QStringList byPinyin {"测试账户", "银行存款", "招行", "支付宝"};
    clickTitle("Name");
    EXPECT_EQ(list->cmbSortColumn->currentText(), "名称");
    EXPECT_EQ(column(list->qryList, "Name"), byPinyin);
    // A second click on the same title turns the order to descending.
    clickTitle("Name");
    EXPECT_EQ(list->SortTypeIndex(), 1);
    EXPECT_EQ(column(list->qryList, "Name"), (QStringList {"支付宝", "招行", "银行存款", "测试账户"}));
    clickTitle("Code");
    EXPECT_EQ(column(list->qryList, "Code"), (QStringList {"0004", "0003", "0002", "0001"}));

    // The sort box and the direction, from the keyboard.
    list->cmbSortColumn->setFocus();
    // Down moves the box from index 1, the code, to index 2, the name.
    QTest::keyClick(list->cmbSortColumn, Qt::Key_Down);
    EXPECT_EQ(list->cmbSortColumn->currentText(), "名称");
    // Button 0 of the direction group is ascending, which gives the pinyin order again.
    QTest::mouseClick(list->rgSortTypeGroup->button(0), Qt::LeftButton);
    EXPECT_EQ(column(list->qryList, "Name"), byPinyin);

    // A refresh keeps the order and the current row.
    list->qryList->locate("Name", "招行");
    list->btnRefresh->click();
    EXPECT_EQ(column(list->qryList, "Name"), byPinyin);
    EXPECT_EQ(list->qryList->field("Name")->asString(), "招行");
}

TEST_F(ListFramework, DeletingRows)
{
    addSettle("0001", "现金");
    addSettle("0002", "支票");
    addSettle("0003", "汇票");
    auto list = showList<TListSettleForm>();

    list->qryList->last();
    // The No answer leaves all three rows in place.
    home.prompt().answerButton(MsgButton::No);
    list->btnDeleteClick();
    EXPECT_EQ(home.prompt().lastText(), "记录一旦被删除将不可以恢复，是否确定删除当前记录");
    EXPECT_EQ(home.prompt().lastCaption(), "询问");
    EXPECT_EQ(list->qryList->recordCount(), 3);

    home.prompt().answerButton(MsgButton::Yes);
    list->btnDeleteClick(); // the last row: the row before it becomes current
    EXPECT_EQ(list->qryList->recordCount(), 2);
    EXPECT_EQ(list->qryList->field("Name")->asString(), "支票");

    // A row in use elsewhere stays.
    const int used = list->CurrentKeyID();
    // A receipt invoice pointing at the settle method through SettleID is enough to make the row
    // count as in use.
    ASSERT_TRUE(exec(QStringLiteral("insert into M_RInvo(KeyID, BillCode, BillDate, SettleID) "
                                    "values(1, 'X1', '2026-01-05', %1)")
                         .arg(used)));
    home.prompt().clear();
    home.prompt().answerButton(MsgButton::Yes);
    list->btnDeleteClick();
    // The confirmation is still asked first; the refusal comes only after Yes.
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"记录一旦被删除将不可以恢复，是否确定删除当前记录", "当前记录已被使用，不能够删除！"}));
    EXPECT_EQ(count("select count(*) from T_Settle"), 2);
    EXPECT_EQ(list->CurrentKeyID(), used);
    // Removing the invoice frees the row so the deletions below go through.
    ASSERT_TRUE(exec("delete from M_RInvo"));

    // Two Yes answers are queued, one for each deletion that follows.
    home.prompt().answerButton(MsgButton::Yes).answerButton(MsgButton::Yes);
    list->btnDeleteClick();
    list->btnDeleteClick(); // the only row: an empty list
    EXPECT_TRUE(list->qryList->isEmpty());
    EXPECT_EQ(count("select count(*) from T_Settle"), 0);
    home.prompt().clear();
    // On an empty list nothing is asked at all.
    list->btnDeleteClick();
    EXPECT_EQ(home.prompt().count(), 0) << "nothing to delete";
}

TEST_F(ListFramework, FilterButtonAndTheStatementBehindTheAccessCode)
{
    addSettle("0001", "现金");
    auto list = showList<TListSettleForm>();
    EXPECT_TRUE(list->btnFilter->isHidden()) << "shown only where a window asks for it";
    home.prompt().answerText("abc");
    // The code is asked for through a text prompt; a wrong one ends with the message below.
    list->RunFilter(true);
    EXPECT_EQ(home.prompt().lastText(), "口令不正确。");
    EXPECT_EQ(home.prompt().lastCaption(), "提示");

    home.prompt().clear();
    home.prompt().answerText("kzq");
    list->RunFilter(true);
    // The single prompt counted is the request for the code itself.
    EXPECT_EQ(home.prompt().count(), 1) << "the right code shows the statement, no message";
    const auto viewers = QApplication::topLevelWidgets();
    // The statement viewer is found among the top-level windows by its text matching the list's
    // current SQL.
    const bool shown = std::any_of(viewers.begin(), viewers.end(), [&](QWidget* w) {
        auto* v = qobject_cast<TMWViewSQLForm*>(w);
        return v && v->MemoSQL->toPlainText() == list->qryList->sql();
    });
    EXPECT_TRUE(shown);
}

TEST_F(ListFramework, PriorAndNextWalkTheList)
{
    addSettle("0001", "甲");
    addSettle("0002", "乙");
    auto list = showList<TListSettleForm>();
    list->qryList->first();
    std::unique_ptr<TListSettleEditForm> edit(CreateEditForm<TListSettleEditForm>());
    edit->OpenRecord(list->CurrentKeyID());
    // Links the edit window to the list's data set, so prior and next move through the list's
    // rows.
    edit->SetNavDataSet(list->qryList);
    edit->btnPriorRecordClick();
    EXPECT_FALSE(edit->btnPriorRecord->isEnabled()) << "at the first row";
    edit->btnNextRecordClick();
    EXPECT_EQ(edit->DBEditName->text(), "乙");
    EXPECT_TRUE(edit->btnPriorRecord->isEnabled());
    // Next on the last row stays on 乙 and disables the button.
    edit->btnNextRecordClick();
    EXPECT_FALSE(edit->btnNextRecord->isEnabled()) << "at the last row";
    EXPECT_EQ(edit->DBEditName->text(), "乙");

    // Moving on asks about pending changes first; Cancel stays on the row.
    typeInto(edit->DBEditName, "乙二");
    // Cancel keeps both the typed edit and the current row.
    home.prompt().answerButton(MsgButton::Cancel);
    edit->btnPriorRecordClick();
    EXPECT_EQ(edit->DBEditName->text(), "乙二");
    home.prompt().answerButton(MsgButton::Yes);
    // Yes saves 乙二 first, then moves to 甲.
    edit->btnPriorRecordClick();
    EXPECT_EQ(edit->DBEditName->text(), "甲");
    EXPECT_EQ(count("select count(*) from T_Settle where Name='乙二'"), 1);
}

TEST_F(ListFramework, DeletingATreeRowTakesItsSubtree)
{
    addArea("0001", "华东");
    addArea("00010001", "上海");
    addArea("000100010001", "浦东");
    addArea("0002", "华南");
    auto list = showList<TListAreaForm>();
    // Tree lists hide "全部显示".
    EXPECT_TRUE(list->ckbShowAll->isHidden());
    EXPECT_EQ(column(list->qryList, "TName"), (QStringList {"*华东", "　*上海", "　　*浦东", "*华南"}));
    home.prompt().answerButton(MsgButton::Yes);
    // The current row is 华东, the first; its subtree is found by code, 00010001 and 000100010001
    // under 0001, so only 华南 is left.
    list->btnDeleteClick();
    EXPECT_EQ(home.prompt().lastText(), "是否确认删除当前记录及其所有下级记录(如果有下级的话)？");
    EXPECT_EQ(column(list->qryList, "TName"), (QStringList {"*华南"}));
}

TEST_F(ListFramework, TitleDoubleClickDoesNotEdit)
{
    addSettle("0001", "现金");
    auto list = showList<TListSettleForm>();
    list->resize(500, 300);
    list->show();
    // The driver records every modal dialog opened while it lives.
    ModalDriver driver;
    QHeaderView* header = list->DBGridList->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    // Clicks on the column titles open no dialog.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    EXPECT_TRUE(driver.shown.isEmpty());

    // The next dialog is checked and closed with Cancel so its modal loop returns.
    driver.then([](QDialog* d) {
        auto* edit = qobject_cast<TListEditForm*>(d);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->DBEditName->text(), "现金");
        edit->btnCancelClick();
    });
    // The cell in row 0, column 1; the mouse is moved there first so the grid sees the pointer
    // over it before the clicks.
    const QRect cell = list->DBGridList->visualRect(list->DBGridList->model()->index(0, 1));
    QTest::mouseMove(list->DBGridList->viewport(), cell.center());
    QTest::mouseClick(list->DBGridList->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->DBGridList->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(driver.shown, QStringList {"ListSettleEditForm"});
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(ListFramework, CommandsNeedRights)
{
    addSettle("0001", "现金");
    auto list = showList<TListSettleForm>();
    CurrRights().Build(99); // an operator with no rights at all
    ModalDriver driver;
    const struct {
        std::function<void()> run;
        const char* text;
    } cases[] = {
        {[&] { list->btnNewClick(); }, "您对本模块没有\"编辑\"权限，不能进行\"新增\"操作。"},
        {[&] { list->btnEditClick(); }, "您对本模块没有\"编辑\"权限，不能进行\"编辑\"操作。"},
        {[&] { list->btnDeleteClick(); }, "您对本模块没有\"编辑\"权限，不能进行\"删除\"操作。"},
        {[&] { list->ItemPreviewClick(); }, "您对本模块没有\"打印\"权限，不能进行\"打印预览\"操作。"},
        {[&] { list->ItemPrintClick(); }, "您对本模块没有\"打印\"权限，不能进行\"打印\"操作。"},
        {[&] { list->ExportClick(6); }, "您对本模块没有\"导出\"权限，不能进行\"导出\"操作。"},
    };
    for (const auto& c : cases) {
        home.prompt().clear();
        c.run();
        // Each refused command gives exactly one message; no dialog opens and no row is deleted.
        EXPECT_EQ(home.prompt().texts(), QStringList {QString::fromUtf8(c.text)});
        EXPECT_EQ(home.prompt().lastCaption(), "提示");
    }
    EXPECT_TRUE(driver.shown.isEmpty());
    EXPECT_EQ(count("select count(*) from T_Settle"), 1);
    // Rights are loaded back for operator 1 so those built for 99 do not outlast this test.
    LoadOperatorRights(1);
}

TEST_F(ListFramework, ExportUsesTheGeneratedLayout)
{
    addSettle("0001", "现金");
    addSettle("0002", "支票");
    auto list = showList<TListSettleForm>();
    // Builds the report layout from the list before its controls are checked.
    list->PrepareReport(*list->Report);
    ASSERT_NE(list->Report->findControl("sbMainTitle"), nullptr);
    EXPECT_EQ(list->Report->findControl("sbMainTitle")->text, "结算方式");
    ASSERT_NE(list->Report->findControl("mbPageNumber"), nullptr);
    ASSERT_NE(list->Report->detailGrid(), nullptr);
    EXPECT_EQ(list->Report->detailGrid()->columnCount(), 2) << "the hidden column is left out";
    EXPECT_EQ(list->Report->detailGrid()->column(0)->title, "结算方式编号");

    const QString file = home.path() + "/settle.csv";
    // The answered text supplies the export file path the export asks for.
    home.prompt().answerText(file);
    list->ExportClick(6);
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("结算方式编号")) << text.toStdString();
    EXPECT_TRUE(text.contains("支票")) << text.toStdString();
}

} // namespace
