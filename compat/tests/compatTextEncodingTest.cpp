#include <gtest/gtest.h>

#include <string>

#include "compatTextEncoding.h"

using namespace compat;

TEST(TextEncoding, EachConverterMapsBothWays)
{
    struct Case {
        int script;
        std::string utf8;
        std::string legacy;
    };
    const Case cases[] = {
        {0, "a\xC3\xA9\xE2\x82\xAC", "a\x8E\xDB"},  // é €
        {1, "\xE6\x98\x8E", "\x96\xBE"},  // 明
        {2, "\xE4\xB8\xAD", "\xA4\xA4"},  // 中
        {3, "\xED\x95\x9C", "\xC7\xD1"},  // 한
        {6, "\xCE\xB1", "\xE1"},  // α
        {7, "\xD0\x96", "\x86"},  // Ж
        {25, "\xE4\xB8\xAD", "\xD6\xD0"},  // 中
        {29, "\xC4\x8D", "\x8B"},  // č
        {81, "\xC4\x9F", "\xDB"},  // ğ
    };
    for (const Case& c : cases) {
        const ScriptEncoding found = TextEncodingForScript(c.script);
        ASSERT_EQ(found.status, EncodingLookup::Found) << c.script;
        EXPECT_TRUE(HasConverter(found.encoding)) << c.script;
        EXPECT_EQ(ConvertFromUTF8(found.encoding, c.utf8, c.utf8.size()), c.legacy) << c.script;
        EXPECT_EQ(ConvertToUTF8(found.encoding, c.legacy, 4 * c.legacy.size()), c.utf8) << c.script;
    }
}

TEST(TextEncoding, ScriptsAndFonts)
{
    EXPECT_EQ(TextEncodingForScript(kScriptDontCare).encoding, kTextEncodingMacRoman);
    EXPECT_EQ(TextEncodingForScript(kScriptDontCare, "Osaka").encoding, kTextEncodingMacRoman);
    EXPECT_EQ(TextEncodingForScript(33).encoding, kTextEncodingMacSymbol);
    EXPECT_EQ(TextEncodingForScript(1, "Helvetica").encoding, 1u);
    for (int script : {-2, 40, 80, 82, 10000})
        EXPECT_EQ(TextEncodingForScript(script).status, EncodingLookup::NoSuchScript) << script;
    EXPECT_FALSE(FontFamilyTextEncoding("Helvetica").has_value());
    // Arabic, Hebrew, Thai, Symbol, Croatian: known encodings without a converter.
    for (TextEncoding encoding : {4u, 5u, 21u, 33u, 35u}) {
        EXPECT_FALSE(HasConverter(encoding)) << encoding;
        EXPECT_FALSE(ConvertFromUTF8(encoding, "a", 1)) << encoding;
        EXPECT_FALSE(ConvertToUTF8(encoding, "a", 4)) << encoding;
    }
}

TEST(TextEncoding, FailuresGiveNothing)
{
    // Unmappable: a Japanese character in Mac Roman (no fallback character is used).
    EXPECT_FALSE(ConvertFromUTF8(kTextEncodingMacRoman, "a\xE6\x98\x8E", 4));
    // Ill-formed UTF-8, and a truncated Shift_JIS pair.
    EXPECT_FALSE(ConvertFromUTF8(kTextEncodingMacRoman, "\x82\x6C", 2));
    EXPECT_FALSE(ConvertToUTF8(1, "a\x96", 8));
    // Too long for the room given.
    EXPECT_FALSE(ConvertToUTF8(kTextEncodingMacRoman, "\x8E", 1));
    EXPECT_EQ(ConvertToUTF8(kTextEncodingMacRoman, "\x8E", 2), "\xC3\xA9");
    // Every Mac Roman byte has a character, and empty text converts to empty text.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const auto wide = ConvertToUTF8(kTextEncodingMacRoman, all, 4 * all.size());
    ASSERT_TRUE(wide);
    EXPECT_EQ(ConvertFromUTF8(kTextEncodingMacRoman, *wide, wide->size()), all);
    EXPECT_EQ(ConvertFromUTF8(1, "", 0), "");
}
