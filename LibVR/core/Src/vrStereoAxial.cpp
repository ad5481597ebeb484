// Axial units (allene-like cumulenes, hindered biaryls): the configuration from the marks on
// the substituent bonds in 2D and from the torsion about the axis in 3D.

#include "vrStereoModel.h"

#include "vrAdj.h"
#include "vrAngle.h"
#include "vrGeometry.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <cmath>

namespace {

// 0.99 and 1.01 times pi, about 178.2 and 181.8 degrees: the band around a half turn in which
// AnalyzeIn3D refuses to choose a sense.
constexpr double k099Pi = 3.1101767270538954;
constexpr double k101Pi = 3.173008580125691;

}  // namespace

// Slots 0 and 1 hold the substituents of one end, 2 and 3 those of the other. The marks are
// reduced to one reference atom h and its direction, which are then combined with the angular
// order of the two slots at the opposite end. On an early return code keeps the value it came
// with.
void vrStereoModel_Axial::AnalyzeIn2D(const vrRingInfo* rings, vrStereoCode& code, bool& ambiguous, bool report,
                                      int imaginedUp, bool exclusive)
{
    if (!DrawingCanGiveCode(imaginedUp))
        return;
    const vrMolecule& mol = *m_mol;
    const vrSp3GraphicalStereoEnvironment& env = GraphicalEnvironment();
    if ((m_atoms[0] < 0 && m_atoms[1] < 0) || (m_atoms[2] < 0 && m_atoms[3] < 0))
        return;
    const int ends[2] = {m_atoms[0] >= 0 ? m_fromAtoms[0] : m_fromAtoms[1],
                         m_atoms[2] >= 0 ? m_fromAtoms[2] : m_fromAtoms[3]};
    if (ends[0] == ends[1] || ends[0] < 0 || ends[1] < 0)
        return;

    // Each end's partner: the next atom along the axis.
    const vrAdj* adj = mol.GetAdjInfo();
    int partners[2] = {-1, -1};
    for (int e = 0; e < 2; ++e) {
        const vrAdj::Atchs& list = adj->GetAtchs(ends[e]);
        // The partner is the first neighbour that is not in a slot, so the slots must be filled
        // beforehand.
        for (int k = 0; k < list.Count() && partners[e] < 0; ++k)
            if (FindSlot(list.Atom(k)) < 0)
                partners[e] = list.Atom(k);
        if (partners[e] < 0)
            return;
    }
    double rel[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (m_atoms[i] < 0)
            continue;
        const int e = i / 2;
        // The angle of the substituent bond counted from the axis at its own end. Values just
        // short of a full turn become 0, so that rounding cannot turn a bond lying on the axis
        // into the largest angle.
        double r = vrAngle::Normalize(vrAtoA_Angle(mol, m_atoms[i], ends[e]) - vrAtoA_Angle(mol, partners[e], ends[e]));
        if (r < vrAngle::kEqualityTolerance || r > 2 * M_PI - vrAngle::kEqualityTolerance)
            r = 0.0;
        rel[i] = r;
    }
    // An empty slot gets the mirror image of its neighbour across the axis: 120 degrees in slot 0
    // gives 240 in slot 1. i ^ 1 is the other slot of the same end, which the check at the top
    // guarantees to be filled.
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] < 0)
            rel[i] = vrAngle::Normalize(2 * M_PI - rel[i ^ 1]);

    auto beAmbiguous = [&] {
        ambiguous = true;
        if (report)
            SetError(new vrErr(2056, m_centre));
    };

    vrSet considered = env.m_allMarked;
    // With one normal and one reversed mark at a ring centre, the reversed one is dropped if the
    // normal one leads to an atom outside the rings.
    if (env.m_normal.CountTotalBits() == 1 && env.m_reversed.CountTotalBits() == 1 && rings && m_centre >= 0 &&
        rings->RingAtoms().IsMem(m_centre) && !rings->RingAtoms().IsMem(env.m_normal.NextMem(-1)))
        considered.SetMem(env.m_reversed.NextMem(-1), false);
    vrSet up = considered & env.m_up;
    vrSet down = considered & env.m_down;
    // A supposed up mark is laid over the drawn ones, or replaces them all when exclusive is set.
    if (imaginedUp >= 0) {
        if (exclusive) {
            up.clear();
            down.clear();
        }
        up.SetMem(imaginedUp);
        down.SetMem(imaginedUp, false);
    }
    // Only marks on slot atoms count.
    for (vrSet* s : {&up, &down})
        for (int a = s->NextMem(-1); a >= 0; a = s->NextMem(a))
            if (FindSlot(a) < 0)
                s->SetMem(a, false);
    // An up and a down on the same end count as one statement, so the up alone is kept; slots 2
    // and 3, for example, both halve to 1. This must precede the counting.
    if (up.CountTotalBits() == 1 && down.CountTotalBits() == 1 &&
        FindSlot(up.NextMem(-1)) / 2 == FindSlot(down.NextMem(-1)) / 2)
        down.clear();
    const int nUp = up.CountTotalBits();
    const int nDown = down.CountTotalBits();
    auto marked = [&](int slot) {
        return m_atoms[slot] >= 0 && (up.IsMem(m_atoms[slot]) || down.IsMem(m_atoms[slot]));
    };

    int h = -1;
    bool hUp = true;
    if (nUp + nDown == 1) {
        hUp = nUp == 1;
        h = hUp ? up.NextMem(-1) : down.NextMem(-1);
    } else if (nUp == 1 && nDown == 1) {
        // One up and one down on different ends. With four substituents, marks in slots 0 and 2
        // alternate with unmarked slots and give no answer, while marks in 0 and 3 are adjacent in
        // the round 0-1-2-3-0 and do.
        bool alternating = true;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            if (m_atoms[i] >= 0 && m_atoms[j] >= 0 && marked(i) == marked(j))
                alternating = false;
        }
        if (alternating) {
            beAmbiguous();
            return;
        }
        h = up.NextMem(-1);
    } else if (nUp == 2 || nDown == 2) {
        const vrSet& x = nUp == 2 ? up : down;
        hUp = nUp == 2;
        auto inX = [&](int slot) { return m_atoms[slot] >= 0 && x.IsMem(m_atoms[slot]); };
        auto exactlyOne = [&](int s1, int s2) { return m_atoms[s1] < 0 || m_atoms[s2] < 0 || inX(s1) != inX(s2); };
        // Two like marks must sit on different ends and in positions that agree with the angular
        // order: 0 and 3 or 1 and 2 when phase is set, otherwise 0 and 2 or 1 and 3. A pair with
        // an empty slot passes.
        bool ok = exactlyOne(0, 1) && exactlyOne(2, 3);
        const bool phase = (rel[0] > rel[1]) != (rel[2] > rel[3]);
        if (phase)
            ok = ok && exactlyOne(0, 2) && exactlyOne(1, 3);
        else
            ok = ok && exactlyOne(0, 3) && exactlyOne(1, 2);
        if (!ok) {
            beAmbiguous();
            return;
        }
        h = x.NextMem(-1);
    } else if (nUp == 3 || nDown == 3) {
        // The reference is taken on the first end when it has one.
        const vrSet& x = nUp == 3 ? up : down;
        hUp = nUp == 3;
        for (int slot : {0, 1, 2, 3})
            if (m_atoms[slot] >= 0 && x.IsMem(m_atoms[slot])) {
                h = m_atoms[slot];
                break;
            }
    }
    if (h < 0)
        return;
    const int hs = FindSlot(h);
    // An up mark in slot 0 starts as true; with 120 degrees in slot 2 and 240 in slot 3 it is
    // inverted and gives P2. Exchanging the two slots of either end inverts the answer.
    bool b = (hs == 0 || hs == 2) ? hUp : !hUp;
    if (hs < 2) {
        if (!(rel[2] > rel[3]))
            b = !b;
    } else if (!(rel[0] > rel[1])) {
        b = !b;
    }
    code = b ? vrStereoCodes::P1 : vrStereoCodes::P2;
}

bool vrStereoModel_Axial::AnalyzeIn3D(vrStereoCode)
{
    if (!m_mol)
        return false;
    const vrMolecule& mol = *m_mol;
    if (!mol.GetAdjInfo()->HasZCoordinates())
        return false;
    if (m_atoms[0] < 0 && m_atoms[1] < 0)
        return false;
    if (m_atoms[2] < 0 && m_atoms[3] < 0)
        return false;
    int flips = 0;
    const int sSlot = m_atoms[0] >= 0 ? 0 : 1;
    if (sSlot == 1)
        ++flips;
    // With slot 2 empty the slot-3 atom stands in for it, which is one exchange.
    const int tSlot = m_atoms[2] >= 0 ? 2 : 3;
    if (tSlot == 3)
        ++flips;
    const int endA = m_fromAtoms[sSlot];
    const int endB = m_fromAtoms[tSlot];
    if (endA < 0 || endB < 0 || endA == endB)
        return false;
    const vrPoint3D& pA = mol.GetAtom(endA)->GetPos();
    const vrPoint3D& pB = mol.GetAtom(endB)->GetPos();
    const vrPoint3D& pS = mol.GetAtom(m_atoms[sSlot])->GetPos();
    const vrPoint3D& pT = mol.GetAtom(m_atoms[tSlot])->GetPos();
    // Looks along the line from endA to the second substituent and measures the sweep from the
    // first substituent round to endB. With slots 0 and 2 filled, a sweep of 90 degrees gives P2
    // and one of 270 gives P1.
    const vrTurnOntoNegativeZ turn(pT - pA);
    const vrPoint3D s = turn(pS - pA);
    const vrPoint3D q = turn(pB - pT);
    const double angleP = vrAngle::Normalize(std::atan2(s.y, s.x));
    const double angleQ = vrAngle::Normalize(std::atan2(q.y, q.x));
    const double sweep = vrAngle::Normalize(angleQ - angleP);
    if (sweep < vrAngle::kEqualityTolerance || sweep > k101Pi) {
        ++flips;
    } else if (sweep > k099Pi) {
        // This close to a half turn the sense is undecided, and a code already read from the marks
        // is withdrawn.
        m_code = vrStereoCodes::Unspecified;
        SetError(new vrErr(2052, m_centre));
        return false;
    }
    m_code = flips % 2 == 1 ? vrStereoCodes::P1 : vrStereoCodes::P2;
    m_drawnAmbiguously = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Hindered biaryls

vrStereo_Tet_HinderedBiaryl::vrStereo_Tet_HinderedBiaryl(const vrMolecule& mol, int atom, int bond,
                                                         const vrGraphicalStereo& perception, const vrRingInfo* rings)
    : vrStereoModel_Axial(vrStereoTypes::HinderedBiaryl, atom, vrStereoCodes::Incapable)
    , m_axisBond(bond)
{
    m_mol = &mol;
    m_rings = rings;
    InitHinderedBiaryl(mol, perception);
    // InitHinderedBiaryl sets Unspecified only when the axis has an environment; without one the
    // unit stays Incapable and is not analysed.
    if (m_code != vrStereoCodes::Unspecified)
        return;
    AnalyzeIn2D(rings, m_code, m_drawnAmbiguously, true, -1, false);
    // Runs after the 2D reading, so a code found from the coordinates replaces the one from the
    // marks.
    if (mol.GetAdjInfo()->HasZCoordinates())
        m_outcome3D = AnalyzeIn3D(m_code);
}

vrStereo_Tet_HinderedBiaryl::vrStereo_Tet_HinderedBiaryl(const vrMolecule& mol, int atom, int bond, vrStereoCode code,
                                                         const vrGraphicalStereo& perception, const vrRingInfo* rings)
    : vrStereoModel_Axial(vrStereoTypes::HinderedBiaryl, atom, vrStereoCodes::Incapable)
    , m_axisBond(bond)
{
    m_mol = &mol;
    m_rings = rings;
    InitHinderedBiaryl(mol, perception);
    // Has to come last, since InitHinderedBiaryl writes m_code itself.
    m_code = code;
}

void vrStereo_Tet_HinderedBiaryl::InitHinderedBiaryl(const vrMolecule& mol, const vrGraphicalStereo& perception)
{
    const vrGraphicalStereo::HinderedBiarylEnvironment* env = perception.GetHinderedBiarylEnvironment(m_axisBond);
    if (!env)
        return;
    const vrAdj* adj = mol.GetAdjInfo();
    for (int i = 0; i < 4; ++i) {
        const int end = env->m_ends[i / 2];
        m_atoms[i] = env->m_ortho[i];
        m_bonds[i] = adj->FindBond(end, env->m_ortho[i]);
        m_fromAtoms[i] = end;
    }
    CheckBondTypes(mol);
    // If no stereo bond has been noted so far, a mark on a bond from an ortho atom to its own
    // substituent counts as well.
    if (!m_stereoBondPresent)
        for (int i = 0; i < 4; ++i) {
            if (env->m_orthoSubstituents[i] < 0)
                continue;
            const int b = adj->FindBond(env->m_ortho[i], env->m_orthoSubstituents[i]);
            const vrGStereoCode g = b >= 0 ? mol.GetBond(b)->GetGStereo() : 0;
            if ((g >= 1 && g <= 7 && g != vrGStereo::Either) || g > 9)
                m_stereoBondPresent = true;
        }
    m_code = vrStereoCodes::Unspecified;
}
