// Rectangles, ovals, orbitals and arrows from exchange graphics.

#include "ZVXReader.h"

#include "ZVArrow.h"
#include "ZVXArrow.h"

#include "Page.h"
#include "ZVBracket.h"
#include "ZVGraphic.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "ZVXGraphic.h"
#include "ZVXText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Point = ZVObject::Point;

// A raw 65536 becomes 20 page units. The factor 20.0 makes the arithmetic floating point before
// the division, so fractions survive.
Point Converted(const ZVXPoint3D& p) { return Point(p.x * 20.0 / 65536.0, p.y * 20.0 / 65536.0, p.z * 20.0 / 65536.0); }

// The comparison is exact. BuildZVGraphic asks it of both ends to tell whether there is any
// geometry to apply.
bool IsOrigin(const Point& p) { return p.x == 0 && p.y == 0 && p.z == 0; }

void ApplyShadowAndFade(const ZVXGraphic& tree, ZVGraphic& graphic)
{
    // A size of 0 counts as not given and leaves the object's own shadow. The sign is dropped: 400
    // and -400 both give a ratio of 4.0.
    if (tree.ShadowSize != 0)
        graphic.SetShadowRatio(std::abs(tree.ShadowSize) / 100.0);
    // A fade of 1000 is the neutral value and is not passed on. Other values are in tenths of a
    // percent, so 250 gives 25.0.
    if (tree.FadePercent != 1000)
        graphic.SetFadePercent(std::abs(tree.FadePercent) / 10.0);
}

}  // namespace

// Works in two halves: the switch makes the object and sets its style, then the shared part below
// gives it position, axes, group, tags and attributes. Brackets and symbols leave the switch early
// because their builders do all of this themselves. Null means that the type is not handled here
// or that the page made no object.
ZVObject* ZVXReader::BuildZVGraphic(const ZVXGraphic* tree, Page* page, bool placed)
{
    ZVGraphic* graphic = nullptr;
    bool circle = false;
    bool isRectangle = false;
    const std::int32_t orbital = tree->OrbitalType;
    switch (tree->GraphicType) {
    case kZVXGraphicType_Rectangle:
        if (ZVGraphicRectangle* rectangle = page->MakeZVRectangle(tree->GetID())) {
            rectangle->SetStylesFromSubtype(tree->RectangleType);
            // The styles are set first because IsRRect is asked of the object, not of the tree.
            // The radius is in hundredths: 550 gives 5.5.
            if (rectangle->IsRRect() && tree->CornerRadius != 0)
                rectangle->SetCornerRadius(tree->CornerRadius / 100.0);
            ApplyShadowAndFade(*tree, *rectangle);
            graphic = rectangle;
            isRectangle = true;
        }
        break;
    case kZVXGraphicType_Oval:
        if (ZVGraphicEllipse* ellipse = page->MakeZVEllipse(tree->GetID())) {
            ellipse->SetStylesFromSubtype(tree->OvalType);
            ApplyShadowAndFade(*tree, *ellipse);
            // Kept for the axis fallback below, where a circle takes a minor axis as long as its
            // major one.
            circle = (tree->OvalType & kZVXOvalType_Circle) != 0;
            graphic = ellipse;
        }
        break;
    case kZVXGraphicType_Orbital:
        // These six kinds are drawn as ellipses. The low byte is 0 for a circle and 1 for an oval,
        // and 256 or 512 is added for shaded or filled: 257 is a shaded oval, 512 a filled circle.
        if (orbital == 0 || orbital == 1 || orbital == 256 || orbital == 257 || orbital == 512 || orbital == 513) {
            if (ZVGraphicEllipse* ellipse = page->MakeZVEllipse(-1)) {
                ellipse->SetOrbitalFlag(true);
                // The circle bit is masked out because the low byte of the orbital type decides
                // the shape here, not the oval type.
                ellipse->SetStylesFromSubtype(tree->OvalType & ~kZVXOvalType_Circle);
                if (orbital & 256)
                    ellipse->SetShaded(true);
                if (orbital & 512)
                    ellipse->SetFilled(true);
                if (tree->FadePercent != 1000)
                    ellipse->SetFadePercent(std::abs(tree->FadePercent) / 10.0);
                circle = (orbital & 0xFF) == 0;
                graphic = ellipse;
            }
        } else {
            // Kind 259 is handed on as 5; the other kinds keep their number.
            graphic = page->MakeZVOrbital(ZVXOrbitalType(orbital == 259 ? 5 : orbital), tree->GetID());
        }
        break;
    case kZVXGraphicType_Bracket:
        return BuildZVBracket(tree, page, placed);
    case kZVXGraphicType_Symbol:
        return BuildZVSymbol(tree, page, placed);
    default:
        // Lines and arcs have builders of their own.
        return nullptr;
    }
    if (!graphic)
        return nullptr;

    // All three points are needed, since the axes are differences from the centre. Each end is
    // mapped first and the mapped centre subtracted afterwards, so a shift in the matrix cancels
    // out: centre (100, 100) and major end (140, 100) give the axis (40, 0).
    if (tree->Center3D.present && tree->MajorAxisEnd3D.present && tree->MinorAxisEnd3D.present) {
        const Point centre = ApplyMatrix(Converted(tree->Center3D.value), placed, false);
        graphic->SetPos(centre);
        graphic->SetMajorAxis(ApplyMatrix(Converted(tree->MajorAxisEnd3D.value), placed, false) - centre);
        graphic->SetMinorAxis(ApplyMatrix(Converted(tree->MinorAxisEnd3D.value), placed, false) - centre);
    } else {
        Point first;
        Point second;
        // Without the full set of axes, two points must do: head and tail if both are there,
        // otherwise the bottom right and top left corners of the bounding box.
        if (tree->Head3D.present && tree->Tail3D.present) {
            first = ApplyMatrix(Converted(tree->Head3D.value), placed, false);
            second = ApplyMatrix(Converted(tree->Tail3D.value), placed, false);
        } else if (tree->boundingBox.present) {
            const Rect r = ConvertToPageCoords(tree->boundingBox.value, placed, false);
            first = Point(r.right, r.bottom, 0);
            second = Point(r.left, r.top, 0);
        }
        // With both ends at the origin nothing is set, and the object keeps the position and axes
        // it was made with.
        if (!(IsOrigin(first) && IsOrigin(second))) {
            if (isRectangle) {
                // For a rectangle the two points are opposite corners, and the axes are half
                // extents with the sign of the direction. First (100, 60) and second (20, 20) give
                // the centre (60, 40), major (-40, 0) and minor (0, -20).
                graphic->SetPos(Point((first.x + second.x) / 2, (first.y + second.y) / 2, (first.z + second.z) / 2));
                graphic->SetMajorAxis(Point((second.x - first.x) / 2, 0, 0));
                graphic->SetMinorAxis(Point(0, (second.y - first.y) / 2, 0));
            } else {
                // For the other shapes the first point is the centre and the second the end of the
                // major axis. The minor axis is the major one turned by a quarter in the page
                // plane.
                const Point major = second - first;
                Point minor(-major.y, major.x, 0);
                const double length = std::sqrt(major.x * major.x + major.y * major.y + major.z * major.z);
                const double plane = std::hypot(minor.x, minor.y);
                // A shape that is not a circle gets a minor axis 0.4 times as long as the major
                // one: major (30, 40) has length 50, so minor (-40, 30) shrinks to (-16, 12),
                // length 20. The guards skip a major axis of no length, or one straight along z,
                // where the division would be by zero.
                if (!circle && length > 1e-10 && plane > 0)
                    minor = minor * (0.4 * length / plane);
                graphic->SetPos(first);
                graphic->SetMajorAxis(major);
                graphic->SetMinorAxis(minor);
            }
        }
    }

    graphic->SetGroup(CurrentGroup());
    BuildZVTags(tree, graphic, page, placed);
    graphic->ReadZVX(tree, *fonts);
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, graphic);
    SetColor(tree, graphic);
    return graphic;
}

// Converts no coordinates of its own: what the arrow takes from the tree comes through ReadZVX,
// and the placed flag matters here just for the tags.
ZVObject* ZVXReader::BuildZVArrow(const ZVXArrow* tree, Page* page, bool placed)
{
    ZVArrow* arrow = page->MakeZVArrow(tree->GetID());
    if (!arrow)
        return nullptr;
    arrow->SetGroup(CurrentGroup());
    BuildZVTags(tree, arrow, page, placed);
    arrow->ReadZVX(tree, *fonts);
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, arrow);
    SetColor(tree, arrow);
    return arrow;
}

ZVObject* ZVXReader::BuildZVBracket(const ZVXGraphic* tree, Page* page, bool placed)
{
    const std::int32_t kind = tree->BracketType;
    // A pair kind is used directly as the index into kOfPair, so the pair kinds must start at 0
    // and run round, square, curly. A kind that is neither a pair nor within the single range
    // becomes a square bracket.
    const bool pair = kind >= kZVXBracketType_RoundPair && kind <= kZVXBracketType_CurlyPair;
    static constexpr ZVXBracketType kOfPair[] = {kZVXBracketType_Round, kZVXBracketType_Square, kZVXBracketType_Curly};
    const ZVXBracketType single = pair                                    ? kOfPair[kind]
        : kind >= kZVXBracketType_Square && kind <= kZVXBracketType_Round ? static_cast<ZVXBracketType>(kind)
                                                                          : kZVXBracketType_Square;
    Point start;
    Point end;
    // The tail is the start and the head the end, the reverse of the order in BuildZVGraphic. The
    // bounding box stands in when either is absent.
    if (tree->Tail3D.present && tree->Head3D.present) {
        start = ApplyMatrix(Converted(tree->Tail3D.value), placed, false);
        end = ApplyMatrix(Converted(tree->Head3D.value), placed, false);
    } else if (tree->boundingBox.present) {
        const Rect r = ConvertToPageCoords(tree->boundingBox.value, placed, false);
        start = Point(r.left, r.top, 0);
        end = Point(r.right, r.bottom, 0);
    }
    // A pair becomes two brackets facing each other across the box: the opening one on its left,
    // the closing one on its right.
    std::vector<std::pair<Point, Point>> ends;
    // The corners are sorted first, so a box drawn in any direction gives the same pair. Corners
    // (10, 20) and (50, 80) give a left bracket from (10, 80) up to (10, 20) and a right one from
    // (50, 20) down to (50, 80). The opposite directions make them face each other.
    if (pair) {
        const double left = std::min(start.x, end.x), right = std::max(start.x, end.x);
        const double top = std::min(start.y, end.y), bottom = std::max(start.y, end.y);
        ends = {{Point(left, bottom, 0), Point(left, top, 0)}, {Point(right, top, 0), Point(right, bottom, 0)}};
    } else {
        ends = {{start, end}};
    }
    ZVBracket* first = nullptr;
    for (const auto& [from, to] : ends) {
        // The tree's id goes to the first bracket alone, so that it names one object; its z order
        // is noted once for the same bracket. Tags and attributes are read into both.
        ZVBracket* bracket = page->MakeZVBracket(single, first == nullptr ? tree->GetID() : -1);
        // If the second bracket cannot be made, the first stays on the page and is returned; if
        // the first fails, this returns null.
        if (!bracket)
            return first;
        bracket->SetStartAndEnd(from, to);
        bracket->SetBracketUsageRaw(tree->BracketUsage);
        bracket->SetPolymerRepeatPattern(tree->PolymerRepeatPattern, true);
        bracket->SetPolymerFlipType(tree->PolymerFlipType, true);
        bracket->SetGroup(CurrentGroup());
        BuildZVTags(tree, bracket, page, placed);
        bracket->ReadZVX(tree, *fonts);
        if (tree->zOrder.present && first == nullptr)
            NoteZOrder(tree->zOrder.value, bracket);
        SetColor(tree, bracket);
        if (first == nullptr)
            first = bracket;
    }
    return first;
}

ZVObject* ZVXReader::BuildZVSymbol(const ZVXGraphic* tree, Page* page, bool placed)
{
    // Kinds this program does not know are read as plus signs.
    const ZVXSymbolType kind = tree->SymbolType >= 0 && tree->SymbolType <= kZVXSymbolType_LonePairBar
        ? tree->SymbolType
        : kZVXSymbolType_Plus;
    ZVSymbol* symbol = page->MakeZVSymbol(kind, tree->GetID());
    if (!symbol)
        return nullptr;
    Point position;
    Point end;
    if (tree->Tail3D.present && tree->Head3D.present) {
        position = ApplyMatrix(Converted(tree->Tail3D.value), placed, false);
        end = ApplyMatrix(Converted(tree->Head3D.value), placed, false);
    } else if (tree->boundingBox.present) {
        const Rect r = ConvertToPageCoords(tree->boundingBox.value, placed, false);
        position = Point(r.left, r.top, 0);
        end = Point(r.right, r.bottom, 0);
    }
    symbol->SetStartAndEnd(position, end);
    // A relative stereo symbol carries a caption, taken from the first text child; further texts
    // are ignored. BuildZVTitle fills the caption while this function still owns it, and the
    // symbol takes it over afterwards.
    if (symbol->IsRelStereo()) {
        const ZVXObjectsRange texts = tree->ContainedObjects(kZVXObj_Text);
        if (!texts.empty()) {
            std::unique_ptr<ZVText> caption = ZvServices::TextObjects()->MakeCaptionText(page, nullptr);
            BuildZVTitle(static_cast<const ZVXText*>(texts.begin()->second), page, placed, caption.get(), false);
            symbol->SetText(std::move(caption));
        }
    }
    symbol->SetGroup(CurrentGroup());
    BuildZVTags(tree, symbol, page, placed);
    symbol->ReadZVX(tree, *fonts);
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, symbol);
    SetColor(tree, symbol);
    return symbol;
}
