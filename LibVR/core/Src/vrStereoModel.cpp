#include "vrStereoModel.h"

#include "vrAdj.h"
#include "vrMolecule.h"
#include "vrVal.h"

#include <cmath>
#include <utility>

int vrElementLessCharge(const vrAtom& atom)
{
    const int charge = atom.GetCharge();
    if (charge == kvrFlexibleCharge || charge == kvrAnyCharge)
        return atom.GetElement();
    return atom.GetElement() - charge;
}

// ---------------------------------------------------------------------------------------------
// vrTurnOntoNegativeZ

vrTurnOntoNegativeZ::vrTurnOntoNegativeZ(const vrPoint3D& d)
{
    const double yz = std::hypot(d.y, d.z);
    if (yz >= 1e-8)
        m_aboutX = std::atan2(d.y, d.z);
    m_aboutY = std::atan2(d.x, -yz);
}

vrPoint3D vrTurnOntoNegativeZ::operator()(const vrPoint3D& v) const
{
    const double cx = std::cos(m_aboutX), sx = std::sin(m_aboutX);
    const vrPoint3D t(v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx);
    const double cy = std::cos(m_aboutY), sy = std::sin(m_aboutY);
    return vrPoint3D(t.x * cy + t.z * sy, t.y, -t.x * sy + t.z * cy);
}

// ---------------------------------------------------------------------------------------------
// vrStereo_Base

vrStereo_Base::vrStereo_Base(vrStereoType type, int centre, int a0, int a1, int a2, int a3, vrStereoCode code)
    : m_atoms{a0, a1, a2, a3}
    , m_type(type)
    , m_centre(centre)
    , m_code(code)
{
}

vrStereo_Base::vrStereo_Base(const vrStereo_Base& other)
    : m_atoms{other.m_atoms[0], other.m_atoms[1], other.m_atoms[2], other.m_atoms[3]}
    , m_type(other.m_type)
    , m_centre(other.m_centre)
    , m_code(other.m_code)
    , m_mol(other.m_mol)
    , m_hydrogenSymmetry(other.m_hydrogenSymmetry)
    , m_drawnAmbiguously(other.m_drawnAmbiguously)
    , m_rings(other.m_rings)
{
    if (other.m_error)
        m_error = std::make_unique<vrErr2>(*other.m_error);
}

vrStereo_Base& vrStereo_Base::operator=(const vrStereo_Base& other)
{
    if (this == &other)
        return *this;
    m_type = other.m_type;
    m_centre = other.m_centre;
    m_mol = other.m_mol;
    m_code = other.m_code;
    m_drawnAmbiguously = other.m_drawnAmbiguously;
    for (int i = 0; i < 4; ++i)
        m_atoms[i] = other.m_atoms[i];
    if (other.m_error)
        m_error = std::make_unique<vrErr2>(*other.m_error);
    else
        m_error.reset();
    return *this;
}

vrStereo_Base::~vrStereo_Base() = default;

void vrStereo_Base::SetError(vrErr* err) { m_error = std::make_unique<vrErr2>(err); }

int vrStereo_Base::FindSlot(int atom) const
{
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] == atom)
            return i;
    return -1;
}

void vrStereo_Base::FlipParity(vrStereoCode& code)
{
    if (code == vrStereoCodes::P1)
        code = vrStereoCodes::P2;
    else if (code == vrStereoCodes::P2)
        code = vrStereoCodes::P1;
}

// ---------------------------------------------------------------------------------------------
// vrStereoModel_Tet

vrStereoModel_Tet::vrStereoModel_Tet(vrStereoType type, int centre, vrStereoCode code)
    : vrStereo_Base(type, centre, -1, -1, -1, -1, code)
{
}

vrStereoModel_Tet::vrStereoModel_Tet(const vrStereoModel_Tet& other)
    : vrStereo_Base(other)
    , m_stereoBondPresent(other.m_stereoBondPresent)
    , m_numDoubleBonds(other.m_numDoubleBonds)
    , m_outcome3D(other.m_outcome3D)
{
    for (int i = 0; i < 4; ++i) {
        m_bonds[i] = other.m_bonds[i];
        m_fromAtoms[i] = other.m_fromAtoms[i];
    }
}

vrStereoModel_Tet::~vrStereoModel_Tet() = default;

void vrStereoModel_Tet::Swap(int slot1, int slot2)
{
    if (slot1 == slot2)
        return;
    std::swap(m_atoms[slot1], m_atoms[slot2]);
    std::swap(m_bonds[slot1], m_bonds[slot2]);
    std::swap(m_fromAtoms[slot1], m_fromAtoms[slot2]);
    FlipParity(m_code);
    // The environment is keyed by atoms, not slots, so it stays valid.
}

void vrStereoModel_Tet::Cycle(int slot, int atom)
{
    const int found = FindSlot(atom);
    if (found >= 0)
        Swap(slot, found);
}

vrSet vrStereoModel_Tet::Alpha_AA() const
{
    vrSet s(m_mol ? m_mol->GetNA() : -1);
    for (int a : m_atoms)
        if (a >= 0)
            s.SetMem(a);
    return s;
}

vrSet vrStereoModel_Tet::Alpha_AB() const
{
    vrSet s(m_mol ? m_mol->GetNB() : -1);
    for (int b : m_bonds)
        if (b >= 0)
            s.SetMem(b);
    return s;
}

bool vrStereoModel_Tet::DrawingCanGiveCode(int imaginedUp)
{
    if (!m_mol)
        return false;
    const vrMolecule& mol = *m_mol;
    const vrSp3GraphicalStereoEnvironment& env = GraphicalEnvironment();
    if ((imaginedUp < 0 && env.m_allMarked.IsEmpty()) || env.m_wavyPresent)
        return false;
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] >= 0 && mol.GetAtom(m_atoms[i])->GetPos() == mol.GetAtom(m_fromAtoms[i])->GetPos())
            return false;
    return true;
}

vrSp3GraphicalStereoEnvironment& vrStereoModel_Tet::GraphicalEnvironment()
{
    if (!m_environment)
        m_environment = std::make_unique<vrSp3GraphicalStereoEnvironment>(*m_mol, m_fromAtoms, nullptr, m_bonds,
                                                                          LookForOrthoStereobonds(), m_rings);
    return *m_environment;
}

int vrStereoModel_Tet::IsSubstitUpDown(const vrMolecule& mol, int atom, bool exclusive)
{
    if (!m_mol)
        m_mol = &mol;  // a model made from explicit slots knows no molecule yet
    vrStereoCode code = vrStereoCodes::Unspecified;
    bool ambiguous = false;
    AnalyzeIn2D(mol.GetRingInfo(0), code, ambiguous, false, atom, exclusive);
    return (code != m_code || ambiguous) ? 2 : 1;
}

void vrStereoModel_Tet::CheckHydrogenSymmetry(int atom, const vrMolecule& mol, const vrVal& val)
{
    if (val.NumImplicitHydrogens(atom) + val.NumHydrogenNeighbours(atom) < 2)
        return;
    const int implicitH = val.AtomHasIndeterminateValence(atom) ? 0 : val.NumImplicitHydrogens(atom);
    if (implicitH >= 2) {
        m_hydrogenSymmetry = true;
        return;
    }
    int byIsotope[4] = {implicitH, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // On an axis only the slots of this end count: hydrogens on opposite ends are not alike.
        if (m_atoms[i] < 0 || m_fromAtoms[i] != atom)
            continue;
        const vrAtom* a = mol.GetAtom(m_atoms[i]);
        if (!a || a->GetElement() != 1)
            continue;
        const int isotope = a->GetMassNumber();
        if (isotope <= 3)
            ++byIsotope[isotope];
    }
    for (int n : byIsotope)
        if (n >= 2)
            m_hydrogenSymmetry = true;
}

void vrStereoModel_Tet::CheckBondTypes(const vrMolecule& mol)
{
    for (int b : m_bonds) {
        if (b < 0)
            continue;
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            continue;
        const vrBondCode order = bond->GetCode();
        const vrGStereoCode g = bond->GetGStereo();
        if (order == vrBondCodes::Double || order == vrBondCodes::Deloc)
            ++m_numDoubleBonds;
        else if ((g >= 1 && g <= 7 && g != vrGStereo::Either) || g > 9)
            m_stereoBondPresent = true;
    }
}

// ---------------------------------------------------------------------------------------------
// vrStereo_sp3: construction with a known code, normalization and comparison

vrStereo_sp3::vrStereo_sp3(const vrMolecule& mol, int atom, vrStereoCode code)
    : vrStereoModel_Tet(vrStereoTypes::Sp3, atom, code)
{
    m_mol = &mol;
    FillSlotsFromNeighbours(mol, atom);
}

vrStereo_sp3::vrStereo_sp3(int centre, int a0, int a1, int a2, int a3, int b0, int b1, int b2, int b3,
                           vrStereoCode code)
    : vrStereoModel_Tet(vrStereoTypes::Sp3, centre, code)
{
    const int atoms[4] = {a0, a1, a2, a3};
    const int bonds[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) {
        m_atoms[i] = atoms[i];
        m_bonds[i] = bonds[i];
        m_fromAtoms[i] = centre;
    }
}

void vrStereo_sp3::FillSlotsFromNeighbours(const vrMolecule& mol, int atom)
{
    const vrAdj* adj = mol.GetAdjInfo();
    for (int i = 0; i < 4; ++i)
        m_fromAtoms[i] = atom;
    if (!adj || atom < 0 || atom >= adj->GetNumAtoms())
        return;
    const vrAdj::Atchs& list = adj->GetAtchs(atom);
    for (int i = 0; i < 4 && i < list.Count(); ++i) {
        m_atoms[i] = list.Atom(i);
        m_bonds[i] = list.Bond(i);
    }
}

void vrStereo_sp3::Normalize()
{
    bool holdSlot3 = false;
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] == -1) {
            Swap(i, 3);
            holdSlot3 = true;
            break;
        }
    static const int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& p : kPairs) {
        if (holdSlot3 && p[1] == 3)
            continue;
        if (m_atoms[p[1]] < m_atoms[p[0]])
            Swap(p[0], p[1]);
    }
}

bool vrStereo_sp3::operator==(vrStereoModel_Tet& other)
{
    for (int i = 0; i < 3; ++i)
        if (other.GetAtom(i) == -1) {
            other.Swap(i, 3);
            break;
        }
    for (int i = 0; i < 3; ++i)
        Cycle(i, other.GetAtom(i));
    return m_code == other.GetCode();
}

// ---------------------------------------------------------------------------------------------
// vrStereoModel_Axial: normalization and comparison

void vrStereoModel_Axial::Normalize()
{
    for (int first : {0, 2}) {
        const int a = m_atoms[first];
        const int b = m_atoms[first + 1];
        if (b != -1 && (a == -1 || a > b))
            Swap(first, first + 1);
    }
    if (m_atoms[2] != -1 && m_atoms[2] < m_atoms[0]) {
        Swap(0, 2);
        Swap(1, 3);
    }
}

bool vrStereoModel_Axial::operator==(vrStereoModel_Tet& other)
{
    auto in = [&](int atom, int s1, int s2) { return atom != -1 && (atom == m_atoms[s1] || atom == m_atoms[s2]); };
    if (in(other.GetAtom(0), 1, 3) || in(other.GetAtom(1), 0, 2))
        other.Swap(0, 1);
    if (in(other.GetAtom(2), 1, 3) || in(other.GetAtom(3), 0, 2))
        other.Swap(2, 3);
    return m_code == other.GetCode();
}

// ---------------------------------------------------------------------------------------------
// vrStereoModel_Dbd: slot operations

vrStereoModel_Dbd::vrStereoModel_Dbd(vrStereoType type, int centre, vrStereoCode code)
    : vrStereo_Base(type, centre, -1, -1, -1, -1, code)
{
}

void vrStereoModel_Dbd::Swap(int slot1, int slot2)
{
    if (slot1 == slot2)
        return;
    if ((slot1 < 2) == (slot2 < 2)) {
        std::swap(m_atoms[slot1], m_atoms[slot2]);
        FlipParity(m_code);
        return;
    }
    // Across the bond: the bond is only turned round, so the code stays.
    const int lo = std::min(slot1, slot2);
    const int hi = std::max(slot1, slot2);
    std::swap(m_atoms[slot1], m_atoms[slot2]);
    std::swap(m_atoms[1 - lo], m_atoms[5 - hi]);
    std::swap(m_ends[0], m_ends[1]);
}

void vrStereoModel_Dbd::Cycle(int slot, int atom)
{
    const int found = FindSlot(atom);
    if (found >= 0)
        Swap(slot, found);
}

void vrStereoModel_Dbd::Normalize()
{
    for (int first : {0, 2}) {
        const int a = m_atoms[first];
        const int b = m_atoms[first + 1];
        if (b != -1 && (a == -1 || a > b))
            Swap(first, first + 1);
    }
    if (m_atoms[2] < m_atoms[0] || (m_atoms[2] == m_atoms[0] && m_atoms[3] < m_atoms[1]))
        Swap(0, 2);
}

bool vrStereoModel_Dbd::operator==(vrStereoModel_Dbd& other)
{
    Normalize();
    other.Normalize();
    return m_code == other.m_code;
}

int vrStereoModel_Dbd::Relationship(int atom1, int atom2)
{
    if (m_atoms[0] != atom1 && m_atoms[1] != atom1)
        Swap(0, 2);
    vrStereoModel_Dbd copy(*this);
    copy.Cycle(0, atom1);
    copy.Cycle(2, atom2);
    return copy.m_code == vrStereoCodes::P2 ? kvrTrans : kvrCis;
}
