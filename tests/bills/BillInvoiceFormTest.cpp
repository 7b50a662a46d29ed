// The income and expense bills: the checks before saving and auditing with
// their exact texts, term and due date, the automatic totals, 全部现收, the
// follow-up refusal, an income bill entered through the window as a user
// would, and pictures of both windows.
#include "BillInvoiceForm.h"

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
#include "BillPInvoForm.h"
#include "BillRInvoForm.h"
#include "BillsWindows.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FindBase.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "ModalDriver.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// A line as a case gives it: item (0 = none), amounts in yuan (×100 = cents).
struct LineCase {
    // Item key; zero leaves ItemID unset, which the save check reports as a line with an empty
    // item.
    int item;
    // addLines multiplies this by 100 into Money's raw units, so 10000 becomes raw 1,000,000, i.e.
    // 100.00 yuan, the same raw figure M_RInvoS holds for a typed 100.
    qint64 amtCents;
    qint64 doneCents;
};

// Fixture: each test gets a temporary account set with fixed items, a department, an employee, two
// traders and one account, plus a shown income window holding a new, unsaved bill.
class InvoiceBill : public ::testing::Test {
protected:
    // The work date is fixed so bill dates, due dates and bill codes in the cases are predictable;
    // SameMakeAudi is set to 1, and the audit steps below run under that option.
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Invo"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        // Items 11 and 12 are income items and 21 an expense item; only item 11 has a default
        // brief, which the window test expects to find on its first line.
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag, DefBrief) "
                "values(11, '01', '房租', 1, 0, '收房租')");
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(12, '02', '利息', 1, 0)");
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(21, '03', '办公费', 0, 1)");
        ExecSQL("insert into T_Dept(KeyID, Code, Name) values(3, '0001', '销售部')");
        ExecSQL("insert into T_Emp(KeyID, Code, Name) values(7, '001', '张三')");
        // Trader 5 carries department 3 and person 7 for the fill-in checks; trader 6 has neither,
        // so choosing it must leave the bill's department as it was.
        ExecSQL("insert into T_Trader(KeyID, Code, Name, DeptID, RepID) values(5, '0001', '华强公司', 3, 7)");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(6, '0002', '无部门公司')");
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        // The lookups are refreshed after the inserts so pickers and name columns see the new
        // rows.
        for (const char* t : {"T_Item", "T_Dept", "T_Emp", "T_Trader", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
        // NewBill after show leaves every test starting from a blank income bill; the expense
        // window exists only once openExpense or a test assigns it.
        income = CreateBillForm<TBillRInvoForm>();
        income->show();
        income->NewBill();
    }
    void TearDown() override
    {
        // Both pointers are cast to QWidget so they fit one initializer list; expense stays null
        // in most tests and is skipped.
        for (QWidget* w : {static_cast<QWidget*>(income), static_cast<QWidget*>(expense)}) {
            if (w) {
                // Delete-on-close is cleared so the form is removed here by the direct delete and
                // not through its close attribute.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
    }
    // The window is kept in expense so TearDown deletes it together with the income window.
    TBillInvoiceForm* openExpense()
    {
        expense = CreateBillForm<TBillPInvoForm>();
        expense->show();
        expense->NewBill();
        return expense;
    }
    static Field* field(TBillInvoiceForm* f, const char* name)
    {
        // Reads a column of the master dataset, i.e. the bill header.
        return f->cdsMaster->field(QString::fromLatin1(name));
    }
    // Reads a column of the detail dataset at its current record, i.e. the line being edited.
    static Field* line(TBillInvoiceForm* f, const char* name) { return f->cdsDetail->field(QString::fromLatin1(name)); }
    // Lines are appended and posted in the given order; a failed ASSERT here ends only this
    // helper, not the calling test.
    static void addLines(TBillInvoiceForm* f, std::initializer_list<LineCase> lines)
    {
        for (const LineCase& l : lines) {
            ASSERT_TRUE(f->cdsDetail->append());
            if (l.item)
                line(f, "ItemID")->setInt(l.item);
            line(f, "Amt")->setMoney(Money::fromRaw(l.amtCents * 100));
            line(f, "DoneAmt")->setMoney(Money::fromRaw(l.doneCents * 100));
            ASSERT_TRUE(f->cdsDetail->post());
        }
    }
    QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = QueryValue(sql, binds);
        // Any other value is compared as its string form, so raw money columns come back as whole
        // numbers such as 1505000.
        return v.isValid() ? (v.isNull() ? QStringLiteral("<null>") : v.toString()) : QStringLiteral("<none>");
    }

    TestHome home;
    TBillInvoiceForm* income = nullptr;
    TBillInvoiceForm* expense = nullptr;
};

// Prefix put before counterparty and term messages when the bill's total and received total
// differ, i.e. something is still owed.
const QString kOwed = QStringLiteral("本单\"应收总额：\"与\"现收总额：\"不等，说明有欠款存在，");

TEST_F(InvoiceBill, SavingChecksTheBillAndItsLinesWithTheirTexts)
{
    // Each case sets the counterparty kind (OuterFlag 1 uses a trader, 0 an employee), optional
    // keys, the due date as an offset from the bill date, and the lines. For instance 100 yuan
    // with 40 received leaves 60 owed, so a trader becomes required.
    const struct {
        const char* name;
        std::initializer_list<LineCase> lines;
        int outer; // OuterFlag
        int trader;
        int emp;
        int account;
        int dueShift; // DueDate − BillDate; the term follows
        const char* message; // empty: saved
    } cases[] = {
        {"fully received, no counterparty", {{11, 10000, 10000}}, 1, 0, 0, 2, 0, ""},
        {"owed, no trader", {{11, 10000, 4000}}, 1, 0, 0, 2, 0, "\"往来单位\"不可为空。"},
        {"owed, no employee", {{11, 10000, 0}}, 0, 0, 0, 0, 0, "\"员工\"不可为空。"},
        {"owed, employee named", {{11, 10000, 0}}, 0, 0, 7, 0, 0, ""},
        {"100 with 120", {{11, 10000, 12000}}, 1, 5, 0, 2, 0, "第1行\"应收金额\"小于\"本单现收\"，不能保存。"},
        {"-100 with -120", {{11, -10000, -12000}}, 1, 5, 0, 2, 0,
            "第1行\"应收金额\"的绝对值小于\"现收金额\"的绝对值，不能保存。"},
        {"-100 with -50", {{11, -10000, -5000}}, 1, 5, 0, 2, 0, ""},
        {"100 with -50", {{11, 10000, -5000}}, 1, 5, 0, 2, 0,
            "第1行\"应收金额\"和\"现收金额\"一个为正，一个为负，这样不允许，不能保存。"},
        {"second line without item", {{11, 100, 0}, {0, 100, 0}}, 1, 5, 0, 0, 0, "第2行\"收支明细\"为空，不能保存。"},
        {"zero amount", {{11, 0, 0}}, 1, 5, 0, 0, 0, "第1行\"应收金额\"为0，不能保存。"},
        {"no lines", {}, 1, 5, 0, 0, 0, "明细表中没有记录，不能保存。"},
        {"received without account", {{11, 10000, 10000}}, 1, 0, 0, 0, 0,
            "当\"现收总额\"不为0时，\"现收账户\"不可为空。"},
        {"due before the bill", {{11, 10000, 0}}, 1, 5, 0, 0, -1, "\"收款期限\"不可以小于\"单据日期\"。"},
    };
    // One window serves every case: NewBill starts each one, and after a refusal CancelBill drops
    // the unsaved bill so the next case begins blank.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        income->NewBill();
        field(income, "OuterFlag")->setInt(c.outer);
        if (c.trader)
            field(income, "TraderID")->setInt(c.trader);
        if (c.emp)
            field(income, "EmpID")->setInt(c.emp);
        if (c.account)
            field(income, "AccountID")->setInt(c.account);
        // The due date is always written; shift -1 puts it one day before the bill date and gives
        // the due-date refusal.
        field(income, "DueDate")->setDate(QDate(2007, 8, 15).addDays(c.dueShift));
        addLines(income, c.lines);
        // Prompt texts are cleared so lastText is the message from this save alone.
        home.prompt().clear();
        const bool saved = income->SaveBill();
        const QString expected = QString::fromUtf8(c.message);
        if (expected.isEmpty()) {
            // On an expected save the last prompt text is printed to show which check refused it.
            EXPECT_TRUE(saved) << home.prompt().lastText().toStdString();
            // A saved bill is no longer new; this tells a real save from one that returned true
            // without storing.
            EXPECT_FALSE(income->IsNewBill());
        } else {
            EXPECT_FALSE(saved);
            const QString shown = home.prompt().lastText();
            // Either form is accepted because owed bills get kOwed in front of the same message.
            EXPECT_TRUE(shown == expected || shown == kOwed + expected) << shown.toStdString();
            income->CancelBill();
        }
    }
}

// The expense bill runs the same checks, with receiving words replaced by paying words in messages
// and captions.
TEST_F(InvoiceBill, TheExpenseBillSpeaksOfPaying)
{
    TBillInvoiceForm* f = openExpense();
    const struct {
        LineCase l;
        int trader;
        int account;
        const char* message;
    } cases[] = {
        {{21, 10000, 12000}, 5, 2, "第1行\"应付金额\"小于\"本单现付\"，不能保存。"},
        {{21, 10000, 0}, 0, 0, "本单\"应付总额：\"与\"现付总额：\"不等，说明有欠款存在，\"往来单位\"不可为空。"},
        {{21, 10000, 10000}, 5, 0, "当\"现付总额\"不为0时，\"现付账户\"不可为空。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        f->NewBill();
        if (c.trader)
            field(f, "TraderID")->setInt(c.trader);
        if (c.account)
            field(f, "AccountID")->setInt(c.account);
        addLines(f, {c.l});
        home.prompt().clear();
        // Every case here is refused; the third owes nothing, so its account message comes without
        // the owed prefix.
        EXPECT_FALSE(f->SaveBill());
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.message));
        f->CancelBill();
    }
    // The auto-settle button and the received column are captioned for paying as well.
    EXPECT_EQ(f->btnAutoSettle->text(), QStringLiteral("全部现付(&A)"));
    EXPECT_EQ(f->DBGridDetail->findColumn(QStringLiteral("DoneAmt"))->title(), QStringLiteral("本单现付"));
}

// With DueDate cleared the term -3 is the only date source, so it is checked on its own; the line
// owes the full 100 yuan, hence the owed prefix.
TEST_F(InvoiceBill, ANegativeTermIsRefusedWhenNoDueDateSaysOtherwise)
{
    field(income, "TraderID")->setInt(5);
    addLines(income, {{11, 10000, 0}});
    field(income, "DueDay")->setInt(-3);
    field(income, "DueDate")->clear();
    home.prompt().clear();
    EXPECT_FALSE(income->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), kOwed + QStringLiteral("\"账期\"不能为负数。"));
}

// With the option set to 30, a new bill gets term 30 and a due date 30 days after the bill date.
TEST_F(InvoiceBill, TermAndDueDateFollowEachOther)
{
    FundOptions().SetInt(Opt::RInvoDueDay, 30);
    income->NewBill();
    EXPECT_EQ(field(income, "DueDay")->asInt(), 30);
    EXPECT_EQ(field(income, "DueDate")->asDate(), QDate(2007, 9, 14));
    const struct {
        const char* set; // "date" or "day"
        int value; // days after the bill date, or the term
        int day;
        QDate due;
    } cases[] = {
        {"date", 10, 10, QDate(2007, 8, 25)},
        {"day", 0, 0, QDate(2007, 8, 15)},
        {"day", 45, 45, QDate(2007, 9, 29)},
        {"date", -2, -2, QDate(2007, 8, 13)},
    };
    // Each case writes one side and checks that both agree: a date 10 days on gives term 10, term
    // 45 gives a date 45 days on, and a date 2 days earlier gives term -2, so a negative term can
    // arise through the date.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + std::to_string(c.value));
        if (QByteArray(c.set) == "date")
            field(income, "DueDate")->setDate(QDate(2007, 8, 15).addDays(c.value));
        else
            field(income, "DueDay")->setInt(c.value);
        EXPECT_EQ(field(income, "DueDay")->asInt(), c.day);
        EXPECT_EQ(field(income, "DueDate")->asDate(), c.due);
    }
}

TEST_F(InvoiceBill, TotalsFollowTheLinesAndAutoSettleReceivesEveryLine)
{
    // Totals are rebuilt as lines post: 100 + 50 = 150 owed and 0 + 10 = 10 received, and the grid
    // footer shows the same 150.00.
    addLines(income, {{11, 10000, 0}, {12, 5000, 1000}});
    EXPECT_EQ(field(income, "TotalAmt")->asMoney(), Money::fromYuan(150));
    EXPECT_EQ(field(income, "TotalDoneAmt")->asMoney(), Money::fromYuan(10));
    EXPECT_EQ(income->DBGridDetail->footerText(income->DBGridDetail->columnIndex(QStringLiteral("Amt"))),
        QStringLiteral("150.00"));

    // AutoSettle sets each line's received amount to its own amount, 100 and 50, so the received
    // total becomes 150.
    income->AutoSettle();
    EXPECT_EQ(line(income, "DoneAmt")->valueAt(0).value<Money>(), Money::fromYuan(100));
    EXPECT_EQ(line(income, "DoneAmt")->valueAt(1).value<Money>(), Money::fromYuan(50));
    EXPECT_EQ(field(income, "TotalDoneAmt")->asMoney(), Money::fromYuan(150));
    EXPECT_EQ(income->DBGridDetail->footerText(income->DBGridDetail->columnIndex(QStringLiteral("DoneAmt"))),
        QStringLiteral("150.00"));

    // Deleting the first line leaves the 50-yuan line, so both totals fall to 50; the item
    // column's footer carries the total label instead of a number.
    income->cdsDetail->first();
    ASSERT_TRUE(income->DeleteLine());
    EXPECT_EQ(field(income, "TotalAmt")->asMoney(), Money::fromYuan(50));
    EXPECT_EQ(field(income, "TotalDoneAmt")->asMoney(), Money::fromYuan(50));
    EXPECT_EQ(income->DBGridDetail->footerText(income->DBGridDetail->columnIndex(QStringLiteral("ItemName"))),
        QStringLiteral("合计"));
}

// Two users on one set of books: what another user saved or deleted while
// the bill was open here is neither overwritten nor brought back.
TEST_F(InvoiceBill, ABillAnotherUserSavedOrDeletedMeanwhileIsNotOverwritten)
{
    // Fully received with account 2, so the bill saves without a trader.
    field(income, "AccountID")->setInt(2);
    addLines(income, {{11, 10000, 10000}});
    ASSERT_TRUE(income->SaveBill()) << home.prompt().lastText().toStdString();
    // The key is taken after the first save and reused by every case below.
    const int key = field(income, "KeyID")->asInt();
    const struct {
        const char* name;
        const char* otherUser;
        const char* mine; // the remark typed here
        const char* message;
        const char* remarkAfter; // <none>: the bill is gone
    } cases[] = {
        {"mine alone", "", "改一", "", "改一"},
        {"saved by another user", "update M_RInvo set RowVersion=RowVersion+1, Remark='别人改的' where KeyID=?", "改二",
            "保存数据失败：当前单据已被其他用户修改，请关闭后重新打开再修改。", "别人改的"},
        {"deleted by another user", "delete from M_RInvo where KeyID=?", "改三",
            "保存数据失败：当前单据已被其他用户删除。", "<none>"},
    };
    // Each case reloads the bill so its row version is current; another user's statement then runs
    // between this load and this save.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        income->LoadBill(key);
        if (*c.otherUser) {
            // Raising RowVersion stands for another user's save; the delete removes the bill
            // outright.
            ASSERT_TRUE(ExecSQL(QString::fromUtf8(c.otherUser), {key}));
        }
        income->EditMaster();
        field(income, "Remark")->setString(QString::fromUtf8(c.mine));
        home.prompt().clear();
        EXPECT_EQ(income->SaveBill(), !*c.message);
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(scalar("select Remark from M_RInvo where KeyID=?", {key}), QString::fromUtf8(c.remarkAfter));
    }
}

TEST_F(InvoiceBill, ChoosingATraderBringsItsDepartmentAndPerson)
{
    // Department cleared first so the 3 read back can only come from the trader.
    field(income, "DeptID")->clear();
    field(income, "TraderID")->setInt(5);
    EXPECT_EQ(field(income, "DeptID")->asInt(), 3);
    EXPECT_EQ(field(income, "RepID")->asInt(), 7);
    // The form remembers the last trader chosen.
    EXPECT_EQ(income->LastTraderID(), 5);
    field(income, "TraderID")->setInt(6); // no department of its own: the bill's stays
    EXPECT_EQ(field(income, "DeptID")->asInt(), 3);
    // The template name follows the counterparty kind: _Trad with a trader, _Null with none, _Emp
    // with an employee.
    EXPECT_EQ(income->GetTemplateTypeName(), QStringLiteral("BillRInvoForm_Trad"));

    // Switching 对外业务 clears the other party and shows the other box.
    field(income, "OuterFlag")->setInt(0);
    // Turning the flag off empties the trader and swaps the visible lookup to the employee box;
    // turning it back empties the employee.
    EXPECT_TRUE(field(income, "TraderID")->isNull());
    EXPECT_TRUE(income->DBLkupEmpID->isVisibleTo(income));
    EXPECT_FALSE(income->DBLkupTraderID->isVisibleTo(income));
    EXPECT_EQ(income->GetTemplateTypeName(), QStringLiteral("BillRInvoForm_Null"));
    field(income, "EmpID")->setInt(7);
    EXPECT_EQ(income->GetTemplateTypeName(), QStringLiteral("BillRInvoForm_Emp"));
    field(income, "OuterFlag")->setInt(1);
    EXPECT_TRUE(field(income, "EmpID")->isNull());
    EXPECT_TRUE(income->DBLkupTraderID->isVisibleTo(income));
}

TEST_F(InvoiceBill, ALockedCounterpartyCannotBeChanged)
{
    // Locking disables the flag box and makes the trader lookup read-only.
    income->LockCounterparty(true);
    EXPECT_FALSE(income->DBCheckOuterFlag->isEnabled());
    EXPECT_TRUE(income->DBLkupTraderID->isReadOnly());
    // ModalDriver records each dialog shown; emitting the ellipsis signal directly skips the
    // read-only box, so only the form's own handling can refuse the picker.
    ModalDriver driver;
    emit income->DBLkupTraderID->ellipsisClicked();
    EXPECT_TRUE(driver.shown.isEmpty()) << "no picker while locked";
    income->LockCounterparty(false);
    EXPECT_TRUE(income->DBCheckOuterFlag->isEnabled());
    EXPECT_FALSE(income->DBLkupTraderID->isReadOnly());
}

TEST_F(InvoiceBill, ABillACollectionRefersToCannotBeAntiAuditedOrReversed)
{
    field(income, "TraderID")->setInt(5);
    addLines(income, {{11, 10000, 0}});
    ASSERT_TRUE(income->SaveBill());
    // Saved and audited with 100 yuan owed, so a collection can refer to its line.
    ASSERT_TRUE(income->AuditBill());
    const int key = income->CurrentKeyID();
    // The line's SecID together with the bill key is what a collection line refers to through
    // RefKeyID and RefSecID.
    const int sec = int(line(income, "SecID")->asInt());
    ASSERT_TRUE(ExecSQL("insert into M_Coll(KeyID, BillCode, BillDate) values(50, '2007-08-0001', '2007-08-20')"));
    ASSERT_TRUE(ExecSQL(
        "insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values(50, 1, 1, ?, ?, 10000)", {key, sec}));
    home.prompt().clear();
    // Both actions are refused with their own message, and the stored AudiFlag stays 1.
    EXPECT_FALSE(income->AntiAuditBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"收款单\"引用，不可以反审核。"));
    EXPECT_FALSE(income->ReverseBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("当前单据已被后续的\"收款单\"引用，不可以被冲红。"));
    EXPECT_EQ(scalar("select AudiFlag from M_RInvo where KeyID=?", {key}), QStringLiteral("1"));

    // Once the reference is gone, Yes is set as the answer to any question asked and anti-audit
    // succeeds.
    ExecSQL("delete from M_CollS where KeyID=50");
    home.prompt().answerButton(MsgButton::Yes);
    EXPECT_TRUE(income->AntiAuditBill()) << home.prompt().lastText().toStdString();
}

TEST_F(InvoiceBill, AuditingAsksForTheCounterpartyOfWhatIsOwed)
{
    // A bill stored without its trader (as an older version could leave it).
    field(income, "TraderID")->setInt(5);
    addLines(income, {{11, 10000, 0}});
    ASSERT_TRUE(income->SaveBill());
    // TraderID is cleared in the database and the bill reloaded, so BeforeAudit sees a stored bill
    // that still owes 100 yuan with no counterparty.
    ExecSQL("update M_RInvo set TraderID=null where KeyID=?", {income->CurrentKeyID()});
    income->LoadBill(income->CurrentKeyID());
    home.prompt().clear();
    EXPECT_FALSE(income->BeforeAudit());
    EXPECT_EQ(home.prompt().lastText(), kOwed + QStringLiteral("\"往来单位\"不可为空。"));
}

TEST_F(InvoiceBill, TheWindowsAreRegisteredForTheMenuAndForOpeningByType)
{
    // Registration lets OpenBillByType map type 10 to the income window and type 30 to the expense
    // window.
    RegisterBillsWindows();
    field(income, "TraderID")->setInt(5);
    addLines(income, {{11, 10000, 0}});
    ASSERT_TRUE(income->SaveBill());
    const int key = income->CurrentKeyID();
    // Type 10 with the saved key returns the income window already open rather than a new one.
    QWidget* w = OpenBillByType(10, key);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, income) << "the open window of the type shows the bill";
    QWidget* p = OpenBillByType(30, -1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), QStringLiteral("BillPInvoForm"));
    // Kept in expense so TearDown deletes the window the registry opened.
    expense = dynamic_cast<TBillInvoiceForm*>(p);
    // The component name is the class name without its leading T.
    EXPECT_EQ(WindowRegistry::componentNameOf(QStringLiteral("TBillRInvoForm")), QStringLiteral("BillRInvoForm"));
}

TEST_F(InvoiceBill, PrintQueriesGiveTheNamesTheTemplatesRead)
{
    field(income, "TraderID")->setInt(5);
    field(income, "AccountID")->setInt(2);
    addLines(income, {{11, 10000, 4000}});
    ASSERT_TRUE(income->SaveBill());
    // Opening print data fills both print queries; the detail one resolves item 11 to its name,
    // and the master one resolves account 2 and department 3 to theirs.
    ASSERT_TRUE(income->OpenPrintData());
    for (const char* name : {"RowNo", "ItemName", "Brief", "Amt", "DoneAmt"})
        EXPECT_TRUE(income->qryDetailPrint->hasField(QString::fromLatin1(name))) << name;
    EXPECT_EQ(income->qryDetailPrint->field(QStringLiteral("ItemName"))->asString(), QStringLiteral("房租"));
    for (const char* name : {"DeptName", "RepName", "SettleName", "AccountName", "TotalAmt", "DueDate"})
        EXPECT_TRUE(income->qryMasterPrint->hasField(QString::fromLatin1(name))) << name;
    EXPECT_EQ(income->qryMasterPrint->field(QStringLiteral("AccountName"))->asString(), QStringLiteral("现金"));
    EXPECT_EQ(income->qryMasterPrint->field(QStringLiteral("DeptName"))->asString(), QStringLiteral("销售部"));
}

// Picks the row of `key` in the pick-from-list dialog and presses 确定.
ModalDriver::Handler pick(int key)
{
    // The cast relies on the dialog being the pick-from-list form; locate moves its list to the
    // row whose KeyID matches, and clicking btnOk closes with that row chosen.
    return [key](QDialog* d) {
        auto* picker = static_cast<TFindBaseForm*>(d);
        EXPECT_TRUE(picker->list()->locate(QStringLiteral("KeyID"), key));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    };
}

TEST_F(InvoiceBill, AnIncomeBillEnteredThroughTheWindowIsStoredWhole)
{
    // Key events and focus go to the active window, so activation is waited for before typing.
    QApplication::setActiveWindow(income);
    ASSERT_TRUE(QTest::qWaitForWindowActive(income));
    ModalDriver driver;
    // Handlers are used in the order dialogs open: trader 5 and account 2 from the two ellipsis
    // clicks, then items 11 and 12 from the two F7 presses.
    driver.then(pick(5)).then(pick(2)).then(pick(11)).then(pick(12));

    // The trader and the account through their selection windows.
    QTest::mouseClick(income->DBLkupTraderID->ellipsisButton(), Qt::LeftButton);
    QTest::mouseClick(income->DBLkupAccountID->ellipsisButton(), Qt::LeftButton);
    EXPECT_EQ(income->DBLkupTraderID->text(), QStringLiteral("华强公司"));
    // Picking trader 5 through its dialog fills department 3 just as setting the field does.
    EXPECT_EQ(field(income, "DeptID")->asInt(), 3) << "the trader's department comes with it";

    // The account box tells where the cash goes.
    // A picker takes the window's activation with it (offscreen nothing gives it back).
    auto activate = [this] {
        QApplication::setActiveWindow(income);
        EXPECT_TRUE(QTest::qWaitForWindowActive(income));
    };
    activate();
    // Focusing the account box puts its tip in the status bar.
    income->DBLkupAccountID->setFocus();
    EXPECT_EQ(income->StatusBarTip->text(),
        QStringLiteral("操作提示：当\"现收总额\"不为0时，此处选择的\"资金账户\"为现收总额存入的账户。"));

    // The lines: Down opens one, F7 on the item column picks the item, the
    // amounts are typed into their cells.
    DBGrid* grid = income->DBGridDetail;
    // Index of the named column on the grid's current row.
    auto cell = [grid](const char* column) {
        return grid->model()->index(grid->currentIndex().row(), grid->columnIndex(QString::fromLatin1(column)));
    };
    // Selects a cell and sends one character at a time; the first opens the cell editor, later
    // ones reach whichever widget holds focus, and Return commits the cell.
    auto type = [&](const char* column, const char* text) {
        grid->setCurrentIndex(cell(column));
        // Key by key as a keyboard (or an input method) gives them; the first
        // opens the cell's editor, which takes the rest.
        for (const QChar ch : QString::fromUtf8(text)) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_Return);
    };
    grid->setFocus();
    // Down on the empty grid opens the first line.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(income->cdsDetail->recordCount(), 1);
    grid->setCurrentIndex(cell("ItemName"));
    // F7 on the item column opens the item picker, answered by pick(11).
    QTest::keyClick(grid, Qt::Key_F7);
    activate();
    // 100 owed and 40 received on line one leave 60 owed.
    type("Amt", "100");
    type("DoneAmt", "40");
    activate();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(income->cdsDetail->recordCount(), 2);
    grid->setCurrentIndex(cell("ItemName"));
    QTest::keyClick(grid, Qt::Key_F7);
    activate();
    // Only the second line gets a typed brief; the first keeps the item's default brief.
    type("Brief", "七月利息");
    // The third decimal does not survive: 50.505 is kept as 50.50 (raw 505000), so the total shows
    // 150.50.
    type("Amt", "50.505");
    // All four handlers were used and no other dialog appeared.
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(',').toStdString();
    EXPECT_EQ(income->DBEditTotalAmt->text(), QStringLiteral("150.50"));
    EXPECT_EQ(income->DBEditTotalDoneAmt->text(), QStringLiteral("40.00"));

    ASSERT_TRUE(income->btnSave->isEnabled());
    // The buttons run the same save and audit; an empty prompt list means neither step refused or
    // asked anything.
    QTest::mouseClick(income->btnSave, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    ASSERT_FALSE(income->IsNewBill());
    QTest::mouseClick(income->btnAuditing, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();

    const int key = income->CurrentKeyID();
    // Expected: trader 5, flag 1, department 3 and person 7 from the trader, account 2, totals raw
    // 1505000 (150.50) and 400000 (40.00), term 0 so the due date equals the bill date, and
    // operator 1.
    EXPECT_EQ(scalar("select BillCode || '|' || BillDate || '|' || TraderID || '|' || OuterFlag || '|' || DeptID"
                     " || '|' || RepID || '|' || AccountID || '|' || TotalAmt || '|' || TotalDoneAmt || '|' || DueDay"
                     " || '|' || DueDate || '|' || TradTempFlag || '|' || ModiOpID from M_RInvo where KeyID=?",
                  {key}),
        QStringLiteral("2007-08-0001|2007-08-15|5|1|3|7|2|1505000|400000|0|2007-08-15|0|1"));
    EXPECT_EQ(scalar("select AudiFlag || '|' || AudiOpID from M_RInvo where KeyID=?", {key}), QStringLiteral("1|1"));
    EXPECT_NE(scalar("select AudiDate from M_RInvo where KeyID=?", {key}), QStringLiteral("<null>"));
    QStringList stored;
    QSqlQuery q(LinkData().UserDB());
    q.prepare(QStringLiteral(
        "select RowNo, ItemID, Brief, Amt, DoneAmt, FnshAmt from M_RInvoS where KeyID=? order by RowNo"));
    q.addBindValue(key);
    ASSERT_TRUE(q.exec());
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 6; ++i)
            row << q.value(i).toString();
        stored << row.join('|');
    }
    // Line one's brief is item 11's default brief; FnshAmt is 0 on both lines.
    EXPECT_EQ(stored.join(' '), QStringLiteral("1|11|收房租|1000000|400000|0 2|12|七月利息|505000|0|0"));
}

// Line amounts typed into the grid as a user types them: the total of the
// lines (and what stays owed) never passes the 64-bit range. An amount that
// would take it past is refused with a warning and not stored; one at the
// edge of what a box takes is stored exactly; lines set past the range some
// other way are refused at saving, and nothing is saved.
TEST_F(InvoiceBill, LineAmountsWhoseTotalWouldPassTheRangeAreRefused)
{
    const QString tooLarge = QStringLiteral("\"应收金额\"的金额过大，合计超出了允许的范围。");
    const QString doneTooLarge = QStringLiteral("\"本单现收\"的金额过大，合计超出了允许的范围。");
    const QString range = QStringLiteral("应收金额必须是-922,337,203,685,476.99至922,337,203,685,476.99之间的数值。");
    struct Typed {
        int line; // 1-based; a new line is opened with Down when it is one more than there are
        const char* column;
        const char* text;
    };
    // Totals are raw units of 1/10000 yuan, so 900 trillion yuan is 9e18 raw; two such lines would
    // make 1.8e19, beyond the 64-bit maximum of 9223372036854775807, so the second entry is
    // refused and the total stays 9e18.
    const struct {
        const char* name;
        QList<Typed> typed;
        QString message; // the warning of the last entry, empty: all taken
        qint64 totalAmt, totalDone; // raw, after the entries
    } cases[] = {
        {"two lines of 900 trillion yuan", {{1, "Amt", "900000000000000"}, {2, "Amt", "900000000000000"}}, tooLarge,
            9000000000000000000, 0},
        {"one line at the edge of a box", {{1, "Amt", "922337203685476.99"}}, QString(), 9223372036854769900, 0},
        {"one cent past it", {{1, "Amt", "922337203685477"}}, range, 0, 0},
        {"a credit line brings the total back",
            {{1, "Amt", "900000000000000"}, {2, "Amt", "-900000000000000"}, {3, "Amt", "900000000000000"}}, QString(),
            9000000000000000000, 0},
        {"the edited line is counted once", {{1, "Amt", "900000000000000"}, {1, "Amt", "922337203685476.99"}},
            QString(), 9223372036854769900, 0},
        {"received on the spot past the range", {{1, "DoneAmt", "900000000000000"}, {2, "DoneAmt", "900000000000000"}},
            doneTooLarge, 0, 9000000000000000000},
        {"what stays owed past the range",
            {{1, "Amt", "900000000000000"}, {2, "Amt", "-900000000000000"}, {2, "DoneAmt", "-900000000000000"},
                {3, "Amt", "900000000000000"}},
            tooLarge, 0, -9000000000000000000},
    };
    QApplication::setActiveWindow(income);
    ASSERT_TRUE(QTest::qWaitForWindowActive(income));
    DBGrid* grid = income->DBGridDetail;
    // Every case starts from a cancelled, fresh bill with no prompt texts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        income->CancelBill();
        income->NewBill();
        home.prompt().clear();
        for (const Typed& t : c.typed) {
            grid->setFocus();
            // When the target line is one past the last, the last row is selected and Down opens a
            // new line.
            if (t.line > income->cdsDetail->recordCount()) {
                grid->setCurrentIndex(grid->model()->index(income->cdsDetail->recordCount() - 1, 1));
                QTest::keyClick(grid, Qt::Key_Down);
            }
            ASSERT_EQ(income->cdsDetail->recordCount(), std::max(t.line, 1));
            // The target cell is selected and filled key by key, then committed with Return, as in
            // the window test.
            grid->setCurrentIndex(grid->model()->index(t.line - 1, grid->columnIndex(QString::fromLatin1(t.column))));
            for (const QChar ch : QString::fromLatin1(t.text)) {
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
            QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_Return);
        }
        // A refused entry leaves exactly one warning; an accepted sequence leaves none.
        EXPECT_EQ(home.prompt().texts(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
        // Worked case: amounts 9e18 and -9e18 with -9e18 received on line two give totals 0 and
        // -9e18, so 9e18 is owed; a third 9e18 line would make 1.8e19 owed and is refused, leaving
        // the amount total at 0.
        EXPECT_EQ(field(income, "TotalAmt")->asMoney().raw(), c.totalAmt);
        EXPECT_EQ(field(income, "TotalDoneAmt")->asMoney().raw(), c.totalDone);
        // The box text is compared only where a total exists; Money's format gives the expected
        // text.
        if (c.totalAmt != 0) {
            EXPECT_EQ(income->DBEditTotalAmt->text(), Money::fromRaw(c.totalAmt).format());
        }
    }
    income->CancelBill();

    // Set past the range without the grid (as a program might): saving says
    // why and writes nothing.
    income->NewBill();
    field(income, "TraderID")->setInt(5);
    // 9e16 cents times 100 is 9e18 raw per line; their sum would overflow, so TotalAmt is left
    // null and saving fails with the warning before any row is written.
    addLines(income, {{11, 90000000000000000, 0}, {12, 90000000000000000, 0}});
    EXPECT_TRUE(field(income, "TotalAmt")->isNull()) << "no total rather than a wrapped one";
    home.prompt().clear();
    EXPECT_FALSE(income->SaveBill());
    EXPECT_EQ(home.prompt().lastText(), tooLarge);
    EXPECT_EQ(scalar("select count(*) from M_RInvo"), QStringLiteral("0"));
    EXPECT_EQ(scalar("select count(*) from M_RInvoS"), QStringLiteral("0"));
}

// The credit term typed in its box: the due date it gives stays within the
// dates a date box takes (1900-01-01 to 9999-12-31); a longer term is refused
// with a warning and the term and due date stay as they were.
TEST_F(InvoiceBill, ATermIsTakenOnlyWhileItsDueDateIsADateThereIs)
{
    // From the bill date 2007-08-15: 2,919,156 days to 9999-12-31, 39,307 back to 1900-01-01.
    const QString refusal
        = QStringLiteral("\"账期\"必须是-39,307至2,919,156之间的整数，\"收款期限\"才在1900-01-01至9999-12-31之间。");
    // From the bill date 2919156 is the longest term taken; one day more is refused, and term and
    // due date keep their previous values.
    const struct {
        const char* typed;
        bool taken;
        QDate due; // when taken
    } cases[] = {
        {"2919156", true, QDate(9999, 12, 31)},
        {"2919157", false, {}},
        {"2147483647", false, {}},
        {"30", true, QDate(2007, 9, 14)},
        {"-39307", true, QDate(1900, 1, 1)},
        {"-39308", false, {}},
    };
    QApplication::setActiveWindow(income);
    ASSERT_TRUE(QTest::qWaitForWindowActive(income));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Values before the entry, compared after a refusal to show nothing changed.
        const qint64 termBefore = field(income, "DueDay")->asInt();
        const QDate dueBefore = field(income, "DueDate")->asDate();
        home.prompt().clear();
        income->DBEditDueDay->setFocus();
        // Selecting all makes the typed text replace the current term.
        income->DBEditDueDay->selectAll();
        QTest::keyClicks(income->DBEditDueDay, QString::fromLatin1(c.typed));
        QTest::keyClick(income->DBEditDueDay, Qt::Key_Return);
        EXPECT_EQ(home.prompt().texts(), c.taken ? QStringList() : QStringList {refusal});
        EXPECT_EQ(field(income, "DueDay")->asInt(), c.taken ? QString::fromLatin1(c.typed).toLongLong() : termBefore);
        EXPECT_EQ(field(income, "DueDate")->asDate(), c.taken ? c.due : dueBefore);
        // After a refusal the box shows the kept term again, not the rejected text.
        EXPECT_EQ(income->DBEditDueDay->text(), QString::number(field(income, "DueDay")->asInt()));
    }

    // The longest term is saved with its due date.
    income->DBEditDueDay->setFocus();
    income->DBEditDueDay->selectAll();
    // The longest term is entered once more so the saved row carries it together with the last
    // possible date.
    QTest::keyClicks(income->DBEditDueDay, QStringLiteral("2919156"));
    QTest::keyClick(income->DBEditDueDay, Qt::Key_Return);
    field(income, "TraderID")->setInt(5);
    addLines(income, {{11, 10000, 0}});
    home.prompt().clear();
    ASSERT_TRUE(income->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(scalar("select DueDay || '|' || DueDate from M_RInvo where KeyID=?", {income->CurrentKeyID()}),
        QStringLiteral("2919156|9999-12-31"));

    // A term set past the dates in code is refused the same way and the
    // post that carries it stops.
    income->NewBill();
    home.prompt().clear();
    // Set in code, the term is refused with the same text, and term and due date return to the new
    // bill's 0 and bill date.
    field(income, "DueDay")->setInt(2147483647);
    EXPECT_EQ(home.prompt().lastText(), refusal);
    EXPECT_EQ(field(income, "DueDay")->asInt(), 0);
    EXPECT_EQ(field(income, "DueDate")->asDate(), QDate(2007, 8, 15));
}

// Both windows with a bill of several lines, pictured for looking at.
TEST_F(InvoiceBill, BothWindowsShowABillOfSeveralLinesUnclipped)
{
    // The expense window is opened and a second expense item added so its picture has two kinds of
    // lines.
    openExpense();
    ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(22, '04', '差旅费', 0, 1)");
    ListData().RefreshLookups(QStringLiteral("T_Item"));
    const struct {
        TBillInvoiceForm* form;
        std::initializer_list<LineCase> lines;
        const char* file;
    } cases[] = {
        {income, {{11, 1200000, 1200000}, {12, 35050, 0}, {11, 800000, 300000}}, "BillRInvoForm.png"},
        {expense, {{21, 45000, 45000}, {22, 268000, 0}, {21, 12000, 12000}, {22, 99000, 0}}, "BillPInvoForm.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each form gets trader 5, account 2, a remark and its lines, and is saved before it is
        // measured.
        field(c.form, "TraderID")->setInt(5);
        field(c.form, "AccountID")->setInt(2);
        field(c.form, "Remark")->setString(QStringLiteral("八月份结算"));
        addLines(c.form, c.lines);
        ASSERT_TRUE(c.form->SaveBill()) << home.prompt().lastText().toStdString();
        c.form->UpdateStateDisplay();
        // Fixed size, then pending events are processed so the layout is settled before positions
        // are read.
        c.form->resize(780, 500);
        QApplication::processEvents();
        // Every control of the master panel and the buttons lie inside the window
        // and do not overlap one another.
        QList<QWidget*> placed;
        // Visible direct children of the master panel, plus the buttons, grid, remark and
        // department boxes, are the controls measured.
        for (QWidget* w : c.form->PanelMaster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                placed << w;
        }
        for (QWidget* w : {static_cast<QWidget*>(c.form->btnAutoSettle), static_cast<QWidget*>(c.form->btnMultiFun),
                 static_cast<QWidget*>(c.form->btnSave), static_cast<QWidget*>(c.form->DBGridDetail),
                 static_cast<QWidget*>(c.form->DBEditRemark), static_cast<QWidget*>(c.form->DBLkupDeptID)})
            placed << w;
        for (QWidget* w : placed) {
            // Each rectangle is mapped to form coordinates and must lie inside the form; a label
            // narrower than its size hint would cut its text.
            const QRect r(w->mapTo(c.form, QPoint(0, 0)), w->size());
            EXPECT_TRUE(c.form->rect().contains(r)) << w->objectName().toStdString();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << "clipped " << w->objectName().toStdString();
            }
        }
        // Each pair is compared once, since j starts after i.
        for (int i = 0; i < placed.size(); ++i) {
            for (int j = i + 1; j < placed.size(); ++j) {
                const QRect a(placed[i]->mapTo(c.form, QPoint(0, 0)), placed[i]->size());
                const QRect b(placed[j]->mapTo(c.form, QPoint(0, 0)), placed[j]->size());
                EXPECT_FALSE(a.intersects(b))
                    << placed[i]->objectName().toStdString() << " / " << placed[j]->objectName().toStdString();
            }
        }
        // The directory is created before the picture is written, so the first run also saves it.
        QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
        EXPECT_TRUE(c.form->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/") + QString::fromLatin1(c.file)));
    }
}

} // namespace
