#pragma once
// Program-wide state set up at start and read everywhere: the current login,
// the product name and the six user-defined captions.
#include <QDate>
#include <QString>

struct TLoginInfo {
    int OpID = 0; // KeyID in T_Operator; 1 is the system administrator
    QString OpName;
    QString OpPassword; // the operator's stored password hash
    int AccSetID = 0; // KeyID in AccList
    QString DBName; // the account-set code; database "VexaFund_" + code
    QString AccName;
    QDate WorkDate; // default date of new bills
};

struct TUDModuleName {
    QString ItemTp;
    QString Item;
    QString ObjectTp;
    QString Object;
    QString TraderTp;
    QString TradType;
};

extern TLoginInfo CurrLogin;
extern TUDModuleName UDNames;
extern const QString ProductName; // "Tarnel资金管理软件"
extern const QString ApplicationTitle; // "Tarnel资金管理系统"
extern const QString ProgramVersion; // "V2.37(Build:120521)"

// Reads the six UDName_ options (with their defaults) into UDNames.
void LoadUDNames();

// The first day of the account set's start month (options StartYear and
// StartMonth); invalid when either is unset.
QDate GetStartDate();
// That date as text; when unset the information box "账套启用日期未设置。"
// and the text of the no-date value.
QString GetStartDateText();
