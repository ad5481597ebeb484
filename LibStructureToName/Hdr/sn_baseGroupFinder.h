#pragma once
// SNNamedObjectFinder: perceives the characteristic groups of a named object's molecule, the
// atoms no parent may hold, and chooses the principal kind with its matches. The perception
// passes look at single atoms and their surroundings; each files SNQueryMatch records (anchor
// atom as the first atom, the group's atoms as matched atoms) under the group's kind.

#include "sn_basetype.h"
#include "sn_querygroup.h"

#include "vrSet.h"

#include <map>
#include <vector>

class SNNamedObject;
class vrMolecule;

class SNNamedObjectFinder {
public:
    SNNamedObjectFinder(const SNNamedObject* named, bool ringRulesOnly);
    virtual ~SNNamedObjectFinder() = default;
    SNNamedObjectFinder(const SNNamedObjectFinder&) = delete;
    SNNamedObjectFinder& operator=(const SNNamedObjectFinder&) = delete;

    void GetAtomicTopology();
    void FindHeteroAtoms();
    // Adds the atoms of groups that are always cited as prefixes or whole (nitro, nitroso,
    // isocyanide, azide, isocyanates, cyanates) and of halogens in oxo acid form.
    void FindForbiddenSubstituents(const vrMolecule& mol, vrSet& forbidden) const;
    vrSet* GetRequiredBaseAtoms();

    // The principal kind and its best ranked matches; false (kind untouched) when the molecule
    // has no characteristic group that counts.
    bool ChoosePrincipalGroup(molecularBaseType& kind, std::vector<SNQueryMatch>& matches);
    // The group matches that lie on the candidate atoms and avoid the principal atoms (both
    // empty for no restriction), one copy per distinct match.
    void GetFunctionalGroupsByType(const vrMolecule& mol, SNGroupMatches& out, const vrSet& candidate,
                                   const vrSet& principal);
    void ApplyChainAndPGRestrictions(const vrSet& candidate, const vrSet& principal, SNGroupMatches& out) const;

    void GetAcidMatches(const vrMolecule& mol, SNGroupMatches& matches);
    void GetDoublyBondedChalcogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const;
    void GetChalcogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const;
    void GetNitrogenMatches(const vrMolecule& mol, SNGroupMatches& matches) const;
    void GetChargeMatches(const vrMolecule& mol, SNGroupMatches& matches) const;

    bool IsNeighborInSet(const vrSet& set, int atom, int* out) const;

    const SNGroupMatches& GetGroupMatches() const { return m_groupMatches; }
    const vrSet& GetForbiddenSubstituentAtoms() const { return m_forbidden; }
    const std::map<int, int>& GetEndPoints() const { return m_endPoints; }
    const vrSet& GetHeteroAtoms() const { return m_heteroAtoms; }

private:
    bool IsSubstituentContext() const;
    const vrSet& AttachmentAtoms() const;
    // The valence of the atom's counterpart in the outermost molecule.
    int OutermostValence(int atom) const;

    std::map<int, int> m_endPoints;
    vrSet m_heteroAtoms;
    vrSet m_requiredBaseAtoms;
    vrSet m_barredPrincipalAtoms;
    vrSet m_forbidden;
    SNGroupMatches m_groupMatches;
    bool m_groupMatchesFound = false;
    const SNNamedObject* m_named;
};
