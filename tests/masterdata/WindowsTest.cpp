// The windows of periodic transactions, contacts and the fund outlook on the
// sample company, with the administrator logged in.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "BillBaseForm.h"
#include "BillsWindows.h"
#include "Clock.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "ListContact.h"
#include "PeriodBar.h"
#include "ListFundView.h"
#include "ListTrading.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "MasterDataWindows.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// Fixture for every test below: each one starts on a freshly opened sample account set with the
// clock pinned, so results that depend on the date, such as the default deadline and the contact
// date, are the same on every run.
class OutlookWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date is fixed before the sample opens, so anything computed from today sees
        // 2027-01-05; the 2027-01-31 deadline asserted below relies on it.
        Clock::setFixedDate(QDate(2027, 1, 5));
        home.openSample("VexaFund_T");
        // Registration lets OpenListChild and the registry find the list windows by class name;
        // the bill windows are registered only by the one test that opens them.
        RegisterMasterDataWindows();
    }
    // Posted DeferredDelete events are delivered here, so windows a test closed are destroyed
    // before the fixture ends and the next SetUp opens a new sample.
    void TearDown() override
    {
        // Closed list windows delete themselves later: let them go now.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns the first column of the first row, or a null QVariant when the query fails or has no
    // rows; callers using toInt() get 0 in both cases.
    QVariant scalar(const QString& sql)
    {
        // Runs on LinkData().UserDB(), the account set SetUp opened, so rows the windows saved are
        // read from the same books.
        QSqlQuery q(LinkData().UserDB());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Owns the sample's home and the prompt recorder that tests read shown messages from and feed
    // answers to.
    TestHome home;
};

// The outlook is computed on opening and then again only when a setting differs from the last
// computation; moving the focus into the grid is what triggers that check.
TEST_F(OutlookWindows, FundOutlookRecomputesOnlyForNewSettings)
{
    auto* w = qobject_cast<TListFundViewForm*>(OpenListChild("TListFundViewForm"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "ListFundViewForm");
    EXPECT_EQ(w->DatePickerDeadline->date(), QDate(2027, 1, 31));
    // Already computed before any focus event: opening the window runs the first computation.
    ASSERT_TRUE(w->Outlook().computed());
    // The row count includes the opening-balance row at index 0 and the total row at the end;
    // later checks compare against it.
    const int rows = w->qryList->recordCount();
    EXPECT_EQ(w->qryList->field("BillName")->asStringAt(0), "当前资金余额");
    EXPECT_EQ(w->qryList->field("BillName")->asStringAt(rows - 1), "合计");

    // A bill added meanwhile is not seen while nothing changed on the window...
    ASSERT_TRUE(ExecSQLText("insert into M_RInvo(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, TotalDoneAmt, DueDay, "
                            "DueDate) values(90001, 'X1', '2027-01-05', 1, 1230000, 0, 0, '2027-01-05')"));
    // The window is shown and activated so that setFocus really moves the focus; on a hidden or
    // inactive window hasFocus stays false and the focus-in never runs.
    w->show();
    QApplication::setActiveWindow(w);
    // The focus goes to the print button first, so that giving it to the grid is a real focus-in
    // on the grid.
    w->m_btnPrint->setFocus();
    w->DBGridList->setFocus();
    ASSERT_TRUE(w->DBGridList->hasFocus());
    // Same count as before the insert: the settings equal the last ones, so the outlook was not
    // recomputed and the new bill is not seen.
    EXPECT_EQ(w->qryList->recordCount(), rows);
    // ...a new deadline recomputes when the grid gets the focus.
    w->DatePickerDeadline->setDate(QDate(2027, 2, 28));
    w->m_btnPrint->setFocus();
    w->DBGridList->setFocus();
    EXPECT_EQ(w->Outlook().lastSettings().deadline, QDate(2027, 2, 28));
    // GE rather than an exact count: the later deadline brings in the inserted bill and may add
    // further projected rows up to the end of February.
    EXPECT_GE(w->qryList->recordCount(), rows + 1);

    // Closing keeps the settings in the ini file.
    w->ckbIncludeUnaudi->setChecked(false);
    // Closing stores the settings: the deadline as an ISO date and the unchecked box as "0", both
    // under the FundView group.
    w->close();
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("FundView/Deadline").toString(), "2027-02-28");
    EXPECT_EQ(ini.value("FundView/IncludeUnaudi").toString(), "0");
}

// Rows computed from periodic transactions have no bill behind them, so opening one only shows a
// notice; these rows still export like stored rows.
TEST_F(OutlookWindows, ProjectedRowsHaveNoBillToOpen)
{
    auto* w = qobject_cast<TListFundViewForm*>(OpenListChild("TListFundViewForm"));
    ASSERT_NE(w, nullptr);
    // A deadline at the end of the year widens the outlook so that projected rows fall inside it;
    // Refresh recomputes without waiting for a change of focus.
    w->DatePickerDeadline->setDate(QDate(2027, 12, 31));
    w->m_btnRefresh->click();
    // locate makes the first row with this Brief the current record, and OpenCurrentBill acts on
    // that current row.
    ASSERT_TRUE(w->qryList->locate("Brief", "预期的定期交易，未制单"));
    w->OpenCurrentBill();
    EXPECT_EQ(home.prompt().lastText(), "预期的定期交易，尚未制单，不能查看。");
    EXPECT_EQ(home.prompt().lastCaption(), "提示");

    // The computed rows export like any list, amounts to the cent.
    const QString balance = w->qryList->field("Balance")->displayTextAt(w->qryList->recordCount() - 1);
    const QString file = home.path() + "/outlook.csv";
    // The recorder answers the save-file prompt with this path, so the export writes into the
    // test's home.
    home.prompt().answerText(file);
    w->ExportClick(6);
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("当前资金余额") && text.contains("合计")) << text.toStdString();
    // The file may hold the amount with or without its grouping commas, so either form passes.
    EXPECT_TRUE(text.contains(QString(balance).remove(',')) || text.contains(balance)) << balance.toStdString();
    w->close();
}

TEST_F(OutlookWindows, DeletingATransactionRemovesItsTemplate)
{
    auto* w = qobject_cast<TListTradingForm*>(OpenListChild("TListTradingForm"));
    ASSERT_NE(w, nullptr);
    // The list window gives its New and Edit buttons other uses, the schedule and the bill
    // template, hence these captions.
    EXPECT_EQ(w->btnNew->text(), "编辑时间表");
    EXPECT_EQ(w->btnEdit->text(), "编辑单据模板");
    ASSERT_FALSE(w->qryList->isEmpty());
    const int key = int(w->qryList->field("KeyID")->asInt());
    const int ref = int(w->qryList->field("RefKeyID")->asInt());
    // Type 10 templates are kept in M_RInvo and all others in M_PInvo; RefKeyID is the template's
    // key in that table.
    const QString table = w->qryList->field("BillTypeID")->asInt() == 10 ? "M_RInvo" : "M_PInvo";
    const int before = w->qryList->recordCount();
    // Answering No first shows that a declined confirmation deletes nothing and leaves the count
    // unchanged.
    home.prompt().answerButton(MsgButton::No);
    w->btnDeleteClick();
    EXPECT_EQ(w->qryList->recordCount(), before);
    home.prompt().answerButton(MsgButton::Yes);
    w->btnDeleteClick();
    EXPECT_EQ(home.prompt().lastText(), "记录一旦被删除将不可以恢复，是否确定删除当前记录");
    EXPECT_EQ(w->qryList->recordCount(), before - 1);
    // Both rows go: the transaction in Z_Trading and its template bill in the bill table.
    EXPECT_EQ(scalar(QString("select count(*) from Z_Trading where KeyID=%1").arg(key)).toInt(), 0);
    EXPECT_EQ(scalar(QString("select count(*) from %1 where KeyID=%2").arg(table).arg(ref)).toInt(), 0);
    w->close();
}

TEST_F(OutlookWindows, TheTemplateBillOpensInItsBillWindowAndTheScheduleForABill)
{
    // Bill windows must be registered here, because btnEdit opens the template in a bill window
    // looked up by module name.
    RegisterBillsWindows();
    auto* w = qobject_cast<TListTradingForm*>(OpenListChild("TListTradingForm"));
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->qryList->isEmpty());
    const int key = int(w->qryList->field("KeyID")->asInt());
    const int ref = int(w->qryList->field("RefKeyID")->asInt());
    const QString module = w->qryList->field("BillTypeID")->asInt() == 10 ? "BillRInvoForm" : "BillPInvoForm";
    w->btnEdit->click();
    // findOpen gives the open window registered under module; the dynamic_cast yields null when
    // that window is no bill form.
    auto* bill = dynamic_cast<TBillBaseForm*>(WindowRegistry::findOpen(module));
    ASSERT_NE(bill, nullptr) << "no bill window opened";
    EXPECT_EQ(bill->CurrentKeyID(), ref);
    // A bill window opened on a template shows its template image.
    EXPECT_TRUE(bill->ImageTemplate->isVisibleTo(bill));
    // With delete-on-close turned off, the direct delete destroys the window now and leaves no
    // deferred deletion for TearDown.
    bill->setAttribute(Qt::WA_DeleteOnClose, false);
    delete bill;
    w->close();

    // The bill windows open the schedule editor by name, on one transaction.
    ModalDriver driver;
    driver.then([key](QDialog* d) {
        auto* e = qobject_cast<TListTradingEditForm*>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->KeyID(), key);
        EXPECT_TRUE(e->btnPriorRecord->isHidden());
        d->reject();
    });
    // The editor is built by its registry name with KeyID passed as a parameter; after the reject,
    // runModal is expected to return 2, and exactly one dialog must have been shown.
    EXPECT_EQ(WindowRegistry::runModal("TListTradingEditForm", nullptr, {{"KeyID", key}}), 2);
    EXPECT_EQ(driver.shown.size(), 1);
}

TEST_F(OutlookWindows, ScheduleEditorChecksItsSettings)
{
    const int key = scalar("select min(KeyID) from Z_Trading").toInt();
    auto* e = CreateEditForm<TListTradingEditForm>();
    // OpenSchedule loads a single transaction, so the buttons that move between records are
    // hidden.
    e->OpenSchedule(key);
    EXPECT_TRUE(e->btnPriorRecord->isHidden());
    EXPECT_TRUE(e->btnNextRecord->isHidden());
    // Every failing setting is named.
    e->rbFinishFlag1->click();
    e->qryEdit->field("OverDate")->clear();
    e->rbRemindFlag2->click();
    e->qryEdit->field("DayQty")->setInt(0);
    EXPECT_EQ(e->qryEdit->field("OverType")->asInt(), 1);
    EXPECT_EQ(e->qryEdit->field("RemindFlag")->asInt(), 2);
    home.prompt().clear();
    // CheckRecord names every failing setting, in order, before it returns false, not only the
    // first one.
    EXPECT_FALSE(e->CheckRecord());
    EXPECT_EQ(home.prompt().texts(), QStringList({"直至日期不可以为空。", "提前天数必须大于0。"}));
    // Garbage typed as the end date is no date.
    e->DBDateOverDate->setText("2027-13-45");
    e->DBDateOverDate->commit();
    // Finish flag 2 stops the end-date check and asks for FixedQty instead, and remind flag 0
    // drops the DayQty check, so only one message remains.
    e->rbFinishFlag2->click();
    e->qryEdit->field("FixedQty")->setInt(0);
    e->rbRemindFlag0->click();
    home.prompt().clear();
    EXPECT_FALSE(e->CheckRecord());
    EXPECT_EQ(home.prompt().texts(), QStringList({"固定次数必须大于0。"}));

    // A new frequency sets the next date from the last bill's date.
    e->qryEdit->field("LastDate")->setDate(QDate(2027, 1, 10));
    e->qryEdit->field("Frequency")->setInt(7);
    // The field is set and FrequencyChosen is called, as the frequency selector does when a value
    // is picked.
    e->FrequencyChosen(7);
    EXPECT_EQ(e->qryEdit->field("NextDate")->asDate(), QDate(2027, 1, 17));
    EXPECT_TRUE(e->DBDateNextDate->isEnabled());
    // Frequency 0 clears NextDate and disables its editor.
    e->qryEdit->field("Frequency")->setInt(0);
    e->FrequencyChosen(0);
    EXPECT_TRUE(e->qryEdit->field("NextDate")->isNull());
    EXPECT_FALSE(e->DBDateNextDate->isEnabled());
    // Cancelling drops the edits, so deleting the form writes nothing to Z_Trading.
    e->CancelRecord();
    delete e;
}

TEST_F(OutlookWindows, ContactEditorTakesTheTradersContactPerson)
{
    // The first trader gets a contact person, so that choosing that trader visibly fills LinkMan.
    ASSERT_TRUE(ExecSQLText("update T_Trader set Contactor='王经理' where KeyID=(select min(KeyID) from T_Trader)"));
    const int trader = scalar("select min(KeyID) from T_Trader").toInt();
    auto* e = CreateEditForm<TListContactEditForm>();
    e->OpenNew();
    // A new contact takes today's date, here the fixed one.
    EXPECT_EQ(e->qryEdit->field("ContactDate")->asDate(), QDate(2027, 1, 5));
    home.prompt().clear();
    // The checks run in order, trader, date, then subject; each call stops at the first failure,
    // so the test fills fields one at a time.
    EXPECT_FALSE(e->CheckRecord());
    EXPECT_EQ(home.prompt().lastText(), "联系单位不可以为空。");
    // Choosing the trader copies its Contactor into LinkMan.
    e->DBLkupTraderID->setKeyValue(trader);
    EXPECT_EQ(e->qryEdit->field("LinkMan")->asString(), "王经理");
    e->qryEdit->field("ContactDate")->clear();
    EXPECT_FALSE(e->CheckRecord());
    EXPECT_EQ(home.prompt().lastText(), "日期不可以为空。");
    e->qryEdit->field("ContactDate")->setDate(QDate(2027, 1, 5));
    EXPECT_FALSE(e->CheckRecord());
    EXPECT_EQ(home.prompt().lastText(), "主题不可以为空。");
    e->qryEdit->field("Name")->setString("回款");
    EXPECT_TRUE(e->SaveRecord());
    // The saved row keeps the LinkMan filled from the trader.
    EXPECT_EQ(scalar(QString("select LinkMan from T_Contact where KeyID=%1").arg(e->KeyID())).toString(), "王经理");
    delete e;
}

TEST_F(OutlookWindows, ContactListDateBarAllDatesListsEverything)
{
    auto* w = qobject_cast<TListContactForm*>(OpenListChild("TListContactForm"));
    ASSERT_NE(w, nullptr);
    const int all = scalar("select count(*) from T_Contact").toInt();
    // Period index 1 keeps only today; the expected count is read from the table for the fixed
    // date.
    w->DateBar()->PeriodChanged(1, true); // 今日: nothing on the fixed date
    EXPECT_EQ(
        w->qryList->recordCount(), scalar("select count(*) from T_Contact where ContactDate='2027-01-05'").toInt());
    // Index 0 lifts the date filter, so every contact row is listed.
    w->DateBar()->PeriodChanged(0, true);
    EXPECT_EQ(w->qryList->recordCount(), all);
    w->close();
}

} // namespace
