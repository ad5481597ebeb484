// Mixed anhydrides of a carboxylic acid with a phosphorus acid, named as the acyl ester of the
// phosphorus acid, and of a polyacid with alike sulfonic or phosphorus acids, its acyl word
// before their multiplied ester word; acyl groups whose acid holds a quaternary nitrogen, named from their inner
// salt's word.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNMixedAnhydridesAndAcylGroupsTest : public snkit::AssembledNames { };

TEST_F(SNMixedAnhydridesAndAcylGroupsTest, AnAcylGroupOnAPhosphonamidateIsItsEsterWord)
{
    const Case cases[] = {
        {"CCCCC(=O)OP(N)(=O)c1ccccc1", "pentanoyl <i>P</i>-phenylphosphonamidate"},
        {"CC(=O)OP(NC)(=O)c1ccccc1", "acetyl <i>N</i>-methyl-<i>P</i>-phenylphosphonamidate"},
        {"O=C(OP(N)(=O)c1ccccc1)c1ccccc1", "benzoyl <i>P</i>-phenylphosphonamidate"},
        // The acyl word's prefixes need no marks in a word of its own.
        {"CCCC(=O)C(CC)C(=O)OP(N)(=O)c1ccccc1", "2-ethyl-3-oxohexanoyl <i>P</i>-phenylphosphonamidate"},
        {"N[P@@](=O)(OC(=O)CCBr)c1ccccc1", "3-bromopropanoyl (<i>S</i>)-<i>P</i>-phenylphosphonamidate"},
        {"CS(=O)(=O)CCCC(=O)OP(N)(=O)c1ccccc1", "4-(methanesulfonyl)butanoyl <i>P</i>-phenylphosphonamidate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMixedAnhydridesAndAcylGroupsTest, APolyacidOnAlikeInorganicAcidsIsTheirMultipliedAcylEster)
{
    const Case cases[] = {
        {"CCCCCCC(C(=O)OS(=O)(=O)c1ccccc1)C(=O)OS(=O)(=O)c1ccccc1", "2-hexylpropanedioyl dibenzenesulfonate"},
        {"Cc1ccc(S(=O)(=O)OC(=O)CC(CC(=O)OS(=O)(=O)c2ccc(C)cc2)C(=O)OS(=O)(=O)c2ccc(C)cc2)cc1",
         "propane-1,2,3-tricarbonyl tris(4-methylbenzene-1-sulfonate)"},
        // A residue word that opens with its own multiplier is enclosed.
        {"CC(C)CCC(C(=O)OP(=O)(N1CCOCC1)N1CCOCC1)C(=O)OP(=O)(N1CCOCC1)N1CCOCC1",
         "2-isopentylpropanedioyl bis(dimorpholinophosphinate)"},
        {"NP(=O)(OC(=O)C(=O)OP(N)(=O)c1ccccc1)c1ccccc1", "ethanedioyl bis(<i>P</i>-phenylphosphonamidate)"},
        // The polyacid's stereo elements are cited in front of its acyl word.
        {"CS(=O)(=O)OC(=O)/C=C/C(=O)OS(C)(=O)=O", "(<i>E</i>)-but-2-enedioyl dimethanesulfonate"},
        {"O=C(C[C@@H](S)C(=O)OS(=O)(=O)c1ccccc1)OS(=O)(=O)c1ccccc1",
         "(<i>R</i>)-2-sulfanylbutanedioyl dibenzenesulfonate"},
    };
    ExpectNamesReadBack(cases);
    // Unlike residues, or a sulfonate on an alcohol beside the acyl ones, are no such anhydride.
    EXPECT_EQ(Name("CS(=O)(=O)OC(=O)CCC(=O)OS(=O)(=O)c1ccccc1"),
              snkit::Failure("Unable to name polyanhydrides in this release; failed"));
    EXPECT_EQ(Name("O=C(OS(=O)(=O)c1ccc(Cl)cc1)C(OS(=O)(=O)c1ccc(Cl)cc1)C(=O)OS(=O)(=O)c1ccc(Cl)cc1"),
              snkit::Failure("Unable to name polyanhydrides in this release; failed"));
}

TEST_F(SNMixedAnhydridesAndAcylGroupsTest, AQuaternaryNitrogenInAnAcylGroupIsItsPrefix)
{
    const Case cases[] = {
        {"C[n+]1ccccc1C(=O)C[n+]1ccccc1", "1-methyl-2-(2-(pyridin-1-ium-1-yl)acetyl)pyridin-1-ium"},
        // Alike cations on one link are multiplied on it, the link's oxo groups its prefixes.
        {"O=C(C[n+]1ccccc1)c1ccc(Br)cc1C(=O)C[n+]1ccccc1",
         "1,1'-((4-bromo-1,2-phenylene)bis(1-oxoethane-1,2-diyl))di(pyridin-1-ium)"},
        // A halogen on the cation's ring is a prefix of its own prefix, named apart from the
        // acid's stand-in chlorine.
        {"O=C([O-])C[n+]1ccc(-c2cccc(Cl)c2)cc1", "2-(4-(3-chlorophenyl)pyridin-1-ium-1-yl)ethanoate"},
        {"O=C([O-])CC[n+]1ccc(Br)cc1", "3-(4-bromopyridin-1-ium-1-yl)propanoate"},
    };
    ExpectNamesReadBack(cases);
}

// The free acid on the acyl carbon of a prefix beside a senior acid of its own kind: the
// carboxycarbonyl group, whose stand-in copy would be a carbonohalidic acid. Alike acids on one
// link, symmetric or not, are its multiplied units.
TEST_F(SNMixedAnhydridesAndAcylGroupsTest, AnOxalylAcidBesideTheParentAcidIsItsCarboxycarbonylPrefix)
{
    const Case cases[] = {
        {"O=C(O)C(=O)c1ccc(C(=O)C(=O)O)c(Br)c1", "2,2'-(2-bromo-1,4-phenylene)bis(2-oxoethanoic acid)"},
        {"Cn1cc(-c2cc(C(=O)C(=O)O)cn2C)cc1C(=O)C(=O)O",
         "2,2'-(1,1'-dimethyl-1<i>H</i>,1'<i>H</i>-[2,3'-bipyrrole]-4,5'-diyl)bis(2-oxoethanoic acid)"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("O=C(O)C(=O)c1cccc(C(=O)C(=O)O)c1"), "2,2'-(1,3-phenylene)bis(2-oxoethanoic acid)");
}

}  // namespace
