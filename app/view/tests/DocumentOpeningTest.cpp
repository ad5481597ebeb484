// Opening files as documents, reverting, window activation, placing windows from saved
// information, the window manager's close, and the template pictures.

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "WindowUtilities.h"

#include "CwFile.h"
#include "CwPict.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentActivation.h"
#include "DocumentFiles.h"
#include "DocumentOpening.h"
#include "DocumentWindowLife.h"
#include "DocumentWindowShell.h"
#include "Page.h"
#include "TemplatePane.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"

#include "compatEvents.h"
#include "compatHeadless.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testbed;

constexpr std::uint32_t kZVTS = 0x5A565453;  // 'ZVTS'
constexpr std::uint32_t kStationery = 0x73565453;  // 'sVTS'

// Reads a file by making it the document's current file; the test decides the status and sees
// which windows were visible while it read.
class OpeningIO : public TestDocumentIO {
public:
    // Depending on the test, a read succeeds, returns an error status or throws. It is recorded
    // before any of these, so reads counts attempts and not successes.
    std::int16_t ZVOpenFile(Document& document, CwFile& file, bool keepName, std::uint32_t type, bool) override
    {
        reads.push_back({file.GetName(), type, keepName});
        if (missing)
            throw MissingService("reading", "the read");
        // Counted here because a window hidden for the read may be shown again or closed by the
        // time App_OpenDocument returns.
        visibleDuringRead = 0;
        for (compat::Window* window : compat::GetWindowList())
            if (window->IsVisible())
                ++visibleDuringRead;
        // Only a successful read gives the document a current file. After a failure it has none,
        // as with a file that could not be read.
        if (status == 0)
            document.SetCurFile(file);
        return status;
    }
    struct Read {
        std::string name;
        std::uint32_t type;
        bool keepName;
    };
    std::vector<Read> reads;
    std::int16_t status = 0;
    bool missing = false;
    // Stays at -1 until a read gets as far as counting, so 0 means that a read really ran with no
    // window visible.
    int visibleDuringRead = -1;
};

class OpeningView : public windowkit::WindowView {
public:
    std::int16_t CheckValidPrinter() override { return printer; }
    void MyPrReportError(std::int16_t status) override { printerReports.push_back(status); }
    void UpdateObjectHit(Document&, ZVObject* object, bool, bool) override { hovered.push_back(object); }
    std::int16_t printer = 0;
    std::vector<std::int16_t> printerReports;
    std::vector<ZVObject*> hovered;
};

class RevertShell : public TestShell {
public:
    std::int16_t DoRevertAlert(Document& document) override
    {
        reverted.push_back(&document);
        return item;
    }
    int AskToSaveDocument(Document&, int) override
    {
        ++questions;
        return 2;  // cancel
    }
    std::vector<Document*> reverted;
    // The answer DoRevertAlert gives: 1 lets the revert go ahead, and 2 makes DoRevert return
    // kUserCanceled.
    std::int16_t item = 1;
    int questions = 0;
};

class DocumentOpening : public ::testing::Test {
protected:
    DocumentOpening()
    {
        // A static local runs its initializer once per process, so the resource file is opened a
        // single time although each test builds a new fixture.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        compat::UseHeadlessBackend();
        SetDefaultSettings(&settings);
        ForgetLastStationeryPad();
        std::filesystem::create_directories(folder);
        InstallModelServices();
    }
    ~DocumentOpening() override
    {
        // Works on a copy because closing a document takes it out of gDocumentList, which would
        // upset a loop over the set itself. The closing happens here, while the fake services are
        // still installed.
        const std::set<Document*> open = gDocumentList;
        for (Document* document : open)
            CloseDocWindow(document);
        std::filesystem::remove_all(folder);
        // Put back last, after the documents that were made with the test's own model service have
        // been closed.
        ZvServices::Model().Install(model);
    }

    // Creates a real one-byte file, so the path exists on disk, and returns a file object for it.
    // The type field is left for the caller to set where it matters.
    CwFile FileNamed(const std::string& name)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path) << "x";
        CwFile file;
        file.SetFullPathName(path.string());
        return file;
    }
    Document* NewShownDocument()
    {
        Document* document = nullptr;
        // A non-void function cannot use the ASSERT macros, since they return without a value, so
        // a failure is only recorded here.
        EXPECT_EQ(NewDocWindow(&document, nullptr, kDocumentWindowKind, kDocViewNormal, settings, 0), 0);
        document->GetWindow()->Show();
        return document;
    }

    TestServices services;
    // Installing null empties the slot and hands back the service that was there. Members are
    // initialized before the constructor's body, so InstallModelServices finds the slot already
    // empty.
    std::shared_ptr<ZvModelService> model = ZvServices::Model().Install(nullptr);
    std::shared_ptr<OpeningView> view = std::make_shared<OpeningView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<OpeningIO> io = std::make_shared<OpeningIO>();
    ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), io};
    std::shared_ptr<RevertShell> shell = std::make_shared<RevertShell>();
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    DocSettings settings;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tolvarine-opening-" + std::to_string(::getpid()));
};

TEST_F(DocumentOpening, SVGPictureIsRefusedWhateverItsType)
{
    CwFile picture = FileNamed("picture.SVG");
    // A dummy non-null value that is never dereferenced. It shows that the refusal itself sets the
    // result to null.
    Document* out = reinterpret_cast<Document*>(1);
    EXPECT_EQ(App_OpenDocument(&out, &picture, kDocViewNormal, kZVTS), kErrSVGPicture);
    EXPECT_EQ(out, nullptr);
    // Here the name looks harmless and the type gives it away; above it was the upper-case
    // extension despite a native type. Either sign is enough.
    CwFile typed = FileNamed("drawing.zvx");
    EXPECT_EQ(App_OpenDocument(&out, &typed, kDocViewNormal, 0x53564720), kErrSVGPicture);  // 'SVG '
    // The refusal comes before a document is left in the list and before any read is tried.
    EXPECT_TRUE(gDocumentList.empty());
    EXPECT_TRUE(io->reads.empty());
}

TEST_F(DocumentOpening, OpenedFileShowsInAFrontWindowAndIsNotReadTwice)
{
    CwFile file = FileNamed("ethanol.zvx");
    Document* document = nullptr;
    ASSERT_EQ(App_OpenDocument(&document, &file, kDocViewNormal, kZVTS), 0);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(io->reads.size(), 1u);
    EXPECT_EQ(io->reads[0].type, kZVTS);
    EXPECT_FALSE(io->reads[0].keepName);
    EXPECT_TRUE(document->GetWindow()->IsVisible());
    EXPECT_EQ(compat::FrontNonFloatingWindow(), document->GetWindow());
    EXPECT_EQ(document->GetName(), "ethanol.zvx");

    // Opening it again brings the same document forward; modified, it offers to revert, and a
    // hidden open (view type 2) only hands the document back.
    Document* other = NewShownDocument();
    // Another window is put in front first, otherwise the check that opening brings this document
    // forward would pass without any change.
    compat::SelectWindow(other->GetWindow());
    // The modified flag is what makes the next open ask about reverting.
    document->SetModified();
    Document* again = nullptr;
    EXPECT_EQ(App_OpenDocument(&again, &file, kDocViewNormal, kZVTS), 0);
    EXPECT_EQ(again, document);
    EXPECT_EQ(compat::FrontNonFloatingWindow(), document->GetWindow());
    EXPECT_EQ(shell->reverted, std::vector<Document*>{document});
    // Again in front, this time to show that a hidden open leaves the window order alone and asks
    // no question.
    compat::SelectWindow(other->GetWindow());
    EXPECT_EQ(App_OpenDocument(&again, &file, kDocViewHidden, kZVTS), 0);
    EXPECT_EQ(again, document);
    EXPECT_EQ(compat::FrontNonFloatingWindow(), other->GetWindow());
    EXPECT_EQ(shell->reverted.size(), 1u);
    EXPECT_EQ(io->reads.size(), 1u);
}

TEST_F(DocumentOpening, LoneEmptyUntitledWindowIsReplacedOnlyWhenTheReadSucceeds)
{
    // Each row starts with one untitled window. Only a window that is alone, with a type other
    // than stationery, is hidden for the read, and only a successful read then closes it.
    const struct {
        const char* name;
        int otherWindows;  // shown documents besides the untitled one
        std::uint32_t type;
        std::int16_t readStatus;
        bool hiddenDuringRead, untitledStays;
    } cases[] = {
        {"replaced", 0, kZVTS, 0, true, false},
        {"read fails: shown again", 0, kZVTS, -39, true, true},
        {"two windows: nothing hidden", 1, kZVTS, 0, false, true},
        {"stationery never replaces it", 0, kStationery, 0, false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        Document* untitled = NewShownDocument();
        for (int i = 0; i < c.otherWindows; ++i)
            NewShownDocument();
        const std::size_t before = gDocumentList.size();
        io->status = c.readStatus;
        // The counter gives each row its own file name, so no row asks for a file that an earlier
        // row has opened.
        CwFile file = FileNamed("file" + std::to_string(n++) + ".zvx");
        Document* document = nullptr;
        const std::int16_t status = App_OpenDocument(&document, &file, kDocViewNormal, c.type);
        EXPECT_EQ(status, c.readStatus) << c.name;
        const int visibleBefore = 1 + c.otherWindows;
        // The new document's window is not visible yet during the read. The first row thus has 1
        // window before and 0 during it; the row with another window has 2 both times.
        EXPECT_EQ(io->visibleDuringRead, c.hiddenDuringRead ? visibleBefore - 1 : visibleBefore) << c.name;
        // Looks up the pointer's value only. When the untitled document was replaced the pointer
        // no longer refers to an object, so it may be followed only if the document stays.
        EXPECT_EQ(gDocumentList.count(untitled) == 1, c.untitledStays) << c.name;
        if (c.untitledStays) {
            EXPECT_TRUE(untitled->GetWindow()->IsVisible()) << c.name;
        }
        if (c.readStatus != 0) {
            EXPECT_EQ(document, nullptr) << c.name;
            EXPECT_EQ(gDocumentList.size(), before) << c.name << ": the half-made document is closed";
        }
        // The next row needs an empty list, because whether its untitled window is alone depends
        // on what is still open.
        const std::set<Document*> open = gDocumentList;
        for (Document* d : open)
            CloseDocWindow(d);
    }
}

TEST_F(DocumentOpening, AFailingReadIsReportedEvenWhenClosingTheHalfMadeDocumentFails)
{
    // Closing needs the undo core; when that fails too, the read's failure is the one that counts.
    class NoUndo : public TestSelections {
    public:
        void ClearUndoStack(Document&) override { throw MissingService("undo", "ClearUndoStack"); }
    };
    // Local to the test, so the failing service is gone again before the fixture's destructor
    // closes whatever is left.
    ScopedService<ZvSelectionService> selections{ZvServices::Selection(), std::make_shared<NoUndo>()};
    CwFile file = FileNamed("benzene.zvx");
    io->missing = true;
    Document* document = nullptr;
    try {
        App_OpenDocument(&document, &file, kDocViewNormal, kZVTS);
        ADD_FAILURE() << "the read's failure did not reach the caller";
    } catch (const MissingService& failure) {
        // Both failures have the same type, so the member name decides: "the read" is the first
        // failure, while "ClearUndoStack" would mean that the clean-up had replaced it.
        EXPECT_EQ(failure.Member(), "the read");
    }
    EXPECT_EQ(document, nullptr);
}

TEST_F(DocumentOpening, PrinterProblemsAreReportedButOpeningGoesOn)
{
    // The first three statuses pass without a report and only -1 reaches MyPrReportError. In all
    // four cases the document still opens.
    for (const std::int16_t printer : {std::int16_t(549), std::int16_t(591), std::int16_t(593), std::int16_t(-1)}) {
        view->printer = printer;
        CwFile file = FileNamed("p" + std::to_string(printer) + ".zvx");
        Document* document = nullptr;
        EXPECT_EQ(App_OpenDocument(&document, &file, kDocViewNormal, kZVTS), 0);
        EXPECT_NE(document, nullptr);
    }
    EXPECT_EQ(view->printerReports, std::vector<std::int16_t>{-1});
}

TEST_F(DocumentOpening, RevertNeedsAFileAndTheUsersConsent)
{
    Document* document = NewShownDocument();
    // Without a file or a stationery pad there is nothing to go back to, so the call returns -43
    // before the user is asked.
    EXPECT_EQ(DoRevert(*document), -43);
    EXPECT_TRUE(shell->reverted.empty());
    CwFile file = FileNamed("saved.zvx");
    document->SetCurFile(file);
    EXPECT_EQ(DoRevert(*document), 0);
    shell->item = 2;
    EXPECT_EQ(DoRevert(*document), kUserCanceled);
    // A document made from stationery goes back to its pad.
    Document* fromPad = NewShownDocument();
    // This document has no current file. The pad alone is enough for the revert to be offered.
    fromPad->SetStationeryFile(std::make_unique<CwFile>(file));
    shell->item = 1;
    EXPECT_EQ(DoRevert(*fromPad), 0);
    // Three questions for four calls: consent, refusal and the pad. The first call failed before
    // the question.
    EXPECT_EQ(shell->reverted.size(), 3u);
}

TEST_F(DocumentOpening, WindowManagerCloseRunsTheCloseRoad)
{
    Document* clean = NewShownDocument();
    compat::Window* window = clean->GetWindow();
    // Built by hand and sent to the window's own target, so the handler installed on the window is
    // tested and not a direct call to the close function.
    compat::Event close;
    close.eventClass = compat::kEventClassWindow;
    close.kind = compat::kEventWindowClose;
    close.window = window;
    EXPECT_EQ(compat::SendEventToEventTarget(close, window->Target()), compat::noErr);
    // The document and its window are gone, so from here on their pointers serve only as values to
    // look up.
    EXPECT_EQ(gDocumentList.count(clean), 0u);
    EXPECT_TRUE(compat::GetWindowList().empty());

    // A modified document asks; cancelling keeps the document and its window.
    Document* modified = NewShownDocument();
    modified->SetModified();
    close.window = modified->GetWindow();
    // A cancelled close still returns noErr: the event counts as handled although the window
    // stays.
    EXPECT_EQ(compat::SendEventToEventTarget(close, modified->GetWindow()->Target()), compat::noErr);
    EXPECT_EQ(shell->questions, 1);
    EXPECT_EQ(gDocumentList.count(modified), 1u);
    EXPECT_EQ(compat::GetWindowList().size(), 1u);
}

class LassoTools : public TestTools {
public:
    // Records the request without changing currentTool, so the test itself decides which tool the
    // next activation sees.
    void SelectNewTool(Document&, int tool, int subType) override { selected.emplace_back(tool, subType); }
    std::vector<std::pair<int, int>> selected;
};

TEST_F(DocumentOpening, ActivationTakesTheLassoToolForLassoedObjectsAndDeactivationHidesTheBars)
{
    auto tools = std::make_shared<LassoTools>();
    ScopedService<ZvToolService> slot{ZvServices::Tools(), tools};
    tools->currentTool = 1;
    Document* document = NewShownDocument();
    Document* other = NewShownDocument();
    Make<TestObject>(*document->GetMainPage())->SetLassoed(true);
    // Starts from an empty area, so that any width found later must come from activating the first
    // window.
    other->SetOffscreenChangedArea({});
    // Making the windows may already have asked for validation, so the check compares with this
    // count and not with zero.
    const int validations = view->validationRequests;
    ActvtMyWindow(document->GetWindow());
    EXPECT_EQ(tools->selected, (std::vector<std::pair<int, int>>{{6, -1}}));
    EXPECT_GT(view->validationRequests, validations);
    EXPECT_GT(other->GetOffscreenChangedArea().right, other->GetOffscreenChangedArea().left)
        << "redrawn when it comes back";
    EXPECT_TRUE(document->GetHScrollBar()->IsVisible());
    // With the lasso tool current nothing changes.
    tools->currentTool = 6;
    ActvtMyWindow(document->GetWindow());
    EXPECT_EQ(tools->selected.size(), 1u);

    // Going to the background: the bars stay hidden.
    gSuspended = true;
    DeActvtMyWindow(document->GetWindow());
    // Reset before the checks because the flag is global and would otherwise still be set for
    // later tests if one stopped early.
    gSuspended = false;
    // Deactivation reports a null object once, which clears the hover. The activations above
    // reported nothing.
    EXPECT_EQ(view->hovered, std::vector<ZVObject*>{nullptr});
    EXPECT_FALSE(document->GetHScrollBar()->IsVisible());
    EXPECT_FALSE(document->GetVScrollBar()->IsVisible());
    DeActvtMyWindow(nullptr);
    ActvtMyWindow(nullptr);  // no document: only the validation request
}

TEST_F(DocumentOpening, SelectingAWindowShowsItInFront)
{
    Document* document = NewShownDocument();
    Document* other = NewShownDocument();
    // Hidden and behind another window, so SelectMyWindow has to do both things: show the window
    // and bring it to the front.
    document->GetWindow()->Hide();
    compat::SelectWindow(other->GetWindow());
    SelectMyWindow(document->GetWindow());
    EXPECT_TRUE(document->GetWindow()->IsVisible());
    EXPECT_EQ(compat::FrontNonFloatingWindow(), document->GetWindow());
    // A document without an on-screen window is left alone.
    Document* hidden = nullptr;
    ASSERT_EQ(NewDocWindow(&hidden, nullptr, kInvisibleDocumentKind, kDocViewHidden, settings, 0), 0);
    SelectMyWindow(hidden->GetWindow());
    EXPECT_FALSE(hidden->GetWindow()->IsVisible());
}

TEST_F(DocumentOpening, SavedWindowInformationPlacesTheWindowOnScreenOnly)
{
    Document* document = NewShownDocument();
    compat::Window* window = document->GetWindow();
    // The positions below are mostly taken relative to this area, so the cases do not depend on
    // the size of the screen.
    const qk::RectTemplate<short> area = Screen_GetRectWithinDockedToolBars();
    const compat::Rect made = window->Bounds(compat::WindowRegion::Content);

    // The last four values are left, top, width and height. The casts are needed because adding an
    // int to a short gives an int, which braces refuse to narrow.
    WindowInfo inside{true, false, static_cast<std::int16_t>(area.left + 50), static_cast<std::int16_t>(area.top + 40),
                      400,  300};
    SetDocumentSize(document, inside);
    compat::Rect r = window->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(r.left, area.left + 50);
    EXPECT_EQ(r.top, area.top + 40);
    EXPECT_EQ(r.Width(), 400);
    EXPECT_EQ(r.Height(), 300);

    // Too wide for the screen from there: cut to the area's edge (also in the information).
    WindowInfo wide{true, false, static_cast<std::int16_t>(area.right - 200), static_cast<std::int16_t>(area.top + 40),
                    5000, 300};
    SetDocumentSize(document, wide);
    // The left edge lies 200 pixels from the area's right edge, so of the 5000 asked for at most
    // 200 can remain. SetDocumentSize writes the result back into its argument.
    EXPECT_LE(wide.width, 200);

    // A position off the screen leaves the window where it was (its size from the information).
    SetDocumentSize(document, inside);
    // Remembers where the usable information put the window, as the position that the off-screen
    // case must keep.
    r = window->Bounds(compat::WindowRegion::Content);
    WindowInfo off{true, false, -5000, -5000, 400, 300};
    SetDocumentSize(document, off);
    EXPECT_EQ(window->Bounds(compat::WindowRegion::Content).left, r.left);
    EXPECT_EQ(window->Bounds(compat::WindowRegion::Content).top, r.top);

    // At the area's very corner the frame around the content reaches under what lies beside the
    // area (the docked palettes, the menu bar): the standard rectangle instead.
    const compat::Rect content = window->Bounds(compat::WindowRegion::Content);
    const compat::Rect structure = window->Bounds(compat::WindowRegion::Structure);
    // The case needs a frame above the content. With a frame 20 pixels high, for example, content
    // at area.top would put the frame at area.top - 20. Without a frame the test fails openly,
    // since it would check nothing.
    if (structure.top < content.top) {
        WindowInfo corner{true, false, area.left, area.top, 400, 300};
        SetDocumentSize(document, corner);
        const qk::RectTemplate<long> fallback = DocumentWindowStandardRect(document, window);
        EXPECT_EQ(corner.left, fallback.left);
        EXPECT_EQ(corner.top, fallback.top);
        EXPECT_EQ(corner.width, fallback.right - fallback.left);
        EXPECT_NE(corner.width, 400) << "not the saved size";
    } else {
        ADD_FAILURE() << "the window has no frame above its content";
    }

    // No usable size: the standard rectangle's.
    WindowInfo none{true, false, -5000, -5000, 0, 0};
    // Neither position nor size can be used here, unlike the off-screen case above, whose 400 by
    // 300 was still good.
    SetDocumentSize(document, none);
    const qk::RectTemplate<long> standard = DocumentWindowStandardRect(document, window);
    EXPECT_EQ(none.width, standard.right - standard.left);
    EXPECT_EQ(none.height, standard.bottom - standard.top);
    (void)made;
}

class PictureTypes : public TestRasters {
public:
    std::int16_t OpenPictFile(Page& page, CwFile& file) override
    {
        opened.emplace_back(&page, file.GetName());
        return 0;
    }
    compat::CFDataRef GetPDF(const ZvSelection&, bool, bool, bool, double resolution) override
    {
        // Recorded before the outcome is decided, so a try that yields no PDF shows up in the list
        // too.
        resolutions.push_back(resolution);
        return givePDF ? compat::CFDataCreate("%PDF-1.4") : nullptr;
    }
    compat::CFDataRef GetTemplateGridPDF(Document&) override
    {
        return givePDF ? compat::CFDataCreate("%PDF-1.4") : nullptr;
    }
    std::vector<std::pair<Page*, std::string>> opened;
    std::vector<double> resolutions;
    bool givePDF = true;
};

TEST_F(DocumentOpening, PictureFilesNameTheDocumentAndAreReadIntoItsMainPage)
{
    auto types = std::make_shared<PictureTypes>();
    ScopedService<ZvFileTypeService> slot{ZvServices::FileTypes(), types};
    Document* document = NewShownDocument();
    CwFile pdf = FileNamed("spectrum.pdf");
    pdf.type = 0x50444620;  // 'PDF '
    // Starts at 1 so that both outcomes can be seen: a picture file overwrites it with
    // OpenPictFile's 0, and the text file below must leave it at 1.
    std::int16_t status = 1;
    SetDocumentNameFromFile(document, &pdf, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(document->GetWindow()->Title(), "spectrum.pdf");
    ASSERT_EQ(types->opened.size(), 1u);
    EXPECT_EQ(types->opened[0].first, document->GetMainPage());

    CwFile text = FileNamed("notes.txt");
    text.type = 0x54455854;  // 'TEXT'
    status = 1;
    SetDocumentNameFromFile(document, &text, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(document->GetWindow()->Title(), "spectrum.pdf");
    EXPECT_EQ(types->opened.size(), 1u);
}

TEST_F(DocumentOpening, TemplatePicturesAreMadeOnceAndFinerForSmallDrawings)
{
    auto types = std::make_shared<PictureTypes>();
    ScopedService<ZvFileTypeService> slot{ZvServices::FileTypes(), types};
    TestDocument document;
    Page& page = document.NewPage();
    // A failed try must not be remembered as the answer: the next call asks again and gets a
    // picture.
    types->givePDF = false;
    EXPECT_EQ(page.GetTemplatePict(), nullptr);
    types->givePDF = true;
    CwPict* picture = page.GetTemplatePict();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetPDF(), nullptr);
    // The same pointer, and no third entry among the resolutions below, show that the finished
    // picture is kept and not made again.
    EXPECT_EQ(page.GetTemplatePict(), picture);
    EXPECT_EQ(types->resolutions, (std::vector<double>{20, 20})) << "an empty page is narrow; the failed try counts";

    DrawTemplates(document, nullptr, {});
    ASSERT_NE(document.GetTemplatePicture(), nullptr);
    EXPECT_NE(document.GetTemplatePicture()->GetPDF(), nullptr);
}

class PaneSwitch : public ZvTemplateService {
public:
    void EnableDrawTplPalette(Document&, bool on) override { switches.push_back(on); }
    std::vector<bool> switches;
};

TEST_F(DocumentOpening, DrawingAllComponentsHoldsThePaneBackForTheWindowDrawing)
{
    auto templates = std::make_shared<PaneSwitch>();
    ScopedService<ZvTemplateService> slot{ZvServices::Templates(), templates};
    Document* document = NewShownDocument();
    // The recorded order matters: the pane is switched off before the drawing and on again after
    // it. A missing second call would leave it off.
    DrawAllComponents(*document, *document->GetPort());
    EXPECT_EQ(templates->switches, (std::vector<bool>{false, true}));
}

class GridTemplates : public ZvTemplateService {
public:
    void DrawAllTemplates(Document&, CwPortBase&, bool progress) override { drawn.push_back(progress); }
    void InvalAllTemplates(Document&) override { ++invalidations; }
    void SetTplScrollBarMax(Document&) override { ++rangeUpdates; }
    std::vector<bool> drawn;
    int invalidations = 0;
    int rangeUpdates = 0;
};

TEST_F(DocumentOpening, DraggingTheGridResizesItsCellsNeverBelowSixteenPixels)
{
    auto templates = std::make_shared<GridTemplates>();
    ScopedService<ZvTemplateService> slot{ZvServices::Templates(), templates};
    Document* document = NewShownDocument();
    const compat::Rect content = document->GetWindow()->Bounds(compat::WindowRegion::Content);
    const qk::RectTemplate<long> pane{0, 0, 200, 300};
    compat::Headless& headless = compat::GetHeadless();
    // The grid has 2 rows and 3 columns, and the pane is 300 wide and 200 high. Dragging to (239,
    // 59) makes the grid 240 by 60, so cells are 240 / 3 = 80 by 60 / 2 = 30. The far corner is
    // held at (299, 199), which gives 300 / 3 = 100 by 200 / 2 = 100.
    const struct {
        const char* name;
        compat::Point to;  // window-local
        long width, height;
        bool heightChanged;
    } cases[] = {
        {"wider and lower", {239, 59}, 80, 30, true},
        {"above and left of the pane", {-40, -40}, kMinTemplateCellSize, kMinTemplateCellSize, true},
        {"on the pane's far corner: one pixel inside", {400, 300}, 100, 100, true},
    };
    for (const auto& c : cases) {
        // Each row starts again from cells of 50 by 40 in an unmodified document, so a new size
        // and the modified flag can only come from this drag.
        document->SetTemplateGrid(2, 3, 50, 40);
        document->ClearModified();
        templates->rangeUpdates = 0;
        // The mouse works in screen coordinates, so the window-local points are moved by the
        // content's top left corner.
        const compat::Point start{static_cast<std::int16_t>(content.left + 100),
                                  static_cast<std::int16_t>(content.top + 50)};
        const compat::Point to{static_cast<std::int16_t>(content.left + c.to.x),
                               static_cast<std::int16_t>(content.top + c.to.y)};
        headless.PressButton(start);
        // The move and the release are scheduled before TrackResize is called, because it follows
        // the mouse itself and the test gets no turn until it returns. The target is captured by
        // value.
        headless.At(0.05, [&headless, to] { headless.MoveMouse(to); });
        headless.At(0.1, [&headless, to] { headless.ReleaseButton(to); });
        TrackResize(*document, *document->GetPort(), {300, 80}, pane, {0, 0}, {0, 0, 80, 150});
        EXPECT_EQ(document->GetTemplateCellWidth(), c.width) << c.name;
        EXPECT_EQ(document->GetTemplateCellHeight(), c.height) << c.name;
        EXPECT_EQ(templates->rangeUpdates > 0, c.heightChanged) << c.name;
        EXPECT_TRUE(document->IsModified()) << c.name;
    }
    // Over the three drags this means one drawing with progress on and one invalidation for each.
    EXPECT_EQ(templates->drawn, std::vector<bool>(3, true));
    EXPECT_EQ(templates->invalidations, 3);
}

}  // namespace
