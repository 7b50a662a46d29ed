// The lines of a multi-line bill: numbering, insertion in the middle, deletion,
// line identities, sums, amount text entry, the pickers and their keys.
#include "BillMultiForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FindBase.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "ScreenLook.h"
#include "TestHome.h"

namespace {

// Test subclass of the multi-line bill form. It points the form at the M_RInvo master and M_RInvoS
// detail, builds four detail columns after the row number, counts deletions and routes Amt text
// through the form's amount parser, so the tests exercise the shared line logic through the same
// calls a bill window uses.
class TTestLinesForm : public TBillMultiForm {
public:
    explicit TTestLinesForm(QWidget* parent = nullptr)
        : TBillMultiForm(parent)
    {
        setObjectName(QStringLiteral("BillRInvoForm"));
        SetMasterSQL(QStringLiteral("select * from M_RInvo"));
        SetDetailTable(QStringLiteral("M_RInvoS"));
    }
    // Only the columns given a lambda get a picker: ItemName and ObjectTpName have one, Brief and
    // Amt do not. That is why F7 opens a dialog on the item column and does nothing on the brief
    // column.
    void SetupDetailColumns(DBGrid*) override
    {
        AddRowNoColumn();
        AddDetailColumn(QStringLiteral("ItemName"), 80, QString(),
            [this] { SelectItem(QStringLiteral("select * from T_Item where IncomeFlag=1"), true); });
        AddDetailColumn(QStringLiteral("Brief"), 100, QStringLiteral("摘要"));
        AddDetailColumn(QStringLiteral("Amt"), 80, QStringLiteral("应收金额"));
        AddDetailColumn(QStringLiteral("ObjectTpName"), 80, QString(), [this] { SelectObjectTp(); });
    }
    // Counted in AfterLineDeleted. The first test expects 2 after deleting two posted lines.
    int lineDeletions = 0;
    void AfterLineDeleted() override { ++lineDeletions; }
    // Amounts are typed through the bill's amount entry, as in the bill windows.
    void AfterMasterOpened() override
    {
        // The base handling runs before the Amt text handler is replaced. If the detail has no Amt
        // field, the handler is simply not set.
        TBillMultiForm::AfterMasterOpened();
        if (Field* amt = cdsDetail->field(QStringLiteral("Amt")))
            amt->onSetText = [this](Field& field, const QString& text) { SetAmountText(field, text); };
    }
    // The total follows the lines, as the income document keeps it: a bill
    // whose total differs from its lines is not saved.
    bool ValidateBill() override
    {
        // Sums Amt over every detail row by raw storage value, so the comparison is exact. For
        // example, lines of 100 and 50 yuan give 150; a stored TotalAmt of 0 is then overwritten
        // in master edit mode, and the result is whether that post succeeds.
        Money total;
        Field* amt = cdsDetail->field(QStringLiteral("Amt"));
        for (int r = 0; r < cdsDetail->recordCount(); ++r)
            total += Money::fromVariant(amt->storageValueAt(r));
        if (cdsMaster->field(QStringLiteral("TotalAmt"))->asMoney() == total)
            return true;
        EditMaster();
        cdsMaster->field(QStringLiteral("TotalAmt"))->setMoney(total);
        return cdsMaster->post();
    }
};

// Opens a temporary account set, fixes the work date and adds two income items. Item 11 has a
// default brief and item 12 has none. The lookups are refreshed, and then a new bill is opened in
// the test form.
class BillLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Lines"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag, DefBrief) "
                "values(11, '01', '房租', 1, 0, '收房租')");
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(12, '02', '利息', 1, 0)");
        ListData().RefreshLookups(QStringLiteral("T_Item"));
        form = CreateBillForm<TTestLinesForm>();
        form->show();
        form->NewBill();
    }
    void TearDown() override
    {
        // If SetUp failed before the form was created, form is still null and nothing is deleted.
        if (form) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form;
        }
    }
    DataSet* lines() { return form->cdsDetail; }
    Field* line(const char* name) { return lines()->field(QString::fromLatin1(name)); }
    // Appends lines with the briefs given and posts each.
    void addLines(std::initializer_list<const char*> briefs)
    {
        // Each line is posted before the next is appended, so RowNo follows append order. An
        // ASSERT failing here returns only from this helper.
        for (const char* b : briefs) {
            ASSERT_TRUE(lines()->append());
            line("Brief")->setString(QString::fromUtf8(b));
            ASSERT_TRUE(lines()->post());
        }
    }
    // "brief:RowNo" in grid order.
    QString order()
    {
        // Reads each row by index, giving text such as "a:1 b:2 c:3" that compares the grid order
        // and the numbering in one string.
        QStringList out;
        for (int r = 0; r < lines()->recordCount(); ++r)
            out << line("Brief")->asStringAt(r) + ':' + line("RowNo")->asStringAt(r);
        return out.join(' ');
    }

    TestHome home;
    TTestLinesForm* form = nullptr;
};

TEST_F(BillLines, AppendedInsertedAndDeletedLinesKeepTheirNumbersInStep)
{
    addLines({"a", "b", "c"});
    EXPECT_EQ(order(), QStringLiteral("a:1 b:2 c:3"));

    // Between the second and the third line.
    lines()->setRow(2);
    // Row 2 (0-based) is c. The new line goes before it and has RowNo 0 until posted; on post, x
    // becomes 3 and c moves from 3 to 4.
    ASSERT_TRUE(form->InsertLine());
    EXPECT_EQ(line("RowNo")->asInt(), 0);
    line("Brief")->setString(QStringLiteral("x"));
    ASSERT_TRUE(lines()->post());
    EXPECT_EQ(order(), QStringLiteral("a:1 b:2 x:3 c:4"));
    EXPECT_EQ(line("Brief")->asString(), QStringLiteral("x")) << "the cursor stays on the new line";

    // Before the first line.
    lines()->first();
    // With the cursor on the first line, the insert goes to the top, and every existing number
    // shifts up by one.
    ASSERT_TRUE(form->InsertLine());
    line("Brief")->setString(QStringLiteral("y"));
    ASSERT_TRUE(lines()->post());
    EXPECT_EQ(order(), QStringLiteral("y:1 a:2 b:3 x:4 c:5"));

    addLines({"z"});
    EXPECT_EQ(order(), QStringLiteral("y:1 a:2 b:3 x:4 c:5 z:6"));

    // Row 1 is a. Deleting it renumbers every line below it: b goes from 3 to 2, and so on down to
    // z, which goes from 6 to 5.
    lines()->setRow(1);
    ASSERT_TRUE(form->DeleteLine());
    EXPECT_EQ(order(), QStringLiteral("y:1 b:2 x:3 c:4 z:5"));
    lines()->last();
    ASSERT_TRUE(form->DeleteLine());
    EXPECT_EQ(order(), QStringLiteral("y:1 b:2 x:3 c:4"));
    EXPECT_EQ(form->lineDeletions, 2);

    // A line being inserted is cancelled, not deleted.
    lines()->setRow(1);
    // An unposted inserted line removed by DeleteLine leaves the order and numbers unchanged.
    ASSERT_TRUE(form->InsertLine());
    ASSERT_TRUE(form->DeleteLine());
    EXPECT_EQ(order(), QStringLiteral("y:1 b:2 x:3 c:4"));
}

TEST_F(BillLines, LineIdentitiesAreNeverReusedAndStartAboveTheStoredOnes)
{
    addLines({"a", "b"});
    // The first line's SecID is taken as the base. Line b got base+1 and is deleted, so c must get
    // base+2 rather than reuse it.
    const int first = int(line("SecID")->valueAt(0).toInt());
    lines()->last();
    form->DeleteLine();
    addLines({"c"});
    EXPECT_EQ(line("SecID")->asInt(), first + 2) << "the deleted line's identity stays unused";
    EXPECT_EQ(line("KeyID")->asInt(), form->CurrentKeyID());

    // A stored bill whose highest line identity is 5.
    ExecSQL("insert into M_RInvo(KeyID, BillCode, BillDate) values(900, '2007-08-0900', '2007-08-01')");
    ExecSQL("insert into M_RInvoS(KeyID, SecID, RowNo, Brief, Amt) values(900, 5, 1, 'p', 10000)");
    ExecSQL("insert into M_RInvoS(KeyID, SecID, RowNo, Brief, Amt) values(900, 2, 2, 'q', 20000)");
    // CancelBill drops the unsaved new bill before bill 900 is loaded. The stored lines come back
    // in RowNo order (p:1 q:2), even though p has the higher SecID, 5.
    form->CancelBill();
    form->LoadBill(900);
    EXPECT_EQ(order(), QStringLiteral("p:1 q:2"));
    addLines({"r", "s"});
    // New lines are numbered 7 and 8, above the highest stored SecID of 5, whatever the stored row
    // order.
    EXPECT_EQ(line("SecID")->valueAt(2).toInt(), 7);
    EXPECT_EQ(line("SecID")->valueAt(3).toInt(), 8);
    EXPECT_EQ(order(), QStringLiteral("p:1 q:2 r:3 s:4"));
}

// An amount typed with grouping separators is taken; a text that is no amount
// is refused with the reason, naming the column, and the amount stays.
TEST_F(BillLines, AmountTextIsRoundedToCentsWithHalvesToEven)
{
    addLines({"a"});
    // The refusal text names the column caption given in AddDetailColumn and the range of amounts.
    const char* notANumber = "应收金额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。";
    const struct {
        const char* text;
        qint64 before;
        qint64 after; // ten-thousandths
        const char* warning = nullptr;
    } cases[] = {
        {"", 12300, 12300},
        {"   ", 12300, 12300},
        {"abc", 12300, 12300, notANumber},
        {"12x", 12300, 12300, notANumber},
        {"1.2.3", 12300, 12300, notANumber},
        {"99999999999999999", 12300, 12300, notANumber},
        {" 7 ", 0, 70000},
        {"12.345", 0, 123400},
        {"12.355", 0, 123600},
        {"12.3451", 0, 123500},
        {"-0.125", 0, -1200},
        {"-0.135", 0, -1400},
        {"0.005", 0, 0},
        {"30,000", 0, 300000000},
        {"1,234,567.895", 0, 12345679000},
        {"-2,000.5", 0, -20005000},
    };
    // Worked cases, in ten-thousandths. Blank text keeps 12300. "12.345" gives 12.34 (123400),
    // since the half goes to the even cent; "12.3451" is above the half, so it gives 12.35.
    // "-0.135" gives -0.14, and "0.005" gives 0. "99999999999999999" is beyond the range and is
    // refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case resets both the amount and the prompt record, so a warning belongs to its own
        // case.
        line("Amt")->setMoney(Money::fromRaw(c.before));
        home.prompt().clear();
        form->SetAmountText(*line("Amt"), QString::fromLatin1(c.text));
        EXPECT_EQ(line("Amt")->asMoney().raw(), c.after);
        EXPECT_EQ(home.prompt().texts(), c.warning ? QStringList {QString::fromUtf8(c.warning)} : QStringList());
    }
}

// Typed into the grid's amount cell: separators go in; what the bill cannot
// take keeps the cell open with the reason; Escape after typing asks first.
TEST_F(BillLines, TheAmountCellTakesSeparatorsAndSaysWhyItRefuses)
{
    addLines({"a"});
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    DBGrid* grid = form->DBGridDetail;
    const QModelIndex amt = grid->model()->index(0, grid->columnIndex(QStringLiteral("Amt")));
    // Focuses the grid, opens the Amt cell editor and selects its text so that the typed text
    // replaces the old value. It returns null if no line edit took focus.
    auto type = [&](const char* text) -> QLineEdit* {
        grid->setFocus();
        grid->setCurrentIndex(amt);
        grid->edit(amt);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(text));
        return editor;
    };

    QLineEdit* editor = type("30,000");
    ASSERT_NE(editor, nullptr);
    home.prompt().clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // "30,000" with a grouping separator is accepted silently as 30000 yuan.
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(line("Amt")->asMoney(), Money::fromYuan(30000));

    // A total beyond the range of amounts: the cell stays with what was typed.
    addLines({"b"});
    // Line b holds 900 trillion. Typing the same into line a would make the column total 1,800
    // trillion, beyond the 922,337,203,685,476.99 limit. So the cell keeps editing with the typed
    // text, and line a keeps 30000.
    line("Amt")->setMoney(*Money::parse("900,000,000,000,000"));
    ASSERT_TRUE(lines()->post());
    lines()->first();
    editor = type("900,000,000,000,000");
    ASSERT_NE(editor, nullptr);
    home.prompt().clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(home.prompt().texts(), QStringList {form->TotalTooLargeText(QStringLiteral("应收金额"))});
    EXPECT_TRUE(grid->isEditingCell());
    EXPECT_EQ(editor->text(), QStringLiteral("900,000,000,000,000"));
    EXPECT_EQ(line("Amt")->asMoney(), Money::fromYuan(30000));
    LookAt(form, QStringLiteral("BillGridAmountKept"));

    // Escape asks before the typed text goes: 取消 keeps editing, 否 drops it.
    home.prompt().clear();
    // answerButton presets the reply to the next prompt. Cancel keeps the editor open, while No
    // closes it without storing the text.
    home.prompt().answerButton(MsgButton::Cancel);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(home.prompt().texts(), QStringList {QStringLiteral("当前记录数据已修改，是否保存？")});
    EXPECT_TRUE(grid->isEditingCell());
    home.prompt().answerButton(MsgButton::No);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->isEditingCell());
    EXPECT_EQ(line("Amt")->asMoney(), Money::fromYuan(30000));
}

TEST_F(BillLines, SumsRunOverAllLinesAndPostALineBeingInserted)
{
    // An empty detail sums to zero.
    EXPECT_TRUE(form->SumColumn(QStringLiteral("Amt")).isZero());
    addLines({"a", "b"});
    line("Amt")->setMoney(Money::fromYuan(50));
    lines()->post();
    // After addLines the cursor is on b, which got 50; a gets 100. The line inserted before b gets
    // raw 2500 (0.25 yuan), giving 100 + 50 + 0.25 = 150.25, or raw 1502500. SumColumn posts that
    // pending line, which leaves Browse state and makes the blank line number 2.
    lines()->first();
    line("Amt")->setMoney(Money::fromYuan(100));
    lines()->post();
    lines()->setRow(1);
    ASSERT_TRUE(form->InsertLine());
    line("Amt")->setMoney(Money::fromRaw(2500));
    EXPECT_EQ(form->SumColumn(QStringLiteral("Amt")).raw(), 1502500);
    EXPECT_EQ(lines()->state(), DataSetState::Browse);
    EXPECT_EQ(order(), QStringLiteral("a:1 :2 b:3"));
}

TEST_F(BillLines, PickingAnItemGivesItsDefaultBriefByTheOption)
{
    // With ItemDefBrief 1, the item's default brief replaces a typed one. With 0, a typed brief
    // stays but an empty brief is filled. Item 12 has no default, so under option 1 it empties the
    // brief.
    const struct {
        int option;
        const char* brief;
        int item;
        const char* expected;
    } cases[] = {
        {1, "自填", 11, "收房租"}, {0, "自填", 11, "自填"}, {0, "", 11, "收房租"},
        {1, "自填", 12, ""}, // an item without a default brief empties it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + c.brief + std::to_string(c.item));
        FundOptions().SetInt(Opt::ItemDefBrief, c.option);
        addLines({c.brief});
        ModalDriver driver;
        // The handler runs when the picker dialog shows. It moves the list to the wanted item by
        // KeyID and presses btnOk.
        driver.then([&](QDialog* d) {
            auto* picker = static_cast<TFindBaseForm*>(d);
            picker->list()->locate(QStringLiteral("KeyID"), c.item);
            d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        form->SelectItem(QStringLiteral("select * from T_Item where IncomeFlag=1"), true);
        EXPECT_TRUE(driver.unexpected.isEmpty());
        EXPECT_EQ(line("ItemID")->asInt(), c.item);
        EXPECT_EQ(line("Brief")->asString(), QString::fromUtf8(c.expected));
        EXPECT_EQ(line("ItemName")->asString(), c.item == 11 ? QStringLiteral("房租") : QStringLiteral("利息"));
    }
}

TEST_F(BillLines, KeysOfTheGridInsertDeleteAndOpenThePicker)
{
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    DBGrid* grid = form->DBGridDetail;
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    // Down on an empty grid appends the first line. The second Down, after posting, appends
    // another.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(lines()->recordCount(), 1) << "Down on an empty grid opens the first line";
    line("Brief")->setString(QStringLiteral("a"));
    lines()->post();
    QTest::keyClick(grid, Qt::Key_Down);
    line("Brief")->setString(QStringLiteral("b"));
    lines()->post();
    EXPECT_EQ(order(), QStringLiteral("a:1 b:2"));

    lines()->first();
    // Ctrl+Insert on the first line inserts c above it, so a and b move to 2 and 3. Ctrl+Delete
    // then removes c, where the cursor stays.
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
    line("Brief")->setString(QStringLiteral("c"));
    lines()->post();
    EXPECT_EQ(order(), QStringLiteral("c:1 a:2 b:3"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(order(), QStringLiteral("a:1 b:2"));

    // F7 on the item column opens the item picker; on the brief column nothing.
    grid->setCurrentIndex(grid->model()->index(lines()->row(), grid->columnIndex(QStringLiteral("ItemName"))));
    EXPECT_EQ(form->StatusBarTip->text(), QStringLiteral("快速操作提示：按Ctrl+Enter或直接按F7键可以打开选择窗口。"));
    ModalDriver driver;
    driver.then([](QDialog* d) {
        static_cast<TFindBaseForm*>(d)->list()->locate(QStringLiteral("KeyID"), 12);
        d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QTest::keyClick(grid, Qt::Key_F7);
    // shown counts the dialogs opened. It stays at 1 after F7 on the brief column, which has no
    // picker.
    EXPECT_EQ(driver.shown.size(), 1);
    EXPECT_EQ(line("ItemID")->asInt(), 12);
    grid->setCurrentIndex(grid->model()->index(lines()->row(), grid->columnIndex(QStringLiteral("Brief"))));
    QTest::keyClick(grid, Qt::Key_F7);
    EXPECT_EQ(driver.shown.size(), 1);
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(BillLines, AnAuditedBillKeepsItsLines)
{
    addLines({"a"});
    line("Amt")->setMoney(Money::fromYuan(1));
    lines()->post();
    ASSERT_TRUE(form->SaveBill());
    // Set before auditing. Once audited, the grid is read-only, InsertLine and DeleteLine return
    // false, and the stored line count is unchanged.
    FundOptions().SetInt(Opt::SameMakeAudi, 1);
    ASSERT_TRUE(form->AuditBill());
    EXPECT_TRUE(form->DBGridDetail->isReadOnly());
    EXPECT_FALSE(form->InsertLine());
    EXPECT_FALSE(form->DeleteLine());
    EXPECT_EQ(lines()->recordCount(), 1);
    EXPECT_EQ(QueryValue("select count(*) from M_RInvoS where KeyID=?", {form->CurrentKeyID()}).toInt(), 1);
}

TEST_F(BillLines, ColumnCaptionsFollowTheUserNames)
{
    // An empty user name falls back to the default caption 收支明细. Names that are set replace the
    // captions when ApplyUserNames runs.
    UDNames.Item = QString();
    form->ApplyUserNames();
    EXPECT_EQ(form->DBGridDetail->findColumn(QStringLiteral("ItemName"))->title(), QStringLiteral("收支明细"));
    UDNames.Item = QStringLiteral("收付项目");
    UDNames.ObjectTp = QStringLiteral("项目");
    form->ApplyUserNames();
    EXPECT_EQ(form->DBGridDetail->findColumn(QStringLiteral("ItemName"))->title(), QStringLiteral("收付项目"));
    EXPECT_EQ(form->DBGridDetail->findColumn(QStringLiteral("ObjectTpName"))->title(), QStringLiteral("项目"));
    // The row number column is read-only, 32 pixels wide and light grey (0xEB in each channel).
    DBGridColumn* rowNo = form->DBGridDetail->findColumn(QStringLiteral("RowNo"));
    EXPECT_TRUE(rowNo->isReadOnly());
    EXPECT_EQ(rowNo->width(), 32);
    EXPECT_EQ(rowNo->color(), QColor(0xEB, 0xEB, 0xEB));
}

} // namespace
