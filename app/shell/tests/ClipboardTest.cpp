// The clipboard calls over the platform's clipboard: a put replaces what was there, flavours read
// back byte for byte, and another program's text is read like our own.
#include "Clipboard.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace {

constexpr FinderFileType kText = 0x54455854;  // 'TEXT'
constexpr FinderFileType kSLN = 0x534C4E20;  // 'SLN '

TEST(Clipboard, PutsReadBackAndReplaceEarlierData)
{
    compat::UseHeadlessBackend();
    ASSERT_EQ(ClpBd_BeginPut(), 0);
    const std::string text("CCO\0x", 5);
    ASSERT_EQ(ClpBd_Put(static_cast<long>(text.size()), kText, text.data()), 0);
    ASSERT_EQ(ClpBd_Put(3, kSLN, "CCO"), 0);
    // A flavour put twice keeps its first bytes; the clipboard was there, so the put answers 0.
    EXPECT_EQ(ClpBd_Put(3, kSLN, "CCN"), 0);
    ASSERT_EQ(ClpBd_EndPut(), 0);
    EXPECT_TRUE(ClpBd_IsAvailable(kText));
    EXPECT_EQ(ClpBd_Get(kText), text);
    EXPECT_EQ(ClpBd_Get(kSLN), "CCO");

    ASSERT_EQ(ClpBd_BeginPut(), 0);
    EXPECT_FALSE(ClpBd_IsAvailable(kText));
    EXPECT_EQ(ClpBd_Get(kText), "");
}

TEST(Clipboard, AnotherProgramsText)
{
    compat::UseHeadlessBackend();
    compat::GetHeadless().SetForeignScrap({{kText, "c1ccccc1"}});
    EXPECT_TRUE(ClpBd_IsAvailable(kText));
    EXPECT_EQ(ClpBd_Get(kText), "c1ccccc1");
    EXPECT_FALSE(ClpBd_IsAvailable(kSLN));
}

}  // namespace
