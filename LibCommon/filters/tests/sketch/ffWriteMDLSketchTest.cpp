// Writing sketches: framing in the three forms, the value encoders, the payload of each record
// class, the edit-text payload, and that whatever is written reads back and writes the same.

#include "ffMDLSketchTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace sketchkit;

// Used for direct calls to the value encoders; whole records go through Written() or str()
// instead. The line end passed here does not show in any encoder result below, since a single
// value holds no line break.
const MDLSketchWriter kBig(kMDLSketchBigEndian, "\n");
const MDLSketchWriter kLittle(kMDLSketchLittleEndian, "\n");
const MDLSketchWriter kText(kMDLSketchTGF, "\n");

// The worked example: version, object count, a text object with its box, the end.
MDLSketchFile Example()
{
    // The text object owns its box: AddSubObj returns the object just added, so the box hangs
    // under it, while the end record goes back to the top level. Records written after an object
    // must follow its children, and the expected bytes below depend on that order.
    MDLSketchFile sketch;
    sketch.AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Version, 4));
    sketch.AddSubObj(std::make_unique<MDLSketchWord>(kSketch_Totobjs, 1));
    auto* object = sketch.AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_text));
    object->AddSubObj(std::make_unique<MDLSketchRect>(kSketch_Obj_coords, 10, 20, 30, 40));
    sketch.AddSubObj(std::make_unique<MDLSketchObj>(kSketch_EndSketch));
    return sketch;
}

using SketchWriterTest = SketchTest;

// Pins the bytes themselves as well as the round trip, because a writer and reader that shared the
// same mistake would still agree with each other.
TEST_F(SketchWriterTest, TheWorkedExampleInEveryForm)
{
    const MDLSketchFile sketch = Example();
    // A binary record is an id byte, a length word and a payload, and the length counts itself but
    // not the id. Version is 01, length 00 03 (two for the length, one for the payload), then 04;
    // the end record has no payload and so length 2. The box built as 10, 20, 30, 40 goes out as
    // 20, 10, 40, 30, each pair swapped, and this holds in all three forms.
    EXPECT_EQ(ToHex(sketch.str(kMDLSketchBigEndian)),
              ToHex(Hex("01 00 03 04 02 00 04 00 01 03 00 03 09 0D 00 0A 00 14 00 0A 00 28 00 1E 14 00 02")));
    EXPECT_EQ(ToHex(sketch.str(kMDLSketchLittleEndian)),
              ToHex(Hex("01 03 00 04 02 04 00 01 00 03 03 00 09 0D 0A 00 14 00 0A 00 28 00 1E 00 14 02 00")));
    // The line end comes before a record, not after it, so the text starts with one and has none
    // at the close. Obj and EndSketch carry an additional one, which shows as a blank line.
    EXPECT_EQ(sketch.str(kMDLSketchTGF),
              "\n$Version: 4\n$Totobjs: 1\n\n$Obj: text\n$Obj_coords: 20 10 40 30\n\n$EndSketch: ");
    // Read is given no form, so it has to recognise it from the data; Format() shows which one it
    // settled on.
    for (MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchLittleEndian, kMDLSketchTGF}) {
        const auto back = Read(sketch.str(form));
        EXPECT_EQ(back->Format(), form);
        EXPECT_EQ(back->str(form), sketch.str(form)) << form;
    }
    // The line end is the caller's.
    EXPECT_EQ(sketch.str(kMDLSketchTGF, kEOL_CRLF).substr(0, 15), "\r\n$Version: 4\r\n");
}

TEST_F(SketchWriterTest, Encoders)
{
    // Integers keep their low bits and do not saturate: 70000 is 0x11170, so the word is 0x1170,
    // which is 4464 in text, and 300 is 0x12C, giving byte 2C or 44. Floats do saturate: 1e300
    // becomes 7F 7F FF FF, the largest finite single. In text strings a quote or "$" turns into
    // "?", as do the second of two backslashes and a closing one; the binary form needs no such
    // change because a length byte marks the end.
    const struct {
        std::string written;
        std::string expected;
    } rows[] = {
        {kBig.WriteWord(70000), Hex("11 70")},
        {kLittle.WriteWord(70000), Hex("70 11")},
        {kText.WriteWord(70000), "4464"},
        {kBig.WriteWord(-5), Hex("FF FB")},
        {kText.WriteWord(-5), "-5"},
        {kBig.WriteByte(300), Hex("2C")},
        {kText.WriteByte(300), "44"},
        {kText.WriteByte(-3), "-3"},
        {kBig.WriteFloat(2.5), Hex("40 20 00 00")},
        {kLittle.WriteFloat(2.5), Hex("00 00 20 40")},
        {kText.WriteFloat(2.5), "2.50000"},
        {kText.WriteFloat(-0.000001), "-0.00000"},
        {kText.WriteFloat(std::nan("")), "0.00000"},
        {kBig.WriteFloat(1e300), Hex("7F 7F FF FF")},
        {kText.WriteString("a\"b"), "\"a?b\""},
        {kText.WriteString("$Obj: atom"), "\"?Obj: atom\""},
        {kText.WriteString("a\\\\b\\"), "\"a\\?b?\""},
        {kBig.WriteString("a\"b"), Hex("03 61 22 62")},
    };
    // Compared as hex so that a failure prints readable bytes, not control characters.
    for (const auto& row : rows)
        EXPECT_EQ(ToHex(row.written), ToHex(row.expected));

    // Longer than a one-byte length can express. The binary string keeps the first 255 characters
    // behind an FF length byte; the text string ends at its quote and so keeps all 300.
    const std::string long300(300, 'x');
    EXPECT_EQ(kBig.WriteString(long300), '\xFF' + long300.substr(0, 255));
    EXPECT_EQ(kText.WriteString(long300), '"' + long300 + '"');
}

TEST_F(SketchWriterTest, RecordFramingAndPayloads)
{
    // No items were added, and the record is then written with no payload at all, not even a zero
    // count: 32 00 02.
    MDLSketchRLogic emptyLogic(kSketch_RLogic);
    MDLSketchArrowShaftSize shaft(kSketch_ArrowShaftSp, 2.5, 3);
    MDLSketchCountedPoints points(kSketch_Poly_points);
    // Coordinates are a flat list of x, y, so this is two points. The big-endian form puts y
    // before x (20, 10, 40, 30), the other two keep x first. The payload opens with its own byte
    // count, which unlike the record length leaves itself out: 2 for the point count plus 8 for
    // coordinates is 0A, while the record length is 2 + 2 + 10 = 0E.
    points.points = {10, 20, 30, 40};
    // The size is cut to a whole number in text, not rounded: 10.7 is written as 10.
    MDLSketchFont font(kSketch_Font, "Arial", 10.7, 1);
    // Ids up to 254 take one byte. From 255 on, FF is followed by the id less 254, so 255 is FF 01
    // and 257 is FF 03, and the length word does not count the additional byte. Atom type 275 is
    // followed by two further words, and 1275 is written as 275 with the last of them set to 1
    // instead of 0. A bond type without a text name, here 9, becomes "single" in text but keeps
    // its number in binary.
    const struct {
        std::string written;
        std::string expected;
    } rows[] = {
        {Written(MDLSketchObj(static_cast<MDLSketchID>(255)), kMDLSketchBigEndian), Hex("FF 01 00 02")},
        {Written(MDLSketchObj(static_cast<MDLSketchID>(257)), kMDLSketchLittleEndian), Hex("FF 03 02 00")},
        {Written(MDLSketchObj(static_cast<MDLSketchID>(254)), kMDLSketchBigEndian), Hex("FE 00 02")},
        {Written(MDLSketchObj(kSketch_Transparent), kMDLSketchTGF), "$Transparent: "},
        {Written(MDLSketchObj(static_cast<MDLSketchID>(86)), kMDLSketchTGF), "$Unknown: "},
        {Written(emptyLogic, kMDLSketchBigEndian), Hex("32 00 02")},
        {Written(shaft, kMDLSketchTGF), "$ArrowShaftSp: 2.50000  3"},
        {Written(points, kMDLSketchBigEndian), Hex("11 00 0E | 00 0A | 00 02 00 14 00 0A 00 28 00 1E")},
        {Written(points, kMDLSketchLittleEndian), Hex("11 0E 00 | 0A 00 | 02 00 0A 00 14 00 1E 00 28 00")},
        {Written(points, kMDLSketchTGF), "$Poly_points: 2 10 20 30 40"},
        {Written(font, kMDLSketchTGF), "$Font: \"Arial\" 10 1"},
        {Written(MDLSketchWord(kSketch_Atom_type, 1275), kMDLSketchBigEndian), Hex("17 00 08 01 13 00 01 00 01")},
        {Written(MDLSketchWord(kSketch_Atom_type, 275), kMDLSketchTGF), "$Atom_type: 275 1 0"},
        {Written(MDLSketchWord(kSketch_Atom_type, 276), kMDLSketchTGF), "$Atom_type: 276"},
        {Written(MDLSketchByte(kSketch_Bond_type, 9), kMDLSketchTGF), "$Bond_type: single"},
        {Written(MDLSketchByte(kSketch_Bond_type, 9), kMDLSketchBigEndian), Hex("28 00 03 09")},
        {Written(MDLSketchByte(kSketch_Bond_stereo_type, 2), kMDLSketchTGF), "$Bond_stereo_type: either"},
        {Written(MDLSketchObjObj(kSketch_Obj, kSketchObj_mol), kMDLSketchTGF), "\n$Obj: mol"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ToHex(row.written), ToHex(row.expected)) << row.expected;
}

// Values whose text names or digits the reader would have taken back differently.
TEST_F(SketchWriterTest, TextValuesReadBackAsWritten)
{
    // readBack differs from value where several numbers share one name: pen style 0 is written
    // SOLID and comes back as 1, and reaction centre 12 comes back as 13. After that first change
    // the value is stable.
    const struct {
        MDLSketchID id;
        int value;
        const char* text;
        int readBack;
    } bytes[] = {
        {kSketch_Pen_style_token, 1, "SOLID", 1},
        {kSketch_Pen_style_token, 2, "DASH", 2},
        {kSketch_Pen_style_token, 3, "DOT", 3},
        {kSketch_Pen_style_token, 4, "DASH_DOT", 4},
        {kSketch_Pen_style_token, 0, "SOLID", 1},
        {kSketch_Bond_rxncenter, 12, "make/break&change", 13},
        {kSketch_Bond_rxncenter, 13, "make/break&change", 13},
        {kSketch_Bond_rxncenter, 2, "nochange", 2},
        {kSketch_Bond_qtopo, 2, "chain", 2},
    };
    for (const auto& row : bytes) {
        // SketchName already includes the "$" and the colon, so only the blank is added here.
        EXPECT_EQ(Written(MDLSketchByte(row.id, row.value), kMDLSketchTGF),
                  MDLSketchObjectIDTranslator::SketchName(row.id) + " " + row.text);
        // Feeds the expected text straight to the record's parsing constructor, so reading is
        // checked apart from the writer.
        EXPECT_EQ(MDLSketchByte(row.id, row.text, kMDLSketchTGF).value, row.readBack) << row.text;
    }
    // Up to 0x0FFF the flags are four hex digits, which then start with 0; from 0x1000 on they are
    // decimal, as are negative values. The leading zero tells the two apart: 0x24 is "0024" and
    // reads back as 0x24, while 0x1000 is "4096" and reads back as 4096. Values are first reduced
    // to a word, so 65536 + 0x28 is "0028".
    const struct {
        int value;
        const char* text;
        int readBack;
    } flags[] = {{4, "0004", 4}, {0x24, "0024", 0x24},         {0x0FFF, "0FFF", 0x0FFF}, {0x1000, "4096", 4096},
                 {-1, "-1", -1}, {65536 + 0x28, "0028", 0x28}, {20000, "20000", 20000}};
    for (const auto& row : flags) {
        EXPECT_EQ(Written(MDLSketchWord(kSketch_Atom_dispflags, row.value), kMDLSketchTGF),
                  std::string("$Atom_dispflags: ") + row.text);
        EXPECT_EQ(MDLSketchWord(kSketch_Atom_dispflags, row.text, kMDLSketchTGF).value, row.readBack) << row.text;
    }
    // The hex and decimal rule belongs to the text form only; in binary the flags are a plain
    // word.
    EXPECT_EQ(ToHex(Written(MDLSketchWord(kSketch_Atom_dispflags, 0x24), kMDLSketchBigEndian)),
              ToHex(Hex("25 00 04 00 24")));

    // Text that looks like records stays inside its own.
    MDLSketchFile sketch;
    sketch.AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Version, 4));
    sketch.AddSubObj(std::make_unique<MDLSketchString>(true, kSketch_Atom_alias, "$Obj: atom \"x\""));
    auto* meta = sketch.AddSubObj(std::make_unique<MDLSketchPtr>(kSketch_BigMetaData, "", kMDLSketchTGF));
    // Set through the field because AddSubObj hands back the base class. The blanks around the
    // value matter: they must survive the trip, with only the "$" replaced.
    static_cast<MDLSketchPtr*>(meta)->data = " $Totobjs: 3 ";
    const auto back = Read(sketch.str(kMDLSketchTGF));
    // Were the "$" kept, the alias or the data could open a record of its own and the count would
    // no longer be 3. The assertion also has to stop the test before the indexing below.
    ASSERT_EQ(back->subObjs.size(), 3u);
    EXPECT_EQ(As<MDLSketchString>(back->subObjs[1]).text, "?Obj: atom ?x?");
    EXPECT_EQ(As<MDLSketchPtr>(back->subObjs[2]).data, " ?Totobjs: 3 ");
}

TEST_F(SketchWriterTest, BinaryRecordsAreCutToFitTheirLengthWord)
{
    MDLSketchCountedPoints points(kSketch_Poly_points);
    // 10000 points of four bytes each, more than a record length of at most 0x7FFF can cover.
    points.points.assign(2 * 10000, 7);
    MDLSketchCountedWords words(kSketch_Atom_list);
    words.values.assign(300, 6);
    MDLSketchRLogic logic(kSketch_RLogic);
    MDLSketchRLogicData item(kSketch_RLogic);
    item.text = std::string(255, 'r');
    logic.items.assign(200, item);
    MDLSketchPtr meta(kSketch_BigMetaData, std::string(40000, 'm'), kMDLSketchBigEndian);

    // A length of 32767 leaves 32765 bytes of payload, and records are cut between whole elements.
    // Points spend 4 bytes on the byte count and point count, and (32765 - 4) / 4 gives 8190
    // points. The word list stops at 255 entries, well before the length limit, and the raw data
    // fills the payload to the last byte.
    const struct {
        const MDLSketchObj* record;
        std::size_t count;
    } rows[] = {{&points, 8190}, {&words, 255}, {&logic, 126}, {&meta, 32765}};
    for (MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchLittleEndian})
        for (const auto& row : rows) {
            // Supplies the opening Version record that stands ahead of the long one in the joined
            // data.
            MDLSketchFile sketch;
            sketch.AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Version, 4));
            const std::string bytes = Written(*row.record, form);
            // The length is at offset 1 because these ids fit in one byte. The casts are needed
            // since char may be signed, and a byte of 0x80 or more would otherwise spread its sign
            // over the result.
            const int length = form == kMDLSketchBigEndian
                ? static_cast<unsigned char>(bytes[1]) << 8 | static_cast<unsigned char>(bytes[2])
                : static_cast<unsigned char>(bytes[2]) << 8 | static_cast<unsigned char>(bytes[1]);
            EXPECT_LE(length, 0x7FFF);
            // The one added is the id byte, which the length leaves out.
            EXPECT_EQ(static_cast<std::size_t>(length) + 1, bytes.size());
            // The record is placed between two Version records, and the second acts as a marker.
            // If the length disagreed with the bytes written, the reader would start the next
            // record at the wrong place and the 9 would not turn up as the third one.
            const auto back = Read(sketch.str(form) + bytes + Written(MDLSketchByte(kSketch_Version, 9), form));
            ASSERT_EQ(back->subObjs.size(), 3u);
            EXPECT_EQ(As<MDLSketchByte>(back->subObjs[2]).value, 9);
            const auto& read = back->subObjs[1];
            std::size_t count = 0;
            // The records have no common element count, so it is taken by class. Points are halved
            // because x and y are separate entries; without a matching class the count stays 0 and
            // fails the comparison.
            if (auto* p = dynamic_cast<MDLSketchCountedPoints*>(read.get()))
                count = p->points.size() / 2;
            else if (auto* w = dynamic_cast<MDLSketchCountedWords*>(read.get()))
                count = w->values.size();
            else if (auto* l = dynamic_cast<MDLSketchRLogic*>(read.get()))
                count = l->items.size();
            else if (auto* m = dynamic_cast<MDLSketchPtr*>(read.get()))
                count = m->data.size();
            EXPECT_EQ(count, row.count) << read->id;
        }
    // The text form has no length word: only the counts are kept within their fields.
    EXPECT_EQ(As<MDLSketchCountedPoints>(Read(Written(points, kMDLSketchTGF))->subObjs[0]).points.size(), 20000u);
    // The word list is cut to 255 here too, so that limit comes from its count and not from the
    // record length.
    EXPECT_EQ(As<MDLSketchCountedWords>(Read(Written(words, kMDLSketchTGF))->subObjs[0]).values.size(), 255u);
}

// A tree holding every record class with awkward values.
MDLSketchFile EveryClass()
{
    // Many values here cannot survive a write unchanged: 70000 and 100000 exceed a word, infinity
    // has no finite form, and 1/3 has no exact one. The tree is therefore meant for comparing a
    // second write with a first, not for comparing values with the originals.
    MDLSketchFile sketch;
    sketch.AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Version, 4));
    sketch.AddSubObj(std::make_unique<MDLSketchWord>(kSketch_Totobjs, 70000));
    auto* object = sketch.AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol));
    object->AddSubObj(std::make_unique<MDLSketchRect>(kSketch_Obj_coords, -10, 20, 30, 40000));
    object->AddSubObj(std::make_unique<MDLSketchFont>(kSketch_Font, " Times \\ \"New\" $", -12.5, 300));
    object->AddSubObj(std::make_unique<MDLSketchColor>(kSketch_Pen_RGB2Color, 255, -1, 256));
    // Opens a nested sketch: the atom and bond hang under this record, and its own EndSketch is
    // added as its last child. That end has to be distinct from the one closing the outer sketch,
    // or the later objects would land at the wrong level.
    auto* inner = object->AddSubObj(std::make_unique<MDLSketchObj>(kSketch_BegSketch));
    auto* atom = inner->AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_atom));
    atom->AddSubObj(std::make_unique<MDLSketchFloatPair>(kSketch_Atom_coords, 1.0 / 3, -1e30));
    atom->AddSubObj(std::make_unique<MDLSketchWord>(kSketch_Atom_type, 1275));
    atom->AddSubObj(std::make_unique<MDLSketchWord>(kSketch_Atom_dispflags, 0x24));
    // Leading blanks, a doubled backslash, a "$" and a closing backslash together exercise each
    // replacement the text form makes, apart from the quote.
    atom->AddSubObj(std::make_unique<MDLSketchString>(true, kSketch_Atom_alias, "  C\\\\H$3\\"));
    auto list = std::make_unique<MDLSketchCountedWords>(kSketch_Atom_list);
    list->values = {6, 7, -8, 100000};
    atom->AddSubObj(std::move(list));
    auto bond = inner->AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_bond));
    bond->AddSubObj(std::make_unique<MDLSketchWordPair>(kSketch_Bond_atoms, 1, 2));
    bond->AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Bond_type, 4));
    bond->AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Bond_rxncenter, 12));
    bond->AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Pen_style_token, 3));
    inner->AddSubObj(std::make_unique<MDLSketchObj>(kSketch_EndSketch));

    // One object carries the remaining record classes, whether or not they belong with a polygon;
    // here only framing and nesting matter.
    auto* shape = sketch.AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_polygon));
    auto points = std::make_unique<MDLSketchCountedPoints>(kSketch_Poly_points);
    points->points = {1, 2, -3, 40000};
    shape->AddSubObj(std::move(points));
    auto pairs = std::make_unique<MDLSketchCountedPointPairs>(kSketch_SGroupBrackets);
    pairs->segments = {1, 2, 3, 4, 5, 6, 7, 8};
    shape->AddSubObj(std::move(pairs));
    auto point = std::make_unique<MDLSketchPoint>(kSketch_Roundrect_curve, 5, 6);
    shape->AddSubObj(std::move(point));
    auto ends = std::make_unique<MDLSketchPointPair>(kSketch_Arc_endpts);
    ends->x2 = -7;
    shape->AddSubObj(std::move(ends));
    auto quad = std::make_unique<MDLSketchPointQuad>(kSketch_Circ_Arc_Points);
    quad->coords = {1, 2, 3, 4, 5, 6, 7, 8};
    shape->AddSubObj(std::move(quad));
    auto triple = std::make_unique<MDLSketchFloatTriple>(kSketch_Atom_Orig_coords);
    triple->values = {0.5, std::numeric_limits<double>::infinity(), -0.0};
    shape->AddSubObj(std::move(triple));
    shape->AddSubObj(std::make_unique<MDLSketchFloat>(kSketch_3D_minval, 123456.789));
    auto arrow = std::make_unique<MDLSketchArrowSize>(kSketch_ArrowSize);
    arrow->values = {10, 5, 0, 300};
    shape->AddSubObj(std::move(arrow));
    shape->AddSubObj(std::make_unique<MDLSketchArrowShaftSize>(kSketch_ArrowShaftSp, 2.5, 3));
    auto quint = std::make_unique<MDLSketchByteQuint>(kSketch_SGroupCorres);
    quint->values = {0, 1, 2, 2, 1};
    shape->AddSubObj(std::move(quint));
    auto basis = std::make_unique<MDLSketchWords>(kSketch_3D_basis_objs);
    basis->values = {3, -4, 5};
    shape->AddSubObj(std::move(basis));
    auto attach = std::make_unique<MDLSketchSGroupNewAtch>(kSketch_SGroupNewAtch);
    MDLSketchSGroupAtchData one(kSketch_SGroupNewAtch);
    one.value1 = 9;
    one.value3 = -1;
    attach->attachments = {one, one};
    shape->AddSubObj(std::move(attach));
    auto logic = std::make_unique<MDLSketchRLogic>(kSketch_RLogic);
    MDLSketchRLogicData item(kSketch_RLogic);
    item.value1 = 1;
    item.text = ">0 \"x\"";
    logic->items = {item, item};
    shape->AddSubObj(std::move(logic));
    shape->AddSubObj(std::make_unique<MDLSketchPtr>(kSketch_BigMetaData, "\"meta\"", kMDLSketchBigEndian));
    auto* text = sketch.AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_text));
    auto edit = std::make_unique<MDLSketchEditText>();
    // Mixes a record-like start, braces, a CR LF and a closing backslash, with a second run
    // starting inside the text at character 4.
    edit->text = "$Obj: atom }x\r\n{y}\\";
    edit->runs = {{0, "Helvetica", 1, 120, 0, 0, 0}, {4, "Times", 32, 100, 65535, 0, 0}};
    text->AddSubObj(std::move(edit));
    sketch.AddSubObj(std::make_unique<MDLSketchObj>(kSketch_EndSketch));
    return sketch;
}

TEST_F(SketchWriterTest, WhatIsWrittenReadsBackAndWritesTheSame)
{
    const MDLSketchFile sketch = EveryClass();
    for (MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchLittleEndian, kMDLSketchTGF}) {
        SCOPED_TRACE(form);
        // The first read absorbs the one-time changes, such as reaction centre 12 becoming 13 in
        // text. From there on writing must be stable, so the output of the second read is compared
        // with that of the first and not with the original tree.
        const auto once = Read(sketch.str(form));
        const std::string first = once->str(form);
        const auto twice = Read(first);
        EXPECT_EQ(ToHex(twice->str(form)), ToHex(first));
        // Nothing was lost on the way: every record came back in its place.
        ASSERT_EQ(once->subObjs.size(), sketch.subObjs.size());
        for (std::size_t i = 0; i < sketch.subObjs.size(); ++i)
            EXPECT_EQ(once->subObjs[i]->subObjs.size(), sketch.subObjs[i]->subObjs.size()) << i;
    }
}

// ----------------------------------------------------------------------------- edit text

MDLSketchEditText Edit(const std::string& text, std::vector<MDLSketchEditText::StyleStruct> runs, int justification = 0,
                       bool wrapped = false)
{
    // A run lists its first character, font name, style bits, size in tenths of a point and three
    // colour parts. Style 1 is bold, and 32 marks a formula.
    MDLSketchEditText edit;
    edit.text = text;
    edit.runs = std::move(runs);
    edit.justification = justification;
    edit.wrapped = wrapped;
    return edit;
}

TEST_F(SketchWriterTest, EditTextInTheTextForm)
{
    // The first number is 1 for unwrapped text and 0 for wrapped, the second gives the
    // justification. The line end gets a group of its own, and each group repeats the font and
    // style because \plain resets them. The size follows \fs in half points, so 100 tenths becomes
    // 20.
    EXPECT_EQ(Written(Edit("Ab\rc", {{0, "Helvetica", 1, 100, 0, 0, 0}}), kMDLSketchTGF),
              "$MDLEdittext: 1 17\n{\\rtf1\\defformat\\mac\n{\\fonttbl\n{\\f0\\nil Helvetica;}\n}\n"
              "\\plain\n\\f0\\fs20\\b Ab\n\\plain\n\\f0\\fs20\\b \\par\n\\plain\n\\f0\\fs20\\b c\n}\n");
    // Characters are written through the runs, so with no runs the text "Ab" is left out and the
    // font table is empty.
    EXPECT_EQ(Written(Edit("Ab", {}), kMDLSketchTGF),
              "$MDLEdittext: 1 17\n{\\rtf1\\defformat\\mac\n{\\fonttbl\n}\n}\n");

    // Fonts are numbered in the order the runs use them but listed by name, so Times is f0 yet
    // comes last. In the formula, styles 32 and 48 share the bit 32; the differing bit does not
    // split the group, and "H2O" comes out whole.
    const struct {
        MDLSketchEditText edit;
        std::string lines;  // from the fourth line on
    } rows[] = {
        // A formula's runs in one font and colour are one group.
        {Edit("H2O", {{0, "Arial", 32, 120, 0, 0, 0}, {1, "Arial", 48, 120, 0, 0, 0}, {2, "Arial", 32, 120, 0, 0, 0}}),
         "{\\f0\\nil Arial;}\n}\n\\plain\n\\f0\\fs24\\m H2O\n}\n"},
        // A final line end leaves a line of the prefix alone; CR LF is one line end.
        {Edit("x\r\n", {{0, "Times", 2 | 4 | 8 | 16, 90, 0, 0, 0}}),
         "{\\f0\\nil Times;}\n}\n\\plain\n\\f0\\fs18\\i\\ul\\up6\\dn6 x\n\\plain\n\\f0\\fs18\\i\\ul\\up6\\dn6 \\par\n"
         "\\plain\n\\f0\\fs18\\i\\ul\\up6\\dn6 \n}\n"},
        // A run past the end has a font number but no characters; names are listed in order.
        {Edit("ab", {{0, "Times", 0, 120, 0, 0, 0}, {1, "Courier", 0, 120, 0, 0, 0}, {5, "Arial", 0, 80, 0, 0, 0}}),
         "{\\f2\\nil Arial;}\n{\\f1\\nil Courier;}\n{\\f0\\nil Times;}\n}\n\\plain\n\\f0\\fs24 a\n\\plain\n\\f1\\fs24 "
         "b\n}\n"},
        // Controls and "$" in the text are escaped; names lose what would end their entry.
        {Edit("$Obj: atom }x\\{\xE9", {{0, "A;b}$", 0, 100, 0, 0, 0}}),
         "{\\f0\\nil A?b??;}\n}\n\\plain\n\\f0\\fs20 \\'24Obj: atom \\}x\\\\\\{\\'e9\n}\n"},
    };
    for (const auto& row : rows) {
        const std::string written = Written(row.edit, kMDLSketchTGF);
        const std::string head = "$MDLEdittext: 1 17\n{\\rtf1\\defformat\\mac\n{\\fonttbl\n";
        // Stops on a mismatch, because substr below throws if the text is shorter than the head.
        ASSERT_EQ(written.substr(0, head.size()), head);
        EXPECT_EQ(written.substr(head.size()), row.lines);
    }
    // Nineteen characters are exactly the first line. Justification 0 is written as 17, 1 as 18
    // and -1 as 20.
    EXPECT_EQ(Written(Edit("", {}, 1, true), kMDLSketchTGF).substr(0, 19), "$MDLEdittext: 0 18\n");
    EXPECT_EQ(Written(Edit("", {}, -1), kMDLSketchTGF).substr(0, 19), "$MDLEdittext: 1 20\n");
    // Justifications the block cannot express are written as left.
    EXPECT_EQ(Written(Edit("", {}, 2), kMDLSketchTGF).substr(0, 19), "$MDLEdittext: 1 17\n");

    // A text that looks like records reads back as one record of raw text.
    MDLSketchFile sketch;
    auto* text = sketch.AddSubObj(std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_text));
    text->AddSubObj(std::make_unique<MDLSketchEditText>(Edit("$Obj: atom\r}x", {{0, "Arial", 0, 100, 0, 0, 0}})));
    // A record after the edit text shows where that text ended: if its brace or "$Obj" were taken
    // literally, the box would not come back as the second child.
    text->AddSubObj(std::make_unique<MDLSketchRect>(kSketch_Obj_coords, 1, 2, 3, 4));
    const auto back = Read(sketch.str(kMDLSketchTGF));
    ASSERT_EQ(back->subObjs.size(), 1u);
    ASSERT_EQ(back->subObjs[0]->subObjs.size(), 2u);
    EXPECT_EQ(back->subObjs[0]->subObjs[0]->id, kSketch_MDLEdittext);
    EXPECT_EQ(back->subObjs[0]->subObjs[1]->id, kSketch_Obj_coords);
}

TEST_F(SketchWriterTest, EditTextInTheBinaryForms)
{
    const MDLSketchEditText centred = Edit("Ab", {{0, "Helvetica", 1, 120, 0xFFFF, 0, 0}}, 1);
    // The record length 58 is 88 and the inner one 54 is 84, which counts what follows it. After
    // 16 zero bytes come the counted text, a run block of 28 bytes plus 4 per run (hex 20), a
    // style table of 18 bytes per style (hex 12), and a 10-byte tail with the justification. The
    // size is in whole points, 120 tenths giving 0C, and the font name is not spelled out.
    EXPECT_EQ(ToHex(Written(centred, kMDLSketchBigEndian)),
              ToHex(Hex("15 00 58 | 00 54 | 00000000 00000000 00000000 00000000 | 00 02 41 62"
                        "| 00 20 | 00 01 00 01 00000000 00000000 00000000 00000000 00 00 00 00 00 03 FF FF 00 03 FF FF"
                        "| 00 12 | 00 01 00 0E 00 0A 00 15 01 00 00 0C FF FF 00 00 00 00"
                        "| 00 00 FF FF 00 12 00 00 40 00")));
    std::string name = "Helvetica";
    // Each run entry holds the name in a field of 32 bytes, zero-filled, followed by a style byte
    // and the size in tenths (78 is 120). Text follows as two bytes per character, the second
    // being the run number. That gives 26 + 35 + 4 = 65, the inner length 41.
    name.resize(32, '\0');
    EXPECT_EQ(ToHex(Written(centred, kMDLSketchLittleEndian)),
              ToHex(Hex("15 45 00 | 41 00 | 00000000 00000000 00000000 | 02 00 00 00 01 00 00 00 00 C0 00 00 12 00") +
                    name + Hex("01 78 00 | 41 00 62 00")));

    // No runs: empty run block and style table, justification 2 written as left.
    EXPECT_EQ(ToHex(Written(Edit("Ab", {}, 2, true), kMDLSketchBigEndian)),
              ToHex(Hex("15 00 42 | 00 3E | 00000000 00000000 00000000 00000000 | 00 02 41 62"
                        "| 00 1C | 00 00 00 00 00000000 00000000 00000000 00000000 00 03 FF FF 00 03 FF FF"
                        "| 00 00 | 00 00 FF FF 00 11 00 00 20 00")));
    // Without runs no character is written, and the count says so.
    EXPECT_EQ(ToHex(Written(Edit("Ab", {}), kMDLSketchLittleEndian)),
              ToHex(Hex("15 1E 00 | 1A 00 | 00000000 00000000 00000000 | 00 00 00 00 00 00 00 00 00 C0 00 00 11 00")));

    // A run past the end: counted once in both words of the big-endian block, with no entry or
    // style; counted and listed in the little-endian block.
    const MDLSketchEditText late =
        Edit("a\r\nb", {{0, std::string(40, 'F'), 2, 100, 0, 0, 0}, {9, "Times", 0, 100, 0, 0, 0}});
    // The offset skips the id and two length words (5), the zero bytes (16), the text length (2)
    // and the four characters. The block length of hex 20 leaves room for a single run entry.
    const std::string big = Written(late, kMDLSketchBigEndian);
    EXPECT_EQ(ToHex(big.substr(5 + 16 + 2 + 4, 6)), ToHex(Hex("00 20 00 01 00 01")));
    // The block's character count is at offset 12 and its run count at 16: four characters, since
    // CR LF still counts as two, and two runs.
    const std::string little = Written(late, kMDLSketchLittleEndian);
    EXPECT_EQ(ToHex(little.substr(5 + 12, 10)), ToHex(Hex("04 00 00 00 02 00 00 00 00 C0")));
    // Font names are cut to 32 bytes; CR LF becomes two line feeds marked with the run's high bit.
    EXPECT_EQ(little.substr(5 + 26, 32), std::string(32, 'F'));
    // The text is the last thing in the record, two bytes for each of four characters. The run is
    // number 0, so the high bit alone gives 80 beside both line feeds.
    EXPECT_EQ(ToHex(little.substr(little.size() - 8)), ToHex(Hex("61 00 0A 80 0A 80 62 00")));
}

TEST_F(SketchWriterTest, LongEditTextIsCutToFit)
{
    const MDLSketchEditText edit = Edit(std::string(40000, 'x'), {{0, "Times", 0, 100, 0, 0, 0}});
    for (MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchLittleEndian}) {
        const std::string bytes = Written(edit, form);
        // Both forms come out exactly full. In little-endian, 2 + 26 + 35 bytes of overhead leave
        // 32702 bytes, which is 16351 characters of two bytes with nothing left over.
        EXPECT_EQ(bytes.size(), 3 + kMDLSketchMaxPayload) << form;
        MDLSketchFile sketch;
        sketch.AddSubObj(std::make_unique<MDLSketchByte>(kSketch_Version, 4));
        const auto back = Read(sketch.str(form) + bytes + Written(MDLSketchByte(kSketch_Version, 9), form));
        ASSERT_EQ(back->subObjs.size(), 3u);
        EXPECT_EQ(As<MDLSketchByte>(back->subObjs[2]).value, 9);
    }
    const std::string big = Written(edit, kMDLSketchBigEndian);
    // The 62 is the fixed part: inner length 2, zeros 16, text length 2, run block 2 + 28, style
    // length 2 and tail 10. The 22 is one run entry of 4 and one style of 18. That leaves 32681,
    // hex 7FA9, so the text is what gets shortened while its run and style stay complete.
    EXPECT_EQ(ToHex(big.substr(5 + 16, 2)), ToHex(Hex("7F A9")));  // 32765 - 62 - 22 characters
}

}  // namespace
