/*
 * Opens an account set, sample or empty, registers the windows, and runs SQL on its user database.
 */
#include "MasterDataSupport.h"

#include "LinkDM.h"
#include "MasterDataWindows.h"

void MasterDataTest::open(bool sample)
{
    home.openAccountSet(sample ? QStringLiteral("VexaFund_Sample.mdk") : QStringLiteral("VexaFundTemp.mdk"),
        QStringLiteral("VexaFund_T"));
    RegisterMasterDataWindows();
}

QVariant MasterDataTest::scalar(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    // A failed query or no row gives a null QVariant, which count turns into 0.
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

bool MasterDataTest::exec(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    return q.exec(sql);
}
