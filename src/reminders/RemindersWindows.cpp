/*
 * Registers the reminder module's windows under their class and object names, each with a factory.
 * The memo list uses the list-window helper over T_Remind; the reminder and first navigator forms
 * run FormCreate before being returned, the system navigator does not.
 */
#include "RemindersWindows.h"

#include "ListGridForm.h"
#include "ListRemind.h"
#include "Navigator.h"
#include "SysNavigator.h"
#include "SysReminder.h"
#include "WindowRegistry.h"

void RegisterRemindersWindows()
{
    RegisterListWindow<TListRemindForm, TListRemindEditForm>("TListRemindForm", "ListRemindForm", "T_Remind");
    WindowRegistry::registerWindow(QStringLiteral("TSysReminderForm"), QStringLiteral("SysReminderForm"), [] {
        auto* w = new TSysReminderForm;
        w->FormCreate();
        return w;
    });
    WindowRegistry::registerWindow(QStringLiteral("TNavigatorForm"), QStringLiteral("NavigatorForm"), [] {
        auto* w = new TNavigatorForm;
        w->FormCreate();
        return w;
    });
    WindowRegistry::registerWindow(
        QStringLiteral("TSysNavigatorForm"), QStringLiteral("SysNavigatorForm"), [] { return new TSysNavigatorForm; });
}
