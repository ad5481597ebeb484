/*
 * Checks the reading and writing of XML property lists, and the main bundle, which takes its
 * values from such a list in Info.plist. EveryKind supplies one dictionary with each kind of
 * value; it is written and read back, then exchanged with Python's plistlib as an independent
 * reader and writer. Tables of broken input fix the exact error texts and the fallback values.
 * Tests that need files work in a folder from TemporaryFolder and remove it at their end.
 */
#include "compatCFPropertyList.h"
#include "compatCFBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace compat {
namespace {

// Returns a new empty folder whose name holds the process id, so programs running side by side
// don't meet. Anything left under that name is deleted first, and the caller removes the folder
// when done.
std::filesystem::path TemporaryFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the caller goes on. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
}

// A dictionary holding one value of every kind.
CFRef<CFDictionaryRef> EveryKind()
{
    CFRef<CFMutableDictionaryRef> values(CFDictionaryCreateMutable());
    // This is -(2^53 + 1), which a double can't hold, so a detour through floating point would
    // change it and show up in the comparison.
    CFRef<CFNumberRef> integer(CFNumberCreate(std::int64_t{-9007199254740993}));
    CFRef<CFNumberRef> real(CFNumberCreate(0.1));
    // The length is given because the data starts with a NUL byte, where a plain literal would
    // end: 3 bytes, a space and 3 letters make 7.
    CFRef<CFDataRef> data(CFDataCreate(std::string("\x00\xFF\x10 zvx", 7)));
    // Dates count seconds from the start of 2001 in UTC; 365 days later is 1 January 2002, the
    // date the Python script expects.
    CFRef<CFDateRef> date(CFDateCreate(86400.0 * 365));
    // Holds the characters that XML must escape, a carriage return that a parser would otherwise
    // drop, and UTF-8 sequences of two and four bytes.
    CFRef<CFStringRef> text = CFStringFromUTF8("a < b & c > d\r\n\t\xC3\xA9\xF0\x9F\x98\x80");
    CFRef<CFMutableArrayRef> nested(CFArrayCreateMutable());
    CFRef<CFMutableDictionaryRef> empty(CFDictionaryCreateMutable());
    CFRef<CFMutableArrayRef> emptyArray(CFArrayCreateMutable());
    // Empty containers and an empty string are easily lost in writing or reading, so the nested
    // array has one of each.
    CFArrayAppendValue(nested.get(), empty.get());
    CFArrayAppendValue(nested.get(), emptyArray.get());
    CFArrayAppendValue(nested.get(), CFSTR(""));
    CFDictionarySetValue(values.get(), CFSTR("Integer"), integer.get());
    CFDictionarySetValue(values.get(), CFSTR("Real"), real.get());
    CFDictionarySetValue(values.get(), CFSTR("Data"), data.get());
    CFDictionarySetValue(values.get(), CFSTR("Date"), date.get());
    CFDictionarySetValue(values.get(), CFSTR("Text"), text.get());
    CFDictionarySetValue(values.get(), CFSTR("Yes"), kCFBooleanTrue);
    CFDictionarySetValue(values.get(), CFSTR("No"), kCFBooleanFalse);
    CFDictionarySetValue(values.get(), CFSTR("Nested"), nested.get());
    CFDictionarySetValue(values.get(), CFSTR("Recent File List:File1"), CFSTR("x"));
    // Hands the one reference over without copying, so the object behind the read-only type is
    // still the mutable dictionary.
    return CFRef<CFDictionaryRef>(values.release());
}

TEST(PropertyList, EveryKindReadsBackEqual)
{
    CFRef<CFDictionaryRef> values = EveryKind();
    const auto xml = CFPropertyListCreateXMLData(values.get());
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("<key>Recent File List:File1</key>"), std::string::npos);
    // An XML parser turns a raw carriage return and line feed into a line feed alone, so the
    // return has to be written as a character reference to survive.
    EXPECT_NE(xml->find("&#13;"), std::string::npos);
    std::string error;
    CFRef<CFTypeRef> back(CFPropertyListCreateWithData(*xml, kCFPropertyListImmutable, &error));
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(CFEqual(back.get(), values.get()));
    // Writing the list that was read must give the same text byte for byte, so the output depends
    // on the values alone.
    EXPECT_EQ(CFPropertyListCreateXMLData(back.get()), xml);
}

// Another program's reader (Debian's python3 plistlib) takes our files as they are.
TEST(PropertyList, PythonPlistlibReadsOurFiles)
{
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "/usr/bin/python3 is not installed";
    const auto folder = TemporaryFolder("plistlib");
    const auto xml = CFPropertyListCreateXMLData(EveryKind().get());
    ASSERT_TRUE(xml);
    WriteText(folder / "ours.plist", *xml);
    const std::string script = folder / "check.py";
    // The script compares what plistlib loads with the same values in Python. Given a string,
    // sys.exit prints it and ends with status 1, so a mismatch shows the loaded values and fails
    // the check below.
    WriteText(script, R"(import plistlib, sys, datetime
d = plistlib.load(open(sys.argv[1], 'rb'))
expect = {
  'Integer': -9007199254740993, 'Real': 0.1, 'Data': b'\x00\xff\x10 zvx',
  'Date': datetime.datetime(2002, 1, 1, 0, 0), 'Text': 'a < b & c > d\r\n\t\u00e9\U0001F600',
  'Yes': True, 'No': False, 'Nested': [{}, [], ''], 'Recent File List:File1': 'x'}
sys.exit(0 if d == expect else 'differs: %r' % d)
)");
    const std::string command = "/usr/bin/python3 " + script + " " + (folder / "ours.plist").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    // And we read what plistlib writes (with its document type line).
    const std::string rewrite = "/usr/bin/python3 -c \"import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                                "plistlib.dump(d, open(sys.argv[2],'wb'))\" " +
        (folder / "ours.plist").string() + " " + (folder / "theirs.plist").string();
    // An ASSERT, because the steps after it need the file that this command writes.
    ASSERT_EQ(std::system(rewrite.c_str()), 0);
    std::string error;
    CFRef<CFTypeRef> theirs(CFPropertyListCreateFromFile(folder / "theirs.plist", kCFPropertyListImmutable, &error));
    ASSERT_TRUE(theirs) << error;
    CFRef<CFDictionaryRef> expected = EveryKind();
    // plistlib writes a lone carriage return as a line feed; everything else is the same.
    auto* fixed = const_cast<CFDictionary*>(expected.get());
    // The temporary reference lasts until the end of the statement, and the dictionary keeps its
    // own.
    CFDictionarySetValue(fixed, CFSTR("Text"), CFStringFromUTF8("a < b & c > d\n\t\xC3\xA9\xF0\x9F\x98\x80").get());
    EXPECT_TRUE(CFEqual(theirs.get(), expected.get()));
    std::filesystem::remove_all(folder);
}

// Each broken list must give no value and exactly the expected message, including the line number.
TEST(PropertyList, MalformedListsAreRefusedWithTheReason)
{
    auto wrap = [](const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; };
    std::string deep;
    // One array more than allowed: with the limit of 64 named in the message this makes 65.
    for (int i = 0; i < kPropertyListMaxDepth + 1; ++i)
        deep += "<array>";
    for (int i = 0; i < kPropertyListMaxDepth + 1; ++i)
        deep += "</array>";
    struct Row {
        std::string xml;
        std::string message;
    };
    const Row rows[] = {
        {"", "line 1: no element found"},
        {"<plist><dict>", "line 1: no element found"},
        {"<dict/>", "line 1: the root element must be <plist>, not <dict>"},
        {wrap(""), "line 1: no value in the property list"},
        {wrap("<true/><false/>"), "line 1: a <plist> holds one value"},
        {wrap("<dict><string>x</string></dict>"), "line 1: a value in a <dict> must follow a <key>, not <string>"},
        {wrap("<dict><key>a</key></dict>"), "line 1: a <key> in a <dict> must be followed by a value"},
        {wrap("<dict><key>a</key><key>b</key></dict>"), "line 1: a <key> in a <dict> must be followed by a value"},
        {wrap("<array><key>a</key></array>"), "line 1: <key> outside a <dict>"},
        {wrap("<integer>12a</integer>"), "line 1: <integer> \"12a\" is not a 64-bit integer"},
        {wrap("<integer>9223372036854775808</integer>"),
         "line 1: <integer> \"9223372036854775808\" is not a 64-bit integer"},
        {wrap("<real>1,5</real>"), "line 1: <real> \"1,5\" is not a number"},
        {wrap("<data>AB=C</data>"), "line 1: <data> that is not Base64"},
        {wrap("<data>A</data>"), "line 1: <data> that is not Base64"},
        {wrap("<date>2001-01-01 00:00:00</date>"), "line 1: <date> \"2001-01-01 00:00:00\" is not a UTC date"},
        {wrap("<true>x</true>"), "line 1: <true> holds text"},
        {wrap("<string><b/></string>"), "line 1: <b> inside <string>"},
        {wrap("<set/>"), "line 1: unknown element <set>"},
        {wrap("x<true/>"), "line 1: text outside a value"},
        {wrap(deep), "line 1: arrays and dictionaries nested deeper than 64"},
        {"<!DOCTYPE plist [<!ENTITY a \"aaaa\">]>\n" + wrap("<string>&a;</string>"),
         "line 1: entity declarations are not allowed in a property list"},
        {std::string("<plist><string>\xFF</string></plist>"), "line 1: not well-formed (invalid token)"},
    };
    for (const Row& row : rows) {
        std::string error;
        CFRef<CFTypeRef> value(CFPropertyListCreateWithData(row.xml, kCFPropertyListImmutable, &error));
        EXPECT_FALSE(value) << row.xml;
        EXPECT_EQ(error, row.message) << row.xml;
    }
    std::string error;
    // One byte over the limit of 16 * 1024 * 1024 = 16777216. The spaces hold no element, so the
    // message shows that the size is judged first.
    const std::string huge(kPropertyListMaxBytes + 1, ' ');
    EXPECT_FALSE(CFPropertyListCreateWithData(huge, kCFPropertyListImmutable, &error));
    EXPECT_EQ(error, "line 1: the property list is larger than 16777216 bytes");
    // The deepest list allowed reads.
    std::string deepest;
    // Wraps from the inside out to exactly 64 arrays, the other side of the limit tested above.
    // The validity check must agree with the reader on that depth.
    for (int i = 0; i < kPropertyListMaxDepth; ++i)
        deepest = "<array>" + deepest + "</array>";
    CFRef<CFTypeRef> ok(CFPropertyListCreateWithData(wrap(deepest), kCFPropertyListImmutable));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(CFPropertyListIsValid(ok.get()));
}

// Collects values that can be built in memory but that no list can hold, and one odd number that
// can be written.
TEST(PropertyList, ValuesWithoutAWrittenForm)
{
    CFRef<CFURLRef> url(CFURLCreateWithFileSystemPath("/tmp", true));
    // XML 1.0 allows neither U+0007 nor U+FFFE, not even as a character reference, so strings with
    // them can't be written.
    CFRef<CFStringRef> control(CFStringCreateWithCharacters(u"bell\u0007"));
    CFRef<CFStringRef> noncharacter(CFStringCreateWithCharacters(u"\uFFFE"));
    CFRef<CFNumberRef> nan(CFNumberCreate(std::nan("")));
    // So many seconds lie far outside any year the date format can express.
    CFRef<CFDateRef> far(CFDateCreate(1e300));
    CFRef<CFMutableArrayRef> deep(CFArrayCreateMutable());
    // Starts from one array and wraps it 64 times, which makes 65 levels, one too many. Each outer
    // array holds its own reference to the inner one, so reassigning the variable frees nothing
    // still in use.
    for (int i = 0; i < kPropertyListMaxDepth; ++i) {
        CFRef<CFMutableArrayRef> outer(CFArrayCreateMutable());
        CFArrayAppendValue(outer.get(), deep.get());
        deep = outer;
    }
    EXPECT_FALSE(CFPropertyListIsValid(url.get()));
    EXPECT_FALSE(CFPropertyListIsValid(control.get()));
    EXPECT_FALSE(CFPropertyListIsValid(noncharacter.get()));
    EXPECT_FALSE(CFPropertyListIsValid(far.get()));
    EXPECT_FALSE(CFPropertyListIsValid(deep.get()));
    EXPECT_FALSE(CFPropertyListIsValid(nullptr));
    // Not a number does have a written form, "nan"; comparing the whole text also fixes the header
    // and the line breaks.
    EXPECT_EQ(CFPropertyListCreateXMLData(nan.get()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\">\n<real>nan</real>\n</plist>\n");
}

// Starts with a bundle folder that has no Info.plist, then looks up resources, then tries
// Info.plist files of different quality.
TEST(Bundle, InformationDictionaryAndResources)
{
    const auto folder = TemporaryFolder("bundle");
    std::filesystem::create_directories(folder / "SpecialPurpose" / "GUI");
    SetMainBundleFolderForTesting(folder);
    CFBundleRef main = CFBundleGetMainBundle();
    ASSERT_TRUE(main);
    // No Info.plist: our own identifier, no values.
    EXPECT_EQ(CFStringToUTF8(CFBundleGetIdentifier(main)), kDefaultBundleIdentifier);
    EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(main, CFSTR("CFBundleName")), nullptr);
    // Finding a bundle by identifier gives the main bundle object itself, so the pointers are
    // compared; an unknown identifier gives null.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR(kDefaultBundleIdentifier)), main);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("org.example.other")), nullptr);

    CFRef<CFURLRef> gui(CFBundleCopyResourceURL(main, CFSTR("GUI"), nullptr, CFSTR("SpecialPurpose")));
    ASSERT_TRUE(gui);
    // The URL ends in a slash although the caller never said that "GUI" is a folder, so the lookup
    // must have found that on disk.
    EXPECT_TRUE(CFURLHasDirectoryPath(gui.get()));
    EXPECT_EQ(CFURLGetFileSystemRepresentation(gui.get()), (folder / "SpecialPurpose" / "GUI").string());
    EXPECT_FALSE(CFBundleCopyResourceURL(main, CFSTR("Missing"), nullptr, nullptr));
    EXPECT_FALSE(CFBundleCopyResourceURL(main, CFSTR(".."), nullptr, nullptr));
    // This subfolder leads to a place that exists, so the null result shows that the ".." itself
    // is refused.
    EXPECT_FALSE(CFBundleCopyResourceURL(main, CFSTR("GUI"), nullptr, CFSTR("SpecialPurpose/../SpecialPurpose")));
    EXPECT_FALSE(CFBundleCopyResourceURL(main, CFSTR("etc/passwd"), nullptr, nullptr));

    struct Row {
        std::string info;
        std::string identifier;
        std::string name;  // "-": none
    };
    // When the file can't be used, the bundle falls back to the default identifier and has no
    // values, as if there were no file. An empty identifier falls back as well. In the last row
    // the name alone fills the size limit, so the tags around it push the file over.
    const Row rows[] = {
        {"<plist><dict><key>CFBundleIdentifier</key><string>org.tolvarine.Test</string>"
         "<key>CFBundleName</key><string>Tolvarine</string></dict></plist>",
         "org.tolvarine.Test", "Tolvarine"},
        {"<plist><array/></plist>", kDefaultBundleIdentifier, "-"},  // not a dictionary
        {"<plist><dict><key>CFBundleIdentifier</key>", kDefaultBundleIdentifier, "-"},  // cut short
        {"<plist><dict><key>CFBundleIdentifier</key><string></string></dict></plist>", kDefaultBundleIdentifier, "-"},
        {"<plist><dict><key>CFBundleName</key><string>" + std::string(kInfoPlistMaxBytes, 'x') +
             "</string></dict></plist>",
         kDefaultBundleIdentifier, "-"},  // too large
    };
    for (const Row& row : rows) {
        WriteText(folder / "Info.plist", row.info);
        // Setting the folder again makes the bundle read the new Info.plist; the pointer is
        // fetched anew because the earlier one belongs to the state before.
        SetMainBundleFolderForTesting(folder);
        main = CFBundleGetMainBundle();
        EXPECT_EQ(CFStringToUTF8(CFBundleGetIdentifier(main)), row.identifier);
        CFStringRef name = CFCast<CFString>(CFBundleGetValueForInfoDictionaryKey(main, CFSTR("CFBundleName")));
        // The dash tells a missing name from an empty one.
        EXPECT_EQ(name ? CFStringToUTF8(name) : "-", row.name);
    }
    // Goes back to the normal main bundle before the folder disappears, so later tests don't
    // depend on a deleted path.
    SetMainBundleFolderForTesting(std::nullopt);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace compat
