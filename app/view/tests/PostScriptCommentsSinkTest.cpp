// The PostScript that a picture carries as comments: the marker line above the drawing, one
// begin comment per entry, the prolog with or without the procedure sets, no comment for an
// empty text, and the clipboard task's sink following "putPostScript".

#include "PostScriptCommentsSink.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "DrawTask.h"

#include "compatResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace testbed;

// Keeps the text of each PostScript comment besides the recorded operations.
class CommentPort : public RecordingPort {
public:
    // The base class still records the operation. The data is copied by its given size, without
    // relying on a terminating zero, and only comments of the text kind add to the text; begin and
    // end markers show up in the kinds alone.
    void InsertPictureComment(short kind, short size, const void* data) override
    {
        RecordingPort::InsertPictureComment(kind, size, data);
        kinds.push_back(kind);
        if (kind == PostScriptCommentsSink::kPostScriptHandle)
            text += std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
    }
    std::vector<short> kinds;
    std::string text;
};

// Closing the scratch document of a finished clipboard task.
class ClosingView : public TestView {
public:
    std::int16_t CloseDocWindow(Document*) override { return 0; }
};

struct CommentsSink : ::testing::Test {
    CommentsSink()
    {
        // The function-local static opens the resource file once per process, although the fixture
        // is built anew for each test.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
    }
    TestServices services;
    CommentPort port;
    PostScriptCommentsSink sink{port};
};

TEST_F(CommentsSink, EachEntryMarksTheDrawingOnceAboveItsRectangle)
{
    // The marker lies q above the rectangle's top and is q long, starting at its left edge. For
    // the rectangle with top 100 and left 50, q = 20 gives (50, 80) to (70, 80), and q = 24 gives
    // (50, 76) to (74, 76).
    for (const auto& [pen, q] : {std::pair{3, 20L}, {12, 24L}}) {
        // A fresh port and sink hide the fixture's own, so the counts start at zero for each pen.
        CommentPort port;
        port.penSize = pen;
        PostScriptCommentsSink sink(port);
        sink.SetDrawRect({100, 50, 300, 400});
        sink.PSEnter();
        // The nested entry must not open a second block; only one begin comment may appear.
        sink.PSEnter();
        EXPECT_EQ(std::count(port.kinds.begin(), port.kinds.end(), PostScriptCommentsSink::kPostScriptBeginNoSave), 1);
        // The search runs backwards, so it finds the line drawn last.
        const auto line =
            std::find_if(port.ops.rbegin(), port.ops.rend(), [](const auto& op) { return op.name == "line"; });
        ASSERT_NE(line, port.ops.rend());
        const double top = 100.0 - static_cast<double>(q);
        EXPECT_EQ(line->values, (std::vector<double>{50, top, 50.0 + static_cast<double>(q), top})) << "pen " << pen;
        sink.PSExit();
        // Only the exit that matches the outermost entry closes the block, hence a single end
        // comment, and it comes last.
        sink.PSExit();
        EXPECT_NE(port.text.find("divizeve30 begin gs SM"), std::string::npos);
        EXPECT_EQ(port.kinds.back(), PostScriptCommentsSink::kPostScriptEnd);
        EXPECT_EQ(std::count(port.kinds.begin(), port.kinds.end(), PostScriptCommentsSink::kPostScriptEnd), 1);
    }
}

TEST_F(CommentsSink, TheProcedureSetsComeOnlyWithPutPSHeader)
{
    // The sink already exists when the preference is set, so the value counts when the procedures
    // are written, not when the sink is made.
    services.preferences->values["putPSHeader"] = ZVVariant(false);
    sink.PSProcs();
    sink.Flush();
    EXPECT_EQ(port.text.find("divizeve30"), std::string::npos) << port.text;
    // The setup section is written either way; the preference governs only the procedure sets.
    EXPECT_NE(port.text.find("%%BeginSetup"), std::string::npos);
    EXPECT_NE(port.text.find("%%EndSetup"), std::string::npos);

    // A second port keeps this text apart from the output without procedures.
    CommentPort withHeader;
    PostScriptCommentsSink full(withHeader);
    services.preferences->values["putPSHeader"] = ZVVariant(true);
    full.PSProcs();
    full.Flush();
    EXPECT_NE(withHeader.text.find("/fT "), std::string::npos) << "the font procedures";
    EXPECT_NE(withHeader.text.find("%%EndProcSet"), std::string::npos);
}

TEST_F(CommentsSink, AnEmptyTextSendsNoComment)
{
    sink.SendBuffer("");
    EXPECT_TRUE(port.kinds.empty());
    sink.SendBuffer("0 0 moveto");
    // Text sent directly goes out as one comment, with no begin or end marker around it.
    EXPECT_EQ(port.kinds, std::vector<short>{PostScriptCommentsSink::kPostScriptHandle});
}

TEST_F(CommentsSink, TheClipboardTaskHasTheSinkOnlyWithPutPostScript)
{
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<ClosingView>()};
    TestDocument scratch;
    Page& page = scratch.NewPage();
    CommentPort pagePort;
    scratch.SetPort(&pagePort);
    for (bool put : {false, true}) {
        services.preferences->values["putPostScript"] = ZVVariant(put);
        DrawStatusRecMac::Create(page.AllObjects(), {0, 0, 1000, 1000}, nullptr, nullptr, &page);
        const auto task = DrawStatusRecMac::Queued()->GetPostScriptSink();
        // The cast gives null both for no sink and for a sink of another type, so the false case
        // accepts either.
        EXPECT_EQ(dynamic_cast<PostScriptCommentsSink*>(task.get()) != nullptr, put);
    }
    // The task is done with its page before the page goes.
    DrawStatusRecMac::Queued()->PutAllOnClipboard(0);
    // The port is declared after the document and is therefore destroyed first; detaching it keeps
    // the document from holding a dangling pointer.
    scratch.SetPort(nullptr);
}

}  // namespace
