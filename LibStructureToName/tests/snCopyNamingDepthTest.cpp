// Roads that name a changed copy of the molecule may meet the same arrangement again in the copy;
// the naming of copies within copies is bounded, so such a molecule is named by another road
// instead of running out of stack.

#include "snTestKit.h"

namespace {

class SNCopyNamingDepthTest : public snkit::AssembledNames { };

TEST_F(SNCopyNamingDepthTest, FormamidesOnOneChainAreNamedWithoutEndlessCopies)
{
    const snkit::NameCase cases[] = {
        {"CN(C=O)C(N(C)C=O)C(C)(C)N(C)C=O", "<i>N</i>,<i>N</i>',<i>N</i>''-(2-methylpropane-1,1,2-triyl)tris(<i>N</i>-"
                                            "methylformamide)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
