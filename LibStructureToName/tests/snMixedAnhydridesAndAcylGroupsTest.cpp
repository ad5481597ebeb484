// Mixed anhydrides of a carboxylic acid with a phosphorus acid, named as the acyl ester of the
// phosphorus acid; acyl groups whose acid holds a quaternary nitrogen, named from their inner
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
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMixedAnhydridesAndAcylGroupsTest, AQuaternaryNitrogenInAnAcylGroupIsItsPrefix)
{
    const Case cases[] = {
        {"C[n+]1ccccc1C(=O)C[n+]1ccccc1", "1-methyl-2-(2-(pyridin-1-ium-1-yl)acetyl)pyridin-1-ium"},
        {"O=C(C[n+]1ccccc1)c1ccc(Br)cc1C(=O)C[n+]1ccccc1",
         "1-(2-(4-bromo-2-(2-(pyridin-1-ium-1-yl)acetyl)phenyl)-2-oxoethyl)pyridin-1-ium"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
