// Isomers whose flat form is named: stereo never makes such a structure unnameable, so each takes
// its flat name with the descriptors at the words of the atoms that bear them, read back to the
// molecule.

#include "snTestKit.h"

namespace {

class SNStereoRoundNineTest : public snkit::AssembledNames { };

// A sulfonyl imine on a ring carbon: the ring's ylidene group on the amide nitrogen is named from
// the molecule and cites its C=N and its ring's descriptors; the alcohol copy of the sulfur side
// keeps its own.
TEST_F(SNStereoRoundNineTest, SulfonylIminesOnARingCiteTheYlideneGroupsDescriptors)
{
    const snkit::NameCase cases[] = {
        {"O=C1N/C(=N\\S(=O)(=O)c2ccccc2)S/C1=C/c1cccnc1",
         "<i>N</i>-((2<i>E</i>,5<i>E</i>)-4-oxo-5-((pyridin-3-yl)methylene)thiazolidin-2-ylidene)benzenesulfonamide"},
        {"O=C1N/C(=N/S(=O)(=O)c2ccccc2)S/C1=C\\c1cccnc1",
         "<i>N</i>-((2<i>Z</i>,5<i>Z</i>)-4-oxo-5-((pyridin-3-yl)methylene)thiazolidin-2-ylidene)benzenesulfonamide"},
        {"Cc1ccc(S(=O)(=O)/N=C2/S[C@H](C(=O)c3ccccc3)[C@@H](c3ccccc3)N2c2ccccc2)cc1",
         "<i>N</i>-((2<i>E</i>,4<i>R</i>,5<i>S</i>)-5-benzoyl-3,4-diphenylthiazolidin-2-ylidene)-4-methylbenzene-1-"
         "sulfonamide"},
        {"Cc1ccc(S(=O)(=O)N=C2S[C@@H](C(=O)c3ccccc3)[C@H](c3ccccc3)N2c2ccccc2)cc1",
         "<i>N</i>-((4<i>S</i>,5<i>R</i>)-5-benzoyl-3,4-diphenylthiazolidin-2-ylidene)-4-methylbenzene-1-sulfonamide"},
        // The ring's one descriptor is cited in its word without a locant.
        {"O=C1NC(=NS(=O)(=O)c2ccccc2)S/C1=C/c1cccnc1",
         "<i>N</i>-((<i>E</i>)-4-oxo-5-((pyridin-3-yl)methylene)thiazolidin-2-ylidene)benzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// A carboxy prefix of an acyl group is named with a halogen in its place, which outranks the
// nitrogen beside a centre where the carboxy group does not: the copy's centre is turned so that
// the word cites the molecule's descriptor.
TEST_F(SNStereoRoundNineTest, CarboxyAcylPrefixesCiteTheMoleculesDescriptors)
{
    const snkit::NameCase cases[] = {
        // A centre whose descriptor the stand-in would change, beside one it keeps.
        {"OC(=O)[C@@H](C)[C@H](C)C(=O)Nc1ccccc1C(=O)O",
         "2-(((2<i>S</i>,3<i>S</i>)-3-carboxy-2-methylbutanoyl)amino)benzoic acid"},
        {"OC(=O)[C@@H](C)[C@@H](C)C(=O)Nc1ccccc1C(=O)O",
         "2-(((2<i>R</i>,3<i>S</i>)-3-carboxy-2-methylbutanoyl)amino)benzoic acid"},
        // The acyl group's one centre is cited in the word of its atom, not in front of the acyl word.
        {"OC(=O)[C@@H](C)NC(=O)CC(=O)N[C@@H](C)C(=O)O",
         "(<i>R</i>)-2-((3-(((<i>S</i>)-1-carboxyethyl)amino)-3-oxopropanoyl)amino)propanoic acid"},
        {"CC(C)[C@H](NC(=O)[C@H](NC(=O)CCCCCCCC(=O)N[C@@H](C(=O)N[C@@H](C(=O)O)C(C)C)C(C)C)C(C)C)C(=O)O",
         "(<i>R</i>)-2-(((<i>R</i>)-2-((9-(((<i>R</i>)-1-(((<i>S</i>)-1-carboxy-2-methylpropyl)amino)-3-methyl-1-"
         "oxobutan-2-yl)amino)-9-oxononanoyl)amino)-3-methylbutanoyl)amino)-3-methylbutanoic acid"},
        {"CC(C)[C@H](NC(=O)[C@@H](NC(=O)CCCCCCCC(=O)N[C@H](C(=O)N[C@H](C(=O)O)C(C)C)C(C)C)C(C)C)C(=O)O",
         "(<i>S</i>)-2-(((<i>S</i>)-2-((9-(((<i>S</i>)-1-(((<i>S</i>)-1-carboxy-2-methylpropyl)amino)-3-methyl-1-"
         "oxobutan-2-yl)amino)-9-oxononanoyl)amino)-3-methylbutanoyl)amino)-3-methylbutanoic acid"},
        {"CC(C)(C)OC(=O)CC[C@@H](NC(=O)[C@H](CC(=O)OC(C)(C)C)NC(=O)OCc1ccccc1)C(=O)NCC(=O)N[C@@H](/C=C/"
         "S(C)(=O)=O)CC(=O)OC(C)(C)C",
         "<i>tert</i>-butyl (<i>R</i>,<i>E</i>)-3-((2-(((<i>R</i>)-2-(((<i>S</i>)-2-(((benzyloxy)carbonyl)amino)-4-"
         "<i>tert</i>-butoxy-4-oxobutanoyl)amino)-5-<i>tert</i>-butoxy-5-oxopentanoyl)amino)ethanoyl)amino)-5-"
         "(methanesulfonyl)pent-4-enoate"},
        // Halves exchanged with their configurations are a multiplied parent.
        {"CC(C)[C@H](NC(=O)CCC(=O)N[C@@H](C(C)C)C(=O)O)C(=O)O",
         "(2<i>S</i>,2'<i>S</i>)-2,2'-((1,4-dioxobutane-1,4-diyl)bis(azanediyl))bis(3-methylbutanoic acid)"},
    };
    ExpectNamesReadBack(cases);
}

// Alike amide units on a link that reads otherwise from each nitrogen: the link's locants prime
// the nitrogens (N on its locant 1), and each unit's descriptors take its nitrogen's primes.
TEST_F(SNStereoRoundNineTest, UnitsOnAnUnsymmetricLinkTakeTheirNitrogensPrimes)
{
    const snkit::NameCase cases[] = {
        {"O=C(Nc1ccc(NC(=O)[C@H]2CCCO2)cc1Cl)[C@@H]1CCCO1",
         "(2<i>S</i>,2'<i>R</i>)-<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        {"O=C(Nc1ccc(NC(=O)[C@@H]2CCCO2)cc1Cl)[C@H]1CCCO1",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        {"O=C(Nc1ccc(NC(=O)C2CCCO2)cc1Cl)[C@@H]1CCCO1",
         "(2<i>S</i>)-<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        {"C[C@@H](Cl)C(=O)Nc1ccc(NC(=O)[C@H](C)Cl)cc1Br",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(2-bromo-1,4-phenylene)bis(2-chloropropanamide)"},
        // Units alike with their descriptors keep them in the unit.
        {"O=C(Nc1ccc(NC(=O)[C@@H]2CCCO2)cc1Cl)[C@@H]1CCCO1",
         "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)bis((<i>S</i>)-oxolane-2-carboxamide)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
