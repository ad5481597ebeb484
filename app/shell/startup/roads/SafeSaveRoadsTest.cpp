// Saving as the program saves, through the save sheet: the temporary file that an earlier crash
// left beside the document goes at the next save, and the save leaves none of its own.
#include "CommandStash.h"
#include "ProgramRoads.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeSaveRoad, ASaveRemovesATemporaryFileAnEarlierCrashLeftAndLeavesNoneOfItsOwn)
{
    const fs::path folder = ScratchFolder() / "safe-save";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "ZV_Temp.3") << "half a document";
    std::ofstream(folder / ".ZV_Temp.3.rsrc") << "its resources";
    // Not named as a temporary file: kept.
    std::ofstream(folder / "ZV_Temp.notes") << "the user's";

    const Opened opened = OpenThroughProgram(Fixture("ethanol.smi"));
    ASSERT_NE(opened.document, nullptr);
    AnswerNextSaveSheet(folder / "ethanol.zvx", SaveFormatIndex(compat::FourCC("ZVTS")));
    EXPECT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"ZV_Temp.notes", "ethanol.zvx"}));
    EXPECT_TRUE(CloseAllDocuments());

    const Opened reopened = OpenThroughProgram(folder / "ethanol.zvx");
    EXPECT_EQ(reopened.status, 0);
    EXPECT_EQ(CountPageObjects(reopened.document).atoms, 3);
    EXPECT_TRUE(CloseAllDocuments());
}

}  // namespace
