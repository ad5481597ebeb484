// Tautomer-tolerant matching: once a fragment is mapped, whether the differences in hydrogens
// and bond orders can be explained by moving hydrogens, charges and bond orders inside the
// target's tautomeric regions or cyclically alternating systems.

#include "AbasQuery.h"

#include "vrMolecule.h"
#include "vrTautomerAnalysis.h"
#include "vrTautomericRegion.h"

#include <algorithm>
#include <cstdlib>

// ---- Tautomer tolerance ----

namespace {

// Bond orders of a set of bonds, as double, single and other. The counts are also used as
// differences and may then be negative.
struct RegionComposition {
    int m_nDb = 0;
    int m_nSb = 0;
    int m_nOther = 0;
};

// Adds to the composition it is given and does not reset it. It returns false when some bond is
// neither single, dative, multiple nor delocalized, but still counts the remaining bonds.
bool TallyTautomericRegion(const vrMolOrMstSource& source, const vrSet& bonds, RegionComposition& composition)
{
    bool ok = true;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const int code = source.BType(b);
        if (code == vrBondCodes::Single || code == vrBondCodes::Dative)
            ++composition.m_nSb;
        else if (code >= vrBondCodes::Double && code <= vrBondCodes::Quadruple)
            composition.m_nDb += code - 1;
        else {
            ++composition.m_nOther;
            ok = ok && code == vrBondCodes::Deloc;
        }
    }
    return ok;
}

// The region holding the component: the last target region with its first bond, else the
// cyclically alternating system around it. 0 when it holds the whole component.
int IdentifyMismatchRegion_T(vrSet& remaining, vrSet& component, RegionComposition& composition, vrSet& regionBonds,
                             int& regionIndex, const vrMolOrMstSource& t, const vrSet& alternating,
                             const std::vector<vrTautomericRegion>& regions)
{
    const int first = component.NextMem(-1);
    regionIndex = -1;
    // Searching from the back means that the last region wins where several hold the bond.
    for (int r = static_cast<int>(regions.size()) - 1; r >= 0; --r)
        if (regions[static_cast<size_t>(r)].m_bsDelocalized.IsMem(first)) {
            regionIndex = r;
            break;
        }
    if (regionIndex >= 0) {
        const vrTautomericRegion& region = regions[static_cast<size_t>(regionIndex)];
        regionBonds = region.m_bsDelocalized;
        composition = {region.m_nDb, region.m_nSb, 0};
    } else {
        vrSet outside(t.m_numBonds);
        if (t.m_numBonds > 0)
            outside.FillRange(0, t.m_numBonds - 1);
        // Everything that is not alternating is passed to Path_BB as outside, so that the system
        // is gathered from alternating bonds.
        outside -= alternating;
        regionBonds = alternating.IsMem(first) ? t.Path_BB(first, outside) : vrSet(t.m_numBonds);
        regionBonds.SetMem(first);
        // If the first bond does not alternate, this leaves the set empty. The containment test
        // below then fails and the mismatch counts as unexplained.
        regionBonds &= alternating;
        const int n = regionBonds.Count();
        // Six alternating bonds give 3 double and 3 single. With an odd number the spare bond
        // counts as single, so 5 give 2 and 3.
        composition = {n / 2, n - n / 2, 0};
    }
    if (!regionBonds.Contains(component))
        return -1;
    // Other mismatches in the same region join this component, so that they are balanced together
    // and not taken up again by the caller's loop.
    const vrSet more = remaining & regionBonds;
    component += more;
    remaining -= more;
    return 0;
}

// Works out which bond orders the region leaves for the component. The result is the region's
// total minus what its other bonds hold, and the accumulator collects the slack from unmatched
// bonds next to the component. It returns false if a bond there cannot be tallied.
bool ComputeMismatchRegion_T(RegionComposition& result, RegionComposition& accumulator, const vrMolOrMstSource& t,
                             int regionIndex, const vrSet& queryRest, const vrSet& targetRest, const vrSet& unmatched,
                             const vrSet& component, const RegionComposition& regionComposition,
                             const RegionComposition& unmatchedComposition)
{
    // With nothing else in the region, the component has the region's whole composition to itself.
    if (queryRest.IsEmpty() && unmatched.IsEmpty()) {
        result = regionComposition;
        return true;
    }
    const int n = component.Count();
    // An even number of bonds in a cyclically alternating system splits evenly whichever way the
    // orders alternate, so the rest need not be tallied.
    if (regionIndex == -1 && n % 2 == 0) {
        result.m_nDb = n / 2;
        result.m_nSb = n / 2;
        return true;
    }
    RegionComposition rest;
    if (!TallyTautomericRegion(t, targetRest, rest))
        return false;
    vrSet edge = unmatched & t.Alpha_BB(component);
    while (!edge.IsEmpty()) {
        const int x = edge.NextMem(-1);
        vrSet outside(t.m_numBonds);
        if (t.m_numBonds > 0)
            outside.FillRange(0, t.m_numBonds - 1);
        outside -= unmatched;
        // Edge bonds that hang together through unmatched bonds form one piece. Each pass removes
        // at least x from the edge, so the loop ends.
        vrSet piece = t.Path_BB(x, outside) & edge;
        piece.SetMem(x);
        RegionComposition c;
        if (!TallyTautomericRegion(t, piece, c))
            return false;
        // A piece lends at most one double and one single bond, however many it holds.
        accumulator.m_nDb += std::min(c.m_nDb, 1);
        accumulator.m_nSb += std::min(c.m_nSb, 1);
        accumulator.m_nOther += c.m_nOther;
        edge -= piece;
    }
    // A region with 3 double and 3 single bonds, less 1 and 1 in the rest and 0 and 1 unmatched,
    // leaves 2 double and 1 single.
    result.m_nDb = regionComposition.m_nDb - rest.m_nDb - unmatchedComposition.m_nDb;
    result.m_nSb = regionComposition.m_nSb - rest.m_nSb - unmatchedComposition.m_nSb;
    result.m_nOther = regionComposition.m_nOther - rest.m_nOther - unmatchedComposition.m_nOther;
    return true;
}

// Says whether shortfalls remain once the other bonds have filled in, first for doubles and then
// for singles. With -1, -1 and 2 both are covered. With -1, -1 and 1 the doubles use up the spare
// one and the singles fail. A surplus of doubles does not help the singles.
bool TripleFails(int db, int sb, int other)
{
    if (db < 0 && other + db < 0)
        return true;
    const int otherAfter = db < 0 ? other + db : other;
    return sb < 0 && otherAfter + sb < 0;
}

}  // namespace

// Runs on the mapping of the current fragment and stops at the first stage that fails. The
// hydrogen stages apply to every search. Stage 3 is for exact and full-structure searches and can
// accept by itself, while other searches go straight to stage 4.
bool AbasQuery::CheckTautomericRegions()
{
    const vrMolOrMstSource& t = T();
    const std::vector<vrTautomericRegion>& queryRegions = GetTautomericRegions();
    const std::vector<vrTautomericRegion>& targetRegions = t.GetTautomericRegions();
    auto target = [&](int q) { return TargetOfQueryAtomInFragment(q); };
    vrSet simpleH(m_numAtoms);
    for (int h = m_asExplicitH.NextMem(-1); h >= 0; h = m_asExplicitH.NextMem(h))
        if (Natch(h) == 1 && IsSimpleHydrogen(h))
            simpleH.SetMem(h);
    auto targetHydrogens = [&](int d) {
        vrSet out(t.m_numAtoms);
        const vrSet& around = t.Alpha_AA(d);
        for (int n = around.NextMem(-1); n >= 0; n = around.NextMem(n))
            if (t.AType(n) == 1)
                out.SetMem(n);
        return out;
    };
    // Drops query hydrogens that implicit target hydrogens account for.
    auto dropImplicit = [&](vrSet& hq, int n, const vrSet* ht) {
        for (int h = hq.NextMem(-1); h >= 0 && n > 0; h = hq.NextMem(h)) {
            // With ht given, dropping stops once the query hydrogens no longer outnumber the
            // explicit target ones. With 3 query hydrogens that can match implicit ones, 1
            // explicit and 4 implicit on the target, two are dropped and one is left to match.
            if (ht && hq.Count() <= ht->Count())
                break;
            if (DoesQueryAtomMatchImplicitHydrogen(h, m_isotopeTests, m_strictAbundance)) {
                hq.SetMem(h, false);
                --n;
            }
        }
    };

    // Stage 1: atoms outside the query regions.
    if (!simpleH.IsEmpty()) {
        vrSet carriers(m_numAtoms);
        for (int h = simpleH.NextMem(-1); h >= 0; h = simpleH.NextMem(h))
            if (target(Aatch(h, 0)) >= 0)
                carriers.SetMem(Aatch(h, 0));
        // Focal atoms of a region are left to stage 2, because their hydrogens may sit elsewhere
        // in the region.
        for (const vrTautomericRegion& r : queryRegions)
            carriers -= r.m_asFocal;
        for (int c = carriers.NextMem(-1); c >= 0; c = carriers.NextMem(c)) {
            const int d = target(c);
            vrSet hq = Alpha_AA(c) & simpleH;
            vrSet ht = targetHydrogens(d);
            // A target hydrogen already mapped to another neighbour of the carrier is taken out,
            // so it cannot serve twice.
            const vrSet others = Alpha_AA(c) - simpleH;
            for (int o = others.NextMem(-1); o >= 0; o = others.NextMem(o))
                if (target(o) >= 0)
                    ht.SetMem(target(o), false);
            dropImplicit(hq, t.NumImplicitHydrogens(d), nullptr);
            if (!AtomsMatch(hq, ht))
                return false;
        }
    }

    // Stage 2: hydrogens pooled over each query region. A mobile hydrogen may sit on any atom of
    // its region (the NH of 2-pyridone is the OH of 2-hydroxypyridine), so only the region's
    // total is compared.
    vrSet fragmentTargets(t.m_numAtoms);
    for (int p = m_fragStartPos; p < m_depth; ++p)
        if (m_pathTargetAtoms[static_cast<size_t>(p)] >= 0)
            fragmentTargets.SetMem(m_pathTargetAtoms[static_cast<size_t>(p)]);
    for (const vrTautomericRegion& r : queryRegions) {
        // An unmapped first focal atom is taken to mean that the region is not part of this
        // fragment.
        const int first = r.m_asFocal.NextMem(-1);
        if (first < 0 || target(first) < 0)
            continue;
        vrSet hq(m_numAtoms), ht(t.m_numAtoms);
        int n = 0;
        for (int b = r.m_asFocal.NextMem(-1); b >= 0; b = r.m_asFocal.NextMem(b)) {
            const int e = target(b);
            if (e < 0)
                continue;
            hq += Alpha_AA(b) & simpleH;
            // Hydrogens that the path itself has mapped are spoken for and do not enter the pool.
            ht += targetHydrogens(e) - fragmentTargets;
            n += t.NumImplicitHydrogens(e);
        }
        dropImplicit(hq, n, &ht);
        if (!hq.IsEmpty() && !AtomsMatch(hq, ht))
            return false;
    }

    // Stage 3: region correspondence in exact and full-structure searches.
    const uint32_t flags = m_options.m_flags;
    const vrSet& queryTautomericBonds = m_molecule->GetTautomerAnalysis(true)->AllTautomericBonds();
    bool stage4 = !(flags & (vrSearchOptions::m_fExact | vrSearchOptions::m_fFullStructure));
    if (!stage4) {
        // Differing region counts rule out a match, except where extra fragments are allowed in a
        // search that is not exact, where the target is a reaction, or where any-or-list bonds lie
        // among the query's tautomeric bonds.
        if (queryRegions.size() != targetRegions.size() &&
            !((flags & vrSearchOptions::m_fExtraFragments) && !(flags & vrSearchOptions::m_fExact)) && !t.IsRxn() &&
            !m_bsAnyOrList.Intersects(queryTautomericBonds))
            return false;
        for (int k = static_cast<int>(queryRegions.size()) - 1; k >= 0; --k) {
            const vrTautomericRegion& qr = queryRegions[static_cast<size_t>(k)];
            const int first = qr.m_asFocal.NextMem(-1);
            const int g = first >= 0 ? target(first) : -1;
            if (g < 0)
                continue;
            const vrTautomericRegion* tr = nullptr;
            for (int j = static_cast<int>(targetRegions.size()) - 1; j >= 0 && !tr; --j)
                if (targetRegions[static_cast<size_t>(j)].m_asFocal.IsMem(g))
                    tr = &targetRegions[static_cast<size_t>(j)];
            if (!tr) {
                // With an any-or-list bond the target need not show a region here, so the decision
                // is left to the bond balance of stage 4.
                if (qr.m_bsDelocalized.Intersects(m_bsAnyOrList)) {
                    stage4 = true;
                    continue;
                }
                return false;
            }
            const bool chargeTolerant =
                (flags & (vrSearchOptions::m_fChargedHeteroatomsHit | vrSearchOptions::m_fChargedCarbonsHit)) &&
                !(flags & vrSearchOptions::m_fExact);
            if (tr->m_nChg != qr.m_nChg && !chargeTolerant)
                return false;
            // A difference in m_nMig must be covered by a difference in the size of the charge.
            // With equal charges, 1 against 2 fails. With charges 0 and -1 under a tolerant
            // search, 1 against 0 passes. The focal atoms must also map exactly onto those of the
            // target region.
            if (std::abs(std::abs(tr->m_nChg) - std::abs(qr.m_nChg)) < std::abs(tr->m_nMig - qr.m_nMig) ||
                !(qToTa_Frag(qr.m_asFocal) == tr->m_asFocal))
                return false;
        }
        if (!stage4)
            return true;
    }

    // Stage 4: hydrogen totals and bond mismatches, with the bond test strict.
    struct StrictBonds {
        // Switches m_tautomeric off so that BondMatch below reports real differences in bond
        // order. The destructor puts the earlier value back on each of the many returns.
        bool& flag;
        bool saved;
        explicit StrictBonds(bool& f)
            : flag(f)
            , saved(f)
        {
            flag = false;
        }
        ~StrictBonds() { flag = saved; }
    } strict(m_tautomeric);

    vrSet matched(t.m_numBonds), mismatched(t.m_numBonds);
    std::vector<int> queryBondOfTarget(static_cast<size_t>(t.m_numBonds), -1);
    for (int s = m_fragStartStep; s < m_bondDepth && s < m_numSteps; ++s) {
        const int tb = m_pathTargetBonds[static_cast<size_t>(s)];
        const int qb = m_stepQueryBonds[static_cast<size_t>(s)];
        // Jumps have no query bond and are skipped here.
        if (tb < 0 || qb < 0)
            continue;
        matched.SetMem(tb);
        queryBondOfTarget[static_cast<size_t>(tb)] = qb;
        if (t.BType(tb) != BType(qb) && !BondMatch(qb, tb))
            mismatched.SetMem(tb);
    }
    // The reference keeps the temporary alive, so a fragment number out of range simply gives an
    // empty list and no demands.
    const auto& requirements =
        m_curFragmentNumber >= 0 && static_cast<size_t>(m_curFragmentNumber) < m_fragHydrogens.size()
        ? m_fragHydrogens[static_cast<size_t>(m_curFragmentNumber)]
        : std::vector<std::pair<int, int>>();
    // Needs and supplies are summed over the region, so a hydrogen required on one focal atom may
    // be found on another.
    for (const vrTautomericRegion& r : queryRegions) {
        int have = 0, need = 0;
        for (int b = r.m_asFocal.NextMem(-1); b >= 0; b = r.m_asFocal.NextMem(b)) {
            const int e = target(b);
            if (e < 0)
                continue;
            have += t.TotalNumHydrogens(e);
            for (const auto& [atom, count] : requirements)
                if (atom == b)
                    need += count;
        }
        if (have < need)
            return false;
    }
    if (mismatched.IsEmpty())
        return true;

    const vrSet alternating = t.GetCyclicallyAlternatingBonds();
    vrSet remaining = mismatched;
    while (!remaining.IsEmpty()) {
        vrSet component(t.m_numBonds);
        component.SetMem(remaining.NextMem(-1));
        // Grows the component by adjacent mismatched bonds until a round adds nothing new. The
        // component's own bonds are still in remaining, so they have to be subtracted for the loop
        // to end.
        for (vrSet grow = component; !grow.IsEmpty();) {
            grow = t.Alpha_BB(component) & remaining;
            grow -= component;
            component += grow;
        }
        remaining -= component;
        vrSet regionBonds;
        RegionComposition regionComposition;
        int regionIndex = -1;
        if (IdentifyMismatchRegion_T(remaining, component, regionComposition, regionBonds, regionIndex, t, alternating,
                                     targetRegions) != 0)
            return false;
        vrSet queryComponent(m_numBonds);
        for (int tb = component.NextMem(-1); tb >= 0; tb = component.NextMem(tb))
            if (queryBondOfTarget[static_cast<size_t>(tb)] >= 0)
                queryComponent.SetMem(queryBondOfTarget[static_cast<size_t>(tb)]);
        // An atom in m_asNoHydrogens may not take part in a shift, so a mismatch at its bonds is
        // final.
        if (Alpha_BA(queryComponent).Intersects(m_asNoHydrogens))
            return false;
        // Splits the region around the component: bonds without a query partner can adapt, while
        // the other matched bonds keep the orders they have.
        const vrSet unmatched = regionBonds - matched;
        const vrSet rest = (regionBonds & matched) - component;
        vrSet queryRest(m_numBonds);
        for (int tb = rest.NextMem(-1); tb >= 0; tb = rest.NextMem(tb))
            if (queryBondOfTarget[static_cast<size_t>(tb)] >= 0)
                queryRest.SetMem(queryBondOfTarget[static_cast<size_t>(tb)]);
        RegionComposition u;
        TallyTautomericRegion(t, unmatched, u);
        RegionComposition result, accumulator;
        if (!ComputeMismatchRegion_T(result, accumulator, t, regionIndex, queryRest, rest, unmatched, component,
                                     regionComposition, u))
            return false;
        RegionComposition q;
        if (!TallyTautomericRegion(*this, queryComponent, q))
            return false;
        // The balance is tested both ways, with the slack crossed over in the second. For a ring
        // of six that differs in every bond, both sides have 3 double and 3 single, and all
        // differences are 0. If the query needs 2 doubles where the target leaves 1 and 1 with no
        // slack, the double difference is -1 and the match fails.
        const int dDb = result.m_nDb + accumulator.m_nDb - q.m_nDb;
        const int dSb = result.m_nSb + accumulator.m_nSb - q.m_nSb;
        const int dO = result.m_nOther + accumulator.m_nOther - q.m_nOther;
        const int eDb = q.m_nDb + accumulator.m_nSb - result.m_nDb;
        const int eSb = q.m_nSb + accumulator.m_nDb - result.m_nSb;
        const int eO = q.m_nOther + accumulator.m_nOther - result.m_nOther;
        if (TripleFails(dDb, dSb, dO) || TripleFails(eDb, eSb, eO))
            return false;
    }
    return true;
}
