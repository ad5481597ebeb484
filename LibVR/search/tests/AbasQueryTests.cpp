#include "AbasQuery.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrConstraint.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"
#include "vrStereoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string AbasQueryMembers(const vrSet& s)
{
    std::string out;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        out += (out.empty() ? "" : " ") + std::to_string(m);
    return out;
}

class AbasQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    std::unique_ptr<AbasQuery> Prepare(const vrMolecule& mol, const vrSearchOptions& options)
    {
        return std::make_unique<AbasQuery>(mol, nullptr, true, options, false, false, m_shared, m_featureless, m_domain,
                                           nullptr, nullptr, 65535);
    }
    // Prepared with the path built (stereo models for the given centres and double bonds).
    std::unique_ptr<AbasQuery> Path(const vrMolecule& mol, const vrSet& tet = vrSet(), const vrSet& db = vrSet())
    {
        auto query = Prepare(mol, m_options);
        query->PrepStereoTet(tet);
        query->PrepStereoDB(db);
        query->ConstructPath(m_options, !tet.IsEmpty(), !db.IsEmpty(), db);
        return query;
    }

    vrSearchOptions m_options{false};
    EnhancedStereoData m_shared;
    std::vector<int> m_featureless;
    vrSet m_domain;
};

TEST_F(AbasQueryTest, IgnorableHydrogens)
{
    // Of two bonded hydrogens only the higher index may be left out, so the path keeps one.
    auto h2 = MolFromLine("[H][H]");
    auto query = Path(*h2);
    EXPECT_EQ("1", AbasQueryMembers(query->m_asIgnorableH));
    EXPECT_EQ((std::vector<int>{0}), query->m_pathQueryAtoms);

    // Methanol with a drawn hydrogen on each heavy atom: ignorable.
    auto plain = MolFromLine("[CH]O[H]");
    auto query2 = Prepare(*plain, m_options);
    EXPECT_EQ("1 3", AbasQueryMembers(query2->m_asIgnorableH));
    EXPECT_EQ("0 2", AbasQueryMembers(query2->m_bsIgnorableH));

    // Deuterium, a charged hydrogen, a hydrogen named by a constraint: never.
    auto marked = MolFromLine("[CH]([H])([H])O");
    marked->GetAtom(1)->SetMassNumber(2);
    marked->GetAtom(2)->SetCharge(1);
    vrConstraint constraint(vrConstraint::kDistancePointPoint);
    constraint.SetAtoms(vrMakeSet(3, 3));
    marked->GetConstraints().push_back(constraint);
    marked->Modified();
    EXPECT_TRUE(Prepare(*marked, m_options)->m_asIgnorableH.IsEmpty());
}

TEST_F(AbasQueryTest, TautomericEndPointsKeepTheirHydrogensOutOfThePath)
{
    auto acid = MolFromLine("CC(=O)O[H]");
    acid->GetAtom(4)->SetMassNumber(2);
    acid->Modified();
    EXPECT_TRUE(Prepare(*acid, m_options)->m_asIgnorableH.IsEmpty());
    vrSearchOptions tautomeric = m_options;
    tautomeric.m_flags |= vrSearchOptions::m_fTautomeric;
    auto query = Prepare(*acid, tautomeric);
    ASSERT_TRUE(query->m_asTautomeric.IsMem(3));
    EXPECT_EQ("4", AbasQueryMembers(query->m_asIgnorableH));
}

TEST_F(AbasQueryTest, QueryFeaturesAsDrawnUnderBitFour)
{
    auto mol = MolFromLine("CCNCC");
    mol->AddAtom(vrMolecule::MakeAtom(vrGenericTypes::AnyAtomOrH, 0, 0, 0));
    mol->AddBond(vrMolecule::MakeBond(0, 5, 1));
    mol->ConvertToQueryAtom(2)->SetRepeatCount(1, 3);
    mol->Modified();
    auto query = Prepare(*mol, m_options);
    EXPECT_EQ("5", AbasQueryMembers(query->m_asHydrogenLike));
    EXPECT_EQ("2", AbasQueryMembers(query->m_asLinkNodes));
    EXPECT_EQ("1 2", AbasQueryMembers(query->m_bsLinkNodes));
    EXPECT_EQ("2", AbasQueryMembers(query->m_asIgnored));  // an R atom is matched, not set aside
    EXPECT_EQ(0, query->m_minDegree[2]);
    EXPECT_EQ(1, query->m_minDegree[1]);  // the link node does not count
    EXPECT_EQ(1, query->m_minDegree[0]);  // the R atom does not count

    vrSearchOptions asDrawn = m_options;
    asDrawn.m_flags |= vrSearchOptions::m_fIgnoreQueryFeatures;
    query = Prepare(*mol, asDrawn);
    EXPECT_TRUE(query->m_asHydrogenLike.IsEmpty());
    EXPECT_TRUE(query->m_asLinkNodes.IsEmpty());
    EXPECT_TRUE(query->m_asIgnored.IsEmpty());
}

TEST_F(AbasQueryTest, BondAtLinkNodeMustBeSingle)
{
    auto mol = MolFromLine("CCCC=C");
    mol->ConvertToQueryAtom(3)->SetRepeatCount(1, 2);
    mol->Modified();
    try {
        Prepare(*mol, m_options);
        FAIL() << "no error";
    } catch (const vrErr2& e) {
        EXPECT_EQ(2167, e.GetErr()->GetCode());
        EXPECT_NE(std::string::npos,
                  e.GetErr()->GetText().find("Bonds to link nodes must be plain single bonds (bond 3)"));
    }
    mol->ConvertToQueryBond(3);  // a query bond is left to the matcher
    mol->Modified();
    EXPECT_NO_THROW(Prepare(*mol, m_options));
}

TEST_F(AbasQueryTest, HydrogenCountRanges)
{
    const vrSearchOptions full(true);
    vrSearchOptions tautomeric = full;
    tautomeric.m_flags |= vrSearchOptions::m_fTautomeric;
    auto implicitOnly = MolFromLine("CC");
    auto oneDrawn = MolFromLine("C([H])C");
    EXPECT_EQ((std::pair<int, int>{3, 3}), Prepare(*implicitOnly, full)->m_hCountRanges[0]);
    EXPECT_EQ((std::pair<int, int>{3, 4}), Prepare(*oneDrawn, full)->m_hCountRanges[0]);
    EXPECT_EQ((std::pair<int, int>{0, 1000}), Prepare(*oneDrawn, tautomeric)->m_hCountRanges[0]);
    EXPECT_EQ((std::pair<int, int>{1, 1000}), Prepare(*oneDrawn, m_options)->m_hCountRanges[0]);

    // A query atom's own range, widened to its drawn hydrogens; not used under bit 4.
    oneDrawn->ConvertToQueryAtom(0)->SetHCount(0, 0);
    oneDrawn->Modified();
    EXPECT_EQ((std::pair<int, int>{1, 1}), Prepare(*oneDrawn, m_options)->m_hCountRanges[0]);
    vrSearchOptions asDrawn = m_options;
    asDrawn.m_flags |= vrSearchOptions::m_fIgnoreQueryFeatures;
    EXPECT_EQ((std::pair<int, int>{1, 1000}), Prepare(*oneDrawn, asDrawn)->m_hCountRanges[0]);
}

TEST_F(AbasQueryTest, BondMasks)
{
    auto mol = MolFromLine("C1=CC=CC=C1CC=CC#C");
    mol->GetBond(7)->SetCode(vrBondCodes::Any);
    vrQueryBond* list = mol->ConvertToQueryBond(9);
    list->SetCode(vrBondCodes::List);
    vrSet codes;
    codes.SetMem(1);
    codes.SetMem(2);
    list->SetFlexType(codes);
    mol->Modified();
    auto query = Prepare(*mol, m_options);
    const std::vector<unsigned> expected{0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x2, 0xFFFF, 0x4, 0x6, 0x8};
    EXPECT_EQ(expected, query->m_bondTypeMasks);
    EXPECT_EQ("7 9", AbasQueryMembers(query->m_bsAnyOrList));
}

TEST_F(AbasQueryTest, AtomAndFragmentPriorities)
{
    // A charged carbon starts its fragment.
    auto charged = MolFromLine("CC[C-]C");
    EXPECT_EQ(2, Path(*charged)->m_fragPriorities[0].m_origin);

    // Three atom types before a larger fragment of two.
    auto frags = MolFromLine("CCCCO.CNO");
    auto query = Path(*frags);
    ASSERT_EQ(2u, query->m_fragPriorities.size());
    EXPECT_EQ(7, query->m_fragPriorities[0].m_origin);  // its oxygen
    EXPECT_EQ(1, query->m_atomFragOrdinals[0]);
    EXPECT_EQ(0, query->m_atomFragOrdinals[5]);

    // Without prioritization only reaction centres and generic atoms order atoms.
    AtomPriorityDescription a(*Prepare(*charged, m_options), 2, false, *query->GetSymmetry(), m_options);
    AtomPriorityDescription b = a;
    b.m_charged = false;
    EXPECT_TRUE(a < b);
    vrSearchOptions::m_fDisableAbasPrioritization = true;
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    b.m_genericOrLinkNode = true;
    EXPECT_TRUE(a < b);
    vrSearchOptions::m_fDisableAbasPrioritization = false;
}

TEST_F(AbasQueryTest, ChainAndRingPaths)
{
    auto chainMol = MolFromLine("NCC");
    auto chain = Path(*chainMol);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), chain->m_pathQueryAtoms);
    EXPECT_EQ((std::vector<int>{-1, 0, 1}), chain->m_pathParents);
    EXPECT_EQ(2, chain->m_numSteps);
    EXPECT_EQ((std::vector<std::pair<int, int>>(3, {-1, -2})), chain->m_checkpointRanges);

    auto benzeneMol = MolFromLine("C1=CC=CC=C1");
    auto benzene = Path(*benzeneMol);
    ASSERT_EQ(7, benzene->m_numPositions);
    EXPECT_EQ(benzene->m_pathQueryAtoms[0], benzene->m_pathQueryAtoms[6]);
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1, -1, -1, 0}), benzene->m_pathRingClosures);
    ASSERT_EQ(6, benzene->m_numSteps);
    const int closing = benzene->m_stepQueryBonds[5];
    const int a1 = benzene->GetAtm1(closing), a2 = benzene->GetAtm2(closing);
    EXPECT_TRUE((a1 == benzene->m_pathQueryAtoms[5] && a2 == benzene->m_pathQueryAtoms[0]) ||
                (a2 == benzene->m_pathQueryAtoms[5] && a1 == benzene->m_pathQueryAtoms[0]));

    // From the ring carbon the path stays in the ring although the nitrogen ranks higher.
    auto ringMol = MolFromLine("OC1(N)CCCCC1");
    auto ring = Path(*ringMol);
    ASSERT_EQ(0, ring->m_pathQueryAtoms[0]);
    EXPECT_EQ(1, ring->m_pathQueryAtoms[1]);
    EXPECT_NE(2, ring->m_pathQueryAtoms[2]);
}

TEST_F(AbasQueryTest, IgnoredLinkNodeSplitsAFragmentIntoAJump)
{
    auto mol = MolFromLine("CCNCC");
    mol->ConvertToQueryAtom(2)->SetRepeatCount(1, 3);
    mol->Modified();
    auto query = Path(*mol);
    ASSERT_EQ(4, query->m_numPositions);
    EXPECT_EQ((std::vector<int>{-1, 0, -1, 2}), query->m_pathParents);
    EXPECT_EQ(-1, query->m_stepQueryBonds[1]);
    ASSERT_EQ(1u, query->m_checkpoints.size());
    EXPECT_EQ(3, query->m_checkpoints[0].m_position);
    EXPECT_EQ(AbasQuery::CheckpointInfo::kLinkNode, query->m_checkpoints[0].m_kind);
    EXPECT_EQ(2, query->m_checkpoints[0].m_index);
    EXPECT_EQ((std::pair<int, int>{0, 0}), query->m_checkpointRanges[3]);
}

TEST_F(AbasQueryTest, StereoCheckpoints)
{
    // Four heavy neighbours: complete with the third placed bond (Cl, C, F, then N).
    auto centreMol = MolFromLine("NC(O)(F)Cl");
    auto centre = Path(*centreMol, vrMakeSet(1, 1));
    EXPECT_EQ((std::vector<int>{4, 1, 3, 0, 2}), centre->m_pathQueryAtoms);
    ASSERT_EQ(1u, centre->m_checkpoints.size());
    EXPECT_EQ(3, centre->m_checkpoints[0].m_position);
    EXPECT_EQ(1, centre->m_checkpoints[0].m_index);

    // Two heavy neighbours and an ignorable hydrogen: complete with the second heavy bond.
    auto withHMol = MolFromLine("NC([H])O");
    auto withH = Path(*withHMol, vrMakeSet(1, 1));
    ASSERT_EQ(1u, withH->m_checkpoints.size());
    EXPECT_EQ(2, withH->m_checkpoints[0].m_position);

    // A drawn trans double bond: complete once one substituent of each end is placed.
    auto butene = Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
    const vrSet db = vrMakeSet(1, 1);
    auto query = Path(*butene, vrSet(), db);
    ASSERT_EQ(1u, query->m_dbModels.size());
    ASSERT_EQ(1u, query->m_checkpoints.size());
    EXPECT_EQ(AbasQuery::CheckpointInfo::kDoubleBond, query->m_checkpoints[0].m_kind);
    EXPECT_EQ(3, query->m_checkpoints[0].m_position);
    EXPECT_EQ("0 2", AbasQueryMembers(query->m_bsStereoLigands));
}

}  // namespace
