// Atom-by-atom assembly of a fragment: the seed queue, the sequencing of a seed's substituents,
// their placement round ring, chain and other seeds, and the placement of one atom.

#include "sdg.h"
#include "sdgChainMgr.h"
#include "vrAngle.h"

#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrStereo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace {

// Angles in this code are in radians, while literal turns are written in degrees and multiplied by
// kAssemblyDeg: 120 becomes about 2.094. AAligned and HVD30_Aligned are the exception, taking
// their grid and tolerance as plain degree numbers next to an angle in radians.
constexpr double kAssemblyPi = std::numbers::pi;
constexpr double kAssemblyTwoPi = 2.0 * std::numbers::pi;
constexpr double kAssemblyDeg = std::numbers::pi / 180.0;

double Reduce(double a) { return vrAngle::Normalize(a); }

// Halves go away from zero whatever the current rounding mode: 2.5 gives 3 and -2.5 gives -3. It
// serves the trace output, so no placement depends on it.
long RoundAway(double v) { return std::lround(v); }

// A charge at or above kvrFlexibleCharge is a marker and not an amount, so it counts as neutral.
// Without this, the two-atom case in PlaceOneAtom would compare the marker with real charges when
// it decides which atom goes left.
int AssemblyChargeOf(const vrAtom* atom) { return atom->GetCharge() >= kvrFlexibleCharge ? 0 : atom->GetCharge(); }

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53 || e == 85; }

// O, S, Se, Te and Po, by atomic number.
bool IsAssemblyChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

// N, P, As, Sb and Bi, by atomic number.
bool IsAssemblyPnictogen(int e) { return e == 7 || e == 15 || e == 33 || e == 51 || e == 83; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small queries

namespace {

// A negative atom gives 0, so callers may pass the -1 that stands for "no such neighbour" and read
// it as unconnected.
int DegreeOf(const vrAdj& adj, int atom) { return atom >= 0 ? adj.GetAtchs(atom).Count() : 0; }

// The bond joining a to b, the first in a's neighbour list as the table's lookup finds it, read in
// place: the placement asks for one or two per atom it places.
int BondBetween(const vrAdj& adj, int a, int b)
{
    // The range of a is checked because it indexes the table. The value of b needs no check: a b
    // of -1 matches no neighbour and the result is -1 as well.
    if (a < 0 || a >= adj.GetNumAtoms())
        return -1;
    const vrAdj::Atchs& around = adj.GetAtchs(a);
    for (int k = 0; k < around.Count(); ++k)
        if (around.Atom(k) == b)
            return around.Bond(k);
    return -1;
}

// The start of a seed's sector doubles as the direction of its next bond: the Do... methods turn
// it step by step, and PlaceOneAtom reads it back as the angle of the new bond.
double StartOf(const std::vector<vrSector>& cfs, int a) { return cfs[static_cast<size_t>(a)].Start().Value(); }

void SetStart(std::vector<vrSector>& cfs, int a, double start)
{
    // The old end is read before the assignment takes effect, so the new sector keeps it. Turning
    // the start therefore uses up the free room that GetSubstituentSpacing later measures between
    // the two.
    vrSector& s = cfs[static_cast<size_t>(a)];
    s = vrSector(start, s.End().Value());
}

// The stereo analysis holds a configuration (or an unperceived code) for the bond.
bool IsStereoDoubleBond(const vrStereo& stereo, int bond)
{
    // BondBetween answers -1 when two atoms are not joined, and that may be passed straight in.
    if (bond < 0)
        return false;
    const vrStereoCode code = stereo.Bonds().GetCode(bond);
    return code != vrStereoCodes::Incapable && code != vrStereoCodes::Unspecified;
}

}  // namespace

int SDG::PriorityOf(int atom) const
{
    // A negative atom turns into a huge unsigned number in the cast, so the one comparison rejects
    // both -1 and an index past the end, and both rank as 0.
    return static_cast<size_t>(atom) < m_atomPriority.size() ? m_atomPriority[static_cast<size_t>(atom)] : 0;
}

// Gives the angle between the two chain bonds at an atom: straight for a linear atom, m_chainAngle
// in general, and halfway between the two for an atom at a qualifying double bond of a long chain.
// With an m_chainAngle of 120 degrees the widened value is (180 + 120) / 2 = 150.
double SDG::GetChainAngle(int atom) const
{
    if (m_asLinearAtoms.IsMem(atom))
        return kAssemblyPi;
    const sdgChainMgr& chains = *m_pChainMgr;
    const int chain = atom >= 0 && static_cast<size_t>(atom) < chains.m_chainOfAtom.size()
        ? chains.m_chainOfAtom[static_cast<size_t>(atom)]
        : -1;
    // Chains of fewer than 13 atoms, and atoms that lie in no chain, keep the plain angle. The
    // index test above also covers an atom number outside the chain table.
    if (chain != -1 && chains.m_chains[static_cast<size_t>(chain)].m_atoms.size() >= 13) {
        // A long conjugated chain opens up at its double bonds. Only an atom of two bonds, one of
        // them double, can be widened (the bond to either chain neighbour is one of its own), so
        // any other atom needs no description of its place.
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        const auto isDouble = [&](int k) { return m_mol->GetBond(around.Bond(k))->GetCode() == vrBondCodes::Double; };
        if (around.Count() != 2 || !(isDouble(0) || isDouble(1)))
            return m_chainAngle;
        sdgChainPacket p;
        chains.DescribeChainAtom(atom, &p);
        // A double bond widens the angle when both of its atoms have two neighbours, its far atom
        // is not linear, and the chain's turn is the same at both atoms. At the end of a chain
        // other is negative, which ends the test before it reaches the neighbour table.
        const auto widened = [&](int other, ChainTurn otherTurn) {
            if (other < 0 || p.turn != otherTurn || m_asLinearAtoms.IsMem(other))
                return false;
            const int bond = BondBetween(*m_adj, atom, other);
            return bond >= 0 && m_mol->GetBond(bond)->GetCode() == vrBondCodes::Double &&
                DegreeOf(*m_adj, other) == 2 && DegreeOf(*m_adj, atom) == 2;
        };
        if (widened(p.fromAtom, p.fromTurn) || widened(p.toAtom, p.toTurn))
            return (kAssemblyPi + m_chainAngle) / 2.0;
    }
    return m_chainAngle;
}

// Appends up to count candidates to the back of the queue in the order of m_atomsByPriority. If
// there are fewer candidates, those found are taken; an empty set leaves the queue as it was.
// Assemble asks for one, its first seed.
void SDG::Red_Q(int count, const vrSet& candidates, sdgSeedQueue& queue) const
{
    int added = 0;
    for (int a : m_atomsByPriority) {
        if (added >= count)
            break;
        if (candidates.IsMem(a)) {
            queue.push_back(a);
            ++added;
        }
    }
}

void SDG::RestoreOriginalFragment()
{
    // Only a state whose mode can restore keeps the molecule as it came in.
    if (!m_molOrig)
        return;
    // Whole atom and bond objects are copied back, not just positions, and both molecules are read
    // at the same index, so atoms and bonds must keep their numbering for as long as m_molOrig is
    // held. Atoms outside this fragment are left alone. NextMem(-1) gives the first member and a
    // negative result ends the walk.
    for (int a = m_asFrag_F.NextMem(-1); a >= 0; a = m_asFrag_F.NextMem(a))
        *m_mol->GetAtom(a) = *m_molOrig->GetAtom(a);
    for (int b = m_bsFrag_F.NextMem(-1); b >= 0; b = m_bsFrag_F.NextMem(b))
        *m_mol->GetBond(b) = *m_molOrig->GetBond(b);
}

// ---------------------------------------------------------------------------------------------
// The assembly loop

void SDG::Assemble()
{
    // State left by the previous fragment must go before the first seed is chosen: old queue
    // entries would be grown as seeds, and a repair dropped for lack of time would stay dropped
    // here too.
    m_placeQueue.clear();
    m_asPlacedThisPass.EmptyAndResize(m_nAtoms);
    ForgetPlacedBondGrid();
    mf_repairBailedOut = false;
    vrSet c(m_nAtoms);

    // Start in a kept piece: the largest, or the one the longest chain touches.
    if (!m_asFrozen_F.IsEmpty() && !m_asLinearAtoms.Contains(m_asFrozen_F)) {
        vrSet f = m_asFrozen_F;
        // The atoms of the fragment that are not kept act as the barrier for Path_AA below, so
        // that a walk from a kept atom gathers one connected kept piece.
        vrSet r = m_asFrag_F - f;
        r.Resize(m_nAtoms);
        vrSet best(m_nAtoms);
        const int longest = m_pChainMgr->LongestChain();
        const vrSet& chain = m_pChainMgr->ChainAtoms(longest);
        while (!f.IsEmpty()) {
            const vrSet piece = m_adj->Path_AA(f.NextMem(-1), r);
            // When exactly one of the two pieces touches the longest chain, that one wins whatever
            // its size: a touched piece of 4 atoms beats an untouched one of 10. Otherwise the
            // larger wins, and on equal counts the earlier one stays. While best is still empty,
            // the first piece is taken by either rule.
            const bool touchesBest = chain.Intersects(best);
            const bool touchesPiece = chain.Intersects(piece);
            if (longest != -1 && touchesBest != touchesPiece) {
                if (touchesPiece)
                    best = piece;
            } else if (piece.Count() > best.Count()) {
                best = piece;
            }
            // Each piece contains the atom its walk began from, so f shrinks every round and the
            // loop ends.
            f -= piece;
        }
        c = best;
        // The loop takes atoms out of c, so it walks over a copy. It leaves starting atoms that
        // have two or more neighbours, are not linear and have coordinates all round them. If none
        // passes, c is empty and the choice falls back to all kept atoms, then to the whole
        // fragment.
        const vrSet members = c;
        for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
            if (DegreeOf(*m_adj, a) <= 1 || m_asLinearAtoms.IsMem(a) || !AllNeighborsHaveCoords(a))
                c.SetMem(a, false);
    }
    if (c.IsEmpty())
        c = m_asFrozen_F;
    if (c.IsEmpty())
        c = m_asFrag_F;
    Red_Q(1, c, m_placeQueue);
    // The flag stays set until PlaceOneAtom puts down the first bond. Until then there is no
    // direction to measure steps from, and the seed's methods, the spacing and PlaceOneAtom each
    // treat that bond separately.
    mf_firstAtomOfPass = true;

    const auto unplacedNeighbours = [this](int atom) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        int n = 0;
        for (int k = 0; k < around.Count(); ++k)
            if (!m_asAlreadyPlaced_F.IsMem(around.Atom(k)))
                ++n;
        return n;
    };

    // Atoms come off the front. PlaceOneAtom normally appends new atoms at the back, which grows
    // the drawing evenly outward, but puts the atoms of the chain it is following at the front, so
    // that the chain runs on first.
    while (!m_placeQueue.empty()) {
        m_aSeedAtom = m_placeQueue.front();
        m_placeQueue.pop_front();
        const size_t seed = static_cast<size_t>(m_aSeedAtom);
        vrPoint3D& pos = m_mol->GetAtom(m_aSeedAtom)->GetPos();
        if (mf_firstAtomOfPass) {
            ForgetPlacedBondGrid();
            m_asAlreadyPlaced_F.SetMem(m_aSeedAtom);
            // The drawn position is saved before a glob atom takes its template position on the
            // lines below. PlaceOneAtom needs it afterwards to measure the drawn direction of the
            // first bond, and by then pos may no longer hold it.
            m_seedXY = vrPoint2D(pos.x, pos.y);
            if (m_globs.m_asGlobAtoms.IsMem(m_aSeedAtom)) {
                pos.x = GetVXY(m_aSeedAtom).x;
                pos.y = GetVXY(m_aSeedAtom).y;
            }
        }
        // Counted before any placement, because the comparison at the end of the round needs to
        // know whether this visit made progress.
        const int n = unplacedNeighbours(m_aSeedAtom);

        if (TraceOn()) {
            vrOut << std::string(52, '=') << "\n";
            vrOut.Format("Start pass on m_aSeedAtom=%d", m_aSeedAtom);
            vrOut << "; ";
            m_asAlreadyPlaced_F.Dump("m_asAlreadyPlaced_F", 0);
            vrOut << "RQ=";
            if (m_placeQueue.empty())
                vrOut << " <empty>";
            for (int q : m_placeQueue)
                vrOut.Format("%3d", q);
            vrOut << "\n";
            const vrSector& s = m_cfs[seed];
            vrOut.Format("CFS = (%3d..%3d); CFS_defined = %c; (X,Y)=(%3ld,%3ld)/h=%X\n",
                         static_cast<int>(RoundAway(s.Start().Value() / kAssemblyDeg)),
                         static_cast<int>(RoundAway(s.End().Value() / kAssemblyDeg)), m_cfsDefined[seed] ? 'T' : 'F',
                         RoundAway(pos.x), RoundAway(pos.y), HashOfPoint(vrPoint2D(pos.x, pos.y)));
        }
        if (n == 0)
            continue;

        // PlaceOneAtom collects here the atoms that land close to a placed bond; after the seed's
        // substituents are down, a non-empty set is what starts the overlap repair.
        m_asPlacedThisPass.clear();
        if (m_ringInfo->RingAtoms().IsMem(m_aSeedAtom)) {
            // Ring seeds turn and mirror placed trees.
            ForgetPlacedBondGrid();
            DoRingAtom();
            ForgetPlacedBondGrid();
        } else if (m_pChainMgr->mas_chainCoreAtoms.IsMem(m_aSeedAtom))
            DoChainAtom();
        else
            DoNonRingAtom();

        // The repair may move atoms that are still to be placed, but not those already placed or
        // kept. It is called once per visit and starts from the lowest-numbered atom collected.
        // Since it can change coordinates, the stored grid of placed bonds is dropped afterwards.
        if (!mf_repairBailedOut) {
            if (!m_asPlacedThisPass.IsEmpty()) {
                vrSet movable = m_atomsToPlace_F;
                movable -= m_asAlreadyPlaced_F;
                movable -= m_asFrozen_F;
                movable.Resize(m_nAtoms);
                Fix_Overlap(m_asPlacedThisPass.NextMem(-1), -1, m_asAlreadyPlaced_F, movable, true);
                ForgetPlacedBondGrid();
            }
            // Repair is dropped, placement goes on, once atoms are placed at less than half
            // the pace that would finish them in time.
            if (m_timeout->GetLimit() != 0) {
                // With 20 of 100 atoms placed and half the time used, 0.2 / 0.5 = 0.4 is under 0.5
                // and repair stops for the rest of the fragment. Waiting for 5 percent of the time
                // avoids a verdict on the first few atoms and a division by nearly zero. A limit
                // of 0 turns the check off.
                const double placed = m_asAlreadyPlaced_F.Count();
                const double all = m_asFrag_F.Count();
                const double used = m_timeout->FractionConsumed();
                if (used > 0.05 && (placed / all) / used < 0.5)
                    mf_repairBailedOut = true;
            }
        }
        // A seed that had one neighbour to place has none or that one left: it is not queued again.
        if (n < 2)
            continue;
        // A seed returns to the front when it placed something but not everything, as when the
        // first bond of a pass ends DoRingAtom's loop. With three neighbours to place and one
        // done, left is 2 and the seed is taken up again. A visit without progress (left equal to
        // n) is not repeated, otherwise the loop could run for ever.
        const int left = unplacedNeighbours(m_aSeedAtom);
        if (left > 0 && left < n)
            m_placeQueue.push_front(m_aSeedAtom);
    }
    if (TraceOn()) {
        vrOut << "After assembly phase:\n";
        DumpCoords(kAllFrags);
    }
}

// ---------------------------------------------------------------------------------------------
// Sequencing

int SDG::LowestCongestionAtom(int a, const vrSet& candidates) const
{
    // Picks one candidate by a fixed ranking; no distances are measured. In order of weight: an
    // atom that keeps its drawing, an atom outside rings, the higher priority, the same element as
    // a, and among terminal atoms the singly bonded one. A later test is reached when the earlier
    // ones tie. An empty set returns -1.
    const int element = m_mol->GetAtom(a)->GetElement();
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    const auto firstBondSingle = [this](int x) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(x);
        return around.Count() > 0 && m_mol->GetBond(around.Bond(0))->GetCode() == vrBondCodes::Single;
    };
    int b = candidates.NextMem(-1);
    for (int x = candidates.NextMem(b); x >= 0; x = candidates.NextMem(x)) {
        const bool keptX = m_asFrozenOrig_W.IsMem(x);
        if (keptX != m_asFrozenOrig_W.IsMem(b)) {
            if (keptX)
                b = x;
            continue;
        }
        const bool ringX = ringAtoms.IsMem(x);
        if (ringX != ringAtoms.IsMem(b)) {
            if (!ringX)
                b = x;
            continue;
        }
        const int px = PriorityOf(x);
        const int pb = PriorityOf(b);
        if (px != pb) {
            if (px > pb)
                b = x;
            continue;
        }
        // On equal priority a candidate of the centre's own element takes over, unless its first
        // listed bond is not single while that of b is. Because b's element is not looked at, of
        // two equal carbons on a carbon the higher-numbered one wins.
        if (m_mol->GetAtom(x)->GetElement() == element) {
            if (!(!firstBondSingle(x) && firstBondSingle(b)))
                b = x;
            continue;
        }
        if (DegreeOf(*m_adj, x) == 1 && DegreeOf(*m_adj, b) == 1 && firstBondSingle(x) && !firstBondSingle(b))
            b = x;
    }
    return b;
}

double SDG::GetSubstituentSpacing(int a)
{
    // Shares the free room at a among the bonds still to place. Leaving aside rings and chains, n
    // bonds cut the room into n + 1 gaps: 360 degrees with three bonds to place gives 360 / 4 =
    // 90.
    const size_t i = static_cast<size_t>(a);
    const double w = m_cfsDefined[i] ? m_cfs[i].Size(vrSector::kCounterclockwise) : kAssemblyTwoPi;
    double o = 0.0;
    int n = 0;
    std::optional<vrSet> counted;  // the bonds of the globs met, made at the first glob
    const vrAdj::Atchs& around = m_adj->GetAtchs(a);
    for (int k = 0; k < around.Count(); ++k) {
        const int bond = around.Bond(k);
        if (m_bsAlreadyPlaced_F.IsMem(bond))
            continue;
        if (m_globs.m_bsGlobBonds.IsMem(bond)) {
            if (!counted)
                counted.emplace(m_nBonds);
            // The remaining bonds of a glob already met are skipped, so that a glob counts as a
            // single substituent however many of its bonds meet at a.
            if (counted->IsMem(bond))
                continue;
            *counted += *m_globs.Retrieve(bond);
            // What the glob takes away is the full circle less its own free sector, corrected by p
            // and q. A free sector of 240 degrees without correction means 120 degrees are
            // occupied.
            const double g = m_cfsV[i].Size(vrSector::kCounterclockwise);
            double p = 0.0;
            double q = 0.0;
            GetCFSAdjustmentForAtom(a, g, p, q);
            o += kAssemblyTwoPi - (g - p - q);
        }
        ++n;
    }
    // With nothing placed yet, n bonds round a full circle have n gaps and not n + 1, so one is
    // taken off: four bonds give 360 / 4 = 90 degrees, not 72.
    if (mf_firstAtomOfPass)
        --n;
    // The angle between the two chain bonds is set aside first, and the bond that closes it needs
    // no share of the rest. With 360 degrees free, three bonds to place and a chain angle of 120,
    // the others get (360 - 120) / 3 = 80.
    if (m_pChainMgr->mas_chainCoreAtoms.IsMem(a)) {
        o += GetChainAngle(a);
        if (n > 0)
            --n;
    }
    // A negative n means the first atom of a pass has no bond to place. Dividing by n + 1 would
    // then be a division by zero, so the room itself is returned.
    return n < 0 ? w - o : (w - o) / (n + 1);
}

void SDG::SequenceSubstituents(int a, std::vector<int>& order, std::vector<double>& steps)
{
    // Without a packet, the seed's place in its chain is looked up on demand. DoChainAtom uses the
    // longer form because it already holds a packet and may have refreshed it after turning the
    // chain.
    SequenceSubstituents(a, order, steps, nullptr);
}

void SDG::SequenceSubstituents(int a, std::vector<int>& order, std::vector<double>& steps,
                               const sdgChainPacket* seedPacket)
{
    // Fills order with the neighbours still to place, counterclockwise, and steps with the turn
    // before each, in radians. For a first atom of a pass the first bond chooses its own
    // direction, so there steps[0] lies between the first two. Here order is emptied but steps is
    // not: callers clear steps, since the even spacing fills in only what is missing.
    order.clear();
    const vrAdj::Atchs& around = m_adj->GetAtchs(a);
    const int degree = around.Count();
    order.reserve(static_cast<size_t>(degree));
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    const bool ringSeed = ringAtoms.IsMem(a);
    sdgChainMgr& chains = *m_pChainMgr;

    // The neighbours still to order. The others (placed, or ordered already: each pick moves one
    // out of u) are the seed's neighbours outside u, so they need no set of their own.
    vrSet u(m_nAtoms);
    bool anyPlaced = false;
    for (int k = 0; k < around.Count(); ++k) {
        const int x = around.Atom(k);
        if (m_asAlreadyPlaced_F.IsMem(x))
            anyPlaced = true;
        else
            u.SetMem(x);
    }
    const auto isNeighbour = [&around](int x) {
        for (int k = 0; k < around.Count(); ++k)
            if (around.Atom(k) == x)
                return true;
        return false;
    };
    // Whether the seed keeps its drawing is set before the layout starts; it is read once.
    const bool keptSeed = m_asFrozenOrig_W.IsMem(a);
    // A seed that keeps its drawing gets no chain neighbours: f and t stay -1, the chain rules
    // below drop out by themselves, and its steps come from the drawn directions.
    const bool keeps = keptSeed && !(m_mode & kIgnoreCoordinates);
    int f = -1;
    int t = -1;
    bool turnDiffers = false;
    sdgChainPacket packet;
    if (!keeps && chains.mas_chainCoreAtoms.IsMem(a)) {
        if (seedPacket)
            packet = *seedPacket;
        else
            chains.DescribeChainAtom(a, &packet);
        f = packet.fromAtom;
        t = packet.toAtom;
        // A drawnTurn of 0 means the drawing gives no turn to compare with. If it has one and the
        // chain is now to turn the other way, the drawn neighbour order has to be read in reverse.
        turnDiffers = packet.drawnTurn != 0 && packet.drawnTurn != packet.turn;
    }

    // ---- The order ----
    const sdgNeighbourOrders::List ccw = m_ccwOrder[static_cast<size_t>(a)];
    bool reversed = false;
    bool walking = false;
    int walkAt = 0;
    int prev = -1;
    // Nothing the loop does changes which atoms keep their drawing or lie in globs.
    const bool keptF = m_asFrozenOrig_W.IsMem(f);
    const bool keptT = m_asFrozenOrig_W.IsMem(t);
    const bool walksDrawnOrder = (m_mode & kPreserveZigZags) || keptSeed;
    const bool globSeed = m_globs.m_asGlobAtoms.IsMem(a);
    const bool fNear = f != -1 && isNeighbour(f);
    const bool tNear = t != -1 && isNeighbour(t);
    // "Passed" covers both neighbours placed earlier and those already put into order, since both
    // are outside u. An f or t that is missing or no direct neighbour does not count as passed;
    // the check after the choice catches it.
    const auto passedF = [&] { return fNear && !u.IsMem(f); };
    const auto passedT = [&] { return tNear && !u.IsMem(t); };
    while (!u.IsEmpty()) {
        int h = -1;
        if (prev != -1 && prev == f && t != -1 && !passedT()) {
            h = t;  // the chain goes on through the seed
        } else if (f != -1 && t != -1 && keptF != keptT && !(keptF ? passedF() : passedT())) {
            h = keptF ? f : t;
        } else if (!anyPlaced && order.empty()) {
            // Nothing round the seed fixes a beginning yet, so the order opens with the chain's f
            // if there is one and with the best-ranked neighbour otherwise.
            h = f == -1 ? LowestCongestionAtom(a, u) : f;
        } else if (walksDrawnOrder) {
            // Walk the drawn order of the neighbours.
            const int size = static_cast<int>(ccw.size());
            if (!walking) {
                // The reversal works on the stored list that later calls read as well, so it is
                // undone after the loop. No return may be added between the two places.
                if (turnDiffers && degree > 1) {
                    std::reverse(ccw.begin(), ccw.end());
                    reversed = true;
                }
                // The walk starts behind the lowest-numbered neighbour that is already done. With
                // a drawn order of 7, 3, 9, 5 and atom 3 placed, the picks are 9, 5, 7; with the
                // order reversed they are 7, 5, 9.
                int lowest = -1;
                for (int k = 0; k < around.Count(); ++k) {
                    const int x = around.Atom(k);
                    if (!u.IsMem(x) && (lowest < 0 || x < lowest))
                        lowest = x;
                }
                const auto at = std::find(ccw.begin(), ccw.end(), lowest);
                walkAt = at == ccw.end() ? 0 : static_cast<int>(at - ccw.begin());
                walking = true;
            }
            for (int step = 1; step <= size; ++step) {
                const int pos = (walkAt + step) % size;
                const int y = ccw[static_cast<size_t>(pos)];
                if (!(isNeighbour(y) && !u.IsMem(y))) {
                    h = ccw[static_cast<size_t>(pos)];
                    walkAt = pos;
                    break;
                }
            }
            // The walk has reached t before f. The neighbour f is put first, and the rule at the
            // top of the loop then lets t follow it directly.
            if (h != -1 && h == t && f != -1 && !passedF())
                h = f;
        } else if (f != -1 && !passedF()) {
            h = f;
        } else if (t != -1 && !passedT()) {
            h = t;
        } else {
            h = LowestCongestionAtom(a, u);
        }
        // Whatever the rules proposed, a choice that is not waiting in u is replaced by one that
        // is. Every round therefore takes at least one neighbour out of u, which is what ends the
        // loop.
        if (h < 0 || !u.IsMem(h))
            h = LowestCongestionAtom(a, u);

        // A glob on the seed is listed once, by the neighbour that opens its free sector.
        const bool globPair = globSeed && m_globs.m_asGlobAtoms.IsMem(h);
        const int bond = globPair ? BondBetween(*m_adj, a, h) : -1;
        if (globPair && m_globs.m_bsGlobBonds.IsMem(bond)) {
            // The seed's bonds in the glob, read from its neighbour list; of the neighbours that
            // open the free sector, the one of the highest bond number is listed.
            const vrSet& globBonds = *m_globs.Retrieve(bond);
            int opening = -1;
            for (int k = 0; k < degree; ++k) {
                const int g = around.Bond(k);
                if (!globBonds.IsMem(g))
                    continue;
                const vrBond* gb = m_mol->GetBond(g);
                const int c = gb->GetAtom1() == a ? gb->GetAtom2() : gb->GetAtom1();
                // All neighbours that belong to the glob leave u at once, because PlaceOneAtom
                // lays the glob down as a whole as soon as one of its bonds is placed.
                u.SetMem(c, false);
                if (g > opening && m_cfsV[static_cast<size_t>(a)].End() == AtoA_AngleV(a, c)) {
                    opening = g;
                    h = c;
                }
            }
        }
        order.push_back(h);
        u.SetMem(h, false);
        prev = h;
    }
    // When t is already placed, the circle of substituents is counted from it, so the order is
    // turned until f stands last, next to t on the other side: f, x, y becomes x, y, f. The
    // sequence round the seed does not change.
    if (t != -1 && m_asAlreadyPlaced_F.IsMem(t) && order.size() >= 2)
        CycleVector(order.data(), static_cast<int>(order.size()), f, static_cast<int>(order.size()) - 1, false);
    if (reversed)
        std::reverse(ccw.begin(), ccw.end());
    // A seed whose neighbours are all placed has nothing to space. Leaving here also protects the
    // code below, which reads the first and last entry of order.
    const int m = static_cast<int>(order.size());
    if (m == 0)
        return;

    // ---- A seed that keeps its drawing: the drawn directions ----
    if (keeps) {
        steps.assign(order.size(), 0.0);
        for (int j = 0; j < m; ++j) {
            // Each step is the difference between two drawn directions: the first from the start
            // of the sector, a later one from the neighbour before it in order, so drawn
            // directions of 90 and 210 degrees give a turn of 120.
            double reference = StartOf(m_cfs, a);
            if (j > 0) {
                reference = GetPreexistingAngle(a, order[static_cast<size_t>(j - 1)]);
                const auto at = std::find(ccw.begin(), ccw.end(), order[static_cast<size_t>(j)]);
                // If the neighbour that comes just before this one in the drawing is not in this
                // order, for instance because it is placed already, the turn is measured from it.
                // Measuring from the previous entry of order would span the gap that this bond
                // fills.
                if (degree > m && at != ccw.end() && !ccw.empty()) {
                    const int pred = at == ccw.begin() ? ccw.back() : *(at - 1);
                    if (std::find(order.begin(), order.end(), pred) == order.end())
                        reference = GetPreexistingAngle(a, pred);
                }
            }
            steps[static_cast<size_t>(j)] = Reduce(GetPreexistingAngle(a, order[static_cast<size_t>(j)]) - reference);
        }
        if (!m_asAlreadyPlaced_F.IsMem(order[0]) && m >= 2)
            std::rotate(steps.begin(), steps.begin() + 1, steps.end());
        return;
    }

    const auto bondCode = [this, a](int x) { return m_mol->GetBond(BondBetween(*m_adj, a, x))->GetCode(); };
    const auto deg = [this, &order](int i) { return DegreeOf(*m_adj, order[static_cast<size_t>(i)]); };
    // Writes from the front and leaves entries beyond the list alone; missing ones are appended.
    // Setting 120, 60, 120 on four steps of 90 gives 120, 60, 120, 90, which is why lists of three
    // are used for four substituents as well.
    const auto setSteps = [&steps](std::initializer_list<double> degrees) {
        size_t k = 0;
        for (double d : degrees) {
            if (k >= steps.size())
                steps.push_back(d * kAssemblyDeg);
            else
                steps[k] = d * kAssemblyDeg;
            ++k;
        }
    };

    // ---- Four-connected acyclic seed by bond orders ----
    if (!ringSeed && degree == 4 && m >= 3) {
        int s = 0;
        int d = 0;
        for (int k = 0; k < around.Count(); ++k) {
            const vrBondCode code = m_mol->GetBond(around.Bond(k))->GetCode();
            if (code == vrBondCodes::Single)
                ++s;
            else if (code == vrBondCodes::Double)
                ++d;
        }
        // Three double bonds (C=S(=O)(=O)C): a cross as the neighbours come; the arrangements
        // below are for centres with two or more single bonds.
        if (d >= 3) {
            steps.assign(order.size(), kAssemblyPi / 2);
            return;
        }
        if ((s == 2 && d == 2) || (s == 3 && d == 1)) {
            thread_local std::vector<int> types;
            types.clear();
            for (int x : order) {
                const vrBondCode code = bondCode(x);
                // Any bond that is neither single nor double stops the count. The sizes then
                // differ, these arrangements are skipped, and the seed goes on to the even
                // spacing.
                if (code != vrBondCodes::Single && code != vrBondCodes::Double)
                    break;
                types.push_back(code);
            }
            if (static_cast<int>(types.size()) == m) {
                // The plain cross is the starting point. Without kVertCarbonyl it is also the
                // final answer, and the order stays as found.
                steps.assign(order.size(), kAssemblyPi / 2);
                if (!(m_mode & kVertCarbonyl))
                    return;
                // Atom and bond type have to move together, because the tests that follow read
                // types by position in order.
                const auto exchange = [&](int i, int j) {
                    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
                    std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(j)]);
                };
                // The list has thread storage duration, so the lambda can use it without capturing
                // it. The same goes for the lists shared below: they keep their memory between
                // calls and must be cleared before each use.
                const auto type = [](int i) { return types[static_cast<size_t>(i)]; };
                if (s == 2) {
                    // Single and double bonds alternate round the centre, so that a sulfone
                    // (CS(=O)(=O)C) has its oxygens opposite each other and its carbons too, as a
                    // chemist draws it.
                    const int k = m;
                    // Only the last three entries are looked at, and one exchange is enough.
                    // Single, single, double, double has equal types at the end, so the second and
                    // third swap, giving single, double, single, double. With one single bond
                    // placed, double, double, single becomes double, single, double.
                    if (type(k - 1) == type(k - 2))
                        exchange(k - 3, k - 2);
                    else if (type(k - 2) == type(k - 3))
                        exchange(k - 2, k - 1);
                    return;
                }
                if (f != -1 && t != -1) {
                    int branched = 0;
                    for (int k = 0; k < around.Count(); ++k)
                        if (DegreeOf(*m_adj, around.Atom(k)) > 2)
                            ++branched;
                    // Three or more branched neighbours need the room themselves, so the even
                    // cross stays.
                    if (branched >= 3)
                        return;
                    const bool allSingle =
                        std::all_of(types.begin(), types.end(), [](int c) { return c == vrBondCodes::Single; });
                    if (m == 3 && allSingle) {
                        setSteps({120, 60, 60});
                        return;
                    }
                    // The double bond is moved to the end and t to the second place. If the bond
                    // already placed points to 0 degrees, the three fall at 60, 120 and 240: t
                    // makes a 120 degree chain angle, the small substituent halves it, and the
                    // double bond points away at 120 degrees from both chain bonds.
                    if (order[0] == t) {
                        if (type(1) == vrBondCodes::Double)
                            exchange(1, 2);
                        if (m == 4 && type(2) == vrBondCodes::Double)
                            exchange(2, 3);
                        exchange(0, 1);
                        if (m == 3)
                            setSteps({60, 60, 120});
                        else
                            setSteps({60, 120, 120, 90});
                        return;
                    }
                    // The mirror image of the case above, with f last. From a placed bond at 0
                    // degrees, the double bond falls at 120, f at 240 and the remaining
                    // substituent at 300, inside the chain angle.
                    if (order.back() == f) {
                        if (type(2) == vrBondCodes::Double)
                            exchange(1, 2);
                        if (type(1) == vrBondCodes::Double)
                            exchange(0, 1);
                        exchange(m - 2, m - 1);
                        if (m == 3)
                            setSteps({120, 120, 60});
                        else
                            setSteps({120, 60, 60, 90});
                        return;
                    }
                    const auto at = std::find(types.begin(), types.end(), vrBondCodes::Double);
                    const int where = at == types.end() ? -1 : static_cast<int>(at - types.begin());
                    if (m == 3) {
                        if (where == 0)
                            setSteps({120, 120, 60});
                        else if (where == 1)
                            setSteps({60, 120, 60});
                        else if (where == 2)
                            setSteps({60, 60, 120});
                    } else {
                        if (where == 0)
                            setSteps({120, 60, 60});
                        else if (where == 1)
                            setSteps({120, 60, 120});
                        else if (where == 2)
                            setSteps({60, 120, 120});
                        else if (where == 3)
                            setSteps({60, 60, 120});
                    }
                }
            }
        }
    }

    // ---- Even spacing ----
    if (steps.size() < order.size()) {
        // Reached with nothing in steps unless the bond-order arrangement has filled it. The
        // spacing is computed once, since every missing entry gets the same value.
        const double spacing = GetSubstituentSpacing(a);
        // A few entries: appended one by one, without the general fill.
        while (steps.size() < order.size())
            steps.push_back(spacing);
    }

    // ---- Four-connected acyclic seed by terminal neighbours ----
    if (!ringSeed && degree == 4 && m >= 3) {
        bool skip = false;
        int terminal = 0;
        int others = 0;
        // The fourth neighbour that is not among the first three of order: its last entry when all
        // four are to be placed, otherwise the one the loop below finds missing from order.
        int x = m == 4 ? order[3] : -1;
        for (int k = 0; k < around.Count(); ++k) {
            const int nb = around.Atom(k);
            if (m == 3 && std::find(order.begin(), order.end(), nb) == order.end())
                x = nb;
            // With kVertCarbonyl, a centre with a bond that is not single keeps the steps it has,
            // so the arrangement chosen by bond orders is not overwritten here.
            if ((m_mode & kVertCarbonyl) && m_mol->GetBond(around.Bond(k))->GetCode() != vrBondCodes::Single)
                skip = true;
            if (DegreeOf(*m_adj, nb) == 1)
                ++terminal;
            else
                ++others;
        }
        // Two single bonds that carry a stereo mark are given the layout for two terminal and two
        // larger neighbours, although just one neighbour is larger.
        if (!skip && terminal == 3 && others == 1 && (m_mode & kPreserveChainStyle)) {
            int marked = 0;
            for (int k = 0; k < around.Count(); ++k) {
                const vrBond* b = m_mol->GetBond(around.Bond(k));
                if (b->GetCode() == vrBondCodes::Single && b->GetGStereo() != 0)
                    ++marked;
            }
            if (marked == 2) {
                terminal = 2;
                others = 2;
            }
        }
        const auto isFT = [f, t](int atom) { return atom != -1 && (atom == f || atom == t); };
        const auto prio = [this](int atom) { return atom >= 0 ? PriorityOf(atom) : -1; };
        // Four bonds leave four gaps, of which three are listed and the last is what remains of
        // the circle: 90, 60, 90 leaves 120. The first list counts from the neighbour already
        // placed, the second from the first of four still to place.
        const auto three = [&](std::initializer_list<double> forThree, std::initializer_list<double> forFour) {
            setSteps(m == 3 ? forThree : forFour);
        };
        if (skip) {
            // steps stay as they are
        } else if (terminal == 1 && others == 3) {
            // The single terminal neighbour is moved between the two chain neighbours, so that it
            // will halve the chain angle: f, t, terminal, x becomes terminal, f, t, x. In the case
            // of three, t is first and the terminal one changes places with it.
            bool done = false;
            if (m == 4 && order[0] == f && order[1] == t && deg(2) == 1)
                order = {order[2], order[0], order[1], order[3]};
            else if (m == 3 && order[0] == t && deg(1) == 1)
                std::swap(order[0], order[1]);
            if (!(m_mode & kPreserveZigZags)) {
                const int b1 = order[1];
                const int b2 = order[2];
                if (m == 4)
                    x = order[3];
                const auto rotateFirstBack = [&order] {
                    std::rotate(order.begin(), order.begin() + 1, order.begin() + 3);
                };
                // One substituent should stand between the two chain neighbours. For a, f, t, x
                // the swap gives f, a, t, x; for a, b, f, t the rotation of the first three gives
                // b, f, a, t.
                if (f != -1 && t != -1) {
                    if (isFT(b1) && isFT(b2))
                        std::swap(order[0], order[1]);
                    else if (isFT(b2) && isFT(x))
                        rotateFirstBack();
                } else if (prio(b1) == prio(b2)) {
                    if (prio(b1) != prio(x))
                        std::swap(order[0], order[1]);
                } else {
                    vrSet passed(m_nAtoms);
                    passed.SetMem(a);
                    const int branch = m_adj->Path_AA(b1, passed).Count();
                    // A b1 with exactly two neighbours and a branch of fewer than 4 atoms is small
                    // enough for the tighter layout in the else part, provided b2 and x differ in
                    // priority. That layout sets done, so that the rule by position does not
                    // replace it.
                    if (prio(b2) == prio(x) || DegreeOf(*m_adj, b1) != 2 || branch >= 4) {
                        rotateFirstBack();
                    } else {
                        three({90, 60, 90}, {60, 90, 120});
                        done = true;
                    }
                }
            }
            if (!done) {
                // The terminal neighbour sits in the middle of a 120 degree gap while the three
                // larger ones stay 120 apart. With the placed one at 0 and the terminal first, 60,
                // 60, 120 puts them at 60, 120 and 240. If the terminal neighbour is the one
                // already placed, position stays -1 and the steps are kept.
                int position = -1;
                for (int i = 0; i < m && position < 0; ++i)
                    if (deg(i) == 1)
                        position = i;
                if (position == 0)
                    three({60, 60, 120}, {60, 120, 120});
                else if (position == 1)
                    three({120, 60, 60}, {60, 60, 120});
                else if (position == 2)
                    three({120, 120, 60}, {120, 60, 60});
            }
        } else if (terminal == 2 && others == 2) {
            // From a larger neighbour placed at 0 degrees, 90, 60, 90 puts the terminal pair at 90
            // and 150 and the other larger one at 240. The pair stands 60 apart, and the two
            // larger neighbours keep 120 between them.
            if (deg(0) == 1 && deg(1) == 1)
                three({90, 60, 90}, {60, 90, 120});
            else if (deg(0) == 1 && deg(1) == 2 && m == 3 && deg(2) == 1)
                setSteps({120, 60, 60});
            else if (deg(0) == 1 && deg(1) == 2)
                three({90, 120, 90}, {120, 90, 60});
            else if (deg(0) == 1 && deg(1) > 2 && m == 3 && deg(2) == 1)
                setSteps({60, 120, 120});
            else if (deg(0) > 1 && deg(1) == 1 && deg(2) == 1)
                three({120, 90, 60}, {90, 60, 90});
            else if (m == 4 && deg(2) == 1 && deg(3) == 1) {
                if (order[0] == f && order[1] == t && f != -1)
                    setSteps({120, 90, 60});
                else
                    setSteps({90, 120, 90});
            }
        } else if (terminal == 3 && others == 1) {
            int b = -1;
            // Position 3 means the branched neighbour is not among the first three: it is either
            // the last of four or the one already placed. Both are held in x, which b then takes.
            int bPosition = 3;
            for (int i = 0; i < 3 && b < 0; ++i)
                if (deg(i) >= 2) {
                    b = order[static_cast<size_t>(i)];
                    bPosition = i;
                }
            if (b < 0)
                b = x;
            bool l = false;
            bool mm = false;
            if (chains.mas_chainCoreAtoms.IsMem(a) && !m_asSulfones.IsMem(b)) {
                thread_local std::vector<int> terminals;
                terminals.clear();
                for (int k = 0; k < around.Count(); ++k)
                    if (DegreeOf(*m_adj, around.Atom(k)) == 1)
                        terminals.push_back(around.Atom(k));
                // Sorting by atom number makes the result independent of the order in which the
                // neighbours are listed. There are exactly three, because this branch requires a
                // terminal count of 3.
                std::sort(terminals.begin(), terminals.end());
                const int ta = terminals[0];
                const int tb = terminals[1];
                const int tc = terminals[2];
                int c = -1;
                int o1 = -1;
                int o2 = -1;
                // If exactly one terminal atom is also a chain neighbour, it becomes c, the end of
                // the chain, and the other two become o1 and o2. With none or two of them in the
                // chain c stays -1, and the exchange further down does not apply.
                if (isFT(ta) + isFT(tb) + isFT(tc) == 1) {
                    if (isFT(ta)) {
                        c = ta;
                        o1 = tc;
                        o2 = tb;
                    } else if (isFT(tb)) {
                        c = tb;
                        o1 = tc;
                        o2 = ta;
                    } else {
                        c = tc;
                        o1 = tb;
                        o2 = ta;
                    }
                }
                const auto element = [this](int atom) { return m_mol->GetAtom(atom)->GetElement(); };
                int bTerminals = 0;
                const vrAdj::Atchs& bAround = m_adj->GetAtchs(b);
                for (int k = 0; k < bAround.Count(); ++k)
                    if (DegreeOf(*m_adj, bAround.Atom(k)) == 1)
                        ++bTerminals;
                const bool allEqual = element(ta) == element(tb) && element(tb) == element(tc);
                // Decides whether the terminal atoms are drawn as a chain end plus a pair. This
                // needs a b in the same chain with at most two terminal neighbours, three
                // terminals not all of one element, and a c that differs from both others. Three
                // equal atoms keep the symmetric fan.
                const bool d = chains.ChainContains(packet.chainIndex, b, true) && bTerminals <= 2 && !allEqual &&
                    (c == -1 || (element(c) != element(o1) && element(c) != element(o2)));
                if (c != -1 && element(o1) != element(o2) && (element(c) == element(o1) || element(c) == element(o2))) {
                    // The odd terminal atom goes next to the chain's cap.
                    const int same = element(c) == element(o1) ? o1 : o2;
                    const int odd = same == o1 ? o2 : o1;
                    const auto is = [&order](int i, int atom) { return order[static_cast<size_t>(i)] == atom; };
                    // Neighbouring entries of order are neighbours round the seed, and the last of
                    // four is next to the first. So c, same, odd becomes c, odd, same, and for
                    // four entries c in front is satisfied by having the odd atom last.
                    if (m == 3) {
                        if (is(0, c) && is(1, same) && is(2, odd))
                            std::swap(order[1], order[2]);
                        else if (is(0, odd) && is(1, same) && is(2, c))
                            std::swap(order[0], order[1]);
                    } else {
                        if (is(0, c) && is(2, odd) && is(3, same))
                            std::swap(order[2], order[3]);
                        else if (is(1, c) && is(2, same) && is(3, odd))
                            std::swap(order[2], order[3]);
                        else if (is(1, odd) && is(2, same) && is(3, c))
                            std::swap(order[1], order[2]);
                    }
                }
                l = d && order.back() == f;
                mm = d;
            }
            // With b at 0 degrees the plain fan falls at 120, 180 and 240. The other two keep one
            // terminal at 120 degrees from b and the remaining pair 60 apart: with f last they
            // fall at 90, 150 and 240, otherwise at 120, 210 and 270. The further positions of b
            // give the same three shapes counted from another starting bond.
            if (bPosition == 3) {
                if (l)
                    three({90, 60, 90}, {60, 90, 120});
                else if (mm)
                    three({120, 90, 60}, {90, 60, 90});
                else
                    three({120, 60, 60}, {60, 60, 120});
            } else if (bPosition == 0) {
                if (l)
                    three({60, 90, 120}, {90, 120, 90});
                else if (mm)
                    three({90, 120, 90}, {120, 90, 60});
                else
                    three({120, 120, 60}, {120, 60, 60});
            } else if (bPosition == 1) {
                if (l)
                    three({90, 120, 90}, {120, 90, 60});
                else if (mm)
                    three({60, 90, 120}, {90, 120, 90});
                else
                    three({60, 120, 120}, {120, 120, 60});
            }
        }
    }

    // The rearrangements that follow are for seeds with no order to respect: no chain through
    // them, no kept drawing, and no request to preserve zig-zags.
    const bool free = !(m_mode & kPreserveZigZags) && f == -1 && t == -1 && !keptSeed;
    // Read only together with free.
    const bool prioritiesDiffer = free && PriorityOf(order.front()) != PriorityOf(order.back());

    // ---- Alternating large and small substituents ----
    // With the ranked order round the seed, the two largest branches of CCC(CC)(CCC)CCCC would
    // sit side by side and crowd each other; interleaved, the largest lies opposite the second.
    if (free && degree >= 4 && m >= 3 && prioritiesDiffer) {
        // Exchanging substituents is harmless to the angles as long as all steps are equal;
        // unequal steps were chosen for particular positions. When fewer steps than bonds are left
        // at an acyclic seed, they must also be near an even share: at four bonds, 0.9 * 360 / 4 =
        // 81 degrees or more.
        const bool equal =
            std::all_of(steps.begin(), steps.end(), [&](double s) { return std::fabs(s - steps[0]) <= 0.001; });
        if (equal &&
            (static_cast<int>(steps.size()) == degree || ringSeed || steps[0] >= 0.9 * kAssemblyTwoPi / degree)) {
            int pl = -1;
            for (int k = 0; k < around.Count() && pl < 0; ++k)
                if (m_asAlreadyPlaced_F.IsMem(around.Atom(k)))
                    pl = around.Atom(k);
            vrSet pool(m_nAtoms);
            for (int o : order)
                pool.SetMem(o);
            // The placed neighbour is ranked along with the others, since it takes up one of the
            // places round the seed and the largest branch may have to lie opposite it.
            if (pl >= 0)
                pool.SetMem(pl);
            // Both lists are kept from call to call.
            thread_local std::vector<int> ranked;
            ranked.clear();
            while (!pool.IsEmpty()) {
                const int best = LowestCongestionAtom(a, pool);
                ranked.push_back(best);
                pool.SetMem(best, false);
            }
            // r0, r(m-1), r1, r(m-2), ...: the middle entry of an odd list comes last.
            thread_local std::vector<int> interleaved;
            interleaved.clear();
            const size_t count = ranked.size();
            // Four ranked entries come out as r0, r3, r1, r2, which puts r0 and r1 opposite each
            // other on an even cross.
            for (size_t lo = 0, hi = count; lo < hi;) {
                interleaved.push_back(ranked[lo++]);
                if (lo < hi)
                    interleaved.push_back(ranked[--hi]);
            }
            if (pl >= 0) {
                // The circle is turned until the placed neighbour is in front, and it is then
                // removed, because the steps count from it. If it is r1 of four, the order becomes
                // r2, r0, r3, with r0 opposite.
                CycleVector(interleaved.data(), static_cast<int>(interleaved.size()), pl, 0, false);
                interleaved.erase(interleaved.begin());
            }
            order = interleaved;
        }
    }

    // ---- Mirroring for an upright heteroatom ----
    if (free && !ringSeed && prioritiesDiffer && steps.size() >= 2 && m == degree - 1) {
        int pl = -1;
        for (int k = 0; k < around.Count(); ++k)
            if (m_asAlreadyPlaced_F.IsMem(around.Atom(k)) && (pl < 0 || around.Atom(k) < pl))
                pl = around.Atom(k);
        // Mirroring changes the sides on which the substituents lie. At a double bond with a
        // configuration that would alter the configuration, so such a seed is left alone.
        if (pl >= 0 && !IsStereoDoubleBond(*m_stereo, BondBetween(*m_adj, a, pl))) {
            const double start = StartOf(m_cfs, a);
            double sum = 0.0;
            for (size_t k = 0; k < order.size(); ++k)
                sum += steps[k];
            const double theta1 = Reduce(start + steps[0]);
            const double thetaL = Reduce(start + sum);
            // A sine above 0.9 means the bond points within about 26 degrees of straight up or
            // down. The two tests tell which end of the order, first or last, gets the upright
            // place.
            const double s1 = std::fabs(std::sin(theta1));
            const double sL = std::fabs(std::sin(thetaL));
            const double phi = AtoA_Angle(pl, a);
            const bool firstUpright = IsVerticallyDesiringCarbonylHeteroatom(order.front());
            const bool lastUpright = IsVerticallyDesiringCarbonylHeteroatom(order.back());
            bool mirror = false;
            // If the first place is the upright one, the order is mirrored when the heteroatom
            // that wants it is at the other end. If the last place is upright, an atom there that
            // does not want it gives way when the first wants it, or when the first bond or the
            // bond into the seed is nearer to horizontal than 45 degrees.
            if (s1 > 0.9 && sL > 0.9)
                mirror = false;
            else if (s1 > 0.9)
                mirror = !firstUpright && lastUpright;
            else if (sL > 0.9)
                mirror = !lastUpright &&
                    (firstUpright || std::fabs(std::cos(theta1)) > 0.70710678 || std::fabs(std::cos(phi)) > 0.70710678);
            if (mirror) {
                std::reverse(order.begin(), order.end());
                std::vector<double> mirrored;
                // Counting from the other side, the first turn is the gap that was left over, and
                // the old first step becomes the new leftover. From a start of 0, steps 60, 60,
                // 120 leave 120 and turn into 120, 120, 60.
                mirrored.push_back(kAssemblyTwoPi - thetaL + start);
                for (size_t k = order.size() - 1; k >= 1; --k)
                    mirrored.push_back(steps[k]);
                steps = mirrored;
            }
        }
    }

    // ---- One or two substituents ----
    if (!mf_firstAtomOfPass && (steps.size() == 1 || steps.size() == 2) && !order.empty()) {
        const double start = StartOf(m_cfs, a);
        // True within about 15 degrees of horizontal or vertical, judged by the sine or the cosine
        // being small.
        const auto nearAxis = [](double th) {
            return std::fabs(std::sin(th)) < 0.2618 || std::fabs(std::cos(th)) < 0.2618;
        };
        int small = -1;
        int big = -1;
        // Only a four-connected ring atom can have them.
        if (ringSeed && degree == 4 && RingAtomHasOneBigAndOneSmallSubstituent(a, &small, &big)) {
            // With the small substituent drawn, or the seed and the large one both kept, there is
            // nothing left to choose, and the order and steps stand as they are.
            if (m_asAlreadyPlaced_F.IsMem(small) || (m_asFrozen_F.IsMem(a) && m_asFrozen_F.IsMem(big)))
                return;
            const double s0 = steps[0];
            double theta1 = 0.0;
            double theta2 = 0.0;
            if (order.size() == 2) {
                // For a free sector of 240 degrees the even step is 80, and three quarters of it
                // is 60: the small substituent goes at 60 and the large one at 120, on the middle
                // line. Here theta2 is the place for the small one on the other side of that line,
                // 60 degrees before the end, at 180.
                steps = {0.75 * s0, 0.75 * s0};
                if (order[0] != small)
                    std::swap(order[0], order[1]);
                theta1 = Reduce(start + 0.75 * s0);
                theta2 = Reduce(m_cfs[static_cast<size_t>(a)].End().Value() - 0.75 * s0);
            } else {
                theta1 = Reduce(start + s0);
                // The large substituent is in place, so the alternative for the small one is its
                // direction mirrored in the large one's.
                theta2 = 2.0 * AtoA_Angle(a, big) - theta1;
            }
            // The small substituent changes sides if that brings it near an axis where it was not.
            // If neither side is near an axis, up is preferred to down, and between two directions
            // in the same upper or lower half, right is preferred to left.
            bool apply = false;
            if (nearAxis(theta2))
                apply = !nearAxis(theta1);
            else if (nearAxis(theta1))
                apply = false;
            else
                apply = (std::sin(theta2) > 0 && std::sin(theta1) < 0) ||
                    (std::cos(theta2) > 0 && (std::sin(theta1) > 0) == (std::sin(theta2) > 0) && std::cos(theta1) < 0);
            if (apply) {
                if (order.size() == 1 && order[0] == small) {
                    steps[0] += theta2 - theta1;
                } else if (order.size() == 2) {
                    // Continuing the example, steps of 120 and 60 with the order exchanged leave
                    // the large substituent at 120 and move the small one from 60 to 180.
                    steps = {1.5 * s0, 0.75 * s0};
                    std::swap(order[0], order[1]);
                }
            }
            return;
        }
        if (order.size() == 2 && ringSeed && !m_ringInfo->SpiroAtoms().IsMem(a) && !m_asAlreadyPlaced_F.IsEmpty() &&
            (deg(0) == 1) != (deg(1) == 1)) {
            // The branched substituent of a ring atom goes to the outer side.
            const double beta =
                vrSector::Bisector(start, m_cfs[static_cast<size_t>(a)].End().Value(), vrSector::kCounterclockwise);
            // About 5 degrees. When the free sector opens almost exactly along an axis, the order
            // found above is kept.
            if (std::fabs(std::sin(beta)) <= 0.0873 || std::fabs(std::cos(beta)) <= 0.0873)
                return;
            const vrSet r = m_ringInfo->GetRBlocksAtoms(m_ringInfo->GetAtomsRBlock(a)) & m_asAlreadyPlaced_F;
            if (r.Count() < 3)
                return;
            double xmin = m_mol->GetAtom(m_asAlreadyPlaced_F.NextMem(-1))->GetPos().x;
            double xmax = xmin;
            for (int q = r.NextMem(-1); q >= 0; q = r.NextMem(q)) {
                xmin = std::min(xmin, m_mol->GetAtom(q)->GetPos().x);
                xmax = std::max(xmax, m_mol->GetAtom(q)->GetPos().x);
            }
            const double mid = (xmin + xmax) / 2.0;
            const double xa = m_mol->GetAtom(a)->GetPos().x;
            // Within a tenth of a bond length of the middle the atom counts as neither left nor
            // right, and the order is kept; tiny differences in coordinates should not decide.
            const bool left = xa < mid - m_bndLen_F / 10.0;
            const bool right = xa > mid + m_bndLen_F / 10.0;
            if (!left && !right)
                return;
            const bool bigFirst = deg(0) > deg(1);
            const double thetaA = Reduce(start + steps[0]);
            const double thetaB = Reduce(thetaA + steps[1]);
            // On the left side the more branched substituent should have the smaller cosine, on
            // the right side the larger. Example on the left: if the second direction has the
            // larger cosine, the first lies further out, so an exchange follows exactly when the
            // more branched one is second.
            const bool exchange = left ? (std::cos(thetaB) > std::cos(thetaA)) != bigFirst
                                       : (std::cos(thetaA) > std::cos(thetaB)) != bigFirst;
            if (exchange)
                std::swap(order[0], order[1]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Substituents of a seed atom

void SDG::DoRingAtom()
{
    const int seed = m_aSeedAtom;
    const size_t si = static_cast<size_t>(seed);
    const vrAdj::Atchs& around = m_adj->GetAtchs(seed);
    const bool spiro = m_ringInfo->SpiroAtoms().IsMem(seed);
    const vrSet& ringBonds = m_ringInfo->RingBonds();
    // The neighbours placed before: whether there is just one, and which.
    int placedBefore = -1;
    bool severalPlacedBefore = false;
    bool allBondsPlaced = true;
    for (int k = 0; k < around.Count(); ++k) {
        const int x = around.Atom(k);
        if (m_asAlreadyPlaced_F.IsMem(x)) {
            if (placedBefore < 0)
                placedBefore = x;
            else if (x != placedBefore)
                severalPlacedBefore = true;
        }
        if (!m_bsAlreadyPlaced_F.IsMem(around.Bond(k)))
            allBondsPlaced = false;
    }
    if (allBondsPlaced)
        return;

    // All three seed methods fill the same two member lists, which spares an allocation per seed.
    // Their contents hold for the current seed only, and steps must be cleared here because the
    // sequencing does not do it.
    std::vector<int>& order = m_seedOrder;
    std::vector<double>& steps = m_seedSteps;
    steps.clear();
    SequenceSubstituents(seed, order, steps);

    // The first placement from a ring atom goes along its ring (its primary block).
    if (!order.empty() && mf_firstAtomOfPass && m_ringInfo->RingAtoms().IsMem(seed)) {
        const bool primary = m_asPrimaryRBlock.IsMem(seed);
        // The order is turned, not rearranged, so the sequence round the seed survives. If no
        // neighbour qualifies, a full round brings it back to where it began.
        for (size_t turn = 0; turn < order.size(); ++turn) {
            const int first = order.front();
            if (primary ? m_asPrimaryRBlock.IsMem(first) : m_ringInfo->RingAtoms().IsMem(first))
                break;
            std::rotate(order.begin(), order.begin() + 1, order.end());
        }
    }
    // Read only while the first atom of the pass is placed.
    bool nonRing = false;
    if (mf_firstAtomOfPass && static_cast<int>(order.size()) < around.Count() - 1) {
        // True when more than one neighbour is missing from order and none of the bonds left to
        // place is a ring bond. In that case the first bond may leave the ring; otherwise the loop
        // below passes over bonds outside it.
        nonRing = true;
        for (int x : order)
            if (ringBonds.IsMem(BondBetween(*m_adj, seed, x))) {
                nonRing = false;
                break;
            }
    }

    // PlaceOneAtom clears the member flag during the first placement, so its value is kept for the
    // test after the call.
    const bool first = mf_firstAtomOfPass;
    size_t k = 0;
    for (int x : order) {
        if (m_asAlreadyPlaced_F.IsMem(x))
            continue;
        const int b = BondBetween(*m_adj, seed, x);
        if (spiro || (mf_firstAtomOfPass && !nonRing)) {
            // The spiro's glob has to be loaded before its sector in m_cfsV is read for the
            // adjustment below and before PlaceOneAtom takes directions from the template.
            if (spiro && ringBonds.IsMem(b))
                m_spiros.DownloadSpiro(seed, m_globs.GetGlobIndex(b));
            if (!spiro && !ringBonds.IsMem(b))
                continue;
        }
        const double step = k < steps.size() ? steps[k] : 0.0;
        double p = 0.0;
        double c = 0.0;
        // A glob on a four-connected atom is shifted by p, while an ordinary bond is drawn towards
        // the 30 degree grid if it is within 5 degrees of it. Since snapped begins as the
        // unchanged angle, c is 0 when nothing is aligned.
        if (!mf_firstAtomOfPass && m_ringInfo->RingAtoms().IsMem(seed) && b >= 0) {
            if (m_globs.m_bsGlobBonds.IsMem(b)) {
                if (around.Count() == 4) {
                    double q = 0.0;
                    GetCFSAdjustmentForAtom(seed, m_cfsV[si].Size(vrSector::kCounterclockwise), p, q);
                }
            } else {
                const double angle = Reduce(StartOf(m_cfs, seed) + step);
                double snapped = angle;
                AAligned(angle, 30.0, 5.0, &snapped);
                c = snapped - angle;
            }
        }
        SetStart(m_cfs, seed, Reduce(StartOf(m_cfs, seed) + step + p + c));
        const bool r = PlaceOneAtom(x);
        // After the first bond of a pass, or after a glob has been laid down, the remaining steps
        // no longer fit. The loop stops, and Assemble puts the seed back in front so that it is
        // sequenced afresh.
        if (first || r)
            break;
        // The snapping is taken back so that it does not add up from bond to bond. From a start of
        // 0, a step of 118 is drawn at 120, but the next step counts from 118 again. The glob
        // shift p, by contrast, is applied on both sides of the bond.
        SetStart(m_cfs, seed, Reduce(StartOf(m_cfs, seed) + p - c));
        ++k;
    }

    // A trivalent ring atom with one exocyclic bond may carry a double bond's configuration.
    if (around.Count() == 3) {
        int exocyclic = -1;
        int nExo = 0;
        bool all = true;
        for (int j = 0; j < 3; ++j) {
            if (!m_bsAlreadyPlaced_F.IsMem(around.Bond(j)))
                all = false;
            if (!ringBonds.IsMem(around.Bond(j))) {
                exocyclic = around.Bond(j);
                ++nExo;
            }
        }
        // Only a double bond can be repaired: the repair reads the bond's code after its
        // neighbourhood, and any other code leaves it at once.
        if (all && nExo == 1 && m_mol->GetBond(exocyclic)->GetCode() == vrBondCodes::Double)
            Sp2StereoFix(exocyclic);
    }

    // Branch orientation: mirror the branch just drawn when that draws it more conventionally.
    if (placedBefore < 0 || severalPlacedBefore || m_asPrimaryRBlock.IsMem(seed) || (m_mode & kPreserveZigZags))
        return;
    // The orientation is judged once the seed is complete; as long as a neighbour is missing, a
    // later visit will do it.
    for (int j = 0; j < around.Count(); ++j)
        if (!m_asAlreadyPlaced_F.IsMem(around.Atom(j)))
            return;
    const int z = placedBefore;
    // A branch along an axis is never mirrored: that is known before the branch is walked.
    const double theta = AtoA_Angle(z, seed);
    // The limits stand for about 3 degrees from vertical and from horizontal. Spiro seeds are left
    // out too, as is a bond to z with a configuration, which mirroring the branch would change.
    const double tanTheta = std::fabs(std::tan(theta));
    const int zBond = BondBetween(*m_adj, z, seed);
    if (tanTheta > 20 || tanTheta < 0.05 || spiro || zBond < 0 || IsStereoDoubleBond(*m_stereo, zBond))
        return;
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    // Blocking z and all atoms without a place confines the walk to the placed atoms on the seed's
    // side of the bond, the part that can be mirrored in it.
    vrSet blocked = ~m_asAlreadyPlaced_F;
    blocked.SetMem(z);
    vrSet tree = m_adj->Path_AA(seed, blocked);
    const vrSet ringPart = tree & ringAtoms;
    if (RingAtomHasOneBigAndOneSmallSubstituent(seed, nullptr, nullptr))
        tree = ringPart;
    const vrSet e = m_alf->Alpha_AA(ringPart) - ringPart;
    // The lists of this test are kept from call to call.
    thread_local std::vector<vrPoint2D> saved;
    // The positions are saved before the trial mirroring, because the width of the mirrored branch
    // can be measured only by actually mirroring it.
    SaveCoordinates(tree, saved);
    sdg_Reflector mirror(this, zBond);
    if (m_ringInfo->GetAtomsRings(tree, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR).Count() >= 2) {
        vrPoint2D lo;
        vrPoint2D hi;
        SmallestBoundingRect(lo, hi, ringPart);
        // With two or more rings, the orientation that is wider by at least 1 percent wins. For a
        // drawn width of 5.0, a mirrored width of 5.2 is accepted and one of 5.03 is undecided;
        // then the positions are restored and the substituents vote below. The trial and the call
        // that accepts it pass the flags which the final Reflect passes together.
        const double w1 = hi.x - lo.x;
        mirror.Reflect(tree, true, false, false, false);
        SmallestBoundingRect(lo, hi, ringPart);
        const double w2 = hi.x - lo.x;
        // The margin keeps a branch that is about as wide either way on the side it was drawn.
        if (w2 >= 1.01 * w1) {
            mirror.Reflect(tree, false, true, false, false);
            return;
        }
        RestoreCoordinates(tree, saved);
        if (w1 >= 1.01 * w2)
            return;
    }

    // The voters are the branch's atoms next to a substituent outside its ring part. A seed of
    // three bonds does not vote: its one further bond is the one to z, the mirror line itself.
    vrSet d = m_alf->Alpha_AA(e) & tree;
    if (around.Count() <= 3)
        d.SetMem(seed, false);
    int j = 0;
    int v = 0;
    int kVotes = 0;
    const sdgChainMgr& chains = *m_pChainMgr;
    for (int m = d.NextMem(-1); m >= 0; m = d.NextMem(m)) {
        const size_t mi = static_cast<size_t>(m);
        if (!m_cfsDefined[mi] && m != seed)
            continue;
        // The middle of the free sector stands for the direction in which the substituent of m
        // will go, since it may not have been placed yet.
        double phi =
            vrSector::Bisector(m_cfs[mi].Start().Value(), m_cfs[mi].End().Value(), vrSector::kCounterclockwise);
        if (m == seed) {
            thread_local std::vector<int> x;
            x.clear();
            for (int q = 0; q < around.Count(); ++q)
                if (!ringBonds.IsMem(around.Bond(q)) && around.Bond(q) != zBond)
                    x.push_back(around.Atom(q));
            if (x.size() != 1 || RingAtomHasOneBigAndOneSmallSubstituent(seed, nullptr, nullptr)) {
                int g = -1;
                for (int q = 0; q < around.Count() && g < 0; ++q)
                    if (ringBonds.IsMem(around.Bond(q)))
                        g = q;
                if (g >= 0) {
                    // The seed has no single outside bond to go by, so the middle of the
                    // template's free sector is used. It is turned by the angle between the drawn
                    // and the template direction of the same ring bond, which carries it over into
                    // the drawing.
                    const int o = around.Atom(g);
                    m_globs.Retrieve(around.Bond(g));
                    phi = AtoA_Angle(seed, o) +
                        vrSector::Bisector(m_cfsV[si].Start().Value(), m_cfsV[si].End().Value(),
                                           vrSector::kCounterclockwise) -
                        AtoA_AngleV(seed, o);
                }
            } else {
                phi = AtoA_Angle(seed, x.front());
            }
        }
        const double delta = theta - phi;
        const double tanDelta = std::fabs(std::tan(delta));
        // A direction within about 3 degrees of the mirror line or of its perpendicular is turned
        // onto the same line by mirroring, so it has nothing to say about the choice.
        if (tanDelta > 20 || tanDelta < 0.05)
            continue;
        const double h = std::fabs(std::cos(phi));
        // A substituent nearer to horizontal than 45 degrees votes for the present orientation, a
        // steeper one against it. Spiro atoms weigh 6, or 12 when the cosine is above 0.8.
        const int s = h < 0.70710678 ? -1 : 1;
        if (m_ringInfo->SpiroAtoms().IsMem(m))
            j += h > 0.8 ? 12 * s : 6 * s;
        const vrAdj::Atchs& mAround = m_adj->GetAtchs(m);
        thread_local std::vector<int> ys;
        ys.clear();
        for (int q = 0; q < mAround.Count(); ++q)
            if (!tree.IsMem(mAround.Atom(q)))
                ys.push_back(mAround.Atom(q));
        std::sort(ys.begin(), ys.end());
        for (int y : ys) {
            // A plain substituent weighs 1, one in a chain twice the chain's length. Twice the
            // size of each ring just beyond it is added: with no chain and one six-membered ring
            // the vote is 1 + 12 = 13, for or against.
            int w = s;
            const int chain = chains.m_chainOfAtom[static_cast<size_t>(y)];
            if (chain != -1)
                w = s * 2 * chains.ChainLength(chain);
            // An upright heteroatom prefers the steep direction, so its sign is reversed. It goes
            // into a count of its own that is consulted when both other votes are level.
            if ((m_mode & kVertCarbonyl) && IsVerticallyDesiringCarbonylHeteroatom(y))
                kVotes -= s;
            const vrSet beyond = m_alf->AtomsOfAtoms()[y] - tree;
            int sizes = 0;
            // Only ring atoms lie in rings: most substituents have none beyond them.
            if (beyond.Intersects(ringAtoms)) {
                const vrSet rings = m_ringInfo->GetAtomsRings(beyond, vrRingInfo::kAnyAtom, vrRingInfo::kSSSR);
                for (int ring = rings.NextMem(-1); ring >= 0; ring = rings.NextMem(ring))
                    sizes += m_ringInfo->GetRing(ring).Size();
            }
            w += 2 * s * sizes;
            j += w;
            v += std::cos(delta) < 0 ? 1 : -1;
        }
    }
    // The weighted vote decides; on a tie the count of substituents pointing back towards z or
    // away from it does, and then the upright heteroatoms. If everything is level, the branch
    // stays as drawn.
    if (j < 0 || (j == 0 && (v < 0 || (v == 0 && kVotes < 0))))
        mirror.Reflect(tree, true, true, false, false);
}

void SDG::DoChainAtom()
{
    const int seed = m_aSeedAtom;
    const size_t si = static_cast<size_t>(seed);
    sdgChainMgr& chains = *m_pChainMgr;
    const vrAdj::Atchs& around = m_adj->GetAtchs(seed);
    int placedCount = 0;
    // Holds the last placed neighbour found. It is read only where exactly one is placed, so it is
    // unambiguous there.
    int z = -1;
    for (int k = 0; k < around.Count(); ++k) {
        if (m_asAlreadyPlaced_F.IsMem(around.Atom(k))) {
            ++placedCount;
            z = around.Atom(k);
        }
    }
    sdgChainPacket packet;
    chains.DescribeChainAtom(seed, &packet);

    // Keep the zig-zag's phase with the atom it grows from.
    if (!(m_mode & kPreserveZigZags) && placedCount == 1 && (z == packet.fromAtom || z == packet.toAtom)) {
        bool go = true;
        // Coming from an atom of the same chain outside any ring, the phase was settled earlier
        // and must not flip halfway. The exception is an unplaced upright heteroatom on the seed
        // under kVertCarbonyl.
        if (!m_ringInfo->RingAtoms().IsMem(z) && chains.m_chainOfAtom[static_cast<size_t>(z)] == packet.chainIndex) {
            go = false;
            if (m_mode & kVertCarbonyl)
                for (int k = 0; k < around.Count() && !go; ++k)
                    if (!m_asAlreadyPlaced_F.IsMem(around.Atom(k)))
                        go = IsVerticallyDesiringCarbonylHeteroatom(around.Atom(k));
        }
        if (go) {
            const double theta = AtoA_Angle(z, seed);
            if (std::fabs(std::sin(theta)) > 1e-6) {
                bool g = false;
                if (std::fabs(std::cos(theta)) > 1e-6) {
                    // True when the bond from z slopes downwards to the right or upwards to the
                    // left. A vertical bond has no slope, so below its direction and the side of
                    // the drawing on which z lies decide, with a tenth of a bond length as
                    // tolerance.
                    g = std::sin(theta) * std::cos(theta) < 0;
                } else {
                    g = std::sin(theta) < 0;
                    if (!m_asAlreadyPlaced_F.IsEmpty()) {
                        double xmin = 0.0;
                        double xmax = 0.0;
                        bool firstAtom = true;
                        for (int q = m_asAlreadyPlaced_F.NextMem(-1); q >= 0; q = m_asAlreadyPlaced_F.NextMem(q)) {
                            const double x = m_mol->GetAtom(q)->GetPos().x;
                            xmin = firstAtom ? x : std::min(xmin, x);
                            xmax = firstAtom ? x : std::max(xmax, x);
                            firstAtom = false;
                        }
                        if (m_mol->GetAtom(z)->GetPos().x < (xmin + xmax) / 2.0 - m_bndLen_F / 10.0)
                            g = !g;
                    }
                }
                // The same slope calls for opposite turns depending on whether the chain is
                // entered from its from end or its to end, and once more the other way round at
                // linear atoms and those in m_asSulfones.
                bool h = z == packet.toAtom;
                if (m_asLinearAtoms.IsMem(seed) || m_asSulfones.IsMem(seed))
                    h = !h;
                if (g != h) {
                    // Toggling changes the turns in the chain manager, so the packet has to be
                    // read again. Sequencing with the old one would use the turn from before the
                    // change.
                    chains.ToggleTurnsOfChain(packet.chainIndex, seed, z);
                    chains.DescribeChainAtom(seed, &packet);
                }
            }
        }
    }

    std::vector<int>& order = m_seedOrder;
    std::vector<double>& steps = m_seedSteps;
    steps.clear();
    SequenceSubstituents(seed, order, steps, &packet);
    const int d = around.Count();
    size_t k = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int x = order[i];
        if (m_asAlreadyPlaced_F.IsMem(x))
            continue;
        // Without a sector this is the first atom of the pass, and PlaceOneAtom chooses the
        // direction and defines the sector. That bond uses no step, which is why k counts the
        // steps used and not the atoms: steps[0] then leads from the first bond to the second.
        if (m_cfsDefined[si]) {
            const double step = k < steps.size() ? steps[k] : 0.0;
            double turn = step;
            // Where the chain passes directly from one neighbour to the next, its angle replaces
            // the computed step. A four-connected seed with a multiple bond keeps its step, and so
            // does a seed of four or more bonds when three are in order and x is terminal, because
            // the sequencing has already set the angles there.
            if (x == packet.toAtom && (i == 0 || order[i - 1] == packet.fromAtom) && !m_asFrozenOrig_W.IsMem(seed)) {
                const double chainAngle = GetChainAngle(seed);
                if (order.size() == 3 && d < 4) {
                    turn = chainAngle;
                } else if (order.size() == 3 && d >= 4 && DegreeOf(*m_adj, x) == 1) {
                    turn = step;
                } else if (d != 4) {
                    turn = chainAngle;
                } else {
                    bool multiple = false;
                    for (int q = 0; q < around.Count(); ++q) {
                        const vrBondCode code = m_mol->GetBond(around.Bond(q))->GetCode();
                        if (code != vrBondCodes::Single && code != vrBondCodes::Dative)
                            multiple = true;
                    }
                    turn = multiple ? step : chainAngle;
                }
            }
            double start = Reduce(StartOf(m_cfs, seed) + turn);
            // The snapped direction is written back and the next step counts from it, unlike in
            // DoRingAtom, where the correction is taken out again.
            HVD30_Aligned(start, Ang_Tol_Med, &start);
            SetStart(m_cfs, seed, Reduce(start));
            ++k;
        }
        PlaceOneAtom(x);
    }
    if (m_percep->atomsInDoubleBonds.IsMem(seed))
        Sp2StereoFix(-1);
}

void SDG::DoNonRingAtom()
{
    const int seed = m_aSeedAtom;
    const size_t si = static_cast<size_t>(seed);
    const vrAdj::Atchs& around = m_adj->GetAtchs(seed);
    int unplaced = 0;
    int placed = 0;
    int o = -1;
    // Counts double and dative bonds. Two of them at an atom of two neighbours rule out a bend, so
    // twoSided is false for it.
    int cumulated = 0;
    for (int k = 0; k < around.Count(); ++k) {
        if (m_asAlreadyPlaced_F.IsMem(around.Atom(k))) {
            ++placed;
            if (o < 0 || around.Atom(k) < o)
                o = around.Atom(k);
        } else {
            ++unplaced;
        }
        const vrBondCode code = m_mol->GetBond(around.Bond(k))->GetCode();
        if (code == vrBondCodes::Double || code == vrBondCodes::Dative)
            ++cumulated;
    }
    if (unplaced == 0)
        return;

    std::vector<int>& order = m_seedOrder;
    std::vector<double>& steps = m_seedSteps;
    steps.clear();
    SequenceSubstituents(seed, order, steps);
    bool twoSided = around.Count() == 2 && !m_asLinearAtoms.IsMem(seed) && cumulated != 2;
    if (!m_asFrozenOrig_W.IsMem(seed)) {
        if (placed >= 2) {
            // Two or more placed neighbours leave a fixed gap, which is divided evenly: 240
            // degrees with one bond to place puts it in the middle, at 120. The choice between two
            // sides is dropped, since the other side is occupied.
            std::fill(steps.begin(), steps.end(), m_cfs[si].Size(vrSector::kCounterclockwise) / (unplaced + 1));
            twoSided = false;
        } else if (twoSided) {
            std::fill(steps.begin(), steps.end(), GetChainAngle(seed));
        }
    }
    bool onStereoBond = false;
    for (int k = 0; k < around.Count(); ++k)
        if (IsStereoDoubleBond(*m_stereo, around.Bond(k)) && m_percep->doubleBonds.IsMem(around.Bond(k)))
            onStereoBond = true;

    size_t k = 0;
    for (int x : order) {
        if (m_asAlreadyPlaced_F.IsMem(x))
            continue;
        if (!mf_firstAtomOfPass) {
            const double step = k < steps.size() ? steps[k] : 0.0;
            const double start = StartOf(m_cfs, seed);
            double d = 0.0;
            const bool singleToX = m_percep->singleBonds.IsMem(BondBetween(*m_adj, seed, x));
            // The side is fixed when zig-zags are preserved or when a single bond leaves an atom
            // of a double bond with a configuration. It lies clockwise from the placed bond,
            // except that under kPreserveZigZags a recorded zig-zag neighbour other than o turns
            // it counterclockwise.
            if (twoSided && ((m_mode & kPreserveZigZags) || (onStereoBond && singleToX))) {
                d = Reduce(start - step);
                if ((m_mode & kPreserveZigZags) && m_zigZagNeighbor[si] != o)
                    d = Reduce(start + step);
            } else {
                const double d1 = Reduce(start + step);
                d = d1;
                if (twoSided) {
                    // Both sides of the zig-zag: the less crowded one, else the one nearer
                    // horizontal.
                    const double d2 = Reduce(start - step);
                    const vrPoint3D& ps = m_mol->GetAtom(seed)->GetPos();
                    const vrPoint2D p1(ps.x + m_bndLen_F * std::cos(d1), ps.y + m_bndLen_F * std::sin(d1));
                    const vrPoint2D p2(ps.x + m_bndLen_F * std::cos(d2), ps.y + m_bndLen_F * std::sin(d2));
                    // Crowding is compared within four bond lengths of each possible position, and
                    // a side must be less crowded by more than a tenth to win: 8 against 10 does,
                    // because 8 is below 9. Between those limits d1 is taken, unless it is steeper
                    // than 45 degrees and d2 is not.
                    const double c1 = RedCongest(p1, m_asAlreadyPlaced_F, 4.0 * m_bndLen_F);
                    const double c2 = RedCongest(p2, m_asAlreadyPlaced_F, 4.0 * m_bndLen_F);
                    if (c1 < 0.9 * c2)
                        d = d1;
                    else if (c2 < 0.9 * c1)
                        d = d2;
                    else
                        d = std::fabs(std::sin(d1)) > 0.70710678 && std::fabs(std::sin(d2)) < 0.70710678 ? d2 : d1;
                }
            }
            HVD30_Aligned(d, Ang_Tol_Med, &d);
            SetStart(m_cfs, seed, Reduce(d));
            ++k;
        }
        if (PlaceOneAtom(x))
            break;
    }
    if (m_percep->atomsInDoubleBonds.IsMem(seed))
        Sp2StereoFix(-1);
}

// ---------------------------------------------------------------------------------------------
// Placing one atom

bool SDG::PlaceOneAtom(int x)
{
    // Puts x at the end of a bond from the current seed, marks both as placed and queues x as a
    // later seed. The result is true when a glob was laid down with the bond, which tells the
    // calling loop to stop, because several neighbours may have been placed at once.
    const int s = m_aSeedAtom;
    const size_t si = static_cast<size_t>(s);
    const size_t xi = static_cast<size_t>(x);
    const int b = BondBetween(*m_adj, s, x);
    const bool glob = m_globs.m_bsGlobBonds.IsMem(b);
    const bool frozenBond = m_bsFrozen_F.IsMem(b);
    // The bond's glob is looked up once for its loading and its laying down.
    const int globIndex = glob ? m_globs.GetGlobIndex(b) : -1;
    // A glob bond without an index gets the empty set, not a null pointer, so the search for the
    // median below needs no further test and leaves the length as it is.
    const vrSet* globBonds = glob ? (globIndex < 0 ? &vrSet::kNullSet : m_globs.RetrieveAt(globIndex)) : nullptr;
    const vrSet& ringAtoms = m_ringInfo->RingAtoms();
    const bool firstPlacement = mf_firstAtomOfPass;

    double theta = 0.0;
    if (firstPlacement) {
        mf_firstAtomOfPass = false;
        const vrPoint3D& px = m_mol->GetAtom(x)->GetPos();
        if (!mf_deNovo_F || m_asFrozenOrig_W.IsMem(x)) {
            // Keep the drawn direction, snapped to the grid its rings suit.
            theta = vrAtan2(px.y - m_seedXY.y, px.x - m_seedXY.x, nullptr);
            // A kept bond has to retain its exact direction; any snapping would turn the kept
            // piece.
            if (!frozenBond) {
                if (m_ringInfo->RingBonds().IsMem(b)) {
                    // One ring of six, or of more than eight atoms, fixes l at 6 for good, because
                    // six-membered rings set the look of the drawing. Without one, the last ring
                    // listed decides.
                    int l = 0;
                    const vrSet sssr = m_ringInfo->RingsOfType(vrRingInfo::kSSSR);
                    for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
                        const int size = m_ringInfo->GetRing(r).Size() > 8 ? 6 : m_ringInfo->GetRing(r).Size();
                        if (l != 6)
                            l = size;
                    }
                    if (l == 6 || l == 0 || (s_dbgFlags & kDbgNoSnapping)) {
                        HVD30_Aligned(theta, 15.0, &theta);
                    } else {
                        // For a five-membered ring t is 72, so the grid has lines every 36 degrees
                        // with a tolerance of 18, half the spacing, which brings any angle to a
                        // line. The shift by a quarter turn makes the grid count from the
                        // vertical, so that such rings stand upright.
                        const int t = 360 / l;
                        double shifted = theta - kAssemblyPi / 2;
                        if (!AAligned(shifted, t * 0.5, t * 0.25, &shifted))
                            HVD30_Aligned(shifted, 15.0, &shifted);
                        theta = Reduce(shifted + kAssemblyPi / 2);
                    }
                } else {
                    HVD30_Aligned(theta, 15.0, &theta);
                }
            }
        } else if (glob) {
            // Starting in the template's own direction lays the first glob down without turning
            // it.
            theta = AtoA_AngleV(s, x);
        } else {
            const int n = m_asFrag_F.Count();
            const int d = DegreeOf(*m_adj, s);
            const bool ringSeed = ringAtoms.IsMem(s);
            if (n == 2) {
                // Two atoms: cation, hydrogen and metal to the left.
                const vrAtom* as = m_mol->GetAtom(s);
                const vrAtom* ax = m_mol->GetAtom(x);
                const int q1 = AssemblyChargeOf(as);
                const int q2 = AssemblyChargeOf(ax);
                const int e1 = as->GetElement();
                const int e2 = ax->GetElement();
                // Tells whether x goes to the right of the seed; the first property in which the
                // two atoms differ decides. For a neutral Cl seed and H, only the hydrogen test
                // differs: right becomes false, theta is 180 degrees, and H stands to the left of
                // Cl.
                bool right = true;
                if (q1 == 0 && q2 != 0)
                    right = true;
                else if ((q1 != 0 && q2 == 0) || q1 < q2)
                    right = false;
                else if ((e1 == 1) != (e2 == 1))
                    right = e1 == 1;
                else if (qk::qkPeriodicTable::IsMetal(e1) != qk::qkPeriodicTable::IsMetal(e2))
                    right = qk::qkPeriodicTable::IsMetal(e1);
                else if (IsHalogen(e1) != IsHalogen(e2))
                    right = IsHalogen(e2);
                else if (IsAssemblyChalcogen(e1) != IsAssemblyChalcogen(e2))
                    right = IsAssemblyChalcogen(e2);
                else if (IsAssemblyPnictogen(e1) != IsAssemblyPnictogen(e2))
                    right = IsAssemblyPnictogen(e2);
                theta = right ? 0.0 : kAssemblyPi;
            } else if (n < 2) {
                theta = 0.0;
            } else if (m_pChainMgr->mas_chainCoreAtoms.IsMem(s)) {
                sdgChainMgr& chains = *m_pChainMgr;
                sdgChainPacket packet;
                chains.DescribeChainAtom(s, &packet);
                const auto alpha = [&](int other) {
                    return other >= 0 && ringAtoms.IsMem(other) ? m_chainAngle : GetChainAngle(s);
                };
                // With a chain angle of 120 degrees the two chain neighbours go at 30 and 150
                // degrees, 120 apart and symmetric about the vertical, so that the chain as a
                // whole runs horizontally.
                if (x == packet.fromAtom)
                    theta = (kAssemblyPi - alpha(packet.toAtom)) / 2.0;
                else if (x == packet.toAtom)
                    theta = kAssemblyPi - (kAssemblyPi - alpha(packet.fromAtom)) / 2.0;
                else
                    theta = m_chainAngle;
                // A chain without bends is laid along the horizontal axis. Terminal neighbours are
                // the exception: a double bond at a seed in m_asSulfones goes straight up, its
                // other terminal bonds lie flat, and elsewhere the angle found above is exchanged
                // for its complement to 90 degrees.
                if (!chains.ChainHasAnyBends(packet.chainIndex)) {
                    if (DegreeOf(*m_adj, x) == 1) {
                        if (m_asSulfones.IsMem(s))
                            theta = m_percep->doubleBonds.IsMem(b) ? kAssemblyPi / 2 : 0.0;
                        else
                            theta = kAssemblyPi / 2 - theta;
                    } else {
                        theta = 0.0;
                    }
                }
                // Remembered so that the queueing further down can follow this chain to its end.
                m_iLastChain = packet.chainIndex;
            } else if (IsVerticallyDesiringCarbonylHeteroatom(s)) {
                theta = -kAssemblyPi / 2;
            } else if (IsVerticallyDesiringCarbonylHeteroatom(x)) {
                theta = kAssemblyPi / 2;
            } else if (d > 3 || ringSeed || m_asLinearAtoms.IsMem(s)) {
                theta = 0.0;
                // Five or more neighbours, evenly spaced: the first goes where the spacing puts
                // another straight up, as PF5 and SF6 are drawn.
                if (d >= 5 && !ringSeed) {
                    // For five neighbours the angle goes 90, 18, -54 and stops there. The others,
                    // 72 degrees apart, then fall at 18, 90, 162 and 234, with one straight up.
                    // Six neighbours begin at -30 degrees.
                    theta = kAssemblyPi / 2;
                    do
                        theta -= kAssemblyTwoPi / d;
                    while (theta > 0);
                } else if (d >= 4 && !ringSeed) {
                    bool allRing = true;
                    const vrAdj::Atchs& around = m_adj->GetAtchs(s);
                    for (int k = 0; k < around.Count(); ++k)
                        if (!ringAtoms.IsMem(around.Atom(k)))
                            allRing = false;
                    if (allRing)
                        theta = kAssemblyTwoPi / d;
                }
            } else {
                // With an angle of 120 degrees the first bond rises at 30, so that a second bond
                // at 150 completes a symmetric bend.
                theta = (kAssemblyPi - GetChainAngle(s)) / 2.0;
            }
        }
        // Start and end coincide at the first bond, so the steps of the following substituents
        // count from it and may go all the way round.
        m_cfs[si] = vrSector(Reduce(theta), Reduce(theta));
        m_cfsDefined[si] = true;
    } else {
        // The seed's method has already turned the start to the direction of this bond, so
        // SetStart has to come before each later call.
        theta = StartOf(m_cfs, s);
    }

    double length = m_bndLen_F;
    if (glob) {
        const vrPoint2D& vx = m_vxy[xi];
        const vrPoint2D& vs = m_vxy[si];
        const double h = (vx.x - vs.x) * (vx.x - vs.x) + (vx.y - vs.y) * (vx.y - vs.y);
        if (firstPlacement) {
            // The glob's median bond comes out at the fragment's bond length.
            std::vector<double>& lengths = m_bondLengthScratch;
            lengths.clear();
            for (int g = globBonds->NextMem(-1); g >= 0; g = globBonds->NextMem(g)) {
                const vrBond* gb = m_mol->GetBond(g);
                const vrPoint2D& p = m_vxy[static_cast<size_t>(gb->GetAtom1())];
                const vrPoint2D& q = m_vxy[static_cast<size_t>(gb->GetAtom2())];
                lengths.push_back((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
            }
            // Only the middle entry of the sorted list is read.
            if (!lengths.empty())
                std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                                 lengths.end());
            const double median = lengths.empty() ? 0.0 : lengths[lengths.size() / 2];
            if (median != 0.0)
                length *= std::sqrt(h / median);
        } else {
            length = std::sqrt(h);
        }
    }

    const vrPoint3D& ps = m_mol->GetAtom(s)->GetPos();
    vrPoint3D& px = m_mol->GetAtom(x)->GetPos();
    // From here on the drawn position of x is gone. The drawn direction had to be read before this
    // point.
    px.x = ps.x + length * std::cos(theta);
    px.y = ps.y + length * std::sin(theta);
    const double back = Reduce(theta - kAssemblyPi);
    // The sector of x opens at the bond leading back to the seed. When x becomes a seed in its
    // turn, its steps are counted from that bond.
    m_cfs[xi] = vrSector(back, back);
    m_cfsDefined[xi] = true;

    // A chain being extended is drawn to its end before older branches.
    if (m_iLastChain != -1) {
        const vrSet& chain = m_pChainMgr->ChainAtoms(m_iLastChain);
        if (chain.IsMem(s) && chain.IsMem(x))
            m_placeQueue.push_front(x);
        else
            m_placeQueue.push_back(x);
    } else {
        m_placeQueue.push_back(x);
    }
    // Atom and bond are marked before a glob is laid down on them, so that the bond which anchors
    // the glob already counts as placed.
    m_asAlreadyPlaced_F.SetMem(x);
    m_bsAlreadyPlaced_F.SetMem(b);
    if (TraceOn())
        vrOut.Format("PlaceOneAtom: placed atom %2d at angle %3d\n", x,
                     static_cast<int>(RoundAway(StartOf(m_cfs, s) / kAssemblyDeg)));

    if (glob) {
        // A glob can bring many placed bonds at once, so the stored grid is rebuilt from scratch
        // when next needed. This path ends before the check for near bonds, and x is not collected
        // for the overlap repair here.
        ForgetPlacedBondGrid();
        return globIndex >= 0 && LayDownGlobAt(globIndex, b, s, x);
    }
    if (!(s_dbgFlags & kDbgNoOverlapFix)) {
        // The check passes over the bonds at x itself, so the placed bonds go in as they are.
        if (PlacedBondNear(x, 0.5))
            m_asPlacedThisPass.SetMem(x);
    }
    return false;
}
