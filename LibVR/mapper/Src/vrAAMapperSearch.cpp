/*
 * Grows atom-to-atom maps between the reactant and product molecules by starting from one matched
 * pair and repeatedly adding matched neighbours. vrHagadone scores atom pairs first, then extends
 * m_path pair by pair and passes finished paths to PossibleSolution on the mapper. In Quick
 * strategy it walks the fragments itself; otherwise DenserSediment maps each reactant fragment
 * alone, then lays the results down as layers and may reorder them. Both work through the mapper's
 * shared m_best and m_ratedMaps, so code that tries an alternative has to save and put back that
 * state. Start has to run before any search, because it selects the type tables and builds the
 * scores.
 */
#include "vrAAMapper.h"

#include "vrAAMapperDescriptors.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrFragInfo.h"

#include "qkSaveAndRestore.h"
#include "qkTimer.h"

#include "vrAAMapperMath.h"
#include <algorithm>

#include <cmath>
#include <map>
#include <numbers>

namespace {

using vrAAMapperMath::Has;
using vrAAMapperMath::kPi;
using vrAAMapperMath::kTwoPi;
using vrAAMapperMath::Wrap;

// The atom must be an end of the bond: for one at neither end, the first atom comes back and looks
// like a valid answer.
int OtherAtom(const vrMolecule& mol, int bond, int atom)
{
    const vrBond* b = mol.GetBond(bond);
    return b->GetAtom1() == atom ? b->GetAtom2() : b->GetAtom1();
}

}  // namespace

// The atom counts are read once here and size the path, so both molecules must already be
// complete. An empty reactant still gets a touched set of size one.
AaMapper_Impl::vrHagadone::vrHagadone(AaMapper_Impl& mapper)
    : m_mapper(mapper)
    , m_data(*mapper.m_data)
    , m_molR(mapper.m_reactants.m_molecule)
    , m_molP(mapper.m_products.m_molecule)
    , m_numR(mapper.m_reactants.m_molecule.GetNA())
    , m_numP(mapper.m_products.m_molecule.GetNA())
    , m_path(m_numR, m_numP)
    , m_best(mapper.m_best)
    , m_touched(std::max(1, m_numR))
{
}

AaMapper_Impl::vrHagadone::~vrHagadone() = default;

// Picks the type tables and the correspondence sets as one group, so scores and candidates follow
// the same rule. This has to precede BuildMatchPotentialsArray, which reads all three pointers.
void AaMapper_Impl::vrHagadone::ChooseMode()
{
    m_loose = vrAAMapDirectives::IsLoose(m_mapper.m_directives);
    m_typesR = m_loose ? &m_data.m_shortTypesR : &m_data.m_typesR;
    m_typesP = m_loose ? &m_data.m_shortTypesP : &m_data.m_typesP;
    m_correspondence = m_loose ? &m_mapper.m_looseCorrespondence : &m_mapper.m_tightCorrespondence;
}

// Runs one complete search and returns false when there is no timeout object or when Start fails.
// A layered run that fails calls this method again with the fallback limit, so the strategy is
// chosen afresh on each pass.
bool AaMapper_Impl::vrHagadone::Execute(int limitMs, bool restart)
{
    m_mapper.m_mapsTranslated = false;
    vrAAMapperClock& clock = m_mapper.m_clock;
    qkTimeout* timeout = clock.GetTimeout();
    if (!timeout)
        return false;
    // The outer clock and limit come back however this returns, so a fallback run is measured
    // against the first start.
    struct Restore {
        qkTimeout* timeout;
        qkTimeout saved;
        vrAAMapperClock& clock;
        int limit;
        ~Restore()
        {
            *timeout = saved;
            clock.SetLimitMs(limit);
        }
    } restore{timeout, *timeout, clock, clock.GetLimitMs()};
    // Rearms the same timeout object in place, keeping its throw and callback settings. The grade
    // must go back to 0 because MakeCandidates refuses to work above 0, and a fallback run would
    // otherwise add no neighbours at all.
    if (restart) {
        timeout->Construct(limitMs, timeout->ThrowsOnTimeout(), timeout->GetCallbackInterval(), timeout->GetCallback(),
                           timeout->GetCallbackData());
        clock.SetLimitMs(limitMs);
        m_mapper.m_grade = 0;
    }
    m_strategy = vrChooseMappingStrategy(limitMs, m_mapper.m_directives);
    if (!Start())
        return false;
    // Quick has no fallback: whatever DispatchFragments found is accepted as the result.
    if (m_strategy == vrAAMapStrategy::Quick) {
        DispatchFragments();
        return true;
    }
    DenserSediment sediment(m_mapper, 0, m_data.m_reactantFragments.Count());
    if (sediment.Execute()) {
        m_mapper.AssignLeftoverPartialFragments();
        return true;
    }
    // The recursion ends when a run picks Quick, completes its layers or fails in Start. The
    // nested call puts back its own saved clock before this call puts back the outer one.
    return Execute(vrFallbackMappingLimit(m_strategy), true);
}

// Clears the previous run and seeds the search with known pairs if there are any. The seeding
// happens even when the scores could not be built, so m_best then still holds the known pairs
// although false is returned.
bool AaMapper_Impl::vrHagadone::Start()
{
    ChooseMode();
    const bool built = BuildMatchPotentialsArray();
    m_path.Empty();
    m_path.m_fragmentStart = 0;
    m_candidates.clear();
    m_best.Init();
    m_mapper.m_ratedMaps.clear();
    if (!m_data.m_kpmByGestalt.empty()) {
        InitBestToKnownPath();
        InitPathToBest(nullptr);
    }
    return built;
}

// Puts the known pairs into m_best and stores with them the neighbour pairs from which the search
// can go on. If MakeCandidates refuses, no new stash is made.
void AaMapper_Impl::vrHagadone::InitBestToKnownPath()
{
    m_best += m_data.m_knownPartialPath;
    m_candidates.clear();
    // Candidates are made as if the working path held the known pairs already.
    const vrAAMapper_Path saved = m_path;
    // MakeCandidates skips atoms found in m_path, so without this swap it would propose pairs for
    // atoms that are already known.
    m_path = m_best.m_path;
    bool refused = false;
    for (const PathEntry& e : m_best.m_path.Entries())
        if (!MakeCandidates(e.m_reactantAtom, e.m_productAtom)) {
            refused = true;
            break;
        }
    m_path = saved;
    if (refused)
        return;
    if (m_candidates.size() >= 2)
        std::sort(m_candidates.begin(), m_candidates.end(), [&](const Candidate& a, const Candidate& b) {
            return Potential(a.m_reactantAtom, a.m_productAtom) < Potential(b.m_reactantAtom, b.m_productAtom);
        });
    m_best.m_stash = std::make_unique<MapAlgStash_Hag>(m_candidates);
}

// Makes m_best the starting point for further growth: path, touched fragments and stashed
// candidates. With a restriction, candidates whose reactant atom lies outside it are dropped,
// which keeps growth from the stash inside one fragment at first.
void AaMapper_Impl::vrHagadone::InitPathToBest(const vrSet* restriction)
{
    m_path = m_best.m_path;
    m_touched = m_mapper.AllAtomsInFragsTouchedByPath_R(m_path);
    const auto* stash = dynamic_cast<const MapAlgStash_Hag*>(m_best.m_stash.get());
    if (!stash) {
        m_candidates.clear();
        return;
    }
    m_candidates = stash->m_candidates;
    // A candidate whose atoms the path already maps would map them twice.
    for (size_t i = m_candidates.size(); i-- > 0;) {
        const Candidate& c = m_candidates[i];
        if (Has(m_path.ReactantAtoms(), c.m_reactantAtom) || Has(m_path.ProductAtoms(), c.m_productAtom) ||
            (restriction && !Has(*restriction, c.m_reactantAtom)))
            m_candidates.erase(m_candidates.begin() + static_cast<long>(i));
    }
}

// Takes the fragment of the first untouched reactant atom and maps it. MapFragment calls back here
// when it is done, so the two methods recurse through the fragments until no untouched atom is
// left.
void AaMapper_Impl::vrHagadone::DispatchFragments()
{
    if (m_strategy != vrAAMapStrategy::Quick)
        return;
    int atom = -1;
    for (int a = 0; a < m_numR; ++a)
        if (!Has(m_touched, a)) {
            atom = a;
            break;
        }
    if (atom < 0)
        return;
    const vrFragInfo* frags = m_data.m_adjR->GetFragInfo();
    vrSet atoms = frags->GetAtomsInAtomsFrag(atom);
    atoms -= m_touched;
    MapFragment(atoms, true, nullptr);
}

// Brings back the candidates and cuts the path to its length at the snapshot. It does not touch
// m_best or m_ratedMaps, so solutions found in between survive.
void AaMapper_Impl::vrHagadone::Restore(const HagState& state)
{
    m_candidates = state.m_candidates;
    m_path.UnwindTo(state.m_freeze);
}

// Tries each unmapped atom of the set as a starting point, pairing it with its best-scoring
// product atoms. Pairs already on the path stay in place, and each trial is undone before the
// next.
void AaMapper_Impl::vrHagadone::MapFragment(const vrSet& atoms, bool dispatchAfterwards, const vrSet* restriction)
{
    if (atoms.IsEmpty())
        return;
    m_path.m_fragmentStart = m_path.Count();
    qk::SaveAndRestore<vrSet> keepTouched(m_touched);
    m_touched += atoms;
    // Stashed candidates mean that the path can grow from pairs it already holds, so no new
    // starting pair is looked for.
    if (!m_candidates.empty()) {
        PursueCandidates(true);
        if (dispatchAfterwards)
            DispatchFragments();
        return;
    }
    const HagState snapshot = Snapshot();
    vrSet unmapped(std::max(1, m_numP));
    unmapped.Fill(m_numP);
    unmapped -= m_path.ProductAtoms();
    const vrAdj* adjR = m_data.m_adjR;
    const vrAdj* adjP = m_data.m_adjP;
    bool ranToEnd = true;
    for (int m = atoms.NextMem(-1); m >= 0 && m < m_numR; m = atoms.NextMem(m)) {
        if (Has(m_path.ReactantAtoms(), m))
            continue;
        const bool hydrogen = m_molR.GetAtom(m)->GetElement() == 1;
        const bool explicitH = hydrogen && adjR->IsExplicitHydrogen(m);
        if (explicitH) {
            // Only the hydrogens of H2 (and the like) start a path.
            const auto& atchs = adjR->GetAtchs(m);
            if (atchs.Count() == 0 || !adjR->IsExplicitHydrogen(atchs.Atom(0)))
                continue;
        }
        int best = -1;
        // The strict comparison below keeps the lowest-numbered product atom among equals. With
        // potentials 4, 7, 7 for atoms 0, 1, 2, atom 1 is tried first and the later loop picks up
        // atom 2.
        int bestPotential = -1;
        for (int b = unmapped.NextMem(-1); b >= 0 && b < m_numP; b = unmapped.NextMem(b)) {
            if (restriction && hydrogen && !explicitH && adjP->IsExplicitHydrogen(b))
                continue;
            const int potential = Potential(m, b);
            if (potential > bestPotential) {
                best = b;
                bestPotential = potential;
            }
        }
        if (best < 0 || bestPotential < 1)
            continue;
        StartFragment(m, best);
        // The clock is read after the first start pair, so at least one attempt is made for this
        // atom before the search gives up. Clearing ranToEnd also stops the move to further
        // fragments.
        if (m_mapper.TimeExpired() >= 2) {
            Restore(snapshot);
            ranToEnd = false;
            break;
        }
        // Starting behind best misses nothing, since an earlier atom with the same potential would
        // have been chosen as best.
        for (int b = unmapped.NextMem(best); b >= 0 && b < m_numP; b = unmapped.NextMem(b)) {
            if (Potential(m, b) != bestPotential)
                continue;
            if (restriction && hydrogen && !explicitH && adjP->IsExplicitHydrogen(b))
                continue;
            Restore(snapshot);
            StartFragment(m, b);
        }
        Restore(snapshot);
    }
    if (ranToEnd && dispatchAfterwards)
        DispatchFragments();
}

// Grows a path from a single pair. Pairs already present in the best path or in a rated map are
// skipped, because growth from them has been covered by an earlier solution.
void AaMapper_Impl::vrHagadone::StartFragment(int reactantAtom, int productAtom)
{
    if (m_mapper.m_grade > 1)
        return;
    if (!m_best.m_path.IsEmpty() && m_best.m_path.ProductOf(reactantAtom) == productAtom)
        return;
    for (const auto& map : m_mapper.m_ratedMaps)
        if (map[static_cast<size_t>(reactantAtom)] == productAtom)
            return;
    m_candidates.clear();
    // The bond indices are -1 because no bond led to this pair.
    m_path.Add(PathEntry{reactantAtom, productAtom, -1, -1});
    if (!MakeCandidates(reactantAtom, productAtom))
        return;
    // Without matching neighbours the single pair is already a finished path, as for an isolated
    // atom.
    if (m_candidates.empty())
        m_mapper.PossibleSolution(m_path);
    else
        PursueCandidates(false);
}

// Pairs the unmapped neighbours of two matched atoms and appends the pairs to m_candidates. Three
// reactant neighbours against two product neighbours give at most six candidates. False means the
// grade forbids more work; true may still mean that nothing was added.
bool AaMapper_Impl::vrHagadone::MakeCandidates(int reactantAtom, int productAtom)
{
    if (m_mapper.m_grade > 0)
        return false;
    const vrAdj* adjR = m_data.m_adjR;
    const vrAdj* adjP = m_data.m_adjP;
    const auto& atchsR = adjR->GetAtchs(reactantAtom);
    const auto& atchsP = adjP->GetAtchs(productAtom);
    for (int k = 0; k < atchsR.Count(); ++k) {
        const int c = atchsR.Atom(k);
        const int d = atchsR.Bond(k);
        // A bond marked as made or broken is not followed, so the path cannot grow across it from
        // this side.
        if (Has(m_path.ReactantAtoms(), c) || m_molR.GetBond(d)->GetRxnCenter() == vrRxnCenter::MadeOrBroken)
            continue;
        const vrSet& corresponding = (*m_correspondence)[c];
        for (int l = 0; l < atchsP.Count(); ++l) {
            const int e = atchsP.Atom(l);
            const int bond = atchsP.Bond(l);
            if (Has(m_path.ProductAtoms(), e) || !Has(corresponding, e))
                continue;
            // Tight mode also wants equal bond codes. Loose mode lets the bond change as long as
            // the atoms correspond.
            if (!m_loose &&
                m_data.m_bondCodesR[static_cast<size_t>(d)] != m_data.m_bondCodesP[static_cast<size_t>(bond)])
                continue;
            const Candidate candidate{c, e, d, bond};
            if (std::find(m_candidates.begin(), m_candidates.end(), candidate) == m_candidates.end())
                m_candidates.push_back(candidate);
        }
    }
    return true;
}

void AaMapper_Impl::vrHagadone::AddToPath(const Candidate& c)
{
    m_path.Add(PathEntry{c.m_reactantAtom, c.m_productAtom, c.m_reactantBond, c.m_productBond});
}

// Extends m_path greedily by the candidate with the highest potential until none is left, then
// offers the path. Ties are either settled by geometry or kept on a stack and explored later,
// depth first.
void AaMapper_Impl::vrHagadone::PursueCandidates(bool resume)
{
    // Geometry settles ties at once and so leaves nothing to backtrack to. Resumed searches and
    // VerySlow explore the tied choices instead, which can cost far more time.
    const bool geometric = !resume && m_strategy != vrAAMapStrategy::VerySlow;
    std::vector<std::unique_ptr<SeveralCandidates>> stack;
    const auto& dirR = m_data.GetBondDirections_R().m_directions;
    const auto& dirP = m_data.GetBondDirections_P().m_directions;
    // Counts the unmapped neighbours of the mapped atom from which the candidate is reached. A
    // count of 1 means the candidate's atom is the only one left there.
    auto openness = [&](const Candidate& c) {
        const int anchor = OtherAtom(m_molR, c.m_reactantBond, c.m_reactantAtom);
        const auto& atchs = m_data.m_adjR->GetAtchs(anchor);
        int open = 0;
        for (int k = 0; k < atchs.Count(); ++k)
            if (!Has(m_path.ReactantAtoms(), atchs.Atom(k)))
                ++open;
        return open;
    };
    // Compares how the two bonds point in the drawings. A direction is turned by half a circle
    // when the candidate's atom is not the bond's first atom, so both are measured in the same
    // sense. Candidates come from MakeCandidates, so their bond indices are real and not the -1 of
    // a starting pair.
    auto disagreement = [&](const Candidate& c) {
        double r = dirR[static_cast<size_t>(c.m_reactantBond)];
        if (m_molR.GetBond(c.m_reactantBond)->GetAtom1() != c.m_reactantAtom)
            r = Wrap(r + kPi);
        double p = dirP[static_cast<size_t>(c.m_productBond)];
        if (m_molP.GetBond(c.m_productBond)->GetAtom1() != c.m_productAtom)
            p = Wrap(p + kPi);
        return Wrap(std::fabs(r - p));
    };
    for (;;) {
        if (m_candidates.empty() && stack.empty())
            return;
        // On timeout the path is offered as it stands, and tied choices still on the stack are
        // dropped.
        if (m_mapper.TimeExpired() >= 2) {
            m_mapper.PossibleSolution(m_path);
            return;
        }
        Candidate chosen{};
        // The current path is finished, so go back to the latest tie and take its next
        // alternative. The state must be restored before the entry is popped, since popping
        // destroys it.
        if (m_candidates.empty()) {
            SeveralCandidates& top = *stack.back();
            Restore(top.m_state);
            chosen = top.m_alternatives.back();
            top.m_alternatives.pop_back();
            if (top.m_alternatives.empty())
                stack.pop_back();
        } else {
            size_t c = 0;
            if (m_candidates.size() > 1) {
                int d = -1;
                bool tie = false;
                for (size_t i = 0; i < m_candidates.size(); ++i) {
                    const Candidate& ci = m_candidates[i];
                    const int e = Potential(ci.m_reactantAtom, ci.m_productAtom);
                    if (e < d)
                        continue;
                    if (e > d) {
                        c = i;
                        d = e;
                        // A higher potential cancels a tie among lower ones: only ties at the
                        // final maximum are worth a branch.
                        tie = false;
                    } else if (!geometric) {
                        tie = true;
                    } else {
                        const int openI = openness(ci);
                        const int openC = openness(m_candidates[c]);
                        // A candidate that is the last open neighbour of its anchor wins first;
                        // only when that does not decide is the better-aligned bond preferred.
                        if (openI == 1 && openC != 1)
                            c = i;
                        else if (openC == 1 && openI != 1)
                            ;
                        else if (disagreement(ci) < disagreement(m_candidates[c]))
                            c = i;
                    }
                }
                // Here c is the first of the tied candidates. With ties at 2, 5 and 7, candidate 2
                // is followed now, 7 and 5 are pushed in that order, and 5 is popped before 7.
                if (tie) {
                    auto several = std::make_unique<SeveralCandidates>(SeveralCandidates{Snapshot(), {}});
                    for (size_t i = m_candidates.size(); i-- > c + 1;) {
                        const Candidate& ci = m_candidates[i];
                        if (Potential(ci.m_reactantAtom, ci.m_productAtom) == d)
                            several->m_alternatives.push_back(ci);
                    }
                    if (!several->m_alternatives.empty())
                        stack.push_back(std::move(several));
                }
            }
            chosen = m_candidates[c];
        }
        AddToPath(chosen);
        // Keeps the map one-to-one: other candidates using either of the two atoms can no longer
        // be added.
        std::erase_if(m_candidates, [&](const Candidate& x) {
            return x.m_reactantAtom == chosen.m_reactantAtom || x.m_productAtom == chosen.m_productAtom;
        });
        // A refusal leaves without offering the path, unlike the timeout exit above.
        if (!MakeCandidates(chosen.m_reactantAtom, chosen.m_productAtom))
            return;
        // The path can grow no further, so it is a solution. Merging first lets it be judged
        // together with an earlier best that covers other atoms.
        if (m_candidates.empty()) {
            MaybeMergeBestToPath();
            m_mapper.PossibleSolution(m_path);
        }
    }
}

// Appends the best path to the working path when the two share nothing and each has at least 4
// pairs. A path of 5 pairs and a best of 6 become one of 11. The added pairs lie behind the
// snapshot length, so a later Restore removes them.
bool AaMapper_Impl::vrHagadone::MaybeMergeBestToPath()
{
    const vrAAMapper_Path& best = m_best.m_path;
    if (best.IsEmpty() || best.Intersects(m_path) || best.Count() < 4 || m_path.Count() < 4)
        return false;
    for (const PathEntry& e : best.Entries())
        m_path.Add(e);
    std::erase_if(m_candidates, [&](const Candidate& x) { return Has(best.ReactantAtoms(), x.m_reactantAtom); });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Match potentials

bool AaMapper_Impl::vrHagadone::BuildMatchPotentialsArray()
{
    // Scores each corresponding atom pair once and keeps the table for later runs. The table has a
    // row per reactant atom and a column per product atom.
    if (m_potentialsBuilt)
        return true;
    m_potentials.assign(static_cast<size_t>(m_numR) * static_cast<size_t>(m_numP), 0);
    const int start = m_mapper.TimeElapsed();
    const int limit = m_mapper.m_clock.GetLimitMs();

    const vrAdj* adjR = m_data.m_adjR;
    const vrAdj* adjP = m_data.m_adjP;
    // Groups atoms by type code; try_emplace makes a set only for a code not seen before.
    std::map<long, vrSet> typeMapR, typeMapP;
    for (int a = 0; a < m_numR; ++a)
        typeMapR.try_emplace((*m_typesR)[static_cast<size_t>(a)], m_numR).first->second.SetMem(a);
    for (int a = 0; a < m_numP; ++a)
        typeMapP.try_emplace((*m_typesP)[static_cast<size_t>(a)], m_numP).first->second.SetMem(a);
    const CountOfNeighborsByType countR(m_molR, typeMapR);
    const CountOfNeighborsByType countP(m_molP, typeMapP);
    const SimpleTopology topoR(m_molR);
    const SimpleTopology topoP(m_molP);
    vrSet carbonsR(std::max(1, m_numR)), carbonsP(std::max(1, m_numP));
    for (int a = 0; a < m_numR; ++a)
        if (m_molR.GetAtom(a)->GetElement() == 6)
            carbonsR.SetMem(a);
    for (int a = 0; a < m_numP; ++a)
        if (m_molP.GetAtom(a)->GetElement() == 6)
            carbonsP.SetMem(a);
    const HeteroatomDistances hetR(m_molR, 4, carbonsR);
    const HeteroatomDistances hetP(m_molP, 4, carbonsP);
    auto hetBits = [](const HeteroatomDistances& h, int atom) {
        return atom < static_cast<int>(h.m_bits.size()) ? h.m_bits[static_cast<size_t>(atom)] : 0u;
    };
    auto code = [](const SimpleTopology& t, int atom) {
        return atom < static_cast<int>(t.m_codes.size()) ? t.m_codes[static_cast<size_t>(atom)] : 0u;
    };
    const vrFragInfo* fragsR = adjR->GetFragInfo();

    for (int i = 0; i < m_numR; ++i) {
        if (i % 10 == 0) {
            if (m_mapper.TimeExpired() >= 2)
                return false;
            // Gives up early if over 5% of the limit is gone before 5% of the atoms are scored.
            // With 400 atoms and a limit of 10000 ms, more than 500 ms spent by atom 10 ends the
            // build, while from atom 20 on this test no longer applies.
            if (m_mapper.TimeElapsed() - start > 0.05 * limit && static_cast<double>(i) / m_numR < 0.05)
                return false;
        }
        // Set when the atom's whole fragment has at least 6 atoms and lies within the type set
        // filed under its element number. The heteroatom term is then skipped.
        bool uniform = false;
        const auto t = typeMapR.find(m_molR.GetAtom(i)->GetElement());
        if (t != typeMapR.end() && t->second.Count() >= 6 && fragsR) {
            const vrSet& frag = fragsR->GetAtomsInAtomsFrag(i);
            uniform = frag.Count() >= 6 && t->second.Contains(frag);
        }
        const bool ringI = Has(m_mapper.m_reactants.m_ringAtoms, i);
        const bool altI = Has(m_data.m_alternatingAtomsR, i);
        const auto& atchsI = adjR->GetAtchs(i);
        const vrSet& corresponding = (*m_correspondence)[i];
        for (int j = corresponding.NextMem(-1); j >= 0 && j < m_numP; j = corresponding.NextMem(j)) {
            // A corresponding pair starts at 1. In loose mode agreement of the full types raises
            // that to 2, so exact matches are preferred among the looser ones.
            int s = 1;
            if (m_loose && m_data.m_typesR[static_cast<size_t>(i)] == m_data.m_typesP[static_cast<size_t>(j)])
                s = 2;
            if (ringI == Has(m_mapper.m_products.m_ringAtoms, j))
                s += 1;
            if (m_loose) {
                const bool altJ = Has(m_data.m_alternatingAtomsP, j);
                // Both alternating gives 2, neither gives 1, only the product atom gives 0. Only
                // the reactant atom gives -20, which usually outweighs the other terms.
                s += altI && altJ ? 2 : (!altI && !altJ ? 1 : (altI ? -20 : 0));
            }
            const auto& atchsJ = adjP->GetAtchs(j);
            std::vector<long> seen;
            for (int k = 0; k < atchsI.Count(); ++k) {
                const int n = atchsI.Atom(k);
                if (adjR->IsExplicitHydrogen(n))
                    continue;
                const long type = (*m_typesR)[static_cast<size_t>(n)];
                // Both branches below handle all neighbours of a type together, so a type that
                // comes up again must not be counted twice.
                if (std::find(seen.begin(), seen.end(), type) != seen.end())
                    continue;
                seen.push_back(type);
                if (m_loose) {
                    const int cP = countP.GetCount(j, type);
                    const int cR = countR.GetCount(i, type);
                    // Three neighbours of a type on one side and two on the other add 2.
                    if (cP > 0)
                        s += std::min(cR, cP);
                } else {
                    // Each product neighbour may serve one reactant neighbour only, so it is taken
                    // out of this copy once used. The break straight after the removal ends the
                    // walk over the changed set.
                    vrSet remaining = m_data.m_alfP->AtomsOfAtoms()[j];
                    for (int f = 0; f < atchsI.Count(); ++f) {
                        const int nf = atchsI.Atom(f);
                        if ((*m_typesR)[static_cast<size_t>(nf)] != type)
                            continue;
                        const unsigned codeR = m_data.m_bondCodesR[static_cast<size_t>(atchsI.Bond(f))];
                        for (int h = remaining.NextMem(-1); h >= 0; h = remaining.NextMem(h)) {
                            if (h >= m_numP || (*m_typesP)[static_cast<size_t>(h)] != type)
                                continue;
                            const int bondJH = adjP->FindBond(j, h);
                            if (bondJH >= 0 && m_data.m_bondCodesP[static_cast<size_t>(bondJH)] == codeR) {
                                remaining.SetMem(h, false);
                                ++s;
                                break;
                            }
                        }
                    }
                }
            }
            if (!uniform && ((hetBits(hetR, i) & 0xCu) || (hetBits(hetP, j) & 0xCu)))
                s += hetR.CountMatchingHeteroNeighbors(i, hetP.GetSurroundings(j));
            const unsigned codeI = code(topoR, i);
            const unsigned codeJ = code(topoP, j);
            if (codeI == codeJ)
                s += 1;
            if ((codeI & 0xFF) == 1 && (codeJ & 0xFF) == 1)
                for (int k = 0; k < atchsI.Count(); ++k) {
                    if (adjR->IsExplicitHydrogen(atchsI.Atom(k)))
                        continue;
                    // Each pair of bonds with equal codes counts, so one reactant bond can score
                    // against several product bonds.
                    for (int l = 0; l < atchsJ.Count(); ++l)
                        if (!adjP->IsExplicitHydrogen(atchsJ.Atom(l)) &&
                            m_molR.GetBond(atchsI.Bond(k))->GetCode() == m_molP.GetBond(atchsJ.Bond(l))->GetCode())
                            s += 1;
                }
            // The offset of 128 lets negative sums fit an unsigned byte: -19 is stored as 109 and
            // 7 as 135. Pairs that do not correspond keep the 0 from the initial fill.
            m_potentials[static_cast<size_t>(i) * static_cast<size_t>(m_numP) + static_cast<size_t>(j)] =
                static_cast<uint8_t>(std::clamp(s + 128, 0, 255));
        }
    }
    // Set only after the last row, so a build that was cut short starts again from zeros on the
    // next call.
    m_potentialsBuilt = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Layered placement

AaMapper_Impl::DenserSediment::DenserSediment(AaMapper_Impl& mapper, int, int numFragments)
    : m_order(static_cast<size_t>(std::max(0, numFragments)), 0)
    , m_deposited(std::max(1, numFragments))
    , m_mapper(mapper)
    , m_hagadone(*mapper.m_hagadone)
{
}

// Positions count in placing order and go through m_order, so the same position can mean another
// fragment after a reordering.
const vrSet& AaMapper_Impl::DenserSediment::FragmentAt(int position) const
{
    return m_mapper.m_data->m_reactantFragments[m_order[static_cast<size_t>(position)]];
}

// Marks exactly the first k positions as deposited. The mapping itself is not changed, so the
// caller has to set m_best to the matching level as well.
void AaMapper_Impl::DenserSediment::Rollback(int k)
{
    m_deposited.clear();
    for (int i = 0; i < k; ++i)
        m_deposited.SetMem(i);
}

// Maps every fragment alone, orders them by mapped atoms, then deposits them one by one. Returns
// false when time runs out, which makes the caller fall back.
bool AaMapper_Impl::DenserSediment::Execute()
{
    const int n = static_cast<int>(m_order.size());
    AaMapper_Impl& mapper = m_mapper;
    const vrAdj* adjR = mapper.m_data->m_adjR;
    // Entry k holds the state after k layers, and entry 0 the state before the first, with any
    // known pairs. The spares guard these entries while a reordering is tried.
    std::vector<BestPacketType> levels(static_cast<size_t>(n) + 1, mapper.m_best);
    std::vector<BestPacketType> spares(static_cast<size_t>(n) + 1, mapper.m_best);
    std::vector<RatedMaps> ratedLevels(static_cast<size_t>(n) + 1, mapper.m_ratedMaps);
    std::vector<RatedMaps> ratedSpares(static_cast<size_t>(n) + 1, mapper.m_ratedMaps);
    m_ownPaths.assign(static_cast<size_t>(n), vrAAMapper_Path(m_hagadone.m_numR, m_hagadone.m_numP));
    std::vector<int> mappedCount(static_cast<size_t>(n), 0);
    std::vector<int> entryCount(static_cast<size_t>(n), 0);
    vrSet usedProducts(std::max(1, m_hagadone.m_numP));
    const int base = levels[0].m_path.Count();

    for (int f = 0; f < n; ++f) {
        const vrSet& atoms = mapper.m_data->m_reactantFragments[f];
        m_hagadone.InitPathToBest(&atoms);
        m_hagadone.MapFragment(atoms, false, &usedProducts);
        const vrAAMapper_Path& best = mapper.m_best.m_path;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (Has(best.ReactantAtoms(), a) && !adjR->IsExplicitHydrogen(a))
                ++mappedCount[static_cast<size_t>(f)];
        usedProducts += best.ProductAtoms();
        // Cuts off the pairs that were there before the fragment was mapped. This has to happen
        // before m_best is reset below, because best refers to it.
        m_ownPaths[static_cast<size_t>(f)] = best.Subrange(base);
        for (const PathEntry& e : m_ownPaths[static_cast<size_t>(f)].Entries())
            if (!adjR->IsExplicitHydrogen(e.m_reactantAtom))
                ++entryCount[static_cast<size_t>(f)];
        mapper.m_best = levels[0];
        mapper.m_ratedMaps = ratedLevels[0];
        if (mapper.TimeExpired() >= 1)
            return false;
    }

    for (int j = 0; j < n; ++j)
        m_order[static_cast<size_t>(j)] = j;
    // Sorts by falling count of mapped atoms. Counts 3, 9, 5 give the order 1, 2, 0, so the
    // best-mapped fragment is placed first and keeps its own map.
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < j; ++k)
            if (mappedCount[static_cast<size_t>(m_order[static_cast<size_t>(k)])] <
                mappedCount[static_cast<size_t>(m_order[static_cast<size_t>(j)])])
                std::swap(m_order[static_cast<size_t>(k)], m_order[static_cast<size_t>(j)]);

    for (int i = 0; i < n; ++i) {
        const int l = m_order[static_cast<size_t>(i)];
        const int g = mapper.TimeExpired();
        if (g >= 2)
            return false;
        const int e0 = DepositOneFragment(i, i == 0);
        const int own = m_ownPaths[static_cast<size_t>(l)].Count();
        // A different number of pairs than the fragment got alone means that earlier layers were
        // in its way. Moving it is tried only while no time limit has been reported.
        if (g == 0 && e0 != own) {
            const BestPacketType kept = mapper.m_best;
            const int missed = NumMissedAtoms();
            const int breaking = NumBreakingBonds();
            bool moved = false;
            if (i > 0) {
                for (int k = 1; k <= i; ++k) {
                    spares[static_cast<size_t>(k)] = levels[static_cast<size_t>(k)];
                    ratedSpares[static_cast<size_t>(k)] = ratedLevels[static_cast<size_t>(k)];
                }
                const int wanted = entryCount[static_cast<size_t>(l)];
                // Tries the fragment one place lower each time. An attempt writes only levels np
                // and above, so level np - 2, from which the next attempt starts, is still intact.
                for (int np = i; np >= 1 && !moved; --np) {
                    mapper.m_best = levels[static_cast<size_t>(np - 1)];
                    mapper.m_ratedMaps = ratedLevels[static_cast<size_t>(np - 1)];
                    Rollback(np - 1);
                    const int e = DepositOneFragment(i, np - 1 == 0);
                    // Skips the place only if the result fails both bounds. With 20 wanted, 15 is
                    // too few; with 5 wanted, 3 is enough, because small fragments may lose two
                    // pairs.
                    if (e < 0.8 * wanted && e < wanted - 2)
                        continue;
                    levels[static_cast<size_t>(np)] = mapper.m_best;
                    ratedLevels[static_cast<size_t>(np)] = mapper.m_ratedMaps;
                    bool ok = true;
                    // Lays the displaced layers back on top in their old order. m_order is
                    // unchanged so far, so position i still names the moved fragment.
                    for (int pos = np - 1; pos <= i - 1; ++pos) {
                        DepositOneFragment(pos, false);
                        const int m = NumMissedAtoms();
                        // The new order must end up strictly better: fewer missed atoms, or as
                        // many with fewer breaking bonds. Checking after each layer stops a
                        // hopeless attempt early.
                        if (m > missed || (m == missed && NumBreakingBonds() >= breaking)) {
                            ok = false;
                            break;
                        }
                        // The moved fragment took level np, so each displaced layer ends one level
                        // higher: position np - 1 fills level np + 1.
                        levels[static_cast<size_t>(pos) + 2] = mapper.m_best;
                        ratedLevels[static_cast<size_t>(pos) + 2] = mapper.m_ratedMaps;
                    }
                    if (ok) {
                        // With i = 3 and np = 2 the order a, b, c, d becomes a, d, b, c, matching
                        // the levels just written.
                        std::rotate(m_order.begin() + (np - 1), m_order.begin() + i, m_order.begin() + i + 1);
                        moved = true;
                    }
                }
            }
            if (!moved) {
                // Failed attempts have overwritten m_best, the deposited marks and some levels, so
                // the state from before the attempts is put back here.
                mapper.m_best = kept;
                Rollback(i + 1);
                for (int k = 1; k <= i; ++k) {
                    levels[static_cast<size_t>(k)] = spares[static_cast<size_t>(k)];
                    ratedLevels[static_cast<size_t>(k)] = ratedSpares[static_cast<size_t>(k)];
                }
            }
        }
        levels[static_cast<size_t>(i) + 1] = mapper.m_best;
        ratedLevels[static_cast<size_t>(i) + 1] = mapper.m_ratedMaps;
    }
    return true;
}

// Adds one layer to m_best and returns how many pairs it gained. Callers compare this with the
// size of the fragment's own map to see whether it fitted.
int AaMapper_Impl::DenserSediment::DepositOneFragment(int position, bool first)
{
    const int l = m_order[static_cast<size_t>(position)];
    BestPacketType& best = m_mapper.m_best;
    const int before = best.m_path.Count();
    m_deposited.SetMem(position);
    const vrAAMapper_Path& own = m_ownPaths[static_cast<size_t>(l)];
    // Something in the fragment's own map is already taken, so the fragment is mapped again around
    // the pairs in m_best. Without a clash the stored map is appended unchanged, which saves a
    // search.
    if (!first && own.Intersects(best.m_path)) {
        const vrSet& atoms = m_mapper.m_data->m_reactantFragments[l];
        m_hagadone.InitPathToBest(&atoms);
        m_hagadone.MapFragment(atoms, false, nullptr);
    } else {
        best.m_path.m_fragmentStart = best.m_path.Count();
        best += own;
    }
    return best.m_path.Count() - before;
}

// Counts unmapped atoms, apart from explicit hydrogens, in the deposited fragments. A fragment
// with no mapped atom at all is left out: 7 of 10 mapped counts 3, but 0 of 10 counts 0.
int AaMapper_Impl::DenserSediment::NumMissedAtoms() const
{
    const vrAAMapper_Path& best = m_mapper.m_best.m_path;
    const vrAdj* adjR = m_mapper.m_data->m_adjR;
    int missed = 0;
    for (int pos = m_deposited.NextMem(-1); pos >= 0; pos = m_deposited.NextMem(pos)) {
        const vrSet& atoms = FragmentAt(pos);
        if (!atoms.Intersects(best.ReactantAtoms()))
            continue;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (!Has(best.ReactantAtoms(), a) && !adjR->IsExplicitHydrogen(a))
                ++missed;
    }
    return missed;
}

// Counts reactant bonds in the deposited fragments that the current map does not carry over to the
// product. Fragments without a mapped atom are left out, as in NumMissedAtoms, so the two figures
// cover the same fragments.
int AaMapper_Impl::DenserSediment::NumBreakingBonds() const
{
    const vrAAMapper_Path& best = m_mapper.m_best.m_path;
    const vrAdj* adjR = m_mapper.m_data->m_adjR;
    const vrAdj* adjP = m_mapper.m_data->m_adjP;
    const vrMolecule& molR = m_mapper.m_reactants.m_molecule;
    int breaking = 0;
    for (int pos = m_deposited.NextMem(-1); pos >= 0; pos = m_deposited.NextMem(pos)) {
        const vrSet& atoms = FragmentAt(pos);
        if (!atoms.Intersects(best.ReactantAtoms()))
            continue;
        for (int b = 0; b < molR.GetNB(); ++b) {
            const vrBond* bond = molR.GetBond(b);
            const int a1 = bond->GetAtom1();
            const int a2 = bond->GetAtom2();
            // Testing only the first atom for membership counts a bond once per fragment, not once
            // for each end.
            if (!Has(atoms, a1) || adjR->IsExplicitHydrogen(a1) || adjR->IsExplicitHydrogen(a2))
                continue;
            const int p1 = best.ProductOf(a1);
            const int p2 = best.ProductOf(a2);
            // A bond breaks if just one end is mapped, or if both are mapped to product atoms with
            // no bond between them. With both ends unmapped it is not counted; those atoms show up
            // as missed instead.
            if ((p1 < 0) != (p2 < 0) || (p1 >= 0 && p2 >= 0 && adjP->FindBond(p1, p2) < 0))
                ++breaking;
        }
    }
    return breaking;
}
