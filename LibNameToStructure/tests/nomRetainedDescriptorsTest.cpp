// Descriptors written before a retained name that fixes its own configuration: one that agrees
// reads (with its caution), one that contradicts or cannot be placed is refused, never answered
// with the other isomer.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

namespace {

class RetainedDescriptorsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(RetainedDescriptorsTest, AgreeingDescriptorsRead)
{
    const Case cases[] = {
        {"(E)-chalcone", "O=C(/C=C/c1ccccc1)c1ccccc1"}, {"(E)-cinnamic acid", "OC(=O)/C=C/c1ccccc1"},
        {"(Z)-maleic acid", "OC(=O)/C=C\\C(O)=O"},      {"(E)-fumaric acid", "OC(=O)/C=C/C(O)=O"},
        {"chalcone", "O=C(/C=C/c1ccccc1)c1ccccc1"},     {"(Z)-stilbene", "c1ccccc1/C=C\\c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(RetainedDescriptorsTest, ContradictingDescriptorsAreRefused)
{
    for (const char* name : {"(Z)-chalcone", "(Z)-cinnamic acid", "(Z)-crotonic acid", "(E)-maleic acid",
                             "(E)-oleic acid", "(R)-nicotine", "(2Z,4E)-sorbic acid", "(Z)-cinnamaldehyde"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
