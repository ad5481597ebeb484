// Von Baeyer numbering. The main ring is a largest cycle of the system and the main bridge a
// largest path across it; the remaining bonds split into secondary bridges in every possible
// way. Each split and each start of the numbering (a main bridgehead, the longer segment first,
// the main bridge from the end next to atom 1, independent secondary bridges from the highest
// bridgeheads down, dependent ones in citation order, each from its higher-numbered end) gives a
// descriptor, and the numberings of the best one are kept.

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

// Enumeration work beyond which a system is too complex to name here.
constexpr long kBridgedWorkLimit = 2000000;

struct Graph {
    std::vector<int> atoms;  // molecule atom of each node
    std::vector<std::vector<int>> next;  // neighbour nodes
    std::map<std::pair<int, int>, int> edgeId;  // node pair (low, high) to edge
    int edges = 0;
    long work = 0;

    int Edge(int a, int b) const { return edgeId.at({std::min(a, b), std::max(a, b)}); }
    void Tick()
    {
        if (++work > kBridgedWorkLimit)
            ThrowSNException(1240);
    }
};

using Path = std::vector<int>;  // nodes, ends included

// Every simple cycle of the largest size, each once, as a node sequence.
std::vector<Path> LargestCycles(Graph& g)
{
    const int n = static_cast<int>(g.atoms.size());
    std::vector<Path> best;
    std::set<std::vector<bool>> seen;
    Path path;
    std::vector<bool> on(static_cast<size_t>(n), false);
    size_t longest = 0;
    auto walk = [&](auto&& self, int start, int at) -> void {
        g.Tick();
        for (int to : g.next[static_cast<size_t>(at)]) {
            if (to == start && path.size() >= 3) {
                if (path.size() < longest)
                    continue;
                std::vector<bool> edges(static_cast<size_t>(g.edges), false);
                for (size_t i = 0; i < path.size(); ++i)
                    edges[static_cast<size_t>(g.Edge(path[i], path[(i + 1) % path.size()]))] = true;
                if (path.size() > longest) {
                    longest = path.size();
                    best.clear();
                    seen.clear();
                }
                if (seen.insert(edges).second)
                    best.push_back(path);
                continue;
            }
            if (to < start || on[static_cast<size_t>(to)])
                continue;
            on[static_cast<size_t>(to)] = true;
            path.push_back(to);
            self(self, start, to);
            path.pop_back();
            on[static_cast<size_t>(to)] = false;
        }
    };
    for (int s = 0; s < n; ++s) {
        path = {s};
        on[static_cast<size_t>(s)] = true;
        walk(walk, s, s);
        on[static_cast<size_t>(s)] = false;
    }
    return best;
}

// Paths over unused edges from an included node through nodes not included to an included node
// (a single unused edge between two included nodes is a bridge of no atoms).
std::vector<Path> Bridges(Graph& g, const std::vector<bool>& included, const std::vector<bool>& usedEdges)
{
    std::vector<Path> found;
    const int n = static_cast<int>(g.atoms.size());
    Path path;
    std::vector<bool> on(static_cast<size_t>(n), false);
    auto walk = [&](auto&& self, int at) -> void {
        g.Tick();
        for (int to : g.next[static_cast<size_t>(at)]) {
            if (usedEdges[static_cast<size_t>(g.Edge(at, to))] || on[static_cast<size_t>(to)])
                continue;
            if (included[static_cast<size_t>(to)]) {
                // Each bridge once: from its lower end.
                if (to > path.front() || (to == path.front() && path.size() > 2)) {
                    path.push_back(to);
                    found.push_back(path);
                    path.pop_back();
                }
                continue;
            }
            on[static_cast<size_t>(to)] = true;
            path.push_back(to);
            self(self, to);
            path.pop_back();
            on[static_cast<size_t>(to)] = false;
        }
    };
    for (int s = 0; s < n; ++s)
        if (included[static_cast<size_t>(s)]) {
            path = {s};
            on[static_cast<size_t>(s)] = true;
            walk(walk, s);
            on[static_cast<size_t>(s)] = false;
        }
    return found;
}

// Every way of covering the remaining edges with bridges, each split once.
void Splits(Graph& g, std::vector<bool>& included, std::vector<bool>& usedEdges, int remaining,
            std::vector<Path>& chosen, std::set<std::set<std::vector<int>>>& seen, std::vector<std::vector<Path>>& out)
{
    g.Tick();
    if (remaining == 0) {
        std::set<std::vector<int>> key(chosen.begin(), chosen.end());
        if (seen.insert(key).second)
            out.push_back(chosen);
        return;
    }
    for (const Path& bridge : Bridges(g, included, usedEdges)) {
        std::vector<int> newly;
        for (size_t i = 1; i + 1 < bridge.size(); ++i)
            newly.push_back(bridge[i]);
        for (int v : newly)
            included[static_cast<size_t>(v)] = true;
        for (size_t i = 0; i + 1 < bridge.size(); ++i)
            usedEdges[static_cast<size_t>(g.Edge(bridge[i], bridge[i + 1]))] = true;
        chosen.push_back(bridge);
        Splits(g, included, usedEdges, remaining - static_cast<int>(bridge.size()) + 1, chosen, seen, out);
        chosen.pop_back();
        for (size_t i = 0; i + 1 < bridge.size(); ++i)
            usedEdges[static_cast<size_t>(g.Edge(bridge[i], bridge[i + 1]))] = false;
        for (int v : newly)
            included[static_cast<size_t>(v)] = false;
    }
}

struct NumberedBridgedRing {
    SNParentHydrideBridgedRing::Descriptor descriptor;
    std::vector<int> order;  // nodes in locant order
};

// Numbers the secondary bridges after the main ring and main bridge, each from the end next to its
// higher locant: the independent bridges first, the one on the highest bridgeheads first (as a
// reader numbers "pentacyclo[19.3.1.1^3,7.1^9,13.1^15,19]": 26 bridges 15 and 19), then the
// dependent ones in citation order (larger, then lower bridgehead locants). The descriptor cites
// the independent bridges larger first, then by lower bridgehead locants. Bridges that tie are
// tried in each order.
void NumberSecondary(Graph& g, std::vector<int>& locant, std::vector<int>& order, const std::vector<Path>& bridges,
                     std::vector<bool>& done, const std::vector<bool>& mainNodes,
                     SNParentHydrideBridgedRing::Descriptor& descriptor, std::vector<NumberedBridgedRing>& out)
{
    g.Tick();
    struct MainBridgeKey {
        bool dependent;
        int size;
        int low, high;
    };
    int bestIndex = -1;
    MainBridgeKey bestKey{};
    std::vector<int> tied;
    for (size_t i = 0; i < bridges.size(); ++i) {
        if (done[i])
            continue;
        const Path& b = bridges[i];
        const int l1 = locant[static_cast<size_t>(b.front())], l2 = locant[static_cast<size_t>(b.back())];
        if (l1 == 0 || l2 == 0)
            continue;
        const MainBridgeKey key{!mainNodes[static_cast<size_t>(b.front())] || !mainNodes[static_cast<size_t>(b.back())],
                                static_cast<int>(b.size()) - 2, std::min(l1, l2), std::max(l1, l2)};
        const auto tuple = [](const MainBridgeKey& k) {
            return k.dependent ? std::make_tuple(true, -k.size, k.low, k.high)
                               : std::make_tuple(false, -k.high, -k.low, -k.size);
        };
        if (bestIndex < 0 || tuple(key) < tuple(bestKey)) {
            bestIndex = static_cast<int>(i);
            bestKey = key;
            tied = {bestIndex};
        } else if (tuple(key) == tuple(bestKey)) {
            tied.push_back(static_cast<int>(i));
        }
    }
    if (bestIndex < 0) {
        if (std::find(done.begin(), done.end(), false) != done.end())
            ThrowSNException(1097);
        // Every independent bridge was numbered before any dependent one, so they lead the list.
        size_t independent = 0;
        for (const Path& b : bridges)
            independent +=
                mainNodes[static_cast<size_t>(b.front())] && mainNodes[static_cast<size_t>(b.back())] ? 1 : 0;
        SNParentHydrideBridgedRing::Descriptor cited = descriptor;
        std::vector<std::pair<int, std::pair<int, int>>> leading;
        for (size_t k = 0; k < independent; ++k)
            leading.emplace_back(cited.secondarySizes[k], cited.secondaryLocants[k]);
        std::stable_sort(leading.begin(), leading.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (size_t k = 0; k < independent; ++k) {
            cited.secondarySizes[k] = leading[k].first;
            cited.secondaryLocants[k] = leading[k].second;
        }
        out.push_back({cited, order});
        return;
    }
    for (int i : tied) {
        const Path& b = bridges[static_cast<size_t>(i)];
        const bool forward = locant[static_cast<size_t>(b.front())] > locant[static_cast<size_t>(b.back())];
        const size_t before = order.size();
        for (size_t k = 1; k + 1 < b.size(); ++k) {
            const int v = forward ? b[k] : b[b.size() - 1 - k];
            order.push_back(v);
            locant[static_cast<size_t>(v)] = static_cast<int>(order.size());
        }
        done[static_cast<size_t>(i)] = true;
        descriptor.secondarySizes.push_back(bestKey.size);
        descriptor.secondaryLocants.emplace_back(bestKey.low, bestKey.high);
        NumberSecondary(g, locant, order, bridges, done, mainNodes, descriptor, out);
        descriptor.secondarySizes.pop_back();
        descriptor.secondaryLocants.pop_back();
        done[static_cast<size_t>(i)] = false;
        for (size_t k = before; k < order.size(); ++k)
            locant[static_cast<size_t>(order[k])] = 0;
        order.resize(before);
    }
}

}  // namespace

bool SNParentHydrideBridgedRing::Descriptor::operator<(const Descriptor& o) const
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

bool SNParentHydrideBridgedRing::Descriptor::operator==(const Descriptor& o) const
{
    return !(*this < o) && !(o < *this);
}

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
    bridgeheadAtoms = vrSet();
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
        if ((vrAlpha_AA(*molecule, a) & chainAtoms).Count() > 2)
            bridgeheadAtoms.SetMem(a);
}

void SNParentHydrideBridgedRing::Analyse() const
{
    if (analysed)
        return;
    const vrMolecule& mol = *molecule;
    Graph g;
    std::map<int, int> node;
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
        node[a] = static_cast<int>(g.atoms.size());
        g.atoms.push_back(a);
    }
    g.next.resize(g.atoms.size());
    for (int b = chainBonds.NextMem(-1); b >= 0; b = chainBonds.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        const auto one = node.find(bond->GetAtom1()), two = node.find(bond->GetAtom2());
        if (one == node.end() || two == node.end())
            continue;
        g.next[static_cast<size_t>(one->second)].push_back(two->second);
        g.next[static_cast<size_t>(two->second)].push_back(one->second);
        g.edgeId[{std::min(one->second, two->second), std::max(one->second, two->second)}] = g.edges++;
    }
    const int n = static_cast<int>(g.atoms.size());
    const int rings = g.edges - n + 1;
    if (rings < 2)
        ThrowSNException(1151);

    std::vector<NumberedBridgedRing> numbered;
    for (const Path& ring : LargestCycles(g)) {
        std::vector<bool> inRing(static_cast<size_t>(n), false), ringEdges(static_cast<size_t>(g.edges), false);
        for (size_t i = 0; i < ring.size(); ++i) {
            inRing[static_cast<size_t>(ring[i])] = true;
            ringEdges[static_cast<size_t>(g.Edge(ring[i], ring[(i + 1) % ring.size()]))] = true;
        }
        const std::vector<Path> mains = Bridges(g, inRing, ringEdges);
        if (mains.empty())
            ThrowSNException(1153);
        for (const Path& main : mains) {
            // The two segments of the main ring between the main bridgeheads.
            const int h1 = main.front(), h2 = main.back();
            const size_t p1 = static_cast<size_t>(std::find(ring.begin(), ring.end(), h1) - ring.begin());
            const size_t p2 = static_cast<size_t>(std::find(ring.begin(), ring.end(), h2) - ring.begin());
            const size_t size = ring.size();
            Path segA, segB;  // interior atoms from h1 to h2 one way and the other
            for (size_t k = (p1 + 1) % size; k != p2; k = (k + 1) % size)
                segA.push_back(ring[k]);
            for (size_t k = (p1 + size - 1) % size; k != p2; k = (k + size - 1) % size)
                segB.push_back(ring[k]);
            Descriptor base;
            base.rings = rings;
            base.mainBridge = static_cast<int>(main.size()) - 2;
            base.largerBranch = static_cast<int>(std::max(segA.size(), segB.size()));
            base.smallerBranch = static_cast<int>(std::min(segA.size(), segB.size()));

            std::vector<bool> included = inRing, used = ringEdges;
            for (size_t i = 0; i + 1 < main.size(); ++i) {
                included[static_cast<size_t>(main[i])] = true;
                used[static_cast<size_t>(g.Edge(main[i], main[i + 1]))] = true;
            }
            const std::vector<bool> mainNodes = included;
            int remaining = 0;
            for (bool u : used)
                remaining += u ? 0 : 1;
            std::vector<std::vector<Path>> splits;
            std::vector<Path> chosen;
            std::set<std::set<std::vector<int>>> seen;
            Splits(g, included, used, remaining, chosen, seen, splits);

            // Start at either main bridgehead, the longer segment first (either when equal).
            std::vector<std::vector<int>> starts;
            auto start = [&](int from, const Path& first, int to, const Path& second, bool reversed) {
                std::vector<int> order{from};
                auto add = [&](const Path& seg, bool back) {
                    if (back)
                        order.insert(order.end(), seg.rbegin(), seg.rend());
                    else
                        order.insert(order.end(), seg.begin(), seg.end());
                };
                add(first, reversed);
                order.push_back(to);
                add(second, !reversed);
                starts.push_back(order);
            };
            if (segA.size() >= segB.size()) {
                start(h1, segA, h2, segB, false);
                start(h2, segA, h1, segB, true);
            }
            if (segB.size() >= segA.size()) {
                start(h1, segB, h2, segA, false);
                start(h2, segB, h1, segA, true);
            }
            for (std::vector<int> order : starts) {
                // The main bridge from the end next to atom 1.
                const bool fromFront = order.front() == main.front();
                for (size_t k = 1; k + 1 < main.size(); ++k)
                    order.push_back(fromFront ? main[k] : main[main.size() - 1 - k]);
                std::vector<int> locant(static_cast<size_t>(n), 0);
                for (size_t i = 0; i < order.size(); ++i)
                    locant[static_cast<size_t>(order[i])] = static_cast<int>(i + 1);
                for (const std::vector<Path>& split : splits) {
                    std::vector<bool> done(split.size(), false);
                    Descriptor descriptor = base;
                    std::vector<int> working = order;
                    NumberSecondary(g, locant, working, split, done, mainNodes, descriptor, numbered);
                }
            }
        }
    }
    if (numbered.empty())
        ThrowSNException(1097);
    std::stable_sort(numbered.begin(), numbered.end(), [](const NumberedBridgedRing& a, const NumberedBridgedRing& b) {
        return a.descriptor < b.descriptor;
    });
    best = numbered.front().descriptor;
    bestOrders.clear();
    std::set<std::vector<int>> kept;
    for (const NumberedBridgedRing& candidate : numbered) {
        if (!(candidate.descriptor == best))
            break;
        std::vector<int> atoms;
        for (int v : candidate.order)
            atoms.push_back(g.atoms[static_cast<size_t>(v)]);
        if (kept.insert(atoms).second)
            bestOrders.push_back(atoms);
    }
    analysed = true;
}

void SNParentHydrideBridgedRing::GetPossibleChains() const
{
    Analyse();
    numberingChoices.clear();
    for (const std::vector<int>& order : bestOrders) {
        SNLocantMap locants;
        for (size_t i = 0; i < order.size(); ++i)
            locants[order[i]] = SNLocant(static_cast<int>(i) + 1, "");
        numberingChoices.emplace_back(locants, order, nullptr);
    }
}

const std::string& SNParentHydrideBridgedRing::GetName(bool&, bool&, std::string&, std::string&, std::string&)
{
    if (!name.empty())
        return name;
    Analyse();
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
