/*
 * Checks the base behaviour of the object tree: reading and writing records, keeping unknown
 * content, looking up and moving children, and walking through containers. Two small classes stand
 * in for real ones, one that keeps its attributes raw and one that interprets a few of them
 * itself. TestFactory maps tags to these classes, Read builds a tree from bytes through it, and
 * Write turns a tree back into bytes for comparison. Parents own their children, so the raw
 * pointers that AddChild returns stay valid only while the child is in a tree or held by a
 * unique_ptr.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXUnknownObject.h"

namespace {

// A known object class of any tag that keeps all its attributes raw.
class PlainObject : public ZVXObject {
public:
    PlainObject(std::uint16_t tag, std::int32_t id)
        : ZVXObject(tag, id)
        , m_tag(tag)
    {
    }
    std::string XMLObjectName() const override { return "plain"; }
    // The copy constructor does the work, so a deep copy depends on the base class copying
    // children and raw attributes.
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<PlainObject>(*this); }
    // The tag is kept per object, which lets one class stand for a document, a page, a group or a
    // text.
    std::uint16_t GetTag() const override { return m_tag; }
    // Has the signature that AddFactory expects, with the tag before the id.
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<PlainObject>(tag, id);
    }

private:
    std::uint16_t m_tag;
};

// A known class with attributes of its own: 0x0200 a 2D point (exactly 8 bytes), 0x0300 read
// greedily as two 32-bit values whatever its length, 0x0301 of which only the first byte is
// read. Its point also gives it bounds.
class PointNode : public ZVXObject {
public:
    PointNode(std::uint16_t tag, std::int32_t id)
        : ZVXObject(tag, id)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<PointNode>(tag, id);
    }

    std::string XMLObjectName() const override { return "n"; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<PointNode>(*this); }
    // Reports the node tag whatever tag the constructor was given.
    std::uint16_t GetTag() const override { return kZVXObj_Node; }

    // Called for each attribute record as it is read. What the switch handles is taken into fields
    // and not kept raw; the default hands the rest to the base class, which stores the bytes.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override
    {
        switch (tag) {
        case 0x0200:
            // The size is checked before anything is read, so a wrong length is reported with this
            // object's id and attribute.
            if (length != 8)
                throw invalid_zvx_error(GetID(), GetTag(), tag);
            // The stored order is y, then x; swapping these lines would transpose each point.
            point.y = source.GetINT(4);
            point.x = source.GetINT(4);
            hasPoint = true;
            break;
        // Takes eight bytes without looking at the length, so a shorter value forces a read past
        // its end.
        case 0x0300:
            source.GetUINT32();
            source.GetUINT32();
            break;
        // Takes one byte and leaves the others, so the caller has to pass over what is left of the
        // value.
        case 0x0301:
            firstByte = source.GetUINT(1);
            break;
        default:
            ZVXObject::StoreAttribute(source, tag, length);
        }
    }

    // Raw attributes go out first and the point last. The point therefore follows a raw attribute
    // with a higher tag, such as 0x0999.
    void WriteAttributesTo(ZVXDataSink& sink) const override
    {
        ZVXObject::WriteAttributesTo(sink);
        // Without the flag, a node that never read a point would gain one at (0, 0) when written.
        if (hasPoint)
            sink.PutAttribute(0x0200, point);
    }

    // Starts from an empty box at the point, in the order top, left, bottom, right, and widens it
    // by the children's bounds if they have any. It does not look at hasPoint, so a point assigned
    // directly counts too.
    std::optional<ZVXRectangle> BoundsIncludingChildren() const override
    {
        ZVXRectangle own{point.y, point.x, point.y, point.x};
        if (auto children = ZVXObject::BoundsIncludingChildren()) {
            own.top = std::min(own.top, children->top);
            own.left = std::min(own.left, children->left);
            own.bottom = std::max(own.bottom, children->bottom);
            own.right = std::max(own.right, children->right);
        }
        return own;
    }

    // Counts the calls, so that a test can check that reading ends with exactly one.
    void FinishReading() override { ++finished; }

    ZVXPoint2D point;
    bool hasPoint = false;
    std::uint32_t firstByte = 0;
    int finished = 0;
};

// Tag 0x8005 is left out, as are 0x8123 and 0x8177, which the tests use as unregistered objects.
// Nodes are created as PointNode; the other tags give a PlainObject.
ZVXObjectFactory TestFactory()
{
    ZVXObjectFactory factory;
    for (std::uint16_t tag : {0x8000, 0x8001, 0x8002, 0x8003, 0x8006})
        factory.AddFactory(tag, &PlainObject::Create);
    factory.AddFactory(kZVXObj_Node, &PointNode::Create);
    return factory;
}

std::string Write(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

// ReadOneObject returns a plain pointer that the caller owns, so it is wrapped at once. Errors
// pass through as exceptions.
std::unique_ptr<ZVXObject> Read(const std::string& bytes, const ZVXObjectFactory& factory = TestFactory())
{
    std::istringstream in(bytes);
    ZVXistream source(in);
    return std::unique_ptr<ZVXObject>(factory.ReadOneObject(source));
}

// Owned byte buffer for AddAttribute.
std::uint8_t* ZVXObjectBytes(std::initializer_list<std::uint8_t> values)
{
    // Must come from new[], and after AddAttribute the caller may neither free it nor use it for
    // another attribute.
    auto* buffer = new std::uint8_t[values.size()];
    std::copy(values.begin(), values.end(), buffer);
    return buffer;
}

// Uses the walk up: NextChild returns null at the end, and the ids come out in the order of the
// walk.
std::vector<std::int32_t> Ids(ZvxGetChildrenIgnoringGroups&& walk)
{
    std::vector<std::int32_t> ids;
    while (ZVXObject* object = walk.NextChild())
        ids.push_back(object->GetID());
    return ids;
}

}  // namespace

TEST(ZVXObject, WritesAttributesFirstThenChildrenByTag)
{
    PlainObject group(0x8002, 1);
    group.AddChild(std::make_unique<PlainObject>(0x8006, 10));
    group.AddChild(std::make_unique<PlainObject>(0x8003, 11));
    group.AddChild(std::make_unique<PlainObject>(0x8004, 12));
    group.AddChild(std::make_unique<PlainObject>(0x8003, 13));
    group.AddAttribute(0x0009, ZVXObjectBytes({0xBB}), 1);
    group.AddAttribute(0x0005, ZVXObjectBytes({0xAA}), 1);
    group.AddAttribute(0x0007, nullptr, 0);

    // An object is its tag, a four-byte id, attributes, children and the end marker 00 00.
    // Attributes are sorted by tag, as are children, but children with the same tag keep the order
    // they were added, so 11 comes before 13. An attribute without data is still written, with
    // length 0.
    EXPECT_EQ(ToHex(Write(group)),
              ToHex(Hex("02 80 01 00 00 00"
                        "| 05 00 01 00 AA | 07 00 00 00 | 09 00 01 00 BB"
                        "| 03 80 0B 00 00 00 00 00"
                        "| 03 80 0D 00 00 00 00 00"
                        "| 04 80 0C 00 00 00 00 00"
                        "| 06 80 0A 00 00 00 00 00"
                        "| 00 00")));
    for (const auto& [tag, child] : group.Children())
        EXPECT_EQ(child->GetParent(), &group);
}

// Content nobody knows survives a read and a write unchanged: an unregistered object with its
// attributes and children, and unknown attributes of a known object.
TEST(ZVXObject, UnknownContentIsWrittenBackUnchanged)
{
    // The input is laid out the way the writer does it, with the node's raw attribute before its
    // point; otherwise the bytes could not match exactly.
    const std::string file = Hex("01 80 07 00 00 00"  // page 7
                                 "| 23 81 08 00 00 00"  // unregistered object 0x8123, id 8
                                 "|   10 00 02 00 01 02"  //   raw attribute
                                 "|   11 00 00 00"  //   zero-length attribute
                                 "|   04 80 09 00 00 00"  //   node 9
                                 "|     99 09 01 00 55"  //     attribute the node does not know
                                 "|     00 02 08 00 00 00 02 00 00 00 01 00"  // its point
                                 "|   00 00"
                                 "|   77 81 0A 00 00 00 00 00"  //   unregistered child 0x8177
                                 "| 00 00"
                                 "| 00 00");
    std::unique_ptr<ZVXObject> page = Read(file);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetID(), 7);

    ASSERT_EQ(page->Children().size(), 1u);
    auto* unknown = dynamic_cast<ZVXUnknownObject*>(page->Children().begin()->second);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetTag(), 0x8123);
    EXPECT_EQ(unknown->XMLObjectName(), "unknown");
    EXPECT_EQ(page->ContainedObjects(ZVXDatumID{0x8123}).size(), 1u);
    ASSERT_NE(unknown->GetAttribute(ZVXDatumID{0x0010}), nullptr);
    EXPECT_EQ(unknown->GetAttribute(ZVXDatumID{0x0010})->GetLength(), 2u);
    ASSERT_NE(unknown->GetAttribute(ZVXDatumID{0x0011}), nullptr);
    // A zero-length attribute exists but has no buffer, so callers must check the length or
    // pointer before reading.
    EXPECT_EQ(unknown->GetAttribute(ZVXDatumID{0x0011})->GetData(), nullptr);

    auto* node = dynamic_cast<PointNode*>(unknown->FindByID(9));
    ASSERT_NE(node, nullptr);
    // The first four bytes, 00 00 02 00, are y = 131072; the next four are x = 65536.
    EXPECT_EQ(node->point, (ZVXPoint2D{65536, 131072}));
    EXPECT_EQ(node->finished, 1);
    EXPECT_NE(node->GetAttribute(ZVXDatumID{0x0999}), nullptr);
    // The class took this attribute over. If it were also kept raw, the point would be written
    // twice.
    EXPECT_EQ(node->GetAttribute(ZVXDatumID{0x0200}), nullptr);

    EXPECT_EQ(ToHex(Write(*page)), ToHex(file));

    // A deep copy writes the same bytes.
    std::unique_ptr<ZVXObject> copy(page->Clone());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(ToHex(Write(*copy)), ToHex(file));
}

TEST(ZVXObject, LastOccurrenceOfAnAttributeWins)
{
    std::unique_ptr<ZVXObject> node = Read(Hex("04 80 01 00 00 00"
                                               "| 05 00 01 00 AA | 05 00 02 00 BB CC"
                                               "| 00 02 08 00 01 00 00 00 01 00 00 00"
                                               "| 00 02 08 00 02 00 00 00 02 00 00 00"
                                               "| 00 00"));
    ASSERT_TRUE(node);
    const ZVXAttribute* raw = node->GetAttribute(ZVXDatumID{0x0005});
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw->GetData()), raw->GetLength()), "\xBB\xCC");
    EXPECT_EQ(node->RawAttributes()->size(), 1u);
    // PointNode receives both records in turn, so the second simply overwrites the first. For raw
    // attributes the stored entry is replaced, which leaves one.
    EXPECT_EQ(static_cast<PointNode&>(*node).point, (ZVXPoint2D{2, 2}));
}

TEST(ZVXObject, RawAttributeEdits)
{
    PlainObject object(0x8000, 0);
    // An object without raw attributes returns a null list, not an empty one.
    EXPECT_EQ(object.RawAttributes(), nullptr);
    EXPECT_FALSE(object.RemoveAttribute(ZVXDatumID{5}));
    object.AddAttribute(5, ZVXObjectBytes({1, 2, 3}), 3);
    object.AddAttribute(new ZVXAttribute(6, ZVXObjectBytes({4}), 1));
    object.AddAttribute(5, ZVXObjectBytes({9}), 1);  // replaces the first
    ASSERT_NE(object.GetAttribute(ZVXDatumID{5}), nullptr);
    EXPECT_EQ(object.GetAttribute(ZVXDatumID{5})->GetLength(), 1u);
    EXPECT_EQ(object.GetAttribute(ZVXDatumID{5})->GetData()[0], 9);
    EXPECT_TRUE(object.RemoveAttribute(ZVXDatumID{5}));
    EXPECT_FALSE(object.RemoveAttribute(ZVXDatumID{5}));
    EXPECT_EQ(object.GetAttribute(ZVXDatumID{5}), nullptr);
    EXPECT_NE(object.GetAttribute(ZVXDatumID{6}), nullptr);

    // A tag of 0 is never written.
    object.AddAttribute(0, ZVXObjectBytes({7}), 1);
    // A tag of 0 has the same two bytes as the end marker, so writing it would end the object
    // early for a reader.
    EXPECT_EQ(ToHex(Write(object)), ToHex(Hex("00 80 00 00 00 00 | 06 00 01 00 04 | 00 00")));
}

TEST(ZVXObject, LongAttributesRoundTripEscaped)
{
    PlainObject object(0x8000, 0);
    auto* buffer = new std::uint8_t[0xFFFF];
    std::fill_n(buffer, 0xFFFF, 0x5A);
    object.AddAttribute(0x0100, buffer, 0xFFFF);
    const std::string bytes = Write(object);
    // The length field FF FF announces a four-byte length, so 0xFFFF itself cannot use the short
    // form. The 16 bytes are 6 of head, 2 of tag, 2 of FF FF, 4 of length and the first 2 of the
    // value.
    EXPECT_EQ(ToHex(bytes.substr(0, 16)), ToHex(Hex("00 80 00 00 00 00 | 00 01 FF FF FF FF 00 00 | 5A 5A")));
    std::unique_ptr<ZVXObject> back = Read(bytes);
    ASSERT_TRUE(back);
    ASSERT_NE(back->GetAttribute(ZVXDatumID{0x0100}), nullptr);
    EXPECT_EQ(back->GetAttribute(ZVXDatumID{0x0100})->GetLength(), 0xFFFFu);
    EXPECT_EQ(Write(*back), bytes);
}

// A class reader sees exactly its attribute's bytes.
TEST(ZVXObject, AttributeReadersStayWithinTheirValue)
{
    // Reading less than the value leaves the stream in step for the next record.
    std::unique_ptr<ZVXObject> node = Read(Hex("04 80 01 00 00 00"
                                               "| 01 03 03 00 2A 2B 2C"
                                               "| 05 00 01 00 AA"
                                               "| 00 00"));
    ASSERT_TRUE(node);
    EXPECT_EQ(static_cast<PointNode&>(*node).firstByte, 0x2Au);
    // Attribute 5 is found only if the two unread bytes, 2B 2C, were passed over.
    EXPECT_NE(node->GetAttribute(ZVXDatumID{5}), nullptr);

    // Reading more than the value is an error naming the object and attribute, even though
    // the bytes that follow in the file would have satisfied it.
    try {
        // The value has four bytes and the reader wants eight. Its second read would otherwise
        // swallow 05 00 04 00, the head of the next record.
        Read(Hex("04 80 03 00 00 00 | 00 03 04 00 01 02 03 04 | 05 00 04 00 AA BB CC DD | 00 00"));
        ADD_FAILURE() << "no error";
    } catch (const invalid_zvx_error& e) {
        // The message gives tags in decimal: 32772 is 0x8004 and 768 is 0x0300.
        EXPECT_STREQ(e.what(), "Invalid ZVX format in object ID 3 type 32772 attribute 768");
        EXPECT_EQ(e.ObjectID(), 3);
        EXPECT_EQ(e.AttributeTag(), 0x0300);
    }
}

TEST(ZVXObject, FormatErrorMessages)
{
    struct ZVXObjectCase {
        std::int32_t id;
        std::uint16_t objectTag;
        std::uint16_t attributeTag;
        const char* message;
    };
    // An attribute tag of 0 means that the error belongs to no attribute, and that part of the
    // message is dropped. Ids are signed, while tags are not.
    const ZVXObjectCase cases[] = {
        {12, 0x8000, 0x0204, "Invalid ZVX format in object ID 12 type 32768 attribute 516"},
        {12, 0x8000, 0, "Invalid ZVX format in object ID 12 type 32768"},
        {-5, 0x8FFF, 1, "Invalid ZVX format in object ID -5 type 36863 attribute 1"},
    };
    for (const ZVXObjectCase& c : cases)
        EXPECT_STREQ(invalid_zvx_error(c.id, c.objectTag, c.attributeTag).what(), c.message);
}

// Every malformed input fails with its own error, and nothing is left behind.
TEST(ZVXObject, MalformedInput)
{
    const std::string endOfInput = "Unexpected end of input or other read error";
    struct ZVXObjectCase {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // The escaped length 00 00 00 01 is 0x01000000, within the limit, so reading fails only when
    // the input runs out. 01 00 00 10 is 0x10000001, above the limit, and is refused as a format
    // error. In the last row the message names the child, id 2, and not the page around it.
    const std::vector<ZVXObjectCase> cases = {
        {"empty input", "", endOfInput},
        {"half a tag", Hex("04"), endOfInput},
        {"truncated id", Hex("04 80 01 00"), endOfInput},
        {"truncated attribute length", Hex("04 80 01 00 00 00 05 00 04"), endOfInput},
        {"truncated escaped length", Hex("04 80 01 00 00 00 05 00 FF FF 00 00"), endOfInput},
        {"truncated value", Hex("04 80 01 00 00 00 05 00 04 00 AA"), endOfInput},
        {"no end marker", Hex("04 80 01 00 00 00 05 00 01 00 AA"), endOfInput},
        {"truncated child", Hex("01 80 01 00 00 00 04 80 02 00 00 00 00"), endOfInput},
        {"escaped length beyond the input", Hex("04 80 01 00 00 00 05 00 FF FF 00 00 00 01 AA"), endOfInput},
        {"escaped length above the limit", Hex("04 80 01 00 00 00 05 00 FF FF 01 00 00 10 AA"),
         "ZVX data format error"},
        {"known attribute of the wrong size", Hex("04 80 2A 00 00 00 00 02 04 00 01 00 00 00 00 00"),
         "Invalid ZVX format in object ID 42 type 32772 attribute 512"},
        {"known attribute in a child", Hex("01 80 01 00 00 00 04 80 02 00 00 00 00 02 00 00 00 00 00 00"),
         "Invalid ZVX format in object ID 2 type 32772 attribute 512"},
    };
    for (const ZVXObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(ZVXObject, NestingIsCapped)
{
    // Builds one group inside another: all the six-byte heads first, then as many end markers.
    auto nested = [](unsigned depth) {
        std::string bytes;
        for (unsigned i = 0; i < depth; ++i)
            bytes += Hex("02 80 00 00 00 00");
        for (unsigned i = 0; i < depth; ++i)
            bytes += Hex("00 00");
        return bytes;
    };
    // The cap is inclusive: exactly kMaxReadDepth levels are read and written back, and one more
    // is refused.
    const std::string deepest = nested(ZVXObject::kMaxReadDepth);
    std::unique_ptr<ZVXObject> tree = Read(deepest);
    ASSERT_TRUE(tree);
    EXPECT_EQ(Write(*tree), deepest);

    try {
        Read(nested(ZVXObject::kMaxReadDepth + 1));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ZVX objects nested too deeply");
    }
    const std::string tooDeep = nested(ZVXObject::kMaxReadDepth + 1);
    // SkipFrom expects a stream whose tag has already been read, so the outermost two tag bytes
    // are cut off. Skipping has to obey the same cap as reading.
    std::istringstream in(tooDeep.substr(2));
    ZVXistream source(in);
    EXPECT_THROW(ZVXObject::SkipFrom(source), std::runtime_error);
}

// The content of a document whose tag and id a header reader consumed.
TEST(ZVXObjectFactory, ReadsDocumentContentWithoutItsRecordHead)
{
    // The first tag, 0x0005, is not an object's, so the factory takes the input as the content of
    // a document with tag 0x8000 and id 0, and reads up to the last 00 00.
    std::unique_ptr<ZVXObject> document = Read(Hex("05 00 01 00 AA | 04 80 03 00 00 00 00 00 | 00 00"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTag(), 0x8000);
    EXPECT_EQ(document->GetID(), 0);
    EXPECT_NE(document->GetAttribute(ZVXDatumID{5}), nullptr);
    EXPECT_NE(document->FindByID(3), nullptr);

    // An end marker right away is an empty document.
    std::unique_ptr<ZVXObject> empty = Read(Hex("00 00"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetTag(), 0x8000);
    EXPECT_FALSE(empty->HasChildren());
    EXPECT_EQ(empty->RawAttributes(), nullptr);

    // Without a registered document class the document is an unknown object that keeps its tag.
    std::unique_ptr<ZVXObject> bare = Read(Hex("05 00 00 00 00 00"), ZVXObjectFactory());
    // The six bytes are an attribute 5 of length 0 and the end marker.
    ASSERT_TRUE(bare);
    EXPECT_NE(dynamic_cast<ZVXUnknownObject*>(bare.get()), nullptr);
    EXPECT_EQ(bare->GetTag(), 0x8000);
}

TEST(ZVXObjectFactory, AllocatesByTag)
{
    ZVXObjectFactory factory;
    // AllocateObject takes the id first and the tag second, the reverse of the create functions.
    // Both are integers, so the compiler will not object to a swap that fits.
    std::unique_ptr<ZVXObject> unknown(factory.AllocateObject(4, 0x8004));
    EXPECT_NE(dynamic_cast<ZVXUnknownObject*>(unknown.get()), nullptr);
    EXPECT_EQ(unknown->GetID(), 4);
    EXPECT_EQ(unknown->GetTag(), 0x8004);

    factory.AddFactory(0x8004, &PlainObject::Create);
    // A second registration for the same tag replaces the first, so the object below is a
    // PointNode.
    factory.AddFactory(0x8004, &PointNode::Create);
    std::unique_ptr<ZVXObject> node(factory.AllocateObject(5, 0x8004));
    EXPECT_NE(dynamic_cast<PointNode*>(node.get()), nullptr);
    EXPECT_EQ(node->GetID(), 5);
}

// A source may ask the reader to pass over attributes and objects.
class FilteringSource : public ZVXistream {
public:
    using ZVXistream::ZVXistream;
    // Both filters look at the tag alone and ignore the object passed with it, so they apply at
    // any depth.
    bool IgnoreTag(std::uint16_t tag, const ZVXObject*) const override { return tag == 0x0005; }
    bool IgnoreObject(std::uint16_t tag, const ZVXObject*) const override { return tag == 0x8006; }
};

TEST(ZVXObject, SourceCanSkipAttributesAndObjects)
{
    // Both skips have something to trip over: attribute 5 has an escaped length, and the text
    // object holds an attribute and a nested node with an end marker of its own.
    std::istringstream in(Hex("01 80 01 00 00 00"
                              "| 05 00 FF FF 03 00 00 00 AA BB CC"
                              "| 06 80 02 00 00 00 07 00 01 00 AA 04 80 03 00 00 00 00 00 00 00"
                              "| 06 00 01 00 DD"
                              "| 00 00"));
    FilteringSource source(in);
    std::unique_ptr<ZVXObject> page(TestFactory().ReadOneObject(source));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetAttribute(ZVXDatumID{5}), nullptr);
    // Attribute 6 comes after the skipped object, so finding it shows that the stream was left at
    // the right place.
    EXPECT_NE(page->GetAttribute(ZVXDatumID{6}), nullptr);
    EXPECT_FALSE(page->HasChildren());
}

TEST(ZVXObject, BigEndianInputIsWrittenBackLittleEndian)
{
    std::istringstream in(Hex("80 04 00 00 00 01 | 00 05 00 02 AA BB | 02 00 00 08 00 00 00 02 00 00 00 01 | 00 00"));
    ZVXistream source(in);
    // Must be set before reading, as the very first tag already depends on it.
    source.SetBigEndian(true);
    std::unique_ptr<ZVXObject> node(TestFactory().ReadOneObject(source));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetID(), 1);
    EXPECT_EQ(static_cast<PointNode&>(*node).point, (ZVXPoint2D{1, 2}));
    // Tag, id, lengths and the point's numbers change their byte order. AA BB does not, because
    // the meaning of a raw value is unknown.
    EXPECT_EQ(ToHex(Write(*node)),
              ToHex(Hex("04 80 01 00 00 00 | 05 00 02 00 AA BB | 00 02 08 00 02 00 00 00 01 00 00 00 | 00 00")));
}

TEST(ZVXObject, FindByID)
{
    PlainObject page(0x8001, 1);
    EXPECT_EQ(page.FindByID(5), nullptr);  // no children at all
    auto* first = page.AddChild(std::make_unique<PlainObject>(0x8004, 5));
    auto held = std::make_unique<PlainObject>(0x8003, 5);  // same id, filed earlier by tag
    auto* grandchild = held->AddChild(std::make_unique<PlainObject>(0x8004, 1));  // the page's id, one level down
    page.AddChild(std::make_unique<PlainObject>(0x8004, 0));
    // An id of 0 counts as no id: the child with id 0 was just added and is still not found.
    EXPECT_EQ(page.FindByID(0), nullptr);
    // The index was built before the second child with id 5 arrived: the first added stays.
    EXPECT_EQ(page.FindByID(5), first);
    auto* second = page.AddChild(std::move(held));
    // The newcomer has a lower tag and so stands before the first child in Children(), but the
    // index keeps the entry it had.
    EXPECT_EQ(page.FindByID(5), first);

    // FindByID looks at direct children only. The page has id 1 itself and so has a grandchild,
    // but no child does.
    EXPECT_EQ(page.FindByID(1), nullptr);
    EXPECT_EQ(page.FindByIDRecursive(1), grandchild);  // never the page itself
    EXPECT_EQ(page.FindByIDRecursive(99), nullptr);

    // Removing a duplicate keeps the other findable; removing the indexed one hands over.
    std::unique_ptr<ZVXObject> detached = page.DetachChild(second);
    EXPECT_EQ(detached.get(), second);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(page.FindByID(5), first);
    page.AddChild(std::move(detached));
    page.DeleteChild(first);
    // With the indexed child gone, the lookup must move on to the remaining one with the same id
    // and not return a deleted object.
    EXPECT_EQ(page.FindByID(5), second);
    page.DeleteChild(second);
    EXPECT_EQ(page.FindByID(5), nullptr);
}

TEST(ZVXObject, ContainedObjectsInInsertionOrder)
{
    PlainObject fragment(0x8003, 1);
    EXPECT_TRUE(fragment.ContainedObjects(kZVXObj_Node).empty());
    // An object without children hands out the shared empty container, so its iterators can be
    // compared and looped over like any others.
    EXPECT_EQ(fragment.ContainedObjects(kZVXObj_Node).begin(), ZVXObject::kEmptyContents.end());
    for (std::int32_t id : {30, 10, 20})
        fragment.AddChild(std::make_unique<PlainObject>(0x8004, id));
    auto* inner = fragment.AddChild(std::make_unique<PlainObject>(0x8003, 40));
    // Node 50 lies one level deeper and must not show up in the count of 3 below.
    inner->AddChild(std::make_unique<PlainObject>(0x8004, 50));
    fragment.AddChild(std::make_unique<PlainObject>(0x8005, 60));

    std::vector<std::int32_t> ids;
    for (const auto& [tag, node] : fragment.ContainedObjects(kZVXObj_Node))
        ids.push_back(node->GetID());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{30, 10, 20}));
    EXPECT_EQ(fragment.ContainedObjects(kZVXObj_Node).size(), 3u);
    EXPECT_EQ(fragment.ContainedObjects(kZVXObj_Fragment).size(), 1u);
}

// Children added out of tag order, before and after lookups and removals, answer every lookup
// in tag order and, within a tag, in the order they came.
TEST(ZVXObject, ChildrenAddedOutOfTagOrder)
{
    PlainObject fragment(0x8003, 1);
    // Odd steps give 0x8004 with ids 11, 13 and 15, even steps 0x8005 with 10, 12 and 14, so the
    // tags arrive alternating.
    for (std::int32_t i = 0; i < 6; ++i)
        fragment.AddChild(std::make_unique<PlainObject>(i % 2 ? 0x8004 : 0x8005, 10 + i));
    // Captures the fragment by reference, so each call sees its children as they are then.
    const auto ids = [&fragment](std::uint16_t tag) {
        std::vector<std::int32_t> found;
        for (const auto& [childTag, child] : fragment.ContainedObjects(ZVXDatumID(tag)))
            found.push_back(child->GetID());
        return found;
    };
    EXPECT_EQ(ids(0x8004), (std::vector<std::int32_t>{11, 13, 15}));
    // The detached child is destroyed at the end of this statement, as nobody keeps the returned
    // pointer.
    EXPECT_NE(fragment.DetachChild(fragment.FindByID(13)), nullptr);
    fragment.AddChild(std::make_unique<PlainObject>(0x8004, 16));
    fragment.AddChild(std::make_unique<PlainObject>(0x8003, 17));
    std::vector<std::pair<std::uint16_t, std::int32_t>> all;
    for (const auto& [tag, child] : fragment.Children())
        all.emplace_back(tag, child->GetID());
    // 16 follows 15 although it was added after a lookup and a removal, and 17 comes first because
    // its tag is lowest.
    EXPECT_EQ(all,
              (std::vector<std::pair<std::uint16_t, std::int32_t>>{
                  {0x8003, 17}, {0x8004, 11}, {0x8004, 15}, {0x8004, 16}, {0x8005, 10}, {0x8005, 12}, {0x8005, 14}}));
    EXPECT_EQ(fragment.FindByID(16)->GetID(), 16);
    EXPECT_EQ(fragment.FindByID(13), nullptr);
}

TEST(ZVXObject, TransferringChildren)
{
    PlainObject from(0x8003, 1);
    PlainObject to(0x8003, 2);
    from.AddChild(std::make_unique<PlainObject>(0x8005, 4));
    auto* node = from.AddChild(std::make_unique<PlainObject>(0x8004, 3));
    from.AddChild(std::make_unique<PlainObject>(0x8004, 5));
    from.TransferChildTo(node, &to);
    EXPECT_EQ(node->GetParent(), &to);
    from.TransferChildrenTo(&to);
    EXPECT_FALSE(from.HasChildren());
    std::vector<std::int32_t> ids;
    for (const auto& [tag, child] : to.Children()) {
        ids.push_back(child->GetID());
        EXPECT_EQ(child->GetParent(), &to);
    }
    // Node 3 moved first. The rest follow in tag order, so 5 (0x8004) precedes 4 (0x8005) although
    // 4 was added first.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 5, 4}));
}

// Only an object's own children come out or go; anything else is left where it is.
TEST(ZVXObject, DetachingAndDeletingTouchOnlyOwnChildren)
{
    PlainObject page(0x8001, 1);
    PlainObject elsewhere(0x8001, 2);
    auto* mine = page.AddChild(std::make_unique<PlainObject>(0x8003, 3));
    // Both children have id 3 and the same tag, so only the pointer itself tells whose child it
    // is.
    auto* theirs = elsewhere.AddChild(std::make_unique<PlainObject>(0x8003, 3));
    EXPECT_EQ(page.AddChild(std::unique_ptr<PlainObject>()), nullptr);
    EXPECT_EQ(page.DetachChild(theirs), nullptr);
    EXPECT_EQ(page.DetachChild(nullptr), nullptr);
    // For another object's child, deleting and transferring do nothing; the checks below find it
    // still in place.
    page.DeleteChild(theirs);
    page.TransferChildTo(theirs, &page);
    EXPECT_EQ(theirs->GetParent(), &elsewhere);
    EXPECT_EQ(elsewhere.Children().size(), 1u);
    EXPECT_EQ(page.Children().size(), 1u);

    std::unique_ptr<ZVXObject> out = page.DetachChild(mine);
    EXPECT_EQ(out.get(), mine);
    EXPECT_FALSE(page.HasChildren());
    EXPECT_EQ(page.DetachChild(mine), nullptr);  // once out, no longer the page's
    // Must do nothing, since `out` now owns the object and would otherwise be left with a deleted
    // one.
    page.DeleteChild(mine);
    EXPECT_EQ(out->GetID(), 3);
}

TEST(ZVXObject, BoundsIncludingChildren)
{
    PlainObject page(0x8001, 1);
    EXPECT_FALSE(page.BoundsIncludingChildren().has_value());
    page.AddChild(std::make_unique<PlainObject>(0x8006, 2));
    // The text has no bounds of its own, so having a child is not enough to give the page any.
    EXPECT_FALSE(page.BoundsIncludingChildren().has_value());

    auto* fragment = page.AddChild(std::make_unique<PlainObject>(0x8003, 5));
    fragment->AddChild(std::make_unique<PointNode>(0x8004, 3))->point = {10, -5};
    fragment->AddChild(std::make_unique<PointNode>(0x8004, 4))->point = {-20, 30};
    // The points are {x, y}, the rectangle is top, left, bottom, right: y runs from -5 to 30 and x
    // from -20 to 10. The bounds reach the page through the fragment, which has none itself.
    EXPECT_EQ(page.BoundsIncludingChildren(), (ZVXRectangle{-5, -20, 30, 10}));
}

// page 1: fragment 2 (nodes 3, 4; node 4 holds fragment 5 with node 6), group 7 (fragment 8
// with node 9 and fragment 10 with node 11; text 12), text 13.
TEST(ZvxGetChildrenIgnoringGroups, LooksThroughPagesGroupsAndFragments)
{
    PlainObject page(0x8001, 1);
    auto* fragment2 = page.AddChild(std::make_unique<PlainObject>(0x8003, 2));
    fragment2->AddChild(std::make_unique<PlainObject>(0x8004, 3));
    auto* node4 = fragment2->AddChild(std::make_unique<PlainObject>(0x8004, 4));
    auto* fragment5 = node4->AddChild(std::make_unique<PlainObject>(0x8003, 5));
    fragment5->AddChild(std::make_unique<PlainObject>(0x8004, 6));
    auto* group7 = page.AddChild(std::make_unique<PlainObject>(0x8002, 7));
    auto* fragment8 = group7->AddChild(std::make_unique<PlainObject>(0x8003, 8));
    fragment8->AddChild(std::make_unique<PlainObject>(0x8004, 9));
    auto* fragment10 = fragment8->AddChild(std::make_unique<PlainObject>(0x8003, 10));
    fragment10->AddChild(std::make_unique<PlainObject>(0x8004, 11));
    group7->AddChild(std::make_unique<PlainObject>(0x8006, 12));
    page.AddChild(std::make_unique<PlainObject>(0x8006, 13));

    auto sorted = [](std::vector<std::int32_t> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Node 6 is missing because the walk does not look inside a node, even though node 4 holds a
    // fragment.
    EXPECT_EQ(sorted(Ids(ZvxGetChildrenIgnoringGroups(&page, 0x8004))), (std::vector<std::int32_t>{3, 4, 9, 11}));
    // A container with the wanted tag is returned and not entered, so fragment 10 inside fragment
    // 8 does not appear.
    EXPECT_EQ(sorted(Ids(ZvxGetChildrenIgnoringGroups(&page, 0x8003))), (std::vector<std::int32_t>{2, 8}));
    // A tag of 0 asks for everything that is not a container, so groups and fragments are looked
    // through but not returned.
    EXPECT_EQ(sorted(Ids(ZvxGetChildrenIgnoringGroups(&page, 0))), (std::vector<std::int32_t>{3, 4, 9, 11, 12, 13}));
    // Containers found in one container are scanned after it, the last found first: the page
    // files group 7 before fragment 2 (tag order), so fragment 2 is scanned first.
    EXPECT_EQ(Ids(ZvxGetChildrenIgnoringGroups(&page, 0)), (std::vector<std::int32_t>{13, 3, 4, 12, 9, 11}));
    EXPECT_TRUE(Ids(ZvxGetChildrenIgnoringGroups(&page, 0x8005)).empty());
    // A null root gives an empty walk.
    EXPECT_TRUE(Ids(ZvxGetChildrenIgnoringGroups(nullptr, 0)).empty());

    // A wanted tag keeps the order of the whole walk: the page's own node, then the fragment's
    // (filed after the group, so scanned first), then the group's.
    PlainObject other(0x8001, 20);
    auto group = std::make_unique<PlainObject>(0x8002, 21);
    group->AddChild(std::make_unique<PlainObject>(0x8004, 22));
    auto fragment = std::make_unique<PlainObject>(0x8003, 23);
    fragment->AddChild(std::make_unique<PlainObject>(0x8006, 24));
    fragment->AddChild(std::make_unique<PlainObject>(0x8004, 25));
    other.AddChild(std::make_unique<PlainObject>(0x8004, 26));
    other.AddChild(std::move(fragment));
    other.AddChild(std::move(group));
    EXPECT_EQ(Ids(ZvxGetChildrenIgnoringGroups(&other, 0x8004)), (std::vector<std::int32_t>{26, 25, 22}));
    // Within fragment 23, node 25 precedes text 24 because children are filed by tag, not by the
    // order they were added.
    EXPECT_EQ(Ids(ZvxGetChildrenIgnoringGroups(&other, 0)), (std::vector<std::int32_t>{26, 25, 24, 22}));
}
