#include "ZVStoichiometryGrid.h"

// A grid of the model alone has no columns: the grid object of the reactions subsystem has them.

CReactionComponent* ZVStoichiometryGrid::GetComponent(long) const { return nullptr; }

std::vector<CReactionComponent*> ZVStoichiometryGrid::GetComponents() const { return {}; }

void ZVStoichiometryGrid::OnPropertyChange(int, bool) { }

void ZVStoichiometryGrid::SetColumnVisibility(int, bool) { }

void ZVStoichiometryGrid::SetPropertyTypeVisibility(PropertyType, int, bool) { }
