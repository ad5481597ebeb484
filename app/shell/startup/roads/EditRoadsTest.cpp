// A chemist's editing roads through the running program: drawing with the tools in the window,
// undo and redo, Repeat, the clipboard between documents, captions, the analysis texts, and
// saving, reverting and autosaving, each checked in the document or on disk.
#include "ProgramRoads.h"

#include "CommandStash.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "ZvPreferenceService.h"

#include "compatCarbonTypes.h"

#include <algorithm>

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

// A click in the window, then the mouse goes away from what it drew (hovering is not on these
// roads).
void ClickAt(Document* document, double x, double y)
{
    compat::GetHeadless().Click(ScreenPoint(document, x, y));
    compat::GetHeadless().Advance(0.5);
    compat::GetHeadless().MoveMouse(compat::Point{2, 2});
    compat::GetHeadless().Advance(0.1);
}

// The save sheet's list index of a format.
int FormatIndex(const char (&type)[5])
{
    std::vector<FinderFileType> types;
    GetFileTypeList(true, &types);
    const auto found = std::find(types.begin(), types.end(), compat::FourCC(type));
    EXPECT_NE(found, types.end()) << type;
    return static_cast<int>(found - types.begin());
}

// A fresh folder of the test's own in the scratch folder.
fs::path TestFolder(const std::string& name)
{
    const fs::path folder = ScratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// What the file holds when the program opens it again, in a window of its own.
Counts Reopened(const fs::path& path)
{
    const Opened opened = OpenThroughProgram(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    return CountPageObjects(opened.document);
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

TEST_F(EditRoad, SaveWritesANewFileThroughTheSaveSheetAndSaveAsAnother)
{
    const fs::path folder = TestFolder("save");
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_TRUE(document->IsModified());

    AnswerNextSaveSheet(folder / "one.zvx", FormatIndex("ZVTS"));
    EXPECT_EQ(RunNamed("saveDocument"), 0);
    ASSERT_TRUE(fs::exists(folder / "one.zvx"));
    EXPECT_FALSE(document->IsModified());
    ASSERT_NE(document->GetCurFile(), nullptr);
    EXPECT_EQ(document->GetCurFile()->GetFullPathName(), (folder / "one.zvx").string());

    // A second bond elsewhere, saved under a new name in the program's text format: the first file
    // keeps what it had.
    ClickAt(document, 6000, 6000);
    AnswerNextSaveSheet(folder / "two.zvxml", FormatIndex("ZvxM"));
    EXPECT_EQ(RunNamed("saveDocumentAs"), 0);
    ASSERT_TRUE(fs::exists(folder / "two.zvxml"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetCurFile()->GetFullPathName(), (folder / "two.zvxml").string());

    ASSERT_TRUE(CloseAllDocuments());
    Counts counts = Reopened(folder / "one.zvx");
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    counts = Reopened(folder / "two.zvxml");
    EXPECT_EQ(counts.atoms, 4);
    EXPECT_EQ(counts.bonds, 2);
}

TEST_F(EditRoad, RevertTakesTheDocumentBackToTheSavedFile)
{
    const fs::path folder = TestFolder("revert");
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    AnswerNextSaveSheet(folder / "saved.zvx", FormatIndex("ZVTS"));
    ASSERT_EQ(RunNamed("saveDocument"), 0);

    ClickAt(document, 6000, 6000);
    ClickAt(document, 6000, 9000);
    ASSERT_EQ(CountPageObjects(document).bonds, 3);
    AnswerNextAlert(1);  // revert
    const std::size_t before = compat::ShownAlerts().size();
    EXPECT_EQ(RunNamed("revertDocument"), 0);
    EXPECT_EQ(AlertsSince(before),
              std::vector<std::string>{"Revert \u201csaved.zvx\u201d to the version last saved? The "
                                       "changes made since then will be lost."});
    alertsBefore = compat::ShownAlerts().size();
    ASSERT_EQ(FrontDocument(), document);
    const Counts counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EditRoad, AutosaveWritesAnUntitledDocumentToItsOwnFileAfterTheInterval)
{
    struct AutosaveOn {
        AutosaveOn()
        {
            ZvServices::Preferences()->SetPrefBool("autoSave", true);
            ZvServices::Preferences()->SetPrefInteger("autoSaveMinutes", 1);
        }
        ~AutosaveOn()
        {
            ZvServices::Preferences()->SetPrefBool("autoSave", false);
            ZvServices::Preferences()->SetPrefInteger("autoSaveMinutes", 5);
        }
    } autosaveOn;
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_TRUE(document->IsModified());

    compat::GetHeadless().Advance(30);
    EXPECT_EQ(document->GetAutosaveFile(), nullptr) << "autosaved before the interval";
    compat::GetHeadless().Advance(40);
    ASSERT_NE(document->GetAutosaveFile(), nullptr) << "no autosave after the interval";
    const fs::path autosaved = document->GetAutosaveFile()->GetFullPathName();
    EXPECT_TRUE(fs::exists(autosaved));
    // Still untitled and still to be saved.
    EXPECT_EQ(document->GetCurFile(), nullptr);
    EXPECT_TRUE(document->IsModified());

    const fs::path copy = TestFolder("autosave") / "autosaved.zvx";
    fs::copy_file(autosaved, copy);
    ASSERT_TRUE(CloseAllDocuments());
    EXPECT_FALSE(fs::exists(autosaved)) << "the autosave file outlives its document";
    const Counts counts = Reopened(copy);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
}

}  // namespace
