// Data-aware controls: they show the current row, follow the set, start
// editing when the user types and write back when the user leaves them.
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
#include "TestHome.h"

namespace {

class Controls : public ::testing::Test {
protected:
    // Fills `ds` with two rows and `depts` with three list rows, then gives the window a vertical
    // layout that add() relies on. The two sets are declared before `window`, so the window and
    // the controls bound to them are destroyed first.
    void SetUp() override
    {
        // Name keeps the trailing length argument of 10; EntryForm gives Remark the same argument
        // and expects a 10-character limit from it.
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
        // Row one fills every field. Its BillDate of 1900-01-01 is the value DateEditMayBeEmpty
        // expects to show as an empty box.
        ASSERT_TRUE(ds.appendRecord({"甲", QVariant::fromValue(Money::parse("1234.5").value()), 1, 1, "1900-01-01",
            "2012-05-01 08:30:00", "第一行", 2, "x"}));
        // Row two leaves most fields NULL so controls can be checked showing nothing. Its Sex of 7
        // matches neither radio item.
        ASSERT_TRUE(ds.appendRecord({"乙", QVariant(), 0, 7, QVariant(), QVariant(), QVariant(), QVariant(), "y"}));
        ds.setLogChanges(false);
        ds.first();

        // `depts` is the lookup list. KeyID is what gets written to DeptID, and Name is what the
        // combo shows.
        depts.addField("KeyID", FieldType::Integer);
        depts.addField("Name", FieldType::String);
        depts.addField("Code", FieldType::String);
        ASSERT_TRUE(depts.createDataSet());
        depts.appendRecord({1, "*总经办", "0001"});
        // This name starts with a full-width space, and the combo test expects that space to be
        // shown as stored.
        depts.appendRecord({2, "　*研发部", "00010001"});
        depts.appendRecord({3, "*财务部", "0002"});
        // The list starts read-only. The lookup test lifts this before it renames a row.
        depts.setReadOnly(true);

        window.resize(400, 400);
        new QVBoxLayout(&window);
    }
    // The layout reparents the widget to `window`, which then owns and deletes it. Returning the
    // same pointer lets a test create, place and keep a control in one statement.
    template <typename W> W* add(W* w)
    {
        window.layout()->addWidget(w);
        return w;
    }
    // Focus and key handling need an active window. The ASSERT only leaves this helper, so a test
    // that calls it goes on even if activation failed.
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
    // Processing events delivers the focus-out of the previous control, which is when the controls
    // write back, before the test checks the set.
    static void focusTo(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    TestHome home; // messages go to its scripted prompt
    DataSet ds;
    DataSet depts;
    QWidget window;
};

TEST_F(Controls, EditFollowsTheSetAndWritesWhenLeft)
{
    // Two bound edits, so moving the focus from one to the other is the "leaving" that triggers
    // the write.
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
    // Focusing without selecting leaves the cursor at the end, so "丙" is appended: the box holds
    // "甲丙" and that is what is written on leaving.
    typeText(edit, "丙");
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "typing starts editing";
    EXPECT_EQ(ds.field("Name")->asString(), "甲") << "written only when the control is left";
    focusTo(other);
    EXPECT_EQ(ds.field("Name")->asString(), "甲丙");

    // A post writes what is still being typed.
    typeText(other, "!");
    // `other` still has the focus and holds unwritten text, yet the post stores it. So post()
    // gathers pending text from the bound controls first.
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.field("Remark")->asString(), "第一行!");

    // Escape is the window's key (an edit window asks about its changes): the
    // box keeps what was typed and lets the key go on.
    typeText(other, "??");
    // The key is built by hand so its accepted flag can be read after sending. Not accepted means
    // the box passed it on to its parent.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(other, &escape);
    EXPECT_FALSE(escape.isAccepted());
    EXPECT_EQ(other->text(), "第一行!??");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.field("Remark")->asString(), "第一行!??");
    EXPECT_EQ(edit->text(), "甲丙");
}

TEST_F(Controls, ReadOnlyFieldsSetsAndControls)
{
    auto* locked = add(new DBEdit);
    locked->bind(&ds, "Locked");
    // The qualified call reads QLineEdit's own flag rather than DBEdit's setReadOnly. A control
    // bound to a read-only field is locked and painted in the read-only colour.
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
    // Making the set read-only does not lock the box at once; the next record change refreshes the
    // controls and they pick up the state.
    ds.setReadOnly(true);
    ds.next(); // any refresh picks the set's state up
    EXPECT_TRUE(name->QLineEdit::isReadOnly());
    ds.setReadOnly(false);
    // Closing the set empties the box and locks it, because there is no row to edit.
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
    // Without the focus the amount shows grouped with two decimals. With the focus it shows the
    // raw stored value, "1234.5", ready to edit.
    EXPECT_EQ(amt->text(), "1,234.50");
    focusTo(amt);
    EXPECT_EQ(amt->text(), "1234.5");
    amt->selectAll();
    // The letter is refused as it is typed, so "12a3.456" becomes "123.456". The stored Money
    // keeps all three decimals; only the display rounds it to "123.46".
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
    // Closed is 1 on row one, so the box starts checked. A click writes 0 and leaves the set in
    // Edit until the post.
    EXPECT_TRUE(closed->isChecked());
    closed->click();
    EXPECT_EQ(ds.field("Closed")->asInt(), 0);
    ds.post();
    ds.next();
    EXPECT_FALSE(closed->isChecked());

    // Custom values must be set before bind. Row two's Remark is NULL, so a click writes the
    // checked value "Y" as a string.
    yesNo->setValues("Y", "N");
    yesNo->bind(&ds, "Remark");
    yesNo->click();
    EXPECT_EQ(ds.field("Remark")->asString(), "Y");

    // Item values are matched against the field as text, so Sex 1 selects index 0 and Sex 0
    // selects index 1. Row two's 7 matches none and gives -1.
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
    // Back on row two, with its unmatched 7, the group leaves both buttons unchecked instead of
    // keeping the last choice.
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
    // A date-time field shown in a date box drops its time. SetDate later keeps that time when it
    // writes.
    EXPECT_EQ(stamp->text(), "2012-05-01");

    struct Case {
        QString typed;
        bool allowEmpty;
        QString stored; // "<null>" for NULL
        QString message; // why the text stays in the box
    };
    // The cases run in order on the same row. A refused text therefore leaves whatever the
    // previous accepted case stored: "2012-13-01", "1899-12-31" and an empty text with allowEmpty
    // off all keep "2012-03-02". "2012-5-1" and the bare digits "20120302" are both accepted and
    // normalized.
    const Case cases[] = {
        {"2012-5-1", true, "2012-05-01", ""},
        {"20120302", true, "2012-03-02", ""},
        {"2012-13-01", true, "2012-03-02", "BillDate必须是1900-01-01至9999-12-31之间的日期（年-月-日）。"},
        {"1899-12-31", true, "2012-03-02", "BillDate必须是1900-01-01至9999-12-31之间的日期（年-月-日）。"},
        {"", false, "2012-03-02", "BillDate不可为空。"},
        {"", true, "<null>", ""},
    };
    for (const Case& c : cases) {
        date->setAllowEmpty(c.allowEmpty);
        focusTo(date);
        date->selectAll();
        if (c.typed.isEmpty())
            QTest::keyClick(date, Qt::Key_Delete);
        else
            typeText(date, c.typed);
        // The prompt is cleared after typing, so only messages raised by Return are counted.
        home.prompt().clear();
        QTest::keyClick(date, Qt::Key_Return);
        const QString stored = ds.field("BillDate")->isNull() ? "<null>" : ds.field("BillDate")->asString();
        EXPECT_EQ(stored, c.stored) << c.typed.toStdString();
        EXPECT_EQ(home.prompt().texts(), c.message.isEmpty() ? QStringList() : QStringList {c.message})
            << c.typed.toStdString();
        // An accepted text is redisplayed as the stored value, with NULL shown as empty. A refused
        // one stays exactly as typed.
        EXPECT_EQ(date->text(), c.message.isEmpty() ? (c.stored == "<null>" ? "" : c.stored) : c.typed)
            << "a refused text stays in the box";
    }
    // The calendar path keeps the time of a date-time.
    ASSERT_TRUE(stamp->setDate(QDate(2013, 1, 2)));
    EXPECT_EQ(ds.field("SaveTime")->asString(), "2013-01-02 08:30:00");
    // The last loop case left allowEmpty on, so an invalid QDate is accepted and stored as NULL.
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
    // Return in a memo inserts a line break rather than committing. The break is stored as "\n" in
    // the joined text.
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
    // With no key or list field names given, the combo writes DeptID and shows the list's Name.
    // Key 2 therefore displays the second list row.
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
    // The cases run in order. The refused text keeps key 3 from the case before it, and the empty
    // text writes NULL.
    const Case cases[] = {
        {"*财务部", true, 3}, // the whole name
        {"研发", true, 2}, // contained text
        {"CWB", true, 3}, // pinyin initials of 财务部
        {"没有这个", false, 3}, // refused: the key stays
        {"", true, QVariant()}, // empty clears
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dept->chooseText(c.typed), c.accepted) << c.typed.toStdString();
        // The integer field hands back a qlonglong, so the expected key is converted to the same
        // type before comparing.
        EXPECT_EQ(ds.field("DeptID")->value(), c.key.isValid() ? QVariant(qlonglong(c.key.toInt())) : QVariant())
            << c.typed.toStdString();
    }
    EXPECT_EQ(dept->text(), "");
    // Emitting activated by hand stands in for a user's pick of list row 0, which holds key 1.
    emit dept->comboBox()->activated(0);
    EXPECT_EQ(ds.field("DeptID")->asInt(), 1);
    EXPECT_EQ(dept->text(), "*总经办");

    // A reloaded list shows the new name of the same key.
    depts.setReadOnly(false);
    depts.first();
    depts.field("Name")->setString("*总经理办公室");
    depts.post();
    // Re-sorting the list moves key 1 to another row. The combo still shows its new name, so the
    // text is looked up by key, not by row position.
    depts.setIndexFieldNames("Code DESC");
    EXPECT_EQ(dept->text(), "*总经理办公室");

    QSignalSpy ellipsis(dept, &DBLookupCombo::ellipsisClicked);
    dept->setEllipsisVisible(true);
    EXPECT_TRUE(dept->isEllipsisVisible());
    dept->ellipsisButton()->click();
    EXPECT_EQ(ellipsis.count(), 1);
    // A read-only combo ignores the ellipsis button, refuses setKeyValue, and disables its inner
    // combo box.
    dept->setReadOnly(true);
    dept->ellipsisButton()->click();
    EXPECT_EQ(ellipsis.count(), 1) << "a locked box does not open the selection";
    EXPECT_FALSE(dept->setKeyValue(3));
    EXPECT_FALSE(dept->comboBox()->isEnabled());
}

TEST_F(Controls, LookupComboWithSeveralListFields)
{
    auto* dept = add(new DBLookupCombo);
    // Two list fields give the popup two columns. Matching searches every list field, so the code
    // "0002" finds list row 2, the row with key 3.
    dept->setListSource(&depts, "KeyID", "Name;Code");
    dept->bind(&ds, "DeptID");
    EXPECT_EQ(dept->matchRow("0002"), 2) << "a code typed in full finds its row";
    EXPECT_TRUE(dept->setKeyValue(1));
    // The shown text comes from the first list field, Name, not from the code.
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
    // Only controls that have a data field name are bound to the set, and each one reads its
    // current row at once. A control without a name keeps a null set.
    BindDataControls(&window, &ds);
    EXPECT_EQ(name->dataSet(), &ds);
    EXPECT_EQ(name->text(), "甲");
    EXPECT_EQ(date->text(), "2012-05-01");
    EXPECT_EQ(plain->dataSet(), nullptr);
    EXPECT_TRUE(HasPublishedProperty(name, "DataField"));
}

// The boxes of an edit window, labelled as the windows label them: what a
// field cannot store is refused as it is typed or, when it still cannot be
// stored, stays in its box with a message naming the box and what it takes.
class EntryForm : public Controls {
protected:
    void SetUp() override
    {
        // The base SetUp still runs, so the scripted prompt in `home` and the base window exist.
        // Only `form` is shown and made active.
        Controls::SetUp();
        set.addField("Balance", FieldType::Money);
        set.addField("UseTime", FieldType::Float);
        set.addField("Days", FieldType::Integer);
        set.addField("BillDate", FieldType::Date);
        set.addField("Remark", FieldType::String, FieldKind::Data, 10);
        ASSERT_TRUE(set.createDataSet());
        ASSERT_TRUE(set.appendRecord({QVariant::fromValue(Money::parse("12.5").value()), 1.5, 3, "2024-05-01", "旧"}));
        set.setLogChanges(false);

        auto* layout = new QFormLayout(&form);
        layout->addRow(QStringLiteral("期初余额："), balance = new DBAmountEdit);
        // A box with a unit beside it: the label names the row that holds both.
        auto* useTimeRow = new QWidget;
        auto* row = new QHBoxLayout(useTimeRow);
        row->addWidget(useTime = new DBEdit);
        row->addWidget(new QLabel(QStringLiteral("小时")));
        layout->addRow(QStringLiteral("花费时间："), useTimeRow);
        layout->addRow(QStringLiteral("天　　数："), days = new DBEdit);
        layout->addRow(QStringLiteral("单据日期："), date = new DBDateEdit);
        auto* remarkLabel = new QLabel(QStringLiteral("备注(&R)："));
        remarkLabel->setBuddy(remark = new DBMemo);
        layout->addRow(remarkLabel);
        layout->addRow(remark);
        layout->addRow(ok = new QPushButton(QStringLiteral("确定")));
        balance->bind(&set, "Balance");
        useTime->bind(&set, "UseTime");
        days->bind(&set, "Days");
        date->bind(&set, "BillDate");
        remark->bind(&set, "Remark");
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Any box that is not a QPlainTextEdit must be a QLineEdit, because static_cast does no check.
    static QString textOf(QWidget* w)
    {
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return m->toPlainText();
        return static_cast<QLineEdit*>(w)->text();
    }
    // Selecting all and then pressing Delete empties the box, so the typed text replaces the old
    // value instead of being inserted into it.
    static void replaceText(QWidget* w, const QString& text)
    {
        focusTo(w);
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->selectAll();
        else
            static_cast<QLineEdit*>(w)->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        typeText(w, text);
    }

    DataSet set;
    QWidget form;
    // The boxes are owned by the form's layout. They stay null until SetUp has built the form.
    DBAmountEdit* balance = nullptr;
    DBEdit* useTime = nullptr;
    DBEdit* days = nullptr;
    DBDateEdit* date = nullptr;
    DBMemo* remark = nullptr;
    QPushButton* ok = nullptr;
};

TEST_F(EntryForm, LeavingABoxWithWhatItsFieldCannotStore)
{
    const struct {
        QWidget* box;
        const char* field;
        QString typed;
        QString message;
        QString corrected;
        QString stored;
    } cases[] = {
        {balance, "Balance", "-99999999999999999.999",
            "期初余额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。", "-9999.5", "-9999.5"},
        {useTime, "UseTime", "-", "花费时间必须是-999,999,999,999,999至999,999,999,999,999之间的数值。", "2.25",
            "2.25"},
        {days, "Days", "3000000000", "天数必须是-2,147,483,648至2,147,483,647之间的整数。", "30", "30"},
        {date, "BillDate", "2024-02-30", "单据日期必须是1900-01-01至9999-12-31之间的日期（年-月-日）。", "2024-02-29",
            "2024-02-29"},
        {remark, "Remark", "十一个字的备注内容太长", "备注最多只能输入10个字符，现在是11个。", "十个字的备注内容正好",
            "十个字的备注内容正好"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString before = set.field(c.field)->asString();
        replaceText(c.box, c.typed);
        // The prompt is cleared after typing, so only the message raised by leaving the box is
        // counted.
        home.prompt().clear();
        // The user clicks into the next box.
        QWidget* next = c.box == days ? static_cast<QWidget*>(balance) : static_cast<QWidget*>(days);
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(home.prompt().texts(), QStringList {c.message});
        EXPECT_EQ(home.prompt().lastCaption(), "提示");
        // A refused text pulls the focus back into its box, so the click does not move the user
        // on.
        EXPECT_EQ(QApplication::focusWidget(), c.box) << "the box keeps the focus";
        EXPECT_EQ(textOf(c.box), c.typed) << "and what was typed";
        EXPECT_EQ(set.field(c.field)->asString(), before) << "the field keeps its value";

        // Put right, it goes in without a word.
        replaceText(c.box, c.corrected);
        home.prompt().clear();
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(home.prompt().count(), 0) << home.prompt().lastText().toStdString();
        EXPECT_EQ(set.field(c.field)->asString(), c.stored);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(EntryForm, NumbersRefuseLettersAsTheyAreTyped)
{
    const struct {
        QWidget* box;
        QString typed;
        QString shown;
    } cases[] = {
        {useTime, "1.5小时", "1.5"},
        {useTime, "abc", ""},
        {balance, "12a3.45678", "123.4567"}, // four decimals are stored
        {days, "3.5天", "35"},
    };
    for (const auto& c : cases) {
        replaceText(c.box, c.typed);
        EXPECT_EQ(textOf(c.box), c.shown) << c.typed.toStdString();
    }
}

TEST_F(EntryForm, TheSetCannotPostPastARefusedText)
{
    replaceText(days, "99999999999");
    // Post checks the text still waiting in the bound boxes. It refuses here, shows the message,
    // stays in Edit and sends the focus back to the box.
    EXPECT_FALSE(set.post()) << "posting would drop the typed text";
    EXPECT_EQ(home.prompt().texts(), QStringList {"天数必须是-2,147,483,648至2,147,483,647之间的整数。"});
    EXPECT_EQ(set.state(), DataSetState::Edit);
    EXPECT_EQ(days->text(), "99999999999");
    EXPECT_EQ(QApplication::focusWidget(), days);
    replaceText(days, "7");
    EXPECT_TRUE(set.post());
    EXPECT_EQ(set.field("Days")->asInt(), 7);
}

TEST_F(EntryForm, AButtonOrReturnFindsTheRefusedText)
{
    // A click on a button leaves the text waiting without a word: the button's
    // command (save, cancel) decides, and a save writes it or says why.
    replaceText(balance, "1e5");
    EXPECT_EQ(balance->text(), "15");
    replaceText(balance, "+");
    home.prompt().clear();
    // The click on a button is not treated as leaving the box with a message: the focus moves to
    // the button and the text waits.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(balance->text(), "+");
    // An explicit commit checks the waiting text, shows the message and returns the focus to the
    // box.
    EXPECT_FALSE(balance->commit());
    EXPECT_EQ(home.prompt().texts(),
        QStringList {"期初余额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。"});
    EXPECT_EQ(QApplication::focusWidget(), balance);
    replaceText(balance, "5");
    EXPECT_TRUE(balance->commit());
    EXPECT_EQ(set.field("Balance")->asString(), "5");

    // Return with a refused text stays in the box: the window's default button
    // does not get the key.
    replaceText(date, "2024-13-01");
    home.prompt().clear();
    // The event is sent by hand so its accepted flag can be read. Accepted means Return was
    // consumed by the box and not passed on to the form.
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(date, &ret);
    EXPECT_TRUE(ret.isAccepted());
    EXPECT_EQ(home.prompt().texts(), QStringList {"单据日期必须是1900-01-01至9999-12-31之间的日期（年-月-日）。"});
    EXPECT_EQ(date->text(), "2024-13-01");
    EXPECT_EQ(set.field("BillDate")->asString(), "2024-05-01");

    replaceText(date, "2024-06-01");
    // A valid date and Return clear the date box, so only `balance` and `days` hold refused text
    // in the last part.
    QTest::keyClick(date, Qt::Key_Return);

    // Two boxes holding texts they cannot store (one left for a button, one
    // with the focus), and a save that commits every box: the box the user is
    // sent back to keeps the focus, the other waits without a word.
    replaceText(balance, "+");
    QTest::mouseClick(ok, Qt::LeftButton);
    replaceText(days, "99999999999");
    home.prompt().clear();
    // Committing `balance` shows a single message even though `days`, which has the focus, also
    // holds a refused text. That text is left untouched.
    EXPECT_FALSE(balance->commit());
    EXPECT_EQ(home.prompt().count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), balance);
    EXPECT_EQ(days->text(), "99999999999");
}

} // namespace
