#pragma once
// Fills the registry's dialogs slot with what the settings and object dialogs built so far
// provide.

void InstallDialogServices();
