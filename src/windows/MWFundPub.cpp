/*
 * Opens child windows by class name through WindowRegistry, each after a rights check, and keeps
 * the main window's command finder and exit handler for windows that only point at them. The three
 * Open*Child routines share openChild. It refuses unknown classes and missing "查看" rights with a
 * message, brings an already open window forward, or creates a new one. Only a new window is then
 * shown and given its first call (ShowList, NewBill or InitReport). OpenBillByType and
 * OpenFilterBill repeat these steps themselves because they also act on a window that is already
 * open. MainCommand and ExitProgram do nothing until SetMainCommands has run.
 */
#include "MWFundPub.h"

#include "MWStdFun.h"
#include "PermitPub.h"
#include "WindowRegistry.h"

const QString kNotImplemented = QStringLiteral("暂未实现！");

namespace {
const QString kNoViewRight = QStringLiteral("您对本模块没有\"查看\"权限，不能打开本模块。");

// Empty until SetMainCommands; until then MainCommand returns null.
MainCommandFinder& commandFinder()
{
    static MainCommandFinder finder;
    return finder;
}

std::function<void()>& exitHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Shared part of the three opening routines: the rights check, then the open
// window brought forward or a new one created and shown. `isNew` tells which.
QWidget* openChild(const QString& className, bool& isNew)
{
    isNew = false;
    const QString module = WindowRegistry::componentNameOf(className);
    if (!WindowRegistry::hasWindow(className)) {
        ShowInfo(kNotImplemented);
        return nullptr;
    }
    if (!HasRight(module, rkView)) {
        ShowInfo(kNoViewRight);
        return nullptr;
    }
    // An open window comes back with isNew false, so callers skip the first-time calls and the
    // window keeps its state.
    if (QWidget* open = WindowRegistry::findOpen(module)) {
        WindowRegistry::activateChild(open);
        return open;
    }
    // A factory that returns null gives the caller null with isNew false and no message.
    QWidget* w = WindowRegistry::create(className);
    if (!w)
        return nullptr;
    isNew = true;
    return w;
}
} // namespace

QWidget* OpenListChild(const QString& className)
{
    bool isNew = false;
    QWidget* w = openChild(className, isNew);
    if (w && isNew) {
        WindowRegistry::showChild(w);
        // A window that does not implement IListChild is still shown, just without a first load.
        if (auto* list = dynamic_cast<IListChild*>(w))
            list->ShowList();
    }
    return w;
}

QWidget* OpenBillChild(const QString& className)
{
    bool isNew = false;
    QWidget* w = openChild(className, isNew);
    if (w && isNew) {
        WindowRegistry::showChild(w);
        if (auto* bill = dynamic_cast<IBillChild*>(w))
            bill->NewBill();
    }
    return w;
}

QWidget* OpenReportChild(const QString& className, bool run)
{
    bool isNew = false;
    QWidget* w = openChild(className, isNew);
    if (w && isNew) {
        // Unlike the list and bill routines, InitReport runs before showChild, so the report is
        // set up, and run when `run` is true, before it appears.
        if (auto* report = dynamic_cast<IReportChild*>(w))
            report->InitReport(run);
        WindowRegistry::showChild(w);
    }
    return w;
}

QWidget* OpenBillByType(int billType, int keyID)
{
    // An unknown bill type maps to an empty class and returns null before any message or rights
    // check.
    const QString cls = BillClassOfType(billType);
    if (cls.isEmpty())
        return nullptr;
    if (!WindowRegistry::hasWindow(cls)) {
        ShowInfo(kNotImplemented);
        return nullptr;
    }
    // Every drill-down and link reaches a bill through here: the "查看" right of
    // the bill's own window decides, for a window already open too (the rights
    // may have changed since it opened).
    const QString module = BillModuleOfType(billType);
    if (!HasRight(module, rkView)) {
        ShowInfo(kNoViewRight);
        return nullptr;
    }
    // The lookup uses the module name, so the one window of that bill module is reused whatever
    // bill it was showing.
    if (QWidget* open = WindowRegistry::findOpen(module)) {
        WindowRegistry::activateChild(open);
        if (auto* bill = dynamic_cast<IBillChild*>(open)) {
            // When ConfirmLeaveBill returns false the open window keeps its current bill, but it
            // is still activated and returned.
            if (bill->ConfirmLeaveBill())
                bill->LoadBill(keyID);
        }
        return open;
    }
    QWidget* w = WindowRegistry::create(cls);
    if (!w)
        return nullptr;
    WindowRegistry::showChild(w);
    // A newly created window loads keyID directly, with no ConfirmLeaveBill call.
    if (auto* bill = dynamic_cast<IBillChild*>(w))
        bill->LoadBill(keyID);
    return w;
}

QWidget* OpenFilterBill(int mode)
{
    // Here the exec right is checked first, before hasWindow, and the class and component names
    // are fixed.
    if (!HasRight(QStringLiteral("FilterBillForm"), rkExec)) {
        ShowInfo(QStringLiteral("您对\"单据查找\"没有\"执行\"权限，不能进行单据查找。"));
        return nullptr;
    }
    const QString cls = QStringLiteral("TFilterBillForm");
    if (!WindowRegistry::hasWindow(cls)) {
        ShowInfo(kNotImplemented);
        return nullptr;
    }
    QWidget* w = WindowRegistry::findOpen(QStringLiteral("FilterBillForm"));
    if (w) {
        WindowRegistry::activateChild(w);
    } else {
        w = WindowRegistry::create(cls);
        if (!w)
            return nullptr;
        WindowRegistry::showChild(w);
    }
    // SetMode runs for both an open and a new window, so an already open search is switched to the
    // requested mode.
    if (auto* f = dynamic_cast<IFilterBillChild*>(w))
        f->SetMode(mode);
    return w;
}

int EditListRecord(const QString& tableName, DataSet* query, int& newKey)
{
    static const QStringList known = {"T_ACCOUNT", "T_ITEMTP", "T_ITEM", "T_AREA", "T_TRADERTP", "T_TRADER",
        "T_OBJECTTP", "T_OBJECT", "T_DEPT", "T_EMPTP", "T_EMP", "T_SETTLE"};
    const QString t = tableName.toUpper();
    // The check is case-insensitive; any other table returns 2 (Cancel) without a message and
    // leaves newKey untouched.
    if (!known.contains(t))
        return 2;
    const ListEditor editor = WindowRegistry::listEditor(t);
    if (!editor) {
        ShowInfo(kNotImplemented);
        return 2;
    }
    // The same right as the list window's 新增: a pick dialog is no way around it.
    const QString module = WindowRegistry::listEditorModule(t);
    // An editor registered without a module skips the rights check.
    if (!module.isEmpty() && !HasRight(module, rkEdit)) {
        ShowInfo(QStringLiteral("您对本模块没有\"编辑\"权限，不能进行\"新增\"操作。"));
        return 2;
    }
    // The editor's modal result and newKey are passed back unchanged.
    return editor(query, newKey);
}

void SetMainCommands(MainCommandFinder finder, std::function<void()> exitProgram)
{
    commandFinder() = std::move(finder);
    exitHandler() = std::move(exitProgram);
}

QAction* MainCommand(const QString& actionName)
{
    // The finder is called only when set; calling an empty std::function would throw
    // bad_function_call.
    return commandFinder() ? commandFinder()(actionName) : nullptr;
}

void ExitProgram()
{
    // Same guard as MainCommand: without an installed handler nothing happens.
    if (exitHandler())
        exitHandler()();
}
