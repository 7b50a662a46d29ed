/*
 * Tests opening child windows through factories registered in WindowRegistry: one window per
 * object name, reuse of an open window, opening bills by type, missing windows and list editors,
 * and the view-right check on operator rights stored in T_Options. The fake windows count NewBill,
 * LoadBill and ShowList calls and let a test refuse to leave the current bill. RegistryScope
 * empties the registry before a test and deletes all top-level widgets after it, so windows do not
 * carry into the next test.
 */
#include "MWFundPub.h"

#include <QApplication>
#include <QSqlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include "LinkDM.h"
#include "MWStdFun.h"
#include "PermitPub.h"
#include "SqlText.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {
// Records each LoadBill key in order, counts NewBill calls, and answers ConfirmLeaveBill with
// leave, so a test can act as a user who keeps the bill being edited.
class FakeBill : public QWidget, public IBillChild {
public:
    int newBills = 0;
    QList<int> loaded;
    bool leave = true;
    void NewBill() override { ++newBills; }
    bool ConfirmLeaveBill() override { return leave; }
    void LoadBill(int keyID) override { loaded << keyID; }
};

class FakeList : public QWidget, public IListChild {
public:
    int shown = 0;
    void ShowList() override { ++shown; }
};

struct RegistryScope {
    RegistryScope() { WindowRegistry::clear(); }
    // Top-level widgets are deleted before the registry is cleared again, so the next test starts
    // with no open windows.
    ~RegistryScope()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        WindowRegistry::clear();
    }
};
} // namespace

TEST(MWFundPub, OneWindowPerComponentName)
{
    TestHome home;
    RegistryScope scope;
    WindowRegistry::registerWindow("TListAccountForm", "ListAccountForm", [] { return new FakeList; });
    // The factory's window takes the registered object name and is shown once; opening by the same
    // class again returns it, restored from minimized, without another ShowList.
    auto* first = dynamic_cast<FakeList*>(OpenListChild("TListAccountForm"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "ListAccountForm");
    EXPECT_EQ(first->shown, 1);
    EXPECT_TRUE(IsFormOpen("ListAccountForm"));
    EXPECT_FALSE(IsFormOpen("listaccountform")); // exact comparison
    first->showMinimized();
    EXPECT_EQ(OpenListChild("TListAccountForm"), first);
    EXPECT_EQ(first->shown, 1); // brought forward, not loaded again
    EXPECT_FALSE(first->isMinimized());
}

TEST(MWFundPub, OpenBillByTypeReusesTheOpenWindow)
{
    TestHome home;
    RegistryScope scope;
    WindowRegistry::registerWindow("TBillLendForm", "BillLendForm", [] { return new FakeBill; });
    // Opening a bill window starts a new bill once; type 60 reaches that same window and loads key
    // 7, and when leaving is refused key 8 is not loaded though the window is still returned. Type
    // 11, whose window is not registered, gives null without any prompt.
    auto* bill = dynamic_cast<FakeBill*>(OpenBillChild("TBillLendForm"));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->newBills, 1);
    EXPECT_EQ(OpenBillByType(60, 7), bill);
    EXPECT_EQ(bill->loaded, QList<int> {7});
    bill->leave = false; // the user keeps the bill being edited
    EXPECT_EQ(OpenBillByType(60, 8), bill);
    EXPECT_EQ(bill->loaded, QList<int> {7});
    EXPECT_EQ(OpenBillByType(11, 1), nullptr);
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST(MWFundPub, MissingWindowsAndTablesAreReported)
{
    TestHome home;
    RegistryScope scope;
    // An unregistered report gives null and the not-implemented prompt, and editing a table with
    // no registered editor returns 2.
    EXPECT_EQ(OpenReportChild("TRptAccountHZForm"), nullptr);
    EXPECT_EQ(home.prompt().lastText(), "暂未实现！");
    int key = 0;
    EXPECT_EQ(EditListRecord("T_Nothing", nullptr, key), 2);
    // Type 55 maps to a bill class and type 90 to a module name; type 56 maps to nothing.
    EXPECT_EQ(BillClassOfType(55), "TBillBRepayForm");
    EXPECT_EQ(BillModuleOfType(90), "BillReimForm");
    EXPECT_EQ(BillClassOfType(56), "");
    WindowRegistry::registerListEditor("T_Settle", [](DataSet*, int& k) {
        k = 42;
        return 1;
    });
    // The editor registered for T_Settle is found ignoring case, and both its return value and the
    // key it sets come back to the caller.
    EXPECT_EQ(EditListRecord("t_settle", nullptr, key), 1);
    EXPECT_EQ(key, 42);
}

TEST(MWFundPub, OpeningAWindowNeedsTheViewRight)
{
    TestHome home;
    // Rights are stored as bytes in the FundPermit row of T_Options, with one section per operator
    // and a window=value line per window.
    home.createUserDB(QStringLiteral("VexaFund_T01"),
        SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
            + SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")));
    QSqlQuery q(LinkData().UserDB());
    q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) values(50, 'FundPermit', '', ?)");
    q.addBindValue(QByteArray("[Operator3]\r\nListAccountForm=15\r\n"));
    ASSERT_TRUE(q.exec());
    WindowRegistry::registerWindow("TListAccountForm", "ListAccountForm", [] { return new QWidget; });

    // An operator without a section of the rights text holds no rights at all.
    ASSERT_TRUE(LoadOperatorRights(4));
    // Operator 4 has no section, so opening is refused with the view-right prompt.
    EXPECT_EQ(OpenListChild("TListAccountForm"), nullptr);
    EXPECT_EQ(home.prompt().texts(), QStringList {"您对本模块没有\"查看\"权限，不能打开本模块。"});

    // The same window opens for the operator who holds the view right.
    ASSERT_TRUE(LoadOperatorRights(3));
    QWidget* w = OpenListChild("TListAccountForm");
    ASSERT_NE(w, nullptr);
    // This test has no RegistryScope, so it deletes the window itself.
    delete w;
}

// Every drill-down opens its bill here: the bill's own window must be viewable,
// whichever window the operator may use, and an open window is no way around it.
TEST(MWFundPub, OpeningABillByTypeNeedsTheViewRightOfItsWindow)
{
    TestHome home;
    RegistryScope scope;
    home.createUserDB(QStringLiteral("VexaFund_T01"),
        SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
            + SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")));
    QSqlQuery q(LinkData().UserDB());
    q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) values(50, 'FundPermit', '', ?)");
    // Every right but "查看" on lendings; only "查看" on income bills.
    q.addBindValue(QByteArray("[Operator3]\r\nBillLendForm=62\r\nBillRInvoForm=1\r\n"));
    ASSERT_TRUE(q.exec());
    WindowRegistry::registerWindow("TBillLendForm", "BillLendForm", [] { return new FakeBill; });
    WindowRegistry::registerWindow("TBillRInvoForm", "BillRInvoForm", [] { return new FakeBill; });
    auto* open = dynamic_cast<FakeBill*>(OpenBillChild("TBillLendForm")); // by the administrator
    ASSERT_NE(open, nullptr);

    // Counts the fake bill windows among top-level widgets, to show that no second bill window was
    // created.
    const auto bills = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += dynamic_cast<FakeBill*>(w) != nullptr;
        return n;
    };
    ASSERT_TRUE(LoadOperatorRights(3));
    // Operator 3 lacks the view right on lendings, so type 60 returns null, the window already
    // open loads nothing, and exactly one view-right prompt appears.
    EXPECT_EQ(OpenBillByType(60, 7), nullptr);
    EXPECT_EQ(open->loaded, QList<int> {}) << "the open window keeps its bill";
    EXPECT_EQ(bills(), 1);
    EXPECT_EQ(home.prompt().texts(), QStringList {"您对本模块没有\"查看\"权限，不能打开本模块。"});

    home.prompt().clear();
    // Type 10 opens the income-bill window, which this operator may view, and loads key 8 without
    // any prompt.
    auto* income = dynamic_cast<FakeBill*>(OpenBillByType(10, 8));
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->loaded, QList<int> {8});
    EXPECT_EQ(home.prompt().count(), 0) << home.prompt().lastText().toStdString();
}
