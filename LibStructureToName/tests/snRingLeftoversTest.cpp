// Oxidized ring sulfurs outside the parent ring, or beside a suffix of several words: the oxo
// groups are prefixes and the sulfur cites its bonding number ("1,1-dioxo-1lambda6-thiolan-3-yl").

#include "snTestKit.h"

namespace {

class SNRingLeftoversTest : public snkit::AssembledNames {
protected:
    void SetUp() override
    {
        snkit::AssembledNames::SetUp();
        // Plain text spells the lambda out, as the reader takes it.
        StructureToName_GetConfig()->symbolFontMarkup = false;
    }
};

TEST_F(SNRingLeftoversTest, RingSulfurOxidesOutsideTheOxideTermAreLambdaOxoPrefixes)
{
    const snkit::NameCase cases[] = {
        {"O=S1(=O)CCC(N2CCCCC2)C1", "1-(1,1-dioxo-1lambda6-thiolan-3-yl)piperidine"},
        {"CC(=O)N1CCS(=O)(=O)CC1", "1-(1,1-dioxo-1lambda6,4-thiazinan-4-yl)ethan-1-one"},
        {"O=S1(=O)CCC(C(=O)O)C1", "1,1-dioxo-1lambda6-thiolane-3-carboxylic acid"},
        // A fused ring cites the descriptor after its indicated hydrogen.
        {"CC(=O)N1C2=C(C=CC=C2)S(=O)C3=C1C=CC=C3", "1-(5-oxo-10H-5lambda4-phenothiazin-10-yl)ethan-1-one"},
        // The amine oxide's class word follows such a name, with the markup off or on.
        {"CC[N+]([O-])(CC)CCCN1CCS(=O)(=O)CC1",
         "3-(1,1-dioxo-1lambda6,4-thiazinan-4-yl)-N,N-diethylpropan-1-amine oxide"},
        // The parent ring keeps its oxide term.
        {"O=S1(=O)CCCC1", "thiolane 1,1-dioxide"},
        {"CN1C2=C(C=CC=C2)S(=O)C3=C1C=CC=C3", "10-methyl-10H-phenothiazine 5-oxide"},
    };
    Expect(cases);
    ExpectReadBack({"O=S1(=O)CCC(N2CCCCC2)C1", "CC(=O)N1CCS(=O)(=O)CC1", "O=S1(=O)CCC(C(=O)O)C1",
                    "CC(=O)N1C2=C(C=CC=C2)S(=O)C3=C1C=CC=C3", "CC[N+]([O-])(CC)CCCN1C2=C(C=CC=C2)S(=O)C3=C1C=CC=C3"});
    StructureToName_GetConfig()->symbolFontMarkup = true;
    EXPECT_EQ(Name("CC[N+]([O-])(CC)CCCN1C2=C(C=CC=C2)S(=O)C3=C1C=CC=C3"),
              "<i>N</i>,<i>N</i>-diethyl-3-(5-oxo-10<i>H</i>-5<font face=\"Symbol\">l</font><sup>4</sup>-"
              "phenothiazin-10-yl)propan-1-amine oxide");
}

}  // namespace
