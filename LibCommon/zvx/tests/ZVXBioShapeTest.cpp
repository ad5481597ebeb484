/*
 * Checks the attributes of a bio shape in the binary form and ZVXML: what is written, in which
 * order, and what each form reads back. Optional values pair a number with a present flag, and
 * much of the testing concerns that flag, since a default must not turn into a written attribute.
 * SetEveryValue fills a shape for the order test and for the final round trip and clone test. The
 * other tests use tables of cases or single elements, including values out of range and malformed
 * records.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BioObjectTestKit.h"

using biokit::BioTest;

namespace {

class BioShape : public BioTest { };

std::unique_ptr<ZVXBioShape> ReadRecords(const std::string& attributesHex)
{
    return biokit::ReadRecords<ZVXBioShape>(attributesHex);
}

std::unique_ptr<ZVXBioShape> ReadElement(const std::string& attributes)
{
    return biokit::ReadElement<ZVXBioShape>(attributes);
}

// The tags of the attribute records of an object written alone, in order.
std::vector<std::uint16_t> BinaryTags(const ZVXObject& object)
{
    const std::string bytes = testkit::BinaryAttributes(object);
    std::vector<std::uint16_t> tags;
    // Goes on while a four-byte header is left, then jumps over the header and value: 0A 00 02 00
    // 04 00 gives tag 0x000A, length 2 and a step of 6. The length is taken as a plain 16-bit
    // number.
    for (std::size_t pos = 0; pos + 4 <= bytes.size();) {
        // The cast comes first because char may be signed: a byte such as C0 would otherwise turn
        // negative and spoil the tag it is combined into.
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[pos + i]); };
        tags.push_back(static_cast<std::uint16_t>(byte(0) | byte(1) << 8));
        pos += 4 + (byte(2) | byte(3) << 8);
    }
    return tags;
}

// Sets all optional values of the shape along with their flags. A new attribute must be added here
// too, or the order and round trip tests will not notice it.
void SetEveryValue(ZVXBioShape& s)
{
    s.BioShapeType = kZVXBioShapeType_HelixProtein;
    s.MajorAxisEnd3D.Set({0x10000, 0x20000, 0});
    s.MinorAxisEnd3D.Set({-0x8000, 0x30000, 0x1});
    s.FadePercent.Set(250);
    int n = 1;
    // Each field gets another multiple of one half, from 0.5 for HelixProteinExtra to 7.5 for
    // EnzymeReceptorSize. Distinct values reveal two fields that are mixed up, and halves survive
    // the two decimals of ZVXML.
    for (auto* field :
         {&s.HelixProteinExtra, &s.PipeWidth, &s.CylinderDistance, &s.CylinderHeight, &s.CylinderWidth,
          &s.DNAWaveOffset, &s.DNAWaveWidth, &s.DNAWaveLength, &s.DNAWaveHeight, &s.MembraneEndAngle,
          &s.MembraneStartAngle, &s.MembraneElementSize, &s.GproteinUpperHeight, &s.NeckWidth, &s.EnzymeReceptorSize})
        field->Set(0x8000 * n++);
}

}  // namespace

TEST_F(BioShape, NewShapeWritesNothingOfItsOwn)
{
    ZVXBioShape s(5);
    EXPECT_EQ(ToHex(testkit::WriteBinary(s)), "25 80 05 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(s), "<bioshape\n id=\"5\"\n/>");
    // The default of 1000 can be read without being present. A fade explicitly set to 1000 is
    // written, as a case below shows, so the flag and not the value decides.
    EXPECT_EQ(s.FadePercent.value, 1000);
    EXPECT_FALSE(s.FadePercent.present);
}

TEST_F(BioShape, AttributesAsWrittenInBothForms)
{
    struct Case {
        const char* what;
        std::function<void(ZVXBioShape&)> set;
        const char* bytes;
        const char* xml;
    };
    // Sizes have 16 fraction bits: 819200 is 12.5 times 65536, or 0x000C8000, written 00 80 0C 00.
    // A kind normally takes two bytes, but 70000 is 0x11170 and needs four.
    const Case cases[] = {
        {"kind", [](ZVXBioShape& s) { s.BioShapeType = kZVXBioShapeType_DNA; }, "C0 0A 02 00 0F 00",
         " BioShapeType=\"DNA\"\n"},
        {"kind Undefined is not written", [](ZVXBioShape& s) { s.BioShapeType = kZVXBioShapeType_Undefined; }, "", ""},
        {"kind without a name keeps its number in binary",
         [](ZVXBioShape& s) { s.BioShapeType = ZVXBioShapeType(70000); }, "C0 0A 04 00 70 11 01 00",
         " BioShapeType=\"Undefined\"\n"},
        {"major axis end",
         [](ZVXBioShape& s) {
             // Set stores the value and raises the flag together; the next case assigns only the
             // value and so writes nothing.
             s.MajorAxisEnd3D.Set({65536, 32768, 0});
         },
         "0E 02 0C 00 00 00 01 00 00 80 00 00 00 00 00 00", " MajorAxisEnd3D=\"1 0.50 0\"\n"},
        {"point without its flag",
         [](ZVXBioShape& s) {
             s.MinorAxisEnd3D.value = {1, 1, 1};
         },
         "", ""},
        {"fade", [](ZVXBioShape& s) { s.FadePercent.Set(500); }, "03 03 02 00 F4 01", " FadePercent=\"500\"\n"},
        {"fade of 100 % given", [](ZVXBioShape& s) { s.FadePercent.Set(1000); }, "03 03 02 00 E8 03",
         " FadePercent=\"1000\"\n"},
        {"size in points with two decimals", [](ZVXBioShape& s) { s.EnzymeReceptorSize.Set(819200); },
         "C1 0A 04 00 00 80 0C 00", " EnzymeReceptorSize=\"12.50\"\n"},
        {"whole size drops its decimals", [](ZVXBioShape& s) { s.DNAWaveLength.Set(-3 * 65536); },
         "CB 0A 04 00 00 00 FD FF", " DNAWaveLength=\"-3\"\n"},
        {"membrane angle in plain degrees", [](ZVXBioShape& s) { s.MembraneStartAngle.Set(270 * 65536); },
         "C9 0A 04 00 00 00 0E 01", " MembraneStartAngle=\"270\"\n"},
        {"value without its flag", [](ZVXBioShape& s) { s.PipeWidth.value = 5; }, "", ""},
    };
    for (const Case& c : cases) {
        ZVXBioShape s(0);
        c.set(s);
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(s)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(s), c.xml) << c.what;
        biokit::ExpectRoundTrips(s, c.what);
    }
}

TEST_F(BioShape, WritesItsValuesInTableOrderAfterTheGraphicBase)
{
    ZVXBioShape s(0);
    SetEveryValue(s);
    // Set last but expected first, because the attributes of the base class are written before
    // those of the shape.
    s.zOrder.Set(4);
    // The order is that of the table and not of the tag numbers: 0x0ACF follows 0x0AC2. It also
    // differs from the order in which SetEveryValue fills the fields.
    const std::vector<std::uint16_t> expected = {
        0x000A, 0x0AC0, 0x020E, 0x020F, 0x0303, 0x0AC1, 0x0AC2, 0x0ACF, 0x0AC8, 0x0AC9,
        0x0ACA, 0x0ACE, 0x0ACB, 0x0ACC, 0x0ACD, 0x0AC3, 0x0AC4, 0x0AC5, 0x0AC6, 0x0AC7,
    };
    EXPECT_EQ(BinaryTags(s), expected);

    std::string names;
    const std::string lines = testkit::XMLAttributes(s);
    // Each line is a space, a name, "=" and a quoted value, so the name runs from pos + 1 up to
    // the "=". Every line must end in a line break: when none is found, npos + 1 is 0 and the loop
    // would begin again.
    for (std::size_t pos = 0; pos < lines.size(); pos = lines.find('\n', pos) + 1)
        names += lines.substr(pos + 1, lines.find('=', pos) - pos - 1) + ' ';
    EXPECT_EQ(names,
              "Z BioShapeType MajorAxisEnd3D MinorAxisEnd3D FadePercent EnzymeReceptorSize NeckWidth "
              "GproteinUpperHeight MembraneElementSize MembraneStartAngle MembraneEndAngle "
              "DNAWaveHeight DNAWaveLength DNAWaveWidth DNAWaveOffset CylinderWidth CylinderHeight "
              "CylinderDistance PipeWidth HelixProteinExtra ");
}

TEST_F(BioShape, ShapeReadWithOnlyItsKindWritesBackOnlyThat)
{
    // The kind arrives in one byte and leaves in two, so the attribute is kept but not its
    // original width.
    const char* records = "0A 00 02 00 04 00 | C0 0A 01 00 0B";
    const auto s = ReadRecords(records);
    EXPECT_EQ(s->BioShapeType, kZVXBioShapeType_MembraneLine);
    EXPECT_EQ(s->FadePercent.value, 1000);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(*s)), "0A 00 02 00 04 00 C0 0A 02 00 0B 00");

    const auto x = ReadElement("Z=\"4\" BioShapeType=\"MembraneLine\"");
    EXPECT_EQ(testkit::XMLAttributes(*x), " Z=\"4\"\n BioShapeType=\"MembraneLine\"\n");
}

TEST_F(BioShape, AttributesAsRead)
{
    struct Case {
        const char* what;
        const char* records;
        const char* xml;
        std::function<bool(const ZVXBioShape&)> check;
    };
    // CylinderWidth arrives as the two bytes 00 80 and must give 32768, or 0.5; read as a signed
    // 16-bit number it would be negative. The prefix "|x|" gives an unknown attribute as hex
    // bytes, here the same 07 00 as in the record.
    const Case cases[] = {
        {"kind", "C0 0A 04 00 13 00 00 00", "BioShapeType=\"tRNA\"",
         [](const ZVXBioShape& s) { return s.BioShapeType == kZVXBioShapeType_tRNA; }},
        {"fade keeps its low 16 bits", "03 03 04 00 05 00 01 00", "FadePercent=\"65541\"",
         [](const ZVXBioShape& s) { return s.FadePercent.present && s.FadePercent.value == 5; }},
        {"a size sets its flag", "C3 0A 02 00 00 80", "CylinderWidth=\"0.5\"",
         [](const ZVXBioShape& s) { return s.CylinderWidth.present && s.CylinderWidth.value == 0x8000; }},
        {"minor axis end", "0F 02 0C 00 00 00 FF FF 00 00 02 00 00 00 00 00", "MinorAxisEnd3D=\"-1 2 0\"",
         [](const ZVXBioShape& s) {
             // The flag of the other axis end is checked too, since the two attributes have
             // neighbouring tags and the same format.
             return s.MinorAxisEnd3D.present && s.MinorAxisEnd3D.value == ZVXPoint3D{-65536, 131072, 0} &&
                 !s.MajorAxisEnd3D.present;
         }},
        {"an unknown attribute is kept", "01 13 02 00 07 00", "MarkerStart=\"|x|0700\"",
         [](const ZVXBioShape& s) { return s.GetAttribute(ZVXDatumID(0x1301)) != nullptr; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(*ReadRecords(c.records))) << c.what << " (binary)";
        EXPECT_TRUE(c.check(*ReadElement(c.xml))) << c.what << " (ZVXML)";
    }
}

TEST_F(BioShape, ZVXMLTexts)
{
    // Membrane angles come into 0 to 360 degrees, however far below zero.
    EXPECT_EQ(ReadElement("MembraneStartAngle=\"-90\"")->MembraneStartAngle.value, 270 * 65536);
    EXPECT_EQ(testkit::XMLAttributes(*ReadElement("MembraneEndAngle=\"-90\"")), " MembraneEndAngle=\"270\"\n");
    // Two full turns are added: -450 + 720 is 270.
    EXPECT_EQ(ReadElement("MembraneEndAngle=\"-450\"")->MembraneEndAngle.value, 270 * 65536);
    // At this size a double cannot resolve single degrees, so only the range of the result is
    // checked.
    const std::int32_t far = ReadElement("MembraneEndAngle=\"-1e300\"")->MembraneEndAngle.value;
    EXPECT_GE(far, 0);
    EXPECT_LE(far, 360 * 65536);
    // Only negative angles are brought into range; 450 stays 450, and a huge positive angle stops
    // at the largest 32-bit value.
    EXPECT_EQ(ReadElement("MembraneEndAngle=\"450\"")->MembraneEndAngle.value, 450 * 65536);
    EXPECT_EQ(ReadElement("MembraneEndAngle=\"1e300\"")->MembraneEndAngle.value, INT32_MAX);

    // Sizes are truncated toward zero and written with two decimals.
    const auto size = ReadElement("NeckWidth=\"12.345\" PipeWidth=\"-0.00001\" DNAWaveWidth=\"-1e30\"");
    // 12.345 times 65536 is 809041.92, stored as 809041.
    EXPECT_EQ(size->NeckWidth.value, static_cast<std::int32_t>(12.345 * 65536));
    // About -0.66 of the smallest unit, which truncation makes 0; rounding down would give -1.
    EXPECT_EQ(size->PipeWidth.value, 0);
    EXPECT_EQ(size->DNAWaveWidth.value, INT32_MIN);
    // The stored 809041 is slightly less than 12.345, so it prints as 12.34.
    EXPECT_EQ(testkit::XMLAttributes(*ReadElement("NeckWidth=\"12.345\"")), " NeckWidth=\"12.34\"\n");

    EXPECT_EQ(ReadElement("BioShapeType=\"dna\"")->BioShapeType, kZVXBioShapeType_Undefined);
    EXPECT_EQ(ReadElement("BioShapeType=\"Golgi\"")->BioShapeType, kZVXBioShapeType_Golgi);
    EXPECT_EQ(ReadElement("FadePercent=\"half\"")->FadePercent.value, 0);
    // Text that is no number still counts as given: the value becomes 0 and not the default of
    // 1000, and the flag is set.
    EXPECT_TRUE(ReadElement("FadePercent=\"half\"")->FadePercent.present);
}

TEST_F(BioShape, MalformedBinaryValues)
{
    struct Case {
        const char* what;
        const char* records;
        const char* message;
    };
    // Type 32805 is 0x8025, and attributes 526 and 527 are 0x020E and 0x020F. Integers of one, two
    // and four bytes are read elsewhere in these tests; three bytes are refused.
    const Case cases[] = {
        {"axis end of 8 bytes", "0E 02 08 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 7 type 32805 attribute 526"},
        {"axis end of 0 bytes", "0F 02 00 00", "Invalid ZVX format in object ID 7 type 32805 attribute 527"},
        {"size of 3 bytes", "C1 0A 03 00 00 00 00", "Invalid integer size"},
        {"kind of 3 bytes", "C0 0A 03 00 00 00 00", "Invalid integer size"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(biokit::ReadError<ZVXBioShape>(c.records), c.message) << c.what;

    // A longer point gives its first 12 bytes and the reader stays in step.
    const auto s = ReadRecords("0E 02 10 00 01 00 00 00 02 00 00 00 03 00 00 00 FF FF FF FF | C0 0A 01 00 10");
    // The record is 16 bytes long, and its last four, all FF, are skipped. Had they been left
    // unread, the kind after them would not come out right.
    EXPECT_EQ(s->MajorAxisEnd3D.value, (ZVXPoint3D{1, 2, 3}));
    EXPECT_EQ(s->BioShapeType, kZVXBioShapeType_HelixProtein);
}

TEST_F(BioShape, EveryFieldRoundTripsAndClonesDeeply)
{
    ZVXBioShape s(30);
    SetEveryValue(s);
    s.boundingBox.Set({0, 0, 0x100000, 0x200000});
    s.AddChild(std::make_unique<ZVXText>(31, "ATP"));
    biokit::ExpectRoundTrips(s, "every field");

    std::unique_ptr<ZVXObject> clone(s.Clone());
    const std::string before = testkit::WriteBinary(*clone);
    // Changes a flag and removes the child in the original only; the clone must still write the
    // same bytes and keep its own flag.
    s.FadePercent.present = false;
    s.DeleteChild(s.Children().begin()->second);
    EXPECT_EQ(testkit::WriteBinary(*clone), before);
    EXPECT_TRUE(static_cast<ZVXBioShape&>(*clone).FadePercent.present);
}
