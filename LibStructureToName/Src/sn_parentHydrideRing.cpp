/*
 * Classifies the ring blocks of a parent, numbers them as atom sequences, places indicated, added
 * and hydro hydrogen on the numberings and narrows these by lowest locants. UpdateChainData sets
 * the ring flags and block sets the later methods test. The numberings live in numberingChoices, a
 * shared cache that readers fill through GenerateNumberingChoices and whose front entry stands for
 * the chosen one. A single ring walks its atoms with GenerateAtomSequences, while an assembly
 * numbers its units as parents of their own and joins them. The functions at the end count the
 * double bonds a ring system can hold and search for atoms to leave out.
 */
#include "sn_parentHydrideRing.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_principalGroup.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>

// ---- Ring parent ----

SNParentHydrideRing::SNParentHydrideRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind)
    : SNParentHydride(owner, atoms, kind)
{
}

SNParentHydrideRing::SNParentHydrideRing(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                         molecularBaseType kind)
    : SNParentHydride(owner, sequences, kind)
{
}

// The parent owns the unit parents: GetPossibleRingAssemblyChains releases its unique pointers
// into this list, so they are deleted here.
SNParentHydrideRing::~SNParentHydrideRing()
{
    for (SNParentHydride* component : assemblyComponents)
        delete component;
}

// The counts and heteroatoms come from the base, which the constructor ran; this adds the ring
// data once, from Initialize.
void SNParentHydrideRing::UpdateChainData()
{
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    const vrSet& spiro = rings->SpiroAtoms();
    // A spiro atom belongs to more than one block, so the single block reported for it would be
    // arbitrary and it is left out here. A negative block number marks an atom outside the rings.
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
        if (!spiro.IsMem(a) && rings->GetAtomsRBlock(a) >= 0)
            ringBlocks.SetMem(rings->GetAtomsRBlock(a));

    if (ringBlocks.Count() < 2) {
        const int block = ringBlocks.NextMem(-1);
        // With one block, the flags below apply to a plain monocycle alone. A fused block has two
        // or more smallest rings and leaves here with no flag set.
        if (block < 0 || rings->GetRBlocksRings(block, vrRingInfo::kSSSR).Count() != 1)
            return;
        // A heterocycle of more than ten ring atoms is named by replacement prefixes: twelve atoms
        // with one oxygen sets the flag, ten atoms with one oxygen does not.
        if (heteroatoms.Count() > 0 && chainAtoms.Count() > 10)
            skeletalReplacement = true;
        // The counts come from the base, so pyridine fails on its heteroatom and cyclohexadiene on
        // its two double bonds.
        if (chainAtoms.Count() == 6 && doubleBondCount == 3 && tripleBondCount == 0 && heteroatoms.Count() == 0)
            isBenzene = true;
        return;
    }

    // Two or more blocks that share no spiro atom can be held together by linking bonds alone,
    // which makes the parent an assembly.
    if (!spiro.Intersects(chainAtoms)) {
        isRingAssembly = true;
    } else {
        vrSet blockBonds;
        for (int k = ringBlocks.NextMem(-1); k >= 0; k = ringBlocks.NextMem(k))
            blockBonds += rings->GetRBlocksBonds(k);
        // With spiro atoms present, chain bonds beyond those of the collected blocks need a closer
        // look. Either they link rings, which makes an assembly, or they belong to a block that
        // the first loop passed over.
        if (chainBonds.Count() > blockBonds.Count() && chainBonds.Contains(blockBonds)) {
            const vrSet outside = chainBonds - blockBonds;
            bool loose = false;
            // A bond with a negative block number lies in no ring, so it is a link between ring
            // systems. One such bond is enough.
            for (int b = outside.NextMem(-1); b >= 0 && !loose; b = outside.NextMem(b))
                loose = rings->GetBondsRBlock(b) < 0;
            if (loose) {
                isRingAssembly = true;
            } else {
                // The extra bonds all lie in rings. This happens where a ring consists wholly of
                // spiro atoms, since the first loop skipped each of its atoms, so the blocks are
                // now fetched from the spiro atoms themselves.
                for (int s = spiro.NextMem(-1); s >= 0; s = spiro.NextMem(s))
                    ringBlocks += rings->GetAtomsRBlocks(s);
            }
        }
    }

    bool carbonOnly = true;
    for (int a = allChainAtoms.NextMem(-1); a >= 0 && carbonOnly; a = allChainAtoms.NextMem(a))
        carbonOnly = molecule->GetAtom(a)->GetElement() == 6;
    // The ring count of the first block decides for the whole assembly how equivalence is
    // perceived: 1 means a unit with a single ring.
    const int firstBlockRings = rings->GetRBlocksRings(ringBlocks.NextMem(-1), vrRingInfo::kSSSRAndExtended).Count();

    bool anyBenzene = false;
    for (int k = ringBlocks.NextMem(-1); k >= 0; k = ringBlocks.NextMem(k)) {
        const vrSet atoms = rings->GetRBlocksAtoms(k);
        const vrSet joining = vrJoiningBonds(*molecule, atoms);
        // A block counts as benzene if it has six carbons, no triple bond, three double bonds
        // inside the ring, and three partners at each carbon with hydrogens counted. A charged
        // carbon may have just two attached atoms. A double bond that leaves the ring is not among
        // the joining bonds, so a quinone ring reaches two doubles and fails.
        bool benzene = atoms.Count() == 6;
        int doubles = 0;
        for (int b = joining.NextMem(-1); b >= 0 && benzene; b = joining.NextMem(b)) {
            const int order = SNBondOrder(*molecule, b);
            benzene = order != 3;
            doubles += order == 2 ? 1 : 0;
        }
        for (int a = atoms.NextMem(-1); a >= 0 && benzene; a = atoms.NextMem(a)) {
            const int attached = vrNatch(*molecule, a);
            benzene = molecule->GetAtom(a)->GetElement() == 6 &&
                (attached + vrNumImplicitHydrogens(*molecule, a) == 3 ||
                 (molecule->GetAtom(a)->GetCharge() != 0 && attached == 2));
        }
        anyBenzene = anyBenzene || (benzene && doubles == 3);

        // Gathers the blocks next to this one and stops at two, as only none, one or more matters.
        // In a row of three rings the outer blocks have one neighbour and become endpoints, while
        // the middle one has two and does not.
        vrSet collected;
        const vrSet outside = (vrAlpha_AA(*molecule, atoms) - atoms) & chainAtoms;
        for (int a = outside.NextMem(-1); a >= 0 && collected.Count() < 2; a = outside.NextMem(a))
            if (rings->GetAtomsRBlock(a) >= 0)
                collected.SetMem(rings->GetAtomsRBlock(a));
        if (collected.Count() == 1)
            assemblyEndpointRings.SetMem(k);
        // Equivalence is worked out against one neighbouring block, the first in the set, even
        // where there are two.
        if (collected.Count() > 0)
            AddAssemblyEquivalentAtoms(atoms, joining, collected.NextMem(-1), carbonOnly, firstBlockRings);
    }
    // For an assembly this flag means that at least one unit is a benzene ring, not that all of
    // them are.
    if (anyBenzene)
        isBenzene = true;
}

// Finds which atoms of a block are interchangeable with each other or with atoms of the
// neighbouring block. It copies the two blocks into a molecule of their own, perceives its
// symmetry and translates each orbit back to atoms of the full molecule. Substituents outside the
// two blocks therefore have no influence.
void SNParentHydrideRing::AddAssemblyEquivalentAtoms(const vrSet& atoms, const vrSet& joining, int otherBlock,
                                                     bool carbonOnly, int firstBlockRings)
{
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    const vrSet both = atoms + rings->GetRBlocksAtoms(otherBlock);
    // For all-carbon units of one ring the linking bond is kept, so the position of the link tells
    // ring atoms apart. Otherwise the blocks are copied without it and compared as two separate
    // pieces.
    const vrSet bonds = carbonOnly && firstBlockRings == 1 ? vrJoiningBonds(*molecule, both)
                                                           : joining + rings->GetRBlocksBonds(otherBlock);
    std::vector<int> toSub, bondMap, toMolecule, newToOldBonds;
    const vrMolecule sub(*molecule, both, &bonds, &toSub, &bondMap, &toMolecule, &newToOldBonds);
    const unsigned criteria = (firstBlockRings > 1 || isRingAssembly) ? 0x616u : 0x416u;
    const vrSymmetry symmetry(sub, criteria, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                              static_cast<const vrColoringData*>(nullptr), nullptr);
    symmetry.Perceive();
    // Orbits from a perception that ran out of time are not used; naming stops with an exception
    // instead.
    if (symmetry.TimedOut())
        ThrowSNException(1240);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        // The set starts with the atom itself, so an atom without an orbit still gets an entry and
        // GetAssemblyEquivalentAtoms can find it.
        vrSet members = vrMakeSet(a);
        const int orbit = symmetry.AtomsOrbitNumber(toSub[static_cast<size_t>(a)]);
        for (int s = 0; s < sub.GetNA() && orbit >= 0; ++s)
            if (symmetry.AtomsOrbitNumber(s) == orbit)
                members.SetMem(toMolecule[static_cast<size_t>(s)]);
        // Orbits that share an atom with a known set are merged into it, since neighbouring blocks
        // report overlapping results. With {1, 5} known, a new {5, 9} turns it into {1, 5, 9}.
        auto joined = std::find_if(assemblyEquivalentAtoms.begin(), assemblyEquivalentAtoms.end(),
                                   [&](const vrSet& known) { return known.Intersects(members); });
        if (joined != assemblyEquivalentAtoms.end())
            *joined += members;
        else
            assemblyEquivalentAtoms.push_back(members);
    }
}

bool SNParentHydrideRing::UseKisMultiplicityPrefix()
{
    // More than two principal atoms on a ring settle the question here; otherwise the base class
    // decides.
    if (chainAtoms.Count() > 0 && GetAllPrincipalAtoms().Count() > 2)
        return true;
    return SNParentHydride::UseKisMultiplicityPrefix();
}

bool SNParentHydrideRing::IsSaturated()
{
    // Computed at the first call and kept, so chainBonds must be final by then. The scan ends at
    // the first multiple bond, and a chain without bonds counts as saturated.
    if (!saturationKnown) {
        isSaturated = true;
        for (int b = chainBonds.NextMem(-1); b >= 0 && isSaturated; b = chainBonds.NextMem(b))
            isSaturated = SNBondOrder(*molecule, b) == 1;
        saturationKnown = true;
    }
    return isSaturated;
}

bool SNParentHydrideRing::MinimizeUnsaturationLocants() const
{
    // In benzene the double bonds are implied by the name, so there are no locants of unsaturation
    // to lower.
    if (IsBenzene())
        return false;
    // With heteroatoms, the rule holds for bridged rings and for large monocycles named by
    // replacement. Without them it holds for all but fused and bridged fused parents. Cyclohexene
    // passes with one double bond against six atoms, and thiazole does not, since it is a small
    // heteromonocycle.
    const bool applies = heteroatoms.Count() > 0
        ? baseType == baseTypeBridgedRing || (baseType == baseTypeHeteroMonocycle && skeletalReplacement)
        : baseType != baseTypeFusedRing && baseType != baseTypeBridgedFusedRing;
    return applies && tripleBondCount + doubleBondCount < chainAtoms.Count();
}

// Places indicated hydrogen on the front numbering and, where the parent cites them, turns the
// hydro positions into substituents. hydroSubstituentAtoms remembers which positions the present
// substituents stand for, so a repeated call with an unchanged numbering does nothing.
void SNParentHydrideRing::AssignIndicatedHydrogens()
{
    GenerateNumberingChoices();
    // If the owner suppresses indicated hydrogen, hydro substituents from an earlier call are
    // removed as well, or they would still be cited.
    if (!UseIndicatedHydrogen()) {
        CleanupIndicatedHydrogens();
        return;
    }
    if (numberingChoices.empty())
        return;
    SNHydrideNumberingChoice& first = numberingChoices.front();
    first.AssignIndicatedHydrogens(this);
    const auto* named = dynamic_cast<const SNNamedObject*>(owner);
    // Without a named object there is nothing to attach the substituents to. The flag is still
    // set, because the assignment is complete.
    if (!named || !CitesHydroAsSubstituents()) {
        hydroSubstituentsAssigned = true;
        return;
    }
    // Made once; again only where a narrower numbering moved the hydro positions.
    const vrSet hydro = HydroPrefixAtoms(first);
    if (hydroSubstituentsAssigned && hydro == hydroSubstituentAtoms)
        return;
    // The old hydro entries go first. Otherwise a position that moved would keep its former
    // prefix, and one that stayed would be cited twice. FindSubstituents then runs before the map
    // is extended.
    CleanupIndicatedHydrogens();
    FindSubstituents();
    // The map owns these objects, and CleanupIndicatedHydrogens deletes them. Indexing creates the
    // list for an atom that had no substituent so far.
    for (int a = hydro.NextMem(-1); a >= 0; a = hydro.NextMem(a))
        substituents[a].push_back(new SNNamedObjectSubstituent(named, a, "hydro", "hydro"));
    hydroSubstituentAtoms = hydro;
    hydroSubstituentsAssigned = true;
}

bool SNParentHydrideRing::CitesHydroAsSubstituents() const
{
    // The ring namers that cite hydro prefixes: fused and bridged fused parents and spiro unions
    // of named components. One that uses no indicated hydrogen (a saturated name, an owner that
    // cites none) has none to cite. An assembly of fused components cites them for its units
    // together ("2,2',3,3'-tetrahydro-1H,1'H-2,2'-biindene"); its units on a double bond and its
    // monocycles and saturated fused names ("4,4'-bichromane") cite them in their own names.
    if (IsRingAssembly()) {
        if (baseType != baseTypeFusedRing || GetNumRingBlocks() < 2 || !UseIndicatedHydrogen())
            return false;
        // The flag read next is set by GetPossibleRingAssemblyChains while the numberings are
        // generated, so they have to exist first.
        GenerateNumberingChoices();
        return assemblyOfHydrogenatedComponents;
    }
    switch (baseType) {
    case baseTypeSpiro: {
        const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(this);
        return spiro && spiro->HasComponents() && UseIndicatedHydrogen();
    }
    // Base type and class must both fit: a parent that carries the fused base type but is of
    // another class cites no hydro substituents.
    case baseTypeFusedRing:
        return dynamic_cast<const SNParentHydrideFusedRing*>(this) && UseIndicatedHydrogen();
    case baseTypeBridgedFusedRing:
        return dynamic_cast<const SNParentHydrideBridgedFusedRing*>(this) && UseIndicatedHydrogen();
    default:
        return false;
    }
}

// Reports the hydro positions of the front numbering without creating substituents, so it can be
// asked before AssignIndicatedHydrogens has run. An empty set stands both for no hydro positions
// and for a parent that does not cite them.
vrSet SNParentHydrideRing::GetHydroSubstituentAtoms() const
{
    if (!CitesHydroAsSubstituents())
        return vrSet();
    GenerateNumberingChoices();
    if (numberingChoices.empty())
        return vrSet();
    // The cast is needed because a numbering stores its hydrogen placement in itself, while this
    // method is const.
    auto& first = const_cast<SNHydrideNumberingChoice&>(numberingChoices.front());
    first.AssignIndicatedHydrogens(this);
    return HydroPrefixAtoms(first);
}

namespace {

bool IsHydroSubstituent(const SNParentSubstituent* substituent)
{
    // Hydro entries are told from real substituents by their empty molecule together with the
    // name, so a group with atoms does not match whatever it is called.
    return substituent->GetMolecule().GetNA() == 0 && substituent->GetStructureName() == "hydro";
}

}  // namespace

void SNParentHydrideRing::CleanupIndicatedHydrogens()
{
    hydroSubstituentsAssigned = false;
    hydroSubstituentAtoms = vrSet();
    // Until the substituents have been found, the map is left as it is.
    if (!substituentsFound)
        return;
    // Deletes the hydro entries and keeps isotopic hydrogens. Erasing returns the next iterator in
    // both loops, so neither may advance on its own after an erase. An atom whose list becomes
    // empty leaves the map: {hydro, methyl} shrinks to {methyl}, while {hydro} removes the atom's
    // entry.
    for (auto entry = substituents.begin(); entry != substituents.end();) {
        std::vector<SNParentSubstituent*>& list = entry->second;
        for (auto it = list.begin(); it != list.end();) {
            if (IsHydroSubstituent(*it) && !(*it)->IsIsotopicHydrogen()) {
                delete *it;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        entry = list.empty() ? substituents.erase(entry) : std::next(entry);
    }
}

void SNParentHydrideRing::ReassignIndicatedHydrogens()
{
    // Clearing the flag defeats the early exit of AssignIndicatedHydrogens, so the substituents
    // are rebuilt even if the hydro positions are the same as before.
    hydroSubstituentsAssigned = false;
    CleanupIndicatedHydrogens();
    AssignIndicatedHydrogens();
}

void SNParentHydrideRing::CleanupSubstituents() const
{
    // The hydro substituents go with the others; a later assignment makes them again.
    hydroSubstituentsAssigned = false;
    SNParentHydride::CleanupSubstituents();
}

// A parent without an owner does use indicated hydrogen; it takes an owner that suppresses it to
// turn this off.
bool SNParentHydrideRing::UseIndicatedHydrogen() const { return !(owner && owner->SuppressesIndicatedHydrogen()); }

// The reference points into the front numbering, so it must not be held across a change of
// numberingChoices. The set is the one that numbering now holds; no placement is started here.
const vrSet& SNParentHydrideRing::GetPrefixIndicatedHydrogenAtoms() const
{
    GenerateNumberingChoices();
    return numberingChoices.empty() ? emptySet : numberingChoices.front().GetPrefixIndicatedHydrogenAtoms();
}

const vrSet& SNParentHydrideRing::GetSuffixIndicatedHydrogenAtoms() const
{
    GenerateNumberingChoices();
    return numberingChoices.empty() ? emptySet : numberingChoices.front().GetSuffixIndicatedHydrogenAtoms();
}

// Atoms get an entry in UpdateChainData when their block has a neighbouring block. Asking for any
// other atom, such as one of a lone ring, ends in an exception and not in an empty set.
const vrSet& SNParentHydrideRing::GetAssemblyEquivalentAtoms(int atom) const
{
    for (const vrSet& members : assemblyEquivalentAtoms)
        if (members.IsMem(atom))
            return members;
    ThrowSNException("This atom does not appear to have assembly equivalencies");
}

// Wraps the getter so that the member function form and the general form share one implementation.
void SNParentHydrideRing::FindLowestChoiceAtomLocants(const vrSet& (SNHydrideNumberingChoice::*atomsOf)() const,
                                                      std::list<SNLocant>* lowest)
{
    FindLowestChoiceAtomLocants([atomsOf](const SNHydrideNumberingChoice& choice) { return (choice.*atomsOf)(); },
                                lowest);
}

void SNParentHydrideRing::FindLowestChoiceAtomLocants(
    const std::function<vrSet(const SNHydrideNumberingChoice&)>& atomsOf, std::list<SNLocant>* lowest)
{
    // With fewer than two numberings there is nothing to narrow, and *lowest is left untouched.
    GenerateNumberingChoices();
    if (numberingChoices.size() < 2)
        return;
    // Each numbering places its own indicated hydrogen; without it every numbering's sets are
    // empty.
    if (UseIndicatedHydrogen())
        for (SNHydrideNumberingChoice& choice : numberingChoices)
            choice.AssignIndicatedHydrogens(this);
    // Each numbering is paired with the locants it gives to its own atoms. Sorting makes the lists
    // comparable from their lowest member: atoms numbered 5 and 2 yield 2, 5. The pointers refer
    // to entries of numberingChoices, so these must still exist when FilterByLists runs.
    std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
    for (const SNHydrideNumberingChoice& choice : numberingChoices) {
        const vrSet atoms = atomsOf(choice);
        std::vector<SNLocant> locants;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            locants.push_back(choice.GetAtomLocant(*this, a));
        std::stable_sort(locants.begin(), locants.end());
        lists.emplace_back(&choice, std::list<SNLocant>(locants.begin(), locants.end()));
    }
    FilterByLists(lists, lowest);
}

// Relies on each numbering carrying its own hydro set, since moving the numbering round the ring
// also moves the positions left over for hydro prefixes.
void SNParentHydrideRing::FindLowestHydroLocants(std::list<SNLocant>* lowest)
{
    FindLowestChoiceAtomLocants(&SNHydrideNumberingChoice::GetHydroAtoms, lowest);
}

void SNParentHydrideRing::FindLowestIndicatedHydrogenLocants(std::list<SNLocant>* lowest)
{
    FindLowestChoiceAtomLocants(&SNHydrideNumberingChoice::GetPrefixIndicatedHydrogenAtoms, lowest);
}

void SNParentHydrideRing::FindLowestSuffixIndicatedHydrogenLocants(std::list<SNLocant>* lowest)
{
    FindLowestChoiceAtomLocants(&SNHydrideNumberingChoice::GetSuffixIndicatedHydrogenAtoms, lowest);
}

// Numbers an assembly by treating each unit as a parent of its own, collecting the numberings of
// the units and joining them in every combination. With componentLocants the joined numberings are
// afterwards labelled with the units' own locants and primes; without it they keep plain atom
// orders.
void SNParentHydrideRing::GetPossibleRingAssemblyChains(bool componentLocants) const
{
    GenerateRingBlocksChainNumChoices();
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    // The order of this list is the order in which the units follow each other in the name. Units
    // are groups of blocks if spiro atoms occur, single blocks for one or two, and for three or
    // more the blocks in the order of the first chain.
    std::vector<vrSet> componentAtoms;
    if (GetSpiroAtoms(true).Count() > 0) {
        std::vector<vrSet> groups;
        GetGroupsOfRingBlocks(groups);
        for (const vrSet& group : groups) {
            vrSet atoms;
            for (int k = group.NextMem(-1); k >= 0; k = group.NextMem(k))
                atoms += rings->GetRBlocksAtoms(k);
            componentAtoms.push_back(atoms);
        }
    } else if (GetNumRingAssemblyBlocks() < 3) {
        for (int k = ringBlocks.NextMem(-1); k >= 0; k = ringBlocks.NextMem(k))
            componentAtoms.push_back(rings->GetRBlocksAtoms(k));
    } else if (!ringBlockChains.empty()) {
        // One chain is enough, since EnumeratePossibleFusionChainSequences adds the reading from
        // the other end.
        for (int k : ringBlockChains.front())
            componentAtoms.push_back(rings->GetRBlocksAtoms(k));
    }
    std::vector<SNNumberingChoices> components;
    for (const vrSet& atoms : componentAtoms) {
        // The unit is marked as part of an assembly before its numberings are requested, because
        // the choice of start atoms in GetPossibleChains depends on that mark.
        std::unique_ptr<SNParentHydride> component(MakeParentHydride(owner, atoms & chainAtoms, baseTypeNone));
        component->SetIsRingAssembly(true);
        const_cast<SNParentHydrideRing*>(this)->interiorAtoms += component->GetInteriorAtoms();
        const_cast<SNParentHydrideRing*>(this)->fusionAtoms += component->GetFusionAtoms();
        // A heteromonocycle is numbered as it is alone before its junction is looked at: its
        // heteroatoms lowest, then by seniority (1,2,4-triazole's N4 is never 1).
        if (dynamic_cast<SNParentHydrideMonocycle*>(component.get()) && component->GetHeteroatoms().Count() > 2)
            component->FindLowestHeteroatomLocants();
        // The numberings are copied, and the unit itself moves into assemblyComponents, where it
        // lives as long as this parent.
        components.push_back(component->GetNumberingChoices());
        assemblyComponents.push_back(component.release());
    }
    // CitesHydroAsSubstituents reads this flag. The empty test is needed because all_of is true
    // for an empty list, which would mark an assembly without units.
    assemblyOfHydrogenatedComponents = !assemblyComponents.empty() &&
        SNRingAssemblyDoubleJoint(*molecule, chainBonds) < 0 &&
        std::all_of(assemblyComponents.begin(), assemblyComponents.end(), [](const SNParentHydride* component) {
            const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(component);
            return fused && fused->GetSaturatedName().empty() && fused->UseIndicatedHydrogen();
        });
    // The enumeration moves from the component lists and erases them, so the units' numberings are
    // copied beforehand if they are needed for relabelling.
    const std::vector<SNNumberingChoices> own = componentLocants ? components : std::vector<SNNumberingChoices>();
    // The list must be empty here, because the enumeration takes an empty result as the sign to
    // begin with the first unit.
    numberingChoices.clear();
    EnumeratePossibleFusionChainSequences(this, components, numberingChoices, true, 0);
    if (own.empty()) {
        SNKeepYlideneNumberings(*this, numberingChoices);
        return;
    }
    SNNumberingChoices relabelled;
    // Cuts the joined atom order back into its units. At each position the unit numbering that
    // matches the following atoms supplies the locants, and k supplies the number of primes. With
    // two units of nine atoms, the first starts at 0 and has no prime, and the second starts at 9
    // and has one.
    for (const SNHydrideNumberingChoice& choice : numberingChoices) {
        const std::vector<int>& order = choice.GetAtomOrder();
        SNLocantMap locants;
        size_t at = 0;
        for (size_t k = 0; at < order.size(); ++k) {
            // The component that holds the segment's first atom, and its numbering of that segment.
            const SNHydrideNumberingChoice* match = nullptr;
            for (size_t c = 0; c < componentAtoms.size() && !match; ++c) {
                if (!componentAtoms[c].IsMem(order[at]))
                    continue;
                // A unit may have several numberings with different locants, so the one used must
                // agree with the segment atom by atom. The size test keeps the comparison within
                // the joined order.
                for (const SNHydrideNumberingChoice& mine : own[c]) {
                    const std::vector<int>& part = mine.GetAtomOrder();
                    if (at + part.size() <= order.size() &&
                        std::equal(part.begin(), part.end(), order.begin() + static_cast<std::ptrdiff_t>(at))) {
                        match = &mine;
                        break;
                    }
                }
            }
            // A choice whose segments no component numbering covers would keep the assembly's
            // plain locants, which are not the components' own.
            if (!match || match->GetAtomLocants().empty())
                ThrowSNUnsupported("a ring assembly of fused components numbered in this way");
            // The primes follow a fusion atom's letter: "3a'".
            for (const auto& [atom, locant] : match->GetAtomLocants())
                locants[atom] =
                    SNLocant(locant.number, locant.appendage + std::string(k, '\''), locant.compositeNumber);
            at += match->GetAtomOrder().size();
        }
        relabelled.emplace_back(locants, order, nullptr);
    }
    // The relabelled entries replace the plain ones before the ylidene filter runs, so the filter
    // sees the final locants.
    numberingChoices = std::move(relabelled);
    SNKeepYlideneNumberings(*this, numberingChoices);
}

// ---- Monocycle ----

SNParentHydrideMonocycle::SNParentHydrideMonocycle(const SNParentOwner* owner, const vrSet& atoms,
                                                   molecularBaseType kind)
    : SNParentHydrideRing(owner, atoms, kind)
{
}

SNParentHydrideMonocycle::SNParentHydrideMonocycle(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                                   molecularBaseType kind)
    : SNParentHydrideRing(owner, sequences, kind)
{
}

bool SNParentHydrideMonocycle::UseIndicatedHydrogen() const
{
    // An all-carbon ring is answered by IsBenzeneAssembly alone, without consulting the owner. The
    // owner's suppression matters for rings with a heteroatom, through the base method at the end.
    bool carbonOnly = true;
    for (int a = allChainAtoms.NextMem(-1); a >= 0 && carbonOnly; a = allChainAtoms.NextMem(a))
        carbonOnly = molecule->GetAtom(a)->GetElement() == 6;
    if (carbonOnly)
        return IsBenzeneAssembly();
    // A ring named by replacement prefixes on its cycloalkane cites its double bonds by ene
    // endings, as the cycloalkene does, and no indicated hydrogen.
    if (skeletalReplacement)
        return false;
    return SNParentHydrideRing::UseIndicatedHydrogen();
}

const vrSet* SNParentHydrideMonocycle::GetBaseRingSet(const SNHydrideNumberingChoice* choice) const
{
    // Only a ring that cites indicated hydrogen has rings for its mancude count.
    if (!choice || !UseIndicatedHydrogen())
        return nullptr;
    // An empty set means not yet computed. The result is a pointer to the cached member, and null
    // tells the caller that there is no ring count to make.
    if (baseRingSet.Count() == 0)
        baseRingSet =
            vrGetRingInfo(*molecule)->GetAtomsRings(chainAtoms, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSRAndExtended);
    return &baseRingSet;
}

namespace {

// A ring atom that may take part in a double bond: its bonding number (a charged atom's that of
// the element it is isoelectronic with, as pyrylium's O+) is 3 or more.
bool MayCarryDoubleBond(const vrMolecule& mol, int atom)
{
    // Subtracting the charge gives the isoelectronic neutral element. Neutral oxygen stays at 8
    // with a bonding number of 2 and fails, while O+ becomes 7, counts like nitrogen with 3 and
    // passes.
    const vrAtom* a = mol.GetAtom(atom);
    return GetHeteroatomStandardBondingNumber(a->GetElement() - a->GetCharge()) >= 3;
}

}  // namespace

bool SNParentHydrideMonocycle::PlacesMonocycleHydrogens() const
{
    // The single heterorings whose hydrogens are placed one by one. A ring without double bonds or
    // with a triple bond is left out, and so is an assembly, whose numbering places hydrogens for
    // its units together.
    return baseType == baseTypeHeteroMonocycle && heteroatoms.Count() > 0 && !IsRingAssembly() &&
        GetNumRingBlocks() == 1 && tripleBondCount == 0 && doubleBondCount > 0;
}

bool SNParentHydrideMonocycle::CitesHydroAsSubstituents() const
{
    // An assembly of heterorings with ring ketones cites the hydro positions of all its units
    // ("1,1',2,2'-tetrahydro-5H,5'H-[2,2'-bipyrrole]-5,5'-dione"), and one on single bonds of
    // mancude units whose names alone cite indicated hydrogen cites theirs
    // ("1,1'-dimethyl-1H,1'H-4,4'-bipyrazole"). Units on a double bond cite theirs in their
    // ylidene forms, rows on double bonds theirs as enes.
    if (IsRingAssembly() && baseType == baseTypeHeteroMonocycle && doubleBondCount > 0 &&
        SNRingAssemblyDoubleJoint(*molecule, chainBonds) < 0) {
        // The ketone test comes first, so with a ketone as principal group the bond check below is
        // not reached.
        if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(GetPrincipalGroup());
            group && group->GetBaseType() == baseTypeKetone)
            return UseIndicatedHydrogen();
        // Without a ketone, a multiple bond of the chain that lies outside the rings rules out
        // hydro substituents.
        for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b))
            if (SNBondOrder(*molecule, b) > 1 && !vrIsBondInRing(*molecule, b))
                return false;
        return UseIndicatedHydrogen();
    }
    if (IsHydrogenatedBenzeneAssembly())
        return UseIndicatedHydrogen();
    return PlacesMonocycleHydrogens() && UseIndicatedHydrogen();
}

// True if every unit is a six-membered carbocycle with at least one ring double bond and at least
// one unit has fewer than three. Biphenyl has 3 and 3 and gives false; a dihydrobiphenyl has 2 and
// 3 and gives true.
bool SNParentHydrideMonocycle::IsHydrogenatedBenzeneAssembly() const
{
    if (!IsBenzeneAssembly() || baseType != baseTypeHydrocarbon || heteroatoms.Count() > 0)
        return false;
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    bool hydrogenated = false;
    for (int k = ringBlocks.NextMem(-1); k >= 0; k = ringBlocks.NextMem(k)) {
        const vrSet atoms = rings->GetRBlocksAtoms(k);
        if (atoms.Count() != 6 || rings->GetRBlocksRings(k, vrRingInfo::kSSSR).Count() != 1)
            return false;
        // Its multiple bonds within the ring; a saturated ring is a cycloalkane of its own. Ring
        // ketones stand on a quinone ("[1,1':4',1''-terphenyl]-2',5'-dione") or, beside a
        // saturated position, with added hydrogen ("5,6-dihydro[1,1'-biphenyl]-3(4H)-one").
        int doubles = 0;
        // These are the bonds at the ring's atoms, including those that lead out of it, which is
        // why both ends are tested below.
        const vrSet bonds = vrAlpha_AB(*molecule, atoms);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
            const vrBond* bond = molecule->GetBond(b);
            const int one = bond->GetAtom1(), two = bond->GetAtom2();
            const bool in1 = atoms.IsMem(one), in2 = atoms.IsMem(two);
            const int order = SNBondOrder(*molecule, b);
            if (order == 1)
                continue;
            // Meaningful only if exactly one end lies in the ring; the test in1 != in2 keeps it
            // from being used for a bond within the ring.
            const int outside = in1 ? two : one;
            const vrAtom* o = molecule->GetAtom(outside);
            // A neutral terminal oxygen on a double bond is a ring ketone. It is passed over: it
            // neither counts as a ring double bond nor disqualifies the unit.
            if (order == 2 && in1 != in2 && o->GetElement() == 8 && o->GetCharge() == 0 &&
                vrNatch(*molecule, outside) == 1)
                continue;
            // Any other multiple bond out of the ring, and any triple bond, means that the unit is
            // no hydro form of benzene.
            if (order > 2 || in1 != in2)
                return false;
            ++doubles;
        }
        if (doubles == 0)
            return false;
        hydrogenated = hydrogenated || doubles < 3;
    }
    return hydrogenated;
}

vrSet SNParentHydrideMonocycle::HydroPrefixAtoms(const SNHydrideNumberingChoice& choice) const
{
    // An assembly's numbering places them for every unit.
    if (IsRingAssembly())
        return choice.GetHydroAtoms();
    return ReadMonocycleHydrogens(choice).hydro;
}

bool SNParentHydrideMonocycle::GetMonocycleHydrogens(SNMonocycleHydrogens& out) const
{
    // On failure out is not changed. The result describes the front numbering, so a later
    // narrowing of the choices can change it.
    if (!PlacesMonocycleHydrogens())
        return false;
    GenerateNumberingChoices();
    if (numberingChoices.empty())
        return false;
    out = ReadMonocycleHydrogens(numberingChoices.front());
    return true;
}

// Narrows the numberings by a set taken from the full hydrogen placement, which is read anew for
// each numbering. atomsOf is a plain function pointer, so the lambdas passed in cannot capture
// anything.
void SNParentHydrideMonocycle::FindLowestPlacedLocants(vrSet (*atomsOf)(const SNMonocycleHydrogens&))
{
    if (!PlacesMonocycleHydrogens())
        return;
    FindLowestChoiceAtomLocants(
        [this, atomsOf](const SNHydrideNumberingChoice& choice) { return atomsOf(ReadMonocycleHydrogens(choice)); },
        nullptr);
}

void SNParentHydrideMonocycle::FindLowestPlacedIndicatedHydrogenLocants()
{
    FindLowestPlacedLocants([](const SNMonocycleHydrogens& placed) {
        // A negative atom means that the numbering cites no indicated hydrogen; it gives an empty
        // set.
        return placed.indicated >= 0 ? vrMakeSet(placed.indicated) : vrSet();
    });
}

// Merges added hydrogen and hydro positions into one set per numbering, so that neither outranks
// the other. In 3,4-dihydropyrimidine-2(1H)-thione the list compared is 1, 3, 4, and in
// 5,6-dihydro[1,1'-biphenyl]-3(4H)-one it is 4, 5, 6.
void SNParentHydrideMonocycle::FindLowestAddedAndHydroLocants()
{
    // A hydro derivative of a benzene assembly: its hydro prefixes take the lowest locants
    // after the suffixes ("2,3,4,5-tetrahydro-1,1'-biphenyl").
    // Added hydrogen beside its ketones ranks with them ("5,6-dihydro[1,1'-biphenyl]-3(4H)-one").
    if (IsHydrogenatedBenzeneAssembly()) {
        FindLowestChoiceAtomLocants(
            [this](const SNHydrideNumberingChoice& given) {
                // The placement is made for this numbering before its two sets are read, as they
                // describe the state left by the last assignment.
                auto& choice = const_cast<SNHydrideNumberingChoice&>(given);
                choice.AssignIndicatedHydrogens(this);
                return choice.GetSuffixIndicatedHydrogenAtoms() + choice.GetHydroAtoms();
            },
            nullptr);
        return;
    }
    // Added hydrogen and hydro prefixes rank together: both stand on the positions the
    // indicated hydrogen leaves (3,4-dihydropyrimidine-2(1H)-thione).
    FindLowestPlacedLocants([](const SNMonocycleHydrogens& placed) { return placed.added + placed.hydro; });
}

SNMonocycleHydrogens SNParentHydrideMonocycle::ReadMonocycleHydrogens(const SNHydrideNumberingChoice& given) const
{
    // The numbering's own sets; the choices are the parent's cache.
    auto& choice = const_cast<SNHydrideNumberingChoice&>(given);
    // An owner that cites no indicated hydrogen (a ring bridge, cited as its mancude ring:
    // the bridged parent cites the bridge's saturated positions) places nothing.
    SNMonocycleHydrogens placed;
    if (!UseIndicatedHydrogen())
        return placed;
    // Must precede the three getters further down, which return what this call stored in the
    // numbering.
    choice.AssignIndicatedHydrogens(this);
    const vrMolecule& mol = *molecule;
    // Without the ring's own atoms this leaves the outer atoms of the principal group, such as the
    // oxygen of a ring ketone.
    const vrSet principal = GetAllPrincipalAtoms() - chainAtoms;
    // The ring ketones and imines: atoms that may carry a ring double bond, carry none and are
    // doubly bonded to the principal group.
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
        if (!MayCarryDoubleBond(mol, a))
            continue;
        bool doubled = false, ketone = false;
        // Sorts the bonds of the atom into ring bonds and bonds out of the ring. Carbon 2 of
        // pyridin-2-one has single bonds in the ring and a double bond to the oxygen, so it is
        // recorded as a ketone.
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int n = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (chainAtoms.IsMem(n))
                doubled = doubled || order > 1;
            else
                ketone = ketone || (order == 2 && principal.IsMem(n));
        }
        if (!doubled && ketone)
            placed.ketones.SetMem(a);
    }
    const vrSet& prefix = choice.GetPrefixIndicatedHydrogenAtoms();
    // One atom is kept as the indicated hydrogen, the first in the set, and this flag tells the
    // caller that there were more. An empty set leaves indicated at -1.
    placed.several = prefix.Count() > 1;
    placed.indicated = prefix.NextMem(-1);
    placed.added = choice.GetSuffixIndicatedHydrogenAtoms();
    placed.hydro = choice.GetHydroAtoms();
    return placed;
}

void SNParentHydrideMonocycle::GetPossibleChains() const
{
    // An assembly of two or more blocks is numbered through its units. A unit made there is itself
    // marked as an assembly but has one block, so it continues below as a single ring.
    if (IsRingAssembly() && GetNumRingBlocks() >= 2) {
        GetPossibleRingAssemblyChains();
        return;
    }
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    // start holds the atoms that may receive the first locant and firstBonds the bonds by which
    // the walk may leave them. Empty firstBonds means that both directions are open.
    vrSet start, firstBonds;
    // Heteroatoms decide the start, except in a unit of an assembly that has more than ten atoms
    // and no bridgehead; such a ring is started like a carbocycle.
    const bool heteroRule = heteroatoms.Count() > 0 &&
        !(IsRingAssembly() && allChainAtoms.Count() > 10 && !rings->BridgeheadAtoms().Intersects(chainAtoms));
    if (heteroRule) {
        start = heteroatoms;
        // With several heteroatoms only those of the preferred element may be first. If sulfur is
        // preferred in a ring with sulfur and nitrogen, the nitrogen is no start.
        if (heteroatoms.Count() >= 2) {
            const int preferred = GetPreferredHeteroatom(*molecule, heteroatoms);
            const int element = molecule->GetAtom(preferred)->GetElement();
            start = vrSet();
            for (int h = heteroatoms.NextMem(-1); h >= 0; h = heteroatoms.NextMem(h))
                if (molecule->GetAtom(h)->GetElement() == element)
                    start.SetMem(h);
            const vrSet& blocks = GetRingBlocks();
            for (int k = blocks.NextMem(-1); k >= 0; k = blocks.NextMem(k)) {
                const vrSet blockAtoms = rings->GetRBlocksAtoms(k);
                const vrSet inBlock = start & blockAtoms;
                for (int h = inBlock.NextMem(-1); h >= 0; h = inBlock.NextMem(h)) {
                    if (!start.IsMem(h))
                        continue;
                    struct Walk {
                        int length, first, end;
                    };
                    // From heteroatom h the ring is followed both ways through carbons to the next
                    // heteroatom, counting steps. In imidazole the way through C2 reaches the
                    // other nitrogen after 2 steps and the way through C4 and C5 after 3, so the
                    // bond to C2 is chosen and the nitrogens become 1 and 3.
                    std::vector<Walk> walks;
                    const vrSet neighbours = vrAlpha_AA(*molecule, h) & blockAtoms;
                    for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n)) {
                        int previous = h, current = n, length = 1;
                        // The walk ends at the next heteroatom or back at h. The previous atom is
                        // excluded, as the walk would otherwise turn round.
                        while (current != h && molecule->GetAtom(current)->GetElement() == 6) {
                            const vrSet next = (vrAlpha_AA(*molecule, current) & blockAtoms) - vrMakeSet(previous);
                            if (next.Count() == 0)
                                break;
                            previous = current;
                            current = next.NextMem(-1);
                            ++length;
                        }
                        walks.push_back({length, n, current});
                    }
                    if (walks.empty())
                        continue;
                    int shortest = walks.front().length;
                    for (const Walk& w : walks)
                        shortest = std::min(shortest, w.length);
                    std::vector<const Walk*> tied;
                    for (const Walk& w : walks)
                        if (w.length == shortest)
                            tied.push_back(&w);
                    if (tied.size() == 1) {
                        firstBonds.SetMem(SNFindBond(*molecule, h, tied.front()->first));
                        continue;
                    }
                    // Both ways are equally short, so the preferred element among the heteroatoms
                    // reached decides. With nitrogen on one side and oxygen on the other, the walk
                    // goes towards whichever GetPreferredHeteroatom picks.
                    vrSet ends;
                    for (const Walk* w : tied)
                        ends.SetMem(w->end);
                    const int endElement = molecule->GetAtom(GetPreferredHeteroatom(*molecule, ends))->GetElement();
                    vrSet v;
                    for (int e = ends.NextMem(-1); e >= 0; e = ends.NextMem(e))
                        if (molecule->GetAtom(e)->GetElement() == endElement)
                            v.SetMem(e);
                    // A heteroatom directly between two of its own element cannot be first, as the
                    // middle nitrogen of 1,2,3-triazole. It is dropped as a start while at least
                    // one other start remains.
                    if (v.Count() == 2 && shortest == 1 && endElement == element && start.Count() >= 2) {
                        start.SetMem(h, false);
                        continue;
                    }
                    // If the ends are of the same element, both bonds are entered and both
                    // directions stay open for later rules.
                    for (const Walk* w : tied)
                        if (v.IsMem(w->end))
                            firstBonds.SetMem(SNFindBond(*molecule, h, w->first));
                }
            }
        }
    } else {
        // For rings started like carbocycles the criteria form a ladder: attachment or joint
        // atoms, charged atoms, neighbours of the principal group, then bond ends or substituted
        // atoms. Each step runs only if the ones before left start empty.
        const bool plainOwner = !owner || !owner->IsSubset() || owner->IsSubstituent();
        if (owner && owner->IsSubstituent() && !IsRingAssembly())
            start = owner->GetAttachmentAtoms() & chainAtoms;
        else if (IsRingAssembly() && owner) {
            // A unit of an assembly starts at its bridgeheads or, if it has none, at atoms with a
            // neighbour outside the unit that belongs to another block, which is where the units
            // are joined.
            start = rings->BridgeheadAtoms() & chainAtoms;
            const int firstBlock = rings->GetAtomsRBlock(chainAtoms.NextMem(-1));
            if (start.Count() == 0 && firstBlock >= 0)
                for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
                    const vrSet outside = vrAlpha_AA(*molecule, a) - chainAtoms;
                    for (int n = outside.NextMem(-1); n >= 0; n = outside.NextMem(n))
                        if (rings->GetAtomsRBlock(n) != firstBlock)
                            start.SetMem(a);
                }
        }
        if (start.Count() == 0)
            for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
                if (molecule->GetAtom(a)->GetCharge() != 0)
                    start.SetMem(a);
        if (start.Count() == 0 && principalGroup && plainOwner)
            start = vrAlpha_AA(*molecule, GetAllPrincipalAtoms()) & chainAtoms;
        if (start.Count() == 0 && plainOwner) {
            if (!IsBenzene()) {
                for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b)) {
                    start.SetMem(molecule->GetBond(b)->GetAtom1());
                    start.SetMem(molecule->GetBond(b)->GetAtom2());
                }
            } else {
                // In benzene the bonds give no preference, so the start is a ring atom with a
                // third attached atom, that is, a substituted one.
                for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
                    if (vrNatch(*molecule, a) > 2)
                        start.SetMem(a);
            }
        }
        // No criterion applied, so any atom of the ring may be first.
        if (start.Count() == 0)
            start = chainAtoms;
    }
    if (!owner)
        ThrowSNException("A ring parent without a named object cannot be numbered");
    GenerateAtomSequences(*owner, *this, start, firstBonds, numberingChoices, true);
}

// ---- Atom sequences ----

bool IsValidSequenceAtom(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& firstBonds, int previous,
                         int atom)
{
    if (!parent.GetChainAtoms().IsMem(atom) || parent.GetBridgeAtoms().IsMem(atom))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    // With firstBonds given, the step from previous to atom must use one of them, unless previous
    // is a spiro atom. A negative previous tests the atom by itself, which is how
    // BuildChainSequence checks the atoms after the first step.
    if (firstBonds.Count() > 0) {
        if (previous < 0)
            return vrIsAtomInRing(mol, atom);
        if (rings->SpiroAtoms().IsMem(previous))
            return true;
        const int bond = SNFindBond(mol, previous, atom);
        return bond >= 0 && firstBonds.IsMem(bond);
    }
    // Without firstBonds, fusion atoms are refused, so a sequence is made of the remaining ring
    // atoms.
    return vrIsAtomInRing(mol, atom) && !rings->FusionAtoms().IsMem(atom);
}

// Walks from one atom through its neighbour until no valid atom is left and appends each finished
// path to sequences. At a fork it calls itself once per branch, and in an assembly it jumps to the
// next unit when one is used up. The atoms in visited are not entered again.
void BuildChainSequence(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& startAtoms,
                        const vrSet& firstBonds, int from, int to, SNAtomSequences& sequences, const vrSet* visited,
                        bool fusionAtomFlag)
{
    // An invalid first step adds nothing, and the caller sees an empty result for this direction.
    if (!IsValidSequenceAtom(mol, parent, firstBonds, from, to))
        return;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    vrSet seen = visited ? *visited : vrSet();
    std::vector<int> sequence;
    if (!seen.IsMem(from))
        sequence.push_back(from);
    seen.SetMem(from);
    const vrSet parentFusion = parent.GetChainAtoms() & rings->FusionAtoms();
    const bool multiBlock = parent.IsRingAssembly() && parent.GetNumRingAssemblyBlocks() > 1;
    const vrSet& spiro = parent.GetSpiroAtoms(true);
    const vrSet none;

    for (int c = to; !seen.IsMem(c);) {
        sequence.push_back(c);
        vrSet candidates = vrAlpha_AA(mol, c) - seen;
        // At a fusion atom the walk does not step on to another fusion atom of the chain, so it
        // does not cut across the bond shared by two rings.
        if (fusionAtomFlag && parentFusion.IsMem(c))
            candidates -= parentFusion;
        // Having arrived at a spiro atom, the walk drops the block of the atom before it and so
        // passes into the other ring.
        if (spiro.IsMem(c) && sequence.size() >= 2) {
            const int block = rings->GetAtomsRBlock(sequence[sequence.size() - 2]);
            const vrSet blockAtoms = block >= 0 ? rings->GetRBlocksAtoms(block) : vrSet();
            if (!candidates.Contains(blockAtoms))
                candidates -= blockAtoms;
        }
        // Within an assembly the walk stays in the block of the present atom; the change to
        // another unit is left to the jump below.
        if (multiBlock && rings->GetAtomsRBlock(c) >= 0)
            candidates &= rings->GetRBlocksAtoms(rings->GetAtomsRBlock(c));
        vrSet valid;
        for (int n = candidates.NextMem(-1); n >= 0; n = candidates.NextMem(n))
            if (IsValidSequenceAtom(mol, parent, firstBonds, -1, n))
                valid.SetMem(n);

        if (valid.Count() == 0) {
            bool continued = false;
            // The unit is exhausted but chain atoms remain, so the walk resumes at each start atom
            // not yet visited. The recursive call gets the atoms used so far, and its result
            // begins with the new start atom, so it is appended whole.
            if (multiBlock && static_cast<int>(sequence.size()) < parent.GetChainAtoms().Count()) {
                vrSet here = seen;
                here.SetMem(c);
                for (int t = startAtoms.NextMem(-1); t >= 0; t = startAtoms.NextMem(t)) {
                    if (t == from || here.IsMem(t))
                        continue;
                    const int block = rings->GetAtomsRBlock(t);
                    const vrSet next = vrAlpha_AA(mol, t) & (block >= 0 ? rings->GetRBlocksAtoms(block) : none);
                    for (int n = next.NextMem(-1); n >= 0; n = next.NextMem(n)) {
                        SNAtomSequences results;
                        BuildChainSequence(mol, parent, startAtoms, firstBonds, t, n, results, &here, fusionAtomFlag);
                        for (const auto& result : results) {
                            std::vector<int> joined = sequence;
                            joined.insert(joined.end(), result.begin(), result.end());
                            sequences.push_back(std::move(joined));
                            continued = true;
                        }
                    }
                }
            }
            // A path that could not be carried on is still kept, even if it does not cover the
            // whole chain.
            if (!continued)
                sequences.push_back(sequence);
            return;
        }
        // A single continuation is followed in this loop, without recursion. Marking c first
        // prevents the walk from stepping back.
        if (valid.Count() == 1) {
            seen.SetMem(c);
            c = valid.NextMem(-1);
            continue;
        }
        // Each branch works on its own copy of the visited atoms, so one does not block another. c
        // is not marked yet, so a branch result starts with c again; its first element is skipped
        // when joining.
        for (int n = valid.NextMem(-1); n >= 0; n = valid.NextMem(n)) {
            SNAtomSequences results;
            BuildChainSequence(mol, parent, startAtoms, firstBonds, c, n, results, &seen, fusionAtomFlag);
            for (const auto& result : results) {
                std::vector<int> joined = sequence;
                joined.insert(joined.end(), result.begin() + 1, result.end());
                sequences.push_back(std::move(joined));
            }
        }
        return;
    }
    // Reached when the loop body did not run because `to` had been visited already; the sequence
    // then holds at most `from`.
    sequences.push_back(sequence);
}

// Starts one walk for each allowed start atom and each of its neighbours. A six-membered ring with
// six start atoms and both directions open gives 6 x 2 = 12 sequences.
void GenerateAtomSequences(const SNParentOwner&, const SNParentHydride& parent, const vrSet& startAtoms,
                           const vrSet& firstBonds, SNNumberingChoices& choices, bool fusionAtomFlag)
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const bool multiBlock = parent.IsRingAssembly() && parent.GetNumRingAssemblyBlocks() > 1;
    for (int a = startAtoms.NextMem(-1); a >= 0; a = startAtoms.NextMem(a)) {
        if (!IsValidSequenceAtom(mol, parent, firstBonds, -1, a))
            continue;
        vrSet neighbours = vrAlpha_AA(mol, a);
        // In an assembly the first step stays within the start atom's block. In other parents it
        // does not lead straight to a spiro atom.
        if (multiBlock) {
            const int block = rings->GetAtomsRBlock(a);
            neighbours &= block >= 0 ? rings->GetRBlocksAtoms(block) : vrSet();
        } else {
            neighbours -= parent.GetSpiroAtoms(true);
        }
        for (int b = neighbours.NextMem(-1); b >= 0; b = neighbours.NextMem(b)) {
            SNAtomSequences sequences;
            BuildChainSequence(mol, parent, startAtoms, firstBonds, a, b, sequences, nullptr, fusionAtomFlag);
            for (auto& sequence : sequences)
                if (!sequence.empty())
                    choices.emplace_back(std::move(sequence));
        }
    }
}

// Joins the numberings of the units in order, each with each, and then does the same for the units
// in reverse order. Units with 2 and 3 numberings give 6 forward and 6 reversed, 12 in all. The
// component lists are consumed, so a caller that still needs them must keep a copy.
void EnumeratePossibleFusionChainSequences(const SNParentHydride* parent, std::vector<SNNumberingChoices>& components,
                                           SNNumberingChoices& out, bool reversal, int depth)
{
    if (components.empty())
        return;
    // A lone component reads the same either way: it is not copied for the reversed pass.
    std::vector<SNNumberingChoices> reversed;
    // The reversed copy has to be taken before the first list is moved out below. It is made at
    // depth 0 alone, or the recursive calls would reverse partial lists.
    if (depth == 0 && reversal && components.size() >= 2)
        reversed.assign(components.rbegin(), components.rend());
    SNNumberingChoices& first = components.front();
    // An empty result marks the first unit, whose numberings are taken over as they are.
    if (out.empty()) {
        out = std::move(first);
    } else {
        SNNumberingChoices combined;
        for (const SNHydrideNumberingChoice& o : out)
            for (const SNHydrideNumberingChoice& c : first) {
                std::vector<int> order = o.GetAtomOrder();
                order.insert(order.end(), c.GetAtomOrder().begin(), c.GetAtomOrder().end());
                combined.emplace_back(std::move(order));
            }
        out = std::move(combined);
    }
    components.erase(components.begin());
    EnumeratePossibleFusionChainSequences(parent, components, out, reversal, depth + 1);
    if (reversed.size() >= 2) {
        // The reversed reading is built in a list of its own, as it would otherwise be multiplied
        // with the forward sequences.
        SNNumberingChoices backwards;
        EnumeratePossibleFusionChainSequences(parent, reversed, backwards, reversal, depth + 1);
        out.splice(out.end(), backwards);
    }
}

// ---- Mancude count ----

namespace {

bool IsOxoCarrier(int element)
{
    // Oxygen, sulfur, selenium, tellurium and polonium, then phosphorus, arsenic and antimony.
    // Nitrogen is not in the list, so the oxo test below does not apply to it.
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84 || element == 15 ||
        element == 33 || element == 51;
}

}  // namespace

// Counts the double bonds that the given ring bonds can hold at most, whatever orders they have
// now. Atoms with no room for one are removed with their bonds, and the rest are paired. Without
// rings it returns -1, which differs from 0, a ring system that can hold none.
int GetDoubleBondsMaxCount(const vrMolecule& mol, const vrSet& rings, const vrSet& bonds, const vrSet&,
                           const vrSet& systemAtoms, const vrSet& systemBonds, const vrSet* standardAtoms)
{
    if (rings.Count() == 0)
        return -1;
    const vrRingInfo* info = vrGetRingInfo(mol);
    vrSet excluded, seen, saturated, usable;
    for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
        const vrRingInfo::vrRing& ring = info->GetRing(r);
        // An atom shared by several rings is judged once, in the first ring that contains it.
        const vrSet fresh = ring.atoms - seen;
        seen += fresh;
        vrSet candidates = (ring.bonds & bonds) - excluded;
        for (int x = fresh.NextMem(-1); x >= 0; x = fresh.NextMem(x)) {
            const vrAtom* atom = mol.GetAtom(x);
            const int e = atom->GetElement();
            const bool standard = standardAtoms && standardAtoms->IsMem(x);
            const int s = GetHeteroatomStandardBondingNumber(standard ? e : e - atom->GetCharge());
            const vrSet atomBonds = vrAlpha_AB(mol, x) & systemBonds;
            // A ring bond under test counts as a single bond, and other bonds of the system with
            // their real order. Bonds to substituents lie outside the system and are not counted.
            // A ring oxygen has used 2 of valence 2 and is full; a pyrrole nitrogen has used 2 of
            // 3 and keeps room.
            int used = 0;
            for (int b = atomBonds.NextMem(-1); b >= 0; b = atomBonds.NextMem(b))
                used += bonds.IsMem(b) ? 1 : SNBondOrder(mol, b);
            const int v = standard ? GetHeteroatomStandardBondingNumber(e) : vrValence(mol, x);
            bool blocked = false;
            if (s < v && IsOxoCarrier(e)) {
                int oxo = 0;
                const vrSet outside = vrAlpha_AA(mol, x) - systemAtoms;
                for (int n = outside.NextMem(-1); n >= 0; n = outside.NextMem(n)) {
                    const int ne = mol.GetAtom(n)->GetElement();
                    if (IsChalcogenElement(ne) && SNBondOrder(mol, SNFindBond(mol, x, n)) == 2)
                        ++oxo;
                }
                // Each double-bonded chalcogen outside the system takes two of the raised valence,
                // and at least three must remain for a ring double bond. Sulfone sulfur leaves 6 -
                // 4 = 2 and is blocked, while four-valent sulfur without oxo leaves 4 and is not.
                blocked = v - 2 * oxo < 3;
            }
            if (used == v || blocked) {
                saturated.SetMem(x);
                excluded += atomBonds;
                candidates -= atomBonds;
            }
        }
        usable += candidates;
    }
    const vrSet free = seen - saturated;
    // Free atoms are grouped by the number of usable bonds they have. Atoms with none cannot pair
    // and are left out.
    std::map<int, vrSet> degrees;
    for (int x = free.NextMem(-1); x >= 0; x = free.NextMem(x)) {
        const int degree = ((vrAlpha_AB(mol, x) & bonds) - excluded).Count();
        if (degree > 0)
            degrees[degree].SetMem(x);
    }
    int count = 0;
    GetAllRingBondsCombinations3(mol, degrees, free, usable, count);
    return count;
}

// Pairs atoms along the bonds and adds the number of pairs to count. An atom with one bond left
// has a single possible partner, so such atoms are paired first. In a row of four atoms the first
// pairs with the second, then the third with the fourth, which gives 2. degrees is changed in
// place and must match the bonds on entry.
void GetAllRingBondsCombinations3(const vrMolecule& mol, std::map<int, vrSet>& degrees, const vrSet& atoms,
                                  const vrSet& bonds, int& count)
{
    if (bonds.Count() == 0)
        return;
    std::vector<vrSet> groups;
    GetAtomGroups(mol, atoms, bonds, groups);
    for (vrSet group : groups) {
        vrSet groupBonds = vrAlpha_AB(mol, group) & bonds;
        auto ones = degrees.find(1);
        const vrSet endAtoms = ones == degrees.end() ? vrSet() : ones->second & group;
        // Where no atom has just one bond, the group is taken as fully paired except for an odd
        // atom: a ring of six gives 3 and a ring of five gives 2.
        if (endAtoms.Count() == 0) {
            count += group.Count() / 2;
            continue;
        }
        const int a = endAtoms.NextMem(-1);
        const vrSet atA = vrAlpha_AB(mol, a) & groupBonds;
        // An atom listed with degree 1 must have one bond in its group; anything else means that
        // degrees and bonds have drifted apart.
        if (atA.Count() != 1)
            ThrowSNException("Wrong algorithm!");
        ones->second.SetMem(a, false);
        const vrBond* bond = mol.GetBond(atA.NextMem(-1));
        const int b = bond->GetAtom1() == a ? bond->GetAtom2() : bond->GetAtom1();
        group.SetMem(a, false);
        group.SetMem(b, false);
        const vrSet atB = vrAlpha_AB(mol, b) & groupBonds;
        auto entry = degrees.find(atB.Count());
        if (entry == degrees.end() || !entry->second.IsMem(b))
            ThrowSNException("Wrong algorithm! - 2");
        entry->second.SetMem(b, false);
        // The partner's other bonds disappear with it, so each neighbour moves down one degree,
        // for example from 3 to 2. A neighbour that had just this bond leaves the group unpaired.
        for (int k = atB.NextMem(-1); k >= 0; k = atB.NextMem(k)) {
            const vrBond* other = mol.GetBond(k);
            const int c = other->GetAtom1() == b ? other->GetAtom2() : other->GetAtom1();
            if (c == a)
                continue;
            for (auto& [degree, members] : degrees) {
                if (!members.IsMem(c))
                    continue;
                if (degree == 1)
                    group.SetMem(c, false);
                else
                    degrees[degree - 1].SetMem(c);
                members.SetMem(c, false);
                // An atom stands under a single degree, so the search ends once it has been moved.
                break;
            }
        }
        groupBonds -= atB;
        ++count;
        // The group may have fallen into pieces, so the recursive call groups its atoms afresh.
        if (groupBonds.Count() > 0)
            GetAllRingBondsCombinations3(mol, degrees, group, groupBonds, count);
    }
}

int SNParentHydrideRing::GetDoubleBondsMaxCount(const vrSet& rings, const vrSet& bonds, const vrSet& unused,
                                                const vrSet* standardAtoms) const
{
    // The bond set alone is the key, so for one parent the rings and standard atoms passed with a
    // given bond set are expected to be the same.
    auto found = doubleBondCountCache.find(bonds);
    if (found != doubleBondCountCache.end())
        return found->second;
    // A single bond that joins an assembly's units stands where a hydrogen of each would: the
    // mancude form of each unit is counted as if it were not there.
    vrSet own = chainBonds;
    // For two nitrogens linked to each other, the joint would bring each to 3 used of valence 3
    // and mark it as full. Without the joint it has used 2 and can still take part.
    if (IsRingAssembly())
        for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b))
            if (!vrIsBondInRing(*molecule, b) && SNBondOrder(*molecule, b) == 1)
                own.SetMem(b, false);
    const int count = ::GetDoubleBondsMaxCount(*molecule, rings, bonds, unused, chainAtoms, own, standardAtoms);
    doubleBondCountCache.emplace(bonds, count);
    return count;
}

// Searches for wanted atoms, no two of them adjacent, whose removal leaves exactly target double
// bonds as the maximum. In a ring of five, taking out one atom leaves a row of four that holds 2.
// The search goes back on failure and ends with the first set found, so the sequence in order sets
// the preference.
bool SNParentHydrideRing::TakeCombis(const vrSet& rings, vrSet& chosen, const vrSet& atoms, const vrSet& bonds,
                                     const vrSet& candidates, int wanted, int target, std::vector<vrSet>& results,
                                     const std::vector<int>& order, int start, const vrSet* standardAtoms) const
{
    if (!results.empty())
        return true;
    if (chosen.Count() < wanted) {
        // Gives up early if the remaining candidates cannot fill the set.
        if ((chosen + candidates).Count() < wanted)
            return false;
        for (size_t i = static_cast<size_t>(std::max(0, start)); i < order.size(); ++i) {
            const int e = order[i];
            if (!candidates.IsMem(e))
                continue;
            chosen.SetMem(e);
            // Neighbours of the chosen atom are dropped from the candidates. The search goes on
            // after position i, so a set is not tried again in another order.
            const vrSet next = (candidates - vrMakeSet(e)) - vrAlpha_AA(*molecule, e);
            if (TakeCombis(rings, chosen, atoms, bonds, next, wanted, target, results, order, static_cast<int>(i) + 1,
                           standardAtoms))
                return true;
            // Takes the atom back before the next one is tried. On success it stays in chosen.
            chosen.SetMem(e, false);
        }
        return false;
    }
    // A chosen atom takes part in no double bond, so the bonds at it are withdrawn before
    // counting.
    const vrSet remaining = bonds - vrAlpha_AB(*molecule, chosen);
    if (GetDoubleBondsMaxCount(rings, remaining, atoms - chosen, standardAtoms) == target) {
        results.push_back(chosen);
        return true;
    }
    return false;
}
