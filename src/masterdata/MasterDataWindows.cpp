#include "MasterDataWindows.h"

#include "WindowRegistry.h"

void RegisterMasterDataWindows() { }
