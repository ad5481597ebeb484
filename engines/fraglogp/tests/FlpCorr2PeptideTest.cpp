#include "FlpCorr2Fixture.h"
#include "FlpCorrections2.h"

namespace flp::test {
namespace {

using FlpCorr2Peptide = Corr2Bare;

TEST_F(FlpCorr2Peptide, ResidueSequences)
{
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"/Ala/Gly/O", -0.51F * 0.45F},
        {"/Thr/Ser/O", 1.54F * 0.45F + 1.43F * 0.35F},
        {"/T/S/O", 1.54F * 0.45F + 1.43F * 0.35F},
        {"/thr/s/O", 1.54F * 0.45F + 1.43F * 0.35F},
        {"/Ala/O", 0.0F},
        {"AlaGlyO", 0.0F},
        {"/Xyz/Gly/O", 0.0F},
        // Four residues with an inner glycine and a leucine.
        {"/Ala/Gly/Gly/Leu/O", -0.51F * 0.45F - 1.75F * 0.35F + 0.45F},
        // Five residues: 0.36, an inner glycine at position 3 adds 0.6.
        {"/Ala/Ala/Gly/Ala/Ala/O", -0.51F * (0.45F + 3 * 0.35F) + 0.36F + 0.6F},
        // Five isoleucines: 0.52 for the sequence, 0.36 for its length.
        {"/I/I/I/I/I/O", -2.04F * (0.45F + 4 * 0.35F) + 0.36F + 0.52F},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string text = Fixed(c.text, 256);
        peptide_(text, 1);
        EXPECT_NEAR(total0_(), c.value, 1e-5) << c.text;
        const auto lines = Lines();
        if (c.value == 0.0F) {
            EXPECT_TRUE(lines.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(lines.size(), 1U) << c.text;
        EXPECT_EQ(lines[0].substr(0, 60), "|Peptide   |      | Peptides correction                    |");
    }
}

TEST_F(FlpCorr2Peptide, LongSequenceStaysWithinItsTable)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "/Val";
    text += "/O";
    peptide_(Fixed(text, 256), 0);
    // The first 21 residues are taken: 0.36 for the length and 0.52 for more than three V.
    EXPECT_NEAR(total0_(), -1.82F * (0.45F + 20 * 0.35F) + 0.36F + 0.52F, 1e-4);
}

}  // namespace
}  // namespace flp::test
