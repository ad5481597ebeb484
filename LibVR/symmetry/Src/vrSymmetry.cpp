#include "vrSymmetry.h"

#include "qkKekuleMatching.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAtomCodes.h"
#include "vrColorManager.h"
#include "vrDefaultToAllAtoms.h"
#include "vrErr.h"
#include "vrFragInfo.h"
#include "vrGlobals.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrMolecule_HydrogenSuppressed.h"
#include "vrOrbits.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSetArray.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The code of the first ripple the atom sends the neighbour (0 when none): half of what a bond
// class records of the bond between them.
inline uint32_t RippleCodeOfSymmetryBondEnd(const vrRipplePool& ripples, int atom, int neighbour)
{
    for (const vrRipplePool::Ripple& r : ripples.RipplesOf(atom))
        if (r.atom == neighbour)
            return static_cast<uint32_t>(r.code);
    return 0;
}

// Symmetry bond codes: dative and "any bond type" 5, delocalized (or smeared by a tautomeric
// region) 4, any or unusual order 3, else the order + 4.
// `alternating` is the molecule's set of cyclically alternating bonds, fetched on first need
// (bond type alone never asks for aromaticity) and then kept for the other bonds. Inline in
// the walk over the bonds: as a call it cost about as much as its work.
[[gnu::always_inline]] inline unsigned char SymmetryBondCode(const vrMolecule& mol, int bond, unsigned criteria,
                                                             const vrTautomerAnalysis* tautomers,
                                                             const vrSet*& alternating)
{
    const int code = mol.GetBond(bond)->GetCode();
    if (code == vrBondCodes::Dative || (criteria & vrEquivalence::kBondType))
        return 5;
    if (code == vrBondCodes::Deloc || (tautomers && tautomers->IsBondSmeary(bond)))
        return 4;
    if (!alternating)
        alternating = &mol.GetCyclicallyAlternatingBonds(true);
    if (alternating->IsMem(bond))
        return 4;
    if (code == vrBondCodes::Any || code > 4)
        return 3;
    return static_cast<unsigned char>(code + 4);
}

// Whether more than `limit` perceived rings hold the item. A molecule with few rings is asked
// ring by ring: the ring information's answer is a set of rings, made for every question.
template <class Items>
bool MoreRingsHold(const vrRingInfo& rings, int item, int limit, Items items)
{
    constexpr int kFewRings = 64;
    if (rings.GetNumRings() >= kFewRings) {
        const vrSet held = &vrRingInfo::vrRing::atoms == items
            ? rings.GetAtomsRings(item, vrRingInfo::kSSSRAndExtended)
            : rings.GetBondsRings(item, vrRingInfo::kSSSRAndExtended);
        return held.Count() > limit;
    }
    const vrSet& perceived = rings.PerceivedRings();
    int count = 0;
    for (int r = perceived.NextMem(-1); r >= 0 && r < rings.GetNumRings(); r = perceived.NextMem(r))
        if ((rings.GetRing(r).*items).IsMem(item) && ++count > limit)
            return true;
    return false;
}

// Bond records compare as their bytes, each value least significant byte first: as numbers
// once the bytes of each value are turned round. The four values pack into two words, which
// compare as the values would one by one.
using BondRecord = std::pair<uint64_t, uint64_t>;

BondRecord ByteOrderedRecord(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    auto pack = [](uint32_t high, uint32_t low) {
        return (static_cast<uint64_t>(__builtin_bswap32(high)) << 32) | __builtin_bswap32(low);
    };
    return {pack(a, b), pack(c, d)};
}

#if defined(__SANITIZE_ADDRESS__)
#define VR_SYMM_BLOCKS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_SYMM_BLOCKS_OFF 1
#endif
#endif

// The perception object is about 3.5 KB: a block that size makes the C library first merge
// all its lists of small freed blocks, and a code of its own symmetry or a stereo perception
// makes and drops one per molecule. The thread keeps a few freed ones for the next (none under
// the address sanitizer, so that use after free is still seen).
#ifndef VR_SYMM_BLOCKS_OFF
struct ImpBlocks {
    static constexpr int kKept = 4;
    void* blocks[kKept] = {};
    int count = 0;
    ImpBlocks() = default;
    ImpBlocks(const ImpBlocks&) = delete;
    ImpBlocks& operator=(const ImpBlocks&) = delete;
    ~ImpBlocks();
};

// Set once the thread's blocks are gone: objects dropped later free theirs as usual.
bool& ImpBlocksGone() noexcept
{
    thread_local bool gone = false;
    return gone;
}

ImpBlocks::~ImpBlocks()
{
    ImpBlocksGone() = true;
    while (count > 0)
        ::operator delete(blocks[--count]);
}

ImpBlocks* ThreadImpBlocks() noexcept
{
    if (ImpBlocksGone())
        return nullptr;
    thread_local ImpBlocks blocks;
    return &blocks;
}
#endif

// One object of a kind kept with the thread for the work that borrows it (inUse), so that its
// room is taken once; a work nested in another on the same thread makes its own. Null once the
// thread's object is gone (a borrower may run while the thread's objects go).
template <class T>
struct ThreadKept {
    T value;
    bool inUse = false;
    ThreadKept() = default;
    ThreadKept(const ThreadKept&) = delete;
    ThreadKept& operator=(const ThreadKept&) = delete;
    ~ThreadKept() { Gone() = true; }
    static bool& Gone() noexcept
    {
        thread_local bool gone = false;
        return gone;
    }
    static ThreadKept* Get()
    {
        if (Gone())
            return nullptr;
        thread_local ThreadKept kept;
        return &kept;
    }
};

// The 30 s limit of a perception without a limit of its own, set up again for each perception as
// a new one would be, sparing its timer's block.
struct DefaultLimit : qkTimeout {
    DefaultLimit()
        : qkTimeout(30000, false)
    {
    }
};
using KeptLimit = ThreadKept<DefaultLimit>;

// Room for the classes' partition while a kept symmetry breaks its ties: a copy into room already
// taken allocates nothing.
using UntiedPartition = ThreadKept<vrOrbits>;

}  // namespace

namespace {

void FillRingMembershipCodes(const vrMolecule& mol, const vrSet* bonds, std::vector<unsigned>& codes)
{
    const int nb = mol.GetNB();
    codes.assign(static_cast<size_t>(nb), 0);
    vrRingInfo* rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!rings)
        return;
    // One walk over the rings: the sum does not depend on the order its terms come in.
    const vrSet& perceived = rings->PerceivedRings();
    const vrSet& ringBonds = rings->RingBonds();
    for (int r = perceived.NextMem(-1); r >= 0 && r < rings->GetNumRings(); r = perceived.NextMem(r)) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        if (bonds && !bonds->Contains(ring.bonds))
            continue;
        const unsigned term = ring.Size() < 32 ? (1u << ring.Size()) : 0x80000000u;
        for (int b = ring.bonds.NextMem(-1); b >= 0 && b < nb; b = ring.bonds.NextMem(b))
            if (ringBonds.IsMem(b))
                codes[static_cast<size_t>(b)] += term;
    }
}

}  // namespace

std::vector<unsigned> vrComputeRingMembershipCodes_Bonds(const vrMolecule& mol, const vrSet* bonds)
{
    std::vector<unsigned> codes;
    FillRingMembershipCodes(mol, bonds, codes);
    return codes;
}

// ---------------------------------------------------------------------------------------------

class vrSymm_Imp : public vrObject {
public:
    vrSymm_Imp(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
               unsigned short version);

    static void* operator new(std::size_t size)
    {
#ifndef VR_SYMM_BLOCKS_OFF
        if (ImpBlocks* kept = ThreadImpBlocks(); kept && kept->count > 0)
            return kept->blocks[--kept->count];
#endif
        return ::operator new(size);
    }
    static void operator delete(void* block) noexcept
    {
#ifndef VR_SYMM_BLOCKS_OFF
        if (ImpBlocks* kept = ThreadImpBlocks(); kept && kept->count < ImpBlocks::kKept) {
            kept->blocks[kept->count++] = block;
            return;
        }
#endif
        ::operator delete(block);
    }

    bool Perceive();
    // False when the rings it rests on are incomplete.
    bool Pipeline();
    void BuildReducedStructure();
    void AnalyzeStereochemistry();
    void ExcludeIncapableStereocenters(vrSet& centres);
    void InitialColours();
    // afterSplit: the partition was refined to the end under the ripples as they are, and has
    // only been split since (by tie-breaking), every atom hearing at most five ripples.
    void SymPartition(vrSet& centres, bool keep, vrIterativePartition::PassType type, bool afterSplit = false);
    // Whether every atom of the partition hears at most five ripples.
    bool FewRipplesHeard() const;
    // Trials start from the saved partition; copying it back is skipped while nothing moved.
    void RestoreSaved()
    {
        if (!m_atSaved)
            m_partition = *m_savedPartition;
        m_atSaved = true;
    }
    // The saved partition is copied only before the partition first moves from it: most
    // molecules have no stereo step that changes it.
    const vrOrbits& SavedPartition() const { return m_savedPending ? m_partition : *m_savedPartition; }
    void KeepSaved()
    {
        if (m_savedPending) {
            if (m_savedPartition)
                *m_savedPartition = m_partition;
            else
                m_savedPartition = std::make_unique<vrOrbits>(m_partition);
        }
        m_savedPending = false;
    }
    // Forces the partners' atoms apart and refines (the driver over the centres). The atoms
    // are split off one at a time with a refinement after each, so that those the structure or
    // its stereo can tell apart take their order from that: split by index all at once, two
    // atoms that the stereo would order would keep the order of the numbering.
    // A trial for one centre (watched) stops once that centre is no longer found tied:
    // refinement only splits classes, so its substituents never come together again.
    void ForceApartAndRefine(const std::vector<int>& partners, vrSet& centres, bool keep, int watched = -1);
    int ClassOf(int atom) const { return m_partition.GetAtomsOrbit(atom); }

    // Stereo steps.
    class TetCenter;
    // A double bond's substituents that are reduced atoms, per end in slot order (-1 missing).
    struct DbEnds {
        int end[2] = {-1, -1};
        int first[2] = {-1, -1};
        int second[2] = {-1, -1};
        // How the lowest substituents of the two ends (atoms at both ends left out) stand, as
        // the drawn stereo would answer: read from the same model.
        int relation = 0;
    };
    void StereoSteps();
    // Also tells (through reachesClass) whether a ripple it changed reaches an atom of a class of
    // two or more.
    bool OrderTetrahedral(vrSet& centres, bool* reachesClass = nullptr);
    // Whether the atom lies outside the partition or has a class to itself.
    bool StandsAlone(int atom) const
    {
        const int h = m_partition.GetAtomHandle(atom);
        return h < 0 || m_partition.CellSize(h) < 2;
    }
    // Whether refining the saved partition would split nothing: what an atom hears decides only
    // how its own class splits, so ripples changed since the saved partition was refined, all
    // heard by atoms standing alone in it, leave every class as it was. (The partition is then
    // the saved one, whose classes the plain ripples leave as they are.)
    bool SavedStaysPut(bool centresReachClass);
    // The centres of initial no longer in left (those ordered since) get their plain codes back.
    void ResetCentreRipples(const vrSet& initial, const vrSet& left);
    DbEnds DbSubstituents(int bond) const;
    void AddDbStereoToRipples();
    void PerceiveSymmetryOfDb(int bond, const vrOrbits& partition, bool compareEnds, bool flags[2], bool& alike,
                              DbEnds& ends) const;
    bool EliminateEitherDb(vrSet& alike);
    void MakeForcedDistinct_EitherDb(const vrSet& bonds, int leaveOut, const vrSet& alike,
                                     std::vector<int>& partners) const;
    bool FurnishStereoToUnmaskedEitherDb(int bond, const DbEnds& ends);
    void CreateOneStereoEntryForDb(int a, int b, uint8_t code);
    void RemoveDbStereoFromRipples(int bond);
    void IdentifyNonStereoDb(const std::vector<int>& partners);
    bool Unmask_sp3(int centre);
    // The centre's one pair of alike substituents are specified centres of opposite configuration.
    bool MirrorImageTwins(const TetCenter& tc);
    bool HasTwinTerminalSubstituents(int centre);
    void IdentifyNonStereoAtoms();
    int BondRipple(int atom, int neighbour) const;
    int StereoRipple(int atom, int neighbour) const;
    void SetBondRippleCode(int atom, int neighbour, uint8_t code);
    // The atom classes; the bond classes wait until asked for (few callers read them), or
    // until tie-breaking is to change the ripples they read. A symmetry made for one order
    // (tie-breaking in place) is never asked, so it does not compose them then, and refuses
    // to later rather than read the changed ripples. Such a symmetry leaves its atom classes
    // to the first question too: tie-breaking in place takes the partition they are read from.
    void ComposeClasses();
    void ComposeBondClasses();
    void AtomClassesAtHand()
    {
        if (m_atomClassesPending) {
            if (m_atomClassesLost)
                throw std::logic_error("Atom classes of a symmetry that broke its ties in place");
            m_atomClassesPending = false;
            ComposeClasses();
        }
    }
    void BondClassesAtHand()
    {
        AtomClassesAtHand();
        if (m_bondClassesPending) {
            if (m_bondClassesLost)
                throw std::logic_error("Bond classes of a symmetry that broke its ties in place");
            ComposeBondClasses();
        }
    }
    // The explicit hydrogens left out of the reduced structure.
    vrSet RemovedHydrogens() const;
    void Poll() const;
    void CanonicalizeBySymmetry(vrOrbits& out);
    // Hands the discrete partition to read. Tie-breaking from the same classes gives the same
    // cells each time, so the first answer stays in m_partition for every later question once
    // the classes are composed (or tie-breaking took them); classes not composed yet get their
    // partition back, and a later question breaks the ties again. False when there is none (not
    // perceived, or spoiled by a time limit on a symmetry made for one order).
    template <class Read>
    bool WithTiesBroken(Read read);
    // Breaks the ties of m_partition in place (fragment lifting, then the lowest atom of the last
    // largest class, refined, until discrete).
    void BreakTies();
    // The centres tie-breaking orders (their ripples change as they are ordered).
    vrSet TieBreakingCentres() const { return m_specifiedCentres - m_falseTetStereoAtoms; }
    bool TieBreakingOrdersCentres() const { return !m_falseTetStereoAtoms.Contains(m_specifiedCentres); }
    int CanonicalPositions(std::vector<int>& positions);
    const vrSet& ComputeRedundantAtoms(bool overall);

    const vrMolecule& m_original;
    std::shared_ptr<const vrMolecule> m_kekuleForm;  // the molecule perceived when it has delocalized bonds
    const vrMolecule& m_mol;
    vrSet m_reducedAtoms, m_reducedBonds;
    int m_numReducedAtoms = 0;
    bool m_perceived = false, m_timedOut = false;
    unsigned m_criteria;
    unsigned short m_version;
    vrSet m_allEquivalentAtoms, m_allEquivalentBonds;
    // Classes waiting for their first question, and those that tie-breaking in place took the
    // means of composing from; the first class of removed hydrogens.
    bool m_bondClassesPending = false;
    bool m_bondClassesLost = false;
    bool m_atomClassesPending = false;
    bool m_atomClassesLost = false;
    // Per bond, what its two ends send each other, read from the ripples before tie-breaking
    // changes them: the bond classes wait for their first question instead of being composed
    // before every tie-breaking, and most symmetries are never asked for them. Empty when not
    // kept (the classes then read the ripples themselves).
    std::vector<uint16_t> m_keptBondRipples;
    void KeepBondRipples();
    int m_firstHydrogenClass = 0;
    vrSetArray m_atomClasses, m_bondClasses;
    vrSet m_falseStereoDoubleBonds, m_falseTetStereoAtoms, m_unspecifiedButCapableAtoms;
    vrSet m_singleRemovedHydrogens;
    vrColoringData m_atomColouring, m_bondColouring;
    // The atoms' class numbers, then the bonds': one list, taken and kept back once.
    vrPooledVector<int> m_classNumbers;
    int* AtomClassNumbers() { return m_classNumbers.data(); }
    const int* AtomClassNumbers() const { return m_classNumbers.data(); }
    int* BondClassNumbers() { return m_classNumbers.data() + m_numAtoms; }
    const int* BondClassNumbers() const { return m_classNumbers.data() + m_numAtoms; }
    vrOrbits m_partition;
    // Made only when a stereo step first moves the partition from it; held apart, as most
    // kept symmetries never make it.
    std::unique_ptr<vrOrbits> m_savedPartition;
    vrSet m_atomSubset, m_bondSubset;
    bool m_noSubset;
    // What only the perception's own stereo steps read: held apart and let go once the
    // symmetry is perceived, as the molecule keeps its symmetry as long as it lives.
    struct StereoWork {
        StereoWork(int numAtoms, int numBonds)
            : candidateDb(numBonds)
            , rippleDb(numBonds)
            , dbToClassify(numBonds)
            , eitherDb(numBonds)
            , tautomericBonds(numBonds)
            , unspecifiedCentres(numAtoms)
            , spiroCentres(numAtoms)
            , multiRingCentres(numAtoms)
        {
        }
        vrSet candidateDb, rippleDb, dbToClassify, eitherDb;
        // Under tautomeric criteria the bonds of the analysis, which count as delocalized and
        // carry no double-bond stereo; else empty.
        vrSet tautomericBonds;
        vrSet unspecifiedCentres;
        // Centres that need more alike substituents to be found not stereogenic: spiro atoms (4,
        // judged ring by ring) and other atoms of two or more rings (3); the others need 2.
        vrSet spiroCentres, multiRingCentres;
    };
    std::unique_ptr<StereoWork> m_work;
    // Under tautomeric criteria the analysis; else null.
    const vrTautomerAnalysis* m_tautomers = nullptr;
    vrSet m_specifiedCentres;
    int UnmaskThreshold(int centre) const
    {
        return m_work->spiroCentres.IsMem(centre) ? 4 : m_work->multiRingCentres.IsMem(centre) ? 3 : 2;
    }
    vrPooledVector<unsigned char> m_bondCodes;
    std::unique_ptr<vrSet> m_redundantInFragments, m_redundantOverall;
    // Held in place (it lives as long as the perception): one block fewer per perception.
    std::optional<vrIterativePartition> m_iterative;
    int m_numAtoms, m_numBonds;
    vrRipplePool m_ripples;
    const vrGraphicalStereo* m_stereo = nullptr;
    // The connection table, made with the object (for a molecule of atoms) and asked for by
    // every stereo step: the molecule does not change while it is perceived.
    const vrAdj* m_adj = nullptr;
    // The partition is the saved one.
    bool m_atSaved = false;
    // Some refinement of this perception has read the clock.
    bool m_clockRead = false;
    // The saved partition is stable under the ripples as they are (centre ripples, which every
    // trial resets, aside): those it was refined with, or ones that a refinement from it found
    // to split nothing.
    bool m_poolAsSaved = true;
    // The atoms that may hear ripples other than those the pool was built with, through the
    // double-bond steps (kept as they come; a centre's ripples are judged as it is ordered).
    vrSet m_dbHearers{0};
    // The saved partition is still the partition itself (not copied yet).
    bool m_savedPending = false;
    // Double bonds' substituents as read so far.
    mutable vrPooledVector<std::pair<int, DbEnds>> m_dbEnds;
    // The first few centres' substituent slots as read from their models, for centres whose
    // slots do not rest on the classes: each trial would read the model again.
    struct CentreSlots {
        int centre;
        int count;
        int sequence[4];
        int modelAtoms[4];
        int fromAtoms[4];
    };
    // Held apart: most molecules have no such centre, and the symmetry is kept with them.
    static constexpr size_t kKeptCentres = 8;
    std::vector<CentreSlots> m_centreSlots;
    // The number of canonical cells once computed (-1: not yet).
    int m_canonicalCells = -1;
    // The order read from those cells, kept for the next order asked of them.
    std::optional<vrSymmetry::KeptOrder> m_keptOrder;
    // Tie-breaking works on m_partition itself; then it is discrete afterwards. Without a copy
    // aside (a symmetry made for one order) a time limit that stops it spoils it.
    bool m_tieBreakInPlace = false;
    bool m_partitionTieBroken = false;
    bool m_partitionSpoiled = false;
};

// A molecule is usually out of the cache when its symmetry is asked for, and the perception's
// first steps fetch its atoms, bonds, attachments and perceptions one miss at a time: asked for
// together at the start, the misses overlap.
static void vrSymm_PrefetchMolecule(const vrMolecule& mol)
{
    // At most an object's first sixteen lines, should one grow large.
    const auto lines = [](const void* from, size_t bytes) {
        const char* const p = static_cast<const char*>(from);
        for (size_t at = 0; at < bytes && at < 1024; at += 64)
            __builtin_prefetch(p + at);
    };
    // The molecule's own lines first (its lists, its derived data's pointers, the identity
    // form's slot): every fetch below starts from them.
    lines(&mol, sizeof(vrMolecule));
    // The derived objects hang off the molecule itself: asked for before the walks over the atom
    // and bond lists, which wait on those lists, so that both sets of misses overlap.
    const vrAdj* const adj = mol.PeekAdjInfo();
    if (adj)
        lines(adj, sizeof(vrAdj));
    const vrVal* const val = mol.PeekValenceInfo();
    if (val)
        lines(val, sizeof(vrVal));
    // The aromaticity data keep the cyclically alternating bonds, which the bond codes read
    // first, in their second line.
    if (const vrAromaticityInfo* aromaticity = mol.PeekAromaticityInfo())
        lines(aromaticity, 128);
    if (const vrGraphicalStereo* drawn = mol.PeekGraphicalStereo())
        lines(drawn, sizeof(vrGraphicalStereo));
    __builtin_prefetch(mol.PeekStereo());
    const int na = mol.GetNA(), nb = mol.GetNB();
    for (int a = 0; a < na; ++a)
        lines(mol.GetAtom(a), sizeof(vrAtom));
    for (int b = 0; b < nb; ++b)
        lines(mol.GetBond(b), sizeof(vrBond));
    // What the derived objects point to, once they have come.
    if (adj) {
        if (adj->GetNumAtoms() > 0)
            lines(&adj->GetAtchs(0), sizeof(vrAdj::Atchs) * static_cast<size_t>(adj->GetNumAtoms()));
        if (const vrRingInfo* rings = adj->PeekRingInfo())
            lines(rings, sizeof(vrRingInfo));
    }
    if (val)
        val->PrefetchAtomLists();
    if (const vrGraphicalStereo* drawn = mol.PeekGraphicalStereo())
        drawn->PrefetchTetModelList();
}

// The molecule given, its fetches asked for before anything else is read of it: the symmetry's
// own sets are allocated meanwhile.
static const vrMolecule& vrSymm_FetchedFirst(const vrMolecule& mol)
{
    vrSymm_PrefetchMolecule(mol);
    return mol;
}

vrSymm_Imp::vrSymm_Imp(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
                       unsigned short version)
    : m_original(vrSymm_FetchedFirst(mol))
    , m_kekuleForm(vrIdentityForm(mol))
    , m_mol(m_kekuleForm ? *m_kekuleForm : mol)
    , m_reducedAtoms(mol.GetNA())
    , m_reducedBonds(mol.GetNB())
    , m_criteria((criteria & vrEquivalence::kBondType) ? criteria | vrEquivalence::kBondStereo : criteria)
    , m_version(version == 0 ? vrSymCanVers::kDefaultVersion : version)
    , m_allEquivalentAtoms(mol.GetNA())
    , m_allEquivalentBonds(mol.GetNB())
    , m_falseStereoDoubleBonds(mol.GetNB())
    , m_falseTetStereoAtoms(mol.GetNA())
    , m_unspecifiedButCapableAtoms(mol.GetNA())
    , m_singleRemovedHydrogens(mol.GetNA())
    , m_classNumbers(static_cast<size_t>(mol.GetNA()) + static_cast<size_t>(mol.GetNB()), -1)
    , m_atomSubset(mol.GetNA())
    , m_bondSubset(mol.GetNB())
    , m_noSubset(!atoms && !bonds)
    , m_work(std::make_unique<StereoWork>(mol.GetNA(), mol.GetNB()))
    , m_specifiedCentres(mol.GetNA())
    , m_numAtoms(mol.GetNA())
    , m_numBonds(mol.GetNB())
{
    // A Kekule form is a molecule of its own, out of the cache as well.
    if (&m_mol != &m_original)
        vrSymm_PrefetchMolecule(m_mol);
    const bool anySubset = atoms || bonds;
    // Without a bond subset the bonds are those joining the given atoms, whose atoms are
    // among them already.
    const bool givenBonds = bonds != nullptr;
    if (!anySubset) {
        // Every atom and bond, filled in place rather than made and copied.
        m_atomSubset.Fill(m_mol.GetNA());
        m_bondSubset.Fill(m_mol.GetNB());
    } else {
        vrDefaultAtomsAndBonds defaults(m_mol, atoms, bonds);
        m_atomSubset = *atoms;
        m_bondSubset = *bonds;
    }
    m_atomSubset.Resize(m_numAtoms);
    m_bondSubset.Resize(m_numBonds);
    if (givenBonds)
        m_atomSubset += m_mol.Alpha_BA(m_bondSubset);
    // Subsets that hold everything leave nothing out: the checks against them are spared.
    if (anySubset && m_atomSubset.Count() == m_numAtoms && m_bondSubset.Count() == m_numBonds)
        m_noSubset = true;
    // The connection table and what the pipeline reads are made now, as the perception will
    // need them.
    if (m_numAtoms > 0) {
        m_adj = m_mol.GetAdjInfo();
        m_mol.GetValenceInfo();
        m_mol.GetAlphaSets();
    }
}

void vrSymm_Imp::Poll() const
{
    qkTimeout_Base* limit = m_mol.GetTimeout();
    if (limit && !limit->KeepGoing(false))
        throw qkTimer::Timeout();
}

bool vrSymm_Imp::Perceive()
{
    if (m_perceived)
        return true;
    vrIterativePartition::InitializeCounters();
    // A limit already running on the molecule stays in force (on its Kekule form too); else
    // 30 s for the span of the perception.
    vrMoleculeOrReaction::InstallTimeout running;
    if (m_kekuleForm && m_original.GetTimeout())
        running.Install(&m_mol, m_original.GetTimeout(), false);
    // The 30 s limit is the thread's kept one (or, within another perception, one on the
    // stack): a guard that makes one puts it on the heap for every perception. It is set up
    // only where no active limit stays in force.
    std::optional<qkTimeout> own;
    qkTimeout* ownLimit = nullptr;
    KeptLimit* kept = nullptr;
    const qkTimeout_Base* current = m_mol.GetTimeout();
    if (!current || !(current->IsActive() || current->GetCallback())) {
        kept = KeptLimit::Get();
        if (kept && !kept->inUse) {
            kept->inUse = true;
            kept->value.Construct(30000, false, 0, nullptr, nullptr);
            ownLimit = &kept->value;
        } else {
            kept = nullptr;
            ownLimit = &own.emplace(30000, false);
        }
    }
    struct Release {
        KeptLimit* kept;
        ~Release()
        {
            if (kept)
                kept->inUse = false;
        }
    } release{kept};
    vrMoleculeOrReaction::InstallTimeout limit;
    if (ownLimit)
        limit.Install(&m_mol, ownLimit, false);
    bool perceived = false;
    // Only the time limit ends the perception quietly: a core error (an empty service slot
    // among them) reaches the caller.
    try {
        perceived = Pipeline();
    } catch (const qkTimer::Timeout&) {
        m_timedOut = true;
    }
    if (m_iterative)
        m_iterative->FreeExtraMemory();
    if (!perceived)
        return false;
    m_perceived = true;
    m_work.reset();
    m_centreSlots.shrink_to_fit();
    vrIterativePartition::AccumulateCounters(false);
    return true;
}

bool vrSymm_Imp::Pipeline()
{
    m_clockRead = false;
    // A perception run again after a time limit starts from new classes.
    m_partitionTieBroken = m_partitionSpoiled = false;
    m_bondClassesPending = m_bondClassesLost = false;
    m_keptBondRipples.clear();
    m_atomClassesPending = m_atomClassesLost = false;
    m_canonicalCells = -1;
    m_keptOrder.reset();
    m_atomClasses.Resize(0, m_numAtoms, true);
    m_bondClasses.Resize(0, m_numBonds, true);
    m_allEquivalentAtoms.EmptyAndResize(m_numAtoms);
    m_allEquivalentBonds.EmptyAndResize(m_numBonds);
    if (m_numAtoms > 0) {
        // Incomplete rings would leave classes resting on rings never found.
        vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
        if (rings && !rings->IsComplete()) {
            Poll();
            return false;
        }
    }
    // The drawn centres' models, read from the stereo analysis on, arrive meanwhile.
    if (const vrGraphicalStereo* drawn = m_mol.PeekGraphicalStereo())
        drawn->PrefetchTetModels();
    BuildReducedStructure();
    m_numReducedAtoms = m_reducedAtoms.Count();
    AnalyzeStereochemistry();

    m_partition.Initialize(m_mol, &m_reducedAtoms, &m_reducedBonds);
    // Scratch kept with the thread: the codes are read only to lay out the first partition.
    thread_local std::vector<unsigned long> codes;
    vrCreateAtomCodes_32(m_mol, m_criteria, codes, &m_reducedAtoms, &m_reducedBonds);
    m_partition.CreateOrbitsFromAtomCodes(codes);
    if (codes.capacity() > 4096)
        std::vector<unsigned long>().swap(codes);
    if (m_numReducedAtoms == 0)
        return true;
    InitialColours();
    if (m_partition.GetColorManager().HasColorData())
        m_partition.ApplyColor(m_mol);

    m_bondCodes.assign(static_cast<size_t>(m_numBonds), 0);
    const vrSet* alternating = nullptr;
    // Read once: the byte writes could alias the members.
    unsigned char* const bondCodes = m_bondCodes.data();
    const vrMolecule& mol = m_mol;
    const unsigned criteria = m_criteria;
    const vrTautomerAnalysis* const tautomers = m_tautomers;
    m_reducedBonds.ForEachMember(
        [&](int b) { bondCodes[static_cast<size_t>(b)] = SymmetryBondCode(mol, b, criteria, tautomers, alternating); });
    if (m_version >= 24 && m_numReducedAtoms > 100)
        m_partition.PartitionFromSingletons(m_mol, false, m_bondCodes, nullptr);
    m_partition.PartitionFromRingMembership(m_mol);
    // Read in place: building the pool leaves the partition as it is.
    m_ripples.Construct(m_mol, m_bondCodes, &m_reducedAtoms, &m_reducedBonds, &m_partition.SpentSingletons());
    m_iterative.emplace(m_mol, &m_reducedAtoms, &m_reducedBonds, m_ripples, m_partition, m_bondCodes, m_version);
    // Soft passes alone lose neighbour entries (a sixth one, or classes beyond 256), so the
    // partition without stereo is refined with hard passes as well.
    vrSet noCentres(m_numAtoms);
    SymPartition(noCentres, false, vrIterativePartition::kSoftAndHard);
    m_savedPending = true;
    m_atSaved = true;
    m_poolAsSaved = true;
    m_dbHearers.EmptyAndResize(m_numAtoms);
    StereoSteps();
    // The classes wait for their first question, or for tie-breaking, which moves the partition
    // they are read from: a first code of a molecule without ties never composes them.
    m_atomClassesPending = true;
    return true;
}

void vrSymm_Imp::BuildReducedStructure()
{
    m_reducedAtoms = m_atomSubset;
    m_reducedBonds = m_bondSubset;
    m_tautomers = (m_criteria & vrEquivalence::kTautomeric) ? m_mol.GetTautomerAnalysis(true) : nullptr;
    m_work->tautomericBonds = m_tautomers ? m_tautomers->AllTautomericBonds() : vrSet(m_numBonds);
    if (m_numAtoms == 0)
        return;
    // Explicit hydrogens that carry no information leave, each with its first bond. They are
    // looked for among the hydrogen atoms of the valence data (made with the perception), so a
    // molecule without any has none.
    const vrAdj& adj = *m_adj;
    if (!m_mol.GetValenceInfo()->HydrogenAtoms().IsEmpty()) {
        unsigned options = (m_criteria & vrEquivalence::kCharge) ? 1u : 25u;
        if (!(m_criteria & vrEquivalence::kIsotopy))
            options += 32;
        const vrSet none(m_numAtoms);
        const vrSet featureless = vrFindFeaturelessHydrogens(
            m_mol, options, (m_criteria & vrEquivalence::kReactionCenters) ? &none : nullptr);
        for (int h = featureless.NextMem(-1); h >= 0; h = featureless.NextMem(h)) {
            if (h >= m_numAtoms || !m_reducedAtoms.IsMem(h) || adj.GetAtchs(h).Count() == 0)
                continue;
            m_reducedAtoms.SetMem(h, false);
            m_reducedBonds.SetMem(adj.GetAtchs(h).Bond(0), false);
        }
    }
    // Counted rather than searched when every atom is still reduced (taking an atom off does not
    // change the membership of those after it).
    const int limit = m_reducedAtoms.Size();
    const bool everyAtom = m_reducedAtoms.Count() == limit;
    for (int a = 0; a < limit; ++a) {
        if (!everyAtom && !m_reducedAtoms.IsMem(a))
            continue;
        const vrAtom* atom = m_mol.GetAtom(a);
        if (!atom || atom->GetElement() != vrGenericTypes::Text)
            continue;
        m_reducedAtoms.SetMem(a, false);
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        for (int k = 0; k < at.Count(); ++k)
            m_reducedBonds.SetMem(at.Bond(k), false);
    }
    // Hydrogens on tautomeric end points could sit on any end point: they leave.
    if (m_version < 23 || !m_tautomers)
        return;
    for (const vrTautomericRegion& region : m_tautomers->GetTautomericRegions())
        for (int e = region.m_asFocal.NextMem(-1); e >= 0 && e < m_numAtoms; e = region.m_asFocal.NextMem(e)) {
            const vrAdj::Atchs& at = adj.GetAtchs(e);
            for (int k = 0; k < at.Count(); ++k) {
                const int h = at.Atom(k);
                if (m_mol.GetAtom(h)->GetElement() == 1 && adj.GetAtchs(h).Count() == 1) {
                    m_reducedAtoms.SetMem(h, false);
                    m_reducedBonds.SetMem(at.Bond(k), false);
                }
            }
        }
}

void vrSymm_Imp::AnalyzeStereochemistry()
{
    m_work->candidateDb.EmptyAndResize(m_numBonds);
    m_work->rippleDb.EmptyAndResize(m_numBonds);
    m_work->dbToClassify.EmptyAndResize(m_numBonds);
    m_work->eitherDb.EmptyAndResize(m_numBonds);
    m_falseStereoDoubleBonds.EmptyAndResize(m_numBonds);
    m_specifiedCentres.EmptyAndResize(m_numAtoms);
    m_work->unspecifiedCentres.EmptyAndResize(m_numAtoms);
    if (m_numReducedAtoms == 0)
        return;
    const vrGraphicalStereo& stereo = *m_mol.GetGraphicalStereo();
    m_stereo = &stereo;

    // Of the drawn units, the high-level incapable ones are those of hydrogen symmetry and the
    // unreasonable double bonds: taken off in place rather than through the sets the drawn
    // stereo makes for every call.
    const vrSet& drawnUnspecified = stereo.Bonds().m_unspecified;
    // Without drawn double bonds every set below stays as emptied above.
    if (!stereo.Bonds().m_specified.IsEmpty() || !drawnUnspecified.IsEmpty()) {
        m_work->candidateDb = stereo.Bonds().m_specified;
        m_work->candidateDb += drawnUnspecified;
        m_work->candidateDb &= m_reducedBonds;
        m_work->candidateDb -= stereo.GetHydrogenSymmetryBonds();
        m_work->candidateDb -= stereo.GetUnreasonableDoubleBonds();
        m_work->candidateDb -= m_mol.GetCyclicallyAlternatingBonds(true);
        if (m_criteria & vrEquivalence::kUnspecifiedDbd)
            m_work->candidateDb -= drawnUnspecified;
        m_work->candidateDb.Resize(m_numBonds);
        if (!m_noSubset)
            for (int b = m_work->candidateDb.NextMem(-1); b >= 0; b = m_work->candidateDb.NextMem(b)) {
                const vrBond* bond = m_mol.GetBond(b);
                if (!m_bondSubset.Contains(m_mol.Alpha_AB(bond->GetAtom1()) + m_mol.Alpha_AB(bond->GetAtom2())))
                    m_work->candidateDb.SetMem(b, false);
            }

        if (m_criteria & vrEquivalence::kBondStereo) {
            m_falseStereoDoubleBonds = m_work->candidateDb;
        } else {
            // Ends of elements outside the first short period, unless uncharged and meant for four
            // bonds at most, and ends with four or more neighbours cannot carry double-bond stereo.
            const vrVal& val = *m_mol.GetValenceInfo();
            const vrAdj& adj = *m_adj;
            auto unusual = [&](int a) {
                const vrAtom* atom = m_mol.GetAtom(a);
                const int element = atom->GetElement();
                if (adj.GetAtchs(a).Count() >= 4)
                    return true;
                if (element >= 3 && element <= 10)
                    return false;
                return atom->GetCharge() != 0 || kvrPTable.GetIntendedValence(element, val.ValenceInUse(a)) > 4;
            };
            for (int b = m_work->candidateDb.NextMem(-1); b >= 0; b = m_work->candidateDb.NextMem(b)) {
                const vrBond* bond = m_mol.GetBond(b);
                if (unusual(bond->GetAtom1()) || unusual(bond->GetAtom2())) {
                    m_falseStereoDoubleBonds.SetMem(b);
                    m_work->candidateDb.SetMem(b, false);
                }
            }
            m_work->dbToClassify = m_work->candidateDb;
            for (int b = m_work->dbToClassify.NextMem(-1); b >= 0; b = m_work->dbToClassify.NextMem(b))
                if (drawnUnspecified.IsMem(b) && m_mol.GetBond(b)->GetCode() == vrBondCodes::Double)
                    m_work->eitherDb.SetMem(b);
            m_work->rippleDb = m_work->candidateDb - m_work->tautomericBonds;
            vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
            for (int b = m_work->candidateDb.NextMem(-1); b >= 0; b = m_work->candidateDb.NextMem(b))
                if (rings && MoreRingsHold(*rings, b, 1, &vrRingInfo::vrRing::bonds))
                    m_work->dbToClassify.SetMem(b, false);
        }
    }

    // The high-level centres: the drawn ones less those of hydrogen symmetry.
    // (Each stays as emptied above when the drawn stereo has none.)
    if (!stereo.Atoms().m_specified.IsEmpty()) {
        m_specifiedCentres = stereo.Atoms().m_specified;
        m_specifiedCentres &= m_reducedAtoms;
        m_specifiedCentres -= stereo.GetHydrogenSymmetryAtoms();
        m_specifiedCentres.Resize(m_numAtoms);
    }
    if (!stereo.Atoms().m_unspecified.IsEmpty()) {
        m_work->unspecifiedCentres = stereo.Atoms().m_unspecified;
        m_work->unspecifiedCentres &= m_reducedAtoms;
        m_work->unspecifiedCentres -= stereo.GetHydrogenSymmetryAtoms();
        m_work->unspecifiedCentres.Resize(m_numAtoms);
    }
    ExcludeIncapableStereocenters(m_specifiedCentres);
    ExcludeIncapableStereocenters(m_work->unspecifiedCentres);
    if (m_criteria & vrEquivalence::kAtomStereo) {
        m_specifiedCentres.clear();
        m_work->unspecifiedCentres.clear();
    }
}

void vrSymm_Imp::ExcludeIncapableStereocenters(vrSet& centres)
{
    if (centres.IsEmpty())
        return;
    const vrGraphicalStereo& stereo = *m_mol.GetGraphicalStereo();
    const vrAdj& adj = *m_adj;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        const vrStereoModel_Tet* model = stereo.GetTetModelForAtom(c);
        if (!model)
            continue;
        if (!m_noSubset && !m_bondSubset.Contains(model->Alpha_AB())) {
            centres.SetMem(c, false);
            continue;
        }
        const int minimum = stereo.Atoms().GetInterpretation(c) == 6 ? 2 : 3;
        // The model's distinct substituents in the reduced structure, read from its slots
        // rather than from a set made of them.
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            const int s = model->GetAtom(i);
            bool repeated = false;
            for (int j = 0; j < i; ++j)
                repeated = repeated || model->GetAtom(j) == s;
            if (s >= 0 && !repeated && m_reducedAtoms.IsMem(s) && !adj.IsExplicitHydrogen(s))
                ++count;
        }
        if (count < minimum)
            centres.SetMem(c, false);
    }
    vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!rings)
        return;
    // The fusion atoms are made only once a ring centre asks for them.
    std::optional<vrSet> fusion;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        const int interpretation = stereo.Atoms().GetInterpretation(c);
        if (!rings->RingAtoms().IsMem(c) || (interpretation >= 3 && interpretation <= 5))
            continue;
        if (!fusion)
            fusion.emplace(rings->FusionAtoms());
        if (fusion->IsMem(c))
            continue;
        if (rings->SpiroAtoms().IsMem(c))
            m_work->spiroCentres.SetMem(c);
        else if (MoreRingsHold(*rings, c, 2, &vrRingInfo::vrRing::atoms))
            m_work->multiRingCentres.SetMem(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Stereo steps: stereo units tell atoms apart through ripple codes (a centre's substituents by
// their place in its parity-normalised sequence, codes 9 to 12; the substituents of a double
// bond's two ends by whether they stand cis, trans or unknown, codes 0 to 2), and trials from
// the partition without stereo decide which drawn or possible units are real.

void vrSequenceTetSlots(vrTetSequence& q, bool axial, int count)
{
    auto swap = [&q](int i, int j) {
        std::swap(q.slots[i], q.slots[j]);
        std::swap(q.classes[i], q.classes[j]);
    };
    auto holds = [&q](int i) { return q.slots[i] >= 0; };
    const int* cls = q.classes;
    q.degeneracy = 0;
    q.tied = false;

    if (axial) {
        // Each end is keyed by its highest class; an end with two alike substituents or none
        // is degenerate.
        auto key = [&](int s0, int s1) {
            if (!holds(s0) && !holds(s1)) {
                ++q.degeneracy;
                return 0;
            }
            if (!holds(s0))
                return cls[s1];
            if (!holds(s1))
                return cls[s0];
            if (cls[s0] == cls[s1])
                ++q.degeneracy;
            return std::max(cls[s0], cls[s1]);
        };
        const int first = key(0, 1);
        const int second = key(2, 3);
        q.tied = q.degeneracy > 0;
        if (first < second) {
            swap(0, 2);
            swap(1, 3);
        }
        if (!holds(0) && holds(1)) {
            swap(0, 1);
            swap(2, 3);
        } else if (holds(0) && holds(1) && cls[0] < cls[1]) {
            swap(0, 1);
            swap(2, 3);
        }
        for (int j = 0; j < 2; ++j)
            for (int i = 2; i < 4; ++i)
                if ((!holds(j) && !holds(i)) || (holds(j) && holds(i) && cls[j] == cls[i]))
                    ++q.degeneracy;
        return;
    }

    if (count > 3) {
        // Two exchanges at a time: the two highest classes come first, the last two follow
        // in whichever order the parity leaves them.
        for (int d = 0; d < 2; ++d)
            for (int e = d + 1; e < 4; ++e) {
                if (cls[d] >= cls[e])
                    continue;
                swap(d, e);
                swap(2, 3);
                if (e == 2 && cls[d] < cls[2]) {
                    swap(d, 2);
                    swap(2, 3);
                }
            }
        if (cls[0] == cls[1] && cls[2] < cls[3]) {
            swap(2, 3);
            swap(0, 1);
        } else if (cls[1] == cls[3] && cls[2] < cls[3]) {
            swap(1, 3);  // slots 1, 2, 3 take the old 3, 1, 2
            swap(2, 3);
        }
    } else {
        // Slot 3 (the implicit fourth) stays; slots 0 to 2 only rotate.
        auto rotate = [&]() {  // slots 0, 1, 2 take the old 1, 2, 0
            swap(0, 1);
            swap(1, 2);
        };
        auto rotateBack = [&]() {  // slots 0, 1, 2 take the old 2, 0, 1
            swap(1, 2);
            swap(0, 1);
        };
        if (cls[0] < cls[1]) {
            rotate();
            if (cls[0] < cls[1])
                rotate();
        }
        if (cls[0] < cls[2])
            rotateBack();
        if (cls[1] < cls[2] && cls[0] == cls[2])
            rotateBack();
    }
    if (count != 1)
        for (int p = 0; p + 1 < count && p + 1 < 4; ++p)
            if (holds(p) && holds(p + 1) && cls[p] == cls[p + 1])
                ++q.degeneracy;
    q.tied = q.degeneracy > 0;
}

// One tetrahedral or axial centre seen against the current partition.
class vrSymm_Imp::TetCenter {
public:
    TetCenter(vrSymm_Imp& owner, int centre, bool sequence);
    void MakeSubstituentsList();
    void Sequence();
    // Codes 9 to 12 by slot (degeneracy at most 1), else the plain bond codes.
    void CreateRipples();
    int MaxDegen() const;

    int m_centre;
    int m_sequence[4] = {-1, -1, -1, -1};
    int m_modelAtoms[4] = {-1, -1, -1, -1};
    int m_fromAtoms[4] = {-1, -1, -1, -1};
    vrSymm_Imp* m_owner;
    int m_count = 0;
    int m_degeneracy = -1;
    bool m_tied = false;
    bool m_axial;

private:
    int FromAtom(int substituent) const;
};

vrSymm_Imp::TetCenter::TetCenter(vrSymm_Imp& owner, int centre, bool sequence)
    : m_centre(centre)
    , m_owner(&owner)
    , m_axial(owner.m_stereo->IsNonSp3Tetrahedral(centre))
{
    MakeSubstituentsList();
    if (sequence)
        Sequence();
}

void vrSymm_Imp::TetCenter::MakeSubstituentsList()
{
    for (const CentreSlots& kept : m_owner->m_centreSlots) {
        if (kept.centre != m_centre)
            continue;
        m_count = kept.count;
        std::copy(kept.sequence, kept.sequence + 4, m_sequence);
        std::copy(kept.modelAtoms, kept.modelAtoms + 4, m_modelAtoms);
        std::copy(kept.fromAtoms, kept.fromAtoms + 4, m_fromAtoms);
        return;
    }
    const vrMolecule& mol = m_owner->m_mol;
    const vrGraphicalStereo& stereo = *m_owner->m_stereo;
    // Only a relative code is read here: the kept model holds the drawn one.
    vrStereoCode code = vrStereoCodes::Unperceived;
    // Slots read for a member of an "Or" or "And" group rest on the classes.
    bool keep = true;
    if (!(m_owner->m_criteria & vrEquivalence::kEnhancedStereo)) {
        // Within an "Or" or "And" group only the relative configuration counts: the member of
        // the lowest class stands as drawn with code 1, the others relative to it.
        const vrEnhancedStereoType type = vrGetRelativeStereoForAtom(mol, m_centre, 0, 0);
        if (type == vrEnhancedStereo::Or || type == vrEnhancedStereo::And) {
            keep = false;
            const int group = mol.GetAtom(m_centre)->GetEnhancedStereoGroup();
            int reference = m_centre;
            int lowest = m_owner->ClassOf(m_centre);
            for (int a = 0; a < m_owner->m_numAtoms; ++a) {
                const vrAtom* atom = mol.GetAtom(a);
                if (!atom || atom->GetEnhancedStereoGroup() != group ||
                    vrGetRelativeStereoForAtom(mol, a, 0, 0) != type)
                    continue;
                if (m_owner->ClassOf(a) < lowest) {
                    reference = a;
                    lowest = m_owner->ClassOf(a);
                }
            }
            code = stereo.GetAtomsStereo_HighLevel(m_centre);
            if (stereo.GetAtomsStereo_HighLevel(reference) == vrStereoCodes::P2)
                code = code == vrStereoCodes::P1 ? vrStereoCodes::P2 : vrStereoCodes::P1;
        }
    }
    // With its drawn code, the drawn stereo keeps the centre's model; a relative code's model
    // is read here and dropped (a plain one lives on the stack).
    std::unique_ptr<vrStereoModel_Tet> axialModel;
    std::optional<vrStereo_sp3> plainModel;
    const vrStereoModel_Tet* model = nullptr;
    if (keep) {
        model = stereo.GetTetModelForAtom(m_centre);
    } else if (m_axial) {
        axialModel = GetTetModelForAtom(mol, m_centre, code);
        model = axialModel.get();
    } else {
        model = &plainModel.emplace(mol, m_centre, code);
    }
    for (int i = 0; i < 4; ++i) {
        m_modelAtoms[i] = model->GetAtom(i);
        m_fromAtoms[i] = model->GetFromAtom(i);
        m_sequence[i] = m_modelAtoms[i];
    }
    m_count = 0;
    for (int i = 0; i < 4; ++i) {
        const int atom = m_modelAtoms[i];
        if (atom < 0)
            continue;
        if (m_owner->m_reducedAtoms.IsMem(atom)) {
            ++m_count;
            continue;
        }
        // An atom outside the reduced structure leaves its slot; the others move so that the
        // arrangement keeps its parity.
        const int slot = static_cast<int>(std::find(m_sequence, m_sequence + 4, atom) - m_sequence);
        const int old[4] = {m_sequence[0], m_sequence[1], m_sequence[2], m_sequence[3]};
        if (slot == 0) {
            const int moved[4] = {old[1], -1, old[3], old[2]};
            std::copy(moved, moved + 4, m_sequence);
        } else if (slot == 2) {
            const int moved[4] = {old[1], old[0], old[3], -1};
            std::copy(moved, moved + 4, m_sequence);
        } else if (slot < 4) {
            m_sequence[slot] = -1;
        }
    }
    // A centre of three substituents keeps its empty slot last, where sequencing expects it: a
    // removed atom may have left it in slot 1 (or slot 0 or 2), which would keep ties with the
    // substituent in slot 3 from being seen, depending on the numbering. Two exchanges keep the
    // parity; with two empty slots or more the parity means nothing.
    if (!m_axial && m_count <= 3) {
        for (int k = 0; k < 3; ++k) {
            if (m_sequence[k] >= 0 || m_sequence[3] < 0)
                continue;
            std::swap(m_sequence[k], m_sequence[3]);
            if (m_count == 3)
                std::swap(m_sequence[k == 0 ? 1 : 0], m_sequence[k == 2 ? 1 : 2]);
            break;
        }
        if (m_count < 3)
            std::stable_partition(m_sequence, m_sequence + 4, [](int atom) { return atom >= 0; });
    }
    // Every sequence describes its centre in the orientation of code 1.
    if (model->GetCode() == vrStereoCodes::P2)
        std::swap(m_sequence[0], m_sequence[1]);
    if (keep && m_owner->m_centreSlots.size() < kKeptCentres) {
        if (m_owner->m_centreSlots.empty())
            m_owner->m_centreSlots.reserve(kKeptCentres);
        CentreSlots& kept = m_owner->m_centreSlots.emplace_back();
        kept.centre = m_centre;
        kept.count = m_count;
        std::copy(m_sequence, m_sequence + 4, kept.sequence);
        std::copy(m_modelAtoms, m_modelAtoms + 4, kept.modelAtoms);
        std::copy(m_fromAtoms, m_fromAtoms + 4, kept.fromAtoms);
    }
}

void vrSymm_Imp::TetCenter::Sequence()
{
    vrTetSequence q;
    for (int i = 0; i < 4; ++i) {
        q.slots[i] = m_sequence[i];
        q.classes[i] = m_sequence[i] < 0 ? -1 : m_owner->ClassOf(m_sequence[i]);
    }
    vrSequenceTetSlots(q, m_axial, m_count);
    std::copy(q.slots, q.slots + 4, m_sequence);
    m_degeneracy = q.degeneracy;
    m_tied = q.tied;
}

int vrSymm_Imp::TetCenter::FromAtom(int substituent) const
{
    if (substituent < 0)
        return -1;
    for (int k = 0; k < 4; ++k)
        if (m_modelAtoms[k] == substituent)
            return m_fromAtoms[k];
    return -1;
}

void vrSymm_Imp::TetCenter::CreateRipples()
{
    const vrAdj& adj = *m_owner->m_adj;
    for (int i = 0; i < 4; ++i) {
        const int s = m_sequence[i];
        const int from = FromAtom(s);
        if (from < 0)
            continue;
        uint8_t code = static_cast<uint8_t>(9 + i);
        if (m_degeneracy > 1) {
            const int bond = adj.FindBond(from, s);
            code = bond >= 0 ? m_owner->m_bondCodes[static_cast<size_t>(bond)] : uint8_t(5);
        }
        m_owner->SetBondRippleCode(from, s, code);
    }
}

int vrSymm_Imp::TetCenter::MaxDegen() const
{
    int most = 1;
    for (int i = 0; i < 4; ++i) {
        if (m_sequence[i] < 0)
            continue;
        const int c = m_owner->ClassOf(m_sequence[i]);
        int n = 0;
        for (int j = 0; j < 4; ++j)
            if (m_sequence[j] >= 0 && m_owner->ClassOf(m_sequence[j]) == c)
                ++n;
        most = std::max(most, n);
    }
    return most;
}

// The ripple an atom sends along its bond to a neighbour (built with the pool), and the last
// one it sends to an atom across a double bond (appended by the stereo steps); -1 for none.
int vrSymm_Imp::BondRipple(int atom, int neighbour) const
{
    const vrRipplePool::List list = m_ripples.GetRipples(atom);
    const size_t base = std::min(list.size(), m_ripples.BuiltCount(atom));
    for (size_t k = 0; k < base; ++k)
        if (list[k].atom == neighbour)
            return static_cast<int>(k);
    return -1;
}

int vrSymm_Imp::StereoRipple(int atom, int neighbour) const
{
    const vrRipplePool::List list = m_ripples.GetRipples(atom);
    const size_t base = m_ripples.BuiltCount(atom);
    for (size_t k = list.size(); k > base; --k)
        if (list[k - 1].atom == neighbour)
            return static_cast<int>(k - 1);
    return -1;
}

void vrSymm_Imp::SetBondRippleCode(int atom, int neighbour, uint8_t code)
{
    const int k = BondRipple(atom, neighbour);
    if (k >= 0)
        m_ripples.SetBondCodeByIndex(atom, k, code);
}

bool vrSymm_Imp::OrderTetrahedral(vrSet& centres, bool* reachesClass)
{
    // A centre's sequence reads the classes, never the ripples, so each ordered centre gives
    // its ripples at once rather than after the others are seen.
    bool any = false;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        TetCenter centre(*this, c, true);
        if (centre.m_degeneracy > 1)
            continue;
        centres.SetMem(c, false);
        if (reachesClass && !*reachesClass)
            for (const int s : centre.m_sequence)
                if (s >= 0 && !StandsAlone(s))
                    *reachesClass = true;
        centre.CreateRipples();
        any = true;
    }
    return any;
}

bool vrSymm_Imp::SavedStaysPut(bool centresReachClass)
{
    if (!m_atSaved || centresReachClass)
        return false;
    if (!m_poolAsSaved)
        for (int a = m_dbHearers.NextMem(-1); a >= 0; a = m_dbHearers.NextMem(a))
            if (!StandsAlone(a))
                return false;
    // A colouring may split a class by itself once the passes split nothing.
    return !m_partition.GetColorManager().HasColorData();
}

// Centres ordered in a trial get their plain bond codes back.
void vrSymm_Imp::ResetCentreRipples(const vrSet& initial, const vrSet& left)
{
    for (int c = initial.NextMem(-1); c >= 0; c = initial.NextMem(c)) {
        if (left.IsMem(c))
            continue;
        TetCenter centre(*this, c, false);
        centre.m_degeneracy = std::max(centre.m_count, 2);
        centre.CreateRipples();
    }
}

namespace {

// Up to two substituents of one end of a double bond, kept in place: a list of them was made
// on the heap for every double bond of every perception.
struct EndSubstituents {
    int atoms[2] = {-1, -1};
    size_t count = 0;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    int operator[](size_t i) const { return atoms[i]; }
    const int* begin() const { return atoms; }
    const int* end() const { return atoms + count; }
    void Add(int a) { atoms[count++] = a; }
    void Sort()
    {
        if (count == 2 && atoms[1] < atoms[0])
            std::swap(atoms[0], atoms[1]);
    }
    // Takes off the first occurrence of the atom.
    void Remove(int a)
    {
        const size_t k = static_cast<size_t>(std::find(atoms, atoms + count, a) - atoms);
        for (size_t j = k + 1; j < count; ++j)
            atoms[j - 1] = atoms[j];
        --count;
    }
};

// The substituents of each end of a double bond in increasing atom order, atoms at both ends
// (small rings) left out.
void SplitEnds(const int first[2], const int second[2], EndSubstituents& s1, EndSubstituents& s2)
{
    s1 = EndSubstituents();
    s2 = EndSubstituents();
    for (int a : {first[0], second[0]})
        if (a >= 0)
            s1.Add(a);
    for (int a : {first[1], second[1]})
        if (a >= 0)
            s2.Add(a);
    s1.Sort();
    s2.Sort();
    int common[2];
    const size_t numCommon =
        static_cast<size_t>(std::set_intersection(s1.begin(), s1.end(), s2.begin(), s2.end(), common) - common);
    for (size_t k = 0; k < numCommon; ++k) {
        s1.Remove(common[k]);
        s2.Remove(common[k]);
    }
}

}  // namespace

vrSymm_Imp::DbEnds vrSymm_Imp::DbSubstituents(int bond) const
{
    // The model rests on what the perception does not change: each bond's ends are read once.
    for (const auto& [b, known] : m_dbEnds)
        if (b == bond)
            return known;
    const vrStereoCode code = m_stereo->GetBondsStereo_HighLevel(bond);
    vrStereo_sp2 model(m_mol, bond, code);
    DbEnds ends;
    for (int k = 0; k < 2; ++k) {
        ends.end[k] = model.GetEnd(k);
        for (int slot = 2 * k; slot < 2 * k + 2; ++slot) {
            const int a = model.GetAtom(slot);
            if (a < 0 || !m_reducedAtoms.IsMem(a))
                continue;
            (ends.first[k] < 0 ? ends.first[k] : ends.second[k]) = a;
        }
    }
    // The drawn stereo would build this model again to answer (only a drawn configuration
    // has an answer; an incapable bond is never asked).
    if ((code == vrStereoCodes::P1 || code == vrStereoCodes::P2) && !m_stereo->Bonds().m_unspecified.IsMem(bond)) {
        EndSubstituents s1, s2;
        SplitEnds(ends.first, ends.second, s1, s2);
        if (!s1.empty() && !s2.empty())
            ends.relation = model.Relationship(s1[0], s2[0]);
    }
    m_dbEnds.emplace_back(bond, ends);
    return ends;
}

void vrSymm_Imp::AddDbStereoToRipples()
{
    if ((m_criteria & (vrEquivalence::kBondType | vrEquivalence::kBondStereo)) || m_work->rippleDb.IsEmpty())
        return;
    EndSubstituents s1, s2;
    for (int b = m_work->rippleDb.NextMem(-1); b >= 0; b = m_work->rippleDb.NextMem(b)) {
        const vrStereoCode drawn = m_stereo->GetBondsStereo_HighLevel(b);
        if (drawn == vrStereoCodes::Incapable ||
            (drawn == vrStereoCodes::Unspecified && (m_criteria & vrEquivalence::kUnspecifiedDbd)))
            continue;
        const DbEnds ends = DbSubstituents(b);
        SplitEnds(ends.first, ends.second, s1, s2);
        if (s1.size() == 1 && s2.size() == 1)
            m_work->dbToClassify.SetMem(b, false);
        if (s1.empty() && s2.empty()) {
            m_work->dbToClassify.SetMem(b, false);
            m_work->eitherDb.SetMem(b, false);
            continue;
        }
        // c: 2 when the lowest substituents of the two ends stand trans, 1 cis, 0 unknown.
        int c = 1;
        if (!s1.empty() && !s2.empty()) {
            const int relation = ends.relation;
            c = relation == kvrTrans ? 2 : relation != 0 ? 1 : 0;
        }
        const int other = c ^ 3;
        auto code = [&](size_t i, size_t j) { return static_cast<uint8_t>(c == 0 ? 2 : i == j ? c - 1 : other - 1); };
        m_poolAsSaved = false;
        for (const int a : s1)
            m_dbHearers.SetMem(a);
        for (const int a : s2)
            m_dbHearers.SetMem(a);
        for (size_t j = 0; j < s2.size(); ++j)
            for (size_t i = 0; i < s1.size(); ++i)
                m_ripples.AddRipple(s2[j], s1[i], code(i, j));
        for (size_t i = 0; i < s1.size(); ++i)
            for (size_t j = 0; j < s2.size(); ++j)
                m_ripples.AddRipple(s1[i], s2[j], code(i, j));
    }
}

void vrSymm_Imp::PerceiveSymmetryOfDb(int bond, const vrOrbits& partition, bool compareEnds, bool flags[2], bool& alike,
                                      DbEnds& ends) const
{
    ends = DbSubstituents(bond);
    int count[2];
    for (int k = 0; k < 2; ++k) {
        count[k] = (ends.first[k] >= 0 ? 1 : 0) + (ends.second[k] >= 0 ? 1 : 0);
        if (count[k] == 2) {
            flags[k] = partition.GetAtomsOrbit(ends.first[k]) == partition.GetAtomsOrbit(ends.second[k]);
        } else if (count[k] == 0) {
            const vrAtom* end = ends.end[k] >= 0 ? m_mol.GetAtom(ends.end[k]) : nullptr;
            flags[k] = !end || !(end->GetRadical() == vrRadical::Doublet || end->GetCharge() < 0);
        } else {
            flags[k] = false;
        }
    }
    alike = false;
    if (!compareEnds || count[0] != count[1])
        return;
    if (count[0] == 0) {
        alike = true;
    } else if (count[0] == 1) {
        alike = partition.GetAtomsOrbit(ends.first[0]) == partition.GetAtomsOrbit(ends.first[1]);
    } else {
        int x[2] = {partition.GetAtomsOrbit(ends.first[0]), partition.GetAtomsOrbit(ends.second[0])};
        int y[2] = {partition.GetAtomsOrbit(ends.first[1]), partition.GetAtomsOrbit(ends.second[1])};
        std::sort(x, x + 2);
        std::sort(y, y + 2);
        alike = x[0] == y[0] && x[1] == y[1];
    }
}

void vrSymm_Imp::MakeForcedDistinct_EitherDb(const vrSet& bonds, int leaveOut, const vrSet& alike,
                                             std::vector<int>& partners) const
{
    partners.clear();
    if (bonds.IsEmpty())
        return;
    partners.assign(static_cast<size_t>(m_numAtoms), -1);
    const vrAdj& adj = *m_adj;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        if (b == leaveOut)
            continue;
        const int a1 = m_mol.GetBond(b)->GetAtom1();
        const int a2 = m_mol.GetBond(b)->GetAtom2();
        if (alike.IsMem(b)) {
            partners[static_cast<size_t>(a1)] = a2;
            partners[static_cast<size_t>(a2)] = a1;
            continue;
        }
        for (int end : {a1, a2}) {
            const vrAdj::Atchs& at = adj.GetAtchs(end);
            for (int k = 0; k < at.Count(); ++k)
                if (at.Atom(k) != a1 && at.Atom(k) != a2)
                    partners[static_cast<size_t>(at.Atom(k))] = -2;
        }
    }
}

void vrSymm_Imp::CreateOneStereoEntryForDb(int a, int b, uint8_t code)
{
    if (a == b)
        return;
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        const int k = StereoRipple(from, to);
        if (k >= 0) {
            m_ripples.SetBondCodeByIndex(from, k, code);
            m_poolAsSaved = false;
            m_dbHearers.SetMem(to);
        }
    }
}

// An "either" double bond found not stereogenic gets the ripples of one fixed configuration,
// so that the substituents it makes diastereotopic stand apart.
bool vrSymm_Imp::FurnishStereoToUnmaskedEitherDb(int bond, const DbEnds& ends)
{
    if (ends.first[0] < 0 || ends.first[1] < 0)
        return false;
    const int relation = m_stereo->DoubleBondRelationship(bond, ends.first[0], ends.first[1]);
    const int s = relation == kvrCis ? 1 : relation == kvrTrans ? 2 : 0;
    const uint8_t same = static_cast<uint8_t>(s != 0 ? s - 1 : 0);
    const uint8_t across = static_cast<uint8_t>(s != 0 ? 2 - s : 1);
    CreateOneStereoEntryForDb(ends.first[0], ends.first[1], same);
    if (ends.second[1] >= 0)
        CreateOneStereoEntryForDb(ends.first[0], ends.second[1], across);
    if (ends.second[0] >= 0) {
        CreateOneStereoEntryForDb(ends.second[0], ends.first[1], across);
        if (ends.second[1] >= 0)
            CreateOneStereoEntryForDb(ends.second[0], ends.second[1], same);
    }
    return true;
}

void vrSymm_Imp::RemoveDbStereoFromRipples(int bond)
{
    const DbEnds ends = DbSubstituents(bond);
    EndSubstituents s1, s2;
    SplitEnds(ends.first, ends.second, s1, s2);
    for (int x : s1)
        for (int y : s2)
            for (const auto& [from, to] : {std::pair{x, y}, std::pair{y, x}}) {
                const int k = StereoRipple(from, to);
                if (k >= 0) {
                    m_ripples.RemoveRippleByIndex(from, k);
                    m_poolAsSaved = false;
                    m_dbHearers.SetMem(to);
                }
            }
}

bool vrSymm_Imp::EliminateEitherDb(vrSet& alikeBonds)
{
    if (m_work->eitherDb.IsEmpty())
        return false;
    bool addedFalse = false;
    bool flags[2];
    bool alike = false;
    DbEnds ends;
    vrSet work = m_work->eitherDb;
    for (int e = work.NextMem(-1); e >= 0; e = work.NextMem(e)) {
        PerceiveSymmetryOfDb(e, SavedPartition(), true, flags, alike, ends);
        if (!flags[0] && !flags[1] && !alike) {
            m_work->dbToClassify.SetMem(e, false);
            work.SetMem(e, false);
        }
    }
    int limit = m_reducedBonds.LastMem() + 1;
    std::vector<int> partners;
    for (bool changed = true; changed;) {
        changed = false;
        for (int e = work.NextMem(-1); e >= 0; e = work.NextMem(e)) {
            if (!changed && e >= limit)
                break;
            RestoreSaved();
            MakeForcedDistinct_EitherDb(m_work->eitherDb, e, alikeBonds, partners);
            vrSet centres = m_specifiedCentres;
            ForceApartAndRefine(partners, centres, false);
            PerceiveSymmetryOfDb(e, m_partition, true, flags, alike, ends);
            if (flags[0] || flags[1]) {
                // A tautomeric "either" bond has no stereo ripples to furnish.
                const bool furnished = !m_work->tautomericBonds.IsMem(e) && FurnishStereoToUnmaskedEitherDb(e, ends);
                m_falseStereoDoubleBonds.SetMem(e);
                m_work->dbToClassify.SetMem(e, false);
                m_work->eitherDb.SetMem(e, false);
                work.SetMem(e, false);
                addedFalse = true;
                if (furnished) {
                    limit = e;
                    changed = true;
                }
            } else if (alike && !alikeBonds.IsMem(e)) {
                alikeBonds.SetMem(e);
                limit = e;
                changed = true;
            }
        }
    }
    return addedFalse;
}

void vrSymm_Imp::IdentifyNonStereoDb(const std::vector<int>& partners)
{
    const vrSet bonds = m_work->dbToClassify - m_work->eitherDb;
    bool flags[2];
    bool alike = false;
    DbEnds ends;
    for (int d = bonds.NextMem(-1); d >= 0; d = bonds.NextMem(d)) {
        PerceiveSymmetryOfDb(d, SavedPartition(), false, flags, alike, ends);
        if (!flags[0] && !flags[1])
            continue;
        // A trial without the bond's own stereo: do its ends stay symmetric?
        const vrRipplePool kept = m_ripples;
        const bool keptAsSaved = m_poolAsSaved;
        if (m_work->rippleDb.IsMem(d))
            RemoveDbStereoFromRipples(d);
        RestoreSaved();
        vrSet centres = m_specifiedCentres - m_falseTetStereoAtoms;
        ForceApartAndRefine(partners, centres, false);
        m_ripples = kept;
        m_poolAsSaved = keptAsSaved;
        PerceiveSymmetryOfDb(d, m_partition, false, flags, alike, ends);
        if (flags[0] || flags[1]) {
            m_work->dbToClassify.SetMem(d, false);
            m_falseStereoDoubleBonds.SetMem(d);
        }
    }
}

bool vrSymm_Imp::MirrorImageTwins(const TetCenter& tc)
{
    if (tc.m_axial || tc.m_degeneracy != 1)
        return false;
    int twins[2] = {-1, -1};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (tc.m_sequence[i] >= 0 && tc.m_sequence[j] >= 0 &&
                ClassOf(tc.m_sequence[i]) == ClassOf(tc.m_sequence[j])) {
                twins[0] = tc.m_sequence[i];
                twins[1] = tc.m_sequence[j];
            }
    if (twins[0] < 0 || !m_specifiedCentres.IsMem(twins[0]) || !m_specifiedCentres.IsMem(twins[1]) ||
        m_stereo->IsNonSp3Tetrahedral(twins[0]) || m_stereo->IsNonSp3Tetrahedral(twins[1]))
        return false;
    const TetCenter a(*this, twins[0], true);
    const TetCenter b(*this, twins[1], true);
    if (a.m_degeneracy != 0 || b.m_degeneracy != 0 || a.m_count != b.m_count)
        return false;
    // Sequenced against one partition, two centres of one class list their substituents' classes
    // alike when they have the same configuration and apart when they are mirror images.
    for (int k = 0; k < 4; ++k) {
        const int ca = a.m_sequence[k] < 0 ? -1 : ClassOf(a.m_sequence[k]);
        const int cb = b.m_sequence[k] < 0 ? -1 : ClassOf(b.m_sequence[k]);
        if (ca != cb)
            return true;
    }
    return false;
}

bool vrSymm_Imp::Unmask_sp3(int centre)
{
    const TetCenter tc(*this, centre, true);
    const int threshold = UnmaskThreshold(centre);
    // Two alike substituents that are centres of opposite configuration (the C2 and C4 of a
    // 2,4-disubstituted cyclobutyl) make the centre pseudo-asymmetric, though no refinement
    // tells them apart: each is the other's mirror image.
    if (threshold == 2 && tc.m_degeneracy == 1 && MirrorImageTwins(tc))
        return false;
    if (threshold != 4)
        return tc.m_degeneracy + 1 >= threshold;
    // A spiro atom: not stereogenic when either ring is symmetric about it, its two
    // neighbours in that ring being alike.
    if (tc.m_degeneracy <= 0)
        return false;
    vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    std::vector<int> neighbours;
    const vrAdj::Atchs& at = m_adj->GetAtchs(centre);
    for (int k = 0; k < at.Count(); ++k)
        if (m_reducedAtoms.IsMem(at.Atom(k)))
            neighbours.push_back(at.Atom(k));
    std::sort(neighbours.begin(), neighbours.end());
    auto ringPartner = [&](const std::vector<int>& among, int atom) {
        if (!rings)
            return -1;
        const vrSet held = rings->GetAtomsRings(atom, vrRingInfo::kSSSR);
        for (int other : among) {
            if (other == atom)
                continue;
            for (int r = held.NextMem(-1); r >= 0; r = held.NextMem(r))
                if (rings->GetRing(r).atoms.IsMem(other))
                    return other;
        }
        return -1;
    };
    if (neighbours.empty())
        return false;
    const int d = neighbours.front();
    const int g = ringPartner(neighbours, d);
    if (g >= 0 && ClassOf(d) == ClassOf(g))
        return true;
    std::vector<int> rest;
    for (int n : neighbours)
        if (n != d && n != g)
            rest.push_back(n);
    if (rest.size() < 2)
        return false;
    const int l = rest.front();
    const int u = ringPartner(rest, l);
    return u >= 0 && ClassOf(l) == ClassOf(u);
}

// Two substituents of a centre that reach nothing but the centre, of one class and with equal
// ripples to and from it, can be exchanged without changing anything a trial refinement reads:
// the ripples of the other centres it orders, the atoms it forces apart (neighbours of those
// centres) and its passes. They stay alike, so the trial would find the centre tied and not
// stereogenic; it is judged without one. Axes, whose ends are not their centres, colours,
// which may split any class, and rings, which need more ties, keep their trials.
bool vrSymm_Imp::HasTwinTerminalSubstituents(int centre)
{
    if (UnmaskThreshold(centre) != 2 || m_stereo->IsNonSp3Tetrahedral(centre) ||
        m_partition.GetColorManager().HasColorData())
        return false;
    const vrAdj& adj = *m_adj;
    const vrAdj::Atchs& around = adj.GetAtchs(centre);
    // A multiple bond could make the centre the end of a double bond whose stereo ripples
    // reach its substituents from across the bond.
    for (int k = 0; k < around.Count(); ++k)
        if (m_mol.GetBond(around.Bond(k))->GetCode() != vrBondCodes::Single)
            return false;
    const vrRipplePool::List sent = m_ripples.GetRipples(centre);
    auto sentTo = [&sent](int atom) {
        int code = -1;
        for (const vrRipplePool::Ripple& r : sent)
            if (r.atom == atom) {
                if (code >= 0)
                    return -1;
                code = r.code;
            }
        return code;
    };
    const TetCenter tc(*this, centre, false);
    int terminal[4] = {-1, -1, -1, -1}, in[4] = {0, 0, 0, 0}, out[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const int s = tc.m_sequence[i];
        if (s < 0)
            continue;
        const vrRipplePool::List own = m_ripples.GetRipples(s);
        if (own.size() != 1 || own[0].atom != centre)
            continue;
        const vrAdj::Atchs& at = adj.GetAtchs(s);
        int reached = 0;
        for (int k = 0; k < at.Count(); ++k)
            if (m_reducedAtoms.IsMem(at.Atom(k)) && m_reducedBonds.IsMem(at.Bond(k)))
                ++reached;
        const int bond = adj.FindBond(centre, s);
        const int code = sentTo(s);
        if (reached != 1 || bond < 0 || code < 0)
            continue;
        terminal[i] = s;
        in[i] = own[0].code;
        out[i] = code;
        for (int j = 0; j < i; ++j)
            if (terminal[j] >= 0 && ClassOf(terminal[j]) == ClassOf(s) && in[j] == in[i] && out[j] == out[i] &&
                m_bondCodes[static_cast<size_t>(adj.FindBond(centre, terminal[j]))] ==
                    m_bondCodes[static_cast<size_t>(bond)])
                return true;
    }
    return false;
}

void vrSymm_Imp::IdentifyNonStereoAtoms()
{
    if (m_specifiedCentres.IsEmpty() && m_work->unspecifiedCentres.IsEmpty())
        return;
    const vrSet all = m_specifiedCentres + m_work->unspecifiedCentres;
    const int total = all.Count();
    vrSet stereogenic(m_numAtoms), notStereogenic(m_numAtoms);
    RestoreSaved();
    for (int c = all.NextMem(-1); c >= 0; c = all.NextMem(c))
        if (!TetCenter(*this, c, true).m_tied)
            stereogenic.SetMem(c);

    // Trials: each undecided centre against the others, those that may still be stereogenic
    // with their substituents held apart.
    std::vector<int> partners(static_cast<size_t>(m_numAtoms), -1);
    bool marked = false;
    // An axis orders from its ends, which may be any centre's neighbours.
    bool axes = false;
    for (int c = all.NextMem(-1); c >= 0 && !axes; c = all.NextMem(c))
        axes = m_stereo->IsNonSp3Tetrahedral(c);
    // The centres whose trial in the latest round held nothing apart: it refined the saved
    // partition with every other specified centre not found false.
    vrSet unpartnered(m_numAtoms);
    for (bool added = true; added;) {
        added = false;
        if (stereogenic.Count() + notStereogenic.Count() >= total)
            break;
        unpartnered.clear();
        for (int m = all.NextMem(-1); m >= 0; m = all.NextMem(m)) {
            if (stereogenic.IsMem(m) || notStereogenic.IsMem(m))
                continue;
            if (!axes && HasTwinTerminalSubstituents(m)) {
                notStereogenic.SetMem(m);
                added = true;
                continue;
            }
            if (marked) {
                std::fill(partners.begin(), partners.end(), -1);
                marked = false;
            }
            const bool holdAll = m_work->unspecifiedCentres.IsMem(m) || m_stereo->GetAmbiguousAtoms().IsMem(m);
            for (int t = all.NextMem(-1); t >= 0; t = all.NextMem(t)) {
                if (t == m || notStereogenic.IsMem(t) || (stereogenic.IsMem(t) && !holdAll))
                    continue;
                // The drawn stereo keeps each centre's model (read with its high-level code).
                const vrStereoModel_Tet* model = m_stereo->GetTetModelForAtom(t);
                for (int i = 0; i < 4; ++i)
                    if (model->GetAtom(i) >= 0) {
                        partners[static_cast<size_t>(model->GetAtom(i))] = -2;
                        marked = true;
                    }
            }
            // An unspecified centre has no configuration to order its neighbours by: its model's
            // slot order would stand in for one and make the trial depend on the numbering.
            vrSet centres = m_specifiedCentres - notStereogenic;
            centres.SetMem(m, false);
            if (marked) {
                ForceApartAndRefine(partners, centres, false, m);
            } else {
                SymPartition(centres, false, vrIterativePartition::kSoftAndHard);
                unpartnered.SetMem(m);
            }
            if (Unmask_sp3(m)) {
                notStereogenic.SetMem(m);
                added = true;
            }
            RestoreSaved();
        }
    }

    // The rest, fragment by fragment: a centre alone among the undecided ones of its fragment
    // gets a trial of its own; others are judged by how many undecided centres share its
    // fragment against how many of its substituents are alike.
    if (stereogenic.Count() + notStereogenic.Count() < total) {
        const vrFragInfo& frags = *m_adj->GetFragInfo();
        vrSet pending(m_numAtoms);
        do {
            const vrSet undecided = all - stereogenic - notStereogenic;
            const vrSet previous = pending;
            pending.clear();
            for (int w = undecided.NextMem(-1); w >= 0; w = undecided.NextMem(w)) {
                const vrSet& fragment = frags.AtomsOfFrags()[frags.GetAtomsFragNum(w)];
                const vrSet inFragment = undecided & fragment;
                vrSet others = inFragment & (m_work->unspecifiedCentres + previous);
                others.SetMem(w, false);
                if (others.IsEmpty()) {
                    if (!axes && HasTwinTerminalSubstituents(w)) {
                        pending.SetMem(w);
                        continue;
                    }
                    // Its own trial would repeat its last one above, from the same partition with
                    // the same centres (all in this fragment, the false ones as they were then),
                    // which found it untied: it is stereogenic.
                    if (previous.IsEmpty() && unpartnered.IsMem(w) &&
                        (m_specifiedCentres & fragment).Count() == m_specifiedCentres.Count()) {
                        stereogenic.SetMem(w);
                        continue;
                    }
                    vrSet centres = (m_specifiedCentres & fragment) - notStereogenic;
                    centres.SetMem(w, false);
                    SymPartition(centres, false, vrIterativePartition::kSoftAndHard);
                    (Unmask_sp3(w) ? pending : stereogenic).SetMem(w);
                    RestoreSaved();
                    continue;
                }
                const int sharing = inFragment.Count();
                const int alike = TetCenter(*this, w, true).MaxDegen();
                if (alike == 2)
                    stereogenic.SetMem(w);
                else if (sharing < alike || sharing == alike + 1)
                    notStereogenic.SetMem(w);
                else
                    stereogenic.SetMem(w);
            }
            const vrSet again = pending & previous;
            notStereogenic += again;
            pending -= again;
        } while (!pending.IsEmpty());
    }
    m_falseTetStereoAtoms = m_specifiedCentres & notStereogenic;
    m_unspecifiedButCapableAtoms = m_work->unspecifiedCentres & stereogenic;
    m_falseTetStereoAtoms.Resize(m_numAtoms);
    m_unspecifiedButCapableAtoms.Resize(m_numAtoms);
}

void vrSymm_Imp::StereoSteps()
{
    AddDbStereoToRipples();
    vrSet alike(m_numBonds);
    EliminateEitherDb(alike);
    std::vector<int> partners;
    // Without "either" bonds no partners are forced, and no bond is left to classify apart.
    if (!m_work->eitherDb.IsEmpty())
        MakeForcedDistinct_EitherDb(m_work->eitherDb - m_work->tautomericBonds, -1, alike, partners);
    IdentifyNonStereoAtoms();
    if (!m_work->dbToClassify.IsEmpty())
        IdentifyNonStereoDb(partners);
    RestoreSaved();
    if (m_work->candidateDb.IsEmpty() && m_specifiedCentres.IsEmpty())
        return;
    // The final partition keeps the ripples of every candidate double bond, false ones too.
    // A centre found not stereogenic has no configuration to tell its substituents apart by.
    vrSet centres = m_specifiedCentres - m_falseTetStereoAtoms;
    // No later step goes back to the saved partition, so it is not saved again.
    ForceApartAndRefine(partners, centres, true);
}

void vrSymm_Imp::InitialColours()
{
    vrColorManager& manager = m_partition.GetColorManager();
    manager.AtomRainbows().AppendColorData(m_atomColouring);
    manager.BondRainbows().AppendColorData(m_bondColouring);

    std::vector<std::pair<vrSet, vrSet>> elementLists;  // element set, atoms
    std::map<std::pair<int, int>, vrSet> atomCategories, bondCategories;
    auto join = [](std::map<std::pair<int, int>, vrSet>& categories, int category, int value, int index, int size) {
        auto it = categories.try_emplace({category, value}, vrSet(size)).first;
        it->second.SetMem(index);
    };
    // One walk over the atoms serves the generic, enhanced-stereo and label colours (each only
    // gathers atoms into sets, so the walk's order is theirs).
    const bool generics = !(m_criteria & vrEquivalence::kGenerics);
    const bool enhanced = !(m_criteria & vrEquivalence::kEnhancedStereo);
    const bool labels = !(m_criteria & vrEquivalence::kRNumber);
    // With the chiral flag, or with neither relative-stereo option, only an atom's own mark
    // can make it "Or" or "And": the general reading is asked only where it could.
    const bool ownMarkOnly = m_mol.GetFlags().IsSet(vrMolFlags::Chiral) ||
        !(m_mol.GetPerceptionOptions() & (vrMolecule::kRelativeTetStereo | vrMolecule::kRelativeStereoAndTidy));
    vrSet variable(m_numAtoms);
    std::map<std::string, vrSet> byLabel;
    if (generics || enhanced || labels) {
        const vrSet& variableTypes = vrGlob().m_variableAtomTypes;
        // Usually every atom is reduced: then the atoms are counted rather than searched for.
        const int limit = m_reducedAtoms.Size();
        const bool everyAtom = m_reducedAtoms.Count() == limit;
        for (int a = 0; a < limit; ++a) {
            if (!everyAtom && !m_reducedAtoms.IsMem(a))
                continue;
            const vrAtom* atom = m_mol.GetAtom(a);
            const int element = atom->GetElement();
            if (generics) {
                // Only a query atom can be a list or a link node.
                const bool query = atom->IsQuery();
                if (element == vrGenericTypes::List && query) {
                    const vrSet& elements = static_cast<const vrQueryAtom*>(atom)->GetFlexType();
                    auto it = std::find_if(elementLists.begin(), elementLists.end(),
                                           [&](const auto& group) { return group.first == elements; });
                    if (it == elementLists.end()) {
                        elementLists.push_back({elements, vrSet(m_numAtoms)});
                        it = elementLists.end() - 1;
                    }
                    it->second.SetMem(a);
                } else if (const vrQueryAtom* link = query ? atom->AsLinkNode() : nullptr) {
                    const int first = link->GetRepeatCountMin();
                    const int value =
                        first == kvrUnsetRange ? 0 : (((first * 256) % 65536) | (link->GetRepeatCountMax() % 256));
                    join(atomCategories, 0, value, a, m_numAtoms);
                } else if (variableTypes.IsMem(element)) {
                    variable.SetMem(a);
                }
            }
            if (enhanced) {
                vrEnhancedStereoType type = atom->GetEnhancedStereoType();
                if (type == vrEnhancedStereo::Unspecified && !ownMarkOnly)
                    type = vrGetRelativeStereoForAtom(m_mol, a, 0, 0);
                if (type == vrEnhancedStereo::Or || type == vrEnhancedStereo::And)
                    join(atomCategories, 2, type, a, m_numAtoms);
            }
            // Every labelled generic type lies at or above "A": plain elements are passed over
            // with one test.
            static_assert(vrGenericTypes::AnyAtomOrH > vrGenericTypes::AnyNonH &&
                          vrGenericTypes::ConnectionPoint > vrGenericTypes::AnyNonH);
            if (labels && element >= vrGenericTypes::AnyNonH) {
                const char letter = element == vrGenericTypes::AnyNonH ? 'A'
                    : element == vrGenericTypes::AnyAtomOrH            ? 'R'
                    : element == vrGenericTypes::ConnectionPoint       ? 'I'
                                                                       : 0;
                if (letter) {
                    std::string key(1, letter);
                    key += atom->GetLabel().empty() ? std::string(1, letter) : atom->GetLabel();
                    std::transform(key.begin(), key.end(), key.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                    byLabel.try_emplace(key, vrSet(m_numAtoms)).first->second.SetMem(a);
                }
            }
        }
    }
    if (generics) {
        if (!variable.IsEmpty())
            manager.AtomRainbows().AppendRainbow(variable);
        m_reducedBonds.ForEachMember([&](int b) {
            const vrBond* bond = m_mol.GetBond(b);
            if (!bond->IsQuery())
                return;
            const int topology = static_cast<const vrQueryBond*>(bond)->GetTopology();
            if (topology != 0)
                join(bondCategories, 0, topology, b, m_numBonds);
            if (bond->GetCode() == vrBondCodes::List)
                join(bondCategories, 1, vrMakeBondOrderMask(m_mol, b, kBondCodeOwnOrder), b, m_numBonds);
        });
    }
    if (!(m_criteria & vrEquivalence::kReactionCenters) && m_mol.GetOwningReaction())
        for (int b = m_reducedBonds.NextMem(-1); b >= 0; b = m_reducedBonds.NextMem(b)) {
            const vrBond* bond = m_mol.GetBond(b);
            const vrRxnCenterMark mark = bond->GetRxnCenter();
            if (mark == 0 || mark == 7)
                continue;
            if ((m_criteria & vrEquivalence::kReactionCentersButAnyAtom) &&
                (m_mol.GetAtom(bond->GetAtom1())->GetElement() == vrGenericTypes::AnyAtomOrH ||
                 m_mol.GetAtom(bond->GetAtom2())->GetElement() == vrGenericTypes::AnyAtomOrH))
                continue;
            join(bondCategories, 2, mark, b, m_numBonds);
        }
    if (!(m_criteria & vrEquivalence::kConstraints))
        for (const vrConstraint& constraint : m_mol.GetConstraints()) {
            const vrSet referenced = constraint.FindAtomsReferenced();
            for (int a = referenced.NextMem(-1); a >= 0 && a < m_numAtoms; a = referenced.NextMem(a))
                join(atomCategories, 1, constraint.GetType(), a, m_numAtoms);
        }

    std::sort(elementLists.begin(), elementLists.end(),
              [](const auto& x, const auto& y) { return vrSet::CompareLexicographically(x.first, y.first) < 0; });
    for (const auto& group : elementLists)
        manager.AtomRainbows().AppendRainbow(group.second);
    for (const auto& [key, atoms] : atomCategories)
        manager.AtomRainbows().AppendRainbow(atoms);
    for (const auto& [key, bonds] : bondCategories)
        manager.BondRainbows().AppendRainbow(bonds);

    if (labels) {
        if (byLabel.size() >= 2) {
            vrSetArray rainbow(static_cast<int>(byLabel.size()), m_numAtoms);
            int c = 0;
            for (const auto& [key, atoms] : byLabel)
                rainbow[c++] = atoms;
            manager.AtomRainbows().AppendRainbow(rainbow, vrColoringData::kTransferOwnership);
        }
    }

    // Regions of different kinds (migrating hydrogens, charge) keep their bonds apart.
    if (m_tautomers) {
        std::map<int, vrSet> byKind;
        for (const vrTautomericRegion& region : m_tautomers->GetTautomericRegions())
            byKind.try_emplace(10 * region.m_nMig + region.m_nChg, vrSet(m_numBonds)).first->second +=
                region.m_bsDelocalized & m_reducedBonds;
        if (byKind.size() >= 2)
            for (const auto& [key, bonds] : byKind)
                manager.BondRainbows().AppendRainbow(bonds);
    }
}

// The refinement driver: centres whose substituents have become distinguishable are ordered
// (their ripples carry the arrangement) between refinements, until nothing more splits; then
// the next colour group, if any. Without keep, the centres ordered here get their plain bond
// codes back afterwards.
void vrSymm_Imp::SymPartition(vrSet& centres, bool keep, vrIterativePartition::PassType type, bool afterSplit)
{
    if (!m_iterative)
        return;
    // Only a reset needs the centres as they came.
    const vrSet initial = keep ? vrSet(0) : centres;
    for (;;) {
        bool reachesClass = false;
        const bool fromSaved = m_atSaved;
        const bool ordered = OrderTetrahedral(centres, fromSaved ? &reachesClass : nullptr);
        // The saved partition is stable under the ripples it was refined with: with nothing
        // new to tell atoms apart, refinement would give it back.
        if ((!ordered && m_atSaved && m_poolAsSaved) || SavedStaysPut(reachesClass))
            break;
        KeepSaved();
        m_atSaved = false;
        const int before = m_partition.NumOrbits();
        // Only a refinement with no centre newly ordered starts from the split classes: an
        // ordered centre changes what its neighbours hear.
        bool fromSplit = afterSplit && !ordered;
        afterSplit = false;
        while (m_iterative->ExecuteToCompletion(type, fromSplit) && OrderTetrahedral(centres))
            fromSplit = false;
        // The refinement reads the clock itself and stops when the limit has passed; only one
        // that leaves the partition discrete may have read none, so the clock is read here
        // until some refinement has.
        if (m_iterative->TimedOut())
            throw qkTimer::Timeout();
        if (!m_clockRead) {
            if (m_partition.IsDiscrete())
                Poll();
            else
                m_clockRead = true;
        }
        if (m_partition.IsDiscrete() || !m_partition.SplitAColorGroup()) {
            // The saved partition refined with the ripples as they are (no centre ordered) came
            // back as it was: it is stable under them, and later trials from it skip the same
            // refinement.
            if (fromSaved && !ordered && m_partition.NumOrbits() == before) {
                m_atSaved = true;
                m_poolAsSaved = true;
            }
            break;
        }
    }
    if (!keep)
        ResetCentreRipples(initial, centres);
}

void vrSymm_Imp::ForceApartAndRefine(const std::vector<int>& partners, vrSet& centres, bool keep, int watched)
{
    // Centre ripples stay until the last refinement; a trial resets them at the end.
    const vrSet initial = keep ? vrSet(0) : centres;
    SymPartition(centres, true, vrIterativePartition::kSoftAndHard);
    uint64_t heardGeneration = ~uint64_t(0);
    bool fewHeard = false;
    for (bool split = !partners.empty() && (watched < 0 || Unmask_sp3(watched)); split;) {
        split = false;
        // The first forced atom, in class order, whose class it does not yet have to itself
        // (with its partner, for a pair).
        // The class is read in place: a split that moves nothing leaves it as it was, and the
        // loops end at once after one that does.
        for (int i = 0; i < m_partition.NumOrbits() && !split; ++i) {
            const int handle = m_partition.GetHandle(i);
            const int* const cell = m_partition.CellBegin(handle);
            const int size = m_partition.CellSize(handle);
            for (int k = 0; k < size; ++k) {
                const int c = cell[k];
                const int partner = static_cast<size_t>(c) < partners.size() ? partners[static_cast<size_t>(c)] : -1;
                if (partner == -1)
                    continue;
                // Nothing moves when the atom (with its partner) is the whole class already.
                const bool pairInClass = partner >= 0 && partner < m_numAtoms && partner != c &&
                    m_partition.GetAtomHandle(partner) == handle;
                if (size <= (pairInClass ? 2 : 1))
                    continue;
                vrSet part(m_numAtoms);
                part.SetMem(c);
                if (partner >= 0 && partner < m_numAtoms)
                    part.SetMem(partner);
                const int before = m_partition.NumOrbits();
                KeepSaved();
                // As in tie-breaking: the refinement after the split hears the split classes.
                m_partition.TouchedHandles().clear();
                m_partition.SplitOrbit(part, i);
                split = m_partition.NumOrbits() != before;
                if (split)
                    break;
            }
        }
        if (split) {
            m_atSaved = false;
            // Refined to the end before the split: the refinement may start from the split classes.
            if (heardGeneration != m_ripples.Generation()) {
                fewHeard = FewRipplesHeard();
                heardGeneration = m_ripples.Generation();
            }
            SymPartition(centres, true, vrIterativePartition::kSoftAndHard, fewHeard);
            split = watched < 0 || Unmask_sp3(watched);
        }
    }
    if (!keep)
        ResetCentreRipples(initial, centres);
}

void vrSymm_Imp::ComposeClasses()
{
    // Classes of two or more, numbered in the order of their lowest atom.
    // Orbits are disjoint, so their lowest atoms order them without ties.
    // Scratch kept between calls: classes as (lowest atom, orbit).
    thread_local std::vector<std::pair<int, int>> classes;
    classes.clear();
    for (int p = 0; p < m_partition.NumOrbits(); ++p)
        if (m_partition.GetOrbitSize(p) >= 2)
            classes.emplace_back(m_partition.CellBegin(m_partition.GetHandle(p))[0], p);
    std::sort(classes.begin(), classes.end());
    // Hydrogen classes may follow, about one per class, but only where hydrogens were left out
    // of the reduced structure (seldom): the classes are kept with the molecule.
    const vrSet removedH = RemovedHydrogens();
    m_atomClasses.Reserve((removedH.IsEmpty() ? 1 : 2) * static_cast<int>(classes.size()));
    auto addAtomClass = [&](const vrSet& members) {
        const int number = m_atomClasses.Count();
        m_atomClasses.Insert(number, members);
        m_allEquivalentAtoms += members;
        for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
            AtomClassNumbers()[static_cast<size_t>(a)] = number;
    };
    // The classes of the partition are laid out at once and filled in place: no set is made
    // and copied per class.
    m_atomClasses.Resize(static_cast<int>(classes.size()), m_numAtoms, true);
    for (size_t c = 0; c < classes.size(); ++c) {
        const int handle = m_partition.GetHandle(classes[c].second);
        const int* const cell = m_partition.CellBegin(handle);
        vrSet& members = m_atomClasses[static_cast<int>(c)];
        for (int i = 0; i < m_partition.CellSize(handle); ++i) {
            members.SetMem(cell[i]);
            m_allEquivalentAtoms.SetMem(cell[i]);
            AtomClassNumbers()[static_cast<size_t>(cell[i])] = static_cast<int>(c);
        }
    }

    const vrAdj& adj = *m_adj;
    m_firstHydrogenClass = m_atomClasses.Count();
    if (!removedH.IsEmpty()) {
        for (int c = 0; c < m_atomClasses.Count(); ++c) {
            const vrSet hydrogens = m_mol.Alpha_AA(m_atomClasses[c]) & removedH;
            if (hydrogens.IsEmpty())
                continue;
            if (hydrogens.Count() == 1)
                m_singleRemovedHydrogens += hydrogens;
            else
                addAtomClass(hydrogens);
        }
        for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a)) {
            if (!adj.IsExplicitHydrogen(a))
                continue;
            const vrSet neighbours = m_mol.Alpha_AA(a) & removedH;
            for (int h = neighbours.NextMem(-1); h >= 0; h = neighbours.NextMem(h)) {
                const int number = AtomClassNumbers()[static_cast<size_t>(a)];
                if (number >= 0) {
                    m_atomClasses[number].SetMem(h);
                    m_allEquivalentAtoms.SetMem(h);
                    AtomClassNumbers()[static_cast<size_t>(h)] = number;
                } else {
                    vrSet pair(m_numAtoms);
                    pair.SetMem(a);
                    pair.SetMem(h);
                    addAtomClass(pair);
                }
            }
        }
    }
    int next = m_atomClasses.Count();
    m_reducedAtoms.ForEachMember([&](int a) {
        if (AtomClassNumbers()[static_cast<size_t>(a)] < 0)
            AtomClassNumbers()[static_cast<size_t>(a)] = next++;
    });
    for (int h = removedH.NextMem(-1); h >= 0; h = removedH.NextMem(h))
        if (AtomClassNumbers()[static_cast<size_t>(h)] < 0 && !m_singleRemovedHydrogens.IsMem(h))
            AtomClassNumbers()[static_cast<size_t>(h)] = next++;
    m_bondClassesPending = true;
}

vrSet vrSymm_Imp::RemovedHydrogens() const
{
    vrSet removedH(m_numAtoms);
    // Usually every atom is in the reduced structure, and then none was removed.
    if (m_numReducedAtoms < m_numAtoms)
        for (int a = 0; a < m_numAtoms; ++a)
            if (m_mol.GetAtom(a) && m_mol.GetAtom(a)->GetElement() == 1 && !m_reducedAtoms.IsMem(a))
                removedH.SetMem(a);
    return removedH;
}

void vrSymm_Imp::ComposeBondClasses()
{
    m_bondClassesPending = false;
    const vrSet removedH = RemovedHydrogens();
    // Scratch kept between calls: the bond records.
    thread_local std::vector<std::pair<BondRecord, int>> records;
    records.clear();
    // The hydrogens' bond classes follow the others only where hydrogens were left out.
    if (!removedH.IsEmpty())
        m_bondClasses.Reserve(2 * m_firstHydrogenClass);

    // Bond classes: bonds between equivalent atoms with equal end classes, ripple codes and
    // ring codes.
    // Without equivalent atoms no bond has a record, and the ring codes are not needed.
    // Scratch kept with the thread.
    thread_local std::vector<unsigned> ringCodes;
    if (!m_allEquivalentAtoms.IsEmpty())
        FillRingMembershipCodes(m_mol, m_noSubset ? nullptr : &m_bondSubset, ringCodes);
    // The body is inlined in both of the walk's loops: left to the compiler, it became a call
    // per bond.
    const vrSet& recorded = m_allEquivalentAtoms.IsEmpty() ? vrSet::kNullSet : m_reducedBonds;
    // A reduced atom is among the equivalent ones exactly when its number is that of a class:
    // the atoms standing alone were numbered after the classes.
    const uint32_t numClasses = static_cast<uint32_t>(m_atomClasses.Count());
    const int* const classNumbers = AtomClassNumbers();
    // With at most 256 atoms the class numbers fit a byte and the ripple sum two, so a record's
    // significant bytes, in the order they compare, fit one word: sorted as numbers, the words
    // keep the records' order.
    const bool compact = m_numAtoms <= 256;
    thread_local std::vector<std::pair<uint64_t, int>> compactRecords;
    compactRecords.clear();
    // The ends of a reduced bond are atoms of the molecule, each with a list in the pool: the
    // first ripple to the other end is read without the pool's checks (0 when there is none).
    const auto codeTo = [this](int atom, int neighbour) {
        return RippleCodeOfSymmetryBondEnd(m_ripples, atom, neighbour);
    };
    // Read before tie-breaking changed the ripples, when it came first.
    const uint16_t* const keptRipples = m_keptBondRipples.empty() ? nullptr : m_keptBondRipples.data();
    // Made apart for the small and the large records.
    const auto record = [&]<bool kCompact>() {
        recorded.ForEachMember([&](int b) __attribute__((always_inline)) {
            const vrBond* bond = m_mol.GetBond(b);
            const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
            const uint32_t c1 = static_cast<uint32_t>(classNumbers[a1]);
            const uint32_t c2 = static_cast<uint32_t>(classNumbers[a2]);
            if (c1 >= numClasses && c2 >= numClasses)
                return;
            const uint32_t ripples = keptRipples ? keptRipples[b] : codeTo(a1, a2) + codeTo(a2, a1);
            const uint32_t ring = ringCodes[static_cast<size_t>(b)];
            if (kCompact)
                compactRecords.push_back({(static_cast<uint64_t>(std::max(c1, c2)) << 56) |
                                              (static_cast<uint64_t>(std::min(c1, c2)) << 48) |
                                              (static_cast<uint64_t>(ripples & 0xFF) << 40) |
                                              (static_cast<uint64_t>(ripples >> 8) << 32) | __builtin_bswap32(ring),
                                          b});
            else
                records.push_back({ByteOrderedRecord(std::max(c1, c2), std::min(c1, c2), ripples, ring), b});
        });
    };
    if (compact)
        record.template operator()<true>();
    else
        record.template operator()<false>();
    if (ringCodes.capacity() > 4096)
        std::vector<unsigned>().swap(ringCodes);
    auto addBondClass = [&](const vrSet& members) {
        const int number = m_bondClasses.Count();
        m_bondClasses.Insert(number, members);
        m_allEquivalentBonds += members;
        for (int b = members.NextMem(-1); b >= 0; b = members.NextMem(b))
            BondClassNumbers()[static_cast<size_t>(b)] = number;
    };
    // Runs of two or more equal records are the classes, laid out at once and filled in place.
    const auto layOut = [&](auto& list) {
        std::sort(list.begin(), list.end());
        int runs = 0;
        for (size_t i = 0; i < list.size();) {
            size_t j = i + 1;
            while (j < list.size() && list[j].first == list[i].first)
                ++j;
            runs += j - i >= 2;
            i = j;
        }
        m_bondClasses.Resize(runs, m_numBonds, true);
        int number = 0;
        for (size_t i = 0; i < list.size();) {
            size_t j = i + 1;
            while (j < list.size() && list[j].first == list[i].first)
                ++j;
            if (j - i >= 2) {
                vrSet& members = m_bondClasses[number];
                for (size_t k = i; k < j; ++k) {
                    const int b = list[k].second;
                    members.SetMem(b);
                    m_allEquivalentBonds.SetMem(b);
                    BondClassNumbers()[static_cast<size_t>(b)] = number;
                }
                ++number;
            }
            i = j;
        }
    };
    if (compact)
        layOut(compactRecords);
    else
        layOut(records);
    std::vector<uint16_t>().swap(m_keptBondRipples);
    int nextBond = m_bondClasses.Count();
    for (int c = m_firstHydrogenClass; c < m_atomClasses.Count(); ++c) {
        const vrSet& members = m_atomClasses[c];
        if (!members.Intersects(removedH))
            continue;
        const vrSet bonds = m_mol.Alpha_AB(members & removedH);
        if (bonds.Count() >= 2) {
            addBondClass(bonds);
            nextBond = m_bondClasses.Count();
        } else {
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                BondClassNumbers()[static_cast<size_t>(b)] = nextBond;
            ++nextBond;
        }
    }
    m_reducedBonds.ForEachMember([&](int b) {
        if (BondClassNumbers()[static_cast<size_t>(b)] < 0)
            BondClassNumbers()[static_cast<size_t>(b)] = nextBond++;
    });
    if (!removedH.IsEmpty()) {
        const vrSet hydrogens = (removedH & m_atomSubset) - m_singleRemovedHydrogens;
        const vrSet bonds = m_mol.Alpha_AB(hydrogens);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            if (!m_reducedBonds.IsMem(b) && BondClassNumbers()[static_cast<size_t>(b)] < 0)
                BondClassNumbers()[static_cast<size_t>(b)] = nextBond++;
    }
}

void vrSymm_Imp::KeepBondRipples()
{
    // Only the bonds the classes record: those with an end among the equivalent atoms.
    m_keptBondRipples.assign(static_cast<size_t>(m_numBonds), 0);
    if (m_allEquivalentAtoms.IsEmpty())
        return;
    const uint32_t numClasses = static_cast<uint32_t>(m_atomClasses.Count());
    const int* const classNumbers = AtomClassNumbers();
    uint16_t* const kept = m_keptBondRipples.data();
    m_reducedBonds.ForEachMember([&](int b) {
        const vrBond* bond = m_mol.GetBond(b);
        const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
        if (static_cast<uint32_t>(classNumbers[a1]) >= numClasses &&
            static_cast<uint32_t>(classNumbers[a2]) >= numClasses)
            return;
        kept[b] = static_cast<uint16_t>(RippleCodeOfSymmetryBondEnd(m_ripples, a1, a2) +
                                        RippleCodeOfSymmetryBondEnd(m_ripples, a2, a1));
    });
}

const vrSet& vrSymm_Imp::ComputeRedundantAtoms(bool overall)
{
    std::unique_ptr<vrSet>& cached = overall ? m_redundantOverall : m_redundantInFragments;
    if (cached)
        return *cached;
    AtomClassesAtHand();
    cached = std::make_unique<vrSet>(m_numAtoms);
    for (int c = 0; c < m_atomClasses.Count(); ++c) {
        const vrSet& members = m_atomClasses[c];
        if (overall) {
            vrSet rest = members;
            rest.SetMem(members.NextMem(-1), false);
            *cached += rest;
            continue;
        }
        const vrFragInfo& frags = *m_adj->GetFragInfo();
        for (int f = 0; f < frags.GetNumFrags(); ++f) {
            vrSet inFragment = members & frags.AtomsOfFrags()[f];
            if (inFragment.Count() < 2)
                continue;
            inFragment.SetMem(inFragment.NextMem(-1), false);
            *cached += inFragment;
        }
    }
    return *cached;
}

void vrSymm_Imp::CanonicalizeBySymmetry(vrOrbits& out)
{
    WithTiesBroken([&](const vrOrbits& discrete) { out = discrete; });
}

template <class Read>
bool vrSymm_Imp::WithTiesBroken(Read read)
{
    if (!m_iterative || m_partitionSpoiled)
        return false;
    if (m_partitionTieBroken) {
        read(m_partition);
        return true;
    }
    // A partition already discrete needs neither fragment lifting nor tie-breaking.
    if (m_partition.NumOrbits() >= m_numReducedAtoms) {
        m_partitionTieBroken = true;
        read(m_partition);
        return true;
    }
    // The classes' partition is copied aside so that an error or a time limit that stops the
    // work can put it back (a symmetry made for one order has no use for it then), and so that
    // classes nobody has asked for yet need not be composed before: the partition gets its
    // classes back once the discrete one is read.
    UntiedPartition* kept = m_tieBreakInPlace ? nullptr : UntiedPartition::Get();
    std::optional<vrOrbits> own;
    vrOrbits* untied = nullptr;
    if (kept && !kept->inUse) {
        kept->inUse = true;
        kept->value.AssignClasses(m_partition);
        untied = &kept->value;
    } else if (!m_tieBreakInPlace) {
        untied = &own.emplace(m_partition);
    }
    struct Release {
        UntiedPartition* kept;
        vrOrbits* untied;
        ~Release()
        {
            if (kept && untied == &kept->value)
                kept->inUse = false;
        }
    } release{kept, untied};
    // Tie-breaking orders centres again, with ripples the bond classes must not read.
    bool giveBack = false;
    if (m_tieBreakInPlace) {
        m_atomClassesLost = m_atomClassesPending;
        m_bondClassesLost = m_bondClassesPending;
    } else if (TieBreakingOrdersCentres()) {
        AtomClassesAtHand();
        // Kept once, before the first tie-breaking: one stopped by a time limit has changed the
        // ripples when this is asked again.
        if (m_bondClassesPending && m_keptBondRipples.empty())
            KeepBondRipples();
    } else {
        // Only ordering centres changes the ripples: without centres to order the bond classes
        // read them as they are, and classes not composed yet are composed from the partition
        // given back.
        giveBack = m_atomClassesPending;
    }
    m_partitionSpoiled = true;
    try {
        BreakTies();
    } catch (...) {
        if (untied) {
            m_partition.AssignClasses(*untied);
            m_partitionSpoiled = false;
        }
        throw;
    }
    m_partitionSpoiled = false;
    m_iterative->FreeExtraMemory();
    read(m_partition);
    if (giveBack)
        m_partition.SwapClasses(*untied);
    else
        m_partitionTieBroken = true;
    return true;
}

void vrSymm_Imp::BreakTies()
{
    // The saved partition serves the stereo steps alone: once perceived it is not read again,
    // so it need not be copied before the partition moves.
    if (m_perceived)
        m_savedPending = false;
    else
        KeepSaved();
    m_atSaved = false;
    const vrFragInfo& frags = *m_mol.GetAdjInfo()->GetFragInfo();
    if (frags.GetNumFrags() > 1)
        for (int p = 0; p < m_partition.NumOrbits(); ++p) {
            if (m_partition.GetOrbitSize(p) < 2)
                continue;
            vrSet remaining = m_partition.GetOrbit(p);
            while (!remaining.IsEmpty()) {
                const int fragment = frags.GetAtomsFragNum(remaining.NextMem(-1));
                const vrSet inFragment = frags.AtomsOfFrags()[fragment] & m_reducedAtoms;
                if (!inFragment.Contains(remaining))
                    m_partition.LiftFragment(inFragment);
                remaining -= inFragment;
            }
        }
    vrSet centres = TieBreakingCentres();
    // The partition comes refined to the end, and each refinement here runs to the end: unless
    // fragments were lifted (classes split without being touched as such) or an atom hears
    // more than five ripples, the refinement after each split may start from the split classes.
    // The ripples change only as centres are ordered, so the count is read again only then.
    const bool lifted = frags.GetNumFrags() > 1;
    uint64_t heardGeneration = ~uint64_t(0);
    bool fewHeard = false;
    for (bool first = true;; first = false) {
        if (m_partition.NumOrbits() >= m_numReducedAtoms)
            break;
        if (!first) {
            if (!lifted && heardGeneration != m_ripples.Generation()) {
                fewHeard = FewRipplesHeard();
                heardGeneration = m_ripples.Generation();
            }
            SymPartition(centres, true, vrIterativePartition::kSoftAndHard, !lifted && fewHeard);
            if (m_partition.IsDiscrete())
                break;
        }
        // The last largest class; its size is kept rather than asked again for every class.
        const int count = m_partition.NumOrbits();
        int pick = 0;
        int largest = m_partition.CellSize(m_partition.GetHandle(0));
        for (int p = 1; p < count; ++p)
            if (const int size = m_partition.CellSize(m_partition.GetHandle(p)); size >= largest) {
                pick = p;
                largest = size;
            }
        // The refinement after the split hears the split classes, not those the last one
        // touched (the partition is refined to the end towards every class).
        m_partition.TouchedHandles().clear();
        m_partition.SplitOffFirst(pick);
    }
}

bool vrSymm_Imp::FewRipplesHeard() const
{
    // A pool as built from the bonds sends each atom at most one ripple per attachment.
    if (!m_ripples.AddedSinceBuilt()) {
        for (int a = 0; a < m_numAtoms; ++a)
            if (m_adj->GetAtchs(a).Count() > 5)
                return false;
        return true;
    }
    // What each atom hears is what the partition's atoms send it (a pass from every class).
    thread_local std::vector<uint8_t> heard;
    heard.assign(static_cast<size_t>(m_numAtoms), 0);
    bool few = true;
    m_reducedAtoms.ForEachMember([&](int a) {
        for (const vrRipplePool::Ripple& r : m_ripples.RipplesOf(a))
            if (static_cast<unsigned>(r.atom) < static_cast<unsigned>(m_numAtoms))
                few = few && ++heard[static_cast<size_t>(r.atom)] <= 5;
    });
    return few;
}

int vrSymm_Imp::CanonicalPositions(std::vector<int>& positions)
{
    positions.assign(static_cast<size_t>(m_numAtoms), -1);
    const bool broken = WithTiesBroken([&](const vrOrbits& discrete) {
        for (int a = 0; a < m_numAtoms; ++a)
            if (const int h = discrete.GetAtomHandle(a); h >= 0)
                positions[static_cast<size_t>(a)] = discrete.GetPosition(h);
        m_canonicalCells = discrete.NumOrbits();
    });
    return broken ? m_canonicalCells : 0;
}

// ---------------------------------------------------------------------------------------------

namespace {

template <class Colouring>
void TakeColouring(vrColoringData& into, const Colouring* given, int size);

template <>
void TakeColouring(vrColoringData& into, const vrColoringData* given, int size)
{
    if (!given)
        return;
    into = *given;
    into.ApplyDimension(size);
}

template <>
void TakeColouring(vrColoringData& into, const vrSetArray* given, int size)
{
    if (!given)
        return;
    into.AppendRainbow(*given);
    into.ApplyDimension(size);
}

}  // namespace

std::unique_ptr<vrMolecule> vrKekuleFormForIdentity(const vrMolecule& mol)
{
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    vrSet deloc(nb);
    for (int b = 0; b < nb; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond && bond->GetCode() == vrBondCodes::Deloc)
            deloc.SetMem(b);
    }
    if (deloc.IsEmpty())
        return nullptr;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrVal& val = *mol.GetValenceInfo();

    // The atoms that need a double bond: their bonds (a delocalized one counted as single),
    // hydrogens and radical electrons fall short of a valence of their element. A system that
    // a delocalized-system atom describes, or that holds bonds of no plain order, is left alone.
    std::vector<bool> inSystem(static_cast<size_t>(na), false), needs(static_cast<size_t>(na), false),
        plain(static_cast<size_t>(na), true);
    for (int b = deloc.NextMem(-1); b >= 0; b = deloc.NextMem(b))
        for (int a : {mol.GetBond(b)->GetAtom1(), mol.GetBond(b)->GetAtom2()})
            inSystem[static_cast<size_t>(a)] = true;
    for (int a = 0; a < na; ++a) {
        if (!inSystem[static_cast<size_t>(a)])
            continue;
        const vrAtom& atom = *mol.GetAtom(a);
        int used = val.NumImplicitHydrogens(a) + (atom.GetRadical() == vrRadical::Doublet ? 1 : 0);
        const vrAdj::Atchs& atchs = adj.GetAtchs(a);
        for (int k = 0; k < atchs.Count(); ++k) {
            const vrBondCode code = mol.GetBond(atchs.Bond(k))->GetCode();
            if (code == vrBondCodes::Deloc || code == vrBondCodes::Single)
                used += 1;
            else if (code == vrBondCodes::Double || code == vrBondCodes::Triple)
                used += code;
            else
                plain[static_cast<size_t>(a)] = false;
        }
        plain[static_cast<size_t>(a)] = plain[static_cast<size_t>(a)] && !atom.IsDelocNode();
        needs[static_cast<size_t>(a)] = qk::AtomNeedsDoubleBond(atom.GetElement(), atom.GetCharge(), used);
    }
    std::vector<std::vector<int>> graph(static_cast<size_t>(na));
    // Room for every neighbour at once: a row grown edge by edge costs a block per edge.
    for (int a = 0; a < na; ++a)
        if (needs[static_cast<size_t>(a)])
            graph[static_cast<size_t>(a)].reserve(static_cast<size_t>(adj.GetAtchs(a).Count()));
    for (int b = deloc.NextMem(-1); b >= 0; b = deloc.NextMem(b)) {
        const int a1 = mol.GetBond(b)->GetAtom1();
        const int a2 = mol.GetBond(b)->GetAtom2();
        if (needs[static_cast<size_t>(a1)] && needs[static_cast<size_t>(a2)]) {
            graph[static_cast<size_t>(a1)].push_back(a2);
            graph[static_cast<size_t>(a2)].push_back(a1);
        }
    }
    const std::vector<int> mates = qk::MaximumMatching(graph);

    // Each connected system gets its Kekule structure when every atom of it that needs a
    // double bond has one; otherwise it stays delocalized.
    std::unique_ptr<vrMolecule> form;
    vrSet done(nb);
    for (int first = deloc.NextMem(-1); first >= 0; first = deloc.NextMem(first)) {
        if (done.IsMem(first))
            continue;
        std::vector<int> bonds{first};
        done.SetMem(first);
        bool complete = true;
        for (size_t i = 0; i < bonds.size(); ++i) {
            const vrBond& bond = *mol.GetBond(bonds[i]);
            for (int a : {bond.GetAtom1(), bond.GetAtom2()}) {
                if (!plain[static_cast<size_t>(a)] ||
                    (needs[static_cast<size_t>(a)] && mates[static_cast<size_t>(a)] < 0))
                    complete = false;
                const vrAdj::Atchs& atchs = adj.GetAtchs(a);
                for (int k = 0; k < atchs.Count(); ++k)
                    if (deloc.IsMem(atchs.Bond(k)) && !done.IsMem(atchs.Bond(k))) {
                        done.SetMem(atchs.Bond(k));
                        bonds.push_back(atchs.Bond(k));
                    }
            }
        }
        if (!complete)
            continue;
        if (!form) {
            // The connection table, its neighbour sets and any rings found hold no bond orders,
            // so the form takes copies of the molecule's instead of building its own (the
            // molecule's aromaticity needs the neighbour sets anyway).
            mol.GetAlphaSets();
            form.reset(mol.Clone(vrMolecule::kCloneConnectionTable));
            form->SetOwningReaction(mol.GetOwningReaction());
        }
        for (int b : bonds) {
            const vrBond& bond = *mol.GetBond(b);
            const bool paired = mates[static_cast<size_t>(bond.GetAtom1())] == bond.GetAtom2();
            form->GetBond(b)->SetCode(paired ? vrBondCodes::Double : vrBondCodes::Single);
        }
    }
    if (!form)
        return nullptr;
    form->OnChangeBonding();
    // The atoms keep the hydrogens they had.
    bool changed = false;
    const vrVal& now = *form->GetValenceInfo();
    for (int a = 0; a < na; ++a)
        if (inSystem[static_cast<size_t>(a)] && now.NumImplicitHydrogens(a) != val.NumImplicitHydrogens(a))
            changed =
                now.SetValenceOverrideForImplicitHydrogenCount(form.get(), a, val.NumImplicitHydrogens(a)) || changed;
    if (changed)
        form->Modified();
    return form;
}

std::shared_ptr<const vrMolecule> vrIdentityForm(const vrMolecule& mol)
{
    vrMolecule::IdentityFormSlot& slot = mol.GetIdentityFormSlot();
    if (!slot.made) {
        std::shared_ptr<const vrMolecule> form = vrKekuleFormForIdentity(mol);
        // Making the form may have built the molecule's derived data, which never drops the slot.
        slot.form = std::move(form);
        slot.made = true;
    }
    return slot.form;
}

vrSymmetry::vrSymmetry(const vrMolecule& mol, const unsigned& criteria, const vrSet* atoms, const vrSet* bonds,
                       unsigned short version, const vrColoringData* atomColouring, const vrColoringData* bondColouring)
    : m_imp(std::make_unique<vrSymm_Imp>(mol, criteria, atoms, bonds, version))
{
    TakeColouring(m_imp->m_atomColouring, atomColouring, mol.GetNA());
    TakeColouring(m_imp->m_bondColouring, bondColouring, mol.GetNB());
}

vrSymmetry::vrSymmetry(const vrMolecule& mol, const unsigned& criteria, const vrSet* atoms, const vrSet* bonds,
                       unsigned short version, const vrSetArray* atomColours, const vrSetArray* bondColours)
    : m_imp(std::make_unique<vrSymm_Imp>(mol, criteria, atoms, bonds, version))
{
    TakeColouring(m_imp->m_atomColouring, atomColours, mol.GetNA());
    TakeColouring(m_imp->m_bondColouring, bondColours, mol.GetNB());
}

vrSymmetry::vrSymmetry(std::shared_ptr<vrSymm_Imp> imp, std::shared_ptr<const vrMolecule> form, const vrMolecule& mol)
    : m_form(std::move(form))
    , m_limitOf(&mol)
    , m_imp(std::move(imp))
{
}

vrSymmetry::~vrSymmetry() = default;

std::unique_ptr<vrSymmetry> vrSymmetry::KeptFor(const vrMolecule& mol, unsigned criteria, unsigned short version)
{
    if (std::shared_ptr<const vrMolecule> form = vrIdentityForm(mol)) {
        // The molecule's own perception would run under its limit on the form.
        vrMoleculeOrReaction::InstallTimeout running;
        if (mol.GetTimeout())
            running.Install(form.get(), mol.GetTimeout(), false);
        if (const vrSymmetry* kept = form->GetSymmetry(criteria, version))
            return std::unique_ptr<vrSymmetry>(new vrSymmetry(kept->m_imp, std::move(form), mol));
    }
    auto symmetry = std::make_unique<vrSymmetry>(mol, criteria, nullptr, nullptr, version,
                                                 static_cast<const vrColoringData*>(nullptr), nullptr);
    symmetry->Perceive(false);
    return symmetry;
}

bool vrSymmetry::Perceive(bool) const
{
    vrMoleculeOrReaction::InstallTimeout running;
    if (m_limitOf && m_limitOf->GetTimeout() && !m_imp->m_perceived)
        running.Install(&m_imp->m_mol, m_limitOf->GetTimeout(), false);
    return m_imp->Perceive();
}
bool vrSymmetry::IsPerceived() const { return m_imp->m_perceived; }
bool vrSymmetry::TimedOut() const { return m_imp->m_timedOut; }
const vrMolecule& vrSymmetry::GetStructure() const { return m_imp->m_mol; }
const vrSet& vrSymmetry::ReducedAtoms() const { return m_imp->m_reducedAtoms; }
const vrSet& vrSymmetry::ReducedBonds() const { return m_imp->m_reducedBonds; }

int vrSymmetry::AtomsOrbitNumber(int atom) const
{
    if (atom < 0 || atom >= m_imp->m_numAtoms)
        return -1;
    m_imp->AtomClassesAtHand();
    return m_imp->AtomClassNumbers()[static_cast<size_t>(atom)];
}

int vrSymmetry::BondsOrbitNumber(int bond) const
{
    if (bond < 0 || bond >= m_imp->m_numBonds)
        return -1;
    m_imp->BondClassesAtHand();
    return m_imp->BondClassNumbers()[static_cast<size_t>(bond)];
}

const vrSetArray& vrSymmetry::EquivalentAtoms() const
{
    m_imp->AtomClassesAtHand();
    return m_imp->m_atomClasses;
}
const vrSetArray& vrSymmetry::EquivalentBonds() const
{
    m_imp->BondClassesAtHand();
    return m_imp->m_bondClasses;
}
const vrSet& vrSymmetry::AllEquivalentAtoms() const
{
    m_imp->AtomClassesAtHand();
    return m_imp->m_allEquivalentAtoms;
}
const vrSet& vrSymmetry::AllEquivalentBonds() const
{
    m_imp->BondClassesAtHand();
    return m_imp->m_allEquivalentBonds;
}

const vrSet& vrSymmetry::AtomsEquivalentTo(int atom) const
{
    const int number = AtomsOrbitNumber(atom);
    if (number < 0 || number >= m_imp->m_atomClasses.Count())
        return vrSet::kNullSet;
    return m_imp->m_atomClasses[number];
}

const vrSet& vrSymmetry::BondsEquivalentTo(int bond) const
{
    const int number = BondsOrbitNumber(bond);
    if (number < 0 || number >= m_imp->m_bondClasses.Count())
        return vrSet::kNullSet;
    return m_imp->m_bondClasses[number];
}

vrSet vrSymmetry::UniqueAtoms() const
{
    m_imp->AtomClassesAtHand();
    vrSet unique(m_imp->m_numAtoms);
    if (m_imp->m_numAtoms > 0)
        unique.Fill(m_imp->m_numAtoms);
    unique -= m_imp->m_allEquivalentAtoms;
    unique -= m_imp->m_singleRemovedHydrogens;
    return unique;
}

const vrSet& vrSymmetry::FalseTetrahedralStereoAtoms() const { return m_imp->m_falseTetStereoAtoms; }
const vrSet& vrSymmetry::UnspecifiedButCapableStereoAtoms() const { return m_imp->m_unspecifiedButCapableAtoms; }
const vrSet& vrSymmetry::FalseStereoDoubleBonds() const { return m_imp->m_falseStereoDoubleBonds; }
const vrSet& vrSymmetry::ComputeRedundantAtoms(bool overall) const { return m_imp->ComputeRedundantAtoms(overall); }
void vrSymmetry::CanonicalizeBySymmetry(vrOrbits& out) { m_imp->CanonicalizeBySymmetry(out); }
int vrSymmetry::CanonicalPositions(std::vector<int>& positions) { return m_imp->CanonicalPositions(positions); }

const vrSymmetry::KeptOrder* vrSymmetry::GetKeptOrder() const
{
    // Only while CanonicalPositions answers from the cells it kept.
    const vrSymm_Imp& imp = *m_imp;
    if (!imp.m_keptOrder || imp.m_canonicalCells < 0 || !imp.m_iterative || imp.m_partitionSpoiled)
        return nullptr;
    return &*imp.m_keptOrder;
}

void vrSymmetry::KeepOrder(const std::vector<int>& atomMap, const std::vector<int>& atomOrder,
                           const std::vector<int>& bondOrder, const std::vector<int>& bondMap)
{
    KeptOrder& kept = m_imp->m_keptOrder.emplace();
    const std::vector<int>* const lists[4] = {&atomMap, &atomOrder, &bondOrder, &bondMap};
    size_t end = 0;
    for (int k = 0; k < 4; ++k)
        kept.ends[k] = end += lists[k]->size();
    kept.lists.reserve(end);
    for (const std::vector<int>* list : lists)
        kept.lists.insert(kept.lists.end(), list->begin(), list->end());
}
void vrSymmetry::LetTieBreakingUseThePartition()
{
    // Classes of a symmetry perceived before are answered as they were: composed now, before
    // tie-breaking takes their partition.
    if (m_imp->m_perceived)
        m_imp->AtomClassesAtHand();
    m_imp->m_tieBreakInPlace = true;
}

void vrInstallSymmetryPerception()
{
    vrServices::Symmetry().Install([](const vrMolecule& mol, unsigned options, unsigned short version) {
        return vrSymmetry::KeptFor(mol, options, version);
    });
}

#undef VR_SYMM_BLOCKS_OFF
