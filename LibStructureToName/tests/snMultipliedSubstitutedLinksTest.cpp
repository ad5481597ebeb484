// Alike ring units on two ring systems of the link that carry groups of their own, joined by one
// group between them: the link is named as the composite of the centre and its two substituted
// ring systems, the ring atom on the centre first in their locants.

#include "snTestKit.h"

namespace {

using SNMultipliedSubstitutedLinksTest = snkit::AssembledNames;

TEST_F(SNMultipliedSubstitutedLinksTest, SubstitutedRingsAboutTheCentreAreTheLinksWord)
{
    const snkit::NameCase cases[] = {
        {"Cc1cc(-c2cccnc2)ccc1Cc1ccc(-c2cccnc2)cc1C", "3,3'-(methylenebis(2-methyl-1,4-phenylene))dipyridine"},
        {"Clc1cc(Oc2ccc(-c3cccnc3)c(Cl)c2)ccc1-c1cccnc1", "3,3'-(oxybis(2-chloro-4,1-phenylene))dipyridine"},
        {"Cc1cc(S(=O)(=O)c2cc(C)c(N3CCCCC3)c(C)c2)cc(C)c1N1CCCCC1",
         "1,1'-(sulfonylbis(2,6-dimethyl-4,1-phenylene))dipiperidine"},
        {"Cc1cc(N2CCOCC2)ccc1Sc1ccc(N2CCOCC2)cc1C", "4,4'-(sulfanediylbis(2-methyl-1,4-phenylene))dimorpholine"},
        {"COc1cc(-c2cccs2)ccc1C(C)(C)c1ccc(-c2cccs2)cc1OC",
         "2,2'-((propane-2,2-diyl)bis(2-methoxy-1,4-phenylene))dithiophene"},
        // Units whose principal groups make them the parent.
        {"NC(=O)c1ccc(-c2ccc(Cc3ccc(-c4ccc(C(N)=O)cc4)cc3[N+](=O)[O-])c([N+](=O)[O-])c2)cc1",
         "4,4'-(methylenebis(2-nitro-1,4-phenylene))dibenzamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
