// Spiro unions named from their components: a von Baeyer or mancude fused system beside
// monocycles, each component named and numbered alone, the components cited from the end that comes first
// alphabetically, the k-th primed k times, the union's own ene endings, and the refusals.

#include "snTestKit.h"

#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_parentHydrideSpiro.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class SNSpiroComponentUnionsTest : public snkit::AssembledNames { };

// A structure named as a whole, with the spiro parent its name came from (null for another kind).
struct NamedUnion {
    explicit NamedUnion(const char* smiles)
        : mol(snkit::Smiles(smiles))
        , root(*mol, mol.get(), nullptr)
    {
    }
    std::string Name() { return root.GetStructureName(false, nullptr, nullptr, nullptr); }
    const SNParentHydrideSpiro* Spiro() const
    {
        return dynamic_cast<const SNParentHydrideSpiro*>(&root.GetParentBaseChain());
    }
    std::unique_ptr<vrMolecule> mol;
    SNNamedObject root;
};

TEST_F(SNSpiroComponentUnionsTest, TwoComponents)
{
    const snkit::NameCase cases[] = {
        {"C1CCC2(CC1)CC1CCC2C1", "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]"},
        // The spiro atom on the one-atom bridge.
        {"C1CCC2(CC1)C1CCC2CC1", "spiro[bicyclo[2.2.1]heptane-7,1'-cyclohexane]"},
        {"C1CC2(C1)C1CCC2C1", "spiro[bicyclo[2.1.1]hexane-5,1'-cyclobutane]"},
        // A heteromonocycle keeps its own name and numbering, its locants bracketed.
        {"C1OC12CC1CCC2C1", "spiro[bicyclo[2.2.1]heptane-2,2'-oxirane]"},
        {"C1COC2(O1)C1CC3CC(C1)CC2C3", "spiro[adamantane-2,2'-[1,3]dioxolane]"},
        {"CC1(C)C2CCC1(C)C1(ON1S(=O)(=O)c1ccccc1)C2(Cl)Cl",
         "2'-(benzenesulfonyl)-3,3-dichloro-1,7,7-trimethylspiro[bicyclo[2.2.1]heptane-2,3'-[1,2]oxaziridine]"},
        // Alike components.
        {"C1CC2CC1C1(C2)CC2CCC1C2", "2,2'-spirobi[bicyclo[2.2.1]heptane]"},
        // A von Baeyer component is named as its carbon skeleton, its heteroatoms replacement
        // prefixes of the whole union, numbered after the spiro atom.
        {"C1CCC2(CC1)CC1CCC2O1", "7-oxaspiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]"},
        {"C1OC12CC1CCC2N1", "7-azaspiro[bicyclo[2.2.1]heptane-2,2'-oxirane]"},
        {"CC1(C)OC2CCC1(C)C1(CO1)C2", "1,6,6-trimethyl-5-oxaspiro[bicyclo[2.2.2]octane-2,2'-oxirane]"},
        {"O=C1CC2(CC1)CC1CCC2O1", "7-oxaspiro[bicyclo[2.2.1]heptane-2,1'-cyclopentan]-3'-one"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, ThreeComponentsInAChain)
{
    const snkit::NameCase cases[] = {
        // Cited from cyclobutane's end: "bicyclo" before "cyclobutane".
        {"C1CC2(C1)CCC1(CC2)CC2CCC1C2", "dispiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane-4',1''-cyclobutane]"},
        // Two spiro atoms on the von Baeyer component, the one-atom bridge's among them.
        {"C1CCC2(CC1)CC1CCC2C21CCCC2", "dispiro[cyclohexane-1,2'-bicyclo[2.2.1]heptane-7',1''-cyclopentane]"},
        {"C1CC11C2CCC(C2)C12CC2", "dispiro[cyclopropane-1,2'-bicyclo[2.2.1]heptane-3',1''-cyclopropane]"},
        {"CC1(C)C2CCC1(C)C1(SS1)C21CCCC1",
         "4',7',7'-trimethyldispiro[cyclopentane-1,2'-bicyclo[2.2.1]heptane-3',3''-dithiirane]"},
        // The spiro atoms lowest in citation order before the von Baeyer component's heteroatom
        // (not "5'-oxadispiro[cyclopentane-1,3'-...-2',1''-cyclopropan]-2-ene").
        {"C1=CC2(CC1)C1CC(CO1)C21CC1",
         "6'-oxadispiro[cyclopentane-1,2'-bicyclo[2.2.1]heptane-3',1''-cyclopropan]-2-ene"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, AFusedComponentWithTwoSpiroAtoms)
{
    // The middle of a chain of three: both spiro atoms leave the mancude system, and a position
    // they leave without a double bond takes the indicated hydrogen.
    const snkit::NameCase cases[] = {
        {"C1CCC2(C1)CC1(CCCC1)c1ccccc12", "2'<i>H</i>-dispiro[cyclopentane-1,1'-indene-3',1''-cyclopentane]"},
        {"C1CCC2(C1)CC1(CCCCC1)c1ccccc12", "2'<i>H</i>-dispiro[cyclohexane-1,1'-indene-3',1''-cyclopentane]"},
        {"C1CCC2(CC1)c1ccccc1C1(CCCC1)c1ccccc21", "dispiro[cyclohexane-1,9'-anthracene-10',1''-cyclopentane]"},
        {"C1CCC2(C1)C=CC1(CCCC1)c1ccccc12", "dispiro[cyclopentane-1,1'-naphthalene-4',1''-cyclopentane]"},
        // The two spiro atoms bonded to each other.
        {"C1CCC2(C1)C=Cc1ccccc1C21CCCC1", "dispiro[cyclopentane-1,1'-naphthalene-2',1''-cyclopentane]"},
        {"C1COC2(O1)CC1(OCCO1)c1ccccc12", "2'<i>H</i>-dispiro[[1,3]dioxolane-2,1'-indene-3',2''-[1,3]dioxolane]"},
        {"O=C1c2ccccc2C2(CCCC2)C11CCCC1", "3'<i>H</i>-dispiro[cyclopentane-1,1'-indene-2',1''-cyclopentan]-3'-one"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, UnsaturationAndSuffixesOfTheUnion)
{
    const snkit::NameCase cases[] = {
        // The union's ending cites the components' double bonds; the last component's "e" goes
        // inside the bracket before it.
        {"C1CCC2(C=C1)CC1CCC2C1", "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexan]-2'-ene"},
        {"C1CCC2(CC1)CC1CC2C=C1", "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexan]-5-ene"},
        {"CC1(C)C2=CC3(C(=O)OC3=O)C1(C)CC2",
         "1,7,7-trimethylspiro[bicyclo[2.2.1]heptane-2,3'-oxetan]-3-ene-2',4'-dione"},
        // Benzocyclobutene is a von Baeyer system, its benzene ring cited by the ending.
        {"C1CCC2(CC1)Cc1ccccc12", "spiro[bicyclo[4.2.0]octane-7,1'-cyclohexane]-1(6),2,4-triene"},
        {"O=C1CCC2(CC1)CC1CCC2C1", "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexan]-4'-one"},
        {"OC(=O)C1CCC2(CC1)CC1CCC2C1", "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]-4'-carboxylic acid"},
        {"CC1CCC2(CC1)CC1CCC2C1", "4'-methylspiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]"},
        // As a substituent.
        {"c1ccc2sc(C34CC5CC(CC(C5)C35CO5)C4)nc2c1", "2-(spiro[adamantane-2,2'-oxiran]-1-yl)-1,3-benzothiazole"},
        {"CC(O)C1OOC12C1CC3CC(C1)CC2C3", "1-(spiro[adamantane-2,3'-[1,2]dioxetan]-4'-yl)ethan-1-ol"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, MancudeFusedComponents)
{
    const snkit::NameCase cases[] = {
        {"C1CCC2(CC1)C=Cc1ccccc12", "spiro[cyclohexane-1,1'-indene]"},
        {"C1CCC2(CC1)C=Cc1ccc(Cl)cc12", "6'-chlorospiro[cyclohexane-1,1'-indene]"},
        {"C1=Cc2ccccc2C11C=Cc2ccccc21", "1,1'-spirobi[indene]"},
        // By the letters first: "[1,3]dioxane" before "fluorene".
        {"CC1(C)COC2(c3ccccc3-c3ccccc32)OC1", "5,5-dimethylspiro[[1,3]dioxane-2,9'-fluorene]"},
        {"CC1(C)CC2(CCN1)c1ccccc1-c1ccccc21", "2',2'-dimethylspiro[fluorene-9,4'-piperidine]"},
        {"Nc1cc2c(cc1)OC4(O2)CCCCC4", "spiro[benzo[<i>d</i>][1,3]dioxole-2,1'-cyclohexan]-5-amine"},
        {"O=C(O)C1CCC2(CC1)C=Cc1ccccc12", "spiro[cyclohexane-1,1'-indene]-4-carboxylic acid"},
        {"C1COC2(O1)c1ccccc1Oc1ccccc21", "spiro[[1,3]dioxolane-2,9'-xanthene]"},
        // The fused component cites its own double bonds; the union's ending only the others'.
        {"C1=CC2(CC1)c1ccccc1-c1ccccc21", "spiro[cyclopentane-1,9'-fluoren]-2-ene"},
        {"C1=CCCC2(C1)C=Cc1ccccc12", "spiro[cyclohexane-1,1'-inden]-3-ene"},
        // A fused component at the end of a chain of three.
        {"C1CC2(CC1)CCC1(CC2)c2ccccc2-c2ccccc21", "dispiro[cyclopentane-1,1'-cyclohexane-4',9''-fluorene]"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, FusedComponentsWithIndicatedHydrogenAndHydroPrefixes)
{
    // The union's numbering places them: the indicated hydrogen at a position the spiro atom
    // leaves saturated, hydro prefixes for the others, the lowest locants.
    const snkit::NameCase cases[] = {
        {"C1CCC2(CC1)CCc1ccccc12", "2',3'-dihydrospiro[cyclohexane-1,1'-indene]"},
        {"C1CC2(CCC1)Cc1ccccc1C2", "1',3'-dihydrospiro[cyclohexane-1,2'-indene]"},
        {"C1CCC2(CC1)CCCc1ccccc12", "3',4'-dihydro-2'<i>H</i>-spiro[cyclohexane-1,1'-naphthalene]"},
        {"Cc1ccc2c(c1)CC1(CC2)CCC(C)C1", "3,7'-dimethyl-3',4'-dihydro-1'<i>H</i>-spiro[cyclopentane-1,2'-naphthalene]"},
        {"COc1cc2c(cc1OC)CC1(CCCC1)NC2",
         "6',7'-dimethoxy-1',4'-dihydro-2'<i>H</i>-spiro[cyclopentane-1,3'-isoquinoline]"},
        {"CC1(C)CC2(CCCCC2)c2ccccc21", "3',3'-dimethyl-2',3'-dihydrospiro[cyclohexane-1,1'-indene]"},
        {"OC1CCC2(CC1)CCc1ccccc12", "2',3'-dihydrospiro[cyclohexane-1,1'-inden]-4-ol"},
        // A ketone at the indicated hydrogen's position, or as an oxo prefix on a hydro position;
        // one that needs added hydrogen cites it with its suffix (next test).
        {"O=C1CCC2(CCCC2)c2ccccc12", "2',3'-dihydro-4'<i>H</i>-spiro[cyclopentane-1,1'-naphthalen]-4'-one"},
        {"OC(=O)C1CCC2(CC1)CC(=O)c1ccccc12", "3'-oxo-2',3'-dihydrospiro[cyclohexane-1,1'-indene]-4-carboxylic acid"},
        {"O=C1CC2(CCCCC2)c2ccccc12", "spiro[cyclohexane-1,1'-inden]-3'(2'<i>H</i>)-one"},
        {"O=C1OC2(CCC=C2)c2ccccc12", "3<i>H</i>-spiro[[2]benzofuran-1,1'-cyclopentan]-2'-en-3-one"},
        // Beside an unsaturated monocycle, and alike components.
        {"C1CC=CC12CCc1ccccc12", "2',3'-dihydrospiro[cyclopentane-1,1'-inden]-2-ene"},
        {"C1Cc2ccccc2C11CCc2ccccc12", "2,2',3,3'-tetrahydro-1,1'-spirobi[indene]"},
        {"C1CCc2ccccc2C11CCCc2ccccc12", "3,3',4,4'-tetrahydro-2<i>H</i>,2'<i>H</i>-1,1'-spirobi[naphthalene]"},
        {"C1CCC2(CC1)Cc1ccccc1C=C2", "1'<i>H</i>-spiro[cyclohexane-1,2'-naphthalene]"},
        {"C1CCC2(CC1)Cc1cc(O)ccc1C=C2", "1'<i>H</i>-spiro[cyclohexane-1,2'-naphthalen]-7'-ol"},
        {"CC1=CC2(CCCC2)Cc2ccccc12", "4'-methyl-1'<i>H</i>-spiro[cyclopentane-1,2'-naphthalene]"},
        {"C1CC2(CCN1)Cc1ccccc1C=C2", "1<i>H</i>-spiro[naphthalene-2,4'-piperidine]"},
        {"C1CCC2(CC1)Cc1ccccc1N=C2", "4'<i>H</i>-spiro[cyclohexane-1,3'-quinoline]"},
        {"C1CC2(CC1)C=Cc1[nH]ccc12", "1<i>H</i>-spiro[cyclopenta[<i>b</i>]pyrrole-4,1'-cyclopentane]"},
    };
    ExpectNamesReadBack(cases);
}

// Three or more alike components: the locant pairs in front, apart by ":", the spiro atoms'
// count and the components' count before the component named once.
TEST_F(SNSpiroComponentUnionsTest, SeveralAlikeComponentsReadBack)
{
    const snkit::NameCase cases[] = {
        {"C1CC2CC1CC21CC2CC1C1(CC3CCC1C3)C2", "2,2':6',2''-dispiroter[bicyclo[2.2.1]heptane]"},
        {"C1CC2CC1CC21CC2CC1C1(C2)CC2CC1C1(CC3CCC1C3)C2", "2,2':6',2'':6'',2'''-trispiroquater[bicyclo[2.2.1]heptane]"},
        {"O=C1c2ccccc2CC12Cc1ccccc1C21Cc2ccccc2C1",
         "1,3-dihydro-3'<i>H</i>-2,1':2',2''-dispiroter[inden]-1''(3''<i>H</i>)-one"},
        {"c1ccc2c(c1)CCC1(CCc3ccccc3C13CCc1ccccc1C3)C2",
         "3,3',3'',4,4',4''-hexahydro-1<i>H</i>,1''<i>H</i>-2,1':2',2''-dispiroter[naphthalene]"},
        // The replacement prefixes stand apart from the locant pairs.
        {"C1CC2OC1CC21C2CCC(O2)C12CC1CCC2O1", "7,7',7''-trioxa-2,2':3',2''-dispiroter[bicyclo[2.2.1]heptane]"},
        {"C1CC2OC1CC21CC2CCC1O2", "7,7'-dioxa-2,2'-spirobi[bicyclo[2.2.1]heptane]"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, SaturatedNamesAsOutsideAUnion)
{
    // A block named indoline or chromane outside a union ("3,3-dimethylindolin-2-one") is cited
    // by that name inside one: it cites no hydrogen, and the union places none in its block.
    const snkit::NameCase cases[] = {
        {"CC1(C)C(=O)Nc2ccccc21", "3,3-dimethylindolin-2-one"},
        {"O=C1Nc2ccccc2C11CCCCC1", "spiro[cyclohexane-1,3'-indolin]-2'-one"},
        {"OC(=O)C1CCC2(CC1)C(=O)Nc1ccccc12", "2'-oxospiro[cyclohexane-1,3'-indoline]-4-carboxylic acid"},
        {"C1COc2ccccc2C11CCCCC1", "spiro[chromane-4,1'-cyclohexane]"},
        // Beside an unsaturated carbocycle, a von Baeyer system or a second such block, which
        // the fused parent's road could not name.
        {"O=C1Nc2ccccc2C11CC=CC1", "spiro[cyclopentane-1,3'-indolin]-3-en-2'-one"},
        {"C1COc2ccccc2C11CC2CCC1C2", "spiro[bicyclo[2.2.1]heptane-2,4'-chromane]"},
        {"O=C1Nc2ccccc2C11CCOc2ccccc21", "spiro[chromane-4,3'-indolin]-2'-one"},
        {"C1COc2ccccc2C11CCOc2ccccc21", "4,4'-spirobi[chromane]"},
        // Alike components at unlike positions, the spiro atoms' locants lowest.
        {"O=C1Nc2ccccc2C11Cc2ccccc2N1", "2,3'-spirobi[indolin]-2'-one"},
    };
    ExpectNamesReadBack(cases);
    auto mol = snkit::Smiles("O=C1NC2=CC=CC=C2C11CCCCC1");
    SNNamedObject root(*mol, mol.get(), nullptr);
    ASSERT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "spiro[cyclohexane-1,3'-indolin]-2'-one");
    const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&root.GetParentBaseChain());
    ASSERT_NE(spiro, nullptr);
    EXPECT_TRUE(spiro->HasComponents());
    EXPECT_EQ(spiro->GetIndicatedHydrogenBlocks().Count(), 0);
}

TEST_F(SNSpiroComponentUnionsTest, MancudeMonocyclesWhoseSpiroAtomIsTheirSaturatedPosition)
{
    // A five-membered ring with its spiro atom between two chalcogens is cited by its mancude
    // name, and its double bond is its own, not the union's ending's.
    const snkit::NameCase cases[] = {
        {"C9%10(C=Cc1ccccc19)OC=CO%10", "spiro[[1,3]dioxole-2,1'-indene]"},
        {"C1=CSC2(S1)c1ccccc1-c1ccccc21", "spiro[[1,3]dithiole-2,9'-fluorene]"},
        {"C1=CSC2(O1)c1ccccc1-c1ccccc21", "spiro[fluorene-9,2'-[1,3]oxathiole]"},
        {"C9%10(Cc1ccccc1C=C9)OC=CO%10", "1'<i>H</i>-spiro[[1,3]dioxole-2,2'-naphthalene]"},
        {"O=C1OC2(OC=CO2)c2ccccc12", "3<i>H</i>-spiro[[2]benzofuran-1,2'-[1,3]dioxol]-3-one"},
        // Beside a von Baeyer system, and in a chain of three.
        {"C1(OC=CO1)1CC2CCC1C2", "spiro[bicyclo[2.2.1]heptane-2,2'-[1,3]dioxole]"},
        {"C1=COC2(O1)CCC1(CC2)C=Cc2ccccc12", "dispiro[[1,3]dioxole-2,1'-cyclohexane-4',1''-indene]"},
        // Two ketones: the numbering's indicated and added hydrogen (the fused parent's road had
        // cited parents that cannot be mancude, "3'H-spiro[[1,3]dioxole-2,1'-naphthalene]-2',4'-
        // dione").
        {"O=C1CC(=O)C2(OC=CO2)c2ccccc21", "2'<i>H</i>-spiro[[1,3]dioxole-2,1'-naphthalene]-2',4'(3'<i>H</i>)-dione"},
        {"O=C1NC(=O)C2(OC=CO2)c2ccccc21", "1'<i>H</i>-spiro[[1,3]dioxole-2,4'-isoquinoline]-1',3'(2'<i>H</i>)-dione"},
        // A fused block with a 1,3-dioxole's CH2 beside it: each component cites its own
        // indicated hydrogen.
        {"C1=COC2(CCc3cc4c(cc32)OCO4)O1",
         "6',7'-dihydro-2'<i>H</i>-spiro[[1,3]dioxole-2,5'-indeno[5,6-<i>d</i>][1,3]dioxole]"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, APositionBetweenTwoRingChalcogensIsIndicatedHydrogen)
{
    // A fused component is cited as it is alone, "2H-1,3-benzodioxole": the CH2 (or CMe2)
    // between its two ring oxygens is indicated hydrogen of the union, beside the spiro atom's.
    const snkit::NameCase cases[] = {
        {"C1CC2(C1)CCc1cc3OCOc3cc12",
         "6',7'-dihydro-2'<i>H</i>-spiro[cyclobutane-1,5'-indeno[5,6-<i>d</i>][1,3]dioxole]"},
        {"C1CCC2(CC1)OCc1cc3OCOc3cc12",
         "2'<i>H</i>,7'<i>H</i>-spiro[cyclohexane-1,5'-[1,3]dioxolo[4,5-<i>f</i>][2]benzofuran]"},
        {"O=C1CC2(CCCCC2)c2cc3OCOc3cc12",
         "2'<i>H</i>-spiro[cyclohexane-1,5'-indeno[5,6-<i>d</i>][1,3]dioxol]-7'(6'<i>H</i>)-one"},
        {"C1CCCC12Cc1cc3OC(C)(C)Oc3cc1C2",
         "2',2'-dimethyl-5',7'-dihydro-2'<i>H</i>-spiro[cyclopentane-1,6'-indeno[5,6-<i>d</i>][1,3]dioxole]"},
        {"CC1(C)OC2COC3(CCCC3)CC2O1",
         "2',2'-dimethyl-3a',4',7',7a'-tetrahydro-2'<i>H</i>-spiro[cyclopentane-1,6'-[1,3]dioxolo[4,5-<i>c</i>]pyran]"},
        {"CC1(C)OC2COC3(COC(C)(C)O3)CC2O1",
         "2,2,2',2'-tetramethyl-3a',4',7',7a'-tetrahydro-2'<i>H</i>-spiro[[1,3]dioxolane-4,6'-[1,3]dioxolo[4,5-<i>c</"
         "i>]pyran]"},
        // A ring nitrogen with an acyl group of a ketone, beside a [1,3]dithiole.
        {"CC(=O)N1c2ccccc2C2=C(SC(C)=C(C)C23SC=CS3)C1(C)C",
         "1-(2',3',5',5'-tetramethyl-5',6'-dihydrospiro[[1,3]dithiole-2,1'-thiopyrano[2,3-<i>c</"
         "i>]quinolin]-6'-yl)ethan-1-one"},
    };
    ExpectNamesReadBack(cases);
    // Only a spiro union's fused component: the fused parent alone places that hydrogen by its
    // own road, and a ring outside a union (1,3-dioxolane) has no such position.
    auto mol = snkit::Smiles("C1CC2(C1)CCc1cc3OCOc3cc12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    root.GetStructureName(false, nullptr, nullptr, nullptr);
    auto& spiro = root.GetParentBaseChain();
    spiro.AssignIndicatedHydrogens();
    const SNHydrideNumberingChoice& first = spiro.GetNumberingChoices().front();
    EXPECT_TRUE(first.GetPrefixIndicatedHydrogenAtoms() == vrMakeSet(10));
    EXPECT_TRUE(first.GetHydroAtoms().IsMem(4) && first.GetHydroAtoms().IsMem(5));
    EXPECT_FALSE(first.GetHydroAtoms().IsMem(10));
}

TEST_F(SNSpiroComponentUnionsTest, AddedHydrogenWithTheSuffix)
{
    // A ring ketone that needs added hydrogen: the union's numbering places it as it places
    // indicated hydrogen, and the principal group's suffix cites it (the indanone and the
    // isoquinolinone of the tests above and in snSpiroUnionsTest).
    const snkit::NameCase cases[] = {
        {"CN1C(=O)CC2(CCCCC2)c2ccccc12", "1'-methyl-1'<i>H</i>-spiro[cyclohexane-1,4'-quinolin]-2'(3'<i>H</i>)-one"},
        {"O=C1CC2(OCCO2)c2ccccc12", "spiro[[1,3]dioxolane-2,1'-inden]-3'(2'<i>H</i>)-one"},
        {"O=C1CC2(c3ccccc3Oc3ccccc23)c2ccccc12", "spiro[indene-1,9'-xanthen]-3(2<i>H</i>)-one"},
        // Beside an unsaturated carbocycle or a von Baeyer system: the fused parent's road
        // named neither.
        {"O=C1CC2(CCC=C2)c2ccccc12", "spiro[cyclopentane-1,1'-inden]-2-en-3'(2'<i>H</i>)-one"},
        {"O=C1CC2(CC3CCC2C3)c2ccccc12", "spiro[bicyclo[2.2.1]heptane-2,1'-inden]-3'(2'<i>H</i>)-one"},
        // Beside a senior group the ketone is an oxo prefix on a hydro position.
        {"O=C1CC2(CCCCC2)c2cc(C(=O)O)ccc12", "3'-oxo-2',3'-dihydrospiro[cyclohexane-1,1'-indene]-6'-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    auto mol = snkit::Smiles("O=C1CC2(CCCCC2)C2=CC=CC=C12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    ASSERT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr),
              "spiro[cyclohexane-1,1'-inden]-3'(2'<i>H</i>)-one");
    auto& spiro = root.GetParentBaseChain();
    ASSERT_TRUE(dynamic_cast<const SNParentHydrideSpiro*>(&spiro) &&
                dynamic_cast<const SNParentHydrideSpiro*>(&spiro)->HasComponents());
    spiro.AssignIndicatedHydrogens();
    // The CH2 between the spiro atom and the ketone takes the added hydrogen; nothing else.
    const SNHydrideNumberingChoice& first = spiro.GetNumberingChoices().front();
    EXPECT_TRUE(first.GetSuffixIndicatedHydrogenAtoms() == vrMakeSet(2));
    EXPECT_EQ(first.GetPrefixIndicatedHydrogenAtoms().Count(), 0);
    EXPECT_EQ(first.GetHydroAtoms().Count(), 0);
}

TEST_F(SNSpiroComponentUnionsTest, GroupsOnPositionsWithoutHydrogen)
{
    // Groups bonded singly to a saturated ring position without hydrogen (two nitriles, a diol,
    // a carboxy group beside a methyl, a ring nitrogen's carboxy group) take the hydrogen that
    // indicated hydrogen and hydro prefixes give, as in the fused system alone
    // ("1,2,3,4-tetrahydronaphthalene-1,1-diol"): the lowest indicated hydrogen, no added one.
    const snkit::NameCase cases[] = {
        {"C1CCCCC12CCC(O)(O)c3ccccc23", "3',4'-dihydro-2'<i>H</i>-spiro[cyclohexane-1,1'-naphthalene]-4',4'-diol"},
        {"C1=COC2(O1)CCC(C#N)(C#N)c1ccccc12",
         "3',4'-dihydro-2'<i>H</i>-spiro[[1,3]dioxole-2,1'-naphthalene]-4',4'-dicarbonitrile"},
        {"C1CCCCC12C(C)(C(=O)O)Cc3ccccc23", "2'-methyl-2',3'-dihydrospiro[cyclohexane-1,1'-indene]-2'-carboxylic acid"},
        {"C1CCCC12C=C(C#N)C(C#N)(C#N)c3ccccc23",
         "4'<i>H</i>-spiro[cyclopentane-1,1'-naphthalene]-3',4',4'-tricarbonitrile"},
        {"C1CCCCC12CC(O)(C#N)c3ccccc23", "3'-hydroxy-2',3'-dihydrospiro[cyclohexane-1,1'-indene]-3'-carbonitrile"},
        {"OC(=O)N1CC2(CCCC2)c2ccccc2C1",
         "2',3'-dihydro-1'<i>H</i>-spiro[cyclopentane-1,4'-isoquinoline]-2'-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A carbon group's suffix on a hydro position of the fused component after the union's ene
// ending: the reader settles the hydro words before the doubled or nitrogen-borne suffix, past the
// ene ending and its locants (these unions had been refused for it).
TEST_F(SNSpiroComponentUnionsTest, CarbonSuffixesAfterTheUnionsEneEnding)
{
    const snkit::NameCase cases[] = {
        {"N#CC1(C#N)CC2(CC=CC2)C2=CC=CC=C21", "2',3'-dihydrospiro[cyclopentane-1,1'-inden]-3-ene-3',3'-dicarbonitrile"},
        {"OC(=O)N1CCC2(C=CCC2)C2=CC=CC=C21",
         "2',3'-dihydro-1'<i>H</i>-spiro[cyclopentane-1,4'-quinolin]-2-ene-1'-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, KetonesInPairsBesideTheSpiroAtom)
{
    // Two ketones that leave the rest of the block mancude, as in indene-1,3(2H)-dione: the
    // union cites no hydrogen, unless the spiro atom leaves two more positions without a double
    // bond (phenalene: the fused parent's road had cited none, for a parent that does not exist).
    const snkit::NameCase cases[] = {
        {"C1CCC2(C1)C(=O)c1ccccc1C2=O", "spiro[cyclopentane-1,2'-indene]-1',3'-dione"},
        {"O=C1Nc2ccccc2C12C(=O)c1ccccc1C2=O", "spiro[indene-2,3'-indoline]-1,2',3-trione"},
        {"O=C1c2ccccc2C(=O)C12CC=CC2", "spiro[cyclopentane-1,2'-inden]-3-ene-1',3'-dione"},
        {"C1Cc2ccccc2C11C(=O)c2ccccc2C1=O", "2,3-dihydro-1,2'-spirobi[indene]-1',3'-dione"},
        {"C1CCC2(C1)C(=O)c1cccc3cccc(C2=O)c13", "1'<i>H</i>,3'<i>H</i>-spiro[cyclopentane-1,2'-phenalene]-1',3'-dione"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, RingCationsAreComponents)
{
    // A charged fused block is named as its uncharged ring, the cation the union's suffix. Where
    // the drawing gives the charged nitrogen four bonds, the copy takes the amidinium's other form
    // (the triazolopyrimidinium) or, at a fusion nitrogen, loses that double bond.
    const snkit::NameCase cases[] = {
        {"C[N+]1=CC2(CCCC2)c2ccccc21.[I-]", "1'-methylspiro[cyclopentane-1,3'-indol]-1'-ium iodide"},
        {"C[N+]1=CCC2(CCCC2)c2ccccc21", "1'-methyl-3'<i>H</i>-spiro[cyclopentane-1,4'-quinolin]-1'-ium"},
        {"N#CC1=CN=C(N)N2NC3(CCCC3)[NH+]=C12",
         "5'-amino-8'-cyano-3'<i>H</i>-spiro[cyclopentane-1,2'-[1,2,4]triazolo[1,5-<i>c</i>]pyrimidin]-1'-ium"},
        {"C1CCC2(C1)c1ccccc1-c1cccc[n+]12", "spiro[cyclopentane-1,6'-pyrido[2,1-<i>a</i>]isoindol]-5'-ium"},
        {"CC1=[N+](CCC(=O)[O-])c2ccccc2C12CCCCC2", "3-(2'-methylspiro[cyclohexane-1,3'-indol]-1'-ium-1'-yl)propanoate"},
        // Beside an unsaturated carbocycle or a von Baeyer system: no road named these before.
        {"CC1=[N+](C)c2ccccc2C12CC=CC2", "1',2'-dimethylspiro[cyclopentane-1,3'-indol]-3-en-1'-ium"},
        {"C[N+]1=C(C)C2(C3CCC2C3)c2ccccc21", "1',2'-dimethylspiro[bicyclo[2.1.1]hexane-5,3'-indol]-1'-ium"},
    };
    ExpectNamesReadBack(cases);
    const auto mol = snkit::Smiles("C[N+]1=CC2(CCCC2)c2ccccc21");
    EXPECT_TRUE(SNIsSpiroComponentUnion(*mol, vrGetRingInfo(*mol)->RingAtoms()));
    // A charged monocycle or von Baeyer block is none.
    const auto vonBaeyer = snkit::Smiles("C[N+]12CCC(CC1)C1(CCCC1)C2");
    EXPECT_FALSE(SNIsSpiroComponentUnion(*vonBaeyer, vrGetRingInfo(*vonBaeyer)->RingAtoms()));
}

TEST_F(SNSpiroComponentUnionsTest, FullyHydrogenatedFusedComponents)
{
    // Every position of the block hydrogenated, alkyl groups and fusion atoms without hydrogen
    // among them: the union's numbering cites them all, with their locants.
    const snkit::NameCase cases[] = {
        {"C1CCC2(C1)CCC1CCCCC12", "2',3',3a',4',5',6',7',7a'-octahydrospiro[cyclopentane-1,1'-indene]"},
        {"C1CCC2(CC1)CCC1(C)CCCCC12", "3a'-methyl-2',3',3a',4',5',6',7',7a'-octahydrospiro[cyclohexane-1,1'-indene]"},
        {"C1CCC2(C1)CCN1CCCCC12", "2',3',6',7',8',8a'-hexahydro-5'<i>H</i>-spiro[cyclopentane-1,1'-indolizine]"},
        // The spiro atom leaves its neighbour between it and a ring oxygen no double bond, so the
        // mancude union has two, not three: indicated hydrogen there, four hydro prefixes (the
        // fused parent's road had written six, for a parent that does not exist). Of the
        // positions the second may take, the fusion position 4a' has the lowest locant.
        {"C1CCOC12COC3OCCCC3O2",
         "6',7',8',8a'-tetrahydro-3'<i>H</i>,4a'<i>H</i>-spiro[oxolane-2,2'-pyrano[2,3-<i>b</i>][1,4]dioxine]"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, AFusedComponentsHydrogenIsTheUnions)
{
    // Indene alone cites its indicated hydrogen, so its block is the union's to place it in; the
    // spiro atom takes it, and no numbering of the union cites any. (Kekule forms: the namer's
    // entry point makes them, these objects do not.)
    auto mol = snkit::Smiles("C1CCC2(CC1)C=CC1=CC=CC=C12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    ASSERT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "spiro[cyclohexane-1,1'-indene]");
    auto* spiro = dynamic_cast<SNParentHydrideSpiro*>(&root.GetParentBaseChain());
    ASSERT_NE(spiro, nullptr);
    const vrRingInfo* rings = vrGetRingInfo(*mol);
    ASSERT_EQ(rings->GetNumRBlocks(), 2);
    const int indene = rings->GetRBlocksAtoms(0).IsMem(7) ? 0 : 1;
    EXPECT_TRUE(spiro->GetIndicatedHydrogenBlocks() == vrMakeSet(indene));
    EXPECT_TRUE(spiro->UseIndicatedHydrogenInRingBlock(indene));
    EXPECT_FALSE(spiro->UseIndicatedHydrogenInRingBlock(1 - indene));
    spiro->AssignIndicatedHydrogens();
    for (const SNHydrideNumberingChoice& choice : spiro->GetNumberingChoices()) {
        EXPECT_EQ(choice.GetPrefixIndicatedHydrogenAtoms().Count(), 0);
        EXPECT_EQ(choice.GetHydroAtoms().Count(), 0);
    }
    // Spiro at naphthalene's 2-position: the CH2 beside it is the indicated hydrogen.
    auto naphthalene = snkit::Smiles("C1CCC2(CC1)CC1=CC=CC=C1C=C2");
    SNNamedObject other(*naphthalene, naphthalene.get(), nullptr);
    ASSERT_EQ(other.GetStructureName(false, nullptr, nullptr, nullptr),
              "1'<i>H</i>-spiro[cyclohexane-1,2'-naphthalene]");
    auto& union2 = other.GetParentBaseChain();
    union2.AssignIndicatedHydrogens();
    const SNHydrideNumberingChoice& first = union2.GetNumberingChoices().front();
    EXPECT_TRUE(first.GetPrefixIndicatedHydrogenAtoms() == vrMakeSet(6));
    EXPECT_EQ(first.GetHydroAtoms().Count(), 0);
    EXPECT_EQ(first.GetSuffixIndicatedHydrogenAtoms().Count(), 0);
}

TEST_F(SNSpiroComponentUnionsTest, ConfigurationsAreTheWholeNames)
{
    // A component's own name cites no configuration; the whole name does.
    ExpectReadBack({"C[C@H](O)[C@@H]1OOC12C1CC3CC(C1)CC2C3",
                    "CC1(C)[C@@H]2CC[C@@]1(C)[C@]1(O[N@@]1S(=O)(=O)c1ccccc1)C2(Cl)Cl",
                    "CC1(C)[C@H]2CC[C@@]1(C)C1(SS1)C21CCCC1"});
}

TEST_F(SNSpiroComponentUnionsTest, Refusals)
{
    // A block with three spiro atoms makes a branched system.
    EXPECT_EQ(
        Name("C1CC12CC1CC2C2(CC2)C13CC3"),
        snkit::Failure("Unable to name branched polyspiro ring structures containing polycyclic ring systems; failed"));
    // A partly hydrogenated heteromonocycle of seven atoms has no mancude name here.
    EXPECT_EQ(Name("C1CC=CCOC12c3ccccc3-c3ccccc23"),
              snkit::Failure("This structure cannot be named yet: a spiro union of these components"));
}

TEST_F(SNSpiroComponentUnionsTest, APartlyHydrogenatedHeteromonocycleByItsMancudeName)
{
    // The ring's mancude name; the union cites its indicated hydrogen and hydro prefixes, the
    // spiro atom holding one of its saturated positions (2,4-dihydro-3H-pyrazole at its 3-position).
    const snkit::NameCase cases[] = {
        {"CC1=NOC2(C1)c1ccccc1-c1ccccc12", "3'-methyl-4'<i>H</i>-spiro[fluorene-9,5'-isoxazole]"},
        {"C1C=NNC12c3ccccc3-c3ccccc23", "2',4'-dihydrospiro[fluorene-9,3'-pyrazole]"},
        {"C1CC=CNC12c3ccccc3-c3ccccc23", "3',4'-dihydro-1'<i>H</i>-spiro[fluorene-9,2'-pyridine]"},
        {"C1CC=COC12c3ccccc3-c3ccccc23", "3',4'-dihydrospiro[fluorene-9,2'-pyran]"},
        {"C1=CSC2(N1)c1ccccc1-c1ccccc12", "3'<i>H</i>-spiro[fluorene-9,2'-thiazole]"},
        // Retained six-membered names.
        {"C1=CN=CNC12c3ccccc3-c3ccccc23", "3'<i>H</i>-spiro[fluorene-9,4'-pyrimidine]"},
        {"C1=NCCNC12c3ccccc3-c3ccccc23", "5',6'-dihydro-1'<i>H</i>-spiro[fluorene-9,2'-pyrazine]"},
        {"C1OC=COC12c3ccccc3-c3ccccc23", "3<i>H</i>-spiro[[1,4]dioxine-2,9'-fluorene]"},
        {"N1C=CC2(C1)c1ccccc1-c1ccccc12", "1',2'-dihydrospiro[fluorene-9,3'-pyrrole]"},
        // Mancude but for the spiro atom: nothing to cite.
        {"C1=COC=CC12c3ccccc3-c3ccccc23", "spiro[fluorene-9,4'-pyran]"},
        // A ring ketone takes the indicated hydrogen at its own position.
        {"O=C1C=CC2(O1)c1ccccc1-c1ccccc12", "5'<i>H</i>-spiro[fluorene-9,2'-furan]-5'-one"},
        // Beside a saturated name and a von Baeyer system.
        {"Cc1ccc2c(c1)C1(CC(C)=NO1)C(=O)N2", "3',5-dimethyl-4'<i>H</i>-spiro[indoline-3,5'-isoxazol]-2-one"},
        {"C1=NOC2(C1)CC1CCC2C1", "4'<i>H</i>-spiro[bicyclo[2.2.1]heptane-2,5'-isoxazole]"},
        {"C1=COC2(C1)CC1CCC2C1", "3'<i>H</i>-spiro[bicyclo[2.2.1]heptane-2,2'-furan]"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, TheUnionAnswersThroughItsComponents)
{
    NamedUnion named("C1CCC2(CC1)CC1CCC2C1");
    ASSERT_EQ(named.Name(), "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]");
    const SNParentHydrideSpiro* spiro = named.Spiro();
    ASSERT_NE(spiro, nullptr);
    EXPECT_TRUE(spiro->HasComponents());
    EXPECT_EQ(spiro->GetUniqueSpiroSegNamesCount(), 2);
    ASSERT_EQ(spiro->GetSpiroComponents().size(), 2u);
    const SNHydrideNumberingChoice& choice = spiro->GetNumberingChoices().front();
    // The bridgeheads are the von Baeyer component's; the cyclohexane has none.
    EXPECT_TRUE(spiro->GetBridgeheadAtoms(&choice) == vrGetRingInfo(*named.mol)->BridgeheadAtoms());
    EXPECT_EQ(spiro->GetBridgeheadAtoms(nullptr).Count(), 0);
    EXPECT_EQ(spiro->GetBaseRingSet(nullptr), nullptr);
    // The union places indicated hydrogen through its components: neither of these cites any.
    EXPECT_TRUE(spiro->UseIndicatedHydrogen());
    EXPECT_EQ(spiro->GetIndicatedHydrogenBlocks().Count(), 0);
    for (int k = 0; k < vrGetRingInfo(*named.mol)->GetNumRBlocks(); ++k)
        EXPECT_FALSE(spiro->UseIndicatedHydrogenInRingBlock(k));
    // A numbering that is no joining of the components' numberings.
    const SNHydrideNumberingChoice foreign(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    try {
        (void)spiro->GetFusionAtoms(&foreign);
        ADD_FAILURE() << "a foreign numbering was answered";
    } catch (const SNException& e) {
        EXPECT_EQ(e.m_code, kSNFreeTextError);
        EXPECT_EQ(e.m_text, "Spiro problems");
    }
}

// A numbering of a union takes its locants from the components when first asked: each run of the
// joined sequence the locants of the component numbering it is, primed by the component's place;
// the spiro atom keeps the unprimed one of its two.
TEST_F(SNSpiroComponentUnionsTest, ANumberingTakesItsLocantsFromTheComponents)
{
    // Cyclohexane 0-5 (spiro atom 3), indene 3 and 6-13.
    NamedUnion named("C1CCC2(CC1)C=CC1=CC=CC=C12");
    ASSERT_EQ(named.Name(), "spiro[cyclohexane-1,1'-indene]");
    const SNParentHydrideSpiro* spiro = named.Spiro();
    ASSERT_NE(spiro, nullptr);
    const SNHydrideNumberingChoice fresh(spiro->GetNumberingChoices().front().GetAtomOrder());
    ASSERT_TRUE(fresh.GetAtomLocants().empty());
    std::map<int, std::string> texts;
    for (int a = 0; a < named.mol->GetNA(); ++a)
        texts[a] = fresh.GetAtomLocant(*spiro, a).Get();
    EXPECT_EQ(texts[3], "1");
    std::vector<std::string> indene;
    for (int a = 6; a <= 13; ++a)
        indene.push_back(texts[a]);
    EXPECT_EQ(indene, (std::vector<std::string>{"2'", "3'", "3a'", "4'", "5'", "6'", "7'", "7a'"}));
    std::vector<std::string> cyclohexane = {texts[0], texts[1], texts[2], texts[4], texts[5]};
    std::sort(cyclohexane.begin(), cyclohexane.end());
    EXPECT_EQ(cyclohexane, (std::vector<std::string>{"2", "3", "4", "5", "6"}));

    // Numberings the union did not join from its components are walked as they stand.
    const auto refused = [&](std::vector<int> order) {
        try {
            (void)SNHydrideNumberingChoice(std::move(order)).GetAtomLocant(*spiro, 0);
        } catch (const SNException& e) {
            EXPECT_EQ(e.m_code, kSNFreeTextError);
            return e.m_text;
        }
        return std::string("answered");
    };
    // The cyclohexane numbered from an atom where none of its numberings starts.
    EXPECT_EQ(refused({4, 5, 0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}),
              "Unable to number this spiro union: its numbering does not run through a component in one of the "
              "component's own numberings");
    // The cyclohexane run, then its atoms again where the indene's should follow.
    const std::vector<int>& joined = *spiro->GetJoinedComponentOrder(spiro->GetNumberingChoices().front());
    std::vector<int> twice(joined.begin(), joined.begin() + 6);
    twice.insert(twice.end(), joined.begin(), joined.begin() + 6);
    EXPECT_EQ(refused(twice),
              "Unable to number this spiro union: an atom of its numbering lies in no component "
              "not yet numbered");

    // Three spiro atoms at the cursor: no component can be told from them.
    NamedUnion three("C1CCC2(CC1)CC1CCC2C21CCCC2");
    ASSERT_EQ(three.Name(), "dispiro[cyclohexane-1,2'-bicyclo[2.2.1]heptane-7',1''-cyclopentane]");
    ASSERT_NE(three.Spiro(), nullptr);
    const vrSet& spiroAtoms = vrGetRingInfo(*three.mol)->SpiroAtoms();
    const int s1 = spiroAtoms.NextMem(-1), s2 = spiroAtoms.NextMem(s1);
    try {
        (void)SNHydrideNumberingChoice(std::vector<int>{s1, s2, s1, 0}).GetAtomLocant(*three.Spiro(), 0);
        ADD_FAILURE() << "three spiro atoms were walked";
    } catch (const SNException& e) {
        EXPECT_EQ(e.m_code, 1244);
    }
}

// A fused component at the end of a chain of three places its hydrogen as it does beside one
// monocycle: its block is found in the numbering as it was joined, each block whole.
TEST_F(SNSpiroComponentUnionsTest, HydrogenOfAFusedComponentAfterTwoOthers)
{
    const snkit::NameCase cases[] = {
        {"O=C1CC2(CCC3(CC2)OCCO3)c2ccccc12",
         "dispiro[[1,3]dioxolane-2,1'-cyclohexane-4',1''-inden]-3''(2''<i>H</i>)-one"},
        {"O=C1CC2(CCC3(CC2)CCCC3)c2ccccc12",
         "dispiro[cyclopentane-1,1'-cyclohexane-4',1''-inden]-3''(2''<i>H</i>)-one"},
        // Lowest indicated hydrogen first, as in
        // 3',4',4a',5',6',7',8',8a'-octahydro-2'H-spiro[cyclohexane-1,1'-naphthalene].
        {"C1CCC2C(C1)CCCC21CCC2(CC2)CC1",
         "3'',4'',4a'',5'',6'',7'',8'',8a''-octahydro-2''<i>H</i>-dispiro[cyclopropane-1,1'-cyclohexane-4',1''-"
         "naphthalene]"},
    };
    ExpectNamesReadBack(cases);
}

// Named fused components beside monocycles, heteroatoms on either side.
TEST_F(SNSpiroComponentUnionsTest, NamedFusedComponentsReadBack)
{
    const snkit::NameCase cases[] = {
        {"C1NC2(CN1)C=Nc1ccccc1N2", "1'<i>H</i>-spiro[imidazolidine-4,2'-quinoxaline]"},
        {"C1CNCCC12c1ccccc1Oc1ccccc12", "spiro[piperidine-4,9'-xanthene]"},
        {"C1CC2(CC1)c1ccccc1-c1ccccc12", "spiro[cyclopentane-1,9'-fluorene]"},
        {"C1CC2(CCN1)c1ccccc1Cc1ccccc21", "10<i>H</i>-spiro[anthracene-9,4'-piperidine]"},
        {"O=C1NC(=O)C2(N1)c1ccccc1Oc1ccccc21", "spiro[imidazolidine-4,9'-xanthene]-2,5-dione"},
        {"CN1CCC2(CC1)OCc1ccccc21", "1'-methyl-3<i>H</i>-spiro[[2]benzofuran-1,4'-piperidine]"},
        {"O=C1OC2(c3ccccc31)c1ccccc1Oc1ccccc12", "3<i>H</i>-spiro[[2]benzofuran-1,9'-xanthen]-3-one"},
        {"O=C1NC2(CCCCC2)Nc2ccccc12", "1'<i>H</i>-spiro[cyclohexane-1,2'-quinazolin]-4'(3'<i>H</i>)-one"},
        {"C1CC12c1ccccc1Nc1ccccc21", "10<i>H</i>-spiro[acridine-9,1'-cyclopropane]"},
        {"C1CNCCC12CNc1ccccc12", "spiro[indoline-3,4'-piperidine]"},
        {"C1CC2(CCO1)c1ccccc1-c1ccccc12", "spiro[fluorene-9,4'-oxane]"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSpiroComponentUnionsTest, WhichSystemsAreUnionsOfComponents)
{
    const auto spiroAtomsSystem = [](const char* smiles) {
        // The ring atoms, as the parent selection hands them over.
        const auto mol = snkit::Smiles(smiles);
        return SNIsSpiroComponentUnion(*mol, vrGetRingInfo(*mol)->RingAtoms());
    };
    EXPECT_TRUE(spiroAtomsSystem("C1CCC2(CC1)CC1CCC2C1"));
    EXPECT_TRUE(spiroAtomsSystem("C1CCC2(CC1)C=CC1=CC=CC=C12"));
    // Monocycles alone, and a fused block whose name cites its hydrogenation, go by other roads.
    EXPECT_FALSE(spiroAtomsSystem("C1CCC2(CC1)CCCC2"));
    EXPECT_TRUE(spiroAtomsSystem("C1CCC2(CC1)CCC1=CC=CC=C12"));
    EXPECT_TRUE(spiroAtomsSystem("C1CCC2(CC1)CCC1CCCCC12"));
    // A hydrogenated position without hydrogen between two ring oxygens: its indicated hydrogen
    // is the union's ("2'H-"), as the fused parent alone cites it.
    EXPECT_TRUE(spiroAtomsSystem("CC1(C)OC2COC3(CCCC3)CC2O1"));
    // A ring carbon with two nitriles, a ring nitrogen with a carboxy or acyl group.
    EXPECT_TRUE(spiroAtomsSystem("N#CC1(C#N)CC2(CCCCC2)C2=CC=CC=C21"));
    EXPECT_TRUE(spiroAtomsSystem("OC(=O)N1CC2(CCCC2)c2ccccc2C1"));
    EXPECT_TRUE(spiroAtomsSystem("CC(=O)N1CC2(CCCC2)c2ccccc2C1"));
    // Carbon groups' suffixes after the union's ene ending, on a hydro position of the fused
    // component, doubled or on its nitrogen; a saturated name's block (chromane) or a diol.
    EXPECT_TRUE(spiroAtomsSystem("N#CC1(C#N)CC2(CC=CC2)C2=CC=CC=C21"));
    EXPECT_TRUE(spiroAtomsSystem("OC(=O)N1CCC2(C=CCC2)C2=CC=CC=C21"));
    EXPECT_TRUE(spiroAtomsSystem("N#CC1(C#N)COC2=CC=CC=C2C12CC=CC2"));
    EXPECT_TRUE(spiroAtomsSystem("OC1(O)CC2(CC=CC2)C2=CC=CC=C21"));
    // Heteroatoms in both kinds of component: xanthene beside [1,3]dioxolane, each component
    // placing its own indicated hydrogen.
    EXPECT_TRUE(spiroAtomsSystem("C1COC2(O1)C1=CC=CC=C1OC1=CC=CC=C21"));
    EXPECT_TRUE(spiroAtomsSystem("C1CCC2(C1)C1=CC=CC=C1OC1=CC=CC=C21"));
}

}  // namespace
