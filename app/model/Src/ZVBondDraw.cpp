// Drawing a bond: its outline parts on a port or into PostScript, a quick line for a bond
// off screen that was never validated, and the rank marks of alternative-group attachments.

#include "ZVBond.h"

#include "AtomDraw.h"
#include "BondGeometry.h"
#include "CwDocument.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVAtom.h"
#include "ZvPreferenceService.h"

#include "ZVXDrawingSettings.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ZVObject::Point;

// A null atom counts as having no alternative group, so callers can pass either end unchecked.
bool DrawnAtomNamesAltGroup(const ZVAtom* atom)
{
    return atom != nullptr && atom->GetQueryFields().altGroup != nullptr;
}

bool ShowAttachRank() { return ZvServices::Preferences()->GetPrefBool("showAttachRank"); }

bool IsHollowWedge(const ZVBond& bond)
{
    // The order is tested too, because on a double bond the same numbers would be flags.
    return bond.GetOrder() == 1 && (bond.GetType() == 10 || bond.GetType() == 11);
}

bool IsSolidWedge(const ZVBond& bond) { return bond.GetOrder() == 1 && (bond.GetType() == 7 || bond.GetType() == 8); }

double ScaleFactor(const ZVObject& object)
{
    // Without a document scale the screen scale stands in, so callers always get a factor.
    const DocScale* scale = object.GetScale();
    return scale ? scale->scale : kScreenScale;
}

// An invalid bond is validated for drawing only where the window shows it.
void ValidateWhereShown(const ZVBond& bond)
{
    if (bond.IsValid())
        return;
    // A bond without a page, document or scale cannot be placed in the window and stays as it is.
    const Page* page = bond.GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    if (!document)
        return;
    // The bond's own bounds would validate it: the atoms' span, grown by the bold width, stands in.
    const ZVObject::Point p = bond.GetAtom1()->GetPos();
    const ZVObject::Point q = bond.GetAtom2()->GetPos();
    const double grow = bond.GetPropBoldWid();
    const qk::RectTemplate<double> span{std::min(p.y, q.y) - grow, std::min(p.x, q.x) - grow, std::max(p.y, q.y) + grow,
                                        std::max(p.x, q.x) + grow};
    const DocScale* scale = bond.GetScale();
    if (!scale)
        return;
    const qk::RectTemplate<long> b = scale->InternToCurRect(span);
    const qk::RectTemplate<long> area = document->GetContentArea();
    // The comparison is strict, so a span that only touches the window does not count: one ending
    // at 100 beside an area starting at 100 stays invalid.
    if (std::max(b.left, area.left) < std::min(b.right, area.right) &&
        std::max(b.top, area.top) < std::min(b.bottom, area.bottom))
        bond.Validate();
}

// Repeats the first point at the end, so that framing or stroking also draws the last side. An
// empty list stays empty.
std::vector<Point> Closed(const std::vector<Point>& points)
{
    std::vector<Point> closed = points;
    if (!closed.empty())
        closed.push_back(closed.front());
    return closed;
}

}  // namespace

bool ZVBond::DrawWithNonGraphic() const
{
    if (!WillDraw())
        return false;
    // Rank marks at either end need the non-graphic pass even if the base class would not ask for
    // it.
    if ((DrawnAtomNamesAltGroup(m_begin) || DrawnAtomNamesAltGroup(m_end)) && ShowAttachRank())
        return true;
    return ZVObject::DrawWithNonGraphic();
}

void ZVBond::DrawGraphicQD(CwPortBase*& port) const
{
    if (!port || !WillDraw() || !m_begin || !m_end)
        return;
    // Comes before the validity test below, so a bond inside the window gets its real outline and
    // one outside can take the quick line.
    ValidateWhereShown(*this);
    // The marks are drawn first, so the bond itself lies on top of them.
    for (const ZVAtom* atom : {m_begin, m_end})
        if (DrawnAtomNamesAltGroup(atom))
            DrawBondRankGraphicQD(port, atom);
    const Page* page = GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    if (gAlwaysDraw || IsValid() || (document && document->IsViewOnly())) {
        if (m_begin->GetPos() == m_end->GetPos())
            return;
        // Needed for the cases let in by gAlwaysDraw or a view-only document, where the bond may
        // still be invalid.
        Validate();
        port->ChoosePenColor(GetColor(), IsHighlighted());
        DrawBondPoly(port);
        return;
    }
    // Off screen and never validated: one line of the bond's width stands in.
    port->ResetPenState();
    const double s = ScaleFactor(*this);
    // Turns the line width into pixels; a scale of 0 would divide by zero, so the width is then
    // taken as it is.
    const double width = s != 0 ? GetPropLineWid() / s : GetPropLineWid();
    // Rounds halves away from zero: 2.5 gives 3 and 0.4 gives 0.
    const double pixels = std::trunc(width >= 0 ? width + 0.5 : width - 0.5);
    // The result is held between 1 and 65535 before the conversion to unsigned, so a width of 0
    // still draws one pixel and a value that is not finite counts as 1.
    port->SetPenSize(static_cast<unsigned>(std::clamp(std::isfinite(pixels) ? pixels : 1.0, 1.0, 65535.0)));
    port->ChoosePenColor(GetColor(), IsHighlighted());
    const Point a = m_begin->GetPos();
    const Point b = m_end->GetPos();
    port->MovePenAbs(a.x, a.y);
    port->DrawLineAbs(b.x, b.y);
}

// Draws each part in one of three ways: a thin part as a line, a curved one as a stroked path, the
// rest as polygons. The parts must be up to date, so callers validate first; with none there is
// nothing to draw.
void ZVBond::DrawBondPoly(CwPortBase*& port) const
{
    if (!port || m_parts.empty())
        return;
    // Several parts are bracketed by comments 140 and 141, so both must depend on this same flag.
    const bool grouped = m_parts.size() > 1;
    if (grouped)
        port->InsertPictureComment(140, 0, nullptr);
    // The port is scaled, so the threshold stays in document units.
    const double m = 1.5 * ScaleFactor(*this);
    const double lineWidth = GetPropLineWid();
    // The first part of a dative bond and all parts of a wavy one are never reduced to a plain
    // line, however thin they are.
    const bool dative = m_order == 1 && (m_type == 12 || m_type == 13);
    const bool wavy = m_order == 1 && m_type == 9;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const BondPart& part = m_parts[i];
        const Point& a = part.start;
        const Point& b = part.end;
        // With a scale of 1 the limit is 1.5: a part 1 wide is drawn as a line with round ends,
        // one 2 wide as a polygon.
        if (part.width < m && !(dative && i == 0) && !wavy) {
            PenStateRestore pen(port);
            MyPenSize(port, part.width, a.x - b.x, a.y - b.y);
            port->UseRoundLineEnds(true);
            port->MovePenAbs(b.x, b.y);
            port->DrawLineAbs(a.x, a.y);
        } else if (part.curve != 0) {
            // The curve is stroked with the bond's line width as one Bezier path.
            PenStateRestore pen(port);
            MyPenSize(port, lineWidth, 0, 0);
            port->DrawBeziersAbs(part.points, false);
        } else {
            const CwPoly poly(Closed(part.points), GetScale());
            // A hollow wedge is only framed; the jump keeps it from being filled below.
            if (IsHollowWedge(*this)) {
                MyPenSize(port, lineWidth, 0, 0);
                poly.Frame(port);
                continue;
            }
            MyPenSize(port, lineWidth, a.x - b.x, a.y - b.y);
            // While a picture is being defined, any painted part gets the hairline; otherwise only
            // a solid wedge whose line width is below m does. At scale 1, m is 1.5, so a width of
            // 1 gets it and 2 does not. A part of no length has no direction to inset along.
            if ((port->IsPictureBeingDefined() || (IsSolidWedge(*this) && m > lineWidth)) && !(a == b)) {
                // A very thin wedge still shows as a hairline.
                Point p1;
                Point p2;
                InsetPoints(a.x, a.y, b.x, b.y, &p1, &p2, m);
                port->SetPenSize(1);
                port->MovePenAbs(p1.x, p1.y);
                port->DrawLineAbs(p2.x, p2.y);
            }
            poly.Paint(port);
        }
    }
    if (grouped)
        port->InsertPictureComment(141, 0, nullptr);
}

void ZVBond::DrawNonGraphicQD(CwPortBase*& port) const
{
    if (!WillDraw())
        return;
    ValidateWhereShown(*this);
    // The null sink sends the numbers to the port; DrawNonGraphicPS() makes the same call the
    // other way round.
    DrawRankNumbers(this, port, nullptr);
    ZVObject::DrawNonGraphicQD(port);
}

void ZVBond::DrawGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !WillDraw())
        return;
    Validate();
    // If validating did not succeed there is no outline to trust, so neither marks nor parts are
    // written.
    if (!IsValid())
        return;
    for (const ZVAtom* atom : {m_begin, m_end})
        if (DrawnAtomNamesAltGroup(atom))
            DrawBondRankGraphicPS(sink, atom, this);
    for (const BondPart& part : m_parts) {
        // Each part is saved and restored by itself, so colour and drawing settings do not carry
        // over to the next.
        sink->PSGSave();
        if (sink->NeedToUpdateDrawSettings(*this))
            sink->UpdateDrawSettings(*this);
        sink->PScolor(GetColor());
        if (part.curve != 0) {
            // Curves go out as their Bezier path, stroked.
            sink->PSpoly(GetScale(), part.points, false);
            sink->Stroke();
        } else {
            // Unlike on a port, thin parts are not replaced by lines here: each outline goes out
            // closed, filled for a solid part and stroked for a hollow wedge.
            sink->PSpoly(GetScale(), Closed(part.points), true);
            if (IsHollowWedge(*this))
                sink->Stroke();
            else
                sink->Fill();
        }
        sink->PSGRestore();
    }
}

void ZVBond::DrawNonGraphicPS(PostScriptSink* sink) const
{
    // Tags and numbers go out only when the sink takes non-graphic content as PostScript.
    if (!sink || !IsVisible() || !sink->IsNonGraphicPostScript())
        return;
    // Printed and exported bonds keep their query and stereo tags; only the rank numbers
    // depend on the preference.
    if (ShowAttachRank())
        DrawRankNumbers(this, nullptr, sink);
    ZVObject::DrawNonGraphicPS(sink);
}

void ZVBond::DrawBondRankGraphicQD(CwPortBase*& port, const ZVAtom* atom) const
{
    // Callers pick the atoms that have an alternative group; the preference is tested here.
    if (!ShowAttachRank())
        return;
    ZVAtom::DrawRankIndicatorGraphicQD(GetPage(), port, atom->CalcRankIndicator(), GetBondRankPoint(atom, this),
                                       atom->GetColor(), GetBondRank(atom, this), 0);
}

// Serves both outputs: callers pass a port or a sink and null for the other. Both ends are looked
// at, so one bond can carry two numbers.
void DrawRankNumbers(const ZVBond* bond, CwPortBase* port, PostScriptSink* sink)
{
    for (const ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
        if (DrawnAtomNamesAltGroup(atom))
            atom->DrawRankIndicatorNonGraphic(port, sink, GetBondRankPoint(atom, bond), atom->GetColor(),
                                              GetBondRank(atom, bond), 1);
}

// PostScript counterpart of DrawBondRankGraphicQD(), with the same size, point and colour, so that
// print matches screen.
void DrawBondRankGraphicPS(PostScriptSink* sink, const ZVAtom* atom, const ZVBond* bond)
{
    if (!ShowAttachRank())
        return;
    DrawRankIndicatorGraphicPS(atom->GetPage(), sink, atom->CalcRankIndicator(), GetBondRankPoint(atom, bond),
                               atom->GetColor(), GetBondRank(atom, bond), 0);
}

// Writes a diamond centred on c, outlined for invert 0 and filled for 1; other values write
// nothing. The rank is not used for the shape.
void DrawRankIndicatorGraphicPS(const Page* page, PostScriptSink* sink, double size, const Point& c,
                                const ZVColor& colour, int, int invert)
{
    if (!sink || !page || (invert != 0 && invert != 1))
        return;
    const double h = size / 2;
    // The first corner is repeated to close the path. Size 8 at (10, 20) gives (6, 20), (10, 16),
    // (14, 20), (10, 24) and (6, 20) again.
    const std::vector<Point> diamond{Point(c.x - h, c.y, c.z), Point(c.x, c.y - h, c.z), Point(c.x + h, c.y, c.z),
                                     Point(c.x, c.y + h, c.z), Point(c.x - h, c.y, c.z)};
    const double lineWidth = page->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    sink->PSGSave();
    sink->PScolor(colour);
    // Three quarters of the page's line width, capped at kScreenScale so that heavy page settings
    // do not thicken the mark.
    sink->PSnum(std::min(0.75 * lineWidth, kScreenScale));
    sink->PSpoly(page->GetScale(), diamond, true);
    if (invert == 0)
        sink->Stroke();
    else
        sink->Fill();
    sink->PSGRestore();
}
