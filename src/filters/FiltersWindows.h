#pragma once
// Registers this subsystem's windows with the window registry; called once by
// the main window at start (and by tests that open these windows by name).
void RegisterFiltersWindows();
