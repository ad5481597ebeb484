/*
 * Checks reading and writing of whole documents: a 22-byte header, one document record with its
 * nested objects, and a closing zero tag. Helpers turn a document into bytes or ZVXML and back,
 * and the tests compare exact bytes, so a change in record order or layout shows up. A document
 * that is read and written again differs in one known place, its id, which reading resets to 0.
 * Bad input goes through both error modes: one throws a message saying where reading failed, the
 * other returns null.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "XMLDataSink.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ZVXUnknownObject.h"

namespace {

// Coordinates are 16.16 fixed point: Fixed(24.5) is 24.5 * 65536 = 1605632.
constexpr std::int32_t Fixed(double value) { return static_cast<std::int32_t>(value * 65536); }

// The four bytes after the first eight tell the byte order: 04 03 02 01 here, 01 02 03 04 in the
// big-endian document below. The offsets used in the tests count on these 22 bytes.
const std::string kHeader = "56 6A 5A 56 30 31 30 30 04 03 02 01 00 00 00 00 00 00 00 00 00 00";
// Tag 0x0300, length 14, a count of 2 and two colours of three 16-bit channels, white then black:
// 18 bytes in all.
const std::string kNewColorTable = "00 03 0E 00 02 00 FF FF FF FF FF FF 00 00 00 00 00 00";

std::string Write(const ZVXDocument* document)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(document, sink);
    return out.str();
}

// With rethrow false, a failed read yields null in place of the exception.
std::unique_ptr<ZVXDocument> Read(const std::string& bytes, bool rethrow = true)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    return std::unique_ptr<ZVXDocument>(ZVXReadDocFromStorage(source, rethrow));
}

std::string WriteXML(const ZVXObject& root)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    ZVXMLWriteDocument(sink, root);
    return out.str();
}

std::unique_ptr<ZVXDocument> ReadXML(const std::string& text)
{
    ZVXMLParser parser;
    if (parser.parseString(text.c_str()) != 1)
        throw std::runtime_error("malformed ZVXML");
    // The parser gives up ownership here, so the document outlives the local parser.
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

// Null covers no child with the tag, more than one, and a child of another class, so one ASSERT_NE
// checks all three.
template <class T>
T* Only(const ZVXObject& parent, std::uint16_t tag)
{
    const ZVXObjectsRange range = parent.ContainedObjects(ZVXDatumID(tag));
    return range.size() == 1 ? dynamic_cast<T*>(range.begin()->second) : nullptr;
}

TEST(DocumentStorage, EmptyDocumentIsFiftyBytesBothWays)
{
    // 22 header bytes, 6 for the document's tag and id, 18 for the colour table and two zero tags,
    // one ending the document and one the file, make 50.
    const std::string expected = Hex(kHeader + "00 80 00 00 00 00" + kNewColorTable + "00 00 00 00");
    ZVXDocument empty(0);
    const std::string written = Write(&empty);
    EXPECT_EQ(written.size(), 50u);
    EXPECT_EQ(ToHex(written), ToHex(expected));

    std::unique_ptr<ZVXDocument> back = Read(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetID(), 0);
    EXPECT_FALSE(back->HasChildren());
    EXPECT_EQ(ToHex(Write(back.get())), ToHex(expected));

    // No document means no output at all, not even a header.
    EXPECT_EQ(Write(nullptr), "");
}

// A document with id 7 and a name, a page holding a fragment (two nodes, one with a label, and a
// bond between them) and a caption.
std::unique_ptr<ZVXDocument> SmallDocument()
{
    // The id is not 0, so the tests can see reading reset it. The caption below has id 7 as well.
    auto document = std::make_unique<ZVXDocument>(7);
    document->name = ZVXString("Ethanol");
    document->fontTable.Append({3, ZVXCharSet(1252), "Arial"});
    auto* page = document->AddChild(std::make_unique<ZVXPage>(1));
    auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(2));
    auto* carbon = fragment->AddChild(std::make_unique<ZVXNode>(3));
    carbon->position2D.Set({Fixed(10), Fixed(20)});
    auto* oxygen = fragment->AddChild(std::make_unique<ZVXNode>(4));
    oxygen->position2D.Set({Fixed(24.5), Fixed(20)});
    oxygen->Element = 8;
    auto* label = oxygen->AddChild(std::make_unique<ZVXText>(5, "OH"));
    // The run uses font 3, the number given to Arial in the font table above.
    label->text.Styles().push_back(ZVXStyle{0, 3, 0, 200, 3});
    auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(6));
    bond->B = 3;
    bond->E = 4;
    auto* caption = page->AddChild(std::make_unique<ZVXText>(7, "ethanol\rC2H6O"));
    caption->position2D.Set({Fixed(10), Fixed(40)});
    return document;
}

TEST(DocumentStorage, DocumentReadsBackWithIdZeroAndTheSameContentInBothForms)
{
    const std::unique_ptr<ZVXDocument> original = SmallDocument();
    const std::string bytes = Write(original.get());
    ASSERT_EQ(ToHex(bytes.substr(0, 28)), ToHex(Hex(kHeader + "00 80 07 00 00 00")));

    const std::unique_ptr<ZVXDocument> back = Read(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetID(), 0);
    EXPECT_EQ(back->name, original->name);
    const auto* page = Only<ZVXPage>(*back, 0x8001);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Only<ZVXText>(*page, 0x8006), nullptr);
    const auto* fragment = Only<ZVXFragment>(*page, 0x8003);
    ASSERT_NE(fragment, nullptr);
    const auto* bond = Only<ZVXBond>(*fragment, 0x8005);
    ASSERT_NE(bond, nullptr);
    // After reading, the bond points at the node objects themselves, and its end node lists the
    // bond in return.
    ASSERT_NE(bond->beginNode, nullptr);
    ASSERT_NE(bond->endNode, nullptr);
    EXPECT_EQ(bond->beginNode->GetID(), 3);
    EXPECT_EQ(bond->endNode->GetID(), 4);
    EXPECT_EQ(bond->endNode->connectedBonds.size(), 1u);
    const auto* label = Only<ZVXText>(*bond->endNode, 0x8006);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text.Text(), "OH");
    ASSERT_EQ(label->text.Styles().size(), 1u);
    EXPECT_EQ(label->text.Styles()[0].font, 3);

    // Written again, the bytes differ only in the document's id.
    std::string expected = bytes;
    // The id sits at offset 24, after the 22 header bytes and the 2-byte document tag.
    expected.replace(24, 4, std::string(4, '\0'));
    EXPECT_EQ(ToHex(Write(back.get())), ToHex(expected));

    // Its ZVXML reads back to a tree that writes the same ZVXML and the same bytes.
    const std::string xml = WriteXML(*back);
    const std::unique_ptr<ZVXDocument> fromXML = ReadXML(xml);
    ASSERT_NE(fromXML, nullptr);
    EXPECT_EQ(WriteXML(*fromXML), xml);
    EXPECT_EQ(ToHex(Write(fromXML.get())), ToHex(expected));
}

// A little-endian document and the same document made big-endian by hand: integers turned
// round, the bytes of texts and of a raw double (1.5) left as they are.
const std::string kLittleEndianDocument = kHeader +
    "00 80 07 00 00 00"
    "23 71 08 00 00 00 00 00 00 00 F8 3F"  // raw double
    "08 00 04 00 00 00 48 69"  // Name "Hi"
    "00 03 08 00 01 00 FF FF 00 00 80 80"  // colour table, one colour
    "01 80 01 00 00 00"  // page 1
    "04 80 03 00 00 00"  // node 3
    "00 02 08 00 00 00 02 00 00 00 01 00"  // at (1, 2)
    "00 00 00 00 00 00 00 00";
// Tags, lengths, ids and channels are turned round, and so are coordinates: the 2.0 stored as 00
// 00 02 00 above is 00 02 00 00 here. The eight zero bytes at the end close the node, the page,
// the document and the file.
const std::string kBigEndianDocument = "56 6A 5A 56 30 31 30 30 01 02 03 04 00 00 00 00 00 00 00 00 00 00"
                                       "80 00 00 00 00 07"
                                       "71 23 00 08 00 00 00 00 00 00 F8 3F"
                                       "00 08 00 04 00 00 48 69"
                                       "03 00 00 08 00 01 FF FF 00 00 80 80"
                                       "80 01 00 00 00 01"
                                       "80 04 00 00 00 03"
                                       "02 00 00 08 00 02 00 00 00 01 00 00"
                                       "00 00 00 00 00 00 00 00";

TEST(DocumentStorage, BigEndianFileIsReadAndWrittenBackLittleEndian)
{
    const std::unique_ptr<ZVXDocument> document = Read(Hex(kBigEndianDocument));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->name.Text(), "Hi");
    // The first two entries are not stored in the file, so a stored table of one colour fills
    // index 2 and the size is 3.
    ASSERT_EQ(document->colorTable.size(), 3u);
    EXPECT_EQ(document->colorTable[2], (ZVXColor{0xFFFF, 0, 0x8080}));
    // The node lies inside the page, so the search has to go below the document's own children.
    const auto* node = static_cast<const ZVXNode*>(document->FindByIDRecursive(3));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->position2D.value.x, Fixed(1));
    EXPECT_EQ(node->position2D.value.y, Fixed(2));

    // Both inputs must give these bytes, with the id zeroed. Swapping the raw double by mistake
    // would show here as a difference.
    std::string expected = Hex(kLittleEndianDocument);
    expected.replace(24, 4, std::string(4, '\0'));
    EXPECT_EQ(ToHex(Write(document.get())), ToHex(expected));
    EXPECT_EQ(ToHex(Write(Read(Hex(kLittleEndianDocument)).get())), ToHex(expected));
}

TEST(DocumentStorage, FirstRecordThatIsNotADocumentGivesNull)
{
    // The document record goes straight to a page (tag 0x8001) with no attribute before it. The
    // reader answers null without throwing, even when told to rethrow.
    const std::string pageFirst = Hex(kHeader + "00 80 00 00 00 00" + "01 80 01 00 00 00 00 00 00 00");
    EXPECT_EQ(Read(pageFirst, true), nullptr);
    EXPECT_EQ(Read(pageFirst, false), nullptr);
}

// A document with only children still begins its record with an attribute, so it reads back.
TEST(DocumentStorage, RecordAlwaysBeginsWithAnAttribute)
{
    ZVXDocument document(0);
    // With no colours left the table is still written, as a count of 0 in 2 bytes. That record
    // keeps the page from coming first, the shape that reads as null in the test above.
    document.colorTable.Colors().clear();
    document.AddChild(std::make_unique<ZVXPage>(1));
    const std::string bytes = Write(&document);
    EXPECT_EQ(
        ToHex(bytes),
        ToHex(Hex(kHeader + "00 80 00 00 00 00" + "00 03 02 00 00 00" + "01 80 01 00 00 00 00 00" + "00 00 00 00")));
    const std::unique_ptr<ZVXDocument> back = Read(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(Only<ZVXPage>(*back, 0x8001), nullptr);
}

// An object of a tag no class knows keeps its tag, attributes and children.
TEST(DocumentStorage, UnknownObjectComesBackUnderItsTag)
{
    // Object 0x8123 with id 9 holds two attributes, 0x0A01 with two bytes and 0x7123 with none,
    // and then a node with id 10.
    const std::string bytes = Hex(kHeader + "00 80 00 00 00 00" + kNewColorTable +
                                  "23 81 09 00 00 00"
                                  "01 0A 02 00 01 02"
                                  "23 71 00 00"
                                  "04 80 0A 00 00 00 00 00"
                                  "00 00"
                                  "00 00 00 00");
    const std::unique_ptr<ZVXDocument> document = Read(bytes);
    ASSERT_NE(document, nullptr);
    const auto* unknown = dynamic_cast<const ZVXUnknownObject*>(document->FindByID(9));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetTag(), 0x8123);
    ASSERT_NE(unknown->RawAttributes(), nullptr);
    EXPECT_EQ(unknown->RawAttributes()->size(), 2u);
    // The child's tag is a known one, so it becomes a real ZVXNode even under an unknown parent.
    EXPECT_NE(dynamic_cast<const ZVXNode*>(unknown->FindByID(10)), nullptr);
    EXPECT_EQ(ToHex(Write(document.get())), ToHex(bytes));
}

// A source that cannot tell how much input is left, so long values are read as they arrive.
class UnsizedSource : public ZVXMemorySource {
public:
    using ZVXMemorySource::ZVXMemorySource;
    // Without a known size, the reader cannot refuse a declared length by comparing it with the
    // input left.
    std::optional<std::uint64_t> BytesRemaining() override { return std::nullopt; }
};

TEST(DocumentStorage, BadInputGivesItsErrorOrNull)
{
    const std::string body = "00 80 00 00 00 00" + kNewColorTable;
    std::string deep = Hex(kHeader + body);
    // Each level takes 6 bytes and the first starts at 22 + 6 + 18 = 46. The expected offset 3112
    // is 46 + 511 * 6, so the 512th nested object is refused and the rest is never reached.
    for (int level = 0; level < 100000; ++level)
        deep += Hex("02 80 00 00 00 00");
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // An offset is where the failing tag begins. FF FF announces a 32-bit length: 0x10000001 is a
    // format error, while 0x10000000, 256 MB, passes that check and fails only because the input
    // ends. The node's position gets 4 bytes where it needs 8; its tag is at 46 + 6 = 52.
    const Case cases[] = {
        {"signature", Hex("56 6A 5A 56 30 31 30 31 04 03 02 01 00 00 00 00 00 00 00 00 00 00" + body + "00 00 00 00"),
         "Not a ZVX file (in the header)"},
        {"short header", Hex("56 6A 5A 56 30 31 30 30 04 03"),
         "Unexpected end of input or other read error (in the header)"},
        // The 22-byte header, the document's tag and id, then its colour table's tag at byte 28.
        {"truncated", Hex(kHeader + body).substr(0, 40),
         "Unexpected end of input or other read error (tag 0x0300 at byte offset 28)"},
        {"no end marker", Hex(kHeader + body),
         "Unexpected end of input or other read error (reading a tag at byte offset 46)"},
        {"escaped length", Hex(kHeader + "00 80 00 00 00 00 00 03 FF FF 01 00 00 10"),
         "ZVX data format error (tag 0x0300 at byte offset 28)"},
        {"256 MB declared", Hex(kHeader + "00 80 00 00 00 00 00 03 FF FF 00 00 00 10 00 00 00 00"),
         "Unexpected end of input or other read error (tag 0x0300 at byte offset 28)"},
        {"colour table", Hex(kHeader + "00 80 00 00 00 00 00 03 03 00 01 00 00 00 00 00 00"),
         "Bad color table (tag 0x0300 at byte offset 28)"},
        {"node position", Hex(kHeader + body + "04 80 03 00 00 00 00 02 04 00 00 00 00 00 00 00 00 00 00 00"),
         "Invalid ZVX format in object ID 3 type 32772 attribute 512 (tag 0x0200 at byte offset 52)"},
        {"100000 levels", deep, "ZVX objects nested too deeply (tag 0x8002 at byte offset 3112)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.bytes, true);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // The same bytes must give null, with no exception, when errors are not rethrown.
        EXPECT_EQ(Read(c.bytes, false), nullptr);
    }
    // Confirms that index 5 is the 256 MB case: 22 + 6 + 2 + 2 + 4 + 4 = 40 bytes. Index 2, the
    // truncated case, is reused below too, so the order of the cases matters.
    EXPECT_EQ(cases[5].bytes.size(), 40u);

    // The declared 256 MB are refused as the input runs out, not allocated up front.
    UnsizedSource unsized(cases[5].bytes.data(), cases[5].bytes.size());
    EXPECT_EQ(ZVXReadDocFromStorage(unsized, false), nullptr);
    std::istringstream stream(cases[5].bytes);
    ZVXistream streamed(stream);
    EXPECT_THROW(ZVXReadDocFromStorage(streamed, true), std::runtime_error);

    // A stream's offsets count from its beginning, not from where the reading started.
    std::istringstream behind("ZVIF" + std::string(1, '\0') + cases[2].bytes);
    // Skips the five bytes put before the header, four letters and a zero. The colour table's tag
    // moves from offset 28 to 33.
    behind.seekg(5);
    ZVXistream shifted(behind);
    try {
        ZVXReadDocFromStorage(shifted, true);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unexpected end of input or other read error (tag 0x0300 at byte offset 33)");
    }
}

}  // namespace
