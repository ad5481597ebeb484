// The road tests' program: the program's own start-up, once, before the tests, as TolvarineMain
// runs it headless, on the staged data tree and a fresh profile in a scratch folder.
#include "ProgramRoads.h"

#include "compatDataTree.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace roads {

fs::path& ScratchFolder()
{
    static fs::path folder;
    return folder;
}

compat::SurfacePtr& EmptyDocumentPicture()
{
    static compat::SurfacePtr picture;
    return picture;
}

}  // namespace roads

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no program.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    namespace fs = std::filesystem;
    // Kept after a failure, with the pictures the tests looked at.
    const fs::path scratch = fs::temp_directory_path() / ("ProgramRoads-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    const fs::path profile = scratch / "profile";
    fs::create_directories(profile / ".config");
    fs::create_directories(profile / "Documents");
    roads::ScratchFolder() = scratch;
    ::setenv("HOME", profile.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (profile / ".config").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (profile / "Documents").c_str(), 1);
    // The data tree is found beside the program as it would be beside bin/tolvarine.
    compat::SetRunningCodeFile(fs::path(TOLVARINE_STAGED_DATA) / ".." / ".." / "bin" / "ProgramRoads_tests");
    int result = 1;
    try {
        compat::StartPlatform({argv[0], "--headless"});
        compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
        compat::SetAlertsToStandardError(true);
        SetUp(true);
        roads::EmptyDocumentPicture() = roads::FrontWindowPicture();
        result = RUN_ALL_TESTS();
        roads::CloseAllDocuments();
        App_Exit();
    } catch (const ExitRequest&) {
        std::cerr << "ProgramRoads_tests: the program asked to exit\n";
    } catch (const std::exception& error) {
        std::cerr << "ProgramRoads_tests: " << error.what() << "\n";
    }
    if (result == 0)
        fs::remove_all(scratch);
    else
        std::cerr << "ProgramRoads_tests: profile and pictures kept in " << scratch << "\n";
    return result;
}
