#pragma once
// Opening child windows after the "查看" check, opening a bill by its type,
// editing a master record. The paths on the program home are in AppPaths.h.
#include <QString>

#include <functional>

#include "AppPaths.h"
#include "BillTypes.h"

class DataSet;
class QAction;
class QWidget;

// Opening child windows by class name (the registry knows the component name).
// Each returns the window, or null when refused or unknown.
QWidget* OpenListChild(const QString& className);
QWidget* OpenBillChild(const QString& className);
// A new report window is initialised with InitReport(run) before it is shown.
QWidget* OpenReportChild(const QString& className, bool run = true);
// 10 收入单 ... 90 报销结算; other types do nothing. Needs the "查看" right on
// the bill's window (BillModuleOfType), refused as OpenBillChild refuses.
QWidget* OpenBillByType(int billType, int keyID);
QWidget* OpenFilterBill(int mode);
// Modal edit window for a new record of one of the master tables; returns the
// modal result (1 OK, 2 Cancel) and the new record's key.
int EditListRecord(const QString& tableName, DataSet* query, int& newKey);

// The main window's commands for the windows that only point at them (the
// navigator pages): the main window installs a finder of its actions by name
// and what ends the program after the user has confirmed the exit.
using MainCommandFinder = std::function<QAction*(const QString& actionName)>;
void SetMainCommands(MainCommandFinder finder, std::function<void()> exitProgram);
// The command of that name (such as "ActionListAccount"); null without a main window.
QAction* MainCommand(const QString& actionName);
// Runs the exit-time backup reminder and ends the program (nothing without a main window).
void ExitProgram();

// Shown for commands whose windows are not part of this build.
extern const QString kNotImplemented; // "暂未实现！"
