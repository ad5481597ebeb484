/*
 * Rates hand-built atom maps and checks the figures by which one map is preferred to another. A
 * path is written out as entries, added to a vrAAMapper_Path, and given to a PathRating together
 * with the perception data of a shell. CompareTopology runs first; the penalty, charge, hydrogen
 * and drawing figures are read after it. No search runs here, so each expected number follows from
 * the listed entries alone.
 */
#include "vrAAMapperRating.h"

#include "vrAAMapper.h"
#include "vrAAMapperTestSupport.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"

namespace {

using AAMapperRating = AAMapperReactionTest;

// One mapped pair: reactant atom r on product atom p, reached over reactant bond rb and product
// bond pb. Both bonds are -1 where a connected piece starts, so a path over two fragments has two
// such entries.
struct AAMapperRatingEntry {
    int r, p, rb, pb;
};

// The path is sized by the atom counts of both molecules, not by the number of entries, so a
// partial map is fine. Entries go in as listed; start each piece with its -1 entry.
vrAAMapper_Path MakePath(const PerceptionData& data, const std::vector<AAMapperRatingEntry>& entries)
{
    vrAAMapper_Path path(data.m_reactants.m_molecule.GetNA(), data.m_products.m_molecule.GetNA());
    for (const AAMapperRatingEntry& e : entries)
        path.Add(PathEntry{e.r, e.p, e.rb, e.pb});
    return path;
}

// The step hands out const molecules; the cast lets a test set marks and labels on the reaction's
// own reactant. The pointer is borrowed, and the reactant list must not be empty.
vrMolecule* FirstReactant(const vrReaction& rxn)
{
    return const_cast<vrMolecule*>(rxn.GetStep(0)->GetReactants()->GetMolecules().front());
}

TEST_F(AAMapperRating, ReactionCentresAndRingChangesArePenalised)
{
    struct AAMapperRatingCase {
        const char* smiles;
        int markedBond;  // reactant bond, -1 for none
        int mark;
        std::vector<AAMapperRatingEntry> path;
        // Penalty and charges are separate figures. In the third case C-O becomes C=O, so the mark
        // 3 agrees with the change and costs nothing, yet both atoms are still charged.
        int penalty;
        int charges;
    } cases[] = {
        // A kept bond marked made/broken: both of its atoms, 100 each.
        {"CCO>>CC=O", 0, vrRxnCenter::MadeOrBroken, {{0, 0, -1, -1}, {1, 1, 0, 0}}, 200, 2},
        // Marked changed: penalised only when it kept its order.
        {"CCO>>CC=O", 0, 3, {{0, 0, -1, -1}, {1, 1, 0, 0}}, 200, 2},
        {"CCO>>CC=O", 1, 3, {{1, 1, -1, -1}, {2, 2, 1, 1}}, 0, 2},
        // A ring atom mapped onto a chain atom.
        {"OC1CCCCC1>>OCCCCCC", -1, 0, {{1, 1, -1, -1}}, 1, 1},
    };
    for (const AAMapperRatingCase& c : cases) {
        auto rxn = Read(c.smiles);
        ASSERT_TRUE(rxn);
        if (c.markedBond >= 0)
            FirstReactant(*rxn)->GetBond(c.markedBond)->SetRxnCenter(c.mark);
        // Built after the mark is set, so that the perception data describes the marked reaction.
        vrMapperShell shell(*rxn, rxn->GetStep(0), 78);
        const PerceptionData& data = shell.Mapper().Data();
        const vrAAMapper_Path path = MakePath(data, c.path);
        PathRating rating(path, data);
        EXPECT_EQ(0, rating.CompareTopology(nullptr));
        EXPECT_EQ(c.penalty, rating.Penalty()) << c.smiles << " bond " << c.markedBond;
        EXPECT_EQ(c.charges, rating.NumCharges()) << c.smiles << " bond " << c.markedBond;
        EXPECT_EQ(0, rating.CompareTopology(nullptr)) << "evaluated once";
    }
}

TEST_F(AAMapperRating, OneMoreMappedAtomOutweighsTwoChargedOnes)
{
    // The longer path maps its third atom across a bond that became double: two charged atoms.
    auto rxn = Read("CCCCC>>CC=CCC");
    ASSERT_TRUE(rxn);
    vrMapperShell shell(*rxn, rxn->GetStep(0), 78);
    const PerceptionData& data = shell.Mapper().Data();
    const vrAAMapper_Path shorter = MakePath(data, {{0, 0, -1, -1}, {1, 1, 0, 0}});
    const vrAAMapper_Path longer = MakePath(data, {{0, 0, -1, -1}, {1, 1, 0, 0}, {2, 2, 1, 1}});
    PathRating best(shorter, data);
    PathRating candidate(longer, data);
    // The rating compared against is evaluated first, with nothing to compare to; the candidate is
    // then evaluated against it.
    best.CompareTopology(nullptr);
    candidate.CompareTopology(&best);
    EXPECT_EQ(0, best.AsCharged().Count());
    EXPECT_EQ(2, candidate.AsCharged().Count());
    // A negative difference means the candidate is better. It maps 3 atoms against 2, which gives
    // -1 although it charges two atoms and the shorter path none. Swapping the two flips the sign,
    // and with no best rating the answer is 0.
    EXPECT_EQ(-1, candidate.GetDifferenceFromBestRating(&best));
    EXPECT_EQ(1, best.GetDifferenceFromBestRating(&candidate));
    EXPECT_EQ(0, candidate.GetDifferenceFromBestRating(nullptr));
}

TEST_F(AAMapperRating, OnATieOfChargedAtomsTheMapThatKeepsEveryAtomsHydrogensWins)
{
    // Butadiene and ethylene close cyclohexene. Both maps charge all six atoms (each becomes a
    // ring atom); keeping the diene's C1=C2 in place changes fewer bonds but moves a hydrogen
    // from C1 to C3.
    auto rxn = Read("C=CC=C.C=C>>C1=CCCCC1");
    ASSERT_TRUE(rxn);
    vrMapperShell shell(*rxn, rxn->GetStep(0), 78);
    const PerceptionData& data = shell.Mapper().Data();
    const vrAAMapper_Path shifted =
        MakePath(data, {{0, 0, -1, -1}, {1, 1, 0, 0}, {2, 2, 1, 1}, {3, 3, 2, 2}, {4, 4, -1, -1}, {5, 5, 3, 3}});
    const vrAAMapper_Path kept =
        MakePath(data, {{1, 0, -1, -1}, {0, 5, 0, 5}, {2, 1, 1, 0}, {3, 2, 2, 1}, {4, 3, -1, -1}, {5, 4, 3, 3}});
    PathRating best(shifted, data);
    PathRating candidate(kept, data);
    best.CompareTopology(nullptr);
    candidate.CompareTopology(&best);
    EXPECT_EQ(6, best.AsCharged().Count());
    EXPECT_EQ(6, candidate.AsCharged().Count());
    // The larger charge total belongs to the map that wins, so this total must not decide before
    // the hydrogens do. The totals can differ although both maps charge six atoms.
    EXPECT_GT(candidate.NumCharges(), best.NumCharges());
    // The loss and the gain both count: C1 goes from two hydrogens to one and C3 from one to two,
    // which makes 2.
    EXPECT_EQ(2, best.HydrogensMoved());
    EXPECT_EQ(0, candidate.HydrogensMoved());
    // With equal atoms mapped and equal atoms charged, the hydrogens decide: 0 - 2 = -2 in favour
    // of the kept map.
    EXPECT_EQ(-2, candidate.GetDifferenceFromBestRating(&best));
    EXPECT_EQ(2, best.GetDifferenceFromBestRating(&candidate));
}

TEST_F(AAMapperRating, LabelsCountFromVersion44)
{
    // The same path is rated under both versions. The label "X" on one side only charges the atom
    // at 44 and is ignored at 23.
    for (const unsigned short version : {23, 44}) {
        auto rxn = Read("CC>>CC");
        ASSERT_TRUE(rxn);
        FirstReactant(*rxn)->GetAtom(0)->SetLabel("X");
        vrMapperShell shell(*rxn, rxn->GetStep(0), version);
        const PerceptionData& data = shell.Mapper().Data();
        const vrAAMapper_Path path = MakePath(data, {{0, 0, -1, -1}});
        PathRating rating(path, data);
        rating.CompareTopology(nullptr);
        EXPECT_EQ(version == 44 ? 1 : 0, rating.NumCharges()) << version;
    }
}

// Atom 1 carries atom 0 to its left and atom 2 above it (below, mirrored); optionally atom 3 to
// its right, and atom 2 lifted out of the plane.
std::unique_ptr<vrMolecule> Corner(bool mirrored, bool third, double z)
{
    auto mol = std::make_unique<vrMolecule>();
    mol->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    mol->AddAtom(vrMolecule::MakeAtom(6, 1.0, 0.0, 0.0));
    mol->AddAtom(vrMolecule::MakeAtom(6, 1.0, mirrored ? -1.0 : 1.0, z));
    // The order of the AddBond calls fixes the bond numbers 0, 1 and 2 that the path entries in
    // the drawing test refer to.
    mol->AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol->AddBond(vrMolecule::MakeBond(1, 2, 1));
    if (third) {
        mol->AddAtom(vrMolecule::MakeAtom(6, 2.0, 0.0, 0.0));
        mol->AddBond(vrMolecule::MakeBond(1, 3, 1));
    }
    mol->Modified();
    return mol;
}

TEST_F(AAMapperRating, DrawingScoresCountFlippedCornersAndTurnedBonds)
{
    struct AAMapperRatingCase {
        const char* name;
        bool mirrored, third;
        double z;
        // The deviation is rounded to a whole number: 10 sqrt(3.14159) = 17.7, so 18. A third
        // mapped neighbour stops the corner from counting as a flip, but the turned bond still
        // scores.
        int flips, deviation;
    } cases[] = {
        {"same drawing", false, false, 0.0, 0, 0},
        {"mirrored corner", true, false, 0.0, 1, 18},  // one bond turned by pi: 10 sqrt(pi)
        {"three mapped neighbours", true, true, 0.0, 0, 18},
        {"with z on both sides", true, false, 1.0, 0, 0},
    };
    for (const AAMapperRatingCase& c : cases) {
        vrReaction rxn;
        // The reaction takes over the released molecule, so nothing here may delete it.
        rxn.AddComponentUsingComponentMask(Corner(false, c.third, c.z).release(), vrReaction::kReactantMask,
                                           kTakeOwnership);
        rxn.AddComponentUsingComponentMask(Corner(c.mirrored, c.third, c.z).release(), vrReaction::kProductMask,
                                           kTakeOwnership);
        vrMapperShell shell(rxn, rxn.GetStep(0), 78);
        const PerceptionData& data = shell.Mapper().Data();
        // The path starts at the corner atom 1, so that each neighbour is reached over its own
        // bond to it.
        std::vector<AAMapperRatingEntry> entries = {{1, 1, -1, -1}, {0, 0, 0, 0}, {2, 2, 1, 1}};
        if (c.third)
            entries.push_back({3, 3, 2, 2});
        const vrAAMapper_Path path = MakePath(data, entries);
        PathRating rating(path, data);
        rating.CompareTopology(nullptr);
        // The drawing scores come from this second step, run once the topology has been rated.
        rating.CompareCosmetics();
        EXPECT_EQ(c.flips, rating.m_flipScore) << c.name;
        EXPECT_EQ(c.deviation, rating.m_deviationScore) << c.name;
    }
}

}  // namespace
