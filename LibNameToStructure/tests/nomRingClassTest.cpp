// Ring names built from their numbers and counts: phenanthrolines, crown ethers, annulenes,
// acenes and quinones.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class RingClassTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(RingClassTest, PhenanthrolinesCrownsAndAnnulenes)
{
    const Case cases[] = {
        // The locants name the nitrogens on the phenanthroline numbering, not phenanthrene's.
        {"1,10-phenanthroline", "c1cnc2c(c1)ccc1cccnc12"},
        {"4,7-phenanthroline", "c1cc2c(ccc3ncccc32)nc1"},
        {"18-crown-6", "C1COCCOCCOCCOCCOCCO1"},
        {"15-crown-5", "C1COCCOCCOCCOCCO1"},
        {"12-crown-4", "C1COCCOCCOCCO1"},
        {"[18]annulene", "c1ccccccccccccccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(RingClassTest, PhenanthrolineNeedsTwoLocantsOfDifferentAtoms)
{
    for (const char* name : {"phenanthroline", "1,1-phenanthroline"})
        EXPECT_EQ(Smiles(name), "!Parse error: Could not find required locants: phenanthroline") << name;
    // A crown without both numbers is not a ring.
    EXPECT_EQ(Smiles("crown-6").substr(0, 1), "!");
}

TEST_F(RingClassTest, AcenesFuseTheirCountOfRingsInARow)
{
    const Case cases[] = {
        {"tetracene", "c1ccc2cc3cc4ccccc4cc3cc2c1"},
        {"pentacene", "c1ccc2cc3cc4cc5ccccc5cc4cc3cc2c1"},
        {"hexacene", "c1ccc2cc3cc4cc5cc6ccccc6cc5cc4cc3cc2c1"},
        // The aphene turns once, in its middle: tetraphene is benz[a]anthracene.
        {"tetraphene", "c1ccc2c(c1)ccc1cc3ccccc3cc12"},
        {"pentaphene", "c1ccc2cc3c(ccc4cc5ccccc5cc43)cc2c1"},
        // The fused numbering: 6 is on the middle ring of pentacene, 5 and 12 flank tetracene's
        // second ring.
        {"pentacen-6-ol", "c1ccc2cc3c(O)c4cc5ccccc5cc4cc3cc2c1"},
        {"tetracene-5,12-dione", "O=C1c2ccccc2C(=O)c2cc3ccccc3cc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(RingClassTest, QuinonesTakeTheirOxygensAtTheLocantsOrTheUsualPlaces)
{
    const Case cases[] = {
        {"1,4-benzoquinone", "O=C1C=CC(=O)C=C1"},
        {"p-benzoquinone", "O=C1C=CC(=O)C=C1"},
        {"benzoquinone", "O=C1C=CC(=O)C=C1"},
        {"quinone", "O=C1C=CC(=O)C=C1"},
        {"o-benzoquinone", "O=C1C=CC=CC1=O"},
        {"1,2-benzoquinone", "O=C1C=CC=CC1=O"},
        {"anthraquinone", "O=C1c2ccccc2C(=O)c2ccccc12"},
        {"9,10-anthraquinone", "O=C1c2ccccc2C(=O)c2ccccc12"},
        {"anthracene-9,10-dione", "O=C1c2ccccc2C(=O)c2ccccc12"},
        {"1,4-naphthoquinone", "O=C1C=CC(=O)c2ccccc12"},
        {"naphthoquinone", "O=C1C=CC(=O)c2ccccc12"},
        {"2-methyl-1,4-naphthoquinone", "CC1=CC(=O)c2ccccc2C1=O"},
        {"5,12-tetracenequinone", "O=C1c2ccccc2C(=O)c2cc3ccccc3cc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
