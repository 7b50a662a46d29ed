// The repayments of borrowed and lent money: which bills the selection offers,
// the checks of the lines with their exact texts, the repaid amount the
// borrowing keeps through saving, voiding and deleting, the follow-up refusal
// on the borrowing, a repayment entered as a user would, and pictures of both
// windows.
#include "BillRepayForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>

#include "AppOptions.h"
#include "BillBrwLndForm.h"
#include "BillsWindows.h"
#include "Clock.h"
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
#include "Report.h"
#include "SeleBrwLndForm.h"
#include "TestHome.h"
#include "WindowRegistry.h"

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}
// Lets gtest print a string list as its items in braces, joined by commas, so a failed comparison
// of listed rows or stored lines shows every row on both sides.
static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace {

// The two sides: what is repaid and the words that name it.
struct Side {
    const char* name;
    // Chooses the lending windows (TBillLRepayForm, TBillLendForm) over the borrowing ones in
    // openRepay and in the anti-audit test.
    bool lending;
    // The table addLoan writes bills into and fnshAmt reads the repaid amount from.
    const char* loanTable;
    const char* repayTable;
    // Lines table of the repayment; each line's RefKeyID holds the KeyID of a bill in loanTable.
    const char* linesTable;
    const char* dialog; // the selection's object name
    const char* refTitle; // the lines' and the selection's amount title
    const char* followUp; // the repayment as the borrowing (lending) names it
};

// Index 0 is the borrowing side and 1 the lending side; the tests that use a single side take
// index 0.
const Side kSides[] = {
    {"borrowing", false, "M_Borrow", "M_BRepay", "M_BRepayS", "SeleBorrowForm", "借入金额", "还出单"},
    {"lending", true, "M_Lend", "M_LRepay", "M_LRepayS", "SeleLendForm", "借出金额", "还入单"},
};

// A borrowing (lending) bill as the cases give it; amounts in yuan.
struct Loan {
    int key;
    const char* code;
    const char* date;
    int outer; // 1 trader, 0 employee
    int party; // TraderID or EmpID
    // 1 marks an audited bill; the selection offers only audited bills.
    int audited;
    int red; // RedFlag
    // Converted by yuan() to the stored form; it may be negative, as for a reversing bill or a
    // bill of -1000.
    qint64 total;
};

// Amounts are stored in ten-thousandths of a yuan and read back as text, so 5000 becomes
// "50000000", the form fnshAmt returns.
QString yuan(qint64 y)
{
    return QString::number(y * 10000);
}

// Each test gets a fresh account set with one item, department, account, two employees and two
// traders. Bills are inserted straight into the tables, and the repayment windows are driven while
// ModalDriver answers the dialogs they open.
class RepayBill : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Repay"));
        // The login work date and the clock are fixed to the same day. This makes new bill codes,
        // bill dates and the selection's AccDays the same on every run: a bill dated 45 days
        // earlier lists 45.
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        Clock::setFixedDate(QDate(2007, 8, 15));
        // Opt::SameMakeAudi is set to 1 before any window opens.
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        // Item 11 is the ItemID every bill from addLoan carries; its name comes back as the lines'
        // and the print's ItemName.
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '短期借款', 1, 1)");
        ExecSQL("insert into T_Dept(KeyID, Code, Name) values(3, '0001', '财务部')");
        ExecSQL("insert into T_Emp(KeyID, Code, Name) values(7, '001', '张三')");
        ExecSQL("insert into T_Emp(KeyID, Code, Name) values(8, '002', '李四')");
        // Trader 5 carries DeptID 3 and RepID 7. Choosing it fills the repayment's department and
        // representative, which the stored row and the print both show.
        ExecSQL("insert into T_Trader(KeyID, Code, Name, DeptID, RepID) values(5, '0001', '华强公司', 3, 7)");
        // Trader 6 has no department or representative; it only supplies a second trader whose
        // bills must stay out of trader 5's selection.
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(6, '0002', '远方公司')");
        // Account 2 is the AccountID of every bill inserted here and of every repayment the tests
        // save.
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        // Refreshes the lookups so the windows' lookups include the rows just inserted.
        for (const char* t : {"T_Item", "T_Dept", "T_Emp", "T_Trader", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
    }
    // Deletes the windows this test opened, then puts the real clock back so later tests are not
    // held to the fixed date.
    void TearDown() override
    {
        // QPointer turns null once its window is destroyed elsewhere, so a window that is already
        // gone is skipped rather than deleted twice.
        for (QWidget* w : owned) {
            if (w) {
                // Delete-on-close is turned off first so that this delete is the only thing that
                // destroys the window.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        Clock::reset();
    }

    TBillRepayBaseForm* openRepay(const Side& side)
    {
        // The lending side gets a lend-repayment window and the borrowing side a borrow-repayment
        // window; both are handled through the shared base class.
        TBillRepayBaseForm* f = side.lending ? static_cast<TBillRepayBaseForm*>(CreateBillForm<TBillLRepayForm>())
                                             : static_cast<TBillRepayBaseForm*>(CreateBillForm<TBillBRepayForm>());
        // Recorded so TearDown deletes it.
        owned << f;
        // Shown before NewBill so the window can take mouse clicks, focus and keys and can be
        // pictured.
        f->show();
        f->NewBill();
        return f;
    }
    void addLoan(const Side& side, const Loan& l)
    {
        // Every bill starts with FnshAmt 0, item 11, account 2 and a fixed due date. Only
        // addEarlierRepay's lines raise FnshAmt.
        const QString sql = QStringLiteral("insert into %1(KeyID, BillCode, BillDate, AudiFlag, RedFlag, OuterFlag, "
                                           "TraderID, EmpID, ItemID, TotalAmt, DueDate, AccountID, FnshAmt) "
                                           "values(?, ?, ?, ?, ?, ?, ?, ?, 11, ?, '2007-12-31', 2, 0)")
                                .arg(QString::fromLatin1(side.loanTable));
        // TraderID is bound only for a trader's bill (outer 1) and EmpID only for an employee's;
        // the other stays null. A failed insert stops only this helper, not the test.
        ASSERT_TRUE(ExecSQL(sql,
            {l.key, QString::fromLatin1(l.code), QString::fromLatin1(l.date), l.audited, l.red, l.outer,
                l.outer ? QVariant(l.party) : QVariant(), l.outer ? QVariant() : QVariant(l.party), yuan(l.total)}));
    }
    // An earlier repayment of `amount` on the bill `loanKey`, stored as the
    // program stores one (its lines raise the bill's FnshAmt).
    void addEarlierRepay(const Side& side, int key, int loanKey, qint64 amount, int trader = 5)
    {
        // The code is a fixed prefix plus the key padded to four digits: key 151 gives "...-0151",
        // so it never equals a loan code from the cases.
        ASSERT_TRUE(ExecSQL(QStringLiteral("insert into %1(KeyID, BillCode, BillDate, AudiFlag, OuterFlag, TraderID, "
                                           "AccountID, TotalAmt) values(?, ?, '2007-07-20', 1, 1, ?, 2, ?)")
                                .arg(QString::fromLatin1(side.repayTable)),
            {key, QStringLiteral("2007-07-%1").arg(key, 4, 10, QLatin1Char('0')), trader, yuan(amount)}));
        // One line, SecID 1 and RowNo 1, repays `amount` on loanKey; it equals the master's
        // TotalAmt.
        ASSERT_TRUE(ExecSQL(QStringLiteral("insert into %1(KeyID, SecID, RowNo, RefKeyID, Amt) values(?, 1, 1, ?, ?)")
                                .arg(QString::fromLatin1(side.linesTable)),
            {key, loanKey, yuan(amount)}));
    }
    // Returns FnshAmt as text in ten-thousandths, so it compares with yuan() or with a plain
    // number such as "32000000".
    QString fnshAmt(const Side& side, int loanKey)
    {
        return QueryValue(
            QStringLiteral("select FnshAmt from %1 where KeyID=?").arg(QString::fromLatin1(side.loanTable)), {loanKey})
            .toString();
    }
    // Reads the current record of the master dataset; line() below reads the current record of the
    // detail dataset.
    static Field* field(TBillRepayBaseForm* f, const char* name)
    {
        return f->cdsMaster->field(QString::fromLatin1(name));
    }
    static Field* line(TBillRepayBaseForm* f, const char* name)
    {
        return f->cdsDetail->field(QString::fromLatin1(name));
    }

    // Waits until the driver has seen `count` dialogs (a choice of counterparty
    // opens the selection once the event loop turns).
    static void waitForDialogs(ModalDriver& driver, int count)
    {
        // Polls at most 100 times, 5 ms apart, and stops once `count` dialogs have been seen. It
        // does not fail by itself; callers check pending().
        for (int i = 0; i < 100 && driver.shown.size() < count; ++i)
            QTest::qWait(5);
    }
    // Chooses the counterparty of a new repayment; the selection opens at once
    // and `handler` answers it.
    void chooseParty(TBillRepayBaseForm* f, int outer, int party, ModalDriver::Handler handler)
    {
        // The driver lives only inside this call, so a dialog that opens after the call returns is
        // not answered by it.
        ModalDriver driver;
        driver.then(std::move(handler));
        // OuterFlag is written only when it differs. Changing it runs the side-change handling,
        // which asks before clearing lines, as ChangingSidesWithLinesAsksBeforeTheLinesGo shows.
        if (outer != field(f, "OuterFlag")->asInt())
            field(f, "OuterFlag")->setInt(outer);
        // Writing the trader or employee opens the selection. The wait is needed because the
        // selection appears only after the event loop turns.
        field(f, outer ? "TraderID" : "EmpID")->setInt(party);
        waitForDialogs(driver, 1);
        // pending() 0 means the handler was used, so the selection really opened.
        EXPECT_EQ(driver.pending(), 0) << "choosing the counterparty opens the selection";
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(',').toStdString();
    }
    // 选择单据 pressed, `handler` answering the dialog.
    static void select(TBillRepayBaseForm* f, ModalDriver::Handler handler)
    {
        ModalDriver driver;
        driver.then(std::move(handler));
        // SelectLines runs the dialog before it returns, so no wait is needed, unlike chooseParty.
        f->SelectLines();
        EXPECT_EQ(driver.pending(), 0);
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(',').toStdString();
    }
    // Ticks the bills of `codes` in the dialog's grid with the mouse and presses 确定.
    static ModalDriver::Handler tick(QStringList codes)
    {
        // codes is captured by value because the handler runs later, when the dialog is shown.
        return [codes](QDialog* d) {
            auto* dialog = static_cast<TSeleSinGridForm*>(d);
            DBGrid* grid = dialog->DBGridSelect;
            for (const QString& code : codes) {
                // locate moves cdsSelM to the bill so its row() gives the grid row. A missing code
                // stops the handler before 确定 is pressed.
                ASSERT_TRUE(dialog->cdsSelM->locate(QStringLiteral("BillCode"), code)) << code.toStdString();
                const QModelIndex cell
                    = grid->model()->index(dialog->cdsSelM->row(), grid->columnIndex(QStringLiteral("SelFlag")));
                // Clicks the centre of the SelFlag cell once per code, as a user ticks a bill.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            }
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        };
    }
    static ModalDriver::Handler cancel()
    {
        // Closes the selection without adding lines; the first test checks that the line count
        // stays 0.
        return [](QDialog* d) { QTest::mouseClick(static_cast<TSeleBaseForm*>(d)->btnCancel, Qt::LeftButton); };
    }
    // What the selection lists for the bill's counterparty: "code|used|open|days" per row.
    static QStringList listed(TBillRepayBaseForm* f)
    {
        // Builds the selection without showing it. PrepareSelection fills cdsSelM from the bill's
        // master and lines, and unique_ptr deletes the dialog on return.
        std::unique_ptr<TSeleBaseForm> d(f->CreateSelection());
        d->PrepareSelection(f->cdsMaster, f->cdsDetail);
        QStringList rows;
        DataSet* c = d->cdsSelM;
        // Checks both first()'s result and eof(), so an empty selection gives an empty list, as
        // for the second employee.
        for (bool more = c->first(); more && !c->eof(); more = c->next()) {
            // UsedAmt is formatted with two decimals and grouping ("2,000.00") and UnusedAmt uses
            // its display text ("3,000.00"), so a row reads like "code|2,000.00|3,000.00|45".
            rows << c->field(QStringLiteral("BillCode"))->asString() + '|'
                    + c->field(QStringLiteral("UsedAmt"))->asMoney().format(2) + '|'
                    + c->field(QStringLiteral("UnusedAmt"))->displayText() + '|'
                    + c->field(QStringLiteral("AccDays"))->asString();
        }
        return rows;
    }
    static void setAmt(TBillRepayBaseForm* f, int loanKey, const QString& text)
    {
        // Finds the line by the bill it repays, not by its position.
        ASSERT_TRUE(f->cdsDetail->locate(QStringLiteral("RefKeyID"), loanKey));
        // setText parses the amount as typed text, so "1500.5" or "-1000" can be given.
        ASSERT_TRUE(line(f, "Amt")->setText(text));
        // Posting commits the line so the bill's total is recomputed from the lines.
        ASSERT_TRUE(f->cdsDetail->post());
    }
    // A saved repayment of trader 5 of `amount` on `loanKey`.
    TBillRepayBaseForm* saveRepay(const Side& side, const QString& code, int loanKey, const QString& amount)
    {
        // Account 2 is set first, so the only thing left for saving is the one ticked line with
        // its amount.
        TBillRepayBaseForm* f = openRepay(side);
        field(f, "AccountID")->setInt(2);
        chooseParty(f, 1, 5, tick({code}));
        setAmt(f, loanKey, amount);
        // Cleared so a failed save reports its own message in the failure output.
        home.prompt().clear();
        EXPECT_TRUE(f->SaveBill()) << home.prompt().lastText().toStdString();
        return f;
    }

    TestHome home;
    // Each window a test opens, deleted in TearDown.
    QList<QPointer<QWidget>> owned;
};

TEST_F(RepayBill, TheSelectionOffersOnlyWhatIsStillOpenOnAuditedBillsOfTheCounterparty)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        // Keeps the keys of the two sides apart within the one account set.
        const int base = side.lending ? 200 : 100;
        // For trader 5 only the first bill may be offered. The others are unaudited, reversed
        // (RedFlag 1), the reversing bill (RedFlag 2), another trader's, an employee's, or fully
        // repaid (400 of 400).
        const Loan loans[] = {
            {base + 1, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000}, // 2,000 repaid earlier
            {base + 2, "2007-07-0002", "2007-07-01", 1, 5, 0, 0, 800}, // not audited
            {base + 3, "2007-07-0003", "2007-07-01", 1, 5, 1, 1, 900}, // reversed
            {base + 4, "2007-07-0004", "2007-07-02", 1, 5, 1, 2, -900}, // the reversing bill
            {base + 5, "2007-07-0005", "2007-07-01", 1, 6, 1, 0, 700}, // another trader's
            {base + 6, "2007-08-0001", "2007-08-10", 0, 7, 1, 0, 600}, // an employee's
            {base + 7, "2007-07-0007", "2007-07-01", 1, 5, 1, 0, 400}, // repaid in full
        };
        for (const Loan& l : loans)
            addLoan(side, l);
        addEarlierRepay(side, base + 51, base + 1, 2000);
        addEarlierRepay(side, base + 52, base + 7, 400);

        // One window serves all cases; NewBill before each case starts a blank bill.
        TBillRepayBaseForm* f = openRepay(side);
        const struct {
            int outer;
            int party;
            const char* label; // the dialog's counterparty
            const char* name;
            QStringList rows;
        } cases[] = {
            {1, 5, "往来单位：", "华强公司", {"2007-07-0001|2,000.00|3,000.00|45"}},
            {1, 6, "往来单位：", "远方公司", {"2007-07-0005|0.00|700.00|45"}},
            {0, 7, "员工：", "张三", {"2007-08-0001|0.00|600.00|5"}},
            {0, 8, "员工：", "李四", {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            f->NewBill();
            // c and side are captured by reference; this holds because the handler runs inside
            // chooseParty, within the same loop iteration.
            chooseParty(f, c.outer, c.party, [&c, &side](QDialog* d) {
                auto* dialog = static_cast<TSeleSTraderForm*>(d);
                EXPECT_EQ(dialog->objectName(), QString::fromLatin1(side.dialog));
                EXPECT_EQ(dialog->LabelTrader->text(), QString::fromUtf8(c.label));
                EXPECT_EQ(dialog->EditTrader->text(), QString::fromUtf8(c.name));
                // The amount column of the selection takes the side's title.
                EXPECT_EQ(dialog->DBGridSelect->findColumn(QStringLiteral("TotalAmt"))->title(),
                    QString::fromUtf8(side.refTitle));
                QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
            });
            // Worked example for trader 5: 5000 less the earlier 2000 leaves 3000 open. The second
            // employee has no bill and lists nothing.
            EXPECT_EQ(listed(f), c.rows);
            EXPECT_EQ(f->cdsDetail->recordCount(), 0) << "cancelled: no lines";
        }
    }
}

TEST_F(RepayBill, LinesAreCheckedAgainstWhatIsOpenAndAFullRepaymentClosesTheBill)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        const int base = side.lending ? 200 : 100;
        // Bill one has 3000 open after the earlier 2000. Bill two is negative, with -1000 open, so
        // its lines must be negative too.
        addLoan(side, {base + 1, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
        addLoan(side, {base + 2, "2007-07-0002", "2007-07-01", 1, 5, 1, 0, -1000});
        addEarlierRepay(side, base + 51, base + 1, 2000);

        TBillRepayBaseForm* f = openRepay(side);
        field(f, "AccountID")->setInt(2);
        chooseParty(f, 1, 5, tick({"2007-07-0001", "2007-07-0002"}));
        ASSERT_EQ(f->cdsDetail->recordCount(), 2);
        const QString ref = QString::fromUtf8(side.refTitle);
        const struct {
            const char* first;
            const char* second;
            // Written after the lines are posted, so it replaces the sum the lines produced.
            qint64 total; // written over the lines' sum when not 0
            QString message; // empty: saved
        } cases[] = {
            {"3500", "-1000", 0, "第1行\"本单还款金额\"大于\"未还金额\"，不能保存。"},
            {"0", "-1000", 0, "第1行\"本单还款金额\"为0，不能保存。"},
            {"3000", "-1500", 0, "第2行\"本单还款金额\"的绝对值大于\"未还金额\"的绝对值，不能保存。"},
            {"3000", "500", 0, "第2行\"" + ref + "\"和\"本单还款金额\"一个为正，一个为负，这样不允许，不能保存。"},
            {"-20", "-1000", 0, "第1行\"" + ref + "\"和\"本单还款金额\"一个为正，一个为负，这样不允许，不能保存。"},
            {"2000", "-1000", 1, "\"还款总额\"与明细中的\"本单还款金额\"合计不一致，不能保存。"},
            {"3000", "-1000", 0, ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            setAmt(f, base + 1, QString::fromLatin1(c.first));
            setAmt(f, base + 2, QString::fromLatin1(c.second));
            if (c.total)
                field(f, "TotalAmt")->setMoney(Money::fromYuan(c.total));
            home.prompt().clear();
            const bool saved = f->SaveBill();
            EXPECT_EQ(saved, c.message.isEmpty());
            EXPECT_EQ(home.prompt().lastText(), c.message);
        }
        // The saved total is 3000 - 1000 = 2000.
        EXPECT_EQ(field(f, "TotalAmt")->asMoney(), Money::fromYuan(2000));
        // 2000 earlier plus 3000 now makes bill one's FnshAmt its full 5000; bill two's reaches
        // its full -1000.
        EXPECT_EQ(fnshAmt(side, base + 1), yuan(5000));
        EXPECT_EQ(fnshAmt(side, base + 2), yuan(-1000));
        EXPECT_EQ(listed(f), QStringList()) << "both bills are repaid in full";
    }
}

TEST_F(RepayBill, TheBillAndItsCounterpartyAreCheckedBeforeTheLines)
{
    // The bill exists only so that trader 5 can be chosen; the cases never add lines.
    addLoan(kSides[0], {101, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
    TBillRepayBaseForm* f = openRepay(kSides[0]);
    // The cases show the order of the checks: account first, then trader or employee, then the
    // lines.
    const struct {
        int account;
        int outer;
        int party;
        const char* message;
    } cases[] = {
        {0, 1, 5, "\"资金账户\"不可为空。"},
        {2, 1, 0, "\"往来单位\"不可为空。"},
        {2, 0, 0, "\"员工\"不可为空。"},
        {2, 1, 5, "明细表必须有记录。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        f->NewBill();
        field(f, "Remark")->setString(QStringLiteral("还款"));
        if (c.account)
            field(f, "AccountID")->setInt(c.account);
        // The employee case switches the bill to an employee before saving, with nobody chosen.
        if (c.outer == 0)
            field(f, "OuterFlag")->setInt(0);
        // Only the last case chooses a counterparty, and it cancels the selection, so the bill has
        // a party but no lines.
        if (c.party)
            chooseParty(f, c.outer, c.party, cancel());
        home.prompt().clear();
        EXPECT_FALSE(f->SaveBill());
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.message));
        // Discards the bill so the next NewBill starts clean.
        f->CancelBill();
    }
    // Without its counterparty the bill has nothing to select from.
    f->NewBill();
    home.prompt().clear();
    f->SelectLines();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("请首先选择往来单位，再选择单据。"));
    field(f, "OuterFlag")->setInt(0);
    f->SelectLines();
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("请首先选择员工，再选择单据。"));
}

TEST_F(RepayBill, ABillTickedAgainLaterIsAddedOnce)
{
    addLoan(kSides[0], {101, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 1000});
    addLoan(kSides[0], {102, "2007-07-0002", "2007-07-03", 1, 5, 1, 0, 2500});
    addEarlierRepay(kSides[0], 151, 102, 500);
    TBillRepayBaseForm* f = openRepay(kSides[0]);
    // The first bill is ticked when the trader is chosen, then ticked again together with the
    // second, then the second alone again; each bill still appears as a single line.
    chooseParty(f, 1, 5, tick({"2007-07-0001"}));
    select(f, tick({"2007-07-0001", "2007-07-0002"}));
    select(f, tick({"2007-07-0002"}));
    QStringList lines;
    for (bool more = f->cdsDetail->first(); more && !f->cdsDetail->eof(); more = f->cdsDetail->next()) {
        QStringList l;
        for (const char* name : {"RowNo", "RefKeyID", "RefBillCode", "RefAmt", "UsedAmt", "UnusedAmt"})
            l << line(f, name)->asString();
        l << (line(f, "Amt")->isNull() ? QStringLiteral("<empty>") : line(f, "Amt")->asString());
        lines << l.join('|');
    }
    // The second line shows bill 102's 2500, with 500 repaid earlier and 2000 open. Amt stays
    // empty until entered.
    EXPECT_EQ(
        lines, QStringList({"1|101|2007-07-0001|1000|0|1000|<empty>", "2|102|2007-07-0002|2500|500|2000|<empty>"}));
    EXPECT_GT(line(f, "SecID")->valueAt(1).toInt(), line(f, "SecID")->valueAt(0).toInt()) << "line keys rise";
    EXPECT_EQ(f->DBGridDetail->findColumn(QStringLiteral("RefAmt"))->title(), QStringLiteral("借入金额"));

    // 全部还款: each line takes what is open on its bill; the total follows.
    QTest::mouseClick(f->btnAutoSettle, Qt::LeftButton);
    EXPECT_EQ(line(f, "Amt")->valueAt(0).value<Money>(), Money::fromYuan(1000));
    EXPECT_EQ(line(f, "Amt")->valueAt(1).value<Money>(), Money::fromYuan(2000));
    EXPECT_EQ(field(f, "TotalAmt")->asMoney(), Money::fromYuan(3000));
    EXPECT_EQ(
        f->DBGridDetail->footerText(f->DBGridDetail->columnIndex(QStringLiteral("Amt"))), QStringLiteral("3,000.00"));
    // Deleting the first line (1000) leaves a total of 2000.
    f->cdsDetail->first();
    ASSERT_TRUE(f->DeleteLine());
    EXPECT_EQ(field(f, "TotalAmt")->asMoney(), Money::fromYuan(2000));
}

TEST_F(RepayBill, ChangingSidesWithLinesAsksBeforeTheLinesGo)
{
    addLoan(kSides[0], {101, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 1000});
    TBillRepayBaseForm* f = openRepay(kSides[0]);
    const struct {
        MsgButton answer;
        int lines; // left afterwards
        int outer;
        bool traderKept;
    } cases[] = {
        {MsgButton::No, 1, 1, true},
        {MsgButton::Yes, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        f->NewBill();
        chooseParty(f, 1, 5, tick({"2007-07-0001"}));
        setAmt(f, 101, QStringLiteral("400"));
        home.prompt().clear();
        // Set before OuterFlag is written, because the question is asked while the field changes.
        home.prompt().answerButton(c.answer);
        field(f, "OuterFlag")->setInt(0);
        EXPECT_EQ(home.prompt().lastText(), QStringLiteral("改变\"对外业务\"性质，将清空所有明细记录，是否继续？"));
        EXPECT_EQ(f->cdsDetail->recordCount(), c.lines);
        EXPECT_EQ(field(f, "OuterFlag")->asInt(), c.outer);
        EXPECT_EQ(field(f, "TraderID")->asInt() == 5, c.traderKept);
        // With the line kept the total stays 400; once the lines are cleared it falls to 0.
        EXPECT_EQ(field(f, "TotalAmt")->asMoney(), Money::fromYuan(c.lines ? 400 : 0)) << "the total follows the lines";
        f->CancelBill();
    }
}

TEST_F(RepayBill, ARepaymentBlocksItsBillsAntiAuditAndReversal)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        const int base = side.lending ? 200 : 100;
        addLoan(side, {base + 1, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
        TBillRepayBaseForm* repay = saveRepay(side, "2007-07-0001", base + 1, "1000");
        // The bill window of the same side loads the bill that was just repaid.
        TBillBrwLndBaseForm* loan = side.lending ? static_cast<TBillBrwLndBaseForm*>(CreateBillForm<TBillLendForm>())
                                                 : static_cast<TBillBrwLndBaseForm*>(CreateBillForm<TBillBorrowForm>());
        owned << loan;
        loan->show();
        loan->LoadBill(base + 1);
        const QString named
            = QStringLiteral("当前单据已被后续的\"") + QString::fromUtf8(side.followUp) + QStringLiteral("\"单引用");
        home.prompt().clear();
        EXPECT_FALSE(loan->AntiAuditBill());
        EXPECT_EQ(home.prompt().lastText(), named + QStringLiteral("，不可以反审核。"));
        EXPECT_FALSE(loan->ReverseBill());
        EXPECT_EQ(home.prompt().lastText(), named + QStringLiteral("，不可以被冲红。"));
        // "10" means AudiFlag 1 and RedFlag 0: the bill stays audited and unreversed after both
        // refusals.
        EXPECT_EQ(QueryValue(QStringLiteral("select AudiFlag || '' || RedFlag from %1 where KeyID=?")
                                 .arg(QString::fromLatin1(side.loanTable)),
                      {base + 1})
                      .toString(),
            QStringLiteral("10"));

        // Once the repayment is gone the borrowing may be anti-audited again.
        home.prompt().answerButton(MsgButton::Yes);
        ASSERT_TRUE(repay->DeleteBill());
        home.prompt().answerButton(MsgButton::Yes);
        EXPECT_TRUE(loan->AntiAuditBill()) << home.prompt().lastText().toStdString();
    }
}

TEST_F(RepayBill, TheRepaidAmountFollowsSavingVoidingAndDeleting)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        const int base = side.lending ? 200 : 100;
        addLoan(side, {base + 1, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
        addEarlierRepay(side, base + 51, base + 1, 2000);
        TBillRepayBaseForm* f = saveRepay(side, "2007-07-0001", base + 1, "1200");
        const struct {
            const char* step;
            // The steps run in order on the same saved bill. Each checks the loan's FnshAmt
            // afterwards.
            std::function<bool()> run;
            qint64 repaid; // the bill's FnshAmt afterwards, in ten-thousandths
        } steps[] = {
            {"saved", [] { return true; }, 32000000},
            {"changed",
                [&] {
                    setAmt(f, base + 1, QStringLiteral("1500.5"));
                    return f->SaveBill();
                },
                35005000},
            {"voided", [&] { return f->VoidBill(); }, 20000000},
            {"void undone",
                [&] {
                    home.prompt().answerButton(MsgButton::Yes);
                    f->UnvoidBill();
                    return field(f, "VoidFlag")->asInt() == 0;
                },
                35005000},
            {"deleted",
                [&] {
                    home.prompt().answerButton(MsgButton::Yes);
                    return f->DeleteBill();
                },
                20000000},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.step);
            home.prompt().clear();
            EXPECT_TRUE(s.run()) << home.prompt().lastText().toStdString();
            EXPECT_EQ(fnshAmt(side, base + 1), QString::number(s.repaid));
        }
        // After the delete, the lines table holds only the earlier repayment's line.
        EXPECT_EQ(
            QueryCount(
                QStringLiteral("select count(*) from %1 where KeyID<>?").arg(QString::fromLatin1(side.linesTable)),
                {base + 51}),
            0);
    }
}

TEST_F(RepayBill, ASavedRepaymentLoadedAgainShowsItsOwnAmountAsOpenAndSavesUnchanged)
{
    // Registers the windows so OpenBillByType can open a bill by type and key.
    RegisterBillsWindows();
    const Side& side = kSides[0];
    addLoan(side, {101, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
    addEarlierRepay(side, 151, 101, 2000);
    const int key = saveRepay(side, "2007-07-0001", 101, "3000")->CurrentKeyID();

    // The open window of the type shows it, as the bill search opens it.
    QWidget* w = OpenBillByType(55, key);
    ASSERT_NE(w, nullptr);
    owned << w;
    EXPECT_EQ(w->objectName(), QStringLiteral("BillBRepayForm"));
    auto* f = dynamic_cast<TBillRepayBaseForm*>(w);
    ASSERT_NE(f, nullptr);
    f->LoadBill(key);
    ASSERT_EQ(f->cdsDetail->recordCount(), 1);
    EXPECT_EQ(line(f, "RefBillCode")->asString(), QStringLiteral("2007-07-0001"));
    // UsedAmt counts only other repayments, so it is 2000 although FnshAmt is already 5000. This
    // bill's own 3000 shows as open.
    EXPECT_EQ(line(f, "UsedAmt")->asMoney(), Money::fromYuan(2000)) << "the earlier repayment, not this one";
    EXPECT_EQ(line(f, "UnusedAmt")->asMoney(), Money::fromYuan(3000)) << "this bill's own amount is open to it";
    EXPECT_EQ(line(f, "ItemName")->asString(), QStringLiteral("短期借款"));
    // A saved bill with lines reports its counterparty as locked.
    EXPECT_TRUE(f->CounterpartyLocked());

    // AutoSettle takes the open 3000, the amount already saved. Saving again raises no message and
    // keeps FnshAmt at 5000.
    f->AutoSettle();
    EXPECT_EQ(line(f, "Amt")->asMoney(), Money::fromYuan(3000));
    field(f, "Remark")->setString(QStringLiteral("再次保存"));
    home.prompt().clear();
    EXPECT_TRUE(f->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_TRUE(home.prompt().texts().isEmpty());
    EXPECT_EQ(fnshAmt(side, 101), yuan(5000));

    // Opened with key -1 rather than a stored key; only the window's name and title are checked.
    QWidget* lending = OpenBillByType(65, -1);
    ASSERT_NE(lending, nullptr);
    owned << lending;
    EXPECT_EQ(lending->objectName(), QStringLiteral("BillLRepayForm"));
    EXPECT_EQ(lending->windowTitle(), QStringLiteral("还入单"));
    // Maps a window class name to the object name it is registered under.
    EXPECT_EQ(WindowRegistry::componentNameOf(QStringLiteral("TBillBRepayForm")), QStringLiteral("BillBRepayForm"));
}

TEST_F(RepayBill, PrintDataAndTemplateKinds)
{
    const Side& side = kSides[0];
    addLoan(side, {101, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
    addEarlierRepay(side, 151, 101, 2000);
    TBillRepayBaseForm* f = saveRepay(side, "2007-07-0001", 101, "1200");
    // A trader's bill gives the _Trad template kind; below, a new bill without a counterparty
    // gives _Null and an employee's bill gives _Emp.
    EXPECT_EQ(f->GetTemplateTypeName(), QStringLiteral("BillBRepayForm_Trad"));
    ASSERT_TRUE(f->OpenPrintData());
    QStringList printed;
    for (const char* name : {"RowNo", "RefBillCode", "ItemName", "RefAmt", "UsedAmt", "UnusedAmt", "Amt"})
        printed << f->qryDetailPrint->field(QString::fromLatin1(name))->asString();
    EXPECT_EQ(printed.join('|'), QStringLiteral("1|2007-07-0001|短期借款|5000|2000|3000|1200"));
    QStringList master;
    for (const char* name : {"AccountName", "DeptName", "RepName", "TotalAmt"})
        master << f->qryMasterPrint->field(QString::fromLatin1(name))->asString();
    // The department and representative come from trader 5, and the account from account 2.
    EXPECT_EQ(master.join('|'), QStringLiteral("现金|财务部|张三|1200"));

    // The variables a template of the window reads.
    rpt::Report& report = *f->GridppReportPrint;
    const struct {
        const char* name;
        rpt::ParameterType type;
        QVariant value;
    } parameters[] = {
        {"还款总额", rpt::ParameterType::Number, QVariant::fromValue(Money::fromYuan(1200))},
        {"还款总额小写", rpt::ParameterType::Number, QVariant::fromValue(Money::fromYuan(1200))},
        {"还款总额大写", rpt::ParameterType::Text, QStringLiteral("壹仟贰佰元整")},
        {"往来单位名称", rpt::ParameterType::Text, QStringLiteral("华强公司")},
        {"资金账户", rpt::ParameterType::Text, QStringLiteral("现金")},
    };
    // The parameters are added first because FillPrintVariables sets values on the parameters the
    // report already has, and findParameter reads them back.
    for (const auto& p : parameters)
        report.addParameter(QString::fromUtf8(p.name), p.type);
    f->FillPrintVariables();
    for (const auto& p : parameters) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(report.findParameter(QString::fromUtf8(p.name))->value(), p.value);
    }

    TBillRepayBaseForm* l = openRepay(kSides[1]);
    EXPECT_EQ(l->GetTemplateTypeName(), QStringLiteral("BillLRepayForm_Null"));
    // Switched to an employee before employee 7 is chosen; the cancelled selection adds no lines.
    field(l, "OuterFlag")->setInt(0);
    chooseParty(l, 0, 7, cancel());
    EXPECT_EQ(l->GetTemplateTypeName(), QStringLiteral("BillLRepayForm_Emp"));
}

// Picks the row of `key` in the pick-from-list dialog and presses 确定.
ModalDriver::Handler pick(int key)
{
    // Makes `key` the current row of the picker's list, then presses the button whose object name
    // is btnOk.
    return [key](QDialog* d) {
        auto* picker = static_cast<TFindBaseForm*>(d);
        EXPECT_TRUE(picker->list()->locate(QStringLiteral("KeyID"), key));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    };
}

TEST_F(RepayBill, ARepaymentEnteredThroughTheWindowIsStoredWhole)
{
    const Side& side = kSides[0];
    addLoan(side, {101, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 5000});
    addLoan(side, {102, "2007-07-0002", "2007-07-05", 1, 5, 1, 0, 800});
    addEarlierRepay(side, 151, 101, 2000);
    TBillRepayBaseForm* f = openRepay(side);
    // Makes the bill window active again after a dialog has closed, so the next clicks and keys
    // reach it.
    auto activate = [f] {
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    };
    activate();
    ModalDriver driver;
    // The trader through its picker; the selection opens at once and is
    // cancelled; the account through its picker; then 选择单据 ticks a bill.
    driver.then(pick(5)).then(cancel()).then(pick(2)).then(tick({"2007-07-0001"}));
    QTest::mouseClick(f->DBLkupTraderID->ellipsisButton(), Qt::LeftButton);
    // Waits for two dialogs because the selection opened by the trader appears only after the
    // event loop turns.
    waitForDialogs(driver, 2);
    EXPECT_EQ(f->DBLkupTraderID->text(), QStringLiteral("华强公司"));
    EXPECT_EQ(field(f, "DeptID")->asInt(), 3) << "the trader's department comes with it";
    activate();
    QTest::mouseClick(f->DBLkupAccountID->ellipsisButton(), Qt::LeftButton);
    activate();
    QTest::mouseClick(f->btnMultiFun, Qt::LeftButton);
    // Both pickers show as FindListForm and both selections as SeleBorrowForm, in the order they
    // opened.
    EXPECT_EQ(driver.shown, QStringList({"FindListForm", "SeleBorrowForm", "FindListForm", "SeleBorrowForm"}));
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(',').toStdString();
    ASSERT_EQ(f->cdsDetail->recordCount(), 1);

    // The amount typed into the grid's cell, key by key.
    activate();
    DBGrid* grid = f->DBGridDetail;
    const QModelIndex amt = grid->model()->index(0, grid->columnIndex(QStringLiteral("Amt")));
    EXPECT_EQ(grid->currentIndex(), amt) << "the selection leaves the focus on the amount";
    grid->setFocus();
    grid->setCurrentIndex(amt);
    // Each character goes to the focused widget, so once the first key opens the cell's editor,
    // the rest of the text is typed into it; the grid is the fallback.
    for (const QChar ch : QStringLiteral("2999.5")) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Return commits the cell: 2999.5 yuan is 29995000 in ten-thousandths.
    QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_Return);
    EXPECT_EQ(field(f, "TotalAmt")->asMoney(), Money::fromRaw(29995000));

    // The total's box says where the total comes from.
    f->DBEditTotalAmt->setFocus();
    EXPECT_EQ(f->StatusBarTip->text(),
        QStringLiteral("操作提示：\"还款总额\"是由明细中的\"本单还款金额\"自动累加产生，您无需手工输入。"));
    grid->setFocus();
    // Moving focus off the total's box clears the hint.
    EXPECT_TRUE(f->StatusBarTip->text().isEmpty()) << "cleared on leaving the box";

    home.prompt().clear();
    ASSERT_TRUE(f->btnSave->isEnabled());
    QTest::mouseClick(f->btnSave, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    ASSERT_FALSE(f->IsNewBill());
    QTest::mouseClick(f->btnAuditing, Qt::LeftButton);
    EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();

    const int key = f->CurrentKeyID();
    // Stored values: a new code for the work month, the work date, trader 5 with department 3 and
    // representative 7 taken from it, account 2, the raw total, audited, and ModiOpID 1.
    EXPECT_EQ(QueryValue("select BillCode || '|' || BillDate || '|' || OuterFlag || '|' || TraderID || '|' || DeptID"
                         " || '|' || RepID || '|' || AccountID || '|' || TotalAmt || '|' || AudiFlag || '|' || ModiOpID"
                         " from M_BRepay where KeyID=?",
                  {key})
                  .toString(),
        QStringLiteral("2007-08-0001|2007-08-15|1|5|3|7|2|29995000|1|1"));
    EXPECT_EQ(QueryValue("select group_concat(RowNo || '|' || RefKeyID || '|' || Amt, ' ') from "
                         "M_BRepayS where KeyID=?",
                  {key})
                  .toString(),
        QStringLiteral("1|101|29995000"));
    // 2000 earlier plus 2999.5 now is 4999.5, or 49995000. Both repayments are audited, so
    // AudiFnshAmt matches FnshAmt.
    EXPECT_EQ(QueryValue("select FnshAmt || '|' || AudiFnshAmt from M_Borrow where KeyID=101").toString(),
        QStringLiteral("49995000|49995000"));
}

// Both windows with a bill of several lines, and the selection, pictured for looking at.
TEST_F(RepayBill, BothWindowsShowABillOfSeveralLinesUnclipped)
{
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        const int base = side.lending ? 200 : 100;
        // Large amounts and three lines test the widths of the window. After the earlier 20000,
        // the open amounts are 100000, 3505 and 80000.
        addLoan(side, {base + 1, "2007-07-0001", "2007-07-01", 1, 5, 1, 0, 120000});
        addLoan(side, {base + 2, "2007-07-0002", "2007-07-09", 1, 5, 1, 0, 3505});
        addLoan(side, {base + 3, "2007-08-0001", "2007-08-02", 1, 5, 1, 0, 80000});
        addEarlierRepay(side, base + 51, base + 1, 20000);
        TBillRepayBaseForm* f = openRepay(side);
        field(f, "AccountID")->setInt(2);
        field(f, "Remark")->setString(QStringLiteral("八月份还款"));
        // The window's object name names both pictures; it is captured by value for the handler.
        const QString file = f->objectName();
        chooseParty(f, 1, 5, [file](QDialog* d) {
            auto* dialog = static_cast<TSeleBaseForm*>(d);
            // Ticks every row before the selection is pictured, so the picture shows all three
            // bills.
            dialog->SelectAll();
            // The folder is created first so the picture can be saved even when it does not exist
            // yet.
            QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
            EXPECT_TRUE(
                d->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/") + file + QStringLiteral("_Select.png")));
            QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        });
        ASSERT_EQ(f->cdsDetail->recordCount(), 3);
        f->AutoSettle();
        // After AutoSettle, the third line is lowered to 30000, giving a total of 100000 + 3505 +
        // 30000 = 133505.
        setAmt(f, base + 3, QStringLiteral("30000"));
        ASSERT_TRUE(f->SaveBill()) << home.prompt().lastText().toStdString();
        f->UpdateStateDisplay();
        // A fixed size, with the layout applied by processEvents, so the checks below measure a
        // known window.
        f->resize(780, 500);
        QApplication::processEvents();
        QList<QWidget*> placed;
        // Every visible direct child of the master panel, plus the listed buttons, grid and boxes,
        // must lie inside the window. No label may be narrower than its size hint.
        for (QWidget* w : f->PanelMaster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                placed << w;
        }
        for (QWidget* w : {static_cast<QWidget*>(f->btnAutoSettle), static_cast<QWidget*>(f->btnMultiFun),
                 static_cast<QWidget*>(f->btnSave), static_cast<QWidget*>(f->DBGridDetail),
                 static_cast<QWidget*>(f->DBEditRemark), static_cast<QWidget*>(f->DBLkupDeptID)})
            placed << w;
        for (QWidget* w : placed) {
            const QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(f->rect().contains(r)) << w->objectName().toStdString();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << "clipped " << w->objectName().toStdString();
            }
        }
        // Each pair of the placed widgets is compared once; no two may overlap.
        for (int i = 0; i < placed.size(); ++i) {
            for (int j = i + 1; j < placed.size(); ++j) {
                const QRect a(placed[i]->mapTo(f, QPoint(0, 0)), placed[i]->size());
                const QRect b(placed[j]->mapTo(f, QPoint(0, 0)), placed[j]->size());
                EXPECT_FALSE(a.intersects(b))
                    << placed[i]->objectName().toStdString() << " / " << placed[j]->objectName().toStdString();
            }
        }
        QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
        EXPECT_TRUE(f->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/") + file + QStringLiteral(".png")));
    }
}

} // namespace
