// Orientation rules applied after assembly: empty until the acyclic layout lands.

#include "sdg.h"

bool SDG::FrgSubstitutentsTowardsBottom(const vrSet&)
{
    return false;
}

bool SDG::FrgAcidsTowardsRight(const vrSet&)
{
    return false;
}
