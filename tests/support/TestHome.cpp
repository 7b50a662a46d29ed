#include "TestHome.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSettings>

#include "AppHome.h"
#include "AppOptions.h"
#include "Clock.h"
#include "DbServer.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "PermitPub.h"
#include "TestPg.h"

namespace {
QList<std::function<void()>>& extraResets()
{
    static QList<std::function<void()>> resets;
    return resets;
}
} // namespace

void TestHome::addGlobalReset(std::function<void()> reset)
{
    extraResets().append(std::move(reset));
}

void TestHome::resetGlobals()
{
    FreeFundOptions();
    ListData().CloseLookups();
    CurrLogin = TLoginInfo {};
    UDNames = TUDModuleName {};
    CurrRights().Build(0);
    for (const auto& reset : extraResets())
        reset();
}

TestHome::TestHome()
    : m_prompt(std::make_unique<ScriptedPrompt>())
{
    AppHome::setHomeDir(m_dir.path());
    if (qEnvironmentVariableIsEmpty("TARN_RESOURCE_DIR"))
        AppHome::setResourceDir(QStringLiteral(TARN_TEST_RESOURCE_DIR));
    SetServer(nullptr); // re-created over this home's data directory
    if (TestOnPostgres())
        useSharedServer();
    Clock::reset();
    resetGlobals();
    // Rights as after the administrator's login; tests of other operators load theirs.
    LoadOperatorRights(1);
}

TestHome::~TestHome()
{
    // A question the test did not answer was decided by a default nobody chose,
    // and an answer left over means a dialog the test expected never came.
    EXPECT_TRUE(m_prompt->unanswered().isEmpty())
        << "unanswered prompts: " << m_prompt->unanswered().join(" | ").toStdString();
    EXPECT_EQ(m_prompt->pendingAnswers(), 0) << "scripted answers left unused";
    resetGlobals();
    LinkData().CloseAll();
    SetServer(nullptr);
    AppHome::setHomeDir(QString());
    AppHome::setResourceDir(QString());
    Clock::reset();
}

void TestHome::useSharedServer()
{
    const PgTestCluster& cluster = PgCluster();
    ASSERT_TRUE(cluster.error.isEmpty()) << cluster.error.toStdString();
    const PgSettings pg = PgTestSettings();
    {
        QSettings ini(AppHome::homeDir() + "/TarnFund.ini", QSettings::IniFormat);
        ini.setValue(QStringLiteral("Server/Type"), QStringLiteral("PostgreSQL"));
        ini.setValue(QStringLiteral("Server/Host"), pg.host);
        ini.setValue(QStringLiteral("Server/Port"), pg.port);
        ini.setValue(QStringLiteral("Server/Database"), pg.database);
        ini.setValue(QStringLiteral("Server/User"), pg.user);
    }
    // The databases an earlier test of this process left behind.
    QString error;
    ASSERT_TRUE(Server().checkServer(&error)) << error.toStdString();
    for (const QString& db : Server().databases())
        ASSERT_TRUE(Server().drop(db, &error)) << error.toStdString();
}

QString TestHome::dataDir() const
{
    return ServerDataDir();
}

QSqlDatabase TestHome::createUserDB(const QString& dbName, const QString& batch)
{
    QString error;
    EXPECT_TRUE(Server().create(dbName, &error)) << error.toStdString();
    EXPECT_TRUE(LinkData().ConnectAccountSet(dbName, false));
    if (!batch.isEmpty()) {
        // One transaction: a commit per statement would wait on the disk each time.
        QSqlDatabase db = LinkData().UserDB();
        db.transaction();
        EXPECT_TRUE(ExecSQLBatch(db, batch));
        db.commit();
    }
    return LinkData().UserDB();
}

void TestHome::openSample(const QString& dbName)
{
    openAccountSet(QStringLiteral("VexaFund_Sample.mdk"), dbName);
}

void TestHome::openAccountSet(const QString& templateFile, const QString& dbName)
{
    ASSERT_TRUE(RestoreDatabase(AppHome::resourceFile(templateFile), dbName));
    ASSERT_TRUE(LinkData().ConnectAccountSet(dbName, false));
    CreateFundOptions();
    LoadUDNames();
    CurrLogin.OpID = 1;
    CurrLogin.OpName = QStringLiteral("系统管理员");
    LoadOperatorRights(1);
    ListData().CloseLookups();
}
