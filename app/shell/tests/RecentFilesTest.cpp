// The recent files over the real preference store in a sandbox.
#include "RecentFiles.h"
#include "ShellServices.h"
#include "ZvShellService.h"

#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "ErrorReporting.h"
#include "MenuUtilities.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

using platformtest::FileAt;
using platformtest::WriteFile;

// The preference section that holds the keys File1, File2 and so on.
constexpr const char* kSection = "Recent File List";

// Stands in for the menu side: it hands out source 3 for the recent documents and records each
// list published. The last record is the current menu, and the number of records tells how often
// it was rebuilt.
class RecentGui : public testbed::TestGuiModel {
public:
    int SGetDataSourceFromTag(const std::string& tag) override { return tag == "recentDocuments" ? 3 : 0; }
    void SSetSourcedStringArray(int source, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                                bool sort) override
    {
        EXPECT_EQ(source, 3);
        EXPECT_FALSE(sort);
        published.push_back(entries);
    }
    std::vector<std::vector<ToolbarContext::DynamicCommandDefinition>> published;
};

// Stands in for the window layer. Opening notes the file's name, hands back no document and
// succeeds just when the file exists on disk.
class RecentView : public testbed::TestView {
public:
    Document* FrontDocument() override { return front; }
    short App_OpenDocument(Document** document, CwFile* file, int, std::uint32_t) override
    {
        opened.push_back(file->GetName());
        *document = nullptr;
        return file->TestExist() == 0 ? 0 : -1;
    }
    Document* front = nullptr;
    std::vector<std::string> opened;
};

class RecentFilesTest : public ::testing::Test {
protected:
    // The list lives outside the fixture and would carry over into the next test. The destructor's
    // body runs before the members go, so the sandbox and services are still there for it.
    ~RecentFilesTest() override { DisposeMRUList(); }

    // Creates the file on disk, as opening depends on its existence. FileAt alone, used further
    // down, refers to a file without writing it.
    CwFile File(const std::string& name)
    {
        WriteFile(folder / name, name);
        return FileAt(folder / name);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CwFile& file : GetMRUFiles())
            names.push_back(file.GetName());
        return names;
    }
    // The names stored under "File1" ... "File8".
    std::vector<std::string> Stored() const
    {
        std::vector<std::string> names;
        // Reads two keys more than the list can fill, so that leftovers beyond the sixth would
        // show up. A missing key reads as an empty name.
        for (int n = 1; n <= 8; ++n)
            names.push_back(ReadPrefFile(("File" + std::to_string(n)).c_str(), kSection).GetName());
        return names;
    }

    platformtest::Sandbox sandbox{"recent"};
    platformtest::TempFolder folder{"recent-files"};
    testbed::TestServices services;
    std::shared_ptr<RecentGui> gui = std::make_shared<RecentGui>();
    std::shared_ptr<RecentView> view = std::make_shared<RecentView>();
    testbed::ScopedService<ZvGuiModelService> m_gui{ZvServices::GuiModel(), gui};
    testbed::ScopedService<ZvViewService> m_view{ZvServices::View(), view};
};

TEST_F(RecentFilesTest, SixFilesAtMostMostRecentFirst)
{
    // Seven files go in, and the oldest, a.zvx, falls off the end.
    for (const char* name : {"a.zvx", "b.zvx", "c.zvx", "d.zvx", "e.zvx", "f.zvx", "g.zvx"})
        MRU_AddItem(File(name));
    EXPECT_EQ(Names(), (std::vector<std::string>{"g.zvx", "f.zvx", "e.zvx", "d.zvx", "c.zvx", "b.zvx"}));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"g.zvx", "f.zvx", "e.zvx", "d.zvx", "c.zvx", "b.zvx", "", ""}));
    EXPECT_FALSE(IsPrefSet("File7", kSection));

    // The head again changes nothing; a listed file moves to the head.
    const std::size_t rebuilds = gui->published.size();
    MRU_AddItem(FileAt(folder / "g.zvx"));
    // No new list was published, so adding the file that is already first does not rebuild the
    // menu.
    EXPECT_EQ(gui->published.size(), rebuilds);
    // d.zvx moves up from fourth place and the three before it shift down by one, which puts e.zvx
    // at index 3. The length stays at six.
    MRU_AddItem(FileAt(folder / "d.zvx"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"d.zvx", "g.zvx", "f.zvx", "e.zvx", "c.zvx", "b.zvx"}));
    EXPECT_EQ(Stored()[0], "d.zvx");
    EXPECT_EQ(Stored()[3], "e.zvx");
}

TEST_F(RecentFilesTest, ReadingEightKeysKeepsTheLastSix)
{
    // Writes the keys directly, past the limit of six that adding would impose.
    for (int n = 1; n <= 8; ++n) {
        const CwFile file = File("f" + std::to_string(n) + ".zvx");
        WritePref(("File" + std::to_string(n)).c_str(), &file, kSection);
    }
    ReadMRUList();
    // File1 and File2 are dropped and the stored order is kept, so f3.zvx leads although it held
    // the third key.
    EXPECT_EQ(Names(), (std::vector<std::string>{"f3.zvx", "f4.zvx", "f5.zvx", "f6.zvx", "f7.zvx", "f8.zvx"}));
}

TEST_F(RecentFilesTest, MenuTitlesNameTheFrontDocumentsFileAlone)
{
    const CwFile first = File("first.zvx");
    const CwFile second = File("second.zvx");
    MRU_AddItem(second);
    MRU_AddItem(first);
    testbed::TestDocument front;
    // The document's file is the second entry, so a title rule based on position instead of the
    // file would fail here.
    front.SetCurFile(second);
    MRU_SetMenuNames(&front);
    const auto& entries = gui->published.back();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "&1 " + first.GetFullPathName());
    EXPECT_EQ(entries[1].text, "&2 second.zvx");
    // Command 0 means that no command was assigned, so a usable entry needs another number, and
    // one of its own.
    EXPECT_NE(entries[0].command, 0u);
    EXPECT_NE(entries[0].command, entries[1].command);
}

TEST_F(RecentFilesTest, WithTheCommandPoolUsedUpTheFilesAreListedWithoutCommands)
{
    // Takes commands until the pool answers 0, which is its sign for having none left.
    while (MenuMgr_AllocateCommandID() != 0) { }
    MRU_AddItem(File("first.zvx"));
    MRU_AddItem(File("second.zvx"));
    ASSERT_FALSE(gui->published.empty());
    // Copied, and the pool reset straight after, so that a failing size check below cannot leave
    // later tests without commands.
    const auto entries = gui->published.back();
    MenuMgr_ResetCommandIDsForTesting();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries)
        EXPECT_EQ(entry.command, 0u) << entry.text;
    // Entries without a command carry 0, so 0 must not be taken for a match with one of them.
    EXPECT_EQ(DoMRU(nullptr, 0), 0) << "command 0 opens nothing";
    EXPECT_TRUE(view->opened.empty());
}

TEST_F(RecentFilesTest, ADeletedFileIsReportedAndDropped)
{
    const platformtest::Strings strings({{531, "The file ^0 could not be ^1, because ^2."}, {532, "opened"}});
    MRU_AddItem(File("kept.zvx"));
    // Added last and therefore at the head, which is why its command is read from entry 0.
    MRU_AddItem(File("gone.zvx"));
    std::filesystem::remove(folder / "gone.zvx");
    // Taken before DoMRU, which publishes a new list in which entry 0 is another file.
    const CommandNumber command = gui->published.back()[0].command;
    EXPECT_EQ(DoMRU(nullptr, command), kOneStringError);
    EXPECT_NE(GetOneStringError().find("gone.zvx"), std::string::npos);
    EXPECT_EQ(Names(), (std::vector<std::string>{"kept.zvx"}));
    EXPECT_EQ(Stored()[0], "kept.zvx");
    // One file remains, so the second key must be removed from the store and not just left behind
    // with the old name.
    EXPECT_FALSE(IsPrefSet("File2", kSection));
    // The old commands were given back when the list was published again.
    EXPECT_FALSE(CommandStash::Instance().HasHandler(command) && gui->published.back()[0].command != command);

    // An existing one opens through the window layer.
    EXPECT_EQ(DoMRU(nullptr, gui->published.back()[0].command), 0);
    EXPECT_EQ(view->opened.back(), "kept.zvx");
}

TEST_F(RecentFilesTest, TheGuardKeepsFilesOut)
{
    {
        // False turns adding off for the guard's lifetime.
        MRUDisabler off(false);
        MRU_AddItem(File("template.zvx"));
        {
            // An inner guard can turn adding on again, and inner.zvx is listed.
            MRUDisabler on(true);
            MRU_AddItem(File("inner.zvx"));
        }
        // The inner guard's end brings back the outer one's setting, not a general default, so
        // this file is kept out.
        MRU_AddItem(File("nickname.zvx"));
    }
    MRU_AddItem(File("mine.zvx"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"mine.zvx", "inner.zvx"}));
}

// The shell slot's switch, as the save road uses it around a copy: pairs that nest.
TEST_F(RecentFilesTest, TheShellSlotSwitchKeepsFilesOutUntilItsPairEnds)
{
    // The fixture does not cover the shell slot, so the former service is saved here and put back
    // by hand before the test ends.
    const auto previous = ZvServices::Shell().Install(nullptr);
    InstallShellServices();
    ZvServices::Shell()->SetMRUDisabled(true);
    // The switch counts. After two calls with true, the first false leaves adding off, and the
    // second one turns it on again.
    ZvServices::Shell()->SetMRUDisabled(true);
    ZvServices::Shell()->MRU_AddItem(File("copy.zvx"));
    ZvServices::Shell()->SetMRUDisabled(false);
    ZvServices::Shell()->MRU_AddItem(File("still-a-copy.zvx"));
    ZvServices::Shell()->SetMRUDisabled(false);
    ZvServices::Shell()->MRU_AddItem(File("saved.zvx"));
    ZvServices::Shell().Install(previous);
    EXPECT_EQ(Names(), (std::vector<std::string>{"saved.zvx"}));
}

}  // namespace
