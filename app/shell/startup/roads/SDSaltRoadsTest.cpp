// An SD file of salts, as collections keep them: each record's counter-ion is a fragment of its
// own drawn beside the structure, and the open road keeps it where the record draws it, moving
// the record as a whole into the page's column.
#include "ProgramRoads.h"
#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace roads;

// Ethylamine hydrochloride with its chloride three bond lengths left of the carbon it follows, as
// the collection's records draw their salts (the lone chloride at x = 0, the structure beside it).
std::string SaltRecord(int index)
{
    return "salt " + std::to_string(index) +
        "\n\n\n"
        "  4  2  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    3.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    4.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    4.5000    0.8660    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  2  3  1  0\n"
        "  3  4  1  0\n"
        "M  END\n$$$$\n";
}

TEST(SDFileSalts, EachRecordsChlorideStaysWhereTheRecordDrawsIt)
{
    const fs::path file = WriteScratchFile("salts.sdf", SaltRecord(1) + SaltRecord(2) + SaltRecord(3));
    const Opened opened = OpenThroughProgram(file);
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    const double bond = opened.document->GetMainPage()->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    std::vector<const ZVAtom*> chlorides;
    std::vector<const ZVAtom*> firstCarbons;
    for (ZVObject* object : opened.document->GetMainPage()->GetObjects())
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object)) {
            if (atom->IsElement(17, true))
                chlorides.push_back(atom);
            else if (!atom->IsElement(7, true) && atom->GetBonds().size() == 1)
                firstCarbons.push_back(atom);  // the methyl: the other carbon has two bonds
        }
    ASSERT_EQ(chlorides.size(), 3u);
    ASSERT_EQ(firstCarbons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(chlorides[i]->GetPos().x - firstCarbons[i]->GetPos().x, -3 * bond, 0.01 * bond) << "record " << i;
        EXPECT_NEAR(chlorides[i]->GetPos().y, firstCarbons[i]->GetPos().y, 0.01 * bond) << "record " << i;
        if (i > 0) {  // one column: the records stand below each other, each chloride with its own
            EXPECT_NEAR(chlorides[i]->GetPos().x, chlorides[0]->GetPos().x, 0.01 * bond) << "record " << i;
            EXPECT_GT(chlorides[i]->GetPos().y, firstCarbons[i - 1]->GetPos().y + bond) << "record " << i;
        }
    }
    EXPECT_TRUE(CloseAllDocuments());
}

}  // namespace
