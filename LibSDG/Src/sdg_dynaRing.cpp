// Ring dynamics: the force field, its descent, and the ring-design step that relaxes a group of
// rings in the molecule's coordinates and takes the result into the local frame.

#include "sdgDynaRing.h"

#include "sdg.h"
#include "vrAngle.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"
#include "vrSetArray.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDynaRingPi = std::numbers::pi;
// Floor for the angle pass: at an angle of zero the cotangent of the half angle would be infinite.
constexpr double kOneDegree = 0.017453292519943295;

double Length(const vrPoint2D& v) { return std::hypot(v.x, v.y); }

}  // namespace

// Slot i goes with terms[i] of an atom and with bit i of the mode. The last two slots weigh
// nothing, so bits 6 and 7 do not change the scale.
double DynaRing::weights[8] = {2.0, 1.0, 0.8, 2.0, 1.0, 3.0, 0.0, 0.0};
// Static, so it is shared between DynaRing objects: the latest SetMode call decides the divisor.
double DynaRing::weightScale = 0.0;

// Takes the weighted mean of the term vectors. The mode is not looked at here: a term that is
// switched off has to be zero still from Initialize, since its analysis did not run.
void DynaRing::AtomState::CalcNetForceVector()
{
    net = vrPoint2D(0.0, 0.0);
    // A zero scale means that no term with a weight is on; the force stays zero and the division
    // is skipped.
    if (weightScale == 0.0)
        return;
    for (int i = 0; i < 8; ++i) {
        net.x += weights[i] * terms[i].x / weightScale;
        net.y += weights[i] * terms[i].y / weightScale;
    }
}

// Must run before each round of analysis, because the terms are built up with += and would
// otherwise carry over from the previous positions. The vector is indexed by atom number directly,
// so it reaches up to the highest moving atom and has idle entries for the atoms between.
void DynaRing::SystemState::Initialize(const vrSet& moving)
{
    const int highest = moving.PrevMem(moving.Size());
    atoms.assign(static_cast<size_t>(highest + 1), AtomState());
    total = 0.0;
    mean = 0.0;
}

// The energy here is the sum of the lengths of the net forces, not a potential in the physical
// sense. Execute compares the totals of two states to accept or refuse a step, and uses the mean
// per moving atom as its test of convergence.
void DynaRing::SystemState::CalcTotalEnergy(const vrSet& moving)
{
    total = 0.0;
    int count = 0;
    for (int a = moving.NextMem(-1); a >= 0; a = moving.NextMem(a)) {
        AtomState& s = atoms[static_cast<size_t>(a)];
        s.CalcNetForceVector();
        total += Length(s.net);
        ++count;
    }
    mean = count > 0 ? total / count : 0.0;
}

// Starts with the eight mode bits set. Perceive has to follow before Execute, as it sizes the
// per-atom and per-bond arrays that the force passes index.
DynaRing::DynaRing(SDG& sdg, const vrSet& atoms, const vrSet& bonds)
    : m_sdg(sdg)
    , m_atoms(atoms)
    , m_bonds(bonds)
    , m_mol(sdg.m_mol)
    , m_adj(sdg.m_adj)
    , m_alf(sdg.m_alf)
    , m_ringInfo(sdg.m_ringInfo)
{
    SetMode(0xFF, false);
}

DynaRing::~DynaRing() = default;

// Bit i of mode switches term i on. The scale is the sum of the weights that are on, so the net
// force stays a mean whatever the choice: mode 1 gives 2.0, mode 63 gives 2 + 1 + 0.8 + 2 + 1 + 3
// = 9.8.
void DynaRing::SetMode(unsigned mode, bool coarse)
{
    m_mode = mode;
    weightScale = 0.0;
    for (int i = 0; i < 8; ++i)
        if (mode & (1u << i))
            weightScale += weights[i];
    // Execute stops once the longest move of a step falls below this: a whole bond length when
    // coarse, a quarter of a percent of it otherwise.
    m_minMove = (coarse ? 1.0 : 0.0025) * m_sdg.m_bndLen_F;
}

vrPoint2D DynaRing::Pos(int a) const
{
    const vrPoint3D& p = m_mol->GetAtom(a)->GetPos();
    return vrPoint2D(p.x, p.y);
}

// The z coordinate is left as it is.
void DynaRing::SetPos(int a, const vrPoint2D& p)
{
    vrPoint3D& q = m_mol->GetAtom(a)->GetPos();
    q.x = p.x;
    q.y = p.y;
}

int DynaRing::Degree(int a) const { return m_adj->GetAtchs(a).Count(); }

// Reads the ordered substituents when the centre has them, which ComputeAtomGeometries sees to for
// the moving atoms. For another centre the angle is worked out from the coordinates.
double DynaRing::AngleAt(int centre, int first, int second) const
{
    const vrCircularlyOrderedSubstituents& s = m_substituents[static_cast<size_t>(centre)];
    if (s.Count() > 0)
        return s.Separation(first, second, true);
    const vrPoint2D c = Pos(centre);
    const vrPoint2D u = Pos(first);
    const vrPoint2D v = Pos(second);
    return vrSector::Separation(std::atan2(u.y - c.y, u.x - c.x), std::atan2(v.y - c.y, v.x - c.x));
}

// Prepares what stays the same during the descent: the bonds to measure, the ring walks for the
// angle term and the classes of angles that symmetry makes equal. Execute may be run after it, not
// before.
void DynaRing::Perceive()
{
    const int nAtoms = m_mol->GetNA();
    const int nBonds = m_mol->GetNB();
    m_geometryBonds = m_bonds;
    // The walk is over m_bonds while the neighbours go into the copy, so the set grows by one
    // layer of adjoining bonds and no further.
    for (int b = m_bonds.NextMem(-1); b >= 0; b = m_bonds.NextMem(b))
        m_geometryBonds += m_alf->BondsOfBonds()[b];
    m_geometryBonds.Resize(nBonds);
    m_bondVectors.assign(static_cast<size_t>(nBonds), vrPoint2D());
    m_substituents.assign(static_cast<size_t>(nAtoms), vrCircularlyOrderedSubstituents());

    const unsigned options = 1663;
    m_symmetry =
        std::make_unique<vrSymmetry>(*m_mol, options, &m_atoms, &m_bonds, vrSymCanVers::kDefaultVersion,
                                     static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
    m_symmetry->Perceive();

    // Each ring walked for the angle term, positions of atoms that stay put masked out.
    m_paths.clear();
    const vrSet primary = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
    for (int r = primary.NextMem(-1); r >= 0; r = primary.NextMem(r)) {
        const vrRingInfo::vrRing& ring = m_ringInfo->GetRing(r);
        // A ring with fewer than three moving atoms could not pass the count of three at the end
        // of this loop, so it is not walked.
        if ((ring.atoms & m_atoms).Count() < 3)
            continue;
        BondAnglePath path;
        path.ring = r;
        vrCCW_Ring(*m_mol, r, path.atoms, kvrAtoms, qk::CW_None);
        const int n = static_cast<int>(path.atoms.size());
        // The mask holds positions along the walk, not atom numbers.
        path.mask = vrSet(n);
        for (int i = 0; i < n; ++i)
            path.mask.SetMem(i);
        if (!m_atoms.Contains(ring.atoms)) {
            for (int i = 0; i < n; ++i)
                if (!m_atoms.IsMem(path.atoms[static_cast<size_t>(i)]))
                    path.mask.SetMem(i, false);
            // A moving position whose two ring neighbours both stay put is dropped. In a six-ring
            // with positions 0, 1, 2 and 4 moving, 4 goes because 3 and 5 are out; 0, 1 and 2
            // remain, just enough for the path to be kept.
            for (bool changed = true; changed;) {
                changed = false;
                for (int i = 0; i < n; ++i)
                    if (path.mask.IsMem(i) && !path.mask.IsMem((i + n - 1) % n) && !path.mask.IsMem((i + 1) % n)) {
                        path.mask.SetMem(i, false);
                        changed = true;
                    }
            }
        }
        if (path.mask.Count() >= 3)
            m_paths.push_back(std::move(path));
    }

    // Classes of equivalent angles.
    m_angleClasses.clear();
    // Without symmetry the class list stays empty and the symmetric angle pass has nothing to do.
    if (!m_symmetry->IsAvailable())
        return;
    // A second perception, over the whole molecule, made when the first centre with more than two
    // neighbours comes up and then kept for later classes.
    std::unique_ptr<vrSymmetry> whole;
    const vrSetArray& classes = m_symmetry->EquivalentAtoms();
    for (int k = 0; k < classes.Count(); ++k) {
        const vrSet& cls = classes[k];
        // The lowest member stands for the class: its angles are listed and the angles of the
        // other members are matched to them.
        const int e = cls.NextMem(-1);
        if (e < 0)
            continue;
        const vrAdj::Atchs& at = m_adj->GetAtchs(e);
        const int movingNeighbours = (m_alf->AtomsOfAtoms()[e] & m_atoms).Count();
        if (movingNeighbours != 2 && movingNeighbours != 3)
            continue;
        if (at.Count() > 2) {
            if (!whole) {
                whole = std::make_unique<vrSymmetry>(*m_mol, 0x20000u, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                                                     static_cast<const vrSetArray*>(nullptr),
                                                     static_cast<const vrSetArray*>(nullptr));
                whole->Perceive();
            }
            // The class is passed over when a bond of this centre has more than one of the
            // centre's own bonds among its equivalents. The matching below goes by equivalence and
            // takes the first hit, so it could not tell such neighbours apart.
            bool twin = false;
            const vrSet& own = m_alf->BondsOfAtoms()[e];
            for (int b = own.NextMem(-1); b >= 0 && !twin; b = own.NextMem(b))
                twin = whole->IsAvailable() && (whole->BondsEquivalentTo(b) & own).Count() > 1;
            if (twin)
                continue;
        }
        // With two neighbours, pairs (0,1) and (1,0) are the same angle, so one is enough. With
        // three, the pairs are (0,1), (1,2) and (2,0).
        const int pairs = at.Count() == 2 ? 1 : at.Count();
        for (int j = 0; j < pairs; ++j) {
            const int nj = at.Atom(j);
            const int nk = at.Atom((j + 1) % at.Count());
            if (!m_atoms.IsMem(nj) || !m_atoms.IsMem(nk))
                continue;
            std::vector<SymEnv> list = {{e, nj, nk}};
            for (int h = cls.NextMem(e); h >= 0; h = cls.NextMem(h)) {
                const vrSet& around = m_alf->AtomsOfAtoms()[h];
                int m1 = -1;
                const vrSet& eq1 = m_symmetry->AtomsEquivalentTo(nj);
                for (int x = around.NextMem(-1); x >= 0 && m1 < 0; x = around.NextMem(x))
                    if (x == nj || eq1.IsMem(x))
                        m1 = x;
                if (m1 < 0)
                    m1 = nj;
                int m2 = -1;
                // The second arm must differ from the first. When nj and nk are themselves
                // equivalent, the same neighbour would otherwise be found twice.
                const vrSet& eq2 = m_symmetry->AtomsEquivalentTo(nk);
                for (int x = around.NextMem(-1); x >= 0 && m2 < 0; x = around.NextMem(x))
                    if (x != m1 && (x == nk || eq2.IsMem(x)))
                        m2 = x;
                if (m2 < 0)
                    m2 = nk;
                list.push_back({h, m1, m2});
            }
            m_angleClasses.push_back(std::move(list));
        }
    }
}

// Has to be repeated whenever atoms have moved, since the angle passes read the stored
// substituents and not the coordinates.
void DynaRing::ComputeAtomGeometries()
{
    for (int a = m_atoms.NextMem(-1); a >= 0; a = m_atoms.NextMem(a))
        m_substituents[static_cast<size_t>(a)].Initialize(*m_mol, a, qk::CW_CounterClockwise, nullptr);
    for (int b = m_geometryBonds.NextMem(-1); b >= 0; b = m_geometryBonds.NextMem(b)) {
        const vrBond* bond = m_mol->GetBond(b);
        const vrPoint2D p = Pos(bond->GetAtom1());
        const vrPoint2D q = Pos(bond->GetAtom2());
        m_bondVectors[static_cast<size_t>(b)] = vrPoint2D(q.x - p.x, q.y - p.y);
    }
}

// Evens out the bonds around an atom by pushing it towards the mean of their lengths. With
// neighbours 1.0 to the left and 2.0 to the right, the mean is 1.5 and the divisor 4; the short
// bond pushes right by 0.125, the long one pulls right by 0.125, together 0.25.
void DynaRing::AnalyzeBondLength_Adjacent(SystemState& state)
{
    for (int a = m_atoms.NextMem(-1); a >= 0; a = m_atoms.NextMem(a)) {
        const vrAdj::Atchs& at = m_adj->GetAtchs(a);
        const int k = at.Count();
        if (k == 0)
            continue;
        double mean = 0.0;
        for (int i = 0; i < k; ++i)
            mean += Length(vrPoint2D(Pos(at.Atom(i)).x - Pos(a).x, Pos(at.Atom(i)).y - Pos(a).y));
        mean /= k;
        for (int i = 0; i < k; ++i) {
            // A bond outside the moving set still counted in the mean above, but gives no push.
            if (!m_bonds.IsMem(at.Bond(i)))
                continue;
            // From the neighbour to the atom, so that a short bond pushes the atom away.
            const vrPoint2D v(Pos(a).x - Pos(at.Atom(i)).x, Pos(a).y - Pos(at.Atom(i)).y);
            const double e = Length(v);
            const double d = (mean - e) / (static_cast<double>(k) * k);
            // A bond of no length has no direction; v is then the zero vector and adds nothing.
            const vrPoint2D u = e > 0 ? vrPoint2D(v.x / e, v.y / e) : v;
            vrPoint2D& t = state.atoms[static_cast<size_t>(a)].terms[0];
            t.x += u.x * d;
            t.y += u.y * d;
        }
    }
}

// Acts like a spring towards the standard bond length. The force is shared out by degree: a bond
// of 1.4 against a target of 1.0 moves an end with two neighbours by 0.2 towards the other end. A
// bond that is too short makes s negative and drives the ends apart.
void DynaRing::AnalyzeBondLength_External(SystemState& state)
{
    const double target = m_sdg.m_bndLen_F;
    for (int b = m_bonds.NextMem(-1); b >= 0; b = m_bonds.NextMem(b)) {
        const vrBond* bond = m_mol->GetBond(b);
        const int p = bond->GetAtom1();
        const int q = bond->GetAtom2();
        const vrPoint2D v(Pos(q).x - Pos(p).x, Pos(q).y - Pos(p).y);
        const double len = Length(v);
        if (len == 0.0)
            continue;
        const double s = len - target;
        const vrPoint2D u(v.x / len, v.y / len);
        if (m_atoms.IsMem(p) && static_cast<size_t>(p) < state.atoms.size()) {
            vrPoint2D& t = state.atoms[static_cast<size_t>(p)].terms[1];
            t.x += u.x * s / Degree(p);
            t.y += u.y * s / Degree(p);
        }
        if (m_atoms.IsMem(q) && static_cast<size_t>(q) < state.atoms.size()) {
            vrPoint2D& t = state.atoms[static_cast<size_t>(q)].terms[1];
            t.x -= u.x * s / Degree(q);
            t.y -= u.y * s / Degree(q);
        }
    }
}

// Treats end a alone; the caller comes a second time with the ends swapped. A bond longer than the
// target pulls a towards b, a shorter one pushes it away.
void DynaRing::ABL_S_AdjustAtomsBondLength(SystemState& state, int a, int b, int, double target)
{
    if (!m_atoms.IsMem(a))
        return;
    const vrPoint2D v(Pos(b).x - Pos(a).x, Pos(b).y - Pos(a).y);
    const double f = Length(v);
    if (f == 0.0)
        return;
    vrPoint2D& t = state.atoms[static_cast<size_t>(a)].terms[2];
    t.x += v.x / f * (f - target) / Degree(a);
    t.y += v.y / f * (f - target) / Degree(a);
}

// Draws equivalent bonds to their common mean. Bonds that do not move count in the mean but are
// not adjusted. Lengths 1.0, 1.0 and 1.6 give a target of 1.2, so the short ones grow while the
// long one shrinks.
void DynaRing::AnalyzeBondLength_Symmetry(SystemState& state)
{
    if (!m_symmetry || !m_symmetry->IsAvailable())
        return;
    const vrSetArray& classes = m_symmetry->EquivalentBonds();
    for (int k = 0; k < classes.Count(); ++k) {
        const vrSet& cls = classes[k];
        if (!cls.Intersects(m_bonds))
            continue;
        double sum = 0.0;
        int count = 0;
        for (int b = cls.NextMem(-1); b >= 0; b = cls.NextMem(b)) {
            const vrBond* bond = m_mol->GetBond(b);
            const vrPoint2D p = Pos(bond->GetAtom1());
            const vrPoint2D q = Pos(bond->GetAtom2());
            sum += std::hypot(q.x - p.x, q.y - p.y);
            ++count;
        }
        // The count cannot be zero here, because the class shares a bond with m_bonds.
        const double target = sum / count;
        for (int b = cls.NextMem(-1); b >= 0; b = cls.NextMem(b)) {
            if (!m_bonds.IsMem(b))
                continue;
            const vrBond* bond = m_mol->GetBond(b);
            ABL_S_AdjustAtomsBondLength(state, bond->GetAtom1(), bond->GetAtom2(), b, target);
            ABL_S_AdjustAtomsBondLength(state, bond->GetAtom2(), bond->GetAtom1(), b, target);
        }
    }
}

// Changes the angle b-a-c by shifting the centre a along the bisector, while b and c stay. With b
// at distance h from the bisector, a lies h times cot(angle/2) from b's level. For h = 1, going
// from 90 to 120 degrees gives 0.577 - 1 = -0.423: negative, so a moves along w, towards its
// neighbours, and the angle opens.
void DynaRing::RegisterDesiredAngle(SystemState& state, int a, int b, int c, double current, double desired, double k)
{
    if (!m_atoms.IsMem(a))
        return;
    const vrPoint2D w = m_substituents[static_cast<size_t>(a)].Bisector_Vec(b, c);
    const vrPoint2D pa = Pos(a);
    const vrPoint2D pb = Pos(b);
    // b's distance from the bisector line through a.
    const vrPoint2D r(pb.x - pa.x, pb.y - pa.y);
    const double along = r.x * w.x + r.y * w.y;
    const double h = std::hypot(r.x - along * w.x, r.y - along * w.y);
    desired = std::max(desired, kOneDegree);
    current = std::max(current, kOneDegree);
    double u = h * (1.0 / std::tan(desired / 2.0) - 1.0 / std::tan(current / 2.0)) * k;
    vrPoint2D dir(-w.x, -w.y);
    if (u < 0) {
        dir = w;
        u = -u;
    }
    // The cap keeps a very sharp angle from throwing the atom far off: at the one-degree floor the
    // cotangent is already about 115.
    const double move = std::min(m_sdg.m_bndLen_F / 6.0, u);
    vrPoint2D& t = state.atoms[static_cast<size_t>(a)].terms[3];
    t.x += dir.x * move / Degree(a);
    t.y += dir.y * move / Degree(a);
}

// Smooths the angles round a ring: the target for a position is the mean of its own angle and
// those of the positions before and after. An angle of 90 between two of 120 gets 110. The angles
// are measured before any is registered, so the order of positions does not matter.
void DynaRing::AnalyzeBondAngle(SystemState& state)
{
    for (const BondAnglePath& path : m_paths) {
        const int n = static_cast<int>(path.atoms.size());
        const bool all = path.mask.Count() == n;
        // The double remainder wraps in both directions, so that position -1 is the last one.
        const auto used = [&](int i) { return all || path.mask.IsMem(((i % n) + n) % n); };
        const auto at = [&](int i) { return path.atoms[static_cast<size_t>(((i % n) + n) % n)]; };
        std::vector<double> angle(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            if (used(i))
                angle[static_cast<size_t>(i)] = AngleAt(at(i), at(i - 1), at(i + 1));
        for (int i = 0; i < n; ++i) {
            if (!used(i))
                continue;
            const int a = at(i);
            const int p = at(i - 1);
            const int q = at(i + 1);
            double desired = 0.0;
            const auto multiple = [&](int x) {
                const int bond = m_adj->FindBond(a, x);
                if (bond < 0)
                    return false;
                const vrBondCode code = m_mol->GetBond(bond)->GetCode();
                return code == vrBondCodes::Double || code == vrBondCodes::Triple || code == vrBondCodes::Quadruple ||
                    code == vrBondCodes::Deloc;
            };
            // The limit is 170 degrees in radians. A nearly straight atom with a multiple or
            // delocalised bond along the ring is made fully straight instead of being averaged
            // with its neighbours.
            if (angle[static_cast<size_t>(i)] > 2.9670597283903604 && (multiple(p) || multiple(q))) {
                desired = kDynaRingPi;
            } else {
                desired = (angle[static_cast<size_t>((i + n - 1) % n)] + angle[static_cast<size_t>(i)] +
                           angle[static_cast<size_t>((i + 1) % n)]) /
                    3.0;
                desired = vrAngle::Normalize(desired);
            }
            RegisterDesiredAngle(state, a, p, q, angle[static_cast<size_t>(i)], desired, 1.0);
        }
    }
}

// Gives the angles of a class their mean as target. Registering changes force terms and no
// coordinates, so the angles read in the second loop are those that made up the mean.
void DynaRing::AnalyzeBondAngle_Symmetry(SystemState& state)
{
    for (const std::vector<SymEnv>& cls : m_angleClasses) {
        if (cls.empty())
            continue;
        double mean = 0.0;
        for (const SymEnv& e : cls)
            mean += AngleAt(e.centre, e.first, e.second);
        mean /= static_cast<double>(cls.size());
        for (const SymEnv& e : cls)
            RegisterDesiredAngle(state, e.centre, e.first, e.second, AngleAt(e.centre, e.first, e.second), mean, 1.0);
    }
}

void DynaRing::AnalyzeAtomAtomOverlap(SystemState& state)
{
    const double d = m_sdg.m_bndLen_F;
    const double rho = d / 4.0;
    std::vector<int> list;
    for (int a = m_atoms.NextMem(-1); a >= 0; a = m_atoms.NextMem(a))
        list.push_back(a);
    // With the atoms in order of x, the inner loop can stop at the first one more than rho to the
    // right, as later ones lie no nearer. The stable sort leaves atoms of equal x in order of
    // number.
    std::stable_sort(list.begin(), list.end(), [this](int x, int y) { return Pos(x).x < Pos(y).x; });
    for (size_t i = 0; i < list.size(); ++i) {
        const int a = list[i];
        const vrPoint2D pa = Pos(a);
        for (size_t j = i + 1; j < list.size(); ++j) {
            const int b = list[j];
            const vrPoint2D pb = Pos(b);
            const double dx = pb.x - pa.x;
            if (dx > rho)
                break;
            const double dy = pb.y - pa.y;
            if (dx * dx + dy * dy > rho * rho)
                continue;
            const double dist = std::sqrt(dx * dx + dy * dy);
            const vrPoint2D u = dist > 0 ? vrPoint2D(dx / dist, dy / dist) : vrPoint2D(0.0, 0.0);
            // The added 0.2 keeps the push finite as the distance goes to zero. With a bond length
            // of 1, a distance of 0.05 gives 4.0 and the limit of 0.25 gives about 2.2.
            const double f = d / (dist + 0.2);
            // u points from a to b: close atoms push each other apart.
            vrPoint2D& ta = state.atoms[static_cast<size_t>(a)].terms[5];
            ta.x -= u.x * f / Degree(a);
            ta.y -= u.y * f / Degree(a);
            vrPoint2D& tb = state.atoms[static_cast<size_t>(b)].terms[5];
            tb.x += u.x * f / Degree(b);
            tb.y += u.y * f / Degree(b);
        }
    }
}

// The order matters: the state is cleared, then the geometry is refreshed for the angle passes,
// then the chosen terms are added up, and last the total is formed from them.
void DynaRing::CalculateForcesAndTotalEnergy(SystemState& state)
{
    state.Initialize(m_atoms);
    ComputeAtomGeometries();
    if (m_mode & 0x01)
        AnalyzeBondLength_Adjacent(state);
    if (m_mode & 0x02)
        AnalyzeBondLength_External(state);
    if (m_mode & 0x04)
        AnalyzeBondLength_Symmetry(state);
    if (m_mode & 0x08)
        AnalyzeBondAngle(state);
    if (m_mode & 0x10)
        AnalyzeBondAngle_Symmetry(state);
    if (m_mode & 0x20)
        AnalyzeAtomAtomOverlap(state);
    state.CalcTotalEnergy(m_atoms);
}

// Moves along the net forces in the given state, which are not recomputed on the way, and notes
// the longest shift for the stopping test.
void DynaRing::MoveAtoms(SystemState& state)
{
    m_lastMove = 0.0;
    const vrSet& moving = m_atoms;
    for (int a = moving.NextMem(-1); a >= 0; a = moving.NextMem(a)) {
        const vrPoint2D before = Pos(a);
        const vrPoint2D& net = state.atoms[static_cast<size_t>(a)].net;
        vrPoint2D disp(m_step * net.x, m_step * net.y);
        if (!(m_alf->AtomsOfAtoms()[a] - moving).IsEmpty()) {
            // What hangs off the atom goes half the way with it.
            vrSet others = moving;
            // The other moving atoms act as a barrier, so the walk from a collects what hangs off
            // it and not the rest of the ring group.
            others.SetMem(a, false);
            vrSet dragged = m_adj->Path_AA(a, others);
            dragged.SetMem(a, false);
            disp.x /= 2.0;
            disp.y /= 2.0;
            for (int x = dragged.NextMem(-1); x >= 0; x = dragged.NextMem(x)) {
                const vrPoint2D p = Pos(x);
                SetPos(x, vrPoint2D(p.x + disp.x, p.y + disp.y));
            }
        }
        SetPos(a, vrPoint2D(before.x + disp.x, before.y + disp.y));
        m_lastMove = std::max(m_lastMove, Length(disp));
    }
}

// Descends with a step that adapts itself. A move that raises the total is undone and the step cut
// to a quarter; any other is kept and the step grows by a quarter, so about seven good moves make
// up for one refusal. On a timeout the atoms stand at the last accepted positions. The result
// tells whether the mean force ended below a thousandth of a bond length.
bool DynaRing::Execute()
{
    // Every atom a step may move: the moving atoms and what hangs off them.
    vrSet touched = m_atoms;
    for (int a = m_atoms.NextMem(-1); a >= 0; a = m_atoms.NextMem(a)) {
        vrSet others = m_atoms;
        others.SetMem(a, false);
        touched += m_adj->Path_AA(a, others);
    }
    std::vector<vrPoint2D> saved;
    const auto save = [&] {
        saved.clear();
        for (int a = touched.NextMem(-1); a >= 0; a = touched.NextMem(a))
            saved.push_back(Pos(a));
    };
    // Depends on walking the set in the same order as save did, since the positions are stored
    // without atom numbers.
    const auto restore = [&] {
        size_t k = 0;
        for (int a = touched.NextMem(-1); a >= 0; a = touched.NextMem(a))
            SetPos(a, saved[k++]);
    };

    SystemState s0;
    SystemState s1;
    CalculateForcesAndTotalEnergy(s0);
    save();
    bool improved = true;
    double finalMean = s0.mean;
    for (m_steps = 0; m_steps < m_maxSteps; ++m_steps) {
        if (m_sdg.TimeLimitExceeded())
            throw qkTimer::Timeout();
        MoveAtoms(s0);
        CalculateForcesAndTotalEnergy(s1);
        const double delta = s1.total - s0.total;
        if (delta > 0) {
            restore();
            finalMean = s0.mean;
            if (m_minMove > m_lastMove)
                break;
            // s0 still describes the restored positions, so its forces are used again with the
            // shorter step.
            m_step *= 0.25;
            improved = true;
            continue;
        }
        finalMean = s1.mean;
        if (m_minMove > m_lastMove)
            break;
        const double rel = s0.total > 0 ? -delta / s0.total : 0.0;
        if (!(improved || rel > 0.001))
            break;
        m_step *= 1.25;
        // One weak gain is forgiven, a second in a row ends the descent. From 10 to 9.995 the
        // relative gain is 0.0005, which counts as weak. After a refused step the forgiveness is
        // renewed.
        improved = rel > 0.001;
        s0 = s1;
        save();
    }
    return finalMean < 0.001 * m_sdg.m_bndLen_F;
}

// ---------------------------------------------------------------------------------------------
// The ring-design step

void SDG::RD_Dynamics(const vrSet& ringGroup)
{
    // Frozen atoms and bonds are taken out first; the descent sees them as atoms and bonds that do
    // not move by themselves.
    const vrSet atoms = m_ringInfo->GetAtoms(ringGroup) - m_asFrozen_F;
    const vrSet bonds = m_ringInfo->GetBonds(ringGroup) - m_bsFrozen_F;
    // Every atom goes back where it was, also those the descent dragged along.
    std::vector<vrPoint2D> saved;
    SaveCoordinates(saved);
    {
        DynaRing dyna(*this, atoms, bonds);
        dyna.Perceive();
        // Bits 0 to 5, the six terms that carry a weight.
        dyna.SetMode(63, false);
        dyna.Execute();
    }
    if (TraceOn()) {
        vrOut << "After dynamics:\n";
        DumpCoords(kCurrentFrag);
    }
    // Has to come before the coordinates are restored, because the relaxed positions exist nowhere
    // but in the molecule.
    RD_CalcToughCFS(ringGroup);
    RestoreCoordinates(saved);
}
