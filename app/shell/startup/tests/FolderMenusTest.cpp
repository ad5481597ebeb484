#include "FolderMenus.h"
#include "SpecialDocuments.h"

#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "CwFile.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiModelServices.h"
#include "GuiXml.h"
#include "PlatformTestSupport.h"
#include "SpecialFolders.h"

#include "compatCarbonTypes.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using ToolbarContext::Command;
using ToolbarContext::Context;
using ToolbarContext::DynamicCommandDefinition;
using ToolbarContext::StatusBroadcaster;

class OpeningView : public testbed::TestView {
public:
    short App_OpenDocument(Document**, CwFile* file, int, std::uint32_t type) override
    {
        opened.push_back({fs::path(file->GetFullPathNameForExternC()).filename().string(), type});
        return 0;
    }
    std::vector<std::pair<std::string, std::uint32_t>> opened;
};

// Two items folders on the path and the real GUI model with a context holding the folder menus'
// sources.
class FolderMenus : public ::testing::Test {
protected:
    FolderMenus()
    {
        compat::UseHeadlessBackend();
        InstallGuiModelServices();
        InstallFolderMenuSources();
        RegisterSpecialDocumentCommands();
        fs::create_directories(first);
        fs::create_directories(second);
        SetZVItemsSearchPath({platformtest::FileAt(first), platformtest::FileAt(second)});
        context = ToolbarContext::CreateContext();
        ForgetFolderMenuTimeForTesting();
    }
    ~FolderMenus() override
    {
        for (const char* tag : {kAvailableSamplesTag, kAvailableStationeryTag, kDocumentSettingsSourcesTag,
                                kObjectSettingsSourcesTag, kScriptMenuItemsTag, kArdentelMenuItemsTag})
            CleanFileCommands(tag);
        Context::SSetCurrentContext(nullptr);
        SetZVItemsSearchPath({});
    }

    static std::vector<DynamicCommandDefinition> List(const char* tag)
    {
        return StatusBroadcaster::SGetSourcedStringArray(StatusBroadcaster::SGetDataSourceFromTag(tag));
    }
    static std::vector<std::string> Titles(const char* tag)
    {
        std::vector<std::string> titles;
        for (const DynamicCommandDefinition& entry : List(tag))
            titles.push_back(entry.text);
        return titles;
    }

    testbed::TestServices services;
    std::shared_ptr<OpeningView> view = std::make_shared<OpeningView>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    platformtest::Sandbox sandbox{"foldermenus"};
    platformtest::EnvVar documentsDir{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    fs::path first = sandbox.Root() / "First";
    fs::path second = sandbox.Root() / "Second";
    std::shared_ptr<Context> context;
};

TEST_F(FolderMenus, SamplesListTheFirstFileOfEachNameAndOpenThem)
{
    platformtest::WriteFile(first / "Samples" / "Benzene.zvx", "first");
    platformtest::WriteFile(first / "Samples" / "Notes.txt", "not a document");
    platformtest::WriteFile(second / "Samples" / "Benzene.zvx", "second");
    platformtest::WriteFile(second / "Samples" / "Aspirin.zvxml", "xml");
    BuildSamplesMenu();
    std::vector<std::string> titles = Titles(kAvailableSamplesTag);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Aspirin", "Benzene"}));

    const std::vector<DynamicCommandDefinition> entries = List(kAvailableSamplesTag);
    for (const DynamicCommandDefinition& entry : entries) {
        ASSERT_NE(entry.command, 0u);
        EXPECT_FALSE(entry.properties.at("filesType").empty());
        const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(entry.command);
        ASSERT_TRUE(data && data->GetFile());
        if (entry.text == "Benzene") {
            EXPECT_EQ(fs::path(CwFile(data->GetFile()).GetFullPathNameForExternC()).parent_path().parent_path(),
                      fs::canonical(first))
                << "the first folder's file of a name wins";
        }
        EXPECT_EQ(HandleCommand(entry.command, static_cast<Document*>(nullptr)), 0);
    }
    ASSERT_EQ(view->opened.size(), 2u);
    std::sort(view->opened.begin(), view->opened.end());
    EXPECT_EQ(view->opened[0].first, "Aspirin.zvxml") << "run with no document open, in the current context";
    EXPECT_EQ(view->opened[1].first, "Benzene.zvx");

    // Rebuilding frees the numbers before taking new ones.
    for (int i = 0; i < 3; ++i)
        BuildSamplesMenu();
    std::set<CommandNumber> before, after;
    for (const auto& entry : entries)
        before.insert(entry.command);
    for (const auto& entry : List(kAvailableSamplesTag))
        after.insert(entry.command);
    EXPECT_EQ(before, after);
}

TEST_F(FolderMenus, StationeryIsListedAloneAndTemplatesStayOutOfTheSettingsLists)
{
    platformtest::WriteFile(first / "Stationery" / "New Templates.zws", "templates");
    platformtest::WriteFile(first / "Stationery" / "Pad.zvs", "pad");
    platformtest::WriteFile(first / "Stationery" / "Rings.zws", "template stationery");
    platformtest::WriteFile(second / "Stationery" / "pad.zvs", "another pad");
    platformtest::WriteFile(first / "Drawing.zvx", "a document");
    SetWindowMenu(nullptr);
    EXPECT_EQ(Titles(kAvailableStationeryTag), (std::vector<std::string>{"Pad", "pad", "Rings"}));
    EXPECT_EQ(Titles(kDocumentSettingsSourcesTag), (std::vector<std::string>{"Pad", "pad"}));
    EXPECT_EQ(Titles(kObjectSettingsSourcesTag), (std::vector<std::string>{"Pad", "pad"}));

    // An entry opens its file with the type it was listed with.
    const DynamicCommandDefinition rings = List(kAvailableStationeryTag).back();
    EXPECT_EQ(HandleCommand(rings.command, static_cast<Document*>(nullptr)), 0);
    ASSERT_EQ(view->opened.size(), 1u);
    EXPECT_EQ(view->opened[0], (std::pair<std::string, std::uint32_t>{"Rings.zws", compat::FourCC("sVTT")}));

    // A file added to a folder shows at the next rebuild.
    platformtest::WriteFile(second / "Stationery" / "Grid.zvs", "grid");
    SetWindowMenu(nullptr);
    EXPECT_EQ(Titles(kAvailableStationeryTag), (std::vector<std::string>{"Grid", "Pad", "pad", "Rings"}));
}

TEST_F(FolderMenus, WithoutStationeryEveryListHoldsTheOtherDocuments)
{
    platformtest::WriteFile(first / "Drawing.zvx", "a document");
    platformtest::WriteFile(first / "Templates" / "Benzene.zvx", "another");
    platformtest::WriteFile(first / "Notes.txt", "text");
    SetWindowMenu(nullptr);
    const std::vector<std::string> documents{"Benzene", "Drawing"};
    EXPECT_EQ(Titles(kAvailableStationeryTag), documents);
    EXPECT_EQ(Titles(kDocumentSettingsSourcesTag), documents);
    EXPECT_EQ(Titles(kObjectSettingsSourcesTag), documents);
}

TEST_F(FolderMenus, EntriesSortByTypeThenNameWithoutRegardToCase)
{
    auto entry = [](const char* name, FinderFileType type) {
        auto file = std::make_shared<CwFile>();
        file->SetName(std::string(name));
        file->type = type;
        return MenuWinType(file, nullptr);
    };
    const CompareFileNames less;
    const FinderFileType pad = compat::FourCC("sVTS");
    const FinderFileType drawing = compat::FourCC("ZVTS");
    EXPECT_EQ(MenuFileType(MenuWinType()), 0);
    EXPECT_EQ(MenuFileType(entry("a", pad)), 2);
    EXPECT_EQ(MenuFileType(entry("a", drawing)), 3);
    EXPECT_TRUE(less(entry("zeta", pad), entry("alpha", drawing))) << "stationery first";
    EXPECT_TRUE(less(entry("alpha", drawing), entry("Beta", drawing)));
    EXPECT_FALSE(less(entry("BETA", drawing), entry("beta", drawing)));
}

TEST_F(FolderMenus, ScriptsAreListedButCannotRun)
{
    platformtest::WriteFile(first / "Scripts" / "Tidy.scpt", "script");
    platformtest::WriteFile(second / "Scripts" / "Tidy.scpt", "script");
    platformtest::WriteFile(second / "Scripts" / "Readme.txt", "text");
    BuildScriptsMenu();
    const std::vector<DynamicCommandDefinition> scripts = List(kScriptMenuItemsTag);
    ASSERT_EQ(scripts.size(), 2u) << "scripts keep their duplicates";
    EXPECT_EQ(ScriptsMenu(nullptr, scripts[0].command), -3000);
    EXPECT_EQ(ScriptsMenu(nullptr, 0x7FFF), kCommandParamErr);
    fs::remove(first / "Scripts" / "Tidy.scpt");
    EXPECT_EQ(ScriptsMenu(nullptr, scripts[0].command), compat::fnfErr);
}

// A special-document item of the GUI description, as its "Data" element gives it.
std::shared_ptr<AuxData> SpecialItem(const std::string& location, const std::string& name)
{
    const std::string locationAttribute = location.empty() ? "" : " location=\"" + location + "\"";
    const auto parsed = LiteXMLParser::SCreate("<Data><OpenFileDefinition" + locationAttribute + ">" + name +
                                               "</OpenFileDefinition></Data>");
    return AuxData::SCreate(parsed->GetNthElement(0), {}, std::nullopt, nullptr);
}

TEST_F(FolderMenus, SpecialDocumentItemsOpenTheirStationeryOrTemplate)
{
    const struct {
        std::string location;
        std::string name;
        bool valid;
    } rows[] = {
        {"stationery", "Pad.zvs", true}, {"templates", "Rings.zvx", true}, {"stationery", "", false},
        {"elsewhere", "Pad.zvs", false}, {"", "Pad.zvs", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsAValidSpecialFileToOpen(SpecialItem(row.location, row.name)), row.valid)
            << row.location << " " << row.name;
    EXPECT_FALSE(IsAValidSpecialFileToOpen(nullptr));

    const fs::path bundle = sandbox.Bundle() / "SpecialPurpose";
    platformtest::WriteFile(bundle / "Stationery" / "Pad.zvs", "pad");
    platformtest::WriteFile(bundle / "Templates" / "Rings.zvx", "rings");
    const CommandNumber item = 0x6100;
    for (const auto& row : rows) {
        Command::SSetAuxDataForCommand(item, SpecialItem(row.location, row.name));
        OpenSpecialDocument(item);
    }
    Command::SSetAuxDataForCommand(item, nullptr);
    OpenSpecialDocument(item);
    ASSERT_EQ(view->opened.size(), 2u) << "only the valid items open anything";
    EXPECT_EQ(view->opened[0].first, "Pad.zvs");
    EXPECT_EQ(view->opened[1].first, "Rings.zvx");

    // The GUI model makes the items' handlers through the factory, after the same test.
    EXPECT_TRUE(
        DynamicHandlerFactory::SIsFactoryAvailable("openSpecialDocumentHandler", SpecialItem("templates", "x")));
    EXPECT_FALSE(DynamicHandlerFactory::SIsFactoryAvailable("openSpecialDocumentHandler", SpecialItem("", "x")));
}

}  // namespace
