// The backtracking loop of the atom-by-atom search: fragments in priority order, each walked
// along its path, one target bond per step, with an implicit hydrogen as the last alternative of
// a step; verified fragments lead to the next fragment and the next query component.

#include "ABASI.h"

#include "vrAdj.h"
#include "vrConstraint.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"
#include "vrQueryAtom.h"
#include "vrSymmetry.h"

#include "qkTimer.h"

#include <algorithm>

// ---- Matching state of a prepared query ----

void AbasQuery::ResetMatchState(int targetAtoms, int targetBonds)
{
    // Both depths return to zero and the path slots to -1, the value that elsewhere reads as no
    // target atom or bond. The fragment index starts at -1 because IncrementFragment adds one
    // before it looks, so the first advance lands on fragment 0.
    m_bsUsedT.EmptyAndResize(targetBonds);
    m_targetToQuery.assign(static_cast<size_t>(targetAtoms), -1);
    m_asUsedT.EmptyAndResize(targetAtoms);
    m_asPieceT.EmptyAndResize(targetAtoms);
    m_depth = 0;
    m_bondDepth = 0;
    m_curFragment = -1;
    m_curFragmentNumber = -1;
    m_fragStartPos = m_fragEndPos = 0;
    m_fragStartStep = m_fragEndStep = 0;
    std::fill(m_pathTargetAtoms.begin(), m_pathTargetAtoms.end(), -1);
    std::fill(m_pathTargetBonds.begin(), m_pathTargetBonds.end(), -1);
    m_linkLumps.clear();
    const vrMolOrMstSource& t = T();
    // Below version 48 the alternating set is rebuilt from the target's aromatic bonds; from 48 on
    // the target supplies its own set, so the two settings can accept different bonds for one
    // query.
    if (m_version < 48) {
        m_targetAlternating.EmptyAndResize(targetBonds);
        for (int b = 0; b < targetBonds; ++b)
            if (t.BIsAromatic(b))
                m_targetAlternating.SetMem(b);
    } else {
        m_targetAlternating = t.GetCyclicallyAlternatingBonds();
    }
}

bool AbasQuery::IsCurrentFragmentEmpty() const
{
    // The range test must come first: the index is -1 before the first fragment and equals the
    // list size once the last one is passed, and either would read outside the counts. The counts
    // follow the priority order, so they are indexed by m_curFragment, not by m_curFragmentNumber.
    if (m_numAtoms == 0 || m_curFragment < 0 || m_curFragment >= static_cast<int>(m_fragPriorities.size()))
        return true;
    return m_fragPathCounts[static_cast<size_t>(m_curFragment)] == 0;
}

void AbasQuery::SetUpNewFragmentState(bool independentFragments, const std::vector<double>& targetStoichiometry,
                                      const std::vector<int>& targetFragOfAtom, const vrSetArray* targetFragAtoms)
{
    // Runs after the fragment index has moved on but before an atom of the new fragment is mapped,
    // because m_depth and m_bondDepth are taken as its start. Used bonds are forgotten at each
    // fragment; used atoms are kept unless the fragments are independent or stoichiometry frees
    // them.
    m_bsUsedT.clear();
    if (independentFragments) {
        std::fill(m_targetToQuery.begin(), m_targetToQuery.end(), -1);
        m_asUsedT.clear();
    } else if (!targetStoichiometry.empty() && m_depth > 0) {
        // A target fragment with stoichiometry left may take the next query fragment as well.
        const int last = m_pathTargetAtoms[static_cast<size_t>(m_depth - 1)];
        const int frag = last >= 0 ? targetFragOfAtom[static_cast<size_t>(last)] : -1;
        // If the target fragment had 2 units and the previous hit took 1, the 1 left frees its
        // atoms for another hit; at 0 they stay used.
        if (frag >= 0 && targetStoichiometry[static_cast<size_t>(frag)] > 0) {
            const vrSet& atoms = (*targetFragAtoms)[frag];
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                m_targetToQuery[static_cast<size_t>(a)] = -1;
            m_asUsedT -= atoms;
        }
    }
    m_asPieceT.clear();
    const vrSet& atoms = m_adj->GetFragInfo()->AtomsOfFrags()[m_curFragmentNumber];
    m_asFragQ = atoms - m_asIgnored;
    m_bsFragQ = m_adj->GetFragInfo()->BondsOfFrags()[m_curFragmentNumber] - m_bsIgnored;
    m_fragStartPos = m_depth;
    m_fragStartStep = m_bondDepth;
    // End values are exclusive. A fragment of 4 positions entered at depth 5 fills slots 5 to 8
    // and is complete when m_depth reaches 9, which is the test in ssMapFragment.
    m_fragEndPos = m_depth + m_fragPathCounts[static_cast<size_t>(m_curFragment)];
    m_fragEndStep = m_bondDepth + m_fragStepCounts[static_cast<size_t>(m_curFragment)];
}

void AbasQuery::IncrementPath(int targetAtom, int targetBond)
{
    const size_t position = static_cast<size_t>(m_depth);
    // The snapshot is taken before the checkpoint tests run for this position, so DecrementPath
    // can return to the state before the step. An empty state is stored as a null pointer, which
    // DecrementPath reads as clear.
    if (!m_sharedEnhancedStereo.IsEmpty())
        m_savedEnhancedStereo[position] = std::make_unique<EnhancedStereoData>(m_sharedEnhancedStereo);
    else
        m_savedEnhancedStereo[position].reset();
    // A ring closure position names an atom that an earlier position already mapped. It must not
    // claim the atom again, and DecrementPath must not free it, or the atom would look unused
    // while the earlier position still holds it.
    if (targetAtom >= 0 && !IsPositionRingClosure(m_depth)) {
        m_targetToQuery[static_cast<size_t>(targetAtom)] = m_pathQueryAtoms[position];
        m_asUsedT.SetMem(targetAtom);
    }
    if (targetBond >= 0)
        m_bsUsedT.SetMem(targetBond);
    m_pathTargetAtoms[position] = targetAtom;
    if (m_bondDepth < m_numSteps)
        m_pathTargetBonds[static_cast<size_t>(m_bondDepth)] = targetBond;
    ++m_depth;
    ++m_bondDepth;
}

void AbasQuery::DecrementPath()
{
    // The depths drop first, so that they index the slots IncrementPath filled last. Steps must be
    // undone in strict reverse order, as each call relies on the slot on top of the path.
    --m_depth;
    --m_bondDepth;
    const size_t position = static_cast<size_t>(m_depth);
    const int targetAtom = m_pathTargetAtoms[position];
    if (targetAtom >= 0 && !IsPositionRingClosure(m_depth)) {
        m_targetToQuery[static_cast<size_t>(targetAtom)] = -1;
        m_asUsedT.SetMem(targetAtom, false);
    }
    if (m_bondDepth >= 0 && m_bondDepth < m_numSteps) {
        const int targetBond = m_pathTargetBonds[static_cast<size_t>(m_bondDepth)];
        if (targetBond >= 0)
            m_bsUsedT.SetMem(targetBond, false);
        m_pathTargetBonds[static_cast<size_t>(m_bondDepth)] = -1;
    }
    m_pathTargetAtoms[position] = -1;
    if (m_savedEnhancedStereo[position])
        m_sharedEnhancedStereo = *m_savedEnhancedStereo[position];
    else
        m_sharedEnhancedStereo.Clear();
    m_savedEnhancedStereo[position].reset();
}

void AbasQuery::MapStart(int targetAtom)
{
    // The start of a fragment or piece takes no bond step of its own.
    const size_t p = static_cast<size_t>(m_depth);
    // Unlike IncrementPath this leaves m_bondDepth alone. A fragment of 4 positions therefore adds
    // 4 to m_depth and 3 to m_bondDepth, which is why positions and steps need separate indices.
    if (!m_sharedEnhancedStereo.IsEmpty())
        m_savedEnhancedStereo[p] = std::make_unique<EnhancedStereoData>(m_sharedEnhancedStereo);
    else
        m_savedEnhancedStereo[p].reset();
    m_pathTargetAtoms[p] = targetAtom;
    m_targetToQuery[static_cast<size_t>(targetAtom)] = m_pathQueryAtoms[p];
    m_asUsedT.SetMem(targetAtom);
    ++m_depth;
}

void AbasQuery::UnmapStart()
{
    --m_depth;
    const size_t p = static_cast<size_t>(m_depth);
    const int targetAtom = m_pathTargetAtoms[p];
    m_pathTargetAtoms[p] = -1;
    m_targetToQuery[static_cast<size_t>(targetAtom)] = -1;
    m_asUsedT.SetMem(targetAtom, false);
    if (m_savedEnhancedStereo[p])
        m_sharedEnhancedStereo = *m_savedEnhancedStereo[p];
    else
        m_sharedEnhancedStereo.Clear();
    m_savedEnhancedStereo[p].reset();
}

bool AbasQuery::TreatCheckpoint()
{
    // Looks at the position filled last, so it has to follow MapStart or IncrementPath directly. A
    // negative range start means that nothing is due here. The first failing test ends the walk,
    // and a kind not listed passes.
    const auto& range = m_checkpointRanges[static_cast<size_t>(m_depth - 1)];
    for (int k = range.first; k >= 0 && k <= range.second; ++k) {
        const CheckpointInfo& c = m_checkpoints[static_cast<size_t>(k)];
        bool ok = true;
        if (c.m_kind == CheckpointInfo::kTetrahedral)
            ok = tet_matches(c.m_index);
        else if (c.m_kind == CheckpointInfo::kDoubleBond)
            ok = sp2_matches(c.m_index);
        else if (c.m_kind == CheckpointInfo::kLinkNode)
            ok = LinkNode_matches(c.m_index);
        if (!ok)
            return false;
    }
    return true;
}

int AbasQuery::TargetOfQueryAtomInFragment(int queryAtom) const
{
    // Starts at m_fragStartPos, so a query atom of an earlier fragment is not found. The result -1
    // covers two cases that callers cannot tell apart: not mapped yet, and mapped to an implicit
    // hydrogen.
    for (int p = m_fragStartPos; p < m_depth; ++p)
        if (m_pathQueryAtoms[static_cast<size_t>(p)] == queryAtom)
            return m_pathTargetAtoms[static_cast<size_t>(p)];
    return -1;
}

int AbasQuery::TargetBondOfQueryBondInFragment(int queryBond) const
{
    for (int s = m_fragStartStep; s < m_bondDepth && s < m_numSteps; ++s)
        if (m_stepQueryBonds[static_cast<size_t>(s)] == queryBond)
            return m_pathTargetBonds[static_cast<size_t>(s)];
    return -1;
}

vrSet AbasQuery::qToTa_Frag(const vrSet& queryAtoms) const
{
    // The result is in target atom numbers and sized for the target. Implicit hydrogens are
    // dropped, so it can hold fewer atoms than were asked for. qToTa_All does the same from
    // position 0, so that finished fragments count too.
    vrSet out(T().m_numAtoms);
    for (int p = m_fragStartPos; p < m_depth; ++p) {
        const int t = m_pathTargetAtoms[static_cast<size_t>(p)];
        if (t >= 0 && queryAtoms.IsMem(m_pathQueryAtoms[static_cast<size_t>(p)]))
            out.SetMem(t);
    }
    return out;
}

vrSet AbasQuery::qToTa_All(const vrSet& queryAtoms) const
{
    vrSet out(T().m_numAtoms);
    for (int p = 0; p < m_depth; ++p) {
        const int t = m_pathTargetAtoms[static_cast<size_t>(p)];
        if (t >= 0 && queryAtoms.IsMem(m_pathQueryAtoms[static_cast<size_t>(p)]))
            out.SetMem(t);
    }
    return out;
}

void AbasQuery::Get_Q_To_T_AtomMap(std::vector<int>& map) const
{
    map.assign(static_cast<size_t>(m_numAtoms), -1);
    for (int p = 0; p < m_depth && p < m_numPositions; ++p) {
        const int t = m_pathTargetAtoms[static_cast<size_t>(p)];
        if (t >= 0)
            map[static_cast<size_t>(m_pathQueryAtoms[static_cast<size_t>(p)])] = t;
    }
}

void AbasQuery::Get_Q_To_T_BondMap(std::vector<int>& map) const
{
    map.assign(static_cast<size_t>(m_numBonds), -1);
    for (int s = 0; s < m_bondDepth && s < m_numSteps; ++s) {
        const int qb = m_stepQueryBonds[static_cast<size_t>(s)];
        if (qb >= 0)
            map[static_cast<size_t>(qb)] = m_pathTargetBonds[static_cast<size_t>(s)];
    }
}

// ---- The loop ----

// What entering a fragment changes, so that leaving it puts everything back.
struct ABASI::FragmentSave {
    // The path arrays and both depths are not copied, because the map and unmap calls undo those
    // themselves. The copies are needed for what SetUpNewFragmentState overwrites or clears
    // wholesale, such as the used sets and the start and end marks.
    int m_fragStartPos, m_fragStartStep, m_fragEndPos, m_fragEndStep;
    vrSet m_asFragQ, m_bsFragQ, m_asUsedT, m_bsUsedT, m_asPieceT;
    std::vector<int> m_targetToQuery;
    EnhancedStereoData m_enhancedStereo;

    FragmentSave(const AbasQuery& q, const EnhancedStereoData& enhanced)
        : m_fragStartPos(q.m_fragStartPos)
        , m_fragStartStep(q.m_fragStartStep)
        , m_fragEndPos(q.m_fragEndPos)
        , m_fragEndStep(q.m_fragEndStep)
        , m_asFragQ(q.m_asFragQ)
        , m_bsFragQ(q.m_bsFragQ)
        , m_asUsedT(q.m_asUsedT)
        , m_bsUsedT(q.m_bsUsedT)
        , m_asPieceT(q.m_asPieceT)
        , m_targetToQuery(q.m_targetToQuery)
        , m_enhancedStereo(enhanced)
    {
    }
    // Must be given the same query the copy was made from, which is the one being left and not
    // necessarily the one being entered.
    void Restore(AbasQuery& q, EnhancedStereoData& enhanced) const
    {
        q.m_fragStartPos = m_fragStartPos;
        q.m_fragStartStep = m_fragStartStep;
        q.m_fragEndPos = m_fragEndPos;
        q.m_fragEndStep = m_fragEndStep;
        q.m_asFragQ = m_asFragQ;
        q.m_bsFragQ = m_bsFragQ;
        q.m_asUsedT = m_asUsedT;
        q.m_bsUsedT = m_bsUsedT;
        q.m_asPieceT = m_asPieceT;
        q.m_targetToQuery = m_targetToQuery;
        enhanced = m_enhancedStereo;
    }
};

bool ABASI::IncrementFragment()
{
    for (;;) {
        AbasQuery& q = *m_curQuery;
        // Moves the index first, then tests it. With two components of 2 and 1 fragments the order
        // is 0, 1, then fragment 0 of the second component. A false result leaves the index past
        // the end, and the caller has to put it back.
        ++q.m_curFragment;
        if (q.m_curFragment >= static_cast<int>(q.m_fragPriorities.size())) {
            if (m_curQueryIndex + 1 >= static_cast<int>(m_queries.size()))
                return false;
            ++m_curQueryIndex;
            m_curQuery = m_queries[static_cast<size_t>(m_curQueryIndex)].get();
            m_curQuery->m_curFragment = 0;
        }
        AbasQuery& now = *m_curQuery;
        if (now.m_curFragment < static_cast<int>(now.m_fragPriorities.size()))
            now.m_curFragmentNumber = now.m_fragPriorities[static_cast<size_t>(now.m_curFragment)].m_frag;
        if (!now.IsCurrentFragmentEmpty())
            return true;
        if (now.m_numAtoms == 0 || now.m_fragPriorities.empty()) {
            // An empty component: go on with the next one.
            now.m_curFragment = static_cast<int>(now.m_fragPriorities.size());
        }
    }
}

bool ABASI::AdvanceToNextFragment()
{
    const int savedIndex = m_curQueryIndex;
    AbasQuery* const savedQuery = m_curQuery;
    const int savedFragment = savedQuery->m_curFragment;
    const int savedNumber = savedQuery->m_curFragmentNumber;
    auto putBack = [&] {
        if (m_curQuery != savedQuery) {
            m_curQuery->m_curFragment = -1;
            m_curQueryIndex = savedIndex;
            m_curQuery = savedQuery;
        }
        savedQuery->m_curFragment = savedFragment;
        savedQuery->m_curFragmentNumber = savedNumber;
    };
    if (!IncrementFragment()) {
        // Reached when no fragment with atoms remains. The indices return to the last fragment
        // that was really mapped before the final checks run.
        putBack();
        return VerifyAndFinalizeEntireHit();
    }

    // What entering the fragment changes, put back when the search backs out of it.
    const FragmentSave saved(*savedQuery, m_enhancedStereo);
    m_enhancedStereo.Clear();
    m_curQuery->SetUpNewFragmentState(m_independentFragments, m_targetStoichiometry, m_targetFragOfAtom,
                                      &m_targetFragAtoms);
    if (StartIntoFragment())
        return true;
    putBack();
    saved.Restore(*savedQuery, m_enhancedStereo);
    return false;
}

bool ABASI::AllFragmentsExamined() const
{
    // A cheap look ahead that does not see empty fragments. If the rest are empty it says false,
    // and AdvanceToNextFragment still reaches the final checks when IncrementFragment finds
    // nothing.
    return m_curQueryIndex + 1 >= static_cast<int>(m_queries.size()) &&
        m_curQuery->m_curFragment + 1 >= static_cast<int>(m_curQuery->m_fragPriorities.size());
}

bool ABASI::StartIntoFragment()
{
    // Serves both the first position of a fragment and, called from ssMapFragment, the start of a
    // further piece. There is no bond to follow, so it tries the whole restricted domain.
    AbasQuery& q = *m_curQuery;
    vrSet candidates;
    if (!RestrictTargetDomain(candidates))
        return false;
    const vrMolOrMstSource& t = *m_target->m_source;
    const int position = q.m_depth;
    const int queryAtom = q.m_pathQueryAtoms[static_cast<size_t>(position)];
    const bool exact = m_options.Has(vrSearchOptions::m_fExact);
    const vrMoleculePropertyList& queryProperties = q.GetMoleculeProperties();
    const vrMoleculePropertyList& targetProperties = t.GetMoleculeProperties();
    const int entryBondDepth = q.m_bondDepth;

    for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a)) {
        if (!q.AtomMatch(queryAtom, a))
            continue;
        if (!MoleculePropertiesMatch(queryAtom, queryProperties, a, targetProperties, exact, true))
            continue;
        q.MapStart(a);
        m_pathSaved = false;

        m_fragHitVerified = false;
        bool result = false;
        if (q.TreatCheckpoint())
            result = ssMapFragment();

        // The start is unmapped on success as well, so the hit must be copied while the recursion
        // is still at its deepest point. Putting m_bondDepth back gives the next candidate the
        // same step slots.
        q.UnmapStart();
        q.m_bondDepth = entryBondDepth;

        if (result)
            return true;
        if (m_stop)
            return false;
    }
    return false;
}

bool ABASI::ssMapFragment()
{
    AbasQuery& q = *m_curQuery;
    // A time-out is reported through m_stop, because false alone means that this branch failed and
    // would let the outer loops try further candidates.
    if (!m_timeout->KeepGoing(false)) {
        m_stop = true;
        return false;
    }
    if (m_stop)
        return false;

    if (q.m_depth == q.m_fragEndPos)
        return VerifyFragmentAndAdvanceToNext();

    const int position = q.m_depth;
    const int parent = q.m_pathParents[static_cast<size_t>(position)];
    if (parent < 0) {
        // A new piece of the same fragment: a step without a bond.
        if (q.m_bondDepth < q.m_numSteps)
            q.m_pathTargetBonds[static_cast<size_t>(q.m_bondDepth)] = -1;
        // StartIntoFragment adds no step itself, so the bondless step is counted around the call
        // and taken back whatever the outcome.
        ++q.m_bondDepth;
        const bool result = StartIntoFragment();
        --q.m_bondDepth;
        return result;
    }

    const int t0 = q.m_pathTargetAtoms[static_cast<size_t>(parent)];
    if (t0 < 0)
        return false;  // the parent is an implicit hydrogen
    const vrMolOrMstSource& t = *m_target->m_source;
    const int queryAtom = q.m_pathQueryAtoms[static_cast<size_t>(position)];
    const int parentQueryAtom = q.m_pathQueryAtoms[static_cast<size_t>(parent)];
    // Positions and steps are indexed apart, since a fragment start fills a position without a
    // step. After a first fragment of 4 positions and the start of the second, the next position
    // is 5 and the next step 3.
    const int queryBond = q.m_stepQueryBonds[static_cast<size_t>(q.m_bondDepth)];
    const int ringClosure = q.m_pathRingClosures[static_cast<size_t>(position)];
    const int closureTarget = ringClosure >= 0 ? q.m_pathTargetAtoms[static_cast<size_t>(ringClosure)] : -1;

    // After a backtrack, target atoms that the abandoned branch gave to atoms of the same
    // symmetry class would only repeat equivalent hits.
    const bool mayPare = ringClosure < 0 && q.m_tetModels.count(parentQueryAtom) == 0 &&
        q.m_ringBondRanges[static_cast<size_t>(parentQueryAtom)].first < 3;
    vrSet pared;
    const vrSet& bonds = t.Alpha_AB(t0);
    for (int tb = bonds.NextMem(-1); tb >= 0; tb = bonds.NextMem(tb)) {
        if (q.m_bsUsedT.IsMem(tb) || (m_domainGiven && !m_bsDomainT.IsMem(tb)))
            continue;
        const int h = t.GetAtm1(tb) == t0 ? t.GetAtm2(tb) : t.GetAtm1(tb);
        // A ring closure must land on the atom already mapped there, so being in the used set is
        // expected and not tested. For another position a used, pruned or out-of-domain atom is
        // refused.
        if (ringClosure >= 0) {
            if (h != closureTarget)
                continue;
        } else if (q.m_asUsedT.IsMem(h) || (m_domainGiven && !m_asDomainT.IsMem(h)) || pared.IsMem(h)) {
            continue;
        }
        if (!q.BondMatch(queryBond, tb))
            continue;
        if (ringClosure < 0 && !q.AtomMatch(queryAtom, h))
            continue;
        m_pathSaved = false;
        q.IncrementPath(h, tb);
        bool result = false;
        if (q.TreatCheckpoint())
            result = ssMapFragment();
        // The innermost level that unwinds first stores the path, and the flag keeps outer levels
        // from overwriting it with their shorter one. PareTargetAtoms needs the full length, and
        // DecrementPath sets the slots to -1.
        if (!m_pathSaved) {
            m_savedPath = q.m_pathTargetAtoms;
            m_pathSaved = true;
        }
        q.DecrementPath();
        if (result)
            return true;
        if (m_stop)
            return false;
        // Worked out after the branch is exhausted, and replaced each time. If equivalent query
        // atoms 3 and 4 were tried as 7 and 8, atom 8 can be skipped for query atom 3, as 3 on 8
        // and 4 on 7 would be the same hit mirrored.
        if (mayPare)
            PareTargetAtoms(q, queryAtom, m_savedPath, pared);
    }

    // Last alternative: an implicit hydrogen of the parent's target atom.
    if (q.m_asTerminalH.IsMem(queryAtom)) {
        int takenByImplicit = 0;
        const vrSet& hPositions = q.m_hNeighbourPositions[static_cast<size_t>(parentQueryAtom)];
        for (int p = hPositions.NextMem(-1); p >= 0 && p < position; p = hPositions.NextMem(p))
            takenByImplicit += q.m_pathTargetAtoms[static_cast<size_t>(p)] == -1;
        const auto& range = q.m_hCountRanges[static_cast<size_t>(parentQueryAtom)];
        // Hydrogens still free on the target atom after the demands of the parent query atom. With
        // 3 + 1 + 1 - 0 - 1 - 1 the first such position sees 3, the next 2, and at 0 the
        // alternative is closed. One attempt is enough because implicit hydrogens cannot be told
        // apart.
        const int spare = t.NumImplicitHydrogens(t0) + q.GetValence(parentQueryAtom) +
            q.TotalNumHydrogens(parentQueryAtom) - q.NumImplicitHydrogens(parentQueryAtom) - range.first -
            t.GetValence(t0) - takenByImplicit;
        if (spare > 0 && q.DoesQueryAtomMatchImplicitHydrogen(queryAtom, m_isotopeTests, m_exactHydrogens)) {
            q.IncrementPath(-1, -1);
            bool result = false;
            if (q.TreatCheckpoint())
                result = ssMapFragment();
            q.DecrementPath();
            return result;
        }
    }
    return false;
}

bool ABASI::RestrictTargetDomain(vrSet& candidates)
{
    AbasQuery& q = *m_curQuery;
    const vrMolOrMstSource& t = *m_target->m_source;
    candidates = m_asDomainT;
    const bool newPiece = q.m_depth > q.m_fragStartPos;

    if (q.m_depth > 0 && newPiece) {
        if (q.m_asPieceT.IsEmpty()) {
            int previous = -1;
            // Walks back over implicit hydrogens, which are -1, to the latest real atom of this
            // fragment; its target fragment bounds where the new piece may start.
            for (int p = q.m_depth - 1; p >= q.m_fragStartPos && previous < 0; --p)
                previous = q.m_pathTargetAtoms[static_cast<size_t>(p)];
            if (previous >= 0) {
                q.m_asPieceT = t.GetAtomsInAtomsFrag(previous);
                q.m_asPieceT.SetMem(previous);
            }
        }
        candidates &= q.m_asPieceT;
    }
    if (q.m_depth > 0) {
        if (!m_independentFragments) {
            // A target fragment with supply left stays open even though it was hit before; one at
            // 0 or below that holds used atoms is taken out whole, not just its used atoms.
            if (!newPiece && !m_targetStoichiometry.empty()) {
                for (size_t f = 0; f < m_targetStoichiometry.size(); ++f)
                    if (m_targetStoichiometry[f] <= 0 && m_targetFragAtoms[static_cast<int>(f)].Intersects(q.m_asUsedT))
                        candidates -= m_targetFragAtoms[static_cast<int>(f)];
            } else {
                candidates -= q.m_asUsedT;
            }
        } else if (newPiece) {
            candidates -= q.qToTa_Frag(q.m_asFragQ);
        }
    }

    // Valid for the very first atom of the search alone: while nothing is mapped, equivalent
    // target atoms start equivalent hits. Once an atom is mapped the symmetry is broken, and
    // pruning here would lose real hits.
    if (m_symmetryPruning && q.m_depth == 0 && m_curQueryIndex == 0 &&
        (!q.GetComponent().HasStoichiometry() || t.NumFrags() == 1))
        candidates -= t.GetSymmetricallyRedundantAtoms();

    const bool exact = m_options.Has(vrSearchOptions::m_fExact);
    if (q.m_depth == 0 && exact && t.IsRxn()) {
        if ((q.m_isReactant && t.ReactantAtoms().IsEmpty()) || (q.m_isProduct && t.ProductAtoms().IsEmpty()))
            return false;
    }
    if (q.m_isReactant) {
        candidates &= t.ReactantAtoms();
    } else if (!q.m_isProduct && m_curQueryIndex == 0) {
        return true;
    }
    if (q.m_isProduct)
        candidates &= t.ProductAtoms();
    if (exact && t.IsRxn()) {
        if (!q.m_isReactant)
            candidates -= t.ReactantAtoms();
        if (!q.m_isProduct)
            candidates -= t.ProductAtoms();
    }

    // A later fragment stays in the target component of the first used atom; a target without
    // components counts as one component.
    if (q.m_curFragment > 0 && !m_independentFragments && !q.m_asUsedT.IsEmpty()) {
        const int first = q.m_asUsedT.NextMem(-1);
        if (t.GetComponentOfAtom(first) >= 0)
            candidates &= t.GetAtomsInAtomsComponent(first);
    }

    if (m_options.Has(vrSearchOptions::m_fSeparateComponents | vrSearchOptions::m_fExact)) {
        // Whole target components taken by earlier queries are removed, so two query components
        // cannot share one. Without a component number just the mapped atom is removed.
        for (int k = 0; k < m_curQueryIndex; ++k) {
            const AbasQuery& earlier = *m_queries[static_cast<size_t>(k)];
            for (int p = 0; p < earlier.m_depth; ++p) {
                const int a = earlier.m_pathTargetAtoms[static_cast<size_t>(p)];
                if (a < 0)
                    continue;
                if (t.GetComponentOfAtom(a) >= 0)
                    candidates -= t.GetAtomsInAtomsComponent(a);
                else
                    candidates.SetMem(a, false);
            }
        }
    }
    return true;
}

bool ABASI::VerifyFragmentAndAdvanceToNext()
{
    AbasQuery& q = *m_curQuery;
    // These checks come before the supplies are touched, so they can return directly. The
    // component check waits for the last fragment in the priority list, since it looks at the
    // whole component.
    if (q.m_tautomeric && !q.CheckTautomericRegions())
        return false;
    if (!q.m_asCouldBeH.IsEmpty() && !q.PreventExcessiveMappingToRs())
        return false;
    if (!q.CheckIgnoredHydrogensAreNonIsotopic())
        return false;
    if (q.m_curFragment + 1 >= static_cast<int>(q.m_fragPriorities.size()) &&
        !VerifyComponentHit_RxnCentersAndTopology())
        return false;

    // Stoichiometry consumed by this fragment hit, given back when the search backs up.
    const std::vector<double> savedQueryStoichiometry = q.m_fragStoichiometry;
    const std::vector<double> savedTargetStoichiometry = m_targetStoichiometry;
    bool result = false;
    if (VerifyFragHit_Stoichiometry()) {
        m_fragHitVerified = true;
        result = AllFragmentsExamined() ? VerifyAndFinalizeEntireHit() : AdvanceToNextFragment();
    }
    // Needed after a refused stoichiometry test too, because that test subtracts before it
    // answers. On success the supplies are left as they are.
    if (!result) {
        q.m_fragStoichiometry = savedQueryStoichiometry;
        m_targetStoichiometry = savedTargetStoichiometry;
    }
    return result;
}

bool ABASI::VerifyAndFinalizeEntireHit()
{
    if (m_options.Has(vrSearchOptions::m_fFullStructure | vrSearchOptions::m_fExact) &&
        !VerifyEntireHit_AllFragmentsUsed())
        return false;
    if (!VerifyEntireHit())
        return false;
    GenerateHitMap();
    m_hitFound = true;
    // Without a callback the first hit ends the search with true. With one, false is returned even
    // for a good hit, so the loops go on to the next mapping; m_hitFound tells that there was one,
    // and a callback answering false stops everything through m_stop.
    if (!m_callback)
        return true;
    if (!m_callback(m_hitMapView, m_userData))
        m_stop = true;
    return false;
}

void ABASI::PareTargetAtoms(const AbasQuery& q, int queryAtom, const std::vector<int>& pathTargets, vrSet& out) const
{
    const vrMolOrMstSource& t = *m_target->m_source;
    out.EmptyAndResize(t.m_numAtoms);
    // Whether the query atom may be pruned at all depends on the query alone: worked out once.
    if (q.m_pareable.size() != static_cast<size_t>(q.m_numAtoms))
        q.m_pareable.assign(static_cast<size_t>(q.m_numAtoms), -1);
    // Holds -1 for not worked out, 0 for no and 1 for yes. The test of this value also guards the
    // code below, since 1 requires that symmetry is not null.
    signed char& pareable = q.m_pareable[static_cast<size_t>(queryAtom)];
    const vrSymmetry* symmetry = q.GetSymmetry();
    if (pareable < 0) {
        bool ok = symmetry && !q.HasDifferingConstraintsOrQueryAtom(queryAtom) &&
            symmetry->AllEquivalentAtoms().IsMem(queryAtom) && q.m_fragEndPos - q.m_fragStartPos >= 2;
        if (ok) {
            const vrSet& fragAtoms = q.m_asFragQ;
            ok = (symmetry->AtomsEquivalentTo(queryAtom) & fragAtoms).Count() !=
                (symmetry->ReducedAtoms() & fragAtoms).Count();
        }
        for (int a = 0; a < q.m_numAtoms && ok; ++a) {
            const vrStereoCode code = q.GetAtomsStereo_ST(a);
            ok = code != vrStereoCodes::P1 && code != vrStereoCodes::P2;
        }
        pareable = ok ? 1 : 0;
    }
    if (!pareable)
        return;
    const int orbit = symmetry->AtomsOrbitNumber(queryAtom);
    const int end = std::min(q.m_fragEndPos, static_cast<int>(pathTargets.size()));
    for (int i = q.m_fragStartPos + 1; i < end; ++i) {
        if (q.IsPositionRingClosure(i))
            continue;
        const int qi = q.m_pathQueryAtoms[static_cast<size_t>(i)];
        const int c = pathTargets[static_cast<size_t>(i)];
        if (c < 0 || symmetry->AtomsOrbitNumber(qi) != orbit)
            continue;
        const bool targetInRing = t.AIsInRing(c);
        if (q.AIsInRing(qi) != targetInRing)
            continue;
        if (targetInRing) {
            int ringBonds = 0;
            const vrSet& around = t.Alpha_AB(c);
            for (int b = around.NextMem(-1); b >= 0; b = around.NextMem(b))
                ringBonds += t.BIsInRing(b);
            // More than two ring bonds ends the collection: atoms found so far stay pruned, those
            // further along the path remain open.
            if (ringBonds > 2)
                break;
        }
        out.SetMem(c);
    }
}

bool AbasQuery::HasDifferingConstraintsOrQueryAtom(int queryAtom) const
{
    // Atoms that carry query features or that geometry and constraints refer to are told apart
    // by more than the symmetry sees: such a fragment is never pruned.
    if (!m_constraintNotesMade) {
        // Collected once per query over its atoms, bonds and constraints, then compared with the
        // current fragment. One marked atom switches pruning off for the whole fragment, whatever
        // queryAtom is passed.
        m_constrainedOrQueryAtoms.EmptyAndResize(m_numAtoms);
        for (int a = 0; a < m_numAtoms; ++a) {
            const vrAtom* atom = m_molecule->GetAtom(a);
            if (atom->IsQuery() || atom->IsVariableAtom() || atom->ObjType() == 12)
                m_constrainedOrQueryAtoms.SetMem(a);
            if (const auto* geom = dynamic_cast<const vrGeom3d*>(atom))
                m_constrainedOrQueryAtoms += geom->FindAtomsReferenced();
        }
        for (const vrConstraint& c : Get3dConstraints())
            m_constrainedOrQueryAtoms += c.FindAtomsReferenced();
        for (int b = 0; b < m_numBonds; ++b)
            if (m_molecule->GetBond(b)->IsQuery())
                m_constrainedOrQueryAtoms += Alpha_BA(b);
        m_constrainedOrQueryAtoms.Resize(m_numAtoms);
        m_constraintNotesMade = true;
    }
    (void)queryAtom;
    return m_asFragQ.Intersects(m_constrainedOrQueryAtoms);
}
