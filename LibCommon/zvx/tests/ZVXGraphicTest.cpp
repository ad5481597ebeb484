/*
 * Checks how a graphic's fields become tagged binary records and ZVXML attributes, and how both
 * forms are read back. Table-driven tests hold one case per row, and a loop runs each row through
 * both forms. A binary record is a two-byte tag, a two-byte length and the value, low byte first:
 * 00 0A 02 00 04 00 is tag 0x0A00, two bytes, value 4. Further tests cover unknown names, values
 * of the wrong length, and a graphic with many fields set that is round-tripped, cloned and then
 * changed.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ShapeTestKit.h"

using shapekit::ShapeTest;

namespace {

class Graphic : public ShapeTest { };

std::unique_ptr<ZVXGraphic> ReadRecords(const std::string& attributesHex, std::int32_t id = 5)
{
    return shapekit::ReadBinary<ZVXGraphic>(shapekit::Record(kZVXObj_Graphic, id, attributesHex));
}

std::unique_ptr<ZVXGraphic> ReadXMLAttributes(const std::string& attributes)
{
    return shapekit::ReadXML<ZVXGraphic>("<graphic " + attributes + "/>");
}

}  // namespace

TEST_F(Graphic, NewGraphicWritesOnlyItsType)
{
    // The id is absent from the attribute bytes but comes first in the ZVXML. GraphicType is
    // written even at its default of 0, while the other fields leave no record at theirs.
    ZVXGraphic g(5);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(g)), "00 0A 02 00 00 00");
    EXPECT_EQ(testkit::WriteXML(g), "<graphic\n id=\"5\"\n GraphicType=\"Undefined\"\n/>");
    EXPECT_EQ(g.GetTag(), 0x8007);
}

// The attribute records a graphic writes in both forms, each after GraphicType.
TEST_F(Graphic, AttributesAsWrittenInBothForms)
{
    struct GraphicCase {
        const char* what;
        std::function<void(ZVXGraphic&)> set;
        const char* bytes;
        const char* xml;
    };
    // The bars in the byte strings only part the records for the eye; the loop passes the text
    // through Hex and ToHex before comparing. Type 0 of an oval still gets a record, because the
    // shape is an oval, and its ZVXML is an empty list of names.
    const GraphicCase cases[] = {
        {"oval with type 0 names it", [](ZVXGraphic& g) { g.GraphicType = kZVXGraphicType_Oval; },
         "00 0A 02 00 04 00 | 04 0A 02 00 00 00", " GraphicType=\"Oval\"\n OvalType=\"\"\n"},
        {"orbital with oval type 0 writes only its orbital type",
         [](ZVXGraphic& g) {
             // 515 is 0x0203, stored low byte first as 03 02. The oval type stays 0 and is left
             // out here, although a plain oval does write its 0.
             g.GraphicType = kZVXGraphicType_Orbital;
             g.OrbitalType = ZVXOrbitalType(515);
         },
         "00 0A 02 00 05 00 | 05 0A 02 00 03 02", " GraphicType=\"Orbital\"\n OrbitalType=\"pFilled\"\n"},
        {"orbital with oval type Filled writes it first",
         [](ZVXGraphic& g) {
             // A nonzero oval type is written for an orbital too, ahead of the orbital type, which
             // was not set but is still written as 0 and named s.
             g.GraphicType = kZVXGraphicType_Orbital;
             g.OvalType = kZVXOvalType_Filled;
         },
         "00 0A 02 00 05 00 | 04 0A 02 00 04 00 | 05 0A 02 00 00 00",
         " GraphicType=\"Orbital\"\n OvalType=\"Filled\"\n OrbitalType=\"s\"\n"},
        {"rectangle type of a line is not written",
         [](ZVXGraphic& g) {
             g.GraphicType = kZVXGraphicType_Line;
             g.RectangleType = kZVXRectangleType_Bold;
         },
         "00 0A 02 00 01 00", " GraphicType=\"Line\"\n"},
        {"plain rectangle names its type", [](ZVXGraphic& g) { g.GraphicType = kZVXGraphicType_Rectangle; },
         "00 0A 02 00 03 00 | 03 0A 02 00 00 00", " GraphicType=\"Rectangle\"\n RectangleType=\"Plain\"\n"},
        {"bracket and symbol types belong to their shapes",
         [](ZVXGraphic& g) {
             g.GraphicType = kZVXGraphicType_Symbol;
             g.SymbolType = kZVXSymbolType_Absolute;
             g.BracketType = kZVXBracketType_Curly;
         },
         "00 0A 02 00 07 00 | 07 0A 02 00 0B 00", " GraphicType=\"Symbol\"\n SymbolType=\"Absolute\"\n"},
        {"arrow type 18 has no name", [](ZVXGraphic& g) { g.ArrowType = ZVXArrowType(18); },
         "00 0A 02 00 00 00 | 02 0A 02 00 12 00", " GraphicType=\"Undefined\"\n ArrowType=\"NoHead\"\n"},
        {"frame type of two bits", [](ZVXGraphic& g) { g.FrameType = ZVXFrameType(10); },
         "00 0A 02 00 00 00 | 3D 0A 02 00 0A 00", " GraphicType=\"Undefined\"\n FrameType=\"Plain Shadow\"\n"},
        {"fade 1000 is no fade", [](ZVXGraphic& g) { g.FadePercent = 1000; }, "00 0A 02 00 00 00",
         " GraphicType=\"Undefined\"\n"},
        {"fade 500", [](ZVXGraphic& g) { g.FadePercent = 500; }, "00 0A 02 00 00 00 | 03 03 02 00 F4 01",
         " GraphicType=\"Undefined\"\n FadePercent=\"500\"\n"},
        {"angular size in tenths", [](ZVXGraphic& g) { g.AngularSize = 900; }, "00 0A 02 00 00 00 | 21 0A 02 00 84 03",
         " GraphicType=\"Undefined\"\n AngularSize=\"90\"\n"},
        {"negative head size", [](ZVXGraphic& g) { g.HeadSize = -3; }, "00 0A 02 00 00 00 | 20 0A 02 00 FD FF",
         " GraphicType=\"Undefined\"\n HeadSize=\"-3\"\n"},
        {"bracket usage 1 has no name", [](ZVXGraphic& g) { g.BracketUsage = ZVXBracketUsage(1); },
         "00 0A 02 00 00 00 | 24 0A 01 00 01", " GraphicType=\"Undefined\"\n BracketUsage=\"Unspecified\"\n"},
        {"polymer settings in one byte each",
         [](ZVXGraphic& g) {
             g.PolymerRepeatPattern = kZVXPolymerRepeatPattern_EitherUnknown;
             g.PolymerFlipType = kZVXPolymerFlipType_Flip;
         },
         "00 0A 02 00 00 00 | 25 0A 01 00 02 | 26 0A 01 00 02",
         " GraphicType=\"Undefined\"\n PolymerRepeatPattern=\"EitherUnknown\"\n PolymerFlipType=\"Flip\"\n"},
        {"3D points between the sizes",
         [](ZVXGraphic& g) {
             // Coordinates are 16.16 fixed point: 0x10000 is 1, 0x20000 is 2 and -0x8000 is -0.5,
             // stored as 00 80 FF FF. Together they make a 12-byte value, length 0C 00.
             g.Tail3D.value = {0x10000, 0x20000, -0x8000};
             // The flag, not the value, decides whether a point is written. Center3D below holds
             // 1, 2, 3 but has no flag, so it appears in neither form.
             g.Tail3D.present = true;
             g.ShadowSize = 2;
             g.Center3D.value = {1, 2, 3};  // set without its flag
         },
         "00 0A 02 00 00 00 | 08 02 0C 00 00 00 01 00 00 00 02 00 00 80 FF FF | 32 0A 02 00 02 00",
         " GraphicType=\"Undefined\"\n Tail3D=\"1 2 -0.50\"\n ShadowSize=\"2\"\n"},
        {"a type beyond 16 bits takes four bytes", [](ZVXGraphic& g) { g.GraphicType = ZVXGraphicType(0x10003); },
         "00 0A 04 00 03 00 01 00", " GraphicType=\"Undefined\"\n"},
    };
    // Values without a name differ between the forms: arrow type 18 is 12 00 in binary but NoHead
    // in ZVXML, and type 0x10003 keeps its four bytes but is named Undefined.
    for (const GraphicCase& c : cases) {
        ZVXGraphic g(0);  // no id line in ZVXML
        c.set(g);
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(g)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(g), c.xml) << c.what;
        shapekit::ExpectRoundTrips(g, c.what);
    }
}

TEST_F(Graphic, AttributesAsRead)
{
    struct GraphicCase {
        const char* what;
        const char* records;
        const char* xml;
        std::function<bool(const ZVXGraphic&)> check;
    };
    // Integers may come in widths the writer would not choose: graphic type 1 arrives in one byte,
    // frame type 10 in four. A rectangle type on a line, which the writer omits, is still stored
    // on reading. Names in a list may be parted by more than one space.
    const GraphicCase cases[] = {
        {"oval type 0", "04 0A 02 00 00 00", "OvalType=\"\"", [](const ZVXGraphic& g) { return g.OvalType == 0; }},
        {"rectangle type on a line is kept", "00 0A 01 00 01 | 03 0A 01 00 20",
         "GraphicType=\"Line\" RectangleType=\"Bold\"",
         [](const ZVXGraphic& g) { return g.RectangleType == kZVXRectangleType_Bold; }},
        {"frame type of two names", "3D 0A 04 00 0A 00 00 00", "FrameType=\"Plain  Shadow\"",
         [](const ZVXGraphic& g) { return g.FrameType == 10; }},
        {"angular size", "21 0A 02 00 84 03", "AngularSize=\"90\"",
         [](const ZVXGraphic& g) { return g.AngularSize == 900; }},
        {"negative head size", "20 0A 02 00 FD FF", "HeadSize=\"-3\"",
         [](const ZVXGraphic& g) { return g.HeadSize == -3; }},
        {"fade", "03 03 02 00 F4 01", "FadePercent=\"500\"", [](const ZVXGraphic& g) { return g.FadePercent == 500; }},
        {"symbol", "07 0A 01 00 09", "SymbolType=\"Minus\"",
         [](const ZVXGraphic& g) { return g.SymbolType == kZVXSymbolType_Minus; }},
        {"orbital", "05 0A 02 00 08 02", "OrbitalType=\"dxyFilled\"",
         [](const ZVXGraphic& g) { return g.OrbitalType == 520; }},
        {"3D point sets its flag", "07 02 0C 00 00 00 01 00 00 00 02 00 00 00 03 00", "Head3D=\"1 2 3\"",
         [](const ZVXGraphic& g) {
             // Neither input mentions the flag; the reader sets it on finding the attribute.
             // Without it the point would be lost at the next write.
             return g.Head3D.present && g.Head3D.value == ZVXPoint3D{0x10000, 0x20000, 0x30000};
         }},
        {"bracket usage", "24 0A 01 00 10", "BracketUsage=\"MultipleGroup\"",
         [](const ZVXGraphic& g) { return g.BracketUsage == kZVXBracketUsage_MultipleGroup; }},
    };
    for (const GraphicCase& c : cases) {
        EXPECT_TRUE(c.check(*ReadRecords(c.records))) << c.what << " (binary)";
        EXPECT_TRUE(c.check(*ReadXMLAttributes(c.xml))) << c.what << " (ZVXML)";
    }
}

TEST_F(Graphic, ZVXMLNamesWithoutAValueReadAsTheDefault)
{
    // Names are looked up per attribute: Bold names a rectangle type but no arrow type, so
    // ArrowType falls back to NoHead. A number that cannot be parsed gives 0, and none of these
    // inputs raises an error.
    auto g = ReadXMLAttributes("GraphicType=\"Squiggle\" ArrowType=\"Bold\" BracketType=\"round\" "
                               "OvalType=\"Filled Wobbly\" FrameType=\"Wobbly\" HeadSize=\"x\"");
    EXPECT_EQ(g->GraphicType, kZVXGraphicType_Undefined);
    EXPECT_EQ(g->ArrowType, kZVXArrowType_NoHead);
    EXPECT_EQ(g->BracketType, kZVXBracketType_RoundPair);
    // An unknown name in a list adds the table's default.
    EXPECT_EQ(g->OvalType, kZVXOvalType_Filled | kZVXOvalType_Circle);
    EXPECT_EQ(g->FrameType, kZVXFrameType_Unspecified);
    EXPECT_EQ(g->HeadSize, 0);
    // Angles are held in tenths, so -12.35 would be -123.5 and ends as -123, not -124.
    EXPECT_EQ(ReadXMLAttributes("AngularSize=\"-12.35\"")->AngularSize, -123);
}

TEST_F(Graphic, MalformedBinaryValues)
{
    // The messages give tags in decimal: 0x8007 is 32775, 0x0207 is 519 and 0x020F is 527. A 3D
    // point must be exactly 12 bytes, so 8 and 16 both fail. The 7 is the object id passed to
    // ExpectReadErrors.
    const shapekit::ReadErrorCase cases[] = {
        {"3D point of 8 bytes", "07 02 08 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 7 type 32775 attribute 519"},
        {"3D point of 16 bytes", "0F 02 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 7 type 32775 attribute 527"},
        {"type of 3 bytes", "00 0A 03 00 01 00 00", "Invalid integer size"},
    };
    shapekit::ExpectReadErrors<ZVXGraphic>(cases, 7);
}

TEST_F(Graphic, EveryFieldRoundTripsAndClonesDeeply)
{
    ZVXGraphic g(12);
    g.GraphicType = kZVXGraphicType_Arc;
    g.ArrowType = kZVXArrowType_Equilibrium;
    g.FrameType = ZVXFrameType(kZVXFrameType_Dashed | kZVXFrameType_Bold);
    g.HeadSize = 250;
    g.AngularSize = -1234;
    g.CornerRadius = 7;
    g.FadePercent = 0;
    g.LipSize = -2;
    g.BracketUsage = kZVXBracketUsage_SRU;
    g.PolymerRepeatPattern = kZVXPolymerRepeatPattern_HeadToHead;
    g.PolymerFlipType = kZVXPolymerFlipType_NoFlip;
    g.ShadowSize = 4;
    // Each pair is a copy, but it holds pointers into g, so the writes reach the graphic's own
    // points and flags. The coordinates are 1.5, -2.5 and 4, which two decimals express exactly.
    for (auto [point, flag] : {std::pair{&g.Head3D.value, &g.Head3D.present},
                               {&g.Tail3D.value, &g.Tail3D.present},
                               {&g.Center3D.value, &g.Center3D.present},
                               {&g.MajorAxisEnd3D.value, &g.MajorAxisEnd3D.present},
                               {&g.MinorAxisEnd3D.value, &g.MinorAxisEnd3D.present}}) {
        *point = {0x18000, -0x28000, 0x40000};
        *flag = true;
    }
    g.position2D.Set({0x10000, 0x20000});
    g.AddChild(std::make_unique<ZVXText>(13, "label"));
    g.AddAttribute(0x0009, new std::uint8_t[2]{1, 2}, 2);  // a Comment this class keeps raw
    shapekit::ExpectRoundTrips(g, "every field");
    // Every value here has an exact text, so ZVXML reads back as written the first time.
    const std::string xml = testkit::WriteXML(g);
    EXPECT_EQ(testkit::WriteXML(*shapekit::ReadXML<ZVXGraphic>(xml)), xml);

    std::unique_ptr<ZVXObject> clone(g.Clone());
    // Taken before g changes. The clone is written again after g gets a new head size and loses
    // its child, so any state the two shared would show up as a difference.
    const std::string before = testkit::WriteBinary(*clone);
    g.HeadSize = 1;
    g.DeleteChild(g.Children().begin()->second);
    EXPECT_EQ(testkit::WriteBinary(*clone), before);
}
