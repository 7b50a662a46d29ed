// The condition window driven as a user drives it: choose a condition, an
// operator, type or pick, leave the page, OK; the composed conditions are run
// against a real account-set database.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Clock.h"
#include "FilterBase.h"
#include "FilterTestDB.h"
#include "ListDM.h"

namespace {

// The fixed date 2024-05-15 makes the period presets and the deadline's default predictable. The
// owner declares one condition of each kind, and every opened form copies them.
class FilterFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2024, 5, 15));
        home.createUserDB(QStringLiteral("FilterForm"), QString::fromUtf8(kFilterTestSchema));
        // As a bill list declares them.
        owner.AddDateFilter("BillDate", "单据日期", 0, 0, ftDate, "BillDate");
        owner.AddSimpleFilter("BillCode", "单据编号", 0, ftString, "BillCode");
        owner.AddSimpleFilter("Remark", "备注", 0, ftString, "Remark");
        owner.AddAmountFilter("TotalAmt", "整单金额", 0, "TotalAmt");
        owner.AddSimpleFilter("Discount", "折扣率", 0, ftPercent, "Discount");
        owner.AddBoolFilter("AudiFlag", "审核状态", 0, "0", "1", "未审核", "已审核", ftBoolean, "AudiFlag");
        owner.AddFilter("DeptID", "部门", 0, {}, TLookupData::FromSQL("select KeyID, Name from T_Dept order by Code"),
            ftNormList, "DeptID");
        owner.AddFilter("DeptTree", "部门及下级", 0, kDeptTemplate,
            TLookupData::FromSQL("select KeyID, treeindent(Code) || Name as Name from T_Dept order by Code"),
            ftSpecList, "DeptID");
        // This list condition's lookup has no rows, so choosing a single entry from it has nothing
        // to pick.
        owner.AddFilter("Nobody", "空列表", 0, {}, TLookupData::FromRows({}), ftNormList, "EmpID");
        // The deadline condition is in force from the start with today's date, as the first test's
        // grid shows.
        owner.AddSimpleFilter("AsOf", "截止日期", 0, ftDeadline, "BillDate");
        // Declaring conditions must raise no prompt; later tests count prompts from zero.
        ASSERT_EQ(home.prompt().count(), 0);
    }

    // The form edits its own copy of the owner's conditions. The owner changes only when a test
    // assigns the copy back, or when EditFilterConditions is accepted. show() makes the isVisible
    // checks meaningful.
    std::unique_ptr<TFilterListForm> OpenForm()
    {
        auto form = std::make_unique<TFilterListForm>();
        form->ModiReport().Assign(owner);
        form->SetFilterInfo(QString(), QString(), 0);
        form->show();
        return form;
    }

    // Changing the list row makes the form compose the condition of the page being left. That is
    // why tests select another condition before reading SQLText.
    static void Select(TFilterBaseForm& form, const char* name)
    {
        const int index = form.ModiReport().IndexOfFilter(name);
        ASSERT_GE(index, 0) << name;
        form.ListBoxFilter->setCurrentRow(index);
        ASSERT_EQ(form.CurrentCondition(), index);
    }

    // Unlike Select, Cond does not check that the name exists before indexing.
    static const TFilter& Cond(TFilterBaseForm& form, const char* name)
    {
        return form.ModiReport().Filter(form.ModiReport().IndexOfFilter(name));
    }

    // Exactly one item must carry the text, so a missing or repeated department fails the test
    // instead of ticking some other row.
    static void Tick(QListWidget* list, const QString& text, bool on = true)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << Str(text);
        items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Each grid row becomes its two cells joined by "|". A missing cell counts as empty text, so a
    // blank row reads "|".
    static QStringList GridTexts(TFilterBaseForm& form)
    {
        QStringList rows;
        for (int r = 0; r < form.StrGridFilter->rowCount(); ++r) {
            auto* a = form.StrGridFilter->item(r, 0);
            auto* b = form.StrGridFilter->item(r, 1);
            rows << (a ? a->text() : QString()) + "|" + (b ? b->text() : QString());
        }
        return rows;
    }

    TestHome home;
    TModiReport owner;
};

// The typed quote is doubled in the statement (like '%''%'). The amount 100 is stored scaled by
// 10000 and becomes TotalAmt>1000000. Ticking 销售部 and 财务部 gives keys 1 and 4. Only bill 1 matches
// all three conditions.
TEST_F(FilterFormTest, ConditionsTypedAndPickedBecomeTheWhereOfTheList)
{
    auto form = OpenForm();
    EXPECT_EQ(Str(form->windowTitle()), "过滤");
    EXPECT_EQ(form->CurrentCondition(), 0);
    EXPECT_EQ(Str(form->LabelItemName->text()), "单据日期");
    // The deadline is in force from the start.
    EXPECT_EQ(GridTexts(*form), QStringList({"截止日期|2024-05-15"}));

    Select(*form, "Remark");
    EXPECT_EQ(form->PageCtrlFilterType->currentWidget()->objectName(), "TabString");
    // The text edit stays disabled until an operator is chosen.
    EXPECT_FALSE(form->edString->isEnabled());
    form->cmbStrOperator->setCurrentIndex(2); // 包含
    QTest::keyClicks(form->edString, "'");

    Select(*form, "TotalAmt");
    // Selecting TotalAmt left the Remark page, so Remark's condition is already composed.
    EXPECT_EQ(Str(Cond(*form, "Remark").SQLText), Str(TextCond("Remark", " like '%''%' escape '!'")));
    form->rgNumber->button(opGreater)->click();
    QTest::keyClicks(form->edNumber, "100");

    Select(*form, "DeptID");
    form->rbNormMulti->click();
    EXPECT_TRUE(form->clbNormList->isEnabled());
    EXPECT_FALSE(form->DBLkcbNorm->isVisible());
    Tick(form->clbNormList, "销售部");
    Tick(form->clbNormList, "财务部");
    // The grid lists only active conditions, in the order they were declared. A multiple choice
    // shows as " <多选> " rather than the ticked names.
    EXPECT_EQ(GridTexts(*form), QStringList({"备注|包含 '", "整单金额|> 100", "部门| <多选> ", "截止日期|2024-05-15"}));

    // OK composes the department page, which is still current, before the dialog is accepted.
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Str(Cond(*form, "DeptID").SQLText), "DeptID in (1,4)");
    EXPECT_EQ(Cond(*form, "DeptID").KeyList, QList<int>({1, 4}));
    EXPECT_EQ(home.prompt().count(), 0);

    // BuildWhere joins the active conditions with "and". With these flags the deadline condition
    // contributes nothing.
    owner.Assign(form->ModiReport());
    const QString where = owner.BuildWhere(true, false, false);
    EXPECT_EQ(Str(where), Str(TextCond("Remark", " like '%''%' escape '!' and TotalAmt>1000000 and DeptID in (1,4)")));
    EXPECT_EQ(BillsWhere(where), QList<int>({1}));
}

TEST_F(FilterFormTest, EachPageComposesItsConditionWhenLeft)
{
    struct Case {
        const char* label;
        const char* condition;
        std::function<void(TFilterListForm&)> drive;
        QString sql;
        bool active;
        QList<int> bills;
    };
    const QList<Case> cases = {
        {"text equals with nothing typed", "Remark", [](TFilterListForm& f) { f.cmbStrOperator->setCurrentIndex(1); },
            "(Remark='' or Remark is null )", true, {2, 3}},
        {"text typed with quotes cannot change the statement", "Remark",
            [](TFilterListForm& f) {
                // The typed quotes are all doubled, so the whole text stays one string literal and
                // matches only bill 4.
                f.cmbStrOperator->setCurrentIndex(1);
                QTest::keyClicks(f.edString, "x' or '1'='1");
            },
            "Remark='x'' or ''1''=''1'", true, {4}},
        {"text ends without", "Remark",
            [](TFilterListForm& f) {
                f.cmbStrOperator->setCurrentIndex(7);
                QTest::keyClicks(f.edString, "n");
            },
            TextCond("Remark", " not like '%n' escape '!'"), true, {2, 4, 5}},
        {"percent typed", "Discount",
            [](TFilterListForm& f) {
                f.rgPercent->button(opEqual)->click();
                QTest::keyClicks(f.edPercent, "12.5");
            },
            "Discount=0.125", true, {2}},
        {"negative amount", "TotalAmt",
            [](TFilterListForm& f) {
                f.rgNumber->button(opLess)->click();
                QTest::keyClicks(f.edNumber, "-1.5");
            },
            "TotalAmt<-15000", true, {3}},
        {"amount left empty is zero", "TotalAmt", [](TFilterListForm& f) { f.rgNumber->button(opNotGreater)->click(); },
            "TotalAmt<=0", true, {3}},
        {"no", "AudiFlag", [](TFilterListForm& f) { f.rbBoolFalse->click(); }, "AudiFlag=0", true, {2, 4}},
        {"single key", "DeptID",
            [](TFilterListForm& f) {
                // Choosing a single entry compares against that row's key, here 2.
                f.rbNormSingle->click();
                f.DBLkcbNorm->setCurrentIndex(f.DBLkcbNorm->findText("销售一组"));
            },
            "DeptID=2", true, {2, 5}},
        {"single from an empty list falls back to any", "Nobody", [](TFilterListForm& f) { f.rbNormSingle->click(); },
            "", false, {}},
        {"multiple with nothing ticked falls back to any", "DeptID",
            [](TFilterListForm& f) {
                // Select all followed by invert leaves nothing ticked, and the condition drops
                // back to inactive.
                f.rbNormMulti->click();
                f.btnSelectAll->click();
                f.btnInvert->click();
            },
            "", false, {}},
        {"multiple all then one cleared", "DeptID",
            [](TFilterListForm& f) {
                f.rbNormMulti->click();
                f.btnSelectAll->click();
                Tick(f.clbNormList, "销售二组", false);
            },
            "DeptID in (1,2,4)", true, {1, 2, 4, 5}},
        {"tree row with its children", "DeptTree",
            [](TFilterListForm& f) {
                // The tree page starts on the row with key 1, with children included. Its SQL
                // matches every code that begins with that row's code.
                f.rbSpecSome->click();
                EXPECT_TRUE(f.ckbIncludeChild->isChecked());
            },
            "DeptID In (select KeyID from T_Dept where Code like  (select Code || '%' from T_Dept where KeyID = 1 )) ",
            true, {1, 2, 3, 5}},
        {"tree row only", "DeptTree",
            [](TFilterListForm& f) {
                f.rbSpecSome->click();
                f.DBLkcbSpec->setCurrentIndex(f.DBLkcbSpec->findText("　*销售一组"));
                // Without children, Code || '' matches only the chosen row's own code.
                f.ckbIncludeChild->click();
            },
            "DeptID In (select KeyID from T_Dept where Code like  (select Code || '' from T_Dept where KeyID = 2 )) ",
            true, {2, 5}},
        {"preset period", "BillDate", [](TFilterListForm& f) { f.cmbPeriod->setCurrentIndex(4); },
            "(BillDate >= '2024-05-01' and BillDate < '2024-06-01')", true, {1, 2, 3}},
        {"deadline", "AsOf", [](TFilterListForm& f) { f.DatePickerDeadline->setDate(QDate(2024, 4, 30)); }, "", true,
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto form = OpenForm();
        Select(*form, c.condition);
        c.drive(*form);
        Select(*form, "BillCode"); // leave the page
        const TFilter& f = Cond(*form, c.condition);
        EXPECT_EQ(Str(f.SQLText), Str(c.sql));
        EXPECT_EQ(f.IsActive(), c.active);
        if (!c.sql.isEmpty()) {
            EXPECT_EQ(BillsWhere(f.SQLText), c.bills);
        }
        const QString caption = f.FilterName + "|";
        EXPECT_EQ(GridTexts(*form).filter(caption).size(), c.active ? 1 : 0);
        EXPECT_EQ(home.prompt().count(), 0);
    }
}

// The percent page stores a fraction in Value1, and the display shows the percent sign. The
// deadline stores its date in ISO form in Value1 only. The grid lists the three active conditions
// after the pages are left.
TEST_F(FilterFormTest, PagesShowWhatTheConditionHolds)
{
    auto form = OpenForm();
    Select(*form, "Discount");
    form->rgPercent->button(opNotLess)->click();
    QTest::keyClicks(form->edPercent, "12.5");
    Select(*form, "AsOf");
    form->DatePickerDeadline->setDate(QDate(2024, 3, 31));
    Select(*form, "AudiFlag");
    EXPECT_EQ(Str(form->rbBoolTrue->text()), "已审核");
    EXPECT_EQ(Str(form->rbBoolFalse->text()), "未审核");
    form->rbBoolTrue->click();
    Select(*form, "Discount");

    const TFilter& discount = Cond(*form, "Discount");
    EXPECT_EQ(Str(discount.Value1), "0.125");
    EXPECT_EQ(Str(discount.Display), "12.5%");
    EXPECT_EQ(Str(form->edPercent->text()), "12.5");
    EXPECT_TRUE(form->rgPercent->button(opNotLess)->isChecked());
    const TFilter& asOf = Cond(*form, "AsOf");
    EXPECT_EQ(Str(asOf.Value1), "2024-03-31");
    EXPECT_TRUE(asOf.Value2.isEmpty());
    EXPECT_EQ(GridTexts(*form), QStringList({"折扣率|>= 12.5%", "审核状态|已审核", "截止日期|2024-03-31"}));

    // Set back to "any", the values stay and come back when chosen again.
    form->rgPercent->button(opAny)->click();
    // Choosing "any" disables and empties the edit, but the stored value is kept and returns when
    // an operator is chosen again.
    EXPECT_FALSE(form->edPercent->isEnabled());
    Select(*form, "BillCode");
    Select(*form, "Discount");
    EXPECT_TRUE(form->edPercent->text().isEmpty());
    form->rgPercent->button(opNotLess)->click();
    EXPECT_EQ(Str(form->edPercent->text()), "12.5");
}

// A character that is not a digit raises one 警告 message and is dropped from the edit. A leading
// minus sign alone is accepted as a number still being typed. -2 is stored as -20000, which
// matches only bill 3.
TEST_F(FilterFormTest, InvalidNumbersAreRefusedInTheEdit)
{
    auto form = OpenForm();
    Select(*form, "TotalAmt");
    form->rgNumber->button(opEqual)->click();
    QTest::keyClicks(form->edNumber, "12a");
    ASSERT_EQ(home.prompt().count(), 1);
    EXPECT_EQ(Str(home.prompt().lastText()), "输入的数值无效。");
    EXPECT_EQ(Str(home.prompt().lastCaption()), "警告");
    EXPECT_EQ(Str(form->edNumber->text()), "12");
    EXPECT_EQ(Str(Cond(*form, "TotalAmt").Display), "12");

    // A number is typed sign first without a complaint.
    form->edNumber->clear();
    QTest::keyClicks(form->edNumber, "-");
    EXPECT_EQ(home.prompt().count(), 1);
    QTest::keyClicks(form->edNumber, "2");
    form->btnOK->click();
    EXPECT_EQ(Str(Cond(*form, "TotalAmt").SQLText), "TotalAmt=-20000");
    EXPECT_EQ(BillsWhere(Cond(*form, "TotalAmt").SQLText), QList<int>({3}));
}

TEST_F(FilterFormTest, MovingAPickerAfterAPresetMakesTheRangeCustom)
{
    auto form = OpenForm();
    Select(*form, "BillDate");
    // The date panel is hidden until a period other than the first is chosen.
    EXPECT_FALSE(form->PanelDate->isVisible());
    form->cmbPeriod->setCurrentIndex(4); // 本月
    EXPECT_TRUE(form->PanelDate->isVisible());
    EXPECT_EQ(form->DatePickerFrom->date(), QDate(2024, 5, 1));
    EXPECT_EQ(form->DatePickerTo->date(), QDate(2024, 5, 31));

    // Moving a picker after a preset switches the period combo to index 24, shown as 自定义, and
    // keeps the other end. 2024-05-10 to 2024-05-31 matches bills 2 and 3.
    form->DatePickerFrom->setDate(QDate(2024, 5, 10));
    const TFilter& f = Cond(*form, "BillDate");
    EXPECT_EQ(form->cmbPeriod->currentIndex(), 24);
    EXPECT_EQ(f.DateIndex, 24);
    EXPECT_EQ(Str(f.Display), "自定义");
    EXPECT_EQ(Str(f.Value1), "2024-05-10");
    EXPECT_EQ(Str(f.Value2), "2024-05-31");
    form->btnOK->click();
    EXPECT_EQ(BillsWhere(f.SQLText), QList<int>({2, 3}));

    // "自定义" chosen without dates starts at today; "所有日期" ends the condition.
    auto other = OpenForm();
    // Without a Select the form is still on its first condition, BillDate, so the combo acts on
    // it.
    other->cmbPeriod->setCurrentIndex(24);
    EXPECT_EQ(Str(Cond(*other, "BillDate").Value1), "2024-05-15");
    EXPECT_EQ(Str(Cond(*other, "BillDate").Value2), "2024-05-15");
    other->cmbPeriod->setCurrentIndex(0);
    EXPECT_FALSE(Cond(*other, "BillDate").IsActive());
    EXPECT_FALSE(other->PanelDate->isVisible());
}

// OK checks that a period does not end before it starts. A refusal keeps the dialog open and
// leaves the result unaccepted.
TEST_F(FilterFormTest, APeriodEndingBeforeItStartsIsRefusedAtOK)
{
    auto form = OpenForm();
    Select(*form, "BillDate");
    form->cmbPeriod->setCurrentIndex(4); // 本月 2024-05-01 .. 2024-05-31
    // A whole date typed over the selection is taken whole, the year included.
    // Enter takes it and, as the dialog's default, tries OK.
    form->DatePickerTo->selectAll();
    QTest::keyClicks(form->DatePickerTo, "2023-05-31");
    QTest::keyClick(form->DatePickerTo, Qt::Key_Return);
    EXPECT_EQ(form->DatePickerTo->date(), QDate(2023, 5, 31));
    EXPECT_EQ(home.prompt().texts(), QStringList {"结束日期不能早于开始日期，请重新选择日期。"});
    EXPECT_NE(form->result(), QDialog::Accepted);
    // From another condition's page as well.
    home.prompt().clear();
    // The check covers conditions other than the current page, and it moves the list back to the
    // faulty period.
    Select(*form, "Remark");
    form->btnOK->click();
    EXPECT_EQ(home.prompt().texts(), QStringList {"结束日期不能早于开始日期，请重新选择日期。"});
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Str(form->ListBoxFilter->currentItem()->text()), "单据日期") << "the period is shown";

    home.prompt().clear();
    // A period whose end equals its start is accepted.
    form->DatePickerTo->setDate(QDate(2024, 5, 1)); // a one-day period
    form->btnOK->click();
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(BillsWhere(Cond(*form, "BillDate").SQLText), QList<int>({1}));
}

// Clicking a grid row selects that condition and shows its state. The delete button clears the
// condition on the selected row. ClearConditions leaves a single blank grid row. After it, even
// BuildWhere with every flag set returns nothing.
TEST_F(FilterFormTest, TheGridSelectsAndDeletesConditions)
{
    auto form = OpenForm();
    Select(*form, "AudiFlag");
    form->rbBoolFalse->click();
    Select(*form, "Remark");
    form->cmbStrOperator->setCurrentIndex(1);
    QTest::keyClicks(form->edString, "O'Brien");
    Select(*form, "BillCode");
    EXPECT_EQ(GridTexts(*form), QStringList({"备注|等于 O'Brien", "审核状态|未审核", "截止日期|2024-05-15"}));

    emit form->StrGridFilter->cellClicked(1, 0);
    EXPECT_EQ(form->CurrentCondition(), form->ModiReport().IndexOfFilter("AudiFlag"));
    EXPECT_TRUE(form->rbBoolFalse->isChecked());

    form->StrGridFilter->selectRow(1);
    form->btnFilterDelete->click();
    EXPECT_FALSE(Cond(*form, "AudiFlag").IsActive());
    EXPECT_TRUE(form->rbBoolAny->isChecked()); // the page shows it at once
    EXPECT_EQ(GridTexts(*form), QStringList({"备注|等于 O'Brien", "截止日期|2024-05-15"}));

    form->ClearConditions();
    EXPECT_EQ(GridTexts(*form), QStringList({"|"}));
    form->btnOK->click();
    EXPECT_TRUE(form->ModiReport().BuildWhere(true, true, true).isEmpty());
}

TEST_F(FilterFormTest, CancelLeavesTheOwnersConditions)
{
    // EditFilterConditions runs the dialog modally and blocks. The zero-delay timer fires inside
    // that modal loop and finds the form as the active modal widget. Each drive call queues one
    // timer for the next dialog.
    auto drive = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* form = qobject_cast<TFilterListForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->ListBoxFilter->setCurrentRow(form->ModiReport().IndexOfFilter("BillCode"));
            form->cmbStrOperator->setCurrentIndex(3); // 不包含
            QTest::keyClicks(form->edString, "2024-05");
            (ok ? form->btnOK : form->btnCancel)->click();
        });
    };
    drive(false);
    // Cancel returns false and leaves the owner's conditions as they were.
    EXPECT_FALSE(EditFilterConditions(owner));
    EXPECT_TRUE(owner.BuildWhere(true, false, false).isEmpty());

    drive(true);
    // OK copies the edited conditions back into the owner.
    EXPECT_TRUE(EditFilterConditions(owner));
    const QString where = owner.BuildWhere(true, false, false);
    EXPECT_EQ(Str(where), Str(TextCond("BillCode", " not like '%2024-05%' escape '!'")));
    EXPECT_EQ(BillsWhere(where), QList<int>({4, 5}));
}

TEST_F(FilterFormTest, EveryPageFitsTheWindow)
{
    auto form = OpenForm();
    // When this environment variable names a directory, a screenshot of each page is saved there.
    const QString shots = qEnvironmentVariable("TARN_FILTER_SHOTS");
    for (const char* name : {"BillDate", "Remark", "TotalAmt", "Discount", "AudiFlag", "DeptID", "DeptTree", "AsOf"}) {
        SCOPED_TRACE(name);
        Select(*form, name);
        if (QString(name) == "BillDate")
            form->cmbPeriod->setCurrentIndex(4);
        if (QString(name) == "DeptID")
            form->rbNormMulti->click();
        QWidget* page = form->PageCtrlFilterType->currentWidget();
        // Processing events lets the layouts settle before any sizes are read.
        QApplication::processEvents();
        // Each page's minimum size must fit the page area. Each visible label must be at least as
        // wide as its size hint, so its text is not clipped.
        EXPECT_LE(page->minimumSizeHint().width(), form->PageCtrlFilterType->width());
        EXPECT_LE(page->minimumSizeHint().height(), form->PageCtrlFilterType->height());
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                EXPECT_LE(label->sizeHint().width(), label->width()) << Str(label->text());
            }
        }
        if (!shots.isEmpty())
            form->grab().save(QDir(shots).filePath(QString("filter_%1.png").arg(name)));
    }
}

// Refreshing the shared T_Dept lookups updates the list page on screen at once and keeps its
// ticks. The tree list reads the new row when next shown, and the owner's lookup data sees it too.
TEST_F(FilterFormTest, ListPagesFollowTheSharedLookupLists)
{
    auto form = OpenForm();
    Select(*form, "DeptID");
    form->rbNormMulti->click();
    Tick(form->clbNormList, "销售部");
    ASSERT_TRUE(form->clbNormList->findItems("人事部", Qt::MatchExactly).isEmpty());

    // A department saved in its list window: the page showing lists it at
    // once and keeps what was ticked.
    QSqlQuery q(LinkData().UserDB());
    ASSERT_TRUE(q.exec("insert into T_Dept values (5, '0003', '人事部')"));
    ListData().RefreshLookups("T_Dept");
    ASSERT_EQ(form->clbNormList->findItems("人事部", Qt::MatchExactly).size(), 1);
    EXPECT_EQ(form->clbNormList->findItems("销售部", Qt::MatchExactly)[0]->checkState(), Qt::Checked);

    // The tree list of another condition reads it when next shown.
    Select(*form, "DeptTree");
    form->rbSpecSome->click();
    EXPECT_GE(form->DBLkcbSpec->findText("人事部", Qt::MatchEndsWith), 0);
    // And the owner's set, which shares the rows, offers it as well.
    EXPECT_GE(Cond(*form, "DeptID").LookupData->IndexOfKey(5), 0);
}

TEST_F(FilterFormTest, EscRejectsADialogAndClosesAChildWindow)
{
    {
        auto dialog = OpenForm();
        // Escape is handled only by a window that is active, so the test waits until the window is
        // active.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog->ListBoxFilter, Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }

    // The same window as a child of a multi-document area.
    QMdiArea area;
    area.resize(900, 700);
    QPointer<TFilterListForm> child = new TFilterListForm;
    // Used as a child window, the form hides its tab bar and its OK and Cancel buttons, and it is
    // at least the size given. The form and its subwindow both delete themselves on close.
    child->UseAsChildWindow(QSize(600, 400));
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->ModiReport().Assign(owner);
    child->SetFilterInfo(QString(), QString(), 0);
    QMdiSubWindow* sub = area.addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_TRUE(child->IsChildWindow());
    EXPECT_FALSE(child->isWindow());
    EXPECT_FALSE(child->PageControlFilter->tabBar()->isVisible());
    EXPECT_FALSE(child->btnOK->isVisible());
    EXPECT_FALSE(child->btnCancel->isVisible());
    EXPECT_GE(child->width(), 600);
    EXPECT_GE(child->height(), 400);

    // Escape closes the child. Once the posted deferred deletes run, the form is gone and the area
    // holds no subwindow.
    QTest::keyClick(child->ListBoxFilter, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

} // namespace
