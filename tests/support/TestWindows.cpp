/*
 * Adds clearing the window registry to the resets every TestHome runs.
 */
#include "TestWindows.h"

#include "TestHome.h"
#include "WindowRegistry.h"

void InstallTestWindowResets()
{
    TestHome::addGlobalReset([] { WindowRegistry::clear(); });
}
