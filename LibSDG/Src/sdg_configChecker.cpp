// The configuration checker: every candidate outline of a large ring in every rotation, scored
// against the ring's constraints in a fixed order; the best fit is kept and a perfect one ends
// the search.

#include "sdgConfigChecker.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kCheckerPi = std::numbers::pi;
constexpr double kCheckerTwoPi = 2.0 * kCheckerPi;
constexpr int kSmallRing = 8;

double Separation(double a, double b)
{
    // Below one turn the remainder is the value itself (fmod is exact): no call for the usual case.
    const double apart = std::fabs(a - b);
    double d = apart < kCheckerTwoPi ? apart : std::fmod(apart, kCheckerTwoPi);
    if (d > kCheckerPi)
        d = kCheckerTwoPi - d;
    return d;
}

double RoundHalfAway(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

double SegmentDirection(const vrPoint2D& a, const vrPoint2D& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// The rings the perception holds now (composite rings only when already made), those that
// contain the atom or the bond.
vrSet RingsWith(const vrRingInfo& rings, int atom, int bond)
{
    vrSet out(rings.GetNumRings());
    for (int r = 0; r < rings.GetNumRings(); ++r) {
        const vrRingInfo::vrRing& ring = rings.GetRing(r);
        if ((atom >= 0 && ring.atoms.IsMem(atom)) || (bond >= 0 && ring.bonds.IsMem(bond)))
            out.SetMem(r);
    }
    return out;
}

// Whether at least `least` of those rings contain the atom, counted without a set.
bool InRings(const vrRingInfo& rings, int atom, int least)
{
    int count = 0;
    for (int r = 0; r < rings.GetNumRings() && count < least; ++r)
        if (rings.GetRing(r).atoms.IsMem(atom))
            ++count;
    return count >= least;
}

// How many of an atom's bonds are among the shared ones, counted up to two without a set.
int SharedBonds(const vrSet& atomBonds, const vrSet& shared)
{
    int count = 0;
    for (int b = atomBonds.NextMem(-1); b >= 0 && count < 2; b = atomBonds.NextMem(b))
        if (shared.IsMem(b))
            ++count;
    return count;
}

}  // namespace

ConfigurationChecker::ConfigurationChecker(const vrMolecule& mol, int ring, const vrPoint2D& p1, const vrPoint2D& p2,
                                           qk::CW_Sense sense, bool upright, const vrSet& cisBonds,
                                           const vrSet& transBonds, const vrSet& linearAtoms, bool shapesNow)
    : m_mol(mol)
    , m_adj(mol.GetAdjInfo())
    , m_alf(mol.GetAlphaSets())
    , m_rings(mol.GetRingInfo(0))
    , m_cisBonds(&cisBonds)
    , m_transBonds(&transBonds)
    , m_linearAtoms(&linearAtoms)
    , m_ring(ring)
    , m_n(m_rings->GetRing(ring).Size())
{
    m_bestMismatches = m_n + 1;
    m_bestClashes = m_n + 1;
    m_bestStrain = m_n + 1;
    double start = std::atan2(p2.y - p1.y, p2.x - p1.x);
    if (sense == qk::CW_Clockwise)
        start += kCheckerPi;
    while (start < 0)
        start += kCheckerTwoPi;
    m_start = start;
    mf_upright = upright;
    m_sense = sense;
    if (shapesNow) {
        GetAnglesForRingBySize(*m_rings, ring, start, cisBonds, upright, sense, m_shapes);
        if (!m_shapes.empty())
            m_bestShape = m_firstShape = &m_shapes.front();
    }
}

ConfigurationChecker::~ConfigurationChecker() { KeepOutlinesForReuse(m_shapes); }

void ConfigurationChecker::MakeShapes()
{
    m_shapes.clear();
    MakeRingOutlines(*m_rings, m_ring, m_start, *m_cisBonds, mf_upright, m_sense, m_shapes);
    m_bestShape = m_firstShape = nullptr;
    mf_testClosing = false;
    for (SDGMacrocycle& shape : m_shapes)
        if (OutlineCloses(shape, &m_firstCosSin)) {
            m_bestShape = m_firstShape = &shape;
            mf_testClosing = true;
            return;
        }
    m_shapes.clear();  // none closes
}

// The first outline that closes is known; one after it is measured when the search reaches it.
bool ConfigurationChecker::Closes(size_t shape)
{
    if (!mf_testClosing)
        return true;
    const SDGMacrocycle* s = &m_shapes[shape];
    return s == m_firstShape || (s > m_firstShape && OutlineCloses(*s));
}

double ConfigurationChecker::Direction(int i) const
{
    const std::vector<double>& d = m_shape->directions;
    const int c = static_cast<int>(d.size());
    return d[static_cast<size_t>(((i % c) + c) % c)];
}

double ConfigurationChecker::Factor(int i) const
{
    const std::vector<double>& f = m_shape->factors;
    const int c = static_cast<int>(m_shape->directions.size());
    const int k = ((i % c) + c) % c;
    return k < static_cast<int>(f.size()) ? f[static_cast<size_t>(k)] : 1.0;
}

double ConfigurationChecker::UnsignedTurn(int vertex) const
{
    if (m_turnsOf == m_shape)
        return m_turns[static_cast<size_t>(Wrap(vertex))];
    return Separation(Direction(vertex - 1), Direction(vertex));
}

void ConfigurationChecker::Init(int count, std::vector<vrPoint2D>& points, const std::vector<int>& order)
{
    m_ringOrder = order;
    const int n = m_n;
    const vrMolecule& mol = m_mol;
    const vrRingInfo& rings = *m_rings;
    const vrRingInfo::vrRing& self = rings.GetRing(m_ring);
    const int nAtoms = mol.GetNA();
    const int nBonds = mol.GetNB();
    m_asExoPnictogen.EmptyAndResize(nAtoms);
    m_asPathInterior.EmptyAndResize(nAtoms);
    m_asPathEnd.EmptyAndResize(nAtoms);
    m_bsSmallRingBonds.EmptyAndResize(nBonds);
    m_bsPathInterior.EmptyAndResize(nBonds);
    m_bsPathEnd.EmptyAndResize(nBonds);
    if (static_cast<int>(order.size()) < n)
        return;

    const auto explicitH = [&](int a) {
        int count = 0;
        const vrAdj::Atchs& at = m_adj->GetAtchs(a);
        for (int k = 0; k < at.Count(); ++k)
            if (m_adj->IsExplicitHydrogen(at.Atom(k)))
                ++count;
        return count;
    };
    // Only compared with 3: below 3 attachments the hydrogens need not be counted.
    const auto connections = [&](int a) {
        const int all = m_adj->GetAtchs(a).Count();
        return n >= 14 && all >= 3 ? all - explicitH(a) : all;
    };
    const vrSet& ringBonds = rings.RingBonds();
    if (n >= 14) {
        for (int a = self.atoms.NextMem(-1); a >= 0; a = self.atoms.NextMem(a)) {
            const vrAtom* atom = mol.GetAtom(a);
            const int z = atom->GetElement() - atom->GetCharge();
            const bool pnictogen = z == 7 || z == 15 || z == 33 || z == 51 || z == 83;
            if (pnictogen && m_adj->GetAtchs(a).Count() == 3 && explicitH(a) == 0 &&
                !(m_alf->BondsOfAtoms()[a] - ringBonds).IsEmpty())
                m_asExoPnictogen.SetMem(a);
        }
    }
    // Room for every position at the first one listed, instead of growing a step at a time.
    const auto list = [n](std::vector<int>& positions, int p) {
        if (positions.empty())
            positions.reserve(static_cast<size_t>(n));
        positions.push_back(p);
    };
    for (int p = 0; p < n; ++p) {
        const int a = order[static_cast<size_t>(p)];
        if (connections(a) >= 3 && !m_asExoPnictogen.IsMem(a))
            list(m_substitutedPositions, p);
        else if (mol.GetAtom(a)->GetElement() != 6)
            list(m_heteroPositions, p);
    }

    // Small rings sharing two or more bonds with this one: their path ends and interiors.
    for (int s = 0; s < rings.GetNumRings(); ++s) {
        const vrRingInfo::vrRing& small = rings.GetRing(s);
        if (small.Size() > kSmallRing)
            continue;
        const vrSet shared = self.bonds & small.bonds;
        if (shared.Count() < 2)
            continue;
        const vrSet common = small.atoms & self.atoms;
        for (int a = common.NextMem(-1); a >= 0; a = common.NextMem(a)) {
            if (SharedBonds(m_alf->BondsOfAtoms()[a], shared) == 1)
                m_asPathEnd.SetMem(a);
            else
                m_asPathInterior.SetMem(a);
        }
        m_bsSmallRingBonds += small.bonds;
        if (small.Size() <= 7) {
            for (int b = shared.NextMem(-1); b >= 0; b = shared.NextMem(b)) {
                const int touching = (m_alf->BondsOfBonds()[b] & shared).Count();
                if (touching >= 2)
                    m_bsPathInterior.SetMem(b);
                else if (touching == 1)
                    m_bsPathEnd.SetMem(b);
            }
        }
    }

    const vrSet& fusion = rings.FusionBonds();
    const auto pos = [&](int p) { return order[static_cast<size_t>(((p % n) + n) % n)]; };
    const auto leftTurn = [&](int p) {
        const vrPoint2D& a = points[static_cast<size_t>(p - 1)];
        const vrPoint2D& b = points[static_cast<size_t>(p)];
        const vrPoint2D& c = points[static_cast<size_t>(p + 1)];
        return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) > 0;
    };
    // Only the substituted positions read what hangs off their atoms.
    vrSet substituted(n);
    for (int p : m_substitutedPositions)
        substituted.SetMem(p);
    if (!m_substitutedPositions.empty() && m_substituents.empty())
        m_substituents.assign(static_cast<size_t>(nAtoms), vrSet());
    // The bond behind a position is the one ahead of the position before.
    int ahead = m_adj->FindBond(pos(-1), pos(0));
    for (int p = 0; p < n; ++p) {
        const int d = pos(p);
        const int ePrev = ahead;
        const int e = m_adj->FindBond(d, pos(p + 1));
        ahead = e;
        if (e >= 0) {
            if (m_bsPathEnd.IsMem(e))
                m_transPositions.insert(p);
            else if (m_cisBonds->IsMem(e) || m_bsPathInterior.IsMem(e))
                m_cisPositions.insert(p);
            else if (m_transBonds->IsMem(e))
                m_transPositions.insert(p);
        }
        if (m_linearAtoms->IsMem(d))
            m_linearPositions.insert(p);
        if (e >= 0 && fusion.IsMem(e) && !m_bsSmallRingBonds.IsMem(e)) {
            int largest = 0;
            const vrSet around = rings.GetBondsRings(e, vrRingInfo::kSSSRAndExtended);
            for (int r = around.NextMem(-1); r >= 0; r = around.NextMem(r)) {
                const int size = rings.GetRing(r).Size();
                if (size < n && size <= kSmallRing)
                    largest = std::max(largest, size);
            }
            m_fusedRingSize[p] = largest > 0 ? largest : n;
        }
        if (m_asPathEnd.IsMem(d)) {
            m_bridgeheadPositions.insert(p);
            vrSet containing = RingsWith(rings, d, -1);
            containing.SetMem(m_ring);
            if (containing.Count() >= 3) {
                std::vector<vrSet> collected;
                for (int h = containing.NextMem(-1); h >= 0; h = containing.NextMem(h)) {
                    if (rings.GetRing(h).Size() > kSmallRing)
                        continue;
                    const vrSet o = self.atoms & rings.GetRing(h).atoms;
                    if (o.Count() < 3)
                        continue;
                    bool overlaps = false;
                    for (const vrSet& c : collected)
                        if ((c & o).Count() >= 3)
                            overlaps = true;
                    if (overlaps) {
                        collected.clear();
                        break;
                    }
                    collected.push_back(rings.GetRing(h).atoms);
                }
                if (collected.size() >= 2) {
                    m_bridgingFusionPositions.insert(p);
                    const int bonds[2] = {e, ePrev};
                    for (int k = 0; k < 2; ++k) {
                        if (bonds[k] < 0)
                            continue;
                        vrSet through = RingsWith(rings, -1, bonds[k]);
                        through.SetMem(m_ring);
                        if (through.Count() < 3)
                            continue;
                        int count = 0;
                        for (int r = through.NextMem(-1); r >= 0; r = through.NextMem(r))
                            if (rings.GetRing(r).Size() <= kSmallRing &&
                                (rings.GetRing(r).atoms & self.atoms).Count() > 2)
                                ++count;
                        if (count >= 2)
                            m_transPositions.insert(k == 0 ? p : (p + n - 1) % n);
                    }
                }
            }
        } else if (m_asPathInterior.IsMem(d)) {
            m_bridgingPositions.insert(p);
            if (e >= 0) {
                for (int r = 0; r < rings.GetNumRings(); ++r) {
                    const vrRingInfo::vrRing& around = rings.GetRing(r);
                    if (around.bonds.IsMem(e) && around.Size() <= kSmallRing) {
                        m_targetTurn[p] = 360.0 / around.Size();
                        break;
                    }
                }
            }
        } else if (InRings(rings, d, 3)) {
            m_targetTurn[p] = 180.0;
        }
        if (count >= 0 && count < n && p >= 1 && p <= n - count && static_cast<size_t>(p + 1) < points.size()) {
            const double turn =
                Separation(SegmentDirection(points[static_cast<size_t>(p - 1)], points[static_cast<size_t>(p)]),
                           SegmentDirection(points[static_cast<size_t>(p)], points[static_cast<size_t>(p + 1)]));
            m_targetTurn[p] = RoundHalfAway(turn * 180.0 / kCheckerPi);
            if (!leftTurn(p))
                m_transPositions.insert(p);
            else if (p + 1 <= n - count && static_cast<size_t>(p + 2) < points.size())
                (leftTurn(p + 1) ? m_cisPositions : m_transPositions).insert(p);
        }
        // What hangs off the atom outside the ring.
        if (!substituted.IsMem(p))
            continue;
        vrSet blocked = self.atoms;
        blocked.SetMem(d, false);
        vrSet reach;
        if (rings.BridgeheadAtoms().IsMem(d) && rings.GetRing(RingsWith(rings, d, -1).NextMem(-1)).Size() > kSmallRing)
            reach = m_adj->Path_AA(d, vrSet(nAtoms), ringBonds);
        else
            reach = m_adj->Path_AA(d, blocked, self.bonds);
        m_substituents[static_cast<size_t>(d)] = reach - self.atoms;
    }
}

bool ConfigurationChecker::AnythingToCheck() const
{
    return !m_substitutedPositions.empty() || !m_heteroPositions.empty() || !m_cisPositions.empty() ||
        !m_transPositions.empty() || !m_fusedRingSize.empty() || !m_linearPositions.empty();
}

bool ConfigurationChecker::CheckOneOffset(int o)
{
    const int n = m_n;
    const bool bestExists = m_bestOffset != -1;
    const auto v = [&](int p) { return Vertex(p, o); };
    const auto C = [&](int p) { return Concave(v(p)); };

    // Closure of the outline once linear atoms are straightened. The other corners close it
    // again where they can; what that costs them counts as angle deviation below.
    double closure[2] = {0.0, 0.0};
    double straightening = 0.0;
    if (!m_linearPositions.empty() && !m_shape->bent) {
        std::vector<int> straight;
        for (int i = 0; i < n; ++i)
            if (m_linearAtoms->IsMem(m_ringOrder[static_cast<size_t>(Wrap(i - o))]))
                straight.push_back(i);
        std::vector<double> closedDirections;
        // An outline that cannot close with these atoms straight (or would only close by touching
        // itself or turning a corner over) counts as one left with a gap.
        if (!StraightenOutline(*m_shape, straight, closedDirections, &straightening))
            closure[0] = 1.0;
    }
    const double closure2 = closure[0] * closure[0] + closure[1] * closure[1];
    if (bestExists && closure2 >= 1e-4)
        return false;
    // A best that leaves a gap can never be drawn: any trial that closes replaces it.
    const bool replacesGap =
        bestExists && m_bestClosure[0] * m_bestClosure[0] + m_bestClosure[1] * m_bestClosure[1] >= 1e-4;

    int mismatches = 0;
    for (int p : m_cisPositions)
        if (C(p) != C(p + 1))
            ++mismatches;
    for (int p : m_transPositions)
        if (C(p) == C(p + 1))
            ++mismatches;
    if (bestExists && !replacesGap && mismatches > m_bestMismatches)
        return false;

    int clashes = 0;
    int strain = 0;
    for (const auto& [p, f] : m_fusedRingSize) {
        if (Factor(v(p + 1)) > 1.05) {
            ++clashes;
        } else if (C(p) || C(p + 1)) {
            if (f >= 9) {
                ++clashes;
            } else {
                const int corner = C(p) ? v(p) : v(p + 1);
                if (kCheckerTwoPi / f - UnsignedTurn(corner) < kCheckerPi / 10.0)
                    ++clashes;
                else
                    ++strain;
            }
        }
    }
    const bool flag = m_shape->flag;
    for (int p : m_bridgeheadPositions) {
        if (IsBridgingFusion(p) && !IsBridgingFusion(p - 1) && !IsBridgingFusion(p + 1) && IsBridging(p - 1) &&
            IsBridging(p + 1)) {
            if (C(p - 1) != C(p + 1) || C(p) == C(p + 1))
                ++clashes;
            else if (flag && !C(p + 1))
                ++clashes;
        } else if (IsTerminalBridgehead(p + 1)) {
        } else if (IsBridging(p + 1) && IsBridgehead(p + 2) && !(IsBridgingFusion(p) && IsBridgingFusion(p + 2))) {
            if (IsTerminalBridgehead(p) && C(p) == C(p + 1))
                ++clashes;
            else if (IsTerminalBridgehead(p + 2) && C(p + 1) == C(p + 2))
                ++clashes;
            else if (C(p) != C(p + 2))
                ++strain;
            else if (flag && !C(p + 1))
                ++clashes;
        } else if (IsBridging(p + 1) && !IsTerminalBridgehead(p + 2) && IsBridging(p + 2) && IsBridgehead(p + 3)) {
            if (IsTerminalBridgehead(p) && C(p) == C(p + 1))
                ++clashes;
            else if (IsTerminalBridgehead(p + 3) && C(p + 2) == C(p + 3))
                ++clashes;
            else if (Factor(v(p + 2)) > 1.05)
                ++clashes;
            else if (C(p + 1) != C(p + 2))
                ++strain;
            else if (flag && !C(p + 1))
                ++clashes;
        }
    }
    if (bestExists && !replacesGap && mismatches == m_bestMismatches &&
        (clashes > m_bestClashes || (clashes == m_bestClashes && strain > m_bestStrain)))
        return false;

    double deviation = 0.0;
    for (const auto& [p, target] : m_targetTurn)
        deviation += std::fabs(UnsignedTurn(v(p)) * 180.0 / kCheckerPi - target);
    deviation += straightening;

    int inward = 0;
    if (!m_substitutedPositions.empty()) {
        vrSet inwardSet(m_mol.GetNA());
        for (int p : m_substitutedPositions)
            if (C(p))
                inwardSet += m_substituents[static_cast<size_t>(m_ringOrder[static_cast<size_t>(p)])];
        inward = inwardSet.Count();
    }
    if (!mf_firstShape && inward < m_bestInward && n >= 12 && mismatches >= m_bestMismatches &&
        clashes >= m_bestClashes && strain >= m_bestStrain && closure2 < 1e-4) {
        if (2 * inward > m_bestInward || (inward > 0 && m_bestInward >= 3 && m_bestInward < inward + 4) ||
            (inward > 0 && flag))
            inward = m_bestInward;
    }

    int heteroIn = 0;
    for (int p : m_heteroPositions)
        if (C(p))
            ++heteroIn;
    const int heteroRaw = heteroIn;
    if (!mf_firstShape && heteroIn > m_bestInwardHetero && heteroIn < (n + 2) / 3 &&
        (heteroIn < 4 || heteroIn != static_cast<int>(m_heteroPositions.size())))
        heteroIn = m_bestInwardHetero;

    bool better = false;
    if (bestExists && closure2 >= 1e-4)
        better = false;
    else if (replacesGap)
        better = true;
    else if (mismatches != m_bestMismatches)
        better = mismatches < m_bestMismatches;
    else if (clashes != m_bestClashes)
        better = clashes < m_bestClashes;
    else if (strain != m_bestStrain)
        better = strain < m_bestStrain;
    else if (inward != m_bestInward)
        better = inward < m_bestInward;
    else if (heteroIn != m_bestInwardHetero)
        better = heteroIn > m_bestInwardHetero;
    else if (m_noBestYet != 0)
        better = true;
    else
        better = deviation < m_bestDeviation;
    if (!better)
        return false;

    m_bestShape = m_shape;
    m_bestOffset = o;
    m_bestMismatches = mismatches;
    m_bestClashes = clashes;
    m_bestStrain = strain;
    m_bestClosure[0] = closure[0];
    m_bestClosure[1] = closure[1];
    m_bestInward = inward;
    m_bestInwardHetero = heteroIn;
    m_noBestYet = 0;
    m_bestDeviation = deviation;
    return mismatches == 0 && clashes == 0 && strain == 0 && inward == 0 &&
        heteroRaw == static_cast<int>(m_heteroPositions.size()) && deviation < 10.0;
}

bool ConfigurationChecker::CheckAllShapes()
{
    if (!AnythingToCheck())
        return false;
    for (size_t s = 0; s < m_shapes.size(); ++s) {
        if (!Closes(s))
            continue;
        if (m_poll)
            m_poll();
        ReadShape(s);
        for (int o = 0; o < m_n; ++o)
            if (CheckOneOffset(o))
                return true;
    }
    return false;
}

void ConfigurationChecker::ReadShape(size_t s)
{
    m_shape = &m_shapes[s];
    mf_firstShape = m_shape == m_firstShape;
    m_concave.EmptyAndResize(m_n);
    for (int i = 0; i < m_n; ++i)
        if (std::sin(Direction(i) - Direction(i - 1)) < 0)
            m_concave.SetMem(i);
    // Turns are read only for target turns and fused rings; with one direction per vertex
    // the turn at a vertex is the same in every rotation.
    m_turnsOf = nullptr;
    if ((!m_targetTurn.empty() || !m_fusedRingSize.empty()) && static_cast<int>(m_shape->directions.size()) == m_n) {
        m_turns.resize(static_cast<size_t>(m_n));
        for (int i = 0; i < m_n; ++i)
            m_turns[static_cast<size_t>(i)] = Separation(Direction(i - 1), Direction(i));
        m_turnsOf = m_shape;
    }
}

bool ConfigurationChecker::TryOutlineForDoubleBonds()
{
    if (m_noBestYet != 0 || m_n < kSmallRing || m_sense == qk::CW_Clockwise ||
        m_ringOrder.size() < static_cast<size_t>(m_n) || (m_cisPositions.empty() && m_transPositions.empty()))
        return false;
    // Only for a ring that holds a double bond of given configuration. A bridged one only where its
    // straight atoms cannot stay straight (below): a bridge asks its corners for more than a side,
    // which the scoring of the outline then weighs.
    const vrSet& bonds = m_rings->GetRing(m_ring).bonds;
    if (!m_transBonds->Intersects(bonds) && !m_cisBonds->Intersects(bonds))
        return false;
    const bool bridged = !m_bridgeheadPositions.empty();
    if (bridged && m_linearPositions.empty())
        return false;
    // Only a best fit that would not be drawn (a bond shown the other way, a clash, a gap once its
    // straight atoms are straightened) is replaced. Corners are concave by a clockwise turn: the
    // outline is made for the counter-clockwise walk.
    const double closure2 = m_bestClosure[0] * m_bestClosure[0] + m_bestClosure[1] * m_bestClosure[1];
    if (m_bestMismatches == 0 && m_bestClashes == 0 && closure2 < 1e-4)
        return false;
    // What each ring bond asks of the corners at its ends: the same side (cis), opposite sides
    // (trans), or nothing.
    enum Ask { kFree, kSame, kOpposite };
    std::vector<Ask> ask(static_cast<size_t>(m_n), kFree);
    for (int p : m_cisPositions)
        ask[static_cast<size_t>(p)] = kSame;
    for (int p : m_transPositions) {
        if (ask[static_cast<size_t>(p)] == kSame)
            return false;  // a bond asked both ways: no outline shows it
        ask[static_cast<size_t>(p)] = kOpposite;
    }

    // The corners form runs joined by the bonds that ask something; each run may put its corners
    // two ways. Without a free bond the ring is one closed run, which must come back to its start.
    int firstFree = -1;
    for (int p = 0; p < m_n && firstFree < 0; ++p)
        if (ask[static_cast<size_t>(p)] == kFree)
            firstFree = p;
    struct Run {
        std::vector<int> positions;
        std::vector<bool> side;
    };
    std::vector<Run> runs;
    const int begin = firstFree < 0 ? 0 : Wrap(firstFree + 1);
    for (int done = 0; done < m_n;) {
        Run run{{Wrap(begin + done)}, {false}};
        while (done + static_cast<int>(run.positions.size()) < m_n) {
            const int p = run.positions.back();
            if (ask[static_cast<size_t>(p)] == kFree)
                break;
            run.side.push_back(ask[static_cast<size_t>(p)] == kSame ? run.side.back() : !run.side.back());
            run.positions.push_back(Wrap(p + 1));
        }
        done += static_cast<int>(run.positions.size());
        runs.push_back(std::move(run));
    }
    if (firstFree < 0) {
        const Run& ring = runs.front();
        const bool last = ring.side.back();
        if ((ask[static_cast<size_t>(ring.positions.back())] == kSame ? last : !last) != ring.side.front())
            return false;
    }
    // A small ring fused on a bond wants both its corners convex.
    std::vector<bool> fused(static_cast<size_t>(m_n), false);
    for (const auto& [p, size] : m_fusedRingSize)
        fused[static_cast<size_t>(p)] = fused[static_cast<size_t>(Wrap(p + 1))] = true;
    // A straight atom turns 0 and is never concave. Where no such outline closes (a trans bond
    // between two triple bonds of a bridged ten-membered ring: the straight arms run apart), the
    // straight atoms are corners like the others, as the polygon drawn in its place bends them too.
    size_t madeFrom = m_shapes.size();
    const auto tryWays = [&](bool bent) {
        std::vector<bool> linear(static_cast<size_t>(m_n), false);
        if (!bent)
            for (int p : m_linearPositions)
                linear[static_cast<size_t>(p)] = true;
        bool closed = false;
        // Each way of putting the runs, fewest concave corners first and fewest of them at fused
        // bonds before that (a straight atom is never concave), with a few depths of the concave
        // corners, up to the first that closes.
        const size_t varied = std::min<size_t>(runs.size(), 6);
        struct Way {
            int cost;
            int concave;
            unsigned flips;
        };
        std::vector<Way> ways;
        for (unsigned flips = 0; flips < (1u << varied); ++flips) {
            int concaveCount = 0;
            int atFusion = 0;
            bool straightConcave = false;
            for (size_t r = 0; r < runs.size(); ++r) {
                const bool flip = r < varied && (flips >> r & 1u);
                for (size_t i = 0; i < runs[r].positions.size(); ++i)
                    if (runs[r].side[i] != flip) {
                        const size_t p = static_cast<size_t>(runs[r].positions[i]);
                        ++concaveCount;
                        atFusion += fused[p] ? 1 : 0;
                        straightConcave = straightConcave || linear[p];
                    }
            }
            if (!straightConcave)
                ways.push_back({atFusion * m_n + concaveCount, concaveCount, flips});
        }
        std::stable_sort(ways.begin(), ways.end(), [](const Way& x, const Way& y) { return x.cost < y.cost; });
        std::vector<int> straight;
        for (int p = 0; p < m_n; ++p)
            if (linear[static_cast<size_t>(p)])
                straight.push_back(p);
        // Each way that closes becomes a candidate, scored like the others (a small ring fused at a
        // concave corner, an inward substituent); the pointers into the list are kept across it.
        constexpr size_t kWaysTried = 16;
        const auto indexOf = [this](const SDGMacrocycle* s) {
            return s ? static_cast<long>(s - m_shapes.data()) : -1L;
        };
        const long best = indexOf(m_bestShape);
        const long first = indexOf(m_firstShape);
        const long current = indexOf(m_shape);
        const long turnsOf = indexOf(m_turnsOf);
        madeFrom = m_shapes.size();
        m_shapes.reserve(madeFrom + kWaysTried);
        // The growth may have moved the shapes: every pointer into them follows.
        m_bestShape = best >= 0 ? &m_shapes[static_cast<size_t>(best)] : nullptr;
        m_firstShape = first >= 0 ? &m_shapes[static_cast<size_t>(first)] : nullptr;
        m_shape = current >= 0 ? &m_shapes[static_cast<size_t>(current)] : nullptr;
        m_turnsOf = turnsOf >= 0 ? &m_shapes[static_cast<size_t>(turnsOf)] : nullptr;
        std::vector<double> turns(static_cast<size_t>(m_n));
        std::vector<double> directions;
        for (size_t w = 0; w < ways.size() && w < kWaysTried; ++w) {
            const int convexCount = m_n - ways[w].concave - static_cast<int>(straight.size());
            if (convexCount < 3)
                continue;
            for (const double concaveTurn : {-45.0, -30.0, -60.0, -15.0}) {
                // The convex corners share the rest of the full turn.
                const double convexTurn = (360.0 - concaveTurn * ways[w].concave) / convexCount;
                if (convexTurn >= 150.0)
                    continue;
                for (size_t r = 0; r < runs.size(); ++r) {
                    const bool flip = r < varied && (ways[w].flips >> r & 1u);
                    for (size_t i = 0; i < runs[r].positions.size(); ++i) {
                        const int p = runs[r].positions[i];
                        turns[static_cast<size_t>(p)] =
                            linear[static_cast<size_t>(p)] ? 0.0 : (runs[r].side[i] != flip ? concaveTurn : convexTurn);
                    }
                }
                const SDGMacrocycle rough(m_n, turns.data(), m_start, false, m_sense);
                if (CloseOutline(rough, straight, directions) && OutlineCloses(SDGMacrocycle(directions, false))) {
                    m_shapes.emplace_back(directions, false);
                    m_shapes.back().bent = bent;
                    closed = true;
                    ReadShape(m_shapes.size() - 1);
                    CheckOneOffset(0);
                    break;
                }
            }
        }
        return closed;
    };
    if (!bridged && tryWays(false))
        return m_bestShape >= m_shapes.data() + madeFrom && m_bestMismatches == 0;
    if (m_linearPositions.empty())
        return false;
    tryWays(true);
    return m_bestShape >= m_shapes.data() + madeFrom && m_bestMismatches == 0;
}

bool ConfigurationChecker::FoundValidShape()
{
    if (m_noBestYet != 0) {
        m_bestOffset = 0;
        return true;
    }
    const double closure2 = m_bestClosure[0] * m_bestClosure[0] + m_bestClosure[1] * m_bestClosure[1];
    if (m_bestMismatches > 0 || m_bestClashes > 0 || closure2 >= 1e-4)
        return false;
    if (m_n > 10 || m_bestInward < 3)
        return true;
    return !m_transBonds->IsEmpty() && m_transBonds->Intersects(m_rings->GetRing(m_ring).bonds);
}
