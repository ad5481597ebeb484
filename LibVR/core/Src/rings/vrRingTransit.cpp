/*
 * Puts the atoms or bonds of a perceived ring into walking order and steps round them. vrCCW_Ring
 * produces the order, and vrRingTransit keeps it in m_items with a current position and its two
 * neighbours. vrRingTransit_WithAngles adds bonds, vectors and directions in arrays parallel to
 * m_items, where entry k belongs to the edge from item k to item k + 1. Whatever reorders the
 * items has to reorder these arrays in the same way.
 */
#include "vrRingTransit.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kTransitTwoPi = 6.283185307179586;
constexpr double kDegrees = 57.29577951308232;
constexpr double kConvexLimit = 3.0543261909900767;  // 175 degrees

double Normalized(double a)
{
    // Brings an angle into [0, 2 pi). The order of the loops matters: a tiny negative value plus 2
    // pi can round to 2 pi itself, which the second loop then turns into 0.
    while (a < 0.0)
        a += kTransitTwoPi;
    while (a >= kTransitTwoPi)
        a -= kTransitTwoPi;
    return a;
}

[[noreturn]] void BadRing() { throw std::runtime_error("vrRT/MT/Bad ring"); }

}  // namespace

void FindTwoFlankingAtomsInSameRing(int atom, const vrSet& ringAtoms, const vrSet& ringBonds, const vrAdj& adj,
                                    const vrAlf& alf, int& first, int& second)
{
    // Two ring atoms next to this one are the answer, lower index first. With more, some are
    // joined by a bond across the ring, so the ring's own bonds decide instead. Whatever is not
    // found stays -1.
    const vrSet inRing = alf.AtomsOfAtoms()[atom] & ringAtoms;
    first = second = -1;
    if (inRing.Count() == 2) {
        first = inRing.NextMem(-1);
        second = inRing.NextMem(first);
        return;
    }
    const vrAdj::Atchs& at = adj.GetAtchs(atom);
    for (int k = at.Count(); k-- > 0;) {
        if (!ringBonds.IsMem(at.Bond(k)))
            continue;
        if (first < 0) {
            first = at.Atom(k);
        } else {
            second = at.Atom(k);
            return;
        }
    }
}

namespace {

void RingAtomsInOrder(const vrMolecule& mol, int ring, std::vector<int>& out, qk::CW_Sense sense)
{
    const vrRingInfo::vrRing& r = mol.GetRingInfo(vrRingInfo::kPerceiveAll)->GetRing(ring);
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrAlf& alf = *adj.GetAlpha(false);
    const int n = r.atoms.Count();
    out.assign(static_cast<size_t>(n), -1);
    if (n == 0)
        return;

    // With a sense given, the walk starts at the atom of lowest y, the lower index winning a tie.
    // Both neighbours then lie at angles from 0 to pi as seen from it, so they compare without
    // wraparound: of 30 and 150 degrees, counterclockwise takes 30 first and clockwise 150.
    int start = r.atoms.NextMem(-1);
    if (sense != qk::CW_None)
        for (int a = r.atoms.NextMem(-1); a >= 0; a = r.atoms.NextMem(a))
            if (mol.GetAtom(a)->GetPos().y < mol.GetAtom(start)->GetPos().y)
                start = a;
    int p = -1, q = -1;
    FindTwoFlankingAtomsInSameRing(start, r.atoms, r.bonds, adj, alf, p, q);
    int second = p;
    if (sense != qk::CW_None && p >= 0 && q >= 0) {
        const vrPoint3D& s = mol.GetAtom(start)->GetPos();
        const vrPoint3D& pp = mol.GetAtom(p)->GetPos();
        const vrPoint3D& qq = mol.GetAtom(q)->GetPos();
        const double thetaP = std::atan2(pp.y - s.y, pp.x - s.x);
        const double thetaQ = std::atan2(qq.y - s.y, qq.x - s.x);
        if (sense == qk::CW_Clockwise)
            second = thetaP < thetaQ ? q : p;
        else
            second = thetaP < thetaQ ? p : q;
    }
    out[0] = start;
    if (n == 1)
        return;
    out[1] = second;
    // Follows ring bonds only and never steps straight back, so a bond across the ring is not
    // taken.
    for (int k = 2; k < n; ++k) {
        const int before = out[static_cast<size_t>(k - 2)];
        const int previous = out[static_cast<size_t>(k - 1)];
        const vrAdj::Atchs& at = adj.GetAtchs(previous);
        for (int j = 0; j < at.Count(); ++j)
            if (at.Atom(j) != before && r.bonds.IsMem(at.Bond(j))) {
                out[static_cast<size_t>(k)] = at.Atom(j);
                break;
            }
    }
}

}  // namespace

void vrCCW_Ring(const vrMolecule& mol, int ring, std::vector<int>& out, vrAtomOrBondEnum kind, qk::CW_Sense sense)
{
    RingAtomsInOrder(mol, ring, out, sense);
    if (kind != kvrBonds)
        return;
    const vrAdj& adj = *mol.GetAdjInfo();
    const size_t n = out.size();
    std::vector<int> bonds(n);
    // Bond k joins atoms k and k + 1, and the modulo closes the ring: atoms 4, 7, 9 give bonds
    // 4-7, 7-9 and 9-4.
    for (size_t k = 0; k < n; ++k)
        bonds[k] = adj.FindBond(out[k], out[(k + 1) % n]);
    out = std::move(bonds);
}

void vrCCW_Ring(const vrMolecule& mol, int ring, int* out, vrAtomOrBondEnum kind, qk::CW_Sense sense)
{
    std::vector<int> items;
    vrCCW_Ring(mol, ring, items, kind, sense);
    std::copy(items.begin(), items.end(), out);
}

// ---------------------------------------------------------------------------------------------
// vrRingTransit

vrRingTransit::vrRingTransit(const vrMolecule& mol, int ring, vrAtomOrBondEnum kind, qk::CW_Sense sense)
    : m_mol(mol)
    , m_ring(ring)
    , m_sense(sense)
    , m_kind(kind)
{
    vrCCW_Ring(mol, ring, m_items, kind, sense);
    m_size = static_cast<int>(m_items.size());
    if (m_size > 0)
        MoveTo(m_items[0]);
}

vrRingTransit::~vrRingTransit() = default;

int vrRingTransit::Find(int item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// Throws if the item is not in the ring, before any member changes.
vrRingTransit& vrRingTransit::MoveTo(int item)
{
    if (item == m_current && m_current >= 0)
        return *this;
    const int k = Find(item);
    if (k < 0)
        BadRing();
    m_position = k;
    m_current = item;
    m_previous = At(k - 1);
    m_next = At(k + 1);
    return *this;
}

// An item that is not in the ring gives 0, the same as the first item.
int vrRingTransit::AtomsIndex(int item) const { return std::max(Find(item), 0); }

vrRingTransit& vrRingTransit::Advance()
{
    m_previous = m_current;
    m_current = m_next;
    m_position = (m_position + 1) % m_size;
    m_next = At(m_position + 1);
    return *this;
}

vrRingTransit& vrRingTransit::Retreat()
{
    m_next = m_current;
    m_current = m_previous;
    // Adding m_size first keeps the remainder from going negative: from position 0 of 6 it moves
    // to 5.
    m_position = (m_position + m_size - 1) % m_size;
    m_previous = At(m_position - 1);
    return *this;
}

// The current item stays the same while its neighbours swap and its position is mirrored: 1 of 6
// becomes 4. A ring without a sense stays without one.
void vrRingTransit::ReverseSense()
{
    std::reverse(m_items.begin(), m_items.end());
    std::swap(m_previous, m_next);
    m_position = m_size - 1 - m_position;
    if (m_sense == qk::CW_Clockwise)
        m_sense = qk::CW_CounterClockwise;
    else if (m_sense == qk::CW_CounterClockwise)
        m_sense = qk::CW_Clockwise;
}

void vrRingTransit::Rotate(int k) { std::rotate(m_items.begin(), m_items.begin() + k, m_items.end()); }

// Moves to the item and turns the list until it is first: 4, 7, 9, 12 with 9 becomes 9, 12, 4, 7.
// The neighbours need no update, as rotation keeps the cyclic order. If the item is first already,
// the current position is left alone.
void vrRingTransit::CycleToFront(int item)
{
    if (!m_items.empty() && m_items[0] == item)
        return;
    MoveTo(item);
    Rotate(m_position);
    m_position = 0;
}

void vrRingTransit::Dump() const
{
    vrOut << "Index   Prev  Cur  Next\n";
    vrRingTransit walk(*this);
    for (int k = 0; k < m_size; ++k) {
        walk.MoveTo(m_items[static_cast<size_t>(k)]);
        vrOut.Format("%4d %6d %5d %4d\n", k, walk.m_previous, walk.m_current, walk.m_next);
    }
}

// ---------------------------------------------------------------------------------------------
// vrRingTransit_WithAngles

vrRingTransit_WithAngles::vrRingTransit_WithAngles(const vrMolecule& mol, int ring, qk::CW_Sense sense)
    : vrRingTransit(mol, ring, kvrAtoms, sense)
{
    BuildEdges();
}

// Copies geometry from the atoms, so later moves show only after another call. Directions use x
// and y alone, while the vectors keep z.
void vrRingTransit_WithAngles::BuildEdges()
{
    const vrAdj& adj = *m_mol.GetAdjInfo();
    const size_t n = m_items.size();
    m_bonds.resize(n);
    m_vectors.resize(n);
    m_angles.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const int a = m_items[k], b = m_items[(k + 1) % n];
        const vrPoint3D& pa = m_mol.GetAtom(a)->GetPos();
        const vrPoint3D& pb = m_mol.GetAtom(b)->GetPos();
        m_bonds[k] = adj.FindBond(a, b);
        m_vectors[k] = qk::PointTemplate3D<double>(pb.x - pa.x, pb.y - pa.y, pb.z - pa.z);
        m_angles[k] = vrAngle(Normalized(std::atan2(pb.y - pa.y, pb.x - pa.x)));
    }
}

void vrRingTransit_WithAngles::ReverseSense()
{
    vrRingTransit::ReverseSense();
    // Position k of the new order leaves atom k for atom k + 1: the old edge into that atom,
    // turned round.
    const size_t n = m_items.size();
    std::vector<int> bonds(n);
    std::vector<qk::PointTemplate3D<double>> vectors(n);
    std::vector<vrAngle> angles(n);
    for (size_t k = 0; k < n; ++k) {
        // With n = 4 and a, b, c, d reversed to d, c, b, a, the new edge 0 runs from d to c. That
        // is old edge 2, from c to d, with its vector negated and its direction turned by pi.
        const size_t old = (2 * n - 2 - k) % n;
        bonds[k] = m_bonds[old];
        vectors[k] = qk::PointTemplate3D<double>(-m_vectors[old].x, -m_vectors[old].y, -m_vectors[old].z);
        angles[k] = vrAngle(Normalized(m_angles[old].Value() + std::numbers::pi));
    }
    m_bonds = std::move(bonds);
    m_vectors = std::move(vectors);
    m_angles = std::move(angles);
}

void vrRingTransit_WithAngles::CycleToFront(int item)
{
    if (!m_items.empty() && m_items[0] == item)
        return;
    MoveTo(item);
    // Read before the base call, which sets m_position to 0; the edge arrays must turn by the same
    // amount as the items.
    const int k = m_position;
    vrRingTransit::CycleToFront(item);
    std::rotate(m_bonds.begin(), m_bonds.begin() + k, m_bonds.end());
    std::rotate(m_vectors.begin(), m_vectors.begin() + k, m_vectors.end());
    std::rotate(m_angles.begin(), m_angles.begin() + k, m_angles.end());
}

double vrRingTransit_WithAngles::IncomingDirection(int k) const
{
    // The result points from item k back to the one before it, hence the half turn on the previous
    // edge. Negative k wraps too: k = 0 of 6 uses edge 5.
    const int previous = ((k - 1) % m_size + m_size) % m_size;
    return Normalized(m_angles[static_cast<size_t>(previous)].Value() + std::numbers::pi);
}

vrAngle vrRingTransit_WithAngles::PrevAngle() const { return vrAngle(IncomingDirection(m_position)); }

// Measures counterclockwise from the ray to the previous atom to the ray to the next. On a ring
// walked counterclockwise this is the angle outside: a square's corner with rays at 180 and 90
// degrees gives -90, normalized to 270.
vrAngle vrRingTransit_WithAngles::VertexAngle(int k) const
{
    const double dPrev = IncomingDirection(k);
    const double dNext = m_angles[static_cast<size_t>(((k % m_size) + m_size) % m_size)].Value();
    double sweep = dNext - dPrev;
    if (std::abs(sweep) < vrAngle::kEqualityTolerance)
        sweep = kTransitTwoPi;
    return vrAngle(Normalized(sweep));
}

double vrRingTransit_WithAngles::VertexBisector(int k) const
{
    const double dPrev = IncomingDirection(k);
    const double dNext = m_angles[static_cast<size_t>(((k % m_size) + m_size) % m_size)].Value();
    return vrSector::Bisector(dPrev, dNext, vrSector::kCounterclockwise);
}

// Relies on the outside angles of a counterclockwise walk, where a square has 270 at each corner
// and a straight vertex 180; the limit lets a vertex bend inward by up to 5 degrees. Walked
// clockwise, the square gives 90 and the answer is false.
bool vrRingTransit_WithAngles::IsConvex() const
{
    for (int k = 0; k < m_size; ++k)
        if (VertexAngle(k).Value() < kConvexLimit)
            return false;
    return true;
}

void vrRingTransit_WithAngles::Dump() const
{
    vrOut << "Index    PrevAt  CurAt  NextAt   PrevBd  NextBd    PrevAng  NextAng\n";
    const size_t n = m_items.size();
    for (size_t k = 0; k < n; ++k) {
        const int ki = static_cast<int>(k);
        const long prevAngle = std::lround(IncomingDirection(ki) * kDegrees);
        const long nextAngle = std::lround(m_angles[k].Value() * kDegrees);
        // The previous bond is the edge before k; adding n first keeps the unsigned index from
        // wrapping below zero at k = 0.
        vrOut.Format("%4d %8d %7d %6d %7d %8d %10d %8d\n", ki, At(ki - 1), m_items[k], At(ki + 1),
                     m_bonds[(k + n - 1) % n], m_bonds[k], static_cast<int>(prevAngle), static_cast<int>(nextAngle));
    }
}
