#include "ZVStoichiometryGrid.h"

#include "ZvServices.h"

// The grid object itself fills these in; until then a call says what is missing.

CReactionComponent* ZVStoichiometryGrid::GetComponent(long) const
{
    throw NotBuilt("ZVStoichiometryGrid::GetComponent");
}

std::vector<CReactionComponent*> ZVStoichiometryGrid::GetComponents() const
{
    throw NotBuilt("ZVStoichiometryGrid::GetComponents");
}

void ZVStoichiometryGrid::OnPropertyChange(int, bool) { throw NotBuilt("ZVStoichiometryGrid::OnPropertyChange"); }

void ZVStoichiometryGrid::SetColumnVisibility(int, bool) { throw NotBuilt("ZVStoichiometryGrid::SetColumnVisibility"); }

void ZVStoichiometryGrid::SetPropertyTypeVisibility(PropertyType, int, bool)
{
    throw NotBuilt("ZVStoichiometryGrid::SetPropertyTypeVisibility");
}
