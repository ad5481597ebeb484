// Overlap repair, last step: chain bonds that the repair stretched (or shortened) to clear a
// contact are put back to the bond length, and the contact is cleared instead by turning
// substituents about their attachment atoms and mirroring them across single bonds, the least
// bending first. The drawing is kept only when it has no more contacts than the stretched one.

#include "sdg.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr double kRelaxDeg = std::numbers::pi / 180.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Beyond this size the search costs more than a stretched bond is worth.
constexpr int kRelaxMaxAtoms = 150;
constexpr int kMaxRounds = 40;
constexpr int kSpreadSteps = 400;
// The crowded-atom descent counts the contacts after this many steps, and again after each as many.
constexpr int kSpreadCountEvery = 20;
// The crowded-atom descent opens every angle drawn under 60 degrees until its arms' ends lie a
// bond length apart (ring junctions and bridgeheads the assembly squeezed shut), rather than
// holding it as drawn.
constexpr double kSpreadOpenAcross = 1.0;
// A descent that adds no atom on a bond nor a crossing is kept when it moves the nearest two
// unbonded atoms apart by more than this (in bond lengths).
constexpr double kSpreadNearerBy = 0.01;
// The descent leaves no centre with a configuration to show with two neighbours within 20 degrees
// of a straight line through it, unless it was drawn so.
constexpr double kSpreadStemAngle = 160.0 * std::numbers::pi / 180.0;
// Below this size narrowing a move's terms costs more than it saves.
constexpr size_t kFocusAtoms = 12;
// Below this size the crowded-atom descent tests every atom against a bond's box: a cell grid
// costs more than it saves.
constexpr int kGridAtoms = 24;
// From this size the whole drawing's contact terms come from a sweep in x.
constexpr int kSweptPenaltyAtoms = 24;

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

double Cross(const Pt& o, const Pt& a, const Pt& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double PointSegment(const Pt& p, const Pt& a, const Pt& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x - (a.x + t * dx);
    const double ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// The atoms of one drawing in square cells, to find those in a box without looking at all of
// them. A cell index is rounded the same way for an atom and for a box edge, so every atom in
// the box is among the atoms handed out; they come in ascending order, as the sums need.
class CellGrid {
public:
    // False (and no grid) when a coordinate is not finite or the cells would be too many.
    bool Build(const std::vector<Pt>& p, double cell)
    {
        if (p.empty() || !(cell > 0.0))
            return false;
        double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Pt& q : p) {
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                return false;
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        m_x0 = minX;
        m_y0 = minY;
        m_inv = 1.0 / cell;
        const double wx = (maxX - minX) * m_inv;
        const double wy = (maxY - minY) * m_inv;
        if (!(wx < 4096.0) || !(wy < 4096.0) || (wx + 1.0) * (wy + 1.0) > 4.0 * static_cast<double>(p.size()) + 64.0)
            return false;
        m_nx = static_cast<int>(wx) + 1;
        m_ny = static_cast<int>(wy) + 1;
        m_start.assign(static_cast<size_t>(m_nx * m_ny) + 1, 0);
        m_cellOf.resize(p.size());
        for (size_t a = 0; a < p.size(); ++a) {
            const int c = Cx(p[a].x) + Cy(p[a].y) * m_nx;
            m_cellOf[a] = c;
            ++m_start[static_cast<size_t>(c) + 1];
        }
        for (size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_items.resize(p.size());
        m_fill.assign(m_start.begin(), m_start.end() - 1);
        for (size_t a = 0; a < p.size(); ++a)
            m_items[static_cast<size_t>(m_fill[static_cast<size_t>(m_cellOf[a])]++)] = static_cast<int>(a);
        return true;
    }

    // The atoms of the cells that meet [minX, maxX] x [minY, maxY], ascending.
    const std::vector<int>& In(double minX, double maxX, double minY, double maxY)
    {
        m_out.clear();
        const int x1 = Cx(minX), x2 = Cx(maxX), y1 = Cy(minY), y2 = Cy(maxY);
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const size_t c = static_cast<size_t>(x + y * m_nx);
                m_out.insert(m_out.end(), m_items.begin() + m_start[c], m_items.begin() + m_start[c + 1]);
            }
        std::sort(m_out.begin(), m_out.end());
        return m_out;
    }

private:
    int Cx(double x) const { return Clamp((x - m_x0) * m_inv, m_nx); }
    int Cy(double y) const { return Clamp((y - m_y0) * m_inv, m_ny); }
    static int Clamp(double v, int n)
    {
        if (!(v > 0.0))
            return 0;
        if (v >= static_cast<double>(n - 1))
            return n - 1;
        return static_cast<int>(v);
    }

    double m_x0 = 0.0, m_y0 = 0.0, m_inv = 1.0;
    int m_nx = 0, m_ny = 0;
    std::vector<int> m_start;
    std::vector<int> m_fill;
    std::vector<int> m_cellOf;
    std::vector<int> m_items;
    std::vector<int> m_out;
};

// The fragment in local numbering: atoms, bonds, who may move, and the shape to keep.
class Relaxer {
public:
    // Takes the atoms over: the callers read them back from m_atoms.
    Relaxer(SDG& sdg, std::vector<int>&& fragmentAtoms)
        : m_sdg(sdg)
        , m_atoms(std::move(fragmentAtoms))
    {
        const std::vector<int>& atoms = m_atoms;
        const vrMolecule& mol = *sdg.m_mol;
        m_bl = sdg.m_bndLen_F;
        thread_local std::vector<int> local;
        local.assign(static_cast<size_t>(sdg.m_nAtoms), -1);
        for (size_t i = 0; i < atoms.size(); ++i)
            local[static_cast<size_t>(atoms[i])] = static_cast<int>(i);
        m_bonds.reserve(static_cast<size_t>(sdg.m_bsFrag_F.Count()));
        for (int b = sdg.m_bsFrag_F.NextMem(-1); b >= 0; b = sdg.m_bsFrag_F.NextMem(b)) {
            const vrBond* bond = mol.GetBond(b);
            const int u = local[static_cast<size_t>(bond->GetAtom1())];
            const int v = local[static_cast<size_t>(bond->GetAtom2())];
            if (u >= 0 && v >= 0)
                m_bonds.push_back({u, v, b});
        }
        m_xy = Read();
    }

    // A trial is kept only when current + terms - base < limit. The terms only grow as they are
    // summed (each part is not negative), so once a part of the sum reaches the limit the trial
    // cannot be kept: the rest is not summed and the terms come back infinite (with a cut no
    // contacts are asked for).
    struct Cut {
        double current, base, limit;
        bool Reached(double terms) const { return current + terms - base >= limit; }
    };
    // Whether two atoms are bonded: from the matrix once a search has built it, else from the
    // bond list (the contact count asks only for the few pairs that come close).
    bool Bonded(int a, int b) const
    {
        if (!m_bonded.empty())
            return m_bonded[Idx(a, b)];
        return std::any_of(m_bonds.begin(), m_bonds.end(),
                           [&](const Bond& e) { return (e.u == a && e.v == b) || (e.u == b && e.v == a); });
    }

    // Narrows the marked terms to a rigid move of the marked atoms about `centre`: every position
    // it gives them lies within the square round the centre that holds them now (a turn or a
    // mirror through the centre keeps their distances from it). An atom or bond box farther
    // than the penalty reaches from that square, or from the fixed ends of the moved bonds,
    // adds nothing to any trial. Not finite: no narrowing.
    void FocusOn(const std::vector<Pt>& xy, const std::vector<char>& moved, int centre)
    {
        m_focused = false;
        m_listed = false;
        MarkMoved(moved);
        if (xy.size() < kFocusAtoms) {
            // The trials move only the marked atoms: the fixed bonds keep these boxes.
            BondBoxes(xy, 0.4 * m_bl, m_boxes);
            m_boxesDrawn = true;
            return;
        }
        const Pt& c = xy[static_cast<size_t>(centre)];
        // The marked atoms and bonds come in index order, as a pass over all of them meets them.
        double r = 0.0;
        for (int a : m_markedAtoms)
            r = std::max(r, std::sqrt(DistSq(xy[static_cast<size_t>(a)], c)));
        Box q{c.x - r, c.x + r, c.y - r, c.y + r};
        for (size_t i : m_markedBondList)
            if (const Bond& b = m_bonds[i]; moved[static_cast<size_t>(b.u)] != moved[static_cast<size_t>(b.v)]) {
                const Pt& fixed = xy[static_cast<size_t>(moved[static_cast<size_t>(b.u)] ? b.v : b.u)];
                q = {std::min(q.minX, fixed.x), std::max(q.maxX, fixed.x), std::min(q.minY, fixed.y),
                     std::max(q.maxY, fixed.y)};
            }
        if (!std::isfinite(q.minX) || !std::isfinite(q.maxX) || !std::isfinite(q.minY) || !std::isfinite(q.maxY))
            return;
        // Pairs reach 0.8 and atoms on bonds 0.4 bond lengths; bond boxes carry their 0.4.
        const Box atomsReach = Widened(q, 0.85 * m_bl);
        const Box bondsReach = Widened(q, 0.45 * m_bl);
        m_atomsNear.clear();
        for (size_t a = 0; a < xy.size(); ++a)
            if (moved[a] || atomsReach.Holds(xy[a]))
                m_atomsNear.push_back(static_cast<int>(a));
        // The bonds near the move are listed when a sum first gets past the atom pairs.
        m_focusXY = &xy;
        m_bondsReach = bondsReach;
        m_bondsNearListed = false;
        m_focused = true;
        ListReachable(xy, moved, c);
    }
    // The bonds a focused move reaches, with the boxes of the drawing it was focused on.
    void ListBondsNear() const
    {
        if (m_bondsNearListed)
            return;
        const std::vector<char>& moved = *m_marked;
        const std::vector<Box>& boxes = BondBoxes(*m_focusXY, 0.4 * m_bl, m_boxes);
        m_bondsNear.clear();
        for (size_t i = 0; i < m_bonds.size(); ++i)
            if (moved[static_cast<size_t>(m_bonds[i].u)] || moved[static_cast<size_t>(m_bonds[i].v)] ||
                m_bondsReach.Meets(boxes[i]))
                m_bondsNear.push_back(i);
        m_bondsNearListed = true;
    }

    // For a focused move, the terms any of its trials can have, in the order they are summed
    // (a mirror's one trial and its terms in the drawing read the list as a turn's ten do: the
    // listing costs about one pass of the plain sum, and the terms it leaves out are those that
    // add nothing). A turn or a mirror through the centre keeps every moved atom at its distance from
    // the centre, and so a moved bond within its band of distances: a moved and a fixed part
    // whose bands lie farther apart than a term reaches never meet; a bond with one end moved
    // has the band from the centre out to its farther end. Most trials end at the atom pairs: the bonds' terms are
    // listed when a sum first gets past them (ListReachableBonds, from the same drawing, which stays put while the move
    // is tried).
    void ListReachable(const std::vector<Pt>& xy, const std::vector<char>& moved, const Pt& c)
    {
        m_listXY = &xy;
        m_listCentre = c;
        // Far above the rounding of a turn, even far from the origin.
        m_bandSlack = 1e-6 * (m_bl + std::fabs(c.x) + std::fabs(c.y));
        const double near = 0.8 * m_bl;
        m_pairList.clear();
        m_atomBands.resize(xy.size());
        for (int a : m_atomsNear) {
            const double r = std::sqrt(DistSq(xy[static_cast<size_t>(a)], c));
            m_atomBands[static_cast<size_t>(a)] = {r, r};
        }
        // An atom's band is one distance: two atoms are apart when their distances from the
        // centre differ by more than the reach. The fixed atoms near the move are read from one
        // list, in their order.
        m_fixedNear.clear();
        for (int b : m_atomsNear)
            if (!moved[static_cast<size_t>(b)])
                m_fixedNear.push_back({m_atomBands[static_cast<size_t>(b)].first, b});
        const double apart = near + m_bandSlack;
        for (int a : m_markedAtoms) {
            const double r = m_atomBands[static_cast<size_t>(a)].first;
            for (const auto& [rb, b] : m_fixedNear)
                if (!(std::fabs(r - rb) > apart) && !m_bonded[Idx(a, b)])
                    m_pairList.push_back({a, xy[static_cast<size_t>(b)]});
        }
        m_listed = true;
        m_bondsListed = false;
    }
    bool Apart(const std::pair<double, double>& p, const std::pair<double, double>& q, double reach) const
    {
        return std::max(p.first - q.second, q.first - p.second) > reach + m_bandSlack;
    }
    void ListReachableBonds() const
    {
        ListBondsNear();
        const std::vector<Pt>& xy = *m_listXY;
        const std::vector<char>& moved = *m_marked;
        const Pt& c = m_listCentre;
        // A bond with one end moved keeps its ends' distances from the centre but not its
        // nearest point's: every trial keeps it within the disc its farther end reaches.
        const auto bondBand = [&](const Bond& b, bool split) {
            return std::pair<double, double>(
                split ? 0.0 : PointSegment(c, xy[static_cast<size_t>(b.u)], xy[static_cast<size_t>(b.v)]),
                std::sqrt(std::max(DistSq(xy[static_cast<size_t>(b.u)], c), DistSq(xy[static_cast<size_t>(b.v)], c))));
        };
        const auto apart = [this](const std::pair<double, double>& p, const std::pair<double, double>& q,
                                  double reach) { return Apart(p, q, reach); };
        const double onBond = 0.4 * m_bl;
        // Each bond fixed (-1), moved (1) or with one end moved (0): a term splits its atoms
        // unless all of them lie on one side.
        m_bondBands.resize(m_bonds.size());
        m_bondSides.resize(m_bonds.size());
        m_movingNear.clear();
        for (size_t i : m_bondsNear) {
            const bool u = moved[static_cast<size_t>(m_bonds[i].u)] != 0;
            const bool v = moved[static_cast<size_t>(m_bonds[i].v)] != 0;
            m_bondSides[i] = static_cast<signed char>(u && v ? 1 : (!u && !v ? -1 : 0));
            m_bondBands[i] = bondBand(m_bonds[i], u != v);
            if (u || v)
                m_movingNear.push_back(i);
        }
        m_bondList.clear();
        m_onBondList.clear();
        m_crossList.clear();
        for (size_t i : m_bondsNear) {
            const Bond& p = m_bonds[i];
            const int sideP = m_bondSides[i];
            const bool mineToo = m_markedBonds[i] != 0;
            const size_t g0 = m_onBondList.size();
            const size_t j0 = m_crossList.size();
            const auto onBondTerm = [&](int g) {
                const int sideG = moved[static_cast<size_t>(g)] ? 1 : -1;
                if (g == p.u || g == p.v || sideP == sideG ||
                    apart(m_bondBands[i], m_atomBands[static_cast<size_t>(g)], onBond))
                    return;
                m_onBondList.push_back(g);
            };
            if (mineToo)
                for (int g : m_atomsNear)
                    onBondTerm(g);
            else
                for (int g : m_markedAtoms)
                    onBondTerm(g);
            if (mineToo)
                for (size_t j : m_bondsNear) {
                    const int sideQ = m_bondSides[j];
                    if (j == i || (m_markedBonds[j] && j < i) || (sideP == sideQ && sideP != 0))
                        continue;
                    if (apart(m_bondBands[i], m_bondBands[j], 0.0))
                        continue;
                    m_crossList.push_back(j);
                }
            if (m_onBondList.size() > g0 || m_crossList.size() > j0)
                m_bondList.push_back({i, g0, m_onBondList.size(), j0, m_crossList.size()});
        }
        m_bondsListed = true;
    }

    // The contact terms of a listed move, as TermsOf sums them; infinite once a cut is reached.
    // `pairsOnly`: the sum of the atom pairs alone, the first part of the full sum; `pairsDone`:
    // that sum, taken before for the same drawing.
    double ListedContacts(const std::vector<Pt>& xy, const Cut* cut, bool pairsOnly, const double* pairsDone) const
    {
        constexpr double kCut = std::numeric_limits<double>::infinity();
        double c = pairsDone ? *pairsDone : 0.0;
        const double near = 0.8 * m_bl;
        const double blSq = m_bl * m_bl;
        if (pairsDone && cut && cut->Reached(20.0 * c + 0.05 * 0.0))
            return kCut;
        // Every term is positive and a rounded sum never falls as a term is added, so a sum that
        // reaches the cut part way stays there: most trials stop in this loop.
        for (const auto& [a, fixed] : pairsDone ? std::span<const ListedPair>() : m_pairList) {
            if (std::fabs(xy[a].x - fixed.x) >= near || std::fabs(xy[a].y - fixed.y) >= near)
                continue;
            const double d = std::sqrt(DistSq(xy[a], fixed));
            if (d < near) {
                c += (near - d) * (near - d) / blSq;
                if (cut && cut->Reached(20.0 * c + 0.05 * 0.0))
                    return kCut;
            }
        }
        if (pairsOnly)
            return c;
        if (!m_bondsListed)
            ListReachableBonds();
        const double onBond = 0.4 * m_bl;
        // The fixed bonds keep the boxes the focus drew (same atoms, same margin).
        const std::vector<Box>& boxes = BondBoxesOf(xy, onBond, m_movingNear, m_boxes);
        for (const Listed& e : m_bondList) {
            const Bond& p = m_bonds[e.bond];
            const Box& box = boxes[e.bond];
            for (size_t k = e.onBondFrom; k < e.onBondTo; ++k) {
                const int g = m_onBondList[k];
                if (!box.Holds(xy[g]))
                    continue;
                const double d = PointSegment(xy[g], xy[p.u], xy[p.v]);
                if (d < onBond)
                    c += (onBond - d) * (onBond - d) / blSq;
            }
            for (size_t k = e.crossFrom; k < e.crossTo; ++k) {
                const size_t j = m_crossList[k];
                if (!box.Meets(boxes[j]))
                    continue;
                c += Crossing(xy, p, m_bonds[j]) ? 0.25 : 0.0;
            }
            if (cut && cut->Reached(20.0 * c + 0.05 * 0.0))
                return kCut;
        }
        return c;
    }
    void Unfocus()
    {
        m_focused = false;
        m_listed = false;
        m_boxesDrawn = false;
        m_marked = nullptr;
    }

    // What depends on the marks alone (the moved atoms and bonds, the centres whose angles the
    // move changes) is the same for every trial of one move: it is listed once, in the order the
    // terms are summed.
    void MarkMoved(const std::vector<char>& moved)
    {
        m_marked = &moved;
        m_markedAtoms.clear();
        for (size_t a = 0; a < moved.size(); ++a)
            if (moved[a])
                m_markedAtoms.push_back(static_cast<int>(a));
        // The bonds with a moved end, from the moved atoms' own bonds; only the last move's marks
        // are cleared.
        if (m_bondsOfAtomFrom.size() != m_atoms.size() + 1) {
            m_bondsOfAtomFrom.assign(m_atoms.size() + 1, 0);
            for (const Bond& b : m_bonds) {
                ++m_bondsOfAtomFrom[static_cast<size_t>(b.u) + 1];
                ++m_bondsOfAtomFrom[static_cast<size_t>(b.v) + 1];
            }
            for (size_t a = 1; a < m_bondsOfAtomFrom.size(); ++a)
                m_bondsOfAtomFrom[a] += m_bondsOfAtomFrom[a - 1];
            m_bondsOfAtom.resize(m_bondsOfAtomFrom.back());
            std::vector<size_t> fill(m_bondsOfAtomFrom.begin(), m_bondsOfAtomFrom.end() - 1);
            for (size_t i = 0; i < m_bonds.size(); ++i) {
                m_bondsOfAtom[fill[static_cast<size_t>(m_bonds[i].u)]++] = i;
                m_bondsOfAtom[fill[static_cast<size_t>(m_bonds[i].v)]++] = i;
            }
            m_markedBonds.assign(m_bonds.size(), 0);
            m_markedBondList.clear();
        }
        for (size_t i : m_markedBondList)
            m_markedBonds[i] = 0;
        m_markedBondList.clear();
        for (int a : m_markedAtoms)
            for (size_t k = m_bondsOfAtomFrom[static_cast<size_t>(a)];
                 k < m_bondsOfAtomFrom[static_cast<size_t>(a) + 1]; ++k)
                if (const size_t i = m_bondsOfAtom[k]; !m_markedBonds[i]) {
                    m_markedBonds[i] = 1;
                    m_markedBondList.push_back(i);
                }
        std::sort(m_markedBondList.begin(), m_markedBondList.end());
        // A centre's angles change when a neighbour moves and it does not, or the other way
        // round: the centres are the ends of the bonds the move splits, in atom order, each with
        // the index of its first angle.
        LinkNeighbours();
        if (m_firstAngle.size() != m_nbrs.size()) {
            m_firstAngle.resize(m_nbrs.size());
            size_t k = 0;
            for (size_t centre = 0; centre < m_nbrs.size(); ++centre) {
                m_firstAngle[centre] = k;
                const size_t n = m_nbrs[centre].size();
                k += n * (n - (n == 0 ? 0 : 1)) / 2;
            }
        }
        m_splitEnds.clear();
        for (size_t i : m_markedBondList) {
            const Bond& b = m_bonds[i];
            if (moved[static_cast<size_t>(b.u)] != moved[static_cast<size_t>(b.v)]) {
                m_splitEnds.push_back(b.u);
                m_splitEnds.push_back(b.v);
            }
        }
        std::sort(m_splitEnds.begin(), m_splitEnds.end());
        m_splitEnds.erase(std::unique(m_splitEnds.begin(), m_splitEnds.end()), m_splitEnds.end());
        m_markedCentres.clear();
        for (int centre : m_splitEnds)
            m_markedCentres.emplace_back(static_cast<size_t>(centre), m_firstAngle[static_cast<size_t>(centre)]);
    }

    // Most fragments need no search: the neighbour lists are built only for one.
    void LinkNeighbours()
    {
        if (!m_nbrs.empty())
            return;
        m_nbrs.resize(m_atoms.size());
        for (const Bond& b : m_bonds) {
            m_nbrs[static_cast<size_t>(b.u)].push_back(b.v);
            m_nbrs[static_cast<size_t>(b.v)].push_back(b.u);
        }
    }

    // The angles as drawn, which the penalty weighs: read only when the search runs.
    void ReadAngles() { m_angles0 = Angles(m_xy); }
    // The shape the moves keep: which atoms are bonded and the double bonds whose sides must
    // stay (the neighbours on each end).
    void ReadShape()
    {
        LinkNeighbours();
        m_bonded.assign(m_atoms.size() * m_atoms.size(), 0);
        for (const Bond& b : m_bonds) {
            m_bonded[Idx(b.u, b.v)] = 1;
            m_bonded[Idx(b.v, b.u)] = 1;
        }
        for (const Bond& b : m_bonds) {
            if (m_sdg.m_mol->GetBond(b.id)->GetCode() != vrBondCodes::Double)
                continue;
            const bool chain = !m_sdg.m_ringInfo->RingBonds().IsMem(b.id);
            for (int x : m_nbrs[static_cast<size_t>(b.u)])
                for (int y : m_nbrs[static_cast<size_t>(b.v)])
                    if (x != b.v && y != b.u)
                        m_sides.push_back({x, b.u, b.v, y, chain});
        }
    }

    std::vector<Pt> Read() const
    {
        std::vector<Pt> out(m_atoms.size());
        for (size_t i = 0; i < m_atoms.size(); ++i) {
            const vrPoint3D& p = m_sdg.m_mol->GetAtom(m_atoms[i])->GetPos();
            out[i] = {p.x, p.y};
        }
        return out;
    }

    void Write(const std::vector<Pt>& xy) const
    {
        for (size_t i = 0; i < m_atoms.size(); ++i) {
            vrPoint3D& p = m_sdg.m_mol->GetAtom(m_atoms[i])->GetPos();
            p.x = xy[i].x;
            p.y = xy[i].y;
        }
    }

    // Contacts as a layout judges them, with a margin: close atoms, atoms on bonds, crossings.
    struct Count {
        int close = 0;
        int onBond = 0;
        int crossings = 0;
        int Total() const { return close + onBond + crossings; }
    };
    // Every fragment is counted once before anything moves, so the pairs are swept in order of
    // x: only atoms and bond boxes whose x ranges meet are looked at. The counts are those of
    // all pairs; with a coordinate that is not finite every pair is looked at.
    Count Defects(const std::vector<Pt>& xy) const
    {
        const bool finite =
            std::all_of(xy.begin(), xy.end(), [](const Pt& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        return finite ? SweptDefects(xy) : AllPairDefects(xy);
    }

    // The count the stretched-bond pass leaves for the crowded-atom pass, which runs next on
    // the same drawing when the first one gives up. It is read back only for the same atoms,
    // bonds and bond length and the same coordinates to the last bit, and only once.
    struct Counted;
    static Counted& LastCount();
    static void Forget() { LastCount().valid = false; }
    void Remember(const std::vector<Pt>& xy, const Count& n) const
    {
        Counted& last = LastCount();
        last.atoms = m_atoms;
        last.bonds = m_bonds;
        last.xy = xy;
        last.bl = m_bl;
        last.count = n;
        last.valid = true;
    }
    // The count of the drawing as read, when it is the one remembered.
    bool Recall(Count* n) const
    {
        Counted& last = LastCount();
        if (!last.valid)
            return false;
        last.valid = false;
        const auto sameBond = [](const Bond& a, const Bond& b) { return a.u == b.u && a.v == b.v && a.id == b.id; };
        if (last.bl != m_bl || last.atoms != m_atoms ||
            !std::equal(last.bonds.begin(), last.bonds.end(), m_bonds.begin(), m_bonds.end(), sameBond) ||
            last.xy.size() != m_xy.size() || std::memcmp(last.xy.data(), m_xy.data(), m_xy.size() * sizeof(Pt)) != 0)
            return false;
        *n = last.count;
        return true;
    }

    Count SweptDefects(const std::vector<Pt>& xy) const
    {
        Count n;
        Sweep(
            xy, 0.6 * m_bl, 0.3 * m_bl, [&](int, int) { ++n.close; }, [&](int, int, int) { ++n.onBond; },
            [&](int, int, int, int) { ++n.crossings; });
        return n;
    }

    // Every contact of a drawing with finite coordinates: atom pairs nearer than `close` (not
    // bonded), atoms within `margin` of a bond and crossing bonds, each handed out once. The
    // sweep reads atoms and boxes from arrays sorted by x, kept from call to call; only atoms
    // and bond boxes whose x ranges meet are looked at, with the tests of all pairs.
    template <class Close, class OnBond, class Crossed>
    void Sweep(const std::vector<Pt>& xy, double close, double margin, Close&& onClose, OnBond&& onBond,
               Crossed&& onCross) const
    {
        struct Atom {
            double x, y;
            int id;
        };
        struct BondBox {
            Box box;
            int u, v;
        };
        thread_local std::vector<Atom> atoms;
        thread_local std::vector<BondBox> bonds;
        thread_local std::vector<int> rank;
        thread_local std::vector<int> start;
        const size_t na = m_atoms.size();
        atoms.resize(na);
        for (size_t a = 0; a < na; ++a)
            atoms[a] = {xy[a].x, xy[a].y, static_cast<int>(a)};
        std::sort(atoms.begin(), atoms.end(), [](const Atom& a, const Atom& b) { return a.x < b.x; });
        for (size_t i = 0; i < na; ++i) {
            const Atom& a = atoms[i];
            for (size_t j = i + 1; j < na; ++j) {
                const Atom& b = atoms[j];
                // Sorted by x, the pair is within close on x once it does not break off.
                if (b.x - a.x >= close)
                    break;
                if (std::fabs(a.y - b.y) < close && !Bonded(a.id, b.id) && Dist(xy, a.id, b.id) < close)
                    onClose(a.id, b.id);
            }
        }
        // A box's left edge is its left atom's x less the margin: boxes taken by the rank of
        // their left atom come by rising left edge, without a sort.
        rank.resize(na);
        for (size_t k = 0; k < na; ++k)
            rank[static_cast<size_t>(atoms[k].id)] = static_cast<int>(k);
        start.assign(na + 1, 0);
        for (const Bond& b : m_bonds)
            ++start[static_cast<size_t>(std::min(rank[b.u], rank[b.v])) + 1];
        for (size_t k = 1; k <= na; ++k)
            start[k] += start[k - 1];
        bonds.resize(m_bonds.size());
        for (const Bond& b : m_bonds)
            bonds[static_cast<size_t>(start[static_cast<size_t>(std::min(rank[b.u], rank[b.v]))]++)] = {
                {std::min(xy[b.u].x, xy[b.v].x) - margin, std::max(xy[b.u].x, xy[b.v].x) + margin,
                 std::min(xy[b.u].y, xy[b.v].y) - margin, std::max(xy[b.u].y, xy[b.v].y) + margin},
                b.u,
                b.v};
        // The boxes come by rising left edge, so the first atom not left of a box only moves on.
        auto first = atoms.begin();
        for (size_t ii = 0; ii < bonds.size(); ++ii) {
            const BondBox& p = bonds[ii];
            const Box& box = p.box;
            while (first != atoms.end() && first->x < box.minX)
                ++first;
            for (auto g = first; g != atoms.end() && g->x <= box.maxX; ++g)
                if (g->y >= box.minY && g->y <= box.maxY && g->id != p.u && g->id != p.v &&
                    PointSegment(xy[g->id], xy[p.u], xy[p.v]) < margin)
                    onBond(g->id, p.u, p.v);
            // A later box starts at or right of this one's left edge and not right of its right
            // edge: the boxes meet on x, and only y is left to test.
            for (size_t jj = ii + 1; jj < bonds.size() && bonds[jj].box.minX <= box.maxX; ++jj) {
                const BondBox& q = bonds[jj];
                if (box.minY <= q.box.maxY && q.box.minY <= box.maxY && Crossing(xy, {p.u, p.v, -1}, {q.u, q.v, -1}))
                    onCross(p.u, p.v, q.u, q.v);
            }
        }
    }

    Count AllPairDefects(const std::vector<Pt>& xy) const
    {
        Count n;
        const int na = static_cast<int>(m_atoms.size());
        const double close = 0.6 * m_bl;
        for (int a = 0; a < na; ++a)
            for (int b = a + 1; b < na; ++b)
                if (Near(xy[a], xy[b], close) && !Bonded(a, b) && Dist(xy, a, b) < close)
                    ++n.close;
        const std::vector<Box> boxes = BondBoxes(xy, 0.3 * m_bl);
        for (size_t i = 0; i < m_bonds.size(); ++i) {
            const Bond& p = m_bonds[i];
            for (int g = 0; g < na; ++g)
                if (boxes[i].Holds(xy[g]) && g != p.u && g != p.v && PointSegment(xy[g], xy[p.u], xy[p.v]) < 0.3 * m_bl)
                    ++n.onBond;
            for (size_t j = i + 1; j < m_bonds.size(); ++j)
                n.crossings += boxes[i].Meets(boxes[j]) && Crossing(xy, p, m_bonds[j]) ? 1 : 0;
        }
        return n;
    }

    // What the search lowers: contacts weigh far more than the bending that clears them.
    // The whole penalty; it keeps the angles of the drawing for the moves tried from it.
    double Penalty(const std::vector<Pt>& xy, double* contacts) const { return Terms(xy, nullptr, contacts); }

    // The terms of the penalty that a rigid move of the atoms marked in `moved` can change (all
    // of them without marks): pairs split by the move, and angles at atoms the move splits from a
    // neighbour. The difference of two such sums is the change of the whole penalty.
    // `penalized`: xy is the drawing of the last Penalty, whose angles are kept.
    double Terms(const std::vector<Pt>& xy, const std::vector<char>* moved, double* contacts, const Cut* cut = nullptr,
                 bool penalized = false) const
    {
        return moved && m_focused ? TermsOf<true>(xy, moved, contacts, cut, penalized, false, nullptr)
                                  : TermsOf<false>(xy, moved, contacts, cut, penalized, false, nullptr);
    }
    // Whether the atom pairs alone, the first part of the terms, reach the cut: the full sum
    // then reaches it too. Otherwise `pairs` holds their sum.
    bool PairsReach(const std::vector<Pt>& xy, const std::vector<char>& moved, const Cut& cut, double& pairs) const
    {
        pairs = m_focused ? TermsOf<true>(xy, &moved, nullptr, &cut, false, true, nullptr)
                          : TermsOf<false>(xy, &moved, nullptr, &cut, false, true, nullptr);
        return pairs == std::numeric_limits<double>::infinity();
    }
    // The terms of a marked move's trial whose atom pairs PairsReach has summed.
    double TermsAfterPairs(const std::vector<Pt>& xy, const std::vector<char>& moved, const Cut& cut,
                           double pairs) const
    {
        return m_focused ? TermsOf<true>(xy, &moved, nullptr, &cut, false, false, &pairs)
                         : TermsOf<false>(xy, &moved, nullptr, &cut, false, false, &pairs);
    }
    // No less than the terms of the marked move in the drawing of the last Penalty: its
    // contacts are among the drawing's, those the move splits, and its bending is summed as the
    // terms sum it. The move sums its contacts in another order, which a relative margin covers
    // far beyond the rounding of any number of terms the search sums.
    double MarkedTermsAtMost(const std::vector<Pt>& xy) const
    {
        const std::vector<char>& moved = *m_marked;
        double c = 0.0;
        for (const auto& [atoms, term] : m_drawnContacts) {
            const char side = moved[static_cast<size_t>(atoms[0])];
            if (moved[static_cast<size_t>(atoms[1])] != side || moved[static_cast<size_t>(atoms[2])] != side ||
                moved[static_cast<size_t>(atoms[3])] != side)
                c += term;
        }
        return MarkedTerms(xy, c * (1.0 + 1e-9), nullptr, true);
    }
    template <bool focused>
    double TermsOf(const std::vector<Pt>& xy, const std::vector<char>* moved, double* contacts, const Cut* cut,
                   bool penalized, bool pairsOnly, const double* pairsDone) const
    {
        const auto split = [&](std::initializer_list<int> atoms) {
            if (!moved)
                return true;
            const char first = (*moved)[static_cast<size_t>(*atoms.begin())];
            for (int x : atoms)
                if ((*moved)[static_cast<size_t>(x)] != first)
                    return true;
            return false;
        };
        if constexpr (focused) {
            if (m_listed && moved == m_marked) {
                const double c = ListedContacts(xy, cut, pairsOnly, pairsDone);
                // Given up (a cut, and so no contacts asked for).
                if ((cut && c == std::numeric_limits<double>::infinity()) || pairsOnly)
                    return c;
                if (contacts)
                    *contacts = c;
                return MarkedTerms(xy, c, cut, penalized);
            }
        }
        double c = 0.0;
        const int na = static_cast<int>(m_atoms.size());
        const double near = 0.8 * m_bl;
        const double blSq = m_bl * m_bl;
        // With marks only pairs that hold a moved atom or bond are visited. The lists are kept
        // between calls: the search asks for these terms once per trial move.
        const bool marked = moved && moved == m_marked;
        std::vector<int>& mine = marked ? m_markedAtoms : m_mine;
        std::vector<char>& bondMine = marked ? m_markedBonds : m_bondMine;
        if (!marked) {
            mine.clear();
            bondMine.assign(m_bonds.size(), 1);
        }
        if (!moved)
            m_drawnContacts.clear();
        // The whole drawing's contacts of a larger fragment come from a sweep.
        const bool swept = !focused && !moved && !cut && !pairsOnly && !pairsDone && !m_noSweep &&
            na >= kSweptPenaltyAtoms && !m_bonded.empty() &&
            std::all_of(xy.begin(), xy.end(), [](const Pt& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        if (moved && !marked) {
            for (int a = 0; a < na; ++a)
                if ((*moved)[static_cast<size_t>(a)])
                    mine.push_back(a);
            for (size_t i = 0; i < m_bonds.size(); ++i)
                bondMine[i] =
                    (*moved)[static_cast<size_t>(m_bonds[i].u)] || (*moved)[static_cast<size_t>(m_bonds[i].v)];
        }
        // A focused move visits only the atoms and bonds near the moving ones (in their order):
        // the others add nothing.
        size_t atomsNear = m_atoms.size();
        if constexpr (focused)
            atomsNear = m_atomsNear.size();
        const auto atomNear = [&](size_t k) {
            if constexpr (focused)
                return m_atomsNear[k];
            else
                return static_cast<int>(k);
        };
        const auto bondNear = [&](size_t k) {
            if constexpr (focused)
                return m_bondsNear[k];
            else
                return k;
        };
        // False once the sum reaches the cut (it cannot fall back as terms are added).
        auto pairs = [&](int a) {
            for (size_t k = moved ? 0 : static_cast<size_t>(a) + 1; k < atomsNear; ++k) {
                const int b = atomNear(k);
                if (std::fabs(xy[a].x - xy[b].x) >= near || std::fabs(xy[a].y - xy[b].y) >= near ||
                    m_bonded[Idx(a, b)] || !split({a, b}))
                    continue;
                const double d = std::sqrt(DistSq(xy[a], xy[b]));
                if (d < near) {
                    const double term = (near - d) * (near - d) / blSq;
                    c += term;
                    if (!moved)
                        m_drawnContacts.push_back({{a, b, a, b}, term});
                    if (cut && cut->Reached(20.0 * c + 0.05 * 0.0))
                        return false;
                }
            }
            return true;
        };
        constexpr double kCut = std::numeric_limits<double>::infinity();
        if (pairsDone) {
            c = *pairsDone;
            if (cut && cut->Reached(20.0 * c + 0.05 * 0.0))
                return kCut;
        } else if (moved) {
            for (int a : mine)
                if (!pairs(a))
                    return kCut;
        } else if (swept) {
            const bool check = (SDG::s_dbgFlags & SDG::kDbgCheckRelaxBounds) != 0;
            double plain = 0.0;
            std::vector<std::pair<std::array<int, 4>, double>> plainContacts;
            if (check) {
                m_noSweep = true;
                TermsOf<false>(xy, nullptr, &plain, nullptr, false, false, nullptr);
                m_noSweep = false;
                plainContacts.swap(m_drawnContacts);
                m_drawnContacts.clear();
            }
            c = SweptWholeContacts(xy);
            if (check) {
                ++SDG::s_relaxSweepsChecked;
                SDG::s_relaxSweepsDiffering +=
                    std::memcmp(&plain, &c, sizeof c) != 0 || plainContacts != m_drawnContacts ? 1 : 0;
            }
        } else {
            for (int a = 0; a < na; ++a)
                if (!pairs(a))
                    return kCut;
        }
        if (pairsOnly)
            return c;
        size_t bondsNear = swept ? 0 : m_bonds.size();
        if constexpr (focused) {
            ListBondsNear();
            bondsNear = m_bondsNear.size();
        }
        const double onBond = 0.4 * m_bl;
        // A focused move reads only the boxes of the bonds near it.
        // Without marks every box is drawn; a marked move with the fixed boxes drawn draws its own.
        const std::vector<Box>& boxes = focused ? BondBoxesOf(xy, onBond, m_bondsNear, m_boxes)
            : swept                             ? m_allBoxes
            : !marked                           ? BondBoxes(xy, onBond, m_allBoxes)
            : m_boxesDrawn                      ? BondBoxesOf(xy, onBond, m_markedBondList, m_boxes)
                                                : BondBoxes(xy, onBond, m_boxes);
        auto onBondTerm = [&](const Bond& p, const Box& box, int g) {
            if (g == p.u || g == p.v || !box.Holds(xy[g]) || !split({g, p.u, p.v}))
                return;
            const double d = PointSegment(xy[g], xy[p.u], xy[p.v]);
            if (d < onBond) {
                const double term = (onBond - d) * (onBond - d) / blSq;
                c += term;
                if (!moved)
                    m_drawnContacts.push_back({{g, p.u, p.v, g}, term});
            }
        };
        for (size_t ki = 0; ki < bondsNear; ++ki) {
            const size_t i = bondNear(ki);
            const Bond& p = m_bonds[i];
            const bool mineToo = bondMine[i] != 0;
            if (mineToo)
                for (size_t k = 0; k < atomsNear; ++k)
                    onBondTerm(p, boxes[i], atomNear(k));
            else
                for (int g : mine)
                    onBondTerm(p, boxes[i], g);
            if (mineToo) {
                // Pairs of two moved bonds: once, from the lower index.
                for (size_t kj = 0; kj < bondsNear; ++kj) {
                    const size_t j = bondNear(kj);
                    if (j == i || (bondMine[j] && j < i) || !boxes[i].Meets(boxes[j]) ||
                        !split({p.u, p.v, m_bonds[j].u, m_bonds[j].v}))
                        continue;
                    const bool crossed = Crossing(xy, p, m_bonds[j]);
                    c += crossed ? 0.25 : 0.0;
                    if (crossed && !moved)
                        m_drawnContacts.push_back({{p.u, p.v, m_bonds[j].u, m_bonds[j].v}, 0.25});
                }
            }
            if (cut && cut->Reached(20.0 * c + 0.05 * 0.0))
                return kCut;
        }
        if (contacts)
            *contacts = c;
        double bend = 0.0;
        if (marked)
            return MarkedTerms(xy, c, cut, penalized);
        if (!moved)
            m_anglesNow.resize(m_angles0.size());
        size_t k = 0;
        for (size_t centre = 0; centre < m_nbrs.size(); ++centre) {
            const std::vector<int>& n = m_nbrs[centre];
            const size_t count = n.size() * (n.size() - (n.empty() ? 0 : 1)) / 2;
            bool changes = !moved;
            for (size_t i = 0; i < n.size() && !changes; ++i)
                changes = (*moved)[static_cast<size_t>(n[i])] != (*moved)[centre];
            if (!changes) {
                k += count;
                continue;
            }
            for (size_t i = 0; i < n.size(); ++i)
                for (size_t j = i + 1; j < n.size(); ++j, ++k) {
                    const double angle = Angle(xy, static_cast<int>(centre), n[i], n[j]);
                    if (!moved)
                        m_anglesNow[k] = angle;
                    const double d = angle - m_angles0[k];
                    bend += d * d;
                }
        }
        return 20.0 * c + 0.05 * bend;
    }

    // The contact terms of the whole drawing as the plain loops of TermsOf sum them (atom pairs
    // by first and second atom, then bond by bond its atoms and the later bonds it crosses),
    // with the drawing's contact list in the same order. The candidates come from a sweep in
    // x (atoms, and bond boxes by their left edges); what they add is put back in the loops'
    // order before it is summed, so the sum keeps its bits. Finite coordinates only.
    double SweptWholeContacts(const std::vector<Pt>& xy) const
    {
        const double near = 0.8 * m_bl;
        const double onBond = 0.4 * m_bl;
        const double blSq = m_bl * m_bl;
        const int na = static_cast<int>(m_atoms.size());
        struct Found {
            std::array<int, 3> key;  // pairs {-1, a, b}; a bond's atoms {i, 0, g}, its crossings {i, 1, j}
            std::array<int, 4> atoms;
            double term;
        };
        thread_local std::vector<std::pair<double, int>> byX;
        thread_local std::vector<Found> found;
        thread_local std::vector<int> boxOrder;
        byX.resize(static_cast<size_t>(na));
        for (int a = 0; a < na; ++a)
            byX[static_cast<size_t>(a)] = {xy[a].x, a};
        std::sort(byX.begin(), byX.end());
        found.clear();
        for (size_t i = 0; i < byX.size(); ++i)
            for (size_t j = i + 1; j < byX.size() && byX[j].first - byX[i].first < near; ++j) {
                const int a = std::min(byX[i].second, byX[j].second);
                const int b = std::max(byX[i].second, byX[j].second);
                if (std::fabs(xy[a].y - xy[b].y) >= near || m_bonded[Idx(a, b)])
                    continue;
                const double d = std::sqrt(DistSq(xy[a], xy[b]));
                if (d < near)
                    found.push_back({{-1, a, b}, {a, b, a, b}, (near - d) * (near - d) / blSq});
            }
        const std::vector<Box>& boxes = BondBoxes(xy, onBond, m_allBoxes);
        boxOrder.resize(m_bonds.size());
        std::iota(boxOrder.begin(), boxOrder.end(), 0);
        std::sort(boxOrder.begin(), boxOrder.end(), [&](int p, int q) {
            return boxes[static_cast<size_t>(p)].minX < boxes[static_cast<size_t>(q)].minX ||
                (boxes[static_cast<size_t>(p)].minX == boxes[static_cast<size_t>(q)].minX && p < q);
        });
        for (size_t ii = 0; ii < boxOrder.size(); ++ii) {
            const int i = boxOrder[ii];
            const Bond& p = m_bonds[static_cast<size_t>(i)];
            const Box& box = boxes[static_cast<size_t>(i)];
            auto g = std::lower_bound(byX.begin(), byX.end(), box.minX,
                                      [](const std::pair<double, int>& e, double x) { return e.first < x; });
            for (; g != byX.end() && g->first <= box.maxX; ++g) {
                const int atom = g->second;
                if (atom == p.u || atom == p.v || !box.Holds(xy[atom]))
                    continue;
                const double d = PointSegment(xy[atom], xy[p.u], xy[p.v]);
                if (d < onBond)
                    found.push_back({{i, 0, atom}, {atom, p.u, p.v, atom}, (onBond - d) * (onBond - d) / blSq});
            }
            for (size_t jj = ii + 1; jj < boxOrder.size() && boxes[static_cast<size_t>(boxOrder[jj])].minX <= box.maxX;
                 ++jj) {
                const int lo = std::min(i, boxOrder[jj]);
                const int hi = std::max(i, boxOrder[jj]);
                const Bond& l = m_bonds[static_cast<size_t>(lo)];
                const Bond& h = m_bonds[static_cast<size_t>(hi)];
                if (boxes[static_cast<size_t>(lo)].Meets(boxes[static_cast<size_t>(hi)]) && Crossing(xy, l, h))
                    found.push_back({{lo, 1, hi}, {l.u, l.v, h.u, h.v}, 0.25});
            }
        }
        std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
        double c = 0.0;
        for (const Found& f : found) {
            c += f.term;
            m_drawnContacts.push_back({f.atoms, f.term});
        }
        return c;
    }

    // The contacts and the bending at the centres whose angles the marked move changes.
    double MarkedTerms(const std::vector<Pt>& xy, double c, const Cut* cut, bool penalized) const
    {
        constexpr double kCut = std::numeric_limits<double>::infinity();
        if (cut && cut->Reached(20.0 * c + 0.05 * 0.0))
            return kCut;
        double bend = 0.0;
        for (const auto& [centre, first] : m_markedCentres) {
            const std::vector<int>& n = m_nbrs[centre];
            size_t k = first;
            for (size_t i = 0; i < n.size(); ++i)
                for (size_t j = i + 1; j < n.size(); ++j, ++k) {
                    const double angle = penalized ? m_anglesNow[k] : Angle(xy, static_cast<int>(centre), n[i], n[j]);
                    const double d = angle - m_angles0[k];
                    bend += d * d;
                }
            if (cut && cut->Reached(20.0 * c + 0.05 * bend))
                return kCut;
        }
        return 20.0 * c + 0.05 * bend;
    }

    static double DistSq(const Pt& a, const Pt& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
    static double Angle(const std::vector<Pt>& xy, int c, int p, int q)
    {
        const double ax = xy[p].x - xy[c].x, ay = xy[p].y - xy[c].y;
        const double bx = xy[q].x - xy[c].x, by = xy[q].y - xy[c].y;
        return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by);
    }

    // A short descent that pushes crowded atoms apart: bonds held at the bond length, the
    // distances across each angle held as drawn (at least a bond length: squeezed angles open),
    // the neighbours of double bonds held on their sides, atoms nearer than a bond length and
    // atoms near a bond repelled. Only movable atoms move.
    std::vector<Pt> Spread(std::vector<Pt> xy, const std::vector<bool>& movable, int steps) const
    {
        const int na = static_cast<int>(m_atoms.size());
        std::vector<std::pair<int, int>> across;
        std::vector<double> across0;
        for (int c = 0; c < na; ++c) {
            const std::vector<int>& n = m_nbrs[static_cast<size_t>(c)];
            for (size_t i = 0; i < n.size(); ++i)
                for (size_t j = i + 1; j < n.size(); ++j)
                    if (!m_bonded[Idx(n[i], n[j])]) {
                        across.emplace_back(n[i], n[j]);
                        across0.push_back(std::max(Dist(m_xy, n[i], n[j]), kSpreadOpenAcross * m_bl));
                    }
        }
        // The double bonds' neighbours and the side each was drawn on; one drawn on the bond's
        // line holds no side.
        struct SideHold {
            int a, b, p;
            double sign, least;
        };
        std::vector<SideHold> holds;
        for (const Side& sd : m_sides)
            for (int q : {sd.x, sd.y}) {
                const double c = Cross(m_xy[sd.a], m_xy[sd.b], m_xy[q]);
                if (std::fabs(c) > 1e-3 * m_bl * m_bl)
                    holds.push_back({sd.a, sd.b, q, c > 0 ? 1.0 : -1.0, std::min(std::fabs(c), 0.25 * m_bl * m_bl)});
            }
        std::vector<char> isAcross(m_atoms.size() * m_atoms.size(), 0);
        for (const auto& [a, b] : across) {
            isAcross[Idx(a, b)] = 1;
            isAcross[Idx(b, a)] = 1;
        }
        const double bl = m_bl;
        const double reach = 1.0 * bl;
        const double onBond = 0.5 * bl;
        // The pairs that may repel and the atoms that may lie on a bond, listed with a margin and
        // in their order: while no atom has moved more than maxMove on either axis since the
        // listing, a pair within reach now was within reach + 2 maxMove then, and an atom in a
        // bond's box now was within 2 maxMove of that box then, inside the margin. Each listed
        // pair is tested as before.
        const double margin = 0.3 * bl;
        const double maxMove = 0.1 * bl;
        std::vector<std::pair<int, int>> nearPairs;
        std::vector<std::pair<size_t, int>> onBondPairs;
        std::vector<Pt> listedAt;
        // Large fragments find the atoms near a bond through cells one bond length wide.
        CellGrid grid;
        std::vector<Box> boxScratch;
        std::vector<int> everyAtom(static_cast<size_t>(na));
        std::iota(everyAtom.begin(), everyAtom.end(), 0);
        auto listNear = [&](const std::vector<Pt>& p) {
            bool still = !listedAt.empty();
            for (int a = 0; a < na && still; ++a)
                still = std::fabs(p[a].x - listedAt[a].x) <= maxMove && std::fabs(p[a].y - listedAt[a].y) <= maxMove;
            if (still)
                return;
            listedAt = p;
            nearPairs.clear();
            for (int a = 0; a < na; ++a)
                for (int b = a + 1; b < na; ++b)
                    if (std::fabs(p[a].x - p[b].x) < reach + margin && std::fabs(p[a].y - p[b].y) < reach + margin &&
                        !m_bonded[Idx(a, b)] && !isAcross[Idx(a, b)])
                        nearPairs.emplace_back(a, b);
            onBondPairs.clear();
            const std::vector<Box>& boxes = BondBoxes(p, onBond + margin, boxScratch);
            const bool gridded = na > kGridAtoms && grid.Build(p, bl);
            for (size_t i = 0; i < m_bonds.size(); ++i) {
                const std::vector<int>& near =
                    gridded ? grid.In(boxes[i].minX, boxes[i].maxX, boxes[i].minY, boxes[i].maxY) : everyAtom;
                for (int g : near)
                    if (g != m_bonds[i].u && g != m_bonds[i].v && boxes[i].Holds(p[g]))
                        onBondPairs.emplace_back(i, g);
            }
        };
        auto energy = [&](const std::vector<Pt>& p, std::vector<Pt>* grad) {
            double e = 0.0;
            if (grad)
                grad->assign(p.size(), Pt{});
            auto spring = [&](int a, int b, double target, double k, bool repelOnly) {
                const double dx = p[a].x - p[b].x;
                const double dy = p[a].y - p[b].y;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double diff = d - target;
                if (repelOnly && diff >= 0.0)
                    return;
                e += k * diff * diff;
                if (grad && d > 1e-12) {
                    const double f = 2.0 * k * diff / d;
                    (*grad)[a].x += f * dx;
                    (*grad)[a].y += f * dy;
                    (*grad)[b].x -= f * dx;
                    (*grad)[b].y -= f * dy;
                }
            };
            for (const Bond& b : m_bonds)
                spring(b.u, b.v, bl, 1.0, false);
            // Each neighbour of a double bond held on the side of the bond it was drawn on.
            for (const SideHold& h : holds) {
                const Pt& pa = p[h.a];
                const Pt& pb = p[h.b];
                const Pt& pp = p[h.p];
                const double c = h.sign * Cross(pa, pb, pp);
                if (c >= h.least)
                    continue;
                const double diff = h.least - c;
                e += diff * diff / (bl * bl);
                if (grad) {
                    const double f = -2.0 * h.sign * diff / (bl * bl);
                    (*grad)[h.a].x += f * (pb.y - pp.y);
                    (*grad)[h.a].y += f * (pp.x - pb.x);
                    (*grad)[h.b].x += f * (pp.y - pa.y);
                    (*grad)[h.b].y += f * (pa.x - pp.x);
                    (*grad)[h.p].x += f * (pa.y - pb.y);
                    (*grad)[h.p].y += f * (pb.x - pa.x);
                }
            }
            for (size_t k = 0; k < across.size(); ++k)
                spring(across[k].first, across[k].second, across0[k], 0.3, false);
            listNear(p);
            for (const auto& [a, b] : nearPairs)
                if (std::fabs(p[a].x - p[b].x) < reach && std::fabs(p[a].y - p[b].y) < reach)
                    spring(a, b, reach, 1.0, true);
            // The pairs come by bond: a bond's box is drawn for its first pair.
            size_t boxOf = m_bonds.size();
            Box box{};
            for (const auto& [i, g] : onBondPairs) {
                const Bond& b = m_bonds[i];
                if (i != boxOf) {
                    box = {std::min(p[b.u].x, p[b.v].x) - onBond, std::max(p[b.u].x, p[b.v].x) + onBond,
                           std::min(p[b.u].y, p[b.v].y) - onBond, std::max(p[b.u].y, p[b.v].y) + onBond};
                    boxOf = i;
                }
                if (!box.Holds(p[g]))
                    continue;
                const double dx = p[b.v].x - p[b.u].x;
                const double dy = p[b.v].y - p[b.u].y;
                const double len2 = dx * dx + dy * dy;
                const double t =
                    len2 > 0 ? std::clamp(((p[g].x - p[b.u].x) * dx + (p[g].y - p[b.u].y) * dy) / len2, 0.0, 1.0) : 0.0;
                const double cx = p[b.u].x + t * dx;
                const double cy = p[b.u].y + t * dy;
                const double ex = p[g].x - cx;
                const double ey = p[g].y - cy;
                const double d = std::sqrt(ex * ex + ey * ey);
                if (d >= onBond)
                    continue;
                const double diff = d - onBond;
                e += diff * diff;
                if (grad && d > 1e-12) {
                    const double f = 2.0 * diff / d;
                    (*grad)[g].x += f * ex;
                    (*grad)[g].y += f * ey;
                    (*grad)[b.u].x -= (1.0 - t) * f * ex;
                    (*grad)[b.u].y -= (1.0 - t) * f * ey;
                    (*grad)[b.v].x -= t * f * ex;
                    (*grad)[b.v].y -= t * f * ey;
                }
            }
            return e / (bl * bl);
        };
        // The trial and its gradient swap with the current ones: no buffer is made per step.
        std::vector<Pt> grad, trial, trialGrad;
        double e = energy(xy, &grad);
        double step = 0.05 * bl;
        for (int k = 0; k < steps && step > 1e-4 * bl; ++k) {
            // Every few steps: a drawing left with no contact of any kind is kept as it stands.
            if (k % kSpreadCountEvery == kSpreadCountEvery - 1 && Defects(xy).Total() == 0)
                break;
            // hypot is within an ulp of the length and the square sums within a few: a square
            // well below the longest one's cannot give a longer gradient, and max would keep the
            // longest. Away from overflow and underflow only.
            double longest = 0.0;
            double belowSq = 0.0;
            for (int a = 0; a < na; ++a)
                if (movable[static_cast<size_t>(a)]) {
                    if (grad[a].x * grad[a].x + grad[a].y * grad[a].y < belowSq)
                        continue;
                    longest = std::max(longest, std::hypot(grad[a].x, grad[a].y));
                    belowSq = longest > 1e-140 && longest < 1e140 ? longest * longest * (1.0 - 0x1p-30) : 0.0;
                }
            if (longest <= 1e-12)
                break;
            // The trial in one pass: a fixed atom stays, a movable one steps down its gradient.
            trial.resize(xy.size());
            for (int a = 0; a < na; ++a)
                if (movable[static_cast<size_t>(a)])
                    trial[a] = {xy[a].x - step * grad[a].x / longest, xy[a].y - step * grad[a].y / longest};
                else
                    trial[a] = xy[a];
            const double te = energy(trial, &trialGrad);
            if (te < e) {
                xy.swap(trial);
                grad.swap(trialGrad);
                e = te;
                step *= 1.2;
            } else {
                step *= 0.5;
            }
        }
        return xy;
    }

    // The atoms that take part in a contact the penalty counts.
    std::vector<bool> ContactAtoms(const std::vector<Pt>& xy) const
    {
        const int na = static_cast<int>(m_atoms.size());
        std::vector<bool> in(m_atoms.size(), false);
        const double near = 0.8 * m_bl;
        // The marks do not depend on the order the contacts come in: finite drawings are swept.
        if (std::all_of(xy.begin(), xy.end(), [](const Pt& p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
            Sweep(
                xy, near, 0.4 * m_bl, [&](int a, int b) { in[a] = in[b] = true; },
                [&](int g, int u, int v) { in[g] = in[u] = in[v] = true; },
                [&](int u1, int v1, int u2, int v2) { in[u1] = in[v1] = in[u2] = in[v2] = true; });
            return in;
        }
        for (int a = 0; a < na; ++a)
            for (int b = a + 1; b < na; ++b)
                if (Near(xy[a], xy[b], near) && !m_bonded[Idx(a, b)] && Dist(xy, a, b) < near)
                    in[a] = in[b] = true;
        const std::vector<Box> boxes = BondBoxes(xy, 0.4 * m_bl);
        for (size_t i = 0; i < m_bonds.size(); ++i) {
            const Bond& p = m_bonds[i];
            for (int g = 0; g < na; ++g)
                if (boxes[i].Holds(xy[g]) && g != p.u && g != p.v && PointSegment(xy[g], xy[p.u], xy[p.v]) < 0.4 * m_bl)
                    in[g] = in[p.u] = in[p.v] = true;
            for (size_t j = i + 1; j < m_bonds.size(); ++j)
                if (boxes[i].Meets(boxes[j]) && Crossing(xy, p, m_bonds[j]))
                    in[p.u] = in[p.v] = in[m_bonds[j].u] = in[m_bonds[j].v] = true;
        }
        return in;
    }

    bool SidesKept(const std::vector<Pt>& xy) const
    {
        for (const Side& s : m_sides) {
            const bool before = Cross(m_xy[s.a], m_xy[s.b], m_xy[s.x]) * Cross(m_xy[s.a], m_xy[s.b], m_xy[s.y]) > 0;
            const bool after = Cross(xy[s.a], xy[s.b], xy[s.x]) * Cross(xy[s.a], xy[s.b], xy[s.y]) > 0;
            if (before != after)
                return false;
            // A neighbour brought into line with a chain double bond leaves its side unread (the
            // perception takes under about six degrees for a straight line).
            if (s.chain && !(InLine(m_xy, s.a, s.b, s.x) || InLine(m_xy, s.b, s.a, s.y)) &&
                (InLine(xy, s.a, s.b, s.x) || InLine(xy, s.b, s.a, s.y)))
                return false;
        }
        return true;
    }
    // Whether x, bonded to a, lies within about ten degrees of the line of the bond a-b.
    static bool InLine(const std::vector<Pt>& xy, int a, int b, int x)
    {
        const double ab = std::hypot(xy[b].x - xy[a].x, xy[b].y - xy[a].y);
        const double ax = std::hypot(xy[x].x - xy[a].x, xy[x].y - xy[a].y);
        return ab > 0 && ax > 0 && std::fabs(Cross(xy[a], xy[b], xy[x])) < 0.17 * ab * ax;
    }

    // The distance of the nearest two atoms not bonded to each other (the shape read).
    double NearestUnbonded(const std::vector<Pt>& xy) const
    {
        double best = kInfinity;
        const size_t na = m_atoms.size();
        for (size_t a = 0; a < na; ++a)
            for (size_t b = a + 1; b < na; ++b)
                if (!m_bonded[a * na + b])
                    best = std::min(best, DistSq(xy[a], xy[b]));
        return std::sqrt(best);
    }

    // Atoms reachable from `from` without passing `stop`.
    std::vector<int> Reach(int from, int stop) const
    {
        std::vector<bool> seen(m_atoms.size(), false);
        seen[static_cast<size_t>(stop)] = true;
        seen[static_cast<size_t>(from)] = true;
        std::vector<int> out{from};
        for (size_t k = 0; k < out.size(); ++k)
            for (int n : m_nbrs[static_cast<size_t>(out[k])])
                if (!seen[static_cast<size_t>(n)]) {
                    seen[static_cast<size_t>(n)] = true;
                    out.push_back(n);
                }
        return out;
    }

    struct Bond {
        int u;
        int v;
        int id;
    };
    struct Side {
        int x;
        int a;
        int b;
        int y;
        bool chain;  // a double bond outside rings, whose drawing alone gives its configuration
    };
    struct Counted {
        std::vector<int> atoms;
        std::vector<Bond> bonds;
        std::vector<Pt> xy;
        double bl = 0.0;
        Count count;
        bool valid = false;
    };

    // A bond's box widened by a margin: an atom outside it is not within the margin of the bond,
    // and two bonds whose boxes (of any margin) do not meet cannot cross.
    struct Box {
        double minX, maxX, minY, maxY;
        bool Holds(const Pt& q) const { return q.x >= minX && q.x <= maxX && q.y >= minY && q.y <= maxY; }
        bool Meets(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
    };
    std::vector<Box> BondBoxes(const std::vector<Pt>& xy, double margin) const
    {
        std::vector<Box> out;
        BondBoxes(xy, margin, out);
        return out;
    }
    const std::vector<Box>& BondBoxes(const std::vector<Pt>& xy, double margin, std::vector<Box>& out) const
    {
        out.resize(m_bonds.size());
        Box* box = out.data();
        for (const Bond& b : m_bonds) {
            const Pt& u = xy[static_cast<size_t>(b.u)];
            const Pt& v = xy[static_cast<size_t>(b.v)];
            *box++ = {std::min(u.x, v.x) - margin, std::max(u.x, v.x) + margin, std::min(u.y, v.y) - margin,
                      std::max(u.y, v.y) + margin};
        }
        return out;
    }
    const std::vector<Box>& BondBoxesOf(const std::vector<Pt>& xy, double margin, const std::vector<size_t>& which,
                                        std::vector<Box>& out) const
    {
        out.resize(m_bonds.size());
        for (size_t i : which) {
            const Bond& b = m_bonds[i];
            out[i] = {std::min(xy[b.u].x, xy[b.v].x) - margin, std::max(xy[b.u].x, xy[b.v].x) + margin,
                      std::min(xy[b.u].y, xy[b.v].y) - margin, std::max(xy[b.u].y, xy[b.v].y) + margin};
        }
        return out;
    }
    static Box Widened(const Box& b, double margin)
    {
        return {b.minX - margin, b.maxX + margin, b.minY - margin, b.maxY + margin};
    }
    static bool Near(const Pt& a, const Pt& b, double limit)
    {
        return std::fabs(a.x - b.x) < limit && std::fabs(a.y - b.y) < limit;
    }

    size_t Idx(int a, int b) const { return static_cast<size_t>(a) * m_atoms.size() + static_cast<size_t>(b); }
    static double Dist(const std::vector<Pt>& xy, int a, int b) { return std::sqrt(DistSq(xy[a], xy[b])); }
    static bool Crossing(const std::vector<Pt>& xy, const Bond& p, const Bond& q)
    {
        if (p.u == q.u || p.u == q.v || p.v == q.u || p.v == q.v)
            return false;
        return Cross(xy[p.u], xy[p.v], xy[q.u]) * Cross(xy[p.u], xy[p.v], xy[q.v]) < 0 &&
            Cross(xy[q.u], xy[q.v], xy[p.u]) * Cross(xy[q.u], xy[q.v], xy[p.v]) < 0;
    }

    // The angle between every two neighbours of every atom.
    std::vector<double> Angles(const std::vector<Pt>& xy) const
    {
        std::vector<double> out;
        for (size_t c = 0; c < m_nbrs.size(); ++c) {
            const std::vector<int>& n = m_nbrs[c];
            for (size_t i = 0; i < n.size(); ++i)
                for (size_t j = i + 1; j < n.size(); ++j)
                    out.push_back(Angle(xy, static_cast<int>(c), n[i], n[j]));
        }
        return out;
    }

    SDG& m_sdg;
    std::vector<int> m_atoms;
    double m_bl = 1.0;
    std::vector<Bond> m_bonds;
    std::vector<std::vector<int>> m_nbrs;
    // Bytes, not bits: the searches read it for every pair they try.
    std::vector<char> m_bonded;
    std::vector<Pt> m_xy;
    std::vector<double> m_angles0;
    // The angles of the drawing of the last Penalty.
    mutable std::vector<double> m_anglesNow;
    // Set while the debug check sums a swept drawing by the plain loops.
    mutable bool m_noSweep = false;
    std::vector<Side> m_sides;
    // The contacts of the drawing of the last Penalty: up to four atoms (repeated when fewer)
    // and the term.
    mutable std::vector<std::pair<std::array<int, 4>, double>> m_drawnContacts;
    // Scratch of Terms.
    mutable std::vector<int> m_mine;
    mutable std::vector<char> m_bondMine;
    const std::vector<char>* m_marked = nullptr;
    mutable std::vector<int> m_markedAtoms;
    mutable std::vector<char> m_markedBonds;
    std::vector<std::pair<size_t, size_t>> m_markedCentres;
    std::vector<size_t> m_firstAngle;
    std::vector<int> m_splitEnds;
    mutable std::vector<Box> m_boxes;
    mutable std::vector<Box> m_allBoxes;
    std::vector<size_t> m_markedBondList;
    // Each atom's bonds, as indices into m_bonds: those of atom a from m_bondsOfAtomFrom[a].
    std::vector<size_t> m_bondsOfAtomFrom;
    std::vector<size_t> m_bondsOfAtom;
    bool m_boxesDrawn = false;
    bool m_focused = false;
    std::vector<int> m_atomsNear;
    mutable std::vector<size_t> m_bondsNear;
    const std::vector<Pt>* m_focusXY = nullptr;
    Box m_bondsReach{};
    mutable bool m_bondsNearListed = false;
    // What a listed move's trials visit (ListReachable).
    struct Listed {
        size_t bond;
        size_t onBondFrom, onBondTo;
        size_t crossFrom, crossTo;
    };
    bool m_listed = false;
    // The drawing and centre the lists are made from; the bonds' lists follow on first need.
    const std::vector<Pt>* m_listXY = nullptr;
    Pt m_listCentre;
    double m_bandSlack = 0.0;
    mutable bool m_bondsListed = false;
    // A moved atom and the place of a fixed one: every trial of the move leaves the fixed atoms
    // where the drawing has them.
    struct ListedPair {
        int a;
        Pt fixed;
    };
    std::vector<ListedPair> m_pairList;
    std::vector<std::pair<double, int>> m_fixedNear;
    mutable std::vector<Listed> m_bondList;
    mutable std::vector<int> m_onBondList;
    mutable std::vector<size_t> m_crossList;
    std::vector<std::pair<double, double>> m_atomBands;
    mutable std::vector<std::pair<double, double>> m_bondBands;
    mutable std::vector<signed char> m_bondSides;
    mutable std::vector<size_t> m_movingNear;
};

Relaxer::Counted& Relaxer::LastCount()
{
    thread_local Counted last;
    return last;
}

// A turn by the angle whose cosine and sine are given.
void Rotate(std::vector<Pt>& xy, const std::vector<int>& moving, const Pt& c, double cs, double sn)
{
    for (int a : moving) {
        const double dx = xy[a].x - c.x;
        const double dy = xy[a].y - c.y;
        xy[a] = {c.x + cs * dx - sn * dy, c.y + sn * dx + cs * dy};
    }
}

void Mirror(std::vector<Pt>& xy, const std::vector<int>& moving, const Pt& p, const Pt& q)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0.0)
        return;
    for (int a : moving) {
        const double t = ((xy[a].x - p.x) * dx + (xy[a].y - p.y) * dy) / len2;
        const Pt foot{p.x + t * dx, p.y + t * dy};
        xy[a] = {2 * foot.x - xy[a].x, 2 * foot.y - xy[a].y};
    }
}

// The placed atoms of a fragment the relaxing steps work on, none when it is too small or too
// large for them.
std::vector<int> RelaxableAtoms(const vrSet& atomSet)
{
    std::vector<int> atoms;
    const int na = atomSet.Count();
    if (na < 3 || na > kRelaxMaxAtoms)
        return atoms;
    // Filled by index: the count is known.
    atoms.resize(static_cast<size_t>(na));
    size_t k = 0;
    for (int a = atomSet.NextMem(-1); a >= 0 && k < atoms.size(); a = atomSet.NextMem(a))
        atoms[k++] = a;
    return atoms;
}

}  // namespace

// The largest ring whose atoms the relaxing search never folds into it.
constexpr int kFlatRingMaxSize = 8;

bool SDG::RelaxStretchedBonds()
{
    Relaxer::Forget();
    if ((s_dbgFlags & kDbgNoOverlapFix) || mf_polygonsOnly || TimeLimitExceeded() || m_bndLen_F <= 0.0)
        return false;
    std::vector<int> relaxable = RelaxableAtoms(m_asFrag_F & m_asAlreadyPlaced_F);
    if (relaxable.empty())
        return false;
    Relaxer r(*this, std::move(relaxable));
    const std::vector<int>& atoms = r.m_atoms;
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    // Read when a bond is to be put back or a search runs.
    std::vector<bool> movable;
    auto readMovable = [&] {
        if (!movable.empty())
            return;
        movable.resize(atoms.size());
        for (size_t i = 0; i < atoms.size(); ++i)
            movable[i] = !m_asFrozen_F.IsMem(atoms[i]) && !m_asFrozenOrig_W.IsMem(atoms[i]);
    };
    auto allMovable = [&](const std::vector<int>& side) {
        readMovable();
        return std::all_of(side.begin(), side.end(), [&](int a) { return movable[static_cast<size_t>(a)]; });
    };
    const int total = static_cast<int>(atoms.size());
    // The smaller part beyond one end of a chain bond (the other end stays), or nothing.
    auto smallerSide = [&](int keep, int from, bool* flipped) {
        r.LinkNeighbours();
        std::vector<int> side = r.Reach(from, keep);
        *flipped = false;
        if (static_cast<int>(side.size()) * 2 > total) {
            std::vector<int> other = r.Reach(keep, from);
            if (other.size() < side.size()) {
                side = std::move(other);
                *flipped = true;
            }
        }
        return allMovable(side) ? side : std::vector<int>{};
    };

    // Put every stretched or shortened chain bond back to the bond length. The drawing is copied
    // when the first bond moves.
    std::vector<Pt> xy;
    bool any = false;
    for (const Relaxer::Bond& b : r.m_bonds) {
        if (ringBonds.IsMem(b.id) || m_bsFrozen_F.IsMem(b.id))
            continue;
        const double len = Relaxer::Dist(any ? xy : r.m_xy, b.u, b.v);
        if (len <= 0.0 || std::fabs(len / m_bndLen_F - 1.0) <= 0.05)
            continue;
        bool flipped = false;
        const std::vector<int> side = smallerSide(b.u, b.v, &flipped);
        if (side.empty())
            continue;
        const int stay = flipped ? b.v : b.u;
        const int move = flipped ? b.u : b.v;
        if (!any)
            xy = r.m_xy;
        const double k = (m_bndLen_F - len) / len;
        const double sx = (xy[move].x - xy[stay].x) * k;
        const double sy = (xy[move].y - xy[stay].y) * k;
        for (int a : side) {
            xy[a].x += sx;
            xy[a].y += sy;
        }
        any = true;
    }
    const Relaxer::Count before = r.Defects(r.m_xy);
    if (!any && before.Total() == 0)
        return true;
    if (!any)
        xy = r.m_xy;
    readMovable();
    r.ReadShape();

    // The moves: a substituent turned about its attachment atom or mirrored across its bond, and
    // an atom between two others mirrored across the line through them.
    struct Move {
        int centre;
        std::vector<int> side;
        int axisEnd;  // -1: a turn; else the mirror line runs from centre to axisEnd
    };
    // An atom of a small ring without a bridge is not mirrored: across its two ring neighbours
    // it would fold into its own ring, which then reads as a perspective drawing and turns the
    // configurations beside it (a cage's or a large ring's outline may take such a corner).
    std::vector<Move> moves;
    vrSet flatRingAtoms(m_nAtoms);
    for (int g = 0; g < m_ringInfo->GetNumRings(); ++g) {
        const auto& ring = m_ringInfo->GetRing(g);
        if (!m_ringInfo->CompositeRings().IsMem(g) && !m_ringInfo->AllBridgedRings().IsMem(g) &&
            ring.atoms.Count() <= kFlatRingMaxSize)
            flatRingAtoms += ring.atoms;
    }
    for (int x = 0; x < total; ++x) {
        const std::vector<int>& n = r.m_nbrs[static_cast<size_t>(x)];
        const int atom = atoms[static_cast<size_t>(x)];
        if (n.size() == 2 && movable[static_cast<size_t>(x)] && !m_asLinearAtoms.IsMem(atom) &&
            !flatRingAtoms.IsMem(atom))
            moves.push_back({n[0], {x}, n[1]});
    }
    for (const Relaxer::Bond& b : r.m_bonds) {
        if (ringBonds.IsMem(b.id) || m_bsFrozen_F.IsMem(b.id))
            continue;
        const bool isDouble = m_mol->GetBond(b.id)->GetCode() == vrBondCodes::Double;
        for (int end = 0; end < 2; ++end) {
            const int c = end == 0 ? b.u : b.v;
            const int n = end == 0 ? b.v : b.u;
            if (m_asLinearAtoms.IsMem(atoms[static_cast<size_t>(c)]))
                continue;
            bool flipped = false;
            std::vector<int> side = smallerSide(c, n, &flipped);
            if (side.empty())
                continue;
            if (r.m_nbrs[static_cast<size_t>(c)].size() >= 2)
                moves.push_back({c, side, -1});
            // Mirrored across a double bond, the side would swap from cis to trans.
            if (!isDouble && side.size() > 1 && r.m_nbrs[static_cast<size_t>(n)].size() >= 3)
                moves.push_back({c, side, n});
        }
    }
    static constexpr double kTurns[] = {10, -10, 20, -20, 30, -30, 45, -45, 60, -60};
    // The turns' cosines and sines, taken once.
    struct Turn {
        double cs, sn;
    };
    static const std::array<Turn, std::size(kTurns)> turns = [] {
        std::array<Turn, std::size(kTurns)> t{};
        for (size_t k = 0; k < t.size(); ++k)
            t[k] = {std::cos(kTurns[k] * kRelaxDeg), std::sin(kTurns[k] * kRelaxDeg)};
        return t;
    }();

    // A move that carries no atom of a contact cannot clear one. When no move carries one in the
    // drawing as it stands, the search ends in its first round: the penalty and the angles it
    // weighs are not needed.
    std::vector<bool> inContact = r.ContactAtoms(xy);
    const auto touches = [&](const Move& m) {
        return std::any_of(m.side.begin(), m.side.end(), [&](int a) { return inContact[static_cast<size_t>(a)]; });
    };
    const bool search = std::any_of(moves.begin(), moves.end(), touches);
    double contacts = 0.0;
    double current = 0.0;
    if (search) {
        r.ReadAngles();
        current = r.Penalty(xy, &contacts);
    }
    bool searched = false;
    std::vector<char> moved(atoms.size(), 0);
    std::vector<Pt> trial;
    for (int round = 0; search && round < kMaxRounds && contacts > 0.0; ++round) {
        if (TimeLimitExceeded())
            break;
        std::vector<Pt> bestXY;
        double best = current;
        // The first round's contacts are those read above.
        if (round > 0)
            inContact = r.ContactAtoms(xy);
        for (const Move& m : moves) {
            if (!touches(m))
                continue;
            // Moves are rigid: only the terms they split change.
            for (int a : m.side)
                moved[static_cast<size_t>(a)] = 1;
            r.FocusOn(xy, moved, m.centre);
            // The move's terms in the drawing (the one the penalty was last taken of) are taken
            // when a trial first needs them. Until then a trial is judged against a bound of
            // them: one whose atom pairs reach the cut against the bound reaches it against the
            // terms, which are no larger.
            double base = 0.0;
            bool baseTaken = false;
            const double baseBound = r.MarkedTermsAtMost(xy);
            const bool check = (s_dbgFlags & kDbgCheckRelaxBounds) != 0;
            const double exactBase = check ? r.Terms(xy, &moved, nullptr, nullptr, true) : 0.0;
            if (check) {
                ++s_relaxMovesChecked;
                s_relaxBoundsShort += exactBase <= baseBound ? 0 : 1;
            }
            // False when the trial is kept as the best.
            auto judge = [&](std::vector<Pt>& trial) {
                double pairs = 0.0;
                if (r.PairsReach(trial, moved, Relaxer::Cut{current, baseBound, best - 1e-9}, pairs)) {
                    if (check) {
                        const Relaxer::Cut exact{current, exactBase, best - 1e-9};
                        s_relaxBoundsShort += r.Terms(trial, &moved, nullptr, &exact) < kInfinity ? 1 : 0;
                    }
                    return true;
                }
                if (!baseTaken) {
                    base = r.Terms(xy, &moved, nullptr, nullptr, true);
                    baseTaken = true;
                }
                const Relaxer::Cut cut{current, base, best - 1e-9};
                const double p = current + r.TermsAfterPairs(trial, moved, cut, pairs) - base;
                if (p < cut.limit && r.SidesKept(trial)) {
                    best = p;
                    bestXY.swap(trial);
                    return false;
                }
                return true;
            };
            if (m.axisEnd >= 0) {
                trial = xy;
                Mirror(trial, m.side, xy[m.centre], xy[m.axisEnd]);
                judge(trial);
            } else {
                // A turn moves the side alone: the trial that was not kept goes back to the
                // drawing by its side.
                bool intact = false;
                for (const Turn& turn : turns) {
                    if (intact)
                        for (int a : m.side)
                            trial[static_cast<size_t>(a)] = xy[static_cast<size_t>(a)];
                    else
                        trial = xy;
                    Rotate(trial, m.side, xy[m.centre], turn.cs, turn.sn);
                    intact = judge(trial);
                }
            }
            for (int a : m.side)
                moved[static_cast<size_t>(a)] = 0;
            r.Unfocus();
        }
        if (bestXY.empty())
            break;
        xy = std::move(bestXY);
        searched = true;
        current = r.Penalty(xy, &contacts);
    }
    // Nothing moved: the count is the one before, and the drawing is not kept.
    if (!any && !searched) {
        r.Remember(r.m_xy, before);
        return false;
    }
    const Relaxer::Count after = r.Defects(xy);
    // Bonds put back may leave as many contacts as the stretch did, but no more crossings (one
    // crossing for a close pair is no trade); otherwise no kind of contact may grow and one must
    // shrink.
    // Putting bonds back may straighten a double bond's end (a cis azo group between two crowded
    // rings): its sides must stay as they were, as the moves' do.
    if ((any ? after.Total() > before.Total() || after.crossings > before.crossings
             : after.close > before.close || after.onBond > before.onBond || after.crossings > before.crossings ||
                 after.Total() == before.Total()) ||
        (any && !r.SidesKept(xy))) {
        r.Remember(r.m_xy, before);
        return false;
    }
    r.Write(xy);
    r.Remember(xy, after);
    for (size_t i = 0; i < atoms.size(); ++i)
        if (std::hypot(xy[i].x - r.m_xy[i].x, xy[i].y - r.m_xy[i].y) > 1e-9)
            m_asMovedByOverlapFix_W.SetMem(atoms[i]);
    if (TraceOn())
        vrOut.Format("RelaxStretchedBonds: contacts %d -> %d\n", before.Total(), after.Total());
    return false;
}

void SDG::SpreadCrowdedAtoms()
{
    if ((s_dbgFlags & kDbgNoOverlapFix) || mf_polygonsOnly || TimeLimitExceeded() || m_bndLen_F <= 0.0)
        return;
    std::vector<int> relaxable = RelaxableAtoms(m_asFrag_F & m_asAlreadyPlaced_F);
    if (relaxable.empty())
        return;
    Relaxer r(*this, std::move(relaxable));
    const std::vector<int>& atoms = r.m_atoms;
    Relaxer::Count before;
    if (!r.Recall(&before))
        before = r.Defects(r.m_xy);
    if (before.close == 0 && before.onBond == 0)
        return;
    // The descent keeps bonds, the distances across angles and the sides of double bonds, not
    // the angles themselves: they are not read.
    r.ReadShape();
    // The aligned primary ring block moves too (the overlap repair holds it as aligned): its
    // ring junctions are where most squeezed angles lie. What the caller keeps stays.
    std::vector<bool> movable(atoms.size(), true);
    for (size_t i = 0; i < atoms.size(); ++i)
        movable[i] = m_atomsToPlace_F.IsMem(atoms[i]) && !m_asFrozenOrig_W.IsMem(atoms[i]);
    const std::vector<Pt> xy = r.Spread(r.m_xy, movable, kSpreadSteps);
    const Relaxer::Count after = r.Defects(xy);
    // Kept only when neither atoms on bonds nor crossings grow and either the contacts shrink,
    // close pairs not growing, or the nearest unbonded pair moves apart: more pairs just under
    // the contact distance are better than one pair nearly on top of each other.
    if (after.onBond > before.onBond || after.crossings > before.crossings || !r.SidesKept(xy))
        return;
    // Nor may a centre with a configuration to show become a T (two neighbours nearly in line
    // through it): its wedge would no longer read as one configuration.
    const auto straightest = [&](const std::vector<Pt>& p, size_t i) {
        const std::vector<int>& n = r.m_nbrs[i];
        double widest = 0.0;
        for (size_t j = 0; j < n.size(); ++j)
            for (size_t k = j + 1; k < n.size(); ++k)
                widest = std::max(widest, Relaxer::Angle(p, static_cast<int>(i), n[j], n[k]));
        return widest;
    };
    for (size_t i = 0; i < atoms.size(); ++i) {
        const int want = WantedAtomCode(atoms[i]);
        if ((want == 1 || want == 2) && r.m_nbrs[i].size() == 3) {
            const double now = straightest(xy, i);
            if (now > kSpreadStemAngle && now > straightest(r.m_xy, i))
                return;
        }
    }
    const bool fewer = after.close <= before.close && after.Total() < before.Total();
    if (!fewer && !(r.NearestUnbonded(xy) > r.NearestUnbonded(r.m_xy) + kSpreadNearerBy * m_bndLen_F))
        return;
    r.Write(xy);
    for (size_t i = 0; i < atoms.size(); ++i)
        if (std::hypot(xy[i].x - r.m_xy[i].x, xy[i].y - r.m_xy[i].y) > 1e-9)
            m_asMovedByOverlapFix_W.SetMem(atoms[i]);
    if (TraceOn())
        vrOut.Format("SpreadCrowdedAtoms: contacts %d -> %d\n", before.Total(), after.Total());
}
