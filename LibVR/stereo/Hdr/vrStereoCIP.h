#pragma once
// vrStereoCIP: the CIP descriptors of a molecule: R, S, r and s for stereocentres (tetrahedral
// centres, allene-type axes and hindered biaryl axes taken as centres), E and Z for double bonds,
// and on request codes for units whose configuration the drawing leaves open. The configuration
// of each unit comes from the molecule's stereo perception; the substituents are ranked by the
// sequence rules over one hierarchical digraph per atom, raising the rule level only as far as a
// tie needs. A calculation works on one state of its molecule, which must not change while the
// calculation lives; its caller creates, queries and destroys it.
//
// Every request has its own second: past it the work stops, what was decided stays and the rest
// stays undetermined (0).

#include "vrCodes.h"
#include "vrSet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class qkTimeout;
class vrAdj;
class vrMolecule;
class vrRingInfo;
class vrStereo_sp2;
class vrStereoCIP;
class vrVal;

// The sequence rule at which two digraph nodes are compared; each level includes the lower ones.
using vrCIPRuleLevel = int;

// The CIP descriptor of an atom (also the auxiliary descriptor of a digraph node).
using vrCIPAtomType = int;
namespace vrCIPAtomTypes {
enum : vrCIPAtomType {
    Undetermined = 0,
    None = 1,
    R = 2,
    S = 3,
    r = 4,
    s = 5,
    UnspecifiedEven = 6,  // a centre drawn without configuration, even rank permutation
    UnspecifiedOdd = 7,
};
}
// 2 to 5 and anything above 7.
bool vrIsRealCIPDescriptor(vrCIPAtomType d);

// The CIP descriptor of a double bond.
using vrCIPBondType = int;
namespace vrCIPBondTypes {
enum : vrCIPBondType {
    Undetermined = 0,
    None = 1,
    E = 2,
    Z = 3,
    UnspecifiedCrossed = 4,  // higher-ranked substituents in crossed slots
    UnspecifiedCorresponding = 5,  // higher-ranked substituents in corresponding slots
    SmallRingCis = 6,  // in a ring of at most six atoms with no further substituent: Z
};
}

// One entry of the comparison cache.
struct vrHDComp {
    int result = 0;
    vrCIPRuleLevel level = 0;
};

// The comparisons of one calculation by the ordered pair of node ids (CompKey). One flat table
// with open addressing: a calculation makes thousands and never drops one, and a node per entry
// made the cache cost more than the comparisons it saves. A pointer that Find answers stays
// valid until the next Set.
class vrHDCompTable {
public:
    vrHDCompTable();
    void Set(uint64_t key, vrHDComp value);
    const vrHDComp* Find(uint64_t key) const;

private:
    struct Slot {
        uint64_t key = 0;  // 0 for a free slot: node ids start at 1
        vrHDComp value;
    };
    size_t SlotOf(uint64_t key) const;
    void Grow();

    std::pmr::vector<Slot> m_slots;  // a power of two in size, at most half used
    size_t m_used = 0;
};

// One node of a hierarchical digraph (the root is a node too). The nodes a calculation grows, and
// their lists, live in the calculation's node memory and go with it; the local copies made for a
// context share the children of the node they copy, keep their own lists on the heap and are
// owned by a vrHDCopies list.
class hierarchicalDigraph {
public:
    using Path = std::vector<hierarchicalDigraph*>;
    using Nodes = std::pmr::vector<hierarchicalDigraph*>;

    // Grows the node for the atom and its subtree; path holds the ancestors (empty for a root).
    hierarchicalDigraph(vrStereoCIP& calc, const vrMolecule& mol, int atom, Path& path, vrCIPRuleLevel level,
                        bool nearPair, int excluded);
    // A node without children.
    hierarchicalDigraph(vrStereoCIP& calc, const vrMolecule& mol, int atom, vrCIPRuleLevel level, bool nearPair);
    // A local copy with a new id, sharing the children (which it does not own).
    hierarchicalDigraph(const hierarchicalDigraph& other);
    hierarchicalDigraph& operator=(const hierarchicalDigraph&) = delete;
    virtual ~hierarchicalDigraph();

    // Context copies come from a per-thread list of freed ones: a calculation makes and frees
    // thousands, and each was a block of the C library's of its own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    virtual int GetDuplicatedDistance() const { return m_duplicatedDistance; }
    // A tie that a later rule could break.
    virtual bool TetStereoMatters();
    virtual bool DBStereoMatters(bool any);

    int Atom() const { return m_atom; }
    double Value() const { return m_value; }
    vrCIPRuleLevel Level() const { return m_level; }
    int Id() const { return m_id; }
    const hierarchicalDigraph* Parent() const { return m_parent; }
    // Lowest-ranked first.
    const Nodes& Children() const { return m_children; }
    // Sphere 0 is the node itself, sphere k + 1 its children's spheres k.
    size_t SphereCount() const { return m_sphereCount; }
    std::span<hierarchicalDigraph* const> SphereAt(size_t k) const
    {
        if (k == 0 || m_sphereCount == 1)
            return {&m_self, 1};
        if (k >= m_spheresMade)
            MakeSpheres(k);
        const size_t from = m_sphereEnds[k - 1];
        return {m_sphereNodes.data() + from, m_sphereEnds[k] - from};
    }
    bool NearPair() const { return m_nearPair; }
    bool TruncatedBelow() const { return m_truncatedBelow; }
    vrCIPAtomType Descriptor() const { return m_descriptor; }
    virtual bool IsLeaf() const { return false; }

    // The atomic number as the sequence rules see it at this node's level.
    double ValueOf(int atom) const;
    // -1 (this node ranks lower), 0 or +1.
    int Compare(hierarchicalDigraph& other, vrCIPRuleLevel level);
    void UpdateChildrenOrdering();
    // The spheres again from the children as they are ordered now.
    void FillSpheres();
    void SetRule(vrCIPRuleLevel level);
    // The child for the atom: the first that is not a leaf, else the last leaf.
    hierarchicalDigraph* DigraphOf(int atom) const;
    // The children's atoms, highest-ranked first.
    std::vector<int> GetOrderedChildren() const;
    bool IsOrdered();
    bool NeedsMoreDepth();
    bool HasPotentialTetStereo();
    bool HasUndeterminedChildren();
    bool IsProchiral();
    int MaxDescriptorDepth(int depth) const;
    int GetFirstDescriptors(hierarchicalDigraph*& reference, std::vector<vrCIPAtomType>& list, bool includePseudo,
                            bool& doubleBond, int depth);
    // With like set to R or S, branches that only the like/unlike pairing tells apart are taken
    // with the one like the reference first.
    void GetAllDescriptors(std::vector<std::vector<vrCIPAtomType>>& lists, const hierarchicalDigraph* reference,
                           int depth, int choice, vrCIPAtomType like = vrCIPAtomTypes::None) const;
    void AssignAuxDescriptors(vrCIPRuleLevel level);
    // E/Z of a double bond seen from the context of this node.
    vrCIPBondType DBDescriptor(int bond, bool auxiliary);

protected:
    friend class vrStereoCIP;
    friend class vrHDCopies;

    void Grow(Path& path, int excluded);
    void AddPhantoms(int count);
    // The spheres up to the last one asked for, from the children as they stand (FillSpheres
    // only notes their count and size: most comparisons end in the first sphere or two, so most
    // spheres were never read).
    void MakeSpheres(size_t last) const;
    bool SpheresDue() const { return m_spheresMade < m_sphereCount; }
    // Before this node's children or spheres change: an owner with spheres still due makes them
    // from ours as they are, so that its lists are the ones its ordering saw.
    void KeepOwnersSpheres() const;
    static const Nodes& MadeSpheres(const hierarchicalDigraph& node);
    int Branches() const { return static_cast<int>(m_children.size()) + (m_parent ? 1 : 0); }
    int Depth(const Path& path) const { return static_cast<int>(path.size()); }
    int Record(const hierarchicalDigraph& x, const hierarchicalDigraph& y, int result, vrCIPRuleLevel level) const;
    int CompareRule3(hierarchicalDigraph& x, hierarchicalDigraph& y, vrCIPRuleLevel level);
    int CompareRule4(hierarchicalDigraph& other, vrCIPRuleLevel level);
    hierarchicalDigraph* ReverseDigraph(const hierarchicalDigraph& child, class vrHDCopies& copies) const;
    hierarchicalDigraph* ContextCopy(class vrHDCopies& copies);

    vrStereoCIP* m_calc;
    const vrMolecule* m_mol;
    int m_atom;
    double m_value = 0.0;
    vrCIPRuleLevel m_level;
    int m_duplicatedDistance = 0;
    // Ranked, and edited in copies.
    Nodes m_children;
    int m_id;
    // The subtree sphere by sphere in one list, and where each sphere ends in it; both stay
    // empty for a node that never had children (most are leaves), whose one sphere is m_self.
    // A grown node makes them when first read; a local copy makes them at once, as the nodes
    // it shares may be ordered again while it lives.
    hierarchicalDigraph* m_self;
    mutable Nodes m_sphereNodes;
    mutable std::pmr::vector<uint32_t> m_sphereEnds;
    uint32_t m_sphereCount = 1;
    uint32_t m_sphereTotal = 1;  // the nodes of all spheres
    mutable uint32_t m_spheresMade = 1;
    bool m_copy = false;
    // The node whose children hold this one (none for a root and a local copy).
    hierarchicalDigraph* m_owner = nullptr;
    hierarchicalDigraph* m_parent = nullptr;
    bool m_nearPair;
    bool m_truncatedBelow = false;
    vrCIPAtomType m_descriptor = 0;

    // The first comparisons kept with nodes of higher id (a cache, so kept in const nodes too); the calculation's table
    // holds the rest. Most nodes are compared with a few siblings only, and the node is at hand when they are.
    struct KeptComp {
        int other;
        int8_t result;
        int8_t level;
    };
    static constexpr int kKeptComps = 8;
    mutable KeptComp m_comps[kKeptComps];
    mutable int m_compCount = 0;
};

// A node that is not expanded through the connection table: duplicates, terminal and implicit
// hydrogens and phantom atoms.
class digraphLeaf : public hierarchicalDigraph {
public:
    // With a non-zero value and expand, the leaf gets three phantom children unless its element
    // never carries any (hydrogen, noble gases, alkali metals, halogens).
    digraphLeaf(vrStereoCIP& calc, const vrMolecule& mol, int atom, bool expand, double value,
                hierarchicalDigraph* parent, vrCIPRuleLevel level, int duplicatedDistance, bool nearPair);
    ~digraphLeaf() override;

    bool TetStereoMatters() override { return false; }
    bool IsLeaf() const override { return true; }
};

// The local copies one operation makes; they go together when the list goes, also when an
// exception passes, and never take the children they share with them.
class vrHDCopies {
public:
    hierarchicalDigraph* Copy(const hierarchicalDigraph& node);

private:
    std::vector<std::unique_ptr<hierarchicalDigraph>> m_copies;
};

class vrStereoCIP {
    // Tests reach the calculation's time limit through it, to make it run out inside a request.
    friend struct vrStereoCIPTimeLimitAccess;

public:
    // Which units with unspecified configuration are analysed.
    enum vrCIPCalculateUnspecifiedType : int {
        kSpecifiedOnly = 0,  // leftovers of a full calculation become none
        kUnspecifiedToo = 1,  // may give 6 and 7 (atoms), 4 and 5 (bonds)
        kUnspecifiedButNoBonds = 2,  // as 1, but without a candidate double bond every bond is none
    };

    // undeterminedBlocks: a tie with an undetermined atom keeps a centre undetermined;
    // smallRings: double bonds in rings of at most six atoms get no E/Z; computeAll: run the
    // whole rule sequence now.
    vrStereoCIP(const vrMolecule& mol, vrCIPCalculateUnspecifiedType mode, bool undeterminedBlocks, bool smallRings,
                bool computeAll);
    vrStereoCIP(const vrStereoCIP&) = delete;
    vrStereoCIP& operator=(const vrStereoCIP&) = delete;
    ~vrStereoCIP();

    // 1 for an index outside; with compute an undetermined item not yet attempted is computed.
    // An item computed on demand is ranked at the rule the calculation has reached (1 when no
    // rule sequence ran), so a pseudoasymmetric centre asked for alone is reported as R or S;
    // with the compute-all option it ends as r or s.
    vrCIPAtomType GetAtomStereo(int atom, bool compute);
    vrCIPBondType GetBondStereo(int bond, bool compute);
    bool AnyItemsUndetermined() const;
    // True when the molecule has no drawn configuration that could give a descriptor (R, S, r, s,
    // E or Z) in any mode: a caller that asks only for those may skip the calculation.
    static bool GivesNoDescriptors(const vrMolecule& mol);
    // True when the calculation of unspecified units too (kUnspecifiedButNoBonds, small rings
    // left out) answers none for every atom and bond: no descriptor and no unspecified unit. A
    // caller that asks whether there is any stereo unit at all may skip the calculation.
    static bool HoldsNoStereoUnits(const vrMolecule& mol);
    bool IsProchiral(int atom);
    // 1 or 2 when the ends of the double bond carry equivalent substituents, else 0.
    int EquivalentCis(int bond);
    // The unspecified centre that ranks highest, excluded ones left out; -1 when none.
    int ReferenceUnrankedCenter(const vrSet& excluded);
    // The reference bonds for alpha/beta descriptors at a ring atom.
    vrSet ReferenceAlphaBetaBond(int atom);
    // -1 when the atom has no real or unspecified descriptor, else the rule level of its digraph.
    int GetRuleForAtom(int atom);

    // The atom's digraph, built when missing; with full the rules are raised as far as needed.
    hierarchicalDigraph* GetDigraph(int atom, bool full);
    vrCIPAtomType TetDescriptor(hierarchicalDigraph& node);
    vrCIPBondType DBDescriptor(int bond);
    void DoRule(vrCIPRuleLevel level);
    bool TetStereoRemaining();
    bool DBOrTetStereoRemaining();
    // Keeps the comparison of two nodes (up to rule 3) and answers its result.
    int AddComp(const hierarchicalDigraph& x, const hierarchicalDigraph& y, int result, vrCIPRuleLevel level);
    const std::vector<int>* GetChildrenOverride(int atom) const;
    const std::vector<int>* GetChildrenBondsOverride(int atom) const;

    vrCIPRuleLevel GetCurrentRule() const { return m_rule; }
    void SetCurrentRule(vrCIPRuleLevel rule) { m_rule = rule; }
    int GetMaxLevel() const { return m_maxLevel; }
    vrStereoCode GetAtomCode(int atom) const;
    vrStereoCode GetBondCode(int bond) const;
    int GetReferenceEnd(int bond, int which) const;
    const vrStereo_sp2* GetModel(int bond) const;
    vrCIPCalculateUnspecifiedType GetMode() const { return m_mode; }
    // The number of auxiliary-descriptor passes so far.
    int GetAuxCount() const { return m_hdCount; }
    const vrMolecule& GetMolecule() const { return *m_mol; }

private:
    friend class hierarchicalDigraph;
    friend class digraphLeaf;
    friend class vrHDCompTable;

    // True when no atom or bond of the molecule calculated has a drawn configuration that could
    // give a descriptor.
    bool NothingSpecified() const { return NothingSpecifiedIn(*m_mol); }
    static bool NothingSpecifiedIn(const vrMolecule& mol);
    // The parities, candidate double bonds and ring tables the ranking reads.
    void Prepare();
    // Prepares a calculation that skipped it because nothing was to be labelled.
    void EnsurePrepared() const;
    void DetermineParities(bool unspecified);
    // A centre ranked through its tetrahedral model (an allene-type axis, a hindered biaryl
    // axis): the model's configuration and substituents stand for the drawn ones.
    void TakeTetModel(int atom, vrStereoCode code);
    // Undetermined atoms whose digraph shows that no tetrahedral stereo (and, with
    // doubleBondsToo, no double-bond stereo) matters get no descriptor; true when any other stays.
    bool SettleUndeterminedAtoms(bool doubleBondsToo);
    void RunRuleSequence();
    void KeepGoing();
    int NewId() { return m_nextId++; }
    // Filled through an out parameter: an optional answer went through the stack in pieces and
    // stalled every comparison on reading it back.
    bool FindComp(const hierarchicalDigraph& a, const hierarchicalDigraph& b, vrHDComp& found) const;
    const vrAdj& Adj() const { return *m_adj; }
    int NumNeighbours(int atom) const
    {
        if (atom >= 0 && static_cast<size_t>(atom) < m_atomFacts.size())
            return Facts(atom).neighbours;
        return NeighboursFromAdj(atom);
    }
    int NeighboursFromAdj(int atom) const;
    int BondBetween(int a, int b) const;
    int BondOrder(int bond) const
    {
        if (bond >= 0 && static_cast<size_t>(bond) < m_bondOrders.size())
            return m_bondOrders[static_cast<size_t>(bond)];
        return BondOrderFromMolecule(bond);
    }
    int BondOrderFromMolecule(int bond) const;
    bool IsAlternating(int bond) const;
    // A cyclically alternating bond or a bond of an aromatic ring: never a stereo double bond.
    bool IsRingDelocalized(int bond) const;
    int SumOfBondOrders(int atom) const
    {
        if (atom >= 0 && static_cast<size_t>(atom) < m_atomFacts.size())
            return Facts(atom).sumOfBondOrders;
        return SumOfBondOrdersFromValences(atom);
    }
    int SumOfBondOrdersFromValences(int atom) const;
    // What the digraph's growth asks of an atom, read from the molecule once (0 <= atom < GetNA()).
    struct AtomFacts {
        int element = 0;
        int code = 0;  // the element for the charge (vrElementLessCharge)
        int massNumber = 0;
        int neighbours = 0;
        int sumOfBondOrders = 0;
        bool known = false;
    };
    const AtomFacts& Facts(int atom) const
    {
        const AtomFacts& f = m_atomFacts[static_cast<size_t>(atom)];
        return f.known ? f : LearnFacts(atom);
    }
    const AtomFacts& LearnFacts(int atom) const;
    int ImplicitHydrogens(int atom) const;
    vrStereoCode DrawnAtomCode(int atom) const;
    bool AnyIsotope() const;
    bool AnyTetCode() const;
    int CountStereoDoubleBonds();
    hierarchicalDigraph* BuildRoot(int atom);
    std::pmr::memory_resource* NodeMemory() { return &m_nodeMemory; }
    // The blocks calculations on this thread gave back, for the next one.
    static std::pmr::memory_resource* KeptMemory();
    // A node grown in the calculation's node memory; it is never destroyed on its own.
    template <class Node, class... Args>
    Node* MakeNode(Args&&... args)
    {
        return ::new (m_nodeMemory.allocate(sizeof(Node), alignof(Node))) Node(std::forward<Args>(args)...);
    }

    // A molecule with delocalized bonds is ranked in its Kekule form (vrIdentityForm),
    // so that its Kekule and delocalized drawings get the same descriptors.
    std::shared_ptr<const vrMolecule> m_kekuleForm;
    const vrMolecule* m_mol;
    vrCIPCalculateUnspecifiedType m_mode;
    bool m_undeterminedBlocks;
    bool m_smallRings = false;
    bool m_prepared = false;
    vrCIPRuleLevel m_rule = 1;
    std::vector<vrCIPAtomType> m_atomDescriptors;
    std::vector<vrCIPBondType> m_bondDescriptors;
    // Before the digraphs, which live in it. One block per calculation instead of one per node
    // and list: a calculation grows thousands and drops them all at its end.
    std::pmr::monotonic_buffer_resource m_nodeMemory{16384, KeptMemory()};
    std::vector<hierarchicalDigraph*> m_digraphs;
    std::vector<bool> m_atomAttempted;
    std::vector<bool> m_bondAttempted;
    std::vector<int> m_implicitHydrogens;
    // Read in one pass over the atoms when the tables are made: the atoms lie in allocation order,
    // and read in the order the digraphs reach them each cost a miss.
    mutable std::vector<AtomFacts> m_atomFacts;
    std::vector<int> m_bondOrders;
    std::vector<vrStereoCode> m_atomCodes;
    std::vector<vrStereoCode> m_bondCodes;
    std::vector<std::vector<int>> m_childrenOverride;
    std::vector<std::vector<int>> m_childrenBondsOverride;
    std::vector<std::unique_ptr<vrStereo_sp2>> m_models;
    std::vector<int> m_firstEnd;
    std::vector<int> m_secondEnd;
    vrHDCompTable m_cache;
    int m_nextId = 1;
    hierarchicalDigraph::Path m_pathRoom;
    std::unique_ptr<qkTimeout> m_timeout;
    // The depth limit of digraph growth, the guard against reversing inside a reversal and the
    // count of auxiliary passes belong to one calculation, so one calculation never changes
    // another's.
    int m_maxLevel = 3;
    bool m_alreadyReversed = false;
    int m_hdCount = 0;
    int m_growthCut = 0;  // nodes left unexpanded because the time limit had passed
    unsigned m_grown = 0;  // nodes grown, to read the clock only every so many

    const vrAdj* m_adj = nullptr;
    const vrVal* m_val = nullptr;
    const vrRingInfo* m_rings = nullptr;
    vrSet m_alternating;
    vrSet m_ringDelocalized;  // the alternating bonds and the perceived aromatic bonds
};
