#pragma once
// Partition refinement: an ordered partition of a molecule's atoms into classes (orbits),
// split by invariant codes, then pass after pass by what each atom sees around it (ripples from
// its neighbours), by the neighbourhoods of atoms standing alone, by ring membership and by
// colourings, until nothing splits any more.
//
// A class has a position (its rank; lower first) and a handle (a stable number, the index of
// its member set). A split keeps the remainder at the old position and handle and puts the
// split-off atoms in a new class right after it. Canonical ordering relies on this order, so
// every order below (groups, splits, queue pops) is part of the result.
//
// Each class is a cell: a range of one array of atoms, in increasing order within the cell
// (a lean pass may leave a cell out of order until its refinement ends). Refinement walks and
// rewrites cells; a class's member set is made only when a caller asks for it (keeping a bit
// set per class up to date on every split cost more than the splits).

#include "vrColorManager.h"
#include "vrPooledVector.h"
#include "vrSet.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class vrMolecule;

class vrOrbits {
public:
    // Null atom subset: all atoms and bonds. With an atom subset a bond subset is required.
    void Initialize(const vrMolecule& mol, const vrSet* atoms, const vrSet* bonds);
    void PlaceAllAtomsInOneOrbit();
    // The first partition: by code, classes in increasing code order.
    void CreateOrbitsFromAtomCodes(const std::vector<unsigned long>& codes);

    // Moves part into a new class right after the class at the position (-1: the class of
    // part's first atom); neither an empty part nor a whole class is split off.
    void SplitOrbit(const vrSet& part, int position);
    // The same for a part of the class's lowest atom alone (a class of one is left as it is).
    void SplitOffFirst(int position);
    // Splits the classes of the handles (null: all) by medley, groups in increasing medley order.
    void RepartitionFromMedleys_Soft(const std::vector<uint64_t>& medleys, const vrSet* handles);
    // The same over a soft pass's words, whose top four bits (the arrival count) are not compared,
    // for the handles marked in a list of bit words.
    void RepartitionFromPassWords(const std::vector<uint64_t>& words, const uint64_t* marks, size_t numMarks);
    // The same where only some members of each marked class were reached: the reached ones,
    // as (handle << 32 | atom) in increasing order, carry their words, and every other member
    // of a class carries the class's rest word (by handle).
    void RepartitionFromReachedWords(const std::vector<uint64_t>& words, const uint64_t* reached, size_t numReached,
                                     const uint64_t* restWords);
    // As the soft one over lists of entries; entries after the first are sorted in place first.
    void RepartitionFromMedleys_Hard(std::vector<std::vector<uint32_t>>& medleys, const vrSet* handles);
    // Splits the neighbours of atoms standing alone by class and bond code; answers the
    // number of splits.
    int PartitionFromSingletons(const vrMolecule& mol, bool touchedOnly, const std::vector<unsigned char>& bondCodes,
                                vrSet* sources);
    void PartitionFromRingMembership(const vrMolecule& mol);
    // Moves the members of each class that lie in the set into a class right after it.
    void LiftFragment(const vrSet& atoms);
    // Partner per atom: -1 not concerned, -2 to stand alone, else the atom to stand with.
    bool ForceDistinct(const std::vector<int>& partners);

    bool ApplyColor(const vrMolecule& mol);
    bool SplitAColorGroup() { return m_colors.SplitAColorGroup(); }

    int GetOrbitSize(int position) const
    {
        return position < 0 || position >= m_count ? 0 : CellSize(GetHandle(position));
    }
    vrSet ConvertOrbitHandlesToOrbits(const vrSet& handles) const;

    // Takes the classes of another partition (cells, positions, handles, colours, atoms standing
    // alone for good and touched classes), leaving the subset and molecule as they are: for a
    // copy kept only to put a partition's classes back after work on it, which never changes the
    // subset. Colours are copied only where either side has any.
    void AssignClasses(const vrOrbits& other);
    // Exchanges those same classes with another partition (one that took them from this one by
    // AssignClasses), without copying them.
    void SwapClasses(vrOrbits& other);

    int NumOrbits() const { return m_count; }
    bool IsDiscrete() const { return m_count == m_numSubsetAtoms; }
    // Valid until the partition changes or is assigned.
    const vrSet& GetOrbit(int position) const { return Members(GetHandle(position)); }
    const vrSet& Members(int handle) const;
    int GetHandle(int position) const { return m_positionToHandle[static_cast<size_t>(position)]; }
    int GetPosition(int handle) const { return m_handleToPosition[static_cast<size_t>(handle)]; }
    // The handle of the atom's class, -1 outside the subset.
    // Outside refinement (see EndRefinement) an atom's label is its class's handle.
    int GetAtomHandle(int atom) const { return m_atomToLabel[static_cast<size_t>(atom)]; }
    // The same within a refinement, where a lean pass may have given labels their own meaning.
    int HandleOfAtom(int atom) const
    {
        const int label = m_atomToLabel[static_cast<size_t>(atom)];
        return label < 0 || !m_relabelled ? label : m_leanState->labelToHandle[static_cast<size_t>(label)];
    }
    // For loops that ask for many atoms' handles: each atom's label, and (when labels are not
    // all handles) what each label names.
    const int* AtomLabels() const { return m_atomToLabel.data(); }
    const int* LabelHandles() const { return m_relabelled ? m_leanState->labelToHandle.data() : nullptr; }
    // Inline: the stereo steps ask it for every substituent they sequence.
    int GetAtomsOrbit(int atom) const
    {
        if (atom < 0 || static_cast<size_t>(atom) >= m_atomToLabel.size() ||
            m_atomToLabel[static_cast<size_t>(atom)] < 0)
            return -1;
        return GetPosition(GetAtomHandle(atom));
    }
    // The class's atoms in increasing order, valid until the partition changes.
    const int* CellBegin(int handle) const { return m_cellAtoms.data() + m_cells[static_cast<size_t>(handle)].start; }
    int CellSize(int handle) const { return m_cells[static_cast<size_t>(handle)].size; }

    const vrSet& GetAtomSubset() const { return m_atoms; }
    const vrSet& GetBondSubset() const { return m_bonds; }
    bool AllAtoms() const { return m_allAtoms; }
    bool AllBonds() const { return m_allBonds; }
    vrColorManager& GetColorManager() { return m_colors; }
    const vrSet& SpentSingletons() const { return m_spentSingletons; }
    vrSet& TouchedHandles() { return m_touched; }

    // Each class's origin: the handle of the class that held its atoms when StartLineage was
    // last called (a class already there then is its own origin).
    void StartLineage()
    {
        if (m_lean)
            ++m_leanState->lineageEpoch;
    }
    // Ends a refinement: every cell a lean pass left out of order goes back in increasing order,
    // and every atom's label is made its class's handle again.
    void EndRefinement()
    {
        if (m_anyUnsorted || m_relabelled)
            SettleCellsAndLabels();
    }
    // Whether the partition keeps what lean passes need (origins, where each atom lies, cells
    // out of order, waiting places): only for subsets of at least s_leanFrom atoms, so that a
    // small molecule pays for none of it.
    bool Lean() const { return m_lean; }
    static int s_leanFrom;
    int OriginOf(int handle) const
    {
        const uint64_t entry = m_leanState->lineage[static_cast<size_t>(handle)];
        return (entry >> 32) == m_leanState->lineageEpoch ? static_cast<int>(entry & 0xFFFFFFFFu) : handle;
    }

private:
    size_t Handle(int position) const { return static_cast<size_t>(m_positionToHandle[static_cast<size_t>(position)]); }
    // Moves a proper, non-empty part of the class at the position into a new class after it:
    // the part's atoms in increasing order, in a list of the caller's (not a cell's).
    void MoveOff(const int* part, int count, int position);
    // The same from the class with the handle (its position is not read while places wait).
    void MoveOffFrom(const int* part, int count, int oldHandle, int position);
    // While one lives, new classes are listed after the class they come from and positions are
    // worked out once when it goes, rather than every later class moving up at each split.
    // Positions are not to be read meanwhile (those of classes older than it stay right).
    class WaitingPlaces {
    public:
        explicit WaitingPlaces(vrOrbits& orbits)
            : m_orbits(orbits)
            , m_active(orbits.m_lean && orbits.m_deferFrom < 0)
        {
            if (m_active)
                m_orbits.m_deferFrom = m_orbits.m_count;
        }
        ~WaitingPlaces()
        {
            if (m_active)
                m_orbits.PlaceWaiting();
        }
        WaitingPlaces(const WaitingPlaces&) = delete;
        WaitingPlaces& operator=(const WaitingPlaces&) = delete;

    private:
        vrOrbits& m_orbits;
        bool m_active;
    };
    void PlaceWaiting();
    // Lists the runs just split off the class (handles m_count + runs - 1 down to m_count, run j
    // taking m_count + runs - j) to be placed after it, each after the one before.
    void WaitRunsAfter(int h, int runs);
    bool WaitingPlacesActive() const { return m_deferFrom >= 0; }
    void ReserveClasses();
    // A class split off the one at the position takes the place after it; the old class and the
    // new one are touched.
    void PlaceNewClass(int oldHandle, int newHandle, int position);
    // nextHandle(h) gives the handle to repartition after h (-1 to begin), or -1 at the end.
    template <class Key, class Next, class Less>
    void Repartition(const std::vector<Key>& medleys, Next nextHandle, Less less);
    // Moves off the runs of equal keys of the class with the handle, its members sorted by key.
    template <class Key, class Same>
    void SplitOffRuns(const std::vector<int>& members, const std::vector<Key>& medleys, int h, Same same);
    // The same given where each run after the first begins (the members' count is appended).
    void LayOutRuns(const int* members, size_t count, std::vector<size_t>& starts, int h);

    const vrMolecule* m_mol = nullptr;
    vrSet m_atoms{0};
    vrSet m_bonds{0};
    bool m_allAtoms = true;
    bool m_allBonds = true;
    // Member sets made on request, per handle; a copy starts without any.
    struct MemberCache {
        std::vector<vrSet> sets;
        std::vector<uint8_t> valid;
        MemberCache() = default;
        MemberCache(const MemberCache&) { }
        MemberCache(MemberCache&&) = default;
        MemberCache& operator=(const MemberCache&)
        {
            std::fill(valid.begin(), valid.end(), uint8_t(0));
            return *this;
        }
        MemberCache& operator=(MemberCache&&) = default;
        void Forget(int handle)
        {
            if (static_cast<size_t>(handle) < valid.size())
                valid[static_cast<size_t>(handle)] = 0;
        }
    };
    mutable MemberCache m_memberCache;
    vrPooledVector<int> m_handleToPosition;
    vrPooledVector<int> m_positionToHandle;
    // Per atom, the label of its class: the class's handle, until a lean pass moved a class of
    // many atoms to a new handle without rewriting them; from then on (m_relabelled) labels
    // name handles through the lean state's labelToHandle, and each handle's atoms carry its
    // handleToLabel.
    vrPooledVector<int> m_atomToLabel;
    bool m_relabelled = false;
    int LabelOf(int handle) const
    {
        return m_relabelled ? m_leanState->handleToLabel[static_cast<size_t>(handle)] : handle;
    }
    // The label a class about to be made (handle m_count or later) will carry.
    int NewLabel(int handle) const
    {
        return m_relabelled ? static_cast<int>(m_leanState->labelToHandle.size()) + (handle - m_count) : handle;
    }
    void StartRelabelling();
    // Cells: the atoms of each class in a range of m_cellAtoms, in increasing order.
    struct Cell {
        int start;
        int size;
    };
    vrPooledVector<int> m_cellAtoms;
    vrPooledVector<Cell> m_cells;
    // What lean passes keep, made only for a partition of at least s_leanFrom atoms (m_lean),
    // so that a small molecule's partition copies none of it.
    struct LeanState {
        // Per handle, (epoch << 32) | origin, the epoch being the lineage's when it was made.
        std::vector<uint64_t> lineage;
        uint64_t lineageEpoch = 1;
        // Per atom, where it lies in m_cellAtoms (-1 outside the subset).
        std::vector<int> cellIndex;
        // Per handle, whether the cell may be out of order: only lean passes leave cells so,
        // and EndRefinement puts them back before anyone outside refinement reads them. A class
        // made from such a cell counts as such too.
        std::vector<uint8_t> unsorted;
        std::vector<int> labelToHandle, handleToLabel;
        // While places wait, each new class as (the handle it lands after << 32) | its handle,
        // in the order they were made.
        std::vector<uint64_t> placedAfter;
    };
    // Owns the lean state and copies it with the partition.
    class LeanHolder {
    public:
        LeanHolder() = default;
        LeanHolder(const LeanHolder& other)
            : m_state(other.m_state ? std::make_unique<LeanState>(*other.m_state) : nullptr)
        {
        }
        LeanHolder& operator=(const LeanHolder& other)
        {
            if (!other.m_state)
                m_state.reset();
            else if (m_state)
                *m_state = *other.m_state;
            else
                m_state = std::make_unique<LeanState>(*other.m_state);
            return *this;
        }
        LeanHolder(LeanHolder&&) = default;
        LeanHolder& operator=(LeanHolder&&) = default;
        LeanState* operator->() const { return m_state.get(); }
        LeanState& operator*() const { return *m_state; }
        void Make(bool wanted)
        {
            if (!wanted)
                m_state.reset();
            else if (!m_state)
                m_state = std::make_unique<LeanState>();
        }

    private:
        std::unique_ptr<LeanState> m_state;
    };
    LeanHolder m_leanState;
    // While places wait, the class count when they began (else -1).
    int m_deferFrom = -1;
    void NoteNewClasses(int parent, int count)
    {
        if (!m_lean)
            return;
        LeanState& lean = *m_leanState;
        const uint64_t entry = (lean.lineageEpoch << 32) | static_cast<uint32_t>(OriginOf(parent));
        lean.lineage.insert(lean.lineage.end(), static_cast<size_t>(count), entry);
        lean.unsorted.insert(lean.unsorted.end(), static_cast<size_t>(count),
                             lean.unsorted[static_cast<size_t>(parent)]);
        if (m_relabelled)
            for (int i = 0; i < count; ++i) {
                lean.handleToLabel.push_back(static_cast<int>(lean.labelToHandle.size()));
                lean.labelToHandle.push_back(m_count + i);
            }
    }
    bool m_anyUnsorted = false;
    void SortCell(int handle);
    void SettleCellsAndLabels();
    int m_count = 0;
    vrColorManager m_colors;
    vrSet m_spentSingletons{0};
    vrSet m_touched{0};
    int m_numSubsetAtoms = 0;
    bool m_lean = false;
};

// Per atom, the (neighbour, bond code) pairs it sends in a pass. The lists lie in one buffer,
// each with some room to grow, so that building, copying and dropping a pool cost a few
// allocations rather than one per atom.
class vrRipplePool {
public:
    struct Ripple {
        // Left unset: a list's room beyond its count is written before it is read, so laying
        // out the lists need not clear it.
        Ripple() { }
        Ripple(int a, uint8_t c)
            : atom(a)
            , code(c)
        {
        }
        int atom;
        uint8_t code;
    };
    // One atom's ripples, valid until the pool changes.
    struct List {
        const Ripple* first = nullptr;
        size_t count = 0;
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const Ripple& operator[](size_t i) const { return first[i]; }
        const Ripple* begin() const { return first; }
        const Ripple* end() const { return first + count; }
    };

    void Construct(const vrMolecule& mol, const std::vector<unsigned char>& bondCodes, const vrSet* atoms,
                   const vrSet* bonds, const vrSet* leaveOut);
    void AddRipple(int atom, int neighbour, uint8_t code, int index = -1);
    // Whether a ripple was added since the pool was built: until then each atom hears at most
    // one ripple per attachment.
    bool AddedSinceBuilt() const { return m_addedSinceBuilt; }
    void RemoveRippleByIndex(int atom, int index);
    void SetBondCodeByIndex(int atom, int index, uint8_t code);
    // By neighbour: the first ripple of the atom to it; nothing happens (or 0 is read) when
    // there is none.
    void RemoveRippleByAtom(int atom, int neighbour);
    void SetBondCodeByAtom(int atom, int neighbour, uint8_t code);
    uint8_t GetBondCodeByAtom(int atom, int neighbour) const
    {
        const int k = FindByAtom(atom, neighbour);
        return k >= 0 ? GetRipples(atom)[static_cast<size_t>(k)].code : 0;
    }

    // Inline: refinement asks for every atom's list in every pass.
    List GetRipples(int atom) const
    {
        if (atom < 0 || static_cast<size_t>(atom) >= m_spans.size())
            return List{};
        const Span& span = m_spans[static_cast<size_t>(atom)];
        return List{m_buffer.data() + span.offset, span.count};
    }
    // The same for an atom known to be of the molecule the pool was built for.
    List RipplesOf(int atom) const
    {
        const Span& span = m_spans[static_cast<size_t>(atom)];
        return List{m_buffer.data() + span.offset, span.count};
    }
    // How many ripples the atom's list had when the pool was built (0 for an atom it did not
    // know then).
    size_t BuiltCount(int atom) const
    {
        return atom >= 0 && static_cast<size_t>(atom) < m_spans.size() ? m_spans[static_cast<size_t>(atom)].built : 0;
    }
    bool BondSubsetHoldsAllAttached() const { return m_bondSubsetComplete; }
    // Counts the pool's changes (a build is one), so that what depends on the ripples alone can
    // be worked out once.
    uint64_t Generation() const { return m_generation; }
    // One more than the largest neighbour any ripple was given (a negative one counting as
    // large); removing ripples does not lower it.
    uint64_t NeighbourLimit() const { return m_neighbourLimit; }

private:
    struct Span {
        uint32_t offset = 0;
        uint32_t count = 0;
        uint32_t room = 0;
        uint32_t built = 0;  // the count Construct left
    };
    int FindByAtom(int atom, int neighbour) const
    {
        const List list = GetRipples(atom);
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].atom == neighbour)
                return static_cast<int>(k);
        return -1;
    }
    Ripple* Begin(int atom) { return m_buffer.data() + m_spans[static_cast<size_t>(atom)].offset; }

    vrPooledVector<Span> m_spans;
    vrPooledVector<Ripple> m_buffer;
    bool m_bondSubsetComplete = true;
    uint64_t m_neighbourLimit = 0;
    uint64_t m_generation = 0;
    bool m_addedSinceBuilt = false;
    void NoteNeighbour(int neighbour)
    {
        m_neighbourLimit = std::max(m_neighbourLimit, static_cast<uint64_t>(static_cast<uint32_t>(neighbour)) + 1);
    }
};

class vrIterativePartition {
public:
    enum PassType { kSoftAndHard = 0, kSoftOnly = 1 };

    vrIterativePartition(const vrMolecule& mol, const vrSet* atoms, const vrSet* bonds, vrRipplePool& ripples,
                         vrOrbits& orbits, const std::vector<unsigned char>& bondCodes, uint16_t version);

    static void InitializeCounters();
    static void AccumulateCounters(bool reset);

    bool PartitionFromSingletons(bool touchedOnly);
    // Refines until stable; false at once when already discrete, false when the molecule's
    // running time limit stopped it (TimedOut tells), else whether the class count grew.
    // afterSplit: the partition was equitable (under the ripples as they are) until classes were
    // split, all of them touched since, and every atom hears at most five ripples: the first
    // pass then sends from the touched classes alone (see ExecuteToCompletion).
    bool ExecuteToCompletion(PassType type, bool afterSplit = false);
    bool Execute_OneSoftPass(bool touchedOnly, bool& exact);
    bool Execute_OneHardPass();
    void FreeExtraMemory();
    bool TimedOut() const { return m_timedOut; }
    // Refinements of fewer atoms send from every touched class in full; tests lower the bound
    // to run the leaner passes on small molecules.
    static void SetIncrementalFrom(int atoms);
    // Whether a refinement after a split may start from the touched classes; tests turn it off
    // to compare.
    static void SetTouchedAfterSplit(bool allowed);
    static bool TouchedAfterSplit();

private:
    bool RipplesMirroredAndFew() const;
    const vrMolecule& m_mol;
    vrOrbits& m_orbits;
    vrRipplePool& m_ripples;
    // The atoms of the subset refined (every atom without one).
    int m_numAtoms;
    uint16_t m_version;
    // Medleys per atom, shared by the refinements of one thread: a pass leaves the soft ones
    // all zero and writes every hard one it reads, so no pass sees another's. Kept between
    // perceptions, so that a small molecule's refinement allocates nothing.
    struct Scratch {
        std::vector<uint64_t> softMedleys;
        std::vector<std::vector<uint32_t>> hardMedleys;
        // For lean passes: per handle, the rank of a class left out (all -1 between passes)
        // and the largest part per origin (the same); the handles left out and the origins
        // met; the reached members by class, and each class's word for the rest.
        std::vector<int> leftOut, largestOf, leftOutHandles, origins;
        std::vector<uint64_t> reachedKeys, restWords;
    };
    static Scratch& ThreadScratch();
    Scratch& m_scratch;
    const std::vector<unsigned char>& m_bondCodes;
    bool m_timedOut = false;
    // Whether the ripples allow passes that leave classes out, checked as a refinement begins;
    // and whether the partition is equitable towards every class it had when the last soft
    // pass began (each atom of a class hears the same from it), as every exact pass that
    // followed a full one leaves it.
    bool m_incrementalGraph = false;
    uint64_t m_checkedGeneration = ~uint64_t(0);
    bool m_equitable = false;
    // The pass under way sends from the touched classes of a partition that was equitable
    // towards every class it had before they were split (see ExecuteToCompletion).
    bool m_passAfterSplit = false;
    static bool s_touchedAfterSplit;
    // The touched classes before a pass, kept here so that each pass does not make a set.
    vrSet m_keptTouched{0};
};

// Statistics of refinement: the current perception's value and a running total.
struct vrSymCounter {
    uint64_t current = 0;
    uint64_t total = 0;
};
extern vrSymCounter gvrSym_numPasses_soft, gvrSym_numPasses_hard, gvrSym_numRippleOps_soft, gvrSym_numRippleOps_hard,
    gvrSym_numSingletonDepartitions, gvrSym_numHardPassesActed, gvrSym_numHardPassesNotActed,
    // Soft passes that left the largest part of each split class out.
    gvrSym_numPasses_lean,
    // First passes after a split that sent from the touched classes alone.
    gvrSym_numPasses_afterSplit;
