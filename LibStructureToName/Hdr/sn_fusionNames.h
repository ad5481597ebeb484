#pragma once
// Fusion names of ortho-fused ring systems that have no retained name of their own
// (furo[3,2-b]pyridine, naphtho[2,3-b]thiophene, benzo[a]anthracene): the components, the base
// component and its attached components, the fusion descriptors, and the peripheral numbering of
// the whole system from its standard orientation.

#include "sn_locant.h"
#include "vrSet.h"

#include <string>
#include <utility>
#include <vector>

class vrMolecule;
class vrRingInfo;

// A fused system laid out position by position: its periphery in numbering order, then its
// interior atoms (the other bonds close the rings), an element and a locant per position.
struct SNFusionTemplate {
    int peripheral = -1;  // the number of peripheral positions
    std::vector<int> elements;
    std::vector<SNLocant> locants;
    std::vector<std::pair<int, int>> bonds;
    std::vector<int> degree;
};

// A retained fused system that may serve as a fusion component, matched onto some rings.
struct SNRetainedFusionMatch {
    std::string name;
    const SNFusionTemplate* system = nullptr;
    std::vector<std::vector<int>> mappings;  // a molecule atom per template position
};

// The retained systems the atoms form (every match onto them), or an empty match.
SNRetainedFusionMatch SNMatchRetainedFusedSystem(const vrMolecule& mol, const vrSet& atoms, bool componentsOnly);

struct SNFusedSystemName {
    std::string name;  // without indicated hydrogen, with italic letter locants
    // The name is that of the all-carbon skeleton, to be read with replacement prefixes for the
    // heteroatoms ("2-oxa..."), as when no fusion name covers the system.
    bool replacement = false;
    SNFusionTemplate layout;
    std::vector<std::vector<int>> numberings;  // a molecule atom per layout position
};

// Names one ring block (every atom a member of its rings) by fusion nomenclature and numbers
// it; throws an SNException when the system is outside what is named.
SNFusedSystemName SNNameFusedSystem(const vrMolecule& mol, const vrSet& atoms);

// The block's first atom that is no spiro atom (a spiro atom's ring block may be the other
// ring's); -1 where every atom is one.
int SNFirstNonSpiroAtom(const vrRingInfo& rings, const vrSet& atoms);

// The prefix form of a component name ("pyrido", "thieno", "[1,3]oxazolo", "naphtho").
std::string SNFusionPrefix(const std::string& name);
