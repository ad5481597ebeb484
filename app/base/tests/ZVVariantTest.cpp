/*
 * Checks how a variant of each kind reads as text, integer, real, boolean, tristate and platform
 * string, and when two variants are equal. Conversions are made on demand and kept inside the
 * variant, even a const one, so several tests read the same value twice or in a chosen order. The
 * last test also follows the retain count of a platform string through construction, copying and
 * destruction.
 */
#include "ZVVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Conversion {
    const char* name;
    ZVVariant value;
    const char* text;
    std::int32_t integer;
    double real;
    bool boolean;
};

TEST(ZVVariant, ConvertsEveryKind)
{
    ZVColor red(RGBColor{0xFFFF, 0, 0});
    // Reals round half away from zero, so 2.5 gives 3 and -2.5 gives -3. Numbers become text with
    // six significant digits: 1234567 reads "1.23457e+06". A real or a text is true when its
    // integer is not 0, which makes 0.49 and "0.5" false. For "1e999" the integer reading stops at
    // the e and gives 1, while the real is out of range and gives 0. A tristate is false only for
    // no; not set is true although its integer is 0.
    const Conversion cases[] = {
        {"empty", ZVVariant(), "0", 0, 0, false},
        {"real 2.5", ZVVariant(2.5), "2.5", 3, 2.5, true},
        {"real -2.5", ZVVariant(-2.5), "-2.5", -3, -2.5, true},
        {"real 0.49", ZVVariant(0.49), "0.49", 0, 0.49, false},
        {"integer 1000000", ZVVariant(1000000), "1e+06", 1000000, 1e6, true},
        {"integer 1234567", ZVVariant(1234567), "1.23457e+06", 1234567, 1234567, true},
        {"integer max", ZVVariant(2147483647), "2.14748e+09", 2147483647, 2147483647.0, true},
        {"text with a blank before 42abc", ZVVariant(" 42abc"), " 42abc", 42, 42, true},
        {"text abc", ZVVariant("abc"), "abc", 0, 0, false},
        {"text 0.5", ZVVariant("0.5"), "0.5", 0, 0.5, false},
        {"text 2", ZVVariant("2"), "2", 2, 2, true},
        {"text beyond 32 bits", ZVVariant("99999999999"), "99999999999", 0, 99999999999.0, false},
        {"text beyond a double", ZVVariant("1e999"), "1e999", 1, 0, true},
        {"tristate no", ZVVariant(kTristateNo), "-1", -1, -1, false},
        {"tristate not set", ZVVariant(kTristateNotSet), "0", 0, 0, true},
        {"tristate yes", ZVVariant(kTristateYes), "1", 1, 1, true},
        {"false", ZVVariant(false), "0", 0, 0, false},
        {"true", ZVVariant(true), "1", 1, 1, true},
        {"colour", ZVVariant(red), "65535 0 0 65535", 0, 0, false},
        // Reals beyond the integer range saturate; not a number gives 0.
        {"real 1e300", ZVVariant(1e300), "1e+300", std::numeric_limits<std::int32_t>::max(), 1e300, true},
        {"real not a number", ZVVariant(std::nan("")), "nan", 0, std::nan(""), false},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.AsString(), c.text);
        EXPECT_EQ(c.value.AsInt(), c.integer);
        EXPECT_EQ(c.value.AsInt(), c.integer);  // the second read gives the kept result
        // Not a number never equals itself, so it needs its own check.
        if (std::isnan(c.real))
            EXPECT_TRUE(std::isnan(c.value.AsDouble()));
        else
            EXPECT_EQ(c.value.AsDouble(), c.real);
        EXPECT_EQ(c.value.AsBool(), c.boolean);
    }
}

TEST(ZVVariant, AsTristateReadsTheIntegerWithoutConverting)
{
    const ZVVariant text("7");
    // The text has not been read as a number yet, so the stored integer is still 0. AsInt then
    // stores 7, and the same call on the same const object returns 7. A real has its rounded
    // integer from the start.
    EXPECT_EQ(text.AsTristate(), 0);
    EXPECT_EQ(text.AsInt(), 7);
    EXPECT_EQ(text.AsTristate(), 7);
    EXPECT_EQ(ZVVariant(3.6).AsTristate(), 4);
}

TEST(ZVVariant, EqualityNeedsTheSameKind)
{
    EXPECT_EQ(ZVVariant(), ZVVariant());
    EXPECT_EQ(ZVVariant(3), ZVVariant(3));
    EXPECT_NE(ZVVariant(3), ZVVariant(3.0));
    EXPECT_NE(ZVVariant(true), ZVVariant(1));
    EXPECT_EQ(ZVVariant("a"), ZVVariant(std::string("a")));
    EXPECT_NE(ZVVariant("1"), ZVVariant(1));

    ZVColor foreground(kColorMethodForeground), otherForeground(kColorMethodForeground);
    otherForeground.green = 9;
    EXPECT_EQ(ZVVariant(foreground), ZVVariant(otherForeground));
    EXPECT_NE(ZVVariant(foreground), ZVVariant(ZVColor(kColorMethodBackground)));

    // A text read as a number still compares as text.
    const ZVVariant read("5"), other("5.0");
    // Both have 5 as their kept real by now, yet equality looks at "5" and "5.0".
    EXPECT_EQ(read.AsDouble(), other.AsDouble());
    EXPECT_NE(read, other);
}

TEST(ZVVariant, CopiesCarryTheKeptConversions)
{
    const ZVVariant original(" 12x");
    EXPECT_EQ(original.AsInt(), 12);
    ZVVariant copy = original;
    // AsTristate does not convert, so 12 can only come from the integer copied along with the
    // text.
    EXPECT_EQ(copy.AsTristate(), 12);
    const ZVVariant& alias = copy;
    copy = alias;  // assigning a variant to itself keeps it
    EXPECT_EQ(copy.AsString(), " 12x");
}

TEST(ZVVariant, PlatformStrings)
{
    compat::CFRef<compat::CFStringRef> text = compat::CFStringFromUTF8(" 42 \xC3\xA9");
    {
        const ZVVariant value(text.get());
        // One count belongs to the local reference and one to the variant, which retains the
        // string it is given.
        EXPECT_EQ(compat::CFGetRetainCount(text.get()), 2);
        EXPECT_EQ(value.GetKind(), kZVVariantPlatformString);
        // The same string object comes back, not a copy.
        EXPECT_EQ(value.AsUserString(), text.get());
        EXPECT_EQ(value.AsString(), " 42 \xC3\xA9");
        EXPECT_EQ(value.AsInt(), 42);
        EXPECT_EQ(value.AsDouble(), 42);
        EXPECT_TRUE(value.AsBool());
        ZVVariant copy = value;
        const ZVVariant& same = copy;
        copy = same;  // self-assignment keeps the string and its count
        // The local reference, value and copy hold one count each.
        EXPECT_EQ(compat::CFGetRetainCount(text.get()), 3);
        EXPECT_EQ(copy, value);
        // Same characters in another string object are equal; a text of them is not (kinds differ).
        EXPECT_EQ(value, ZVVariant(compat::CFStringFromUTF8(" 42 \xC3\xA9").get()));
        EXPECT_NE(value, ZVVariant(" 42 \xC3\xA9"));
    }
    // Both variants have released their counts on leaving the block.
    EXPECT_EQ(compat::CFGetRetainCount(text.get()), 1);

    // A null string keeps the platform string kind: it reads as empty text, equals another null
    // one and differs from a real string.
    const ZVVariant none(static_cast<compat::CFStringRef>(nullptr));
    EXPECT_EQ(none.AsString(), "");
    EXPECT_EQ(none.AsUserString(), nullptr);
    EXPECT_EQ(none, ZVVariant(static_cast<compat::CFStringRef>(nullptr)));
    EXPECT_NE(none, ZVVariant(text.get()));

    // Other kinds make their platform string once, from their text (Mac Roman when not UTF-8).
    const ZVVariant number(2.5);
    compat::CFStringRef made = number.AsUserString();
    EXPECT_EQ(compat::CFStringToUTF8(made), "2.5");
    // The same pointer again: the variant keeps the string it made, and the caller does not
    // release it.
    EXPECT_EQ(number.AsUserString(), made);
    // The byte 0x8E alone is not valid UTF-8 and is é in Mac Roman. The temporary variant lives to
    // the end of the expression, long enough for its string to be read.
    EXPECT_EQ(compat::CFStringToUTF8(ZVVariant("caf\x8E").AsUserString()), "caf\xC3\xA9");
}

}  // namespace
