// Configured centres to which the CIP rules give no descriptor, and centres between alike ends
// of which one is left open.

#include "snTestKit.h"

namespace {

class SNCentresWithoutDescriptorTest : public snkit::AssembledNames { };

// A cyclitol centre whose two ring arms differ only in ways the rules do not rank is stereogenic
// but takes no descriptor: a name without it names both epimers, so the structure is refused.
TEST_F(SNCentresWithoutDescriptorTest, StereogenicCentreWithoutDescriptorIsRefused)
{
    const std::string refusal = snkit::Refused("a stereo centre to which the CIP rules give no descriptor");
    for (const char* smiles : {
             "O[C@H]1[C@H](O)[C@@H](O)[C@H](O)[C@H]1O",  // every centre configured, two without descriptor
             "OC1[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)[C@@H]1O",  // C1 open, C4 without descriptor
             "O=C(OC1[C@H](O)[C@H](O)[C@H](OC(=O)c2ccccc2)[C@@H](O)[C@H]1O)c1ccccc1",
         })
        EXPECT_EQ(Name(smiles), refusal) << smiles;
}

// Every centre described, or two or more left open: the names stand. The oxane's C4 is an R
// ranked by C3 and C5, whose configurations tell its arms apart once one end is open; of the two
// directions the one that gives R the lower locants is cited.
TEST_F(SNCentresWithoutDescriptorTest, DescribedCentresAndOpenPairsAreNamed)
{
    const snkit::NameCase open[] = {
        {"OC1[C@H](O)C(O)[C@H](O)[C@H]1O", "(1<i>S</i>,2<i>S</i>)-cyclopentane-1,2,3,4,5-pentaol"},
    };
    Expect(open);
    const snkit::NameCase cases[] = {
        {"O[C@@H]1[C@H](O)[C@H](O)[C@H](O)[C@H]1O",
         "(1<i>R</i>,2<i>R</i>,3<i>r</i>,4<i>S</i>,5<i>S</i>)-cyclopentane-1,2,3,4,5-pentaol"},
        {"O[C@@H]1[C@@H](Oc2cccc(Cl)c2)OC(Oc2cccc(Cl)c2)[C@H](O)[C@H]1O",
         "(3<i>R</i>,4<i>R</i>,5<i>S</i>,6<i>S</i>)-2,6-bis(3-chlorophenoxy)oxane-3,4,5-triol"},
        {"O=C1CCCN1C1O[C@H](N2CCCC2=O)[C@@H](O)[C@H](O)[C@H]1O",
         "1,1'-((3<i>R</i>,4<i>R</i>,5<i>S</i>,6<i>S</i>)-3,4,5-trihydroxyoxane-2,6-diyl)di(pyrrolidin-2-one)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
