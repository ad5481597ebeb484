/*
 * Pins the exact bytes and XML that plasmid maps, regions and markers write, and how loose input
 * reads back. The writing tests set fields on an object, compare its binary attributes as hex and
 * its XML attributes as text, then hand it to a round-trip check. The reading tests go the other
 * way, from hand-written records or attribute text to field values. The last test nests markers in
 * regions in a map and follows one name through XML and back. In the hex, a record is a two-byte
 * tag, a two-byte length and the payload, low byte first.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "BioObjectTestKit.h"

using biokit::BioTest;

namespace {

class Plasmid : public BioTest { };

}  // namespace

TEST_F(Plasmid, MapWritesItsValuesAlwaysAndFirst)
{
    // Both counts are written although they are zero, but no Z record appears until zOrder is set
    // below.
    ZVXPlasmidMap map(5);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(map)), "00 13 04 00 00 00 00 00 07 13 04 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(map), "<plasmidmap\n id=\"5\"\n NumberBasePairs=\"0\"\n RingRadius=\"0\"\n/>");

    map.SetID(0);
    map.NumberBasePairs = 5000;
    // The scaled integer goes out raw in both forms: 60 * 65536 is 0x003C0000, bytes 00 00 3C 00,
    // and 3932160 in XML.
    map.RingRadius = 60 * 65536;
    map.zOrder.Set(2);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(map)),
              ToHex(Hex("00 13 04 00 88 13 00 00 | 07 13 04 00 00 00 3C 00 | 0A 00 02 00 02 00")));
    EXPECT_EQ(testkit::XMLAttributes(map), " NumberBasePairs=\"5000\"\n RingRadius=\"3932160\"\n Z=\"2\"\n");
    biokit::ExpectRoundTrips(map, "map");
}

TEST_F(Plasmid, MarkerWritesItsValuesBeforeTheObjectTags)
{
    ZVXPlasmidMarker marker(0);
    marker.MarkerOffset = 0x50000;
    // Negative angles are stored in two's complement, so -3 becomes FD FF FF FF.
    marker.MarkerAngle = -3;
    marker.Name = "EcoRI";
    // A plain tag with the same name supplies the expected tail, so this test fixes the order and
    // the marker's own records but not the format of an object tag.
    ZVXObjectTag tag(0);
    tag.Name = "EcoRI";
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(marker)),
              ToHex(Hex("02 13 04 00 00 00 05 00 | 03 13 04 00 FD FF FF FF") + testkit::BinaryAttributes(tag)));
    EXPECT_EQ(testkit::XMLAttributes(marker),
              " MarkerOffset=\"327680\"\n MarkerAngle=\"-3\"\n" + testkit::XMLAttributes(tag));
    EXPECT_EQ(testkit::WriteXML(marker).substr(0, 15), "<plasmidmarker\n");
    biokit::ExpectRoundTrips(marker, "marker");
}

TEST_F(Plasmid, RegionWritesItsValuesBeforeTheArrows)
{
    ZVXPlasmidRegion region(0);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(region)),
              ToHex(Hex("04 13 04 00 00 00 00 00 | 05 13 04 00 00 00 00 00 | 06 13 04 00 00 00 00 00")));
    // The two arrow attributes were missing from the bytes above and appear once set. They follow
    // the region's own three values, ArrowheadHead before NoGo, whatever the order of assignment.
    // Binary holds them as numbers, in two bytes and one byte, where XML uses names.
    region.RegionStart = 100;
    region.RegionEnd = 900;
    region.RegionOffset = 0x8000;
    region.NoGo = kZVXNoGoType_Cross;
    region.ArrowheadHead = kZVXArrowHeadPosition_Full;
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(region)),
              ToHex(Hex("04 13 04 00 64 00 00 00 | 05 13 04 00 84 03 00 00 | 06 13 04 00 00 80 00 00 | "
                        "35 0A 02 00 02 00 | 3B 0A 01 00 02")));
    EXPECT_EQ(testkit::XMLAttributes(region),
              " RegionStart=\"100\"\n RegionEnd=\"900\"\n RegionOffset=\"32768\"\n"
              " ArrowheadHead=\"Full\"\n NoGo=\"Cross\"\n");
    EXPECT_EQ(testkit::WriteXML(region).substr(0, 15), "<plasmidregion\n");
    biokit::ExpectRoundTrips(region, "region");
}

TEST_F(Plasmid, ValuesAsRead)
{
    // Integers are read in the width they declare; MarkerStart is kept as it stands.
    const auto map = biokit::ReadRecords<ZVXPlasmidMap>("00 13 02 00 E8 03 | 07 13 01 00 FF | 01 13 02 00 07 00");
    EXPECT_EQ(map->NumberBasePairs, 1000);
    // A one-byte FF reads as 255, not -1. Writing widens both integers to four bytes, while the
    // 0x1301 record keeps its two.
    EXPECT_EQ(map->RingRadius, 255);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(*map)),
              ToHex(Hex("00 13 04 00 E8 03 00 00 | 07 13 04 00 FF 00 00 00 | 01 13 02 00 07 00")));
    EXPECT_EQ(biokit::ReadError<ZVXPlasmidRegion>("04 13 03 00 01 02 03"), "Invalid integer size");

    // Text integers skip leading space and stop at the first character that does not fit, so "
    // 12abc" gives 12 and "abc" gives 0. Overflow clamps to the nearest limit.
    const auto region = biokit::ReadElement<ZVXPlasmidRegion>(
        "RegionStart=\" 12abc\" RegionEnd=\"abc\" RegionOffset=\"99999999999\" HeadSize=\"300\"");
    EXPECT_EQ(region->RegionStart, 12);
    EXPECT_EQ(region->RegionEnd, 0);
    EXPECT_EQ(region->RegionOffset, INT32_MAX);
    EXPECT_EQ(region->HeadSize, 300);

    const auto marker = biokit::ReadElement<ZVXPlasmidMarker>(
        "MarkerOffset=\"-5\" MarkerAngle=\"-99999999999\" TagType=\"Long\" Value=\"7\" MarkerStart=\"|x|0A\"");
    EXPECT_EQ(marker->MarkerOffset, -5);
    EXPECT_EQ(marker->MarkerAngle, INT32_MIN);
    // TagType decides which alternative the value holds; std::get throws if "7" was not stored as
    // a 32-bit integer.
    EXPECT_EQ(std::get<std::int32_t>(marker->Value()), 7);
    EXPECT_NE(marker->GetAttribute(ZVXDatumID(0x1301)), nullptr);
}

TEST_F(Plasmid, MapWithRegionsAndMarkersRoundTrips)
{
    ZVXPlasmidMap map(1);
    map.NumberBasePairs = 4361;
    map.RingRadius = 80 * 65536;
    for (std::int32_t i = 0; i < 2; ++i) {
        auto* region = map.AddChild(std::make_unique<ZVXPlasmidRegion>(10 + i));
        // The regions cover 0 to 50 and 100 to 150, so zero values take part in the round trip
        // too.
        region->RegionStart = 100 * i;
        region->RegionEnd = 100 * i + 50;
        region->ArrowheadType = kZVXArrowHeadType_Solid;
        auto* marker = region->AddChild(std::make_unique<ZVXPlasmidMarker>(20 + i));
        marker->Name = i == 0 ? "BamHI" : "HindIII";
        marker->MarkerAngle = 1000 * i;
    }
    biokit::ExpectRoundTrips(map, "plasmid map");
    const auto read = biokit::ReadXML<ZVXPlasmidMap>(testkit::WriteXML(map));
    const auto regions = read->ContainedObjects(kZVXObj_PlasmidRegion);
    // This has to stop the test on a mismatch, because begin() is dereferenced next.
    ASSERT_EQ(regions.size(), 2u);
    // The pointer refers to an object inside the tree that `read` holds. BamHI was set under the i
    // == 0 region, so that region must come first.
    const auto* marker = dynamic_cast<const ZVXPlasmidMarker*>(
        regions.begin()->second->ContainedObjects(kZVXObj_PlasmidMarker).begin()->second);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Name, "BamHI");
}
