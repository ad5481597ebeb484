// CIP descriptors: the calculation as the editor asks for it on drawings with wedges, compared
// with an independent toolkit's labels; the digraph and calculation edge cases; bad input and
// time limits.

#include "vrStereoCIPTestSupport.h"

TEST(vrStereoCIP, DrawingsWithWedgesGetTheReferenceLabels)
{
    PerceptionsInstalled perceptions;
    for (const auto& record : LoadFixture("cip_smiles.json")) {
        SCOPED_TRACE(record.at("name").get<std::string>() + " " + record.at("smiles").get<std::string>());
        std::unique_ptr<vrMolecule> mol = DrawingFromJson(record);
        std::unique_ptr<vrStereoCIP> cip = EditorCIP(*mol);
        EXPECT_EQ(ReferenceLabels(record.at("labels")), LabelsOf(*cip, *mol));
    }
}
