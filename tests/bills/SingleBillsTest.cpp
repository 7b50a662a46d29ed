// The single-record bills on the sample company: account transfers and staff
// advances, their checks, entry through the window and printing.
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "BillBrwLndForm.h"
#include "BillLoanForm.h"
#include "BillTemplates.h"
#include "BillTransferForm.h"
#include "BillsTestSupport.h"
#include "BillsWindows.h"
#include "DBControls.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "PrintSeam.h"
#include "Report.h"

namespace {

// Checks the single-record bills, namely transfers, staff advances, borrowing and lending, on the
// sample company. SetUp opens the sample, registers the bill windows and picks the lowest and
// highest account keys plus the first employee and item for the tests to use. Each test gets a
// shown window on a new bill from open<T>, owned by a unique_ptr. It then sets fields on
// cdsMaster, calls SaveBill and the audit actions, and reads the results back through scalar and
// the prompt texts recorded by home. Some tests insert later bills by SQL that reference a saved
// bill, to reach the refusal messages.
class SingleBills : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenSampleWithCatalogue(home);
        // Registration lets OpenBillChild create a window from its class name.
        RegisterBillsWindows();
        accounts = {QueryValue("select min(KeyID) from T_Account").toInt(),
            QueryValue("select max(KeyID) from T_Account").toInt()};
        // The transfer cases need two different accounts, so the lowest and highest keys must
        // differ.
        ASSERT_NE(accounts[0], accounts[1]);
        emp = QueryValue("select min(KeyID) from T_Emp").toInt();
        item = QueryValue("select min(KeyID) from T_Item").toInt();
    }
    template <class T> std::unique_ptr<T> open()
    {
        std::unique_ptr<T> form(CreateBillForm<T>());
        // With delete-on-close, Qt would delete the window when it closes while the unique_ptr
        // still holds it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        form->NewBill();
        return form;
    }
    QString scalar(const char* sql, const QVariantList& binds = {})
    {
        const QVariant v = QueryValue(QString::fromUtf8(sql), binds);
        // A null result comes back as "<null>", so a missing row fails with text that differs from
        // an empty value.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    TestHome home;
    QList<int> accounts;
    int emp = 0, item = 0;
    // The print test reads printer.jobs after triggering printing.
    CapturingPrintService printer;
};

TEST_F(SingleBills, ATransferNeedsTwoDifferentAccountsAndAnAmount)
{
    auto form = open<TBillTransferForm>();
    Field* out = form->cdsMaster->field("OutAccID");
    Field* in = form->cdsMaster->field("InAccID");
    Field* amount = form->cdsMaster->field("TotalAmt");
    const struct {
        QVariant out, in;
        const char* amount;
        const char* message; // empty: saved
    } cases[] = {
        {QVariant(), QVariant(), "10", "\"转出账户\"不可为空。"},
        {accounts[0], QVariant(), "10", "\"转入账户\"不可为空。"},
        {accounts[0], accounts[0], "10", "\"转出账户\"和\"转入账户\"不可以相同。"},
        {accounts[0], accounts[1], "0", "转账金额不可以为0。"},
        {accounts[0], accounts[1], "-25.5", ""},
    };
    // Each case sets all three fields, so values from an earlier case do not carry over. Clearing
    // the prompt makes lastText hold only this save's message, which is empty when the bill is
    // saved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        out->setValue(c.out);
        in->setValue(c.in);
        amount->setMoney(*Money::parse(QString::fromLatin1(c.amount)));
        home.prompt().clear();
        const bool saved = form->SaveBill();
        EXPECT_EQ(saved, *c.message == 0);
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.message));
    }
    // A negative transfer is kept; its reversal negates it again.
    const int key = form->CurrentKeyID();
    // -25.5 is stored in ten-thousandths as -255000.
    EXPECT_EQ(scalar("select TotalAmt from M_Transfer where KeyID=?", {key}), "-255000");
    ASSERT_TRUE(form->AuditBill());
    ASSERT_TRUE(form->ReverseBill());
    // The query reads whatever bill the window shows after reversing, and expects the amount back
    // at 255000.
    EXPECT_EQ(scalar("select TotalAmt from M_Transfer where KeyID=?", {form->CurrentKeyID()}), "255000");
}

// A cashier enters a transfer with the keyboard and the mouse.
TEST_F(SingleBills, ATransferEnteredThroughTheWindowIsStored)
{
    QWidget* w = OpenBillChild("TBillTransferForm");
    ASSERT_NE(w, nullptr);
    auto* form = qobject_cast<TBillTransferForm*>(w);
    ASSERT_NE(form, nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TBillTransferForm> owner(form);
    ASSERT_TRUE(form->IsNewBill());
    // The window is made active and awaited so that the key clicks reach the focused combo boxes.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The accounts are chosen from the drop-down lists with the arrow keys: the
    // first and the second.
    form->DBLkupOutAccID->comboBox()->setFocus();
    QTest::keyClick(form->DBLkupOutAccID->comboBox(), Qt::Key_Down);
    form->DBLkupInAccID->comboBox()->setFocus();
    QTest::keyClick(form->DBLkupInAccID->comboBox(), Qt::Key_Down);
    QTest::keyClick(form->DBLkupInAccID->comboBox(), Qt::Key_Down);
    form->DBEditTotalAmt->setFocus();
    QTest::keyClicks(form->DBEditTotalAmt, "1234.5");
    // Tab moves focus out of the amount box before the remark is filled.
    QTest::keyClick(form->DBEditTotalAmt, Qt::Key_Tab);
    form->DBEditRemark->setFocus();
    // Chinese comes in through the input method.
    QInputMethodEvent ime;
    // The commit string is inserted as if typed through an input method.
    ime.setCommitString(QStringLiteral("调拨"));
    QApplication::sendEvent(form->DBEditRemark, &ime);
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    ASSERT_FALSE(form->IsNewBill());
    // One query joins the fields into a single string: 1234.5 is stored as 12345000, the middle
    // flag is 1 when the two accounts differ, and ModiOpID must be the logged-in operator.
    EXPECT_EQ(scalar("select TotalAmt || '|' || Remark || '|' || (case when OutAccID<>InAccID then 1 else 0 end) || '|' || ModiOpID from "
                     "M_Transfer where KeyID=?",
                  {form->CurrentKeyID()}),
        QStringLiteral("12345000|调拨|1|%1").arg(CurrLogin.OpID));

    // Printed with the shipped voucher: the accounts and the amount in capitals.
    form->PrintAction->trigger();
    // Exactly one job is expected; on failure the last prompt text shows why printing stopped.
    ASSERT_EQ(printer.jobs.size(), 1) << home.prompt().lastText().toStdString();
    const QString outName
        = scalar("select Name from T_Account where KeyID=(select OutAccID from M_Transfer where KeyID=?)",
            {form->CurrentKeyID()});
    // The report parameter must show the name of the out account read back from the stored bill.
    EXPECT_EQ(form->GridppReportPrint->findParameter("转出账户")->displayText(), outName);
    EXPECT_EQ(
        form->GridppReportPrint->findParameter("转账金额大写")->displayText(), QStringLiteral("壹仟贰佰叁拾肆元伍角"));
    // A picture of the window is saved into the preview directory.
    form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/BillTransferForm-window.png"));
}

TEST_F(SingleBills, AStaffAdvanceChecksItsFieldsInOrder)
{
    auto form = open<TBillLoanForm>();
    EXPECT_EQ(form->cdsMaster->field("FnshAmt")->asInt(), 0);
    // The label uses the company's own name for items, followed by a full-width colon.
    EXPECT_EQ(form->LabelItemName->text(), UDNames.Item + QStringLiteral("："));
    const QDate billDate = form->cdsMaster->field("BillDate")->asDate();
    struct Step {
        const char* field;
        QVariant value;
        const char* message; // what the save says before the value is given
    };
    // DueDate starts null, so the first due-date message complains that it is empty.
    EXPECT_TRUE(form->cdsMaster->field("DueDate")->isNull());
    form->cdsMaster->field("Brief")->setString(QStringLiteral("差旅"));
    const Step steps[] = {
        {"AccountID", accounts[0], "\"借款账户\"不可为空。"},
        {"EmpID", emp, "\"借款员工\"不可为空。"},
        {"DueDate", billDate.addDays(-1), "\"还款期限\"不可为空。"},
        {"DueDate", billDate, "\"还款期限\"不可以小于\"单据日期\"。"},
        {"ItemID", item, ""}, // the user's name for items, without quotation marks
        {"TotalAmt", QVariant::fromValue(Money::fromYuan(500)), "\"借款金额\"不可以为0。"},
    };
    // Each step saves first, expects its message, and only then sets its field, so the steps trace
    // the order of the checks: account, employee, due date present, due date not before the bill
    // date, item, amount. For example, DueDate is first set one day early, which draws the next
    // message, and then set to the bill date itself.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.field);
        home.prompt().clear();
        EXPECT_FALSE(form->SaveBill());
        // An empty message stands for the item check, whose text is built from UDNames.Item
        // without quotation marks.
        const QString expected
            = *s.message ? QString::fromUtf8(s.message) : UDNames.Item + QStringLiteral("不可为空。");
        EXPECT_EQ(home.prompt().lastText(), expected);
        form->cdsMaster->field(s.field)->setValue(s.value);
    }
    // Due on its own bill date: accepted.
    home.prompt().clear();
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    // 500 yuan is stored as 5000000, and the due date equal to the bill date is kept as given.
    EXPECT_EQ(
        scalar("select DueDate || '|' || TotalAmt || '|' || FnshAmt from M_Loan where KeyID=?", {form->CurrentKeyID()}),
        billDate.toString(Qt::ISODate) + QStringLiteral("|5000000|0"));
}

TEST_F(SingleBills, AnAdvanceOffsetByAReimbursementCannotBeAntiAuditedOrReversed)
{
    auto form = open<TBillLoanForm>();
    Field* f = nullptr;
    // The loop fills four fields from name and value pairs; f ends up pointing at the last of
    // them.
    for (const auto& [name, value] :
        {std::pair {"AccountID", QVariant(accounts[0])}, std::pair {"EmpID", QVariant(emp)},
            std::pair {"ItemID", QVariant(item)}, std::pair {"TotalAmt", QVariant::fromValue(Money::fromYuan(300))}}) {
        f = form->cdsMaster->field(name);
        f->setValue(value);
    }
    form->cdsMaster->field("DueDate")->setDate(form->cdsMaster->field("BillDate")->asDate().addMonths(1));
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    ASSERT_TRUE(form->AuditBill());
    const int key = form->CurrentKeyID();
    // Reimbursement 9001 and its line point back at the saved advance through RefKeyID.
    ASSERT_TRUE(
        ExecSQL("insert into M_Reim(KeyID, BillCode, BillDate, EmpID) values(9001, 'R-1', '2024-01-01', ?)", {emp}));
    ASSERT_TRUE(
        ExecSQL("insert into M_ReimSB(KeyID, SecID, RowNo, RefKeyID, Amt) values(9001, 1, 1, ?, 1000000)", {key}));
    home.prompt().clear();
    EXPECT_FALSE(form->AntiAuditBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"费用报销\"单引用，不可以反审核。"));
    // Reversing is refused too, with its own wording.
    EXPECT_FALSE(form->ReverseBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"费用报销\"单引用，不可以被冲红。"));
    // Once the reimbursement is gone, the advance can be anti-audited again.
    ASSERT_TRUE(ExecSQL("delete from M_Reim where KeyID=9001"));
    // The confirmation asked by anti-audit is answered yes.
    home.prompt().answerButton(MsgButton::Yes);
    EXPECT_TRUE(form->AntiAuditBill());
}

// Borrowing and lending: the counterparty is a trader or an employee.
TEST_F(SingleBills, BorrowingChecksItsFieldsInOrderAndFollowsItsCounterparty)
{
    // The lowest trader gets the lowest department and emp as RepID, so choosing that trader can
    // fill both on the bill.
    ExecSQL("update T_Trader set DeptID=(select min(KeyID) from T_Dept), RepID=? where KeyID=(select min(KeyID) from "
            "T_Trader)",
        {emp});
    const int trader = QueryValue("select min(KeyID) from T_Trader").toInt();
    auto form = open<TBillBorrowForm>();
    // A new borrowing is external: OuterFlag 1, the trader template, the trader box shown and the
    // employee box hidden.
    EXPECT_EQ(form->cdsMaster->field("OuterFlag")->asInt(), 1);
    EXPECT_EQ(form->GetTemplateTypeName(), QStringLiteral("BillBorrowForm_Trad"));
    EXPECT_TRUE(form->DBLkupTraderID->isVisibleTo(form.get()));
    EXPECT_FALSE(form->DBLkupEmpID->isVisibleTo(form.get()));
    const QDate billDate = form->cdsMaster->field("BillDate")->asDate();
    form->cdsMaster->field("Brief")->setString(QStringLiteral("周转"));
    struct Step {
        const char* field;
        QVariant value;
        QString message; // what the save says before the value is given
    };
    // Here amount comes before the due date, and the item message quotes the item name, unlike the
    // advance above.
    const Step steps[] = {
        {"AccountID", accounts[0], QStringLiteral("\"资金账户\"不可为空。")},
        {"TraderID", trader, QStringLiteral("\"往来单位\"不可为空。")},
        {"TotalAmt", QVariant::fromValue(Money::fromYuan(5000)), QStringLiteral("\"借款金额\"不可以为0。")},
        {"DueDate", billDate.addDays(-1), QStringLiteral("\"还款期限\"不可为空。")},
        {"DueDate", billDate, QStringLiteral("\"还款期限\"不可以小于\"单据日期\"。")},
        {"ItemID", item, QStringLiteral("\"") + UDNames.Item + QStringLiteral("\"不可为空。")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.field);
        home.prompt().clear();
        EXPECT_FALSE(form->SaveBill());
        EXPECT_EQ(home.prompt().lastText(), s.message);
        form->cdsMaster->field(s.field)->setValue(s.value);
    }
    form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/BillBorrowForm-window.png"));
    // The trader brought its department and person in charge.
    EXPECT_EQ(form->cdsMaster->field("RepID")->asInt(), emp);
    EXPECT_FALSE(form->cdsMaster->field("DeptID")->isNull());
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    // A null EmpID is shown as null by coalesce, so the expected text is 1, the trader, null and
    // 0.
    EXPECT_EQ(scalar("select OuterFlag || '|' || TraderID || '|' || coalesce(cast(EmpID as text), 'null') || '|' || FnshAmt from "
                     "M_Borrow where KeyID=?",
                  {form->CurrentKeyID()}),
        QStringLiteral("1|%1|null|0").arg(trader));

    // Turned internal: the trader goes, the employee box shows, the kind follows.
    form->cdsMaster->field("OuterFlag")->setInt(0);
    EXPECT_TRUE(form->cdsMaster->field("TraderID")->isNull());
    EXPECT_TRUE(form->DBLkupEmpID->isVisibleTo(form.get()));
    EXPECT_EQ(form->GetTemplateTypeName(), QStringLiteral("BillBorrowForm_Emp"));
    home.prompt().clear();
    EXPECT_FALSE(form->SaveBill());
    // The internal bill now needs an employee before it saves.
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("\"员工\"不可为空。"));
    form->cdsMaster->field("EmpID")->setInt(emp);
    ASSERT_TRUE(form->SaveBill());
}

TEST_F(SingleBills, ARepaidBorrowingOrLendingCannotBeAntiAudited)
{
    // Each case opens its window through a lambda: the unique_ptr<T> from open<T> is released and
    // rewrapped as the base form, so the loop treats borrowing and lending alike.
    const struct {
        std::function<std::unique_ptr<TBillBrwLndBaseForm>()> open;
        const char* repay;
        const char* lines;
        const char* name;
    } cases[] = {
        {[this] { return std::unique_ptr<TBillBrwLndBaseForm>(open<TBillBorrowForm>().release()); }, "M_BRepay",
            "M_BRepayS", "还出单"},
        {[this] { return std::unique_ptr<TBillBrwLndBaseForm>(open<TBillLendForm>().release()); }, "M_LRepay",
            "M_LRepayS", "还入单"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.open();
        const int trader = QueryValue("select min(KeyID) from T_Trader").toInt();
        form->cdsMaster->field("AccountID")->setInt(accounts[0]);
        form->cdsMaster->field("TraderID")->setInt(trader);
        form->cdsMaster->field("TotalAmt")->setMoney(Money::fromYuan(800));
        form->cdsMaster->field("DueDate")->setDate(form->cdsMaster->field("BillDate")->asDate().addMonths(2));
        form->cdsMaster->field("ItemID")->setInt(item);
        ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
        ASSERT_TRUE(form->AuditBill());
        const int key = form->CurrentKeyID();
        // Both cases insert key 9100, but into different tables, so the two cases do not clash.
        ASSERT_TRUE(ExecSQL(QStringLiteral("insert into %1(KeyID, BillCode, BillDate, TraderID) values(9100, 'P-1', "
                                           "'2024-01-01', ?)")
                                .arg(QLatin1String(c.repay)),
            {trader}));
        ASSERT_TRUE(
            ExecSQL(QStringLiteral("insert into %1(KeyID, SecID, RowNo, RefKeyID, Amt) values(9100, 1, 1, ?, 1000000)")
                        .arg(QLatin1String(c.lines)),
                {key}));
        home.prompt().clear();
        // The refusal names the kind of repayment bill that references this one.
        EXPECT_FALSE(form->AntiAuditBill());
        EXPECT_EQ(home.prompt().lastText(),
            QStringLiteral("当前单据已被后续的\"%1\"单引用，不可以反审核。").arg(QString::fromUtf8(c.name)));
    }
}

} // namespace
