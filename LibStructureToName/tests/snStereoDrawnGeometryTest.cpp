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
        {"CC(=O)NNC(=O)/C=C\\C(=O)NNC(C)=O", "(<i>Z</i>)-<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-diacetylbut-2-"
                                            "enedihydrazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
