#include "vrAlf.h"

#include "vrAdj.h"
#include "vrDelocAtom.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrVarAttachAtom.h"

vrAlf::vrAlf(const vrAdj& adj, bool expanded)
    : m_adj(&adj)
    , m_mol(adj.GetMolecule())
    , m_numAtoms(adj.GetNumAtoms())
    , m_numBonds(adj.GetNumBonds())
    , m_expanded(expanded)
    , m_aa(m_numAtoms, m_numAtoms)
    , m_ab(m_numAtoms, m_numBonds)
{
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = m_mol->GetBond(b);
        if (!bond)
            continue;
        const int p = bond->GetAtom1();
        const int q = bond->GetAtom2();
        if (p < 0 || p >= m_numAtoms || q < 0 || q >= m_numAtoms)
            continue;
        m_aa.SetMem(p, q);
        m_aa.SetMem(q, p);
        m_ab.SetMem(p, b);
        m_ab.SetMem(q, b);
    }
    if (expanded) {
        BuildAtomsOfBonds();
        ExpandPseudoAtoms();
    }
}

void vrAlf::BuildAtomsOfBonds() const
{
    vrSetRows rows(m_numBonds, m_numAtoms);
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = m_mol->GetBond(b);
        if (!bond)
            continue;
        const int p = bond->GetAtom1();
        const int q = bond->GetAtom2();
        if (p < 0 || p >= m_numAtoms || q < 0 || q >= m_numAtoms)
            continue;
        rows.SetMem(b, p);
        rows.SetMem(b, q);
    }
    m_ba.swap(rows);
    m_baBuilt = true;
}

// Bonds of bonds come from the neighbour lists and are never expanded.
void vrAlf::BuildBondsOfBonds() const
{
    vrSetRows rows(m_numBonds, m_numBonds);
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = m_mol->GetBond(b);
        if (!bond)
            continue;
        for (int atom : {bond->GetAtom1(), bond->GetAtom2()}) {
            if (atom < 0 || atom >= m_numAtoms)
                continue;
            const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
            for (int k = 0; k < list.Count(); ++k)
                if (list.Bond(k) != b)
                    rows.SetMem(b, list.Bond(k));
        }
    }
    m_bb.swap(rows);
    m_bbBuilt = true;
}

// Joins the neighbours of each pseudo atom to the atoms it stands for, and those atoms to them.
void vrAlf::ExpandPseudoAtoms()
{
    // Indices the rows cannot hold are left out.
    auto inRange = [](const vrSet& s, int n) {
        vrSet r(n);
        for (int m = s.NextMem(-1); m >= 0 && m < n; m = s.NextMem(m))
            r.SetMem(m);
        return r;
    };
    const vrSet& pseudo = m_adj->GetPseudoAtoms();
    for (int c = pseudo.NextMem(-1); c >= 0 && c < m_numAtoms; c = pseudo.NextMem(c)) {
        const vrAtom* atom = m_mol->GetAtom(c);
        if (!atom)
            continue;
        const vrSet neighbours = m_aa[c].ToSet();
        vrSet refs;
        if (atom->GetElement() == vrDelocAtom::kType && atom->IsDelocNode()) {
            const vrSet bonds = inRange(static_cast<const vrDelocAtom*>(atom)->GetBonds(), m_numBonds);
            const vrSet systemAtoms = inRange(Alpha_BA(bonds), m_numAtoms);
            for (int e = neighbours.NextMem(-1); e >= 0; e = neighbours.NextMem(e)) {
                m_ab.AddMembers(e, bonds);
                m_aa.AddMembers(e, systemAtoms);
            }
            for (int f = systemAtoms.NextMem(-1); f >= 0; f = systemAtoms.NextMem(f))
                m_aa.AddMembers(f, neighbours);
            for (int g = bonds.NextMem(-1); g >= 0; g = bonds.NextMem(g))
                m_ba.AddMembers(g, neighbours);
            continue;
        }
        if (atom->GetElement() == vrGeom3d::kType && atom->IsGeom3D())
            refs = static_cast<const vrGeom3d*>(atom)->FindAtomsReferenced();
        else if (atom->GetElement() == vrVarAttachAtom::kType && atom->IsVarAttach())
            refs = static_cast<const vrVarAttachAtom*>(atom)->GetAtoms();
        else
            continue;
        refs = inRange(refs, m_numAtoms);
        for (int e = neighbours.NextMem(-1); e >= 0; e = neighbours.NextMem(e))
            m_aa.AddMembers(e, refs);
        for (int r = refs.NextMem(-1); r >= 0; r = refs.NextMem(r))
            m_aa.AddMembers(r, neighbours);
    }
}

vrAlf::vrAlf(const vrAlf& other, const vrAdj& adj, const vrMolecule* mol)
    : vrObject(other)
    , m_adj(&adj)
    , m_mol(mol)
    , m_numAtoms(other.m_numAtoms)
    , m_numBonds(other.m_numBonds)
    , m_expanded(other.m_expanded)
    , m_aa(other.m_aa)
    , m_ab(other.m_ab)
    , m_ba(other.m_ba)
    , m_baBuilt(other.m_baBuilt)
    , m_bb(other.m_bb)
    , m_bbBuilt(other.m_bbBuilt)
{
}

vrAlf::~vrAlf() = default;

vrSet vrAlf::Alpha_AA(const vrSet& atoms) const
{
    vrSet result(m_numAtoms);
    if (atoms.Count() > m_numAtoms / 2 && m_expanded) {
        // The expanded rows are symmetric: an atom is a neighbour of the set when its row meets it.
        for (int a = 0; a < m_numAtoms; ++a)
            if (m_aa[a].Intersects(atoms))
                result.SetMem(a);
        return result;
    }
    if (atoms.Count() > m_numAtoms / 2) {
        for (int a = 0; a < m_numAtoms; ++a) {
            const vrAdj::Atchs& list = m_adj->GetAtchs(a);
            for (int k = 0; k < list.Count(); ++k)
                if (atoms.IsMem(list.Atom(k))) {
                    result.SetMem(a);
                    break;
                }
        }
        return result;
    }
    for (int a = atoms.NextMem(-1); a >= 0 && a < m_numAtoms; a = atoms.NextMem(a))
        result += m_aa[a];
    return result;
}

vrSet vrAlf::Alpha_AB(const vrSet& atoms) const
{
    vrSet result(m_numBonds);
    if (atoms.Count() > m_numAtoms / 2 && m_expanded) {
        for (int b = 0; b < m_numBonds; ++b)
            if (AtomsOfBonds()[b].Intersects(atoms))
                result.SetMem(b);
        return result;
    }
    if (atoms.Count() > m_numAtoms / 2) {
        for (int b = 0; b < m_numBonds; ++b) {
            const vrBond* bond = m_mol->GetBond(b);
            if (bond && (atoms.IsMem(bond->GetAtom1()) || atoms.IsMem(bond->GetAtom2())))
                result.SetMem(b);
        }
        return result;
    }
    for (int a = atoms.NextMem(-1); a >= 0 && a < m_numAtoms; a = atoms.NextMem(a))
        result += m_ab[a];
    return result;
}

vrSet vrAlf::Alpha_BA(const vrSet& bonds) const
{
    vrSet result(m_numAtoms);
    for (int b = bonds.NextMem(-1); b >= 0 && b < m_numBonds; b = bonds.NextMem(b))
        if (const vrBond* bond = m_mol->GetBond(b)) {
            result.SetMem(bond->GetAtom1());
            result.SetMem(bond->GetAtom2());
        }
    return result;
}

vrSet vrAlf::Alpha_BB(const vrSet& bonds) const
{
    vrSet result(m_numBonds);
    for (int b = bonds.NextMem(-1); b >= 0 && b < m_numBonds; b = bonds.NextMem(b))
        result += BondsOfBonds()[b];
    return result;
}

vrSet vrAlf::Beta_BA(int bond) const
{
    if (bond < 0 || bond >= m_numBonds)
        return vrSet::kNullSet;
    vrSet result(m_numAtoms);
    const vrBond* b = m_mol->GetBond(bond);
    if (!b)
        return result;
    const int p = b->GetAtom1();
    const int q = b->GetAtom2();
    result += m_aa[p];
    result += m_aa[q];
    result.SetMem(p, false);
    result.SetMem(q, false);
    return result;
}

vrSet vrAlf::Beta_BA(const vrSet& bonds) const
{
    vrSet result(m_numAtoms);
    for (int b = bonds.NextMem(-1); b >= 0 && b < m_numBonds; b = bonds.NextMem(b))
        result += Beta_BA(b);
    return result;
}

vrSet vrAlf::Counted_Alpha_Priv(const vrSet& set, int min, int max, int n, const vrSetRows& alphaOfItem,
                                const vrSetRows& itemsOfMember)
{
    vrSet result(n);
    auto test = [&](int item) {
        if (item >= alphaOfItem.Count())
            return;
        const int shared = alphaOfItem[item].IntersectionSize(set);
        if (shared >= min && shared <= max)
            result.SetMem(item);
    };
    if (set.Count() > n / 2) {
        for (int i = 0; i < n; ++i)
            test(i);
        return result;
    }
    vrSet candidates(n);
    for (int m = set.NextMem(-1); m >= 0 && m < itemsOfMember.Count(); m = set.NextMem(m))
        candidates += itemsOfMember[m];
    for (int i = candidates.NextMem(-1); i >= 0 && i < n; i = candidates.NextMem(i))
        test(i);
    return result;
}
