// Wedge assignment: marks drawn for given configurations, marks already there, open centres,
// and the round trip (marks stripped, drawn again from the perceived codes, same codes).

#include "vrSetBondMarks.h"

#include "vrCanonicalTestSupport.h"
#include "vrGraphicalStereo.h"
#include "vrMolBuilder.h"
#include "vrProjectionFixture.h"
#include "vrStereo.h"
#include "vrStereoCIPTestSupport.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetry.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

using namespace vrStereoCodes;
using namespace vrGStereo;

namespace {

class BondMarksTest : public ::testing::Test {
protected:
    CodePerceptionsInstalled m_installed;
    PerceptionSettingsGuard m_settings;
};

std::vector<vrStereoCodeNG> Codes(const vrMolecule& mol)
{
    std::vector<vrStereoCodeNG> codes;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrStereoCode c = mol.GetStereo()->Atoms().GetCode(a);
        codes.push_back(c == Unperceived ? vrStereoCodesNG::NoValue : c);
    }
    return codes;
}

void StripMarks(vrMolecule& mol)
{
    for (int b = 0; b < mol.GetNB(); ++b)
        mol.GetBond(b)->SetGStereo(NoStereo);
    mol.Modified();
}

std::vector<int> MarkedBonds(const vrMolecule& mol)
{
    std::vector<int> marked;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (mol.GetBond(b)->GetGStereo() != NoStereo)
            marked.push_back(b);
    return marked;
}

// Strips the marks of a drawing and draws them again from its perceived codes; the number of
// centres whose code came back different. Stripped, a pseudoasymmetric centre is no stereocentre
// to the perception (it becomes one only once its neighbours are drawn), so its requested code
// is drawn as for an incapable centre prepared like a capable one, as a caller with known codes
// does.
int RoundTrip(vrMolecule& mol, int& centres)
{
    const std::vector<vrStereoCodeNG> before = Codes(mol);
    const CIPLabels labels = LabelsOf(*EditorCIP(mol), mol);
    StripMarks(mol);
    vrSetBondMarks(mol, nullptr, kvrBondMarksPrepareIncapable, &before, nullptr, nullptr, nullptr, 0);
    int wrong = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (before[static_cast<size_t>(a)] != P1 && before[static_cast<size_t>(a)] != P2)
            continue;
        ++centres;
        if (mol.GetStereo()->Atoms().GetCode(a) != before[static_cast<size_t>(a)]) {
            ADD_FAILURE() << "atom " << a;
            ++wrong;
        }
    }
    EXPECT_EQ(labels, LabelsOf(*EditorCIP(mol), mol));
    return wrong;
}

// A carbon (0) with its substituents at the given directions (degrees): F, Cl, Br, I in turn.
std::unique_ptr<vrMolecule> Centre(std::initializer_list<double> directions)
{
    std::vector<DrawnAtom> atoms = {{6, 0, 0}};
    std::vector<DrawnBond> bonds;
    const int elements[] = {9, 17, 35, 53};
    int i = 0;
    for (double d : directions) {
        atoms.push_back({elements[i], std::cos(d * std::numbers::pi / 180), std::sin(d * std::numbers::pi / 180)});
        bonds.push_back({0, ++i});
    }
    return Drawn(atoms, bonds);
}

}  // namespace

TEST_F(BondMarksTest, DrawingsRedrawnFromTheirCodesKeepThem)
{
    int centres = 0, wrong = 0;
    for (const auto& record : LoadFixture("cip_smiles.json")) {
        SCOPED_TRACE(record.at("name").get<std::string>());
        std::unique_ptr<vrMolecule> mol = DrawingFromJson(record);
        EXPECT_EQ(ReferenceLabels(record.at("labels")).atoms, LabelsOf(*EditorCIP(*mol), *mol).atoms);
        wrong += RoundTrip(*mol, centres);
    }
    for (const char* set : {"stereo_cdk2.json", "stereo_smiles.json"}) {
        std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + set);
        ASSERT_TRUE(in);
        for (const auto& record : nlohmann::json::parse(in)) {
            SCOPED_TRACE(record.at("name").get<std::string>());
            std::unique_ptr<vrMolecule> mol = MoleculeFromJson(record);
            int i = 0;
            for (const auto& a : record.at("atoms"))
                mol->GetAtom(i++)->SetPos(vrPoint3D(a.at("x2").get<double>(), a.at("y2").get<double>(), 0.0));
            i = 0;
            for (const auto& b : record.at("bonds"))
                mol->GetBond(i++)->SetGStereo(b.at("drawn").get<int>());
            mol->Modified();
            wrong += RoundTrip(*mol, centres);
        }
    }
    EXPECT_GT(centres, 50);
    EXPECT_EQ(0, wrong);
}

TEST_F(BondMarksTest, ProjectionsRedrawnWithWedges)
{
    // The codes read from Haworth rings, Fischer chains and chairs, drawn as wedges on the same
    // layout and read with the projection recognisers off.
    const std::vector<ProjectionDrawing> read = LoadProjectionDrawings();
    vrGlob().m_perceiveHaworth = vrGlob().m_perceivePerspective = vrGlob().m_perceiveFischer = false;
    const std::vector<ProjectionDrawing> plain = LoadProjectionDrawings();
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(read[i].name);
        const std::vector<vrStereoCodeNG> codes = Codes(*read[i].projection);
        vrMolecule& mol = *plain[i].projection;
        vrSetBondMarks(mol, nullptr, 0, &codes, nullptr, nullptr, nullptr, 0);
        for (const ProjectionCentre& c : read[i].centres) {
            ASSERT_TRUE(codes[static_cast<size_t>(c.atom)] == P1 || codes[static_cast<size_t>(c.atom)] == P2);
            EXPECT_EQ(codes[static_cast<size_t>(c.atom)], mol.GetStereo()->Atoms().GetCode(c.atom)) << c.atom;
        }
    }
}

TEST_F(BondMarksTest, CentresGetTheirMarksWhereTheGeometrySays)
{
    // Four substituents about 90 degrees apart: two opposite ones are marked.
    {
        auto mol = Centre({0, 88, 180, 272});
        const std::vector<vrStereoCodeNG> codes = {P1, 0, 0, 0, 0};
        EXPECT_TRUE(vrSetBondMarks(*mol, nullptr, 0, &codes, nullptr, nullptr, nullptr, 0));
        const std::vector<int> marked = MarkedBonds(*mol);
        ASSERT_EQ(2u, marked.size());
        EXPECT_EQ(2, marked[1] - marked[0]);
        EXPECT_EQ(P1, mol->GetStereo()->Atoms().GetCode(0));
        for (int b : marked)
            EXPECT_EQ(0, mol->GetBond(b)->GetAtom1());
    }
    // One narrow gap: its two substituents are marked.
    {
        auto mol = Centre({80, 130, 240, 330});
        const std::vector<vrStereoCodeNG> codes = {P2, 0, 0, 0, 0};
        vrSetBondMarks(*mol, nullptr, 0, &codes, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ((std::vector<int>{0, 1}), MarkedBonds(*mol));
        EXPECT_EQ(P2, mol->GetStereo()->Atoms().GetCode(0));
    }
    // Three substituents spread evenly: one mark on the best-scoring bond (fluorine).
    {
        auto mol = Centre({90, 210, 330});
        const std::vector<vrStereoCodeNG> codes = {P1, 0, 0, 0};
        vrSetBondMarks(*mol, nullptr, 0, &codes, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ((std::vector<int>{0}), MarkedBonds(*mol));
        EXPECT_EQ(P1, mol->GetStereo()->Atoms().GetCode(0));
    }
}

TEST_F(BondMarksTest, MarksAlreadyDrawn)
{
    // A wedge that says what the chosen mark would say stays with option bit 2 even off the
    // best-scoring bond; without it the mark moves to the fluorine.
    auto wedgedOnBromine = [] {
        auto mol = Centre({90, 210, 330});
        mol->GetBond(2)->SetGStereo(Up, 0);
        mol->Modified();
        return mol;
    };
    for (unsigned options : {0u, unsigned(kvrBondMarksKeepAgreeing)}) {
        SCOPED_TRACE(options);
        auto mol = wedgedOnBromine();
        const std::vector<vrStereoCodeNG> codes = Codes(*mol);
        ASSERT_TRUE(codes[0] == P1 || codes[0] == P2);
        vrSetBondMarks(*mol, nullptr, options, &codes, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ((std::vector<int>{options ? 2 : 0}), MarkedBonds(*mol));
        EXPECT_EQ(codes[0], mol->GetStereo()->Atoms().GetCode(0));
    }

    // A schematic dash is not cleared, and its bond is the last choice for a mark.
    auto dashed = Centre({90, 210, 330});
    dashed->GetBond(0)->SetGStereo(SchematicDash);
    dashed->Modified();
    const std::vector<vrStereoCodeNG> codes = {P2, 0, 0, 0};
    vrSetBondMarks(*dashed, nullptr, 0, &codes, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(SchematicDash, dashed->GetBond(0)->GetGStereo());
    EXPECT_EQ((std::vector<int>{0, 1}), MarkedBonds(*dashed));
}

TEST_F(BondMarksTest, ShiftingAMarkOffABond)
{
    auto mol = Centre({90, 210, 330});
    mol->GetBond(0)->SetGStereo(Up, 0);
    mol->Modified();
    const vrStereoCode code = mol->GetStereo()->Atoms().GetCode(0);
    ASSERT_TRUE(code == P1 || code == P2);
    EXPECT_TRUE(vrShiftStereoMarkAwayFromBond(*mol, 0, false));
    EXPECT_EQ(NoStereo, mol->GetBond(0)->GetGStereo());
    EXPECT_EQ(1u, MarkedBonds(*mol).size());
    EXPECT_EQ(code, mol->GetStereo()->Atoms().GetCode(0));

    // Nothing to shift: no mark, a wavy mark, a double bond, no such bond.
    auto plain = Centre({90, 210, 330});
    EXPECT_FALSE(vrShiftStereoMarkAwayFromBond(*plain, 0, false));
    plain->GetBond(1)->SetGStereo(Either);
    EXPECT_FALSE(vrShiftStereoMarkAwayFromBond(*plain, 1, false));
    auto ene = Drawn({{6, 0, 0}, {6, 1, 0}, {9, -0.5, 0.8}}, {{0, 1, 2, Up}, {0, 2}});
    EXPECT_FALSE(vrShiftStereoMarkAwayFromBond(*ene, 0, false));
    EXPECT_FALSE(vrShiftStereoMarkAwayFromBond(*ene, 7, false));
    EXPECT_FALSE(vrShiftStereoMarkAwayFromBond(*ene, -1, false));
}

TEST_F(BondMarksTest, OpenCentresGetAWavyBond)
{
    // Without a reason to show it, an open centre stays plain.
    auto quiet = Centre({0, 88, 180, 272});
    const std::vector<vrStereoCodeNG> open = {vrStereoCodesNG::Unspecified, 0, 0, 0, 0};
    EXPECT_FALSE(vrSetBondMarks(*quiet, nullptr, 0, &open, nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(MarkedBonds(*quiet).empty());

    // Requested codes that stop short count as the perceived ones.
    const std::vector<vrStereoCodeNG> none;
    EXPECT_FALSE(vrSetBondMarks(*quiet, nullptr, 0, &none, nullptr, nullptr, nullptr, 0));

    // With option bit 4 the best-scoring bond (fluorine) turns wavy; the centre reads open.
    auto mol = Centre({0, 88, 180, 272});
    EXPECT_TRUE(vrSetBondMarks(*mol, nullptr, kvrBondMarksAlwaysWavy, &open, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ((std::vector<int>{0}), MarkedBonds(*mol));
    EXPECT_EQ(Either, mol->GetBond(0)->GetGStereo());
    EXPECT_EQ(Unspecified, mol->GetStereo()->Atoms().GetCode(0));
}

TEST_F(BondMarksTest, AnOpenCentreWhoseBondsAreAllMarkedSaysSoInItsCode)
{
    // The centre 0 (F, Cl, and the open centre 3 with Br and I) is the only target; with the
    // bonds to F and Cl avoided its mark goes on the bond to 3, the only candidate of 3.
    auto mol = Drawn({{6, 0, 0}, {9, -0.5, 0.87}, {17, -0.5, -0.87}, {6, 1, 0}, {35, 1.5, 0.87}, {53, 1.5, -0.87}},
                     {{0, 1}, {0, 2}, {0, 3}, {3, 4}, {3, 5}});
    ASSERT_EQ(Unspecified, mol->GetStereo()->Atoms().GetCode(3));
    const vrSet targets = MakeSet(6, {0});
    const vrSet avoided = MakeSet(5, {0, 1});
    const std::vector<vrStereoCodeNG> codes = {P1, 0, 0, 0, 0, 0};
    EXPECT_TRUE(vrSetBondMarks(*mol, &targets, 0, &codes, nullptr, &avoided, nullptr, 0));
    EXPECT_EQ((std::vector<int>{2}), MarkedBonds(*mol));
    EXPECT_EQ(vrStereoCodesNG::Unspecified, mol->GetAtom(3)->GetFlags().GetStereoNG());
    EXPECT_EQ(P1, mol->GetStereo()->Atoms().GetCode(0));
}

TEST_F(BondMarksTest, AlleneMarksGoOnItsFirstEnd)
{
    // Cl and Br on atom 0, F and I on atom 2; a wedge on the F gives the axis its code.
    auto mol =
        Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}, {9, 2.5, 0.87}, {53, 2.5, -0.87}},
              {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5, 1, Up}, {2, 6}});
    const std::vector<vrStereoCodeNG> codes = Codes(*mol);
    ASSERT_TRUE(codes[1] == P1 || codes[1] == P2);
    StripMarks(*mol);
    vrSetBondMarks(*mol, nullptr, 0, &codes, nullptr, nullptr, nullptr, 0);
    const vrStereoModel_Tet* model = mol->GetGraphicalStereo()->GetTetModelForAtom(1);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ((std::vector<int>{std::min(model->GetBond(0), model->GetBond(1)),
                                std::max(model->GetBond(0), model->GetBond(1))}),
              MarkedBonds(*mol));
    EXPECT_EQ(codes[1], mol->GetStereo()->Atoms().GetCode(1));
}
