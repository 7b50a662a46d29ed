#include "MasterDataSupport.h"

#include "AppHome.h"
#include "AppOptions.h"
#include "FundGlobals.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "MasterDataWindows.h"
#include "PermitPub.h"
#include "WindowRegistry.h"

void MasterDataTest::open(bool sample)
{
    const QString file = sample ? QStringLiteral("VexaFund_Sample.mdk") : QStringLiteral("VexaFundTemp.mdk");
    ASSERT_TRUE(RestoreDatabase(AppHome::resourceFile(file), QStringLiteral("VexaFund_T")));
    ASSERT_TRUE(LinkData().ConnectAccountSet(QStringLiteral("VexaFund_T"), false));
    CreateFundOptions();
    LoadUDNames();
    CurrLogin.OpID = 1;
    LoadOperatorRights(1);
    WindowRegistry::clear();
    RegisterMasterDataWindows();
    ListData().CloseLookups();
}

void MasterDataTest::TearDown()
{
    WindowRegistry::clear();
    ListData().CloseLookups();
    FreeFundOptions();
    LinkData().CloseUserDB();
}

QVariant MasterDataTest::scalar(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

bool MasterDataTest::exec(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    return q.exec(sql);
}
