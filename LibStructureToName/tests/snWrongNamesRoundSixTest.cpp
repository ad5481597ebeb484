// Names found on outside data that read back to another structure: each now reads back to the
// molecule it names, or the molecule is refused with a text that says what stopped it.

#include "snTestKit.h"

#include <string>

namespace {

class SNWrongNamesRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNWrongNamesRoundSixTest, AGroupsBareDescriptorReadsBackOnTheGroupsCentre)
{
    // The aminopropyl's centre exists only once the group is bound; the ring carbon beside it is
    // drawn open and must stay so.
    const snkit::NameCase cases[] = {
        {"C[C@H](N)CNCCCCNN1CN(F)SC1Cl",
         "<i>N</i><sup>1</sup>-((<i>S</i>)-2-aminopropyl)-<i>N</i><sup>4</sup>-(5-chloro-2-fluoro-1,2,4-thiadiazolidin-4-yl)butane-1,4-"
         "diamine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
