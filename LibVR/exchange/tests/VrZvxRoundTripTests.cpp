// Core -> exchange document (as binary bytes) -> core: what a molecule or reaction must keep.
#include "VrToZvxTestKit.h"

#include "vrQueryAtom.h"
#include "vrStereo.h"

#include <cmath>

using namespace zvxout;
using zvxkit::Read;
using zvxkit::Reading;

namespace {

std::unique_ptr<Reading> RoundTrip(const vrMoleculeOrReaction& structure, bool dropPositions = false)
{
    const auto doc = Write(structure);
    auto bytes = ThroughBytes(*doc);
    if (!bytes)
        throw std::runtime_error("the written document does not read back");
    if (dropPositions)
        DropPositions(*bytes);
    auto reading = Read(*bytes);
    if (!reading->result)
        throw std::runtime_error("the written document gives no structure");
    return reading;
}

// The perceived codes of every atom and bond, as text for readable failures.
std::string StereoCodes(const vrMolecule& mol)
{
    const vrStereo* stereo = mol.GetStereo();
    std::string text = "atoms ";
    for (int a = 0; a < mol.GetNA(); ++a)
        text += std::to_string(stereo->Atoms().GetCode(a));
    text += " bonds ";
    for (int b = 0; b < mol.GetNB(); ++b)
        text += std::to_string(stereo->Bonds().GetCode(b));
    return text;
}

// The molecules of the stereo round trips: centres and double bonds of both parities, drawn.
std::vector<std::unique_ptr<vrMolecule>> DrawnStereoMolecules()
{
    std::vector<std::unique_ptr<vrMolecule>> mols;
    for (int wedge : {1, 2}) {
        // CHFClBr, wedged or hashed to fluorine.
        mols.push_back(Molecule({{6, 0, 0}, {9, 0, 1.5}, {17, 1.3, -0.75}, {35, -1.3, -0.75}},
                                {{0, 1, 1, wedge}, {0, 2}, {0, 3}}));
        // A centre with four neighbours.
        mols.push_back(Molecule({{6, 0, 0}, {9, 0, 1.5}, {17, 1.5, 0}, {35, -1.5, 0}, {8, 0, -1.5}},
                                {{0, 1, 1, wedge}, {0, 2}, {0, 3}, {0, 4}}));
    }
    // The far substituent of the second end trans, then cis, to the first end's first.
    for (const auto& [x, y] : {std::pair{3.9, 0.75}, std::pair{2.6, -1.5}}) {
        // Butene E and Z, and one end with two different substituents.
        mols.push_back(Molecule({{6, 0, 0}, {6, 1.3, 0.75}, {6, 2.6, 0}, {6, x, y}}, {{0, 1}, {1, 2, 2}, {2, 3}}));
        mols.push_back(Molecule({{9, 0, 0}, {6, 1.3, 0.75}, {6, 2.6, 0}, {17, x, y}, {35, 1.3, 2.25}},
                                {{0, 1}, {1, 2, 2}, {2, 3}, {1, 4}}));
        // Substituents listed in an order other than the atoms'.
        mols.push_back(Molecule({{17, x, y}, {6, 2.6, 0}, {6, 1.3, 0.75}, {35, 1.3, 2.25}, {9, 0, 0}},
                                {{1, 2, 2}, {2, 4}, {0, 1}, {3, 2}}));
    }
    // Two centres and a double bond in one ring-free chain.
    mols.push_back(Molecule({{6, 0, 0},
                             {6, 1.3, 0.75},
                             {8, 1.3, 2.25},
                             {6, 2.6, 0},
                             {6, 3.9, 0.75},
                             {6, 5.2, 0},
                             {7, 5.2, -1.5},
                             {6, 6.5, 0.75}},
                            {{0, 1}, {1, 2, 1, 1}, {1, 3}, {3, 4, 2}, {4, 5}, {5, 6, 1, 2}, {5, 7}}));
    return mols;
}

}  // namespace

TEST(VrZvxRoundTrip, KeepsFormulaChargesIsotopesRadicalsAndCoordinates)
{
    // A quaternary ammonium, an 18O alkoxide, a 13C radical and a 2.5 A bond.
    auto mol = Molecule({{7, 0, 0}, {6, 1.5, 0}, {6, -1.5, 0}, {6, 0, 1.5}, {6, 0, -1.5}, {8, 3, 0.2}, {6, 4.2, 1.1}},
                        {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {5, 6}});
    mol->GetAtom(0)->SetCharge(1);
    mol->GetAtom(5)->SetCharge(-1);
    mol->GetAtom(5)->SetMassNumber(18);
    mol->GetAtom(6)->SetMassNumber(13);
    mol->GetAtom(6)->SetRadical(vrRadical::Doublet);
    mol->GetAtom(6)->SetPos(vrPoint3D(5.5, 2.5, 0));
    mol->Modified();

    const auto r = RoundTrip(*mol);
    const vrMolecule& back = r->Mol();
    ASSERT_EQ(mol->GetNA(), back.GetNA());
    ASSERT_EQ(mol->GetNB(), back.GetNB());
    EXPECT_EQ(mol->GetFormulaString(nullptr), back.GetFormulaString(nullptr));
    const vrPoint3D origin = mol->GetAtom(0)->GetPos();
    const vrPoint3D backOrigin = back.GetAtom(0)->GetPos();
    for (int a = 0; a < mol->GetNA(); ++a) {
        const vrAtom& x = *mol->GetAtom(a);
        const vrAtom& y = *back.GetAtom(a);
        EXPECT_EQ(x.GetElement(), y.GetElement()) << a;
        EXPECT_EQ(x.GetCharge(), y.GetCharge()) << a;
        EXPECT_EQ(x.GetIsotope(), y.GetIsotope()) << a;
        EXPECT_EQ(x.GetRadical(), y.GetRadical()) << a;
        // Angstrom coordinates come back unscaled, moved as a whole.
        EXPECT_NEAR(x.GetPos().x - origin.x, y.GetPos().x - backOrigin.x, 1e-4) << a;
        EXPECT_NEAR(x.GetPos().y - origin.y, y.GetPos().y - backOrigin.y, 1e-4) << a;
    }
}

TEST(VrZvxRoundTrip, KeepsQueryFeatures)
{
    // A chain of carbons, each with one query feature, and a list of bond orders.
    auto mol = Molecule({{6, 0, 0},
                         {6, 1.5, 0},
                         {6, 3, 0},
                         {6, 4.5, 0},
                         {6, 6, 0},
                         {6, 7.5, 0},
                         {221, 9, 0},
                         {221, 10.5, 0},
                         {235, 12, 0},
                         {222, 13.5, 0}},
                        {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}});
    mol->ConvertToQueryAtom(0)->SetRingBondCount(2, 2);
    mol->ConvertToQueryAtom(1)->SetUnsaturation(vrQueryAtom::kUnsatUnsaturated);
    mol->ConvertToQueryAtom(2)->SetHCount(0, 0);
    vrQueryAtom* exact = mol->ConvertToQueryAtom(3);
    exact->SetSubstituentCountKind(vrQueryAtom::kSubstExactly);
    exact->SetSubstituentCount(3, 3);
    vrQueryAtom* upTo = mol->ConvertToQueryAtom(4);
    upTo->SetSubstituentCountKind(vrQueryAtom::kSubstUpTo);
    upTo->SetSubstituentCount(2, 3);
    mol->ConvertToQueryAtom(5)->SetRepeatCount(1, 4);
    vrSet yes(vrQueryAtom::kFlexTypeSize);
    yes.SetMem(7);
    yes.SetMem(8);
    mol->ConvertToQueryAtom(6)->SetFlexType(yes);
    vrSet no(vrQueryAtom::kFlexTypeSize);
    no.FillRange(1, 218);
    no.SetMem(6, false);
    no.SetMem(7, false);
    mol->ConvertToQueryAtom(7)->SetFlexType(no);
    vrQueryBond* bond = mol->ConvertToQueryBond(0);
    bond->SetCode(vrBondCodes::List);
    vrSet codes(8);
    codes.SetMem(1);
    codes.SetMem(2);
    bond->SetFlexType(codes);
    bond->SetTopology(vrQueryBond::kTopologyChain);
    mol->Modified();

    const auto r = RoundTrip(*mol);
    const vrMolecule& back = r->Mol();
    ASSERT_EQ(mol->GetNA(), back.GetNA());
    for (int a = 0; a < mol->GetNA(); ++a) {
        EXPECT_EQ(mol->GetAtom(a)->GetElement(), back.GetAtom(a)->GetElement()) << a;
        const auto* x = dynamic_cast<const vrQueryAtom*>(mol->GetAtom(a));
        const auto* y = dynamic_cast<const vrQueryAtom*>(back.GetAtom(a));
        ASSERT_EQ(x != nullptr, y != nullptr) << a;
        if (!x)
            continue;
        EXPECT_EQ(x->GetRingBondCountMin(), y->GetRingBondCountMin()) << a;
        EXPECT_EQ(x->GetUnsaturation(), y->GetUnsaturation()) << a;
        EXPECT_EQ(x->GetHCountMax(), y->GetHCountMax()) << a;
        EXPECT_EQ(x->GetSubstituentCountKind(), y->GetSubstituentCountKind()) << a;
        EXPECT_EQ(x->GetSubstituentCountMax(), y->GetSubstituentCountMax()) << a;
        EXPECT_EQ(x->GetRepeatCountMin(), y->GetRepeatCountMin()) << a;
        EXPECT_EQ(x->GetRepeatCountMax(), y->GetRepeatCountMax()) << a;
        EXPECT_EQ(x->GetFlexType().SetToText(), y->GetFlexType().SetToText()) << a;
    }
    const auto* list = dynamic_cast<const vrQueryBond*>(back.GetBond(0));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(vrBondCodes::List, list->GetCode());
    EXPECT_EQ(codes.SetToText(), list->GetFlexType().SetToText());
    EXPECT_EQ(vrQueryBond::kTopologyChain, list->GetTopology());
}

TEST(VrZvxRoundTrip, KeepsParitiesWithAndWithoutPositions)
{
    for (const auto& mol : DrawnStereoMolecules()) {
        const std::string expected = StereoCodes(*mol);
        ASSERT_NE(std::string::npos, expected.find_first_of("12")) << "nothing to keep in " << expected;
        EXPECT_EQ(expected, StereoCodes(RoundTrip(*mol)->Mol()));
        // Without positions only the written orderings carry the configuration.
        EXPECT_EQ(expected, StereoCodes(RoundTrip(*mol, true)->Mol())) << "positionless";
    }
}

TEST(VrZvxRoundTrip, KeepsParitiesGivenAsCodes)
{
    // Drawn without wedges, the code of a centre with three neighbours goes as an H dot or dash.
    for (int code : {1, 2}) {
        auto mol = Molecule({{6, 0, 0}, {9, 0, 1.5}, {17, 1.3, -0.75}, {35, -1.3, -0.75}}, {{0, 1}, {0, 2}, {0, 3}});
        mol->GetAtom(0)->GetFlags().SetStereoNG(code);
        mol->Modified();
        const auto doc = Write(*mol);
        EXPECT_NE(0, All<ZVXNode>(*doc)[0]->hydrogenMark);
        EXPECT_EQ(StereoCodes(*mol), StereoCodes(RoundTrip(*mol)->Mol())) << "code " << code;
    }
    // Every atom at the origin; the parities are the atoms' and bonds' own codes.
    for (int code : {1, 2}) {
        auto centre = Molecule({{6}, {9}, {17}, {35}, {8}}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
        centre->GetAtom(0)->GetFlags().SetStereoNG(code);
        auto three = Molecule({{6}, {9}, {17}, {35}}, {{0, 1}, {0, 2}, {0, 3}});
        three->GetAtom(0)->GetFlags().SetStereoNG(code);
        auto ethene = Molecule({{9}, {6}, {6}, {17}, {35}}, {{0, 1}, {1, 2, 2}, {2, 3}, {2, 4}});
        ethene->GetBond(1)->GetFlags().SetStereoNG(code);
        for (vrMolecule* mol : {centre.get(), three.get(), ethene.get()}) {
            mol->Modified();
            const std::string expected = StereoCodes(*mol);
            ASSERT_NE(std::string::npos, expected.find(std::to_string(code))) << expected;
            EXPECT_EQ(expected, StereoCodes(RoundTrip(*mol, true)->Mol())) << "code " << code;
        }
    }
}
