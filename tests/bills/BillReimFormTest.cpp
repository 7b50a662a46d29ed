// The reimbursement: expenses less the advances it offsets, the checks before
// saving with their exact texts, the advance selection dialog, what the
// advances' cleared amounts become, the reversal of both kinds of line, a bill
// entered through the window as a user would, and a picture of the window.
#include "BillReimForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "BillLoanForm.h"
#include "BillsWindows.h"
#include "Clock.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "ModalDriver.h"
#include "SeleLoanForm.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// An amount in cents as the database stores it (ten-thousandths).
qint64 raw(qint64 cents)
{
    // 1 cent is 100 ten-thousandths. For example, 1,000.00 yuan is 100000 cents, or raw 10000000.
    return cents * 100;
}

struct ExpenseCase {
    // Item 0 leaves ItemID unset, which the "expense without item" case relies on.
    int item; // 0: none
    qint64 cents;
};
struct OffsetCase {
    int loan; // the advance's key
    qint64 cents;
};

// Both Clock and the work date are fixed at 15 Aug 2007, so the account days and the bill codes
// are stable. The fixture adds two expense items, two employees, account 2 and six advances, then
// opens a new reimbursement in the active window.
class ReimBill : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Reim"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        Clock::setFixedDate(QDate(2007, 8, 15));
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(21, '01', '办公费', 0, 1)");
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(22, '02', '差旅费', 0, 1)");
        ExecSQL("insert into T_Emp(KeyID, Code, Name) values(7, '001', '张三')");
        ExecSQL("insert into T_Emp(KeyID, Code, Name) values(8, '002', '李四')");
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        // Advances: 40, 41 and 45 open for 张三; the others are not offered.
        const struct {
            int key;
            const char* code;
            const char* date;
            int emp;
            qint64 cents;
            int audited;
            int red;
        } loans[] = {
            {40, "2007-07-0001", "2007-07-10", 7, 100000, 1, 0}, {41, "2007-07-0002", "2007-07-20", 7, 50000, 1, 0},
            {42, "2007-08-0001", "2007-08-01", 7, 20000, 0, 0}, // not audited
            {43, "2007-08-0002", "2007-08-02", 8, 30000, 1, 0}, // another employee
            {44, "2007-08-0003", "2007-08-03", 7, 40000, 1, 1}, // reversed
            {45, "2007-08-0004", "2007-08-05", 7, -30000, 1, 0}, // a negative advance
        };
        // EXPECT rather than ASSERT, so a failed insert is reported but setup goes on.
        for (const auto& l : loans)
            EXPECT_TRUE(ExecSQL("insert into M_Loan(KeyID, BillCode, BillDate, EmpID, TotalAmt, FnshAmt, AudiFlag, "
                                "RedFlag, AccountID, DueDate) values(?, ?, ?, ?, ?, 0, ?, ?, 2, '2007-12-31')",
                {l.key, QString::fromLatin1(l.code), QString::fromLatin1(l.date), l.emp, raw(l.cents), l.audited,
                    l.red}));
        for (const char* t : {"T_Item", "T_Emp", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
        // The window is made active before NewBill because the tests send keys and clicks to it.
        form = CreateBillForm<TBillReimForm>();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->NewBill();
    }
    void TearDown() override
    {
        // loanForm is created by one test only; elsewhere it is null and skipped. Clock::reset
        // undoes the fixed date.
        for (QWidget* w : {static_cast<QWidget*>(form), static_cast<QWidget*>(loanForm)}) {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        Clock::reset();
    }
    Field* master(const char* name) { return form->cdsMaster->field(QString::fromLatin1(name)); }
    Field* line2(const char* name) { return form->cdsDetail2->field(QString::fromLatin1(name)); }
    void addExpenses(std::initializer_list<ExpenseCase> lines)
    {
        for (const ExpenseCase& l : lines) {
            // ItemID is set only for a nonzero item. The amount goes in as raw cents times 100,
            // and each line is posted before the next.
            ASSERT_TRUE(form->cdsDetail->append());
            if (l.item)
                form->cdsDetail->field(QStringLiteral("ItemID"))->setInt(l.item);
            form->cdsDetail->field(QStringLiteral("Amt"))->setMoney(Money::fromRaw(raw(l.cents)));
            ASSERT_TRUE(form->cdsDetail->post());
        }
    }
    // A dialog handler that ticks the advances with these keys and presses 确定.
    static ModalDriver::Handler tick(QList<int> keys)
    {
        // The keys are captured by value because the handler runs later, when the dialog shows.
        // For each key it finds the row, sets SelFlag to 1 and posts, then clicks OK. A failing
        // ASSERT returns only from the handler.
        return [keys](QDialog* d) {
            auto* sele = qobject_cast<TSeleLoanForm*>(d);
            ASSERT_NE(sele, nullptr);
            for (int key : keys) {
                ASSERT_TRUE(sele->cdsSelM->locate(QStringLiteral("KeyID"), key)) << key;
                ASSERT_TRUE(sele->cdsSelM->edit());
                sele->cdsSelM->field(QStringLiteral("SelFlag"))->setInt(1);
                ASSERT_TRUE(sele->cdsSelM->post());
            }
            QTest::mouseClick(sele->btnOK, Qt::LeftButton);
        };
    }
    // Offsets the advances through the dialog, then types each line's amount.
    void addOffsets(std::initializer_list<OffsetCase> offsets)
    {
        // An empty list opens no dialog, so cases with expense lines only never call
        // SelectAdvances.
        if (offsets.size() == 0)
            return;
        QList<int> keys;
        for (const OffsetCase& o : offsets)
            keys << o.loan;
        ModalDriver driver;
        driver.then(tick(keys));
        form->SelectAdvances();
        EXPECT_TRUE(driver.unexpected.isEmpty());
        // Amounts are set after the dialog because chosen lines arrive with Amt null. Each line is
        // found by the advance key it refers to.
        for (const OffsetCase& o : offsets) {
            ASSERT_TRUE(form->cdsDetail2->locate(QStringLiteral("RefKeyID"), o.loan)) << o.loan;
            ASSERT_TRUE(form->cdsDetail2->edit());
            line2("Amt")->setMoney(Money::fromRaw(raw(o.cents)));
            ASSERT_TRUE(form->cdsDetail2->post());
        }
        activate();
    }
    // A dialog takes the window's activation with it (offscreen nothing gives it back).
    void activate()
    {
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    }
    QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = QueryValue(sql, binds);
        return v.isValid() ? (v.isNull() ? QStringLiteral("<null>") : v.toString()) : QStringLiteral("<none>");
    }
    // "FnshAmt|AudiFnshAmt" of an advance, in cents.
    QString cleared(int loan)
    {
        // Dividing by 100 turns raw values into cents. For example, 300.00 yuan cleared with
        // nothing audit-cleared reads "30000|0".
        return scalar("select (FnshAmt/100) || '|' || (AudiFnshAmt/100) from M_Loan where KeyID=?", {loan});
    }

    TestHome home;
    TBillReimForm* form = nullptr;
    TBillLoanForm* loanForm = nullptr;
};

TEST_F(ReimBill, SavingChecksTheBillAndBothKindsOfLineWithTheirTexts)
{
    const struct {
        const char* name;
        std::initializer_list<ExpenseCase> expenses;
        std::initializer_list<OffsetCase> offsets;
        int emp;
        int account;
        const char* tamper; // a total written over what the lines say, or ""
        const char* message; // empty: saved
        // The stored total is expenses less offsets. "The whole advance" gives 120000 − 100000 =
        // 20000; "only offsets" gives 0 − 30000 = −30000; the negative advance gives 0 − (−30000)
        // = 30000. An expense fault is reported before an offset fault.
        qint64 totalCents; // TotalAmt stored when saved
    } cases[] = {
        {"neither kind of line", {}, {}, 7, 2, "", "至少有一个明细表必须有记录。", 0},
        {"no account", {{21, 10000}}, {}, 7, 0, "", "\"收款账户\"不可为空。", 0},
        {"no employee", {{21, 10000}}, {}, 0, 2, "", "\"报销员工\"不可为空。", 0},
        {"expense without item", {{21, 100}, {0, 100}}, {}, 7, 2, "", "第2行\"收支明细\"为空，不能保存。", 0},
        {"expense of 0", {{21, 0}}, {}, 7, 2, "", "第1行\"报销金额\"为0，不能保存。", 0},
        {"expense fault before offset fault", {{21, 0}}, {{40, 0}}, 7, 2, "", "第1行\"报销金额\"为0，不能保存。", 0},
        {"expense total differs", {{21, 10000}}, {}, 7, 2, "ReimAmt",
            "\"报销总额\"与明细中的\"报销金额\"合计不一致，不能保存。", 0},
        {"offset of 0", {}, {{40, 10000}, {41, 0}}, 7, 2, "", "第2行\"还款金额\"为0，不能保存。", 0},
        {"offset against a negative advance", {}, {{45, 10000}}, 7, 2, "",
            "第1行\"借款金额\"和\"本次还款金额\"一个为正，一个为负，这样不允许，不能保存。", 0},
        {"offset above what is open", {}, {{40, 100001}}, 7, 2, "", "第1行\"本次还款金额\"大于\"借款金额\"，不能保存。",
            0},
        {"negative offset beyond the advance", {}, {{45, -30001}}, 7, 2, "",
            "第1行\"本次还款金额\"的绝对值大于\"借款金额\"的绝对值，不能保存。", 0},
        {"offset total differs", {}, {{40, 10000}}, 7, 2, "RepayAmt",
            "\"还款总额\"与明细中的\"本次还款金额\"合计不一致，不能保存。", 0},
        {"only offsets: the employee pays back", {}, {{40, 30000}}, 7, 2, "", "", -30000},
        {"800 spent, 800 of 1,000 offset", {{21, 50000}, {22, 30000}}, {{40, 80000}}, 7, 2, "", "", 0},
        {"the whole advance", {{21, 120000}}, {{40, 100000}}, 7, 2, "", "", 20000},
        {"a negative advance offset in full", {}, {{45, -30000}}, 7, 2, "", "", 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->NewBill();
        // A zero emp or account leaves the field empty, which drives the "no employee" and "no
        // account" cases.
        if (c.emp)
            master("EmpID")->setInt(c.emp);
        if (c.account)
            master("AccountID")->setInt(c.account);
        addExpenses(c.expenses);
        addOffsets(c.offsets);
        // Writes 1 yuan over ReimAmt or RepayAmt after the lines have set them, so only the total
        // check can fail.
        if (*c.tamper) {
            form->EditMaster();
            master(c.tamper)->setMoney(Money::fromYuan(1));
        }
        home.prompt().clear();
        const bool saved = form->SaveBill();
        const QString expected = QString::fromUtf8(c.message);
        if (expected.isEmpty()) {
            EXPECT_TRUE(saved) << home.prompt().lastText().toStdString();
            EXPECT_EQ(scalar("select TotalAmt from M_Reim where KeyID=?", {form->CurrentKeyID()}),
                QString::number(raw(c.totalCents)));
            // A saved bill is its own open amount's source: saving it again unchanged passes.
            form->LoadBill(form->CurrentKeyID());
            // After reloading, ValidateBill passes on the unchanged bill, because the bill's own
            // offsets count as open again.
            EXPECT_TRUE(form->ValidateBill()) << home.prompt().lastText().toStdString();
            // Clear the advances for the next case.
            ExecSQL("delete from M_Reim");
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(home.prompt().lastText(), expected);
            // A refused bill is cancelled so the next NewBill starts clean.
            form->CancelBill();
        }
    }
}

TEST_F(ReimBill, TotalsFollowBothGridsAndDeletedLines)
{
    master("EmpID")->setInt(7);
    addExpenses({{21, 50000}, {22, 30000}});
    addOffsets({{40, 20000}, {41, 5000}});
    // 500 + 300 = 800 spent, 200 + 50 = 250 offset, and 800 − 250 = 550 in total. The footers and
    // the total box show two decimals.
    EXPECT_EQ(master("ReimAmt")->asMoney(), Money::fromYuan(800));
    EXPECT_EQ(master("RepayAmt")->asMoney(), Money::fromYuan(250));
    EXPECT_EQ(master("TotalAmt")->asMoney(), Money::fromYuan(550));
    const int amt1 = form->DBGridDetail->columnIndex(QStringLiteral("Amt"));
    const int amt2 = form->DBGridDetail2->columnIndex(QStringLiteral("Amt"));
    EXPECT_EQ(form->DBGridDetail->footerText(amt1), QStringLiteral("800.00"));
    EXPECT_EQ(form->DBGridDetail2->footerText(amt2), QStringLiteral("250.00"));
    EXPECT_EQ(form->DBEditTotalAmt->text(), QStringLiteral("550.00"));

    // Deleting a line of either grid brings its total and the footer down.
    form->DBGridDetail2->setFocus();
    form->cdsDetail2->first();
    ASSERT_TRUE(form->DeleteLine());
    EXPECT_EQ(master("RepayAmt")->asMoney(), Money::fromYuan(50));
    EXPECT_EQ(master("TotalAmt")->asMoney(), Money::fromYuan(750));
    EXPECT_EQ(form->DBGridDetail2->footerText(amt2), QStringLiteral("50.00"));
    EXPECT_EQ(line2("RowNo")->asInt(), 1);
    form->DBGridDetail->setFocus();
    // Dropping the 500 expense leaves ReimAmt 300 and a total of 300 − 50 = 250.
    form->cdsDetail->first();
    ASSERT_TRUE(form->DeleteLine());
    EXPECT_EQ(master("ReimAmt")->asMoney(), Money::fromYuan(300));
    EXPECT_EQ(master("TotalAmt")->asMoney(), Money::fromYuan(250));
    EXPECT_EQ(form->DBGridDetail->footerText(amt1), QStringLiteral("300.00"));
}

TEST_F(ReimBill, TheDialogOffersTheEmployeesOpenAdvancesOnce)
{
    // Without an employee there is nothing to offer.
    {
        // No handler is given, so a dialog shown here would be recorded; shown must stay empty.
        ModalDriver none;
        form->SelectAdvances();
        EXPECT_TRUE(none.shown.isEmpty());
    }
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("请首先选择\"报销员工\"，再选择单据。"));

    master("EmpID")->setInt(7);
    QStringList offered;
    ModalDriver driver;
    driver.then([&offered](QDialog* d) {
        auto* sele = qobject_cast<TSeleLoanForm*>(d);
        ASSERT_NE(sele, nullptr);
        EXPECT_EQ(sele->windowTitle(), QStringLiteral("选择员工借款单"));
        EXPECT_EQ(sele->LabelTrader->text(), QStringLiteral("借款员工："));
        EXPECT_EQ(sele->EditTrader->text(), QStringLiteral("张三"));
        QStringList titles;
        for (int c = 0; c < sele->DBGridSelect->columnCount(); ++c)
            titles << sele->DBGridSelect->column(c)->title();
        EXPECT_EQ(titles.join(','), QStringLiteral("勾选,单据日期,单据编号,借款金额,未还金额,账期(天)"));
        // Each row gives key, open amount and days from the advance date to the fixed 15 Aug: 40
        // from 10 Jul is 36, 41 from 20 Jul is 26, and 45 from 5 Aug is 10. Advances 42, 43 and 44
        // are absent.
        for (int r = 0; r < sele->cdsSelM->recordCount(); ++r) {
            sele->cdsSelM->setRow(r);
            offered << sele->cdsSelM->field(QStringLiteral("KeyID"))->asString() + ':'
                    + sele->cdsSelM->field(QStringLiteral("UnusedAmt"))->displayText() + ':'
                    + sele->cdsSelM->field(QStringLiteral("AccDays"))->asString();
        }
        // Builds the ticking handler and runs it at once on this same dialog.
        tick({40})(d);
    });
    form->SelectAdvances();
    EXPECT_EQ(offered.join(' '), QStringLiteral("40:1,000.00:36 41:500.00:26 45:-300.00:10"));
    ASSERT_EQ(form->cdsDetail2->recordCount(), 1);
    EXPECT_EQ(line2("RefBillCode")->asString(), QStringLiteral("2007-07-0001"));
    EXPECT_EQ(line2("RefBillDate")->asDate(), QDate(2007, 7, 10));
    EXPECT_EQ(line2("RefAmt")->asMoney(), Money::fromYuan(1000));
    EXPECT_EQ(line2("UnusedAmt")->asMoney(), Money::fromYuan(1000));
    EXPECT_TRUE(line2("Amt")->isNull()) << "the amount is typed by the user";
    EXPECT_TRUE(form->DBLkupEmpID->isReadOnly()) << "the employee goes with the advances chosen";

    // Ticking it again adds only the advance not yet offset.
    driver.then(tick({40, 41}));
    form->SelectAdvances();
    EXPECT_EQ(form->cdsDetail2->recordCount(), 2);
    QStringList lines;
    for (int r = 0; r < form->cdsDetail2->recordCount(); ++r)
        lines << line2("RowNo")->asStringAt(r) + ':' + line2("RefKeyID")->asStringAt(r);
    EXPECT_EQ(lines.join(' '), QStringLiteral("1:40 2:41"));
    EXPECT_TRUE(driver.unexpected.isEmpty());

    // A line started by hand in the second grid goes at once.
    activate();
    form->DBGridDetail2->setFocus();
    form->InsertLine();
    EXPECT_EQ(form->cdsDetail2->recordCount(), 2);
    EXPECT_EQ(form->cdsDetail2->state(), DataSetState::Browse);
}

TEST_F(ReimBill, TheAdvancesClearedAmountFollowsTheBillsState)
{
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    // Offsets 300.00 of advance 40.
    addOffsets({{40, 30000}});
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    // Saving sets FnshAmt, and auditing also sets AudiFnshAmt. Anti-auditing, with Yes preset,
    // drops only AudiFnshAmt.
    EXPECT_EQ(cleared(40), QStringLiteral("30000|0"));

    ASSERT_TRUE(form->AuditBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(cleared(40), QStringLiteral("30000|30000"));
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->AntiAuditBill()) << "a reimbursement has no follow-up check";
    EXPECT_EQ(cleared(40), QStringLiteral("30000|0"));

    // Reopened, the bill's own offset counts as open again: 1,000 may be
    // offset, not a cent more.
    form->LoadBill(form->CurrentKeyID());
    EXPECT_EQ(line2("UnusedAmt")->asMoney(), Money::fromYuan(1000));
    EXPECT_EQ(line2("UsedAmt")->asMoney(), Money());
    const struct {
        qint64 cents;
        bool saved;
    } amounts[] = {{100001, false}, {100000, true}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.cents);
        ASSERT_TRUE(form->cdsDetail2->edit());
        line2("Amt")->setMoney(Money::fromRaw(raw(a.cents)));
        ASSERT_TRUE(form->cdsDetail2->post());
        EXPECT_EQ(form->SaveBill(), a.saved) << home.prompt().lastText().toStdString();
    }
    EXPECT_EQ(cleared(40), QStringLiteral("100000|0"));

    // Voiding clears both to 0. Unvoiding, with Yes preset, puts the 100000 back.
    ASSERT_TRUE(form->VoidBill());
    EXPECT_EQ(cleared(40), QStringLiteral("0|0"));
    home.prompt().answerButton(MsgButton::Yes);
    form->UnvoidBill();
    EXPECT_EQ(cleared(40), QStringLiteral("100000|0"));

    // The advance offset by the bill cannot be anti-audited.
    loanForm = CreateBillForm<TBillLoanForm>();
    loanForm->LoadBill(40);
    home.prompt().clear();
    EXPECT_FALSE(loanForm->AntiAuditBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"费用报销\"单引用，不可以反审核。"));
    EXPECT_EQ(scalar("select AudiFlag from M_Loan where KeyID=40"), QStringLiteral("1"));
}

TEST_F(ReimBill, TheEmployeeStaysWhileTheLoadedBillOffsetsAdvances)
{
    // On a new bill the employee box is editable and LastEmpID is −1. After loading a bill that
    // has offset lines, the box is read-only and LastEmpID is 7.
    EXPECT_FALSE(form->DBLkupEmpID->isReadOnly());
    EXPECT_EQ(form->LastEmpID(), -1);
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    addExpenses({{21, 10000}});
    addOffsets({{41, 5000}});
    ASSERT_TRUE(form->SaveBill());
    const int key = form->CurrentKeyID();
    form->LoadBill(key);
    EXPECT_TRUE(form->DBLkupEmpID->isReadOnly());
    EXPECT_EQ(form->LastEmpID(), 7);
    ModalDriver driver;
    // The picker button's signal is emitted directly; no dialog may open.
    emit form->DBLkupEmpID->ellipsisClicked();
    EXPECT_TRUE(driver.shown.isEmpty()) << "no employee picker while read-only";

    // Without its offset lines the box stays read-only until the bill is loaded again.
    form->DBGridDetail2->setFocus();
    // The only offset line is deleted and the bill saved. The box stays read-only until LoadBill,
    // then becomes editable, and stays so for NewBill.
    form->cdsDetail2->first();
    ASSERT_TRUE(form->DeleteLine());
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_TRUE(form->DBLkupEmpID->isReadOnly());
    form->LoadBill(key);
    EXPECT_FALSE(form->DBLkupEmpID->isReadOnly());
    form->NewBill();
    EXPECT_FALSE(form->DBLkupEmpID->isReadOnly());
}

TEST_F(ReimBill, AReversalNegatesTheTotalsAndBothGrids)
{
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    addExpenses({{21, 80000}});
    addOffsets({{40, 30000}});
    ASSERT_TRUE(form->SaveBill());
    ASSERT_TRUE(form->AuditBill());
    const int original = form->CurrentKeyID();
    ASSERT_TRUE(form->ReverseBill()) << home.prompt().lastText().toStdString();
    const int red = form->CurrentKeyID();
    ASSERT_NE(red, original);
    EXPECT_EQ(master("RedFlag")->asInt(), 2);
    // The red bill has RedFlag 2, and every amount is negated: 800 becomes raw −8000000, 300
    // becomes −3000000, and the total 500 becomes −5000000.
    EXPECT_EQ(scalar("select ReimAmt || '|' || RepayAmt || '|' || TotalAmt from M_Reim where KeyID=?", {red}),
        QStringLiteral("%1|%2|%3").arg(raw(-80000)).arg(raw(-30000)).arg(raw(-50000)));
    EXPECT_EQ(scalar("select group_concat(Amt) from M_ReimSA where KeyID=?", {red}), QString::number(raw(-80000)));
    EXPECT_EQ(scalar("select group_concat(RefKeyID || ':' || Amt) from M_ReimSB where KeyID=?", {red}),
        QStringLiteral("40:%1").arg(raw(-30000)));
    // FnshAmt returns to 0, while AudiFnshAmt keeps the 30000 cents of the audited original.
    EXPECT_EQ(cleared(40), QStringLiteral("0|30000")) << "the red bill, not yet audited, takes the offset back";
    // The red bill shows both grids negated.
    EXPECT_EQ(form->cdsDetail->field(QStringLiteral("Amt"))->asMoney(), Money::fromYuan(-800));
    EXPECT_EQ(line2("Amt")->asMoney(), Money::fromYuan(-300));
    EXPECT_EQ(form->DBGridDetail2->footerText(form->DBGridDetail2->columnIndex(QStringLiteral("Amt"))),
        QStringLiteral("-300.00"));
}

TEST_F(ReimBill, IsRegisteredAndPrintsItsExpenseLines)
{
    // Registration must run before componentNameOf can map the class name.
    RegisterBillsWindows();
    EXPECT_EQ(WindowRegistry::componentNameOf(QStringLiteral("TBillReimForm")), QStringLiteral("BillReimForm"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("报销结算"));
    EXPECT_EQ(form->size(), QSize(720, 520));
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    addExpenses({{22, 45000}});
    addOffsets({{41, 10000}});
    ASSERT_TRUE(form->SaveBill());
    // Opening by type and key is expected to return this already open window.
    EXPECT_EQ(OpenBillByType(90, form->CurrentKeyID()), form) << "the open window of the type shows the bill";
    ASSERT_TRUE(form->OpenPrintData());
    // The print detail has one row although the bill also has an offset line.
    EXPECT_EQ(form->qryDetailPrint->recordCount(), 1) << "the expense lines only";
    EXPECT_EQ(form->qryDetailPrint->field(QStringLiteral("ItemName"))->asString(), QStringLiteral("差旅费"));
    EXPECT_EQ(form->qryMasterPrint->field(QStringLiteral("AccountName"))->asString(), QStringLiteral("现金"));
    EXPECT_EQ(form->GetTemplateTypeName(), QStringLiteral("BillReimForm"));
}

TEST_F(ReimBill, ABillEnteredThroughTheWindowIsStoredWhole)
{
    DBGrid* expenses = form->DBGridDetail;
    DBGrid* offsets = form->DBGridDetail2;
    // Types into a cell key by key, as a keyboard gives them, and confirms.
    auto type = [](DBGrid* grid, const char* column, const char* text) {
        grid->setFocus();
        grid->setCurrentIndex(
            grid->model()->index(grid->currentIndex().row(), grid->columnIndex(QString::fromLatin1(column))));
        for (const QChar ch : QString::fromUtf8(text)) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_Return);
    };
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);

    // An expense line: Down opens it, the item is set, the amount typed.
    expenses->setFocus();
    // Down opens the first expense line. Its item is set directly, and its amount is typed.
    QTest::keyClick(expenses, Qt::Key_Down);
    ASSERT_EQ(form->cdsDetail->recordCount(), 1);
    form->cdsDetail->field(QStringLiteral("ItemID"))->setInt(22);
    type(expenses, "Amt", "1260.5");

    // 选择备用金暂支单: tick the second advance by clicking its tick cell.
    ModalDriver driver;
    driver.then([](QDialog* d) {
        auto* sele = qobject_cast<TSeleLoanForm*>(d);
        ASSERT_NE(sele, nullptr);
        DBGrid* grid = sele->DBGridSelect;
        // Ticks by clicking the centre of the SelFlag cell in advance 41's row, as a mouse would,
        // rather than by setting the field.
        const int row = sele->cdsSelM->findRow(QStringLiteral("KeyID"), 41);
        ASSERT_GE(row, 0);
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnIndex(QStringLiteral("SelFlag"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(sele->TickedCount(), 1);
        QTest::mouseClick(sele->btnOK, Qt::LeftButton);
    });
    // This button opens the advance dialog.
    QTest::mouseClick(form->btnMultiFun, Qt::LeftButton);
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(',').toStdString();
    ASSERT_EQ(form->cdsDetail2->recordCount(), 1);
    activate();
    EXPECT_TRUE(offsets->hasFocus()) << "the amount of the advance chosen is typed next";
    type(offsets, "Amt", "500");
    // "1260.5" shows as 1,260.50, and 1,260.50 − 500.00 = 760.50.
    EXPECT_EQ(form->DBEditReimAmt->text(), QStringLiteral("1,260.50"));
    EXPECT_EQ(form->DBEditRepayAmt->text(), QStringLiteral("500.00"));
    EXPECT_EQ(form->DBEditTotalAmt->text(), QStringLiteral("760.50"));

    ASSERT_TRUE(form->btnSave->isEnabled());
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    ASSERT_FALSE(form->IsNewBill());

    const int key = form->CurrentKeyID();
    // The code is the first one of August, and the date is the work date. Raw amounts are yuan ×
    // 10000: 1260.50 gives 12605000, 500 gives 5000000 and 760.50 gives 7605000. AudiFlag is 0
    // because the bill is only saved.
    EXPECT_EQ(scalar("select BillCode || '|' || BillDate || '|' || EmpID || '|' || AccountID || '|' || ReimAmt"
                     " || '|' || RepayAmt || '|' || TotalAmt || '|' || AudiFlag || '|' || ModiOpID"
                     " from M_Reim where KeyID=?",
                  {key}),
        QStringLiteral("2007-08-0001|2007-08-15|7|2|12605000|5000000|7605000|0|1"));
    EXPECT_EQ(scalar("select group_concat(RowNo || ':' || ItemID || ':' || Amt) from M_ReimSA where KeyID=?", {key}),
        QStringLiteral("1:22:12605000"));
    EXPECT_EQ(scalar("select group_concat(RowNo || ':' || RefKeyID || ':' || Amt) from M_ReimSB where KeyID=?", {key}),
        QStringLiteral("1:41:5000000"));
    // 500.00 yuan is 50000 cents cleared on advance 41, with nothing audit-cleared.
    EXPECT_EQ(cleared(41), QStringLiteral("50000|0"));
}

// The window with a bill of both kinds of line, pictured for looking at.
TEST_F(ReimBill, TheWindowShowsABillUnclipped)
{
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    master("CheckNo")->setString(QStringLiteral("ZP0088"));
    master("Remark")->setString(QStringLiteral("八月出差报销"));
    addExpenses({{22, 186000}, {21, 34000}, {22, 12050}});
    addOffsets({{40, 100000}, {41, 20000}});
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    // The state display is refreshed before the window is sized to 720 × 520, the size the
    // registration test expects.
    form->UpdateStateDisplay();
    form->resize(720, 520);
    QApplication::processEvents();
    QList<QWidget*> placed;
    // Takes the visible direct children of PanelMaster plus the listed buttons, grids and fields.
    for (QWidget* w : form->PanelMaster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            placed << w;
    }
    for (QWidget* w : std::initializer_list<QWidget*> {form->btnMultiFun, form->btnSave, form->btnCancelClose,
             form->DBGridDetail, form->DBGridDetail2, form->DBEditRemark, form->DBLkupDeptID, form->LabelAudiOpName})
        placed << w;
    for (QWidget* w : placed) {
        const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
        // Each widget must lie inside the form, and each label must be at least as wide as its
        // size hint, so no text is cut.
        EXPECT_TRUE(form->rect().contains(r)) << w->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << "clipped " << w->objectName().toStdString();
        }
    }
    // Each pair is compared once (j > i), so n widgets give n(n−1)/2 checks.
    for (int i = 0; i < placed.size(); ++i) {
        for (int j = i + 1; j < placed.size(); ++j) {
            const QRect a(placed[i]->mapTo(form, QPoint(0, 0)), placed[i]->size());
            const QRect b(placed[j]->mapTo(form, QPoint(0, 0)), placed[j]->size());
            EXPECT_FALSE(a.intersects(b))
                << placed[i]->objectName().toStdString() << " / " << placed[j]->objectName().toStdString();
        }
    }
    // Every line of both grids is in view.
    for (DBGrid* grid : {form->DBGridDetail, form->DBGridDetail2}) {
        const int rows = grid->model()->rowCount();
        // The last row of each grid (the third expense, the second offset) must be inside the
        // viewport without scrolling.
        const QRect last = grid->visualRect(grid->model()->index(rows - 1, 0));
        EXPECT_TRUE(grid->viewport()->rect().contains(last)) << grid->objectName().toStdString();
    }
    // mkpath creates the output folder before the window picture is saved as a PNG.
    QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
    EXPECT_TRUE(form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/BillReimForm.png")));
}

} // namespace

// A reversal gives the advance back; once it is offset again, the red
// reimbursement can be neither deleted nor voided (the advance would be
// offset twice). Deleting the second offset frees it again.
TEST_F(ReimBill, ARedBillWhoseAdvanceWasOffsetAgainStays)
{
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    addOffsets({{40, 100000}});
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    ASSERT_TRUE(form->AuditBill());
    // The reversal gives all 1,000 of the advance back: "0|100000".
    ASSERT_TRUE(form->ReverseBill()) << home.prompt().lastText().toStdString();
    const int red = form->CurrentKeyID();
    EXPECT_EQ(cleared(40), QStringLiteral("0|100000"));

    form->NewBill();
    master("EmpID")->setInt(7);
    master("AccountID")->setInt(2);
    // A second bill offsets the same 1,000 again, so FnshAmt returns to 100000.
    addOffsets({{40, 100000}});
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    const int again = form->CurrentKeyID();
    EXPECT_EQ(cleared(40), QStringLiteral("100000|100000"));

    const struct {
        const char* action;
        std::function<bool()> run;
    } refusals[] = {
        {"删除", [this] { return form->DeleteBill(); }},
        {"作废", [this] { return form->VoidBill(); }},
    };
    // Each refusal runs on the reloaded red bill. The expected text is the same for both except
    // the action word.
    for (const auto& r : refusals) {
        form->LoadBill(red);
        home.prompt().clear();
        EXPECT_FALSE(r.run());
        EXPECT_EQ(home.prompt().lastText(),
            QStringLiteral("当前红字单据冲回的金额已被其他单据使用，不可以") + QString::fromUtf8(r.action)
                + QStringLiteral("。"));
    }
    // The refused actions leave the cleared amounts untouched.
    EXPECT_EQ(cleared(40), QStringLiteral("100000|100000"));

    // With the second offset deleted, the red bill can be deleted. Deleting it puts the original's
    // offset back, so FnshAmt is 100000 again.
    form->LoadBill(again);
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->DeleteBill());
    form->LoadBill(red);
    home.prompt().answerButton(MsgButton::Yes);
    EXPECT_TRUE(form->DeleteBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(cleared(40), QStringLiteral("100000|100000")) << "the reversed bill offsets the advance again";
}
