// Two alike halves joined by one double bond between their rings: a ring assembly of the half's
// ylidene prefix, its prefixes on both halves, its ketones, alcohols or amines the suffix, the
// junction's E or Z in front.

#include "snTestKit.h"

#include <string>

namespace {

using SNRingsOnADoubleBondTest = snkit::AssembledNames;

TEST_F(SNRingsOnADoubleBondTest, AlikeHalvesAreARingAssemblyOfTheirYlidenePrefix)
{
    const snkit::NameCase cases[] = {
        {"C1CCCC1=C1CCCC1", "1,1'-bi(cyclopentylidene)"},
        {"CC1CCC(CC1)=C1CCC(C)CC1", "4,4'-dimethyl-1,1'-bi(cyclohexylidene)"},
        {"CC1=C(C)SC(S1)=C2SC(C)=C(C)S2", "4,4',5,5'-tetramethyl-2,2'-bi(2<i>H</i>-1,3-dithiol-2-ylidene)"},
        {"ClC1=C(Cl)C(C(=C(Cl)C1=O)Cl)=C2C(=C(Cl)C(=O)C(=C2Cl)Cl)Cl",
         "2,2',3,3',5,5',6,6'-octachloro-[1,1'-bi(cyclohexa-2,5-dien-1-ylidene)]-4,4'-dione"},
        {"O=C1OC(=C2OC(=O)c3ccccc32)c2ccccc21", "[1,1'-bi(1,3-dihydro-2-benzofuran-1-ylidene)]-3,3'-dione"},
        {"OC1CCC(CC1)=C1CCC(O)CC1", "[1,1'-bi(cyclohexylidene)]-4,4'-diol"},
        // The junction's descriptor, the molecule's only one; an italic prefix after a hyphen.
        {"Cc1ccccc1C1=C/C(=C2\\C=C(c3ccccc3C)OC2=O)C(=O)O1",
         "(<i>Z</i>)-5,5'-di-<i>o</i>-tolyl-[3,3'-bi(2,3-dihydrofuran-3-ylidene)]-2,2'-dione"},
        {"Cc1ccccc1C1=C/C(=C2/C=C(c3ccccc3C)OC2=O)C(=O)O1",
         "(<i>E</i>)-5,5'-di-<i>o</i>-tolyl-[3,3'-bi(2,3-dihydrofuran-3-ylidene)]-2,2'-dione"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingsOnADoubleBondTest, HalvesWithOtherGroupsOrUnlikeHalvesAreNotTaken)
{
    const std::string refusal =
        snkit::Failure("This structure cannot be named yet: alike ring units joined by a double bond, which call for a "
                       "ring-assembly name");
    // An acid on each half: the assembly would have to weigh it against its junction.
    EXPECT_EQ(Name("OC(=O)C1CCC(CC1)=C1CCC(CC1)C(O)=O"), refusal);
    // Unlike halves keep the substitutive name.
    EXPECT_EQ(Name("CC1CCC(CC1)=C1CCCCC1"), "1-cyclohexylidene-4-methylcyclohexane");
}

}  // namespace
