// Double bonds and cumulenes: the substituents of each end and the cis/trans parity read from
// the coordinates.

#include "vrStereoModel.h"

#include "vrAdj.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

const vrPoint3D& Pos(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetPos(); }

double SquaredLength(const vrPoint3D& v) { return qk::Dot(v, v); }

// A neutral chalcogen end with two other neighbours and a lone pair (the sulfur of a
// sulfilimine, R2S=NR, or of a sulfur ylide, R2S=CR2) is pyramidal: its bond has no cis or
// trans, and the configuration is the sulfur's own.
bool PyramidalChalcogenEnd(const vrMolecule& mol, const vrVal& val, int end, int neighbours)
{
    const vrAtom& atom = *mol.GetAtom(end);
    // 16, 34 and 52 are sulfur, selenium and tellurium; a bond order sum of 4 over three
    // neighbours is one double and two single bonds.
    return vrIsOneOf(atom.GetElement(), {16, 34, 52}) && atom.GetCharge() == 0 && neighbours == 3 &&
        val.CoordinationNumber(end) == 3 && val.SumOfBondOrders(end) == 4;
}

// An end's substituents: its neighbours other than the atom before it, when it has two or three.
void DoOneSide(int end, int before, const vrAdj& adj, int* atoms, int* bonds)
{
    // Writes up to two entries. A lone substituent fills only the first, and with fewer than two
    // or more than three neighbours nothing is written, so the caller's arrays keep their initial
    // values.
    const vrAdj::Atchs& list = adj.GetAtchs(end);
    if (list.Count() < 2 || list.Count() > 3)
        return;
    int n = 0;
    for (int k = 0; k < list.Count() && n < 2; ++k)
        if (list.Atom(k) != before) {
            atoms[n] = list.Atom(k);
            bonds[n] = list.Bond(k);
            ++n;
        }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The environment of a double bond

vrDbStereoEnv::vrDbStereoEnv(const vrMolecule& mol, int bond)
    : m_bond(bond)
    , m_mol(&mol)
{
    const vrAdj* adj = mol.GetAdjInfo();
    const vrBond* b = bond >= 0 && bond < mol.GetNB() ? mol.GetBond(bond) : nullptr;
    if (!b)
        return;
    // Each end is paired with the atom it is reached from, and ExtendCumulene moves both outward
    // along a chain of double bonds. For a plain double bond before2 is still end1 afterwards,
    // which is how an extended chain is told apart below.
    int end1 = b->GetAtom1(), before1 = b->GetAtom2();
    int end2 = b->GetAtom2(), before2 = b->GetAtom1();
    ExtendCumulene(end1, before1);
    ExtendCumulene(end2, before2);
    m_ends[0] = end1;
    m_ends[1] = end2;
    DoOneSide(end1, before1, *adj, &m_substituents[0], &m_bonds[0]);
    DoOneSide(end2, before2, *adj, &m_substituents[2], &m_bonds[2]);
    if (before2 != end1) {
        std::vector<int> path;
        adj->FindPath_AA(end1, end2, path, nullptr);
        const size_t n = path.size();
        // An even number of atoms has a middle bond, which becomes the centre: for four atoms, the
        // one between path[1] and path[2]. With an odd number m_bond stays the bond passed in.
        if (n >= 2 && n % 2 == 0)
            m_bond = adj->FindBond(path[n / 2 - 1], path[n / 2]);
    }
}

// Walks outward while the current atom has exactly two neighbours and the bond beyond it is
// double. It works on copies, so on meeting its own start again it can leave end and before
// untouched.
void vrDbStereoEnv::ExtendCumulene(int& end, int& before) const
{
    const vrAdj* adj = m_mol->GetAdjInfo();
    const vrVal* val = m_mol->GetValenceInfo();
    const int start = end;
    int e = end, b = before;
    for (;;) {
        const vrAdj::Atchs& list = adj->GetAtchs(e);
        if (list.Count() != 2 || val->CoordinationNumber(e) != 2)
            break;
        const int k = list.Atom(0) == b ? 1 : 0;
        if (m_mol->GetBond(list.Bond(k))->GetCode() != vrBondCodes::Double)
            break;
        const int next = list.Atom(k);
        if (next == start)
            return;  // a ring of cumulated bonds
        b = e;
        e = next;
    }
    end = e;
    before = b;
}

void vrDbStereoEnv::SwapSide_1()
{
    std::swap(m_substituents[0], m_substituents[1]);
    std::swap(m_bonds[0], m_bonds[1]);
}

// ---------------------------------------------------------------------------------------------
// Double-bond models

void vrStereoModel_Dbd::DefineDoubleBondSubstituents()
{
    // The environment is built from the old m_centre, which is overwritten last: in a longer
    // cumulene the centre may move to the middle bond.
    const vrDbStereoEnv env(*m_mol, m_centre);
    for (int i = 0; i < 4; ++i)
        m_atoms[i] = env.m_substituents[i];
    m_ends[0] = env.m_ends[0];
    m_ends[1] = env.m_ends[1];
    m_centre = env.m_bond;
}

// Fills in the substituents only; the given code is taken without looking at the coordinates.
vrStereo_sp2::vrStereo_sp2(const vrMolecule& mol, int bond, vrStereoCode code)
    : vrStereoModel_Dbd(vrStereoTypes::Sp2, bond, code)
{
    m_mol = &mol;
    DefineDoubleBondSubstituents();
}

vrStereo_sp2::vrStereo_sp2(const vrMolecule& mol, int bond, const vrRingInfo* rings)
    : vrStereoModel_Dbd(vrStereoTypes::Sp2, bond, vrStereoCodes::Incapable)
{
    m_mol = &mol;
    m_rings = rings;
    if (bond < 0 || bond >= mol.GetNB() || !mol.GetBond(bond) || mol.GetBond(bond)->GetCode() != vrBondCodes::Double)
        return;
    DefineDoubleBondSubstituents();
    m_code = PerceiveParity();
}

// Tells whether a wavy bond can be put down to the substituent's own centre, which leaves the
// double bond readable; a bond that is not wavy also gives true. The substituent needs at least
// four neighbours and another wedge that starts elsewhere, and one wedge starting from it, or a
// further mark of the second list below, rules it out.
bool vrStereoModel_Dbd::SquigglyBelongsToTetCenter(int end, int substituent) const
{
    const vrAdj* adj = m_mol->GetAdjInfo();
    const int bond = adj->FindBond(end, substituent);
    if (bond < 0 || m_mol->GetBond(bond)->GetGStereo() != vrGStereo::Either)
        return true;
    const vrAdj::Atchs& list = adj->GetAtchs(substituent);
    if (list.Count() < 4)
        return false;
    bool wedgeFromOutside = false;
    for (int k = 0; k < list.Count(); ++k) {
        if (list.Bond(k) == bond)
            continue;
        const vrBond& b = *m_mol->GetBond(list.Bond(k));
        const vrGStereoCode g = b.GetGStereo();
        if (vrIsOneOf(g, {vrGStereo::Up, vrGStereo::Down, vrGStereo::WedgeHollow})) {
            if (b.GetAtom1() == substituent)
                return false;
            wedgeFromOutside = true;
        } else if (vrIsOneOf(
                       g, {vrGStereo::Either, vrGStereo::RectangHash, vrGStereo::RectangSolid, vrGStereo::LineDash})) {
            return false;
        }
    }
    return wedgeFromOutside;
}

// Describes one end for PerceiveParity: its one or two substituents, their directions and the side
// of the bond each lies on. Returns false if no side can be told; overlapping atoms or a
// substituent folded back over the bond also set m_drawnAmbiguously.
bool vrStereoModel_Dbd::AnalyzeOneEnd(int, int across, int end, vrTerminusDescription& r)
{
    const vrMolecule& mol = *m_mol;
    const vrAdj* adj = mol.GetAdjInfo();
    // The two lowest-numbered neighbours other than the one across, without a list per end.
    const vrAdj::Atchs& list = adj->GetAtchs(end);
    int others = 0, lowest = -1, next = -1, lowestBond = -1, nextBond = -1;
    for (int k = 0; k < list.Count(); ++k) {
        const int a = list.Atom(k);
        if (a == across)
            continue;
        // One pass keeps the two lowest. Neighbours 9, 4, 7 leave 4 and 9 after two steps, then 7
        // displaces 9. The tests on others avoid comparing with the initial -1, which would pass
        // for the lowest atom.
        if (others == 0 || a < lowest) {
            next = lowest;
            nextBond = lowestBond;
            lowest = a;
            lowestBond = list.Bond(k);
        } else if (others == 1 || a < next) {
            next = a;
            nextBond = list.Bond(k);
        }
        ++others;
    }
    if (others == 0)
        return false;
    r.first = lowest;
    r.hasSecond = others > 1;
    r.second = r.hasSecond ? next : -1;
    r.endPos = Pos(mol, end);
    r.firstPos = Pos(mol, r.first);
    // Without a second substituent the first position stands in, so the vectors below need no
    // special case.
    r.secondPos = r.hasSecond ? Pos(mol, r.second) : r.firstPos;

    if (adj->IsExplicitHydrogen(r.first) && (!r.hasSecond || adj->IsExplicitHydrogen(r.second)))
        m_hydrogenSymmetry = true;
    // Only a wavy bond needs the closer look.
    auto waveLeavesItOpen = [&](int substituent, int bond) {
        return mol.GetBond(bond)->GetGStereo() == vrGStereo::Either && !SquigglyBelongsToTetCenter(end, substituent);
    };
    if (waveLeavesItOpen(r.first, lowestBond) || (r.hasSecond && waveLeavesItOpen(r.second, nextBond)))
        return false;

    vrPoint3D bondDir = (Pos(mol, across) - r.endPos);
    r.firstDir = (r.firstPos - r.endPos);
    r.secondDir = (r.secondPos - r.endPos);
    const double bondLength2 = SquaredLength(bondDir);
    const double firstLength2 = SquaredLength(r.firstDir);
    // Squared lengths below 1e-10 mean atoms closer than 1e-5, which give no direction; this is
    // tested before the vectors are normalised.
    if (bondLength2 < 1e-10 || firstLength2 < 1e-10 || (r.hasSecond && SquaredLength(r.secondDir) < 1e-10)) {
        m_drawnAmbiguously = true;
        return false;
    }
    bondDir.Normalize();
    r.firstDir.Normalize();
    r.secondDir.Normalize();
    auto crossOf = [&](const vrPoint3D& dir) {
        vrPoint3D c = qk::Cross(dir, bondDir);
        // For unit vectors the squared cross product is the squared sine, so within about 1.8
        // degrees of the bond line the cross product is dropped for a default vector.
        return SquaredLength(c) < 0.001 ? vrPoint3D() : c;
    };
    r.firstCross = crossOf(r.firstDir);
    r.secondCross = crossOf(r.secondDir);
    // Two substituents less than about 8 degrees apart cannot be told to lie on different sides.
    if (r.hasSecond && qk::Dot(r.firstDir, r.secondDir) > 0.99) {
        m_drawnAmbiguously = true;
        return false;
    }

    // Scales the collinearity test below. With equal bond lengths a substituent counts as in line
    // within about 5.7 degrees, or 8.1 when it leans back towards the double bond; a shorter first
    // substituent bond widens both limits.
    const double ratio = std::sqrt(firstLength2 / bondLength2);
    for (int which = 0; which < (r.hasSecond ? 2 : 1); ++which) {
        const vrPoint3D& dir = which == 0 ? r.firstDir : r.secondDir;
        const vrPoint3D& cross = which == 0 ? r.firstCross : r.secondCross;
        const double s = qk::Dot(dir, bondDir);
        double tolerance = 0.01;
        if (s > 0) {
            tolerance = 0.02;
            r.acute = true;
        }
        if (!(tolerance > SquaredLength(cross) * ratio))
            continue;
        if (s > 0) {
            // It folds back over the double bond.
            r.collinearSingle = false;
            r.geminalCollinear = false;
            m_drawnAmbiguously = true;
            return false;
        }
        // In line but pointing away from the double bond: the side of this substituent is unknown,
        // so the end can be read only if there is a second one to serve as reference.
        const int atom = which == 0 ? r.first : r.second;
        const int bond = adj->FindBond(end, atom);
        if (bond >= 0 && mol.GetBond(bond)->GetCode() == vrBondCodes::Single) {
            r.collinearSingle = true;
            if (r.hasSecond)
                r.geminalCollinear = true;
        }
        if (!r.hasSecond)
            return false;
        r.useSecond = which == 0;
    }
    // Only now may the crosses become unit vectors, as the loop above read the angle from their
    // length.
    r.firstCross.Normalize();
    r.secondCross.Normalize();
    if (r.hasSecond) {
        // Substituents on opposite sides of the bond give d near -1. Above 0 both are on one side;
        // the one leaning more towards the bond then stands for that side, and the other counts as
        // opposite.
        const double d = qk::Dot(r.firstCross, r.secondCross);
        if (d > -0.02)
            r.sameSide = true;
        if (d > 0 && qk::Dot(r.secondDir, bondDir) > qk::Dot(r.firstDir, bondDir)) {
            r.secondMoreAlongBond = true;
            r.useSecond = true;
        }
    }
    return true;
}

// Gives P1 when the substituents in slots 0 and 2 are on the same side of the double bond and P2
// when they are opposite. Incapable means an end cannot support a configuration, Unspecified that
// it cannot be read. DefineDoubleBondSubstituents must have run, as the partners are found by
// excluding slot atoms.
vrStereoCode vrStereoModel_Dbd::PerceiveParity()
{
    const vrMolecule& mol = *m_mol;
    const vrAdj* adj = mol.GetAdjInfo();
    const vrVal* val = mol.GetValenceInfo();
    if (m_ends[0] < 0 || m_ends[1] < 0)
        return vrStereoCodes::Incapable;
    int partners[2] = {-1, -1};
    for (int e = 0; e < 2; ++e) {
        const vrAdj::Atchs& list = adj->GetAtchs(m_ends[e]);
        if (list.Count() < 2 || val->CoordinationNumber(m_ends[e]) >= 4 ||
            PyramidalChalcogenEnd(mol, *val, m_ends[e], list.Count()))
            return vrStereoCodes::Incapable;
        for (int k = 0; k < list.Count() && partners[e] < 0; ++k)
            if (list.Atom(k) != m_atoms[2 * e] && list.Atom(k) != m_atoms[2 * e + 1])
                partners[e] = list.Atom(k);
        if (partners[e] < 0)
            return vrStereoCodes::Incapable;
    }
    vrTerminusDescription ends[2];
    // Both ends are analysed even if the first fails, because the flags of each are merged below.
    const bool ok1 = AnalyzeOneEnd(0, partners[0], m_ends[0], ends[0]);
    const bool ok2 = AnalyzeOneEnd(0, partners[1], m_ends[1], ends[1]);
    for (const vrTerminusDescription& r : ends) {
        m_sameSide = m_sameSide || r.sameSide;
        m_acute = m_acute || r.acute;
        m_collinearSingle = m_collinearSingle || r.collinearSingle;
        m_geminalCollinear = m_geminalCollinear || r.geminalCollinear;
    }

    // Comes before the check of ok1 and ok2: a ring that forces the bond to be cis gives an answer
    // even where the coordinates cannot be read.
    if (m_rings && m_centre >= 0 && m_rings->RingBonds().IsMem(m_centre)) {
        const vrSet rings = m_rings->GetBondsRings(m_centre, vrRingInfo::kSSSR);
        for (int ring = rings.NextMem(-1); ring >= 0; ring = rings.NextMem(ring)) {
            const vrRingInfo::vrRing& r = m_rings->GetRing(ring);
            // A ring below seven atoms forces the configuration; a seven-ring does where there is
            // nothing to read it from (ends on one spot, no code given). An eight-ring holds
            // either configuration, so without coordinates its bond stays unspecified.
            bool forces = r.Size() < 7;
            if (!forces && r.Size() == 7) {
                const vrStereoCodeNG ng = mol.GetBond(m_centre)->GetFlags().GetStereoNG();
                forces = Pos(mol, m_ends[0]) == Pos(mol, m_ends[1]) && ng != vrStereoCodesNG::P1 &&
                    ng != vrStereoCodesNG::P2;
            }
            if (!forces)
                continue;
            m_smallRingCis = true;
            auto inRing = [&](int atom) { return atom >= 0 && r.atoms.IsMem(atom); };
            // The ring atoms at the two ends are cis to each other. Slots 0 and 2 both in the
            // ring, or both outside, give P1; slots 0 and 3 in the ring give P2.
            return inRing(m_atoms[0]) == inRing(m_atoms[2]) ? vrStereoCodes::P1 : vrStereoCodes::P2;
        }
    }
    if (!ok1 || !ok2)
        return vrStereoCodes::Unspecified;

    // The plane of the substituents.
    const vrPoint3D& reference = ends[0].useSecond ? ends[0].secondCross : ends[0].firstCross;
    vrPoint3D normal;
    for (const vrTerminusDescription& r : ends)
        for (int which = 0; which < (r.hasSecond ? 2 : 1); ++which) {
            const vrPoint3D& c = which == 0 ? r.firstCross : r.secondCross;
            // The two crosses of an end normally point opposite ways and would cancel in the sum,
            // so each is first turned to the side of the reference.
            normal += qk::Dot(c, reference) < 0 ? c * -1.0 : c;
        }
    normal.Normalize();
    vrPlane plane{vrPoint3D(), normal};
    int present = 0;
    for (const vrTerminusDescription& r : ends)
        for (int a : {r.first, r.second})
            if (a >= 0) {
                plane.point += Pos(mol, a);
                ++present;
            }
    // The plane passes through the mean position of the substituents; present is at least 2, as
    // both ends have one by now.
    plane.point *= 1.0 / present;

    double shortest = SquaredLength(Pos(mol, partners[0]) - Pos(mol, m_ends[0]));
    for (int e = 0; e < 2; ++e)
        for (int a : {ends[e].first, ends[e].second})
            if (a >= 0)
                shortest = std::min(shortest, SquaredLength(Pos(mol, a) - Pos(mol, m_ends[e])));
    // A quarter of the shortest bond, squared: for a shortest length of 1.5 the limit is 0.140625,
    // a projected length of 0.375. A bond that projects shorter stands almost upright on the plane
    // and shows no side.
    const double threshold = shortest * 0.25 * 0.25;
    for (int e = 0; e < 2; ++e)
        for (int a : {ends[e].first, ends[e].second}) {
            if (a < 0)
                continue;
            const vrSegment projected =
                vrProjectionOfSegmentOntoPlane(vrSegment{Pos(mol, m_ends[e]), Pos(mol, a)}, plane);
            if (SquaredLength(projected.end - projected.start) < threshold) {
                m_drawnAmbiguously = true;
                return vrStereoCodes::Unspecified;
            }
        }

    bool toggle = false;
    const vrPoint3D* refs[2];
    for (int e = 0; e < 2; ++e) {
        refs[e] = ends[e].useSecond ? &ends[e].secondCross : &ends[e].firstCross;
        // The second substituent stands for the side opposite the first, which inverts the answer.
        if (ends[e].useSecond)
            toggle = !toggle;
    }
    const double d = qk::Dot(*refs[0], *refs[1]);
    // The answer relates the ends' lowest-index substituents; the slots hold them in
    // connection-table order, so turn it to the slots wherever the two differ.
    if (ends[0].first != m_atoms[0])
        toggle = !toggle;
    if (ends[1].first != m_atoms[2])
        toggle = !toggle;
    // The two bond directions point at each other, so references on the same side have opposite
    // crosses: d is negative and, without toggles, the result is P1. Opposite sides give a
    // positive d and P2; each toggle exchanges the two.
    return toggle == (d > 0) ? vrStereoCodes::P1 : vrStereoCodes::P2;
}

// ---------------------------------------------------------------------------------------------
// Cumulenes

vrStereo_Cumulenyl_Base::~vrStereo_Cumulenyl_Base() = default;

// Finds the two terminal bonds of an open chain and records their inner and outer atoms. Returns 2
// on success and 0 otherwise, in which case the arrays may be partly filled.
int vrStereo_Cumulenyl_Base::PerceiveCumulene(const vrMolecule& mol)
{
    int terminals = 0;
    for (int b = m_cumuleneBonds.NextMem(-1); b >= 0; b = m_cumuleneBonds.NextMem(b)) {
        if (b >= mol.GetNB() || !mol.GetBond(b))
            return 0;
        const vrBond& bond = *mol.GetBond(b);
        int shared = 0;
        int sharedAtom = -1;
        for (int o = m_cumuleneBonds.NextMem(-1); o >= 0; o = m_cumuleneBonds.NextMem(o)) {
            if (o == b || o >= mol.GetNB() || !mol.GetBond(o))
                continue;
            const vrBond& other = *mol.GetBond(o);
            for (int a : {bond.GetAtom1(), bond.GetAtom2()})
                if (a == other.GetAtom1() || a == other.GetAtom2()) {
                    ++shared;
                    sharedAtom = a;
                }
        }
        // A terminal bond touches one other bond of the set, an inner bond two. None means an
        // isolated bond, three a branch.
        if (shared < 1 || shared > 2)
            return 0;
        if (shared == 1) {
            if (terminals == 2)
                return 0;
            m_terminalBonds[terminals] = b;
            m_innerAtoms[terminals] = sharedAtom;
            m_outerAtoms[terminals] = bond.GetAtom1() == sharedAtom ? bond.GetAtom2() : bond.GetAtom1();
            ++terminals;
        }
    }
    return terminals == 2 ? 2 : 0;
}

std::vector<int> vrStereo_Cumulenyl_Base::ChainAtoms(const vrMolecule& mol) const
{
    std::vector<int> atoms;
    if (m_outerAtoms[0] < 0)
        return atoms;
    vrSet used(mol.GetNB());
    int atom = m_outerAtoms[0];
    atoms.push_back(atom);
    // Bond numbers need not follow the chain, so the set is scanned afresh from each atom reached,
    // and used stops the walk from turning back. It starts at m_outerAtoms[0], so PerceiveCumulene
    // must have succeeded first.
    for (bool moved = true; moved;) {
        moved = false;
        for (int b = m_cumuleneBonds.NextMem(-1); b >= 0; b = m_cumuleneBonds.NextMem(b)) {
            const vrBond& bond = *mol.GetBond(b);
            if (used.IsMem(b) || (bond.GetAtom1() != atom && bond.GetAtom2() != atom))
                continue;
            used.SetMem(b);
            atom = bond.GetAtom1() == atom ? bond.GetAtom2() : bond.GetAtom1();
            atoms.push_back(atom);
            moved = true;
            break;
        }
    }
    return atoms;
}

vrStereo_Planar_Cumulenyl::vrStereo_Planar_Cumulenyl(const vrMolecule& mol, const vrSet& bonds, vrStereoCode)
    : vrStereoModel_Dbd(vrStereoTypes::PlanarCumulenyl, -1, vrStereoCodes::Incapable)
    , vrStereo_Cumulenyl_Base(bonds)
{
    m_mol = &mol;
    if (PerceiveCumulene(mol) != 2)
        return;
    const std::vector<int> chain = ChainAtoms(mol);
    if (chain.size() < 2)
        return;
    const size_t middle = (chain.size() - 1) / 2;  // the middle bond's first atom along the chain
    m_centre = mol.GetAdjInfo()->FindBond(chain[middle], chain[middle + 1]);
    DefineDoubleBondSubstituents();
    const vrAdj* adj = mol.GetAdjInfo();
    const int probe = m_atoms[0] >= 0 ? m_atoms[0] : m_atoms[1];
    // The slots follow the atom order of the middle bond, which may run against the chain.
    // Exchanging both pairs along with the ends puts the substituents of m_outerAtoms[0] into
    // slots 0 and 1; PerceiveParity needs m_ends to match the slots.
    if (probe >= 0 && adj->FindBond(m_outerAtoms[0], probe) < 0) {
        std::swap(m_atoms[0], m_atoms[2]);
        std::swap(m_atoms[1], m_atoms[3]);
        std::swap(m_ends[0], m_ends[1]);
    }
    m_code = PerceiveParity();
}

vrStereo_Tet_Cumulenyl::vrStereo_Tet_Cumulenyl(const vrMolecule& mol, const vrSet& bonds, const vrRingInfo* rings)
    : vrStereoModel_Axial(vrStereoTypes::TetCumulenyl, -1, vrStereoCodes::Incapable)
    , vrStereo_Cumulenyl_Base(bonds)
{
    m_mol = &mol;
    m_rings = rings;
    if (PerceiveCumulene(mol) != 2)
        return;
    InitCumulenyl(mol, rings);
    // InitCumulenyl sets Unspecified only after its checks have passed; otherwise the unit stays
    // Incapable and is not analysed.
    if (m_code != vrStereoCodes::Unspecified)
        return;
    AnalyzeIn2D(rings, m_code, m_drawnAmbiguously, true, -1, false);
    if (mol.GetAdjInfo()->HasZCoordinates())
        m_outcome3D = AnalyzeIn3D(m_code);
}

vrStereo_Tet_Cumulenyl::vrStereo_Tet_Cumulenyl(const vrMolecule& mol, int middleAtom, vrStereoCode code,
                                               const vrRingInfo* rings)
    : vrStereoModel_Axial(vrStereoTypes::TetCumulenyl, -1, vrStereoCodes::Incapable)
    , vrStereo_Cumulenyl_Base()
{
    m_mol = &mol;
    m_rings = rings;
    const vrAdj* adj = mol.GetAdjInfo();
    m_cumuleneBonds = vrSet(mol.GetNB());
    if (middleAtom < 0 || middleAtom >= adj->GetNumAtoms())
        return;
    const vrAdj::Atchs& list = adj->GetAtchs(middleAtom);
    for (int k = 0; k < list.Count(); ++k)
        m_cumuleneBonds.SetMem(list.Bond(k));
    for (int k = 0; k < 2 && k < list.Count(); ++k) {
        int atom = list.Atom(k);
        // Rebuilds the chain from its middle, outward on both sides, through atoms with two
        // neighbours joined by double bonds. Finding both bonds already in the set, as in a ring,
        // ends the walk.
        while (adj->GetAtchs(atom).Count() == 2) {
            const vrAdj::Atchs& here = adj->GetAtchs(atom);
            const int j = m_cumuleneBonds.IsMem(here.Bond(0)) ? 1 : 0;
            const int bond = here.Bond(j);
            if (m_cumuleneBonds.IsMem(bond) || mol.GetBond(bond)->GetCode() != vrBondCodes::Double)
                break;
            m_cumuleneBonds.SetMem(bond);
            atom = here.Atom(j);
        }
    }
    if (PerceiveCumulene(mol) == 2)
        InitCumulenyl(mol, rings);
    // Replaces whatever InitCumulenyl left, so the caller's code holds even if the chain was not
    // accepted.
    m_code = code;
}

// Takes the unit as given: a0 and a1 with their bonds belong to end1, a2 and a3 to end2, and end1
// serves as the centre. Nothing is perceived here.
vrStereo_Tet_Cumulenyl::vrStereo_Tet_Cumulenyl(int end1, int end2, int a0, int a1, int a2, int a3, int b0, int b1,
                                               int b2, int b3, vrStereoCode code)
    : vrStereoModel_Axial(vrStereoTypes::TetCumulenyl, end1, code)
    , vrStereo_Cumulenyl_Base()
{
    const int atoms[4] = {a0, a1, a2, a3};
    const int bonds[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) {
        m_atoms[i] = atoms[i];
        m_bonds[i] = bonds[i];
        m_fromAtoms[i] = i < 2 ? end1 : end2;
    }
}

void vrStereo_Tet_Cumulenyl::InitCumulenyl(const vrMolecule& mol, const vrRingInfo*)
{
    const vrAdj* adj = mol.GetAdjInfo();
    const vrVal* val = mol.GetValenceInfo();
    const std::vector<int> chain = ChainAtoms(mol);
    if (chain.empty())
        return;
    m_centre = chain[chain.size() / 2];
    for (int outer : m_outerAtoms)
        if (adj->GetAtchs(outer).Count() < 2 || val->CoordinationNumber(outer) >= 4)
            return;
    for (int e = 0; e < 2; ++e) {
        // The environment is extended along the chain from the terminal bond, and its ends may
        // come in either order, so side picks the half that belongs to this outer atom.
        const vrDbStereoEnv env(mol, m_terminalBonds[e]);
        const int side = env.m_ends[0] == m_outerAtoms[e] ? 0 : 1;
        for (int k = 0; k < 2; ++k) {
            m_atoms[2 * e + k] = env.m_substituents[2 * side + k];
            m_bonds[2 * e + k] = env.m_bonds[2 * side + k];
            m_fromAtoms[2 * e + k] = m_outerAtoms[e];
        }
    }
    int lowest = -1;
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] >= 0 && (lowest < 0 || m_atoms[i] < m_atoms[lowest]))
            lowest = i;
    // The pair holding the lowest-numbered atom goes first: {7, 9, 3, 8} becomes {3, 8, 7, 9}.
    // From here on m_fromAtoms, not m_outerAtoms, tells which end a slot belongs to.
    if (lowest >= 2) {
        // Both pairs exchange: an even change, and the code is not yet known anyway.
        for (int i = 0; i < 2; ++i) {
            std::swap(m_atoms[i], m_atoms[i + 2]);
            std::swap(m_bonds[i], m_bonds[i + 2]);
            std::swap(m_fromAtoms[i], m_fromAtoms[i + 2]);
        }
    }
    CheckHydrogenSymmetry(m_fromAtoms[0], mol, *val);
    CheckHydrogenSymmetry(m_fromAtoms[2], mol, *val);
    CheckBondTypes(mol);
    // Atomic numbers of the carbon and nitrogen groups, compared after vrElementLessCharge; with
    // another element at an end the unit stays Incapable.
    for (int outer : m_outerAtoms)
        if (!vrIsOneOf(vrElementLessCharge(*mol.GetAtom(outer)), {6, 14, 32, 50, 82, 7, 15, 33, 51, 83}))
            return;
    m_code = vrStereoCodes::Unspecified;
}
