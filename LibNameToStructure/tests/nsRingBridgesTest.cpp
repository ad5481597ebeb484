// Ring bridges of bridged fused names: the ortho pyridine bridges, their bridgehead locants in
// the order of the ring's own locants, and the bridge atoms numbered from the ring atom at the
// lower bridgehead, the way that gives the nitrogen the lower number (as the namer writes them).
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class RingBridgeNamesTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(RingBridgeNamesTest, PyridineBridgesTakeTheirAttachmentPairs)
{
    const Case cases[] = {
        {"9,10-dihydro-9,10-[3,4]pyridinoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2ccncc21"},
        {"9,10-dihydro-9,10-[2,3]pyridinoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2cccnc21"},
        // The first locant is the bridgehead at the ring's 3, the second at its 4.
        {"5,10-dihydro-5,10-[3,4]pyridinobenzo[g]quinoline", "c1ccc2c(c1)C1c3ccncc3C2c2cccnc21"},
        {"5,10-dihydro-10,5-[3,4]pyridinobenzo[g]quinoline", "c1ccc2c(c1)C1c3cnccc3C2c2cccnc21"},
        // The benzeno bridge keeps its reading.
        {"9,10-dihydro-9,10-[1,2]benzenoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(RingBridgeNamesTest, RingBridgeAtomsAreNumberedFromTheLowerBridgehead)
{
    const Case cases[] = {
        // 11 is the pyridine's C3 at C9, then C2, N (13), C6, C5 (15), C4.
        {"15-methyl-9,10-dihydro-9,10-[3,4]pyridinoanthracene", "Cc1cncc2c1C1c3ccccc3C2c2ccccc21"},
        {"12-methyl-9,10-dihydro-9,10-[3,4]pyridinoanthracene", "Cc1nccc2c1C1c3ccccc3C2c2ccccc21"},
        // 11 is the pyridine's C2 at C9, then N (12), C6 (13).
        {"13-methyl-9,10-dihydro-9,10-[2,3]pyridinoanthracene", "c1ccc2c(c1)C1c3ccccc3C2c2ccc(C)nc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
