/*
 * Defines the program-wide login, caption and name globals, and fills the captions and start date
 * from FundOptions.
 */
#include "LoginInfo.h"

#include "AppOptions.h"
#include "MWStdFun.h"

TLoginInfo CurrLogin;
TUDModuleName UDNames;
const QString ProductName = QStringLiteral("Tarnel资金管理软件");
const QString ApplicationTitle = QStringLiteral("Tarnel资金管理系统");
const QString ProgramVersion = QStringLiteral("V2.37(Build:120521)");

void LoadUDNames()
{
    using namespace OptionDefaults;
    // Index i pairs each caption with UDNameKeys[i] and UDNameDefaults[i], so the three orders
    // must agree.
    QString* targets[6]
        = {&UDNames.ItemTp, &UDNames.Item, &UDNames.ObjectTp, &UDNames.Object, &UDNames.TraderTp, &UDNames.TradType};
    for (int i = 0; i < 6; ++i)
        *targets[i] = FundOptions().GetStr(QString::fromLatin1(UDNameKeys[i]), QString::fromUtf8(UDNameDefaults[i]));
}

QDate GetStartDate()
{
    // A missing StartYear or StartMonth is passed as 0 to the overload that takes a year and a
    // month.
    return GetStartDate(
        FundOptions().GetInt(QStringLiteral("StartYear"), 0), FundOptions().GetInt(QStringLiteral("StartMonth"), 0));
}

QString GetStartDateText()
{
    return GetStartDateText(
        FundOptions().GetInt(QStringLiteral("StartYear"), 0), FundOptions().GetInt(QStringLiteral("StartMonth"), 0));
}
