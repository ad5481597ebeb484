// Fragment records of the serialized connection table: the path through a fragment, the atom,
// bond and superatom records and the plain writer's own numbering.

#include "vrSerializedCTWriter.h"

#include "vrTautomerAnalysis.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCommonStereoAnalysis.h"
#include "vrDrawingSettings.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrStereo.h"
#include "vrStereoUtilities.h"
#include "vrSuperatom.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include "qkPeriodicTable.h"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace {

bool Is(unsigned criteria, unsigned bit) { return (criteria & bit) != 0; }

// The first bond of the list to the neighbour, as the table's search finds it; here, with the
// list in hand, without its two calls.
inline int BondTo(const vrAdj::Atchs& at, int atom)
{
    for (int k = 0; k < at.Count(); ++k)
        if (at.Atom(k) == atom)
            return at.Bond(k);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Atoms as the table sees them

bool cSerCtiOut::PlainAtomsOf(const vrMolecule& mol) const
{
    return m_canonical && (m_criteria & (0x1u | 0x2u | 0x4u | 0x8u | 0x40u | 0x1000u)) == 0 && GetVersion() > 15 &&
        !m_colourings && !mol.GetOwningReaction();
}

template <bool kPlain>
[[gnu::always_inline]] inline void cSerCtiOut::PerceiveAtomInto(const FromMol& fromMol, int index, AtomInfo& info)
{
    const vrMolecule& mol = fromMol.GetMolecule();
    const vrAtom& atom = *mol.GetAtom(index);
    const auto is = [this](unsigned bit) { return !kPlain && Is(m_criteria, bit); };
    const bool canonical = kPlain || m_canonical;
    info.objectType = atom.ObjType();
    // Without query data a query atom is written, and compared, as a plain atom.
    if (info.objectType == 2 && is(0x1000))
        info.objectType = 1;
    info.element = atom.GetElement();
    const uint32_t isotope = atom.GetIsotope();
    info.isotopeMass = static_cast<int>(isotope & 0xFFFFu);
    info.highIsotopeBits = (isotope >> 16) != 0;
    if (canonical && info.element == 1 && !info.highIsotopeBits && (info.isotopeMass == 2 || info.isotopeMass == 3)) {
        info.element = info.isotopeMass == 2 ? vrGenericTypes::Deuterium : vrGenericTypes::Tritium;
        info.isotopeMass = 0;
    } else if (!canonical && !m_extras &&
               (info.element == vrGenericTypes::Deuterium || info.element == vrGenericTypes::Tritium)) {
        info.isotopeMass = info.element == vrGenericTypes::Deuterium ? 2 : 3;
        info.element = 1;
    }
    if (is(0x1))
        info.element = 6;
    info.charge = is(0x2) ? 0 : atom.GetCharge();
    info.radical = is(0x4) ? 0 : atom.GetRadical();
    if (is(0x8)) {
        info.isotopeMass = 0;
        info.highIsotopeBits = false;
    }
    if (!is(0x40) && (kPlain || GetVersion() > 15)) {
        if (canonical || !m_extras) {
            // Only capable centres carry a mark: the reading of the atom's mark waits for one.
            const bool capable =
                kPlain ? index < m_plainCentreCount && m_plainCentreCodes[index] != 0 : StereoCentres(mol).IsMem(index);
            const int type = capable ? vrGetRelativeStereoForAtom(mol, index, 0, 0) : 0;
            if (type != 0) {
                std::map<int, int>& renumbering = m_enhancedStereo[type];
                const int group = atom.GetEnhancedStereoGroup();
                auto it = renumbering.find(group);
                if (it == renumbering.end())
                    it = renumbering.emplace(group, static_cast<int>(renumbering.size()) + 1).first;
                info.enhancedType = type;
                info.enhancedGroup = it->second;
            }
        } else {
            info.enhancedType = atom.GetEnhancedStereoType();
            info.enhancedGroup = atom.GetEnhancedStereoGroup();
        }
    }
    if (!kPlain && m_colourings) {
        const auto it = m_colourings->find(&mol);
        if (it != m_colourings->end() && it->second) {
            const int k = it->second->LocateElement(index);
            info.colourClass = k < 0 ? 0 : k + 1;
        }
    }
    if (!kPlain && mol.GetOwningReaction()) {
        info.rxnStereo = static_cast<int>((atom.GetFlags().GetWord() >> 14) & 0x3u);
        info.hasRxnStereo = info.rxnStereo != 0;
    }
    if (canonical) {
        info.plain = true;
    } else {
        info.hasValenceOverride = atom.GetValenceOverride() != 0;
        info.plain = !info.hasValenceOverride && atom.GetLabel().empty();
    }
}

void cSerCtiOut::MI_PerceiveAtom(const FromMol& fromMol, int index, AtomInfo& info)
{
    info = AtomInfo();
    PerceiveAtomInto(fromMol, index, info);
}

namespace {

bool IsTautomericEndPoint(const vrMolecule& mol, int atom)
{
    for (const vrTautomericRegion& region : mol.GetTautomerAnalysis(true)->GetTautomericRegions())
        if (region.m_asFocal.IsMem(atom))
            return true;
    return false;
}

}  // namespace

namespace {

// Metals other than the alkali and alkaline earth metals, by element up to 112.
struct HeavyMetals {
    bool of[113] = {};
    HeavyMetals()
    {
        static const int kAlkaline[] = {3, 11, 19, 37, 55, 87, 4, 12, 20, 38, 56, 88};
        for (int e = 1; e <= 112; ++e)
            of[e] = qk::qkPeriodicTable::IsMetal(e) &&
                std::find(std::begin(kAlkaline), std::end(kAlkaline), e) == std::end(kAlkaline);
    }
};

// Made at start-up (the metal test is plain arithmetic): asked for every atom record, a
// function-local table paid its guard each time.
const HeavyMetals kHeavyMetals;

}  // namespace

bool cSerCtiOut::MI_AtomsHCountCanBeOmitted(const vrMolecule& mol, int index) const
{
    return HCountCanBeOmitted(mol, index, *mol.GetAtom(index));
}

[[gnu::always_inline]] inline bool cSerCtiOut::HCountCanBeOmitted(const vrMolecule& mol, int index, const vrAtom& atom,
                                                                  bool plainAtom) const
{
    const AtomFacts& facts = FactsOf(mol);
    const vrVal& val = *facts.val;
    if (!plainAtom && atom.AsLinkNode())
        return true;
    const int element = atom.GetElement();
    // Asked only where the answer rests on it.
    auto hasHydrogens = [&] { return val.NumImplicitHydrogens(index) > 0 || val.NumHydrogenNeighbours(index) > 0; };
    if (element < 1 || element > 112)
        return !hasHydrogens();
    const bool nonStandard = facts.HasNonStandardValence(index);
    if (kHeavyMetals.of[element])
        return !hasHydrogens() && !(atom.GetValenceOverride() != 0 && nonStandard);
    if (facts.HasIndeterminateValence(index) || m_hasOpenValences || nonStandard)
        return false;
    const int isovalent = val.GetIsovalentType(index, nullptr, nullptr);
    // Carbon, oxygen and sulfur are never the hetero atoms that question asks about.
    const bool carbonOxygenOrSulfur = element == 6 || element == 8 || element == 16;
    if (isovalent < 0 || (!carbonOxygenOrSulfur && val.AtomIsHeteroWithAdjacentDelocalizedBond(index)))
        return false;
    // A bond drawn in a Kekule ring is written as delocalized too, so that both drawings of
    // one ring give one code. A tautomeric end point's hydrogens belong to its region, whose
    // count the tautomeric information holds.
    if (!carbonOxygenOrSulfur && (m_canonical || !m_extras) &&
        !(Is(m_criteria, 0x10000) && IsTautomericEndPoint(mol, index))) {
        const vrAdj::Atchs& at = facts.adj->GetAtchs(index);
        const vrSet& alternating = AlternatingBonds(mol);
        // The set first: most bonds are not in it, and their bond objects need not be read.
        for (int k = 0; k < at.Count(); ++k) {
            const int b = at.Bond(k);
            if (alternating.IsMem(b) && mol.GetBond(b)->GetCode() != 3)
                return false;
        }
    }
    const int e = isovalent + val.ValenceInUse(index);
    // A closed shell: e is 0, 2, 10, 18, 36, 54 or 86.
    constexpr uint64_t kLow = (1ull << 0) | (1ull << 2) | (1ull << 10) | (1ull << 18) | (1ull << 36) | (1ull << 54);
    return static_cast<unsigned>(e) < 64u ? ((kLow >> e) & 1u) != 0 : e == 86;
}

// ---------------------------------------------------------------------------------------------
// The path

void cSerCtiOut::MI_TraceCanonicalPath_F(const FromFragment& fragment, vrPathThroughStructure& path)
{
    const FromMol& fromMol = *fragment.fromMol;
    const vrMolecule& mol = fromMol.GetMolecule();
    MolData& data = DataOf(mol);
    const int n = fragment.atoms.Count();
    if (n == 0)
        return;
    // The atom records ask the same facts next: one table lookup serves both.
    const vrAdj& adj = *FactsOf(mol).adj;

    bool full;
    if (fragment.bonds.IsEmpty()) {
        full = true;
        for (int a = fragment.atoms.NextMem(-1); a >= 0 && full; a = fragment.atoms.NextMem(a))
            full = adj.GetAtchs(a).Count() == 0;
    } else if (const int nb = adj.GetNumBonds();
               fragment.bonds.Count() == nb && (fragment.bonds.Size() == nb || fragment.bonds.LastMem() == nb - 1)) {
        // Every bond of the table: whatever bonds the atoms have, the fragment holds them. (As
        // many members as a set of that size has places are every one of its places.)
        full = true;
    } else {
        full = fragment.bonds.Contains(mol.Alpha_AB(mol.Alpha_BA(fragment.bonds)));
    }
    // An atom is placed once it has a path index. Flags per atom, lent per thread like the
    // lists: a set's bookkeeping (member count, highest word) cost more than the walk itself.
    struct SortedTag;
    struct WideTag;
    // Made when first needed: most molecules need neither (a list the sorts of the molecule
    // take, the neighbour lists of an atom of more than eight neighbours).
    std::optional<vrLentVector<int, SortedTag>> sortedList;
    std::optional<vrLentVector<int, WideTag>> wideList;
    std::vector<std::pair<int, int>>& closures = path.WalkClosures();  // (earlier, later) path indices
    closures.clear();
    // Each atom of the fragment is on the stack at most once at a time: room for all of them
    // spares a room check per push.
    std::vector<int>& stackRoom = path.WalkStack();
    stackRoom.resize(static_cast<size_t>(n));
    int* const stack = stackRoom.data();
    int stackSize = 0;
    // A stacked atom is marked in the path's index list, which its placing overwrites: every
    // stacked atom is placed before the walk ends.
    int* const pathIndexOf = path.PathIndicesForWalk();
    const vrPathThroughStructure::WalkLists placedLists = path.BeginWalk();
    int placedBonds = 0;
    const auto place = [&](const vrPathThroughStructure::PlacementEntry& entry, int index) {
        pathIndexOf[entry.atom] = index;
        placedLists.atoms[index] = entry.atom;
        placedLists.placements[index] = entry;
    };
    // For an atom of the molecule: the neighbours the walk lists are.
    const auto pushAtom = [&](int atom) {
        int& mark = pathIndexOf[atom];
        if (mark == vrPathThroughStructure::kStacked)
            return;
        stack[stackSize++] = atom;
        mark = vrPathThroughStructure::kStacked;
    };
    const auto push = [&](int atom) {
        if (atom >= 0)
            pushAtom(atom);
    };
    // Running numbers by atom and bond, written as atoms and bonds join the path.
    m_positionsWritten = true;
    int* const atomPositions = data.atomPositions->data();
    int* const bondPositions = data.bondPositions->data();
    const int atomsWritten = m_atomsWritten;
    int nextBondNumber = m_bondsWritten;
    const auto numberBond = [&](int bond) { bondPositions[bond] = nextBondNumber++; };
    int placedCount = 0;
    const bool canonicalOrder = fromMol.OrderAtomsCanonically();
    // A branch point's few neighbours, each ranked, are put in rank order here, as
    // SortFewByPriority would: fewer than half the written atoms, every one of them ranked.
    const std::vector<int>* const ranks = canonicalOrder ? fromMol.AtomRanks() : nullptr;
    const int* const rankOf = ranks ? ranks->data() : nullptr;
    const size_t rankedCount = ranks ? ranks->size() : 0;
    const int writtenCount = ranks ? fromMol.GetAtoms().Count() : 0;
    const auto sortByRank = [&](int* list, int count) {
        return vrSortFewByRank(list, static_cast<size_t>(count), rankOf, rankedCount, writtenCount);
    };
    const vrSet& bondsWritten = fromMol.GetBonds();
    // A fragment of every atom (the usual molecule) needs no membership test per neighbour.
    const bool everyAtom = n == mol.GetNA();
    const bool testMembers = !everyAtom || !full;
    push(fromMol.HighestPriorityAtomOf(fragment.atoms));
    int previous = -1;
    while (stackSize > 0) {
        const int g = stack[--stackSize];
        const int gIndex = placedCount++;
        atomPositions[g] = atomsWritten + gIndex;
        // One walk of the neighbours inside the fragment: those placed give the bond to the
        // path and the ring closures, the others (each once, g aside) are pushed after it.
        const vrAdj::Atchs& at = adj.GetAtchs(g);
        const int degree = at.Count();
        const int* const neighbours = at.Atoms();
        const int* const neighbourBonds = at.Bonds();
        // Neighbour lists on the stack; an atom of more neighbours takes the lent lists' room.
        int unplacedHere[8], placedHere[8];
        int* unplaced = unplacedHere;
        int* placedIndices = placedHere;
        if (degree > 8) {
            if (!wideList)
                wideList.emplace();
            std::vector<int>& wide = **wideList;
            if (wide.size() < 2 * static_cast<size_t>(degree))
                wide.resize(2 * static_cast<size_t>(degree));
            unplaced = wide.data();
            placedIndices = wide.data() + degree;
        }
        int unplacedCount = 0;
        int placedIndexCount = 0;
        int previousBond = -1;
        // Made twice: without the membership tests (every atom and bond in, the usual case)
        // the walk keeps fewer values at hand.
        const auto scan = [&](auto testing) {
            constexpr bool kTest = decltype(testing)::value;
            for (int k = 0; k < degree; ++k) {
                const int x = neighbours[k], b = neighbourBonds[k];
                if (kTest && ((!everyAtom && !fragment.atoms.IsMem(x)) || (!full && !bondsWritten.IsMem(b))))
                    continue;
                const int xIndex = pathIndexOf[x];
                if (xIndex >= 0) {
                    if (previous < 0)
                        continue;
                    if (x == previous && (!kTest || full || fragment.bonds.IsMem(b)))
                        previousBond = b;
                    else
                        placedIndices[placedIndexCount++] = xIndex;
                } else if (x != g) {
                    // A plain walk: the list holds a few atoms, fewer than an unrolled search's step.
                    bool listed = false;
                    for (int j = 0; j < unplacedCount; ++j)
                        listed = listed || unplaced[j] == x;
                    if (!listed)
                        unplaced[unplacedCount++] = x;
                }
            }
        };
        if (testMembers)
            scan(std::true_type{});
        else
            scan(std::false_type{});
        vrPathThroughStructure::PlacementEntry entry;
        entry.atom = g;
        if (previous >= 0) {
            int firstClosure = 0;
            if (placedIndexCount > 1)
                std::sort(placedIndices, placedIndices + placedIndexCount);
            if (previousBond >= 0) {
                entry.bond = previousBond;
            } else if (placedIndexCount > 0) {
                entry.attachment = placedIndices[0];
                entry.bond = BondTo(at, placedLists.atoms[entry.attachment]);
                firstClosure = 1;
            } else {
                // Not bonded to anything placed: a new piece.
                entry.attachment = gIndex;
            }
            place(entry, gIndex);
            if (entry.bond >= 0) {
                placedLists.bondToPath[entry.bond] = gIndex - 1;
                placedLists.bonds[placedBonds++] = entry.bond;
                numberBond(entry.bond);
            }
            for (int p = firstClosure; p < placedIndexCount; ++p)
                closures.emplace_back(placedIndices[p], gIndex);
        } else {
            place(entry, gIndex);
        }

        if (unplacedCount == 1) {
            pushAtom(unplaced[0]);
        } else if (unplacedCount > 1 && rankOf && sortByRank(unplaced, unplacedCount)) {
            for (int k = unplacedCount; k-- > 0;)
                pushAtom(unplaced[k]);
        } else if (unplacedCount > 1) {
            if (!sortedList)
                sortedList.emplace();
            std::vector<int>& sorted = **sortedList;
            sorted.assign(unplaced, unplaced + unplacedCount);
            if (canonicalOrder) {
                if (!fromMol.SortFewByPriority(sorted)) {
                    vrSet unplacedSet(mol.GetNA());
                    for (int a : sorted)
                        unplacedSet.SetMem(a);
                    fromMol.SortAtomsByPriority(unplacedSet, sorted);
                }
            } else {
                std::sort(sorted.begin(), sorted.end());
            }
            for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
                push(*it);
        }
        previous = g;
        if (stackSize == 0 && placedCount < n) {
            vrSet rest = fragment.atoms;
            for (int k = 0; k < placedCount; ++k)
                rest.SetMem(placedLists.atoms[k], false);
            push(fromMol.HighestPriorityAtomOf(rest));
            previous = -1;
        }
    }
    path.EndWalk(placedCount, placedBonds);
    for (auto it = closures.rbegin(); it != closures.rend(); ++it) {
        vrPathThroughStructure::RingClosureEntry closure;
        closure.earlier = it->first;
        closure.later = it->second;
        closure.bond = BondTo(adj.GetAtchs(path.Atoms()[static_cast<size_t>(it->first)]),
                              path.Atoms()[static_cast<size_t>(it->second)]);
        path.AddMoleculeRingClosure(closure);
        numberBond(closure.bond);
    }
}

// ---------------------------------------------------------------------------------------------
// One fragment record

void cSerCtiOut::MI_EncodeFragment(FromFragment& fragment, int number, vrStreamPacker& packer)
{
    const unsigned short version = GetVersion();
    if (version > 28 && m_nonLinearReaction) {
        if (packer._Boolean(fragment.repeatReference != -1)) {
            packer._Compactly(static_cast<uint32_t>(fragment.repeatReference), static_cast<uint32_t>(number), 3);
            return;
        }
    }
    const FromMol& fromMol = *fragment.fromMol;
    const vrMolecule& mol = fromMol.GetMolecule();
    const int na = fragment.atoms.Count();
    const int nb = fragment.bonds.Count();

    // Without tautomeric clearing the atoms are judged as they are perceived.
    const bool clearTautomeric = version > 22 && Is(m_criteria, 0x10000);
    const auto featureless = [](const AtomInfo& info) {
        return info.charge == 0 && info.IsFeaturelessOtherThanCharge();
    };
    bool allFeatureless = true;
    std::vector<AtomInfo>& infoList = *m_atomInfo;
    const int molAtoms = mol.GetNA();
    const bool plainAtoms = PlainAtomsOf(mol);
    if (plainAtoms) {
        // Capable centres are those of a perceived code other than incapable.
        const vrCommonStereoAnalysis_Packet& centres = mol.GetStereo()->Atoms();
        m_plainCentreCodes = centres.m_codes.data();
        m_plainCentreCount = std::min(molAtoms, centres.Count());
    }
    if (plainAtoms && na == molAtoms) {
        // Every atom, in order: each info is made as it is read, with no fill before.
        infoList.clear();
        infoList.reserve(static_cast<size_t>(molAtoms));
        bool generic = false;
        for (int a = 0; a < molAtoms; ++a) {
            AtomInfo& info = infoList.emplace_back();
            PerceiveAtomInto<true>(fromMol, a, info);
            allFeatureless = allFeatureless && (clearTautomeric || featureless(info));
            generic = generic || info.element > 112;
        }
        if (!generic)
            m_rGroupFreeMol = &mol;
    } else {
        infoList.assign(static_cast<size_t>(molAtoms), AtomInfo());
        AtomInfo* const infos = infoList.data();
        for (int a = fragment.atoms.NextMem(-1); a >= 0; a = fragment.atoms.NextMem(a)) {
            AtomInfo& info = infos[a];
            if (plainAtoms)
                PerceiveAtomInto<true>(fromMol, a, info);
            else
                PerceiveAtomInto(fromMol, a, info);
            allFeatureless = allFeatureless && (clearTautomeric || featureless(info));
        }
    }
    if (clearTautomeric) {
        MI_ClearTautomericChargesAndRadicals(fragment);
        for (int a = fragment.atoms.NextMem(-1); a >= 0 && allFeatureless; a = fragment.atoms.NextMem(a))
            allFeatureless = featureless((*m_atomInfo)[static_cast<size_t>(a)]);
    }

    vrPathThroughStructure path(mol, Is(m_criteria, 0x80000) ? 1.0 : fragment.coefficient);
    MI_TraceCanonicalPath_F(fragment, path);

    packer._Boolean(allFeatureless);
    if (m_canonical || number != NumFragments() - 1)
        vrSerializeAtomBondCounts(packer, na, nb);
    if (!m_canonical && na > 0)
        MI_WriteOriginalAbNum_NonCanonical(fromMol, packer, path, na);

    vrSet smeared(mol.GetNB());
    // The records write to the packer only: the placements' length is read once.
    const auto& placements = path.Placements();
    const vrPathThroughStructure::PlacementEntry* const placed = placements.data();
    const size_t placedCount = placements.size();
    for (size_t l = 0; l < placedCount; ++l) {
        const auto& entry = placed[l];
        if (l > 0) {
            if (packer._Boolean(entry.bond < 0 || entry.attachment >= 0))
                packer._KnownCeiling(static_cast<uint32_t>(entry.bond < 0 ? static_cast<int>(l) : entry.attachment),
                                     static_cast<uint32_t>(na - 1));
            if (entry.bond >= 0 && WriteBondRecord(mol, packer, entry.bond))
                smeared.SetMem(entry.bond);
        }
        WriteAtomRecord(fromMol, packer, entry.atom, allFeatureless, path);
    }
    for (const auto& closure : path.RingClosures()) {
        packer._KnownCeiling(static_cast<uint32_t>(closure.earlier), static_cast<uint32_t>(na - 1));
        packer._KnownCeiling(static_cast<uint32_t>(closure.later), static_cast<uint32_t>(na - 1));
        if (MI_WriteBond(mol, packer, closure.bond))
            smeared.SetMem(closure.bond);
    }
    MI_WriteStereoTautomersAndCoordinates(fragment, path, smeared, packer);
    if (version > 30 && m_canonical && m_hasCrossFragmentData)
        MI_Write_CrossFragmentProperties(packer, &path, &fragment);
}

// ---------------------------------------------------------------------------------------------
// Atom records

void cSerCtiOut::WriteCharge(int charge, vrStreamPacker& packer)
{
    packer._Boolean(charge > 0);
    const int magnitude = charge < 0 ? -charge : charge;
    if (!packer._Boolean(magnitude == 1))
        packer._Compactly(static_cast<uint32_t>(magnitude - 1), 2, 3);
}

void cSerCtiOut::MI_WriteAtom(const FromMol& fromMol, vrStreamPacker& packer, int index, bool allFeatureless,
                              const vrPathThroughStructure& path)
{
    WriteAtomRecord(fromMol, packer, index, allFeatureless, path);
}

[[gnu::always_inline]] inline void cSerCtiOut::WriteAtomRecord(const FromMol& fromMol, vrStreamPacker& packer,
                                                               int index, bool allFeatureless,
                                                               const vrPathThroughStructure& path)
{
    const vrMolecule& mol = fromMol.GetMolecule();
    const vrAtom& atom = *mol.GetAtom(index);
    const AtomInfo& info = (*m_atomInfo)[static_cast<size_t>(index)];
    ++m_atomsWritten;

    const int element = info.element;
    if (element >= 6 && element <= 8) {
        packer.Append_Word(2, static_cast<uint8_t>(element - 6));
    } else {
        // 3 in two bits, then the element in eight.
        packer.Append_16(10, static_cast<uint16_t>(0x300u | static_cast<uint8_t>(element)));
    }
    if (m_canonical && element == vrGenericTypes::AnyAtomOrH) {
        const auto it = m_rLabels.emplace(atom.GetLabel(), static_cast<int>(m_rLabels.size())).first;
        packer._Compactly(static_cast<uint32_t>(it->second), 3, 2);
    }

    if (!Is(m_criteria, 0x1) &&
        ((element >= 1 && element <= 112) || element == vrGenericTypes::Deuterium ||
         element == vrGenericTypes::Tritium)) {
        // Without the query criterion the record's type is the atom's own, and a plain atom
        // is no query, so no link node.
        const bool plainAtom = info.objectType == 1 && !Is(m_criteria, 0x1000);
        if (packer._Boolean(!HCountCanBeOmitted(mol, index, atom, plainAtom))) {
            const AtomFacts& facts = FactsOf(mol);
            const vrVal& val = *facts.val;
            int count = 0;
            const vrAdj& adj = *facts.adj;
            if (!val.HydrogenAtoms().IsEmpty() && fromMol.NumAtoms() < mol.GetNA()) {
                const vrAdj::Atchs& at = adj.GetAtchs(index);
                for (int k = 0; k < at.Count(); ++k)
                    if (adj.IsExplicitHydrogen(at.Atom(k)) && !fromMol.GetAtoms().IsMem(at.Atom(k)))
                        ++count;
            }
            if (!facts.HasIndeterminateValence(index))
                count += val.NumImplicitHydrogens(index);
            if (GetVersion() < 15)
                packer.Append_Word(3, static_cast<uint8_t>(std::min(count, 7)));
            else
                packer._Compactly(static_cast<uint32_t>(count), 3, 1);
        }
    }

    bool hasFeatures = false;
    if (!allFeatureless) {
        hasFeatures = info.charge != 0 || !info.IsFeaturelessOtherThanCharge();
        packer._Boolean(hasFeatures);
    }
    if (hasFeatures) {
        bool onlyCharge = false;
        if (packer._Boolean(info.charge != 0)) {
            WriteCharge(info.charge, packer);
            onlyCharge = packer._Boolean(info.IsFeaturelessOtherThanCharge());
        }
        if (!onlyCharge) {
            packer.Append_Word(2, static_cast<uint8_t>(info.radical & 3));
            if (packer._Boolean(info.isotopeMass != 0 || info.highIsotopeBits)) {
                packer.Append_Word(8, static_cast<uint8_t>(info.isotopeMass & 0xFF));
                if (packer._Boolean(info.highIsotopeBits))
                    packer.Append_Word(3, static_cast<uint8_t>((atom.GetIsotope() >> 16) & 0x7u));
            }
            if (GetVersion() > 15 && packer._Boolean(info.enhancedType != 0)) {
                packer.Append_Word(4, static_cast<uint8_t>(info.enhancedType));
                if (info.enhancedType == 3 || info.enhancedType == 4)
                    packer._Compactly(static_cast<uint32_t>(info.enhancedGroup), 3, 2);
            }
            if (packer._Boolean(info.colourClass != 0 || info.hasRxnStereo)) {
                if (m_isReaction && packer._Boolean(info.hasRxnStereo))
                    packer._Boolean(info.rxnStereo == 2);
                packer._Compactly(static_cast<uint32_t>(info.colourClass), 15, 2);
            }
            const bool plainType = info.objectType == 1 || (info.objectType == 2 && Is(m_criteria, 0x1000));
            if (!packer._Boolean(plainType)) {
                packer.Append_Word(4, static_cast<uint8_t>(info.objectType));
                switch (info.objectType) {
                case 2: {
                    const auto& q = static_cast<const vrQueryAtom&>(atom);
                    const vrSet& list = q.GetFlexType();
                    if (packer._Boolean(!list.IsEmpty())) {
                        const bool notList = vrIsReallyANotList(list);
                        packer._Boolean(notList);
                        vrPackSet(packer, notList ? vrYesListToNotList(list) : list, 219);
                    }
                    vrPackSet(packer, q.GetFlexCharge(), -2);
                    vrPackRange(packer, q.GetRingBondCountMin(), q.GetRingBondCountMax(), 2, 2, 7, 5);
                    vrPackRange(packer, q.GetSubstituentCountMin(), q.GetSubstituentCountMax(), 2, 2, 7, 5);
                    vrPackRange(packer, q.GetRepeatCountMin(), q.GetRepeatCountMax(), 2, 2, 2, 2);
                    vrPackRange(packer, q.GetHCountMin(), q.GetHCountMax(), 2, 2, 7, 5);
                    packer.Append_Word(3, static_cast<uint8_t>(q.GetUnsaturation() & 7));
                    break;
                }
                case 3:
                    MI_WriteSuperatom(packer, &mol, static_cast<const vrSuperatom&>(atom), &path);
                    break;
                case 4:
                    m_delocAtoms.push_back(vrComponentAtom{&mol, index});
                    break;
                case 11:
                    m_varAttachAtoms.push_back(vrComponentAtom{&mol, index});
                    break;
                case 12:
                    m_geom3dAtoms.push_back(vrComponentAtom{&mol, index});
                    break;
                default:
                    break;
                }
            }
        }
        if (!m_canonical && !packer._Boolean(info.plain)) {
            if (packer._Boolean(info.hasValenceOverride))
                packer._Compactly(static_cast<uint32_t>(atom.GetValenceOverride()), 7, 1);
            const std::string& label = atom.GetLabel();
            if (packer._Boolean(!label.empty()))
                packer._AsciiString(label, 7, 1);
        }
    }

    if (!m_canonical && m_extras) {
        const uint32_t flags = atom.GetFlags().GetWord();
        const bool override = atom.GetValenceOverride() != 0;
        if (GetVersion() < 15) {
            if (packer._Boolean((flags & 0xFFFFu) != 0 || override)) {
                if (packer._Boolean((flags & 0xFFFFu) != 0)) {
                    packer.Append_16(16, static_cast<uint16_t>(flags & 0xFFFFu));
                    packer._Boolean(override);
                }
            }
        } else {
            if (packer._Boolean((flags & 0x102u) != 0)) {
                packer._Boolean((flags & 0x100u) != 0);
                packer._Boolean((flags & 0x2u) != 0);
            }
            packer._Boolean(override);
        }
        if (override)
            packer._Compactly(static_cast<uint32_t>(mol.GetValenceInfo()->NumImplicitHydrogens(index)), 3, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Bond records

namespace {

// Single, double and delocalized in two bits; any other order as 3 and the code in three more.
inline void WriteBondOrder(vrStreamPacker& packer, int code)
{
    switch (code) {
    case 1:
        packer.Append_Word(2, 0);
        break;
    case 2:
        packer.Append_Word(2, 1);
        break;
    case 6:
        packer.Append_Word(2, 2);
        break;
    default:
        packer.Append_16(5, static_cast<uint16_t>(0x18u | (static_cast<unsigned>(code) & 7u)));
        break;
    }
}

}  // namespace

void cSerCtiOut::MI_WriteBondOrder(vrStreamPacker& packer, int code) { WriteBondOrder(packer, code); }

bool cSerCtiOut::MI_WriteBond(const vrMolecule& mol, vrStreamPacker& packer, int index)
{
    return WriteBondRecord(mol, packer, index);
}

[[gnu::always_inline]] inline bool cSerCtiOut::WriteBondRecord(const vrMolecule& mol, vrStreamPacker& packer, int index)
{
    const vrBond& bond = *mol.GetBond(index);
    ++m_bondsWritten;
    const int code = bond.GetCode();
    bool smeared = Is(m_criteria, 0x10000) && mol.GetTautomerAnalysis(true)->IsBondSmeary(index);
    if (!smeared && code != 3 && (m_canonical || !m_extras) && AlternatingBonds(mol).IsMem(index))
        smeared = true;
    const bool query = bond.IsQuery();
    WriteBondOrder(packer, query ? 7 : smeared ? 6 : code);
    if (query || (!smeared && code == 7)) {
        packer.Append_Word(3, static_cast<uint8_t>((smeared ? 6 : code) & 7));
        packer._Boolean(query);
        if (query) {
            const auto& q = static_cast<const vrQueryBond&>(bond);
            vrPackSet(packer, q.GetFlexType(), 8);
            packer.Append_Word(2, static_cast<uint8_t>(q.GetTopology() & 3));
        }
    }
    if (m_isReaction && !Is(m_criteria, 0x20000)) {
        const int mark = bond.GetRxnCenter();
        if (mark >= 1 && mark <= 6) {
            packer._Boolean(true);
            packer.Append_Word(3, static_cast<uint8_t>(mark));
        } else if (mark == 7 && !m_canonical) {
            if (packer._Boolean(m_extras))
                packer.Append_Word(3, 7);
        } else {
            packer._Boolean(false);
        }
    }
    if (!m_canonical) {
        packer._Boolean(bond.GetAtom2() < bond.GetAtom1());
        if (packer._Boolean(bond.GetGStereo() != 0))
            packer._KnownCeiling(static_cast<uint32_t>(bond.GetGStereo()), 9);
        if (m_extras) {
            const uint32_t flags = bond.GetFlags().GetWord();
            if (GetVersion() < 15) {
                if (packer._Boolean((flags & 0xFFFFu) != 0))
                    packer.Append_16(16, static_cast<uint16_t>(flags & 0xFFFFu));
            } else if (packer._Boolean((flags & 0x82u) != 0)) {
                if (packer._Boolean((flags & 0x80u) != 0))
                    packer._Boolean((flags & 0x2u) != 0);
            }
        }
    }
    return smeared;
}

// ---------------------------------------------------------------------------------------------
// Superatoms and the plain writer's own numbering

void cSerCtiOut::MI_WriteSuperatom(vrStreamPacker& packer, const vrMolecule* mol, const vrSuperatom& superatom,
                                   const vrPathThroughStructure* path)
{
    const auto& links = superatom.GetLinks();
    packer._Compactly(static_cast<uint32_t>(links.size()), 3, 1);
    const int ceiling = (path && GetVersion() > 30) ? path->NumAtoms() : m_totalAtoms;
    auto writeIndex = [&](int index) {
        if (GetVersion() < 30) {
            packer._KnownCeiling(static_cast<uint32_t>(std::max(index, 0)),
                                 static_cast<uint32_t>(std::max(ceiling, 0)));
        } else if (packer._Boolean(index != -1)) {
            packer._KnownCeiling(static_cast<uint32_t>(index), static_cast<uint32_t>(std::max(ceiling, 0)));
        }
    };
    writeIndex(mol ? MI_ComponentAtom_to_CanonicalIndex_W_or_F(*mol, superatom.GetAnchor(), path) : -1);

    std::unique_ptr<cSerCtiOut> inner;
    if (m_canonical)
        inner = std::make_unique<cSerCtiOutCanonical>(GetVersion(), m_criteria, m_withHeader);
    else
        inner = std::make_unique<cSerCtiOut>(GetVersion(), m_criteria, m_withHeader, m_extras);
    inner->SetStructure(superatom.GetInnerMolecule(), nullptr);
    if (inner->Failed())
        m_failed = true;
    const std::vector<uint8_t>& bytes = inner->GetOutput();
    packer.Append_BinaryString(bytes.data(), static_cast<int>(bytes.size()), 31, 3);

    for (const vrSuperatom::Link& link : links) {
        writeIndex(mol ? MI_ComponentAtom_to_CanonicalIndex_W_or_F(*mol, link.externalConnection, path) : -1);
        packer._Compactly(static_cast<uint32_t>(link.internalConnection), 31, 2);
        packer._Compactly(static_cast<uint32_t>(link.internalAnchor), 31, 2);
    }
}

void cSerCtiOut::MI_WriteOriginalAbNum_NonCanonical(const FromMol& fromMol, vrStreamPacker& packer,
                                                    const vrPathThroughStructure& path, int)
{
    const int atomsEarlier = fromMol.GetNumAtomsEarlier();
    const int bondsEarlier = fromMol.GetNumBondsEarlier();
    const auto atomCeiling = static_cast<uint32_t>(std::max(m_totalAtoms - 1, 0));
    const auto bondCeiling = static_cast<uint32_t>(std::max(m_totalBonds - 1, 0));
    const auto& placements = path.Placements();
    int c = placements[0].atom + atomsEarlier;
    packer._KnownCeiling(static_cast<uint32_t>(c), atomCeiling);
    int e = -2;
    for (size_t l = 1; l < placements.size(); ++l) {
        const int next = placements[l].atom + atomsEarlier;
        if (!packer._Boolean(next == c + 1))
            packer._KnownCeiling(static_cast<uint32_t>(next), atomCeiling);
        c = next;
        const int bond = placements[l].bond;
        const int nextBond = bond < 0 ? -1 : bond + bondsEarlier;
        if (l >= 2 && packer._Boolean(nextBond == e + 1)) {
            e = nextBond;
            continue;
        }
        packer._KnownCeiling(static_cast<uint32_t>(std::max(nextBond, 0)), bondCeiling);
        e = nextBond;
    }
    for (const auto& closure : path.RingClosures())
        packer._KnownCeiling(static_cast<uint32_t>(closure.bond + bondsEarlier), bondCeiling);
}
