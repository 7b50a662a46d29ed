#include "MasterDataSupport.h"

#include "AppHome.h"
#include "AppOptions.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "MasterDataWindows.h"
#include "PermitPub.h"
#include "WindowRegistry.h"

void MasterDataTest::open(bool sample)
{
    home.openAccountSet(sample ? QStringLiteral("VexaFund_Sample.mdk") : QStringLiteral("VexaFundTemp.mdk"),
        QStringLiteral("VexaFund_T"));
    RegisterMasterDataWindows();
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
