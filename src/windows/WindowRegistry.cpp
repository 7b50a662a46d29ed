/*
 * Keeps process-wide tables of window factories with their component names and list editors with
 * their modules, both keyed by class or upper-cased table name. It also keeps modal runners and
 * the host that places new child windows. Each table is a function-local static, so a subsystem
 * can register from anywhere without depending on startup order. create stamps the component name
 * on the new widget as its objectName, and findOpen later scans all widgets for that name. clear
 * empties every table and the host.
 */
#include "WindowRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
struct Entry {
    QString componentName;
    WindowFactory factory;
};
QHash<QString, Entry>& windows()
{
    static QHash<QString, Entry> w;
    return w;
}
QHash<QString, ListEditor>& editors()
{
    static QHash<QString, ListEditor> e;
    return e;
}
// The module (list window) whose "编辑" right adding through a table's editor needs.
QHash<QString, QString>& editorModules()
{
    static QHash<QString, QString> m;
    return m;
}
QHash<QString, WindowRegistry::ModalRunner>& modals()
{
    static QHash<QString, WindowRegistry::ModalRunner> m;
    return m;
}
WindowRegistry::ChildHost& host()
{
    static WindowRegistry::ChildHost h;
    return h;
}
} // namespace

void WindowRegistry::registerWindow(const QString& className, const QString& componentName, WindowFactory factory)
{
    // insert replaces any earlier registration under the same class name.
    windows().insert(className, Entry {componentName, std::move(factory)});
}

void WindowRegistry::registerListEditor(const QString& tableName, ListEditor editor, const QString& moduleName)
{
    // Both tables are keyed upper-cased, like the lookups, so "t_item" and "T_ITEM" are the same
    // table.
    editors().insert(tableName.toUpper(), std::move(editor));
    editorModules().insert(tableName.toUpper(), moduleName);
}

QString WindowRegistry::listEditorModule(const QString& tableName)
{
    return editorModules().value(tableName.toUpper());
}

bool WindowRegistry::hasWindow(const QString& className)
{
    return windows().contains(className);
}

QString WindowRegistry::componentNameOf(const QString& className)
{
    // value() on a missing key returns a default Entry, so an unknown class gives an empty name.
    return windows().value(className).componentName;
}

QWidget* WindowRegistry::create(const QString& className)
{
    const auto it = windows().constFind(className);
    // A registered class whose factory is empty also gives null.
    if (it == windows().constEnd() || !it->factory)
        return nullptr;
    QWidget* w = it->factory();
    // The objectName is what findOpen matches later; a window created any other way is not found.
    if (w)
        w->setObjectName(it->componentName);
    return w;
}

ListEditor WindowRegistry::listEditor(const QString& tableName)
{
    return editors().value(tableName.toUpper());
}

void WindowRegistry::registerModal(const QString& className, ModalRunner runner)
{
    modals().insert(className, std::move(runner));
}

bool WindowRegistry::hasModal(const QString& className)
{
    return modals().contains(className);
}

namespace {
// A stack: a runner that opens another modal window pushes that window's args, and modalArgs
// returns the innermost until it returns.
QList<QVariantMap> g_modalArgs;
}

int WindowRegistry::runModal(const QString& className, QWidget* parent, const QVariantMap& args)
{
    const ModalRunner runner = modals().value(className);
    if (!runner)
        return -1;
    g_modalArgs.append(args);
    const int result = runner(parent);
    g_modalArgs.removeLast();
    return result;
}

QVariantMap WindowRegistry::modalArgs()
{
    // Outside any runModal the result is an empty map.
    return g_modalArgs.isEmpty() ? QVariantMap() : g_modalArgs.last();
}

void WindowRegistry::setChildHost(ChildHost h)
{
    host() = std::move(h);
}

void WindowRegistry::showChild(QWidget* w)
{
    if (!w)
        return;
    // Closing a child deletes it, which is also how it drops out of findOpen.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (host())
        host()(w);
    else
        w->show();
}

void WindowRegistry::activateChild(QWidget* w)
{
    if (!w)
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // Inside an MDI area the frame is the QMdiSubWindow; restoring or raising only the inner
    // widget would leave the frame as it was.
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    if (frame->isMinimized())
        frame->showNormal();
    frame->show();
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    frame->raise();
    frame->activateWindow();
}

QWidget* WindowRegistry::findOpen(const QString& componentName)
{
    if (componentName.isEmpty())
        return nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        // Only top-level windows and widgets directly inside an MDI subwindow count, so an inner
        // widget with the same name is skipped; the first match in allWidgets order wins.
        if (w->objectName() == componentName && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
            return w;
    }
    return nullptr;
}

void WindowRegistry::clear()
{
    windows().clear();
    editors().clear();
    editorModules().clear();
    modals().clear();
    host() = nullptr;
}

bool IsFormOpen(const QString& componentName)
{
    return WindowRegistry::findOpen(componentName) != nullptr;
}
