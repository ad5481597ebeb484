#include "vrAAMapperRating.h"

#include "vrAAMapper.h"
#include "vrAAMapperTestSupport.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"

namespace {

using AAMapperRating = AAMapperReactionTest;

struct Entry {
    int r, p, rb, pb;
};

vrAAMapper_Path MakePath(const PerceptionData& data, const std::vector<Entry>& entries)
{
    vrAAMapper_Path path(data.m_reactants.m_molecule.GetNA(), data.m_products.m_molecule.GetNA());
    for (const Entry& e : entries)
        path.Add(PathEntry{e.r, e.p, e.rb, e.pb});
    return path;
}

vrMolecule* FirstReactant(const vrReaction& rxn)
{
    return const_cast<vrMolecule*>(rxn.GetStep(0)->GetReactants()->GetMolecules().front());
}

TEST_F(AAMapperRating, ReactionCentresAndRingChangesArePenalised)
{
    struct Case {
        const char* smiles;
        int markedBond;  // reactant bond, -1 for none
        int mark;
        std::vector<Entry> path;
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
    for (const Case& c : cases) {
        auto rxn = Read(c.smiles);
        ASSERT_TRUE(rxn);
        if (c.markedBond >= 0)
            FirstReactant(*rxn)->GetBond(c.markedBond)->SetRxnCenter(c.mark);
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
    best.CompareTopology(nullptr);
    candidate.CompareTopology(&best);
    EXPECT_EQ(0, best.AsCharged().Count());
    EXPECT_EQ(2, candidate.AsCharged().Count());
    EXPECT_EQ(-1, candidate.GetDifferenceFromBestRating(&best));
    EXPECT_EQ(1, best.GetDifferenceFromBestRating(&candidate));
    EXPECT_EQ(0, candidate.GetDifferenceFromBestRating(nullptr));
}

TEST_F(AAMapperRating, LabelsCountFromVersion44)
{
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

}  // namespace
