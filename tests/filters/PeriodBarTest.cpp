// The period bar edits its window's first date condition.
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "Clock.h"
#include "FilterPub.h"
#include "PeriodBar.h"
#include "ScreenLook.h"
#include "TestHome.h"

namespace {

// Fixture with a condition list holding a text condition and a date condition, plus a period bar
// bound to that list; the bar's reload callback only counts calls, so each test can check exactly
// how many reloads an edit caused.
class PeriodBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the date fixed at 2027-01-15, period 4 gives 2027-01-01 to 2027-01-31, and a custom
        // period without dates starts and ends on 2027-01-15.
        Clock::setFixedDate(QDate(2027, 1, 15));
        filters.AddSimpleFilter("Name", "主题", 0, ftString, "Name");
        filters.AddDateFilter("ContactDate", "日期", 0, 0, ftDate, "ContactDate");
        bar = new TPeriodBar(&panel, new QHBoxLayout(&panel), &filters, [this] { ++reloads; });
    }
    // Restoring the clock keeps the fixed date out of other tests.
    void TearDown() override { Clock::reset(); }
    // The date condition was added second, so it sits at index 1, and the bar edits it.
    TFilter& date() { return filters.Filter(1); }

    // Members are built in declaration order, so filters already exists when SetUp hands it to the
    // bar.
    TestHome home;
    QWidget panel;
    TModiReport filters;
    TPeriodBar* bar = nullptr;
    int reloads = 0;
};

TEST_F(PeriodBarTest, PeriodsEditTheDateCondition)
{
    bar->ShowFilterControls();
    EXPECT_EQ(bar->periodBox()->currentText(), "所有日期");
    EXPECT_TRUE(bar->fromPicker()->isHidden());
    EXPECT_EQ(reloads, 0) << "showing the condition does not reload";

    // The steps run in order on one bar, and each starts from the state the previous step left;
    // the repeated index 4 expects no reload because the period is unchanged.
    const struct {
        int index;
        QString value1, value2;
        int op;
        bool reload;
    } steps[] = {
        {4, "2027-01-01", "2027-01-31", opPeriod, true}, // 本月
        {4, "2027-01-01", "2027-01-31", opPeriod, false}, // the same period again: nothing
        {0, "2027-01-01", "2027-01-31", opAny, true}, // 所有日期 lists every contact
        {24, "2027-01-01", "2027-01-31", opPeriod, true}, // 自定义 keeps the dates it has
    };
    for (const auto& s : steps) {
        const int before = reloads;
        bar->PeriodChanged(s.index, true);
        EXPECT_EQ(date().Operator, s.op) << s.index;
        EXPECT_EQ(date().Value1, s.value1) << s.index;
        EXPECT_EQ(date().Value2, s.value2) << s.index;
        EXPECT_EQ(reloads - before, s.reload ? 1 : 0) << s.index;
        // The date pickers are hidden only for index 0, the all-dates entry.
        EXPECT_EQ(bar->fromPicker()->isHidden(), s.index == 0);
    }
    // The last step, custom, kept the January dates, so the condition becomes a between over them.
    EXPECT_EQ(date().SQLText, "ContactDate between '2027-01-01' and '2027-01-31'");
    EXPECT_EQ(date().Display, "自定义");
    bar->PeriodChanged(0, true);
    // Going back to all dates leaves no condition, so the built where clause is empty.
    EXPECT_TRUE(filters.BuildWhere(true, false, false).isEmpty());
}

TEST_F(PeriodBarTest, CustomWithoutDatesStartsToday)
{
    bar->ShowFilterControls();
    // With no stored dates, the custom period takes the fixed today for both ends.
    bar->PeriodChanged(24, true);
    EXPECT_EQ(date().Value1, "2027-01-15");
    EXPECT_EQ(date().Value2, "2027-01-15");
    EXPECT_EQ(bar->toPicker()->date(), QDate(2027, 1, 15));
}

TEST_F(PeriodBarTest, DatesTypedInThePickersMakeThePeriodCustom)
{
    bar->ShowFilterControls();
    bar->PeriodChanged(1, true); // 今日
    const int before = reloads;
    // Leaving the pickers with their dates unchanged must not reload.
    bar->PickerLeft(); // unchanged dates
    EXPECT_EQ(reloads, before);
    bar->fromPicker()->setDate(QDate(2026, 12, 1));
    bar->PickerLeft();
    // Editing a picker switches the period box to custom (index 24); the end keeps 2027-01-15 from
    // the today period.
    EXPECT_EQ(bar->periodBox()->currentIndex(), 24);
    EXPECT_EQ(date().DateIndex, 24);
    EXPECT_EQ(date().SQLText, "ContactDate between '2026-12-01' and '2027-01-15'");
    EXPECT_EQ(reloads, before + 1);
    // In a custom period new dates are taken as well.
    bar->toPicker()->setDate(QDate(2026, 12, 31));
    bar->PickerLeft();
    EXPECT_EQ(date().Value2, "2026-12-31");
}

// Over the whole selected date, as a user types it: the typed text replaces
// the date (the picker alone kept the year it had) and is read whole on Enter.
void TypeOver(QDateEdit* picker, const QString& text)
{
    picker->selectAll();
    // Selecting all first makes the typed keys replace the whole date rather than edit one section
    // of it.
    ASSERT_EQ(picker->findChild<QLineEdit*>()->selectedText(), picker->text());
    QTest::keyClicks(picker, text);
    QTest::keyClick(picker, Qt::Key_Return);
}

TEST_F(PeriodBarTest, AWholeDateTypedOverTheSelectionIsTakenWhole)
{
    bar->ShowFilterControls();
    bar->PeriodChanged(24, true);
    bar->fromPicker()->setDate(QDate(2026, 12, 1));
    bar->toPicker()->setDate(QDate(2026, 12, 31));
    bar->PickerLeft();
    // The cases share the same pickers; a refused case expects the picker to keep the previous
    // case's date, e.g. 2027-02-30 leaves 2027-02-03.
    const struct {
        bool to; // which picker
        QString typed;
        QDate shown; // the picker's date afterwards
        bool refused;
    } cases[] = {
        {true, "2027-01-31", QDate(2027, 1, 31), false},
        {false, "2026-11-05", QDate(2026, 11, 5), false},
        {true, "2027/2/3", QDate(2027, 2, 3), false},
        {true, "2027-02-30", QDate(2027, 2, 3), true},
        {false, "abc", QDate(2026, 11, 5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QDateEdit* picker = c.to ? bar->toPicker() : bar->fromPicker();
        // Clearing the prompts for each case makes the count reflect only this typing.
        home.prompt().clear();
        TypeOver(picker, c.typed);
        EXPECT_EQ(picker->date(), c.shown);
        EXPECT_EQ(picker->text(), c.shown.toString("yyyy-MM-dd"));
        if (c.refused) {
            ASSERT_EQ(home.prompt().count(), 1);
            const QString caption = c.to ? "结束日期" : "开始日期";
            // The refusal message starts with the caption of the picker that was typed into.
            EXPECT_TRUE(home.prompt().lastText().startsWith(caption + "必须是")) << home.prompt().lastText().toStdString();
            EXPECT_TRUE(home.prompt().lastText().endsWith("之间的日期（年-月-日）。"));
        } else {
            EXPECT_EQ(home.prompt().count(), 0);
        }
    }
    // PickerLeft takes the accepted dates: 2026-11-05 from the start picker and 2027-02-03, the
    // last accepted end.
    bar->PickerLeft();
    EXPECT_EQ(date().Value1, "2026-11-05");
    EXPECT_EQ(date().Value2, "2027-02-03");
    // Escape drops what was typed.
    bar->toPicker()->selectAll();
    QTest::keyClicks(bar->toPicker(), "2030");
    QTest::keyClick(bar->toPicker(), Qt::Key_Escape);
    EXPECT_EQ(bar->toPicker()->text(), "2027-02-03");
    panel.show();
    LookAt(&panel, QStringLiteral("PeriodBarTypedDate"));
}

TEST_F(PeriodBarTest, APeriodEndingBeforeItStartsIsRefusedAndNothingReloads)
{
    bar->ShowFilterControls();
    bar->PeriodChanged(4, true); // 本月 2027-01-01 .. 2027-01-31
    const int before = reloads;
    home.prompt().clear();
    // 2026-01-31 is before the start, 2027-01-01, so PickerLeft must refuse it.
    TypeOver(bar->toPicker(), "2026-01-31");
    bar->PickerLeft();
    EXPECT_EQ(home.prompt().texts(), QStringList {"结束日期不能早于开始日期，请重新选择日期。"});
    EXPECT_EQ(reloads, before) << "the report does not run";
    EXPECT_EQ(date().Value1, "2027-01-01");
    EXPECT_EQ(date().Value2, "2027-01-31");
    EXPECT_EQ(date().DateIndex, 4) << "本月 stays";
    // After the refusal, the end picker shows the end of the period in force again.
    EXPECT_EQ(bar->toPicker()->date(), QDate(2027, 1, 31)) << "the pickers show the period in force";
    EXPECT_EQ(date().SQLText, "ContactDate between '2027-01-01' and '2027-01-31'");

    // The start moved past the end is refused the same way; a one-day period is a period.
    home.prompt().clear();
    bar->fromPicker()->setDate(QDate(2027, 2, 1));
    bar->PickerLeft();
    EXPECT_EQ(home.prompt().count(), 1);
    // The start moved to 2027-02-01, past the end 2027-01-31, is refused, and the picker returns
    // to 2027-01-01.
    EXPECT_EQ(bar->fromPicker()->date(), QDate(2027, 1, 1));
    home.prompt().clear();
    // A start equal to the end is accepted and reloads once.
    bar->fromPicker()->setDate(QDate(2027, 1, 31));
    bar->PickerLeft();
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(date().Value1, "2027-01-31");
    EXPECT_EQ(reloads, before + 1);
}

TEST_F(PeriodBarTest, ConditionSetBeforeCreationIsShown)
{
    // Fields set before ShowFilterControls check that the bar shows an existing condition and
    // composes its SQL text without reloading.
    date().DateIndex = 24;
    date().Operator = opPeriod;
    date().Value1 = "2026-03-01";
    date().Value2 = "2026-03-31";
    bar->ShowFilterControls();
    EXPECT_EQ(bar->periodBox()->currentText(), "自定义");
    EXPECT_EQ(bar->fromPicker()->date(), QDate(2026, 3, 1));
    EXPECT_EQ(bar->toPicker()->date(), QDate(2026, 3, 31));
    EXPECT_EQ(date().SQLText, "ContactDate between '2026-03-01' and '2026-03-31'");
    EXPECT_EQ(reloads, 0);
}

TEST_F(PeriodBarTest, WithoutADateConditionTheBarChangesNothing)
{
    // A condition list with no date condition, so the bar has nothing to edit or reload.
    TModiReport none;
    QWidget p;
    int count = 0;
    TPeriodBar b(&p, new QHBoxLayout(&p), &none, [&] { ++count; });
    b.ShowFilterControls();
    b.PeriodChanged(4, true);
    b.PickerLeft();
    EXPECT_EQ(count, 0);
}

} // namespace
