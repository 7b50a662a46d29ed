/*
 * Registers the operator rights dialog as a modal window opened through ShowPermitOp.
 */
#include "PermissionsWindows.h"

#include "PermitOp.h"
#include "WindowRegistry.h"

void RegisterPermissionsWindows()
{
    WindowRegistry::registerModal(
        QStringLiteral("TPermitOpForm"), [](QWidget* parent) { return ShowPermitOp(parent); });
}
