#include "FirstRun.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"

#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platformtest::WriteFile;

std::vector<std::string> StoredPath()
{
    std::vector<std::string> names;
    for (const CwFile& file : GetZVItemsSearchPath())
        names.push_back(file.GetFullPathNameForExternC());
    return names;
}

// A bundle of our own with three special folders, the user's Documents in the sandbox.
class FirstRun : public ::testing::Test {
protected:
    FirstRun()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        WriteFile(special / "Zelvane Items" / "Elements.txt", "H 1\n");
        WriteFile(special / "Templates" / "Rings.zwp", "template");
        fs::create_directories(special / "GUI");
        fs::create_directories(documents);
    }
    ~FirstRun() override { SetZVItemsSearchPath({}); }

    std::string Real(const fs::path& path) const { return fs::weakly_canonical(path).string(); }

    testbed::TestServices services;
    platformtest::Sandbox sandbox{"firstrun"};
    fs::path special = sandbox.Bundle() / "SpecialPurpose";
    fs::path documents = sandbox.Root() / "Documents";
    platformtest::EnvVar documentsDir{"XDG_DOCUMENTS_DIR", documents.string()};
};

TEST_F(FirstRun, ACopyIntoDocumentsRecordsTheKindAndPointsThePathThere)
{
    FirstRunController controller;
    bool movedOn = false;
    controller.SetMoveOn([&] { movedOn = true; });
    const std::string destination = controller.DestinationForKind();
    EXPECT_EQ(destination, (documents / "Tolvarine").string());
    EXPECT_TRUE(controller.StartInstallingAtPath(destination));
    EXPECT_TRUE(controller.IsInstalling());
    controller.JoinCopyForTesting();
    compat::ProcessPendingEvents();
    EXPECT_TRUE(movedOn);
    EXPECT_FALSE(controller.IsInstalling());
    EXPECT_DOUBLE_EQ(controller.CopyProgress(), 1.0);
    EXPECT_TRUE(fs::exists(documents / "Tolvarine" / "Zelvane Items" / "Elements.txt"));
    for (const char* name : {"Stationery", "Samples", "Scripts", "Nicknames"})
        EXPECT_TRUE(fs::is_directory(documents / "Tolvarine" / name)) << name;
    EXPECT_EQ(ReadInstallationRecord().kind, kInstallInDocuments);
    EXPECT_EQ(StoredPath(), (std::vector<std::string>{Real(documents / "Tolvarine")}));
}

TEST_F(FirstRun, WithoutADocumentsFolderTheCopyMakesItWithoutAdministratorRights)
{
    fs::remove_all(documents);
    FirstRunController controller;
    const std::string destination = controller.DestinationForKind();
    EXPECT_EQ(destination, (documents / "Tolvarine").string());
    EXPECT_FALSE(SpecialFoldersInstaller::DoesDestinationRequireAuthorizationAtPath(destination));
    EXPECT_TRUE(controller.StartInstallingAtPath(destination));
    controller.JoinCopyForTesting();
    compat::ProcessPendingEvents();
    EXPECT_FALSE(controller.IsInstalling());
    EXPECT_TRUE(fs::exists(documents / "Tolvarine" / "Zelvane Items" / "Elements.txt"));
    EXPECT_EQ(ReadInstallationRecord().kind, kInstallInDocuments);
}

TEST_F(FirstRun, ACustomLocationPutsItsFoldersOnThePathInOrder)
{
    const fs::path custom = sandbox.Root() / "Lab Items";
    for (const char* name : {"Zelvane Items", "GUI", "Templates", "Stationery", "Samples", "Scripts"})
        fs::create_directories(custom / name);
    FirstRunController controller;
    controller.SetInstallType(kInstallCustom);
    controller.SetCustomLocation(custom.string());
    controller.HandleInstallComplete();
    std::vector<std::string> expected = {Real(documents / "Tolvarine")};
    for (const char* name : {"Zelvane Items", "GUI", "Templates", "Stationery", "Samples", "Scripts"})
        expected.push_back(Real(custom / name));
    expected.push_back(Real(custom));
    EXPECT_EQ(StoredPath(), expected);
    const InstallationRecord record = ReadInstallationRecord();
    EXPECT_EQ(record.kind, kInstallCustom);
    EXPECT_EQ(record.folder, custom.string());
}

TEST_F(FirstRun, AnExistingInstallationAsksToUseOrOverwriteIt)
{
    const fs::path destination = documents / "Tolvarine";
    WriteFile(destination / "Zelvane Items" / "Mine.txt", "the user's");
    struct Case {
        int answer;
        bool copied;
        bool pathSet;
    };
    // Use Existing copies nothing and still sets the path; Cancel changes nothing.
    for (const Case c : {Case{1, false, true}, Case{3, false, false}}) {
        SetZVItemsSearchPath({});
        FirstRunController controller;
        compat::GetHeadless().PushAnswer(c.answer);
        EXPECT_FALSE(controller.StartInstallingAtPath(destination.string()));
        controller.JoinCopyForTesting();
        compat::ProcessPendingEvents();
        ASSERT_FALSE(compat::ShownAlerts().empty());
        EXPECT_EQ(compat::ShownAlerts().back().message, CollisionMessage(destination.string()));
        EXPECT_EQ(compat::ShownAlerts().back().buttons,
                  (std::array<std::string, 3>{"Use Existing", "Overwrite Existing", "Cancel"}));
        EXPECT_EQ(fs::exists(destination / "Templates" / "Rings.zwp"), c.copied) << c.answer;
        EXPECT_EQ(!GetZVItemsSearchPath().empty(), c.pathSet) << c.answer;
        EXPECT_FALSE(controller.IsInstalling());
    }
}

TEST_F(FirstRun, OverwriteRemovesTheRecordedInstallationsItemsFirst)
{
    const fs::path earlier = sandbox.Root() / "Earlier";
    WriteFile(earlier / "Templates" / "Old.zwp", "old");
    WriteFile(earlier / "Notes.txt", "kept");
    WriteInstallationRecord({kInstallCustom, earlier.string()});
    const fs::path destination = documents / "Tolvarine";
    WriteFile(destination / "Zelvane Items" / "Mine.txt", "the user's");
    FirstRunController controller;
    compat::GetHeadless().PushAnswer(2);
    controller.StartInstallingAtPath(destination.string());
    controller.JoinCopyForTesting();
    compat::ProcessPendingEvents();
    EXPECT_FALSE(fs::exists(earlier / "Templates"));
    EXPECT_TRUE(fs::exists(earlier / "Notes.txt"));
    EXPECT_TRUE(fs::exists(destination / "Templates" / "Rings.zwp"));
}

TEST_F(FirstRun, CancelledRightsEndSilentlyAndOtherErrorsAreShown)
{
    FirstRunController controller;
    const std::size_t before = compat::ShownAlerts().size();
    controller.HandleError({kOSStatusErrorDomain, kAuthorizationCanceled, "cancelled"});
    controller.HandleError({kPOSIXErrorDomain, -128, "cancelled"});
    EXPECT_EQ(compat::ShownAlerts().size(), before);
    compat::GetHeadless().PushAnswer(1);
    controller.HandleError({kPOSIXErrorDomain, 13, "Permission denied"});
    ASSERT_EQ(compat::ShownAlerts().size(), before + 1);
    EXPECT_NE(compat::ShownAlerts().back().message.find("Permission denied"), std::string::npos);
}

// Run again from the preferences, the window starts from the recorded installation and offers
// Cancel instead of Not Now; only a finished installation answers true.
TEST_F(FirstRun, ReinstallingStartsFromTheRecordedInstallation)
{
    const fs::path custom = sandbox.Root() / "Chosen";
    fs::create_directories(custom);
    WriteInstallationRecord({kInstallCustom, custom.string()});
    compat::Headless& script = compat::GetHeadless();
    const auto run = [&](std::function<void(compat::DialogRef)> steps) {
        bool answer = true;
        script.At(0, [&] { answer = TryReinstall(); });
        script.At(0.2, [&] { steps(compat::GetDialogFromWindow(compat::FrontNonFloatingWindow())); });
        // The copy runs on a real thread while the virtual clock moves a progress tick at a time;
        // a wide window keeps a loaded machine's slow thread from outrunning the script. The run
        // ends as soon as the window closes, so the width costs nothing when the copy is quick.
        script.Advance(600);
        return answer;
    };
    std::string cancelTitle, shownFolder;
    int customMark = 0, documentsMark = 1;
    EXPECT_FALSE(run([&](compat::DialogRef dialog) {
        ASSERT_NE(dialog, nullptr);
        cancelTitle = dialog->Item(2)->Text();
        customMark = dialog->Item(7)->Value();
        documentsMark = dialog->Item(4)->Value();
        shownFolder = dialog->Item(10)->Text();
        compat::HitDialogItem(dialog->Item(2));
    }));
    EXPECT_EQ(cancelTitle, "Cancel");
    EXPECT_EQ(customMark, 1);
    EXPECT_EQ(documentsMark, 0);
    EXPECT_EQ(shownFolder, custom.string());
    EXPECT_FALSE(fs::exists(custom / "Zelvane Items"));

    EXPECT_TRUE(run([&](compat::DialogRef dialog) {
        ASSERT_NE(dialog, nullptr);
        compat::HitDialogItem(dialog->Item(4));  // into Documents this time
        compat::HitDialogItem(dialog->Item(1));
    }));
    EXPECT_TRUE(fs::exists(documents / "Tolvarine" / "Zelvane Items" / "Elements.txt"));
    EXPECT_EQ(ReadInstallationRecord().kind, kInstallInDocuments);
}

}  // namespace
