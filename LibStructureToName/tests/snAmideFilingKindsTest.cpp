// Carboxamides the full-name assembly names with the names the older roads wrote: those whose
// nitrogen bears a urea's or thiourea's carbon (acylureas, acylthioureas; the carboxamide is
// senior to the carbonic amide and cites it as a carbamoyl or carbamothioyl N-prefix) or an
// ylidene carbon, and the amides of acids that read as amino acids.

#include "snTestKit.h"

#include "sn_exception.h"
#include "sn_principalGroup.h"

#include <string>

namespace {

using snkit::Smiles;

class SNAmideFilingKindsTest : public snkit::AssembledNames { };

std::string AcylureaByAssembly(const char* smiles)
{
    auto mol = Smiles(smiles);
    std::string name;
    try {
        if (!SNNameAmideByAssembly(*mol, name))
            return "(not by the assembly)";
    } catch (const SNException& e) {
        return "(refused: " + e.m_text + ")";
    }
    return name;
}

TEST_F(SNAmideFilingKindsTest, TheAssemblyNamesThemWithTheCarbamoylPrefix)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)NC(=O)N", "<i>N</i>-carbamoylacetamide"},
        {"CC(=O)NC(=S)NC1=CC=CC=C1", "<i>N</i>-(phenylcarbamothioyl)acetamide"},
        {"O=C(NC(=S)N(C)C(C)C)C1=CC=CC=C1", "<i>N</i>-(isopropyl(methyl)carbamothioyl)benzamide"},
        // A group led by an italic descriptor is enclosed in the urea's word as in the
        // thiourea's.
        {"CC(=O)NC(=O)NC1=CC=C(C)C=C1", "<i>N</i>-((<i>p</i>-tolyl)carbamoyl)acetamide"},
        {"CC(=O)NC(=S)NC1=CC=C(C)C=C1", "<i>N</i>-((<i>p</i>-tolyl)carbamothioyl)acetamide"},
        // Two acetamides on one urea: the parent whose prefix comes first in alphanumerical
        // order ("acetyl(isopropyl)carbamoyl" before "acetyl(methyl)carbamoyl").
        {"CC(C)N(C(=O)C)C(=O)N(C)C(=O)C", "<i>N</i>-(acetyl(isopropyl)carbamoyl)-<i>N</i>-methylacetamide"},
        // Unlike acids on a urea's two nitrogens: the senior one names the molecule.
        {"CC(=O)NC(=O)NC(=O)C1=CC=CC=C1", "<i>N</i>-(acetylcarbamoyl)benzamide"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcylureaByAssembly(c.smiles), c.name) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    ExpectTableNamesRead(cases);
}

// An ylidene carbon as the nitrogen's one group is its N-ylidene prefix.
TEST_F(SNAmideFilingKindsTest, TheAssemblyNamesNYlideneAmides)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)N=CC1=CC=CC=C1", "<i>N</i>-benzylideneacetamide"},
        {"COC1=CC=C(C=C1)C(=O)N=C1C=CC(=O)C(C)=C1",
         "4-methoxy-<i>N</i>-(3-methyl-4-oxocyclohexa-2,5-dien-1-ylidene)benzamide"},
        {"O=C(N=C1SC2=CC=CC=C2N1C)C1=CC=CC=C1", "<i>N</i>-(3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)benzamide"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcylureaByAssembly(c.smiles), c.name) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    ExpectTableNamesRead(cases);
    // An isocyanate's carbon on the nitrogen is no ylidene group.
    EXPECT_TRUE(SNCarboxamideCarbons(*Smiles("CC(=O)N=C=O")).IsEmpty());
}

// An amino acid's amide drawn without descriptors keeps the systematic name.
TEST_F(SNAmideFilingKindsTest, AminoAcidAmidesTakeTheSystematicName)
{
    const snkit::NameCase cases[] = {
        {"NCC(=O)NC1=CC=CC(C)=C1", "2-amino-<i>N</i>-(<i>m</i>-tolyl)ethanamide"},
        {"CC(C)C(N)C(=O)NC(C1=CC=CC=C1)C1=CC=CC=C1", "2-amino-<i>N</i>-benzhydryl-3-methylbutanamide"},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_TRUE(SNNameOneAmideByAssembly(*Smiles(c.smiles), name)) << c.smiles;
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    ExpectTableNamesRead(cases);
}

TEST_F(SNAmideFilingKindsTest, MultipliedRingAndStereoForms)
{
    const snkit::NameCase cases[] = {
        // Alike acids on a urea's two nitrogens are one multiplied parent.
        {"CC(=O)NC(=O)NC(C)=O", "<i>N</i>,<i>N</i>'-carbonyldiacetamide"},
        {"CC(=O)NC(=S)NC(C)=O", "<i>N</i>,<i>N</i>'-carbonothioyldiacetamide"},
        // On a ring nitrogen the thiourea's carbon is the ring's carbothioyl group, which the
        // older road still writes.
        {"O=C(NC(=S)N1CCCCC1)C1=CC=CC=C1", "<i>N</i>-(piperidine-1-carbothioyl)benzamide"},
        // A descriptor stands with its locant inside its group's marks, not in front of them.
        {"C[C@@H](C1=CC=CC2=CC=CC=C21)NC(=O)NC(=O)N3[C@@H](CC4=CC=CC=C43)C(=O)N",
         "(<i>S</i>)-1-((((<i>S</i>)-1-(naphthalen-1-yl)ethyl)carbamoyl)carbamoyl)indoline-2-carboxamide"},
        // A ring's carbonyl word on the amide nitrogen keeps the ring's descriptors.
        {"C[C@@H]1CN(C(=O)NC(=O)C2=CC(Cl)=C(F)C=C2)C[C@@H](C)O1",
         "3-chloro-<i>N</i>-((2<i>R</i>,6<i>R</i>)-2,6-dimethylmorpholine-4-carbonyl)-4-fluorobenzamide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

TEST_F(SNAmideFilingKindsTest, OnlyAUreasCarbonIsFiledOnTheAmideNitrogen)
{
    // The urea's and thiourea's carbons are no acyl centres of their own; a thioacyl carbon, an
    // amidine's carbon and an alkoxycarbonyl carbon on the nitrogen keep the amide off the
    // assembly's filing.
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("CC(=O)NC(=S)NC")).Count(), 1);
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("CC(=O)NC(=O)N(C)C")).Count(), 1);
    EXPECT_TRUE(SNCarboxamideCarbons(*Smiles("CC(=O)NC(=S)C")).IsEmpty());
    EXPECT_TRUE(SNCarboxamideCarbons(*Smiles("CC(=O)NC(=N)N")).IsEmpty());
    EXPECT_TRUE(SNCarboxamideCarbons(*Smiles("CC(=O)NC(=O)OC")).IsEmpty());
}

TEST_F(SNAmideFilingKindsTest, AnOpenChainImideIsFiledAsTwoAmides)
{
    // Both acyl carbons of an imide are filed, each the other's N-acyl prefix, alike acids too,
    // with a third group on the nitrogen as well; a nitrogen of three acyl groups files none.
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("CC(=O)NC(=O)CC")).Count(), 2);
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("CC(=O)NC(C)=O")).Count(), 2);
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("O=C(NC(=O)C1=CC=CC=C1)C1=CC=CC=C1")).Count(), 2);
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("CC(=O)N(C)C(=O)CC")).Count(), 2);
    EXPECT_EQ(SNCarboxamideCarbons(*Smiles("CN(C(C)=O)C(C)=O")).Count(), 2);
    EXPECT_TRUE(SNCarboxamideCarbons(*Smiles("CC(=O)N(C(C)=O)C(C)=O")).IsEmpty());
    // The assembly's rules choose the parent: the ring, else the longer chain, whatever acyl is
    // drawn first; the alike acids keep their names.
    const snkit::NameCase cases[] = {
        {"CC(=O)NC(=O)CC", "<i>N</i>-acetylpropanamide"},
        {"CC(=O)NC(=O)C1=CC=CC=C1", "<i>N</i>-acetylbenzamide"},
        {"O=C(NC(C)=O)C1=C(C)N=CO1", "<i>N</i>-acetyl-4-methyloxazole-5-carboxamide"},
        {"CC(=O)NC(=O)CCC1=CC=CC=C1", "<i>N</i>-acetyl-3-phenylpropanamide"},
        {"CC(C)C(=O)NC(=O)CCC", "<i>N</i>-(2-methylpropanoyl)butanamide"},
        {"CC(=O)NC(C)=O", "<i>N</i>-acetylacetamide"},
        {"O=C(NC(=O)C1=CC=CC=C1)C1=CC=CC=C1", "<i>N</i>-benzoylbenzamide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Of two alike acids one is the amide, the other the acyl prefix on its nitrogen, not two
    // units of a multiplied parent: chains, rings and heterorings, with prefixes of their own.
    const snkit::NameCase alike[] = {
        {"CCC(=O)NC(=O)CC", "<i>N</i>-propanoylpropanamide"},
        {"ClCC(=O)NC(=O)CCl", "2-chloro-<i>N</i>-(2-chloroethanoyl)ethanamide"},
        {"CC(C)C(=O)NC(=O)C(C)C", "2-methyl-<i>N</i>-(2-methylpropanoyl)propanamide"},
        {"O=C(CC1=CC=CC=C1)NC(=O)CC1=CC=CC=C1", "2-phenyl-<i>N</i>-(2-phenylethanoyl)ethanamide"},
        {"ClC1=CC=C(C=C1)C(=O)NC(=O)C1=CC=C(Cl)C=C1", "4-chloro-<i>N</i>-(4-chlorobenzoyl)benzamide"},
        {"CC1=CC=CC=C1C(=O)NC(=O)C1=CC=CC=C1C", "2-methyl-<i>N</i>-(2-methylbenzoyl)benzamide"},
        {"O=C(NC(=O)C1CCCCC1)C1CCCCC1", "<i>N</i>-(cyclohexanecarbonyl)cyclohexanecarboxamide"},
        {"O=C(NC(=O)C1=CC=CO1)C1=CC=CO1", "<i>N</i>-(furan-2-carbonyl)furan-2-carboxamide"},
        {"CC1=NC=C(S1)C(=O)NC(=O)C1=CN=C(C)S1",
         "2-methyl-<i>N</i>-(2-methylthiazole-5-carbonyl)thiazole-5-carboxamide"},
    };
    Expect(alike);
    ExpectTableNamesRead(alike);
    // Halves alike but for their descriptors: the half whose descriptor comes first is the parent.
    const snkit::NameCase withDescriptors[] = {
        {"C[C@H](Cl)C(=O)NC(=O)[C@H](C)Cl", "(<i>S</i>)-2-chloro-<i>N</i>-((<i>S</i>)-2-chloropropanoyl)propanamide"},
        {"C[C@H](Cl)C(=O)NC(=O)[C@@H](C)Cl", "(<i>R</i>)-2-chloro-<i>N</i>-((<i>S</i>)-2-chloropropanoyl)propanamide"},
        {"C[C@@H](Cl)C(=O)NC(=O)[C@H](C)Cl", "(<i>R</i>)-2-chloro-<i>N</i>-((<i>S</i>)-2-chloropropanoyl)propanamide"},
    };
    Expect(withDescriptors);
    ExpectTableNamesRead(withDescriptors);
}

TEST_F(SNAmideFilingKindsTest, AThirdGroupOnTheImideNitrogenIsAnNPrefixOfTheParent)
{
    // The rules choose the parent between the two acyl groups as without the third group (the
    // ring, the heteroring, the longer chain, the lower locant), drawn in any order; each name is
    // the one the older road wrote where it named the molecule.
    const snkit::NameCase cases[] = {
        {"CC(=O)N(C)C(C)=O", "<i>N</i>-acetyl-<i>N</i>-methylacetamide"},
        {"CC(=O)N(C)C(=O)C1=CC=CC=C1", "<i>N</i>-acetyl-<i>N</i>-methylbenzamide"},
        {"CN(C(=O)C1=CC=CC=C1)C(=O)C1=CC=NC=C1", "<i>N</i>-benzoyl-<i>N</i>-methylpyridine-4-carboxamide"},
        {"CN(C(=O)C1=CC=NC=C1)C(=O)C1=CN=CC=C1",
         "<i>N</i>-methyl-<i>N</i>-(pyridine-4-carbonyl)pyridine-3-carboxamide"},
        {"CCC(=O)N(C(=O)CC)C1=CC=CC=C1", "<i>N</i>-phenyl-<i>N</i>-propanoylpropanamide"},
        {"C=CC(=O)N(CC1=CC=CC=C1)C(C)=O", "<i>N</i>-acetyl-<i>N</i>-benzylprop-2-enamide"},
        {"CC(=O)N(CC#N)C(=O)C1=CC=CC=C1", "<i>N</i>-acetyl-<i>N</i>-(cyanomethyl)benzamide"},
        // Refused by the older road ("in this arrangement"): an aralkyl or branched acyl group.
        {"CC(=O)N(C)C(=O)CCC1=CC=CC=C1", "<i>N</i>-acetyl-<i>N</i>-methyl-3-phenylpropanamide"},
        {"CCC(=O)N(C)C(=O)CC1=CC=CC=C1", "<i>N</i>-methyl-<i>N</i>-(2-phenylethanoyl)propanamide"},
        {"CN(C(=O)C1=CC=CC=C1)C(=O)C1CCCCC1", "<i>N</i>-(cyclohexanecarbonyl)-<i>N</i>-methylbenzamide"},
        {"CCCC(=O)N(C)C(=O)C(C)C", "<i>N</i>-methyl-<i>N</i>-(2-methylpropanoyl)butanamide"},
        {"CON(C(C)=O)C(=O)CCCl", "<i>N</i>-acetyl-3-chloro-<i>N</i>-methoxypropanamide"},
        // The carboxamide outranks the sulfonamide; the ring carboxamide outranks the chain's.
        {"CC(=O)N(C(C)=O)C1=CC=C(C=C1)S(N)(=O)=O", "<i>N</i>-acetyl-<i>N</i>-(4-sulfamoylphenyl)acetamide"},
        {"CC(=O)N(C(C)=O)C1=CC=C(C=C1)C(N)=O", "4-(diacetylamino)benzamide"},
        {"C[C@H](Cl)C(=O)N(C)C(=O)[C@@H](C)Cl",
         "(<i>R</i>)-2-chloro-<i>N</i>-((<i>S</i>)-2-chloropropanoyl)-<i>N</i>-methylpropanamide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Beside a senior ester the imide stays a prefix.
    EXPECT_EQ(Name("CCOC(=O)C1=CC=C(C=C1)N(C(C)=O)C(=O)CC"), "ethyl 4-(acetyl(propanoyl)amino)benzoate");
}

TEST_F(SNAmideFilingKindsTest, AFreeAcidCitesTheImideBesideItAsOnePrefix)
{
    // The acid outranks the imide: two acyl groups on a nitrogen bound to a third carbon are its
    // diacylamino prefix, an imide on the chain's end carbon its acylamino and oxo prefixes.
    const snkit::NameCase cases[] = {
        {"CC(=O)N(C(C)=O)C1=CC=C(C=C1)C(=O)O", "4-(diacetylamino)benzoic acid"},
        {"CC(=O)N(C(=O)C1=CC=CC=C1)C1=CC=CC=C1C(=O)O", "2-(acetyl(benzoyl)amino)benzoic acid"},
        {"CC(=O)N(CCC(=O)O)C(C)=O", "3-(diacetylamino)propanoic acid"},
        {"CC(=O)N(C)C(=O)CCC(=O)O", "4-(acetyl(methyl)amino)-4-oxobutanoic acid"},
        {"CC(=O)NC(=O)CCC(=O)O", "4-acetamido-4-oxobutanoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

TEST_F(SNAmideFilingKindsTest, AUreaOnARingNitrogenIsTheCarbonylPrefixOfTheCarboxamide)
{
    // The ring's carboxamide is carbamic acid's amide, junior to the carboxylic acid's amide on
    // its nitrogen, which cites the ring's carbonyl word, with a group on the nitrogen too.
    const snkit::NameCase cases[] = {
        {"O=C(NC(=O)N1CCOCC1)C1=CC=CC=C1", "<i>N</i>-(morpholine-4-carbonyl)benzamide"},
        {"CC(=O)N(C)C(=O)N1CCCCC1", "<i>N</i>-methyl-<i>N</i>-(piperidine-1-carbonyl)acetamide"},
        {"CN1CCN(CC1)C(=O)NC(=O)C1=CC=CO1", "<i>N</i>-(4-methylpiperazine-1-carbonyl)furan-2-carboxamide"},
        {"CC1CN(CC(C)O1)C(=O)NC(=O)C1=CC(Cl)=C(F)C=C1",
         "3-chloro-<i>N</i>-(2,6-dimethylmorpholine-4-carbonyl)-4-fluorobenzamide"},
        {"O=C(NC(=O)N1CCOCC1)C1=NN=C(O1)C1=CC=CC=C1",
         "<i>N</i>-(morpholine-4-carbonyl)-5-phenyl-1,3,4-oxadiazole-2-carboxamide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // With no carboxylic acid's amide beside it the ring's urea stays the ring's carboxamide.
    EXPECT_EQ(Name("NC(=O)N1CCCCC1"), "piperidine-1-carboxamide");
}

TEST_F(SNAmideFilingKindsTest, ABiuretOnARingNitrogenIsTheRingsCarboxamideWithACarbamoylPrefix)
{
    // The ring's urea is the parent; the open-chain urea on its nitrogen is the N-carbamoyl
    // prefix, with the far nitrogen's groups in its word, alphabetized with the other N-prefix.
    const snkit::NameCase cases[] = {
        {"NC(=O)NC(=O)N1CCCCC1", "<i>N</i>-carbamoylpiperidine-1-carboxamide"},
        {"CN(C)C(=O)NC(=O)N1CCOCC1", "<i>N</i>-(dimethylcarbamoyl)morpholine-4-carboxamide"},
        {"CN(C(=O)NC1=CC=CC=C1)C(=O)N1CCCC1", "<i>N</i>-methyl-<i>N</i>-(phenylcarbamoyl)pyrrolidine-1-carboxamide"},
        {"CC1CCCN(C1)C(=O)N(C)C(=O)N(C)C", "<i>N</i>-(dimethylcarbamoyl)-<i>N</i>,3-dimethylpiperidine-1-carboxamide"},
        {"CCNC(=O)NC(=O)N1CCC2=CC=CC=C2C1", "<i>N</i>-(ethylcarbamoyl)-1,2,3,4-tetrahydroisoquinoline-2-carboxamide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

}  // namespace
