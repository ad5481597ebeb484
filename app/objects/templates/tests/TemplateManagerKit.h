/*
 * Gives template manager tests a fixture that swaps shared services and the document opener and
 * closer for doubles, and puts the old ones back when it is destroyed. The doubles store what they
 * are told in public members, which tests read afterwards. Opening a file here never reads it: the
 * opener makes a new 2 by 3 grid and counts it by file name, and the closer deletes the document
 * and counts that. A menu list is found in two steps, from its tag to a number and from the number
 * to its entries.
 */
#pragma once
// The template manager's surroundings for tests: a scratch home with a templates folder and a
// search-path folder, preferences in a sandbox, the headless backend, template documents opened
// from files as grids of pages (counted), and doubles recording the menus' lists, the tool chosen
// and the recent-files switch.

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "FileReference.h"
#include "MenuUtilities.h"
#include "PlatformTestSupport.h"
#include "SpecialFolders.h"
#include "TemplateManager.h"
#include "TemplateTestKit.h"
#include "ZvFrontEndService.h"
#include "ZvGuiModelService.h"
#include "ZvShellService.h"

#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tplmgr {

class Shell : public testbed::TestShell {
public:
    void SetMRUDisabled(bool disabled) override { mruDisabled = disabled; }
    // Holds only the last value passed.
    bool mruDisabled = false;
};

class GuiModel : public testbed::TestGuiModel {
public:
    bool SHasContext() override { return hasContext; }
    void InstallDataSource(int, int, const std::string& tag) override
    {
        // Numbers start at 10, so none equals the 0 that stands for an unknown tag. Installing a
        // tag again keeps its first number, since emplace does not overwrite.
        sources.emplace(tag, 10 + int(sources.size()));
    }
    int SGetDataSourceFromTag(const std::string& tag) override
    {
        const auto found = sources.find(tag);
        return found == sources.end() ? 0 : found->second;
    }
    void SSetSourcedStringArray(int id, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                                bool) override
    {
        // A new list replaces the old one whole.
        arrays[id] = entries;
    }
    std::vector<std::string> Titles(const char* tag)
    {
        std::vector<std::string> titles;
        // The lookup adds an empty list when none was published, so an empty result does not tell
        // an empty list from a missing one.
        for (const auto& entry : arrays[SGetDataSourceFromTag(tag)])
            titles.push_back(entry.text);
        return titles;
    }
    bool hasContext = true;
    std::map<std::string, int> sources;
    std::map<int, std::vector<ToolbarContext::DynamicCommandDefinition>> arrays;
};

class FrontEnd : public testbed::TestFrontEnd {
public:
    void SelectNewTool(Document* document, std::int32_t tool, std::int16_t subType, bool) override
    {
        tools.push_back({document, tool, subType});
    }
    struct Choice {
        // Recorded only, not owned.
        Document* document;
        std::int32_t tool;
        std::int16_t subType;
    };
    std::vector<Choice> tools;
};

// A template document that counts as open (it is in the open-document list while it lives).
class OpenTemplate : public tpltest::TemplateDocument {
public:
    OpenTemplate(int rows, int columns)
        : TemplateDocument(rows, columns)
    {
        gDocumentList.insert(this);
    }
    // Leaves no dangling pointer in the list. Erasing a document that a test has already taken out
    // does nothing.
    ~OpenTemplate() override { gDocumentList.erase(this); }
};

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest()
    {
        compat::UseHeadlessBackend();
        std::filesystem::create_directories(Templates());
        std::filesystem::create_directories(Items());
        previousShell = ZvServices::Shell().Install(shell);
        previousGui = ZvServices::GuiModel().Install(gui);
        previousFrontEnd = ZvServices::FrontEnd().Install(frontEnd);
        // Comes after the GUI double is installed, so that the menu tags get their numbers there.
        InstallTemplateMenuSources();
        MenuMgr_ResetCommandIDsForTesting();
        // The opener and closer capture this fixture, so the destructor has to put the previous
        // ones back.
        previousOpener = MacTemplateDocumentWrapper::SetDocumentOpener([this](const auto& reference) {
            // The key is the file name without its folder, so files of the same name in two
            // folders share a count.
            ++opens[std::filesystem::path(CwFile(reference).GetFullPathNameForExternC()).filename().string()];
            return new OpenTemplate(2, 3);
        });
        previousCloser = TemplateDocumentWrapper::SetDocumentCloser([this](Document* document) {
            ++closes;
            delete document;
        });
    }
    ~ManagerTest() override
    {
        // The manager goes first, while the doubles and the closer it may still call are in place.
        TemplateManager::SClearCurrentTemplateManager();
        TemplateManager::SetStartupItemsProvider({});
        MacTemplateDocumentWrapper::SetDocumentOpener(previousOpener);
        TemplateDocumentWrapper::SetDocumentCloser(previousCloser);
        MacTemplateDocumentWrapper::SetEditorFactory({});
        ZvServices::Shell().Install(previousShell);
        ZvServices::GuiModel().Install(previousGui);
        ZvServices::FrontEnd().Install(previousFrontEnd);
        SetZVItemsSearchPath({});
        compat::UseHeadlessBackend();
    }

    std::filesystem::path Templates() const { return sandbox.Root() / "Documents/Tolvarine/Templates"; }
    std::filesystem::path Items() const { return sandbox.Root() / "Items"; }
    // The constructor does not create this folder; a test that needs it does so itself.
    std::filesystem::path Elsewhere() const { return sandbox.Root() / "Elsewhere"; }
    static std::shared_ptr<FileReference> Ref(const std::filesystem::path& path)
    {
        return FileReference::SCreate(FileReference::SConvertStringToUniString(path.string()));
    }
    static std::shared_ptr<FileReference> Touch(const std::filesystem::path& path)
    {
        platformtest::WriteFile(path, "template");
        return Ref(path);
    }
    // Narrows each UTF-16 unit to one char, which is exact for ASCII names such as those used
    // here.
    static std::string Name(const TemplateDocumentWrapper& wrapper)
    {
        const std::u16string name = wrapper.GetTemplateName();
        return std::string(name.begin(), name.end());
    }
    // Keeps the registry's order, so tests can check sorting too. Without a manager the list is
    // empty.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (const auto manager = TemplateManager::SGetCurrentTemplateManager())
            for (const auto& wrapper : manager->GetTemplates())
                names.push_back(Name(*wrapper));
        return names;
    }

    testbed::TestServices services;
    platformtest::Sandbox sandbox{"tplmgr"};
    // Makes Templates() lie inside the user's documents folder. It has to be declared after the
    // sandbox, because members are initialised in order of declaration and this one asks the
    // sandbox for its root.
    platformtest::EnvVar documents{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    std::shared_ptr<GuiModel> gui = std::make_shared<GuiModel>();
    std::shared_ptr<FrontEnd> frontEnd = std::make_shared<FrontEnd>();
    // Use count() to check that a file was not opened, since the index operator adds an entry of
    // 0.
    std::map<std::string, int> opens;
    int closes = 0;

private:
    std::shared_ptr<ZvShellService> previousShell;
    std::shared_ptr<ZvGuiModelService> previousGui;
    std::shared_ptr<ZvFrontEndService> previousFrontEnd;
    MacTemplateDocumentWrapper::DocumentOpener previousOpener;
    TemplateDocumentWrapper::DocumentCloser previousCloser;
};

}  // namespace tplmgr
