// Filters of the ring-fusion parent queries: the most senior ring of a class of heterocycles,
// the central ring of phenoxazine-like hits and the two-ring polyalenes.

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_querygroup.h"
#include "sn_structutils.h"

#include "qkTimer.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <utility>

namespace {

constexpr int kNoLimit = 9999;

vrSet Elements(std::initializer_list<int> elements)
{
    vrSet set;
    for (int e : elements)
        set.SetMem(e);
    return set;
}

const vrSet kNone;
const vrSet& N()
{
    static const vrSet set = Elements({7});
    return set;
}
const vrSet& O()
{
    static const vrSet set = Elements({8});
    return set;
}

}  // namespace

const std::vector<SNQueryGroup::HeterocycleFilter>& SNQueryGroup::HeterocycleFilters()
{
    static const std::vector<HeterocycleFilter> filters = {
        {"GetHeterocycleWithAtLeastOneS",
         [](SNQueryGroup* g) { GetHeterocycle(g, 3, kNoLimit, 1, kNoLimit, Elements({16}), kNone); }},
        {"GetHeterocycleWithAtLeastOneP",
         [](SNQueryGroup* g) { GetHeterocycle(g, 3, kNoLimit, 1, kNoLimit, Elements({15}), kNone); }},
        {"GetHeterocycleWithAtLeastOneSe",
         [](SNQueryGroup* g) { GetHeterocycle(g, 3, kNoLimit, 1, kNoLimit, Elements({34}), kNone); }},
        {"GetHeterocycleWithAtLeastOneTe",
         [](SNQueryGroup* g) { GetHeterocycle(g, 3, kNoLimit, 1, kNoLimit, Elements({52}), kNone); }},
        {"GetHeterocycleWithHalogenAndNoN",
         [](SNQueryGroup* g) { GetHeterocycle(g, 3, kNoLimit, 1, kNoLimit, GetHalogenSet(), N()); }},
        {"GetHeptaHeterocycleWithAtLeastOneN",
         [](SNQueryGroup* g) { GetHeterocycle(g, 7, kNoLimit, 1, kNoLimit, N(), kNone); }},
        {"GetTriOrTetraHeterocycleWithAtLeastOneN", [](SNQueryGroup* g) { GetHeterocycle(g, 3, 4, 1, 4, N(), kNone); }},
        {"GetHeptaHeterocycleWithNoNAndAtLeastOneO",
         [](SNQueryGroup* g) { GetHeterocycle(g, 7, kNoLimit, 1, kNoLimit, O(), N()); }},
        {"GetHeterocycleWithAtLeastOneAsSiGeSnPbBOrHg",
         [](SNQueryGroup* g) {
             GetHeterocycle(g, 3, kNoLimit, 1, kNoLimit, Elements({33, 14, 32, 50, 82, 5, 80}), kNone);
         }},
        {"GetTriOrTetraHeterocycleWithNoNAndAtLeastOneO",
         [](SNQueryGroup* g) { GetHeterocycle(g, 3, 4, 1, kNoLimit, O(), N()); }},
        {"GetHexaHeterocycleWithOneNAndADifferentHeteroatom",
         [](SNQueryGroup* g) { GetHeterocycle(g, 6, 6, 2, kNoLimit, N(), kNone); }},
        {"GetPentaHeterocycleWithOneNAndADifferentHeteroatom",
         [](SNQueryGroup* g) { GetHeterocycle(g, 5, 5, 2, kNoLimit, N(), kNone); }},
        {"GetHexaHeterocycleWithTwoOrMoreHeteroAtomsNoNAndAtLeastOneO",
         [](SNQueryGroup* g) { GetHeterocycle(g, 6, 6, 2, kNoLimit, O(), N()); }},
        {"GetHexaHeterocycleWithAtLeastThreeHeteroatomsAndAtLeastOneN",
         [](SNQueryGroup* g) { GetHeterocycle(g, 6, 6, 3, kNoLimit, N(), kNone); }},
        {"GetPentaHeterocycleWithAtLeastThreeHeteroatomsAndAtLeastOneN",
         [](SNQueryGroup* g) { GetHeterocycle(g, 5, 5, 3, kNoLimit, N(), kNone); }},
        {"GetPentaHeterocycleWithAtLeastTwoHeteroatomsNoNAndAtLeastOneO",
         [](SNQueryGroup* g) { GetHeterocycle(g, 5, 5, 2, kNoLimit, O(), N()); }},
    };
    return filters;
}

void SNQueryGroup::GetHeterocycle(SNQueryGroup* group, int minRingSize, int maxRingSize, int minHeteroatoms,
                                  int maxHeteroatoms, const vrSet& requiredElements, const vrSet& forbiddenElements)
{
    const vrMolecule& mol = *group->GetTarget();
    const vrRingInfo& rings = *vrGetRingInfo(mol);
    const vrSet carbons = mol.GetAtomsOfType(6, false);
    const auto& seniority = GetRingFusionHeteroatomSeniority();
    std::vector<int> chosen;
    std::vector<std::pair<int, int>> best;
    int bestSize = -1;
    const vrSet sssr = rings.RingsOfType(vrRingInfo::kSSSR);
    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
        const vrRingInfo::vrRing& ring = rings.GetRing(r);
        const int size = ring.Size();
        if (size < minRingSize || size > maxRingSize)
            continue;
        const vrSet hetero = ring.atoms - carbons;
        const int h = hetero.Count();
        if (h < minHeteroatoms || h > maxHeteroatoms)
            continue;
        vrSet elements;
        std::map<int, int> byRank;
        for (int a = hetero.NextMem(-1); a >= 0; a = hetero.NextMem(a)) {
            const int e = mol.GetAtom(a)->GetElement();
            elements.SetMem(e);
            const auto rank = seniority.find(e);
            if (rank == seniority.end() || rank->second == -1)
                ThrowSNException("Unable to prioritize this heteroatom in this fused ring system.");
            ++byRank[rank->second];
        }
        const std::vector<std::pair<int, int>> ranks(byRank.begin(), byRank.end());
        if (elements.Intersects(forbiddenElements) || !elements.Intersects(requiredElements))
            continue;
        if (size < bestSize)
            continue;
        const bool larger = size > bestSize;
        bestSize = std::max(bestSize, size);
        // The ring with the greater list of (rank, count) pairs wins; equal lists share.
        if (ranks < best)
            continue;
        if (best < ranks) {
            best = ranks;
            chosen.clear();
        } else if (larger) {
            chosen.clear();
        }
        chosen.push_back(r);
    }
    if (chosen.empty())
        return;
    std::vector<SNQueryMatch>& matches = group->GetMatches()[baseTypeHeteroMonocycle];
    matches.clear();
    for (int r : chosen)
        matches.emplace_back(-1, rings.GetRing(r).atoms, vrSet(), AbasHitMap::Map(), AbasHitMap::Map(),
                             AbasHitMap::Map(), AbasHitMap::Map());
}

void SNQueryGroup::GetPhenoxazines(SNQueryGroup* group)
{
    SNGroupMatches& matches = group->GetMatches();
    if (matches.empty())
        return;
    const vrMolecule& query = *group->GetQueryMolecule();
    const vrSet nitrogens = query.GetAtomsOfType(7, false);
    if (nitrogens.Count() != 1) {
        matches.clear();
        return;
    }
    if (group->m_timeout)
        group->m_timeout->Reset(true);
    // The first hit decides for all: the first match filed holds its maps.
    const SNQueryMatch& first = matches.begin()->second.front();
    const std::vector<int>& qToT = first.queryToTargetAtoms.m_map;
    const int q = nitrogens.NextMem(-1);
    if (q >= static_cast<int>(qToT.size()) || qToT[q] < 0)
        return;
    const int n = qToT[q];
    const vrMolecule& mol = *group->GetTarget();
    const vrRingInfo& rings = *vrGetRingInfo(mol);
    vrSet opposite;
    const vrSet ringsOfN = rings.GetAtomsRings(n, vrRingInfo::kSSSR);
    for (int r = ringsOfN.NextMem(-1); r >= 0; r = ringsOfN.NextMem(r))
        opposite += rings.GetRing(r).atoms & first.atoms;
    opposite.SetMem(n, false);
    opposite -= rings.FusionAtoms();
    if (opposite.Count() == 1) {
        const int e = mol.GetAtom(opposite.NextMem(-1))->GetElement();
        if (e == 7 || e == 15 || e == 33 || e == 80 || GetChalcogenSet().IsMem(e))
            return;
    }
    matches.clear();
}

void SNQueryGroup::FindPolyaleneGT6(SNQueryGroup* group)
{
    const vrMolecule& mol = *group->GetTarget();
    const vrRingInfo& rings = *vrGetRingInfo(mol);
    const vrSet carbons = mol.GetAtomsOfType(6, false);
    const int n = carbons.Count();
    bool polyalene = rings.GetNumRBlocks() == 1 && rings.FusionBonds().Count() == 1 && n % 2 == 0 && n >= 12;
    if (polyalene) {
        const int block = rings.GetAtomsRBlock(carbons.NextMem(-1));
        const vrSet two = block >= 0 ? rings.GetRBlocksRings(block, vrRingInfo::kSSSRAndExtended) : vrSet();
        polyalene = two.Count() == 2;
        if (polyalene) {
            const int r1 = two.NextMem(-1);
            const int r2 = two.NextMem(r1);
            polyalene = rings.GetRing(r1).Size() == rings.GetRing(r2).Size() &&
                (rings.GetRing(r1).atoms + rings.GetRing(r2).atoms).Count() == n;
        }
    }
    if (!polyalene)
        group->GetMatches().clear();
}

void SNQueryGroup::FindPolyalene3or4(SNQueryGroup*) { }
void SNQueryGroup::FindPolyaceneGT10(SNQueryGroup*) { }
void SNQueryGroup::FindPolyapheneGT10(SNQueryGroup*) { }
void SNQueryGroup::FindPolyheliceneGT9(SNQueryGroup*) { }
void SNQueryGroup::FindPolyphenyleneGT8(SNQueryGroup*) { }
void SNQueryGroup::FindPolynaphthyleneGT4(SNQueryGroup*) { }
