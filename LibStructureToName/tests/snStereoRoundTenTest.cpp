// Isomers whose flat form is named: stereo never makes such a structure unnameable, so each takes
// its flat name with the descriptors at the words of the elements that bear them, read back to the
// molecule.

#include "snTestKit.h"

namespace {

class SNStereoRoundTenTest : public snkit::AssembledNames { };

// A carbodiimide's group on a nitrogen cites the descriptor of its one double bond in its own
// word; a group whose word cites its descriptors already keeps them once.
TEST_F(SNStereoRoundTenTest, CarbodiimideGroupsCiteTheirDoubleBondsDescriptor)
{
    const snkit::NameCase cases[] = {
        {"COc1ccc(N=C=N/C(=C/c2ccccc2)c2ccccc2)cc1",
         "<i>N</i>-((<i>E</i>)-1,2-diphenylethenyl)-<i>N</i>'-(4-methoxyphenyl)methanediimine"},
        {"COc1ccc(N=C=N/C(=C\\c2ccccc2)c2ccccc2)cc1",
         "<i>N</i>-((<i>Z</i>)-1,2-diphenylethenyl)-<i>N</i>'-(4-methoxyphenyl)methanediimine"},
        {"COc1ccc(N=C=NC(=Cc2ccccc2)c2ccccc2)cc1",
         "<i>N</i>-(1,2-diphenylethenyl)-<i>N</i>'-(4-methoxyphenyl)methanediimine"},
        {"C/C=C/N=C=Nc1ccccc1", "<i>N</i>-phenyl-<i>N</i>'-((<i>E</i>)-prop-1-en-1-yl)methanediimine"},
        {"C/C=C/N=C=N/C=C/C", "<i>N</i>,<i>N</i>'-bis((<i>E</i>)-prop-1-en-1-yl)methanediimine"},
        {"C/C=C/N=C=N/C=C\\C",
         "<i>N</i>-((<i>E</i>)-prop-1-en-1-yl)-<i>N</i>'-((<i>Z</i>)-prop-1-en-1-yl)methanediimine"},
        {"C/C=C/C=C/N=C=Nc1ccccc1",
         "<i>N</i>-((1<i>E</i>,3<i>E</i>)-penta-1,3-dien-1-yl)-<i>N</i>'-phenylmethanediimine"},
        // The cyanamide keeps its one descriptor in front.
        {"C/C=C\\N(C)C#N", "(<i>Z</i>)-<i>N</i>-methyl-<i>N</i>-(prop-1-en-1-yl)cyanamide"},
    };
    ExpectNamesReadBack(cases);
}

// A phosphoric triamide's alike groups that differ only in their descriptor are cited kind by
// kind, each at its nitrogens' primed locants: R (or Z) takes the lower ones.
TEST_F(SNStereoRoundTenTest, TriamideGroupsDifferingInTheirDescriptorAreCitedKindByKind)
{
    const snkit::NameCase cases[] = {
        {"CCC[C@@H](C)NP(=O)(N[C@@H](C)CCC)N[C@@H](C)CCC",
         "<i>N</i>-((<i>R</i>)-pentan-2-yl)-<i>N</i>',<i>N</i>''-bis((<i>S</i>)-pentan-2-yl)phosphoric triamide"},
        {"CCC[C@@H](C)NP(=O)(N[C@@H](C)CCC)N[C@H](C)CCC",
         "<i>N</i>,<i>N</i>'-bis((<i>R</i>)-pentan-2-yl)-<i>N</i>''-((<i>S</i>)-pentan-2-yl)phosphoric triamide"},
        {"CCC[C@@H](C)NP(=S)(N[C@@H](C)CCC)N[C@@H](C)CCC",
         "<i>N</i>-((<i>R</i>)-pentan-2-yl)-<i>N</i>',<i>N</i>''-bis((<i>S</i>)-pentan-2-yl)phosphorothioic triamide"},
        {"C/C=C/NP(=O)(N/C=C/C)N/C=C\\C",
         "<i>N</i>-((<i>Z</i>)-prop-1-en-1-yl)-<i>N</i>',<i>N</i>''-bis((<i>E</i>)-prop-1-en-1-yl)phosphoric triamide"},
        // All alike: one multiplied word, as before.
        {"CCC[C@H](C)NP(=O)(N[C@@H](C)CCC)N[C@@H](C)CCC",
         "<i>N</i>,<i>N</i>',<i>N</i>''-tris((<i>S</i>)-pentan-2-yl)phosphoric triamide"},
    };
    ExpectNamesReadBack(cases);
    // Groups that differ in more than their descriptor are still refused.
    EXPECT_EQ(Name("CC[C@@H](C)NP(=O)(N[C@@H](C)CCC)N[C@@H](C)CCC").rfind("%Failure%", 0), 0u);
}

}  // namespace
