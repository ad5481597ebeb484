// Sketch record identifiers and object types, the reading primitives of the three forms, the
// record classes built from payloads, and the tree operations.

#include "ffMDLSketchTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using namespace sketchkit;
using ID = MDLSketchObjectIDTranslator;
using Type = MDLSketchObjectTypeTranslator;

// The colon belongs to the name and case matters, but the begin and end records also accept a
// spelling with a small s. Writing gives the capital S, so reading "$Begsketch:" and writing it
// back changes the text.
TEST(MDLSketchTranslatorTest, RecordNames)
{
    EXPECT_EQ(ID::SketchID("$BegSketch:"), 19);
    EXPECT_EQ(ID::SketchID("$Begsketch:"), 19);
    EXPECT_EQ(ID::SketchName(kSketch_BegSketch), "$BegSketch:");
    EXPECT_EQ(ID::SketchID("$Endsketch:"), 20);
    EXPECT_EQ(ID::SketchName(kSketch_EndSketch), "$EndSketch:");
    EXPECT_EQ(ID::SketchID("$Version"), 0);
    EXPECT_EQ(ID::SketchID("$version:"), 0);
    EXPECT_EQ(ID::SketchID("$Atom_exact_change"), 79);
    // This name is listed without a colon, so adding one makes it unknown.
    EXPECT_EQ(ID::SketchID("$Atom_exact_change:"), 0);
    EXPECT_EQ(ID::SketchID("$Atom_rgroupAtLow:"), 257);
    // Numbers without a name, inside the range of the table or beyond it, share the fallback name.
    for (int unnamed : {0, 86, 300})
        EXPECT_EQ(ID::SketchName(static_cast<MDLSketchID>(unnamed)), "$Unknown:") << unnamed;
}

// Checks that name and number convert both ways. Unnamed numbers are skipped, so a name lost from
// a table would go unnoticed but for the totals, which must change with the tables.
TEST(MDLSketchTranslatorTest, EveryNameRoundTrips)
{
    int named = 0;
    for (int number = 0; number < 600; ++number) {
        const std::string name = ID::SketchName(static_cast<MDLSketchID>(number));
        // Number 0 is let through because the fallback name is its own name and must read back as
        // 0. It is therefore part of the 132, as "unknown" is part of the 44 below.
        if (name == "$Unknown:" && number != 0)
            continue;
        ++named;
        EXPECT_EQ(ID::SketchID(name), number) << name;
    }
    EXPECT_EQ(named, 132);

    int types = 0;
    for (int number = 0; number < 300; ++number) {
        const std::string name = Type::SketchObjName(static_cast<MDLSketchObjType>(number));
        if (name == "unknown" && number != 0)
            continue;
        ++types;
        EXPECT_EQ(Type::SketchObjType(name), number) << name;
    }
    EXPECT_EQ(types, 44);
}

TEST(MDLSketchTranslatorTest, ObjectTypeNames)
{
    EXPECT_EQ(Type::SketchObjType("rect"), 2);
    // Object type names are case-sensitive too, and a miss gives 0.
    EXPECT_EQ(Type::SketchObjType("Rect"), 0);
    EXPECT_EQ(Type::SketchObjType("3D_atompair_data"), 65);
    EXPECT_EQ(Type::SketchObjName(static_cast<MDLSketchObjType>(1)), "unknown");
    EXPECT_EQ(Type::SketchObjName(kSketchObj_mol), "mol");
}

// ---------------------------------------------------------------------------- primitives

TEST(MDLSketchPrimitiveTest, BinaryValuesInBothByteOrders)
{
    // Words are signed 16-bit values. FF FE is 0xFFFE, or -2, with the high byte first, and
    // 0xFEFF, or 65279 - 65536 = -257, with the low byte first.
    const struct {
        const char* hex;
        MDLSketchFormat form;
        int word;
    } words[] = {
        {"FF FE", kMDLSketchBigEndian, -2},
        {"FF FE", kMDLSketchLittleEndian, -257},
        {"7F FF", kMDLSketchBigEndian, 32767},
        {"00 80", kMDLSketchLittleEndian, -32768},
    };
    for (const auto& row : words) {
        std::istringstream in(Hex(row.hex));
        EXPECT_EQ(MDLSketchObj::GetWord(in, row.form), row.word) << row.hex << " form " << row.form;
    }
    // 3F800000 is 1.0 as a 32-bit IEEE float; the second stream holds the same bytes reversed.
    std::istringstream big(Hex("3F 80 00 00")), little(Hex("00 00 80 3F"));
    EXPECT_EQ(MDLSketchObj::GetFloat(big, kMDLSketchBigEndian), 1.0);
    EXPECT_EQ(MDLSketchObj::GetFloat(little, kMDLSketchLittleEndian), 1.0);

    // The first byte is the length. Three bytes " A " are read and the blanks around the letter
    // are trimmed; the length 0 that follows gives an empty string.
    std::istringstream strings(Hex("03 20 41 20 00"));
    EXPECT_EQ(MDLSketchObj::GetString(strings, kMDLSketchBigEndian), "A");
    EXPECT_EQ(MDLSketchObj::GetString(strings, kMDLSketchBigEndian), "");
}

TEST(MDLSketchPrimitiveTest, TheEndOfTheDataThrowsOnTheReadAfterIt)
{
    // A word that loses its last byte is built from -1 for it; the next read throws.
    std::istringstream in(Hex("12"));
    // The missing low byte comes in as -1 and is added as it is: 18 * 256 - 1 = 4607.
    EXPECT_EQ(MDLSketchObj::GetWord(in, kMDLSketchBigEndian), 0x12 * 256 - 1);
    EXPECT_THROW(MDLSketchObj::GetByte(in, kMDLSketchBigEndian), ffBinaryError);

    std::istringstream cut(Hex("05 41 42"));
    std::string text;
    // The length 5 is kept and the three missing bytes become zeros. The explicit size is needed
    // because a plain literal would end at the first zero.
    EXPECT_EQ(MDLSketchObj::GetString(cut, kMDLSketchBigEndian), std::string("AB\0\0\0", 5));
    // Even a request for no bytes throws once the data has run out.
    EXPECT_THROW(MDLSketchObj::GetBytes(cut, text, 0), ffBinaryError);

    // In text a number that is not there counts as the end: -1, then an error.
    std::istringstream words("7 x 9");
    EXPECT_EQ(MDLSketchObj::GetWord(words, kMDLSketchTGF), 7);
    EXPECT_EQ(MDLSketchObj::GetWord(words, kMDLSketchTGF), -1);
    try {
        // The "x" is never passed over, so the 9 behind it is not reached.
        MDLSketchObj::GetWord(words, kMDLSketchTGF);
        FAIL() << "no error";
    } catch (const ffBinaryError& e) {
        EXPECT_STREQ(e.what(), kEnd);
    }
}

// Bytes wrap to 0..255 and words to the signed 16-bit range: 300 - 256 = 44, -1 becomes 255, and
// 70000 - 65536 = 4464.
TEST(MDLSketchPrimitiveTest, TextNumbersAreReducedAsTheBinaryFormsAre)
{
    std::istringstream in("300 -1 70000 40000 2.5e1");
    EXPECT_EQ(MDLSketchObj::GetByte(in, kMDLSketchTGF), 44);
    EXPECT_EQ(MDLSketchObj::GetByte(in, kMDLSketchTGF), 255);
    EXPECT_EQ(MDLSketchObj::GetWord(in, kMDLSketchTGF), 4464);
    EXPECT_EQ(MDLSketchObj::GetWord(in, kMDLSketchTGF), 40000 - 65536);
    EXPECT_EQ(MDLSketchObj::GetFloat(in, kMDLSketchTGF), 25.0);
}

TEST(MDLSketchPrimitiveTest, TextStrings)
{
    // Blanks are skipped before the opening quote but kept inside the quotes, and what follows the
    // closing quote is not part of the string.
    const struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {"  \"A\"", "A"},
        {"\"\"", ""},
        {"\" a b \" 12", " a b "},
        {"\"a\\\\b\"", "a\\b"},  // a backslash after a backslash is dropped
        {"\"a\\\"b\" 1", "a\\\"b"},  // a quote after a backslash does not end the string
        {"plain words", "plain words"},  // no opening quote: to the end
        {"", ""},
    };
    for (const auto& row : rows) {
        std::istringstream in(row.text);
        EXPECT_EQ(MDLSketchObj::GetString(in, kMDLSketchTGF), row.expected) << row.text;
    }
    // Outer blanks and quotes are stripped in the text form; a binary payload is returned
    // unchanged, since there they are data.
    EXPECT_EQ(MDLSketchObj::TrimPtr(" \"x y\" \n", kMDLSketchTGF), "x y");
    EXPECT_EQ(MDLSketchObj::TrimPtr(" \"x y\" \n", kMDLSketchBigEndian), " \"x y\" \n");
}

// ---------------------------------------------------------------------- record classes

TEST(MDLSketchRecordTest, BytesAndTheirTextNames)
{
    // An empty payload leaves -1, which no byte can give because bytes are read unsigned: C8 is
    // 200.
    EXPECT_EQ(MDLSketchByte(kSketch_Version, "", kMDLSketchBigEndian).value, -1);
    EXPECT_EQ(MDLSketchByte(kSketch_Version, Hex("C8"), kMDLSketchBigEndian).value, 200);
    // Each record has its own names, so "ring" is 2 for one topology record and 1 for the other.
    // Matching is case-sensitive, and an unmatched name takes a default that depends on the
    // record: "Aromatic" gives bond type 1, "x" gives stereo type 4.
    const struct {
        MDLSketchID id;
        const char* text;
        int value;
    } rows[] = {
        {kSketch_Bond_type, "aromatic", 4},
        {kSketch_Bond_type, "Aromatic", 1},
        {kSketch_Bond_type, "dbl/arom", 7},
        {kSketch_Bond_stereo_type, "dbleither", 3},
        {kSketch_Bond_stereo_type, "x", 4},
        {kSketch_Bond_topo, "ring", 2},
        {kSketch_Bond_qtopo, "chain", 2},
        {kSketch_Bond_qtopo, "ring", 1},
        {kSketch_Bond_rxncenter, "make/break&change", 13},
        {kSketch_Bond_rxncenter, "notcenter", 15},
        {kSketch_Pen_style_token, "DASH_DOT", 4},
        {kSketch_Pen_style_token, "dash", 1},
        {kSketch_Atom_chg, "3", 3},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MDLSketchByte(row.id, row.text, kMDLSketchTGF).value, row.value) << row.text;
}

TEST(MDLSketchRecordTest, WordSpecialCases)
{
    // The word after the type counts the words that follow, and the last of these is added in
    // thousands. 0x0113 is 275, two words follow, 7 and 3, and 275 + 3 * 1000 = 3275. With a count
    // of 0 the type stays as it is.
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_type, Hex("01 13 00 02 00 07 00 03"), kMDLSketchBigEndian).value, 3275);
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_type, "275 1 4", kMDLSketchTGF).value, 4275);
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_type, "275 0", kMDLSketchTGF).value, 275);
    // A letter makes the text hexadecimal: 0A1F is 10 * 256 + 31 = 2591. Lower-case letters count
    // as zero digits, so 0a1f becomes 0x0010, or 16. Digits alone are decimal, even four of them.
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_dispflags, "0A1F", kMDLSketchTGF).value, 2591);
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_dispflags, "0a1f", kMDLSketchTGF).value, 16);
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_dispflags, "36", kMDLSketchTGF).value, 36);
    EXPECT_EQ(MDLSketchWord(kSketch_Atom_dispflags, "1234", kMDLSketchTGF).value, 1234);
}

TEST(MDLSketchRecordTest, PointsAndLists)
{
    const MDLSketchCountedPoints big(kSketch_Poly_points, Hex("00 02 00 0A 00 14 00 1E 00 28"), kMDLSketchBigEndian);
    // High byte first, each pair is stored with its coordinates the other way round, so 10, 20 is
    // kept as 20, 10. The low-byte-first form below keeps the stored order.
    EXPECT_EQ(big.points, (std::vector<int>{20, 10, 40, 30}));
    const MDLSketchCountedPoints little(kSketch_Poly_points, Hex("02 00 0A 00 14 00 1E 00 28 00"),
                                        kMDLSketchLittleEndian);
    EXPECT_EQ(little.points, (std::vector<int>{10, 20, 30, 40}));
    // A negative count means no points and raises no error, whereas a count larger than the data,
    // as in the next check, throws.
    EXPECT_TRUE(MDLSketchCountedPoints(kSketch_Poly_points, "-3", kMDLSketchTGF).points.empty());
    EXPECT_THROW(MDLSketchCountedPoints(kSketch_Poly_points, Hex("00 02 00 0A"), kMDLSketchBigEndian), ffBinaryError);

    // Lists that run to the end of the payload stop quietly at a cut item.
    // A word that loses its last byte still counts; one that loses both ends the list.
    EXPECT_EQ(MDLSketchWords(kSketch_3D_basis_objs, Hex("00 01 00 02 00"), kMDLSketchBigEndian).values,
              (std::vector<int>{1, 2, -1}));
    // The last item has just three bytes left, 00 07 00, and is dropped whole, so one attachment
    // remains.
    const MDLSketchSGroupNewAtch attachments(kSketch_SGroupNewAtch, Hex("01 02 | 00 05 00 06 FF 01 02 | 00 07 00"),
                                             kMDLSketchBigEndian);
    ASSERT_EQ(attachments.attachments.size(), 1u);
    EXPECT_EQ(attachments.attachments[0].value2, 6);
    EXPECT_EQ(attachments.attachments[0].value3, -1);
    // The count is a single byte here, unlike the two-byte count of the points above.
    EXPECT_EQ(MDLSketchCountedWords(kSketch_Atom_list, Hex("02 00 06 00 07"), kMDLSketchBigEndian).values,
              (std::vector<int>{6, 7}));

    EXPECT_TRUE(MDLSketchRLogic(kSketch_RLogic, "", kMDLSketchBigEndian).items.empty());
    // The count asks for two items but the bytes hold one. The second is still created, with zeros
    // and an empty text, so the list keeps the length it was given. 3E 31 is ">1", preceded by its
    // length 2.
    const MDLSketchRLogic logic(kSketch_RLogic, Hex("02 | 01 02 3E 31 00 01"), kMDLSketchBigEndian);
    ASSERT_EQ(logic.items.size(), 2u);
    EXPECT_EQ(logic.items[0].text, ">1");
    EXPECT_EQ(logic.items[0].value3, 1);
    EXPECT_EQ(logic.items[1].value1, 0);
    EXPECT_EQ(logic.items[1].text, "");
    EXPECT_EQ(logic.items[1].value3, 0);
}

TEST(MDLSketchRecordTest, ValueRecords)
{
    // The name comes with a length byte, then a two-byte size, 00 0A = 10, and one byte of style.
    const MDLSketchFont font(kSketch_Font, Hex("05 41 72 69 61 6C 00 0A 01"), kMDLSketchBigEndian);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 10.0);
    EXPECT_EQ(font.style, 1);
    const MDLSketchFont textFont(kSketch_Font, "\"Times\" 12 2", kMDLSketchTGF);
    EXPECT_EQ(textFont.name, "Times");
    EXPECT_EQ(textFont.style, 2);
    // Rectangles are read as left, top, right, bottom in this byte order.
    const MDLSketchRect rect(kSketch_Obj_coords, Hex("00 14 00 0A 00 28 00 1E"), kMDLSketchBigEndian);
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right, 40);
    EXPECT_EQ(rect.bottom, 30);
    const MDLSketchColor color(kSketch_Pen_RGB2Color, "255 128 0", kMDLSketchTGF);
    EXPECT_EQ(color.green, 128);
    EXPECT_EQ(MDLSketchObjObj(kSketch_Obj, " mol ", kMDLSketchTGF).objType, kSketchObj_mol);
    EXPECT_EQ(MDLSketchObjObj(kSketch_Obj, "Mol", kMDLSketchTGF).objType, kSketchObj_unknown);
    // The first byte, 0C = 12, decides the type; the extra 07 is ignored.
    EXPECT_EQ(MDLSketchObjObj(kSketch_Obj, Hex("0C 07"), kMDLSketchBigEndian).objType, kSketchObj_mol);
    // A "$" inside the payload is kept here; splitting at it is the reader's work and happens
    // before a record is built.
    EXPECT_EQ(MDLSketchPtr(kSketch_BigMetaData, " \"a$b\" ", kMDLSketchTGF).data, "a$b");
}

TEST(MDLSketchRecordTest, RectanglesInExchangeUnits)
{
    // One sketch unit is 6553.6 exchange units. The edges come in as top, left, bottom, right and
    // are put in order: 30 and 10 swap, and so do 400 and 0. The fractions left by the extra 5 and
    // 20 are cut off.
    const MDLSketchRect rect(kSketch_Obj_coords, ZVXRectangle{30 * 65536 / 10, 40 * 65536, 10 * 65536 / 10 + 5, 20});
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.bottom, 30);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 400);
    // The whole numbers convert back exactly, negative ones too: -20 * 6553.6 = -131072.
    const ZVXRectangle back = MDLSketchRect(kSketch_Obj_coords, 10, -20, 30, 40).AsZVXRect();
    EXPECT_EQ(back, (ZVXRectangle{65536, -131072, 196608, 262144}));
}

TEST(MDLSketchRecordTest, BoundsAndOffsets)
{
    MDLSketchObj object(kSketch_Obj);
    object.AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol));
    object.AddSubObj(std::make_unique<MDLSketchRect>(kSketch_Obj_coords, 10, 20, 30, 40));
    object.AddSubObj(std::make_unique<MDLSketchFloatPair>(kSketch_Atom_coords, 50.7, 5.2));
    // The box joins the rectangle and the atom position. The point (50.7, 5.2) is cut to (50, 5),
    // which moves the top from 10 to 5 and the right edge from 40 to 50.
    const auto bounds = object.BoundsIncludingChildren();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->id, kSketch_Obj_coords);
    EXPECT_EQ(bounds->top, 5);
    EXPECT_EQ(bounds->left, 20);
    EXPECT_EQ(bounds->bottom, 30);
    EXPECT_EQ(bounds->right, 50);
    const std::set<const MDLSketchObj*> excluded{&object};
    // Excluding a record also leaves out its sub-records, so nothing remains to bound.
    EXPECT_FALSE(object.BoundsIncludingChildren(&excluded));
    // A point list without points has no bounds, rather than an empty box at the origin.
    EXPECT_FALSE(MDLSketchCountedPoints(kSketch_Poly_points).BoundsIncludingChildren());
    EXPECT_EQ(object.HasSubObj(kSketch_Atom_coords), object.subObjs[2].get());
    EXPECT_EQ(object.HasSubObjObj(kSketchObj_mol), object.subObjs[0].get());
    EXPECT_FALSE(object.HasSubObjObj(kSketchObj_text));

    // Whole-number records lose the fraction after the shift: 20 + 1.5 gives 21 and 10 - 2.5 gives
    // 7. The atom position is held in floating point and keeps it, 5.2 - 2.5 = 2.7.
    object.Offset(1.5, -2.5);
    const auto& rect = static_cast<const MDLSketchRect&>(*object.subObjs[1]);
    EXPECT_EQ(rect.left, 21);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right, 41);
    EXPECT_EQ(rect.bottom, 27);
    EXPECT_DOUBLE_EQ(static_cast<const MDLSketchFloatPair&>(*object.subObjs[2]).y, 2.7);

    MDLSketchCountedPoints points(kSketch_Poly_points);
    // The values are x and y in turn, and the cut goes towards zero: 0 - 0.5 gives 0 and -4 + 0.5
    // gives -3, where rounding down would give -1 and -4.
    points.points = {0, 0, 10, -4};
    points.Offset(-0.5, 0.5);
    EXPECT_EQ(points.points, (std::vector<int>{0, 0, 9, -3}));
}

}  // namespace
