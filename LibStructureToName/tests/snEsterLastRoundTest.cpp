// Acyl prefixes whose acid holds an amide of its own, named in the last round of leftovers.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterLastRoundTest : public snkit::AssembledNames { };

TEST_F(SNEsterLastRoundTest, AcylPrefixWhoseAcidHoldsAnAmide)
{
    const Case cases[] = {
        // NCI 320: an acylamino acyl group on the amide nitrogen of a glycine.
        {"CC(=O)N(CC(=O)N(CC(O)=O)C1=CC=C(Cl)C=C1)C2=CC=C(Cl)C=C2",
         "2-((2-(acetyl(4-chlorophenyl)amino)ethanoyl)(4-chlorophenyl)amino)ethanoic acid"},
        // NCI 1729: a benzamide's aroyl group on a sulfonic acid's amino group.
        {"NC1=CC=C(C=C1)C(=O)NC2=CC=C(C=C2)C(=O)NC3=CC4=CC(=CC(=C4C=C3)O)S(O)(=O)=O",
         "7-((4-((4-aminobenzoyl)amino)benzoyl)amino)-4-hydroxynaphthalene-2-sulfonic acid"},
        {"CC(=O)N(C)CC(=O)N(C)c1ccc(cc1)C(O)=O", "4-((2-(acetyl(methyl)amino)ethanoyl)(methyl)amino)benzoic acid"},
        // An unsubstituted amide among the acid's atoms is its amino-oxo prefix.
        {"NC(=O)CC(=O)NCC(O)=O", "2-((3-amino-3-oxopropanoyl)amino)ethanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)N(CC(=O)N(CC(O)=O)C1=CC=C(Cl)C=C1)C2=CC=C(Cl)C=C2",
                    "NC1=CC=C(C=C1)C(=O)NC2=CC=C(C=C2)C(=O)NC3=CC4=CC(=CC(=C4C=C3)O)S(O)(=O)=O",
                    "CC(=O)N(C)CC(=O)N(C)c1ccc(cc1)C(O)=O", "NC(=O)CC(=O)NCC(O)=O"});
    // An imide nitrogen among them is the diacylamino prefix of its group.
    EXPECT_EQ(Name("CC(=O)N(C(C)=O)CC(=O)NCC(O)=O"), "2-((2-(diacetylamino)ethanoyl)amino)ethanoic acid");
    ExpectReadBack({"CC(=O)N(C(C)=O)CC(=O)NCC(O)=O"});
}

}  // namespace
