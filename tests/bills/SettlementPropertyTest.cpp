// Random work on collections against income bills, with a fixed seed: new
// invoices, settlements chosen in the selection dialog (some asking for more
// than is open), edits, audits, voids and their undoing, deletions and
// reversals, each through the collection window and its checks. After every
// step, each income line's settled amount is the sum of the lines of the
// collections that are not voided, and what is open on it stays between zero
// and the line's amount.
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>
#include <random>

#include "AppOptions.h"
#include "BillCollForm.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "SeleBaseForm.h"
#include "TestHome.h"

namespace {

// Drives a collection bill window through a repeatable random walk and checks the books with SQL
// after every step. SetUp seeds one income item, two traders and one account, answers every prompt
// with yes, and leaves the window on a new bill. The test rolls a percentage to choose among
// newInvoice, settle, edit and act. All of these except newInvoice work through the window and end
// by saving or cancelling, so the next step finds the window idle. violation then runs the
// invariant queries, and the counters settled and acted show at the end that each kind of work
// took place.
constexpr qint64 kCent = 100; // stored amounts are ten-thousandths

class SettlementProperty : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_SettleProp"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 0)");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(6, '0002', '远方公司')");
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        // These three tables were filled by plain SQL, so their lookup lists are refreshed by
        // table name before the window is created.
        for (const char* t : {"T_Item", "T_Trader", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
        // Every question is answered yes, every input box cancelled.
        home.prompt().handler = [](const PromptRequest&) {
            PromptAnswer a;
            a.button = MsgButton::Yes;
            return a;
        };
        form = CreateBillForm<TBillCollForm>();
        form->NewBill();
    }
    void TearDown() override
    {
        home.prompt().handler = nullptr;
        delete form;
    }

    // Both bounds are inclusive. Each call builds a fresh distribution over the shared rng, so the
    // whole walk depends only on the seed and the order of calls.
    qint64 uniform(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(rng); }

    void newInvoice()
    {
        // Invoice keys count up from 1001 because lastInvoice starts at 1000.
        const int key = ++lastInvoice;
        const qint64 lines = uniform(1, 3);
        qint64 total = 0, done = 0;
        // The header goes in audited with zero totals; the real totals are written once the lines
        // are summed. TraderID is 5 or 6, the two seeded traders, so settle's random trader can
        // find it.
        ExecSQL("insert into M_RInvo(KeyID, BillCode, BillDate, AudiFlag, TotalAmt, TotalDoneAmt, OuterFlag, TraderID,"
                " DueDate) values(?, ?, '2007-08-01', 1, 0, 0, 1, ?, '2007-08-01')",
            {key, QStringLiteral("I-%1").arg(key), int(uniform(5, 6))});
        for (int s = 1; s <= lines; ++s) {
            // Amounts are whole cents: a draw of 2500 gives 250000 stored units, which is 25.00.
            const qint64 amt = uniform(1, 100000) * kCent;
            // On average one line in four gets a prepaid DoneAmt of zero up to the whole line, in
            // whole cents. This keeps the starting open amount Amt-DoneAmt between zero and Amt.
            const qint64 paid = uniform(0, 3) == 0 ? uniform(0, amt / kCent) * kCent : 0;
            total += amt;
            done += paid;
            ExecSQL(
                "insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Amt, DoneAmt, FnshAmt) values(?, ?, ?, 11, ?, ?, 0)",
                {key, s, s, amt, paid});
        }
        ExecSQL("update M_RInvo set TotalAmt=?, TotalDoneAmt=? where KeyID=?", {total, done, key});
    }

    // An amount for a line with `open` still open: mostly within it, now and
    // then more than is open (which the window must refuse).
    Money amountFor(Money open)
    {
        // Integer division drops any part below a cent: an open of 12345600 gives 123456 cents.
        const qint64 cents = open.raw() / kCent;
        // A line with nothing open still gets one cent, which is more than is open, so it takes
        // the refusal path.
        if (cents <= 0)
            return Money::fromRaw(kCent);
        // Of twelve equal outcomes, 0 asks for 1 to 1000 cents over what is open, 1 to 3 ask for
        // exactly the open amount and so settle the line in full, and 4 to 11 ask for a whole-cent
        // amount from one cent up to the open amount.
        switch (uniform(0, 11)) {
        case 0:
            return Money::fromRaw((cents + uniform(1, 1000)) * kCent);
        case 1:
        case 2:
        case 3:
            return open;
        default:
            break;
        }
        return Money::fromRaw(uniform(1, cents) * kCent);
    }

    void settle()
    {
        form->NewBill();
        // Account 2 is the one account seeded in SetUp.
        form->cdsMaster->field(QStringLiteral("AccountID"))->setInt(2);
        ModalDriver driver;
        // The callback runs on the selection dialog and ticks each candidate row with chance one
        // in three, possibly none, then presses OK.
        driver.then([this](QDialog* d) {
            auto* dialog = static_cast<TSeleBaseForm*>(d);
            DataSet* c = dialog->cdsSelM;
            for (bool more = c->first(); more && !c->eof(); more = c->next()) {
                if (uniform(0, 2) == 0) {
                    c->field(QStringLiteral("SelFlag"))->setInt(1);
                    c->post();
                }
            }
            dialog->btnOK->click();
        });
        // Choosing the trader opens the selection.
        form->cdsMaster->field(QStringLiteral("TraderID"))->setInt(int(uniform(5, 6)));
        // Processes pending events so the driver's callback has handled the dialog before the
        // detail lines are read.
        QTest::qWait(0);
        // A non-empty list means a modal window opened that the driver did not expect.
        ASSERT_TRUE(driver.unexpected.isEmpty());
        for (int r = 0; r < form->cdsDetail->recordCount(); ++r) {
            form->cdsDetail->setRow(r);
            // RefOfLine gives the invoice line that the current detail row settles; its unusedAmt
            // is what amountFor sizes against.
            const RefLineInfo* info = form->RefOfLine();
            ASSERT_NE(info, nullptr);
            form->cdsDetail->field(QStringLiteral("Amt"))->setMoney(amountFor(info->unusedAmt));
            form->cdsDetail->post();
        }
        // A refused save, such as one asking for more than is open, is cancelled so the window is
        // not left mid-edit; settled counts only accepted saves.
        if (form->SaveBill())
            ++settled;
        else
            form->CancelBill();
    }

    // A collection of the books, loaded in the window; false when there is none.
    bool loadSome()
    {
        QSqlQuery q(LinkData().UserDB());
        // Ordering by KeyID makes the random index pick the same bill on every run with this seed.
        q.exec(QStringLiteral("select KeyID from M_Coll order by KeyID"));
        QList<int> keys;
        while (q.next())
            keys << q.value(0).toInt();
        // There are no collections until the first settle saves one.
        if (keys.isEmpty())
            return false;
        form->LoadBill(keys[int(uniform(0, keys.size() - 1))]);
        return true;
    }

    void edit()
    {
        // With nothing loaded, or a bill without lines, the step does nothing.
        if (!loadSome() || form->cdsDetail->isEmpty())
            return;
        form->cdsDetail->setRow(int(uniform(0, form->cdsDetail->recordCount() - 1)));
        const RefLineInfo* info = form->RefOfLine();
        // Without a referenced line there is no open amount to size the new amount against.
        if (!info)
            return;
        form->cdsDetail->field(QStringLiteral("Amt"))->setMoney(amountFor(info->unusedAmt));
        form->cdsDetail->post();
        if (!form->SaveBill())
            form->CancelBill();
    }

    void act(int what)
    {
        if (!loadSome())
            return;
        bool done = false;
        switch (what) {
        case 0:
            done = form->AuditBill();
            break;
        case 1:
            done = form->VoidBill();
            break;
        case 2: {
            const int key = form->CurrentKeyID();
            // The result of UnvoidBill is not used; success is read from VoidFlag going from 1
            // before the call to 0 after it.
            const bool wasVoid = QueryValue("select VoidFlag from M_Coll where KeyID=?", {key}).toInt() == 1;
            form->UnvoidBill();
            done = wasVoid && QueryValue("select VoidFlag from M_Coll where KeyID=?", {key}).toInt() == 0;
            break;
        }
        case 3:
            done = form->DeleteBill();
            break;
        default:
            done = form->ReverseBill();
            break;
        }
        // A refused action can leave the master in editing state, so it is cancelled before the
        // next step loads another bill.
        if (!done && form->cdsMaster->isActive())
            form->CancelBill();
        ++acted[what][done ? 1 : 0];
    }

    // The invariants; the first failure named.
    QString violation()
    {
        // Each query counts the rows that break one rule, so zero means the rule holds. The first
        // compares each line's FnshAmt with the collection lines that point to it by RefKeyID and
        // RefSecID in collections that are not voided, with coalesce making an unreferenced line
        // expect 0. The last does the same per invoice with only audited collections.
        const char* checks[][2] = {
            {"select count(*) from M_RInvoS S where FnshAmt <> coalesce((select sum(A.Amt) from M_CollS A "
             "join M_Coll B on B.KeyID=A.KeyID where B.VoidFlag=0 and A.RefKeyID=S.KeyID and A.RefSecID=S.SecID), 0)",
                "a settled amount is not the sum of its settling lines"},
            {"select count(*) from M_RInvoS where Amt-DoneAmt-FnshAmt < 0", "an open amount fell below zero"},
            {"select count(*) from M_RInvoS where Amt-DoneAmt-FnshAmt > Amt", "an open amount exceeds the line"},
            {"select count(*) from M_RInvo I where AudiFnshAmt <> coalesce((select sum(A.Amt) from M_CollS A "
             "join M_Coll B on B.KeyID=A.KeyID where B.VoidFlag=0 and B.AudiFlag=1 and A.RefKeyID=I.KeyID), 0)",
                "the audited settled amount of a bill is off"},
        };
        // The checks run in order, and the first one that fails names the breach; an empty string
        // means all four hold.
        for (const auto& c : checks) {
            if (QueryValue(QString::fromLatin1(c[0])).toInt() != 0)
                return QString::fromLatin1(c[1]);
        }
        return QString();
    }

    TestHome home;
    TBillCollForm* form = nullptr;
    // A fixed seed replays the same walk on every run, so a failing step number can be reproduced.
    std::mt19937 rng {20261213};
    int lastInvoice = 1000;
    // The first index is the action passed to act; the second is 0 when it was refused and 1 when
    // it went through.
    int acted[5][2] = {};
    int settled = 0;
};

TEST_F(SettlementProperty, SettledAmountsFollowTheCollectionsThroughRandomWork)
{
    for (int i = 0; i < 5; ++i)
        newInvoice();
    for (int step = 0; step < 1500; ++step) {
        // Roughly 10% of steps add an invoice, 35% settle, 10% edit, and the remaining 45% go to
        // act.
        const qint64 pick = uniform(0, 99);
        if (pick < 10)
            newInvoice();
        else if (pick < 45)
            settle();
        else if (pick < 55)
            edit();
        else
            act(int((pick - 55) / 9)); // audit, void, unvoid, delete, reverse
        // Checking after every step makes the message name the exact step, the roll and the bill
        // shown.
        const QString broken = violation();
        ASSERT_TRUE(broken.isEmpty()) << "step " << step << " (" << pick << "): " << broken.toStdString() << " key "
                                      << form->CurrentKeyID();
    }
    // The walk did all kinds of work, some of it refused.
    EXPECT_GT(settled, 100);
    // With about 35% of 1500 steps settling, over 100 accepted settlements shows that most of them
    // were not refused.
    EXPECT_GT(QueryValue("select count(*) from M_Coll where VoidFlag=1").toInt(), 0);
    EXPECT_GT(QueryValue("select count(*) from M_Coll where RedFlag=2").toInt(), 0);
    // Amt equal to DoneAmt+FnshAmt means nothing is left open on that line.
    EXPECT_GT(QueryValue("select count(*) from M_RInvoS where Amt=DoneAmt+FnshAmt").toInt(), 0)
        << "some lines were settled in full";
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(acted[k][1], 0) << "action " << k << " never succeeded";
}

} // namespace
