#pragma once
// The exchange tree sent through the chemistry core and back, which expands repeat units. Kept
// apart because the core's headers and the drawing model's do not mix in one file.

#include <memory>

class ZVXDocument;

// Null when the core cannot read the tree or write the structure back.
std::unique_ptr<ZVXDocument> ThroughChemistryCore(const ZVXDocument& tree, bool expandBrackets);
