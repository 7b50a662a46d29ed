#pragma once
// Adds the window layer's global state (the window registry) to what every
// TestHome resets.
void InstallTestWindowResets();
