// Rings whose heteroatoms the name states with prefixes, judged by their structures.
#include "NameToStruct.h"
#include "vrMolToSmiles.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Canonical(const vrMolecule* mol) { return vrGetSmilesForMolecule_Priv(mol, nullptr, kvrSmilesCanonical); }

class HeterocycleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }

    std::string Smiles(const std::string& name, bool verbose = false, bool* ambiguous = nullptr)
    {
        std::string cleaned;
        std::string message;
        bool unsure = false;
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(name, cleaned, message, true, verbose, false, &unsure));
        if (ambiguous)
            *ambiguous = unsure;
        if (!mol)
            return "!" + message;
        return Canonical(mol.get());
    }

    static std::string Expected(const std::string& smiles) { return Canonical(vrMoleculeFromSmiles(smiles).get()); }

    NameToStruct engine;
};

struct HeterocycleCase {
    const char* name;
    const char* smiles;
};

TEST_F(HeterocycleTest, OneHeteroatomGoesIntoTheRing)
{
    const HeterocycleCase cases[] = {
        {"oxolane", "C1CCOC1"},        {"oxane", "C1CCOCC1"},         {"thiane", "C1CCSCC1"},
        {"azinane", "C1CCNCC1"},       {"oxirane", "C1CO1"},          {"thiirane", "C1CS1"},
        {"aziridine", "C1CN1"},        {"oxetane", "C1COC1"},         {"azetidine", "C1CNC1"},
        {"thiolane", "C1CCSC1"},       {"azepane", "C1CCCNCC1"},      {"azine", "c1ccncc1"},
        {"phosphinine", "c1ccpcc1"},   {"silinane", "C1CC[SiH2]CC1"}, {"2-methyloxolane", "CC1CCCO1"},
        {"oxolan-2-one", "O=C1CCCO1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, SeveralHeteroatomsTakeTheirLocants)
{
    const HeterocycleCase cases[] = {
        {"1,3-thiazole", "c1cscn1"},
        {"1,3-oxazole", "c1cocn1"},
        {"1,2-oxazole", "c1cnoc1"},
        {"1,3-dioxolane", "C1COCO1"},
        {"1,4-dioxane", "C1COCCO1"},
        {"1,3-dioxane", "C1COCOC1"},
        {"1,4-oxazinane", "C1COCCN1"},
        {"1,3,5-triazine", "c1ncncn1"},
        {"1,2,4-triazine", "n1ncncc1"},
        {"1,3-thiazolidine", "C1CSCN1"},
        {"2-methyl-1,3-dioxolane", "CC1OCCO1"},
        // A counted prefix inside a run of prefixes.
        {"1,3,4-oxadiazole", "c1nnco1"},
        {"1,2,4-thiadiazole", "c1ncsn1"},
        {"oxan-4-one", "O=C1CCOCC1"},
        {"oxiran-2-ylmethanol", "OCC1CO1"},
        // "ox" runs into the "aza" after it, whatever follows that ("oxaza" before "phosph").
        {"1,3,2-oxazaphosphinane", "C1CNPOC1"},
        {"1,3,2-oxazaborinane", "C1CNBOC1"},
        {"2-methyl-1,3,2-oxazaphosphinane 2-oxide", "CP1(=O)NCCCO1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, UnnumberedAzoleKeepsItsSecondHeteroatomAtThreeUnderAnEnding)
{
    // An ending merged onto the stem before its heteroatoms are placed, in an acid as in an
    // ester's anion, leaves "thiazole" the 1,3-ring; "olane" and stated locants are unchanged.
    const HeterocycleCase cases[] = {
        {"thiazole-4-carboxylic acid", "OC(=O)c1cscn1"},
        {"oxazole-4-carbonitrile", "N#Cc1cocn1"},
        {"thiazole-2-carbaldehyde", "O=Cc1nccs1"},
        {"2-imino-2,3-dihydrothiazole-4-carboxylic acid", "OC(=O)C1=CSC(=N)N1"},
        {"ethyl thiazole-4-carboxylate", "CCOC(=O)c1cscn1"},
        {"ethyl thiazolidine-4-carboxylate", "CCOC(=O)C1CSCN1"},
        {"ethyl 2-aminothiazole-4-carboxylate", "CCOC(=O)c1csc(N)n1"},
        {"ethyl 2-imino-4-(trifluoromethyl)-2,3-dihydrothiazole-5-carboxylate", "CCOC(=O)C1=C(NC(=N)S1)C(F)(F)F"},
        {"ethyl 1,3-oxathiolane-2-carboxylate", "CCOC(=O)C1OCCS1"},
        {"1,2-oxazole-4-carboxylic acid", "OC(=O)c1cnoc1"},
        {"ethyl isoxazole-3-carboxylate", "CCOC(=O)c1ccon1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, DefaultPlacesOfCountedPrefixes)
{
    // A doubled or tripled prefix before a six-membered stem without locants goes to 1,4 or
    // 1,3,5, which is no choice.
    bool ambiguous = true;
    EXPECT_EQ(Smiles("dioxane", false, &ambiguous), Expected("C1COCCO1"));
    EXPECT_FALSE(ambiguous);
    EXPECT_EQ(Smiles("triazine", false, &ambiguous), Expected("c1ncncn1"));
    EXPECT_FALSE(ambiguous);
    // A five-ring pair without locants stands at 1 and 3; three or more heteroatoms that have
    // more than one arrangement are placed at the lowest free atoms and reported as a choice.
    EXPECT_EQ(Smiles("diazole", false, &ambiguous), Expected("c1c[nH]cn1"));
    EXPECT_FALSE(ambiguous);
    for (const char* name : {"triazole", "thiadiazole", "oxadiazole", "tetrazine", "triazolidine"}) {
        ambiguous = false;
        EXPECT_NE(Smiles(name, false, &ambiguous).substr(0, 1), "!") << name;
        EXPECT_TRUE(ambiguous) << name;
    }
    EXPECT_EQ(Smiles("tetrazole", false, &ambiguous), Expected("c1nnn[nH]1"));
    EXPECT_FALSE(ambiguous);
}

TEST_F(HeterocycleTest, DefaultPlacesHoldWhenAnEndingIsBuiltOnTheStemFirst)
{
    // Two heteroatoms of a five-membered stem without locants stand at 1 and 3, also when the
    // stem already carries its acid, aldehyde or anion ending; so do the six-membered defaults.
    // The 1,2 rings (the "iso" azoles, a peroxide) need their locants.
    const HeterocycleCase cases[] = {
        {"thiazole-4-carboxylic acid", "OC(=O)c1cscn1"},
        {"oxazole-4-carboxylic acid", "OC(=O)c1cocn1"},
        {"thiazole-4-carbaldehyde", "O=Cc1cscn1"},
        {"thiazolidine-4-carboxylic acid", "OC(=O)C1CSCN1"},
        {"ethyl thiazole-4-carboxylate", "CCOC(=O)c1cscn1"},
        {"ethyl 2-imino-2,3-dihydrothiazole-4-carboxylate", "CCOC(=O)C1=CSC(=N)N1"},
        {"dioxolane", "C1OCOC1"},
        {"methyl dioxolane-4-carboxylate", "COC(=O)C1COCO1"},
        {"dioxane-2-carboxylic acid", "OC(=O)C1COCCO1"},
        {"1,2-dioxolane", "C1COOC1"},
        {"1,2-oxazole-4-carboxylic acid", "OC(=O)c1conc1"},
        {"1,3-dioxane-2-carboxylic acid", "OC(=O)C1OCCCO1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, false), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, StemsThatDoNotFitAreReadOtherwise)
{
    // Without a heteroatom prefix "ane" is the suffix; a five-membered aromatic ring of one O, S
    // or N has a retained name and no stem reading; "azane" is the nitrogen hydride.
    EXPECT_EQ(Smiles("hexane"), Expected("CCCCCC"));
    EXPECT_EQ(Smiles("cyclohexane"), Expected("C1CCCCC1"));
    EXPECT_EQ(Smiles("oxole")[0], '!');
    EXPECT_EQ(Smiles("azane"), Expected("N"));
    EXPECT_EQ(Smiles("oxine")[0], '!');
}

TEST_F(HeterocycleTest, ReplacementInRingSkeletons)
{
    const HeterocycleCase cases[] = {
        {"7-oxabicyclo[2.2.1]heptane", "C1CC2CCC1O2"},
        {"2-azabicyclo[2.2.2]octane", "C1CC2CCC1CN2"},
        {"oxacyclohexane", "C1CCOCC1"},
        {"1,4-dioxacyclohexane", "C1COCCO1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, FusedStemsWithSuffixes)
{
    const HeterocycleCase cases[] = {
        {"2-naphthol", "Oc1ccc2ccccc2c1"},
        {"naphthalen-1-ol", "Oc1cccc2ccccc12"},
        {"2-naphthylamine", "Nc1ccc2ccccc2c1"},
        {"2-chloronaphthalene", "Clc1ccc2ccccc2c1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, ReplacementErrors)
{
    // A locant that names no ring atom, and a replacement before a doubled parent.
    EXPECT_EQ(Smiles("1,9-dioxane", true)[0], '!');
    EXPECT_NE(Smiles("oxadicyclohexyl", true).find("!"), std::string::npos);
}

TEST_F(HeterocycleTest, IndicatedHydrogenNamesTheSaturatedRingAtom)
{
    const HeterocycleCase cases[] = {
        {"1H-pyrrole", "c1cc[nH]c1"},     {"1H-1,2,4-triazole", "c1ncn[nH]1"}, {"4H-1,2,4-triazole", "c1nnc[nH]1"},
        {"1H-1,3-diazole", "c1c[nH]cn1"}, {"2H-1,3-oxazine", "C1OC=CC=N1"},    {"4H-1,3-oxazine", "C1C=COC=N1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
    // A locant that names no ring atom is no indicated hydrogen.
    EXPECT_EQ(Smiles("9H-pyrrole")[0], '!');
}

}  // namespace

namespace {

TEST_F(HeterocycleTest, SpiroRingsFromTheirSegments)
{
    const HeterocycleCase cases[] = {
        {"spiro[4.5]decane", "C1CCC2(C1)CCCCC2"},
        {"spiro[45]decane", "C1CCC2(C1)CCCCC2"},
        {"spiro[2.2]pentane", "C1CC12CC2"},
        {"dispiro[4.2.4.2]tetradecane", "C1CCC2(C1)CCC1(CCCC1)CC2"},
        // The superscripts of the later segments name the spiro atoms they close on.
        {"dispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]tetradecane", "C1CCC2(C1)CCC1(CCCC1)CC2"},
        {"dispiro[3.0.3^{5}.1^{4}]nonane", "C1CCC12C3(C2)CCC3"},
        {"spiro[4.5]decan-6-ol", "OC1CCCCC12CCCC2"},
        {"1-oxaspiro[4.5]decane", "C1CCC2(CC1)CCCO2"},
        {"6-methylspiro[4.5]decane", "CC1CCCCC12CCCC2"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
}

TEST_F(HeterocycleTest, SpiroSegmentsThatDoNotAddUpFail)
{
    EXPECT_EQ(Smiles("spiro[4.5]nonane"),
              "!Invalid multicyclic system: Contradictory spirocyclic definition: 'spiro[4.5]non'");
    // A superscript naming another spiro atom than the chain's (a branched system) is not read.
    EXPECT_EQ(Smiles("dispiro[4.2.4^{7}.2^{5}]tetradecane"),
              "!Invalid multicyclic system: Contradictory spirocyclic definition: "
              "'dispiro[4.2.4^{7}.2^{5}]tetradec'");
}

}  // namespace

namespace {

TEST_F(HeterocycleTest, RetainedHeterocyclesAndTheirNumbering)
{
    const HeterocycleCase cases[] = {
        {"imidazole", "c1c[nH]cn1"},
        {"1-methylimidazole", "Cn1ccnc1"},
        {"pyrazole", "c1cn[nH]c1"},
        {"pyrimidine", "c1cncnc1"},
        {"pyrimidin-2-amine", "Nc1ncccn1"},
        {"pyrazine", "c1cnccn1"},
        {"pyridazine", "c1ccnnc1"},
        {"piperidine", "C1CCNCC1"},
        {"4-methylpiperidine", "CC1CCNCC1"},
        {"piperazine", "C1CNCCN1"},
        {"morpholine", "C1COCCN1"},
        {"pyrrolidine", "C1CCNC1"},
        {"indole", "c1ccc2[nH]ccc2c1"},
        {"3-methylindole", "Cc1c[nH]c2ccccc12"},
        {"quinoline", "c1ccc2ncccc2c1"},
        {"isoquinoline", "c1ccc2cnccc2c1"},
        {"thiazole", "c1cscn1"},
        {"oxazole", "c1cocn1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
}

}  // namespace

namespace {

TEST_F(HeterocycleTest, ChargeSuffixesChargeTheNamedAtom)
{
    const HeterocycleCase cases[] = {
        {"pyridin-1-ium", "c1cc[nH+]cc1"},
        {"1-methylpyridin-1-ium", "C[n+]1ccccc1"},
        {"pyridinium", "c1cc[nH+]cc1"},
        {"piperidin-1-ium", "C1CC[NH2+]CC1"},
        {"4-methylmorpholin-4-ium", "C[NH+]1CCOCC1"},
        {"quinolin-1-ium", "c1ccc2[nH+]cccc2c1"},
        // A ring nitrogen that carries the assembly's bond keeps its ring aromatic when charged.
        {"[1,4'-bipyridin]-1-ium", "c1cc[n+](-c2ccncc2)cc1"},
        {"[1,4'-bipyridine]-1,1'-diium", "c1cc[n+](-c2cc[nH+]cc2)cc1"},
        {"[2,2'-bipyridin]-1-ium", "c1cc[nH+]c(-c2ccccn2)c1"},
    };
    for (const HeterocycleCase& c : cases)
        EXPECT_EQ(Smiles(c.name, true), Expected(c.smiles)) << c.name;
    // A locant that names no atom of the parent.
    EXPECT_EQ(Smiles("pyridin-9-ium")[0], '!');
}

}  // namespace
