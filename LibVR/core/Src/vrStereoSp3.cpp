// Tetrahedral centres: which atoms can be stereocentres, and their configuration from wedges,
// hashes and wavy bonds in 2D or from the neighbours' positions in 3D.

#include "vrStereoModel.h"

#include "vrAdj.h"
#include "vrAngle.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrGeometry.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

constexpr double k175 = 3.0543261909900767;
constexpr double k185 = 3.2288591161895095;
constexpr double k220 = 3.839724354387525;
constexpr double kCos85 = 0.0871557427476581;
constexpr double kUnusable = 5000000.0;

int OtherAtom(const vrBond& b, int atom) { return b.GetAtom1() == atom ? b.GetAtom2() : b.GetAtom1(); }

// The circular order of the slot atoms round their from-atoms, with sectors measured clockwise
// and coincident directions counted as zero. At most four entries, so they live on the stack;
// the ordering and its parity follow the circular order's clockwise loading exactly.
class CircularView {
public:
    CircularView(const vrMolecule& mol, const int* fromAtoms, const int* atoms)
    {
        Memo key;
        for (int i = 0; i < 4; ++i) {
            if (atoms[i] == -1)
                continue;
            const vrPoint3D& c = mol.GetAtom(fromAtoms[i])->GetPos();
            const vrPoint3D& p = mol.GetAtom(atoms[i])->GetPos();
            key.atoms[key.count] = atoms[i];
            key.dx[key.count] = p.x - c.x;
            key.dy[key.count] = p.y - c.y;
            ++key.count;
        }
        Memo& last = t_lastView;
        if (last.SameInput(key)) {
            Take(last);
            return;
        }
        for (int i = 0; i < key.count; ++i) {
            const vrPoint2D d(key.dx[i], key.dy[i]);
            m_atoms[m_count] = key.atoms[i];
            m_angles[m_count] = vrAngle::Normalize(std::atan2(d.y, d.x));
            ++m_count;
        }
        // Clockwise runs by decreasing angle, equal angles keeping their order.
        for (int i = 0; i < m_count; ++i)
            for (int j = i + 1; j < m_count; ++j)
                if (m_angles[j] > m_angles[i])
                    Exchange(i, j);
        // The sectors are asked for many times over: worked out once.
        for (int i = 0; i < m_count; ++i) {
            const double sector = vrAngle::Normalize(m_angles[i] - m_angles[(i + 1) % m_count]);
            m_sectors[i] =
                sector < vrAngle::kEqualityTolerance || sector > 2 * M_PI - vrAngle::kEqualityTolerance ? 0.0 : sector;
        }
        last = key;
        Give(last);
    }

    int Count() const { return m_count; }
    int Wrap(int p) const { return ((p % Count()) + Count()) % Count(); }
    int AtomAt(int p) const { return m_atoms[Wrap(p)]; }
    int PositionOf(int atom) const
    {
        for (int i = 0; i < m_count; ++i)
            if (m_atoms[i] == atom)
                return i;
        return -1;
    }
    double Angle(int p) const { return m_angles[Wrap(p)]; }
    // Clockwise from the entry at p to the next one.
    double Sector(int p) const { return m_sectors[Wrap(p)]; }
    double Surrounding(int p) const { return Sector(p - 1) + Sector(p); }
    bool Opposite(int p, int q) const { return Wrap(p - q) == 2; }
    bool Adjacent(int p, int q) const
    {
        int d = Wrap(p - q);
        return d == 1 || d == Count() - 1;
    }
    // Turns the order so that the atom comes first; an odd turn flips the parity.
    void Front(int atom)
    {
        const int i = PositionOf(atom);
        if (i <= 0)
            return;
        const int k = m_count - i;
        int atoms[4];
        double angles[4], sectors[4];
        for (int j = 0; j < m_count; ++j) {
            atoms[(k + j) % m_count] = m_atoms[j];
            angles[(k + j) % m_count] = m_angles[j];
            sectors[(k + j) % m_count] = m_sectors[j];
        }
        for (int j = 0; j < m_count; ++j) {
            m_atoms[j] = atoms[j];
            m_angles[j] = angles[j];
            m_sectors[j] = sectors[j];
        }
        if (k % 2 == 1)
            m_parity = !m_parity;
    }
    bool Parity() const { return m_parity; }

private:
    // The inputs of the last view made and the order they gave: a centre is read again with
    // the same neighbours and coordinates when each of its bonds is tried as the only mark.
    // Displacements are compared bit for bit, so a view taken from here is the one that would
    // have been made.
    struct Memo {
        int count = 0;
        int atoms[4] = {-1, -1, -1, -1};
        double dx[4] = {0.0, 0.0, 0.0, 0.0};
        double dy[4] = {0.0, 0.0, 0.0, 0.0};
        int ordered[4] = {-1, -1, -1, -1};
        double angles[4] = {0.0, 0.0, 0.0, 0.0};
        double sectors[4] = {0.0, 0.0, 0.0, 0.0};
        bool parity = false;

        bool SameInput(const Memo& key) const
        {
            if (count != key.count || count == 0)
                return false;
            for (int i = 0; i < count; ++i)
                if (atoms[i] != key.atoms[i] || std::bit_cast<uint64_t>(dx[i]) != std::bit_cast<uint64_t>(key.dx[i]) ||
                    std::bit_cast<uint64_t>(dy[i]) != std::bit_cast<uint64_t>(key.dy[i]))
                    return false;
            return true;
        }
    };
    static thread_local Memo t_lastView;

    void Take(const Memo& memo)
    {
        m_count = memo.count;
        for (int i = 0; i < m_count; ++i) {
            m_atoms[i] = memo.ordered[i];
            m_angles[i] = memo.angles[i];
            m_sectors[i] = memo.sectors[i];
        }
        m_parity = memo.parity;
    }
    void Give(Memo& memo) const
    {
        for (int i = 0; i < m_count; ++i) {
            memo.ordered[i] = m_atoms[i];
            memo.angles[i] = m_angles[i];
            memo.sectors[i] = m_sectors[i];
        }
        memo.parity = m_parity;
    }
    void Exchange(int i, int j)
    {
        std::swap(m_atoms[i], m_atoms[j]);
        std::swap(m_angles[i], m_angles[j]);
        m_parity = !m_parity;
    }

    int m_atoms[4] = {-1, -1, -1, -1};
    double m_angles[4] = {0.0, 0.0, 0.0, 0.0};
    double m_sectors[4] = {0.0, 0.0, 0.0, 0.0};  // from each entry to the next
    int m_count = 0;
    bool m_parity = false;
};

thread_local CircularView::Memo CircularView::t_lastView;

// The marked slot atoms of one reading: a centre has four slots and an imagined mark adds at
// most one more atom, so they are kept in increasing order on the stack, asked like a set.
class SlotAtomSet {
public:
    SlotAtomSet() = default;
    SlotAtomSet(const SlotAtomSet&) = delete;
    // Only the members are copied: the slots beyond them are never read, nor written before.
    SlotAtomSet& operator=(const SlotAtomSet& other)
    {
        m_count = other.m_count;
        for (int i = 0; i < m_count; ++i)
            m_atoms[i] = other.m_atoms[i];
        return *this;
    }
    // The members of s that are also in of (all of s when of is null).
    void Assign(const vrSet& s, const vrSet* of)
    {
        m_count = 0;
        for (int a = s.NextMem(-1); a >= 0; a = s.NextMem(a))
            if (!of || of->IsMem(a))
                m_atoms[m_count++] = a;
    }
    bool IsMem(int atom) const { return Find(atom) >= 0; }
    void SetMem(int atom, bool on = true)
    {
        const int i = Find(atom);
        if (on && i < 0) {
            int j = m_count++;
            for (; j > 0 && m_atoms[j - 1] > atom; --j)
                m_atoms[j] = m_atoms[j - 1];
            m_atoms[j] = atom;
        } else if (!on && i >= 0) {
            for (int j = i + 1; j < m_count; ++j)
                m_atoms[j - 1] = m_atoms[j];
            --m_count;
        }
    }
    void clear() { m_count = 0; }
    int Count() const { return m_count; }
    // The first member after atom (-1 for the first of all), -1 when there is none.
    int NextMem(int atom) const
    {
        for (int i = 0; i < m_count; ++i)
            if (m_atoms[i] > atom)
                return m_atoms[i];
        return -1;
    }

private:
    int Find(int atom) const
    {
        for (int i = 0; i < m_count; ++i)
            if (m_atoms[i] == atom)
                return i;
        return -1;
    }

    int m_atoms[8];  // only the first m_count are read or copied
    int m_count = 0;
};

int FirstMember(const SlotAtomSet& s) { return s.NextMem(-1); }

// How a drawn mark at a centre reads: false when the mark does not count; else whether it points
// up and whether it tells a direction, as seen from its narrow end.
bool ReadMark(const vrAdj& adj, const vrMolecule& mol, const vrBond& sb, vrGStereoCode g, bool narrowAtInner, bool& up,
              bool& directional)
{
    up = true;
    directional = true;
    switch (g) {
    case vrGStereo::Up:
    case vrGStereo::WedgeHollow:
        return true;
    case vrGStereo::RectangHash:
    case vrGStereo::LineDash:
        up = false;
        directional = false;
        return true;
    case vrGStereo::RectangSolid:
        directional = false;
        return true;
    case vrGStereo::Down:
        up = false;
        if (!narrowAtInner) {
            // Read from its wide end, a hash to a terminal group is only a drawing habit.
            int heavy = 0;
            const vrAdj::Atchs& list = adj.GetAtchs(sb.GetAtom1());
            for (int k = 0; k < list.Count(); ++k) {
                const vrAtom* n = mol.GetAtom(list.Atom(k));
                if (n && !n->IsSimpleHydrogen())
                    ++heavy;
            }
            directional = heavy > 2;
        }
        return true;
    default:
        return false;
    }
}

// Files a counted mark's slot atom in the reading's sets; a directional mark read from its wide
// end points the other way.
template <class Set>
void FileMark(int slotAtom, bool up, bool directional, bool narrowAtInner, Set& all, Set& ups, Set& downs, Set& normal,
              Set& reversed, Set& directionalSet)
{
    all.SetMem(slotAtom);
    if (directional)
        directionalSet.SetMem(slotAtom);
    if (narrowAtInner || !directional) {
        normal.SetMem(slotAtom);
    } else {
        reversed.SetMem(slotAtom);
        up = !up;
    }
    (up ? ups : downs).SetMem(slotAtom);
}

// The drawn marks round a centre as vrSp3GraphicalStereoEnvironment reads them for a centre's
// model (which looks through no neighbour), in small lists: taken from the model's environment
// when it holds one, else read from the slot bonds without making one.
struct SlotMarks {
    SlotAtomSet all;
    SlotAtomSet up;
    SlotAtomSet down;
    SlotAtomSet normal;
    SlotAtomSet reversed;
    SlotAtomSet directional;
    bool wavy = false;

    void Take(const vrSp3GraphicalStereoEnvironment& env)
    {
        all.Assign(env.m_allMarked, nullptr);
        up.Assign(env.m_up, nullptr);
        down.Assign(env.m_down, nullptr);
        normal.Assign(env.m_normal, nullptr);
        reversed.Assign(env.m_reversed, nullptr);
        directional.Assign(env.m_directional, nullptr);
        wavy = env.m_wavyPresent;
    }

    // With wavyOnly only the wavy test is made: a reading of an imagined mark alone needs no more.
    void Read(const vrMolecule& mol, const int* fromAtoms, const int* bonds, bool wavyOnly)
    {
        const bool suppressWide = (mol.GetPerceptionOptions() & vrMolecule::kSuppressWideStereo) != 0;
        for (int slot = 0; slot < 4; ++slot) {
            if (bonds[slot] < 0 || fromAtoms[slot] < 0)
                continue;
            const vrBond* sb = mol.GetBond(bonds[slot]);
            if (!sb)
                continue;
            const vrGStereoCode g = sb->GetGStereo();
            if (g == 0 || g == 8 || g == 9 || g > 9)
                continue;
            if (g == vrGStereo::Either) {
                wavy = true;
                continue;
            }
            if (wavyOnly)
                continue;
            const int inner = fromAtoms[slot];
            const int slotAtom = OtherAtom(*sb, inner);
            const bool narrowAtInner = sb->GetAtom1() == inner;
            if (suppressWide && !narrowAtInner)
                continue;
            bool isUp = true;
            bool isDirectional = true;
            if (!ReadMark(*mol.GetAdjInfo(), mol, *sb, g, narrowAtInner, isUp, isDirectional))
                continue;
            FileMark(slotAtom, isUp, isDirectional, narrowAtInner, all, up, down, normal, reversed, directional);
        }
    }
};

// The slot atoms without a mark, at most four: kept on the stack.
class AtomList {
public:
    void push_back(int atom) { m_atoms[m_count++] = atom; }
    void clear() { m_count = 0; }
    int* begin() { return m_atoms; }
    int* end() { return m_atoms + m_count; }
    const int* begin() const { return m_atoms; }
    const int* end() const { return m_atoms + m_count; }
    int front() const { return m_atoms[0]; }
    int operator[](int i) const { return m_atoms[i]; }
    // Into increasing order: at most four distinct atoms, sorted in place without a call.
    void Sort()
    {
        for (int i = 1; i < m_count; ++i) {
            const int atom = m_atoms[i];
            int j = i;
            for (; j > 0 && m_atoms[j - 1] > atom; --j)
                m_atoms[j] = m_atoms[j - 1];
            m_atoms[j] = atom;
        }
    }

private:
    int m_atoms[4] = {-1, -1, -1, -1};
    int m_count = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The drawn marks round a centre

vrSp3GraphicalStereoEnvironment::vrSp3GraphicalStereoEnvironment(const vrMolecule& mol, const int* fromAtoms,
                                                                 const int*, const int* bonds, bool lookThrough,
                                                                 const vrRingInfo* rings)
    : m_allMarked(mol.GetNA())
    , m_up(mol.GetNA())
    , m_down(mol.GetNA())
    , m_normal(mol.GetNA())
    , m_reversed(mol.GetNA())
    , m_directional(mol.GetNA())
    , m_mol(&mol)
    , m_adj(mol.GetAdjInfo())
    , m_rings(rings)
{
    const bool suppressWide = (mol.GetPerceptionOptions() & vrMolecule::kSuppressWideStereo) != 0;
    auto noMark = [](vrGStereoCode g) { return g == 0 || g == 8 || g == 9; };
    for (int slot = 0; slot < 4; ++slot) {
        if (bonds[slot] < 0 || fromAtoms[slot] < 0)
            continue;
        const vrBond* slotBond = mol.GetBond(bonds[slot]);
        if (!slotBond)
            continue;
        const int slotAtom = OtherAtom(*slotBond, fromAtoms[slot]);
        int stereoBond = bonds[slot];
        int inner = fromAtoms[slot];
        if (lookThrough && noMark(slotBond->GetGStereo()) && slotAtom >= 0 && slotAtom < m_adj->GetNumAtoms()) {
            const int partner = bonds[slot ^ 1];
            const vrSet partnerRings =
                rings && partner >= 0 ? rings->GetBondsRings(partner, vrRingInfo::kSSSR) : vrSet();
            const vrAdj::Atchs& list = m_adj->GetAtchs(slotAtom);
            for (int k = 0; k < list.Count(); ++k) {
                const int b = list.Bond(k);
                if (b == bonds[slot] || noMark(mol.GetBond(b)->GetGStereo()))
                    continue;
                if (rings && rings->RingBonds().IsMem(b) &&
                    rings->GetBondsRings(b, vrRingInfo::kSSSR).Intersects(partnerRings))
                    continue;
                stereoBond = b;  // the last one found wins
                inner = slotAtom;
            }
        }
        const vrBond& sb = *mol.GetBond(stereoBond);
        const vrGStereoCode g = sb.GetGStereo();
        if (noMark(g) || g > 9)
            continue;
        if (g == vrGStereo::Either) {
            m_wavyPresent = true;
            continue;
        }
        const bool narrowAtInner = sb.GetAtom1() == inner;
        if (suppressWide && !narrowAtInner)
            continue;
        bool up = true;
        bool directional = true;
        if (!ReadMark(*m_adj, mol, sb, g, narrowAtInner, up, directional))
            continue;
        FileMark(slotAtom, up, directional, narrowAtInner, m_allMarked, m_up, m_down, m_normal, m_reversed,
                 m_directional);
    }
}

// ---------------------------------------------------------------------------------------------
// Qualification

bool vrIsNeutralNitrogenOfSingleKekuleBonds(const vrMolecule& mol, int atom)
{
    const vrAtom* a = atom >= 0 && atom < mol.GetNA() ? mol.GetAtom(atom) : nullptr;
    if (!a || a->GetElement() != 7 || a->GetCharge() != 0 || a->GetRadical() != vrRadical::NoRadical)
        return false;
    const vrAdj::Atchs& around = mol.GetAdjInfo()->GetAtchs(atom);
    if (around.Count() != 3)
        return false;
    bool delocalised = false;
    for (int i = 0; i < 3; ++i) {
        const vrBondCode code = mol.GetBond(around.Bond(i))->GetCode();
        if (code == vrBondCodes::Deloc)
            delocalised = true;
        else if (code != vrBondCodes::Single)
            return false;
    }
    return delocalised;
}

// The invertomers of such a nitrogen are isolable and the standard InChI keeps them; an N-H is
// left out, its proton exchanging.
bool vrIsThreeRingNitrogenCentre(const vrMolecule& mol, int atom)
{
    const vrAtom* a = atom >= 0 && atom < mol.GetNA() ? mol.GetAtom(atom) : nullptr;
    if (!a || a->GetElement() != 7 || a->GetCharge() != 0)
        return false;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrAdj::Atchs& around = adj.GetAtchs(atom);
    if (around.Count() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (mol.GetAtom(around.Atom(i))->GetElement() == 1)
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (adj.GetAtchs(around.Atom(i)).FindBond(around.Atom(j)) >= 0)
                return true;
    return false;
}

bool vrIsTautomericAcidCentre(const vrMolecule& mol, const vrVal& val, int atom)
{
    const vrAtom* a = atom >= 0 && atom < mol.GetNA() ? mol.GetAtom(atom) : nullptr;
    if (!a || !vrIsOneOf(a->GetElement(), {15, 16, 33, 34}))
        return false;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrAdj::Atchs& around = adj.GetAtchs(atom);
    // Per chalcogen the terminal double-bonded atoms and the terminal XH / X(-) ones, each kept
    // with its mass number: labelled atoms are told apart.
    struct Terminal {
        int element, mass;
        bool doubled;
    };
    std::vector<Terminal> terminals;
    for (int i = 0; i < around.Count(); ++i) {
        const int x = around.Atom(i);
        const vrAtom* xa = mol.GetAtom(x);
        const vrBond* bond = mol.GetBond(around.Bond(i));
        if (!xa || !bond || !vrIsOneOf(xa->GetElement(), {8, 16, 34, 52}))
            continue;
        const vrAdj::Atchs& xs = adj.GetAtchs(x);
        int heavy = 0;
        for (int j = 0; j < xs.Count(); ++j)
            heavy += mol.GetAtom(xs.Atom(j))->GetElement() != 1;
        if (heavy != 1)
            continue;
        const int h = val.NumImplicitHydrogens(x) + val.NumHydrogenNeighbours(x);
        const vrBondCode order = bond->GetCode();
        if (order == vrBondCodes::Double && xa->GetCharge() == 0 && h == 0)
            terminals.push_back({xa->GetElement(), xa->GetMassNumber(), true});
        else if (order == vrBondCodes::Single &&
                 ((xa->GetCharge() == 0 && h == 1) || (xa->GetCharge() == -1 && h == 0)))
            terminals.push_back({xa->GetElement(), xa->GetMassNumber(), false});
    }
    for (const Terminal& d : terminals)
        for (const Terminal& s : terminals)
            if (d.doubled && !s.doubled && d.element == s.element && d.mass == s.mass)
                return true;
    return false;
}

vrStereo_sp3::vrStereo_sp3(const vrMolecule& mol, int atom, const vrRingInfo* rings)
    : vrStereoModel_Tet(vrStereoTypes::Sp3, atom, vrStereoCodes::Incapable)
{
    m_mol = &mol;
    m_rings = rings;
    const vrAdj* adj = mol.GetAdjInfo();
    const vrVal* val = mol.GetValenceInfo();
    const vrAtom* a = atom >= 0 && atom < adj->GetNumAtoms() ? mol.GetAtom(atom) : nullptr;
    if (!a)
        return;
    const int e = vrElementLessCharge(*a);
    const int k = adj->GetAtchs(atom).Count();
    if (k < 2)
        return;
    if (k == 2 && !vrIsOneOf(e, {15, 16, 33, 34, 52, 84}))
        return;
    const int cn = val->CoordinationNumber(atom);
    if (cn != 3 && cn != 4)
        return;
    if (cn == 4 && a->GetRadical() != vrRadical::NoRadical)
        return;
    FillSlotsFromNeighbours(mol, atom);
    CheckHydrogenSymmetry(atom, mol, *val);
    // Two ligands made alike by a moving hydrogen or charge read as alike hydrogens do.
    if (!m_hydrogenSymmetry && vrIsTautomericAcidCentre(mol, *val, atom))
        m_hydrogenSymmetry = true;
    CheckBondTypes(mol);
    bool doubleBonds = m_numDoubleBonds > 0;
    // A bridgehead nitrogen of a bridged aromatic ring is a centre: its delocalised bonds are
    // single in every Kekule form.
    if (doubleBonds && vrIsNeutralNitrogenOfSingleKekuleBonds(mol, atom))
        doubleBonds = false;
    if (doubleBonds && vrIsOneOf(e, {6, 14, 7, 32, 50, 82}))
        return;
    if (cn == 3 && !vrIsOneOf(e, {15, 33})) {
        if (k != 3)
            return;
        bool qualifies;
        if (vrIsOneOf(e, {5, 6, 7}))
            qualifies = (rings && rings->BridgeheadAtoms().IsMem(atom)) || vrIsThreeRingNitrogenCentre(mol, atom);
        else if (vrIsOneOf(e, {16, 34, 52, 84}))
            qualifies = doubleBonds || a->GetCharge() == 1;
        else
            qualifies = !doubleBonds &&
                (vrGlob().m_variableAtomTypes.IsMem(a->GetElement()) || a->GetCharge() == kvrFlexibleCharge ||
                 a->GetCharge() == kvrAnyCharge);
        if (!qualifies)
            return;
    }
    m_code = vrStereoCodes::Unspecified;
    const bool hasZ = adj->HasZCoordinates();
    if (hasZ || m_stereoBondPresent)
        AnalyzeIn2D(rings, m_code, m_drawnAmbiguously, true, -1, false);
    if (hasZ)
        m_outcome3D = AnalyzeIn3D(m_code);
}

// ---------------------------------------------------------------------------------------------
// Two dimensions

void vrStereo_sp3::AnalyzeIn2D(const vrRingInfo* rings, vrStereoCode& code, bool& ambiguous, bool report,
                               int imaginedUp, bool exclusive)
{
    // The marks as the model's environment holds them (DrawingCanGiveCode's tests made on
    // them): a model without one is not given one, the slots being read in place. An imagined
    // mark read alone leaves every drawn mark out, so only its wavy test is made for it.
    if (!m_mol)
        return;
    const vrMolecule& mol = *m_mol;
    SlotMarks env;
    if (m_environment)
        env.Take(*m_environment);
    else
        env.Read(mol, m_fromAtoms, m_bonds, imaginedUp >= 0 && exclusive);
    if ((imaginedUp < 0 && env.all.Count() == 0) || env.wavy)
        return;
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] >= 0 && mol.GetAtom(m_atoms[i])->GetPos() == mol.GetAtom(m_fromAtoms[i])->GetPos())
            return;

    CircularView view(mol, m_fromAtoms, m_atoms);
    bool invert = false;
    auto beAmbiguous = [&] {
        ambiguous = true;
        if (report)
            SetError(new vrErr(2056, m_centre));
    };
    auto assign = [&] { code = (view.Parity() != invert) ? vrStereoCodes::P2 : vrStereoCodes::P1; };
    auto assignOpposite = [&] { code = (view.Parity() != invert) ? vrStereoCodes::P1 : vrStereoCodes::P2; };
    auto slotBondOf = [&](int atom) {
        const int s = FindSlot(atom);
        return s >= 0 ? m_bonds[s] : -1;
    };
    auto isRingBond = [&](int bond) { return rings && bond >= 0 && rings->RingBonds().IsMem(bond); };
    auto surroundingOf = [&](int atom) { return view.Surrounding(view.PositionOf(atom)); };

    // Considered marks; an imagined mark read alone leaves the drawn ones out.
    // The environment's sets hold only slot atoms: their members are read into small lists.
    SlotAtomSet up;
    SlotAtomSet down;
    if (imaginedUp < 0 || !exclusive) {
        // Every up or down atom is marked, so the considered ones are those less any dropped.
        up = env.up;
        down = env.down;
        if (env.normal.Count() == 1 && env.reversed.Count() == 1) {
            const int normalAtom = FirstMember(env.normal);
            if ((rings && rings->RingAtoms().IsMem(m_centre) && !rings->RingAtoms().IsMem(normalAtom)) ||
                surroundingOf(normalAtom) > k220) {
                up.SetMem(FirstMember(env.reversed), false);
                down.SetMem(FirstMember(env.reversed), false);
            }
        }
    }
    if (imaginedUp >= 0) {
        if (exclusive) {
            up.clear();
            down.clear();
        }
        up.SetMem(imaginedUp);
        down.SetMem(imaginedUp, false);
    }
    AtomList plain;
    for (int i = 0; i < 4; ++i)
        if (m_atoms[i] >= 0 && !up.IsMem(m_atoms[i]) && !down.IsMem(m_atoms[i]))
            plain.push_back(m_atoms[i]);
    plain.Sort();
    int nUp = up.Count();
    int nDown = down.Count();

    if (view.Count() == 4) {
        bool spread4 = true;
        for (int p = 0; p < 4; ++p)
            if (!(view.Sector(p) >= vrAngle::kEqualityTolerance && view.Sector(p) < k175))
                spread4 = false;
        // Four wedges, or four hashes, put every neighbour on one side: no turn can be read.
        if (nUp == 4 || nDown == 4) {
            beAmbiguous();
            return;
        }
        // Three hashes say what one wedge on the fourth bond says (and the other way round): the
        // drawing is read as that one mark.
        if (nDown == 3 || nUp == 3) {
            SlotAtomSet& three = nDown == 3 ? down : up;
            SlotAtomSet& other = nDown == 3 ? up : down;
            const int fourth = other.Count() == 1 ? FirstMember(other) : plain.front();
            plain.clear();
            for (int a = three.NextMem(-1); a >= 0; a = three.NextMem(a))
                plain.push_back(a);
            plain.Sort();
            three.clear();
            other.clear();
            other.SetMem(fourth);
            nUp = up.Count();
            nDown = down.Count();
        }
        const int nowPlain = 4 - nUp - nDown;
        if ((nUp == 2 && nDown == 2) || (nDown == 2 && nowPlain == 2) || (nUp == 2 && nowPlain == 2)) {
            int x0, x1;
            if (nUp > 0) {
                x0 = FirstMember(up);
                x1 = up.NextMem(x0);
            } else {
                x0 = plain[0];
                x1 = plain[1];
            }
            // Two wedges (or two hashes) read only when they lie opposite each other; on
            // neighbouring bonds (F down and I right of a cross, both wedged) they contradict.
            if (!view.Opposite(view.PositionOf(x0), view.PositionOf(x1))) {
                beAmbiguous();
                return;
            }
            const double s0 = surroundingOf(x0);
            const double s1 = surroundingOf(x1);
            view.Front(s1 < s0 ? x1 : x0);
            assign();
            return;
        }
        if ((nDown == 2 && nUp == 1) || (nDown == 1 && nUp == 2)) {
            if (!spread4) {
                beAmbiguous();
                return;
            }
            const bool pairDown = nDown == 2;
            const SlotAtomSet& pair = pairDown ? down : up;
            const SlotAtomSet& single = pairDown ? up : down;
            const int p0 = FirstMember(pair);
            const int p1 = pair.NextMem(p0);
            if (view.Opposite(view.PositionOf(p0), view.PositionOf(p1))) {
                view.Front(p0);
                invert = pairDown;
            } else {
                view.Front(FirstMember(single));
                invert = !pairDown;
            }
            assign();
            return;
        }
        if (nUp + nDown == 1) {
            const bool markDown = nDown == 1;
            const int marked = markDown ? FirstMember(down) : FirstMember(up);
            invert = markDown;
            view.Front(marked);
            if (spread4 && view.Surrounding(0) < k175) {
                assign();
                return;
            }
            const int markedBond = slotBondOf(marked);
            bool lookForHydrogen = true;
            if (rings) {
                int ringPlain = 0;
                for (int a : plain)
                    if (isRingBond(slotBondOf(a)))
                        ++ringPlain;
                if (ringPlain >= 2 || (ringPlain == 1 && isRingBond(markedBond))) {
                    assign();
                    return;
                }
                if (isRingBond(markedBond)) {
                    lookForHydrogen = false;
                    for (int a : plain) {
                        const int s = FindSlot(a);
                        const vrPoint3D& f = mol.GetAtom(m_fromAtoms[s])->GetPos();
                        const vrPoint3D& t = mol.GetAtom(a)->GetPos();
                        if (!(std::abs(t.y - f.y) > 10 * std::abs(t.x - f.x)))
                            continue;
                        const int pos = view.PositionOf(a);
                        const double bisector = view.Angle(pos - 1) - view.Sector(pos - 1) / 2;
                        if (std::abs(std::tan(bisector)) < 10) {
                            assign();
                            return;
                        }
                    }
                }
            }
            if (lookForHydrogen) {
                const vrAdj* adj = mol.GetAdjInfo();
                for (int step = 1; step <= 3; ++step) {
                    if (!adj->IsExplicitHydrogen(view.AtomAt(step)))
                        continue;
                    if (step != 2) {
                        assign();
                        return;
                    }
                    break;
                }
            }
            // No clean reading: the drawing stays ambiguous even when the code is taken.
            ambiguous = true;
            bool square = true;
            for (int p = 0; p < 4; ++p)
                if (!(std::abs(std::cos(view.Sector(p))) < kCos85))
                    square = false;
            if (square)
                assign();
            else if (report)
                SetError(new vrErr(2056, m_centre));
            return;
        }
        if (nUp == 1 && nDown == 1) {
            const int u = FirstMember(up);
            const int d = FirstMember(down);
            const int pu = view.PositionOf(u);
            const int pd = view.PositionOf(d);
            if (!view.Opposite(pu, pd)) {
                const int q0 = view.PositionOf(plain[0]);
                const int q1 = view.PositionOf(plain[1]);
                if (view.Adjacent(q0, q1)) {
                    const double s = view.Sector(view.Wrap(q1 - q0) == 1 ? q0 : q1);
                    if (!(s >= vrAngle::kEqualityTolerance && s <= k175)) {
                        beAmbiguous();
                        return;
                    }
                }
                view.Front(u);
                assign();
                return;
            }
            const double su = view.Surrounding(pu);
            const double sd = view.Surrounding(pd);
            if (su > k175 && sd > k175) {
                beAmbiguous();
                return;
            }
            int ringSlotBonds = 0;
            for (int b : m_bonds)
                if (isRingBond(b))
                    ++ringSlotBonds;
            const int ub = slotBondOf(u);
            const int db = slotBondOf(d);
            bool y = false;
            if (rings && ringSlotBonds == 3) {
                if (rings->BridgeBonds().IsMem(ub))
                    y = su > sd;
                if (!y && rings->BridgeBonds().IsMem(db))
                    y = sd > su;
            }
            const bool clean = rings && ringSlotBonds == 3 && !y && (!isRingBond(ub) || !isRingBond(db));
            if (!clean) {
                beAmbiguous();
                if (!(rings && !y))
                    return;
            }
            if (ringSlotBonds == 2 && isRingBond(ub) && isRingBond(db))
                return;
            if (su > sd) {
                view.Front(d);
                invert = true;
            } else {
                view.Front(u);
            }
            assign();
        }
        return;
    }

    if (view.Count() != 3)
        return;
    bool spread3 = true;
    for (int p = 0; p < 3; ++p)
        if (!(view.Sector(p) >= vrAngle::kEqualityTolerance && view.Sector(p) < k175))
            spread3 = false;
    auto inOpenRange = [](double s) { return s >= vrAngle::kEqualityTolerance && s < k185; };

    if (nUp == 1 && nDown == 1) {
        const int pp = view.PositionOf(plain[0]);
        const double s1 = view.Sector(pp);
        const double s0 = view.Sector(pp - 1);
        const int u = FirstMember(up);
        const int d = FirstMember(down);
        if (!inOpenRange(s0) || !inOpenRange(s1)) {
            const bool s1Below = s1 != 0.0 && s1 < k185;
            invert = (view.AtomAt(pp + 1) == u) == s1Below;
            assign();
            return;
        }
        bool settled = false;
        if (rings) {
            const int ub = slotBondOf(u);
            const int db = slotBondOf(d);
            auto narrowAtCentre = [&](int atom) { return env.directional.IsMem(atom) && !env.reversed.IsMem(atom); };
            int ringSlotBonds = 0;
            bool allFusion = true;
            for (int b : m_bonds)
                if (b >= 0) {
                    if (isRingBond(b))
                        ++ringSlotBonds;
                    if (!rings->FusionBonds().IsMem(b))
                        allFusion = false;
                }
            if (isRingBond(ub) != isRingBond(db) && narrowAtCentre(u) && narrowAtCentre(d)) {
                (isRingBond(ub) ? up : down).clear();
                settled = true;
            } else if (ringSlotBonds == 3) {
                const bool dropUp = allFusion == (surroundingOf(u) > surroundingOf(d));
                (dropUp ? up : down).clear();
                settled = true;
            }
        }
        if (!settled) {
            beAmbiguous();
            return;
        }
        ambiguous = true;
        nUp = up.Count();
        nDown = down.Count();
        plain.clear();
        for (int i = 0; i < 4; ++i)
            if (m_atoms[i] >= 0 && !up.IsMem(m_atoms[i]) && !down.IsMem(m_atoms[i]))
                plain.push_back(m_atoms[i]);
        plain.Sort();
    }

    if ((nUp == 2 && nDown == 0) || (nDown == 2 && nUp == 0)) {
        invert = nDown == 2;
        const int pp = view.PositionOf(plain[0]);
        const double s1 = view.Sector(pp);
        const double s0 = view.Sector(pp - 1);
        if (s1 == 0.0 || s1 > k185 || s0 == 0.0 || s0 > k185)
            invert = !invert;
        assign();
        return;
    }
    if (nUp + nDown == 1) {
        const bool markDown = nDown == 1;
        const int marked = markDown ? FirstMember(down) : FirstMember(up);
        invert = markDown;
        const double b = surroundingOf(marked);
        if (b >= k185) {
            assign();
            return;
        }
        if (b < k175) {
            assignOpposite();
            return;
        }
        const int markedBond = slotBondOf(marked);
        if (rings) {
            if (rings->BridgeBonds().IsMem(markedBond)) {
                assignOpposite();
                return;
            }
            if (!rings->RingAtoms().IsMem(m_centre)) {
                int firstOther = -1;
                for (int i = 0; i < 4; ++i)
                    if (m_atoms[i] >= 0 && m_atoms[i] != marked && (firstOther < 0 || m_atoms[i] < firstOther))
                        firstOther = m_atoms[i];
                const double markedDir = vrAtoA_Angle(mol, m_centre, marked);
                const double otherDir = vrAtoA_Angle(mol, m_centre, firstOther);
                if (std::abs(std::sin(markedDir)) < kCos85 && std::abs(std::cos(otherDir)) < kCos85) {
                    assignOpposite();
                    return;
                }
            }
            int ringSlotBonds = 0;
            int nonRingBond = -1;
            for (int bnd : m_bonds)
                if (bnd >= 0) {
                    if (isRingBond(bnd))
                        ++ringSlotBonds;
                    else
                        nonRingBond = bnd;
                }
            if (isRingBond(markedBond) && ringSlotBonds == 2 && nonRingBond >= 0) {
                const vrBond& nb = *mol.GetBond(nonRingBond);
                ambiguous = true;
                if (std::abs(std::sin(vrAtoA_Angle(mol, nb.GetAtom1(), nb.GetAtom2()))) > kCos85)
                    assignOpposite();
                else if (report)
                    SetError(new vrErr(2056, m_centre));
                return;
            }
        }
        beAmbiguous();
        return;
    }
    if ((nUp == 2 && nDown == 1) || (nUp == 1 && nDown == 2)) {
        if (spread3) {
            beAmbiguous();
            return;
        }
        const int single = nUp == 1 ? FirstMember(up) : FirstMember(down);
        if (surroundingOf(single) < k185) {
            invert = nDown == 2;
            assign();
        } else {
            beAmbiguous();
        }
        return;
    }
    if (nUp == 3 || nDown == 3) {
        if (spread3) {
            invert = nDown == 3;
            assign();
        } else {
            beAmbiguous();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Three dimensions

namespace {

struct Spread {
    Spread(const vrPoint3D& apex, const vrPoint3D& a, const vrPoint3D& b, const vrPoint3D& c, bool swappedApex)
        : swapped(swappedApex)
        , vectors{apex, a, b, c}
    {
        centroid = (a + b + c) * (1.0 / 3.0);
        if (qk::Dot(centroid, centroid) >= 0.01 && qk::Dot(centroid, apex) <= 0.0) {
            centroid.Normalize();
            value = 0.0;
            for (const vrPoint3D* v : {&a, &b, &c}) {
                const double d = qk::Dot(centroid, *v);
                if (d > 0.98) {
                    value = kUnusable;
                    break;
                }
                if (d > 0.96)
                    nearlyCollinear = true;
                value += d * d;
            }
        }
    }

    bool swapped;
    double value = kUnusable;
    vrPoint3D vectors[4];
    vrPoint3D centroid;
    bool nearlyCollinear = false;
};

}  // namespace

bool vrStereo_sp3::AnalyzeIn3D(vrStereoCode code2D)
{
    if (!m_mol)
        return false;
    const vrMolecule& mol = *m_mol;
    if (!mol.GetAdjInfo()->HasZCoordinates() || m_atoms[2] < 0)
        return false;
    vrPoint3D d[4];
    for (int i = 0; i < 3; ++i) {
        d[i] = mol.GetAtom(m_atoms[i])->GetPos() - mol.GetAtom(m_fromAtoms[i])->GetPos();
        d[i].Normalize();
        if (d[i].IsNull(1e-10))
            return false;
    }
    if (m_atoms[3] >= 0) {
        d[3] = mol.GetAtom(m_atoms[3])->GetPos() - mol.GetAtom(m_fromAtoms[3])->GetPos();
    } else {
        d[3] = (d[0] + d[1] + d[2]) * (-1.0 / 3.0);
        if (qk::Dot(d[3], d[3]) < 0.04)
            return false;
    }
    d[3].Normalize();
    if (d[3].IsNull(1e-10))
        return false;

    std::vector<Spread> candidates{Spread(d[0], d[1], d[2], d[3], false), Spread(d[1], d[0], d[2], d[3], true),
                                   Spread(d[2], d[1], d[0], d[3], true), Spread(d[3], d[1], d[2], d[0], true)};
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Spread& a, const Spread& b) { return a.value < b.value; });
    const Spread& best = candidates.front();
    if (best.value > 3)
        return false;

    const vrTurnOntoNegativeZ turn(best.centroid);
    vrCircularlyOrderedSubstituents order;
    for (int i = 1; i <= 3; ++i) {
        const vrPoint3D v = turn(best.vectors[i]);
        order.LoadOneAtom(i, vrAngle::Normalize(std::atan2(v.y, v.x)));
    }
    order.DoneLoading(m_centre, qk::CW_Clockwise);
    vrStereoCode code = order.GetParity() ? vrStereoCodes::P2 : vrStereoCodes::P1;
    if (best.swapped)
        FlipParity(code);
    m_drawnAmbiguously = false;
    if ((code2D == vrStereoCodes::P1 || code2D == vrStereoCodes::P2) && code2D != code) {
        m_code = vrStereoCodes::Unspecified;
        SetError(new vrErr(2056, m_centre));
    } else {
        m_code = code;
    }
    return true;
}
