#include "BillsWindows.h"

#include "WindowRegistry.h"

void RegisterBillsWindows() { }
