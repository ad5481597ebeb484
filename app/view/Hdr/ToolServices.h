#pragma once
// Fills the registry's tool slot with what the editing tools built so far provide: the current
// tool and the lasso of pages and documents.

void InstallToolServices();
