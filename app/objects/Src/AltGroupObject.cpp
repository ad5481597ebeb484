/*
 * Draws, edits and analyses a titled frame: a title box sitting on top of a larger group frame.
 * The two rectangles and the title position are kept in step by hand: moves shift all three,
 * scalings map the rectangles and then refit the title box to its text, and the undo record stores
 * all three together. The parser takes what lies inside the group frame, splits it into connected
 * fragments and demands one common valence of them. The functions at the end tie atoms to groups
 * by comparing label text with group titles, so they must run again when either changes or a group
 * leaves.
 */
#include "AltGroupObject.h"

#include "BracketAnalysis.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ScrapTextStyle.h"
#include "TextUndo.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Slack for comparing edges and for the hit tests in Near, so that rounding in mapped coordinates
// does not make equal rectangles differ.
constexpr double kEpsilon = 1e-10;
// These two labels are compared with the document's current undo label in Transform, which is how
// a group tells a rotation or a resize from a plain move.
constexpr std::int32_t kUndoResize = 205;
constexpr std::int32_t kUndoRotate = 219;
// These face bits are added to the face from the draw settings for the title of a newly made
// group.
constexpr std::int16_t kFormulaFace = 96;
constexpr char kCarriageReturn = 13;

// Tools that act on a group: eraser, lasso, text and the group tool itself.
constexpr int kAltEraserToolId = 5;
constexpr int kLassoTool = 6;
constexpr int kAltTextToolId = 11;
constexpr int kAltGroupToolId = 12;

using Rect = ZVObject::Rect;
using Point = ZVObject::Point;

// Maps x to a*x + c*y + e and y to b*x + d*y + f, and passes z through. With a = d = 0, b = 1 and
// c = -1 the point (1, 0) goes to (0, 1).
Point Apply(const qk::MatrixTemplate2D<double>& m, const Point& p)
{
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z};
}

// Mapping two corners through a mirroring matrix can leave left beyond right or top beyond bottom;
// swapping them restores the order that the hit tests and containment tests rely on.
Rect NormalisedAltRect(Rect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Rect takes its edges in the order top, left, bottom, right, here and in the whole file.
Rect GrownAltFrame(const Rect& r, double by) { return Rect(r.top - by, r.left - by, r.bottom + by, r.right + by); }

Rect MoveRect(const Rect& r, double dx, double dy)
{
    return Rect(r.top + dy, r.left + dx, r.bottom + dy, r.right + dx);
}

// An edge may differ by exactly kEpsilon and still count as equal.
bool SameRect(const Rect& a, const Rect& b)
{
    return std::abs(a.top - b.top) <= kEpsilon && std::abs(a.left - b.left) <= kEpsilon &&
        std::abs(a.bottom - b.bottom) <= kEpsilon && std::abs(a.right - b.right) <= kEpsilon;
}

// The rectangle lies inside the other: its clamped intersection with it is itself.
bool IsWithinAltFrame(const Rect& inner, const Rect& outer)
{
    // An inner span of 0 to 10 against an outer span of 2 to 20 is cut to 2 to 10, which differs
    // from the inner one, so the answer is false.
    Rect cut(std::max(inner.top, outer.top), std::max(inner.left, outer.left), std::min(inner.bottom, outer.bottom),
             std::min(inner.right, outer.right));
    // Disjoint rectangles give a cut with its edges crossed; it is collapsed to zero size here.
    // Spans 0 to 1 and 5 to 9 cut to 5 to 5, which still does not equal 0 to 1.
    cut.bottom = std::max(cut.bottom, cut.top);
    cut.right = std::max(cut.right, cut.left);
    return SameRect(cut, inner);
}

// An object without a document counts as not replaying.
bool Replaying(const ZVObject& object)
{
    const Document* document = DocumentOf(&object);
    return document != nullptr && document->IsReplayingUndo();
}

}  // namespace

// ---- the object ----

AltGroupObject::AltGroupObject(Page* page)
    : ZVTextObjectOf<ZVAltGroup>(page)
{
    // A new group gets one style run, built from the label settings in force, so its title has a
    // font, size and colour before any text is typed.
    CaptionStyleElement run;
    run.font = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    run.size = GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    run.face = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() | kFormulaFace);
    run.color = GetDrawSetting(kZVXProp_ForegroundColor).GetColor();
    SetStyles({run});
}

// Both frames are taken over as they are; nothing is refitted, because the copied text has the
// same extent as its source.
AltGroupObject::AltGroupObject(Page* page, const AltGroupObject& source)
    : ZVTextObjectOf<ZVAltGroup>(page, &source, true)
    , m_textFrame(source.m_textFrame)
    , m_groupFrame(source.m_groupFrame)
{
}

void AltGroupObject::SetFrames(const Rect& textFrame, const Rect& groupFrame)
{
    m_textFrame = textFrame;
    m_groupFrame = groupFrame;
}

// Puts an empty group at p, with p as the left end of the line shared by title box and frame. With
// p at (0, 0), a line width of 10, font height 200 and ascent 150, the title goes to (105, -155),
// the title box spans -410 to 0 down and 0 to 360 across, and the frame is a square of side 820.
void AltGroupObject::PlaceAt(const Point& p)
{
    const double lw = GetPropLineWid();
    const double hw = lw / 2;
    double h = 0;
    double a = 0;
    const std::vector<CaptionStyleElement>& runs = GetStyles();
    // Without a style run both metrics stay 0 and the title box consists of margins and line width
    // alone.
    if (!runs.empty())
        GetFontHeightAndAscent(GetScale(), runs.cbegin(), h, a);
    {
        // Undo is off for this call only; placing the title is part of making the group and not a
        // step of its own.
        UndoDisabler noUndo(this);
        SetTitlePosition(Point(p.x + 100 + hw, p.y - (h - a) - 100 - hw, p.z));
    }
    // There is no text to measure yet, so the ascent serves as the text width until
    // SetFrameRectSize fits the box.
    m_textFrame = Rect(p.y - h - 200 - lw, p.x, p.y, p.x + 200 + a + lw);
    const double height = p.y - m_textFrame.top;
    m_groupFrame = Rect(p.y, p.x, p.y + 2 * height, p.x + 2 * height);
    ModifiedBounds();
}

ZVObjectSet<ZVObject*> AltGroupObject::GetContentSet() const
{
    Page* page = GetPage();
    if (page == nullptr)
        return {};
    // The set is looked up afresh on each call, so it follows objects that have moved since the
    // last one.
    ZvObjectsWithinRect within(page, GetBoundsForContainment());
    return within.RefreshCachedObjects();
}

// ---- geometry ----

Rect AltGroupObject::GetBoundsWithoutTags() const
{
    // The box runs from the top of the title to the bottom of the group frame and is grown by a
    // full line width.
    const double lw = GetPropLineWid();
    Rect r(m_textFrame.top, m_textFrame.left, m_groupFrame.bottom, RightEdge());
    // Wrapped text can reach beyond the right edge, so the wrap width counts from the title
    // position with 200 added for the margins.
    if (GetWrapWidth() > 0)
        r.right = std::max(r.right, GetPos().x + GetWrapWidth() + 200);
    return NormalisedAltRect(GrownAltFrame(r, lw));
}

// The bottom edge gets half the line width but no tolerance, unlike the other three, because the
// group frame begins there. SetFrameRectSize uses this area for repainting.
Rect AltGroupObject::TextBoxInternBounds() const
{
    const double t = GetInternTolerance();
    const double hw = HalfWidth();
    return NormalisedAltRect(
        Rect(m_textFrame.top - t - hw, m_textFrame.left - t - hw, m_textFrame.bottom + hw, RightEdge() + t + hw));
}

// The title box is left out on purpose of the test: an object beside the title is not a member.
// Parse checks its fragments against a rectangle built in the same way.
Rect AltGroupObject::GetBoundsForContainment() const { return GrownAltFrame(m_groupFrame, GetPropLineWid()); }

// The title box is hit anywhere inside, the group frame only near its border. For a frame from 0
// to 100 both ways and a tolerance of 3, (2, 50) hits and (50, 50) does not. A frame narrower than
// twice the tolerance has no inner part, so it is hit everywhere.
bool AltGroupObject::Near(const Point& p) const
{
    const double t = GetInternTolerance();
    const Rect& g = m_groupFrame;
    if (m_textFrame.left - t <= p.x + kEpsilon && p.x < RightEdge() + t + kEpsilon &&
        m_textFrame.top - t <= p.y + kEpsilon && p.y < m_textFrame.bottom + t + kEpsilon)
        return true;
    const bool inOuter = g.left - t <= p.x + kEpsilon && p.x < g.right + t + kEpsilon && g.top - t <= p.y + kEpsilon &&
        p.y < g.bottom + t + kEpsilon;
    const bool inInner = g.left + t <= p.x + kEpsilon && p.x < g.right - t + kEpsilon && g.top + t <= p.y + kEpsilon &&
        p.y < g.bottom - t + kEpsilon;
    return inOuter && !inInner;
}

bool AltGroupObject::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    // A selected group gives way here, so the tool can reach what lies under it or act on the
    // selection.
    if (IsSelected())
        return false;
    const int t = static_cast<int>(tool);
    return t == kAltEraserToolId || t == kLassoTool || t == kAltTextToolId || t == kAltGroupToolId;
}

// ---- editing ----

void AltGroupObject::SetFrameRectSize()
{
    // The old area has to be taken before anything moves, since it is repainted together with the
    // new one at the end.
    const Rect old = TextBoxInternBounds();
    const double lw = GetPropLineWid();
    const double hw = lw / 2;
    double a = 0;
    double h = 0;
    GetFirstLineMetrics(*this, a, h);
    Rect b = ZVTextObjectOf<ZVAltGroup>::GetBoundsWithoutTags();
    const double y0 = GetPos().y;
    // The bottom left corner of the title box is the fixed point. The title is moved until its
    // left edge is 100 plus half a line inside the box and its descent, h - a, ends the same
    // distance above the bottom.
    const double dx = m_textFrame.left + 100 + hw - b.left;
    const double dy = m_textFrame.bottom - 100 - hw - (y0 + (h - a));
    if (dx != 0 || dy != 0) {
        // The base version is named explicitly: the override in this class would carry the box
        // along, and the gap between text and box would never close.
        ZVTextObjectOf<ZVAltGroup>::OffsetTitle(dx, dy);
        b = MoveRect(b, dx, dy);
    }
    // A wrap width takes precedence over the measured width, so wrapped titles keep their box
    // width however short the text is.
    const double w = GetWrapWidth() != 0 ? GetWrapWidth() : b.right - b.left;
    // The box grows upwards and to the right. With bottom and left at 0, h = 200, w = 500 and a
    // line width of 10 it becomes -410 to 0 down and 0 to 710 across, the same height rule as in
    // PlaceAt.
    const Rect fitted(m_textFrame.bottom - 200 - h - lw, m_textFrame.left, m_textFrame.bottom,
                      m_textFrame.left + w + 200 + lw);
    // An unchanged box ends the work here, so repeated calls cause no repainting.
    if (SameRect(fitted, m_textFrame))
        return;
    m_textFrame = fitted;
    // During undo replay or while updates are deferred the box still changes, but no area is
    // reported from here.
    if (!Replaying(*this) && gDeferUpdate == 0) {
        if (Page* page = GetPage()) {
            page->ModifiedRect(old);
            page->ModifiedRect(TextBoxInternBounds());
        }
    }
}

// The title box and the text follow the top left corner of the frame and keep their size, whatever
// size r has. The shift must be worked out before m_groupFrame is overwritten.
void AltGroupObject::ResizeToFrame(const Rect& r)
{
    const double dx = r.left - m_groupFrame.left;
    const double dy = r.top - m_groupFrame.top;
    m_textFrame = MoveRect(m_textFrame, dx, dy);
    m_groupFrame = r;
    // The title box has been moved already, so the base version moves the text alone; the override
    // would shift both rectangles a second time.
    ZVTextObjectOf<ZVAltGroup>::OffsetTitle(dx, dy);
}

// The override is what makes a plain move work: code that shifts the title through the virtual
// call takes both rectangles with it.
void AltGroupObject::OffsetTitle(double dx, double dy)
{
    ZVTextObjectOf<ZVAltGroup>::OffsetTitle(dx, dy);
    m_textFrame = MoveRect(m_textFrame, dx, dy);
    m_groupFrame = MoveRect(m_groupFrame, dx, dy);
}

void AltGroupObject::TransformBounds(const Matrix& m)
{
    ZVTextObjectOf<ZVAltGroup>::TransformBounds(m);
    auto map = [&m](const Rect& r) {
        const Point tl = Apply(m, Point(r.left, r.top, 0));
        const Point br = Apply(m, Point(r.right, r.bottom, 0));
        return Rect(tl.y, tl.x, br.y, br.x);
    };
    m_textFrame = map(m_textFrame);
    m_groupFrame = map(m_groupFrame);
    // The title box was scaled with the matrix, but its size has to follow the text and its
    // margins, so it is fitted again.
    SetFrameRectSize();
}

void AltGroupObject::Transform(const Matrix& m)
{
    const Document* document = DocumentOf(this);
    // A rotation does not turn the title or the frame. The frame becomes the upright box around
    // its turned corners, and the title box goes along with its corner at the old size.
    if (document != nullptr && document->UndoLabel() == kUndoRotate) {
        ZVObject::Transform(m);
        // The record copies the frames when it is made, so it has to come before ResizeToFrame.
        RecordResizeUndo(kUndoRotate);
        Rect text = m_textFrame;
        Rect frame = m_groupFrame;
        TransformAltGroupBoxes(m, &text, &frame);
        ResizeToFrame(frame);
    } else {
        // The text's own transform runs the object's settings and tags first. A move goes through
        // the virtual OffsetTitle, which carries both rectangles; a scaling resizes the title in
        // place, so the rectangles are mapped here and the title box refitted.
        RecordResizeUndo(kUndoResize);
        ZVTextObjectOf<ZVAltGroup>::Transform(m);
        if (document != nullptr && document->UndoLabel() == kUndoResize) {
            auto map = [&m](const Rect& r) {
                const Point tl = Apply(m, Point(r.left, r.top, 0));
                const Point br = Apply(m, Point(r.right, r.bottom, 0));
                // A scaling with a negative factor swaps the edges, so the mapped rectangles are
                // put in order before the title box is fitted to them.
                return NormalisedAltRect(Rect(tl.y, tl.x, br.y, br.x));
            };
            m_textFrame = map(m_textFrame);
            m_groupFrame = map(m_groupFrame);
            SetFrameRectSize();
        }
    }
    ModifiedBounds();
}

void AltGroupObject::Flip(FlipType type, const Point& centre, bool flag)
{
    // Type 0 is the flip that exchanges left and right; the other types move the group vertically
    // and leave the justification alone.
    const bool horizontal = static_cast<int>(type) == 0;
    if (horizontal) {
        const int j = GetDrawSetting(kZVXProp_CaptionJustification).AsInt();
        // Left (0) and right (-1) swap; centred titles stay.
        if (j == 0 || j == -1) {
            // The justification has its own record, made before SetJust, because the resize record
            // holds positions only.
            if (!IsUndoDisabled())
                UndoByObject(std::make_unique<UndoTextJust>(this));
            SetJust(static_cast<char>(j == 0 ? -1 : 0));
        }
    }
    RecordResizeUndo(kUndoResize);
    if (horizontal) {
        // The group is not mirrored but moved so that its middle lands at the mirrored place.
        // Edges at 0 and 100 have their middle at 50; flipped about 80 they shift by 160 - 100 =
        // 60, giving 60 to 160.
        const double mx = m_groupFrame.left + (RightEdge() - m_groupFrame.left) / 2;
        OffsetTitle(2 * centre.x - 2 * mx, 0);
    } else {
        // The middle of the whole height, so that a group flipped about its own centre stays.
        const double my = m_textFrame.top + (m_groupFrame.bottom - m_textFrame.top) / 2;
        // OffsetTitle carries text and both rectangles, so the title box stays above the frame
        // after a vertical flip.
        OffsetTitle(0, 2 * centre.y - 2 * my);
    }
    ZVObject::Flip(type, centre, flag);
    Invalidate();
    ModifiedBounds();
}

void AltGroupObject::RecordResizeUndo(std::int32_t label)
{
    // The record captures the state at this moment, so callers make it before they change the
    // frames.
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoResizeAltGroup>(this, label));
}

void AltGroupObject::Delete()
{
    // Page and document are fetched first, because the next step takes the title off the page.
    Page* page = GetPage();
    Document* document = DocumentOf(this);
    const bool replaying = document != nullptr && document->IsReplayingUndo();
    {
        // The group leaves before its nodes are matched again, so they no longer name it.
        RemoveTitleFromPage();
    }
    // All atoms are matched directly here. UpdateAltGroupNodes would return early once the last
    // group has gone and leave its atoms marked.
    if (page != nullptr)
        MarkAltGroupNodes(*page);
    if (document != nullptr && !replaying)
        document->ModifiedWindow();
}

void AltGroupObject::RemoveTitleFromPage()
{
    // The area has to be reported while the group is still on its page; a replay skips this.
    if (!Replaying(*this))
        ModifiedBounds();
    ZVTextObjectOf<ZVAltGroup>::RemoveTitleFromPage();
}

// ---- settings, drawing, writing ----

bool AltGroupObject::ValidSetting(ZVXDatumID id) const
{
    // The frame is drawn with the line width, so the setting applies here whatever the text class
    // answers. Chemical interpretation is refused in the same way.
    if (id == kZVXProp_LineWidth)
        return true;
    if (id == kZVXProp_InterpretChemically)
        return false;
    return ZVTextObjectOf<ZVAltGroup>::ValidSetting(id);
}

void AltGroupObject::DrawGraphicQD(CwPortBase*& port) const
{
    if (!IsVisible() || port == nullptr)
        return;
    const double lw = GetPropLineWid();
    const double hw = lw / 2;
    port->ChoosePenColor(GetColor(), IsHighlighted());
    MyPenSize(port, lw, 0, 1);
    const Rect& t = m_textFrame;
    const Rect& g = m_groupFrame;
    // Half the line width is taken off every coordinate of the path, so the corners of both boxes
    // meet.
    const double r = RightEdge() - hw;
    // One unbroken path draws both boxes: along their common edge, up, back over the top, down the
    // whole left side, along the bottom and up to the common edge again. That edge is drawn once,
    // which relies on the title box ending where the group frame begins.
    port->MovePenAbs(t.left - hw, t.bottom - hw);
    port->DrawLineAbs(r, t.bottom - hw);
    port->DrawLineAbs(r, t.top - hw);
    port->DrawLineAbs(t.left - hw, t.top - hw);
    port->DrawLineAbs(g.left - hw, g.bottom - hw);
    port->DrawLineAbs(g.right - hw, g.bottom - hw);
    port->DrawLineAbs(g.right - hw, t.bottom - hw);
}

void AltGroupObject::DrawNonGraphicQD(CwPortBase*& port) const
{
    if (IsVisible())
        ZVTextObjectOf<ZVAltGroup>::DrawNonGraphicQD(port);
}

void AltGroupObject::DrawGraphicPS(PostScriptSink* sink) const
{
    if (!IsVisible() || sink == nullptr)
        return;
    sink->PSGSave();
    if (sink->NeedToUpdateDrawSettings(*this))
        sink->UpdateDrawSettings(*this);
    sink->PScolor(GetColor());
    const DocScale* scale = GetScale();
    // Without a scale the coordinates are rounded to whole numbers unconverted.
    auto toCur = [scale](const Rect& r) {
        const Rect n = NormalisedAltRect(r);
        if (scale != nullptr)
            return scale->InternToCurRect(n);
        return qk::RectTemplate<long>(std::lround(n.top), std::lround(n.left), std::lround(n.bottom),
                                      std::lround(n.right));
    };
    sink->PSRectPath(toCur(m_groupFrame));
    sink->Stroke();
    const Rect& t = m_textFrame;
    // A title wider than the frame keeps its own box. Otherwise the box is stretched to the
    // frame's right edge and down to its top, so that the two rectangles share a side without a
    // step.
    const Rect title = t.right > m_groupFrame.right ? Rect(t.top, t.left, t.bottom, t.right)
                                                    : Rect(t.top, t.left, m_groupFrame.top, m_groupFrame.right);
    sink->PSRectPath(toCur(title));
    sink->Stroke();
    sink->PSchar(kCarriageReturn);
    sink->PSGRestore();
}

void AltGroupObject::DrawNonGraphicPS(PostScriptSink* sink) const
{
    // The text goes out only to a sink that asks for non-graphic PostScript.
    if (IsVisible() && sink != nullptr && sink->IsNonGraphicPostScript())
        ZVTextObjectOf<ZVAltGroup>::DrawNonGraphicPS(sink);
}

void AltGroupObject::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(kAltGroupToolId, 0); }

std::unique_ptr<ZVXObject> AltGroupObject::WriteZVX(const ZvSelection&, std::int32_t&) const { return nullptr; }

// ---- undo ----

UndoResizeAltGroup::UndoResizeAltGroup(AltGroupObject* group, std::int32_t label)
    : UndoCommand(DocumentOf(group), label)
    , m_group(group)
    , m_textFrame(group->GetTextFrame())
    , m_groupFrame(group->GetGroupFrame())
    , m_titlePosition(group->GetPos())
{
}

// The present state is saved under the same label before the old one is put back, so performing
// the new record reverses this one; undo and redo are the same operation.
void UndoResizeAltGroup::Perform()
{
    m_group->UndoByObject(std::make_unique<UndoResizeAltGroup>(m_group, GetLabel()));
    {
        // Without this the title change would add a record beside the one just made.
        UndoDisabler noUndo(m_group);
        m_group->SetTitlePosition(m_titlePosition);
    }
    m_group->SetFrames(m_textFrame, m_groupFrame);
    m_group->ModifiedBounds();
}

// ---- free functions ----

void SetFrameRectSize(ZVText& text)
{
    // Texts that are not groups are passed over, so callers need not check the type first.
    if (auto* group = dynamic_cast<AltGroupObject*>(&text))
        group->SetFrameRectSize();
}

// Takes the largest height and ascent among the style runs that touch the first line. For the text
// AB, carriage return, C with runs starting at 0 and 3, the first run holds the return at index 2,
// so the second run is not counted. No runs at all give 0 for both.
void GetFirstLineMetrics(const ZVText& text, double& ascent, double& height)
{
    ascent = 0;
    height = 0;
    const std::vector<CaptionStyleElement>& runs = text.GetStyles();
    const std::string& s = text.GetText();
    for (auto run = runs.cbegin(); run != runs.cend(); ++run) {
        double h = 0;
        double a = 0;
        GetFontHeightAndAscent(text.GetScale(), run, h, a);
        height = std::max(height, h);
        ascent = std::max(ascent, a);
        // An empty text has its first run as its only measure.
        if (s.empty())
            break;
        // Run starts may be negative or lie beyond the text; both are clamped so that the search
        // stays within the string.
        const std::size_t from =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max<int>(run->start, 0)), 0, s.size());
        // A run ends where the next one starts, or at the end of the text, and never before its
        // own start.
        const std::size_t to = std::next(run) == runs.cend()
            ? s.size()
            : std::clamp<std::size_t>(static_cast<std::size_t>(std::max<int>(std::next(run)->start, 0)), from,
                                      s.size());
        // A failed search returns npos, the largest value, which is never below the end of the
        // run.
        if (s.find(kCarriageReturn, from) < to)
            break;
    }
}

// Replaces the frame by the upright box around its four mapped corners; the title rectangle is
// left as it is. A quarter turn with b = 1 and c = -1 takes a frame of 0 to 200 across and 0 to
// 100 down to -100 to 0 across and 0 to 200 down.
void TransformAltGroupBoxes(const qk::MatrixTemplate2D<double>& m, ZVObject::Rect*, ZVObject::Rect* frame)
{
    const Rect& f = *frame;
    const Point corners[] = {Apply(m, Point(f.left, f.top, 0)), Apply(m, Point(f.right, f.top, 0)),
                             Apply(m, Point(f.right, f.bottom, 0)), Apply(m, Point(f.left, f.bottom, 0))};
    Rect box(corners[0].y, corners[0].x, corners[0].y, corners[0].x);
    for (const Point& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.top = std::min(box.top, c.y);
        box.bottom = std::max(box.bottom, c.y);
    }
    *frame = box;
}

// ---- the parser ----

AltGroupParser::AltGroupParser(const ZVAltGroup* group) { status = Parse(group); }

// Takes one atom at a time from the content, gathers everything joined to it and removes that
// fragment, until no atom is left. A missing or differing valence ends the parse at once; reaching
// outside is remembered while the rest is still examined.
std::int16_t AltGroupParser::Parse(const ZVAltGroup* group)
{
    if (group == nullptr)
        return kNoGroup;
    ZVObjectSet<ZVObject*> content = group->GetContentSet();
    std::int16_t result = 0;
    Page* page = group->GetPage();
    std::unique_ptr<BracketAnalyzer> brackets;
    if (page != nullptr)
        brackets = std::make_unique<BracketAnalyzer>(page->AllObjects());
    // Fragments are measured against the frame grown by the line width, so one that touches the
    // line is still inside.
    const Rect bounds = GrownAltFrame(group->GetGroupFrame(), group->GetPropLineWid());
    while (!content.empty()) {
        ZVAtom* atom = nullptr;
        for (ZVObject* object : content)
            if ((atom = dynamic_cast<ZVAtom*>(object)) != nullptr)
                break;
        // What remains without an atom, such as loose graphics, belongs to no fragment and does
        // not affect the result.
        if (atom == nullptr)
            break;
        ZVObjectSet<ZVObject*> fragment;
        atom->GetObjectsInSameGroup(&fragment, true);
        fragment.insert(atom);
        if (brackets)
            fragment.Union(brackets->GetEnclosingBracketsAndCharges(fragment));
        bool outside = false;
        // A connected object missing from the content shows that the fragment leaves the frame.
        for (ZVObject* object : fragment)
            if (content.count(object) == 0)
                outside = true;
        if (outside)
            result = kReachesOutside;
        // This must come before the test that continues the loop; otherwise the same atom would be
        // found again without end.
        content.Subtract(fragment);
        if (!IsWithinAltFrame(fragment.GetRect(), bounds)) {
            result = kReachesOutside;
            continue;
        }
        const std::int16_t v = ComputeValence(fragment);
        if (v == 0)
            return kNoAttachment;
        // Zero stands for no valence yet. A fragment with valence 0 has already ended the parse,
        // so the two meanings cannot clash.
        if (valence == 0)
            valence = v;
        else if (valence != v)
            return kValenceDiffers;
        try {
            fragments.push_back(std::make_unique<ZVObjectSet<ZVObject*>>(fragment));
        } catch (const std::bad_alloc&) {
            return kNoMemory;
        }
    }
    // If every fragment lay outside, nothing was stored and the answer is kNoMember, not
    // kReachesOutside.
    return fragments.empty() ? kNoMember : result;
}

// A nonzero answer from the filter stops the walk and is handed back.
std::int16_t AltGroupParser::ForEachFragment(FragmentFilter& filter)
{
    for (const auto& fragment : fragments)
        if (const std::int16_t r = filter(*fragment); r != 0)
            return r;
    return 0;
}

// Adds up the bond orders at the external connection atoms of the four accepted kinds. Two such
// atoms with bonds of order 1 and 2 give 3; a fragment without any gives 0.
std::int16_t AltGroupParser::ComputeValence(const ZVObjectSet<ZVObject*>& fragment)
{
    int sum = 0;
    for (ZVObject* object : fragment) {
        const auto* atom = dynamic_cast<const ZVAtom*>(object);
        if (atom == nullptr || atom->GetAtomType() != kAtomExternalConnection)
            continue;
        const std::int32_t kind = atom->GetExternalConnectionType();
        if (kind != kConnectionUnspecified && kind != kConnectionDiamond && kind != kConnectionStar &&
            kind != kConnectionWavy)
            continue;
        for (const ZVBond* bond : atom->GetBonds())
            sum += static_cast<std::int8_t>(bond->GetOrder());
    }
    return static_cast<std::int16_t>(sum);
}

// ---- alternative-group nodes ----

namespace {

// The name must match exactly. If several groups share it, the first in the cached order wins.
const ZVAltGroup* GroupNamed(const Page& page, const std::string& name)
{
    for (const ZVAltGroup* group : page.AllObjects().RefreshCachedAltGroups())
        if (!group->IsDeleted() && group->GetText() == name)
            return group;
    return nullptr;
}

void Mark(ZVAtom* atom, const ZVText* group)
{
    ZVAtom::QueryFields& fields = atom->QueryFieldsForEdit();
    // An unchanged mark stops here, so matching a whole page again does not invalidate atoms or
    // report chemistry changes without need.
    if (fields.altGroup == group)
        return;
    fields.altGroup = const_cast<ZVText*>(group);
    atom->Invalidate();
    atom->ChemistryChanged();
}

}  // namespace

void SetAltGroupNodeFlag(const ZVAtom* given)
{
    if (given == nullptr)
        return;
    auto* atom = const_cast<ZVAtom*>(given);
    const ZVText* label = atom->GetLabel();
    const Page* page = atom->GetPage();
    // An atom without a label or a page has its mark cleared, as has one whose label names no
    // group.
    Mark(atom, label != nullptr && page != nullptr ? GroupNamed(*page, label->GetText()) : nullptr);
}

void SetAltGroupNodeFlag(const ZVBond* bond)
{
    if (bond == nullptr)
        return;
    SetAltGroupNodeFlag(bond->GetAtom1());
    SetAltGroupNodeFlag(bond->GetAtom2());
}

void MarkAltGroupNodes(Page& page)
{
    // Each atom is matched afresh, which also clears marks left by a group that was renamed or
    // removed.
    for (ZVAtom* atom : page.AllObjects().RefreshCachedAtoms())
        SetAltGroupNodeFlag(atom);
}

void UpdateAltGroupNodes(const ZVText* text)
{
    if (text == nullptr)
        return;
    Page* page = text->GetPage();
    if (page == nullptr || page->AllObjects().RefreshCachedAltGroups().empty())
        return;
    // A changed group title can concern any atom on the page, a changed label just the atom that
    // owns it.
    if (text->IsAltGroup())
        MarkAltGroupNodes(*page);
    else if (auto* atom = dynamic_cast<ZVAtom*>(text->GetLabelAtom()))
        SetAltGroupNodeFlag(atom);
}
