// A document's idle turn: autosave at the preference's interval with the clock injected, the
// untitled document's temporary file, the recent files and undo history left alone, a failing
// save, and deferred chemistry skipped while the watch shows.

#include "DocumentIdle.h"

#include "AppModelTestBed.h"

#include "CwFile.h"
#include "WatchCursorTimer.h"
#include "ZvModelService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace testbed;

// Records each save with what the document looked like then; writes "saved" into its file.
class SavingShell : public TestShell {
public:
    // Taken inside the call because the idle pass puts things back before it returns: assertions
    // made after PassAt see only the restored file, recent files flag and undo count.
    struct Save {
        std::string path;
        std::string name;
        bool recentFilesFrozen;
        int undoSetAside;
        bool autosave;
    };
    std::int16_t SaveCurrent(Document& document, bool, bool autosave, std::uint32_t) override
    {
        const CwFile* file = document.GetCurFile();
        saves.push_back({file ? file->GetFullPathName() : "", document.GetName(), mruDisabled, *undoAside, autosave});
        // A non-zero status leaves the file's bytes alone, but the save has already been recorded,
        // so a failed attempt still counts in saves.
        if (file && status == 0)
            std::ofstream(file->GetFullPathName(), std::ios::binary) << "saved";
        return status;
    }
    void SetMRUDisabled(bool disabled) override { mruDisabled = disabled; }
    std::vector<Save> saves;
    bool mruDisabled = false;
    std::int16_t status = 0;
    // Points at the counter in StashingSelections. The fixture's constructor sets it, which must
    // happen before the first save because SaveCurrent reads through it.
    int* undoAside = nullptr;
};

// Counts up and down instead of keeping a flag, so a missing or doubled restore leaves a value
// other than 0.
class StashingSelections : public TestSelections {
public:
    void SetUndoStacksAside(Document&) override { ++aside; }
    void RestoreUndoStacks(Document&) override { --aside; }
    int aside = 0;
};

class CountingModel : public ZvModelService {
public:
    void ProcessSomeChangedChemistry(Page&) override { ++chemistryTurns; }
    int chemistryTurns = 0;
};

constexpr double kTen = 1000000;  // 10:00:00 on some day, in seconds

class Autosave : public ::testing::Test {
protected:
    Autosave()
    {
        // A temporary folder of this test's own: with the shared one, a test run at the same
        // time could take the name an untitled document's file had, once it is deleted.
        runtime = (std::filesystem::temp_directory_path() / ("tolvarine-autosave-run-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::create_directories(runtime);
        // This replaces the permission bits, so group and others lose access whatever the umask
        // gave. A folder open to others would be refused, as a later test shows.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        // Copied into a string because the setenv below may invalidate the pointer. The optional
        // stays empty when the variable was not set, which the destructor must tell apart from a
        // set value.
        if (const char* before = std::getenv("XDG_RUNTIME_DIR"))
            runtimeBefore = before;
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        shell->undoAside = &selections->aside;
        services.preferences->values["autoSave"] = ZVVariant(true);
        // Five minutes is 300 seconds. With the clean time at kTen, a pass at offset 300 is still
        // too early and one at 301 saves.
        services.preferences->values["autoSaveMinutes"] = ZVVariant(5);
        page = &document->NewPage();
        document->SetName("Untitled-1");
        document->SetModifiedFlag(true);
        document->SetCleanTime(kTen);
    }
    ~Autosave() override
    {
        // Drops the injected time so that it does not reach tests that run later in this process.
        SetIdleClockForTesting(std::nullopt);
        // The document goes first because destroying it deletes its temporary file, and the
        // services and the runtime folder are still in place here.
        document.reset();
        std::error_code ignored;
        // The path is empty unless Title ran. The error_code overloads report a failure without
        // throwing, which a destructor must not do.
        std::filesystem::remove(own, ignored);
        std::filesystem::remove_all(runtime, ignored);
        if (runtimeBefore)
            ::setenv("XDG_RUNTIME_DIR", runtimeBefore->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    // Takes an offset from kTen and runs one idle pass at that time, so PassAt(301) runs with the
    // clock at 1000301. No test has to wait.
    void PassAt(double seconds)
    {
        SetIdleClockForTesting(kTen + seconds);
        HandleIdleTasks(*document);
    }
    // Gives the document a real file holding "old", so a test can tell from the bytes whether a
    // save wrote to it. The stream is a temporary and closes at the end of its statement, before
    // the file is used.
    void Title()
    {
        own = (std::filesystem::temp_directory_path() / ("tolvarine-autosave-" + std::to_string(::getpid()) + ".zvx"))
                  .string();
        std::ofstream(own) << "old";
        CwFile file;
        file.SetFullPathName(own);
        document->SetCurFile(file);
        document->SetModifiedFlag(true);
        document->SetCleanTime(kTen);
    }

    // Declaration order matters. Each fake is built before the slot that installs it, and the
    // document is built after the slots, so it starts with the fakes in place.
    TestServices services;
    std::shared_ptr<SavingShell> shell = std::make_shared<SavingShell>();
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    std::shared_ptr<StashingSelections> selections = std::make_shared<StashingSelections>();
    ScopedService<ZvSelectionService> selectionSlot{ZvServices::Selection(), selections};
    std::shared_ptr<CountingModel> model = std::make_shared<CountingModel>();
    ScopedService<ZvModelService> modelSlot{ZvServices::Model(), model};
    std::unique_ptr<TestDocument> document = std::make_unique<TestDocument>();
    Page* page = nullptr;
    std::string own;
    std::string runtime;
    std::optional<std::string> runtimeBefore;
};

TEST_F(Autosave, OncePerIntervalAfterAFullIntervalModified)
{
    // The elapsed time must exceed 300 seconds. The save at 301 starts a new interval: 599 is only
    // 298 seconds later and does nothing, while 602 is 301 seconds later and saves again.
    PassAt(299);
    PassAt(300);
    EXPECT_TRUE(shell->saves.empty()) << "not before 10:05:00";
    PassAt(301);
    ASSERT_EQ(shell->saves.size(), 1u);
    PassAt(599);
    EXPECT_EQ(shell->saves.size(), 1u) << "not again within the next interval";
    PassAt(602);
    EXPECT_EQ(shell->saves.size(), 2u);

    services.preferences->values["autoSave"] = ZVVariant(false);
    // More than an interval has passed since the save at 602, so only the preference holds this
    // pass back. At 4000 the preference is on again and only the cleared modified flag does.
    PassAt(2000);
    document->SetModifiedFlag(false);
    services.preferences->values["autoSave"] = ZVVariant(true);
    PassAt(4000);
    EXPECT_EQ(shell->saves.size(), 2u) << "off, or not modified: no save";
}

TEST_F(Autosave, AnUntitledDocumentStaysUntitledWithItsTemporaryFileUntilDestroyed)
{
    PassAt(301);
    ASSERT_EQ(shell->saves.size(), 1u);
    // This reference is good only until the next save, which may move the vector's elements. The
    // checks after the second pass index the vector again.
    const SavingShell::Save& save = shell->saves[0];
    EXPECT_TRUE(save.autosave);
    EXPECT_NE(save.path.find("ZV_Temp."), std::string::npos) << save.path;
    EXPECT_TRUE(save.recentFilesFrozen);
    EXPECT_EQ(save.undoSetAside, 1);
    EXPECT_FALSE(shell->mruDisabled);
    EXPECT_EQ(selections->aside, 0) << "the history is back";

    // The save saw a path, so the temporary file was the current file during the call. Afterwards
    // it is kept only as the autosave file.
    EXPECT_EQ(document->GetCurFile(), nullptr);
    EXPECT_EQ(document->GetName(), "Untitled-1");
    EXPECT_TRUE(document->IsModified());
    ASSERT_NE(document->GetAutosaveFile(), nullptr);
    // A copy of the path, because the document and its file object are gone when the last check
    // needs it.
    const std::string temp = document->GetAutosaveFile()->GetFullPathName();
    EXPECT_EQ(temp, save.path);
    EXPECT_TRUE(std::filesystem::exists(temp));

    // The next autosave reuses the file.
    PassAt(700);
    ASSERT_EQ(shell->saves.size(), 2u);
    EXPECT_EQ(shell->saves[1].path, temp);

    document.reset();
    EXPECT_FALSE(std::filesystem::exists(temp)) << "destroying the document deletes its temporary file";
}

TEST_F(Autosave, ATitledDocumentIsWrittenToItsOwnFile)
{
    Title();
    PassAt(301);
    ASSERT_EQ(shell->saves.size(), 1u);
    EXPECT_EQ(shell->saves[0].path, own);
    EXPECT_EQ(document->GetAutosaveFile(), nullptr);
    ASSERT_NE(document->GetCurFile(), nullptr);
    EXPECT_EQ(document->GetCurFile()->GetFullPathName(), own);
    std::ifstream in(own);
    std::string bytes;
    in >> bytes;
    EXPECT_EQ(bytes, "saved");
}

TEST_F(Autosave, AFailedSaveLeavesTheFileAndWaitsAFullInterval)
{
    Title();
    // With this status SaveCurrent writes nothing, so the "old" from Title must survive.
    shell->status = -5000;
    PassAt(301);
    ASSERT_EQ(shell->saves.size(), 1u);
    std::ifstream in(own);
    std::string bytes;
    in >> bytes;
    EXPECT_EQ(bytes, "old");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(selections->aside, 0);
    // The failed attempt moves the clean time to 301, which is what delays the retry: the pass at
    // 500 comes only 199 seconds later.
    EXPECT_DOUBLE_EQ(document->GetCleanTime(), kTen + 301);
    PassAt(500);
    EXPECT_EQ(shell->saves.size(), 1u);
}

TEST_F(Autosave, WithoutATemporaryFileTheUntitledDocumentIsSavedNowhere)
{
    // A runtime folder whose private folder others may enter is refused.
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("tolvarine-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime / "tolvarine");
    std::filesystem::permissions(runtime / "tolvarine",
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec);
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied before the variable changes, and the variable is put back before the
    // first assertion, so a fatal failure cannot leave the altered environment behind.
    const std::string kept = previous ? previous : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    PassAt(301);
    if (previous)
        ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(runtime);
    ASSERT_EQ(shell->saves.size(), 1u);
    // The save is still attempted, but with no current file: the shell records an empty path and
    // writes nothing. The attempt starts a new interval just as a failed save does.
    EXPECT_EQ(shell->saves[0].path, "");
    EXPECT_EQ(document->GetCurFile(), nullptr);
    EXPECT_EQ(document->GetAutosaveFile(), nullptr);
    EXPECT_TRUE(document->IsModified());
    EXPECT_DOUBLE_EQ(document->GetCleanTime(), kTen + 301);
}

TEST_F(Autosave, TheWatchCursorSkipsOnlyTheChemistry)
{
    Make<TestAtom>(*page);
    // Ten seconds is too early for an autosave, so this pass shows the chemistry turn alone and
    // sets the count that must not grow under the watch.
    PassAt(10);
    EXPECT_EQ(model->chemistryTurns, 1);
    {
        WatchCursorTimer watch(0);
        watch.ShowWatchCursor();
        // Without a showing watch the unchanged chemistry count below would prove nothing, so the
        // test stops here.
        ASSERT_TRUE(WatchCursorTimer::WatchShowing());
        PassAt(301);
    }
    EXPECT_EQ(model->chemistryTurns, 1);
    EXPECT_EQ(shell->saves.size(), 1u);
}

TEST_F(Autosave, TheActiveResidueShowsTwoChevronsOrABoxInEditMode)
{
    struct Tool : TestTools {
        std::int32_t GetCurrentTool() override { return kSequenceTool; }
    };
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), std::make_shared<Tool>()};
    auto handler = std::make_unique<TestSequenceHandler>();
    // Kept because ownership moves into the document on the next line. The pointer stays usable
    // while the document holds the handler.
    TestSequenceHandler* sequence = handler.get();
    document->SetSequenceHandler(std::move(handler));
    auto* residue = Make<TestAtom>(*page);
    residue->bounds = {1000, 1000, 1200, 1200};
    sequence->active = residue;
    services.preferences->values["autoSave"] = ZVVariant(false);

    PassAt(0);
    std::vector<std::vector<GraphicPrimitive::Point>> chevrons;
    for (const GraphicPrimitive& p : document->SequenceHighlight())
        if (p.kind == GraphicPrimitive::kPolygon)
            chevrons.push_back(p.points);
    ASSERT_EQ(chevrons.size(), 2u);
    const double lineWidth = document->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    // Compares the chevrons point by point: the second is the first moved right by three line
    // widths, so a line width of 2 would give a shift of 6.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(chevrons[1][i].x - chevrons[0][i].x, 3 * lineWidth, 1e-9) << i;
    // Right-pointing: the middle point lies right of both ends, halfway down.
    EXPECT_GT(chevrons[0][1].x, chevrons[0][0].x);
    EXPECT_DOUBLE_EQ(chevrons[0][0].x, chevrons[0][2].x);
    EXPECT_NEAR(chevrons[0][1].y, (chevrons[0][0].y + chevrons[0][2].y) / 2, 1e-9);

    sequence->editMode = 1;
    PassAt(0);
    int boxes = 0;
    // The highlight is built anew by the pass, so the chevrons must be gone and not merely joined
    // by the box.
    for (const GraphicPrimitive& p : document->SequenceHighlight()) {
        EXPECT_NE(p.kind, GraphicPrimitive::kPolygon);
        boxes += p.kind == GraphicPrimitive::kRoundedRectangle;
    }
    EXPECT_EQ(boxes, 1);

    // With no active residue the pass must empty the list, not leave the box from the previous
    // pass standing.
    sequence->active = nullptr;
    PassAt(0);
    EXPECT_TRUE(document->SequenceHighlight().empty());
}

}  // namespace
