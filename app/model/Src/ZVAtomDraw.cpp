// Drawing an atom: hydrogen dots and dashes, connection-point marks (diamonds and their rank
// numbers, stars, beads, wavy lines, residue marks), multi-centre markers, the label and tags, on
// ports and into PostScript.

#include "ZVAtom.h"

#include "AtomDraw.h"
#include "CMultiCenterNode.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVText.h"
#include "ZvArrowService.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

bool ShowAttachRank() { return ZvServices::Preferences()->GetPrefBool("showAttachRank"); }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, so shapes round alike on both sides of
// the origin.
double RoundAway(double value) { return std::trunc(value >= 0 ? value + 0.5 : value - 0.5); }

// An object without a document scale is treated as drawn at screen scale.
double ScaleFactor(const ZVObject& object)
{
    const DocScale* scale = object.GetScale();
    return scale ? scale->scale : kScreenScale;
}

// A scale of zero leaves the value as it is instead of dividing by it.
double Unscaled(double value, double scale) { return scale != 0 ? value / scale : value; }

using Point = ZVObject::Point;

// Kinds drawn as a diamond with the rank number in it: all but the star and the shaped kinds.
bool IsDiamondKind(std::int32_t kind)
{
    // A kind number outside the named range also ends up here, so the diamond is the fallback
    // mark.
    return kind != kConnectionStar && (kind < kConnectionPolymerBead || kind > kConnectionResidueLike);
}

// Relies on the polymer bead, wavy and residue kinds having consecutive values in the enumeration.
bool IsShapedKind(std::int32_t kind) { return kind >= kConnectionPolymerBead && kind <= kConnectionResidueLike; }

// Gives a new shape the atom's settings and position. Both axis ends are points on the page, not
// offsets from the atom.
template <class Shape>
std::unique_ptr<ZVObject> PlanarShape(std::unique_ptr<Shape> shape, const ZVAtom& atom, const Point& majorEnd,
                                      const Point& minorEnd)
{
    shape->SetDrawSettings(atom.GetOwnDrawSettings());
    shape->SetPos(atom.GetPos());
    shape->SetMajorAxisEnd(majorEnd);
    shape->SetMinorAxisEnd(minorEnd);
    return shape;
}

// The temporary shapes of a bead, wavy or residue connection point, on the atom's page with a
// copy of its settings, made while undo is suspended; they draw once and go. The inner frame of
// the hot-key residue mark is for the screen only.
std::vector<std::unique_ptr<ZVObject>> AttachmentShapes(const ZVAtom& atom, bool onScreen)
{
    std::vector<std::unique_ptr<ZVObject>> shapes;
    Page* page = atom.GetPage();
    const double r = atom.CalcRankIndicator();
    const Point p = atom.GetPos();
    const std::int32_t kind = atom.GetExternalConnectionType();
    if (kind == kConnectionPolymerBead) {
        std::unique_ptr<ZVGraphicEllipse> bead = ZvServices::Graphics()->MakeEllipse(page);
        bead->SetShaded(true);
        // Both axes reach r / 2 from the atom, which makes the ellipse a circle of diameter r.
        shapes.push_back(PlanarShape(std::move(bead), atom, Point(p.x - r / 2, p.y, 0), Point(p.x, p.y - r / 2, 0)));
    } else if (kind == kConnectionWavy) {
        // Across the first bond; without one (or with both atoms at one point) across a vertical
        // bond.
        Point u(0, 1, 0);
        if (!atom.GetBonds().empty())
            if (const ZVAtom* other = atom.GetBonds().front()->OtherAtom(&atom)) {
                const Point o = other->GetPos();
                const double length = std::hypot(p.x - o.x, p.y - o.y);
                // Two atoms at one point would give a division by zero, so the default direction
                // stays.
                if (length > 0)
                    u = Point((p.x - o.x) / length, (p.y - o.y) / length, 0);
            }
        std::unique_ptr<ZVArrow> wavy = ZvServices::Arrows()->MakeArrow(page);
        wavy->SetDrawSettings(atom.GetOwnDrawSettings());
        wavy->MakeWavy();
        wavy->SetDrawSetting(kZVXProp_BoldWidth, ZVVariant(wavy->GetPropBoldWid() / 2));
        // The line runs across u, reaching r to each side. A neighbour straight to the left gives
        // u = (1, 0) and ends at (p.x, p.y + r) and (p.x, p.y - r); the default u = (0, 1) gives a
        // horizontal line.
        wavy->SetHeadAndTail(Point(p.x - u.y * r, p.y + u.x * r, 0), Point(p.x + u.y * r, p.y - u.x * r, 0));
        shapes.push_back(std::move(wavy));
    } else if (IsShapedKind(kind)) {
        const auto residue = [&](double half, double sixth) {
            std::unique_ptr<ZVGraphicRectangle> mark = ZvServices::Graphics()->MakeRectangle(page);
            mark->SetFaded(true);
            // With r = 12 the outer mark has half = 3 and sixth = 2, so both ends lie 2 above the
            // atom, one 3 to the left and one 3 to the right.
            return PlanarShape(std::move(mark), atom, Point(p.x - half, p.y - sixth, 0),
                               Point(p.x + half, p.y - sixth, 0));
        };
        shapes.push_back(residue(r / 4, r / 6));
        const Document* document = DocumentOf(&atom);
        // The inner frame has half the outer size and marks the atom that hot keys act on, which
        // is of no use in printed output.
        if (onScreen && document && document->GetHotKeyObject() == &atom)
            shapes.push_back(residue(r / 8, r / 12));
    }
    return shapes;
}

// The star of a star connection point: a temporary text "*" in font 23 centred on the atom,
// drawn by `draw`. The text does not leave an unmodified document modified.
template <class Draw>
void DrawStar(const ZVAtom& atom, Draw draw)
{
    Document* document = DocumentOf(&atom);
    // Remembered first, because building the star may mark the document as modified even with undo
    // disabled.
    const bool wasModified = document && document->IsModified();
    {
        UndoDisabler noUndo(document);
        // Made without an atom, so the star never becomes this atom's label; it is destroyed at
        // the end of the block, before the modified flag is checked.
        std::unique_ptr<ZVText> star = ZvServices::TextObjects()->MakeLabelText(atom.GetPage(), nullptr);
        star->SetLabelDefaultsButNotAtom(atom);
        star->SetText("*", false);
        std::vector<CaptionStyleElement> styles = star->GetStyles();
        // Guarantees a first style element, without which front() would be undefined.
        if (styles.empty())
            styles.emplace_back();
        styles.front().font = 23;
        star->SetStyles(styles);
        const ZVObject::Rect bounds = star->GetBounds();
        const Point at = atom.GetPos();
        const Point pos = star->GetPos();
        // Moves the text by the distance between the centre of its bounds and the atom. Bounds
        // from 10 to 16 have their centre at 13, so for an atom at x = 20 the star moves 7 to the
        // right.
        star->SetPos(Point(pos.x + at.x - (bounds.left + bounds.right) / 2,
                           pos.y + at.y - (bounds.top + bounds.bottom) / 2, pos.z));
        draw(*star);
    }
    // Clears the flag only if it was clear before, so that real unsaved changes are kept.
    if (document && !wasModified && document->IsModified())
        document->SetModifiedFlag(false);
}

}  // namespace

// Tells whether the graphic pass has anything to do for this atom. A label alone does not count,
// as it belongs to the non-graphic pass.
bool ZVAtom::DrawWithGraphic() const
{
    if (!IsVisible() || !WillDraw())
        return false;
    return m_type == kAtomHydrogenDot || m_type == kAtomHydrogenDash || m_type == kAtomExternalConnection ||
        m_type == kAtomMultiCenter || IsMapNumberVisible();
}

bool ZVAtom::DrawWithNonGraphic() const
{
    if (!IsVisible() || !WillDraw())
        return false;
    if (m_type == kAtomExternalConnection) {
        // The number in a diamond appears only when the rank preference is on; the star is text
        // and is drawn in any case.
        if ((m_connection == kConnectionUnspecified || m_connection == kConnectionDiamond) && ShowAttachRank())
            return true;
        if (m_connection == kConnectionStar)
            return true;
    }
    return IsLabeled() || IsMapNumberVisible() || ZVObject::DrawWithNonGraphic();
}

// Picks the pen colour once and then draws the mark that belongs to the type; types without a mark
// fall through to the map number.
void ZVAtom::DrawGraphicQD(CwPortBase*& port) const
{
    if (!port || !IsVisible())
        return;
    const ZVColor colour = GetColor();
    port->ChoosePenColor(colour, IsHighlighted());
    switch (m_type) {
    case kAtomHydrogenDot:
        DrawHDot(port);
        break;
    case kAtomHydrogenDash:
        // The comments 140 and 141 enclose the bars and must stay paired around them.
        port->InsertPictureComment(140, 0, nullptr);
        DrawHDash(port);
        port->InsertPictureComment(141, 0, nullptr);
        break;
    case kAtomExternalConnection:
        DrawAttachGraphicQD(port);
        break;
    case kAtomMultiCenter:
        // The marker is drawn only while the node has no bonds.
        if (m_bonds.empty() && m_node)
            m_node->DrawMarker(port);
        break;
    default:
        break;
    }
    // Sets the port back to the foreground colour before the map number is drawn, so the atom's
    // colour does not carry over.
    if (colour.method != kColorMethodNone)
        port->SetForeColor(ZVColor(kColorMethodForeground));
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberGraphicQD(*this, port);
}

void ZVAtom::DrawHDot(CwPortBase*& port) const
{
    const double d = CalcHDot();
    const Point p = GetPos();
    // The edges are given as top, left, bottom, right. The extra 1 makes up for the far edges
    // being exclusive: d = 2 around 10 runs from 8 to 13, five pixels wide.
    port->PaintOval({p.y - d, p.x - d, p.y + d + 1, p.x + d + 1});
}

// Works in device pixels rather than document units, so that both bars come out equally thick at
// any zoom.
void ZVAtom::DrawHDash(CwPortBase*& port) const
{
    const DocScale* scale = GetScale();
    const double s = ScaleFactor(*this);
    const double d = CalcHDot();
    // Whole pixels: a hairline width still makes bars a pixel thick.
    const long w = static_cast<long>(std::max(1.0, RoundAway(Unscaled(GetPropLineWid(), s))));
    const Point p = GetPos();
    const long px = scale ? scale->InternToCurXCoord(p.x) : static_cast<long>(RoundAway(p.x));
    const long py = scale ? scale->InternToCurYCoord(p.y) : static_cast<long>(RoundAway(p.y));
    // A negative size puts the bars on the other side of the atom.
    const long sign = d < 0 ? -1 : 1;
    const long h = static_cast<long>(RoundAway(Unscaled(std::fabs(d), s)));
    // With py = 100, h = 4, w = 1 and a positive sign, the first bar starts at 105 and the second
    // at 109; each is 4 pixels long and starts 2 to the left of px.
    const long top = py - w / 2 + (h + w) * sign;
    const long left = px - (h + w) / 2;
    port->PaintRect(CwPortBase::LongRect{top, left, top + w, left + h});
    port->PaintRect(CwPortBase::LongRect{top + h * sign, left, top + h * sign + w, left + h});
}

void ZVAtom::DrawAttachGraphicQD(CwPortBase*& port) const
{
    if (IsDiamondKind(m_connection)) {
        DrawRankIndicatorGraphicQD(GetPage(), port, CalcHDot(), GetPos(), GetColor(), 0, 1);
        return;
    }
    // Lasts until the method returns, so it covers the making, the drawing and the destruction of
    // the temporary shapes.
    UndoDisabler noUndo(DocumentOf(this));
    for (const std::unique_ptr<ZVObject>& shape : AttachmentShapes(*this, true))
        shape->DrawGraphicQD(port);
}

// Draws a diamond whose full width and height are size, framed when invert is 0 and filled
// otherwise.
void ZVAtom::DrawRankIndicatorGraphicQD(const Page* page, CwPortBase* port, double size, const Point& c,
                                        const ZVColor& colour, int, int invert)
{
    if (!port)
        return;
    const double h = size / 2;
    // The fifth point repeats the first to close the outline.
    const CwPoly diamond({Point(c.x - h, c.y, c.z), Point(c.x, c.y - h, c.z), Point(c.x + h, c.y, c.z),
                          Point(c.x, c.y + h, c.z), Point(c.x - h, c.y, c.z)},
                         page ? page->GetScale() : nullptr);
    port->ChoosePenColor(colour, false);
    if (invert == 0) {
        const double lineWidth = page ? page->GetDrawSetting(kZVXProp_LineWidth).AsDouble() : 0;
        // The frame is three quarters of the page's line width but never above kScreenScale;
        // without a page the width is 0.
        MyPenSize(port, std::min(kScreenScale, 0.75 * lineWidth), 0, 1);
        diamond.Frame(port);
    } else {
        diamond.Paint(port);
    }
}

void ZVAtom::DrawNonGraphicQD(CwPortBase*& port) const
{
    // A connection point takes its own path, so a label it may carry is not drawn in this pass.
    if (m_type == kAtomExternalConnection)
        DrawAttachNonGraphicQD(port);
    else if (m_label)
        m_label->DrawNonGraphicQD(port);
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberNonGraphicQD(*this, port);
    ZVObject::DrawNonGraphicQD(port);
}

void ZVAtom::DrawAttachNonGraphicQD(CwPortBase*& port) const
{
    if (m_connection == kConnectionStar) {
        DrawStar(*this, [&port](const ZVText& star) { star.DrawNonGraphicQD(port); });
        return;
    }
    if (!IsDiamondKind(m_connection))
        return;
    // On the filled diamond the number shows in the background colour.
    DrawRankIndicatorNonGraphic(port, nullptr, GetPos(), GetColor(), GetAttachmentRank(), 0);
}

// Draws the rank number centred on the point, on a port, into PostScript, or on both, depending on
// which of the two pointers is given.
void ZVAtom::DrawRankIndicatorNonGraphic(CwPortBase* port, PostScriptSink* sink, const Point& c, const ZVColor& colour,
                                         int rank, int invert) const
{
    if (!ShowAttachRank())
        return;
    const short font = static_cast<short>(GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    // Three quarters of the label size, to fit the number into the diamond.
    const double size = 0.75 * GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    // The mask clears bits 0x20 and 0x40 of the face and keeps the rest.
    const auto face = static_cast<unsigned char>(GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F);
    const std::string text = std::to_string(rank);
    const double width = ZvServices::TextLayout()->GetTextWidth(font, size, face, text);
    const FontMetricValues metrics = ZvServices::TextLayout()->GetFontMetrics(font, size, face);
    // Text is placed by the left end of its baseline. A width of 6 and an ascent of 8 around (20,
    // 20) give (17, 24), which centres the digits both ways.
    const Point origin(c.x - width / 2, c.y + metrics.ascent / 2, 0);
    if (port) {
        // Puts the port's pen state back when the block ends.
        PenStateRestore pen(port);
        // The port needs the size in whole device units, while the PostScript branch below passes
        // it on unrounded.
        port->SetFont(font, RoundAway(Unscaled(size, ScaleFactor(*this))), face);
        ZvServices::View()->DrawRankIndicator(port, invert, colour, text, origin);
    }
    if (sink && sink->IsNonGraphicPostScript()) {
        // The sink's colour is remembered because the number changes it, and later output counts
        // on the earlier one. A remembered colour without a method is replaced by the foreground
        // colour at the end.
        const ZVColor remembered = sink->GetColor();
        sink->PSstrn(2);
        sink->PSchar(13);
        sink->PSnum(0);
        sink->PSpoint(GetScale(), origin);
        sink->PSstrn(28);
        sink->PSchar(13);
        sink->PScolor(colour);
        sink->PSTextStyle(font, size, face);
        sink->PSParenString(text);
        sink->PSstrn(30);
        sink->PSstrn(1);
        sink->PScolor(remembered.method == kColorMethodNone ? ZVColor(kColorMethodForeground) : remembered);
    }
}

// Writes the same marks as DrawGraphicQD into PostScript. Operands come before operators there, so
// position and size are written ahead of the string that uses them.
void ZVAtom::DrawGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !IsVisible())
        return;
    if (m_type == kAtomHydrogenDot || m_type == kAtomHydrogenDash || m_type == kAtomExternalConnection ||
        m_type == kAtomMultiCenter) {
        // Each way out below must write the matching restore, including the early return for the
        // multi-centre marker.
        sink->PSGSave();
        if (sink->NeedToUpdateDrawSettings(*this))
            sink->UpdateDrawSettings(*this);
        sink->PScolor(GetColor());
        sink->PSpoint(GetScale(), GetPos());
        if (m_type == kAtomMultiCenter && m_bonds.empty()) {
            const double lineWidth = GetPage() ? GetPage()->GetDrawSetting(kZVXProp_LineWidth).AsDouble() : 0;
            sink->PSnum(RoundAway(Unscaled(lineWidth, ScaleFactor(*this))));
            sink->PSstrn(44);
            // A variable node gets a second mark at the same place, with its size taken from the
            // line width.
            if (m_node && m_node->IsVariable()) {
                sink->PSpoint(GetScale(), GetPos());
                sink->PSnum(lineWidth);
                sink->PSstrn(5);
            }
            sink->PSGRestore();
            // Repeated here because the early return skips the same call at the end; the number is
            // drawn after the restore in both places.
            if (IsMapNumberVisible())
                ZvServices::Reactions()->DrawAtomMapNumberGraphicPS(*this, sink);
            return;
        }
        sink->PSnum(RoundAway(Unscaled(CalcHDot(), ScaleFactor(*this))));
        if (m_type == kAtomHydrogenDot) {
            sink->PSstrn(5);
        } else if (m_type == kAtomHydrogenDash) {
            sink->PSstrn(4);
        } else if (IsDiamondKind(m_connection)) {
            sink->PSnum(1);
            sink->PSchar(13);
            sink->PSstrn(2);
            sink->PSchar(13);
            sink->PSstrn(45);
            sink->PSchar(13);
            sink->PSstrn(1);
            sink->PSchar(13);
        } else if (m_type == kAtomExternalConnection && IsShapedKind(m_connection)) {
            UndoDisabler noUndo(DocumentOf(this));
            // Passing false leaves out the hot-key frame, which must not reach the printed page.
            for (const std::unique_ptr<ZVObject>& shape : AttachmentShapes(*this, false)) {
                // The residue mark takes the atom's colour even where its settings differ.
                if (m_connection > kConnectionWavy)
                    shape->SetColor(GetColor());
                shape->DrawGraphicPS(sink);
            }
        }
        sink->PSGRestore();
    }
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberGraphicPS(*this, sink);
}

// The label comes first, and the connection-point marks are written only for an atom without one.
void ZVAtom::DrawNonGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !IsVisible())
        return;
    if (m_label)
        m_label->DrawNonGraphicPS(sink);
    else if (m_type == kAtomExternalConnection && m_connection == kConnectionStar)
        DrawStar(*this, [sink](const ZVText& star) { star.DrawNonGraphicPS(sink); });
    else if (m_type == kAtomExternalConnection && IsDiamondKind(m_connection))
        DrawRankIndicatorNonGraphic(nullptr, sink, GetPos(), ZVColor(kColorMethodBackground), GetAttachmentRank(), 0);
    // The map number does not depend on the branches above and is added to whatever they wrote.
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberNonGraphicPS(*this, sink);
    ZVObject::DrawNonGraphicPS(sink);
}
