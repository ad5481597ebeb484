#pragma once
// Fills the registry's GUI-model slot from the GUI context and its data sources.

void InstallGuiModelServices();
