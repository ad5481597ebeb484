/*
 * Checks how an arrow's attributes are written to and read from the binary form and ZVXML. Most
 * tests run a table of cases: a writing case changes a new arrow and compares the exact bytes and
 * text, while a reading case applies one check to the same attribute read from each form. Two
 * small helpers wrap bare attributes in a complete arrow record or element. The last tests cover
 * malformed values, a round trip and clone with every field set, and a derived class with its own
 * tag.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ShapeTestKit.h"

using shapekit::ShapeTest;

namespace {

class Arrow : public ShapeTest { };

// The id matters only where an error message names it, which is why MalformedBinaryValues passes
// 7.
std::unique_ptr<ZVXArrow> ReadRecords(const std::string& attributesHex, std::int32_t id = 5)
{
    return shapekit::ReadBinary<ZVXArrow>(shapekit::Record(kZVXObj_Arrow, id, attributesHex));
}

std::unique_ptr<ZVXArrow> ReadXMLAttributes(const std::string& attributes)
{
    return shapekit::ReadXML<ZVXArrow>("<arrow " + attributes + "/>");
}

}  // namespace

TEST_F(Arrow, NewArrowWritesNothingOfItsOwn)
{
    ZVXArrow a(5);
    // Tag 0x8021 and the 32-bit id, both with the low byte first, then a zero word that closes the
    // object. Attribute records would stand between the id and that word.
    EXPECT_EQ(ToHex(testkit::WriteBinary(a)), "21 80 05 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(a), "<arrow\n id=\"5\"\n/>");
    EXPECT_EQ(a.ArrowheadHead, kZVXArrowHeadPosition_None);
    // The value -1 means no source, so it is not written. Other negative numbers are real values:
    // -2 is written in the table below.
    EXPECT_EQ(a.ArrowSource, -1);
}

TEST_F(Arrow, AttributesAsWrittenInBothForms)
{
    struct Case {
        const char* what;
        std::function<void(ZVXArrow&)> set;
        const char* bytes;
        const char* xml;
    };
    // Each record is a 16-bit tag, a 16-bit length and the value, low byte first, and an empty
    // string means that nothing is written. AngularSize counts tenths of a degree: 900 is 0x0384,
    // written 84 03 in binary and "90" in ZVXML. Head type 7 keeps its number in binary, but ZVXML
    // has no name for it and gives "Solid".
    const Case cases[] = {
        {"unspecified head is not written", [](ZVXArrow& a) { a.ArrowheadHead = kZVXArrowHeadPosition_Unspecified; },
         "", ""},
        {"full head", [](ZVXArrow& a) { a.ArrowheadHead = kZVXArrowHeadPosition_Full; }, "35 0A 02 00 02 00",
         " ArrowheadHead=\"Full\"\n"},
        {"half tail", [](ZVXArrow& a) { a.ArrowheadTail = kZVXArrowHeadPosition_HalfRight; }, "36 0A 02 00 04 00",
         " ArrowheadTail=\"HalfRight\"\n"},
        {"head type 7 has no name", [](ZVXArrow& a) { a.ArrowheadType = ZVXArrowHeadType(7); }, "2F 0A 02 00 07 00",
         " ArrowheadType=\"Solid\"\n"},
        {"no-go cross in one byte", [](ZVXArrow& a) { a.NoGo = kZVXNoGoType_Cross; }, "3B 0A 01 00 02",
         " NoGo=\"Cross\"\n"},
        {"no-go None is not written", [](ZVXArrow& a) { a.NoGo = kZVXNoGoType_None; }, "", ""},
        {"dipole is empty", [](ZVXArrow& a) { a.Dipole = true; }, "3A 0A 00 00", " Dipole=\"yes\"\n"},
        {"angular size", [](ZVXArrow& a) { a.AngularSize = 900; }, "21 0A 02 00 84 03", " AngularSize=\"90\"\n"},
        {"equilibrium ratio 100 is equal shafts", [](ZVXArrow& a) { a.ArrowEquilibriumRatio = 100; }, "", ""},
        {"equilibrium ratio", [](ZVXArrow& a) { a.ArrowEquilibriumRatio = 250; }, "34 0A 02 00 FA 00",
         " ArrowEquilibriumRatio=\"250\"\n"},
        {"source and target",
         [](ZVXArrow& a) {
             // Both are written as signed 16-bit numbers, so -2 becomes FE FF.
             a.ArrowSource = 3;
             a.ArrowTarget = -2;
         },
         "3E 0A 02 00 03 00 | 3F 0A 02 00 FE FF", " ArrowSource=\"3\"\n ArrowTarget=\"-2\"\n"},
        {"fade", [](ZVXArrow& a) { a.FadePercent = 0; }, "03 03 02 00 00 00", " FadePercent=\"0\"\n"},
        {"head point",
         [](ZVXArrow& a) {
             // Coordinates have 16 fraction bits: 65536 is 1 and 32768 is 0.50. Three of four
             // bytes each make the length 0C.
             a.Head3D.value = {65536, 32768, 0};
             a.Head3D.present = true;
         },
         "07 02 0C 00 00 00 01 00 00 80 00 00 00 00 00 00", " Head3D=\"1 0.50 0\"\n"},
        {"point without its flag",
         [](ZVXArrow& a) {
             // Only the present flag decides whether a point is written; a value without it is
             // ignored.
             a.Center3D.value = {1, 1, 1};
         },
         "", ""},
        {"binary and ZVXML orders differ",
         [](ZVXArrow& a) {
             // In binary the type comes before the head, in ZVXML after it. Neither order follows
             // the tag numbers, since 0x0A20 comes last in both.
             a.ArrowheadType = kZVXArrowHeadType_Hollow;
             a.ArrowheadHead = kZVXArrowHeadPosition_Full;
             a.HeadSize = 1000;
         },
         "2F 0A 02 00 02 00 | 35 0A 02 00 02 00 | 20 0A 02 00 E8 03",
         " ArrowheadHead=\"Full\"\n ArrowheadType=\"Hollow\"\n HeadSize=\"1000\"\n"},
    };
    for (const Case& c : cases) {
        // A new arrow for each case, so that no setting carries over into the next.
        ZVXArrow a(0);
        c.set(a);
        // The expected text passes through Hex and ToHex to drop the "|" between records, which is
        // there only for the reader.
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(a)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(a), c.xml) << c.what;
        shapekit::ExpectRoundTrips(a, c.what);
    }
}

TEST_F(Arrow, AttributesAsRead)
{
    struct Case {
        const char* what;
        const char* records;
        const char* xml;
        std::function<bool(const ZVXArrow&)> check;
    };
    // The record and the ZVXML text need only satisfy the same check. HeadSize 65541 is 0x10005,
    // whose low 16 bits are 5. A Dipole record sets the flag by being there, even with zero bytes
    // as its value. The axis ends differ between the two forms, so only their flags are compared.
    const Case cases[] = {
        {"source 0xFFFF is none", "3E 0A 02 00 FF FF", "ArrowSource=\"-1\"",
         [](const ZVXArrow& a) { return a.ArrowSource == -1 && testkit::BinaryAttributes(a).empty(); }},
        {"16-bit field keeps its low bits", "20 0A 04 00 05 00 01 00", "HeadSize=\"65541\"",
         [](const ZVXArrow& a) { return a.HeadSize == 5; }},
        {"angular size", "21 0A 02 00 84 03", "AngularSize=\"90\"",
         [](const ZVXArrow& a) { return a.AngularSize == 900; }},
        {"unspecified head reads as written", "35 0A 01 00 00", "ArrowheadHead=\"Unspecified\"",
         [](const ZVXArrow& a) { return a.ArrowheadHead == kZVXArrowHeadPosition_Unspecified; }},
        {"head type", "2F 0A 01 00 03", "ArrowheadType=\"Angle\"",
         [](const ZVXArrow& a) { return a.ArrowheadType == kZVXArrowHeadType_Angle; }},
        {"no-go", "3B 0A 01 00 03", "NoGo=\"Hash\"", [](const ZVXArrow& a) { return a.NoGo == kZVXNoGoType_Hash; }},
        {"dipole with a value is set", "3A 0A 02 00 00 00", "Dipole=\"true\"",
         [](const ZVXArrow& a) { return a.Dipole; }},
        {"tail point", "08 02 0C 00 00 00 FF FF 00 00 02 00 00 00 00 00", "Tail3D=\"-1 2 0\"",
         [](const ZVXArrow& a) {
             // The bytes 00 00 FF FF are 0xFFFF0000, which is -65536 or -1; 00 00 02 00 is 131072
             // or 2.
             return a.Tail3D.present && a.Tail3D.value == ZVXPoint3D{-65536, 131072, 0};
         }},
        {"axis ends", "0E 02 0C 00 01 00 00 00 02 00 00 00 03 00 00 00", "MajorAxisEnd3D=\"0.01 0.02 0.03\"",
         [](const ZVXArrow& a) { return a.MajorAxisEnd3D.present && !a.MinorAxisEnd3D.present; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(*ReadRecords(c.records))) << c.what << " (binary)";
        EXPECT_TRUE(c.check(*ReadXMLAttributes(c.xml))) << c.what << " (ZVXML)";
    }
}

TEST_F(Arrow, ZVXMLTexts)
{
    // -12.35 degrees is -123.5 tenths, cut toward zero to -123.
    EXPECT_EQ(ReadXMLAttributes("AngularSize=\"-12.35\"")->AngularSize, -123);
    // Names and yes/no words are matched with their case: "TRUE" is not "true", and "full" below
    // is not "Full". A word that is not known gives the default of its field, not an error.
    EXPECT_EQ(ReadXMLAttributes("Dipole=\"TRUE\"")->Dipole, false);
    EXPECT_EQ(ReadXMLAttributes("Dipole=\"yes\"")->Dipole, true);
    EXPECT_EQ(ReadXMLAttributes("ArrowheadType=\"Bold\"")->ArrowheadType, kZVXArrowHeadType_Solid);
    EXPECT_EQ(ReadXMLAttributes("ArrowheadHead=\"full\"")->ArrowheadHead, kZVXArrowHeadPosition_Unspecified);
    EXPECT_EQ(ReadXMLAttributes("NoGo=\"X\"")->NoGo, kZVXNoGoType_Unspecified);
    // Leading space is skipped and reading stops at the first character that is no digit; with no
    // digits at all, as in "wide", the result is 0.
    EXPECT_EQ(ReadXMLAttributes("HeadSize=\" -7px\"")->HeadSize, -7);
    EXPECT_EQ(ReadXMLAttributes("ArrowShaftSpacing=\"wide\"")->ArrowShaftSpacing, 0);
}

TEST_F(Arrow, MalformedBinaryValues)
{
    struct Case {
        const char* what;
        const char* records;
        const char* message;
    };
    // The numbers in the messages are decimal: type 32801 is 0x8021, attribute 519 is 0x0207 and
    // 527 is 0x020F. A point needs 12 bytes.
    const Case cases[] = {
        {"head point of 8 bytes", "07 02 08 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 7 type 32801 attribute 519"},
        {"minor axis end of 0 bytes", "0F 02 00 00", "Invalid ZVX format in object ID 7 type 32801 attribute 527"},
        {"head size of 3 bytes", "20 0A 03 00 00 00 00", "Invalid integer size"},
    };
    for (const Case& c : cases) {
        try {
            ReadRecords(c.records, 7);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const invalid_zvx_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
            // The exception carries the tag as data too, and it must agree with the message.
            EXPECT_EQ(e.ObjectTag(), 32801) << c.what;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

TEST_F(Arrow, EveryFieldRoundTripsAndClonesDeeply)
{
    ZVXArrow a(30);
    a.ArrowheadType = kZVXArrowHeadType_Angle;
    a.ArrowheadHead = kZVXArrowHeadPosition_HalfLeft;
    a.ArrowheadTail = kZVXArrowHeadPosition_Full;
    a.HeadSize = 1500;
    a.ArrowheadCenterSize = 1200;
    a.ArrowheadWidth = 400;
    a.AngularSize = -1805;
    a.ArrowShaftSpacing = 300;
    a.ArrowEquilibriumRatio = 50;
    a.FadePercent = 250;
    a.NoGo = kZVXNoGoType_Hash;
    a.Dipole = true;
    // Pairing each value with its flag makes sure that no point is set but left unwritten. The
    // coordinates are -1.5 and 2.5, which two decimals express exactly in ZVXML.
    for (auto [point, flag] : {std::pair{&a.Head3D.value, &a.Head3D.present},
                               {&a.Tail3D.value, &a.Tail3D.present},
                               {&a.Center3D.value, &a.Center3D.present},
                               {&a.MajorAxisEnd3D.value, &a.MajorAxisEnd3D.present},
                               {&a.MinorAxisEnd3D.value, &a.MinorAxisEnd3D.present}}) {
        *point = {-0x18000, 0x28000, 0};
        *flag = true;
    }
    a.ArrowSource = 31;
    a.ArrowTarget = 32;
    a.boundingBox.Set({0, 0, 0x100000, 0x200000});
    a.AddChild(std::make_unique<ZVXText>(33, "hv"));
    shapekit::ExpectRoundTrips(a, "every field");
    const std::string xml = testkit::WriteXML(a);
    // Reading the text and writing it again must give the same text, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(testkit::WriteXML(*shapekit::ReadXML<ZVXArrow>(xml)), xml);

    std::unique_ptr<ZVXObject> clone(a.Clone());
    // Taken from the clone before the original changes. If the two shared the child, deleting it
    // below would damage the clone as well.
    const std::string before = testkit::WriteBinary(*clone);
    a.Dipole = false;
    a.DeleteChild(a.Children().begin()->second);
    EXPECT_EQ(testkit::WriteBinary(*clone), before);
}

// A class that is an arrow under a tag of its own reads and writes the arrow's attributes.
TEST_F(Arrow, DerivedClassKeepsItsTag)
{
    class Region : public ZVXArrow {
    public:
        explicit Region(std::int32_t id)
            : ZVXArrow(0x8028, id)
        {
        }
        // The tag written to the file and named in errors comes from the object itself, so the
        // derived class supplies its own tag, name and Clone, and takes the attributes from the
        // arrow.
        std::uint16_t GetTag() const override { return 0x8028; }
        std::string XMLObjectName() const override { return "plasmidregion"; }
        std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<Region>(*this); }
    };
    Region r(4);
    r.NoGo = kZVXNoGoType_Cross;
    EXPECT_EQ(ToHex(testkit::WriteBinary(r)), "28 80 04 00 00 00 3B 0A 01 00 02 00 00");
    try {
        // A Head3D record of length 0, followed by the zero word that ends the object. The empty
        // point is what must fail.
        const std::string bytes = Hex("07 02 00 00 00 00");
        ZVXMemorySource records(bytes.data(), bytes.size());
        r.ReadFrom(records, shapekit::Factory());
        ADD_FAILURE() << "no error";
    } catch (const invalid_zvx_error& e) {
        // The error names the derived tag and not 0x8021, although the arrow's code reads the
        // attribute.
        EXPECT_EQ(e.ObjectTag(), 0x8028);
    }
}
