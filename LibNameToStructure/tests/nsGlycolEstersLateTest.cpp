// Glycol esters named by an anion word after the glycol: the cyclic ester one anion of two sites
// closes, and where it cannot close sensibly; mono esters of anion words with groups of their own;
// anion words after an alcohol of several hydroxy groups and a silicate word, refused by name.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

class GlycolEstersLateTest : public nomkit::NameTest<NameToStruct> { };

// An acid whose two acid groups stand apart on a ring (para, meta) would bridge the ring to close
// the cyclic ester with the glycol: such names mean the polyester or the bis ester, so they are
// refused; they had read as the bridged monomer, and the located ones with an acid group moved
// onto the ring. Acid groups on neighbouring ring atoms, on one centre or on a chain still close
// the ring; the located phthalate had failed on a valence.
TEST_F(GlycolEstersLateTest, CyclicGlycolEstersCloseOnlyWhereTheAcidAllows)
{
    for (const char* name :
         {"ethylene glycol terephthalate", "ethylene glycol isophthalate", "propylene glycol terephthalate",
          "diethylene glycol terephthalate", "ethylene glycol 1,4-naphthalenedicarboxylate",
          "ethylene glycol 1,2-terephthalate", "glycerol 1,3-terephthalate", "ethylene glycol 1,2-isophthalate"})
        ExpectRefusedNaming(name, "stand apart on a ring");
    // A trans double bond in the small ring is as strained; in a larger ring it is not.
    for (const char* name : {"ethylene glycol fumarate", "propylene glycol fumarate"})
        ExpectRefusedNaming(name, "trans double bond in a small ring");
    const Case cases[] = {
        {"ethylene glycol phthalate", "O=C1OCCOC(=O)c2ccccc12"},
        {"ethylene glycol carbonate", "O=C1OCCO1"},
        {"propylene glycol carbonate", "CC1COC(=O)O1"},
        {"diethylene glycol carbonate", "O=C1OCCOCCO1"},
        {"ethylene glycol sulfate", "O=S1(=O)OCCO1"},
        {"ethylene glycol oxalate", "O=C1OCCOC1=O"},
        {"ethylene glycol succinate", "O=C1CCC(=O)OCCO1"},
        {"ethylene glycol methylphosphonate", "CP1(=O)OCCO1"},
        {"glycerol 1,3-carbonate", "OC1COC(=O)OC1"},
        {"ethylene glycol maleate", "O=C1OCCOC(=O)/C=C\\1"},
        {"diethylene glycol fumarate", "O=C1OCCOCCOC(=O)/C=C/1"},
        {"ethylene glycol 1,2-phthalate", "O=C1OCCOC(=O)c2ccccc12"},
        {"glycerol 1-terephthalate", "OCC(O)COC(=O)c1ccc(cc1)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A diol named with its locants closes the cyclic ester as the glycol word does; they had been
// refused as needing locants. Locants opening an anion word with groups are the alcohol's ("1,2-"
// of "glycerol 1,2-methylphosphonate" had failed as the methyl's). Hydroxy groups apart on a ring
// of the alcohol would bridge it: refused, where the located one had read as the bridged monomer.
TEST_F(GlycolEstersLateTest, LocatedDiolsCloseTheCyclicEster)
{
    const Case cases[] = {
        {"ethane-1,2-diol carbonate", "O=C1OCCO1"},
        {"ethane-1,2-diol methylphosphonate", "CP1(=O)OCCO1"},
        {"ethane-1,2-diol sulfate", "O=S1(=O)OCCO1"},
        {"propane-1,2-diol carbonate", "CC1COC(=O)O1"},
        {"benzene-1,2-diol carbonate", "O=C1Oc2ccccc2O1"},
        {"ethane-1,2-diol phthalate", "O=C1OCCOC(=O)c2ccccc12"},
        {"glycerol 1,2-methylphosphonate", "CP1(=O)OCC(CO)O1"},
        {"ethane-1,2-diol 1,2-methylphosphonate", "CP1(=O)OCCO1"},
        {"propane-1,3-diol 1,3-methylphosphonate", "CP1(=O)OCCCO1"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"benzene-1,4-diol carbonate", "benzene-1,4-diol 1,4-carbonate"})
        ExpectRefusedNaming(name, "hydroxy groups the carbonate joins stand apart on a ring");
    ExpectRefusedNaming("ethane-1,2-diol terephthalate", "with the alcohol would bridge it");
    ExpectRefusedNaming("ethane-1,2-diol fumarate", "trans double bond in a small ring");
    ExpectRefusedNaming("glycerol carbonate", "needs their locants");
}

// An anion word with groups of its own after a glycol, located or not, is the glycol's mono
// ester, as "ethylene glycol acetate" is; these had been refused with "Could not identify ester".
// A count that locants lead, or one above the glycol's two hydroxy groups, counts the groups.
TEST_F(GlycolEstersLateTest, AnionWordsWithGroupsAfterAGlycolAreItsMonoEsters)
{
    const Case cases[] = {
        {"ethylene glycol chloroacetate", "OCCOC(=O)CCl"},
        {"ethylene glycol 2-chloroacetate", "OCCOC(=O)CCl"},
        {"ethylene glycol 4-chlorobenzoate", "OCCOC(=O)c1ccc(Cl)cc1"},
        {"ethylene glycol acetate", "OCCOC(C)=O"},
        {"ethylene glycol diacetate", "CC(=O)OCCOC(C)=O"},
        {"ethylene glycol 2,2-dichloroacetate", "OCCOC(=O)C(Cl)Cl"},
        {"ethylene glycol trichloroacetate", "OCCOC(=O)C(Cl)(Cl)Cl"},
        {"ethylene glycol 3,5-dinitrobenzoate", "OCCOC(=O)c1cc(cc(c1)[N+](=O)[O-])[N+](=O)[O-]"},
        {"ethylene glycol bis(chloroacetate)", "ClCC(=O)OCCOC(=O)CCl"},
    };
    Check(std::begin(cases), std::end(cases));
    // "di" without locants may count the esters as well as the anion's groups.
    ExpectRefusedNaming("ethylene glycol dichloroacetate", "counts its groups or its esters");
    bool ambiguous = true;
    Smiles("ethylene glycol chloroacetate", &ambiguous);
    EXPECT_FALSE(ambiguous);
}

// A phosphonate with groups after an alcohol of several hydroxy groups needs the locants of the
// hydroxy groups it joins, as "glycerol carbonate" does; after one hydroxy group it is the half
// ester. A silicate word names no one anion. These had failed bare.
TEST_F(GlycolEstersLateTest, PhosphonatesAfterPolyolsAndSilicateAreRefusedByName)
{
    ExpectRefusedNaming("glycerol methylphosphonate", "needs their locants");
    ExpectRefusedNaming("glycerol 2-chloroethylphosphonate", "needs their locants");
    ExpectRefusedNaming("ethylene glycol silicate", "silicate");
    ExpectRefusedNaming("sodium silicate", "silicate");
    const Case cases[] = {
        {"ethanol methylphosphonate", "CCOP(C)(=O)O"},
        {"tetraethyl orthosilicate", "CCO[Si](OCC)(OCC)OCC"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
