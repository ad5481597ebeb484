// Editing operations of a page: aligning a cell's contents, pasting text and spectra, the drop
// point, and entering and leaving tools.

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

class Captions : public TestLabels {
public:
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText*) override
    {
        return std::make_unique<TestText>(page);
    }
    // The caption gets its width here, standing for its style's layout.
    void SetTitleDefaults(ZVText& text, const Point& at) override
    {
        auto& caption = static_cast<TestText&>(text);
        caption.bounds = {0, 0, height, width};
        defaultsAt = at;
    }
    void TryToConvertToAtom(ZVText&) override { ++conversions; }
    void LoadNicknamesFromFolder(bool) override { ++nicknameLoads; }
    double width = 1000;
    double height = 200;
    Point defaultsAt;
    int conversions = 0;
    int nicknameLoads = 0;
};

class MappingTool : public TestReactions {
public:
    void EnterReactionTool(Page&) override { calls.push_back("enter"); }
    void ExitReactionTool(Page&) override { calls.push_back("exit"); }
    std::vector<std::string> calls;
};

struct PageEditingTest : ::testing::Test {
    TestServices services;
    std::shared_ptr<Captions> captions = std::make_shared<Captions>();
    std::shared_ptr<MappingTool> mapping = std::make_shared<MappingTool>();
    ScopedService<ZvTextObjectService> captionSlot{ZvServices::TextObjects(), captions};
    ScopedService<ZvReactionService> mappingSlot{ZvServices::Reactions(), mapping};
    TestDocument document;
    Page& page = document.NewPage();

    // The page's own rectangle and alignment, as a cell page of the size.
    void Cell(std::int32_t vertical, std::int32_t horizontal)
    {
        page.SetInternRect({0, 0, 100, 200});
        page.SetAlignment(vertical, horizontal);
    }
};

TEST_F(PageEditingTest, ACellIsAlignedByItsCodes)
{
    struct Case {
        std::int32_t vertical;
        std::int32_t horizontal;
        double dx;
        double dy;
    };
    // Objects at (10, 10, 30, 50) (top, left, bottom, right) in a cell (0, 0, 100, 200).
    const Case cases[] = {
        {180, 177, 70, 30},  // centred both ways: (200 - 40) / 2 - 10, (100 - 20) / 2 - 10
        {0, 0, 0, 0},  // no code of 176 to 181: nothing moves
        {179, 176, 160 - 10, 160 - 10},  // inset 4 x margin 40 from the top left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vertical) + "/" + std::to_string(c.horizontal));
        auto* object = Make<TestObject>(page);
        object->bounds = {10, 10, 30, 50};
        object->position = Point(10, 10, 0);
        page.AllObjects().Invalidate();
        Cell(c.vertical, c.horizontal);
        page.AlignObjects();
        EXPECT_EQ(object->GetPos(), Point(10 + c.dx, 10 + c.dy, 0));
        object->Delete();
        delete object;
    }
}

TEST_F(PageEditingTest, PastedTextWrapsOnlyWhenAsWideAsThePane)
{
    // The pane is 800 pixels wide at one unit per pixel: wrapping starts at 790.
    page.GetScale()->scale = 1;
    page.SetInternRect({0, 0, 5000, 5000});
    struct Case {
        double width;
        double wrap;
    };
    for (const Case& c : {Case{500, 0}, Case{789, 0}, Case{790, 790}, Case{2000, 790}}) {
        SCOPED_TRACE(c.width);
        captions->width = c.width;
        page.PasteText("Text", nullptr, Point(2500, 2500, 0));
        auto* caption = static_cast<TestText*>(page.Texts().back());
        EXPECT_DOUBLE_EQ(caption->wrapWidth, c.wrap);
        EXPECT_EQ(caption->GetText(), "Text");
    }
    EXPECT_EQ(captions->conversions, 4);
}

TEST_F(PageEditingTest, TextPastedNearThePageEdgeStaysOnThePage)
{
    page.GetScale()->scale = 1;
    page.SetInternRect({0, 0, 1000, 1000});
    captions->width = 300;
    captions->height = 100;
    page.PasteText("Edge", nullptr, Point(990, 500, 0));
    auto* caption = static_cast<TestText*>(page.Texts().back());
    // The box (0, 0, 100, 300) ends at the page's right edge: moved by (700, 450).
    EXPECT_EQ(caption->GetPos(), Point(700, 450, 0));
}

TEST_F(PageEditingTest, TheDropPointIsThePaneCentreWithoutADrag)
{
    document.drawingPane = {0, 0, 301, 401};
    const DocScale& scale = *page.GetScale();
    EXPECT_EQ(page.GetDropPoint(), Point(scale.CurToInternXCoord(200), scale.CurToInternYCoord(150), 0));
}

TEST_F(PageEditingTest, ANullSpectrumPastesNothing)
{
    const std::size_t before = page.GetObjects().size();
    page.PasteSpectrum(nullptr, 4);
    EXPECT_EQ(page.GetObjects().size(), before);
    EXPECT_EQ(services.platform->beeps, 0);
}

TEST_F(PageEditingTest, EnteringAndLeavingTools)
{
    page.EnterTool(static_cast<ToolID>(38));
    EXPECT_EQ(captions->nicknameLoads, 1);
    page.EnterTool(static_cast<ToolID>(13));
    page.ExitTool(static_cast<ToolID>(13));
    EXPECT_EQ(mapping->calls, (std::vector<std::string>{"enter", "exit"}));
    // Other tools change nothing.
    page.EnterTool(static_cast<ToolID>(3));
    page.ExitTool(static_cast<ToolID>(3));
    EXPECT_EQ(mapping->calls.size(), 2u);
    EXPECT_EQ(captions->nicknameLoads, 1);
}

}  // namespace
