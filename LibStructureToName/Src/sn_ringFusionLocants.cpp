#include "sn_ringFusionLocants.h"

#include "SdgStyles.h"
#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "sn_exception.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCanonicalOrder.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace {

// Two ortho-fused rings without a drawing are drawn as two regular polygons on their fusion bond,
// as the layout draws them; false when the block is not two rings on one bond.
bool DrawTwoFusedRings(vrMolecule& mol, const vrRingInfo& rings, int fusionBond)
{
    const vrSet ringSet = rings.GetBondsRings(fusionBond, vrRingInfo::kSSSR);
    if (ringSet.Count() != 2 || rings.GetNumRings() != 2)
        return false;
    const vrBond* bond = mol.GetBond(fusionBond);
    const int top = bond->GetAtom1(), bottom = bond->GetAtom2();
    const double length = 1.4;
    double side = -1;  // the first ring to the left of the bond, the second to the right
    for (int r = ringSet.NextMem(-1); r >= 0; r = ringSet.NextMem(r), side = 1) {
        const vrSet& atoms = rings.GetRing(r).atoms;
        const int n = atoms.Count();
        const double step = 2 * std::numbers::pi / n;
        const double inner = length / (2 * std::tan(std::numbers::pi / n));
        const double outer = length / (2 * std::sin(std::numbers::pi / n));
        const double cx = side * inner;
        // From the top atom round the ring away from the bottom one.
        double angle = side < 0 ? std::numbers::pi / n : std::numbers::pi - std::numbers::pi / n;
        int previous = bottom, atom = top;
        for (int k = 0; k < n; ++k) {
            mol.GetAtom(atom)->SetPos(vrPoint3D(cx + outer * std::cos(angle), outer * std::sin(angle), 0));
            angle += side < 0 ? step : -step;
            int next = -1;
            const vrSet around = vrAlpha_AA(mol, atom) & atoms;
            for (int b = around.NextMem(-1); b >= 0 && next < 0; b = around.NextMem(b))
                if (b != previous && !(k == 0 && b == bottom))
                    next = b;
            if (next < 0 && k + 1 < n)
                return false;
            previous = atom;
            atom = next;
        }
    }
    return true;
}

// Whether the molecule is drawn: no bond has its two atoms in one place. Asked of the atoms
// themselves, since the molecule's own answer is kept and would outlive the polygons.
bool IsDrawn(const vrMolecule& mol)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond && mol.GetAtom(bond->GetAtom1())->GetPos() == mol.GetAtom(bond->GetAtom2())->GetPos())
            return false;
    }
    return mol.GetNB() > 0;
}

// The block with its atoms and bonds in canonical order, so that a block laid out afresh gets the
// same drawing, and so the same numbering, whatever order its atoms were entered in: the layout
// follows the atom order, and two drawings of one system may each favour another of two nearly
// equal orientations. Null when no canonical order can be had (the block then keeps its order).
std::unique_ptr<vrMolecule> InCanonicalOrder(const vrMolecule& block, std::vector<int>& newToOld)
{
    std::vector<int> byRank;
    std::unique_ptr<vrMolecule> canon = vrCopyInCanonicalOrder(block, byRank);
    if (!canon)
        return nullptr;
    std::vector<int> mapped(byRank.size());
    for (size_t r = 0; r < byRank.size(); ++r)
        mapped[r] = newToOld[static_cast<size_t>(byRank[r])];
    newToOld = std::move(mapped);
    return canon;
}

}  // namespace

SNRingFusionLocants::SNRingFusionLocants(const vrMolecule& mol, const int& ringBlock)
{
    Build(mol, vrGetRingInfo(mol)->GetRBlocksAtoms(ringBlock), false);
}

SNRingFusionLocants::SNRingFusionLocants(const vrMolecule& mol, const vrSet& atoms, bool skeleton)
{
    Build(mol, atoms, skeleton);
}

void SNRingFusionLocants::Build(const vrMolecule& mol, const vrSet& atoms, bool skeleton)
{
    blockMolecule = new vrMolecule(mol, atoms, nullptr, nullptr, nullptr, &blockToMoleculeAtoms, nullptr);
    if (skeleton)
        for (int a = 0; a < blockMolecule->GetNA(); ++a) {
            blockMolecule->GetAtom(a)->SetElement(6);
            blockMolecule->GetAtom(a)->SetCharge(0);
        }
    const vrRingInfo* rings = vrGetRingInfo(*blockMolecule);
    if (rings->GetNumRBlocks() > 0) {
        blockAtoms = rings->GetRBlocksAtoms(blockNumber);
        blockBonds = rings->GetRBlocksBonds(blockNumber);
    }
    // Two ortho-fused rings keep their drawing; any other system is drawn afresh, since its
    // orientation is read from the standard ring shapes.
    const vrSet fusionBonds = rings->FusionBonds() & blockBonds;
    const bool drawn = IsDrawn(*blockMolecule);
    // Two rings without a drawing are as well served by their two polygons, which cost far less.
    const bool polygons =
        fusionBonds.Count() == 1 && !drawn && DrawTwoFusedRings(*blockMolecule, *rings, fusionBonds.NextMem(-1));
    if (!polygons && (fusionBonds.Count() != 1 || !drawn)) {
        if (std::unique_ptr<vrMolecule> canon = InCanonicalOrder(*blockMolecule, blockToMoleculeAtoms)) {
            delete blockMolecule;
            blockMolecule = canon.release();
            rings = vrGetRingInfo(*blockMolecule);
            if (rings->GetNumRBlocks() > 0) {
                blockAtoms = rings->GetRBlocksAtoms(blockNumber);
                blockBonds = rings->GetRBlocksBonds(blockNumber);
            }
        }
        SdgStyles styles;
        styles.polygonsOnly = true;
        // Always at the standard length: the orientation's tolerances are lengths, so a layout at
        // the drawing's own scale could tip a near tie one way in one drawing and the other way in
        // another, and the name reader lays its systems out at this length too.
        SDG_CleanUp(blockMolecule, kN2S, nullptr, nullptr, 1.4, &styles, nullptr, nullptr);
    }
    outerAtoms = new OuterAtomsList(*blockMolecule, blockNumber, nullptr, false);
}

SNRingFusionLocants::~SNRingFusionLocants()
{
    DeleteAndNull(outerAtoms);
    DeleteAndNull(blockMolecule);
}

OuterAtomsList* SNRingFusionLocants::NumberAtomsOfOrthoPeriSystem()
{
    OuterAtomsList& list = *outerAtoms;
    if (!list.candidates.empty())
        return outerAtoms;
    if (vrGetRingInfo(*blockMolecule)->GetNumRings() > 1) {
        list.GetAllOuterAtomsFromLongestChainsOfRings();
        list.Sort();
        list.RemoveDuplicates();
        if (list.candidates.size() > 1)
            list.DetermineHeteroAtomPriority();
        if (!list.candidates.empty()) {
            if (list.candidates.size() > 1)
                list.DetermineSharedAtomsPriority(false);
            if (list.candidates.size() > 1)
                list.DetermineSharedAtomsPriority(true);
            list.CheckForSpecialNumberingCases();
            if (!list.candidates.empty())
                return outerAtoms;
        }
    }
    ThrowSNException(1127);
}
namespace {

// The numberings of undrawn blocks by their graph (elements, bonds and orders in block numbering):
// each block is laid out afresh, so the same graph gives the same numberings, as sequences of
// block atoms with the locant of each place.
using BlockNumberings = std::vector<std::pair<std::vector<int>, std::vector<SNLocant>>>;
std::map<std::vector<int>, BlockNumberings>& UndrawnBlockNumberings()
{
    static std::map<std::vector<int>, BlockNumberings> cache;
    return cache;
}

}  // namespace

std::vector<std::pair<std::vector<int>, SNLocantMap>> SNPeripheralNumberings(const vrMolecule& mol, const vrSet& atoms,
                                                                             bool skeleton)
{
    std::vector<int> blockList, key;
    const bool undrawn = !mol.HasCoordinates();
    if (undrawn) {
        std::vector<int> index(static_cast<size_t>(mol.GetNA()), -1);
        key.push_back(skeleton ? 1 : 0);
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            index[static_cast<size_t>(a)] = static_cast<int>(blockList.size());
            blockList.push_back(a);
            key.push_back(mol.GetAtom(a)->GetElement());
        }
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            const int x = index[static_cast<size_t>(bond->GetAtom1())],
                      y = index[static_cast<size_t>(bond->GetAtom2())];
            if (x >= 0 && y >= 0)
                key.insert(key.end(), {x, y, static_cast<int>(bond->GetCode())});
        }
        const auto found = UndrawnBlockNumberings().find(key);
        if (found != UndrawnBlockNumberings().end()) {
            std::vector<std::pair<std::vector<int>, SNLocantMap>> out;
            for (const auto& [places, locants] : found->second) {
                std::vector<int> sequence;
                SNLocantMap map;
                for (size_t p = 0; p < places.size(); ++p) {
                    sequence.push_back(blockList[static_cast<size_t>(places[p])]);
                    map[sequence.back()] = locants[p];
                }
                out.emplace_back(std::move(sequence), std::move(map));
            }
            return out;
        }
    }
    // A system that is only part of its ring block is cut out by its own atoms, as is a whole one.
    const auto fusion = std::make_unique<SNRingFusionLocants>(mol, atoms, skeleton);
    const OuterAtomsList* list = fusion->NumberAtomsOfOrthoPeriSystem();
    const std::vector<int>& toMolecule = fusion->blockToMoleculeAtoms;
    vrSet blockAtoms, blockFusion, onPeriphery;
    const vrRingInfo* ownRings = vrGetRingInfo(*fusion->blockMolecule);
    const vrSet& ownFusion = ownRings->FusionAtoms();
    for (int a = fusion->blockAtoms.NextMem(-1); a >= 0; a = fusion->blockAtoms.NextMem(a)) {
        blockAtoms.SetMem(toMolecule[static_cast<size_t>(a)]);
        if (ownFusion.IsMem(a))
            blockFusion.SetMem(toMolecule[static_cast<size_t>(a)]);
    }
    // The periphery is the atoms of the bonds that lie in one ring only.
    for (int b = fusion->blockBonds.NextMem(-1); b >= 0; b = fusion->blockBonds.NextMem(b))
        if (ownRings->GetBondsRings(b, vrRingInfo::kSSSR).Count() == 1) {
            const vrBond* bond = fusion->blockMolecule->GetBond(b);
            onPeriphery.SetMem(toMolecule.at(static_cast<size_t>(bond->GetAtom1())));
            onPeriphery.SetMem(toMolecule.at(static_cast<size_t>(bond->GetAtom2())));
        }
    std::vector<std::pair<std::vector<int>, SNLocantMap>> out;
    // Walks that tie on their peripheral fusion atoms may still number the interior carbon atoms
    // apart: the lowest fusion carbon locants take those as well, before any locant of the name
    // is asked (two such walks are no symmetry of the system, so a later rule would let one name
    // stand for two structures).
    std::vector<std::vector<int>> interiorPlaces;
    for (const OuterAtoms& candidate : list->candidates) {
        std::vector<int> sequence;
        vrSet peripheral;
        for (const int a : candidate.atoms) {
            const int atom = toMolecule.at(static_cast<size_t>(a));
            // A walk that runs on into the interior (the fixed walks of some skeletons do) keeps
            // only its peripheral part: interior atoms take their places below.
            if (blockFusion.IsMem(atom) && !onPeriphery.IsMem(atom))
                continue;
            sequence.push_back(atom);
            peripheral.SetMem(atom);
        }
        // Each interior atom grows by bonds, a layer at a time, until it reaches the periphery.
        std::vector<SORT_INTERIOR_FUSION_ATOMS> interior;
        const vrSet inside = blockFusion - peripheral;
        for (int a = inside.NextMem(-1); a >= 0; a = inside.NextMem(a)) {
            // A replacement name numbers its carbon skeleton, so an interior heteroatom takes the
            // place of the carbon atom it replaces rather than the end of the order.
            SORT_INTERIOR_FUSION_ATOMS record{a, INT_MAX, 0, skeleton ? 6 : mol.GetAtom(a)->GetElement()};
            vrSet reached = vrMakeSet(a);
            while (record.position == INT_MAX && record.distance < blockAtoms.Count()) {
                ++record.distance;
                reached += vrAlpha_AA(mol, reached) & blockAtoms;
                for (size_t p = 0; p < sequence.size(); ++p)
                    if (reached.IsMem(sequence[p])) {
                        record.position = static_cast<int>(p);
                        break;
                    }
            }
            interior.push_back(record);
        }
        std::stable_sort(interior.begin(), interior.end());
        std::vector<int> places;
        for (const SORT_INTERIOR_FUSION_ATOMS& i : interior)
            if (i.element == 6)
                places.push_back(i.position);
        interiorPlaces.push_back(std::move(places));
        int inserted = 0;
        for (const SORT_INTERIOR_FUSION_ATOMS& i : interior) {
            if (i.element != 6) {
                sequence.push_back(i.atom);
                continue;
            }
            const size_t at = std::min(sequence.size(), static_cast<size_t>(i.position + inserted + 1));
            sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(at), i.atom);
            ++inserted;
        }
        // Peripheral fusion carbon atoms take the number before them with a letter, interior
        // carbon atoms the locant before them with a superscript; every other atom, a fusion
        // heteroatom too, the next number. A replacement name numbers its carbon skeleton.
        SNLocantMap locants;
        int number = 0;
        int letter = 0;
        int superscript = 0;
        std::string lastLetter;
        for (const int a : sequence) {
            const bool carbon = skeleton || mol.GetAtom(a)->GetElement() == 6;
            if (!peripheral.IsMem(a) && carbon && number > 0) {
                locants[a] = SNLocant(number, lastLetter + "<sup>" + std::to_string(++superscript) + "</sup>");
            } else if (blockFusion.IsMem(a) && carbon && number > 0) {
                lastLetter = std::string(1, static_cast<char>('a' + letter++));
                locants[a] = SNLocant(number, lastLetter);
                superscript = 0;
            } else {
                locants[a] = SNLocant(++number, "");
                letter = 0;
                superscript = 0;
                lastLetter.clear();
            }
        }
        out.emplace_back(std::move(sequence), std::move(locants));
    }
    if (out.size() > 1) {
        const std::vector<int> lowest = *std::min_element(interiorPlaces.begin(), interiorPlaces.end());
        size_t kept = 0;
        for (size_t c = 0; c < out.size(); ++c)
            if (interiorPlaces[c] == lowest) {
                if (kept != c)
                    out[kept] = std::move(out[c]);
                ++kept;
            }
        out.resize(kept);
    }
    if (undrawn) {
        BlockNumberings kept;
        for (const auto& [sequence, locants] : out) {
            std::vector<int> places;
            std::vector<SNLocant> placeLocants;
            for (const int a : sequence) {
                places.push_back(
                    static_cast<int>(std::lower_bound(blockList.begin(), blockList.end(), a) - blockList.begin()));
                placeLocants.push_back(locants.at(a));
            }
            kept.emplace_back(std::move(places), std::move(placeLocants));
        }
        if (UndrawnBlockNumberings().size() >= 4096)
            UndrawnBlockNumberings().clear();
        UndrawnBlockNumberings().emplace(std::move(key), std::move(kept));
    }
    return out;
}
