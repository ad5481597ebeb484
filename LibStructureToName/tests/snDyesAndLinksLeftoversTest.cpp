// Sulfonic acids beside free arsonic and phosphonic acid groups, which are their prefixes; ring
// units on the two CH=N groups of a diamine chain, multiplied; and what those roads leave alone.

#include "snTestKit.h"

namespace {

using SNDyesAndLinksLeftoversTest = snkit::AssembledNames;

TEST_F(SNDyesAndLinksLeftoversTest, ArsonoAndPhosphonoPrefixesBesideASulfonicAcid)
{
    const snkit::NameCase cases[] = {
        {"O[As](O)(=O)c1ccc(cc1)-c1ccc(cc1)S(O)(=O)=O", "4'-arsono-[1,1'-biphenyl]-4-sulfonic acid"},
        // The prefix keeps its alphabetical place before "chloro".
        {"O[As](O)(=O)c1ccc(Cl)cc1S(O)(=O)=O", "2-arsono-5-chlorobenzene-1-sulfonic acid"},
        {"OP(O)(=O)c1ccc(cc1)S(O)(=O)=O", "4-phosphonobenzene-1-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O[As](O)(=O)c1ccc(cc1)-c1ccc(cc1)S(O)(=O)=O", "O[As](O)(=O)c1ccc(Cl)cc1S(O)(=O)=O",
                    "OP(O)(=O)c1ccc(cc1)S(O)(=O)=O"});
}

TEST_F(SNDyesAndLinksLeftoversTest, ArsonoPrefixesTheBromoStandInCannotOrderComeFromTheCarboxylicCopy)
{
    // An azido prefix sorts between "arsono" and the stand-in "bromo", a bromine of the molecule
    // is its own, and both acid kinds stand at once: the copy with a carboxylic acid in the
    // sulfonic acid's place cites the arsenic and phosphorus groups as the molecule's prefixes.
    const snkit::NameCase cases[] = {
        {"O[As](O)(=O)c1ccc(c(N=[N+]=[N-])c1)S(O)(=O)=O", "4-arsono-2-azidobenzene-1-sulfonic acid"},
        {"O[As](O)(=O)c1ccc(Br)cc1S(O)(=O)=O", "2-arsono-5-bromobenzene-1-sulfonic acid"},
        {"O[As](O)(=O)c1ccc(cc1P(O)(O)=O)S(O)(=O)=O", "4-arsono-3-phosphonobenzene-1-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O[As](O)(=O)c1ccc(c(N=[N+]=[N-])c1)S(O)(=O)=O", "O[As](O)(=O)c1ccc(Br)cc1S(O)(=O)=O",
                    "O[As](O)(=O)c1ccc(cc1P(O)(O)=O)S(O)(=O)=O"});
}

TEST_F(SNDyesAndLinksLeftoversTest, UnitsOnTheIminesOfAnUnbranchedDiamineChainAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccccc1C=NCCN=Cc1ccccc1O", "2,2'-(ethane-1,2-diylbis(azanylylidenemethanylylidene))diphenol"},
        {"Oc1ccc(cc1)C=NCCN=Cc1ccc(O)cc1", "4,4'-(ethane-1,2-diylbis(azanylylidenemethanylylidene))diphenol"},
        {"Oc1ccccc1C=NCCCN=Cc1ccccc1O", "2,2'-(propane-1,3-diylbis(azanylylidenemethanylylidene))diphenol"},
        // The azine keeps its hydrazine link.
        {"OC(=O)c1ccc(cc1)C=NN=Cc1ccc(cc1)C(O)=O", "4,4'-(hydrazine-1,2-diylidenebis(methanylylidene))dibenzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1ccccc1C=NCCN=Cc1ccccc1O", "Oc1ccc(cc1)C=NCCN=Cc1ccc(O)cc1", "Oc1ccccc1C=NCCCN=Cc1ccccc1O"});
    // A branched chain or a hydroxy group on it does not set the units apart: the chain's
    // groups are the link's prefixes.
    const snkit::NameCase groupsOnTheChain[] = {
        {"Oc1ccccc1C=NCC(C)N=Cc1ccccc1O", "2,2'-(propane-1,2-diylbis(azanylylidenemethanylylidene))diphenol"},
        {"OC(=O)c1ccccc1C=NCC(O)CN=Cc1ccccc1C(O)=O",
         "2,2'-((2-hydroxypropane-1,3-diyl)bis(azanylylidenemethanylylidene))dibenzoic acid"},
    };
    Expect(groupsOnTheChain);
    ExpectReadBack({"Oc1ccccc1C=NCC(C)N=Cc1ccccc1O", "OC(=O)c1ccccc1C=NCC(O)CN=Cc1ccccc1C(O)=O"});
}

}  // namespace
