/*
 * Splits the residue atoms of a molecule into peptide chains, orders each chain from head to tail
 * and sums the corrections to the element counts that peptide bonds and end caps call for. The
 * constructor runs the whole analysis through Impl::Execute, which finds, orders and corrects one
 * chain at a time until no residue remains. Roles, disulfide bonds and rejected bonds are shared
 * between chains, so a decision made in one chain holds for the next. The public getters only read
 * the stored results.
 */
#include "vrProteinAnalyzer.h"

#include "vrAdj.h"
#include "vrAngle.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"

#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double kOrientationTolerance = 0.3490658503988659;  // 20 degrees

bool IsResidueType(int type) { return type >= 128 && type <= 218; }

// The element a residue's side chain links through, 0 when it takes no side-chain link.
int SideLinkElement(int residueType)
{
    // Execute opens the side link of a residue that gets a non-zero value here, and Step 4 of
    // AnalyzeResidue then accepts only a neighbour of exactly this element.
    switch (residueType) {
    case 133:
        return 8;
    case 139:
    case 142:
    case 150:
        return 7;
    case vrProteinAnalyzer::kCysteine:
        return 16;
    default:
        return 0;
    }
}

// Orientations rank 0 (continues the line) best, then 2, then 1 (a quarter turn) worst.
int OrientationRank(int orientation) { return orientation == 0 ? 0 : orientation == 2 ? 1 : 2; }

}  // namespace

// Holds the results, which the getters hand out, and the working state, which the constructor
// drops once the search is over. The molecule is borrowed and not owned.
struct vrProteinAnalyzer::Impl {
    const vrMolecule* m_mol = nullptr;
    int m_numAtoms = 0;
    int m_numBonds = 0;
    vrSet m_residues;
    std::vector<ChainDescription> m_chains;
    // Sum over the chains, each weighted by its stoichiometry; the chains keep their own
    // unweighted corrections.
    Correction m_correction{};
    std::vector<std::pair<int, int>> m_disulfideLinks;
    vrSet m_disulfideResidues;
    vrSet m_disulfideBonds;
    // Bonds to residues that Step 3 refused. Both ends then treat the bond as dealt with, so no
    // chain runs across it.
    vrSet m_rejectedBonds;
    // Role bits per atom; 0 means that the role has not been guessed yet.
    std::vector<unsigned> m_roles;
    int m_errorBits = 0;
    std::vector<LoggedError> m_errors;

    // Working state of the chain search, per atom.
    const vrAdj* m_adj = nullptr;
    std::vector<int> m_previous;  // the residue an atom was reached from
    // Kept between visits, so that a residue seen again looks only at the neighbours that are
    // still waiting.
    std::map<int, vrSet> m_accounted;  // per residue: neighbours already accounted for
    std::vector<bool> m_sideLinkOpen;  // per residue: may still take a side-chain link

    void Execute(const vrSet* residues);
    void FindChain(ChainDescription& chain, const vrSet& remaining);
    // Returns whether every neighbour of the residue is accounted for; next residues go to `next`.
    bool AnalyzeResidue(ChainDescription& chain, int r, bool secondPass, std::vector<std::pair<int, int>>& next);
    void OrderChain(ChainDescription& chain);
    void AdjustMolecularFormula(ChainDescription& chain);

    // An empty atom slot gives 0, which is neither a residue nor a known cap.
    int Type(int atom) const { return m_mol->GetAtom(atom) ? m_mol->GetAtom(atom)->GetElement() : 0; }
    bool IsResidue(int atom) const { return IsResidueType(Type(atom)); }
    int AnalyzeCap(int atom) const;
    unsigned GuessRole(int atom) const;
    // Guesses a role on first use and then returns the stored one, so the bits that Step 2 changes
    // on a cysteine are not overwritten. The reference stays good during the search because
    // m_roles is sized once in Execute.
    unsigned& Role(int atom)
    {
        if (m_roles[static_cast<size_t>(atom)] == 0)
            m_roles[static_cast<size_t>(atom)] = GuessRole(atom);
        return m_roles[static_cast<size_t>(atom)];
    }
    int GetOrientation(int previous, int r, int n) const;
    bool NothingMoreThanCapAtom(int atom) const;
    void LogError(FormulaError error, const vrSet& atoms)
    {
        m_errorBits |= error;
        m_errors.emplace_back(error, atoms);
    }
    vrSet AtomSet(std::initializer_list<int> atoms) const
    {
        vrSet s(m_numAtoms);
        for (int a : atoms)
            s.SetMem(a);
        return s;
    }
};

int vrProteinAnalyzer::Impl::AnalyzeCap(int atom) const
{
    if (atom < 0)
        return kNoCap;
    switch (Type(atom)) {
    case 7:
        return kNitrogenCap;
    case 1:
    // 225 and 226 are the generic codes D and T, which cap a chain just as hydrogen does.
    case 225:
    case 226:
        return kHydrogenCap;
    case 8:
        return kOxygenCap;
    case 6: {
        // A carbon is an acyl cap only if it has a double bond to oxygen.
        const vrAdj::Atchs& atchs = m_adj->GetAtchs(atom);
        for (int k = 0; k < atchs.Count(); ++k) {
            const vrBond* bond = m_mol->GetBond(atchs.Bond(k));
            if (Type(atchs.Atom(k)) == 8 && bond && bond->GetCode() == vrBondCodes::Double)
                return kAcylCap;
        }
        return kOtherCap;
    }
    default:
        return kOtherCap;
    }
}

unsigned vrProteinAnalyzer::Impl::GuessRole(int atom) const
{
    const int type = Type(atom);
    // A cysteine starts out unlinked, which makes it a candidate for Step 2. A plain carbon cap,
    // in contrast, ends up with kRoleNone below, and Step 4 reports such a neighbour as unknown.
    if (IsResidueType(type))
        return type == kCysteine ? kRoleResidue | kRoleUnlinkedCysteine : kRoleResidue;
    switch (AnalyzeCap(atom)) {
    case kNitrogenCap:
        return kRoleNitrogenCap;
    case kHydrogenCap:
        return kRoleHydrogenCap;
    case kOxygenCap:
        return kRoleOxygenCap;
    case kAcylCap:
        return kRoleAcylCap;
    default:
        return kRoleNone;
    }
}

// 0: the neighbour continues the line from the previous residue; 1: it turns a quarter;
// 2: anything else, or no previous residue.
int vrProteinAnalyzer::Impl::GetOrientation(int previous, int r, int n) const
{
    if (previous < 0)
        return 2;
    const vrPoint3D& p = m_mol->GetAtom(previous)->GetPos();
    const vrPoint3D& a = m_mol->GetAtom(r)->GetPos();
    const vrPoint3D& b = m_mol->GetAtom(n)->GetPos();
    // The turn at r: the direction from r to n minus the direction from previous to r. With
    // previous at (0,0) and r at (1,0), a neighbour at (2,0) gives 0 and orientation 0, one at
    // (1,1) gives 90 degrees and orientation 1, and one at 45 degrees fits no target and gives 2.
    const double s = vrAngle::Normalize(std::atan2(b.y - a.y, b.x - a.x) - std::atan2(a.y - p.y, a.x - p.x));
    const double pi = std::numbers::pi;
    auto near = [&](double target) { return std::fabs(s - target) <= kOrientationTolerance; };
    // Half a turn counts as on the line too, and the test at a full turn covers a slight negative
    // turn, such as -10 degrees normalized to 350.
    if (near(0) || near(pi) || near(2 * pi))
        return 0;
    if (near(pi / 2) || near(3 * pi / 2))
        return 1;
    return 2;
}

// Exactly one neighbour that is not an explicit hydrogen.
bool vrProteinAnalyzer::Impl::NothingMoreThanCapAtom(int atom) const
{
    const vrAdj::Atchs& atchs = m_adj->GetAtchs(atom);
    // For a neighbour of a residue the one heavy atom is the residue itself. An NH2 with drawn
    // hydrogens therefore passes with a count of 1, while a nitrogen that carries a further carbon
    // has 2 and fails.
    int heavy = 0;
    for (int k = 0; k < atchs.Count(); ++k)
        if (!m_adj->IsExplicitHydrogen(atchs.Atom(k)))
            ++heavy;
    return heavy == 1;
}

void vrProteinAnalyzer::Impl::Execute(const vrSet* residues)
{
    m_residues = residues ? *residues : FindAminoAcidsInMolecule(*m_mol);
    // A set handed in by the caller may hold indices past the last atom, which would run over the
    // per-atom vectors below.
    m_residues.ClearOutsideOfRange(0, m_numAtoms - 1, false);
    if (m_residues.IsEmpty())
        return;
    m_adj = m_mol->GetAdjInfo(kvrErrThrow, kvrErrDiscard);
    if (!m_adj)
        return;
    // The per-atom state must be sized before the first chain, since the search indexes it without
    // checks. On the early returns above m_roles stays empty, and GetRole then answers 0.
    m_roles.assign(static_cast<size_t>(m_numAtoms), 0);
    m_previous.assign(static_cast<size_t>(m_numAtoms), -1);
    m_sideLinkOpen.assign(static_cast<size_t>(m_numAtoms), false);
    for (int r = m_residues.NextMem(-1); r >= 0; r = m_residues.NextMem(r))
        m_sideLinkOpen[static_cast<size_t>(r)] = SideLinkElement(Type(r)) != 0;
    m_disulfideResidues = vrSet(m_numAtoms);
    m_disulfideBonds = vrSet(m_numBonds);
    m_rejectedBonds = vrSet(m_numBonds);

    vrSet remaining = m_residues;
    // The loop ends because FindChain puts at least its start residue, taken from remaining, into
    // the chain. The order of the three calls matters: OrderChain needs the ends that FindChain
    // marks, and the formula needs the cap kinds that OrderChain settles.
    while (!remaining.IsEmpty()) {
        m_chains.emplace_back();
        ChainDescription& chain = m_chains.back();
        FindChain(chain, remaining);
        OrderChain(chain);
        AdjustMolecularFormula(chain);
        remaining -= chain.m_residues;
    }
}

void vrProteinAnalyzer::Impl::FindChain(ChainDescription& chain, const vrSet& remaining)
{
    for (vrSet* s : {&chain.m_residues, &chain.m_ends, &chain.m_sideLinked, &chain.m_capAtoms})
        s->EmptyAndResize(m_numAtoms);
    chain.m_chainBonds.EmptyAndResize(m_numBonds);
    chain.m_capBonds.EmptyAndResize(m_numBonds);
    chain.m_order.clear();

    // Cysteines start a chain only when nothing else is left.
    vrSet starts = remaining;
    for (int r = remaining.NextMem(-1); r >= 0; r = remaining.NextMem(r))
        if (Type(r) == kCysteine)
            starts.SetMem(r, false);
    if (starts.IsEmpty())
        starts = remaining;
    const int start = starts.NextMem(-1);
    // Step 2 reads the role of its residue straight from m_roles. Other residues get theirs as
    // neighbours in Step 1, but nothing has looked at the start yet.
    Role(start);
    chain.m_residues.SetMem(start);

    vrSet frontier(m_numAtoms);
    frontier.SetMem(start);
    std::vector<std::pair<int, int>> next;
    // The first pass takes only clear decisions. The second repeats the search on the residues
    // left over and lets weaker evidence decide.
    for (int pass = 1; pass <= 2; ++pass) {
        const bool secondPass = pass == 2;
        while (true) {
            // Another round can help because the caps belong to the whole chain: once one residue
            // has taken the head cap, a nitrogen elsewhere may have only the side link left as an
            // option. The rounds stop when one leaves the frontier as it was.
            const vrSet before = frontier;
            std::vector<int> stack;
            vrSetToVector(frontier, stack);
            frontier.clear();
            // Depth-first walk over the residues. A ring member can be pushed from both sides; its
            // second visit then finds most of its neighbours accounted for. m_previous is set
            // before the neighbour is popped, since its orientations are measured from there.
            while (!stack.empty()) {
                const int r = stack.back();
                stack.pop_back();
                chain.m_residues.SetMem(r);
                next.clear();
                if (!AnalyzeResidue(chain, r, secondPass, next))
                    frontier.SetMem(r);
                for (auto [n, bond] : next) {
                    stack.push_back(n);
                    chain.m_chainBonds.SetMem(bond);
                    m_previous[static_cast<size_t>(n)] = r;
                }
            }
            if (frontier.IsEmpty() || frontier == before)
                break;
        }
    }

    for (int r = chain.m_residues.NextMem(-1); r >= 0; r = chain.m_residues.NextMem(r)) {
        const vrAdj::Atchs& atchs = m_adj->GetAtchs(r);
        // An end has at most one chain bond. Three residues in a row have 1, 2 and 1, which makes
        // two ends; a lone residue has 0 and is an end as well.
        int chainBonds = 0;
        for (int k = 0; k < atchs.Count(); ++k)
            chainBonds += chain.m_chainBonds.IsMem(atchs.Bond(k)) ? 1 : 0;
        if (chainBonds <= 1)
            chain.m_ends.SetMem(r);
    }
    // In a closed ring each residue has two chain bonds, so no end is left.
    chain.m_cyclic = chain.m_ends.IsEmpty();
}

// Sorts the neighbours of one residue into disulfide partner, chain continuation, cap or side
// link. It can be called again for the same residue: what is settled stays in m_accounted and
// m_sideLinkOpen, and later calls profit from caps found elsewhere in the meantime.
bool vrProteinAnalyzer::Impl::AnalyzeResidue(ChainDescription& chain, int r, bool secondPass,
                                             std::vector<std::pair<int, int>>& next)
{
    const vrAdj::Atchs& atchs = m_adj->GetAtchs(r);
    if (atchs.Count() == 0)
        return true;
    vrSet& accounted = m_accounted.try_emplace(r, m_numAtoms).first->second;
    // Worked on as a local copy and written back at the end, so a return in between would lose the
    // change.
    bool sideLinkOpen = m_sideLinkOpen[static_cast<size_t>(r)];
    const int previous = m_previous[static_cast<size_t>(r)];

    // Step 1: what is accounted at once, and what waits.
    std::vector<int> waiting;  // positions in the neighbour list
    for (int k = 0; k < atchs.Count(); ++k) {
        const int n = atchs.Atom(k), bond = atchs.Bond(k);
        Role(n);
        if (accounted.IsMem(n))
            continue;
        // Settled without a decision: a refused bond, a residue already in this chain, such as the
        // one we came from, or a disulfide bond made from the partner's side. The disulfide also
        // uses up this residue's side link.
        if (m_rejectedBonds.IsMem(bond) || chain.m_residues.IsMem(n) || m_disulfideBonds.IsMem(bond)) {
            accounted.SetMem(n);
            if (m_disulfideBonds.IsMem(bond))
                sideLinkOpen = false;
            continue;
        }
        waiting.push_back(k);
    }
    // Removes the position from waiting, which is why the loops below that call it run over a
    // copy.
    auto account = [&](int k) {
        accounted.SetMem(atchs.Atom(k));
        std::erase(waiting, k);
    };

    // Step 2: a cysteine links to one waiting unlinked cysteine, preferring one off the line.
    if ((m_roles[static_cast<size_t>(r)] & kRoleUnlinkedCysteine) && atchs.Count() >= 3 && !waiting.empty()) {
        // Three neighbours are required, so between two cysteines with fewer the bond is left to
        // Step 3 as a chain bond.
        std::vector<int> candidates;
        for (int k : waiting)
            if (Type(atchs.Atom(k)) == kCysteine && (Role(atchs.Atom(k)) & kRoleUnlinkedCysteine))
                candidates.push_back(k);
        int linked = -1;
        // A candidate on the line is logged and passed over unless it is the last one.
        // Orientations 0 and 1 log an error and link the second; a single candidate with 0 logs
        // the error and is linked all the same.
        for (size_t i = 0; i < candidates.size(); ++i) {
            const int orientation = GetOrientation(previous, r, atchs.Atom(candidates[i]));
            if (orientation == 0)
                LogError(kDisulfideAlongChain, AtomSet({r}));
            if (orientation != 0 || i + 1 == candidates.size()) {
                linked = candidates[i];
                break;
            }
        }
        unsigned& role = m_roles[static_cast<size_t>(r)];
        if (linked >= 0) {
            const int partner = atchs.Atom(linked);
            // Both cysteines and the bond are marked at once, so the partner sees the link in its
            // own Step 1, even when it belongs to a chain searched later. The partner does not go
            // into next, because a disulfide does not continue the chain.
            m_disulfideLinks.emplace_back(r, partner);
            m_disulfideResidues.SetMem(r);
            m_disulfideResidues.SetMem(partner);
            m_disulfideBonds.SetMem(atchs.Bond(linked));
            role = (role & ~kRoleUnlinkedCysteine) | kRoleLinkedCysteine;
            unsigned& partnerRole = m_roles[static_cast<size_t>(partner)];
            partnerRole = (partnerRole & ~kRoleUnlinkedCysteine) | kRoleLinkedCysteine;
            account(linked);
            sideLinkOpen = false;
        } else {
            // Without the unlinked bit this cysteine is neither tried again nor offered as a
            // partner to another one.
            role = (role & ~kRoleUnlinkedCysteine) | kRoleCysteineWithoutPartner;
        }
    }

    // Step 3: residue neighbours continue the chain, at most two chain bonds per residue.
    for (int k : std::vector<int>(waiting)) {
        const int n = atchs.Atom(k), bond = atchs.Bond(k);
        if (!IsResidue(n))
            continue;
        // Counted anew for each neighbour and including the bond we came through. A residue
        // reached from its predecessor has 1, takes one more residue, and then rejects the next
        // because the count is 2.
        int chainBonds = 0;
        for (int j = 0; j < atchs.Count(); ++j)
            chainBonds += chain.m_chainBonds.IsMem(atchs.Bond(j)) ? 1 : 0;
        if (chainBonds > 1) {
            LogError(kTooManyResidueNeighbours, AtomSet({r}));
            m_rejectedBonds.SetMem(bond);
        } else {
            next.emplace_back(n, bond);
            // Marked here and not left to FindChain, so that the count for the next neighbour
            // already includes it.
            chain.m_chainBonds.SetMem(bond);
        }
        account(k);
    }

    // Step 4: the other neighbours as caps or side-chain links, scanned while a scan decides one.
    const int sideElement = SideLinkElement(Type(r));
    int residueNeighbours = 0;
    // A count of 1 marks a chain end for the second-pass rule below; disulfide partners do not
    // count.
    for (int k = 0; k < atchs.Count(); ++k)
        if (IsResidue(atchs.Atom(k)) && !m_disulfideBonds.IsMem(atchs.Bond(k)))
            ++residueNeighbours;
    bool progress = true;
    while (progress && !waiting.empty()) {
        progress = false;
        std::vector<int> undecided;
        for (int k : std::vector<int>(waiting)) {
            const int n = atchs.Atom(k);
            const unsigned role = Role(n);
            // The options shrink as the chain fills up. For a residue that links through oxygen,
            // an oxygen neighbour is both tail and side link while the tail is free, and stays
            // undecided; once the tail is taken, only the side link is left and settles it.
            const bool head = chain.m_headCap < 0 && (role & (kRoleNitrogenCap | kRoleHydrogenCap));
            const bool tail = chain.m_tailCap < 0 && (role & (kRoleOxygenCap | kRoleAcylCap));
            const bool side = sideLinkOpen && Type(n) == sideElement;
            const int options = int(head) + int(tail) + int(side);
            if (options == 1) {
                if (head)
                    chain.m_headCap = n;
                else if (tail)
                    chain.m_tailCap = n;
                else {
                    chain.m_sideLinked.SetMem(n);
                    sideLinkOpen = false;
                }
                account(k);
                progress = true;
                continue;
            }
            // Only a neighbour without a role is reported. One that could cap but finds its place
            // taken goes on to the undecided ones.
            if (options == 0 && role == kRoleNone) {
                LogError(kUnknownNeighbour, AtomSet({n}));
                account(k);
                progress = true;
                continue;
            }
            // Head cap and side link are both still possible here. On the second pass, the last
            // waiting neighbour of an end residue becomes the head cap if the tail is known and
            // the neighbour does not make a quarter turn.
            if (head && secondPass && residueNeighbours == 1 && waiting.back() == k && chain.m_tailCap >= 0 &&
                GetOrientation(previous, r, n) != 1) {
                chain.m_headCap = n;
                account(k);
                progress = true;
                continue;
            }
            undecided.push_back(k);
        }
        if (undecided.size() != 2)
            continue;
        // Two undecided neighbours: one is the side-chain link, the other stays a cap candidate.
        const int ka = undecided[0], kb = undecided[1];
        const int a = atchs.Atom(ka), b = atchs.Atom(kb);
        const bool sideA = sideLinkOpen && Type(a) == sideElement;
        const bool sideB = sideLinkOpen && Type(b) == sideElement;
        int sideLink = -1;
        // If only one of the two fits the side link, that settles it without geometry.
        if (sideA != sideB) {
            sideLink = sideA ? ka : kb;
        } else {
            auto canCap = [&](int n) {
                const unsigned role = Role(n);
                return (role & (kRoleNitrogenCap | kRoleHydrogenCap | kRoleOxygenCap | kRoleAcylCap)) != 0;
            };
            if (!canCap(a) || !canCap(b))
                continue;
            const int rankA = OrientationRank(GetOrientation(previous, r, a));
            const int rankB = OrientationRank(GetOrientation(previous, r, b));
            // R is 1 when a lies better on the line than b, -1 when b does, and 0 on a tie. U says
            // the same for being a bare cap atom with nothing further attached.
            const int R = rankA < rankB ? 1 : rankA > rankB ? -1 : 0;
            const bool onlyA = NothingMoreThanCapAtom(a), onlyB = NothingMoreThanCapAtom(b);
            const int U = onlyA && !onlyB ? 1 : onlyB && !onlyA ? -1 : 0;
            // The two signs decide when they agree or when one of them is 0. With a straight
            // ahead, b at a quarter turn and both bare, R is 1 and U is 0, so a stays a cap
            // candidate and b becomes the side link. If the signs contradict each other, the first
            // pass waits and the second follows U. Two zeros decide nothing.
            int keep = -1;
            if ((R == 1 && U != -1) || (R != -1 && U == 1))
                keep = ka;
            else if ((R == -1 && U != 1) || (U == -1 && R != 1))
                keep = kb;
            else if (secondPass && U != 0)
                keep = U == 1 ? ka : kb;
            if (keep < 0)
                continue;
            sideLink = keep == ka ? kb : ka;
        }
        // Only the side link is accounted for. The kept neighbour still waits, and the next scan
        // looks at it again with the side link closed.
        chain.m_sideLinked.SetMem(atchs.Atom(sideLink));
        sideLinkOpen = false;
        account(sideLink);
        progress = true;
    }

    m_sideLinkOpen[static_cast<size_t>(r)] = sideLinkOpen;
    return waiting.empty();
}

void vrProteinAnalyzer::Impl::OrderChain(ChainDescription& chain)
{
    // The caps noted during the search only served to narrow down the options. Head and tail are
    // now settled afresh from the chain ends.
    chain.m_headCap = chain.m_tailCap = -1;
    chain.m_headCapKind = chain.m_tailCapKind = kNoCap;
    int head = -1;
    if (chain.m_cyclic) {
        // A ring has no natural start, so its lowest-numbered residue serves as head and it gets
        // no caps.
        head = chain.m_residues.NextMem(-1);
    } else {
        const int e1 = chain.m_ends.NextMem(-1);
        const int second = chain.m_ends.NextMem(e1);
        // In a one-residue chain both ends are the same residue.
        const int e2 = second >= 0 ? second : e1;
        // The cap of an end: its first free neighbour (the second one for the other end of a
        // one-residue chain).
        auto capOf = [&](int end, int skip) {
            // Chain residues, disulfide partners, side links and refused bonds are no caps. For a
            // lone residue with a nitrogen and an oxygen, skip 0 returns the one listed first and
            // skip 1 the other; -1 means the end is bare.
            const vrAdj::Atchs& atchs = m_adj->GetAtchs(end);
            for (int k = 0; k < atchs.Count(); ++k) {
                const int n = atchs.Atom(k);
                if (chain.m_residues.IsMem(n) || m_disulfideResidues.IsMem(n) || chain.m_sideLinked.IsMem(n) ||
                    m_rejectedBonds.IsMem(atchs.Bond(k)))
                    continue;
                if (skip-- > 0)
                    continue;
                return n;
            }
            return -1;
        };
        const int cap1 = capOf(e1, 0);
        const int cap2 = capOf(e2, e2 == e1 ? 1 : 0);
        const int kind1 = AnalyzeCap(cap1), kind2 = AnalyzeCap(cap2);
        auto isTailKind = [](int kind) { return kind == kOxygenCap || kind == kAcylCap; };
        // The clearest sign comes first: an oxygen or acyl cap marks the tail, then hydrogen marks
        // the head, then nitrogen does. With oxygen on e1 and nitrogen on e2, e2 becomes the head.
        // Nitrogen against hydrogen makes the nitrogen end the tail, a case the formula correction
        // provides for.
        bool firstIsHead = true;
        if (isTailKind(kind1) != isTailKind(kind2))
            firstIsHead = isTailKind(kind2);
        else if ((kind1 == kHydrogenCap) != (kind2 == kHydrogenCap))
            firstIsHead = kind1 == kHydrogenCap;
        else if ((kind1 == kNitrogenCap) != (kind2 == kNitrogenCap))
            firstIsHead = kind1 == kNitrogenCap;
        else {
            // The caps do not tell the ends apart, so e1 stays the head and the doubt is logged. A
            // lone residue without neighbours is not reported, as it has no direction to find.
            const vrSet ends = AtomSet({e1, e2});
            if (isTailKind(kind1) && isTailKind(kind2))
                LogError(kBothEndsOxygenCapped, ends);
            else if (kind1 == kNitrogenCap && kind2 == kNitrogenCap)
                LogError(kBothEndsNitrogenCapped, ends);
            else if (!(e1 == e2 && m_adj->GetAtchs(e1).Count() == 0))
                LogError(kHeadTailUnclear, ends);
        }
        head = firstIsHead ? e1 : e2;
        const int tail = firstIsHead ? e2 : e1;
        chain.m_headCap = firstIsHead ? cap1 : cap2;
        chain.m_headCapKind = firstIsHead ? kind1 : kind2;
        chain.m_tailCap = firstIsHead ? cap2 : cap1;
        chain.m_tailCapKind = firstIsHead ? kind2 : kind1;
        if (chain.m_headCap >= 0) {
            chain.m_capAtoms.SetMem(chain.m_headCap);
            chain.m_capBonds.SetMem(m_adj->FindBond(head, chain.m_headCap));
        }
        if (chain.m_tailCap >= 0) {
            chain.m_capAtoms.SetMem(chain.m_tailCap);
            chain.m_capBonds.SetMem(m_adj->FindBond(tail, chain.m_tailCap));
        }
    }

    // Walk from the head along chain bonds not yet walked.
    vrSet walked(m_numBonds);
    // Marking bonds as walked keeps the path from turning back. A linear chain ends when no
    // unwalked chain bond is left, a ring when the next residue is the head again.
    for (int r = head; r >= 0;) {
        chain.m_order.push_back(r);
        const vrAdj::Atchs& atchs = m_adj->GetAtchs(r);
        int following = -1;
        for (int k = 0; k < atchs.Count() && following < 0; ++k) {
            const int bond = atchs.Bond(k);
            if (chain.m_chainBonds.IsMem(bond) && !walked.IsMem(bond)) {
                walked.SetMem(bond);
                following = atchs.Atom(k);
            }
        }
        if (following == head)
            break;
        r = following;
    }
}

void vrProteinAnalyzer::Impl::AdjustMolecularFormula(ChainDescription& chain)
{
    const int n = chain.m_residues.Count();
    if (n <= 0)
        return;
    Correction& c = chain.m_correction;
    // One water per peptide bond: n - 1 in a linear chain, n in a ring.
    const int peptideBonds = chain.m_cyclic ? n : n - 1;
    c[kO] -= peptideBonds;
    c[kH] -= 2 * peptideBonds;
    // Each cap changes the counts on top of the peptide bonds. Three residues in a line with a
    // nitrogen head and an oxygen tail give O -2 and H -4 for the bonds, H -2 and N -1 for the
    // head, and H -1 and O -1 for the tail: H -7, N -1 and O -3 in all.
    if (!chain.m_cyclic) {
        switch (chain.m_headCapKind) {
        case kNitrogenCap:
            c[kH] -= 2;
            c[kN] -= 1;
            break;
        case kHydrogenCap:
        case kOxygenCap:
        case kAcylCap:
        case kOtherCap:
            c[kH] -= 1;
            break;
        default:
            break;
        }
        switch (chain.m_tailCapKind) {
        case kNitrogenCap:
        case kOxygenCap:
            c[kH] -= 1;
            c[kO] -= 1;
            break;
        // An acyl tail takes off a whole COOH, where an oxygen or nitrogen tail takes off only OH.
        case kAcylCap:
            c[kH] -= 1;
            c[kC] -= 1;
            c[kO] -= 2;
            break;
        case kHydrogenCap:
        case kOtherCap:
            c[kH] -= 1;
            break;
        default:
            break;
        }
    }
    // The first residue stands for its whole chain here. With a stoichiometry of 2 the chain
    // enters the total twice, while chain.m_correction stays as counted for one.
    double factor = 1;
    if (m_mol->HasStoichiometry() && m_adj->GetFragInfo())
        factor = m_adj->GetFragInfo()->GetAtomsStoichiometry(chain.m_residues.NextMem(-1));
    for (size_t i = 0; i < c.size(); ++i)
        m_correction[i] += c[i] * factor;
}

vrProteinAnalyzer::vrProteinAnalyzer(const vrMolecule& mol, const vrSet* residues)
    : m_impl(std::make_unique<Impl>())
{
    // Execute sizes its sets and vectors from these, so they have to be set before it runs.
    m_impl->m_mol = &mol;
    m_impl->m_numAtoms = mol.GetNA();
    m_impl->m_numBonds = mol.GetNB();
    try {
        m_impl->Execute(residues);
    } catch (...) {
        // The analysis ends here; what was found stays.
    }
    // The adjacency data belongs to the molecule, so the pointer is not kept beyond the analysis.
    // This also runs after an exception.
    m_impl->m_adj = nullptr;
    m_impl->m_previous.clear();
    m_impl->m_accounted.clear();
    m_impl->m_sideLinkOpen.clear();
}

// Copies the results in full, so the two analyzers share nothing but the pointer to the molecule.
vrProteinAnalyzer::vrProteinAnalyzer(const vrProteinAnalyzer& other)
    : vrObject(other)
    , m_impl(std::make_unique<Impl>(*other.m_impl))
{
}

vrProteinAnalyzer::~vrProteinAnalyzer() = default;

bool vrProteinAnalyzer::IsValid() const { return vrObject::IsValid() && m_impl != nullptr; }

// Goes by the atom code alone and skips empty slots; Execute uses it when the caller gives no
// residues.
vrSet vrProteinAnalyzer::FindAminoAcidsInMolecule(const vrMolecule& mol)
{
    vrSet residues(mol.GetNA());
    for (int i = 0; i < mol.GetNA(); ++i)
        if (mol.GetAtom(i) && IsResidueType(mol.GetAtom(i)->GetElement()))
            residues.SetMem(i);
    return residues;
}

const vrProteinAnalyzer::Correction& vrProteinAnalyzer::GetMfCorrection() const { return m_impl->m_correction; }

// The chains stand in the order they were found, so those started by a cysteine come after the
// others.
const std::vector<vrProteinAnalyzer::ChainDescription>& vrProteinAnalyzer::GetChains() const
{
    return m_impl->m_chains;
}

const std::vector<std::pair<int, int>>& vrProteinAnalyzer::GetDisulfideLinks() const
{
    return m_impl->m_disulfideLinks;
}

const vrSet& vrProteinAnalyzer::GetRejectedBonds() const { return m_impl->m_rejectedBonds; }

// Combines the bits of the errors in GetErrors, which also holds the atoms concerned.
int vrProteinAnalyzer::GetErrorBits() const { return m_impl->m_errorBits; }

const std::vector<vrProteinAnalyzer::LoggedError>& vrProteinAnalyzer::GetErrors() const { return m_impl->m_errors; }

unsigned vrProteinAnalyzer::GetRole(int atom) const
{
    const auto& roles = m_impl->m_roles;
    // 0 is the answer for an index out of range and also for an atom the search never looked at,
    // such as one with no bond to a residue.
    return atom >= 0 && static_cast<size_t>(atom) < roles.size() ? roles[static_cast<size_t>(atom)] : 0;
}
