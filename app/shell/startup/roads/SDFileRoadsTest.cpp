// SD files opened as a user opens them: the records' structures stand in one column on the page,
// the first one bond length below the page's top, each next one centred under the one before
// with one bond length between them, and each record's data items on its own structure.
#include "CommandStash.h"
#include "GuiMenus.h"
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

// The exchange format's coordinates end at 32,768 points: a file of more records than one column
// holds below that goes on in further columns, and comes back from the saved document as it was
// drawn, every structure apart from the others.
TEST(OpenSDFile, ALongFileGoesOnInColumnsThatTheSavedDocumentKeeps)
{
    const std::string aspirin = FileText(Fixture("aspirin_obabel.mol"));
    constexpr int kRecords = 700;
    std::string file;
    for (int i = 0; i < kRecords; ++i)
        file += aspirin + "$$$$\n";
    const fs::path path = ScratchFolder() / "long.sdf";
    std::ofstream(path, std::ios::binary) << file;
    const Opened opened = OpenThroughProgram(path);
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    const fs::path saved = ScratchFolder() / "long.zvx";
    AnswerNextSaveSheet(saved, 0);
    ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    EXPECT_TRUE(CloseAllWithoutSaving());

    const Opened again = OpenThroughProgram(saved);
    ASSERT_EQ(again.status, 0) << again.error;
    ASSERT_NE(again.document, nullptr);
    const std::vector<ZVFragment*> fragments = Fragments(*again.document);
    ASSERT_EQ(fragments.size(), static_cast<std::size_t>(kRecords));
    std::vector<qk::RectTemplate<double>> rects;
    double lowest = 0;
    double rightmost = 0;
    for (ZVFragment* fragment : fragments) {
        rects.push_back(Covered(fragment));
        lowest = std::max(lowest, rects.back().bottom);
        rightmost = std::max(rightmost, rects.back().right);
    }
    EXPECT_LT(lowest, 32768);
    EXPECT_GT(rightmost, rects.front().right) << "one column only";
    // Neighbours in the file stand apart on the page (a clamped column would pile them up).
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const auto& a = rects[i - 1];
        const auto& b = rects[i];
        const bool apart = a.bottom < b.top || b.bottom < a.top || a.right < b.left || b.right < a.left;
        EXPECT_TRUE(apart) << "records " << i - 1 << " and " << i;
    }
    EXPECT_TRUE(CloseAllDocuments());
}

}  // namespace
