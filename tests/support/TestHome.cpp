#include "TestHome.h"

#include <gtest/gtest.h>

#include "AppHome.h"
#include "AppOptions.h"
#include "Clock.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "PermitPub.h"

TestHome::TestHome()
    : m_prompt(std::make_unique<ScriptedPrompt>())
{
    AppHome::setHomeDir(m_dir.path());
    if (qEnvironmentVariableIsEmpty("TARN_RESOURCE_DIR"))
        AppHome::setResourceDir(QStringLiteral(TARN_TEST_RESOURCE_DIR));
    SetServer(nullptr); // re-created over this home's data directory
    Clock::reset();
    // Rights as after the administrator's login; tests of other operators load theirs.
    LoadOperatorRights(1);
}

TestHome::~TestHome()
{
    FreeFundOptions();
    LinkData().CloseAll();
    SetServer(nullptr);
    AppHome::setHomeDir(QString());
    AppHome::setResourceDir(QString());
    Clock::reset();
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
