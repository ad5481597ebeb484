// Structures named flat that a drawing refuses once its double bonds take a geometry: each road
// cites the descriptors where its words stand (the parent's in front, a prefix's in the prefix).

#include "snTestKit.h"

namespace {

class SNStereoDrawnGeometryTest : public snkit::AssembledNames { };

TEST_F(SNStereoDrawnGeometryTest, DiacylHydrazinesOnADiacidCiteTheirDoubleBonds)
{
    const snkit::NameCase cases[] = {
        // Every C=C given: the diacid's in front, each acyl group's in its word.
        {"CCCCCCC/C=C\\C(=O)NNC(=O)/C=C\\C(=O)NNC(=O)/C=C\\CCCCCCC",
         "(<i>Z</i>)-<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-bis((<i>Z</i>)-dec-2-enoyl)but-2-enedihydrazide"},
        // Unlike acyl groups, each with its own letter.
        {"C/C(C=O)=C\\C(=O)NNC(=O)/C=C\\C(=O)NNC(=O)/C=C(\\C)C=O",
         "(<i>Z</i>)-<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-bis((<i>E</i>)-3-methyl-4-oxobut-2-enoyl)but-2-"
         "enedihydrazide"},
        // Only the acyl groups' given, the diacid's open.
        {"CCCCCCC/C=C\\C(=O)NNC(=O)C=CC(=O)NNC(=O)/C=C\\CCCCCCC",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-bis((<i>Z</i>)-dec-2-enoyl)but-2-enedihydrazide"},
        // Only the diacid's given: its letter in front.
        {"CCCCCCCC=CC(=O)NNC(=O)/C=C\\C(=O)NNC(=O)C=CCCCCCCC",
         "(<i>Z</i>)-<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-bis(dec-2-enoyl)but-2-enedihydrazide"},
        // A lone element, the marker in front of the flat name.
        {"CC(=O)NNC(=O)/C=C\\C(=O)NNC(C)=O",
         "(<i>Z</i>)-<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-diacetylbut-2-"
         "enedihydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, YlideneUnitsCiteTheirLinksDoubleBond)
{
    const snkit::NameCase cases[] = {
        // The units' C=N letters in front, the link's one C=C in the link's word.
        {"NC(N/N=C/C=C/C=N/NC(N)=O)=O",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-((<i>E</i>)-but-2-ene-1,4-diylidene)disemicarbazide"},
        {"NC(N/N=C/C=C/C=N/NC(N)=S)=S",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-((<i>E</i>)-but-2-ene-1,4-diylidene)dithiosemicarbazide"},
        // The link's alone, the units' left open.
        {"NC(NN=C/C=C\\C=NNC(N)=O)=O", "1,1'-((<i>Z</i>)-but-2-ene-1,4-diylidene)disemicarbazide"},
        // Two C=C in the link would need locants there: the units are named substitutively.
        {"NC(N/N=C/C=C/C=C/C=N\\NC(N)=O)=O",
         "(<i>E</i>)-1-((2<i>E</i>,4<i>E</i>,6<i>Z</i>)-6-(2-carbamoylhydrazinylidene)hexa-2,4-dien-1-ylidene)"
         "semicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, AlikeDiazenesOnALinkWithItsOwnDoubleBonds)
{
    const snkit::NameCase cases[] = {
        // The units' N=N letter in each unit, the link's C=C in the link's words.
        {"Brc1ccc(/N=N/C=C/c2ccc(-c3ccc(/C=C/N=N/c4ccc(Br)cc4)cc3)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis((<i>E</i>)-ethene-2,1-diyl))bis((<i>E</i>)-2-(4-bromophenyl)"
         "diazene)"},
        {"Brc1ccc(/N=N\\C=C/c2ccc(-c3ccc(/C=C\\N=N/c4ccc(Br)cc4)cc3)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis((<i>Z</i>)-ethene-2,1-diyl))bis((<i>Z</i>)-2-(4-bromophenyl)"
         "diazene)"},
        {"CC(c1ccc(/N=N/c2ccccc2)cc1)CC/C(Br)=C(CCC(c3ccc(/N=N/c4ccccc4)cc3)C)\\Br",
         "1,1'-(((<i>E</i>)-5,6-dibromodec-5-ene-2,9-diyl)bis(4,1-phenylene))bis((<i>E</i>)-2-phenyldiazene)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, LinksWithOpenCentresCiteTheirEndsDoubleBonds)
{
    const snkit::NameCase cases[] = {
        // The link's ring carbons drawn without configuration take no descriptor; the ends'
        // N=N letters stand in their words.
        {"Cc1c(C)cc(/N=N/c2ccc(C3C4CCC(C3c5ccc(/N=N/c6c(O)cc(C)c(C)c6)cc5)CC4)cc2)c(O)c1",
         "2,2'-(bicyclo[2.2.2]octane-2,3-diylbis(4,1-phenylene-(<i>E</i>)-diazene-2,1-diyl))bis(4,5-dimethylphenol)"},
        {"Oc1ccccc1/N=N\\c2ccc(C3CCCCC3c5ccc(/N=N\\c6ccccc6O)cc5)cc2",
         "2,2'-(cyclohexane-1,2-diylbis(4,1-phenylene-(<i>Z</i>)-diazene-2,1-diyl))diphenol"},
        // Unlike ends: no multiplied name, each letter in its own word.
        {"Oc1ccccc1/N=N/c2ccc(C3CCCCC3c5ccc(/N=N\\c6ccccc6O)cc5)cc2",
         "2-((<i>Z</i>)-(4-(2-(4-((<i>E</i>)-(2-hydroxyphenyl)diazenyl)phenyl)cyclohexyl)phenyl)diazenyl)phenol"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, CarbamimidoylsulfanylPrefixesCiteTheirImino)
{
    const snkit::NameCase cases[] = {
        // The parent's C=N at its imino nitrogen's locant, the prefix's in its word.
        {"C/N=C(Sc1c([N+]([O-])=O)cccc1-c2c(S/C(NC)=N/C)c([N+]([O-])=O)ccc2)\\NC",
         "(3<i>E</i>)-2-(2'-(((<i>E</i>)-<i>N</i>,<i>N</i>'-dimethylcarbamimidoyl)sulfanyl)-3,3'-dinitro-[1,1'-"
         "biphenyl]-2-yl)-1,3-dimethylisothiourea"},
        {"C/N=C(SCCc1ccc(S/C(NC)=N\\C)cc1)/NC",
         "(3<i>Z</i>)-2-(2-(4-(((<i>Z</i>)-<i>N</i>,<i>N</i>'-dimethylcarbamimidoyl)sulfanyl)phenyl)ethyl)-1,3-"
         "dimethylisothiourea"},
        // Unlike ones: of the two names the first in order.
        {"C/N=C(Sc1c([N+]([O-])=O)cccc1-c2c(S/C(NC)=N\\C)c([N+]([O-])=O)ccc2)\\NC",
         "(3<i>E</i>)-2-(2'-(((<i>Z</i>)-<i>N</i>,<i>N</i>'-dimethylcarbamimidoyl)sulfanyl)-3,3'-dinitro-[1,1'-"
         "biphenyl]-2-yl)-1,3-dimethylisothiourea"},
        // Only the prefix's given.
        {"CN=C(Sc1c([N+]([O-])=O)cccc1-c2c(S/C(NC)=N/C)c([N+]([O-])=O)ccc2)NC",
         "2-(2'-(((<i>E</i>)-<i>N</i>,<i>N</i>'-dimethylcarbamimidoyl)sulfanyl)-3,3'-dinitro-[1,1'-biphenyl]-2-yl)-"
         "1,3-dimethylisothiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, CarbamoylGroupsOnAPhosphorusAcidUnlikeByTheirDoubleBonds)
{
    const snkit::NameCase cases[] = {
        {"O=C(N/N=C/c1ccccc1)OP(=O)(O)OC(=O)N/N=C\\c1ccccc1",
         "((<i>E</i>)-2-benzylidenehydrazine-1-carbonyl) ((<i>Z</i>)-2-benzylidenehydrazine-1-carbonyl) hydrogen "
         "phosphate"},
        // The phosphorus they make a stereocentre, drawn open.
        {"O=C(OP(CCBr)(OC(N/N=C1CCCc2c\\1cccc2)=O)=O)N/N=C3CCCc4c/3cccc4",
         "((<i>E</i>)-2-(1,2,3,4-tetrahydronaphthalen-1-ylidene)hydrazine-1-carbonyl) ((<i>Z</i>)-2-(1,2,3,4-"
         "tetrahydronaphthalen-1-ylidene)hydrazine-1-carbonyl) (2-bromoethyl)phosphonate"},
        // One given, one open.
        {"O=C(N/N=C/c1ccccc1)OP(=O)(O)OC(=O)NN=Cc1ccccc1",
         "((<i>E</i>)-2-benzylidenehydrazine-1-carbonyl) (2-benzylidenehydrazine-1-carbonyl) hydrogen phosphate"},
        // Alike ones keep their multiplier.
        {"O=C(N/N=C/c1ccccc1)OP(=O)(O)OC(=O)N/N=C/c1ccccc1",
         "bis((<i>E</i>)-2-benzylidenehydrazine-1-carbonyl) hydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, AlikeUnitsKeepTheirOwnMarkerInTheirWords)
{
    const snkit::NameCase cases[] = {
        // The link's lone N=N in front, each unit's C=N in its word.
        {"O=c1ss/c(=N/c2ccc(Br)cc2)n1-c1ccc(/N=N/c2ccc(-n3c(=O)ss/c3=N/c3ccc(Br)cc3)cc2)cc1",
         "(<i>E</i>)-4,4'-(diazenediylbis(4,1-phenylene))bis((<i>E</i>)-5-((4-bromophenyl)imino)-1,2,4-"
         "dithiazolidin-3-one)"},
        {"O=c1ss/c(=N\\c2ccc(Br)cc2)n1-c1ccc(/N=N\\c2ccc(-n3c(=O)ss/c3=N\\c3ccc(Br)cc3)cc2)cc1",
         "(<i>Z</i>)-4,4'-(diazenediylbis(4,1-phenylene))bis((<i>Z</i>)-5-((4-bromophenyl)imino)-1,2,4-"
         "dithiazolidin-3-one)"},
        // Units unlike by their C=N are named substitutively.
        {"O=c1ss/c(=N\\c2ccc(Br)cc2)n1-c1ccc(/N=N/c2ccc(-n3c(=O)ss/c3=N/c3ccc(Br)cc3)cc2)cc1",
         "(<i>Z</i>)-5-((4-bromophenyl)imino)-4-(4-((<i>E</i>)-(4-((<i>E</i>)-3-((4-bromophenyl)imino)-5-oxo-1,2,4-"
         "dithiazolidin-4-yl)phenyl)diazenyl)phenyl)-1,2,4-dithiazolidin-3-one"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoDrawnGeometryTest, ThreeAlikeOximeUnitsCiteTheirLettersAtPrimedLocants)
{
    const snkit::NameCase cases[] = {
        {"C/C(C(C1C(C1C(/C(C)=N/O)=O)C(/C(C)=N/O)=O)=O)=N\\O",
         "(2<i>E</i>,2'<i>E</i>,2''<i>E</i>)-1,1',1''-(cyclopropane-1,2,3-triyl)tri(propane-1,2-dione) 2,2',2''-"
         "trioxime"},
        {"C/C(=N/O)C(=O)c1cc(C(=O)/C(C)=N\\O)cc(C(=O)/C(C)=N\\O)c1",
         "(2<i>Z</i>,2'<i>Z</i>,2''<i>Z</i>)-1,1',1''-(benzene-1,3,5-triyl)tri(propane-1,2-dione) 2,2',2''-"
         "trioxime"},
    };
    ExpectNamesReadBack(cases);
    // Unlike letters on three units would need each unit told apart: refused.
    EXPECT_EQ(Name("C/C(C(C1C(C1C(/C(C)=N\\O)=O)C(/C(C)=N/O)=O)=O)=N\\O"),
              snkit::Refused("an oxime in this arrangement"));
}

}  // namespace
