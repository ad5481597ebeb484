// Retained names that carry a configuration of their own (the L amino acids, the E chalcone):
// a structure drawn without that configuration, or with the other one, is not given the bare
// retained name, which the reader would build as the isomer the name fixes.

#include "snTestKit.h"

namespace {

using SNRetainedConfigurationsTest = snkit::AssembledNames;

TEST_F(SNRetainedConfigurationsTest, NamesCarryOnlyTheConfigurationDrawn)
{
    const snkit::NameCase cases[] = {
        // An alpha centre without its configuration: the DL name, not the bare (L) one.
        {"NC(CC(O)=O)C(O)=O", "<i>DL</i>-aspartic acid"},
        {"NC(C)C(O)=O", "<i>DL</i>-alanine"},
        {"NC(CCC(O)=O)C(O)=O", "<i>DL</i>-glutamic acid"},
        // Given configurations keep their markers.
        {"N[C@@H](CC(O)=O)C(O)=O", "<i>L</i>-aspartic acid"},
        {"N[C@H](CC(O)=O)C(O)=O", "<i>D</i>-aspartic acid"},
        // Glycine has no centre and no marker.
        {"NCC(O)=O", "glycine"},
        // Chalcone is the E ketone: the flat and the Z structure take the systematic name.
        {"O=C(/C=C/c1ccccc1)c1ccccc1", "(<i>E</i>)-chalcone"},
        {"O=C(C=Cc1ccccc1)c1ccccc1", "1,3-diphenylprop-2-en-1-one"},
        {"O=C(/C=C\\c1ccccc1)c1ccccc1", "(<i>Z</i>)-1,3-diphenylprop-2-en-1-one"},
    };
    Expect(cases);
}

TEST_F(SNRetainedConfigurationsTest, EachConfigurationReadsBackAsDrawn)
{
    ExpectReadBack({"NC(CC(O)=O)C(O)=O", "N[C@@H](CC(O)=O)C(O)=O", "N[C@H](CC(O)=O)C(O)=O", "NC(C)C(O)=O",
                    "O=C(/C=C/c1ccccc1)c1ccccc1", "O=C(C=Cc1ccccc1)c1ccccc1", "O=C(/C=C\\c1ccccc1)c1ccccc1"});
}

TEST_F(SNRetainedConfigurationsTest, TwoCentreAminoAcidsWithoutConfigurationsAreNotGivenTheRetainedName)
{
    // The DL marker sets only the alpha centre; the retained name still fixes the beta one.
    for (const char* smiles : {"NC(C(C)CC)C(O)=O", "NC(C(C)O)C(O)=O"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("threonine"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("isoleucine"), std::string::npos) << smiles << " as " << name;
    }
}

}  // namespace
