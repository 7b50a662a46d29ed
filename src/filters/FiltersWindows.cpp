#include "FiltersWindows.h"

#include "WindowRegistry.h"

// The condition windows and dialogs of this folder are created by the windows
// that use them (lists, the bill search, reports), never opened by name, so
// nothing is registered here.
void RegisterFiltersWindows() { }
