// A ring phosphorus of five bonds with a doubly bonded oxygen or sulfur: the trivalent ring
// compound names the molecule and the oxide or sulfide term follows it with the phosphorus's
// locant ("2-methoxy-1,3,2-dioxaphospholane 2-oxide"), or, where the ring is not the parent, the
// chalcogen is an oxo prefix and the phosphorus cites its bonding number; hydroxy and ether
// oxygens on a ring phosphorus are its "ol" suffix and alkoxy prefixes; and the arrangements
// refused.

#include "snTestKit.h"

namespace {

class SNRingPhosphorusOxidesTest : public snkit::AssembledNames { };

TEST_F(SNRingPhosphorusOxidesTest, TheTermFollowsTheTrivalentRingName)
{
    const snkit::NameCase cases[] = {
        // Cyclic phosphates and their thio analogues.
        {"COP1(=O)OCCO1", "2-methoxy-1,3,2-dioxaphospholane 2-oxide"},
        {"C1COP(=O)(O)O1", "1,3,2-dioxaphospholan-2-ol 2-oxide"},
        {"O=P1(O)OCCCO1", "1,3,2-dioxaphosphinan-2-ol 2-oxide"},
        {"O=P1(Oc2ccccc2)OCC(C)(C)CO1", "5,5-dimethyl-2-phenoxy-1,3,2-dioxaphosphinane 2-oxide"},
        {"ClP1(=O)OCCO1", "2-chloro-1,3,2-dioxaphospholane 2-oxide"},
        {"CCOP1(=S)OCCCO1", "2-ethoxy-1,3,2-dioxaphosphinane 2-sulfide"},
        // Phosphane oxides in rings; each oxidised phosphorus cites its locant once.
        {"c1ccc(cc1)P1(=O)CCCC1", "1-phenylphospholane 1-oxide"},
        {"OP1(=O)CP(=O)(O)CCC1", "1,3-diphosphinane-1,3-diol 1,3-dioxide"},
        {"CP1(=O)C=CC=C1", "1-methyl-1<i>H</i>-phosphole 1-oxide"},
        // Beside a ring phosphorus without an oxide the oxide takes the lower locant.
        {"O=P1(C)CCP(C)CC1", "1,4-dimethyl-1,4-diphosphinane 1-oxide"},
        // Fused parents: the oxide after the indicated hydrogen and the suffixes.
        {"O=P1(c2ccccc2)c2ccccc2-c2ccccc21", "5-phenyl-5<i>H</i>-benzo[<i>b</i>]phosphindole 5-oxide"},
        {"c1ccc2c(c1)OP(=O)(O)O2", "2<i>H</i>-benzo[<i>d</i>][1,3,2]dioxaphosphol-2-ol 2-oxide"},
        // A cyclic nucleotide (cyclic AMP), flat and with its ring centres.
        {"Nc1ncnc2c1ncn2C1OC2COP(=O)(O)OC2C1O",
         "6-(6-amino-9<i>H</i>-purin-9-yl)tetrahydro-2<i>H</i>,4<i>H</i>-furo[3,2-<i>d</i>][1,3,2]dioxaphosphinine-"
         "2,7-diol 2-oxide"},
        {"Nc1ncnc2c1ncn2[C@@H]1O[C@@H]2COP(=O)(O)O[C@H]2[C@H]1O",
         "(4a<i>R</i>,6<i>R</i>,7<i>R</i>,7a<i>S</i>)-6-(6-amino-9<i>H</i>-purin-9-yl)tetrahydro-2<i>H</i>,4<i>H</i>-"
         "furo[3,2-<i>d</i>][1,3,2]dioxaphosphinine-2,7-diol 2-oxide"},
        // A ring centre the copy keeps; the phosphorus left unset is cited by no descriptor.
        {"C[C@H]1COP(=O)(OC)O1", "(4<i>S</i>)-2-methoxy-4-methyl-1,3,2-dioxaphospholane 2-oxide"},
        // The trivalent rings themselves.
        {"COP1OCCO1", "2-methoxy-1,3,2-dioxaphospholane"},
        {"OP1OCCO1", "1,3,2-dioxaphospholan-2-ol"},
    };
    ExpectNamesReadBack(cases);
}

// Where the ring is not the parent, or the name has several words, the chalcogen is an oxo prefix
// of a phosphorus cited with its bonding number (plain text spells the lambda out).
TEST_F(SNRingPhosphorusOxidesTest, OutsideTheParentTheOxygenIsAnOxoPrefix)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(cc1)C1COP(=O)(OC)O1", "4-(2-methoxy-2-oxo-1,3,2lambda5-dioxaphospholan-4-yl)benzoic acid"},
        {"O=P1(O)OCC(O1)C(=O)O", "2-hydroxy-2-oxo-1,3,2lambda5-dioxaphospholane-4-carboxylic acid"},
        {"CCOC(=O)C1COP(=O)(OC)O1", "ethyl 2-methoxy-2-oxo-1,3,2lambda5-dioxaphospholane-4-carboxylate"},
        {"CC(=O)C1CCP(=O)(C)C1", "1-(1-methyl-1-oxo-1lambda5-phospholan-3-yl)ethan-1-one"},
        // A fused ring: the descriptor in front of the fused name, after its hydro prefixes and
        // indicated hydrogen (a cyclic nucleotide's prodrug). The phosphorus of raised bonding
        // number is no hydro position: its oxo and methyl take its own hydrogens.
        {"CP1(=O)OCC2OC(n3ccc(N)nc3=O)C(O)C2O1",
         "4-amino-1-(7-hydroxy-2-methyl-2-oxotetrahydro-4H-2lambda5-furo[3,2-d][1,3,2]dioxaphosphinin-6-yl)pyrimidin-"
         "2(1H)-one"},
    };
    ExpectNamesReadBack(cases);
}

// A phosphorus the chalcogen makes a centre has none in the trivalent copy: its descriptor joins
// the copy's at its locant, and the epimers at phosphorus read back apart.
TEST_F(SNRingPhosphorusOxidesTest, APhosphorusCentreCitesItsDescriptorAtItsLocant)
{
    const snkit::NameCase cases[] = {
        {"C[C@H]1CO[P@](=O)(OC)O1", "(2<i>S</i>,4<i>S</i>)-2-methoxy-4-methyl-1,3,2-dioxaphospholane 2-oxide"},
        {"C[C@H]1CO[P@@](=O)(OC)O1", "(2<i>R</i>,4<i>S</i>)-2-methoxy-4-methyl-1,3,2-dioxaphospholane 2-oxide"},
        {"O=[P@]1(c2ccccc2)Nc2ccccc2N[C@@H]1c1ccccc1",
         "(2<i>S</i>,3<i>S</i>)-2,3-diphenyl-1,2,3,4-tetrahydrobenzo[<i>e</i>][1,4,2]diazaphosphinine 2-oxide"},
        {"O=[P@@]1(c2ccccc2)Nc2ccccc2N[C@@H]1c1ccccc1",
         "(2<i>R</i>,3<i>S</i>)-2,3-diphenyl-1,2,3,4-tetrahydrobenzo[<i>e</i>][1,4,2]diazaphosphinine 2-oxide"},
        // A lone centre at phosphorus: the whole name's one marker, as the molecule ranks it.
        {"CO[P@]1(=O)OCCN1", "(<i>S</i>)-2-methoxy-1,3,2-oxazaphospholidine 2-oxide"},
        // Beside phosphane centres that hold a hydrogen, each cited at its locant.
        {"CC(C)(C)[C@H]1[P@H][P@](C([Si](C)(C)C)[Si](C)(C)C)[C@H](C(C)(C)C)[P@H]1=O",
         "(1<i>R</i>,2<i>R</i>,3<i>R</i>,4<i>S</i>,5<i>R</i>)-1-(bis(trimethylsilyl)methyl)-3,5-di-<i>tert</i>-butyl-"
         "1,2,4-triphospholane 4-oxide"},
        {"CC(C)(C)[C@@H]1[P@](C([Si](C)(C)C)[Si](C)(C)C)[P@@H][C@H](C(C)(C)C)[P@H]1=O",
         "(1<i>S</i>,2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>S</i>)-1-(bis(trimethylsilyl)methyl)-3,5-di-<i>tert</i>-butyl-"
         "1,2,4-triphospholane 4-oxide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingPhosphorusOxidesTest, ArrangementsWithoutAOneWordNameAreRefused)
{
    const std::string refused =
        snkit::Failure("This structure cannot be named yet: a ring phosphorus oxide or sulfide in this arrangement");
    for (const char* smiles : {
             // An oxide and a sulfide would need two terms; the reader takes no selenide.
             "O=P1(C)CCP(=S)(C)CC1",
             "[Se]=P1(OC)OCCO1",
         })
        EXPECT_EQ(Name(smiles), refused) << smiles;
}

}  // namespace
