/*
 * Checks the binary and ZVXML forms of ZVXGeometry and ZVXConstraint, including what is left out
 * when a value is at its default. Most tests either set members and compare the exact output, or
 * read hand-made records and check the members. RuntimeErrorOf turns a failed read into its
 * message so that bad records can be compared in one line. Hex strings use bars to separate
 * records, and ToHex on both sides gives them one spelling.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "HexBytes.h"
#include "ZVXGeometry.h"

using exchangekit::ReadAttributes;
using exchangekit::ReadXMLAttributes;
using testkit::BinaryAttributes;
using testkit::XMLAttributes;

namespace {

using Geometry = exchangekit::Fixture;

// Discards the object and returns only the message. Text that no expected message equals stands
// for a read that succeeded, and exceptions not derived from std::runtime_error pass through and
// fail the test.
std::string RuntimeErrorOf(const std::string& records)
{
    try {
        ReadAttributes<ZVXGeometry>(records);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST_F(Geometry, NewObjectsWriteOnlyTheBoundsOfAConstraint)
{
    const ZVXGeometry geometry(0);
    EXPECT_EQ(BinaryAttributes(geometry), "");
    EXPECT_EQ(XMLAttributes(geometry), "");

    // A constraint writes both limits even at 0.0, unlike the real value of a geometry, which is
    // left out when it is zero.
    const ZVXConstraint constraint(0);
    EXPECT_EQ(ToHex(BinaryAttributes(constraint)),
              ToHex(Hex("84 0B 08 00 00 00 00 00 00 00 00 00 | 85 0B 08 00 00 00 00 00 00 00 00 00")));
    EXPECT_EQ(XMLAttributes(constraint), " ConstraintMin=\"0\"\n ConstraintMax=\"0\"\n");
}

TEST_F(Geometry, BinaryForms)
{
    ZVXGeometry g(5);
    g.GeometricFeature = kZVXGeometricFeature_PlaneFromPoints;
    g.RelationValue = 2.5;
    g.PointIsDirected = true;
    g.BasisObjects = {5, 7};
    // 2.5 is the double 0x4004000000000000, so its little-endian bytes end in 04 40. The true flag
    // is a record of length 0, and the basis objects come last although their tag 0x0B82 is lower
    // than 0x0B88.
    EXPECT_EQ(ToHex(BinaryAttributes(g)),
              ToHex(Hex("80 0B 01 00 05 | 81 0B 08 00 00 00 00 00 00 00 04 40"
                        "| 88 0B 00 00 | 82 0B 08 00 05 00 00 00 07 00 00 00")));
    g.RelationValue = 0.0;
    EXPECT_EQ(BinaryAttributes(g).find(Hex("81 0B")), std::string::npos);
    // A NaN is not 0.0, so it is written.
    g.RelationValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(BinaryAttributes(g).find(Hex("81 0B 08 00")), std::string::npos);
}

TEST_F(Geometry, XMLForms)
{
    ZVXConstraint c(0);
    c.ConstraintType = kZVXConstraintType_ExclusionSphere;
    c.ConstraintMin = 1.5;
    c.ConstraintMax = 3;
    c.IgnoreUnconnectedAtoms = true;
    c.DihedralIsChiral = true;
    c.BasisObjects = {5, 7};
    EXPECT_EQ(XMLAttributes(c),
              " ConstraintType=\"ExclusionSphere\"\n ConstraintMin=\"1.5\"\n"
              " ConstraintMax=\"3\"\n IgnoreUnconnectedAtoms=\"yes\"\n"
              " DihedralIsChiral=\"yes\"\n BasisObjects=\" 5 7\"\n");

    // The ID list is read up to the first word that is not a number, so 9 is lost after x, and
    // 99999999999 is held at the largest 32-bit value. An unknown feature name and a bad real fall
    // back to their defaults without an error.
    const auto read = ReadXMLAttributes<ZVXGeometry>("GeometricFeature=\"Plane\" BasisObjects=\" 5 -7 99999999999 x "
                                                     "9\" PointIsDirected=\"true\" RelationValue=\"abc\"");
    EXPECT_EQ(read->GeometricFeature, kZVXGeometricFeature_Undefined);
    EXPECT_EQ(read->BasisObjects, (std::vector<std::int32_t>{5, -7, 2147483647}));
    EXPECT_TRUE(read->PointIsDirected);
    EXPECT_EQ(read->RelationValue, 0.0);
    EXPECT_EQ(XMLAttributes(*read).find("GeometricFeature"), std::string::npos);

    // A value the table does not know is written under the default's name.
    ZVXGeometry g(0);
    // 42 differs from the default, so the attribute is written, unlike the real Undefined above.
    g.GeometricFeature = static_cast<ZVXGeometricFeature>(42);
    EXPECT_EQ(XMLAttributes(g), " GeometricFeature=\"Undefined\"\n");
}

TEST_F(Geometry, BinaryFlagsAndIntegersOfAnyWidth)
{
    // Presence alone means true: an empty record sets the flag and only a zero value clears it. In
    // 00 01 the second byte makes it true.
    EXPECT_FALSE(ReadAttributes<ZVXGeometry>(Hex("88 0B 01 00 00"))->PointIsDirected);
    EXPECT_TRUE(ReadAttributes<ZVXGeometry>(Hex("88 0B 00 00"))->PointIsDirected);
    EXPECT_TRUE(ReadAttributes<ZVXGeometry>(Hex("88 0B 02 00 00 01"))->PointIsDirected);
    EXPECT_EQ(ReadAttributes<ZVXGeometry>(Hex("80 0B 04 00 08 00 00 00"))->GeometricFeature,
              kZVXGeometricFeature_NormalFromPointPlane);
    EXPECT_EQ(ReadAttributes<ZVXConstraint>(Hex("83 0B 02 00 02 00"))->ConstraintType, kZVXConstraintType_Angle);
}

TEST_F(Geometry, MalformedBinary)
{
    // Ten bytes is not a whole number of four-byte IDs.
    EXPECT_EQ(RuntimeErrorOf(Hex("82 0B 0A 00 01 00 00 00 02 00 00 00 03 00")), "Bad basis objects attribute");
    // FF FF FF FF is -1, which the binary reader refuses, although the XML reader above accepts
    // -7.
    EXPECT_EQ(RuntimeErrorOf(Hex("82 0B 08 00 01 00 00 00 FF FF FF FF")), "Illegal obj# in basis objects list");
    // A real shorter than 8 bytes names the object and the attribute.
    try {
        ReadAttributes<ZVXConstraint>(Hex("84 0B 04 00 00 00 00 00"));
        FAIL() << "no error";
    } catch (const invalid_zvx_error& e) {
        EXPECT_EQ(e.ObjectID(), 5);
        EXPECT_EQ(e.ObjectTag(), kZVXObj_Constraint);
        EXPECT_EQ(e.AttributeTag(), kZVXProp_ConstraintMin);
    }
    // A longer one takes its 8 bytes, and the next attribute still reads.
    const auto c = ReadAttributes<ZVXConstraint>(Hex("85 0B 0A 00 00 00 00 00 00 00 04 40 FF FF | 86 0B 00 00"));
    EXPECT_EQ(c->ConstraintMax, 2.5);
    EXPECT_TRUE(c->IgnoreUnconnectedAtoms);
}

TEST_F(Geometry, RoundTrips)
{
    ZVXGeometry g(5);
    g.GeometricFeature = kZVXGeometricFeature_PointFromPointPointPercentage;
    g.RelationValue = 37.25;
    g.PointIsDirected = true;
    // Unsorted IDs show that their order is kept.
    g.BasisObjects = {3, 1, 2};
    g.position2D.Set({65536, 131072});
    exchangekit::ExpectRoundTrips(g);

    ZVXConstraint c(6);
    c.ConstraintType = kZVXConstraintType_Distance;
    c.ConstraintMin = -0.125;
    c.ConstraintMax = 4.75;
    c.DihedralIsChiral = true;
    c.BasisObjects = {8, 9};
    exchangekit::ExpectRoundTrips(c);
}

TEST_F(Geometry, LongIdListsTakeTheLengthEscape)
{
    ZVXGeometry g(5);
    // 20000 IDs of four bytes are 80000 bytes, or 0x13880, too many for a two-byte length.
    g.BasisObjects.assign(20000, 3);
    const std::string bytes = BinaryAttributes(g);
    EXPECT_EQ(ToHex(bytes.substr(0, 8)), "82 0B FF FF 80 38 01 00");
    EXPECT_EQ(ReadAttributes<ZVXGeometry>(bytes)->BasisObjects, g.BasisObjects);
}
