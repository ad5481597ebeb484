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
    // Arabic, Hebrew, Thai, Croatian: known encodings without a converter.
    for (TextEncoding encoding : {4u, 5u, 21u, 35u}) {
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

TEST(TextEncoding, FamilyLookupIsTheInstalledOne)
{
    auto previous = SetFontFamilyEncodingLookup([](std::string_view name) -> std::optional<TextEncoding> {
        if (name == "Symbol")
            return kTextEncodingMacSymbol;
        return std::nullopt;
    });
    EXPECT_EQ(FontFamilyTextEncoding("Symbol"), kTextEncodingMacSymbol);
    EXPECT_FALSE(FontFamilyTextEncoding("Helvetica").has_value());
    SetFontFamilyEncodingLookup(std::move(previous));
    EXPECT_FALSE(FontFamilyTextEncoding("Symbol").has_value());
}

TEST(TextEncoding, MacSymbol)
{
    ASSERT_TRUE(HasConverter(kTextEncodingMacSymbol));
    // alpha, bullet, the sans-serif registered sign with its variant tag.
    EXPECT_EQ(ConvertToUTF8(kTextEncodingMacSymbol, "a\xB7\xE2", 16), "\xCE\xB1\xE2\x80\xA2\xC2\xAE\xEF\xA1\xBF");
    EXPECT_EQ(ConvertFromUTF8(kTextEncodingMacSymbol, "\xCE\xB1\xE2\x80\xA2\xC2\xAE\xEF\xA1\xBF", 3), "a\xB7\xE2");
    // Every byte with a character comes back as itself.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const auto utf8 = ConvertToUTF8(kTextEncodingMacSymbol, byte, 8);
        if (!utf8)
            continue;
        EXPECT_EQ(ConvertFromUTF8(kTextEncodingMacSymbol, *utf8, 1), byte) << b;
    }
    // Unmapped byte and character, ill-formed UTF-8, no room.
    EXPECT_FALSE(ConvertToUTF8(kTextEncodingMacSymbol, "\x80", 8));
    EXPECT_FALSE(ConvertFromUTF8(kTextEncodingMacSymbol, "\xE6\x98\x8E", 8));
    EXPECT_FALSE(ConvertFromUTF8(kTextEncodingMacSymbol, "\xCE", 8));
    EXPECT_FALSE(ConvertFromUTF8(kTextEncodingMacSymbol, "ab", 1));
}
