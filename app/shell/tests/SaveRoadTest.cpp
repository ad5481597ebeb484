// The save road over real files: safe save replaces a target only after a whole write, the save
// types and names, and the format options of the save panel.
#include "SaveRoad.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "DialogTestKit.h"
#include "ModelServices.h"
#include "PlatformTestSupport.h"
#include "RecentFiles.h"
#include "ShellServices.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"
#include "ZvModelService.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"

#include "CwPict.h"

#include "compatAlerts.h"
#include "compatHandles.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platformtest::ReadFile;
using platformtest::WriteFile;
using testbed::TestDocument;

// The native writer as the document writers drive it: prepare, open safely, write, finish. A
// failure can be injected after half the bytes.
class NativeWriter : public testbed::TestDocumentIO {
public:
    // Every call is recorded before the first branch, so an empty list proves that a save was
    // stopped before it reached the writer. After that there are three ways: other formats succeed
    // at once, first == 1 is an autosave, and the rest is a native or stationery save that runs
    // through PrepareWritingFile, SafeOpen, Write and DoneWritingFile.
    std::int16_t SaveSpecifiedType(const ZvSelection& selection, std::uint32_t type, CwFile* file, int warn,
                                   double first, double, bool) override
    {
        // A call without a file is recorded with an empty name.
        calls.push_back({type, file ? file->GetName() : std::string(), warn, first});
        Document& document = *selection.GetPage()->GetDocument();
        const bool stationery = type == compat::FourCC("sVTS");
        if (type != compat::FourCC("ZVTS") && !stationery) {
            return 0;  // the other formats are not written by this double
        }
        if (first == 1) {  // an autosave: written like a foreign format, the document untouched
            std::int16_t status = SafeOpen(document, *file);
            if (status == 0)
                status = file->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            // Taken after SafeOpen and before the exchange, while file still stands for what is
            // really being written. That is how the tests get to see a temporary name such as
            // ZV_Temp.1 and not the target's.
            written.push_back(file->GetFullPathName());
            // Called whatever the status is, like DoneWritingFile below. This double removes
            // nothing itself, so clearing up after a failed write is left to these two functions.
            return ExchangeTempFile(status, *file);
        }
        PrepareWritingFile(document, *file, stationery);
        std::int16_t status = SafeOpen(document, *file);
        if (status == 0) {
            // With failWrite set, 12 / 2 = 6 bytes, "new co", really reach the file, so the
            // failure leaves a partial file to deal with.
            status = file->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size() / (failWrite ? 2 : 1)));
            // The injected error replaces a success only; a real error of the write keeps its own
            // code.
            if (status == 0 && failWrite)
                status = -36;  // an input or output error half-way
            written.push_back(file->GetFullPathName());
        }
        return DoneWritingFile(document, file, status, stationery, false);
    }
    struct Call {
        std::uint32_t type;
        std::string name;
        int warn;
        double first;
    };
    std::vector<Call> calls;
    std::vector<std::string> written;
    std::string bytes = "new contents";
    bool failWrite = false;
};

class SaveRoadTest : public ::testing::Test {
protected:
    SaveRoadTest()
    {
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        InstallShellServices();
        InstallModelServices();
        document.NewPage();
    }
    ~SaveRoadTest() override
    {
        while (compat::GetHeadless().TakeAnswer()) { }
        // The safe save and the list of recent files keep their state outside the fixture. Without
        // these two calls a test that expects an empty list, or a list of one file, would depend
        // on the tests run before it.
        ResetSafeSaveForTesting();
        DisposeMRUList();
        ZvServices::Shell().Install(m_previousShell);
        ZvServices::Model().Install(m_previousModel);
    }

    // Sorted because a directory iterator has no fixed order. Names that begin with a dot are
    // listed too, so a forgotten .ZV_Temp.0.rsrc would make a comparison fail.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first, so it is there before the other members are built and goes after they are
    // destroyed.
    platformtest::Sandbox sandbox{"saveroad"};
    platformtest::TempFolder folder{"saveroad-files"};
    testbed::TestServices services;
    std::shared_ptr<NativeWriter> writer = std::make_shared<NativeWriter>();
    testbed::ScopedService<ZvDocumentIOService> m_writer{ZvServices::DocumentIO(), writer};
    // This slot and the next are emptied here, before the constructor body installs the real
    // services, and get their former services back in the destructor.
    std::shared_ptr<ZvShellService> m_previousShell = ZvServices::Shell().Install(nullptr);
    std::shared_ptr<ZvModelService> m_previousModel = ZvServices::Model().Install(nullptr);
    TestDocument document;
};

TEST_F(SaveRoadTest, SavingOverAFileLeavesOneFileWithTheNewBytes)
{
    WriteFile(folder / "drawing.zvx", "old contents");
    // Left by a save that was cut short: taken, so the next free number is used, and removed
    // once this save has succeeded.
    WriteFile(folder / "ZV_Temp.0", "an earlier crash's");
    WriteFile(folder / ".ZV_Temp.0.rsrc", "its resources");
    document.SetCurFile(platformtest::FileAt(folder / "drawing.zvx"));
    document.SetFileType(compat::FourCC("ZVTS"));
    document.SetModifiedFlag(true);

    EXPECT_EQ(SaveCurrent(document, false, false, 0), 0);
    ASSERT_EQ(writer->written.size(), 1u);
    EXPECT_EQ(std::filesystem::path(writer->written[0]).filename(), "ZV_Temp.1");
    EXPECT_EQ(ReadFile(folder / "drawing.zvx"), "new contents");
    // One entry means that three files are gone: the new ZV_Temp.1, the older ZV_Temp.0 and its
    // resource file.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"drawing.zvx"}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetParentType(), 2);
    // Reopened for reading (ClearModified closes it again) and at the head of the recent files.
    EXPECT_FALSE(document.GetCurFile()->IsForWriting());
    ASSERT_EQ(GetMRUFiles().size(), 1u);
    EXPECT_TRUE(GetMRUFiles()[0] == *document.GetCurFile());
}

TEST_F(SaveRoadTest, AFailedWriteKeepsTheOldBytesAndLeavesNoTemporaryFile)
{
    WriteFile(folder / "drawing.zvx", "old contents");
    document.SetCurFile(platformtest::FileAt(folder / "drawing.zvx"));
    document.SetFileType(compat::FourCC("ZVTS"));
    document.SetModifiedFlag(true);
    writer->failWrite = true;

    // The writer's own code comes back through SaveCurrent. The six bytes went to the temporary
    // file, so the target still holds its old text.
    EXPECT_EQ(SaveCurrent(document, false, false, 0), -36);
    EXPECT_EQ(ReadFile(folder / "drawing.zvx"), "old contents");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"drawing.zvx"}));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(GetMRUFiles().empty());
    // Whether a failed save leaves the file open is not what is tested here. It is closed only if
    // it is open, before the folder is removed.
    if (document.GetCurFile()->IsDataForkOpen())
        document.GetCurFile()->Close();
}

// A first save under a new name goes through a temporary file as well: a save cut short never
// leaves a truncated file under the user's name. A temporary file that another save holds
// (locked) stays.
TEST_F(SaveRoadTest, AFirstSaveToANewNameWritesATemporaryFileAndRenamesIt)
{
    WriteFile(folder / "ZV_Temp.0", "another save's");
    const int held = ::open((folder / "ZV_Temp.0").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The lock is what sets this file apart from the abandoned one in the first test, which was
    // removed. A flock lock belongs to the open file and not to the process, so a second open in
    // this same process meets it as well.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    SaveRequest request;
    request.document = &document;
    EXPECT_EQ(CompleteSave(request, (folder / "new.zvx").string(), compat::FourCC("ZVTS")), 0);
    ASSERT_EQ(writer->written.size(), 1u);
    EXPECT_EQ(std::filesystem::path(writer->written[0]).filename(), "ZV_Temp.1");
    EXPECT_EQ(ReadFile(folder / "new.zvx"), "new contents");
    // The locked file is still there. It comes first because capital letters sort before small
    // ones.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"ZV_Temp.0", "new.zvx"}));
    // Like a file made there: the user's umask decides, not the temporary file's private mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can only be read by setting another, hence the change to 0 and straight back. With
    // a mask of 022 the file must have 0666 & ~022 = 0644.
    EXPECT_EQ(std::filesystem::status(folder / "new.zvx").permissions(),
              static_cast<std::filesystem::perms>(0666 & ~mask));
    ::close(held);
    if (document.GetCurFile() && document.GetCurFile()->IsDataForkOpen())
        document.GetCurFile()->Close();
}

TEST_F(SaveRoadTest, AFailedWriteOfANewFileLeavesNothing)
{
    CwFile target = platformtest::FileAt(folder / "new.zvx");
    writer->failWrite = true;
    SaveRequest request;
    request.document = &document;
    compat::GetHeadless().PushAnswer(1);  // the error's alert
    EXPECT_EQ(CompleteSave(request, (folder / "new.zvx").string(), compat::FourCC("ZVTS")), -36);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(SaveRoadTest, TargetsThatCannotBeWrittenAreRefusedBeforeWriting)
{
    std::filesystem::create_directories(folder / "sub");
    SaveRequest request;
    request.document = &document;
    // An existing folder as the target gives -48, and a file inside a folder that does not exist
    // gives -120.
    const struct {
        std::string path;
        std::int16_t status;
    } cases[] = {
        {(folder / "sub").string(), -48},
        {(folder / "missing" / "x.zvx").string(), -120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each refusal shows an alert of its own, so each round needs its own answer.
        compat::GetHeadless().PushAnswer(1);
        EXPECT_EQ(CompleteSave(request, c.path, compat::FourCC("ZVTS")), c.status);
    }
    // Neither path got as far as the writer.
    EXPECT_TRUE(writer->calls.empty());
}

TEST_F(SaveRoadTest, AnUntitledDocumentGoesToThePanel)
{
    std::vector<SaveRequest> shown;
    const auto previous = SetSavePanelPresenter([&](const SaveRequest& request) { shown.push_back(request); });
    document.SetName("Untitled");
    // The -128 means that the save was handed to the panel. Nothing is written yet, and the
    // request in shown carries what the panel needs to go on later.
    EXPECT_EQ(SaveCurrent(document, true, false, 16), -128);
    ASSERT_EQ(shown.size(), 1u);
    // An empty document is offered as stationery; the quit goes on after the panel.
    EXPECT_TRUE(shown[0].asStationery);
    EXPECT_TRUE(shown[0].closeWhenDone);
    EXPECT_TRUE(shown[0].quitWhenDone);
    // "Untitled" has no dot, so an extension is added, and only the beginning is compared: rfind
    // from position 0 gives 0 exactly when the text starts that way. "Notes.v2" below already has
    // a dot and is offered unchanged.
    EXPECT_EQ(shown[0].proposedName.rfind("Untitled.", 0), 0u);

    document.SetName("Notes.v2");
    EXPECT_EQ(DoSaveCocoa(document, false, 0, false, false), -128);
    EXPECT_EQ(shown.back().proposedName, "Notes.v2");
    EXPECT_TRUE(writer->calls.empty());
    // The presenter refers to the local list shown, so it is replaced before that list is
    // destroyed.
    SetSavePanelPresenter(previous);
}

// The comment question before the panel, answered.
class CommentDialogs : public testbed::TestDialogs {
public:
    std::string GetInputString(const std::string& initial, const std::string&, const std::string&) override
    {
        asked.push_back(initial);
        return "made for the report";
    }
    std::vector<std::string> asked;
};

TEST_F(SaveRoadTest, ThePanelAsksForTheCommentFirstWhenThePreferenceSaysSo)
{
    auto dialogs = std::make_shared<CommentDialogs>();
    testbed::ScopedService<ZvDialogService> slot{ZvServices::Dialogs(), dialogs};
    // This presenter drops the request, so both calls below end with the same -128 and differ only
    // in whether the comment was asked for.
    const auto previous = SetSavePanelPresenter([](const SaveRequest&) {});
    EXPECT_EQ(DoSaveCocoa(document, false, 0, false, false), -128);
    EXPECT_TRUE(dialogs->asked.empty());
    services.preferences->values["promptForComment"] = ZVVariant(true);
    EXPECT_EQ(DoSaveCocoa(document, false, 0, false, false), -128);
    EXPECT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(document.GetComment(), "made for the report");
    SetSavePanelPresenter(previous);
}

TEST_F(SaveRoadTest, AnUntitledAutosaveWritesItsFileSilently)
{
    // The document has no current file, only this one, so it is the one place the autosave can go.
    document.SetAutosaveFile(std::make_unique<CwFile>(platformtest::FileAt(folder / "autosave.zvx")));
    EXPECT_EQ(SaveCurrent(document, false, true, 0), 0);
    ASSERT_EQ(writer->calls.size(), 1u);
    EXPECT_EQ(writer->calls[0].type, compat::FourCC("ZVTS"));
    // This value sends NativeWriter into its autosave branch, which ends in ExchangeTempFile and
    // not in DoneWritingFile.
    EXPECT_EQ(writer->calls[0].first, 1.0);
    EXPECT_TRUE(compat::ShownAlerts().empty());
    EXPECT_EQ(ReadFile(folder / "autosave.zvx"), "new contents");
}

TEST_F(SaveRoadTest, AStationerySaveLeavesTheDocumentUntitled)
{
    // The new name of the document is built from this string; only the part before the # is
    // checked below.
    const platformtest::Strings strings({{13, "Untitled-#"}});
    WriteFile(folder / "mine.zvx", "old");
    document.SetCurFile(platformtest::FileAt(folder / "mine.zvx"));
    SaveRequest request;
    request.document = &document;
    EXPECT_EQ(CompleteSave(request, (folder / "pad.zvx").string(), compat::FourCC("sVTS")), 0);
    EXPECT_EQ(ReadFile(folder / "pad.zvx"), "new contents");
    // The document had mine.zvx as its file. Saving a pad lets go of it, so a later save cannot
    // write over mine.zvx or the pad by accident.
    EXPECT_EQ(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetName().rfind("Untitled-", 0), 0u);
    // Starts as false, so the true expected below has to come from TestStationery.
    bool stationery = false;
    EXPECT_EQ(platformtest::FileAt(folder / "pad.zvx").TestStationery(&stationery), 0);
    EXPECT_TRUE(stationery);

    // An untitled document keeps its name.
    TestDocument untitled;
    untitled.NewPage();
    untitled.SetName("Sketch 4");
    // The same request is used again with only its document changed. This document had no file to
    // let go of, so its name stays.
    request.document = &untitled;
    EXPECT_EQ(CompleteSave(request, (folder / "pad2.zvx").string(), compat::FourCC("sVTS")), 0);
    EXPECT_EQ(untitled.GetName(), "Sketch 4");
}

TEST_F(SaveRoadTest, AMolfileDocumentOffersTheNativeFormat)
{
    // The items count from 1 in this order, so an answer of 3 presses "Native".
    const dialogtest::DialogResources dialog(305,
                                             {dialogtest::Item("push", 10, 10, 30, 80, "Keep"),
                                              dialogtest::Item("push", 10, 90, 30, 160, "Cancel"),
                                              dialogtest::Item("push", 10, 170, 30, 240, "Native")});
    // The \x01 characters divide the question from the fields after it. Each escape ends after 01
    // because neither R nor the dash is a hexadecimal digit; a letter from A to F there would be
    // read as part of the number.
    const platformtest::Strings strings({{556, "Replace ^0?\x01Replace\x01-1"}});
    WriteFile(folder / "aspirin.mol", "molfile");
    WriteFile(folder / "aspirin.zvx", "older native");
    document.SetCurFile(platformtest::FileAt(folder / "aspirin.mol"));
    document.SetFileType(compat::FourCC("mMOL"));
    // Gives the document an autosave file that really exists, so that its removal after the
    // successful save can be seen at the end.
    document.SetAutosaveFile(std::make_unique<CwFile>(platformtest::FileAt(folder / "autosave")));
    WriteFile(folder / "autosave", "a");

    compat::GetHeadless().PushAnswer(3);  // save natively
    compat::GetHeadless().PushAnswer(2);  // the existing .zvx: do not replace
    EXPECT_EQ(SaveCurrent(document, false, false, 0), -128);
    EXPECT_EQ(document.GetFileType(), compat::FourCC("mMOL"));

    // The refused replacement left the type at mMOL, so the second attempt asks both questions
    // again. Answers are taken in the order they were pushed: 3 for the format, then 1 to replace.
    compat::GetHeadless().PushAnswer(3);
    compat::GetHeadless().PushAnswer(1);
    EXPECT_EQ(SaveCurrent(document, false, false, 0), 0);
    EXPECT_EQ(document.GetFileType(), compat::FourCC("ZVTS"));
    EXPECT_EQ(document.GetCurFile()->GetName(), "aspirin.zvx");
    EXPECT_EQ(ReadFile(folder / "aspirin.zvx"), "new contents");
    // The native save goes to a file beside the molfile, whose bytes stay as they were.
    EXPECT_EQ(ReadFile(folder / "aspirin.mol"), "molfile");
    EXPECT_FALSE(std::filesystem::exists(folder / "autosave"));
    document.GetCurFile()->Close();
}

TEST_F(SaveRoadTest, OptionTabsByType)
{
    // Types that share a tab share its options, as mMOL and TEXT do with tab 0. ZVTS and JPEG both
    // give 5, the tab for which the save panel has no controls.
    const struct {
        std::uint32_t type;
        int tab;
    } cases[] = {{compat::FourCC("mMOL"), 0}, {compat::FourCC("TEXT"), 0}, {compat::FourCC("EPSP"), 1},
                 {compat::FourCC("GIFf"), 2}, {compat::FourCC("PNGf"), 3}, {compat::FourCC("TIFF"), 4},
                 {compat::FourCC("ZVTS"), 5}, {compat::FourCC("PDF "), 6}, {compat::FourCC("JPEG"), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcCurrentTab(c.type, false), c.tab) << c.type;
    // With the second argument true, even TIFF, which gave 4 above, gives 5.
    EXPECT_EQ(CalcCurrentTab(compat::FourCC("TIFF"), true), 5);
}

TEST_F(SaveRoadTest, ConfirmingTiffStoresItsThreeValuesOnly)
{
    SaveOptions options = SaveOptions::FromPreferences();
    EXPECT_EQ(options.tiffResolution, 300);
    options.tiffResolution = 600;
    options.tiffColor = 2;
    options.tiffCompression = 5;
    // This value and the line ending below are changed as well, but belong to other tabs. They
    // must not reach the preferences when the TIFF tab is stored.
    options.pngResolution = 1200;
    options.textLineEnding = 2;
    // A copy, so it keeps the old values while after refers to the live ones. Being const it is
    // read with at, which needs both keys to exist already.
    const auto before = services.preferences->values;
    options.SaveVisibleSettings(CalcCurrentTab(compat::FourCC("TIFF"), false));
    auto& after = services.preferences->values;
    EXPECT_EQ(after["tiffResolution"].AsInt(), 600);
    EXPECT_EQ(after["tiffColor"].AsInt(), 2);
    EXPECT_EQ(after["tiffCompression"].AsInt(), 5);
    EXPECT_EQ(after["pngResolution"].AsInt(), before.at("pngResolution").AsInt());
    EXPECT_EQ(after["textFileEOL"].AsInt(), before.at("textFileEOL").AsInt());
}

}  // namespace

namespace {

// The template manager's side of a template save: grid sizes handed over, preview pictures made.
class GridTemplates : public ZvTemplateService {
public:
    void SetTemplateRowsAndColumns(Document&, std::int16_t rows, std::int16_t columns) override
    {
        grids.emplace_back(rows, columns);
    }
    // Only counts. The document still has no picture afterwards, so the save has to go on without
    // one.
    void MakeTemplatePict(Document&, CwPortBase*) override { ++picturesMade; }
    bool IsTemplateEmbeddedInApplication(const Document&) override { return embedded; }
    bool embedded = false;
    std::vector<std::pair<std::int16_t, std::int16_t>> grids;
    int picturesMade = 0;
};

// The constructor of SaveRoadTest has run by the time this one starts, so the folder, the services
// and the document's page are ready to be used here.
struct TemplateSave : SaveRoadTest {
    TemplateSave()
    {
        WriteFile(folder / "rings.zvx", "old contents");
        document.SetCurFile(platformtest::FileAt(folder / "rings.zvx"));
        document.SetFileType(compat::FourCC("ZVTS"));
        document.SetTemplatePaneHeight(60);
        // Three rows and four columns, then a width of 300 and a height of 200. The first pair is
        // handed to the template service, and the second pair ends up in the file's ZVTT resource.
        document.SetTemplateGrid(3, 4, 300, 200);
        document.SetModifiedFlag(true);
    }
    void GivePicture()
    {
        // Twelve zero bytes are no drawable picture. The test only needs to find them again by
        // their size.
        compat::Handle picture = compat::NewHandleClear(12);
        document.SetTemplatePicture(std::make_shared<CwPict>(picture, true, false));
    }
    std::shared_ptr<GridTemplates> templates = std::make_shared<GridTemplates>();
    testbed::ScopedService<ZvTemplateService> slot{ZvServices::Templates(), templates};
};

TEST_F(TemplateSave, ThePictureAndTheGridGoIntoTheSavedFilesResources)
{
    GivePicture();
    EXPECT_EQ(SaveCurrent(document, false, false, 0), 0);
    EXPECT_EQ(ReadFile(folder / "rings.zvx"), "new contents");
    EXPECT_EQ(templates->picturesMade, 0) << "it had one";
    EXPECT_EQ(templates->grids, (std::vector<std::pair<std::int16_t, std::int16_t>>{{3, 4}}));

    CwFile saved = platformtest::FileAt(folder / "rings.zvx");
    ASSERT_EQ(saved.OpenRsrc(), 0);
    const std::int16_t before = compat::CurResFile();
    // Get1Resource looks in the current resource file alone, so the saved file is made current
    // first and the former one is put back before closing. The handles belong to the open file,
    // hence all reading is done before CloseRsrc.
    compat::UseResFile(saved.GetResourceRefNum());
    compat::Handle grid = compat::Get1Resource(compat::FourCC("ZVTT"), 0);
    compat::Handle picture = compat::Get1Resource(compat::FourCC("PICT"), 200);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(compat::GetHandleSize(grid), 4u);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*grid);
    // Two 16-bit numbers, high byte first: 200 is 0x00C8 and 300 is 0x012C.
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0x00, 0xC8, 0x01, 0x2C}));  // height, width
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(compat::GetHandleSize(picture), 12u);
    compat::UseResFile(before);
    saved.CloseRsrc();
    if (document.GetCurFile()->IsDataForkOpen())
        document.GetCurFile()->Close();
}

TEST_F(TemplateSave, ATemplateOfTheApplicationIsSavedUnderANewName)
{
    // The one difference from the ordinary template save. It sends the same document to the panel
    // although it has a file and a native type.
    templates->embedded = true;
    EXPECT_EQ(SaveCurrent(document, false, false, 0), -128);  // the panel is up
    EXPECT_TRUE(writer->calls.empty());
    EXPECT_EQ(ReadFile(folder / "rings.zvx"), "old contents");
}

TEST_F(TemplateSave, WithoutAPictureOneIsMadeAndTheSaveGoesOn)
{
    EXPECT_EQ(SaveCurrent(document, false, false, 0), 0);
    EXPECT_EQ(templates->picturesMade, 1);
    EXPECT_EQ(ReadFile(folder / "rings.zvx"), "new contents");
    EXPECT_FALSE(document.IsModified());
    if (document.GetCurFile()->IsDataForkOpen())
        document.GetCurFile()->Close();
}

TEST_F(TemplateSave, AResourceThatCannotBeWrittenKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    GivePicture();
    // The temporary file's resource file cannot be made: a folder holds its name.
    std::filesystem::create_directory(folder.Path() / ".ZV_Temp.0.rsrc");
    // Only a failure is asked for, not a certain code. The data could be written here; it is the
    // resource step that fails, and that alone must be enough to keep the old file.
    EXPECT_NE(SaveCurrent(document, false, false, 0), 0);
    EXPECT_EQ(ReadFile(folder / "rings.zvx"), "old contents");
    const std::vector<std::string> entries = FolderEntries();
    // Only the temporary data file is counted, because the folder that this test made under the
    // resource file's name may still be listed.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "ZV_Temp.0"), 0);
    EXPECT_TRUE(document.IsModified());
    if (document.GetCurFile() && document.GetCurFile()->IsDataForkOpen())
        document.GetCurFile()->Close();
}

}  // namespace
