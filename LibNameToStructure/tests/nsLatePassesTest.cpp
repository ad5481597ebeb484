// The late merging passes: bridges multiplying acids of a heteroatom centre, and the counted
// inorganic acid words no step builds.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include "vrPeriodicTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class LatePassesNamesTest : public nomkit::NameTest<NameToStruct> { };

// A bridge before a bracketed acid replaces the hydrogen of the acid's centre; it had gone on a
// hydroxy oxygen and made an O-O-O (O-S-O, O-N-O) chain without a word. Where the centre has no
// hydrogen the name gives the bridge no place, and it is refused.
TEST_F(LatePassesNamesTest, ABridgeOnAnAcidReplacesTheHydrogenOfItsCentre)
{
    const Case cases[] = {
        {"oxybis(phenylarsinic acid)", "O=[As](O)(c1ccccc1)O[As](=O)(O)c1ccccc1"},
        {"thiobis(phenylarsinic acid)", "O=[As](O)(c1ccccc1)S[As](=O)(O)c1ccccc1"},
        {"iminobis(phenylarsinic acid)", "O=[As](O)(c1ccccc1)N[As](=O)(O)c1ccccc1"},
        {"oxybis(arsinic acid)", "O=[AsH](O)O[AsH](=O)O"},
        {"oxybis(phenylphosphinic acid)", "O=P(O)(c1ccccc1)OP(=O)(O)c1ccccc1"},
        {"iminobis(phenylphosphinic acid)", "O=P(O)(c1ccccc1)NP(=O)(O)c1ccccc1"},
        {"oxybis(methylphosphinic acid)", "CP(=O)(O)OP(C)(=O)O"},
        {"oxybis(phosphonous acid)", "OP(O)OP(O)O"},
        // Unchanged: acids whose centre or chain holds the hydrogen, and esters after a space.
        {"oxybis(phosphonic acid)", "O=P(O)(O)OP(=O)(O)O"},
        {"oxybis(arsonic acid)", "O=[As](O)(O)O[As](=O)(O)O"},
        {"iminobis(phosphonic acid)", "O=P(O)(O)NP(=O)(O)O"},
        {"oxybis(boronic acid)", "OB(O)OB(O)O"},
        {"oxybis(acetic acid)", "OC(=O)COCC(=O)O"},
        {"iminobis(acetic acid)", "OC(=O)CNCC(=O)O"},
        {"methylenebis(phosphonic acid)", "O=P(O)(O)CP(=O)(O)O"},
        {"ethane-1,2-diyl bis(methyl carbonate)", "COC(=O)OCCOC(=O)OC"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name :
         {"oxybis(phenylphosphonic acid)", "oxybis(methylphosphonic acid)", "iminobis(methylphosphonic acid)",
          "oxybis(phenylarsonic acid)", "oxybis(dimethylarsinic acid)", "oxybis(phenylboronic acid)",
          "oxybis(sulfuric acid)", "oxybis(carbonic acid)", "methylenebis(phenylphosphonic acid)"})
        ExpectRefusedNaming(name, "its centre has no hydrogen for the bridge to replace");
}

// A count on an inorganic acid word with no parent or two-ended group before it names an acid
// of several centres joined by oxygen: two phosphonic or arsonic units are read, each centre
// taking one of the groups before the count; other counts are refused by name. Counted acids on
// a two-ended group still read as separate units.
TEST_F(LatePassesNamesTest, CountedInorganicAcidWordsOfSeveralCentres)
{
    ExpectRefusedNaming("triphenyltriarsonic acid", "Acids of several centres joined by oxygen (\"triarsonic acid\")");
    ExpectRefusedNaming("diphenyldiphosphinic acid", "Acids of several centres joined by oxygen");
    const Case condensed[] = {
        {"diphenyldiarsonic acid", "O=[As](O)(O[As](=O)(O)c1ccccc1)c1ccccc1"},
        {"diphosphonic acid", "O=[PH](O)O[PH](=O)O"},
        {"diethyldiphosphonic acid", "CCP(=O)(O)OP(=O)(O)CC"},
        {"dicyclohexyldiphosphonic acid", "O=P(O)(OP(=O)(O)C1CCCCC1)C1CCCCC1"},
        {"methyl(phenyl)diphosphonic acid", "CP(=O)(O)OP(=O)(O)c1ccccc1"},
        {"bis(4-aminophenyl)diarsonic acid", "Nc1ccc([As](=O)(O)O[As](=O)(O)c2ccc(N)cc2)cc1"},
        // The centres' element letters before the count place one group on each centre.
        {"P,P'-diphenyldiphosphonic acid", "O=P(O)(OP(=O)(O)c1ccccc1)c1ccccc1"},
        {"P-methyl-P'-phenyldiphosphonic acid", "CP(=O)(O)OP(=O)(O)c1ccccc1"},
        {"As,As'-diphenyldiarsonic acid", "O=[As](O)(O[As](=O)(O)c1ccccc1)c1ccccc1"},
        // Locants before the count make a group of two ends, not a group on each centre.
        {"ethane-1,2-diyldiphosphonic acid", "O=P(O)(O)CCP(=O)(O)O"},
        {"methylenediarsonic acid", "O=[As](O)(O)C[As](=O)(O)O"},
    };
    Check(std::begin(condensed), std::end(condensed));
    const Case cases[] = {
        // The acid and anion words held whole name the acids of several centres themselves; the
        // counted anion after ester groups or cations is the anion of the condensed acid.
        {"diphosphoric acid", "O=P(O)(O)OP(=O)(O)O"},
        {"dithionic acid", "O=S(=O)(O)S(=O)(=O)O"},
        {"tetraethyl diphosphate", "CCOP(=O)(OCC)OP(=O)(OCC)OCC"},
        {"triethyl hydrogen diphosphate", "CCOP(=O)(O)OP(=O)(OCC)OCC"},
        {"methyl trihydrogen diphosphate", "COP(=O)(O)OP(=O)(O)O"},
        {"methyl tetrahydrogen triphosphate", "COP(=O)(O)OP(=O)(O)OP(=O)(O)O"},
        {"tetrasodium diphosphate", "[Na+].[Na+].[Na+].[Na+].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"tetrasodium pyrophosphate", "[Na+].[Na+].[Na+].[Na+].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        // After a metal of charge two or three, too, the counted word is the one condensed
        // anion, balanced by the metal's count; "bis(phosphate)" is two phosphate ions.
        {"calcium diphosphate", "[Ca+2].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"dicalcium diphosphate", "[Ca+2].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"magnesium disulfate", "[Mg+2].[O-]S(=O)(=O)OS(=O)(=O)[O-]"},
        {"zinc(ii) disulfate", "[Zn+2].[O-]S(=O)(=O)OS(=O)(=O)[O-]"},
        {"diammonium calcium diphosphate", "[NH4+].[NH4+].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"aluminium(iii) diphosphate",
         "[Al+3].[Al+3].[Al+3].[Al+3].[O-]P(=O)([O-])OP(=O)([O-])[O-].[O-]P(=O)([O-])OP(=O)([O-])[O-]."
         "[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"calcium triphosphate",
         "[Ca+2].[Ca+2].[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])OP(=O)([O-])[O-]."
         "[O-]P(=O)([O-])OP(=O)([O-])OP(=O)([O-])[O-]"},
        {"pentacalcium bis(triphosphate)",
         "[Ca+2].[Ca+2].[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])OP(=O)([O-])[O-]."
         "[O-]P(=O)([O-])OP(=O)([O-])OP(=O)([O-])[O-]"},
        {"tricalcium bis(phosphate)", "[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-]"},
        {"dimethyl disulfate", "COS(=O)(=O)OS(=O)(=O)OC"},
        // Carbonic acid with a cyanide or a halogen for a hydroxy group, and its esters.
        {"carbonocyanidic acid", "N#CC(=O)O"},
        {"ethyl carbonocyanidate", "CCOC(=O)C#N"},
        {"carbonochloridic acid", "O=C(O)Cl"},
        {"ethyl carbonofluoridate", "CCOC(=O)F"},
        {"carbonotrithioic acid", "S=C(S)S"},
        {"methylenediphosphonic acid", "O=P(O)(O)CP(=O)(O)O"},
        {"benzene-1,4-diylbis(arsonic acid)", "O=[As](O)(O)c1ccc([As](=O)(O)O)cc1"},
        {"phenylarsonic acid", "O=[As](O)(O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Counted metal ions that one condensed anion cannot balance are read with the counted simple
// anions where those balance ("tricalcium diphosphate", an everyday name of Ca3(PO4)2); where
// neither does, the refusal names the charges.
TEST_F(LatePassesNamesTest, CountedMetalIonsThatOneCondensedAnionLeavesUnbalancedTakeTheSimpleAnions)
{
    const Case cases[] = {
        {"tricalcium diphosphate", "[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-]"},
        {"trimagnesium diphosphate", "[Mg+2].[Mg+2].[Mg+2].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-]"},
        // Where the condensed anion balances, it stays: two of it for four calcium ions, and the
        // sodium ions leave the rest of its sites protonated.
        {"tetracalcium diphosphate",
         "[Ca+2].[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])[O-].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"trisodium diphosphate", "[Na+].[Na+].[Na+].[O-]P(=O)(O)OP(=O)([O-])[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("pentacalcium diphosphate", "The charges of pentacalcium and pyrophosphate do not balance");
}

// A stated count of anions after an uncounted ion of charge two or more counts that ion so that
// the charges balance; it had been one ion whatever the anions' charge ("calcium bis(phosphate)"
// one Ca2+ beside two phosphate ions). No whole count is refused by the charges.
TEST_F(LatePassesNamesTest, CountedAnionsAfterAnUncountedPolyvalentIonCountTheIon)
{
    const Case cases[] = {
        {"calcium bis(phosphate)", "[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-]"},
        {"iron(ii) bis(phosphate)", "[Fe+2].[Fe+2].[Fe+2].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-]"},
        {"calcium bis(diphosphate)",
         "[Ca+2].[Ca+2].[Ca+2].[Ca+2].[O-]P(=O)([O-])OP(=O)([O-])[O-].[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        {"aluminium tris(phosphate)",
         "[Al+3].[Al+3].[Al+3].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-].[O-]P(=O)([O-])[O-]"},
        // Anions that one ion balances stay one to one or one to two.
        {"calcium bis(hydrogen sulfate)", "[Ca+2].OS(=O)(=O)[O-].OS(=O)(=O)[O-]"},
        {"copper(ii) bis(acetate)", "[Cu+2].CC(=O)[O-].CC(=O)[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("calcium tris(phosphate)", "The charges of calcium and phosphate do not balance");
    ExpectRefusedNaming("iron(iii) bis(sulfate)", "The charges of iron(iii) and sulfate do not balance");
}

// Hydrogens before a condensed anion after a metal's word are the sites each anion keeps
// ("calcium dihydrogen diphosphate" CaH2P2O7); beside a counted cation they are read where they
// and the cations make up the anion's charge, and refused otherwise.
TEST_F(LatePassesNamesTest, HydrogensBeforeACondensedAnionAfterAMetalAreSitesItKeeps)
{
    const Case cases[] = {
        {"calcium dihydrogen diphosphate", "[Ca+2].[O-]P(=O)([O-])OP(=O)(O)O"},
        {"magnesium dihydrogen diphosphate", "[Mg+2].[O-]P(=O)([O-])OP(=O)(O)O"},
        {"calcium trihydrogen triphosphate", "[Ca+2].[O-]P(=O)([O-])OP(=O)(O)OP(=O)(O)O"},
        {"disodium dihydrogen diphosphate", "[Na+].[Na+].[O-]P(=O)([O-])OP(=O)(O)O"},
        {"trisodium hydrogen diphosphate", "[Na+].[Na+].[Na+].[O-]P(=O)(O)OP(=O)([O-])[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("tetrasodium dihydrogen diphosphate",
                        "The hydrogen word before pyrophosphate is not read here");
    ExpectRefusedNaming("calcium tetrahydrogen diphosphate", "The hydrogen word before pyrophosphate is not read here");
    ExpectRefusedNaming("dicalcium hydrogen phenylphosphonate",
                        "The hydrogen word before phenylphosphonate is not read here");
}

// "bis", "tris" and "tetrakis" before group words run together count the compound group those
// words make; they had counted the first word only and put every copy on one atom
// ("trischloroethyl phosphate" a 2,2,2-trichloroethyl ester). A linking nitrogen, oxygen or
// sulfur group right before the parent stays with the parent, and the place is reported.
TEST_F(LatePassesNamesTest, KisCountsBeforeRunTogetherGroupsCountTheCompoundGroup)
{
    const ChoiceCase cases[] = {
        {"trischloroethyl phosphate", "ClCCOP(=O)(OCCCl)OCCCl", false},
        {"tris-methoxyethyl phosphate", "COCCOP(=O)(OCCOC)OCCOC", false},
        {"bischloromethyl ether", "ClCOCCl", false},
        {"bismethoxyethyl ether", "COCCOCCOC", false},
        {"bisdimethylaminoethyl ether", "CN(C)CCOCCN(C)C", false},
        {"trishydroxymethylaminomethane", "NC(CO)(CO)CO", true},
        {"bistrifluoromethylbenzene", "FC(F)(F)c1ccccc1C(F)(F)F", true},
        {"bishydroxyethylpiperazine", "OCCN1CCNCC1CCO", true},
        // Unchanged: brackets, a compound before a linking group, a located compound.
        {"tris(hydroxymethyl)aminomethane", "NC(CO)(CO)CO", false},
        {"trisdimethylaminophosphine", "CN(C)P(N(C)C)N(C)C", false},
        {"bistrimethylsilylacetamide", "NC(=O)C([Si](C)(C)C)[Si](C)(C)C", false},
        {"bis-2-chloroethyl ether", "ClCCOCCCl", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    // One heteroatom group before a parent word that holds the rest of the compound: refused
    // (they had read as 2,2-dichloroethylamine and N,N-dihydroxymethylamine).
    for (const char* name : {"bischloroethylamine", "bishydroxymethylamine", "bis-2-chloroethylamine"})
        ExpectRefusedNaming(name, "does not say which compound group it counts");
    EXPECT_EQ(Smiles("bismethylamine"), Expected("CNC"));
}

// A group word written after its parent is its substituent when it is a one-atom heteroatom group,
// or a chain on a ring parent: at the locant after the parent, else at a place the parent chooses
// (a choice reported where the places differ). A lone carbon, a chain on a chain, a group of
// several atoms without a far end and a group after a cation are refused by name.
TEST_F(LatePassesNamesTest, AGroupWordAfterItsParentIsItsSubstituent)
{
    const ChoiceCase cases[] = {
        {"benzene chloro", "Clc1ccccc1", false},    {"toluene 4-bromo", "Cc1ccc(Br)cc1", false},
        {"pyridine 2-chloro", "Clc1ccccn1", false}, {"benzene ethyl", "CCc1ccccc1", false},
        {"toluene chloro", "Cc1ccccc1Cl", true},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    for (const char* name : {"benzene methyl", "naphthalene 1-methyl", "ethanol ethyl", "benzene nitro",
                             "1-methylpyridin-1-ium dichloro-lambda3-iodanyl"})
        ExpectRefusedNaming(name, "A group word after its parent is not joined to it");
    ExpectRefusedNaming("benzene 7-chloro", "");
}

// The reader bounds a transition metal's stated state by the core's table of metal states, the
// one the structure namer bounds the states it writes by, so that what it writes reads back.
TEST_F(LatePassesNamesTest, StatedStatesStopAtTheCoresHighestMetalState)
{
    EXPECT_EQ(vrPeriodicTable::HighestMetalState(78), 4);
    EXPECT_EQ(vrPeriodicTable::HighestMetalState(76), 8);
    EXPECT_EQ(vrPeriodicTable::HighestMetalState(47), 2);
    EXPECT_EQ(vrPeriodicTable::HighestMetalState(82), 0);
    EXPECT_EQ(vrPeriodicTable::HighestMetalState(8), 0);
    const Case cases[] = {
        {"platinum(IV) chloride", "[Pt+4].[Cl-].[Cl-].[Cl-].[Cl-]"},
        {"osmium(VIII) oxide", "[Os+8].[O-2].[O-2].[O-2].[O-2]"},
        {"silver(II) fluoride", "[Ag+2].[F-].[F-]"},
        {"silver chloride", "[Ag+].[Cl-]"},
        // Main-group metals are not bounded by the table ("lead(IV)").
        {"lead(IV) oxide", "[Pb+4].[O-2].[O-2]"},
    };
    Check(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("platinum(VI) chloride", "Oxidation state not taken by the element");
}

}  // namespace

namespace {

// A charge or a radical centre that a pass puts on one of several unlike places the name leaves
// open is a choice the engine reports; where the places are alike there is none. The passes had
// marked the token for the ambiguity merge only, which never saw it again.
TEST_F(LatePassesNamesTest, AChargeOrRadicalPlacedAmongUnlikeSitesIsReportedAsAChoice)
{
    const ChoiceCase cases[] = {
        {"2-(trimethylazaniumyl)butanedioic acid inner salt", "C[N+](C)(C)C(CC(=O)O)C(=O)[O-]", true},
        {"2-(trimethylazaniumyl)acetic acid inner salt", "C[N+](C)(C)CC(=O)[O-]", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    // The radical centre on a ring carbon of toluene, of which there are four unlike, or of
    // benzene, whose six are alike.
    for (const auto& [name, choice] :
         {std::pair<const char*, bool>{"toluene radical", true}, {"benzene radical", false}}) {
        bool ambiguous = !choice;
        EXPECT_EQ(Smiles(name, &ambiguous).rfind('!', 0), std::string::npos) << name;
        EXPECT_EQ(ambiguous, choice) << name;
    }
}

}  // namespace
