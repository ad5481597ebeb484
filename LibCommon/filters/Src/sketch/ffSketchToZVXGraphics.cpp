// Sketch to exchange document: rectangles, lines, arcs, arrows, symbols and curves.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ZVXArrow.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXText.h"
#include "ffSketchToZVX.h"

namespace {

// The sweep of arcs is turned into degrees with this value of pi, as stored sketches expect.
constexpr double kSketchPi = 3.1415926;

bool IsRectangle(MDLSketchObjType type) { return type == kSketchObj_rect || type == kSketchObj_rounded_rect; }

bool IsLineOrArc(MDLSketchObjType type)
{
    return type == kSketchObj_line || type == kSketchObj_arc || type == kSketchObj_rxnarrow ||
        type == kSketchObj_circ_arc;
}

// Takes its samples by value, so the sort leaves the caller's list in reading order. The list must
// not be empty, which both callers check first. An even count gives the upper of the two middle
// values: {1, 2, 3, 4} yields 3.
int MedianOf(std::vector<int> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The fallback covers a sub-object that is absent as well as one that is not stored as a byte, so
// callers can read optional settings without a null check.
int ByteOf(const MDLSketchObj* record, MDLSketchID id, int fallback)
{
    const auto* byte = sketchzvx::Sub<MDLSketchByte>(record, id);
    return byte ? byte->value : fallback;
}

ZVXPoint3D Point3(std::int32_t x, std::int32_t y) { return ZVXPoint3D{x, y, 0}; }

// The sum is formed in 64 bits because two large coordinates, such as 2000000000 twice, do not fit
// in 32. Division truncates toward zero, so Half(-3, 0) is -1.
std::int32_t Half(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

std::int16_t Short(double v) { return sketchzvx::Saturate<std::int16_t>(v); }

}  // namespace

// ------------------------------------------------------------------------------ graphics

ZVXGraphic* SketchToZVX::MakeZVXGraphic(const MDLSketchObj* object, MDLSketchObjType type, ZVXArrow* arrow,
                                        ObjectsByNumber& objectsByNumber, ReactionLinks& reactionLinks)
{
    // The graphic stays owned here until the release at the end, so each early nullptr return also
    // destroys it. The arrow belongs to the caller and is filled in alongside; changes to it and
    // to reactionLinks remain even when no graphic is returned.
    auto graphic = New<ZVXGraphic>();
    switch (type) {
    case kSketchObj_rect:
        graphic->GraphicType = kZVXGraphicType_Rectangle;
        break;
    case kSketchObj_rounded_rect:
        graphic->GraphicType = kZVXGraphicType_Rectangle;
        graphic->RectangleType = kZVXRectangleType_RoundEdge;
        break;
    case kSketchObj_line:
    case kSketchObj_rxnarrow:
        graphic->GraphicType = kZVXGraphicType_Line;
        break;
    case kSketchObj_arc:
    case kSketchObj_circ_arc:
        graphic->GraphicType = kZVXGraphicType_Arc;
        break;
    case kSketchObj_bracket_rect:
        graphic->GraphicType = kZVXGraphicType_Bracket;
        graphic->BracketType = kZVXBracketType_SquarePair;
        break;
    // The symbol carries its own "Chiral" text as a child, and its box is later shrunk to a single
    // point by the coordinates case.
    case kSketchObj_chiral: {
        graphic->GraphicType = kZVXGraphicType_Symbol;
        graphic->SymbolType = kZVXSymbolType_Absolute;
        graphic->FrameType = kZVXFrameType_None;
        auto text = New<ZVXText>("Chiral");
        graphic->AddChild(std::move(text));
        break;
    }
    default:
        return nullptr;
    }
    if (object->subObjs.empty())
        return nullptr;

    // Rectangle types are combined as bits, so a rounded rectangle that is also bold, dashed or
    // filled keeps its round edge. A plain assignment would lose the earlier traits.
    const auto addRectangleType = [&](int bits) {
        graphic->RectangleType = static_cast<ZVXRectangleType>(graphic->RectangleType | bits);
    };
    // Both are looked up before the loop because the coordinate and arc cases need them wherever
    // they stand in the sub-object list.
    const auto* arrowDir = sketchzvx::Sub<MDLSketchByte>(object, kSketch_ArrowDir);
    const auto* arrowSize = sketchzvx::Sub<MDLSketchArrowSize>(object, kSketch_ArrowSize);
    bool placed = false;

    // Sub-objects are handled in stored order, and that order shows in the result: lineType,
    // foregroundColor and boundingBox are each written by more than one case, and the last write
    // stands.
    for (const auto& owned : object->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        case kSketch_Pen_width: {
            const auto* byte = dynamic_cast<const MDLSketchByte*>(sub);
            if (!byte)
                break;
            // A sketch has no bold style, only pen widths: a line wider than the median pen width
            // of the bonds read so far is taken as bold.
            if (penWidths.empty()) {
                // With no sample yet there is nothing to compare with, so this width becomes the
                // reference and the case ends without setting bold or a line width. If it is 2, a
                // later object of width 3 is bold.
                penWidths.push_back(byte->value);
                break;
            }
            // The comparison is strict, so a width equal to the median stays normal. Rectangles
            // take bold as a bit beside their other traits, while lines and arcs have one
            // lineType, where a later dash replaces bold.
            if (byte->value > MedianOf(penWidths)) {
                if (IsRectangle(type))
                    addRectangleType(kZVXRectangleType_Bold);
                else if (IsLineOrArc(type))
                    graphic->lineType = kZVXLineType_Bold;
            }
            // The actual width is recorded whether or not the line counted as bold. The arrow only
            // takes it when it has none, which preserves the width that the ArrowDir case sets for
            // a filled hollow head.
            graphic->settings.lineWidth.Set(sketchzvx::Coord(byte->value));
            if (!arrow->settings.lineWidth.present)
                arrow->settings.lineWidth.Set(sketchzvx::Coord(byte->value));
            break;
        }
        case kSketch_Fill_style:
            // A style of 0 means no fill, even if a fill colour is stored. For other styles the
            // colour is fetched here, because the Fill_RGB2Color case stands aside whenever a
            // style byte exists.
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub); byte && byte->value != 0) {
                if (IsRectangle(type))
                    addRectangleType(kZVXRectangleType_Filled);
                if (const MDLSketchObj* fill = object->HasSubObj(kSketch_Fill_RGB2Color)) {
                    const int color = GetColorIndex(fill);
                    // A negative index means that no colour was found; the field is then left
                    // unset rather than wrapping to a large unsigned value.
                    if (color >= 0)
                        graphic->foregroundColor.Set(static_cast<std::uint16_t>(color));
                }
            }
            break;
        case kSketch_Fill_RGB2Color:
            // A fill colour without any style byte still counts as a fill. With a style byte
            // present, the Fill_style case decides, so the colour cannot fill a shape whose style
            // is 0.
            if (!sketchzvx::Sub<MDLSketchByte>(object, kSketch_Fill_style)) {
                if (IsRectangle(type))
                    addRectangleType(kZVXRectangleType_Filled);
                const int color = GetColorIndex(sub);
                if (color >= 0)
                    graphic->foregroundColor.Set(static_cast<std::uint16_t>(color));
            }
            break;
        // The pen colour goes to both the graphic and the arrow, whereas a fill colour reaches
        // only the graphic. Both share the graphic's foregroundColor, so the later sub-object
        // wins.
        case kSketch_Pen_RGB2Color: {
            const int color = GetColorIndex(sub);
            if (color >= 0) {
                graphic->foregroundColor.Set(static_cast<std::uint16_t>(color));
                arrow->foregroundColor.Set(static_cast<std::uint16_t>(color));
            }
            break;
        }
        case kSketch_Pen_style_token:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub); byte && byte->value != 0) {
                if (IsRectangle(type))
                    addRectangleType(kZVXRectangleType_Dashed);
                else if (IsLineOrArc(type))
                    graphic->lineType = kZVXLineType_Dashed;
                arrow->lineType = kZVXLineType_Dashed;
            }
            break;
        case kSketch_Roundrect_curve:
            if (const auto* point = dynamic_cast<const MDLSketchPoint*>(sub))
                graphic->LipSize = Short(static_cast<double>(point->x) * 10);
            break;
        case kSketch_Obj_coords: {
            const auto* rect = dynamic_cast<const MDLSketchRect*>(sub);
            if (!rect)
                break;
            const ZVXRectangle r = rect->AsZVXRect();
            std::int32_t T = r.top, L = r.left, B = r.bottom, R = r.right;
            // The first pair is the head end (B, R) and the second the tail end (T, L), matching
            // Head3D and Tail3D below. The arc cases fill the box in the same y, x order.
            graphic->boundingBox.Set(ZVXRectangle{B, R, T, L});
            placed = true;
            // The symbol is anchored at a point, the left edge at mid height: with T 100, B 300
            // and L 50 both corners become y 200, x 50.
            if (type == kSketchObj_chiral) {
                const std::int32_t middle = Half(T, B);
                graphic->boundingBox.Set(ZVXRectangle{middle, L, middle, L});
            }
            if (type == kSketchObj_line || type == kSketchObj_rxnarrow) {
                const int arrowType = ByteOf(object, kSketch_ArrowType, 0);
                const int d = arrowDir ? arrowDir->value : 0;
                // A retrosynthetic or hollow arrow's head lies past the end of the sketch's line;
                // the exchange arrow runs to its tip.
                if ((arrowType == 2 || arrowType == 3) && d >= 1 && d <= 3 && arrowSize) {
                    // The angle runs from the tail (L, T) to the head (R, B), so the extension
                    // follows the line whatever its slope. For a level line from x 0 to x 100 and
                    // a head length k of 10, direction 1 moves R to 110, direction 2 moves L to
                    // -10, and direction 3 does both.
                    const double theta = std::atan2(static_cast<double>(B) - T, static_cast<double>(R) - L);
                    const std::int32_t k = sketchzvx::Coord(arrowSize->values[0]);
                    const std::int32_t dx = sketchzvx::Saturate<std::int32_t>(k * std::cos(theta));
                    const std::int32_t dy = sketchzvx::Saturate<std::int32_t>(k * std::sin(theta));
                    // Adding in double and saturating keeps an end near the 32-bit limit from
                    // overflowing.
                    const auto add = [](std::int32_t a, std::int32_t b) {
                        return sketchzvx::Saturate<std::int32_t>(static_cast<double>(a) + b);
                    };
                    if (d == 1 || d == 3) {
                        R = add(R, dx);
                        B = add(B, dy);
                    }
                    if (d == 2 || d == 3) {
                        L = add(L, -dx);
                        T = add(T, -dy);
                    }
                    // The box was stored before the ends moved, so it has to be set again to agree
                    // with Head3D and Tail3D.
                    graphic->boundingBox.Set(ZVXRectangle{B, R, T, L});
                }
                arrow->Head3D.value = Point3(R, B);
                arrow->Head3D.present = true;
                arrow->Tail3D.value = Point3(L, T);
                arrow->Tail3D.present = true;
            }
            // These describe the ellipse inscribed in the box: its centre, the middle of the left
            // side and the middle of the top. For an arc, an endpoint sub-object read later
            // replaces the centre.
            if (IsRectangle(type) || type == kSketchObj_arc) {
                arrow->Center3D.value = Point3(Half(L, R), Half(T, B));
                arrow->Center3D.present = true;
                arrow->MajorAxisEnd3D.value = Point3(L, Half(T, B));
                arrow->MajorAxisEnd3D.present = true;
                arrow->MinorAxisEnd3D.value = Point3(Half(L, R), T);
                arrow->MinorAxisEnd3D.present = true;
            }
            break;
        }
        case kSketch_Arc_endpts:
        case kSketch_Circ_Arc_Points: {
            // Arc geometry is only worked out when the object has a direction byte, since the
            // direction decides which ends are extended or which end is the head.
            if (!arrowDir)
                break;
            const int d = arrowDir->value;
            double cx = 0, cy = 0;
            std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
            double sweep = 0;
            if (sub->id == kSketch_Arc_endpts) {
                const auto* ends = dynamic_cast<const MDLSketchPointPair*>(sub);
                const auto* coords = sketchzvx::Sub<MDLSketchRect>(object, kSketch_Obj_coords);
                if (!ends || !coords)
                    break;
                const ZVXRectangle r = coords->AsZVXRect();
                X1 = sketchzvx::Coord(ends->x1);
                Y1 = sketchzvx::Coord(ends->y1);
                X2 = sketchzvx::Coord(ends->x2);
                Y2 = sketchzvx::Coord(ends->y2);
                // Scaling x offsets by height over width turns the ellipse into a circle, so that
                // the angles can be compared. In a box 200 wide and 100 high the ratio is 0.5, and
                // the horizontal radius 100 becomes 50, equal to the vertical one. A box of zero
                // width uses 1 to avoid dividing by zero.
                const double ratio = r.left != r.right
                    ? std::fabs((static_cast<double>(r.bottom) - r.top) / (static_cast<double>(r.right) - r.left))
                    : 1.0;
                cx = Half(r.left, r.right);
                cy = Half(r.top, r.bottom);
                // The arguments are x first, then y, so the angle is measured from the y axis and
                // runs opposite to the usual atan2(y, x). A difference below zero is wrapped: from
                // 90 to 0 degrees gives -90, hence a sweep of 270.
                const double a1 = std::atan2((X1 - cx) * ratio, Y1 - cy);
                const double a2 = std::atan2((X2 - cx) * ratio, Y2 - cy);
                sweep = a2 * 180 / kSketchPi - a1 * 180 / kSketchPi;
                if (sweep < 0)
                    sweep += 360;
            } else {
                const auto* quad = dynamic_cast<const MDLSketchPointQuad*>(sub);
                if (!quad)
                    break;
                // Products of file values are taken in 64 bits.
                const std::int64_t ax = quad->coords[0], ay = quad->coords[1], bx = quad->coords[2],
                                   by = quad->coords[3];
                const std::int64_t mx = quad->coords[4], my = quad->coords[5];
                // The stored centre is only a fallback. It is recomputed from the three points
                // below unless s or h is zero.
                std::int64_t ccx = quad->coords[6], ccy = quad->coords[7];
                const int asLine = ByteOf(object, kSketch_Circ_Arc_AsLine, 0);
                // A middle point on the chord, or ends that meet, give no circle to draw on: such
                // an arc is a straight arrow.
                if ((2 * mx == ax + bx && 2 * my == ay + by) || (ax == bx && ay == by) || asLine != 0) {
                    // Direction 2 puts the head at the first point; all other directions put it at
                    // the second. This path leaves the switch early, so Center3D and AngularSize
                    // are not touched.
                    const bool headAtA = d == 2;
                    const std::int64_t hx = headAtA ? ax : bx, hy = headAtA ? ay : by;
                    const std::int64_t ex = headAtA ? bx : ax, ey = headAtA ? by : ay;
                    arrow->Head3D.value =
                        Point3(sketchzvx::Coord(static_cast<double>(hx)), sketchzvx::Coord(static_cast<double>(hy)));
                    arrow->Head3D.present = true;
                    arrow->Tail3D.value =
                        Point3(sketchzvx::Coord(static_cast<double>(ex)), sketchzvx::Coord(static_cast<double>(ey)));
                    arrow->Tail3D.present = true;
                    graphic->boundingBox.Set(ZVXRectangle{
                        sketchzvx::Coord(static_cast<double>(hy)), sketchzvx::Coord(static_cast<double>(hx)),
                        sketchzvx::Coord(static_cast<double>(ey)), sketchzvx::Coord(static_cast<double>(ex))});
                    break;
                }
                const std::int64_t mmx = (ax + bx) / 2, mmy = (ay + by) / 2;
                // s is the height of the arc over its chord and h is half the chord. The chord
                // midpoint is rounded to integers, so s can be zero even though the exact test
                // above found no straight line; the stored centre is then kept.
                const double s = std::hypot(static_cast<double>(mmx - mx), static_cast<double>(mmy - my));
                const double h = std::hypot(static_cast<double>(ax - bx), static_cast<double>(ay - by)) / 2;
                if (s != 0 && h != 0) {
                    // This vector is perpendicular to the chord and h long. It has to point away
                    // from the arc's middle point, because the factor k below counts the centre's
                    // distance in that direction.
                    std::int64_t vx = ay - mmy, vy = mmx - ax;
                    const std::int64_t q1 = vx * vx + vy * vy;
                    const std::int64_t q2 = (mmx - mx) * (mmx - mx) + (mmy - my) * (mmy - my);
                    const std::int64_t q3 = (mmx + vx - mx) * (mmx + vx - mx) + (mmy + vy - my) * (mmy + vy - my);
                    // The three squared lengths tell the side: if the vector points toward the
                    // middle point, one of these sums holds and it is flipped. For ends (0, 0) and
                    // (8, 0) with middle (4, 2), the vector is (0, 4); q1 is 16, q2 and q3 are 4,
                    // so it becomes (0, -4).
                    if (q1 >= q2 + q3 || q2 >= q3 + q1) {
                        vx = -vx;
                        vy = -vy;
                    }
                    // The centre lies (h*h - s*s) / (2*s) from the chord, and the last division by
                    // h allows for the vector's length. With h 4 and s 2 the distance is 3 and k
                    // is 0.75, which puts the centre of the example at (4, -3), at 5 from all
                    // three points. For an arc beyond a half circle s exceeds h, and a negative k
                    // moves the centre to the other side.
                    const double k = ((h * h - s * s) / (2 * s)) / h;
                    ccx = mmx + sketchzvx::Saturate<std::int64_t>(static_cast<double>(vx) * k);
                    ccy = mmy + sketchzvx::Saturate<std::int64_t>(static_cast<double>(vy) * k);
                }
                const std::int32_t Ax = sketchzvx::Coord(static_cast<double>(ax)),
                                   Ay = sketchzvx::Coord(static_cast<double>(ay));
                const std::int32_t Mx = sketchzvx::Coord(static_cast<double>(mx)),
                                   My = sketchzvx::Coord(static_cast<double>(my));
                cx = sketchzvx::Coord(static_cast<double>(ccx));
                cy = sketchzvx::Coord(static_cast<double>(ccy));
                X1 = Ax;
                Y1 = Ay;
                X2 = sketchzvx::Coord(static_cast<double>(bx));
                Y2 = sketchzvx::Coord(static_cast<double>(by));
                // Negating the x offset mirrors the angle, which gives the sweep here the same
                // turning sense as in the Arc_endpts branch.
                const double aA = std::atan2(Ay - cy, -(Ax - cx));
                const double aM = std::atan2(My - cy, -(Mx - cx));
                sweep = aM * 180 / kSketchPi - aA * 180 / kSketchPi;
                // The remainder bounds the value so that the loops below need at most one step; a
                // value that is not finite would otherwise never be brought into range.
                sweep = std::isfinite(sweep) ? std::fmod(sweep, 360.0) : 0.0;
                while (sweep > 180)
                    sweep -= 360;
                while (sweep < -180)
                    sweep += 360;
                // The angle so far only reaches from the first end to the middle point, so it is
                // doubled for the whole arc. It must be wrapped to half a turn first: from 170 to
                // -170 degrees is -340, wrapped to 20, and the arc is 40 degrees. Doubling before
                // wrapping could pick the wrong way round.
                sweep *= 2;
            }
            if (d >= 1 && d <= 3 && arrowSize) {
                const double dist = std::hypot(X1 - cx, Y1 - cy);
                const double k = sketchzvx::Coord(arrowSize->values[0]);
                // This is the angle that a head of length k takes up at the arc's radius: k 10 at
                // distance 100 gives about 5.7 degrees. It takes the sign of the sweep so that the
                // arc grows at either end instead of shrinking.
                double beta = 2 * std::atan2(k * 0.5, dist);
                if (sweep < 0)
                    beta = -beta;
                // These angles use the plain atan2(y, x), which turns opposite to the sweep. That
                // is why adding beta at the first end and subtracting it at the second both move
                // outward, while the sweep grows by beta each time. Direction 3 adds it twice.
                const double theta1 = std::atan2(Y1 - cy, X1 - cx);
                const double theta2 = std::atan2(Y2 - cy, X2 - cx);
                if (d == 1 || d == 3) {
                    sweep += beta * 180 / std::numbers::pi;
                    X1 = sketchzvx::Saturate<std::int32_t>(std::cos(theta1 + beta) * dist + cx);
                    Y1 = sketchzvx::Saturate<std::int32_t>(std::sin(theta1 + beta) * dist + cy);
                }
                if (d == 2 || d == 3) {
                    sweep += beta * 180 / std::numbers::pi;
                    X2 = sketchzvx::Saturate<std::int32_t>(std::cos(theta2 - beta) * dist + cx);
                    Y2 = sketchzvx::Saturate<std::int32_t>(std::sin(theta2 - beta) * dist + cy);
                }
            }
            const auto icx = sketchzvx::Saturate<std::int32_t>(cx), icy = sketchzvx::Saturate<std::int32_t>(cy);
            arrow->Center3D.value = Point3(icx, icy);
            arrow->Center3D.present = true;
            arrow->Head3D.value = Point3(X1, Y1);
            arrow->Head3D.present = true;
            arrow->Tail3D.value = Point3(X2, Y2);
            arrow->Tail3D.present = true;
            // The angular size is held in tenths of a degree with the sign reversed: a sweep of 90
            // becomes -900. Taking the remainder before narrowing keeps it within 3599 either way,
            // so it fits in 16 bits; 400 degrees becomes -400.
            const auto tenths = sketchzvx::Saturate<std::int64_t>(10 * sweep);
            const auto angular = static_cast<std::int16_t>(-(tenths % 3600));
            graphic->AngularSize = angular;
            arrow->AngularSize = angular;
            // For an arc the box holds the first end and the centre, not an outline. It replaces
            // the box from Obj_coords, provided that sub-object was read earlier in the list.
            graphic->boundingBox.Set(ZVXRectangle{Y1, X1, icy, icx});
            break;
        }
        case kSketch_ArrowDir: {
            const auto* byte = dynamic_cast<const MDLSketchByte*>(sub);
            if (!byte)
                break;
            const int d = byte->value;
            double g = 1;
            if (const auto* width = sketchzvx::Sub<MDLSketchByte>(object, kSketch_Pen_width))
                g = width->value / 10.0;
            else if (doc->settings.lineWidth.present)
                g = doc->settings.lineWidth.value / 65536.0 / 20.0;
            // F scales the head sizes to the line width, taken from the object or else from the
            // document. A zero width would divide by zero, so 1 is used. A pen width of 20 gives
            // 2, and a head length of 12 then yields a HeadSize of 60.
            const double F = g == 0 ? 1 : g;
            graphic->ArrowType = d == 1 || d == 2 ? kZVXArrowType_FullHead
                : d == 3                          ? kZVXArrowType_Resonance
                : d == 4                          ? kZVXArrowType_Equilibrium
                                                  : kZVXArrowType_NoHead;
            if (arrowSize) {
                const int length = arrowSize->values[0];
                const int width = arrowSize->values[1];
                graphic->HeadSize = Short(length * 10 / F);
                arrow->HeadSize = graphic->HeadSize;
                // The width follows the proportions of the head and is halved: HeadSize 60 with
                // length 12 and width 8 gives 20. A length of zero rules out that ratio, so the
                // other branch computes the half width directly; for the same numbers it also
                // gives 20.
                if (length != 0)
                    arrow->ArrowheadWidth =
                        Short(static_cast<double>(static_cast<std::int64_t>(graphic->HeadSize) * width / length / 2));
                else
                    arrow->ArrowheadWidth = Short(((width * 10) >> 1) / F);
            } else {
                arrow->HeadSize = graphic->HeadSize;
            }
            if (const auto* style = sketchzvx::Sub<MDLSketchByte>(object, kSketch_ArrowStyle)) {
                const int v = style->value;
                const bool half = v >= 10 && v <= 14;
                // A style may replace the plain head types, but resonance and equilibrium come
                // from the direction and must survive it.
                if (graphic->ArrowType != kZVXArrowType_Resonance && graphic->ArrowType != kZVXArrowType_Equilibrium)
                    graphic->ArrowType = half ? kZVXArrowType_HalfHead : kZVXArrowType_FullHead;
                const std::int16_t headSize = arrow->HeadSize;
                // The product is formed in int before narrowing, so tripling a large head size
                // does not overflow 16 bits. A head of 60 gets a centre size of 45, which notches
                // the back of the head.
                const auto threeQuarters = static_cast<std::int16_t>(headSize * 3 / 4);
                switch (v) {
                case 2:
                case 13:
                    arrow->ArrowheadType = kZVXArrowHeadType_Hollow;
                    arrow->ArrowheadCenterSize = headSize;
                    break;
                case 3:
                case 14:
                    arrow->ArrowheadType = kZVXArrowHeadType_Angle;
                    arrow->ArrowheadCenterSize = headSize;
                    break;
                case 4:
                case 10:
                    arrow->ArrowheadType = kZVXArrowHeadType_Solid;
                    arrow->ArrowheadCenterSize = threeQuarters;
                    break;
                case 5:
                case 12:
                    arrow->ArrowheadType = kZVXArrowHeadType_Hollow;
                    arrow->ArrowheadCenterSize = threeQuarters;
                    break;
                default:
                    arrow->ArrowheadType = kZVXArrowHeadType_Solid;
                    arrow->ArrowheadCenterSize = headSize;
                    break;
                }
                const ZVXArrowHeadPosition end = half ? kZVXArrowHeadPosition_HalfLeft : kZVXArrowHeadPosition_Full;
                // The direction selects the ends that carry a head: 1 the head end, 2 the tail
                // end, 3 and 4 both.
                if (d == 1 || d == 3 || d == 4)
                    arrow->ArrowheadHead = end;
                if (d == 2 || d == 3 || d == 4)
                    arrow->ArrowheadTail = end;
            }
            const int arrowType = ByteOf(object, kSketch_ArrowType, 0);
            // The arrow type is applied after the style so that it can override the head chosen
            // there. The centre size is copied from HeadSize again because the style may have set
            // it to three quarters, or HeadSize has just been doubled.
            switch (arrowType) {
            case 1:
                graphic->lineType = kZVXLineType_Dashed;
                arrow->lineType = kZVXLineType_Dashed;
                break;
            case 2:
                graphic->ArrowType = kZVXArrowType_RetroSynthetic;
                arrow->ArrowheadType = kZVXArrowHeadType_Angle;
                arrow->HeadSize = Short(arrow->HeadSize * 2.0);
                arrow->ArrowheadCenterSize = arrow->HeadSize;
                break;
            case 3:
                graphic->ArrowType = kZVXArrowType_Hollow;
                arrow->ArrowheadType = kZVXArrowHeadType_Hollow;
                arrow->ArrowheadCenterSize = arrow->HeadSize;
                break;
            case 4:
                graphic->ArrowType = kZVXArrowType_Equilibrium;
                arrow->ArrowheadHead = kZVXArrowHeadPosition_HalfLeft;
                arrow->ArrowheadTail = kZVXArrowHeadPosition_HalfLeft;
                break;
            default:
                break;
            }
            const auto* shaft = sketchzvx::Sub<MDLSketchArrowShaftSize>(object, kSketch_ArrowShaftSp);
            const auto* fill = sketchzvx::Sub<MDLSketchByte>(object, kSketch_Fill_style);
            if (shaft && fill) {
                const double m = shaft->value;
                // A hollow arrow that is filled with style 1 is drawn as one thick solid line,
                // with the shaft size as its width. Head sizes are relative to line width, so they
                // shrink by the same scale: with a shaft of 30 the scale is 3 and a HeadSize of 60
                // becomes 20.
                if (arrow->ArrowheadType == kZVXArrowHeadType_Hollow && fill->value == 1) {
                    arrow->ArrowheadType = kZVXArrowHeadType_Solid;
                    arrow->settings.lineWidth.Set(sketchzvx::Coord(m > 10 ? m - 10 : m));
                    const double scale = m / 10;
                    arrow->ArrowheadWidth = Short(arrow->ArrowheadWidth / scale);
                    arrow->HeadSize = Short(arrow->HeadSize / scale);
                    arrow->ArrowheadCenterSize = Short(arrow->ArrowheadCenterSize / scale);
                } else {
                    arrow->ArrowShaftSpacing = Short(m * 10 / F);
                }
                // The half width is reduced by half the shaft spacing, so it measures from the
                // shaft's edge: a width of 20 and a spacing of 10 give 15. This must follow the
                // spacing assignment above. Equilibrium arrows, type 4, keep their width.
                if (arrowType != 4)
                    arrow->ArrowheadWidth = Short(arrow->ArrowheadWidth + arrow->ArrowShaftSpacing / -2);
            }
            break;
        }
        case kSketch_RxnAtch:
            // A link reads as value1 before this object and value2 after it, with -1 for no
            // neighbour on that side. Numbers are resolved at once, so the neighbours have to be
            // in objectsByNumber already. Equal values are ignored.
            if (const auto* link = dynamic_cast<const MDLSketchWordPair*>(sub); link && link->value1 != link->value2) {
                if (link->value1 != -1)
                    reactionLinks.emplace_back(sketchzvx::Lookup(objectsByNumber, link->value1), object);
                if (link->value2 != -1)
                    reactionLinks.emplace_back(object, sketchzvx::Lookup(objectsByNumber, link->value2));
            }
            break;
        default:
            break;
        }
    }
    // Only an Obj_coords rectangle counts as a position, so an object without one yields no
    // graphic even if it has arc points.
    if (!placed)
        return nullptr;
    return graphic.release();
}

// -------------------------------------------------------------------------------- curves

ZVXCurve* SketchToZVX::MakeZVXCurve(const MDLSketchObj* object, MDLSketchObjType type)
{
    // Unlike the graphic above, a curve is returned even if no points were found; CurvePoints is
    // then empty and the caller takes ownership all the same.
    auto curve = New<ZVXCurve>();
    const auto addBits = [&](int bits) { curve->CurveType = static_cast<std::int16_t>(curve->CurveType | bits); };
    if (type == kSketchObj_polygon)
        addBits(kZVXCurveType_Closed);
    for (const auto& owned : object->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        case kSketch_Pen_width:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                // This uses the same samples as the graphics, so a first width seen here also
                // serves as the reference for later lines and rectangles.
                if (penWidths.empty())
                    penWidths.push_back(byte->value);
                else if (byte->value > MedianOf(penWidths))
                    addBits(kZVXCurveType_Bold);
            }
            break;
        case kSketch_Poly_points: {
            const auto* points = dynamic_cast<const MDLSketchCountedPoints*>(sub);
            // The first source of points wins; a second list, or an ellipse box read afterwards,
            // is ignored.
            if (!points || !curve->CurvePoints.empty())
                break;
            // Values come as x, y pairs, and halving the size drops an unpaired last value.
            const std::size_t count = points->points.size() / 2;
            for (std::size_t i = 0; i < count; ++i) {
                const ZVXPoint2D p{sketchzvx::Coord(points->points[2 * i]),
                                   sketchzvx::Coord(points->points[2 * i + 1])};
                // Each vertex takes three places: the handle before it, the point itself and the
                // handle after it. With all three equal the segments are straight. The vertex i
                // itself sits at index 3 * i + 1, which the smoothing below relies on.
                curve->CurvePoints.insert(curve->CurvePoints.end(), 3, p);
            }
            // A smoothed polygon of four vertices is turned into an ellipse whose axes join
            // opposite vertices.
            if (type == kSketchObj_polygon && count == 4 && object->HasSubObj(kSketch_Poly_smoothed)) {
                constexpr double kappa = 0.55197;
                auto& P = curve->CurvePoints;
                const ZVXPoint2D V1 = P[1], V2 = P[4], V3 = P[7], V4 = P[10];
                const auto half = [](std::int32_t a, std::int32_t b) {
                    return static_cast<double>((static_cast<std::int64_t>(a) - b) / 2) * kappa;
                };
                // The handles at V1 and V3 run parallel to the other axis, V4 to V2, and those at
                // V2 and V4 parallel to V3 to V1. Their length is kappa times half an axis, the
                // usual ratio for a quarter ellipse as one cubic Bezier segment: an axis of 200
                // gives about 55.2.
                const double gx = half(V4.x, V2.x), gy = half(V4.y, V2.y);
                const double hx = half(V3.x, V1.x), hy = half(V3.y, V1.y);
                const auto at = [](const ZVXPoint2D& v, double dx, double dy) {
                    return ZVXPoint2D{sketchzvx::Saturate<std::int32_t>(v.x + dx),
                                      sketchzvx::Saturate<std::int32_t>(v.y + dy)};
                };
                P[0] = at(V1, gx, gy);
                P[2] = at(V1, -gx, -gy);
                P[8] = at(V3, gx, gy);
                P[6] = at(V3, -gx, -gy);
                P[9] = at(V4, hx, hy);
                P[11] = at(V4, -hx, -hy);
                P[5] = at(V2, hx, hy);
                P[3] = at(V2, -hx, -hy);
            }
            break;
        }
        case kSketch_Obj_coords: {
            const auto* rect = dynamic_cast<const MDLSketchRect*>(sub);
            // Only an ellipse takes its shape from the box; other curves need their point list.
            if (!rect || type != kSketchObj_ellipse || !curve->CurvePoints.empty())
                break;
            const ZVXRectangle r = rect->AsZVXRect();
            const std::int32_t T = r.top, L = r.left, B = r.bottom, R = r.right;
            const std::int32_t my = Half(B, T), mx = Half(R, L);
            const auto dy = sketchzvx::Saturate<std::int32_t>((static_cast<double>(B) - T) * 0.55197 * 0.5);
            const auto dx = sketchzvx::Saturate<std::int32_t>((static_cast<double>(R) - L) * 0.55197 * 0.5);
            const auto sum = [](std::int32_t a, std::int32_t b) {
                return sketchzvx::Saturate<std::int32_t>(static_cast<double>(a) + b);
            };
            // Starting at the left, the points go through top, right and bottom, each as handle,
            // point, handle, in the layout used for vertices above. For a box 200 high, dy is
            // about 55.
            curve->CurvePoints = {{L, sum(my, dy)}, {L, my},          {L, sum(my, -dy)}, {sum(mx, -dx), T},
                                  {mx, T},          {sum(mx, dx), T}, {R, sum(my, -dy)}, {R, my},
                                  {R, sum(my, dy)}, {sum(mx, dx), B}, {mx, B},           {sum(mx, -dx), B}};
            addBits(kZVXCurveType_Closed);
            break;
        }
        case kSketch_ArrowDir:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                // Half heads have their own bits, so the flags already set decide which pair is
                // used. Direction 3 sets both bits of a pair, 8 and 16 or 32 and 64, and direction
                // 4 sets the half pair in any case.
                const bool halves = curve->CurveType & (kZVXCurveType_HalfArrowAtEnd | kZVXCurveType_HalfArrowAtStart);
                switch (byte->value) {
                case 1:
                    addBits(halves ? 32 : 8);
                    break;
                case 2:
                    addBits(halves ? 64 : 16);
                    break;
                case 3:
                    addBits(halves ? 96 : 24);
                    break;
                case 4:
                    addBits(96);
                    break;
                default:
                    break;
                }
            }
            break;
        case kSketch_Pen_style_token:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub); byte && byte->value != 0)
                addBits(kZVXCurveType_Dashed);
            break;
        case kSketch_Pen_RGB2Color: {
            const int color = GetColorIndex(sub);
            if (color >= 0)
                curve->foregroundColor.Set(static_cast<std::uint16_t>(color));
            break;
        }
        case kSketch_Fill_RGB2Color: {
            const auto* fillStyle = sketchzvx::Sub<MDLSketchByte>(object, kSketch_Fill_style);
            // Only an explicit style of 0 prevents the fill; with no style byte the colour alone
            // is enough.
            if (fillStyle && fillStyle->value == 0)
                break;
            addBits(kZVXCurveType_Filled);
            const auto* color = dynamic_cast<const MDLSketchColor*>(sub);
            // A white fill still marks the curve as filled but sets no colour, so a pen colour
            // read earlier is not overwritten with white.
            if (color && !(color->red == 255 && color->green == 255 && color->blue == 255)) {
                const int index = GetColorIndex(sub);
                if (index >= 0)
                    curve->foregroundColor.Set(static_cast<std::uint16_t>(index));
            }
            break;
        }
        default:
            break;
        }
    }
    return curve.release();
}
