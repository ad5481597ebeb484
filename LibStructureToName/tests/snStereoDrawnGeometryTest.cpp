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

}  // namespace
