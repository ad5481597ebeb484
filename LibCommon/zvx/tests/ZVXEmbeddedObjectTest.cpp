/*
 * Checks how embedded picture and object data is written to ZVX binary records and ZVXML
 * attributes, and how it is read back. The tests fill a ZVXEmbeddedObject and compare its
 * attributes with exact bytes or text, then feed hand-made input to the readers to reach widths,
 * spellings and errors that the written forms do not show. Pattern supplies the longer data for
 * line breaks, the length escape and round trips.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "HexBytes.h"
#include "ZVXEmbeddedObject.h"

using exchangekit::ReadAttributes;
using exchangekit::ReadXMLAttributes;
using testkit::BinaryAttributes;
using testkit::XMLAttributes;
using Bytes = ZVXEmbeddedObject::Bytes;

namespace {

using EmbeddedObject = exchangekit::Fixture;

// The i / 256 term shifts each block of 256 bytes by one, because i * 7 alone repeats after 256.
// Byte 0 is 0, while byte 256 is 1792 + 1, cut to 1, so a lost or swapped block shows in a
// comparison.
Bytes Pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return bytes;
}

}  // namespace

TEST_F(EmbeddedObject, NoFormsWriteOnlyTheGraphicBase)
{
    ZVXEmbeddedObject e(0);
    EXPECT_EQ(BinaryAttributes(e), "");
    EXPECT_EQ(XMLAttributes(e), "");
    // Coordinates are 16.16 fixed point, so 65536 is written as 1.
    e.position2D.Set({65536, 0});
    e.MacPICTSize = 40;  // a size without its compressed form
    EXPECT_EQ(XMLAttributes(e), " p=\"1 0\"\n");
}

TEST_F(EmbeddedObject, PlainFormsAreHexadecimal)
{
    ZVXEmbeddedObject e(0);
    e.PDF = {0x25, 0x50};
    e.GIF = {0x0A, 0xFF};
    // A record is a little-endian tag, a two-byte length and the raw bytes: 73 0A is 0x0A73 and 02
    // 00 is two bytes. PDF precedes GIF although its tag is higher, so the order is not that of
    // the tags.
    EXPECT_EQ(ToHex(BinaryAttributes(e)), "73 0A 02 00 25 50 6E 0A 02 00 0A FF");
    EXPECT_EQ(XMLAttributes(e), " PDF=\"2550\"\n GIF=\"0AFF\"\n");

    const auto read = ReadXMLAttributes<ZVXEmbeddedObject>("PNG=\"0aFF\"");
    EXPECT_EQ(read->PNG, (Bytes{0x0A, 0xFF}));
    EXPECT_EQ(XMLAttributes(*read), " PNG=\"0AFF\"\n");
}

TEST_F(EmbeddedObject, CompressedFormsAreBase64WithTheirSizes)
{
    ZVXEmbeddedObject e(0);
    e.CompressedMacPICT = {1, 2, 3};
    e.MacPICTSize = 0;  // written all the same
    e.WindowsMetafileSize = 99;  // no form: not written
    // Binary: the size right before its form.
    EXPECT_EQ(ToHex(BinaryAttributes(e)), "6A 0A 04 00 00 00 00 00 66 0A 03 00 01 02 03");
    // ZVXML: right after it; CR and LF of the Base64 lines as character references, as every
    // line break in an attribute value.
    EXPECT_EQ(testkit::WriteXML(e),
              "<embeddedobject\n CompressedMacPICT=\"AQID&#013;&#010;\"\n UncompressedMacPICTSize=\"0\"\n/>");
}

TEST_F(EmbeddedObject, CompressedFormsSurviveTheLineBreaksOfZVXML)
{
    for (EOLIndex eol : {kEOL_LF, kEOL_CR, kEOL_CRLF}) {
        ZVXEmbeddedObject e(0);
        // 500 bytes give 668 Base64 characters, which fill nine lines and part of a tenth.
        e.CompressedOLEObject = Pattern(500);  // several lines of 72 characters
        e.OLEObjectSize = 123456;
        const auto read = testkit::ReadXML<ZVXEmbeddedObject>(testkit::WriteXML(e, eol));
        EXPECT_EQ(read->CompressedOLEObject, e.CompressedOLEObject) << eol;
        EXPECT_EQ(read->OLEObjectSize, 123456);
    }
}

TEST_F(EmbeddedObject, LongFormsTakeTheLengthEscape)
{
    ZVXEmbeddedObject e(5);
    e.PNG = Pattern(70000);
    const std::string bytes = BinaryAttributes(e);
    // FF FF in the length field announces a four-byte length: 70 11 01 00 is 0x11170, or 70000.
    // The header thus grows from 4 to 8 bytes.
    EXPECT_EQ(ToHex(bytes.substr(0, 8)), "70 0A FF FF 70 11 01 00");
    EXPECT_EQ(bytes.size(), 8u + 70000u);
    EXPECT_EQ(ReadAttributes<ZVXEmbeddedObject>(bytes)->PNG, e.PNG);

    // A short input that declares a form of 256 MB is refused before anything that size is made.
    EXPECT_THROW(ReadAttributes<ZVXEmbeddedObject>(Hex("70 0A FF FF 00 00 00 10 89 50 4E 47")), std::runtime_error);
}

TEST_F(EmbeddedObject, RotationAngleIsUnsignedText)
{
    ZVXEmbeddedObject e(0);
    // -90 degrees is -5898240, or 0xFFA60000. Read as unsigned that is 4294967296 - 5898240 =
    // 4289069056, and the reader must take either spelling to the same value.
    e.RotationAngle = -90 * 65536;
    EXPECT_EQ(ToHex(BinaryAttributes(e)), "05 02 04 00 00 00 A6 FF");
    EXPECT_EQ(XMLAttributes(e), " RotationAngle=\"4289069056\"\n");
    EXPECT_EQ(ReadXMLAttributes<ZVXEmbeddedObject>("RotationAngle=\"4289069056\"")->RotationAngle, -90 * 65536);
    EXPECT_EQ(ReadXMLAttributes<ZVXEmbeddedObject>("RotationAngle=\"-5898240\"")->RotationAngle, -90 * 65536);
    EXPECT_EQ(ReadXMLAttributes<ZVXEmbeddedObject>("RotationAngle=\"left\"")->RotationAngle, 0);
    // A two-byte angle is widened but not scaled: 00 5A is 0x5A00, which is 90 * 256 and not 90 *
    // 65536.
    EXPECT_EQ(ReadAttributes<ZVXEmbeddedObject>(Hex("05 02 02 00 00 5A"))->RotationAngle, 90 * 256);
}

TEST_F(EmbeddedObject, MalformedValues)
{
    try {
        // Three bytes is not an integer width, so the size is refused; the two-byte FE FF below is
        // sign-extended to -2.
        ReadAttributes<ZVXEmbeddedObject>(Hex("6A 0A 03 00 01 02 03"));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid integer size");
    }
    EXPECT_EQ(ReadAttributes<ZVXEmbeddedObject>(Hex("6A 0A 02 00 FE FF"))->MacPICTSize, -2);

    ZVXEmbeddedObject e(0);
    e.TIFF = {1};
    try {
        e.XMLStoreAttribute(kZVXProp_TIFF, "ABC");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "hex strings must have an even number of characters");
    }
    // The failed store must leave the earlier value untouched.
    EXPECT_EQ(e.TIFF, Bytes{1});

    // Text that is not Base64 leaves the form absent.
    e.CompressedEnhancedMetafile = {1};
    e.XMLStoreAttribute(kZVXProp_CompressedEnhancedMetafile, "not*base64");
    EXPECT_TRUE(e.CompressedEnhancedMetafile.empty());
    EXPECT_EQ(XMLAttributes(e), " TIFF=\"01\"\n");
}

TEST_F(EmbeddedObject, EveryFormRoundTrips)
{
    ZVXEmbeddedObject e(12);
    // Pointers to members let one loop fill every form. Lengths run from 13 to 182 bytes in steps
    // of 13, so two forms that change places cannot compare equal.
    Bytes ZVXEmbeddedObject::*forms[] = {
        &ZVXEmbeddedObject::MacPICT,
        &ZVXEmbeddedObject::PDF,
        &ZVXEmbeddedObject::WindowsMetafile,
        &ZVXEmbeddedObject::EnhancedMetafile,
        &ZVXEmbeddedObject::OLEObject,
        &ZVXEmbeddedObject::CompressedMacPICT,
        &ZVXEmbeddedObject::CompressedWindowsMetafile,
        &ZVXEmbeddedObject::CompressedEnhancedMetafile,
        &ZVXEmbeddedObject::CompressedOLEObject,
        &ZVXEmbeddedObject::GIF,
        &ZVXEmbeddedObject::TIFF,
        &ZVXEmbeddedObject::PNG,
        &ZVXEmbeddedObject::JPEG,
        &ZVXEmbeddedObject::BMP,
    };
    std::size_t size = 1;
    for (auto form : forms)
        e.*form = Pattern(size++ * 13);
    // These sizes are written only because the loop has filled the compressed forms too; -4 checks
    // that the sign survives.
    e.MacPICTSize = 1;
    e.WindowsMetafileSize = 2;
    e.EnhancedMetafileSize = 3;
    e.OLEObjectSize = -4;
    e.RotationAngle = 45 * 65536;
    e.boundingBox.Set({0, 0, 65536, 65536});
    exchangekit::ExpectRoundTrips(e);
}
