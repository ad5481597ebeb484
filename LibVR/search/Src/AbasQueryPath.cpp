// The search path of a prepared query: fragments by priority, each walked depth first from its
// rarest atom, rings followed before chains, with stereo and link-node checkpoints.

#include "AbasQuery.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoModel.h"

#include <algorithm>
#include <array>

namespace {

// A double-bond model with the slots the search fills itself: two substituents of each end.
class AbasDbModel : public vrStereoModel_Dbd {
public:
    // Slots 0 and 1 hold the substituents at ends[0], slots 2 and 3 those at ends[1]. A missing
    // substituent stays -1, and AddStereoCheckpoint relies on this layout when it takes slot k to
    // belong to end k / 2.
    AbasDbModel(int bond, const std::array<int, 4>& substituents, const std::array<int, 2>& ends, vrStereoCode code)
        : vrStereoModel_Dbd(vrStereoTypes::Sp2, bond, code)
    {
        for (int k = 0; k < 4; ++k)
            m_atoms[k] = substituents[static_cast<size_t>(k)];
        m_ends[0] = ends[0];
        m_ends[1] = ends[1];
    }
};

}  // namespace

// Builds a model for each centre of interest and marks the bonds it refers to in
// m_bsStereoLigands. This has to happen before ConstructPath, because AddStereoCheckpoint looks up
// both while the path grows.
void AbasQuery::PrepStereoTet(const vrSet& tetOfInterest)
{
    const vrGraphicalStereo* drawn = m_molecule->GetGraphicalStereo();
    const vrRingInfo* rings = m_molecule->GetRingInfo(0);
    for (int a = tetOfInterest.NextMem(-1); a >= 0 && a < m_numAtoms; a = tetOfInterest.NextMem(a)) {
        const int charge = ACharge(a);
        // A bridgehead atom that meets this test gets no model, so no tetrahedral checkpoint is
        // ever made for it on the path.
        if (m_version <= 12 && AType(a) == 7 && (charge == 0 || charge == 4095) && rings->BridgeheadAtoms().IsMem(a))
            continue;
        // The axis stays -1 unless the drawing marks the atom as a hindered biaryl and the drawn
        // model really is of that type.
        int axis = -1;
        if (drawn->Atoms().GetInterpretation(a) == vrGStereoInterpretations::HinderedBiaryl) {
            if (const auto* biaryl = dynamic_cast<const vrStereo_Tet_HinderedBiaryl*>(drawn->GetTetModelForAtom(a)))
                axis = biaryl->GetAxisBond();
        }
        std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(a, axis);
        // A slot without a bond gives a negative number and must not reach the set.
        for (int k = 0; k < 4; ++k)
            if (model->GetBond(k) >= 0)
                m_bsStereoLigands.SetMem(model->GetBond(k));
        // The move comes last because the local pointer is empty afterwards, and the loop above
        // still reads the model.
        m_tetModels[a] = std::move(model);
    }
}

// Does for double bonds what PrepStereoTet does for centres: one model per bond in m_dbModels,
// with the substituent bonds marked as stereo ligands.
void AbasQuery::PrepStereoDB(const vrSet& dbOfInterest)
{
    for (int b = dbOfInterest.NextMem(-1); b >= 0 && b < m_numBonds; b = dbOfInterest.NextMem(b)) {
        const vrStereoCode code = GetBondsStereo_GS(b);
        // Without one of these two codes a bond gets no model. It may still be in dbOfInterest,
        // but AddStereoCheckpoint then finds nothing to complete for it.
        if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
            continue;
        std::array<int, 4> substituents{-1, -1, -1, -1};
        std::array<int, 4> bonds{-1, -1, -1, -1};
        std::array<int, 2> ends{-1, -1};
        const int atoms[2] = {GetAtm1(b), GetAtm2(b)};
        // Side 0 fills slots 0 and 1, side 1 fills slots 2 and 3. The start bond and atom are set
        // afresh for each side, so the second walk does not depend on the first.
        for (int side = 0; side < 2; ++side) {
            // Walk outward from this side's atom, away from the other one.
            int bond = b;
            int from = atoms[1 - side];
            FindEndOfCumulene(bond, ends[static_cast<size_t>(side)], from, substituents[2 * side],
                              substituents[2 * side + 1], bonds[2 * side], bonds[2 * side + 1]);
            // Puts each pair into a fixed order: a real substituent before a missing one, then the
            // lower atom number first. So (-1, 5) becomes (5, -1), (7, 3) becomes (3, 7), and (5,
            // -1) stays as it is.
            if (substituents[2 * side] == -1 ||
                (substituents[2 * side + 1] != -1 && substituents[2 * side + 1] < substituents[2 * side])) {
                std::swap(substituents[2 * side], substituents[2 * side + 1]);
                std::swap(bonds[2 * side], bonds[2 * side + 1]);
            }
        }
        // The double bond itself is not marked here. AddStereoCheckpoint lets it through by way of
        // dbOfInterest instead.
        for (int bond : bonds)
            if (bond >= 0)
                m_bsStereoLigands.SetMem(bond);
        m_dbModels[b] = std::make_unique<AbasDbModel>(b, substituents, ends, code);
    }
}

// Takes the first candidate in the fragment's priority order and passes over link nodes, which get
// checkpoints rather than positions of their own. A result of -1 tells ConstructPath to end the
// fragment.
int AbasQuery::PickOriginAtomInFragment(const FragmentPriorityDescription& description, const vrSet& candidates) const
{
    for (const AtomPriorityDescription& d : description.m_atoms)
        if (candidates.IsMem(d.m_atom) && !IsLinkNode(d.m_atom))
            return d.m_atom;
    return -1;
}

// Must run right after the atom is pushed, since it reads the atom's position from the end of the
// path. A hydrogen-like atom at position 4 bonded to atom 2 puts 4 into the set of atom 2.
void AbasQuery::ConstructPath_AddAtom(int atom)
{
    if (!m_asHydrogenLike.IsMem(atom))
        return;
    const int position = static_cast<int>(m_pathQueryAtoms.size()) - 1;
    for (int k = 0; k < Natch(atom); ++k)
        m_hNeighbourPositions[static_cast<size_t>(Aatch(atom, k))].SetMem(position);
}

// Lays out the path as parallel arrays. Every position has an atom, a parent position and a ring
// closure, each -1 where there is none. Every position except a fragment's origin also has a step
// with its query bond. Stereo models must already be prepared, and the target arrays are sized
// here for the search to fill.
void AbasQuery::ConstructPath(const vrSearchOptions& options, bool tetNeeded, bool dbNeeded, const vrSet& dbOfInterest)
{
    const vrSymmetry& symmetry = *GetSymmetry();
    const vrFragInfo& frags = *m_adj->GetFragInfo();
    const int numFrags = frags.GetNumFrags();
    const vrRingInfo& rings = *m_molecule->GetRingInfo(0);
    const vrSet& ringAtoms = rings.RingAtoms();
    const vrSet& ringBonds = rings.RingBonds();

    m_fragPriorities.clear();
    for (int f = 0; f < numFrags; ++f)
        m_fragPriorities.emplace_back(f, frags.AtomsOfFrags()[f] - m_asIgnored, m_asQueryRxnCtr, *this, symmetry,
                                      options);
    // With the sort disabled, fragments keep the order of their numbers. From here on the index in
    // m_fragPriorities is an ordinal, and m_frag leads back to the real fragment.
    if (!vrSearchOptions::m_fDisableAbasPrioritization)
        std::sort(m_fragPriorities.begin(), m_fragPriorities.end());

    m_atomFragOrdinals.assign(static_cast<size_t>(m_numAtoms), -1);
    // Ranks run on across fragments in path order. Atoms missing from the priority lists, such as
    // ignored ones, keep 99999 and so lose to any ranked neighbour when the next bond is chosen.
    m_atomRanks.assign(static_cast<size_t>(m_numAtoms), 99999);
    int rank = 0;
    for (size_t ordinal = 0; ordinal < m_fragPriorities.size(); ++ordinal) {
        const vrSet& atoms = frags.AtomsOfFrags()[m_fragPriorities[ordinal].m_frag];
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            m_atomFragOrdinals[static_cast<size_t>(a)] = static_cast<int>(ordinal);
        for (const AtomPriorityDescription& d : m_fragPriorities[ordinal].m_atoms)
            m_atomRanks[static_cast<size_t>(d.m_atom)] = rank++;
    }

    m_pathQueryAtoms.clear();
    m_pathParents.clear();
    m_pathRingClosures.clear();
    m_stepQueryBonds.clear();
    m_fragPathCounts.clear();
    m_fragStepCounts.clear();
    m_checkpoints.clear();
    m_hNeighbourPositions.assign(static_cast<size_t>(m_numAtoms), vrSet());
    vrSet placedAtoms(m_numAtoms);
    vrSet placedBonds(m_numBonds);
    vrSet tetDone(m_numAtoms);
    vrSet dbDone(m_numBonds);
    // Holds the position where each atom first entered the path, or -1 while it is unplaced. This
    // is how a second visit is recognised as a ring closure.
    std::vector<int> firstPosition(static_cast<size_t>(m_numAtoms), -1);

    // Appends one position, with its step if asked. Walking a lone six-membered ring gives
    // positions 0 to 5, then the start atom again at position 6 with ring closure 0, so that the
    // closing bond gets a step too.
    auto place = [&](int atom, int parent, int bond, bool step) {
        const int ringClosure = firstPosition[static_cast<size_t>(atom)];
        m_pathQueryAtoms.push_back(atom);
        m_pathParents.push_back(parent);
        m_pathRingClosures.push_back(ringClosure >= 0 && ringAtoms.IsMem(atom) ? ringClosure : -1);
        if (step)
            m_stepQueryBonds.push_back(bond);
        // A repeat visit must not overwrite the first position, or later closures would point at
        // the repeat instead of the original.
        if (ringClosure < 0)
            firstPosition[static_cast<size_t>(atom)] = static_cast<int>(m_pathQueryAtoms.size()) - 1;
        placedAtoms.SetMem(atom);
        if (bond >= 0)
            placedBonds.SetMem(bond);
        ConstructPath_AddAtom(atom);
        // Comes after the atom and bond are recorded, because the checkpoint takes the current
        // last position and tests which bonds are placed. A jump passes bond -1 and adds no
        // checkpoint.
        AddStereoCheckpoint(bond, placedBonds, tetDone, dbDone, dbOfInterest, tetNeeded, dbNeeded);
    };
    auto otherAtom = [&](int bond, int atom) { return GetAtm1(bond) == atom ? GetAtm2(bond) : GetAtm1(bond); };

    for (const FragmentPriorityDescription& fragment : m_fragPriorities) {
        const vrSet& fragAtoms = frags.AtomsOfFrags()[fragment.m_frag];
        const vrSet working = fragAtoms - m_asIgnored;
        const int startPositions = static_cast<int>(m_pathQueryAtoms.size());
        const int startSteps = static_cast<int>(m_stepQueryBonds.size());
        // A fragment with no working atoms or no origin adds no positions, yet its zero counts are
        // still pushed below, so the count arrays stay in line with m_fragPriorities.
        if (!working.IsEmpty() && fragment.m_origin >= 0) {
            // The origin is pushed directly and not through place, because no bond leads to it.
            // That leaves a fragment with one step fewer than it has positions.
            m_pathQueryAtoms.push_back(fragment.m_origin);
            m_pathParents.push_back(-1);
            m_pathRingClosures.push_back(-1);
            firstPosition[static_cast<size_t>(fragment.m_origin)] = static_cast<int>(m_pathQueryAtoms.size()) - 1;
            placedAtoms.SetMem(fragment.m_origin);
            ConstructPath_AddAtom(fragment.m_origin);
            int frontier = static_cast<int>(m_pathQueryAtoms.size()) - 1;

            for (;;) {
                const int last = static_cast<int>(m_pathQueryAtoms.size()) - 1;
                const int f = m_pathQueryAtoms[static_cast<size_t>(last)];
                vrSet open = Alpha_AB(f) - placedBonds - m_bsIgnored;
                // Where both ring and chain bonds are open, the chain bonds are put off. They stay
                // unplaced and are picked up later by the scan back along the path.
                if (ringAtoms.IsMem(f) && open.Intersects(ringBonds) && !(open - ringBonds).IsEmpty())
                    open &= ringBonds;

                if (open.IsEmpty()) {
                    // Back along the path to the first position with an unplaced bond.
                    int parent = -1, bond = -1;
                    // Every position before the frontier has run out of unplaced bonds. Bonds are
                    // never taken back while the path is built, so the scan can resume here
                    // instead of at the fragment's start.
                    int p = frontier;
                    for (; p < last; ++p) {
                        const vrSet rest =
                            Alpha_AB(m_pathQueryAtoms[static_cast<size_t>(p)]) - placedBonds - m_bsIgnored;
                        if (!rest.IsEmpty()) {
                            parent = p;
                            bond = rest.NextMem(-1);
                            break;
                        }
                    }
                    // The frontier stays on the position just found, since that atom may have
                    // further open bonds. If nothing was found it moves up to the last position.
                    frontier = p;
                    if (bond >= 0) {
                        place(otherAtom(bond, m_pathQueryAtoms[static_cast<size_t>(parent)]), parent, bond, true);
                        continue;
                    }
                    // Working atoms may be cut off from the origin when the bonds to them are
                    // ignored. Link nodes are left out, as they are handled after the walk.
                    const vrSet remaining = working - placedAtoms - m_asLinkNodes;
                    if (remaining.IsEmpty())
                        break;
                    const int origin = PickOriginAtomInFragment(fragment, remaining);
                    if (origin < 0)
                        break;
                    // A jump has parent -1 and bond -1 but still counts as a step, so that steps
                    // and positions keep the same offset within the fragment.
                    place(origin, -1, -1, true);  // a jump
                    frontier = static_cast<int>(m_pathQueryAtoms.size()) - 1;
                    continue;
                }

                // Inside a ring system, stay in the ring the last two steps came along.
                if (last >= 2 && ringAtoms.IsMem(f) && (open & ringBonds).Count() >= 2 &&
                    (Alpha_AB(f) & ringBonds).Count() > 2) {
                    // Reached at a fusion atom that still leaves a choice of ring bonds. In two
                    // fused six-membered rings, coming from the first ring, this picks the shared
                    // bond and so closes that ring before entering the second.
                    const int previous = m_pathQueryAtoms[static_cast<size_t>(last - 1)];
                    const int before = m_pathQueryAtoms[static_cast<size_t>(last - 2)];
                    if (ringAtoms.IsMem(previous) && ringAtoms.IsMem(before)) {
                        vrSet chosen;
                        int fallback = -1;
                        for (int r = 0; r < rings.GetNumRings(); ++r) {
                            const auto& ring = rings.GetRing(r);
                            // Larger rings do not steer the walk, and neither do rings that lack
                            // the current or the previous atom.
                            if (ring.Size() > 9 || !ring.atoms.IsMem(f) || !ring.atoms.IsMem(previous))
                                continue;
                            // A ring holding all three recent atoms wins at once. The first ring
                            // that holds just the last two is kept as a fallback, and if neither
                            // exists the open bonds stay as they were.
                            if (ring.atoms.IsMem(before)) {
                                const vrSet inRing = open & ring.bonds;
                                if (!inRing.IsEmpty()) {
                                    chosen = inRing;
                                    break;
                                }
                            } else if (fallback < 0) {
                                const vrSet inRing = open & ring.bonds;
                                if (!inRing.IsEmpty())
                                    fallback = inRing.NextMem(-1);
                            }
                        }
                        if (!chosen.IsEmpty())
                            open = chosen;
                        else if (fallback >= 0)
                            open = vrMakeSet(fallback, fallback);
                    }
                }

                // The neighbour with the lowest rank is next, and on a tie the bond met first
                // stays. At least one bond is open here, so best is set before it is used.
                int best = -1, bestRank = 0;
                for (int b = open.NextMem(-1); b >= 0; b = open.NextMem(b)) {
                    const int r = m_atomRanks[static_cast<size_t>(otherAtom(b, f))];
                    if (best < 0 || r < bestRank) {
                        best = b;
                        bestRank = r;
                    }
                }
                place(otherAtom(best, f), last, best, true);
            }
        }
        // Differences against the start values give the fragment's own share: 7 positions and 6
        // steps for a lone six-membered ring.
        m_fragPathCounts.push_back(static_cast<int>(m_pathQueryAtoms.size()) - startPositions);
        m_fragStepCounts.push_back(static_cast<int>(m_stepQueryBonds.size()) - startSteps);

        // A link node is checked once its whole fragment is placed.
        const vrSet links = fragAtoms & m_asLinkNodes;
        for (int l = links.NextMem(-1); l >= 0; l = links.NextMem(l)) {
            // When the path is still empty the position is -1, and MassageCheckpoints leaves such
            // an entry out of the ranges.
            m_checkpoints.push_back({static_cast<int>(m_pathQueryAtoms.size()) - 1, CheckpointInfo::kLinkNode, l});
            placedAtoms.SetMem(l);
            const vrSet& bonds = Alpha_AB(l);
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
                if (placedBonds.IsMem(b))
                    continue;
                // A link node's bonds have no steps, so they are marked as placed here. Otherwise
                // a stereo centre with a link node as ligand might never be complete.
                placedBonds.SetMem(b);
                AddStereoCheckpoint(b, placedBonds, tetDone, dbDone, dbOfInterest, tetNeeded, dbNeeded);
            }
        }
    }

    m_numPositions = static_cast<int>(m_pathQueryAtoms.size());
    m_numSteps = static_cast<int>(m_stepQueryBonds.size());
    m_pathTargetAtoms.assign(static_cast<size_t>(m_numPositions), -1);
    m_pathTargetBonds.assign(static_cast<size_t>(m_numSteps), -1);
    // Clearing before resizing gives every position a fresh entry, where a resize alone would keep
    // those of an earlier path.
    m_savedEnhancedStereo.clear();
    m_savedEnhancedStereo.resize(static_cast<size_t>(m_numPositions));
    MassageCheckpoints();
}

// Adds a checkpoint at the current last position for each stereo element that the newly placed
// bond completes. The done sets make sure that each element is checked once, at the earliest
// position where enough of it is mapped.
void AbasQuery::AddStereoCheckpoint(int bond, const vrSet& placedBonds, vrSet& tetDone, vrSet& dbDone,
                                    const vrSet& dbOfInterest, bool tetNeeded, bool dbNeeded)
{
    if (bond < 0 || (!tetNeeded && !dbNeeded))
        return;
    // A quick way out for bonds that cannot complete anything, which spares the loops over all
    // models.
    if (!((dbOfInterest.IsMem(bond) && !dbDone.IsMem(bond)) || m_bsStereoLigands.IsMem(bond)))
        return;
    const int position = static_cast<int>(m_pathQueryAtoms.size()) - 1;

    if (tetNeeded) {
        for (const auto& [centre, model] : m_tetModels) {
            if (tetDone.IsMem(centre))
                continue;
            bool ligand = false;
            for (int k = 0; k < 4; ++k)
                ligand = ligand || model->GetBond(k) == bond;
            if (!ligand)
                continue;
            bool complete;
            if (model->GetType() == vrStereoTypes::HinderedBiaryl) {
                // For a hindered biaryl, one placed bond from each pair of slots is enough.
                complete = (placedBonds.IsMem(model->GetBond(0)) || placedBonds.IsMem(model->GetBond(1))) &&
                    (placedBonds.IsMem(model->GetBond(2)) || placedBonds.IsMem(model->GetBond(3)));
            } else {
                // Bonds to ignorable hydrogens count as placed at a centre with two other bonds.
                vrSet placed = placedBonds;
                const vrSet& bonds = Alpha_AB(centre);
                // With two other bonds and one ignorable hydrogen, the count reaches 3 when the
                // second other bond is placed. Without this it would stop at 2 if the hydrogen's
                // bond has no step.
                if ((bonds - m_bsIgnorableH).Count() == 2)
                    placed += bonds & m_bsIgnorableH;
                int count = 0;
                for (int k = 0; k < 4; ++k)
                    count += model->GetBond(k) >= 0 && placed.IsMem(model->GetBond(k));
                // Three known ligands fix the handedness, since the fourth can only take the place
                // that is left.
                complete = count >= 3;
            }
            if (complete) {
                m_checkpoints.push_back({position, CheckpointInfo::kTetrahedral, centre});
                tetDone.SetMem(centre);
            }
        }
    }

    if (dbNeeded) {
        for (const auto& [db, model] : m_dbModels) {
            if (!placedBonds.IsMem(db) || dbDone.IsMem(db))
                continue;
            std::array<int, 4> substituentBonds{-1, -1, -1, -1};
            bool touches = bond == db;
            for (int k = 0; k < 4; ++k) {
                const int atom = model->GetAtom(k);
                const int end = model->GetEnd(k / 2);
                // The substituent is bonded to the end of the cumulene, which need not be an atom
                // of the double bond itself, so the bond is looked up from that end.
                substituentBonds[static_cast<size_t>(k)] = atom >= 0 && end >= 0 ? FindBond(end, atom) : -1;
                touches = touches || substituentBonds[static_cast<size_t>(k)] == bond;
            }
            auto placed = [&](int k) { return substituentBonds[k] >= 0 && placedBonds.IsMem(substituentBonds[k]); };
            // The double bond must be placed, along with at least one substituent bond at each
            // end. The new bond has to belong to the element, or the checkpoint would land on an
            // unrelated position.
            if (touches && (placed(0) || placed(1)) && (placed(2) || placed(3))) {
                m_checkpoints.push_back({position, CheckpointInfo::kDoubleBond, db});
                dbDone.SetMem(db);
            }
        }
    }
}

// Sorts the checkpoints by position and gives each position the first and last index of its own.
// Checkpoints at positions 2, 5 and 5 give the range 0 to 0 for position 2 and 1 to 2 for position
// 5. The order within one position is not fixed.
void AbasQuery::MassageCheckpoints()
{
    std::sort(m_checkpoints.begin(), m_checkpoints.end(),
              [](const CheckpointInfo& a, const CheckpointInfo& b) { return a.m_position < b.m_position; });
    // The last index is below the first, so a loop from first to last does nothing at a position
    // without checkpoints.
    m_checkpointRanges.assign(static_cast<size_t>(m_numPositions), {-1, -2});
    for (size_t k = 0; k < m_checkpoints.size(); ++k) {
        const int position = m_checkpoints[k].m_position;
        if (position < 0 || position >= m_numPositions)
            continue;
        auto& range = m_checkpointRanges[static_cast<size_t>(position)];
        if (range.first < 0)
            range.first = static_cast<int>(k);
        range.second = static_cast<int>(k);
    }
}
