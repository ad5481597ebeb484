// Numbering rules of fused ring systems: they narrow the candidate orientations, rank ring
// systems, renumber the traditional skeletons and give the drawing rotations.

#include "vrRingAlign.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

namespace {

// Position in the element sequence of inorganic nomenclature, from Fr 1 to He 103; carbon's
// place (82) is not used, carbon and elements 104 and 105 get 0.
constexpr std::array<int, 106> MakePriorities()
{
    // Each atomic number takes its index plus one as priority, so a later place means a greater
    // value: nitrogen (7) stands at index 86 and gets 87, oxygen (8) at index 91 and gets 92.
    constexpr int order[] = {87, 55, 37, 19, 11, 3,  1,  88, 56, 38, 20, 12, 4,  103, 102, 101, 100, 99, 98, 97, 96,
                             95, 94, 93, 92, 91, 90, 89, 71, 70, 69, 68, 67, 66, 65,  64,  63,  62,  61, 60, 59, 58,
                             57, 39, 21, 72, 40, 22, 73, 41, 23, 74, 42, 24, 75, 43,  25,  76,  44,  26, 77, 45, 27,
                             78, 46, 28, 79, 47, 29, 80, 48, 30, 81, 49, 31, 13, 5,   82,  50,  32,  14, 6,  83, 51,
                             33, 15, 7,  84, 52, 34, 16, 8,  85, 53, 35, 17, 9,  86,  54,  36,  18,  10, 2};
    std::array<int, 106> table{};
    // The bound 103 must match the length of the sequence above; entries 104 and 105 keep the zero
    // from the value initialisation.
    for (int i = 0; i < 103; ++i)
        table[static_cast<size_t>(order[i])] = i + 1;
    table[0] = -1;
    // The numbering rules tell hetero atoms from carbon by testing for non-zero, so carbon's place
    // in the sequence has to be overwritten after the loop.
    table[6] = 0;
    return table;
}

// Being constexpr, the table is built at compile time, so an atomic number in the sequence that
// falls outside the table would stop the build.
constexpr std::array<int, 106> kHP = MakePriorities();

bool IsCarbon(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetElement() == 6; }

int ElementOf(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetElement(); }

// Moves the candidates marked to keep to the front, in their order, and drops the rest:
// candidates carry vectors, so they are moved rather than copied.
void KeepMarked(std::vector<OuterAtoms>& candidates, const std::vector<char>& keep)
{
    // The next free place at the front. With keep = {0,1,1}, candidate 1 moves to place 0 and
    // candidate 2 to place 1, and the erase then drops the last entry.
    size_t out = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (keep[i]) {
            // Skips moving a candidate onto itself, which could leave its vectors in an
            // unspecified state.
            if (out != i)
                candidates[out] = std::move(candidates[i]);
            ++out;
        }
    // Whatever lies behind the kept candidates has been rejected or moved from, so it has to go
    // before anyone reads the list again.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(out), candidates.end());
}

// Keeps the candidates whose score is greatest, in their order, and gives the winner's score.
template <class Score>
Score KeepBest(std::vector<OuterAtoms>& candidates, const std::vector<Score>& scores)
{
    // Needs at least one candidate and one score per candidate: on an empty list max_element
    // returns end(), which must not be dereferenced.
    const Score& best = *std::max_element(scores.begin(), scores.end());
    std::vector<char> keep(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        keep[i] = scores[i] == best;
    Score winner = best;
    KeepMarked(candidates, keep);
    return winner;
}

// Working lists of the in-place rules, kept with the thread between ring systems so that
// small systems do not allocate them for every rule; given back after a large molecule.
struct RuleScratch {
    // Largest atom count for which the lists keep their memory; AtomValues compares the molecule's
    // size with it.
    static constexpr int kKeptUpTo = 1024;

    // AtomValues holds its cache in values, while KeepBestInPlace uses best, current and keep. The
    // two can therefore work together within one rule, but two caches or two nested searches would
    // overwrite each other.
    std::vector<int> values, best, current;
    std::vector<char> keep;
};

RuleScratch& Scratch()
{
    // One instance per thread, so ring systems handled on different threads share no buffers and
    // need no lock.
    thread_local RuleScratch scratch;
    return scratch;
}

// The same for scores written by fill(candidate, score) into reused buffers and ordered by
// less: a running best, so no score is kept per candidate.
template <class Fill, class Less>
std::vector<int> KeepBestInPlace(std::vector<OuterAtoms>& candidates, Fill fill, Less less)
{
    // Expects a non-empty list, which the rules ensure beforehand through candidates.at(0). The
    // fill function must clear its buffer itself, since the buffer still holds the previous score.
    RuleScratch& scratch = Scratch();
    std::vector<int>& best = scratch.best;
    std::vector<int>& current = scratch.current;
    std::vector<char>& keep = scratch.keep;
    keep.assign(candidates.size(), 0);
    fill(candidates[0], best);
    keep[0] = 1;
    for (size_t i = 1; i < candidates.size(); ++i) {
        fill(candidates[i], current);
        // A greater score cancels the earlier marks. Scores {0,1}, {1,0}, {1,0} give the marks
        // 1,0,0, then 0,1,0, then 0,1,1, so the last two candidates stay.
        if (less(best, current)) {
            // The swap hands the old best's buffer to the next fill, so no memory is allocated for
            // the change.
            std::swap(best, current);
            std::fill(keep.begin(), keep.begin() + static_cast<std::ptrdiff_t>(i), 0);
            keep[i] = 1;
        } else if (current == best) {
            keep[i] = 1;
        }
    }
    KeepMarked(candidates, keep);
    // The return value is a copy of the scratch list, so it outlives the next rule that reuses the
    // buffer.
    return best;
}

// Per-atom values of one rule, computed on first use: every candidate walks the same atoms.
// One rule at a time uses the scratch lists; they are given back when the rule ends.
class AtomValues {
public:
    // Marks an atom not computed yet. A compute function must not return this value, or the atom
    // would be computed again at each request.
    static constexpr int kUnknown = std::numeric_limits<int>::min();

    // Takes over the thread's shared value list and resets it, so a second AtomValues alive on the
    // same thread would wipe the values of the first.
    explicit AtomValues(int atoms)
        : m_values(Scratch().values)
        , m_release(atoms > RuleScratch::kKeptUpTo)
    {
        m_values.assign(static_cast<size_t>(atoms), kUnknown);
    }
    // A copy would refer to the same scratch list and could release it while the other object
    // still reads it.
    AtomValues(const AtomValues&) = delete;
    AtomValues& operator=(const AtomValues&) = delete;
    ~AtomValues()
    {
        // Assigning a fresh object frees the memory of all four lists. Results taken from best
        // must have been copied out by then, as KeepBestInPlace does with its return value.
        if (m_release)
            Scratch() = RuleScratch();
    }
    template <class Compute>
    int operator()(int atom, Compute compute)
    {
        // An index outside the table is passed straight to the compute function and its result is
        // not cached.
        if (atom < 0 || atom >= static_cast<int>(m_values.size()))
            return compute(atom);
        int& v = m_values[static_cast<size_t>(atom)];
        if (v == kUnknown)
            v = compute(atom);
        return v;
    }

private:
    std::vector<int>& m_values;
    bool m_release;
};

// Takes its argument by value, so a caller that moves a list in pays for no copy. Sorted keys let
// two ring systems be compared by the values they contain, regardless of the positions at which
// they occur.
template <class T>
std::vector<T> Sorted(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The greater value wins in the rules: oxygen (92) goes before nitrogen (87), and carbon gives 0.
int vrHeteroPriority(int element)
{
    // Generic, pseudo and unknown element codes are no hetero atoms for numbering.
    if (element < 0 || element >= static_cast<int>(kHP.size()))
        return 0;
    return kHP[static_cast<size_t>(element)];
}

// Answers from the table filled by KeepFusionAtoms, and asks IsFusionAtom directly for an index
// the table does not cover, as when it is still empty.
bool OuterAtomsList::IsFusionAtomKnown(int atom)
{
    if (atom < 0 || atom >= static_cast<int>(m_fusionKnown.size()))
        return IsFusionAtom(atom);
    signed char& known = m_fusionKnown[static_cast<size_t>(atom)];
    // A negative entry stands for undecided and is settled on the first request.
    if (known < 0)
        known = IsFusionAtom(atom) ? 1 : 0;
    return known == 1;
}

// Fills the table behind IsFusionAtomKnown; the rules that ask for fusion atoms call it first. The
// table is kept as long as the atom count and the set of system rings stay the same.
void OuterAtomsList::KeepFusionAtoms()
{
    // Fusion depends on the system's rings, which a caller may change between rules.
    if (m_fusionKnown.size() == static_cast<size_t>(molecule.GetNA()) && m_fusionRings == systemRings)
        return;
    m_fusionRings = systemRings;
    // The rules ask about most atoms of the system: all are found in one pass over the system
    // rings' bonds, counting for each atom the rings with a bond at it, as IsFusionAtom does.
    const size_t atoms = static_cast<size_t>(molecule.GetNA());
    // During the pass the entries hold ring counts from 0 to 2; the last loop turns them into
    // flags.
    m_fusionKnown.assign(atoms, 0);
    thread_local std::vector<int> lastRing;
    // Holds for each atom the ring that counted it last. An atom has two bonds in a ring and would
    // otherwise be counted twice there; this works because the rings are walked one after the
    // other.
    lastRing.assign(atoms, -1);
    const vrRingInfo& info = RingInfo();
    const auto count = [&](int atom, int ring) {
        if (atom < 0 || static_cast<size_t>(atom) >= atoms || lastRing[static_cast<size_t>(atom)] == ring)
            return;
        lastRing[static_cast<size_t>(atom)] = ring;
        signed char& rings = m_fusionKnown[static_cast<size_t>(atom)];
        // Two rings already make a fusion atom, so counting stops there and the small type cannot
        // overflow.
        if (rings < 2)
            ++rings;
    };
    for (int r = systemRings.NextMem(-1); r >= 0 && r < info.GetNumRings(); r = systemRings.NextMem(r)) {
        const vrSet& ringBonds = info.GetRing(r).bonds;
        for (int b = ringBonds.NextMem(-1); b >= 0; b = ringBonds.NextMem(b)) {
            const vrBond* bond = molecule.GetBond(b);
            count(bond->GetAtom1(), r);
            count(bond->GetAtom2(), r);
        }
    }
    // An atom shared by two rings has reached 2 and becomes 1; an atom in a single ring has 1 and
    // becomes 0.
    for (signed char& known : m_fusionKnown)
        known = known >= 2 ? 1 : 0;
}

// First rule of the comparison: narrows the candidates by the places of the hetero atoms on the
// walk, then by those inside the system, and fills the two hetero keys. An empty candidate list
// throws std::out_of_range at the at(0) call.
void OuterAtomsList::DetermineHeteroAtomPriority()
{
    // Filled keys show that the rule has run; it does not narrow the candidates a second time.
    if (!heteroMaskKey.empty() || !heteroPriorityKey.empty())
        return;
    (void)candidates.at(0);
    KeepFusionAtoms();
    // A system of carbons only: every candidate reads a zero for each of its atoms but the fusion
    // atoms, so the longest such readings win, and no hetero atom lies inside.
    bool carbons = true;
    for (int a = systemAtoms.NextMem(-1); a >= 0 && carbons; a = systemAtoms.NextMem(a))
        carbons = IsCarbon(molecule, a);
    if (carbons) {
        // No AtomValues is alive on this path, so the scratch lists can be borrowed directly.
        std::vector<int>& lengths = Scratch().current;
        lengths.clear();
        size_t longest = 0;
        for (size_t i = 0; i < candidates.size() && carbons; ++i) {
            int length = 0;
            for (int a : candidates[i].atoms) {
                // The candidates' own atoms are checked as well: a hetero atom here ends the
                // shortcut before any candidate is dropped, and the general rule below takes over
                // with the full list.
                if (!IsCarbon(molecule, a)) {
                    carbons = false;
                    break;
                }
                // Between readings made of zeros alone, lexicographic order puts the longer one
                // higher, so its length can stand for the whole score.
                length += IsFusionAtomKnown(a) ? 0 : 1;
            }
            lengths.push_back(length);
            longest = std::max(longest, static_cast<size_t>(length));
        }
        if (carbons) {
            std::vector<char>& keep = Scratch().keep;
            keep.assign(candidates.size(), 0);
            for (size_t i = 0; i < candidates.size(); ++i)
                keep[i] = static_cast<size_t>(lengths[i]) == longest;
            KeepMarked(candidates, keep);
            // The same keys the general rule would give. Two fused six-membered carbon rings have
            // ten outer atoms, two of them fusion atoms, so both keys hold eight entries.
            heteroMaskKey.assign(longest, false);
            heteroPriorityKey.assign(longest, 0);
            return;
        }
    }
    // Fusion carbons are passed over; kSkip marks them.
    constexpr int kSkip = AtomValues::kUnknown + 1;
    AtomValues priority(molecule.GetNA());
    // Only fusion carbons are skipped; a hetero atom at a fusion place still counts with its
    // priority. A skipped atom takes up no position, so the atoms after it move up in the score.
    const auto compute = [this](int a) {
        return IsCarbon(molecule, a) && IsFusionAtomKnown(a) ? kSkip : vrHeteroPriority(ElementOf(molecule, a));
    };
    const auto fill = [&](const OuterAtoms& c, std::vector<int>& score) {
        score.clear();
        for (int a : c.atoms)
            if (const int p = priority(a, compute); p != kSkip)
                score.push_back(p);
    };
    // The hetero-atom mask (non-zero priorities) decides before the priorities.
    const auto less = [](const std::vector<int>& x, const std::vector<int>& y) {
        const auto maskLess = [](int p, int q) { return (p != 0) < (q != 0); };
        // Positions come first: {0,87,0} beats {0,0,92}, because its hetero atom appears earlier,
        // although 92 is the greater priority.
        if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), maskLess))
            return true;
        if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), maskLess))
            return false;
        // Reached when neither mask is less than the other, which means equal masks of equal
        // length; now the priorities themselves decide, position by position.
        return x < y;
    };
    // Still in walk order here; the keys below need it sorted.
    std::vector<int> winner = KeepBestInPlace(candidates, fill, less);
    // The sorted mask: the carbons' false before the hetero atoms' true.
    const auto heteroCount = std::count_if(winner.begin(), winner.end(), [](int p) { return p != 0; });
    // A winner of {0,87,0,92} gives the mask {false,false,true,true} and the priorities
    // {0,0,87,92}. The mask has to be built first, as the next step moves the winner away.
    heteroMaskKey.assign(winner.size(), false);
    std::fill(heteroMaskKey.end() - heteroCount, heteroMaskKey.end(), true);
    heteroPriorityKey = Sorted(std::move(winner));

    if (candidates.size() < 2 || static_cast<int>(candidates.size()) >= systemAtoms.Count())
        return;
    // The first candidate alone stands for the outer walk, which takes for granted that the
    // remaining candidates run through the same atoms.
    vrSet onPeriphery(molecule.GetNA());
    for (int a : candidates[0].atoms)
        onPeriphery.SetMem(a);
    const vrSet interior = systemAtoms - onPeriphery;
    std::vector<int> hetero;
    for (int a = interior.NextMem(-1); a >= 0; a = interior.NextMem(a))
        if (!IsCarbon(molecule, a))
            hetero.push_back(a);
    // Without hetero atoms inside the system there is nothing left to tell the candidates apart by
    // this rule.
    if (hetero.empty())
        return;
    const vrSet periphery = systemAtoms - interior;
    const vrAdj& adj = *molecule.GetAdjInfo();
    std::vector<vrSet> nearest;
    // Finds for each inner hetero atom the outer atoms the fewest bonds away, spreading one bond
    // per turn. The first turn that meets the periphery gives the shortest distance, and all outer
    // atoms met in that turn are taken.
    for (int h : hetero) {
        vrSet front(molecule.GetNA());
        front.SetMem(h);
        // The guard ends the search for a hetero atom that never reaches the periphery; its set
        // stays empty and it then adds nothing to the scores.
        for (int guard = 0; guard <= molecule.GetNA() && !front.Intersects(periphery); ++guard) {
            vrSet next(molecule.GetNA());
            for (int a = front.NextMem(-1); a >= 0; a = front.NextMem(a)) {
                const auto& atchs = adj.GetAtchs(a);
                for (int k = 0; k < atchs.Count(); ++k)
                    next.SetMem(atchs.Atom(k));
            }
            // The front is replaced, not added to: after n turns it holds the atoms at the end of
            // walks of n bonds.
            front = next;
        }
        nearest.push_back(front & periphery);
    }
    // One list of priorities per walk position. If an inner nitrogen is nearest to position 3 in
    // one candidate and to position 5 in another, the first one wins, since {87} is greater than
    // the empty list at position 3.
    std::vector<std::vector<std::vector<int>>> interiorScores;
    for (const auto& c : candidates) {
        std::vector<std::vector<int>> v;
        for (int a : c.atoms) {
            std::vector<int> values;
            for (size_t i = 0; i < hetero.size(); ++i)
                if (nearest[i].IsMem(a))
                    values.push_back(vrHeteroPriority(ElementOf(molecule, hetero[i])));
            // Sorting makes the entry independent of the order in which the inner hetero atoms
            // were found.
            v.push_back(Sorted(std::move(values)));
        }
        interiorScores.push_back(std::move(v));
    }
    // The winning score is not kept, so inner hetero atoms choose between the candidates of one
    // system but do not enter the keys that compare systems.
    KeepBest(candidates, interiorScores);
}

// Prefers the candidates whose fusion atoms come earliest on the walk. It runs in two modes,
// fusion carbons alone and then fusion atoms of any element, each with its own key and its own
// check for having run.
void OuterAtomsList::DetermineSharedAtomsPriority(bool anyElement)
{
    std::vector<int>& key = anyElement ? fusionAtomKey : fusionCarbonKey;
    if (!key.empty())
        return;
    (void)candidates.at(0);
    KeepFusionAtoms();
    {
        // The block ends this cache before the ring counts below start theirs, because both use
        // the same scratch list.
        AtomValues shared(molecule.GetNA());
        const auto compute = [&](int a) {
            // The greatest row of ones and zeros wins, so 0,0,0,1 beats 0,0,0,0,1: the fusion atom
            // stands one place earlier.
            return IsFusionAtomKnown(a) && (anyElement || IsCarbon(molecule, a)) ? 1 : 0;
        };
        const auto fill = [&](const OuterAtoms& c, std::vector<int>& score) {
            score.clear();
            for (int a : c.atoms)
                score.push_back(shared(a, compute));
        };
        key = Sorted(KeepBestInPlace(candidates, fill, std::less<std::vector<int>>()));
    }
    if (!anyElement || candidates.size() < 2)
        return;
    // Where two rings meet at one atom, numberings that place the fusion atoms alike can still
    // differ in where the atom common to three rings falls (2a against 10a, with the same
    // fusion locants). The atom common to more rings goes first, so the choice rests on the
    // structure, not on the atom order; equivalent numberings read alike here and all stay.
    AtomValues rings(molecule.GetNA());
    // Set by ringCount as a side effect, so it can be relied on only after the atoms have been run
    // through once.
    bool threeRingAtom = false;
    const auto ringCount = [&](int a) {
        const int count = IsFusionAtomKnown(a) ? GetAtomsRings(a).Count() : 0;
        threeRingAtom = threeRingAtom || count > 2;
        return count;
    };
    // Computes the counts for the first candidate's atoms ahead of the comparison; they stay
    // cached for fillRings.
    for (int a : candidates[0].atoms)
        rings(a, ringCount);
    // With no atom in more than two rings, the counts would tell no more than the fusion flags
    // already compared.
    if (!threeRingAtom)
        return;
    const auto fillRings = [&](const OuterAtoms& c, std::vector<int>& score) {
        score.clear();
        for (int a : c.atoms)
            score.push_back(rings(a, ringCount));
    };
    // The result is dropped on purpose of this rule's scope: the ring counts narrow the
    // candidates, while fusionAtomKey stays as set above.
    KeepBestInPlace(candidates, fillRings, std::less<std::vector<int>>());
}

// Keeps the candidates with the greatest hydrogen values at the earliest positions. The kept key
// is sorted, and operator< reads it the other way round when it ranks two systems.
void OuterAtomsList::DetermineHydrogenAtomPriority()
{
    if (!hydrogenKey.empty())
        return;
    (void)candidates.at(0);
    const vrVal& val = *molecule.GetValenceInfo();
    const vrAdj& adj = *molecule.GetAdjInfo();
    AtomValues hydrogens(molecule.GetNA());
    const auto compute = [&](int a) {
        // The value is the implicit hydrogens plus the bond codes of the bonds that leave the
        // system, so a double bond to a substituent can weigh differently from a single one.
        int value = val.NumImplicitHydrogens(a);
        const auto& atchs = adj.GetAtchs(a);
        // A ring atom has two neighbours within its ring, so a bond leaving the system needs a
        // third one.
        if (atchs.Count() > 2)
            for (int k = 0; k < atchs.Count(); ++k)
                if (!systemBonds.IsMem(atchs.Bond(k)))
                    value += molecule.GetBond(atchs.Bond(k))->GetCode();
        return value;
    };
    const auto fill = [&](const OuterAtoms& c, std::vector<int>& score) {
        score.clear();
        for (int a : c.atoms)
            score.push_back(hydrogens(a, compute));
    };
    hydrogenKey = Sorted(KeepBestInPlace(candidates, fill, std::less<std::vector<int>>()));
}

// Prefers substituents at the earliest positions: 0,1,0,0 beats 0,0,1,0. Unlike the hydrogen rule
// it notes only whether an atom carries one, not the kind or number of its bonds.
void OuterAtomsList::DetermineSubstituentsPriority()
{
    if (!substituentKey.empty())
        return;
    (void)candidates.at(0);
    const vrAdj& adj = *molecule.GetAdjInfo();
    AtomValues substituted(molecule.GetNA());
    const auto compute = [&](int a) {
        const auto& atchs = adj.GetAtchs(a);
        bool outside = false;
        for (int k = 0; k < atchs.Count(); ++k)
            outside = outside || !systemBonds.IsMem(atchs.Bond(k));
        return atchs.Count() > 2 && outside ? 1 : 0;
    };
    const auto fill = [&](const OuterAtoms& c, std::vector<int>& score) {
        score.clear();
        for (int a : c.atoms)
            score.push_back(substituted(a, compute));
    };
    substituentKey = Sorted(KeepBestInPlace(candidates, fill, std::less<std::vector<int>>()));
}

// Chooses between the remaining candidates by the atoms' present positions in three passes, each
// seeing what the one before left. It fills no key, so the drawing has no influence on how systems
// are ranked.
void OuterAtomsList::DetermineExistingCoordinatesPriority()
{
    if (candidates.size() < 2)
        return;
    auto x = [&](const OuterAtoms& c, int pos) { return molecule.GetAtom(c[pos])->GetPos().x; };
    auto y = [&](const OuterAtoms& c, int pos) { return molecule.GetAtom(c[pos])->GetPos().y; };
    std::vector<char> keep;
    // Narrows only if at least one candidate meets the test, so a pass cannot empty the list.
    // Candidates of fewer than three atoms never meet it, which also keeps the access to position
    // 2 within bounds.
    auto pass = [&](auto test) {
        keep.assign(candidates.size(), 0);
        bool any = false;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].Size() >= 3 && test(candidates[i]))
                keep[i] = any = true;
        if (any)
            KeepMarked(candidates, keep);
    };
    // The cross product of the steps from the first atom to the second and third is negative for a
    // clockwise turn with y pointing up: (0,0), (1,1), (2,0) gives 1*0 - 1*2 = -2 and is kept.
    pass([&](const OuterAtoms& c) {
        return (x(c, 1) - x(c, 0)) * (y(c, 2) - y(c, 0)) - (y(c, 1) - y(c, 0)) * (x(c, 2) - x(c, 0)) < 0;
    });
    // Keeps a walk whose second atom lies to the right of the first, or whose last atom lies to
    // the left of it.
    pass([&](const OuterAtoms& c) { return x(c, 0) < x(c, 1) || x(c, 0) > x(c, c.Size() - 1); });
    // The first atom higher than the atom half-way round: numbering starts at the top.
    pass([&](const OuterAtoms& c) { return y(c, 0) > y(c, c.Size() / 2); });
}

// For systems of exactly two rings: prefers walks that begin in a ring that is not six-membered,
// and turns to the fusion rules if that does not separate the candidates.
void OuterAtomsList::DetermineTwoRingFusionOrientation()
{
    if (systemRings.Count() != 2)
        return;
    (void)candidates.at(0);
    if (candidates.size() < 2)
        return;
    const vrRingInfo& info = RingInfo();
    std::vector<char> nonSix(candidates.size(), 0);
    size_t count = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // The lowest system ring through the first atom.
        const int first = candidates[i].atoms.at(0);
        // Stays -1 if no system ring holds the first atom; such a candidate is not marked.
        int lowest = -1;
        for (int r = systemRings.NextMem(-1); r >= 0 && lowest < 0; r = systemRings.NextMem(r))
            if (r < info.GetNumRings() && info.GetRing(r).atoms.IsMem(first))
                lowest = r;
        if (lowest >= 0 && info.GetRing(lowest).Size() != 6) {
            nonSix[i] = 1;
            ++count;
        }
    }
    // The marks help only if they split the list. With none or all marked, the fusion rules below
    // decide instead; after a split they are not run here.
    if (count != 0 && count < candidates.size()) {
        KeepMarked(candidates, nonSix);
        return;
    }
    // The candidates left by the fusion-carbon rule tie on it; when none of their fusion atoms is
    // a hetero atom they read the same for the rule of any fusion atom, which keeps them all.
    const bool fresh = fusionCarbonKey.empty() && fusionAtomKey.empty();
    DetermineSharedAtomsPriority(false);
    // The shortcut holds only if this call ran the fusion-carbon rule itself; with a key filled
    // earlier, both rules are called in the usual way.
    if (fresh) {
        bool heteroFusion = false;
        for (size_t i = 0; i < candidates.size() && !heteroFusion; ++i)
            for (int a : candidates[i].atoms)
                if (!IsCarbon(molecule, a) && IsFusionAtomKnown(a)) {
                    heteroFusion = true;
                    break;
                }
        if (!heteroFusion) {
            // Without a hetero atom at a fusion place both modes read the same ones and zeros, so
            // the key can be copied and the second pass saved.
            fusionAtomKey = fusionCarbonKey;
            return;
        }
    }
    DetermineSharedAtomsPriority(true);
}

// Ranks two ring systems, the lower one being less. It is not const: both lists are built if
// empty, narrowed by the rules and given their keys, so a later comparison finds the keys ready.
bool OuterAtomsList::operator<(OuterAtomsList& other)
{
    // Candidates are created on the first comparison; sorting comes before the removal of
    // duplicates.
    for (OuterAtomsList* list : {this, &other})
        if (list->candidates.empty()) {
            list->GetAllOuterAtomsFromLongestChainsOfRings();
            list->Sort();
            list->RemoveDuplicates();
        }
    // A system without candidates is less than no other and no other is less than it, so the two
    // count as equivalent.
    if (candidates.empty() || other.candidates.empty())
        return false;
    // Each rule narrows the candidates for the next, so the rules run in order on both lists;
    // the first key that differs decides and the later rules are left to a later comparison.
    for (OuterAtomsList* list : {this, &other})
        list->DetermineHeteroAtomPriority();
    // The mask is compared before the priorities: of two equally long masks, the one with more
    // hetero atoms ranks higher, whatever the elements are.
    if (heteroMaskKey != other.heteroMaskKey)
        return heteroMaskKey < other.heteroMaskKey;
    if (heteroPriorityKey != other.heteroPriorityKey)
        return heteroPriorityKey < other.heteroPriorityKey;
    for (OuterAtomsList* list : {this, &other})
        list->DetermineSharedAtomsPriority(false);
    if (fusionCarbonKey != other.fusionCarbonKey)
        return fusionCarbonKey < other.fusionCarbonKey;
    for (OuterAtomsList* list : {this, &other})
        list->DetermineSharedAtomsPriority(true);
    if (fusionAtomKey != other.fusionAtomKey)
        return fusionAtomKey < other.fusionAtomKey;
    for (OuterAtomsList* list : {this, &other})
        list->DetermineHydrogenAtomPriority();
    // More hydrogen ranks lower.
    if (hydrogenKey != other.hydrogenKey)
        return hydrogenKey > other.hydrogenKey;
    for (OuterAtomsList* list : {this, &other})
        list->DetermineSubstituentsPriority();
    // The last rule: with equal keys here as well, neither system is less than the other.
    return substituentKey < other.substituentKey;
}

// Replaces the candidates by one walk round the outside for each start atom, in atom order. Keys
// already filled are left as they are, and a rule whose key is filled returns at once without
// looking at the new walks.
void OuterAtomsList::BuildOuterAtomListFromTheseStartingPoints(const vrSet& startAtoms)
{
    const vrRingInfo& info = RingInfo();
    const vrSet fusionAtoms = info.FusionAtoms() & systemAtoms;
    const vrSet fusionBonds = info.FusionBonds() & systemBonds;
    const vrAdj& adj = *molecule.GetAdjInfo();
    auto neighbours = [&](int atom) {
        vrSet out(molecule.GetNA());
        for (int a : SystemNeighbours(atom))
            out.SetMem(a);
        return out;
    };
    std::vector<OuterAtoms> rebuilt;
    for (int start = startAtoms.NextMem(-1); start >= 0; start = startAtoms.NextMem(start)) {
        std::vector<int32_t> walk;
        vrSet visited(molecule.GetNA());
        int current = start;
        // Leaving out the fusion atoms fixes the direction: the walk heads away from the fusion
        // atom beside the start. If this does not leave exactly one neighbour, the walk consists
        // of the start alone.
        vrSet next = neighbours(start) - fusionAtoms;
        for (int guard = 0; guard <= molecule.GetNA() && next.Count() == 1; ++guard) {
            visited.SetMem(current);
            walk.push_back(current);
            current = next.NextMem(-1);
            next = neighbours(current) - visited;
            // At a fusion atom the walk could go on round the outside or cut across the shared
            // bond. In two fused six-membered rings, the fifth atom leads to the next ring and to
            // the other fusion atom; the latter is dropped, and the walk covers all ten atoms.
            if (next.Count() == 2)
                for (int a = next.NextMem(-1); a >= 0; a = next.NextMem(a)) {
                    const int bond = adj.FindBond(current, a);
                    if (bond >= 0 && fusionBonds.IsMem(bond)) {
                        next.SetMem(a, false);
                        break;
                    }
                }
        }
        // The loop stores an atom when it leaves it, so the last one, where no single way on
        // remains, is added here.
        walk.push_back(current);
        // These walks carry an empty second list and a default-constructed matrix, not values
        // taken from the candidates they replace.
        rebuilt.emplace_back(std::move(walk), std::vector<int>{}, vrMatrix2D{});
    }
    candidates = std::move(rebuilt);
}

// Recognises a few skeletons by ring sizes, atom counts and the way the rings touch, and gives
// them their traditional numbering by new walks or by reordering. Any other system leaves the
// candidates as they were.
void OuterAtomsList::CheckForSpecialNumberingCases()
{
    const vrRingInfo& info = RingInfo();
    const vrSet fusionAtoms = info.FusionAtoms() & systemAtoms;
    std::vector<int> six, five;
    // Rings of other sizes go into neither list but still count in ringCount, so the size checks
    // below rule them out.
    for (int r = systemRings.NextMem(-1); r >= 0; r = systemRings.NextMem(r)) {
        if (info.GetRing(r).Size() == 6)
            six.push_back(r);
        else if (info.GetRing(r).Size() == 5)
            five.push_back(r);
    }
    int carbons = 0, nitrogens = 0;
    for (int a = systemAtoms.NextMem(-1); a >= 0; a = systemAtoms.NextMem(a)) {
        carbons += IsCarbon(molecule, a) ? 1 : 0;
        nitrogens += ElementOf(molecule, a) == 7 ? 1 : 0;
    }
    const int atomCount = systemAtoms.Count();
    const int ringCount = systemRings.Count();
    // One common atom is enough for two rings to count as neighbours; a common bond is not
    // required.
    auto neighbours = [&](int r1, int r2) { return info.GetRing(r1).atoms.Intersects(info.GetRing(r2).atoms); };
    auto countNeighbours = [&](int r, const std::vector<int>& among) {
        int n = 0;
        for (int o : among)
            n += o != r && neighbours(r, o) ? 1 : 0;
        return n;
    };
    auto fusionNeighbours = [&](int atom) {
        int n = 0;
        for (int a : SystemNeighbours(atom))
            n += fusionAtoms.IsMem(a) ? 1 : 0;
        return n;
    };

    // Seven rings, 26 carbons: the two five-membered rings must not touch each other, and each
    // must touch three six-membered ones.
    if (ringCount == 7 && atomCount == 26 && carbons == 26 && six.size() == 5 && five.size() == 2) {
        for (int r : five)
            if (countNeighbours(r, five) != 0 || countNeighbours(r, six) != 3)
                return;
        int twoFive = 0, twoSix = 0, both = 0, oneEach = 0;
        std::vector<int> oneEachRings;
        for (int r : six) {
            const int f = countNeighbours(r, five), s = countNeighbours(r, six);
            if (f > 2 || s > 2)
                return;
            twoFive += f == 2 && s != 2 ? 1 : 0;
            twoSix += s == 2 && f != 2 ? 1 : 0;
            both += f == 2 && s == 2 ? 1 : 0;
            if (f == 1 && s == 1) {
                ++oneEach;
                oneEachRings.push_back(r);
            }
        }
        // These counts add up to 1 + 1 + 1 + 2 = 5, so each six-membered ring has its place in the
        // pattern and none is left over.
        if (twoFive != 1 || twoSix != 1 || both != 1 || oneEach != 2)
            return;
        vrSet starts(molecule.GetNA());
        // Each of the two rings that touch one five- and one six-membered ring can give one start:
        // the first atom whose single fusion neighbour belongs to just this ring and another
        // six-membered one.
        for (int r : oneEachRings) {
            const vrSet& atoms = info.GetRing(r).atoms;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                int only = -1, count = 0;
                for (int b : SystemNeighbours(a))
                    if (fusionAtoms.IsMem(b)) {
                        only = b;
                        ++count;
                    }
                if (count != 1)
                    continue;
                const vrSet rings = GetAtomsRings(only);
                bool inSix = false;
                for (int o : six)
                    inSix = inSix || (o != r && rings.IsMem(o));
                if (rings.Count() == 2 && rings.IsMem(r) && inSix) {
                    starts.SetMem(a);
                    break;
                }
            }
        }
        BuildOuterAtomListFromTheseStartingPoints(starts);
        return;
    }
    // Four rings, 15 carbons: the five-membered ring touches all three six-membered rings, which
    // form a row of one middle and two end rings.
    if (ringCount == 4 && atomCount == 15 && carbons == 15 && six.size() == 3 && five.size() == 1) {
        if (countNeighbours(five[0], six) != 3)
            return;
        int withTwo = 0, withOne = 0;
        for (int r : six) {
            const int s = countNeighbours(r, six);
            withTwo += s == 2 ? 1 : 0;
            withOne += s == 1 ? 1 : 0;
        }
        if (withTwo != 1 || withOne != 2)
            return;
        vrSet starts(molecule.GetNA());
        for (int r : six) {
            if (countNeighbours(r, six) != 1)
                continue;
            // Taking away the five-membered ring's atoms leaves the part of the end ring that
            // faces outwards.
            const vrSet own = info.GetRing(r).atoms - info.GetRing(five[0]).atoms;
            for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a)) {
                if (!fusionAtoms.IsMem(a))
                    continue;
                int only = -1, count = 0;
                for (int b : SystemNeighbours(a))
                    if (own.IsMem(b)) {
                        only = b;
                        ++count;
                    }
                // The start is the atom next to the fusion atom at the edge of this part, the one
                // neighbour that also lies in it.
                if (count == 1) {
                    starts.SetMem(only);
                    break;
                }
            }
        }
        // Without a start the present candidates stay, as rebuilding from an empty set would leave
        // none.
        if (!starts.IsEmpty())
            BuildOuterAtomListFromTheseStartingPoints(starts);
        return;
    }
    // Three six-membered rings. The number of fusion neighbours separates the shapes: in a bent
    // row two fusion atoms have one and two have two, in a straight row all four have one.
    if (ringCount == 3 && six.size() == 3) {
        if (atomCount != 14 || fusionAtoms.Count() != 4)
            return;
        int one = 0, two = 0;
        for (int a = fusionAtoms.NextMem(-1); a >= 0; a = fusionAtoms.NextMem(a)) {
            const int f = fusionNeighbours(a);
            if (f < 1 || f > 2)
                return;
            (f == 1 ? one : two) += 1;
        }
        if (carbons == 14 && one == 2 && two == 2) {
            vrSet starts(molecule.GetNA());
            for (int a = fusionAtoms.NextMem(-1); a >= 0; a = fusionAtoms.NextMem(a)) {
                if (fusionNeighbours(a) != 1)
                    continue;
                const vrSet rings = GetAtomsRings(a);
                for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
                    const vrSet& ringAtoms = info.GetRing(r).atoms;
                    // The middle ring holds all four fusion atoms and is passed over, so the
                    // starts come from the two end rings.
                    if (ringAtoms.Contains(fusionAtoms))
                        continue;
                    for (int b : SystemNeighbours(a))
                        if (ringAtoms.IsMem(b) && !fusionAtoms.IsMem(b)) {
                            starts.SetMem(b);
                            break;
                        }
                }
            }
            BuildOuterAtomListFromTheseStartingPoints(starts);
            return;
        }
        // From here on the row is straight and holds at most one atom other than carbon.
        if (one != 4 || carbons <= 12 || candidates.empty())
            return;
        // A single hetero atom must stand at index 5 of the first candidate, which is a
        // middle-ring place between two fusion atoms; otherwise the order is kept.
        if (carbons == 13 && IsCarbon(molecule, candidates[0].atoms.at(5)))
            return;
        for (auto& c : candidates) {
            if (c.Size() < 14)
                continue;
            const int e = ElementOf(molecule, c.atoms[5]);
            // Reorders only if the atom at index 5 is carbon, nitrogen, oxygen, sulfur, selenium
            // or tellurium.
            if (e != 6 && e != 7 && e != 8 && e != 16 && e != 34 && e != 52)
                continue;
            std::vector<int32_t> order;
            // Moves the middle-ring atom at index 5 and the fusion atom after it to the end. The
            // outer ring at indexes 7 to 10 then takes locants 5 to 8, index 12 becomes 9 and
            // index 5 becomes 10, as in anthracene.
            for (int p : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 5, 6})
                order.push_back(c.atoms[static_cast<size_t>(p)]);
            // The new order is gathered in a separate list first, because writing in place would
            // overwrite atoms still to be read.
            std::copy(order.begin(), order.end(), c.atoms.begin());
        }
        return;
    }
    // Two six-membered rings and one five-membered ring with a single nitrogen, the carbazole
    // pattern.
    if (ringCount == 3 && six.size() == 2 && five.size() == 1) {
        if (nitrogens != 1 || carbons != atomCount - 1)
            return;
        int nitrogen = -1;
        for (int a = systemAtoms.NextMem(-1); a >= 0 && nitrogen < 0; a = systemAtoms.NextMem(a))
            if (ElementOf(molecule, a) == 7)
                nitrogen = a;
        // The nitrogen must belong to the five-membered ring alone and stand between two fusion
        // atoms.
        const vrSet rings = GetAtomsRings(nitrogen);
        if (rings.Count() != 1 || !rings.IsMem(five[0]))
            return;
        const std::vector<int> sides = SystemNeighbours(nitrogen);
        if (sides.size() != 2 || !fusionAtoms.IsMem(sides[0]) || !fusionAtoms.IsMem(sides[1]))
            return;
        vrSet starts(molecule.GetNA());
        // The starts are the outer atoms next to these fusion atoms on the side away from the
        // nitrogen. A walk from one of them in carbazole reaches the nitrogen at index 11, after
        // eight CH atoms and three fusion carbons, which makes it locant 9.
        for (int side : sides)
            for (int b : SystemNeighbours(side))
                if (b != nitrogen && !fusionAtoms.IsMem(b))
                    starts.SetMem(b);
        if (starts.Count() == 2)
            BuildOuterAtomListFromTheseStartingPoints(starts);
    }
}

// Angle of a bond after the first candidate's matrix, in radians. It is measured from the lower
// end to the upper, so it lies between 0 and pi and does not depend on the order of the bond's
// atoms, except for a level bond.
double OuterAtomsList::GetBondAngleWithMatrix(int bond) const
{
    const vrMatrix2D& m = candidates.at(0).matrix;
    const vrBond* b = molecule.GetBond(bond);
    double x1, y1, x2, y2;
    vrMatrixApply(m, molecule.GetAtom(b->GetAtom1())->GetPos().x, molecule.GetAtom(b->GetAtom1())->GetPos().y, x1, y1);
    vrMatrixApply(m, molecule.GetAtom(b->GetAtom2())->GetPos().x, molecule.GetAtom(b->GetAtom2())->GetPos().y, x2, y2);
    return y1 > y2 ? std::atan2(y1 - y2, x1 - x2) : std::atan2(y2 - y1, x2 - x1);
}

// Turn that sets the bond between the five-membered ring and its six-membered neighbour upright in
// a steroid-like skeleton. It gives 0 if the pattern does not match, and also if the bond already
// stands upright.
double OuterAtomsList::GetSteroidRotation() const
{
    const OuterAtoms& first = candidates.at(0);
    if (candidates.size() != 1 || first.Size() < 17)
        return 0;
    std::vector<int32_t> seq = first.atoms;
    // If the third atom is not a fusion atom, the last three atoms are brought to the front: with
    // 17 atoms, indexes 14 to 16 become 0 to 2. The work is done on a copy, so the candidate keeps
    // its order.
    if (!IsFusionAtom(seq[2]))
        std::rotate(seq.rbegin(), seq.rbegin() + 3, seq.rend());
    const int n = static_cast<int>(seq.size());
    const int top = seq[11], bottom = seq[static_cast<size_t>(n - 2)];
    const int bond = molecule.GetAdjInfo()->FindBond(top, bottom);
    if (bond < 0)
        return 0;
    const vrRingInfo& info = RingInfo();
    const vrSet rings = GetBondsRings(bond);
    bool inFive = false, inSix = false;
    for (int r = rings.NextMem(-1); r >= 0; r = rings.NextMem(r)) {
        inFive = inFive || info.GetRing(r).Size() == 5;
        inSix = inSix || info.GetRing(r).Size() == 6;
    }
    if (!inFive || !inSix || !IsFusionAtom(bottom) || !IsFusionAtom(seq[static_cast<size_t>(n - 1)]))
        return 0;
    // Among the first twelve places, the fusion atoms must be exactly those at 2, 7, 8 and 11; one
    // difference rejects the skeleton.
    for (int p = 0; p <= 11; ++p)
        if (IsFusionAtom(seq[static_cast<size_t>(p)]) != (p == 2 || p == 7 || p == 8 || p == 11))
            return 0;
    double xt, yt, xb, yb;
    vrMatrixApply(first.matrix, molecule.GetAtom(top)->GetPos().x, molecule.GetAtom(top)->GetPos().y, xt, yt);
    vrMatrixApply(first.matrix, molecule.GetAtom(bottom)->GetPos().x, molecule.GetAtom(bottom)->GetPos().y, xb, yb);
    // The turn still missing to 90 degrees: a bond that rises at 60 degrees gives 30 degrees, in
    // radians.
    return std::numbers::pi / 2 - std::atan2(yt - yb, xt - xb);
}

// Gives the turn for drawing the system: the steroid rule goes first, and a result of 0 from it
// leads on to the search for near-upright fusion bonds.
double OuterAtomsList::GetSpecialAlignmentRotation() const
{
    const double steroid = GetSteroidRotation();
    if (steroid != 0)
        return steroid;
    // Only fusion bonds (in two system rings or more) count: the system rings are counted per bond
    // in one pass over their bonds.
    const vrRingInfo& info = RingInfo();
    thread_local std::vector<signed char> ringsAtBond;
    ringsAtBond.assign(static_cast<size_t>(molecule.GetNB()), 0);
    for (int r = systemRings.NextMem(-1); r >= 0 && r < info.GetNumRings(); r = systemRings.NextMem(r)) {
        const vrSet& ringBonds = info.GetRing(r).bonds;
        // Counting stops at 2, which is enough to tell a fusion bond and keeps the small type from
        // overflowing.
        for (int b = ringBonds.NextMem(-1); b >= 0; b = ringBonds.NextMem(b))
            if (static_cast<size_t>(b) < ringsAtBond.size() && ringsAtBond[static_cast<size_t>(b)] < 2)
                ++ringsAtBond[static_cast<size_t>(b)];
    }
    // The near-upright fusion bonds in bond order with their whole degrees: the lowest degree
    // shared by two of them gives the turn of the first of them.
    thread_local std::vector<std::pair<long, double>> upright;
    upright.clear();
    for (int b = systemBonds.NextMem(-1); b >= 0; b = systemBonds.NextMem(b)) {
        if (static_cast<size_t>(b) >= ringsAtBond.size() || ringsAtBond[static_cast<size_t>(b)] < 2)
            continue;
        const double a = GetBondAngleWithMatrix(b);
        // The limit is the sine of 75 degrees, so bonds within 15 degrees of the vertical pass.
        if (std::fabs(std::sin(a)) > 0.9659258262890683)
            upright.emplace_back(std::lround(a * 57.29577951308232), a);
    }
    // For the degrees 92, 88, 92, 88 the first bond is chosen, then replaced by the second, as 88
    // is lower and also shared. The turn uses that bond's unrounded angle, about 2 degrees here.
    const std::pair<long, double>* chosen = nullptr;
    for (size_t i = 0; i < upright.size(); ++i) {
        if (chosen && upright[i].first >= chosen->first)
            continue;
        bool first = true;
        bool shared = false;
        for (size_t k = 0; k < upright.size(); ++k)
            if (k != i && upright[k].first == upright[i].first) {
                shared = true;
                if (k < i)
                    first = false;
            }
        // The pointer stays valid because the list does not change after the loop above has filled
        // it.
        if (shared && first)
            chosen = &upright[i];
    }
    if (chosen)
        return std::numbers::pi / 2 - chosen->second;
    return 0;
}
