// Extended tautomeric shifts: hydrogens or charges moving along longer alternating paths
// (1,5-, 1,7- and longer shifts, and shifts through rings). Paths grow two bonds at a time from
// a start atom; every accepted path is cut into three-atom steps that make or grow regions.

#include "vrTaut_Imp.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrTautHelpers.h"
#include "vrVal.h"

#include <array>
#include <vector>

// Tells whether a bond of p or q that is not yet tautomeric touches one of the atoms. The search
// uses it to stop early once the known regions have nowhere left to grow.
bool vrTaut_Imp::MightExtendTaut(const vrSet& atoms, const vrSet& p, const vrSet& q) const
{
    // With no region atoms yet there is nothing to measure growth against, so the search has to go
    // on.
    if (atoms.IsEmpty())
        return true;
    if (m_bsAllTautomeric.Contains(p) && m_bsAllTautomeric.Contains(q))
        return false;
    const vrAdj& adj = *m_pTautMolecule->GetAdjInfo();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (a >= adj.GetNumAtoms())
            break;
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        for (int k = 0; k < at.Count(); ++k) {
            const int b = at.Bond(k);
            if (!m_bsAllTautomeric.IsMem(b) && (p.IsMem(b) || q.IsMem(b)))
                return true;
        }
    }
    return false;
}

namespace {

// One call's sets and the path machinery.
class ExtendedSearch {
public:
    // The caller's sets are held by reference. Record adds to cations, anions, centres and
    // collected, so the caller sees what was reached once the search is over.
    ExtendedSearch(vrTaut_Imp& imp, vrSet& termini, vrSet& cations, vrSet& anions, vrSet& centres, vrSet& collected)
        : m_imp(imp)
        , m_mol(*imp.m_pTautMolecule)
        , m_adj(*m_mol.GetAdjInfo())
        , m_val(*m_mol.GetValenceInfo())
        , m_pd(*m_mol.GetPD())
        , m_termini(termini)
        , m_cations(cations)
        , m_anions(anions)
        , m_centres(centres)
        , m_collected(collected)
    {
    }

    bool Run();

private:
    using Path = std::vector<int>;  // atom, bond, atom, bond, ..., atom
    // Go moves on to the next start; EndCall stops the whole search because the regions can grow
    // no further.
    enum class Outcome { Go, EndCall };

    int Degree(int atom) const { return m_adj.GetAtchs(atom).Count(); }
    bool Tautomeric(int bond) const { return m_imp.m_bsAllTautomeric.IsMem(bond); }
    bool HasBondIn(int atom, const vrSet& bonds) const;
    bool Continues() const { return m_imp.MightExtendTaut(m_regionAtoms, m_link, m_unsaturated); }
    void BuildSets();
    Outcome SearchFrom(Path start);
    // RejectEnd drops one end only, while RejectRest also gives up the remaining ends behind the
    // same middle atom.
    enum class Verdict { Accept, RejectEnd, RejectRest };
    Verdict Validate(const Path& path) const;
    Outcome Record(const Path& path, int s);

    vrTaut_Imp& m_imp;
    const vrMolecule& m_mol;
    const vrAdj& m_adj;
    const vrVal& m_val;
    const vrPercep& m_pd;
    vrSet& m_termini;
    vrSet& m_cations;
    vrSet& m_anions;
    vrSet& m_centres;
    vrSet& m_collected;

    // Bonds on a path alternate: the first, third and so on come from m_unsaturated and lose
    // order, the second, fourth and so on gain it. Those gaining bonds must be in m_link for the
    // path to continue through them; a final bond is judged by CanIncreaseOrder instead.
    vrSet m_link, m_unsaturated, m_start, m_linkAtoms, m_regionAtoms, m_hydrogenFocal;
    // Saturated carbons with hydrogens next to an unsaturated atom: the far end of a vinylogous
    // keto-enol shift (an enone and its dienol, a 2,5-cyclohexadienone and its phenol).
    vrSet m_carbonEnds;
    // Set as soon as one cation qualifies as a start. It then switches off the early-stop tests
    // for the whole call, also for starts that are not cations.
    bool m_cationMode = false;
    bool m_found = false;
    // Obtained from the guard in Run, so it is for use only while Run is active. It may be null,
    // which means no limit is checked.
    qkTimeout_Base* m_limit = nullptr;
};

bool ExtendedSearch::HasBondIn(int atom, const vrSet& bonds) const
{
    const vrAdj::Atchs& at = m_adj.GetAtchs(atom);
    for (int k = 0; k < at.Count(); ++k)
        if (bonds.IsMem(at.Bond(k)))
            return true;
    return false;
}

void ExtendedSearch::BuildSets()
{
    const int na = m_mol.GetNA(), nb = m_mol.GetNB();
    vrSet metalBonds(nb);
    for (int a = m_pd.metalAtoms.NextMem(-1); a >= 0 && a < na; a = m_pd.metalAtoms.NextMem(a))
        metalBonds += m_adj.Alpha_AB(a);
    m_link = m_imp.m_bsCyclicallyAlternating + m_imp.m_bsAllTautomeric;
    m_link.Resize(nb);
    // Taken before the loop below adds further links, so a single bond that merely joins two
    // unsaturated atoms does not itself count as unsaturated.
    m_unsaturated = m_link + m_pd.doubleBonds + m_pd.tripleBonds;
    m_unsaturated -= metalBonds;
    // A single or double bond joins the links when both its atoms have an unsaturation besides it.
    auto otherUnsaturation = [&](int u, int k) {
        const vrAdj::Atchs& at = m_adj.GetAtchs(u);
        int n = 0;
        for (int i = 0; i < at.Count(); ++i)
            n += m_unsaturated.IsMem(at.Bond(i)) ? 1 : 0;
        // Dative bonds from the atom count as unsaturation too, while an atom already in
        // m_collected counts one less.
        n += m_val.NumDativeBondsFrom(u);
        if (m_collected.IsMem(u))
            --n;
        // Bond k does not count in its own favour: if it is unsaturated itself, the atom needs
        // two.
        return n >= 1 + (m_unsaturated.IsMem(k) ? 1 : 0);
    };
    const vrSet& dative = m_val.BondsThatShouldBeDative();
    for (int b = 0; b < nb; ++b) {
        const vrBond* bond = m_mol.GetBond(b);
        if (!bond || (bond->GetCode() != vrBondCodes::Single && bond->GetCode() != vrBondCodes::Double) ||
            dative.IsMem(b))
            continue;
        // In C1=C2-C3=C4 the middle bond becomes a link, since C2 and C3 each have one double bond
        // besides it. C1=C2 does not: C1 has a count of 1 but needs 2.
        if (otherUnsaturation(bond->GetAtom1(), b) && otherUnsaturation(bond->GetAtom2(), b))
            m_link.SetMem(b);
    }
    m_link -= metalBonds;

    m_start = vrSet(na);
    m_linkAtoms = vrSet(na);
    for (int t = m_termini.NextMem(-1); t >= 0 && t < na; t = m_termini.NextMem(t)) {
        // A start needs an unsaturated bond to give up first, whereas a link atom needs a link
        // bond by which it can be reached. One terminus can be both.
        if (HasBondIn(t, m_unsaturated))
            m_start.SetMem(t);
        if (HasBondIn(t, m_link))
            m_linkAtoms.SetMem(t);
    }
    for (int c = m_cations.NextMem(-1); c >= 0 && c < na; c = m_cations.NextMem(c)) {
        const vrAdj::Atchs& at = m_adj.GetAtchs(c);
        for (int k = 0; k < at.Count(); ++k) {
            const int w = at.Atom(k);
            // A cation can start only if the neighbour across the unsaturated bond leads on, that
            // is, has another neighbour and a link bond.
            if (m_unsaturated.IsMem(at.Bond(k)) && Degree(w) > 1 && HasBondIn(w, m_link)) {
                m_start.SetMem(c);
                m_cationMode = true;
                break;
            }
        }
        if (HasBondIn(c, m_link) || vrTautHelpers::Hydrogens(m_mol, c) > 0)
            m_linkAtoms.SetMem(c);
    }
    m_carbonEnds = vrSet(na);
    for (int a = 0; a < na; ++a) {
        const vrAtom* atom = m_mol.GetAtom(a);
        if (!atom || atom->GetElement() != 6 || vrTautHelpers::Charge(m_mol, a) != 0 ||
            vrTautHelpers::Hydrogens(m_mol, a) == 0 || m_pd.atomsInNonSingleBonds.IsMem(a) || m_pd.metalAtoms.IsMem(a))
            continue;
        const vrAdj::Atchs& at = m_adj.GetAtchs(a);
        for (int k = 0; k < at.Count(); ++k)
            if (HasBondIn(at.Atom(k), m_unsaturated)) {
                m_carbonEnds.SetMem(a);
                break;
            }
    }
}

bool ExtendedSearch::Run()
{
    BuildSets();
    vrMoleculeOrReaction::InstallTimeout guard;
    // The guard has to live as long as the search, because SearchFrom polls m_limit at each step.
    m_limit = guard.Install(&m_mol, vrTaut_Imp::kExtendedLimitMs, true);
    if (m_start.IsEmpty())
        return false;
    // Without a cation start, a shift needs two different atoms to run between. A lone start that
    // is also the only link atom gives a count of 1 and ends the call.
    if (!m_cationMode && ((m_linkAtoms + m_carbonEnds).IsEmpty() || (m_start + m_linkAtoms + m_carbonEnds).Count() < 2))
        return false;
    m_hydrogenFocal = vrSet(m_mol.GetNA());
    for (const vrTautomericRegion& r : m_imp.m_regions)
        m_hydrogenFocal += r.m_asFocal;
    m_regionAtoms = m_mol.Alpha_BA(m_imp.m_bsAllTautomeric);

    const bool chargedOnly = (m_imp.m_nFlags & vrTaut_Imp::kChargedOnly) != 0;
    // m_start stays fixed during the loop. Cations that Record adds to m_cations can become starts
    // only in a later call, when BuildSets runs again.
    for (int m = m_start.NextMem(-1); m >= 0; m = m_start.NextMem(m)) {
        if (chargedOnly && vrTautHelpers::Charge(m_mol, m) == 0)
            continue;
        const vrAdj::Atchs& mt = m_adj.GetAtchs(m);
        for (int i = 0; i < mt.Count(); ++i) {
            const int n = mt.Atom(i), b1 = mt.Bond(i);
            if (Degree(n) > 3 || !m_unsaturated.IsMem(b1))
                continue;
            const vrAdj::Atchs& nt = m_adj.GetAtchs(n);
            for (int j = 0; j < nt.Count(); ++j) {
                const int w = nt.Atom(j), b2 = nt.Bond(j);
                if (w == m)
                    continue;
                // Repeated for each candidate because recorded paths enlarge the regions, which
                // may leave nothing to extend.
                if (!m_cationMode && !Continues())
                    return m_found;
                // An atom w with a single neighbour is a dead end: paths are recorded only after
                // SearchFrom has added at least two more bonds.
                if (!m_link.IsMem(b2) || Degree(w) < 2)
                    continue;
                const bool bothTautomeric = Tautomeric(b1) && Tautomeric(b2);
                if (vrTautHelpers::Charge(m_mol, m) == 0 && m_start.IsMem(w) && bothTautomeric)
                    continue;
                // When both bonds are already tautomeric, the path is worth following only if w
                // leads to something new or to a possible end. Otherwise the search would walk
                // through a known region again.
                if (!m_cationMode && bothTautomeric) {
                    bool wayOn = false;
                    const vrAdj::Atchs& wt = m_adj.GetAtchs(w);
                    for (int k = 0; k < wt.Count() && !wayOn; ++k) {
                        const int kk = wt.Atom(k), jj = wt.Bond(k);
                        wayOn = (!Tautomeric(jj) && m_regionAtoms.IsMem(kk)) ||
                            (m_start.IsMem(kk) && m_unsaturated.IsMem(jj)) ||
                            (m_linkAtoms.IsMem(kk) && m_link.IsMem(jj)) ||
                            (HasBondIn(kk, m_link) && HasBondIn(kk, m_unsaturated));
                    }
                    if (!wayOn)
                        continue;
                }
                // Atoms sit at even positions and bonds at odd ones; the rest of the class relies
                // on this layout.
                if (SearchFrom({m, b1, n, b2, w}) == Outcome::EndCall)
                    return m_found;
            }
        }
    }
    return m_found;
}

// Depth-first search with its own stack. The path on top is replaced by its extensions, each two
// bonds longer; those that can end there are recorded on the way.
ExtendedSearch::Outcome ExtendedSearch::SearchFrom(Path start)
{
    const bool chargedOnly = (m_imp.m_nFlags & vrTaut_Imp::kChargedOnly) != 0;
    std::vector<Path> stack;
    stack.push_back(std::move(start));
    while (!stack.empty()) {
        if (vrTaut_Imp::s_onPathStepForTesting)
            vrTaut_Imp::s_onPathStepForTesting();
        if (m_imp.m_bTimedOut || (m_limit && !m_limit->KeepGoing(false))) {
            // The flag stays set, so later calls return at their first step and Run finishes
            // quickly with the regions found so far.
            m_imp.m_bTimedOut = true;
            return Outcome::Go;
        }
        Path& top = stack.back();
        const int first = top.front();
        const int k = top.back();
        // In {m, b1, n, b2, w} this is position 2, atom n, the one the path came from.
        const int prev = top[top.size() - 3];
        // The start's charge selects the kind of shift: zero moves a hydrogen, a positive value a
        // cation, a negative one an anion.
        int s = vrTautHelpers::Charge(m_mol, first);
        if (s < 0 && vrTautHelpers::Hydrogens(m_mol, first) == 0 && !m_imp.m_bsCyclicallyAlternating.IsMem(top[1]) &&
            m_pd.singleBonds.IsMem(top[1])) {
            if (chargedOnly) {
                stack.pop_back();
                continue;
            }
            // A negative start without hydrogens whose first bond is a plain single bond is
            // handled as a hydrogen shift. Such a bond is in m_unsaturated only because it belongs
            // to a region.
            s = 0;
        }
        auto onPath = [&](int atom) {
            for (size_t p = 0; p < top.size(); p += 2)
                if (top[p] == atom)
                    return true;
            return false;
        };
        // Extensions are gathered here and pushed after the loops, because pushing onto the stack
        // could reallocate it and leave top dangling.
        std::vector<std::array<int, 4>> continuations;
        const vrAdj::Atchs& kt = m_adj.GetAtchs(k);
        for (int i = 0; i < kt.Count(); ++i) {
            const int mm = kt.Atom(i), nn = kt.Bond(i);
            if (mm == prev)
                continue;
            if (!(Degree(mm) < 4 || m_termini.IsMem(mm)) || !m_unsaturated.IsMem(nn))
                continue;
            const vrAdj::Atchs& mt = m_adj.GetAtchs(mm);
            for (int j = 0; j < mt.Count(); ++j) {
                const int p = mt.Atom(j), z = mt.Bond(j);
                // Neither new atom may already be on the path, so a path never crosses itself or
                // closes on its start.
                if (p == k || onPath(mm) || onPath(p))
                    continue;
                // Carbon ends count only for hydrogen shifts, not for charged ones.
                const bool end =
                    vrTautHelpers::IsExtendedEnd(m_mol.GetAtom(p)->GetElement()) || (s == 0 && m_carbonEnds.IsMem(p));
                bool canEnd = end && m_imp.CanIncreaseOrder(z, mm, p, s, m_collected);
                bool goOn = false;
                if (m_link.IsMem(z)) {
                    goOn = Degree(p) > 1 && !(Degree(p) == 2 && s == 0 && m_start.IsMem(p));
                    if (goOn && s == 0) {
                        bool neutral = true;
                        for (int f = m_hydrogenFocal.NextMem(-1); f >= 0 && neutral; f = m_hydrogenFocal.NextMem(f))
                            neutral = vrTautHelpers::Charge(m_mol, f) == 0;
                        bool allTautomeric = Tautomeric(nn) && Tautomeric(z);
                        for (size_t b = 1; b < top.size() && allTautomeric; b += 2)
                            allTautomeric = Tautomeric(top[b]);
                        // The path lies wholly inside known regions, no hydrogen focal atom is
                        // charged, and p is such an atom with two neighbours. It is then taken as
                        // an end without the usual tests, and the path is not continued through
                        // it.
                        if (neutral && Tautomeric(z) && m_hydrogenFocal.IsMem(p) && Degree(p) == 2 && allTautomeric) {
                            canEnd = true;
                            goOn = false;
                        }
                    }
                }
                // A path may both end at p and run on through it, so the two flags are handled
                // independently.
                if (goOn)
                    continuations.push_back({nn, mm, z, p});
                if (canEnd) {
                    Path ended = top;
                    ended.insert(ended.end(), {nn, mm, z, p});
                    const Verdict verdict = Validate(ended);
                    // Only the loop over the neighbours of mm is left; other neighbours of k are
                    // still tried, and continuations already gathered are kept.
                    if (verdict == Verdict::RejectRest)
                        break;  // this end leaves a ring short: the other ends of mm are not tried
                    if (verdict == Verdict::RejectEnd)
                        continue;
                    if (Record(ended, s) == Outcome::EndCall)
                        return Outcome::EndCall;
                }
            }
        }
        if (continuations.empty()) {
            stack.pop_back();
            continue;
        }
        // The path is moved out before the pop destroys its slot. The continuation pushed last is
        // explored first.
        Path base = std::move(stack.back());
        stack.pop_back();
        for (const auto& c : continuations) {
            Path next = base;
            next.insert(next.end(), c.begin(), c.end());
            stack.push_back(std::move(next));
        }
    }
    return Outcome::Go;
}

// A path that meets the regions must not ask more order changes of a region, or of a fully
// alternating ring, than their double bonds can give.
ExtendedSearch::Verdict ExtendedSearch::Validate(const Path& path) const
{
    const int nb = m_mol.GetNB();
    vrSet all(nb), losing(nb);
    for (size_t k = 1; k < path.size(); k += 2) {
        all.SetMem(path[k]);
        // Bonds at positions 1, 5, 9 lose order and those at 3, 7, 11 gain it. A nine-element path
        // has bonds at 1, 3, 5 and 7, so 1 and 5 are losing.
        if (k % 4 == 1)
            losing.SetMem(path[k]);
    }
    if (!all.Intersects(m_imp.m_bsAllTautomeric))
        return Verdict::Accept;
    const vrSet& alternating = m_imp.m_bsCyclicallyAlternating;
    vrSet y2(nb);
    for (const vrTautomericRegion& r : m_imp.m_regions) {
        if (!r.m_bsDelocalized.Intersects(all))
            continue;
        // v is the number of losses the path asks of this region, and c below is what its bonds
        // can give. With v = 2 and c = 1 the end is rejected.
        const int v = r.m_bsDelocalized.IntersectionSize(losing);
        if (v == 0)
            continue;
        int c = 0;
        for (int b = r.m_bsDelocalized.NextMem(-1); b >= 0; b = r.m_bsDelocalized.NextMem(b)) {
            const int code = m_mol.GetBond(b)->GetCode();
            if (code == vrBondCodes::Double || code == vrBondCodes::Triple) {
                c += code - 1;
                y2.SetMem(b);
            } else if (alternating.IsMem(b)) {
                const vrSet next = m_adj.Alpha_BB(b) & alternating & r.m_bsDelocalized;
                // An alternating bond not stored as double or triple gives one only if no adjacent
                // alternating bond lies in the same region.
                if (next.IsEmpty()) {
                    ++c;
                    y2.SetMem(b);
                }
            }
        }
        if (c < v)
            return Verdict::RejectEnd;
    }
    // From here y2 holds the giving bonds of the regions that lose order, plus the losing bonds
    // outside the regions.
    y2 += losing - m_imp.m_bsAllTautomeric;
    const vrRingInfo* info = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!info)
        return Verdict::Accept;
    vrSet rings(nb);
    for (int r = 0; r < info->GetNumRings(); ++r) {
        // A ring counts when it is fully alternating and at least half as many of its bonds as it
        // has atoms are in y2: three for a six-membered ring, two for a five-membered one because
        // the division rounds down.
        const vrRingInfo::vrRing& ring = info->GetRing(r);
        if (alternating.Contains(ring.bonds) && ring.bonds.IntersectionSize(y2) >= ring.atoms.Count() / 2)
            rings += ring.bonds;
    }
    int orders = 0;
    for (int b = rings.NextMem(-1); b >= 0; b = rings.NextMem(b)) {
        const int code = m_mol.GetBond(b)->GetCode();
        if (code == vrBondCodes::Double || code == vrBondCodes::Triple)
            orders += code - 1;
    }
    // A six-membered ring with three double bonds supplies 3, so four y2 bonds in it lead to
    // rejection. If no ring counted, both sides are 0 and the path is accepted.
    return orders < y2.IntersectionSize(rings) ? Verdict::RejectRest : Verdict::Accept;
}

ExtendedSearch::Outcome ExtendedSearch::Record(const Path& path, int s)
{
    const bool hydrogen = s == 0;
    const int last = path.back();
    // Advances four positions at a time, so the last atom of one step is the first of the next. A
    // nine-element path gives two steps, over positions 0 to 4 and 4 to 8.
    for (size_t k = 1; k + 3 < path.size(); k += 4) {
        const int x = path[k], y = path[k + 2];
        const int a = path[k - 1], c = path[k + 1], e = path[k + 3];
        const int q = m_imp.FirstRegionHolding(x);
        const int r = m_imp.FirstRegionHolding(y);
        // Only the first bond is in a region, so that region grows by the second bond and its far
        // atom instead of a new one being made.
        if (q >= 0 && r < 0) {
            vrTautomericRegion& region = m_imp.m_regions[static_cast<size_t>(q)];
            region.m_bsDelocalized.SetMem(y);
            region.m_asFocal.SetMem(e);
            (hydrogen ? region.m_asFocalH : region.m_asFocalCharge).SetMem(e);
            region.m_asNonHyflips.SetMem(e, false);
            m_imp.m_bsAllTautomeric.SetMem(y);
            m_regionAtoms.SetMem(last);
        } else if (q >= 0 && q == r) {
            continue;
        } else {
            vrTautomericRegion region;
            region.m_bsDelocalized.SetMem(x);
            region.m_bsDelocalized.SetMem(y);
            region.m_asFocal.SetMem(a);
            region.m_asFocal.SetMem(e);
            (hydrogen ? region.m_asFocalH : region.m_asFocalCharge) = region.m_asFocal;
            if (!region.m_asFocal.IsMem(c))
                region.m_asNonHyflips.SetMem(c);
            m_imp.m_bsAllTautomeric += region.m_bsDelocalized;
            m_regionAtoms.SetMem(a);
            m_regionAtoms.SetMem(c);
            m_regionAtoms.SetMem(e);
            m_imp.m_regions.push_back(region);
            if (hydrogen) {
                m_hydrogenFocal.SetMem(a);
                m_hydrogenFocal.SetMem(e);
            }
            // Equal here means both are negative, so the new region stands alone. Otherwise it
            // shares a bond with an existing region, and merging brings the overlapping ones
            // together.
            if (q != r)
                m_imp.MergeOverlappingRegions();
        }
        m_found = true;
        if (!m_cationMode && !Continues())
            return Outcome::EndCall;
    }
    const int first = path.front();
    m_centres.SetMem(last);
    if (hydrogen) {
        m_imp.m_asAllFocal.SetMem(first);
        m_imp.m_asAllFocal.SetMem(last);
    } else if (s > 0) {
        // Both ends are marked as collected, which lowers their count in BuildSets in a later call
        // and is passed to CanIncreaseOrder during this one.
        m_collected.SetMem(first);
        m_collected.SetMem(last);
        m_cations.SetMem(last);
        // For a cation shift the first atom becomes focal only if the last one carries a hydrogen.
        if (!m_imp.m_asAllFocal.IsMem(first) && vrTautHelpers::Hydrogens(m_mol, last) > 0)
            m_imp.m_asAllFocal.SetMem(first);
    } else {
        m_anions.SetMem(last);
    }
    return Outcome::Go;
}

}  // namespace

// Returns true if a region was made or grown. The search object lasts for one call; what carries
// over is in the caller's sets and in this object's regions.
bool vrTaut_Imp::IdentifySomeExtendedShifts(vrSet& termini, vrSet& cations, vrSet& anions, vrSet& centres,
                                            vrSet& collected)
{
    ExtendedSearch search(*this, termini, cations, anions, centres, collected);
    return search.Run();
}
