// A chemist's editing roads through the running program: drawing with the tools in the window,
// undo and redo, Repeat, the clipboard between documents, captions, the analysis texts, and
// saving, reverting and autosaving, each checked in the document or on disk.
#include "ProgramRoads.h"

#include "CommandStash.h"
#include "CwPortBase.h"
#include "DocScale.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

CommandNumber Named(const char* name)
{
    const CommandNumber number = GetCommandForName(name);
    EXPECT_NE(number, 0u) << "no command named " << name;
    return number;
}

// Runs the command the menus give that name, as its menu item does.
compat::OSStatus RunNamed(const char* name) { return RunCommand(Named(name)); }

// The screen point of a point of the document's main page, in document units.
compat::Point ScreenPoint(Document* document, double x, double y)
{
    Page* page = document->GetMainPage();
    const DocScale& scale = *page->GetScale();
    const CwPortBase::LongPoint local(scale.InternToCurXCoord(x), scale.InternToCurYCoord(y), 0);
    const CwPortBase::ShortPoint global = document->GetPort()->CurToGlobalPoint(local);
    return compat::Point{global.x, global.y};
}

void ClickAt(Document* document, double x, double y)
{
    compat::GetHeadless().Click(ScreenPoint(document, x, y));
    compat::GetHeadless().Advance(0.5);
}

class EditRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        alertsBefore = compat::ShownAlerts().size();
        ASSERT_EQ(RunNamed("newDocument"), 0);
        document = FrontDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetPort(), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
        EXPECT_TRUE(CloseAllDocuments());
    }
    std::size_t alertsBefore = 0;
    Document* document = nullptr;
};

TEST_F(EditRoad, ABondDrawnWithTheBondToolIsUndoneAndRedone)
{
    const compat::SurfacePtr empty = FrontWindowPicture();
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    Counts counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    const compat::SurfacePtr drawn = FrontWindowPicture();
    EXPECT_GT(InkPixels(drawn.get()), InkPixels(empty.get()));

    ASSERT_EQ(RunCommand(CommandCode("undo")), 0);
    counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 0);
    EXPECT_EQ(counts.bonds, 0);
    const compat::SurfacePtr undone = FrontWindowPicture();
    EXPECT_EQ(InkPixels(undone.get()), InkPixels(empty.get()));

    ASSERT_EQ(RunCommand(CommandCode("redo")), 0);
    counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    EXPECT_EQ(InkPixels(FrontWindowPicture().get()), InkPixels(drawn.get()));
}

}  // namespace
