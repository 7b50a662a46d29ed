/*
 * Tests the program-home path helpers, temp-file naming and the opening of child windows through
 * WindowRegistry. Each test gets a fresh TestHome, and the window tests also get a RegistryScope,
 * so registrations and open windows never leak between tests. The fake windows only count or
 * record the calls made on them. This lets the tests see whether a second open reuses the existing
 * window or loads it again.
 */
#include "MWFundPub.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include "MWStdFun.h"
#include "TestHome.h"
#include "WindowRegistry.h"

TEST(MWFundPub, PathsLiveInTheProgramHome)
{
    TestHome home;
    // The app dir is the home's absolute path plus a trailing slash, and the other paths are built
    // by appending to it.
    EXPECT_EQ(GetAppDir(), QDir(home.path()).absolutePath() + "/");
    EXPECT_EQ(GetIniFileName(), GetAppDir() + "TarnFund.ini");
    EXPECT_EQ(GetAppSubDir(), GetAppDir());
    const QString sub = GetAppSubDir("Backup/2026");
    EXPECT_EQ(sub, GetAppDir() + "Backup/2026/");
    EXPECT_TRUE(QFileInfo(sub).isDir());
    // A name that climbs out of the home, or an absolute path, yields an empty string instead of a
    // directory.
    EXPECT_EQ(GetAppSubDir("../outside"), "");
    EXPECT_EQ(GetAppSubDir("/etc"), "");
}

TEST(MWFundPub, TempFileNamesAvoidFilesThatCannotBeDeleted)
{
    TestHome home;
    const QString temp = GetAppSubDir("Temp");
    {
        QFile f(temp + "bill.grf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(GetTempFileName("bill.grf"), temp + "bill.grf"); // deletable: deleted and reused
    EXPECT_FALSE(QFileInfo::exists(temp + "bill.grf"));
    // A directory cannot be removed as a file: the number goes before the first dot.
    ASSERT_TRUE(QDir().mkpath(temp + "rpt.a.ini"));
    ASSERT_TRUE(QDir().mkpath(temp + "rpt1.a.ini"));
    // Both rpt.a.ini and rpt1.a.ini exist as directories, so 2 is the first free number.
    EXPECT_EQ(GetTempFileName("rpt.a.ini"), temp + "rpt2.a.ini");
    // Only the file-name part is kept, so the result stays inside Temp.
    EXPECT_EQ(GetTempFileName("../../escape.txt"), temp + "escape.txt");
}

namespace {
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
    // Deleting every top-level widget before clearing the registry keeps windows opened by one
    // test from being found by the next.
    RegistryScope() { WindowRegistry::clear(); }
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
    auto* bill = dynamic_cast<FakeBill*>(OpenBillChild("TBillLendForm"));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->newBills, 1);
    // Type 60 resolves to the already open BillLendForm, which loads key 7 rather than starting a
    // new bill.
    EXPECT_EQ(OpenBillByType(60, 7), bill);
    EXPECT_EQ(bill->loaded, QList<int> {7});
    bill->leave = false; // the user keeps the bill being edited
    // ConfirmLeaveBill returning false still returns the window but skips LoadBill.
    EXPECT_EQ(OpenBillByType(60, 8), bill);
    EXPECT_EQ(bill->loaded, QList<int> {7});
    // A type with no window gives nullptr without prompting the user.
    EXPECT_EQ(OpenBillByType(11, 1), nullptr);
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST(MWFundPub, MissingWindowsAndTablesAreReported)
{
    TestHome home;
    RegistryScope scope;
    EXPECT_EQ(OpenReportChild("TRptAccountHZForm"), nullptr);
    EXPECT_EQ(home.prompt().lastText(), "暂未实现！");
    int key = 0;
    EXPECT_EQ(EditListRecord("T_Nothing", nullptr, key), 2);
    EXPECT_EQ(BillClassOfType(55), "TBillBRepayForm");
    EXPECT_EQ(BillModuleOfType(90), "BillReimForm");
    EXPECT_EQ(BillClassOfType(56), "");
    WindowRegistry::registerListEditor("T_Settle", [](DataSet*, int& k) {
        k = 42;
        return 1;
    });
    // Unlike IsFormOpen, the table lookup here ignores case.
    EXPECT_EQ(EditListRecord("t_settle", nullptr, key), 1);
    EXPECT_EQ(key, 42);
}
