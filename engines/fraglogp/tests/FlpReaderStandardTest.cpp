/*
 * Runs stdSMILES in place on a table of texts and compares the result, covering chirality marks,
 * bond slashes, bracketed atoms, blanks and odd bytes.
 */
#include "FlpMolecule.h"

#include <gtest/gtest.h>

#include <string>

using namespace flp;

TEST(FlpReaderStandard, RewritesTheText)
{
    struct Case {
        std::string in, out;
    };
    // The texts with four plain [H] or [C] atoms are rewritten, while those with two or three stay
    // as they are; [2H] goes even when alone. Emptied branches remain as "()".
    const Case cases[] = {
        {"N[C@@H](C)C(=O)O", "NC(C)C(=O)O"},
        {"N[C@H](C)C(=O)O", "NC(C)C(=O)O"},
        {"C[P@](=O)(O)F", "CP(=O)(O)F"},
        {"F/C=C/F", "FC=CF"},
        {"F\\C=C\\F", "FC=CF"},
        {"/X/CO", "/X/CO"},  // a leading macro reference keeps its slashes
        {"/X/C\\O", "/X/CO"},
        {"[2H]C([2H])([2H])O", "C()()O"},
        {"[2H]", ""},
        {"C[N@+](C)(O)CC", "C[N+](C)(O)CC"},
        {"[H]C([H])([H])[H]", "C()()"},
        {"[H]C([H])[H]", "[H]C([H])[H]"},
        {"[C].[C]", "[C].[C]"},
        {"C()", "C()"},
        {"[C]([H])([H])[C]() x", "C()()C x"},  // the text's own blank survives
        {"  C  C  ", "C C"},
        {"\tCCO\t\tethanol ", "CCO ethanol"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        stdSMILES(text);
        EXPECT_EQ(text, c.out);
    }
    std::string held = "[H][H][H][H]C\xB6O";
    stdSMILES(held);
    EXPECT_EQ(held, "C O");
    // The explicit length keeps the zero byte and the tail in the string; a plain literal would
    // end at "CC".
    std::string terminated("CC\0junk", 7);
    stdSMILES(terminated);
    EXPECT_EQ(terminated, "CC");
}
