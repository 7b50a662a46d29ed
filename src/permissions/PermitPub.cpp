#include "PermitPub.h"

// Until operators' rights are loaded from the account set, everything is allowed.
bool HasRight(const QString& moduleName, int kind)
{
    Q_UNUSED(moduleName);
    Q_UNUSED(kind);
    return true;
}

bool CheckExecRight(const QString& moduleName, bool showMessage)
{
    Q_UNUSED(showMessage);
    return HasRight(moduleName, rkExec);
}

void LoadOperatorRights(int opID) { Q_UNUSED(opID); }
