// Names that reach steps whose rule had not been built, read by that rule.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class StepRulesLateTest : public nomkit::NameTest<NameToStruct> { };

// A group word of its own before a glycol joins at a hydroxy oxygen: the ether ("methyl
// ethylene glycol" is 2-methoxyethanol; the group's own oxygen takes the hydroxy oxygen's place,
// so "methoxy ethylene glycol" is the same). A metal word takes the protons its charge balances.
// These had been refused; a group written into the alkylene's word or a located one stays the
// alkylene's.
TEST_F(StepRulesLateTest, GroupWordsBeforeAGlycolJoinAtItsOxygens)
{
    const ChoiceCase cases[] = {
        {"methyl ethylene glycol", "COCCO", false},
        {"methoxy ethylene glycol", "COCCO", false},
        {"ethyl ethylene glycol", "CCOCCO", false},
        {"ethoxy ethylene glycol", "CCOCCO", false},
        {"butoxy ethylene glycol", "CCCCOCCO", false},
        {"phenoxy ethylene glycol", "OCCOc1ccccc1", false},
        {"dimethyl ethylene glycol", "COCCOC", false},
        {"phenyl ethylene glycol", "OCCOc1ccccc1", false},
        {"benzyl ethylene glycol", "OCCOCc1ccccc1", false},
        {"butyl diethylene glycol", "CCCCOCCOCCO", false},
        {"methyl triethylene glycol", "COCCOCCOCCO", false},
        {"methyl ethylene glycol acetate", "COCCOC(C)=O", false},
        // The hydroxy groups of propylene glycol differ: the first is taken, and that is a choice.
        {"methyl propylene glycol", "CC(O)COC", true},
        {"sodium ethylene glycol", "[Na+].[O-]CCO", false},
        {"disodium ethylene glycol", "[Na+].[Na+].[O-]CC[O-]", false},
        {"calcium ethylene glycol", "[Ca+2].[O-]CC[O-]", false},
        // Unchanged.
        {"ethylene glycol", "OCCO", false},
        {"propylene glycol", "CC(O)CO", false},
        {"methylethylene glycol", "CC(O)CO", false},
        {"2-methoxy ethylene glycol", "COC(O)CO", false},
        {"ethylene glycol monomethyl ether", "COCCO", false},
        {"bis(ethylene glycol) phosphate", "OCCOP(=O)(O)OCCO", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    // More groups than the glycol has oxygens; a polymer unit before a group word.
    ExpectRefusedNaming("trimethyl ethylene glycol", "More ether groups than hydroxy groups");
    ExpectRefusedNaming("methoxy poly(ethylene glycol)", "Could not create bond to polymeric unit");
}

// An anion word with groups of its own after a glycol is built alone before it joins the glycol
// as its ester ("ethylene glycol methylphosphonate", the cyclic ester as for "ethylene glycol
// sulfate"; it had failed bare). Group words of their own before the anion word would be esters of
// its other sites, which the glycol step does not join: refused by name (they had failed bare).
TEST_F(StepRulesLateTest, AnionWordsWithGroupsAfterAGlycol)
{
    const Case cases[] = {
        {"ethylene glycol methylphosphonate", "CP1(=O)OCCO1"},
        {"ethylene glycol ethylphosphonate", "CCP1(=O)OCCO1"},
        {"ethylene glycol phenylphosphonate", "O=P1(OCCO1)c1ccccc1"},
        // Unchanged.
        {"ethylene glycol sulfate", "O=S1(=O)OCCO1"},
        {"ethylene glycol phosphorodichloridate", "OCCOP(Cl)(Cl)=O"},
        {"ethylene glycol hydrogen succinate", "OCCOC(=O)CCC(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name :
         {"ethylene glycol methyl phosphate", "ethylene glycol dimethyl phosphate", "ethylene glycol ethyl carbonate",
          "ethylene glycol ethyl succinate", "ethylene glycol ethyl hydrogen succinate"})
        ExpectRefusedNaming(name, "group words between a glycol and its ester word");
}

// "salt of" stands between the cations and the acid: the acid part is built alone and takes the
// charges the cations balance, on its acid groups or, without any, on its hydroxy oxygens (these
// last had failed bare).
TEST_F(StepRulesLateTest, SaltOfNamesChargeTheAcidAfterTheWord)
{
    const ChoiceCase cases[] = {
        {"sodium salt of acetic acid", "CC(=O)[O-].[Na+]", false},
        {"disodium salt of succinic acid", "[O-]C(=O)CCC(=O)[O-].[Na+].[Na+]", false},
        {"monosodium salt of succinic acid", "OC(=O)CCC(=O)[O-].[Na+]", false},
        {"calcium salt of acetic acid", "CC(=O)[O-].CC(=O)[O-].[Ca+2]", false},
        {"ammonium salt of acetic acid", "CC(=O)[O-].[NH4+]", false},
        {"triethylamine salt of acetic acid", "CC[NH+](CC)CC.CC(=O)[O-]", false},
        {"sodium salt of benzenesulfonic acid", "[O-]S(=O)(=O)c1ccccc1.[Na+]", false},
        {"sodium salt of phenol", "[O-]c1ccccc1.[Na+]", false},
        {"sodium salt of ethanol", "CC[O-].[Na+]", false},
        {"sodium salt of glycerol", "[O-]CC(O)CO.[Na+]", true},
        {"sodium salt of acetic acid monohydrate", "CC(=O)[O-].[Na+].O", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    // The ratio of the other salt names counts the components before the word "salt".
    ExpectRefusedNaming("sodium salt of acetic acid (1:1)", "PrepSalts for this ratio");
    ExpectRefusedNaming("disodium salt of ethylenediaminetetraacetic acid", "no place for the charges");
}

// The coumaric acids are cinnamic acid with a hydroxy group on the ring, which the locant places
// (para without one); their acyl, ester and salt words follow. These had been unknown words.
TEST_F(StepRulesLateTest, CoumaricAcidsAreHydroxycinnamicAcids)
{
    const Case cases[] = {
        {"p-coumaric acid", "OC(=O)/C=C/c1ccc(O)cc1"},
        {"o-coumaric acid", "OC(=O)/C=C/c1ccccc1O"},
        {"m-coumaric acid", "OC(=O)/C=C/c1cccc(O)c1"},
        {"coumaric acid", "OC(=O)/C=C/c1ccc(O)cc1"},
        {"4-coumaric acid", "OC(=O)/C=C/c1ccc(O)cc1"},
        {"methyl p-coumarate", "COC(=O)/C=C/c1ccc(O)cc1"},
        {"sodium p-coumarate", "[O-]C(=O)/C=C/c1ccc(O)cc1.[Na+]"},
        {"p-coumaroyl chloride", "ClC(=O)/C=C/c1ccc(O)cc1"},
        {"p-coumaryl alcohol", "OC/C=C/c1ccc(O)cc1"},
        // Unchanged: the lactone of the cis acid.
        {"coumarin", "O=C1C=Cc2ccccc2O1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A locant before a group word of an ester name names the acid group that group takes, by the
// acid carbon or, on a ring, the atom that carries it; unlocated groups take the groups left.
// These had been refused (or read as radicals without their class word).
TEST_F(StepRulesLateTest, LocatedGroupsOfAnEsterWordTakeTheAcidGroupTheyName)
{
    const Case cases[] = {
        {"succinic acid 1-ethyl 4-methyl ester", "CCOC(=O)CCC(=O)OC"},
        {"succinic acid 4-ethyl ester", "CCOC(=O)CCC(=O)O"},
        {"succinic acid 1,4-diethyl ester", "CCOC(=O)CCC(=O)OCC"},
        {"2-methylsuccinic acid 1-ethyl 4-methyl ester", "CCOC(=O)C(C)CC(=O)OC"},
        {"2-methylsuccinic acid 4-ethyl 1-methyl ester", "COC(=O)C(C)CC(=O)OCC"},
        {"glutaric acid 1-ethyl 5-methyl ester", "CCOC(=O)CCCC(=O)OC"},
        {"phthalic acid 1-ethyl 2-methyl ester", "CCOC(=O)c1ccccc1C(=O)OC"},
        {"terephthalic acid 1-ethyl 4-methyl ester", "CCOC(=O)c1ccc(cc1)C(=O)OC"},
        {"aspartic acid 4-methyl ester", "COC(=O)C[C@H](N)C(=O)O"},
        {"glutamic acid 5-tert-butyl 1-methyl ester", "COC(=O)[C@@H](N)CCC(=O)OC(C)(C)C"},
        // A located and an unlocated group.
        {"2-methylsuccinic acid ethyl 4-methyl ester", "CCOC(=O)C(C)CC(=O)OC"},
        {"succinic acid 1-ethyl methyl ester", "CCOC(=O)CCC(=O)OC"},
        // Unchanged.
        {"succinic acid diethyl ester", "CCOC(=O)CCC(=O)OCC"},
        {"succinic acid 1-ethyl ester", "CCOC(=O)CCC(=O)O"},
        {"acetic acid 2-chloroethyl ester", "CC(=O)OCCCl"},
    };
    Check(std::begin(cases), std::end(cases));
    // A locant that names no acid group, or one another group took.
    for (const char* name : {"succinic acid 2-methyl ester", "succinic acid 1-ethyl 2-methyl ester"})
        ExpectRefusedNaming(name, "Could not identify ester by specific locant (2)");
    ExpectRefusedNaming("succinic acid 1-ethyl 1-methyl ester", "Could not identify ester by specific locant (1)");
}

// A diacid deriver between a diacid stem and its ending, or after the acid words, makes the second
// acid group an amide: the amic acids, their salts and esters, with groups on the amide nitrogen.
// These had been unknown words or bare failures.
TEST_F(StepRulesLateTest, AmicAcidsAreDiacidMonoamides)
{
    const Case cases[] = {
        {"succinamic acid", "NC(=O)CCC(=O)O"},
        {"malonamic acid", "NC(=O)CC(=O)O"},
        {"glutaramic acid", "NC(=O)CCCC(=O)O"},
        {"adipamic acid", "NC(=O)CCCCC(=O)O"},
        {"phthalamic acid", "NC(=O)c1ccccc1C(=O)O"},
        {"terephthalamic acid", "NC(=O)c1ccc(cc1)C(=O)O"},
        {"maleamic acid", "NC(=O)/C=C\\C(=O)O"},
        {"fumaramic acid", "NC(=O)/C=C/C(=O)O"},
        {"N,N-dimethylsuccinamic acid", "CN(C)C(=O)CCC(=O)O"},
        {"sodium succinamate", "NC(=O)CCC(=O)[O-].[Na+]"},
        {"methyl succinamate", "COC(=O)CCC(N)=O"},
        // Oxamic acid has a stem of its own.
        {"oxamic acid", "NC(=O)C(=O)O"},
        {"ethyl oxamate", "CCOC(=O)C(N)=O"},
        {"N-phenyloxamic acid", "O=C(O)C(=O)Nc1ccccc1"},
        // After the acid words, the second acid group's amide, hydrazide or anilide.
        {"succinic acid monoamide", "NC(=O)CCC(=O)O"},
        {"phthalic acid monoamide", "NC(=O)c1ccccc1C(=O)O"},
        {"oxalic acid monoamide", "NC(=O)C(=O)O"},
        {"succinic acid monohydrazide", "NNC(=O)CCC(=O)O"},
        {"succinic acid monoanilide", "O=C(O)CCC(=O)Nc1ccccc1"},
        {"succinic acid monoamide methyl ester", "COC(=O)CCC(N)=O"},
        // Unchanged: the diamides and the imide.
        {"succinamide", "NC(=O)CCC(N)=O"},
        {"succinimide", "O=C1CCC(=O)N1"},
    };
    Check(std::begin(cases), std::end(cases));
    // An acid of one acid group has no second one to derive.
    EXPECT_EQ(Smiles("acetic acid monoamide")[0], '!');
}

// "per" before a halogen's -ic acid stem adds an oxo oxygen to its centre and "hypo" before an -ous
// stem takes one: the per and hypo acids read through the modifier words as they had read whole.
// Per and hypo acids of other elements are other compounds, refused by name; hypophosphorous acid
// and its anion are words of their own (they had been unknown).
TEST_F(StepRulesLateTest, PerAndHypoBeforeAHalogenAcidStem)
{
    const Case cases[] = {
        {"perchloric acid", "OCl(=O)(=O)=O"},
        {"perbromic acid", "OBr(=O)(=O)=O"},
        {"periodic acid", "OI(=O)(=O)=O"},
        {"hypochlorous acid", "OCl"},
        {"hypobromous acid", "OBr"},
        {"hypoiodous acid", "OI"},
        {"hypophosphorous acid", "O[PH2]=O"},
        {"sodium hypophosphite", "[O-][PH2]=O.[Na+]"},
        // Unchanged: the anion words, and "per" as the multiplier of its groups.
        {"sodium perchlorate", "[O-]Cl(=O)(=O)=O.[Na+]"},
        {"sodium hypochlorite", "[O-]Cl.[Na+]"},
        {"chlorous acid", "OCl=O"},
        {"perfluorohexane", "FC(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)F"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"hyponitrous acid", "persulfuric acid", "perphosphoric acid"})
        ExpectRefusedNaming(name, "is not its parent with one oxygen more or less");
    // "hypo" goes with an -ous stem only.
    EXPECT_EQ(Smiles("hypochloric acid")[0], '!');
}

// A halogen named without a locant on an acid centre with no room left takes the place of one of
// its hydroxy groups; these had put the halogen on the hydroxy oxygen (a hypohalite ester).
TEST_F(StepRulesLateTest, HalogensOnAFullAcidCentreReplaceAHydroxyGroup)
{
    const Case cases[] = {
        {"chlorosulfuric acid", "OS(=O)(=O)Cl"},
        {"fluorosulfuric acid", "OS(=O)(=O)F"},
        {"chlorophosphoric acid", "OP(O)(=O)Cl"},
        {"dichlorophosphoric acid", "OP(=O)(Cl)Cl"},
        {"chlorocarbonic acid", "OC(=O)Cl"},
        {"chlorosulfuric acid ethyl ester", "CCOS(=O)(=O)Cl"},
        // Unchanged: a carbon with room takes the halogen.
        {"chloroacetic acid", "OC(=O)CCl"},
        {"chloromethanesulfonic acid", "OS(=O)(=O)CCl"},
        {"methyl chlorosulfate", "COS(=O)(=O)Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
