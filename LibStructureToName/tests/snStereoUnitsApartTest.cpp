// Units alike drawn flat but told apart by their descriptors are no alike units: amides whose
// polyacid the assembly names with carboxy prefixes take one amide as the parent, the others its
// amino-oxo prefixes, each citing its own centres. Phosphorus ester centres on one group cite
// their descriptors in their anion words.

#include "snTestKit.h"

namespace {

class SNStereoUnitsApartTest : public snkit::AssembledNames { };

TEST_F(SNStereoUnitsApartTest, AmidesToldApartByTheirCentresAreNamedSubstitutively)
{
    const snkit::NameCase cases[] = {
        // One unit's centre given, the other's open.
        {"NC(Cc1cc(O)cc(C[C@H](N)C(=O)NO)c1O)C(=O)NO",
         "(2<i>S</i>)-2-amino-3-(3-(2-amino-3-(hydroxyamino)-3-oxopropyl)-2,5-dihydroxyphenyl)-<i>N</i>-"
         "hydroxypropanamide"},
        // Both given, unlike.
        {"N[C@H](CC1(C[C@H](N)C(=O)NO)C(=O)NC(=O)NC1=O)C(=O)NO",
         "(<i>R</i>)-2-amino-3-(5-((<i>S</i>)-2-amino-3-(hydroxyamino)-3-oxopropyl)-2,4,6-trioxo-1,3-diazinan-5-yl)-"
         "<i>N</i>-hydroxypropanamide"},
        // Beside an en-yl prefix's or an en-diyl link's E or Z, which each word cites.
        {"NC(=O)[C@@H](C)c1cc(/C(C)=C/C)cc([C@@H](C)C(N)=O)c1",
         "(<i>R</i>)-2-(3-((<i>S</i>)-1-amino-1-oxopropan-2-yl)-5-((<i>E</i>)-but-2-en-2-yl)phenyl)propanamide"},
        {"NC(=O)[C@@H](Br)CO/C(C)=C(C)/OC[C@@H](Br)C(N)=O",
         "(<i>R</i>)-3-(((<i>E</i>)-3-((<i>S</i>)-3-amino-2-bromo-3-oxopropoxy)but-2-en-2-yl)oxy)-2-bromopropanamide"},
        // Alike with their descriptors, the units stay multiplied.
        {"NC(=O)[C@@H](Br)COCOC[C@H](Br)C(N)=O",
         "(2<i>S</i>,2'<i>S</i>)-3,3'-(methylenebis(oxy))bis(2-bromopropanamide)"},
        // Flat, multiplied.
        {"NC(Cc1cc(O)cc(CC(N)C(=O)NO)c1O)C(=O)NO",
         "3,3'-(2,5-dihydroxy-1,3-phenylene)bis(2-amino-<i>N</i>-hydroxypropanamide)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoUnitsApartTest, PhosphorusEsterCentresCiteTheirDescriptorsInTheirWords)
{
    const snkit::NameCase cases[] = {
        // Alike: one multiplied word.
        {"N[P@](=O)(OCCO[P@](N)(=O)c1ccccc1)c1ccccc1",
         "ethane-1,2-diyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"},
        {"Cc1nc(O[P@](N)(=O)c2ccccc2)nc(O[P@](N)(=O)c2ccccc2)n1",
         "6-methyl-1,3,5-triazine-2,4-diyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"},
        // Unlike, on a group turned end for end by its symmetry: a word for each.
        {"N[P@](=O)(OCCO[P@@](N)(=O)c1ccccc1)c1ccccc1",
         "ethane-1,2-diyl (<i>R</i>)-<i>P</i>-phenylphosphonamidate (<i>S</i>)-<i>P</i>-phenylphosphonamidate"},
        // The anhydrides of a polyacyl group alike.
        {"N[P@](=O)(OC(=O)CCCC(=O)O[P@](N)(=O)c1ccccc1)c1ccccc1",
         "pentanedioyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"},
        {"N[P@](=O)(OC(=O)CC(=O)O[P@@](N)(=O)c1ccccc1)c1ccccc1",
         "propanedioyl (<i>R</i>)-<i>P</i>-phenylphosphonamidate (<i>S</i>)-<i>P</i>-phenylphosphonamidate"},
        // Beside an open centre of the group, or a polyacid carbon that unlike configurations
        // would make a centre: each copy of the multiplied word keeps its descriptor.
        {"CC(CCCO[P@](N)(=O)c1ccccc1)O[P@](N)(=O)c1ccccc1",
         "pentane-1,4-diyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"},
        {"CC1(O[P@](N)(=O)c2ccccc2)C(=O)OC(=O)C1(C)O[P@](N)(=O)c1ccccc1",
         "3,4-dimethyl-2,5-dioxooxolane-3,4-diyl bis((<i>R</i>)-<i>P</i>-phenylphosphonamidate)"},
        {"CC(CC(=O)O[P@@](N)(=O)c1ccccc1)CC(=O)O[P@@](N)(=O)c1ccccc1",
         "3-methylpentanedioyl bis((<i>S</i>)-<i>P</i>-phenylphosphonamidate)"},
    };
    ExpectNamesReadBack(cases);
    // Words apart beside such a carbon, whose own descriptor they would take, and a given centre
    // of the group, which the group's word does not cite.
    EXPECT_EQ(Name("CC(CC(=O)O[P@@](N)(=O)c1ccccc1)CC(=O)O[P@](N)(=O)c1ccccc1"),
              snkit::Refused("an ester, anhydride, amide or acid halide in this arrangement"));
    EXPECT_EQ(
        Name("C[C@H](CCCO[P@](N)(=O)c1ccccc1)O[P@](N)(=O)c1ccccc1"),
        snkit::Refused("alike phosphorus ester centres with configurations, which the multiplied anion word has no "
                       "place for"));
}

}  // namespace
