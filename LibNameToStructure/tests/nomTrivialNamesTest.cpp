// Everyday trivial names: whole names stored finished, retained parents that take groups at
// their own locants, and retained acid stems, by the structures they give.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "nomTestKit.h"

#include <initializer_list>
#include <string>

namespace {

using nomkit::AddToken;
using nomkit::Names;

class ExactEntryPassTest : public ::testing::Test {
protected:
    void Fill(TempSegment& list, std::initializer_list<const char*> words)
    {
        for (const char* w : words)
            list.Append(new LigandNode(w, kTypeUnknown, kSubUnknown));
    }

    Lexicon lexicon;
};

TEST_F(ExactEntryPassTest, TheWholeListIsReplacedOnlyWhenItSpellsAnEntry)
{
    AddToken(lexicon, "exact-xyzzyacid", kTypeRoot, kSubUnderivable);
    AddToken(lexicon, "exact-isoxyz", kTypeRoot, kSubUnderivable);

    TempSegment words(&lexicon);
    Fill(words, {"xyzzy", "acid"});
    words.CheckExacts();
    EXPECT_EQ(Names(words), "exact-xyzzyacid");
    EXPECT_EQ(words.first->type, kTypeRoot);

    // Merged words carry the hyphens and spaces of the name; the letters decide.
    TempSegment merged(&lexicon);
    Fill(merged, {"iso-xyz"});
    merged.CheckExacts();
    EXPECT_EQ(Names(merged), "exact-isoxyz");

    // A counted word is a count of something else, and a part of the name is not the name.
    TempSegment counted(&lexicon);
    Fill(counted, {"xyzzy", "acid"});
    counted.first->multiplier = 2;
    counted.CheckExacts();
    EXPECT_EQ(Names(counted), "xyzzy|acid");

    TempSegment part(&lexicon);
    Fill(part, {"xyzzy"});
    part.CheckExacts();
    EXPECT_EQ(Names(part), "xyzzy");

    TempSegment empty(&lexicon);
    EXPECT_NO_THROW(empty.CheckExacts());
    EXPECT_EQ(empty.first, nullptr);
}

TEST_F(ExactEntryPassTest, AWholeNameOfSeveralWordsIsNoLongUnknown)
{
    AddToken(lexicon, "exact-xyzzyacid", kTypeRoot, kSubUnderivable);
    TempSegment words(&lexicon);
    Fill(words, {"xyzzy", "acid"});
    EXPECT_NO_THROW(words.FindLongUnknowns());

    TempSegment other(&lexicon);
    Fill(other, {"xyzzy", "ester"});
    EXPECT_THROW(other.FindLongUnknowns(), ChemNameException);
}

class TrivialNamesTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(TrivialNamesTest, WholeNamesGiveTheirStoredStructure)
{
    const Case cases[] = {
        {"water", "O"},
        {"ammonia", "N"},
        {"hydrogen peroxide", "OO"},
        {"hydrogen sulfide", "S"},
        {"hydrazine", "NN"},
        {"hydroxylamine", "NO"},
        {"ozone", "O=[O+][O-]"},
        {"hexamethylenetetramine", "C1N2CN3CN1CN(C2)C3"},
        {"ethylenediaminetetraacetic acid", "OC(=O)CN(CC(=O)O)CCN(CC(=O)O)CC(=O)O"},
        {"thioxanthone", "O=C1c2ccccc2Sc2ccccc12"},
        {"acridone", "O=C1c2ccccc2Nc2ccccc12"},
        {"anthrone", "O=C1c2ccccc2Cc2ccccc12"},
        {"acetylcholine chloride", "CC(=O)OCC[N+](C)(C)C.[Cl-]"},
        {"L-ascorbic acid", "OC[C@H](O)[C@H]1OC(=O)C(O)=C1O"},
        {"caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"},
        {"theophylline", "Cn1c(=O)c2[nH]cnc2n(C)c1=O"},
        {"theobromine", "Cn1cnc2c1c(=O)[nH]c(=O)n2C"},
        {"aspirin", "CC(=O)Oc1ccccc1C(=O)O"},
        {"acetylsalicylic acid", "CC(=O)Oc1ccccc1C(=O)O"},
        {"paracetamol", "CC(=O)Nc1ccc(O)cc1"},
        {"acetaminophen", "CC(=O)Nc1ccc(O)cc1"},
        {"ibuprofen", "CC(C)Cc1ccc(cc1)C(C)C(=O)O"},
        {"isoprene", "C=CC(C)=C"},
        {"citric acid", "OC(=O)CC(O)(CC(=O)O)C(=O)O"},
        {"glycolic acid", "OCC(=O)O"},
        {"choline", "C[N+](C)(C)CCO"},
        {"vanillin", "COc1cc(C=O)ccc1O"},
        {"eugenol", "COc1cc(CC=C)ccc1O"},
        {"thymol", "CC(C)c1ccc(C)cc1O"},
        {"benzil", "O=C(C(=O)c1ccccc1)c1ccccc1"},
        {"skatole", "Cc1c[nH]c2ccccc12"},
        {"histamine", "NCCc1c[nH]cn1"},
        {"dopamine", "NCCc1ccc(O)c(O)c1"},
        {"serotonin", "NCCc1c[nH]c2ccc(O)cc12"},
        {"tyramine", "NCCc1ccc(O)cc1"},
        {"putrescine", "NCCCCN"},
        {"cadaverine", "NCCCCCN"},
        {"acetanilide", "CC(=O)Nc1ccccc1"},
        {"phenacetin", "CCOc1ccc(NC(C)=O)cc1"},
        {"taurine", "NCCS(=O)(=O)O"},
        {"sarcosine", "CNCC(=O)O"},
        {"creatine", "CN(CC(=O)O)C(N)=N"},
        {"biuret", "NC(=O)NC(N)=O"},
        {"melamine", "Nc1nc(N)nc(N)n1"},
        {"cyanuric acid", "O=c1[nH]c(=O)[nH]c(=O)[nH]1"},
        {"barbituric acid", "O=C1CC(=O)NC(=O)N1"},
        {"saccharin", "O=C1NS(=O)(=O)c2ccccc12"},
        {"picric acid", "Oc1c(cc(cc1[N+](=O)[O-])[N+](=O)[O-])[N+](=O)[O-]"},
        {"glycerine", "OCC(O)CO"},
        {"acrolein", "C=CC=O"},
        {"pinacol", "CC(C)(O)C(C)(C)O"},
        {"pinacolone", "CC(=O)C(C)(C)C"},
        {"cubane", "C12C3C4C1C5C2C3C45"},
        {"levulinic acid", "CC(=O)CCC(=O)O"},
        {"gallic acid", "OC(=O)c1cc(O)c(O)c(O)c1"},
        // Double bonds of stored names keep their configuration.
        {"sorbic acid", "C/C=C/C=C/C(=O)O"},
        {"oleic acid", "CCCCCCCC/C=C\\CCCCCCCC(=O)O"},
        {"linoleic acid", "CCCCC/C=C\\C/C=C\\CCCCCCCC(=O)O"},
        {"chalcone", "O=C(/C=C/c1ccccc1)c1ccccc1"},
        {"nicotine", "CN1CCC[C@H]1c1cccnc1"},
        {"dihydrocoumarin", "O=C1CCc2ccccc2O1"},
        {"dihydrouracil", "O=C1CCNC(=O)N1"},
        // Capitals and a written hyphen are the same name.
        {"Citric Acid", "OC(=O)CC(O)(CC(=O)O)C(=O)O"},
        {"iso-octane", "CC(C)CC(C)(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
    // A whole name takes no groups and no count: these fail rather than guess.
    for (const char* name : {"chlorocaffeine", "dicaffeine"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
    // Citrate is an anion word of its own, not the whole name with a cation before it.
    EXPECT_EQ(Smiles("sodium citrate"), Expected("OC(CC(=O)[O-])(CC(=O)[O-])C(=O)[O-].[Na+].[Na+].[Na+]"));
}

TEST_F(TrivialNamesTest, TrivialReadingsWinOverTheirSystematicLookalikes)
{
    const Case cases[] = {
        // "hydro" + "quinone" would be the quinone; the whole word is the diol.
        {"hydroquinone", "Oc1ccc(O)cc1"},
        {"2-methylhydroquinone", "Cc1cc(O)ccc1O"},
        {"benzoquinone", "O=C1C=CC(=O)C=C1"},
        // "chrom" + "one" would be an oxide of chromium.
        {"chromone", "O=c1ccoc2ccccc12"},
        {"2-methylchromone", "Cc1cc(=O)c2ccccc2o1"},
        {"6-chlorochromone", "Clc1ccc2occc(=O)c2c1"},
        // "iso" + "octane" would be 2-methylheptane, the fuel is 2,2,4-trimethylpentane;
        // "isobutyl" + "ene" would be a diradical.
        {"isooctane", "CC(C)CC(C)(C)C"},
        {"isobutylene", "C=C(C)C"},
        // Maleic is the Z acid, fumaric the E acid, in every derivative.
        {"maleic acid", "OC(=O)/C=C\\C(=O)O"},
        {"dimethyl maleate", "COC(=O)/C=C\\C(=O)OC"},
        {"2-methylmaleic acid", "C/C(=C/C(=O)O)C(=O)O"},
        {"maleic anhydride", "O=C1OC(=O)C=C1"},
        {"N-phenylmaleimide", "O=C1C=CC(=O)N1c1ccccc1"},
        {"fumaric acid", "OC(=O)/C=C/C(=O)O"},
        {"diethyl fumarate", "CCOC(=O)/C=C/C(=O)OCC"},
        {"fumaronitrile", "N#C/C=C/C#N"},
    };
    Check(std::begin(cases), std::end(cases));
    // An acid stem that took up the "e" of its word is still a stem without its ending, never
    // the bare stem's methyl compound ("nicotine" is no 3-methylpyridine).
    for (const char* name : {"picoline", "isonicotine", "acete"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(TrivialNamesTest, CountedHydrogensWithNothingToSaturateFail)
{
    const Case cases[] = {
        {"3,4-dihydrocoumarin", "O=C1CCc2ccccc2O1"},
        {"5,6-dihydrouracil", "O=C1CCNC(=O)N1"},
        {"2,3-dihydrochromone", "O=C1CCOc2ccccc12"},
        {"4,5,9,10-tetrahydropyrene", "C1Cc2cccc3CCc4cccc1c4c23"},
    };
    Check(std::begin(cases), std::end(cases));
    // Merged as groups the hydrogens would vanish, leaving the parent as it was.
    for (const char* name : {"dihydroacetone", "dihydroethane", "dihydroazulene", "dihydrobenzoquinone"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(TrivialNamesTest, BenzeneParentsTakeGroupsAtTheirOwnLocants)
{
    const Case cases[] = {
        {"catechol", "Oc1ccccc1O"},
        {"4-tert-butylcatechol", "CC(C)(C)c1ccc(O)c(O)c1"},
        {"resorcinol", "Oc1cccc(O)c1"},
        {"4-hexylresorcinol", "CCCCCCc1ccc(O)cc1O"},
        {"pyrogallol", "Oc1cccc(O)c1O"},
        {"phloroglucinol", "Oc1cc(O)cc(O)c1"},
        {"guaiacol", "COc1ccccc1O"},
        {"4-methylguaiacol", "COc1cc(C)ccc1O"},
        {"veratrole", "COc1ccccc1OC"},
        {"4-nitroveratrole", "COc1ccc(cc1OC)[N+](=O)[O-]"},
        {"pyrocatechol", "Oc1ccccc1O"},
        {"anisole", "COc1ccccc1"},
        {"4-nitroanisole", "COc1ccc(cc1)[N+](=O)[O-]"},
        {"phenetole", "CCOc1ccccc1"},
        // Acetophenone's chain is 1 (the carbonyl) and 2, its ring primed.
        {"acetophenone", "CC(=O)c1ccccc1"},
        {"2-bromoacetophenone", "BrCC(=O)c1ccccc1"},
        {"4'-hydroxyacetophenone", "CC(=O)c1ccc(O)cc1"},
        {"benzophenone", "O=C(c1ccccc1)c1ccccc1"},
        {"4,4'-dichlorobenzophenone", "Clc1ccc(cc1)C(=O)c1ccc(Cl)cc1"},
        {"acetylene", "C#C"},
        {"diphenylacetylene", "c1ccc(cc1)C#Cc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Acetophenone has no unprimed ring locant 4: the name fails instead of guessing a ring.
    EXPECT_EQ(Smiles("4-methoxyacetophenone").substr(0, 1), "!");
}

TEST_F(TrivialNamesTest, RingParentsAndBasesAreNumberedAsTheirRingSystems)
{
    const Case cases[] = {
        {"furfural", "O=Cc1ccco1"},
        {"5-(hydroxymethyl)furfural", "OCc1ccc(C=O)o1"},
        {"coumarin", "O=c1ccc2ccccc2o1"},
        {"7-hydroxy-4-methylcoumarin", "Cc1cc(=O)oc2cc(O)ccc12"},
        {"uracil", "O=c1cc[nH]c(=O)[nH]1"},
        {"5-fluorouracil", "O=c1[nH]cc(F)c(=O)[nH]1"},
        {"1-methyluracil", "Cn1ccc(=O)[nH]c1=O"},
        {"thymine", "Cc1c[nH]c(=O)[nH]c1=O"},
        {"cytosine", "Nc1cc[nH]c(=O)n1"},
        {"5-methylcytosine", "Cc1c[nH]c(=O)nc1N"},
        {"N4-acetylcytosine", "CC(=O)Nc1cc[nH]c(=O)n1"},
        {"adenine", "Nc1ncnc2[nH]cnc12"},
        {"9-methyladenine", "Cn1cnc2c(N)ncnc12"},
        {"N6-benzyladenine", "c1ccc(CNc2ncnc3[nH]cnc23)cc1"},
        {"guanine", "Nc1nc2[nH]cnc2c(=O)[nH]1"},
        {"N2-acetylguanine", "CC(=O)Nc1nc2[nH]cnc2c(=O)[nH]1"},
        {"xanthine", "O=c1[nH]c(=O)c2[nH]cnc2[nH]1"},
        {"1,3,7-trimethylxanthine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"},
        {"hydantoin", "O=C1CNC(=O)N1"},
        {"5,5-diphenylhydantoin", "O=C1NC(=O)C(N1)(c1ccccc1)c1ccccc1"},
        {"1-methylhydantoin", "CN1CC(=O)NC1=O"},
        {"tetralin", "C1CCc2ccccc2C1"},
        {"6-methoxytetralin", "COc1ccc2CCCCc2c1"},
        {"decalin", "C1CCC2CCCCC2C1"},
        {"indane", "C1Cc2ccccc2C1"},
        {"5-aminoindane", "Nc1ccc2CCCc2c1"},
        {"1-methylindane", "CC1CCc2ccccc12"},
        // Fused numbering: pyrene's 1, 2 and 4 are three different kinds of position.
        {"pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34"},
        {"1-aminopyrene", "Nc1ccc2ccc3cccc4ccc1c2c34"},
        {"2-methylpyrene", "Cc1cc2ccc3cccc4ccc(c1)c2c34"},
        {"4-bromopyrene", "Brc1cc2cccc3ccc4cccc1c4c32"},
        {"azulene", "c1ccc2cccc2cc1"},
        {"1-methylazulene", "Cc1ccc2cccccc12"},
        {"2-methylazulene", "Cc1cc2cccccc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(TrivialNamesTest, RetainedAcidStemsTakeTheirEndings)
{
    const Case cases[] = {
        {"nicotinic acid", "OC(=O)c1cccnc1"},
        {"6-aminonicotinic acid", "Nc1ccc(cn1)C(=O)O"},
        {"2-chloronicotinic acid", "OC(=O)c1cccnc1Cl"},
        {"nicotinamide", "NC(=O)c1cccnc1"},
        {"methyl nicotinate", "COC(=O)c1cccnc1"},
        {"isonicotinic acid", "OC(=O)c1ccncc1"},
        {"isonicotinamide", "NC(=O)c1ccncc1"},
        {"picolinic acid", "OC(=O)c1ccccn1"},
        {"sodium picolinate", "[Na+].[O-]C(=O)c1ccccn1"},
        {"salicylic acid", "OC(=O)c1ccccc1O"},
        {"5-chlorosalicylic acid", "OC(=O)c1cc(Cl)ccc1O"},
        {"methyl salicylate", "COC(=O)c1ccccc1O"},
        {"salicylaldehyde", "O=Cc1ccccc1O"},
        {"salicylamide", "NC(=O)c1ccccc1O"},
        {"crotonic acid", "C/C=C/C(=O)O"},
        {"crotonaldehyde", "C/C=C/C=O"},
        {"ethyl crotonate", "CCOC(=O)/C=C/C"},
        {"cinnamic acid", "OC(=O)/C=C/c1ccccc1"},
        {"methyl cinnamate", "COC(=O)/C=C/c1ccccc1"},
        {"cinnamaldehyde", "O=C/C=C/c1ccccc1"},
        {"4-methoxycinnamic acid", "COc1ccc(/C=C/C(=O)O)cc1"},
        {"alpha-methylcinnamic acid", "C/C(=C\\c1ccccc1)C(=O)O"},
        // A written descriptor still sets the bond.
        {"cis-cinnamic acid", "OC(=O)/C=C\\c1ccccc1"},
        {"caproic acid", "CCCCCC(=O)O"},
        {"ethyl caproate", "CCCCCC(=O)OCC"},
        {"sodium caprylate", "CCCCCCCC(=O)[O-].[Na+]"},
        {"ethyl isovalerate", "CCOC(=O)CC(C)C"},
        {"ethyl propiolate", "CCOC(=O)C#C"},
        {"glyoxylic acid", "OC(=O)C=O"},
        {"methyl mandelate", "COC(=O)C(O)c1ccccc1"},
        {"mandelonitrile", "N#CC(O)c1ccccc1"},
        {"methyl anthranilate", "COC(=O)c1ccccc1N"},
        {"diethyl tartrate", "CCOC(=O)C(O)C(O)C(=O)OCC"},
        {"glyoxal", "O=CC=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
