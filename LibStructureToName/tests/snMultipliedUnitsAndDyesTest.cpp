// Cations with two quaternary nitrogens on a parent that carries groups of its own; alike chain
// cations and chain sulfonic acids multiplied on the group that joins them; ring units on an
// As=As link, on a diacyl ring and ring cations on a ring; and the forms still refused.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNMultipliedUnitsAndDyesTest : public snkit::AssembledNames { };

TEST_F(SNMultipliedUnitsAndDyesTest, QuaternaryPairsOnPrefixedParents)
{
    // The diaminium outranks the alcohol, ketone or acid that would name the diamine; its own
    // prefixes stand in alphabetical order among the N-prefixes.
    const Case cases[] = {
        {"C[N+](C)(C)CC(O)C[N+](C)(C)C",
         "2-hydroxy-<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethylpropane-1,3-diaminium"},
        {"C[N+](C)(C)CC(=O)C[N+](C)(C)C.[Br-].[Br-]",
         "<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethyl-2-oxopropane-1,3-diaminium dibromide"},
        {"CC[N+](CC)(CC)CC(Cl)C[N+](CC)(CC)CC",
         "2-chloro-<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexaethylpropane-1,3-diaminium"},
        {"C[N+](C)(C)CC(O)C(O)C[N+](C)(C)C",
         "2,3-dihydroxy-<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethylbutane-1,4-diaminium"},
        {"CC(C)[N+](C)(C)CC(O)C[N+](C)(C)C(C)C",
         "2-hydroxy-<i>N</i>,<i>N</i>'-diisopropyl-"
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylpropane-1,3-diaminium"},
        // Without groups on the diamine the name is the diamine's own, as before.
        {"C[N+](C)(C)CCC[N+](C)(C)C",
         "<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethylpropane-1,3-diaminium"},
    };
    Expect(cases);
    ExpectReadBack({"C[N+](C)(C)CC(O)C[N+](C)(C)C", "C[N+](C)(C)CC(=O)C[N+](C)(C)C.[Br-].[Br-]",
                    "CC[N+](CC)(CC)CC(Cl)C[N+](CC)(CC)CC", "CC(C)[N+](C)(C)CC(O)C[N+](C)(C)C(C)C"});
    // Two kinds of group on the diamine, a methyl group that merges with the N-methyl groups, or
    // groups the diaminium outranks on its carbons (acyl cations): the assembly names the cation
    // with both centres in its suffix, each nitrogen under its own locant.
    const Case bySuffix[] = {
        {"C[N+](C)(C)CC(O)C(Cl)C[N+](C)(C)C",
         "2-chloro-3-hydroxy-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>,"
         "<i>N</i><sup>4</sup>,<i>N</i><sup>4</sup>-hexamethylbutane-1,4-diaminium"},
        {"C[N+](C)(C)CC(C)(C)C[N+](C)(C)C",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>,<i>N</i><sup>3</sup>,"
         "<i>N</i><sup>3</sup>,2,2-octamethylpropane-1,3-diaminium"},
        {"C[N+](C)(C)C(=O)CCC(=O)[N+](C)(C)C.[Br-].[Br-]",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>,<i>N</i><sup>4</sup>,"
         "<i>N</i><sup>4</sup>-hexamethyl-1,4-dioxobutane-1,4-diaminium dibromide"},
        {"C[N+](C)(C)C(=O)C(Br)C(=O)[N+](C)(C)C",
         "2-bromo-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>,"
         "<i>N</i><sup>3</sup>,<i>N</i><sup>3</sup>-hexamethyl-1,3-dioxopropane-1,3-diaminium"},
    };
    Expect(bySuffix);
    ExpectReadBack({"C[N+](C)(C)CC(O)C(Cl)C[N+](C)(C)C", "C[N+](C)(C)CC(C)(C)C[N+](C)(C)C",
                    "C[N+](C)(C)C(=O)CCC(=O)[N+](C)(C)C.[Br-].[Br-]", "CC1([N+](C)(C)C)C(=O)OC(=O)C1(C)[N+](C)(C)C"});
    // A carbon with two centres on it has no name here: the cation's refusal stands.
    EXPECT_EQ(Name("C[N+](C)(C)C1CC([N+](C)(C)C)([N+](C)(C)C)OC1=O"),
              snkit::Failure("This structure cannot be named yet: an ammonium or iminium cation in this arrangement"));
}

TEST_F(SNMultipliedUnitsAndDyesTest, QuaternaryChainsMultipliedOnALinkingGroup)
{
    // Each nitrogen ends its own chain; the chains meet at a ring or a heteroatom, so the alike
    // chain cations are multiplied on what joins them.
    const Case cases[] = {
        {"C[N+](C)(C)CC1=C(C[N+](C)(C)C)C=CC=C1",
         "1,1'-(1,2-phenylene)bis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium)"},
        {"C[N+](C)(C)CC1=CC=C(C[N+](C)(C)C)C=C1.[Cl-].[Cl-]",
         "1,1'-(1,4-phenylene)bis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium) dichloride"},
        {"C[N+](C)(C)CC1=CC(Cl)=C(C[N+](C)(C)C)C=C1",
         "1,1'-(2-chloro-1,4-phenylene)bis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium)"},
        {"C[N+](C)(C)CC1=NC(C[N+](C)(C)C)=CC=C1",
         "1,1'-(pyridine-2,6-diyl)bis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium)"},
        {"C[N+](C)(C)CCOCC[N+](C)(C)C", "2,2'-oxybis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium)"},
        {"C[N+](C)(C)CCSCC[N+](C)(C)C", "2,2'-sulfanediylbis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium)"},
        {"C[N+](C)(C)CCOC(OCC[N+](C)(C)C)(c1ccccc1)c1ccccc1",
         "2,2'-((diphenylmethylene)bis(oxy))bis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium)"},
    };
    Expect(cases);
    ExpectReadBack({"C[N+](C)(C)CC1=C(C[N+](C)(C)C)C=CC=C1", "C[N+](C)(C)CC1=CC(Cl)=C(C[N+](C)(C)C)C=C1",
                    "C[N+](C)(C)CC1=NC(C[N+](C)(C)C)=CC=C1", "C[N+](C)(C)CCOCC[N+](C)(C)C",
                    "C[N+](C)(C)CCOC(OCC[N+](C)(C)C)(c1ccccc1)c1ccccc1"});
    // Chains of different length or nitrogens with different groups are no alike units.
    const std::string refused =
        snkit::Failure("This structure cannot be named yet: an ammonium or iminium cation in this arrangement");
    for (const char* smiles : {"C[N+](C)(C)CC1=CC=C(CC[N+](C)(C)C)C=C1", "C[N+](C)(C)CC1=CC=C(C[N+](C)(C)CC)C=C1"})
        EXPECT_EQ(Name(smiles), refused) << smiles;
}

TEST_F(SNMultipliedUnitsAndDyesTest, SulfonicChainAcidsMultipliedOnALinkingGroup)
{
    // The ketone would outrank the hydroxy of an alcohol stand-in; the alike chain acids, each
    // numbered from its acid carbon, are multiplied on the ring between them.
    const Case cases[] = {
        {"OS(=O)(=O)CC(=O)C1=CC=C(C=C1)C(=O)CS(O)(=O)=O", "2,2'-(1,4-phenylene)bis(2-oxoethane-1-sulfonic acid)"},
        {"OS(=O)(=O)CC(=O)C1=CC=CC(=C1)C(=O)CS(O)(=O)=O", "2,2'-(1,3-phenylene)bis(2-oxoethane-1-sulfonic acid)"},
        {"OS(=O)(=O)CC(=O)C1=CC(Cl)=C(C=C1)C(=O)CS(O)(=O)=O",
         "2,2'-(2-chloro-1,4-phenylene)bis(2-oxoethane-1-sulfonic acid)"},
        // Names written before stay as they were.
        {"OS(=O)(=O)CC1=CC=C(CS(O)(=O)=O)C=C1", "(4-(sulfomethyl)phenyl)methanesulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack(
        {"OS(=O)(=O)CC(=O)C1=CC=C(C=C1)C(=O)CS(O)(=O)=O", "OS(=O)(=O)CC(=O)C1=CC(Cl)=C(C=C1)C(=O)CS(O)(=O)=O"});
    // Chains of different length are not multiplied: the longer is the parent, the other acid its
    // sulfo prefix.
    const Case unlike[] = {
        {"OS(=O)(=O)CC(=O)C1=CC=C(C=C1)C(=O)CCS(O)(=O)=O",
         "3-oxo-3-(4-(2-sulfoethanoyl)phenyl)propane-1-sulfonic acid"},
    };
    ExpectNamesReadBack(unlike);
    // Oxo carbons on an oxygen (an anhydride) are not multiplied; the refusal names the carbonyl
    // group the acid's road could not hold.
    EXPECT_EQ(Name("OS(=O)(=O)CC(=O)OC(=O)CS(O)(=O)=O"),
              snkit::Failure("This structure cannot be named yet: a sulfonic, sulfinic or sulfuric acid group beside a "
                             "carbonyl group in this arrangement"));
}

TEST_F(SNMultipliedUnitsAndDyesTest, RingUnitsOnADiarseneLink)
{
    // Units with principal groups are multiplied on the As=As link; bare rings leave diarsene
    // the parent hydride, as before.
    const Case cases[] = {
        {"NC1=CC(=CC=C1O)[As]=[As]C2=CC=C(O)C(=C2)N", "4,4'-(diarsene-1,2-diyl)bis(2-aminophenol)"},
        {"OC(=O)C1=CC=C(C=C1)[As]=[As]C2=CC=C(C=C2)C(O)=O", "4,4'-(diarsene-1,2-diyl)dibenzoic acid"},
        {"C1=CC=C(C=C1)[As]=[As]C2=CC=CC=C2", "diphenyldiarsene"},
    };
    Expect(cases);
    ExpectReadBack({"NC1=CC(=CC=C1O)[As]=[As]C2=CC=C(O)C(=C2)N", "OC(=O)C1=CC=C(C=C1)[As]=[As]C2=CC=C(C=C2)C(O)=O"});
}

TEST_F(SNMultipliedUnitsAndDyesTest, RingUnitsOnADiacylRing)
{
    // Acid units on the two carbonyls of a central ring: the ring with its carbonyls is the
    // linking group, named from its diacid. Without a group senior to the ketone the carbonyls
    // are the ketones of one-carbon units on the ring.
    const Case cases[] = {
        {"OC(=O)C1=CC=C(C=C1)C(=O)C2=CC=C(C=C2)C(=O)C3=CC=C(C=C3)C(O)=O",
         "4,4'-(benzene-1,4-dicarbonyl)dibenzoic acid"},
        {"OC(=O)C1=CC=C(C=C1)C(=O)C2=CC=CC(=C2)C(=O)C3=CC=C(C=C3)C(O)=O",
         "4,4'-(benzene-1,3-dicarbonyl)dibenzoic acid"},
        {"C1=CC=C(C=C1)C(=O)C2=CC=C(C=C2)C(=O)C3=CC=CC=C3", "1,4-phenylenebis(phenylmethanone)"},
        {"OC1=CC=C(C=C1)C(=O)C2=CC=C(C=C2)C(=O)C3=CC=C(O)C=C3", "1,4-phenylenebis((4-hydroxyphenyl)methanone)"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)C1=CC=C(C=C1)C(=O)C2=CC=C(C=C2)C(=O)C3=CC=C(C=C3)C(O)=O",
                    "OC(=O)C1=CC=C(C=C1)C(=O)C2=CC=CC(=C2)C(=O)C3=CC=C(C=C3)C(O)=O",
                    "C1=CC=C(C=C1)C(=O)C2=CC=C(C=C2)C(=O)C3=CC=CC=C3",
                    "OC1=CC=C(C=C1)C(=O)C2=CC=C(C=C2)C(=O)C3=CC=C(O)C=C3"});
}

TEST_F(SNMultipliedUnitsAndDyesTest, RingCationUnitsOnARingLinkingGroup)
{
    // Ring cations bonded by their charged nitrogens are senior to the ring between them, also
    // where every atom is a ring atom.
    const Case cases[] = {
        {"C1=CC=[N+](C=C1)C2C3=C(C=CC=C3)C(C4=C2C=CC=C4)[N+]5=CC=CC=C5",
         "1,1'-(9,10-dihydroanthracene-9,10-diyl)di(pyridin-1-ium)"},
        {"C1=CC=[N+](C=C1)C2=CC=C(C=C2)[N+]5=CC=CC=C5", "1,1'-(1,4-phenylene)di(pyridin-1-ium)"},
        {"CC1=CC=[N+](C=C1)C2=CC=C(C=C2)[N+]5=CC=C(C)C=C5", "1,1'-(1,4-phenylene)bis(4-methylpyridin-1-ium)"},
    };
    Expect(cases);
    ExpectReadBack({"C1=CC=[N+](C=C1)C2C3=C(C=CC=C3)C(C4=C2C=CC=C4)[N+]5=CC=CC=C5",
                    "CC1=CC=[N+](C=C1)C2=CC=C(C=C2)[N+]5=CC=C(C)C=C5"});
}

}  // namespace
