// Clipboard text and the Edit commands of structures: what clipboard text pastes as, the messages
// of failed pastes, copying a caption, copy-as and paste-as with their undo steps and enabling.
#include "EditStructureCommands.h"
#include "TextScrapData.h"

#include "AtomTestKit.h"
#include "EnableVisitor.h"
#include "FontConversionTable.h"
#include "ModelServices.h"
#include "PasteTestKit.h"
#include "ZVPlasmidMap.h"
#include "ZvAnalysisService.h"
#include "ZvContextMenuService.h"
#include "ZvFileTypeService.h"
#include "ZvModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelectionService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

using namespace testbed;

namespace {

// An in-memory clipboard and a converter that writes a fixed text.
class ClipboardFileTypes : public TestRasters {
public:
    // Starting a put drops what the clipboard held, whether from SetText or from an earlier copy.
    // The counter lets a test tell a copy refused before it touched the clipboard from one that
    // did begin.
    std::int16_t ClpBd_BeginPut() override
    {
        flavours.clear();
        ++puts;
        return 0;
    }
    std::int16_t ClpBd_Put(long length, std::uint32_t flavour, const void* bytes) override
    {
        // The explicit length matters: a string built from the pointer alone would stop at the
        // first zero byte, and the copied caption ends in one.
        flavours.emplace_back(flavour, std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
        return 0;
    }
    std::int16_t ClpBd_EndPut() override { return 0; }
    // A flavour stored with no bytes counts as unavailable, the same as one that was never put.
    bool ClpBd_IsAvailable(std::uint32_t flavour) override { return !ClpBd_Get(flavour).empty(); }
    std::string ClpBd_Get(std::uint32_t flavour) override
    {
        // The first entry of a type wins. If a type were put twice, both would stay in flavours
        // but the later one would not be returned here.
        for (const auto& [type, bytes] : flavours)
            if (type == flavour)
                return bytes;
        return {};
    }
    // The selection is ignored and the output is the same for each type, so tests check which
    // conversion was asked for through converted, not through the text.
    std::int16_t ConvertTo(std::uint32_t type, const ZvSelection&, std::ostream* out, long, double, double) override
    {
        converted.push_back(type);
        *out << "CCO";
        return 0;
    }
    // Replaces the contents without ClpBd_BeginPut, so preparing a paste does not change puts.
    void SetText(const std::string& text)
    {
        flavours.clear();
        flavours.emplace_back(FileTypeCode("TEXT"), text);
    }
    std::vector<std::pair<std::uint32_t, std::string>> flavours;
    std::vector<std::uint32_t> converted;
    int puts = 0;
};

// Counts cancelled undo steps, and reports that the document can take a paste, so the document
// itself is not what disables a paste command in these tests.
class UndoSelections : public TestSelections {
public:
    void CancelSavedUndo(Document&) override { ++cancelled; }
    int EnableIfDocumentCanPaste(EnableVisitor*) override { return kEnabled; }
    int cancelled = 0;
};

// Installed halfway through the enabling test, to turn the paste-as-name item from hidden to
// disabled.
class NamesAvailable : public TestAnalysis {
public:
    bool IsNameToStructAvailable() override { return true; }
};

// The clipboard forms of a caption's styles, fixed texts that name the caption's text and runs.
class StyledLayout : public PasteLayout {
public:
    bool MakeClipboardTextStyles(const DocScale&, const std::string& text, const std::vector<CaptionStyleElement>& runs,
                                 std::string& points, std::string& units, std::string& rtf) override
    {
        // The run count is written into the text so that a test can see the caption's own runs
        // arrived: two runs give "points 2" and "units 2".
        points = "points " + std::to_string(runs.size());
        units = "units " + std::to_string(runs.size());
        rtf = "{\\rtf1 " + text + "}";
        return true;
    }
};

// The order of the members matters. paste comes before view, which is a reference into it, and the
// slots declared later are released first, in the reverse of the order in which they were taken.
struct ClipboardTest : AtomPageTest {
    std::shared_ptr<ClipboardFileTypes> clipboard = std::make_shared<ClipboardFileTypes>();
    PasteServices paste;
    ScopedService<ZvTextLayoutService> stylesSlot{ZvServices::TextLayout(), std::make_shared<StyledLayout>()};
    std::shared_ptr<PasteView>& view = paste.view;
    std::shared_ptr<UndoSelections> undo = std::make_shared<UndoSelections>();
    ScopedService<ZvFileTypeService> clipboardSlot{ZvServices::FileTypes(), clipboard};
    ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), undo};
    ScopedService<ZvTextObjectService> labelsSlot{ZvServices::TextObjects(), std::make_shared<NoNicknames>()};
    // Alerts find the document's window through the model.
    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);

    // The initializer of previousModel has already emptied the model slot and kept what was there,
    // so InstallModelServices fills a free slot. The alerts shown are shared between tests and are
    // cleared to start from none.
    ClipboardTest()
    {
        InstallModelServices();
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
    }
    ~ClipboardTest() override
    {
        // Takes out answers that no alert used. Left in the queue, they would answer the first
        // alerts of a later test.
        while (compat::GetHeadless().TakeAnswer()) { }
        ZvServices::Model().Install(previousModel);
    }
    // Pastes the clipboard text as the kind; the last alert's message, or "" when none was shown.
    std::string PasteAs(TextPasteType kind, const std::string& text, bool expected)
    {
        clipboard->SetText(text);
        compat::ClearShownAlerts();
        // A paste expected to fail shows an alert, which takes this answer. A paste that asks and
        // still returns true needs its answer queued by the caller before PasteAs is called.
        if (!expected)
            compat::GetHeadless().PushAnswer(1);
        ZvTextScrapData data(kind);
        // Loading must succeed even for text that the paste then refuses: the contents are judged
        // in PasteInDocument, and just blank text fails here.
        EXPECT_TRUE(data.GetFromClipboard());
        EXPECT_EQ(data.PasteInDocument(&page, 0), expected) << text;
        return compat::ShownAlerts().empty() ? std::string() : compat::ShownAlerts().back().message;
    }
};

TEST_F(ClipboardTest, BlankTextIsNoData)
{
    // Spaces, tabs and line ends alone count as nothing to paste.
    clipboard->SetText(" \t\r\n ");
    ZvTextScrapData data(kTextPastePlain);
    EXPECT_FALSE(data.GetFromClipboard());
    // Pasting after a failed load must return false and not paste an empty text.
    EXPECT_FALSE(data.PasteInDocument(&page, 0));
}

TEST_F(ClipboardTest, LongPlainTextAsksFirst)
{
    // The limit is inclusive: exactly kMaxQuietTextPaste characters paste without a question, and
    // one more brings up the alert.
    EXPECT_EQ(PasteAs(kTextPastePlain, std::string(kMaxQuietTextPaste, 'x'), true), "");
    EXPECT_EQ(view->pasted.size(), 1u);
    EXPECT_EQ(view->points.back().x, 5);

    compat::GetHeadless().PushAnswer(2);  // Cancel
    // Cancelling still returns true, since the user's refusal is not a failed paste. The unchanged
    // count of pasted texts is what shows that nothing was inserted.
    EXPECT_EQ(PasteAs(kTextPastePlain, std::string(kMaxQuietTextPaste + 1, 'x'), true),
              "There is a large amount of data on the clipboard. Pasting such large data as text may cause problems. "
              "Continue to paste as text?");
    EXPECT_EQ(view->pasted.size(), 1u);
    compat::GetHeadless().PushAnswer(1);  // OK
    PasteAs(kTextPastePlain, std::string(kMaxQuietTextPaste + 1, 'x'), true);
    // The first quiet paste and this confirmed one make two; the cancelled one in between added
    // none.
    EXPECT_EQ(view->pasted.size(), 2u);
}

TEST_F(ClipboardTest, FailedStructurePastesSayWhy)
{
    // One molfile serves twice: refused as SMILES here, and accepted as a molfile at the end of
    // the test.
    const char* const molfile = "x\n  t\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n";
    // A molfile is no SMILES: the strict paste refuses it.
    EXPECT_EQ(PasteAs(kTextPasteSMILES, molfile, false),
              "Sorry, unable to parse the SMILES string, unexpected character");
    // U is not a DNA letter, so a single wrong letter refuses the whole sequence instead of being
    // skipped.
    EXPECT_EQ(PasteAs(kTextPasteDNA, "ACGU", false), "Sorry, the DNA string has invalid data");
    // The text has a header line before its sequence, and the letters after it are the invalid
    // ones.
    EXPECT_EQ(PasteAs(kTextPasteRNA, ">x\nQQ", false), "Sorry, the RNA string has invalid data");
    EXPECT_EQ(PasteAs(kTextPastePeptide, "1", false), "Sorry, the Peptide string has invalid data");
    // Other failures go to the error report with the reader's message.
    const std::string report = PasteAs(kTextPasteSMILES, "C1NC", false);
    // Only part of the message is compared, because the report may wrap the reader's text in words
    // of its own.
    EXPECT_NE(report.find("non-matching branch"), std::string::npos) << report;
    // None of the refused pastes may leave objects behind. The atom count after the next paste
    // relies on this too.
    EXPECT_TRUE(page.GetObjects().empty());

    EXPECT_EQ(PasteAs(kTextPasteDNA, "ACGT", true), "");
    // The four letters ACGT give six atoms on a page that was empty before.
    EXPECT_EQ(page.Atoms().size(), 6u);
    EXPECT_EQ(PasteAs(kTextPasteMolfile, molfile, true), "");
}

TEST_F(ClipboardTest, ACopiedCaptionIsItsTextAndOneZeroByte)
{
    auto* caption = Make<TestText>(page);
    // Seven letters, so the TEXT flavour checked below must be eight bytes long with its zero
    // byte.
    caption->text = "ethanol";
    ZvTextScrapData data(kTextPastePlain);
    ASSERT_EQ(data.CopyFromDocument(page.AllObjects()), 0);
    ASSERT_EQ(data.PutOnClipboard(false), 0);
    // The text with its zero byte, then its style records and RTF, made without the zero byte.
    ASSERT_EQ(clipboard->flavours.size(), 4u);
    EXPECT_EQ(clipboard->flavours[0].first, FileTypeCode("TEXT"));
    // The length 8 is given because the constructor without it would stop at the zero byte and
    // compare seven characters.
    EXPECT_EQ(clipboard->flavours[0].second, std::string("ethanol\0", 8));
    EXPECT_EQ(
        clipboard->flavours[1],
        std::make_pair(FileTypeCode("styl"), std::string("points ") + std::to_string(caption->GetStyles().size())));
    EXPECT_EQ(clipboard->flavours[2].first, FileTypeCode("Csty"));
    // A search that may match only at position 0 makes this a test of the beginning; the run count
    // after it is left open.
    EXPECT_EQ(clipboard->flavours[2].second.rfind("units ", 0), 0u);
    EXPECT_EQ(clipboard->flavours[3], std::make_pair(FileTypeCode("RTF "), std::string("{\\rtf1 ethanol}")));

    Make<TestText>(page)->text = "second";
    ZvTextScrapData two(kTextPastePlain);
    // With a second caption on the page the copy is refused with -128: this path takes one
    // caption, not several joined together.
    EXPECT_EQ(two.CopyFromDocument(page.AllObjects()), -128);
}

TEST_F(ClipboardTest, ADirectPasteGoesBelowTheLassoedObjects)
{
    ZVAtom* a = AtomAt(100, 200);
    ZVAtom* b = AtomAt(300, 400);
    a->SetLassoed(true);
    b->SetLassoed(true);
    // Measured before the paste, so that the expected point comes from the two lassoed atoms
    // alone.
    const auto bounds = page.LassoedOnly().GetAllSelectableObjectsRect();
    std::istringstream in("note");
    ZvTextScrapData data(kTextPastePlain);
    // The text comes from the stream, so neither the clipboard nor GetFromClipboard is needed
    // first.
    ASSERT_EQ(data.PasteDirectFrom(&page, in, 0), 0);
    ASSERT_EQ(view->pasted, std::vector<std::string>{"note"});
    const double size = page.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    EXPECT_DOUBLE_EQ(view->points[0].x, (bounds.left + bounds.right) / 2);
    // The gap below the objects grows with the label size: a size equal to kScreenScale gives 2 *
    // 15 = 30, and half that size gives 15.
    EXPECT_DOUBLE_EQ(view->points[0].y, bounds.bottom + 2 * 15 * size / kScreenScale);
}

TEST_F(ClipboardTest, CopyAsPutsTheTextUnderTwoFlavours)
{
    AtomAt(0, 0)->SetLassoed(true);
    // 330 is not one of the copy-as commands. It must be refused before the put begins, or the
    // user would lose the clipboard's contents to a copy that never happens.
    EXPECT_EQ(CopyAs(330, page.LassoedOnly(), true), -50);
    EXPECT_EQ(clipboard->puts, 0);
    ASSERT_EQ(CopyAs(320, page.LassoedOnly(), true), 0);
    // One conversion feeds both flavours; the selection is not converted again for the second.
    EXPECT_EQ(clipboard->converted, std::vector<std::uint32_t>{FileTypeCode("SMI~")});
    EXPECT_EQ(clipboard->flavours,
              (std::vector<std::pair<std::uint32_t, std::string>>{{FileTypeCode("TEXT"), "CCO"},
                                                                  {FileTypeCode("SLN "), "CCO"}}));
    ASSERT_EQ(CopyAsDefault(page.LassoedOnly(), 324), 0);
    EXPECT_EQ(clipboard->converted.back(), FileTypeCode("ZvxM"));
}

TEST_F(ClipboardTest, AFailedPasteAsLeavesNoUndoStep)
{
    // 335 and 345 lie just outside the paste-as commands, which run from 336 to 344.
    EXPECT_EQ(PasteSpecial(&document, 335), -50);
    EXPECT_EQ(PasteSpecial(&document, 345), -50);
    clipboard->flavours.clear();
    // An empty clipboard is not an error for the caller: the result is 0, and the opened undo step
    // is cancelled instead of closed.
    ASSERT_EQ(PasteSpecial(&document, 341), 0);
    // A count of one also shows that the two refused commands above did not reach the undo step.
    EXPECT_EQ(undo->cancelled, 1);
    EXPECT_EQ(undo->undoRecordsClosed, 0);
    EXPECT_EQ(document.UndoLabel(), 212);

    clipboard->SetText("ACGT");
    ASSERT_EQ(PasteSpecial(&document, 341), 0);
    // Still one from the failed paste: a paste that works closes its step and cancels nothing.
    EXPECT_EQ(undo->cancelled, 1);
    EXPECT_EQ(undo->undoRecordsClosed, 1);
    EXPECT_EQ(page.Atoms().size(), 6u);
}

TEST_F(ClipboardTest, PasteAsNameIsShownOnlyWithNameToStructure)
{
    clipboard->SetText("benzene");
    {
        // This visitor lives in a block of its own, so it is gone before the analysis service is
        // replaced.
        EnableVisitor visitor(&document, &page, nullptr);
        EXPECT_EQ(EnableIfNameToStructurePasteable(&visitor), kHidden);
        EXPECT_EQ(EnableIfTextPasteable(&visitor), kEnabled);
    }
    ScopedService<ZvAnalysisService> names{ZvServices::Analysis(), std::make_shared<NamesAvailable>()};
    clipboard->flavours.clear();
    EnableVisitor visitor(&document, &page, nullptr);
    // With the service present the item is shown, but the emptied clipboard leaves it disabled.
    // Hidden means the feature is missing; disabled means there is nothing to paste.
    EXPECT_EQ(EnableIfNameToStructurePasteable(&visitor), kDisabled);
    EXPECT_EQ(EnableIfBiopolymerPasteable(&visitor), kDisabled);
}

TEST(EditStructureCommands, SixteenRegistrations)
{
    RegisterEditStructureCommands();
    // The selection column says which handler type a command needs: the copies act on a selection,
    // the file insert and the pastes on a document.
    const struct {
        CommandNumber id;
        const char* name;
        bool selection;
    } rows[] = {
        {63, "askForFileToInsert", false}, {320, "copyAsSMILES", true},    {321, "copyAsSLN", true},
        {322, "copyAsInChi", true},        {323, "copyAsInChIKey", true},  {324, "copyAsZvxml", true},
        {325, "copyAsMol", true},          {336, "pasteAsSMILES", false},  {337, "pasteAsStructureToName", false},
        {338, "pasteAsInChi", false},      {343, "pasteAsZvxml", false},   {344, "pasteAsMol", false},
        {339, "pasteAsSequence", false},   {340, "pasteAsPeptide", false}, {341, "pasteAsDNA", false},
        {342, "pasteAsRNA", false}};
    CommandStash& stash = CommandStash::Instance();
    for (const auto& row : rows) {
        CommandHandler* handler = stash.GetHandler(row.id);
        ASSERT_NE(handler, nullptr) << row.name;
        EXPECT_EQ(stash.GetName(row.id), row.name);
        // Names and numbers must lead to each other, so both directions are looked up.
        EXPECT_EQ(stash.GetCommandID(row.name), row.id);
        // The casts check both handler types for each row, so a handler of the wrong kind fails
        // twice.
        EXPECT_EQ(dynamic_cast<OSErrCommandHandlerWhichobjCmd*>(handler) != nullptr, row.selection) << row.name;
        EXPECT_EQ(dynamic_cast<OSErrCommandHandlerDocCmd*>(handler) != nullptr, !row.selection) << row.name;
        EXPECT_EQ(handler->GetSelectCallback(), nullptr) << row.name;
    }
    EXPECT_EQ(stash.GetHandler(336)->GetEnableCallback(), &EnableIfTextPasteable);
    EXPECT_EQ(stash.GetHandler(337)->GetEnableCallback(), &EnableIfNameToStructurePasteable);
    EXPECT_EQ(stash.GetHandler(342)->GetEnableCallback(), &EnableIfBiopolymerPasteable);
    // The stash is shared by the whole process, so the registrations are taken out again for the
    // tests that follow.
    for (const auto& row : rows)
        stash.Remove(row.id);
}

}  // namespace

namespace {

// The Edit commands' neighbours, recorded.
class EditView : public PasteView {
public:
    void PasteClipBoard(Page& page, int preference, const qk::PointTemplate3D<double>* point) override
    {
        // The point is copied because the pointer need not outlive the call. A null pointer is
        // kept as an empty optional, which is how a test sees that no position was given.
        pastes.push_back({&page, preference, point ? std::optional(*point) : std::nullopt});
    }
    void LassoAllObjects(Page& page) override { lassoedAll.push_back(&page); }
    struct Paste {
        Page* page;
        int preference;
        std::optional<qk::PointTemplate3D<double>> point;
    };
    std::vector<Paste> pastes;
    std::vector<Page*> lassoedAll;
};

class CopyingFileTypes : public ClipboardFileTypes {
public:
    // Records how many objects the selection held and returns the status a test has set, so a
    // failing copy can be played.
    std::int16_t Copy(const ZvSelection& selection) override
    {
        copied.push_back(selection.GetObjects().size());
        return copyStatus;
    }
    std::vector<std::size_t> copied;
    std::int16_t copyStatus = 0;
};

class InsertingShell : public testbed::TestShell {
public:
    // Notes whether the open was an insert and reports success without opening a file.
    std::int16_t DoOpen(Document*, bool insert) override
    {
        opened.push_back(insert);
        return 0;
    }
    std::vector<bool> opened;
};

// Unlike ClipboardTest this installs neither the model nor the text services; the commands tested
// here are followed just as far as the calls they make.
struct EditTest : AtomPageTest {
    std::shared_ptr<EditView> view = std::make_shared<EditView>();
    std::shared_ptr<InsertingShell> shell = std::make_shared<InsertingShell>();
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    std::shared_ptr<CopyingFileTypes> fileTypes = std::make_shared<CopyingFileTypes>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    ScopedService<ZvFileTypeService> fileTypesSlot{ZvServices::FileTypes(), fileTypes};
};

TEST_F(EditTest, ClearDeletesAMapsSelectedMarkerAndKeepsTheMap)
{
    auto* map = Make<TestPlasmidMap>(page);
    map->markers[2] = Make<TestText>(page);
    // The lassoed part is named by the indexes 2 and 5, not the map as a whole, so Clear must pass
    // the part to the map and leave the map on the page.
    SubIndex parts(2);
    parts.Insert(5);
    map->SetLassoed(parts, true);
    EXPECT_EQ(EditStructure(&document, CommandCode("clea")), 0);
    EXPECT_EQ(map->deletedParts, (std::vector<int>{2, -5}));
    EXPECT_TRUE(page.IsOnPage(map));
}

TEST_F(EditTest, CopyCutPasteSelectAllAndInsert)
{
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetLassoed(true);
    EXPECT_EQ(EditStructure(&document, CommandCode("copy")), 0);
    EXPECT_EQ(fileTypes->copied, std::vector<std::size_t>{1});
    // The status of the copy becomes the result of the cut, and the delete step depends on it.
    fileTypes->copyStatus = -108;
    EXPECT_EQ(EditStructure(&document, CommandCode("cut ")), -108);
    EXPECT_EQ(page.Atoms().size(), 1u);  // a failed copy deletes nothing

    EXPECT_EQ(EditStructure(&document, CommandCode("past")), 0);
    ASSERT_EQ(view->pastes.size(), 1u);
    EXPECT_EQ(view->pastes[0].page, &page);
    EXPECT_EQ(view->pastes[0].preference, 4);
    // Without a context click the paste carries no point, and the view chooses the place.
    EXPECT_FALSE(view->pastes[0].point.has_value());

    auto context = std::make_shared<ContextClick>(&page);
    context->point = {7, 8, 0};
    // While this slot is held, the same paste command takes the point of the click, here x = 7.
    ScopedService<ZvContextMenuService> slot{ZvServices::ContextMenus(), context};
    EXPECT_EQ(EditStructure(&document, CommandCode("past")), 0);
    ASSERT_EQ(view->pastes.size(), 2u);
    EXPECT_EQ(view->pastes[1].point->x, 7);

    EXPECT_EQ(EditStructure(&document, CommandCode("sall")), 0);
    EXPECT_EQ(view->lassoedAll, std::vector<Page*>{&page});
    // Command 63 goes to the shell with the insert flag set, so the file is added to the open
    // document.
    EXPECT_EQ(EditStructure(&document, 63), 0);
    EXPECT_EQ(shell->opened, std::vector<bool>{true});
    // An unknown command is ignored with 0 here, whereas PasteSpecial answers one with -50.
    EXPECT_EQ(EditStructure(&document, CommandCode("xxxx")), 0);
}

}  // namespace
