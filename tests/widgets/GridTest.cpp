// The grid model and the grid: roles, model signals under Qt's model tester,
// current-row following, editing, footer, tick and ellipsis columns, titles.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

#include "AppStyle.h"
#include "DBGrid.h"
#include "TestHome.h"

namespace {

// Collects what Qt's model tester complains about.
class ModelTestWarnings {
public:
    // The previous handler is saved and restored by the destructor. The list is static because the
    // handler is a plain function with no object to reach.
    ModelTestWarnings()
        : m_previous(qInstallMessageHandler(&ModelTestWarnings::handler))
    {
        messages().clear();
    }
    ~ModelTestWarnings() { qInstallMessageHandler(m_previous); }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
    {
        // Debug output is ignored. Only messages whose category starts with "qt.modeltest" are
        // collected, and a null category is treated as empty.
        if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.modeltest"))
            messages().append(msg);
    }
    QtMessageHandler m_previous;
};

class GridFixture : public ::testing::Test {
protected:
    // Builds four rows: KeyID 1 to 4, Code C4 down to C1 so that sorting by Code reverses them,
    // and amounts 1234.5, 10, 0.25 and -3, which sum to 1241.75. SelFlag alternates 0,1,0,1 and
    // Locked is read-only.
    void SetUp() override
    {
        ds.addField("KeyID", FieldType::Integer);
        ds.addField("Code", FieldType::String);
        ds.addField("Amt", FieldType::Money);
        ds.addField("BillDate", FieldType::Date);
        ds.addDisplayField("SelFlag", FieldType::Integer);
        ds.addField("Locked", FieldType::String)->setReadOnly(true);
        ASSERT_TRUE(ds.createDataSet());
        const char* amounts[] = {"1234.5", "10", "0.25", "-3"};
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(ds.appendRecord({i + 1, QString("C%1").arg(4 - i),
                QVariant::fromValue(Money::parse(amounts[i]).value()), QDate(2012, 5, i + 1), i % 2, "x"}));
        ds.first();
    }
    void showGrid()
    {
        grid.setDataSet(&ds);
        // Columns in order: Code 0, Amt 1, BillDate 2, the SelFlag tick 3 and Locked 4. The title
        // test expects the titles of the columns given the trailing true, Code and Amt, to report
        // clicks.
        grid.addColumn("Code", "编号", 60, true);
        grid.addColumn("Amt", "金额", 90, true);
        grid.addColumn("BillDate", "日期", 90);
        grid.addColumn("SelFlag", "选择", 40)->setTick(true);
        grid.addColumn("Locked", "锁定", 50);
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // What a real double click delivers: a click, then the double-click event.
    static void doubleClick(QWidget* w, const QPoint& pos)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    }
    // Positions are in viewport coordinates, so clicks at them must be sent to grid.viewport(),
    // not to the grid itself.
    QPoint cellCenter(int row, int column) { return grid.visualRect(grid.model()->index(row, column)).center(); }

    DataSet ds;
    DBGrid grid;
};

TEST_F(GridFixture, ModelRolesFollowTheFields)
{
    DataSetModel model;
    model.setDataSet(&ds);
    model.addColumn("Code");
    model.addColumn("Amt");
    model.addColumn("BillDate");
    model.addColumn("SelFlag")->setTick(true);
    model.addColumn("Locked");
    // "Missing" names no field. Its column still exists and shows empty cells.
    model.addColumn("Missing");
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 6);
    auto cell = [&model](int r, int c, int role = Qt::DisplayRole) { return model.data(model.index(r, c), role); };
    // Money displays grouped with two decimals, while EditRole gives the raw value the editor
    // starts from.
    EXPECT_EQ(cell(0, 1).toString(), "1,234.50");
    EXPECT_EQ(cell(0, 1, Qt::EditRole).toString(), "1234.5");
    EXPECT_EQ(cell(3, 1).toString(), "-3.00");
    EXPECT_EQ(cell(1, 2).toString(), "2012-05-02");
    // A tick column shows "" for 0 and "√" for 1, so row 0 (SelFlag 0) is blank and row 1 (SelFlag
    // 1) is ticked.
    EXPECT_EQ(cell(0, 3).toString(), "");
    EXPECT_EQ(cell(1, 3).toString(), "√");
    EXPECT_EQ(cell(0, 5).toString(), "");
    EXPECT_TRUE(cell(0, 1, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(cell(0, 0, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
    EXPECT_TRUE(cell(0, 3, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);
    EXPECT_EQ(cell(0, 4, Qt::BackgroundRole).value<QColor>(), AppStyle::readOnlyColor());
    EXPECT_FALSE(cell(0, 0, Qt::BackgroundRole).isValid());
    model.column(4)->setEllipsis(true);
    // An ellipsis overrides the read-only grey, so the flag is set only for this check and then
    // cleared again.
    EXPECT_FALSE(cell(0, 4, Qt::BackgroundRole).isValid()) << "a read-only field with a picker is chosen, not grey";
    model.column(4)->setEllipsis(false);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable) << "read-only field";
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable) << "ticks toggle, they are not typed";
    model.column(0)->setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(cell(0, 0, Qt::BackgroundRole).value<QColor>(), AppStyle::readOnlyColor());

    // The cellStyle callback runs for each cell and may set its colours. Cells it leaves alone
    // return no ForegroundRole value.
    model.cellStyle = [](int row, const DBGridColumn& c, GridCellStyle& s) {
        if (row == 3 && c.fieldName() == "Amt")
            s.foreground = Qt::red;
    };
    EXPECT_EQ(cell(3, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(cell(2, 1, Qt::ForegroundRole).isValid());
    // A model column added by field name alone has the field name as its title.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Amt");
}

TEST_F(GridFixture, ModelSignalsStayConsistent)
{
    ModelTestWarnings warnings;
    DataSetModel model;
    // Warning mode makes the tester report problems as messages, which ModelTestWarnings collects,
    // instead of aborting.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setDataSet(&ds);
    // With no columns defined the model shows all six fields. Adding the first explicit column
    // replaces them all.
    EXPECT_EQ(model.columnCount(), 6) << "one column per visible field when none is defined";
    model.addColumn("Code");
    EXPECT_EQ(model.columnCount(), 1);
    model.addColumn("Amt");

    ds.setRow(1);
    ASSERT_TRUE(ds.insert());
    EXPECT_EQ(model.rowCount(), 5);
    ds.field("Code")->setString("C9");
    ASSERT_TRUE(ds.post());
    // Sorted by Code, the inserted C9 ends up last. Renaming it A0 moves it to the top, and
    // deleting it leaves the four original rows.
    ds.setIndexFieldNames("Code");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "C1");
    ds.last();
    ds.field("Code")->setString("A0"); // moves to the top when posted
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "A0");
    ds.deleteRecord();
    EXPECT_EQ(model.rowCount(), 4);
    ds.append();
    ds.cancel();
    // Only -3 fails the Amt > 0 filter, which leaves 3 rows.
    ds.setFilter([](DataSet& s) { return s.field("Amt")->asMoney() > Money(); });
    ds.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 3);
    // Changes made while the controls are disabled are not passed on one by one. The model must
    // resynchronize on enableControls and show all four rows again.
    ds.disableControls();
    ds.setFiltered(false);
    ds.first();
    ds.field("Code")->setString("Z");
    ds.post();
    ds.enableControls();
    EXPECT_EQ(model.rowCount(), 4);
    ds.cancelUpdates();
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();
}

TEST_F(GridFixture, FooterSumsAndTexts)
{
    grid.setDataSet(&ds);
    grid.addColumn("Code", "编号")->setFooter(FooterKind::Text, "合计");
    grid.addColumn("Amt", "金额")->setFooter(FooterKind::Sum);
    grid.addColumn("KeyID", "行")->setFooter(FooterKind::Count);
    grid.setFooterVisible(true);
    EXPECT_EQ(grid.footerText(0), "合计");
    // The sum is 1234.5 + 10 + 0.25 − 3 = 1,241.75.
    EXPECT_EQ(grid.footerText(1), "1,241.75");
    EXPECT_EQ(grid.footerText(2), "4");
    ds.last();
    ds.field("Amt")->setText("7");
    // The last row's -3 becomes 7, so 1241.75 + 3 + 7 = 1,251.75. Deleting that row then gives
    // 1251.75 − 7 = 1,244.75 and a count of 3.
    EXPECT_EQ(grid.footerText(1), "1,251.75") << "the sum follows an edit";
    ds.deleteRecord();
    EXPECT_EQ(grid.footerText(1), "1,244.75");
    EXPECT_EQ(grid.footerText(2), "3");
}

TEST_F(GridFixture, CurrentRowFollowsBothWays)
{
    showGrid();
    ds.setRow(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 0));
    EXPECT_EQ(ds.row(), 1);

    // A typed value is posted when the grid leaves the row.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(1, 1), "99.5"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(3, 0));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.row(), 3);
    EXPECT_EQ(ds.field("Amt")->displayTextAt(1), "99.50");

    // A refused post keeps the grid on the row.
    ds.beforePost = [](DataSet&) { return false; };
    ds.field("Code")->setString("X");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(0, 0));
    // The grid may return to the row from a queued call, so events are processed before the row is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ds.row(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    ds.beforePost = nullptr;
    // The failed post left the set in Edit, so the test cancels it to leave the row as it was.
    ds.cancel();
}

TEST_F(GridFixture, TickEllipsisAndTitleClicks)
{
    showGrid();
    // Tick column: a click flips 0/1 and posts.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(0, 3));
    EXPECT_EQ(ds.row(), 0);
    EXPECT_EQ(ds.field("SelFlag")->asInt(), 1);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(0, 3));
    EXPECT_EQ(ds.field("SelFlag")->asInt(), 0);

    // Ellipsis: the button of the current row reports its column.
    DBGridColumn* code = grid.findColumn("code");
    ASSERT_NE(code, nullptr);
    code->setEllipsis(true);
    QSignalSpy ellipsis(&grid, &DBGrid::ellipsisClicked);
    const QRect button = grid.ellipsisRect(grid.model()->index(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_EQ(ellipsis.count(), 1);
    EXPECT_EQ(ellipsis.at(0).at(0).value<DBGridColumn*>(), code);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.ellipsisRect(grid.model()->index(2, 0)).center());
    // The click on row 2's button moves the current row there first, without reporting.
    EXPECT_EQ(ellipsis.count(), 1) << "another row's first click only selects it";
    EXPECT_EQ(ds.row(), 2);

    // Titles: only button titles report; auto-sort flips the direction on a second click.
    QSignalSpy titles(&grid, &DBGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    auto clickTitle = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    // BillDate's title was added without the trailing true, so a click on it reports nothing.
    clickTitle(2);
    EXPECT_EQ(titles.count(), 0);
    grid.setAutoSort(true);
    clickTitle(1);
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(ds.indexFieldNames(), "Amt");
    // Ascending by Amt puts -3 first. A second click sorts descending, which puts 1234.5 first.
    EXPECT_EQ(ds.field("Amt")->displayTextAt(0), "-3.00");
    clickTitle(1);
    EXPECT_EQ(ds.indexFieldNames(), "Amt DESC");
    EXPECT_EQ(ds.field("Amt")->displayTextAt(0), "1,234.50");
}

TEST_F(GridFixture, DoubleClicksOnTitlesDoNotEdit)
{
    showGrid();
    QSignalSpy rows(&grid, &DBGrid::rowDoubleClicked);
    QHeaderView* header = grid.horizontalHeader();
    doubleClick(header->viewport(), QPoint(10, header->height() / 2));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_FALSE(grid.isEditingCell());
    EXPECT_EQ(ds.state(), DataSetState::Browse);

    grid.setReadOnly(true);
    // A read-only grid reports a double click on a row and opens no editor.
    doubleClick(grid.viewport(), cellCenter(2, 0));
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 2);
    EXPECT_FALSE(grid.isEditingCell());
}

TEST_F(GridFixture, ColumnsByNameAndLayout)
{
    showGrid();
    EXPECT_EQ(grid.columnIndex("AMT"), 1);
    EXPECT_EQ(grid.columnIndex("nope"), -1);
    DBGridColumn* locked = grid.findColumn("Locked");
    locked->setVisible(false);
    EXPECT_TRUE(grid.isColumnHidden(4));
    DBGridColumn* amt = grid.column(1);
    amt->setMinWidth(60);
    amt->setMaxWidth(60);
    // Width is clamped between the minimum and the maximum, so asking for 200 gives 60.
    amt->setWidth(200);
    EXPECT_EQ(grid.columnWidth(1), 60);
    grid.horizontalHeader()->resizeSection(1, 30);
    EXPECT_EQ(grid.columnWidth(1), 60) << "the user cannot go below the minimum";
    ds.close();
    // Reloading the set keeps the widths and the hidden column, because column settings belong to
    // the grid's columns, not to the loaded data.
    ds.createDataSet();
    EXPECT_EQ(grid.columnWidth(1), 60) << "widths survive a reload";
    EXPECT_TRUE(grid.isColumnHidden(4));
}

TEST_F(GridFixture, ACellKeepsWhatItsFieldCannotStore)
{
    TestHome home;
    showGrid();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 1));
    // The starting key both opens the editor and enters its "9", so with the sixteen more the
    // editor holds seventeen nines. That is past the Money range.
    QTest::keyClick(&grid, Qt::Key_9); // a key starts editing the cell
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "9999999999999999");
    EXPECT_EQ(editor->text(), "99999999999999999");
    const QString message = "金额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。";

    // Each way of leaving the cell is told why, and stays.
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"Down", [&] { QTest::keyClick(editor, Qt::Key_Down); }},
        {"Tab", [&] { QTest::keyClick(editor, Qt::Key_Tab); }},
        {"Return", [&] { QTest::keyClick(editor, Qt::Key_Return); }},
        {"a click on another row", [&] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(2, 0)); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        home.prompt().clear();
        w.leave();
        // The event loop turns (Return closes an editor from a queued call, and
        // one message is shown per attempt to leave).
        for (int i = 0; i < 2; ++i)
            QCoreApplication::processEvents();
        // Every way of leaving gives exactly one message and keeps the same editor, text, cell and
        // row, with the field unchanged.
        EXPECT_EQ(home.prompt().texts(), QStringList {message});
        ASSERT_TRUE(grid.isEditingCell());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), "99999999999999999");
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
        EXPECT_EQ(ds.row(), 0);
        EXPECT_EQ(ds.field("Amt")->displayText(), "1,234.50");
    }

    // Letters never reach it; a number it can store goes in.
    editor->selectAll();
    // The letter is refused as typed, so "1x2.5" becomes "12.5". Down then stores it on row 0 and
    // moves to row 1 without a message.
    QTest::keyClicks(editor, "1x2.5");
    EXPECT_EQ(editor->text(), "12.5");
    home.prompt().clear();
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_FALSE(grid.isEditingCell());
    EXPECT_EQ(ds.row(), 1);
    EXPECT_EQ(ds.field("Amt")->displayTextAt(0), "12.50");
}

// Escape in a cell whose text was changed asks, as the edit windows do: 是
// takes the text, 否 drops it, 取消 goes on editing. An unchanged cell closes
// without a question.
TEST_F(GridFixture, EscapeAsksBeforeATypedTextGoes)
{
    TestHome home;
    showGrid();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    const QString question = "当前记录数据已修改，是否保存？";
    // The cases share row 0's Amt and run in order. "77" answered No is dropped. "7,500" answered
    // Cancel stays open. "7,500" answered Yes stores 7,500.00. An editor opened with nothing typed
    // closes without a question, keeping 7,500.00.
    const struct {
        const char* typed; // nullptr: the editor opened, nothing typed
        MsgButton answer;
        bool asked;
        bool editing;
        const char* amount;
    } cases[] = {
        {"77", MsgButton::No, true, false, "1,234.50"},
        {"7,500", MsgButton::Cancel, true, true, "1,234.50"},
        {"7,500", MsgButton::Yes, true, false, "7,500.00"},
        {nullptr, MsgButton::None, false, false, "7,500.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "nothing typed");
        grid.setFocus();
        const QModelIndex cell = grid.model()->index(0, 1);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        if (c.typed) {
            editor->selectAll();
            QTest::keyClicks(editor, c.typed);
        }
        home.prompt().clear();
        // The scripted answer must be set before Escape, because the question is asked during the
        // key press.
        if (c.asked)
            home.prompt().answerButton(c.answer);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(home.prompt().texts(), c.asked ? QStringList {question} : QStringList());
        EXPECT_EQ(grid.isEditingCell(), c.editing);
        EXPECT_EQ(ds.field("Amt")->displayTextAt(0), c.amount);
        // After Cancel the editor stays open with the text. Answering No to a second Escape closes
        // it, so the next case starts clean.
        if (c.editing) {
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(editor->text(), c.typed);
            home.prompt().clear();
            home.prompt().answerButton(MsgButton::No);
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(grid.isEditingCell());
        }
    }
}

// A window's own check of a cell's text keeps the editor open with its reason.
TEST_F(GridFixture, AWindowsEntryCheckKeepsTheCellWithItsReason)
{
    TestHome home;
    showGrid();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    // The check returns a message to refuse a text, or an empty string to accept it. Caption is
    // the column title, here "金额".
    grid.setEntryCheck([](Field& f, const QString& text, const QString& caption) {
        const std::optional<Money> m = Money::parse(text);
        return f.name() == "Amt" && m && *m > Money::fromYuan(1000) ? caption + "不能超过1,000。" : QString();
    });
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(1, 1));
    grid.edit(grid.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // 1,000.01 is more than 1000 and is refused. The next attempt, "1,000", is not greater than
    // 1000, so it is accepted and stored.
    QTest::keyClicks(editor, "1,000.01");
    home.prompt().clear();
    QTest::keyClick(editor, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(home.prompt().texts(), QStringList {"金额不能超过1,000。"});
    EXPECT_TRUE(grid.isEditingCell());
    EXPECT_EQ(editor->text(), "1,000.01");
    EXPECT_EQ(ds.row(), 1);
    editor->selectAll();
    QTest::keyClicks(editor, "1,000");
    home.prompt().clear();
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_FALSE(grid.isEditingCell());
    EXPECT_EQ(ds.field("Amt")->displayTextAt(1), "1,000.00");
}

} // namespace
