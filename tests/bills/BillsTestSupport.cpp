/*
 * Helpers for the bill suites: they restore and connect the catalogue before opening the sample
 * company, then read, add and count print templates in T_TempFile of the account set or the
 * catalogue.
 */
#include "BillsTestSupport.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "AppHome.h"
#include "LinkDM.h"

void OpenSampleWithCatalogue(TestHome& home)
{
    // ASSERT_TRUE in a void function only returns from it, so a failed restore or connection
    // leaves the sample unopened and the caller's test goes on unless it checks for the failure.
    ASSERT_TRUE(RestoreDatabase(AppHome::resourceFile(QStringLiteral("VexaFundAccList.mdk")), kCatalogueDB));
    ASSERT_TRUE(LinkData().ConnectServer(QStringLiteral("."), kCatalogueDB, false, QString()));
    home.openSample();
}

QByteArray TemplateFile(int keyID, bool inCatalogue)
{
    QSqlQuery q(inCatalogue ? LinkData().AccListDB() : LinkData().UserDB());
    q.prepare(QStringLiteral("select TempFile from T_TempFile where KeyID=?"));
    q.addBindValue(keyID);
    // An unknown key or a failed query gives an empty array rather than a failure.
    return q.exec() && q.next() ? q.value(0).toByteArray() : QByteArray();
}

int AddTemplate(const QString& typeName, const QString& tempName, const QByteArray& file, const QString& version)
{
    // The key comes from NewKeyID for T_TempFile; a failed insert only records a test failure, and
    // the key is still returned.
    const int key = NewKeyID(QStringLiteral("T_TempFile"));
    EXPECT_TRUE(ExecSQL(QStringLiteral("insert into T_TempFile(KeyID, TypeName, TempName, Version, EditDate, "
                                       "TempFile) values(?, ?, ?, ?, '2024-01-01', ?)"),
        {key, typeName, tempName, version, file}));
    return key;
}

int CountTemplates(const QString& typeName)
{
    return QueryCount(QStringLiteral("select count(*) from T_TempFile where TypeName=?"), {typeName});
}
