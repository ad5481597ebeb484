// Menu commands on an opened document, through the application's own command handler, and the
// question a changed document asks when it is closed.
#include "ProgramRoads.h"

#include "CommandStash.h"
#include "EnableVisitor.h"
#include "FileTypes.h"
#include "FolderMenus.h"
#include "GuiStatusBroadcaster.h"
#include "SettingsCommands.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXDrawingSettings.h"
#include "ZvTemplateService.h"

#include "compatCarbonTypes.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace roads;

constexpr CommandNumber kSelectAll = compat::FourCC("sall");
constexpr CommandNumber kClear = compat::FourCC("clea");

TEST(CommandRoad, ClearingEverythingLeavesAnEmptyChangedPageAndDontSaveClosesIt)
{
    const Opened opened = OpenThroughProgram(Fixture("aspirin_obabel.mol"));
    ASSERT_EQ(opened.status, 0);
    ASSERT_EQ(CountPageObjects(opened.document).atoms, 13);
    EXPECT_EQ(RunCommand(kSelectAll), compat::noErr);
    EXPECT_EQ(RunCommand(kClear), compat::noErr);
    const Counts counts = CountPageObjects(opened.document);
    EXPECT_EQ(counts.atoms + counts.bonds, 0);
    EXPECT_TRUE(opened.document->IsModified());
    EXPECT_EQ(InkPixels(FrontWindowPicture().get()), 0);

    const std::size_t before = compat::ShownAlerts().size();
    {
        const ScriptedAnswers dontSave({compat::kAlertStdAlertOtherButton});
        EXPECT_TRUE(CloseAllDocuments());
    }
    EXPECT_EQ(compat::ShownAlerts().size(), before + 1) << "the close asks about the changes once";
}

// The Templates menu lists the shipped template documents (the program's own items here; the
// first run copies them into the user's Templates folder, which the window test of the first run
// checks). (Showing a palette opens its template document, which stays open behind the other
// documents' backs, so it is not done here.)
TEST(CommandRoad, TheShippedTemplatesAreListedInTheTemplatesMenu)
{
    ZvServices::Templates()->SUpdateTemplatesMenuIfNeeded();
    using ToolbarContext::StatusBroadcaster;
    const auto& listed = StatusBroadcaster::SGetSourcedStringArray(
        StatusBroadcaster::SGetDataSourceFromTag("availableTemplateToolbars"));
    std::vector<std::string> names;
    for (const auto& entry : listed)
        names.push_back(entry.text);
    for (const char* name : {"Rings", "Groups"})
        EXPECT_NE(std::find_if(names.begin(), names.end(),
                               [name](const std::string& text) { return text.find(name) != std::string::npos; }),
                  names.end())
            << name << " in " << ::testing::PrintToString(names);
}

EnableStatus Enabled(EnableVisitor*) { return kEnabled; }

// A style sheet listed in the document-settings menu gives an empty document its settings: the
// menu's command names its file in the command's data.
TEST(CommandRoad, AStyleSheetFromTheDocumentSettingsMenuGivesTheDocumentItsSettings)
{
    const std::size_t before = compat::ShownAlerts().size();
    ASSERT_EQ(RunCommand(GetCommandForName("newDocument")), 0);
    Document* document = FrontDocument();
    ASSERT_NE(document, nullptr);
    // The sheet's 40 points, in document units.
    constexpr double kSheetBondLength = 40 * 20;
    ASSERT_NE(document->GetDrawSetting(kZVXProp_BondLength).AsDouble(), kSheetBondLength);

    // A style sheet as the program saves one: a binary document whose bonds are 40 points long.
    const fs::path path = ScratchFolder() / "long bonds.zvx";
    {
        ZVXDocument tree(1);
        tree.settings.bondLength.Set(40 * 65536);
        std::ofstream out(path, std::ios::binary);
        ZVXostream sink(out);
        ZVXWriteDocToStorage(&tree, sink);
    }
    auto sheet = std::make_shared<CwFile>();
    sheet->SetFullPathName(path.string());
    sheet->type = ExtensionMap(sheet->GetName()).fileType;
    SetArrayOfCommands(kDocumentSettingsSourcesTag, ApplyDocMenu, Enabled, {sheet});
    const std::uint32_t source = ToolbarContext::StatusBroadcaster::SGetDataSourceFromTag(kDocumentSettingsSourcesTag);
    ASSERT_NE(source, 0u);
    const auto& entries = ToolbarContext::StatusBroadcaster::SGetSourcedStringArray(source);
    ASSERT_EQ(entries.size(), 1u);

    EXPECT_EQ(RunCommand(entries[0].command), compat::noErr);
    EXPECT_DOUBLE_EQ(document->GetDrawSetting(kZVXProp_BondLength).AsDouble(), kSheetBondLength);
    EXPECT_EQ(AlertsSince(before), std::vector<std::string>{});
    CleanFileCommands(kDocumentSettingsSourcesTag);
    EXPECT_TRUE(CloseAllWithoutSaving());
}

}  // namespace
