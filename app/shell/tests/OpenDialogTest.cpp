// The open dialog's road: the pop-up's type decides the filter and the type each chosen file is
// opened with; a cancelled dialog opens nothing.
#include "OpenDialog.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "DocumentsDirectory.h"
#include "FileReference.h"
#include "PlatformTestSupport.h"
#include "ZvDocumentIOService.h"

#include "compatAlerts.h"
#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using compat::FourCC;

class Opener : public testbed::TestView {
public:
    short App_OpenDocument(Document** document, CwFile* file, int view, std::uint32_t type) override
    {
        EXPECT_EQ(view, 0);
        *document = nullptr;
        opened.emplace_back(file->GetName(), type);
        return 0;
    }
    std::vector<std::pair<std::string, std::uint32_t>> opened;
};

// The extension test of the program's own documents: ".zvx".
class NativeByExtension : public testbed::TestDocumentIO {
public:
    bool CheckZelvaneByExt(const CwFile& file) override
    {
        const std::string name = file.GetName();
        return name.size() > 4 && name.substr(name.size() - 4) == ".zvx";
    }
};

class OpenDialogTest : public ::testing::Test {
protected:
    OpenDialogTest()
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        for (const char* name : {"one.zvx", "two.mol"})
            platformtest::WriteFile(folder / name, "x");
    }
    ~OpenDialogTest() override { OpenPopupMenuSelect(1, {FourCC("****"), FourCC("ZVTS")}); }

    std::string Path(const char* name) const { return (folder / name).string(); }

    testbed::TestServices services;
    std::shared_ptr<Opener> view = std::make_shared<Opener>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<NativeByExtension> io = std::make_shared<NativeByExtension>();
    testbed::ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), io};
    platformtest::TempFolder folder{"opendialog"};
};

TEST_F(OpenDialogTest, ChosenFilesOpenWithThePopupsTypeAndMissingOnesAreSkipped)
{
    // Item 0 of list 1 is all files: the disk decides each file's type.
    compat::PushOpenDialogReply({true, {Path("one.zvx"), Path("gone.zvx"), Path("two.mol")}, 0});
    EXPECT_EQ(DoOpen(nullptr, false), 0);
    EXPECT_EQ(GetOpenSelectedType(), FourCC("****"));
    ASSERT_EQ(view->opened.size(), 2u);
    EXPECT_EQ(view->opened[0].first, "one.zvx");
    EXPECT_EQ(view->opened[1].first, "two.mol");
    EXPECT_TRUE(compat::ShownAlerts().empty());

    compat::PushOpenDialogReply({false, {Path("one.zvx")}, 1});
    EXPECT_EQ(DoOpen(nullptr, false), 0);
    EXPECT_EQ(view->opened.size(), 2u) << "cancelled: nothing opened";
    EXPECT_EQ(GetOpenSelectedType(), FourCC("ZVTS"));
}

TEST_F(OpenDialogTest, FilterOfTheNativeEntryListsDocumentsByExtensionAndEveryFolder)
{
    const FinderFileType native = FourCC("ZVTS");
    EXPECT_TRUE(OpenDialogShows(native, OpenDialogItemFor(Path("one.zvx"), false, native)));
    EXPECT_FALSE(OpenDialogShows(native, OpenDialogItemFor(Path("two.mol"), false, native)));
    EXPECT_TRUE(OpenDialogShows(native, OpenDialogItemFor(folder.Path().string(), true, native)));
    EXPECT_TRUE(OpenDialogShows(FourCC("****"), OpenDialogItemFor(Path("two.mol"), false, FourCC("****"))));
}

TEST_F(OpenDialogTest, TheDialogStartsInTheDocumentsFolderOnlyWhenTheSettingIsOn)
{
    SetDocumentsDirectory(FileReference::SCreate(folder.Path().u16string()));
    for (const bool useDocuments : {true, false}) {
        services.preferences->values["useDocsDirectory"] = ZVVariant(useDocuments);
        compat::PushOpenDialogReply({false, {}, 1});
        EXPECT_EQ(DoOpen(nullptr, false), 0);
        EXPECT_EQ(compat::LastOpenDialogRequest().startFolder, useDocuments ? folder.Path().string() : "");
    }
    ResetDocumentsDirectoryForTesting();
    services.preferences->values["useDocsDirectory"] = ZVVariant(true);
    compat::PushOpenDialogReply({false, {}, 1});
    EXPECT_EQ(DoOpen(nullptr, false), 0);
    EXPECT_EQ(compat::LastOpenDialogRequest().startFolder, "") << "no documents folder held";
}

}  // namespace
