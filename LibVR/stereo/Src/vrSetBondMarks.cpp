// Wedge assignment: which centres to mark and how, scores for every candidate bond (lower is
// better: terminal atoms, heteroatoms, bonds outside rings), what to do with the marks already
// drawn, and the choice of bonds at each centre from the geometry around it.

#include "vrSetBondMarks.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// Dividing an angle in radians by this gives degrees, the unit of the thresholds in
// ChooseTetrahedral.
constexpr double kMarksDegree = std::numbers::pi / 180.0;

size_t Index(int i) { return static_cast<size_t>(i); }

// Only P1 and P2 count as a definite configuration; unspecified, incapable and unperceived codes
// do not.
bool Defined(int code) { return code == vrStereoCodes::P1 || code == vrStereoCodes::P2; }

// Whether a bond would be a poor place for a centre's mark: not one of its model's slot bonds,
// avoided, not single, or leading to an atom with a configuration of its own while a bond to an
// atom without one is there.
class PoorStereoBondCandidate {
public:
    // The sets are held by reference, so they must outlive this object, and later changes to them
    // show in its answers. Only m_cleanAlternative is fixed when the object is made.
    PoorStereoBondCandidate(const vrMolecule& mol, const vrSet& requestedUnspecified, const vrSet& targets,
                            const vrSet& unspecified, const vrSet& avoided, const vrStereoModel_Tet* model)
        : m_mol(mol)
        , m_requestedUnspecified(requestedUnspecified)
        , m_targets(targets)
        , m_unspecified(unspecified)
        , m_avoided(avoided)
    {
        // Without a model no slot is filled, so every bond asked about later counts as poor.
        if (!model)
            return;
        for (int slot = 0; slot < 4; ++slot)
            if (model->GetBond(slot) >= 0 && model->GetAtom(slot) >= 0)
                SetSlotAtom(model->GetBond(slot), model->GetAtom(slot));
        FindCleanAlternative();
    }
    // A plain centre: its model's slots are its first four neighbours, read here in place.
    PoorStereoBondCandidate(const vrMolecule& mol, const vrSet& requestedUnspecified, const vrSet& targets,
                            const vrSet& unspecified, const vrSet& avoided, const vrAdj::Atchs& list)
        : m_mol(mol)
        , m_requestedUnspecified(requestedUnspecified)
        , m_targets(targets)
        , m_unspecified(unspecified)
        , m_avoided(avoided)
    {
        // A fifth or later neighbour gets no slot, so its bond is answered as poor whatever else
        // holds for it.
        for (int k = 0; k < 4 && k < list.Count(); ++k)
            if (list.Bond(k) >= 0 && list.Atom(k) >= 0)
                SetSlotAtom(list.Bond(k), list.Atom(k));
        FindCleanAlternative();
    }

    // The tests run from slot membership, through the neighbour's own configuration, to avoided
    // and non-single bonds. The second counts only while a clean alternative exists. With
    // neighbours A (a target) and B (no configuration), the bond to A is poor if the one to B is
    // single and not avoided. If all the neighbours have configurations, none is rejected for
    // that, and the centre can still be marked.
    bool operator()(int bond) const
    {
        const int k = FindSlotBond(bond);
        if (k < 0)
            return true;
        if (m_cleanAlternative && Spoken(m_slotAtoms[k]))
            return true;
        return m_avoided.IsMem(bond) || !Single(bond);
    }

private:
    void FindCleanAlternative()
    {
        // The alternative has to be usable itself: a bond to a plain neighbour that is avoided or
        // double must not disqualify the remaining bonds.
        for (int k = 0; k < m_slotCount; ++k)
            if (!Spoken(m_slotAtoms[k]) && !m_avoided.IsMem(m_slotBonds[k]) && Single(m_slotBonds[k]))
                m_cleanAlternative = true;
    }
    // An atom that has a configuration of its own to show (or hide).
    bool Spoken(int atom) const
    {
        return m_requestedUnspecified.IsMem(atom) || m_targets.IsMem(atom) || m_unspecified.IsMem(atom);
    }
    bool Single(int bond) const { return m_mol.GetBond(bond)->GetCode() == vrBondCodes::Single; }
    int FindSlotBond(int bond) const
    {
        for (int k = 0; k < m_slotCount; ++k)
            if (m_slotBonds[k] == bond)
                return k;
        return -1;
    }
    // A bond met again keeps the atom of its last slot.
    void SetSlotAtom(int bond, int atom)
    {
        // At most four calls reach this per object, so m_slotCount cannot pass the end of the
        // arrays.
        int k = FindSlotBond(bond);
        if (k < 0)
            k = m_slotCount++;
        m_slotBonds[k] = bond;
        m_slotAtoms[k] = atom;
    }

    const vrMolecule& m_mol;
    const vrSet& m_requestedUnspecified;
    const vrSet& m_targets;
    const vrSet& m_unspecified;
    const vrSet& m_avoided;
    bool m_cleanAlternative = false;
    // The model's slot bonds with their atoms: at most four, so searched in place.
    int m_slotBonds[4] = {-1, -1, -1, -1};
    int m_slotAtoms[4] = {-1, -1, -1, -1};
    int m_slotCount = 0;
};

// The code wanted at a target: the perceived one, or the one asked for where the atom can show
// it. requestedUnspecified receives whether "unspecified" was asked for.
struct WantedCodes {
    const vrGraphicalStereo& drawn;
    const vrStereo& stereo;
    const std::vector<vrStereoCodeNG>* requested;
    const vrAdj& adj;
    bool prepareIncapable;
    bool alwaysWavy;
    bool incapableDrawnAsUnspecified;

    // Starts from the perceived code, lets a requested code replace it, then reduces what the atom
    // cannot show to Incapable. The same functor serves MarkingCanChange and BondMarker, so the
    // early test and the real run agree on which targets have a code.
    [[gnu::always_inline]] vrStereoCodeNG operator()(int m, bool& requestedUnspecified) const
    {
        requestedUnspecified = false;
        vrStereoCode a = stereo.Atoms().GetCode(m);
        const vrAdj::Atchs& list = adj.GetAtchs(m);
        // This return comes before the requested codes are read. A request therefore cannot
        // override a perceived Incapable unless prepareIncapable is set and the atom has at least
        // three neighbours.
        if (a == vrStereoCodes::Incapable && (!prepareIncapable || list.Count() < 3))
            return incapableDrawnAsUnspecified && drawn.GetAtomsStereo_HighLevel(m) != 0 ? vrStereoCodesNG::Unspecified
                                                                                         : vrStereoCodesNG::NoValue;
        // The requested list may be shorter than the atom list; atoms past its end keep their
        // perceived code.
        if (requested && Index(m) < requested->size())
            a = (*requested)[Index(m)];
        // The flag is set even where the code is then reduced to Incapable, and also when the
        // unspecified code was perceived rather than requested. PoorStereoBondCandidate uses it to
        // steer neighbouring marks away from this atom, and HandleIncomingStereo to give up old
        // marks at it.
        if (a == vrStereoCodes::Unspecified) {
            requestedUnspecified = true;
            if (!alwaysWavy && !drawn.GetAmbiguousAtoms().IsMem(m))
                a = vrStereoCodes::Incapable;
        }
        // An atom with two neighbours or fewer that is not on an axis has no wanted direction
        // for its bonds: it can only be shown open.
        if (Defined(a) && list.Count() < 3 && !drawn.IsNonSp3Tetrahedral(m))
            a = vrStereoCodes::Incapable;
        if (a == vrStereoCodes::Unperceived)
            a = vrStereoCodes::Incapable;
        return a;
    }
};

// Whether a marking run can change anything: it needs a target with a wanted code, a bond with
// a mark, or an open centre outside the targets. The molecule's perceptions are asked for in
// the order the marker asks for them.
bool MarkingCanChange(const vrMolecule& mol, const vrSet* atoms, unsigned int options,
                      const std::vector<vrStereoCodeNG>* codes)
{
    // This order has to stay in step with the member initialisers of BondMarker; three of the
    // results are not used here, the calls being made for the order alone.
    const vrAdj& adj = *mol.GetAdjInfo();
    mol.GetAlphaSets();
    mol.GetPD();
    mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    const vrStereo& stereo = *mol.GetStereo();
    const int numAtoms = mol.GetNA();
    const int numBonds = mol.GetNB();
    // One mark anywhere in the molecule is enough, even far from the targets. A true result
    // therefore means only that a run is worth making, while false must be certain, since
    // vrSetBondMarks then skips the run.
    for (int b = 0; b < numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond && bond->GetGStereo() != vrGStereo::NoStereo)
            return true;
    }
    // The targets as the marker takes them; a set of the molecule's size is taken as it is.
    const bool takenAsTheyAre = atoms && atoms->Size() == numAtoms;
    // The local set has size 0 when the caller's set is used directly. Otherwise it takes the
    // caller's members below numAtoms, so a larger set cannot lead to an index past the atoms.
    vrSet own(takenAsTheyAre ? 0 : numAtoms);
    const vrSet* targets = atoms;
    if (!takenAsTheyAre) {
        if (atoms) {
            for (int a = atoms->NextMem(-1); a >= 0 && a < numAtoms; a = atoms->NextMem(a))
                own.SetMem(a);
        } else {
            own.FillRange(0, numAtoms - 1);
        }
        targets = &own;
    }
    // Open centres outside the targets enter m_unspecified in Analyze and may get a wavy bond in
    // the last pass of Assign, so they alone justify a run.
    const vrSet& unspecified = stereo.Atoms().m_unspecified;
    if (!unspecified.IsEmpty() && !(unspecified - *targets).IsEmpty())
        return true;
    const WantedCodes wanted{drawn,
                             stereo,
                             codes,
                             adj,
                             (options & kvrBondMarksPrepareIncapable) != 0,
                             (options & kvrBondMarksAlwaysWavy) != 0,
                             (options & kvrBondMarksIncapableDrawnAsUnspecified) != 0};
    bool requestedUnspecified = false;
    // When the targets cover the whole molecule the loop counts instead of searching for the next
    // member. With no atoms it starts at 0 and ends at once.
    const bool everyAtom = targets->Count() == numAtoms;
    for (int m = everyAtom ? 0 : targets->NextMem(-1); m >= 0 && m < numAtoms;
         m = everyAtom ? m + 1 : targets->NextMem(m))
        if (wanted(m, requestedUnspecified) != vrStereoCodesNG::NoValue)
            return true;
    return false;
}

// The per-atom and per-bond lists of a marking run, kept per thread so that their storage is
// reused from run to run (every run lays their contents anew). A run started while another
// holds them uses lists of its own.
struct MarkerLists {
    std::vector<vrStereoCodeNG> codes;
    std::vector<vrGStereoCode> desired;
    std::vector<int> scores;
    bool inUse = false;
};

// Lends a run the thread's shared lists, or the lists inside this object when an outer run on the
// same thread already holds the shared ones. The destructor gives the shared lists back, also when
// the run ends by an exception.
class MarkerListsLease {
public:
    MarkerListsLease()
        : m_lists(Take())
    {
    }
    ~MarkerListsLease()
    {
        // A lease on its own lists must leave the flag alone: the outer run still holds the shared
        // lists, and clearing it would hand them to another run in the middle of the first.
        if (&m_lists != &m_own)
            m_lists.inUse = false;
    }
    // A copy would release the shared lists a second time, or refer to lists inside another lease.
    MarkerListsLease(const MarkerListsLease&) = delete;
    MarkerListsLease& operator=(const MarkerListsLease&) = delete;
    MarkerLists& Lists() { return m_lists; }

private:
    MarkerLists& Take()
    {
        // One instance per thread, so the flag needs no lock.
        static thread_local MarkerLists lists;
        if (lists.inUse)
            return m_own;
        lists.inUse = true;
        return lists;
    }

    // Must stay declared before m_lists: Take() runs while m_lists is initialised and may return a
    // reference to this member, which has to be constructed by then.
    MarkerLists m_own;
    MarkerLists& m_lists;
};

// One marking run on one molecule. The public steps are called once each, in the order of their
// declaration: DetermineAtomTypes gathers centres and candidate bonds, Analyze scores them,
// HandleIncomingStereo clears or keeps old marks, and Assign draws. The object holds references to
// the molecule's perceptions throughout, so the molecule is reported as modified only after the
// run is over.
class BondMarker {
public:
    BondMarker(vrMolecule& mol, const vrSet* atoms, unsigned int options, const std::vector<vrStereoCodeNG>* codes,
               const vrSet* preferred, const vrSet* avoided, const vrSet* kept);

    void DetermineAtomTypes(bool prepareIncapable);
    void Analyze();
    // Marks left in place are taken out of the candidates; other marks on candidates are wiped
    // before Assign draws. Where an old mark suits the centre, its bond's score is lowered, so a
    // choice made by score tends to return to the same bond. It relies on the directions and
    // contradictions Analyze has worked out.
    void HandleIncomingStereo();
    void Assign();
    bool Changed() const { return m_changed; }

private:
    int NumAtoms() const { return m_numAtoms; }
    int NumBonds() const { return m_numBonds; }
    const vrAdj::Atchs& Neighbours(int atom) const { return m_adj.GetAtchs(atom); }
    vrBond& Bond(int bond) const { return *m_mol.GetBond(bond); }
    bool IsSingle(int bond) const { return m_percep.singleBonds.IsMem(bond); }
    vrStereoCode PerceivedCode(int atom) const { return m_stereo.Atoms().GetCode(atom); }
    bool Incapable(int atom) const { return m_incapable.IsMem(atom); }
    std::unique_ptr<vrStereoModel_Tet> ModelFor(int atom, vrStereoCode code) const
    {
        return GetTetModelForAtom(m_mol, atom, code);
    }
    void SetMark(int bond, vrGStereoCode code, int narrow);
    // The code wanted at one target, and the bonds there that may carry its mark.
    [[gnu::always_inline]] inline void DetermineAtomCode(int m, const WantedCodes& wanted);
    [[gnu::always_inline]] inline void AddCandidateBonds(int m, bool prepareIncapable);
    // The scores, wanted directions and incapable atoms, made when first needed (always before
    // any mark changes): a molecule without centres to mark or marks to handle needs none.
    void PrepareScoring();

    // Returns the bond with the lowest score, the first in neighbour order on a tie, and -1 for an
    // atom without neighbours. It goes by score alone and does not ask PoorStereoBondCandidate, so
    // it can still name a bond that test rejects.
    int HighestRankedBondOfAtom(int atom) const;
    void DoBond(int bond, bool draw, int centre);
    void ChooseAxial(int w, const PoorStereoBondCandidate& poor, int& v, int& t) const;
    void ChooseTetrahedral(int w, const PoorStereoBondCandidate& poor, int& v, int& t) const;
    void ReverseMark(int bond);

    vrMolecule& m_mol;
    // Marking changes no atom or bond count: asked once.
    const int m_numAtoms;
    const int m_numBonds;
    const vrAdj& m_adj;
    const vrAlf& m_alf;
    const vrPercep& m_percep;
    const vrRingInfo& m_rings;
    const vrGraphicalStereo& m_drawn;
    const vrStereo& m_stereo;
    const std::vector<vrStereoCodeNG>* m_requested;
    // The caller's bond sets, only read; an empty set where none is given.
    const vrSet& m_preferred;
    const vrSet& m_avoided;
    const vrSet& m_kept;
    // Changes during the run: it starts as the atoms asked for, grows in DetermineAtomTypes by
    // centres reached over existing marks, and shrinks in Analyze to the atoms with a code.
    vrSet m_targets;
    bool m_keepAgreeing;
    bool m_alwaysWavy;
    bool m_incapableDrawnAsUnspecified;
    // Must stay declared before the three references below, which are bound to its lists in
    // declaration order.
    MarkerListsLease m_lists;
    std::vector<vrStereoCodeNG>& m_codes;
    std::vector<vrGStereoCode>& m_desired;
    std::vector<int>& m_scores;
    // Single bonds whose marks this run may clear or replace. Bonds left as drawn are taken out
    // again by HandleIncomingStereo, so the last pass of Assign ignores them.
    vrSet m_candidates;
    vrSet m_enteringMarks;
    // Open centres for the last pass of Assign: unspecified atoms outside the targets, plus
    // targets whose wanted code is Unspecified.
    vrSet m_unspecified;
    // Wanted directions. At a plain centre they are stored as seen from the bond's lower-numbered
    // atom, so two centres sharing a bond can be compared. A bond that lands in both m_up and
    // m_down is wanted differently from its two ends and is treated as contradicted.
    vrSet m_up;
    vrSet m_down;
    vrSet m_wavy;
    // Targets that already carry a rectangular mark; DoBond draws new marks at them in the same
    // rectangular style.
    vrSet m_nonDirectionalAtoms;
    vrSet m_bondsAtNonDirectional;
    vrSet m_bondsAtDirectional;
    vrSet m_requestedUnspecified;
    // Bonds that DoBond has settled in this run; the second pass of Assign leaves them alone and
    // clears other old marks.
    vrSet m_handled;
    vrSet m_contradicted;
    // Empty until PrepareScoring has run, so Incapable() must not be asked before that.
    vrSet m_incapable;
    bool m_scoringPrepared = false;
    // Whether a target was given a code other than NoValue.
    bool m_anyCode = false;
    // Whether a bond made a candidate after the entering marks were gathered carries a mark.
    bool m_laterCandidateMarked = false;
    bool m_changed = false;
};

BondMarker::BondMarker(vrMolecule& mol, const vrSet* atoms, unsigned int options,
                       const std::vector<vrStereoCodeNG>* codes, const vrSet* preferred, const vrSet* avoided,
                       const vrSet* kept)
    : m_mol(mol)
    , m_numAtoms(mol.GetNA())
    , m_numBonds(mol.GetNB())
    , m_adj(*mol.GetAdjInfo())
    , m_alf(*mol.GetAlphaSets())
    , m_percep(*mol.GetPD())
    , m_rings(*mol.GetRingInfo(vrRingInfo::kPerceiveAll))
    , m_drawn(*mol.GetGraphicalStereo())
    , m_stereo(*mol.GetStereo())
    , m_requested(codes)
    , m_preferred(preferred ? *preferred : vrSet::kNullSet)
    , m_avoided(avoided ? *avoided : vrSet::kNullSet)
    , m_kept(kept ? *kept : vrSet::kNullSet)
    , m_targets(mol.GetNA())
    , m_keepAgreeing((options & kvrBondMarksKeepAgreeing) != 0)
    , m_alwaysWavy((options & kvrBondMarksAlwaysWavy) != 0)
    , m_incapableDrawnAsUnspecified((options & kvrBondMarksIncapableDrawnAsUnspecified) != 0)
    , m_codes(m_lists.Lists().codes)
    , m_desired(m_lists.Lists().desired)
    , m_scores(m_lists.Lists().scores)
    , m_candidates(mol.GetNB())
    , m_enteringMarks(mol.GetNB())
    , m_unspecified(mol.GetNA())
    , m_up(mol.GetNB())
    , m_down(mol.GetNB())
    , m_wavy(mol.GetNB())
    , m_nonDirectionalAtoms(mol.GetNA())
    , m_bondsAtNonDirectional(mol.GetNB())
    , m_bondsAtDirectional(mol.GetNB())
    , m_requestedUnspecified(mol.GetNA())
    , m_handled(mol.GetNB())
    , m_contradicted(mol.GetNB())
{
    m_codes.assign(Index(mol.GetNA()), 0);
    // Laid by PrepareScoring, before which nothing reads them.
    m_desired.clear();
    m_scores.clear();
    if (atoms && atoms->Size() == NumAtoms()) {
        m_targets = *atoms;  // no member can lie beyond the atoms
    } else if (atoms) {
        for (int a = atoms->NextMem(-1); a >= 0 && a < NumAtoms(); a = atoms->NextMem(a))
            m_targets.SetMem(a);
    } else {
        m_targets.FillRange(0, NumAtoms() - 1);
    }
}

// Several steps call this, and the first call does the work. A second fill would wipe the scores
// and directions Analyze has already added up.
void BondMarker::PrepareScoring()
{
    if (m_scoringPrepared)
        return;
    m_scoringPrepared = true;
    m_desired.assign(Index(NumBonds()), vrGStereo::NoStereo);
    m_scores.assign(Index(NumBonds()), 0);
    m_incapable = m_stereo.GetIncapableAtoms();
}

// Changes a mark only when code or narrow end differs, so that Changed() stays false for a run
// that redraws what was there. A negative narrow means the ends do not matter. An Up mark on a
// bond whose first atom is 5 is still rewritten when the narrow end should be 7.
void BondMarker::SetMark(int bond, vrGStereoCode code, int narrow)
{
    vrBond& b = Bond(bond);
    if (b.GetGStereo() == code && (narrow < 0 || b.GetAtom1() == narrow))
        return;
    b.SetGStereo(code, narrow);
    m_changed = true;
}

// ---------------------------------------------------------------------------------------------
// Which atoms to mark

void BondMarker::DetermineAtomCode(int m, const WantedCodes& wanted)
{
    bool requestedUnspecified = false;
    const vrStereoCodeNG a = wanted(m, requestedUnspecified);
    if (requestedUnspecified)
        m_requestedUnspecified.SetMem(m);
    // Stored before AddCandidateBonds runs for the same atom, which reads it to build the model of
    // an axis.
    m_codes[Index(m)] = a;
    m_anyCode = m_anyCode || a != vrStereoCodesNG::NoValue;
}

// Collects bonds even at incapable centres, where nothing will be drawn, because old marks there
// still have to be found and cleared. An axis needs its model because its slot bonds may start at
// an atom other than m.
void BondMarker::AddCandidateBonds(int m, bool prepareIncapable)
{
    const vrAdj::Atchs& list = Neighbours(m);
    if (PerceivedCode(m) == vrStereoCodes::Incapable && (!prepareIncapable || list.Count() < 3)) {
        for (int k = 0; k < list.Count(); ++k)
            if (IsSingle(list.Bond(k)))
                m_candidates.SetMem(list.Bond(k));
        return;
    }
    // A plain centre's model holds its first four bonds; only an axis needs the model made.
    const vrGStereoInterpretation kind = m_drawn.Atoms().GetInterpretation(m);
    if (kind != vrGStereoInterpretations::HinderedBiaryl && kind != vrGStereoInterpretations::Cumulene) {
        for (int k = 0; k < 4 && k < list.Count(); ++k)
            if (IsSingle(list.Bond(k)))
                m_candidates.SetMem(list.Bond(k));
        return;
    }
    const auto model = ModelFor(m, m_codes[Index(m)]);
    for (int slot = 0; slot < 4; ++slot) {
        // Without a model the axis contributes no candidates.
        const int b = model ? model->GetBond(slot) : -1;
        if (b >= 0 && IsSingle(b))
            m_candidates.SetMem(b);
    }
}

// Gives each target its code and gathers candidate bonds, then follows marks found on candidates
// to centres outside the targets. Those join the run because changing a shared bond would change
// what they show.
void BondMarker::DetermineAtomTypes(bool prepareIncapable)
{
    // The targets are usually every atom: walked by counting.
    const int n = m_targets.Size();
    const bool everyAtom = m_targets.Count() == n;
    auto next = [&](int m) { return everyAtom ? (m + 1 < n ? m + 1 : -1) : m_targets.NextMem(m); };
    const WantedCodes wanted{
        m_drawn, m_stereo, m_requested, m_adj, prepareIncapable, m_alwaysWavy, m_incapableDrawnAsUnspecified};
    for (int m = next(-1); m >= 0; m = next(m)) {
        DetermineAtomCode(m, wanted);
        AddCandidateBonds(m, prepareIncapable);
    }
    for (int b = m_candidates.NextMem(-1); b >= 0; b = m_candidates.NextMem(b))
        if (Bond(b).GetGStereo() != vrGStereo::NoStereo)
            m_enteringMarks.SetMem(b);

    // Marks that reach beyond the targets bring their other centres in.
    if (m_enteringMarks.IsEmpty())
        return;
    // Needed before the next line, which subtracts m_incapable.
    PrepareScoring();
    vrSet spread = m_alf.Alpha_BA(m_enteringMarks) - m_targets - m_incapable;
    // Repeats until no marked candidate leads to a new atom. With target 3, a wedge on bond 3-4
    // brings in a capable atom 4, and a wedge on bond 4-9 then brings in atom 9. Each atom becomes
    // a target before the set is worked out again, so the loop ends.
    while (!spread.IsEmpty()) {
        for (int a = spread.NextMem(-1); a >= 0; a = spread.NextMem(a)) {
            const vrAdj::Atchs& list = Neighbours(a);
            for (int k = 0; k < list.Count(); ++k) {
                const int b = list.Bond(k);
                if (!IsSingle(b) || m_candidates.IsMem(b))
                    continue;
                m_candidates.SetMem(b);
                if (Bond(b).GetGStereo() != vrGStereo::NoStereo)
                    m_enteringMarks.SetMem(b);
            }
            // An atom brought in this way takes its perceived code; the caller's requested codes
            // are not looked up for it.
            const vrStereoCode c = PerceivedCode(a);
            m_codes[Index(a)] = c == vrStereoCodes::Unperceived ? vrStereoCodes::Incapable : c;
            m_anyCode = m_anyCode || m_codes[Index(a)] != vrStereoCodesNG::NoValue;
            m_targets.SetMem(a);
        }
        spread = m_alf.Alpha_BA(m_enteringMarks) - m_targets;
    }
}

// ---------------------------------------------------------------------------------------------
// Scores

void BondMarker::Analyze()
{
    // Taken before m_targets is reduced below. Otherwise a target dropped for having no code would
    // come back here as an open centre outside the targets.
    m_unspecified = m_stereo.Atoms().m_unspecified - m_targets;
    m_unspecified.Resize(NumAtoms());
    if (!m_anyCode) {
        m_targets.clear();  // every target is without a code
    } else {
        // Most targets are without a code: the others are gathered rather than those dropped.
        vrSet kept(m_targets.Size());
        m_targets.ForEachMember([&](int m) {
            // An open target goes into both sets: it stays a target, so its bonds are scored and
            // marked as wavy, and it also waits in m_unspecified for the last pass of Assign.
            if (m_codes[Index(m)] == vrStereoCodesNG::Unspecified)
                m_unspecified.SetMem(m);
            if (m_codes[Index(m)] != vrStereoCodesNG::NoValue)
                kept.SetMem(m);
        });
        m_targets = kept;
    }
    // Without centres to mark or open centres the scores, directions and contradictions below
    // are never read.
    if (m_targets.IsEmpty() && m_unspecified.IsEmpty())
        return;
    PrepareScoring();

    // Sorts the bonds around marked centres by drawing style. If centre 2 carries a rectangular
    // mark and centre 5 a wedge, the bond 2-5 lands in both sets and is later penalised as
    // contradicted, because a mark on it would mix the two styles.
    for (int b = m_candidates.NextMem(-1); b >= 0; b = m_candidates.NextMem(b)) {
        const vrGStereoCode g = Bond(b).GetGStereo();
        if (g < 1 || g > 7)
            continue;
        const bool nonDirectional = g == vrGStereo::RectangHash || g == vrGStereo::RectangSolid;
        for (int a : {Bond(b).GetAtom1(), Bond(b).GetAtom2()}) {
            if (!m_targets.IsMem(a) || Incapable(a))
                continue;
            const vrSet& bonds = m_alf.BondsOfAtoms()[a];
            if (nonDirectional) {
                m_nonDirectionalAtoms.SetMem(a);
                m_bondsAtNonDirectional += bonds;
            } else {
                m_bondsAtDirectional += bonds;
            }
        }
    }

    // Adds up scores and wanted directions over the slots of each target. Scores accumulate, so a
    // bond between two targets collects the terms of both ends.
    for (int m = m_targets.NextMem(-1); m >= 0; m = m_targets.NextMem(m)) {
        const vrStereoCodeNG s = m_codes[Index(m)];
        const bool axial = m_drawn.IsNonSp3Tetrahedral(m);
        // A plain centre's model (what ModelFor makes for it) lives on the stack; an axis's is
        // made by ModelFor.
        std::unique_ptr<vrStereoModel_Tet> owned;
        // Declared outside the branch that fills it, because model points into it for the rest of
        // the iteration.
        std::optional<vrStereo_sp3> plain;
        vrStereoModel_Tet* model = nullptr;
        // An atom with fewer than three neighbours that is not an axis gets no model. Its bonds
        // are still scored from the neighbour list, but no up or down direction is recorded for
        // them.
        if (Neighbours(m).Count() > 2 || axial) {
            const vrGStereoInterpretation kind = m_drawn.Atoms().GetInterpretation(m);
            if (kind != vrGStereoInterpretations::HinderedBiaryl && kind != vrGStereoInterpretations::Cumulene) {
                model = &plain.emplace(m_mol, m, s);
            } else {
                owned = ModelFor(m, s);
                model = owned.get();
            }
        }
        int slotAtoms[4] = {-1, -1, -1, -1}, slotBonds[4] = {-1, -1, -1, -1}, fromAtoms[4] = {m, m, m, m};
        if (model) {
            for (int k = 0; k < 4; ++k) {
                slotAtoms[k] = model->GetAtom(k);
                slotBonds[k] = model->GetBond(k);
                fromAtoms[k] = model->GetFromAtom(k);
            }
        } else {
            const vrAdj::Atchs& list = Neighbours(m);
            for (int k = 0; k < list.Count() && k < 4; ++k) {
                slotAtoms[k] = list.Atom(k);
                slotBonds[k] = list.Bond(k);
            }
        }
        // Counts down so that, if two slots hold the same bond, the lower slot writes m_desired
        // last. Slots without an atom or bond are skipped.
        for (int k = 3; k >= 0; --k) {
            const int f = slotAtoms[k];
            const int b = slotBonds[k];
            if (f < 0 || b < 0)
                continue;
            const vrBondCode order = Bond(b).GetCode();
            if (order != vrBondCodes::Single) {
                // Larger than the other penalties together, so a multiple bond loses to a single
                // one. It is not made a candidate either.
                m_scores[Index(b)] += 5000000;
                continue;
            }
            m_candidates.SetMem(b);
            if (Bond(b).GetGStereo() != vrGStereo::NoStereo)
                m_laterCandidateMarked = true;
            if (Bond(b).GetGStereo() == vrGStereo::SchematicDash)
                m_scores[Index(b)] += 100000;
            if (s == vrStereoCodesNG::Unspecified) {
                m_wavy.SetMem(b);
                m_desired[Index(b)] = vrGStereo::Either;
            } else if (model) {
                const bool up = model->IsSubstitUpDown(m_mol, f, true) == 1;
                // Turns the direction seen from the centre into the one seen from the
                // lower-numbered atom. If centre 8 wants atom 3 up, fromLower is false and the
                // bond goes into m_down: seen from 3, the same step goes down. For an axis the
                // direction stays as seen from the slot's from-atom, which DoBond expects.
                const bool fromLower = fromAtoms[k] <= f || axial;
                (fromLower == up ? m_up : m_down).SetMem(b);
                m_desired[Index(b)] = fromLower == up ? vrGStereo::Up : vrGStereo::Down;
            }
            const vrStereoCode fc = m_targets.IsMem(f) ? m_codes[Index(f)] : PerceivedCode(f);
            if (Defined(fc))
                m_scores[Index(b)] += 25000;
            else if (fc == vrStereoCodes::Unspecified) {
                // An open neighbour counts against a mark only when the centre itself is not open.
                // A neighbour with a definite configuration costs less, but costs it for both
                // kinds of centre.
                if (s != vrStereoCodesNG::Unspecified)
                    m_scores[Index(b)] += 50000;
            } else if (m_drawn.GetAmbiguousAtoms().IsMem(f) && s != vrStereoCodesNG::Unspecified) {
                m_scores[Index(b)] += 50000;
            }
            // Few neighbours weigh most, then the element, with carbon last. A terminal chlorine
            // gives 100 + 17 = 117, a terminal carbon 100 + 99 = 199, and a carbon with three
            // neighbours 300 + 99 = 399. The cap of 98 keeps heavier elements below carbon.
            const int element = m_mol.GetAtom(f)->GetElement();
            m_scores[Index(b)] += 100 * Neighbours(f).Count() + (element == 6 ? 99 : std::min(element, 98));
        }
    }

    const vrSet& ringBonds = m_rings.RingBonds();
    // The bonds of the perceived three-membered rings, gathered once for every candidate.
    vrSet threeRingBonds(NumBonds());
    const vrSet& perceived = m_rings.PerceivedRings();
    for (int r = perceived.NextMem(-1); r >= 0; r = perceived.NextMem(r))
        if (m_rings.GetRing(r).Size() == 3)
            threeRingBonds += m_rings.GetRing(r).bonds;
    // Applied once per candidate, after the per-centre terms. A fusion bond of a three-membered
    // ring costs 5000 + 2500 + 2500 = 10000. Being preferred takes off 1500, which settles choices
    // among similar bonds but does not outweigh a ring. Being avoided costs more than a
    // contradiction but far less than a multiple bond.
    for (int b = m_candidates.NextMem(-1); b >= 0; b = m_candidates.NextMem(b)) {
        int& score = m_scores[Index(b)];
        if (ringBonds.IsMem(b)) {
            score += 5000;
            if (m_rings.FusionBonds().IsMem(b))
                score += 2500;
            if (threeRingBonds.IsMem(b))
                score += 2500;
        }
        if (m_preferred.IsMem(b))
            score -= 1500;
        if (m_avoided.IsMem(b))
            score += 150000;
    }

    // Bonds on which the two ends ask for opposite directions, or on which drawing styles would
    // mix. They stay usable as a last resort, and HandleIncomingStereo does not keep old marks on
    // them.
    m_contradicted = (m_up & m_down) | (m_bondsAtNonDirectional & m_bondsAtDirectional);
    for (int b = m_contradicted.NextMem(-1); b >= 0 && b < NumBonds(); b = m_contradicted.NextMem(b))
        m_scores[Index(b)] += 100000;
}

// ---------------------------------------------------------------------------------------------
// Marks already drawn

void BondMarker::HandleIncomingStereo()
{
    // Only marked candidates are looked at here.
    if (m_enteringMarks.IsEmpty() && !m_laterCandidateMarked)
        return;
    PrepareScoring();
    const vrSet& axes = m_drawn.GetHinderedBiarylBonds();
    const vrSet nearAxes = m_alf.Alpha_BB(axes);
    // Marks near a hindered biaryl axis, up to two steps of bonds away, stay as drawn in this
    // function, since such marks may belong to the axis.
    const vrSet beside = nearAxes | m_alf.Alpha_BB(nearAxes);
    vrSet leftInPlace(NumBonds());
    // A copy, because the loop removes members from m_candidates and the clearing at the end still
    // has to go through the full set.
    const vrSet candidates = m_candidates;
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        const vrBond& bond = Bond(b);
        int c = bond.GetGStereo();
        if (c == vrGStereo::NoStereo)
            continue;
        if (c == vrGStereo::SchematicDash || beside.IsMem(b)) {
            m_candidates.SetMem(b, false);
            leftInPlace.SetMem(b);
            continue;
        }
        const bool kept = m_kept.IsMem(b);
        // Marks passed over here are not in leftInPlace, so the last loop of this function clears
        // them.
        if (!(m_keepAgreeing || kept) || m_contradicted.IsMem(b))
            continue;
        // The mark as seen from the bond's lower-numbered atom.
        if (bond.GetAtom1() > bond.GetAtom2()) {
            // Brings the mark to the convention of m_desired. An Up mark with its narrow end at
            // atom 9 and its wide end at atom 4 becomes Down, as atom 4 sees it.
            if (c == vrGStereo::Up || c == vrGStereo::WedgeHollow)
                c = vrGStereo::Down;
            else if (c == vrGStereo::Down)
                c = vrGStereo::Up;
        }
        // A dashed line counts as Down from either end, so this follows the reversal above.
        if (c == vrGStereo::LineDash)
            c = vrGStereo::Down;
        const int desired = m_desired[Index(b)];
        auto directional = [](int g) { return vrIsOneOf(g, {vrGStereo::Up, vrGStereo::Down, vrGStereo::WedgeHollow}); };
        // When only the caller's kept set protects the mark, any directional mark is accepted
        // where any direction is wanted. It then tells where to mark rather than which way, and
        // Assign draws the direction anew.
        const bool acceptable = c == desired || (kept && !m_keepAgreeing && directional(c) && directional(desired));
        const bool betweenIncapable = Incapable(bond.GetAtom1()) && Incapable(bond.GetAtom2());
        if (!acceptable && !betweenIncapable) {
            SetMark(b, vrGStereo::NoStereo, -1);
            continue;
        }
        // A mark touching a centre meant to be unspecified earns no bonus and falls to the
        // clearing below.
        if (m_requestedUnspecified.IsMem(bond.GetAtom1()) || m_requestedUnspecified.IsMem(bond.GetAtom2()))
            continue;
        // A preferred bond already had 1500 taken off in Analyze, so the smaller bonus brings its
        // total to 2000 instead of 2500.
        const int bonus = m_preferred.IsMem(b) ? 500 : 1000;
        if (m_keepAgreeing) {
            m_scores[Index(b)] -= bonus;
            m_candidates.SetMem(b, false);
            leftInPlace.SetMem(b);
        } else {
            auto specifiedElsewhere = [&](int a) {
                return !m_targets.IsMem(a) && m_stereo.Atoms().m_specified.IsMem(a);
            };
            // Without keepAgreeing the mark itself is still cleared below; only the lower score
            // survives and draws a choice made by score back to this bond.
            if (kept || specifiedElsewhere(bond.GetAtom1()) || specifiedElsewhere(bond.GetAtom2()))
                m_scores[Index(b)] -= bonus;
        }
    }
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b))
        if (!leftInPlace.IsMem(b) && Bond(b).GetGStereo() != vrGStereo::NoStereo)
            SetMark(b, vrGStereo::NoStereo, -1);
}

// ---------------------------------------------------------------------------------------------
// Drawing

int BondMarker::HighestRankedBondOfAtom(int atom) const
{
    const vrAdj::Atchs& list = Neighbours(atom);
    int best = -1;
    for (int k = 0; k < list.Count(); ++k)
        if (best < 0 || m_scores[Index(list.Bond(k))] < m_scores[Index(best)])
            best = list.Bond(k);
    return best;
}

// Draws the wanted mark on one bond. A negative bond is ignored, so callers can pass on an
// unfilled choice. The direction comes from m_up, which Analyze has filled, and the narrow end is
// placed at the centre.
void BondMarker::DoBond(int bond, bool draw, int centre)
{
    if (bond < 0 || !draw)
        return;
    const vrBond& b = Bond(bond);
    vrGStereoCode code = vrGStereo::NoStereo;
    int narrow = -1;
    // A bond of an open centre is set to no mark here but still counts as handled. The last pass
    // of Assign then chooses where the wavy bond goes.
    if (!m_wavy.IsMem(bond)) {
        bool x;
        if (centre < 0 || !m_drawn.IsNonSp3Tetrahedral(centre)) {
            narrow = centre >= 0 ? centre : (m_targets.IsMem(b.GetAtom1()) ? b.GetAtom1() : b.GetAtom2());
            const bool up = m_up.IsMem(bond);
            // Turns the stored direction back into the one seen from the narrow end. Take a bond
            // with first atom 3 and second atom 8, where centre 8 wants up: the bond is in m_down,
            // so up is false, and (false != false) != (3 < 8) gives true, an Up mark narrow at 8.
            // This has to mirror the rule in Analyze.
            x = ((narrow == b.GetAtom1()) != up) != (b.GetAtom1() < b.GetAtom2());
        } else {
            const vrStereoModel_Tet* model = m_drawn.GetTetModelForAtom(centre);
            int slot = -1;
            for (int k = 0; k < 4 && model; ++k)
                if (model->GetBond(k) == bond)
                    slot = k;
            // A bond outside the axis model has no known from-atom, so nothing is drawn.
            if (slot < 0)
                return;
            narrow = model->GetFromAtom(slot);
            // For an axis m_up already holds the direction seen from the from-atom, so no turning
            // is needed.
            x = m_up.IsMem(bond);
        }
        code = x ? vrGStereo::Up : vrGStereo::Down;
        if (narrow >= 0 && m_nonDirectionalAtoms.IsMem(narrow))
            code = x ? vrGStereo::RectangSolid : vrGStereo::RectangHash;
    }
    SetMark(bond, code, code == vrGStereo::NoStereo ? -1 : narrow);
    // Checked on the bond rather than on whether SetMark changed anything: an old mark that was
    // already right counts as handled too, and must survive the second pass.
    if (Bond(bond).GetGStereo() == code)
        m_handled.SetMem(bond);
}

// Swaps a mark for its opposite in the same style, and leaves wavy, dashed and empty bonds
// untouched. It writes to the bond directly, so it has to set m_changed itself.
void BondMarker::ReverseMark(int bond)
{
    vrBond& b = Bond(bond);
    vrGStereoCode code = b.GetGStereo();
    switch (code) {
    case vrGStereo::Up:
    case vrGStereo::WedgeHollow:
        code = vrGStereo::Down;
        break;
    case vrGStereo::Down:
        code = vrGStereo::Up;
        break;
    case vrGStereo::RectangHash:
        code = vrGStereo::RectangSolid;
        break;
    case vrGStereo::RectangSolid:
        code = vrGStereo::RectangHash;
        break;
    default:
        return;
    }
    // The narrow end (the first atom) stays where it is.
    b.SetGStereo(code, -1);
    m_changed = true;
}

// Picks bonds for an axis, whose slots form the pairs 0/1 and 2/3. With three slots filled, the
// one whose partner is empty is marked if it is fit: with 0, 2 and 3 filled that is the bond of
// slot 0. Without a model v and t stay as they came in, and nothing is drawn.
void BondMarker::ChooseAxial(int w, const PoorStereoBondCandidate& poor, int& v, int& t) const
{
    const vrStereoModel_Tet* model = m_drawn.GetTetModelForAtom(w);
    if (!model)
        return;
    int b[4];
    bool occupied[4], bad[4];
    for (int k = 0; k < 4; ++k) {
        occupied[k] = model->GetAtom(k) >= 0;
        b[k] = occupied[k] ? model->GetBond(k) : -1;
        // An empty slot counts as bad, so the tests below need not check for it separately.
        bad[k] = b[k] < 0 || poor(b[k]);
    }
    if (occupied[2] && occupied[3] && !occupied[1] && !bad[0]) {
        v = b[0];
    } else if (occupied[2] && occupied[3] && !occupied[0] && !bad[1]) {
        v = b[1];
    } else if (occupied[0] && occupied[1] && !occupied[3] && !bad[2]) {
        v = b[2];
    } else if (occupied[0] && occupied[1] && !occupied[2] && !bad[3]) {
        v = b[3];
    } else if ((bad[0] || bad[1]) && (bad[2] || bad[3])) {
        // With a bad slot in both pairs one mark is placed: the first fit bond, or failing that
        // the first filled slot, so that the centre does not go unmarked.
        for (int k = 0; k < 4 && v < 0; ++k)
            if (!bad[k])
                v = b[k];
        for (int k = 0; k < 4 && v < 0; ++k)
            if (occupied[k])
                v = b[k];
    } else {
        v = b[0];
        t = b[1];
    }
}

// Chooses one or two bonds at a centre with three or four neighbours, from ring membership first
// and then from the angles between the bonds; other neighbour counts get nothing. On return v is
// the main bond and t an optional second, with -1 for none. Both must come in as -1, because
// several branches set only v or test it for being unset.
void BondMarker::ChooseTetrahedral(int w, const PoorStereoBondCandidate& poor, int& v, int& t) const
{
    const vrAdj::Atchs& list = Neighbours(w);
    const int n = list.Count();
    const vrSet& ringBonds = m_rings.RingBonds();
    const vrSet& fusionBonds = m_rings.FusionBonds();
    int r = 0;
    for (int k = 0; k < n; ++k)
        r += ringBonds.IsMem(list.Bond(k)) ? 1 : 0;
    auto fallback = [&] {
        v = HighestRankedBondOfAtom(w);
        t = -1;
    };
    // Marks the given bonds (up to two), leaving out poor ones; false when all are poor.
    auto markFit = [&](int b1, int b2) {
        // A single fit bond ends up in v, whichever argument it came from, because Assign and the
        // callers take v as the main choice.
        v = b1 >= 0 && !poor(b1) ? b1 : -1;
        t = b2 >= 0 && !poor(b2) ? b2 : -1;
        if (v < 0) {
            v = t;
            t = -1;
        }
        return v >= 0;
    };

    // Loading resets the whole order; keeping one per thread keeps its entries' storage. It is
    // loaded only once the centre is past the tests that need no angles.
    static thread_local vrCircularlyOrderedSubstituents order;
    // The lambdas below read this order, so none of them may be used before load() has run for the
    // current centre: the object is shared by calls on the thread and still holds the previous
    // one.
    auto load = [&] { order.Initialize(m_mol, w, qk::CW_Clockwise); };
    // Positions wrap in both directions: with four neighbours s(-1) is s(3) and s(4) is s(0).
    auto s = [&](int k) { return order.Entry(((k % n) + n) % n).atom; };
    auto bondTo = [&](int atom) { return list.FindBond(atom); };
    // Two bonds that nearly coincide can measure as almost a full turn. A reading of 359 degrees
    // is taken as 0, so that it is not mistaken for a wide open side.
    auto gap = [&](int k) {
        const double g = order.Separation(s(k), s(k + 1), false) / kMarksDegree;
        return g > 356.4 ? 0.0 : g;
    };
    auto sep = [&](int a, int b) { return order.Separation(a, b, true) / kMarksDegree; };
    auto span = [&](int k) { return order.AngleSurrounding(((k % n) + n) % n) / kMarksDegree; };
    auto spanOf = [&](int atom) { return span(order.Find(atom)); };

    if (n == 3) {
        // Two ring bonds of three: the fallback, whatever the gaps.
        if (r == 2) {
            fallback();
            return;
        }
        load();
        double gaps[3] = {gap(0), gap(1), gap(2)};
        const double largest = std::max({gaps[0], gaps[1], gaps[2]});
        // Evenly spread bonds need no special place. Gaps of 120/120/120 or 100/120/140 go to the
        // score, while 60/60/240 and the T shape 90/90/180 go on to the search for the middle
        // bond.
        if ((gaps[0] > 90 && gaps[1] > 90 && gaps[2] > 90) || largest < 150) {
            fallback();
            return;
        }
        bool allFusion = true;
        for (int k = 0; k < n; ++k)
            allFusion = allFusion && fusionBonds.IsMem(list.Bond(k));
        auto unfit = [&](int b) { return poor(b) || (!allFusion && fusionBonds.IsMem(b)); };
        // Finds the middle bond, the one with less than 150 degrees on both sides. With gaps
        // 60/60/240 from position 0 that is position 1. If it is unfit, the neighbour across the
        // smaller gap is tried, then the other one. Fusion bonds are unfit too, unless all three
        // bonds are fusion bonds.
        for (int k = 1; k <= n; ++k) {
            if (!(gap(k - 1) < 150 && gap(k) < 150))
                continue;
            const int m = bondTo(s(k));
            const int nearer = gap(k) < gap(k - 1) ? bondTo(s(k + 1)) : bondTo(s(k - 1));
            const int other = gap(k) < gap(k - 1) ? bondTo(s(k - 1)) : bondTo(s(k + 1));
            if (!unfit(m))
                v = m;
            else if (!unfit(nearer))
                v = nearer;
            else if (!unfit(other))
                v = other;
            else
                fallback();
            return;
        }
        return;
    }
    if (n != 4)
        return;

    // Decided by score before load(), as no angle is needed. Bridgeheads and atoms outside ring
    // fusions go on to the geometry below.
    if (r == 3 && m_rings.FusionAtoms().IsMem(w) && !m_rings.BridgeheadAtoms().IsMem(w)) {
        fallback();
        return;
    }
    load();
    if (r == 2) {
        // Two ring and two other neighbours of four.
        int exo[4], ringNeighbours[4], nExo = 0, nRing = 0;
        for (int k = 0; k < n; ++k) {
            if (ringBonds.IsMem(list.Bond(k)))
                ringNeighbours[nRing++] = k;
            else
                exo[nExo++] = k;
        }
        // Ordering by bond number makes the choice independent of the order in the neighbour list.
        for (int i = 1; i < nExo; ++i)  // by bond, which are distinct
            for (int j = i; j > 0 && list.Bond(exo[j]) < list.Bond(exo[j - 1]); --j)
                std::swap(exo[j], exo[j - 1]);
        const int e1 = list.Bond(exo[0]), e2 = list.Bond(exo[1]);
        const int a1 = list.Atom(exo[0]), a2 = list.Atom(exo[1]);
        // Ring bonds are used only as a pair and only when both are fit; otherwise the score
        // decides. Past this block at least one of e1 and e2 is fit, so markFit below finds a
        // bond.
        if (poor(e1) && poor(e2)) {
            const int r1 = list.Bond(ringNeighbours[0]), r2 = list.Bond(ringNeighbours[1]);
            if (!poor(r1) && !poor(r2)) {
                v = r1;
                t = r2;
            } else {
                fallback();
            }
            return;
        }
        const vrPoint2D ringBisector = order.Bisector_Vec(list.Atom(ringNeighbours[0]), list.Atom(ringNeighbours[1]));
        const vrPoint2D exoBisector = order.Bisector_Vec(a1, a2);
        // The cross product is near zero when the two bisectors lie along one line, as when the
        // two outer bonds spread evenly opposite the ring. Neither outer bond stands out then, and
        // both are marked if fit.
        if (std::abs(ringBisector.x * exoBisector.y - ringBisector.y * exoBisector.x) < 0.17453) {
            markFit(e1, e2);
            return;
        }
        // Grows with the sine of the angle between an outer bond and the ring's bisector. A bond
        // of zero length gives 0 instead of a division by zero.
        auto offAxis = [&](int atom) {
            const vrPoint2D d = order.Entry(order.Find(atom)).vector;
            const double len = std::hypot(d.x, d.y);
            return len > 0 ? std::abs(ringBisector.x * d.y - ringBisector.y * d.x) / len : 0.0;
        };
        int keep = e1, drop = e2, dropAtom = a2;
        if (!(offAxis(a1) > offAxis(a2))) {
            keep = e2;
            drop = e1;
            dropAtom = a1;
        }
        v = poor(keep) ? -1 : keep;
        // The second outer bond is marked when its neighbour is terminal, or when the first choice
        // was poor. A methyl next to a chain carbon thus still gets its mark, while a dropped
        // chain carbon gets one only in place of the other bond. v has to be set first, as this
        // test reads it.
        t = (poor(drop) || (Neighbours(dropAtom).Count() > 1 && v >= 0)) ? -1 : drop;
        if (v < 0) {
            v = t;
            t = -1;
        }
        return;
    }
    if (r == 3) {
        int k = -1;
        for (int i = 0; i < n; ++i)
            if (!ringBonds.IsMem(bondTo(s(i))))
                k = i;
        // Entered when the one bond outside the ring has more than 150 degrees around it, which
        // leaves the three ring bonds crowded together. The middle ring bond, opposite the outer
        // one, is tried first, then the ring bond closer to it, then the farther one, and only
        // then the outer bond. With less room the centre goes on to the general tests below.
        if (k >= 0 && span(k) > 150) {
            const int e = bondTo(s(k));
            const int o = bondTo(s(k + 2));
            const bool firstNearer = !(sep(s(k + 3), s(k + 2)) < sep(s(k + 1), s(k + 2)));
            const int aAtom = firstNearer ? s(k + 1) : s(k + 3);
            const int bAtom = firstNearer ? s(k + 3) : s(k + 1);
            const int a = bondTo(aAtom), b = bondTo(bAtom);
            auto clean = [&](int bond) { return !fusionBonds.IsMem(bond) && !poor(bond); };
            if (clean(o))
                v = o;
            else if (spanOf(aAtom) < 180 && clean(a))
                v = a;
            else if (spanOf(bAtom) < 180 && clean(b))
                v = b;
            else if (!poor(e))
                v = e;
            else if (clean(a))
                v = a;
            else if (clean(b))
                v = b;
            else
                fallback();
            return;
        }
    }
    if (m_rings.SpiroAtoms().IsMem(w)) {
        const int c[4] = {bondTo(s(0)), bondTo(s(1)), bondTo(s(2)), bondTo(s(3))};
        auto ringsOf = [&](int bond) { return m_rings.GetBondsRings(bond, vrRingInfo::kSSSRAndExtended); };
        // Pairs the four bonds by the rings they lie in: a bond's partner in the same ring is next
        // to it in circular order, either position 3 or position 1. With partner 1 the pairs are
        // 0/1 and 2/3, with partner 3 they are 0/3 and 2/1.
        const int partner = ringsOf(c[0]) == ringsOf(c[3]) ? 3 : 1;
        const int own[2] = {c[0], c[partner]};
        const int rest[2] = {c[2], c[partner == 3 ? 1 : 3]};
        auto blockSize = [&](int bond) { return m_rings.GetRBlocksAtoms(m_rings.GetBondsRBlock(bond)).Count(); };
        // The pair in the smaller ring block is tried first, and the pair of bond 0 on a tie. Two
        // marks are placed only within one pair; if neither pair is wholly fit, a single fit bond
        // is used.
        const bool ownFirst = blockSize(own[0]) <= blockSize(rest[0]);
        const int* first = ownFirst ? own : rest;
        const int* second = ownFirst ? rest : own;
        if (!poor(first[0]) && !poor(first[1])) {
            v = first[0];
            t = first[1];
        } else if (!poor(second[0]) && !poor(second[1])) {
            v = second[0];
            t = second[1];
        } else {
            for (int bond : {first[0], first[1], second[0], second[1]})
                if (v < 0 && !poor(bond))
                    v = bond;
            if (v < 0)
                fallback();
        }
        return;
    }

    double g[4] = {gap(0), gap(1), gap(2), gap(3)};
    std::sort(g, g + 4);
    // The sorted gaps describe one crowded pair among otherwise open bonds, as with 60/90/90/120.
    // In what follows p and q are that pair.
    if (g[0] < 76 && g[1] > 74 && g[2] > 74 && g[3] > 104) {
        int i = -1;
        for (int k = 0; k < n && i < 0; ++k)
            if (sep(s(k), s(k + 1)) < 75)
                i = k;
        // The search uses a slightly tighter limit than the test above, so a smallest gap of 75.5
        // degrees passes there but finds no pair here.
        if (i < 0) {
            fallback();
            return;
        }
        const int p = s(i), q = s(i + 1);
        const int bp = bondTo(p), bq = bondTo(q);
        if (poor(bp) && poor(bq)) {
            if (!markFit(bondTo(s(i + 2)), bondTo(s(i + 3))))
                fallback();
            return;
        }
        auto ringCount = [&](int bond, int type) { return m_rings.GetBondsRings(bond, type).Count(); };
        const bool ringP = ringBonds.IsMem(bp), ringQ = ringBonds.IsMem(bq);
        if (r == 4 &&
            (ringCount(bp, vrRingInfo::kSSSRAndExtended) > 1 || ringCount(bq, vrRingInfo::kSSSRAndExtended) > 1)) {
            // The bond with less room around it is preferred, p on a tie.
            const bool pFirst = !(spanOf(q) < spanOf(p));
            const int better = pFirst ? bp : bq, worse = pFirst ? bq : bp;
            if (!poor(better))
                v = better;
            else if (!poor(worse))
                v = worse;
            return;
        }
        if (ringQ && !ringP && !poor(bp) && spanOf(p) < 150) {
            v = bp;
            return;
        }
        if (ringP && !ringQ && !poor(bq) && spanOf(q) < 150) {
            v = bq;
            return;
        }
        // After this, either neither bond of the pair is in a ring, or all four bonds at the
        // centre are ring bonds. Only those cases go on to mark the pair itself.
        if ((ringP && r != 4) || (!ringP && ringQ)) {
            fallback();
            return;
        }
        if (ringP && ringQ && !(ringCount(bp, vrRingInfo::kSSSR) == 1 && ringCount(bq, vrRingInfo::kSSSR) == 1)) {
            fallback();
            return;
        }
        markFit(bp, bq);
        return;
    }
    // Two narrow gaps, as with 60/60/120/120. The bond with the least room around it is marked
    // alone if it is fit.
    if (g[0] < 76 && g[1] < 76 && g[3] > 104) {
        int k = 0;
        for (int i = 1; i < n; ++i)
            if (span(i) < span(k))
                k = i;
        const int bk = bondTo(s(k));
        if (!poor(bk)) {
            v = bk;
            // With alternating gaps 60/120/60/120 each bond has a half turn around it, and a
            // single mark would not settle the centre. A second is added, opposite first, then on
            // either side.
            if (std::abs(span(k) - 180.0) <= 1.8)
                for (int bond : {bondTo(s(k + 2)), bondTo(s(k + 1)), bondTo(s(k + 3))})
                    if (t < 0 && !poor(bond))
                        t = bond;
            return;
        }
        const int nb = bondTo(s(k - 1)), na = bondTo(s(k + 1)), op = bondTo(s(k + 2));
        if (!poor(nb) && !poor(na)) {
            v = nb;
            t = na;
        } else if (!poor(nb) && !poor(op)) {
            v = nb;
            // When the two bonds lie almost in a straight line the second mark is left out.
            t = sep(s(k - 1), s(k + 2)) >= 178.2 ? -1 : op;
        } else if (!poor(na) && !poor(op)) {
            v = na;
            t = sep(s(k + 1), s(k + 2)) >= 178.2 ? -1 : op;
        } else if (!poor(op)) {
            v = op;
        } else {
            fallback();
        }
        return;
    }
    // Four bonds on a cross: one mark there reads as ambiguous (no bond surrounds less than a
    // half turn), so two opposite bonds are marked.
    bool square = true;
    for (int k = 0; k < n; ++k)
        square = square && gap(k) >= 74 && gap(k) <= 106;
    if (!square) {
        fallback();
        return;
    }
    // A pair on the cross is taken only if both bonds are fit and outside rings, so an opposite
    // pair is never split between a fit and an unfit bond.
    auto usable = [&](int bond) { return !ringBonds.IsMem(bond) && !poor(bond); };
    const int b0 = bondTo(s(0)), b1 = bondTo(s(1)), b2 = bondTo(s(2)), b3 = bondTo(s(3));
    if (usable(b0) && usable(b2)) {
        v = b0;
        t = b2;
    } else if (usable(b1) && usable(b3)) {
        v = b1;
        t = b3;
    } else {
        fallback();
    }
}

// Draws in three passes whose order matters. The second relies on m_handled from the first to know
// which marks are new. The third looks at the marks that remain after the second, so a stale mark
// does not count at an open centre. Without targets only the third pass has work.
void BondMarker::Assign()
{
    // Pass 1: choose and draw up to two marks at each centre.
    for (int w = m_targets.NextMem(-1); w >= 0; w = m_targets.NextMem(w)) {
        const vrAdj::Atchs& list = Neighbours(w);
        // A neighbour at exactly the centre's position gives its bond no direction, so the angles
        // would mean nothing. Such a centre is passed over here but still goes through the second
        // pass.
        bool stacked = false;
        for (int k = 0; k < list.Count(); ++k) {
            const vrPoint3D& p = m_mol.GetAtom(w)->GetPos();
            const vrPoint3D& q = m_mol.GetAtom(list.Atom(k))->GetPos();
            stacked = stacked || (p.x == q.x && p.y == q.y && p.z == q.z);
        }
        if (stacked)
            continue;
        // Only an axis has a model of its own to ask; a plain centre's model would hold its
        // first four neighbours, which are read in place.
        int v = -1, t = -1;
        if (m_drawn.IsNonSp3Tetrahedral(w)) {
            const PoorStereoBondCandidate poor(m_mol, m_requestedUnspecified, m_targets, m_unspecified, m_avoided,
                                               m_drawn.GetTetModelForAtom(w));
            ChooseAxial(w, poor, v, t);
        } else {
            const PoorStereoBondCandidate poor(m_mol, m_requestedUnspecified, m_targets, m_unspecified, m_avoided,
                                               list);
            ChooseTetrahedral(w, poor, v, t);
        }
        DoBond(v, true, w);
        DoBond(t, true, w);
        if (v < 0 || t < 0 || !m_requested || Index(w) >= m_requested->size())
            continue;
        // Two marks can contradict each other for the code wanted: turn one round.
        const vrStereoCode wanted = (*m_requested)[Index(w)];
        // Reads the code back from the drawing before each reversal. Turning t, v, t and v in that
        // order goes through the four combinations of two directions, so each is checked once; if
        // none gives the wanted code, the fourth reversal brings back the first drawing.
        for (int round = 1; round <= 4; ++round) {
            const vrStereo_sp3 check(m_mol, w, &m_rings);
            if (check.GetCode() == wanted)
                break;
            ReverseMark(round % 2 == 1 ? t : v);
        }
    }

    // Pass 2: marks left at a centre from before that this run did not draw. A schematic dash
    // is a drawing style, not a stereo mark, and stays as it was kept on entry.
    for (int a = m_targets.NextMem(-1); a >= 0; a = m_targets.NextMem(a)) {
        int slotBonds[4] = {-1, -1, -1, -1};
        if (m_drawn.IsNonSp3Tetrahedral(a)) {
            if (const vrStereoModel_Tet* model = m_drawn.GetTetModelForAtom(a))
                for (int k = 0; k < 4; ++k)
                    slotBonds[k] = model->GetBond(k);
        } else {
            const vrAdj::Atchs& list = Neighbours(a);
            for (int k = 0; k < 4 && k < list.Count(); ++k)
                slotBonds[k] = list.Bond(k);
        }
        // Clears only marks whose narrow end is at this centre; one that starts at the other end
        // belongs to that atom. This also reaches marks HandleIncomingStereo left in place: at a
        // target they stay only if the first pass settled on the same bond.
        for (const int b : slotBonds)
            if (b >= 0 && !m_handled.IsMem(b) && Bond(b).GetCode() == vrBondCodes::Single && Bond(b).GetAtom1() == a &&
                Bond(b).GetGStereo() != vrGStereo::SchematicDash)
                SetMark(b, vrGStereo::NoStereo, -1);
    }

    // Pass 3: open centres get a wavy bond, or say so in their non-graphical code.
    for (int u = m_unspecified.NextMem(-1); u >= 0 && u < NumAtoms(); u = m_unspecified.NextMem(u)) {
        const vrAdj::Atchs& list = Neighbours(u);
        bool anyMarked = false;
        int lowest = -1;
        for (int k = 0; k < list.Count(); ++k) {
            const int b = list.Bond(k);
            if (!m_candidates.IsMem(b))
                continue;
            if (Bond(b).GetGStereo() != vrGStereo::NoStereo)
                anyMarked = true;
            else if (lowest < 0 || m_scores[Index(b)] < m_scores[Index(lowest)])
                lowest = b;
        }
        // An open centre without a marked candidate stays plain unless wavy bonds are asked for or
        // the drawing counts it as ambiguous. One that has a marked candidate, such as a
        // neighbour's wedge ending at it, goes on whatever the options.
        if (!anyMarked && !m_alwaysWavy && !m_drawn.GetAmbiguousAtoms().IsMem(u))
            continue;
        if (lowest >= 0) {
            SetMark(lowest, vrGStereo::Either, -1);
        } else {
            // With no unmarked candidate left there is no place for a wavy bond, so the state is
            // written to the atom instead. The comparison keeps a repeated run from reporting a
            // change.
            vrAtomFlags& flags = m_mol.GetAtom(u)->GetFlags();
            if (flags.GetStereoNG() != vrStereoCodesNG::Unspecified) {
                flags.SetStereoNG(vrStereoCodesNG::Unspecified);
                m_changed = true;
            }
        }
    }
}

}  // namespace

// Returns whether a mark or an atom's code was changed. A null atoms means the whole molecule, a
// null codes the perceived configurations, and a null bond set an empty one. The molecule is told
// of a change when markAsModified is 0; with another value that is left to the caller.
bool vrSetBondMarks(vrMolecule& mol, const vrSet* atoms, unsigned int options, const std::vector<vrStereoCodeNG>* codes,
                    const vrSet* preferred, const vrSet* avoided, const vrSet* kept,
                    BondMarkMarkAsModified markAsModified)
{
    if (!MarkingCanChange(mol, atoms, options, codes))
        return false;
    bool changed;
    {
        // The inner block ends the marker, with its references into the perceptions and its hold
        // on the thread's lists, before Modified() is called.
        BondMarker marker(mol, atoms, options, codes, preferred, avoided, kept);
        marker.DetermineAtomTypes((options & kvrBondMarksPrepareIncapable) != 0);
        marker.Analyze();
        marker.HandleIncomingStereo();
        marker.Assign();
        changed = marker.Changed();
    }
    if (changed && markAsModified == 0)
        mol.Modified();
    return changed;
}

// Redraws both ends of a wedged single bond with that bond avoided. No options or kept bonds are
// passed, so old marks on the candidates are normally drawn anew. The bond can still be chosen
// where the alternatives score worse, as multiple bonds do, so a true result means that something
// changed, not that the bond is now plain.
bool vrShiftStereoMarkAwayFromBond(vrMolecule& mol, int bond, bool)
{
    if (bond < 0 || bond >= mol.GetNB() || !mol.GetBond(bond))
        return false;
    const vrBond& b = *mol.GetBond(bond);
    if (b.GetCode() != vrBondCodes::Single ||
        !vrIsOneOf(b.GetGStereo(), {vrGStereo::Up, vrGStereo::Down, vrGStereo::WedgeHollow}))
        return false;
    vrSet atoms(mol.GetNA());
    atoms.SetMem(b.GetAtom1());
    atoms.SetMem(b.GetAtom2());
    vrSet avoided(mol.GetNB());
    avoided.SetMem(bond);
    return vrSetBondMarks(mol, &atoms, 0, nullptr, nullptr, &avoided, nullptr, 0);
}
