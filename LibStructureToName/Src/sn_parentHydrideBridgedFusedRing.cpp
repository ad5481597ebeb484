// Bridged fused ring systems: the block is cut into the largest fused system that can be named
// and the bridges that remain; each bridge is cut into runs of one element (-O-CH2- is
// epoxymethano), the fused system keeps its own numbering and the bridge atoms follow its
// highest number, starting next to the highest-numbered bridgehead.

#include "sn_parentHydrideBridgedRing.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fusionNames.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSetArray.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>
#include <map>
#include <optional>
#include <set>

namespace {

// Whether the atoms pair up along bonds between them, each atom in one pair. The search tries the
// partners of the lowest atom left; the sets already shown to fail are kept, so that a large ring
// system cannot make it try the same rest again and again.
bool PairsAlongBonds(const vrMolecule& mol, const vrSet& atoms, std::set<vrSet, SNSetOrder>& failed)
{
    const int first = atoms.NextMem(-1);
    if (first < 0)
        return true;
    if (atoms.Count() % 2 != 0 || failed.count(atoms) != 0)
        return false;
    const vrSet partners = vrAlpha_AA(mol, first) & atoms;
    for (int p = partners.NextMem(-1); p >= 0; p = partners.NextMem(p)) {
        vrSet rest = atoms;
        rest.SetMem(first, false);
        rest.SetMem(p, false);
        if (PairsAlongBonds(mol, rest, failed))
            return true;
    }
    failed.insert(atoms);
    return false;
}

bool PairsAlongBonds(const vrMolecule& mol, const vrSet& atoms)
{
    std::set<vrSet, SNSetOrder> failed;
    return PairsAlongBonds(mol, atoms, failed);
}

// A carbon of the fused system that a bridge joins beside three ring bonds has four bonds in the
// bridged parent and carries no double bond in its mancude state: it is no position for hydro
// prefixes or indicated hydrogen (4a,1-(epoxymethano)phenanthrene has thirteen). So is a neutral
// nitrogen that a bridge joins beside two ring bonds (brucine's 4,6-methano bridge ends on one).
// False when such an atom carries a double bond, which the parent then cannot hold.
bool BlockBridgeheadsOfState(const vrMolecule& mol, const vrSet& blockAtoms, SNFusedSubsystem& system);
bool IsFullBridgehead(const vrMolecule& mol, int atom, const vrSet& blockAtoms)
{
    const vrAtom* a = mol.GetAtom(atom);
    const int bonds = (vrAlpha_AA(mol, atom) & blockAtoms).Count();
    return (a->GetElement() == 6 && bonds >= 4) || (a->GetElement() == 7 && a->GetCharge() == 0 && bonds >= 3);
}
bool BlockBridgeheadsOfStates(const vrMolecule& mol, const vrSet& blockAtoms, SNFusedSubsystem& system);

// How many of the mancude positions no double bond can reach: none or one as their count is
// even or odd, else two where some pair leaves the rest paired; 3 and 4 stand for more.
int MancudeIndicatedCount(const vrMolecule& mol, const vrSet& carriers)
{
    if (carriers.Count() % 2 == 0) {
        if (PairsAlongBonds(mol, carriers))
            return 0;
        for (int a = carriers.NextMem(-1); a >= 0; a = carriers.NextMem(a))
            for (int b = carriers.NextMem(a); b >= 0; b = carriers.NextMem(b)) {
                vrSet rest = carriers;
                rest.SetMem(a, false);
                rest.SetMem(b, false);
                if (PairsAlongBonds(mol, rest))
                    return 2;
            }
        return 4;
    }
    for (int a = carriers.NextMem(-1); a >= 0; a = carriers.NextMem(a)) {
        vrSet rest = carriers;
        rest.SetMem(a, false);
        if (PairsAlongBonds(mol, rest))
            return 1;
    }
    return 3;
}

// The same for each hydrogenation state the ring ketones give the system.
bool BlockBridgeheads(const vrMolecule& mol, const vrSet& blockAtoms, SNFusedSubsystem& system)
{
    const bool blocks = BlockBridgeheadsOfStates(mol, blockAtoms, system);
    // The mancude form is the hydro parent's: ring ketones count as its positions.
    const bool ketones = !system.ketoneOxygens.IsEmpty();
    if (blocks && system.blockedBridgeheads) {
        const int count = MancudeIndicatedCount(mol, ketones ? system.oxoState.carriers : system.carriers);
        system.severalIndicated = count >= 2 ? count : 0;
        // By the suffix a ring ketone then takes one of the two indicated hydrogens
        // (2,3-dihydro-1H,4H-3a,8a-methanoazulen-1-one), as the hydro parent can state it. A
        // skeleton named by replacement keeps its own analysis, which decides whether it is a
        // candidate at all.
        if (ketones && count == 2 && system.ketoneOxygens.Count() == 1 && !system.replacement) {
            system.suffixState.nameable = system.oxoState.nameable;
            if (system.saturated == system.suffixState.saturated)
                system.nameable = system.oxoState.nameable;
        }
    }
    return blocks;
}

bool BlockBridgeheadsOfStates(const vrMolecule& mol, const vrSet& blockAtoms, SNFusedSubsystem& system)
{
    if (system.ketoneOxygens.IsEmpty())
        return BlockBridgeheadsOfState(mol, blockAtoms, system);
    const SNFusedSubsystem::State current = system.Current();
    for (SNFusedSubsystem::State* state : {&system.suffixState, &system.oxoState}) {
        system.Use(*state);
        if (!BlockBridgeheadsOfState(mol, blockAtoms, system))
            return false;
        *state = system.Current();
    }
    system.Use(current);
    return BlockBridgeheadsOfState(mol, blockAtoms, system);
}

bool BlockBridgeheadsOfState(const vrMolecule& mol, const vrSet& blockAtoms, SNFusedSubsystem& system)
{
    vrSet blocked;
    for (int a = system.carriers.NextMem(-1); a >= 0; a = system.carriers.NextMem(a))
        if (IsFullBridgehead(mol, a, blockAtoms) || system.methenoEnds.IsMem(a))
            blocked.SetMem(a);
    if (blocked.Count() == 0)
        return true;
    if (!system.saturated.Contains(blocked))
        return false;
    system.blockedBridgeheads = true;
    system.carriers -= blocked;
    system.saturated -= blocked;
    system.indicatedCandidates.clear();
    system.indicatedWithAdded.clear();
    if (system.carriers.Count() % 2 == 0) {
        system.nameable = system.nameable && PairsAlongBonds(mol, system.carriers - system.saturated);
        return true;
    }
    for (int a = system.saturated.NextMem(-1); a >= 0; a = system.saturated.NextMem(a)) {
        vrSet rest = system.carriers;
        rest.SetMem(a, false);
        if (PairsAlongBonds(mol, rest))
            system.indicatedCandidates.SetMem(a);
    }
    system.nameable = system.nameable && system.indicatedCandidates.Count() > 0;
    return true;
}

using Bridge = SNParentHydrideBridgedFusedRing::BFRS_BRIDGE;
using Candidate = SNParentHydrideBridgedFusedRing::FRS_AND_BRIDGES;

// Longest run of one element that still counts as a simple bridge of that element.
int MaximumSimpleBridgeLength(int element)
{
    switch (element) {
    case 6:
        return 1000000;
    case 7:
    case 8:
        return 3;
    case 16:
        return 2;
    case 5:
    case 14:
    case 15:
    case 34:
    case 50:
    case 52:
        return 1;
    default:
        return 0;
    }
}

int Element(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetElement(); }

bool Lexless(const std::vector<SNLocant>& a, const std::vector<SNLocant>& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// The ring-fusion seniority of heteroatoms: O, S, Se, Te, N, P, As, Sb, Bi, Si, Ge, Sn, Pb, B.
int HeteroatomRank(int element)
{
    static const int order[] = {8, 16, 34, 52, 7, 15, 33, 51, 83, 14, 32, 50, 82, 5};
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (order[i] == element)
            return i + 1;
    return -1;
}

// Valence maps: key by key, then the sorted sums; a shorter list ranks by whether more follow.
int CompareValences(const std::map<int, std::vector<int>>& a, const std::map<int, std::vector<int>>& b)
{
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end(); ++i, ++j) {
        // The second map ending first leaves the first with more attachments: not preferred.
        if (j == b.end())
            return 1;
        if (i->first != j->first)
            return i->first < j->first ? 0 : 1;
        // Compared in ascending order; a list that is so already is not copied to be sorted.
        std::vector<int> xSorted, ySorted;
        auto ascending = [](const std::vector<int>& values, std::vector<int>& scratch) -> const std::vector<int>& {
            if (std::is_sorted(values.begin(), values.end()))
                return values;
            scratch = values;
            std::sort(scratch.begin(), scratch.end());
            return scratch;
        };
        const std::vector<int>& x = ascending(i->second, xSorted);
        const std::vector<int>& y = ascending(j->second, ySorted);
        for (size_t k = 0; k < std::min(x.size(), y.size()); ++k)
            if (x[k] != y[k])
                return x[k] < y[k] ? 0 : 1;
        if (x.size() < y.size())
            return std::next(i) != a.end() ? 1 : 0;
        if (x.size() > y.size())
            return std::next(j) == b.end() ? 1 : 0;
    }
    return 2;
}

void Unite(std::map<int, std::vector<int>>& into, const std::map<int, std::vector<int>>& from)
{
    for (const auto& [key, values] : from)
        into.emplace(key, values);
}

std::vector<SNLocant> SortedLocants(const SNLocantMap& locants, const vrSet& atoms)
{
    std::vector<SNLocant> out;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        out.push_back(locants.at(a));
    std::sort(out.begin(), out.end());
    return out;
}

std::string LocantText(const std::vector<SNLocant>& locants)
{
    std::string text;
    for (const SNLocant& locant : locants)
        text += (text.empty() ? "" : ",") + locant.Get();
    return text;
}

// The atoms of a one-ring set in ring order from the given atom (either direction).
std::vector<int> RingCycle(const vrMolecule& mol, const vrSet& atoms, int start)
{
    std::vector<int> cycle{start};
    int previous = -1;
    for (int at = start;;) {
        const vrSet next = vrAlpha_AA(mol, at) & atoms;
        int step = -1;
        for (int a = next.NextMem(-1); a >= 0 && step < 0; a = next.NextMem(a))
            if (a != previous && a != start)
                step = a;
        if (step < 0 || static_cast<int>(cycle.size()) == atoms.Count())
            break;
        if (std::find(cycle.begin(), cycle.end(), step) != cycle.end())
            break;
        cycle.push_back(step);
        previous = at;
        at = step;
    }
    return cycle;
}

// The atoms of a shortest path from one atom to another through the given atoms only: a main
// path of a branched bridge stays inside its chain part, never runs through the fused system.
vrSet ShortestPathWithin(const vrMolecule& mol, int from, int to, const vrSet& atoms)
{
    std::map<int, int> previous{{from, -1}};
    std::vector<int> layer{from};
    while (!layer.empty() && previous.count(to) == 0) {
        std::vector<int> next;
        for (int at : layer) {
            const vrSet near = vrAlpha_AA(mol, at) & atoms;
            for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
                if (previous.emplace(a, at).second)
                    next.push_back(a);
        }
        layer = std::move(next);
    }
    vrSet path;
    if (previous.count(to) == 0)
        return path;
    for (int at = to; at >= 0; at = previous.at(at))
        path.SetMem(at);
    return path;
}

// Bridge atom -> (its bridge, its fragment) in the candidate's present bridge order.
void RebuildAtomFragments(Candidate& c)
{
    c.atomFragment.clear();
    for (size_t i = 0; i < c.bridges.size(); ++i)
        for (size_t j = 0; j < c.bridges[i].fragments.size(); ++j) {
            const vrSet& atoms = c.bridges[i].fragments[j].atoms;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                c.atomFragment[a] = {static_cast<int>(i), static_cast<int>(j)};
        }
}

// A ring fragment's own parent hydride, when its own numbering covers the whole fragment.
const SNParentHydride* OwnRingParent(const Bridge& f)
{
    const auto* named = dynamic_cast<const SNNamedObject*>(f.namedObject.get());
    if (!named || !f.molecule)
        return nullptr;
    const SNParentHydride& own = named->GetParentBaseChain();
    const SNNumberingChoices& choices = own.GetNumberingChoices();
    if (choices.empty() || static_cast<int>(choices.front().GetAtomOrder().size()) != f.atoms.Count())
        return nullptr;
    return &own;
}

// A ring fragment numbered as its own parent numbers it, from its entry atom in that
// numbering's direction and in the other: the atoms (parent numbers) in numbering order with
// their own locants. Of the two, the one with lower locants for its heteroatoms (unless these
// are named by replacement prefixes), then for its atoms next to the attachment atoms, stays;
// both stay on a tie.
std::vector<std::pair<std::vector<int>, std::vector<SNLocant>>>
BridgeRingOwnDirections(const vrMolecule& mol, const Bridge& f, const SNParentHydride& own, int entry,
                        const vrSet& heteroatoms)
{
    const std::vector<int>& order = own.GetNumberingChoices().front().GetAtomOrder();
    const int start = f.atomToFragment[static_cast<size_t>(entry)];
    const auto at = std::find(order.begin(), order.end(), start);
    if (at == order.end())
        return {};
    const size_t n = order.size(), k = static_cast<size_t>(at - order.begin());
    std::vector<int> forward, backward;
    for (size_t i = 0; i < n; ++i) {
        forward.push_back(order[(k + i) % n]);
        backward.push_back(order[(k + n - i) % n]);
    }
    const vrSet attached = vrAlpha_AA(mol, f.attachmentAtoms) & f.atoms;
    struct Way {
        std::vector<int> atoms;
        std::vector<SNLocant> locants, hetero, attachments;
    };
    std::vector<Way> ways;
    for (const std::vector<int>* ownOrder : {&forward, &backward}) {
        const SNHydrideNumberingChoice choice(*ownOrder);
        Way way;
        for (int x : *ownOrder) {
            const int a = f.fragmentToAtom[static_cast<size_t>(x)];
            const SNLocant locant = choice.GetAtomLocant(own, x);
            way.atoms.push_back(a);
            way.locants.push_back(locant);
            if (heteroatoms.IsMem(a))
                way.hetero.push_back(locant);
            if (attached.IsMem(a))
                way.attachments.push_back(locant);
        }
        std::sort(way.hetero.begin(), way.hetero.end());
        std::sort(way.attachments.begin(), way.attachments.end());
        ways.push_back(std::move(way));
    }
    auto lower = [](const Way& x, const Way& y) {
        if (x.hetero != y.hetero)
            return Lexless(x.hetero, y.hetero);
        return Lexless(x.attachments, y.attachments);
    };
    std::vector<std::pair<std::vector<int>, std::vector<SNLocant>>> out;
    if (!lower(ways[1], ways[0]))
        out.emplace_back(ways[0].atoms, ways[0].locants);
    if (!lower(ways[0], ways[1]))
        out.emplace_back(ways[1].atoms, ways[1].locants);
    return out;
}

std::string YlideneBridgeWord(const vrMolecule& mol, const Bridge& f, int* singleEnd = nullptr,
                              bool fromDoubleEnd = false);

// The locants of the bridgeheads at one end fragment of a bridge, in the order of the
// fragment's own numbering of the atoms they are bonded to (the lowest such list over its own
// numberings): the order cited before an asymmetric bridge.

std::vector<SNLocant> BridgeEndLocants(const vrMolecule& mol, const Bridge& b, const Bridge& f,
                                       const SNLocantMap& locants)
{
    const vrSet heads = b.attachmentAtoms & f.attachmentAtoms;
    // A chain bridge with a double bond to one bridgehead cites first the bridgehead of its
    // single bond, the chain's atom 1.
    if (int singleEnd = -1; b.fragments.size() == 1 && !YlideneBridgeWord(mol, f, &singleEnd).empty()) {
        const vrSet first = vrAlpha_AA(mol, singleEnd) & heads;
        std::vector<SNLocant> cited = SortedLocants(locants, first);
        const std::vector<SNLocant> second = SortedLocants(locants, heads - first);
        cited.insert(cited.end(), second.begin(), second.end());
        return cited;
    }
    const auto* named = dynamic_cast<const SNNamedObject*>(f.namedObject.get());
    const SNParentHydride* own = named ? &named->GetParentBaseChain() : nullptr;
    if (!own || own->GetChainAtoms().Count() == 0)
        return SortedLocants(locants, heads);
    // Of its own numberings, those that give the atoms at the bridgeheads the locants its
    // name cites ("[3,4]pyridino": 3 and 4, not 4 and 5).
    const vrSet bonded = vrAlpha_AA(mol, heads) & f.atoms;
    std::optional<std::vector<SNLocant>> fewest, lowest;
    std::vector<std::pair<std::vector<SNLocant>, std::vector<SNLocant>>> lists;  // (own set, cited)
    for (const SNHydrideNumberingChoice& choice : own->GetNumberingChoices()) {
        std::vector<std::pair<SNLocant, int>> near;
        for (int a = bonded.NextMem(-1); a >= 0; a = bonded.NextMem(a))
            near.emplace_back(choice.GetAtomLocant(*own, f.atomToFragment[static_cast<size_t>(a)]), a);
        std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<SNLocant> ownSet, list;
        for (const auto& [locant, a] : near) {
            ownSet.push_back(locant);
            const std::vector<SNLocant> mine = SortedLocants(locants, vrAlpha_AA(mol, a) & heads);
            list.insert(list.end(), mine.begin(), mine.end());
        }
        if (!fewest || Lexless(ownSet, *fewest))
            fewest = ownSet;
        lists.emplace_back(std::move(ownSet), std::move(list));
    }
    for (auto& [ownSet, list] : lists)
        if (ownSet == *fewest && (!lowest || Lexless(list, *lowest)))
            lowest = std::move(list);
    return lowest ? *lowest : SortedLocants(locants, heads);
}

bool StartsWithLetter(const std::string& text)
{
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0]));
}

bool IsVowelLetter(char c) { return std::strchr("aeiouyAEIOUY", c) != nullptr && c != '\0'; }

// The atoms of a ring bridge that carry no double bond: a ring bridge is cited as its mancude
// ring (benzeno), so these take hydro prefixes. The ring's oxygen or sulfur (of furano) has no
// double bond in the mancude ring either.
vrSet RingBridgeHydroAtoms(const vrMolecule& mol, const vrSet& ring)
{
    vrSet hydro;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
        if (IsChalcogenElement(Element(mol, a)))
            continue;
        bool onDouble = false;
        for (int k = 0; k < vrNatch(mol, a) && !onDouble; ++k)
            onDouble = SNBondOrder(mol, vrBatch(mol, a, k)) == 2;
        if (!onDouble)
            hydro.SetMem(a);
    }
    return hydro;
}

vrSet RingBridgeHydroAtoms(const vrMolecule& mol, const Candidate& c)
{
    vrSet hydro;
    for (const Bridge& b : c.bridges)
        for (const Bridge& f : b.fragments)
            if (IsBridgeCyclic(f.kind))
                hydro += RingBridgeHydroAtoms(mol, f.atoms);
    return hydro;
}

}  // namespace

// ---- Records ----

const Bridge& Bridge::GetName() const
{
    if (name.empty() && !fragments.empty()) {
        name = fragments.front().name;
        for (size_t i = 1; i < fragments.size(); ++i)
            name += fragments[i].bridgeName;
    }
    return *this;
}

// ---- Construction and analysis ----

SNParentHydrideBridgedFusedRing::SNParentHydrideBridgedFusedRing(const SNParentOwner* owner, const vrSet& atoms,
                                                                 molecularBaseType kind)
    : SNParentHydrideRing(owner, atoms, kind)
{
}

SNParentHydrideBridgedFusedRing::~SNParentHydrideBridgedFusedRing() = default;

void SNParentHydrideBridgedFusedRing::Initialize() { UpdateChainData(); }

void SNParentHydrideBridgedFusedRing::UpdateChainData()
{
    SNParentHydrideRing::UpdateChainData();
    candidates.clear();
    const vrMolecule& mol = *molecule;
    const vrRingInfo* info = vrGetRingInfo(mol);
    const int first = chainAtoms.NextMem(-1);
    const int block = first >= 0 ? info->GetAtomsRBlock(first) : -1;
    if (block < 0) {
        typeDetectedRight = false;
        return;
    }

    // The rings of the block: the perceived rings, and the composite rings that only join
    // rings sharing several bonds (the six-membered ring across a methano bridge).
    // Equal-size alternatives of the smallest rings count as perceived rings.
    const vrSet perceived = info->GetRBlocksRings(block, vrRingInfo::kSSSRAndExtended);
    vrSet multiplyShared;
    for (int r = perceived.NextMem(-1); r >= 0; r = perceived.NextMem(r))
        for (int s = perceived.NextMem(r); s >= 0; s = perceived.NextMem(s)) {
            const vrSet shared = info->GetRing(r).bonds & info->GetRing(s).bonds;
            if (shared.Count() > 1)
                multiplyShared += shared;
        }
    vrSet nonBridging;
    for (int r = perceived.NextMem(-1); r >= 0; r = perceived.NextMem(r))
        if (!info->GetRing(r).bonds.Intersects(multiplyShared))
            nonBridging.SetMem(r);
    std::vector<vrRingInfo::vrRing> rings;
    std::vector<int> perceivedIndex;  // by ring of rings: its perception index, -1 for a composite ring
    std::map<int, size_t> ringOfIndex;  // perception index (composite rings included) -> place in rings
    vrSet blockRings;
    for (int r = perceived.NextMem(-1); r >= 0; r = perceived.NextMem(r)) {
        ringOfIndex[r] = rings.size();
        blockRings.SetMem(r);
        rings.push_back(info->GetRing(r));
        perceivedIndex.push_back(r);
    }
    // The connected combinations of the block's rings; the composite rings are read while ring
    // perception holds them.
    std::map<int, std::vector<vrSet>> combinations;
    const int n = info->GetRBlocksRings(block, vrRingInfo::kSSSR).Count() - nonBridging.Count();
    compositeLevel = n >= 2 ? std::min(n, 6) : 0;
    if (n >= 2) {
        const bool had = info->GetCompositeLevel() > 0;
        bool timedOut = false;
        const vrSet composite = info->GetCompositeRings(compositeLevel, &timedOut, 0);
        if (timedOut) {
            if (!had)
                info->RemoveCompositeRings();
            ThrowSNException(1226);
        }
        for (int r = composite.NextMem(-1); r >= 0; r = composite.NextMem(r))
            if (info->GetRingsRBlock(r) == block && !info->GetComposingRings(r).Intersects(nonBridging)) {
                ringOfIndex[r] = rings.size();
                blockRings.SetMem(r);
                rings.push_back(info->GetRing(r));
            }
        try {
            GetFusedRingCombinations(blockRings, *info, combinations, GetTimeout());
        } catch (...) {
            if (!had)
                info->RemoveCompositeRings();
            throw;
        }
        // Other parts of the engine read the perceived rings only.
        if (!had)
            info->RemoveCompositeRings();
    } else {
        GetFusedRingCombinations(blockRings, *info, combinations, GetTimeout());
    }
    if (combinations.empty())
        ThrowSNException(1226);
    vrSet blockAtoms, blockBonds;
    for (const auto& ring : rings) {
        blockAtoms += ring.atoms;
        blockBonds += ring.bonds;
    }
    blockBonds &= chainBonds;

    // Candidate fused systems, largest first: two rings of five or more, no ring besides their
    // own, and something left to bridge.
    std::vector<Candidate> found;
    for (int k = combinations.rbegin()->first; k >= 2 && found.empty(); --k) {
        std::vector<Candidate> working;
        const auto ofSize = combinations.find(k);
        if (ofSize == combinations.end())
            continue;
        for (const vrSet& combination : ofSize->second) {
            Candidate c;
            vrSet bonds;
            int large = 0;
            vrSet ringIndices;
            bool perceivedOnly = true;
            for (int r = combination.NextMem(-1); r >= 0; r = combination.NextMem(r)) {
                const size_t i = ringOfIndex.at(r);
                c.fusedAtoms += rings[i].atoms;
                bonds += rings[i].bonds;
                c.ringBonds.push_back(rings[i].bonds);
                large += rings[i].Size() > 4 ? 1 : 0;
                if (i < perceivedIndex.size())
                    ringIndices.SetMem(perceivedIndex[i]);
                else
                    perceivedOnly = false;
            }
            if (large < 2 || bonds.Count() - c.fusedAtoms.Count() + 1 != k || c.fusedAtoms == blockAtoms)
                continue;
            if (((vrJoiningBonds(mol, c.fusedAtoms) & blockBonds) - bonds).Count() > 0)
                continue;
            std::optional<SNFusedSubsystem> system = SNNameFusedSubsystem(mol, c.fusedAtoms, true);
            if (!system || !BlockBridgeheads(mol, blockAtoms, *system))
                continue;
            // A carbon skeleton whose hydrogenation cannot be stated names nothing; a smaller
            // system named by fusion may serve (brucine's).
            if (system->replacement && !system->nameable)
                continue;
            c.fusedSystem = std::make_shared<const SNFusedSubsystem>(std::move(*system));
            // The composite rings are gone from the ring perception by now; a row through one
            // is not known.
            if (perceivedOnly)
                c.rowLength = GetMaxMembersInHzRow(mol, ringIndices);
            working.push_back(std::move(c));
        }
        if (working.empty())
            continue;
        std::sort(working.begin(), working.end(), SORT_FOR_SELECTING_BEST_FRS_FOR_BRIDGING{mol});
        found.push_back(std::move(working.front()));
        for (size_t i = 1; i < working.size(); ++i) {
            if (CompareTwoFRSForBridging(mol, working[i], found.front()) != 2)
                break;
            found.push_back(std::move(working[i]));
        }
    }
    if (found.empty()) {
        typeDetectedRight = false;
        return;
    }
    const vrSet necklaces = info->GetAtoms(info->GetNecklaceRings());
    for (const Candidate& c : found)
        if (c.fusedAtoms.Intersects(necklaces))
            ReleaseMemoryAndThrowException(found, 1235);

    // The bridges of each candidate; an entry shares its fused system with the working list.
    for (const Candidate& c : found) {
        Candidate entry = c;
        BuildBridges(entry, blockAtoms, blockBonds, found);
        CountBridges(entry);
        candidates.push_back(std::move(entry));
    }
    found.clear();

    // The preferred cuts of the block into fused system and bridges.
    std::sort(candidates.begin(), candidates.end());
    size_t kept = 1;
    while (kept < candidates.size() && CompareAllBridges(candidates[kept], candidates.front()) == 2)
        ++kept;
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end());

    for (Candidate& c : candidates) {
        const vrSet outside = blockAtoms - c.fusedAtoms;
        for (int a = outside.NextMem(-1); a >= 0; a = outside.NextMem(a)) {
            const int charge = mol.GetAtom(a)->GetCharge();
            if (charge != 0 && charge >= -4095 && charge <= 4093)
                ThrowSNException(1230);
        }
        // A branched bridge is read along a main path with bridges hanging from it; neither the
        // numbering nor the name has a place for those.
        for (const Bridge& b : c.bridges)
            if (!b.mainPathChoices.empty())
                ThrowSNException(1238);
        NameFragments(c);
    }
}

void SNParentHydrideBridgedFusedRing::ReleaseMemoryAndThrowException(std::vector<Candidate>& working, int code)
{
    working.clear();
    ThrowSNException(code);
}

void SNParentHydrideBridgedFusedRing::CountBridges(Candidate& c)
{
    c.polyvalentCount = 0;
    for (const Bridge& b : c.bridges) {
        if (b.mainPathChoices.empty()) {
            c.polyvalentCount += b.polyvalentCount;
            Unite(c.fragmentValences, b.fragmentValences);
            continue;
        }
        for (const std::vector<Bridge>& choice : b.mainPathChoices) {
            const Bridge& path = choice.front();
            c.polyvalentCount += path.polyvalentCount;
            c.dependentCount += static_cast<int>(path.dependents.size());
            Unite(c.fragmentValences, path.fragmentValences);
            for (const Bridge& d : path.dependents) {
                c.dependentAtomCount += d.atoms.Count();
                c.polyvalentCount += d.polyvalentCount;
                Unite(c.fragmentValences, d.fragmentValences);
            }
        }
    }
}

bool SNParentHydrideBridgedFusedRing::IsBridgeBivalent(const vrMolecule& mol, const vrSet& attachmentBonds)
{
    if (attachmentBonds.Count() > 2)
        return false;
    int orders = 0;
    for (int b = attachmentBonds.NextMem(-1); b >= 0; b = attachmentBonds.NextMem(b))
        orders += SNBondOrder(mol, b);
    return orders == 2;
}

void SNParentHydrideBridgedFusedRing::AnalyzeBridge(Bridge& part, bool skeletal) const
{
    const vrMolecule& mol = *molecule;
    const int n = part.atoms.Count();
    // Under skeletal replacement every bridge is read as its carbon skeleton.
    const int e = skeletal ? 6 : Element(mol, part.atoms.NextMem(-1));
    bool homogeneous = n == 1 || skeletal;
    if (!homogeneous) {
        homogeneous = true;
        for (int a = part.atoms.NextMem(-1); a >= 0; a = part.atoms.NextMem(a))
            homogeneous = homogeneous && Element(mol, a) == e;
    }
    if (n == 1)
        part.kind |= kOneAtom;
    if (IsBridgeBivalent(mol, part.attachmentBonds)) {
        part.kind |= kBivalent;
        const int limit = std::max(1, MaximumSimpleBridgeLength(e));
        if (homogeneous && n <= limit)
            part.kind |= !skeletal && (part.atoms - heteroatoms).Count() == 0 ? kSimpleHetero : kSimple;
        else if (n == 2)
            part.kind = kIrregular;
    } else {
        part.kind |= kPolyvalent;
        if (n >= 2) {
            if (homogeneous)
                part.kind |= kPolyvalentChain;
            else
                part.kind = kIrregular;
        }
    }
}

void SNParentHydrideBridgedFusedRing::DissectChainByFragments(Bridge& bridge, const vrSet& chain, const vrSet& ends,
                                                              bool skeletal) const
{
    const vrMolecule& mol = *molecule;
    const int start = ends.NextMem(-1);
    const vrSet inside = vrJoiningBonds(mol, chain);
    // An unbranched chain: walk it from its first end.
    std::vector<int> path{start};
    vrSet visited;
    visited.SetMem(start);
    for (bool moved = true; moved;) {
        moved = false;
        const vrSet next = vrAlpha_AA(mol, path.back()) & chain;
        for (int a = next.NextMem(-1); a >= 0 && !moved; a = next.NextMem(a))
            if (!visited.IsMem(a) && SNFindBond(mol, path.back(), a) >= 0 &&
                inside.IsMem(SNFindBond(mol, path.back(), a))) {
                path.push_back(a);
                visited.SetMem(a);
                moved = true;
            }
    }
    std::vector<vrSet> runs;
    // Runs of one element; under skeletal replacement the chain stays whole.
    for (int a : path) {
        if (runs.empty() || (!skeletal && Element(mol, runs.back().NextMem(-1)) != Element(mol, a)))
            runs.emplace_back();
        runs.back().SetMem(a);
    }
    for (const vrSet& run : runs) {
        Bridge f;
        f.atoms = run;
        f.bonds = vrJoiningBonds(mol, run);
        f.attachmentBonds = (vrAlpha_AB(mol, run) - f.bonds) & chainBonds;
        AnalyzeBridge(f, skeletal);
        if (f.kind & kPolyvalent)
            ++bridge.polyvalentCount;
        int orders = 0;
        for (int b = f.attachmentBonds.NextMem(-1); b >= 0; b = f.attachmentBonds.NextMem(b))
            orders += SNBondOrder(mol, b);
        bridge.fragmentValences[f.attachmentBonds.Count()].push_back(orders);
        bridge.fragments.push_back(std::move(f));
    }
}

void SNParentHydrideBridgedFusedRing::BuildBridges(Candidate& c, const vrSet& blockAtoms, const vrSet& blockBonds,
                                                   std::vector<Candidate>& working) const
{
    const vrMolecule& mol = *molecule;
    const vrSet& fused = c.fusedAtoms;
    const bool skeletal = c.fusedSystem->replacement;
    vrSet fusedBonds;
    for (const vrSet& bonds : c.ringBonds)
        fusedBonds += bonds;
    const vrSet bridgeAtoms = blockAtoms - fused;
    const vrSet bridgeBonds = blockBonds - fusedBonds;
    const vrSet attachment = vrAlpha_AB(mol, fused) & vrAlpha_AB(mol, bridgeAtoms) & blockBonds;
    const vrRingInfo* info = vrGetRingInfo(mol);
    const vrSet ringsInBridges = info->GetBondsRings(bridgeBonds, vrRingInfo::kWithinBonds, vrRingInfo::kSSSR);
    // A ring of bridge bonds on one atom of the fused system: a spiro union, not a bridge.
    for (int r = ringsInBridges.NextMem(-1); r >= 0; r = ringsInBridges.NextMem(r))
        if ((info->GetRing(r).atoms & fused).Count() == 1)
            ReleaseMemoryAndThrowException(working, 1236);
    std::vector<vrSet> groups;
    GetAtomGroups(mol, bridgeAtoms, bridgeBonds - attachment, groups);
    for (const vrSet& group : groups) {
        Bridge b;
        b.atoms = group;
        b.bonds = vrJoiningBonds(mol, group) & chainBonds;
        b.attachmentBonds = vrAlpha_AB(mol, group) & attachment;
        b.attachmentAtoms = vrAlpha_BA(mol, b.attachmentBonds) & fused;
        AnalyzeBridge(b, skeletal);
        // Its rings make its cyclic part (one at most); the rest are chain parts.
        const vrSet ownRings = info->GetBondsRings(b.bonds, vrRingInfo::kWithinBonds, vrRingInfo::kSSSR);
        const vrSet ringAtoms = info->GetAtoms(ownRings);
        const vrSet ringBonds = info->GetBonds(ownRings);
        std::vector<vrSet> cyclicParts, chainParts;
        GetAtomGroups(mol, ringAtoms, ringBonds, cyclicParts);
        GetAtomGroups(mol, group - ringAtoms, bridgeBonds - ringBonds - attachment, chainParts);
        if (cyclicParts.size() > 1)
            ReleaseMemoryAndThrowException(working, 1235);
        if (!cyclicParts.empty()) {
            Bridge p;
            p.atoms = cyclicParts.front();
            p.kind = kCyclic;
            for (int r = ownRings.NextMem(-1); r >= 0; r = ownRings.NextMem(r))
                if (info->GetRing(r).atoms == p.atoms) {
                    p.kind |= kOneRing;
                    break;
                }
            p.bonds = vrJoiningBonds(mol, p.atoms) & b.bonds;
            p.attachmentBonds = (vrAlpha_AB(mol, p.atoms) - p.bonds) & chainBonds;
            b.fragments.push_back(std::move(p));
        }
        // Each polyvalent fragment counts once, when the dissection makes it, so that main
        // paths, their dependents and plain bridges count alike.
        for (const vrSet& part : chainParts) {
            std::vector<Bridge> mainPaths;
            ParseBranches(part, b, mainPaths, 0, skeletal);
            if (mainPaths.empty())
                continue;
            std::sort(mainPaths.begin(), mainPaths.end(), BEST_DEPENDENT());
            std::vector<Bridge> best{mainPaths.front()};
            for (size_t k = 1; k < mainPaths.size() && Compare2BridgeCombis(mainPaths.front(), mainPaths[k]) == 2; ++k)
                best.push_back(mainPaths[k]);
            b.mainPathChoices.push_back(std::move(best));
        }
        c.bridges.push_back(std::move(b));
    }
}

void SNParentHydrideBridgedFusedRing::ParseBranches(const vrSet& part, Bridge& bridge, std::vector<Bridge>& mainPaths,
                                                    int index, bool skeletal) const
{
    const vrMolecule& mol = *molecule;
    const vrSet inside = vrJoiningBonds(mol, part);
    // The ends: its atoms bonded outside it.
    const vrSet ends = vrAlpha_BA(mol, (vrAlpha_AB(mol, part) - inside) & chainBonds) & part;
    const int e = ends.Count(), n = part.Count();
    vrSet chainEnds = ends;
    if (e > 3 || (e == 3 && n > 3)) {
        vrSet terminal;
        for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a))
            if ((vrAlpha_AA(mol, a) & part).Count() == 1)
                terminal.SetMem(a);
        if (terminal.Count() != 2) {
            // A main path between each pair of terminal ends, the rest hanging from it.
            for (int s = terminal.NextMem(-1); s >= 0; s = terminal.NextMem(s))
                for (int t = terminal.NextMem(s); t >= 0; t = terminal.NextMem(t)) {
                    Bridge m;
                    m.atoms = ShortestPathWithin(mol, s, t, part);
                    vrSet pair;
                    pair.SetMem(s);
                    pair.SetMem(t);
                    DissectChainByFragments(m, m.atoms, pair, skeletal);
                    std::vector<vrSet> branches;
                    GetAtomGroups(mol, part - m.atoms, inside - vrJoiningBonds(mol, m.atoms), branches);
                    for (size_t k = 0; k < branches.size(); ++k) {
                        Bridge d;
                        const size_t before = m.dependents.size();
                        ParseBranches(branches[k], d, m.dependents, index + static_cast<int>(k) + 1, skeletal);
                        // An unbranched branch is itself a dependent; a branched one gave its main
                        // paths.
                        if (m.dependents.size() == before && !d.fragments.empty())
                            m.dependents.push_back(std::move(d));
                    }
                    mainPaths.push_back(std::move(m));
                }
            return;
        }
        chainEnds = terminal;
    } else if (e == 3) {
        // Three atoms, all ends: the chain runs between the two outer ones.
        chainEnds = vrSet();
        for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a))
            if ((vrAlpha_AA(mol, a) & ends).Count() == 1)
                chainEnds.SetMem(a);
    }
    bridge.atoms += part;
    DissectChainByFragments(bridge, part, chainEnds, skeletal);
}

std::string SNParentHydrideBridgedFusedRing::FragmentBaseName(const Bridge& f) const
{
    const vrMolecule& mol = *molecule;
    if (IsBridgeCyclic(f.kind)) {
        // A benzene ring: its attachment positions as a phenylene's ("1,2-phenylene").
        int doubles = 0;
        for (int b = f.bonds.NextMem(-1); b >= 0; b = f.bonds.NextMem(b))
            doubles += SNBondOrder(mol, b) == 2 ? 1 : 0;
        const vrSet attached = vrAlpha_BA(mol, f.attachmentBonds) & f.atoms;
        if (!(f.kind & kOneRing) || f.atoms.Count() != 6 || (f.atoms - heteroatoms).Count() != 6 || doubles != 3 ||
            attached.Count() != 2 || f.attachmentBonds.Count() != 2)
            ThrowSNUnsupported("a ring bridge other than a benzene ring");
        const std::vector<int> ring = RingCycle(mol, f.atoms, attached.NextMem(-1));
        const int other = attached.NextMem(attached.NextMem(-1));
        const int at = static_cast<int>(std::find(ring.begin(), ring.end(), other) - ring.begin());
        return "1," + std::to_string(std::min(at, 6 - at) + 1) + "-phenylene";
    }
    const int n = f.atoms.Count();
    const int element = Element(mol, f.atoms.NextMem(-1));
    std::vector<int> orders;  // along the chain
    int multiple = 0;
    for (int b = f.bonds.NextMem(-1); b >= 0; b = f.bonds.NextMem(b))
        multiple += SNBondOrder(mol, b) > 1 ? 1 : 0;
    if (element == 6) {
        static const char* const stems[] = {"",    "meth", "eth", "prop", "but", "pent",
                                            "hex", "hept", "oct", "non",  "dec"};
        if (n > 10)
            ThrowSNUnsupported("a bridge of more than ten carbons");
        if (multiple == 0)
            return std::string(stems[n]) + "ane";
        // The chain in order, to place its multiple bonds.
        std::vector<int> chain;
        vrSet left = f.atoms;
        int at = -1;
        for (int a = f.atoms.NextMem(-1); a >= 0 && at < 0; a = f.atoms.NextMem(a))
            if ((vrAlpha_AA(mol, a) & f.atoms).Count() <= 1)
                at = a;
        while (at >= 0) {
            chain.push_back(at);
            left.SetMem(at, false);
            const vrSet next = vrAlpha_AA(mol, at) & left;
            at = next.NextMem(-1);
        }
        std::map<int, std::vector<int>> byOrder, reversed;
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            const int order = SNBondOrder(mol, SNFindBond(mol, chain[i], chain[i + 1]));
            if (order > 1) {
                byOrder[order].push_back(static_cast<int>(i) + 1);
                reversed[order].push_back(n - 1 - static_cast<int>(i));
            }
        }
        for (auto& [order, list] : reversed)
            std::sort(list.begin(), list.end());
        std::vector<int> all, allReversed;
        for (const auto& [order, list] : byOrder)
            all.insert(all.end(), list.begin(), list.end());
        for (const auto& [order, list] : reversed)
            allReversed.insert(allReversed.end(), list.begin(), list.end());
        std::sort(all.begin(), all.end());
        std::sort(allReversed.begin(), allReversed.end());
        if (allReversed < all)
            byOrder = reversed;
        std::string name = stems[n];
        bool firstGroup = true;
        for (const auto& [order, list] : byOrder) {
            const int k = static_cast<int>(list.size());
            std::string locants;
            for (int l : list)
                locants += (locants.empty() ? "" : ",") + std::to_string(l);
            if (k > 1 && firstGroup)
                name += "a";
            if (n > 2)
                name += "-" + locants + "-";
            name += (k > 1 ? GetMultiplicityPrefix(k, false) : std::string()) + (order == 2 ? "ene" : "yne");
            firstGroup = false;
        }
        // "ene" before "yne" drops its e.
        const size_t both = name.find("eney");
        if (both != std::string::npos)
            name.erase(both + 2, 1);
        return name;
    }
    if (multiple > 0) {
        if (element == 7 && n == 2)
            return "azo";
        ThrowSNUnsupported("a heteroatom bridge with a multiple bond");
    }
    const std::string count = n > 1 ? GetMultiplicityPrefix(n, false) : std::string();
    switch (element) {
    case 8:
        return count + "oxy";
    case 16:
        return count + "thio";
    case 34:
        return count + "seleno";
    case 52:
        return count + "telluro";
    case 7:
        if (n == 1)
            return "imino";
        break;
    default:
        break;
    }
    ThrowSNUnsupported(element == 7 ? std::string("a bridge of several nitrogen atoms")
                                    : "a bridge of " + GetElementName(element) + " atoms");
}

namespace {

// The locants of a chain's double bonds from its bond orders ("1,3"), and their count; false for
// a triple bond or cumulated double bonds.
bool DoubleBondLocants(const std::vector<int>& orders, std::string& locants, int& doubles)
{
    for (size_t i = 0; i < orders.size(); ++i) {
        if (orders[i] == 1)
            continue;
        if (orders[i] != 2 || (i > 0 && orders[i - 1] == 2))
            return false;
        locants += (locants.empty() ? "" : ",") + std::to_string(i + 1);
        ++doubles;
    }
    return true;
}

// The bond orders along an unbranched chain fragment from one of its end atoms.
std::vector<int> ChainOrdersFrom(const vrMolecule& mol, const Bridge& f, int start)
{
    std::vector<int> orders;
    vrSet seen;
    for (int at = start; at >= 0;) {
        seen.SetMem(at);
        int next = -1;
        for (int i = 0; i < vrNatch(mol, at) && next < 0; ++i)
            if (f.bonds.IsMem(vrBatch(mol, at, i)) && !seen.IsMem(vrAatch(mol, at, i))) {
                orders.push_back(SNBondOrder(mol, vrBatch(mol, at, i)));
                next = vrAatch(mol, at, i);
            }
        at = next;
    }
    return orders;
}

// The bridge word of an unbranched carbon chain from its bond orders, numbered from the first
// bond: "propano", "etheno", "prop[1]eno", "but[2]eno", "buta[1,3]dieno"; empty for a triple
// bond, cumulated double bonds or a chain longer than five carbons.
std::string ChainBridgeWord(const std::vector<int>& orders)
{
    static const char* const saturated[] = {"methano", "ethano", "propano", "butano", "pentano"};
    static const char* const stems[] = {"", "eth", "prop", "but", "pent"};
    const size_t n = orders.size() + 1;
    if (n > 5)
        return {};
    std::string locants;
    int doubles = 0;
    if (!DoubleBondLocants(orders, locants, doubles))
        return {};
    if (doubles == 0)
        return saturated[n - 1];
    if (n == 2)
        return "etheno";
    static const char* const counts[] = {"", "", "di", "tri"};
    if (doubles > 3)
        return {};
    return std::string(stems[n - 1]) + (doubles > 1 ? "a" : "") + "[" + locants + "]" + counts[doubles] + "eno";
}

// An unbranched carbon chain fragment with a double bond inside it and none out of it: its
// bridge word comes from its chain name ("prop[1]eno") and its numbering direction is cited.
bool IsUnsaturatedChainFragment(const vrMolecule& mol, const Bridge& f)
{
    if (IsBridgeCyclic(f.kind) || f.atoms.Count() < 3 || f.bonds.Count() != f.atoms.Count() - 1)
        return false;
    for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a))
        if (Element(mol, a) != 6)
            return false;
    for (int b = f.attachmentBonds.NextMem(-1); b >= 0; b = f.attachmentBonds.NextMem(b))
        if (SNBondOrder(mol, b) != 1)
            return false;
    bool doubled = false;
    for (int b = f.bonds.NextMem(-1); b >= 0; b = f.bonds.NextMem(b)) {
        if (SNBondOrder(mol, b) > 2)
            return false;
        doubled = doubled || SNBondOrder(mol, b) == 2;
    }
    return doubled;
}

// "prop[1]eno", "but[2]eno", "buta[1,3]dieno": the words of the unsaturated chain bridges the
// name reader reads.
bool IsChainEnoWord(const std::string& word)
{
    size_t at = std::string::npos;
    for (const char* stem : {"prop", "but", "pent"})
        if (word.rfind(stem, 0) == 0)
            at = std::strlen(stem);
    if (at == std::string::npos)
        return false;
    if (at < word.size() && word[at] == 'a')
        ++at;
    if (at >= word.size() || word[at] != '[')
        return false;
    const size_t close = word.find(']', at);
    if (close == std::string::npos || close == at + 1)
        return false;
    for (size_t i = at + 1; i < close; ++i)
        if (!((word[i] >= '1' && word[i] <= '4') || (word[i] == ',' && i + 1 < close && i > at + 1)))
            return false;
    const std::string tail = word.substr(close + 1);
    return tail == "eno" || tail == "dieno" || tail == "trieno";
}

// A carbon chain piece of a composite bridge with a double bond to the piece beside it
// (-N=CH-CH2-, -N=CH-CH=CH-) is cited as its pieces: metheno on that side, the rest as its
// bridge ("azenomethenomethano", "azenomethenoetheno", "azenomethenoprop[1]eno"); its own
// hydride name is no bridge word. The pieces from the double bond's end, the rest numbered from
// the metheno (in reversed, numbered from its far end, for a rest cited before the metheno);
// empty when the piece is not of that kind.
std::vector<std::string> MethenoChainPieces(const vrMolecule& mol, const Bridge& f, int* doubledBond,
                                            std::string* reversed = nullptr)
{
    const int n = f.atoms.Count();
    if (IsBridgeCyclic(f.kind) || n < 2 || n > 5 || f.attachmentBonds.Count() != 2 || f.bonds.Count() != n - 1)
        return {};
    for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a))
        if (Element(mol, a) != 6)
            return {};
    int doubled = -1;
    for (int b = f.attachmentBonds.NextMem(-1); b >= 0; b = f.attachmentBonds.NextMem(b))
        if (SNBondOrder(mol, b) == 2) {
            if (doubled >= 0)
                return {};
            doubled = b;
        } else if (SNBondOrder(mol, b) != 1) {
            return {};
        }
    if (doubled < 0)
        return {};
    // The chain's atoms and bond orders from the double bond's end.
    vrSet doubledSet;
    doubledSet.SetMem(doubled);
    const vrSet ends = vrAlpha_BA(mol, doubledSet) & f.atoms;
    const std::vector<int> orders = ChainOrdersFrom(mol, f, ends.NextMem(-1));
    if (static_cast<int>(orders.size()) != n - 1 || orders[0] != 1)
        return {};
    const std::vector<int> rest(orders.begin() + 1, orders.end());
    const std::string word = ChainBridgeWord(rest);
    if (word.empty())
        return {};
    if (doubledBond)
        *doubledBond = doubled;
    if (reversed)
        *reversed = ChainBridgeWord(std::vector<int>(rest.rbegin(), rest.rend()));
    return {"metheno", word};
}

// A carbon chain bridge alone, bonded to one bridgehead by a single bond and to the other by a
// double bond: its chain numbered from the single bond's end ("yl") to the double bond's
// ("ylidene"), the double bonds inside at their locants: "ethanylylidene" (-CH2-CH=),
// "propan[1]yl[3]ylidene", "prop[1]en[1]yl[3]ylidene" (-CH=CH-CH=). Empty when the chain is not
// of that kind or cannot be cited so; the single bond's end is put in singleEnd. The first piece
// of a composite bridge is numbered from its bridgehead, the double bond's end:
// "ethan[2]yl[1]ylidene", "propan[3]yl[1]ylidene".
std::string YlideneBridgeWord(const vrMolecule& mol, const Bridge& f, int* singleEnd, bool fromDoubleEnd)
{
    static const char* const stems[] = {"", "eth", "prop", "but", "pent"};
    int doubled = -1;
    if (MethenoChainPieces(mol, f, &doubled).empty())
        return {};
    // The bond orders from the single bond's end.
    vrSet single = f.attachmentBonds;
    single.SetMem(doubled, false);
    const vrSet start = vrAlpha_BA(mol, single) & f.atoms;
    std::vector<int> orders = ChainOrdersFrom(mol, f, start.NextMem(-1));
    const size_t n = orders.size() + 1;
    if (n < 2 || n > 5 || static_cast<int>(n) != f.atoms.Count() || orders.back() != 1)
        return {};
    if (singleEnd)
        *singleEnd = start.NextMem(-1);
    if (fromDoubleEnd)
        std::reverse(orders.begin(), orders.end());
    if (n == 2)
        return fromDoubleEnd ? "ethan[2]yl[1]ylidene" : "ethanylylidene";
    std::string locants;
    int doubles = 0;
    if (!DoubleBondLocants(orders, locants, doubles))
        return {};
    const std::string ends =
        fromDoubleEnd ? "[" + std::to_string(n) + "]yl[1]ylidene" : "[1]yl[" + std::to_string(n) + "]ylidene";
    if (doubles == 0)
        return std::string(stems[n - 1]) + "an" + ends;
    return std::string(stems[n - 1]) + (doubles > 1 ? "a[" : "[") + locants + "]" + (doubles > 1 ? "dien" : "en") +
        ends;
}

}  // namespace

std::string SNParentHydrideBridgedFusedRing::FragmentName(const Bridge& f, bool bivalent,
                                                          const vrSetArray* lowLocantAtoms) const
{
    // The fragment's own object names it where the assembly can ("methane", "oxy",
    // "1,2-phenylene"); the table above answers otherwise.
    std::string own;
    if (auto* named = dynamic_cast<SNNamedObject*>(f.namedObject.get())) {
        named->SetNoAttSuffix(bivalent && !f.ring);
        try {
            named->GetStructureName(f.ring, lowLocantAtoms, nullptr, nullptr);
            own = named->GetBaseName("-", "-");
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            own.clear();
        }
    }
    return own.empty() ? FragmentBaseName(f) : own;
}

void SNParentHydrideBridgedFusedRing::MakeCorrectBridgeName(const Bridge& f, const std::string& given, bool hetero,
                                                            bool notBivalent, int element, std::string& out,
                                                            bool& epiWanted)
{
    if (IsBridgeCyclic(f.kind)) {
        // "1,2-phenylene" -> "[1,2]benzeno"; a carbocycle of another size keeps its prefix form
        // with epi ("[1,3]epicyclopenta").
        size_t i = 0;
        std::string locants, word;
        while (i < given.size() && (std::isdigit(static_cast<unsigned char>(given[i])) || given[i] == ','))
            locants += given[i++];
        while (i < given.size() && !std::isalpha(static_cast<unsigned char>(given[i])))
            ++i;
        while (i < given.size() && std::isalpha(static_cast<unsigned char>(given[i])))
            word += given[i++];
        for (; locants.empty() && i < given.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(given[i])))
                while (i < given.size() && (std::isdigit(static_cast<unsigned char>(given[i])) || given[i] == ','))
                    locants += given[i++];
        for (const char* from : {"phenylene", "cyclohexane"})
            if (const size_t at = word.find(from); at != std::string::npos) {
                word.replace(at, std::strlen(from), "benzene");
                break;
            }
        std::string prefix = word;
        if (!word.empty() && IsVowelLetter(word.back()))
            word.back() = 'o';
        else
            word += "o";
        PrefixizeRingNameEnding(prefix);
        if (!hetero && element == 6 && f.atoms.Count() != 6)
            word = prefix;
        const std::string epi = word != prefix ? "" : (IsVowelLetter(word[0]) ? "ep" : "epi");
        out = "[" + locants + "]" + epi + word;
        epiWanted = false;
        return;
    }
    out = given;
    // Locants between hyphens go in brackets: "prop-1-ene" -> "prop[1]ene".
    int open = -1;
    bool digits = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '-') {
            if (open >= 0 && digits) {
                out[i] = ']';
                if (out[static_cast<size_t>(open)] == '-')
                    out[static_cast<size_t>(open)] = '[';
                open = -1;
                digits = false;
            } else if (open < 0) {
                open = static_cast<int>(i);
            }
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (open < 0 && i == 0)
                open = 0;
            digits = open >= 0;
        } else if (c != ',') {
            open = -1;
            digits = false;
        }
    }
    if (!notBivalent && !out.empty() && out.back() != 'y') {
        if (IsVowelLetter(out.back()))
            out.back() = 'o';
        else
            out += "o";
    }
    if (!out.empty() && std::isdigit(static_cast<unsigned char>(out[0])))
        out.insert(0, "[");
    epiWanted = hetero || notBivalent;
    // One carbon is "methano"; a one-atom heteroatom bridge takes epi ("epoxy", "episeleno").
    if (f.atoms.Count() == 1 && !notBivalent && element != 8 && element != 7 && element != 16 && element != 34 &&
        element != 52)
        epiWanted = false;
    // One atom between two ends that is not bivalent has a double bond to one of them: metheno.
    if (f.atoms.Count() == 1 && notBivalent && f.attachmentBonds.Count() == 2)
        epiWanted = false;
}

void SNParentHydrideBridgedFusedRing::BuildFragmentObject(Bridge& f, bool skeletal) const
{
    const vrMolecule& mol = *molecule;
    // Only a named object's parent has the assembly to name a fragment with.
    if (!owner || &owner->GetMolecule() != &mol)
        return;
    // A ring: the rings made of its bonds cover its atoms and bonds, or one ring is its bonds.
    const vrRingInfo* info = vrGetRingInfo(mol);
    const vrSet rings = info->GetBondsRings(f.bonds, vrRingInfo::kWithinBonds, vrRingInfo::kSSSR);
    vrSet ringAtoms, ringBonds;
    bool exact = false;
    for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
        ringAtoms += info->GetRing(r).atoms;
        ringBonds += info->GetRing(r).bonds;
        exact = exact || info->GetRing(r).bonds == f.bonds;
    }
    f.ring = rings.Count() > 0 && ((ringBonds == f.bonds && ringAtoms == f.atoms) || exact);
    // A ring bridge is cited by its mancude ring (benzeno), its atoms without a double bond
    // with hydro prefixes. Ring ketones in pairs take the places of its double bonds (the
    // quinone's 13,16-dione) when the hydro positions left pair along its bonds; any other
    // double bond from the ring to outside it has no place in that.
    if (IsBridgeCyclic(f.kind)) {
        int ketones = 0;
        for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a)) {
            const vrSet out = vrAlpha_AB(mol, a) - f.bonds;
            for (int b = out.NextMem(-1); b >= 0; b = out.NextMem(b)) {
                if (SNBondOrder(mol, b) == 1)
                    continue;
                const vrBond* bond = mol.GetBond(b);
                const int other = bond->GetAtom1() == a ? bond->GetAtom2() : bond->GetAtom1();
                if (SNBondOrder(mol, b) != 2 || Element(mol, other) != 8 || vrNatch(mol, other) != 1)
                    ThrowSNUnsupported("a ring bridge with a double bond to outside it");
                ++ketones;
            }
        }
        if (ketones % 2 != 0 || (ketones > 0 && !PairsAlongBonds(mol, ::RingBridgeHydroAtoms(mol, f.atoms))))
            ThrowSNUnsupported("a ring bridge with a double bond to outside it");
    }
    const int element = Element(mol, f.atoms.NextMem(-1));
    bool homogeneous = true;
    for (int a = f.atoms.NextMem(-1); a >= 0 && !skeletal; a = f.atoms.NextMem(a))
        homogeneous = homogeneous && Element(mol, a) == element;
    const bool carbocycle = f.ring && rings.Count() < 2 && homogeneous && (skeletal || element == 6);
    // A ring is named from its working copy: a carbocycle from its saturated ring (its bridge
    // name is that of the mancude ring all the same: cyclohexane gives benzeno), another ring
    // with a double bond put into it when it has none.
    if (f.ring)
        f.molecule =
            SNNamedObject::PrepareRingFusionMolecule(mol, f.atoms, carbocycle, true, &f.atomToFragment,
                                                     &f.bondToFragment, &f.fragmentToAtom, &f.fragmentToBond, &f.bonds);
    else
        f.molecule = std::make_shared<vrMolecule>(mol, f.atoms, &f.bonds, &f.atomToFragment, &f.bondToFragment,
                                                  &f.fragmentToAtom, &f.fragmentToBond);
    // Under skeletal replacement the bridge is named as its carbon skeleton; its heteroatoms
    // take replacement prefixes in front of the whole name.
    if (skeletal)
        for (int a = 0; a < f.molecule->GetNA(); ++a)
            if (f.molecule->GetAtom(a)->GetElement() != 6) {
                f.molecule->GetAtom(a)->SetElement(6);
                f.molecule->Modified();
            }
    // A large heterocyclic fragment is named from its saturated skeleton.
    if (!carbocycle && f.atoms.Count() >= 11)
        for (int b = 0; b < f.molecule->GetNB(); ++b) {
            f.molecule->GetBond(b)->SetCode(vrBondCodes::Single);
            f.molecule->Modified();
        }
    MakeFragmentObject(f);
}

void SNParentHydrideBridgedFusedRing::MakeFragmentObject(Bridge& f) const
{
    const vrMolecule& mol = *molecule;
    vrSet attached;
    const vrSet near = vrAlpha_AA(mol, f.attachmentAtoms) & f.atoms;
    for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
        attached.SetMem(f.atomToFragment[static_cast<size_t>(a)]);
    f.namedObject.reset(owner->MakeBridge(*f.molecule, attached, f.attachmentAtoms, f.fragmentToAtom, f.fragmentToBond,
                                          f.atomToFragment, f.bondToFragment, f.kind, this));
}

void SNParentHydrideBridgedFusedRing::NameFragment(Bridge& f, const vrSetArray* lowLocantAtoms, bool skeletal) const
{
    const vrMolecule& mol = *molecule;
    const bool bivalent = IsBridgeBivalent(mol, f.attachmentBonds);
    const bool hetero = f.atoms.Intersects(heteroatoms) && !skeletal;
    const int element = skeletal ? 6 : Element(mol, f.atoms.NextMem(-1));
    bool epi = false;
    MakeCorrectBridgeName(f, FragmentName(f, bivalent, lowLocantAtoms), hetero, !bivalent, element, f.bridgeName, epi);
    const std::string prefix = !epi ? std::string() : (hetero && IsVowelLetter(f.bridgeName[0]) ? "ep" : "epi");
    f.name = prefix + f.bridgeName;
    // Metheno is =CH-: a carbon bonded to three atoms of the ring block, one of them by a double
    // bond, is no such bridge, and the word would name another compound.
    if (f.bridgeName == "metheno" && f.atoms.Count() == 1 && f.attachmentBonds.Count() != 2)
        ThrowSNUnsupported("a one-carbon bridge of three bonds with a double bond");
    // Of the ring bridges the name reader knows the benzeno, the ortho pyridino and the
    // [3,4]furano bridges ("[1,2]naphthaleno" and "[2,5]pyridino" would not read back).
    if (IsBridgeCyclic(f.kind) && f.bridgeName.find("]benzeno") == std::string::npos &&
        f.bridgeName != "[2,3]pyridino" && f.bridgeName != "[3,4]pyridino" && f.bridgeName != "[3,4]furano")
        ThrowSNUnsupported("a ring bridge other than benzeno, ortho pyridino or [3,4]furano");
    // Of the unsaturated carbon chain bridges it knows etheno and the double-bonded chains of up
    // to five carbons between single bonds ("prop[1]eno", "buta[1,3]dieno"); "but[2]yno" and
    // "hex[3]ene[1,5]diyno" would not read back. (A metheno piece with a double bond beside it is
    // cited as its pieces once the composite bridge is in order.)
    if (!IsBridgeCyclic(f.kind) && element == 6 && f.bridgeName != "etheno" &&
        (skeletal || !IsUnsaturatedChainFragment(mol, f) || !IsChainEnoWord(f.bridgeName)) &&
        (skeletal || MethenoChainPieces(mol, f, nullptr).empty()))
        for (int b = f.bonds.NextMem(-1); b >= 0; b = f.bonds.NextMem(b))
            if (SNBondOrder(mol, b) > 1)
                ThrowSNUnsupported("a chain bridge with multiple bonds other than etheno");
}

void SNParentHydrideBridgedFusedRing::NameFragments(Candidate& c) const
{
    const vrMolecule& mol = *molecule;
    const vrSet& fused = c.fusedAtoms;
    const bool skeletal = c.fusedSystem->replacement;
    c.bridgeheads = vrSet();
    for (const Bridge& b : c.bridges) {
        c.bridgeAtoms += b.atoms;
        // The block's bonds outside the fused system: the bridges' own and their bonds to it.
        c.bridgeBonds += b.bonds;
        c.bridgeBonds += b.attachmentBonds;
    }
    c.bridgeheads = vrAlpha_AA(mol, c.bridgeAtoms) & fused;
    for (size_t i = 0; i < c.bridges.size(); ++i) {
        Bridge& b = c.bridges[i];
        for (size_t j = 0; j < b.fragments.size(); ++j) {
            Bridge& f = b.fragments[j];
            f.attachmentAtoms = vrAlpha_BA(mol, f.attachmentBonds) - f.atoms;
            BuildFragmentObject(f, skeletal);
            NameFragment(f, nullptr, skeletal);
        }
        b.attachmentAtoms = vrAlpha_AA(mol, b.atoms) & fused;
        // Alone, such a chain has its double bond to a bridgehead: no pieces to cite it by, but a
        // polyvalent bridge word of its own ("epiprop[1]en[1]yl[3]ylidene").
        if (b.fragments.size() == 1 && !skeletal && !MethenoChainPieces(mol, b.fragments[0], nullptr).empty()) {
            Bridge& f = b.fragments[0];
            const std::string word = YlideneBridgeWord(mol, f);
            if (word.empty())
                ThrowSNUnsupported("a chain bridge with multiple bonds other than etheno");
            f.bridgeName = word;
            f.name = "epi" + word;
        }
        if (b.fragments.size() < 2)
            continue;
        // A composite bridge: its fragments in a chain from one bridgehead to the other, cited
        // from the end the citation rules prefer.
        const size_t n = b.fragments.size();
        std::vector<size_t> ends;
        for (size_t j = 0; j < n; ++j) {
            b.fragments[j].position = static_cast<int>(j);
            if (b.fragments[j].attachmentAtoms.Intersects(b.attachmentAtoms))
                ends.push_back(j);
        }
        if (ends.size() >= 3)
            ThrowSNException(1238);
        if (ends.empty())
            ThrowSNException(1239);
        std::vector<size_t> chain{ends.front()};
        std::vector<bool> used(n, false);
        used[ends.front()] = true;
        while (chain.size() < n) {
            size_t next = n;
            for (size_t j = 0; j < n && next == n; ++j)
                if (!used[j] && b.fragments[j].attachmentBonds.Intersects(b.fragments[chain.back()].attachmentBonds))
                    next = j;
            if (next == n)
                ThrowSNException(1239);
            used[next] = true;
            chain.push_back(next);
        }
        int r = 2;
        for (size_t k = 0; k < n / 2 && r == 2; ++k)
            r = Compare2BridgesForCitation(b.fragments[chain[k]], b.fragments[chain[n - 1 - k]], mol);
        b.symmetric = r == 2;
        for (size_t k = 0; k < n; ++k)
            b.fragments[chain[r == 0 ? n - 1 - k : k]].position = static_cast<int>(k);
        std::sort(b.fragments.begin(), b.fragments.end(), COMPOSITE_MEMBERS_CHAIN());
        // Cited from the other end, each fragment after the first is named again with its atom
        // next to the fragment before it numbered low.
        // An unsaturated chain piece is numbered along the citation whatever the symmetry
        // ("(prop[1]enooxyprop[2]eno)"), the first from its bridgehead.
        for (size_t j = 0; j < n; ++j) {
            Bridge& f = b.fragments[j];
            const bool chain = !skeletal && IsUnsaturatedChainFragment(mol, f);
            if ((j == 0 || b.symmetric) && !chain)
                continue;
            const vrSet next = f.atoms & vrAlpha_AA(mol, j == 0 ? b.attachmentAtoms : b.fragments[j - 1].atoms);
            if (!f.molecule || next.Count() == 0)
                continue;
            MakeFragmentObject(f);
            vrSetArray low(1, f.molecule->GetNA());
            low[0].SetMem(f.atomToFragment[static_cast<size_t>(next.NextMem(-1))]);
            NameFragment(f, &low, skeletal);
        }
        for (size_t j = 0; j < n && !skeletal; ++j) {
            Bridge& f = b.fragments[j];
            int doubled = -1;
            std::string reversed;
            std::vector<std::string> pieces = MethenoChainPieces(mol, f, &doubled, &reversed);
            if (pieces.empty())
                continue;
            if (j + 1 < n && b.fragments[j + 1].attachmentBonds.IsMem(doubled)) {
                pieces = {reversed, pieces[0]};
            } else if (j + 1 == n &&
                       (fused.IsMem(mol.GetBond(doubled)->GetAtom1()) ||
                        fused.IsMem(mol.GetBond(doubled)->GetAtom2()))) {
                // The last piece, double-bonded to its bridgehead: its polyvalent word numbered
                // from the piece before ("(epiminoethanylylidene)").
                if (const std::string word = YlideneBridgeWord(mol, f); !word.empty()) {
                    f.name = f.bridgeName = word;
                    continue;
                }
                ThrowSNUnsupported("a chain bridge with multiple bonds other than etheno");
            } else if (j == 0 &&
                       (fused.IsMem(mol.GetBond(doubled)->GetAtom1()) ||
                        fused.IsMem(mol.GetBond(doubled)->GetAtom2()))) {
                // The first piece, double-bonded to its bridgehead, numbered from there. The name
                // reader joins after it no second such piece and no longer carbon run cited as
                // metheno with its rest ("azenomethenomethano"); a lone azeno or metheno is read.
                bool doubledAfter = false;
                for (size_t k = 1; k < n; ++k)
                    for (int x = b.fragments[k].attachmentBonds.NextMem(-1); x >= 0;
                         x = b.fragments[k].attachmentBonds.NextMem(x))
                        if (SNBondOrder(mol, x) != 1)
                            doubledAfter = doubledAfter || b.fragments[k].atoms.Count() >= 2 ||
                                vrAlpha_BA(mol, x).Intersects(fused);
                if (const std::string word = YlideneBridgeWord(mol, f, nullptr, true); !word.empty() && !doubledAfter) {
                    f.bridgeName = word;
                    f.name = "epi" + word;
                    continue;
                }
                ThrowSNUnsupported("a chain bridge with multiple bonds other than etheno");
            } else if (j == 0 || !b.fragments[j - 1].attachmentBonds.IsMem(doubled)) {
                ThrowSNUnsupported("a chain bridge with multiple bonds other than etheno");
            }
            f.name = f.bridgeName = pieces[0] + pieces[1];
        }
    }
    // A chain piece double-bonded to a bridgehead is cited only as a whole bridge of its own
    // ("epiethanylylidene") or as the last piece of a composite bridge; cited first, or
    // double-bonded at both ends, it has no word.
    for (const Bridge& b : c.bridges)
        for (const Bridge& f : b.fragments) {
            if (IsBridgeCyclic(f.kind) || f.atoms.Count() < 2)
                continue;
            bool toBridgehead = false;
            for (int x = f.attachmentBonds.NextMem(-1); x >= 0; x = f.attachmentBonds.NextMem(x))
                toBridgehead = toBridgehead || (SNBondOrder(mol, x) == 2 && vrAlpha_BA(mol, x).Intersects(fused));
            const bool end = &f == &b.fragments.back() || &f == &b.fragments.front();
            if (toBridgehead && (skeletal || !end || YlideneBridgeWord(mol, f).empty()))
                ThrowSNUnsupported("a chain bridge with multiple bonds other than etheno");
        }
    RebuildAtomFragments(c);
    // Long bridges on an unsaturated system, or holding an unsaturated ring, read as phanes,
    // which are not named this way.
    for (const Bridge& b : c.bridges) {
        bool unsaturated = c.fusedSystem->doubleBonds > 0;
        int size = 0;
        for (const Bridge& f : b.fragments) {
            size += IsBridgeCyclic(f.kind) ? 1 : f.atoms.Count();
            // A ring's own parent hydride tells: a carbocycle was named saturated, so only a
            // heterocycle that keeps its double bonds makes the bridge unsaturated here.
            if (const auto* named = dynamic_cast<const SNNamedObject*>(f.namedObject.get());
                named && IsBridgeCyclic(f.kind)) {
                const SNParentHydride& own = named->GetParentBaseChain();
                unsaturated = unsaturated || own.GetDoubleBondCount() >= 1 || own.GetTripleBondCount() >= 1;
            }
        }
        if (size >= 5 && unsaturated)
            ThrowSNException(1235);
    }
}

// ---- Comparisons ----

namespace {

// The candidates' fused systems as fusion components, or their names' components, on the rings
// of both candidates (so that a ring both hold is one ring).
class BridgingComponents {
public:
    BridgingComponents(const vrMolecule& mol, const Candidate& a, const Candidate& b)
        : mol(mol)
    {
        for (const Candidate* c : {&a, &b})
            for (const vrSet& bonds : c->ringBonds)
                if (std::find(rings.begin(), rings.end(), bonds) == rings.end())
                    rings.push_back(bonds);
    }

    // A component with the rings its atoms hold.
    COMPONENT_CANDIDATE Placed(COMPONENT_CANDIDATE c) const
    {
        c.rings = vrSet();
        c.ringSizes.assign(rings.size(), 0);
        for (size_t i = 0; i < rings.size(); ++i) {
            c.ringSizes[i] = rings[i].Count();
            if (c.atoms.Contains(vrAlpha_BA(mol, rings[i])))
                c.rings.SetMem(static_cast<int>(i));
        }
        return c;
    }

    // The whole fused system of a candidate as one component, numbered as its name numbers it.
    COMPONENT_CANDIDATE Whole(const Candidate& c) const
    {
        COMPONENT_CANDIDATE whole(mol, c.fusedAtoms);
        whole.atoms = c.fusedAtoms;
        for (const vrSet& bonds : c.ringBonds)
            whole.bonds += bonds;
        if (c.fusionParentRank == -2)
            c.fusionParentRank = SNFusionParentRank(mol, c.fusedAtoms);
        whole.parentQueryIndex = c.fusionParentRank;
        whole.isBenzoHeterocycle = c.fusedSystem->benzoHeterocycle;
        whole.rowLength = std::max(1, c.rowLength);
        whole.componentName = c.fusedSystem->name;
        const SNFusedSubsystem& system = *c.fusedSystem;
        if (!system.mappings.empty()) {
            SNComponentNumbering numbering;
            const std::vector<int>& mapping = system.mappings.front();
            for (size_t i = 0; i < mapping.size() && i < system.layout.locants.size(); ++i)
                numbering.locants[mapping[i]] = system.layout.locants[i];
            numbering.periphery.assign(
                mapping.begin(),
                mapping.begin() + std::clamp<std::ptrdiff_t>(system.layout.peripheral, 0, std::ssize(mapping)));
            whole.numberings.push_back(std::move(numbering));
        }
        whole.initialized = whole.initializedAsParent = true;
        return Placed(std::move(whole));
    }

private:
    const vrMolecule& mol;
    std::vector<vrSet> rings;  // bonds of each ring of either candidate
};

}  // namespace

int SNParentHydrideBridgedFusedRing::CompareComponentsForBridging(const vrMolecule& mol, const Candidate& a,
                                                                  const Candidate& b)
{
    // The seniority of base components: 1 for a, 0 for b.
    auto decide = [](const COMPONENT_CANDIDATE& x, const COMPONENT_CANDIDATE& y) {
        const int r = COMPONENT_CANDIDATE::CompareAsParent(&x, &y);
        return r == 1 ? 0 : r == 0 ? 1 : 2;
    };
    const BridgingComponents on(mol, a, b);
    const std::vector<COMPONENT_CANDIDATE>& p = a.fusedSystem->chosenComponents;
    const std::vector<COMPONENT_CANDIDATE>& q = b.fusedSystem->chosenComponents;
    if (p.empty() && q.empty())
        return decide(on.Whole(a), on.Whole(b));
    for (size_t k = 0; k < std::min(p.size(), q.size()); ++k)
        if (const int r = decide(on.Placed(p[k]), on.Placed(q[k])); r != 2)
            return r;
    return 2;
}

int SNParentHydrideBridgedFusedRing::CompareTwoFRSForBridging(const vrMolecule& mol, const Candidate& a,
                                                              const Candidate& b)
{
    auto differ = [](int x, int y, bool more) { return x == y ? 2 : ((x > y) == more ? 0 : 1); };
    if (int r = differ(static_cast<int>(a.ringBonds.size()), static_cast<int>(b.ringBonds.size()), true); r != 2)
        return r;
    if (int r = differ(a.fusedAtoms.Count(), b.fusedAtoms.Count(), true); r != 2)
        return r;
    auto hetero = [&](const vrSet& atoms) {
        int n = 0;
        for (int x = atoms.NextMem(-1); x >= 0; x = atoms.NextMem(x))
            n += Element(mol, x) != 6 ? 1 : 0;
        return n;
    };
    if (int r = differ(hetero(a.fusedAtoms), hetero(b.fusedAtoms), false); r != 2)
        return r;
    auto sizes = [&](const Candidate& c) {
        std::vector<int> out;
        for (const vrSet& bonds : c.ringBonds)
            out.push_back(bonds.Count());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<int> x = sizes(a), y = sizes(b);
    for (size_t k = 0; k < std::min(x.size(), y.size()); ++k)
        if (x[k] != y[k])
            return x[k] > y[k] ? 0 : 1;
    // Anthracene before phenanthrene; a row not known decides nothing.
    if (a.rowLength > 0 && b.rowLength > 0)
        if (int r = differ(a.rowLength, b.rowLength, true); r != 2)
            return r;
    if (a.fusedSystem && b.fusedSystem) {
        // The fusion locants of the two names, the number side and then the letter side: the
        // lower at the first difference while both have entries.
        for (auto side : {&SNFusedSubsystem::fusionNumberLocants, &SNFusedSubsystem::fusionLetterLocants}) {
            const std::vector<SNLocant>& p = (*a.fusedSystem).*side;
            const std::vector<SNLocant>& q = (*b.fusedSystem).*side;
            for (size_t k = 0; k < std::min(p.size(), q.size()); ++k)
                if (!(p[k] == q[k]))
                    return p[k] < q[k] ? 0 : 1;
        }
        if (int r = CompareComponentsForBridging(mol, a, b); r != 2)
            return r;
    }
    const int doubleA = a.fusedSystem ? a.fusedSystem->doubleBonds : 0;
    const int doubleB = b.fusedSystem ? b.fusedSystem->doubleBonds : 0;
    return differ(doubleA, doubleB, true);
}

int SNParentHydrideBridgedFusedRing::CompareAllBridges(const Candidate& a, const Candidate& b)
{
    if (a.polyvalentCount != b.polyvalentCount)
        return a.polyvalentCount < b.polyvalentCount ? 0 : 1;
    if (a.dependentCount != b.dependentCount)
        return a.dependentCount < b.dependentCount ? 0 : 1;
    if (a.dependentAtomCount != b.dependentAtomCount)
        return a.dependentAtomCount < b.dependentAtomCount ? 0 : 1;
    return CompareValences(a.fragmentValences, b.fragmentValences);
}

int SNParentHydrideBridgedFusedRing::Compare2BridgeCombis(const Bridge& a, const Bridge& b)
{
    // A main path with the bridges that hang on it: fewer polyvalent fragments, fewer and
    // smaller dependents, then the valence maps. The sorts call this for every pair: a path
    // without dependents is compared on its own valence map, not on a copy.
    struct Sums {
        int polyvalent = 0, dependents = 0, atoms = 0;
        std::map<int, std::vector<int>> united;
        const std::map<int, std::vector<int>>* valences = nullptr;
    };
    auto sums = [](const Bridge& x, Sums& s) {
        s.polyvalent = x.polyvalentCount;
        s.dependents = static_cast<int>(x.dependents.size());
        s.valences = &x.fragmentValences;
        if (x.dependents.empty())
            return;
        s.united = x.fragmentValences;
        for (const Bridge& d : x.dependents) {
            s.polyvalent += d.polyvalentCount;
            s.atoms += d.atoms.Count();
            Unite(s.united, d.fragmentValences);
        }
        s.valences = &s.united;
    };
    Sums p, q;
    sums(a, p);
    sums(b, q);
    for (const auto& [x, y] :
         {std::pair{p.polyvalent, q.polyvalent}, std::pair{p.dependents, q.dependents}, std::pair{p.atoms, q.atoms}})
        if (x != y)
            return x < y ? 0 : 1;
    return CompareValences(*p.valences, *q.valences);
}

bool SNParentHydrideBridgedFusedRing::BEST_ATT_LOCANTS::operator()(const Candidate& a, const Candidate& b) const
{
    return Lexless(a.locants, b.locants);
}

int SNParentHydrideBridgedFusedRing::Compare2BridgesForCitation(const Bridge& a, const Bridge& b, const vrMolecule& mol)
{
    // The heteroatoms of each side's own molecule, which skeletal replacement has made carbon.
    auto ranks = [&](const Bridge& f) {
        std::vector<int> out;
        auto add = [&](int element) {
            if (const int rank = HeteroatomRank(element); element != 6 && rank > 0)
                out.push_back(rank);
        };
        if (f.molecule)
            for (int x = 0; x < f.molecule->GetNA(); ++x)
                add(f.molecule->GetAtom(x)->GetElement());
        else
            for (int x = f.atoms.NextMem(-1); x >= 0; x = f.atoms.NextMem(x))
                add(Element(mol, x));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<int> x = ranks(a), y = ranks(b);
    if (x.empty() != y.empty())
        return x.empty() ? 0 : 1;
    if (x != y)
        return x < y ? 1 : 0;
    if (IsBridgeCyclic(a.kind) != IsBridgeCyclic(b.kind))
        return IsBridgeCyclic(a.kind) ? 1 : 0;
    if (IsBridgeCyclic(a.kind)) {
        // Two rings: a fused ring before a monocycle, more rings, more atoms, then more
        // multiple bonds of their own parents.
        auto own = [](const Bridge& f) -> const SNParentHydride& {
            const auto* named = dynamic_cast<const SNNamedObject*>(f.namedObject.get());
            if (!named)
                ThrowSNException(1239);
            const SNParentHydride& parent = named->GetParentBaseChain();
            const molecularBaseType kind = parent.GetBaseType();
            if (kind != baseTypeFusedRing && kind != baseTypeHeteroMonocycle && kind != baseTypeHydrocarbon)
                ThrowSNException(1239);
            return parent;
        };
        const SNParentHydride& x = own(a);
        const SNParentHydride& y = own(b);
        if (x.GetBaseType() != y.GetBaseType() &&
            (x.GetBaseType() == baseTypeFusedRing || y.GetBaseType() == baseTypeFusedRing))
            return x.GetBaseType() == baseTypeFusedRing ? 1 : 0;
        if (x.GetBaseType() == baseTypeFusedRing && y.GetBaseType() == baseTypeFusedRing) {
            auto rings = [](const Bridge& f) {
                const vrRingInfo* info = f.molecule ? vrGetRingInfo(*f.molecule) : nullptr;
                return info && info->GetNumRBlocks() > 0 ? info->GetRBlocksRings(0, vrRingInfo::kSSSR).Count() : 0;
            };
            if (const int m = rings(a), n = rings(b); m != n)
                return m > n ? 1 : 0;
        }
        if (a.atoms.Count() != b.atoms.Count())
            return a.atoms.Count() > b.atoms.Count() ? 1 : 0;
        if (x.GetTripleBondCount() != y.GetTripleBondCount())
            return x.GetTripleBondCount() > y.GetTripleBondCount() ? 1 : 0;
        if (x.GetDoubleBondCount() != y.GetDoubleBondCount())
            return x.GetDoubleBondCount() > y.GetDoubleBondCount() ? 1 : 0;
        return 2;
    }
    if (a.atoms.Count() != b.atoms.Count())
        return a.atoms.Count() > b.atoms.Count() ? 1 : 0;
    const std::string& p = a.GetName().name;
    const std::string& q = b.GetName().name;
    if (p != q)
        return p < q ? 1 : 0;
    return 2;
}

bool SNParentHydrideBridgedFusedRing::CompareAttLocants2(const Bridge& a, const Bridge& b)
{
    if (Lexless(b.locants, a.locants))
        return false;
    if (Lexless(a.locants, b.locants))
        return true;
    return !(a.GetName().name < b.GetName().name);
}

bool SNParentHydrideBridgedFusedRing::CompareAttLocants3(const Bridge& a, const Bridge& b)
{
    const std::string& p = a.GetName().name;
    const std::string& q = b.GetName().name;
    if (p != q)
        return p > q;
    return !Lexless(a.attachmentLocants, b.attachmentLocants);
}

// ---- Numbering ----

void SNParentHydrideBridgedFusedRing::GetPossibleChains() const
{
    numberingChoices.clear();
    fusionAtomsCache = vrSet();
    const vrMolecule& mol = *molecule;
    // A part of a named object whose parent is itself a bridged fused system is not numbered
    // again: one choice in atom order.
    if (const auto* part = dynamic_cast<const SNNamedObject*>(owner);
        part && part->IsSubset() && !part->IsSubstituent()) {
        const SNNamedObject* whole = part->GetParent();
        if (whole && whole != part && !whole->GetSiblings().empty() && whole->GetSiblings().back() &&
            whole->GetSiblings().back()->GetBaseType() == baseTypeBridgedFusedRing) {
            std::vector<int> order;
            for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
                order.push_back(a);
            numberingChoices.emplace_back(order);
            return;
        }
    }
    if (candidates.empty())
        ThrowSNException(1156);
    struct Numbered {
        std::vector<SNLocant> key;
        std::vector<SNHydrideNumberingChoice> choices;
        std::vector<std::vector<std::pair<std::string, std::vector<SNLocant>>>> attachment;
    };
    for (Candidate& c : candidates) {
        const SNFusedSubsystem& system = *c.fusedSystem;
        if (system.mappings.empty())
            ThrowSNException(1156);
        // The fused numberings that give the bridgeheads the lowest locants.
        std::vector<std::pair<std::vector<SNLocant>, size_t>> byBridgeheads;
        for (size_t k = 0; k < system.mappings.size(); ++k) {
            SNLocantMap locants;
            for (size_t i = 0; i < system.mappings[k].size(); ++i)
                locants[system.mappings[k][i]] = system.layout.locants[i];
            byBridgeheads.emplace_back(SortedLocants(locants, c.bridgeheads), k);
        }
        std::sort(byBridgeheads.begin(), byBridgeheads.end(),
                  [](const auto& x, const auto& y) { return Lexless(x.first, y.first); });
        std::map<std::vector<SNLocant>, Numbered, decltype(&Lexless)> keys(&Lexless);
        for (const auto& [heads, k] : byBridgeheads) {
            if (heads != byBridgeheads.front().first)
                break;
            const std::vector<int>& mapping = system.mappings[k];
            SNLocantMap locants;
            std::vector<int> order;
            int highest = -2;
            for (size_t i = 0; i < mapping.size(); ++i) {
                locants[mapping[i]] = system.layout.locants[i];
                order.push_back(mapping[i]);
                highest = std::max(highest, system.layout.locants[i].number);
            }
            // Each bridgehead's locant goes to the bridge of every bridge atom it is bonded to.
            RebuildAtomFragments(c);
            for (Bridge& b : c.bridges)
                b.locants.clear();
            for (int a : order) {
                if (!c.bridgeheads.IsMem(a))
                    continue;
                const vrSet into = vrAlpha_AA(mol, a) & c.bridgeAtoms;
                for (int x = into.NextMem(-1); x >= 0; x = into.NextMem(x))
                    if (const auto at = c.atomFragment.find(x); at != c.atomFragment.end())
                        c.bridges[static_cast<size_t>(at->second.first)].locants.push_back(locants.at(a));
            }
            for (Bridge& b : c.bridges)
                std::sort(b.locants.begin(), b.locants.end(), TrueGreater());
            std::sort(c.bridges.begin(), c.bridges.end(), GREATER_ATT_LOCANTS());
            RebuildAtomFragments(c);
            // Bridge atoms are numbered on from the fused system's highest number: the methano
            // carbon of 1,4-methanonaphthalene is C9.
            int next = highest;
            std::vector<std::pair<SNLocantMap, std::vector<int>>> alternatives{{locants, order}};
            std::map<std::string, std::vector<std::vector<SNLocant>>> filed;
            std::vector<std::pair<std::string, std::vector<SNLocant>>> perBridge;
            for (Bridge& b : c.bridges) {
                if (b.fragments.empty())
                    ThrowSNException(1097);
                // Start next to the highest-numbered bridgehead whose bridge neighbour leads on
                // along the bridge, else next to the lowest.
                std::vector<int> heads;
                for (int h = b.attachmentAtoms.NextMem(-1); h >= 0; h = b.attachmentAtoms.NextMem(h))
                    heads.push_back(h);
                std::sort(heads.begin(), heads.end(), [&](int x, int y) { return locants.at(y) < locants.at(x); });
                vrSet entry;
                for (int h : heads) {
                    entry = vrAlpha_AA(mol, h) & b.atoms;
                    if ((vrAlpha_AA(mol, entry) & b.atoms).Count() == 1)
                        break;
                }
                const bool backwards = entry.Intersects(b.fragments.back().atoms);
                std::vector<size_t> sequence;
                for (size_t j = 0; j < b.fragments.size(); ++j)
                    sequence.push_back(backwards ? b.fragments.size() - 1 - j : j);
                const Bridge* previous = nullptr;
                for (size_t j : sequence) {
                    const Bridge& f = b.fragments[j];
                    const vrSet from = previous ? (previous->attachmentAtoms & f.atoms) : (entry & f.atoms);
                    // Each retained way: the atoms in numbering order with their locants.
                    std::vector<std::pair<std::vector<int>, std::vector<SNLocant>>> ways;
                    std::vector<std::vector<int>> directions;
                    const SNParentHydride* own = IsBridgeCyclic(f.kind) ? OwnRingParent(f) : nullptr;
                    if (!IsBridgeCyclic(f.kind)) {
                        directions.emplace_back();
                        vrSet numbered;
                        for (int at = from.NextMem(-1); at >= 0;) {
                            directions.back().push_back(at);
                            numbered.SetMem(at);
                            at = ((vrAlpha_AA(mol, at) & f.atoms) - numbered).NextMem(-1);
                        }
                    } else if (own) {
                        // Numbered as its own parent numbers it, on from the highest number.
                        ways = BridgeRingOwnDirections(mol, f, *own, from.NextMem(-1),
                                                       system.replacement ? vrSet() : heteroatoms);
                        if (ways.empty())
                            ThrowSNException(1156);
                        for (auto& [atoms, given] : ways)
                            for (SNLocant& locant : given)
                                locant = SNLocant(next + locant.number, locant.appendage);
                    } else {
                        // The ring from its entry atom either way: its heteroatoms low, then its
                        // attachment atoms; both ways stay on a tie.
                        const std::vector<int> one = RingCycle(mol, f.atoms, from.NextMem(-1));
                        std::vector<int> other{one.front()};
                        other.insert(other.end(), one.rbegin(), one.rend() - 1);
                        const vrSet attached = vrAlpha_AA(mol, f.attachmentAtoms) & f.atoms;
                        auto rank = [&](const std::vector<int>& ring) {
                            std::vector<int> hetero, attachments;
                            for (size_t k = 0; k < ring.size(); ++k) {
                                if (heteroatoms.IsMem(ring[k]) && !system.replacement)
                                    hetero.push_back(static_cast<int>(k));
                                if (attached.IsMem(ring[k]))
                                    attachments.push_back(static_cast<int>(k));
                            }
                            return std::make_pair(hetero, attachments);
                        };
                        const auto x = rank(one), y = rank(other);
                        if (!(y < x))
                            directions.push_back(one);
                        if (!(x < y))
                            directions.push_back(other);
                    }
                    for (const std::vector<int>& direction : directions) {
                        std::vector<SNLocant> plain;
                        for (size_t k = 0; k < direction.size(); ++k)
                            plain.emplace_back(next + 1 + static_cast<int>(k), "");
                        ways.emplace_back(direction, std::move(plain));
                    }
                    std::vector<std::pair<SNLocantMap, std::vector<int>>> extended;
                    for (const auto& [map, atoms] : alternatives)
                        for (const auto& [direction, given] : ways) {
                            auto grown = std::make_pair(map, atoms);
                            for (size_t k = 0; k < direction.size(); ++k) {
                                grown.first[direction[k]] = given[k];
                                grown.second.push_back(direction[k]);
                            }
                            extended.push_back(std::move(grown));
                        }
                    alternatives = std::move(extended);
                    for (const SNLocant& locant : ways.front().second)
                        next = std::max(next, locant.number);
                    previous = &f;
                }
                auto endLocants = [&](const Bridge& f) {
                    return BridgeEndLocants(mol, b, f, alternatives.front().first);
                };
                std::vector<SNLocant> cited = endLocants(b.fragments.front());
                if (b.fragments.size() > 1) {
                    const std::vector<SNLocant> last = endLocants(b.fragments.back());
                    std::vector<SNLocant> reversed = last;
                    reversed.insert(reversed.end(), cited.begin(), cited.end());
                    cited.insert(cited.end(), last.begin(), last.end());
                    if (b.symmetric && Lexless(reversed, cited))
                        cited = reversed;
                }
                filed[b.GetName().name].push_back(cited);
                perBridge.emplace_back(b.GetName().name, cited);
            }
            std::vector<SNLocant> key;
            for (auto& [name, lists] : filed) {
                std::sort(lists.begin(), lists.end(), Lexless);
                for (const auto& list : lists)
                    key.insert(key.end(), list.begin(), list.end());
            }
            Numbered& entry = keys[key];
            entry.key = key;
            for (const auto& [map, atoms] : alternatives)
                entry.choices.emplace_back(map, atoms, nullptr);
            entry.attachment.push_back(perBridge);
        }
        const Numbered& best = keys.begin()->second;
        c.locants = best.key;
        // Bridges of one name take that name's lists in ascending order.
        std::map<std::string, std::vector<std::vector<SNLocant>>> lists;
        for (const auto& [name, list] : best.attachment.front())
            lists[name].push_back(list);
        for (auto& [name, l] : lists)
            std::sort(l.begin(), l.end(), Lexless);
        std::map<std::string, size_t> taken;
        for (Bridge& b : c.bridges)
            b.attachmentLocants = lists[b.GetName().name][taken[b.GetName().name]++];
        c.numberingChoices.assign(best.choices.begin(), best.choices.end());
    }
    std::stable_sort(candidates.begin(), candidates.end(), BEST_ATT_LOCANTS());
    size_t keep = 1;
    while (keep < candidates.size() && candidates[keep].locants == candidates.front().locants)
        ++keep;
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(keep), candidates.end());
    for (Candidate& c : candidates) {
        for (const vrSet& r : c.ringBonds)
            for (const vrSet& s : c.ringBonds) {
                if (&r == &s)
                    continue;
                const vrSet shared = r & s;
                if (shared.Count() == 1)
                    fusionAtomsCache += vrAlpha_BA(mol, shared);
            }
        std::sort(c.bridges.begin(), c.bridges.end(), BEST_ATT_LOCANTS3());
        RebuildAtomFragments(c);
        // Heteroatoms of the bridges low, then the bridge atoms next to the bridgeheads.
        SNNumberingChoices choices(c.numberingChoices.begin(), c.numberingChoices.end());
        const vrSet bridgeHetero = c.fusedSystem->replacement ? vrSet() : c.bridgeAtoms & heteroatoms;
        for (const vrSet& atoms : {bridgeHetero, c.bridgeAtoms & vrAlpha_AA(mol, c.bridgeheads)}) {
            if (atoms.Count() == 0 || choices.size() < 2)
                continue;
            std::vector<std::pair<std::vector<SNLocant>, const SNHydrideNumberingChoice*>> lists;
            for (const SNHydrideNumberingChoice& choice : choices)
                lists.emplace_back(SortedLocants(choice.GetAtomLocants(), atoms), &choice);
            std::vector<SNLocant> lowest = lists.front().first;
            for (const auto& [list, choice] : lists)
                if (Lexless(list, lowest))
                    lowest = list;
            SNNumberingChoices kept;
            for (const auto& [list, choice] : lists)
                if (list == lowest)
                    kept.push_back(*choice);
            choices = std::move(kept);
        }
        c.numberingChoices = choices;
        numberingChoices.insert(numberingChoices.end(), choices.begin(), choices.end());
    }
    // A ring assembly of bridged fused components is numbered along its chain of components,
    // each numbered as its own parent.
    if (IsRingAssembly() && GetNumRingBlocks() >= 2)
        GetPossibleRingAssemblyChains();
    numberingChoiceCount = static_cast<int>(numberingChoices.size());
}

void SNParentHydrideBridgedFusedRing::RemoveDeprecatedNumChoices() const
{
    GetNumberingChoices();
    if (candidates.size() <= 1 || static_cast<int>(numberingChoices.size()) == numberingChoiceCount)
        return;
    std::vector<FRS_AND_BRIDGES> kept;
    for (FRS_AND_BRIDGES& c : candidates) {
        bool holds = false;
        for (const SNHydrideNumberingChoice& mine : c.numberingChoices)
            for (const SNHydrideNumberingChoice& left : numberingChoices)
                holds = holds || mine.GetAtomOrder() == left.GetAtomOrder();
        if (holds)
            kept.push_back(std::move(c));
    }
    candidates = std::move(kept);
    numberingChoiceCount = static_cast<int>(numberingChoices.size());
    bridgeAtomsCache = bridgeheadAtomsCache = chainBridgeAtomsCache = vrSet();
}

// ---- Atom queries ----

const SNParentHydrideBridgedFusedRing::FRS_AND_BRIDGES*
SNParentHydrideBridgedFusedRing::CandidateOf(const SNHydrideNumberingChoice* choice) const
{
    if (!choice)
        return nullptr;
    for (const Candidate& c : candidates)
        for (const SNHydrideNumberingChoice& mine : c.numberingChoices)
            if (mine.GetAtomOrder() == choice->GetAtomOrder())
                return &c;
    return nullptr;
}

const vrSet& SNParentHydrideBridgedFusedRing::GetBridgeAtoms() const
{
    RemoveDeprecatedNumChoices();
    if (bridgeAtomsCache.Count() == 0 && !candidates.empty())
        for (const Bridge& b : candidates.front().bridges)
            bridgeAtomsCache += b.atoms;
    return bridgeAtomsCache;
}

const vrSet& SNParentHydrideBridgedFusedRing::GetBridgeheadAtoms() const
{
    RemoveDeprecatedNumChoices();
    if (bridgeheadAtomsCache.Count() == 0 && !candidates.empty())
        for (const Bridge& b : candidates.front().bridges)
            bridgeheadAtomsCache += b.attachmentAtoms;
    return bridgeheadAtomsCache;
}

const vrSet& SNParentHydrideBridgedFusedRing::GetChainBridgeAtoms() const
{
    if (chainBridgeAtomsCache.Count() == 0 && !candidates.empty())
        for (const Bridge& b : candidates.front().bridges)
            for (const Bridge& f : b.fragments)
                if (!IsBridgeCyclic(f.kind))
                    chainBridgeAtomsCache += f.atoms;
    return chainBridgeAtomsCache;
}

const vrSet& SNParentHydrideBridgedFusedRing::GetFusionAtoms() const
{
    // Filled with the numberings: atoms of bonds that are the only bond two rings share.
    GetNumberingChoices();
    return fusionAtomsCache;
}

const vrSet& SNParentHydrideBridgedFusedRing::GetInteriorAtoms() const { return interiorAtoms; }

vrSet SNParentHydrideBridgedFusedRing::GetChainBridgeAtoms(const SNHydrideNumberingChoice* choice) const
{
    if (!choice)
        return GetChainBridgeAtoms();
    vrSet out;
    if (const Candidate* c = CandidateOf(choice))
        for (const Bridge& b : c->bridges)
            for (const Bridge& f : b.fragments)
                out += f.atoms;
    return out;
}

vrSet SNParentHydrideBridgedFusedRing::GetBridgeheadAtoms(const SNHydrideNumberingChoice* choice) const
{
    if (!choice)
        return GetBridgeheadAtoms();
    vrSet out;
    if (const Candidate* c = CandidateOf(choice))
        for (const Bridge& b : c->bridges)
            out += b.attachmentAtoms;
    return out;
}

vrSet SNParentHydrideBridgedFusedRing::GetFusionAtoms(const SNHydrideNumberingChoice* choice) const
{
    if (!choice)
        return GetFusionAtoms();
    const Candidate* c = CandidateOf(choice);
    if (!c)
        return vrSet();
    vrSet out;
    for (const vrSet& r : c->ringBonds)
        for (const vrSet& s : c->ringBonds)
            if (&r != &s && (r & s).Count() == 1)
                out += vrAlpha_BA(*molecule, r & s);
    return out;
}

vrSet SNParentHydrideBridgedFusedRing::GetInteriorAtoms(const SNHydrideNumberingChoice*) const { return vrSet(); }

const vrSet* SNParentHydrideBridgedFusedRing::GetBaseRingSet(const SNHydrideNumberingChoice* choice) const
{
    // The blocks of an assembly are numbered as parents of their own, with no one fused system.
    if (IsRingAssembly() && GetNumRingBlocks() >= 2)
        ThrowSNException(1015);
    const Candidate* c = CandidateOf(choice);
    if (!c)
        return nullptr;
    // The rings of the candidate's fused system, as the ring perception numbers them now.
    const vrRingInfo* info = vrGetRingInfo(*molecule);
    baseRingSetCache.clear();
    for (const vrSet& bonds : c->ringBonds) {
        int found = -1;
        for (int r = 0; r < info->GetNumRings() && found < 0; ++r)
            if (info->GetRing(r).bonds == bonds)
                found = r;
        if (found < 0)
            return nullptr;
        baseRingSetCache.SetMem(found);
    }
    return &baseRingSetCache;
}

bool SNParentHydrideBridgedFusedRing::HoldBaseRings() const
{
    const vrRingInfo* info = vrGetRingInfo(*molecule);
    if (compositeLevel == 0 || info->GetCompositeLevel() > 0)
        return false;
    bool timedOut = false;
    info->GetCompositeRings(compositeLevel, &timedOut, 0);
    if (timedOut) {
        info->RemoveCompositeRings();
        ThrowSNException(1226);
    }
    return true;
}

void SNParentHydrideBridgedFusedRing::ReleaseBaseRings() const { vrGetRingInfo(*molecule)->RemoveCompositeRings(); }

vrSet SNParentHydrideBridgedFusedRing::RingBridgeHydroAtoms(const SNHydrideNumberingChoice& choice) const
{
    const Candidate* c = CandidateOf(&choice);
    return c ? ::RingBridgeHydroAtoms(*molecule, *c) : vrSet();
}

bool SNParentHydrideBridgedFusedRing::UseIndicatedHydrogen() const
{
    return useIndicatedHydrogen && SNParentHydrideRing::UseIndicatedHydrogen();
}

// ---- Hydrogenation of the fused system ----

const SNHydrideNumberingChoice* SNParentHydrideBridgedFusedRing::PlacedFirstChoice() const
{
    // An owner that cites no indicated hydrogen has none placed, nor hydro prefixes.
    if (GetNumberingChoices().empty() || !UseIndicatedHydrogen())
        return nullptr;
    numberingChoices.front().AssignIndicatedHydrogens(this);
    return &numberingChoices.front();
}

const SNParentHydrideBridgedFusedRing::FRS_AND_BRIDGES* SNParentHydrideBridgedFusedRing::FirstCandidate() const
{
    RemoveDeprecatedNumChoices();
    if (const Candidate* c = numberingChoices.empty() ? nullptr : CandidateOf(&numberingChoices.front()))
        return c;
    return candidates.empty() ? nullptr : &candidates.front();
}

int SNParentHydrideBridgedFusedRing::GetIndicatedHydrogenAtom() const
{
    const SNHydrideNumberingChoice* first = PlacedFirstChoice();
    return first ? first->GetPrefixIndicatedHydrogenAtoms().NextMem(-1) : -1;
}

std::vector<int> SNParentHydrideBridgedFusedRing::GetIndicatedHydrogenAtoms() const
{
    std::vector<int> atoms;
    if (const SNHydrideNumberingChoice* first = PlacedFirstChoice()) {
        const vrSet& prefix = first->GetPrefixIndicatedHydrogenAtoms();
        for (int a = prefix.NextMem(-1); a >= 0; a = prefix.NextMem(a))
            atoms.push_back(a);
    }
    return atoms;
}

vrSet SNParentHydrideBridgedFusedRing::GetAddedHydrogenAtoms() const
{
    const SNHydrideNumberingChoice* first = PlacedFirstChoice();
    return first ? first->GetSuffixIndicatedHydrogenAtoms() : vrSet();
}

vrSet SNParentHydrideBridgedFusedRing::GetHydroAtoms() const
{
    const SNHydrideNumberingChoice* first = FirstCandidate() ? PlacedFirstChoice() : nullptr;
    return first ? first->GetHydroAtoms() : vrSet();
}

bool SNParentHydrideBridgedFusedRing::IsNameable() const
{
    const Candidate* c = FirstCandidate();
    return c && c->fusedSystem->nameable;
}

bool SNParentHydrideBridgedFusedRing::NeedsSeveralIndicatedHydrogens() const
{
    const Candidate* c = FirstCandidate();
    return c && c->fusedSystem->severalIndicated != 0 && GetIndicatedHydrogenAtoms().empty();
}

void SNParentHydrideBridgedFusedRing::SetKetonesArePrefixes(bool prefixes)
{
    // The numberings place their hydrogen again for the state now in use.
    if (prefixes != ketonePrefixes)
        for (SNHydrideNumberingChoice& choice : numberingChoices)
            choice.ForgetIndicatedHydrogens();
    ketonePrefixes = prefixes;
    for (Candidate& c : candidates)
        if (c.fusedSystem && !c.fusedSystem->ketoneOxygens.IsEmpty()) {
            auto system = std::make_shared<SNFusedSubsystem>(*c.fusedSystem);
            system->Use(prefixes ? system->oxoState : system->suffixState);
            c.fusedSystem = std::move(system);
        }
}

vrSet SNParentHydrideBridgedFusedRing::GetKetoneOxygens() const
{
    const Candidate* c = FirstCandidate();
    return c && c->fusedSystem ? c->fusedSystem->ketoneOxygens : vrSet();
}

void SNParentHydrideBridgedFusedRing::FindLowestIndicatedHydrogen()
{
    if (GetNumberingChoices().size() < 2)
        return;
    // Only where every numbering cites indicated hydrogen.
    std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
    for (SNHydrideNumberingChoice& choice : numberingChoices) {
        choice.AssignIndicatedHydrogens(this);
        if (const vrSet& prefix = choice.GetPrefixIndicatedHydrogenAtoms(); !prefix.IsEmpty()) {
            const std::vector<SNLocant> sorted = SortedLocants(choice.GetAtomLocants(), prefix);
            lists.emplace_back(&choice, std::list<SNLocant>(sorted.begin(), sorted.end()));
        }
    }
    if (lists.size() == numberingChoices.size())
        FilterByLists(lists, nullptr);
}

void SNParentHydrideBridgedFusedRing::FindLowestHydro()
{
    if (GetNumberingChoices().size() < 2)
        return;
    std::vector<std::pair<const SNHydrideNumberingChoice*, std::list<SNLocant>>> lists;
    // Added hydrogen comes before the hydro prefixes, as on a fused parent.
    if (const Candidate* c = FirstCandidate(); c && !c->fusedSystem->indicatedWithAdded.empty()) {
        for (SNHydrideNumberingChoice& choice : numberingChoices) {
            choice.AssignIndicatedHydrogens(this);
            const std::vector<SNLocant> sorted =
                SortedLocants(choice.GetAtomLocants(), choice.GetSuffixIndicatedHydrogenAtoms());
            lists.emplace_back(&choice, std::list<SNLocant>(sorted.begin(), sorted.end()));
        }
        FilterByLists(lists, nullptr);
        lists.clear();
        if (GetNumberingChoices().size() < 2)
            return;
    }
    for (SNHydrideNumberingChoice& choice : numberingChoices) {
        if (!CandidateOf(&choice))
            return;
        choice.AssignIndicatedHydrogens(this);
        const std::vector<SNLocant> sorted = SortedLocants(choice.GetAtomLocants(), choice.GetHydroAtoms());
        lists.emplace_back(&choice, std::list<SNLocant>(sorted.begin(), sorted.end()));
    }
    FilterByLists(lists, nullptr);
}

// ---- Name ----

const std::string& SNParentHydrideBridgedFusedRing::GetName(bool&, bool& second, std::string&, std::string&,
                                                            std::string&)
{
    second = false;
    RemoveDeprecatedNumChoices();
    if (candidates.empty())
        ThrowSNException(1156);
    const Candidate& c = candidates.front();
    const std::string& fusedName = c.fusedSystem->name;
    // The bridges arrive in citation order; equal names next to each other make one group.
    std::string text;
    const std::vector<Bridge>& bridges = c.bridges;
    size_t i = 0;
    while (i < bridges.size()) {
        size_t j = i + 1;
        while (j < bridges.size() && bridges[j].GetName().name == bridges[i].GetName().name)
            ++j;
        const size_t group = j - i;
        const Bridge& b = bridges[i];
        const std::string& prefix = b.GetName().name;
        std::string locants;
        for (size_t k = i; k < j; ++k) {
            const std::string one = LocantText(bridges[k].attachmentLocants);
            if (!one.empty())
                locants += (locants.empty() ? "" : ":") + one;
        }
        const Bridge& first = b.fragments.front();
        const bool metheno = first.atoms.Count() == 1 && first.attachmentBonds.Count() == 2;
        const bool composite = b.fragments.size() > 1 || (IsBridgePolyValent(first.kind) && !metheno);
        const bool enclose = composite || (group > 1 && !StartsWithLetter(prefix));
        std::string multiplier;
        if (group > 1)
            multiplier = b.fragments.size() > 1 || !StartsWithLetter(prefix)
                ? GetKisMultiplicityPrefix(static_cast<int>(group))
                : GetMultiplicityPrefix(static_cast<int>(group), false);
        std::string separator;
        if (j < bridges.size())
            separator = "-";
        else if (!fusedName.empty() &&
                 (std::isdigit(static_cast<unsigned char>(fusedName[0])) || fusedName.rfind("<i>", 0) == 0))
            separator = "-";
        text += (locants.empty() ? std::string() : locants + "-") + multiplier + (enclose ? "(" : "") + prefix +
            (enclose ? ")" : "") + separator;
        i = j;
    }
    name = text + fusedName;
    // A fused system named by replacement: every heteroatom of the whole system, the bridges'
    // too, is cited by its prefix in front ("13-oxa-3a1-bora-1,3-methanophenalene").
    if (UseSkeletalReplacement())
        if (const auto* named = dynamic_cast<const SNNamedObject*>(owner)) {
            vrSet atoms = heteroatoms;
            bool ending = true;
            std::string prefixes = named->NameHeteroatoms(atoms, true, false, ending, true);
            if (!prefixes.empty() && !name.empty() &&
                (std::isdigit(static_cast<unsigned char>(name[0])) || name.rfind("<i>", 0) == 0))
                prefixes += "-";
            name = prefixes + name;
        }
    return name;
}

bool SNParentHydrideBridgedFusedRing::UseSkeletalReplacement() const
{
    return !candidates.empty() && candidates.front().fusedSystem && candidates.front().fusedSystem->replacement;
}
