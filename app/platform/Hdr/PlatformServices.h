#pragma once
// The platform layer's provider of the registry's platform slot (what the drawing-object model
// asks of ports it holds by pointer).

// Fills ZvServices::Platform(); the program's start-up calls it.
void InstallPlatformServices();
