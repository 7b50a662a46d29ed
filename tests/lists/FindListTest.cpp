// Picking a master record from a searchable list: search order, F3 wrapping,
// and what the caller gets back.
#include "FindList.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ModalDriver.h"
#include "SqlText.h"
#include "TestHome.h"

namespace {

const QString kStatement = QStringLiteral(" select * from T_TradType");

class FindListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.createUserDB(QStringLiteral("VexaFund_FL"),
            SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
                + "insert into T_TradType(KeyID, Code, Name) values(1, '0001', '华东公司');"
                  "insert into T_TradType(KeyID, Code, Name) values(2, '0002', '资金往来');"
                  "insert into T_TradType(KeyID, Code, Name) values(3, '0003', '上海分公司');"
                  "insert into T_TradType(KeyID, Code, Name) values(4, 'B0003', '北京');"
                  "insert into T_TradType(KeyID, Code, Name) values(5, '0005', 'Shop');");
    }
    // Shows the dialog on currentKey, runs `steps` in it, then presses `button`.
    int pick(int currentKey, bool codes, std::function<void(TFindBaseForm*)> steps, const char* button, QString& name)
    {
        ModalDriver driver;
        driver.then([&](QDialog* d) {
            auto* form = static_cast<TFindBaseForm*>(d);
            EXPECT_EQ(form->focusWidget(), form->findEdit());
            if (steps)
                steps(form);
            d->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        const int key = PickFromList(kStatement, currentKey, codes, name);
        EXPECT_TRUE(driver.unexpected.isEmpty());
        return key;
    }
    static int key(TFindBaseForm* f) { return int(f->list()->field("KeyID")->asInt()); }

    TestHome home;
};

// Each case opens a fresh dialog on its start row, types the text and cancels. The cases show that
// rows are visited from the current row onward, and the first row that matches in either way wins.
// From row 1, "sh" stops at 上海分公司 (row 3) by initials before it reaches "Shop" (row 5) by name.
// Starting at row 4, the same text finds row 5 first.
TEST_F(FindListTest, SearchesByContentsThenInitials)
{
    // Per case: the row the dialog opens on, whether codes are searched, the typed text, the KeyID
    // expected to be current afterwards, and the expected status line.
    const struct {
        int start;
        bool codes;
        QString text;
        int found;
        QString status;
    } cases[] = {
        {1, true, "ZJ", 2, "按汉字拼音首字母查找成功。"}, // 资金 by its initials
        {1, true, "0003", 3, "按编号内容查找成功。"}, // the first code containing it
        {1, false, "0003", 1, "未找到匹配的记录。"}, // codes not searched
        {1, true, "资金", 2, "按名称内容查找成功。"},
        {1, true, "sh", 3, "按汉字拼音首字母查找成功。"}, // 上海 by initials before the later "Shop" by name
        {4, true, "sh", 5, "按名称内容查找成功。"}, // from the current row on
        {5, true, "华东", 1, "按名称内容查找成功。"}, // wrapping to the top
    };
    for (const auto& c : cases) {
        QString name;
        pick(
            c.start, c.codes,
            [&](TFindBaseForm* f) {
                // Setting the text is enough to run the search, so every expectation below is read
                // right after the text changes.
                f->findEdit()->setText(c.text);
                EXPECT_EQ(key(f), c.found) << c.text.toStdString();
                EXPECT_EQ(f->statusText(), c.status) << c.text.toStdString();
            },
            "btnCancel", name);
    }
}

// Walks the F3 search through "0003". From row 3 it goes to row 4 (code B0003). From row 4 nothing
// later matches, so it wraps back to row 3. When the only match is the row already current,
// FindNext stays put and reports that nothing was found.
TEST_F(FindListTest, F3WrapsAndStopsWhereItStarted)
{
    QString name;
    pick(
        1, true,
        [&](TFindBaseForm* f) {
            // Before anything is typed, the status line shows the search rule rather than a
            // result.
            EXPECT_EQ(f->statusText(), "查找原则：先按内容查找，找不到再按汉字拼音首字母查找。");
            f->findEdit()->setText("0003");
            EXPECT_EQ(key(f), 3);
            // The action is looked up by object name; the ASSERT ends only this lambda, and the
            // dialog then stays open because no button is clicked.
            auto* f3 = f->findChild<QAction*>("ActionFindNext");
            ASSERT_NE(f3, nullptr);
            EXPECT_EQ(f3->shortcut(), QKeySequence(Qt::Key_F3));
            // Triggering the action runs the same search as F3: it continues after the current
            // row, so 3 moves to 4 (B0003).
            f3->trigger();
            EXPECT_EQ(key(f), 4);
            EXPECT_EQ(f->statusText(), "按编号内容查找成功。");
            f->FindNext();
            EXPECT_EQ(key(f), 3) << "wrapped to the top";
            // 北京 matches only row 4, so the FindNext below has no other row to move to.
            f->findEdit()->setText("北京");
            EXPECT_EQ(key(f), 4);
            f->FindNext();
            EXPECT_EQ(key(f), 4);
            EXPECT_EQ(f->statusText(), "未找到匹配的记录。");
        },
        "btnCancel", name);
}

// A result of -1 means the choice is unchanged: either Cancel, or OK on the row the dialog opened
// with. A result of -2 means the field is cleared. Any other result is the newly chosen KeyID.
TEST_F(FindListTest, WhatTheCallerGetsBack)
{
    const struct {
        int current;
        int moveTo; // 0: stay
        const char* button;
        int result;
        QString name;
    } cases[] = {
        {2, 0, "btnOk", -1, "资金往来"}, // the row already chosen: unchanged
        {2, 4, "btnOk", 4, "北京"},
        {2, 4, "btnSetNull", -2, ""},
        {2, 4, "btnCancel", -1, "资金往来"},
        {-1000000000, 0, "btnOk", 1, "华东公司"}, // an empty field: the first row is another row
        {-1000000000, 0, "btnSetNull", -2, ""},
    };
    for (const auto& c : cases) {
        // Seeded with "old" so each case can tell whether PickFromList wrote the name back.
        QString name = "old";
        const int result = pick(
            c.current, true,
            [&](TFindBaseForm* f) {
                // Moves the current row before the button is pressed; 0 leaves the dialog on the
                // row it opened on.
                if (c.moveTo)
                    f->list()->locate("KeyID", c.moveTo);
            },
            c.button, name);
        EXPECT_EQ(result, c.result) << c.button << " " << c.current;
        // Each present case either changes the result or starts from a positive key, so the name
        // is checked every time.
        if (c.result != -1 || c.current > 0) {
            EXPECT_EQ(name, c.name) << c.button;
        }
    }
}

// The mode flag decides two things: whether the Code column is shown, and whether the search box
// starts with the current row's code or its name.
TEST_F(FindListTest, CodeColumnAndSearchTextFollowTheMode)
{
    QString name;
    pick(
        3, false,
        [](TFindBaseForm* f) {
            EXPECT_FALSE(f->grid()->findColumn("Code")->isVisible());
            EXPECT_EQ(f->findEdit()->text(), "上海分公司");
        },
        "btnCancel", name);
    pick(
        3, true,
        [](TFindBaseForm* f) {
            EXPECT_TRUE(f->grid()->findColumn("Code")->isVisible());
            EXPECT_EQ(f->findEdit()->text(), "0003");
            EXPECT_EQ(f->windowTitle(), "从清单选择");
        },
        "btnCancel", name);
}

TEST_F(FindListTest, TitlesSortNamesByPinyinAndCodesByCode)
{
    QString name;
    pick(
        1, true,
        [](TFindBaseForm* f) {
            QHeaderView* header = f->grid()->horizontalHeader();
            // The click lands 5 pixels into the section at mid-height, so it hits the title and
            // not a section border.
            auto clickTitle = [&](const char* field) {
                const int section = f->grid()->columnIndex(field);
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
            };
            // Reads a field across all rows in the order they are shown. chineseOnly keeps only
            // values whose first character is at or above U+4E00, which drops the Latin "Shop" so
            // that only the pinyin order is compared.
            auto column = [&](const char* field, bool chineseOnly) {
                QStringList out;
                for (int r = 0; r < f->list()->recordCount(); ++r) {
                    const QString v = f->list()->field(field)->asStringAt(r);
                    if (!chineseOnly || v.front().unicode() >= 0x4E00)
                        out << v;
                }
                return out;
            };
            clickTitle("Name");
            // bei, hua, shang, zi (code points: 上 北 华 资).
            EXPECT_EQ(column("Name", true), (QStringList {"北京", "华东公司", "上海分公司", "资金往来"}));
            // The search runs through the rows as shown: 北京 (B0003) now comes first.
            f->list()->first();
            // After the name sort, 北京 (key 4, code B0003) is the first row. The first row
            // containing "0003" is therefore 4, not 3 as in the unsorted list.
            f->findEdit()->setText("0003");
            EXPECT_EQ(key(f), 4);
            clickTitle("Code");
            // Codes sort as text, so "B0003" comes after every code that starts with a digit.
            EXPECT_EQ(column("Code", false), (QStringList {"0001", "0002", "0003", "0005", "B0003"}));
        },
        "btnCancel", name);
}

TEST_F(FindListTest, EmptyListAndAddingWithoutAnEditWindow)
{
    QString name;
    // T_TradType has no edit window: "新增(&N)" only reloads and stays on the row.
    EXPECT_EQ(pick(
                  3, true,
                  [](TFindBaseForm* f) {
                      // Row 6 is written while the dialog is open; the list shows it only after 新增
                      // reloads, which brings the count to 6.
                      ExecSQLText("insert into T_TradType(KeyID, Code, Name) values(6, '0006', '新增')");
                      f->findChild<QPushButton*>("btnNew")->click();
                      EXPECT_EQ(f->list()->recordCount(), 6);
                      EXPECT_EQ(key(f), 3);
                  },
                  "btnOk", name),
        -1);
    // With every row deleted, OK has no row to return: the result is -1 and the name is emptied.
    ExecSQLText("delete from T_TradType");
    name = "old";
    EXPECT_EQ(pick(3, true, nullptr, "btnOk", name), -1);
    EXPECT_TRUE(name.isEmpty());
}

} // namespace
