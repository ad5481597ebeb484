// Candidate orientations and periphery sequences of fused ring systems.

#include "vrRingAlign.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

void vrMatrixTranslate(vrMatrix2D& m, double dx, double dy)
{
    m.e += dx;
    m.f += dy;
}

void vrMatrixRotate(vrMatrix2D& m, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const vrMatrix2D o = m;
    m.a = c * o.a - s * o.b;
    m.b = s * o.a + c * o.b;
    m.c = c * o.c - s * o.d;
    m.d = s * o.c + c * o.d;
    m.e = c * o.e - s * o.f;
    m.f = s * o.e + c * o.f;
}

void vrMatrixMirrorX(vrMatrix2D& m)
{
    m.a = -m.a;
    m.c = -m.c;
    m.e = -m.e;
}

void vrMatrixMirrorY(vrMatrix2D& m)
{
    m.b = -m.b;
    m.d = -m.d;
    m.f = -m.f;
}

void vrMatrixApply(const vrMatrix2D& m, double x, double y, double& outX, double& outY)
{
    outX = m.a * x + m.c * y + m.e;
    outY = m.b * x + m.d * y + m.f;
}

namespace {

const vrRingInfo& RingsOf(const vrMolecule& mol) { return *mol.GetRingInfo(vrRingInfo::kPerceiveAll); }

double AtomX(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetPos().x; }
double AtomY(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetPos().y; }

void Transformed(const vrMolecule& mol, const vrMatrix2D& m, int atom, double& x, double& y)
{
    vrMatrixApply(m, AtomX(mol, atom), AtomY(mol, atom), x, y);
}

int Mod(int i, int n) { return ((i % n) + n) % n; }

// Walks the atoms of the given bonds: from the lowest atom to its first unvisited neighbour
// (adjacency order) over such a bond, else on at the lowest unvisited atom.
std::vector<int32_t> PeripheryWalk(const vrAdj& adj, const vrSet& atoms, const vrSet& bonds)
{
    std::vector<int32_t> walk;
    // Every atom is visited once: the walk's room is made at once.
    walk.reserve(static_cast<size_t>(atoms.Count()));
    vrSet unvisited = atoms;
    int current = unvisited.NextMem(-1);
    while (current >= 0) {
        walk.push_back(current);
        unvisited.SetMem(current, false);
        const auto& atchs = adj.GetAtchs(current);
        int next = -1;
        for (int k = 0; k < atchs.Count() && next < 0; ++k)
            if (unvisited.IsMem(atchs.Atom(k)) && bonds.IsMem(atchs.Bond(k)))
                next = atchs.Atom(k);
        current = next >= 0 ? next : unvisited.NextMem(-1);
    }
    return walk;
}

vrSet AtomsOfBonds(const vrMolecule& mol, const vrSet& bonds)
{
    vrSet atoms(mol.GetNA());
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        atoms.SetMem(mol.GetBond(b)->GetAtom1());
        atoms.SetMem(mol.GetBond(b)->GetAtom2());
    }
    return atoms;
}

void BondMidpoint(const vrMolecule& mol, int bond, double& x, double& y)
{
    const vrBond* b = mol.GetBond(bond);
    x = (AtomX(mol, b->GetAtom1()) + AtomX(mol, b->GetAtom2())) / 2;
    y = (AtomY(mol, b->GetAtom1()) + AtomY(mol, b->GetAtom2())) / 2;
}

// A ring's bonds in walking order from its lowest bond at that bond's first atom.
std::vector<int> RingWalk(const vrMolecule& mol, const vrAdj& adj, const vrSet& ringBonds)
{
    std::vector<int> walk;
    walk.reserve(static_cast<size_t>(ringBonds.Count()));
    vrSet remaining = ringBonds;
    int bond = remaining.NextMem(-1);
    if (bond < 0)
        return walk;
    int atom = mol.GetBond(bond)->GetAtom1();
    while (bond >= 0) {
        walk.push_back(bond);
        remaining.SetMem(bond, false);
        const vrBond* b = mol.GetBond(bond);
        atom = b->GetAtom1() == atom ? b->GetAtom2() : b->GetAtom1();
        bond = -1;
        const auto& atchs = adj.GetAtchs(atom);
        for (int k = 0; k < atchs.Count() && bond < 0; ++k)
            if (remaining.IsMem(atchs.Bond(k)))
                bond = atchs.Bond(k);
    }
    return walk;
}

bool ShareAtom(const vrMolecule& mol, int b1, int b2)
{
    const vrBond* x = mol.GetBond(b1);
    const vrBond* y = mol.GetBond(b2);
    return x->GetAtom1() == y->GetAtom1() || x->GetAtom1() == y->GetAtom2() || x->GetAtom2() == y->GetAtom1() ||
        x->GetAtom2() == y->GetAtom2();
}

// The periphery begun at `atom` and run towards `next`, as OuterAtoms::SetStartAtom(atom, next)
// leaves a copy of it (unchanged when either is missing), written in one pass: the walk holds
// each atom once.
std::vector<int32_t> StartedAt(const std::vector<int32_t>& walk, int atom, int next)
{
    const auto i = std::find(walk.begin(), walk.end(), atom);
    const auto k = std::find(walk.begin(), walk.end(), next);
    if (i == walk.end() || k == walk.end())
        return walk;
    const int n = static_cast<int>(walk.size());
    const int at = static_cast<int>(i - walk.begin());
    std::vector<int32_t> out(walk.size());
    if (Mod(at - static_cast<int>(k - walk.begin()), n) <= n / 2) {
        // Reversed: the atom and those before it backwards, then the rest backwards.
        const auto past = std::reverse_copy(walk.begin(), i + 1, out.begin());
        std::reverse_copy(i + 1, walk.end(), past);
    } else {
        std::rotate_copy(walk.begin(), i, walk.end(), out.begin());
    }
    return out;
}

}  // namespace

// ---- OuterAtoms ----------------------------------------------------------------------------

OuterAtoms::OuterAtoms(const vrMolecule& mol)
{
    const vrRingInfo& info = RingsOf(mol);
    const int n = info.RingsOfType(vrRingInfo::kSSSRAndExtended).Count();
    vrSet bonds(mol.GetNB());
    for (int r = 0; r < n && r < info.GetNumRings(); ++r)
        bonds ^= info.GetRing(r).bonds;
    atoms = PeripheryWalk(*mol.GetAdjInfo(), AtomsOfBonds(mol, bonds), bonds);
}

OuterAtoms::OuterAtoms(std::vector<int32_t> sequence, std::vector<int> chain, const vrMatrix2D& transform)
    : atoms(std::move(sequence))
    , chainBonds(std::move(chain))
    , matrix(transform)
{
}

int OuterAtoms::operator[](int position) const
{
    if (position < 0 || position >= Size())
        return noAtom;
    return atoms[static_cast<size_t>(position)];
}

int OuterAtoms::FindAtom(int atom) const
{
    auto it = std::find(atoms.begin(), atoms.end(), atom);
    return it == atoms.end() ? -1 : static_cast<int>(it - atoms.begin());
}

bool OuterAtoms::SetStartAtom(int atom)
{
    const int i = FindAtom(atom);
    if (i > 0)
        std::rotate(atoms.begin(), atoms.begin() + i, atoms.end());
    return true;
}

bool OuterAtoms::SetStartAtom(int atom, int next)
{
    const int i = FindAtom(atom);
    const int k = FindAtom(next);
    if (i < 0 || k < 0)
        return false;
    const int n = Size();
    if (Mod(i - k, n) <= n / 2)
        std::reverse(atoms.begin(), atoms.end());
    return SetStartAtom(atom);
}

// ---- OuterAtomsList: the system and its rings ------------------------------------------------

OuterAtomsList::OuterAtomsList(const vrMolecule& mol, int block, const vrSet* rings, bool ignoreSmallRings)
    : molecule(mol)
    , ringBlock(block)
    , m_rings(&RingsOf(mol))
    , m_adj(mol.GetAdjInfo())
{
    const vrRingInfo& info = RingInfo();
    const vrSet blockAtoms = info.GetRBlocksAtoms(block);
    const vrSet blockBonds = info.GetRBlocksBonds(block);
    if (!rings) {
        systemAtoms = blockAtoms;
        systemBonds = blockBonds;
        systemRings = info.GetRBlocksRings(block, vrRingInfo::kSSSRAndExtended);
    } else {
        systemRings = *rings;
        const vrSet ringBonds = info.GetBonds(*rings);
        const vrSet ringAtoms = info.GetAtoms(*rings);
        systemBonds = blockBonds & ringBonds;
        systemAtoms = blockAtoms & ringAtoms;
    }
    if (ignoreSmallRings)
        IgnoreSmallRingsIfPossible();
}

const vrRingInfo& OuterAtomsList::RingInfo() const { return *m_rings; }

vrSet OuterAtomsList::GetBondsRings(int bond) const
{
    const vrRingInfo& info = RingInfo();
    // Perceived rings are found through the ring perception's index of each bond's rings.
    if (info.PerceivedRings().Contains(systemRings))
        return info.GetBondsRings(bond, vrRingInfo::kSSSRAndExtended) & systemRings;
    vrSet out(info.GetNumRings());
    for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r))
        if (r < info.GetNumRings() && info.GetRing(r).bonds.IsMem(bond))
            out.SetMem(r);
    return out;
}

vrSet OuterAtomsList::GetBondsRings(const vrSet& bonds) const
{
    // One pass over the system's rings rather than one per bond.
    const vrRingInfo& info = RingInfo();
    vrSet out(info.GetNumRings());
    for (int r = systemRings.NextMem(-1); r >= 0 && r < info.GetNumRings(); r = systemRings.NextMem(r))
        if (info.GetRing(r).bonds.Intersects(bonds))
            out.SetMem(r);
    return out;
}

vrSet OuterAtomsList::GetAtomsRings(int atom) const
{
    const vrRingInfo& info = RingInfo();
    vrSet out(info.GetNumRings());
    for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r))
        if (r < info.GetNumRings() && info.GetRing(r).atoms.IsMem(atom))
            out.SetMem(r);
    return out;
}

vrSet OuterAtomsList::GetAtomsRings(const vrSet& atoms) const
{
    const vrRingInfo& info = RingInfo();
    vrSet out(info.GetNumRings());
    for (int r = systemRings.NextMem(-1); r >= 0 && r < info.GetNumRings(); r = systemRings.NextMem(r))
        if (info.GetRing(r).atoms.Intersects(atoms))
            out.SetMem(r);
    return out;
}

bool OuterAtomsList::IsFusionAtom(int atom) const
{
    if (atom < 0 || atom >= molecule.GetNA())
        return false;
    // Asked for every periphery step of every candidate: counts up to two system rings through
    // the atom's bonds without building sets.
    const vrRingInfo& info = RingInfo();
    const auto& atchs = m_adj->GetAtchs(atom);
    int rings = 0;
    for (int r = systemRings.NextMem(-1); r >= 0 && r < info.GetNumRings(); r = systemRings.NextMem(r)) {
        const vrSet& ringBonds = info.GetRing(r).bonds;
        for (int k = 0; k < atchs.Count(); ++k)
            if (ringBonds.IsMem(atchs.Bond(k))) {
                if (++rings > 1)
                    return true;
                break;
            }
    }
    return false;
}

std::vector<int> OuterAtomsList::SystemNeighbours(int atom) const
{
    std::vector<int> out;
    const auto& atchs = m_adj->GetAtchs(atom);
    for (int k = 0; k < atchs.Count(); ++k)
        if (systemAtoms.IsMem(atchs.Atom(k)))
            out.push_back(atchs.Atom(k));
    return out;
}

void OuterAtomsList::IgnoreSmallRingsIfPossible()
{
    if (systemRings.Count() < 3)
        return;
    const vrRingInfo& info = RingInfo();
    vrSet rings(systemRings.Size()), bonds(molecule.GetNB()), atoms(molecule.GetNA());
    for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r)) {
        const auto& ring = info.GetRing(r);
        if (ring.Size() > 4)
            continue;
        int shared = -1, count = 0;
        for (int b = ring.bonds.NextMem(-1); b >= 0; b = ring.bonds.NextMem(b))
            if (GetBondsRings(b).Count() != 1) {
                shared = b;
                ++count;
            }
        if (count != 1)
            continue;
        rings.SetMem(r);
        vrSet ringBonds = ring.bonds;
        ringBonds.SetMem(shared, false);
        bonds += ringBonds;
        vrSet ringAtoms = ring.atoms;
        ringAtoms.SetMem(molecule.GetBond(shared)->GetAtom1(), false);
        ringAtoms.SetMem(molecule.GetBond(shared)->GetAtom2(), false);
        atoms += ringAtoms;
    }
    if (systemRings.Count() - rings.Count() < 2)
        return;
    systemRings -= rings;
    systemBonds -= bonds;
    systemAtoms -= atoms;
}

// ---- Longest chains of rings -------------------------------------------------------------------

void vrGetLongestChainOfRings(const vrMolecule& mol, const vrSet& rings, vrSet& atoms, vrSet& bonds,
                              std::vector<std::vector<int>>& chains)
{
    const vrRingInfo& info = RingsOf(mol);
    const vrAdj& adj = *mol.GetAdjInfo();
    vrSet periphery(mol.GetNB()), all(mol.GetNB());
    for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
        periphery ^= info.GetRing(r).bonds;
        all += info.GetRing(r).bonds;
    }
    const vrSet fusion = all - periphery;
    bonds = periphery;
    bonds.Resize(mol.GetNB());
    if (fusion.IsEmpty())
        return;
    atoms = AtomsOfBonds(mol, periphery);
    if (atoms.Count() < 4)
        return;

    std::vector<std::vector<int>> found;
    if (rings.Count() == 2) {
        for (int b = fusion.NextMem(-1); b >= 0; b = fusion.NextMem(b))
            found.push_back({b});
    } else {
        std::multimap<int, int> partners;
        vrSet started(mol.GetNB());
        for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
            const std::vector<int> s = RingWalk(mol, adj, info.GetRing(r).bonds);
            const int o = static_cast<int>(s.size());
            if (o == 0)
                continue;
            const int half = o / 2, t = (o - 2) / 2, u = 2 - (t % 2), B = (t - u) / 2;
            // An odd ring's pair is judged walking from either of its bonds: the walk's direction
            // follows the atom order, the row of rings must not.
            auto acceptedFrom = [&](int from, int step) {
                if (!fusion.IsMem(s[static_cast<size_t>(Mod(from + step, o))]))
                    return true;
                for (int j = 1; j <= u; ++j)
                    if (fusion.IsMem(s[static_cast<size_t>(Mod(from + step * (B + j), o))]))
                        return false;
                return true;
            };
            for (int i = 0; i < o; ++i) {
                const int bond = s[static_cast<size_t>(i)];
                if (!fusion.IsMem(bond))
                    continue;
                const int partner = s[static_cast<size_t>((i + half) % o)];
                bool accepted = fusion.IsMem(partner) && partner != bond;
                if (accepted && o % 2 == 1)
                    accepted = acceptedFrom(i, 1) || acceptedFrom(i + half, -1);
                if (accepted) {
                    // An even ring meets each pair from both of its bonds: a pair listed twice
                    // would double the chains at every pass and cut long rows short.
                    const auto listed = partners.equal_range(bond);
                    const bool known = std::any_of(listed.first, listed.second,
                                                   [&](const auto& entry) { return entry.second == partner; });
                    if (!known) {
                        partners.emplace(bond, partner);
                        partners.emplace(partner, bond);
                    }
                } else if (!started.IsMem(bond)) {
                    started.SetMem(bond);
                    found.push_back({bond});
                }
            }
        }
        const int ringBonds = all.Count();
        bool changed = true;
        for (int pass = 0; changed && pass < OuterAtomsList::kMaxPasses &&
             static_cast<int>(found.size()) <= OuterAtomsList::kMaxChains;
             ++pass) {
            changed = false;
            std::vector<std::vector<int>> next;
            for (const auto& chain : found) {
                bool extended = false;
                const int last = chain.back();
                const int before = chain.size() > 1 ? chain[chain.size() - 2] : -1;
                auto range = partners.equal_range(last);
                for (auto it = range.first; it != range.second; ++it) {
                    const int p = it->second;
                    if (before >= 0 && (p == before || ShareAtom(mol, p, before)))
                        continue;
                    if (ringBonds < static_cast<int>(chain.size()) + 1)
                        continue;
                    auto longer = chain;
                    longer.push_back(p);
                    next.push_back(std::move(longer));
                    extended = true;
                }
                if (extended)
                    changed = true;
                else
                    next.push_back(chain);
                if (static_cast<int>(next.size()) > OuterAtomsList::kMaxChains)
                    break;
            }
            found = std::move(next);
        }
    }
    size_t longest = 0;
    for (const auto& c : found)
        longest = std::max(longest, c.size());
    // The longest are kept in place, in their order, rather than moved to a list of their own.
    found.erase(std::remove_if(found.begin(), found.end(), [longest](const auto& c) { return c.size() != longest; }),
                found.end());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (chains.empty()) {
        chains = std::move(found);
        return;
    }
    for (auto& c : found)
        chains.push_back(std::move(c));
}

// ---- Orientations ------------------------------------------------------------------------------

int OuterAtomsList::FindTopRightRing(const vrSet& row, const vrSet& available, std::vector<double>& cx,
                                     std::vector<double>& cy, bool firstCall) const
{
    if (row.IsEmpty())
        return -1;
    if (available.Count() == 1)
        return available.NextMem(-1);
    int minRing = -1, maxRing = -1;
    for (int r = row.NextMem(-1); r >= 0; r = row.NextMem(r)) {
        if (minRing < 0 || cx[static_cast<size_t>(r)] < cx[static_cast<size_t>(minRing)])
            minRing = r;
        if (maxRing < 0 || cx[static_cast<size_t>(r)] > cx[static_cast<size_t>(maxRing)])
            maxRing = r;
    }
    if (row.Count() == available.Count())
        return maxRing;
    if (!firstCall && cy[static_cast<size_t>(minRing)] != cy[static_cast<size_t>(maxRing)]) {
        const double angle = -std::atan2(cy[static_cast<size_t>(maxRing)] - cy[static_cast<size_t>(minRing)],
                                         cx[static_cast<size_t>(maxRing)] - cx[static_cast<size_t>(minRing)]);
        const double c = std::cos(angle), s = std::sin(angle);
        for (size_t i = 0; i < cx.size(); ++i) {
            const double x = cx[i], y = cy[i];
            cx[i] = c * x - s * y;
            cy[i] = s * x + c * y;
        }
    }
    const vrRingInfo& info = RingInfo();
    const vrSet rowBonds = info.GetBonds(row);
    double meanY = 0;
    for (int r = row.NextMem(-1); r >= 0; r = row.NextMem(r))
        meanY += cy[static_cast<size_t>(r)];
    meanY /= row.Count();
    vrSet rest = available - row;
    vrSet touching(available.Size());
    const double minX = cx[static_cast<size_t>(minRing)];
    // The rings beside the row, through the index of each bond's rings when every one is a
    // perceived ring: testing every ring at every step of a long chain of rings costs its square.
    vrSet beside = available;
    if (info.PerceivedRings().Contains(available)) {
        beside.EmptyAndResize(available.Size());
        for (int b = rowBonds.NextMem(-1); b >= 0; b = rowBonds.NextMem(b))
            beside += info.GetBondsRings(b, vrRingInfo::kSSSRAndExtended);
        beside &= available;
    }
    for (int r = beside.NextMem(-1); r >= 0; r = beside.NextMem(r)) {
        if (row.IsMem(r) || !info.GetRing(r).bonds.Intersects(rowBonds))
            continue;
        touching.SetMem(r);
        const double x = cx[static_cast<size_t>(r)], y = cy[static_cast<size_t>(r)];
        if (y < meanY - 0.15)
            rest.SetMem(r, false);
        else if (firstCall ? x < -0.15 : (x < minX - 0.15 && y < meanY + 0.15))
            rest.SetMem(r, false);
    }
    touching &= rest;
    if (touching.IsEmpty())
        return maxRing;
    return FindTopRightRing(touching, rest, cx, cy, false);
}

void OuterAtomsList::GetAllOuterAtomsFromLongestChainsOfRings()
{
    const vrRingInfo& info = RingInfo();
    const vrAdj& adj = *m_adj;
    vrSet periphery(molecule.GetNA()), peripheryBonds(molecule.GetNB());
    std::vector<std::vector<int>> chains;
    vrGetLongestChainOfRings(molecule, systemRings, periphery, peripheryBonds, chains);
    if (chains.empty() || static_cast<int>(chains.size()) > kMaxChains)
        return;
    const std::vector<int32_t> W = PeripheryWalk(adj, periphery, peripheryBonds);
    const int n = static_cast<int>(W.size());
    const int ringCount = systemRings.Count();

    if (chains.size() == 1 && chains[0].size() == 1) {
        const int fusion = chains[0][0];
        const int f1 = std::min(molecule.GetBond(fusion)->GetAtom1(), molecule.GetBond(fusion)->GetAtom2());
        const int f2 = std::max(molecule.GetBond(fusion)->GetAtom1(), molecule.GetBond(fusion)->GetAtom2());
        // Each fusion atom gives about two candidates: room for them is made at once.
        candidates.reserve(candidates.size() + 4);
        for (int I : {f1, f2}) {
            const int R = I == f1 ? f2 : f1;
            const double mx = (AtomX(molecule, I) + AtomX(molecule, R)) / 2;
            const double my = (AtomY(molecule, I) + AtomY(molecule, R)) / 2;
            // The fusion bond upright about its midpoint depends on I alone, and each start
            // atom only chooses whether it is turned half round: the two finished transforms
            // are worked out once, when first wanted.
            vrMatrix2D upright;
            vrMatrixTranslate(upright, -mx, -my);
            vrMatrixRotate(
                upright,
                std::numbers::pi / 2 -
                    std::atan2(AtomY(molecule, I) - AtomY(molecule, R), AtomX(molecule, I) - AtomX(molecule, R)));
            double uix, uiy;
            Transformed(molecule, upright, I, uix, uiy);
            vrMatrix2D finished[2];
            bool known[2] = {false, false};
            const auto finish = [&](bool turned) -> const vrMatrix2D& {
                vrMatrix2D& m = finished[turned ? 1 : 0];
                if (known[turned ? 1 : 0])
                    return m;
                known[turned ? 1 : 0] = true;
                m = upright;
                if (turned)
                    vrMatrixRotate(m, std::numbers::pi);
                double ix, iy, rx, ry;
                Transformed(molecule, m, I, ix, iy);
                Transformed(molecule, m, R, rx, ry);
                if (iy < ry)
                    vrMatrixMirrorY(m);
                vrMatrixTranslate(m, mx, my);
                return m;
            };
            const auto& atI = adj.GetAtchs(I);
            for (int k = 0; k < atI.Count(); ++k) {
                const int S = atI.Atom(k);
                if (S == f1 || S == f2 || !periphery.IsMem(S))
                    continue;
                const auto& atS = adj.GetAtchs(S);
                for (int q = 0; q < atS.Count(); ++q) {
                    const int Q = atS.Atom(q);
                    if (Q == I || !periphery.IsMem(Q))
                        continue;
                    double sx, sy;
                    Transformed(molecule, upright, S, sx, sy);
                    candidates.emplace_back(StartedAt(W, S, Q), chains[0], finish(sx < uix));
                }
            }
        }
        return;
    }

    // Ring centres, indexed by ring.
    const size_t numRings = static_cast<size_t>(info.GetNumRings());
    std::vector<double> centreX(numRings, 0.0), centreY(numRings, 0.0);
    for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r)) {
        const vrSet& atoms = info.GetRing(r).atoms;
        double sx = 0, sy = 0;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            sx += AtomX(molecule, a);
            sy += AtomY(molecule, a);
        }
        const int count = std::max(1, atoms.Count());
        centreX[static_cast<size_t>(r)] = sx / count;
        centreY[static_cast<size_t>(r)] = sy / count;
    }
    auto transformCentres = [&](const vrMatrix2D& m, std::vector<double>& tx, std::vector<double>& ty) {
        tx.assign(numRings, 0.0);
        ty.assign(numRings, 0.0);
        for (size_t r = 0; r < numRings; ++r)
            vrMatrixApply(m, centreX[r], centreY[r], tx[r], ty[r]);
    };
    auto transformedMidpoint = [&](const vrMatrix2D& m, int bond, double& x, double& y) {
        double px, py;
        BondMidpoint(molecule, bond, px, py);
        vrMatrixApply(m, px, py, x, y);
    };

    // Every periphery step of every orientation asks about the same atoms: each is asked once.
    std::vector<signed char> fusionKnown(static_cast<size_t>(molecule.GetNA()), -1);
    auto isFusion = [&](int atom) {
        if (atom < 0 || atom >= molecule.GetNA())
            return false;
        signed char& known = fusionKnown[static_cast<size_t>(atom)];
        if (known < 0)
            known = IsFusionAtom(atom) ? 1 : 0;
        return known == 1;
    };
    // Centre buffers reused by every orientation of every chain.
    std::vector<double> tx, ty;

    int bestUpperRight = 0, bestUpper = 0;
    for (const auto& chain : chains) {
        const int nb = static_cast<int>(chain.size());
        vrSet chainBondSet(molecule.GetNB());
        for (int b : chain)
            chainBondSet.SetMem(b);
        vrSet chainRings(static_cast<int>(numRings));
        for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r))
            if (info.GetRing(r).bonds.Intersects(chainBondSet))
                chainRings.SetMem(r);
        const bool chainHoldsAll = nb + 1 == ringCount;

        double m0x, m0y;
        BondMidpoint(molecule, chain[0], m0x, m0y);
        vrMatrix2D frame;
        vrMatrixTranslate(frame, -m0x, -m0y);
        if (nb == 1) {
            const vrBond* b = molecule.GetBond(chain[0]);
            const double xa = AtomX(molecule, b->GetAtom1()), ya = AtomY(molecule, b->GetAtom1());
            const double xb = AtomX(molecule, b->GetAtom2()), yb = AtomY(molecule, b->GetAtom2());
            const double angle = xb == xa ? std::numbers::pi / 2 : std::atan((yb - ya) / (xb - xa));
            const double r = std::numbers::pi / 2 - angle;
            if (std::fabs(r) > 0.01)
                vrMatrixRotate(frame, r);
        } else {
            double lx, ly;
            BondMidpoint(molecule, chain.back(), lx, ly);
            const double angle = std::atan2(ly - m0y, lx - m0x);
            if (std::fabs(angle) > 0.01)
                vrMatrixRotate(frame, -angle);
        }
        {
            transformCentres(frame, tx, ty);
            int left = -1, right = -1;
            for (int r = chainRings.NextMem(-1); r >= 0; r = chainRings.NextMem(r)) {
                if (left < 0 || tx[static_cast<size_t>(r)] < tx[static_cast<size_t>(left)])
                    left = r;
                if (right < 0 || tx[static_cast<size_t>(r)] > tx[static_cast<size_t>(right)])
                    right = r;
            }
            if (left >= 0 && info.GetRing(left).Size() != 6 && info.GetRing(right).Size() != 6) {
                const double level = std::atan2(ty[static_cast<size_t>(right)] - ty[static_cast<size_t>(left)],
                                                tx[static_cast<size_t>(right)] - tx[static_cast<size_t>(left)]);
                if (std::fabs(level) > 0.01)
                    vrMatrixRotate(frame, -level);
            }
        }
        {
            const vrBond* first = molecule.GetBond(chain[0]);
            double x1, y1, x2, y2;
            Transformed(molecule, frame, first->GetAtom1(), x1, y1);
            if (x1 < -0.15)
                vrMatrixMirrorX(frame);
            Transformed(molecule, frame, first->GetAtom1(), x1, y1);
            Transformed(molecule, frame, first->GetAtom2(), x2, y2);
            vrMatrixTranslate(frame, 0, -(y1 + y2) / 2);
            const int k = nb / 2;
            double cx, cy;
            transformedMidpoint(frame, chain[static_cast<size_t>(k)], cx, cy);
            if (nb % 2 == 0) {
                double px, py;
                transformedMidpoint(frame, chain[static_cast<size_t>(k - 1)], px, py);
                cx = (cx + px) / 2;
            }
            vrMatrixTranslate(frame, -cx, 0);
        }

        // The row's four mirror images: numbering takes those with the most rings above the row
        // and right of its middle, then the most above it (phenanthrene's third ring up and right).
        for (int j = 0; j < 4; ++j) {
            if (j == 1 || j == 3)
                vrMatrixMirrorY(frame);
            if (j == 2)
                vrMatrixMirrorX(frame);
            transformCentres(frame, tx, ty);
            int upper = 0, upperRight = 0;
            for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r)) {
                if (info.GetRing(r).bonds.Intersects(chainBondSet) || ty[static_cast<size_t>(r)] < -0.15)
                    continue;
                ++upper;
                if (tx[static_cast<size_t>(r)] >= -0.15)
                    ++upperRight;
            }
            bool better = false;
            if (upperRight > bestUpperRight || (upperRight == bestUpperRight && upper > bestUpper)) {
                better = true;
                bestUpperRight = upperRight;
                bestUpper = upper;
            } else if (upperRight == bestUpperRight) {
                if (upperRight == 0 && !chainHoldsAll)
                    continue;
            } else {
                continue;
            }

            // The search may rotate the centres: they are recomputed for the next orientation.
            const int top = FindTopRightRing(chainRings, systemRings, tx, ty, true);
            if (!chainHoldsAll && top >= 0 && info.GetRing(top).bonds.Intersects(chainBondSet))
                continue;
            if (better)
                candidates.clear();
            vrSet S(molecule.GetNA());
            if (top >= 0)
                S = info.GetRing(top).atoms & periphery;
            if (S.IsEmpty()) {
                candidates.clear();
                return;
            }
            int start = -1;
            double startY = 0;
            for (int a = S.NextMem(-1); a >= 0; a = S.NextMem(a)) {
                double x, y;
                Transformed(molecule, frame, a, x, y);
                if (start < 0 || y > startY + 0.15) {
                    start = a;
                    startY = y;
                }
            }
            int t = static_cast<int>(std::find(W.begin(), W.end(), start) - W.begin());
            auto at = [&](int i) { return static_cast<int>(W[static_cast<size_t>(Mod(i, n))]); };
            auto xOf = [&](int atom) {
                double x, y;
                Transformed(molecule, frame, atom, x, y);
                return x;
            };
            // From the ring's highest atom to the first atom beside a fusion atom: numbering starts
            // there and runs away from the fusion atom, as naphthalene's C1 lies beside C8a.
            const int dir = xOf(at(t - 1)) < xOf(at(t + 1)) ? -1 : 1;
            for (int guard = 0; guard < n && S.IsMem(at(t)) && !isFusion(at(t)); ++guard)
                t += dir;
            int first = -1, next = -1;
            if (isFusion(at(t))) {
                t -= dir;
                if (!isFusion(at(t))) {
                    first = at(t);
                    next = at(t - dir);
                } else {
                    t += dir;
                    for (int guard = 0; guard < n; ++guard) {
                        t += dir;
                        if (!isFusion(at(t))) {
                            first = at(t);
                            next = at(t + dir);
                            break;
                        }
                    }
                    if (first < 0)
                        continue;
                }
            } else {
                first = at(t);
                next = at(t - dir);
            }

            vrMatrix2D m = frame;
            if (nb > 1) {
                double fx, fy, lx, ly;
                transformedMidpoint(m, chain.front(), fx, fy);
                transformedMidpoint(m, chain.back(), lx, ly);
                double dx = lx - fx, dy = ly - fy;
                if (dx < 0) {
                    dx = -dx;
                    dy = -dy;
                }
                vrMatrixRotate(m, -std::atan2(dy, dx));
            }
            candidates.emplace_back(StartedAt(W, first, next), chain, m);
        }
    }
}

void OuterAtomsList::Sort()
{
    // A stable sort has one result: a few candidates are put in order in place, without the
    // buffer the library sort takes.
    constexpr size_t kInPlaceUpTo = 16;
    if (candidates.size() < 2)
        return;
    if (candidates.size() > kInPlaceUpTo) {
        std::stable_sort(candidates.begin(), candidates.end());
        return;
    }
    for (size_t i = 1; i < candidates.size(); ++i) {
        if (!(candidates[i] < candidates[i - 1]))
            continue;
        OuterAtoms moving = std::move(candidates[i]);
        size_t j = i;
        do {
            candidates[j] = std::move(candidates[j - 1]);
            --j;
        } while (j > 0 && moving < candidates[j - 1]);
        candidates[j] = std::move(moving);
    }
}

void OuterAtomsList::RemoveDuplicates()
{
    // In place: a copied candidate costs two allocations.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
}
