// Exchange texts, R-logic, arrows, graphics and curves to sketch records.

#include "ffZVXToSketch.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ZVXArrow.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXRLogic.h"
#include "ZVXText.h"

namespace {

// Turns each drawn object into a tree of small tagged sub-records: a coordinate rectangle or point
// list first, then pen, fill and arrowhead entries. ReadText and ReadRLogic fill a record the
// caller has already made, while ReadArrow, ReadGraphic and ReadCurve make their own and hang it
// under the one passed in. Document settings supply pen widths, and ReadArrow and ReadGraphic
// scale arrowheads by the width GetLineWidth finds. The group numbers in rgroupLabels outlive a
// single ReadRLogic call, and ReadArrow also hands the caller's counter and number maps on to
// Number.
constexpr double kSketchPi = 3.14159265358979323846;

// The cast matters because std::isdigit has undefined behaviour for negative values, which a plain
// char above 0x7F can have.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Pen and fill state of one drawn object.
struct Strokes {
    bool dashed = false;
    bool bold = false;
    bool filled = false;
    bool shaded = false;
    // Makes ReadGraphic leave out all fill records; set for lines with an arrowhead and for tilted
    // ovals.
    bool lineLike = false;
};

// Only the first two of the four slots are used: length, then width. Signs are dropped, so a
// negative computed size is stored as its magnitude.
MDLSketchArrowSize* AddArrowSize(MDLSketchObj* record, int a, int b)
{
    auto* size = zvxsketch::Add<MDLSketchArrowSize>(record, kSketch_ArrowSize);
    size->values = {std::abs(a), std::abs(b), 0, 0};
    return size;
}

}  // namespace

// Looks for a width on the object, then in the document settings, then falls back to a constant.
// The result is in the record's tenths, and callers divide it by 10 to get a scale factor.
double ZVXToSketch::GetLineWidth(const ZVXGraphicObject* object) const
{
    // Presence decides, not the value, so an explicit width of zero on the object still wins over
    // the document's.
    if (object->settings.lineWidth.present)
        return zvxsketch::Tenths(object->settings.lineWidth.value);
    if (doc->settings.lineWidth.present)
        return zvxsketch::Tenths(doc->settings.lineWidth.value);
    // Gives a scale factor of exactly 1 once the callers have divided it by 10.
    return 10;
}

// Writes one text record with a run for each style. A style reaches from its startChar to the
// start of the next style, or to the end of the text, so the styles have to be in ascending order.
void ZVXToSketch::ReadText(MDLSketchObj* record, const ZVXText* text)
{
    zvxsketch::AddFlag(record, kSketch_Transparent);
    zvxsketch::Add<MDLSketchRect>(record, kSketch_Obj_coords, text->boundingBox.value);
    const std::vector<ZVXStyle>& styles = text->text.Styles();
    // The record has a single pen colour, taken from the first style; the colours of later styles
    // survive only in their runs. Without styles there is neither a pen colour nor a run.
    if (!styles.empty())
        record->AddSubObj(Color(kSketch_Pen_RGB2Color, styles.front().color));
    auto* edit = zvxsketch::Add<MDLSketchEditText>(record);
    const std::string& characters = text->text.Text();
    edit->text = characters;
    edit->wrapped = text->wordWrapWidth != 0;
    edit->justification = text->justification;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const ZVXStyle& style = styles[i];
        MDLSketchEditText::StyleStruct run;
        run.start = style.startChar;
        run.font = FontFamily(style.font);
        // Source sizes count in units half as large as the record's: 200 becomes 100, the size
        // ReadGraphic gives its symbols.
        run.size = style.size / 2;
        const ZVXColor color = FullColor(style.color);
        run.red = color.red;
        run.green = color.green;
        run.blue = color.blue;
        // Keeps the three low face bits as they are. The script bits 0x20 and 0x40 are left out
        // here because they are translated to the record's own flags below.
        run.face = style.face & 7;
        // Both script bits together mean formula, so this test must come before the single-bit
        // tests, which would otherwise take such a style for a plain superscript.
        if ((style.face & 0x60) == 0x60) {
            // Formula style: digits are subscripts, split off from the letters before them.
            run.face += MDLSketchEditText::kFormula;
            // The minimum keeps the loop inside the text even if the next style claims to start
            // beyond its end.
            const std::size_t end = std::min(
                characters.size(), i + 1 < styles.size() ? std::size_t(styles[i + 1].startChar) : characters.size());
            edit->runs.push_back(run);
            // Starts a new piece wherever digits and non-digits meet. For "C6H12" the run pushed
            // above covers C, then pieces start at 1 (6), 2 (H) and 3 (12); the 2 at index 4
            // continues its piece. Starting one past startChar keeps k - 1 within this style, and
            // the first piece keeps the formula face unchanged even if it opens with a digit.
            for (std::size_t k = std::size_t(style.startChar) + 1; k < end; ++k) {
                if (IsDigit(characters[k]) == IsDigit(characters[k - 1]))
                    continue;
                MDLSketchEditText::StyleStruct piece = run;
                piece.start = static_cast<int>(k);
                piece.face = IsDigit(characters[k]) ? (run.face | MDLSketchEditText::kSubscript)
                                                    : (run.face & ~MDLSketchEditText::kSubscript);
                edit->runs.push_back(piece);
            }
            continue;
        }
        // At most one of the two bits can be set here, since the formula branch has already taken
        // the case of both. Adding is the same as setting a flag, as only the three low bits were
        // kept.
        if (style.face & 0x40)
            run.face += MDLSketchEditText::kSuperscript;
        else if (style.face & 0x20)
            run.face += MDLSketchEditText::kSubscript;
        edit->runs.push_back(run);
    }
}

// Works in two passes: the first numbers every group label, the second writes one entry per item.
// An if-then reference can therefore name a group whose own item comes later in the list.
void ZVXToSketch::ReadRLogic(MDLSketchObj* record, const ZVXRLogic* rlogic)
{
    // Numbering goes on after the labels already in rgroupLabels, so several R-logic objects share
    // one sequence.
    int next = static_cast<int>(rgroupLabels.size()) + 1;
    std::vector<const ZVXRLogicItem*> items;
    for (const auto& [tag, child] : rlogic->ContainedObjects(kZVXObj_RLogicItem))
        if (const auto* item = dynamic_cast<const ZVXRLogicItem*>(child)) {
            items.push_back(item);
            // A number is used up only when emplace really inserts. With an empty map, an item for
            // "R5" with if-then "R2" gives R5 = 1 and R2 = 2; a later item for "R2" finds its
            // entry and leaves next at 3. The digits in the label itself play no part.
            for (const std::string* group : {&item->RLogicGroup, &item->RLogicIfThenGroup})
                if (!group->empty() && rgroupLabels.emplace(*group, next).second)
                    ++next;
        }
    auto* logic = zvxsketch::Add<MDLSketchRLogic>(record, kSketch_RLogic);
    for (const ZVXRLogicItem* item : items) {
        MDLSketchRLogicData data(kSketch_RLogic);
        // Zero means no group, which cannot clash because numbers start at 1. The first pass has
        // entered every non-empty label, so the lookup never adds one.
        data.value1 = item->RLogicGroup.empty() ? 0 : rgroupLabels[item->RLogicGroup];
        data.text = item->RLogicOccurrence;
        data.value2 = item->RLogicRestH ? 1 : 0;
        data.value3 = item->RLogicIfThenGroup.empty() ? 0 : rgroupLabels[item->RLogicIfThenGroup];
        logic->items.push_back(data);
    }
    zvxsketch::Add<MDLSketchRect>(record, kSketch_Obj_coords, rlogic->boundingBox.value);
}

// Builds the whole record while it is still detached, then numbers it and hands it to the parent.
// The order inside matters: direction and shaft type settle the head length h, and h in turn moves
// the end points.
void ZVXToSketch::ReadArrow(MDLSketchObj* parent, NumberMap& numberMap, const ZVXArrow* arrow, IDMap& idMap,
                            MDLSketchWord* counter)
{
    // All three points are required, for straight arrows too. An arrow without them adds nothing
    // to the parent and is not numbered.
    if (!arrow->Head3D.present || !arrow->Tail3D.present || !arrow->Center3D.present)
        return;
    const int angular = arrow->AngularSize;
    // A nonzero angle decides first, so a curved arrow that belongs to a reaction step is still
    // written as an arc, not as a reaction arrow.
    auto record = std::make_unique<MDLSketchObjObj>(
        kSketch_Obj,
        angular != 0 ? kSketchObj_arc : (IsStepMember(arrow->GetID()) ? kSketchObj_rxnarrow : kSketchObj_line));
    auto isHalf = [](ZVXArrowHeadPosition p) {
        return p == kZVXArrowHeadPosition_HalfLeft || p == kZVXArrowHeadPosition_HalfRight;
    };
    auto isNone = [](ZVXArrowHeadPosition p) {
        return p == kZVXArrowHeadPosition_Unspecified || p == kZVXArrowHeadPosition_None;
    };
    const bool full =
        arrow->ArrowheadHead == kZVXArrowHeadPosition_Full || arrow->ArrowheadTail == kZVXArrowHeadPosition_Full;
    const bool half = isHalf(arrow->ArrowheadHead) || isHalf(arrow->ArrowheadTail);
    // A head counts as notched when its centre length is under 95% of its full length: with
    // HeadSize 1000, a centre of 875 is notched and one of 950 or more is not.
    const bool notched = arrow->ArrowheadCenterSize < 0.95 * arrow->HeadSize;
    const bool sameHeads = arrow->ArrowheadHead == arrow->ArrowheadTail;
    const int shaft = arrow->ArrowShaftSpacing;

    // The two ends contribute 1 and 2, so the sum is 0 for no head and 3 for both. The roles swap
    // for a positive angle because the arc branch below then swaps the end points as well; the two
    // choices must change together.
    const int headPart = isNone(arrow->ArrowheadHead) ? 0 : (angular > 0 ? 2 : 1);
    const int tailPart = isNone(arrow->ArrowheadTail) ? 0 : (angular > 0 ? 1 : 2);
    // Code 4 replaces the sum for a spaced shaft with the same half head at both ends, the pair
    // that ReadGraphic writes for an equilibrium arrow.
    const int direction = shaft != 0 && half && sameHeads ? 4 : headPart + tailPart;
    zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_ArrowDir, direction);

    int style = 0;
    // The record has one style for both ends, so a full head at one end outranks a half head at
    // the other. A solid full head with HeadSize 1000 and centre 875 is notched and gets 4; with
    // centre 1000 it gets 1. Angle heads have no notched variant, and 0 means no style entry is
    // written.
    switch (arrow->ArrowheadType) {
    case kZVXArrowHeadType_Solid:
        style = full && !notched ? 1 : half && !notched ? 11 : full ? 4 : half ? 10 : 0;
        break;
    case kZVXArrowHeadType_Hollow:
        style = full && !notched ? 2 : half && !notched ? 13 : full ? 5 : half ? 12 : 0;
        break;
    case kZVXArrowHeadType_Angle:
        style = full ? 3 : half ? 14 : 0;
        break;
    default:
        break;
    }
    if (style != 0)
        zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_ArrowStyle, style);

    // Head measures are scaled by the line width. At the fallback width of 10, p is 1, so HeadSize
    // 1000 and ArrowheadWidth 250 give h = 100 and a stored width of 1 * 500 / 10 = 50.
    const double p = GetLineWidth(arrow) / 10;
    double head = arrow->HeadSize;
    const double width = arrow->ArrowheadWidth;
    double widthTerm = 2 * width;
    // Shaft spacing selects the arrow type and also adjusts the head terms, so this has to run
    // before h is computed.
    if (shaft != 0) {
        // Scaled like the head: spacing 300 at width 10 becomes 30, the same as the fixed spacing
        // ReadGraphic uses for an equilibrium arrow at that width.
        zvxsketch::Add<MDLSketchArrowShaftSize>(record.get(), kSketch_ArrowShaftSp, shaft * p / 10, 0);
        if (half && sameHeads) {
            zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_ArrowType, 4);
        } else if (full && arrow->ArrowheadType == kZVXArrowHeadType_Hollow) {
            zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_ArrowType, 3);
            widthTerm = 2 * width + shaft;
        } else {
            zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_ArrowType, 2);
            // For type 2 the width term doubles and takes in the shaft gap, while the length is
            // halved. The halved length also reaches the end point shift below through h.
            widthTerm = 4 * width + shaft;
            head /= 2;
        }
    } else if (arrow->lineType == kZVXLineType_Dashed) {
        zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_ArrowType, 1);
    }
    // Besides being stored as the head length, this is the distance by which the end points are
    // moved further down.
    const double h = p / 10 * head;
    if (h != 0)
        AddArrowSize(record.get(), static_cast<int>(h), static_cast<int>(p * widthTerm / 10));

    const ZVXDrawingSettings& settings = doc->settings;
    zvxsketch::Add<MDLSketchByte>(
        record.get(), kSketch_Pen_width,
        zvxsketch::Tenths((arrow->lineType & kZVXLineType_Bold) ? settings.boldWidth.value : settings.lineWidth.value));
    if (arrow->lineType & kZVXLineType_Dashed)
        zvxsketch::Add<MDLSketchByte>(record.get(), kSketch_Pen_style_token, 2);
    if (arrow->foregroundColor.present)
        record->AddSubObj(Color(kSketch_Pen_RGB2Color, arrow->foregroundColor.value));

    // Coordinates are fixed point with 65536 to the unit, so 4718592 (72 units) becomes 720.
    // Fractions are kept until the final int casts, which cut towards zero.
    auto tenths = [](ZVXCoordinate v) { return v * 10.0 / 65536.0; };
    if (angular == 0) {
        double tx = tenths(arrow->Tail3D.value.x), ty = tenths(arrow->Tail3D.value.y);
        double hx = tenths(arrow->Head3D.value.x), hy = tenths(arrow->Head3D.value.y);
        // Shortens a spaced shaft by the head length along its own line. With the tail at x = 100,
        // the head at x = 300, h = 20 and direction 3, the angle is pi and the ends become 120 and
        // 280.
        if (shaft != 0 && full) {
            const double a = std::atan2(ty - hy, tx - hx);
            if (direction == 1 || direction == 3) {
                tx -= h * std::cos(a);
                ty -= h * std::sin(a);
            }
            if (direction == 2 || direction == 3) {
                hx += h * std::cos(a);
                hy += h * std::sin(a);
            }
        }
        // The rectangle carries the two ends of the line, y before x and tail first. It is not
        // normalised, so top may be larger than bottom; sorting it would lose which end is which.
        zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, int(ty), int(tx), int(hy), int(hx));
    } else {
        const double cx = tenths(arrow->Center3D.value.x), cy = tenths(arrow->Center3D.value.y);
        const double majorX = tenths(arrow->MajorAxisEnd3D.value.x - arrow->Center3D.value.x);
        const double majorY = tenths(arrow->MajorAxisEnd3D.value.y - arrow->Center3D.value.y);
        const double minorX = tenths(arrow->MinorAxisEnd3D.value.x - arrow->Center3D.value.x);
        const double minorY = tenths(arrow->MinorAxisEnd3D.value.y - arrow->Center3D.value.y);
        const double rMajor = std::hypot(majorX, majorY);
        const double rMinor = std::hypot(minorX, minorY);
        // Finds out which axis lies flatter, because the record can only hold an upright ellipse.
        // The zero tests come first to avoid dividing by zero. Major (100, 0) with minor (0, 50)
        // is horizontal and gives a box 200 wide and 100 high; major (0, 100) with minor (50, 0)
        // gives 100 wide and 200 high.
        const bool horizontal = minorX == 0 || (majorX != 0 && std::fabs(minorY / minorX) > std::fabs(majorY / majorX));
        if (horizontal)
            zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, int(cy - rMinor), int(cx - rMajor),
                                          int(cy + rMinor), int(cx + rMajor));
        else
            zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, int(cy - rMajor), int(cx - rMinor),
                                          int(cy + rMajor), int(cx + rMinor));
        // The sign of the angle picks which end comes first, so the arc is always described in the
        // same turning sense. It matches the swap of headPart and tailPart above.
        const ZVXPoint3D& first = angular > 0 ? arrow->Head3D.value : arrow->Tail3D.value;
        const ZVXPoint3D& second = angular > 0 ? arrow->Tail3D.value : arrow->Head3D.value;
        double p1x = tenths(first.x), p1y = tenths(first.y), p2x = tenths(second.x), p2y = tenths(second.y);
        // Turns the ends that bear a head about the centre, in opposite senses, by the angle that
        // a chord-like length h spans. With h = 100 and r = 500, delta is 2 * atan(0.1), about 0.2
        // radians. Directions 0 and 4 leave the ends alone, and atan2 also copes with r = 0.
        if (direction >= 1 && direction <= 3) {
            const double r = std::hypot(p1x - cx, p1y - cy);
            const double delta = 2 * std::atan2(h / 2, r);
            if (direction == 1 || direction == 3) {
                const double a = std::atan2(p2y - cy, p2x - cx) - delta;
                p2x = cx + r * std::cos(a);
                p2y = cy + r * std::sin(a);
            }
            if (direction == 2 || direction == 3) {
                const double a = std::atan2(p1y - cy, p1x - cx) + delta;
                p1x = cx + r * std::cos(a);
                p1y = cy + r * std::sin(a);
            }
        }
        // The second point is stored first, so that direction code 1 refers to the first stored
        // pair and 2 to the second.
        auto* ends = zvxsketch::Add<MDLSketchPointPair>(record.get(), kSketch_Arc_endpts);
        ends->x1 = int(p2x);
        ends->y1 = int(p2y);
        ends->x2 = int(p1x);
        ends->y2 = int(p1y);
    }

    // Must come before the move, which leaves the local pointer empty.
    Number(record.get(), counter, numberMap, &idMap, arrow->GetID());
    parent->AddSubObj(std::move(record));
}

// Works in two stages: the switch makes a detached record with its geometry and notes pen and fill
// in strokes, then the common end attaches it and writes those entries. Kinds that cannot be
// written return before a record is attached. Most symbols take a third way, adding a finished
// text record directly and returning.
void ZVXToSketch::ReadGraphic(MDLSketchObj* receiver, const ZVXGraphic* graphic)
{
    const ZVXRectangle& box = graphic->boundingBox.value;
    const double w = GetLineWidth(graphic);
    // Head length on the same scale as in ReadArrow: width 10 and HeadSize 1000 give 10 / 10 *
    // 1000 / 10 = 100.
    const double k = w / 10 * graphic->HeadSize / 10;
    const bool hasHead = graphic->HeadSize != 0;
    Strokes strokes;
    strokes.dashed = graphic->lineType == kZVXLineType_Dashed;
    strokes.bold = graphic->lineType == kZVXLineType_Bold;
    // Standard proportions, with the width half the length, so k = 100 is stored as 100 and 50. A
    // HeadSize of zero writes no size entry.
    auto defaultSize = [&](MDLSketchObj* record) {
        if (hasHead)
            AddArrowSize(record, static_cast<int>(k), static_cast<int>(k * 0.5));
    };
    auto byte = [](MDLSketchObj* record, MDLSketchID id, int v) { zvxsketch::Add<MDLSketchByte>(record, id, v); };

    std::unique_ptr<MDLSketchObjObj> record;
    switch (graphic->GraphicType) {
    case kZVXGraphicType_Line: {
        record = std::make_unique<MDLSketchObjObj>(
            kSketch_Obj, IsStepMember(graphic->GetID()) ? kSketchObj_rxnarrow : kSketchObj_line);
        MDLSketchObj* r = record.get();
        zvxsketch::Add<MDLSketchRect>(r, kSketch_Obj_coords, zvxsketch::Tenths(box.top), zvxsketch::Tenths(box.left),
                                      zvxsketch::Tenths(box.bottom), zvxsketch::Tenths(box.right));
        switch (graphic->ArrowType) {
        case kZVXArrowType_NoHead:
            break;
        case kZVXArrowType_HalfHead:
        case kZVXArrowType_FullHead:
            byte(r, kSketch_ArrowDir, 2);
            byte(r, kSketch_ArrowStyle, graphic->ArrowType == kZVXArrowType_HalfHead ? 10 : 4);
            if (strokes.dashed)
                byte(r, kSketch_ArrowType, 1);
            defaultSize(r);
            break;
        case kZVXArrowType_Resonance:
            byte(r, kSketch_ArrowDir, 3);
            byte(r, kSketch_ArrowStyle, 4);
            defaultSize(r);
            break;
        case kZVXArrowType_Equilibrium:
            byte(r, kSketch_ArrowDir, 4);
            byte(r, kSketch_ArrowType, 4);
            byte(r, kSketch_ArrowStyle, 10);
            // The gap is three line widths, independent of the head size.
            zvxsketch::Add<MDLSketchArrowShaftSize>(r, kSketch_ArrowShaftSp, w * 3.0, 0);
            defaultSize(r);
            break;
        case kZVXArrowType_Hollow:
            byte(r, kSketch_ArrowDir, 2);
            byte(r, kSketch_ArrowStyle, 1);
            byte(r, kSketch_ArrowType, 3);
            zvxsketch::Add<MDLSketchArrowShaftSize>(r, kSketch_ArrowShaftSp, k, 0);
            // The head is twice as wide as it is long: k = 100 gives 100 and 200.
            if (hasHead)
                AddArrowSize(r, static_cast<int>(k), static_cast<int>(k * 0.5 * 4));
            break;
        case kZVXArrowType_RetroSynthetic:
            byte(r, kSketch_ArrowDir, 2);
            byte(r, kSketch_ArrowStyle, 3);
            zvxsketch::Add<MDLSketchArrowShaftSize>(r, kSketch_ArrowShaftSp, k, 0);
            byte(r, kSketch_ArrowType, 2);
            // Same width as the hollow arrow but half the length, so k = 100 gives 50 and 200.
            if (hasHead)
                AddArrowSize(r, static_cast<int>(k * 0.5), static_cast<int>(k * 0.5 * 4));
            break;
        default:
            break;
        }
        // A line without a head is not marked, so it still gets fill style 0 and the transparent
        // flag at the end.
        strokes.lineLike = graphic->ArrowType != kZVXArrowType_NoHead;
        break;
    }
    case kZVXGraphicType_Arc: {
        record = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_circ_arc);
        MDLSketchObj* r = record.get();
        // For an arc the box is not an extent: right and bottom hold the centre, left and top the
        // starting point on the curve. Their distance is the radius.
        const double cx = zvxsketch::Tenths(box.right), cy = zvxsketch::Tenths(box.bottom);
        const double x1 = zvxsketch::Tenths(box.left), y1 = zvxsketch::Tenths(box.top);
        const double radius = std::sqrt((cx - x1) * (cx - x1) + (cy - y1) * (cy - y1));
        zvxsketch::Add<MDLSketchRect>(r, kSketch_Obj_coords, int(cy - radius), int(cx - radius), int(cy + radius),
                                      int(cx + radius));
        // The sweep is reversed for an arc without a head. Angles are in tenths of a degree and
        // the integer division drops the rest, so 905 counts as 90 degrees.
        const int angle = graphic->ArrowType != kZVXArrowType_NoHead ? graphic->AngularSize : -graphic->AngularSize;
        const int degrees = angle / 10;
        const double a0 = std::atan2(y1 - cy, x1 - cx);
        const double delta = degrees * kSketchPi / 180;
        auto* points = zvxsketch::Add<MDLSketchPointQuad>(r, kSketch_Circ_Arc_Points);
        // Order is start, end, middle of the sweep, centre. For centre (500, 500), start (800,
        // 500) and a sweep of 90 degrees the radius is 300, giving end (500, 800) and middle (712,
        // 712).
        points->coords = {int(x1),
                          int(y1),
                          int(cx + radius * std::cos(a0 + delta)),
                          int(cy + radius * std::sin(a0 + delta)),
                          int(cx + radius * std::cos(a0 + delta / 2)),
                          int(cy + radius * std::sin(a0 + delta / 2)),
                          int(cx),
                          int(cy)};
        if (graphic->ArrowType == kZVXArrowType_FullHead || graphic->ArrowType == kZVXArrowType_HalfHead) {
            byte(r, kSketch_ArrowDir, 1);
            byte(r, kSketch_ArrowStyle, graphic->ArrowType == kZVXArrowType_FullHead ? 4 : 10);
            // Dashed arcs with a head use type 6, where a straight dashed arrow uses 1.
            if (strokes.dashed)
                byte(r, kSketch_ArrowType, 6);
        }
        if (graphic->ArrowType != kZVXArrowType_NoHead)
            defaultSize(r);
        break;
    }
    case kZVXGraphicType_Rectangle: {
        const int type = graphic->RectangleType;
        record = std::make_unique<MDLSketchObjObj>(
            kSketch_Obj, (type & kZVXRectangleType_RoundEdge) ? kSketchObj_rounded_rect : kSketchObj_rect);
        zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, box);
        if (type & kZVXRectangleType_RoundEdge) {
            const int v = zvxsketch::Tenths(doc->settings.lineWidth.value);
            // Corner rounding follows the document's line width, not the object's: a width of 10
            // gives 120 in both directions.
            zvxsketch::Add<MDLSketchPoint>(record.get(), kSketch_Roundrect_curve, 12 * v, 12 * v);
        }
        // Bold and dashed can come from the line type or from the shape's own bits, so the two
        // sources are joined rather than replaced.
        strokes.bold = strokes.bold || (type & kZVXRectangleType_Bold);
        strokes.dashed = strokes.dashed || (type & kZVXRectangleType_Dashed);
        strokes.shaded = (type & kZVXRectangleType_Shaded) != 0;
        strokes.filled = (type & kZVXRectangleType_Filled) != 0;
        break;
    }
    case kZVXGraphicType_Oval:
    case kZVXGraphicType_Orbital: {
        const bool orbital = graphic->GraphicType == kZVXGraphicType_Orbital;
        const int orbitalType = graphic->OrbitalType;
        // Only the orbitals this format can draw, as a circle or an oval, are written; the other lobes are left out.
        if (orbital && orbitalType != 0 && orbitalType != 1 && orbitalType != 256 && orbitalType != 257 &&
            orbitalType != 512 && orbitalType != 513)
            return;
        // As with arcs, right and bottom are the centre; left and top are the end of the long
        // axis, so r is half the length of the oval.
        const int cx = zvxsketch::Tenths(box.right), cy = zvxsketch::Tenths(box.bottom);
        const int ex = zvxsketch::Tenths(box.left), ey = zvxsketch::Tenths(box.top);
        const double dx = double(cx) - ex, dy = double(cy) - ey;
        const double r = std::sqrt(dx * dx + dy * dy);
        // The short half-axis is fixed at two fifths of the long one: r = 100 gives m = 40.
        const double m = (r + r) / 5;
        const int ovalType = orbital ? 0 : graphic->OvalType;
        // An orbital type splits into a low byte for the outline, 0 for a circle and 1 for an
        // oval, and a high part for the fill: 257 is 256 + 1, a shaded oval, and 512 a filled
        // circle.
        const bool circle = (ovalType & kZVXOvalType_Circle) || (orbital && (orbitalType & 0xFF) == 0);
        record = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_ellipse);
        if (circle) {
            zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, int(cy - r), int(cx - r), int(cy + r),
                                          int(cx + r));
        } else if (box.top == box.bottom) {
            zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, int(cy - m), int(cx - r), int(cy + m),
                                          int(cx + r));
        } else if (box.left == box.right) {
            zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, int(cy - r), int(cx - m), int(cy + r),
                                          int(cx + m));
        } else {
            // The format's ellipse has no rotation: a tilted oval becomes a smoothed four-point polygon.
            record->objType = kSketchObj_polygon;
            const double t = std::atan2(ey - cy, double(ex) - cx);
            auto* points = zvxsketch::Add<MDLSketchCountedPoints>(record.get(), kSketch_Poly_points);
            // The corners follow the outline in quarter turns, alternating long and short axis
            // ends; another order would make the polygon cross itself.
            points->points = {int(cx + r * std::cos(t)),
                              int(cy + r * std::sin(t)),
                              int(cx + m * std::cos(t + kSketchPi / 2)),
                              int(cy + m * std::sin(t + kSketchPi / 2)),
                              int(cx + r * std::cos(t + kSketchPi)),
                              int(cy + r * std::sin(t + kSketchPi)),
                              int(cx + m * std::cos(t - kSketchPi / 2)),
                              int(cy + m * std::sin(t - kSketchPi / 2))};
            zvxsketch::AddFlag(record.get(), kSketch_Poly_smoothed);
            strokes.lineLike = true;
        }
        strokes.filled = (ovalType & kZVXOvalType_Filled) || (orbital && (orbitalType == 512 || orbitalType == 513));
        strokes.shaded = (ovalType & kZVXOvalType_Shaded) || (orbital && (orbitalType == 256 || orbitalType == 257));
        strokes.bold = strokes.bold || (ovalType & kZVXOvalType_Bold);
        strokes.dashed = strokes.dashed || (ovalType & kZVXOvalType_Dashed);
        break;
    }
    case kZVXGraphicType_Bracket:
        // Single brackets are skipped, since the record describes a pair around a rectangle.
        if (graphic->BracketType != kZVXBracketType_RoundPair && graphic->BracketType != kZVXBracketType_SquarePair &&
            graphic->BracketType != kZVXBracketType_CurlyPair)
            return;
        record = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_bracket_rect);
        zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, box);
        zvxsketch::Add<MDLSketchPoint>(record.get(), kSketch_Roundrect_curve, graphic->LipSize, graphic->LipSize);
        break;
    case kZVXGraphicType_Symbol: {
        if (graphic->SymbolType == kZVXSymbolType_Absolute) {
            record = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_chiral);
            zvxsketch::Add<MDLSketchRect>(record.get(), kSketch_Obj_coords, box);
            break;
        }
        // A symbol that stands for an atom's charge or radical is written with the atom; a copy here would count it
        // twice.
        if (!graphic->RepresentedProperties().empty())
            return;
        const char* symbol = nullptr;
        switch (graphic->SymbolType) {
        case kZVXSymbolType_LonePair:
            symbol = "..";
            break;
        case kZVXSymbolType_Electron:
            symbol = ".";
            break;
        case kZVXSymbolType_RadicalCation:
            symbol = ".+";
            break;
        case kZVXSymbolType_RadicalAnion:
            symbol = ".-";
            break;
        case kZVXSymbolType_CirclePlus:
        case kZVXSymbolType_Plus:
            symbol = "+";
            break;
        case kZVXSymbolType_CircleMinus:
        case kZVXSymbolType_Minus:
            symbol = "-";
            break;
        default:
            return;
        }
        // The text goes straight under the receiver, and the return below bypasses the shared pen
        // and fill entries, which belong to outlines.
        auto* text = zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, kSketchObj_text);
        zvxsketch::AddFlag(text, kSketch_Transparent);
        zvxsketch::Add<MDLSketchRect>(text, kSketch_Obj_coords, box);
        auto* edit = zvxsketch::Add<MDLSketchEditText>(text);
        edit->text = symbol;
        edit->wrapped = false;
        edit->justification = 1;
        MDLSketchEditText::StyleStruct run;
        run.font = doc->fontTable.empty() ? std::string() : doc->fontTable[0].name;
        run.size = 100;
        const ZVXColor color = FullColor(3);
        run.red = color.red;
        run.green = color.green;
        run.blue = color.blue;
        edit->runs.push_back(run);
        // A two-character symbol such as ".+" gets a second run of the same look starting at
        // character 1.
        if (edit->text.size() == 2) {
            run.start = 1;
            edit->runs.push_back(run);
        }
        return;
    }
    default:
        return;
    }

    // From here on only r may be used, as the move has emptied record.
    MDLSketchObj* r = receiver->AddSubObj(std::move(record));
    const ZVXDrawingSettings& settings = doc->settings;
    zvxsketch::Add<MDLSketchByte>(
        r, kSketch_Pen_width, zvxsketch::Tenths(strokes.bold ? settings.boldWidth.value : settings.lineWidth.value));
    if (strokes.dashed)
        zvxsketch::Add<MDLSketchByte>(r, kSketch_Pen_style_token, 2);
    if (!strokes.lineLike) {
        // A filled shape takes the foreground colour when it has one. A shaded shape without that
        // choice gets light grey, and a filled one without a colour gets only the fill style.
        if (strokes.filled || strokes.shaded) {
            zvxsketch::Add<MDLSketchByte>(r, kSketch_Fill_style, 1);
            if (strokes.filled && graphic->foregroundColor.present)
                r->AddSubObj(Color(kSketch_Fill_RGB2Color, graphic->foregroundColor.value));
            else if (strokes.shaded)
                zvxsketch::Add<MDLSketchColor>(r, kSketch_Fill_RGB2Color, 192, 192, 192);
        } else {
            zvxsketch::Add<MDLSketchByte>(r, kSketch_Fill_style, 0);
            zvxsketch::AddFlag(r, kSketch_Transparent);
        }
    }
    if (graphic->foregroundColor.present)
        r->AddSubObj(Color(kSketch_Pen_RGB2Color, graphic->foregroundColor.value));
}

// The caller must pass a ZVXCurve, because the cast is not checked at run time. The rest is driven
// by the bits of CurveType: 1 closed, 2 dashed, 4 bold, and 8 to 64 for arrowheads.
void ZVXToSketch::ReadCurve(MDLSketchObj* receiver, const ZVXObject* object)
{
    const auto* curve = static_cast<const ZVXCurve*>(object);
    // Going through an unsigned 16-bit type keeps the value non-negative, so the bit tests see
    // just the low 16 bits.
    const int type = static_cast<std::uint16_t>(curve->CurveType);
    auto* r =
        zvxsketch::Add<MDLSketchObjObj>(receiver, kSketch_Obj, (type & 1) ? kSketchObj_polygon : kSketchObj_spline);
    auto* points = zvxsketch::Add<MDLSketchCountedPoints>(r, kSketch_Poly_points);
    const std::vector<ZVXPoint2D>& source = curve->CurvePoints;
    // Points come in threes and only the middle one of each is kept: six points give indices 1 and
    // 4. Fewer than two points leave the list empty.
    for (std::size_t i = 1; i < source.size(); i += 3) {
        points->points.push_back(zvxsketch::Tenths(source[i].x));
        points->points.push_back(zvxsketch::Tenths(source[i].y));
    }
    if (type & 1) {
        // One pair of differing neighbours is enough for the smoothing flag. A closed curve whose
        // points all coincide stays unflagged.
        for (std::size_t i = 1; i < source.size(); ++i)
            if (!(source[i] == source[i - 1])) {
                zvxsketch::AddFlag(r, kSketch_Poly_smoothed);
                break;
            }
    }
    const ZVXDrawingSettings& settings = doc->settings;
    // At most one end gets a head, tested in the order 16, 8, 64, 32. Bits 16 and 8 give full
    // heads (style 4), 64 and 32 half heads (style 10); within each pair the first means direction
    // 2 and the second direction 1.
    if (type & (8 | 16 | 32 | 64)) {
        auto byte = [&](MDLSketchID id, int v) { zvxsketch::Add<MDLSketchByte>(r, id, v); };
        if (type & 16) {
            byte(kSketch_ArrowDir, 2);
            byte(kSketch_ArrowStyle, 4);
            AddArrowSize(r, 60, 30);
        } else if (type & 8) {
            byte(kSketch_ArrowDir, 1);
            byte(kSketch_ArrowStyle, 4);
        } else if (type & 64) {
            byte(kSketch_ArrowDir, 2);
            byte(kSketch_ArrowStyle, 10);
        } else {
            byte(kSketch_ArrowDir, 1);
            byte(kSketch_ArrowStyle, 10);
        }
        byte(kSketch_ArrowType, 7);
        // The head grows with the pen width in use, bold included: a width of 10 gives 80 by 40.
        const int v = zvxsketch::Tenths((type & 4) ? settings.boldWidth.value : settings.lineWidth.value);
        AddArrowSize(r, 8 * v, 4 * v);
    }
    // A curve is line-like: no fill records.
    zvxsketch::Add<MDLSketchByte>(r, kSketch_Pen_width,
                                  zvxsketch::Tenths((type & 4) ? settings.boldWidth.value : settings.lineWidth.value));
    if (type & 2)
        zvxsketch::Add<MDLSketchByte>(r, kSketch_Pen_style_token, 2);
    if (curve->foregroundColor.present)
        r->AddSubObj(Color(kSketch_Pen_RGB2Color, curve->foregroundColor.value));
}
