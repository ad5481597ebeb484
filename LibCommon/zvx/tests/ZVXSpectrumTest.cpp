#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "HexBytes.h"
#include "ZVXSpectrum.h"

using exchangekit::ReadAttributes;
using testkit::BinaryAttributes;
using testkit::XMLAttributes;

namespace {

using Spectrum = exchangekit::Fixture;

// The content of a spectrum's element, between its start and end tags.
std::string Content(const ZVXSpectrum& s)
{
    const std::string xml = testkit::WriteXML(s);
    const std::size_t start = xml.find("\n>") + 2;
    return xml.substr(start, xml.size() - start - std::strlen("</spectrum>"));
}

std::string DoubleBytes(std::vector<double> values)
{
    std::string bytes(8 * values.size(), '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A binary data-points record.
std::string PointsRecord(std::vector<double> values)
{
    const std::string bytes = DoubleBytes(values);
    return Hex("86 0A") + static_cast<char>(bytes.size()) + static_cast<char>(bytes.size() >> 8) + bytes;
}

ZVXSpectrum WithPoints(std::vector<double> points, double yLow, double yScale)
{
    ZVXSpectrum s(0);
    s.DataPoints = std::move(points);
    s.YLow = yLow;
    s.YScale = yScale;
    return s;
}

}  // namespace

TEST_F(Spectrum, PlainContentHasEightValuesALine)
{
    std::vector<double> points;
    for (int i = 0; i < 20; ++i)
        points.push_back(1.5 + i);
    const ZVXSpectrum s = WithPoints(points, 1.0, 0.0);
    EXPECT_EQ(Content(s),
              "\n0.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5"
              "\n8.5 9.5 10.5 11.5 12.5 13.5 14.5 15.5"
              "\n16.5 17.5 18.5 19.5");
    // YScale 1 is written plainly too.
    EXPECT_EQ(Content(WithPoints({4, 5}, 1.0, 1.0)), "\n3 4");
}

TEST_F(Spectrum, ScaledContentHasSixteenWholeNumbersALine)
{
    std::vector<double> points;
    for (int i = 0; i < 20; ++i)
        points.push_back(100 + 2.5 * i);
    EXPECT_EQ(Content(WithPoints(points, 100, 2.5)), "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n16 17 18 19\n");
    EXPECT_EQ(Content(WithPoints({105, 101.2, 98.8}, 100, 2.5)), "2 0 0\n");
    // No points: the element still has its end tag.
    EXPECT_EQ(Content(WithPoints({}, 0, 2.5)), "");
}

TEST_F(Spectrum, ScaledContentDoesNotOverflowOnHugeValues)
{
    const ZVXSpectrum s = WithPoints({1e30, -3e250, 0}, 0, 1e-10);
    const std::string content = Content(s);
    EXPECT_EQ(content.find('e'), std::string::npos) << content;
    const auto read = testkit::ReadXML<ZVXSpectrum>(testkit::WriteXML(s));
    ASSERT_EQ(read->DataPoints.size(), 3u);
    EXPECT_DOUBLE_EQ(read->DataPoints[0], 1e30);
    EXPECT_DOUBLE_EQ(read->DataPoints[1], -3e250);
    EXPECT_EQ(read->DataPoints[2], 0);
}

TEST_F(Spectrum, BinaryPointsWithoutYScaleKeepNone)
{
    // No scale is made up from the points: the spectrum keeps none through both forms, and its
    // points keep their own digits in ZVXML.
    const auto s = ReadAttributes<ZVXSpectrum>(PointsRecord({3, 7, 5.25}));
    EXPECT_EQ(s->DataPoints, (std::vector<double>{3, 7, 5.25}));
    EXPECT_EQ(s->YLow, 0);
    EXPECT_EQ(s->YScale, 0);
    EXPECT_EQ(Content(*s), "\n3 7 5.25");
    const auto back = testkit::ReadXML<ZVXSpectrum>(testkit::WriteXML(*s));
    EXPECT_EQ(back->DataPoints, (std::vector<double>{3, 7, 5.25}));
    EXPECT_EQ(back->YScale, 0);
    const auto binaryAgain = ReadAttributes<ZVXSpectrum>(BinaryAttributes(*back));
    EXPECT_EQ(binaryAgain->YScale, 0);
    EXPECT_EQ(testkit::WriteXML(*binaryAgain), testkit::WriteXML(*s));
}

TEST_F(Spectrum, BinaryPointsKeepAYScaleStoredBeforeThem)
{
    const std::string yLowAndScale = Hex("88 0A 08 00") + DoubleBytes({2}) + Hex("89 0A 08 00") + DoubleBytes({0.5});
    const auto s = ReadAttributes<ZVXSpectrum>(yLowAndScale + PointsRecord({3, 7}));
    EXPECT_EQ(s->YLow, 2);
    EXPECT_EQ(s->YScale, 0.5);
    // No points replace the points and leave YLow and YScale alone.
    const auto none = ReadAttributes<ZVXSpectrum>(yLowAndScale + PointsRecord({3, 7}) + Hex("86 0A 00 00"));
    EXPECT_TRUE(none->DataPoints.empty());
    EXPECT_EQ(none->YLow, 2);
    EXPECT_EQ(none->YScale, 0.5);
    // Bytes after the last whole point are dropped.
    const auto odd = ReadAttributes<ZVXSpectrum>(Hex("86 0A 0C 00") + DoubleBytes({1.25}) + Hex("AA BB CC DD"));
    EXPECT_EQ(odd->DataPoints, (std::vector<double>{1.25}));
}

TEST_F(Spectrum, AttributeForms)
{
    ZVXSpectrum s(0);
    EXPECT_EQ(ToHex(BinaryAttributes(s)),
              ToHex(Hex("80 0A 08 00") + DoubleBytes({0}) + Hex("81 0A 08 00") + DoubleBytes({0})));
    EXPECT_EQ(XMLAttributes(s),
              " XSpacing=\"0\"\n XLow=\"0\"\n XType=\"Unknown\"\n YType=\"Unknown\"\n"
              " Class=\"Unknown\"\n");

    s.XSpacing = 0.123456789;
    s.XLow = 4000.5;
    s.XType = kZVXSpectrumXType_PartsPerMillion;
    s.YType = kZVXSpectrumYType_ArbitraryUnits;
    s.Class = kZVXSpectrumClass_NMR;
    s.XAxisLabel = ZVXString("ppm");
    s.XAxisLabel.Styles().push_back(ZVXStyle{0, 3, 1, 200, 4});
    s.YLow = -1.5;
    s.YScale = 0.25;
    EXPECT_EQ(XMLAttributes(s),
              " XSpacing=\"0.12345679\"\n XLow=\"4000.5\"\n XType=\"PartsPerMillion\"\n"
              " YType=\"ArbitraryUnits\"\n Class=\"NMR\"\n XAxisLabel=\"ppm\"\n"
              " YLow=\"-1.5\"\n YScale=\"0.25\"\n");
    EXPECT_EQ(ToHex(BinaryAttributes(s).substr(24)),
              ToHex(Hex("82 0A 02 00 05 00 | 83 0A 02 00 05 00 | 87 0A 02 00 06 00"
                        "| 84 0A 0F 00 01 00 00 00 03 00 01 00 C8 00 04 00 70 70 6D") +
                    Hex("88 0A 08 00") + DoubleBytes({-1.5}) + Hex("89 0A 08 00") + DoubleBytes({0.25})));

    // Styles travel in binary only.
    EXPECT_EQ(ReadAttributes<ZVXSpectrum>(BinaryAttributes(s))->XAxisLabel, s.XAxisLabel);
    EXPECT_TRUE(testkit::ReadXML<ZVXSpectrum>(testkit::WriteXML(s))->XAxisLabel.Styles().empty());

    // A name the tables do not know reads as Unknown.
    EXPECT_EQ(exchangekit::ReadXMLAttributes<ZVXSpectrum>("XType=\"ppm\"")->XType, kZVXSpectrumXType_Unknown);
}

TEST_F(Spectrum, ContentCutBetweenPiecesReadsWhole)
{
    ZVXSpectrum s(0);
    s.XMLStoreCharacterData("\n1 2 12");
    s.XMLStoreCharacterData("34 5");
    s.FinishReading();
    EXPECT_EQ(s.DataPoints, (std::vector<double>{1, 2, 1234, 5}));

    // Text that is not a number ends its part only.
    ZVXSpectrum t(0);
    t.XMLStoreCharacterData("1 x 2 3");
    t.XMLStoreCharacterData(" 4 5");
    t.FinishReading();
    EXPECT_EQ(t.DataPoints, (std::vector<double>{1, 3, 4, 5}));

    // An attribute drops what is pending.
    ZVXSpectrum u(0);
    u.XMLStoreCharacterData("1 2");
    u.XMLStoreAttribute(kZVXProp_Spectrum_XLow, "3");
    u.FinishReading();
    EXPECT_EQ(u.DataPoints, (std::vector<double>{1}));
}

TEST_F(Spectrum, ScaledContentIsReadWithYScaleAndYLow)
{
    const auto s = testkit::ReadXML<ZVXSpectrum>("<spectrum YLow=\"10\" YScale=\"0.5\">4 6\n8</spectrum>");
    EXPECT_EQ(s->DataPoints, (std::vector<double>{12, 13, 14}));
}

TEST_F(Spectrum, MalformedBinary)
{
    EXPECT_THROW(ReadAttributes<ZVXSpectrum>(Hex("82 0A 01 00 05")), invalid_zvx_error);
    EXPECT_THROW(ReadAttributes<ZVXSpectrum>(Hex("80 0A 04 00 00 00 00 00")), invalid_zvx_error);
    // A longer enumeration takes its two bytes.
    EXPECT_EQ(ReadAttributes<ZVXSpectrum>(Hex("87 0A 04 00 02 00 FF FF"))->Class, kZVXSpectrumClass_Infrared);
}

TEST_F(Spectrum, RoundTrips)
{
    ZVXSpectrum s(8);
    s.XSpacing = 0.5;
    s.XLow = 400;
    s.XType = kZVXSpectrumXType_Wavenumbers;
    s.Class = kZVXSpectrumClass_Infrared;
    s.YAxisLabel = ZVXString("%T");
    s.YAxisLabel.Styles().push_back(ZVXStyle{0, 3, 1, 200, 4});
    for (int i = 0; i < 40; ++i)
        s.DataPoints.push_back(50 + (i % 7) * 3.25);
    s.YLow = 50;
    s.YScale = 0.25;
    s.position2D.Set({65536, 65536});
    s.PropertyRepresented({3, 0x0A80});  // not content of a spectrum
    exchangekit::ExpectRoundTrips(s);
    EXPECT_EQ(testkit::WriteXML(s).find("represent"), std::string::npos);
}
