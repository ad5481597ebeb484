// The chain manager: candidate chain atoms, chain growth and order, the turn primitives, end caps,
// the turns the drawing shows, toggling, and the chain dump.

#include "sdgChainMgr.h"

#include "sdg.h"
#include "vrAngle.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrRingInfo.h"
#include "vrSetArray.h"
#include "vrStereo.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kChainsTwoPi = 2.0 * std::numbers::pi;

char TurnChar(ChainTurn t) { return t == kTurnLeft ? 'L' : t == kTurnRight ? 'R' : '?'; }

// A missing atom, given as -1, has element -1 and so matches none of the elements tested for;
// callers can pass empty chain slots without a check.
int ElementOf(const vrMolecule& mol, int atom) { return atom >= 0 ? mol.GetAtom(atom)->GetElement() : -1; }

// Charge values of kvrFlexibleCharge and above are query codes, not charges.
int ChargeOf(const vrMolecule& mol, int atom)
{
    const int c = mol.GetAtom(atom)->GetCharge();
    return c >= kvrFlexibleCharge ? 0 : c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The chain

sdgChain::sdgChain(SDG* sdg)
    : mas_chainAtoms(0)
    , m_sdg(sdg)
    , m_mol(sdg->m_mol)
    , m_ringInfo(sdg->m_ringInfo)
    , m_percep(sdg->m_percep)
    , m_stereo(sdg->m_stereo)
    , m_adj(sdg->m_adj)
    , m_alf(sdg->m_alf)
    , m_nAtoms(sdg->m_nAtoms)
    , m_nBonds(sdg->m_nBonds)
{
}

// Keeps the two lists the same length. The new atom's turn stays undecided until another atom
// follows it, since a turn needs a neighbour on both sides.
void sdgChain::Append(int atom)
{
    m_atoms.push_back(atom);
    m_turns.push_back(kTurnUndecided);
}

bool sdgChain::HasCoords(int atom) const { return atom >= 0 && m_sdg->AllNeighborsHaveCoords(atom); }

int sdgChain::Degree(int atom) const { return atom >= 0 ? m_adj->GetAtchs(atom).Count() : 0; }

// Such an atom is drawn straight through. The chain code gives it the turn of the atom before it,
// so that the next bending atom can alternate from the last real bend.
bool sdgChain::IsNonBendingAtom(int atom) const
{
    return m_sdg->m_asLinearAtoms.IsMem(atom) || m_sdg->m_asSulfones.IsMem(atom);
}

// The first and last entries are the end caps and do not count as core. The atom set is filled by
// Finalize, so the answer has a meaning only after that.
bool sdgChain::IsCoreAtom(int atom) const
{
    if (!mas_chainAtoms.IsMem(atom))
        return false;
    return m_atoms.front() != atom && m_atoms.back() != atom;
}

// ---- Turn primitives ----

bool sdgChain::CoordsAvail(int prev, int centre, int next) const
{
    // With zig-zags preserved, any triple counts as drawn. Otherwise all three atoms must be in
    // the same set; two from one and one from the other do not do. Callers that know only one bond
    // pass the centre twice.
    if (m_sdg->m_mode & kPreserveZigZags)
        return true;
    const vrSet& frozen = m_sdg->m_asFrozen_F;
    const vrSet& kept = m_sdg->m_asFrozenOrig_W;
    return (frozen.IsMem(prev) && frozen.IsMem(centre) && frozen.IsMem(next)) ||
        (kept.IsMem(prev) && kept.IsMem(centre) && kept.IsMem(next));
}

// Tells which way the path prev-centre-next bends. At a branched centre the cyclic order of the
// neighbours decides if next stands right beside prev in it; otherwise the change of bearing does.
// A missing atom gives a left turn.
ChainTurn sdgChain::GetTurn(int prev, int centre, int next) const
{
    if (prev < 0 || centre < 0 || next < 0)
        return kTurnLeft;
    const sdgNeighbourOrders::List order = m_sdg->m_ccwOrder[static_cast<size_t>(centre)];
    if (Degree(centre) > 2 && order.size() > 2 &&
        CycleVector(order.data(), static_cast<int>(order.size()), prev, 0, false) >= 0) {
        // The list now begins at prev and runs counterclockwise. Coming from the west, the first
        // neighbour counterclockwise lies to the south, which is on the right; the last one lies
        // to the north, on the left.
        if (order[1] == next)
            return kTurnRight;
        if (order.back() == next)
            return kTurnLeft;
    }
    const double d = vrAngle::Normalize(m_sdg->GetPreexistingAngle(prev, centre) -
                                        m_sdg->GetPreexistingAngle(centre, next) + kChainsTwoPi);
    // A bearing of 0 degrees in and 60 out gives -60, normalized to 300, which is over 180 and so
    // a left turn. A bearing that does not change gives 0 and counts as right.
    return d > std::numbers::pi ? kTurnLeft : kTurnRight;
}

ChainTurn sdgChain::GetSafeTurn(int prev, int centre, int next) const
{
    if (CoordsAvail(prev, centre, next)) {
        const ChainTurn t = GetTurn(prev, centre, next);
        return t == kTurnUndecided ? kTurnLeft : t;
    }
    // With only one of the two bonds drawn, its slope stands in for the turn, as in a zig-zag that
    // runs horizontally. The product of sine and cosine is positive for a rising bond: a bond to
    // next at 30 degrees gives about 0.43 and a left turn, and the same slope towards prev gives a
    // right turn.
    if (prev >= 0 && CoordsAvail(prev, centre, centre)) {
        const double a = m_sdg->GetPreexistingAngle(centre, prev);
        return std::sin(a) * std::cos(a) > 0 ? kTurnRight : kTurnLeft;
    }
    if (next >= 0 && CoordsAvail(centre, centre, next)) {
        const double a = m_sdg->GetPreexistingAngle(centre, next);
        return std::sin(a) * std::cos(a) > 0 ? kTurnLeft : kTurnRight;
    }
    return kTurnLeft;
}

int sdgChain::NeighborLR(int from, int centre, ChainTurn side) const
{
    int left = -1;
    int right = -1;
    NeighborLR(from, centre, left, right);
    return side == kTurnLeft ? left : right;
}

// Finds the neighbours of centre on either side of the way in from the atom from. Once the cyclic
// order starts at from, the second entry is on the right and the last on the left. Fewer than two
// neighbours leave both at -1; with exactly two, both results are the same atom.
void sdgChain::NeighborLR(int from, int centre, int& left, int& right) const
{
    left = right = -1;
    if (centre < 0)
        return;
    const sdgNeighbourOrders::List order = m_sdg->m_ccwOrder[static_cast<size_t>(centre)];
    if (order.size() < 2)
        return;
    CycleVector(order.data(), static_cast<int>(order.size()), from, 0, false);
    left = order.back();
    right = order[1];
}

// Derives the turn at next from the turn at atom when the bond between them has a specified
// configuration. Without a bond or a configuration, or for a cumulene, it returns false and leaves
// result alone, so the caller has to choose the turn itself.
bool sdgChain::StereoDictatesDirection(int atom, int next, ChainTurn turn, ChainTurn& result) const
{
    const int bond = atom >= 0 && next >= 0 ? m_adj->FindBond(atom, next) : -1;
    if (bond < 0)
        return false;
    const vrStereoCode code = m_stereo->Bonds().GetCode(bond);
    if (code == vrStereoCodes::Incapable || code == vrStereoCodes::Unspecified)
        return false;
    if (m_mol->GetGraphicalStereo()->Bonds().GetInterpretation(bond) == vrGStereoInterpretations::Cumulene)
        return false;
    // Equal turns at both ends of a bond put the two chain parts on the same side of it, opposite
    // turns put them on different sides.
    result = code == vrStereoCodes::P1 ? turn : -turn;
    return true;
}

// Carries the zig-zag from a drawn atom outwards over undrawn ones. Starting at an entry that
// turns left and going by -1, the entries before it become right, left, right. It stops at the
// next drawn atom, at an undecided turn and before the caps, and does nothing for a chain kept as
// drawn.
void sdgChain::SetTurnsForUnfrozenNeighborsOfFrozen(int index, int step)
{
    if (mf_isAbsolute || index < 0 || index >= Size() || !HasCoords(m_atoms[static_cast<size_t>(index)]) ||
        m_turns[static_cast<size_t>(index)] == kTurnUndecided)
        return;
    for (int j = index + step; j > 0 && j < Size() - 1; j += step) {
        const size_t k = static_cast<size_t>(j);
        if (m_turns[k] == kTurnUndecided || HasCoords(m_atoms[k]))
            break;
        m_turns[k] = -m_turns[static_cast<size_t>(j - step)];
    }
}

// ---- Growth ----

void sdgChain::FixTurnBeforeLast()
{
    // Decides the turn of the last entry but one, which now has both neighbours. It must run once
    // for each length of the chain, because each run adds the turn to m_turnSum. With fewer than
    // four entries the atom before is still the -1 that holds the place of the first cap.
    const int n = Size();
    if (n < 4)
        return;
    const int p = m_atoms[static_cast<size_t>(n - 3)];
    const int c = m_atoms[static_cast<size_t>(n - 2)];
    const int x = m_atoms[static_cast<size_t>(n - 1)];
    const ChainTurn t0 = m_turns[static_cast<size_t>(n - 3)];
    // Only a double bond p=c of a chain of five entries or more is read below: when either atom
    // lies in no double bond, the bond is not looked up.
    const vrSet& inDouble = m_percep->atomsInDoubleBonds;
    const int bond = n >= 5 && inDouble.IsMem(p) && inDouble.IsMem(c) ? m_adj->FindBond(p, c) : -1;
    const vrStereoCode code = bond >= 0 ? m_stereo->Bonds().GetCode(bond) : vrStereoCodes::Incapable;
    ChainTurn t = kTurnUndecided;
    if (n >= 5 && code != vrStereoCodes::Incapable && code != vrStereoCodes::Unspecified &&
        m_percep->doubleBonds.IsMem(bond) &&
        m_mol->GetGraphicalStereo()->Bonds().GetInterpretation(bond) != vrGStereoInterpretations::Cumulene) {
        // The double bond's configuration decides whether the chain bends back (cis) or on.
        vrStereo_sp2 model(*m_mol, bond, code);
        // From five entries on, the atom before the double bond is a real one and can be compared
        // with the atom after it. Equal turns at p and c draw the two on the same side, which is
        // what cis asks for.
        if (model.Relationship(m_atoms[static_cast<size_t>(n - 4)], x) == kvrCis)
            t = t0;
        else
            t = IsNonBendingAtom(c) ? t0 : -t0;
    } else if (!mf_isAbsolute && !HasCoords(c)) {
        // The first turn of a chain without a drawing is left, an arbitrary start that the capping
        // and Finalize may still reverse. After that the turns alternate, except that a
        // non-bending atom repeats the one before.
        t = t0 == kTurnUndecided ? kTurnLeft : IsNonBendingAtom(c) ? t0 : -t0;
    } else {
        // Here the drawing counts, so the turn is read from it. The undrawn atoms before this one
        // were given turns without knowing it, and they are adjusted backwards to alternate from
        // here.
        t = IsNonBendingAtom(c) && t0 != kTurnUndecided ? t0 : GetTurn(p, c, x);
        m_turns[static_cast<size_t>(n - 2)] = t;
        m_turnSum += t;
        SetTurnsForUnfrozenNeighborsOfFrozen(n - 2, -1);
        return;
    }
    m_turns[static_cast<size_t>(n - 2)] = t;
    m_turnSum += t;
}

std::vector<int> sdgChain::GrowthCandidates(const vrSet& available)
{
    std::vector<int> candidates;
    GrowthCandidates(available, candidates);
    return candidates;
}

void sdgChain::GrowthCandidates(const vrSet& available, std::vector<int>& candidates)
{
    const int n = Size();
    const int last = m_atoms.back();
    candidates.clear();
    const vrAdj::Atchs& around = m_adj->GetAtchs(last);
    for (int k = 0; k < around.Count(); ++k)
        if (available.IsMem(around.Atom(k)))
            candidates.push_back(around.Atom(k));
    // Sorting by atom number makes the order in which branches are tried, and with it the choice
    // between equal chains, independent of the order in the neighbour row.
    if (candidates.size() > 1)
        std::sort(candidates.begin(), candidates.end());
    // From three entries on, the atom before the last is a real one and the two sides are defined.
    // A single candidate is kept even if it does not stand beside the way in.
    if (mf_isAbsolute && n >= 3 && candidates.size() >= 2) {
        // As drawn: only the two neighbours flanking the way in, and the running sum of turns
        // picks the side that keeps the zig-zag.
        int left = -1;
        int right = -1;
        NeighborLR(m_atoms[static_cast<size_t>(n - 2)], last, left, right);
        std::erase_if(candidates, [&](int c) { return c != left && c != right; });
        if (candidates.size() == 2 && m_turnSum != 0)
            std::erase(candidates, m_turnSum < 0 ? left : right);
    }
}

void sdgChain::BeforeBranching()
{
    const int n = Size();
    if (!mf_isAbsolute && n >= 4 && HasCoords(m_atoms.back()))
        NeighborLR(m_atoms[static_cast<size_t>(n - 2)], m_atoms.back(), -m_turns[static_cast<size_t>(n - 2)]);
}

// Grows the chain from its last atom through the available atoms and leaves the best result, by
// operator<, in this object. All branches are tried, with an explicit stack instead of recursion.
// Returns true if there was no choice at any step, which the caller uses to spare itself a second
// growth. The set is taken by value, so the caller's own stays unchanged.
bool sdgChain::LongestCoreLength(vrSet available)
{
    // Each branch point keeps the chain as it was there (turns and turn sum included), so every
    // candidate grows from the same start; the first finished copy is kept until a later one
    // outranks it.
    struct Branch {
        // The last atom of base is the branch point. The index next counts the candidates already
        // handed out, and best stays empty until the first of them is finished.
        sdgChain base;
        vrSet available;
        std::vector<int> candidates;
        size_t next = 0;
        std::optional<sdgChain> best;
    };
    std::vector<Branch> stack;
    // The chain itself is the start (every way out assigns it again), and it grows by at most the
    // available atoms: no allocation per doubling.
    sdgChain current = std::move(*this);
    const size_t most = current.m_atoms.size() + static_cast<size_t>(available.Count());
    current.m_atoms.reserve(most);
    current.m_turns.reserve(most);
    // The candidates' list is reused step after step; a branch point takes it over.
    std::vector<int> candidates;
    bool everBranched = false;
    for (;;) {
        bool branched = false;
        // Follows the chain as long as there is exactly one way on. A branch point needs at least
        // two candidates, so the fresh entry on the stack has one to offer.
        for (;;) {
            current.FixTurnBeforeLast();
            current.GrowthCandidates(available, candidates);
            if (candidates.empty())
                break;
            if (candidates.size() == 1) {
                current.Append(candidates.front());
                available.SetMem(candidates.front(), false);
                continue;
            }
            current.BeforeBranching();
            stack.push_back(Branch{current, available, std::move(candidates), 0, std::nullopt});
            branched = everBranched = true;
            break;
        }
        if (!branched) {
            // current is finished: hand it to the branch points above until one has a
            // candidate left.
            std::optional<sdgChain> result(std::move(current));
            while (!stack.empty()) {
                Branch& top = stack.back();
                // The comparison is strict, so of two equal chains the one found first stays, and
                // that is the one through the lower atom number.
                if (!top.best || *top.best < *result)
                    top.best = std::move(result);
                if (top.next < top.candidates.size())
                    break;
                // All candidates of this branch point are done. Its best chain becomes the result
                // for the branch point below it, which compares it with its own best in turn.
                result = std::move(top.best);
                stack.pop_back();
            }
            if (stack.empty()) {
                *this = std::move(*result);
                return !everBranched;
            }
        }
        Branch& top = stack.back();
        const int candidate = top.candidates[top.next++];
        // With candidates 5 and 8, the chain through 5 grows on a copy, and the one through 8
        // takes the original, which no one needs after it.
        if (top.next < top.candidates.size()) {
            current = top.base;
            available = top.available;
        } else {
            // The last candidate may take the branch point's state itself.
            current = std::move(top.base);
            available = std::move(top.available);
        }
        current.Append(candidate);
        available.SetMem(candidate, false);
    }
}

// ---- Order ----

bool sdgChain::IsCarbonyl(int atom) const
{
    // The test is any double bond to an atom other than carbon, so C=N counts as well as C=O. The
    // oxygen of a C=O does not count itself, because its partner is carbon. A missing atom is no
    // carbonyl.
    if (atom < 0 || !m_percep->atomsInDoubleBonds.IsMem(atom))
        return false;
    const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
    for (int k = 0; k < around.Count(); ++k)
        if (m_mol->GetBond(around.Bond(k))->GetCode() == vrBondCodes::Double && ElementOf(*m_mol, around.Atom(k)) != 6)
            return true;
    return false;
}

int sdgChain::NumCarbonyls() const
{
    return static_cast<int>(std::count_if(m_atoms.begin(), m_atoms.end(), [this](int a) { return IsCarbonyl(a); }));
}

// Counts the carbonyls that belong to an amino-acid unit, read in either direction along the
// chain. In -1, N, C, C(=O), N, C, C(=O) the carbonyl at entry 3 counts through entries 1, 2 and
// 4; the one at entry 6 has no atom after it, so a single-bonded heteroatom beside the chain
// decides.
int sdgChain::NumPeptides() const
{
    const int n = Size();
    if (n < 4)
        return 0;
    // Positions outside the list and empty cap slots both read as -1. The tests below then look at
    // the atom's neighbours off the chain instead.
    const auto entry = [&](int i) { return i >= 0 && i < n ? m_atoms[static_cast<size_t>(i)] : -1; };
    const auto isCarbon = [&](int atom) { return ElementOf(*m_mol, atom) == 6; };
    const auto hasNitrogenNeighbour = [&](int atom) {
        if (atom < 0)
            return false;
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        for (int k = 0; k < around.Count(); ++k)
            if (ElementOf(*m_mol, around.Atom(k)) == 7)
                return true;
        return false;
    };
    const auto hasSingleBondedHetero = [&](int atom) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        for (int k = 0; k < around.Count(); ++k)
            if (ElementOf(*m_mol, around.Atom(k)) != 6 &&
                m_mol->GetBond(around.Bond(k))->GetCode() == vrBondCodes::Single)
                return true;
        return false;
    };
    int total = 0;
    for (int i = 1; i < n; ++i) {
        const int carbonyl = entry(i);
        if (!IsCarbonyl(carbonyl))
            continue;
        // N-C-C(=O)-X read forwards, then backwards.
        const bool nitrogenBack =
            entry(i - 2) >= 0 ? ElementOf(*m_mol, entry(i - 2)) == 7 : hasNitrogenNeighbour(entry(i - 1));
        const bool heteroAhead = entry(i + 1) >= 0 ? !isCarbon(entry(i + 1)) : hasSingleBondedHetero(carbonyl);
        if (isCarbon(entry(i - 1)) && nitrogenBack && heteroAhead)
            ++total;
        const bool nitrogenAhead =
            entry(i + 2) >= 0 ? ElementOf(*m_mol, entry(i + 2)) == 7 : hasNitrogenNeighbour(entry(i + 1));
        const bool heteroBack = entry(i - 1) >= 0 ? !isCarbon(entry(i - 1)) : hasSingleBondedHetero(carbonyl);
        if (isCarbon(entry(i + 1)) && nitrogenAhead && heteroBack)
            ++total;
    }
    return std::max(total, 0);
}

// Measures how much surrounds the two ends, as the last tie-break between chains. It works on a
// growing chain, which has the slot for the first cap but none for the second, as well as on a
// finished one with both; last allows for the difference.
int sdgChain::EndNeighbourhoodSize() const
{
    const int n = Size();
    const int last = mf_finalized ? n - 2 : n - 1;
    // The atoms two bonds from the ends, gathered from the neighbour rows directly: the two
    // neighbour sets of the chain's ends are asked for in every comparison of chains. The two
    // ends are taken as they are, without a set of them.
    const vrSetRows& rows = m_alf->AtomsOfAtoms();
    vrSet nearby(rows.SetSize());
    const auto gather = [&](int end) {
        if (end >= 0 && end < rows.Count())
            nearby += rows[end];
    };
    if (n >= 2)
        gather(m_atoms[1]);
    // In a chain of one atom both ends are the same, and its row need not be gathered twice.
    if (last >= 1 && m_atoms[static_cast<size_t>(last)] != m_atoms[1])
        gather(m_atoms[static_cast<size_t>(last)]);
    vrSet around(rows.SetSize());
    for (int a = nearby.NextMem(-1); a >= 0 && a < rows.Count(); a = nearby.NextMem(a))
        around += rows[a];
    return around.Count();
}

// Ranks chains, the lesser one being worse. Peptide units come first, but only once one side has
// three: 3 against 2 beats any length, while 2 against 1 leaves the choice to the length. Then
// come length, carbonyls and the surroundings of the ends. A full tie is false both ways, which
// lets the caller keep the chain it found first.
bool sdgChain::operator<(const sdgChain& other) const
{
    // Peptide units are counted at the chain's carbonyls, at most two at each (one read each
    // way): three need two carbonyls, and without them the units cannot decide.
    const int carbonyls = NumCarbonyls();
    const int otherCarbonyls = other.NumCarbonyls();
    if (carbonyls >= 2 || otherCarbonyls >= 2) {
        const int peptides = NumPeptides();
        const int otherPeptides = other.NumPeptides();
        if (peptides != otherPeptides && (peptides >= 3 || otherPeptides >= 3))
            return peptides < otherPeptides;
    }
    if (Size() != other.Size())
        return Size() < other.Size();
    if (carbonyls != otherCarbonyls)
        return carbonyls < otherCarbonyls;
    return EndNeighbourhoodSize() < other.EndNeighbourhoodSize();
}

bool sdgChain::HasAnyBends() const
{
    const int n = Size();
    // Fewer than five entries means at most two atoms between the caps. A cap with neighbours
    // beyond the chain is then enough to call it bent.
    if (n < 5)
        for (const int cap : {m_atoms.front(), m_atoms.back()})
            if (Degree(cap) > 1)
                return true;
    for (int k = 1; k <= n - 2; ++k) {
        const int atom = m_atoms[static_cast<size_t>(k)];
        if (IsNonBendingAtom(atom))
            continue;
        // A four-connected atom is left undecided here only next to a cap. In the middle of the
        // chain, or with another number of neighbours, it bends.
        if (Degree(atom) != 4 || (k != 1 && k != n - 2))
            return true;
        // A four-connected end of the chain bends only as a carbonyl-like centre with terminal
        // atoms round it.
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        int terminal = 0;
        int doubles = 0;
        for (int j = 0; j < around.Count(); ++j) {
            if (Degree(around.Atom(j)) == 1)
                ++terminal;
            if (m_mol->GetBond(around.Bond(j))->GetCode() == vrBondCodes::Double)
                ++doubles;
        }
        if (terminal > 2 && doubles == 1)
            return true;
    }
    return false;
}

// ---- End caps and turns ----

void sdgChain::SetTurnsForTwoAtomChains()
{
    // Four entries are two atoms and the two cap slots. No turn was read during growth, because
    // neither atom had a known neighbour on both sides, so a drawn pair gets its turns here,
    // before the caps are chosen.
    if (Size() != 4 || !HasCoords(m_atoms[1]) || !HasCoords(m_atoms[2]))
        return;
    for (int j = 1; j <= 2; ++j) {
        const int k = 3 - j;
        const int atom = m_atoms[static_cast<size_t>(j)];
        // Only an atom with a single neighbour outside the pair shows an unambiguous turn. The
        // first one found settles both turns.
        if (!mf_isAbsolute || Degree(atom) != 2)
            continue;
        const vrAdj::Atchs& around = m_adj->GetAtchs(atom);
        const int other = m_atoms[static_cast<size_t>(k)];
        const int o = around.Atom(0) == other ? around.Atom(1) : around.Atom(0);
        const ChainTurn t = GetTurn(o, atom, other);
        // The turn is read from the outside in. For the second atom that is against the order of
        // the chain, where a left turn counts as a right one, hence the sign. The partner gets the
        // opposite turn so that the pair forms a zig-zag.
        m_turns[static_cast<size_t>(j)] = j == 1 ? t : -t;
        m_turns[static_cast<size_t>(k)] = -m_turns[static_cast<size_t>(j)];
        return;
    }
    m_turns[1] = kTurnLeft;
    m_turns[2] = kTurnRight;
}

// Puts the better continuation of the chain in a and the other in b, swapping them in place; a
// missing one ends the comparison. The rules are tried in order and the first that tells the two
// apart decides. Both atoms must be bonded to the centre, since their bonds are looked up without
// a check.
void sdgChain::RankEndCapCandidates(int& a, int& b, ChainPriority& priority, const ChainTurn& innerTurn,
                                    int centre) const
{
    if (a < 0 || b < 0)
        return;
    const vrMolecule& mol = *m_mol;
    // Priority 2 marks a choice made on chemistry. Where only the inner turn decides, priority
    // keeps the value it came with, and CapOneEnd may then give up the choice for the sake of the
    // zig-zag.
    const auto firm = [&priority] { priority = 2; };
    const auto bondCode = [&](int x) { return mol.GetBond(m_adj->FindBond(centre, x))->GetCode(); };
    const int ea = ElementOf(mol, a);
    const int eb = ElementOf(mol, b);

    // 1. A terminal atom ends no zig-zag.
    if ((Degree(a) == 1) != (Degree(b) == 1)) {
        if (Degree(a) == 1)
            std::swap(a, b);
        firm();
        return;
    }
    // 2. At a four-connected centre with a multiple bond, the single bond continues the chain.
    if (Degree(centre) == 4) {
        bool multiple = false;
        const vrAdj::Atchs& around = m_adj->GetAtchs(centre);
        for (int k = 0; k < around.Count(); ++k) {
            const vrBondCode c = mol.GetBond(around.Bond(k))->GetCode();
            if (c != vrBondCodes::Single && c != vrBondCodes::Dative)
                multiple = true;
        }
        if (multiple && bondCode(a) != bondCode(b)) {
            if (bondCode(a) == vrBondCodes::Double)
                std::swap(a, b);
            firm();
            return;
        }
    }
    // 3. Carbon first.
    if ((ea == 6) != (eb == 6)) {
        if (eb == 6)
            std::swap(a, b);
        firm();
        return;
    }
    // 4. More neighbours first.
    if (Degree(a) != Degree(b)) {
        if (Degree(b) > Degree(a))
            std::swap(a, b);
        firm();
        return;
    }
    // 5. A heteroatom that wants to stand upright is no cap.
    const bool va = m_sdg->IsVerticallyDesiringCarbonylHeteroatom(a);
    const bool vb = m_sdg->IsVerticallyDesiringCarbonylHeteroatom(b);
    if (va != vb) {
        if (va) {
            std::swap(a, b);
            firm();
        }
        return;
    }
    // 6. Hydrogen last.
    if ((ea == 1) != (eb == 1)) {
        if (ea == 1)
            std::swap(a, b);
        firm();
        return;
    }
    // 7. Same element: a charged atom first, else the inner turn decides.
    if (ea == eb) {
        const bool qa = ChargeOf(mol, a) != 0;
        const bool qb = ChargeOf(mol, b) != 0;
        if (qa != qb) {
            if (qb)
                std::swap(a, b);
            firm();
        } else if (innerTurn == kTurnLeft) {
            // Nothing distinguishes the two atoms, so after a left inner turn the second one is
            // taken, without raising the priority.
            std::swap(a, b);
        }
        return;
    }
    // 8. Different heteroatoms: the element met first among the centre's other neighbours.
    const vrAdj::Atchs& around = m_adj->GetAtchs(centre);
    for (int k = 0; k < around.Count(); ++k) {
        const int x = around.Atom(k);
        if (x == a || x == b)
            continue;
        if (ElementOf(mol, x) == eb)
            return;
        if (ElementOf(mol, x) == ea) {
            // An element that already hangs on the centre is left to the side, and the other one
            // goes on. With O and N as candidates and another O on the centre, N becomes the cap.
            std::swap(a, b);
            firm();
            return;
        }
    }
    // No other neighbour of the centre settled it, so the higher element number goes first: O (8)
    // before N (7).
    if (eb > ea) {
        std::swap(a, b);
        firm();
    }
}

// Finds the turn an end needs when the atom next to it does not bend. It walks inwards over the
// straight atoms to the first that bends and returns the opposite of its turn, so a left bend
// before a linear run asks for a right one after it. If the run reaches an end of the chain or an
// undecided turn, the turn at i is returned.
ChainTurn sdgChain::TurnBeyondLinearRun(int i, int dir) const
{
    const int n = Size();
    const ChainTurn ti = m_turns[static_cast<size_t>(i)];
    int pos = i;
    int q = i - dir;
    for (;;) {
        if (pos < 2 || pos >= n - 2 || q < 0 || q >= n)
            return ti;
        const ChainTurn tq = m_turns[static_cast<size_t>(q)];
        if (!IsNonBendingAtom(m_atoms[static_cast<size_t>(q)]))
            return tq != kTurnUndecided ? -tq : ti;
        if (tq == kTurnUndecided)
            return ti;
        pos = q;
        q -= dir;
    }
}

// Chooses the cap beyond one end atom and the turn at that atom. The index is the end atom and dir
// points outwards, 1 at the back and -1 at the front. Returns how firm the choice is: 0 for a weak
// one, 2 for one made by rank, 3 for one taken from a kept drawing. The value from the end capped
// before decides which of them yields.
sdgChain::ChainPriority sdgChain::CapOneEnd(int index, int dir, ChainPriority otherEnd, int& otherCandidate)
{
    const int n = Size();
    const int e = m_atoms[static_cast<size_t>(index)];
    const int i = index - dir;
    const int s = index + dir;
    const int ai = m_atoms[static_cast<size_t>(i)];
    // The references point into the two lists, so nothing in this method may change the length of
    // either.
    ChainTurn& ti = m_turns[static_cast<size_t>(i)];
    ChainTurn& te = m_turns[static_cast<size_t>(index)];
    int& cap = m_atoms[static_cast<size_t>(s)];
    // Reversing all turns but one keeps the zig-zag of the rest and changes only how it joins the
    // turn that is kept.
    const auto negateAllBut = [&](size_t keep) {
        for (size_t k = 0; k < m_turns.size(); ++k)
            if (k != keep)
                m_turns[k] = -m_turns[k];
    };

    // The candidate lists are kept from call to call.
    thread_local std::vector<int> c;
    c.clear();
    const vrAdj::Atchs& around = m_adj->GetAtchs(e);
    for (int k = 0; k < around.Count(); ++k)
        if (around.Atom(k) != ai)
            c.push_back(around.Atom(k));
    std::sort(c.begin(), c.end());
    // Unless the chain is kept as drawn, a ring neighbour is preferred, and the others are dropped
    // as soon as there is one.
    if (!mf_isAbsolute) {
        thread_local std::vector<int> ring;
        ring.clear();
        for (int x : c)
            if (m_ringInfo->RingAtoms().IsMem(x))
                ring.push_back(x);
        if (!ring.empty())
            c = ring;
    }
    ChainPriority p = 0;
    const bool eCoords = HasCoords(e);

    enum class Path { Free, CoordSingle, CoordSeveral } path = Path::Free;
    // Only a drawn end that has to be respected leaves the free path. Several candidates are taken
    // from the drawing only if the inner atom is drawn too and its turn is known, because the side
    // is chosen relative to that turn.
    if ((mf_isAbsolute || m_sdg->m_asFrozenOrig_W.IsMem(e)) && eCoords) {
        if (ti == kTurnUndecided || !HasCoords(ai))
            path = c.size() == 1 ? Path::CoordSingle : Path::Free;
        else
            path = c.size() == 1 ? Path::CoordSingle : Path::CoordSeveral;
    }

    if (path == Path::Free && c.size() == 1) {
        if (ti == kTurnUndecided) {
            if (HasCoords(ai)) {
                const double a = m_sdg->GetPreexistingAngle(e, ai);
                // The end has no inner turn to alternate with, so the slope of the drawn bond
                // decides, on the assumption of a horizontal zig-zag, as in GetSafeTurn.
                te = std::sin(a) * std::cos(a) <= 0 ? kTurnRight : kTurnLeft;
            } else {
                te = kTurnLeft;
            }
        } else if (!StereoDictatesDirection(ai, e, ti, te)) {
            // With one candidate and no double bond to obey, the end alternates with the inner
            // atom, or with the first bending atom if the inner one is straight.
            te = IsNonBendingAtom(ai) ? TurnBeyondLinearRun(i, dir) : -ti;
        }
        SetTurnsForUnfrozenNeighborsOfFrozen(index, -dir);
        cap = otherCandidate = c.front();
        p = 0;
    } else if (path == Path::Free) {
        int x = -1;
        int y = -1;
        int z = -1;
        if (!eCoords) {
            // Without coordinates the candidates come in atom order, and up to three of them are
            // ranked. With coordinates only the two beside the way in are considered, left first.
            x = c.size() > 0 ? c[0] : -1;
            y = c.size() > 1 ? c[1] : -1;
            z = c.size() > 2 ? c[2] : -1;
        } else {
            NeighborLR(ai, e, x, y);
        }
        cap = x;
        otherCandidate = y;
        RankEndCapCandidates(cap, otherCandidate, p, ti, e);
        if (z != -1) {
            RankEndCapCandidates(cap, z, p, ti, e);
            // The two comparisons with cap have left the best of the three there. This one orders
            // the other two, so that otherCandidate is the second best and a fair replacement.
            RankEndCapCandidates(otherCandidate, z, p, ti, e);
        }
        // x stands for the left side as seen from inside the chain. At the front end that view
        // runs against the order of the list, so the sign is reversed there.
        const ChainTurn t = cap == x ? kTurnLeft : kTurnRight;
        te = dir == 1 ? t : -t;
        SetTurnsForUnfrozenNeighborsOfFrozen(index, -dir);
        if (te == ti) {
            // The chain would bend the same way twice: the weaker end gives way.
            if (p <= otherEnd) {
                // In a drawn surrounding each side has its own atom, so the other turn also means
                // the other cap. Without coordinates no side is fixed, and the cap can stay.
                te = -te;
                if (eCoords)
                    std::swap(cap, otherCandidate);
            } else {
                // This end is the firmer one and keeps its turn; the rest of the chain is reversed
                // to fit. The end capped first comes here even with priority 0, because it is
                // compared with -1.
                negateAllBut(static_cast<size_t>(index));
            }
        }
    } else {
        if (path == Path::CoordSingle) {
            cap = c.front();
            if (IsNonBendingAtom(e) && ti != kTurnUndecided) {
                te = ti;
            } else {
                // The path is read outwards from the inner atom, which is the list order at the
                // back and the reverse of it at the front.
                const ChainTurn t = CoordsAvail(ai, e, cap) ? GetTurn(ai, e, cap) : kTurnLeft;
                te = dir == 1 ? t : -t;
                SetTurnsForUnfrozenNeighborsOfFrozen(index, -dir);
            }
        } else {
            if (!IsNonBendingAtom(ai)) {
                te = -ti;
            } else {
                // The inner atom is straight, so the turn has to alternate with the one before it.
                // If there is none to use, the end repeats the inner turn, unless zig-zags are
                // preserved, where te keeps what it had.
                const int before = i - dir;
                const ChainTurn tb = before >= 0 && before < n ? m_turns[static_cast<size_t>(before)] : kTurnUndecided;
                if (i >= 2 && i < n - 2 && tb != kTurnUndecided)
                    te = -tb;
                else if (!(m_sdg->m_mode & kPreserveZigZags))
                    te = ti;
            }
            // The side is given as seen from inside the chain. At the front that is the opposite
            // of the turn in list order, and ti is that opposite when the two alternate.
            cap = NeighborLR(ai, e, dir == 1 ? te : ti);
        }
        // A kept drawing outranks any choice by rank, so the end that is capped afterwards gives
        // way to it.
        p = 3;
        // The drawn end cannot bend the other way, while the undrawn rest can, so the rest is
        // reversed.
        if (eCoords && !HasCoords(ai) && te == ti)
            negateAllBut(static_cast<size_t>(index));
    }

    // A linear inner atom passes on the bend of the atom before it.
    if (IsNonBendingAtom(ai) && ti != kTurnUndecided && !CoordsAvail(ai, e, cap)) {
        const ChainTurn old = te;
        te = TurnBeyondLinearRun(i, dir);
        if (te == -old && old != kTurnUndecided && eCoords) {
            // The new turn is the opposite of what a drawn end shows. Reversing the whole chain,
            // this end included, restores the drawn turn and keeps the alternation just worked
            // out: old left becomes right, and then left again.
            for (ChainTurn& t : m_turns)
                t = -t;
        }
    }
    return p;
}

void sdgChain::ChooseCappingSubstituents(const vrSet& chainCoreAtoms)
{
    const int n = Size();
    // Three entries are a single atom between two cap slots. It has no inner neighbour for
    // CapOneEnd to start from, so its neighbours are looked at directly. Those that are chain
    // candidates themselves have precedence as caps.
    if (n == 3) {
        const int c = m_atoms[1];
        thread_local std::vector<int> neighbours;
        thread_local std::vector<int> x;
        neighbours.clear();
        x.clear();
        const vrAdj::Atchs& around = m_adj->GetAtchs(c);
        for (int k = 0; k < around.Count(); ++k) {
            neighbours.push_back(around.Atom(k));
            if (chainCoreAtoms.IsMem(around.Atom(k)))
                x.push_back(around.Atom(k));
        }
        std::sort(neighbours.begin(), neighbours.end());
        std::sort(x.begin(), x.end());
        if (x.empty()) {
            int cs[4] = {-1, -1, -1, -1};
            for (size_t k = 0; k < neighbours.size() && k < 4; ++k)
                cs[k] = neighbours[k];
            ChainPriority priority = -1;
            const ChainTurn inner = kTurnLeft;
            // The first three comparisons bring the best of up to four neighbours to cs[0], the
            // next two the second best to cs[1]. Missing neighbours are -1 and are skipped by the
            // ranking.
            RankEndCapCandidates(cs[0], cs[1], priority, inner, c);
            RankEndCapCandidates(cs[0], cs[2], priority, inner, c);
            RankEndCapCandidates(cs[0], cs[3], priority, inner, c);
            RankEndCapCandidates(cs[1], cs[2], priority, inner, c);
            RankEndCapCandidates(cs[1], cs[3], priority, inner, c);
            m_atoms[0] = cs[0];
            m_atoms[2] = cs[1];
            m_turns[1] = GetSafeTurn(cs[0], c, cs[1]);
        } else if (x.size() == 1) {
            // The neighbouring chain atom takes the front slot and serves as the inner atom, so
            // that only the back end remains to be capped.
            m_atoms[0] = x.front();
            int other = -1;
            CapOneEnd(1, 1, 3, other);
        } else {
            m_atoms[0] = x[0];
            m_atoms[2] = x[1];
            m_turns[1] = GetTurn(x[0], c, x[1]);
        }
        return;
    }
    const int f = m_atoms[1];
    const int l = m_atoms[static_cast<size_t>(n - 2)];
    int other = -1;
    // The front end goes first unless only the back end is drawn or the front atom does not bend.
    // The order matters: the first end gets -1 as its opponent's priority and prevails, and the
    // second one has to be firmer than the first to reverse it.
    if ((!HasCoords(l) || HasCoords(f)) && !IsNonBendingAtom(f)) {
        const ChainPriority first = CapOneEnd(1, -1, -1, other);
        CapOneEnd(n - 2, 1, first, other);
    } else {
        const ChainPriority first = CapOneEnd(n - 2, 1, -1, other);
        CapOneEnd(1, -1, first, other);
    }
}

void sdgChain::Finalize()
{
    // Closes the chain after capping: collects its atoms, reads the turns of the drawing and fits
    // the chain's own turns to them. It needs both caps in place, since the first and last drawn
    // turns are read with them.
    const int n = Size();
    mas_chainAtoms.EmptyAndResize(m_nAtoms);
    for (int a : m_atoms)
        if (a >= 0)
            mas_chainAtoms.SetMem(a);
    const bool zigZags = (m_sdg->m_mode & kPreserveZigZags) != 0;
    // Without a drawing to read every drawn turn is undecided, which the readers take from an
    // empty list as well, so none is made.
    m_drawnTurns.clear();
    if (zigZags || !m_sdg->m_asFrozenOrig_W.IsEmpty()) {
        m_drawnTurns.assign(static_cast<size_t>(n), kTurnUndecided);
        for (int k = 1; k <= n - 2; ++k) {
            const int atom = m_atoms[static_cast<size_t>(k)];
            // Unless zig-zags are preserved, only atoms of the kept drawing have a turn to show.
            // The others stay undecided and have no say in the vote below.
            if (!zigZags && !m_sdg->m_asFrozenOrig_W.IsMem(atom))
                continue;
            m_drawnTurns[static_cast<size_t>(k)] =
                GetSafeTurn(m_atoms[static_cast<size_t>(k - 1)], atom, m_atoms[static_cast<size_t>(k + 1)]);
        }
        if (!mf_isAbsolute) {
            // Bend the way the drawing did at most of the atoms it shows.
            int vote = 0;
            // With L R L in the drawing and R L L in the chain, the votes are -1, -1 and +1. The
            // sum is -1, so the chain becomes L R R and agrees at two atoms instead of one. A tie
            // leaves it as it is.
            for (int k = 1; k <= n - 2; ++k) {
                const ChainTurn drawn = m_drawnTurns[static_cast<size_t>(k)];
                if (drawn != kTurnUndecided)
                    vote += drawn == m_turns[static_cast<size_t>(k)] ? 1 : -1;
            }
            if (vote < 0)
                ToggleAllTurns();
        }
    }
    // From here on EndNeighbourhoodSize expects a cap in the last place.
    mf_finalized = true;
}

void sdgChain::ToggleAllTurns()
{
    for (int k = 1; k <= Size() - 2; ++k)
        m_turns[static_cast<size_t>(k)] = -m_turns[static_cast<size_t>(k)];
}

// Reverses the turn at atom and on both sides of it, except on the side where its neighbour in the
// chain is from. In cap, a, b, c, d, cap a call with b and a reverses b, c and d and leaves a
// alone. An atom that is not found, or -1, stands for the first one after the cap.
void sdgChain::ToggleTurns(int atom, int from)
{
    const int n = Size();
    if (n < 3)
        return;
    int i = 1;
    if (atom != -1)
        for (int k = 1; k <= n - 2; ++k)
            if (m_atoms[static_cast<size_t>(k)] == atom) {
                i = k;
                break;
            }
    m_turns[static_cast<size_t>(i)] = -m_turns[static_cast<size_t>(i)];
    if (i >= 2 && m_atoms[static_cast<size_t>(i - 1)] != from)
        for (int k = 1; k <= i - 1; ++k)
            m_turns[static_cast<size_t>(k)] = -m_turns[static_cast<size_t>(k)];
    if (m_atoms[static_cast<size_t>(i + 1)] != from)
        for (int k = i + 1; k <= n - 2; ++k)
            m_turns[static_cast<size_t>(k)] = -m_turns[static_cast<size_t>(k)];
}

void sdgChain::Dump(int index) const
{
    const int n = Size();
    if (index >= 0)
        vrOut.Format("Chain #%d: ", index);
    vrOut.Format("#atoms in chain = %2d; mf_isAbsolute = %c\n", n, mf_isAbsolute ? 'T' : 'F');
    vrOut << "  atoms: ";
    for (int a : m_atoms)
        vrOut.Format("%3d", a);
    const auto turns = [n](const std::vector<ChainTurn>& t) {
        // The caps have no turn and show a dash. A list shorter than the chain, such as the empty
        // one of drawn turns, shows question marks.
        for (int k = 0; k < n; ++k)
            vrOut.Format(
                "  %c",
                k == 0 || k == n - 1 ? '-' : TurnChar(k < static_cast<int>(t.size()) ? t[static_cast<size_t>(k)] : 0));
    };
    vrOut << "\n  turns: ";
    turns(m_turns);
    if (mf_finalized || !m_drawnTurns.empty()) {
        vrOut << "\n OrgTrns:";
        turns(m_drawnTurns);
    }
    vrOut << "\n";
}

// ---------------------------------------------------------------------------------------------
// The manager

sdgChainMgr::sdgChainMgr(SDG* sdg)
    : mas_chainCoreAtoms(sdg->m_nAtoms)
    , mas_capAtoms(sdg->m_nAtoms)
    , mas_terminalCoreAtoms(sdg->m_nAtoms)
    , m_chainOfAtom(static_cast<size_t>(sdg->m_nAtoms), -1)
    , m_sdg(sdg)
{
}

void sdgChainMgr::SelectCandidates()
{
    SDG& sdg = *m_sdg;
    const vrSet& ringAtoms = sdg.m_ringInfo->RingAtoms();
    // Worked out in place, without the four intermediate sets.
    mas_chainCoreAtoms = sdg.m_asFrag_F;
    // What remains are atoms of the fragment outside its fringe, with two or more neighbours and
    // in no ring.
    mas_chainCoreAtoms -= sdg.m_asFringe_F;
    mas_chainCoreAtoms &= sdg.m_percep->atomsDegree2Plus;
    mas_chainCoreAtoms -= ringAtoms;
    mas_chainCoreAtoms.Resize(sdg.m_nAtoms);
    const vrSet& kept = sdg.m_asFrozenOrig_W;
    // Only the atom at hand is taken out, which leaves the walk to the next one as it was.
    for (int a = mas_chainCoreAtoms.NextMem(-1); a >= 0; a = mas_chainCoreAtoms.NextMem(a)) {
        const vrAdj::Atchs& around = sdg.m_adj->GetAtchs(a);
        int ringNeighbours = 0;
        int keptNeighbours = 0;
        bool nonRingAllTerminal = true;
        for (int k = 0; k < around.Count(); ++k) {
            const int x = around.Atom(k);
            if (ringAtoms.IsMem(x))
                ++ringNeighbours;
            else if (sdg.m_adj->GetAtchs(x).Count() != 1)
                nonRingAllTerminal = false;
            if (kept.IsMem(x))
                ++keptNeighbours;
        }
        // Left out are atoms between rings only, and small centres whose neighbours off the rings
        // are all terminal. The middle atom of propane goes, while in butane either middle atom
        // has the other as a non-terminal neighbour and stays. One ring neighbour also saves an
        // atom, so the CH2 of an ethyl group on a ring is kept. Kept atoms go too if they are
        // drawn straight or have more than two kept neighbours.
        const bool exclude = ringNeighbours == around.Count() || (nonRingAllTerminal && ringNeighbours != 1) ||
            (kept.IsMem(a) && (sdg.m_asLinearAtoms.IsMem(a) || sdg.m_asSulfones.IsMem(a))) ||
            (kept.IsMem(a) && keptNeighbours > 2);
        if (exclude)
            mas_chainCoreAtoms.SetMem(a, false);
    }
}

void sdgChainMgr::ClassifyDrawingStyle()
{
    // Judges from the drawn angles which candidates look like part of a 120-degree zig-zag and
    // takes out those that do not. Atoms with uneven angles do not decide about themselves; they
    // are collected as evidence of the style of the whole drawing, which can then rule out the
    // zig-zag atoms too.
    SDG& sdg = *m_sdg;
    constexpr double kDeg = std::numbers::pi / 180.0;
    vrSet zigZag(sdg.m_nAtoms);
    vrSet nonChain(sdg.m_nAtoms);
    std::vector<double> odd;
    for (int g = mas_chainCoreAtoms.NextMem(-1); g >= 0; g = mas_chainCoreAtoms.NextMem(g)) {
        const sdgNeighbourOrders::List order = sdg.m_ccwOrder[static_cast<size_t>(g)];
        const size_t n = order.size();
        if (n < 2)
            continue;
        std::vector<double> separations(n);
        // Entry k is the angle between neighbour k and the one before it in the cyclic order; for
        // k = 0 that is the last one.
        for (size_t k = 0; k < n; ++k) {
            const int before = order[(k + n - 1) % n];
            separations[k] =
                vrSector::Separation(sdg.GetPreexistingAngle(g, before), sdg.GetPreexistingAngle(g, order[k]));
        }
        const double lo = *std::min_element(separations.begin(), separations.end());
        const double hi = *std::max_element(separations.begin(), separations.end());
        double mean = 0.0;
        for (double s : separations)
            mean += s;
        mean /= static_cast<double>(n);
        if (n == 2) {
            // An atom with two neighbours is accepted at 110 to 130 degrees. At other angles it is
            // neither zig-zag nor excluded.
            if (std::fabs(lo - 120.0 * kDeg) <= 10.0 * kDeg)
                zigZag.SetMem(g);
            continue;
        }
        // It is enough that one extreme is within a tenth of the mean. Angles of 100, 130 and 130
        // have the mean 120; the smallest is 17 percent off, the largest 8, so they count as even.
        // The test for zero guards the division.
        if (mean == 0.0 || (mean - lo) / mean < 0.1 || (hi - mean) / mean < 0.1) {
            if (n == 3)
                zigZag.SetMem(g);
            else
                nonChain.SetMem(g);
            continue;
        }
        std::vector<double> sorted = separations;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        int steps = 0;
        size_t at = 0;
        // Looks for a single drop of more than 10 degrees in the descending list, which sets one
        // angle apart from the rest. For 180, 90, 90 the drop is at 1 and the largest is the odd
        // one; a drop at the end makes it the smallest.
        for (size_t k = 1; k < n; ++k)
            if (sorted[k - 1] - sorted[k] > 10.0 * kDeg) {
                ++steps;
                at = k;
            }
        if (steps == 1 && at == 1)
            odd.push_back(sorted.front());
        else if (steps == 1 && at == n - 1)
            odd.push_back(sorted.back());
    }
    if (!odd.empty()) {
        std::sort(odd.begin(), odd.end(), std::greater<>());
        // The middle value of the odd angles, in whole degrees, stands for the drawing. A few
        // unusual atoms therefore do not change the verdict.
        const long h = std::lround(odd[odd.size() / 2] / kDeg);
        if (h != 0 && h != 120)
            nonChain += zigZag;  // the drawing does not use 120-degree chains
    }
    mas_chainCoreAtoms -= nonChain;
}

void sdgChainMgr::Analyze()
{
    // Divides the candidates into chains, each the best one that can be grown from what is left,
    // and records for each atom inside a chain which one it is in. Each round takes at least its
    // start out of the working set, so the loop ends.
    SDG& sdg = *m_sdg;
    if (sdg.m_mode & kIgnoreChains)
        return;
    // A layout made from scratch has no style to preserve. The flag is cleared in the shared mode
    // and so stays cleared after this call.
    if (sdg.mf_deNovo_F)
        sdg.m_mode &= ~kPreserveChainStyle;
    m_chains.clear();
    std::fill(m_chainOfAtom.begin(), m_chainOfAtom.end(), -1);

    SelectCandidates();
    if (mas_chainCoreAtoms.IsEmpty())
        return;
    if (sdg.m_mode & kPreserveChainStyle) {
        ClassifyDrawingStyle();
    } else {
        // Only the atom at hand is taken out, which leaves the walk to the next one as it was.
        for (int a = mas_chainCoreAtoms.NextMem(-1); a >= 0; a = mas_chainCoreAtoms.NextMem(a)) {
            const vrAdj::Atchs& around = sdg.m_adj->GetAtchs(a);
            // Without a style to follow, more than four neighbours rule an atom out. A
            // four-connected one stays only if it has a terminal neighbour and does not combine a
            // multiple bond with two or more ring neighbours.
            if (around.Count() > 4) {
                mas_chainCoreAtoms.SetMem(a, false);
                continue;
            }
            if (around.Count() != 4)
                continue;
            bool multiple = false;
            bool terminal = false;
            int ringNeighbours = 0;
            for (int k = 0; k < 4; ++k) {
                const vrBondCode code = sdg.m_mol->GetBond(around.Bond(k))->GetCode();
                if (code != vrBondCodes::Single && code != vrBondCodes::Dative)
                    multiple = true;
                if (sdg.m_adj->GetAtchs(around.Atom(k)).Count() == 1)
                    terminal = true;
                if (sdg.m_ringInfo->RingAtoms().IsMem(around.Atom(k)))
                    ++ringNeighbours;
            }
            if ((multiple && ringNeighbours > 1) || !terminal)
                mas_chainCoreAtoms.SetMem(a, false);
        }
    }

    vrSet w = mas_chainCoreAtoms;
    size_t longest = 0;
    const bool absolute = (sdg.m_mode & kPreserveZigZags) != 0;
    while (!w.IsEmpty()) {
        int s = -1;
        for (int a = w.NextMem(-1); a >= 0 && s < 0; a = w.NextMem(a)) {
            const vrAdj::Atchs& around = sdg.m_adj->GetAtchs(a);
            int inW = 0;
            for (int k = 0; k < around.Count(); ++k)
                if (w.IsMem(around.Atom(k)))
                    ++inW;
            // A chain is best started at an end, meaning an atom with exactly one neighbour still
            // available. If there is none, as with single atoms, the lowest available atom is
            // taken.
            if (inW == 1)
                s = a;
        }
        if (s < 0)
            s = w.NextMem(-1);

        sdgChain chain(m_sdg);
        chain.mf_isAbsolute = absolute;
        // Both ends and the end cap round the atoms still available.
        chain.m_atoms.reserve(static_cast<size_t>(w.Count()) + 3);
        chain.m_turns.reserve(static_cast<size_t>(w.Count()) + 3);
        // The -1 holds the place of the front cap, so the first real atom is at position 1 from
        // the beginning. ChooseCappingSubstituents fills the place.
        chain.Append(-1);
        chain.Append(s);
        w.SetMem(s, false);
        const bool unbranched = chain.LongestCoreLength(w);

        if (chain.Size() >= 3) {
            // Whether the start's other neighbours touch a chain core, read off its row.
            const vrAdj::Atchs& sAround = sdg.m_adj->GetAtchs(s);
            bool touches = false;
            for (int k = 0; k < sAround.Count() && !touches; ++k) {
                const int x = sAround.Atom(k);
                touches = x != chain.m_atoms[2] && (mas_chainCoreAtoms.IsMem(x) || mas_terminalCoreAtoms.IsMem(x));
            }
            if (!touches) {
                // The start may lie inside the longest run: try growing from the other end.
                const vrSet saved = w;
                // The start is available again, because the best chain from the other end may pass
                // it by. In that case it stays in w for a later chain.
                w.SetMem(s);
                const int e = chain.m_atoms.back();
                sdgChain reverse(m_sdg);
                reverse.mf_isAbsolute = absolute;
                const size_t room = static_cast<size_t>(w.Count()) + 3;
                reverse.m_atoms.reserve(room);
                w.SetMem(e, false);
                // Only a growth gives the reverse turns, so only a growth makes room for them.
                const auto grow = [&] {
                    reverse.m_turns.reserve(room);
                    reverse.Append(-1);
                    reverse.Append(e);
                    reverse.LongestCoreLength(w);
                };
                // A run grown without a choice at any step is met again atom for atom from its
                // other end (each atom's only way on was the next one, so its only way back is
                // the one before): the order of chains reads only the atoms, so the reversed list
                // decides, and the growth with its turns is needed only if the reverse wins. A
                // chain kept as drawn filters its candidates, so it is grown as before.
                const bool listed = unbranched && !absolute;
                if (listed) {
                    reverse.m_atoms.push_back(-1);
                    // Leaves out the -1 at the front of the original, since the reverse has its
                    // own: -1, 4, 7, 9 becomes -1, 9, 7, 4.
                    reverse.m_atoms.insert(reverse.m_atoms.end(), chain.m_atoms.rbegin(), chain.m_atoms.rend() - 1);
                } else {
                    grow();
                }
                // Read from either end, such a run has the same length, carbonyls and end
                // neighbourhoods, so only peptide units can put the reverse first, and three of
                // them need two carbonyls.
                if (listed ? chain.NumCarbonyls() >= 2 && chain < reverse : chain < reverse) {
                    if (listed) {
                        reverse.m_atoms.clear();
                        grow();
                    }
                    chain = std::move(reverse);
                } else {
                    w = saved;
                }
            }
        }

        // Adds the place for the back cap. The following calls depend on their order: the two-atom
        // rule recognizes its case by four entries, the capping reads the turns it sets, and
        // Finalize needs the caps.
        chain.Append(-1);
        chain.SetTurnsForTwoAtomChains();
        chain.ChooseCappingSubstituents(mas_chainCoreAtoms);
        chain.Finalize();
        mas_capAtoms.SetMem(chain.m_atoms.front());
        mas_capAtoms.SetMem(chain.m_atoms.back());
        mas_terminalCoreAtoms.SetMem(chain.m_atoms[1]);
        mas_terminalCoreAtoms.SetMem(chain.m_atoms[static_cast<size_t>(chain.Size() - 2)]);
        // The caps leave the working set as well, so a candidate that caps this chain is not grown
        // into a later one.
        for (int a : chain.m_atoms)
            w.SetMem(a, false);
        longest = std::max(longest, chain.m_atoms.size());
        // Room for a few chains at the first: each growth of the list moves the chains in it.
        if (m_chains.capacity() == 0)
            m_chains.reserve(4);
        m_chains.push_back(std::move(chain));
    }

    // Short chains are searched; a long one is worth a table of positions.
    m_positionOfAtom.clear();
    if (longest >= kChainLengthForPositions)
        m_positionOfAtom.resize(m_chainOfAtom.size(), -1);
    for (size_t i = 0; i < m_chains.size(); ++i) {
        const std::vector<int>& atoms = m_chains[i].m_atoms;
        // Caps are not entered, so an atom that only ends chains keeps -1. An atom inside more
        // than one chain ends up with the last of them, and its position is taken from the same
        // one.
        for (size_t k = 1; k + 1 < atoms.size(); ++k) {
            const size_t a = static_cast<size_t>(atoms[k]);
            if (m_chainOfAtom[a] != static_cast<int>(i)) {
                m_chainOfAtom[a] = static_cast<int>(i);
                if (!m_positionOfAtom.empty())
                    m_positionOfAtom[a] = static_cast<int>(k);
            }
        }
    }
}

// Fills the packet with the atom's place in its chain, its turn and its two neighbours. For an
// atom inside no chain only chainIndex is written, as -1, and the caller must not read the rest.
void sdgChainMgr::DescribeChainAtom(int atom, sdgChainPacket* packet) const
{
    packet->chainIndex =
        atom >= 0 && static_cast<size_t>(atom) < m_chainOfAtom.size() ? m_chainOfAtom[static_cast<size_t>(atom)] : -1;
    if (packet->chainIndex < 0)
        return;
    // Read through the lists' data: the placement asks this for every chain atom several times.
    // The atom lies inside the chain (1 <= i <= n - 2 for a found atom, n - 1 otherwise), so only
    // the entry after it can lie past the end; the turns are listed alongside the atoms.
    const sdgChain& chain = m_chains[static_cast<size_t>(packet->chainIndex)];
    const int* atoms = chain.m_atoms.data();
    const ChainTurn* turns = chain.m_turns.data();
    const int n = static_cast<int>(chain.m_atoms.size());
    int i = 1;
    if (!m_positionOfAtom.empty())
        i = m_positionOfAtom[static_cast<size_t>(atom)];
    else
        while (i < n - 1 && atoms[i] != atom)
            ++i;
    const ChainTurn turn = turns[i];
    packet->position = i;
    packet->turn = turn;
    packet->drawnTurn =
        i < static_cast<int>(chain.m_drawnTurns.size()) ? chain.m_drawnTurns[static_cast<size_t>(i)] : 0;
    // The neighbours are ordered so that the path from fromAtom to toAtom bends right. In 10, 11,
    // 12 with a left turn at 11, fromAtom is 12 and toAtom is 10, because a left turn read
    // backwards is a right one.
    const int before = turn == kTurnLeft ? i + 1 : i - 1;
    const int after = turn == kTurnLeft ? i - 1 : i + 1;
    packet->fromAtom = before < n ? atoms[before] : -1;
    packet->toAtom = after < n ? atoms[after] : -1;
    packet->fromTurn = before < n ? turns[before] : 0;
    packet->toTurn = after < n ? turns[after] : 0;
}

// Returns the index of the longest chain, the first of equal ones, or -1 if there are no chains.
int sdgChainMgr::LongestChain() const
{
    int best = -1;
    for (size_t i = 0; i < m_chains.size(); ++i)
        if (best < 0 || m_chains[i].m_atoms.size() > m_chains[static_cast<size_t>(best)].m_atoms.size())
            best = static_cast<int>(i);
    return best;
}

// With coreOnly set the two caps do not count. An index out of range contains nothing.
bool sdgChainMgr::ChainContains(int chain, int atom, bool coreOnly) const
{
    if (chain < 0 || static_cast<size_t>(chain) >= m_chains.size())
        return false;
    const sdgChain& c = m_chains[static_cast<size_t>(chain)];
    return coreOnly ? c.IsCoreAtom(atom) : c.mas_chainAtoms.IsMem(atom);
}

bool sdgChainMgr::ChainHasAnyBends(int chain) const
{
    return chain >= 0 && static_cast<size_t>(chain) < m_chains.size() &&
        m_chains[static_cast<size_t>(chain)].HasAnyBends();
}

// The length includes both caps, so a chain with one atom between them has length 3.
int sdgChainMgr::ChainLength(int chain) const
{
    if (chain < 0 || static_cast<size_t>(chain) >= m_chains.size())
        return 0;
    return static_cast<int>(m_chains[static_cast<size_t>(chain)].m_atoms.size());
}

// Returns a reference into the chain, or to the shared empty set for an index out of range. The
// next Analyze clears the chains, so the reference must not be kept beyond it.
const vrSet& sdgChainMgr::ChainAtoms(int chain) const
{
    if (chain < 0 || static_cast<size_t>(chain) >= m_chains.size())
        return vrSet::kNullSet;
    return m_chains[static_cast<size_t>(chain)].mas_chainAtoms;
}

void sdgChainMgr::ToggleTurns(const vrSet& atoms)
{
    // Only candidate atoms lead to a chain, and the chain is found through the table. Within it
    // the listed atoms are reversed, the caps excepted.
    vrSet w = atoms & mas_chainCoreAtoms;
    while (!w.IsEmpty()) {
        const int a = w.NextMem(-1);
        const int index = static_cast<size_t>(a) < m_chainOfAtom.size() ? m_chainOfAtom[static_cast<size_t>(a)] : -1;
        if (index < 0) {
            w.SetMem(a, false);
            continue;
        }
        sdgChain& chain = m_chains[static_cast<size_t>(index)];
        for (size_t k = 1; k + 1 < chain.m_atoms.size(); ++k)
            if (atoms.IsMem(chain.m_atoms[k]))
                chain.m_turns[k] = -chain.m_turns[k];
        // Takes the whole chain out of the working set; otherwise its next listed atom would lead
        // here again and reverse the same turns back.
        for (int x : chain.m_atoms)
            w.SetMem(x, false);
    }
}

void sdgChainMgr::ToggleTurnsExact(const vrSet& atoms)
{
    // Goes through all the chains instead of looking the atoms up, so a listed atom inside two
    // chains is reversed in both.
    for (sdgChain& chain : m_chains)
        for (size_t k = 1; k + 1 < chain.m_atoms.size(); ++k)
            if (atoms.IsMem(chain.m_atoms[k]))
                chain.m_turns[k] = -chain.m_turns[k];
}

void sdgChainMgr::ToggleTurnsOfChain(int chain, int atom, int from)
{
    if (chain >= 0 && static_cast<size_t>(chain) < m_chains.size())
        m_chains[static_cast<size_t>(chain)].ToggleTurns(atom, from);
}

void sdgChainMgr::Dump() const
{
    vrOut << "--------  Chains  -------\n";
    for (size_t i = 0; i < m_chains.size(); ++i)
        m_chains[i].Dump(static_cast<int>(i));
    vrOut << "-------------------------\n";
    mas_chainCoreAtoms.Dump("mas_chainCoreAtoms", 12);
    mas_terminalCoreAtoms.Dump("mas_terminalCoreAtoms", 12);
}
