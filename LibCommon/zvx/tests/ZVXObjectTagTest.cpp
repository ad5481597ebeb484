/*
 * Checks how an object tag is stored in its binary and ZVXML forms, how its type governs its
 * value, and which input is refused. Two small readers turn a list of attribute records or a
 * string of ZVXML attributes into an object, so a table row can describe one setting in both
 * forms. The writing cases go the other way, from a tag built in memory to bytes and text. Order
 * matters: a value is interpreted by the type already read, so the type stands before the value
 * wherever a typed value is expected.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ShapeTestKit.h"

using shapekit::ShapeTest;

namespace {

class ObjectTag : public ShapeTest { };

// Callers pass bare attribute records, with neither the object's head nor an end marker.
std::unique_ptr<ZVXObjectTag> ReadRecords(const std::string& attributesHex, std::int32_t id = 5)
{
    return shapekit::ReadBinary<ZVXObjectTag>(shapekit::Record(kZVXObj_ObjectTag, id, attributesHex));
}

// The text is pasted into the element as it is, so it must already be escaped XML with its own
// quotes.
std::unique_ptr<ZVXObjectTag> ReadXMLAttributes(const std::string& attributes)
{
    return shapekit::ReadXML<ZVXObjectTag>("<objecttag " + attributes + "/>");
}

// The records of a new tag: its type first, its name last.
const char kTypeUnknown[] = "00 0D 02 00 00 00";
// A record is tag, length and value, low byte first: tag 0x0008, length 7, then "unknown" in
// ASCII. Unlike a string value, the name has no run count before its text.
const char kNameUnknown[] = "08 00 07 00 75 6E 6B 6E 6F 77 6E";

}  // namespace

TEST_F(ObjectTag, NewTagWritesItsTypeAndName)
{
    ZVXObjectTag t(0);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(t)), ToHex(Hex(std::string(kTypeUnknown) + kNameUnknown)));
    EXPECT_EQ(testkit::XMLAttributes(t), " TagType=\"Unknown\"\n Name=\"unknown\"\n");
    EXPECT_EQ(t.GetTag(), 0x8011);
    EXPECT_EQ(t.XMLObjectName(), "objecttag");
}

// What each setting adds to a new tag, in both forms.
TEST_F(ObjectTag, AttributesAsWrittenInBothForms)
{
    struct Case {
        const char* what;
        std::function<void(ZVXObjectTag&)> set;
        const char* bytes;  // type and name records not included
        const char* xml;  // type and name lines not included
    };
    // Fixed-point settings count 65536 as 1, so 315 degrees is 0x013B0000, stored as 00 00 3B 01.
    // A string value starts with a two-byte run count, hence length 5 for the three characters of
    // a<b and 2 for the empty string. A positioning type takes one byte while it fits; 300 is
    // 0x012C and takes two.
    const Case cases[] = {
        {"long 0 still has a value", [](ZVXObjectTag& t) { t.SetLongValue(0); }, "05 0D 04 00 00 00 00 00",
         " Value=\"0\"\n"},
        {"negative long", [](ZVXObjectTag& t) { t.SetLongValue(-2); }, "05 0D 04 00 FE FF FF FF", " Value=\"-2\"\n"},
        {"double", [](ZVXObjectTag& t) { t.SetDoubleValue(2.5); }, "05 0D 08 00 00 00 00 00 00 00 04 40",
         " Value=\"2.5\"\n"},
        {"string without a text", [](ZVXObjectTag& t) { t.SetTagType(kZVXObjectTagType_String); }, "", ""},
        {"string", [](ZVXObjectTag& t) { t.SetStringValue("a<b"); }, "05 0D 05 00 00 00 61 3C 62",
         " Value=\"a&lt;b\"\n"},
        {"empty string", [](ZVXObjectTag& t) { t.SetStringValue(""); }, "05 0D 02 00 00 00", " Value=\"\"\n"},
        {"tracking", [](ZVXObjectTag& t) { t.Tracking = true; }, "03 0D 01 00 01", " Tracking=\"yes\"\n"},
        {"not persistent", [](ZVXObjectTag& t) { t.Persistent = false; }, "04 0D 01 00 00", " Persistent=\"no\"\n"},
        {"positioning type", [](ZVXObjectTag& t) { t.PositioningType = kZVXPositioningType_Offset; }, "06 0D 01 00 02",
         " PositioningType=\"offset\"\n"},
        {"positioning type without a name keeps its number in binary",
         [](ZVXObjectTag& t) { t.PositioningType = ZVXPositioningType(300); }, "06 0D 02 00 2C 01",
         " PositioningType=\"auto\"\n"},
        {"angle", [](ZVXObjectTag& t) { t.PositioningAngle = 315 * 65536; }, "07 0D 04 00 00 00 3B 01",
         " PositioningAngle=\"315\"\n"},
        {"offset (0, 0) is none",
         [](ZVXObjectTag& t) {
             // A zero offset leaves no trace in either form, so reading it back gives the same
             // state as never setting it.
             t.PositioningOffset = {0, 0};
         },
         "", ""},
        {"offset (0, 5)",
         [](ZVXObjectTag& t) {
             // The point is {x, y}, but the binary form stores y first: 5 * 65536 gives 00 00 05
             // 00, then come four zero bytes for x. ZVXML puts x first.
             t.PositioningOffset = {0, 5 * 65536};
         },
         "08 0D 08 00 00 00 05 00 00 00 00 00", " PositioningOffset=\"0 5\"\n"},
    };
    for (const Case& c : cases) {
        ZVXObjectTag t(0);
        c.set(t);
        std::string bytes = testkit::BinaryAttributes(t);
        std::string xml = testkit::XMLAttributes(t);
        // Type and name are checked apart: the type stands first, the name before the value.
        const std::string type = Hex(kTypeUnknown).substr(0, 4);
        // Just the tag and length of the type record are compared, because some setters change the
        // type itself; SetLongValue, for one, makes it 2.
        EXPECT_EQ(bytes.substr(0, 4), type) << c.what;
        // The whole type record goes: two bytes each for tag, length and value.
        bytes.erase(0, 6);
        // The name has to be searched for, since its place varies: tracking is written before it,
        // a typed value after it.
        const std::size_t name = bytes.find(Hex(kNameUnknown));
        // A failed ASSERT leaves the whole test, not just this row. Without it the erase below
        // would throw on npos.
        ASSERT_NE(name, std::string::npos) << c.what;
        bytes.erase(name, Hex(kNameUnknown).size());
        EXPECT_EQ(ToHex(bytes), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(xml.substr(0, 10), " TagType=\"") << c.what;
        // Cuts through the first line break, so the type's name may have any length.
        xml.erase(0, xml.find('\n') + 1);
        const std::size_t nameLine = xml.find(" Name=\"unknown\"\n");
        ASSERT_NE(nameLine, std::string::npos) << c.what;
        // 16 is the length of the name line, its leading space and line break included.
        xml.erase(nameLine, 16);
        EXPECT_EQ(xml, c.xml) << c.what;
        shapekit::ExpectRoundTrips(t, c.what);
    }
}

TEST_F(ObjectTag, WritingOrder)
{
    ZVXObjectTag t(0);
    t.SetLongValue(7);
    t.Name = "n";
    t.Tracking = true;
    t.Persistent = false;
    t.PositioningType = kZVXPositioningType_Angle;
    t.PositioningAngle = 90 * 65536;
    t.PositioningOffset = {65536, 0};
    t.zOrder.Set(2);
    // The order is fixed and does not follow the tag numbers: the name, 0x0008, comes after
    // 0x0D04, and the value is last.
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(t)),
              ToHex(Hex("00 0D 02 00 02 00 | 0A 00 02 00 02 00 | 06 0D 01 00 01 | 07 0D 04 00 00 00 5A 00 | "
                        "08 0D 08 00 00 00 00 00 00 00 01 00 | 03 0D 01 00 01 | 04 0D 01 00 00 | "
                        "08 00 01 00 6E | 05 0D 04 00 07 00 00 00")));
    // ZVXML has an order of its own: the name stands before the tracking and persistent flags
    // here, but after them in the binary form.
    EXPECT_EQ(testkit::XMLAttributes(t),
              " TagType=\"Long\"\n Z=\"2\"\n PositioningType=\"angle\"\n PositioningAngle=\"90\"\n"
              " PositioningOffset=\"1 0\"\n Name=\"n\"\n Tracking=\"yes\"\n Persistent=\"no\"\n Value=\"7\"\n");
}

TEST_F(ObjectTag, ValuesAsRead)
{
    struct Case {
        const char* what;
        const char* records;
        const char* xml;
        ZVXObjectTagType type;
        ZVXObjectTagValue value;
    };
    // The type is accepted in one, two or four bytes. In the string with a run, a count of 1 and
    // ten bytes of run data precede the text, so the length is 2 + 10 + 2 = 14, or 0x0E.
    const Case cases[] = {
        {"long", "00 0D 02 00 02 00 | 05 0D 04 00 FE FF FF FF", "TagType=\"Long\" Value=\"-2\"", kZVXObjectTagType_Long,
         std::int32_t(-2)},
        {"double", "00 0D 01 00 01 | 05 0D 08 00 00 00 00 00 00 00 04 40", "TagType=\"Double\" Value=\"2.5\"",
         kZVXObjectTagType_Double, 2.5},
        {"string without runs", "00 0D 04 00 03 00 00 00 | 05 0D 04 00 00 00 68 69", "TagType=\"String\" Value=\"hi\"",
         kZVXObjectTagType_String, std::optional<std::string>("hi")},
        {"string with a run", "00 0D 02 00 03 00 | 05 0D 0E 00 01 00 00 00 03 00 00 00 14 00 03 00 68 69",
         "TagType=\"String\" Value=\"hi\"", kZVXObjectTagType_String, std::optional<std::string>("hi")},
        {"unknown type name", "00 0D 02 00 07 00", "TagType=\"long\"", ZVXObjectTagType(7), std::monostate()},
        {"a later type of another kind drops the value",
         "00 0D 02 00 02 00 | 05 0D 04 00 07 00 00 00 | 00 0D 02 00 01 00",
         "TagType=\"Long\" Value=\"7\" TagType=\"Double\"", kZVXObjectTagType_Double, 0.0},
    };
    for (const Case& c : cases) {
        auto binary = ReadRecords(c.records);
        EXPECT_EQ(binary->TagType(), c.type) << c.what;
        EXPECT_EQ(binary->Value(), c.value) << c.what;
    }
    // XML allows an attribute name once, so the last case has no ZVXML form.
    for (const Case& c : cases) {
        // Searching from position 5 spares the plain double row, where the type stands at position
        // 0. In the last row the second type starts at 25 and is found.
        if (std::string(c.xml).find("TagType=\"Double\"", 5) != std::string::npos)
            continue;
        auto xml = ReadXMLAttributes(c.xml);
        // Binary keeps the unknown number 7, while ZVXML has only a name to go by. "long" does not
        // match "Long", so the type becomes unknown; the value is empty either way.
        EXPECT_EQ(xml->TagType(), c.type == 7 ? kZVXObjectTagType_Unknown : c.type) << c.what;
        EXPECT_EQ(xml->Value(), c.value) << c.what;
    }
}

TEST_F(ObjectTag, TypeOfTheSameKindKeepsTheValue)
{
    ZVXObjectTag t(1);
    t.SetStringValue("kept");
    // SetStringValue already made the type a string, so setting it again must not reset the text.
    // A change of kind starts over with that kind's default, 0 for a long, and a type without a
    // kind holds no value.
    t.SetTagType(kZVXObjectTagType_String);
    EXPECT_EQ(t.Value(), ZVXObjectTagValue(std::optional<std::string>("kept")));
    t.SetTagType(kZVXObjectTagType_Long);
    EXPECT_EQ(t.Value(), ZVXObjectTagValue(std::int32_t(0)));
    t.SetTagType(ZVXObjectTagType(9));
    EXPECT_EQ(t.Value(), ZVXObjectTagValue(std::monostate()));
}

TEST_F(ObjectTag, ValueWithoutAKindStaysRaw)
{
    // No type before the value: it is kept raw and written back right after the type.
    auto t = ReadRecords("05 0D 03 00 AB CD EF");
    EXPECT_EQ(t->TagType(), kZVXObjectTagType_Unknown);
    ASSERT_NE(t->GetAttribute(kZVXProp_ObjectTagValue), nullptr);
    // The raw value sits between type and name, whereas a typed value comes after the name.
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(*t)),
              ToHex(Hex(std::string(kTypeUnknown) + "05 0D 03 00 AB CD EF" + kNameUnknown)));
    shapekit::ExpectRoundTrips(*t, "raw value");

    // A type with a kind read after it replaces the raw value by a value of its own.
    auto typed = ReadRecords("05 0D 03 00 AB CD EF | 00 0D 02 00 02 00");
    EXPECT_EQ(typed->GetAttribute(kZVXProp_ObjectTagValue), nullptr);
    // The three raw bytes are not converted: the new long starts at 0 and moves to the end, behind
    // the name.
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(*typed)),
              ToHex(Hex(std::string("00 0D 02 00 02 00") + kNameUnknown + "05 0D 04 00 00 00 00 00")));

    // ZVXML keeps it raw as well, so that its raw form reads back as written.
    auto xml = ReadXMLAttributes("TagType=\"Unknown\" Value=\"|x|ABCDEF\"");
    ASSERT_NE(xml->GetAttribute(kZVXProp_ObjectTagValue), nullptr);
    // The raw bytes are reachable through GetAttribute alone; Value() reports nothing for a type
    // without a kind.
    EXPECT_EQ(xml->Value(), ZVXObjectTagValue(std::monostate()));
    EXPECT_EQ(testkit::XMLAttributes(*xml), " TagType=\"Unknown\"\n Value=\"|x|ABCDEF\"\n Name=\"unknown\"\n");
}

TEST_F(ObjectTag, SettingsAsRead)
{
    struct Case {
        const char* what;
        const char* records;
        const char* xml;
        std::function<bool(const ZVXObjectTag&)> check;
    };
    // Both forms of a row must satisfy the same check. A flag record of length 0 counts as set,
    // and a four-byte flag is accepted. In ZVXML only "yes" sets a flag, and names are
    // case-sensitive, so "Angle" falls back to auto.
    const Case cases[] = {
        {"angle", "07 0D 04 00 00 00 3B 01", "PositioningAngle=\"315\"",
         [](const ZVXObjectTag& t) { return t.PositioningAngle == 315 * 65536; }},
        {"offset", "08 0D 08 00 00 00 05 00 00 00 00 00", "PositioningOffset=\"0 5\"",
         [](const ZVXObjectTag& t) {
             return t.PositioningOffset == ZVXPoint2D{0, 5 * 65536};
         }},
        {"positioning type", "06 0D 02 00 03 00", "PositioningType=\"absolute\"",
         [](const ZVXObjectTag& t) { return t.PositioningType == kZVXPositioningType_Absolute; }},
        {"unknown positioning name", "06 0D 01 00 00", "PositioningType=\"Angle\"",
         [](const ZVXObjectTag& t) { return t.PositioningType == kZVXPositioningType_Auto; }},
        {"tracking", "03 0D 04 00 01 00 00 00", "Tracking=\"yes\"", [](const ZVXObjectTag& t) { return t.Tracking; }},
        {"empty flag sets it", "03 0D 00 00", "Tracking=\"yes\"", [](const ZVXObjectTag& t) { return t.Tracking; }},
        {"only yes is true", "04 0D 01 00 00", "Persistent=\"true\"",
         [](const ZVXObjectTag& t) { return !t.Persistent; }},
        {"name", "08 00 03 00 61 8A 62",
         "Name=\"a\xC3\xA4"
         "b\"",
         [](const ZVXObjectTag& t) {
             // Text is held in single bytes: the UTF-8 pair C3 A4 becomes 8A, ä in Mac Roman. The
             // literal is split because "b" would otherwise be read as another digit of the hex
             // escape.
             return t.Name ==
                 "a\x8A"
                 "b";
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(*ReadRecords(c.records))) << c.what << " (binary)";
        EXPECT_TRUE(c.check(*ReadXMLAttributes(c.xml))) << c.what << " (ZVXML)";
    }
    // Two bytes FF FF are sign-extended to -1, and a binary angle is not brought into range.
    EXPECT_EQ(ReadRecords("07 0D 02 00 FF FF")->PositioningAngle, -1);
    EXPECT_EQ(ReadXMLAttributes("PositioningAngle=\"-45\"")->PositioningAngle, 315 * 65536);
    // Whole turns are added until the angle is not negative: -765 + 3 * 360 = 315.
    EXPECT_EQ(ReadXMLAttributes("PositioningAngle=\"-765\"")->PositioningAngle, 315 * 65536);
    // Far below zero still comes into range, in one step.
    const std::int32_t far = ReadXMLAttributes("PositioningAngle=\"-1e300\"")->PositioningAngle;
    EXPECT_GE(far, 0);
    EXPECT_LE(far, 360 * 65536);
    // Large positive angles are not wrapped but capped, as converting a double beyond the range of
    // an int is undefined in C++.
    EXPECT_EQ(ReadXMLAttributes("PositioningAngle=\"1e300\"")->PositioningAngle, INT32_MAX);
}

TEST_F(ObjectTag, MalformedBinaryValues)
{
    // In the messages 32785 is 0x8011, the tag's own type, and 3336 and 3333 are attributes 0x0D08
    // and 0x0D05. A long must have exactly four bytes and a double eight. The value rows give a
    // type first, since without one the bytes would be kept raw and raise no error.
    const shapekit::ReadErrorCase cases[] = {
        {"offset of 4 bytes", "08 0D 04 00 00 00 00 00", "Invalid ZVX format in object ID 7 type 32785 attribute 3336"},
        {"long value of 2 bytes", "00 0D 02 00 02 00 | 05 0D 02 00 01 00",
         "Invalid ZVX format in object ID 7 type 32785 attribute 3333"},
        {"double value of 4 bytes", "00 0D 02 00 01 00 | 05 0D 04 00 00 00 00 00",
         "Invalid ZVX format in object ID 7 type 32785 attribute 3333"},
        {"type of 3 bytes", "00 0D 03 00 02 00 00", "Invalid integer size"},
        {"type of 8 bytes", "00 0D 08 00 02 00 00 00 00 00 00 00", "Invalid integer size"},
        {"positioning type of 3 bytes", "06 0D 03 00 01 00 00", "Invalid integer size"},
        {"angle of 8 bytes", "07 0D 08 00 00 00 00 00 00 00 00 00", "Invalid integer size"},
        {"tracking of 3 bytes", "03 0D 03 00 01 00 00", "Invalid integer size"},
    };
    shapekit::ExpectReadErrors<ZVXObjectTag>(cases, 7);
}

TEST_F(ObjectTag, EverythingRoundTripsAndClonesDeeply)
{
    ZVXObjectTag t(21);
    t.SetStringValue("value \xA5 text");
    t.Name = "Lot";
    t.Tracking = true;
    t.PositioningType = kZVXPositioningType_Angle;
    t.PositioningAngle = 45 * 65536;
    t.PositioningOffset = {-65536, 2 * 65536};
    t.position2D.Set({65536, 65536});
    t.AddChild(std::make_unique<ZVXText>(22, "shown"));
    shapekit::ExpectRoundTrips(t, "string tag");
    const std::string xml = testkit::WriteXML(t);
    EXPECT_EQ(testkit::WriteXML(*shapekit::ReadXML<ZVXObjectTag>(xml)), xml);

    std::unique_ptr<ZVXObject> clone(t.Clone());
    // The clone's bytes are taken before the original changes. A clone that shared the child would
    // then write a deleted object.
    const std::string before = testkit::WriteBinary(*clone);
    t.SetStringValue("changed");
    t.DeleteChild(t.Children().begin()->second);
    EXPECT_EQ(testkit::WriteBinary(*clone), before);
}
