// Molecules whose two alike sides drawn flat are told apart, or kept alike, by their stereo: a
// peroxide of groups that differ only by their descriptors takes the parent its ether copy
// chooses, the other group's peroxy prefix citing its own; oximes of alike units keep the
// multiplied parent where the link's word cites the link's descriptors, as do amides multiplied
// from the acid side. Units whose descriptors stand in front beside the link's one double bond
// cite its letter after theirs.

#include "snTestKit.h"

namespace {

class SNStereoAlikeSidesTest : public snkit::AssembledNames { };

TEST_F(SNStereoAlikeSidesTest, PeroxidesOfSidesApartByDescriptorsTakeTheEthersParent)
{
    const snkit::NameCase cases[] = {
        // Enantiomeric sides: the R side is the parent, as in the ether.
        {"CCCC[C@@H](N)CCCOOCCC[C@@H](N)CCCC", "(<i>R</i>)-1-(((<i>S</i>)-4-aminooctyl)peroxy)octan-4-amine"},
        // Sides alike with their descriptors stay multiplied.
        {"CCCC[C@@H](N)CCCOOCCC[C@H](N)CCCC", "(4<i>R</i>,4'<i>R</i>)-1,1'-peroxydi(octan-4-amine)"},
        // Sugar rings whose centres differ.
        {"OC1OC(OOC2O[C@H](O)C(O)[C@@H](O)[C@H]2O)[C@H](O)[C@H](O)[C@@H]1O",
         "(2<i>S</i>,4<i>R</i>,5<i>R</i>)-6-(((3<i>R</i>,4<i>R</i>,5<i>S</"
         "i>)-3,4,5,6-tetrahydroxyoxan-2-yl)peroxy)oxane-2,"
         "3,4,5-tetraol"},
        {"O=C[C@@H](O)C(O)[C@@H](O)[C@H](O)COOC[C@@H](O)[C@@H](O)[C@@H](O)[C@@H](O)C=O",
         "(2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>R</i>)-2,3,4,5-tetrahydroxy-6-(((2<i>R</i>,3<i>S</i>,5<i>S</i>)-2,3,4,5-"
         "tetrahydroxy-6-oxohexyl)peroxy)hexanal"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoAlikeSidesTest, OximesOfAlikeUnitsOnALinkWithDescriptors)
{
    const snkit::NameCase cases[] = {
        {"C/C(=N/O)C(=O)c1ccc(cc1)[C@@H](O)[C@H](O)c1ccc(cc1)C(=O)/C(C)=N\\O",
         "(2<i>Z</i>,2'<i>Z</i>)-1,1'-(((1<i>R</i>,2<i>R</"
         "i>)-1,2-dihydroxyethane-1,2-diyl)bis(4,1-phenylene))di(propane-"
         "1,2-dione) 2,2'-dioxime"},
    };
    ExpectNamesReadBack(cases);
    // Unlike letters on a link with descriptors: which unit is unprimed is not settled here.
    EXPECT_EQ(Name("C/C(=N/O)C(=O)c1ccc(cc1)[C@@H](O)[C@H](O)c1ccc(cc1)C(=O)/C(C)=N/O"),
              snkit::Refused("an oxime in this arrangement"));
}

TEST_F(SNStereoAlikeSidesTest, AmidesMultipliedFromTheAcidSideOnALinkWithDescriptors)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)CC1C(CC(N)=O)[C@@H]2OC[C@@H](O2)C1CC(N)=O",
         "2,2',2''-((1<i>S</i>,5<i>R</i>)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triyl)triacetamide"},
        {"NC(=O)CC1OC[C@H]2OC(CC(N)=O)[C@H](O)[C@H](O)[C@H]2O1",
         "2,2'-((4a<i>R</i>,7<i>R</i>,8<i>S</i>,8a<i>R</i>)-7,8-dihydroxyhexahydro-2<i>H</i>-pyrano[3,2-<i>d</i>][1,3]"
         "dioxine-2,6-diyl)diacetamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoAlikeSidesTest, UnitsDescriptorsBesideTheLinksOneDoubleBond)
{
    const snkit::NameCase cases[] = {
        {"C/C(OC1C[C@@H](C)C[C@H](C)C1=O)=C(\\C)OC1C[C@@H](C)C[C@H](C)C1=O",
         "(4<i>S</i>,4'<i>S</i>,6<i>S</i>,6'<i>S</i>,<i>Z</i>)-2,2'-(but-2-ene-2,3-diylbis(oxy))bis(4,6-"
         "dimethylcyclohexan-1-one)"},
        {"C/C=C/C(OC1CCC[C@H](C)C1=O)OC1CCC[C@H](C)C1=O",
         "(6<i>S</i>,6'<i>S</i>,<i>E</i>)-2,2'-(but-2-ene-1,1-diylbis(oxy))bis(6-methylcyclohexan-1-one)"},
        // Without the double bond's letter the units' marker stands alone.
        {"CC(OC1CCC[C@H](C)C1=O)=C(C)OC1CCC[C@H](C)C1=O",
         "(6<i>S</i>,6'<i>S</i>)-2,2'-(but-2-ene-2,3-diylbis(oxy))bis(6-methylcyclohexan-1-one)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
