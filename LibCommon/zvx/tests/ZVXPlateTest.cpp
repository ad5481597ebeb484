/*
 * Pins how TLC plates, gel plates, their spots, bands and band markers are written to binary and
 * XML, and how they react to odd or broken input. The writing tests are tables of cases: each one
 * changes a new object, and a shared helper compares both outputs and, unless the case opts out,
 * runs a round trip. Other tests fix the order of attributes between a class and its bases, the
 * reading of flags and numbers, and the errors for short records. The last test builds whole
 * plates with lanes and items and sends them through both formats.
 */
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "BioObjectTestKit.h"

using biokit::BioTest;

namespace {

class Plate : public BioTest { };

// Four records with tags 0x0209 to 0x020C, each with eight bytes for two coordinates. The trailing
// bar lets a case append further records directly, and the XML twin ends in a newline for the same
// reason.
const std::string kZeroCorners = "09 02 08 00 00 00 00 00 00 00 00 00 | 0A 02 08 00 00 00 00 00 00 00 00 00 | "
                                 "0B 02 08 00 00 00 00 00 00 00 00 00 | 0C 02 08 00 00 00 00 00 00 00 00 00 | ";
const std::string kZeroCornersXML = " TopLeft=\"0 0\"\n TopRight=\"0 0\"\n BottomRight=\"0 0\"\n BottomLeft=\"0 0\"\n";

// One row of a table: `set` changes a new T, then `bytes` (hex text, with bars between records)
// and `xml` are what its attributes must write. Rows that leave out the last field are
// round-tripped.
template <class T>
struct WriteCase {
    const char* what;
    std::function<void(T&)> set;
    std::string bytes;
    std::string xml;
    // False where reading gives the constructor's value in place of one that is not written.
    bool roundTrips = true;
};

// Builds a new object for each case, so nothing carries over between rows. The checks don't stop
// the test, so wrong bytes still let the XML and the round trip be examined, and `what` names the
// row that failed.
template <class T>
void ExpectWritten(const WriteCase<T>& c)
{
    T object(0);
    c.set(object);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(object)), ToHex(Hex(c.bytes))) << c.what;
    EXPECT_EQ(testkit::XMLAttributes(object), c.xml) << c.what;
    if (c.roundTrips)
        biokit::ExpectRoundTrips(object, c.what);
}

}  // namespace

TEST_F(Plate, TLCPlateAttributesAsWritten)
{
    // The sign decides whether a fraction is written: 0.0 and even 2.0 go out, -0.5 does not.
    // Rounding to eight digits touches the XML alone, where 0.123456789 becomes 0.12345679; the
    // binary record holds the eight bytes of the double.
    const WriteCase<ZVXTLCPlate> cases[] = {
        {"new plate: corners always, neither fraction", [](ZVXTLCPlate&) {}, kZeroCorners, kZeroCornersXML},
        {"fraction 0.0 is written", [](ZVXTLCPlate& p) { p.OriginFraction = 0.0; },
         "A0 0A 08 00 00 00 00 00 00 00 00 00 | " + kZeroCorners, " OriginFraction=\"0\"\n" + kZeroCornersXML},
        {"fractions keep 8 significant digits", [](ZVXTLCPlate& p) { p.SolventFrontFraction = 0.123456789; },
         "A1 0A 08 00 5F 63 39 37 DD 9A BF 3F | " + kZeroCorners,
         " SolventFrontFraction=\"0.12345679\"\n" + kZeroCornersXML},
        {"a fraction out of range stays", [](ZVXTLCPlate& p) { p.OriginFraction = 2.0; },
         "A0 0A 08 00 00 00 00 00 00 00 00 40 | " + kZeroCorners, " OriginFraction=\"2\"\n" + kZeroCornersXML},
        {"a negative fraction is not given", [](ZVXTLCPlate& p) { p.OriginFraction = -0.5; }, kZeroCorners,
         kZeroCornersXML},
        {"flags",
         [](ZVXTLCPlate& p) {
             // A flag that is set is a record of length zero, its presence being the value, and
             // "yes" in XML. The first three come before the corners, ShowBorders after them.
             p.ShowOrigin = true;
             p.ShowSolventFront = true;
             p.ShowSideTicks = true;
             p.ShowBorders = true;
         },
         "A2 0A 00 00 | A3 0A 00 00 | A5 0A 00 00 | " + kZeroCorners + "A4 0A 00 00",
         " ShowOrigin=\"yes\"\n ShowSolventFront=\"yes\"\n ShowSideTicks=\"yes\"\n" + kZeroCornersXML +
             " ShowBorders=\"yes\"\n"},
        {"transparent without the given mark", [](ZVXTLCPlate& p) { p.Transparent = true; }, kZeroCorners,
         kZeroCornersXML},
        {"transparent given",
         [](ZVXTLCPlate& p) {
             // Transparent needs both fields to be written. The row above sets the value without
             // the mark and gets the bare corners.
             p.Transparent = true;
             p.TransparentGiven = true;
         },
         kZeroCorners + "12 00 00 00", kZeroCornersXML + " Transparent=\"yes\"\n"},
        {"corners",
         [](ZVXTLCPlate& p) {
             // Binary stores the second coordinate first: {0x10000, 0x20000} gives 00 00 02 00,
             // then 00 00 01 00. XML keeps the member order and divides by 65536, so the same
             // point reads "1 2" and -0x8000 reads "-0.50".
             p.TopLeft = {0x10000, 0x20000};
             p.BottomRight = {-0x8000, 0};
         },
         "09 02 08 00 00 00 02 00 00 00 01 00 | 0A 02 08 00 00 00 00 00 00 00 00 00 | "
         "0B 02 08 00 00 00 00 00 00 80 FF FF | 0C 02 08 00 00 00 00 00 00 00 00 00",
         " TopLeft=\"1 2\"\n TopRight=\"0 0\"\n BottomRight=\"-0.50 0\"\n BottomLeft=\"0 0\"\n"},
    };
    for (const auto& c : cases)
        ExpectWritten(c);
}

TEST_F(Plate, SpotAndBandAttributesAsWritten)
{
    // Width and Height are written even at zero. There is no trailing bar here, as these records
    // close most of the rows below.
    const std::string zeroSize = "12 08 04 00 00 00 00 00 | 13 08 04 00 00 00 00 00";
    const std::string zeroSizeXML = " Width=\"0\"\n Height=\"0\"\n";
    const WriteCase<ZVXTLCSpot> spots[] = {
        // A new spot has no Rf (a negative one), so a spot read without one writes none back.
        {"new spot: no Rf, tail and size", [](ZVXTLCSpot&) {}, "B1 0A 04 00 00 00 00 00 | " + zeroSize,
         " Tail=\"0\"\n" + zeroSizeXML},
        {"Rf 0.0 is written", [](ZVXTLCSpot& s) { s.Value = 0.0; },
         "B0 0A 08 00 00 00 00 00 00 00 00 00 | B1 0A 04 00 00 00 00 00 | " + zeroSize,
         " Rf=\"0\"\n Tail=\"0\"\n" + zeroSizeXML},
        {"negative Rf is not written", [](ZVXTLCSpot& s) { s.Value = -0.5; }, "B1 0A 04 00 00 00 00 00 | " + zeroSize,
         " Tail=\"0\"\n" + zeroSizeXML, false},
        {"Rf, shown, with tail, size and line style",
         [](ZVXTLCSpot& s) {
             // A spot writes Value and ShowValue under the names Rf and ShowRf, with tags 0x0AB0
             // and 0x0AB2. Its flag therefore differs from the band's ShowValue, which has tag
             // 0x0AB7.
             s.Value = 0.25;
             s.ShowValue = true;
             // Tail and Width stay raw integers in XML, unlike the corners: 0x18000 is written as
             // 98304, not 1.5.
             s.Tail = 0x18000;
             s.Width = 10 * 65536;
             // The line style is left out until it is set, then follows the size as a two-byte
             // record: 0x0282 is 82 02, or 642 in XML.
             s.CurveType = 0x0282;
         },
         "B0 0A 08 00 00 00 00 00 00 00 D0 3F | B2 0A 00 00 | B1 0A 04 00 00 80 01 00 | "
         "12 08 04 00 00 00 0A 00 | 13 08 04 00 00 00 00 00 | 08 0A 02 00 82 02",
         " Rf=\"0.25\"\n ShowRf=\"yes\"\n Tail=\"98304\"\n Width=\"655360\"\n Height=\"0\"\n CurveType=\"642\"\n"},
    };
    for (const auto& c : spots)
        ExpectWritten(c);

    const WriteCase<ZVXGEPBand> bands[] = {
        {"new band: value and size", [](ZVXGEPBand&) {}, "B8 0A 04 00 00 00 00 00 | " + zeroSize,
         " BandValue=\"0\"\n" + zeroSizeXML},
        {"shown value",
         [](ZVXGEPBand& b) {
             // BandValue is a four-byte integer, so 1500, or 0x05DC, gives DC 05 00 00. It is
             // separate from the item's Value, which is a double.
             b.BandValue = 1500;
             b.ShowValue = true;
             b.Value = 3.0;  // a band writes no item value
         },
         "B8 0A 04 00 DC 05 00 00 | B7 0A 00 00 | " + zeroSize,
         " BandValue=\"1500\"\n ShowValue=\"yes\"\n" + zeroSizeXML},
    };
    for (const auto& c : bands)
        ExpectWritten(c);
}

TEST_F(Plate, GelPlateAttributesAsWritten)
{
    const WriteCase<ZVXGEPPlate> cases[] = {
        {"new plate: corners only", [](ZVXGEPPlate&) {}, kZeroCorners, kZeroCornersXML},
        {"equal range ends write neither",
         [](ZVXGEPPlate& p) {
             // The two range ends are written as a pair, and just when the end is greater than the
             // start. So 3 to 3 and 7 to 2 leave no trace, while -1 to 5 writes both, with -1 as
             // FF FF FF FF.
             p.StartRange = 3;
             p.EndRange = 3;
         },
         kZeroCorners, kZeroCornersXML},
        {"range from -1 to 5",
         [](ZVXGEPPlate& p) {
             p.StartRange = -1;
             p.EndRange = 5;
         },
         kZeroCorners + "B5 0A 04 00 FF FF FF FF | B6 0A 04 00 05 00 00 00",
         kZeroCornersXML + " StartRange=\"-1\"\n EndRange=\"5\"\n"},
        {"reversed range stays unwritten",
         [](ZVXGEPPlate& p) {
             p.StartRange = 7;
             p.EndRange = 2;
         },
         kZeroCorners, kZeroCornersXML},
        {"axis width without the scale", [](ZVXGEPPlate& p) { p.AxisWidth = 2.5; }, kZeroCorners, kZeroCornersXML},
        {"scale with its axis width",
         [](ZVXGEPPlate& p) {
             // AxisWidth depends on ShowScale: the row above sets 2.5 alone and nothing is
             // written. With the flag, the width follows it as a double whose last bytes are 04
             // 40.
             p.ShowScale = true;
             p.AxisWidth = 2.5;
         },
         kZeroCorners + "B3 0A 00 00 | BA 0A 08 00 00 00 00 00 00 00 04 40",
         kZeroCornersXML + " ShowScale=\"yes\"\n AxisWidth=\"2.5\"\n"},
        {"unit and label angle",
         [](ZVXGEPPlate& p) {
             // Both are integers of four bytes, 45 being 2D 00 00 00; neither shows up for a new
             // plate.
             p.UnitID = 2;
             p.LabelsAngle = 45;
         },
         kZeroCorners + "B4 0A 04 00 02 00 00 00 | B9 0A 04 00 2D 00 00 00",
         kZeroCornersXML + " UnitID=\"2\"\n LabelsAngle=\"45\"\n"},
    };
    for (const auto& c : cases)
        ExpectWritten(c);
}

// The TLC plate and the items write their own attributes before their bases', the gel plate
// after.
TEST_F(Plate, OrderRelativeToTheBases)
{
    ZVXTLCPlate tlc(1);
    tlc.OriginFraction = 0.5;
    tlc.zOrder.Set(3);
    // The borders flag lands between the corners and the Z order, not with the fraction at the
    // front.
    tlc.ShowBorders = true;
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(tlc)),
              ToHex(Hex("A0 0A 08 00 00 00 00 00 00 00 E0 3F | " + kZeroCorners + "A4 0A 00 00 | 0A 00 02 00 03 00")));

    ZVXGEPPlate gel(0);
    gel.UnitID = 1;
    // Z comes before UnitID here, so moving the call to the base writer would change the bytes of
    // existing gel plates.
    gel.zOrder.Set(3);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(gel)),
              ToHex(Hex(kZeroCorners + "0A 00 02 00 03 00 | B4 0A 04 00 01 00 00 00")));
    EXPECT_EQ(testkit::XMLAttributes(gel), kZeroCornersXML + " Z=\"3\"\n UnitID=\"1\"\n");

    // For a band the order is its own value, the size shared with spots, then Z.
    ZVXGEPBand band(3);
    band.zOrder.Set(3);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(band)),
              ToHex(Hex("B8 0A 04 00 00 00 00 00 | 12 08 04 00 00 00 00 00 | 13 08 04 00 00 00 00 00 | "
                        "0A 00 02 00 03 00")));

    // Each kind of plate names the type of item that belongs on it.
    EXPECT_EQ(tlc.GetItemTypeID(), kZVXObj_TLCSpot);
    EXPECT_EQ(gel.GetItemTypeID(), kZVXObj_GEPBand);
}

TEST_F(Plate, BooleansAsRead)
{
    // A binary flag is set by its presence, whatever it holds.
    const auto binary = biokit::ReadRecords<ZVXTLCPlate>("12 00 01 00 00 | A2 0A 01 00 00");
    EXPECT_TRUE(binary->Transparent);
    EXPECT_TRUE(binary->TransparentGiven);
    EXPECT_TRUE(binary->ShowOrigin);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(*binary)), ToHex(Hex("A2 0A 00 00 | " + kZeroCorners + "12 00 00 00")));

    // An explicit "no" sets the given mark but leaves the value false, and such a plate writes no
    // Transparent attribute.
    const auto no = biokit::ReadElement<ZVXTLCPlate>("Transparent=\"no\"");
    EXPECT_FALSE(no->Transparent);
    EXPECT_TRUE(no->TransparentGiven);
    EXPECT_EQ(testkit::XMLAttributes(*no), kZeroCornersXML);

    struct Case {
        const char* text;
        bool value;
    };
    // In XML just the lower-case "yes" and "true" count as set; "1", other capitals and empty text
    // read as false. Three attributes from different classes run through the list to show that
    // they share the rule.
    for (const Case& c : {Case{"yes", true}, Case{"true", true}, Case{"Yes", false}, Case{"1", false},
                          Case{"TRUE", false}, Case{"", false}}) {
        const std::string attribute = std::string("=\"") + c.text + "\"";
        EXPECT_EQ(biokit::ReadElement<ZVXTLCPlate>("Transparent" + attribute)->Transparent, c.value) << c.text;
        EXPECT_EQ(biokit::ReadElement<ZVXGEPPlate>("ShowScale" + attribute)->ShowScale, c.value) << c.text;
        EXPECT_EQ(biokit::ReadElement<ZVXTLCSpot>("ShowRf" + attribute)->ShowValue, c.value) << c.text;
    }
}

TEST_F(Plate, ValuesAsRead)
{
    // These integers accept other widths than they are written in: Tail and Width come from two
    // bytes. CurveType arrives as four bytes, 0x00010080, and keeps the low 16 bits, 0x0080.
    const auto spot = biokit::ReadRecords<ZVXTLCSpot>("B0 0A 08 00 00 00 00 00 00 00 D0 3F | B1 0A 02 00 05 00 | "
                                                      "12 08 02 00 0A 00 | 08 0A 04 00 80 00 01 00");
    EXPECT_EQ(spot->Value, 0.25);
    EXPECT_EQ(spot->Tail, 5);
    EXPECT_EQ(spot->Width, 10);
    EXPECT_EQ(spot->CurveType, 0x0080);

    // Text coordinates are scaled by 65536, so "1.5 -2" becomes 0x18000 and -0x20000. Integers
    // stop at the first character that does not fit, clamp on overflow and fall back to 0 without
    // digits; the axis width also takes an exponent.
    const auto gel = biokit::ReadElement<ZVXGEPPlate>(
        "TopRight=\"1.5 -2\" UnitID=\" 3px\" StartRange=\"-1\" EndRange=\"99999999999\" AxisWidth=\"1e-3\" "
        "LabelsAngle=\"x\"");
    EXPECT_EQ(gel->TopRight, (ZVXPoint2D{0x18000, -0x20000}));
    EXPECT_EQ(gel->UnitID, 3);
    EXPECT_EQ(gel->StartRange, -1);
    EXPECT_EQ(gel->EndRange, INT32_MAX);
    EXPECT_EQ(gel->AxisWidth, 1e-3);
    EXPECT_EQ(gel->LabelsAngle, 0);

    // 0.30000001 has eight significant digits, so it survives being written again unchanged. The
    // negative solvent front is read but, like any negative fraction here, not written.
    const auto tlc = biokit::ReadElement<ZVXTLCPlate>("OriginFraction=\"0.30000001\" SolventFrontFraction=\"-1\"");
    EXPECT_EQ(tlc->OriginFraction, 0.30000001);
    EXPECT_EQ(testkit::XMLAttributes(*tlc), " OriginFraction=\"0.30000001\"\n" + kZeroCornersXML);

    // Width keeps its sign. CurveType is cut to 16 bits from text as well: 65538 is 0x10002, which
    // leaves 2.
    const auto styled = biokit::ReadElement<ZVXTLCSpot>("Width=\"-7\" CurveType=\"65538\"");
    EXPECT_EQ(styled->Width, -7);
    EXPECT_EQ(styled->CurveType, 2);
}

// Fixed-width values take their width whatever the declared length: fewer bytes are an error
// of the object and attribute, more are passed over.
TEST_F(Plate, MalformedBinaryValues)
{
    // `read` is a function so that rows can read different types and still share one table;
    // nothing is parsed until the loop calls it.
    struct Case {
        const char* what;
        std::function<std::string()> read;
        const char* message;
    };
    // The messages give type and attribute in decimal: 32797 is 0x801D, the TLC plate, and 521 is
    // 0x0209, its top left corner. The last row differs because Width goes through the reader that
    // accepts several widths: two bytes work there, three fail, and that error names no object.
    // UnitID has a fixed width, so two bytes are already too few.
    const Case cases[] = {
        {"corner of 4 bytes", [] { return biokit::ReadError<ZVXTLCPlate>("09 02 04 00 00 00 00 00"); },
         "Invalid ZVX format in object ID 7 type 32797 attribute 521"},
        {"corner of 12 bytes",
         [] { return biokit::ReadError<ZVXGEPPlate>("0C 02 0C 00 00 00 00 00 00 00 00 00 00 00 00 00"); },
         "Invalid ZVX format in object ID 7 type 32812 attribute 524"},
        {"fraction of 4 bytes", [] { return biokit::ReadError<ZVXTLCPlate>("A0 0A 04 00 00 00 00 00"); },
         "Invalid ZVX format in object ID 7 type 32797 attribute 2720"},
        {"Rf of 0 bytes", [] { return biokit::ReadError<ZVXTLCSpot>("B0 0A 00 00"); },
         "Invalid ZVX format in object ID 7 type 32799 attribute 2736"},
        {"unit of 2 bytes", [] { return biokit::ReadError<ZVXGEPPlate>("B4 0A 02 00 01 00"); },
         "Invalid ZVX format in object ID 7 type 32812 attribute 2740"},
        {"band value of 1 byte", [] { return biokit::ReadError<ZVXGEPBand>("B8 0A 01 00 01"); },
         "Invalid ZVX format in object ID 7 type 32813 attribute 2744"},
        {"width of 3 bytes", [] { return biokit::ReadError<ZVXGEPBand>("12 08 03 00 01 00 00"); },
         "Invalid integer size"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), c.message) << c.what;

    // UnitID declares six bytes and AxisWidth nine, each longer than its value. The records after
    // them still read correctly, which shows that the reader moves on by the declared length and
    // not by the bytes it used.
    const auto longer = biokit::ReadRecords<ZVXGEPPlate>("B4 0A 06 00 02 00 00 00 FF FF | BA 0A 09 00 00 00 00 00 00 "
                                                         "00 04 40 01 | B3 0A 00 00");
    EXPECT_EQ(longer->UnitID, 2);
    EXPECT_EQ(longer->AxisWidth, 2.5);
    EXPECT_TRUE(longer->ShowScale);
}

TEST_F(Plate, BadCornerLeavesThePlateAsItWas)
{
    ZVXTLCPlate plate(7);
    // A corner that is not zero makes a partial overwrite visible, since the bytes below are
    // zeros.
    plate.TopLeft = {1, 2};
    // The record declares seven bytes, one short of the two four-byte coordinates, so the first
    // coordinate is complete and the second is not.
    const std::string records = Hex("09 02 07 00 00 00 00 00 00 00 00");
    ZVXMemorySource source(records.data(), records.size());
    try {
        plate.ReadFrom(source, biokit::Factory());
        // Without this line, a read that does not throw would skip the checks in the handler
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const invalid_zvx_error& e) {
        EXPECT_EQ(e.ObjectID(), 7);
        EXPECT_EQ(e.ObjectTag(), kZVXObj_TLCPlate);
        EXPECT_EQ(e.AttributeTag(), kZVXProp_TopLeft);
    }
    // The corner must change after both coordinates have been read, not one at a time; otherwise
    // the complete one would already be 0 here.
    EXPECT_EQ(plate.TopLeft, (ZVXPoint2D{1, 2}));
}

TEST_F(Plate, BandMarkerIsAnObjectTagUnderItsOwnTag)
{
    ZVXBandMarker marker(4);
    marker.Name = "marker";
    marker.SetStringValue("1 kb");
    // An object tag with the same ID, name and value serves as the reference, so the two classes
    // may differ in their object tag and element name but not in their attributes.
    ZVXObjectTag tag(4);
    tag.Name = "marker";
    tag.SetStringValue("1 kb");
    const std::string bytes = testkit::WriteBinary(marker);
    // The object's own tag leads the stream, low byte first: 2E 80 is 0x802E.
    EXPECT_EQ(ToHex(bytes.substr(0, 2)), "2E 80");
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(marker)), ToHex(testkit::BinaryAttributes(tag)));
    EXPECT_EQ(testkit::XMLAttributes(marker), testkit::XMLAttributes(tag));
    EXPECT_EQ(testkit::WriteXML(marker).substr(0, 8), "<marker\n");
    biokit::ExpectRoundTrips(marker, "band marker");
    // A string value is held as an optional string, so std::get must name that type; any other
    // alternative throws.
    EXPECT_EQ(std::get<std::optional<std::string>>(biokit::ReadBinary<ZVXBandMarker>(bytes)->Value()), "1 kb");
}

TEST_F(Plate, PlatesWithLanesAndItemsRoundTrip)
{
    ZVXTLCPlate tlc(1);
    tlc.OriginFraction = 0.1;
    tlc.SolventFrontFraction = 0.9;
    tlc.BottomRight = {0x100000, 0x200000};
    // AddChild takes over the new object and returns a pointer to it, which is used here to fill
    // it in and to hang further children below it.
    auto* lane = tlc.AddChild(std::make_unique<ZVXTLCLane>(2));
    lane->boundingBox.Set({0, 0, 0x100000, 0x10000});
    auto* spot = lane->AddChild(std::make_unique<ZVXTLCSpot>(3));
    spot->Value = 0.42;
    spot->ShowValue = true;
    auto* tag = spot->AddChild(std::make_unique<ZVXObjectTag>(4));
    tag->SetDoubleValue(0.42);
    // This spot keeps its defaults, so the tree also covers an item that has no Rf.
    lane->AddChild(std::make_unique<ZVXTLCSpot>(5));
    biokit::ExpectRoundTrips(tlc, "TLC plate");
    const std::string tlcXML = testkit::WriteXML(tlc);
    for (const char* element : {"<tlcplate", "<tlclane", "<tlcspot", "<objecttag"})
        EXPECT_NE(tlcXML.find(element), std::string::npos) << element;

    ZVXGEPPlate gel(10);
    // The scale flag is needed for the axis width to be written, and 100 to 10000 is a rising
    // range, so all four values reach the output.
    gel.ShowScale = true;
    gel.AxisWidth = 1.5;
    gel.StartRange = 100;
    gel.EndRange = 10000;
    auto* gelLane = gel.AddChild(std::make_unique<ZVXGEPLane>(11));
    // The text object sits beside the band in the lane, so the lane holds children of two types.
    gelLane->AddChild(std::make_unique<ZVXText>(12, "ladder"));
    auto* band = gelLane->AddChild(std::make_unique<ZVXGEPBand>(13));
    band->BandValue = 500;
    band->CurveType = 0x0080;
    auto* marker = band->AddChild(std::make_unique<ZVXBandMarker>(14));
    marker->Name = "marker";
    biokit::ExpectRoundTrips(gel, "gel plate");
    const std::string gelXML = testkit::WriteXML(gel);
    // The last entry is the content of the text object, not an element name.
    for (const char* element : {"<gepplate", "<geplane", "<gepband", "<marker", "ladder"})
        EXPECT_NE(gelXML.find(element), std::string::npos) << element;

    const auto read = biokit::ReadBinary<ZVXGEPPlate>(testkit::WriteBinary(gel));
    // The pointer belongs to the tree in `read`, so it is good just as long as that plate lives.
    const ZVXObject* readLane = read->Children().begin()->second;
    EXPECT_EQ(readLane->GetTag(), kZVXObj_GEPLane);
    // The lane has two children, but asking by type returns the band and leaves out the text.
    EXPECT_EQ(readLane->ContainedObjects(kZVXObj_GEPBand).size(), 1u);
}
