// The chemistry that drawing reads from a structure's own core molecule, through the program's
// graphics provider: the side of a fused ring's double bond and the tetrahedral centres, which
// the exchange tree written from the drawing carries to the line notations.

#include "GraphicObjectServices.h"

#include "AnalysisServices.h"
#include "AtomGeometry.h"
#include "AtomTestKit.h"
#include "TextObjectServices.h"
#include "ViewServices.h"
#include "ZVXWriter.h"
#include "ZvSelection.h"
#include "vrStartup.h"

#include "ZVXDocument.h"
#include "ffLineNotation.h"
#include "ffWriteInChI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace testbed;

namespace {

struct GroupChemistry : AtomPageTest {
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    GroupChemistry()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
        InstallAnalysisServices();
    }
    ~GroupChemistry() override
    {
        ZvServices::Analysis().Install(nullptr);
        ZvServices::Graphics().Install(previous);
    }
    ZVAtom* Next(const ZVAtom* from, double degrees, ZVGroupLikeThing* group)
    {
        const double turn = mirror * degrees * std::numbers::pi / 180.0;
        const ZVObject::Point at = from->GetPos();
        return AtomAt(at.x + 600 * std::cos(turn), at.y + 600 * std::sin(turn), group);
    }

    // 3-methylhexane, the methyl wedged from the centre; the centre and its wedge.
    std::pair<ZVAtom*, ZVBond*> WedgedMethylhexane()
    {
        ZVAtom* centre = AtomAt(0, 0);
        ZVGroupLikeThing* structure = centre->GetOwnGroup();
        ZVBond* wedge = Bond(centre, Next(centre, -90, structure), 1, 4);
        ZVAtom* ethyl = Next(centre, 150, structure);
        Bond(centre, ethyl);
        Bond(ethyl, Next(ethyl, 210, structure));
        ZVAtom* propyl = Next(centre, 30, structure);
        Bond(centre, propyl);
        ZVAtom* propyl2 = Next(propyl, -30, structure);
        Bond(propyl, propyl2);
        Bond(propyl2, Next(propyl2, 30, structure));
        return {centre, wedge};
    }

    std::shared_ptr<ZvGraphicService> previous;
    double mirror = 1;  // -1 draws the mirror image
};

TEST_F(GroupChemistry, AFusionBondsSecondLineGoesIntoTheRingWithMoreDoubleBonds)
{
    // Two hexagons sharing a-b; the lower one has a double bond away from the fusion atoms, so
    // the drawn neighbours alone (all single) would put the line on the left.
    ZVAtom* a = AtomAt(0, 0);
    ZVGroupLikeThing* structure = a->GetOwnGroup();
    ZVAtom* b = AtomAt(600, 0, structure);
    ZVBond* fusion = Bond(a, b, 2, 0);
    for (const double turn : {60.0, -60.0}) {
        std::vector<ZVAtom*> ring{b};
        for (int k = 1; k < 5; ++k)
            ring.push_back(Next(ring.back(), turn * k, structure));
        ring.push_back(a);
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
            Bond(ring[i], ring[i + 1], turn > 0 && i == 2 ? 2 : 1);
    }
    fusion->Invalidate();
    fusion->Validate();
    EXPECT_EQ(fusion->GetType() & 3, 1);
    EXPECT_NE(structure->GetVrMolecule(), nullptr);
}

TEST_F(GroupChemistry, AWedgedCentreIsTetrahedralInTheStructuresMolecule)
{
    const auto [centre, wedge] = WedgedMethylhexane();
    std::vector<const ZVBond*> ordered;
    EXPECT_EQ(GetAtomGeometry(centre, ordered), kZVXAtomGeometry_Tetrahedral);
    EXPECT_NE(std::find(ordered.begin(), ordered.end(), wedge), ordered.end());
    EXPECT_EQ(ordered.size(), 4u);
}

TEST_F(GroupChemistry, TheWrittenTreeGivesTheCentresConfigurationToTheLineNotations)
{
    InstallDocumentWriter();
    InstallTextLayoutServices();
    InstallTextObjectServices();
    std::vector<std::string> written;
    for (const double side : {1.0, -1.0}) {
        mirror = side;
        page.KillAllObjects();
        WedgedMethylhexane();
        std::unique_ptr<ZVXDocument> tree;
        ASSERT_EQ(WriteZVX(page.AllObjects(), tree, kZVXWriteSelection), 0);
        // The SMILES written from the tree names the configuration that the drawing's wedge gives
        // the InChI, which reads the wedge and the coordinates itself.
        const std::string smiles = LineNotationMol(tree.get()).AsSMILES(false, nullptr);
        EXPECT_NE(smiles.find('@'), std::string::npos) << smiles;
        const std::unique_ptr<ZVXDocument> read = LineNotationMol(smiles, SMILES).MakeDocument();
        ASSERT_TRUE(read);
        EXPECT_EQ(GetInChI(read.get()), GetInChI(tree.get())) << smiles;
        written.push_back(smiles);
    }
    EXPECT_NE(written[0], written[1]);
}

}  // namespace
