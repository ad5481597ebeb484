// Multiplied ring units and the parents beside them: a lone benzene unit with ether groups as a
// group of the linking group, the diazene link of azo compounds, ring N-oxides of multiplied
// units, cyclophanes as groups, amine nitrogens in linking groups, phenols beside units that hold
// senior groups, and oxo groups of a link beside ketone units.

#include "snTestKit.h"

namespace {

using SNMultipliedRoundSixTest = snkit::AssembledNames;

TEST_F(SNMultipliedRoundSixTest, ALoneBenzeneUnitWithEtherGroupsJoinsTheLinkingGroup)
{
    // An ether is no principal group: the lone unit cannot outrank the alike ones, as a nitro or
    // chloro group cannot.
    const snkit::NameCase cases[] = {
        {"CCCCOc1ccccc1C(c1c(O)c2ccccc2oc1=O)c1c(O)c2ccccc2oc1=O",
         "3,3'-((2-butoxyphenyl)methylene)bis(4-hydroxy-2<i>H</i>-chromen-2-one)"},
        {"COc1ccc(C(c2ccc(O)cc2)c2ccc(O)cc2)cc1", "4,4'-((4-methoxyphenyl)methylene)diphenol"},
        {"COc1ccc(C(c2ccc(N(C)C)cc2)c2ccc(N(C)C)cc2)cc1OC",
         "4,4'-((3,4-dimethoxyphenyl)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"COc1ccc(C(c2ccccc2)c2ccccc2)cc1", "1,1'-((4-methoxyphenyl)methylene)dibenzene"},
    };
    ExpectNamesReadBack(cases);
    // A phenoxy group brings a ring of its own, a carbocycle the heterocyclic units outrank: the
    // lone unit is a group of their link.
    const snkit::NameCase phenoxy[] = {
        {"c1ccccc1Oc1ccc(C(c2c(O)c3ccccc3oc2=O)c2c(O)c3ccccc3oc2=O)cc1",
         "3,3'-((4-phenoxyphenyl)methylene)bis(4-hydroxy-2<i>H</i>-chromen-2-one)"},
    };
    ExpectNamesReadBack(phenoxy);
}

TEST_F(SNMultipliedRoundSixTest, AnAzoLinkBetweenUnitsWithPrincipalGroupsIsDiazenediyl)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(N=Nc2ccc(C(O)=O)cc2)cc1", "4,4'-diazenediyldibenzoic acid"},
        {"Nc1ccc(N=Nc2ccc(N)cc2)cc1", "4,4'-diazenediyldianiline"},
        {"Oc1ccc(/N=N/c2ccc(O)cc2)cc1", "(<i>E</i>)-4,4'-diazenediyldiphenol"},
        {"Oc1ccc2ccccc2c1N=Nc1c(O)ccc2ccccc12", "1,1'-diazenediyldi(naphthalen-2-ol)"},
        {"OC(=O)n1nnnc1N=Nc1nnnn1C(=O)O", "5,5'-diazenediylbis(1<i>H</i>-tetrazole-1-carboxylic acid)"},
    };
    ExpectNamesReadBack(cases);
    // Without principal groups diazene is the parent; units that differ are no multiplied parent.
    const snkit::NameCase parents[] = {
        {"Clc1ccccc1N=Nc1ccccc1Cl", "bis(2-chlorophenyl)diazene"},
        {"Oc1ccc(N=Nc2ccc(O)cc2)cc1Cl", "2-chloro-4-((4-hydroxyphenyl)diazenyl)phenol"},
    };
    Expect(parents);
}

TEST_F(SNMultipliedRoundSixTest, RingNitrogenOxidesOfMultipliedUnitsArePrimedAsTheUnits)
{
    const snkit::NameCase cases[] = {
        {"[O-][n+]1ccccc1SSc1cccc[n+]1[O-]", "2,2'-disulfanediyldipyridine 1,1'-dioxide"},
        {"[O-][n+]1c(SSc2cnc3ccccc3[n+]2[O-])cnc2ccccc21", "2,2'-disulfanediyldiquinoxaline 1,1'-dioxide"},
        {"[O-][n+]1ccc(Cc2cc[n+]([O-])cc2)cc1", "4,4'-methylenedipyridine 1,1'-dioxide"},
        {"[O-][n+]1cccc(Oc2ccc[n+]([O-])c2)c1", "3,3'-oxydipyridine 1,1'-dioxide"},
    };
    ExpectNamesReadBack(cases);
    const std::string refused = "This structure cannot be named yet: ";
    // One unit oxidised is no multiplied parent; beside another ring nitrogen an oxide away from
    // locant 1 could take a lower one in another numbering of its unit.
    EXPECT_EQ(Name("[O-][n+]1ccccc1SSc1ccccn1"),
              snkit::Failure(refused + "a ring N-oxide on some of alike multiplied units"));
    EXPECT_EQ(Name("[O-][n+]1ccnc(SSc2cnc[n+]([O-])c2)c1"),
              snkit::Failure(refused + "a ring N-oxide or S-oxide in this arrangement"));
}

TEST_F(SNMultipliedRoundSixTest, ACyclophaneGroupTakesItsVonBaeyerName)
{
    const snkit::NameCase cases[] = {
        {"c1coc(-c2cc3ccc2CCc2ccc(cc2)CC3)c1",
         "2-(tricyclo[8.2.2.2<sup>4,7</sup>]hexadeca-1(12),4,6,10,13,15-hexaen-5-yl)furan"},
        {"Oc1c(Cc2cc3nc(c2)COCCOCCNCCOCCOC3)cc(Cl)c2cccnc12",
         "5-chloro-7-((3,6,12,15-tetraoxa-9,21-diazabicyclo[15.3.1]henicosa-1(21),17,19-trien-19-yl)methyl)"
         "quinolin-8-ol"},
    };
    ExpectNamesReadBack(cases);
    // The whole cyclophane keeps its phane name.
    EXPECT_EQ(Name("Brc1cc2ccc1CCc1ccc(cc1)CC2"), "1<sup>2</sup>-bromo-1,4(1,4)-dibenzenacyclohexaphane");
    // A porphyrin group has no von Baeyer name a chemist would write; a porphyrin that links alike
    // acids is the link of their multiplied name.
    const snkit::NameCase porphyrin[] = {
        {"CC1=C2NC(=C1CCC(O)=O)C=C3N=C(C=C4NC(=CC5=NC(=C2)C(=C5C)C=C)C(=C4C)C=C)C(=C3CCC(O)=O)C",
         "3,3'-(7,12-diethenyl-3,8,13,17-tetramethylporphyrin-2,18-diyl)dipropanoic acid"},
    };
    ExpectNamesReadBack(porphyrin);
}

TEST_F(SNMultipliedRoundSixTest, AnAmineNitrogenLinksUnitsThatHoldSeniorGroups)
{
    const snkit::NameCase cases[] = {
        {"N1C(C(=O)N(C1=O)CN(CN2C(=O)NC(C2=O)(C)C)c3ccccc3)(C)C",
         "3,3'-((phenylazanediyl)bis(methylene))bis(5,5-dimethylimidazolidine-2,4-dione)"},
        {"OC(=O)c1ccc(CNCc2ccc(C(O)=O)cc2)cc1", "4,4'-(azanediylbis(methylene))dibenzoic acid"},
        {"OC(=O)c1ccc(CN(C)Cc2ccc(C(O)=O)cc2)cc1", "4,4'-((methylazanediyl)bis(methylene))dibenzoic acid"},
        {"OC(=O)c1ccc(N(C)c2ccc(C(O)=O)cc2)cc1", "4,4'-(methylazanediyl)dibenzoic acid"},
        {"OC(=O)c1ccc(N(Cc3ccccc3)c2ccc(C(O)=O)cc2)cc1", "4,4'-(benzylazanediyl)dibenzoic acid"},
        {"Oc1ccc(CN(C)Cc2ccc(O)cc2)cc1", "4,4'-((methylazanediyl)bis(methylene))diphenol"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group on the units the amine is the parent; an acyl group on the nitrogen
    // makes an amide, which the acids outrank: the link cites it as its acyl prefix.
    EXPECT_EQ(Name("c1ccccc1CN(C)Cc1ccccc1"), "<i>N</i>-benzyl-<i>N</i>-methyl-1-phenylmethanamine");
    const snkit::NameCase acylLink[] = {
        {"OC(=O)c1ccc(N(C(C)=O)c2ccc(C(O)=O)cc2)cc1", "4,4'-(acetylazanediyl)dibenzoic acid"}};
    ExpectNamesReadBack(acylLink);
}

TEST_F(SNMultipliedRoundSixTest, ALonePhenolJoinsTheLinkingGroupBesideUnitsWithSeniorGroups)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccc(C(c2c(O)c3ccccc3oc2=O)c2c(O)c3ccccc3oc2=O)cc1OC",
         "3,3'-((4-hydroxy-3-methoxyphenyl)methylene)bis(4-hydroxy-2<i>H</i>-chromen-2-one)"},
        {"Oc1ccc(C(c2ccc(C(O)=O)cc2)c2ccc(C(O)=O)cc2)cc1", "4,4'-((4-hydroxyphenyl)methylene)dibenzoic acid"},
    };
    ExpectNamesReadBack(cases);
    // Beside units whose groups are no senior to the hydroxy group, the substitutive names stand.
    const snkit::NameCase kept[] = {
        {"COc1cc(C(c2ccc(O)cc2)c2ccc(O)cc2)ccc1O", "4-(bis(4-hydroxyphenyl)methyl)-2-methoxyphenol"},
        {"Oc1ccc(C(c2ccc(N)cc2)c2ccc(N)cc2)cc1", "4-(bis(4-aminophenyl)methyl)phenol"},
    };
    Expect(kept);
}

TEST_F(SNMultipliedRoundSixTest, OxoGroupsOfTheLinkBesideMoreKetonesOnTheUnits)
{
    // The units together carry more ketones than the link: the multiplied parent holds the most.
    const snkit::NameCase cases[] = {
        {"Clc1c(cc2c(c1)OC(=O)N2C)C(=O)c3c(cc4c(c3)N(C(=O)O4)C)Cl",
         "5,5'-carbonylbis(6-chloro-3-methyl-1,3-benzoxazol-2(3<i>H</i>)-one)"},
        {"O=C1CCC(CC1)C(=O)C1CCC(=O)CC1", "4,4'-carbonyldi(cyclohexan-1-one)"},
        {"O=C1CCC(CC1)CC(=O)CC1CCC(=O)CC1", "4,4'-(2-oxopropane-1,3-diyl)di(cyclohexan-1-one)"},
    };
    ExpectNamesReadBack(cases);
    // Ketones on carbons outside the unit rings keep their own parents.
    const snkit::NameCase kept[] = {
        {"CC(=O)c1ccc(C(=O)c2ccc(C(C)=O)cc2)cc1", "1-(4-(4-acetylbenzoyl)phenyl)ethan-1-one"},
        {"O=C(c1ccccc1)c1ccccc1", "benzophenone"},
    };
    Expect(kept);
}

}  // namespace
