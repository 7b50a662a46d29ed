// Data-aware controls: they show the current row, follow the set, start
// editing when the user types and write back when the user leaves them.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "AppStyle.h"
#include "DBControls.h"
#include "DBLookupCombo.h"
#include "GridUtils.h"
#include "MWStdFun.h"
#include "QtPrinters.h"

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addField("Name", FieldType::String, FieldKind::Data, 10);
        ds.addField("Amt", FieldType::Money);
        ds.addField("Closed", FieldType::Integer);
        ds.addField("Sex", FieldType::Integer);
        ds.addField("BillDate", FieldType::Date);
        ds.addField("SaveTime", FieldType::DateTime);
        ds.addField("Remark", FieldType::String);
        ds.addField("DeptID", FieldType::Integer);
        ds.addField("Locked", FieldType::String)->setReadOnly(true);
        ASSERT_TRUE(ds.createDataSet());
        ASSERT_TRUE(ds.appendRecord({"甲", QVariant::fromValue(Money::parse("1234.5").value()), 1, 1, "1900-01-01",
            "2012-05-01 08:30:00", "第一行", 2, "x"}));
        ASSERT_TRUE(ds.appendRecord({"乙", QVariant(), 0, 7, QVariant(), QVariant(), QVariant(), QVariant(), "y"}));
        ds.setLogChanges(false);
        ds.first();

        depts.addField("KeyID", FieldType::Integer);
        depts.addField("Name", FieldType::String);
        depts.addField("Code", FieldType::String);
        ASSERT_TRUE(depts.createDataSet());
        depts.appendRecord({1, "*总经办", "0001"});
        depts.appendRecord({2, "　*研发部", "00010001"});
        depts.appendRecord({3, "*财务部", "0002"});
        depts.setReadOnly(true);

        window.resize(400, 400);
        new QVBoxLayout(&window);
    }
    template <typename W> W* add(W* w)
    {
        window.layout()->addWidget(w);
        return w;
    }
    void showWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Typing as a keyboard would; QTest::keyClicks knows only ASCII.
    static void typeText(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(
                QEvent::KeyPress, c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
    static void focusTo(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    DataSet ds;
    DataSet depts;
    QWidget window;
};

TEST_F(Controls, EditFollowsTheSetAndWritesWhenLeft)
{
    auto* edit = add(new DBEdit);
    auto* other = add(new DBEdit);
    edit->bind(&ds, "Name");
    other->bind(&ds, "Remark");
    showWindow();
    EXPECT_EQ(edit->text(), "甲");
    ds.next();
    EXPECT_EQ(edit->text(), "乙");
    ds.first();

    focusTo(edit);
    typeText(edit, "丙");
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "typing starts editing";
    EXPECT_EQ(ds.field("Name")->asString(), "甲") << "written only when the control is left";
    focusTo(other);
    EXPECT_EQ(ds.field("Name")->asString(), "甲丙");

    // A post writes what is still being typed.
    typeText(other, "!");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.field("Remark")->asString(), "第一行!");

    // Escape drops what was typed.
    typeText(other, "??");
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(other->text(), "第一行!");
    ds.cancel();
    EXPECT_EQ(edit->text(), "甲丙") << "the posted value stays";
}

TEST_F(Controls, ReadOnlyFieldsSetsAndControls)
{
    auto* locked = add(new DBEdit);
    locked->bind(&ds, "Locked");
    EXPECT_TRUE(locked->QLineEdit::isReadOnly());
    EXPECT_EQ(locked->palette().color(QPalette::Base), AppStyle::readOnlyColor());

    auto* name = add(new DBEdit);
    name->bind(&ds, "Name");
    const QColor normal = name->palette().color(QPalette::Base);
    EXPECT_FALSE(name->QLineEdit::isReadOnly());
    EXPECT_NE(normal, AppStyle::readOnlyColor());
    name->setReadOnly(true);
    EXPECT_TRUE(name->QLineEdit::isReadOnly());
    name->setReadOnly(false);
    ds.setReadOnly(true);
    ds.next(); // any refresh picks the set's state up
    EXPECT_TRUE(name->QLineEdit::isReadOnly());
    ds.setReadOnly(false);
    ds.close();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(name->QLineEdit::isReadOnly());

    // Typing into an empty set adds its first row.
    ds.createDataSet();
    showWindow();
    focusTo(name);
    typeText(name, "新");
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(ds.field("Name")->asString(), "新");
}

TEST_F(Controls, AmountEditShowsTwoFormatsAndRefusesLetters)
{
    auto* amt = add(new DBAmountEdit);
    auto* other = add(new DBEdit);
    amt->bind(&ds, "Amt");
    other->bind(&ds, "Name");
    showWindow();
    focusTo(other);
    EXPECT_EQ(amt->text(), "1,234.50");
    focusTo(amt);
    EXPECT_EQ(amt->text(), "1234.5");
    amt->selectAll();
    typeText(amt, "12a3.456");
    EXPECT_EQ(amt->text(), "123.456");
    focusTo(other);
    EXPECT_EQ(ds.field("Amt")->asMoney(), Money::parse("123.456").value());
    EXPECT_EQ(amt->text(), "123.46");
    EXPECT_TRUE(amt->alignment() & Qt::AlignRight);
}

TEST_F(Controls, CheckBoxAndRadioGroupWriteTheirValues)
{
    auto* closed = add(new DBCheckBox("暂停使用"));
    closed->bind(&ds, "Closed");
    auto* yesNo = add(new DBCheckBox("标记"));
    auto* sex = add(new DBRadioGroup("性别"));
    showWindow();
    EXPECT_TRUE(closed->isChecked());
    closed->click();
    EXPECT_EQ(ds.field("Closed")->asInt(), 0);
    ds.post();
    ds.next();
    EXPECT_FALSE(closed->isChecked());

    yesNo->setValues("Y", "N");
    yesNo->bind(&ds, "Remark");
    yesNo->click();
    EXPECT_EQ(ds.field("Remark")->asString(), "Y");

    sex->setItems({"男", "女"}, {"1", "0"});
    sex->bind(&ds, "Sex");
    EXPECT_EQ(sex->itemIndex(), -1) << "7 is neither item";
    ds.first();
    EXPECT_EQ(sex->itemIndex(), 0);
    auto buttons = sex->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[0]->isChecked());
    buttons[1]->click();
    EXPECT_EQ(ds.field("Sex")->asInt(), 0);
    EXPECT_EQ(sex->itemIndex(), 1);
    ds.post();
    ds.next();
    EXPECT_FALSE(buttons[0]->isChecked() || buttons[1]->isChecked());
}

TEST_F(Controls, DateEditMayBeEmpty)
{
    auto* date = add(new DBDateEdit);
    auto* stamp = add(new DBDateEdit);
    date->bind(&ds, "BillDate");
    stamp->bind(&ds, "SaveTime");
    showWindow();
    EXPECT_EQ(date->text(), "") << "the no-date value shows as empty";
    EXPECT_FALSE(date->date().isValid());
    EXPECT_EQ(stamp->text(), "2012-05-01");

    struct Case {
        QString typed;
        bool allowEmpty;
        QString stored; // "<null>" for NULL
    };
    const Case cases[] = {
        {"2012-5-1", true, "2012-05-01"},
        {"20120302", true, "2012-03-02"},
        {"2012-13-01", true, "2012-03-02"}, // refused: the date stays
        {"", false, "2012-03-02"},
        {"", true, "<null>"},
    };
    for (const Case& c : cases) {
        date->setAllowEmpty(c.allowEmpty);
        focusTo(date);
        date->selectAll();
        if (c.typed.isEmpty())
            QTest::keyClick(date, Qt::Key_Delete);
        else
            typeText(date, c.typed);
        QTest::keyClick(date, Qt::Key_Return);
        const QString stored = ds.field("BillDate")->isNull() ? "<null>" : ds.field("BillDate")->asString();
        EXPECT_EQ(stored, c.stored) << c.typed.toStdString();
    }
    // The calendar path keeps the time of a date-time.
    ASSERT_TRUE(stamp->setDate(QDate(2013, 1, 2)));
    EXPECT_EQ(ds.field("SaveTime")->asString(), "2013-01-02 08:30:00");
    ASSERT_TRUE(date->setDate(QDate()));
    EXPECT_TRUE(ds.field("BillDate")->isNull());
}

TEST_F(Controls, MemoWritesWhenLeftOrPosted)
{
    auto* memo = add(new DBMemo);
    memo->bind(&ds, "Remark");
    showWindow();
    EXPECT_EQ(memo->toPlainText(), "第一行");
    focusTo(memo);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, "第二行");
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.field("Remark")->asString(), "第一行\n第二行");
    ds.next();
    EXPECT_EQ(memo->toPlainText(), "");
}

TEST_F(Controls, LookupComboWritesKeysAndSearches)
{
    auto* dept = add(new DBLookupCombo);
    dept->setListSource(&depts);
    dept->bind(&ds, "DeptID");
    EXPECT_EQ(dept->text(), "　*研发部");
    ds.next();
    EXPECT_EQ(dept->text(), "");
    ds.first();

    struct Case {
        QString typed;
        bool accepted;
        QVariant key; // invalid = NULL
    };
    const Case cases[] = {
        {"*财务部", true, 3}, // the whole name
        {"研发", true, 2}, // contained text
        {"CWB", true, 3}, // pinyin initials of 财务部
        {"没有这个", false, 3}, // refused: the key stays
        {"", true, QVariant()}, // empty clears
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dept->chooseText(c.typed), c.accepted) << c.typed.toStdString();
        EXPECT_EQ(ds.field("DeptID")->value(), c.key.isValid() ? QVariant(qlonglong(c.key.toInt())) : QVariant())
            << c.typed.toStdString();
    }
    EXPECT_EQ(dept->text(), "");
    emit dept->comboBox()->activated(0);
    EXPECT_EQ(ds.field("DeptID")->asInt(), 1);
    EXPECT_EQ(dept->text(), "*总经办");

    // A reloaded list shows the new name of the same key.
    depts.setReadOnly(false);
    depts.first();
    depts.field("Name")->setString("*总经理办公室");
    depts.post();
    depts.setIndexFieldNames("Code DESC");
    EXPECT_EQ(dept->text(), "*总经理办公室");

    QSignalSpy ellipsis(dept, &DBLookupCombo::ellipsisClicked);
    dept->setEllipsisVisible(true);
    EXPECT_TRUE(dept->isEllipsisVisible());
    dept->ellipsisButton()->click();
    EXPECT_EQ(ellipsis.count(), 1);
    dept->setReadOnly(true);
    dept->ellipsisButton()->click();
    EXPECT_EQ(ellipsis.count(), 1) << "a locked box does not open the selection";
    EXPECT_FALSE(dept->setKeyValue(3));
    EXPECT_FALSE(dept->comboBox()->isEnabled());
}

TEST_F(Controls, LookupComboWithSeveralListFields)
{
    auto* dept = add(new DBLookupCombo);
    dept->setListSource(&depts, "KeyID", "Name;Code");
    dept->bind(&ds, "DeptID");
    EXPECT_EQ(dept->matchRow("0002"), 2) << "a code typed in full finds its row";
    EXPECT_TRUE(dept->setKeyValue(1));
    EXPECT_EQ(dept->text(), "*总经办");
    EXPECT_EQ(dept->comboBox()->model()->columnCount(), 2);
}

TEST_F(Controls, BindDataControlsUsesTheFieldNames)
{
    auto* name = add(new DBEdit);
    name->setDataField("Name");
    auto* date = add(new DBDateEdit);
    date->setDataField("SaveTime");
    auto* plain = add(new DBEdit); // no field name: left alone
    BindDataControls(&window, &ds);
    EXPECT_EQ(name->dataSet(), &ds);
    EXPECT_EQ(name->text(), "甲");
    EXPECT_EQ(date->text(), "2012-05-01");
    EXPECT_EQ(plain->dataSet(), nullptr);
    EXPECT_TRUE(HasPublishedProperty(name, "DataField"));
}

} // namespace
