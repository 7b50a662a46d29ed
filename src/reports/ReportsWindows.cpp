#include "ReportsWindows.h"

#include "WindowRegistry.h"

void RegisterReportsWindows() { }
