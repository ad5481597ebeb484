// Molecules of 3D sets read twice: from their coordinates, and from a 2D drawing whose wedges
// and hashes the reference toolkit chose to express those coordinates. The readings must agree
// on every centre and stereogenic double bond the toolkit found; a drawing may only be found
// unreadable (one quinine bridgehead wedged at 184 degrees from its neighbours), and rarely.

#include "vrGraphicalStereo.h"
#include "vrJsonMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrRingTestSupport.h"
#include "vrServices.h"

#include <gtest/gtest.h>

#include <fstream>

// Each record yields two molecules with the same atom and bond numbering, one keeping the
// coordinates it was loaded with, the other flattened to its 2D drawing and marks. Graphical
// stereo is perceived on both, and the codes are compared at the atoms and bonds the record lists.
// Totals gathered across both sets are checked last, so the limit on ambiguous drawings applies to
// the pool, not to a single molecule.
TEST(vrStereoFixtures, DrawingAndCoordinatesGiveOneConfiguration)
{
    RingPerceptionInstalled rings;
    // Installing nullptr hands back the factory in place, kept here so that the end of the test
    // can reinstall it.
    auto aromaticity = vrServices::Aromaticity().Install(nullptr);
    auto drawnStereo = vrServices::GraphicalStereo().Install(nullptr);
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();

    vrEnsureElementTable();
    int centres = 0, doubleBonds = 0, ambiguous = 0;
    int seen[3] = {0, 0, 0};  // by code, so that both parities are met
    std::vector<nlohmann::json> records;
    for (const char* set : {"stereo_cdk2.json", "stereo_smiles.json"}) {
        std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + set);
        ASSERT_TRUE(in);
        for (const auto& record : nlohmann::json::parse(in))
            records.push_back(record);
    }
    for (const auto& record : records) {
        SCOPED_TRACE(record.at("name").get<std::string>());
        std::unique_ptr<vrMolecule> solid = MoleculeFromJson(record);
        // Copying keeps the indices, so one index from the record addresses the same atom or bond
        // in both molecules.
        vrMolecule drawing(*solid);
        int i = 0;
        for (const auto& a : record.at("atoms"))
            drawing.GetAtom(i++)->SetPos(vrPoint3D(a.at("x2").get<double>(), a.at("y2").get<double>(), 0.0));
        i = 0;
        for (const auto& b : record.at("bonds"))
            drawing.GetBond(i++)->SetGStereo(b.at("drawn").get<int>());
        // Positions and marks were changed through the atoms and bonds themselves; this announces
        // it before stereo is first asked of the drawing.
        drawing.Modified();

        const vrGraphicalStereo& fromSolid = *solid->GetGraphicalStereo();
        const vrGraphicalStereo& fromDrawing = *drawing.GetGraphicalStereo();
        for (int atom : record.at("rdkit").at("centres").get<std::vector<int>>()) {
            SCOPED_TRACE(atom);
            const vrStereoCode c = fromSolid.Atoms().GetCode(atom);
            // Without this check, two readings that both came out Unspecified would count as
            // agreement.
            EXPECT_TRUE(c == vrStereoCodes::P1 || c == vrStereoCodes::P2);
            const vrStereoCode drawn = fromDrawing.Atoms().GetCode(atom);
            // Unspecified alone is not excused: the atom must also be in the ambiguous set,
            // otherwise the comparison below fails.
            if (drawn == vrStereoCodes::Unspecified && fromDrawing.GetAmbiguousAtoms().IsMem(atom))
                ++ambiguous;  // the rules may find a drawing unreadable, never contradicting
            else
                EXPECT_EQ(c, drawn);
            ++seen[c == vrStereoCodes::P2 ? 2 : 1];
            ++centres;
        }
        for (int bond : record.at("rdkit").at("doubleBonds").get<std::vector<int>>()) {
            SCOPED_TRACE(bond);
            const vrStereoCode c = fromSolid.Bonds().GetCode(bond);
            EXPECT_TRUE(c == vrStereoCodes::P1 || c == vrStereoCodes::P2);
            // Double bonds get no allowance for ambiguity.
            EXPECT_EQ(c, fromDrawing.Bonds().GetCode(bond));
            ++seen[c == vrStereoCodes::P2 ? 2 : 1];
            ++doubleBonds;
        }
    }
    // Empty record lists would pass every comparison above, so some of each kind must have been
    // met.
    EXPECT_GT(centres, 0);
    EXPECT_GT(doubleBonds, 0);
    // At most one centre in twenty: with 40 centres, 2 ambiguous ones pass (40 <= 40) and 3 fail
    // (60 > 40).
    EXPECT_LE(ambiguous * 20, centres);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);

    vrServices::Aromaticity().Install(aromaticity);
    vrServices::GraphicalStereo().Install(drawnStereo);
}

TEST(vrStereoFixtures, EveryAtomAndBondOfRealMoleculesIsAnalysed)
{
    RingPerceptionInstalled rings;
    auto aromaticity = vrServices::Aromaticity().Install(nullptr);
    auto drawnStereo = vrServices::GraphicalStereo().Install(nullptr);
    vrInstallAromaticityPerception();
    vrInstallDrawnStereoPerception();
    for (const char* set : {"rings_first200.json", "rings_cdk2.json", "rings_smiles.json"}) {
        for (const JsonMolecule& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + set)) {
            SCOPED_TRACE(std::string(set) + " " + m.name);
            const vrGraphicalStereo& gs = *m.mol->GetGraphicalStereo();
            for (int a = 0; a < m.mol->GetNA(); ++a)
                ASSERT_LT(gs.Atoms().GetCode(a), vrStereoCodes::Unperceived) << a;
            for (int b = 0; b < m.mol->GetNB(); ++b)
                ASSERT_LT(gs.Bonds().GetCode(b), vrStereoCodes::Unperceived) << b;
            // An atom in two sets is counted once in the union, so the total proves that none is
            // left out but not that the sets are disjoint; hence the separate check on specified
            // against unspecified.
            vrSet all = gs.Atoms().m_specified | gs.Atoms().m_unspecified | gs.Atoms().m_incapable;
            EXPECT_EQ(m.mol->GetNA(), all.CountTotalBits());
            EXPECT_FALSE(gs.Atoms().m_specified.Intersects(gs.Atoms().m_unspecified));
        }
    }
    vrServices::Aromaticity().Install(aromaticity);
    vrServices::GraphicalStereo().Install(drawnStereo);
}
