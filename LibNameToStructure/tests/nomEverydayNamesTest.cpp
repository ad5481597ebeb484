// Names a chemist types every day, by the structures they give.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class EverydayNamesTest : public nomkit::NameTest<NameToStruct> {
protected:
    struct Case {
        const char* name;
        const char* smiles;
    };

    void Check(const Case* begin, const Case* end)
    {
        for (const Case* c = begin; c != end; ++c)
            EXPECT_EQ(Smiles(c->name), Expected(c->smiles)) << c->name;
    }
};

TEST_F(EverydayNamesTest, ShapePrefixesReshapeTheChainAfterThem)
{
    const Case cases[] = {
        {"tert-butylbenzene", "CC(C)(C)c1ccccc1"},
        {"sec-butylbenzene", "CCC(C)c1ccccc1"},
        {"isobutylbenzene", "CC(C)Cc1ccccc1"},
        {"2-(4-isobutylphenyl)propanoic acid", "CC(C(=O)O)c1ccc(CC(C)C)cc1"},
        {"4-tert-butylphenol", "CC(C)(C)c1ccc(O)cc1"},
        {"tert-butyl acetate", "CC(=O)OC(C)(C)C"},
        {"isopentyl acetate", "CC(=O)OCCC(C)C"},
        // Whole parents too: the far end forks, or every end meets one carbon.
        {"isopentane", "CCC(C)C"},
        {"neopentane", "CC(C)(C)C"},
        {"tert-butanol", "CC(C)(C)O"},
        // Longer words that begin the same way keep their own reading.
        {"isobutyric acid", "CC(C)C(=O)O"},
        {"isoquinoline", "c1ccc2cnccc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A prefix asking for a longer chain than follows it is not read as a shape.
    EXPECT_EQ(Smiles("tert-propylbenzene").substr(0, 1), "!");
}

}  // namespace
