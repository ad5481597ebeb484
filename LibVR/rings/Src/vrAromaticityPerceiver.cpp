#include "vrAromaticityPerceiver.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrSetArray.h"
#include "vrVal.h"

#include <array>
#include <climits>
#include <memory>

namespace {

bool IsVariableCharge(int c) { return c == 4094 || c == 4095; }

// How many of the atom's bonds lie in the set (and not in the other, when given), read from its
// attachments (each bond once): whole-set tests per atom cost the molecule's width each.
int BondsIn(const vrAdj& adj, int atom, const vrSet& in, const vrSet* notIn = nullptr)
{
    const vrAdj::Atchs& at = adj.GetAtchs(atom);
    int count = 0;
    for (int k = 0; k < at.Count(); ++k)
        count += in.IsMem(at.Bond(k)) && !(notIn && notIn->IsMem(at.Bond(k))) ? 1 : 0;
    return count;
}

// Whether a query list bond allows the code; plain bonds allow nothing here.
bool Allows(const vrBond* bond, int code)
{
    if (!bond->IsQuery())
        return false;
    const vrSet& allowed = static_cast<const vrQueryBond*>(bond)->GetFlexType();
    return code < allowed.Size() && allowed.IsMem(code);
}

}  // namespace

// Stretches of a large system: runs of atoms with exactly two of the system's bonds, between two
// end atoms. A path that walks into one from an end has no choice until the other end, so it
// takes the stretch whole, with the stretch's counts: walked atom by atom, a fused chain drawn
// with alternating bonds has its whole perimeter walked and counted once per ring. An inner
// atom's two bonds are in every ring through it and its others in none, so its share is known
// before any ring is.
struct vrAromaticStretches {
    // Past this many inner atoms a stretch keeps its members as sets, so that a path takes it a
    // word at a time.
    static constexpr int kWide = 64;

    // What a part of a ring gives it: plain doubles and singles, electrons, nitrogens that may
    // give one fewer, and whether an atom can give none.
    struct Tally {
        int doubles = 0, singles = 0, electrons = 0, ambiguous = 0;
        bool refused = false;

        void AddKind(int kind)
        {
            doubles += kind == 2 ? 1 : 0;
            singles += kind == 1 ? 1 : 0;
        }
        void AddShare(int e, bool either)
        {
            refused = refused || e == -1;
            electrons += e == -1 ? 0 : e;
            ambiguous += either ? 1 : 0;
        }
        Tally& operator+=(const Tally& t)
        {
            doubles += t.doubles;
            singles += t.singles;
            electrons += t.electrons;
            ambiguous += t.ambiguous;
            refused = refused || t.refused;
            return *this;
        }
    };

    struct Stretch {
        std::array<int, 2> ends{};
        std::array<int, 2> endBonds{};
        // The inner atoms, and every bond with the two end bonds: listed while few, else as sets.
        std::vector<int> atoms, bonds;
        vrSet atomSet, bondSet;
        bool wide = false;
        int inner = 0;
        Tally tally;

        void AddAtom(int a)
        {
            ++inner;
            if (wide)
                atomSet.SetMem(a);
            else
                atoms.push_back(a);
        }
        void AddBond(int b)
        {
            if (wide)
                bondSet.SetMem(b);
            else
                bonds.push_back(b);
        }
        template <class F>
        void ForAtoms(F&& f) const
        {
            ForEach(atomSet, atoms, f);
        }
        template <class F>
        void ForBonds(F&& f) const
        {
            ForEach(bondSet, bonds, f);
        }
        template <class F>
        void ForEach(const vrSet& set, const std::vector<int>& list, F&& f) const
        {
            if (wide)
                for (int m = set.NextMem(-1); m >= 0; m = set.NextMem(m))
                    f(m);
            else
                for (const int m : list)
                    f(m);
        }
        void Widen(int numAtoms, int numBonds)
        {
            if (wide || inner < kWide)
                return;
            atomSet = vrSet(numAtoms);
            bondSet = vrSet(numBonds);
            for (const int a : atoms)
                atomSet.SetMem(a);
            for (const int b : bonds)
                bondSet.SetMem(b);
            atoms = {};
            bonds = {};
            wide = true;
        }
        void TakeInto(vrSet& pathAtoms, vrSet& pathBonds) const
        {
            if (wide) {
                pathAtoms += atomSet;
                pathBonds += bondSet;
                return;
            }
            ForAtoms([&](int a) { pathAtoms.SetMem(a); });
            ForBonds([&](int b) { pathBonds.SetMem(b); });
        }
    };
    std::vector<int> of;  // per atom: the stretch it is inside, or -1
    std::vector<Stretch> stretches;
};

namespace {

// One growing simple path from a start atom.
struct vrAtomPath {
    int start, end, lastBond;
    vrSet atoms, bonds;
    // Through stretches: the atoms and bonds taken one by one, and the stretches' counts.
    const vrAromaticStretches* stretches = nullptr;
    std::vector<int> corners, walked;
    vrAromaticStretches::Tally tally;
    bool stepped = true;  // the end and its bond were the last taken one by one

    vrAtomPath(int s, int firstBond, int next, int na, int nb, const vrAromaticStretches* st)
        : start(s)
        , end(next)
        , lastBond(firstBond)
        , atoms(na)
        , bonds(nb)
        , stretches(st)
    {
        atoms.SetMem(s);
        atoms.SetMem(next);
        bonds.SetMem(firstBond);
        if (stretches) {
            corners = {s, next};
            walked = {firstBond};
        }
    }

    // 0 closed on the start, 1 ran into itself, 3 extended.
    [[gnu::always_inline]] int Extend(int atom, int bond, bool oneByOne = true)
    {
        bonds.SetMem(bond);
        if (stretches && oneByOne)
            walked.push_back(bond);
        if (atom == start)
            return 0;
        if (atoms.IsMem(atom))
            return 1;
        atoms.SetMem(atom);
        if (stretches)
            corners.push_back(atom);
        end = atom;
        lastBond = bond;
        stepped = oneByOne;
        return 3;
    }

    // At the first inner atom of a stretch, entered from one of its ends and with the start
    // outside it: takes the stretch and steps to its other end, as the walk atom by atom would
    // (no inner atom can be on the path yet, as only the ends lead in). -1 when not there.
    int TakeStretch()
    {
        const int id = stretches->of[end];
        if (id < 0 || !stepped || stretches->of[start] == id)
            return -1;
        const vrAromaticStretches::Stretch& st = stretches->stretches[id];
        const int side = st.endBonds[0] == lastBond ? 0 : st.endBonds[1] == lastBond ? 1 : -1;
        if (side < 0)
            return -1;
        // The inner atom and its bond were taken one by one; the stretch counts them.
        corners.pop_back();
        walked.pop_back();
        st.TakeInto(atoms, bonds);
        tally += st.tally;
        return Extend(st.ends[1 - side], st.endBonds[1 - side], false);
    }

    // Walks on while the way is forced: 0 closed, 1 dead end, 2 branch point.
    int Extend(const vrMolecule& mol, const vrAdj& adj, const vrSet& sys, const vrSet& deloc)
    {
        for (;;) {
            if (stretches) {
                const int r = TakeStretch();
                if (r >= 0 && r != 3)
                    return r;
            }
            const vrAdj::Atchs& at = adj.GetAtchs(end);
            int inSys = 0;
            for (int k = 0; k < at.Count(); ++k)
                inSys += sys.IsMem(at.Bond(k)) ? 1 : 0;
            int nextAtom = -1, nextBond = -1;
            if (inSys < 3) {
                for (int k = 0; k < at.Count() && nextBond < 0; ++k)
                    if (sys.IsMem(at.Bond(k)) && at.Bond(k) != lastBond) {
                        nextBond = at.Bond(k);
                        nextAtom = at.Atom(k);
                    }
                if (nextBond < 0)
                    return 1;
            } else {
                // Single-then-double: a carbon-like branch point reached by a plain single
                // bond continues along its one multiple bond.
                if (lastBond < 0 || mol.GetBond(lastBond)->GetCode() != vrBondCodes::Single || deloc.IsMem(lastBond))
                    return 2;
                const vrAtom* a = mol.GetAtom(end);
                const int cls = a->GetElement() - (IsVariableCharge(a->GetCharge()) ? 0 : a->GetCharge());
                if (cls != 6 && cls != 14 && cls != 32)
                    return 2;
                int found = 0;
                for (int k = 0; k < at.Count(); ++k) {
                    const int b = at.Bond(k);
                    if (b == lastBond || !sys.IsMem(b))
                        continue;
                    if (mol.GetBond(b)->GetCode() != vrBondCodes::Single || deloc.IsMem(b)) {
                        ++found;
                        nextBond = b;
                        nextAtom = at.Atom(k);
                    }
                }
                if (found != 1)
                    return 2;
            }
            const int r = Extend(nextAtom, nextBond);
            if (r != 3)
                return r;
        }
    }
};

using vrAtomPaths = std::vector<std::unique_ptr<vrAtomPath>>;

int SystemBondCount(const vrAdj& adj, int atom, const vrSet& bonds)
{
    const vrAdj::Atchs& at = adj.GetAtchs(atom);
    int n = 0;
    for (int k = 0; k < at.Count(); ++k)
        n += bonds.IsMem(at.Bond(k)) ? 1 : 0;
    return n;
}

}  // namespace

vrAromaticityPerceiver::vrAromaticityPerceiver(const vrMolecule& mol, const vrSet& drawnDeloc, bool alternation,
                                               bool antiaromatic)
    : m_mol(&mol)
    , m_adj(mol.GetAdjInfo())
    , m_alf(mol.GetAlphaSets())
    , m_val(mol.GetValenceInfo())
    , m_deloc(&drawnDeloc)
    , m_alternation(alternation)
    , m_antiaromatic(antiaromatic)
{
}

void vrAromaticityPerceiver::FindPossiblyCabAB(vrSet& atoms, vrSet& bonds, bool realBondsOnly,
                                               const vrSet* extraBonds) const
{
    vrSet seeds(bonds.Size());
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = m_mol->GetBond(b);
        const int code = bond->GetCode();
        if (code == vrBondCodes::Double || code == vrBondCodes::Deloc ||
            (!realBondsOnly &&
             (code == vrBondCodes::Any ||
              (code == vrBondCodes::List && (Allows(bond, 2) || Allows(bond, 6) || Allows(bond, 0))))))
            seeds.SetMem(b);
    }
    if (extraBonds)
        seeds += *extraBonds;
    atoms &= m_alf->Alpha_BA(seeds);
    bonds &= m_adj->JoiningBonds(atoms);
}

void vrAromaticityPerceiver::RemoveChainsFromOneStartingAtom(int atom, vrSet& atoms, vrSet& bonds, vrSet& next,
                                                             const vrSet* protectedBonds) const
{
    if (!atoms.IsMem(atom))
        return;
    int lastBond = -1;
    int cur = atom;
    bool walked = false;
    for (;;) {
        const vrAdj::Atchs& at = m_adj->GetAtchs(cur);
        if (!walked || at.Count() > 2) {
            if (SystemBondCount(*m_adj, cur, bonds) > 1)
                break;
        }
        atoms.SetMem(cur, false);
        int step = -1, to = -1;
        for (int k = 0; k < at.Count() && step < 0; ++k)
            if (bonds.IsMem(at.Bond(k))) {
                step = at.Bond(k);
                to = at.Atom(k);
            }
        if (step < 0)
            break;
        bonds.SetMem(step, false);
        cur = to;
        lastBond = step;
        walked = true;
        if (!atoms.IsMem(cur))
            break;
    }
    if (!walked || !atoms.IsMem(cur))
        return;
    if (m_mol->GetBond(lastBond)->GetCode() != vrBondCodes::Double ||
        (protectedBonds && protectedBonds->IsMem(lastBond)))
        return;
    const int z = m_mol->GetAtom(cur)->GetElement();
    const int deg = m_adj->GetAtchs(cur).Count();
    const int bos = m_val->SumOfBondOrders(cur);
    bool remove = false;
    switch (z) {
    case 6:
    case 14:
    case 32:
        remove = true;
        break;
    case 8:
    case 16:
    case 34:
    case 52:
    case 84:
        remove = bos == deg + 1;
        break;
    case 15:
    case 33:
    case 51:
    case 83:
        remove = deg == 4 && bos == 5;
        break;
    default:
        break;
    }
    if (!remove)
        return;
    atoms.SetMem(cur, false);
    bonds -= m_alf->BondsOfAtoms()[cur];
    next += m_alf->AtomsOfAtoms()[cur];
}

void vrAromaticityPerceiver::RemoveChains(vrSet& atoms, vrSet& bonds, const vrSet* protectedBonds) const
{
    vrSet next(atoms.Size());
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        RemoveChainsFromOneStartingAtom(a, atoms, bonds, next, protectedBonds);
    RemoveChains(next, atoms, bonds, protectedBonds);
}

void vrAromaticityPerceiver::RemoveChains(const vrSet& toCheck, vrSet& atoms, vrSet& bonds,
                                          const vrSet* protectedBonds) const
{
    if (!toCheck.Intersects(atoms))
        return;
    vrSet check = toCheck & atoms;
    while (!check.IsEmpty()) {
        vrSet fresh(atoms.Size());
        for (int a = check.NextMem(-1); a >= 0; a = check.NextMem(a))
            RemoveChainsFromOneStartingAtom(a, atoms, bonds, fresh, protectedBonds);
        if (!fresh.Intersects(atoms))
            break;
        check = fresh & atoms;
    }
}

void vrAromaticityPerceiver::RemoveNonAromaticAtomsByType(vrSet& atoms, vrSet& bonds) const
{
    vrSet pending(atoms.Size());
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = m_mol->GetAtom(a);
        if (ElectronContributionOfAtom(atom->GetElement(), atom->GetCharge(), a, bonds) != -1)
            continue;
        atoms.SetMem(a, false);
        bonds -= m_alf->BondsOfAtoms()[a];
        const vrAdj::Atchs& at = m_adj->GetAtchs(a);
        for (int k = 0; k < at.Count(); ++k)
            if (SystemBondCount(*m_adj, at.Atom(k), bonds) <= 1)
                RemoveChainsFromOneStartingAtom(at.Atom(k), atoms, bonds, pending);
    }
    RemoveChains(pending, atoms, bonds);
}

int vrAromaticityPerceiver::ElectronContributionOfAtom(int element, int charge, int atom, const vrSet& bonds) const
{
    return Contribution(element, charge, atom, bonds);
}

int vrAromaticityPerceiver::Contribution(int z, int c, int atom, const vrSet& bonds) const
{
    const bool variable = IsVariableCharge(c);
    const int cp = variable ? 0 : c;
    const int cls = z < 87 ? z - cp : z;
    switch (cls) {
    case vrGenericTypes::AnyNonH:
    case vrGenericTypes::Heteroatom:
    case vrGenericTypes::AnyAtomOrH:
    case vrGenericTypes::StaticBlob:
        for (int e : {6, 7, 16}) {
            const int r = Contribution(e, 0, atom, bonds);
            if (r != -1)
                return r;
        }
        return -1;
    case vrGenericTypes::List: {
        const vrAtom* a = m_mol->GetAtom(atom);
        if (!a->IsQuery())
            return -1;
        const vrSet& elements = static_cast<const vrQueryAtom*>(a)->GetFlexType();
        for (int e = elements.NextMem(-1); e >= 0; e = elements.NextMem(e)) {
            if (e >= vrPeriodicTable::kFirstGeneric)
                break;
            if (!variable) {
                const int r = Contribution(e, 0, atom, bonds);
                if (r != -1)
                    return r;
                continue;
            }
            for (int q : {0, -2, -1, 1, 2}) {
                const int r = Contribution(e, q, atom, bonds);
                if (r != -1)
                    return r;
            }
        }
        return -1;
    }
    case vrGenericTypes::Metal: {
        const int tries[4][2] = {{32, 0}, {51, 0}, {33, 0}, {52, 0}};
        if (variable) {
            for (const auto& t : tries) {
                const int r = Contribution(t[0], t[1], atom, bonds);
                if (r != -1)
                    return r;
            }
            return -1;
        }
        for (int e : {32, 51}) {
            const int r = Contribution(e, c, atom, bonds);
            if (r != -1)
                return r;
        }
        return -1;
    }
    default:
        return ContributionOfClass(cls, atom, bonds);
    }
}

int vrAromaticityPerceiver::ContributionOfClass(int cls, int atom, const vrSet& B) const
{
    const vrAdj::Atchs& at = m_adj->GetAtchs(atom);
    const int deg = at.Count();
    if (deg < 2)
        return -1;
    const bool nonStandard = m_val->AtomsWithNonStandardValence().IsMem(atom);
    // The tacit dative bonds are asked only where they count: finding them costs a pass over
    // the molecule, and most molecules have no atom of unusual valence.
    const vrSet* shouldBeDative = nonStandard && deg >= 3 ? &m_val->BondsThatShouldBeDative() : nullptr;
    int k = 0, L = 0, U = 0, S = 0, Db = 0, X = 0, T = 0;
    // The bonds in the system are counted in the same pass: fewer than two make no contribution.
    int inSystem = 0;
    for (int i = 0; i < at.Count(); ++i) {
        const int b = at.Bond(i);
        const bool inB = B.IsMem(b);
        inSystem += inB ? 1 : 0;
        const vrBond* bond = m_mol->GetBond(b);
        const int code = bond->GetCode();
        if (deg >= 3 &&
            (code == vrBondCodes::Dative ||
             (code == vrBondCodes::Single && shouldBeDative && shouldBeDative->IsMem(b)))) {
            ++k;
            continue;
        }
        if (m_deloc->IsMem(b)) {
            ++L;
            continue;
        }
        switch (code) {
        case vrBondCodes::Any:
            ++U;
            ++L;
            break;
        case vrBondCodes::Single:
        case vrBondCodes::Dative:
            ++S;
            break;
        case vrBondCodes::Double:
            ++Db;
            if (!inB)
                ++X;
            break;
        case vrBondCodes::Triple:
            ++T;
            if (!inB)
                ++X;
            break;
        case vrBondCodes::Deloc:
            ++L;
            break;
        case vrBondCodes::List:
            if (Allows(bond, 1) && Allows(bond, 2)) {
                ++U;
                ++L;
            } else if (Allows(bond, 6))
                ++L;
            else if (Allows(bond, 1))
                ++S;
            else if (Allows(bond, 2))
                ++Db;
            else if (Allows(bond, 3))
                ++T;
            break;
        default:
            break;  // quadruple counts as nothing
        }
    }
    if (inSystem < 2)
        return -1;
    const int H = m_val->NumImplicitHydrogens(atom);
    int D = deg - k + H;
    S += H;
    if (m_mol->GetAtom(atom)->GetRadical() == vrRadical::Doublet && deg == 2) {
        ++S;
        ++D;
    }
    const bool N = nonStandard;
    const bool E = D == 2 || N;

    switch (cls) {
    case 5:
        if (D == 3 && S + L == 3)
            return 0;
        if (!E)
            return -1;
        if (S + L == 1 && Db == 1)
            return 1;
        if (S + Db == 1 && L == 1)
            return 1;
        return -1;
    case 6:
    case 14:
    case 32: {
        if (U == 0 && X > 0 && !N)
            return -1;
        if (D >= 3) {
            if (S + L == D - 1 && Db == 1)
                return 1;
            if (L == D)
                return 1;
            if (L == 2 && S + Db == D - 2)
                return 1;
            if (L == 1 && S == D - 1)
                return 1;
        }
        if (cls == 6) {
            if (E && S == 1 && T == 1)
                return 1;
            if (E && Db == 2)
                return 1;
            if (D == 2 && S == 1 && L + Db == 1)
                return 1;
            if (D == 2 && S == 2)
                return 2;
            if (N && S == 1 && L + Db == D - 1)
                return 1;
        } else {
            if (D == 2 && N && S == 1 && L + Db == 1)
                return 1;
            if (D == 2 && S == 2)
                return 2;
        }
        return -1;
    }
    case 7:
        if (D == 3 && S + L == 3)
            return 2;
        if (S > 0 && E && Db > 0)
            return 1;
        if (L > 0 && S > 0 && E && Db == 0)
            return 1;
        if (L > 0 && E && Db > 0)
            return 1;
        if (E && L > 1)
            return 1;
        return -1;
    case 15:
    case 33:
    case 51:
    case 83:
        if (D == 3 && S == 3)
            return -1;
        if (S > 0 && E && Db > 0)
            return 1;
        if (L > 0 && S > 0 && E && Db == 0)
            return 1;
        if (L > 0 && E && Db > 0)
            return 1;
        if (E && L > 1)
            return 1;
        if (D == 4 && S == 3 && L + Db == 1)
            return 1;
        if (D == 4 && S + L == 3 && Db == 1)
            return 1;
        if (D == 4 && S == 2 && L == 2)
            return 1;
        return -1;
    case 8:
    case 16:
    case 34:
    case 52:
    case 84:
        if (E && S == 2 && L + Db > 0 && X == 0)
            return 1;
        if (E && S == 2)
            return 2;
        if (E && Db == 2)
            return 2;
        if (E && L == 2)
            return 2;
        if (E && S == 1 && L + Db == 1)
            return X == 0 ? 1 : 2;
        if (E && Db == 1 && L == 1)
            return 2;
        if (D == 3 && S == 2 && L + Db == 1)
            return X == 0 ? 1 : 2;
        if (D == 3 && S == 1 && Db == 1 && L == 1)
            return 1;
        if (D == 3 && S == 1 && L == 2)
            return 1;
        if (D == 3 && L == 2 && Db == 1)
            return 1;
        if (D == 4 && L + Db == 2 && S == 2 && X == 1)
            return 1;
        return -1;
    default:
        return -1;
    }
}

bool vrAromaticityPerceiver::ModeAccepts(int count) const
{
    return count != -1 && count % 4 == (m_antiaromatic ? 0 : 2);
}

int vrAromaticityPerceiver::GetElectronCountOfRing(const vrSet& atoms, const vrSet& bonds, const vrSet*,
                                                   bool& flag) const
{
    flag = false;
    int total = 0, ambiguous = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        bool either = false;
        const int e = AtomShare(a, bonds, either);
        if (e == -1)
            return -1;
        total += e;
        ambiguous += either ? 1 : 0;
    }
    return CountFromShares(total, ambiguous);
}

[[gnu::always_inline]] inline int vrAromaticityPerceiver::AtomShare(int a, const vrSet& bonds, bool& ambiguous) const
{
    const vrAtom* atom = m_mol->GetAtom(a);
    const int e = Contribution(atom->GetElement(), atom->GetCharge(), a, bonds);
    ambiguous = false;
    if (e != 2 || atom->GetElement() != 7 || m_adj->GetAtchs(a).Count() != 2)
        return e;
    const vrAdj::Atchs& at = m_adj->GetAtchs(a);
    for (int k = 0; k < at.Count() && !ambiguous; ++k) {
        const vrBond* bond = m_mol->GetBond(at.Bond(k));
        const int code = bond->GetCode();
        ambiguous = ((code == 1 || code == 2) && m_deloc->IsMem(at.Bond(k))) || code == vrBondCodes::Any ||
            (code == vrBondCodes::List && (Allows(bond, 0) || (Allows(bond, 1) && Allows(bond, 2))));
    }
    return e;
}

// The count the ring is taken at: the lowest that the mode accepts down to one per ambiguous
// atom below the total, else the total.
int vrAromaticityPerceiver::CountFromShares(int total, int ambiguous) const
{
    for (int count = total - ambiguous; count < total; ++count)
        if (ModeAccepts(count))
            return count;
    return total;
}

bool vrAromaticityPerceiver::AcceptablyAlternatingSingleAndDouble(const vrSet& bonds) const
{
    if (!m_alternation)
        return true;
    const int n = bonds.Count();
    if (n % 2 != 0)
        return false;
    vrAromaticStretches::Tally t;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        t.AddKind(PlainKind(b));
    return Alternates(n, t.doubles, t.singles);
}

int vrAromaticityPerceiver::PlainKind(int b) const
{
    if (m_deloc->IsMem(b))
        return 0;
    const int code = m_mol->GetBond(b)->GetCode();
    return code == vrBondCodes::Double ? 2 : code == vrBondCodes::Single ? 1 : 0;
}

// Neither plain doubles nor plain singles are more than half of an even ring.
bool vrAromaticityPerceiver::Alternates(int n, int doubles, int singles) const
{
    return !m_alternation || (n % 2 == 0 && doubles <= n / 2 && singles <= n / 2);
}

bool vrAromaticityPerceiver::RingPasses(const vrSet& atoms, const vrSet& bonds) const
{
    if (!m_antiaromatic && m_deloc->Contains(bonds))
        return true;
    bool flag = false;
    return ModeAccepts(GetElectronCountOfRing(atoms, bonds, nullptr, flag));
}

int vrAromaticityPerceiver::TryToFindAnAromaticRing(int start, int pathLimit, const vrSet& sys, const vrSet& found,
                                                    vrSet& out, const vrAromaticStretches* stretches,
                                                    FoundRing* ring) const
{
    const int na = m_adj->GetNumAtoms(), nb = m_adj->GetNumBonds();
    vrAtomPaths paths;
    const vrAdj::Atchs& at = m_adj->GetAtchs(start);
    for (int k = 0; k < at.Count(); ++k)
        if (sys.IsMem(at.Bond(k)) && !found.IsMem(at.Bond(k)))
            paths.push_back(std::make_unique<vrAtomPath>(start, at.Bond(k), at.Atom(k), na, nb, stretches));

    // Through stretches the counts are the stretches' plus those of what was taken one by one.
    auto passesThroughStretches = [&](const vrAtomPath& p) {
        vrAromaticStretches::Tally t = p.tally;
        if (m_alternation)
            for (const int b : p.walked)
                t.AddKind(PlainKind(b));
        if (!Alternates(p.bonds.Count(), t.doubles, t.singles))
            return false;
        if (!m_antiaromatic && m_deloc->Contains(p.bonds))
            return true;
        for (size_t i = 0; i < p.corners.size() && !t.refused; ++i) {
            bool either = false;
            const int e = AtomShare(p.corners[i], p.bonds, either);
            t.AddShare(e, either);
        }
        return !t.refused && ModeAccepts(CountFromShares(t.electrons, t.ambiguous));
    };
    auto accepts = [&](const vrAtomPath& p) {
        return stretches ? passesThroughStretches(p)
                         : AcceptablyAlternatingSingleAndDouble(p.bonds) && RingPasses(p.atoms, p.bonds);
    };
    auto accept = [&](const vrAtomPath& p) {
        out = p.bonds;
        if (ring && stretches) {
            ring->atoms = p.atoms;
            ring->corners = p.corners;
            ring->known = true;
        }
        return kAccepted;
    };
    // Made once for the search: each generation and branch point reuses their room.
    vrAtomPaths nextGen;
    std::vector<int> branchBonds, branchAtoms;
    for (;;) {
        if (paths.empty()) {
            out = m_alf->BondsOfAtoms()[start] - found;
            return kNothing;
        }
        if (m_limit && m_limit->IsActive() && !m_limit->KeepGoing(false))
            return kTimedOut;
        if (pathLimit > 0 && paths.front()->bonds.Count() >= pathLimit)
            return kPathLimit;
        nextGen.clear();
        for (auto& path : paths) {
            const int r = path->Extend(*m_mol, *m_adj, sys, *m_deloc);
            if (r == 1)
                continue;
            if (r == 0) {
                if (accepts(*path))
                    return accept(*path);
                continue;
            }
            const vrAdj::Atchs& e = m_adj->GetAtchs(path->end);
            branchBonds.clear();
            branchAtoms.clear();
            for (int k = 0; k < e.Count(); ++k)
                if (sys.IsMem(e.Bond(k)) && e.Bond(k) != path->lastBond) {
                    branchBonds.push_back(e.Bond(k));
                    branchAtoms.push_back(e.Atom(k));
                }
            const size_t n = branchBonds.size();
            for (size_t i = 0; i < n; ++i) {
                std::unique_ptr<vrAtomPath> branch = i + 1 < n ? std::make_unique<vrAtomPath>(*path) : std::move(path);
                const int rb = branch->Extend(branchAtoms[i], branchBonds[i]);
                if (rb == 3) {
                    nextGen.push_back(std::move(branch));
                } else if (rb == 0 && accepts(*branch)) {
                    return accept(*branch);
                }
            }
        }
        paths.swap(nextGen);
    }
}

int vrAromaticityPerceiver::TryToFindAnAromaticRing(const vrSet& sysAtoms, const vrSet& sysBonds, const vrSet& found,
                                                    int pathLimit, vrSet& out, StartCursor& cursor,
                                                    const vrAromaticStretches* stretches, FoundRing* ring) const
{
    if (!m_alternation && !m_antiaromatic && m_deloc->Contains(sysBonds)) {
        out = sysBonds;
        return kAccepted;
    }
    if (sysBonds.Count() == sysAtoms.Count()) {
        out = sysBonds;
        if (!AcceptablyAlternatingSingleAndDouble(sysBonds))
            return kNothing;
        bool flag = false;
        return ModeAccepts(GetElectronCountOfRing(sysAtoms, sysBonds, nullptr, flag)) ? kAccepted : kNothing;
    }
    // Start at the first atom with more than two of the system's bonds not yet found, else at
    // the first with any; counted from the atom's own bonds, as a whole-set test per atom made
    // the search grow with the cube of a large fused system.
    const auto unfound = [&](int a) { return BondsIn(*m_adj, a, sysBonds, &found); };
    // The counts only fall as bonds are found, so each scan goes on from where the last ended.
    int start = -1;
    if (cursor.many != INT_MAX) {
        int a = cursor.many < 0 ? sysAtoms.NextMem(-1) : cursor.many;
        while (a >= 0 && unfound(a) <= 2)
            a = sysAtoms.NextMem(a);
        cursor.many = a >= 0 ? a : INT_MAX;
        start = a;
    }
    if (start < 0 && cursor.any != INT_MAX) {
        int a = cursor.any < 0 ? sysAtoms.NextMem(-1) : cursor.any;
        while (a >= 0 && unfound(a) == 0)
            a = sysAtoms.NextMem(a);
        cursor.any = a >= 0 ? a : INT_MAX;
        start = a;
    }
    if (start < 0) {
        out = sysBonds;
        return kNothing;
    }
    const int r = TryToFindAnAromaticRing(start, pathLimit, sysBonds, found, out, stretches, ring);
    if (r != kPathLimit)
        return r;
    if (m_antiaromatic)
        return kNothing;
    // A system too large to search is accepted whole.
    out = sysBonds;
    return kAccepted;
}

namespace {

// The system's bond at an atom with two of them that is not the one given.
int OtherSystemBond(const vrAdj& adj, int atom, int bond, const vrSet& sysBonds)
{
    const vrAdj::Atchs& at = adj.GetAtchs(atom);
    for (int k = 0; k < at.Count(); ++k)
        if (sysBonds.IsMem(at.Bond(k)) && at.Bond(k) != bond)
            return at.Bond(k);
    return -1;
}

int OtherAtom(const vrMolecule& mol, int bond, int atom)
{
    const vrBond* b = mol.GetBond(bond);
    return b->GetAtom1() == atom ? b->GetAtom2() : b->GetAtom1();
}

}  // namespace

void vrAromaticityPerceiver::MakeStretches(const vrSet& sysAtoms, const vrSet& sysBonds, vrAromaticStretches& st) const
{
    st.of.assign(static_cast<size_t>(m_adj->GetNumAtoms()), -1);
    st.stretches.clear();
    const auto inner = [&](int a) { return BondsIn(*m_adj, a, sysBonds) == 2; };
    for (int a = sysAtoms.NextMem(-1); a >= 0; a = sysAtoms.NextMem(a)) {
        if (st.of[a] != -1 || !inner(a))
            continue;
        const int id = static_cast<int>(st.stretches.size());
        vrAromaticStretches::Stretch stretch;
        stretch.AddAtom(a);
        st.of[a] = id;
        // Out to each end in turn, along the bond not yet taken.
        bool closed = false;
        int firstBond = -1;
        for (int side = 0; side < 2 && !closed; ++side) {
            int at = a;
            int bond = OtherSystemBond(*m_adj, a, side == 0 ? -1 : firstBond, sysBonds);
            if (side == 0)
                firstBond = bond;
            for (;;) {
                stretch.AddBond(bond);
                const int next = OtherAtom(*m_mol, bond, at);
                if (next == a || st.of[next] == id) {
                    closed = true;
                    break;
                }
                if (!inner(next)) {
                    stretch.ends[side] = next;
                    stretch.endBonds[side] = bond;
                    break;
                }
                stretch.AddAtom(next);
                st.of[next] = id;
                at = next;
                bond = OtherSystemBond(*m_adj, next, bond, sysBonds);
            }
        }
        if (closed) {
            // A ring of such atoms alone is walked atom by atom.
            for (const int m : stretch.atoms)
                st.of[m] = -2;
            continue;
        }
        for (const int b : stretch.bonds)
            stretch.tally.AddKind(PlainKind(b));
        for (const int m : stretch.atoms) {
            bool either = false;
            const int e = AtomShare(m, sysBonds, either);
            stretch.tally.AddShare(e, either);
        }
        stretch.Widen(m_adj->GetNumAtoms(), m_adj->GetNumBonds());
        st.stretches.push_back(std::move(stretch));
    }
    for (int& id : st.of)
        id = id == -2 ? -1 : id;
}

// An atom lost one of the system's bonds. A stretch it was inside is no longer one and is walked
// atom by atom; left with two bonds, it joins what lies on either side into one stretch.
void vrAromaticityPerceiver::StretchAfterLoss(int w, const vrSet& sysBonds, vrAromaticStretches& st) const
{
    using Stretch = vrAromaticStretches::Stretch;
    const auto drop = [&](int id) {
        st.stretches[id].ForAtoms([&](int m) { st.of[m] = -1; });
        st.stretches[id] = Stretch();
    };
    if (st.of[w] >= 0) {
        drop(st.of[w]);
        return;
    }
    if (BondsIn(*m_adj, w, sysBonds) != 2)
        return;
    const int first = OtherSystemBond(*m_adj, w, -1, sysBonds);
    const std::array<int, 2> bondsAt{first, OtherSystemBond(*m_adj, w, first, sysBonds)};
    // Each side: the stretch that ends at the atom by that bond (and which of its ends), or none.
    std::array<int, 2> sideOf{-1, -1}, endOf{-1, -1};
    for (int i = 0; i < 2; ++i) {
        const int id = st.of[OtherAtom(*m_mol, bondsAt[i], w)];
        if (id < 0)
            continue;
        for (int e = 0; e < 2; ++e)
            if (st.stretches[id].ends[e] == w && st.stretches[id].endBonds[e] == bondsAt[i])
                endOf[i] = e;
        sideOf[i] = endOf[i] >= 0 ? id : -1;
    }
    if (sideOf[0] >= 0 && sideOf[0] == sideOf[1]) {
        drop(sideOf[0]);  // a ring of such atoms alone
        return;
    }
    // The new ends are the sides' far ends, or the neighbours themselves.
    std::array<int, 2> ends{}, endBonds{};
    for (int i = 0; i < 2; ++i) {
        ends[i] = sideOf[i] < 0 ? OtherAtom(*m_mol, bondsAt[i], w) : st.stretches[sideOf[i]].ends[1 - endOf[i]];
        endBonds[i] = sideOf[i] < 0 ? bondsAt[i] : st.stretches[sideOf[i]].endBonds[1 - endOf[i]];
    }
    // The larger side keeps its number and members; the smaller side's join it.
    const auto inner = [&](int id) { return id < 0 ? -1 : st.stretches[id].inner; };
    const int big = inner(sideOf[0]) >= inner(sideOf[1]) ? 0 : 1;
    int id = sideOf[big];
    Stretch merged;
    if (id >= 0) {
        merged = std::move(st.stretches[id]);
    } else {
        id = static_cast<int>(st.stretches.size());
        st.stretches.emplace_back();
    }
    if (const int small = sideOf[1 - big]; small >= 0) {
        const Stretch& side = st.stretches[small];
        side.ForAtoms([&](int m) {
            merged.AddAtom(m);
            st.of[m] = id;
        });
        side.ForBonds([&](int b) { merged.AddBond(b); });
        merged.tally += side.tally;
        st.stretches[small] = Stretch();
    }
    for (int i = 0; i < 2; ++i)
        if (sideOf[i] < 0) {
            merged.AddBond(bondsAt[i]);
            merged.tally.AddKind(PlainKind(bondsAt[i]));
        }
    bool either = false;
    const int e = AtomShare(w, sysBonds, either);
    merged.tally.AddShare(e, either);
    merged.AddAtom(w);
    st.of[w] = id;
    merged.ends = ends;
    merged.endBonds = endBonds;
    merged.Widen(m_adj->GetNumAtoms(), m_adj->GetNumBonds());
    st.stretches[id] = std::move(merged);
}

void vrAromaticityPerceiver::FindAromaticSystems(vrSet& atoms, vrSet& bonds, vrSet& result) const
{
    // With no candidate left there is nothing to search, and no limit to install for it.
    if (bonds.IsEmpty())
        return;
    // The molecule's running limit, or the default installed for this search.
    vrMoleculeOrReaction::InstallTimeout guard;
    m_limit = guard.Install(m_mol, -1, false);
    struct Scope {
        qkTimeout_Base*& slot;
        ~Scope() { slot = nullptr; }
    } scope{m_limit};

    const vrSetRows& bondsOf = m_alf->BondsOfAtoms();
    while (!bonds.IsEmpty()) {
        vrSet sysBonds = m_adj->Path_BB(bonds.NextMem(-1), ~bonds);
        const vrSet sysAtoms = m_alf->Alpha_BA(sysBonds);
        int candidatesBefore = bonds.Count();
        // A large system whose atoms mostly have three bonds with three neighbours is searched
        // with a shorter path limit. Counted from each atom's own attachments (sorted by
        // neighbour), as whole-set tests per atom cost the square of a large system each time it
        // is met; kept per atom, so that losing a bond recounts only its two atoms.
        const bool large = sysAtoms.Count() >= 40;
        int three = 0, threeNeighbours = 0;
        const auto count = [&](int a, int sign) {
            if (BondsIn(*m_adj, a, sysBonds) != 3)
                return;
            three += sign;
            const vrAdj::Atchs& at = m_adj->GetAtchs(a);
            int neighbours = 0;
            for (int k = 0; k < at.Count(); ++k)
                neighbours += (k == 0 || at.Atom(k) != at.Atom(k - 1)) && sysAtoms.IsMem(at.Atom(k)) ? 1 : 0;
            threeNeighbours += neighbours == 3 ? sign : 0;
        };
        if (large)
            for (int a = sysAtoms.NextMem(-1); a >= 0; a = sysAtoms.NextMem(a))
                count(a, 1);
        const auto pathLimit = [&] { return large && three >= 40 && threeNeighbours > 39 ? 18 : 255; };
        int limit = pathLimit();
        // Made when the search first goes on in the same system (below): only there do the paths
        // walk the same long runs again and again, and the counts they carry cost each copy.
        bool throughStretches = s_stretchesFirst && sysAtoms.Count() >= s_stretchesFrom;
        vrAromaticStretches stretches;
        if (throughStretches)
            MakeStretches(sysAtoms, sysBonds, stretches);
        bool searchAgain = true;
        StartCursor cursor;
        FoundRing ring;
        while (searchAgain && !result.Contains(sysBonds)) {
            searchAgain = false;
            vrSet out(bonds.Size());
            ring.known = false;
            const int r = TryToFindAnAromaticRing(sysAtoms, sysBonds, result, limit, out, cursor,
                                                  throughStretches ? &stretches : nullptr, &ring);
            if (r == kAccepted) {
                result += out;
                if (result.Contains(sysBonds))
                    break;
                const vrSet ringAtoms = ring.known ? std::move(ring.atoms) : m_alf->Alpha_BA(out);
                // The system's bonds at the ring's atoms and not in the ring, read from the atoms'
                // attachments: a union of whole rows per ring bond cost the molecule's size per bond.
                // Atoms taken within a stretch have none.
                vrSet exits(m_adj->GetNumBonds());
                const auto exitsAt = [&](int a) {
                    if (a >= m_adj->GetNumAtoms())
                        return;
                    const vrAdj::Atchs& at = m_adj->GetAtchs(a);
                    for (int k = 0; k < at.Count(); ++k)
                        if (sysBonds.IsMem(at.Bond(k)) && !out.IsMem(at.Bond(k)))
                            exits.SetMem(at.Bond(k));
                };
                if (ring.known)
                    for (const int a : ring.corners)
                        exitsAt(a);
                else
                    for (int a = ringAtoms.NextMem(-1); a >= 0; a = ringAtoms.NextMem(a))
                        exitsAt(a);
                const int nExits = exits.Count();
                vrSet collected(atoms.Size());
                if (nExits == 1) {
                    const int x = exits.NextMem(-1);
                    bonds.SetMem(x, false);
                    const vrSet joining = m_adj->JoiningAtoms(out);
                    const vrSet ends = m_alf->AtomsOfBonds()[x];
                    if (joining.Contains(ends)) {
                        searchAgain = true;
                        continue;
                    }
                    for (int a = ends.NextMem(-1); a >= 0; a = ends.NextMem(a))
                        if (!joining.IsMem(a) && bondsOf[a].IntersectionSize(bonds) <= 1) {
                            RemoveChainsFromOneStartingAtom(a, atoms, bonds, collected);
                            RemoveChains(collected, atoms, bonds);
                            break;
                        }
                    break;
                }
                if (nExits == 2) {
                    bool special = true;
                    std::vector<int> ringEnds, ringSingles;
                    for (int x = exits.NextMem(-1); x >= 0 && special; x = exits.NextMem(x)) {
                        const vrSet ends = m_alf->AtomsOfBonds()[x] & ringAtoms;
                        if (m_mol->GetBond(x)->GetCode() != vrBondCodes::Single || ends.Count() != 1) {
                            special = false;
                            break;
                        }
                        const int ra = ends.NextMem(-1);
                        const vrSet rb = bondsOf[ra] & out;
                        int single = -1, doubles = 0;
                        for (int b = rb.NextMem(-1); b >= 0; b = rb.NextMem(b)) {
                            const int code = m_mol->GetBond(b)->GetCode();
                            if (code == vrBondCodes::Single)
                                single = b;
                            doubles += code == vrBondCodes::Double ? 1 : 0;
                        }
                        if (single < 0 || doubles != 1)
                            special = false;
                        ringEnds.push_back(ra);
                        ringSingles.push_back(single);
                    }
                    if (special) {
                        const int atomsBefore = atoms.Count(), bondsBefore = bonds.Count();
                        int removed = -1, removedCount = 0;
                        std::array<int, 2> removedEnds{};
                        for (size_t i = 0; i < ringEnds.size(); ++i) {
                            const int b = ringSingles[i];
                            if (!bonds.IsMem(b))
                                continue;
                            bonds.SetMem(b, false);
                            removed = b;
                            ++removedCount;
                            const vrSet ends = m_alf->AtomsOfBonds()[b];
                            int other = ends.NextMem(-1);
                            if (other == ringEnds[i])
                                other = ends.NextMem(other);
                            removedEnds = {other, ringEnds[i]};
                            for (int a : {other, ringEnds[i]})
                                if (bondsOf[a].IntersectionSize(bonds) <= 1)
                                    RemoveChainsFromOneStartingAtom(a, atoms, bonds, collected);
                            RemoveChains(collected, atoms, bonds);
                        }
                        // One ring bond gone and nothing else: the system is the same less that
                        // bond, as the rest of the ring still joins its atoms. When all its other
                        // bonds are still candidates and it still comes first, the search goes on
                        // in it rather than finding it again: a fused chain drawn with
                        // alternating bonds loses one bond per ring here, and finding the system
                        // again cost its whole size per ring.
                        if (removedCount != 1 || atoms.Count() != atomsBefore || bonds.Count() != bondsBefore - 1 ||
                            !sysBonds.IsMem(bonds.NextMem(-1)))
                            break;
                        bonds.SetMem(removed);
                        const bool whole = bonds.Contains(sysBonds);
                        bonds.SetMem(removed, false);
                        if (!whole)
                            break;
                        if (large)
                            for (int a : removedEnds)
                                count(a, -1);
                        sysBonds.SetMem(removed, false);
                        if (large)
                            for (int a : removedEnds)
                                count(a, 1);
                        if (throughStretches) {
                            for (int a : removedEnds)
                                StretchAfterLoss(a, sysBonds, stretches);
                        } else if (sysAtoms.Count() >= s_stretchesFrom) {
                            MakeStretches(sysAtoms, sysBonds, stretches);
                            throughStretches = true;
                        }
                        limit = pathLimit();
                        candidatesBefore = bonds.Count();
                        searchAgain = true;
                        continue;
                    }
                }
                searchAgain = true;
            } else {
                const vrSet rejected = out.IsEmpty() ? sysBonds : out;
                const vrSet rejAtoms = m_alf->Alpha_BA(rejected);
                for (int a = rejAtoms.NextMem(-1); a >= 0; a = rejAtoms.NextMem(a))
                    if (rejAtoms.Contains(m_alf->AtomsOfAtoms()[a])) {
                        atoms.SetMem(a, false);
                        bonds -= bondsOf[a];
                    }
                bonds -= rejected;
                vrSet collected(atoms.Size());
                for (int a = rejAtoms.NextMem(-1); a >= 0; a = rejAtoms.NextMem(a))
                    RemoveChainsFromOneStartingAtom(a, atoms, bonds, collected);
                RemoveChains(collected, atoms, bonds);
            }
        }
        if (result.Contains(sysBonds))
            bonds -= sysBonds;
        // A pass that changed no candidate would meet the same system again.
        if (bonds.Count() == candidatesBefore)
            bonds -= sysBonds;
    }
}

namespace {

// Whether an atom gives no electron count to any ring, whatever the candidate bonds:
// ContributionOfClass refuses a carbon-like class of standard valence whose bonds are all
// plain singles, none drawn delocalized, once it has three or more neighbours and hydrogens (the
// candidate bonds only decide whether it is refused earlier).
bool ContributesToNoRing(const vrMolecule& mol, const vrAdj& adj, const vrVal& val, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (!a)
        return false;
    const int z = a->GetElement();
    const int c = a->GetCharge();
    const int cls = z < 87 ? z - (IsVariableCharge(c) ? 0 : c) : z;
    if (cls != 6 && cls != 14 && cls != 32)
        return false;
    const vrAdj::Atchs& at = adj.GetAtchs(atom);
    for (int k = 0; k < at.Count(); ++k) {
        const vrBond* bond = mol.GetBond(at.Bond(k));
        if (!bond || bond->GetCode() != vrBondCodes::Single)
            return false;
    }
    if (at.Count() < 3 && at.Count() + val.NumImplicitHydrogens(atom) < 3)
        return false;
    return !val.AtomsWithNonStandardValence().IsMem(atom);
}

// Whether every cycle of the molecule passes through an atom that contributes to no ring. The
// search then accepts nothing: a ring is accepted only through its atoms' electron count (no
// bond is drawn delocalized), and a system is taken whole at its path limit only when it is
// large, which the bounds on the counts rule out.
bool NoRingCanBeAromatic(const vrMolecule& mol, const vrAdj& adj, const vrSet& drawnDeloc)
{
    const int na = adj.GetNumAtoms();
    const int nb = adj.GetNumBonds();
    if (na >= 40 || nb >= 255 || !drawnDeloc.IsEmpty())
        return false;
    const vrVal& val = *mol.GetValenceInfo();
    // A forest of the bonds between the other atoms, joined by union-find. An atom with fewer
    // than two neighbours lies on no cycle: its bond is passed over without judging it.
    int parent[40];
    bool blocked[40];
    for (int a = 0; a < na; ++a) {
        parent[a] = a;
        blocked[a] = adj.GetAtchs(a).Count() < 2 || ContributesToNoRing(mol, adj, val, a);
    }
    auto root = [&parent](int a) {
        while (parent[a] != a)
            a = parent[a] = parent[parent[a]];
        return a;
    };
    for (int b = 0; b < nb; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            return false;
        const int p = bond->GetAtom1();
        const int q = bond->GetAtom2();
        if (p < 0 || q < 0 || p >= na || q >= na)
            return false;
        if (blocked[p] || blocked[q])
            continue;
        const int rp = root(p);
        const int rq = root(q);
        if (rp == rq)
            return false;
        parent[rp] = rq;
    }
    return true;
}

// Whether the pruning would leave exactly the drawn-delocalized bonds, so that the search takes
// each of their systems whole. It holds when every bond is a plain single or a delocalized one,
// each drawn-delocalized atom has two such bonds and gives an electron count, and every other
// bond has an end that gives none:
// - The chain pass never removes a delocalized atom: it keeps its two delocalized bonds, and a
//   walk reaches it only over a single bond, with three neighbours, so the walk stops there. With
//   no double bond no ring atom is stripped for an exocyclic one.
// - The pass by type refuses each remaining other atom of two or more neighbours whatever the
//   candidates (ContributesToNoRing); those of fewer left in the chain pass. A delocalized atom's
//   count depends on the candidates only through their number (two or more) and through double
//   or triple bonds outside them, of which there are none, so it is judged here as the pass
//   would judge it, and the chain walks the pass starts stop at it as above.
// - What remains are the delocalized bonds, each system of them wholly drawn delocalized, which
//   the search accepts as it finds it.
bool EverySystemIsDrawnDeloc(const vrMolecule& mol, const vrAdj& adj, const vrAromaticityPerceiver& p,
                             const vrSet& drawnDeloc)
{
    const int na = adj.GetNumAtoms();
    const int nb = adj.GetNumBonds();
    if (drawnDeloc.IsEmpty() || drawnDeloc.LastMem() >= nb)
        return false;
    // Delocalized bonds per atom.
    thread_local std::vector<int> inDeloc;
    inDeloc.assign(static_cast<size_t>(na), 0);
    for (int b = 0; b < nb; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            return false;
        const int code = bond->GetCode();
        if (code == vrBondCodes::Deloc ? !drawnDeloc.IsMem(b) : code != vrBondCodes::Single || drawnDeloc.IsMem(b))
            return false;
        const int p1 = bond->GetAtom1();
        const int p2 = bond->GetAtom2();
        if (p1 < 0 || p2 < 0 || p1 >= na || p2 >= na)
            return false;
        if (code == vrBondCodes::Deloc) {
            ++inDeloc[static_cast<size_t>(p1)];
            ++inDeloc[static_cast<size_t>(p2)];
        }
    }
    // A single bond between two delocalized atoms would stay a candidate.
    for (int b = 0; b < nb; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond->GetCode() == vrBondCodes::Single && inDeloc[static_cast<size_t>(bond->GetAtom1())] > 0 &&
            inDeloc[static_cast<size_t>(bond->GetAtom2())] > 0)
            return false;
    }
    const vrVal& val = *mol.GetValenceInfo();
    const vrSet& nonStandard = val.AtomsWithNonStandardValence();
    for (int a = 0; a < na; ++a) {
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        const int d = inDeloc[static_cast<size_t>(a)];
        if (d == 0) {
            if (at.Count() >= 2 && !ContributesToNoRing(mol, adj, val, a))
                return false;
            continue;
        }
        if (d < 2)
            return false;
        const vrAtom* atom = mol.GetAtom(a);
        if (!atom)
            return false;
        // A plain carbon with two delocalized bonds, the rest single, and three or more
        // neighbours and hydrogens counts one electron.
        if (atom->GetElement() == 6 && atom->GetCharge() == 0 && d == 2 && !nonStandard.IsMem(a) &&
            (at.Count() >= 3 || at.Count() + val.NumImplicitHydrogens(a) >= 3))
            continue;
        if (p.ElectronContributionOfAtom(atom->GetElement(), atom->GetCharge(), a, drawnDeloc) == -1)
            return false;
    }
    return true;
}

}  // namespace

void vrFindAromaticOrAntiaromaticSystems(const vrMolecule& mol, vrSet& result, bool antiaromatic,
                                         const vrSet& drawnDeloc)
{
    const vrAdj* adj = mol.GetAdjInfo();
    if (NoRingCanBeAromatic(mol, *adj, drawnDeloc))
        return;
    vrAromaticityPerceiver p(mol, drawnDeloc, false, antiaromatic);
    if (!antiaromatic && EverySystemIsDrawnDeloc(mol, *adj, p, drawnDeloc)) {
        result += drawnDeloc;
        return;
    }
    vrSet atoms(adj->GetNumAtoms()), bonds(adj->GetNumBonds());
    atoms.Fill();
    bonds.Fill();
    p.RemoveChains(atoms, bonds);
    p.RemoveNonAromaticAtomsByType(atoms, bonds);
    p.FindAromaticSystems(atoms, bonds, result);
}
