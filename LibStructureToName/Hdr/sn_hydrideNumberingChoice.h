#pragma once
// SNHydrideNumberingChoice: one candidate numbering of a parent hydride, its atoms in numbering
// order, with the atom and bond locants that order gives (numbers, fusion letters, interior
// superscripts, assembly primes, peripheral bond letters), computed on the first query.

#include "sn_fixedlocants.h"
#include "sn_locant.h"
#include "vrSet.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class SNParentHydride;
class SNParentHydrideRing;

// An attachment atom of a link between the units of a multiplied parent, with the CIP kind of
// its first stereo bond (3 Z, 2 E, 1 anything else): of two links at one locant, the unit reached
// through a Z bond is cited first, then E, then the others.
struct STEREOBONDS {
    int atom = -1;
    int stereoKind = 1;
    bool operator<(const STEREOBONDS& other) const
    {
        return (stereoKind == 3 && other.stereoKind != 3) ||
            (stereoKind == 2 && other.stereoKind != 2 && other.stereoKind != 3);
    }
};

class SNHydrideNumberingChoice {
public:
    explicit SNHydrideNumberingChoice(std::vector<int> order);
    explicit SNHydrideNumberingChoice(const SNFixedLocants& fixed);
    SNHydrideNumberingChoice(const SNLocantMap& atomLocants, std::vector<int> order, const SNLocantMap* bondLocants);
    SNHydrideNumberingChoice(const SNHydrideNumberingChoice&) = default;
    SNHydrideNumberingChoice& operator=(const SNHydrideNumberingChoice&) = default;
    virtual ~SNHydrideNumberingChoice() = default;

    // Equal atom orders; the locants are not compared.
    bool operator==(const SNHydrideNumberingChoice& other) const { return atomOrder == other.atomOrder; }

    // The empty locant for an atom (bond) the numbering does not reach.
    SNLocant GetAtomLocant(const SNParentHydride& parent, int atom) const;
    SNLocant GetBondLocant(const SNParentHydride& parent, int bond) const;
    // The locants of these atoms, worked out without keeping them where none are kept yet: many
    // numberings compared by a few atom locants (a ring assembly's tens of thousands) never need
    // their full sets.
    std::vector<SNLocant> GetAtomLocantsOf(const SNParentHydride& parent, const std::vector<int>& atoms) const;

    const std::vector<int>& GetAtomOrder() const { return atomOrder; }
    void AddToOrderedAtoms(int atom);
    // Marks the locants for recomputation on the next query.
    void ResetLocants() const { locantsSet = false; }
    // The locants given at construction are final: they are never recomputed from the order.
    void KeepGivenLocants() const { locantsSet = true; }

    virtual void SetLocants(const SNParentHydride& parent, bool force) const;
    // Writes the fusion letter that follows the given one (a after none); 1122 after y.
    virtual void GetFusionAtomLocantAppendage(int atom, std::string& letter) const;
    virtual void SetAtomLocant(int atom, int number, const std::string& appendage, int compositeNumber) const;
    virtual void SetBondLocant(int bond, int number, const std::string& appendage) const;

    const SNLocantMap& GetAtomLocants() const { return atomLocants; }
    const SNLocantMap& GetBondLocants() const { return bondLocants; }

    // Indicated-hydrogen results, filled by the ring parents.
    const vrSet& GetHydroAtoms() const { return hydroAtoms; }
    const vrSet& GetPrefixIndicatedHydrogenAtoms() const { return prefixIndicatedHydrogenAtoms; }
    const vrSet& GetSuffixIndicatedHydrogenAtoms() const { return suffixIndicatedHydrogenAtoms; }

    // The saturated positions of each ring block of the ring parent under this numbering, split
    // into those that carry hydrogen and those that take added hydrogen with the suffix.
    virtual void FigureOutIndicatedHydrogens(const SNParentHydrideRing* parent);
    // Fills the hydro, prefix and suffix indicated-hydrogen sets once (SNException on failure).
    virtual void AssignIndicatedHydrogens(const SNParentHydrideRing* parent);
    bool IndicatedHydrogensAssigned() const { return indicatedHydrogensAssigned; }
    // Puts the three result sets in place of those worked out, for a phane whose sets come from
    // its beads' numberings.
    void SetIndicatedHydrogens(const vrSet& prefix, const vrSet& suffix, const vrSet& hydro);
    // Drops the candidates and results, so that the next assignment works them out afresh (the
    // parent's hydrogenation state changed: ring ketones became oxo prefixes).
    void ForgetIndicatedHydrogens();

protected:
    std::vector<int> atomOrder;
    mutable bool locantsSet = false;
    bool indicatedHydrogensAssigned = false;
    vrSet hydroAtoms;
    vrSet prefixIndicatedHydrogenAtoms;
    vrSet suffixIndicatedHydrogenAtoms;
    std::map<int, vrSet> indicatedHydrogenCandidates;
    std::map<int, vrSet> indicatedHydrogenChoiceAtoms;
    std::map<int, vrSet> addedHydrogenCandidates;
    std::map<int, vrSet> hydrogenCarryingCandidates;
    mutable SNLocantMap atomLocants;
    mutable SNLocantMap bondLocants;

private:
    // Whether the parent is a spiro union of components that keep their own names and numberings.
    static bool IsSpiroUnionOfNamedComponents(const SNParentHydride& parent);
    // Each component's own locants, the k-th component met primed k times.
    void SetSpiroComponentLocants(const SNParentHydride& parent) const;
    void SetOrdinaryAtomLocants(const SNParentHydride& parent) const;
    // The ordinary numbering's locant of each atom in order, and, given a bond sink, the letters
    // of the ring bonds along it.
    void WalkOrdinaryLocants(const SNParentHydride& parent, const std::function<void(int, SNLocant&&)>& atomSink,
                             const std::function<void(int, const std::string&)>& bondSink) const;
    void SetPeripheralBondLetters(const SNParentHydride& parent) const;
    void SetMultipliedUnitLocants(const SNParentHydride& parent) const;
};
