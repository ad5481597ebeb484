/*
 * Checks which attributes tables, grids, splitters and datums write to binary records and ZVXML,
 * and what their readers accept. Most tests build an object with id 0, compare its attributes with
 * literal text, then send it through a round trip. Short hand-written records probe the readers:
 * some integers may have other widths, while a position, extent or real value of the wrong length
 * throws invalid_zvx_error. A datum also depends on attribute order, since its type decides how
 * the value is read.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "HexBytes.h"
#include "ZVXSplitter.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"

using exchangekit::ReadAttributes;
using exchangekit::ReadXMLAttributes;
using testkit::BinaryAttributes;
using testkit::XMLAttributes;

namespace {

using GridObjects = exchangekit::Fixture;

// Coordinates hold 65536 units to the point, so Fixed(250.25) is 0x00FA4000.
constexpr std::int32_t Fixed(double value) { return static_cast<std::int32_t>(value * 65536); }

std::string DoubleBytes(double value)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

}  // namespace

TEST_F(GridObjects, TableAndGridCarryOnlyTheGraphicBase)
{
    ZVXTable table(0);
    EXPECT_EQ(BinaryAttributes(table), "");
    // The text swaps each pair: members 0, 0, 10, 20 come out as 0 0 20 10. The child added next
    // is no attribute, so only the round trip covers it.
    table.boundingBox.Set({0, 0, Fixed(10), Fixed(20)});
    table.AddChild(std::make_unique<testkit::Drawn>(0x8007, 4));
    EXPECT_EQ(XMLAttributes(table), " BoundingBox=\"0 0 20 10\"\n");
    exchangekit::ExpectRoundTrips(table);

    ZVXStoichiometryGrid grid(0);
    grid.AddChild(std::make_unique<ZVXSGComponent>(3));
    EXPECT_EQ(XMLAttributes(grid), "");
    exchangekit::ExpectRoundTrips(grid);
}

TEST_F(GridObjects, TemplateGridWritesEverything)
{
    ZVXTemplateGrid g(0);
    EXPECT_EQ(ToHex(BinaryAttributes(g)),
              "00 10 04 00 00 00 00 00 01 10 02 00 00 00 02 10 02 00 00 00 02 02 08 00 00 00 00 00 00 00 00 00");
    // ZVXML gets PaneHeight as its raw integer, 150 * 65536 = 9830400, while the extent is
    // converted back to 200.50 and 300.
    g.PaneHeight = Fixed(150);
    g.NumRows = 3;
    g.NumColumns = -2;
    g.Extent = {Fixed(200.5), Fixed(300)};
    EXPECT_EQ(XMLAttributes(g),
              " PaneHeight=\"9830400\"\n NumRows=\"3\"\n NumColumns=\"-2\"\n"
              " extent=\"200.50 300\"\n");
    exchangekit::ExpectRoundTrips(g);

    // Integers of any width; the extent must be 8 bytes long.
    EXPECT_EQ(ReadAttributes<ZVXTemplateGrid>(Hex("01 10 01 00 07"))->NumRows, 7);
    try {
        ReadAttributes<ZVXTemplateGrid>(Hex("02 02 04 00 00 00 00 00"));
        FAIL() << "no error";
    } catch (const invalid_zvx_error& e) {
        EXPECT_EQ(e.ObjectTag(), kZVXObj_TemplateGrid);
        EXPECT_EQ(e.AttributeTag(), kZVXProp_TemplateGrid_Extent);
    }
}

TEST_F(GridObjects, SplitterWritesItsPageDefinitionWhenThereIsOne)
{
    ZVXSplitter s(0);
    EXPECT_EQ(ToHex(BinaryAttributes(s)), "00 02 08 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(XMLAttributes(s), " p=\"0 0\"\n");
    // In binary the second coordinate goes first: 250.25 as 00 40 FA 00, then 10 as 00 00 0A 00.
    // ZVXML keeps the order 10 250.25.
    s.Position = {Fixed(10), Fixed(250.25)};
    s.PageDefinition = kZVXPageDefinition_MulticolumnTL4;
    EXPECT_EQ(ToHex(BinaryAttributes(s)), "00 02 08 00 00 40 FA 00 00 00 0A 00 F1 1F 01 00 08");
    EXPECT_EQ(XMLAttributes(s), " p=\"10 250.25\"\n PageDefinition=\"MulticolumnTL4\"\n");
    exchangekit::ExpectRoundTrips(s);

    EXPECT_EQ(ReadXMLAttributes<ZVXSplitter>("PageDefinition=\"Left\"")->PageDefinition, kZVXPageDefinition_Undefined);
    // The page definition takes its one byte, the position must be 8 bytes long.
    EXPECT_EQ(ReadAttributes<ZVXSplitter>(Hex("F1 1F 03 00 02 41 42"))->PageDefinition, kZVXPageDefinition_TL4);
    EXPECT_THROW(ReadAttributes<ZVXSplitter>(Hex("F1 1F 00 00")), invalid_zvx_error);
    EXPECT_THROW(ReadAttributes<ZVXSplitter>(Hex("00 02 0C 00 00 00 00 00 00 00 00 00 00 00 00 00")),
                 invalid_zvx_error);
}

TEST_F(GridObjects, ComponentWritesItsOwnAttributesFirst)
{
    ZVXSGComponent c(0);
    // An inherited attribute is set to show the order: Width, tag 0x1208, precedes the z order,
    // tag 0x000A, despite its higher tag. Width is written even at 0.
    c.zOrder.Set(2);
    EXPECT_EQ(ToHex(BinaryAttributes(c)), "12 08 04 00 00 00 00 00 0A 00 02 00 02 00");
    EXPECT_EQ(XMLAttributes(c), " Width=\"0\"\n Z=\"2\"\n");
    c.Width = Fixed(72);
    c.ReferenceID = 3;
    c.IsReactant = true;
    c.IsHeader = true;
    EXPECT_EQ(XMLAttributes(c),
              " Width=\"4718592\"\n ComponentReferenceID=\"3\"\n"
              " ComponentIsReactant=\"yes\"\n ComponentIsHeader=\"yes\"\n Z=\"2\"\n");
    exchangekit::ExpectRoundTrips(c);
    // A reference id of any width keeps the low 16 bits.
    EXPECT_EQ(ReadAttributes<ZVXSGComponent>(Hex("08 12 04 00 FE FF FF FF"))->ReferenceID, -2);
    EXPECT_EQ(ReadXMLAttributes<ZVXSGComponent>("ComponentReferenceID=\"12abc\"")->ReferenceID, 12);
}

TEST_F(GridObjects, DatumValueIsTextOnlyForTextData)
{
    // A new datum counts as numeric, so its value is an eight-byte double, written even at 0, and
    // the type itself is left out.
    ZVXSGDatum d(0);
    EXPECT_EQ(ToHex(BinaryAttributes(d)), ToHex(Hex("02 12 08 00") + DoubleBytes(0)));
    EXPECT_EQ(XMLAttributes(d), " SGDataValue=\"0\"\n");

    // Both values are set so that the output shows which one the type selects. The text takes 6
    // bytes with no terminator, and IsReadOnly is a record of length 0 whose presence means yes.
    d.DataType = kZVXSGDataType_Text;
    d.TextValue = "2 mmol";
    d.RealValue = 2;
    d.PropertyType = 9;
    d.IsReadOnly = true;
    EXPECT_EQ(ToHex(BinaryAttributes(d)),
              ToHex(Hex("00 12 02 00 04 00 | 02 12 06 00") + "2 mmol" + Hex("01 12 02 00 09 00 | 06 12 00 00")));
    EXPECT_EQ(XMLAttributes(d),
              " SGDataType=\"4\"\n SGDataValue=\"2 mmol\"\n SGPropertyType=\"9\"\n"
              " IsReadOnly=\"yes\"\n");
    exchangekit::ExpectRoundTrips(d);

    d.DataType = kZVXSGDataType_Real;
    EXPECT_EQ(XMLAttributes(d),
              " SGDataType=\"3\"\n SGDataValue=\"2\"\n SGPropertyType=\"9\"\n"
              " IsReadOnly=\"yes\"\n");
    d.IsEdited = true;
    d.IsHidden = true;
    exchangekit::ExpectRoundTrips(d);

    // The data type held when the value arrives decides how it is read.
    const auto early = ReadXMLAttributes<ZVXSGDatum>("SGDataValue=\"2.5\" SGDataType=\"4\"");
    // Type 4 came after the value, so 2.5 had already gone to RealValue and is not moved to
    // TextValue.
    EXPECT_EQ(early->RealValue, 2.5);
    EXPECT_EQ(early->TextValue, "");
    const auto text = ReadAttributes<ZVXSGDatum>(Hex("00 12 02 00 04 00 | 02 12 03 00 61 62 63"));
    EXPECT_EQ(text->TextValue, "abc");
    EXPECT_THROW(ReadAttributes<ZVXSGDatum>(Hex("02 12 04 00 00 00 00 00")), invalid_zvx_error);
}
