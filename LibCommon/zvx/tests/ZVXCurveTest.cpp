/*
 * Checks how curves are written to and read from binary attribute records and ZVXML attributes.
 * The tests set fields on a curve and compare the exact bytes and text, or wrap a fragment in a
 * curve record or element, read it and look at the fields. Point lists get the closest look, since
 * their binary form carries a 16-bit count while their text form tolerates partial input.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShapeTestKit.h"

using shapekit::ShapeTest;

namespace {

class Curve : public ShapeTest { };

// The hex holds attribute records alone; Record adds the curve tag and id. Bars and spaces only
// group the bytes.
std::unique_ptr<ZVXCurve> ReadRecords(const std::string& attributesHex, std::int32_t id = 5)
{
    return shapekit::ReadBinary<ZVXCurve>(shapekit::Record(kZVXObj_Curve, id, attributesHex));
}

std::unique_ptr<ZVXCurve> ReadXMLAttributes(const std::string& attributes)
{
    return shapekit::ReadXML<ZVXCurve>("<curve " + attributes + "/>");
}

std::vector<ZVXPoint2D> Points2D(std::string_view text)
{
    std::vector<ZVXPoint2D> points;
    ZVXAppendPoints(text, points);
    return points;
}

std::vector<ZVXPoint3D> Points3D(std::string_view text)
{
    std::vector<ZVXPoint3D> points;
    ZVXAppendPoints(text, points);
    return points;
}

}  // namespace

TEST_F(Curve, NewCurveWritesNothingOfItsOwn)
{
    ZVXCurve c(5);
    // The tag 0x8008, the id 5 in four bytes and a two-byte end marker, with no attribute between
    // them.
    EXPECT_EQ(ToHex(testkit::WriteBinary(c)), "08 80 05 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(c), "<curve\n id=\"5\"\n/>");
}

TEST_F(Curve, AttributesAsWrittenInBothForms)
{
    struct Case {
        const char* what;
        std::function<void(ZVXCurve&)> set;
        const char* bytes;
        const char* xml;
    };
    const Case cases[] = {
        {"head None is not written", [](ZVXCurve& c) { c.ArrowheadHead = kZVXArrowHeadPosition_None; }, "", ""},
        {"half head at the start", [](ZVXCurve& c) { c.ArrowheadTail = kZVXArrowHeadPosition_HalfLeft; },
         "36 0A 02 00 03 00", " ArrowheadTail=\"HalfLeft\"\n"},
        {"curve type", [](ZVXCurve& c) { c.CurveType = kZVXCurveType_Closed | kZVXCurveType_Doubled; },
         "08 0A 02 00 01 02", " CurveType=\"513\"\n"},
        {"closed is empty", [](ZVXCurve& c) { c.Closed = true; }, "39 0A 00 00", " Closed=\"yes\"\n"},
        {"spacing", [](ZVXCurve& c) { c.CurveSpacing = 200; }, "38 0A 02 00 C8 00", " CurveSpacing=\"200\"\n"},
        {"points y then x",
         [](ZVXCurve& c) {
             // Coordinates are 16.16 fixed point: 655360 is 10 and 360448 is 5.5. The value takes
             // 2 + 2 * 8 = 18 bytes (12 00), and y comes first, so 00 80 05 00 (5.5) precedes 00
             // 00 0A 00 (10).
             c.CurvePoints = {{0, 0}, {655360, 360448}};
         },
         "23 0A 12 00 02 00 | 00 00 00 00 00 00 00 00 | 00 80 05 00 00 00 0A 00", " CurvePoints=\"0 0 10 5.50\"\n"},
        {"3D points x, y, z",
         [](ZVXCurve& c) {
             c.CurvePoints3D = {{65536, -65536, 32768}};
         },
         "2E 0A 0E 00 01 00 | 00 00 01 00 00 00 FF FF 00 80 00 00", " CurvePoints3D=\"1 -1 0.50\"\n"},
        {"binary and ZVXML orders differ",
         [](ZVXCurve& c) {
             // The binary records go 0x0A08, 0x0A2F, 0x0A35, while the text puts ArrowheadHead
             // before ArrowheadType.
             c.CurveType = 8;
             c.ArrowheadType = kZVXArrowHeadType_Solid;
             c.ArrowheadHead = kZVXArrowHeadPosition_Full;
         },
         "08 0A 02 00 08 00 | 2F 0A 02 00 01 00 | 35 0A 02 00 02 00",
         " CurveType=\"8\"\n ArrowheadHead=\"Full\"\n ArrowheadType=\"Solid\"\n"},
    };
    for (const Case& c : cases) {
        // Id 0 adds no id attribute, so the expected text holds only what the case set.
        ZVXCurve curve(0);
        c.set(curve);
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(curve)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(curve), c.xml) << c.what;
        shapekit::ExpectRoundTrips(curve, c.what);
    }
}

TEST_F(Curve, BinaryPointLists)
{
    auto two = ReadRecords("23 0A 12 00 02 00 | 01 00 00 00 02 00 00 00 | 03 00 00 00 04 00 00 00");
    EXPECT_EQ(two->CurvePoints, (std::vector<ZVXPoint2D>{{2, 1}, {4, 3}}));

    // A second list is appended to the first.
    auto both = ReadRecords("23 0A 0A 00 01 00 01 00 00 00 02 00 00 00 | 23 0A 0A 00 01 00 05 00 00 00 06 00 00 00");
    EXPECT_EQ(both->CurvePoints, (std::vector<ZVXPoint2D>{{2, 1}, {6, 5}}));

    // A count of 0 in a 2-byte value is well formed and gives an empty list, not an error.
    auto empty = ReadRecords("23 0A 02 00 00 00 | 2E 0A 02 00 00 00");
    EXPECT_TRUE(empty->CurvePoints.empty());
    EXPECT_TRUE(empty->CurvePoints3D.empty());

    // A list longer than a 16-bit length takes the length escape.
    ZVXCurve many(0);
    many.CurvePoints3D.assign(ZVXCurve::kMaxBinaryPoints, ZVXPoint3D{1, 2, 3});
    const std::string bytes = testkit::BinaryAttributes(many);
    // FF FF in the length field announces a 32-bit length: 0x000BFFF6 is 786422, the 2-byte count
    // plus 65535 points of 12 bytes.
    EXPECT_EQ(ToHex(bytes.substr(0, 10)), "2E 0A FF FF F6 FF 0B 00 FF FF");
    EXPECT_EQ(ReadRecords(ToHex(bytes))->CurvePoints3D.size(), ZVXCurve::kMaxBinaryPoints);
}

TEST_F(Curve, MalformedBinaryValues)
{
    // The length must match the count exactly: two 2D points need 2 + 16 = 18 bytes, so both 17
    // and 19 are refused.
    const shapekit::ReadErrorCase cases[] = {
        {"length 17 for two points", "23 0A 11 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Incorrect size for Curve_Points"},
        {"length 19 for two points", "23 0A 13 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Incorrect size for Curve_Points"},
        {"no count", "23 0A 01 00 00", "Incorrect size for Curve_Points"},
        {"3D length 18 for one point", "2E 0A 12 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Incorrect size for Curve_Points3D"},
        {"3D count beyond the value", "2E 0A 02 00 FF FF", "Incorrect size for Curve_Points3D"},
        {"type of 3 bytes", "08 0A 03 00 00 00 00", "Invalid integer size"},
    };
    shapekit::ExpectReadErrors<ZVXCurve>(cases, 7);
}

TEST_F(Curve, TooManyPointsAreRefusedOnWriting)
{
    ZVXCurve c(0);
    // One point more than a 16-bit count can state; the writer throws instead of storing a wrapped
    // count.
    c.CurvePoints.assign(ZVXCurve::kMaxBinaryPoints + 1, ZVXPoint2D{});
    EXPECT_THROW(testkit::WriteBinary(c), std::runtime_error);
    // ZVXML has no count to overflow.
    EXPECT_EQ(ReadXMLAttributes(testkit::XMLAttributes(c))->CurvePoints.size(), ZVXCurve::kMaxBinaryPoints + 1);
}

TEST_F(Curve, PointListTexts)
{
    struct Case {
        const char* text;
        std::vector<ZVXPoint2D> points;
    };
    // Parsing stops at the first thing that is not a number and keeps complete points only, so "0
    // 0 10" gives one point. Scaling truncates: 0.00001 * 65536 is about 0.66 and becomes 0.
    // Values out of range are clamped to the 32-bit limits, even 1e400, which no double can hold.
    const Case cases[] = {
        {"0 0 10 5.5", {{0, 0}, {655360, 360448}}},
        {"0 0 10 5.5 ", {{0, 0}, {655360, 360448}}},
        {"0 0 10", {{0, 0}}},
        {"", {}},
        {"\t1\n-2  +3 4", {{65536, -131072}, {196608, 262144}}},
        {"1 2 x 3 4", {{65536, 131072}}},
        {"1 2 3abc 4", {{65536, 131072}}},
        {"0.00001 -0.00001", {{0, 0}}},
        {"1e300 -1e400", {{INT32_MAX, INT32_MIN}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Points2D(c.text), c.points) << '"' << c.text << '"';
    EXPECT_EQ(Points3D("1 2 3 4 5"), (std::vector<ZVXPoint3D>{{65536, 131072, 196608}}));

    // Reading appends.
    std::vector<ZVXPoint2D> points{{7, 7}};
    ZVXAppendPoints("1 1", points);
    EXPECT_EQ(points, (std::vector<ZVXPoint2D>{{7, 7}, {65536, 65536}}));
}

TEST_F(Curve, SettingsAsRead)
{
    // Closed depends on the record being there: a value byte of 0 still reads as true. The 16-bit
    // FF FF is sign-extended, giving CurveType -1.
    auto binary = ReadRecords("35 0A 02 00 01 00 | 39 0A 01 00 00 | 08 0A 02 00 FF FF");
    EXPECT_EQ(binary->ArrowheadHead, kZVXArrowHeadPosition_None);
    EXPECT_TRUE(binary->Closed);
    EXPECT_EQ(binary->CurveType, -1);
    // TRUE in capitals does not switch Closed on; the writer uses yes. The arrowhead name Bold
    // reads as Solid.
    auto xml = ReadXMLAttributes("Closed=\"TRUE\" ArrowheadType=\"Bold\" CurvePoints3D=\"1 2 3\"");
    EXPECT_FALSE(xml->Closed);
    EXPECT_EQ(xml->ArrowheadType, kZVXArrowHeadType_Solid);
    EXPECT_EQ(xml->CurvePoints3D, (std::vector<ZVXPoint3D>{{65536, 131072, 196608}}));
}

TEST_F(Curve, EveryFieldRoundTripsAndClonesDeeply)
{
    ZVXCurve c(40);
    c.CurveType = kZVXCurveType_Dashed;
    c.ArrowheadType = kZVXArrowHeadType_Hollow;
    c.ArrowheadHead = kZVXArrowHeadPosition_Full;
    c.ArrowheadTail = kZVXArrowHeadPosition_HalfRight;
    c.HeadSize = 900;
    c.ArrowheadCenterSize = 800;
    c.ArrowheadWidth = 300;
    c.CurveSpacing = 150;
    c.FadePercent = 10;
    c.Closed = true;
    c.CurvePoints = {{0, 0}, {65536, 32768}, {-65536, 131072}};
    c.CurvePoints3D = {{0, 0, 65536}};
    c.AddChild(std::make_unique<ZVXText>(41, "c"));
    shapekit::ExpectRoundTrips(c, "every field");
    const std::string xml = testkit::WriteXML(c);
    EXPECT_EQ(testkit::WriteXML(*shapekit::ReadXML<ZVXCurve>(xml)), xml);

    std::unique_ptr<ZVXObject> clone(c.Clone());
    // Taken before the original loses its points and its child, so a clone that shared either
    // would no longer match.
    const std::string before = testkit::WriteBinary(*clone);
    c.CurvePoints.clear();
    c.DeleteChild(c.Children().begin()->second);
    EXPECT_EQ(testkit::WriteBinary(*clone), before);
}
