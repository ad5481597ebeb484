#pragma once
// The structure of an exchange tree read the way its line notation reads it (repeat brackets
// expanded), as a core molecule.

#include <memory>

class ZVXObject;
class vrMolecule;

// None when the tree reads as nothing or as a reaction.
std::shared_ptr<vrMolecule> LineNotationMoleculeOfTree(const ZVXObject& tree);
