// The ring rule list of the base-group finder on pairs of rings joined by a bond: each pair ties on
// everything before the step that decides it, so the name shows which ring that step keeps.

#include "snTestKit.h"

namespace {

class SNRingSeniorityRoundSevenTest : public snkit::AssembledNames { };

TEST_F(SNRingSeniorityRoundSevenTest, EachRingStepKeepsTheSeniorRing)
{
    Expect({
        // A heterocycle before a carbocycle, whatever the carbocycle's size or number of rings.
        {"C1CCCCC1c1ccncc1", "4-cyclohexylpyridine"},
        {"c1ccc2ccccc2c1-c1ccncc1", "4-(naphthalen-1-yl)pyridine"},
        // A ring with nitrogen before one with oxygen only.
        {"C1CCOC(C1)c1ccncc1", "4-(oxan-2-yl)pyridine"},
        // Without nitrogen the senior element decides before the ring size: oxygen before sulfur.
        {"C1CCSC(C1)C1CCCO1", "2-(thian-2-yl)oxolane"},
        {"C1CCOC(C1)C1CCCCS1", "2-(thian-2-yl)oxane"},
        {"c1ccc(cc1)-c1ccc(o1)C1=CC=CS1", "2-phenyl-5-(thiophen-2-yl)furan"},
        // Nitrogen in both: more ring atoms.
        {"C1CCNC(C1)c1ccc[nH]1", "2-(1<i>H</i>-pyrrol-2-yl)piperidine"},
        // Nitrogen in both, six atoms and two heteroatoms each: the ring with oxygen stays.
        {"c1ccccc1-c1cc(N2CCOCC2)ncn1", "4-(6-phenylpyrimidin-4-yl)morpholine"},
    });
    ExpectReadBack({"C1CCCCC1c1ccncc1", "c1ccc2ccccc2c1-c1ccncc1", "C1CCOC(C1)c1ccncc1", "C1CCSC(C1)C1CCCO1",
                    "C1CCOC(C1)C1CCCCS1", "c1ccc(cc1)-c1ccc(o1)C1=CC=CS1", "C1CCNC(C1)c1ccc[nH]1",
                    "c1ccccc1-c1cc(N2CCOCC2)ncn1"});
}

}  // namespace
