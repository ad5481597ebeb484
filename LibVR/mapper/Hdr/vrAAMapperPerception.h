#pragma once
// The two sides of a reaction step merged into one molecule each (gestalts), and what the mapper
// derives from them once per step: fragments, bond codes, alternating atoms, atom typings,
// geometry caches and the known partial map the reaction already carries. Also the
// translations between component atoms, gestalt atoms and mapping paths.

#include "vrAAMapperDescriptors.h"
#include "vrAAMapperPath.h"
#include "vrMolecule.h"
#include "vrSet.h"
#include "vrSetArray.h"
#include "vrStatistics.h"

#include <map>
#include <memory>
#include <vector>

class vrAdj;
class vrAlf;
class vrErr;
class vrReaction;
class vrReactionStep;

class vrGestalt {
public:
    vrGestalt() = default;
    vrGestalt(const vrGestalt&) = delete;
    vrGestalt& operator=(const vrGestalt&) = delete;

    // Reactants and reagents of the step that are not also its products.
    void UseReactants(const vrReactionStep* step);
    // Products of the step that are not also reactants or reagents.
    void UseProducts(const vrReactionStep* step);
    // Merges the molecule as often as its stoichiometry asks; a connection-table failure throws.
    void MergeMolecule(vrMolecule& molecule);
    void GetMapComponentAtomToGestalt(std::map<vrComponentAtom, vrSet>& out) const;

    // A single-atom fragment above this factor is a reagent in excess, not mapped.
    static constexpr double kSingleAtomExcess = 5.0;
    // Copies of one molecule are bounded: a document's factor is outside data.
    static constexpr int kMaxCopies = 100;

    vrSet m_ringAtoms;
    vrMolecule m_molecule;
    std::map<int, vrComponentAtom> m_origins;

private:
    void Reset();
};

class PerceptionData {
public:
    PerceptionData(const vrReaction& reaction, const vrReactionStep* step, vrGestalt& reactants, vrGestalt& products,
                   unsigned short version);
    ~PerceptionData();
    PerceptionData(const PerceptionData&) = delete;
    PerceptionData& operator=(const PerceptionData&) = delete;

    bool ExtractKpmFromSourceRxn(const vrReaction& reaction, const vrReactionStep* step);
    // Stops at the first fault and hands it to the sink (null: alerted at once).
    bool CheckMapByRxn(const vrReactionStep* step, const std::vector<vrSimpleAtomPair>& pairs, vrErr** errors) const;
    bool ConvertMapByRxnToGestalt(const std::vector<vrSimpleAtomPair>& pairs, std::vector<vrSimplePair>& out,
                                  vrErr** errors) const;
    void CreateKnownPartialPath();
    void ConvertPathToGestaltMap(const vrAAMapper_Path& path, std::vector<vrSimplePair>& out) const;
    void ConvertPathToRxnGestaltMap(const std::vector<vrSimplePair>& pairs, std::vector<vrSimpleAtomPair>& out) const;
    // The product bond between the images of the reactant bond's atoms, or -1.
    int R_to_P_bond(const vrAAMapper_Path& path, int reactantBond) const;

    const BondVectors& GetBondVectors_R() const;
    const BondVectors& GetBondVectors_P() const;
    const BondDirections& GetBondDirections_R() const;
    const BondDirections& GetBondDirections_P() const;
    const Dihedrals& GetDihedrals_R() const;
    const Dihedrals& GetDihedrals_P() const;

    vrGestalt& m_reactants;
    vrGestalt& m_products;
    unsigned short m_version;
    const vrAdj* m_adjR;
    const vrAdj* m_adjP;
    const vrAlf* m_alfR;
    const vrAlf* m_alfP;
    std::vector<vrSimpleAtomPair> m_kpmByRxn;
    std::vector<vrSimplePair> m_kpmByGestalt;
    vrAAMapper_Path m_knownPartialPath;
    vrSetArray m_reactantFragments;  // largest first
    std::vector<unsigned> m_bondCodesR;
    std::vector<unsigned> m_bondCodesP;
    vrSet m_alternatingAtomsR;
    vrSet m_alternatingAtomsP;
    std::vector<long> m_typesR;
    std::vector<long> m_typesP;
    std::vector<long> m_shortTypesR;
    std::vector<long> m_shortTypesP;
    // Hydrogens on each atom, implicit and drawn.
    std::vector<int> m_hydrogensR;
    std::vector<int> m_hydrogensP;

private:
    mutable std::unique_ptr<BondVectors> m_vectorsR, m_vectorsP;
    mutable std::unique_ptr<BondDirections> m_directionsR, m_directionsP;
    mutable std::unique_ptr<Dihedrals> m_dihedralsR, m_dihedralsP;
};
