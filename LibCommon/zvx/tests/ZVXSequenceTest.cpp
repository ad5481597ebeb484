#include <string>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "HexBytes.h"
#include "ZVXSequence.h"

using exchangekit::ReadAttributes;
using exchangekit::ReadXMLAttributes;
using testkit::BinaryAttributes;
using testkit::XMLAttributes;

namespace {
using IndicatorText = exchangekit::Fixture;
}  // namespace

TEST_F(IndicatorText, IdentifiersAreStyledTextWithoutRuns)
{
    ZVXSequence s(0);
    EXPECT_EQ(BinaryAttributes(s), "");
    EXPECT_EQ(XMLAttributes(s), "");
    s.SequenceIdentifier = "AB";
    EXPECT_EQ(ToHex(BinaryAttributes(s)), "00 0E 04 00 00 00 41 42");
    EXPECT_EQ(XMLAttributes(s), " SequenceIdentifier=\"AB\"\n");
}

TEST_F(IndicatorText, ReadingDropsAStyleRunHeader)
{
    const struct {
        const char* value;
        std::string text;
    } cases[] = {
        {"00 00 41 42", "AB"},
        {"41 42", "AB"},
        {"01 00 | 00 00 03 00 00 00 0A 00 03 00 | 58 59", "XY"},
        {"41", "A"},
        {"", ""},
        {"05 00 41 42", ""},  // runs announced beyond the value take all of it
        {"00 00 00 00 41", std::string("\0\0A", 3)},
    };
    for (const auto& c : cases) {
        const std::string value = Hex(c.value);
        const std::string record = Hex("00 0E") + static_cast<char>(value.size()) + '\0' + value;
        EXPECT_EQ(ReadAttributes<ZVXSequence>(record)->SequenceIdentifier, c.text) << c.value;
    }
}

TEST_F(IndicatorText, CrossReferenceCarriesFourTexts)
{
    const auto read = ReadXMLAttributes<ZVXCrossReference>(
        "CrossReferenceContainer=\"C\" CrossReferenceDocument=\"D\" CrossReferenceIdentifier=\"I\""
        " CrossReferenceSequence=\"S\"");
    EXPECT_EQ(read->CrossReferenceContainer, "C");
    EXPECT_EQ(read->CrossReferenceDocument, "D");
    EXPECT_EQ(read->CrossReferenceIdentifier, "I");
    EXPECT_EQ(read->CrossReferenceSequence, "S");
    EXPECT_EQ(ToHex(BinaryAttributes(*read)),
              "00 0F 03 00 00 00 43 01 0F 03 00 00 00 44 02 0F 03 00 00 00 49 03 0F 03 00 00 00 53");

    ZVXCrossReference partial(0);
    partial.CrossReferenceIdentifier = "a<b";
    EXPECT_EQ(XMLAttributes(partial), " CrossReferenceIdentifier=\"a&lt;b\"\n");
    exchangekit::ExpectRoundTrips(*read);
}

TEST_F(IndicatorText, LongIdentifiersTakeTheLengthEscape)
{
    ZVXSequence s(5);
    s.SequenceIdentifier.assign(70000, 'Q');
    const std::string bytes = BinaryAttributes(s);
    EXPECT_EQ(ToHex(bytes.substr(0, 10)), "00 0E FF FF 72 11 01 00 00 00");
    EXPECT_EQ(ReadAttributes<ZVXSequence>(bytes)->SequenceIdentifier, s.SequenceIdentifier);
}
