/*
 * Follows resources from XML text to the handles a program gets. The first tests parse XML into a
 * ResourceMap and compare the exact bytes or the exact error message, and check the decoders for
 * string lists and dialog templates. The fixture tests then open two files, the application's and
 * a document's, and check search order, handle ownership and error codes. Opening a file makes it
 * the current one, so the order in which SetUp opens them matters.
 */
#include "compatResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace compat {
namespace {

std::string Text(Handle handle) { return std::string(*handle, GetHandleSize(handle)); }

// One length byte, then the text: "ab" becomes 02 61 62. The byte can only count to 255, so the
// text must not be longer.
std::string Pascal(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// The count is copied in the machine's own byte order, unlike the numbers in a resource file on
// disk, which are big-endian. The strings must already carry their length bytes.
std::string List(std::uint16_t count, const std::string& strings)
{
    std::string bytes(2, '\0');
    std::memcpy(bytes.data(), &count, 2);
    return bytes + strings;
}

TEST(ResourceXml, ReadsEachKindOfResource)
{
    const ResourceMap map = ParseResourceXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <resource type="STR " id="128"><string>Größe ^0</string></resource>
  <resource type="STR#" id="-2"><string>one</string><string></string><string>three</string></resource>
  <resource type="STR#" id="3"/>
  <resource type="DLOG" id="260" top="40" left="50" bottom="140" right="350" procID="5"
            visible="1" goAway="1" refCon="-7" itemsID="261" title="Status"/>
  <resource type="Otyp" id="1"><hex>
    00 01 0a FF
  </hex></resource>
</resources>)",
                                             "test.xml");
    EXPECT_EQ(map.Count(), 5u);
    // Lengths count UTF-8 bytes, not characters: "Größe ^0" has 8 characters but a length byte of
    // 10, as ö and ß take two bytes each.
    EXPECT_EQ(*map.Find(kStringResType, 128), Pascal("Größe ^0"));
    EXPECT_EQ(*map.Find(kStringListResType, -2), List(3, Pascal("one") + Pascal("") + Pascal("three")));
    // A list without strings is not empty data; it still holds its two count bytes.
    EXPECT_EQ(*map.Find(kStringListResType, 3), List(0, ""));
    // Blanks and line breaks between hex digits are skipped and both letter cases are read. The
    // explicit length 4 keeps the leading zero byte from ending the expected string.
    EXPECT_EQ(*map.Find(FourCC("Otyp"), 1), std::string("\x00\x01\x0A\xFF", 4));
    EXPECT_EQ(map.Find(kStringResType, 129), nullptr);

    const std::string dlog = *map.Find(kDialogTemplateResType, 260);
    // 20 bytes of fixed fields, 1 length byte and the 6 bytes of "Status" make 27.
    ASSERT_EQ(dlog.size(), 27u);
    EXPECT_EQ(dlog[20], 6);  // the title's length byte at offset 20
    EXPECT_EQ(dlog.substr(21), "Status");
    const auto decoded = DecodeDialogTemplate(dlog);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->bounds, (Rect{40, 50, 140, 350}));
    EXPECT_EQ(decoded->procID, 5);
    EXPECT_TRUE(decoded->visible);
    EXPECT_TRUE(decoded->goAway);
    EXPECT_EQ(decoded->refCon, -7);
    EXPECT_EQ(decoded->itemsID, 261);
    EXPECT_EQ(EncodeDialogTemplate(*decoded), dlog);
    // 20 bytes stop just before the title's length byte, and 26 stop one byte short of the title
    // it announces; both are refused.
    EXPECT_FALSE(DecodeDialogTemplate(dlog.substr(0, 20)));
    EXPECT_FALSE(DecodeDialogTemplate(dlog.substr(0, 26)));
}

TEST(ResourceXml, RefusesMalformedFilesNamingWhere)
{
    // One byte more than a length byte can count, the smallest string that must be refused.
    const std::string long256(256, 'x');
    struct Row {
        std::string xml;
        std::string message;
    };
    const Row rows[] = {
        {"<resources>\n<resource type=\"STR \" id=\"1\"><string>a</string>\n", "f.xml:3: no element found"},
        {"<resources>\n\n<resource type=\"STR \" id=\"1\"><string>a</strin></resource></resources>",
         "f.xml:3: mismatched tag"},
        {"<other/>", "f.xml:1: the root element must be <resources>, not <other>"},
        {"", "f.xml:1: no element found"},
        {"<resources>\n<resource type=\"STR\" id=\"1\"/></resources>",
         "f.xml:2: resource type \"STR\" is not exactly 4 bytes"},
        {"<resources>\n<resource type=\"STRÄ\" id=\"1\"/></resources>",
         "f.xml:2: resource type \"STRÄ\" is not exactly 4 bytes"},
        {"<resources>\n<resource type=\"STR \" id=\"1\"/>\n<resource type=\"STR \" id=\"1\"/></resources>",
         "f.xml:3: resource 'STR ' 1 is defined twice"},
        {"<resources><resource type=\"STR \" id=\"5\"><string>" + long256 + "</string></resource></resources>",
         "f.xml:1: resource 'STR ' 5: a string of 256 bytes is longer than 255"},
        {"<resources><resource type=\"STR#\" id=\"6\"><string>ok</string><string>" + long256 +
             "</string></resource></resources>",
         "f.xml:1: resource 'STR#' 6: a string of 256 bytes is longer than 255"},
        {"<resources><resource type=\"STR \" id=\"40000\"/></resources>",
         "f.xml:1: attribute \"id\" is not a number from -32768 to 32767: \"40000\""},
        {"<resources><resource type=\"STR \"/></resources>", "f.xml:1: missing attribute \"id\""},
        {"<resources><resource type=\"Abcd\" id=\"1\"><hex>0G</hex></resource></resources>",
         "f.xml:1: resource 'Abcd' 1: \"G\" is not a hex digit"},
        {"<resources><resource type=\"Abcd\" id=\"1\"><hex>012</hex></resource></resources>",
         "f.xml:1: resource 'Abcd' 1: an odd number of hex digits"},
        {"<resources><resource type=\"Abcd\" id=\"1\"><string>a</string></resource></resources>",
         "f.xml:1: resource 'Abcd' 1: <string> belongs to 'STR ' and 'STR#' resources"},
        {"<resources><resource type=\"STR \" id=\"1\"><string>a</string><string>b</string></resource></resources>",
         "f.xml:1: resource 'STR ' 1: a 'STR ' holds one string"},
        {"<resources><resource type=\"DLOG\" id=\"1\" top=\"0\" left=\"0\" bottom=\"9\"/></resources>",
         "f.xml:1: missing attribute \"right\""},
        {"<resources><resource type=\"DLOG\" id=\"1\" top=\"0\" left=\"0\" bottom=\"9\" right=\"9\" title=\"" +
             long256 + "\"/></resources>",
         "f.xml:1: resource 'DLOG' 1: the title of 256 bytes is longer than 255"},
        {"<resources><resource type=\"STR \" id=\"1\" name=\"x\"/></resources>", "f.xml:1: unknown attribute \"name\""},
        {"<resources><item/></resources>", "f.xml:1: <resources> holds only <resource> elements, not <item>"},
        {"<resources>text</resources>", "f.xml:1: text outside <string> or <hex>"},
    };
    for (const Row& row : rows) {
        try {
            ParseResourceXml(row.xml, "f.xml");
            // Reached only when the parser threw nothing, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << row.xml;
        } catch (const ResourceFileError& error) {
            EXPECT_EQ(std::string(error.what()), row.message) << row.xml;
        }
    }
}

TEST(StringLists, OnlyCompleteStringsAreRead)
{
    struct Row {
        std::string bytes;
        std::vector<std::string> strings;
    };
    // The count is only an upper limit: reading stops at the first string that does not fit, and
    // the strings before it are kept. The literal "\x05" stands apart from "cd" because c and d
    // are hex digits and would be read as part of the escape.
    const Row rows[] = {
        {List(2, Pascal("ab") + Pascal("c")), {"ab", "c"}},
        {List(3, Pascal("ab") + Pascal("c")), {"ab", "c"}},  // count past the data
        {List(2,
              Pascal("ab") +
                  "\x05"
                  "cd"),
         {"ab"}},  // length past the data
        {List(1, Pascal("ab") + Pascal("extra")), {"ab"}},  // bytes beyond the count
        {std::string("\x01", 1), {}},  // no room for the count
        {List(0xFFFF, ""), {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DecodeStringList(row.bytes), row.strings);
}

// Sets up a chain of two files that both hold 'STR ' 1, while 'STR ' 2 and the list 7 exist only
// in the application's. A lookup therefore shows by its text which file answered.
class ResourceChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test and process: ctest runs this suite's tests side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
            ("tolvarine-resource-chain-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::create_directories(dir);
        // The XML has to be on disk before OpenApplicationResourceFile reads the folder.
        Write(R"(<resources>
<resource type="STR " id="1"><string>app one</string></resource>
<resource type="STR " id="2"><string>app two</string></resource>
<resource type="STR#" id="7"><string>x</string><string>y</string></resource>
</resources>)");
        app = OpenApplicationResourceFile(dir);
        ResourceMap document;
        document.Add(kStringResType, 1, Pascal("document one"));
        // Opened last, so the document is the current file when a test begins.
        doc = OpenResourceMap(std::move(document));
    }
    void TearDown() override
    {
        CloseResFile(doc);
        std::filesystem::remove_all(dir);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is written out before the caller goes on.
    void Write(const std::string& xml) { std::ofstream(dir / "Resources.xml") << xml; }

    std::filesystem::path dir;
    std::int16_t app = 0;
    std::int16_t doc = 0;
};

TEST_F(ResourceChain, CurrentFileFirstThenTheApplicationsFile)
{
    EXPECT_EQ(CurResFile(), doc);
    EXPECT_EQ(ApplicationResourceFile(), app);
    EXPECT_EQ(Text(GetResource(kStringResType, 1)), Pascal("document one"));
    // The document has no 'STR ' 2, so the search goes on to the application's file. Get1Resource
    // below looks in the current file alone and finds nothing.
    EXPECT_EQ(Text(GetResource(kStringResType, 2)), Pascal("app two"));
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Get1Resource(kStringResType, 2), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(GetResource(kStringResType, 3), nullptr);
    EXPECT_EQ(ResError(), resNotFound);

    // With the application's file current, the document is no longer searched, so id 1 now gives
    // "app one".
    UseResFile(app);
    EXPECT_EQ(Text(GetResource(kStringResType, 1)), Pascal("app one"));
    UseResFile(12345);
    EXPECT_EQ(ResError(), resFNotFound);
    // An unknown reference number sets the error and leaves the current file as it was.
    EXPECT_EQ(CurResFile(), app);
    UseResFile(doc);

    // Indexes start at 1. Index 0, an index past the two strings and a list that does not exist
    // all give an empty string.
    EXPECT_EQ(GetIndString(7, 2), "y");
    EXPECT_EQ(GetIndString(7, 0), "");
    EXPECT_EQ(GetIndString(7, 3), "");
    EXPECT_EQ(GetIndString(8, 1), "");
}

TEST_F(ResourceChain, ResourceHandlesBelongToTheirFile)
{
    Handle first = GetResource(kStringResType, 2);
    // A second request returns the handle already loaded, not a new copy.
    EXPECT_EQ(GetResource(kStringResType, 2), first);
    EXPECT_TRUE(HGetState(first) & kHandleIsResourceBit);
    const std::size_t live = LiveHandleCount();
    DisposeHandle(first);  // refused: the file still points at it
    EXPECT_EQ(LiveHandleCount(), live);
    EXPECT_EQ(Text(first), Pascal("app two"));
    // ReleaseResource is the way to free a resource's handle. The file keeps the resource itself,
    // so the next request loads it again.
    ReleaseResource(first);
    EXPECT_EQ(LiveHandleCount(), live - 1);
    EXPECT_EQ(Text(GetResource(kStringResType, 2)), Pascal("app two"));

    // Closing the current file makes the next one in the chain current; closing the same number
    // again is an error.
    CloseResFile(doc);
    EXPECT_EQ(CurResFile(), app);
    CloseResFile(doc);
    EXPECT_EQ(ResError(), resFNotFound);
    // TearDown closes doc, so the test opens a new file in its place.
    doc = OpenResourceMap(ResourceMap{});
}

TEST_F(ResourceChain, AFailedLoadKeepsTheFileInUse)
{
    // The first resource is valid and would change id 1 to "new". Reading "app one" at the end
    // proves that nothing of the failed file was taken over.
    Write("<resources>\n<resource type=\"STR \" id=\"1\"><string>new</string></resource>\n"
          "<resource type=\"STR \" id=\"1\"/></resources>");
    try {
        OpenApplicationResourceFile(dir);
        ADD_FAILURE() << "a duplicate was accepted";
    } catch (const ResourceFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (dir / "Resources.xml").string() + ":3: resource 'STR ' 1 is defined twice");
    }
    EXPECT_EQ(ApplicationResourceFile(), app);
    UseResFile(app);
    EXPECT_EQ(Text(GetResource(kStringResType, 1)), Pascal("app one"));
    EXPECT_THROW(OpenApplicationResourceFile(dir / "missing"), ResourceFileError);
}

TEST(DataTree, TheStagedTreeLoadsAndIsFoundBesideTheProgram)
{
    // The program's folder "bin" is swapped for "share" beside it, whether the program is
    // installed or sits in a build folder.
    EXPECT_EQ(DataTreeFor("/opt/tolvarine/bin/tolvarine"), std::filesystem::path("/opt/tolvarine/share/tolvarine"));
    EXPECT_EQ(DataTreeFor("/work/build/default/bin/tolvarine"),
              std::filesystem::path("/work/build/default/share/tolvarine"));
    const std::int16_t refNum = OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    EXPECT_EQ(ApplicationResourceFile(), refNum);
}

}  // namespace
}  // namespace compat
