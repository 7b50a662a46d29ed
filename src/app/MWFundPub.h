#pragma once
// Program-wide routines: paths on the program home, opening child windows after
// the "查看" check, opening a bill by its type, editing a master record.
#include <QString>

class DataSet;
class QWidget;

// The program home with a trailing '/', holding TarnFund.ini, Temp/, Backup/, Data/.
QString GetAppDir();
// GetAppDir() + name + '/', created with its parents when missing; empty when it
// cannot be created. Without a name, GetAppDir(). The name must not leave the home.
QString GetAppSubDir(const QString& name = QString());
QString GetIniFileName();
// A file in Temp/ that is free: an existing file is deleted, or when that fails
// a number is put after the part before the first '.' until a name is free.
QString GetTempFileName(const QString& fileName);

// Opening child windows by class name (the registry knows the component name).
// Each returns the window, or null when refused or unknown.
QWidget* OpenListChild(const QString& className);
QWidget* OpenBillChild(const QString& className);
QWidget* OpenReportChild(const QString& className);
// 10 收入单 ... 90 报销结算; other types do nothing. No rights check.
QWidget* OpenBillByType(int billType, int keyID);
QWidget* OpenFilterBill(int mode);
// Modal edit window for a new record of one of the master tables; returns the
// modal result (1 OK, 2 Cancel) and the new record's key.
int EditListRecord(const QString& tableName, DataSet* query, int& newKey);

// The window class and module (component) name of a bill type; empty when unknown.
QString BillClassOfType(int billType);
QString BillModuleOfType(int billType);

// Shown for commands whose windows are not part of this build.
extern const QString kNotImplemented; // "暂未实现！"
