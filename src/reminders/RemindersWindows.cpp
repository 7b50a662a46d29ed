#include "RemindersWindows.h"

#include "WindowRegistry.h"

void RegisterRemindersWindows() { }
