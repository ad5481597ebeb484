#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ZVXTextEncoding.h"

TEST(TextEncodings, EncodingOfFontAndCharacterSet)
{
    struct Case {
        const char* font;
        int charSet;
        std::optional<compat::TextEncoding> expected;
    };
    const Case cases[] = {
        {"", 0, 0},        {"", 437, 0},    {"", 1252, 0},
        {"", 1254, 0},     {"", 932, 1},    {"", 950, 2},
        {"", 1361, 3},     {"", 1256, 4},   {"", 1251, 7},
        {"", 936, 25},     {"", 1257, 29},  {"", 10000, 0},
        {"", 10033, 33},   {"", 10081, 81}, {"", 10040, std::nullopt},
        {"Osaka", 932, 1}, {"Osaka", 0, 0}, {"Osaka", 10040, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontTextEncoding(c.font, ZVXCharSet(c.charSet)), c.expected) << c.font << " " << c.charSet;
}

TEST(TextEncodings, ConversionsPassTextUnchangedWhenTheyCannot)
{
    struct Case {
        int charSet;
        std::string utf8;
        std::string legacy;
    };
    const Case cases[] = {
        {0, "Caf\xC3\xA9", "Caf\x8E"},
        {932, "\xE6\x98\x8E", "\x96\xBE"},
        {10029, "\xC4\x8D", "\x8B"},
        {10033, "\xCE\xB1", "a"},  // Symbol: alpha
        // No converter (Arabic, no script at all).
        {1256, "\xC3\xA9", "\xC3\xA9"},
        {10040, "\xC3\xA9", "\xC3\xA9"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeToString("", ZVXCharSet(c.charSet), c.utf8), c.legacy) << c.charSet;
        EXPECT_EQ(StringToUnicode("", c.legacy, ZVXCharSet(c.charSet)), c.utf8) << c.charSet;
    }
    EXPECT_EQ(UnicodeToString("Caf\xC3\xA9"), "Caf\x8E");
    // One unmappable character: the whole text stays UTF-8.
    EXPECT_EQ(UnicodeToString("\xC3\xA9\xE6\x98\x8E"), "\xC3\xA9\xE6\x98\x8E");
    // Bytes that are not UTF-8 pass unchanged.
    EXPECT_EQ(UnicodeToString("\x8E"), "\x8E");
    // Shift_JIS bytes that do not form characters stay as they are.
    EXPECT_EQ(StringToUnicode("", "\x96", ZVXCharSet(932)), "\x96");
}

TEST(TextEncodings, UnreadableFontNames)
{
    std::string name = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
    EXPECT_TRUE(ConvertUnreadableFontName(name));
    EXPECT_EQ(name, "ＭＳ 明朝");
    EXPECT_FALSE(ConvertUnreadableFontName(name));
    name = "Osaka\x81\x7C\x93\x99\x95\x9D";
    EXPECT_TRUE(ConvertUnreadableFontName(name));
    EXPECT_EQ(name, "Osaka−等幅");
    name = "Arial";
    EXPECT_FALSE(ConvertUnreadableFontName(name));
    EXPECT_EQ(name, "Arial");
}
