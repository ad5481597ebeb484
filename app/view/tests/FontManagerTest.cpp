/*
 * Checks the mapping between font IDs, names, platform fonts and text encodings, on the installed
 * fonts where real matching matters and on a fake set where lookups and creations must be counted.
 * An ID leads to a family name, the name to a cached font, and the font or ID to the encoding that
 * turns bytes into Unicode. Further tests convert bytes without any font and check the family
 * lookup handed to the base libraries.
 */
#include "FontManager.h"
#include "ViewFontTestKit.h"
#include "ViewServices.h"

#include <gtest/gtest.h>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

using namespace viewtest;

// Fontconfig keeps its configuration and caches for the life of the process; the leak checker
// of the sanitizer build is told so (the hook is unused elsewhere).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

TEST_F(RealFontsTest, FixedIdsAndNames)
{
    EXPECT_EQ(Font_IDToName(20), "Times");
    EXPECT_EQ(Font_IDToName(21), "Helvetica");
    EXPECT_EQ(Font_IDToName(22), "Courier");
    EXPECT_EQ(Font_IDToName(23), "Symbol");
    EXPECT_EQ(Font_IDToName(3), "Geneva");
    EXPECT_EQ(Font_IDToName(0), compat::text::MatchFamily("sans-serif"));
    // An unknown ID has three different answers: an empty narrow name, a null wide name, and
    // "Times" from the function that must always give a usable name.
    EXPECT_EQ(Font_IDToName(999), "");
    EXPECT_EQ(Font_IDToNameWide(999), nullptr);
    EXPECT_EQ(GetFontNameFromQuickDrawID(999), u"Times");
    // Installed families beyond the fixed ones: from 1024 up in name order.
    const FontID mono = Font_NameToID("DejaVu Sans Mono");
    const FontID nimbus = Font_NameToID("Nimbus Sans");
    EXPECT_GE(mono, kFirstDynamicFontID);
    EXPECT_GT(nimbus, mono);
    EXPECT_EQ(Font_IDToName(nimbus), "Nimbus Sans");
    // A full face name is accepted as well and leads to the ID of its family.
    EXPECT_EQ(Font_WideNameToID(u"NimbusSans-Regular", 0), nimbus);
    EXPECT_EQ(Font_GetCharSet(21), 10000);
    EXPECT_EQ(Font_GetCharSet(23), 10033);
}

// Covers the second argument of both lookups. For narrow names it is a hint, used only if its own
// name matches; for wide names it is a fallback returned when nothing is found, with 0 meaning no
// fallback.
TEST_F(FakeFontsTest, NameToID)
{
    EXPECT_EQ(Font_NameToID(""), kNoFont);
    EXPECT_EQ(Font_NameToID("System Sans"), 0);
    EXPECT_EQ(Font_NameToID("alpha"), kFirstDynamicFontID);
    EXPECT_EQ(Font_NameToID("Zeta"), kFirstDynamicFontID + 2);
    EXPECT_EQ(Font_NameToID("Helvetica"), 21);
    // Not found: -1, and the next request asks again.
    const long before = FontNameLookupsForTesting();
    EXPECT_EQ(Font_NameToID("No Such Font"), kNoFont);
    EXPECT_EQ(Font_NameToID("No Such Font"), kNoFont);
    EXPECT_EQ(FontNameLookupsForTesting() - before, 2);
    // A hint whose name matches but for case and accents is taken without a lookup.
    const long hinted = FontNameLookupsForTesting();
    EXPECT_EQ(Font_NameToID("z\xC3\xA9TA", kFirstDynamicFontID + 2), kFirstDynamicFontID + 2);
    EXPECT_EQ(Font_NameToID("Helv\xC3\xA9tica", 21), 21);
    EXPECT_EQ(FontNameLookupsForTesting(), hinted);
    // The hint 21 is Helvetica and does not match, so it is ignored and the name is looked up
    // normally.
    EXPECT_EQ(Font_NameToID("Zeta", 21), kFirstDynamicFontID + 2);

    EXPECT_EQ(Font_WideNameToID(u"No Such Font", 21), 21);
    EXPECT_EQ(Font_WideNameToID(u"No Such Font", 0), kNoFont);
    EXPECT_EQ(Font_WideNameToID(u"Zeta-Regular", 0), kFirstDynamicFontID + 2);
    EXPECT_EQ(Font_WideNameToID(u"System Sans", 0), 0);
}

// The cache is keyed by ID and face, not by size. Another size is derived from the cached font, so
// after asking for 12 and 14 only one font has been created.
TEST_F(FakeFontsTest, FontsAreCachedPerIdAndFace)
{
    const FontID alpha = kFirstDynamicFontID;
    const PlatformFontRef at12 = GetNSFontFromQuickDraw(alpha, 0, 12);
    ASSERT_TRUE(at12);
    EXPECT_EQ(GetNSFontFromQuickDraw(alpha, 0, 12), at12);
    const PlatformFontRef at14 = GetNSFontFromQuickDraw(alpha, 32, 14);  // subscript: the same face
    ASSERT_TRUE(at14);
    EXPECT_NE(at14, at12);
    EXPECT_EQ(at14->size, 14);
    EXPECT_EQ(fonts->created, 1);
    // Italic of a family without italic: a copy slanted by a quarter.
    const PlatformFontRef italic = GetNSFontFromQuickDraw(alpha, 2, 12);
    EXPECT_EQ(italic->shear, 0.25);
    EXPECT_NE(GetNSFontFromQuickDraw(alpha, 0, 12), italic);
    // This family has an italic of its own, so no slant is added.
    EXPECT_EQ(GetNSFontFromQuickDraw(kFirstDynamicFontID + 2, 2, 12)->shear, 0);
    // An id without a name is asked as "Times"; without that, there is no font.
    EXPECT_EQ(GetNSFontFromQuickDraw(999, 0, 12)->familyName, "Times");
    fonts->known.erase("Times");
    // A fresh ID is used because 999 has already been answered with "Times" and could be served
    // from the cache.
    EXPECT_EQ(GetNSFontFromQuickDraw(998, 0, 12), nullptr);
}

TEST_F(FakeFontsTest, BytesToUnicode)
{
    const PlatformFontRef wingdings = GetNSFontFromQuickDraw(Font_NameToID("Wingdings"), 0, 12);
    ASSERT_TRUE(FontUsesWebdingsEncoding(wingdings.get()));
    // Bytes above the space move to the private use area at F000 plus the byte, so 41 becomes
    // F041; the space stays a space.
    EXPECT_EQ(ConvertUsingNSFont("\x20\x41\xB7", wingdings.get()), u"\u0020\uF041\uF0B7");
    EXPECT_FALSE(FontUsesWebdingsEncoding(GetNSFontFromQuickDraw(21, 0, 12).get()));
    EXPECT_FALSE(FontUsesWebdingsEncoding(nullptr));
    // The Symbol family by its name, Mac Roman otherwise; C-string semantics.
    EXPECT_EQ(ConvertUsingNSFont("a\xB7", GetNSFontFromQuickDraw(23, 0, 12).get()), u"\u03B1\u2022");
    // The explicit length of 4 puts a zero byte inside the string. Conversion stops there, so the
    // final b is missing from the result.
    EXPECT_EQ(ConvertUsingNSFont(std::string("a\x8E\0b", 4), nullptr), u"a\u00E9");

    EXPECT_EQ(GetEncodingFromQuickDrawFontID(23), compat::kTextEncodingMacSymbol);
    EXPECT_EQ(GetEncodingFromQuickDrawFontID(21), compat::kTextEncodingMacRoman);
    EXPECT_EQ(SGetBestEncoding(GetNSFontFromQuickDraw(21, 0, 12).get(), 23), compat::kTextEncodingMacSymbol);
    EXPECT_EQ(ConvertUsingQuickDrawEncoding("a\xB7", 33), u"\u03B1\u2022");
    EXPECT_EQ(ConvertUsingQuickDrawEncoding("\x8E", 0), u"e\u0301");  // decomposed
    // This byte has no character in the Symbol encoding, and the whole conversion then fails
    // instead of skipping it.
    EXPECT_EQ(ConvertUsingQuickDrawEncoding("\x80", 33), std::nullopt);
    EXPECT_EQ(GetUnicodeConverterInfo(4), compat::kTextEncodingMacRoman);
    EXPECT_EQ(FindFontWithEncoding(compat::kTextEncodingMacRoman), 21);
    EXPECT_EQ(FindFontWithEncoding(compat::kTextEncodingMacSymbol), 23);
    EXPECT_EQ(FindFontWithEncoding(1), 0);
}

// Converts all bytes from 1 to 255 and back. The Unicode side is decomposed, so it is composed
// again first; otherwise a letter and its accent would reach the way back as two characters.
TEST(FontEncodings, MacRomanRoundTripsThroughDecomposedText)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    const auto unicode = ConvertUsingQuickDrawEncoding(bytes, compat::kTextEncodingMacRoman);
    ASSERT_TRUE(unicode);
    UErrorCode status = U_ZERO_ERROR;
    // The first argument says the text is not null-terminated, and the string only borrows the
    // buffer, so the converted text must stay alive during this call.
    const icu::UnicodeString composed = icu::Normalizer2::getNFCInstance(status)->normalize(
        icu::UnicodeString(false, reinterpret_cast<const UChar*>(unicode->data()),
                           static_cast<int32_t>(unicode->size())),
        status);
    std::string utf8;
    composed.toUTF8String(utf8);
    EXPECT_EQ(compat::ConvertFromUTF8(compat::kTextEncodingMacRoman, utf8, bytes.size()), bytes);
}

// Conversion works in place, byte for byte, so the length never changes. A byte without a
// counterpart becomes 7F and sets the status -232, but the others are still converted. An S with
// caron turning into a plain S counts as success.
TEST(FontEncodings, WindowsLatin1ToMacRoman)
{
    struct Case {
        std::string in;
        std::int16_t status;
        std::string out;
    };
    const Case cases[] = {
        {"\x61\x80", -232, "\x61\x7F"},  // the euro has no Mac Roman byte here
        {"\x93\x94", 0, "\xD2\xD3"},  // curly double quotes
        {"\xBA", 0, "\xBC"},  // masculine ordinal, not the ring accent
        {"\x7F", -232, "\x7F"},
        {"\x8A\xE9", 0, "S\x8E"},
    };
    for (const Case& c : cases) {
        std::string bytes = c.in;
        EXPECT_EQ(Font_ConvertNCharsFromWindows(bytes.data(), static_cast<long>(bytes.size())), c.status) << c.in;
        EXPECT_EQ(bytes, c.out);
    }
    std::string untouched = "\x80";
    // With a length of 0 not even the unconvertible byte is looked at, so the status stays 0.
    EXPECT_EQ(Font_ConvertNCharsFromWindows(untouched.data(), 0), 0);
    EXPECT_EQ(untouched, "\x80");
}

TEST_F(RealFontsTest, InstalledLookupAnswersTheBaseLibraries)
{
    InstallTextLayoutServices();
    EXPECT_EQ(compat::FontFamilyTextEncoding("Symbol"), compat::kTextEncodingMacSymbol);
    EXPECT_EQ(compat::FontFamilyTextEncoding("helvetica"), compat::kTextEncodingMacRoman);
    EXPECT_EQ(compat::FontFamilyTextEncoding("No Such Font"), std::nullopt);
    // The lookup is shared by the whole process, so it is emptied again and later tests do not
    // depend on this one.
    compat::SetFontFamilyEncodingLookup({});
    EXPECT_EQ(getQDFunction(u"SwapQDTextFlags"), nullptr);
}
