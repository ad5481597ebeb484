// The CIP descriptor calculation: which units can carry a descriptor and in what configuration,
// the rule sequence over the digraphs, and the questions the naming engines ask.

#include "vrStereoCIP.h"

#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAromaticityInfo.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <optional>

namespace {

constexpr int kTimeLimitMs = 1000;

bool IsP1P2(vrStereoCode c) { return c == vrStereoCodes::P1 || c == vrStereoCodes::P2; }

bool IsRelative(vrEnhancedStereoType t) { return t == 3 || t == 4; }

// The comparison cache's key of an ordered pair of digraph nodes.
uint64_t CompKey(int id1, int id2)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(id1)) << 32) | static_cast<uint32_t>(id2);
}

// An atom's list, or nothing when the list is empty or the atom lies outside.
const std::vector<int>* NonEmptyList(const std::vector<std::vector<int>>& lists, int atom)
{
    if (atom < 0 || static_cast<size_t>(atom) >= lists.size() || lists[static_cast<size_t>(atom)].empty())
        return nullptr;
    return &lists[static_cast<size_t>(atom)];
}

// A unit's descriptor (0, undetermined, for atoms and bonds alike) computed on request, once, under
// a fresh time limit: past the limit the unit stays as it was.
template <class Compute>
int DescriptorOnRequest(std::vector<int>& descriptors, std::vector<bool>& attempted, size_t ix, bool compute,
                        qkTimeout* timeout, Compute calculate)
{
    if (compute && descriptors[ix] == 0 && !attempted[ix]) {
        attempted[ix] = true;
        timeout->Reset(true);
        try {
            calculate(descriptors[ix]);
        } catch (const qkTimer::Timeout&) {
            // Past the time limit: the work stops here.
        }
    }
    return descriptors[ix];
}

#if defined(__SANITIZE_ADDRESS__)
#define VR_CIP_KEEP_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_CIP_KEEP_BLOCKS 0
#endif
#endif
#ifndef VR_CIP_KEEP_BLOCKS
#define VR_CIP_KEEP_BLOCKS 1
#endif

struct FreeBlock {
    FreeBlock* next;
};
constexpr int kSmallestBlock = 4;  // 16 bytes
constexpr int kLargestBlock = 22;  // 4 MB
constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

// Trivial, so that it can still be read after the thread's destructors ran.
struct KeptBlockLists {
    FreeBlock* heads[kLargestBlock - kSmallestBlock + 1];
    std::size_t keptBytes;
    bool registered;
    bool closed;
};

constinit thread_local KeptBlockLists tKept{};

struct KeptBlocksRelease {
    ~KeptBlocksRelease()
    {
        for (FreeBlock*& head : tKept.heads)
            while (FreeBlock* block = head) {
                head = block->next;
                ::operator delete(block);
            }
        tKept.keptBytes = 0;
        tKept.closed = true;
    }
};

// The blocks of node memory, comparison tables and context copies that calculations gave back,
// kept per thread for the next by size (powers of two), up to a bound: fresh blocks each time
// cost more in page faults, heap trimming and the allocator than the ranking that filled them.
// Off under the address sanitizer, which should see every block come and go.
class KeptBlocks final : public std::pmr::memory_resource {
private:
    static int ClassOf(std::size_t bytes)
    {
        int k = kSmallestBlock;
        while (k <= kLargestBlock && (std::size_t{1} << k) < bytes)
            ++k;
        return k;
    }
    static bool Kept(int k, std::size_t alignment)
    {
#if VR_CIP_KEEP_BLOCKS
        return k <= kLargestBlock && alignment <= alignof(std::max_align_t);
#else
        static_cast<void>(k);
        static_cast<void>(alignment);
        return false;
#endif
    }
    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        const int k = ClassOf(bytes);
        if (!Kept(k, alignment))
            return ::operator new(bytes, std::align_val_t(alignment));
        FreeBlock*& head = tKept.heads[k - kSmallestBlock];
        if (FreeBlock* block = head) {
            head = block->next;
            tKept.keptBytes -= std::size_t{1} << k;
            return block;
        }
        return ::operator new (std::size_t{1} << k);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override
    {
        const int k = ClassOf(bytes);
        if (!Kept(k, alignment)) {
            ::operator delete(p, std::align_val_t(alignment));
            return;
        }
        const std::size_t size = std::size_t{1} << k;
        if (tKept.closed || tKept.keptBytes + size > kKeptBytes) {
            ::operator delete(p);
            return;
        }
        if (!tKept.registered) {
            tKept.registered = true;
            thread_local KeptBlocksRelease release;
            static_cast<void>(release);
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = tKept.heads[k - kSmallestBlock];
        tKept.heads[k - kSmallestBlock] = block;
        tKept.keptBytes += size;
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// The calculation's candidate double bonds, read alike by the calculation and by the question
// whether a molecule holds any stereo unit: a double bond both of whose ends bear another
// neighbour, less, under the small-ring option, the bonds of rings of at most six atoms but for
// those at a bridgehead. The small rings' bonds are gathered when a bond first needs them, so a
// molecule without a double bond whose two ends bear other neighbours never gathers them.
class CandidateDoubleBonds {
public:
    CandidateDoubleBonds(const vrMolecule& mol, const vrAdj& adj, bool smallRings)
        : m_mol(mol)
        , m_adj(adj)
        , m_smallRings(smallRings)
    {
    }
    bool IsCandidate(int bond)
    {
        const vrBond& b = *m_mol.GetBond(bond);
        return b.GetCode() == vrBondCodes::Double && Substituted(b.GetAtom1()) && Substituted(b.GetAtom2()) &&
            !LeftOut().IsMem(bond);
    }
    // The bonds the small-ring option leaves out (none without it).
    const vrSet& LeftOut()
    {
        if (m_leftOut)
            return *m_leftOut;
        m_leftOut.emplace(m_mol.GetNB());
        if (!m_smallRings)
            return *m_leftOut;
        const vrRingInfo& rings = *m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
        for (int r = 0; r < rings.GetNumRings(); ++r)
            if (rings.GetRing(r).bonds.Count() <= 6)
                *m_leftOut += rings.GetRing(r).bonds;
        const vrSet& bridgeheads = rings.BridgeheadAtoms();
        for (int a = bridgeheads.NextMem(-1); a >= 0 && a < m_mol.GetNA(); a = bridgeheads.NextMem(a))
            *m_leftOut -= m_mol.Alpha_AB(a);
        return *m_leftOut;
    }

private:
    bool Substituted(int atom) const { return atom < m_adj.GetNumAtoms() && m_adj.GetAtchs(atom).Count() > 1; }

    const vrMolecule& m_mol;
    const vrAdj& m_adj;
    const bool m_smallRings;
    std::optional<vrSet> m_leftOut;
};

// Puts the calculation's rule level and depth limit back when the scope ends.
class RuleGuard {
public:
    RuleGuard(vrCIPRuleLevel& rule, int& maxLevel)
        : m_rule(rule)
        , m_maxLevel(maxLevel)
        , m_savedRule(rule)
        , m_savedMax(maxLevel)
    {
    }
    ~RuleGuard()
    {
        m_rule = m_savedRule;
        m_maxLevel = m_savedMax;
    }
    RuleGuard(const RuleGuard&) = delete;
    RuleGuard& operator=(const RuleGuard&) = delete;

private:
    vrCIPRuleLevel& m_rule;
    int& m_maxLevel;
    vrCIPRuleLevel m_savedRule;
    int m_savedMax;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

vrStereoCIP::vrStereoCIP(const vrMolecule& given, vrCIPCalculateUnspecifiedType mode, bool undeterminedBlocks,
                         bool smallRings, bool computeAll)
    : m_kekuleForm(vrIdentityForm(given))
    , m_mol(m_kekuleForm ? m_kekuleForm.get() : &given)
    , m_mode(mode)
    , m_undeterminedBlocks(undeterminedBlocks)
{
    const vrMolecule& mol = *m_mol;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    m_atomDescriptors.assign(static_cast<size_t>(na), vrCIPAtomTypes::Undetermined);
    m_bondDescriptors.assign(static_cast<size_t>(nb), vrCIPBondTypes::None);
    m_smallRings = smallRings;
    if (na == 0) {
        Prepare();
        return;
    }
    m_adj = mol.GetAdjInfo();
    m_val = mol.GetValenceInfo();
    // Most molecules the editor asks about have no unit whose configuration is drawn: then every
    // answer is none, and the tables the ranking needs are made only if a later question asks.
    if (computeAll && m_mode == kSpecifiedOnly && NothingSpecified()) {
        m_atomDescriptors.assign(static_cast<size_t>(na), vrCIPAtomTypes::None);
        return;
    }
    Prepare();
    if (computeAll)
        RunRuleSequence();
}

bool vrStereoCIP::GivesNoDescriptors(const vrMolecule& given)
{
    // The calculation reads the Kekule form where there is one; so does this question.
    const std::shared_ptr<const vrMolecule> form = vrIdentityForm(given);
    return NothingSpecifiedIn(form ? *form : given);
}

bool vrStereoCIP::NothingSpecifiedIn(const vrMolecule& mol)
{
    if (!vrServices::Stereo().IsInstalled() || mol.GetFlags().IsSet(vrMolFlags::HasOpenValences))
        return false;
    // Only a drawn configuration (P1 or P2) gives a descriptor when unspecified units are left
    // out; the perception's codes are the drawing's where it left a unit capable.
    const vrStereo& perceived = *mol.GetStereo();
    const std::vector<vrStereoCode>& atomCodes = perceived.Atoms().m_codes;
    const std::vector<vrStereoCode>& bondCodes = perceived.Bonds().m_codes;
    // The stereo perception made the drawn one first. The tables read here are blocks of their
    // own, and a pass over many molecules finds each out of the cache: asked for together, they
    // arrive together instead of one after the other.
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    __builtin_prefetch(bondCodes.data());
    __builtin_prefetch(drawn.Bonds().m_interpretations.data());
    if (perceived.Atoms().Count() != mol.GetNA() || perceived.Bonds().Count() != mol.GetNB() ||
        std::any_of(atomCodes.begin(), atomCodes.end(), IsP1P2))
        return false;
    // A ring's double bonds carry the ring's geometry, but an aromatic or cyclically alternating
    // one is never a stereo double bond; the sets are read only if such a code is there.
    const vrSet* alternating = nullptr;
    const vrSet* aromatic = nullptr;
    for (int b = 0; b < mol.GetNB(); ++b) {
        if (!IsP1P2(bondCodes[static_cast<size_t>(b)]))
            continue;
        // Each set is read only when needed, the bond itself last: most such bonds are aromatic.
        if (!aromatic)
            aromatic = &mol.GetAromaticBonds();
        if (aromatic->IsMem(b))
            continue;
        if (!alternating)
            alternating = &mol.GetCyclicallyAlternatingBonds(true);
        if (!alternating->IsMem(b) && mol.GetBond(b)->GetCode() == vrBondCodes::Double)
            return false;
    }
    // Hindered biaryl axes take the drawing's own code, and cumulene bonds are ranked as units
    // whatever their code: those go the whole way.
    const vrSet& axes = drawn.GetHinderedBiarylBonds();
    for (int b = axes.NextMem(-1); b >= 0 && b < mol.GetNB(); b = axes.NextMem(b))
        if (IsP1P2(drawn.GetAtomsStereo_HighLevel(mol.GetBond(b)->GetAtom1())))
            return false;
    const std::vector<vrGStereoInterpretation>& kinds = drawn.Bonds().m_interpretations;
    return std::find(kinds.begin(), kinds.end(), vrGStereoInterpretations::Cumulene) == kinds.end();
}

bool vrStereoCIP::HoldsNoStereoUnits(const vrMolecule& given)
{
    // The calculation reads the Kekule form where there is one; so does this question.
    const std::shared_ptr<const vrMolecule> form = vrIdentityForm(given);
    const vrMolecule& mol = form ? *form : given;
    if (!vrServices::Stereo().IsInstalled() || mol.GetFlags().IsSet(vrMolFlags::HasOpenValences))
        return false;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    // The parities answer none for an atom the perception calls incapable: every atom must be.
    const vrStereo& perceived = *mol.GetStereo();
    if (perceived.Atoms().Count() != na || perceived.Bonds().Count() != nb)
        return false;
    const std::vector<vrStereoCode>& atomCodes = perceived.Atoms().m_codes;
    if (std::any_of(atomCodes.begin(), atomCodes.end(), [](vrStereoCode c) { return c != vrStereoCodes::Incapable; }))
        return false;
    // Axes and cumulenes are ranked whatever the perception says.
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    if (!drawn.GetHinderedBiarylBonds().IsEmpty())
        return false;
    const std::vector<vrGStereoInterpretation>& atomKinds = drawn.Atoms().m_interpretations;
    const std::vector<vrGStereoInterpretation>& bondKinds = drawn.Bonds().m_interpretations;
    if (std::find(atomKinds.begin(), atomKinds.end(), vrGStereoInterpretations::Cumulene) != atomKinds.end() ||
        std::find(bondKinds.begin(), bondKinds.end(), vrGStereoInterpretations::Cumulene) != bondKinds.end())
        return false;
    // Without a candidate double bond every bond is none. Read generously: a delocalized ring
    // bond counts, which spares the aromaticity.
    CandidateDoubleBonds candidates(mol, *mol.GetAdjInfo(), true);
    for (int b = 0; b < nb; ++b)
        if (candidates.IsCandidate(b))
            return false;
    return true;
}

void vrStereoCIP::EnsurePrepared() const
{
    if (m_prepared)
        return;
    // Only the tables that answered nothing so far are filled: what the calculation answers
    // stays as it was, so a const question may complete it.
    auto& self = const_cast<vrStereoCIP&>(*this);
    self.Prepare();
    for (auto& d : self.m_atomDescriptors)
        if (d == vrCIPAtomTypes::Undetermined)
            d = vrCIPAtomTypes::None;
    for (auto& d : self.m_bondDescriptors)
        if (d == vrCIPBondTypes::Undetermined)
            d = vrCIPBondTypes::None;
}

void vrStereoCIP::Prepare()
{
    m_prepared = true;
    m_timeout = std::make_unique<qkTimeout>(kTimeLimitMs, true);
    const vrMolecule& mol = *m_mol;
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    m_digraphs.resize(static_cast<size_t>(na));
    m_atomAttempted.assign(static_cast<size_t>(na), false);
    m_bondAttempted.assign(static_cast<size_t>(nb), false);
    m_implicitHydrogens.assign(static_cast<size_t>(na), 0);
    m_atomCodes.assign(static_cast<size_t>(na), vrStereoCodes::Incapable);
    m_bondCodes.assign(static_cast<size_t>(nb), vrStereoCodes::Incapable);
    m_childrenOverride.resize(static_cast<size_t>(na));
    m_childrenBondsOverride.resize(static_cast<size_t>(na));
    m_models.resize(static_cast<size_t>(nb));
    m_firstEnd.assign(static_cast<size_t>(nb), -1);
    m_secondEnd.assign(static_cast<size_t>(nb), -1);
    if (na == 0)
        return;

    m_adj = mol.GetAdjInfo();
    m_rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    m_val = mol.GetValenceInfo();
    m_atomFacts.assign(static_cast<size_t>(na), AtomFacts{});
    for (int a = 0; a < na; ++a)
        LearnFacts(a);
    m_bondOrders.resize(static_cast<size_t>(nb));
    for (int b = 0; b < nb; ++b)
        m_bondOrders[static_cast<size_t>(b)] = mol.GetBond(b)->GetCode();

    // Candidate double bonds (CandidateDoubleBonds).
    bool anyDouble = false;
    for (int b = 0; b < nb; ++b)
        anyDouble = anyDouble || BondOrder(b) == vrBondCodes::Double;
    // An aromatic ring's double bonds are no stereo double bonds, also where they do not
    // alternate around the ring (the C=C of a furan, the ring of a tropylium). The Kekule form's
    // aromaticity answers, so both spellings of a ring agree.
    m_ringDelocalized.EmptyAndResize(nb);
    if (m_mode == kUnspecifiedToo || anyDouble) {
        m_alternating = mol.GetCyclicallyAlternatingBonds(true);
        m_ringDelocalized = m_alternating + mol.GetAromaticBonds();
    }
    CandidateDoubleBonds candidates(mol, *m_adj, m_smallRings);
    bool candidate = m_mode == kUnspecifiedToo;
    for (int b = 0; b < nb && !candidate && anyDouble; ++b)
        candidate = candidates.IsCandidate(b) && !IsRingDelocalized(b);
    if (candidate) {
        const vrSet& leftOut = candidates.LeftOut();
        for (int b = 0; b < nb; ++b)
            m_bondDescriptors[static_cast<size_t>(b)] =
                leftOut.IsMem(b) ? vrCIPBondTypes::None : vrCIPBondTypes::Undetermined;
    }

    DetermineParities(m_mode != kSpecifiedOnly);
}

vrStereoCIP::~vrStereoCIP() = default;

void vrStereoCIP::RunRuleSequence()
{
    try {
        if (AnyItemsUndetermined()) {
            KeepGoing();
            m_maxLevel = 3;
            DoRule(1);
            bool deleted = false;
            if (AnyItemsUndetermined()) {
                KeepGoing();
                m_maxLevel = 15;
                for (auto& root : m_digraphs)
                    if (root && root->NeedsMoreDepth()) {
                        root = nullptr;
                        deleted = true;
                    }
                if (deleted)
                    DoRule(1);
            }
            bool ranRule2 = false;
            if (!deleted || AnyItemsUndetermined()) {
                KeepGoing();
                if (AnyIsotope()) {
                    DoRule(2);
                    ranRule2 = true;
                }
            }
            bool ranRule3 = false;
            if (!ranRule2 || AnyItemsUndetermined()) {
                KeepGoing();
                if (CountStereoDoubleBonds() > 0) {
                    DoRule(3);
                    ranRule3 = true;
                }
            }
            KeepGoing();
            if (TetStereoRemaining() && (!ranRule3 || AnyItemsUndetermined()) && AnyTetCode()) {
                DoRule(4);
                if (AnyItemsUndetermined())
                    DoRule(5);
            }
        }
        if (m_mode == kSpecifiedOnly) {
            for (auto& d : m_atomDescriptors)
                if (d == vrCIPAtomTypes::Undetermined)
                    d = vrCIPAtomTypes::None;
            for (auto& d : m_bondDescriptors)
                if (d == vrCIPBondTypes::Undetermined)
                    d = vrCIPBondTypes::None;
        } else {
            DBOrTetStereoRemaining();
        }
    } catch (const qkTimer::Timeout&) {
        // Past the time limit: what was decided stays, the rest stays undetermined.
    }
}

void vrStereoCIP::KeepGoing() { m_timeout->KeepGoing(false); }

std::pmr::memory_resource* vrStereoCIP::KeptMemory()
{
    // Never destroyed: a calculation may give its blocks back while static objects go.
    static KeptBlocks* const blocks = new KeptBlocks;
    return blocks;
}

// ---------------------------------------------------------------------------------------------
// Small questions about the molecule

int vrStereoCIP::NeighboursFromAdj(int atom) const
{
    return atom >= 0 && atom < m_adj->GetNumAtoms() ? m_adj->GetAtchs(atom).Count() : 0;
}

const vrStereoCIP::AtomFacts& vrStereoCIP::LearnFacts(int atom) const
{
    AtomFacts& f = m_atomFacts[static_cast<size_t>(atom)];
    const vrAtom& a = *m_mol->GetAtom(atom);
    f.element = a.GetElement();
    f.code = vrElementLessCharge(a);
    f.massNumber = a.GetMassNumber();
    f.neighbours = atom < m_adj->GetNumAtoms() ? m_adj->GetAtchs(atom).Count() : 0;
    f.sumOfBondOrders = m_val->SumOfBondOrders(atom);
    f.known = true;
    return f;
}

int vrStereoCIP::BondBetween(int a, int b) const
{
    if (a < 0 || b < 0 || a >= m_adj->GetNumAtoms())
        return -1;
    return m_adj->GetAtchs(a).FindBond(b);
}

int vrStereoCIP::BondOrderFromMolecule(int bond) const { return m_mol->GetBond(bond)->GetCode(); }

bool vrStereoCIP::IsAlternating(int bond) const { return m_alternating.IsMem(bond); }

bool vrStereoCIP::IsRingDelocalized(int bond) const { return m_ringDelocalized.IsMem(bond); }

int vrStereoCIP::SumOfBondOrdersFromValences(int atom) const { return m_val->SumOfBondOrders(atom); }

int vrStereoCIP::ImplicitHydrogens(int atom) const
{
    return atom >= 0 && atom < m_mol->GetNA() ? m_implicitHydrogens[static_cast<size_t>(atom)] : 0;
}

vrStereoCode vrStereoCIP::DrawnAtomCode(int atom) const
{
    return m_mol->GetGraphicalStereo()->GetAtomsStereo_HighLevel(atom);
}

bool vrStereoCIP::AnyIsotope() const
{
    for (int a = 0; a < m_mol->GetNA(); ++a)
        if (m_mol->GetAtom(a)->GetMassNumber() != 0)
            return true;
    return false;
}

bool vrStereoCIP::AnyTetCode() const { return std::any_of(m_atomCodes.begin(), m_atomCodes.end(), IsP1P2); }

int vrStereoCIP::CountStereoDoubleBonds()
{
    int count = 0;
    for (int b = 0; b < m_mol->GetNB() && count < 2; ++b)
        if (BondOrder(b) == vrBondCodes::Double && GetBondStereo(b, true) != vrCIPBondTypes::None)
            ++count;
    return count;
}

vrStereoCode vrStereoCIP::GetAtomCode(int atom) const
{
    EnsurePrepared();
    return atom >= 0 && atom < m_mol->GetNA() ? m_atomCodes[static_cast<size_t>(atom)] : vrStereoCodes::Incapable;
}

vrStereoCode vrStereoCIP::GetBondCode(int bond) const
{
    EnsurePrepared();
    return bond >= 0 && bond < m_mol->GetNB() ? m_bondCodes[static_cast<size_t>(bond)] : vrStereoCodes::Incapable;
}

int vrStereoCIP::GetReferenceEnd(int bond, int which) const
{
    EnsurePrepared();
    if (bond < 0 || bond >= m_mol->GetNB())
        return -1;
    return which == 0 ? m_firstEnd[static_cast<size_t>(bond)] : m_secondEnd[static_cast<size_t>(bond)];
}

const vrStereo_sp2* vrStereoCIP::GetModel(int bond) const
{
    EnsurePrepared();
    return bond >= 0 && bond < m_mol->GetNB() ? m_models[static_cast<size_t>(bond)].get() : nullptr;
}

const std::vector<int>* vrStereoCIP::GetChildrenOverride(int atom) const
{
    EnsurePrepared();
    return NonEmptyList(m_childrenOverride, atom);
}

const std::vector<int>* vrStereoCIP::GetChildrenBondsOverride(int atom) const
{
    EnsurePrepared();
    return NonEmptyList(m_childrenBondsOverride, atom);
}

// ---------------------------------------------------------------------------------------------
// Which units can carry a descriptor, and in what configuration

void vrStereoCIP::DetermineParities(bool unspecified)
{
    const vrMolecule& mol = *m_mol;
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    // The final perception also drops the units that symmetry shows cannot be stereogenic.
    const vrStereo* perceived = vrServices::Stereo().IsInstalled() ? mol.GetStereo() : nullptr;
    // The perceived answer first: most atoms and bonds are incapable, and then the drawing's own
    // code is not needed.
    auto atomIncapable = [&](int a) { return perceived && perceived->Atoms().GetCode(a) == vrStereoCodes::Incapable; };
    auto atomCode = [&](int a) {
        return atomIncapable(a) ? vrStereoCodes::Incapable : drawn.GetAtomsStereo_HighLevel(a);
    };
    auto bondCode = [&](int b) {
        return perceived && perceived->Bonds().GetCode(b) == vrStereoCodes::Incapable
            ? vrStereoCodes::Incapable
            : drawn.GetBondsStereo_HighLevel(b);
    };
    const bool openValences = mol.GetFlags().IsSet(vrMolFlags::HasOpenValences);
    const int na = mol.GetNA();
    const int nb = mol.GetNB();

    for (int i = 0; i < na; ++i) {
        const size_t ix = static_cast<size_t>(i);
        if (openValences && m_val->CoordinationNumber(i) != 4)
            continue;
        if (atomIncapable(i)) {
            // What the full road below ends with for an incapable atom, relative or not.
            m_atomCodes[ix] = vrStereoCodes::Incapable;
            m_implicitHydrogens[ix] = m_val->NumImplicitHydrogens(i);
            m_atomDescriptors[ix] = vrCIPAtomTypes::None;
            continue;
        }
        vrStereoCode c = atomCode(i);
        const bool relative = IsRelative(vrGetRelativeStereoForAtom(mol, i, 0, 0));
        if (relative) {
            m_atomDescriptors[ix] = vrCIPAtomTypes::None;
            c = vrStereoCodes::Incapable;
        }
        m_atomCodes[ix] = c;
        const int h = m_val->NumImplicitHydrogens(i);
        m_implicitHydrogens[ix] = h;
        if (m_atomDescriptors[ix] == vrCIPAtomTypes::None)
            continue;
        const vrAtom& atom = *mol.GetAtom(i);
        int u = NumNeighbours(i) + h;
        // A lone pair counts as the fourth substituent of some three-coordinate centres.
        const int element = atom.GetElement();
        if ((unspecified || IsP1P2(c)) && u == 3 && element >= 1 && element <= 112) {
            const int e = vrElementLessCharge(atom);
            const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
            bool noUsualValence = true;
            if (table.IsValid(e)) {
                const std::vector<int>& valences = table.GetElements()[static_cast<size_t>(e)].m_valences.GetValues();
                noUsualValence = valences.empty() || vrIsOneOf(valences.back(), {0, 5, 6});
            }
            if ((noUsualValence && SumOfBondOrders(i) == 4) || vrIsOneOf(e, {15, 33, 51, 83}) ||
                (e == 7 && (m_rings->BridgeheadAtoms().IsMem(i) || vrIsThreeRingNitrogenCentre(mol, i))))
                u = 4;
        }
        const vrGStereoInterpretation interpretation = drawn.Atoms().GetInterpretation(i);
        if (c == vrStereoCodes::Incapable || (!unspecified && !IsP1P2(c)) ||
            (u != 4 && interpretation != vrGStereoInterpretations::Cumulene) || h >= 2)
            m_atomDescriptors[ix] = vrCIPAtomTypes::None;

        // An allene-type axis is ranked as a centre with the substituents of its two ends.
        const vrAdj::Atchs& at = m_adj->GetAtchs(i);
        if (interpretation == vrGStereoInterpretations::Cumulene && m_atomDescriptors[ix] != vrCIPAtomTypes::None &&
            at.Count() >= 2 && BondOrder(at.Bond(0)) == vrBondCodes::Double &&
            BondOrder(at.Bond(1)) == vrBondCodes::Double) {
            auto isCumulated = [&](int a) {
                const vrAdj::Atchs& x = m_adj->GetAtchs(a);
                return x.Count() == 2 && BondOrder(x.Bond(0)) == vrBondCodes::Double &&
                    BondOrder(x.Bond(1)) == vrBondCodes::Double;
            };
            auto next = [&](int from, int at) {
                const vrAdj::Atchs& x = m_adj->GetAtchs(at);
                return x.Atom(0) == from ? x.Atom(1) : x.Atom(0);
            };
            int before1 = i, before2 = i;
            int t1 = at.Atom(0), t2 = at.Atom(1);
            while (t1 != i && t2 != i && isCumulated(t1) && isCumulated(t2)) {
                const int n1 = next(before1, t1);
                const int n2 = next(before2, t2);
                before1 = t1;
                before2 = t2;
                t1 = n1;
                t2 = n2;
                if (t1 == i || t2 == i)
                    break;
            }
            auto unusable = [&](int t) {
                return isCumulated(t) || NumNeighbours(t) < 2 || m_val->NumImplicitHydrogens(t) >= 2;
            };
            if (!unusable(t1) && !unusable(t2)) {
                if (IsRelative(vrGetRelativeStereoForAtom(mol, t1, 0, 0)) ||
                    IsRelative(vrGetRelativeStereoForAtom(mol, t2, 0, 0))) {
                    m_atomDescriptors[ix] = vrCIPAtomTypes::None;
                } else {
                    TakeTetModel(i, c);
                }
            }
        }
        if (relative)
            m_atomDescriptors[ix] = vrCIPAtomTypes::None;
    }

    for (int b = 0; b < nb; ++b) {
        const size_t bx = static_cast<size_t>(b);
        const vrBond& bond = *mol.GetBond(b);
        const int a1 = bond.GetAtom1();
        const int a2 = bond.GetAtom2();
        m_firstEnd[bx] = a1;
        m_secondEnd[bx] = a2;
        const vrStereoCode cb = bondCode(b);

        if (drawn.GetHinderedBiarylBonds().IsMem(b)) {
            const vrStereoCode c1 = drawn.GetAtomsStereo_HighLevel(a1);
            if (unspecified || IsP1P2(c1)) {
                TakeTetModel(a1, c1);
                m_bondCodes[bx] = vrStereoCodes::Incapable;
                m_bondDescriptors[bx] = vrCIPBondTypes::None;
                continue;
            }
        }
        m_bondCodes[bx] = cb;
        if (bond.GetGStereo() == 3) {
            for (int end : {a1, a2})
                if (!IsP1P2(m_atomCodes[static_cast<size_t>(end)]))
                    m_atomDescriptors[static_cast<size_t>(end)] = vrCIPAtomTypes::None;
        }
        if (IsRingDelocalized(b)) {
            m_bondDescriptors[bx] = vrCIPBondTypes::None;
            continue;
        }
        if (drawn.Bonds().GetInterpretation(b) == vrGStereoInterpretations::Cumulene) {
            if (m_bondDescriptors[bx] != vrCIPBondTypes::None) {
                auto model = std::make_unique<vrStereo_sp2>(mol, b, cb);
                m_bondDescriptors[bx] = vrCIPBondTypes::Undetermined;
                m_bondCodes[bx] = model->GetCode();
                m_firstEnd[bx] = model->GetEnd(0);
                m_secondEnd[bx] = model->GetEnd(1);
                m_models[bx] = std::move(model);
            }
            continue;
        }
        auto endUnusable = [&](int a) {
            const int n = NumNeighbours(a);
            if (n < 2 || n > 3)
                return true;
            const vrAdj::Atchs& x = m_adj->GetAtchs(a);
            return n == 2 && BondOrder(x.Bond(0)) == vrBondCodes::Double && BondOrder(x.Bond(1)) == vrBondCodes::Double;
        };
        if (BondOrder(b) != vrBondCodes::Double || (!unspecified && !IsP1P2(cb)) || endUnusable(a1) || endUnusable(a2))
            m_bondDescriptors[bx] = vrCIPBondTypes::None;
        if (m_bondDescriptors[bx] == vrCIPBondTypes::None)
            continue;
        if (NumNeighbours(a1) == 2 && NumNeighbours(a2) == 2) {
            const vrSet rings = m_rings->GetBondsRings(b, vrRingInfo::kSSSR);
            for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r))
                if (m_rings->GetRing(r).Size() <= 6)
                    m_bondDescriptors[bx] = vrCIPBondTypes::SmallRingCis;
        }
        auto model = std::make_unique<vrStereo_sp2>(mol, b, cb);
        if (a2 < a1)
            model->Swap(0, 2);
        m_firstEnd[bx] = model->GetEnd(0);
        m_secondEnd[bx] = model->GetEnd(1);
        m_models[bx] = std::move(model);
    }
}

void vrStereoCIP::TakeTetModel(int atom, vrStereoCode code)
{
    const size_t ix = static_cast<size_t>(atom);
    std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(*m_mol, atom, code);
    model->Normalize();
    m_atomCodes[ix] = model->GetCode();
    m_childrenOverride[ix].clear();
    m_childrenBondsOverride[ix].clear();
    for (int s = 0; s < 4; ++s) {
        m_childrenOverride[ix].push_back(model->GetAtom(s));
        m_childrenBondsOverride[ix].push_back(model->GetBond(s));
    }
    m_atomDescriptors[ix] = vrCIPAtomTypes::Undetermined;
}

// ---------------------------------------------------------------------------------------------
// Digraphs and descriptors

hierarchicalDigraph* vrStereoCIP::BuildRoot(int atom)
{
    const int cutBefore = m_growthCut;
    // The path's room is kept from one root to the next (a root grown inside another's growth
    // would find it taken and start a list of its own).
    hierarchicalDigraph::Path path;
    path.swap(m_pathRoom);
    path.clear();
    struct GiveBack {
        hierarchicalDigraph::Path& path;
        hierarchicalDigraph::Path& room;
        ~GiveBack() { room.swap(path); }
    } giveBack{path, m_pathRoom};
    hierarchicalDigraph* root = MakeNode<hierarchicalDigraph>(*this, *m_mol, atom, path, 1, false, -1);
    // A digraph that the time limit cut short would give false ties: it is not kept.
    if (m_growthCut != cutBefore)
        throw qkTimer::Timeout();
    return root;
}

hierarchicalDigraph* vrStereoCIP::GetDigraph(int atom, bool full)
{
    EnsurePrepared();
    if (atom < 0 || atom >= m_mol->GetNA())
        return nullptr;
    hierarchicalDigraph*& slot = m_digraphs[static_cast<size_t>(atom)];
    if (slot)
        return slot;
    KeepGoing();
    if (!full) {
        slot = BuildRoot(atom);
        return slot;
    }
    RuleGuard guard(m_rule, m_maxLevel);
    m_maxLevel = 3;
    m_rule = 1;
    slot = BuildRoot(atom);
    hierarchicalDigraph* root = slot;
    if (TetDescriptor(*root) != vrCIPAtomTypes::Undetermined)
        return root;
    m_maxLevel = 15;
    if (root->NeedsMoreDepth()) {
        slot = nullptr;
        slot = BuildRoot(atom);
        root = slot;
        if (TetDescriptor(*root) != vrCIPAtomTypes::Undetermined)
            return root;
    }
    if (AnyIsotope()) {
        m_rule = 2;
        root->SetRule(2);
        if (TetDescriptor(*root) != vrCIPAtomTypes::Undetermined)
            return root;
    }
    bool raised = false;
    if (CountStereoDoubleBonds() > 0) {
        m_rule = 3;
        root->SetRule(3);
        raised = true;
    }
    const bool allKnown = std::none_of(m_atomDescriptors.begin(), m_atomDescriptors.end(),
                                       [](vrCIPAtomType d) { return d == vrCIPAtomTypes::Undetermined; });
    if (allKnown || (raised && TetDescriptor(*root) != vrCIPAtomTypes::Undetermined))
        return root;
    if (AnyTetCode()) {
        m_rule = 4;
        root->AssignAuxDescriptors(4);
        root->SetRule(4);
        if (TetDescriptor(*root) != vrCIPAtomTypes::Undetermined)
            return root;
        m_rule = 5;
        root->SetRule(5);
    }
    return root;
}

vrCIPAtomType vrStereoCIP::TetDescriptor(hierarchicalDigraph& node)
{
    EnsurePrepared();
    const vrStereoCode c = GetAtomCode(node.Atom());
    if (node.IsOrdered()) {
        // An ordered node has four children; their atoms, highest-ranked first.
        const hierarchicalDigraph::Nodes& children = node.Children();
        std::array<int, 4> order{};
        std::transform(children.rbegin(), children.rend(), order.begin(),
                       [](const hierarchicalDigraph* c) { return c->Atom(); });
        int exchanges = 0;
        auto exchange = [&](size_t i, size_t j) {
            if (order[j] != -1 && order[j] < order[i]) {
                std::swap(order[i], order[j]);
                ++exchanges;
            }
        };
        if (GetChildrenOverride(node.Atom())) {
            exchange(0, 1);
            exchange(2, 3);
        } else {
            for (size_t i = 0; i < 4; ++i)
                for (size_t j = i + 1; j < 4; ++j)
                    exchange(i, j);
        }
        const int p = exchanges & 1;
        const int base = m_rule == 5 ? vrCIPAtomTypes::r : vrCIPAtomTypes::R;
        if (c == vrStereoCodes::P1)
            return base + p;
        if (c == vrStereoCodes::P2)
            return base + (1 - p);
        if (m_mode != kSpecifiedOnly)
            return vrCIPAtomTypes::UnspecifiedEven + p;
    }
    return m_rule == 5 && !node.HasUndeterminedChildren() ? vrCIPAtomTypes::None : vrCIPAtomTypes::Undetermined;
}

vrCIPBondType vrStereoCIP::DBDescriptor(int bond)
{
    EnsurePrepared();
    if (bond >= 0 && bond < m_mol->GetNB() &&
        m_bondDescriptors[static_cast<size_t>(bond)] == vrCIPBondTypes::SmallRingCis)
        return vrCIPBondTypes::Z;
    const vrStereo_sp2* model = GetModel(bond);
    if (!model)
        return vrCIPBondTypes::Undetermined;
    bool lower = false;
    for (int end = 0; end < 2; ++end) {
        const int e = GetReferenceEnd(bond, end);
        if (NumNeighbours(e) != 3)
            continue;
        hierarchicalDigraph* root = GetDigraph(e, true);
        hierarchicalDigraph* a = root ? root->DigraphOf(model->GetAtom(2 * end)) : nullptr;
        hierarchicalDigraph* b = root ? root->DigraphOf(model->GetAtom(2 * end + 1)) : nullptr;
        if (!a || !b)
            return vrCIPBondTypes::Undetermined;
        const int cmp = a->Compare(*b, 5);
        if (cmp == 0)
            return vrCIPBondTypes::Undetermined;
        if (cmp == -1)
            lower = !lower;
    }
    const vrStereoCode c = GetBondCode(bond);
    if (c == vrStereoCodes::P2)
        return lower ? vrCIPBondTypes::Z : vrCIPBondTypes::E;
    if (c == vrStereoCodes::P1)
        return lower ? vrCIPBondTypes::E : vrCIPBondTypes::Z;
    if (m_mode != kSpecifiedOnly)
        return lower ? vrCIPBondTypes::UnspecifiedCrossed : vrCIPBondTypes::UnspecifiedCorresponding;
    return vrCIPBondTypes::Undetermined;
}

void vrStereoCIP::DoRule(vrCIPRuleLevel level)
{
    EnsurePrepared();
    m_rule = level;
    const int na = m_mol->GetNA();
    const int nb = m_mol->GetNB();
    // Each pass visits the units still undetermined, checking the time limit before each (and
    // only then: reading the clock for every atom and bond cost more than most passes).
    auto eachBond = [&](auto visit) {
        for (int b = 0; b < nb; ++b) {
            if (m_bondDescriptors[static_cast<size_t>(b)] == vrCIPBondTypes::Undetermined) {
                KeepGoing();
                visit(b);
            }
        }
    };
    auto eachAtom = [&](auto visit) {
        for (int a = 0; a < na; ++a) {
            if (m_atomDescriptors[static_cast<size_t>(a)] == vrCIPAtomTypes::Undetermined) {
                KeepGoing();
                visit(a);
            }
        }
    };
    auto bondEnds = [&](int b, auto visit) {
        for (int end = 0; end < 2; ++end)
            if (hierarchicalDigraph* d = GetDigraph(GetReferenceEnd(b, end), false))
                visit(*d);
    };
    if (level == 4) {
        eachBond([&](int b) { bondEnds(b, [](hierarchicalDigraph& d) { d.AssignAuxDescriptors(4); }); });
        eachAtom([&](int a) {
            hierarchicalDigraph* d = GetDigraph(a, false);
            d->AssignAuxDescriptors(4);
            d->SetRule(5);
        });
    }
    eachBond([&](int b) { bondEnds(b, [&](hierarchicalDigraph& d) { d.SetRule(level); }); });
    eachBond([&](int b) {
        m_bondAttempted[static_cast<size_t>(b)] = true;
        m_bondDescriptors[static_cast<size_t>(b)] = DBDescriptor(b);
    });
    eachAtom([&](int a) { GetDigraph(a, false)->SetRule(level); });
    eachAtom([&](int a) {
        m_atomAttempted[static_cast<size_t>(a)] = true;
        m_atomDescriptors[static_cast<size_t>(a)] = TetDescriptor(*GetDigraph(a, true));
    });
}

bool vrStereoCIP::SettleUndeterminedAtoms(bool doubleBondsToo)
{
    bool remaining = false;
    for (int a = 0; a < m_mol->GetNA(); ++a) {
        if (m_atomDescriptors[static_cast<size_t>(a)] != vrCIPAtomTypes::Undetermined)
            continue;
        hierarchicalDigraph* d = GetDigraph(a, true);
        if ((doubleBondsToo && d->DBStereoMatters(false)) || d->TetStereoMatters())
            remaining = true;
        else
            m_atomDescriptors[static_cast<size_t>(a)] = vrCIPAtomTypes::None;
    }
    return remaining;
}

bool vrStereoCIP::TetStereoRemaining()
{
    EnsurePrepared();
    bool remaining = SettleUndeterminedAtoms(false);
    for (int b = 0; b < m_mol->GetNB(); ++b) {
        if (m_bondDescriptors[static_cast<size_t>(b)] != vrCIPBondTypes::Undetermined)
            continue;
        hierarchicalDigraph* d1 = GetDigraph(GetReferenceEnd(b, 0), true);
        if (d1 && d1->TetStereoMatters()) {
            remaining = true;
            continue;
        }
        hierarchicalDigraph* d2 = GetDigraph(GetReferenceEnd(b, 1), true);
        if (d2 && d2->TetStereoMatters())
            remaining = true;
    }
    return remaining;
}

bool vrStereoCIP::DBOrTetStereoRemaining()
{
    EnsurePrepared();
    // A bond is no stereo unit when the ranking at either end depends on no other unit: asking
    // one end only, or settling each bond once in index order, made the answer follow the atom
    // order (a C=N+ with two alike arms beside a quinoid ring, whose ring end waits on the ring's
    // other double bond, and that bond on it). Settling one unit may settle those that wait on
    // it, so the passes repeat until none changes.
    bool remaining = false;
    for (bool settled = true; settled;) {
        remaining = SettleUndeterminedAtoms(true);
        settled = false;
        for (int b = 0; b < m_mol->GetNB(); ++b) {
            if (m_bondDescriptors[static_cast<size_t>(b)] != vrCIPBondTypes::Undetermined)
                continue;
            bool matters = true;
            for (int end = 0; end < 2 && matters; ++end) {
                hierarchicalDigraph* d = GetDigraph(GetReferenceEnd(b, end), true);
                matters = d && (d->DBStereoMatters(false) || d->TetStereoMatters());
            }
            if (!matters) {
                m_bondDescriptors[static_cast<size_t>(b)] = vrCIPBondTypes::None;
                settled = true;
            }
        }
    }
    return remaining;
}

int vrStereoCIP::AddComp(const hierarchicalDigraph& x, const hierarchicalDigraph& y, int result, vrCIPRuleLevel level)
{
    if (level > 3)
        return result;
    // One entry per pair, with the lower id: the other order is its negation.
    const bool xLow = x.m_id < y.m_id;
    const hierarchicalDigraph& low = xLow ? x : y;
    const int other = xLow ? y.m_id : x.m_id;
    const int kept = xLow ? result : -result;
    for (int i = 0; i < low.m_compCount; ++i)
        if (low.m_comps[i].other == other) {
            low.m_comps[i].result = static_cast<int8_t>(kept);
            low.m_comps[i].level = static_cast<int8_t>(level);
            return result;
        }
    if (low.m_compCount < hierarchicalDigraph::kKeptComps)
        low.m_comps[low.m_compCount++] = {other, static_cast<int8_t>(kept), static_cast<int8_t>(level)};
    else
        m_cache.Set(CompKey(low.m_id, other), {kept, level});
    return result;
}

bool vrStereoCIP::FindComp(const hierarchicalDigraph& a, const hierarchicalDigraph& b, vrHDComp& found) const
{
    const bool aLow = a.m_id < b.m_id;
    const hierarchicalDigraph& low = aLow ? a : b;
    const int other = aLow ? b.m_id : a.m_id;
    for (int i = 0; i < low.m_compCount; ++i)
        if (low.m_comps[i].other == other) {
            const int kept = low.m_comps[i].result;
            found = vrHDComp{aLow ? kept : -kept, low.m_comps[i].level};
            return true;
        }
    if (low.m_compCount < hierarchicalDigraph::kKeptComps)
        return false;
    const vrHDComp* hit = m_cache.Find(CompKey(low.m_id, other));
    if (!hit)
        return false;
    found = vrHDComp{aLow ? hit->result : -hit->result, hit->level};
    return true;
}

vrHDCompTable::vrHDCompTable()
    : m_slots(vrStereoCIP::KeptMemory())
{
}

size_t vrHDCompTable::SlotOf(uint64_t key) const
{
    // Both ids mixed into every bit of the index: most pairs differ in a few low bits only.
    const size_t mask = m_slots.size() - 1;
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    size_t slot = static_cast<size_t>(h >> 32) & mask;
    while (m_slots[slot].key != 0 && m_slots[slot].key != key)
        slot = (slot + 1) & mask;
    return slot;
}

void vrHDCompTable::Set(uint64_t key, vrHDComp value)
{
    if (2 * (m_used + 1) > m_slots.size())
        Grow();
    Slot& slot = m_slots[SlotOf(key)];
    if (slot.key == 0) {
        slot.key = key;
        ++m_used;
    }
    slot.value = value;
}

const vrHDComp* vrHDCompTable::Find(uint64_t key) const
{
    if (m_slots.empty())
        return nullptr;
    const Slot& slot = m_slots[SlotOf(key)];
    return slot.key != 0 ? &slot.value : nullptr;
}

void vrHDCompTable::Grow()
{
    // Most calculations stop at a few dozen comparisons; a larger first table cost more to clear
    // than the growth it saves.
    std::pmr::vector<Slot> old(std::max<size_t>(128, 2 * m_slots.size()), vrStereoCIP::KeptMemory());
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.key != 0)
            m_slots[SlotOf(slot.key)] = slot;
}

// ---------------------------------------------------------------------------------------------
// Queries

vrCIPAtomType vrStereoCIP::GetAtomStereo(int atom, bool compute)
{
    if (atom < 0 || atom >= m_mol->GetNA())
        return vrCIPAtomTypes::None;
    return DescriptorOnRequest(m_atomDescriptors, m_atomAttempted, static_cast<size_t>(atom), compute, m_timeout.get(),
                               [&](vrCIPAtomType& descriptor) {
                                   hierarchicalDigraph* root = GetDigraph(atom, true);
                                   descriptor = TetDescriptor(*root);
                                   if (descriptor == vrCIPAtomTypes::Undetermined && !root->DBStereoMatters(false) &&
                                       !root->TetStereoMatters())
                                       descriptor = vrCIPAtomTypes::None;
                               });
}

vrCIPBondType vrStereoCIP::GetBondStereo(int bond, bool compute)
{
    if (bond < 0 || bond >= m_mol->GetNB())
        return vrCIPBondTypes::None;
    return DescriptorOnRequest(m_bondDescriptors, m_bondAttempted, static_cast<size_t>(bond), compute, m_timeout.get(),
                               [&](vrCIPBondType& descriptor) { descriptor = DBDescriptor(bond); });
}

bool vrStereoCIP::AnyItemsUndetermined() const
{
    return std::find(m_atomDescriptors.begin(), m_atomDescriptors.end(), vrCIPAtomTypes::Undetermined) !=
        m_atomDescriptors.end() ||
        std::find(m_bondDescriptors.begin(), m_bondDescriptors.end(), vrCIPBondTypes::Undetermined) !=
        m_bondDescriptors.end();
}

bool vrStereoCIP::IsProchiral(int atom)
{
    EnsurePrepared();
    m_timeout->Reset(true);
    hierarchicalDigraph* root = GetDigraph(atom, true);
    return root && root->IsProchiral();
}

int vrStereoCIP::EquivalentCis(int bond)
{
    EnsurePrepared();
    m_timeout->Reset(true);
    const vrStereo_sp2* model = GetModel(bond);
    if (!model || BondOrder(bond) != vrBondCodes::Double)
        return 0;
    const int e1 = GetReferenceEnd(bond, 0);
    const int e2 = GetReferenceEnd(bond, 1);
    const int n1 = NumNeighbours(e1), n2 = NumNeighbours(e2);
    if (n1 < 2 || n1 > 3 || n2 < 2 || n2 > 3)
        return 0;
    hierarchicalDigraph* d1 = GetDigraph(e1, true);
    hierarchicalDigraph* d2 = GetDigraph(e2, true);
    const int s0 = model->GetAtom(0), s1 = model->GetAtom(1), s2 = model->GetAtom(2), s3 = model->GetAtom(3);
    auto methylLike = [&](int s) { return s >= 0 && NumNeighbours(s) == 1 && m_mol->GetAtom(s)->GetElement() == 6; };
    auto tie = [&](int x, int y) {
        hierarchicalDigraph* a = d1->DigraphOf(x);
        hierarchicalDigraph* b = d2->DigraphOf(y);
        return a && b && a->Compare(*b, 5) == 0;
    };
    if (!methylLike(s0) && tie(s0, s2))
        return 1;
    if (!methylLike(s2) && s1 != -1 && tie(s1, s2))
        return 2;
    if (!methylLike(s0) && s3 != -1 && tie(s0, s3))
        return 2;
    if (s1 != -1 && s3 != -1) {
        if (methylLike(s1))
            return 0;
        if (tie(s1, s3))
            return 1;
    }
    return 0;
}

int vrStereoCIP::ReferenceUnrankedCenter(const vrSet& excluded)
{
    EnsurePrepared();
    m_timeout->Reset(true);
    int best = -1;
    hierarchicalDigraph* bestRoot = nullptr;
    for (int a = 0; a < m_mol->GetNA(); ++a) {
        const vrCIPAtomType d = GetAtomStereo(a, true);
        if ((d != vrCIPAtomTypes::UnspecifiedEven && d != vrCIPAtomTypes::UnspecifiedOdd) || excluded.IsMem(a))
            continue;
        hierarchicalDigraph* root = GetDigraph(a, true);
        if (!bestRoot || bestRoot->Compare(*root, 5) == -1) {
            best = a;
            bestRoot = root;
        }
    }
    return best;
}

vrSet vrStereoCIP::ReferenceAlphaBetaBond(int atom)
{
    EnsurePrepared();
    m_timeout->Reset(true);
    const int nb = m_mol->GetNB();
    vrSet result(nb);
    if (atom < 0 || atom >= m_mol->GetNA())
        return result;
    const vrAdj::Atchs& at = m_adj->GetAtchs(atom);
    vrSet bridged(nb);
    if (m_rings->BridgeheadAtoms().IsMem(atom)) {
        bridged = m_mol->Alpha_AB(atom);
        bridged.Resize(nb);
        bridged &= m_rings->BridgeBonds();
    }
    if (bridged.Count() > 1) {
        // Keep the bonds whose envelope (the exclusive-or of the rings holding them) is largest.
        std::vector<std::pair<int, int>> sizes;
        int largest = 0;
        for (int b = bridged.NextMem(-1); b >= 0; b = bridged.NextMem(b)) {
            vrSet envelope(nb);
            const vrSet rings = m_rings->GetBondsRings(b, vrRingInfo::kSSSRAndExtended);
            for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r))
                envelope ^= m_rings->GetRing(r).bonds;
            sizes.emplace_back(b, envelope.Count());
            largest = std::max(largest, envelope.Count());
        }
        for (const auto& [b, size] : sizes)
            if (size != largest)
                bridged.SetMem(b, false);
    }
    std::vector<int> candidates;
    for (int k = 0; k < at.Count(); ++k) {
        const int b = at.Bond(k);
        if (bridged.IsMem(b) || !m_rings->RingBonds().IsMem(b))
            candidates.push_back(b);
    }
    if (candidates.size() == 1) {
        result.SetMem(candidates[0]);
        return result;
    }
    hierarchicalDigraph* root = GetDigraph(atom, true);
    if (candidates.empty()) {
        if (at.Count() == 3 && m_rings->GetAtomsRings(atom, vrRingInfo::kSSSR).Count() == 2)
            return bridged;
        if (at.Count() == 4 && root) {
            hierarchicalDigraph* third = root->DigraphOf(at.Atom(2));
            hierarchicalDigraph* fourth = root->DigraphOf(at.Atom(3));
            const bool fourthHigher = third && fourth && third->Compare(*fourth, 5) == -1;
            result.SetMem(fourthHigher ? at.Bond(3) : at.Bond(2));
        }
        return result;
    }
    auto farAtom = [&](int b) {
        const vrBond& bond = *m_mol->GetBond(b);
        return bond.GetAtom1() == atom ? bond.GetAtom2() : bond.GetAtom1();
    };
    std::vector<int> chosen{candidates[0]};
    for (size_t k = 1; k < candidates.size(); ++k) {
        const int lowest = *std::min_element(chosen.begin(), chosen.end());
        hierarchicalDigraph* x = root ? root->DigraphOf(farAtom(candidates[k])) : nullptr;
        hierarchicalDigraph* y = root ? root->DigraphOf(farAtom(lowest)) : nullptr;
        if (!x || !y)
            continue;
        const int cmp = x->Compare(*y, 5);
        if (cmp > 0)
            chosen.assign(1, candidates[k]);
        else if (cmp == 0)
            chosen.push_back(candidates[k]);
    }
    for (int b : chosen)
        result.SetMem(b);
    if (bridged.Count() > 1 && bridged.Intersects(result))
        result += bridged;
    return result;
}

int vrStereoCIP::GetRuleForAtom(int atom)
{
    EnsurePrepared();
    if (GetAtomStereo(atom, true) < vrCIPAtomTypes::R)
        return -1;
    const hierarchicalDigraph* root = m_digraphs[static_cast<size_t>(atom)];
    if (!root)
        root = GetDigraph(atom, true);
    return root ? root->Level() : -1;
}

#undef VR_CIP_KEEP_BLOCKS
