/*
 * Checks the binary and XML forms of bracketed groups, their attachments and crossing bonds,
 * borders and annotations. Most tests are tables: a setter or a string of attribute bytes goes in,
 * and exact bytes, exact XML or a predicate on the object read is checked. The tables also fix
 * where the forms differ, such as what XML loses, which integer widths are accepted and when an
 * attribute is left out. The last test sends a small tree and two single objects through the round
 * trip, then changes clones to show that the originals stay as they were.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReactionBracketTestKit.h"

namespace {

// Wraps bare attribute bytes in a record with the given tag, so a table row needs just the
// attributes. The tag picks the object the reader creates, so it must be the one that belongs to
// T.
template <class T>
std::unique_ptr<T> ReadRecord(std::uint16_t tag, const char* attributes)
{
    return testkit::ReadBinary<T>(testkit::Record(tag, Hex(attributes)));
}

// Gives a run that applies from character start on; the size is set to 200 so that a run lost or
// mixed up on the way does not look like a default one.
ZVXStyle StyleRun(std::uint16_t start, std::uint16_t font)
{
    ZVXStyle run;
    run.startChar = start;
    run.font = font;
    run.size = 200;
    return run;
}

}  // namespace

TEST(Brackets, NewObjectsWriteOnlyTheirIDs)
{
    struct Case {
        std::unique_ptr<ZVXObject> object;
        const char* bytes;
        const char* xml;
    };
    // Unset attributes are left out, but ids that refer to other objects are written even when
    // they are 0: the graphic of an attachment, and the bond and inner atom of a crossing bond.
    Case cases[] = {
        {std::make_unique<ZVXBracketedGroup>(0), "", ""},
        {std::make_unique<ZVXBorder>(0), "", ""},
        {std::make_unique<ZVXAnnotation>(0), "", ""},
        {std::make_unique<ZVXBracketAttachment>(0), "2B 0A 04 00 00 00 00 00", " GraphicID=\"0\"\n"},
        {std::make_unique<ZVXCrossingBond>(0), "2C 0A 04 00 00 00 00 00 2D 0A 04 00 00 00 00 00",
         " BondID=\"0\"\n InnerAtomID=\"0\"\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(*c.object)), c.bytes) << c.object->XMLObjectName();
        EXPECT_EQ(testkit::XMLAttributes(*c.object), c.xml) << c.object->XMLObjectName();
    }
}

TEST(Brackets, GroupAttributesAsWritten)
{
    struct Case {
        const char* what;
        std::function<void(ZVXBracketedGroup&)> set;
        const char* bytes;
        const char* xml;
    };
    // A multiple group writes its repeat count even if it was not set: the default 2 is the
    // eight-byte double ending in 00 40. A usage without a name keeps its number in binary, while
    // XML says "Unspecified". The component order takes two bytes when it fits and four otherwise,
    // so 70000 = 0x11170 becomes 70 11 01 00, and -1 also takes four.
    const Case cases[] = {
        {"multiple group", [](ZVXBracketedGroup& g) { g.BracketUsage = kZVXBracketUsage_MultipleGroup; },
         "24 0A 02 00 10 00 28 0A 08 00 00 00 00 00 00 00 00 40",
         " BracketUsage=\"MultipleGroup\"\n RepeatCount=\"2\"\n"},
        {"usage without a name", [](ZVXBracketedGroup& g) { g.BracketUsage = ZVXBracketUsage(1); }, "24 0A 02 00 01 00",
         " BracketUsage=\"Unspecified\"\n"},
        {"repeat count only for a multiple group",
         [](ZVXBracketedGroup& g) {
             // With any usage but a multiple group the count is dropped on writing, so the 5 set
             // here is found in neither form.
             g.BracketUsage = kZVXBracketUsage_SRU;
             g.RepeatCount = 5;
         },
         "24 0A 02 00 03 00", " BracketUsage=\"SRU\"\n"},
        {"ids",
         [](ZVXBracketedGroup& g) {
             g.BracketedObjectIDs = {1, 2};
         },
         "27 0A 08 00 01 00 00 00 02 00 00 00", " BracketedObjectIDs=\"1 2\"\n"},
        {"polymer",
         [](ZVXBracketedGroup& g) {
             g.PolymerRepeatPattern = kZVXPolymerRepeatPattern_EitherUnknown;
             g.PolymerFlipType = kZVXPolymerFlipType_NoFlip;
         },
         "25 0A 02 00 02 00 26 0A 02 00 01 00",
         " PolymerRepeatPattern=\"EitherUnknown\"\n PolymerFlipType=\"NoFlip\"\n"},
        {"component order", [](ZVXBracketedGroup& g) { g.ComponentOrder = 3; }, "29 0A 02 00 03 00",
         " ComponentOrder=\"3\"\n"},
        {"component order beyond 16 bits", [](ZVXBracketedGroup& g) { g.ComponentOrder = 70000; },
         "29 0A 04 00 70 11 01 00", " ComponentOrder=\"70000\"\n"},
        {"negative component order", [](ZVXBracketedGroup& g) { g.ComponentOrder = -1; }, "29 0A 04 00 FF FF FF FF",
         " ComponentOrder=\"-1\"\n"},
        {"label", [](ZVXBracketedGroup& g) { g.SRULabel = "n\xA5"; }, "2A 0A 04 00 00 00 6E A5",
         " SRULabel=\"n\xE2\x80\xA2\"\n"},
    };
    for (const Case& c : cases) {
        // A fresh group for each row keeps one row's settings out of the next row's output.
        ZVXBracketedGroup g(0);
        c.set(g);
        // The label row shows two encodings: binary has a two-byte run count of 0 and then the raw
        // bytes 6E A5, while XML turns A5 into the UTF-8 bullet E2 80 A2.
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(g)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(g), c.xml) << c.what;
    }
}

TEST(Brackets, GroupAttributesAsRead)
{
    using G = ZVXBracketedGroup;
    struct Case {
        const char* what;
        const char* bytes;
        std::function<bool(const G&)> check;
    };
    // Integers may come in one, two or four bytes. The label with a run has 14 bytes: a count of
    // 1, ten bytes for the run and the two letters 6E 6D. The single byte 6E is too short for a
    // run count and is taken as text.
    const Case cases[] = {
        {"ids of both occurrences", "27 0A 04 00 01 00 00 00 27 0A 04 00 02 00 00 00",
         [](const G& g) {
             // In binary a repeated attribute adds to the list, unlike in XML, where the later
             // list wins.
             return g.BracketedObjectIDs == std::vector<std::int32_t>{1, 2};
         }},
        {"bytes after the last whole id are passed over", "27 0A 06 00 01 00 00 00 FF FF 24 0A 01 00 03",
         [](const G& g) {
             // Six bytes hold one whole id and two left over. The usage behind them is still
             // found, which shows that reading goes on from the stated length and not from the
             // last id.
             return g.BracketedObjectIDs == std::vector<std::int32_t>{1} && g.BracketUsage == kZVXBracketUsage_SRU;
         }},
        {"usage in one byte", "24 0A 01 00 10", [](const G& g) { return g.BracketUsage == 16; }},
        {"usage in four bytes", "24 0A 04 00 0D 00 00 00", [](const G& g) { return g.BracketUsage == 13; }},
        {"repeat count", "28 0A 08 00 00 00 00 00 00 00 0C 40", [](const G& g) { return g.RepeatCount == 3.5; }},
        {"component order in four bytes", "29 0A 04 00 70 11 01 00",
         [](const G& g) { return g.ComponentOrder == 70000; }},
        {"label with a run keeps its text", "2A 0A 0E 00 01 00 00 00 03 00 00 00 C8 00 03 00 6E 6D",
         [](const G& g) { return g.SRULabel == "nm"; }},
        {"label as plain text", "2A 0A 01 00 6E", [](const G& g) { return g.SRULabel == "n"; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(*ReadRecord<G>(kZVXObj_BracketedGroup, c.bytes))) << c.what;
}

TEST(Brackets, BadBinaryValues)
{
    struct Case {
        std::uint16_t tag;
        const char* bytes;
        const char* message;
    };
    // The repeat count must have exactly eight bytes, so four and nine both fail. The message
    // gives tag and attribute in decimal: 32791 is 0x8017 and 2600 is 0x0A28. Three bytes are not
    // a valid integer width.
    const Case cases[] = {
        {kZVXObj_BracketedGroup, "28 0A 04 00 00 00 00 40",
         "Invalid ZVX format in object ID 5 type 32791 attribute 2600"},
        {kZVXObj_BracketedGroup, "28 0A 09 00 00 00 00 00 00 00 00 40 00",
         "Invalid ZVX format in object ID 5 type 32791 attribute 2600"},
        {kZVXObj_BracketedGroup, "24 0A 03 00 01 02 03", "Invalid integer size"},
        {kZVXObj_CrossingBond, "2C 0A 03 00 01 02 03", "Invalid integer size"},
    };
    for (const Case& c : cases) {
        try {
            testkit::ReadBinary(testkit::Record(c.tag, Hex(c.bytes)));
            ADD_FAILURE() << c.bytes << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.bytes;
        }
    }
}

TEST(Brackets, GroupAttributesFromXML)
{
    const auto g = testkit::ReadXML<ZVXBracketedGroup>(
        "<bracketedgroup BracketedObjectIDs=\"4 5 x 6\" BracketUsage=\"multiplegroup\""
        " PolymerRepeatPattern=\"HeadToHead\" PolymerFlipType=\"Flip\" RepeatCount=\"3.5\""
        " ComponentOrder=\"12abc\" SRULabel=\"n\xE2\x80\xA2\"/>");
    // Reading stops at the first word that is not a number, so the 6 after x is lost. The id lists
    // of bonds behave differently and skip such characters.
    EXPECT_EQ(g->BracketedObjectIDs, (std::vector<std::int32_t>{4, 5}));
    // Names must match in case: "multiplegroup" is not "MultipleGroup" and gives the unspecified
    // usage, without an error.
    EXPECT_EQ(g->BracketUsage, kZVXBracketUsage_Unspecified);
    EXPECT_EQ(g->PolymerRepeatPattern, kZVXPolymerRepeatPattern_HeadToHead);
    EXPECT_EQ(g->PolymerFlipType, kZVXPolymerFlipType_Flip);
    EXPECT_EQ(g->RepeatCount, 3.5);
    // Leading digits are enough for a number; the rest of "12abc" is ignored.
    EXPECT_EQ(g->ComponentOrder, 12);
    EXPECT_EQ(g->SRULabel, "n\xA5");

    // A second list replaces the first.
    ZVXBracketedGroup twice(0);
    twice.XMLStoreAttribute(kZVXProp_BracketedObjectIDs, "1 2");
    twice.XMLStoreAttribute(kZVXProp_BracketedObjectIDs, "3");
    EXPECT_EQ(twice.BracketedObjectIDs, std::vector<std::int32_t>{3});
}

TEST(Brackets, BorderAttributes)
{
    struct Case {
        const char* what;
        std::function<void(ZVXBorder&)> set;
        const char* bytes;
        const char* xml;
    };
    // The line type is a set of bits, so 3 prints as two words. Widths are in units of 1/65536:
    // 98304 is 1.5, or 0x00018000. A value counts only with its present flag, so a width without
    // it is not written. A colour takes one byte up to 255 and two above, and alpha is a share of
    // 65535.
    const Case cases[] = {
        {"line type", [](ZVXBorder& b) { b.LineType = ZVXLineType(3); }, "01 0A 01 00 03",
         " LineType=\"Dashed Bold\"\n"},
        {"width", [](ZVXBorder& b) { b.LineWidth.value = 98304, b.LineWidth.present = true; },
         "07 08 04 00 00 80 01 00", " LineWidth=\"1.50\"\n"},
        {"width without its flag", [](ZVXBorder& b) { b.LineWidth.value = 98304; }, "", ""},
        {"colour in one byte", [](ZVXBorder& b) { b.color.value = 44, b.color.present = true; }, "01 03 01 00 2C",
         " color=\"44\"\n"},
        {"colour above 255", [](ZVXBorder& b) { b.color.value = 300, b.color.present = true; }, "01 03 02 00 2C 01",
         " color=\"300\"\n"},
        {"alpha", [](ZVXBorder& b) { b.alpha.value = 32768, b.alpha.present = true; }, "06 03 02 00 00 80",
         " alpha=\"0.5000\"\n"},
        {"side", [](ZVXBorder& b) { b.Side = kZVXSideType_Right; }, "25 08 02 00 04 00", " Side=\"right\"\n"},
    };
    for (const Case& c : cases) {
        ZVXBorder b(0);
        c.set(b);
        EXPECT_EQ(ToHex(testkit::BinaryAttributes(b)), ToHex(Hex(c.bytes))) << c.what;
        EXPECT_EQ(testkit::XMLAttributes(b), c.xml) << c.what;
        // Both forms read back what was set.
        const auto fromBinary = testkit::ReadBinary<ZVXBorder>(testkit::WriteBinary(b));
        const auto fromXML = testkit::ReadXML<ZVXBorder>(testkit::WriteXML(b));
        for (const ZVXBorder* read : {fromBinary.get(), fromXML.get()}) {
            EXPECT_EQ(read->LineType, b.LineType) << c.what;
            EXPECT_EQ(read->color.present, b.color.present) << c.what;
            EXPECT_EQ(read->color.value, b.color.value) << c.what;
            EXPECT_EQ(read->Side, b.Side) << c.what;
            EXPECT_EQ(read->LineWidth.present, b.LineWidth.present) << c.what;
            // In the row without the flag the width never reaches either form, so there is no
            // value to compare.
            if (b.LineWidth.present) {
                EXPECT_EQ(read->LineWidth.value, b.LineWidth.value) << c.what;
            }
        }
        // Alpha is compared for binary alone: 32768 prints as 0.5000 in XML and reads back as
        // 32767.
        EXPECT_EQ(fromBinary->alpha.value, b.alpha.value) << c.what;
    }
}

TEST(Brackets, BorderValuesFromXML)
{
    struct Case {
        const char* attribute;
        std::function<bool(const ZVXBorder&)> check;
    };
    // Alpha is scaled by 65535 and cut, not rounded: 0.5 gives 32767.5, stored as 32767. Zero
    // still counts as present. Side names must match in case. In a line type extra spaces and the
    // unknown "Dotted" are passed over, leaving 2 | 4 = 6, and a width of 0.75 is 49152.
    const Case cases[] = {
        {"alpha=\"0.5000\"", [](const ZVXBorder& b) { return b.alpha.present && b.alpha.value == 32767; }},
        {"alpha=\"1\"", [](const ZVXBorder& b) { return b.alpha.value == 65535; }},
        {"alpha=\"0\"", [](const ZVXBorder& b) { return b.alpha.present && b.alpha.value == 0; }},
        {"Side=\"Top\"", [](const ZVXBorder& b) { return b.Side == kZVXSideType_Undefined; }},
        {"Side=\"top\"", [](const ZVXBorder& b) { return b.Side == kZVXSideType_Top; }},
        {"LineType=\"Bold  Wavy Dotted\"", [](const ZVXBorder& b) { return b.LineType == 6; }},
        {"LineWidth=\"0.75\"", [](const ZVXBorder& b) { return b.LineWidth.present && b.LineWidth.value == 49152; }},
        {"color=\"7\"", [](const ZVXBorder& b) { return b.color.present && b.color.value == 7 && !b.alpha.present; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(*testkit::ReadXML<ZVXBorder>(std::string("<border ") + c.attribute + "/>"))) << c.attribute;
}

TEST(Brackets, Annotations)
{
    ZVXAnnotation a(0, "", "note");
    // The length 6 covers a two-byte run count of 0 and the four letters.
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(a)), "01 15 06 00 00 00 6E 6F 74 65");
    EXPECT_EQ(testkit::XMLAttributes(a), " Content=\"note\"\n");

    // Style runs survive binary and are dropped in ZVXML, where the text is UTF-8.
    a.Keyword = ZVXString("Ab\xA5");
    a.Keyword.Styles() = {StyleRun(0, 3), StyleRun(1, 4)};
    const auto fromBinary = testkit::ReadBinary<ZVXAnnotation>(testkit::WriteBinary(a));
    EXPECT_EQ(fromBinary->Keyword, a.Keyword);
    EXPECT_EQ(fromBinary->Content, a.Content);
    EXPECT_EQ(testkit::XMLAttributes(a), " Keyword=\"Ab\xE2\x80\xA2\"\n Content=\"note\"\n");
    const auto fromXML = testkit::ReadXML<ZVXAnnotation>(testkit::WriteXML(a));
    // The UTF-8 bullet is turned back into the single byte A5, so the text is whole again although
    // its runs are gone.
    EXPECT_EQ(fromXML->Keyword, ZVXString("Ab\xA5"));
    EXPECT_TRUE(fromXML->Keyword.Styles().empty());
}

TEST(Brackets, RoundTripsAndClones)
{
    ZVXBracketedGroup group(10);
    group.BracketedObjectIDs = {1, 2, 3};
    // The repeat count below is written only for this usage; with another one the 3 would be lost
    // on the way.
    group.BracketUsage = kZVXBracketUsage_MultipleGroup;
    group.RepeatCount = 3;
    group.PolymerRepeatPattern = kZVXPolymerRepeatPattern_HeadToHead;
    group.PolymerFlipType = kZVXPolymerFlipType_Flip;
    group.ComponentOrder = 2;
    group.SRULabel = "n";
    for (std::int32_t graphic : {20, 21}) {
        // AddChild hands back a plain pointer to the child, which the tree now owns, so it can
        // still be filled in. The ids follow from the graphic: 20 gives attachment 120 and
        // crossing bond 220, 21 gives 121 and 221.
        auto* attachment = group.AddChild(std::make_unique<ZVXBracketAttachment>(graphic + 100));
        attachment->GraphicID = graphic;
        auto* crossing = attachment->AddChild(std::make_unique<ZVXCrossingBond>(graphic + 200));
        crossing->BondID = 7;
        crossing->InnerAtomID = 1;
    }
    bracketkit::ExpectRoundTrips(group);

    ZVXBorder border(0);
    border.LineType = kZVXLineType_Dashed;
    border.LineWidth.value = 65536, border.LineWidth.present = true;
    border.color.value = 300, border.color.present = true;
    // Four decimals cannot carry this alpha exactly: 1000 / 65535 prints as 0.0153, which reads
    // back as 1002.
    border.alpha.value = 1000, border.alpha.present = true;
    border.Side = kZVXSideType_Bottom;
    bracketkit::ExpectRoundTrips(border);

    ZVXAnnotation annotation(0, "Name", "aspirin");
    annotation.Content.Styles() = {StyleRun(0, 3)};
    bracketkit::ExpectRoundTrips(annotation);

    std::unique_ptr<ZVXObject> copy(group.Clone());
    auto& copied = static_cast<ZVXBracketedGroup&>(*copy);
    copied.BracketedObjectIDs.push_back(4);
    // The change is made two levels down, in the crossing bond under attachment 120, so a clone
    // that shared its children with the original would be caught by the check for 7 below.
    static_cast<ZVXCrossingBond*>(copy->FindByID(120)->FindByID(220))->BondID = 8;
    EXPECT_EQ(group.BracketedObjectIDs.size(), 3u);
    EXPECT_EQ(static_cast<ZVXCrossingBond*>(group.FindByID(120)->FindByID(220))->BondID, 7);

    std::unique_ptr<ZVXObject> annotationCopy(annotation.Clone());
    // Emptying the runs of the clone must leave the original's single run in place, so styles are
    // copied along with the text.
    static_cast<ZVXAnnotation&>(*annotationCopy).Content.Styles().clear();
    EXPECT_EQ(annotation.Content.Styles().size(), 1u);
}
