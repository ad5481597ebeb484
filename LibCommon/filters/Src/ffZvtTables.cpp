/*
 * Translates bond types and graphic types between the numbers of the legacy Zvt format and the ZVX
 * object model. For graphics, the row number in one table is the legacy type: ZVXToZvtArrowType
 * rounds a graphic to the values used in the table and looks for its row, and TranslateArrowType
 * then replaces or rejects types that an older version does not have. Bonds are handled by two
 * functions that mirror each other, so a change to a style number or flag in one needs the same
 * change in the other.
 */
#include "ffZvt.h"

#include <cstdlib>

namespace {

constexpr ZVXGraphicType L = kZVXGraphicType_Line;
constexpr ZVXGraphicType A = kZVXGraphicType_Arc;
constexpr ZVXGraphicType R = kZVXGraphicType_Rectangle;
constexpr ZVXGraphicType O = kZVXGraphicType_Oval;
constexpr ZVXGraphicType B = kZVXGraphicType_Bracket;
constexpr ZVXGraphicType S = kZVXGraphicType_Symbol;
constexpr ZVXGraphicType Orb = kZVXGraphicType_Orbital;

// Two values stand for an unspecified order, the enumerator and a word with all 16 bits set; both
// are written as the same legacy style.
bool IsAny(int order) { return order == kZVXBondOrder_Any || order == 0xFFFF; }

// Gives -1, 0 or 1 without a branch.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// The position of a row is the legacy type stored in documents, so rows must not be moved, removed
// or inserted. The columns are type, angle, subtype and extra. For lines and arcs the subtype
// holds the arrow type in the high byte and the line style in the low byte: 0x0202 is arrow type 2
// on a bold line. Extra is the head size there, negative for a half head on the other side, and 60
// for brackets.
const std::array<ZvtGraphicRow, kZvtGraphicRows> ZVT2ZVXGraphic = {{
    // 0 .. 5: lines with full heads, then bold
    {L, 0, 0x0200, 2250},
    {L, 0, 0x0200, 1500},
    {L, 0, 0x0200, 1000},
    {L, 0, 0x0202, 4500},
    {L, 0, 0x0202, 3000},
    {L, 0, 0x0202, 2000},
    // 6 .. 9
    {A, -2700, 0x0200, 800},
    {A, -1800, 0x0200, 800},
    {A, -1200, 0x0200, 800},
    {A, -900, 0x0200, 800},
    // 10, 11: retrosynthetic, hollow
    {L, 0, 0x2000, 600},
    {L, 0, 0x1000, 600},
    // 12 .. 15
    {A, 2700, 0x0200, 800},
    {A, 1800, 0x0200, 800},
    {A, 1200, 0x0200, 800},
    {A, 900, 0x0200, 800},
    // 16, 17
    {L, 0, 0x2000, 1200},
    {L, 0, 0x1000, 1200},
    // 18 .. 20: dashed with full head
    {L, 0, 0x0201, 2250},
    {L, 0, 0x0201, 1500},
    {L, 0, 0x0201, 1000},
    // 21 .. 26: half heads on either side
    {L, 0, 0x0100, 2250},
    {L, 0, 0x0100, 1500},
    {L, 0, 0x0100, 1000},
    {L, 0, 0x0100, -2250},
    {L, 0, 0x0100, -1500},
    {L, 0, 0x0100, -1000},
    // 27 .. 34: arcs with half heads
    {A, -2700, 0x0100, 800},
    {A, -1800, 0x0100, 800},
    {A, -1200, 0x0100, 800},
    {A, -900, 0x0100, 800},
    {A, 2700, 0x0100, 800},
    {A, 1800, 0x0100, 800},
    {A, 1200, 0x0100, 800},
    {A, 900, 0x0100, 800},
    // 35 .. 38: plain arcs
    {A, 2700, 0, 0},
    {A, 1800, 0, 0},
    {A, 1200, 0, 0},
    {A, 900, 0, 0},
    // 39 .. 41: bracket pairs (square, curly, round)
    {B, 0, 1, 60},
    {B, 0, 2, 60},
    {B, 0, 0, 60},
    // 42 .. 45: rectangles (plain, shadow, round edge, both)
    {R, 0, 0, 0},
    {R, 0, 2, 0},
    {R, 0, 1, 0},
    {R, 0, 3, 0},
    // 46 .. 49
    {O, 0, 1, 0},
    {O, 0, 3, 0},
    {O, 0, 0, 0},
    {O, 0, 2, 0},
    // 50 .. 57
    {Orb, 0, 2, 0},
    {Orb, 0, 258, 0},
    {Orb, 0, 3, 0},
    {Orb, 0, 259, 0},
    {Orb, 0, 4, 0},
    {Orb, 0, 8, 0},
    {Orb, 0, 6, 0},
    {Orb, 0, 7, 0},
    // 58 .. 60: plain, bold, dashed lines
    {L, 0, 0x0000, 0},
    {L, 0, 0x0002, 0},
    {L, 0, 0x0001, 0},
    // 61: curly bracket
    {B, 0, 4, 60},
    // 62 .. 67: lone pair, electron, radical cation, radical anion, circle plus, circle minus
    {S, 0, 0, 0},
    {S, 0, 1, 0},
    {S, 0, 2, 0},
    {S, 0, 3, 0},
    {S, 0, 4, 0},
    {S, 0, 5, 0},
    // 68 .. 73: resonance, equilibrium
    {L, 0, 0x0400, 2250},
    {L, 0, 0x0400, 1500},
    {L, 0, 0x0400, 1000},
    {L, 0, 0x0800, 2250},
    {L, 0, 0x0800, 1500},
    {L, 0, 0x0800, 1000},
    // 74: square bracket
    {B, 0, 3, 60},
    // 75 .. 78: dagger, double dagger, plus, minus
    {S, 0, 6, 0},
    {S, 0, 7, 0},
    {S, 0, 8, 0},
    {S, 0, 9, 0},
    // 79 .. 82: shaded and filled rectangles
    {R, 0, 4, 0},
    {R, 0, 5, 0},
    {R, 0, 8, 0},
    {R, 0, 9, 0},
    // 83, 84
    {O, 0, 5, 0},
    {O, 0, 4, 0},
    // 85 .. 97
    {Orb, 0, 520, 0},
    {Orb, 0, 519, 0},
    {Orb, 0, 518, 0},
    {Orb, 0, 516, 0},
    {Orb, 0, 517, 0},
    {Orb, 0, 514, 0},
    {Orb, 0, 515, 0},
    {Orb, 0, 0, 0},
    {Orb, 0, 256, 0},
    {Orb, 0, 512, 0},
    {Orb, 0, 1, 0},
    {Orb, 0, 257, 0},
    {Orb, 0, 513, 0},
    // 98 .. 100: racemic, absolute, relative
    {S, 0, 10, 0},
    {S, 0, 11, 0},
    {S, 0, 12, 0},
    // 101 .. 104: dashed ovals and rectangles
    {O, 0, 9, 0},
    {O, 0, 8, 0},
    {R, 0, 17, 0},
    {R, 0, 16, 0},
    // 105 .. 108: dashed arcs
    {A, 2700, 0x0001, 0},
    {A, 1800, 0x0001, 0},
    {A, 1200, 0x0001, 0},
    {A, 900, 0x0001, 0},
    // 109 .. 112: bold ovals and rectangles
    {O, 0, 17, 0},
    {O, 0, 16, 0},
    {R, 0, 33, 0},
    {R, 0, 32, 0},
    // 113 .. 116: bold arcs
    {A, 2700, 0x0002, 0},
    {A, 1800, 0x0002, 0},
    {A, 1200, 0x0002, 0},
    {A, 900, 0x0002, 0},
    // 117 .. 120
    {O, 0, 25, 0},
    {O, 0, 24, 0},
    {R, 0, 49, 0},
    {R, 0, 48, 0},
    // 121 .. 124: dashed bold arcs
    {A, 2700, 0x0003, 0},
    {A, 1800, 0x0003, 0},
    {A, 1200, 0x0003, 0},
    {A, 900, 0x0003, 0},
    // 125: round bracket
    {B, 0, 5, 60},
    // 126, 127
    {O, 0, 33, 0},
    {O, 0, 32, 0},
    // 128: wavy line
    {L, 0, 0x0004, 0},
    // 129 ends the table
    {kZVXGraphicType_Undefined, 0, 0, 0},
}};

// Codes below 128 map to themselves and code 128 + i maps to kHigh[i], so 130 gives 226. The index
// must be an unsigned value, as a plain char may be negative for the upper half. Several codes
// share the result 127, so the map cannot be reversed.
const std::array<unsigned char, 256> asciiConversionMap = [] {
    static constexpr unsigned char kHigh[128] = {
        127, 127, 226, 196, 227, 201, 160, 224, 246, 228, 83,  220, 206, 127, 127, 127, 127, 212, 213, 210, 211, 165,
        208, 209, 247, 170, 115, 221, 207, 127, 127, 217, 202, 193, 162, 163, 219, 180, 124, 164, 172, 169, 187, 199,
        194, 45,  168, 248, 161, 177, 127, 127, 171, 181, 166, 225, 252, 127, 251, 200, 127, 127, 127, 192, 203, 231,
        229, 204, 128, 129, 174, 130, 233, 131, 230, 232, 237, 234, 235, 236, 68,  132, 241, 238, 239, 205, 133, 120,
        175, 244, 242, 243, 134, 89,  127, 167, 136, 135, 137, 139, 138, 140, 190, 141, 143, 142, 144, 145, 147, 146,
        148, 149, 100, 150, 152, 151, 153, 155, 154, 214, 191, 157, 156, 158, 159, 121, 127, 216,
    };
    std::array<unsigned char, 256> map{};
    for (int i = 0; i < 128; ++i) {
        map[i] = static_cast<unsigned char>(i);
        map[i + 128] = kHigh[i];
    }
    return map;
}();

// Decides which atoms get an entry in the property lists. The resting value of implicitHydrogens
// is 2, not 0, so an atom with 0 there does get an entry. A new property has to be tested here as
// well, or it would be lost whenever it is the only one set.
bool ZvtAtom::UsesProperties() const
{
    return spareQuery != 0 || charge != 0 || radical != 0 || implicitHydrogens != 2 || unsaturation != 0 ||
        spare != 0 || rxnChange != 0 || substituents != 0 || ringBondCount != 0 || rxnStereo != 0 || freeSites != 0 ||
        abnormalValence != 0;
}

// The meaning of legacyStyle depends on legacyOrder: a plain number for order 1, a set of flag
// bits for order 2, and not used for the others. All three results are set before the switch, so
// an unknown order comes out as a solid single bond.
void GetZVXBondType(short legacyOrder, short legacyStyle, ZVXBondOrder& order, ZVXBondDisplay& display,
                    ZVXBondDoublePosition& position)
{
    order = kZVXBondOrder_Single;
    display = kZVXBondDisplay_Solid;
    position = kZVXBondDoublePosition_AutoCenter;
    switch (legacyOrder) {
    case 1:
        // Styles 2 to 11 are display values shifted by one: style 5 gives display value 4. Style 1
        // and unknown styles stay solid. Both 12 and 13 become dative, and as ZVXToZvtBondType
        // writes 12 for that order, 13 does not survive a round trip.
        if (legacyStyle >= 2 && legacyStyle <= 11)
            display = ZVXBondDisplay(legacyStyle - 1);
        else if (legacyStyle == 12 || legacyStyle == 13)
            order = kZVXBondOrder_Dative;
        else if (legacyStyle == 14)
            order = kZVXBondOrder_Any;
        else if (legacyStyle == 15)
            order = ZVXBondOrder(kZVXBondOrder_Single | kZVXBondOrder_Double);
        else if (legacyStyle == 16)
            order = ZVXBondOrder(kZVXBondOrder_Double | kZVXBondOrder_OneHalf);
        else if (legacyStyle == 17)
            order = ZVXBondOrder(kZVXBondOrder_Single | kZVXBondOrder_OneHalf);
        break;
    case 2: {
        order = kZVXBondOrder_Double;
        // Left is tested before centre, and right is what remains when neither bit is set, as it
        // has no flag of its own.
        int pos = (legacyStyle & kZvtDouble_Left) ? kZVXBondDoublePosition_AutoLeft
            : (legacyStyle & kZvtDouble_Center)   ? kZVXBondDoublePosition_AutoCenter
                                                  : kZVXBondDoublePosition_AutoRight;
        // The same position, marked as chosen by the user; DoubleFlags takes the 0x100 off again.
        if (legacyStyle & kZvtDouble_UserPlaced)
            pos += 0x100;
        position = ZVXBondDoublePosition(pos);
        // A delocalised bond takes precedence over bold and wavy, which are looked at only without
        // these bits. Only the dashed kind changes the first line; the dash of the second line is
        // set in ZvtToZVXBondType.
        if (legacyStyle & (kZvtDouble_Delocalised | kZvtDouble_DelocalisedDashed)) {
            order = kZVXBondOrder_OneHalf;
            if (legacyStyle & kZvtDouble_DelocalisedDashed)
                display = kZVXBondDisplay_Dash;
        } else if (legacyStyle & kZvtDouble_Bold) {
            display = kZVXBondDisplay_Bold;
        } else if (legacyStyle & kZvtDouble_Wavy) {
            display = kZVXBondDisplay_Wavy;
        }
        break;
    }
    case 3:
        order = kZVXBondOrder_Triple;
        break;
    case 4:
        order = kZVXBondOrder_Quadruple;
        break;
    default:
        break;
    }
}

// Fills in an existing bond. DoublePosition and Display2 are written only when they differ from
// the usual case and otherwise keep what the bond already had, so the caller should pass a fresh
// one.
void ZvtToZVXBondType(ZVXBond* bond, short legacyOrder, short legacyStyle, bool delocalised)
{
    ZVXBondOrder order;
    ZVXBondDisplay display;
    ZVXBondDoublePosition position;
    GetZVXBondType(legacyOrder, legacyStyle, order, display, position);
    if (delocalised) {
        // Runs on int because some cases are combined orders given as plain numbers. Whole orders
        // gain a half, so single becomes one and a half and double becomes two and a half.
        switch (static_cast<int>(order)) {
        case kZVXBondOrder_Single:
            order = kZVXBondOrder_OneHalf;
            break;
        case kZVXBondOrder_Double:
            order = kZVXBondOrder_TwoHalf;
            break;
        case kZVXBondOrder_Triple:
            order = kZVXBondOrder_ThreeHalf;
            break;
        case kZVXBondOrder_Quadruple:
            order = kZVXBondOrder_FourHalf;
            break;
        case kZVXBondOrder_Quintuple:
            order = kZVXBondOrder_FiveHalf;
            break;
        // Orders that already contain a half, combined orders, dative and any have nothing to gain
        // and stay as they are.
        case 3:
        case kZVXBondOrder_Half:
        case kZVXBondOrder_OneHalf:
        case 129:
        case 130:
        case kZVXBondOrder_TwoHalf:
        case kZVXBondOrder_ThreeHalf:
        case kZVXBondOrder_FourHalf:
        case kZVXBondOrder_FiveHalf:
        case kZVXBondOrder_Dative:
        case kZVXBondOrder_Any:
            break;
        default:
            order = kZVXBondOrder_OneHalf;
            break;
        }
    }
    bond->Order = order;
    bond->Display = display;
    if (position != kZVXBondDoublePosition_AutoCenter)
        bond->DoublePosition = position;
    // Looks at the legacy values and not at order, since a delocalised single bond also has order
    // one and a half by now. The dashed second line is what lets ZVXToZvtBondType tell the two
    // apart and write legacy order 2 again.
    if (legacyOrder == 2 && (legacyStyle & (kZvtDouble_Delocalised | kZvtDouble_DelocalisedDashed)))
        bond->Display2 = kZVXBondDisplay_Dash;
}

namespace {

// Builds the style bits for legacy order 2, the reverse of the double bond case in GetZVXBondType.
// A user-placed left position with a solid and a dashed line gives UserPlaced, Left and
// Delocalised together.
short DoubleFlags(ZVXBondDisplay display, ZVXBondDisplay display2, int position)
{
    int flags = 0;
    // The mark has to come off first, or the comparisons below would not recognise the position.
    if (position & 0x100) {
        flags |= kZvtDouble_UserPlaced;
        position -= 0x100;
    }
    // A right position sets no bit, which is how the reader recognises it.
    if (position == kZVXBondDoublePosition_AutoCenter)
        flags |= kZvtDouble_Center;
    else if (position == kZVXBondDoublePosition_AutoLeft)
        flags |= kZvtDouble_Left;
    // Solid with dash is the delocalised pair. A dashed first line gives the dashed kind whatever
    // the second line is.
    if (display == kZVXBondDisplay_Solid && display2 == kZVXBondDisplay_Dash)
        flags |= kZvtDouble_Delocalised;
    else if (display == kZVXBondDisplay_Dash)
        flags |= kZvtDouble_DelocalisedDashed;
    else if (display == kZVXBondDisplay_Bold)
        flags |= kZvtDouble_Bold;
    else if (display == kZVXBondDisplay_Wavy)
        flags |= kZvtDouble_Wavy;
    return static_cast<short>(flags);
}

}  // namespace

void ZVXToZvtBondType(int order, ZVXBondDisplay display, ZVXBondDisplay display2, ZVXBondDoublePosition position,
                      short& legacyOrder, short& legacyStyle)
{
    // Order 1 with style 1 is a plain solid single bond. Each case below changes only what differs
    // from it, so unknown orders with a solid display end up as this.
    legacyOrder = 1;
    legacyStyle = 1;
    // Comes before the switch so that both values are caught. The display is dropped, because the
    // style number is already taken up by the order.
    if (IsAny(order)) {
        legacyStyle = 14;
        return;
    }
    switch (order) {
    case kZVXBondOrder_Dative:
        legacyStyle = 12;
        return;
    // 3, 129 and 130 are the combined orders that GetZVXBondType makes from styles 15, 17 and 16.
    case 3:
        legacyStyle = 15;
        return;
    case 129:
        legacyStyle = 17;
        return;
    case 130:
        legacyStyle = 16;
        return;
    case kZVXBondOrder_Triple:
        legacyOrder = 3;
        return;
    case kZVXBondOrder_Quadruple:
    case kZVXBondOrder_FourHalf:
        legacyOrder = 4;
        return;
    case kZVXBondOrder_ThreeHalf:
        // Two and three lines cannot be told apart by style here: two solid displays give order 3,
        // and one that is not solid gives order 4.
        legacyOrder = (display != kZVXBondDisplay_Solid || display2 != kZVXBondDisplay_Solid) ? 4 : 3;
        return;
    case kZVXBondOrder_Double:
    case kZVXBondOrder_TwoHalf:
        legacyOrder = 2;
        legacyStyle = DoubleFlags(display, display2, position);
        return;
    case kZVXBondOrder_OneHalf:
        // With a solid second line the bond leaves the switch and is written as a single bond with
        // its display as style. Otherwise it is the delocalised double bond that the reader
        // creates.
        if (display2 != kZVXBondDisplay_Solid) {
            legacyOrder = 2;
            legacyStyle = DoubleFlags(display, display2, position);
            return;
        }
        break;
    default:
        break;
    }
    // Adds back the one that GetZVXBondType takes off. Solid lies outside the range and keeps
    // style 1.
    if (display >= kZVXBondDisplay_Dash && display <= kZVXBondDisplay_HollowWedgeEnd)
        legacyStyle = static_cast<short>(display + 1);
}

// Reduces the graphic to the four columns of the table and returns the number of the matching row.
// An arc of angular size 1000 with a solid line and no head becomes angle 900, subtype 0, extra 0,
// which is row 38. Null, an unknown graphic type or no match gives 42, so a caller cannot tell
// these from a real plain rectangle.
short ZVXToZvtArrowType(const ZVXGraphic* graphic)
{
    constexpr short kPlainRectangle = 42;
    if (!graphic)
        return kPlainRectangle;
    const ZVXGraphicType type = graphic->GraphicType;
    int angle = 0;
    int subtype = 0;
    int extra = 0;
    switch (type) {
    case kZVXGraphicType_Line:
    case kZVXGraphicType_Arc: {
        const int lineType = graphic->lineType;
        int lineBits = (lineType & kZVXLineType_Dashed) ? 1 : (lineType & kZVXLineType_Bold) ? 2 : 0;
        if (lineType & kZVXLineType_Wavy)
            lineBits += 4;
        const bool bold = (lineBits & 2) != 0;
        if (type == kZVXGraphicType_Arc) {
            const int size = graphic->AngularSize;
            const int magnitude = std::abs(size);
            // The table has four arc sizes, and the limits lie halfway between them: -1400 lies
            // between 1050 and 1500 in magnitude and becomes -1200. The sign gives the direction
            // and is kept.
            angle = Sign(size) * (magnitude <= 1050 ? 900 : magnitude <= 1500 ? 1200 : magnitude <= 2250 ? 1800 : 2700);
        }
        const int arrowType = graphic->ArrowType;
        if (arrowType == 0) {
            subtype = lineBits;
        } else {
            // Same layout as the table: arrow type 2 on a bold line gives 2 * 256 + 2, or 0x0202.
            subtype = arrowType * 256 + lineBits;
            const int head = graphic->HeadSize;
            if (type == kZVXGraphicType_Arc) {
                // Arcs with heads have just this one size in the table, so the real head size is
                // ignored.
                extra = 800;
            } else if (arrowType & (kZVXArrowType_Hollow | kZVXArrowType_RetroSynthetic)) {
                // Hollow and retrosynthetic heads come in two sizes; 700 already counts as the
                // large one.
                extra = head <= 600 ? 600 : 1200;
            } else {
                int magnitude = std::abs(head);
                // Heads on bold lines are twice as large in the table. The size is halved to
                // compare it with the common limits and doubled again afterwards: 3000 becomes
                // 1500, stays 1500 and ends as 3000, as in row 4.
                if (bold)
                    magnitude /= 2;
                const int base = magnitude <= 1000 ? 1000 : magnitude <= 1500 ? 1500 : 2250;
                // The sign must survive, as it separates the half heads of rows 21 to 23 from
                // those of rows 24 to 26.
                extra = Sign(head) * base * (bold ? 2 : 1);
            }
        }
        break;
    }
    case kZVXGraphicType_Rectangle:
        subtype = graphic->RectangleType;
        break;
    case kZVXGraphicType_Oval:
        subtype = graphic->OvalType;
        break;
    case kZVXGraphicType_Orbital:
        subtype = graphic->OrbitalType;
        break;
    case kZVXGraphicType_Symbol:
        subtype = graphic->SymbolType;
        break;
    case kZVXGraphicType_Bracket:
        subtype = graphic->BracketType;
        // Bracket rows carry this value, and without it none of them would match.
        extra = 60;
        break;
    default:
        return kPlainRectangle;
    }
    // The first equal row wins. The closing row is never matched, as its graphic type has already
    // returned in the default case.
    for (int row = 0; row < kZvtGraphicRows; ++row) {
        const ZvtGraphicRow& r = ZVT2ZVXGraphic[row];
        if (r.type == type && r.angle == angle && r.subtype == subtype && r.extra == extra)
            return static_cast<short>(row);
    }
    return kPlainRectangle;
}

// Gives the type to write in the given version: the same one, a simpler shape, or -1 if the record
// has to be left out. Versions are compared by character code, so 'G', 'H', 'I', 'Y' and 'a' all
// pass the first test, while only the three clipboard versions pass the second.
int TranslateArrowType(int type, unsigned char version)
{
    if (version <= 'b') {
        switch (type) {
        case 98:
        case 99:
        case 100:
            return -1;
        case 101:
        case 109:
        case 117:
        case 126:
            // The dashed and bold ovals lose their line style but keep the low bit of the subtype:
            // 101 has 9 and 109 has 17, and row 46 has 1. Types with that bit clear go to 48, and
            // rectangles are split in the same way between 44 and 42.
            return 46;
        case 102:
        case 110:
        case 118:
        case 127:
            return 48;
        case 103:
        case 111:
        case 119:
            return 44;
        case 104:
        case 112:
        case 120:
            return 42;
        case 105:
        case 113:
        case 121:
            // Dashed and bold arcs become plain arcs of the same angle, here 2700, and likewise in
            // the next three groups.
            return 35;
        case 106:
        case 114:
        case 122:
            return 36;
        case 107:
        case 115:
        case 123:
            return 37;
        case 108:
        case 116:
        case 124:
            return 38;
        case 125:
            return 74;
        case 128:
            return 58;
        default:
            break;
        }
    }
    // The types from 98 to 100 have already returned above, and the rest of this range is dealt
    // with in full below, so nothing in it reaches the last line.
    if (version <= 'X' && type >= 62 && type <= 100) {
        // Indexed by type - 85, so the sequence matters. Type 85 has subtype 520, which is 512 +
        // 8, and goes to row 55 with subtype 8.
        static constexpr int kOrbitals[] = {55, 57, 56, 54, 53, 50, 52};  // types 85 .. 91
        if (type <= 78)
            return -1;
        switch (type) {
        case 79:
        // Shaded and filled rectangles become plain ones, or round-edged ones for 80 and 82.
        case 81:
            return 42;
        case 80:
        case 82:
            return 44;
        case 83:
        // The orbital types 92 to 97 become ovals in these versions, 46 for the first three and 48
        // for the others.
        case 92:
        case 93:
        case 94:
            return 46;
        case 84:
        case 95:
        case 96:
        case 97:
            return 48;
        default:
            break;
        }
        if (type >= 85 && type <= 91)
            return kOrbitals[type - 85];
    }
    return type <= 100 ? type : -1;
}
