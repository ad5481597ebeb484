/*
 * Checks the basic value types, from reference counts, strings and numbers to containers and
 * equality, and then the URL functions. Most tests run a table of rows through a create call and
 * compare what the getters return, often going back to the starting form as well. Objects from
 * Create and Copy calls carry one reference that the test owns, which CFRef releases at the end of
 * its scope.
 */
#include "compatCFBase.h"
#include "compatCFURL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace compat {
namespace {

// Follows one count by hand: 1 after creation, 2 in the array, 3 with the extra CFRef, and 1 again
// once the inner scope has released both.
TEST(CFValues, ReferencesCountAndConstantsLiveForever)
{
    CFStringRef text = CFStringCreateWithBytes("abc", kCFStringEncodingASCII);
    EXPECT_EQ(CFGetRetainCount(text), 1);
    {
        CFRef<CFMutableArrayRef> array(CFArrayCreateMutable());
        CFArrayAppendValue(array.get(), text);
        EXPECT_EQ(CFGetRetainCount(text), 2);
        CFRef<CFStringRef> copy = CFRef<CFStringRef>::Retain(text);
        EXPECT_EQ(CFGetRetainCount(text), 3);
    }
    EXPECT_EQ(CFGetRetainCount(text), 1);
    CFRelease(text);

    // Releasing a constant more often than it was retained must do nothing, or the checks below
    // would use a dead object.
    CFRelease(kCFBooleanTrue);
    CFRelease(CFSTR("Units"));
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    // The same literal gives the same object each time, so this compares pointers and not text.
    EXPECT_EQ(CFSTR("Units"), CFSTR("Units"));
    EXPECT_EQ(CFStringToUTF8(CFSTR("Units")), "Units");
}

TEST(CFValues, StringsInEachEncoding)
{
    struct Row {
        std::string bytes;
        CFStringEncoding encoding;
        std::u16string units;  // empty: refused
        // A separate flag is needed because the last row, an empty string, is valid and also has
        // no units.
        bool refused;
    };
    // The same bytes read differently by encoding: 0x8E is an accented e in Mac Roman but can't
    // start a UTF-8 sequence. ED A0 80 would decode to U+D800, a surrogate, which UTF-8 doesn't
    // allow on its own.
    const Row rows[] = {
        {"Units", kCFStringEncodingASCII, u"Units", false},
        {"caf\xC3\xA9", kCFStringEncodingASCII, u"", true},
        {"caf\xC3\xA9", kCFStringEncodingUTF8, u"caf\u00E9", false},
        {"caf\x8E", kCFStringEncodingMacRoman, u"caf\u00E9", false},
        {"caf\x8E", kCFStringEncodingUTF8, u"", true},  // not UTF-8
        {"\xED\xA0\x80", kCFStringEncodingUTF8, u"", true},  // an encoded surrogate
        {"\xF0\x9F\x98\x80", kCFStringEncodingUTF8, u"\U0001F600", false},
        {"", kCFStringEncodingUTF8, u"", false},
    };
    for (const Row& row : rows) {
        CFRef<CFStringRef> string(CFStringCreateWithBytes(row.bytes, row.encoding));
        // Comparing the two booleans catches both a wrong refusal and a wrong acceptance, and the
        // ASSERT stops before a null string is used.
        ASSERT_EQ(string.get() == nullptr, row.refused) << row.bytes;
        if (string) {
            EXPECT_EQ(string.get()->Units(), row.units);
            // Writing back in the same encoding must give the original bytes.
            EXPECT_EQ(CFStringGetBytes(string.get(), row.encoding), row.bytes);
        }
    }
    CFRef<CFStringRef> snowman(CFStringCreateWithCharacters(u"\u2603"));
    EXPECT_FALSE(CFStringGetBytes(snowman.get(), kCFStringEncodingMacRoman));
    EXPECT_FALSE(CFStringGetBytes(snowman.get(), kCFStringEncodingASCII));
    // Built from a number because a literal can't hold a lone surrogate. The string itself may
    // exist, but it has no UTF-8 form.
    CFRef<CFStringRef> lone(CFStringCreateWithCharacters(std::u16string(1, char16_t(0xD800))));
    EXPECT_FALSE(CFStringGetBytes(lone.get(), kCFStringEncodingUTF8));
    // Where CFStringGetBytes reports the failure, CFStringToUTF8 gives an empty string, so its
    // callers can't tell the two apart.
    EXPECT_EQ(CFStringToUTF8(lone.get()), "");

    EXPECT_TRUE(CFStringHasPrefix(CFSTR("Recent File List:File1"), CFSTR("Recent File List")));
    EXPECT_FALSE(CFStringHasPrefix(CFSTR("Recent"), CFSTR("Recent File List")));
    // A null string has no prefix, not even the empty one that an existing string would have.
    EXPECT_FALSE(CFStringHasPrefix(nullptr, CFSTR("")));
}

// The return value tells whether the conversion was exact; the output is filled either way with
// the nearest value that fits.
TEST(CFValues, NumbersConvertOnlyWhenExact)
{
    struct Row {
        CFRef<CFNumberRef> number;
        bool int32Exact;
        std::int32_t int32;
        bool int64Exact;
        bool doubleExact;
    };
    // For 32 bits, 2^40 is clamped to the maximum, -1e300 to the minimum, 3.5 is cut to 3 and not
    // a number gives 0, all reported as inexact. The last row is 2^53 + 1, the first whole number
    // that a double can't hold, so there only the 64-bit conversion is exact.
    Row rows[] = {
        {CFRef<CFNumberRef>(CFNumberCreate(std::int32_t{-7})), true, -7, true, true},
        {CFRef<CFNumberRef>(CFNumberCreate(std::int64_t{1} << 40)), false, std::numeric_limits<std::int32_t>::max(),
         true, true},
        {CFRef<CFNumberRef>(CFNumberCreate(3.0)), true, 3, true, true},
        {CFRef<CFNumberRef>(CFNumberCreate(3.5)), false, 3, false, true},
        {CFRef<CFNumberRef>(CFNumberCreate(-1e300)), false, std::numeric_limits<std::int32_t>::min(), false, true},
        {CFRef<CFNumberRef>(CFNumberCreate(std::nan(""))), false, 0, false, true},
        {CFRef<CFNumberRef>(CFNumberCreate(std::int64_t{(std::int64_t{1} << 53) + 1})), false,
         std::numeric_limits<std::int32_t>::max(), true, false},
    };
    // The index goes into each message, as it is the simplest way to name the failing row.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        std::int32_t int32 = 0;
        std::int64_t int64 = 0;
        double real = 0;
        EXPECT_EQ(CFNumberGetValue(rows[i].number.get(), &int32), rows[i].int32Exact) << i;
        EXPECT_EQ(int32, rows[i].int32) << i;
        EXPECT_EQ(CFNumberGetValue(rows[i].number.get(), &int64), rows[i].int64Exact) << i;
        EXPECT_EQ(CFNumberGetValue(rows[i].number.get(), &real), rows[i].doubleExact) << i;
    }
    std::int32_t none = 5;
    EXPECT_FALSE(CFNumberGetValue(nullptr, &none));
}

TEST(CFValues, ContainersAndDeepEquality)
{
    CFRef<CFMutableDictionaryRef> a(CFDictionaryCreateMutable());
    CFRef<CFNumberRef> one(CFNumberCreate(std::int32_t{1}));
    CFRef<CFNumberRef> oneReal(CFNumberCreate(1.0));
    CFRef<CFArrayRef> list(CFArrayCreate({CFSTR("x"), nullptr, one.get()}));
    EXPECT_EQ(CFArrayGetCount(list.get()), 2);  // null left out
    // With the null left out the valid indexes are 0 and 1, and one past the end gives null rather
    // than an error.
    EXPECT_EQ(CFArrayGetValueAtIndex(list.get(), 2), nullptr);
    CFDictionarySetValue(a.get(), CFSTR("list"), list.get());
    CFDictionarySetValue(a.get(), CFSTR("n"), one.get());
    CFDictionarySetValue(a.get(), CFSTR("n"), oneReal.get());  // replaced
    EXPECT_EQ(CFDictionaryGetCount(a.get()), 2);
    // Compares pointers, since 1 and 1.0 count as equal and a check by value couldn't show that
    // the entry was replaced.
    EXPECT_EQ(CFDictionaryGetValue(a.get(), CFSTR("n")), oneReal.get());

    // A copy with entries of its own: removing "list" from it further down leaves the original
    // unchanged, so the two stop being equal.
    CFRef<CFMutableDictionaryRef> b(CFDictionaryCreateMutableCopy(a.get()));
    EXPECT_TRUE(CFEqual(a.get(), b.get()));
    CFDictionarySetValue(b.get(), CFSTR("n"), one.get());  // 1 equals 1.0
    EXPECT_TRUE(CFEqual(a.get(), b.get()));
    CFDictionaryRemoveValue(b.get(), CFSTR("list"));
    EXPECT_FALSE(CFEqual(a.get(), b.get()));
    EXPECT_FALSE(CFDictionaryContainsKey(b.get(), CFSTR("list")));
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, kCFBooleanFalse));
    // Values of different types aren't equal even when they read alike.
    EXPECT_FALSE(CFEqual(CFSTR("1"), one.get()));
    // The cast checks the real type and gives null on a mismatch, so its result can be tested
    // directly.
    EXPECT_EQ(CFCast<CFString>(one.get()), nullptr);
}

TEST(CFURLs, FilePathsAndTheirParts)
{
    struct Row {
        std::string path;
        bool folder;
        std::string url;
        std::string last;
        std::string extension;  // "-": none
        std::string withoutExtension;
        std::string parent;
    };
    // The rows cover a name with two dots, of which the last counts, a folder with a space, a
    // leading and a trailing dot, bytes that need escaping, and the root, which is its own parent
    // and last component.
    const Row rows[] = {
        {"/home/u/a.b.zvx", false, "file:///home/u/a.b.zvx", "a.b.zvx", "zvx", "file:///home/u/a.b", "file:///home/u/"},
        {"/home/u/My Items/", true, "file:///home/u/My%20Items/", "My Items", "-", "file:///home/u/My%20Items/",
         "file:///home/u/"},
        {"/tmp/.profile", false, "file:///tmp/.profile", ".profile", "-", "file:///tmp/.profile", "file:///tmp/"},
        {"/tmp/R\xC3\xA9sum\xC3\xA9%#?.txt", false, "file:///tmp/R%C3%A9sum%C3%A9%25%23%3F.txt",
         "R\xC3\xA9sum\xC3\xA9%#?.txt", "txt", "file:///tmp/R%C3%A9sum%C3%A9%25%23%3F", "file:///tmp/"},
        {"/", true, "file:///", "/", "-", "file:///", "file:///"},
        {"/x/dot.", false, "file:///x/dot.", "dot.", "-", "file:///x/dot.", "file:///x/"},
    };
    for (const Row& row : rows) {
        CFRef<CFURLRef> url(CFURLCreateWithFileSystemPath(row.path, row.folder));
        ASSERT_TRUE(url) << row.path;
        EXPECT_EQ(CFStringToUTF8(CFURLGetString(url.get())), row.url);
        // The path comes back without the final slash that marks a folder, except for the root, so
        // the expected text is trimmed the same way.
        std::string path = row.path;
        if (path.size() > 1 && path.back() == '/')
            path.pop_back();
        EXPECT_EQ(CFURLGetFileSystemRepresentation(url.get()), path);
        EXPECT_EQ(CFURLHasDirectoryPath(url.get()), row.folder);
        CFRef<CFStringRef> last(CFURLCopyLastPathComponent(url.get()));
        EXPECT_EQ(CFStringToUTF8(last.get()), row.last);
        CFRef<CFStringRef> extension(CFURLCopyPathExtension(url.get()));
        EXPECT_EQ(extension ? CFStringToUTF8(extension.get()) : "-", row.extension) << row.path;
        CFRef<CFURLRef> stripped(CFURLCreateCopyDeletingPathExtension(url.get()));
        EXPECT_EQ(CFStringToUTF8(CFURLGetString(stripped.get())), row.withoutExtension);
        CFRef<CFURLRef> parent(CFURLCreateCopyDeletingLastPathComponent(url.get()));
        EXPECT_EQ(CFStringToUTF8(CFURLGetString(parent.get())), row.parent);
        // The text reads back as the same URL.
        CFRef<CFURLRef> again(CFURLCreateWithString(CFURLGetString(url.get())));
        ASSERT_TRUE(again);
        EXPECT_EQ(CFURLGetFileSystemRepresentation(again.get()), path);
    }
    CFRef<CFURLRef> folder(CFURLCreateWithFileSystemPath("/a", true));
    CFRef<CFURLRef> child(CFURLCreateCopyAppendingPathComponent(folder.get(), CFSTR("b c/d"), false));
    // The slash in the component must not start a new step, so it comes out as "%2F" below the
    // folder "/a/".
    EXPECT_EQ(CFStringToUTF8(CFURLGetString(child.get())), "file:///a/b%20c%2Fd");
    EXPECT_FALSE(CFURLCreateWithFileSystemPath("", false));
    // The explicit length of 4 keeps the NUL and the letter after it; from the bare literal the
    // string would end at "/a".
    EXPECT_FALSE(CFURLCreateWithFileSystemPath(std::string("/a\0b", 4), false));
}

// Separates two questions: whether a text is a URL at all, and whether that URL names a local
// file. The second can fail for a valid URL.
TEST(CFURLs, TextsThatAreNoURLs)
{
    struct Row {
        const char* text;
        bool url;
        bool filePath;
    };
    // The valid URLs without a file path fail for different reasons: another host, another scheme,
    // a decoded NUL, or no "//" before the path. The refused texts lack a proper scheme, have a
    // cut or wrong escape, or hold a character that must be escaped.
    const Row rows[] = {
        {"file:///home/u/Items/", true, true},
        {"file://localhost/tmp", true, true},
        {"file://otherhost/tmp", true, false},
        {"https://example.org/a?b#c", true, false},
        {"mailto:someone@example.org", true, false},
        {"file:///a/%00b", true, false},  // decodes to a NUL
        {"file:relative", true, false},
        {"", false, false},
        {"/home/u/file", false, false},  // no scheme
        {"file:///a b", false, false},
        {"file:///a%2", false, false},
        {"file:///a%zz", false, false},
        {"1http://x", false, false},
        {"file:///a\xC3\xA9", false, false},
        {"file:///a|b", false, false},
    };
    for (const Row& row : rows) {
        CFRef<CFStringRef> text = CFStringFromUTF8(row.text);
        CFRef<CFURLRef> url(CFURLCreateWithString(text.get()));
        EXPECT_EQ(static_cast<bool>(url), row.url) << row.text;
        // For refused texts the URL is null, and asking it for a path must simply give none.
        EXPECT_EQ(CFURLGetFileSystemRepresentation(url.get()).has_value(), row.filePath) << row.text;
    }
    // Works on any text, not just on a path, so the scheme passes through unchanged and the two
    // escaped bytes join into one character.
    CFRef<CFStringRef> decoded(CFURLCreateStringByReplacingPercentEscapes(CFSTR("file:///My%20Items/%C3%A9")));
    EXPECT_EQ(CFStringToUTF8(decoded.get()), "file:///My Items/\xC3\xA9");
    EXPECT_FALSE(CFURLCreateStringByReplacingPercentEscapes(CFSTR("%E9")));  // not UTF-8
    EXPECT_FALSE(CFURLCreateStringByReplacingPercentEscapes(CFSTR("%4")));
}

}  // namespace
}  // namespace compat
