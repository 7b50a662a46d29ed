// The sample company, after a transfer entered through its window: for every
// fund account, the opening balance plus what the audited bills of all eleven
// types brought in less what they paid out, computed twice without sharing a
// statement: row by row from the bill tables here, and by one statement over
// the views as the account summary reads them. Both agree to the cent, and
// their sum over the accounts is the fund outlook's money on hand.
#include <QDir>
#include <QHash>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "AppOptions.h"
#include "BillTransferForm.h"
#include "BillsWindows.h"
#include "DataSet.h"
#include "FundView.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "TestHome.h"

namespace {

using Balances = QHash<qint64, qint64>; // by account: ten-thousandths

class AccountBalances : public ::testing::Test {
protected:
    void SetUp() override { home.openSample(); }

    // Each row of the statement, handed over as its values.
    static void rows(const QString& sql, const std::function<void(const QSqlQuery&)>& each)
    {
        QSqlQuery q(LinkData().UserDB());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            each(q);
    }

    // From the bill tables: every bill read, the rules applied here.
    Balances fromTables()
    {
        Balances b;
        rows("select KeyID, Balance from T_Account",
            [&](const QSqlQuery& q) { b[q.value(0).toLongLong()] += q.value(1).toLongLong(); });
        const struct {
            const char* table;
            const char* amount;
            int sign; // +1 in, -1 out
            bool templates; // has TradTempFlag
            bool prepayment; // has UsePreFlag
        } kinds[] = {
            {"M_RInvo", "TotalDoneAmt", +1, true, false},
            {"M_Coll", "FactAmt", +1, false, true},
            {"M_PInvo", "TotalDoneAmt", -1, true, false},
            {"M_Pay", "FactAmt", -1, false, true},
            {"M_Borrow", "TotalAmt", +1, true, false},
            {"M_BRepay", "TotalAmt", -1, true, false},
            {"M_Lend", "TotalAmt", -1, true, false},
            {"M_LRepay", "TotalAmt", +1, true, false},
            {"M_Loan", "TotalAmt", -1, false, false},
            {"M_Reim", "TotalAmt", -1, false, false},
        };
        for (const auto& k : kinds) {
            const QString sql = QStringLiteral("select AccountID, %1, AudiFlag, VoidFlag, %2, %3 from %4")
                                    .arg(QString::fromLatin1(k.amount),
                                        k.templates ? QStringLiteral("TradTempFlag") : QStringLiteral("0"),
                                        k.prepayment ? QStringLiteral("UsePreFlag") : QStringLiteral("0"),
                                        QString::fromLatin1(k.table));
            rows(sql, [&](const QSqlQuery& q) {
                // Audited, not voided, not a template; a settlement from a
                // prepayment moves no money.
                if (q.value(2).toInt() != 1 || q.value(3).toInt() != 0 || q.value(4).toInt() != 0
                    || q.value(5).toInt() != 0 || q.value(1).toLongLong() == 0)
                    return;
                b[q.value(0).toLongLong()] += k.sign * q.value(1).toLongLong();
            });
        }
        rows("select OutAccID, InAccID, TotalAmt, AudiFlag, VoidFlag from M_Transfer", [&](const QSqlQuery& q) {
            if (q.value(3).toInt() != 1 || q.value(4).toInt() != 0)
                return;
            b[q.value(0).toLongLong()] -= q.value(2).toLongLong();
            b[q.value(1).toLongLong()] += q.value(2).toLongLong();
        });
        return b;
    }

    // From the views, in one statement: what came in and went out per account.
    Balances fromViews()
    {
        const QString live = QStringLiteral(" where AudiFlag=1 and VoidFlag=0");
        const QString sql
            = QStringLiteral("select AccountID, sum(DAmt) - sum(CAmt) from ("
                             " select KeyID as AccountID, Balance as DAmt, 0 as CAmt from T_Account"
                             " union all select AccountID, TotalDoneAmt, 0 from V_RInvo%1 and TradTempFlag=0"
                             " union all select AccountID, FactAmt, 0 from V_Coll%1 and UsePreFlag=0"
                             " union all select AccountID, 0, TotalDoneAmt from V_PInvo%1 and TradTempFlag=0"
                             " union all select AccountID, 0, FactAmt from V_Pay%1 and UsePreFlag=0"
                             " union all select AccountID, TotalAmt, 0 from V_Borrow%1 and TradTempFlag=0"
                             " union all select AccountID, 0, TotalAmt from V_BRepay%1 and TradTempFlag=0"
                             " union all select AccountID, 0, TotalAmt from V_Lend%1 and TradTempFlag=0"
                             " union all select AccountID, TotalAmt, 0 from V_LRepay%1 and TradTempFlag=0"
                             " union all select OutAccID, 0, TotalAmt from M_Transfer%1"
                             " union all select InAccID, TotalAmt, 0 from M_Transfer%1"
                             " union all select AccountID, 0, TotalAmt from V_Loan%1"
                             " union all select AccountID, 0, TotalAmt from M_Reim%1"
                             ") X group by AccountID")
                  .arg(live);
        Balances b;
        rows(sql, [&](const QSqlQuery& q) {
            if (!q.value(0).isNull() || q.value(1).toLongLong() != 0)
                b[q.value(0).toLongLong()] = q.value(1).toLongLong();
        });
        return b;
    }

    TestHome home;
};

TEST_F(AccountBalances, TheBillsAndTheViewsAgreeForEveryAccountAndWithTheOutlook)
{
    // A transfer between two accounts, entered and audited through its window.
    CurrLogin.WorkDate = QDate(2026, 6, 1);
    FundOptions().SetInt(Opt::SameMakeAudi, 1);
    auto* transfer = CreateBillForm<TBillTransferForm>();
    transfer->NewBill();
    transfer->cdsMaster->field(QStringLiteral("OutAccID"))->setInt(2);
    transfer->cdsMaster->field(QStringLiteral("InAccID"))->setInt(1);
    transfer->cdsMaster->field(QStringLiteral("TotalAmt"))->setMoney(*Money::parse("12345.67"));
    ASSERT_TRUE(transfer->SaveBill()) << home.prompt().lastText().toStdString();
    ASSERT_TRUE(transfer->AuditBill()) << home.prompt().lastText().toStdString();
    delete transfer;

    // Every kind of bill takes part.
    for (const char* table : {"M_RInvo", "M_Coll", "M_PInvo", "M_Pay", "M_Borrow", "M_BRepay", "M_Lend", "M_LRepay",
             "M_Transfer", "M_Loan", "M_Reim"})
        EXPECT_GT(QueryValue(QStringLiteral("select count(*) from %1 where AudiFlag=1").arg(QString::fromLatin1(table)))
                      .toInt(),
            0)
            << table;

    const Balances tables = fromTables();
    const Balances views = fromViews();
    ASSERT_FALSE(tables.isEmpty());
    EXPECT_FALSE(tables.contains(0)) << "every bill that moves money names its account";
    qint64 total = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        EXPECT_EQ(views.value(it.key()), it.value()) << "account " << it.key();
        total += it.value();
    }
    EXPECT_EQ(views.size(), tables.size());
    // The transfer moved money between the two accounts and none out of the books.
    EXPECT_NE(tables.value(1), QueryValue("select Balance from T_Account where KeyID=1").toLongLong());

    DataSet rows;
    TFundView::DefineFields(rows);
    TFundView view;
    ASSERT_TRUE(view.Compute(rows, {QDate(2000, 1, 1), false, false}, LinkData().UserDB()))
        << view.lastError().toStdString();
    EXPECT_EQ(rows.field(QStringLiteral("Balance"))->storageValueAt(0).toLongLong(), total)
        << "the outlook's money on hand is the sum of the accounts";
}

// Every bill type opens by its number on a bill of the sample company, as the
// fund outlook, the reminders and the bill search open them; each window is
// pictured with its bill.
TEST_F(AccountBalances, EveryBillTypeOpensByItsNumber)
{
    RegisterBillsWindows();
    const struct {
        int type;
        const char* table;
        const char* window;
    } types[] = {
        {10, "M_RInvo", "BillRInvoForm"},
        {20, "M_Coll", "BillCollForm"},
        {30, "M_PInvo", "BillPInvoForm"},
        {40, "M_Pay", "BillPayForm"},
        {50, "M_Borrow", "BillBorrowForm"},
        {55, "M_BRepay", "BillBRepayForm"},
        {60, "M_Lend", "BillLendForm"},
        {65, "M_LRepay", "BillLRepayForm"},
        {70, "M_Transfer", "BillTransferForm"},
        {80, "M_Loan", "BillLoanForm"},
        {90, "M_Reim", "BillReimForm"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.window);
        const int key
            = QueryValue(QStringLiteral("select max(KeyID) from %1").arg(QString::fromLatin1(t.table))).toInt();
        ASSERT_GT(key, 0);
        QWidget* w = OpenBillByType(t.type, key);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(t.window));
        auto* bill = dynamic_cast<TBillBaseForm*>(w);
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(bill->CurrentKeyID(), key);
        EXPECT_FALSE(bill->IsNewBill());
        EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
        // A picture of each window with its bill, for looking at.
        w->show();
        QDir().mkpath(QStringLiteral(TARN_BILL_PREVIEW_DIR));
        w->grab().save(QStringLiteral(TARN_BILL_PREVIEW_DIR "/Sample-%1.png").arg(QString::fromLatin1(t.window)));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w;
    }
}

} // namespace
