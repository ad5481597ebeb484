// Von Baeyer numbering. The main ring candidates are the largest rings of the system with the
// fewest branched atoms outside them; the bridges across each are found from its bridgeheads and
// grouped by the bridgeheads they join, and the groups give the possible sets of bridges. Every
// main bridge of a set that may be chosen, and each start of the numbering (a main bridgehead,
// the longer segment first), gives a numbering and its descriptor; those of the best descriptor
// are kept for the lowest-locant rules.

#include "sn_parentHydrideBridgedRing.h"

#include "sn_exception.h"
#include "sn_numerals.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

std::vector<int> Members(const vrSet& s)
{
    std::vector<int> out;
    vrSetToVector(s, out);
    return out;
}

int Lowest(const vrSet& s) { return s.NextMem(-1); }

int Highest(const vrSet& s)
{
    int last = -1;
    for (int i = s.NextMem(-1); i >= 0; i = s.NextMem(i))
        last = i;
    return last;
}

// Position of each numbered atom, 1 first.
using Positions = std::map<int, int>;

int PositionOf(const Positions& at, int atom)
{
    const auto found = at.find(atom);
    return found == at.end() ? SNParentHydrideBridgedRing::kUnnumbered : found->second;
}

void SetLocants(SNParentHydrideBridgedRing::BRIDGE_INFO& bridge, const Positions& at)
{
    const int one = PositionOf(at, Lowest(bridge.bridgeheads));
    const int two = PositionOf(at, Highest(bridge.bridgeheads));
    bridge.lowLocant = std::min(one, two);
    bridge.highLocant = std::max(one, two);
}

// Appends the bridge's atoms from the end that equals `from`, skipping its bridgeheads.
void AppendBridge(const SNParentHydrideBridgedRing::BRIDGE_INFO& bridge, int from, std::vector<int>& order,
                  Positions& at)
{
    const std::vector<int>& path = bridge.path;
    const bool forward = !path.empty() && path.front() == from;
    for (size_t k = 0; k < path.size(); ++k) {
        const int atom = forward ? path[k] : path[path.size() - 1 - k];
        if (bridge.bridgeheads.IsMem(atom) || at.count(atom))
            continue;
        order.push_back(atom);
        at[atom] = static_cast<int>(order.size());
    }
}

}  // namespace

// ---- Orders ----

bool SNParentHydrideBridgedRing::MAINRING_CANDIDATE::BEST_MAINRING::operator()(const MAINRING_CANDIDATE& a,
                                                                               const MAINRING_CANDIDATE& b) const
{
    if (a.size != b.size)
        return a.size > b.size;
    if (a.branching != b.branching)
        return a.branching < b.branching;
    if (a.ringHeteroatoms != b.ringHeteroatoms)
        return a.ringHeteroatoms > b.ringHeteroatoms;
    return a.multipleBonds > b.multipleBonds;
}

bool SNParentHydrideBridgedRing::BRIDGE_INFO::operator==(const BRIDGE_INFO& o) const
{
    return atoms.Count() == o.atoms.Count() && asymmetry == o.asymmetry && isDependent == o.isDependent;
}

bool SNParentHydrideBridgedRing::BRIDGE_INFO::BEST_MAINBRIDGE::operator()(const BRIDGE_INFO& a,
                                                                          const BRIDGE_INFO& b) const
{
    if (a.isDependent != b.isDependent)
        return !a.isDependent;
    if (a.atoms.Count() != b.atoms.Count())
        return a.atoms.Count() > b.atoms.Count();
    return a.asymmetry < b.asymmetry;
}

bool SNParentHydrideBridgedRing::BRIDGE_INFO::SORT_SECONDARY_BRIDGES::operator()(const BRIDGE_INFO& a,
                                                                                 const BRIDGE_INFO& b) const
{
    if (a.isMain != b.isMain)
        return a.isMain;
    if (a.isDependent != b.isDependent)
        return !a.isDependent;
    if (a.atoms.Count() != b.atoms.Count())
        return a.atoms.Count() > b.atoms.Count();
    if (a.lowLocant != b.lowLocant)
        return a.lowLocant < b.lowLocant;
    return a.highLocant < b.highLocant;
}

bool SNParentHydrideBridgedRing::BRIDGED_RING::operator<(const BRIDGED_RING& o) const
{
    if (mainBridge != o.mainBridge)
        return mainBridge > o.mainBridge;
    if (rings != o.rings)
        return rings < o.rings;
    if (largerBranch != o.largerBranch)
        return largerBranch < o.largerBranch;
    const size_t n = std::min(secondarySizes.size(), o.secondarySizes.size());
    for (size_t i = 0; i < n; ++i)
        if (secondarySizes[i] != o.secondarySizes[i])
            return secondarySizes[i] > o.secondarySizes[i];
    for (size_t i = 0; i < n; ++i)
        if (secondaryLocants[i] != o.secondaryLocants[i])
            return secondaryLocants[i] < o.secondaryLocants[i];
    return false;
}

bool SNParentHydrideBridgedRing::BRIDGED_RING::operator==(const BRIDGED_RING& o) const
{
    if (mainBridge != o.mainBridge || rings != o.rings || largerBranch != o.largerBranch ||
        secondarySizes.size() != o.secondarySizes.size())
        return false;
    return secondarySizes == o.secondarySizes && secondaryLocants == o.secondaryLocants;
}

// ---- Construction and ring analysis ----

SNParentHydrideBridgedRing::SNParentHydrideBridgedRing(const SNParentOwner* owner, const vrSet& atoms,
                                                       molecularBaseType kind)
    : SNParentHydrideRing(owner, atoms, kind)
{
}

SNParentHydrideBridgedRing::SNParentHydrideBridgedRing(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                                       molecularBaseType kind)
    : SNParentHydrideRing(owner, sequences, kind)
{
}

void SNParentHydrideBridgedRing::UpdateChainData()
{
    SNParentHydrideRing::UpdateChainData();
    skeletalReplacement = heteroatoms.Count() > 0 && heteroatoms != chainAtoms;
    AnnexMainRingInBridgedSystem();
}

void SNParentHydrideBridgedRing::AnnexMainRingInBridgedSystem()
{
    const vrMolecule& mol = *molecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    bridgeheadAtoms = vrSet();
    mainRingCandidates.clear();
    bridgeCombinations.clear();
    const int block = GetRingBlocks().NextMem(-1);
    if (block < 0)
        ThrowSNException(1151);
    const vrSet systemBonds = chainBonds & rings->GetRBlocksBonds(block);
    const vrSet systemAtoms = chainAtoms & rings->GetRBlocksAtoms(block);
    vrSet systemHeteroatoms;
    for (int a = systemAtoms.NextMem(-1); a >= 0; a = systemAtoms.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 6)
            systemHeteroatoms.SetMem(a);

    // A benzene ring of the system is no refusal: its von Baeyer name with the double bonds of its
    // Kekule form of lowest locants (tricyclo[8.2.2.2<sup>4,7</sup>]hexadeca-...-hexaene) is the
    // name of a cyclophane group and of a system that no fused name bridges.
    bridgeheadAtoms = systemAtoms & (rings->BridgeheadAtoms() + rings->FusionAtoms());

    // Main ring candidates: every ring of the block, composite ones included, each bond set once.
    const bool hadComposites = !rings->CompositeRings().IsEmpty();
    bool timedOut = false;
    rings->GenerateCompositeRings(100000, &timedOut, 500, false);
    const std::vector<int> all = Members(rings->GetRBlocksRings(block, vrRingInfo::kAllRings));
    std::vector<bool> marked(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const vrRingInfo::vrRing& one = rings->GetRing(all[i]);
            const vrRingInfo::vrRing& two = rings->GetRing(all[j]);
            const bool oneHolds = one.bonds.Count() >= two.bonds.Count() && one.bonds.Contains(two.bonds);
            const bool twoHolds = !oneHolds && two.bonds.Count() > one.bonds.Count() && two.bonds.Contains(one.bonds);
            if (!oneHolds && !twoHolds)
                continue;
            const vrRingInfo::vrRing& containing = oneHolds ? one : two;
            const vrRingInfo::vrRing& contained = oneHolds ? two : one;
            if (!vrAlpha_BB(mol, containing.bonds - contained.bonds).Intersects(contained.bonds))
                marked[oneHolds ? i : j] = true;
        }
    // The rings by their index; composite rings made here are dropped again below.
    std::map<int, vrRingInfo::vrRing> candidateRings;
    for (size_t i = 0; i < all.size(); ++i) {
        const vrRingInfo::vrRing& ring = rings->GetRing(all[i]);
        if (marked[i] || !systemAtoms.Contains(ring.atoms))
            continue;
        MAINRING_CANDIDATE candidate;
        candidate.ring = all[i];
        candidate.size = ring.Size();
        candidate.ringHeteroatoms = (ring.atoms & systemHeteroatoms).Count();
        for (int b = ring.bonds.NextMem(-1); b >= 0; b = ring.bonds.NextMem(b))
            candidate.multipleBonds += SNBondOrder(mol, b) > 1 ? 1 : 0;
        const vrSet outside = systemAtoms - ring.atoms;
        for (int a = outside.NextMem(-1); a >= 0; a = outside.NextMem(a)) {
            const int neighbours = (vrAlpha_AA(mol, a) & systemAtoms).Count();
            if (neighbours <= 1)
                ThrowSNException(1153);
            if (neighbours >= 3)
                candidate.branching += neighbours - 2;
        }
        candidateRings.emplace(all[i], ring);
        mainRingCandidates.push_back(candidate);
    }
    if (!hadComposites)
        rings->RemoveCompositeRings();
    std::sort(mainRingCandidates.begin(), mainRingCandidates.end(), MAINRING_CANDIDATE::BEST_MAINRING());
    if (mainRingCandidates.empty())
        ThrowSNException(1151);
    // Every ring of the largest size stays: a ring that leaves a branched bridge outside may
    // still be divided more evenly by its main bridge (tetracyclo[4.3.1.0<sup>3,9</sup>...],
    // not [6.1.1...]), and the descriptors decide.
    const MAINRING_CANDIDATE first = mainRingCandidates.front();
    mainRingCandidates.erase(std::find_if(mainRingCandidates.begin(), mainRingCandidates.end(),
                                          [&](const MAINRING_CANDIDATE& c) { return c.size != first.size; }),
                             mainRingCandidates.end());
    for (size_t p = 0; p < mainRingCandidates.size(); ++p)
        bridgeCombinations[static_cast<int>(p)] =
            FindBridgeCombinations(candidateRings.at(mainRingCandidates[p].ring), systemAtoms, systemBonds);
}

std::vector<std::vector<SNParentHydrideBridgedRing::BRIDGE_INFO>>
SNParentHydrideBridgedRing::FindBridgeCombinations(const vrRingInfo::vrRing& mainRing, const vrSet& systemAtoms,
                                                   const vrSet& systemBonds) const
{
    const vrMolecule& mol = *molecule;
    const vrSet& mainAtoms = mainRing.atoms;
    const vrSet& mainBonds = mainRing.bonds;
    const vrSet outside = systemBonds - mainBonds;
    const vrSet ringBridgeheads = mainAtoms & bridgeheadAtoms;
    vrSet consumed;
    std::set<std::vector<int>> recorded;  // atom sets of the bridges found
    std::map<std::vector<int>, std::vector<BRIDGE_INFO>> groups;  // by bridgeheads
    for (int b = ringBridgeheads.NextMem(-1); b >= 0; b = ringBridgeheads.NextMem(b)) {
        const vrSet leaving = (vrAlpha_AB(mol, b) & outside) - consumed;
        vrSet stops = ringBridgeheads;
        stops.SetMem(b, false);
        for (int bond = leaving.NextMem(-1); bond >= 0; bond = leaving.NextMem(bond)) {
            std::vector<std::vector<int>> paths;
            vrSet visited;
            FindPathB(mol, b, bond, stops, outside, visited, &paths, nullptr);
            paths.erase(std::remove_if(paths.begin(), paths.end(),
                                       [](const std::vector<int>& path) {
                                           return std::find(path.begin(), path.end(), -1) != path.end();
                                       }),
                        paths.end());
            for (std::vector<int>& path : paths)
                if (path.size() > 2 && !ringBridgeheads.IsMem(path.back()) &&
                    vrFindBond(mol, path.front(), path.back()) >= 0)
                    path.push_back(path.front());
            if (paths.empty())
                ThrowSNException(1153);
            if (paths.size() == 1 && paths.front().front() != paths.front().back() &&
                outside.Count() != static_cast<int>(paths.front().size()))
                consumed += visited;
            for (const std::vector<int>& path : paths) {
                BRIDGE_INFO bridge;
                bridge.path = path;
                vrSet pathAtoms;
                GetSetFromChain(mol, path, pathAtoms, bridge.bonds);
                if (!recorded.insert(Members(pathAtoms)).second)
                    continue;
                bridge.bridgeheads = pathAtoms & ringBridgeheads;
                bridge.atoms = pathAtoms - bridge.bridgeheads;
                const int h1 = Lowest(bridge.bridgeheads), h2 = Highest(bridge.bridgeheads);
                if (h1 < 0)
                    ThrowSNException(1153);
                vrSet stops1 = bridge.bridgeheads, stops2 = bridge.bridgeheads;
                stops1.SetMem(h1, false);
                stops2.SetMem(h2, false);
                vrSet branch1Bonds, branch2Bonds;
                std::vector<std::vector<int>> found;
                const vrSet at1 = vrAlpha_AB(mol, h1) & mainBonds;
                if (!at1.IsEmpty())
                    FindPathB(mol, h1, Lowest(at1), stops1, mainBonds, branch1Bonds, &found, nullptr);
                if (!found.empty())
                    bridge.branch1Path = found.front();
                found.clear();
                const vrSet at2 = (vrAlpha_AB(mol, h2) & mainBonds) - branch1Bonds;
                if (!at2.IsEmpty())
                    FindPathB(mol, h2, Lowest(at2), stops2, mainBonds, branch2Bonds, &found, nullptr);
                if (!found.empty())
                    bridge.branch2Path = found.front();
                bridge.branch1Atoms = (vrAlpha_BA(mol, branch1Bonds) & systemAtoms) - bridge.bridgeheads;
                bridge.branch2Atoms = mainAtoms - bridge.branch1Atoms - bridge.bridgeheads;
                bridge.asymmetry = std::abs(mainAtoms.Count() % 2 -
                                            std::abs(bridge.branch1Atoms.Count() - bridge.branch2Atoms.Count()));
                groups[Members(bridge.bridgeheads)].push_back(std::move(bridge));
            }
        }
    }

    // A branched bridge is reached as several paths with different bridgeheads: the groups whose
    // bridges share atoms are one group, so that one path leads and the rest hang on it.
    std::vector<std::vector<BRIDGE_INFO>> merged;
    std::vector<vrSet> mergedAtoms;
    for (auto& [heads, group] : groups) {
        vrSet atoms;
        for (const BRIDGE_INFO& bridge : group)
            atoms += bridge.atoms;
        size_t into = merged.size();
        for (size_t m = 0; m < merged.size(); ++m)
            if (mergedAtoms[m].Intersects(atoms)) {
                if (into == merged.size()) {
                    into = m;
                    continue;
                }
                // Joins two earlier groups as well.
                merged[into].insert(merged[into].end(), merged[m].begin(), merged[m].end());
                mergedAtoms[into] += mergedAtoms[m];
                merged[m].clear();
                mergedAtoms[m] = vrSet();
            }
        if (into == merged.size()) {
            merged.push_back(std::move(group));
            mergedAtoms.push_back(atoms);
        } else {
            merged[into].insert(merged[into].end(), group.begin(), group.end());
            mergedAtoms[into] += atoms;
        }
    }
    std::vector<std::vector<BRIDGE_INFO>> running;
    for (std::vector<BRIDGE_INFO>& group : merged) {
        if (group.empty())
            continue;
        std::sort(group.begin(), group.end(), BRIDGE_INFO::BEST_MAINBRIDGE());
        vrSet allBonds;
        for (const BRIDGE_INFO& bridge : group)
            allBonds += bridge.bonds;
        std::vector<std::vector<BRIDGE_INFO>> alternatives;
        for (size_t l = 0; l < group.size() && group[l].atoms.Count() == group.front().atoms.Count(); ++l) {
            const BRIDGE_INFO& lead = group[l];
            std::vector<BRIDGE_INFO> combination{lead};
            vrSet covered = lead.bonds;
            for (size_t o = 0; o < group.size(); ++o) {
                if (o == l)
                    continue;
                const BRIDGE_INFO& other = group[o];
                if (!other.atoms.Intersects(lead.atoms)) {
                    if (!other.bonds.Intersects(covered)) {
                        combination.push_back(other);
                        covered += other.bonds;
                    }
                    continue;
                }
                const vrSet extra = other.bonds - lead.bonds;
                if (extra.Intersects(covered))
                    continue;
                // The new bonds hang on the bridges taken; where they pass an atom of those
                // (a branched bridge), each run between such atoms is a bridge of its own.
                const vrSet known = vrAlpha_BA(mol, covered) + other.bridgeheads;
                std::vector<int> run;
                for (size_t k = 0; k + 1 < other.path.size(); ++k) {
                    const int bond = vrFindBond(mol, other.path[k], other.path[k + 1]);
                    if (bond < 0 || !extra.IsMem(bond))
                        continue;
                    if (run.empty())
                        run.push_back(other.path[k]);
                    run.push_back(other.path[k + 1]);
                    if (!known.IsMem(run.back()))
                        continue;
                    BRIDGE_INFO dependent;
                    dependent.isDependent = true;
                    dependent.path = run;
                    vrSet runAtoms;
                    GetSetFromChain(mol, run, runAtoms, dependent.bonds);
                    dependent.bridgeheads.SetMem(run.front());
                    dependent.bridgeheads.SetMem(run.back());
                    dependent.atoms = runAtoms - dependent.bridgeheads;
                    combination.push_back(std::move(dependent));
                    run.clear();
                }
                covered += extra;
            }
            if (covered == allBonds)
                alternatives.push_back(std::move(combination));
        }
        if (alternatives.empty())
            continue;
        if (running.empty()) {
            running = std::move(alternatives);
            continue;
        }
        const size_t existing = running.size();
        for (size_t k = 0; k < existing; ++k) {
            for (size_t a = 1; a < alternatives.size(); ++a) {
                std::vector<BRIDGE_INFO> joined = running[k];
                joined.insert(joined.end(), alternatives[a].begin(), alternatives[a].end());
                running.push_back(std::move(joined));
            }
            running[k].insert(running[k].end(), alternatives.front().begin(), alternatives.front().end());
        }
    }
    // Bridges found from different bridgeheads may share bonds (a branched bridge reached from
    // each of its ends): such a set does not describe the system.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [&](const std::vector<BRIDGE_INFO>& combination) {
                                     vrSet covered;
                                     int count = 0;
                                     for (const BRIDGE_INFO& bridge : combination) {
                                         covered += bridge.bonds;
                                         count += bridge.bonds.Count();
                                     }
                                     return count != covered.Count() || !(covered == outside);
                                 }),
                  running.end());
    if (running.empty())
        running.emplace_back();
    return running;
}

// ---- Numberings and name ----

void SNParentHydrideBridgedRing::GetPossibleChains() const
{
    const vrMolecule& mol = *molecule;
    numberingChoices.clear();
    bridgedRings.clear();
    for (size_t p = 0; p < mainRingCandidates.size(); ++p) {
        const auto found = bridgeCombinations.find(static_cast<int>(p));
        if (found == bridgeCombinations.end())
            ThrowSNException(1153);
        for (std::vector<BRIDGE_INFO>& combination : found->second) {
            if (combination.empty())
                continue;
            std::sort(combination.begin(), combination.end(), BRIDGE_INFO::BEST_MAINBRIDGE());
            for (size_t l = 0; l < combination.size() && combination[l] == combination.front(); ++l) {
                BRIDGE_INFO& main = combination[l];
                if (main.isDependent || main.branch1Path.size() < 2 || main.branch2Path.size() < 2)
                    continue;
                std::vector<BRIDGE_INFO> working = combination;
                working[l].isMain = true;
                const std::vector<int>& one = main.branch1Path;
                const std::vector<int>& two = main.branch2Path;
                const int h1 = one.front(), h2 = one.back();
                // Around the main ring from either bridgehead, the longer segment first.
                std::vector<std::vector<int>> starts;
                const auto around = [&](const std::vector<int>& first, const std::vector<int>& second) {
                    std::vector<int> order(first.begin(), first.end());
                    order.insert(order.end(), second.begin() + 1, second.end() - 1);
                    starts.push_back(order);
                    order.assign(first.rbegin(), first.rend());
                    order.insert(order.end(), second.rbegin() + 1, second.rend() - 1);
                    starts.push_back(order);
                };
                if (one.size() >= two.size())
                    around(one, two);
                if (two.size() >= one.size())
                    around(two, one);
                for (std::vector<int>& order : starts) {
                    if (!main.bridgeheads.IsMem(order.front()))
                        continue;
                    if (main.path.empty()) {
                        std::vector<int> traced{order.front()};
                        vrSet taken;
                        taken.SetMem(order.front());
                        for (;;) {
                            const vrSet next = (vrAlpha_AA(mol, traced.back()) & main.atoms) - taken;
                            if (next.Count() > 1)
                                ThrowSNException(1097);
                            if (next.IsEmpty())
                                break;
                            traced.push_back(Lowest(next));
                            taken.SetMem(traced.back());
                        }
                        traced.push_back(order.front() == h1 ? h2 : h1);
                        main.path = traced;
                        working[l].path = traced;
                    }
                    Positions at;
                    for (size_t i = 0; i < order.size(); ++i)
                        at[order[i]] = static_cast<int>(i + 1);
                    AppendBridge(working[l], order.front(), order, at);
                    for (BRIDGE_INFO& bridge : working)
                        SetLocants(bridge, at);
                    std::vector<BRIDGE_INFO> sorted = working;
                    std::sort(sorted.begin(), sorted.end(), BRIDGE_INFO::SORT_SECONDARY_BRIDGES());
                    // Secondary bridge atoms: the independent bridges first, the one on the
                    // highest-numbered bridgehead first, then the dependent ones in citation
                    // order; each from the end next to its higher-numbered bridgehead.
                    std::vector<bool> done(sorted.size(), false);
                    done[0] = true;
                    for (size_t count = 1; count < sorted.size(); ++count) {
                        size_t pick = 0;
                        for (size_t k = 1; k < sorted.size(); ++k) {
                            if (done[k])
                                continue;
                            SetLocants(sorted[k], at);
                            if (pick == 0) {
                                pick = k;
                                continue;
                            }
                            const BRIDGE_INFO& a = sorted[k];
                            const BRIDGE_INFO& b = sorted[pick];
                            if (a.isDependent != b.isDependent)
                                pick = a.isDependent ? pick : k;
                            else if (!a.isDependent)
                                pick = std::make_tuple(a.highLocant, a.lowLocant, a.atoms.Count()) >
                                        std::make_tuple(b.highLocant, b.lowLocant, b.atoms.Count())
                                    ? k
                                    : pick;
                            else
                                pick = std::make_tuple(-a.atoms.Count(), a.lowLocant, a.highLocant) <
                                        std::make_tuple(-b.atoms.Count(), b.lowLocant, b.highLocant)
                                    ? k
                                    : pick;
                        }
                        BRIDGE_INFO& next = sorted[pick];
                        const int low = Lowest(next.bridgeheads), high = Highest(next.bridgeheads);
                        const int start = PositionOf(at, low) >= PositionOf(at, high) ? low : high;
                        AppendBridge(next, start, order, at);
                        done[pick] = true;
                    }
                    for (BRIDGE_INFO& bridge : sorted)
                        SetLocants(bridge, at);
                    std::stable_sort(sorted.begin() + 1, sorted.end(), BRIDGE_INFO::SORT_SECONDARY_BRIDGES());
                    numberingChoices.emplace_back(order);
                    BRIDGED_RING record;
                    record.rings = static_cast<int>(sorted.size()) + 1;
                    record.mainBridge = sorted.front().atoms.Count();
                    record.largerBranch =
                        std::max(sorted.front().branch1Atoms.Count(), sorted.front().branch2Atoms.Count());
                    record.smallerBranch =
                        std::min(sorted.front().branch1Atoms.Count(), sorted.front().branch2Atoms.Count());
                    for (size_t k = 1; k < sorted.size(); ++k) {
                        record.secondarySizes.push_back(sorted[k].atoms.Count());
                        record.secondaryLocants.emplace_back(sorted[k].lowLocant, sorted[k].highLocant);
                    }
                    record.choice = &numberingChoices.back();
                    bridgedRings.push_back(std::move(record));
                }
            }
        }
    }
    bridgedRings.sort();
    if (IsRingAssembly() && GetNumRingBlocks() > 1) {
        numberingChoices.clear();
        GetPossibleRingAssemblyChains();
        return;
    }
    // A large ring threaded with benzene rings (a calixarene) keeps its von Baeyer name here: the
    // phane name is not made for it.
    SNNumberingChoices kept;
    std::set<std::vector<int>> orders;
    for (const BRIDGED_RING& record : bridgedRings) {
        if (!(record == bridgedRings.front()))
            break;
        if (orders.insert(record.choice->GetAtomOrder()).second)
            kept.emplace_back(record.choice->GetAtomOrder());
    }
    numberingChoices = std::move(kept);
}

const std::string& SNParentHydrideBridgedRing::GetName(bool&, bool&, std::string&, std::string&, std::string&)
{
    if (!name.empty())
        return name;
    GenerateNumberingChoices();
    if (bridgedRings.empty())
        ThrowSNException(1097);
    const BRIDGED_RING& best = bridgedRings.front();
    std::string descriptor = std::to_string(best.largerBranch) + "." + std::to_string(best.smallerBranch) + "." +
        std::to_string(best.mainBridge);
    for (size_t i = 0; i < best.secondarySizes.size(); ++i)
        descriptor += "." + std::to_string(best.secondarySizes[i]) + "<sup>" +
            std::to_string(best.secondaryLocants[i].first) + "," + std::to_string(best.secondaryLocants[i].second) +
            "</sup>";
    name =
        (best.rings == 2 ? std::string("bi") : GetMultiplicityPrefix(best.rings, false)) + "cyclo[" + descriptor + "]";
    return name;
}

// A benzene ring's double bonds are placed in the Kekule form of fewest compound locants, then
// lowest locants (bicyclo[4.2.0]octa-1,3,5-triene, whatever the drawing's bonds): the forms are
// those reached by turning over six-membered rings of alternating bonds, one after another.
void SNParentHydrideBridgedRing::FindKekuleForms() const
{
    if (kekuleFormsFound)
        return;
    kekuleFormsFound = true;
    const vrMolecule& mol = *molecule;
    vrSet doubles;
    for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b))
        if (SNBondOrder(mol, b) == 2)
            doubles.SetMem(b);
    kekuleForms = {doubles};
    std::vector<vrSet> sixRings;
    if (doubles.Count() >= 3) {
        const vrRingInfo* rings = vrGetRingInfo(mol);
        for (int r = 0; r < rings->GetNumRings(); ++r) {
            const vrRingInfo::vrRing& ring = rings->GetRing(r);
            if (ring.Size() == 6 && chainAtoms.Contains(ring.atoms) && chainBonds.Contains(ring.bonds))
                sixRings.push_back(ring.bonds);
        }
    }
    // Alternating: three double bonds, no two of them sharing an atom.
    const auto alternates = [&](const vrSet& ring, const vrSet& form) {
        const vrSet on = ring & form;
        return on.Count() == 3 && vrAlpha_BA(mol, on).Count() == 6;
    };
    constexpr size_t kMostKekuleForms = 64;
    for (size_t next = 0; next < kekuleForms.size() && kekuleForms.size() < kMostKekuleForms; ++next)
        for (const vrSet& ring : sixRings) {
            if (!alternates(ring, kekuleForms[next]))
                continue;
            const vrSet turned = (kekuleForms[next] - ring) + (ring - kekuleForms[next]);
            kekuleBonds += ring;
            if (std::find(kekuleForms.begin(), kekuleForms.end(), turned) == kekuleForms.end())
                kekuleForms.push_back(turned);
        }
}

std::vector<vrSet> SNParentHydrideBridgedRing::GetKekuleFormsOf(const vrSet& bonds) const
{
    FindKekuleForms();
    if (kekuleForms.size() < 2)
        return {bonds};
    // Only a set that holds one form's double bonds of those rings, and none of their single
    // bonds, stands for the parent's double bonds.
    const vrSet own = bonds & kekuleBonds;
    if (std::none_of(kekuleForms.begin(), kekuleForms.end(),
                     [&](const vrSet& form) { return (form & kekuleBonds) == own; }))
        return {bonds};
    std::vector<vrSet> out{bonds};
    for (const vrSet& form : kekuleForms) {
        const vrSet other = (bonds - kekuleBonds) + (form & kekuleBonds);
        if (!(other == bonds))
            out.push_back(other);
    }
    return out;
}

const std::map<int, vrSet>& SNParentHydrideBridgedRing::GetUnsaturatedBonds() const
{
    FindUnsaturatedBonds();
    FindKekuleForms();
    if (kekuleForms.size() < 2 || choicesPending || numberingChoices.empty())
        return unsaturatedBonds;
    vrSet multiple;
    for (const auto& [order, bonds] : unsaturatedBonds)
        multiple += bonds;
    const SNHydrideNumberingChoice& choice = numberingChoices.front();
    // The map is filled once per numbering: a caller may be walking it when it asks again.
    if (formBondsFound && formOrder == choice.GetAtomOrder())
        return formBonds;
    formBondsFound = true;
    formOrder = choice.GetAtomOrder();
    vrSet chosen;
    std::list<SNLocant> lowest;
    for (const vrSet& form : GetKekuleFormsOf(multiple)) {
        std::list<SNLocant> list = BridgedBondKey(choice, form);
        if (lowest.empty() || SNLocantListOrder()(list, lowest)) {
            lowest = std::move(list);
            chosen = form;
        }
    }
    formBonds = unsaturatedBonds;
    const auto triples = unsaturatedBonds.find(3);
    formBonds[2] = triples == unsaturatedBonds.end() ? chosen : chosen - triples->second;
    return formBonds;
}

// ---- Free functions ----

void FindPathB(const vrMolecule& mol, int start, int bond, const vrSet& stops, const vrSet& allowed, vrSet& visited,
               std::vector<std::vector<int>>* paths, std::vector<int>* current)
{
    if (!paths || !allowed.IsMem(bond) || visited.IsMem(bond))
        return;
    if (!current) {
        paths->emplace_back();
        current = &paths->back();
    }
    const vrBond* b = mol.GetBond(bond);
    if (current->empty()) {
        current->push_back(start);
        current->push_back(b->GetAtom1() == start ? b->GetAtom2() : b->GetAtom1());
    } else {
        auto touched = [&](int atom) { return vrAlpha_AB(mol, atom).Intersects(visited); };
        const int a1 = b->GetAtom1();
        const int a2 = b->GetAtom2();
        current->push_back(!touched(a1) ? a1 : (!touched(a2) ? a2 : -1));
    }
    const int last = current->back();
    if (last < 0)
        return;
    visited.SetMem(bond);
    const vrSet next = (vrAlpha_AB(mol, last) & allowed) - visited;
    if (stops.IsMem(b->GetAtom1()) || stops.IsMem(b->GetAtom2()) || next.Count() == 0)
        return;
    const vrSet remembered = visited;
    const std::vector<int> atoms = next.Count() > 1 ? *current : std::vector<int>();
    const int first = next.NextMem(-1);
    // The list may grow below: the current path is held by its place, not its address.
    const size_t place = static_cast<size_t>(current - paths->data());
    const bool inList = place < paths->size();
    FindPathB(mol, start, first, stops, allowed, visited, paths, inList ? &(*paths)[place] : current);
    for (int further = next.NextMem(first); further >= 0; further = next.NextMem(further)) {
        std::vector<std::vector<int>> branch{atoms};
        vrSet fresh = remembered;
        FindPathB(mol, start, further, stops, allowed, fresh, &branch, &branch.front());
        for (std::vector<int>& path : branch)
            paths->push_back(std::move(path));
        visited += fresh;
    }
}

int GetFRSProperties(const vrRingInfo& rings, const vrSet& ringSet)
{
    const std::vector<int> list = Members(ringSet);
    if (list.empty())
        return 0;
    if (list.size() == 1)
        return 3;
    std::vector<std::vector<size_t>> neighbours(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            const vrSet shared = rings.GetRing(list[i]).bonds & rings.GetRing(list[j]).bonds;
            if (shared.Count() > 1)
                return 0;
            if (shared.Count() == 1 &&
                (rings.GetBondsRings(Lowest(shared), vrRingInfo::kSSSR) & ringSet).Count() == 2) {
                neighbours[i].push_back(j);
                neighbours[j].push_back(i);
            }
        }
    std::vector<bool> reached(list.size(), false);
    std::vector<size_t> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        const size_t at = stack.back();
        stack.pop_back();
        for (size_t to : neighbours[at])
            if (!reached[to]) {
                reached[to] = true;
                stack.push_back(to);
            }
    }
    return std::find(reached.begin(), reached.end(), false) == reached.end() ? 1 : 0;
}

int GetMaximumSimpleHeteroatomBridgeLength(int element)
{
    static const std::map<int, int> simpleHeterotomBridges{{6, 1000000}, {8, 3},  {7, 3},  {16, 2}, {15, 1},
                                                           {5, 1},       {34, 1}, {52, 1}, {14, 1}, {50, 1}};
    const auto found = simpleHeterotomBridges.find(element);
    return found == simpleHeterotomBridges.end() ? 0 : found->second;
}

void GetSetFromChain(const vrMolecule& mol, const std::vector<int>& chain, vrSet& atoms, vrSet& bonds)
{
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] < 0)
            continue;
        atoms.SetMem(chain[i]);
        if (i + 1 < chain.size() && chain[i + 1] >= 0) {
            const int bond = vrFindBond(mol, chain[i], chain[i + 1]);
            if (bond >= 0)
                bonds.SetMem(bond);
        }
    }
}

bool HasOrthoFusedPair(const vrMolecule& mol, const vrSet& atoms)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    std::vector<vrSet> large;
    for (int r = 0; r < rings->GetNumRings(); ++r) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        if (ring.Size() >= 5 && atoms.Contains(ring.atoms))
            large.push_back(ring.atoms);
    }
    for (size_t i = 0; i < large.size(); ++i)
        for (size_t j = i + 1; j < large.size(); ++j) {
            const vrSet shared = large[i] & large[j];
            if (shared.Count() == 2 && SNFindBond(mol, shared.NextMem(-1), shared.NextMem(shared.NextMem(-1))) >= 0)
                return true;
        }
    return false;
}
