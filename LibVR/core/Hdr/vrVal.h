#pragma once
// vrVal: the valence analysis of a molecule. For every atom it keeps the sum of its bond
// orders, the valence it is expected to have and its implicit hydrogens, and it marks the
// atoms whose valence is non-standard (the editor's valence warnings), the atoms and bonds
// whose hydrogen count cannot be known (query and generic features) and the atoms whose valence
// override says nothing the element would not say anyway. It also finds dative bonds: those
// drawn as dative, and, on first request, bonds that ought to be dative because a donor atom
// has more bonds than its valence allows next to a metal or boron.
//
// The model is isoelectronic: a charged atom takes the valence of the element with as many
// electrons (a nitrogen cation is treated as carbon, an oxygen anion as fluorine), with
// exceptions for charged metals, noble-gas configurations, bridging hydrogens and halogens,
// and delocalized bonds.
//
// Built by vrMolecule::GetValenceInfo on top of the connection table and dropped with it.

#include "vrCodes.h"
#include "vrObject.h"
#include "vrSet.h"

#include <map>
#include <memory>
#include <vector>

class vrAdj;
class vrAtom;
class vrMolecule;

// The hydrogen atoms of a molecule and the bonds at them.
struct vrValHydrogensInfo {
    vrSet m_hydrogenAtoms;
    vrSet m_hydrogenBonds;
    vrSet m_featurelessHydrogens;  // hydrogens the connection table counts as explicit
};

// Dative bonds, drawn and identified.
struct vrValDativeInfo {
    explicit vrValDativeInfo(int numAtoms, int numBonds);

    vrSet m_bondsThatShouldBeDative;
    // Totals count drawn and identified bonds; the drawn counts only bonds of code 5.
    std::vector<unsigned char> m_received;
    std::vector<unsigned char> m_given;
    std::vector<unsigned char> m_drawnReceived;
    std::vector<unsigned char> m_drawnGiven;
    int m_style = 0;  // the drawn stereo shared by the bonds found to be dative, 0 when none
    std::multimap<int, int> m_conversions;  // donor to recipient, one entry per identified bond
};

// Atoms and bonds the analysis marks.
struct vrValRareInfo {
    vrValRareInfo(int numAtoms, int numBonds);

    vrSet m_nonStandardAtoms;
    vrSet m_indeterminateAtoms;
    vrSet m_indeterminateBonds;
    vrSet m_atomsNotNeedingOverride;
};

class vrVal : public vrObject {
public:
    explicit vrVal(const vrAdj& adj);
    vrVal(const vrVal&) = delete;
    vrVal& operator=(const vrVal&) = delete;
    ~vrVal() override;

    // The same analysis for a copy of the molecule (same atoms and bonds) whose connection
    // table is adj, bound to the copy.
    std::unique_ptr<vrVal> CopyFor(const vrAdj& adj) const;

    // Re-points the analysis at the molecule that now owns it (after two molecules swap their
    // contents); atoms and bonds moved with it, so everything found stays true.
    void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }
    const vrMolecule* GetMolecule() const { return m_mol; }

    // Per atom; the index must be valid.
    int SumOfBondOrders(int atom) const { return m_sumOfBondOrders[Index(atom)]; }
    // What SumOfBondOrders gives the atom, read from the table alone (nothing else analysed),
    // for a reader that needs one atom's sum before it knows whether to analyse the molecule.
    static int SumOfBondOrdersIn(const vrAdj& adj, int atom);
    int ExpectedValence(int atom) const;
    // The valence that fixes the hydrogen count: the override when the atom has one.
    int ValenceInUse(int atom) const { return static_cast<signed char>(m_valence[Index(atom)] & 0xFF); }
    unsigned long GetValenceWord(int atom) const { return m_valence[Index(atom)]; }
    // Bits 0-3: neighbours that are hydrogen atoms; bits 4-7: implicit hydrogens.
    unsigned char GetHydrogenByte(int atom) const { return m_hydrogens[Index(atom)]; }
    int NumImplicitHydrogens(int atom) const { return m_hydrogens[Index(atom)] >> 4; }
    int NumHydrogenNeighbours(int atom) const { return m_hydrogens[Index(atom)] & 0xF; }
    // Implicit hydrogens plus neighbours.
    int CoordinationNumber(int atom) const;
    // Asks for the cache lines of the per-atom lists (their first 1 KB each), for a perception
    // about to read every atom's entries: asked for together, their misses overlap.
    void PrefetchAtomLists() const;

    // The sets of the records; vrSet::kNullSet where there is no record.
    const vrSet& HydrogenAtoms() const;
    const vrSet& HydrogenBonds() const;
    const vrSet& FeaturelessHydrogenAtoms() const;
    const vrSet& AtomsWithNonStandardValence() const;
    const vrSet& GetIndeterminateAtoms() const;
    const vrSet& AtomsNotNeedingValenceOverride() const;

    // Every atom of a molecule flagged as having open valences.
    bool AtomHasIndeterminateValence(int atom) const;
    bool IndeterminateImplicitHydrogensOnAtom(int atom) const;
    bool IndeterminateImplicitHydrogensOnBond(int bond) const;

    // Sets the atom's override so that it gets count implicit hydrogens (a negative count
    // counts as 0); false when it has them already. The caller marks the molecule changed.
    bool SetValenceOverrideForImplicitHydrogenCount(vrMolecule* mol, int atom, int count) const;

    // Dative bonds given and received, identified ones included; 0 for an index outside.
    int NumDativeBondsFrom(int atom) const;
    int NumDativeBondsTo(int atom) const;
    // Only the bonds drawn as dative; no identification.
    int NumActualDativeBondsFrom(int atom) const;
    int NumActualDativeBondsTo(int atom) const;
    const vrSet& BondsThatShouldBeDative() const;
    int DativeBondStyle() const;
    // Donor to recipient for every identified bond; null without any dative bond.
    const std::multimap<int, int>* GetDativeConversions() const;
    // Finds the bonds that ought to be dative; runs once.
    void IdentifyTacitDativeBonds() const;
    // Atoms with more bonds than their valence allows next to boron or a metal (donors), and
    // boron and metal atoms (recipients); true when both are found. The simple variant, for
    // structure normalization, ignores charges and counts implicit hydrogens with the bonds.
    bool IdentifyPossiblyDativeDonorsAndRecipients(vrSet& donors, vrSet& recipients, bool simple) const;

    // The element the atom is isoelectronic with (shifted by its radical), with the default
    // valence of that element; -1 when the atom's charge allows no such reading.
    int GetIsovalentType(int atom, int* defaultValence, int* isoElement) const;
    // Not C, O or S, and a delocalized bond at the atom.
    bool AtomIsHeteroWithAdjacentDelocalizedBond(int atom) const;

private:
    vrVal(const vrVal& source, const vrAdj& adj);
    static size_t Index(int i) { return static_cast<size_t>(i); }
    const vrAtom* Atom(int i) const;
    // GetIsovalentType for an atom with dative counts or asked for more than the type.
    int IsovalentTypeInFull(const vrAtom& atom, int index, int* defaultValence, int* isoElement) const;
    vrValRareInfo& Rare();
    vrValDativeInfo& Dative() const;
    void CountDrawnDativeBonds(int atom);
    int ComputeSumOfBondOrders(int atom) const;
    int ComputeExpectedValence(int atom);
    bool IsBridgingHydrogenOrHalogen(int atom) const;
    bool HasBridgingNeighbour(int atom) const;
    void ReconsiderAsDativeBond(int donor, int recipient, int bond) const;

    const vrMolecule* m_mol;
    int m_numAtoms;
    int m_numBonds;
    const vrAdj* m_adj;
    std::vector<int> m_sumOfBondOrders;
    // Bits 8-15: the expected valence; bits 0-7: the valence that fixes the hydrogen count.
    std::vector<unsigned long> m_valence;
    std::vector<unsigned char> m_hydrogens;
    std::unique_ptr<vrValHydrogensInfo> m_hydrogensInfo;
    mutable std::unique_ptr<vrValDativeInfo> m_dativeInfo;
    std::unique_ptr<vrValRareInfo> m_rareInfo;
    mutable bool m_tacitDativeIdentified = false;
};

// Whether a charge (and radical) changes the valence of an element: 1 with the change in
// `change` when the isoelectronic reading applies, 0 with change = radical part - |charge|
// when it does not, -1 for a query charge or a type that is no element.
int vrChargeChangesValence(int element, int charge, int valence, vrRadicalCode radical, int& change);
