// Collections and payments: the open amount a settlement may take, re-saving,
// the prepayment balance, discount and actual amount, the kind switch, the
// selection dialog and its refusals, the checks with their exact texts, the
// follow-up block on the invoice, and a collection entered as a user would.
#include "BillSettleForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "BillCollForm.h"
#include "BillPayForm.h"
#include "BillRInvoForm.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "ModalDriver.h"
#include "Report.h"
#include "SeleInvoForm.h"
#include "TestHome.h"

namespace {

// One yuan is stored as 10000 units, so 300 yuan is kept as 3000000 and 800 yuan as 8000000, which
// are the raw numbers the SQL checks compare against.
constexpr qint64 kYuan = 10000; // stored amounts are ten-thousandths

// Each test gets a fresh account set holding two items, one employee, two traders and one account.
// It also gets a shown collection window with a new bill. The payment window `pay` is created only
// by the test that needs it, so it stays null elsewhere.
class Settlement : public ::testing::Test {
protected:
    // The rows are inserted first and their lookups refreshed next. The window is created last, so
    // its lookup boxes and name columns can resolve trader 5, account 2 and item 11.
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Settle"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        // Item 11 is flagged as income and item 21 as outgo. invoice() puts 11 on M_RInvo lines
        // and 21 on every other table, which is why an income line shows item 11's name.
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 0)");
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(21, '02', '办公费', 0, 1)");
        ExecSQL("insert into T_Emp(KeyID, Code, Name) values(7, '001', '张三')");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(6, '0002', '远方公司')");
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        // Each of the four tables has its lookup list reloaded, so the rows inserted above are
        // visible through the lookup boxes.
        for (const char* t : {"T_Item", "T_Emp", "T_Trader", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
        // The window is shown here because later checks rely on isVisibleTo, focus, mouse clicks
        // and a grab of the window.
        coll = CreateBillForm<TBillCollForm>();
        coll->show();
        coll->NewBill();
    }
    void TearDown() override
    {
        // `pay` stays null unless the payment test created it, so the null check skips it.
        // Delete-on-close is switched off first, so the explicit delete is the only thing that
        // destroys each window.
        for (QWidget* w : {static_cast<QWidget*>(coll), static_cast<QWidget*>(pay)}) {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
    }
    // An income (expense) bill of one line, audited unless told otherwise;
    // amounts in yuan. Returns its key; its line is SecID 1.
    int invoice(const char* table, int trader, qint64 amt, qint64 done, int audited = 1, int red = 0, int emp = 0,
        const char* date = "2007-08-01")
    {
        // Keys start after lastInvoice's 100, so the first invoice of a test is key 101 with bill
        // code "I-101".
        const int key = ++lastInvoice;
        // The lines table is the master table's name plus "S", so M_RInvo gives M_RInvoS.
        const QString lines = QString::fromLatin1(table) + QStringLiteral("S");
        // A bill with no employee is external (OuterFlag 1) and has its trader filled in. A bill
        // with an employee has OuterFlag 0 and a null trader, which is how the staff invoice is
        // set up. The due date is the bill date.
        EXPECT_TRUE(ExecSQL(QStringLiteral("insert into %1(KeyID, BillCode, BillDate, AudiFlag, RedFlag, TotalAmt, "
                                           "TotalDoneAmt, OuterFlag, TraderID, EmpID, DueDate) "
                                           "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(QString::fromLatin1(table)),
            {key, QStringLiteral("I-%1").arg(key), QString::fromLatin1(date), audited, red, amt * kYuan, done * kYuan,
                emp ? 0 : 1, trader ? QVariant(trader) : QVariant(), emp ? QVariant(emp) : QVariant(),
                QString::fromLatin1(date)}));
        // The line repeats the bill's amount and its on-the-spot DoneAmt. FnshAmt starts at 0, and
        // saved settlements add to it.
        EXPECT_TRUE(ExecSQL(QStringLiteral("insert into %1(KeyID, SecID, RowNo, ItemID, Amt, DoneAmt, FnshAmt) "
                                           "values(?, 1, 1, ?, ?, ?, 0)")
                                .arg(lines),
            {key, QString::fromLatin1(table) == QStringLiteral("M_RInvo") ? 11 : 21, amt * kYuan, done * kYuan}));
        return key;
    }
    // `field` reads from the master dataset and `line` from the detail dataset's current record,
    // so line values depend on where the detail cursor stands.
    static Field* field(TBillSettleForm* f, const char* name) { return f->cdsMaster->field(QString::fromLatin1(name)); }
    static Field* line(TBillSettleForm* f, const char* name) { return f->cdsDetail->field(QString::fromLatin1(name)); }
    // 选择单据 with the dialog answered: the candidates with these keys ticked, then 确定.
    QStringList select(TBillSettleForm* f, std::initializer_list<int> keys, QString* unusedSeen = nullptr)
    {
        QStringList codes;
        // The driver is set up before SelectLines, so the handler is ready when the modal dialog
        // opens.
        ModalDriver driver;
        driver.then([&](QDialog* d) {
            auto* dialog = static_cast<TSeleBaseForm*>(d);
            DataSet* c = dialog->cdsSelM;
            // Both the result of first()/next() and eof() end the walk. With no candidates the
            // list stays empty, and that is how "no longer offered" is checked.
            for (bool more = c->first(); more && !c->eof(); more = c->next()) {
                codes << c->field(QStringLiteral("BillCode"))->asString();
                for (int k : keys) {
                    if (c->field(QStringLiteral("KeyID"))->asInt() == k) {
                        c->field(QStringLiteral("SelFlag"))->setInt(1);
                        // Each tick is posted at once, so the flag is committed before the cursor
                        // moves on to the next candidate.
                        c->post();
                        if (unusedSeen)
                            *unusedSeen = c->field(QStringLiteral("UnusedAmt"))->displayText();
                    }
                }
            }
            // OK is clicked even when nothing is ticked. The lines then stay as they were, and
            // only the offered codes matter to the caller.
            dialog->btnOK->click();
        });
        f->SelectLines();
        // Any dialog the driver did not expect fails the test here, so a second prompt during
        // selection cannot go unseen.
        EXPECT_TRUE(driver.unexpected.isEmpty());
        return codes;
    }
    // The account is set before the trader. Setting the trader opens the selection dialog by
    // itself, which is cancelled here so the caller can tick lines through select().
    void newCollection(int trader = 5)
    {
        coll->NewBill();
        field(coll, "AccountID")->setInt(2);
        // The trader's choice opens the selection at once: nothing is ticked here.
        ModalDriver driver;
        driver.then([](QDialog* d) { static_cast<TSeleBaseForm*>(d)->btnCancel->click(); });
        field(coll, "TraderID")->setInt(trader);
        // The automatic dialog may come from a queued event. Waiting and then processing events
        // lets it open and be cancelled before the helper returns.
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }
    // Rows count from 0, so row 0 is the line with RowNo 1. The post commits the amount, and the
    // bill's totals follow it.
    static void setAmt(TBillSettleForm* f, int row, qint64 yuan)
    {
        f->cdsDetail->setRow(row);
        line(f, "Amt")->setMoney(Money::fromYuan(yuan));
        f->cdsDetail->post();
    }
    QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = QueryValue(sql, binds);
        return v.isValid() ? (v.isNull() ? QStringLiteral("<null>") : v.toString()) : QStringLiteral("<none>");
    }
    // A prepayment (kind 1) of the trader, saved and audited through the window.
    void prepay(int trader, qint64 yuan)
    {
        coll->NewBill();
        field(coll, "BillKind")->setInt(1);
        field(coll, "AccountID")->setInt(2);
        field(coll, "TraderID")->setInt(trader);
        field(coll, "FactAmt")->setMoney(Money::fromYuan(yuan));
        ASSERT_TRUE(coll->SaveBill()) << home.prompt().lastText().toStdString();
        ASSERT_TRUE(coll->AuditBill()) << home.prompt().lastText().toStdString();
    }

    // The home opens the account set and records every prompt text. Its prompt() is cleared before
    // each action whose message is checked, so lastText belongs to that action.
    TestHome home;
    TBillSettleForm* coll = nullptr;
    TBillSettleForm* pay = nullptr;
    // The invoice key counter lives in each test's fixture, so keys restart at 101 in every test.
    int lastInvoice = 100;
};

TEST_F(Settlement, OnlyWhatIsStillOpenMayBeSettledAndASavedBillSavesAgain)
{
    // Invoice of 1000 with 200 received on the spot. After the first collection of 300, FnshAmt is
    // 300 × 10000 = 3000000.
    const int inv = invoice("M_RInvo", 5, 1000, 200);
    // An earlier collection settled 300 of it.
    newCollection();
    select(coll, {inv});
    setAmt(coll, 0, 300);
    ASSERT_TRUE(coll->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select FnshAmt from M_RInvoS where KeyID=?", {inv}), QString::number(300 * kYuan));

    newCollection();
    QString offered;
    // 1000 − 200 on the spot − 300 settled before leaves 500 open, shown as "500.00". UsedAmt is
    // 200 + 300 = 500. Amt stays null until typed.
    select(coll, {inv}, &offered);
    EXPECT_EQ(offered, QStringLiteral("500.00"));
    ASSERT_EQ(coll->cdsDetail->recordCount(), 1);
    EXPECT_EQ(line(coll, "RefBillCode")->asString(), QStringLiteral("I-101"));
    EXPECT_EQ(line(coll, "ItemName")->asString(), QStringLiteral("房租"));
    EXPECT_EQ(line(coll, "UsedAmt")->asMoney(), Money::fromYuan(500));
    EXPECT_EQ(line(coll, "UnusedAmt")->asMoney(), Money::fromYuan(500));
    EXPECT_TRUE(line(coll, "Amt")->isNull());

    // 600 is above the 500 still open, so the save is refused with row 1 named in the message.
    setAmt(coll, 0, 600);
    home.prompt().clear();
    EXPECT_FALSE(coll->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("第1行\"本单收款金额\"大于\"未收金额\"，不能保存。"));
    setAmt(coll, 0, 500);
    ASSERT_TRUE(coll->SaveBill()) << home.prompt().lastText().toStdString();
    // The earlier 300 plus this 500 gives 800, so FnshAmt becomes 8000000.
    EXPECT_EQ(scalar("select FnshAmt from M_RInvoS where KeyID=?", {inv}), QString::number(800 * kYuan));

    // Reopened, the bill's own 500 is added back to what is open, so it saves again.
    const int key = coll->CurrentKeyID();
    // Once reloaded, the bill's own 500 counts as open again (1000 − 200 − 800 + 500 = 500), so
    // the same amount passes the check on re-save. The discount field holds 1.0 and is shown as
    // the percentage 100.
    coll->LoadBill(key);
    EXPECT_EQ(coll->DBEditDiscount->text(), QStringLiteral("100")) << "the discount shows as a percentage";
    EXPECT_EQ(line(coll, "UnusedAmt")->asMoney(), Money::fromYuan(500));
    EXPECT_EQ(line(coll, "UsedAmt")->asMoney(), Money::fromYuan(500));
    field(coll, "Remark")->setString(QStringLiteral("再存一次"));
    EXPECT_TRUE(coll->SaveBill()) << home.prompt().lastText().toStdString();
    // Fully settled, the line is no longer offered.
    newCollection();
    // Now 1000 − 200 − 800 leaves nothing open, so the dialog lists no candidates at all.
    EXPECT_TRUE(select(coll, {}).isEmpty());
}

TEST_F(Settlement, OnlyAuditedOpenLinesOfTheCounterpartyAreOffered)
{
    // Each later invoice fails exactly one rule: not audited, reversed, already received in full,
    // another trader, staff only, or an expense. Only this invoice passes every rule.
    const int offered = invoice("M_RInvo", 5, 100, 0);
    invoice("M_RInvo", 5, 100, 0, 0); // not audited
    invoice("M_RInvo", 5, 100, 0, 1, 1); // reversed
    invoice("M_RInvo", 5, 100, 100); // received in full on the spot
    invoice("M_RInvo", 6, 100, 0); // another trader
    const int staff = invoice("M_RInvo", 0, 100, 0, 1, 0, 7);
    invoice("M_PInvo", 5, 100, 0); // an expense
    newCollection();
    EXPECT_EQ(select(coll, {}), QStringList {QStringLiteral("I-%1").arg(offered)});
    coll->NewBill();
    // OuterFlag is cleared before the employee is set, so the employee choice is what opens the
    // income selection. The driver records its name and cancels it.
    field(coll, "OuterFlag")->setInt(0);
    ModalDriver driver;
    driver.then([](QDialog* d) { static_cast<TSeleBaseForm*>(d)->btnCancel->click(); });
    field(coll, "EmpID")->setInt(7);
    QTest::qWait(1);
    EXPECT_EQ(driver.shown, QStringList {QStringLiteral("SeleRInvoForm")}) << "choosing the employee opens it";
    // With OuterFlag 0, only the staff invoice of employee 7 is offered.
    EXPECT_EQ(select(coll, {}), QStringList {QStringLiteral("I-%1").arg(staff)});
}

TEST_F(Settlement, TheSameLineTickedAgainIsAddedOnce)
{
    // Invoice a is ticked in both selections but appears only once. Lines are numbered in the
    // order they were added, and the window assigns the second line's SecID.
    const int a = invoice("M_RInvo", 5, 100, 0);
    const int b = invoice("M_RInvo", 5, 200, 0);
    newCollection();
    select(coll, {a});
    select(coll, {a, b});
    ASSERT_EQ(coll->cdsDetail->recordCount(), 2);
    coll->cdsDetail->first();
    EXPECT_EQ(line(coll, "RefKeyID")->asInt(), a);
    EXPECT_EQ(line(coll, "RowNo")->asInt(), 1);
    coll->cdsDetail->next();
    EXPECT_EQ(line(coll, "RefKeyID")->asInt(), b);
    EXPECT_EQ(line(coll, "RowNo")->asInt(), 2);
    EXPECT_GT(line(coll, "SecID")->asInt(), 1);

    // 全部收款 takes what is open on each line; the total follows.
    coll->AutoSettle();
    EXPECT_EQ(field(coll, "TotalAmt")->asMoney(), Money::fromYuan(300));
    EXPECT_EQ(field(coll, "FactAmt")->asMoney(), Money::fromYuan(300));
    EXPECT_EQ(coll->DBGridDetail->footerText(coll->DBGridDetail->columnIndex(QStringLiteral("Amt"))),
        QStringLiteral("300.00"));
    // A line typed in by hand refers to nothing and does not stay.
    coll->cdsDetail->append();
    EXPECT_EQ(coll->cdsDetail->recordCount(), 2);
    EXPECT_EQ(coll->cdsDetail->state(), DataSetState::Browse);
    // Deleting a line takes its amount off the total.
    coll->cdsDetail->first();
    // Deleting line a removes its 100, so the total drops from 300 to 200.
    ASSERT_TRUE(coll->DeleteLine());
    EXPECT_EQ(field(coll, "TotalAmt")->asMoney(), Money::fromYuan(200));
}

TEST_F(Settlement, SelectionIsRefusedWithoutACounterpartyOrForAPrepayment)
{
    // Each case pairs the external flag and the kind with the refusal text SelectLines must show.
    // An external bill with no trader, an internal bill with no employee, and a prepayment are
    // each refused.
    const struct {
        int outer;
        int kind;
        const char* message;
    } cases[] = {
        {1, 0, "请首先选择往来单位，再选择单据。"},
        {0, 0, "请首先选择员工，再选择单据。"},
        {1, 1, "收款类型为预收账款，无需选择单据。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        coll->NewBill();
        field(coll, "OuterFlag")->setInt(c.outer);
        field(coll, "BillKind")->setInt(c.kind);
        home.prompt().clear();
        ModalDriver driver;
        coll->SelectLines();
        // An empty `shown` list proves the refusal came before any dialog opened.
        EXPECT_TRUE(driver.shown.isEmpty());
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.message));
    }
}

TEST_F(Settlement, APrepaymentBalanceIsSpentAndNotOverspent)
{
    const int inv = invoice("M_RInvo", 5, 2000, 0);
    // The audited prepayment of 1000 is the trader's whole balance.
    prepay(5, 1000);
    EXPECT_EQ(coll->PrepaymentBalance(), Money::fromYuan(1000));

    newCollection();
    // The label formats the balance with a thousands separator and is shown once a trader is
    // chosen.
    EXPECT_EQ(coll->LabelBalance->text(), QStringLiteral("预收款余额：1,000.00"));
    EXPECT_TRUE(coll->LabelBalance->isVisibleTo(coll));
    select(coll, {inv});
    setAmt(coll, 0, 400);
    field(coll, "UsePreFlag")->setInt(1);
    // Settling from the balance needs no account, so the account is cleared to prove the save does
    // not ask for one.
    field(coll, "AccountID")->clear(); // paid from the balance, no account needed
    ASSERT_TRUE(coll->SaveBill()) << home.prompt().lastText().toStdString();
    ASSERT_TRUE(coll->AuditBill());
    // After the audit, 1000 − 400 leaves a balance of 600.
    EXPECT_EQ(coll->LabelBalance->text(), QStringLiteral("预收款余额：600.00"));

    newCollection();
    select(coll, {inv});
    // 700 is above the 600 left, and the refusal speaks of the actual amount against the balance.
    setAmt(coll, 0, 700);
    field(coll, "UsePreFlag")->setInt(1);
    home.prompt().clear();
    EXPECT_FALSE(coll->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("本次实收总额大于预收款余额，不能保存。"));
    // Without a trader there is no balance to show.
    coll->NewBill();
    EXPECT_FALSE(coll->LabelBalance->isVisibleTo(coll));
}

TEST_F(Settlement, DiscountAndActualAmountFollowEachOther)
{
    const int inv = invoice("M_RInvo", 5, 1000, 0);
    newCollection();
    select(coll, {inv});
    // The discount field holds a fraction but is typed as a percentage: "95" gives 0.95, and 1000
    // × 0.95 = 950.
    setAmt(coll, 0, 1000);
    EXPECT_EQ(field(coll, "FactAmt")->asMoney(), Money::fromYuan(1000));
    ASSERT_TRUE(field(coll, "Discount")->setText(QStringLiteral("95")));
    EXPECT_DOUBLE_EQ(field(coll, "Discount")->asDouble(), 0.95);
    EXPECT_EQ(field(coll, "FactAmt")->asMoney(), Money::fromYuan(950));
    EXPECT_EQ(field(coll, "Discount")->displayText(), QStringLiteral("95"));
    EXPECT_EQ(coll->DBEditDiscount->text(), QStringLiteral("95"));
    // Typing the actual amount works backwards: 900 of a 1000 total sets the discount to 0.9 and
    // leaves the total alone.
    field(coll, "FactAmt")->setMoney(Money::fromYuan(900));
    EXPECT_DOUBLE_EQ(field(coll, "Discount")->asDouble(), 0.9);
    EXPECT_EQ(field(coll, "TotalAmt")->asMoney(), Money::fromYuan(1000));
    // 12.3425 % of 1,000.00 is 123.425: the half cent goes to the even cent.
    field(coll, "Discount")->setDouble(0.123425);
    EXPECT_EQ(field(coll, "FactAmt")->asMoney(), *Money::parse("123.42"));

    const struct {
        const char* text;
        const char* message;
    } refusals[] = {
        {"", "折扣不能为空值"},
        {"九五", "您输入的折扣数据无效，请重新输入。"},
        {"-5", "折扣不能为负数。"},
    };
    // Each refused entry shows its text and leaves the last good discount, 0.123425, in place.
    for (const auto& r : refusals) {
        home.prompt().clear();
        field(coll, "Discount")->setText(QString::fromUtf8(r.text));
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(r.message));
        EXPECT_DOUBLE_EQ(field(coll, "Discount")->asDouble(), 0.123425) << "the discount stays";
    }

    // A prepayment's actual amount is its total.
    coll->NewBill();
    field(coll, "BillKind")->setInt(1);
    field(coll, "FactAmt")->setMoney(Money::fromYuan(800));
    EXPECT_EQ(field(coll, "TotalAmt")->asMoney(), Money::fromYuan(800));
    EXPECT_FALSE(coll->DBEditTotalAmt->isReadOnly());
}

// 实收总额 is the total times the typed percentage, rounded once to the cent
// with halves to even: never first to the ten-thousandth and then again, and
// never nudged off an exact half by a binary fraction.
TEST_F(Settlement, TheActualAmountIsRoundedOnceHalfToEven)
{
    // One large invoice gives a single line whose amount each case overwrites.
    const int inv = invoice("M_RInvo", 5, 100000, 0);
    newCollection();
    select(coll, {inv});
    const struct {
        const char* total;
        const char* percent;
        const char* fact;
    } cases[] = {
        {"0.23", "6.5", "0.01"}, // 0.01495
        {"0.03", "49.9", "0.01"}, // 0.01497
        {"0.37", "4.05", "0.01"}, // 0.014985
        {"0.45", "10", "0.04"}, // 0.045: the half goes to the even cent
        {"0.35", "10", "0.04"}, // 0.035
        {"0.25", "50", "0.12"}, // 0.125
        {"0.03", "50", "0.02"}, // 0.015
        {"0.01", "50", "0.00"}, // 0.005
        {"1000.01", "33.3333", "333.34"}, // 333.3363333
        {"99999.99", "0.005", "5.00"}, // 4.9999995
        {"12345.67", "87.654321", "10821.51"}, // 10821.5132…
        {"0.0150", "100", "0.02"}, // a total with more places: one rounding only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " at " + c.percent + "%");
        // The same row 0 is rewritten and posted before the discount is typed, so FactAmt is
        // computed from the new total.
        coll->cdsDetail->setRow(0);
        line(coll, "Amt")->setMoney(*Money::parse(QString::fromLatin1(c.total)));
        coll->cdsDetail->post();
        ASSERT_TRUE(field(coll, "Discount")->setText(QString::fromLatin1(c.percent)));
        EXPECT_EQ(field(coll, "FactAmt")->asMoney().format(2, false), QString::fromLatin1(c.fact));
        // At the stored scale of 10000 units per yuan, one cent is 100 units, so any remainder
        // means a fraction of a cent was kept.
        EXPECT_EQ(field(coll, "FactAmt")->asMoney().raw() % 100, 0) << "whole cents only";
    }
}

TEST_F(Settlement, SwitchingToAPrepaymentAsksBeforeTheLinesGo)
{
    const int inv = invoice("M_RInvo", 5, 1000, 0);
    newCollection();
    select(coll, {inv});
    setAmt(coll, 0, 500);
    field(coll, "Discount")->setDouble(0.9);

    // The answer is set before the kind changes, so the confirmation is answered as soon as it
    // appears.
    home.prompt().answerButton(MsgButton::No);
    coll->dbrgBillKind->setItemIndex(1);
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("改变收款类型，将清空所有明细记录，是否继续？"));
    // After a No, the field and the radio group both go back to kind 0 and the line stays. The
    // total stays read-only because a settlement's total comes from its lines.
    EXPECT_EQ(field(coll, "BillKind")->asInt(), 0);
    EXPECT_EQ(coll->dbrgBillKind->itemIndex(), 0);
    EXPECT_EQ(coll->cdsDetail->recordCount(), 1);
    EXPECT_TRUE(coll->DBEditTotalAmt->isReadOnly());

    home.prompt().answerButton(MsgButton::Yes);
    coll->dbrgBillKind->setItemIndex(1);
    // After a Yes, the lines are cleared and the discount resets to 1. The prepayment-use check is
    // hidden, and the print template switches to the prepayment name.
    EXPECT_EQ(field(coll, "BillKind")->asInt(), 1);
    EXPECT_TRUE(coll->cdsDetail->isEmpty());
    EXPECT_DOUBLE_EQ(field(coll, "Discount")->asDouble(), 1);
    EXPECT_FALSE(coll->DBCheckUsePreFlag->isVisibleTo(coll));
    EXPECT_EQ(coll->GetTemplateTypeName(), QStringLiteral("BillCollForm_PRTrad"));

    // 对外业务 changed with lines asks too; no keeps the trader.
    coll->dbrgBillKind->setItemIndex(0);
    select(coll, {inv});
    home.prompt().answerButton(MsgButton::No);
    // Clearing the external flag with a line present asks first. After a No, the flag stays 1 and
    // trader 5 is kept.
    field(coll, "OuterFlag")->setInt(0);
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("改变\"对外业务\"性质，将清空所有明细记录，是否继续？"));
    EXPECT_EQ(field(coll, "OuterFlag")->asInt(), 1);
    EXPECT_EQ(field(coll, "TraderID")->asInt(), 5);
    EXPECT_EQ(coll->cdsDetail->recordCount(), 1);
    home.prompt().answerButton(MsgButton::Yes);
    // After a Yes, the lines and the trader are cleared, and the template switches to the employee
    // name.
    field(coll, "OuterFlag")->setInt(0);
    EXPECT_TRUE(coll->cdsDetail->isEmpty());
    EXPECT_TRUE(field(coll, "TraderID")->isNull());
    EXPECT_EQ(coll->GetTemplateTypeName(), QStringLiteral("BillCollForm_AREmp"));
}

TEST_F(Settlement, SavingChecksTheBillWithItsTexts)
{
    // The negative invoice of −100 lets the sign check and the absolute-value check be tried
    // against a credit.
    const int pos = invoice("M_RInvo", 5, 100, 0);
    const int neg = invoice("M_RInvo", 5, -100, 0);
    const struct {
        const char* name;
        int kind;
        int ref; // 0: no line
        qint64 amt;
        qint64 prepaid; // kind 1: the amount typed
        bool account;
        const char* message;
    } cases[] = {
        {"nothing settled", 0, 0, 0, 0, true, "\"收款总额\"不可为零。"},
        {"no account", 0, pos, 50, 0, false, "\"资金账户\"不可为空。"},
        {"zero line", 0, pos, 0, 0, true, "\"收款总额\"不可为零。"},
        {"sign against the invoice", 0, neg, 50, 0, true,
            "第1行\"应收金额\"和\"本单收款金额\"一个为正，一个为负，这样不允许，不能保存。"},
        {"above what a credit leaves", 0, neg, -150, 0, true,
            "第1行\"本单收款金额\"的绝对值大于\"未收金额\"的绝对值，不能保存。"},
        {"credit settled", 0, neg, -100, 0, true, ""},
        {"prepayment", 1, 0, 0, 300, true, ""},
        {"prepayment without amount", 1, 0, 0, 0, true, "\"收款总额\"不可为零。"},
    };
    // Every case starts a new collection. A refused save is cancelled, so the next case does not
    // inherit the bill. An empty message means the save must succeed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newCollection();
        if (!c.account)
            field(coll, "AccountID")->clear();
        field(coll, "BillKind")->setInt(c.kind);
        if (c.ref) {
            select(coll, {c.ref});
            // A −150 line against −100 open is refused on its absolute value, while −100 settles
            // the credit exactly.
            setAmt(coll, 0, c.amt);
        }
        if (c.prepaid)
            field(coll, "FactAmt")->setMoney(Money::fromYuan(c.prepaid));
        home.prompt().clear();
        const bool saved = coll->SaveBill();
        const QString expected = QString::fromUtf8(c.message);
        if (expected.isEmpty()) {
            EXPECT_TRUE(saved) << home.prompt().lastText().toStdString();
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(home.prompt().lastText(), expected);
            coll->CancelBill();
        }
    }
    // A line of 0 beside a line with an amount names its row.
    const int other = invoice("M_RInvo", 5, 100, 0);
    newCollection();
    select(coll, {other});
    const int again = invoice("M_RInvo", 5, 100, 0);
    select(coll, {again});
    setAmt(coll, 0, 50);
    home.prompt().clear();
    EXPECT_FALSE(coll->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("第2行\"本单收款金额\"为0，不能保存。"));
}

TEST_F(Settlement, ACollectionBlocksItsInvoicesAntiAuditAndReversal)
{
    const int inv = invoice("M_RInvo", 5, 100, 0);
    newCollection();
    select(coll, {inv});
    setAmt(coll, 0, 60);
    // Only saved, not audited, the collection already blocks the invoice from being anti-audited
    // or reversed.
    ASSERT_TRUE(coll->SaveBill());
    // A separate income window loads the invoice and is deleted right after its two refusals.
    auto* income = CreateBillForm<TBillRInvoForm>();
    income->LoadBill(inv);
    home.prompt().clear();
    EXPECT_FALSE(income->AntiAuditBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"收款单\"引用，不可以反审核。"));
    EXPECT_FALSE(income->ReverseBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"收款单\"引用，不可以被冲红。"));
    delete income;
    // Voiding the collection gives the amount back.
    ASSERT_TRUE(coll->VoidBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select FnshAmt from M_RInvoS where KeyID=?", {inv}), QStringLiteral("0"));
}

TEST_F(Settlement, ASavedBillsCounterpartyAndKindAreLocked)
{
    const int inv = invoice("M_RInvo", 5, 100, 0);
    newCollection();
    select(coll, {inv});
    setAmt(coll, 0, 100);
    ASSERT_TRUE(coll->SaveBill());
    // After a save, the trader lookup is read-only and the external flag is disabled. A click on
    // the trader box answers with the locked message.
    EXPECT_TRUE(coll->DBLkupTraderID->isReadOnly());
    EXPECT_FALSE(coll->DBCheckOuterFlag->isEnabled());
    home.prompt().clear();
    QTest::mouseClick(coll->DBLkupTraderID->comboBox(), Qt::LeftButton);
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("单据一旦保存，往来单位不可以再改变。"));
    // The kind is read before the radio click, so the check proves the click left the kind
    // unchanged.
    const int before = int(field(coll, "BillKind")->asInt());
    coll->dbrgBillKind->setItemIndex(1);
    EXPECT_EQ(field(coll, "BillKind")->asInt(), before);
}

TEST_F(Settlement, ThePaymentSpeaksOfPaying)
{
    pay = CreateBillForm<TBillPayForm>();
    pay->show();
    pay->NewBill();
    // The payment window uses paying words for its title, its buttons, its labels and the detail
    // column titles.
    EXPECT_EQ(pay->windowTitle(), QStringLiteral("付款单"));
    EXPECT_EQ(pay->btnAutoSettle->text(), QStringLiteral("全部付款(&P)"));
    EXPECT_EQ(pay->LabelTotalAmt->text(), QStringLiteral("付款总额："));
    EXPECT_EQ(pay->DBCheckUsePreFlag->text(), QStringLiteral("使用预付款结算"));
    const struct {
        const char* field;
        const char* title;
    } titles[] = {{"RefAmt", "应付金额"}, {"UsedAmt", "已付金额"}, {"UnusedAmt", "未付金额"}, {"Amt", "本单付款金额"}};
    for (const auto& t : titles)
        EXPECT_EQ(pay->DBGridDetail->findColumn(QString::fromLatin1(t.field))->title(), QString::fromUtf8(t.title));

    // An expense of 300 with 100 paid on the spot leaves 200 open.
    const int exp = invoice("M_PInvo", 5, 300, 100);
    ModalDriver driver;
    // Setting the trader opens the expense selection by itself. Its one candidate is selected
    // whole before OK.
    driver.then([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("选择支出单"));
        auto* dialog = static_cast<TSeleBaseForm*>(d);
        EXPECT_EQ(dialog->cdsSelM->recordCount(), 1);
        dialog->SelectAll();
        dialog->btnOK->click();
    });
    field(pay, "AccountID")->setInt(2);
    field(pay, "TraderID")->setInt(5);
    QTest::qWait(1);
    ASSERT_EQ(pay->cdsDetail->recordCount(), 1);
    // 250 exceeds the 200 open. Then 200 saves, and FnshAmt becomes 2000000.
    setAmt(pay, 0, 250);
    home.prompt().clear();
    EXPECT_FALSE(pay->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("第1行\"本单付款金额\"大于\"未付金额\"，不能保存。"));
    setAmt(pay, 0, 200);
    ASSERT_TRUE(pay->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select FnshAmt from M_PInvoS where KeyID=?", {exp}), QString::number(200 * kYuan));
    EXPECT_EQ(pay->GetTemplateTypeName(), QStringLiteral("BillPayForm_ARTrad"));
    pay->NewBill();
    field(pay, "BillKind")->setInt(1);
    home.prompt().clear();
    pay->SelectLines();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("付款类型为预付账款，无需选择单据。"));
}

TEST_F(Settlement, PrintQueriesNameTheKindAndTheSettledLines)
{
    const int inv = invoice("M_RInvo", 5, 100, 0);
    // The prepayment of 500 is saved under its own key, and the next collection settles 100 from
    // that balance.
    prepay(5, 500);
    const int pre = coll->CurrentKeyID();
    newCollection();
    select(coll, {inv});
    setAmt(coll, 0, 100);
    field(coll, "UsePreFlag")->setInt(1);
    ASSERT_TRUE(coll->SaveBill()) << home.prompt().lastText().toStdString();
    const int settled = coll->CurrentKeyID();
    // The print SQL is cut at its marker comments into a master section and a detail section. Each
    // section is then run as a subquery.
    const QString master = GetSQLSection(coll->PrintSQL(), "--MasterPrint001", "--MasterPrint002");
    // The master section must still run with a where clause on alias A appended to it.
    EXPECT_EQ(scalar(master + " where A.KeyID=?", {pre}).isEmpty(), false);
    EXPECT_EQ(QueryValue("select CollType from (" + master + ") X where KeyID=?", {pre}).toString(),
        QStringLiteral("预收款"));
    EXPECT_EQ(QueryValue("select CollType from (" + master + ") X where KeyID=?", {settled}).toString(),
        QStringLiteral("预收冲应收"));
    const QString lines = GetSQLSection(coll->PrintSQL(), "--DetailPrint001", "--DetailPrint002");
    // The detail's UnusedAmt for the saved bill is 100 × 10000. Its own 100 counts as open, just
    // as it does on reload.
    EXPECT_EQ(
        QueryValue(
            "select RefBillCode || '|' || ItemName || '|' || UnusedAmt from (" + lines + ") X where KeyID=?", {settled})
            .toString(),
        QStringLiteral("I-%1|房租|%2").arg(inv).arg(100 * kYuan));

    // The variables a template of the window reads.
    ASSERT_TRUE(coll->OpenPrintData());
    rpt::Report& report = *coll->GridppReportPrint;
    const struct {
        const char* name;
        rpt::ParameterType type;
        QVariant value;
    } parameters[] = {
        {"收款总额", rpt::ParameterType::Number, QVariant::fromValue(Money::fromYuan(100))},
        {"实收总额小写", rpt::ParameterType::Number, QVariant::fromValue(Money::fromYuan(100))},
        {"实收总额大写", rpt::ParameterType::Text, QStringLiteral("壹佰元整")},
        {"折扣率", rpt::ParameterType::Number, 1.0},
        {"收款类型", rpt::ParameterType::Text, QStringLiteral("预收冲应收")},
        {"往来单位名称", rpt::ParameterType::Text, QStringLiteral("华强公司")},
    };
    for (const auto& p : parameters)
        report.addParameter(QString::fromUtf8(p.name), p.type);
    coll->FillPrintVariables();
    for (const auto& p : parameters) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(report.findParameter(QString::fromUtf8(p.name))->value(), p.value);
    }
    EXPECT_EQ(coll->GetTemplateTypeName(), QStringLiteral("BillCollForm_ARTrad"));
}

// A collection as a user enters it: trader through its box, the dialog ticked
// with the mouse, the amount typed into the grid, saved and audited.
TEST_F(Settlement, ACollectionEnteredThroughTheWindowSettlesTheInvoice)
{
    const int inv = invoice("M_RInvo", 5, 1000, 200);
    // The window must be active for the keyboard and mouse events below to reach its widgets.
    QApplication::setActiveWindow(coll);
    ASSERT_TRUE(QTest::qWaitForWindowActive(coll));
    ModalDriver driver;
    driver.then([](QDialog* d) {
        auto* dialog = static_cast<TSeleSinGridForm*>(d);
        DBGrid* grid = dialog->DBGridSelect;
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("EditTrader"))->text(), QStringLiteral("华强公司"));
        // A click on the SelFlag cell of row 0 ticks it, and the first column of that row then
        // shows the check mark.
        const QRect cell = grid->visualRect(grid->model()->index(0, grid->columnIndex(QStringLiteral("SelFlag"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(dialog->cdsSelM->field(QStringLiteral("SelFlag"))->asInt(), 1);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("√"));
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    coll->DBLkupAccountID->setKeyValue(2);
    coll->DBLkupTraderID->setKeyValue(5);
    QTest::qWait(1);
    // A pending count of 0 means the handler has run, so the dialog came and went during the
    // trader change.
    ASSERT_EQ(driver.pending(), 0);
    ASSERT_EQ(coll->cdsDetail->recordCount(), 1);

    QApplication::setActiveWindow(coll);
    ASSERT_TRUE(QTest::qWaitForWindowActive(coll));
    DBGrid* grid = coll->DBGridDetail;
    EXPECT_EQ(grid->currentIndex().column(), grid->columnIndex(QStringLiteral("Amt")))
        << "the grid waits on the amount";
    grid->setFocus();
    // Each character goes to whatever holds focus. Once typing opens the cell editor, that is the
    // editor, not the grid.
    for (const QChar ch : QStringLiteral("850.5")) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Return commits the cell, so the total edit shows 850.50. That is above the 800 open, so the
    // save is refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(coll->DBEditTotalAmt->text(), QStringLiteral("850.50"));
    home.prompt().clear();
    QTest::mouseClick(coll->btnSave, Qt::LeftButton);
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("第1行\"本单收款金额\"大于\"未收金额\"，不能保存。"));
    // AutoSettle replaces the typed amount with the 800 open. The save and the audit then pass
    // without any prompt.
    QTest::mouseClick(coll->btnAutoSettle, Qt::LeftButton);
    EXPECT_EQ(coll->DBEditTotalAmt->text(), QStringLiteral("800.00"));
    home.prompt().clear();
    QTest::mouseClick(coll->btnSave, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    QTest::mouseClick(coll->btnAuditing, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();

    const int key = coll->CurrentKeyID();
    // Kind 0, trader 5 and account 2 are stored, with both totals at 8000000. The discount of 1.0
    // reads as 100, the prepayment flag is 0 and the audit flag is 1.
    EXPECT_EQ(scalar("select BillKind || '|' || TraderID || '|' || AccountID || '|' || TotalAmt || '|' || FactAmt"
                     " || '|' || cast(Discount * 100 as integer) || '|' || UsePreFlag || '|' || AudiFlag"
                     " from M_Coll where KeyID=?",
                  {key}),
        QStringLiteral("0|5|2|8000000|8000000|100|0|1"));
    EXPECT_EQ(
        scalar("select RowNo || '|' || RefKeyID || '|' || RefSecID || '|' || Amt from M_CollS where KeyID=?", {key}),
        QStringLiteral("1|%1|1|8000000").arg(inv));
    // 1000 − 200 − 800 leaves nothing open on the line. The audit puts 800 × 10000 into the
    // invoice's AudiFnshAmt.
    EXPECT_EQ(scalar("select Amt-DoneAmt-FnshAmt from M_RInvoS where KeyID=?", {inv}), QStringLiteral("0"));
    EXPECT_EQ(scalar("select AudiFnshAmt from M_RInvo where KeyID=?", {inv}), QString::number(800 * kYuan));

    // A picture of the window with the bill, for looking at.
    coll->resize(coll->sizeHint().expandedTo(QSize(760, 520)));
    // The directory is made first, because saving the grabbed image does not create missing
    // folders.
    QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
    coll->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/BillCollForm.png"));
}

} // namespace
