// The memo reminder rules: which definitions the reminder window shows on a
// given day, whose private ones, and the checks of the definition window.
#include <QApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "DBControls.h"
#include "ListRemind.h"
#include "LoginInfo.h"
#include "ReminderTestSupport.h"
#include "TestHome.h"

namespace {

// Each test starts from the sample database with T_Remind emptied, so the reminder page lists only
// the test's own definitions.
class MemoRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openSample();
        ASSERT_TRUE(ExecSQL("delete from T_Remind"));
    }
    // kind 0 on `date`, 1 weekly on `day` (Monday 1), 2 monthly on `day`.
    void define(int key, const QString& name, int kind, const QVariant& date, const QVariant& day,
        const QVariant& dayQty, int privateFlag = 0, int opID = 1, int closed = 0)
    {
        // Only the column that matches the kind receives `day`; the other is stored as NULL, and a
        // date-kind row has neither.
        const QVariant wday = kind == 1 ? day : QVariant();
        const QVariant mday = kind == 2 ? day : QVariant();
        // The placeholders are bound in the order of the list; Remark is always the empty string.
        ASSERT_TRUE(ExecSQL("insert into T_Remind(KeyID, Name, RemindFlag, RemindDate, WDay, MDay, DayQty, "
                            "PrivateFlag, RemindOpID, Remark, Closed) values(?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)",
            {key, name, kind, date, wday, mday, dayQty, privateFlag, opID, closed}));
    }
    // Opens the reminder window as of `day` and returns the names on its memo page as a set, so
    // row order does not matter.
    QSet<QString> shownOn(const QDate& day)
    {
        auto form = OpenReminderForm(day);
        return PageSet(*form, TSysReminderForm::Remind, "Name");
    }
    TestHome home;
};

TEST_F(MemoRules, WhichRemindersShowOnWhichDay)
{
    // Monthly on the 3rd with five days' notice: 3 December minus 5 days is 28 November, so 28
    // November is shown and 27 November is not.
    define(1, "月3提前5", 2, QVariant(), 3, 5);
    define(2, "月5提前5", 2, QVariant(), 5, 5);
    define(3, "周一提前2", 1, QVariant(), 1, 2);
    define(4, "日期提前7", 0, "2026-12-20", QVariant(), 7);
    define(5, "月20提前3", 2, QVariant(), 20, 3);
    // Weekday 7 is Sunday and there is no notice, so it shows on that Sunday alone.
    define(6, "周日当天", 1, QVariant(), 7, 0);
    // Same rule as the first definition but closed (last argument 1), so it never shows.
    define(7, "已暂停", 2, QVariant(), 3, 5, 0, 1, 1);
    const struct {
        const char* name;
        QStringList shown, hidden;
    } cases[] = {
        // Day 3 with five days' notice: days 1..3, and the last three days of
        // the month before (30 days in November, 31 in December, whose last
        // days are counted back from 1 January of the next year).
        {"月3提前5", {"2026-11-28", "2026-11-30", "2026-12-01", "2026-12-03", "2026-12-29", "2026-12-31", "2027-01-02"},
            {"2026-11-27", "2026-12-04", "2026-12-28"}},
        // Notice equal to the day: days 1..5 and the last day of the month before.
        {"月5提前5", {"2026-11-30", "2026-12-01", "2026-12-05", "2026-12-31"},
            {"2026-11-29", "2026-12-06", "2026-12-30"}},
        {"月20提前3", {"2026-12-17", "2026-12-20"}, {"2026-12-16", "2026-12-21"}},
        // Monday with two days' notice: Saturday, Sunday and Monday.
        {"周一提前2", {"2026-12-12", "2026-12-13", "2026-12-14"}, {"2026-12-11", "2026-12-15"}},
        {"周日当天", {"2026-12-13"}, {"2026-12-12", "2026-12-14"}},
        // A date with seven days' notice: from the 13th to the end of the 20th.
        {"日期提前7", {"2026-12-13", "2026-12-20"}, {"2026-12-12", "2026-12-21"}},
        {"已暂停", {}, {"2026-12-01", "2026-12-03"}},
    };
    // Caches each day's result, so the window is opened once per date even when several cases list
    // that date.
    QHash<QString, QSet<QString>> shown;
    for (const auto& c : cases) {
        // Walks the shown list and then the hidden list; comparing the pointer with &c.shown tells
        // which result is expected.
        for (const QStringList* days : {&c.shown, &c.hidden}) {
            for (const QString& day : *days) {
                if (!shown.contains(day))
                    shown.insert(day, shownOn(QDate::fromString(day, Qt::ISODate)));
                EXPECT_EQ(shown.value(day).contains(QString::fromUtf8(c.name)), days == &c.shown)
                    << c.name << " on " << day.toStdString();
            }
        }
    }
}

// A definition saved without a number of days' notice (an empty box, or rows
// from before the box was checked) is reminded on its own day, like 0.
TEST_F(MemoRules, ADefinitionWithoutNoticeShowsOnItsDayOnly)
{
    // DayQty is NULL in all three definitions, not 0.
    define(1, "日期无提前", 0, "2026-12-20", QVariant(), QVariant());
    define(2, "周一无提前", 1, QVariant(), 1, QVariant());
    define(3, "月15无提前", 2, QVariant(), 15, QVariant());
    const struct {
        const char* name;
        const char* day; // its own day
        const char* before; // the day before
    } cases[] = {
        {"日期无提前", "2026-12-20", "2026-12-19"},
        {"周一无提前", "2026-12-14", "2026-12-13"},
        {"月15无提前", "2026-12-15", "2026-12-14"},
    };
    // Each definition must appear on its own day and not on the day before, so a NULL notice adds
    // no days.
    for (const auto& c : cases) {
        EXPECT_TRUE(shownOn(QDate::fromString(c.day, Qt::ISODate)).contains(QString::fromUtf8(c.name))) << c.name;
        EXPECT_FALSE(shownOn(QDate::fromString(c.before, Qt::ISODate)).contains(QString::fromUtf8(c.name))) << c.name;
    }
}

TEST_F(MemoRules, PrivateRemindersShowOnlyToTheirOperatorButAllAreListed)
{
    // A public memo, a private one of operator 1 (the sample's login) and a private one of
    // operator 2, all due the same day.
    define(1, "公共", 0, "2026-12-13", QVariant(), 0);
    define(2, "我的私有", 0, "2026-12-13", QVariant(), 0, 1, 1);
    define(3, "他人私有", 0, "2026-12-13", QVariant(), 0, 1, 2);
    const QDate today(2026, 12, 13);
    EXPECT_EQ(shownOn(today), (QSet<QString> {"公共", "我的私有"}));
    auto form = OpenReminderForm(today);
    // The tab caption counts only the rows shown to this operator.
    EXPECT_EQ(form->PageControl->tabText(TSysReminderForm::Remind), "备忘提醒(2条)");
    // The PrivateName column is empty for a public memo and "√" for a private one.
    EXPECT_EQ(PageColumn(*form, TSysReminderForm::Remind, "PrivateName"), (QStringList {"", "√"}));

    // Changing the current operator id is enough for the next window to hide operator 1's private
    // memo and show operator 2's.
    CurrLogin.OpID = 2;
    EXPECT_EQ(shownOn(today), (QSet<QString> {"公共", "他人私有"}));

    // Unlike the reminder page, the definition list shows every private definition, whoever owns
    // it.
    auto* list = CreateListForm<TListRemindForm>();
    list->ShowList();
    QStringList names;
    for (int r = 0; r < list->qryList->recordCount(); ++r)
        names << list->qryList->field("Name")->valueAt(r).toString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), (QSet<QString> {"公共", "我的私有", "他人私有"}));
    delete list;
}

// ---------------------------------------------------------------- the definition window

class RemindEdit : public ::testing::Test {
protected:
    void SetUp() override { home.openSample(); }
    TestHome home;
};

// A new definition starts as a date reminder with no notice, not private, and owned by the
// logged-in operator.
TEST_F(RemindEdit, ANewDefinitionStartsOnADateAndChoosingAKindEmptiesTheOthers)
{
    auto* form = CreateEditForm<TListRemindEditForm>();
    form->OpenNew();
    DataSet* ds = form->qryEdit;
    EXPECT_TRUE(form->rbRemindFlag0->isChecked());
    EXPECT_EQ(ds->field("RemindFlag")->asInt(), 0);
    EXPECT_EQ(ds->field("DayQty")->asInt(), 0);
    EXPECT_EQ(ds->field("PrivateFlag")->asInt(), 0);
    EXPECT_EQ(ds->field("RemindOpID")->asInt(), CurrLogin.OpID);
    EXPECT_TRUE(form->DBEditCode->isHidden());
    EXPECT_TRUE(form->DBDateRemindDate->isEnabled());
    EXPECT_FALSE(form->DBEditWDay->isEnabled());

    ds->field("RemindDate")->setDate(QDate(2026, 12, 20));
    // Switching to monthly clears the date already entered and enables only the day-of-month
    // editor.
    QTest::mouseClick(form->rbRemindFlag2, Qt::LeftButton);
    EXPECT_EQ(ds->field("RemindFlag")->asInt(), 2);
    EXPECT_TRUE(ds->field("RemindDate")->isNull());
    EXPECT_TRUE(form->DBEditMDay->isEnabled());
    EXPECT_FALSE(form->DBDateRemindDate->isEnabled());
    ds->field("MDay")->setInt(15);
    // Switching to weekly in turn clears the day of month just set.
    QTest::mouseClick(form->rbRemindFlag1, Qt::LeftButton);
    EXPECT_EQ(ds->field("RemindFlag")->asInt(), 1);
    EXPECT_TRUE(ds->field("MDay")->isNull());

    ds->field("WDay")->setInt(5);
    ds->field("DayQty")->setInt(1);
    // Chinese arrives through the input method, as it does when typed.
    form->DBEditName->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString("周五对账");
    QApplication::sendEvent(form->DBEditName, &typed);
    home.prompt().clear();
    form->btnOk->click();
    // No prompt at all means every check passed before the save.
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().lastText().toStdString();
    // The saved row keeps only the weekly day; the date and day of month are NULL.
    EXPECT_EQ(QueryInt("select count(*) from T_Remind where Name='周五对账' and RemindFlag=1 and WDay=5 "
                       "and MDay is null and RemindDate is null and RemindOpID=1"),
        1);
    delete form;
}

// Emptying "提前 … 天提醒" of a stored definition saves 0 without a question,
// for every kind, and the reminder still comes on its day.
TEST_F(RemindEdit, AnEmptiedNoticeBoxSavesZero)
{
    // Each kind, with the day on which its reminder falls: Wednesday 16 December for weekday 3,
    // and the 9th for the monthly kind.
    const struct {
        int kind;
        QVariant date, wday, mday;
        const char* day;
    } cases[] = {
        {0, "2026-12-20", {}, {}, "2026-12-20"},
        {1, {}, 3, {}, "2026-12-16"},
        {2, {}, {}, 9, "2026-12-09"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ExecSQL("delete from T_Remind"));
        // The stored row starts with three days' notice, so saving must change DayQty.
        ASSERT_TRUE(ExecSQL("insert into T_Remind(KeyID, Name, RemindFlag, RemindDate, WDay, MDay, DayQty, "
                            "PrivateFlag, RemindOpID, Remark, Closed) values(7, '对账', ?, ?, ?, ?, 3, 0, 1, '', 0)",
            {c.kind, c.date, c.wday, c.mday}));
        auto* form = CreateEditForm<TListRemindEditForm>();
        form->OpenRecord(7);
        form->show();
        // The window is made active and waited for, so the mouse and key clicks reach the notice
        // editor.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(form->DBEditDayQty, Qt::LeftButton);
        // Ctrl+A selects the whole text and Backspace deletes it, which leaves the box empty.
        QTest::keyClick(form->DBEditDayQty, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->DBEditDayQty, Qt::Key_Backspace);
        ASSERT_EQ(form->DBEditDayQty->text(), "");
        home.prompt().clear();
        form->btnOk->click();
        EXPECT_EQ(home.prompt().count(), 0) << c.kind << home.prompt().lastText().toStdString();
        EXPECT_EQ(QueryInt("select count(*) from T_Remind where KeyID=7 and DayQty=0"), 1) << c.kind;
        delete form;
        // With no notice left, the reminder still appears on its own day.
        auto reminder = OpenReminderForm(QDate::fromString(c.day, Qt::ISODate));
        EXPECT_EQ(PageColumn(*reminder, TSysReminderForm::Remind, "Name"), QStringList {"对账"}) << c.kind;
    }
}

// The cases follow the order of the checks: date, negative notice, weekday range, weekly notice 0
// to 6, month day range, monthly notice 0 to 27, then the subject. Weekday 8 with an empty subject
// reports the weekday, so the subject is checked later. Monthly day 1 with notice 27 is the upper
// limit and passes.
TEST_F(RemindEdit, TheChecksStopAtTheFirstFault)
{
    const struct {
        int kind;
        QVariant date, wday, mday;
        int dayQty;
        const char* name;
        const char* message;
    } cases[] = {
        {0, QVariant(), {}, {}, 0, "主题", "提醒日期不可以为空。"},
        {0, "2026-12-20", {}, {}, -1, "主题", "提前提醒天数不能为负数。"},
        {1, {}, 0, {}, 0, "主题", "星期的范围必须是1至7之间。"},
        {1, {}, 8, {}, 0, "", "星期的范围必须是1至7之间。"},
        {1, {}, 7, {}, 7, "主题", "选定按每周提醒时，提前提醒天数必须在0至6之间。"},
        {2, {}, {}, 32, 0, "主题", "每月值的范围必须是1至31之间。"},
        {2, {}, {}, 31, 28, "主题", "选定按每月提醒时，提前提醒天数必须在0至27之间。"},
        {2, {}, {}, 31, 27, "", "备忘提醒主题不可以为空。"},
        {2, {}, {}, 1, 27, "主题", nullptr},
    };
    for (const auto& c : cases) {
        auto* form = CreateEditForm<TListRemindEditForm>();
        form->OpenNew();
        DataSet* ds = form->qryEdit;
        ds->field("RemindFlag")->setInt(c.kind);
        ds->field("RemindDate")->setValue(c.date);
        ds->field("WDay")->setValue(c.wday);
        ds->field("MDay")->setValue(c.mday);
        ds->field("DayQty")->setInt(c.dayQty);
        ds->field("Name")->setString(QString::fromUtf8(c.name));
        home.prompt().clear();
        // CheckRecord is called directly, without saving, and must return false exactly when a
        // message is expected.
        const bool ok = form->CheckRecord();
        EXPECT_EQ(ok, c.message == nullptr) << c.message;
        // Only the first fault is reported: one message, or none for the valid case.
        EXPECT_EQ(home.prompt().texts(), c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList {});
        delete form;
    }
}

} // namespace
