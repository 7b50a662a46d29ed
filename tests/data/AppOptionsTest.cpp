// The account-set option store: typed reads with defaults, cached changes,
// immediate inserts of new options, the transaction of Save.
#include "AppOptions.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>
#include <optional>

#include "LinkDM.h"
#include "MWStdFun.h"
#include "SqlText.h"
#include "TestHome.h"

namespace {
// The only prompt a failed Save is expected to raise; the rollback test compares the whole prompt
// list against this single entry, so a second or different message fails it.
const QString kSaveFailed = QStringLiteral("保存账套选项数据失败。");

// Each test gets a new account-set database built from the two SQL resources, with CorpName and
// BackupOption seeded, and a TAppOptions bound to the "UserDB" connection that the helpers below
// also write through.
class OptionStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seeded rows must exist before any test changes an option: an existing option is
        // cached and updated on Save, while a missing one goes down the immediate-insert path
        // instead.
        home.createUserDB(QStringLiteral("VexaFund_T01"), accountSetSql());
        put("CorpName", "甲公司");
        put("BackupOption", "0");
    }

    static QString accountSetSql()
    {
        // The schema script and the init script are joined in that order and handed to
        // createUserDB as one script.
        return SqlResource(QStringLiteral(":/sql/data/AccountSet.sql"))
            + SqlResource(QStringLiteral(":/sql/data/AccountSetInit.sql"));
    }
    static void put(const QString& name, const std::optional<QString>& text)
    {
        // Writes straight to T_Options and bypasses the store, so the store only sees the row
        // after its cache is reread.
        QSqlQuery q(LinkData().UserDB());
        // The KeyID is one more than the current maximum, and 1 on an empty table because of
        // coalesce; if the highest KeyID is 5, the new row gets 6.
        q.prepare("insert into T_Options(KeyID, Name, TxtValue) values((select coalesce(max(KeyID),0)+1 "
                  "from T_Options), ?, ?)");
        q.addBindValue(name);
        // nullopt binds a QString-typed null, so TxtValue becomes SQL NULL rather than an empty
        // string.
        q.addBindValue(text ? QVariant(*text) : QVariant(QMetaType::fromType<QString>()));
        // In a void helper, ASSERT_TRUE returns only from the helper; the calling test carries on
        // after recording the failure.
        ASSERT_TRUE(q.exec());
    }
    static void exec(const QString& sql) { ASSERT_TRUE(ExecSQLText(LinkData().UserDB(), sql)) << sql.toStdString(); }
    // The stored text, or nullopt when there is no such row.
    static std::optional<QString> stored(const QString& name)
    {
        // Reads the table rather than the store, so it shows what Save actually committed and not
        // the cached value. A row whose TxtValue is NULL gives an empty QString, not nullopt.
        QSqlQuery q(LinkData().UserDB());
        q.prepare("select TxtValue from T_Options where Name=?");
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return std::nullopt;
        return q.value(0).toString();
    }
    static qint64 keyOf(const QString& name)
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare("select KeyID from T_Options where Name=?");
        q.addBindValue(name);
        // Gives -1 both when the row is missing and when the query fails.
        return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    }

    // home is declared before store, so store is destroyed first; its destructor saves pending
    // changes while home still exists.
    TestHome home;
    TAppOptions store {QStringLiteral("UserDB")};
};

// Each case starts from no Probe row, optionally stores text, then reads through a reread cache.
// GetInt takes surrounding blanks (" 12 " gives 12) but falls back to the default for text, empty,
// decimal or too-large values. GetStr returns any stored text unchanged and uses the default only
// when the row is missing.
TEST_F(OptionStore, ReadsConvertOrFallBackToTheDefault)
{
    struct Case {
        const char* stored; // nullptr: no row
        int intDefault;
        std::optional<int> expectInt; // nullopt: the default
        const char* expectStr;
    };
    const Case cases[] = {
        {nullptr, 2, std::nullopt, "dflt"},
        {"abc", 2, std::nullopt, "abc"},
        {"7", 2, 7, "7"},
        {" 12 ", 2, 12, " 12 "},
        {"", 2, std::nullopt, ""},
        {"3.5", 2, std::nullopt, "3.5"},
        {"-4", 2, -4, "-4"},
        {"99999999999", 5, std::nullopt, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        exec("delete from T_Options where Name='Probe'");
        if (c.stored)
            put("Probe", QString::fromUtf8(c.stored));
        // Without this, the value cached from the previous case would be served and the new row
        // ignored.
        store.CloseOptions();
        EXPECT_EQ(store.GetInt("Probe", c.intDefault), c.expectInt.value_or(c.intDefault));
        EXPECT_EQ(store.GetStr("Probe", "dflt"), QString::fromUtf8(c.expectStr));
    }
    // Text that cannot be converted must fall back silently, without prompting the user.
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(OptionStore, NamesAreFoundIgnoringCaseAndNullTextReadsEmpty)
{
    put("UDName_object", "项目甲");
    put("CorpTel", std::nullopt);
    // The stored name differs only in case from the option's name, so lookup must ignore case.
    EXPECT_EQ(store.GetStr(Opt::UDName_Object), QStringLiteral("项目甲"));
    // A NULL TxtValue counts as present and reads as empty; it does not read as the default "x".
    EXPECT_EQ(store.GetStr("CORPTEL", "x"), QString());
}

TEST_F(OptionStore, DatesAreIsoAndAnythingElseGivesTheDefault)
{
    // Only the ISO yyyy-MM-dd form is read as a date; the day-first text takes the given default.
    put("LastBackupDate", "2012-05-21");
    put("BadDate", "21/05/2012");
    EXPECT_EQ(store.GetDate(Opt::LastBackupDate), QDate(2012, 5, 21));
    EXPECT_EQ(store.GetDate("BadDate", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    // An unknown date option with no default of its own gives NullDate().
    EXPECT_EQ(store.GetDate(TDateOption {"NoSuchDate"}), NullDate());

    // The written text is ISO again; 29 February 2024 exists because 2024 is a leap year.
    store.SetDate(Opt::LastBackupDate, QDate(2024, 2, 29));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(stored("LastBackupDate"), QStringLiteral("2024-02-29"));
}

// With no rows at all, every read falls back to the program's built-in default for that option.
// CorpName has none and reads as empty.
TEST_F(OptionStore, EmptyStoreGivesTheProgramDefaults)
{
    exec("delete from T_Options");
    const std::pair<TIntOption, int> ints[] = {
        {Opt::StartYear, 0},
        {Opt::SameMakeAudi, 1},
        {Opt::AudiAsSave, 0},
        {Opt::SameMakeVoid, 1},
        {Opt::ItemDefBrief, 1},
        {Opt::BillCodeByDate, 1},
        {Opt::AntiAudiQuery, 1},
        {Opt::RInvoDueDay, 0},
        {Opt::PInvoDueDay, 0},
        {Opt::AutoSaveRptSet, 1},
        {Opt::BackupOption, 2},
        {Opt::BackupRemindDays, 1},
    };
    for (const auto& [option, expected] : ints)
        EXPECT_EQ(store.GetInt(option), expected) << option.name;
    EXPECT_EQ(store.GetStr(Opt::UDName_TraderTp), QStringLiteral("往来单位类别一"));
    EXPECT_EQ(store.GetStr(Opt::CorpName), QString());
}

TEST_F(OptionStore, BackupOptionOutsideItsRangeCountsAsTwo)
{
    // Stored 0, 1 and 2 stay as they are; any other value, such as 7 or -1, counts as 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& [storedValue, effective] : cases)
        EXPECT_EQ(Opt::EffectiveBackupOption(storedValue), effective) << storedValue;
}

// Setting an option to its current value is not a change. Real changes stay in memory, and reads
// return them, until Save writes them. A second Save with nothing pending still succeeds.
TEST_F(OptionStore, ChangesOfExistingOptionsAreCachedUntilSave)
{
    store.SetStr(Opt::CorpName, QStringLiteral("甲公司"));
    EXPECT_FALSE(store.modified()) << "setting the current value is no change";

    store.SetStr(Opt::CorpName, QStringLiteral("乙公司"));
    store.SetInt(Opt::BackupOption, 1);
    EXPECT_TRUE(store.modified());
    EXPECT_EQ(store.GetStr(Opt::CorpName), QStringLiteral("乙公司"));
    EXPECT_EQ(stored("CorpName"), QStringLiteral("甲公司")) << "nothing is written before Save";

    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.modified());
    EXPECT_EQ(stored("CorpName"), QStringLiteral("乙公司"));
    EXPECT_EQ(stored("BackupOption"), QStringLiteral("1"));
    EXPECT_TRUE(store.Save()) << "nothing left to save";
}

// Setting an option that has no row first saves the pending changes to existing options, then
// inserts the new row at once, binding the text unchanged so quotes need no escaping. The store is
// closed afterwards so the next read loads the new row.
TEST_F(OptionStore, NewOptionSavesPendingChangesThenInsertsAtOnce)
{
    // BackupOption was put last in SetUp, and put always takes max+1, so its KeyID is the current
    // maximum.
    const qint64 maxKey = keyOf("BackupOption");
    store.SetStr(Opt::CorpName, QStringLiteral("乙公司"));
    store.SetStr("Brand'New", QStringLiteral("it's \"quoted\""));

    EXPECT_EQ(stored("CorpName"), QStringLiteral("乙公司")) << "pending change saved first";
    EXPECT_EQ(stored("Brand'New"), QStringLiteral("it's \"quoted\"")) << "inserted at once, text as given";
    EXPECT_EQ(keyOf("Brand'New"), maxKey + 1);
    EXPECT_FALSE(store.modified());
    EXPECT_FALSE(store.isOpen()) << "closed so the next read sees the new row";
    EXPECT_EQ(store.GetStr("brand'new"), QStringLiteral("it's \"quoted\""));
}

TEST_F(OptionStore, FailedInsertLeavesTheOptionMissingSilently)
{
    // The trigger aborts every insert, so the immediate insert of a missing option fails.
    exec("create trigger NoInsert before insert on T_Options begin select raise(abort, 'refused'); end");
    store.SetInt("RInvoDueDay", 30);
    // No row is written, no prompt is shown, and the option still reads as its program default of
    // 0.
    EXPECT_EQ(stored("RInvoDueDay"), std::nullopt);
    EXPECT_EQ(store.GetInt(Opt::RInvoDueDay), 0);
    EXPECT_EQ(home.prompt().count(), 0);
}

// Two ways for Save to fail after changes are cached: a statement aborted by a trigger, or a
// stored value that no longer matches the one the cache read. In both cases Save returns false,
// shows exactly one prompt, rolls back the other change in the same transaction, and drops the
// cache so reads show the database again.
TEST_F(OptionStore, FailedSaveRollsBackEverythingAndDiscardsTheCache)
{
    struct Case {
        const char* name;
        const char* breakIt; // run after the changes are cached
    };
    const Case cases[] = {
        {"a statement fails",
            "create trigger NoBackupOption before update on T_Options when new.Name='BackupOption' "
            "begin select raise(abort, 'refused'); end"},
        {"the row was changed meanwhile", "update T_Options set TxtValue='9' where Name='BackupOption'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the database, the cache and the prompt list, so each case starts from the same
        // stored values.
        exec("drop trigger if exists NoBackupOption");
        exec("update T_Options set TxtValue='甲公司' where Name='CorpName'");
        exec("update T_Options set TxtValue='0' where Name='BackupOption'");
        store.CloseOptions();
        home.prompt().clear();

        store.SetStr(Opt::CorpName, QStringLiteral("乙公司"));
        store.SetInt(Opt::BackupOption, 1);
        // The breaking step runs after the changes are cached and before Save.
        exec(c.breakIt);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(home.prompt().texts(), QStringList {kSaveFailed});
        EXPECT_EQ(stored("CorpName"), QStringLiteral("甲公司")) << "the other change is rolled back";
        EXPECT_FALSE(store.modified());
        EXPECT_EQ(store.GetStr(Opt::CorpName), QStringLiteral("甲公司")) << "cached change discarded";
    }
    // A value changed meanwhile does not keep later saves failing.
    exec("drop trigger if exists NoBackupOption");
    // The failed save dropped the cache, so the next set starts from the rows as they are now
    // stored and succeeds.
    store.SetInt(Opt::BackupOption, 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(stored("BackupOption"), QStringLiteral("1"));
}

// After the first read, values come from the cache even when the table changes underneath.
// CloseOptions drops both the cache and the pending BackupOption change, so the later Save has
// nothing to write and BackupOption keeps its stored 0.
TEST_F(OptionStore, CloseOptionsRereadsAndDropsPendingChanges)
{
    EXPECT_EQ(store.GetStr(Opt::CorpName), QStringLiteral("甲公司"));
    exec("update T_Options set TxtValue='丙公司' where Name='CorpName'");
    EXPECT_EQ(store.GetStr(Opt::CorpName), QStringLiteral("甲公司")) << "served from the cache";
    store.SetInt(Opt::BackupOption, 1);
    store.CloseOptions();
    EXPECT_FALSE(store.modified());
    EXPECT_EQ(store.GetStr(Opt::CorpName), QStringLiteral("丙公司"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(stored("BackupOption"), QStringLiteral("0"));
}

TEST_F(OptionStore, CacheNeverFollowsTheConnectionIntoAnotherAccountSet)
{
    store.SetStr(Opt::CorpName, QStringLiteral("乙公司")); // pending for T01
    // Creating a second account set moves the "UserDB" connection to it, and put then writes into
    // that set.
    home.createUserDB(QStringLiteral("VexaFund_T02"), accountSetSql());
    put("CorpName", "丁公司");

    // The store notices the other account set: it reads that set's value and drops the change
    // pending for the first one.
    EXPECT_EQ(store.GetStr(Opt::CorpName), QStringLiteral("丁公司"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(stored("CorpName"), QStringLiteral("丁公司")) << "T01's change is not written into T02";
}

// With the connection closed, Save succeeds with nothing to do, reads give program defaults (2 for
// BackupOption), new sets are not cached, and nothing is prompted.
TEST_F(OptionStore, WithoutConnectionReadsGiveDefaultsAndSaveHasNothingToDo)
{
    store.SetInt(Opt::BackupOption, 1);
    LinkData().CloseUserDB();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt(Opt::BackupOption), 2);
    store.SetStr(Opt::CorpName, QStringLiteral("x"));
    EXPECT_FALSE(store.modified());
    EXPECT_EQ(home.prompt().count(), 0);
}

TEST_F(OptionStore, DestroyingTheStoreSavesPendingChanges)
{
    {
        // A second store on the same connection; leaving the inner scope destroys it, and its
        // destructor writes the pending CorpName.
        TAppOptions other(QStringLiteral("UserDB"));
        other.SetStr(Opt::CorpName, QStringLiteral("戊公司"));
    }
    EXPECT_EQ(stored("CorpName"), QStringLiteral("戊公司"));
}
} // namespace
