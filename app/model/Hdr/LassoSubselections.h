#pragma once
// The parts of lassoed objects that are selected on their own (an atom of a bracket, a point of
// a curve): kept aside while something replaces the lasso, and put back afterwards.

#include <set>
#include <utility>

class Page;
class ZVObject;

// (object, sub-index) pairs of the lassoed sub-selections.
using SubselectionSet = std::set<std::pair<ZVObject*, int>>;

// Records the selected sub-indexes of the page's lassoed objects; flattening lassoes each such
// object whole in their place.
void SaveLassoedSubselections(SubselectionSet& saved, const Page& page, bool flatten);
// Puts the saved sub-selections back; objects no longer lassoed at all (deleted or unselected
// meanwhile) are skipped.
void RestoreLassoedSubselections(SubselectionSet& saved);
