#pragma once
// Child windows are created by name: each subsystem registers a factory for
// every window class it offers (class name such as "TListAccountForm" and the
// component name such as "ListAccountForm", which is also the window's
// objectName and its module name for rights). The opening routines of
// MWFundPub find open windows by component name and create missing ones here.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DataSet;

// What the opening routines call on a child window after creating it.
class IListChild {
public:
    virtual ~IListChild() = default;
    virtual void ShowList() = 0; // first load
};

class IBillChild {
public:
    virtual ~IBillChild() = default;
    virtual void NewBill() = 0;
    virtual bool ConfirmLeaveBill() = 0;
    virtual void LoadBill(int keyID) = 0;
};

class IReportChild {
public:
    virtual ~IReportChild() = default;
    virtual void InitReport(bool run) = 0;
};

class IFilterBillChild {
public:
    virtual ~IFilterBillChild() = default;
    virtual void SetMode(int mode) = 0;
};

using WindowFactory = std::function<QWidget*()>;
// An edit window for EditListRecord: shown modally for a new record over the
// given data set (may be null); returns the modal result and sets the new key.
using ListEditor = std::function<int(DataSet* query, int& newKey)>;

// True when a window with that component name (objectName) is open.
bool IsFormOpen(const QString& componentName);

namespace WindowRegistry {
void registerWindow(const QString& className, const QString& componentName, WindowFactory factory);
// `moduleName` is the list window of the table: adding a record through the
// editor needs its "编辑" right, as its 新增 button does.
void registerListEditor(const QString& tableName, ListEditor editor, const QString& moduleName = QString());
QString listEditorModule(const QString& tableName);
bool hasWindow(const QString& className);
// Creates a window (objectName set to its component name); null when unknown.
QWidget* create(const QString& className);
QString componentNameOf(const QString& className);
ListEditor listEditor(const QString& tableName); // table compared upper-cased

// Modal windows (login, options, rights editor ...): a function that creates,
// shows and frees the window and returns its modal result (1 OK, 2 Cancel).
using ModalRunner = std::function<int(QWidget* parent)>;
void registerModal(const QString& className, ModalRunner runner);
bool hasModal(const QString& className);
// Runs a registered modal window; -1 when none is registered under that name.
// `args` (for example "caption") can be read by the runner with modalArgs().
int runModal(const QString& className, QWidget* parent = nullptr, const QVariantMap& args = {});
QVariantMap modalArgs();

// Where new child windows go: the main window's MDI area installs a host; without
// one (tests) windows are shown as top-level windows.
using ChildHost = std::function<void(QWidget*)>;
void setChildHost(ChildHost host);
void showChild(QWidget* w);
// Brings a shown child (or its MDI frame) to the front, restoring it when minimised.
void activateChild(QWidget* w);
// The open window with that component name, or null.
QWidget* findOpen(const QString& componentName);
void clear(); // tests
} // namespace WindowRegistry
