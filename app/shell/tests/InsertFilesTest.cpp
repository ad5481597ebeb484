// Inserting files into a document and choosing a plate's custom picture: the chosen files' contents
// become new, selected objects of the target; the target's own file inserts a copy of itself; a
// file that cannot be opened is skipped without an alert when a later one succeeds.
#include "OpenDialog.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CwFile.h"
#include "PlatformTestSupport.h"
#include "ZvBioObjectService.h"
#include "ZvDocumentIOService.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"

#include "compatAlerts.h"
#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using compat::FourCC;
using testbed::TestDocument;

// Opens files into documents without windows (two pages down, its own page rectangle) and makes
// the fresh window of a copy; "bad.mol" cannot be opened.
class InsertView : public testbed::TestView {
public:
    short App_OpenDocument(Document** document, CwFile* file, int view, std::uint32_t type) override
    {
        // Recorded before the outcome is known, so a file that fails to open is listed here as
        // well.
        opened.push_back({file->GetName(), view, type});
        *document = nullptr;
        if (file->GetName() == "bad.mol")
            return -39;
        documents.push_back(std::make_unique<TestDocument>());
        documents.back()->NewPage();
        // The insert is expected to leave the target with two pages down too, which the first test
        // checks.
        documents.back()->SetPagesDown(2);
        documents.back()->SetPageRect({0, 0, 2000, 1000});
        *document = documents.back().get();
        return 0;
    }
    std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>*, short kind, int view,
                              std::uint32_t) override
    {
        // Keeps the window kind and view, so a test can tell how a copy was made. A window made
        // here never appears in opened.
        windows.emplace_back(kind, view);
        documents.push_back(std::make_unique<TestDocument>());
        documents.back()->NewPage();
        *out = documents.back().get();
        return 0;
    }
    std::int16_t CloseDocWindow(Document* document) override
    {
        // Closing is only noted. The document stays alive in documents, so the recorded pointer
        // can still be compared afterwards.
        closed.push_back(document);
        return 0;
    }
    bool WillFitToWindow(const Document&) override { return false; }
    struct Opened {
        std::string name;
        int view;
        std::uint32_t type;
    };
    std::vector<Opened> opened;
    std::vector<std::pair<short, int>> windows;
    std::vector<Document*> closed;
    // Owns each document handed out, for as long as the view lives. Holding them by unique_ptr
    // keeps their addresses fixed when the vector grows, which the raw pointers given to the
    // callers depend on.
    std::vector<std::unique_ptr<TestDocument>> documents;
};

// Each read of an insert adds one object to the page, as the exchange reader would.
class InsertReader : public testbed::TestDocumentIO {
public:
    void ReadZVX(Page& page, const ZVXDocument&, int readType, int preference, std::map<std::int32_t, ZVObject*>*,
                 const qk::PointTemplate3D<double>&) override
    {
        reads.push_back({&page, readType, preference});
        // Only reads of type 1, those into the target, add an object. A read of type 0, which
        // fills a copy, is recorded and adds nothing, so the number of new objects equals the
        // number of inserts.
        if (readType == 1)
            page.GetDocument()->NewObjects().insert(testbed::Make<testbed::TestObject>(page));
    }
    struct Read {
        Page* page;
        int readType;
        int preference;
    };
    std::vector<Read> reads;
};

// Centring moves the inserted objects; each move is recorded.
class MovingTools : public testbed::TestTools {
public:
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        // Stores the size of the set at the time of the call, because the set of new objects goes
        // on growing with each file.
        moves.push_back({objects.size(), dx, dy});
    }
    struct Move {
        std::size_t objects;
        double dx, dy;
    };
    std::vector<Move> moves;
};

// The exchange writer asks each font's name and character set.
class PlainFonts : public testbed::TestTextLayout {
public:
    // The same answer for each font number, so the writer gets a name whatever fonts a document
    // uses.
    std::string FontIDToName(short) override { return "Helvetica"; }
    int FontGetCharSet(short) override { return 0; }
};

// Sets up a target document with one page and a file of its own, and puts recording services into
// the slots that opening and inserting go through. Each test queues a dialog reply, calls the
// code, and then reads what the services recorded.
class InsertFilesTest : public ::testing::Test {
protected:
    InsertFilesTest()
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
        compat::UseHeadlessBackend();
        // The list of shown alerts is shared by all tests, and one of them expects it to be empty.
        compat::ClearShownAlerts();
        // The content does not matter: InsertView chooses what to do by file name, and
        // InsertReader never looks at the data.
        for (const char* name : {"one.zvx", "bad.mol", "three.mol", "picture.png"})
            platformtest::WriteFile(folder / name, "x");
        own.SetFullPathName(Path("own.zvx"));
        platformtest::WriteFile(folder / "own.zvx", "x");
        target.SetCurFile(own);
        // With its current file set and its place in the global list, the target counts as an open
        // document, which the test with own.zvx depends on.
        gDocumentList.insert(&target);
    }
    ~InsertFilesTest() override
    {
        // The list holds a plain pointer to a member of this fixture, so it has to be taken out
        // before the member is destroyed.
        gDocumentList.erase(&target);
        // The pop-up choice is global as well and would otherwise carry over into the next test.
        OpenPopupMenuSelect(1, {FourCC("****"), FourCC("ZVTS")});
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    // Declared before the slots below, so it is built before them and destroyed after them, while
    // they replace single services.
    testbed::TestServices services;
    testbed::ScopedService<ZvTextLayoutService> fonts{ZvServices::TextLayout(), std::make_shared<PlainFonts>()};
    // A second reference beside the one in the slot, through which the tests read the recorded
    // calls. view and io follow the same pattern.
    std::shared_ptr<MovingTools> tools = std::make_shared<MovingTools>();
    testbed::ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    std::shared_ptr<InsertView> view = std::make_shared<InsertView>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<InsertReader> io = std::make_shared<InsertReader>();
    testbed::ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), io};
    platformtest::TempFolder folder{"insertfiles"};
    CwFile own;
    TestDocument target;
    // Refers to a page of target, so it must be declared after it.
    Page& page = target.NewPage();
};

TEST_F(InsertFilesTest, ChosenFilesBecomeSelectedObjectsAndAnUnreadableOneIsSkippedSilently)
{
    // The pop-up of list 1 at index 0 is all files: each file is opened with type 0.
    const FinderFileType lastOpened = GetLastOpenType(false);
    // The reply holds whether the dialog was accepted, the chosen paths, and the index of the
    // chosen type. The bad file sits in the middle, so a good one follows it.
    compat::PushOpenDialogReply({true, {Path("one.zvx"), Path("bad.mol"), Path("three.mol")}, 0});
    EXPECT_EQ(DoOpen(&target, true), 0);

    ASSERT_EQ(view->opened.size(), 3u);
    for (const auto& opened : view->opened) {
        EXPECT_EQ(opened.view, 2) << opened.name;  // no window shown
        EXPECT_EQ(opened.type, 0u) << opened.name;
    }
    // Three files were tried and two were read: nothing is read for bad.mol.
    ASSERT_EQ(io->reads.size(), 2u);
    for (const auto& read : io->reads) {
        EXPECT_EQ(read.page, &page);
        EXPECT_EQ(read.readType, 1);
        EXPECT_EQ(read.preference, 0);
    }
    EXPECT_EQ(view->closed.size(), 2u);  // each opened document goes again
    EXPECT_EQ(target.NewObjects().size(), 2u);
    for (ZVObject* object : target.NewObjects())
        EXPECT_TRUE(object->IsAnythingLassoed());
    EXPECT_EQ(target.GetPagesDown(), 2);
    ASSERT_EQ(tools->moves.size(), 2u);  // centred on the visible page after each file
    // After the second file the move covers both new objects, the one from the first file
    // included.
    EXPECT_EQ(tools->moves[1].objects, 2u);
    EXPECT_TRUE(compat::ShownAlerts().empty()) << "the last file succeeded";
    // The flag selects one of two memories, true for inserting and false for plain opening. The
    // second has to be unchanged from the value taken at the start.
    EXPECT_EQ(GetLastOpenType(true), FourCC("****"));
    EXPECT_EQ(GetLastOpenType(false), lastOpened) << "inserting keeps its own memory";
}

TEST_F(InsertFilesTest, TheTargetsOwnFileInsertsACopyOfItsContent)
{
    compat::PushOpenDialogReply({true, {Path("own.zvx")}, 0});
    EXPECT_EQ(DoOpen(&target, true), 0);
    EXPECT_TRUE(view->opened.empty()) << "the open document is copied, not opened again";
    // One fresh window, made with view 2, the same view that files opened for inserting get.
    EXPECT_EQ(view->windows, (std::vector<std::pair<short, int>>{{12, 2}}));
    // The copy takes two steps: the target is read whole into the document of the fresh window,
    // and that document is then read into the target's page like any other inserted file.
    ASSERT_EQ(io->reads.size(), 2u);
    EXPECT_EQ(io->reads[0].readType, 0);  // the copy takes the whole document
    EXPECT_EQ(io->reads[0].preference, 1);
    EXPECT_NE(io->reads[0].page, &page);
    EXPECT_EQ(io->reads[1].page, &page);  // then the copy goes into the target
    EXPECT_EQ(io->reads[1].readType, 1);
    ASSERT_EQ(view->closed.size(), 1u);
    // Nothing was opened, so the first document the view made is the copy, and it is closed once
    // its content is in.
    EXPECT_EQ(view->closed[0], view->documents[0].get());
    // One object and not two, since the read of type 0 that filled the copy adds none.
    EXPECT_EQ(target.NewObjects().size(), 1u);
}

class CustomPictures : public ZvBioObjectService {
public:
    void LoadCustomPictFromFile(Page& page, CwFile& file, const std::vector<PlateItemBase*>& items) override
    {
        // Name, type and item count are copied out, so the record does not depend on the file
        // object or the vector after the call.
        loads.push_back({&page, file.GetName(), file.type, items.size()});
    }
    struct Load {
        Page* page;
        std::string name;
        std::uint32_t type;
        std::size_t items;
    };
    std::vector<Load> loads;
};

TEST_F(InsertFilesTest, TheFirstChosenPictureGoesToThePlateItemsAndItsTypeIsRemembered)
{
    auto pictures = std::make_shared<CustomPictures>();
    testbed::ScopedService<ZvBioObjectService> slot{ZvServices::BioObjects(), pictures};
    // Null items are enough here, because the recording service takes only their number.
    std::vector<PlateItemBase*> items(2, nullptr);

    // A cancelled dialog must not reach the service at all.
    compat::PushOpenDialogReply({false, {}, 0});
    DoGetPlateItemsCustomPict(page, items);
    EXPECT_TRUE(pictures->loads.empty()) << "cancelled";

    const auto types = GetOpenTypeList(3);
    // The reply below picks index 1, so the list needs at least two entries before types[1] is
    // read.
    ASSERT_GE(types.size(), 2u);
    // Two files are chosen and only the first is loaded. Its type comes from the index in the
    // reply, entry 1 of the list, and the same type is what is remembered afterwards.
    compat::PushOpenDialogReply({true, {Path("picture.png"), Path("one.zvx")}, 1});
    DoGetPlateItemsCustomPict(page, items);
    ASSERT_EQ(pictures->loads.size(), 1u);
    EXPECT_EQ(pictures->loads[0].name, "picture.png");
    EXPECT_EQ(pictures->loads[0].type, types[1].first);
    EXPECT_EQ(pictures->loads[0].items, 2u);
    EXPECT_EQ(GetLastCustomPictType(), types[1].first);
}

}  // namespace
