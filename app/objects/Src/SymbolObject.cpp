/*
 * Implements a symbol on a page, such as a charge, radical, lone pair, dagger or captioned stereo
 * mark, from bounds and hit testing to drawing, editing, undo and export. Nearly everything
 * derives from two points, m_position and m_end: their distance sets the size of the glyph, so the
 * same fractions of it recur in the bounds, the hit test and both drawing paths. Bounds are
 * computed lazily: changes call Invalidate, and readers of m_bounds call Validate first. Edits
 * record an undo command before touching the points, and moves, flips and transforms also make the
 * page reset its charged objects.
 */
#include "SymbolObject.h"

#include "ChargeEffects.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr std::int32_t kUndoMove = 203;
constexpr std::int32_t kUndoFlip = 218;
constexpr std::int32_t kUndoDelete = 207;
// Scale for exported coordinates: 20 units make 65536, so 10 becomes 32768. Fixed drops the
// fraction toward zero, and the product must fit in 32 bits, which limits coordinates to below
// about 655360 units.
constexpr double kFixedPerUnit = 65536.0 / 20.0;
constexpr double kSlack = 1e-10;

std::int32_t Fixed(double v) { return static_cast<std::int32_t>(v * kFixedPerUnit); }

bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

double Rnd(double x) { return x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5); }

Document* DocumentOfSymbol(const ZVObject* object)
{
    Page* page = object->GetPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// Compares raw enumeration values, so it depends on how the kinds are numbered. The hit test and
// both drawing routines use it to choose the branch for dots and bars; a new kind that passes this
// test lands in that branch.
bool IsRadicalKind(std::int32_t kind) { return kind <= 3 || kind == 13; }

// Remembers both points at construction, so it has to be created before the symbol moves. Perform
// goes through SetStartAndEnd, which records a fresh command holding the points being replaced;
// undoing a move therefore leaves the opposite step behind, labelled as a move even when a flip is
// undone.
class UndoMoveSymbol : public UndoCommand {
public:
    UndoMoveSymbol(ZVSymbol* symbol, std::int32_t label)
        : UndoCommand(DocumentOfSymbol(symbol), label)
        , m_symbol(symbol)
        , m_position(symbol->GetStartPoint())
        , m_end(symbol->GetEndPoint())
    {
    }
    void Perform() override { m_symbol->SetStartAndEnd(m_position, m_end); }

private:
    ZVSymbol* m_symbol;
    Point m_position;
    Point m_end;
};

// Owns the deleted symbol until the deletion is undone.
class UndoDeleteSymbol : public UndoCommand {
public:
    explicit UndoDeleteSymbol(ZVSymbol* symbol)
        : UndoCommand(DocumentOfSymbol(symbol), kUndoDelete)
        , m_symbol(symbol)
    {
    }
    // If the deletion was never undone, the symbol dies with the command; after Perform the
    // pointer is null and the delete does nothing.
    ~UndoDeleteSymbol() override { delete m_symbol; }
    void Perform() override
    {
        ZVSymbol* symbol = m_symbol;
        symbol->SetDeleted(false);
        symbol->UndoByObject(std::make_unique<UndoCreateObject>(symbol));
        if (Page* page = symbol->GetPage())
            page->InsertObject(symbol);
        symbol->SetLassoed(ZvServices::Tools()->GetCurrentTool() == 6);
        if (Document* document = DocumentOfSymbol(symbol))
            document->AddNewObject(symbol);
        // Ownership leaves the command here; without this the destructor would free a symbol that
        // is in use again.
        m_symbol = nullptr;
        symbol->ChemistryChanged();
    }

private:
    ZVSymbol* m_symbol;
};

void ResetCharges(const ZVObject* object)
{
    if (Page* page = object->GetPage())
        page->ResetChargedObjects();
}

void Grow(Rect& r, const Point& p, double h)
{
    r.top = std::min(r.top, p.y - h);
    r.left = std::min(r.left, p.x - h);
    r.bottom = std::max(r.bottom, p.y + h);
    r.right = std::max(r.right, p.x + h);
}

}  // namespace

template <class Base>
ZVSymbolObjectOf<Base>::ZVSymbolObjectOf(Page* page, ZVXSymbolType kind)
    : Base(page)
    , m_kind(kind)
{
    ResetCharges(this);
}

template <class Base>
void ZVSymbolObjectOf<Base>::SetStartAndEnd(const Point& start, const Point& end)
{
    // Exact comparison: setting the same points again records no undo step and keeps the bounds
    // valid.
    if (Same(start, m_position) && Same(end, m_end))
        return;
    // Must precede the assignments, since the command reads the old points from the symbol.
    this->UndoByObject(std::make_unique<UndoMoveSymbol>(this, kUndoMove));
    m_position = start;
    m_end = end;
    this->Invalidate();
}

template <class Base>
bool ZVSymbolObjectOf<Base>::ValidSetting(ZVXDatumID id) const
{
    if (id == kZVXProp_ForegroundColor || id == kZVXProp_LineWidth)
        return true;
    return this->IsRelStereo() &&
        (id == kZVXProp_CaptionStyleFont || id == kZVXProp_CaptionStyleSize || id == kZVXProp_CaptionStyleFace);
}

template <class Base>
void ZVSymbolObjectOf<Base>::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    // A new label size scales the symbol by the ratio of new to old size, about the centre of its
    // bounds. Going from 10 to 15 gives 1.5; a centre at x = 10 makes m.e = 10 - 15 = -5, so x = 0
    // moves to -5 and 10 stays. The old size has to be read before the base class stores the new
    // one, and an old size of 0 skips the scaling.
    if (id == kZVXProp_LabelStyleSize && !gScaleAtomLabelsAndSettings) {
        const double now = this->GetDrawSetting(id).AsDouble();
        const double wanted = value.AsDouble();
        if (wanted != now && now != 0) {
            const double f = wanted / now;
            const Rect b = this->GetBounds();
            const double cx = (b.left + b.right) / 2;
            const double cy = (b.top + b.bottom) / 2;
            qk::MatrixTemplate2D<double> m;
            m.a = f;
            m.d = f;
            m.e = cx - cx * f;
            m.f = cy - cy * f;
            Transform(m);
        }
    }
    Base::SetDrawSetting(id, value);
}

// Bounds follow from the distance d between the points, plus an allowance for the line width. Rect
// takes top, left, bottom, right. A kind without a case keeps the empty rectangle at m_end.
template <class Base>
void ZVSymbolObjectOf<Base>::ComputeBounds() const
{
    const double d = std::hypot(m_end.x - m_position.x, m_end.y - m_position.y);
    const double lw = this->GetPropLineWid();
    const DocScale* scale = this->GetScale();
    const double s = scale != nullptr ? scale->scale : 0;
    const double w = lw * 4 / 5;
    Rect r(m_end.y, m_end.x, m_end.y, m_end.x);
    const Point& p = m_position;
    switch (m_kind) {
    case kZVXSymbolType_LonePair:
    case kZVXSymbolType_Electron:
    case kZVXSymbolType_RadicalCation:
    case kZVXSymbolType_RadicalAnion:
    case kZVXSymbolType_LonePairBar: {
        // With d = 17 and lw = 1 an electron gets a half-size of 2 and the other kinds 4. Kinds
        // with something drawn at m_end grow the box there: by h for a lone pair, else by twice
        // that, since a radical ion's bar reaches two dot radii each way.
        const double h = (m_kind == kZVXSymbolType_Electron ? 1 : 2) * (d + lw) / 9;
        r = Rect(p.y - h, p.x - h, p.y + h, p.x + h);
        if (m_kind != kZVXSymbolType_Electron)
            Grow(r, m_end, this->IsLonePair() ? h : 2 * h);
        break;
    }
    case kZVXSymbolType_CirclePlus:
    case kZVXSymbolType_CircleMinus:
    case kZVXSymbolType_Plus: {
        // The minimum of three pixels or three pen widths keeps a tiny symbol from getting a
        // vanishing box. A bare plus is half the ring's size: where the minimum does not apply, d
        // = 9 and lw = 1 give 5 for a ring and 2.5 for a plus.
        double h = std::max(3 * std::max(s, w), 4 * d / 9 + lw);
        if (m_kind == kZVXSymbolType_Plus)
            h /= 2;
        r = Rect(p.y - h, p.x - h, p.y + h, p.x + h);
        break;
    }
    case kZVXSymbolType_Dagger:
    case kZVXSymbolType_DoubleDagger: {
        const double e = d / 5 + lw;
        r = Rect(p.y - 2 * e, p.x - e, p.y + 2 * e, p.x + e);
        break;
    }
    case kZVXSymbolType_Minus: {
        const double m = std::max(s, w);
        const double half = std::max(3 * m, 4 * d / 9 + lw) / 2;
        r = Rect(p.y - m, p.x - half, p.y + m, p.x + half);
        break;
    }
    default:
        break;
    }
    m_bounds = r;
}

template <class Base>
void ZVSymbolObjectOf<Base>::Validate() const
{
    // Valid bounds are kept, so methods can call this freely before reading m_bounds. Laying out a
    // stereo mark also creates its caption, which is why the text drawing routines validate first.
    if (this->IsValid())
        return;
    if (this->IsRelStereo())
        LayOutMark();
    else
        ComputeBounds();
    ZVObject::Validate();
}

// Lays out the caption centred on m_position and takes its bounds, widened when there is a frame.
// Without a page no caption is made or updated, and the bounds start from the empty rectangle at
// m_end.
template <class Base>
void ZVSymbolObjectOf<Base>::LayOutMark() const
{
    m_bounds = Rect(m_end.y, m_end.x, m_end.y, m_end.x);
    // The caption is the mark's own, made on first need like its bounds: const only outwardly.
    auto* self = const_cast<ZVSymbolObjectOf*>(this);
    ZVText* text = this->GetText();
    Page* page = this->GetPage();
    if (page != nullptr) {
        // Laying out happens during const reads such as hit tests, so the changes made here must
        // not enter the undo history.
        const UndoDisabler quiet(self);
        if (text == nullptr) {
            std::unique_ptr<ZVText> made = ZvServices::TextObjects()->MakeCaptionText(page, nullptr);
            CaptionStyleElement style;
            style.color = ZVColor(kColorMethodForeground);
            made->SetStyles({style});
            made->SetText(m_kind == kZVXSymbolType_Racemic        ? "Rac"
                              : m_kind == kZVXSymbolType_Absolute ? "Abs"
                                                                  : "Rel",
                          false);
            text = made.get();
            self->SetText(std::move(made));
        }
        text->SetDrawSettings(this->GetOwnDrawSettings());
        ZvServices::TextObjects()->SetTitleDefaults(*text, m_position);
        std::vector<CaptionStyleElement> styles = text->GetStyles();
        if (!styles.empty()) {
            styles.front().color = this->GetColor();
            text->SetStyles(styles);
        }
        // Forces a new layout after the style changes; the bounds read next could otherwise be
        // those of the old text.
        text->Invalidate();
        text->Validate();
        const Rect b = text->GetBounds();
        // Centres the caption by measuring and shifting. This counts on the text having been
        // measured with its position at m_position: at x = 100 with bounds from 100 to 120 the
        // centre is 110, and 2 * 100 - 110 = 90 moves the bounds to 90 to 110.
        text->SetPos(Point(2 * m_position.x - (b.left + b.right) / 2, 2 * m_position.y - (b.top + b.bottom) / 2,
                           2 * m_position.z));
        text->Validate();
        m_bounds = text->GetBounds();
    }
    if (this->GetFrameType() == kZVXFrameType_None)
        return;
    const DocScale* scale = this->GetScale();
    const double s = scale != nullptr ? scale->scale : 0;
    const double margin = std::max(s, std::hypot(m_end.x - m_position.x, m_end.y - m_position.y)) / 4;
    // The frame stands on the baseline: descenders stay outside.
    if (text != nullptr)
        m_bounds.bottom = text->GetPos().y;
    m_bounds = Rect(m_bounds.top - margin, m_bounds.left - margin, m_bounds.bottom + margin, m_bounds.right + margin);
}

template <class Base>
ZVObject::Rect ZVSymbolObjectOf<Base>::GetBoundsWithoutTags() const
{
    Validate();
    return m_bounds;
}

template <class Base>
void ZVSymbolObjectOf<Base>::SetPos(const Point& position)
{
    const Point q = this->GetPos();
    if (!this->IsUndoDisabled())
        this->UndoByObject(std::make_unique<UndoMoveSymbol>(this, kUndoMove));
    const Point delta = position - q;
    m_position = m_position + delta;
    m_end = m_end + delta;
    this->Invalidate();
    ResetCharges(this);
}

template <class Base>
void ZVSymbolObjectOf<Base>::Flip(FlipType type, const Point& centre, bool depth)
{
    this->UndoByObject(std::make_unique<UndoMoveSymbol>(this, kUndoFlip));
    // Mirrors both points, so their distance and the glyph's size are kept: about a centre of 50,
    // x = 30 becomes 70. Type 0 mirrors x and any other type y; depth adds z to either.
    for (Point* p : {&m_position, &m_end}) {
        if (static_cast<int>(type) == 0)
            p->x = 2 * centre.x - p->x;
        else
            p->y = 2 * centre.y - p->y;
        if (depth)
            p->z = 2 * centre.z - p->z;
    }
    ZVObject::Flip(type, centre, depth);
    this->Invalidate();
    ResetCharges(this);
}

template <class Base>
void ZVSymbolObjectOf<Base>::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVObject::Transform(m);
    this->UndoByObject(std::make_unique<UndoMoveSymbol>(this, kUndoMove));
    this->Invalidate();
    Page* page = this->GetPage();
    // A charge dragged on its own may change the atom it belongs to.
    const bool follow = page != nullptr && this->IsChargeOrRadical() && !this->IsLonePair() &&
        page->LassoedOnly().RefreshCachedObjects().size() == 1;
    // The nearest chargeable object has to be looked up twice, here with the points still unmoved
    // and again after the move; comparing the two shows whether the charge changed owner.
    ZVObject* before = follow ? ZvServices::Tools()->FindClosestChargeableObject(page->AllObjects(), *this) : nullptr;
    for (Point* p : {&m_position, &m_end})
        *p = Point(m.a * p->x + m.c * p->y + m.e, m.b * p->x + m.d * p->y + m.f, p->z);
    if (follow) {
        page->ResetChargedObjects();
        ZVObject* after = ZvServices::Tools()->FindClosestChargeableObject(page->AllObjects(), *this);
        // Dragging a charge from one atom to another changes both: the old one loses it and the
        // new one gains it, so each is told and has the hydrogens in its label adjusted. Either
        // may be null when nothing suitable was found.
        for (ZVObject* changed : {before, after})
            if (changed != nullptr && before != after) {
                changed->ChemistryChanged();
                if (auto* atom = dynamic_cast<ZVAtom*>(changed))
                    atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            }
        // The symbol joins the group of its new owner, or leaves its group when there is none.
        if (after != before)
            this->SetGroup(after != nullptr ? after->GetOwnGroup() : nullptr);
    }
    this->Invalidate();
    ResetCharges(this);
}

template <class Base>
void ZVSymbolObjectOf<Base>::Delete()
{
    if (this->IsDeleted())
        return;
    // Decides who ends up owning the symbol: with undo on, the command recorded below holds it;
    // with undo off, it is freed at the end of this method and the caller's pointer is dead.
    const bool undo = !this->IsUndoDisabled();
    if (undo)
        this->UndoByObject(std::make_unique<UndoDeleteSymbol>(this));
    Page* page = this->GetPage();
    if (page != nullptr) {
        // Electron-pushing arrows that start or end on the symbol go with it.
        const std::vector<ZVArrow*> arrows = page->Arrows();
        // Runs over a local vector, since deleting an arrow may change the page's own list.
        for (ZVArrow* arrow : arrows) {
            if (arrow->GetArrowSource() == -1 && arrow->GetArrowTarget() == -1)
                continue;
            if (arrow->GetArrowSource() == this->GetID() || arrow->GetArrowTarget() == this->GetID())
                arrow->Delete();
        }
    }
    const bool charged = this->IsChargeOrRadical();
    const bool lonePair = this->IsLonePair();
    this->ModifiedBounds();
    this->SetDeleted(true);
    if (page != nullptr)
        page->InvalWindow(this->GetBounds());
    this->Invalidate();
    // The neighbour is found while the symbol is still on the page, but told only after
    // RemoveObject, so that its chemistry is worked out without the charge. During an undo, or
    // with undo off, no neighbour is told.
    ZVObject* closest = nullptr;
    if (charged && undo && !this->IsUndoing() && page != nullptr)
        closest = ZvServices::Tools()->FindClosestChargeableObject(page->AllObjects(), *this);
    if (page != nullptr)
        page->RemoveObject(this);
    if (closest != nullptr) {
        closest->ChemistryChanged();
        if (auto* atom = dynamic_cast<ZVAtom*>(closest); atom != nullptr && !lonePair)
            atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
    // Has to stay last: no member may be touched after it.
    if (!undo)
        delete this;
}

template <class Base>
void ZVSymbolObjectOf<Base>::RemoveFromPage()
{
    Page* page = this->GetPage();
    if (page == nullptr)
        return;
    page->RemoveSymbol(this);
    if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

template <class Base>
bool ZVSymbolObjectOf<Base>::Near(const Point& p) const
{
    Validate();
    const double tol = this->GetInternTolerance();
    const Rect& b = m_bounds;
    // The bounds, widened by the tolerance, are a quick first test, and for stereo marks the whole
    // test. The slack of 1e-10 absorbs rounding in the coordinates.
    if (!(b.left - tol <= p.x + kSlack && p.x < b.right + tol + kSlack && b.top - tol <= p.y + kSlack &&
          p.y < b.bottom + tol + kSlack))
        return false;
    // A relative-stereo mark is taken anywhere in its frame.
    if (this->IsRelStereo())
        return true;
    const double o = this->GetPropLineWid() / 2 + tol;
    auto close = [&p, o](const Point& a, const Point& c) { return qk::DistSquaredToLineSegment2D(p, a, c) <= o * o; };
    const double d = std::hypot(m_end.x - m_position.x, m_end.y - m_position.y);
    const double t = (m_kind == kZVXSymbolType_Electron ? 1 : 2) * d / 9;
    const Point& c0 = m_position;
    const Point& e = m_end;
    if (IsRadicalKind(m_kind)) {
        const double q = o + t;
        if (std::abs(p.x - c0.x) < q && std::abs(p.y - c0.y) < q)
            return true;
        if (m_kind == kZVXSymbolType_RadicalCation || m_kind == kZVXSymbolType_RadicalAnion) {
            if (close(Point(e.x - 2 * t, e.y, 0), Point(e.x + 2 * t, e.y, 0)))
                return true;
            if (m_kind == kZVXSymbolType_RadicalCation && close(Point(e.x, e.y - 2 * t, 0), Point(e.x, e.y + 2 * t, 0)))
                return true;
        }
        if (m_kind == kZVXSymbolType_LonePairBar && close(c0, e))
            return true;
        return m_kind == kZVXSymbolType_LonePair && std::abs(p.x - e.x) < q && std::abs(p.y - e.y) < q;
    }
    const double c = 2 * t;
    switch (m_kind) {
    case kZVXSymbolType_CirclePlus:
    case kZVXSymbolType_CircleMinus:
        // The ring is hollow: with d = 18 its radius is 8, and with o = 1 points 7 to 9 from the
        // centre hit it. Others fall through to the test for the bars inside.
        if (std::abs(std::hypot(p.x - c0.x, p.y - c0.y) - c) <= o)
            return true;
        [[fallthrough]];
    case kZVXSymbolType_Plus:
    case kZVXSymbolType_Minus:
        if (close(Point(c0.x - 4 * c, c0.y, 0), Point(c0.x + 4 * c, c0.y, 0)))
            return true;
        return this->IsPlusCharge() && close(Point(c0.x, c0.y - 4 * c, 0), Point(c0.x, c0.y + 4 * c, 0));
    case kZVXSymbolType_Dagger:
    case kZVXSymbolType_DoubleDagger: {
        const double g = d / 5;
        return close(Point(c0.x, c0.y - 2 * g, 0), Point(c0.x, c0.y + 2 * g, 0)) ||
            close(Point(c0.x - g, c0.y - g, 0), Point(c0.x + g, c0.y - g, 0)) ||
            (m_kind == kZVXSymbolType_DoubleDagger &&
             close(Point(c0.x - g, c0.y + g, 0), Point(c0.x + g, c0.y + g, 0)));
    }
    default:
        return false;
    }
}

template <class Base>
bool ZVSymbolObjectOf<Base>::IsInPolygon(const CwPoly& polygon) const
{
    return polygon.IsInside(GetBoundsWithoutTags());
}

template <class Base>
bool ZVSymbolObjectOf<Base>::IsHitByTool(ToolID tool, const Point&, bool first, bool) const
{
    // The comparison works both ways: when first is set, tool 29 takes charges and radicals, and
    // every other tool takes the remaining symbols. Tools 5 and 6 take any symbol, and 40 any
    // charge or radical, whatever first says.
    const bool chargeTool = static_cast<int>(tool) == 29;
    return (chargeTool == this->IsChargeOrRadical() && first) || static_cast<int>(tool) == 5 ||
        (static_cast<int>(tool) == 40 && this->IsChargeOrRadical()) || static_cast<int>(tool) == 6;
}

template <class Base>
bool ZVSymbolObjectOf<Base>::WillTrack(const Point& point, int, bool first, bool second, bool, bool) const
{
    return IsHitByTool(ToolID(ZvServices::Tools()->GetCurrentTool()), point, first, second);
}

template <class Base>
int ZVSymbolObjectOf<Base>::GetSubObjectHit(const Point& p) const
{
    const DocScale* scale = this->GetScale();
    const double a = this->GetInternTolerance() + (scale != nullptr ? scale->scale : 0);
    // Returns 0 for the start point, 1 for the rest of a symbol with two ends, and -1 otherwise.
    // The start is tested first and wins when the ends are close together; kinds with a single
    // point give -1 away from it even when Near would hit.
    if (std::abs(m_position.x - p.x) < a && std::abs(m_position.y - p.y) < a)
        return 0;
    const bool twoPoint = m_kind == kZVXSymbolType_LonePair || m_kind == kZVXSymbolType_RadicalCation ||
        m_kind == kZVXSymbolType_RadicalAnion || m_kind == kZVXSymbolType_LonePairBar;
    return twoPoint && Near(p) ? 1 : -1;
}

template <class Base>
void ZVSymbolObjectOf<Base>::SetPaletteTool() const
{
    ZvServices::Tools()->SetLastTool(this->IsChargeOrRadical() ? 29 : 28, static_cast<std::int16_t>(m_kind));
}

template <class Base>
void ZVSymbolObjectOf<Base>::DrawGraphicQD(CwPortBase*& port) const
{
    if (!this->IsVisible() || port == nullptr)
        return;
    port->ChoosePenColor(this->GetColor(), this->IsHighlighted());
    Validate();
    // Opens a bracket that the comment 141 at the end closes; an early return in between would
    // leave it open.
    port->InsertPictureComment(140, 0, nullptr);
    const double d = std::hypot(m_end.x - m_position.x, m_end.y - m_position.y);
    const double lw = this->GetPropLineWid();
    const double hw = lw / 2;
    const double w = lw * 4 / 5;
    const DocScale* scale = this->GetScale();
    const double s = scale != nullptr ? scale->scale : 0;
    // s is the size of one pixel in document units. Without a scale it is 0, and lengths pass
    // through undivided.
    auto pixels = [s](double v) { return s != 0 ? v / s : v; };
    const Point& c0 = m_position;
    const Point& e = m_end;
    auto bar = [&](const Point& a, const Point& b) { DrawPolyLine(scale, port, a, b, w); };
    auto dot = [&](const Point& at, double r) {
        const Rect rect(at.y - r, at.x - r, at.y + r, at.x + r);
        if (!port->IsAntiAliased() && scale != nullptr) {
            // A dot of a few pixels would vanish without its one-pixel stroke.
            const qk::RectTemplate<long> px = scale->InternToCurRect(rect);
            if (px.right <= px.left + 3 || px.bottom <= px.top + 3) {
                port->MovePenAbs(px.left, px.top);
                port->DrawLineRel(1L, 0L);
            }
        }
        port->PaintOval(rect);
    };
    if (IsRadicalKind(m_kind)) {
        MyPenSize(port, lw, 0, 1);
        const double r = (m_kind == kZVXSymbolType_Electron ? 1 : 2) * d / 9;
        if (m_kind == kZVXSymbolType_LonePairBar) {
            // Lengthens the bar by r at each end, along its own direction: with d = 9, r is 2 and
            // the bar 13 long. When the points coincide there is no direction, and the division by
            // len is skipped.
            Point u = e - c0;
            const double len = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
            if (len > 1e-10)
                u = u * (r / len);
            bar(c0 - u, e + u);
        } else {
            dot(c0, r);
            const double b = 2 * r;
            if (m_kind == kZVXSymbolType_RadicalCation || m_kind == kZVXSymbolType_RadicalAnion)
                bar(Point(e.x - b - hw, e.y, 0), Point(e.x + b + hw, e.y, 0));
            if (m_kind == kZVXSymbolType_RadicalCation)
                bar(Point(e.x, e.y - b - hw, 0), Point(e.x, e.y + b + hw, 0));
            if (m_kind == kZVXSymbolType_LonePair)
                dot(e, r);
        }
    } else if (this->IsCharge()) {
        port->SetPenSize(static_cast<unsigned>(std::max(1.0, Rnd(pixels(w)))));
        const double r = 4 * d / 9;
        // The diameter is an even number of whole pixels, which keeps the ring symmetric: r = 4 at
        // s = 1.5 rounds to 3 pixels, so n is 6 and spans 9 units.
        const double n = 2 * Rnd(pixels(r));
        const double top = c0.y - r - w / 2;
        const double left = c0.x - r - w / 2;
        const Rect circle(top, left, top + n * s + w, left + n * s + w);
        if (m_kind == kZVXSymbolType_CirclePlus || m_kind == kZVXSymbolType_CircleMinus)
            port->FrameOval(circle);
        const double b = 2 * d / 9;
        // Below three pixels the bars are drawn as plain pen strokes measured from the rounded
        // ring, so that they stay centred in it. With s = 1, d = 9 gives b = 2 and the short form,
        // while d = 18 gives 4 and full bars.
        if (b < 3 * s) {
            const double cx = (circle.left + circle.right) / 2;
            const double cy = (circle.top + circle.bottom) / 2;
            port->MovePenAbs(circle.left + b - w / 2, cy - w / 2);
            port->DrawLineAbs(circle.right - b - w / 2, cy - w / 2);
            if (this->IsPlusCharge()) {
                port->MovePenAbs(cx - w / 2, circle.top + b - w / 2);
                port->DrawLineAbs(cx - w / 2, circle.bottom - b - w / 2);
            }
        } else {
            bar(Point(c0.x - b - hw, c0.y, 0), Point(c0.x + b + hw, c0.y, 0));
            if (this->IsPlusCharge())
                bar(Point(c0.x, c0.y - b - hw, 0), Point(c0.x, c0.y + b + hw, 0));
        }
    } else if (m_kind == kZVXSymbolType_Dagger || m_kind == kZVXSymbolType_DoubleDagger) {
        const double g = d / 5;
        if (g < 3 * s) {
            double pen = Rnd(pixels(w));
            if (pen == 0)
                pen = 1;
            port->SetPenSize(static_cast<unsigned>(pen));
            port->MovePenAbs(c0.x, c0.y - 2 * g);
            port->DrawLineAbs(c0.x, c0.y + 2 * g);
            // Whole-pixel allowance for the pen width, in pixels as the short form draws.
            const double back = std::floor(pen / 2);
            for (int i = 0; i < (m_kind == kZVXSymbolType_DoubleDagger ? 2 : 1); ++i) {
                const double y = i == 0 ? c0.y - g : c0.y + g;
                port->MovePenAbs(c0.x - g - back * s, y);
                // With a pen of 3, back is 1: the arm starts one pixel before its left end and
                // stops two after its right.
                port->DrawLineAbs(c0.x + g + (pen - back) * s, y);
            }
        } else {
            bar(Point(c0.x, c0.y - 2 * g - hw, 0), Point(c0.x, c0.y + 2 * g + hw, 0));
            bar(Point(c0.x - g - hw, c0.y - g, 0), Point(c0.x + g + hw, c0.y - g, 0));
            if (m_kind == kZVXSymbolType_DoubleDagger)
                bar(Point(c0.x - g - hw, c0.y + g, 0), Point(c0.x + g + hw, c0.y + g, 0));
        }
    } else if (this->IsRelStereo() && this->GetFrameType() != kZVXFrameType_None) {
        MyPenSize(port, lw, 0, 1);
        port->FrameRoundRect(m_bounds, 8 * lw, 8 * lw);
    }
    port->InsertPictureComment(141, 0, nullptr);
}

template <class Base>
void ZVSymbolObjectOf<Base>::DrawGraphicPS(PostScriptSink* sink) const
{
    if (sink == nullptr || !this->IsVisible() || (!this->IsOneSize() && Same(m_position, m_end)))
        return;
    // Paired with PSGRestore at the end, so color and pen changes stay local to this symbol;
    // nothing returns in between.
    sink->PSGSave();
    if (sink->NeedToUpdateDrawSettings(*this))
        sink->UpdateDrawSettings(*this);
    sink->PScolor(this->GetColor());
    Validate();
    const DocScale* scale = this->GetScale();
    const double s = scale != nullptr ? scale->scale : 0;
    const double d = std::hypot(m_end.x - m_position.x, m_end.y - m_position.y);
    const double w = this->GetPropLineWid() * 4 / 5;
    auto pen = [&] { sink->SetPenSize(static_cast<unsigned>(std::max(0.0, Rnd(s != 0 ? w / s : w)))); };
    auto line = [&](const Point& a, const Point& b) {
        sink->MovePenAbs(scale, a);
        sink->DrawLineAbs(scale, b);
    };
    const Point& c0 = m_position;
    const Point& e = m_end;
    if (IsRadicalKind(m_kind)) {
        const double r = (m_kind == kZVXSymbolType_Electron ? 1 : 2) * d / 9;
        if (m_kind == kZVXSymbolType_LonePairBar) {
            pen();
            Point u = e - c0;
            const double len = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
            if (len > 1e-10)
                u = u * (r / len);
            line(c0 - u, e + u);
        } else {
            sink->PSCirclePath(scale, Point(c0.x, c0.y, 0), r);
            sink->Fill();
            const double b = 2 * r;
            if (m_kind == kZVXSymbolType_RadicalCation || m_kind == kZVXSymbolType_RadicalAnion) {
                pen();
                line(Point(e.x - b, e.y, 0), Point(e.x + b, e.y, 0));
                if (m_kind == kZVXSymbolType_RadicalCation)
                    line(Point(e.x, e.y - b, 0), Point(e.x, e.y + b, 0));
            }
            if (m_kind == kZVXSymbolType_LonePair) {
                sink->PSCirclePath(scale, Point(e.x, e.y, 0), r);
                sink->Fill();
            }
        }
    } else if (this->IsCharge()) {
        pen();
        if (m_kind == kZVXSymbolType_CirclePlus || m_kind == kZVXSymbolType_CircleMinus) {
            sink->PSCirclePath(scale, Point(c0.x, c0.y, 0), 4 * d / 9);
            sink->Stroke();
        }
        const double b = 2 * d / 9;
        line(Point(c0.x - b, c0.y, 0), Point(c0.x + b, c0.y, 0));
        if (this->IsPlusCharge())
            line(Point(c0.x, c0.y - b, 0), Point(c0.x, c0.y + b, 0));
    } else if (m_kind == kZVXSymbolType_Dagger || m_kind == kZVXSymbolType_DoubleDagger) {
        pen();
        const double g = d / 5;
        line(Point(c0.x, c0.y - 2 * g, 0), Point(c0.x, c0.y + 2 * g, 0));
        line(Point(c0.x - g, c0.y - g, 0), Point(c0.x + g, c0.y - g, 0));
        if (m_kind == kZVXSymbolType_DoubleDagger)
            line(Point(c0.x - g, c0.y + g, 0), Point(c0.x + g, c0.y + g, 0));
    } else if (this->IsRelStereo() && this->GetFrameType() != kZVXFrameType_None && scale != nullptr) {
        // The rounded frame, as the map numbers' frames are written.
        const qk::RectTemplate<long> box = scale->InternToCurRect(m_bounds);
        // PostScript reads operands before the operator, so both corners are written ahead of the
        // string that uses them.
        sink->PSpoint(box.left, box.top);
        sink->PSpoint(box.right, box.bottom);
        sink->PSstrn(49);
    }
    sink->PSGRestore();
}

template <class Base>
void ZVSymbolObjectOf<Base>::DrawNonGraphicQD(CwPortBase*& port) const
{
    if (this->IsRelStereo() && this->IsVisible()) {
        // The caption is created during validation, so it may not exist before this call; without
        // a page it can still be null.
        Validate();
        if (const ZVText* text = this->GetText())
            text->DrawNonGraphicQD(port);
    }
    Base::DrawNonGraphicQD(port);
}

template <class Base>
void ZVSymbolObjectOf<Base>::DrawNonGraphicPS(PostScriptSink* sink) const
{
    if (this->IsRelStereo() && this->IsVisible()) {
        Validate();
        if (const ZVText* text = this->GetText())
            text->DrawNonGraphicPS(sink);
    }
    Base::DrawNonGraphicPS(sink);
}

template <class Base>
std::unique_ptr<ZVXObject> ZVSymbolObjectOf<Base>::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXGraphic>(this->GetID());
    if (this->GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(this->GetIndex()));
    node->GraphicType = kZVXGraphicType_Symbol;
    node->SymbolType = static_cast<ZVXSymbolType>(m_kind);
    if (this->GetFrameType() != kZVXFrameType_RoundEdge)
        node->FrameType = this->GetFrameType();
    if (const ZVText* text = this->GetText())
        node->AddChild(WriteZVXTitle(selection, nextID, *text));
    // The property of the object that the symbol stands for: a charge, else a radical.
    const std::uint16_t property = this->IsCharge() ? ZVXNode::kZVXProp_Node_Charge : ZVXNode::kZVXProp_Node_Radical;
    if (this->IsChargeOrRadical())
        for (const ChargeRecord& record : selection.GetChargeEffects().GetChargeRecords(this))
            if (record.object != nullptr)
                node->PropertyRepresented(ZVXPropRep{record.object->GetID(), property});
    // Holds the two points rather than the visual bounds: the start goes in top and left, the end
    // in bottom and right. The box may therefore be inverted, which preserves the direction: x
    // from 20 to 10 gives left 65536 and right 32768.
    node->boundingBox.Set(ZVXRectangle{Fixed(m_position.y), Fixed(m_position.x), Fixed(m_end.y), Fixed(m_end.x)});
    if (m_position.z != 0 || m_end.z != 0) {
        node->Tail3D.Set(ZVXPoint3D{Fixed(m_position.x), Fixed(m_position.y), Fixed(m_position.z)});
        node->Head3D.Set(ZVXPoint3D{Fixed(m_end.x), Fixed(m_end.y), Fixed(m_end.z)});
    }
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

// The member definitions are in a source file, so each base that is used needs its instantiation
// here; a new one without it would fail to link.
template class ZVSymbolObjectOf<ZVSymbol>;
template class ZVSymbolObjectOf<ZVSymbolRelStereo>;
