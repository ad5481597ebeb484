// Reading whole sketches: form detection, record framing in both byte orders and in TGF, the
// nesting of objects and sketches, and malformed input.

#include "ffMDLSketchTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace sketchkit;

// The identifiers of a record's sub-records, nested ones in brackets.
std::string Shape(const MDLSketchObj& record)
{
    std::string text;
    for (const auto& sub : record.subObjs) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(sub->id);
        if (!sub->subObjs.empty())
            text += "[" + Shape(*sub) + "]";
    }
    return text;
}

TEST(MDLSketchReaderTest, FormsAreDetectedFromTheFirstBytes)
{
    const struct {
        std::string bytes;
        MDLSketchFormat form;
    } rows[] = {
        {Hex("01 00 03 05"), kMDLSketchBigEndian},
        {Hex("01 03 00 05"), kMDLSketchLittleEndian},
        {"$Version: 5", kMDLSketchTGF},
        {"\n$Version: 5", kMDLSketchTGF},
        {"\r\n$Version: 5", kMDLSketchTGF},
    };
    for (const auto& row : rows) {
        const auto sketch = Read(row.bytes);
        EXPECT_EQ(sketch->Format(), row.form) << ToHex(row.bytes);
        ASSERT_EQ(sketch->subObjs.size(), 1u) << ToHex(row.bytes);
        EXPECT_EQ(sketch->subObjs[0]->id, kSketch_Version);
        EXPECT_EQ(As<MDLSketchByte>(sketch->subObjs[0]).value, 5);
    }
    for (const char* shortStream : {"", "\x01", "$V"})
        EXPECT_TRUE(Read(shortStream)->subObjs.empty()) << shortStream;
}

TEST(MDLSketchReaderTest, BinaryFraming)
{
    const std::string version = Hex("01 00 03 05");
    // Extension bytes give identifiers above 254.
    auto sketch = Read(version + Hex("FF 03 00 03 01"));
    ASSERT_EQ(sketch->subObjs.size(), 2u);
    EXPECT_EQ(sketch->subObjs[1]->id, 257);
    EXPECT_EQ(As<MDLSketchByte>(sketch->subObjs[1]).value, 1);

    sketch = Read(version + Hex("FF 00 00 03 07"));
    ASSERT_EQ(sketch->subObjs.size(), 2u);
    EXPECT_EQ(sketch->subObjs[1]->id, kSketch_DataSgrpUnits);
    EXPECT_EQ(As<MDLSketchString>(sketch->subObjs[1]).text, std::string(7, '\0'));

    // An unnamed identifier is skipped by its length; lengths 2 and 0x8000 carry no payload.
    sketch = Read(version + Hex("56 00 05 AA BB CC | 08 00 02 | 08 80 00 | 01 00 03 06"));
    EXPECT_EQ(Shape(*sketch), "1 86 8 8 1");
    EXPECT_EQ(As<MDLSketchByte>(sketch->subObjs[4]).value, 6);

    // "$Poly_points:" leads with a byte length that the record does not see.
    sketch = Read(Hex("01 03 00 05 | 11 0E 00 0A 00 | 02 00 0A 00 14 00 1E 00 28 00"));
    ASSERT_EQ(sketch->subObjs.size(), 2u);
    EXPECT_EQ(As<MDLSketchCountedPoints>(sketch->subObjs[1]).points, (std::vector<int>{10, 20, 30, 40}));
}

TEST(MDLSketchReaderTest, DataEndingInsideARecordEndsTheSketch)
{
    const std::string version = Hex("01 00 03 05");
    for (const std::string& tail : {Hex("02"), Hex("FF"), Hex("FF 01"), Hex("02 00 04 00")}) {
        const auto sketch = Read(version + tail);
        EXPECT_EQ(Shape(*sketch), tail == Hex("02 00 04 00") ? "1 2" : "1") << ToHex(tail);
    }
    // A payload cut short is padded with zero bytes.
    const auto sketch = Read(version + Hex("0D 00 0A 00 01 00 02"));
    ASSERT_EQ(sketch->subObjs.size(), 2u);
    EXPECT_EQ(As<MDLSketchRect>(sketch->subObjs[1]).right, 0);
    EXPECT_EQ(As<MDLSketchRect>(sketch->subObjs[1]).top, 2);
}

TEST(MDLSketchReaderTest, ObjectsAndSketchesNest)
{
    auto sketch = Read("$Obj: rect\n$Obj_coords: 1 2 3 4\n$Obj: rect\n$Obj_coords: 5 6 7 8\n");
    EXPECT_EQ(Shape(*sketch), "3[13] 3[13]");

    sketch = Read("$Obj: mol $BegSketch: $Obj: atom $Atom_coords: 1.5 2 $EndSketch: $Obj_coords: 1 2 3 4");
    EXPECT_EQ(Shape(*sketch), "3[19[3[22] 20] 13]");
    EXPECT_EQ(As<MDLSketchObjObj>(sketch->subObjs[0]).objType, kSketchObj_mol);

    // Objects inside a sketch are siblings. An end that closes an object's list at the top
    // level is a top-level record; one met by the top level itself ends the reading.
    sketch = Read("$Version: 4 $Obj: mol $BegSketch: $Obj: atom $Obj: bond $EndSketch: "
                  "$Obj: text $EndSketch: $Obj: rect");
    EXPECT_EQ(Shape(*sketch), "1 3[19[3 3 20]] 3 20 3");
    sketch = Read("$Version: 4 $EndSketch: $Version: 5");
    EXPECT_EQ(Shape(*sketch), "1 20");

    // The same in binary.
    sketch =
        Read(Hex("01 00 03 05 | 03 00 03 0C | 13 00 02 | 03 00 03 21 | 14 00 02 | 0D 00 0A 00 01 00 02 00 03 00 04"));
    EXPECT_EQ(Shape(*sketch), "1 3[19[3 20] 13]");
}

TEST(MDLSketchReaderTest, TextRecords)
{
    // An unknown name gives a record 0 whose text is dropped.
    auto sketch = Read("\n$Version: 4\n$Nonsense: 1 2 3\n$Totobjs: 2\n");
    EXPECT_EQ(Shape(*sketch), "1 0 2");
    EXPECT_EQ(As<MDLSketchWord>(sketch->subObjs[2]).value, 2);

    sketch = Read("$Version: 4 $Atom_alias: \"C$H\" $Bond_type: aromatic");
    // The "$" ends the string's record: the rest is a record of an unknown name.
    EXPECT_EQ(Shape(*sketch), "1 25 0 40");
    EXPECT_EQ(As<MDLSketchByte>(sketch->subObjs[3]).value, 4);
}

TEST(MDLSketchReaderTest, MalformedInput)
{
    std::string deep;
    for (int level = 0; level < 65; ++level)
        deep += Hex("03 00 03 0C 13 00 02");
    const struct {
        std::string bytes;
        std::string error;
    } rows[] = {
        {"", ""},
        {Hex("01 00 03 05 FF 00 00 02"), kEnd},
        {Hex("01 00 03 05 0D 00 04 00 01"), kEnd},
        {"$Version: 4 $Obj_coords: 1 x 3 4", kEnd},
        {"$Version: 4 $Font: \"Times\" x 1", kEnd},
        {"$Poly_points: 3 1 x", kEnd},
        // A count far beyond 16 bits is reduced like a binary one, not read for ever.
        {"$Poly_points: 2000000000 x", ""},
        {deep, "The sketch nests drawings more than 64 levels deep."},
        // Running out inside a record after one of an unknown kind ends the sketch.
        {Hex("01 00 03 05 00 00 02 0D 00 04 00 01"), ""},
        {Hex("01 00 03 05 56 00 02 0D 00 04 00 01"), kEnd},
        // A length word that loses its last byte leaves a record without its value.
        {Hex("01 00 03 05 02 00"), kEnd},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ErrorOf(row.bytes), row.error) << ToHex(row.bytes.substr(0, 40));
    EXPECT_EQ(std::string(ErrorOf(deep)).find("end of file"), std::string::npos);
    // 64 levels read.
    EXPECT_EQ(ErrorOf(deep.substr(7)), "");
}

}  // namespace
