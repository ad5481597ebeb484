/*
 * Pins down the attributes that drawn objects share, in both the binary and the ZVXML form, using
 * Drawn as a concrete object. Tables of cases apply one change to a fresh object and compare the
 * exact output, or read one record or attribute string and run a check on the result. The
 * asymmetries matter most here: several values are written in one width but read in several, and
 * some are dropped by one form and kept by the other. Later tests cover round trips, deep copies,
 * bounds and access past the end of a list.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "ZVXGraphicObject.h"

using testkit::Drawn;

namespace {

// Turns points or degrees into 16.16 fixed point, cutting off what is below 1/65536: 1.5 becomes
// 98304. The argument must lie within -32768 and 32768, because a double outside the range of
// int32_t has no defined conversion.
constexpr std::int32_t Fixed(double value) { return static_cast<std::int32_t>(value * 65536); }

// ZVXML is written with LF line ends here, so that expected texts read plainly.

// A drawn object read from one binary attribute record (tag, length, value).
std::unique_ptr<Drawn> ReadAttribute(const std::string& record)
{
    // Record wraps the attribute in an object of tag 0x8007. The error messages expected further
    // down show that this object has ID 5.
    return testkit::ReadBinary<Drawn>(testkit::Record(0x8007, record));
}

std::unique_ptr<Drawn> ReadXMLAttributes(const std::string& attributes)
{
    // The attributes land on an element without an id, so each case sees only what it passes in.
    return testkit::ReadXML<Drawn>("<graphic " + attributes + "/>");
}

// An object with every attribute of the base set to something other than its default.
Drawn Populated()
{
    // Values are picked to cross the borders of the encodings: 300 needs two bytes and 10 fits in
    // one, 1 is the automatic line height, and a negative object ID and a negative spacing test
    // the sign.
    Drawn d(0x8007, 9);
    d.supersededBy = -4;
    d.position2D.Set({Fixed(1.5), Fixed(-2)});
    d.position3D.Set({Fixed(1), Fixed(2), Fixed(3.25)});
    d.boundingBox.Set({Fixed(10), Fixed(20), Fixed(30), Fixed(40)});
    d.zOrder.Set(7);
    d.foregroundColor.Set(4);
    d.backgroundColor.Set(2);
    d.foregroundAlpha.Set(32767);
    d.backgroundAlpha.Set(65535);
    d.visible = false;
    d.ignoreWarnings = true;
    d.warning.Made() = ZVXString("Unusual valence");
    d.PropertyRepresented({12, 0x0421});
    d.PropertyRepresented({-3, 0x0422});
    d.ChemicalProperty(ZVXKelmiro{0x0BB5, ZVXString("C6H6")});
    // The same tag twice on purpose: the binary form keeps both, while ZVXML keeps the first.
    d.ChemicalProperty(ZVXKelmiro{0x0BB5, ZVXString("C6H5")});
    ZVXDrawingSettings& s = d.settings;
    s.fractionalWidths.Set(true);
    s.showAtomStereo.Set(false);
    s.hideImplicitHydrogens.Set(true);
    // The label colour is 5 because ZVXML does not write a label colour of 3, which would break
    // the comparison of styles after the round trip.
    s.labelStyle.Set({3, 1, 200, 5});
    s.captionStyle.Set({0xFFFF, 2, 210, 3});
    s.hashSpacing.Set(Fixed(2.5));
    s.bondLength.Set(Fixed(30));
    s.bondSpacing.Set(120);
    s.bondSpacingAbs.Set(Fixed(-1));
    s.chainAngle.Set(Fixed(120));
    s.labelLineHeight.Set(1);
    s.captionLineHeight.Set(Fixed(12));
    s.labelJustification.Set(kZVXTextJustification_Right);
    s.captionJustification.Set(kZVXTextJustification_Best);
    s.aminoAcidTermini.Set(kZVXAminoAcidTermini_NH2COOH);
    s.showSequenceBonds.Set(false);
    s.residueWrapCount.Set(300);
    s.residueBlockCount.Set(10);
    s.numberResidueBlocks.Set(true);
    d.lineType = ZVXLineType(kZVXLineType_Dashed | kZVXLineType_Wavy);
    d.fillType = kZVXFillType_Shaded;
    return d;
}

}  // namespace

TEST(GraphicObject, NewObjectWritesNothingOfItsOwn)
{
    Drawn d(0x8007, 5);
    // The object alone is its tag 0x8007, a four-byte ID and the two zero bytes that end it.
    EXPECT_EQ(ToHex(testkit::WriteBinary(d)), "07 80 05 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(d), "<graphic\n id=\"5\"\n/>");
    // Without a position, a box or children there are no bounds at all, rather than an empty
    // rectangle at the origin.
    EXPECT_FALSE(d.BoundsIncludingChildren());
}

TEST(GraphicObject, BinaryAttributesAsWritten)
{
    struct Case {
        const char* what;
        std::function<void(Drawn&)> set;
        // An empty string is a real expectation: nothing may be written for that change.
        const char* bytes;
    };
    // The flag and not the value decides whether a switch is written, so a switch set to false
    // still gives a record and a bare value gives none. Line heights go out as twentieths of a
    // point in two bytes where possible: 12 points is 240, or F0 00. Each line height omits its
    // own default, variable for labels and automatic for captions. Small integers take one byte
    // and grow to two when needed, so 127 is 7F and 300 is 2C 01.
    const Case cases[] = {
        {"invisible", [](Drawn& d) { d.visible = false; }, "11 00 01 00 00"},
        {"ignore warnings", [](Drawn& d) { d.ignoreWarnings = true; }, "0F 00 00 00"},
        {"colour", [](Drawn& d) { d.foregroundColor.Set(5); }, "01 03 04 00 05 00 00 00"},
        {"alpha", [](Drawn& d) { d.backgroundAlpha.Set(0x8000); }, "07 03 02 00 00 80"},
        {"z", [](Drawn& d) { d.zOrder.Set(3); }, "0A 00 02 00 03 00"},
        {"superseded", [](Drawn& d) { d.supersededBy = 7; }, "13 00 04 00 07 00 00 00"},
        {"2D point y then x",
         [](Drawn& d) {
             // The binary record starts with y: 2 is 00 00 02 00 and 1.5 is 00 80 01 00. Swapping
             // them would still give a valid record, which is why x and y differ here.
             d.position2D.Set({Fixed(1.5), Fixed(2)});
         },
         "00 02 08 00 00 00 02 00 00 80 01 00"},
        {"3D point x, y, z",
         [](Drawn& d) {
             // Raw fixed-point units, not points, written with x first, in contrast to the 2D
             // record.
             d.position3D.Set({1, 2, 3});
         },
         "01 02 0C 00 01 00 00 00 02 00 00 00 03 00 00 00"},
        {"switch", [](Drawn& d) { d.settings.showAtomQuery.Set(true); }, "3A 04 01 00 01"},
        {"switch set false", [](Drawn& d) { d.settings.showAtomQuery.Set(false); }, "3A 04 01 00 00"},
        {"switch value without flag", [](Drawn& d) { d.settings.showAtomQuery.value = true; }, ""},
        {"label line height automatic", [](Drawn& d) { d.settings.labelLineHeight.Set(1); }, "06 07 02 00 01 00"},
        {"label line height variable", [](Drawn& d) { d.settings.labelLineHeight.Set(0); }, ""},
        {"label line height 12 points", [](Drawn& d) { d.settings.labelLineHeight.Set(Fixed(12)); },
         "06 07 02 00 F0 00"},
        // Heights that twentieths would turn into "variable" or cut off keep their 4 bytes.
        {"line height below a tenth of a point", [](Drawn& d) { d.settings.labelLineHeight.Set(3); },
         "06 07 04 00 03 00 00 00"},
        {"line height above 65535 twentieths", [](Drawn& d) { d.settings.labelLineHeight.Set(Fixed(4000)); },
         "06 07 04 00 00 00 A0 0F"},
        {"caption line height automatic", [](Drawn& d) { d.settings.captionLineHeight.Set(1); }, ""},
        {"caption line height variable", [](Drawn& d) { d.settings.captionLineHeight.Set(0); }, "07 07 02 00 00 00"},
        {"label style",
         [](Drawn& d) {
             // The style packs font, face, size and colour into two bytes each. Size is in
             // twentieths of a point, so 240 is 12 points.
             d.settings.labelStyle.Set({2, 1, 240, 3});
         },
         "0A 08 08 00 02 00 01 00 F0 00 03 00"},
        {"label style without font",
         [](Drawn& d) {
             // Font 0xFFFF stands for no font, and the binary form then drops the whole label
             // style, including its size and colour. ZVXML still writes the parts it has.
             d.settings.labelStyle.Set({0xFFFF, 1, 240, 4});
         },
         ""},
        {"caption style set but unflagged", [](Drawn& d) { d.settings.captionStyle.value.font = 1; },
         "0B 08 08 00 01 00 00 00 00 00 FF FF"},
        {"justification", [](Drawn& d) { d.settings.labelJustification.Set(kZVXTextJustification_Right); },
         "23 08 01 00 FF"},
        {"justification beyond a byte", [](Drawn& d) { d.settings.labelJustification.Set(ZVXTextJustification(300)); },
         "23 08 02 00 2C 01"},
        {"chain angle", [](Drawn& d) { d.settings.chainAngle.Set(Fixed(30)); }, "03 08 04 00 00 00 1E 00"},
        {"bond spacing", [](Drawn& d) { d.settings.bondSpacing.Set(180); }, "04 08 02 00 B4 00"},
        {"residue count in one byte", [](Drawn& d) { d.settings.residueWrapCount.Set(127); }, "2B 08 01 00 7F"},
        {"residue count above a byte", [](Drawn& d) { d.settings.residueBlockCount.Set(300); }, "2C 08 02 00 2C 01"},
        {"line type", [](Drawn& d) { d.lineType = ZVXLineType(6); }, "01 0A 02 00 06 00"},
        {"fill type", [](Drawn& d) { d.fillType = kZVXFillType_Solid; }, "37 0A 02 00 02 00"},
        {"represented properties",
         [](Drawn& d) {
             // Each entry is a four-byte object ID followed by a two-byte attribute tag, six bytes
             // in all.
             d.PropertyRepresented({12, 0x0421});
         },
         "0E 00 06 00 0C 00 00 00 21 04"},
        {"warning", [](Drawn& d) { d.warning.Made() = ZVXString("Hi"); }, "10 00 04 00 00 00 48 69"},
        {"empty warning", [](Drawn& d) { d.warning.Made().Styles().push_back(ZVXStyle()); }, ""},
        {"chemical properties in order",
         [](Drawn& d) {
             // The higher tag is added first, so the expected bytes prove that insertion order is
             // kept and not tag order. The two zero bytes before each letter belong to the string
             // record of an unstyled text, which makes the length 3.
             d.ChemicalProperty(ZVXKelmiro{0x0BB7, ZVXString("M")});
             d.ChemicalProperty(ZVXKelmiro{0x0BB5, ZVXString("F")});
         },
         "B7 0B 03 00 00 00 4D B5 0B 03 00 00 00 46"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps one change from leaking into the next.
        Drawn d(0x8007, 5);
        c.set(d);
        // Passing the expected text through Hex and ToHex gives both sides the same spelling, so
        // only the bytes count.
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(d)), ToHex(Hex(c.bytes))) << c.what;
    }
}

TEST(GraphicObject, BinaryAttributesAsRead)
{
    struct Case {
        const char* what;
        const char* record;
        std::function<bool(const Drawn&)> check;
    };
    // An empty record has opposite effects by attribute: it sets a switch but makes an object
    // invisible. The width of a number can also change its unit. A two-byte chain angle counts
    // tenths of a degree, so 84 03 is 900 and means 90, while four bytes hold 16.16, where 00 00
    // 5A 00 is 90 as well.
    const Case cases[] = {
        {"empty Visible is invisible", "11 00 00 00", [](const Drawn& d) { return !d.visible; }},
        {"Visible 1", "11 00 01 00 01", [](const Drawn& d) { return d.visible; }},
        {"Visible 0 in 4 bytes", "11 00 04 00 00 00 00 00", [](const Drawn& d) { return !d.visible; }},
        {"empty switch is set", "0D 08 00 00",
         [](const Drawn& d) {
             // The first member is the value and the second says that the attribute was present.
             return d.settings.fractionalWidths == ZVXFlagged<bool>{true, true};
         }},
        {"switch 0 is read and flagged", "0D 08 01 00 00",
         [](const Drawn& d) {
             // A switch that was read as false must stay distinct from one that was not there, or
             // it would be lost when written again.
             return d.settings.fractionalWidths == ZVXFlagged<bool>{false, true};
         }},
        {"empty sequence switch is set", "29 08 00 00",
         [](const Drawn& d) {
             return d.settings.showSequenceTermini == ZVXFlagged<bool>{true, true};
         }},
        {"empty IgnoreWarnings is set", "0F 00 00 00", [](const Drawn& d) { return d.ignoreWarnings; }},
        {"IgnoreWarnings 0", "0F 00 02 00 00 00", [](const Drawn& d) { return !d.ignoreWarnings; }},
        {"colour in 1 byte", "01 03 01 00 05",
         [](const Drawn& d) {
             // The member has 16 bits, yet the record may have one, two or four bytes; the writer
             // uses four.
             return d.foregroundColor == ZVXFlagged<std::uint16_t>{5, true};
         }},
        {"colour in 2 bytes", "01 03 02 00 05 00", [](const Drawn& d) { return d.foregroundColor.value == 5; }},
        {"colour in 4 bytes", "01 03 04 00 05 00 00 00", [](const Drawn& d) { return d.foregroundColor.value == 5; }},
        {"chain angle in tenths", "03 08 02 00 84 03",
         [](const Drawn& d) { return d.settings.chainAngle.value == Fixed(90); }},
        {"chain angle in 16.16", "03 08 04 00 00 00 5A 00",
         [](const Drawn& d) { return d.settings.chainAngle.value == Fixed(90); }},
        {"line height in twentieths", "06 07 02 00 F0 00",
         [](const Drawn& d) {
             // Two bytes count twentieths of a point: F0 00 is 240, and 240 / 20 is 12.
             return d.settings.labelLineHeight == ZVXFlagged<std::int32_t>{Fixed(12), true};
         }},
        {"line height automatic", "07 07 02 00 01 00",
         [](const Drawn& d) {
             // 1 is the mark for automatic and must not be scaled to a twentieth of a point.
             return d.settings.captionLineHeight == ZVXFlagged<std::int32_t>{1, true};
         }},
        {"line height in 16.16", "06 07 04 00 00 80 0C 00",
         [](const Drawn& d) { return d.settings.labelLineHeight.value == Fixed(12.5); }},
        {"justification signed", "0C 08 02 00 FF FF",
         [](const Drawn& d) { return d.settings.captionJustification.value == kZVXTextJustification_Right; }},
        {"residue count in two bytes", "2B 08 02 00 2C 01",
         [](const Drawn& d) { return d.settings.residueWrapCount.value == 300; }},
        {"empty RepresentsProperty", "0E 00 00 00", [](const Drawn& d) { return d.RepresentedProperties().empty(); }},
        {"two RepresentsProperty records append",
         "0E 00 06 00 01 00 00 00 21 04 0E 00 0C 00 02 00 00 00 22 04 FD FF FF FF 21 04",
         [](const Drawn& d) {
             // The second record is 12 bytes long and holds two entries, which join the one from
             // the first record. FD FF FF FF is read as the signed ID -3.
             return d.RepresentedProperties() == std::vector<ZVXPropRep>{{1, 0x0421}, {2, 0x0422}, {-3, 0x0421}};
         }},
        {"two chemical properties with one tag", "B5 0B 03 00 00 00 41 B5 0B 03 00 00 00 42",
         [](const Drawn& d) {
             // The list may repeat a tag, and order is the only thing that tells the two entries
             // apart.
             return d.ChemicalProperties().size() == 2 && d.ChemicalProperty(0).text.Text() == "A" &&
                 d.ChemicalProperty(1).text.Text() == "B";
         }},
        {"empty Warning is ignored", "10 00 03 00 00 00 58 10 00 00 00",
         [](const Drawn& d) { return d.warning && d.warning->Text() == "X"; }},
        {"empty Warning alone makes none", "10 00 00 00", [](const Drawn& d) { return !d.warning; }},
        {"label style", "0A 08 08 00 02 00 01 00 F0 00 03 00",
         [](const Drawn& d) {
             return d.settings.labelStyle == ZVXFlagged<ZVXFontStyle>{{2, 1, 240, 3}, true};
         }},
        {"unknown tag stays raw", "99 07 01 00 2A",
         [](const Drawn& d) { return d.GetAttribute(ZVXDatumID(0x0799)) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Drawn> d = ReadAttribute(Hex(c.record));
        EXPECT_TRUE(c.check(*d)) << c.what;
    }
}

TEST(GraphicObject, BadBinaryValues)
{
    struct Case {
        const char* record;
        const char* message;
    };
    // Points, boxes and styles need their exact length: 8 bytes in 2D, 12 in 3D, 16 for a box and
    // 8 for a style, so both shorter and longer records are refused. Represented properties need a
    // multiple of 6, which 7 is not. The messages give tags in decimal: 32775 is 0x8007 and 2058
    // is 0x080A. A presence flag of 3 bytes is refused, although the next test reads one of 5.
    const Case cases[] = {
        {"00 02 04 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32775 attribute 512"},
        {"00 02 0C 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32775 attribute 512"},
        {"01 02 08 00 00 00 00 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32775 attribute 513"},
        {"04 02 0C 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32775 attribute 516"},
        {"0A 08 06 00 00 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32775 attribute 2058"},
        {"0B 08 0A 00 00 00 00 00 00 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32775 attribute 2059"},
        {"0E 00 07 00 00 00 00 00 00 00 00", "Invalid ZVX format in object ID 5 type 32775 attribute 14"},
        // Signed values take 1, 2 or 4 bytes only.
        {"23 08 03 00 00 00 00", "Invalid integer size"},
        {"11 00 08 00 00 00 00 00 00 00 00 00", "Invalid integer size"},
        {"2B 08 00 00", "Invalid integer size"},
        {"0F 00 03 00 00 00 00", "Invalid integer size"},
    };
    for (const Case& c : cases) {
        try {
            ReadAttribute(Hex(c.record));
            // ADD_FAILURE records the miss and lets the loop go on, where FAIL would end the test
            // at the first bad case.
            ADD_FAILURE() << c.record;
        } catch (const std::exception& e) {
            // Only the message is compared, so the catch takes std::exception and one table can
            // hold errors of different types.
            EXPECT_STREQ(e.what(), c.message) << c.record;
        }
    }
}

TEST(GraphicObject, LongValuesAreReadWhole)
{
    // A switch or presence flag with more bytes than it needs takes its last one and leaves the
    // next record in step.
    std::unique_ptr<Drawn> d = ReadAttribute(Hex("0F 00 05 00 00 00 00 00 01 3A 04 08 00 00 00 00 00 00 00 00 00 "
                                                 "0A 00 02 00 03 00"));
    // The five bytes are four zeros and a final 01, so a reader that looked at the first byte
    // would get false.
    EXPECT_TRUE(d->ignoreWarnings);
    EXPECT_EQ(d->settings.showAtomQuery, (ZVXFlagged<bool>{false, true}));
    // This value is right only if the 5 and 8 bytes of the records before it were skipped in full.
    EXPECT_EQ(d->zOrder.value, 3);
}

TEST(GraphicObject, XMLAttributesAsWritten)
{
    struct Case {
        const char* what;
        std::function<void(Drawn&)> set;
        const char* text;
    };
    // Numbers become text in the unit of their attribute. An alpha of 32767 / 65535 is written as
    // 0.5000, while the full 65535 becomes a plain 1.
    const Case cases[] = {
        {"invisible", [](Drawn& d) { d.visible = false; }, " Visible=\"no\"\n"},
        {"ignore warnings", [](Drawn& d) { d.ignoreWarnings = true; }, " IgnoreWarnings=\"yes\"\n"},
        {"alpha", [](Drawn& d) { d.foregroundAlpha.Set(32767); }, " alpha=\"0.5000\"\n"},
        {"opaque", [](Drawn& d) { d.backgroundAlpha.Set(65535); }, " bgalpha=\"1\"\n"},
        {"point",
         [](Drawn& d) {
             // ZVXML puts x before y, the reverse of the binary record, and a whole number gets no
             // decimals.
             d.position2D.Set({Fixed(1.5), Fixed(2)});
         },
         " p=\"1.50 2\"\n"},
        {"label style without font",
         [](Drawn& d) {
             // 210 twentieths are 10.5 points. The missing font and the label colour 3 are left
             // out, but size and face are still written, unlike in the binary form.
             d.settings.labelStyle.Set({0xFFFF, 1, 210, 3});
         },
         " LabelSize=\"10.5\"\n LabelFace=\"1\"\n"},
        {"caption style",
         [](Drawn& d) {
             // Face 0 and size 0 are left out, so only font and colour remain.
             d.settings.captionStyle.Set({4, 0, 0, 6});
         },
         " CaptionFont=\"4\"\n CaptionColor=\"6\"\n"},
        {"unflagged style",
         [](Drawn& d) {
             // Without the flag the label style is not written, although each of its fields holds
             // a value.
             d.settings.labelStyle.value = {4, 1, 200, 6};
         },
         ""},
        {"line heights",
         [](Drawn& d) {
             // The two special heights become words: 1 is auto and 0 is variable. Both appear here
             // even though each binary writer omits one of them.
             d.settings.labelLineHeight.Set(1);
             d.settings.captionLineHeight.Set(0);
         },
         " LabelLineHeight=\"auto\"\n CaptionLineHeight=\"variable\"\n"},
        {"line height in points", [](Drawn& d) { d.settings.labelLineHeight.Set(Fixed(12)); },
         " LabelLineHeight=\"12\"\n"},
        {"metrics",
         [](Drawn& d) {
             // Bond spacing is held in tenths, so 125 is 12.5; the other two are 16.16.
             d.settings.hashSpacing.Set(Fixed(2.5));
             d.settings.bondSpacing.Set(125);
             d.settings.chainAngle.Set(Fixed(270));
         },
         " HashSpacing=\"2.50\"\n BondSpacing=\"12.5\"\n ChainAngle=\"270\"\n"},
        {"enumerations",
         [](Drawn& d) {
             // A value of 3 for the termini is written as two names, and line type 6 as Bold and
             // Wavy. Fill type 3 has no name, so it is written under the name of the default.
             d.settings.labelJustification.Set(kZVXTextJustification_Below);
             d.settings.aminoAcidTermini.Set(ZVXAminoAcidTermini(3));
             d.lineType = ZVXLineType(6);
             d.fillType = ZVXFillType(3);
         },
         " LabelJustification=\"Below\"\n AminoAcidTermini=\"HOH NH2COOH\"\n"
         " LineType=\"Bold Wavy\"\n FillType=\"Unspecified\"\n"},
        {"switches in their order",
         [](Drawn& d) {
             // The switches are set in the reverse of the expected order, which shows that the
             // writer follows its own fixed sequence.
             d.settings.showBondStereo.Set(true);
             d.settings.hideImplicitHydrogens.Set(false);
             d.settings.fractionalWidths.Set(true);
         },
         " FractionalWidths=\"yes\"\n HideImplicitHydrogens=\"no\"\n ShowBondStereo=\"yes\"\n"},
        {"residue counts", [](Drawn& d) { d.settings.residueWrapCount.Set(300); }, " ResidueWrapCount=\"300\"\n"},
        {"chemical properties last",
         [](Drawn& d) {
             // This is set before the fill type but must come out after it. The text also holds a
             // < that has to be escaped.
             d.ChemicalProperty(ZVXKelmiro{0x0BB4, ZVXString("a < b")});
             d.fillType = kZVXFillType_None;
         },
         " FillType=\"None\"\n KelmiroName=\"a &lt; b\"\n"},
    };
    for (const Case& c : cases) {
        Drawn d(0x8007, 0);
        c.set(d);
        EXPECT_EQ(testkit::XMLAttributes(d), c.text) << c.what;
    }
}

TEST(GraphicObject, RepresentedPropertiesAreContent)
{
    // ID 0 leaves the id out of the element, so the expected text has none.
    Drawn d(0x8007, 0);
    d.PropertyRepresented({12, 0x0421});
    d.PropertyRepresented({30, 0x0422});
    // Represented properties become child elements and not attributes, which lets an object carry
    // several. The attribute tags are written by name: 0x0421 is Charge and 0x0422 is Radical.
    EXPECT_EQ(testkit::WriteXML(d),
              "<graphic\n><represent attribute=\"Charge\" object=\"12\"/>"
              "<represent attribute=\"Radical\" object=\"30\"/></graphic>");
    std::unique_ptr<Drawn> back = testkit::ReadXML<Drawn>(testkit::WriteXML(d));
    EXPECT_EQ(back->RepresentedProperties(), d.RepresentedProperties());
}

TEST(GraphicObject, XMLAttributesAsRead)
{
    struct Case {
        const char* attributes;
        std::function<bool(const Drawn&)> check;
    };
    // Text is read leniently and bad input does not throw. Only negative chain angles are brought
    // into range: -90 becomes 270 and -720 becomes 0, while 450 stays 450. Numbers too large for
    // 16.16 stop at the limits of int32_t. Names and yes or true are case-sensitive, so YES makes
    // the object invisible and wavy gives no line type. The pair HOH NH2COOH reads back as HOH
    // alone, although the writer can produce both.
    const Case cases[] = {
        {"alpha=\"0.5000\"",
         [](const Drawn& d) {
             // 0.5 * 65535 is 32767.5, cut to 32767, so the value that was written as 0.5000 comes
             // back unchanged.
             return d.foregroundAlpha == ZVXFlagged<std::uint16_t>{32767, true};
         }},
        {"ChainAngle=\"-90\"", [](const Drawn& d) { return d.settings.chainAngle.value == Fixed(270); }},
        {"ChainAngle=\"-720\"", [](const Drawn& d) { return d.settings.chainAngle.value == 0; }},
        {"ChainAngle=\"450\"", [](const Drawn& d) { return d.settings.chainAngle.value == Fixed(450); }},
        {"ChainAngle=\"-1e300\"",
         [](const Drawn& d) { return d.settings.chainAngle.value >= 0 && d.settings.chainAngle.value <= Fixed(360); }},
        {"ChainAngle=\"1e300\"",
         [](const Drawn& d) { return d.settings.chainAngle.value == std::numeric_limits<std::int32_t>::max(); }},
        {"HashSpacing=\"-1e30\"",
         [](const Drawn& d) { return d.settings.hashSpacing.value == std::numeric_limits<std::int32_t>::min(); }},
        {"BondLength=\"x\"",
         [](const Drawn& d) {
             // A number that cannot be read gives 0 but still sets the flag, so the attribute
             // counts as present.
             return d.settings.bondLength == ZVXFlagged<std::int32_t>{0, true};
         }},
        {"Visible=\"true\"", [](const Drawn& d) { return d.visible; }},
        {"Visible=\"yes\"", [](const Drawn& d) { return d.visible; }},
        {"Visible=\"no\"", [](const Drawn& d) { return !d.visible; }},
        {"Visible=\"YES\"", [](const Drawn& d) { return !d.visible; }},
        {"LineType=\"Wavy\"", [](const Drawn& d) { return d.lineType == kZVXLineType_Wavy; }},
        {"LineType=\"wavy\"", [](const Drawn& d) { return d.lineType == 0; }},
        {"LineType=\"Dashed  Wavy\"", [](const Drawn& d) { return d.lineType == 5; }},
        {"FillType=\"Dotted\"", [](const Drawn& d) { return d.fillType == kZVXFillType_Unspecified; }},
        {"AminoAcidTermini=\"HOH NH2COOH\"",
         [](const Drawn& d) { return d.settings.aminoAcidTermini.value == kZVXAminoAcidTermini_HOH; }},
        {"LabelJustification=\"Nowhere\"",
         [](const Drawn& d) {
             // An unknown name falls back to Left and is flagged as if Left had been given.
             return d.settings.labelJustification == ZVXFlagged<ZVXTextJustification>{kZVXTextJustification_Left, true};
         }},
        {"LabelLineHeight=\"auto\" CaptionLineHeight=\"12\"",
         [](const Drawn& d) {
             return d.settings.labelLineHeight.value == 1 && d.settings.captionLineHeight.value == Fixed(12);
         }},
        {"LabelLineHeight=\"variable\"",
         [](const Drawn& d) {
             return d.settings.labelLineHeight == ZVXFlagged<std::int32_t>{0, true};
         }},
        {"LabelColor=\"5\" LabelSize=\"10.57\"",
         [](const Drawn& d) {
             // 10.57 * 20 is 211.4, which becomes 211. Attributes that are missing leave their
             // fields at the defaults, 0xFFFF for the font and 0 for the face.
             return d.settings.labelStyle == ZVXFlagged<ZVXFontStyle>{{0xFFFF, 0, 211, 5}, true};
         }},
        {"BondSpacing=\"12.5\"", [](const Drawn& d) { return d.settings.bondSpacing.value == 125; }},
        {"KelmiroLogP=\"1.2\" KelmiroMR=\"3\"",
         [](const Drawn& d) {
             // Each attribute name maps back to its own tag, and the entries follow the order of
             // the attributes.
             return d.ChemicalProperties() ==
                 std::vector<ZVXKelmiro>{{0x0BC0, ZVXString("1.2")}, {0x0BC1, ZVXString("3")}};
         }},
        {"Warning=\"w\"", [](const Drawn& d) { return d.warning && *d.warning == ZVXString("w"); }},
        {"RepresentsProperty=\"x\"",
         [](const Drawn& d) { return d.RepresentedProperties().empty() && d.GetAttribute(ZVXDatumID(0x000E)); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Drawn> d = ReadXMLAttributes(c.attributes);
        EXPECT_TRUE(c.check(*d)) << c.attributes;
    }
}

TEST(GraphicObject, TextsAreUTF8InZVXML)
{
    // Held in the base utilities' legacy set (0xA5 is the bullet in Mac Roman).
    Drawn d(0x8007, 0);
    // The space after A5 also ends the hexadecimal escape; a letter such as c directly behind it
    // would be read as another digit.
    d.warning.Made() = ZVXString("\xA5 check");
    d.ChemicalProperty(ZVXKelmiro{0x0BB4, ZVXString("\xA5")});
    EXPECT_EQ(testkit::XMLAttributes(d), " Warning=\"\u2022 check\"\n KelmiroName=\"\u2022\"\n");
    std::unique_ptr<Drawn> back = testkit::ReadXML<Drawn>(testkit::WriteXML(d));
    // ASSERT and not EXPECT, because the next line dereferences the warning.
    ASSERT_TRUE(back->warning);
    // Reading must turn U+2022 back into the single byte 0xA5, not keep its three UTF-8 bytes.
    EXPECT_EQ(back->warning->Text(), "\xA5 check");
    EXPECT_EQ(back->ChemicalProperty(0).text.Text(), "\xA5");
}

TEST(GraphicObject, LabelColour3IsNotWrittenSoItReadsBackUnset)
{
    Drawn d(0x8007, 0);
    // Font, face, size and colour in that order. The colour 3 is dropped on writing, and the
    // reader then fills in 0xFFFF, its value for no colour, while the other fields return as they
    // were.
    d.settings.labelStyle.Set({1, 0, 200, 3});
    std::unique_ptr<Drawn> back = testkit::ReadXML<Drawn>(testkit::WriteXML(d));
    EXPECT_EQ(back->settings.labelStyle, (ZVXFlagged<ZVXFontStyle>{{1, 0, 200, 0xFFFF}, true}));
}

// A binary attribute with the tag of a style field (LabelSize, 0x081C) means nothing in the
// binary form: the binary writer keeps it, but ZVXML leaves it to the style, so that the element
// does not get a second LabelSize.
TEST(GraphicObject, StrayStyleFieldTagStaysOutOfZVXML)
{
    // The stray record comes before the style, and the style has colour 4, because 3 would be
    // dropped by ZVXML and spoil the last comparison.
    const std::string binary = testkit::Record(0x8007, Hex("1C 08 01 00 0A | 0A 08 08 00 02 00 01 00 F0 00 04 00"));
    std::unique_ptr<Drawn> d = testkit::ReadBinary<Drawn>(binary);
    ASSERT_NE(d->GetAttribute(ZVXDatumID{0x081C}), nullptr);
    EXPECT_EQ(ToHex(testkit::WriteBinary(*d)), ToHex(binary));
    const std::string xml = testkit::WriteXML(*d);
    // The first and the last match are at the same place only if there is no second one. A
    // repeated attribute would make the element malformed and the read below fail.
    EXPECT_EQ(xml.find("LabelSize"), xml.rfind("LabelSize")) << xml;
    std::unique_ptr<Drawn> back = testkit::ReadXML<Drawn>(xml);
    ASSERT_TRUE(back);
    // Equal styles also prove that the size that was written is the 240 of the style and not the
    // 0A of the stray record.
    EXPECT_EQ(back->settings.labelStyle, d->settings.labelStyle);
}

TEST(GraphicObject, RoundTripsAndClones)
{
    // The object is const, so writing and cloning must work without changing it.
    const Drawn d = Populated();
    const std::string binary = testkit::WriteBinary(d);
    const std::string xml = testkit::WriteXML(d);

    std::unique_ptr<Drawn> fromBinary = testkit::ReadBinary<Drawn>(binary);
    // Comparing the rewritten bytes covers each attribute at once, including those that have no
    // check of their own.
    EXPECT_EQ(ToHex(testkit::WriteBinary(*fromBinary)), ToHex(binary));
    std::unique_ptr<Drawn> fromXML = testkit::ReadXML<Drawn>(xml);
    // The XML is compared with XML and not with the binary form, because it has already lost the
    // second chemical property with the same tag.
    EXPECT_EQ(testkit::WriteXML(*fromXML), xml);
    EXPECT_EQ(fromXML->RepresentedProperties(), d.RepresentedProperties());
    EXPECT_EQ(fromXML->warning, d.warning);
    EXPECT_EQ(fromXML->settings.labelStyle, d.settings.labelStyle);

    std::unique_ptr<ZVXObject> copy(d.Clone());
    EXPECT_EQ(testkit::WriteBinary(*copy), binary);
    EXPECT_EQ(testkit::WriteXML(*copy), xml);
    // Deep: changing the copy leaves the original.
    auto& copied = static_cast<Drawn&>(*copy);
    copied.PropertyRepresented({1, 1});
    // The warning is the likeliest part to be shared by mistake, since it is reached through a
    // pointer-like member; a shallow copy would change the original text too.
    copied.warning->Text() += "!";
    EXPECT_EQ(d.RepresentedProperties().size(), 2u);
    EXPECT_EQ(d.warning->Text(), "Unusual valence");
    // An object without a warning copies to one without.
    std::unique_ptr<ZVXObject> bare(Drawn(0x8007, 0).Clone());
    EXPECT_FALSE(static_cast<const Drawn&>(*bare).warning);
}

TEST(GraphicObject, RepeatedChemicalPropertyTags)
{
    // The repeated formula is not adjacent to the first one, so a writer that compared only
    // neighbours would miss it.
    Drawn d(0x8007, 0);
    d.ChemicalProperty(ZVXKelmiro{0x0BB5, ZVXString("C6H6")});
    d.ChemicalProperty(ZVXKelmiro{0x0BB6, ZVXString("78.05")});
    d.ChemicalProperty(ZVXKelmiro{0x0BB5, ZVXString("C6H5")});
    // Binary keeps both, in order.
    EXPECT_EQ(testkit::ReadBinary<Drawn>(testkit::WriteBinary(d))->ChemicalProperties(), d.ChemicalProperties());
    // An XML element cannot repeat an attribute: ZVXML keeps the first of each tag and stays
    // readable.
    EXPECT_EQ(testkit::XMLAttributes(d), " KelmiroFormula=\"C6H6\"\n KelmiroExactMass=\"78.05\"\n");
    // Three properties go in and two come back, the first formula and the mass.
    EXPECT_EQ(testkit::ReadXML<Drawn>(testkit::WriteXML(d))->ChemicalProperties().size(), 2u);
}

TEST(GraphicObject, Bounds)
{
    Drawn bare(0x8007, 0);
    bare.position2D.Set({10, 20});
    // The rectangle lists top, left, bottom and right, so the point x 10, y 20 gives 20, 10, 20,
    // 10. A position alone yields a rectangle without area.
    EXPECT_EQ(bare.BoundsIncludingChildren(), (ZVXRectangle{20, 10, 20, 10}));

    Drawn boxed(0x8007, 0);
    boxed.position2D.Set({-100, -100});
    boxed.boundingBox.Set({0, 0, 5, 5});
    // The box takes the place of the position: if they were joined, top and left would be -100.
    EXPECT_EQ(boxed.BoundsIncludingChildren(), (ZVXRectangle{0, 0, 5, 5}));
    auto* child = boxed.AddChild(std::make_unique<Drawn>(0x8007, 1));
    // The child at x 8, y -3 lifts the top from 0 to -3 and moves the right edge from 5 to 8. Left
    // and bottom stay, as the box already covers them.
    child->position2D.Set({8, -3});
    EXPECT_EQ(boxed.BoundsIncludingChildren(), (ZVXRectangle{-3, 0, 5, 8}));

    Drawn container(0x8007, 0);
    // The container has neither a box nor a position and must not add the origin, so its bounds
    // are exactly those of its child.
    container.AddChild(bare.Clone());
    EXPECT_EQ(container.BoundsIncludingChildren(), (ZVXRectangle{20, 10, 20, 10}));
}

TEST(GraphicObject, ChemicalPropertyPastTheEnd)
{
    Drawn d(0x8007, 0);
    // An index past the end does not throw; it returns an empty property whose tag 0x4000 marks it
    // as none. Callers can therefore loop until they meet that tag.
    EXPECT_EQ(d.ChemicalProperty(0).tag, 0x4000);
    d.ChemicalProperty(ZVXKelmiro{0x0BB4, ZVXString("x")});
    EXPECT_EQ(d.ChemicalProperty(0).tag, 0x0BB4);
    const ZVXKelmiro& none = d.ChemicalProperty(1);
    EXPECT_EQ(none.tag, 0x4000);
    EXPECT_TRUE(none.text.Text().empty());
    // Equal addresses show that both indexes return one shared object and no reference to a
    // temporary. The largest 32-bit index also checks that the range test does not overflow.
    EXPECT_EQ(&none, &d.ChemicalProperty(0xFFFFFFFFu));
}
