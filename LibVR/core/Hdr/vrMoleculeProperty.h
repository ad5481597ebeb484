#pragma once
// vrMoleculeProperty: a bracket over atoms and bonds of a molecule marking them as a polymer
// unit, copolymer, crosslink, graft, modification, mixture component, multiple group
// (stoichiometry) or generic bracket; brackets may nest. The bonds are the bonds crossing the
// bracket. Properties follow every renumbering of their molecule and shape its formula text.

#include "vrSet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrMolecule;
class vrMoleculeProperty;

using vrMoleculePropertyList = std::vector<std::unique_ptr<vrMoleculeProperty>>;

class vrMoleculeProperty {
public:
    enum PropertyType : int32_t {
        kUnspecified = 0,
        kSRU = 3,
        kMonomer = 4,
        kMer = 5,
        kCopolymer = 6,
        kCopolymerAlternating = 7,
        kCopolymerRandom = 8,
        kCopolymerBlock = 9,
        kCrosslink = 10,
        kGraft = 11,
        kModification = 12,
        kMixtureComponent = 13,
        kMixtureUnordered = 14,
        kMixtureOrdered = 15,
        kMultipleGroup = 16,
        kGeneric = 17,
        kAnypolymerQuery = 18,
    };

    explicit vrMoleculeProperty(PropertyType type);
    vrMoleculeProperty(const vrMoleculeProperty& other);
    vrMoleculeProperty& operator=(const vrMoleculeProperty& other);
    virtual ~vrMoleculeProperty();

    // The order used for sorting and symmetry: type, count of multiple groups, atoms, bonds,
    // nested properties.
    bool operator<(const vrMoleculeProperty& other) const;

    // Drops (with remove) nested properties that hold neither atoms nor bonds, at every depth;
    // true when one was found.
    bool DeleteEmptyNestedProperties(bool remove);
    // Renumber this property and the nested ones, then drop the emptied nested ones.
    bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew);
    bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew);
    bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement);
    bool OnChangeExternalBondNumbering(const std::vector<int>& oldToNew);

    void ClearNestedStoichiometry();
    bool IsStoichiometry() const { return m_type == kMultipleGroup; }
    bool IsOrContainsNonStoichiometry() const;
    void ClearValuesNotIntersecting(const vrSet& atoms, const vrSet& bonds);

    // The short text written at the bracket and in the formula.
    std::string GetDisplayText() const;
    static std::string TypeString(PropertyType type);
    void Dump() const;

    PropertyType GetType() const { return m_type; }
    void SetType(PropertyType type) { m_type = type; }
    const vrSet& GetAtoms() const { return m_atoms; }
    vrSet& GetAtoms() { return m_atoms; }
    void SetAtoms(const vrSet& atoms) { m_atoms = atoms; }
    const vrSet& GetBonds() const { return m_bonds; }
    vrSet& GetBonds() { return m_bonds; }
    void SetBonds(const vrSet& bonds) { m_bonds = bonds; }
    const vrMoleculePropertyList& GetNested() const { return m_nested; }
    vrMoleculePropertyList& GetNested() { return m_nested; }
    // Takes ownership.
    void AddNested(vrMoleculeProperty* nested) { m_nested.emplace_back(nested); }
    double GetCount() const { return m_count; }
    void SetCount(double count) { m_count = count; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    int GetComponentNumber() const { return m_componentNumber; }
    void SetComponentNumber(int n) { m_componentNumber = n; }

private:
    PropertyType m_type;
    vrSet m_atoms;
    vrSet m_bonds;
    vrMoleculePropertyList m_nested;
    double m_count = 1.0;
    std::string m_text;
    int m_componentNumber = 1;
};

// A deep copy of a list.
vrMoleculePropertyList vrCopyMoleculeProperties(const vrMoleculePropertyList& list);
// Replaces each multiple group by its nested properties, at every depth; the new length.
int ExciseStoichiometry(vrMoleculePropertyList& list);
// Sorts every nested list and then the list.
void SortMoleculeProperties(vrMoleculePropertyList& list);
// Whether atom a of one molecule and atom b of another carry compatible properties.
bool MoleculePropertiesMatch(int a, const vrMoleculePropertyList& listA, int b, const vrMoleculePropertyList& listB,
                             bool exactTypes, bool skipStoichiometry);

// The formula text of a set of atoms of the molecule, appending one style code per character.
using vrFormulaTextOfAtoms = std::function<std::string(const vrSet& atoms, std::vector<unsigned char>* styles)>;

// The formula text of a molecule with bracket properties: each bracket's formula in "[" "]"
// followed by its display text, left to right, then the atoms in no bracket.
std::string GetFormulaStringForProperties(const vrMolecule& mol, const vrSet& atoms,
                                          const vrMoleculePropertyList& properties, std::vector<unsigned char>* styles,
                                          const vrFormulaTextOfAtoms& formulaText);
