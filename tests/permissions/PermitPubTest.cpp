// The rights model: the module table, stored grants in option FundPermit,
// the checks made before a window opens or a command runs.
#include "PermitPub.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>
#include <set>

#include "AppOptions.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "BillTypes.h"
#include "MemIni.h"
#include "SqlText.h"
#include "TestHome.h"

namespace {
// The message CheckExecRight shows when it is asked to report a refusal.
const QString kNoExec = QStringLiteral("您对本模块没有\"执行\"权限，不能执行本模块。");
// The message LoadOperatorRights shows when the grants cannot be read from the database.
const QString kReadFailed = QStringLiteral("从数据库中读取数据失败！");

// The message HasRight shows for a module name that is not in the module table.
QString undefinedText(const QString& module)
{
    return QStringLiteral("名称为：\"") + module + QStringLiteral("\"的权限未定义，请与产品提供商联系。");
}

// Each test gets a new user database built from the account set scripts, so FundPermit starts
// absent and no grants carry over from earlier tests.
class Rights : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.createUserDB(QStringLiteral("VexaFund_T01"),
            SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
                + SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql")));
    }
    // Replaces any FundPermit option with one whose BinValue holds text; an ASSERT failing here
    // ends only this helper, not the calling test.
    static void storePermit(const QByteArray& text)
    {
        QSqlQuery q(LinkData().UserDB());
        ASSERT_TRUE(q.exec("delete from T_Options where Name='FundPermit'"));
        q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) values(50, 'FundPermit', '', ?)");
        q.addBindValue(text);
        ASSERT_TRUE(q.exec());
    }
    // Counts the modules in the current rights that have any bit granted; 0 means the operator
    // holds nothing.
    static int grantedCount()
    {
        int n = 0;
        for (const TPermit& p : CurrRights().Permits)
            n += p.Rights != 0;
        return n;
    }

    TestHome home;
};

TEST_F(Rights, ModuleTableHoldsEveryModuleGroupedByTypeWithItsMask)
{
    TModPermit t;
    // Build fills the table for operator 3 with every right cleared; the loop below checks the
    // order, the masks and the captions.
    t.Build(3);
    EXPECT_EQ(t.OpID, 3);
    ASSERT_EQ(t.Permits.size(), 64u);
    EXPECT_EQ(t.Permits.front().ModName, QStringLiteral("ListAccountForm"));
    EXPECT_EQ(t.Permits.front().Caption, QStringLiteral("资金账户"));
    EXPECT_EQ(t.Permits.back().ModName, QStringLiteral("RestoreAccPriv"));
    EXPECT_EQ(t.Permits.back().Caption, QStringLiteral("数据恢复"));

    // One mask per type: types 10 and 20 take 15, bill modules (type 15) take 63 and type 25 takes
    // only 64.
    const std::map<QString, int> maskOfType = {{"10", 15}, {"15", 63}, {"20", 15}, {"25", 64}};
    std::map<QString, int> countOfType;
    std::set<QString> names;
    QString lastType;
    for (const TPermit& p : t.Permits) {
        SCOPED_TRACE(p.ModName.toStdString());
        // The type codes have equal length, so the string comparison is numeric order and proves
        // the entries are grouped by type.
        EXPECT_GE(p.ModType, lastType) << "types follow each other in order";
        lastType = p.ModType;
        EXPECT_EQ(p.Mask, maskOfType.at(p.ModType));
        EXPECT_EQ(p.Rights, 0);
        EXPECT_FALSE(p.Caption.isEmpty());
        // Names are unique ignoring case, matching how IndexOf looks them up.
        EXPECT_TRUE(names.insert(p.ModName.toUpper()).second);
        ++countOfType[p.ModType];
    }
    // 16 + 11 + 32 + 5 = 64, the table size asserted above.
    EXPECT_EQ(countOfType, (std::map<QString, int> {{"10", 16}, {"15", 11}, {"20", 32}, {"25", 5}}));

    // Every bill window the program opens is a bill module.
    for (int type : {10, 20, 30, 40, 50, 55, 60, 65, 70, 80, 90}) {
        const int i = t.IndexOf(BillModuleOfType(type));
        ASSERT_GE(i, 0) << type;
        EXPECT_EQ(t.Permits[size_t(i)].ModType, QStringLiteral("15"));
    }
    EXPECT_EQ(t.IndexOf("billrinvoform"), t.IndexOf("BillRInvoForm"));
    // A name not in the table gives -1; the tests index Permits only with names they know exist.
    EXPECT_EQ(t.IndexOf("SrvAccManageForm"), -1);
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(Rights, DuplicateModuleNameIsRefused)
{
    TModPermit t;
    EXPECT_TRUE(t.AddModule("10", "ListAreaForm", 15, "地区"));
    // The second name differs only in case; AddModule returns false, adds nothing and reports the
    // duplicate.
    EXPECT_FALSE(t.AddModule("20", "listareaform", 15, "别的"));
    EXPECT_EQ(t.Permits.size(), 1u);
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("定义的授权模块名称有重复，请检查。"));
    EXPECT_EQ(home.prompt().lastCaption(), QStringLiteral("内部提示"));
}

TEST_F(Rights, CaptionsFollowTheUserDefinedNamesInForceAtBuild)
{
    const std::pair<QString TUDModuleName::*, const char*> named[] = {
        {&TUDModuleName::ItemTp, "ListItemTpForm"},
        {&TUDModuleName::Item, "ListItemForm"},
        {&TUDModuleName::ObjectTp, "ListObjectTpForm"},
        {&TUDModuleName::Object, "ListObjectForm"},
        {&TUDModuleName::TraderTp, "ListTraderTpForm"},
        {&TUDModuleName::TradType, "ListTradTypeForm"},
    };
    TModPermit t;
    t.Build(3);
    // Before LoadUDNames has run, captions use the built-in default names.
    EXPECT_EQ(t.Permits[size_t(t.IndexOf("ListObjectForm"))].Caption, QStringLiteral("自定义项目二"))
        << "names not loaded yet: the defaults";

    // Renaming through the option store, as the options window does.
    FundOptions().SetStr(Opt::UDName_Object, QStringLiteral("工程项目"));
    LoadUDNames();
    t.Build(3);
    EXPECT_EQ(t.Permits[size_t(t.IndexOf("ListObjectForm"))].Caption, QStringLiteral("工程项目"));

    int n = 0;
    // The member pointers set UDNames fields directly; the next Build takes them up without the
    // option store.
    for (const auto& [field, module] : named)
        UDNames.*field = QStringLiteral("名称%1").arg(++n);
    t.Build(3);
    n = 0;
    for (const auto& [field, module] : named)
        EXPECT_EQ(t.Permits[size_t(t.IndexOf(module))].Caption, QStringLiteral("名称%1").arg(++n)) << module;
}

TEST_F(Rights, StoredValuesAreLimitedToTheModulesMask)
{
    struct Case {
        const char* module;
        const char* stored; // nullptr: no key
        int expected;
    };
    // Stored values are cut to the module's mask: 127 gives 15, 63 or 64 by type, and 2147483647
    // gives 63; negative, non-numeric or missing values give 0, and 1 gives 0 on BackupAccPriv,
    // which has no bit in common with it.
    const Case cases[] = {
        {"RptAccPayHZForm", "127", 15},
        {"BillRInvoForm", "127", 63},
        {"SysOptionsForm", "127", 64},
        {"BillCollForm", "19", 19},
        {"ListAreaForm", "-1", 0},
        {"ListDeptForm", "abc", 0},
        {"BackupAccPriv", "1", 0},
        {"ListEmpForm", nullptr, 0},
        {"BillPayForm", "2147483647", 63},
    };
    TMemIni ini;
    for (const Case& c : cases) {
        if (c.stored)
            ini.WriteString("Operator3", c.module, c.stored);
    }
    // Operator 4's grant must not reach operator 3's table, so ListEmpForm stays 0 there.
    ini.WriteInteger("Operator4", "ListEmpForm", 15);

    TModPermit op3;
    op3.Build(3);
    op3.LoadFromIni(&ini);
    for (const Case& c : cases)
        EXPECT_EQ(op3.Permits[size_t(op3.IndexOf(c.module))].Rights, c.expected) << c.module << "=" << c.stored;

    // The administrator's table ignores the ini and holds the full mask of every module.
    TModPermit admin;
    admin.Build(kAdminOpID);
    admin.LoadFromIni(&ini);
    for (const TPermit& p : admin.Permits)
        EXPECT_EQ(p.Rights, p.Mask) << p.ModName.toStdString();

    // A null ini leaves the loaded rights as they are rather than clearing them.
    op3.LoadFromIni(nullptr);
    EXPECT_EQ(op3.Permits[size_t(op3.IndexOf("BillCollForm"))].Rights, 19) << "no ini leaves rights as they are";
}

TEST_F(Rights, AdministratorPassesEveryTestWithoutStoredGrants)
{
    // The database is closed first, showing that administrator rights need no read of FundPermit.
    LinkData().CloseUserDB(); // needs nothing from the account set
    EXPECT_TRUE(LoadOperatorRights(kAdminOpID));
    // For the administrator every kind, even one out of range, and even an unknown module passes
    // without any prompt.
    for (int kind : {-1, 0, 4, 6, 7, 99}) {
        EXPECT_TRUE(HasRight("BillRInvoForm", kind)) << kind;
        EXPECT_TRUE(HasRight("NoSuchForm", kind)) << kind;
    }
    EXPECT_TRUE(CheckExecRight("SrvAccManageForm"));
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(Rights, OperatorHoldsExactlyTheStoredBits)
{
    // 19 is bits 1, 2 and 16; 127 on a type-15 report is cut to 15; BillCollForm is granted only
    // to Operator5, not to operator 3.
    storePermit("[Operator3]\r\nBillRInvoForm=19\r\nRptAccPayHZForm=127\r\nBackupAccPriv=64\r\n"
                "[Operator5]\r\nBillCollForm=63\r\n");
    ASSERT_TRUE(LoadOperatorRights(3));
    struct Case {
        const char* module;
        int kind;
        bool expected;
    };
    const Case cases[] = {
        {"BillRInvoForm", rkView, true},
        {"BillRInvoForm", rkEdit, true},
        {"BillRInvoForm", rkPrint, false},
        {"billrinvoform", rkAudit, true},
        {"BillRInvoForm", rkVoid, false},
        {"BillRInvoForm", rkExec, false},
        {"RptAccPayHZForm", rkExport, true},
        {"RptAccPayHZForm", rkAudit, false},
        {"BackupAccPriv", rkExec, true},
        {"BillCollForm", rkView, false},
        {"BillRInvoForm", -1, false},
        {"BillRInvoForm", 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasRight(c.module, c.kind), c.expected) << c.module << " kind " << c.kind;
    EXPECT_EQ(home.prompt().count(), 0);

    // For anyone but the administrator an unknown module is refused and reported as an internal
    // error.
    EXPECT_FALSE(HasRight("NoSuchForm", rkView));
    EXPECT_EQ(home.prompt().lastText(), undefinedText("NoSuchForm"));
    EXPECT_EQ(home.prompt().lastCaption(), QStringLiteral("内部错提示"));
}

TEST_F(Rights, CheckExecRightRefusesWithItsMessageWhenAsked)
{
    storePermit("[Operator3]\r\nBackupAccPriv=64\r\n");
    ASSERT_TRUE(LoadOperatorRights(3));
    // The second argument decides whether a refusal is shown; with false it is silent, with true
    // kNoExec is shown once.
    EXPECT_TRUE(CheckExecRight("BackupAccPriv", true));
    EXPECT_FALSE(CheckExecRight("SysOptionsForm", false));
    EXPECT_EQ(home.prompt().count(), 0);
    EXPECT_FALSE(CheckExecRight("SysOptionsForm", true));
    EXPECT_EQ(home.prompt().texts(), QStringList {kNoExec});
}

TEST_F(Rights, MissingOrBrokenGrantsGiveNoRightsNeverMore)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> blob; // nullopt: no FundPermit option
    };
    const Case cases[] = {
        {"no option", std::nullopt},
        {"empty", QByteArray()},
        {"binary", QByteArray("\x00\xff\xfe[\x01Operator3\x00]=\xff", 16)},
        {"broken header", QByteArray("[Operator3\r\nBillRInvoForm=63\r\n")},
        {"keys before any section", QByteArray("BillRInvoForm=63\r\n[Operator4]\r\n")},
        {"negative and junk",
            QByteArray("[Operator3]\r\nBillRInvoForm=-1\r\nBillPayForm=63x\r\nListAreaForm=0x0f\r\n")},
        {"truncated key", QByteArray("[Operator3]\r\nBillRInvoFo")},
        {"another operator's section", QByteArray("[Operator33]\r\nBillRInvoForm=63\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecSQLText("delete from T_Options where Name='FundPermit'");
        if (c.blob)
            storePermit(*c.blob);
        // Build(0) resets the current rights before each case, so OpID 3 afterwards shows that the
        // load ran even when it found no grants.
        CurrRights().Build(0);
        // The return value is not checked: whatever it returns, each case must end with no rights.
        LoadOperatorRights(3);
        EXPECT_EQ(CurrRights().OpID, 3);
        EXPECT_EQ(grantedCount(), 0);
        EXPECT_FALSE(HasRight("BillRInvoForm", rkView));
    }
    // No case prompts: an absent or damaged option is no read failure.
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(Rights, UnreadableGrantsAreReportedAndGiveNoRights)
{
    storePermit("[Operator3]\r\nBillRInvoForm=63\r\n");
    // With the database closed the read fails; this is reported once and the rights stay empty.
    LinkData().CloseUserDB();
    EXPECT_FALSE(LoadOperatorRights(3));
    EXPECT_EQ(home.prompt().texts(), QStringList {kReadFailed});
    EXPECT_EQ(grantedCount(), 0);
}

TEST_F(Rights, EditorListSavesEveryOperatorAndKeepsOtherSections)
{
    storePermit("[Operator9]\r\nBillRInvoForm=3\r\n[Operator3]\r\nBillRInvoForm=19\r\n");
    TMemIni ini;
    // ReadFundPermit loads the stored option into ini and returns true when the option exists.
    ASSERT_TRUE(ReadFundPermit(ini));

    TModPermits list;
    list.Add(3);
    list.Add(4);
    // Operator 3 reads its section; operator 4 has none and starts with no rights.
    list.LoadFromIni(&ini);
    ASSERT_EQ(list.Count(), 2);
    TModPermit* op4 = list.Find(4);
    ASSERT_NE(op4, nullptr);
    // 33 is bits 1 and 32, so after reloading, the void right holds and the edit right does not.
    op4->Permits[size_t(op4->IndexOf("BillPayForm"))].Rights = 33;
    list[0].Permits[size_t(list[0].IndexOf("BillRInvoForm"))].Rights = 0;

    TModPermits copy;
    copy.Assign(list);
    // Changing the copy must leave list unchanged.
    copy[0].Permits[0].Rights = 15;
    EXPECT_EQ(list[0].Permits[0].Rights, 0) << "Assign copies, it does not share";

    // Only the listed operators' sections are rewritten, so Operator9's survives; writing replaces
    // the single stored option instead of adding a second row.
    list.SaveToIni(ini);
    ASSERT_TRUE(WriteFundPermit(ini));
    EXPECT_EQ(QueryCount("select count(*) from T_Options where Name='FundPermit'"), 1);

    ASSERT_TRUE(LoadOperatorRights(4));
    EXPECT_TRUE(HasRight("BillPayForm", rkVoid));
    EXPECT_FALSE(HasRight("BillPayForm", rkEdit));
    ASSERT_TRUE(LoadOperatorRights(3));
    EXPECT_FALSE(HasRight("BillRInvoForm", rkView));
    ASSERT_TRUE(LoadOperatorRights(9));
    EXPECT_TRUE(HasRight("BillRInvoForm", rkEdit)) << "a section of an operator not in the list stays";
}

TEST_F(Rights, WritingGrantsCreatesTheOptionWhenMissing)
{
    TMemIni ini;
    // Without the option ReadFundPermit returns false and shows nothing.
    EXPECT_FALSE(ReadFundPermit(ini));
    EXPECT_EQ(home.prompt().count(), 0) << "a missing option is no error";
    // OperatorSection(3) gives the section name the loader reads for operator 3.
    ini.WriteInteger(OperatorSection(3), "ListAreaForm", 1);
    ASSERT_TRUE(WriteFundPermit(ini));
    ASSERT_TRUE(LoadOperatorRights(3));
    EXPECT_TRUE(HasRight("ListAreaForm", rkView));

    // With the database closed the write fails and its message is shown.
    LinkData().CloseUserDB();
    EXPECT_FALSE(WriteFundPermit(ini));
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("向数据库中加载文件失败。"));
}

TEST_F(Rights, RightCaptionsAndBits)
{
    const char* captions[] = {"查看", "编辑", "打印", "导出", "审核", "作废", "执行"};
    // Kind k has bit 1 << k and the caption at index k; kind 7, one past the seven captions, gets
    // an empty caption.
    for (int k = 0; k < kRightKindCount; ++k) {
        EXPECT_EQ(RightCaption(k), QString::fromUtf8(captions[k]));
        EXPECT_EQ(RightBit(k), 1 << k);
    }
    EXPECT_TRUE(RightCaption(7).isEmpty());
}
} // namespace
