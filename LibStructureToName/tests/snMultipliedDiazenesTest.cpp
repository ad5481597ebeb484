// Alike azo and triazene units on one group joining them: the unit is the parent, multiplied on
// the group. Unlike units, or units drawn with unlike descriptors, keep their refusal; beside a
// senior group several triazene or hydroxylamine units are prefixes.

#include "snTestKit.h"

#include <string>

namespace {

class SNMultipliedDiazenesTest : public snkit::AssembledNames { };

TEST_F(SNMultipliedDiazenesTest, AlikeAzoUnitsAreMultipliedOnTheirJoiningGroup)
{
    const snkit::NameCase cases[] = {
        {"c1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccccc4)cc3)cc2)cc1", "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-phenyldiazene)"},
        {"c1ccc(N=Nc2ccc(cc2)N=Nc2ccccc2)cc1", "1,1'-(1,4-phenylene)bis(2-phenyldiazene)"},
        {"c1ccc(N=NCCN=Nc2ccccc2)cc1", "1,1'-(ethane-1,2-diyl)bis(2-phenyldiazene)"},
        {"c1ccc(N=Nc2ccc(Cc3ccc(N=Nc4ccccc4)cc3)cc2)cc1", "1,1'-(methylenebis(4,1-phenylene))bis(2-phenyldiazene)"},
        {"c1cc(N=Nc2ccccc2)cc(N=Nc2ccccc2)c1N=Nc1ccccc1", "1,1',1''-(benzene-1,2,4-triyl)tris(2-phenyldiazene)"},
        {"C=Cc1cc(-c2ccc(N=Nc3ccc([N+](=O)[O-])cc3)c(C=C)c2)ccc1N=Nc1ccc([N+](=O)[O-])cc1",
         "1,1'-(3,3'-diethenyl-[1,1'-biphenyl]-4,4'-diyl)bis(2-(4-nitrophenyl)diazene)"},
        // Drawn alike, each unit cites its N=N.
        {"c1ccc(/N=N/c2ccc(-c3ccc(/N=N/c4ccccc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((<i>E</i>)-2-phenyldiazene)"},
        {"CC1(c2ccc(/N=N\\c3ccccc3)cc2)CCC(c2ccc(/N=N\\c3ccccc3)cc2)C1(C)C",
         "1,1'-((1,2,2-trimethylcyclopentane-1,3-diyl)bis(4,1-phenylene))bis((<i>Z</i>)-2-phenyldiazene)"},
        // A senior group keeps the units as diazenyl prefixes.
        {"OC(=O)c1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccc(C(O)=O)cc4)cc3)cc2)cc1",
         "4,4'-([1,1'-biphenyl]-4,4'-diylbis(diazene-2,1-diyl))dibenzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccccc4)cc3)cc2)cc1", "c1ccc(N=NCCN=Nc2ccccc2)cc1",
                    "c1ccc(N=Nc2ccc(Cc3ccc(N=Nc4ccccc4)cc3)cc2)cc1", "c1cc(N=Nc2ccccc2)cc(N=Nc2ccccc2)c1N=Nc1ccccc1",
                    "c1ccc(/N=N/c2ccc(-c3ccc(/N=N/c4ccccc4)cc3)cc2)cc1",
                    "CC1(c2ccc(/N=N\\c3ccccc3)cc2)CCC(c2ccc(/N=N\\c3ccccc3)cc2)C1(C)C"});
    // Unlike units are not multiplied; alike ones drawn E and Z on a link the flat molecule
    // exchanges cite each letter at its unit, the Z one unprimed.
    EXPECT_EQ(Name("c1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccc(C)cc4)cc3)cc2)cc1"),
              snkit::Refused("a hydrazine or hydrazide in this arrangement"));
    EXPECT_EQ(Name("c1ccc(/N=N/c2ccc(-c3ccc(/N=N\\c4ccccc4)cc3)cc2)cc1"),
              "(1<i>Z</i>,1'<i>E</i>)-1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-phenyldiazene)");
}

TEST_F(SNMultipliedDiazenesTest, AlikeTriazenesOnAnyJoiningGroupAndUnitsBesideASeniorGroup)
{
    const snkit::NameCase cases[] = {
        {"CN(C)N=Nc1ccc(Sc2ccc(N=NN(C)C)cc2)cc1", "1,1'-(sulfanediylbis(4,1-phenylene))bis(3,3-dimethyltriaz-1-ene)"},
        {"CN(C)/N=N/c1ccc(Sc2ccc(/N=N/N(C)C)cc2)cc1",
         "1,1'-(sulfanediylbis(4,1-phenylene))bis((<i>E</i>)-3,3-dimethyltriaz-1-ene)"},
        {"CN(C)N=Nc1ccc(C(C)(O)c2ccc(N=NN(C)C)cc2)cc1", "1,1-bis(4-(3,3-dimethyltriaz-1-en-1-yl)phenyl)ethan-1-ol"},
        {"NOc1cccc(ON)n1", "2,6-bis(aminooxy)pyridine"},
        {"NOCC(O)C(O)C(O)C(O)CON", "1,6-bis(aminooxy)hexane-2,3,4,5-tetraol"},
        {"CC(C)(NO)c1cc(=O)cc(C(C)(C)NO)[nH]1", "2,6-bis(2-(hydroxyamino)propan-2-yl)pyridin-4(1<i>H</i>)-one"},
    };
    Expect(cases);
    ExpectReadBack({"CN(C)N=Nc1ccc(Sc2ccc(N=NN(C)C)cc2)cc1", "CN(C)/N=N/c1ccc(Sc2ccc(/N=N/N(C)C)cc2)cc1",
                    "CN(C)N=Nc1ccc(C(C)(O)c2ccc(N=NN(C)C)cc2)cc1", "NOc1cccc(ON)n1", "NOCC(O)C(O)C(O)C(O)CON",
                    "CC(C)(NO)c1cc(=O)cc(C(C)(C)NO)[nH]1"});
}

}  // namespace
