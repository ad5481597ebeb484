/*
 * Turns an order of a parent hydride's atoms into locants for its atoms and letters for its bonds.
 * The const getters fill shared maps on first request through SetLocants, which numbers the atoms,
 * then letters the ring bonds, then extends the result to the other units of a multiplied parent;
 * that sequence matters because each step reads what the one before it stored. Plain parents are
 * numbered by a single walk along the order, while spiro unions borrow the locants of their
 * components. A change to the order drops everything stored. The last function hands the parent's
 * stereo bonds and centres, kind by kind, to the searches for lowest locants.
 */
#include "sn_hydrideNumberingChoice.h"

#include "sn_config.h"
#include "sn_exception.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoCIP.h"

#include <algorithm>

// Both locant maps start empty, so nothing is numbered until a getter asks for it.
SNHydrideNumberingChoice::SNHydrideNumberingChoice(std::vector<int> order)
    : atomOrder(std::move(order))
{
}

// Because atom locants are supplied, SetLocants does not derive them from the order as long as
// that map holds an entry; ring bond letters may still be worked out.
SNHydrideNumberingChoice::SNHydrideNumberingChoice(const SNFixedLocants& fixed)
    : atomOrder(fixed.GetChain())
    , atomLocants(fixed.GetFixedAtomLocants())
    , bondLocants(fixed.GetFixedBondLocants())
{
}

// The given atom locants take the place of numbering by order. A null bondLocants leaves the bond
// map empty, so a ring with atom locants gets its letters from SetPeripheralBondLetters on first
// use.
SNHydrideNumberingChoice::SNHydrideNumberingChoice(const SNLocantMap& atomLocants, std::vector<int> order,
                                                   const SNLocantMap* bondLocants)
    : atomOrder(std::move(order))
    , atomLocants(atomLocants)
{
    // The parameter hides the member of the same name, so the member has to be reached through
    // this.
    if (bondLocants)
        this->bondLocants = *bondLocants;
}

// An atom without a locant yields a default SNLocant rather than an error.
SNLocant SNHydrideNumberingChoice::GetAtomLocant(const SNParentHydride& parent, int atom) const
{
    SetLocants(parent, false);
    auto found = atomLocants.find(atom);
    return found == atomLocants.end() ? SNLocant() : found->second;
}

// The result runs parallel to the requested atoms, with a default SNLocant wherever the numbering
// does not reach an atom. On the direct path the walk stores nothing in the maps and leaves
// locantsSet as it was, so a few locants can be read without working out bond letters.
std::vector<SNLocant> SNHydrideNumberingChoice::GetAtomLocantsOf(const SNParentHydride& parent,
                                                                 const std::vector<int>& atoms) const
{
    std::vector<SNLocant> found(atoms.size());
    // Locants already worked out, the units of a multiplied parent (primed with the full set)
    // and spiro unions are read from the full set.
    if (locantsSet || !atomLocants.empty() || atomOrder.empty() || !parent.GetDuplicateChains().empty() ||
        IsSpiroUnionOfNamedComponents(parent)) {
        for (size_t k = 0; k < atoms.size(); ++k)
            found[k] = GetAtomLocant(parent, atoms[k]);
        return found;
    }
    // The null bond sink switches bond lettering off for this walk.
    WalkOrdinaryLocants(
        parent,
        [&](int atom, SNLocant&& locant) {
            // There is no early exit, since the same atom may be requested more than once; the
            // locant is therefore copied into each slot and not moved.
            for (size_t k = 0; k < atoms.size(); ++k)
                if (atoms[k] == atom)
                    found[k] = locant;
        },
        nullptr);
    return found;
}

SNLocant SNHydrideNumberingChoice::GetBondLocant(const SNParentHydride& parent, int bond) const
{
    SetLocants(parent, false);
    auto found = bondLocants.find(bond);
    return found == bondLocants.end() ? SNLocant() : found->second;
}

// Both maps must be emptied as well as the flag reset: SetLocants renumbers only when atomLocants
// is empty, so old entries would otherwise survive the longer order. Locants supplied to a
// constructor are dropped too.
void SNHydrideNumberingChoice::AddToOrderedAtoms(int atom)
{
    atomLocants.clear();
    bondLocants.clear();
    atomOrder.push_back(atom);
    locantsSet = false;
}

// Steps the letter for a run of fusion atoms: empty becomes "a", "a" becomes "b", and so on up to
// "z". A further step from "z", or an appendage that is not one lowercase letter, throws.
void SNHydrideNumberingChoice::GetFusionAtomLocantAppendage(int, std::string& letter) const
{
    if (letter.empty()) {
        letter = "a";
        return;
    }
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'y')
        ThrowSNException(1122);
    letter[0] = static_cast<char>(letter[0] + 1);
}

void SNHydrideNumberingChoice::SetAtomLocant(int atom, int number, const std::string& appendage,
                                             int compositeNumber) const
{
    atomLocants[atom] = SNLocant(number, appendage, compositeNumber);
}

void SNHydrideNumberingChoice::SetBondLocant(int bond, int number, const std::string& appendage) const
{
    bondLocants[bond] = SNLocant(number, appendage);
}

// With an empty order this returns before setting the flag, so supplied locants are served as they
// stand. Force repeats the steps after the flag check, but atom locants already present are kept
// and not derived again.
void SNHydrideNumberingChoice::SetLocants(const SNParentHydride& parent, bool force) const
{
    if ((locantsSet && !force) || atomOrder.empty())
        return;
    if (atomLocants.empty()) {
        if (IsSpiroUnionOfNamedComponents(parent))
            SetSpiroComponentLocants(parent);
        else
            SetOrdinaryAtomLocants(parent);
    }
    // Equal counts mean the ordinary walk already lettered the ring: naphthalene has ten located
    // atoms and ten peripheral bonds. This must come before the multiplied units are added,
    // because their extra atoms would upset both the count and the sorted order the lettering
    // starts from.
    if (parent.IsRing() && atomLocants.size() != bondLocants.size())
        SetPeripheralBondLetters(parent);
    if (!parent.GetDuplicateChains().empty())
        SetMultipliedUnitLocants(parent);
    locantsSet = true;
}

// The other units of a multiplied parent repeat the locants of the first, each unit primed once
// more than the one cited before it; units that are ring assemblies once for each of their rings,
// past the primes of the assembly's own locants ("4,4''-oxydi(1,1'-biphenyl)"). The parent's own
// unit stays unprimed; the units joined to it by links follow in the order of the locants of the
// links' attachment atoms, Z before E before others at one locant.
void SNHydrideNumberingChoice::SetMultipliedUnitLocants(const SNParentHydride& parent) const
{
    const std::vector<SNParentHydride*>& duplicates = parent.GetDuplicateChains();
    // For biphenyl units the step is 2: the first unit's 4 and 4' become 4'' and 4''' in the next
    // unit. The lower bound of 1 keeps units distinct when no block count is given.
    const size_t unitPrimes =
        parent.IsRingAssembly() ? static_cast<size_t>(std::max(1, parent.GetNumRingAssemblyBlocks())) : 1;
    // Each unit atom with the locant of its partner on the parent's own unit.
    SNLocantMap partnerLocants;
    // Holds indexes into the duplicates vector; the parent's own atoms are not entered here.
    std::map<int, int> unitOfAtom;
    for (const auto& [atom, locant] : atomLocants) {
        const vrSet* partners = parent.GetSilentMultiplicativeEquivalentAtoms(atom);
        for (size_t unit = 0; partners && unit < duplicates.size(); ++unit) {
            const vrSet& atoms = duplicates[unit]->GetChainAtoms();
            // An atom that already has a locant, or was claimed through an earlier partner, is
            // left alone, so each atom takes its locant from one source.
            for (int b = partners->NextMem(-1); b >= 0; b = partners->NextMem(b))
                if (atoms.IsMem(b) && !atomLocants.count(b) && !partnerLocants.count(b)) {
                    partnerLocants[b] = locant;
                    unitOfAtom[b] = static_cast<int>(unit);
                }
        }
    }

    // The order of citation: -1 stands for the parent's own unit, which is always cited first (its
    // locants are the ones the name writes inside the multiplied part).
    std::vector<int> citation = {-1};
    size_t reached = 0;
    for (const SNParentHydride* unit : duplicates)
        for (int a = unit->GetChainAtoms().NextMem(-1); a >= 0; a = unit->GetChainAtoms().NextMem(a))
            reached += partnerLocants.count(a) ? 1 : 0;
    // If some unit atom found no partner, reached falls short of this total, and the units then
    // keep their own order instead of being sorted by links.
    size_t unitAtoms = 0;
    for (const SNParentHydride* unit : duplicates)
        unitAtoms += static_cast<size_t>(unit->GetChainAtoms().Count());
    // With one other unit there is nothing to order.
    if (duplicates.size() >= 2 && reached == unitAtoms) {
        parent.FindSubstituents();
        const vrSet& chainAtoms = parent.GetAllChainAtoms();
        const vrMolecule& mol = parent.GetMolecule();
        // Keyed by unprimed locant, so equivalent atoms of different units fall under one key and
        // the map is later read from the lowest locant up.
        std::map<SNLocant, std::vector<STEREOBONDS>> links;
        for (const auto& [atom, list] : parent.GetSubstituents())
            for (const SNParentSubstituent* substituent : list) {
                const vrSet& attached = substituent->GetParentAttachmentAtoms();
                // A substituent attached at fewer than two atoms joins nothing and has no say in
                // the order of the units.
                if (attached.Count() < 2)
                    continue;
                for (int a = attached.NextMem(-1); a >= 0; a = attached.NextMem(a)) {
                    const auto own = atomLocants.find(a);
                    const auto partner = partnerLocants.find(a);
                    if (!chainAtoms.IsMem(a) || (own == atomLocants.end() && partner == partnerLocants.end()))
                        continue;
                    std::vector<STEREOBONDS>& entries = links[own != atomLocants.end() ? own->second : partner->second];
                    // An atom met again through another substituent or list is entered only once.
                    if (std::any_of(entries.begin(), entries.end(), [a](const STEREOBONDS& e) { return e.atom == a; }))
                        continue;
                    STEREOBONDS entry{a, 1};
                    const vrSet bonds = vrAlpha_AB(mol, a);
                    // The first bond at the atom with a recorded stereo kind decides; without one
                    // the entry keeps its initial kind.
                    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
                        const auto kind = parent.GetStereoBonds().find(b);
                        if (kind != parent.GetStereoBonds().end()) {
                            entry.stereoKind = kind->second;
                            break;
                        }
                    }
                    entries.push_back(entry);
                }
            }
        // Gives -1 for the parent's own unit, an index for another unit, and -2 for an atom of
        // neither, which is never cited.
        auto unitOf = [&](int atom) {
            const auto found = unitOfAtom.find(atom);
            return parent.GetChainAtoms().IsMem(atom) ? -1 : found != unitOfAtom.end() ? found->second : -2;
        };
        for (auto& [locant, entries] : links) {
            // Of links alike, the units keep their own order.
            std::sort(entries.begin(), entries.end(), [&](const STEREOBONDS& x, const STEREOBONDS& y) {
                if (x < y || y < x)
                    return x < y;
                return unitOf(x.atom) < unitOf(y.atom);
            });
            // A unit takes its place at the first link that reaches it; later links to the same
            // unit change nothing.
            for (const STEREOBONDS& entry : entries) {
                const int unit = unitOf(entry.atom);
                if (unit != -2 && std::find(citation.begin(), citation.end(), unit) == citation.end())
                    citation.push_back(unit);
            }
        }
    }
    // Units no link reaches follow in their own order.
    for (int unit = 0; unit < static_cast<int>(duplicates.size()); ++unit)
        if (std::find(citation.begin(), citation.end(), unit) == citation.end())
            citation.push_back(unit);

    // Slots are shifted by one so that the own unit, -1, uses slot 0. With a step of 1 and
    // citation {-1, 1, 0}, unit 1 gets one prime and unit 0 gets two.
    std::vector<size_t> primes(duplicates.size() + 1, 0);
    for (size_t k = 0; k < citation.size(); ++k)
        primes[static_cast<size_t>(citation[k] + 1)] = k * unitPrimes;
    auto primed = [](const SNLocant& locant, size_t count) {
        return SNLocant(locant.number, locant.appendage + std::string(count, '\''), locant.compositeNumber);
    };
    // Stored only after the scan has finished, so that primed locants cannot serve as sources for
    // further partners.
    for (const auto& [atom, locant] : partnerLocants)
        atomLocants[atom] = primed(locant, primes[static_cast<size_t>(unitOfAtom[atom] + 1)]);
}

// Decides whether locants come from the components or from the plain walk. More than one distinct
// component name is enough; none means an ordinary parent; exactly one depends on the ring test
// below.
bool SNHydrideNumberingChoice::IsSpiroUnionOfNamedComponents(const SNParentHydride& parent)
{
    const int names = parent.GetUniqueSpiroSegNamesCount();
    if (names > 1)
        return true;
    if (names != 1)
        return false;
    // Alike components ("1,1'-spirobi[indene]"): fused or bridged ones keep their own numbering.
    const vrRingInfo* rings = vrGetRingInfo(parent.GetMolecule());
    return rings->FusionAtoms().Intersects(parent.GetChainAtoms()) ||
        rings->BridgeheadAtoms().Intersects(parent.GetChainAtoms());
}

// The numbering of a union is joined from one numbering of each component in turn. A cursor walks
// the joined sequence: the component holding the first atom at the cursor that no two components
// share gives the next run of atoms its own locants, with the primes of its place ("1'" in
// spiro[cyclohexane-1,1'-indene]). A spiro atom met in two runs keeps the locant of the first
// run unless the later one is lower in the ring-assembly order.
void SNHydrideNumberingChoice::SetSpiroComponentLocants(const SNParentHydride& parent) const
{
    const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&parent);
    if (!spiro)
        ThrowSNException("A spiro union is numbered from its components, which this parent does not hold");
    const std::vector<std::unique_ptr<SNNamedObjectSubset>>& components = spiro->GetSpiroComponents();
    // A null joined order means that this choice's own atom order is walked instead.
    const std::vector<int>* joined = spiro->GetJoinedComponentOrder(*this);
    const std::vector<int>& walk = joined ? *joined : atomOrder;
    const vrSet& spiroAtoms = parent.GetSpiroAtoms(true);
    std::vector<bool> matched(components.size(), false);
    std::string primes;
    size_t p = 0;
    while (p < walk.size()) {
        int atom = -1;
        // Looks at no more than three atoms from the cursor, fewer near the end. If all of them
        // are spiro atoms, the component cannot be identified and the numbering fails.
        for (size_t i = p; i < std::min(walk.size(), p + 3) && atom < 0; ++i)
            if (!spiroAtoms.IsMem(walk[i]))
                atom = walk[i];
        if (atom < 0)
            ThrowSNException(1244);
        size_t k = 0;
        for (; k < components.size(); ++k) {
            // Each component is used for one run only, so alike components are told apart and the
            // loop cannot outlast the component list.
            if (matched[k])
                continue;
            // Component numberings use the component's own atom numbers, so the atom is translated
            // first; it must also lie in the component's base chain, not merely in the component.
            const int own = components[k]->GetSubAtomNumber(atom);
            if (own >= 0 && components[k]->GetParentBaseChain().GetChainAtoms().IsMem(own))
                break;
        }
        if (k == components.size())
            ThrowSNException("Unable to number this spiro union: an atom of its numbering lies in no component "
                             "not yet numbered");
        matched[k] = true;
        const SNNamedObjectSubset& component = *components[k];
        const SNParentHydride& own = component.GetParentBaseChain();
        // The component's numbering that runs from the cursor: its first (the one its name uses)
        // when it does, else the other numbering of the component the union was joined from.
        const SNHydrideNumberingChoice* run = nullptr;
        for (const SNHydrideNumberingChoice& choice : own.GetNumberingChoices()) {
            const std::vector<int>& order = choice.GetAtomOrder();
            // An empty order is refused because it would match trivially and leave the cursor
            // where it is. The length test keeps the comparison inside the walk.
            bool same = !order.empty() && p + order.size() <= walk.size();
            for (size_t i = 0; same && i < order.size(); ++i)
                same = component.GetParentAtomNumber(order[i]) == walk[p + i];
            if (same) {
                run = &choice;
                break;
            }
        }
        if (!run)
            ThrowSNException("Unable to number this spiro union: its numbering does not run through a component "
                             "in one of the component's own numberings");
        for (int c : run->GetAtomOrder()) {
            const SNLocant locant = run->GetAtomLocant(own, c);
            // The composite number is not carried over; the primes alone tell the components
            // apart.
            const SNLocant primed(locant.number, locant.appendage + primes);
            const int m = walk[p++];
            const auto held = atomLocants.find(m);
            if (held == atomLocants.end())
                atomLocants.emplace(m, primed);
            else if (funcSortLocantsForRingAssembly(primed, held->second))
                held->second = primed;
        }
        // The first run is unprimed, the second has one prime and the third two.
        primes += "'";
    }
}

void SNHydrideNumberingChoice::SetOrdinaryAtomLocants(const SNParentHydride& parent) const
{
    // Bond locants consist of a letter only, so they are stored with the number -1.
    WalkOrdinaryLocants(
        parent,
        [&](int atom, SNLocant&& locant) {
            SetAtomLocant(atom, locant.number, locant.appendage, locant.compositeNumber);
        },
        [&](int bond, const std::string& letter) { SetBondLocant(bond, -1, letter); });
}

// Reports locants to the sinks in atom order and stores none itself; bondSink may be null. In
// naphthalene, numbers advance on the eight other carbons and stand still on the two fusion
// carbons, giving 1, 2, 3, 4, 4a, 5, 6, 7, 8, 8a.
void SNHydrideNumberingChoice::WalkOrdinaryLocants(const SNParentHydride& parent,
                                                   const std::function<void(int, SNLocant&&)>& atomSink,
                                                   const std::function<void(int, const std::string&)>& bondSink) const
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrSet fusion = parent.GetFusionAtoms(this);
    const vrSet interior = parent.GetInteriorAtoms(this);
    const bool assembly = parent.IsRingAssembly();
    const bool style = StructName::Instance()->Config().ringAssemblyLocantStyle;
    const int size = static_cast<int>(atomOrder.size());
    const int components = assembly ? std::max(1, parent.GetNumRingAssemblyBlocks()) : 1;
    // Blocks are taken to be equal in size: biphenyl's 12 atoms in 2 blocks give 6. The lower
    // bound of 1 protects the division and remainder by this value in the loop.
    const int perComponent = std::max(1, parent.GetChainAtoms().Count() / components);
    const bool bondLetters = bondSink && parent.IsRing() && parent.GetBaseType() != baseTypeBridgedRing;

    int position = 1;
    std::string letter, superscript, primes, bondLetter = "a";
    int interiorCount = 0;
    int blockFusionCount = 0;
    for (int i = 0; i < size; ++i) {
        const int atom = atomOrder[static_cast<size_t>(i)];
        int number = position;
        bool skipped = false;
        // A fusion atom shares the preceding number only if it is carbon or the parent uses
        // skeletal replacement; a fusion heteroatom otherwise takes a number of its own.
        if (fusion.IsMem(atom) && (mol.GetAtom(atom)->GetElement() == 6 || parent.UseSkeletalReplacement())) {
            skipped = true;
            number = position - 1;
            // An interior atom keeps the number and letter last reached and differs only by its
            // superscript: after 8a come 8a<sup>1</sup> and 8a<sup>2</sup>. The next atom that is
            // not interior restarts this count.
            if (interior.IsMem(atom)) {
                ++interiorCount;
                superscript = "<sup>" + std::to_string(interiorCount) + "</sup>";
            } else {
                superscript.clear();
                interiorCount = 0;
                // The letter is cleared only by an atom with its own number, so adjacent fusion
                // atoms run on as 4a, 4b.
                GetFusionAtomLocantAppendage(atom, letter);
            }
        } else {
            ++position;
            letter.clear();
            superscript.clear();
            interiorCount = 0;
        }
        int composite = -1;
        if (assembly) {
            const int k = i / perComponent;
            // Blocks count from 1 here, and an assembly of two has no composite number.
            composite = components >= 3 ? k + 1 : -1;
            if (i >= perComponent) {
                if (i % perComponent == 0) {
                    bondLetter = "a";
                    blockFusionCount = 0;
                }
                // Position runs on through the whole assembly, so later blocks are numbered from
                // their offset, less the lettered atoms passed. In the second naphthalene of a
                // pair, offset 4 gives 4a, then offset 5 gives 1 + 5 - 1 = 5.
                number = (skipped ? 0 : 1) + (i - perComponent * k) - blockFusionCount;
                if (!letter.empty())
                    ++blockFusionCount;
                // With the locant style on and three or more blocks, the composite number marks
                // the block, so primes are left out; otherwise the second block gets one prime,
                // the third two.
                primes = (style && components >= 3) ? std::string() : std::string(static_cast<size_t>(k), '\'');
            } else {
                primes.clear();
            }
        }
        atomSink(atom, SNLocant(number, primes + letter + superscript, style ? composite : -1));

        // The atom numbered 1 has no preceding bond in its ring, so lettering starts with bond 1-2
        // as "a". Interior atoms are passed over because their bonds are not on the periphery.
        if (bondLetters && number != 1 && superscript.empty()) {
            const int previous = atomOrder[static_cast<size_t>(i == 0 ? size - 1 : i - 1)];
            if (previous >= 0 && previous < mol.GetNA()) {
                bondSink(SNFindBond(mol, previous, atom), bondLetter);
                GetNextBondLetter(bondLetter);
            }
        }
        // The bond back to the first atom takes the letter left over: in a six-membered ring the
        // bonds up to 5-6 use "a" to "e", and 6-1 gets "f".
        if (bondLetters && (i == size - 1 || (assembly && i + 1 == perComponent)))
            bondSink(SNFindBond(mol, atom, atomOrder.front()), bondLetter);
    }
}

// Letters the ring bonds by stepping from bond to neighbouring bond, replacing all earlier
// letters. It needs finished atom locants, as these fix both the starting bond and the direction.
void SNHydrideNumberingChoice::SetPeripheralBondLetters(const SNParentHydride& parent) const
{
    const vrMolecule& mol = parent.GetMolecule();
    bondLocants.clear();
    std::vector<std::pair<SNLocant, int>> ordered;
    for (const auto& [atom, locant] : atomLocants)
        ordered.emplace_back(locant, atom);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ordered.size() < 2)
        return;
    const int lowest = ordered[0].second;
    const int second = ordered[1].second;
    // If the two lowest locants do not sit on bonded atoms, a negative index here ends the walk
    // before any letter is given.
    const int first = SNFindBond(mol, lowest, second);
    vrSet excluded;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    // Leaving out fusion bonds keeps the walk on the outer edge: past 4-4a in naphthalene only
    // 4a-5 remains open, not 4a-8a.
    for (int b = 0; b < mol.GetNB(); ++b)
        if (!parent.GetChainBonds().IsMem(b) || rings->FusionBonds().IsMem(b))
            excluded.SetMem(b);
    std::string letter = "a";
    int b = first;
    while (b >= 0 && !excluded.IsMem(b)) {
        SetBondLocant(b, -1, letter);
        GetNextBondLetter(letter);
        // Marking the bond as used stops the walk from turning back and ends it once the ring is
        // closed.
        excluded.SetMem(b);
        vrSet candidates = vrAlpha_BB(mol, vrMakeSet(b)) - excluded;
        candidates.SetMem(b, false);
        int next = -1;
        // The starting bond is open at both ends, so the neighbour touching the second atom is
        // chosen, making 1-2 "a" and 2-3 "b". Later on, more than one open neighbour ends the
        // walk.
        if (candidates.Count() > 1 && b == first) {
            for (int c = candidates.NextMem(-1); c >= 0 && next < 0; c = candidates.NextMem(c)) {
                const vrBond* bond = mol.GetBond(c);
                if (bond->GetAtom1() == second || bond->GetAtom2() == second)
                    next = c;
            }
        } else if (candidates.Count() == 1) {
            next = candidates.NextMem(-1);
        }
        b = next;
    }
}

void SNParentHydride::FindLowestStereoLocants()
{
    // The choices must exist before they are counted; with fewer than two, or no stereo elements,
    // there is nothing to decide.
    GenerateNumberingChoices();
    if (numberingChoices.size() < 2 || (stereoAtoms.empty() && stereoBonds.empty()))
        return;
    // Z bonds are submitted before E bonds, and both before any stereo centre.
    for (const int code : {int(vrCIPBondTypes::Z), int(vrCIPBondTypes::E)}) {
        vrSet bonds;
        for (const auto& [bond, kind] : stereoBonds)
            if (kind == code)
                bonds.SetMem(bond);
        // The branch for bonds off the parent is reached only when no bond of this kind lies in
        // the parent itself.
        if (bonds.Intersects(chainBonds)) {
            FindLowestBondLocants(bonds);
        } else if (bonds.Count() > 0) {
            // A double bond off the parent ("ylidene") is cited at its atom on the parent.
            std::map<int, int> ends;
            const vrSet atoms = vrAlpha_BA(*molecule, bonds) & chainAtoms;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                ends[a] = 1;
            FindLowestAtomLocants(ends, false);
        }
    }
    // Each kind of centre is submitted separately, in the order R, r, S, s. Centres outside the
    // parent's chain have no locant on it and are left out, and a kind with none left is skipped.
    for (const int code :
         {int(vrCIPAtomTypes::R), int(vrCIPAtomTypes::r), int(vrCIPAtomTypes::S), int(vrCIPAtomTypes::s)}) {
        std::map<int, int> centres;
        for (const auto& [atom, kind] : stereoAtoms)
            if (kind == code && chainAtoms.IsMem(atom))
                centres[atom] = 1;
        if (!centres.empty())
            FindLowestAtomLocants(centres, false);
    }
}
