// Sulfonic acids beside free arsonic and phosphonic acid groups, which are their prefixes, and
// what that road leaves alone.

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

TEST_F(SNDyesAndLinksLeftoversTest, ArsonoPrefixesWhoseOrderTheStandInCannotShowStayRefused)
{
    for (const char* smiles : {
             // An azido prefix sorts between "arsono" and the stand-in "bromo".
             "O[As](O)(=O)c1ccc(c(N=[N+]=[N-])c1)S(O)(=O)=O",
             // A bromine of the molecule's own, and both acid kinds at once.
             "O[As](O)(=O)c1ccc(Br)cc1S(O)(=O)=O",
             "O[As](O)(=O)c1ccc(cc1P(O)(O)=O)S(O)(=O)=O",
         })
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles << " as " << Name(smiles);
}

} // namespace
