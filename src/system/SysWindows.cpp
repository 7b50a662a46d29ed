/*
 * Registers the system windows by name with the window registry and opens the options dialog
 * behind an execute-right check.
 */
#include "SysWindows.h"

#include "ListGridForm.h"
#include "ListOperator.h"
#include "PermitOp.h"
#include "PermitPub.h"
#include "SysOptionsForm.h"
#include "WindowRegistry.h"

void RegisterSysWindows()
{
    WindowRegistry::registerModal(
        QStringLiteral("TSysOptionsForm"), [](QWidget* parent) { return ShowSysOptions(parent); });
    WindowRegistry::registerModal(
        QStringLiteral("TPermitOpForm"), [](QWidget* parent) { return ShowPermitOp(parent); });
    RegisterListWindow<TListOperatorForm, TListOperatorEditForm>("TListOperatorForm", "ListOperatorForm", "T_Operator");
}

int ShowSysOptions(QWidget* parent)
{
    // When the right is refused no window is built and the result is 2, the same as a cancel.
    if (!CheckExecRight(QStringLiteral("SysOptionsForm"), true))
        return 2;
    TSysOptionsForm form(parent);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}
