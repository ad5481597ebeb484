#include "vrTopologicalIndices.h"

#include "vrRingTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

double Area(const vrMolecule& mol)
{
    vrTopologicalIndices indices(mol, 0);
    return indices.PolarSurfaceArea();
}

TEST(PolarSurfaceAreaTest, Molecules)
{
    vrEnsureElementTable();
    RingPerceptionInstalled rings;
    const struct {
        const char* line;
        double area;
    } cases[] = {
        {"CCO", 20.23},  // ethanol
        {"[CH3][CH2][OH]", 20.23},  // ethanol, every hydrogen drawn
        {"CC(=O)C", 17.07},  // acetone
        {"COC", 9.23},  // dimethyl ether
        {"C1CO1", 12.53},  // oxirane
        {"CN", 26.02},  // methylamine
        {"CC#N", 23.79},  // acetonitrile
        {"C1CN1", 21.94},  // aziridine
        {"CCN(CC)CC", 3.24},  // triethylamine
        {"O", 31.5},  // water: no row, the fallback
        {"[NH4+]", 36.5},  // ammonium: the fallback
        {"c1ccncc1", 12.89},  // pyridine with delocalized ring bonds
        {"C1=CC=NC=C1", 12.36},  // pyridine with alternating bonds
        {"CCCC", 0},  // no nitrogen or oxygen
        {"c1ccccc1[N+](=O)[O-]", 51.81},  // nitro group read as neutral N(=O)=O
        {"C[N+](C)(C)[O-]", 23.06},  // N-oxide: no row for the neutral reading, 0
        {"C[O+](C)C", 28.5 - 25.8},  // oxonium: the fallback
    };
    for (const auto& c : cases) {
        auto mol = MolFromLine(c.line);
        EXPECT_NEAR(c.area, Area(*mol), 1e-9) << c.line;
    }
}

TEST(PolarSurfaceAreaTest, StoichiometryCountsAFragmentAgain)
{
    vrEnsureElementTable();
    RingPerceptionInstalled rings;
    auto mol = MolFromLine("CC(=O)[O-].[Ca+2]");
    auto* twice = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    twice->GetAtoms() = MakeSet(mol->GetNA(), {0, 1, 2, 3});
    twice->GetBonds() = MakeSet(mol->GetNB(), {0, 1, 2});
    twice->SetCount(2);
    mol->AddProperty(twice);
    mol->Modified();
    EXPECT_NEAR(2 * (17.07 + 23.06), Area(*mol), 1e-9);
}

}  // namespace
