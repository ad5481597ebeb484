// Code tables of the legacy Zvt format: bond types both ways, arrow-record graphics, the arrow
// types of older versions and the character conversion.

#include "ffZvt.h"

#include <gtest/gtest.h>

namespace {

// Checks the Zvt conversions in both directions, mostly by running tables of rows through one
// function and comparing each result with values written out by hand. Legacy order and style pairs
// are turned into ZVX bond fields and back, ZVX graphics into arrow type numbers, and those
// numbers into what an older version can hold. A failing bond row streams its own inputs, because
// the loops report no row number. The tests share only the library's constant tables, so they can
// run in any order.
struct BondRead {
    short order, style;
    // Held as int so that rows can mix enumerators with plain numbers such as 130 and 129.
    int zvxOrder;
    ZVXBondDisplay display;
    int position;
};

TEST(ZvtBondTypes, ReadTable)
{
    // With order 1 the style is one whole code, and 15 even turns the bond into order 3. With
    // order 2 it is a set of flags: the low two bits pick the position (0 gives 1, 3 gives 2, 2
    // gives 0), 8 adds 256 to it, so style 8 gives 1 + 256 = 257, and 16 and 32 choose bold and
    // wavy. Flag 4 wins over 16: style 20 reads as order 128 and solid. Order 5 falls back to a
    // single bond.
    const BondRead rows[] = {
        {1, 0, 1, kZVXBondDisplay_Solid, 0},
        {1, 1, 1, kZVXBondDisplay_Solid, 0},
        {1, 18, 1, kZVXBondDisplay_Solid, 0},
        {0, 9, 1, kZVXBondDisplay_Solid, 0},
        {1, 2, 1, kZVXBondDisplay_Dash, 0},
        {1, 7, 1, kZVXBondDisplay_WedgeBegin, 0},
        {1, 11, 1, kZVXBondDisplay_HollowWedgeEnd, 0},
        {1, 13, kZVXBondOrder_Dative, kZVXBondDisplay_Solid, 0},
        {1, 14, kZVXBondOrder_Any, kZVXBondDisplay_Solid, 0},
        {1, 15, 3, kZVXBondDisplay_Solid, 0},
        {1, 16, 130, kZVXBondDisplay_Solid, 0},
        {1, 17, 129, kZVXBondDisplay_Solid, 0},
        {2, 0, 2, kZVXBondDisplay_Solid, 1},
        {2, 8, 2, kZVXBondDisplay_Solid, 257},
        {2, 3, 2, kZVXBondDisplay_Solid, 2},
        {2, 2 | 16, 2, kZVXBondDisplay_Bold, 0},
        {2, 32, 2, kZVXBondDisplay_Wavy, 1},
        {2, 4 | 16, 128, kZVXBondDisplay_Solid, 1},
        {2, 64, 128, kZVXBondDisplay_Dash, 1},
        {3, 77, 4, kZVXBondDisplay_Solid, 0},
        {4, 1, 8, kZVXBondDisplay_Solid, 0},
        {5, 1, 1, kZVXBondDisplay_Solid, 0},
    };
    for (const BondRead& row : rows) {
        // The three outputs start without a value, so the call has to set all of them for every
        // row, the fallback rows included.
        ZVXBondOrder order;
        ZVXBondDisplay display;
        ZVXBondDoublePosition position;
        GetZVXBondType(row.order, row.style, order, display, position);
        EXPECT_EQ(order, row.zvxOrder) << row.order << "/" << row.style;
        EXPECT_EQ(display, row.display) << row.order << "/" << row.style;
        EXPECT_EQ(position, row.position) << row.order << "/" << row.style;
    }
}

TEST(ZvtBondTypes, StoredIntoABondWithDelocalisedRaise)
{
    ZVXBond bond(7);
    // Style 72 is 64 + 8. GetZVXBondType reports a single display, so the dashed second line
    // checked below has to be filled in by ZvtToZVXBondType itself.
    ZvtToZVXBondType(&bond, 2, 64 | 8, false);
    EXPECT_EQ(bond.Order, kZVXBondOrder_OneHalf);
    EXPECT_EQ(bond.Display, kZVXBondDisplay_Dash);
    EXPECT_EQ(bond.Display2, kZVXBondDisplay_Dash);
    EXPECT_EQ(bond.DoublePosition, kZVXBondDoublePosition_UserRight);

    // The last argument multiplies the converted order by 128, not the legacy one: legacy 3
    // converts to 4, and 4 × 128 = 512.
    const std::pair<short, int> raised[] = {{1, 128}, {2, 256}, {3, 512}, {4, 1024}};
    for (auto [legacy, expected] : raised) {
        ZVXBond b(1);
        ZvtToZVXBondType(&b, legacy, 1, true);
        EXPECT_EQ(b.Order, expected) << legacy;
    }
    // Any and dative are not multiples of a bond order, so the raise must leave them as they are.
    // Style 12 reads as dative just as 13 does in the read table.
    ZVXBond any(2);
    ZvtToZVXBondType(&any, 1, 14, true);
    EXPECT_EQ(any.Order, kZVXBondOrder_Any);
    ZVXBond dative(3);
    ZvtToZVXBondType(&dative, 1, 12, true);
    EXPECT_EQ(dative.Order, kZVXBondOrder_Dative);
}

// The order is an int because the rows need both -1 and 0xFFFF, two spellings of the same 16-bit
// value that must both write style 14.
struct BondWrite {
    int order;
    ZVXBondDisplay display, display2;
    int position;
    short legacyOrder, legacyStyle;
};

TEST(ZvtBondTypes, WriteTable)
{
    // Which line is dashed matters: order 128 with the first dashed is written as the dashed
    // single bond 1/2, with the second dashed as 2/4. Order 512 goes to 3 when both lines are
    // solid and to 4 when either is dashed. Position 258 is 256 + 2, giving flags 8 and 1, and
    // bold adds 16, so the style is 25.
    const BondWrite rows[] = {
        {-1, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 1, 14},
        {0xFFFF, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 1, 14},
        {4096, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 1, 12},
        {3, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 1, 15},
        {129, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 1, 17},
        {130, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 1, 16},
        {4, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 3, 1},
        {8, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 4, 1},
        {1024, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 4, 1},
        {512, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 3, 1},
        {512, kZVXBondDisplay_Dash, kZVXBondDisplay_Solid, 0, 4, 1},
        {512, kZVXBondDisplay_Solid, kZVXBondDisplay_Dash, 0, 4, 1},
        {128, kZVXBondDisplay_Dash, kZVXBondDisplay_Solid, 0, 1, 2},
        {128, kZVXBondDisplay_Solid, kZVXBondDisplay_Dash, 1, 2, 4},
        {2, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 0, 2, 2},
        {2, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid, 1, 2, 0},
        {2, kZVXBondDisplay_Bold, kZVXBondDisplay_Solid, 258, 2, 8 | 1 | 16},
        {256, kZVXBondDisplay_Wavy, kZVXBondDisplay_Solid, 256, 2, 8 | 2 | 32},
        {2, kZVXBondDisplay_Dash, kZVXBondDisplay_Dash, 2, 2, 1 | 64},
        {1, kZVXBondDisplay_WedgeBegin, kZVXBondDisplay_Solid, 0, 1, 7},
        {1, kZVXBondDisplay_HollowWedgeEnd, kZVXBondDisplay_Solid, 0, 1, 11},
        {1, kZVXBondDisplay_Dot, kZVXBondDisplay_Solid, 0, 1, 1},
    };
    for (const BondWrite& row : rows) {
        // No row expects order 0, so an order left unwritten fails. Style 0 is a real result, for
        // a double bond at position 1.
        short order = 0, style = 0;
        ZVXToZvtBondType(row.order, row.display, row.display2, ZVXBondDoublePosition(row.position), order, style);
        EXPECT_EQ(order, row.legacyOrder) << row.order << "/" << row.display << "/" << row.display2;
        EXPECT_EQ(style, row.legacyStyle) << row.order << "/" << row.display << "/" << row.display2;
    }
}

// Compares the two ZVX bonds and not the flags, since reading is not one-to-one: styles 1 and 3
// both stand for position 2, which is written as 1.
TEST(ZvtBondTypes, DoubleBondsSurviveWriteThenRead)
{
    for (int flags : {0, 1, 2, 8, 9, 10, 16, 32, 4, 64 | 1}) {
        ZVXBond bond(1);
        ZvtToZVXBondType(&bond, 2, static_cast<short>(flags), false);
        short order = 0, style = 0;
        ZVXToZvtBondType(bond.Order, bond.Display, bond.Display2, bond.DoublePosition, order, style);
        // Flags 4 and 65 read as order 128, which can also be written as a single bond, so this
        // holds only if both displays are passed on.
        EXPECT_EQ(order, 2) << flags;
        ZVXBond again(2);
        ZvtToZVXBondType(&again, order, style, false);
        EXPECT_EQ(again.Order, bond.Order) << flags;
        EXPECT_EQ(again.Display, bond.Display) << flags;
        EXPECT_EQ(again.Display2, bond.Display2) << flags;
        EXPECT_EQ(again.DoublePosition, bond.DoublePosition) << flags;
    }
}

// Takes plain ints and casts them, so rows can use numeric keys directly. Subtypes of ovals,
// brackets and orbitals are set by the caller afterwards.
ZVXGraphic Graphic(ZVXGraphicType type, int arrowType, int lineType, int headSize, int angle = 0)
{
    ZVXGraphic g(1);
    g.GraphicType = type;
    g.ArrowType = ZVXArrowType(arrowType);
    g.lineType = ZVXLineType(lineType);
    g.HeadSize = static_cast<std::int16_t>(headSize);
    g.AngularSize = static_cast<std::int16_t>(angle);
    return g;
}

TEST(ZvtArrowTypes, GraphicKeysFindTheirRows)
{
    struct Row {
        ZVXGraphic graphic;
        short type;
    };
    ZVXGraphic oval = Graphic(kZVXGraphicType_Oval, 0, 0, 0);
    oval.OvalType = ZVXOvalType(25);
    ZVXGraphic bracket = Graphic(kZVXGraphicType_Bracket, 0, 0, 0);
    bracket.BracketType = kZVXBracketType_Curly;
    ZVXGraphic orbital = Graphic(kZVXGraphicType_Orbital, 0, 0, 0);
    orbital.OrbitalType = ZVXOrbitalType(520);
    // Signs and sizes are part of the key. Arrow type 2 with head 1200 gives 1, but with -1200 it
    // gives 42, the same answer as an undefined graphic. For arcs the sign of the angle decides
    // too: 1100 gives 37 and -1100 gives 42.
    const Row rows[] = {
        {Graphic(kZVXGraphicType_Line, 2, 0, 1200), 1},
        {Graphic(kZVXGraphicType_Line, 1, 0, -1200), 25},
        {Graphic(kZVXGraphicType_Line, 2, 0, -1200), 42},
        {Graphic(kZVXGraphicType_Arc, 0, 0, 0, -1100), 42},
        {Graphic(kZVXGraphicType_Arc, 0, 0, 0, 1100), 37},
        {Graphic(kZVXGraphicType_Arc, 2, 0, 999, -2000), 7},
        {Graphic(kZVXGraphicType_Line, 2, 2, 3000), 4},
        {Graphic(kZVXGraphicType_Line, 2, 2, 2000), 5},
        {Graphic(kZVXGraphicType_Line, 16, 0, 500), 11},
        {Graphic(kZVXGraphicType_Line, 32, 0, 900), 16},
        {Graphic(kZVXGraphicType_Line, 0, 4, 0), 128},
        {Graphic(kZVXGraphicType_Line, 0, 1, 0), 60},
        {Graphic(kZVXGraphicType_Line, 8, 0, 3000), 71},
        {oval, 117},
        {bracket, 61},
        {orbital, 85},
        {Graphic(kZVXGraphicType_Undefined, 0, 0, 0), 42},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZVXToZvtArrowType(&row.graphic), row.type) << row.graphic.GraphicType << "/" << row.graphic.ArrowType;
}

TEST(ZvtArrowTypes, EveryRowWrittenFromItsOwnValuesFindsItself)
{
    // Stops before the last row, as an undefined graphic is answered with 42 and not with its own
    // index.
    for (int t = 0; t < kZvtGraphicRows - 1; ++t) {
        const ZvtGraphicRow& row = ZVT2ZVXGraphic[t];
        ZVXGraphic g(1);
        g.GraphicType = row.type;
        if (row.type == kZVXGraphicType_Line || row.type == kZVXGraphicType_Arc) {
            // Lines and arcs pack two values into the subtype, line type in the low byte and arrow
            // type above it: 0x0202 is arrow type 2 with line type 2. Other types use the subtype
            // whole, and orbital 520 would not fit in a byte.
            g.lineType = ZVXLineType(row.subtype & 0xFF);
            g.ArrowType = ZVXArrowType(row.subtype >> 8);
            g.HeadSize = row.extra;
            g.AngularSize = row.angle;
        } else if (row.type == kZVXGraphicType_Rectangle) {
            g.RectangleType = ZVXRectangleType(row.subtype);
        } else if (row.type == kZVXGraphicType_Oval) {
            g.OvalType = ZVXOvalType(row.subtype);
        } else if (row.type == kZVXGraphicType_Orbital) {
            g.OrbitalType = ZVXOrbitalType(row.subtype);
        } else if (row.type == kZVXGraphicType_Symbol) {
            g.SymbolType = ZVXSymbolType(row.subtype);
        } else if (row.type == kZVXGraphicType_Bracket) {
            g.BracketType = ZVXBracketType(row.subtype);
        }
        // Dashed and bold at once is written as dashed: those arcs come back as rows 105 to 108.
        const int expected = (t >= 121 && t <= 124) ? t - 16 : t;
        EXPECT_EQ(ZVXToZvtArrowType(&g), expected);
    }
    EXPECT_EQ(ZVT2ZVXGraphic[129].type, kZVXGraphicType_Undefined);
}

TEST(ZvtArrowTypes, OlderVersions)
{
    struct Row {
        int type;
        char version;
        int written;
    };
    // Neighbouring versions pin down where a type starts to be kept: 81 becomes 42 for 'X' but
    // stays 81 for 'Y', and 99 gives -1 for 'b' but stays 99 for 'c'.
    const Row rows[] = {
        {128, 'a', 58}, {70, 'I', -1},  {70, 'a', 70}, {129, 'a', -1}, {99, 'b', -1}, {99, 'c', 99},
        {117, 'Y', 46}, {125, 'a', 74}, {81, 'X', 42}, {81, 'Y', 81},  {85, 'I', 55}, {91, 'X', 52},
        {97, 'G', 48},  {1, 'G', 1},    {61, 'G', 61}, {128, 'c', -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TranslateArrowType(row.type, static_cast<unsigned char>(row.version)), row.written)
            << row.type << " " << row.version;
}

TEST(ZvtTables, CharacterConversionAndQueryUse)
{
    EXPECT_EQ(asciiConversionMap['A'], 'A');
    EXPECT_EQ(asciiConversionMap[127], 127);
    // 127 and 128 both map to 127, so the map cannot be inverted.
    EXPECT_EQ(asciiConversionMap[128], 127);
    EXPECT_EQ(asciiConversionMap[0xE9], 142);  // e acute
    EXPECT_EQ(asciiConversionMap[0xB0], 161);  // degree sign
    EXPECT_EQ(asciiConversionMap[138], 83);
    EXPECT_EQ(asciiConversionMap[255], 216);

    // A new atom uses no properties, yet 0 implicit hydrogens counts as one, so that field must
    // not start at 0. The same atom is reused, so each field is moved off its tested value before
    // the next is set.
    ZvtAtom atom;
    EXPECT_FALSE(atom.UsesProperties());
    atom.implicitHydrogens = 0;
    EXPECT_TRUE(atom.UsesProperties());
    atom.implicitHydrogens = 2;
    atom.abnormalValence = 1;
    EXPECT_TRUE(atom.UsesProperties());
    atom.abnormalValence = 0;
    atom.spareQuery = 5;
    EXPECT_TRUE(atom.UsesProperties());
}

}  // namespace
