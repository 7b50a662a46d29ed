// Creating, restoring, backing up, importing, recycling and renaming account sets.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>

#include "AccSetCatalogue.h"
#include "AccSetGrid.h"
#include "AccountsSupport.h"
#include "AppHome.h"
#include "AppOptions.h"
#include "Clock.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "PasswordHash.h"
#include "PubSeleFundDB.h"
#include "SrvAccManage.h"
#include "SrvRecycle.h"
#include "SysLoginAcc.h"
#include "SysNewAccSet.h"
#include "TestPg.h"

namespace {
// Switches UserDB to the account set with this code and leaves it there, then reads one option as
// text ("" when absent).
QString option(const QString& code, const QString& name)
{
    LinkData().ConnectAccountSet(AccountSetDBName(code), false);
    return Scalar(LinkData().UserDB(), "select TxtValue from T_Options where Name='" + name + "'");
}

void setOption(const QString& code, const QString& name, const QString& value)
{
    LinkData().ConnectAccountSet(AccountSetDBName(code), false);
    // Unlike MakeAccountSet, this writes the option with an explicit Save.
    TAppOptions options(LinkData().UserDB().connectionName());
    options.SetStr(name, value);
    options.Save();
}

// SHA-256 of the whole file. A file that cannot be opened reads as empty data and gets the hash of
// no bytes.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// One "DBName/AccName/DelFlag" string per catalogue row in KeyID order, for example "A01/一号账套/0".
QStringList catalogue()
{
    return Column(
        LinkData().AccListDB(), "select DBName || '/' || AccName || '/' || DelFlag from AccList order by KeyID");
}

// Recycling only sets DelFlag to 1; the row and the database stay, and the row's KeyID is
// returned.
int recycle(const QString& code)
{
    AccSetRow row;
    EXPECT_TRUE(FindAccListRow(code, &row));
    SetAccListDelFlag(row.key, 1);
    return row.key;
}
} // namespace

class LifecycleTest : public AccountsTest {
protected:
    // Every test starts with Sample and A01 in the catalogue. A01 carries Marker "backup", so a
    // restored copy of a backup taken now can be recognised.
    void SetUp() override
    {
        AccountsTest::SetUp();
        MakeAccountSet("A01", "一号账套");
        setOption("A01", "Marker", "backup");
        home.prompt().clear();
    }
    // A backup of an account set in the program home.
    QString backupOf(const QString& code)
    {
        // Writes "<home>/<code>.mdk" and closes UserDB first, so no connection to the account set
        // is open while it is backed up.
        const QString file = home.path() + "/" + code + ".mdk";
        LinkData().CloseUserDB();
        EXPECT_TRUE(Server().backup(AccountSetDBName(code), file));
        return file;
    }
};

TEST_F(LifecycleTest, NewAccountSetChecksInOrder)
{
    // A recycled account set still holds its code, as the R01 case below checks.
    MakeAccountSet("R01", "回收账套");
    recycle("R01");
    // X01 exists only as a database, with no catalogue row, to hit the "database already exists"
    // check.
    ASSERT_TRUE(Server().create("VexaFund_X01"));
    struct Case {
        const char* code;
        const char* name;
        const char* corp;
        const char* pw1;
        const char* pw2;
        QString message;
        const char* focus;
    } cases[] = {
        {"", "", "", "", "", "账套代号不可以为空。", "EditDBName"},
        {"../up", "n", "c", "", "", kUnsafeCodeMessage, "EditDBName"},
        {"a/b", "n", "c", "", "", kUnsafeCodeMessage, "EditDBName"},
        {"a b", "n", "c", "", "", kUnsafeCodeMessage, "EditDBName"},
        {"a.b", "n", "c", "", "", kUnsafeCodeMessage, "EditDBName"},
        {"a\\b", "n", "c", "", "", kUnsafeCodeMessage, "EditDBName"},
        {"A01", "", "", "", "", "该\"账套代号\"已被其他账套使用，请选用别的账套代号。", "EditDBName"},
        {"R01", "n", "c", "", "", "该\"账套代号\"已被其他账套使用，请选用别的账套代号。", "EditDBName"},
        {"X01", "", "", "", "", "用\"账套代号\"将要创建的数据库在数据库系统中已经存在，请选用别的账套代号。",
            "EditDBName"},
        {"N01", "", "", "a", "b", "账套名称不可以为空。", "EditAccName"},
        {"N01", "n", "", "a", "b", "单位名称不可以为空。", "EditCorpName"},
        {"N01", "n", "c", "abc", "ABC", "\"系统管理员口令\"和\"确认口令\"不一致。", "EditPassword"},
    };
    // Every case is refused, so the database list and the catalogue (Sample, A01, R01 = 3 rows)
    // must not change.
    const QStringList databases = Server().databases();
    // The cases follow the order of the checks: the code first (empty, unsafe, used in the
    // catalogue, database taken), then the account name, the company name and finally the matching
    // passwords. For example, "A01" with an empty name reports the code, not the name.
    for (const Case& c : cases) {
        home.prompt().clear();
        TSysNewAccSetForm form;
        form.show();
        SetText(&form, "EditDBName", QString::fromUtf8(c.code));
        SetText(&form, "EditAccName", QString::fromUtf8(c.name));
        SetText(&form, "EditCorpName", QString::fromUtf8(c.corp));
        SetText(&form, "EditPassword", QString::fromUtf8(c.pw1));
        SetText(&form, "EditPassword2", QString::fromUtf8(c.pw2));
        // Focus is moved to EditURL first, so the focus checked afterwards can only have been set
        // by the failing check.
        form.findChild<QLineEdit*>("EditURL")->setFocus();
        Click(&form, "btnCreate");
        EXPECT_EQ(home.prompt().texts(), QStringList {c.message}) << c.code;
        EXPECT_EQ(form.focusWidget()->objectName(), c.focus) << c.code;
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Server().databases(), databases);
    EXPECT_EQ(catalogue().size(), 3);
}

TEST_F(LifecycleTest, NewAccountSetFieldsAndHints)
{
    TSysNewAccSetForm form;
    EXPECT_EQ(form.windowTitle(), "新建账套");
    const QList<QPair<const char*, int>> limits
        = {{"EditDBName", 24}, {"EditAccName", 40}, {"EditCorpName", 40}, {"EditLegalRep", 20}, {"EditTaxNo", 20},
            {"EditAddress", 64}, {"EditZip", 6}, {"EditTel", 32767}, {"EditLinkman", 32767}, {"EditFax", 32767},
            {"EditEMail", 32767}, {"EditURL", 32767}, {"EditPassword", 60}, {"EditPassword2", 60}};
    // 32767 is QLineEdit's default maxLength, so those fields have no limit of their own.
    for (const auto& [name, limit] : limits)
        EXPECT_EQ(form.findChild<QLineEdit*>(name)->maxLength(), limit) << name;
    EXPECT_EQ(form.findChild<QLineEdit*>("EditPassword")->echoMode(), QLineEdit::Password);
    auto* year = form.findChild<QSpinBox*>("SpinEditYear");
    auto* month = form.findChild<QSpinBox*>("SpinEditMonth");
    EXPECT_EQ(year->minimum(), 1970);
    EXPECT_EQ(year->maximum(), 3000);
    EXPECT_EQ(month->minimum(), 1);
    EXPECT_EQ(month->maximum(), 12);

    const QList<QPair<const char*, QString>> hints
        = {{"EditDBName", "提示：账套代号将作为创建数据库文件的一部分，在文件命名中不能使用的字符在此也都不能使用。"},
            {"EditCorpName", "提示：\"单位名称\"就是您单位的名称，将会在单据，报表等需要打印单位名称的地方使用。"},
            {"EditPassword", "提示：每个新建账套都预设有一名系统管理员，在此可输入新建账套的系统管理员的口令。"},
            {"EditPassword2", "提示：\"确认口令\"应当与\"系统管理员口令\"保持一致，否则您所输入的口令无效。"},
            {"EditAccName", ""}};
    // Focus-in shows the field's hint in the status text and focus-out clears it. EditAccName has
    // no hint, so its status text stays "".
    for (const auto& [name, hint] : hints) {
        QWidget* edit = form.findChild<QLineEdit*>(name);
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(edit, &in);
        EXPECT_EQ(form.statusText(), hint) << name;
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
        EXPECT_EQ(form.statusText(), "") << name;
    }
}

TEST_F(LifecycleTest, NewAccountSetIsCreatedFromTheTemplate)
{
    // The fixed date sets the spin boxes' defaults (2012 and 5), as checked below.
    Clock::setFixedDate(QDate(2012, 5, 21));
    // An extra template in the catalogue, with a two-byte blob, so the copy into the new account
    // set can be checked by content ("0102" in hex).
    ExecSQL(LinkData().AccListDB(),
        "insert into T_TempFile(KeyID, TypeName, TempName, Version, TempFile) values(907, '收入单', '标准格式', '1', ?)",
        {QByteArray("\x01\x02", 2)});
    // Every template of the catalogue (the shipped defaults and the one above) goes into the new account set.
    const auto templatesOf = [](const QSqlDatabase& db) {
        QStringList out;
        QSqlQuery q(db);
        q.exec("select KeyID, TempName, TempFile from T_TempFile order by KeyID");
        while (q.next())
            out << q.value(0).toString() + '/' + q.value(1).toString() + '/'
                    + QString::fromLatin1(q.value(2).toByteArray().toHex().toUpper());
        return out;
    };
    const QStringList shipped = templatesOf(LinkData().AccListDB());
    ASSERT_TRUE(shipped.contains("907/标准格式/0102"));
    TSysNewAccSetForm form;
    EXPECT_EQ(form.findChild<QSpinBox*>("SpinEditYear")->value(), 2012);
    EXPECT_EQ(form.findChild<QSpinBox*>("SpinEditMonth")->value(), 5);
    const QList<QPair<const char*, const char*>> fields = {{"EditDBName", "N01"}, {"EditAccName", "新账套"},
        {"EditCorpName", "新公司"}, {"EditLegalRep", "王五"}, {"EditTaxNo", "T123"}, {"EditAddress", "北京路1号"},
        {"EditZip", "100000"}, {"EditTel", "010-1"}, {"EditLinkman", "李四"}, {"EditFax", "010-2"},
        {"EditEMail", "a@b.c"}, {"EditURL", "http://x"}, {"EditPassword", "Pw1"}, {"EditPassword2", "Pw1"}};
    for (const auto& [name, value] : fields)
        SetText(&form, name, QString::fromUtf8(value));
    // Changing the month to 3 shows that StartMonth comes from the spin box, not from the date.
    form.findChild<QSpinBox*>("SpinEditMonth")->setValue(3);
    Click(&form, "btnCreate");
    EXPECT_EQ(home.prompt().texts(), QStringList {"数据库创建成功！"});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Server().exists("VexaFund_N01"));
    EXPECT_EQ(catalogue().last(), "N01/新账套/0");
    // The new account set gets the third catalogue key, after Sample and A01.
    EXPECT_EQ(Scalar(LinkData().AccListDB(), "select KeyID from AccList where DBName='N01'"), "3");
    EXPECT_EQ(LinkData().userDatabase(), "VexaFund_N01");
    const QList<QPair<const char*, const char*>> options = {{"AccSetName", "新账套"}, {"StartYear", "2012"},
        {"StartMonth", "3"}, {"CorpName", "新公司"}, {"CorpLegalRep", "王五"}, {"CorpTaxNo", "T123"},
        {"CorpLinkman", "李四"}, {"CorpTel", "010-1"}, {"CorpFax", "010-2"}, {"CorpZip", "100000"},
        {"CorpAddress", "北京路1号"}, {"CorpEMail", "a@b.c"}, {"CorpURL", "http://x"}};
    for (const auto& [name, value] : options)
        EXPECT_EQ(option("N01", name), QString::fromUtf8(value)) << name;
    const QString stored = Scalar(LinkData().UserDB(), "select Password from T_Operator where KeyID=1");
    // The stored value must verify for "pW1" although "Pw1" was typed, so the check does not
    // depend on letter case.
    EXPECT_TRUE(VerifyPassword("pW1", stored));
    // Only a hash is stored, never the typed password.
    EXPECT_FALSE(stored.contains("Pw1"));
    EXPECT_EQ(templatesOf(LinkData().UserDB()), shipped);
}

TEST_F(LifecycleTest, NewAccountSetWithoutTemplateFails)
{
    QTemporaryDir empty;
    const QString resources = AppHome::resourceDir();
    // An empty resource directory means the template cannot be found. The real directory is put
    // back at the end.
    AppHome::setResourceDir(empty.path());
    TSysNewAccSetForm form;
    SetText(&form, "EditDBName", "N01");
    SetText(&form, "EditAccName", "n");
    SetText(&form, "EditCorpName", "c");
    Click(&form, "btnCreate");
    EXPECT_EQ(home.prompt().texts(), QStringList {"数据库创建失败！"});
    EXPECT_FALSE(Server().exists("VexaFund_N01"));
    // The failed create adds no catalogue row, so only Sample and A01 remain.
    EXPECT_EQ(catalogue().size(), 2);
    AppHome::setResourceDir(resources);
}

// The two windows restore alike; each answer to the overwrite question.
TEST_F(LifecycleTest, RestoreOverAnExistingCode)
{
    TARN_EMBEDDED_ONLY("the database files themselves; PgServerTest restores and swaps on the server");
    // Both windows go through the same four answers. SCOPED_TRACE labels each failure with the
    // window it came from.
    for (const bool fromManager : {false, true}) {
        SCOPED_TRACE(fromManager ? "management window" : "account-set window");
        const QString file = backupOf("A01");
        // A01 is changed after its backup, so "after" means not restored and "backup" means
        // restored from the file.
        setOption("A01", "Marker", "after");
        LinkData().CloseUserDB();
        const QByteArray before = fileHash(Server().fileOf("VexaFund_A01"));
        std::unique_ptr<QDialog> form;
        if (fromManager)
            form = std::make_unique<TSrvAccManageForm>();
        else
            form = std::make_unique<TSysLoginAccForm>();

        // 取消: nothing happens.
        home.prompt().clear();
        // Scripted answers in order: the file dialog returns the backup path, and the overwrite
        // question is cancelled.
        home.prompt().answerText(file).answerButton(MsgButton::Cancel);
        Click(form.get(), "btnRestore");
        // Exactly two prompts, the file dialog and the question, and nothing after Cancel.
        ASSERT_EQ(home.prompt().count(), 2);
        EXPECT_EQ(home.prompt().requests()[0].kind, PromptKind::OpenFile);
        EXPECT_TRUE(home.prompt().requests()[0].value.endsWith("/Backup/"));
        EXPECT_EQ(home.prompt().requests()[0].filter, "账套数据库备份文件(*.mdk)|*.mdk");
        EXPECT_EQ(home.prompt().requests()[1].text,
            "账套代号为\"A01\"的账套已存在(包括在账套回收站内的账套)"
            "，\r\n选择\"是\"将覆盖原来账套，选择\"否\"将创建新帐套？");
        EXPECT_EQ(home.prompt().requests()[1].caption, "询问");
        EXPECT_EQ(
            home.prompt().requests()[1].buttons, (QList<MsgButton> {MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
        // Cancel leaves A01's file byte for byte the same.
        EXPECT_EQ(fileHash(Server().fileOf("VexaFund_A01")), before);

        // 否: another code, asked again while it is taken or unsafe; the new
        // account set's files and logical names come from the new code.
        const QString newCode = fromManager ? "A03" : "A02";
        home.prompt().clear();
        // The answers in order: file, No (make a new one), "Sample" (taken, so the question comes
        // again), No, "../x" (unsafe, so a message then a new input), and finally the new code.
        home.prompt()
            .answerText(file)
            .answerButton(MsgButton::No)
            .answerText("Sample")
            .answerButton(MsgButton::No)
            .answerText("../x")
            .answerButton(MsgButton::Ok)
            .answerText(newCode);
        Click(form.get(), "btnRestore");
        // The open-file request has no text, hence the leading "". Every rejected code is followed
        // by another "请重新输入账套代号：" input.
        EXPECT_EQ(home.prompt().texts(),
            (QStringList {"", home.prompt().requests()[1].text, "请重新输入账套代号：",
                "账套代号为\"Sample\"的账套已存在(包括在账套回收站内的账套)"
                "，\r\n选择\"是\"将覆盖原来账套，选择\"否\"将创建新帐套？",
                "请重新输入账套代号：", kUnsafeCodeMessage, "请重新输入账套代号：", "账套数据恢复成功。"}));
        EXPECT_EQ(home.prompt().requests()[2].caption, "恢复账套数据库");
        // The code input has the same limit of 24 as EditDBName in the new-account-set form.
        EXPECT_EQ(home.prompt().requests()[2].maxLength, 24);
        EXPECT_EQ(CurrentGridCode(form.get()), newCode);
        EXPECT_EQ(catalogue().last(), newCode + "/一号账套/0");
        EXPECT_EQ(option(newCode, "Marker"), "backup");
        EXPECT_EQ(option("A01", "Marker"), "after");
        const QString again = backupOf(newCode);
        BackupNames names;
        ASSERT_EQ(Server().readBackupNames(again, &names), BackupCheck::Ok);
        // The logical names inside a backup of the new account set are taken from the new code,
        // for example "VexaFund_A02" and "VexaFund_A02_log".
        EXPECT_EQ(names.dataName, "VexaFund_" + newCode);
        EXPECT_EQ(names.logName, "VexaFund_" + newCode + "_log");
        EXPECT_TRUE(QFile::exists(home.dataDir() + "/VexaFund_" + newCode + ".db"));

        // 是: the existing account set is replaced.
        home.prompt().clear();
        // Yes overwrites A01 from the backup, so its Marker goes back to "backup".
        home.prompt().answerText(file).answerButton(MsgButton::Yes);
        Click(form.get(), "btnRestore");
        EXPECT_EQ(home.prompt().lastText(), "账套数据恢复成功。");
        EXPECT_EQ(option("A01", "Marker"), "backup");
        EXPECT_EQ(CurrentGridCode(form.get()), "A01");

        // 否 and then an empty code: nothing happens.
        home.prompt().clear();
        // No and then an empty code stops after three prompts: file, question and code input.
        home.prompt().answerText(file).answerButton(MsgButton::No).answerText("");
        Click(form.get(), "btnRestore");
        EXPECT_EQ(home.prompt().count(), 3);
    }
}

TEST_F(LifecycleTest, RestoreBringsBackRecycledAndUnlistedAccountSets)
{
    const QString file = backupOf("A01");
    // Recycled, A01 drops out of the login window's grid, but its code still counts as taken, so
    // the overwrite question is asked.
    recycle("A01");
    TSysLoginAccForm form;
    EXPECT_EQ(GridCodes(&form), QStringList {"Sample"});
    // Yes brings the row back out of the recycle bin (DelFlag 0) and lists it again.
    home.prompt().answerText(file).answerButton(MsgButton::Yes);
    Click(&form, "btnRestore");
    EXPECT_EQ(GridCodes(&form), (QStringList {"Sample", "A01"}));
    EXPECT_EQ(catalogue(), (QStringList {"Sample/资金管理例子账/0", "A01/一号账套/0"}));

    // Without a catalogue row the name comes from the backup; an empty one is
    // replaced by "未命名账套" with a hint.
    ExecSQLText(LinkData().AccListDB(), "delete from AccList where DBName='A01'");
    setOption("A01", "AccSetName", "");
    const QString unnamed = backupOf("A01");
    home.prompt().clear();
    home.prompt().answerText(unnamed);
    Click(&form, "btnRestore");
    EXPECT_EQ(home.prompt().texts(),
        (QStringList {"", "您可以在登录账套后，在账套选项窗口更改账套名称。", "账套数据恢复成功。"}));
    EXPECT_EQ(catalogue().last(), "A01/未命名账套/0");
}

TEST_F(LifecycleTest, ForeignOrBrokenBackupsAreRefusedAndNothingIsReplaced)
{
    const QString good = backupOf("A01");
    const QString dir = home.path() + "/bad";
    QDir().mkpath(dir);
    // Writes the given bytes to "<home>/bad/<name>" and returns the full path.
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    };
    QFile g(good);
    g.open(QIODevice::ReadOnly);
    const QByteArray goodBytes = g.readAll();
    // A backup whose recorded names are changed afterwards.
    auto withNames = [&](const QString& name, const QString& sql) {
        const QString path = write(name, goodBytes);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edit");
            db.setDatabaseName(path);
            db.open();
            QSqlQuery(db).exec(sql);
            db.close();
        }
        QSqlDatabase::removeDatabase("edit");
        return path;
    };
    const QString notValid = "您选择的备份文件不是有效的SQLite数据库的备份文件。";
    const QString notOurs = "您选择的文件不是本软件数据库的备份文件。";
    // Each case is a file and the one message expected after the file dialog. Only a backup with
    // no 'D' entry gives its own message. Editing the recorded names breaks the checksum and reads
    // as not valid. The catalogue's own backup is a valid database but not one of this program's
    // account-set backups.
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {write("text.mdk", "this is not a backup"), notValid},
        {write("truncated.mdk", goodBytes.left(goodBytes.size() / 2)), notValid},
        {write("empty.mdk", QByteArray()), notValid},
        {withNames("nolist.mdk", "drop table MdkFileList"), notValid},
        {withNames("nodata.mdk", "delete from MdkFileList where Type='D'"), "您选择的备份文件中没有要恢复的数据库！"},
        // Names changed after the backup was written no longer match its checksum.
        {withNames("other.mdk", "update MdkFileList set LogicalName='OtherDB' where Type='D'"), notValid},
        {withNames("prefix.mdk", "update MdkFileList set LogicalName='VexaFund_' where Type='D'"), notValid},
        {withNames("path.mdk", "update MdkFileList set LogicalName='VexaFund_../../x' where Type='D'"), notValid},
        {AppHome::resourceFile("VexaFundAccList.mdk"), notOurs},
        {home.path() + "/missing.mdk", notValid},
    };
    LinkData().CloseUserDB();
    const QByteArray before = fileHash(Server().fileOf("VexaFund_A01"));
    const QStringList databases = Server().databases();
    const QStringList rows = catalogue();
    TSrvAccManageForm form;
    for (const auto& c : cases) {
        home.prompt().clear();
        // Yes is ready in case the overwrite question comes, but each case shows only two texts,
        // so every file is refused before the question is asked.
        home.prompt().answerText(c.file).answerButton(MsgButton::Yes);
        Click(&form, "btnRestore");
        EXPECT_EQ(home.prompt().texts(), (QStringList {"", c.message})) << c.file.toStdString();
    }
    // No refused file may touch A01, the database list or the catalogue.
    EXPECT_EQ(fileHash(Server().fileOf("VexaFund_A01")), before);
    EXPECT_EQ(Server().databases(), databases);
    EXPECT_EQ(catalogue(), rows);
}

TEST_F(LifecycleTest, BackupThenRestoreGivesIdenticalTables)
{
    TARN_EMBEDDED_ONLY("SQLite's loose column types; PgServerTest moves books both ways");
    // Values of every kind SQLite keeps, NULLs and texts with quotes included.
    LinkData().ConnectAccountSet(AccountSetDBName("A01"), false);
    // Covers every SQLite storage class: the largest 64-bit integer, reals at both ends, text with
    // a quote, empty and non-empty blobs, NULLs, plus an index and a view so the schema part is
    // compared too.
    ASSERT_TRUE(ExecSQLBatch(LinkData().UserDB(),
        "create table T_Kinds(KeyID integer primary key, I integer, R real, T text, B blob, N integer);"
        "insert into T_Kinds values(1, 9223372036854775807, 0.1, 'it''s 账套', x'00ff10', null);"
        "insert into T_Kinds values(2, -1, -2.5e300, '', x'', null);"
        "create index IX_T_Kinds_T on T_Kinds(T);"
        "create view V_Kinds as select * from T_Kinds where I > 0;"
        "insert into T_Options(KeyID, Name, TxtValue, BinValue) values(100, 'Blob', null, randomblob(5000));"));
    LinkData().CloseUserDB();
    const auto original = Snapshot(Server().fileOf("VexaFund_A01"));
    // At least 8 entries: the two pseudo-entries plus at least six tables.
    ASSERT_GE(original.size(), 8);

    // The fixed date gives the proposed backup name "A01-120521.mdk", the code followed by the
    // date as yyMMdd.
    Clock::setFixedDate(QDate(2012, 5, 21));
    TSrvAccManageForm form;
    form.grid()->reloadSelectCode("A01");
    // Accepts every prompt and answers with the value it proposes, so the backup goes to the
    // default path.
    home.prompt().handler = [&](const PromptRequest& r) {
        PromptAnswer a;
        a.accepted = true;
        a.button = MsgButton::Ok;
        a.text = r.value; // the proposed name
        return a;
    };
    Click(&form, "btnBackup");
    // The handler is removed so the scripted answers below are used again.
    home.prompt().handler = nullptr;
    const QString file = home.path() + "/Backup/A01-120521.mdk";
    EXPECT_EQ(home.prompt().requests()[0].value, file);
    EXPECT_EQ(home.prompt().requests()[0].defaultSuffix, "mdk");
    EXPECT_EQ(home.prompt().lastText(), "当前账套数据库备份成功。");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(option("A01", "LastBackupDate"), "2012-05-21");
    // The finished backup leaves no ".part" side file.
    EXPECT_FALSE(QFile::exists(file + ".part"));

    home.prompt().clear();
    // No followed by "B01" restores the backup as a second account set, leaving A01 as it is.
    home.prompt().answerText(file).answerButton(MsgButton::No).answerText("B01");
    Click(&form, "btnRestore");
    EXPECT_EQ(home.prompt().lastText(), "账套数据恢复成功。");
    LinkData().CloseUserDB();
    const auto restored = Snapshot(Server().fileOf("VexaFund_B01"));
    // Same set of tables and entries, and within each table the same sorted rows with the same
    // value types.
    EXPECT_EQ(restored.keys(), original.keys());
    for (auto it = original.cbegin(); it != original.cend(); ++it)
        EXPECT_EQ(restored.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(LifecycleTest, ImportListsUnlistedDatabases)
{
    // The setup covers each case: a recycled set, a valid set with no catalogue row, one with an
    // empty name, a database of the program's prefix with no account-set tables, a database
    // without the prefix, and an empty file whose code has a space.
    MakeAccountSet("R01", "回收账套");
    recycle("R01");
    MakeAccountSet("X01", "外来账套");
    ExecSQLText(LinkData().AccListDB(), "delete from AccList where DBName='X01'");
    MakeAccountSet("E01", "");
    ExecSQLText(LinkData().AccListDB(), "delete from AccList where DBName='E01'");
    ASSERT_TRUE(Server().create("VexaFund_Y01")); // a database that is no account set
    ASSERT_TRUE(Server().create("Other"));
    QFile stray(home.dataDir() + "/VexaFund_a b.db");
    stray.open(QIODevice::WriteOnly);
    stray.close();

    TPubSeleFundDBForm form;
    EXPECT_EQ(form.windowTitle(), "选择账套");
    // Only databases with the prefix that are not listed, or are recycled, appear. "Other" and the
    // file with a space do not.
    EXPECT_EQ(form.codes(), (QStringList {"E01", "R01", "X01", "Y01"}));

    // E01 and Y01 are listed but refused when chosen, and no catalogue row is made for them.
    for (const char* refused : {"E01", "Y01"}) {
        home.prompt().clear();
        ASSERT_TRUE(form.selectCode(refused));
        Click(&form, "btnOK");
        EXPECT_EQ(home.prompt().texts(), QStringList {"您选择的账套不是本系统有效的账套。"}) << refused;
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(FindAccListRow("E01"));

    // Choosing the recycled R01 is accepted.
    TPubSeleFundDBForm recycled;
    recycled.selectCode("R01");
    Click(&recycled, "btnOK");
    EXPECT_EQ(recycled.result(), QDialog::Accepted);

    // Through the account-set window, which lists the new row afterwards.
    TSysLoginAccForm login;
    ModalDriver driver;
    // The queued handler acts on the dialog that the import button opens. unexpected must stay
    // empty, meaning no other dialog came up.
    driver.then([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "PubSeleFundDBForm");
        static_cast<TPubSeleFundDBForm*>(d)->selectCode("X01");
        Click(d, "btnOK");
    });
    Click(&login, "btnImport");
    EXPECT_TRUE(driver.unexpected.isEmpty());
    // R01 is shown again after its import above, and X01 now has its row.
    EXPECT_EQ(GridCodes(&login), (QStringList {"Sample", "A01", "R01", "X01"}));
    EXPECT_TRUE(catalogue().contains("X01/外来账套/0"));
}

// An embedded server whose drop always fails with "in use", used to check that a failed drop keeps
// the row.
class NoDropServer : public SqliteServer {
public:
    using SqliteServer::SqliteServer;
    bool drop(const QString&, QString* error) override
    {
        if (error)
            *error = "in use";
        return false;
    }
};

TEST_F(LifecycleTest, RecycleBinUndoAndPermanentDelete)
{
    TARN_EMBEDDED_ONLY("an embedded server that refuses to drop, and a database file removed");
    MakeAccountSet("R01", "回收一");
    MakeAccountSet("R02", "回收二");
    MakeAccountSet("R03", "回收三");
    for (const char* code : {"R01", "R02", "R03"})
        recycle(code);
    TSrvRecycleForm form;
    EXPECT_EQ(form.windowTitle(), "账套回收站");
    EXPECT_EQ(GridCodes(&form), (QStringList {"R01", "R02", "R03"}));

    // Undo takes the current row (R01) back out of the bin, and the selection moves to the next
    // row, R02.
    Click(&form, "btnUndoDelete");
    EXPECT_EQ(GridCodes(&form), (QStringList {"R02", "R03"}));
    EXPECT_EQ(CurrentGridCode(&form), "R02");
    EXPECT_TRUE(catalogue().contains("R01/回收一/0"));

    // No to the confirmation leaves the database in place.
    home.prompt().answerButton(MsgButton::No);
    Click(&form, "btnDeleteForever");
    EXPECT_EQ(home.prompt().lastText(), "是否确认永久删除当前选中的账套？");
    EXPECT_TRUE(Server().exists("VexaFund_R02"));

    // A database that cannot be dropped keeps its row in the recycle bin.
    SetServer(std::make_unique<NoDropServer>(home.dataDir()));
    home.prompt().answerButton(MsgButton::Yes);
    Click(&form, "btnDeleteForever");
    EXPECT_TRUE(Server().exists("VexaFund_R02"));
    EXPECT_EQ(GridCodes(&form), (QStringList {"R02", "R03"}));
    EXPECT_EQ(CurrentGridCode(&form), "R02");

    // With the server reset by SetServer(nullptr), the drop succeeds and the catalogue row goes
    // with it.
    SetServer(nullptr);
    home.prompt().answerButton(MsgButton::Yes);
    Click(&form, "btnDeleteForever");
    EXPECT_FALSE(Server().exists("VexaFund_R02"));
    EXPECT_EQ(GridCodes(&form), QStringList {"R03"});
    EXPECT_FALSE(FindAccListRow("R02"));
    // A row whose database has gone already is simply removed.
    LinkData().CloseUserDB();
    // The database file is removed by hand, yet deleting forever still takes the row away.
    ASSERT_TRUE(QFile::remove(Server().fileOf("VexaFund_R03")));
    home.prompt().answerButton(MsgButton::Yes);
    Click(&form, "btnDeleteForever");
    EXPECT_TRUE(GridCodes(&form).isEmpty());
    EXPECT_FALSE(FindAccListRow("R03"));
}

TEST_F(LifecycleTest, ManagementWindowCommands)
{
    ModalDriver driver;
    TSrvAccManageForm form;
    EXPECT_EQ(form.windowTitle(), "Tarnel资金管理系统-账套管理");
    EXPECT_EQ(GridCodes(&form), (QStringList {"Sample", "A01"}));
    form.grid()->reloadSelectCode("A01");

    // 账套改名(&G): the catalogue name and the account set's own option.
    home.prompt().answerText("改名账套").answerButton(MsgButton::Yes);
    Click(&form, "btnRename");
    ASSERT_EQ(home.prompt().count(), 2);
    EXPECT_EQ(home.prompt().requests()[0].caption, "更改账套名称");
    EXPECT_EQ(home.prompt().requests()[0].text, "请输入新的账套名称：");
    EXPECT_EQ(home.prompt().requests()[0].value, "一号账套");
    EXPECT_EQ(home.prompt().requests()[1].text, "您是否确定将当前账套名称改为\"改名账套\"？");
    EXPECT_EQ(catalogue().last(), "A01/改名账套/0");
    EXPECT_EQ(CurrentGridCode(&form), "A01");
    EXPECT_EQ(option("A01", "AccSetName"), "改名账套");
    home.prompt().clear();
    // A rename answered No, then an empty name, gives three prompts (name, confirmation, name) and
    // leaves the name as it was.
    home.prompt().answerText("不要").answerButton(MsgButton::No);
    Click(&form, "btnRename");
    home.prompt().answerText("");
    Click(&form, "btnRename");
    EXPECT_EQ(home.prompt().count(), 3);
    EXPECT_EQ(catalogue().last(), "A01/改名账套/0");

    // 删除(&D) moves to the recycle bin; 账套回收站 undoes it and the list keeps its row.
    home.prompt().clear();
    // Yes to the delete question moves A01 to the recycle bin, so only Sample stays in this grid.
    home.prompt().answerButton(MsgButton::Yes);
    Click(&form, "btnDelete");
    EXPECT_EQ(GridCodes(&form), QStringList {"Sample"});
    // The recycle window undoes the delete and closes. The grid then lists A01 again, but the
    // selection stays on Sample.
    driver.then([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "SrvRecycleForm");
        Click(d, "btnUndoDelete");
        Click(d, "btnExit");
    });
    Click(&form, "btnRecycle");
    EXPECT_EQ(GridCodes(&form), (QStringList {"Sample", "A01"}));
    EXPECT_EQ(CurrentGridCode(&form), "Sample");

    // 新建(&N) and 引入(&I) open their windows; cancelling changes nothing.
    driver.then([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "SysNewAccSetForm");
        Click(d, "btnCancel");
    });
    driver.then([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "PubSeleFundDBForm");
        Click(d, "btnCancel");
    });
    Click(&form, "btnNew");
    Click(&form, "btnImport");
    // All three dialogs opened in this test appear in the order they were shown.
    EXPECT_EQ(driver.shown, (QStringList {"SrvRecycleForm", "SysNewAccSetForm", "PubSeleFundDBForm"}));
    EXPECT_TRUE(driver.unexpected.isEmpty());
}
