#pragma once
// Reaction interpretation and stoichiometry: the atom-to-atom maps a page keeps.

#include "ZvServices.h"

#include <memory>

class Page;
class ZVStoichiometryGrid;

class ZvReactionService {
public:
    static constexpr const char* kName = "reaction interpretation and stoichiometry";
    virtual ~ZvReactionService() = default;

    // Page::DisposeReactionMappings: discards the page's reaction maps (the page itself answers
    // when it has none).
    virtual void DisposeReactionMappings(Page&) { throw MissingService(kName, "Page::DisposeReactionMappings"); }
    // A stoichiometry grid on the page, not yet added to it.
    virtual std::unique_ptr<ZVStoichiometryGrid> MakeStoichiometryGrid(Page*)
    {
        throw MissingService(kName, "ZVStoichiometryGrid::ZVStoichiometryGrid");
    }
};
