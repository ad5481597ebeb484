// Acid halides and acyl azides named by the full-name assembly with their kind filed: the acyl
// word from the acid, then the halide class words counted over the groups; the names the older
// road wrote stay as they were.

#include "snTestKit.h"

namespace {

class SNAcidHalideAssemblyTest : public snkit::AssembledNames { };

TEST_F(SNAcidHalideAssemblyTest, TheAcylWordTakesTheHalideClassWords)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)Cl", "acetyl chloride"},
        {"O=C(Cl)c1ccccc1", "benzoyl chloride"},
        {"O=C(Cl)c1cccc2ccccc12", "1-naphthoyl chloride"},
        // Two groups: one class word, multiplied.
        {"O=C(Cl)CCC(=O)Cl", "butanedioyl dichloride"},
        {"O=C(Cl)C(=O)Cl", "ethanedioyl dichloride"},
        // Ring acids take the carbonyl word.
        {"O=C(Cl)c1ccco1", "furan-2-carbonyl chloride"},
        {"O=C(Cl)c1ccncc1", "pyridine-4-carbonyl chloride"},
        // Of the retained acid words only formic, acetic, benzoic and the naphthoic acids give
        // the acyl word, and a prefix on the acid's carbons makes it systematic.
        {"CCCC(=O)Cl", "butanoyl chloride"},
        {"C=CC(=O)Cl", "prop-2-enoyl chloride"},
        {"C#CC(=O)Cl", "prop-2-ynoyl chloride"},
        {"ClC(=O)C(Cl)(Cl)Cl", "trichloroethanoyl chloride"},
        {"Cc1ccccc1C(=O)Cl", "2-methylbenzoyl chloride"},
        // Acyl azides are pseudohalides.
        {"CC(=O)N=[N+]=[N-]", "acetyl azide"},
        {"O=C(N=[N+]=[N-])c1ccccc1", "benzoyl azide"},
    };
    Expect(cases);
}

TEST_F(SNAcidHalideAssemblyTest, DescriptorsAreCitedByTheAssembly)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](Cl)C(=O)Cl", "(<i>S</i>)-2-chloropropanoyl chloride"},
        // A retained word stating the configuration is no acyl word here: fumaroyl, cinnamoyl.
        {"ClC(=O)/C=C/C(=O)Cl", "(<i>E</i>)-but-2-enedioyl dichloride"},
        {"ClC(=O)/C=C/c1ccccc1", "(<i>E</i>)-3-phenylprop-2-enoyl chloride"},
    };
    Expect(cases);
}

TEST_F(SNAcidHalideAssemblyTest, HalidesTheAssemblyRanksApartKeepTheirAcidsWord)
{
    const snkit::NameCase cases[] = {
        // Unlike halogens rank apart, but the acid's acyl word takes both class words.
        {"O=C(Br)c1ccc(C(=O)Cl)cc1", "benzene-1,4-dicarbonyl bromide chloride"},
        // A ring's and a chain's halide: the chain's is a halo-oxo prefix.
        {"O=C(Cl)Cc1cccc(C(=O)Cl)c1", "3-(2-chloro-2-oxoethyl)benzoyl chloride"},
        // An amide beside it is junior: its amino and oxo prefixes.
        {"NC(=O)CCC(=O)Cl", "4-amino-4-oxobutanoyl chloride"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)Cl", "O=C(Cl)CCC(=O)Cl", "O=C(N=[N+]=[N-])c1ccccc1", "C[C@H](Cl)C(=O)Cl",
                    "O=C(Br)c1ccc(C(=O)Cl)cc1"});
}

}  // namespace
