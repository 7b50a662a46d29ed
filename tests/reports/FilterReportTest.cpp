// The report settings window driven as a user drives it: columns shown and
// hidden, widths and names typed, titles typed back, OK, and the schemes
// stored in the account set and read back.
#include "FilterReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "AppOptions.h"
#include "AppPaths.h"
#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "FilterSaveAs.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MemIni.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "QtPrinters.h"
#include "TestHome.h"

namespace {

// The tables the window reads and writes, as the account set defines them.
const char* const kSchema = R"SQL(
create table T_CurrMaxID (
  KeyID integer not null primary key,
  TableName varchar(32) not null,
  CurrMaxID integer not null default 0
);
create table T_Options (
  KeyID integer not null primary key,
  Name varchar(64) not null,
  TxtValue varchar(4096),
  BinValue blob
);
create table T_TempFile (
  KeyID integer not null primary key,
  TypeName varchar(64),
  TempName varchar(255),
  Version varchar(32),
  EditDate text,
  TempFile blob,
  Remark varchar(512)
);
insert into T_Options (KeyID, Name, TxtValue) values (1, 'CorpName', '塔奈尔科技有限公司');
insert into T_TempFile (KeyID, TypeName, TempName, Version) values (7, 'RptAccountMXForm', '月报', '20070626');
)SQL";

// Caller name and scheme type used for every form; the seeded T_TempFile row with KeyID 7 and name
// 月报 belongs to it.
const QString kReport = QStringLiteral("RptAccountMXForm");

// Each test gets a fresh user database, two filter conditions and one report layout; OpenForm
// hands both to a new settings window, and the tests then drive the widgets and read the result
// from the window's ReportInfo, ModiReport, the settings file or T_TempFile.
class FilterReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed clock, so the date sample reads 2024年05月15日 whatever day the test runs.
        Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(9, 30)));
        // Seeds the company name option and scheme 7 (月报) with no stored file; tests use that row
        // as the existing scheme and count T_TempFile rows against it.
        home.createUserDB(QStringLiteral("VexaFund_FR"), QString::fromUtf8(kSchema));
        // Filter 0 is BillCode and filter 1 is Remark; the saved-scheme test picks row 1 of the
        // filter list and reads Filter(1) back.
        conditions.AddSimpleFilter("BillCode", "单据编号", 0, ftString, "A.BillCode");
        conditions.AddSimpleFilter("Remark", "备注", 0, ftString, "A.Remark");

        // As a detail report describes itself: a data-only key, a column the
        // user has to ask for, a title group with a hidden member, a title
        // group none of whose members shows.
        layout.sCompanyName = QStringLiteral("塔奈尔科技有限公司");
        layout.sMainTitle0 = QStringLiteral("账户收支余明细表");
        layout.sSubTitle0 = QStringLiteral("从2024-05-01至2024-05-31");
        // Data-only, so KeyID never appears in the column list, the width list or GridOrder.
        layout.AddColumn("KeyID", rdtInteger, false, 40, "KeyID")->DataOnly = true;
        layout.AddColumn("BillDate", rdtDate, true, 80, QStringLiteral("日期"));
        layout.AddColumn("BillCode", rdtText, true, 96, QStringLiteral("单据编号"));
        // Hidden by default and given a format of its own, which OK must leave as it is.
        layout.AddColumn("Remark", rdtText, false, 120, QStringLiteral("备注"))->FieldFormat = QStringLiteral("@");
        // Three members of GroupAmt with group indexes 1 to 3; the credit member starts hidden. A
        // caption's part before the bar is the group title and the part after it the title.
        layout.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 100, QStringLiteral("金额|借方"));
        layout.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", false, 100, QStringLiteral("金额|贷方"));
        layout.AddGroupedColumn("BalanceAmt", rdtAmount, 3, "GroupAmt", true, 100, QStringLiteral("金额|余额"));
        layout.AddColumn("Qty", rdtQuantity, true, 60, QStringLiteral("数量"));
        // The only member of GroupIn, and hidden, so no member of that group shows.
        layout.AddGroupedColumn("InQty", rdtQuantity, 1, "GroupIn", false, 60, QStringLiteral("收入|数量"));
        // Summaries on one amount column and one quantity column; their formats follow the
        // currency and quantity settings when OK is pressed.
        layout.AddSummary("DebitAmt", 1);
        layout.AddSummary("Qty", 1);
        layout.FDefaultOrderByField = QStringLiteral("A.BillDate");
        // Order starts equal to the default, so the sort list starts on 默认.
        layout.FOrderByField = layout.FDefaultOrderByField;
        // No message before any window opens, so every later prompt count starts from zero.
        ASSERT_EQ(home.prompt().count(), 0);
    }

    // Order of steps: conditions and layout first, then caller and scheme; key 0 with an empty
    // name is the default scheme 默认. The window is shown so page changes and key input behave as
    // for a user; the returned pointer closes it when the test scope ends.
    std::unique_ptr<TFilterReportForm> OpenForm(int schemeKey = 0, const QString& schemeName = QString())
    {
        auto form = std::make_unique<TFilterReportForm>();
        form->ModiReport().Assign(conditions);
        form->ReportInfo().Assign(layout);
        form->SetCallerName(kReport);
        form->SetFilterInfo(kReport, schemeName, schemeKey);
        form->show();
        return form;
    }

    // Finds a column entry by its exact caption and expects exactly one; with none it returns
    // null, which Check skips after the failure has been reported.
    static QListWidgetItem* ColumnItem(TFilterReportForm& form, const QString& text)
    {
        const auto items = form.clbColumns->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << text.toStdString();
        return items.value(0);
    }
    static void Check(TFilterReportForm& form, const QString& text, bool on)
    {
        if (QListWidgetItem* item = ColumnItem(form, text))
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static QStringList Texts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // The grid's columns in the order the report lays them out.
    static QStringList GridOrder(const TRLReportInfo& info)
    {
        QList<const TRLColumn*> shown;
        for (int i = 0; i < info.ColumnCount(); ++i) {
            if (info.Column(i)->Visible && !info.Column(i)->DataOnly)
                shown << info.Column(i);
        }
        std::stable_sort(shown.begin(), shown.end(), [](const TRLColumn* a, const TRLColumn* b) {
            return a->SequNo != b->SequNo ? a->SequNo < b->SequNo : a->GroupIndex < b->GroupIndex;
        });
        QStringList names;
        for (const TRLColumn* c : shown)
            names << QStringLiteral("%1 %2.%3").arg(c->Name).arg(c->SequNo).arg(c->GroupIndex);
        return names;
    }
    // The width list's rows: "ColumnID name width".
    static QStringList WidthRows(TFilterReportForm& form)
    {
        DataSet* ds = form.cdsWidth;
        QStringList rows;
        for (int r = 0; r < ds->recordCount(); ++r) {
            rows << QStringLiteral("%1 %2 %3")
                        .arg(ds->field("ColumnID")->asStringAt(r), ds->field("ColName")->asStringAt(r),
                            ds->field("ColWidth")->displayTextAt(r));
        }
        return rows;
    }
    // Does what the grid does on a finished edit: locate the column's record, edit, set the text,
    // post. The post is what the window reacts to; an ASSERT here ends only this helper, not the
    // test.
    static void TypeWidthRow(TFilterReportForm& form, int columnNo, const QString& field, const QString& text)
    {
        ASSERT_TRUE(form.cdsWidth->locate("ColumnID", columnNo));
        ASSERT_TRUE(form.cdsWidth->edit());
        ASSERT_TRUE(form.cdsWidth->field(field)->setText(text));
        ASSERT_TRUE(form.cdsWidth->post());
    }
    // Removes the option, then adds it again only when a value is given, with KeyID one above the
    // largest; nullopt leaves the option absent.
    static void SetOption(const QString& name, const std::optional<QString>& value)
    {
        ASSERT_TRUE(ExecSQL("delete from T_Options where Name=?", {name}));
        if (value) {
            ASSERT_TRUE(ExecSQL("insert into T_Options (KeyID, Name, TxtValue) values "
                                "((select coalesce(max(KeyID), 0) + 1 from T_Options), ?, ?)",
                {name, *value}));
        }
        FreeFundOptions(); // read again
    }
    // The stored file of a scheme, or nothing when there is no such row.
    static std::optional<TMemIni> StoredScheme(const QString& name)
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare("select TempFile, Version from T_TempFile where TypeName=? and TempName=?");
        q.addBindValue(kReport);
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return std::nullopt;
        EXPECT_EQ(q.value(1).toString(), "20070626");
        return TMemIni(q.value(0).toByteArray());
    }
    // Counts every scheme row; the seeded schema starts with one.
    static int SchemeRows() { return QueryCount("select count(*) from T_TempFile"); }
    // Saving must leave no file behind in the application's Temp folder.
    static QStringList TempFiles() { return QDir(GetAppSubDir("Temp")).entryList(QDir::Files); }

    TestHome home;
    TModiReport conditions;
    TRLReportInfo layout;
};

TEST_F(FilterReportTest, PagesShowTheLayoutAndItsCaption)
{
    // A mandatory column; its entry must not be untickable.
    layout.FindColumn("BillCode")->Mandatory = true;
    layout.FIsDefaultOrderByField = false;
    layout.FOrderByField = QStringLiteral("Qty");
    layout.FASC_DESCFlag = false;
    // Only this column has a width of its own, so its row shows 2.50 while the others show the
    // width they will be given.
    layout.FindColumn("BillDate")->UnitWidth = 2.5;
    layout.PrintAdaptMethod = 5;
    auto form = OpenForm(7, QStringLiteral("月报"));
    EXPECT_EQ(form->windowTitle(), "报表设置 - 月报");
    EXPECT_EQ(form->PageControlFilter->tabText(0), "过滤设置");

    // Only the captions show; the data-only key has no entry.
    EXPECT_EQ(Texts(form->clbColumns),
        QStringList({"日期", "单据编号", "备注", "金额|借方", "金额|贷方", "金额|余额", "数量", "收入|数量"}));
    // The entry carries the column's number, its place in creation order counting KeyID as 0:
    // BillDate 1 and so on to CreditAmt 5 and Qty 7, the same numbers the width rows start with.
    EXPECT_EQ(ColumnItem(*form, "金额|贷方")->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(ColumnItem(*form, "备注")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(ColumnItem(*form, "单据编号")->flags() & Qt::ItemIsEnabled) << "a mandatory column stays";
    // 默认 plus the ticked columns only; the unticked 备注, 金额|贷方 and 收入|数量 are not offered.
    EXPECT_EQ(Texts(form->cmbSortColumn), QStringList({"默认", "日期", "单据编号", "金额|借方", "金额|余额", "数量"}));
    EXPECT_EQ(form->cmbSortColumn->currentText(), "数量");
    EXPECT_TRUE(form->rbDescending->isChecked());

    // Widths of the visible columns; a column never laid out shows the width it will get.
    EXPECT_EQ(WidthRows(*form),
        QStringList({"1 日期 2.50", "2 单据编号 2.54", "4 金额|借方 2.65", "6 金额|余额 2.65", "7 数量 1.59"}));

    EXPECT_EQ(Texts(form->lstFontSlots),
        QStringList({"公司名称", "报表标题", "报表子标题", "日期时间", "过滤条件", "报表列标题", "报表正文",
            "报表分组行", "报表小计行", "报表合计行", "页号", "附加内容"}));
    // The first slot, the company name, is selected on opening.
    EXPECT_EQ(form->lstFontSlots->currentItem()->data(Qt::UserRole).toInt(), 100);
    EXPECT_TRUE(form->rgPrintAdapt->button(5)->isChecked());
    EXPECT_EQ(form->memoPrintAdapt->toPlainText(),
        "按列设计宽度依次输出，当列的输出位置超出了页面的输出区域，超出范围的列将另起新页输出。"
        "这样保证所有的列都可以全部输出。");
    // Choosing another method changes PrintAdaptMethod at once and swaps the explanation text,
    // without waiting for OK.
    form->rgPrintAdapt->button(2)->click();
    EXPECT_EQ(form->ReportInfo().PrintAdaptMethod, 2);
    EXPECT_TRUE(form->memoPrintAdapt->toPlainText().startsWith("按列设计宽度依次输出"));
    EXPECT_TRUE(form->memoPrintAdapt->toPlainText().contains("在下一行输出"));

    EXPECT_EQ(form->cmbDateFormat->currentText(), "yyyy-MM-dd");
    form->cmbDateFormat->setEditText(QStringLiteral("yyyy年MM月dd日"));
    // The sample follows the typed format against the fixed clock.
    EXPECT_EQ(form->LabelDateSample->text(), "2024年05月15日");
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(FilterReportTest, OkNeedsOneColumnAndRemembersThePage)
{
    // Untick every visible column, so none is left.
    auto form = OpenForm();
    for (const char* column : {"日期", "单据编号", "金额|借方", "金额|余额", "数量"})
        Check(*form, QString::fromUtf8(column), false);
    // Opened on another page to show that a refusal switches back to page 0.
    form->PageControlFilter->setCurrentWidget(form->TabFontColor);
    form->btnOK->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({"报表必须至少包含一列。"}));
    EXPECT_EQ(home.prompt().lastCaption(), "提示");
    EXPECT_EQ(form->PageControlFilter->currentIndex(), 0);
    // Result 0 means the dialog was neither accepted nor rejected.
    EXPECT_EQ(form->result(), 0) << "still open";

    Check(*form, "数量", true);
    form->PageControlFilter->setCurrentWidget(form->TabPrintAdapt);
    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Qty keeps SequNo 4 although it is the only column left; numbers are not closed up.
    EXPECT_EQ(GridOrder(form->ReportInfo()), QStringList({"Qty 4.-1"}));
    // The one message is the earlier refusal; an accepted OK says nothing.
    EXPECT_EQ(home.prompt().count(), 1);
    // Index 5 is the print-adapt page, written to the program's settings file on OK.
    EXPECT_EQ(QSettings(GetIniFileName(), QSettings::IniFormat).value("RptFilter/ActivePageIndex").toInt(), 5);
    // The next settings window opens at that page.
    auto next = OpenForm();
    EXPECT_EQ(next->PageControlFilter->currentWidget(), next->TabPrintAdapt);
}

// Each case starts from the layout's order and checks where the newly shown columns land.
TEST_F(FilterReportTest, ShownColumnsTakeTheirPlaceByTheReportsOwnOrder)
{
    // Before OK: 日期 1, 单据编号 2, 金额|借方 3.1, 金额|余额 3.3, 数量 4.
    struct Case {
        const char* label;
        QStringList show, hide;
        QStringList order; // name SequNo.GroupIndex
    };
    // Trace of the first case: 备注 was created between 单据编号 and 金额|借方, so it takes 3 and every
    // later entry moves up one, making 金额|借方 4.1 and 数量 5.
    const QList<Case> cases = {
        {"a column of the middle goes before the later ones", {"备注"}, {},
            {"BillDate 1.-1", "BillCode 2.-1", "Remark 3.-1", "DebitAmt 4.1", "BalanceAmt 4.3", "Qty 5.-1"}},
        {"a group member goes between its neighbours by creation order", {"金额|贷方"}, {},
            {"BillDate 1.-1", "BillCode 2.-1", "DebitAmt 3.1", "CreditAmt 3.3", "BalanceAmt 3.4", "Qty 4.-1"}},
        {"a group none of whose members shows is placed as a column of its own", {"收入|数量"}, {},
            {"BillDate 1.-1", "BillCode 2.-1", "DebitAmt 3.1", "BalanceAmt 3.3", "Qty 4.-1", "InQty 5.1"}},
        {"the first of a group shown alone leads its group", {"金额|贷方"}, {"金额|借方", "金额|余额"},
            {"BillDate 1.-1", "BillCode 2.-1", "CreditAmt 4.1", "Qty 5.-1"}},
        {"a column hidden and shown again keeps its place", {"日期"}, {"日期"},
            {"BillDate 1.-1", "BillCode 2.-1", "DebitAmt 3.1", "BalanceAmt 3.3", "Qty 4.-1"}},
        {"several at once", {"备注", "金额|贷方", "收入|数量"}, {"单据编号"},
            {"BillDate 1.-1", "Remark 3.-1", "DebitAmt 4.1", "CreditAmt 4.3", "BalanceAmt 4.4", "Qty 5.-1",
                "InQty 6.1"}},
    };
    // A fresh window per case, so no case sees another's ticks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto form = OpenForm();
        for (const QString& name : c.hide)
            Check(*form, name, false);
        for (const QString& name : c.show)
            Check(*form, name, true);
        form->btnOK->click();
        ASSERT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(GridOrder(form->ReportInfo()), c.order);
        // Hidden columns drop out of the order.
        for (const QString& name : c.hide) {
            if (c.show.contains(name))
                continue;
            // Hidden columns get -1 for both numbers.
            const TRLColumn* hidden
                = form->ReportInfo().ColumnByNo(ColumnItem(*form, name)->data(Qt::UserRole).toInt());
            EXPECT_EQ(hidden->SequNo, -1) << name.toStdString();
            EXPECT_EQ(hidden->GroupIndex, -1) << name.toStdString();
        }
    }
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(FilterReportTest, SortChoiceFollowsTheCheckedColumns)
{
    auto form = OpenForm();
    // Choosing in the list changes the layout's order at once: no longer the default, and the
    // order field is the column's field name.
    form->cmbSortColumn->setCurrentIndex(form->cmbSortColumn->findText("数量"));
    EXPECT_FALSE(form->ReportInfo().FIsDefaultOrderByField);
    EXPECT_EQ(form->ReportInfo().FOrderByField, "Qty");
    form->rbDescending->click();
    EXPECT_FALSE(form->ReportInfo().FASC_DESCFlag);

    // Another column shown or hidden keeps the choice; the chosen one hidden
    // falls back to the report's own order.
    Check(*form, "备注", true);
    EXPECT_EQ(form->cmbSortColumn->currentText(), "数量");
    EXPECT_EQ(Texts(form->cmbSortColumn),
        QStringList({"默认", "日期", "单据编号", "备注", "金额|借方", "金额|余额", "数量"}));
    // With its column gone, the choice falls back to 默认 and the order field back to
    // FDefaultOrderByField.
    Check(*form, "数量", false);
    EXPECT_EQ(form->cmbSortColumn->currentText(), "默认");
    EXPECT_TRUE(form->ReportInfo().FIsDefaultOrderByField);
    EXPECT_EQ(form->ReportInfo().FOrderByField, "A.BillDate");

    // A report without a sort list: nothing of the choice shows or changes.
    auto plain = OpenForm();
    // With the sort choice hidden, hiding the sorted column must leave the stored order untouched.
    plain->HideSortChoice();
    EXPECT_FALSE(plain->SortChoiceShown());
    for (QWidget* w : std::initializer_list<QWidget*> {plain->LabelSortColumn, plain->cmbSortColumn,
             plain->LabelSortOrder, plain->rbAscending, plain->rbDescending})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    plain->ReportInfo().FIsDefaultOrderByField = false;
    plain->ReportInfo().FOrderByField = QStringLiteral("Qty");
    Check(*plain, "数量", false);
    EXPECT_EQ(plain->ReportInfo().FOrderByField, "Qty");
}

// Each case types one value into the DebitAmt row (column 4, third width row) and checks the row,
// the column's width and both title parts afterwards.
TEST_F(FilterReportTest, WidthListTakesWidthsAndTitlesAndPutsBackWhatCannotBe)
{
    struct Case {
        const char* label;
        const char* field;
        QString typed;
        QString row; // the row afterwards
        double unitWidth;
        QString groupTitle, title;
        QStringList messages;
    };
    // Traces: 3.456 is rounded to 3.46. A negative width puts 2.65 back and leaves the width
    // unset, so kRLNoWidth remains. 借方金额 has no bar, so it becomes the title and the group title
    // 金额 stays; in 本期|借|方 only the first bar splits, giving 借|方, and the group title still stays
    // 金额.
    const QList<Case> cases = {
        {"width rounded", "ColWidth", "3.456", "4 金额|借方 3.46", 3.46, "金额", "借方", {}},
        {"width zero", "ColWidth", "0", "4 金额|借方 0.00", 0, "金额", "借方", {}},
        {"negative width", "ColWidth", "-1", "4 金额|借方 2.65", kRLNoWidth, "金额", "借方",
            {"列宽不可以为负数，将改回修改前的值。"}},
        // The row is posted whole: the width shown becomes the column's.
        {"name without a bar", "ColName", "借方金额", "4 借方金额 2.65", 2.65, "金额", "借方金额", {}},
        {"the part after the first bar", "ColName", "本期|借|方", "4 本期|借|方 2.65", 2.65, "金额", "借|方", {}},
        {"empty name", "ColName", "", "4 金额|借方 2.65", 2.65, "金额", "借方", {"列名不可以为空，将改回修改前的值。"}},
    };
    // Prompts are cleared and a new window opened for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        home.prompt().clear();
        auto form = OpenForm();
        TypeWidthRow(*form, 4, QString::fromUtf8(c.field), c.typed);
        EXPECT_EQ(home.prompt().texts(), c.messages);
        EXPECT_EQ(WidthRows(*form).value(2), c.row);
        const TRLColumn* col = form->ReportInfo().FindColumn("DebitAmt");
        EXPECT_DOUBLE_EQ(col->UnitWidth, c.unitWidth);
        EXPECT_EQ(col->GroupTitle, c.groupTitle);
        EXPECT_EQ(col->Title, c.title);
    }

    // The list follows the checked columns when another page is shown.
    auto form = OpenForm();
    // Qty's width typed first; it must survive the list being rebuilt.
    TypeWidthRow(*form, 7, "ColWidth", "1.2");
    Check(*form, "单据编号", false);
    Check(*form, "备注", true);
    // Showing the width page rebuilds the list from the ticked columns: the 单据编号 row goes, 备注
    // comes in as column 3, and 数量 keeps 1.20.
    form->PageControlFilter->setCurrentWidget(form->TabWidthFormat);
    EXPECT_EQ(WidthRows(*form),
        QStringList({"1 日期 2.12", "3 备注 3.18", "4 金额|借方 2.65", "6 金额|余额 2.65", "7 数量 1.20"}));
    // A renamed column shows its new name in the other lists too.
    TypeWidthRow(*form, 7, "ColName", "件数");
    EXPECT_EQ(Texts(form->clbColumns).value(6), "件数");
    EXPECT_EQ(form->cmbSortColumn->itemText(form->cmbSortColumn->count() - 1), "件数");
}

TEST_F(FilterReportTest, HeaderTextsTypedBackToTheProgramsOwnAreNoLongerTheUsers)
{
    // Differs from the company name option, so the edit must show the option's value instead.
    layout.sCompanyName = QStringLiteral("旧名称");
    // The subtitle is the user's, so the edit shows sSubTitle1 instead of the program's
    // sSubTitle0.
    layout.bSTByUD = true;
    layout.sSubTitle1 = QStringLiteral("第二季度");
    auto form = OpenForm();
    EXPECT_EQ(form->edCorpName->text(), "塔奈尔科技有限公司") << "the option's name, not the layout's";
    EXPECT_EQ(form->edMainTitle->text(), "账户收支余明细表");
    EXPECT_EQ(form->edSubTitle->text(), "第二季度");

    struct Case {
        QLineEdit* edit;
        QString typed;
        // Flag telling whether the text is the user's; compared after typing.
        bool TRLReportInfo::*byUser;
        bool expectedByUser;
        // Field the user's text is kept in; compared after typing.
        QString TRLReportInfo::*stored;
        QString expectedStored;
    };
    // Typing a different text sets the flag and stores it; typing back the program's own text
    // clears the flag but leaves the stored user text as it was, as the main title row shows with
    // 账户明细 still stored.
    const QList<Case> cases = {
        {form->edCorpName, "塔奈尔商贸", &TRLReportInfo::bCNByUD, true, &TRLReportInfo::sCompanyName, "塔奈尔商贸"},
        {form->edCorpName, "塔奈尔科技有限公司", &TRLReportInfo::bCNByUD, false, &TRLReportInfo::sCompanyName,
            "塔奈尔科技有限公司"},
        {form->edMainTitle, "账户明细", &TRLReportInfo::bMTByUD, true, &TRLReportInfo::sMainTitle1, "账户明细"},
        {form->edMainTitle, "账户收支余明细表", &TRLReportInfo::bMTByUD, false, &TRLReportInfo::sMainTitle1,
            "账户明细"},
        {form->edSubTitle, "从2024-05-01至2024-05-31", &TRLReportInfo::bSTByUD, false, &TRLReportInfo::sSubTitle1,
            "第二季度"},
    };
    // Cases run in order on the same window, each starting from the text the previous one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        c.edit->setText(c.typed);
        EXPECT_EQ(form->ReportInfo().*c.byUser, c.expectedByUser);
        EXPECT_EQ(form->ReportInfo().*c.stored, c.expectedStored);
    }

    // The footer height takes numbers; anything else is put back when the edit is left.
    form->edFooterHeight->setText("2.5");
    EXPECT_DOUBLE_EQ(form->ReportInfo().FooterHeight, 2.5);
    form->edFooterHeight->setText("两厘米");
    emit form->edFooterHeight->editingFinished();
    EXPECT_EQ(form->edFooterHeight->text(), "2.5");
    EXPECT_DOUBLE_EQ(form->ReportInfo().FooterHeight, 2.5);

    form->memoExtraFooter->setPlainText("制表：\n审核：");
    form->rgFooterAlign->button(2)->click();
    form->rbFiltersRight->click();
    // After this click bTimePrepared is off.
    form->ckbTimePrepared->click();
    EXPECT_EQ(form->ReportInfo().sExtraFooterLine, "制表：\n审核：");
    EXPECT_EQ(form->ReportInfo().FooterAlign, 2);
    EXPECT_EQ(form->ReportInfo().iShowFiltersPos, 1);
    EXPECT_FALSE(form->ReportInfo().bTimePrepared);
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(FilterReportTest, FontsAndColoursComeFromTheDialogsAndFormatsFollowOk)
{
    auto form = OpenForm();
    form->PageControlFilter->setCurrentWidget(form->TabFontColor);
    // The first slot, the company name, has no back colour to choose.
    EXPECT_FALSE(form->btnBkColor->isEnabled()) << "the company name has no back colour";
    form->lstFontSlots->setCurrentRow(5); // 200 "报表列标题"
    EXPECT_TRUE(form->btnBkColor->isEnabled());

    PromptAnswer font;
    font.accepted = true;
    font.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    font.font.setItalic(true);
    PromptAnswer colour;
    colour.accepted = true;
    colour.color = QColor(10, 20, 30);
    PromptAnswer border = colour;
    border.color = QColor(255, 0, 0);
    // Answers are queued in the order the dialogs will open: font, back colour, border colour,
    // then a cancel for the alternating colour.
    home.prompt().answer(font).answer(colour).answer(border).answerCancel();
    form->btnFont->click();
    form->btnBkColor->click();
    form->btnBorderColor->click();
    form->btnAlternateColor->click(); // cancelled: stays
    EXPECT_EQ(home.prompt().requests().value(0).kind, PromptKind::Font);
    EXPECT_EQ(home.prompt().requests().value(1).kind, PromptKind::Color);

    const TRLFont& title = form->ReportInfo().ColumnTitleFont;
    EXPECT_EQ(title.Name, "DejaVu Sans");
    EXPECT_EQ(title.Size, 14);
    EXPECT_EQ(title.Style, 2) << "italic, no longer bold";
    // The back colour of a slot is applied at once and shown in the sample label.
    EXPECT_EQ(form->ReportInfo().ColumnTitleBkColor, RLColor(10, 20, 30));
    EXPECT_EQ(form->LabelFontSample->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(form->ReportInfo().BorderColor, RLColor(0, 0, 0)) << "copied on OK only";

    // Formats are written to the columns only on OK.
    form->spnCurrencyScale->setValue(3);
    form->ckbCurrencyShowComma->setChecked(false);
    form->spnQtyScale->setValue(2);
    form->ckbQtyFillZero->setChecked(true);
    form->cmbDateFormat->setEditText(QStringLiteral("yyyy年MM月dd日"));
    form->ckbAlternate->setChecked(false);
    form->spnRowLineWidth->setValue(2);
    form->btnOK->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);

    const TRLReportInfo& info = form->ReportInfo();
    EXPECT_EQ(info.BorderColor, RLColor(255, 0, 0));
    // The cancelled dialog left the alternating colour as it was.
    EXPECT_EQ(info.AlternatingBackColor, RLColor(239, 251, 255));
    EXPECT_FALSE(info.UseAlternateColor);
    EXPECT_EQ(info.RowLineWidth, 2);
    // Currency scale 3 without thousands separator gives "0.000;;#"; quantity scale 2 with zeros
    // filled gives "0.00". Summaries take the same format as their column's kind.
    EXPECT_EQ(info.FindColumn("DebitAmt")->FieldFormat, "0.000;;#");
    EXPECT_EQ(info.FindColumn("Qty")->FieldFormat, "0.00");
    EXPECT_EQ(info.FindColumn("BillDate")->FieldFormat, "yyyy年MM月dd日");
    EXPECT_EQ(info.FindColumn("Remark")->FieldFormat, "@") << "a format of the report's own stays";
    EXPECT_EQ(info.Summary(0)->Format, "0.000;;#");
    EXPECT_EQ(info.Summary(1)->Format, "0.00");
}

TEST_F(FilterReportTest, OkStoresTheCurrentSchemeSilentlyWhenTheOptionSaysSo)
{
    struct Case {
        const char* label;
        std::optional<QString> option; // AutoSaveRptSet
        int schemeKey;
        bool stored;
    };
    const QList<Case> cases = {
        {"option missing reads as on", std::nullopt, 7, true},
        {"on", "1", 7, true},
        {"off", "0", 7, false},
        {"the default scheme is never stored", "1", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts with no stored file in the seeded row, so a non-null TempFile
        // afterwards means this OK stored it.
        ASSERT_TRUE(ExecSQL("update T_TempFile set TempFile=null"));
        SetOption("AutoSaveRptSet", c.option);
        // Key 0 is the default scheme, which has no row of its own.
        auto form = OpenForm(c.schemeKey, c.schemeKey ? QStringLiteral("月报") : QString());
        Check(*form, "备注", true);
        // A comma in the company name checks that the stored text reads back unchanged.
        form->edCorpName->setText("甲,乙");
        form->btnOK->click();
        ASSERT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(home.prompt().count(), 0) << "nothing is said";
        // Still one row: storing writes into the current scheme's row, never a new one.
        EXPECT_EQ(SchemeRows(), 1);
        EXPECT_EQ(
            QueryCount("select count(*) from T_TempFile where KeyID=7 and TempFile is not null"), c.stored ? 1 : 0);
        if (c.stored) {
            const std::optional<TMemIni> ini = StoredScheme(QStringLiteral("月报"));
            ASSERT_TRUE(ini);
            // Read back onto a copy of the fixture layout, the way a report would load the scheme.
            TRLReportInfo read;
            read.Assign(layout);
            read.LoadFromIni(*ini);
            EXPECT_EQ(read.sCompanyName, "甲,乙");
            EXPECT_TRUE(read.FindColumn("Remark")->Visible);
            EXPECT_EQ(GridOrder(read), GridOrder(form->ReportInfo()));
        }
        // Storing must not leave a temporary file behind.
        EXPECT_TRUE(TempFiles().isEmpty());
    }
}

TEST_F(FilterReportTest, SavedSchemeTextKeepsItsOrderAndTheValuesAsTyped)
{
    auto form = OpenForm();
    // Filter row 1 is Remark.
    form->ListBoxFilter->setCurrentRow(1); // 备注
    form->cmbStrOperator->setCurrentIndex(1); // 等于
    form->edString->setText(QStringLiteral("甲,乙"));
    // Leading and trailing spaces must be kept as typed.
    form->edCorpName->setText(QStringLiteral(" 甲,乙 "));
    const int key = form->SaveScheme(QStringLiteral("季报"), false);
    // A new row, so its key lies above the seeded 7.
    EXPECT_GT(key, 7);
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_TRUE(TempFiles().isEmpty());

    const std::optional<TMemIni> ini = StoredScheme(QStringLiteral("季报"));
    ASSERT_TRUE(ini);
    // The first six keys of the general section come in a fixed order.
    EXPECT_EQ(ini->Keys("GRInfo").mid(0, 6),
        QStringList({"FDoubleTitle", "FGridLine", "FShowHeader", "FGroupOrderByField", "FIsDefaultOrderByField",
            "FDefaultOrderByField"}));
    const QStringList sections = ini->Sections();
    EXPECT_EQ(sections.first(), "GRInfo");
    // Column sections are written before filter sections.
    EXPECT_LT(sections.indexOf("Columns_Qty"), sections.indexOf("Filter_BillCode"));
    EXPECT_EQ(ini->ReadString("Filter_Remark", "Value1", QString()), "甲,乙");

    TRLReportInfo readLayout;
    readLayout.Assign(layout);
    readLayout.LoadFromIni(*ini);
    EXPECT_EQ(readLayout.sCompanyName, " 甲,乙 ");
    EXPECT_TRUE(readLayout.bCNByUD);
    TModiReport readConditions;
    readConditions.Assign(conditions);
    readConditions.LoadFromIni(*ini);
    const TFilter& remark = readConditions.Filter(1);
    EXPECT_EQ(remark.Value1, "甲,乙");
    // The condition text is rebuilt from operator and value, so 等于 with 甲,乙 gives A.Remark='甲,乙'.
    EXPECT_EQ(remark.SQLText, "A.Remark='甲,乙'");
    EXPECT_EQ(readConditions.BuildWhere(true, false, false), "A.Remark='甲,乙'");

    // Nothing is stored for "默认", nor without a column.
    EXPECT_EQ(form->SaveScheme(QStringLiteral("默认"), true), 0);
    for (int i = 0; i < form->clbColumns->count(); ++i)
        form->clbColumns->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(form->SaveScheme(QStringLiteral("季报"), true), 0);
    // The seeded row and 季报 only.
    EXPECT_EQ(SchemeRows(), 2);
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(FilterReportTest, AFailedSaveSaysSoAndKeepsTheCurrentScheme)
{
    // Without the table every save fails.
    ASSERT_TRUE(ExecSQL("drop table T_TempFile"));
    auto form = OpenForm(7, QStringLiteral("月报"));
    form->btnSaveSet->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({"当前报表设置保存不成功，请重新启动程序后再试一次。"}));
    // A failed save keeps the scheme key, name and title as they were.
    EXPECT_EQ(form->SchemeKey(), 7);
    EXPECT_EQ(form->windowTitle(), "报表设置 - 月报");
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(FilterReportTest, SchemeButtonsNeedTheEditRight)
{
    // Operator 5 is granted no right at all.
    CurrLogin.OpID = 5;
    CurrRights().Build(5); // granted nothing
    struct Case {
        QPushButton* TFilterReportForm::*button;
        const char* operation;
    };
    // Buttons as members so one loop drives each of them on the same window.
    const Case cases[] = {{&TFilterReportForm::btnSaveSet, "保存设置"}, {&TFilterReportForm::btnSaveAsSet, "另存设置"},
        {&TFilterReportForm::btnDeleteSet, "删除设置"}};
    // Records every modal dialog opened while it lives.
    ModalDriver driver;
    auto form = OpenForm(7, QStringLiteral("月报"));
    for (const Case& c : cases) {
        home.prompt().clear();
        (form.get()->*c.button)->click();
        EXPECT_EQ(home.prompt().texts(),
            QStringList({QStringLiteral("您对本模块没有\"编辑\"权限，不能进行\"") + QString::fromUtf8(c.operation)
                + QStringLiteral("\"操作。")}));
        EXPECT_EQ(home.prompt().lastCaption(), "提示");
    }
    // The refusal comes before any dialog, so none was opened.
    EXPECT_TRUE(driver.shown.isEmpty());
    // The seeded row still has no stored file.
    EXPECT_EQ(QueryCount("select count(*) from T_TempFile where TempFile is null"), 1);

    // With the right the same operator saves.
    const int module = CurrRights().IndexOf(kReport);
    ASSERT_GE(module, 0);
    CurrRights().Permits[size_t(module)].Rights = RightBit(rkView) | RightBit(rkEdit);
    home.prompt().clear();
    form->btnSaveSet->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({"当前报表设置保存成功。"}));
    EXPECT_TRUE(StoredScheme(QStringLiteral("月报")));
}

TEST_F(FilterReportTest, SaveAsAndDeleteChangeTheCurrentScheme)
{
    ModalDriver driver;
    // Makes a handler that types a name into the save-as dialog and confirms it.
    auto typeName = [](const QString& name) {
        return [name](QDialog* d) {
            auto* saveAs = qobject_cast<TFilterSaveAsForm*>(d);
            ASSERT_NE(saveAs, nullptr);
            saveAs->EditInput->setText(name);
            saveAs->btnOK->click();
        };
    };
    auto form = OpenForm();

    // Nothing to delete and nothing to save into: "保存设置" asks for a name.
    form->btnDeleteSet->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({"当前报表设置为并不保存到数据库中的\"默认\"设置，不能删除。"}));
    home.prompt().clear();
    // Saving the default scheme asks for a name with an empty field; rejecting leaves the window
    // on 默认 and says nothing.
    driver.then([](QDialog* d) {
        EXPECT_EQ(qobject_cast<TFilterSaveAsForm*>(d)->EditInput->text(), "") << "no name for 默认";
        d->reject();
    });
    form->btnSaveSet->click();
    EXPECT_EQ(form->SchemeKey(), 0);
    EXPECT_EQ(form->windowTitle(), "报表设置 - 默认");
    EXPECT_EQ(home.prompt().count(), 0);

    // Save as makes a new row and makes it the current scheme.
    driver.then(typeName(QStringLiteral("季报")));
    form->btnSaveAsSet->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({"当前报表设置保存成功。"}));
    const int key = form->SchemeKey();
    EXPECT_GT(key, 7);
    EXPECT_EQ(form->SchemeName(), "季报");
    EXPECT_EQ(form->windowTitle(), "报表设置 - 季报");
    EXPECT_TRUE(StoredScheme(QStringLiteral("季报")));

    // Saved over an existing name: the same row, asked first.
    home.prompt().clear();
    // Overwriting an existing name asks first; Yes is queued before the dialog opens.
    home.prompt().answerButton(MsgButton::Yes);
    driver.then([](QDialog* d) {
        auto* saveAs = qobject_cast<TFilterSaveAsForm*>(d);
        EXPECT_EQ(saveAs->EditInput->text(), "季报");
        saveAs->EditInput->setText(QStringLiteral("月报"));
        saveAs->btnOK->click();
    });
    form->btnSaveAsSet->click();
    // Message 0 is the overwrite question, message 1 the success.
    EXPECT_EQ(home.prompt().texts().value(1), "当前报表设置保存成功。");
    // The existing row 7 is reused, so the count stays at two.
    EXPECT_EQ(form->SchemeKey(), 7);
    EXPECT_EQ(SchemeRows(), 2);

    // Deleting asks; No keeps it, Yes removes that row only.
    const QString ask = QStringLiteral("是否确认删除本报表的报表设置：\"月报\"？");
    home.prompt().clear();
    // No keeps every row.
    home.prompt().answerButton(MsgButton::No);
    form->btnDeleteSet->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({ask}));
    EXPECT_EQ(home.prompt().lastCaption(), "询问");
    EXPECT_EQ(SchemeRows(), 2);
    home.prompt().clear();
    // Yes removes row 7 only, and the window falls back to 默认.
    home.prompt().answerButton(MsgButton::Yes);
    form->btnDeleteSet->click();
    EXPECT_EQ(home.prompt().texts(), QStringList({ask}));
    EXPECT_EQ(QueryCount("select count(*) from T_TempFile where KeyID=7"), 0);
    EXPECT_EQ(QueryCount("select count(*) from T_TempFile where KeyID=?", {key}), 1);
    EXPECT_EQ(form->SchemeKey(), 0);
    EXPECT_EQ(form->SchemeName(), "默认");
    EXPECT_EQ(form->windowTitle(), "报表设置 - 默认");
    // Every dialog that opened met a queued handler.
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

TEST_F(FilterReportTest, CellsTypedInTheGridAreTakenWhenTheRowIsLeft)
{
    auto form = OpenForm();
    form->PageControlFilter->setCurrentWidget(form->TabWidthFormat);
    // The window must be active for key clicks to reach the grid and for focusWidget to return the
    // cell editor.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    DBGrid* grid = form->DBGridWidth;
    struct Case {
        int column; // of the grid: 0 name, 1 width
        char first; // the key that starts editing
        QString rest;
        Qt::Key leave;
        QString row;
        QStringList messages;
    };
    // Cases share one window: the refused "-2" leaves 3.33 from the first case; the typed name
    // 'X|新名' shows whole in the row while the title becomes 新名 and the group title stays 金额.
    const QList<Case> cases = {
        {1, '3', ".333", Qt::Key_Down, "4 金额|借方 3.33", {}},
        {1, '-', "2", Qt::Key_Up, "4 金额|借方 3.33", {"列宽不可以为负数，将改回修改前的值。"}},
        {0, 'X', "|新名", Qt::Key_Down, "4 X|新名 3.33", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        home.prompt().clear();
        grid->setFocus();
        // Row 2 is DebitAmt, column 4.
        grid->setCurrentIndex(grid->model()->index(2, c.column));
        // The first key opens the editor with that character already typed; the rest is inserted
        // after it.
        QTest::keyClick(grid, c.first);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->insert(c.rest);
        // Moving to another row is what posts the edit.
        QTest::keyClick(editor, c.leave);
        QCoreApplication::processEvents(); // an editor closes from a queued call
        EXPECT_FALSE(grid->isEditingCell());
        EXPECT_EQ(home.prompt().texts(), c.messages);
        EXPECT_EQ(WidthRows(*form).value(2), c.row);
    }
    const TRLColumn* debit = form->ReportInfo().FindColumn("DebitAmt");
    EXPECT_DOUBLE_EQ(debit->UnitWidth, 3.33);
    EXPECT_EQ(debit->GroupTitle, "金额");
    EXPECT_EQ(debit->Title, "新名");
}

} // namespace
