// The conversion of an MDL connection table (ffMDL.h) into an exchange tree: one generator per
// table conversion, with one operation per kind of record and the passes that run after them.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ffMDL.h"

class ZVXGraphicObject;
class ZVXNamedAlternativeGroup;

class MoleculeGenerator {
public:
    MoleculeGenerator(const MDLConnTab& table, ZVXFragment* fragment, ZVXPage* page,
                      const RangeFinder<MDLConnTabAtom>& rangeFinder, long& idCounter,
                      std::map<int, std::vector<long>>* atomMapIds, std::map<int, ZVXFragment*>* componentFragments,
                      std::vector<std::pair<int, long>>* externalConnections);

    void operator()(const MDLConnTabAtom& atom);
    void operator()(const MDLConnTabBond& bond);
    void operator()(const MDLConnTabRGroup& rgroup);
    // S-groups: superatoms, residues, data groups and bracketed groups.
    void operator()(const MDLConnTabSGroup& sgroup);
    // Records the repeated copies of a multiple group, so that they get no nodes.
    void PrepMultipleGroup(const MDLConnTabSGroup& sgroup);

    // The node of an atom, following multiple-group copies to the atom they repeat; null for
    // a number outside the table, an atom without node, or copies that lead round in a circle.
    ZVXNode* Node(int atomNumber) const;
    // The fragment of the atom's component, else the generator's fragment, else the page.
    ZVXObject* GetZVXFragment(int atomNumber) const;

    void InterpretEnhancedStereochemistry();
    void Convert3DFeatures(const std::vector<MDLConnTab3DFeature>& features);
    // ffTextError "3D feature out of range." (line -1) for a number that names no object.
    long IDOf3DFeature(int number) const;
    // Atoms that name a template of the molfile become fragment nodes holding its structure.
    void ConvertTemplatesToFragments();
    void AssignFragmentBondOrdering();
    void AssignOneFragmentBondOrdering(ZVXNode* node);
    void TranslateCaretPositions();

    ZVXPage* page;
    ZVXFragment* fragment;
    std::map<int, ZVXFragment*>* componentFragments;
    long& idCounter;
    std::vector<ZVXNode*> nodes;  // atom n is slot n-1
    std::vector<ZVXBond*> bonds;  // bond n is slot n-1
    std::vector<ZVXNamedAlternativeGroup*> namedAltGroups;
    std::vector<ZVXGraphicObject*> objects3D;
    const RangeFinder<MDLConnTabAtom>& rangeFinder;
    const MDLConnTab& table;
    std::map<int, std::vector<long>>* atomMapIds;
    std::map<int, std::vector<long>> bracketIds;
    std::map<int, int> copyAtoms;
    std::set<int> multipleBonds;
    std::map<ZVXNode*, const MDLConnTabSGroup*> superatomGroups;
    std::map<ZVXNode*, int> labelCarets;
    std::set<std::pair<int, int>> crosslinkPairs;
    std::vector<std::pair<int, long>>* externalConnections;

private:
    long NextId() { return ++idCounter; }
    void SetPosition(ZVXGraphicObject& object, double x, double y, double z) const;
    bool IsLeavingHydrogen(int atomNumber) const;
    void ConvertContractedSuperatom(const MDLConnTabSGroup& sgroup);
    void ConvertResidue(const MDLConnTabSGroup& sgroup);
    void ConvertDataGroup(const MDLConnTabSGroup& sgroup);
    void ConvertBracketedGroup(const MDLConnTabSGroup& sgroup);

    // The element table's reading of an atom symbol.
    struct ElementReading {
        std::string symbol;
        bool acceptIsotopes;
        int element;
        int consumed;
        short isotope;
    };
    // The element table's reading of the symbol, remembered for the first few symbols of the table
    // (the element table cannot change while a tree is generated; its lookup by text was a third
    // of converting an atom).
    ElementReading ReadElement(const std::string& symbol, bool acceptIsotopes);

    std::vector<int> namedAltGroupLabels;  // label number of each named alternative group
    std::array<ElementReading, 8> elementReadings;
    std::size_t elementReadingCount = 0;
};

// The sum of bond orders of an atom over its bond list: double (and double-or-aromatic) 2,
// triple 3, aromatic 1.5, any other 1; truncated toward zero.
int SBO(const MDLConnTab& table, const MDLConnTabAtom& atom);
