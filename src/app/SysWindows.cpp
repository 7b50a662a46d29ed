/*
 * Registers the system-options dialog as a modal factory; running it checks the execute right
 * first and returns 1 when accepted, otherwise 2.
 */
#include "SysWindows.h"

#include "PermitPub.h"
#include "SysOptionsForm.h"
#include "WindowRegistry.h"

void RegisterSysWindows()
{
    WindowRegistry::registerModal(
        QStringLiteral("TSysOptionsForm"), [](QWidget* parent) { return ShowSysOptions(parent); });
}

int ShowSysOptions(QWidget* parent)
{
    if (!CheckExecRight(QStringLiteral("SysOptionsForm"), true))
        return 2;
    TSysOptionsForm form(parent);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}
