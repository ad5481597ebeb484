// A ring centre between two alike centres of opposite configuration is pseudo-asymmetric even
// where the two meet again at one ring atom (a 2,4-disubstituted cyclobutyl): its r or s was
// left out of the name, which then read back as either isomer.

#include "snTestKit.h"

namespace {

class SNPseudoRingCentreTest : public snkit::AssembledNames { };

TEST_F(SNPseudoRingCentreTest, CyclobutaneCentreBetweenMirrorImageCentresIsCited)
{
    const snkit::NameCase cases[] = {
        {"N[C@@H]1[C@H](F)C[C@@H]1F", "(1<i>s</i>,2<i>R</i>,4<i>S</i>)-2,4-difluorocyclobutan-1-amine"},
        {"N[C@H]1[C@H](F)C[C@@H]1F", "(1<i>r</i>,2<i>R</i>,4<i>S</i>)-2,4-difluorocyclobutan-1-amine"},
        {"C[C@H]1[C@H](F)C[C@@H]1F", "(1<i>R</i>,2<i>r</i>,3<i>S</i>)-1,3-difluoro-2-methylcyclobutane"},
        {"O[C@@H]1C[C@H](O)[C@@H]1Br", "(1<i>R</i>,2<i>s</i>,3<i>S</i>)-2-bromocyclobutane-1,3-diol"},
        // Two centres of the same configuration leave the one between them no centre.
        {"N[C@@H]1[C@H](F)C[C@H]1F", "(2<i>R</i>,4<i>R</i>)-2,4-difluorocyclobutan-1-amine"},
    };
    Expect(cases);
    ExpectReadBack({"N[C@@H]1[C@H](F)C[C@@H]1F", "N[C@H]1[C@H](F)C[C@@H]1F", "C[C@H]1[C@H](F)C[C@@H]1F",
                    "CC(=O)N[C@H]1C[C@@H](NC(C)=O)[C@@H]1OC(C)=O"});
}

}  // namespace
