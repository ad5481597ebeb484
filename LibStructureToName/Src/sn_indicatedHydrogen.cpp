// Indicated hydrogen of one numbering: which saturated ring positions of the mancude parent are
// cited as indicated hydrogen (1H), as added hydrogen with the suffix (2(1H)) or as hydro
// prefixes. The numbering decides, through the order in which positions are tried.

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_hydrideNumberingChoice.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_parentOwner.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <vector>

namespace {

bool IsIndicatedChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

int OrderOf(const vrMolecule& mol, int bond) { return SNBondOrder(mol, bond); }

int CountOrder2(const vrMolecule& mol, const vrSet& bonds)
{
    int count = 0;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        count += OrderOf(mol, b) == 2 ? 1 : 0;
    return count;
}

// The ring parent's view used by both steps: chain-bridge atoms and their bonds, and the parent
// bonds that are not ring bonds.
struct ParentView {
    const vrMolecule& mol;
    vrSet chainBridgeAtoms;
    vrSet chainBridgeBonds;
    vrSet nonRingBonds;
};

ParentView ViewOf(const SNParentHydrideRing& parent, const SNHydrideNumberingChoice* choice)
{
    const vrMolecule& mol = parent.GetMolecule();
    ParentView view{mol, parent.GetChainBridgeAtoms(choice), vrSet(), vrSet()};
    view.chainBridgeBonds = vrAlpha_AB(mol, view.chainBridgeAtoms);
    view.nonRingBonds = parent.GetChainBonds() - vrGetRingInfo(mol)->RingBonds();
    return view;
}

// The order of a substituent's attachment atom's bonds to what lies outside the parent.
int OutsideBondOrder(const SNParentHydrideRing& parent, int atom)
{
    const vrMolecule& mol = parent.GetMolecule();
    int order = 0;
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int x = vrAatch(mol, atom, k);
        if (!parent.GetChainAtoms().IsMem(x) && mol.GetAtom(x)->GetElement() != 1)
            order += OrderOf(mol, vrBatch(mol, atom, k));
    }
    return order;
}

// The charged centres of an ionic principal group (anion or cation): their charge, not a
// hydrogen, may be what keeps them from a double bond.
vrSet IonicCentresOf(const SNParentHydrideRing& parent)
{
    vrSet centres;
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if (!group || (group->GetBaseType() != baseTypeAnion && group->GetBaseType() != baseTypeCation))
        return centres;
    for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches())
        if (match.centralAtom >= 0)
            centres.SetMem(match.centralAtom);
    return centres;
}

// The negatively charged ones: the anion is named from the hydride that holds the hydron it gave
// up, so its centre is a hydrogen-carrying position of that hydride.
vrSet AnionCentresOf(const vrMolecule& mol, const vrSet& ionic)
{
    vrSet anions;
    for (int a = ionic.NextMem(-1); a >= 0; a = ionic.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() < 0)
            anions.SetMem(a);
    return anions;
}

}  // namespace

void SNHydrideNumberingChoice::FigureOutIndicatedHydrogens(const SNParentHydrideRing* parent)
{
    if (!parent || !parent->UseIndicatedHydrogen() ||
        (parent->GetBaseType() == baseTypePhane && !parent->IsPorphyrin()))
        return;
    const ParentView view = ViewOf(*parent, this);
    const vrSet ionic = IonicCentresOf(*parent);
    const vrMolecule& mol = view.mol;
    const vrSet anions = AnionCentresOf(mol, ionic);
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet principal = parent->GetAllPrincipalAtoms();
    const SNParentOwner* owner = parent->GetOwner();
    const bool substituent = owner && owner->IsSubstituent();
    const vrSet& blocks = parent->GetRingBlocks();
    vrSet junctionFree = parent->GetChainBonds();
    if (parent->IsRingAssembly())
        for (int b = view.nonRingBonds.NextMem(-1); b >= 0; b = view.nonRingBonds.NextMem(b))
            if (OrderOf(mol, b) == 1)
                junctionFree.SetMem(b, false);
    for (int k = blocks.NextMem(-1); k >= 0; k = blocks.NextMem(k)) {
        if (!parent->UseIndicatedHydrogenInRingBlock(k))
            continue;
        const vrSet blockAtoms = rings->GetRBlocksAtoms(k);
        const vrSet g = blockAtoms - view.chainBridgeAtoms;
        const vrSet l = rings->GetRBlocksBonds(k) - view.chainBridgeBonds;
        const vrSet h = blockAtoms & parent->GetHeteroatoms();
        const int d = CountOrder2(mol, l);
        vrSet x;
        vrSet& candidates = indicatedHydrogenCandidates[k];
        // Saturated places between two ring atoms that carry no double bond in any form of the
        // ring (the C2 of 1,3-dioxole).
        vrSet between;
        for (int u = g.NextMem(-1); u >= 0; u = g.NextMem(u)) {
            const int z = mol.GetAtom(u)->GetElement();
            const int q = mol.GetAtom(u)->GetCharge();
            const int m = vrValence(mol, u);
            // A ring anion's centre gave up the hydrogen its parent cites (1H-pyrrol-1-ide).
            const bool anionCentre = q < 0 && ionic.IsMem(u);
            if (m <= 2 && !anionCentre) {
                // A charged porphyrin nitrogen without hydrogen.
                if (parent->IsPorphyrin() && z == 7 && q != 0 && vrNumImplicitHydrogens(mol, u) == 0)
                    candidates.SetMem(u);
                continue;
            }
            // A ring atom whose expanded valence its oxides explain (a sulfone) is no position.
            if (GetHeteroatomStandardBondingNumber(z - q) < m &&
                (IsIndicatedChalcogen(z) || z == 15 || z == 33 || z == 51)) {
                int oxides = 0;
                for (int j = 0; j < vrNatch(mol, u); ++j) {
                    const int y = vrAatch(mol, u, j);
                    if (!blockAtoms.IsMem(y) && IsIndicatedChalcogen(mol.GetAtom(y)->GetElement()) &&
                        OrderOf(mol, vrBatch(mol, u, j)) == 2)
                        ++oxides;
                }
                if (m - 2 * oxides == GetHeteroatomStandardBondingNumber(z))
                    continue;
            }
            // The bond that joins an assembly's units stands for a hydrogen of each, as a
            // substituent's does: "1H,1'H-1,1'-biindole", "[1,1'-biquinoline]-2,2'(1H,1'H)-dione".
            const vrSet f = vrAlpha_AB(mol, u) & junctionFree;
            bool multivalentNeighbour = false;
            const vrSet near = vrAlpha_AA(mol, u) & g;
            for (int y = near.NextMem(-1); y >= 0 && !multivalentNeighbour; y = near.NextMem(y))
                multivalentNeighbour = vrValence(mol, y) > 2;
            if (f.Count() == m && !ionic.IsMem(u))
                continue;
            if (multivalentNeighbour)
                x.SetMem(u);
            bool doubleInParent = false;
            for (int b = f.NextMem(-1); b >= 0; b = f.NextMem(b))
                doubleInParent = doubleInParent || OrderOf(mol, b) == 2;
            if (doubleInParent)
                continue;
            if (f.Count() == m && ionic.IsMem(u)) {
                if (m < GetHeteroatomStandardBondingNumber(z))
                    candidates.SetMem(u);
            } else if (multivalentNeighbour)
                candidates.SetMem(u);
            else if (near.Count() == 2)
                between.SetMem(u);
        }
        // Such a place is saturated in every form of the ring. A fused system cites it as
        // indicated hydrogen (2H-1,3-benzodioxole, 2'H,7'H-spiro[...[1,3]dioxolo[4,5-f][2]-
        // benzofuran]); a ring of its own only where the other positions pair up and so leave no
        // indicated hydrogen to cite (2H-1,3-dioxole, 2H-1,3-dithiol-2-one, but 4H-1,3-dioxine).
        if (rings->GetRBlocksRings(k, vrRingInfo::kSSSR).Count() > 1 || candidates.Count() % 2 == 0)
            candidates += between;
        // A lone ring nitrogen among an odd count of positions takes the indicated hydrogen
        // itself (1H-pyrrole), unless it is where a substituent is attached.
        if (x.Count() == 2 * d + 1 && h.Count() == 1 && mol.GetAtom(h.NextMem(-1))->GetElement() == 7 &&
            candidates.Count() > 0 && !(substituent && owner->GetAttachmentAtoms() == h)) {
            indicatedHydrogenChoiceAtoms[k].SetMem(candidates.NextMem(-1));
            continue;
        }
        const vrSet nextToPrincipal = principal.Count() > 0 ? vrAlpha_AA(mol, principal) & g : vrSet();
        vrSet& added = addedHydrogenCandidates[k];
        vrSet& carrying = hydrogenCarryingCandidates[k];
        for (int v = candidates.NextMem(-1); v >= 0; v = candidates.NextMem(v)) {
            const vrSet bonds = vrAlpha_AB(mol, v);
            int s = (bonds & l).Count();
            if (view.chainBridgeBonds.Count() > 0 || view.nonRingBonds.Count() > 0) {
                const vrSet other = bonds & (view.chainBridgeBonds + view.nonRingBonds);
                for (int b = other.NextMem(-1); b >= 0; b = other.NextMem(b))
                    s += OrderOf(mol, b);
            }
            int a = 0;
            if (substituent) {
                // Likewise the attachment of a substituent: only a double bond to it (an
                // ylidene) needs added hydrogen (3,4-dihydro-2H-pyran-2-yl).
                a = owner->GetAttachmentAtoms().IsMem(v) ? OutsideBondOrder(*parent, v) : 0;
                a = a > 1 ? a : 0;
            } else if (nextToPrincipal.IsMem(v)) {
                for (int j = 0; j < vrNatch(mol, v); ++j) {
                    const int y = vrAatch(mol, v, j);
                    const int order = OrderOf(mol, vrBatch(mol, v, j));
                    // A group bonded singly (two nitriles, a diol, a ring nitrogen's carboxamide)
                    // takes the hydrogen the hydro prefixes give; only a ketone or imine needs
                    // added hydrogen (3,4-dihydro-2H-pyran-3-carbonitrile,
                    // 2,3,4,9-tetrahydro-1H-pyrido[3,4-b]indole-2-carboxamide).
                    if (principal.IsMem(y) && !parent->GetChainBonds().IsMem(vrBatch(mol, v, j)) && order > 1)
                        a += order;
                }
            }
            // An anion's centre carries its hydride's hydrogen: cited with the other saturated
            // places (3-oxo-2,3-dihydro...-2-ide), never as hydrogen added for the ending.
            const bool chargeHeld = ionic.IsMem(v) && !anions.IsMem(v) &&
                s < GetHeteroatomStandardBondingNumber(mol.GetAtom(v)->GetElement());
            (s + a == vrValence(mol, v) && (a > 0 || chargeHeld) ? added : carrying).SetMem(v);
        }
        const int n = candidates.Count(), mAdded = added.Count();
        if (n % 2 == 1 || (mAdded > 0 && mAdded < n))
            indicatedHydrogenChoiceAtoms[k] = candidates;
    }
}

void SNHydrideNumberingChoice::AssignIndicatedHydrogens(const SNParentHydrideRing* parent)
{
    if (!parent || !parent->UseIndicatedHydrogen() || indicatedHydrogensAssigned)
        return;
    // A fused name with no saturated position to cite has nothing to place.
    const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(parent);
    if (fused && fused->CitesNoHydrogen()) {
        indicatedHydrogensAssigned = true;
        return;
    }
    // A bridged fused parent's base ring sets may name composite rings, held while it places.
    const auto* bridged = dynamic_cast<const SNParentHydrideBridgedFusedRing*>(parent);
    struct HeldRings {
        const SNParentHydrideBridgedFusedRing* parent;
        bool held;
        ~HeldRings()
        {
            if (held)
                parent->ReleaseBaseRings();
        }
    } heldRings{bridged, bridged && bridged->HoldBaseRings()};
    FigureOutIndicatedHydrogens(parent);
    // Phanes place their indicated hydrogen bead by bead.
    if (parent->GetBaseType() == baseTypePhane) {
        parent->AssignIndicatedHydrogens(*this);
        return;
    }
    const ParentView view = ViewOf(*parent, this);
    const vrMolecule& mol = view.mol;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet& blocks = parent->GetRingBlocks();
    const vrSet ionicCentres = IonicCentresOf(*parent);
    const bool ionic = ionicCentres.Count() > 0;
    const vrSet anions = AnionCentresOf(mol, ionicCentres);
    const auto& unsaturated = parent->GetUnsaturatedBonds();
    const auto doubles = unsaturated.find(2);
    // Cumulated double bonds leave the parent without indicated hydrogen.
    bool cumulated = false;
    if (doubles != unsaturated.end())
        for (int b = doubles->second.NextMem(-1); b >= 0 && !cumulated; b = doubles->second.NextMem(b)) {
            const vrSet ends = vrAlpha_BA(mol, b);
            cumulated = ((vrAlpha_AB(mol, ends) & doubles->second) - vrMakeSet(b)).Count() > 0;
        }
    for (int k = blocks.NextMem(-1); k >= 0; k = blocks.NextMem(k)) {
        const vrSet blockAtoms = rings->GetRBlocksAtoms(k);
        const vrSet b = rings->GetRBlocksBonds(k) - view.chainBridgeBonds;
        const vrSet ac = blockAtoms - view.chainBridgeAtoms;
        const int c = CountOrder2(mol, b);
        vrSet q;
        const molecularBaseType kind = parent->GetBaseType();
        if (kind == baseTypeSpiro || kind == baseTypeBridgedFusedRing) {
            // A ring system named as part of a whole leaves its hydrogen to the whole; a
            // component of a spiro union (it holds a spiro atom of the whole) places its own.
            const SNParentOwner* owner = parent->GetOwner();
            if (owner && owner->IsSubset() && !owner->IsSubstituent()) {
                const auto* subset = dynamic_cast<const SNNamedObjectSubset*>(owner);
                if (!subset || subset->GetParentSpiroAtoms().Count() == 0)
                    continue;
            }
            const vrSet* base = parent->GetBaseRingSet(this);
            if (!base)
                ThrowSNException("Cannot find base ring subset for a bridged FRS!");
            q = *base;
            if (kind == baseTypeSpiro)
                q &= rings->GetRBlocksRings(k, vrRingInfo::kAllRings);
        } else {
            q = rings->GetBondsRings(b, vrRingInfo::kWithinBonds, vrRingInfo::kSSSRAndExtended);
        }
        const vrSet& candidates = indicatedHydrogenCandidates[k];
        const vrSet& added = addedHydrogenCandidates[k];
        const vrSet& carrying = hydrogenCarryingCandidates[k];
        // An ionic parent's added-hydrogen positions and anion centres stay at their standard
        // bonding number: the mancude hydride has a double bond where the anion is.
        const vrSet standardAtoms = added + (anions & candidates);
        const vrSet* standard = ionic ? &standardAtoms : nullptr;
        const int t = parent->GetDoubleBondsMaxCount(q, b, ac, standard);
        const int t2 =
            added.Count() > 0 ? parent->GetDoubleBondsMaxCount(q, b - vrAlpha_AB(mol, added), ac - added, nullptr) : -1;
        if (t < 0 || cumulated)
            continue;
        if (indicatedHydrogenChoiceAtoms[k].Count() == 1) {
            prefixIndicatedHydrogenAtoms += indicatedHydrogenChoiceAtoms[k];
            continue;
        }
        const int n = candidates.Count(), m = added.Count();
        const int e = n - 2 * (t - c);
        int f = 0;
        if (e == 0 && t2 >= 0)
            f = t - t2 == m ? m : carrying.Count() + 2 * c - 2 * t2;
        if (atomOrder.size() < 3)
            ThrowSNException(1111);
        // Where the block's atoms start in the numbering: after the blocks before it on the
        // first ring-block chain that starts where the numbering does. A spiro union's numbering
        // is read as it was joined, every block whole (each spiro atom in both its blocks).
        const auto* spiroUnion = dynamic_cast<const SNParentHydrideSpiro*>(parent);
        const std::vector<int>* joined = spiroUnion ? spiroUnion->GetJoinedComponentOrder(*this) : nullptr;
        const std::vector<int>& walk = joined ? *joined : atomOrder;
        std::vector<int> start;
        for (int a : walk)
            if (!rings->SpiroAtoms().IsMem(a) && start.size() < 2)
                start.push_back(a);
        parent->GenerateRingBlocksChainNumChoices();
        size_t offset = 0;
        for (const auto& chain : parent->GetRingBlockChains()) {
            if (chain.empty())
                continue;
            const vrSet first = rings->GetRBlocksAtoms(chain.front());
            if (!std::all_of(start.begin(), start.end(), [&](int a) { return first.IsMem(a); }))
                continue;
            for (int block : chain) {
                if (block == k)
                    break;
                offset += static_cast<size_t>(rings->GetRBlocksAtoms(block).Count());
            }
            break;
        }
        std::vector<int> byPosition;
        for (size_t i = offset; i < walk.size() && i < offset + static_cast<size_t>(blockAtoms.Count()); ++i)
            if (candidates.IsMem(walk[i]))
                byPosition.push_back(walk[i]);
        // The candidates in locant order, a fusion position in its place (3a after 3, before 4,
        // where the periphery reaches 10a before 5): the first that leaves the rest mancude has
        // the lowest locant (3aH, not 5H).
        std::vector<std::pair<SNLocant, int>> byLocant;
        for (int a : byPosition)
            byLocant.emplace_back(GetAtomLocant(*parent, a), a);
        std::stable_sort(byLocant.begin(), byLocant.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<int> order;
        for (const auto& entry : byLocant)
            order.push_back(entry.second);
        auto single = [&](const vrSet& from, int wanted, int target, const std::vector<int>& sequence,
                          const vrSet& atoms, const vrSet& bonds, const vrSet* standardAtoms) {
            std::vector<vrSet> results;
            vrSet chosen;
            parent->TakeCombis(q, chosen, atoms, bonds, from, wanted, target, results, sequence, 0, standardAtoms);
            if (results.size() != 1)
                ThrowSNException("No combis");
            return results.front();
        };
        if (m == 0) {
            if (n == 2 * (t - c)) {
                hydroAtoms += candidates;
                continue;
            }
            const vrSet chosen = single(candidates, e, t, order, ac, b, standard);
            prefixIndicatedHydrogenAtoms += chosen;
            hydroAtoms += candidates - chosen;
            continue;
        }
        vrSet prefix;
        int suffixTarget = t2;
        if (e != 0) {
            const vrSet chosen = single(candidates, e, t, order, ac, b, standard);
            prefix = chosen;
            if (!(n % 2 == 0 && carrying.Count() == e && m + 2 * t2 == 2 * t)) {
                const vrSet without = added + chosen;
                const int most = parent->GetDoubleBondsMaxCount(q, b - vrAlpha_AB(mol, without), ac - without, nullptr);
                const int a = m - (chosen & added).Count();
                if (a >= 2 && a > t - most) {
                    f = a - 2 * (a + most - t);
                    if (a != 0)
                        suffixTarget = most;
                } else {
                    f = most + a - t2;
                    if (most != t2) {
                        std::vector<int> front;
                        for (int atom : order)
                            if (added.IsMem(atom))
                                front.push_back(atom);
                        for (int atom : order)
                            if (!added.IsMem(atom))
                                front.push_back(atom);
                        prefix = single(e >= 2 ? added + chosen : added, e, t, front, ac, b, standard);
                    }
                }
            }
        }
        vrSet suffix;
        if (f != 0) {
            // In locant order too: the first set that leaves the rest mancude has the lowest
            // locants (acridine-1,8(2H,5H)-dione, where the periphery reaches 10 before 5).
            const vrSet w = carrying - prefix;
            std::vector<int> sequence;
            for (int atom : order)
                if (w.IsMem(atom))
                    sequence.push_back(atom);
            const vrSet taken = added + prefix;
            suffix = single(w, f, suffixTarget, sequence, ac - taken, b - vrAlpha_AB(mol, taken), nullptr);
        }
        hydroAtoms += (carrying - prefix) - suffix;
        prefixIndicatedHydrogenAtoms += prefix;
        suffixIndicatedHydrogenAtoms += suffix;
    }
    indicatedHydrogensAssigned = true;
    // The saturated atoms of ring bridges are cited as hydro beside the fused system's.
    if (bridged)
        hydroAtoms += bridged->RingBridgeHydroAtoms(*this);
}

void SNHydrideNumberingChoice::SetIndicatedHydrogens(const vrSet& prefix, const vrSet& suffix, const vrSet& hydro)
{
    prefixIndicatedHydrogenAtoms = prefix;
    suffixIndicatedHydrogenAtoms = suffix;
    hydroAtoms = hydro;
    indicatedHydrogensAssigned = true;
}

void SNHydrideNumberingChoice::ForgetIndicatedHydrogens()
{
    indicatedHydrogensAssigned = false;
    hydroAtoms.clear();
    prefixIndicatedHydrogenAtoms.clear();
    suffixIndicatedHydrogenAtoms.clear();
    indicatedHydrogenCandidates.clear();
    indicatedHydrogenChoiceAtoms.clear();
    addedHydrogenCandidates.clear();
    hydrogenCarryingCandidates.clear();
}
