// Names that reach steps which had refused their construct, read by the steps' own rules.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class BuiltSitesLateNamesTest : public nomkit::NameTest<NameToStruct> { };

// The first acid of a mixed anhydride keeps its place when the second acid's word carries alkyl
// groups: "acetic 2-methylpropanoic anhydride" had been refused as a mixed anhydride.
TEST_F(BuiltSitesLateNamesTest, MixedAnhydridesWithAlkylGroupsOnTheSecondAcid)
{
    const Case cases[] = {
        {"acetic 2-methylpropanoic anhydride", "CC(C)C(=O)OC(C)=O"},
        {"acetic 2,2-dimethylpropanoic anhydride", "CC(C)(C)C(=O)OC(C)=O"},
        {"acetic 3-methylbutanoic anhydride", "CC(C)CC(=O)OC(C)=O"},
        {"acetic 2-ethylhexanoic anhydride", "CCCCC(CC)C(=O)OC(C)=O"},
        {"benzoic 2-methylpropanoic anhydride", "CC(C)C(=O)OC(=O)c1ccccc1"},
        {"propanoic 2-methylpropanoic anhydride", "CC(C)C(=O)OC(=O)CC"},
        // Unchanged: groups named without "yl", and plain mixed anhydrides.
        {"acetic 2-chloropropanoic anhydride", "CC(Cl)C(=O)OC(C)=O"},
        {"acetic propanoic anhydride", "CCC(=O)OC(C)=O"},
        {"acetic formic anhydride", "CC(=O)OC=O"},
        {"benzoic acetic anhydride", "CC(=O)OC(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A diacid first: which of its acid groups joins is not said.
    ExpectRefusedNaming("succinic acetic anhydride", "mixed anhydrides");
}

// "azodi" before a parent counts the parent's two sides as "azo" alone does: these had been
// refused as a multiplier inside the stretch of an azo name.
TEST_F(BuiltSitesLateNamesTest, AzoDiBeforeTheParentNamesItsTwoSides)
{
    const Case cases[] = {
        {"azodibenzene", "c1ccc(cc1)N=Nc1ccccc1"},
        {"1,1'-azodinaphthalene", "c1ccc2c(c1)cccc2N=Nc1cccc2ccccc12"},
        {"2,2'-azodinaphthalene", "c1ccc2cc(ccc2c1)N=Nc1ccc2ccccc2c1"},
        {"4,4'-azodipyridine", "c1cc(ccn1)N=Nc1ccncc1"},
        {"1,1'-azodicyclohexane", "C1CCC(CC1)N=NC1CCCCC1"},
        {"4,4'-azodiphenol", "Oc1ccc(cc1)N=Nc1ccc(O)cc1"},
        {"4-methylazodibenzene", "Cc1ccc(cc1)N=Nc1ccccc1"},
        // Unchanged: the plain azo names.
        {"azobenzene", "c1ccc(cc1)N=Nc1ccccc1"},
        {"4,4'-dimethylazobenzene", "Cc1ccc(cc1)N=Nc1ccc(C)cc1"},
        {"1,1'-azobis(cyclohexane)", "C1CCC(CC1)N=NC1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Each copy of a counted alcohol gives one hydroxy oxygen to one end of the acid after it; which
// hydroxy, or which ends, is reported as a choice where they differ. These had been refused as
// counted alcohols.
TEST_F(BuiltSitesLateNamesTest, CountedAlcoholsBeforeAnAcidWord)
{
    const ChoiceCase cases[] = {
        {"bis(ethanol) sulfate", "CCOS(=O)(=O)OCC", false},
        {"bis(methanol) sulfate", "COS(=O)(=O)OC", false},
        {"tris(ethanol) phosphate", "CCOP(=O)(OCC)OCC", false},
        {"bis(ethanol) phosphate", "CCOP(=O)(O)OCC", false},
        {"bis(phenol) carbonate", "O=C(Oc1ccccc1)Oc1ccccc1", false},
        {"tris(methanol) borate", "COB(OC)OC", false},
        {"bis(2-chloroethanol) sulfate", "ClCCOS(=O)(=O)OCCCl", false},
        {"bis(ethylene glycol) phosphate", "OCCOP(=O)(O)OCCO", false},
        {"bis(glycerol) phosphate", "OCC(O)COP(=O)(O)OCC(O)CO", true},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// A glycol ester of a diacid's anion keeps the acid's other group as the acid's own, as after one
// group ("ethyl succinate"): it had been left a carboxylate, a neutral name read as an ion.
TEST_F(BuiltSitesLateNamesTest, GlycolEstersOfDiacidAnionsKeepTheOtherAcidGroup)
{
    const Case cases[] = {
        {"ethylene glycol monosuccinate", "OCCOC(=O)CCC(=O)O"},
        {"ethylene glycol disuccinate", "OC(=O)CCC(=O)OCCOC(=O)CCC(=O)O"},
        {"propylene glycol monosuccinate", "CC(O)COC(=O)CCC(=O)O"},
        {"ethylene glycol monophthalate", "OCCOC(=O)c1ccccc1C(=O)O"},
        {"diethylene glycol monosuccinate", "OCCOCCOC(=O)CCC(=O)O"},
        // Unchanged: anions whose open sites are the acid's own already.
        {"ethylene glycol monophosphate", "OCCOP(=O)(O)O"},
        {"ethylene glycol monocitrate", "OCCOC(=O)CC(O)(CC(=O)O)C(=O)O"},
        {"ethylene glycol diacetate", "CC(=O)OCCOC(C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A count before a word that already carries its own counted groups has nothing to count: the
// refusal says so instead of a bare failure.
TEST_F(BuiltSitesLateNamesTest, CountsBeforeACountedWordAreRefusedByName)
{
    for (const char* name : {"tridimethylamine", "tetradimethylbenzene"})
        ExpectRefusedNaming(name, "has nothing to count");
    const Case cases[] = {
        {"trimethylamine", "CN(C)C"},
        {"dimethylamine", "CNC"},
        {"1,2-dimethylbenzene", "Cc1ccccc1C"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
