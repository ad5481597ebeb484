#pragma once
// Fills the biological-object slot with the plates.

void InstallBioObjectServices();
