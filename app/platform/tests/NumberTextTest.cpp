#include "NumberText.h"

#include "PlatformTestSupport.h"
#include "ResourceStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, FormatsTrimsAndLocalises)
{
    EXPECT_EQ(FormatFloatingPoint(2, 2.5, false), "2.5");
    EXPECT_EQ(FormatFloatingPoint(3, 2.0, false), "2");
    EXPECT_EQ(FormatFloatingPoint(3, 0.0, false), "0");
    EXPECT_EQ(FormatFloatingPoint(2, 2.5, true), "2.50");
    EXPECT_EQ(FormatFloatingPoint(0, 100.0, false), "100");  // no decimals: never trimmed
    EXPECT_EQ(FormatFloatingPoint(2, -1.005e3, false), "-1005");
    EXPECT_EQ(Uninternationalize("1.5", true, false, false), "1.5");
}

TEST(NumberText, FollowsTheLocaleSeparators)
{
    const platformtest::EnvVar all("LC_ALL", "de_DE.UTF-8");
    if (IU_GetIntlChar(0) != ',')
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(FormatFloatingPoint(2, 1.5, false), "1,5");
    EXPECT_EQ(Internationalize("1.5;.5", true, false, false), "1,5;.5");
    EXPECT_EQ(Uninternationalize("1,5", true, false, false), "1.5");
}

}  // namespace
