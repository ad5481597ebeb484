// Checks that cannot be made atom by atom: link-node paths, stoichiometry of fragment hits,
// reaction centres of a component, and, for full-structure searches, that nothing of the target
// is left over.

#include "ABASI.h"

#include "vrConstraint.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrTautomerAnalysis.h"

#include "qkTimer.h"

#include <algorithm>

// ---- Link nodes ----

namespace {

struct LinkNodePathInfo {
    int m_linkNode;
    int m_firstBond;  // query bond to the first neighbour
    int m_secondBond;  // query bond to the second neighbour
    int m_goal;  // target atom of the second neighbour
    int m_end;  // current end of the path
    vrSet m_candidates;
    vrSet m_visited;
};

}  // namespace

static bool FindLinkNodePath_T(const AbasQuery& q, LinkNodePathInfo& info, std::vector<int>& path,
                               qkTimeout_Base* timeout)
{
    const vrMolOrMstSource& t = q.T();
    if (timeout && !timeout->KeepGoing(false))
        return false;
    auto range = q.LinkNodeRepeatCount(info.m_linkNode);
    if (range.first < 0 || range.first == kvrUnsetRange)
        range = {0, 999};
    const int k = static_cast<int>(path.size());
    if (info.m_candidates.IsMem(info.m_goal)) {
        if (k >= range.first && (k > 0 || info.m_candidates.Count() == 1)) {
            const int bond = t.FindBond(info.m_end, info.m_goal);
            if (bond >= 0 && q.BondMatch(info.m_secondBond, bond))
                return true;
        }
        info.m_candidates.SetMem(info.m_goal, false);
    }
    if (k >= range.second)
        return false;
    path.push_back(-1);
    const vrSet candidates = info.m_candidates;
    for (int c = candidates.NextMem(-1); c >= 0; c = candidates.NextMem(c)) {
        if (k == 0) {
            const int bond = t.FindBond(info.m_end, c);
            if (bond < 0 || !q.BondMatch(info.m_firstBond, bond))
                continue;
        }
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
    auto& lump = m_linkLumps[linkNode];
    lump.first.EmptyAndResize(t.m_numAtoms);
    lump.second.EmptyAndResize(t.m_numBonds);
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
    // Reaction-centre checks apply only when the target keeps reactant and product atoms apart,
    // which needs the reaction-centre switches.
    if (!m_target->m_reactantsAndProductsApart)
        return true;
    AbasQuery& q = *m_curQuery;
    const vrMolOrMstSource& t = *m_target->m_source;
    const vrMolecule* m = &q.GetComponent();
    const bool withoutProducts = m_stepMolsWithoutProducts.count(m) != 0;
    const bool withoutReactants = m_productsWithoutReactants.count(m) != 0;
    if (withoutProducts || withoutReactants) {
        int first = -1;
        for (int p = 0; p < q.m_depth && first < 0; ++p)
            first = q.m_pathTargetAtoms[static_cast<size_t>(p)];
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
    return true;
}

bool ABASI::VerifyEntireHit()
{
    for (const auto& q : m_queries) {
        // 3D constraints need the geometry of the hit; a query carrying them finds nothing here.
        if (!q->Get3dConstraints().empty())
            return false;
        if (q->GetComponent().HasStoichiometry() && !m_independentFragments)
            for (double remaining : q->m_fragStoichiometry)
                if (remaining > 0)
                    return false;
        const vrMolOrMstSource& t = *m_target->m_source;
        for (int p = 0; p < q->m_depth; ++p) {
            const int qa = q->m_pathQueryAtoms[static_cast<size_t>(p)];
            const int ta = q->m_pathTargetAtoms[static_cast<size_t>(p)];
            const auto& range = q->m_ringBondRanges[static_cast<size_t>(qa)];
            if (range.first <= 0 || ta < 0)
                continue;
            int ringBonds = 0;
            const vrSet& bonds = t.Alpha_AB(ta);
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                ringBonds += t.BIsInRing(b);
            if (ringBonds < range.first || ringBonds > range.second)
                return false;
        }
    }
    return true;
}

bool ABASI::VerifyEntireHit_AllFragmentsUsed()
{
    const vrMolOrMstSource& t = *m_target->m_source;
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
            if (found == q->m_linkLumps.end() || found->second.first.IsEmpty()) {
                usedBonds += t.Alpha_AB(q->qToTa_All(q->Alpha_AA(l)));
                continue;
            }
            vrSet region = found->second.first;
            vrSet wave = region;
            while (!wave.IsEmpty()) {
                used += wave;
                wave = t.Alpha_AA(wave) - used;
                region += wave;
            }
            const vrSet regionBonds = t.Alpha_AB(region);
            usedBonds += regionBonds;
            const vrSet inside = t.JoiningBonds(region);
            if ((regionBonds - inside).Count() > q->Natch(l))
                return false;
        }
        if (!q->m_asCouldBeH.IsEmpty()) {
            for (int p = 0; p < q->m_depth; ++p) {
                const int qa = q->m_pathQueryAtoms[static_cast<size_t>(p)];
                const int ta = q->m_pathTargetAtoms[static_cast<size_t>(p)];
                if (ta < 0 || q->AType(qa) != vrGenericTypes::AnyAtomOrH)
                    continue;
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
    const bool lenient = (flags & vrSearchOptions::m_fExtraFragments) &&
        (flags & vrSearchOptions::m_fExtraReactionFragments) && !(flags & vrSearchOptions::m_fExact) && t.IsRxn();
    vrSet left(t.m_numAtoms);
    for (int a = 0; a < t.m_numAtoms; ++a) {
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

bool ABASI::CheckTautomericRegions()
{
    // Substructure searches match tautomeric bonds freely in the bond test; the region-by-region
    // comparison of exact and full-structure searches is not made here.
    return true;
}
