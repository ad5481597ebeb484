// Drawing an atom: hydrogen dots and dashes, attachment diamonds and their rank numbers, the
// label and tags, on ports and into PostScript.

#include "ZVAtom.h"

#include "AtomDraw.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvTextLayoutService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool ShowAttachRank() { return ZvServices::Preferences()->GetPrefBool("showAttachRank"); }

double RoundAway(double value) { return std::trunc(value >= 0 ? value + 0.5 : value - 0.5); }

double ScaleFactor(const ZVObject& object)
{
    const DocScale* scale = object.GetScale();
    return scale ? scale->scale : kScreenScale;
}

double Unscaled(double value, double scale) { return scale != 0 ? value / scale : value; }

bool IsDiamondKind(std::int32_t kind) { return kind < kConnectionPolymerBead || kind > kConnectionResidueLike; }

}  // namespace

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
        if ((m_connection == kConnectionUnspecified || m_connection == kConnectionDiamond) && ShowAttachRank())
            return true;
        if (m_connection == kConnectionStar)
            return true;
    }
    return IsLabeled() || IsMapNumberVisible() || ZVObject::DrawWithNonGraphic();
}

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
        port->InsertPictureComment(140, 0, nullptr);
        DrawHDash(port);
        port->InsertPictureComment(141, 0, nullptr);
        break;
    case kAtomExternalConnection:
        DrawAttachGraphicQD(port);
        break;
    default:
        break;
    }
    if (colour.method != kColorMethodNone)
        port->SetForeColor(ZVColor(kColorMethodForeground));
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberGraphicQD(*this, port);
}

void ZVAtom::DrawHDot(CwPortBase*& port) const
{
    const double d = CalcHDot();
    const Point p = GetPos();
    port->PaintOval({p.y - d, p.x - d, p.y + d + 1, p.x + d + 1});
}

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
    const long sign = d < 0 ? -1 : 1;
    const long h = static_cast<long>(RoundAway(Unscaled(std::fabs(d), s)));
    const long top = py - w / 2 + (h + w) * sign;
    const long left = px - (h + w) / 2;
    port->PaintRect(CwPortBase::LongRect{top, left, top + w, left + h});
    port->PaintRect(CwPortBase::LongRect{top + h * sign, left, top + h * sign + w, left + h});
}

void ZVAtom::DrawAttachGraphicQD(CwPortBase*& port) const
{
    if (!IsDiamondKind(m_connection))
        return;
    DrawRankIndicatorGraphicQD(GetPage(), port, CalcHDot(), GetPos(), GetColor(), 0, 1);
}

void ZVAtom::DrawRankIndicatorGraphicQD(const Page* page, CwPortBase* port, double size, const Point& c,
                                        const ZVColor& colour, int, int invert)
{
    if (!port)
        return;
    const double h = size / 2;
    const CwPoly diamond({Point(c.x - h, c.y, c.z), Point(c.x, c.y - h, c.z), Point(c.x + h, c.y, c.z),
                          Point(c.x, c.y + h, c.z), Point(c.x - h, c.y, c.z)},
                         page ? page->GetScale() : nullptr);
    port->ChoosePenColor(colour, false);
    if (invert == 0) {
        const double lineWidth = page ? page->GetDrawSetting(kZVXProp_LineWidth).AsDouble() : 0;
        MyPenSize(port, std::min(kScreenScale, 0.75 * lineWidth), 0, 1);
        diamond.Frame(port);
    } else {
        diamond.Paint(port);
    }
}

void ZVAtom::DrawNonGraphicQD(CwPortBase*& port) const
{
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
    if (!IsDiamondKind(m_connection) || m_connection == kConnectionStar)
        return;
    // On the filled diamond the number shows in the background colour.
    DrawRankIndicatorNonGraphic(port, nullptr, GetPos(), GetColor(), GetAttachmentRank(), 0);
}

void ZVAtom::DrawRankIndicatorNonGraphic(CwPortBase* port, PostScriptSink* sink, const Point& c, const ZVColor& colour,
                                         int rank, int invert) const
{
    if (!ShowAttachRank())
        return;
    const short font = static_cast<short>(GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    const double size = 0.75 * GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    const auto face = static_cast<unsigned char>(GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F);
    const std::string text = std::to_string(rank);
    const double width = ZvServices::TextLayout()->GetTextWidth(font, size, face, text);
    const FontMetricValues metrics = ZvServices::TextLayout()->GetFontMetrics(font, size, face);
    const Point origin(c.x - width / 2, c.y + metrics.ascent / 2, 0);
    if (port) {
        PenStateRestore pen(port);
        port->SetFont(font, RoundAway(Unscaled(size, ScaleFactor(*this))), face);
        ZvServices::View()->DrawRankIndicator(port, invert, colour, text, origin);
    }
    if (sink && sink->IsNonGraphicPostScript()) {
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

void ZVAtom::DrawGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !IsVisible())
        return;
    if (m_type == kAtomHydrogenDot || m_type == kAtomHydrogenDash || m_type == kAtomExternalConnection) {
        sink->PSGSave();
        if (sink->NeedToUpdateDrawSettings(*this))
            sink->UpdateDrawSettings(*this);
        sink->PScolor(GetColor());
        sink->PSpoint(GetScale(), GetPos());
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
        }
        sink->PSGRestore();
    }
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberGraphicPS(*this, sink);
}

void ZVAtom::DrawNonGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !IsVisible())
        return;
    if (m_label)
        m_label->DrawNonGraphicPS(sink);
    else if (m_type == kAtomExternalConnection && IsDiamondKind(m_connection) && m_connection != kConnectionStar)
        DrawRankIndicatorNonGraphic(nullptr, sink, GetPos(), ZVColor(kColorMethodBackground), GetAttachmentRank(), 0);
    if (IsMapNumberVisible())
        ZvServices::Reactions()->DrawAtomMapNumberNonGraphicPS(*this, sink);
    ZVObject::DrawNonGraphicPS(sink);
}
