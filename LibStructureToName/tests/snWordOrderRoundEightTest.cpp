// Word order and locants of names that read back but stood wrong: italic descriptors in the
// alphanumerical order of prefixes, the acid words of mixed anhydrides and the locants of unlike
// ester groups on a diacid. Each name of a table is read back to its molecule.

#include "snTestKit.h"

namespace {

class SNWordOrderRoundEightTest : public snkit::AssembledNames { };

TEST_F(SNWordOrderRoundEightTest, AnItalicDescriptorOfASimplePrefixIsIgnoredInAlphanumericalOrder)
{
    // "tert-butoxy" stands under b-u: after benzyl and benzyloxycarbonylamino, before chloro; the
    // lowest locant goes to the prefix cited first.
    const snkit::NameCase cases[] = {
        {"OC(=O)C(NC(=O)OCc1ccccc1)CCCC(=O)OC(C)(C)C",
         "2-(((benzyloxy)carbonyl)amino)-6-<i>tert</i>-butoxy-6-oxohexanoic acid"},
        // Aspartic acid's half ester keeps the retained name.
        {"OC(=O)C(NC(=O)OCc1ccccc1)CC(=O)OC(C)(C)C",
         "4-<i>tert</i>-butyl hydrogen <i>N</i>-((benzyloxy)carbonyl)-<i>DL</i>-aspartate"},
        {"OC(=O)C(NC(=O)OCc1ccccc1)C(C)OC(C)(C)C", "2-(((benzyloxy)carbonyl)amino)-3-<i>tert</i>-butoxybutanoic acid"},
        {"OC(=O)C(N)CCOC(C)(C)C", "<i>O</i>-(<i>tert</i>-butyl)-<i>DL</i>-homoserine"},
        {"OC(=O)C(NC(=O)C)CCOC(C)(C)C", "<i>N</i>-acetyl-<i>O</i>-(<i>tert</i>-butyl)-<i>DL</i>-homoserine"},
        {"c1cc(Cc2ccccc2)ccc1OC(C)(C)C", "1-benzyl-4-<i>tert</i>-butoxybenzene"},
        {"c1cc(CCl)ccc1OC(C)(C)C", "1-<i>tert</i>-butoxy-4-(chloromethyl)benzene"},
        // Letters alike: the plain prefix first, then sec before tert.
        {"CCCCOc1ccc(OC(C)(C)C)cc1", "1-butoxy-4-<i>tert</i>-butoxybenzene"},
        {"CCC(C)Oc1ccc(OC(C)(C)C)cc1", "1-<i>sec</i>-butoxy-4-<i>tert</i>-butoxybenzene"},
        // Prefixes already in order stay as they were.
        {"c1cc(Cc2ccccc2)ccc1C(C)(C)C", "1-benzyl-4-<i>tert</i>-butylbenzene"},
        {"OC(=O)C(Cl)CCOC(C)(C)C", "4-<i>tert</i>-butoxy-2-chlorobutanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWordOrderRoundEightTest, TheAcidWordsOfAMixedAnhydrideStandInAlphanumericalOrder)
{
    // Letters first, the acid words' own locants and multipliers not ahead of them.
    const snkit::NameCase cases[] = {
        {"CC(=O)OC(=O)C(C)Cl", "acetic 2-chloropropanoic anhydride"},
        {"CC(=O)OC(=O)C(Cl)(Cl)C", "acetic 2,2-dichloropropanoic anhydride"},
        {"ClC(Cl)C(=O)OC(=O)c1ccccc1", "benzoic 2,2-dichloroethanoic anhydride"},
        {"CCC(=O)OC(=O)c1ccccc1", "benzoic propionic anhydride"},
        {"CCCCC(=O)OC(=O)c1cc(O)cs1", "4-hydroxythiophene-2-carboxylic pentanoic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWordOrderRoundEightTest, UnlikeEsterGroupsOnGroupsTheDiacidDoesNotExchangeCiteTheirLocants)
{
    const snkit::NameCase cases[] = {
        {"COC(=O)CC(NC1(c2ccccc2)c2ccccc2-c2ccccc21)C(=O)OC(C)(C)C",
         "1-<i>tert</i>-butyl 4-methyl 2-((9-phenyl-9<i>H</i>-fluoren-9-yl)amino)butanedioate"},
        {"COC(=O)CC(NC(=O)OCc1ccccc1)C(=O)OC(C)(C)C",
         "1-<i>tert</i>-butyl 4-methyl 2-(((benzyloxy)carbonyl)amino)butanedioate"},
        // A retained word numbered as its chain: the alpha carboxy carbon is 1.
        {"COC(=O)CC(N)C(=O)OCC", "1-ethyl 4-methyl <i>DL</i>-aspartate"},
        {"CCOC(=O)C[C@@H](N)C(=O)OC", "4-ethyl 1-methyl <i>D</i>-aspartate"},
        // The acid's located descriptors follow its one numbering, as the words do.
        {"CCOC(=O)[C@@H](SC(=O)OC)[C@@H](C)C(=O)OC",
         "1-ethyl 4-methyl (2<i>S</i>,3<i>S</i>)-2-((methoxycarbonyl)sulfanyl)-3-methylbutanedioate"},
        // Groups the acid exchanges need none.
        {"COC(=O)CCC(=O)OCC", "ethyl methyl succinate"},
        {"COC(=O)c1ccc(C(=O)OCC)cc1", "ethyl methyl terephthalate"},
        {"CCOC(=O)C(CC)(C(=O)OC)c1ccccc1", "ethyl methyl 2-ethyl-2-phenylpropanedioate"},
        {"CCOC(=O)[C@@H](C)[C@H](C)C(=O)OC", "ethyl methyl (2<i>S</i>,3<i>S</i>)-2,3-dimethylbutanedioate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
