// The work-reminder window on the sample company: its settings, the money
// pages' overdue boxes and sorting, batch audit and periodic bill generation,
// checked in the database afterwards.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "AppPaths.h"
#include "BillBaseForm.h"
#include "BillTypes.h"
#include "FundMain.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "ReminderTestSupport.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// The fixed day every window here is opened at, since OpenReminderForm sets the clock before
// FormCreate reads any data. Due dates, AccDays, audit dates and schedule dates below are all
// measured from it.
const QDate kToday(2026, 12, 20);

// Each test gets a freshly opened sample company through SetUp. ini() builds its own QSettings on
// the file GetIniFileName() names, so the test and the form read and write the same settings.
class ReminderWindow : public ::testing::Test {
protected:
    void SetUp() override { home.openSample(); }
    QSettings ini() { return QSettings(GetIniFileName(), QSettings::IniFormat); }
    TestHome home;
};

TEST_F(ReminderWindow, SettingsAreReadAndWrittenAndAStoredPageOutOfRangeOpensTheFirst)
{
    // Both values are written before the form is created, because FormCreate is what reads them.
    // Index 9 is past the pages the form has, so the expected current page is the first one.
    ini().setValue("Reminder/ActivePageIndex", 9);
    ini().setValue("Reminder/ShowReminderForm", 1);
    auto form = OpenReminderForm(kToday);
    EXPECT_EQ(form->PageControl->currentIndex(), 0);
    EXPECT_TRUE(form->ckbShowReminderForm->isChecked());
    EXPECT_EQ(form->windowTitle(), "工作提示表");
    EXPECT_EQ(form->StatusBarTip->text(),
        "1、在明细网格的记录上双击，则可以打开其对应的单据查看；2、直接点击网格列标题，将按该列进行排序。");
    // The status-bar tip follows the current page: the unaudited page gets its own instructions in
    // place of the general ones.
    form->PageControl->setCurrentIndex(TSysReminderForm::Unaudi);
    EXPECT_EQ(form->StatusBarTip->text(),
        "您可以在\"勾选\"列点击鼠标选择要审核的单据，点击\"成批审核\"将审核所有被勾选的单据。");
    // The box opened ticked from ShowReminderForm=1, so this click unticks it and closing must
    // store "0". ActivePageIndex stores the page current at close, which is Unaudi after the
    // switch above.
    QTest::mouseClick(form->ckbShowReminderForm, Qt::LeftButton);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(ini().value("Reminder/ActivePageIndex").toInt(), int(TSysReminderForm::Unaudi));
    EXPECT_EQ(ini().value("Reminder/ShowReminderForm").toString(), "0");
}

TEST_F(ReminderWindow, OverdueOnlyListsWhatIsDueTodayOrEarlier)
{
    // Two open receivables: one due today, one due tomorrow.
    QSqlQuery q(LinkData().UserDB());
    // Picks the two lowest-keyed audited receivable bills with a line whose Amt is still above
    // DoneAmt+AudiFnshAmt, then dates one today and one tomorrow so a single page holds both sides
    // of the overdue boundary.
    ASSERT_TRUE(q.exec("select distinct B.KeyID from M_RInvo B join V_RInvoS A on A.KeyID=B.KeyID "
                       "where B.AudiFlag=1 and A.Amt<>A.DoneAmt+A.AudiFnshAmt order by B.KeyID limit 2"));
    QList<int> keys;
    while (q.next())
        keys << q.value(0).toInt();
    ASSERT_EQ(keys.size(), 2);
    ASSERT_TRUE(ExecSQL("update M_RInvo set DueDate=? where KeyID=?", {"2026-12-20", keys[0]}));
    ASSERT_TRUE(ExecSQL("update M_RInvo set DueDate=? where KeyID=?", {"2026-12-21", keys[1]}));
    // The bill code is what the page shows for a bill, so membership is checked by code rather
    // than by key.
    const auto code = [](int key) { return GetFieldByKey("M_RInvo", "BillCode", key); };

    auto form = OpenReminderForm(kToday);
    const int page = TSysReminderForm::RInvo;
    // With the box unticked both bills are listed, so the page shows open receivables whatever
    // their due date.
    EXPECT_TRUE(PageSet(*form, page, "BillCode").contains(code(keys[0])));
    EXPECT_TRUE(PageSet(*form, page, "BillCode").contains(code(keys[1])));
    const int all = form->data(page)->recordCount();
    // The tab caption carries the page's current record count.
    EXPECT_EQ(form->PageControl->tabText(page), QStringLiteral("应收账款(%1条)").arg(all));

    QCheckBox* overdue = form->overdueBox(page);
    EXPECT_EQ(overdue->text(), "仅显示超期应收款");
    // Ticking the box filters the same page in place. 2026-12-21 falls after kToday and drops out,
    // while 2026-12-20 stays, so the comparison includes the day itself.
    QTest::mouseClick(overdue, Qt::LeftButton);
    EXPECT_TRUE(PageSet(*form, page, "BillCode").contains(code(keys[0])));
    EXPECT_FALSE(PageSet(*form, page, "BillCode").contains(code(keys[1])));
    // Only the first ten characters are parsed, which is the yyyy-MM-dd part of the shown value.
    for (const QString& due : PageColumn(*form, page, "DueDate"))
        EXPECT_LE(QDate::fromString(due.left(10), Qt::ISODate), kToday) << due.toStdString();
    EXPECT_LT(form->data(page)->recordCount(), all);
    // The row of the bill due today shows "0" days: on its due date a bill is due but no days past
    // it.
    EXPECT_EQ(PageColumn(*form, page, "AccDays").at(PageColumn(*form, page, "BillCode").indexOf(code(keys[0]))), "0");
}

TEST_F(ReminderWindow, SortBoxesAndTitlesOrderThePage)
{
    auto form = OpenReminderForm(kToday);
    const int page = TSysReminderForm::BorrLend;
    QComboBox* box = form->sortBox(page);
    // The box shows a caption but carries the field name as item data, and the default order is by
    // due date.
    EXPECT_EQ(box->currentText(), "还款期限");
    EXPECT_EQ(box->currentData().toString(), "DueDate");
    // The tick column is not offered as a sort key.
    EXPECT_EQ(box->findText("勾选"), -1);
    // Checks the page against a copy of its column in plain string order, reversed when
    // descending. Equal neighbours pass either way, so only the ordering is tested, not stability.
    const auto isSorted = [&](const char* field, bool descending) {
        QStringList values = PageColumn(*form, page, field);
        QStringList sorted = values;
        std::sort(sorted.begin(), sorted.end());
        if (descending)
            std::reverse(sorted.begin(), sorted.end());
        return values == sorted;
    };
    EXPECT_TRUE(isSorted("DueDate", false));
    // A title click chooses that column; a second click on it flips the direction.
    DBGrid* grid = form->grid(page);
    // Emitting the signal runs the same handler as a header click, without needing the window
    // shown. The box then switches to the clicked column.
    emit grid->titleClicked(grid->findColumn("BillCode"));
    EXPECT_EQ(box->currentText(), "单据编号");
    EXPECT_TRUE(isSorted("BillCode", false));
    emit grid->titleClicked(grid->findColumn("BillCode"));
    // Id 1 of the direction group is the descending choice, as the reversed order checked next
    // confirms.
    EXPECT_EQ(form->sortDirection(page)->checkedId(), 1);
    EXPECT_TRUE(isSorted("BillCode", true));
}

TEST_F(ReminderWindow, DoubleClickingARowOpensItsBill)
{
    // Without the registered windows a double click would have no bill module to open.
    RegisterAllWindows();
    auto form = OpenReminderForm(kToday);
    form->show();
    // The cases cover every money page, plus rows other than the first.
    const struct {
        int page;
        int row;
    } cases[] = {{TSysReminderForm::RInvo, 0}, {TSysReminderForm::BorrLend, 0}, {TSysReminderForm::BorrLend, 3},
        {TSysReminderForm::Loan, 1}, {TSysReminderForm::Unaudi, 2}};
    for (const auto& c : cases) {
        form->PageControl->setCurrentIndex(c.page);
        DBGrid* grid = form->grid(c.page);
        DataSet* ds = form->data(c.page);
        ASSERT_GT(ds->recordCount(), c.row);
        const int key = ds->field("KeyID")->valueAt(c.row).toInt();
        // Rows of the RInvo page open bill type 10 and rows of the Loan page type 80; the other
        // pages carry their own BillType per row.
        const int type = c.page == TSysReminderForm::RInvo ? 10
            : c.page == TSysReminderForm::Loan             ? 80
                                                           : ds->field("BillType")->valueAt(c.row).toInt();
        // Pending events are run first so the grid is laid out before visualRect is read.
        QCoreApplication::processEvents();
        const QPoint at = grid->visualRect(grid->model()->index(c.row, 1)).center();
        // The single click selects the row before the double click acts on it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        // The window found is the one open for the type's module; it must be showing the very key
        // of the clicked row.
        auto* bill = dynamic_cast<TBillBaseForm*>(WindowRegistry::findOpen(BillModuleOfType(type)));
        ASSERT_NE(bill, nullptr) << type;
        EXPECT_EQ(bill->CurrentKeyID(), key) << type;
        delete bill; // shown without a main window, so nobody else frees it
    }
    // Opening every case raised no prompt.
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    // Clearing the registry keeps the windows registered here out of later tests.
    WindowRegistry::clear();
}

TEST_F(ReminderWindow, BatchAuditNeedsATickAndAuditsTheTickedBills)
{
    auto form = OpenReminderForm(kToday);
    const int page = TSysReminderForm::Unaudi;
    form->PageControl->setCurrentIndex(page);
    const int before = form->data(page)->recordCount();
    ASSERT_GE(before, 3);
    // Counts unaudited receivables straight from the table, to check the batch audit against the
    // books and not only against the page.
    const QString unaudited = "select count(*) from M_RInvo where AudiFlag=0";
    const int rinvoBefore = QueryInt(unaudited);

    // With nothing ticked the button only prompts; the page and the table stay as they were.
    QTest::mouseClick(form->btnAudit, Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {"请先在要审核的单据上勾选，然后再点击\"成批审核\"。"});
    EXPECT_EQ(home.prompt().lastCaption(), "提示");
    EXPECT_EQ(form->data(page)->recordCount(), before);
    EXPECT_EQ(QueryInt(unaudited), rinvoBefore);

    // Only income documents, then tick two of them.
    form->cmbBillKind->setCurrentIndex(form->cmbBillKind->findData(10));
    // setCurrentIndex does not emit activated, which Qt raises only on user interaction, so the
    // signal is emitted by hand to apply the kind filter.
    emit form->cmbBillKind->activated(form->cmbBillKind->currentIndex());
    EXPECT_EQ(form->cmbBillKind->itemText(0), "【所有单据】");
    // After the filter for kind 10 every row is an income document.
    EXPECT_EQ(PageSet(*form, page, "BillName"), QSet<QString> {"收入单"});
    ASSERT_GE(form->data(page)->recordCount(), 2);
    // Each click toggles the tick. Row 1 is clicked three times and ends ticked, so exactly rows 0
    // and 1 are ticked.
    ClickTick(*form, page, 0);
    ClickTick(*form, page, 1);
    ClickTick(*form, page, 1); // and untick the second again
    ClickTick(*form, page, 1);
    // The keys are read before auditing, because audited bills leave the page.
    const QList<int> keys
        = {form->data(page)->field("KeyID")->valueAt(0).toInt(), form->data(page)->field("KeyID")->valueAt(1).toInt()};
    // Cleared so the compared texts are only the audit's result.
    home.prompt().clear();
    QTest::mouseClick(form->btnAudit, Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {"有2张单据被审核。"});
    for (int key : keys) {
        // AudiFlag*10+AudiOpID gives 11 for an audited bill whose auditor is operator 1.
        EXPECT_EQ(QueryInt(QStringLiteral("select AudiFlag*10+AudiOpID from M_RInvo where KeyID=%1").arg(key)), 11);
        // The audit is dated by the fixed clock.
        EXPECT_EQ(GetFieldByKey("M_RInvo", "AudiDate", key).left(10), "2026-12-20");
    }
    EXPECT_EQ(QueryInt(unaudited), rinvoBefore - 2);
    // An audited bill no longer appears on the unaudited page.
    EXPECT_FALSE(PageSet(*form, page, "KeyID").contains(QString::number(keys[0])));
}

// The rules a bill window keeps when it audits hold for batch audit too.
TEST_F(ReminderWindow, BatchAuditKeepsTheAuditRightAndTheMakerRule)
{
    // One case per rule. Each case names which open bills of each table must stay unaudited, as a
    // SQL condition, and the reason the message gives for them.
    const struct {
        const char* rights; // operator 3's on the two invoice windows
        // The value written to the SameMakeAudi option before the window opens.
        int sameMakeAudi;
        const char* stayRInvo; // which unaudited income and expense documents stay so
        const char* stayPInvo;
        const char* reason; // what the message says of each bill left unaudited
    } cases[] = {
        // No "审核" right on income documents: none of them is audited.
        {"BillRInvoForm=3\r\nBillPInvoForm=19\r\n", 1, "1=1", "1=0", "没有\"审核\"权限"},
        // The maker may not audit his own bills: those of operator 3 stay.
        {"BillRInvoForm=19\r\nBillPInvoForm=19\r\n", 0, "ModiOpID=3", "ModiOpID=3", "审核与制单不可以是同一个人"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        // A new home per case keeps the first case's audits out of the second case's counts.
        TestHome fresh;
        fresh.openSample();
        // Stores the rights ini and logs operator 3 in with it. The first section line grants the
        // reminder window; the case adds the two invoice windows' rights.
        ASSERT_TRUE(LoginWithRights(3, QByteArray("[Operator3]\r\nSysReminderForm=64\r\n") + c.rights));
        FundOptions().SetInt("SameMakeAudi", c.sameMakeAudi);
        // Open means unaudited, not voided and not a periodic template (TradTempFlag=0).
        const QString open = "select KeyID from %1 where AudiFlag=0 and VoidFlag=0 and TradTempFlag=0";
        // Returns the open keys of a table under an extra condition, in key order. "1=1" adds
        // nothing and "1=0" matches no bill.
        const auto keys = [&](const char* table, const char* where) {
            QSqlQuery q(LinkData().UserDB());
            q.exec(open.arg(QString::fromLatin1(table)) + " and " + QString::fromLatin1(where) + " order by KeyID");
            QList<int> out;
            while (q.next())
                out << q.value(0).toInt();
            return out;
        };
        const QList<int> stayR = keys("M_RInvo", c.stayRInvo);
        const QList<int> stayP = keys("M_PInvo", c.stayPInvo);
        // The expected count is every open invoice of both tables less those that must stay. In
        // the first case every open income document stays and no expense document does, so the
        // count is that of the open expense documents.
        const int audited
            = int(keys("M_RInvo", "1=1").size() + keys("M_PInvo", "1=1").size() - stayR.size() - stayP.size());
        ASSERT_GT(audited, 0);

        auto form = OpenReminderForm(kToday);
        const int page = TSysReminderForm::Unaudi;
        // Button 0 ticks every row of the page; the loop after it unticks the rows that are not
        // invoices.
        QTest::mouseClick(form->selectButton(page, 0), Qt::LeftButton);
        // Only the two invoice kinds stay ticked.
        DataSet* ds = form->data(page);
        for (int r = 0; r < ds->recordCount(); ++r) {
            const int type = ds->field("BillType")->valueAt(r).toInt();
            // ClickTick toggles, so this unticks the rows of every kind but 10 and 30.
            if (type != 10 && type != 30)
                ClickTick(*form, page, r);
        }
        // Every ticked bill left unaudited is named, in the page's order, with the reason.
        QStringList skipped;
        // Builds the expected list of skipped bills as "name code：reason", in the page's row
        // order.
        for (int r = 0; r < ds->recordCount(); ++r) {
            const int type = ds->field("BillType")->valueAt(r).toInt();
            const int key = ds->field("KeyID")->valueAt(r).toInt();
            if ((type == 10 && stayR.contains(key)) || (type == 30 && stayP.contains(key)))
                skipped << ds->field("BillName")->valueAt(r).toString() + " " + ds->field("BillCode")->valueAt(r).toString()
                        + "：" + QString::fromUtf8(c.reason);
        }
        ASSERT_FALSE(skipped.isEmpty());
        QTest::mouseClick(form->btnAudit, Qt::LeftButton);
        // The message is the count line, then the heading line, then one line per skipped bill.
        EXPECT_EQ(fresh.prompt().lastText(),
            QStringLiteral("有%1张单据被审核。").arg(audited) + "\n以下单据未被审核：\n" + skipped.join("\n"));
        // What stays open in each table afterwards is exactly the expected set.
        EXPECT_EQ(keys("M_RInvo", "1=1"), stayR);
        EXPECT_EQ(keys("M_PInvo", "1=1"), stayP);
    }
}

// ---------------------------------------------------------------- periodic transactions

class PeriodicBills : public ReminderWindow {
protected:
    // Counts real bills in both invoice tables, leaving templates out, so generation shows as a
    // rise in this number.
    static int bills()
    {
        return QueryInt("select count(*) from M_PInvo where TradTempFlag=0")
            + QueryInt("select count(*) from M_RInvo where TradTempFlag=0");
    }
};

TEST_F(PeriodicBills, DueTransactionsBecomeBillsOnceAndTheirSchedulesMoveOn)
{
    auto form = OpenReminderForm(kToday);
    const int page = TSysReminderForm::Trading;
    // Due on the 20th: 0003 that day, 0006 since the 14th, 0005 since the 15th,
    // 0004 on the 25th with five days' notice; 0002 (notice 3, on 1-10) not yet.
    EXPECT_EQ(PageSet(*form, page, "Code"), (QSet<QString> {"0003", "0004", "0005", "0006"}));
    // The tab caption counts the four due occurrences.
    EXPECT_EQ(form->PageControl->tabText(page), "定期交易(4条)");
    const QStringList codes = PageColumn(*form, page, "Code");
    // The page is ordered by next date, so 0006, due since the 14th, comes first; its AccDays is
    // 20 − 14 = 6.
    EXPECT_EQ(codes.first(), "0006") << "by the next date";
    EXPECT_EQ(PageColumn(*form, page, "AccDays").first(), "6");

    // A second window read before the bills are made (another user's).
    auto stale = OpenReminderForm(kToday);
    // Taken before generating, to count exactly what the button makes.
    const int before = bills();
    // With nothing ticked the button only prompts and makes nothing.
    QTest::mouseClick(form->btnGenBill, Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {"请先在要生成单据的记录上勾选，然后再点击\"生成单据\"。"});
    home.prompt().clear();
    // Ticks all four rows, then generates.
    QTest::mouseClick(form->selectButton(page, 0), Qt::LeftButton);
    QTest::mouseClick(form->btnGenBill, Qt::LeftButton);
    EXPECT_EQ(home.prompt().texts(), QStringList {"共生成4张单据。"});
    EXPECT_EQ(bills(), before + 4);
    // Generated occurrences leave the page at once, and its tab caption follows.
    EXPECT_EQ(form->data(page)->recordCount(), 0);
    EXPECT_EQ(form->PageControl->tabText(page), "定期交易(0条)");

    // Each bill: dated the occurrence, coded in its month, copied from the
    // template, unaudited, and waiting on the unaudited page.
    QSqlQuery q(LinkData().UserDB());
    // Joins each bill made for schedule 0003 today to its schedule, through TradingID, and to the
    // schedule's template bill, through RefKeyID, so the copy can be compared with its template.
    ASSERT_TRUE(q.exec("select B.BillDate, B.BillCode, B.AudiFlag, B.TradTempFlag, B.DueDate, B.TotalAmt, "
                       "T.TotalAmt, B.KeyID, B.ModiOpID from M_PInvo B join Z_Trading Z on Z.KeyID=B.TradingID "
                       "join M_PInvo T on T.KeyID=Z.RefKeyID where Z.Code='0003' and B.TradTempFlag=0 "
                       "and B.BillDate='2026-12-20'"));
    ASSERT_TRUE(q.next());
    // The code begins with the bill's own year and month.
    EXPECT_EQ(q.value(1).toString().left(8), "2026-12-");
    EXPECT_EQ(q.value(2).toInt(), 0);
    // The copy carries the template's total amount unchanged.
    EXPECT_EQ(q.value(5).toLongLong(), q.value(6).toLongLong());
    // The maker recorded is operator 1.
    EXPECT_EQ(q.value(8).toInt(), 1);
    const int key = q.value(7).toInt();
    EXPECT_FALSE(q.next()) << "one bill for the occurrence";
    // Every line of the new bill has FnshAmt 0, and their count equals the template's line count.
    EXPECT_EQ(QueryInt(QStringLiteral("select count(*) from M_PInvoS where KeyID=%1 and FnshAmt=0").arg(key)),
        QueryInt("select count(*) from M_PInvoS S join Z_Trading Z on Z.RefKeyID=S.KeyID where Z.Code='0003'"));
    // Generation also refreshes the unaudited page of the same window.
    EXPECT_TRUE(PageSet(*form, TSysReminderForm::Unaudi, "KeyID").contains(QString::number(key)));
    // The schedules moved on by their frequency.
    const struct {
        const char* code;
        const char* last;
        const char* next;
    } schedules[] = {{"0003", "2026-12-20", "2027-01-20"}, {"0006", "2026-12-14", "2026-12-21"},
        {"0005", "2026-12-15", "2027-01-15"}, {"0004", "2026-12-25", "2027-01-25"}};
    for (const auto& s : schedules) {
        QSqlQuery z(LinkData().UserDB());
        z.prepare("select LastDate, NextDate from Z_Trading where Code=?");
        z.addBindValue(QString::fromLatin1(s.code));
        ASSERT_TRUE(z.exec() && z.next());
        EXPECT_EQ(z.value(0).toString().left(10), s.last) << s.code;
        EXPECT_EQ(z.value(1).toString().left(10), s.next) << s.code;
    }

    // The same occurrences again from the window read before: nothing is made twice.
    home.prompt().clear();
    // The stale window still lists the four occurrences, yet generating from it adds no bill and
    // raises no prompt.
    QTest::mouseClick(stale->selectButton(page, 0), Qt::LeftButton);
    QTest::mouseClick(stale->btnGenBill, Qt::LeftButton);
    EXPECT_EQ(bills(), before + 4);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    // And on the emptied page the button does nothing.
    QTest::mouseClick(form->btnGenBill, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty());
}

TEST_F(PeriodicBills, ATransactionWhoseTemplateIsGoneIsSkipped)
{
    // Points schedule 0003 at a template key the sample does not have.
    ASSERT_TRUE(ExecSQL("update Z_Trading set RefKeyID=999999 where Code='0003'"));
    auto form = OpenReminderForm(kToday);
    const int page = TSysReminderForm::Trading;
    const int row = PageColumn(*form, page, "Code").indexOf("0003");
    ASSERT_GE(row, 0);
    // Only 0003 is ticked, so anything made or moved would come from it alone.
    ClickTick(*form, page, row);
    const int before = bills();
    QTest::mouseClick(form->btnGenBill, Qt::LeftButton);
    // The skipped schedule raises no message and adds no bill.
    EXPECT_TRUE(home.prompt().texts().isEmpty());
    EXPECT_EQ(bills(), before);
    // The schedule with KeyID 3 keeps its next date of the 20th, so it is still due next time.
    EXPECT_EQ(GetFieldByKey("Z_Trading", "NextDate", 3).left(10), "2026-12-20");
}

} // namespace
