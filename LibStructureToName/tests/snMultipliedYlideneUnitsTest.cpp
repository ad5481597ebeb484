// Alike hydrazine and semicarbazide units, each on a carbon of one linking group by its C=N: the
// units' word multiplied on the group's ylidene name, whether the group is a dione's, an open-chain
// dialdehyde's, or CH or C(CH3) ends on a ring system, bare or with groups of its own; the units'
// C=N descriptors cited at their nitrogens' locants.

#include "snTestKit.h"

namespace {

using SNMultipliedYlideneUnitsTest = snkit::AssembledNames;

TEST_F(SNMultipliedYlideneUnitsTest, UnitsOnTheLinksYlideneEndsAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)NN=Cc1ccc(C=NNC(N)=O)cc1", "1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"},
        {"NC(=S)NN=Cc1cccc(C=NNC(N)=S)c1", "1,1'-(1,3-phenylenebis(methanylylidene))dithiosemicarbazide"},
        {"NN=Cc1ccc(C=NN)cc1", "1,1'-(1,4-phenylenebis(methanylylidene))dihydrazine"},
        {"c1ccccc1NN=Cc1ccc(C=NNc2ccccc2)cc1", "1,1'-(1,4-phenylenebis(methanylylidene))bis(2-phenylhydrazine)"},
        {"CNC(=O)NN=Cc1ccc(C=NNC(=O)NC)cc1", "1,1'-(1,4-phenylenebis(methanylylidene))bis(4-methylsemicarbazide)"},
        // A hydrazine's groups on the nitrogen away from the link take locant 2.
        {"CN(C)N=Cc1ccc(C=NN(C)C)cc1", "1,1'-(1,4-phenylenebis(methanylylidene))bis(2,2-dimethylhydrazine)"},
        {"CC(=NNc1ccc(cc1[N+](=O)[O-])[N+](=O)[O-])c1ccc(cc1)C(C)=NNc1ccc(cc1[N+](=O)[O-])[N+](=O)[O-]",
         "1,1'-(1,4-phenylenebis(ethan-1-yl-1-ylidene))bis(2-(2,4-dinitrophenyl)hydrazine)"},
        {"NC(=O)NN=Cc1ccc(cn1)C=NNC(N)=O", "1,1'-(pyridine-2,5-diylbis(methanylylidene))disemicarbazide"},
        {"NC(=O)NN=CC1CCC(C=NNC(N)=O)CC1", "1,1'-(cyclohexane-1,4-diylbis(methanylylidene))disemicarbazide"},
        {"NC(=O)NN=Cc1ccc(C=NNC(N)=O)cc1C=NNC(N)=O",
         "1,1',1''-(benzene-1,2,4-triyltris(methanylylidene))trisemicarbazide"},
        // Methyl ketones on the ring.
        {"CC(=NNC(N)=O)c1ccc(C(C)=NNC(N)=O)cc1", "1,1'-(1,4-phenylenebis(ethan-1-yl-1-ylidene))disemicarbazide"},
        // Open-chain dialdehydes and diones.
        {"NN=CC=NN", "1,1'-(ethane-1,2-diylidene)dihydrazine"},
        {"CC(CC=NNC(N)=O)CC=NNC(N)=O", "1,1'-(3-methylpentane-1,5-diylidene)disemicarbazide"},
        {"CC(CC(C)=NNC(N)=O)=NNC(N)=O", "1,1'-(pentane-2,4-diylidene)disemicarbazide"},
        {"NC(=O)NN=C1CCC(=NNC(N)=O)CC1", "1,1'-(cyclohexane-1,4-diylidene)disemicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedYlideneUnitsTest, ALinkWithGroupsOfItsOwnIsEnclosedBeforeItsEnds)
{
    const snkit::NameCase cases[] = {
        {"Cc1cc(C=NNC(N)=O)ccc1C=NNC(N)=O", "1,1'-((2-methyl-1,4-phenylene)bis(methanylylidene))disemicarbazide"},
        {"NN=Cc1cc(Cl)cc(C=NN)c1", "1,1'-((5-chloro-1,3-phenylene)bis(methanylylidene))dihydrazine"},
        {"NC(=S)NN=Cc1ccc(C=NNC(N)=S)c([N+](=O)[O-])c1",
         "1,1'-((2-nitro-1,4-phenylene)bis(methanylylidene))dithiosemicarbazide"},
        {"COc1cc(C(C)=NN)ccc1C(C)=NN", "1,1'-((2-methoxy-1,4-phenylene)bis(ethan-1-yl-1-ylidene))dihydrazine"},
        {"COc1cc(C=NNC(N)=O)ccc1-c1ccc(C=NNC(N)=O)cc1OC",
         "1,1'-((2,2'-dimethoxy-[1,1'-biphenyl]-4,4'-diyl)bis(methanylylidene))disemicarbazide"},
        // Ring systems joined by a group of their own.
        {"NC(=O)NN=Cc1ccc(Oc2ccc(C=NNC(N)=O)cc2)cc1",
         "1,1'-((oxybis(4,1-phenylene))bis(methanylylidene))disemicarbazide"},
        {"Cc1cc(C=NN)ccc1Cc1ccc(C=NN)cc1C",
         "1,1'-((methylenebis(2-methyl-1,4-phenylene))bis(methanylylidene))dihydrazine"},
    };
    ExpectNamesReadBack(cases);
    // A group the units do not outrank on the link: the link's parent, the units its prefixes.
    EXPECT_EQ(Name("OC(=O)c1cc(C=NNC(N)=O)ccc1C=NNC(N)=O"), "2,5-bis((2-carbamoylhydrazinylidene)methyl)benzoic acid");
}

TEST_F(SNMultipliedYlideneUnitsTest, TheUnitsDescriptorsStandAtTheirNitrogens)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)N/N=C/c1ccc(/C=N/NC(N)=O)cc1",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"},
        {"N/N=C/C=N/N", "(1<i>E</i>,1'<i>E</i>)-1,1'-(ethane-1,2-diylidene)dihydrazine"},
        {"NC(=S)N/N=C(C)/c1ccc(cc1)/C(C)=N/NC(N)=S",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-(1,4-phenylenebis(ethan-1-yl-1-ylidene))dithiosemicarbazide"},
        // Alike descriptors on a link that numbers its ends apart.
        {"NC(=O)N/N=C/c1ccc(/C=N/NC(N)=O)c(C)c1",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-((2-methyl-1,4-phenylene)bis(methanylylidene))disemicarbazide"},
        // Unlike ones where the link exchanges its ends: Z at the unprimed unit.
        {"NC(=O)N/N=C/c1ccc(/C=N\\NC(N)=O)cc1",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"},
    };
    ExpectNamesReadBack(cases);
    // Where it does not, the unit on the link's lower locant is the unprimed one, as the link's
    // own compound (its polyol, its dione) numbers them.
    const snkit::NameCase numbered[] = {
        {"NC(=O)N/N=C/c1ccc(/C=N\\NC(N)=O)c(F)c1",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-((2-fluoro-1,4-phenylene)bis(methanylylidene))disemicarbazide"},
        {"NC(=O)N/N=C\\c1ccc(/C=N/NC(N)=O)c(F)c1",
         "(1<i>E</i>,1'<i>Z</i>)-1,1'-((2-fluoro-1,4-phenylene)bis(methanylylidene))disemicarbazide"},
        {"CC(C)C/C(=N/NC(N)=S)C/C(C)=N/NC(N)=S",
         "(1<i>E</i>,1'<i>Z</i>)-1,1'-(6-methylheptane-2,4-diylidene)dithiosemicarbazide"},
    };
    ExpectNamesReadBack(numbered);
    // One unit's descriptor left open: the multiplied name has no word for it, so one unit is
    // the parent and the other its prefix, each citing what it has.
    const snkit::NameCase open[] = {
        {"NC(=O)N/N=C/c1ccc(C=NNC(N)=O)cc1",
         "(<i>E</i>)-1-(4-((2-carbamoylhydrazinylidene)methyl)benzylidene)semicarbazide"},
    };
    ExpectNamesReadBack(open);
}

}  // namespace
