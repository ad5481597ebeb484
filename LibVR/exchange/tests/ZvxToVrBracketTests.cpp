// Bracketed groups: molecule properties and the expansion of multiple groups.
#include "ZvxReaderTestKit.h"

#include "ZVXBracketExpanderForVR.h"

#include "ZVXBracketedGroup.h"
#include "vrConstraint.h"
#include "vrGlobals.h"
#include "vrMoleculeProperty.h"
#include "vrStereo.h"

#include <cstring>

using namespace zvxkit;

namespace {

// A chain X-C-C-Y (ids 2-5, bonds 6-8) with the middle carbons in a multiple-group bracket
// whose brackets are crossed by the two outer bonds.
std::string Repeated(const char* count, const char* extra = "")
{
    return std::string("<fragment id=\"9\"><n id=\"2\" Element=\"9\" p=\"0 0\"/><n id=\"3\" p=\"30 0\"/>"
                       "<n id=\"4\" p=\"60 0\"/><n id=\"5\" Element=\"17\" p=\"90 0\"/>"
                       "<b id=\"6\" B=\"2\" E=\"3\"/><b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"4\" E=\"5\"/>"
                       "</fragment>"
                       "<graphic id=\"20\" GraphicType=\"Bracket\" BoundingBox=\"-10 15 10 15\"/>"
                       "<graphic id=\"21\" GraphicType=\"Bracket\" BoundingBox=\"-10 75 10 75\"/>"
                       "<bracketedgroup id=\"30\" BracketUsage=\"MultipleGroup\" RepeatCount=\"") +
        count + "\" BracketedObjectIDs=\"3 4\">" + extra +
        "<bracketattachment id=\"31\" GraphicID=\"20\"><crossingbond id=\"32\" BondID=\"6\" InnerAtomID=\"3\"/>"
        "</bracketattachment>"
        "<bracketattachment id=\"33\" GraphicID=\"21\"><crossingbond id=\"34\" BondID=\"8\" InnerAtomID=\"4\"/>"
        "</bracketattachment></bracketedgroup>";
}

}  // namespace

TEST(ZvxToVrBrackets, BracketsWithoutCrossingBondsBecomeProperties)
{
    const std::string atoms = "<fragment id=\"9\"><n id=\"2\"/><n id=\"3\"/><n id=\"4\"/><b id=\"5\" B=\"2\" E=\"3\"/>"
                              "<b id=\"6\" B=\"3\" E=\"4\"/></fragment>";
    {
        const auto r = Read(atoms +
                            "<bracketedgroup id=\"40\" BracketUsage=\"Component\" BracketedObjectIDs=\"2 3\""
                            " ComponentOrder=\"2\"/>");
        const vrMoleculePropertyList& props = r->Mol().GetProperties();
        ASSERT_EQ(1u, props.size());
        EXPECT_EQ(vrMoleculeProperty::kMixtureComponent, props[0]->GetType());
        EXPECT_EQ(2, props[0]->GetComponentNumber());
        EXPECT_EQ("0,1", props[0]->GetAtoms().SetToText());
        EXPECT_EQ(1, props[0]->GetBonds().Count());
    }
    {
        // An SRU inside a mixture becomes the mixture's child.
        const auto r = Read(atoms +
                            "<bracketedgroup id=\"40\" BracketUsage=\"MixtureUnordered\""
                            " BracketedObjectIDs=\"2 3 4\">"
                            "<bracketedgroup id=\"41\" BracketUsage=\"SRU\" SRULabel=\"n\""
                            " BracketedObjectIDs=\"3\"/></bracketedgroup>");
        const vrMoleculePropertyList& props = r->Mol().GetProperties();
        ASSERT_EQ(1u, props.size());
        EXPECT_EQ(vrMoleculeProperty::kMixtureUnordered, props[0]->GetType());
        ASSERT_EQ(1u, props[0]->GetNested().size());
        EXPECT_EQ("n", props[0]->GetNested()[0]->GetText());
        EXPECT_EQ(1, props[0]->GetNested()[0]->GetAtoms().Count());
    }
}

TEST(ZvxToVrBrackets, MultipleGroupsWithCrossingBondsAreExpanded)
{
    // 2.5 rounds to three units: the source and two copies.
    const auto r = Read(Repeated("2.5"));
    const vrMolecule& mol = r->Mol();
    ASSERT_EQ(8, mol.GetNA());
    ASSERT_EQ(7, mol.GetNB());
    EXPECT_TRUE(mol.GetProperties().empty());
    EXPECT_EQ("C6H12ClF", mol.GetFormulaString(nullptr));
    // Every atom is bonded into one chain.
    int ends = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.Alpha_AA(a).Count() == 1)
            ++ends;
    EXPECT_EQ(2, ends);
}

TEST(ZvxToVrBrackets, ExpansionsPastTheLargestMoleculeAreRefused)
{
    const auto r = Read(Repeated("9000"));
    ASSERT_NE(nullptr, r->result);
    EXPECT_EQ(4, r->Mol().GetNA());
    ASSERT_EQ(1u, r->messages.size());
    EXPECT_NE(std::string::npos, r->messages[0].find("is too great.  (Max is 9999 total atoms.)"));
    EXPECT_EQ(nullptr, Read(Repeated("9000"), 4)->result);
}

TEST(ZvxToVrBrackets, CopiedStereocentresKeepTheirConfiguration)
{
    // F-[C(Cl)(Br)]-I style: the repeated carbon carries a wedge and two substituents.
    const std::string unit = "<fragment id=\"9\"><n id=\"2\" Element=\"9\" p=\"0 0\"/><n id=\"3\" p=\"30 0\"/>"
                             "<n id=\"4\" Element=\"53\" p=\"60 0\"/><n id=\"10\" Element=\"17\" p=\"30 -30\"/>"
                             "<n id=\"11\" Element=\"35\" p=\"30 30\"/>"
                             "<b id=\"6\" B=\"2\" E=\"3\"/><b id=\"8\" B=\"3\" E=\"4\"/>"
                             "<b id=\"12\" B=\"3\" E=\"10\" Display=\"WedgeBegin\"/><b id=\"13\" B=\"3\" E=\"11\"/>"
                             "</fragment>"
                             "<graphic id=\"20\" GraphicType=\"Bracket\"/><graphic id=\"21\" GraphicType=\"Bracket\"/>"
                             "<bracketedgroup id=\"30\" BracketUsage=\"MultipleGroup\" RepeatCount=\"2\""
                             " BracketedObjectIDs=\"3 10 11\">"
                             "<bracketattachment id=\"31\" GraphicID=\"20\"><crossingbond id=\"32\" BondID=\"6\""
                             " InnerAtomID=\"3\"/></bracketattachment>"
                             "<bracketattachment id=\"33\" GraphicID=\"21\"><crossingbond id=\"34\" BondID=\"8\""
                             " InnerAtomID=\"3\"/></bracketattachment></bracketedgroup>";
    // The drawn configuration, read with the bracket left alone.
    std::string single = unit;
    single.replace(single.find("RepeatCount=\"2\""), 15, "RepeatCount=\"1\"");
    const auto plain = Read(single);
    const vrStereoCode drawn = plain->Mol().GetStereo()->Atoms().GetCode(1);
    ASSERT_TRUE(drawn == 1 || drawn == 2);

    // The copy (atom 5) comes before the source: F-C'(Cl')(Br')-C(Cl)(Br)-I. Over its neighbours
    // in index order (F, C, Cl', Br') the copy stands as the source stood over (F, I, Cl, Br);
    // the source now sees (I, Cl, Br, C'), one odd turn of the same order.
    const auto r = Read(unit);
    const vrMolecule& mol = r->Mol();
    ASSERT_EQ(8, mol.GetNA());
    ASSERT_EQ(1, mol.Alpha_AA(0).Count());
    EXPECT_TRUE(mol.Alpha_AA(0).IsMem(5));
    EXPECT_EQ(drawn, mol.GetAtom(5)->GetFlags().GetStereoNG());
    EXPECT_EQ(3 - drawn, mol.GetAtom(1)->GetFlags().GetStereoNG());
    EXPECT_EQ(drawn, mol.GetStereo()->Atoms().GetCode(5));
}

TEST(ZvxToVrBrackets, ConstraintsOnTheUnitFollowItsCopiesAndOthersKeepTheirAtoms)
{
    // The reader does not take constraints from documents: they are put on the chain
    // F(2)-C(3)-C(4)-Cl(5) read with its bracket left at one unit, and the bracket of three units
    // is then expanded on that molecule as the reader expands it.
    const auto r = Read(Repeated("1"));
    vrMolecule& mol = r->Mol();
    std::map<long, int> atomIds, bondIds;
    for (const auto& [id, a] : r->atoms)
        atomIds[id] = a.m_index;
    for (const auto& [id, b] : r->bonds)
        bondIds[id] = b.m_index;
    const int f = atomIds.at(2), c3 = atomIds.at(3), c4 = atomIds.at(4), cl = atomIds.at(5);
    const auto distance = [&](int a, int b) {
        vrConstraint c(vrConstraint::kDistancePointPoint);
        c.SetBasis(0, a);
        c.SetBasis(1, b);
        c.SetRange(1.4, 1.6);
        mol.AddConstraint(c);
    };
    distance(c3, c4);  // inside the unit
    distance(f, cl);  // outside it
    distance(f, c3);  // from outside onto the unit

    const auto document = Page(Repeated("3"));
    const ZVXObject* page = document->FindByIDRecursive(1);
    const auto* group = dynamic_cast<const ZVXBracketedGroup*>(document->FindByIDRecursive(30));
    ASSERT_TRUE(page && group);
    ZVXBracketExpanderForVR expander(mol, page, atomIds, bondIds, false, qkTimeout(0, false));
    expander.SetCopyLimit(vrGlob().m_maxBracketRepeat);
    expander.Expand(group, nullptr);
    ASSERT_EQ("", expander.GetMessage());
    ASSERT_EQ(8, mol.GetNA());

    const std::vector<vrConstraint>& constraints = mol.GetConstraints();
    ASSERT_EQ(3u, constraints.size());
    // The unit's constraint now joins two copies, which are bonded as the source atoms are.
    const int a = constraints[0].GetBasis(0), b = constraints[0].GetBasis(1);
    EXPECT_GE(a, 4);
    EXPECT_GE(b, 4);
    EXPECT_TRUE(mol.Alpha_AA(a).IsMem(b));
    EXPECT_EQ(6, mol.GetAtom(a)->GetElement());
    EXPECT_EQ(6, mol.GetAtom(b)->GetElement());
    // Atoms outside the unit keep their numbers.
    EXPECT_EQ(f, constraints[1].GetBasis(0));
    EXPECT_EQ(cl, constraints[1].GetBasis(1));
    EXPECT_EQ(f, constraints[2].GetBasis(0));
    EXPECT_EQ(a, constraints[2].GetBasis(1)) << "the copy of the unit's first atom";
    for (const vrConstraint& c : constraints)
        EXPECT_EQ(-1, c.GetBasis(2));
}
