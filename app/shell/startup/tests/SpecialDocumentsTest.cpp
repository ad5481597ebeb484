/*
 * Checks where special-purpose documents are looked up and what the view service is asked to open.
 * The fixture lays out one template folder in the bundle and one under the user's documents, both
 * inside a sandbox, and installs a view that records path and type instead of opening anything.
 * The tests write files into these folders, call OpenSpecialFileTemplate or send the new-template
 * command, and then read the record.
 */
#include "SpecialDocuments.h"

#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "CwFile.h"
#include "PlatformTestSupport.h"

#include "compatCarbonTypes.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SpecialOpeningView : public testbed::TestView {
public:
    // The document pointer is left untouched, so a caller sees success without getting a document.
    short App_OpenDocument(Document**, CwFile* file, int viewType, std::uint32_t type) override
    {
        opened.push_back({file->GetFullPathNameForExternC(), type});
        EXPECT_EQ(viewType, 0);
        return 0;
    }
    std::vector<std::pair<std::string, std::uint32_t>> opened;
};

class SpecialDocuments : public ::testing::Test {
protected:
    SpecialDocuments()
    {
        compat::UseHeadlessBackend();
        fs::create_directories(bundleTemplates);
        fs::create_directories(userTemplates);
    }

    testbed::TestServices services;
    std::shared_ptr<SpecialOpeningView> view = std::make_shared<SpecialOpeningView>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    // The order of these members matters: the sandbox gives the documents path, the environment
    // variable publishes it, and both template paths are ready before the constructor body creates
    // their folders.
    platformtest::Sandbox sandbox{"special"};
    fs::path documents = sandbox.Root() / "Documents";
    platformtest::EnvVar documentsDir{"XDG_DOCUMENTS_DIR", documents.string()};
    fs::path bundleTemplates = sandbox.Bundle() / "SpecialPurpose" / "Templates";
    fs::path userTemplates = documents / "Tolvarine" / "Templates";
};

TEST_F(SpecialDocuments, TemplatesOpenFromTheUsersFolderFirstWithTheirTypes)
{
    platformtest::WriteFile(bundleTemplates / "Rings.zvx", "bundle");
    // The same name lies in both folders; the copies are told apart by path, and the user's has to
    // win.
    platformtest::WriteFile(userTemplates / "Rings.zvx", "user");
    platformtest::WriteFile(bundleTemplates / "Odd.qqq", "unknown extension");
    platformtest::WriteFile(bundleTemplates / "New Templates.zvs", "stationery");
    ASSERT_EQ(OpenSpecialFileTemplate(u"Rings.zvx"), 0);
    ASSERT_EQ(OpenSpecialFileTemplate(u"Odd.qqq"), 0);
    ASSERT_EQ(view->opened.size(), 2u);
    EXPECT_EQ(view->opened[0].first, fs::canonical(userTemplates / "Rings.zvx").string());
    EXPECT_EQ(view->opened[1].second, compat::FourCC("ZVTT")) << "an unknown extension opens as a template";
    EXPECT_EQ(OpenSpecialFileTemplate(u"Missing.zvx"), compat::fnfErr);
}

TEST_F(SpecialDocuments, NewTemplateDocumentNeedsItsStationery)
{
    RegisterSpecialDocumentCommands();
    EXPECT_EQ(HandleCommand(kNewTemplateDocumentCommand, static_cast<Document*>(nullptr)), compat::fnfErr);
    // The stationery appears only after the commands were registered and had failed once, so the
    // lookup has to happen when the command runs.
    platformtest::WriteFile(userTemplates / "New Templates.zws", "stationery");
    EXPECT_EQ(HandleCommand(kNewTemplateDocumentCommand, static_cast<Document*>(nullptr)), 0);
    ASSERT_EQ(view->opened.size(), 1u);
    EXPECT_EQ(fs::path(view->opened[0].first).filename(), "New Templates.zws");
}

}  // namespace
