#pragma once
// Atom classes that no single atom property describes: electron-withdrawing (EWG) and
// electron-donating (EDG) atoms, and the alkyl and aliphatic substituents, as (attachment atom,
// first substituent atom) pairs. Built in one go from a molecule or reaction and never changed.

#include "vrSet.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class vrMolecule;
class vrMoleculeOrReaction;

class AbasSpecialAtomSets {
public:
    // Per component, the new index of each of its atoms (-1: dropped).
    using ComponentMap = std::map<const vrMolecule*, std::vector<int>>;

    // With a null object only the version is kept (0 is stored as 65535) and everything is empty.
    AbasSpecialAtomSets(const vrMoleculeOrReaction* object, const ComponentMap* map, uint16_t version);

    // Rebuilds every field from the object's components, renumbered through the map when given.
    void Construct(const vrMoleculeOrReaction& object, const ComponentMap* map, uint16_t version);
    // Appends one component's alkyl (flag true) or aliphatic (flag false) pairs.
    void MakeAlkylAndAliphatic(const vrMolecule& component, const std::vector<int>* renumber, bool alkyl);

    static void DeleteAndNull(AbasSpecialAtomSets*& sets)
    {
        delete sets;
        sets = nullptr;
    }

    bool IsEWG(int atom) const { return m_asEWG.IsMem(atom); }
    bool IsEDG(int atom) const { return m_asEDG.IsMem(atom); }
    // True when the pair (attachment, substituent), in that order, is listed.
    bool IsAlkyl(int attachment, int substituent) const;
    bool IsAliphatic(int attachment, int substituent) const;

    uint16_t m_dataVersion = 65535;
    vrSet m_asEWG;
    vrSet m_asEDG;
    std::vector<std::pair<int, int>> m_alkylPairs;
    std::vector<std::pair<int, int>> m_aliphaticPairs;
};

// The electron-withdrawing and -donating atoms of one molecule.
vrSet CalcEWG(const vrMolecule& mol);
vrSet CalcEDG(const vrMolecule& mol);

// The element's electronegativity times 100 (1000 for the noble gases) for elements 1 to 103;
// the fallback for any other element number and for generic atom codes.
int Electroneg_Atom(const vrMolecule& mol, int atom, int fallback);
// The same by element number.
int Electroneg_Element(int element, int fallback);
