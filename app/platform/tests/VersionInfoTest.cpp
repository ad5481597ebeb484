/*
 * Checks which names the application reports for different contents of the bundle's Info.plist.
 * Each table row rewrites the file in a sandbox, points the bundle folder at it, and only then
 * asks for a fresh version object and compares its names.
 */
#include "VersionInfo.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionInfo, NamesFromTheBundleAndTheFixedSection)
{
    platformtest::Sandbox sandbox("version");
    struct Row {
        std::string info;  // "" for no Info.plist
        std::string unified;
        std::string about;
    };
    const Row rows[] = {
        {"", "Zelvane", "About"},
        {"<plist><dict><key>CFBundleName</key><string>Tolvarine</string>"
         "<key>CFBundleDisplayName</key><string>Tolvarine Viewer</string></dict></plist>",
         "Tolvarine", "Tolvarine Viewer"},
        // Text ASCII cannot hold, another kind of value, a file that is cut: the defaults.
        {"<plist><dict><key>CFBundleName</key><string>Tolvar\xC3\xAEne</string></dict></plist>", "Zelvane", "About"},
        {"<plist><dict><key>CFBundleName</key><integer>7</integer></dict></plist>", "Zelvane", "About"},
        {"<plist><dict><key>CFBundleName</key>", "Zelvane", "About"},
    };
    for (const Row& row : rows) {
        // The row without an Info.plist needs the file gone, and remove merely returns false when
        // there is none.
        std::filesystem::remove(sandbox.Bundle() / "Info.plist");
        if (!row.info.empty())
            platformtest::WriteFile(sandbox.Bundle() / "Info.plist", row.info);
        compat::SetMainBundleFolderForTesting(sandbox.Bundle());
        const auto version = VersionInfo::SCreate();
        EXPECT_EQ(version->GetUnifiedAppName(), row.unified);
        EXPECT_EQ(version->GetProgramNameA(), row.unified);  // no suffix here
        EXPECT_EQ(version->GetUIConfigFolderName(), row.unified);
        // The section name keeps Zelvane even in the Tolvarine row, so it does not follow
        // CFBundleName.
        EXPECT_EQ(version->GetPreferenceSectionName(), "Zelvane 14.0");
        EXPECT_EQ(version->GetControlString(), "");
        // The argument is the fallback: it comes back in the rows without CFBundleDisplayName.
        EXPECT_EQ(GetAboutAppName("About"), row.about);
    }
    // No bundle at all (no data tree): the defaults too.
    compat::SetMainBundleFolderForTesting(sandbox.Root() / "nowhere");
    EXPECT_EQ(GetAppDisplayName("Fallback"), "Fallback");
}

}  // namespace
