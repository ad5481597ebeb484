// SD files opened as a user opens them: the records' structures stand in one column on the page,
// the first one bond length below the page's top, each next one centred under the one before
// with one bond length between them, and each record's data items on its own structure.
#include "ProgramRoads.h"
#include "ZVGroupLikeThing.h"
#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fragments of the page in the order they were made, the records' order.
std::vector<ZVFragment*> Fragments(const Document& document)
{
    std::vector<ZVFragment*> fragments;
    for (ZVObject* object : document.GetMainPage()->GetObjects())
        if (auto* fragment = dynamic_cast<ZVFragment*>(object); fragment && !fragment->GetOwnGroup())
            fragments.push_back(fragment);
    std::sort(fragments.begin(), fragments.end(), ZVless());
    return fragments;
}

// What a structure covers on the page, its labels included.
qk::RectTemplate<double> Covered(ZVFragment* fragment)
{
    ZVObjectSet<ZVObject*> objects{fragment};
    fragment->GetAllContainedObjects(objects);
    return objects.GetRect();
}

TEST(OpenSDFile, TheRecordsStandInOneColumnWithTheirDataItems)
{
    // Aspirin with its labelled oxygens, and ethanol drawn far from the origin, which the open
    // road scales and moves as well.
    const std::string records[] = {FileText(Fixture("aspirin_obabel.mol")),
                                   FileText(Fixture("ethanol_large_coordinates.mol")),
                                   FileText(Fixture("aspirin_obabel.mol"))};
    std::string file;
    for (int i = 0; i < 3; ++i)
        file += records[i] + ">  <ID>\nrecord " + std::to_string(i) + "\n\n$$$$\n";
    const fs::path path = ScratchFolder() / "column.sdf";
    std::ofstream(path, std::ios::binary) << file;

    const Opened opened = OpenThroughProgram(path);
    EXPECT_EQ(opened.error, "");
    ASSERT_EQ(opened.status, 0);
    ASSERT_NE(opened.document, nullptr);
    const std::vector<ZVFragment*> fragments = Fragments(*opened.document);
    ASSERT_EQ(fragments.size(), 3u);
    const double bond = opened.document->GetMainPage()->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    // A part of a unit: the column is laid out from the bounds each structure had before its move.
    const double near = 1e-6;
    const qk::RectTemplate<double> first = Covered(fragments[0]);
    EXPECT_NEAR(first.top, bond, near);
    qk::RectTemplate<double> previous = first;
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        EXPECT_EQ(fragments[i]->GetAnnotation("ID"), "record " + std::to_string(i));
        if (i == 0)
            continue;
        const qk::RectTemplate<double> rect = Covered(fragments[i]);
        EXPECT_NEAR(rect.top, previous.bottom + bond, near) << "record " << i;
        EXPECT_NEAR((rect.left + rect.right) / 2, (previous.left + previous.right) / 2, near) << "record " << i;
        previous = rect;
    }
    EXPECT_TRUE(CloseAllDocuments());
}

}  // namespace
