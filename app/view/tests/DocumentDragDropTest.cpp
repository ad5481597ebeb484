// System drag and drop of a document window's lassoed objects, headless: a drop in the same
// window moves them by the drag, a drop outside every window leaves them, and the drag offers the
// objects' exchange form to other windows.

#include "DocumentWindowKit.h"
#include "InputTestKit.h"
#include "PasteTestKit.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "DocumentDragDrop.h"
#include "DocumentFiles.h"
#include "DragTrackers.h"
#include "FileTypeServices.h"
#include "ZVXWriter.h"
#include "ZvFileTypeService.h"
#include "ZvSelectionService.h"
#include "ZvToolService.h"

#include "compatDrag.h"
#include "compatHeadless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace testbed;

using inputkit::Movable;

// Dropped structures are read with the document's settings kept, where the reader puts them.
class DropView : public windowkit::WindowView {
public:
    bool SetDocSetting(Document&, const DocSettings&, const std::string&, CwPrint*, int,
                       const qk::RectTemplate<double>*) override
    {
        return true;
    }
    bool WillFitToWindow(const Document&) override { return false; }
    // Leaves dropped objects where they are. A shift back onto the page would spoil the positions
    // that the tests work out from the drop point.
    void MaybeRepositionOffpageObjects(Document&, const ZvSelection&, bool, bool) override { }
    void LassoNewObjects(Document&) override { }
};

class DocumentDragDrop : public ::testing::Test {
protected:
    DocumentDragDrop()
    {
        DocSettings settings;
        SetDefaultSettings(&settings);
        const qk::RectTemplate<short> frame{40, 40, 540, 740};
        NewDocWindow(&document, &frame, kDocumentWindowKind, kDocViewNormal, settings, 0);
        // The view answers for the drawing pane, so it has to be given the real content area once
        // the window exists. Drop points are turned into page positions within that pane.
        view->drawingPane = document->GetContentArea();
        window = document->GetWindow();
        window->Show();
        page = document->GetMainPage();
        object = Make<Movable>(*page);
        const DocScale& scale = *page->GetScale();
        // The object covers pixels 100 to 150 both ways, so a drag that starts at 120, 120 begins
        // on it. Its size goes through the page's scale and stays right if the default scale
        // changes.
        object->bounds = scale.CurToInternRect({100, 100, 150, 150});
        object->position = {object->bounds.left, object->bounds.top, 0};
        // A drag of kDragObjects takes what is lassoed; without this there would be nothing to
        // move.
        object->SetLassoed(true);
    }
    // Closes the window in the destructor's body, while the service slots, which are members, are
    // still installed.
    ~DocumentDragDrop() override { CloseDocWindow(document); }
    // Drag paths are in screen coordinates, but drags start from a point within the window. This
    // converts the second kind to the first.
    compat::Point Global(long x, long y) const
    {
        const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
        return {static_cast<std::int16_t>(content.left + x), static_cast<std::int16_t>(content.top + y)};
    }
    double Units(long pixels) const { return pixels * page->GetScale()->scale; }

    // Stays the first member, so the headless backend is active before the services, the fonts and
    // the window are made.
    compat::Headless& headless = compat::UseHeadlessBackend();
    TestServices services;
    windowkit::RealTextServices fonts;
    std::shared_ptr<windowkit::WindowView> view = std::make_shared<DropView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), std::make_shared<inputkit::MoveTools>()};
    Document* document = nullptr;
    compat::Window* window = nullptr;
    Page* page = nullptr;
    Movable* object = nullptr;
};

TEST_F(DocumentDragDrop, ADropInTheSameWindowMovesTheObjectsByTheDrag)
{
    const double x = object->position.x;
    const double y = object->position.y;
    // Only the end of the path counts: from 120, 120 to 200, 180 is 80 pixels right and 60 down.
    // The two points on the way must add nothing.
    headless.PushDragPath({{Global(130, 130), Global(170, 160), Global(200, 180)}});
    EXPECT_EQ(DoDragDrop(*page, kDragObjects, {120, 120, 0}, false), nullptr);
    EXPECT_DOUBLE_EQ(object->position.x, x + Units(80));
    EXPECT_DOUBLE_EQ(object->position.y, y + Units(60));
    // The move is recorded as an undo step under label 203, which the next test uses to show that
    // no move took place.
    EXPECT_EQ(document->UndoLabel(), 203);
}

TEST_F(DocumentDragDrop, ADropOutsideEveryWindowLeavesTheObjects)
{
    const double x = object->position.x;
    // The last point is already a screen position and lies outside the window, where no other
    // window stands.
    headless.PushDragPath({{Global(130, 130), Global(800, 130), {1200, 900}}});
    DoDragDrop(*page, kDragObjects, {120, 120, 0}, false);
    EXPECT_DOUBLE_EQ(object->position.x, x);
    EXPECT_NE(document->UndoLabel(), 203);
}

TEST_F(DocumentDragDrop, AnotherWindowIsOfferedTheObjectsAndTheirTitle)
{
    compat::WindowRef other =
        compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 800, 300, 1000});
    other->Show();
    std::vector<compat::FlavorType> offered;
    // The handler stands for the receiving window and notes the forms on offer. It fills a local
    // list by reference, so the window is disposed of before the test ends.
    compat::InstallReceiveHandler(
        [&offered](compat::WindowRef, compat::DragRef drag) {
            std::uint16_t count = 0;
            compat::CountDragItemFlavors(drag, 1, count);
            // Drag items and their flavours are numbered from 1, hence the start at 1 and the
            // inclusive end.
            for (std::uint16_t f = 1; f <= count; ++f) {
                compat::FlavorType type = 0;
                compat::GetFlavorType(drag, 1, f, type);
                offered.push_back(type);
            }
            return compat::noErr;
        },
        other);
    const double x = object->position.x;
    // The point 900, 200 falls inside the other window, which spans 800 to 1000 across and 100 to
    // 300 down.
    headless.PushDragPath({{Global(130, 130), {900, 200}}});
    // Starts as true so that the false below can only come from Drag_DoDrag.
    bool inside = true;
    EXPECT_EQ(Drag_DoDrag(document->GetPort(), {120, 120, 0}, kDragObjects, nullptr, nullptr, &inside), 0);
    EXPECT_FALSE(inside);
    // The order is part of the check, since a receiver may take the first form that it
    // understands.
    EXPECT_EQ(offered,
              (std::vector<compat::FlavorType>{compat::FourCC("PDF "), compat::FourCC("STRU"), compat::FourCC("ZVIF"),
                                               compat::FourCC("ucln")}));
    EXPECT_DOUBLE_EQ(object->position.x, x);
    compat::DisposeWindow(other);
}

TEST_F(DocumentDragDrop, AnotherProgramsPDFDropsAsTheStructureItCarries)
{
    // The slot is emptied first and filled by InstallFileTypeServices, so the real file type
    // services are in use for this test only.
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    InstallFileTypeServices();
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<MovingTools>()};
    TestDocument source;
    Page& drawn = source.NewPage();
    ZVAtom* left = drawn.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* right = drawn.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
    drawn.MakeZVBond(left, right, 1, 1, -1, -1, -1);
    // The PDF is made from a separate document, so the two atoms and the bond can reach the
    // window's page only by being read back out of it.
    const std::string pdf = ZvServices::FileTypes()->MakeClipboardPDF(drawn.AllObjects(), true);
    ASSERT_FALSE(pdf.empty());
    // A picture the program did not draw stands aside for the PDF.
    const compat::Headless::DragItemFlavours item{{compat::FourCC("PICT"), std::string(40, '\0')},
                                                  {compat::FourCC("PDF "), pdf}};
    // The picture comes first in the item, yet the PDF is the one used: the page ends up with the
    // atoms and the bond.
    EXPECT_EQ(headless.DropFromOutside({item}, {Global(300, 300)}), compat::noErr);
    EXPECT_EQ(page->AllObjects().RefreshCachedAtoms().size(), 2u);
    EXPECT_EQ(page->AllObjects().RefreshCachedBonds().size(), 1u);
}

// Files dropped from the desktop: the document that the view opens for one (without a window)
// and what it closes again.
class FileDropView : public DropView {
public:
    // Opens nothing. It hands out the document the test has prepared, or an error when there is
    // none, and notes the view type asked for.
    short App_OpenDocument(Document** out, CwFile*, int viewType, std::uint32_t) override
    {
        openedViewTypes.push_back(viewType);
        *out = opened;
        return opened ? 0 : -39;
    }
    std::int16_t CloseDocWindow(Document* document) override
    {
        // Only notes the request, because the document handed out is a member of the fixture and
        // is destroyed with it.
        closed.push_back(document);
        return 0;
    }
    Document* opened = nullptr;
    std::vector<int> openedViewTypes;
    std::vector<Document*> closed;
};

// A drop that adds nothing leaves no undo step.
class DropUndo : public TestSelections {
public:
    void CancelSavedUndo(Document&) override { }
};

class FileDrop : public DocumentDragDrop {
protected:
    FileDrop()
    {
        // The test bed's fragments keep fixed bounds where the program's enclose their atoms: here
        // they have none, so the drawing's rectangle is that of its atoms and bonds.
        services.factories->onMade = [](ZVObject& made) {
            if (auto* fragment = dynamic_cast<TestFragment*>(&made))
                fragment->bounds = {NAN, NAN, NAN, NAN};
        };
        ZVAtom* left = drawn.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
        ZVAtom* right = drawn.MakeZVAtom(ZVObject::Point(600, -300, 0), nullptr, -1);
        drawn.MakeZVBond(left, right, 1, 1, -1, -1, -1);
        // The stream is a temporary, so the file is written and closed within this statement. Its
        // content does not matter, as the view hands out the prepared document and never reads the
        // path.
        std::ofstream(path) << "x";
        file.SetFullPathName(path);
    }
    ~FileDrop() override { std::filesystem::remove(path); }

    std::shared_ptr<FileDropView> files = std::make_shared<FileDropView>();
    ScopedService<ZvViewService> fileViewSlot{ZvServices::View(), files};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvSelectionService> undo{ZvServices::Selection(), std::make_shared<DropUndo>()};
    TestDocument source;
    // A reference into source, so it must stay declared after it.
    Page& drawn = source.NewPage();
    // The process number keeps test runs going on at the same time from writing and removing each
    // other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tolvarine-dropped-" + std::to_string(::getpid()) + ".zvx"))
            .string();
    CwFile file;
};

TEST_F(FileDrop, AFileFromTheDesktopInsertsItsDrawingCentredOnTheDropPointAndIsClosedAgain)
{
    files->opened = &source;
    // The files pass over 200, 220 and are let go at 300, 260. The centre of the inserted drawing
    // is compared with the second point.
    EXPECT_EQ(headless.DropFilesFromOutside({path}, {Global(200, 220), Global(300, 260)}), compat::noErr);
    EXPECT_EQ(files->openedViewTypes, (std::vector<int>{2}));  // without a window
    EXPECT_EQ(files->closed, (std::vector<Document*>{&source}));
    ASSERT_EQ(page->AllObjects().RefreshCachedAtoms().size(), 2u);
    EXPECT_EQ(page->AllObjects().RefreshCachedBonds().size(), 1u);
    // The rectangle covers only what the drop added, so objects that were on the page before, such
    // as the fixture's own, do not shift the centre.
    const auto r = document->NewObjects().GetRect();
    const DocScale& scale = *page->GetScale();
    EXPECT_NEAR((r.left + r.right) / 2, scale.CurToInternXCoord(300), 1e-6);
    EXPECT_NEAR((r.top + r.bottom) / 2, scale.CurToInternYCoord(260), 1e-6);
    EXPECT_EQ(drawn.AllObjects().RefreshCachedAtoms().size(), 2u) << "the file's own drawing is untouched";
}

TEST_F(FileDrop, AnOpenFileStaysOpenAndTheDocumentsOwnFileAddsNothing)
{
    source.SetCurFile(file);
    // Being in the list with this file is what makes source count as open. The drop then reads it
    // directly, so no document is opened and none is closed.
    gDocumentList.insert(&source);
    EXPECT_EQ(headless.DropFilesFromOutside({path}, {Global(300, 260)}), compat::noErr);
    // The list holds plain pointers and outlives the test, so source has to leave it before the
    // fixture is destroyed.
    gDocumentList.erase(&source);
    EXPECT_TRUE(files->openedViewTypes.empty());
    EXPECT_TRUE(files->closed.empty());
    EXPECT_EQ(page->AllObjects().RefreshCachedAtoms().size(), 2u);

    const std::size_t objects = page->GetObjects().size();
    // Now the target document itself carries the dropped file. Inserting a drawing into itself is
    // refused, so the number of objects stays the same.
    document->SetCurFile(file);
    EXPECT_EQ(headless.DropFilesFromOutside({path}, {Global(300, 260)}), compat::noErr);
    EXPECT_EQ(page->GetObjects().size(), objects);
}

}  // namespace
