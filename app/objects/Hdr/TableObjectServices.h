#pragma once
// Fills the registry's tables, spectra and plots slot with what is built so far: the reader of
// spectrum files and the spectrum objects.

void InstallTableObjectServices();
