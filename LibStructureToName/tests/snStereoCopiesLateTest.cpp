// Stand-in copies that lose or re-rank stereo elements: a hydrazone's N' group named on a copy
// without its C=N, and an acyl prefix whose acid copy ranks its centres otherwise. The groups'
// words cite the molecule's descriptors, and the name reads back as drawn.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoCopiesLateTest : public snkit::AssembledNames { };

TEST_F(SNStereoCopiesLateTest, HydrazoneGroupsCiteTheirCentresAndTheDoubleBondStandsInFront)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(S(=O)(=O)N/N=C/[C@H](O)[C@@H](O)[C@@H](O)[C@@H](O)CO)cc1",
         "(<i>E</i>)-4-methyl-<i>N</i>'-((2<i>S</i>,3<i>R</i>,4<i>S</i>,5<i>S</i>)-2,3,4,5,6-pentahydroxyhexylidene)"
         "benzene-1-sulfonohydrazide"},
        {"Cc1ccc(S(=O)(=O)N/N=C\\[C@H](O)[C@@H](O)CO)cc1",
         "(<i>Z</i>)-4-methyl-<i>N</i>'-((2<i>S</i>,3<i>S</i>)-2,3,4-trihydroxybutylidene)benzene-1-sulfonohydrazide"},
        {"c1ccccc1C(=O)N/N=C/[C@H](O)[C@@H](O)CO",
         "(<i>E</i>)-<i>N</i>'-((2<i>S</i>,3<i>S</i>)-2,3,4-trihydroxybutylidene)benzohydrazide"},
        // A lone centre beside the C=N keeps the one marker in front, as before.
        {"Cc1ccc(S(=O)(=O)N/N=C/[C@H](O)C)cc1",
         "(<i>R</i>,<i>E</i>)-<i>N</i>'-(2-hydroxypropylidene)-4-methylbenzene-1-sulfonohydrazide"},
        {"Cc1ccc(S(=O)(=O)N/N=C/c2ccccc2)cc1", "(<i>E</i>)-<i>N</i>'-benzylidene-4-methylbenzene-1-sulfonohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(S(=O)(=O)N/N=C/[C@H](O)[C@@H](O)[C@@H](O)[C@@H](O)CO)cc1",
                    "Cc1ccc(S(=O)(=O)N/N=C\\[C@H](O)[C@@H](O)CO)cc1", "c1ccccc1C(=O)N/N=C/[C@H](O)[C@@H](O)CO"});
}

TEST_F(SNStereoCopiesLateTest, AcylPrefixesTakeTheirCentresFromTheAlignedAcid)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)Nc1ccc(C(=O)[C@@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1",
         "ethyl (4-((2<i>R</i>,3<i>S</i>)-2,3-dimorpholino-3-phenylpropanoyl)phenyl)carbamate"},
        {"CCOC(=O)Nc1ccc(C(=O)[C@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1",
         "ethyl (4-((2<i>S</i>,3<i>S</i>)-2,3-dimorpholino-3-phenylpropanoyl)phenyl)carbamate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)Nc1ccc(C(=O)[C@@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1",
                    "CCOC(=O)Nc1ccc(C(=O)[C@H]([C@H](c2ccccc2)N2CCOCC2)N2CCOCC2)cc1"});
}

}  // namespace
