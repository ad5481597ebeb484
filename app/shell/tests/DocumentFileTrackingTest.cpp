/*
 * Renames the file of an open document on disk and checks that MyCheckFCBs brings the new name to
 * both the document and its CwFile. The tick count is set by hand, so the wait between two looks
 * at the disk is tested without waiting.
 */
#include "DocumentFileTracking.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CwFile.h"
#include "PlatformTestSupport.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(DocumentFileTracking, ARenamedOpenFileRetitlesItsDocumentWithinASecond)
{
    testbed::TestServices services;
    platformtest::Sandbox sandbox{"tracking"};
    const fs::path before = sandbox.Root() / "Ethanol.zvx";
    const fs::path after = sandbox.Root() / "Ethanol (final).zvx";
    platformtest::WriteFile(before, "document");
    testbed::TestDocument document;
    auto file = std::make_unique<CwFile>(platformtest::FileAt(before));
    ASSERT_EQ(file->Open(0), 0);
    // The raw pointer is taken before the move, which empties the unique_ptr; the document holds
    // the file from then on.
    CwFile* open = file.get();
    document.SetCurFile(std::move(file));
    gDocumentList.insert(&document);

    compat::SetTickCountForTesting(1000);
    ResetFileCheckForTesting();
    MyCheckFCBs();  // nothing moved yet
    EXPECT_EQ(open->GetFullPathNameForExternC(), fs::canonical(before).string());
    fs::rename(before, after);
    compat::SetTickCountForTesting(1030);
    MyCheckFCBs();  // within the second: not looked at
    EXPECT_NE(document.GetName(), "Ethanol (final).zvx");
    // 1060 is 60 ticks after the first look. The skipped call at 1030 must not restart the wait,
    // or only 30 would have passed.
    compat::SetTickCountForTesting(1060);
    MyCheckFCBs();
    EXPECT_EQ(document.GetName(), "Ethanol (final).zvx");
    EXPECT_EQ(open->GetFullPathNameForExternC(), fs::canonical(after).string());

    // The list is global and the document a local, so its pointer must come out before the test
    // ends.
    gDocumentList.erase(&document);
    open->Close();
    compat::SetTickCountForTesting(std::nullopt);
}

}  // namespace
