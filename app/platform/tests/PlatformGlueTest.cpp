/*
 * Pins down the glue between the program's own types and the platform's: variants to Core
 * Foundation values and back, clean-up, comparison and encoding of strings, spelling guesses,
 * colours and ids. Most tests run small tables of input and expected output through one
 * conversion. Results are held in CFRef for their scope, and where a test compares pointers
 * instead of contents, it checks that the very same object comes back.
 */
#include "PlatformGlue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace compat;

namespace {

// Builds from UTF-16 units, so a test can also make strings that are not valid text, such as a
// lone surrogate.
CFRef<CFStringRef> Str(const std::u16string& units) { return CFRef<CFStringRef>(CFStringCreateWithCharacters(units)); }

TEST(PlatformGlue, VariantsBecomePlatformValues)
{
    // Booleans become the shared constant, so the pointer can be compared. An empty variant
    // becomes null, not an empty object.
    EXPECT_EQ(CFRef<CFTypeRef>(GetNativeFromVariant(ZVVariant(true))).get(), kCFBooleanTrue);
    EXPECT_EQ(CFRef<CFTypeRef>(GetNativeFromVariant(ZVVariant())).get(), nullptr);
    struct Case {
        ZVVariant variant;
        double number;
    };
    // Whole and fractional variants are both read back as double, which lets them share one check;
    // 2.5 has an exact binary form, so plain equality holds.
    for (const Case& c :
         {Case{ZVVariant(kTristateNotSet), -1}, Case{ZVVariant(kTristateNo), 1}, Case{ZVVariant(kTristateYes), 1},
          Case{ZVVariant(std::int32_t(12)), 12}, Case{ZVVariant(2.5), 2.5}}) {
        CFRef<CFTypeRef> value(GetNativeFromVariant(c.variant));
        const auto* number = CFCast<CFNumber>(value.get());
        ASSERT_NE(number, nullptr);
        double read = 0;
        CFNumberGetValue(number, &read);
        EXPECT_EQ(read, c.number);
    }
    CFRef<CFTypeRef> text(GetNativeFromVariant(ZVVariant("Benzène")));
    EXPECT_EQ(CFStringToStdString(CFCast<CFString>(text.get())), "Benzène");
    // A colour that stands for a method travels as the method's text code and not as red, green
    // and blue.
    CFRef<CFTypeRef> colour(GetNativeFromVariant(ZVVariant(ZVColor(kColorMethodForeground))));
    EXPECT_EQ(CFStringToStdString(CFCast<CFString>(colour.get())), "FOREGRND");

    // With true each element is turned into text, so 3 becomes "3"; with false, below, the
    // elements keep their own type.
    CFRef<CFArrayRef> list(GetNativeListOfVariants({ZVVariant(std::int32_t(3)), ZVVariant(true)}, true));
    // Stops the test here if the count is wrong, since the next check reads by index.
    ASSERT_EQ(CFArrayGetCount(list.get()), 2);
    EXPECT_EQ(CFStringToStdString(CFCast<CFString>(CFArrayGetValueAtIndex(list.get(), 0))), "3");
    CFRef<CFArrayRef> values(GetNativeListOfVariants({ZVVariant(true)}, false));
    EXPECT_EQ(CFArrayGetValueAtIndex(values.get(), 0), kCFBooleanTrue);
}

TEST(PlatformGlue, PlatformValuesBecomeVariantsOfTheWantedKind)
{
    CFRef<CFStringRef> twelve = CFStringFromUTF8("12");
    CFRef<CFNumberRef> half(CFNumberCreate(2.5));
    CFRef<CFNumberRef> seven(CFNumberCreate(std::int32_t(7)));
    CFRef<CFArrayRef> array(CFArrayCreate({}));
    CFRef<CFDataRef> data(CFDataCreate("xy"));

    // The same string "12" is read as a number, as true and as 12.0, depending on the kind asked
    // for.
    EXPECT_EQ(GetVariantFromNativeType(twelve.get(), kZVVariantInt), ZVVariant(std::int32_t(12)));
    EXPECT_EQ(GetVariantFromNativeType(twelve.get(), kZVVariantBool), ZVVariant(true));
    EXPECT_EQ(GetVariantFromNativeType(twelve.get(), kZVVariantDouble), ZVVariant(12.0));
    EXPECT_EQ(GetVariantFromNativeType(half.get(), kZVVariantText), ZVVariant("2.5"));
    EXPECT_EQ(GetVariantFromNativeType(seven.get(), kZVVariantText), ZVVariant("7"));
    EXPECT_EQ(GetVariantFromNativeType(kCFBooleanTrue, kZVVariantText), ZVVariant("1"));
    EXPECT_EQ(GetVariantFromNativeType(kCFBooleanFalse, kZVVariantText), ZVVariant("0"));
    EXPECT_EQ(GetVariantFromNativeType(kCFBooleanTrue, kZVVariantDouble), ZVVariant(1.0));
    // An array has no counterpart among these kinds. Asked for an int it gives an empty variant,
    // for a bool false and for text an empty string, so only the int result shows that nothing was
    // converted.
    EXPECT_EQ(GetVariantFromNativeType(array.get(), kZVVariantInt).GetKind(), kZVVariantEmpty);
    EXPECT_EQ(GetVariantFromNativeType(array.get(), kZVVariantBool), ZVVariant(false));
    EXPECT_EQ(GetVariantFromNativeType(array.get(), kZVVariantText), ZVVariant(""));
    EXPECT_EQ(GetVariantFromNativeType(nullptr, kZVVariantInt).GetKind(), kZVVariantEmpty);
    // The temporary string lives until the end of the whole statement, so the bare pointer stays
    // valid during the call.
    EXPECT_EQ(GetVariantFromNativeType(CFStringFromUTF8("").get(), kZVVariantBool), ZVVariant(false));

    // A string is not parsed into a tristate: it comes back as a platform string.
    const ZVVariant wantedTristate = GetVariantFromNativeType(twelve.get(), kZVVariantTristate);
    EXPECT_EQ(wantedTristate.GetKind(), kZVVariantPlatformString);
    EXPECT_EQ(wantedTristate.AsUserString(), twelve.get());  // the same string, retained
    // Kind 0 lets the value choose: 2.5 stays a double, 7 a 32-bit int, and data becomes text. The
    // unknown kind 9 below behaves the same way for a boolean.
    EXPECT_EQ(GetVariantFromNativeType(half.get(), 0), ZVVariant(2.5));
    EXPECT_EQ(GetVariantFromNativeType(seven.get(), 0), ZVVariant(std::int32_t(7)));
    EXPECT_EQ(GetVariantFromNativeType(data.get(), 0), ZVVariant("xy"));
    EXPECT_EQ(GetVariantFromNativeType(kCFBooleanFalse, 9), ZVVariant(false));
    EXPECT_EQ(GetVariantFromNativeType(half.get(), kZVVariantPlatformString).AsString(), "2.5");
    EXPECT_EQ(GetVariantFromNativeType(CFStringFromUTF8("BACKGRND").get(), kZVVariantColor).GetColor().method,
              kColorMethodBackground);
}

TEST(PlatformGlue, LineBreaksInUserStringsBecomeSingleSpaces)
{
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    // A break and the white space after it shrink to one space, so "a", newline, tab, space,
    // newline, "b" becomes "a b". At the end of the string the run leaves nothing, while at the
    // start it still leaves its space.
    for (const Case& c : {Case{u"ab\r\nxy", u"ab xy"}, Case{u"ab\r\n  ", u"ab"}, Case{u"a\rb\r", u"a b"},
                          Case{u"a\n\t \nb", u"a b"}, Case{u"\nab", u" ab"}}) {
        CFRef<CFStringRef> stripped(StripUserStringReturns(Str(c.in).get()));
        EXPECT_EQ(stripped.get()->Units(), c.out);
    }
    CFRef<CFStringRef> plain = Str(u"no breaks");
    CFRef<CFStringRef> same(StripUserStringReturns(plain.get()));
    // Without a break no new string is made. The result is held in a CFRef like a new one, so it
    // has to come with its own reference.
    EXPECT_EQ(same.get(), plain.get());
    EXPECT_EQ(StripUserStringReturns(nullptr), nullptr);
}

TEST(PlatformGlue, LocalizedComparisonIgnoresCaseAndOrdersNumbers)
{
    // Null sorts before any string, and two nulls are equal.
    EXPECT_EQ(StringCompareLocalized(nullptr, Str(u"x").get()), -1);
    EXPECT_EQ(StringCompareLocalized(Str(u"x").get(), nullptr), 1);
    EXPECT_EQ(StringCompareLocalized(nullptr, nullptr), 0);
    EXPECT_EQ(StringCompareLocalized(Str(u"Abc").get(), Str(u"abc").get()), 0);
    // Runs of digits compare as numbers, so 9 comes before 10; character by character "1" would
    // put file10 first.
    EXPECT_EQ(StringCompareLocalized(Str(u"file9").get(), Str(u"file10").get()), -1);
    EXPECT_EQ(StringCompareLocalized(Str(u"file10").get(), Str(u"file9").get()), 1);
    // By code units the capital B (66) would come before the small a (97); ignoring case puts
    // apple first.
    EXPECT_EQ(StringCompareLocalized(Str(u"apple").get(), Str(u"Banana").get()), -1);
}

TEST(PlatformGlue, StringsConvertInTheirFixedEncodings)
{
    // Long enough to show a conversion that goes through a small fixed buffer and cuts the text.
    const std::string longText(5000, 'x');
    CFRef<CFStringRef> long5000(STDStringToCFString(longText));
    EXPECT_EQ(CFStringToStdString(long5000.get()), longText);
    // The byte C3 opens a two-byte sequence, but 28 cannot continue one, so the result is null and
    // not a repaired string.
    EXPECT_EQ(STDStringToCFString("\xC3\x28"), nullptr);  // not UTF-8
    // The length of 5 is given because the literal alone would already end at the zero. The
    // converted string then stops at that zero.
    CFRef<CFStringRef> cut(STDStringToCFString(std::string("ab\0cd", 5)));
    EXPECT_EQ(CFStringToStdString(cut.get()), "ab");
    EXPECT_EQ(CFStringToStdString(nullptr), "");
    // A lone surrogate has no UTF-8 form, so the whole result is empty.
    EXPECT_EQ(CFStringToStdString(Str(u"\xD800").get()), "");  // an unpaired surrogate

    // The bytes CE B1 are the Greek small alpha in UTF-8, so the round trip covers a character
    // outside ASCII.
    const std::string name = "Ethanol \xCE\xB1-Form";
    CFRef<CFStringRef> user(UserStringFromString(name));
    ASSERT_NE(user.get(), nullptr);
    EXPECT_EQ(StringFromUserString(user.get()), name);

    struct Case {
        std::u16string in;
        std::u16string out;
    };
    // Only the last extension goes, so "b.tar.gz" keeps ".tar". A dot in a folder name or at the
    // start of a name does not begin an extension. A closing slash is dropped as well, which turns
    // "c.txt/" into "c".
    for (const Case& c : {Case{u"a/b.txt", u"a/b"}, Case{u"b.tar.gz", u"b.tar"}, Case{u"a.d/b", u"a.d/b"},
                          Case{u".hidden", u".hidden"}, Case{u"c.txt/", u"c"}}) {
        CFRef<CFStringRef> stripped(StripFileNameExtension(Str(c.in).get()));
        EXPECT_EQ(stripped.get()->Units(), c.out);
    }
}

TEST(PlatformGlue, SpellingGuessesComeFromTheInstalledDictionary)
{
    EXPECT_EQ(GetAlternativeSpellingsForWord(nullptr), nullptr);
    CFRef<CFArrayRef> guesses(GetAlternativeSpellingsForWord(CFStringFromUTF8("benzeen").get()));
    // Null for a real word means there is no dictionary to ask, which depends on the machine, so
    // the test is skipped and not failed.
    if (!guesses)
        GTEST_SKIP() << "no spelling dictionary is installed";
    std::vector<std::string> words;
    for (CFIndex i = 0; i < CFArrayGetCount(guesses.get()); ++i)
        words.push_back(CFStringToStdString(CFCast<CFString>(CFArrayGetValueAtIndex(guesses.get(), i))));
    // The word may stand anywhere in the list, since the order of the guesses is up to the
    // dictionary.
    EXPECT_NE(std::find(words.begin(), words.end(), "benzene"), words.end());
}

TEST(PlatformGlue, ColoursGuidsAndModalWindows)
{
    ZVColor colour;
    // Only the high byte of each 16-bit channel counts: 0x80FF gives 0x80, which is 128 of 255,
    // and 0x00FF gives exactly 0. Scaling the full 16 bits would leave a little blue. Alpha is set
    // to opaque.
    colour.red = 0xFFFF;
    colour.green = 0x80FF;
    colour.blue = 0x00FF;
    const CGColorRGBA rgba = MakeColorRef(colour);
    EXPECT_EQ(rgba.red, 1.0);
    EXPECT_EQ(rgba.green, 128.0 / 255.0);
    EXPECT_EQ(rgba.blue, 0.0);
    EXPECT_EQ(rgba.alpha, 1.0);

    // A set drops duplicates, so a size of 3 proves the ids differ. The 36 characters are 32 hex
    // digits and 4 hyphens.
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i)
        ids.insert(GenerateGUID());
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.begin()->size(), 36u);

    // Asked before ConfirmCocoaInit, so the question must work without the set-up and answer no.
    EXPECT_FALSE(IsRunningMocalCocoaWindow());
    ConfirmCocoaInit();
    EXPECT_TRUE(IsCocoaInitialized());
    // Null has to be accepted; the test passes if the call returns.
    DisposeCocoaObject(nullptr);
}

}  // namespace
