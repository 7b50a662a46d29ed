#include "FiltersWindows.h"

#include "WindowRegistry.h"

void RegisterFiltersWindows() { }
