// Stereodescriptors: how one descriptor text is read, and the configurations that names with
// descriptors give, judged by isomeric canonical SMILES and by the CIP perception of the result.
#include "NameToStruct.h"
#include "nomToken.h"
#include "qkPeriodicTable.h"
#include "vrAtom.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrSmilesTestSupport.h"
#include "vrStartup.h"
#include "vrStereoCIP.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Letter locants are judged against the program's element table.
class StereoObjTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().size() <= 1)
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }
};

TEST_F(StereoObjTest, OneDescriptorTextIsReadByItsGrammar)
{
    struct Case {
        const char* text;
        bool strict;
        StereoObj::StereoType kind;
        const char* descriptor;
        const char* locant;
    };
    const Case cases[] = {
        {"2r", true, StereoObj::kR, "r", "2"},
        {"4ar", true, StereoObj::kR, "r", "4a"},
        {"1's", true, StereoObj::kS, "s", "1'"},
        {"r", false, StereoObj::kR, "r", ""},
        {"r", true, StereoObj::kNone, "", ""},
        {"e", false, StereoObj::kE, "e", ""},
        {"z", true, StereoObj::kNone, "", ""},
        {"3alpha", false, StereoObj::kAlpha, "alpha", "3"},
        {"3a", false, StereoObj::kAlpha, "a", "3"},
        {"3alpha", true, StereoObj::kNone, "", ""},
        {"alpha", false, StereoObj::kNone, "", ""},
        {"rs", true, StereoObj::kXi, "rs", ""},
        {"2sr", true, StereoObj::kXi, "rs", "2"},
        {"xi", true, StereoObj::kXi, "xi", ""},
        {"2xi", true, StereoObj::kXi, "xi", "2"},
        {"racemic", true, StereoObj::kRac, "racemic", ""},
        {"2rel", true, StereoObj::kNone, "", ""},
        {"d", false, StereoObj::kOther, "d", ""},
        {"d", true, StereoObj::kNone, "", ""},
        {"cis+trans", true, StereoObj::kCisTrans, "cis+trans", ""},
        {"2trans", true, StereoObj::kTrans, "trans", "2"},
        {"'r", true, StereoObj::kNone, "", ""},
        {"nr", true, StereoObj::kR, "r", "n"},
        {"jr", true, StereoObj::kNone, "", ""},
        // A list is one text to the reader: callers split it first.
        {"2r,3s", true, StereoObj::kS, "s", "2r,3"},
        {"", false, StereoObj::kNone, "", ""},
    };
    for (const Case& c : cases) {
        const StereoObj d(c.text, c.strict);
        EXPECT_EQ(d.kind, c.kind) << c.text;
        EXPECT_EQ(d.descriptor, c.descriptor) << c.text;
        EXPECT_EQ(d.locant, c.locant) << c.text;
    }
}

TEST_F(StereoObjTest, ACopyStartsUnusedAndAnAssignmentKeepsTheFlag)
{
    StereoObj d("2r", true);
    d.used = true;
    d.atom1 = 4;
    const StereoObj copy(d);
    EXPECT_FALSE(copy.used);
    EXPECT_EQ(copy.atom1, 4);
    StereoObj assigned("s", false);
    assigned = d;
    EXPECT_TRUE(assigned.used);
    EXPECT_EQ(assigned.kind, StereoObj::kR);
}

class StereoNamesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }

    std::unique_ptr<vrMolecule> Build(const std::string& name, std::string* message = nullptr)
    {
        std::string cleaned;
        std::string text;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(name, cleaned, text, true, true, false, &ambiguous));
        if (message)
            *message = text;
        return mol;
    }

    std::string Smiles(const std::string& name)
    {
        std::string message;
        const auto mol = Build(name, &message);
        return mol ? vrGetSmilesForMolecule_Priv(mol.get(), nullptr, kvrSmilesCanonical) : "!" + message;
    }

    static std::string Expected(const std::string& smiles)
    {
        return vrGetSmilesForMolecule_Priv(vrMoleculeFromSmiles(smiles).get(), nullptr, kvrSmilesCanonical);
    }

    // The CIP descriptors of the structure's stereocentres, in atom order ("RS").
    std::string Centres(const std::string& name)
    {
        const auto mol = Build(name);
        if (!mol)
            return "!";
        vrStereoCIP cip(*mol, vrStereoCIP::kSpecifiedOnly, true, false, true);
        std::string text;
        for (int a = 0; a < mol->GetNA(); ++a) {
            const int d = cip.GetAtomStereo(a, true);
            if (d == vrCIPAtomTypes::R)
                text += 'R';
            else if (d == vrCIPAtomTypes::S)
                text += 'S';
        }
        return text;
    }

    NameToStruct engine;
};

TEST_F(StereoNamesTest, TetrahedralCentresTakeTheNamedConfiguration)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"(2R)-butan-2-ol", "CC[C@@H](C)O"},
        {"(2S)-butan-2-ol", "CC[C@H](C)O"},
        // Without a locant the descriptor goes to the one centre there is.
        {"(R)-butan-2-ol", "CC[C@@H](C)O"},
        {"(S)-2-chlorobutane", "CC[C@H](C)Cl"},
        {"(R)-1-phenylethan-1-ol", "C[C@@H](O)c1ccccc1"},
        {"(3R)-3-methylhexane", "CCC[C@H](C)CC"},
        // The descriptor's locant places a group the name gives without one.
        {"(2R)-butanol", "CC[C@@H](C)O"},
        {"(2S)-butanamine", "CC[C@H](C)N"},
        // A configuration given as both R and S is none.
        {"(2RS)-butan-2-ol", "CCC(C)O"},
        // A salt keeps the configuration of its parent.
        {"(R)-butan-2-ol hydrochloride", "CC[C@@H](C)O.Cl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(StereoNamesTest, ABareDescriptorOfAGroupNamesTheCentreItsAttachmentMakes)
{
    // C2 of a 2-aminopropyl group is a centre only once the group is bound; the descriptor stays
    // with it and never sets the open ring centre beside it.
    const struct {
        const char* name;
        const char* smiles;
    } cases[] = {
        {"1-((S)-2-aminopropyl)-2-chloropiperidine", "ClC1CCCCN1C[C@H](C)N"},
        {"N1-((S)-2-aminopropyl)-N4-(5-chloro-2-fluoro-1,2,4-thiadiazolidin-4-yl)butane-1,4-diamine",
         "C[C@H](N)CNCCCCNN1CN(F)SC1Cl"},
        {"4-((R)-2-hydroxypropyl)-2-methylmorpholine", "CC1CN(C[C@@H](C)O)CCO1"},
        // Alone on the parent, the group's centre was found before and still is.
        {"1-((S)-2-aminopropyl)piperidine", "C1CCCCN1C[C@H](C)N"},
        // Both free valences on C1, taken by alike groups: C3 is the centre they make, not the
        // open centre of the next word of the link.
        {"1,1'-(((S)-3-methylcyclohexane-1,1-diyl)bis(1-hydroxyethane-1,2-diyl))dibenzene",
         "C[C@H]1CCCC(C(O)Cc2ccccc2)(C(O)Cc2ccccc2)C1"},
        {"1,1'-(((S)-2-methylcyclohexane-1,1-diyl)bis(1-chloroethane-1,2-diyl))dibenzene",
         "C[C@H]1CCCCC1(C(Cl)Cc1ccccc1)C(Cl)Cc1ccccc1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

// An ester's alcohol word whose descriptor stands inside the marks of the prefix holding its
// centre, with or without the locant, in parentheses or brackets, and the word's own centre or
// double bond in front of the word.
TEST_F(StereoNamesTest, AWordsDescriptorInsideItsPrefixMarksNamesThatCentre)
{
    const struct {
        const char* name;
        const char* smiles;
    } cases[] = {
        {"((S)-oxolan-2-yl)methyl acetate", "CC(=O)OC[C@@H]1CCCO1"},
        {"((2S)-oxolan-2-yl)methyl acetate", "CC(=O)OC[C@@H]1CCCO1"},
        {"[(2R)-oxolan-2-yl]methyl acetate", "CC(=O)OC[C@H]1CCCO1"},
        {"2-((S)-oxolan-2-yl)ethyl acetate", "CC(=O)OCC[C@@H]1CCCO1"},
        {"((S)-1-methylpyrrolidin-2-yl)methyl methanesulfonate", "CS(=O)(=O)OC[C@@H]1CCCN1C"},
        {"(S)-2-phenylpropyl acetate", "CC(=O)OC[C@@H](C)c1ccccc1"},
        {"(5-((E)-(2-acetylhydrazinylidene)methyl)-2-methoxyphenyl)methyl acetate",
         "CC(=O)N/N=C/c1ccc(OC)c(COC(C)=O)c1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(StereoNamesTest, RelativeAndMesoDescriptorsRelateTheCentres)
{
    EXPECT_EQ(Centres("(2R,3R)-2,3-dibromobutane"), "RR");
    EXPECT_EQ(Centres("(2S,3S)-2,3-dibromobutane"), "SS");
    EXPECT_EQ(Centres("(2R,3S)-2,3-dibromobutane"), "RS");
    EXPECT_EQ(Centres("meso-2,3-dibromobutane"), "RS");
    // A whole-name entry that replaces the built structure keeps its descriptors.
    EXPECT_EQ(Smiles("meso-tartaric acid"), Expected("O[C@@H](C(=O)O)[C@@H](C(=O)O)O"));
    EXPECT_EQ(Smiles("meso-tartaric acid"), Smiles("(2R,3S)-2,3-dihydroxybutanedioic acid"));
    // R* and S* with no plain descriptor read as R and S.
    EXPECT_EQ(Centres("(R*,S*)-2,3-dibromobutane"), "RS");
    EXPECT_EQ(Centres("(1R,2S)-2-methylcyclohexan-1-ol"), "RS");
}

TEST_F(StereoNamesTest, RingCisAndTransPutTwoCentresOnOneFaceOrOnBoth)
{
    // Trans-1,2 and trans-1,3 are chiral (R,R or S,S); the cis forms are meso.
    const std::string trans12 = Centres("trans-1,2-dimethylcyclohexane");
    EXPECT_TRUE(trans12 == "RR" || trans12 == "SS") << trans12;
    EXPECT_EQ(Centres("cis-1,2-dimethylcyclohexane"), "RS");
    const std::string trans13 = Centres("trans-1,3-dimethylcyclohexane");
    EXPECT_TRUE(trans13 == "RR" || trans13 == "SS") << trans13;
    EXPECT_EQ(Centres("cis-1,3-dimethylcyclohexane"), "RS");
}

// The copies of a ring assembly are laid beside the first unit: laid over it, their rings read as
// a perspective drawing that gave the open centre a configuration no descriptor could change.
TEST_F(StereoNamesTest, CentresOfRingAssembliesOfBracketedUnitsTakeTheirDescriptor)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"(R)-2H,2'H-[2,4'-bi(benzo[d][1,3]dioxol)]-4-amine", "NC1=C2O[C@H](C3=C4OCOC4=CC=C3)OC2=CC=C1"},
        {"(2S)-2H,2'H-[2,4'-bi(benzo[d][1,3]dioxol)]-4-amine", "NC1=C2O[C@@H](C3=C4OCOC4=CC=C3)OC2=CC=C1"},
        {"(R)-[2,4'-bi(benzo[d][1,3]dioxol)]-4-amine", "NC1=C2O[C@H](C3=C4OCOC4=CC=C3)OC2=CC=C1"},
        {"(2R)-2H,2'H-[2,5'-bi(benzo[d][1,3]dioxol)]-4-amine", "NC1=C2O[C@H](C3=CC=C(OCO4)C4=C3)OC2=CC=C1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(StereoNamesTest, DoubleBondsTakeEOrZAndCisOrTrans)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"(E)-but-2-ene", "C/C=C/C"},
        {"(Z)-but-2-ene", "C/C=C\\C"},
        {"cis-but-2-ene", "C/C=C\\C"},
        {"trans-but-2-ene", "C/C=C/C"},
        {"(E)-pent-2-ene", "C/C=C/CC"},
        {"cis-pent-2-ene", "C/C=C\\CC"},
        {"(E)-1,2-dichloroethene", "Cl/C=C/Cl"},
        {"(Z)-1,2-dichloroethene", "Cl/C=C\\Cl"},
        // E and Z follow the priorities: the chlorine outranks the methyl.
        {"(Z)-2-chlorobut-2-ene", "C/C=C(/C)Cl"},
        {"(E)-2-chlorobut-2-ene", "C/C=C(\\C)Cl"},
        {"(2Z,4E)-hexa-2,4-diene", "C/C=C\\C=C\\C"},
        {"(2E)-but-2-enoic acid", "C/C=C/C(=O)O"},
        // Each component of a "compound with" name takes its own descriptors.
        {"(2R)-butan-2-ol compound with (2S)-butan-2-ol", "C[C@@H](O)CC.C[C@H](O)CC"},
        {"(2R,3S,4S,5S,6R)-2-((acetyloxy)methyl)-6-methoxyoxane-3,4,5-triyl triacetate compound with "
         "(2R,3S,4S,5R,6S)-2-((acetyloxy)methyl)-6-methoxyoxane-3,4,5-triyl triacetate",
         "CO[C@H]1[C@@H](OC(C)=O)[C@@H](OC(C)=O)[C@@H](OC(C)=O)[C@@H](COC(C)=O)O1."
         "CO[C@@H]1[C@H](OC(C)=O)[C@@H](OC(C)=O)[C@@H](OC(C)=O)[C@@H](COC(C)=O)O1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(StereoNamesTest, DescriptorsNothingExpressesAreReportedAsDiscarded)
{
    std::string message;
    auto mol = Build("(+)-butan-2-ol", &message);
    ASSERT_TRUE(mol);
    EXPECT_EQ(message, "Caution: Stereochemical terms discarded: +");
    // Without set centres to group, "rac" on a whole-name entry says nothing it could show.
    ASSERT_TRUE(Build("rac-tartaric acid", &message));
    EXPECT_EQ(message, "Caution: Stereochemical terms discarded: rac");
}

TEST_F(StereoNamesTest, RacAndRelPutTheCentresInOneGroup)
{
    struct Case {
        const char* name;
        int type;
    };
    // Racemic groups are type 4, relative ones type 3; the named configuration stays drawn.
    for (const Case& c : {Case{"rac-(2R)-butan-2-ol", 4}, Case{"rel-(2R,3R)-2,3-dibromobutane", 3}}) {
        std::string message;
        const auto mol = Build(c.name, &message);
        ASSERT_TRUE(mol) << c.name;
        EXPECT_EQ(message, "") << c.name;
        int grouped = 0;
        for (int a = 0; a < mol->GetNA(); ++a)
            if (mol->GetAtom(a)->GetEnhancedStereoType() != 0) {
                EXPECT_EQ(mol->GetAtom(a)->GetEnhancedStereoType(), c.type) << c.name;
                EXPECT_EQ(mol->GetAtom(a)->GetEnhancedStereoGroup(), 1) << c.name;
                ++grouped;
            }
        EXPECT_EQ(grouped, c.type == 4 ? 1 : 2) << c.name;
    }
    EXPECT_EQ(Smiles("rac-(2R)-butan-2-ol"), Expected("CC[C@@H](C)O"));
    // The plus-minus sign, in UTF-8 or as its Latin-1 byte, reads as "+/-".
    for (const char* name : {"(\xc2\xb1)-butan-2-ol", "(\xb1)-butan-2-ol", "(+/-)-butan-2-ol"})
        EXPECT_EQ(Smiles(name), Expected("CCC(C)O")) << name;
}

// A mixed anhydride's first acid word cites its own atoms' descriptors at its own locants: the
// second acid's word has the same numbers and its own descriptors.
TEST_F(StereoNamesTest, EachAcidWordOfAMixedAnhydrideTakesItsOwnLocatedDescriptors)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    const Case cases[] = {
        {"(2E)-but-2-enoic (2Z)-but-2-enoic anhydride", "C/C=C/C(=O)OC(=O)/C=C\\C"},
        {"(2Z)-but-2-enoic (2E)-pent-2-enoic anhydride", "C/C=C\\C(=O)OC(=O)/C=C/CC"},
        {"(2E,4E)-hexa-2,4-dienoic (2E,4Z)-hexa-2,4-dienoic anhydride", "C/C=C/C=C/C(=O)OC(=O)/C=C/C=C\\C"},
        {"(2Z)-but-2-enoic acetic anhydride", "C/C=C\\C(=O)OC(C)=O"},
        {"(2R)-2-chloropropanoic (2S)-2-chloropropanoic anhydride", "C[C@@H](Cl)C(=O)OC(=O)[C@H](C)Cl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
}

TEST_F(StereoNamesTest, DoubleBondsRankedByOtherStereoUnitsTakeTheirDescriptors)
{
    struct Case {
        const char* name;
        const char* smiles;
    };
    // The C1 and C4 double bonds of a quinoid ring rank each other's ends: read in an ylidene
    // prefix, both descriptors were discarded. Each pair is E,E or Z,Z; a mixed pair contradicts.
    const Case cases[] = {
        {"(E)-((E)-4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)amino furan-2-carboxylate",
         "O/N=C(C=C/1)\\C=CC1=N\\OC(c2ccco2)=O"},
        {"(Z)-((Z)-4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)amino furan-2-carboxylate",
         "O=C(C1=CC=CO1)O/N=C2C=C/C(C=C\\2)=N\\O"},
        {"2-hydroxy-N'-((1E,4E)-4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)benzohydrazide",
         "O/N=C(C=C/1)\\C=CC1=N\\NC(c2ccccc2O)=O"},
        {"2-methyl-4-((E)-(4-(phenylamino)phenyl)((E)-4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)methyl)aniline",
         "CC1=C(C=CC(/C(C2=CC=C(C=C2)NC3=CC=CC=C3)=C4C=C/C(C=C\\4)=N/C5=CC=CC=C5)=C1)N"},
        // The ring's C=N pairs with the parent's C=C to the ylidene group: the group's own E is
        // the C=N's, not the ylidene bond's, which the parent's "2E" names.
        {"(1Z,2E)-1-phenyl-2-((E)-4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)ethan-1-one oxime",
         "O/N=C(c1ccccc1)/C=C2C=C/C(C=C/2)=N\\c3ccccc3"},
        {"(1Z,2Z)-1-phenyl-2-((Z)-4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)ethan-1-one oxime",
         "O/N=C(c1ccccc1)/C=C2C=C\\C(C=C/2)=N\\c3ccccc3"},
        // "2s" and "ne" of an ester's anion word are a centre's and the imino nitrogen's
        // descriptors, not a locant and neon.
        {"dimethyl (2S,NE,N'Z)-2-methyl-N,N'-dicyanopiperazine-1,4-dicarboximidothioate",
         "N#C/N=C(N1[C@@H](C)CN(/C(SC)=N/C#N)CC1)/SC"},
        {"methyl (2S,NE)-N-hydroxy-2-methylpiperidine-1-carboximidate", "CO/C(N1[C@@H](C)CCCC1)=N/O"},
        // The oxime of a (1R,5S) bicyclic ketone: its C2 and C4 arms differ only by the
        // configurations of C1 and C5, which the quick ranking left undetermined.
        {"(1R,3E,5S)-8-methyl-8-azabicyclo[3.2.1]octan-3-one oxime", "CN1[C@H]2C/C(C[C@@H]1CC2)=N/O"},
        {"(1R,3Z,5S)-8-methyl-8-azabicyclo[3.2.1]octan-3-one O-methyl oxime", "CN1[C@H]2C/C(C[C@@H]1CC2)=N\\OC"},
        {"(1R,3E,5S)-9-(phenylmethyl)-9-azabicyclo[3.3.1]nonan-3-one O-(phenylcarbamoyl) oxime",
         "O=C(O/N=C1C[C@H](N2CC3=CC=CC=C3)CCC[C@H]2C/1)NC4=CC=CC=C4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smiles(c.name), Expected(c.smiles)) << c.name;
    for (const char* contradicting :
         {"(E)-((Z)-4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)amino furan-2-carboxylate",
          "2-hydroxy-N'-((1Z,4E)-4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)benzohydrazide",
          "(1Z,4E)-cyclohexa-2,5-diene-1,4-dione O,O'-dimethyl dioxime",
          "(1Z,2E)-1-phenyl-2-((Z)-4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)ethan-1-one oxime"}) {
        std::string message;
        EXPECT_FALSE(Build(contradicting, &message)) << contradicting;
        EXPECT_NE(message.find("Stereochemical terms contradict each other"), std::string::npos) << message;
    }
}

}  // namespace
