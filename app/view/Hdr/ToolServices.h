#pragma once
// Fills the registry's tool slot with what the editing tools built so far provide: the current
// tool and the lasso of pages and documents.

#include <memory>

class ZvToolService;

void InstallToolServices();
// The provider alone, without the start-up work that installing does.
std::shared_ptr<ZvToolService> MakeToolServices();
