// Checks that cannot be made atom by atom: link-node paths, stoichiometry of fragment hits,
// reaction centres of a component, and, for full-structure searches, that nothing of the target
// is left over.

#include "ABASI.h"

#include "vrConstraint.h"
#include "vrCoordinateSource.h"
#include "vrGeom3d.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrTautomerAnalysis.h"

#include "qkTimer.h"

#include <algorithm>
#include <cmath>

// ---- Link nodes ----

namespace {

// State of the depth-first walk that looks for a chain of target atoms matching a link node. One
// object is shared by the recursion levels, so a level that changes m_end, m_candidates or
// m_visited has to put them back before it tries another atom.
struct LinkNodePathInfo {
    int m_linkNode;
    int m_firstBond;  // query bond to the first neighbour
    int m_secondBond;  // query bond to the second neighbour
    int m_goal;  // target atom of the second neighbour
    int m_end;  // current end of the path
    vrSet m_candidates;
    // Target atoms the walk may not enter: mapped ones, those outside the domain and those already
    // on the path.
    vrSet m_visited;
};

}  // namespace

static bool FindLinkNodePath_T(const AbasQuery& q, LinkNodePathInfo& info, std::vector<int>& path,
                               qkTimeout_Base* timeout)
{
    const vrMolOrMstSource& t = q.T();
    // A time-out looks like a missing path to the caller, which then treats the link node as not
    // matching.
    if (timeout && !timeout->KeepGoing(false))
        return false;
    auto range = q.LinkNodeRepeatCount(info.m_linkNode);
    // An unset repeat count is read as 0 to 999 atoms.
    if (range.first < 0 || range.first == kvrUnsetRange)
        range = {0, 999};
    // The number of target atoms placed so far. With a range of 1 to 3 and a chain of two atoms
    // the levels run with 0, 1 and 2; on the last one the goal is a neighbour, 2 is not below 1,
    // and the path returned holds both atoms.
    const int k = static_cast<int>(path.size());
    if (info.m_candidates.IsMem(info.m_goal)) {
        // With no atom placed, the goal is accepted only as the sole candidate; otherwise the
        // direct bond is put aside and a chain is sought.
        if (k >= range.first && (k > 0 || info.m_candidates.Count() == 1)) {
            const int bond = t.FindBond(info.m_end, info.m_goal);
            if (bond >= 0 && q.BondMatch(info.m_secondBond, bond))
                return true;
        }
        // The goal belongs to the second neighbour, so the chain may end at it but not run through
        // it.
        info.m_candidates.SetMem(info.m_goal, false);
    }
    // Tested after the goal, so a chain of exactly the maximum length can still close.
    if (k >= range.second)
        return false;
    // One slot per level, overwritten for each candidate and removed on failure; on success the
    // slots stay and form the result.
    path.push_back(-1);
    const vrSet candidates = info.m_candidates;
    for (int c = candidates.NextMem(-1); c >= 0; c = candidates.NextMem(c)) {
        // The first bond is compared with the query here and the last one above; bonds between
        // repeated atoms are not compared.
        if (k == 0) {
            const int bond = t.FindBond(info.m_end, c);
            if (bond < 0 || !q.BondMatch(info.m_firstBond, bond))
                continue;
        }
        // Prunes dead ends. The goal is kept out of m_visited, so an atom next to it passes.
        if ((t.Alpha_AA(c) - info.m_visited).IsEmpty())
            continue;
        if (!q.AtomMatch(info.m_linkNode, c))
            continue;
        path.back() = c;
        info.m_visited.SetMem(c);
        const int end = info.m_end;
        info.m_end = c;
        const vrSet savedCandidates = info.m_candidates;
        info.m_candidates = t.Alpha_AA(c) - info.m_visited;
        const bool found = FindLinkNodePath_T(q, info, path, timeout);
        info.m_candidates = savedCandidates;
        info.m_end = end;
        if (found)
            return true;
        info.m_visited.SetMem(c, false);
    }
    path.pop_back();
    return false;
}

bool AbasQuery::LinkNode_matches(int linkNode)
{
    const vrMolOrMstSource& t = T();
    // The lump collects the atoms and bonds of the chains for VerifyEntireHit_AllFragmentsUsed. It
    // is emptied first because the checkpoint can run again after a backtrack, and chains of an
    // abandoned mapping would count as used.
    auto& lump = m_linkLumps[linkNode];
    lump.first.EmptyAndResize(t.m_numAtoms);
    lump.second.EmptyAndResize(t.m_numBonds);
    // Each pair of neighbours needs a chain: three neighbours give the pairs 0-1, 0-2 and 1-2. The
    // atoms of one chain are not barred from the next.
    const int n = Natch(linkNode);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int a = Aatch(linkNode, i);
            const int b = Aatch(linkNode, j);
            const int ta = TargetOfQueryAtomInFragment(a);
            const int tb = TargetOfQueryAtomInFragment(b);
            if (ta < 0 || tb < 0)
                return false;
            LinkNodePathInfo info;
            info.m_linkNode = linkNode;
            info.m_firstBond = FindBond(linkNode, a);
            info.m_secondBond = FindBond(linkNode, b);
            info.m_goal = tb;
            info.m_end = ta;
            info.m_visited = m_asUsedT;
            // The second neighbour is mapped and so in the used set; taken out here, it can be
            // reached as the goal.
            info.m_visited.SetMem(tb, false);
            if (!m_domainT.IsEmpty()) {
                vrSet outside(t.m_numAtoms);
                if (t.m_numAtoms > 0)
                    outside.FillRange(0, t.m_numAtoms - 1);
                info.m_visited += outside - m_domainT;
            }
            info.m_candidates = t.Alpha_AA(ta) - info.m_visited;
            std::vector<int> path;
            if (!FindLinkNodePath_T(*this, info, path, m_timeout))
                return false;
            int previous = ta;
            for (int atom : path) {
                lump.first.SetMem(atom);
                lump.second.SetMem(t.FindBond(previous, atom));
                previous = atom;
            }
            // For an empty chain previous is still ta, so this records the direct bond, and the
            // chain adds no atom to the lump.
            const int last = t.FindBond(previous, tb);
            if (last >= 0)
                lump.second.SetMem(last);
        }
    }
    return true;
}

// ---- Fragment, component and whole hit ----

bool ABASI::VerifyFragHit_Stoichiometry()
{
    AbasQuery& q = *m_curQuery;
    const bool queryHas = !q.m_fragStoichiometry.empty();
    if ((!queryHas && m_targetStoichiometry.empty()) || m_independentFragments)
        return true;
    int qa = -1, ta = -1;
    // The first position with a real target atom stands for the fragment hit. If the hit is made
    // of implicit hydrogens alone there is nothing to charge, and it passes.
    for (int p = q.m_fragStartPos; p < q.m_depth && ta < 0; ++p) {
        qa = q.m_pathQueryAtoms[static_cast<size_t>(p)];
        ta = q.m_pathTargetAtoms[static_cast<size_t>(p)];
    }
    if (ta < 0)
        return true;
    double* querySupply = nullptr;
    if (queryHas) {
        const int frag = q.m_curFragmentNumber;
        if (frag >= 0 && static_cast<size_t>(frag) < q.m_fragStoichiometry.size())
            querySupply = &q.m_fragStoichiometry[static_cast<size_t>(frag)];
    }
    double* targetSupply = nullptr;
    if (!m_targetStoichiometry.empty()) {
        const int frag = m_targetFragOfAtom[static_cast<size_t>(ta)];
        if (frag >= 0)
            targetSupply = &m_targetStoichiometry[static_cast<size_t>(frag)];
    }
    // A side without a stoichiometry counts as 1. Query 2 against target 3 takes 2, leaves 0 and
    // 1, and is accepted; query 3 against target 2 takes 2, leaves 1 and 0, and is refused. The
    // subtraction happens either way, so the caller restores the supplies.
    const double qs = querySupply ? *querySupply : 1.0;
    const double ts = targetSupply ? *targetSupply : 1.0;
    const double amount = std::min(qs, ts);
    if (querySupply)
        *querySupply -= amount;
    if (targetSupply)
        *targetSupply -= amount;
    (void)qa;
    return qs <= ts;
}

bool ABASI::VerifyComponentHit_RxnCentersAndTopology()
{
    const bool apart = m_target->m_reactantsAndProductsApart;
    AbasQuery& q = *m_curQuery;
    const vrMolOrMstSource& t = *m_target->m_source;
    const vrMolecule* m = &q.GetComponent();
    const bool withoutProducts = m_stepMolsWithoutProducts.count(m) != 0;
    const bool withoutReactants = m_productsWithoutReactants.count(m) != 0;
    // A component listed as lacking the other side has no partner to be compared with. One mapped
    // pair of its target component is enough here, provided that pair has no partner either or its
    // atoms meet the hit.
    if (apart && (withoutProducts || withoutReactants)) {
        int first = -1;
        for (int p = 0; p < q.m_depth && first < 0; ++p)
            first = q.m_pathTargetAtoms[static_cast<size_t>(p)];
        // One is added because the mapped pairs number components from 1 and use 0 for none.
        const int c = first >= 0 ? t.GetComponentOfAtom(first) + 1 : 0;
        vrSet all(q.m_numAtoms);
        all.Fill(q.m_numAtoms);
        const vrSet mapped = q.qToTa_All(all);
        for (const vrAbasMappedPair& pair : t.m_mappedPairs) {
            if (withoutProducts && static_cast<int>(pair.m_reactantComponent) == c) {
                if (pair.m_productComponent == 0 || pair.m_asReactant.Intersects(mapped))
                    return true;
            }
            if (withoutReactants && static_cast<int>(pair.m_productComponent) == c) {
                if (pair.m_reactantComponent == 0 || pair.m_asProduct.Intersects(mapped))
                    return true;
            }
        }
        return false;
    }
    return VerifyComponentHit_RxnCentersAndTopology(apart, true);
}

bool ABASI::VerifyEntireHit()
{
    for (const auto& q : m_queries) {
        if (!q->Check3dConstraints())
            return false;
        if (!q->Get3dConstraints().empty() && m_version <= 45) {
            const vrMoleculeOrReaction* drawn = m_target->m_source->ProduceMoleculeOrReaction();
            if (drawn && drawn->IsInAngstroms() == -1)
                return false;
        }
        // Each query fragment must be used up: an amount above 0 means that part of the query's
        // stoichiometry found no target.
        if (q->GetComponent().HasStoichiometry() && !m_independentFragments)
            for (double remaining : q->m_fragStoichiometry)
                if (remaining > 0)
                    return false;
        const vrMolOrMstSource& t = *m_target->m_source;
        for (int p = 0; p < q->m_depth; ++p) {
            const int qa = q->m_pathQueryAtoms[static_cast<size_t>(p)];
            const int ta = q->m_pathTargetAtoms[static_cast<size_t>(p)];
            const auto& range = q->m_ringBondRanges[static_cast<size_t>(qa)];
            // A lower bound of 0 or less is not tested here, and neither are implicit hydrogens,
            // which have no target atom to count at.
            if (range.first <= 0 || ta < 0)
                continue;
            // Counted once per target atom: a symmetric query checks the same atoms for every
            // automorphic mapping.
            int& ringBonds = m_targetRingBonds[static_cast<size_t>(ta)];
            if (ringBonds < 0) {
                ringBonds = 0;
                const vrSet& bonds = t.Alpha_AB(ta);
                for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                    ringBonds += t.BIsInRing(b);
            }
            if (ringBonds < range.first || ringBonds > range.second)
                return false;
        }
    }
    return true;
}

bool ABASI::VerifyEntireHit_AllFragmentsUsed()
{
    const vrMolOrMstSource& t = *m_target->m_source;
    // Gathers target atoms and bonds on the paths, widens both by what link nodes and AnyAtomOrH
    // atoms may absorb, then looks for leftovers. Bonds are checked apart from atoms: a three-atom
    // chain mapped on a three-membered ring uses each atom but leaves one bond, and fails.
    vrSet used(t.m_numAtoms);
    vrSet usedBonds(t.m_numBonds);
    for (const auto& q : m_queries) {
        for (int p = 0; p < q->m_depth; ++p) {
            const int ta = q->m_pathTargetAtoms[static_cast<size_t>(p)];
            if (ta >= 0)
                used.SetMem(ta);
        }
        for (int s = 0; s < q->m_bondDepth && s < q->m_numSteps; ++s) {
            const int tb = q->m_pathTargetBonds[static_cast<size_t>(s)];
            if (tb >= 0)
                usedBonds.SetMem(tb);
        }
    }
    for (const auto& q : m_queries) {
        for (int l = q->m_asLinkNodes.NextMem(-1); l >= 0; l = q->m_asLinkNodes.NextMem(l)) {
            const auto found = q->m_linkLumps.find(l);
            // Without chain atoms there is no region to grow, so the bonds around the target atoms
            // of the link node's neighbours are taken as used instead.
            if (found == q->m_linkLumps.end() || found->second.first.IsEmpty()) {
                usedBonds += t.Alpha_AB(q->qToTa_All(q->Alpha_AA(l)));
                continue;
            }
            vrSet region = found->second.first;
            vrSet wave = region;
            // Spreads from the chain into unused neighbours, so side branches of the chain belong
            // to the region. Adding each wave to the used set first keeps the spread from turning
            // back or entering mapped atoms.
            while (!wave.IsEmpty()) {
                used += wave;
                wave = t.Alpha_AA(wave) - used;
                region += wave;
            }
            const vrSet regionBonds = t.Alpha_AB(region);
            usedBonds += regionBonds;
            const vrSet inside = t.JoiningBonds(region);
            // Bonds that leave the region lead to atoms already used. A link node with 2
            // neighbours allows 2 of them; a third means the region is tied to the hit at one more
            // point than the query has.
            if ((regionBonds - inside).Count() > q->Natch(l))
                return false;
        }
        if (!q->m_asCouldBeH.IsEmpty()) {
            for (int p = 0; p < q->m_depth; ++p) {
                const int qa = q->m_pathQueryAtoms[static_cast<size_t>(p)];
                const int ta = q->m_pathTargetAtoms[static_cast<size_t>(p)];
                if (ta < 0 || q->AType(qa) != vrGenericTypes::AnyAtomOrH)
                    continue;
                // An AnyAtomOrH atom absorbs the unused atoms attached to its target atom,
                // together with their bonds; atoms already used bound the spread.
                vrSet reached(t.m_numAtoms);
                reached.SetMem(ta);
                vrSet wave = t.Alpha_AA(ta) - used;
                while (!wave.IsEmpty()) {
                    reached += wave;
                    wave = t.Alpha_AA(wave) - used - reached;
                }
                used += reached;
                usedBonds += t.Alpha_AB(reached);
            }
        }
    }

    const uint32_t flags = m_options.m_flags;
    // Leftovers are tolerated when both extra-fragment flags are set, the search is not exact and
    // the target is a reaction; even then just as separate pieces, not attached to the hit.
    const bool lenient = (flags & vrSearchOptions::m_fExtraFragments) &&
        (flags & vrSearchOptions::m_fExtraReactionFragments) && !(flags & vrSearchOptions::m_fExact) && t.IsRxn();
    vrSet left(t.m_numAtoms);
    for (int a = 0; a < t.m_numAtoms; ++a) {
        // Text objects and hydrogens bonded to something do not count as left over. A hydrogen
        // atom with no neighbour does.
        if (used.IsMem(a) || t.AType(a) == vrGenericTypes::Text || (t.AType(a) == 1 && t.Natch(a) > 0))
            continue;
        left.SetMem(a);
    }
    if (!m_targetStoichiometry.empty() && !m_independentFragments)
        for (size_t f = 0; f < m_targetStoichiometry.size(); ++f)
            if (m_targetStoichiometry[f] == 0)
                left -= m_targetFragAtoms[static_cast<int>(f)];
    if (!left.IsEmpty()) {
        if (!lenient || t.Alpha_AA(left).Intersects(used))
            return false;
    }
    vrSet leftBonds(t.m_numBonds);
    for (int b = 0; b < t.m_numBonds; ++b)
        if (!usedBonds.IsMem(b))
            leftBonds.SetMem(b);
    vrSet hydrogenBonds(t.m_numBonds);
    // A bonded hydrogen was excused above, so its bond has to be excused too, or the bond test
    // would refuse the hit.
    for (int a = 0; a < t.m_numAtoms; ++a)
        if (t.AType(a) == 1 && t.Natch(a) > 0)
            hydrogenBonds.SetMem(t.Alpha_AB(a).NextMem(-1));
    leftBonds -= hydrogenBonds;
    if (!m_targetStoichiometry.empty() && !m_independentFragments)
        for (size_t f = 0; f < m_targetStoichiometry.size(); ++f)
            if (m_targetStoichiometry[f] == 0)
                leftBonds -= t.JoiningBonds(m_targetFragAtoms[static_cast<int>(f)]);
    if (!leftBonds.IsEmpty()) {
        if (!lenient)
            return false;
        for (int b = leftBonds.NextMem(-1); b >= 0; b = leftBonds.NextMem(b))
            if (used.IsMem(t.GetAtm1(b)) || used.IsMem(t.GetAtm2(b)))
                return false;
    }
    return true;
}

// ---- 3D constraints ----

namespace {

// Target coordinates under the indices of the query: each query atom stands at the position of
// the target atom it is mapped to.
class MappedCoordinates : public vrCoordinateSource {
public:
    MappedCoordinates(const vrMolOrMstSource& target, const std::vector<int>& queryToTarget)
        : m_target(target)
        , m_map(queryToTarget)
    {
    }
    vrPoint2D GetXY(int atom) const override
    {
        const vrPoint3D& p = GetXYZ(atom);
        return vrPoint2D(p.x, p.y);
    }
    const vrPoint3D& GetXYZ(int atom) const override
    {
        // An atom out of range or not mapped gets m_origin, a placeholder; BasisMapped has to
        // refuse such atoms before a measurement relies on them.
        const int t = atom >= 0 && static_cast<size_t>(atom) < m_map.size() ? m_map[static_cast<size_t>(atom)] : -1;
        return t >= 0 ? m_target.GetCoordinates(t) : m_origin;
    }
    int GetNA() const override { return static_cast<int>(m_map.size()); }

private:
    // The target and the map are held by reference, so both must outlive this object.
    const vrMolOrMstSource& m_target;
    const std::vector<int>& m_map;
    vrPoint3D m_origin;
};

// Points, lines and planes of the hit: geometry objects of the query over the mapped atoms.
class vrCoordinateSource_Geom_Target : public vrCoordinateSource_Geom {
public:
    vrCoordinateSource_Geom_Target(const vrMolecule& query, const vrMolOrMstSource& target,
                                   const std::vector<int>& queryToTarget)
        : vrCoordinateSource_Geom(query.GetNA())
        , m_query(query)
        , m_coordinates(target, queryToTarget)
    {
        // Has to be done in the body, since the base is constructed before the member it is to
        // read from.
        SetSource(m_coordinates);
    }
    const vrAtom* GetAtom(int i) const override { return i >= 0 && i < m_query.GetNA() ? m_query.GetAtom(i) : nullptr; }

private:
    const vrMolecule& m_query;
    MappedCoordinates m_coordinates;
};

}  // namespace

// Every plain atom a geometry object rests on, through nested objects; false when one of them
// is not mapped (its point would be made up).
static bool BasisMapped(const vrMolecule& query, int atom, const std::vector<int>& map, int depth)
{
    // The depth limit ends the recursion if geometry objects refer to each other in a circle; such
    // a basis counts as not mapped.
    if (atom < 0 || atom >= query.GetNA() || depth > 16)
        return false;
    const auto* geom = dynamic_cast<const vrGeom3d*>(query.GetAtom(atom));
    if (!geom)
        return map[static_cast<size_t>(atom)] >= 0;
    const vrSet refs = geom->FindAtomsReferenced();
    for (int r = refs.NextMem(-1); r >= 0; r = refs.NextMem(r))
        if (!BasisMapped(query, r, map, depth + 1))
            return false;
    return true;
}

bool AbasQuery::Check3dConstraints() const
{
    const std::vector<vrConstraint>& constraints = Get3dConstraints();
    if (constraints.empty())
        return true;
    const vrMolOrMstSource& t = T();
    // Geometry is measured on target coordinates under query atom numbers, so the points, lines
    // and planes defined in the query can be evaluated without translating their references. The
    // limits are inclusive at both ends.
    std::vector<int> map;
    Get_Q_To_T_AtomMap(map);
    vrCoordinateSource_Geom_Target geometry(*m_molecule, t, map);
    auto inRange = [](double value, const vrConstraint& c) { return value >= c.GetMin() && value <= c.GetMax(); };
    auto lineOf = [&](int i) {
        const vrSegment s = geometry.GetLine(i);
        vrLine line{s.start, s.end - s.start};
        line.direction.Normalize();
        return line;
    };
    auto length = [](const vrPoint3D& v) { return std::sqrt(qk::Dot(v, v)); };
    auto mappedSet = [&](const vrSet& atoms) {
        vrSet out(t.m_numAtoms);
        for (int a = atoms.NextMem(-1); a >= 0 && a < m_numAtoms; a = atoms.NextMem(a))
            if (map[static_cast<size_t>(a)] >= 0)
                out.SetMem(map[static_cast<size_t>(a)]);
        return out;
    };
    auto fragmentOf = [&](int atom) {
        vrSet frag = t.GetAtomsInAtomsFrag(atom);
        frag.SetMem(atom);
        return frag;
    };

    for (const vrConstraint& c : constraints) {
        const int type = c.GetType();
        const int used = vrConstraint::NumAtomsDefined(type);
        if (type == vrConstraint::kAtomSet1 || type == vrConstraint::kAtomSet2) {
            const vrSet targets = mappedSet(c.GetAtoms());
            // kAtomSet1 wants the mapped atoms together in one target fragment, kAtomSet2 wants
            // them in different ones. Atoms 4 and 9 in one fragment pass the first and fail the
            // second. Atoms that are not mapped are left out.
            if (type == vrConstraint::kAtomSet1) {
                const int first = targets.NextMem(-1);
                if (first >= 0 && !fragmentOf(first).Contains(targets))
                    return false;
            } else {
                for (int a = targets.NextMem(-1); a >= 0; a = targets.NextMem(a))
                    if (fragmentOf(a).IntersectionSize(targets) > 1)
                        return false;
            }
            continue;
        }
        bool mapped = true;
        for (int k = 0; k < used && k < 4; ++k)
            mapped = mapped && BasisMapped(*m_molecule, c.GetBasis(k), map, 0);
        if (!mapped)
            return false;
        const int b0 = c.GetBasis(0), b1 = c.GetBasis(1), b2 = c.GetBasis(2), b3 = c.GetBasis(3);
        switch (type) {
        case vrConstraint::kDistancePointPoint: {
            const vrPoint3D d = geometry.GetPoint(b0) - geometry.GetPoint(b1);
            const double squared = qk::Dot(d, d);
            // Compared as squares to spare the root: limits 2 and 3 become 4 and 9, and a distance
            // of 2.5 gives 6.25 and passes.
            if (squared < c.GetMin() * c.GetMin() || squared > c.GetMax() * c.GetMax())
                return false;
            break;
        }
        case vrConstraint::kDistancePointLine:
            if (!inRange(length(vrPointToLine3D(geometry.GetPoint(b0), lineOf(b1))), c))
                return false;
            break;
        case vrConstraint::kDistancePointPlane:
            if (!inRange(length(vrPointToPlane(geometry.GetPoint(b0), geometry.GetPlane(b1))), c))
                return false;
            break;
        case vrConstraint::kAnglePointPointPoint:
            if (!inRange(vrAtoAtoA_Angle(geometry.GetPoint(b0), geometry.GetPoint(b1), geometry.GetPoint(b2)), c))
                return false;
            break;
        case vrConstraint::kAngleLineLine:
            if (!inRange(vrLineToLine_Angle(lineOf(b0).direction, lineOf(b1).direction), c))
                return false;
            break;
        case vrConstraint::kAnglePlanePlane:
            if (!inRange(vrLineToLine_Angle(geometry.GetPlane(b0).normal, geometry.GetPlane(b1).normal), c))
                return false;
            break;
        case vrConstraint::kDihedral: {
            double angle = 0;
            vrDihedral(geometry.GetPoint(b0), geometry.GetPoint(b1), geometry.GetPoint(b2), geometry.GetPoint(b3),
                       angle);
            // The sign is dropped, so -60 and 60 meet the same limits.
            if (!inRange(std::fabs(angle), c))
                return false;
            break;
        }
        case vrConstraint::kExclusionSphere: {
            const vrPoint3D centre = geometry.GetPoint(b0);
            const vrSet excluded = mappedSet(c.GetAtoms());
            vrSet candidates(t.m_numAtoms);
            if (c.GetIgnoreUnconnectedAtoms()) {
                // With unconnected atoms ignored, just the target fragment around the centre is
                // searched. A centre that is a geometry object may have no target atom of its own,
                // so the first mapped atom of its query fragment leads there. If none is found the
                // set stays empty and the constraint holds.
                int anchor = b0 >= 0 && b0 < m_numAtoms ? map[static_cast<size_t>(b0)] : -1;
                if (anchor < 0 && b0 >= 0 && b0 < m_numAtoms) {
                    const vrSet& queryFrag = GetAtomsInAtomsFrag(b0);
                    for (int a = queryFrag.NextMem(-1); a >= 0 && anchor < 0; a = queryFrag.NextMem(a))
                        anchor = map[static_cast<size_t>(a)];
                }
                if (anchor >= 0)
                    candidates = fragmentOf(anchor);
            } else if (t.m_numAtoms > 0) {
                candidates.FillRange(0, t.m_numAtoms - 1);
            }
            candidates -= excluded;
            const double low = c.GetMin() * c.GetMin(), high = c.GetMax() * c.GetMax();
            for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a)) {
                const vrPoint3D d = t.GetCoordinates(a) - centre;
                const double squared = qk::Dot(d, d);
                // The sphere is a shell: one candidate atom not listed in the constraint, at a
                // distance from minimum to maximum, is enough to fail.
                if (squared >= low && squared <= high)
                    return false;
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// ---- Reaction centres of a component ----

bool RxnCenterMarksAgree(int queryMark, int targetMark)
{
    // Marks agree when equal or when either is 7. The relation is not symmetric: a query mark 4
    // accepts target 0, but a query mark 0 refuses target 4, so the arguments must not be swapped.
    if (queryMark == targetMark || queryMark == 7 || targetMark == 7 || queryMark > 6)
        return true;
    switch (queryMark) {
    case 1:
        return targetMark != 0;
    case 2:
    case 3:
        return targetMark == 1 || targetMark == 5;
    case 4:
        return targetMark == 0;
    case 5:
        return targetMark >= 1 && targetMark <= 3;
    case 6:
        return targetMark == 0 || targetMark == 1;
    default:
        return false;
    }
}

bool AbasQuery::RxnCtrAtomsSound(const vrSet& queryAtoms, const vrSet& targetAtoms) const
{
    // One shared atom is enough; the centre need not be covered in full. No query atoms means no
    // demand.
    return queryAtoms.IsEmpty() || qToTa_All(queryAtoms).Intersects(targetAtoms);
}

bool AbasQuery::RxnCtrBondsSound(const std::vector<vrRxnCenterMark>& queryMarks,
                                 const std::vector<vrRxnCenterMark>& targetMarks) const
{
    if (queryMarks.empty())
        return true;
    const vrMolOrMstSource& t = T();
    const bool exact = m_options.Has(vrSearchOptions::m_fExact);
    std::vector<int> atomMap;
    Get_Q_To_T_AtomMap(atomMap);
    auto targetMark = [&](int tb) {
        // A bond without an entry reads as 7, which agrees with any query mark in the normal
        // search and with 7 or 0 in an exact one.
        return tb >= 0 && static_cast<size_t>(tb) < targetMarks.size() ? targetMarks[static_cast<size_t>(tb)] : 7;
    };
    for (int s = 0; s < m_bondDepth && s < m_numSteps; ++s) {
        const int qb = m_stepQueryBonds[static_cast<size_t>(s)];
        if (qb < 0 || static_cast<size_t>(qb) >= queryMarks.size() || m_bsIgnorableH.IsMem(qb))
            continue;
        const int q = queryMarks[static_cast<size_t>(qb)];
        if (exact) {
            const int tb = m_pathTargetBonds[static_cast<size_t>(s)];
            if (tb < 0) {
                if (q != 0)
                    return false;
                continue;
            }
            const int tm = targetMark(tb);
            // Exact search wants equal marks, but treats 7 and 0 as the same: query 7 against
            // target 0 passes, query 1 against target 7 does not.
            if (!(q == tm || (q == 7 && tm == 0) || (q == 0 && tm == 7)))
                return false;
            continue;
        }
        const int a1 = atomMap[static_cast<size_t>(GetAtm1(qb))];
        const int a2 = atomMap[static_cast<size_t>(GetAtm2(qb))];
        if (a1 < 0 || a2 < 0)
            continue;
        const int tb = t.FindBond(a1, a2);
        if (tb < 0 || (m_version <= 75 && (t.IsIntermediateAtom(a1) || t.IsIntermediateAtom(a2))))
            continue;
        if (!RxnCenterMarksAgree(q, targetMark(tb)))
            return false;
    }
    return true;
}

bool ABASI::VerifyComponentHit_RxnCentersAndTopology(bool checkCentres, bool strict)
{
    if ((!checkCentres && !strict) || !m_queryReaction || m_queryReaction->GetCenters().empty())
        return true;
    const vrMolOrMstSource& t = *m_target->m_source;
    const vrMolecule* m = &m_curQuery->GetComponent();
    auto queryOf = [&](const vrMolecule* component) -> const AbasQuery* {
        for (const auto& q : m_queries)
            if (&q->GetComponent() == component)
                return q.get();
        return nullptr;
    };
    auto isMatched = [&](const vrMolecule* component) {
        for (int k = 0; k < m_curQueryIndex; ++k)
            if (&m_queries[static_cast<size_t>(k)]->GetComponent() == component)
                return true;
        return false;
    };
    auto targetComponent = [&](const AbasQuery* q) {
        if (!q)
            return 0;
        for (int p = 0; p < q->m_depth; ++p) {
            const int a = q->m_pathTargetAtoms[static_cast<size_t>(p)];
            if (a >= 0)
                return t.GetComponentOfAtom(a) + 1;
        }
        return 0;
    };
    bool found = false, sound = false;
    for (const vrReaction::OneReactionCenter& centre : m_queryReaction->GetCenters()) {
        const vrMolecule* r = centre.m_reactant.m_component;
        const vrMolecule* p = centre.m_product.m_component;
        const AbasQuery* rq = queryOf(r);
        const AbasQuery* pq = queryOf(p);
        if (!rq || !pq)
            continue;
        // Both sides of the centre are known now: the current component is one and the other was
        // matched earlier. The two target components must form a mapped pair with the same m_noGo,
        // or a strict check fails.
        if ((m == r && isMatched(p)) || (m == p && isMatched(r))) {
            const int rc = targetComponent(rq);
            const int pc = targetComponent(pq);
            const vrAbasMappedPair* pair = nullptr;
            for (const vrAbasMappedPair& candidate : t.m_mappedPairs)
                if (static_cast<int>(candidate.m_reactantComponent) == rc &&
                    static_cast<int>(candidate.m_productComponent) == pc && candidate.m_noGo == centre.m_noGo) {
                    pair = &candidate;
                    break;
                }
            if (!pair) {
                if (strict)
                    return false;
                continue;
            }
            found = true;
            if (checkCentres) {
                if (!rq->RxnCtrAtomsSound(centre.m_reactant.m_atoms, pair->m_asReactant) ||
                    !pq->RxnCtrAtomsSound(centre.m_product.m_atoms, pair->m_asProduct) ||
                    !rq->RxnCtrBondsSound(centre.m_reactant.m_marks, pair->m_bondMarks) ||
                    !pq->RxnCtrBondsSound(centre.m_product.m_marks, pair->m_bondMarks))
                    return false;
                sound = true;
            }
        } else if (checkCentres && !sound) {
            // The other side is not matched yet, so a mapped pair containing the current target
            // component will do for now; the two-sided test follows when the partner's turn comes.
            // One sound pair across the centres is enough, hence the test of sound.
            const bool reactantSide = m == r && !isMatched(p);
            const bool productSide = m == p && !isMatched(r);
            if (!reactantSide && !productSide)
                continue;
            found = true;
            const int c = targetComponent(m_curQuery);
            for (const vrAbasMappedPair& candidate : t.m_mappedPairs) {
                if (reactantSide && static_cast<int>(candidate.m_reactantComponent) == c &&
                    m_curQuery->RxnCtrAtomsSound(centre.m_reactant.m_atoms, candidate.m_asReactant) &&
                    m_curQuery->RxnCtrBondsSound(centre.m_reactant.m_marks, candidate.m_bondMarks))
                    sound = true;
                if (productSide && static_cast<int>(candidate.m_productComponent) == c &&
                    m_curQuery->RxnCtrAtomsSound(centre.m_product.m_atoms, candidate.m_asProduct) &&
                    m_curQuery->RxnCtrBondsSound(centre.m_product.m_marks, candidate.m_bondMarks))
                    sound = true;
            }
        }
    }
    // No centre that concerns this component means no objection. Failure here needs a centre that
    // was looked at and no sound pair for any of them.
    return !(checkCentres && found && !sound);
}
