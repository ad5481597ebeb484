#include "vrCircularlyOrderedSubstituents.h"

#include "qkRealNum.h"
#include "vrAdj.h"
#include "vrMolecule.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kOrderTwoPi = 2.0 * std::numbers::pi;

double Sweep(double difference) { return difference < 0.0 ? difference + kOrderTwoPi : difference; }

// The mean bond length, or 100 when the entries have no length to speak of.
double LengthForNewEntry(const vrCircularlyOrderedSubstituents& order)
{
    const double length = order.AvgBndLen();
    return length < qkRealNum::SMALL_VALUE ? 100.0 : length;
}

}  // namespace

vrCircularlyOrderedSubstituents::CircularSubstituent::CircularSubstituent(int atomIndex, const vrPoint2D& displacement)
    : atom(atomIndex)
    , angle(vrAngle::Normalize(std::atan2(displacement.y, displacement.x)))
    , vector(displacement)
{
}

vrCircularlyOrderedSubstituents::CircularSubstituent::CircularSubstituent(int atomIndex, double direction)
    : atom(atomIndex)
    , angle(vrAngle::Normalize(direction))
    , vector(std::cos(direction), std::sin(direction))
{
    const double length = std::hypot(vector.x, vector.y);
    if (length > 0.0) {
        vector.x /= length;
        vector.y /= length;
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

void vrCircularlyOrderedSubstituents::Initialize(const vrMolecule& mol, int centre, qk::CW_Sense, const vrSet* atoms)
{
    m_centre = centre;
    m_parity = false;
    m_entries.clear();
    const vrAdj::Atchs& list = mol.GetAdjInfo()->GetAtchs(centre);
    m_entries.reserve(static_cast<size_t>(list.Count()));
    const vrPoint3D& c = mol.GetAtom(centre)->GetPos();
    for (int k = 0; k < list.Count(); ++k) {
        const int n = list.Atom(k);
        if (atoms && !atoms->IsMem(n))
            continue;
        const vrPoint3D& p = mol.GetAtom(n)->GetPos();
        m_entries.emplace_back(n, vrPoint2D(p.x - c.x, p.y - c.y));
    }
    DoneLoading(centre, qk::CW_Clockwise);
}

void vrCircularlyOrderedSubstituents::Initialize(const vrMolecule& mol, int count, const int* centres, const int* atoms,
                                                 qk::CW_Sense)
{
    const int centre = count > 0 ? centres[0] : -1;
    m_centre = centre;
    m_parity = false;
    m_entries.clear();
    m_entries.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == -1)
            continue;
        const vrPoint3D& c = mol.GetAtom(centres[i])->GetPos();
        const vrPoint3D& p = mol.GetAtom(atoms[i])->GetPos();
        m_entries.emplace_back(atoms[i], vrPoint2D(p.x - c.x, p.y - c.y));
    }
    DoneLoading(centre, qk::CW_Clockwise);
}

void vrCircularlyOrderedSubstituents::LoadOneAtom(int atom, double angle) { m_entries.emplace_back(atom, angle); }

void vrCircularlyOrderedSubstituents::DoneLoading(int centre, qk::CW_Sense sense)
{
    m_centre = centre;
    m_sense = sense;
    // Clockwise runs by decreasing angle, equal angles keeping their order; counterclockwise
    // by increasing angle, equal angles exchanged.
    const int n = Count();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double ai = m_entries[static_cast<size_t>(i)].angle;
            const double aj = m_entries[static_cast<size_t>(j)].angle;
            if (sense == qk::CW_Clockwise ? aj > ai : !(aj > ai))
                Exchange(i, j);
        }
}

void vrCircularlyOrderedSubstituents::Exchange(int i, int j)
{
    std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(j)]);
    m_parity = !m_parity;
}

// ---------------------------------------------------------------------------------------------
// Rearranging

int vrCircularlyOrderedSubstituents::Find(int atom) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_entries[static_cast<size_t>(i)].atom == atom)
            return i;
    return -1;
}

int vrCircularlyOrderedSubstituents::Wrap(int position) const
{
    const int n = Count();
    const int p = position % n;
    return p < 0 ? p + n : p;
}

void vrCircularlyOrderedSubstituents::Rotate(int atom, int slot)
{
    const int i = Find(atom);
    if (i < 0 || i == slot)
        return;
    const int n = Count();
    int k = slot - i;
    if (k < 0)
        k += n;
    // Entry j moves to (k + j) mod n: a right turn by k, done in place.
    std::rotate(m_entries.begin(), m_entries.begin() + (n - k % n) % n, m_entries.end());
    if (k % 2 == 1)
        m_parity = !m_parity;
}

void vrCircularlyOrderedSubstituents::MoveToSlot(int atom, int slot)
{
    const int i = Find(atom);
    if (i < 0 || i == slot || slot < 0 || slot >= Count())
        return;
    Exchange(i, slot);
}

// ---------------------------------------------------------------------------------------------
// Geometry

double vrCircularlyOrderedSubstituents::SweepInSense(const CircularSubstituent& from,
                                                     const CircularSubstituent& to) const
{
    if (m_sense == qk::CW_CounterClockwise)
        return Sweep(to.angle - from.angle);
    return Sweep(from.angle - to.angle);
}

double vrCircularlyOrderedSubstituents::Separation(int atom1, int atom2, bool smaller) const
{
    const int i = Find(atom1);
    const int j = Find(atom2);
    if (i < 0 || j < 0)
        return 0.0;
    const CircularSubstituent& a = m_entries[static_cast<size_t>(i)];
    const CircularSubstituent& b = m_entries[static_cast<size_t>(j)];
    if (smaller)
        return vrSector::Separation(a.angle, b.angle);
    return SweepInSense(a, b);
}

vrSector vrCircularlyOrderedSubstituents::Sector(int position) const
{
    if (m_entries.empty())
        return vrSector();
    const double here = m_entries[static_cast<size_t>(Wrap(position))].angle;
    const double next = m_entries[static_cast<size_t>(Wrap(position + 1))].angle;
    // In clockwise order the region passed when turning clockwise from this entry to the next.
    if (m_sense == qk::CW_Clockwise)
        return vrSector(next, here);
    return vrSector(here, next);
}

double vrCircularlyOrderedSubstituents::AngleSurrounding(int position) const
{
    if (m_entries.empty())
        return 0.0;
    const double previous = m_entries[static_cast<size_t>(Wrap(position - 1))].angle;
    const double next = m_entries[static_cast<size_t>(Wrap(position + 1))].angle;
    const double d = Sweep(next - previous);
    return m_sense == qk::CW_Clockwise ? vrAngle::Normalize(-d) : d;
}

vrPoint2D vrCircularlyOrderedSubstituents::Bisector_Vec(int atom1, int atom2) const
{
    const int i = Find(atom1);
    const int j = Find(atom2);
    if (i < 0 || j < 0)
        return vrPoint2D();
    const double direction = vrSector::Bisector(m_entries[static_cast<size_t>(i)].angle,
                                                m_entries[static_cast<size_t>(j)].angle, vrSector::kSmallerArc);
    return vrPoint2D(std::cos(direction), std::sin(direction));
}

double vrCircularlyOrderedSubstituents::AvgBndLen() const
{
    if (m_entries.empty())
        return 1.0;
    double total = 0.0;
    for (const CircularSubstituent& e : m_entries)
        total += std::hypot(e.vector.x, e.vector.y);
    return total / static_cast<double>(m_entries.size());
}

int vrCircularlyOrderedSubstituents::LargestSector(double minimumMarginDegrees) const
{
    const int n = Count();
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    int best = -1;
    double bestSize = -1.0;
    double runnerUp = -1.0;
    for (int i = 0; i < n; ++i) {
        const double size =
            SweepInSense(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>((i + 1) % n)]);
        if (best < 0 || size > bestSize) {
            if (best >= 0)
                runnerUp = bestSize;
            best = i;
            bestSize = size;
        } else if (size > runnerUp) {
            runnerUp = size;
        }
    }
    if (minimumMarginDegrees != 0.0 && bestSize - runnerUp < minimumMarginDegrees * std::numbers::pi / 180.0)
        return -1;
    return best;
}

int vrCircularlyOrderedSubstituents::InsertSubstituent(int position1, int position2, int atom)
{
    const int n = Count();
    if (n == 0)
        return -1;
    const double length = LengthForNewEntry(*this);
    int from = position2;
    int to = position1;
    int at = position1;
    if (position2 == (position1 + 1) % n) {
        from = position1;
        to = position2;
        at = position2;
    }
    if (at == 0)
        at = n;  // appended, which is circularly the same place
    double direction = vrSector::Bisector(m_entries[static_cast<size_t>(Wrap(from))].angle,
                                          m_entries[static_cast<size_t>(Wrap(to))].angle, vrSector::kCounterclockwise);
    // Between two clockwise neighbours lies the clockwise sweep, opposite the counterclockwise
    // bisector.
    if (m_sense == qk::CW_Clockwise)
        direction = vrAngle::Normalize(direction + std::numbers::pi);
    CircularSubstituent entry(atom, direction);
    entry.vector.x *= length;
    entry.vector.y *= length;
    m_entries.insert(m_entries.begin() + at, entry);
    if (at % 2 == 0)
        m_parity = !m_parity;
    return at;
}

int vrCircularlyOrderedSubstituents::InsertSubstituentInLargestSector(int atom, double minimumMarginDegrees)
{
    const int n = Count();
    if (n == 0) {
        m_entries.emplace_back(atom, 0.0);
        return 0;
    }
    if (n == 1) {
        const double length = LengthForNewEntry(*this);
        CircularSubstituent entry(atom, vrAngle::Normalize(m_entries[0].angle + kOrderTwoPi / 3.0));
        entry.vector.x *= length;
        entry.vector.y *= length;
        m_entries.push_back(entry);
        return 1;
    }
    const int p = LargestSector(minimumMarginDegrees);
    if (p < 0)
        return -1;
    return InsertSubstituent(p, (p + 1) % n, atom);
}

// ---------------------------------------------------------------------------------------------
// Positions for new atoms

void vrCalcPositionsForNewAtoms(const vrMolecule& mol, int atom, int n, std::vector<vrPoint2D>& positions)
{
    positions.clear();
    if (n <= 0)
        return;
    vrCircularlyOrderedSubstituents order;
    order.Initialize(mol, atom, qk::CW_Clockwise);
    const vrPoint3D& centre = mol.GetAtom(atom)->GetPos();
    for (int k = 0; k < n; ++k) {
        const int p = order.InsertSubstituentInLargestSector(-1, 0.0);
        const vrPoint2D& v = order.Entry(p % order.Count()).vector;
        positions.emplace_back(centre.x + v.x, centre.y + v.y);
    }
}

vrPoint2D vrCalcPositionForNewAtom(const vrMolecule& mol, int atom)
{
    std::vector<vrPoint2D> positions;
    vrCalcPositionsForNewAtoms(mol, atom, 1, positions);
    return positions.front();
}
