// Overlap repair: the entry, the worst-contact search, the worker's set-up, the path between
// the two atoms of a contact and its middle-out orders, the passes of moves on one contact and
// the rule that keeps or undoes a trial.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "sdgFixOverlap.h"
#include "vrAngle.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Left squared, since callers compare distances with each other or with a squared limit.
double DistSq(const vrPoint2D& p, const vrPoint2D& q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); }

vrPoint2D XY(const vrMolecule& mol, int atom)
{
    const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
    return vrPoint2D(p.x, p.y);
}

char Letter(bool b) { return b ? 'T' : 'F'; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contacts

bool OverlapPacket::operator>(const OverlapPacket& other) const
{
    // A contact that intersects ranks above one that does not, whatever their potentials.
    if (intersects != other.intersects)
        return intersects;
    // Potentials within 0.001 count as equal, so 3.0004 against 3.0000 is decided by the keys that
    // follow.
    if (std::fabs(potent - other.potent) > 0.001)
        return potent > other.potent;
    if (rblock1 != other.rblock1)
        return rblock1 > other.rblock1;
    if (rblock2 != other.rblock2)
        return rblock2 > other.rblock2;
    // The last key compares the lower ids, the larger ranking first: a contact of 5 and 6 comes
    // before one of 3 and 9.
    return std::min(id1, id2) > std::min(other.id1, other.id2);
}

// Reduces a contact between atoms or bonds to two atoms whose connecting path can be worked on.
// For a bond it prefers the end farther away along the graph, so that the bond itself lies on the
// path, and falls back on distances in the drawing when the graph does not decide.
void SDG::OverlapRepresentatives(const OverlapPacket& packet, int& a1, int& a2) const
{
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    auto pathOf = [&](int from, int to) {
        // The two atom numbers are packed into one key, from in the upper half. The direction
        // matters, because the stored second and next-to-last atoms change places when the path is
        // reversed.
        const std::uint64_t key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
        const auto known = m_pathEnds.find(key);
        if (known != m_pathEnds.end())
            return known->second;
        thread_local std::vector<int> path;
        m_adj->FindPath_AA(from, to, path, nullptr);
        PathEnds ends;
        ends.size = path.size();
        if (path.size() >= 2) {
            ends.second = path[1];
            ends.beforeLast = path[path.size() - 2];
        }
        m_pathEnds.emplace(key, ends);
        return ends;
    };
    if (packet.type == OverlapPacket::kAtomAtom) {
        a1 = packet.id1;
        a2 = packet.id2;
    } else if (packet.type == OverlapPacket::kAtomBond) {
        const int atom = packet.id1;
        const vrBond* bond = m_mol->GetBond(packet.id2);
        const int x = bond->GetAtom1();
        const int y = bond->GetAtom2();
        const PathEnds p = pathOf(atom, x);
        int partner = y;
        // Fewer than three atoms on the path means that the atom is x itself, is bonded to x, or
        // is not connected to it; y is then taken.
        if (p.size < 3) {
            partner = y;
        } else if (!ringBonds.IsMem(packet.id2)) {
            // The bond end farther from the atom along the graph.
            partner = p.beforeLast == y ? x : y;
        } else {
            // Round a ring, the path to one end need not pass through the other, so both lengths
            // are compared. Paths of 5 atoms to x and 6 to y choose y; equal lengths leave the
            // choice to the nearer end in the drawing.
            const PathEnds q = pathOf(atom, y);
            if (q.size > p.size)
                partner = y;
            else if (q.size < p.size)
                partner = x;
            else {
                const vrPoint2D pa = XY(*m_mol, atom);
                partner = DistSq(pa, XY(*m_mol, x)) < DistSq(pa, XY(*m_mol, y)) ? x : y;
            }
        }
        a1 = atom;
        a2 = partner;
    } else {
        const vrBond* b1 = m_mol->GetBond(packet.id1);
        const vrBond* b2 = m_mol->GetBond(packet.id2);
        const int u[2] = {b1->GetAtom1(), b1->GetAtom2()};
        const int w[2] = {b2->GetAtom1(), b2->GetAtom2()};
        int cu = u[0];
        int cw = w[0];
        // A negative value marks that no pair of ends has been measured yet.
        double best = -1.0;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                const double d = DistSq(XY(*m_mol, u[i]), XY(*m_mol, w[j]));
                if (best < 0.0 || d < best) {
                    best = d;
                    cu = u[i];
                    cw = w[j];
                }
            }
        if (cu == cw) {
            // Two bonds sharing an atom: their far ends.
            a1 = cu == u[0] ? u[1] : u[0];
            a2 = cw == w[0] ? w[1] : w[0];
        } else if (m_bndLen_F > 0.0 && best / (m_bndLen_F * m_bndLen_F) <= 0.0625) {
            // The limit of 0.0625 is a quarter squared: two ends closer than a quarter of a bond
            // length, or just at it, stand for the contact themselves.
            a1 = cu;
            a2 = cw;
        } else {
            const PathEnds p = pathOf(u[0], w[0]);
            if (p.size < 3) {
                a1 = u[1];
                a2 = w[1];
            } else {
                int pickU = -1;
                int pickW = -1;
                if (!ringBonds.IsMem(packet.id1)) {
                    // When the path from u[0] runs through u[1], u[0] is the far end; otherwise
                    // u[1] is.
                    pickU = p.second == u[1] ? u[0] : u[1];
                } else {
                    const size_t other = pathOf(u[1], w[0]).size;
                    // For a ring bond the end with the longer path wins; -1 means that both are
                    // equally far and the choice is still open.
                    pickU = other > p.size ? u[1] : other < p.size ? u[0] : -1;
                }
                if (!ringBonds.IsMem(packet.id2)) {
                    pickW = p.beforeLast == w[1] ? w[0] : w[1];
                } else {
                    const size_t other = pathOf(u[0], w[1]).size;
                    pickW = other > p.size ? w[1] : other < p.size ? w[0] : -1;
                }
                // With both bonds undecided the closest ends found above are used. With one
                // decided, the other bond gives the end nearer to it.
                if (pickU < 0 && pickW < 0) {
                    pickU = cu;
                    pickW = cw;
                } else if (pickW < 0) {
                    const vrPoint2D q = XY(*m_mol, pickU);
                    pickW = DistSq(q, XY(*m_mol, w[0])) < DistSq(q, XY(*m_mol, w[1])) ? w[0] : w[1];
                } else if (pickU < 0) {
                    const vrPoint2D q = XY(*m_mol, pickW);
                    pickU = DistSq(q, XY(*m_mol, u[0])) < DistSq(q, XY(*m_mol, u[1])) ? u[0] : u[1];
                }
                a1 = pickU;
                a2 = pickW;
            }
        }
    }
    // The lower atom number goes first. The record of tried pairs is keyed in the same way, so a
    // pair would be missed there without this.
    if (a1 > a2)
        std::swap(a1, a2);
}

// Looks for the worst contact among the placed atoms that has not been tried. False can mean that
// there is no contact, that those left were tried already, or that time is up. Without out1 it
// merely tells whether there is a contact, tried or not.
bool SDG::TreatableOverlap(const vrSet& setA, const vrSet& setB, int& nOverlaps,
                           const std::map<int, std::set<int>>* tried, double* potential, int* out1, int* out2,
                           OverlapPacket* packet) const
{
    const vrSet a = setA & m_asAlreadyPlaced_F;
    // One set against itself is intersected once.
    const bool one = &setA == &setB;
    const vrSet b = one ? vrSet() : setB & m_asAlreadyPlaced_F;
    // The list is the state's, so that its room grows once per run rather than once per call.
    std::vector<OverlapPacket>& list = m_overlapList;
    list.clear();
    const double value = Red_Potent(a, one ? a : b, nOverlaps, 0.5, &list);
    // Written before the early returns and before tried pairs are passed over, so Judge gets the
    // full potential even when the answer is false.
    if (potential)
        *potential = value;
    if (!out1)
        return !list.empty();
    if (TimeLimitExceeded())
        return false;
    // Worst first; contacts that rank equal stay in the order in which they were found.
    std::stable_sort(list.begin(), list.end(), [](const OverlapPacket& p, const OverlapPacket& q) { return p > q; });
    for (const OverlapPacket& p : list) {
        int r1 = -1;
        int r2 = -1;
        OverlapRepresentatives(p, r1, r2);
        if (tried) {
            const auto it = tried->find(r1);
            if (it != tried->end() && it->second.count(r2))
                continue;
        }
        *out1 = r1;
        if (out2)
            *out2 = r2;
        if (packet)
            *packet = p;
        return true;
    }
    return false;
}

// The two atom arguments choose the scope. With both -1, the contacts within atoms are treated;
// with a alone, those between a and the others; with both given, that one pair is worked on
// without a search. Nothing is done when time is already up.
void SDG::Fix_Overlap(int a, int b, const vrSet& atoms, const vrSet& alsoMovable, bool quick)
{
    if ((s_dbgFlags & kDbgNoOverlapFix) || TimeLimitExceeded() || mf_polygonsOnly)
        return;
    // Most drawings have no contact to treat: the worker is set up only when there is one, and
    // takes over the contact found (nothing has been tried yet, so none is passed over).
    CFixO::Contact first;
    bool found = true;
    if (b == -1) {
        // Only the contacts are read here, neither the potential nor the count.
        struct ContactsOnly {
            // The flag is lowered by the destructor, so also when the search throws. It has to be
            // down again before the worker starts, because Judge compares potentials.
            bool& flag;
            explicit ContactsOnly(bool& f)
                : flag(f)
            {
                flag = true;
            }
            ~ContactsOnly() { flag = false; }
        } contactsOnly(mf_contactsOnly);
        int count = 0;
        if (a == -1) {
            found = TreatableOverlap(atoms, atoms, count, nullptr, nullptr, &first.a1, &first.a2, &first.packet);
        } else {
            vrSet one(m_nAtoms);
            one.SetMem(a);
            vrSet rest = atoms;
            rest.Resize(m_nAtoms);
            // The atom is taken out of the other set, so that it is not compared with itself.
            rest.SetMem(a, false);
            found = TreatableOverlap(one, rest, count, nullptr, nullptr, &first.a1, &first.a2, &first.packet);
        }
    }
    if (found) {
        CFixO fix(*this, atoms, alsoMovable, m_asFrozen_F, m_bsFrozen_F, quick);
        fix.Execute(a, b, atoms, b == -1 ? &first : nullptr);
        m_asMovedByOverlapFix_W += fix.m_asMoved;
    }
    if (s_dbgFlags & kDbgTraceDump) {
        vrOut.Format("Fix_Overlap: Ending molecule is:\n");
        DumpCoords(kCurrentFrag);
        if (TimeLimitExceeded())
            vrOut.Format("XXX time expired\n");
        else if (m_timeout && m_timeout->GetLimit() > 0 && m_timeout->FractionConsumed() > 0.75)
            vrOut.Format("XXX timing out\n");
    }
}

// ---------------------------------------------------------------------------------------------
// The worker

CFixO::CFixO(SDG& sdg, const vrSet& atoms, const vrSet& alsoMovable, const vrSet& frozenAtoms, const vrSet& frozenBonds,
             bool quick)
    : m_asMoved(sdg.m_nAtoms)
    , m_asHubs(sdg.m_nAtoms)
    , mf_quick(quick)
    , m_mol(sdg.m_mol)
    , m_adj(sdg.m_adj)
    , m_alf(sdg.m_alf)
    , m_ringInfo(sdg.m_ringInfo)
    , m_nAtoms(sdg.m_nAtoms)
    , m_sdg(&sdg)
{
    // Sets up which atoms may move and how large the trial steps are, all in proportion to the
    // bond length. With kFixOverlapOfFrozen the whole molecule is up for treatment.
    m_asTreat = atoms;
    m_asTreat.Resize(m_nAtoms);
    if (sdg.m_mode & kFixOverlapOfFrozen)
        m_asTreat.Fill(m_nAtoms);
    vrSet all(m_nAtoms);
    all.Fill(m_nAtoms);
    // Evaluated from left to right, so frozen atoms are added last and stay fixed even if they are
    // to be treated. Of atoms 0 to 5, treating 0, 1 and 2, also allowing 3 and freezing 1 leaves
    // 1, 4 and 5 fixed.
    m_asFixed = all - m_asTreat - alsoMovable + frozenAtoms;
    m_asFixed.Resize(m_nAtoms);
    m_bsFixed = m_adj->JoiningBonds(m_asFixed) + frozenBonds;
    for (int x = 0; x < m_nAtoms; ++x) {
        // A hub is an atom outside rings with at least four neighbours, three or more of which
        // have three or more neighbours themselves. With two such neighbours it does not qualify.
        if (IsRingAtom(x) || Degree(x) < 4)
            continue;
        int busy = 0;
        const vrAdj::Atchs& n = m_adj->GetAtchs(x);
        for (int k = 0; k < n.Count(); ++k)
            if (Degree(n.Atom(k)) >= 3)
                ++busy;
        if (busy >= 3)
            m_asHubs.SetMem(x);
    }
    const double l = sdg.m_bndLen_F;
    const bool small = (SDG::s_dbgFlags & SDG::kDbgSmallOverlapSteps) != 0;
    // For a bond length of 1 the normal steps are 0.3 longer and 0.25 shorter, the negative sign
    // meaning shortening. The debug flag reduces the stretch and the bend but not the scrunch.
    m_stretchStep = (small ? 0.225 : 0.3) * l;
    m_scrunchStep = -0.25 * l;
    m_minMagnitude = 0.01 * l;
    m_bendStep = (small ? 5.0 : 10.0) * std::numbers::pi / 180.0;
}

CFixO::~CFixO() = default;

int CFixO::Degree(int atom) const { return m_adj->GetAtchs(atom).Count(); }

bool CFixO::IsRingAtom(int atom) const { return m_ringInfo->RingAtoms().IsMem(atom); }

bool CFixO::IsRingBond(int bond) const { return bond >= 0 && m_ringInfo->RingBonds().IsMem(bond); }

int CFixO::BondBetween(int a, int b) const { return m_adj->FindBond(a, b); }

// If both atoms lie in one ring, the walk comes round the other way, so the side then takes in the
// rest of the ring too.
vrSet CFixO::Side(int from, int notPassing) const
{
    // The atoms joined to from without passing notPassing (from itself even when it is
    // notPassing), as vrAdj::Path_AA gives them: one walk from a stack kept per thread, with no
    // set of excluded atoms and no frontier set.
    const int n = m_adj->GetNumAtoms();
    vrSet s(n);
    if (from >= 0 && from < n) {
        thread_local std::vector<int> stack;
        stack.clear();
        stack.push_back(from);
        // Atoms are marked when they go on the stack, not when they come off; each is stacked
        // once, and rings cannot keep the walk going.
        s.SetMem(from);
        while (!stack.empty()) {
            const int a = stack.back();
            stack.pop_back();
            const vrAdj::Atchs& list = m_adj->GetAtchs(a);
            for (int k = 0; k < list.Count(); ++k) {
                const int m = list.Atom(k);
                if (m == notPassing || s.IsMem(m))
                    continue;
                s.SetMem(m);
                stack.push_back(m);
            }
        }
    }
    s.Resize(m_nAtoms);
    return s;
}

// Counts atoms and not bonds, so two bonded atoms are at length 2. Judge relies on this when it
// compares the result with m_nPath.
int CFixO::PathLength(int a, int b) const
{
    thread_local std::vector<int> path;
    m_adj->FindPath_AA(a, b, path, nullptr);
    return static_cast<int>(path.size());
}

// Gives -1 when there is no chain manager or the atom is outside its table.
int CFixO::ChainOf(int atom) const
{
    const sdgChainMgr* chains = m_sdg->m_pChainMgr.get();
    if (!chains || atom < 0 || static_cast<size_t>(atom) >= chains->m_chainOfAtom.size())
        return -1;
    return chains->m_chainOfAtom[static_cast<size_t>(atom)];
}

// Zero stands for no current chain. The two methods below test for it before they use the manager,
// which may not exist.
int CFixO::CurrentChainLength() const
{
    const sdgChainMgr* chains = m_sdg->m_pChainMgr.get();
    const int c = m_sdg->m_iLastChain;
    if (!chains || c < 0 || static_cast<size_t>(c) >= chains->m_chains.size())
        return 0;
    return chains->ChainLength(c);
}

bool CFixO::InCurrentChain(int atom, bool coreOnly) const
{
    if (CurrentChainLength() == 0)
        return false;
    return m_sdg->m_pChainMgr->ChainContains(m_sdg->m_iLastChain, atom, coreOnly);
}

int CFixO::CurrentChainAtomsIn(const vrSet& atoms) const
{
    if (CurrentChainLength() == 0)
        return 0;
    return atoms.IntersectionSize(m_sdg->m_pChainMgr->ChainAtoms(m_sdg->m_iLastChain));
}

vrPoint2D CFixO::At(int atom) const { return XY(*m_mol, atom); }

void CFixO::Put(int atom, const vrPoint2D& p)
{
    vrPoint3D& q = m_mol->GetAtom(atom)->GetPos();
    q.x = p.x;
    q.y = p.y;
}

vrSet CFixO::Placed(const vrSet& atoms) const { return atoms & m_sdg->m_asAlreadyPlaced_F; }

// Uses the same 0.5 as TreatableOverlap, so values from the two can be compared. No list of
// contacts is collected.
double CFixO::Potent(const vrSet& a, const vrSet& b, int& count) const
{
    return m_sdg->Red_Potent(a, b, count, 0.5, nullptr);
}

// Sorts the neighbours by falling direction: those at 30, 90 and 150 degrees come out as 150, 90,
// 30. Neighbours in the same direction keep their order from the adjacency list.
std::vector<int> CFixO::ClockwiseNeighbours(int atom) const
{
    const vrAdj::Atchs& n = m_adj->GetAtchs(atom);
    std::vector<std::pair<double, int>> by;
    const vrPoint2D c = At(atom);
    for (int k = 0; k < n.Count(); ++k) {
        const vrPoint2D p = At(n.Atom(k));
        by.emplace_back(vrAngle::Normalize(std::atan2(p.y - c.y, p.x - c.x)), n.Atom(k));
    }
    // Clockwise: directions falling.
    std::stable_sort(by.begin(), by.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    std::vector<int> out;
    for (const auto& e : by)
        out.push_back(e.second);
    return out;
}

// The order of the two atoms does not count.
bool CFixO::PairIsCurrent(int b1, int b2) const { return std::minmax(b1, b2) == std::minmax(m_a1, m_a2); }

bool CFixO::TimeUp() const { return m_sdg->TimeLimitExceeded(); }

// Treats one contact after another until none is left untried or time runs out. A treated pair is
// recorded whether or not it was cleared, which is what brings the loop to an end. With both atoms
// given there is a single round.
void CFixO::Execute(int a, int b, const vrSet& atoms, const Contact* first)
{
    vrSet setA = atoms;
    vrSet setB = atoms;
    if (a != -1) {
        setA = AtomSet();
        setA.SetMem(a);
        setB = atoms;
        setB.Resize(m_nAtoms);
        setB.SetMem(a, false);
    }
    const bool oneSided = a != -1 && b == -1;
    for (;;) {
        int pa = a;
        int pb = b;
        OverlapPacket packet;
        if (b == -1) {
            // The contact that Fix_Overlap already found saves the first search; clearing the
            // pointer makes later rounds search for themselves.
            if (first) {
                pa = first->a1;
                pb = first->a2;
                packet = first->packet;
                first = nullptr;
            } else {
                int count = 0;
                if (!m_sdg->TreatableOverlap(setA, setB, count, &m_triedPairs, nullptr, &pa, &pb, &packet))
                    break;
            }
            if (oneSided && pb == a) {
                std::swap(pa, pb);
                std::swap(setA, setB);
            }
        }
        ClearAtomPair(pa, pb, packet, setA, setB);
        auto record = [&](int x, int y) {
            if (x < 0 || y < 0)
                return;
            m_triedPairs[std::min(x, y)].insert(std::max(x, y));
        };
        // The atoms that stand for a bond can change as the drawing changes. Recording the four
        // combinations of ends keeps the same contact of two bonds from coming back under another
        // pair.
        if (packet.type == OverlapPacket::kBondBond && packet.id1 >= 0 && packet.id2 >= 0) {
            const vrBond* b1 = m_mol->GetBond(packet.id1);
            const vrBond* b2 = m_mol->GetBond(packet.id2);
            for (int x : {b1->GetAtom1(), b1->GetAtom2()})
                for (int y : {b2->GetAtom1(), b2->GetAtom2()})
                    record(x, y);
        } else if (packet.type == OverlapPacket::kAtomBond && packet.id1 >= 0 && packet.id2 >= 0) {
            const vrBond* bd = m_mol->GetBond(packet.id2);
            record(packet.id1, bd->GetAtom1());
            record(packet.id1, bd->GetAtom2());
        } else {
            record(pa, pb);
        }
        if (b != -1 || TimeUp())
            break;
    }
}

// Makes a pair the current one and rebuilds what depends on it: the path, the middle-out orders
// and the spiro steps. Judge calls it too when a kept trial brings up another pair, so indexes
// into the path do not hold across a call to Judge that returns kNewPair.
void CFixO::InitializeTerminii(int a1, int a2, const OverlapPacket& packet)
{
    m_a1 = a1;
    m_a2 = a2;
    m_packet = packet;
    // Stores the state that a refused trial goes back to. Later pairs must not do this again here,
    // since Judge renews the store whenever it keeps a trial.
    if (mf_firstPair) {
        m_sdg->SaveCoordinates(m_vSavedXY);
        mf_firstPair = false;
    }
    m_vPath.clear();
    m_adj->FindPath_AA(a1, a2, m_vPath, nullptr);
    // Atoms in separate pieces have no path; a single atom then stands in, with no bonds.
    if (m_vPath.empty())
        m_vPath = {a1};
    int n = static_cast<int>(m_vPath.size());
    m_nPath = n;
    if (n > 1) {
        const vrSet sideStart = Side(m_vPath[0], m_vPath[1]);
        const vrSet sideEnd = Side(m_vPath[static_cast<size_t>(n - 1)], m_vPath[static_cast<size_t>(n - 2)]);
        // Turned so that the path starts on the side with at least as many atoms. The first atom
        // of the path is therefore not necessarily m_a1.
        if (sideStart.Count() < sideEnd.Count())
            std::reverse(m_vPath.begin(), m_vPath.end());
    }
    m_vPathBonds.clear();
    for (int k = 0; k + 1 < n; ++k)
        m_vPathBonds.push_back(BondBetween(m_vPath[static_cast<size_t>(k)], m_vPath[static_cast<size_t>(k + 1)]));
    m_nPathBonds = n - 1;

    const auto& P = m_vPath;
    auto p = [&](int i) { return P[static_cast<size_t>(i)]; };
    // Core range: between two like single rings the part between the ring systems.
    int lo = 0;
    int hi = n - 1;
    {
        // Applies if both ends lie in ring blocks of one ring each with equal numbers of atoms.
        const int blockStart = m_ringInfo->GetAtomsRBlock(p(0));
        const int blockEnd = m_ringInfo->GetAtomsRBlock(p(n - 1));
        if (n > 1 && blockStart >= 0 && blockEnd >= 0 &&
            m_ringInfo->GetRBlocksRings(blockStart, vrRingInfo::kSSSR).Count() == 1 &&
            m_ringInfo->GetRBlocksRings(blockEnd, vrRingInfo::kSSSR).Count() == 1 &&
            m_ringInfo->GetRBlocksAtoms(blockStart).Count() == m_ringInfo->GetRBlocksAtoms(blockEnd).Count()) {
            // A step leaves the ring if the next atom is in no ring, or shares no ring with the
            // present one.
            auto leaves = [&](int i, int j) {
                if (!IsRingAtom(p(j)))
                    return true;
                return !m_ringInfo->GetAtomsRings(p(i), vrRingInfo::kSSSR)
                            .Intersects(m_ringInfo->GetAtomsRings(p(j), vrRingInfo::kSSSR));
            };
            lo = n - 1;
            for (int i = 0; i + 1 < n; ++i)
                if (leaves(i, i + 1)) {
                    lo = i;
                    break;
                }
            hi = 0;
            for (int i = n - 1; i > 0; --i)
                if (leaves(i, i - 1)) {
                    hi = i;
                    break;
                }
            // Happens for instance when the whole path runs in one ring and no step leaves it; the
            // core is then the entire path.
            if (hi < lo) {
                lo = 0;
                hi = n - 1;
            }
        }
    }
    int L = lo;
    int H = hi;
    // Widens the core equally on both sides until one side reaches the end of the path. On a path
    // of 7 atoms, a core from 2 to 5 becomes 1 to 6.
    while (L > 0 && H < n - 1) {
        --L;
        ++H;
    }
    // Starts in the middle and alternates outwards, the lower index first: 0 to 4 gives 2, 1, 3,
    // 0, 4 and 0 to 3 gives 1, 2, 0, 3.
    auto middleOut = [](int first, int last, std::vector<int>& out) {
        const int m = last - first + 1;
        if (m <= 0)
            return;
        if (m % 2)
            out.push_back(first + m / 2);
        for (int k = 0; k < m / 2; ++k) {
            out.push_back(first + m / 2 - 1 - k);
            out.push_back(first + m / 2 + k + (m % 2));
        }
    };
    m_vAtomOrder.clear();
    middleOut(L, H, m_vAtomOrder);
    // Adds what the widened core left out on one side. In the example of 1 to 6 out of 7, the
    // order 3, 4, 2, 5, 1, 6 is completed by 0.
    for (int below = L - 1, above = H + 1; below >= 0 || above <= n - 1; --below, ++above) {
        if (below >= 0)
            m_vAtomOrder.push_back(below);
        if (above <= n - 1)
            m_vAtomOrder.push_back(above);
    }
    m_vBondOrder.clear();
    middleOut(0, n - 2, m_vBondOrder);

    // Compares atoms in pairs from the ends of the core inwards by ring membership, number of
    // neighbours and, for ring atoms, number of ring bonds. One difference is enough to call the
    // path unsymmetric.
    mf_symmetricPath = true;
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    for (int i = lo, j = hi; i < j; ++i, --j) {
        const bool ri = IsRingAtom(p(i));
        const bool rj = IsRingAtom(p(j));
        bool differ = ri != rj || Degree(p(i)) != Degree(p(j));
        if (!differ && ri)
            differ = m_alf->BondsOfAtoms()[p(i)].IntersectionSize(ringBonds) !=
                m_alf->BondsOfAtoms()[p(j)].IntersectionSize(ringBonds);
        if (differ) {
            mf_symmetricPath = false;
            break;
        }
    }

    m_vSpiroSteps.clear();
    const vrSet& spiros = m_ringInfo->SpiroAtoms();
    if (!spiros.IsEmpty()) {
        for (int pos = 0; pos < n - 2; ++pos) {
            // What gets stored is the position in m_vAtomOrder, not the index on the path.
            // Stopping at an end atom also keeps idx - 1 from going below zero.
            const int idx = m_vAtomOrder[static_cast<size_t>(pos)];
            if (idx == 0 || idx == n - 1)
                break;
            if (spiros.IsMem(p(idx)) && IsRingBond(m_vPathBonds[static_cast<size_t>(idx - 1)]))
                m_vSpiroSteps.push_back(pos);
        }
    }
}

// Works on one contact in up to two stages, first with moves kept symmetric and then without that
// demand. A stage repeats its passes as long as the last one changed something, and both end as
// soon as a move reports success.
void CFixO::ClearAtomPair(int a1, int a2, const OverlapPacket& packet, const vrSet& setA, const vrSet& setB)
{
    InitializeTerminii(a1, a2, packet);
    // With both atoms and everything between them fixed, no part of the path may move, so the
    // contact is left as it is.
    if (!(m_sdg->m_mode & kFixOverlapOfFrozen) && m_asFixed.IsMem(a1) && m_asFixed.IsMem(a2)) {
        bool allFixed = true;
        for (int x : m_vPath)
            allFixed = allFixed && m_asFixed.IsMem(x);
        for (int bd : m_vPathBonds)
            allFixed = allFixed && bd >= 0 && m_bsFixed.IsMem(bd);
        if (allFixed)
            return;
    }
    // The pass counter is tested before it is raised, so this allows one pass in quick mode and
    // six otherwise.
    const int maxPass = mf_quick ? 0 : 5;
    bool satisfied = false;
    const bool trace = SDG::TraceOn();
    for (int stage = 0; stage < 2 && !satisfied; ++stage) {
        const bool fSym = stage == 0;
        // Once three quarters of the time limit are used up, the symmetric stage is left out and
        // the rest goes to the free moves.
        if (fSym && m_sdg->m_timeout && m_sdg->m_timeout->GetLimit() > 0 && m_sdg->m_timeout->FractionConsumed() > 0.75)
            continue;
        int pass = 0;
        bool changed = true;
        while (changed && pass <= maxPass && !satisfied && !TimeUp()) {
            ++pass;
            if (trace)
                vrOut.Format("\nStarting pass #%d.  fSym=%c\n", pass, Letter(fSym));
            changed = false;
            std::set<std::pair<int, int>> visited;
            // A kept trial may make another pair the current one, and the round then repeats for
            // that pair. The set lets a pair through once per pass, so two contacts that keep
            // replacing each other cannot loop here.
            while (!satisfied && visited.insert(std::minmax(m_a1, m_a2)).second) {
                const auto pair = std::minmax(m_a1, m_a2);
                auto tryMove = [&](auto&& move) {
                    if (satisfied || std::minmax(m_a1, m_a2) != pair)
                        return;
                    if (move())
                        satisfied = true;
                    else
                        changed = changed || mf_changed;
                };
                tryMove([&] { return FlipSmallSubAroundLarge(); });
                tryMove([&] { return Reflect(false, fSym); });
                if (!mf_quick)
                    tryMove([&] { return SwapNeighbors(); });
                tryMove([&] { return Reflect(true, fSym); });
            }
            // Quick mode ends its pass here, before the moves that follow are tried.
            if (mf_quick || satisfied)
                continue;
            auto tryMove = [&](auto&& move) {
                if (satisfied)
                    return;
                if (move())
                    satisfied = true;
                else
                    changed = changed || mf_changed;
            };
            tryMove([&] { return StretchOrScrunch(fSym, false); });
            tryMove([&] { return BendSpiro(); });
            tryMove([&] { return StretchSpiro(fSym); });
            tryMove([&] { return StretchOrScrunch(fSym, true); });
            tryMove([&] { return Bend(fSym); });
            tryMove([&] { return Rotate(fSym, setA, setB); });
        }
    }
    if (trace)
        vrOut.Format("Done trying to improve pair [%d,%d].  fSatisfactory = %c\n", a1, a2, Letter(satisfied));
}

// Decides on a trial whose coordinates are already in the molecule. It either puts the saved ones
// back or keeps the new ones, and tells the caller how to go on. The caller passes the potential
// from before the move in oldPot.
CFixO::Verdict CFixO::Judge(const vrSet& setA, const vrSet& setB, double& oldPot, const vrSet& moved, int pathMargin,
                            const std::function<void(double, double, bool)>& trace)
{
    int count = 0;
    double newPot = 0.0;
    int b1 = -1;
    int b2 = -1;
    OverlapPacket packet;
    const bool still = m_sdg->TreatableOverlap(setA, setB, count, &m_triedPairs, &newPot, &b1, &b2, &packet);
    bool accept = newPot < m_improveFactor * oldPot;
    // Second chance for a trial that is not a clear gain. If the factor were 0.9 and the old value
    // 100, a new value of 92 or 106 would get here: more than 5 away and not above 111.1. It
    // passes if the worst contact left involves neither end of the path and its own path is longer
    // than the current one plus the margin.
    if (!accept && still && std::fabs(newPot - oldPot) > 5.0 && newPot <= oldPot / m_improveFactor) {
        const int first = m_vPath.front();
        const int last = m_vPath.back();
        if (b1 != first && b1 != last && b2 != first && b2 != last)
            accept = PathLength(b1, b2) > m_nPath + pathMargin;
    }
    if (!accept) {
        // Puts the molecule back whole, so a move need not remember what it shifted.
        m_sdg->RestoreCoordinates(m_vSavedXY);
        return Verdict::kRejected;
    }
    // Tells ClearAtomPair that the pass achieved something, even if the contact is not cleared
    // yet.
    mf_changed = true;
    if (SDG::TraceOn() && trace)
        trace(oldPot, newPot, still);
    m_asMoved += moved;
    // From here on a refused trial returns to these positions, so gains add up from one trial to
    // the next.
    m_sdg->SaveCoordinates(m_vSavedXY);
    if (!still)
        return Verdict::kSatisfied;
    if (PairIsCurrent(b1, b2)) {
        // The next trial on this pair has to beat the improved value. For a new pair oldPot is
        // left alone, and the caller must take a fresh one.
        oldPot = newPot;
        return Verdict::kSamePair;
    }
    InitializeTerminii(b1, b2, packet);
    return Verdict::kNewPair;
}
