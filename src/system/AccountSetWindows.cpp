/*
 * Ties window names to modal dialogs. Each name given to WindowRegistry maps to runDialog for one
 * form class, which builds the form on the stack, takes its title from a "caption" argument when
 * one is set, runs it modally and returns 1 or 2.
 */
#include "AccountSetWindows.h"

#include "PubSeleFundDB.h"
#include "SrvAccManage.h"
#include "SrvRecycle.h"
#include "SysChangePW.h"
#include "SysLoginAcc.h"
#include "SysLoginOp.h"
#include "SysNewAccSet.h"
#include "WindowRegistry.h"

namespace {
// Creates, shows and frees a dialog; 1 when it ended with OK, 2 otherwise.
template <typename Form> int runDialog(QWidget* parent)
{
    Form form(parent);
    // The caption is read from WindowRegistry::modalArgs() when the dialog runs, so it must be set
    // before then; an empty or missing caption keeps the form's own title.
    const QString caption = WindowRegistry::modalArgs().value(QStringLiteral("caption")).toString();
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    // The form is a local, so it is destroyed as soon as the result is returned.
    return form.exec() == QDialog::Accepted ? 1 : 2;
}
} // namespace

void RegisterAccountSetWindows()
{
    WindowRegistry::registerModal(QStringLiteral("TSysLoginAccForm"), runDialog<TSysLoginAccForm>);
    WindowRegistry::registerModal(QStringLiteral("TSysLoginOpForm"), runDialog<TSysLoginOpForm>);
    WindowRegistry::registerModal(QStringLiteral("TSysChangePWForm"), runDialog<TSysChangePWForm>);
    WindowRegistry::registerModal(QStringLiteral("TSysNewAccSetForm"), runDialog<TSysNewAccSetForm>);
    WindowRegistry::registerModal(QStringLiteral("TSrvAccManageForm"), runDialog<TSrvAccManageForm>);
    WindowRegistry::registerModal(QStringLiteral("TSrvRecycleForm"), runDialog<TSrvRecycleForm>);
    WindowRegistry::registerModal(QStringLiteral("TPubSeleFundDBForm"), runDialog<TPubSeleFundDBForm>);
}
