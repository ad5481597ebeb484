// Fusion names, spiro unions of named rings, bridged fused names and ring assemblies, judged by
// their structures.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomManager.h"
#include "nomNameTestKit.h"
#include "vrMolToSmiles.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using nomkit::Canonical;

class FusionTest : public nomkit::NameTest<nomManager> { };

// A token holding the SMILES structure, with no locants.
std::unique_ptr<nomToken> TokenOf(const std::string& smiles)
{
    auto token = std::make_unique<nomToken>("ring", kTypeRoot, kSubRoot);
    token->mol.Merge(*vrMoleculeFromSmiles(smiles), 0);
    return token;
}

// The locant texts of one atom, joined by ",".
std::string LocantsOf(const nomToken& t, int atom)
{
    std::string out;
    for (const auto& [text, a] : t.locants)
        if (a == atom)
            out += (out.empty() ? "" : ",") + text;
    return out;
}

// The locant texts of the token's atoms that lie in more than one ring, sorted.
std::set<std::string> FusionLocants(const nomToken& t)
{
    std::set<std::string> out;
    for (const auto& [text, a] : t.locants)
        if (t.NumRingsOfAtom(a) > 1)
            out.insert(text);
    return out;
}

TEST_F(FusionTest, FusionNamesGiveTheirStructures)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"pyrido[2,3-d]pyrimidine", "c1cnc2ncncc2c1"},
        {"thieno[2,3-b]furan", "c1coc2sccc12"},
        {"furo[3,2-b]pyridine", "c1cnc2ccoc2c1"},
        {"thieno[3,2-b]thiophene", "c1csc2ccsc12"},
        // A nitrogen at the fusion: the bond a of pyridine runs from its nitrogen.
        {"imidazo[1,2-a]pyridine", "c1ccn2ccnc2c1"},
        {"pyrrolo[1,2-a]pyrazine", "c1cc2cnccn2c1"},
        // The numbered prefix walks its own periphery: naphthalene 2,3 gives the linear system.
        {"naphtho[2,3-b]thiophene", "c1ccc2cc3sccc3cc2c1"},
        {"benzo[b]thiophene", "c1ccc2sccc2c1"},
        {"benzo[g]quinoline", "c1ccc2cc3ncccc3cc2c1"},
        {"benzo[a]anthracene", "c1ccc2c(c1)ccc1cc3ccccc3cc12"},
        // Retained numberings of the base decide the letters.
        {"benzo[c]phenanthrene", "c1ccc2c(c1)ccc1ccc3ccccc3c12"},
        {"11H-benzo[a]carbazole", "c1ccc2c(c1)ccc1c3ccccc3[nH]c12"},
        // Two copies of the prefix, both letters counted on the anthracene's own rim.
        {"dibenzo[a,j]anthracene", "c1ccc2c(c1)ccc1cc3ccc4ccccc4c3cc12"},
        {"tribenzo[a,c,e]benzene", "c1ccc2c(c1)c1ccccc1c1ccccc21"},
        // One prefix onto two copies of the base: b' is read as b on the second furan.
        {"benzo[1,2-b:4,5-b']difuran", "c1coc2cc3ccoc3cc12"},
        // The first stage fuses benzo onto imidazo; the second fuses that onto pyridine.
        {"benzo[4,5]imidazo[1,2-a]pyridine", "c1ccc2c(c1)nc1ccccn12"},
        {"benzo[4,5]thieno[2,3-d]pyrimidine", "c1ccc2c(c1)sc1ncncc12"},
        {"pyrido[1',2':1,2]imidazo[4,5-b]quinoxaline", "c1ccc2nc3c(nc4ccccn43)nc2c1"},
        // Two prefixes onto one base, numbered once both are on.
        {"furo[3,2-b]thieno[2,3-e]pyridine", "c1cc2nc3ccsc3cc2o1"},
        // Peri fusion: the implied atom 8a joins the prefix list, the letters bc give three base atoms.
        {"2H-naphtho[1,8-bc]furan", "C1Oc2cccc3cccc1c23"},
        {"1H-benzo[de]isoquinoline", "C1N=Cc2cccc3cccc1c23"},
        // Fluorene as a prefix keeps its own numbering, the 9 position too.
        {"10H-fluoreno[2,1-b]thiophene", "c1ccc2c(c1)Cc1c2ccc2sccc12"},
        {"10H-fluoreno[1,2-b]furan", "c1ccc2c(c1)-c1ccc3ccoc3c1C2"},
        {"fluoreno[1,9-bc]thiophene", "c1ccc2c(c1)-c1cccc3c1C2=CS3"},
        // Letters that read like stereodescriptors stay letters of the descriptor.
        {"3H-benzo[e]indole", "c1ccc2c(c1)ccc1[nH]ccc12"},
        // Old-style locants in front of benzo name the base bond.
        {"2,3-benzoanthracene", "c1ccc2cc3cc4ccccc4cc3cc2c1"},
        {"1,2-benzoanthracene", "c1ccc2c(c1)ccc1cc3ccccc3cc12"},
        // Indicated hydrogen goes on the atom of the fused numbering.
        {"1H-pyrrolo[2,3-b]pyridine", "c1cnc2[nH]ccc2c1"},
        {"4H-furo[3,2-b]pyrrole", "c1cc2occc2[nH]1"},
        {"9H-pyrido[3,4-b]indole", "c1ccc2c(c1)[nH]c1cnccc12"},
        {"4H-chromene", "C1C=COc2ccccc21"},
        // Substituent locants name atoms of the fused numbering.
        {"2-methylimidazo[1,2-a]pyridine", "Cc1cn2ccccc2n1"},
        {"3-chloropyrrolo[1,2-a]pyridine", "Clc1ccc2ccccn12"},
        {"2-methylfuro[3,2-b]pyridine", "Cc1cc2ncccc2o1"},
        {"6-chloropyrido[2,3-d]pyrimidine", "Clc1cnc2ncncc2c1"},
        {"3-bromonaphtho[2,3-b]thiophene", "Brc1csc2cc3ccccc3cc12"},
        {"7-chlorobenzo[b]thiophene", "Clc1cccc2ccsc12"},
        {"1-methyl-9H-pyrido[3,4-b]indole", "Cc1nccc2c1[nH]c1ccccc12"},
        {"thieno[2,3-b]pyridin-3-amine", "Nc1csc2ncccc12"},
        {"3-bromo-9H-carbazole", "Brc1ccc2[nH]c3ccccc3c2c1"},
        // Heteroatom prefixes right before a component are built into it before it is fused.
        {"thieno[2,3-d]-1,3-thiazole", "c1csc2ncsc12"},
        {"thiazolo[5,4-d][1,3]thiazole", "c1nc2scnc2s1"},
        {"furo[3,2-d][1,3]oxazole", "c1coc2ocnc12"},
        {"[1,3]dioxolo[4,5-g]quinoline", "c1cnc2cc3OCOc3cc2c1"},
        {"[1,3]dioxolo[4,5-b]pyridine", "c1cnc2OCOc2c1"},
        {"4H-[1,3]dioxino[4,5-d]pyrimidine", "C1OCOc2ncncc12"},
        {"2,3-dihydro-[1,4]dioxino[2,3-b]pyridine", "c1cnc2OCCOc2c1"},
        {"[1,2,4]triazolo[1,5-a]pyrimidine", "c1cnc2ncnn2c1"},
        {"[1,2,4]triazolo[4,3-a]pyridine", "c1ccn2cnnc2c1"},
        // Locants that only restate where a fixed prefix has its heteroatoms.
        {"[1,3]thiazolo[5,4-b]pyridine", "c1cnc2scnc2c1"},
        {"[1,3]oxazolo[4,5-b]pyridine", "c1cnc2ncoc2c1"},
        {"2-methyl-[1,3]thiazolo[5,4-b]pyridine", "Cc1nc2cccnc2s1"},
        // Locants of a whole stem of heteroatom prefixes before that fixed prefix's letters: the
        // ring is numbered by them, not by the 1,3-azole.
        {"[1,2,4]oxathiazolo[4,3-a]pyrimidin-5(3H)-one", "O=C1C=CN=C2SOCN12"},
        {"3-oxo-3H,5H-[1,2,4]oxathiazolo[4,3-a]pyrimidine", "O=C1OSC2=NC=CCN12"},
        {"3H,5H-[1,2,4]dithiazolo[4,3-a][1,3,5]triazine-5,7(6H)-dione", "O=C1NC(=O)N2CSSC2=N1"},
        {"5H-benzo[2,3][1,4]thiazepino[6,7-b]pyridine", "C12=NC=CC=C1SC1=CC=CC=C1N=C2"},
        {"5H-benzo[2,3][1,4]diazepino[6,7-b]pyridine", "C12=NC=CC=C1NC1=CC=CC=C1N=C2"},
        {"2,3,12,12a-tetrahydro-1H-benzo[2,3][1,4]thiazepino[5,6,7-de]isoquinoline", "c1ccc2c(c1)NC1CNCc3cccc(c31)S2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

// Retained parents read as whole words keep their own numbering and indicated hydrogen.
TEST_F(FusionTest, RetainedParentsKeepTheirNumbering)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"10H-phenoselenazine", "c1ccc2c(c1)Nc1ccccc1[Se]2"},
        {"2-methyl-1H-perimidine", "Cc1nc2cccc3cccc([nH]1)c23"},
        // The oxygen is 5, so 2 lies para to the oxygen's fusion atom.
        {"2-chlorophenoxathiine", "Clc1ccc2Oc3ccccc3Sc2c1"},
        {"1H-arsindole", "C1=Cc2ccccc2[AsH]1"},
        {"isothiochromane", "C1CSCc2ccccc12"},
        {"s-indacene", "C1=CC2=CC3=CC=CC3=CC2=C1"},
        {"as-indacene", "C1=CC2=CC=C3C=CC=C3C2=C1"},
        {"1,2,3,5,6,7-hexahydro-s-indacene", "C1Cc2cc3CCCc3cc2C1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(FusionTest, DescriptorsThatNameNoFusionAreRefused)
{
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        // A letter past the end of the base's periphery.
        {"benzo[z]furan", "Invalid pericyclic system: Contradictory pericyclic definition: 'benzo[z]furan'"},
        // Prefix locants the prefix does not have: the text names the locant that failed.
        {"pyrido[7,8-b]furan", "Invalid pericyclic system: Contradictory pericyclic definition: 'pyrido[7]furan'"},
        // More letters than two prefix locants can pair with.
        {"pyrido[2,3-bc]furan", "Invalid pericyclic system: Contradictory pericyclic definition: 'pyrido[bc]furan'"},
        // Fused atoms of different elements.
        {"furo[2,3-a]pyridine", "Invalid pericyclic system: Contradictory pericyclic definition"},
        // The letter g names no bond of a six-ring's rim; a bond fused twice would give an atom
        // of four ring bonds.
        {"tetrabenzo[a,c,e,g]benzene", "Invalid pericyclic system: Contradictory pericyclic definition"},
        {"dibenzo[a,a]anthracene",
         "Invalid pericyclic system: Contradictory pericyclic definition: a bond common to two rings takes no third"},
        // The same where the descriptor names the shared bond by its fusion atoms: the bond 3a-7a
        // of indene (4a-8a of naphthalene) is already in two rings.
        {"cyclobuta[3a,7a]indeno[1,2]benzene",
         "Invalid pericyclic system: Contradictory pericyclic definition: a bond common to two rings takes no third"},
        {"dodecahydro-2H-5,6-methanocyclobuta[3a,7a]indeno[1,2]benzene",
         "Invalid pericyclic system: Contradictory pericyclic definition: a bond common to two rings takes no third"},
        {"tetradecahydro-3,7-methanocyclobuta[4a,8a]naphtho[2,3]benzene",
         "Invalid pericyclic system: Contradictory pericyclic definition: a bond common to two rings takes no third"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), std::string("!") + c.message) << c.name;
    // Two heteroatoms of a component and one locant for them.
    EXPECT_EQ(Smiles("thieno[2,3-d][1]thiazole").substr(0, 1), "!");
}

TEST_F(FusionTest, BenzoWithoutDescriptorTakesTheFirstFreeEdge)
{
    bool ambiguous = false;
    EXPECT_EQ(Smiles("benzobenzene", &ambiguous), Expected("c1ccc2ccccc2c1"));
    EXPECT_FALSE(ambiguous);
    // A simple benzo name of a hetero ring fuses next to the heteroatom, as "benzothiophene" is
    // 1-benzothiophene: no choice is reported.
    EXPECT_EQ(Smiles("benzopyridine", &ambiguous), Expected("c1ccc2ncccc2c1"));
    EXPECT_FALSE(ambiguous);
}

TEST_F(FusionTest, SimpleBenzoNamesPutTheHeteroatomsAtTheirLocants)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        // The locant in front places the ring's own heteroatom in the fused numbering.
        {"1-benzothiophene", "c1ccc2sccc2c1"},
        {"2-benzothiophene", "c1ccc2cscc2c1"},
        {"benzothiophene", "c1ccc2sccc2c1"},
        {"2H-1-benzopyran", "C1C=Cc2ccccc2O1"},
        {"1H-2-benzopyran", "C1OC=Cc2ccccc12"},
        {"2H-1-benzopyran-2-one", "O=C1C=Cc2ccccc2O1"},
        {"3-benzoxepine", "C1=COC=Cc2ccccc12"},
        {"1-benzoxepine", "C1=CC=COc2ccccc12"},
        {"2,3,4,5-tetrahydro-1H-3-benzazepine", "C1Cc2ccccc2CCN1"},
        // Stated heteroatoms go onto the fused numbering (benzene on the ring's last bond).
        {"1,3-benzodioxole", "c1ccc2OCOc2c1"},
        {"1,4-benzodioxine", "C1=COc2ccccc2O1"},
        {"2,3-dihydro-1,4-benzodioxine", "C1COc2ccccc2O1"},
        {"4H-3,1-benzoxazine", "C1OC=Nc2ccccc12"},
        {"3,4-dihydro-2H-1,4-benzoxazine", "C1COc2ccccc2N1"},
        {"1,2,3-benzotriazine", "c1ccc2nnncc2c1"},
        {"1H-1,2,3-benzotriazole", "c1ccc2[nH]nnc2c1"},
        {"2,1,3-benzothiadiazole", "c1ccc2nsnc2c1"},
        {"1,3-benzoxazole", "c1ccc2ocnc2c1"},
        {"1,2-benzoxazole", "c1ccc2oncc2c1"},
        {"2,1-benzoxazole", "c1ccc2conc2c1"},
        {"1,3-benzothiazole", "c1ccc2scnc2c1"},
        {"1,3,2-benzodioxaborole", "B1Oc2ccccc2O1"},
        // Written with the locants after benzo, and substituted on the fused numbering.
        {"benzo-1,3-dioxole", "c1ccc2OCOc2c1"},
        {"5-chloro-1,3-benzodioxole", "Clc1ccc2OCOc2c1"},
        {"2,2-dimethyl-1,3-benzodioxole", "CC1(C)Oc2ccccc2O1"},
        {"7-chloro-1-benzothiophene", "Clc1cccc2ccsc12"},
        // A bonding number in the locant's place keeps the heteroatom there.
        {"2,2-dioxo-1,3-dihydro-2lambda6-benzothiophene", "O=S1(=O)Cc2ccccc2C1"},
        {"1,1-dioxo-1lambda6-benzothiophene-3-carboxylic acid", "OC(=O)C1=CS(=O)(=O)c2ccccc12"},
        // A benzo that is no simple benzo name is handed on: to the fusion step, or re-read.
        {"benz[a]anthracene", "c1ccc2c(c1)ccc1cc3ccccc3cc12"},
        {"benzoic acid", "OC(=O)c1ccccc1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    // A benzo before a chain has no ring to fuse onto.
    EXPECT_EQ(Smiles("benzomethane").substr(0, 1), "!");
}

TEST_F(FusionTest, BenzoNamesStoredWholeFollowTheHeteroatomLocantInFront)
{
    const Case cases[] = {
        {"benzofuran", "c1ccc2occc2c1"},
        {"1-benzofuran", "c1ccc2occc2c1"},
        {"5-methyl-1-benzofuran", "Cc1ccc2occc2c1"},
        {"1-benzofuran-5-ol", "Oc1ccc2occc2c1"},
        {"2,3-dihydro-1-benzofuran", "C1Cc2ccccc2O1"},
        // The oxygen between the two carbons next to the fusion: phthalic anhydride, phthalide.
        {"2-benzofuran", "c1ccc2cocc2c1"},
        {"2-benzofuran-1,3-dione", "O=C1OC(=O)c2ccccc21"},
        {"2-benzofuran-1(3H)-one", "O=C1OCc2ccccc12"},
        {"1,3-dihydro-2-benzofuran", "C1OCc2ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(FusionTest, PrefixesThatAreNoFusionPrefixes)
{
    // Before a chain word there is no ring to fuse onto, and a lone prefix stays unread.
    EXPECT_EQ(Smiles("furomethane").substr(0, 1), "!");
    EXPECT_EQ(Smiles("furo").substr(0, 1), "!");
}

TEST_F(FusionTest, FusedNumberingOfPeripheryAndInterior)
{
    // Naphthalene: 1 to 8 round the rim, 4a and 8a at the fusion, 4a between 4 and 5.
    auto naphthalene = TokenOf("c1ccc2ccccc2c1");
    naphthalene->AddLocant("a-t", 0);
    naphthalene->NumberAtomsOfOrthoPeriSystem();
    EXPECT_EQ(FusionLocants(*naphthalene), (std::set<std::string>{"4a", "8a"}));
    const int a4 = naphthalene->LocantToAtomNum("4a", false, false, nullptr);
    const int four = naphthalene->LocantToAtomNum("4", false, false, nullptr);
    const int five = naphthalene->LocantToAtomNum("5", false, false, nullptr);
    EXPECT_GE(naphthalene->FindBond(a4, four), 0);
    EXPECT_GE(naphthalene->FindBond(a4, five), 0);
    EXPECT_EQ(naphthalene->LocantToAtomNum("9", false, false, nullptr), -1);
    // The orientation hint survives the renumbering.
    EXPECT_EQ(naphthalene->locants.count("a-t"), 1u);

    // Phenalene's one interior carbon answers to its smallest neighbour plus 1, its largest
    // neighbour's letter advanced, and the last peripheral locant plus 1 (where the namer puts a
    // heteroatom in that place: "9a1-boraphenalene").
    auto phenalene = TokenOf("C1C=Cc2cccc3cccc1c23");
    phenalene->NumberAtomsOfOrthoPeriSystem();
    EXPECT_EQ(FusionLocants(*phenalene), (std::set<std::string>{"3a", "6a", "9a", "3a1", "9b", "9a1"}));
    EXPECT_EQ(LocantsOf(*phenalene, phenalene->LocantToAtomNum("9b", false, false, nullptr)), "3a1,9a1,9b");

    // Pyrene's two interior carbons are numbered in one sweep, each from its own neighbour.
    auto pyrene = TokenOf("c1cc2ccc3cccc4ccc(c1)c2c34");
    pyrene->NumberAtomsOfOrthoPeriSystem();
    EXPECT_EQ(FusionLocants(*pyrene), (std::set<std::string>{"3a", "5a", "8a", "10a", "3a1", "5a1"}));

    // Fusion carbons in a row take consecutive letters (6a, 6b; 10a, 10b), and the interior atom
    // next to 10b answers to 10c and 10b1.
    auto fluoranthene = TokenOf("c1ccc2c(c1)-c1cccc3cccc-2c13");
    fluoranthene->NumberAtomsOfOrthoPeriSystem();
    EXPECT_EQ(FusionLocants(*fluoranthene),
              (std::set<std::string>{"3a", "6a", "6b", "10a", "10b", "3a1", "10c", "10b1"}));

    // A nitrogen at the fusion takes a plain number.
    auto indolizine = TokenOf("c1ccn2cccc2c1");
    indolizine->NumberAtomsOfOrthoPeriSystem();
    EXPECT_EQ(FusionLocants(*indolizine), (std::set<std::string>{"4", "8a"}));

    // One ring, or two separate ring systems, keep their locants.
    for (const char* smiles : {"c1ccccc1", "c1ccccc1-c1ccccc1"}) {
        auto t = TokenOf(smiles);
        t->AddLocant("x", 0);
        t->NumberAtomsOfOrthoPeriSystem();
        EXPECT_EQ(t->locants.size(), 1u) << smiles;
    }
}

TEST_F(FusionTest, ImpliedFusionAtomsAndFusingTwoTokens)
{
    auto naphthalene = TokenOf("c1ccc2ccccc2c1");
    naphthalene->NumberAtomsOfOrthoPeriSystem();
    auto at = [&](const char* l) { return naphthalene->LocantToAtomNum(l, false, false, nullptr); };
    std::vector<int> peri = {at("1"), at("8")};
    ASSERT_TRUE(FindImpliedFusionAtoms(*naphthalene, peri));
    EXPECT_EQ(peri, (std::vector<int>{at("1"), at("8a"), at("8")}));
    std::vector<int> bonded = {at("1"), at("2")};
    ASSERT_TRUE(FindImpliedFusionAtoms(*naphthalene, bonded));
    EXPECT_EQ(bonded.size(), 2u);
    std::vector<int> one = {at("1")};
    EXPECT_TRUE(FindImpliedFusionAtoms(*naphthalene, one));
    auto apart = TokenOf("c1ccccc1.c1ccccc1");
    std::vector<int> separate = {0, 6};
    EXPECT_FALSE(FindImpliedFusionAtoms(*apart, separate));

    // Two benzene rings fused along one bond make naphthalene; unequal lists and unbonded base
    // atoms are refused.
    auto base = TokenOf("c1ccccc1");
    auto prefix = TokenOf("c1ccccc1");
    base->OPFuse(*prefix, {0, 1}, {0, 1}, {2});
    EXPECT_EQ(Canonical(&base->mol), Expected("c1ccc2ccccc2c1"));
    EXPECT_THROW(base->OPFuse(*prefix, {2, 3}, {0}, {1}), ChemNameExceptionVerbose);
    auto ring = TokenOf("c1ccccc1");
    EXPECT_THROW(ring->OPFuse(*prefix, {0, 3}, {0, 1}, {2}), ChemNameExceptionVerbose);
}

// A prefix atom on both copies of a counted base (C1 of cyclobuta in "1,2-a" and "1,4-a'") makes
// one atom of the two benzenes' first atoms; the atoms fused after it are still the ones named
// (a five-membered ring was built before, from a base index left behind by the joined atom).
TEST_F(FusionTest, PrefixAtomSharedByTwoCopiesOfTheBase)
{
    const Case cases[] = {
        {"decahydro-1H-cyclobuta[1,2-a:1,4-a']dibenzene", "C1CCC23CCCCC2CC3C1"},
        {"decahydrocyclopropa[1,2-a:1,3-a']dibenzene", "C1CCC23CCCCC2C3C1"},
        {"octahydro-1H-cyclobuta[1,2-a:1,4-a']bis([5]annulene)", "C1CC23CCCC2CC3C1"},
        {"decahydro-1H-1,7-methanocyclobuta[1,2-a:1,4-a']dibenzene", "C1CC2CC3CCC24C(C1)CC4C3"},
        {"benzo[1,2-c:3,4-c']difuran", "c1occ2c1ccc1cocc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(FusionTest, RetainedComponentsKeepTheirNumbering)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        // Added hydrogen goes where the retained name puts it unless the name says otherwise.
        {"purine", "c1ncc2nc[nH]c2n1"},
        {"7H-purine", "c1ncc2[nH]cnc2n1"},
        {"9H-purin-6-amine", "Nc1ncnc2[nH]cnc12"},
        {"10-methyl-10H-phenothiazine", "CN1c2ccccc2Sc2ccccc21"},
        {"9H-xanthen-9-one", "O=C1c2ccccc2Oc2ccccc12"},
        {"9-chloroacridine", "Clc1c2ccccc2nc2ccccc12"},
        {"4H-quinolizine", "C1C=CC=C2C=CC=CN12"},
        {"pteridine", "c1cnc2ncncc2n1"},
        // Acridine is numbered as anthracene is: the bond a lies on the side of C9.
        {"benzo[a]acridine", "c1ccc2c(c1)ccc1nc3ccccc3cc12"},
        // The retained names keep their own numbering (9 the middle carbon); the same rings
        // named by fusion are numbered as fused systems are, the heteroatom 5 and the middle
        // carbon 10, so that there 9 is a benzo carbon next to the fusion atom 9a.
        {"9H-thioxanthen-9-one", "O=C1c2ccccc2Sc2ccccc12"},
        {"10H-acridin-9-one", "O=C1c2ccccc2Nc2ccccc12"},
        {"anthracen-9(10H)-one", "O=C1c2ccccc2Cc2ccccc12"},
        {"9H-fluoren-9-one", "O=C1c2ccccc2-c2ccccc12"},
        {"10H-dibenzo[b,e]thiopyran-10-one", "O=C1c2ccccc2Sc2ccccc12"},
        {"10H-dibenzo[b,e]pyran", "C1c2ccccc2Oc2ccccc12"},
        {"dibenzo[b,e]thiepin-11(6H)-one", "O=C1c2ccccc2CSc2ccccc12"},
        {"9H-dibenzo[b,e]thiopyran-9-one", "O=C1C=CC=C2C1=Cc1ccccc1S2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(FusionTest, SpiroUnionsOfNamedRings)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        // The second component's locants are primed; its atom 1' becomes the spiro atom.
        {"spiro[cyclohexane-1,1'-indene]", "C1=CC2(CCCCC2)c2ccccc12"},
        {"spiro[piperidine-4,9'-fluorene]", "C1CC2(CCN1)c1ccccc1-c1ccccc21"},
        {"spiro[cyclopropane-1,9'-fluorene]", "C1CC12c1ccccc1-c1ccccc21"},
        // A primed locant in front names an atom of the second component.
        {"3'-chlorospiro[cyclohexane-1,1'-indene]", "ClC1=CC2(CCCCC2)c2ccccc12"},
        // Indicated hydrogen of the second component, written before the name.
        {"1'H-spiro[cyclohexane-1,2'-naphthalene]", "C1CCC2(CC1)Cc1ccccc1C=C2"},
        // Added hydrogen after the second locant: the atom next to the spiro atom keeps it.
        {"spiro[cyclohexane-1,1'(2'H)-naphthalene]", "C1CCC2(CC1)CC=Cc1ccccc21"},
        {"spiro[cyclohexane-1,1'(4'H)-naphthalene]", "C1CCC2(CC1)C=CCc1ccccc21"},
        {"spiro[cyclopentane-1,2'(1'H)-naphthalene]", "C1CCC2(C1)Cc1ccccc1C=C2"},
        {"spiro[cyclohexane-1,1'(2'H)-naphthalen]-2'-one", "O=C1C=Cc2ccccc2C12CCCCC2"},
        // Two unions: the middle component primed once, the last twice.
        {"dispiro[cyclopropane-1,1'-cyclobutane-3',1''-cyclopropane]", "C1CC12CC3(CC3)C2"},
        {"dispiro[cyclohexane-1,1'-cyclopentane-3',1''-cyclohexane]", "C1CCC2(CC1)CCC1(CCCCC1)C2"},
        // One component twice, joined at the atoms the two locants in front name.
        {"1,1'-spirobi[indene]", "C1=CC2(C=Cc3ccccc32)c2ccccc12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    // A union whose reading fails after its pieces were cut apart is refused (the cut-off
    // pieces used to be lost: the sanitized fuzz run keeps this name).
    EXPECT_EQ(Smiles("spiro[h]onemethylox").substr(0, 1), "!");
}

// Three or more copies of one component: the locant pairs in front join them, each pair two
// copies told by the primes, and the copies keep their own locants, primed, for the hydro
// prefixes, indicated hydrogen and endings around the bracket.
TEST_F(FusionTest, SpiroUnionsOfSeveralAlikeComponents)
{
    const Case cases[] = {
        {"2,2':6',2''-dispiroter[bicyclo[2.2.1]heptane]", "C1CC2CC1CC21CC2CC1C1(CC3CCC1C3)C2"},
        // The middle copy's spiro atoms side by side, and on the one-atom bridge.
        {"2,2':3',2''-dispiroter[bicyclo[2.2.1]heptane]", "C1CC2CC1CC21C2CCC(C2)C12CC1CCC2C1"},
        {"2,2':7',2''-dispiroter[bicyclo[2.2.1]heptane]", "C1CC2CC1CC21CC2CCC1C21CC2CCC1C2"},
        {"2,2':6',2'':6'',2'''-trispiroquater[bicyclo[2.2.1]heptane]", "C1CC2CC1CC21CC2CC1C1(C2)CC2CC1C1(CC3CCC1C3)C2"},
        // A pair that names the later copy first.
        {"2,2':5',7'':2'',2'''-trispiroquater[bicyclo[2.2.1]heptane]-3,3'',3''',6'-tetracarboxylic acid",
         "O=C(O)C1C2CCC(C2)C12CC1CC2C(C(=O)O)C12C1CCC2C2(C3CCC(C3)C2C(=O)O)C1C(=O)O"},
        {"3',5,5''-trimethyl-2,2':7',2''-dispiroter[bicyclo[2.2.1]heptane]", "CC1CC2CC1CC21C(C)C2CCC1C21CC2CC1CC2C"},
        {"7,7',7''-trioxa-2,2':3',2''-dispiroter[bicyclo[2.2.1]heptane]", "C1CC2OC1CC21C2CCC(O2)C12CC1CCC2O1"},
        {"2,2':4',2''-dispiroter[adamantane]", "C1C2CC3CC1CC(C2)C31C2CC3CC(C2)C2(C4CC5CC(C4)CC2C5)C1C3"},
        {"1,1'',3,3''-tetrahydro-2'H-2,1':3',2''-dispiroter[indene]", "c1ccc2c(c1)CC1(C2)CC2(Cc3ccccc3C2)c2ccccc21"},
        {"1,1''',3,3'''-tetrahydro-3'H,3''H-2,1':2',1'':2'',2'''-trispiroquater[indene]",
         "c1ccc2c(c1)CC1(C2)Cc2ccccc2C12Cc1ccccc1C21Cc2ccccc2C1"},
        // The elided ending with the added hydrogen of the suffix.
        {"1,3-dihydro-3'H-2,1':2',2''-dispiroter[inden]-1''(3''H)-one", "O=C1c2ccccc2CC12Cc1ccccc1C21Cc2ccccc2C1"},
        {"3'H-2,1':2',2''-dispiroter[indene]-1,1'',3'(3H,3''H)-trione",
         "O=C1c2ccccc2CC12C(=O)c1ccccc1C21Cc2ccccc2C1=O"},
        {"2',3,3',3'',4,4''-hexahydro-2H,2''H-1,1':4',1''-dispiroter[naphthalene]",
         "c1ccc2c(c1)CCCC21CCC2(CCCc3ccccc32)c2ccccc21"},
        {"1,1'',4,4''-tetrahydro-2H,2'H,2''H,4'H-3,1':3',3''-dispiroter[isoquinoline]",
         "c1ccc2c(c1)CNC1(C2)Cc2ccccc2C2(Cc3ccccc3CN2)N1"},
        {"2,3':4',2''-dispiroter[chromane]", "c1ccc2c(c1)CCC1(COc3ccccc3C13CCc1ccccc1O3)O2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;

    // Malformed unions are refused with the reason, never built into something else.
    const char* const refused[][2] = {
        {"dispiroter[bicyclo[2.2.1]heptane]", "2 locant pairs needed"},
        {"2,2'-dispiroter[bicyclo[2.2.1]heptane]", "2 locant pairs needed"},
        {"2,2':3',9''-dispiroter[bicyclo[2.2.1]heptane]", "9'' names no atom"},
        {"2,2':3',2'''-dispiroter[bicyclo[2.2.1]heptane]", "2''' names no copy"},
        {"2,3:3',2''-dispiroter[bicyclo[2.2.1]heptane]", "name one copy twice"},
        {"2,2':2',2''-dispiroter[bicyclo[2.2.1]heptane]", "no spiro position"},
        {"1,1':3',1''-dispiroter[bicyclo[2.2.1]heptane]", "no spiro position"},
        {"2,2':3',2''-dispiroter[hexane]", "no spiro position"},
        {"2,2':3',2''-dispiroquater[bicyclo[2.2.1]heptane]", "Polyspiro"},
        {"2,2':3',2''-trispiroter[bicyclo[2.2.1]heptane]", "Polyspiro"},
        {"2,2':3',2''-spiroter[bicyclo[2.2.1]heptane]", "Polyspiro"},
        {"2,2':3',2''-dispiroter[inden", "Missing closing parenthesis"},
        {"2,2':3',2''-dispiroter[bicyclo[2.2.1]heptane]-3'-one", "Valence"},
    };
    for (const auto& r : refused)
        ExpectRefusedNaming(r[0], r[1]);
    EXPECT_EQ(Smiles("dispiroter[]").substr(0, 1), "!");
}

TEST_F(FusionTest, SpiroAtomOfTwoTokens)
{
    auto host = TokenOf("C1CCCCC1");
    auto other = TokenOf("C1CCCCC1");
    EXPECT_EQ(host->AttachSpiro(*other, 0, 0), 6);
    EXPECT_EQ(host->NumAtoms(), 11);
    EXPECT_EQ(Canonical(&host->mol), Expected("C1CCC2(CC1)CCCCC2"));
    auto third = TokenOf("C1CC1");
    EXPECT_THROW(host->AttachSpiro(*third, 0, -1), ChemNameExceptionVerbose);
}

TEST_F(FusionTest, BridgePrefixesSpanTheirParents)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"1,4-dihydro-1,4-methanonaphthalene", "C1=CC2CC1c1ccccc12"},
        {"1,2,3,4-tetrahydro-1,4-methanonaphthalene", "C1CC2CC1c1ccccc12"},
        {"9,10-dihydro-9,10-ethanoanthracene", "C1CC2c3ccccc3C1c1ccccc12"},
        // Two bridges of one multiplied prefix, each between its own pair of bridgeheads.
        {"1,4,5,8-tetrahydro-1,4:5,8-dimethanonaphthalene", "C1=CC2CC1C1=C2C2CC1C=C2"},
        // The bridge atom is numbered after the parent's highest locant.
        {"9,9-dimethyl-1,2,3,4-tetrahydro-1,4-methanonaphthalene", "CC1(C)C2CCC1c1ccccc12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    // Ordinary words that hold the stems are untouched.
    EXPECT_EQ(Smiles("methanol"), Expected("CO"));
    EXPECT_EQ(Smiles("ethanone"), Expected("CC=O"));
}

TEST_F(FusionTest, BridgesOfSeveralKindsOnOneParent)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"1,4,5,6,7,8-hexahydro-1,4-epoxy-5,8-methanonaphthalene", "C1=CC2OC1C1=C2C2CCC1C2"},
        // The bridge on the higher bridgeheads is numbered first whatever the order the prefixes
        // stand in: the nitrogen is 9, the ethano carbons 10 and 11.
        {"9-methyl-1,2,3,4,5,6,7,8-octahydro-5,8-epimino-1,4-ethanonaphthalene", "CN1C2CCC1C1=C2C2CCC1CC2"},
        {"10-methyl-1,2,3,4,5,6,7,8-octahydro-5,8-epimino-1,4-ethanonaphthalene", "CC1CC2CCC1C1=C2C2CCC1N2"},
        // A composite bridge in brackets before a second bridge; its first piece sits at the first
        // locant.
        {"1,2,3,4,5,6,7,8-octahydro-1,4-(epoxymethano)-5,8-methanonaphthalene", "C12CCC(CO1)C1=C2C2CCC1C2"},
        {"1,2,3,4,5,6,7,8-octahydro-1,4-(epiminomethano)-5,8-methanonaphthalene", "C12CCC(CN1)C1=C2C2CCC1C2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(FusionTest, BridgesThatCannotBeAttached)
{
    // A single small ring is no bridge target: the bridge is left over and the name refused.
    EXPECT_EQ(Smiles("1,4-methanobenzene").substr(0, 1), "!");
}

}  // namespace

TEST_F(FusionTest, RingAssembliesJoinCopiesOfTheParent)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        // The group's own attach point joins the copies.
        {"biphenyl", "c1ccc(cc1)-c1ccccc1"},
        {"1,1'-biphenyl", "c1ccc(cc1)-c1ccccc1"},
        // Locant pairs before the multiplier; the second of a pair is on the next copy.
        {"2,2'-bipyridine", "c1ccnc(c1)-c1ccccn1"},
        {"4,4'-bipyridine", "c1cnccc1-c1ccncc1"},
        {"2,3'-bipyridine", "c1ccnc(c1)-c1cccnc1"},
        {"1,1'-binaphthalene", "c1ccc2c(c1)cccc2-c1cccc2ccccc12"},
        {"1,2'-binaphthalene", "c1ccc2c(c1)cccc2-c1ccc2ccccc2c1"},
        {"2,2'-bithiophene", "c1csc(c1)-c1cccs1"},
        {"1,1'-bipyrrole", "c1ccn(c1)-n1cccc1"},
        {"2,2'-bi-1H-imidazole", "c1c[nH]c(n1)-c1ncc[nH]1"},
        // Pairs of a three-part assembly: the first locant of the second pair is primed once.
        {"2,2':6',2''-terpyridine", "c1ccnc(c1)-c1cccc(n1)-c1ccccn1"},
        // o, m and p name the positions on the middle ring.
        {"p-terphenyl", "c1ccc(cc1)-c1ccc(cc1)-c1ccccc1"},
        {"m-terphenyl", "c1ccc(cc1)-c1cccc(c1)-c1ccccc1"},
        {"o-terphenyl", "c1ccc(cc1)-c1ccccc1-c1ccccc1"},
        // Longer assemblies count their rings with the Latin words.
        {"1,1':4',1'':4'',1''':4''',1''''-quinquephenyl", "c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccccc1"},
        {"1,1':4',1'':4'',1''':4''',1'''':4'''',1''''':4''''',1''''''-septiphenyl",
         "c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccccc1"},
        // Substituents and suffixes name atoms of the assembly's primed numbering.
        {"4,4'-dimethyl-1,1'-biphenyl", "Cc1ccc(cc1)-c1ccc(C)cc1"},
        {"1,1'-biphenyl-4,4'-diol", "Oc1ccc(cc1)-c1ccc(O)cc1"},
        {"1,1'-biphenyl-2-amine", "Nc1ccccc1-c1ccccc1"},
        {"1,1'-bi(cyclohexane)", "C1CCC(CC1)C1CCCCC1"},
        // On a ring of one element the locants before the multiplier belong to the endings.
        {"4,4'-biphenyldiol", "Oc1ccc(cc1)-c1ccc(O)cc1"},
        {"3,4'-biphenyldiol", "Oc1cccc(c1)-c1ccc(O)cc1"},
        {"4,4'-dichlorobiphenyl", "Clc1ccc(cc1)-c1ccc(Cl)cc1"},
        // An ending built on the ring before the copies are made stays on the first ring.
        {"1,1'-biphenyl-4-carboxylic acid", "OC(=O)c1ccc(cc1)-c1ccccc1"},
        {"1,1'-biphenyl-4-carbonitrile", "N#Cc1ccc(cc1)-c1ccccc1"},
        {"1,1'-biphenyl-4-sulfonic acid", "OS(=O)(=O)c1ccc(cc1)-c1ccccc1"},
        {"1,1'-biphenyl-2-carboxamide", "NC(=O)c1ccccc1-c1ccccc1"},
        {"2,2'-bipyridine-4-carboxylic acid", "OC(=O)c1ccnc(c1)-c1ccccn1"},
        {"1,1'-bi(cyclohexane)-1-carboxylic acid", "OC(=O)C1(CCCCC1)C1CCCCC1"},
        // The assembly is built before its acid ending, so primed locants reach the second ring.
        {"biphenyl-4,4'-dicarboxylic acid", "OC(=O)c1ccc(cc1)-c1ccc(cc1)C(=O)O"},
        {"2,2'-bipyridine-4,4'-dicarboxylic acid", "OC(=O)c1ccnc(c1)-c1cc(ccn1)C(=O)O"},
        {"methyl biphenyl-4-carboxylate", "COC(=O)c1ccc(cc1)-c1ccccc1"},
        {"4-biphenylcarboxylic acid", "OC(=O)c1ccc(cc1)-c1ccccc1"},
        {"3-chloro-1,1'-biphenyl-4-carboxylic acid", "OC(=O)c1ccc(cc1Cl)-c1ccccc1"},
        // Indicated hydrogen in front of the assembly names atoms of both copies.
        {"1H,1'H-1,1'-biindene", "C1=Cc2ccccc2C1C1C=Cc2ccccc21"},
        {"2,2',3,3'-tetrahydro-1H,1'H-2,2'-biindene", "C1c2ccccc2CC1C1Cc2ccccc2C1"},
        {"2-methyl-2,2',3,3'-tetrahydro-1H,1'H-1,1'-biindene", "CC1Cc2ccccc2C1C1CCc2ccccc21"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    // An assembly word that does not build into one parent leaves its nodes rebuilt: the walk
    // over the words goes on after it (it used to read a deleted node).
    EXPECT_EQ(Smiles("1,1'\xff\xff\xff\xff-biphenyl-4-carboxylic acid").substr(0, 1), "!");

    // Without locants the first fitting atoms are joined; on pyridine they are not alike.
    bool ambiguous = false;
    EXPECT_EQ(Smiles("bipyridine", &ambiguous), Expected("c1ccnc(c1)-c1ccccn1"));
    EXPECT_TRUE(ambiguous);
    EXPECT_EQ(Smiles("biphenyl", &ambiguous), Expected("c1ccc(cc1)-c1ccccc1"));
    EXPECT_FALSE(ambiguous);
    EXPECT_EQ(Smiles("4,4'-biphenyldiol", &ambiguous), Expected("Oc1ccc(cc1)-c1ccc(O)cc1"));
    EXPECT_FALSE(ambiguous);
    // Locants that name no atom of the parent are not taken as the joins.
    EXPECT_EQ(Smiles("9,9'-bipyridine").substr(0, 1), "!");
    // A neutral pyridine nitrogen has no bond to spare for the join: only the charged form
    // ("-1-ium") is a ring assembly; never a dihydropyridine. Saturated rings and pyrrole-type
    // nitrogens take the join in place of their hydrogen.
    EXPECT_EQ(Smiles("1,4'-bipyridine").substr(0, 1), "!");
    EXPECT_EQ(Smiles("1,2'-bipyridine").substr(0, 1), "!");
    EXPECT_EQ(Smiles("1,4'-bipyridin-1-ium"), Expected("c1cc[n+](cc1)-c1ccncc1"));
    EXPECT_EQ(Smiles("1,4'-bipiperidine"), Expected("C1CCN(CC1)C1CCNCC1"));
    EXPECT_EQ(Smiles("1,1'-biimidazole"), Expected("c1cn(cn1)-n1ccnc1"));
}

TEST_F(FusionTest, RetainedParentsInnerAtomsByEitherLocant)
{
    // The inner carbon of acenaphthylene is 8b in the older numbering and 2a1 where interior
    // atoms are numbered after the fusion atom they follow (the namer's form, superscript
    // markup dropped); bridges, indicated hydrogen and substituents on it read either way.
    const Case cases[] = {
        {"decahydro-2a1H-1,5a-methanoacenaphthylene", "C1CC2CC3CC4(C1)CCCC3C24"},
        {"decahydro-8bH-1,5a-methanoacenaphthylene", "C1CC2CC3CC4(C1)CCCC3C24"},
        {"decahydro-2a1H-2a,7-ethanoacenaphthylene", "C1CC2CC3CCC4(C1)CCC(C3)C24"},
        {"decahydro-1H-1,2a1-methanoacenaphthylene", "C1CC2CCCC3C4CC(C1)C23C4"},
        {"decahydro-1H-2a1,3-ethanoacenaphthylene", "C1CC2CCC3CCC24C(C1)CCC34"},
        {"decahydro-1H-2a1,5-methanoacenaphthylene", "C1CC2CCC3CCC4CC23C4C1"},
        {"2a1-methyl-1,2,2a,3,4,5,5a,6,7,8,8a-undecahydro-2a1H-acenaphthylene", "CC12C3CCC1CCCC2CCC3"},
        // Pyrene's two: 3a1 (10b) beside 3a, 5a1 (10c) beside 5a.
        {"3a-chloro-3a1-fluorohexadecahydropyrene", "FC12C3CCCC1(Cl)CCC1CCCC(CC3)C12"},
        {"3a-chloro-5a1-fluorohexadecahydropyrene", "FC12C3CCCC1CCC1(Cl)CCCC(CC3)C12"},
        {"9bH-phenalene", "C1=CC2=CC=CC3=CC=CC(=C1)C23"},
        {"9b-methyl-9bH-phenalene", "CC12C3=CC=CC1=CC=CC2=CC=C3"},
        {"9b-methyl-9bH-perimidine", "CC12C3=CC=CC1=CC=CC2=NC=N3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    // The older letters follow the highest peripheral locant; the newer follow the fusion atom
    // beside the inner one. Both name the same atom.
    const std::pair<const char*, const char*> alike[] = {
        {"3a1-methyl-3a1H-phenalene", "9b-methyl-9bH-phenalene"},
        {"3a1-fluorododecahydro-1H-phenalene", "9b-fluorododecahydro-1H-phenalene"},
        {"3a1-fluorohexadecahydrofluoranthene", "10c-fluorohexadecahydrofluoranthene"},
        {"2a1-fluorohexadecahydroaceanthrylene", "10c-fluorohexadecahydroaceanthrylene"},
        {"3a1-fluorohexadecahydroacephenanthrylene", "10c-fluorohexadecahydroacephenanthrylene"},
        {"3a1-fluorooctadecahydropleiadene", "12b-fluorooctadecahydropleiadene"},
        {"3a,3a1-difluoroicosahydroperylene", "3a,12c-difluoroicosahydroperylene"},
        {"3a,6b1-difluoroicosahydroperylene", "3a,12d-difluoroicosahydroperylene"},
    };
    for (const auto& [newer, older] : alike) {
        EXPECT_EQ(Smiles(newer).substr(0, 1) == "!", false) << newer << ": " << Smiles(newer);
        EXPECT_EQ(Smiles(older), Smiles(newer)) << older;
    }
    // A second interior superscript names no atom of acenaphthylene.
    for (const char* name : {"decahydro-2a2H-1,5a-methanoacenaphthylene", "decahydro-1H-2a2,3-methanoacenaphthylene"})
        EXPECT_EQ(Smiles(name).substr(0, 18), "!No such locant: C") << name;
}
