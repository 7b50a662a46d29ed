#include "PermissionsWindows.h"

#include "WindowRegistry.h"

void RegisterPermissionsWindows() { }
