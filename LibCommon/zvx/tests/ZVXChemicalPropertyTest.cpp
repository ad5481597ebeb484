/*
 * Checks how ZVXChemicalProperty moves between its fields and their two stored forms,
 * little-endian binary records and ZVXML attributes. Expected bytes and text are spelled out, so a
 * change in tag, width, order or default shows up as a literal mismatch. Reading is tested apart
 * from writing, because it accepts input that the writer does not produce: negative list entries,
 * short integers, out-of-range angles and unknown words. Malformed binary has to throw, while
 * unusable ZVXML text falls back to a default or to the part read so far.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "HexBytes.h"
#include "ZVXChemicalProperty.h"

using exchangekit::ReadAttributes;
using exchangekit::ReadXMLAttributes;
using testkit::BinaryAttributes;
using testkit::XMLAttributes;

namespace {

using ChemicalProperty = exchangekit::Fixture;

// Only std::runtime_error is turned into text; another exception type escapes and fails the
// calling test. A read that succeeds gives "no error", which can't match an expected message.
std::string RuntimeErrorOf(const std::string& records)
{
    try {
        ReadAttributes<ZVXChemicalProperty>(records);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST_F(ChemicalProperty, NewDisplayWritesOnlyItsTextID)
{
    const ZVXChemicalProperty p(0);
    // The record is tag 0x0BB1, length 4, then the 32-bit value, low byte first. The display ID is
    // written even when it is 0.
    EXPECT_EQ(ToHex(BinaryAttributes(p)), "B1 0B 04 00 00 00 00 00");
    EXPECT_EQ(XMLAttributes(p), " ChemicalPropertyDisplayID=\"0\"\n");
}

TEST_F(ChemicalProperty, AttributeForms)
{
    ZVXChemicalProperty p(0);
    p.ChemicalPropertyDisplayID = 12;
    p.Name = "Mass";
    // A true flag is a record of length zero, B2 0B 00 00: its presence is the value.
    p.ChemicalPropertyIsActive = true;
    p.ChemicalPropertyType = {2, 4};
    p.PositioningType = kZVXPositioningType_Offset;
    p.PositioningAngle = 45 * 65536;
    // Binary stores the second coordinate first (00 00 FE FF is -2, then 00 00 01 00 is 1), while
    // ZVXML writes "1 -2" in field order.
    p.PositioningOffset = {65536, -2 * 65536};
    p.BasisObjects = {7};
    EXPECT_EQ(ToHex(BinaryAttributes(p)),
              ToHex(Hex("B1 0B 04 00 0C 00 00 00 | 08 00 04 00 4D 61 73 73 | B2 0B 00 00"
                        "| B0 0B 08 00 02 00 00 00 04 00 00 00 | 06 0D 01 00 02 | 07 0D 04 00 00 00 2D 00"
                        "| 08 0D 08 00 00 00 FE FF 00 00 01 00 | 82 0B 04 00 07 00 00 00")));
    EXPECT_EQ(XMLAttributes(p),
              " ChemicalPropertyDisplayID=\"12\"\n Name=\"Mass\"\n"
              " ChemicalPropertyIsActive=\"yes\"\n ChemicalPropertyType=\"2 4\"\n"
              " PositioningType=\"offset\"\n PositioningAngle=\"45\"\n"
              " PositioningOffset=\"1 -2\"\n BasisObjects=\"7\"\n");
    exchangekit::ExpectRoundTrips(p);
}

TEST_F(ChemicalProperty, BinaryListsDropNegativeEntries)
{
    const auto p = ReadAttributes<ZVXChemicalProperty>(
        Hex("B0 0B 0C 00 02 00 00 00 FF FF FF FF 04 00 00 00 | 82 0B 08 00 FE FF FF FF 03 00 00 00"));
    EXPECT_EQ(p->ChemicalPropertyType, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(p->BasisObjects, (std::vector<std::int32_t>{3}));
    // A two-byte value is accepted and sign-extended, so FF FF reads as -1 and not 65535.
    EXPECT_EQ(ReadAttributes<ZVXChemicalProperty>(Hex("B1 0B 02 00 FF FF"))->ChemicalPropertyDisplayID, -1);
}

TEST_F(ChemicalProperty, MalformedBinary)
{
    // Six bytes can't be split into four-byte entries.
    EXPECT_EQ(RuntimeErrorOf(Hex("B0 0B 06 00 02 00 00 00 04 00")), "Bad property types attribute");
    EXPECT_EQ(RuntimeErrorOf(Hex("82 0B 06 00 02 00 00 00 04 00")), "Bad basis objects attribute");
    try {
        ReadAttributes<ZVXChemicalProperty>(Hex("08 0D 04 00 00 00 01 00"));
        FAIL() << "no error";
    } catch (const invalid_zvx_error& e) {
        EXPECT_EQ(e.ObjectID(), 5);
        EXPECT_EQ(e.ObjectTag(), 32800);
        // 3336 is 0x0D08, the record's own tag; the offset needs eight bytes and got four.
        EXPECT_EQ(e.AttributeTag(), 3336);
    }
    // A short angle names the object and the attribute too.
    EXPECT_THROW(ReadAttributes<ZVXChemicalProperty>(Hex("07 0D 02 00 00 5A")), invalid_zvx_error);
    EXPECT_THROW(ReadAttributes<ZVXChemicalProperty>(Hex("06 0D 03 00 01 00 00")), std::invalid_argument);
}

TEST_F(ChemicalProperty, PositioningAngleText)
{
    // Angles are stored times 65536: 12.5 gives 819200. A negative angle is turned into range (-90
    // becomes 270), but 450 stays. 1e300 stops at the largest 32-bit value, which prints rounded
    // as 32768. A null written means the attribute must be absent.
    const struct {
        const char* text;
        std::int32_t stored;
        const char* written;
    } cases[] = {
        {"-90", 270 * 65536, "270"},    {"450", 450 * 65536, "450"},
        {"12.5", 819200, "12.5"},       {"-1e300", 0, nullptr},  // brought into range at once
        {"1e300", 2147483647, "32768"}, {"east", 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto p = ReadXMLAttributes<ZVXChemicalProperty>(std::string("PositioningAngle=\"") + c.text + '"');
        EXPECT_EQ(p->PositioningAngle, c.stored) << c.text;
        const std::string xml = XMLAttributes(*p);
        if (c.written)
            EXPECT_NE(xml.find(std::string(" PositioningAngle=\"") + c.written + "\"\n"), std::string::npos) << xml;
        else
            EXPECT_EQ(xml.find("PositioningAngle"), std::string::npos) << xml;
    }
}

TEST_F(ChemicalProperty, NameIsConvertedForZVXML)
{
    ZVXChemicalProperty p(0);
    p.Name = "S\x8Aure";  // Mac Roman a-umlaut
    EXPECT_NE(XMLAttributes(p).find(" Name=\"S\xC3\xA4ure\"\n"), std::string::npos);
    EXPECT_EQ(testkit::ReadXML<ZVXChemicalProperty>(testkit::WriteXML(p))->Name, p.Name);

    const auto read = ReadXMLAttributes<ZVXChemicalProperty>(
        "PositioningType=\"Angle\" ChemicalPropertyType=\" 1 3 x 5\" ChemicalPropertyIsActive=\"Yes\"");
    EXPECT_EQ(read->PositioningType, kZVXPositioningType_Auto);
    // The list ends at the first entry that isn't a number, so the 5 after x is lost.
    EXPECT_EQ(read->ChemicalPropertyType, (std::vector<std::int32_t>{1, 3}));
    // The match is exact: "Yes" is not "yes".
    EXPECT_FALSE(read->ChemicalPropertyIsActive);
}
