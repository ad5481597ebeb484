// Molecules named without their stereo are named with it too: each group that holds a stereo
// element cites it in its own word, the parent's in front. Units alike drawn flat but told apart
// by their descriptors are no alike units; alike ones stay multiplied.

#include "snTestKit.h"

namespace {

class SNStereoNamedAsFlatTest : public snkit::AssembledNames { };

TEST_F(SNStereoNamedAsFlatTest, YlideneUnitsCiteTheirOwnCentresInTheirWords)
{
    const snkit::NameCase cases[] = {
        // Alike centres, unlike C=N: multiplied, each unit's word with its centre.
        {"OC[C@@H](O)CNC(=S)N/N=C\\c1ccc(-c2ccc(/C=N/NC(=S)NC[C@H](O)CO)cc2)cc1",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis(methanylylidene))bis((<i>S</"
         "i>)-4-(2,3-dihydroxypropyl)thiosemicarbazide)"},
        // Unlike centres: no alike units.
        {"CC[C@@H](O)CNC(=S)N/N=C/c1ccc(-c2ccc(/C=N/NC(=S)NC[C@@H](O)CC)cc2)cc1",
         "(<i>E</i>)-4-((<i>R</i>)-2-hydroxybutyl)-1-((4'-((<i>E</i>)-(2-(((<i>S</"
         "i>)-2-hydroxybutyl)carbamothioyl)hydrazinylidene)methyl)-[1,1'-biphenyl]-4-yl)methylene)thiosemicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoNamedAsFlatTest, EstersAndImidesCiteEachAcidsDescriptorsInItsWord)
{
    const snkit::NameCase cases[] = {
        // A phosphonamidate's centre beside a centre of its ester group, given or open.
        {"C[C@H](CCO[P@](N)(=O)c1ccccc1)CC(C)(C)C",
         "((<i>S</i>)-3,5,5-trimethylhexyl) (<i>R</i>)-<i>P</i>-phenylphosphonamidate"},
        {"CC(CCO[P@](N)(=O)c1ccccc1)CC(C)(C)C", "(3,5,5-trimethylhexyl) (<i>R</i>)-<i>P</i>-phenylphosphonamidate"},
        // Diacyl hydrazines whose acids are alike drawn flat: the senior descriptors name the
        // hydrazide.
        {"O=C(NNC(=O)[C@H](C)CC)[C@@H](C)CC",
         "(<i>R</i>)-2-methyl-<i>N</i>'-((<i>S</i>)-2-methylbutanoyl)butanohydrazide"},
        {"O=C(NNC(=O)[C@H](C)CC)[C@H](C)CC",
         "(<i>R</i>)-2-methyl-<i>N</i>'-((<i>R</i>)-2-methylbutanoyl)butanohydrazide"},
        {"O=C(NNC(=O)[C@H](C)CC)C(C)CC", "(<i>R</i>)-2-methyl-<i>N</i>'-(2-methylbutanoyl)butanohydrazide"},
        // Imides and a nitrogen of three acyl groups.
        {"CC[C@@H](C)C(=O)N(C#N)C(=O)[C@H](C)CC",
         "(<i>R</i>)-<i>N</i>-cyano-2-methyl-<i>N</i>-((<i>R</i>)-2-methylbutanoyl)butanamide"},
        {"CCC(Br)C(=O)N(C(=N)c1c(C)cc(C)cc1C)C(=O)[C@@H](Br)CC",
         "(<i>S</i>)-2-bromo-<i>N</i>-(2-bromobutanoyl)-<i>N</i>-(imino(mesityl)methyl)butanamide"},
        {"CCC(Br)C(=O)N(C(=O)[C@@H](Br)CC)C(=O)[C@@H](Br)CC",
         "2-bromo-<i>N</i>,<i>N</i>-bis((<i>S</i>)-2-bromobutanoyl)butanamide"},
        // A peroxide of alike units.
        {"C[C@H](O)COOC[C@H](C)O", "(2<i>S</i>,2'<i>S</i>)-1,1'-peroxydi(propan-2-ol)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoNamedAsFlatTest, IsothioureasOnALinkThatTellsThemApartCiteEachUnitsLetter)
{
    const snkit::NameCase cases[] = {
        {"C/N=C(/NC)Sc1cc(S/C(=N/C)NC)ccc1N",
         "(3<i>E</i>,3'<i>Z</i>)-2,2'-(4-amino-1,3-phenylene)bis(1,3-dimethylisothiourea)"},
        {"C/N=C(/NC)Sc1cc(S/C(=N\\C)NC)ccc1N",
         "(3<i>Z</i>,3'<i>Z</i>)-2,2'-(4-amino-1,3-phenylene)bis(1,3-dimethylisothiourea)"},
        {"C/N=C(/NC)Sc1nc2nc(N)nc(O)c2nc1S/C(=N/C)NC",
         "(3<i>E</i>,3'<i>Z</i>)-2,2'-(2-amino-4-hydroxypteridine-6,7-diyl)bis(1,3-dimethylisothiourea)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoNamedAsFlatTest, AcylDisulfideHalvesCiteTheirOwnDescriptors)
{
    const snkit::NameCase cases[] = {
        // Halves alike but for a C=N: the Z half is the ester's acid, the E half its acyl group.
        {"NC(=S)N/N=C\\c1ccc(C(=O)SSC(=O)c2ccc(/C=N/NC(N)=S)cc2)cc1",
         "<i>S</i>-(((<i>E</i>)-4-((2-carbamothioylhydrazinylidene)methyl)benzoyl)sulfanyl) (<i>Z</i>)-4-((2-"
         "carbamothioylhydrazinylidene)methyl)benzene-1-carbothioate"},
        {"NC(=S)N/N=C\\c1ccc(C(=O)SSC(=O)c2ccc(/C=N\\NC(N)=S)cc2)cc1",
         "<i>S</i>-(((<i>Z</i>)-4-((2-carbamothioylhydrazinylidene)methyl)benzoyl)sulfanyl) (<i>Z</i>)-4-((2-"
         "carbamothioylhydrazinylidene)methyl)benzene-1-carbothioate"},
        // Unlike centres: the R half is the acid.
        {"C[C@H](Cl)C(=O)SSC(=O)[C@@H](C)Cl",
         "<i>S</i>-(((<i>S</i>)-2-chloropropanoyl)sulfanyl) (<i>R</i>)-2-chloropropanethioate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
