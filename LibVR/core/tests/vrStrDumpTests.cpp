#include "vrStrDump.h"

#include "vrFinalStereoTestSupport.h"
#include "vrFormula.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrStereo.h"
#include "vrStereoTestSupport.h"
#include "vrStubReaction.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(StrDumpTest, FloatTexts)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100000, "1.00E+5"}, {0.25, "0.25"},       {2, "2."},     {0, "0."}, {1.5, "1.5"}, {-12.5, "-12.5"},
        {10000, "10000."},   {0.00001, "1.00E-5"}, {1e-11, "0."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FloatStringWithoutTrailingZeroes(c.value)) << c.value;
}

TEST(StrDumpTest, RotatingXorHash)
{
    EXPECT_EQ(0x840C4062u, vrHash32_RotatingXOR("abc", 3, 0));
    EXPECT_EQ(0x4062u, vrHash32_RotatingXOR("abc", 3, 0x10000));
    EXPECT_EQ(0x64636261u, vrHash32_RotatingXOR("abcd", 4, 0));
    EXPECT_EQ(0u, vrHash32_RotatingXOR("abcd", 0, 0));
    // Words are read little-endian whatever the alignment.
    const char shifted[] = "xabcd";
    EXPECT_EQ(0x64636261u, vrHash32_RotatingXOR(shifted + 1, 4, 0));
}

TEST(StrDumpTest, ExplanationOncePerProcess)
{
    CaptureVrOut out;
    EXPECT_TRUE(vrStrDump_ShowMasterHeader(0));
    EXPECT_EQ("", out.Text());
    EXPECT_TRUE(vrStrDump_ShowMasterHeader(4));
    const std::string first = out.Text();
    EXPECT_EQ(0u, first.find("Explanation of the following table:\n"));
    EXPECT_NE(std::string::npos, first.find("\n\t\t<space><bd order><at#>("));
    EXPECT_EQ("stereo\n\n", first.substr(first.size() - 8));
    EXPECT_TRUE(vrStrDump_ShowMasterHeader(4));
    EXPECT_EQ(first, out.Text());

    gvrStrDump_Disabled = true;
    EXPECT_FALSE(vrStrDump_ShowMasterHeader(4));
    gvrStrDump_Disabled = false;
}

TEST(StrDumpTest, QueryAtomTexts)
{
    vrEnsureElementTable();
    vrQueryAtom ring(6);
    ring.SetRingBondCount(2, 2);
    EXPECT_EQ("<Ring bond count = 2-2(simple ring)>", vrDescribeQueryAtom(ring, false, true));
    EXPECT_EQ("<R2-2>", vrDescribeQueryAtom(ring, true, true));
    EXPECT_EQ("", vrDescribeQueryAtom(vrQueryAtom(6), false, true));

    vrQueryAtom list(221);
    vrSet types(vrQueryAtom::kFlexTypeSize);
    types.SetMem(7);
    types.SetMem(8);
    list.SetFlexType(types);
    list.SetRepeatCount(1, 3);
    list.SetUnsaturation(vrQueryAtom::kUnsatAromatic);
    list.SetHCount(0, 1);
    list.SetSubstituentCount(2, 2);
    list.SetSubstituentCountKind(vrQueryAtom::kSubstUpTo);
    EXPECT_EQ("<Elms = N,O><Link node range = 1-3><Unsat = Arom><Impl_H range = 0-1><Substit count = 2-2/Up To>",
              vrDescribeQueryAtom(list, false, true));
    EXPECT_EQ("<E N,O><Unsat Arom><Impl_H 0-1><#Sub= 2-2/Up To>", vrDescribeQueryAtom(list, true, false));
}

TEST(StrDumpTest, QueryBondTexts)
{
    vrQueryBond any;
    any.SetCode(0);
    EXPECT_EQ("{W}", vrDescribeQueryBond(any, true));
    any.SetTopology(vrQueryBond::kTopologyRing);
    EXPECT_EQ("{Any} <topology = Ring>", vrDescribeQueryBond(any, false));

    vrQueryBond list;
    list.SetCode(7);
    vrSet orders(8);
    orders.SetMem(1);
    orders.SetMem(2);
    list.SetFlexType(orders);
    EXPECT_EQ("{-=}", vrDescribeQueryBond(list, true));
    list.SetCode(1);
    list.SetTopology(vrQueryBond::kTopologyChain);
    EXPECT_EQ("<Chain>", vrDescribeQueryBond(list, true));
}

// Carbon 0, oxide 1 labelled with printf conversions, a query nitrogen 2 in one ring, slot 3 empty.
std::unique_ptr<vrMolecule> DumpFixture()
{
    auto mol = std::make_unique<vrMolecule>();
    mol->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol->AddAtom(vrMolecule::MakeAtom(8, 1.5, 0, 0));
    mol->GetAtom(1)->SetCharge(-1);
    mol->GetAtom(1)->SetLabel("%s%n");
    auto* query = new vrQueryAtom(7);
    query->SetRingBondCount(2, 2);
    query->SetPos({3, 0.75, 0});
    mol->AddAtom(query);
    mol->SetAtomListSize(4);
    mol->AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol->AddBond(vrMolecule::MakeBond(0, 2, 2));
    mol->SetName("probe");
    return mol;
}

TEST(StrDumpTest, MoleculeTable)
{
    vrEnsureElementTable();
    auto mol = DumpFixture();
    CaptureVrOut out;
    mol->Dump();
    const std::string text = out.Text();
    EXPECT_EQ(0u, text.find("$Start_Structure_Dump (version 4)\n  4 atoms,  2 bonds.\nName = \"probe\"\n"));
    EXPECT_NE(std::string::npos, text.find("Coords: X' = (X + 0.) * 10.; Y' = (Y + 0.) * 100.\n"));
    EXPECT_NE(std::string::npos, text.find("\nAtm Type RD  +   X'   Y'  Attachments\n  3  NULL\n"));
    EXPECT_NE(std::string::npos, text.find("\n  0               0    0 -1(0) =2(1)\n"));
    EXPECT_NE(std::string::npos, text.find("\n  1   O      -   15    0 -0(0) {Label=\"%s%n\"}\n"));
    EXPECT_NE(std::string::npos,
              text.find("\nq 2   N          30   75 =0(1) {Query props: <Ring bond count = 2-2(simple ring)>}\n"));
    EXPECT_NE(std::string::npos, text.find("\n$End_Structure_Dump\n" + std::string(50, '-') + "\n"));
    // Dumping builds nothing.
    EXPECT_EQ(nullptr, mol->PeekAdjInfo());
    EXPECT_EQ(nullptr, mol->PeekValenceInfo());
}

TEST(StrDumpTest, FragmentsAndHydrogensOnceDerivedDataExist)
{
    vrEnsureElementTable();
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol.AddAtom(vrMolecule::MakeAtom(8, 5, 0, 0));
    mol.AddAtom(vrMolecule::MakeAtom(6, 1, 0, 0));
    mol.AddBond(vrMolecule::MakeBond(0, 2, 1));
    mol.Modified();
    mol.GetValenceInfo();
    CaptureVrOut out;
    mol.Dump(kvrDumpNoCoordinates, 5);
    EXPECT_NE(std::string::npos,
              out.Text().find("\nAtm Type RDH  Attachments\n"
                              "  0        3 -2(0)\n"
                              "  2        3 -0(0)\n" +
                              std::string(25, '-') +
                              "\n"
                              "  1   O    2\n"))
        << out.Text();
}

TEST(StrDumpTest, ColumnsFollowFlagsAndSize)
{
    vrEnsureElementTable();
    auto mol = DumpFixture();
    {
        CaptureVrOut out;
        mol->Dump(kvrDumpNoCoordinates | kvrDumpHash, 5);
        EXPECT_NE(std::string::npos, out.Text().find("\nAtm Type RD  +  Attachments\n"));
        EXPECT_EQ(std::string::npos, out.Text().find("Coords:"));
    }
    {
        CaptureVrOut out;
        mol->Dump(kvrDumpRawCoordinates | kvrDumpHash, 5);
        const double shown[3] = {1.5, 0, 0};
        char expected[64];
        std::snprintf(expected, sizeof expected, "     1.50      0.00 %04X  -0(0)",
                      vrHash32_RotatingXOR(shown, 24, 0x10000));
        EXPECT_NE(std::string::npos, out.Text().find(expected)) << out.Text();
        EXPECT_NE(std::string::npos, out.Text().find("     X         Y     Hash   Attachments"));
    }
    mol->SetAtomListSize(100);
    CaptureVrOut out;
    mol->Dump(kvrDumpNoCoordinates, 5);
    EXPECT_NE(std::string::npos, out.Text().find("\n Atm Type RD  +  Attachments\n   3  NULL\n"));
    EXPECT_NE(std::string::npos, out.Text().find("\n  99  NULL\n"));
    EXPECT_NE(std::string::npos, out.Text().find("\n   1   O"));
}

TEST(StrDumpTest, SuperatomSectionShowsTheInnerMolecule)
{
    vrEnsureElementTable();
    // Oxygen 0 bonded to a methyl nickname 1 (inner carbon 0 linked to connection point 1).
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 1, 0, 0));
    inner.AddBond(vrMolecule::MakeBond(0, 1, 1));
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(8, 0, 0, 0));
    auto* methyl = new vrSuperatom(inner, 1);
    methyl->AddLink({0, 1, 0});
    mol.AddAtom(methyl);
    mol.AddBond(vrMolecule::MakeBond(0, 1, 1));

    CaptureVrOut out;
    mol.Dump(kvrDumpNoCoordinates, 5);
    EXPECT_NE(std::string::npos,
              out.Text().find("\ns 1  Su     -0(0)\n"
                              "Superatom 1:\n"
                              "   IsInternallyValid = T;  External anchor atom = 1\n"
                              "   Link#  Intern_Anchor  External_Conn  (Internal_Conn)\n"
                              "      0             0             0              1\n"
                              "   $Start_Structure_Dump (version 4)\n"
                              "     2 atoms,  1 bonds.\n"
                              "   Atm Type RD  Attachments\n"
                              "     0         -1(0)\n"
                              "     1 Icp     -0(0)\n"
                              "   $End_Structure_Dump\n"
                              "   " +
                              std::string(50, '-') +
                              "\n"
                              "$End_Structure_Dump\n"))
        << out.Text();
}

// A reaction of the tests' own that maps atom i of any component to atom i + 10 of its
// component 1, once it says it has an atom map.
class MappedReaction : public StubReaction {
public:
    bool mapped = false;
    mutable std::vector<const vrMolecule*> asked;

    bool HasAaMap() const override { return mapped; }
    void DumpCompAaMap(const vrMolecule* component, int atom, std::string& out) const override
    {
        asked.push_back(component);
        char text[16];
        std::snprintf(text, sizeof text, "%2d:%3d", 1, atom + 10);
        out += text;
    }
};

TEST(StrDumpTest, MapColumnComesFromTheOwningReaction)
{
    vrEnsureElementTable();
    auto mol = DumpFixture();
    MappedReaction rxn;
    {
        CaptureVrOut out;
        vrStrDump_Mol(*mol, kvrDumpNoCoordinates, 0, &rxn);
        EXPECT_EQ(std::string::npos, out.Text().find("Map")) << out.Text();
        EXPECT_TRUE(rxn.asked.empty());
    }
    rxn.mapped = true;
    CaptureVrOut out;
    vrStrDump_Mol(*mol, kvrDumpNoCoordinates, 0, &rxn);
    const std::string text = out.Text();
    // The header lines are the molecule's own, which has no map.
    EXPECT_NE(std::string::npos, text.find("\n  4 atoms,  2 bonds.\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\nAtm Type RD  +  Map   Attachments\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n  0            1: 10 -1(0) =2(1)\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n  1   O      - 1: 11 -0(0) {Label=\"%s%n\"}\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\nq 2   N        1: 12 =0(1) {Query props:")) << text;
    // Asked once per present atom, about the dumped molecule; the empty slot is not asked.
    EXPECT_EQ((std::vector<const vrMolecule*>(3, mol.get())), rxn.asked);
}

TEST(StrDumpTest, DumpThroughTheBasePassesTheRGroupArgumentAndHonoursTheSwitch)
{
    vrEnsureElementTable();
    auto mol = DumpFixture();
    vrRGroupTable& table = mol->GetRGroupTable();
    vrSuperatom value;
    table.GetRGroup(table.FindOrCreateRGroup("R1")).AddValue(value, 7, kCopyOwnership);
    const vrMoleculeOrReaction& base = *mol;
    {
        // Without arguments: no flags and the detailed R-group table.
        CaptureVrOut out;
        base.Dump();
        const std::string text = out.Text();
        EXPECT_EQ(0u, text.find("$Start_Structure_Dump (version 4)\n")) << text;
        EXPECT_NE(std::string::npos, text.find("Coords: ")) << text;
        EXPECT_NE(std::string::npos,
                  text.find("$End_Structure_Dump\nRGroup table holds a total of 1 values among 1 R-groups\n"))
            << text;
        EXPECT_NE(std::string::npos, text.find(" Tag Can  Anc Con Anc Con  MF")) << text;
        EXPECT_EQ(std::string(50, '-') + "\n", text.substr(text.size() - 51));
    }
    {
        CaptureVrOut out;
        base.Dump(kvrDumpNoCoordinates, 0);
        EXPECT_NE(std::string::npos, out.Text().find("RGroup table holds a total of 1 values")) << out.Text();
        EXPECT_EQ(std::string::npos, out.Text().find("Tag Can")) << out.Text();
        EXPECT_EQ(std::string::npos, out.Text().find("Coords: ")) << out.Text();
    }
    {
        gvrStrDump_Disabled = true;
        CaptureVrOut out;
        base.Dump();
        gvrStrDump_Disabled = false;
        EXPECT_EQ("", out.Text());
    }

    // A structure that is not a molecule has no dump of its own here.
    MappedReaction rxn;
    CaptureVrOut none;
    static_cast<const vrMoleculeOrReaction&>(rxn).Dump();
    EXPECT_EQ("", none.Text());
}

// The stereo perceptions, the formula and a line-notation writer, each put back afterwards.
class StrDumpStereoTest : public ::testing::Test {
protected:
    StrDumpStereoTest()
        : m_smiles(vrServices::Smiles().Install(nullptr))
        , m_formula(vrMoleculeOrReaction::InstallFormulaBuilder(nullptr))
    {
        vrInstallFormulaBuilder();
    }
    ~StrDumpStereoTest() override
    {
        vrServices::Smiles().Install(m_smiles);
        vrMoleculeOrReaction::InstallFormulaBuilder(m_formula);
    }

    StereoPerceptionsInstalled m_installed;
    PerceptionSettingsGuard m_settings;

private:
    vrService<std::string(const vrMolecule&, const vrSet*, unsigned)>::Factory m_smiles;
    vrMoleculeOrReaction::FormulaBuilder m_formula;
};

TEST_F(StrDumpStereoTest, StereoColumnsAndFormulaLines)
{
    // CHFClBr with a wedge to F (F 1 down, Cl 2 up, Br 3 lower left, H 4 lower right).
    auto mol = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {1, 0.87, -0.5}},
                     {{0, 1, 1, vrGStereo::Up}, {0, 2}, {0, 3}, {0, 4}});
    {
        // Without the stereo perception: no formula lines and no stereo columns.
        CaptureVrOut out;
        mol->Dump(kvrDumpNoCoordinates, 5);
        EXPECT_EQ(0u, out.Text().find("$Start_Structure_Dump (version 4)\n  5 atoms,  4 bonds.\n")) << out.Text();
    }
    mol->GetStereo();
    {
        // Drawing and perception agree: no G column; no line notation, no line for it.
        CaptureVrOut out;
        mol->Dump(kvrDumpNoCoordinates, 5);
        EXPECT_EQ(0u,
                  out.Text().find("$Start_Structure_Dump (version 4)\n{MF= CHBrClF }\n\n"
                                  "  5 atoms,  4 bonds. HasStereo={A:T/B:F}\n"
                                  "Atm Type RDSH  Attachments\n"
                                  "  0        2  -1(0:U) -2(1) -3(2) -4(3)\n"))
            << out.Text();
    }

    // A written code against the drawing: S and X give the written one, G what the drawing says.
    mol->GetAtom(0)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
    mol->OnChangeCoords();
    mol->GetStereo();
    vrServices::Smiles().Install(
        [](const vrMolecule& m, const vrSet*, unsigned) { return "C" + std::to_string(m.GetNA()); });
    CaptureVrOut out;
    mol->Dump(kvrDumpNoCoordinates, 5);
    EXPECT_EQ(0u,
              out.Text().find("$Start_Structure_Dump (version 4)\n{MF= CHBrClF }\n{smiles= C5 }\n"
                              "  5 atoms,  4 bonds. HasStereo={A:T/B:F}\n"
                              "Atm Type RDSXGH  Attachments\n"
                              "  0        112  -1(0:U) -2(1) -3(2) -4(3)\n"
                              "  1   F         -0(0:u)\n"))
        << out.Text();

    // A line-notation writer that dumps what it writes does not start the formula lines again.
    vrServices::Smiles().Install([](const vrMolecule& m, const vrSet*, unsigned) {
        m.Dump(kvrDumpNoCoordinates, 5);
        return std::string("C");
    });
    CaptureVrOut nested;
    mol->Dump(kvrDumpNoCoordinates, 5);
    const std::string text = nested.Text();
    EXPECT_EQ(text.find("{MF="), text.rfind("{MF=")) << text;
    EXPECT_NE(std::string::npos, text.find("$End_Structure_Dump\n" + std::string(50, '-') + "\n{smiles= C }\n"))
        << text;
}

TEST_F(StrDumpStereoTest, PerceivedDoubleBondCodes)
{
    // F-CH=CH-Cl drawn trans: the double bond carries its perceived code after a slash.
    auto mol = Drawn({{6, 0, 0}, {6, 1, 0}, {9, -0.5, -0.87}, {17, 1.5, 0.87}}, {{0, 1, 2}, {0, 2}, {1, 3}});
    const vrStereoCode code = mol->GetStereo()->Bonds().GetCode(0);
    ASSERT_TRUE(code == vrStereoCodes::P1 || code == vrStereoCodes::P2);
    CaptureVrOut out;
    mol->Dump(kvrDumpNoCoordinates, 5);
    const std::string bond = std::string("=1(0/") + vrStereoChar(code) + ")";
    EXPECT_NE(std::string::npos, out.Text().find(" HasStereo={A:F/B:T}\n")) << out.Text();
    EXPECT_NE(std::string::npos, out.Text().find("\n  0         1 " + bond + " -2(1)\n")) << out.Text();
}

}  // namespace
