#include "ZVTextDraw.h"

#include "CwPortBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "TitleDrawer.h"
#include "ZVAtom.h"
#include "ZVTextImpl.h"
#include "ZvFileTypeService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr short kCommentGroupBegin = 140;
constexpr short kCommentGroupEnd = 141;

bool Wider(const qk::RectTemplate<double>& r) { return r.right - r.left > 0; }

// A one-byte label of the same character, rotation and first run's font, face and size that is
// validated and has a bitmap.
const ZVText* SharableLabel(const ZVText& text, const TitleDrawer& drawer)
{
    const Page* page = text.GetPage();
    if (page == nullptr || text.GetStyles().empty())
        return nullptr;
    const CaptionStyleElement& run = text.GetStyles().front();
    for (const ZVAtom* atom : const_cast<Page*>(page)->Atoms()) {
        const ZVText* other = atom->GetLabel();
        if (other == nullptr || other == &text || other->GetText() != text.GetText() || !other->IsValid() ||
            other->GetRotation() != drawer.angle || other->GetStyles().empty() || !other->HasBits())
            continue;
        const CaptionStyleElement& o = other->GetStyles().front();
        if (o.font == run.font && o.face == run.face && o.size == run.size)
            return other;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ZVTextImpl> ZVTextImpl::SCreate(const ZVText* text) { return std::make_shared<ZVTextImplMac>(text); }

bool ZVTextImplMac::SavesBitmap(const std::shared_ptr<TitleDrawer>& drawer) { return drawer && drawer->drawViaBitmap; }

std::shared_ptr<RasterImage> ZVTextImplMac::GetRasterImage() const
{
    return m_text != nullptr ? m_text->GetRasterImage() : nullptr;
}

void ZVTextImplMac::DrawBitmap(CwPortBase* port, const qk::RectTemplate<double>&)
{
    const std::shared_ptr<RasterImage> raster = GetRasterImage();
    if (raster != nullptr)
        raster->DrawIntoPort(port, raster->GetRect(), raster->GetRect(), false);
}

void CreateTitleBitMap(const ZVText& text, TitleDrawer* drawer, CwPortBase*& port)
{
    const Page* page = text.GetPage();
    port->SetPage(page);
    const DocScale* scale = port->GetScale();
    if (scale == nullptr)
        return;
    const qk::RectTemplate<double> bounds = text.GetTextBounds();
    const double dx = bounds.left - scale->CurToInternXCoord(0);
    const double dy = bounds.top - scale->CurToInternYCoord(0);
    text.OffsetLayout(-dx, -dy);
    const qk::RectTemplate<long> pixels = scale->InternToCurRect(text.GetTextBounds());
    if (const std::shared_ptr<RasterImage> raster = text.UpdateRasterImage(pixels)) {
        const std::shared_ptr<CwPortBase> target = raster->GetPort();
        target->DoAntiAliasing(false);
        target->SetPage(page);
        // The runs keep their colours: the bitmap is what the screen shows.
        drawer->DrawTitleInPlace(target.get(), nullptr, false);
        target->FlushBuffer();
        raster->SetInternalRect(scale->CurToInternRect(pixels));
    }
    text.OffsetLayout(dx, dy);
}

void DrawTitle(const ZVText& text, CwPortBase*& port, bool validating, bool forceBitmap)
{
    if (port == nullptr || (validating && text.HasBits()))
        return;
    const std::string& bytes = text.GetText();
    const bool selected = text.IsSelected();
    if (!selected &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; })) {
        const TitleDrawer::Point p = text.GetPos();
        text.SetTextBounds(qk::RectTemplate<double>(p.y, p.x, p.y, p.x));
        return;
    }
    if (!text.GetImpl())
        text.SetImpl(ZVTextImpl::SCreate(&text));
    const bool canRotate = port->CanRotateText();
    const std::shared_ptr<TitleDrawer> drawer = TitleDrawer::SCreate(&text, canRotate);
    drawer->angle = static_cast<std::int16_t>(selected ? 0 : text.GetRotation());
    const bool label = text.GetLabelAtom() != nullptr;
    const bool B = validating || (!gAlwaysDraw && !MultiColored(port, text.GetStyles()));
    const DocScale* scale = text.GetScale();
    const double s = scale != nullptr ? scale->scale : kScreenScale;
    const bool zoomAtMost400 = s >= kScreenScale * 0.25;
    bool road = false;
    if (canRotate) {
        drawer->drawViaBitmap = forceBitmap || label || (B && !gAlwaysDraw && zoomAtMost400);
        road = drawer->drawViaBitmap;
    } else {
        road = B || drawer->angle != 0;
        drawer->drawViaBitmap = road && (label || (!gAlwaysDraw && zoomAtMost400) || drawer->angle != 0);
        drawer->layoutBeforeBitmap = gAlwaysDraw && drawer->angle != 0;
    }
    drawer->cosAngle = std::cos(drawer->angle * kDegreesToRadians);
    drawer->sinAngle = std::sin(drawer->angle * kDegreesToRadians);
    // Only labels, and turned texts on a port that cannot turn text, are drawn into bitmaps.
    const bool makesBitmap = road && (label || (!canRotate && drawer->angle != 0));

    const qk::RectTemplate<double> bounds = text.GetTextBounds();
    if (!gAlwaysDraw && !validating && makesBitmap && !text.HasBits() && Wider(bounds)) {
        if (scale != nullptr) {
            PenStateRestore restore(port);
            port->SetForeColor(ZVColor(RGBColor{0x8888, 0x8888, 0x8888}));
            port->PaintRect(scale->InternToCurRect(bounds));
        }
        return;
    }
    const bool hadBitmap = text.HasBits();
    if (!drawer->drawViaBitmap)
        text.DeleteTitleBitmap();
    const bool done = [&] {
        if (!makesBitmap)
            return false;
        if (label && bytes.size() == 1 && !text.HasBits())
            if (const ZVText* other = SharableLabel(text, *drawer)) {
                text.SetRawPosition(other->GetPos());
                text.SetTextBounds(other->GetTextBounds());
                text.SetRasterImage(RasterImage::SClone(other->GetRasterImage()));
                text.CharRects() = other->CharRects();
                text.LineCharRects() = other->LineCharRects();
                text.LineHeights() = other->LineHeights();
                text.SetLineStarts(other->GetLineStarts());
                const auto* atom = static_cast<const ZVAtom*>(text.GetLabelAtom());
                const auto* otherAtom = static_cast<const ZVAtom*>(other->GetLabelAtom());
                const TitleDrawer::Point d = atom->GetLabelPoint() - otherAtom->GetLabelPoint();
                text.OffsetLayout(d.x, d.y);
            }
        if (!text.HasBits())
            return false;
        if (!validating) {
            if (drawer->layoutBeforeBitmap) {
                drawer->CalcTitle();
                if (Wider(bounds))
                    text.SetTextBounds(bounds);
            }
            drawer->DrawTitleBitMap(port, text.GetRasterImage());
        }
        return true;
    }();
    if (!done) {
        port->SetPenSize(0);
        const bool output = gAlwaysDraw && !validating;
        if (output)
            port->InsertPictureComment(kCommentGroupBegin, 0, nullptr);
        drawer->CalcTitle();
        if (makesBitmap) {
            CreateTitleBitMap(text, drawer.get(), port);
            if (!text.GetText().empty() && text.HasBits() && !validating)
                drawer->DrawTitleBitMap(port, text.GetRasterImage());
        } else if (!validating) {
            drawer->DrawTitleInPlace(port, nullptr, false);
        }
        if (output)
            port->InsertPictureComment(kCommentGroupEnd, 0, nullptr);
    }
    if (!text.GetImpl()->SavesBitmap(drawer)) {
        text.DeleteTitleBitmap();
        text.GetImpl()->DrawBitmap(port, bounds);
        if (Wider(bounds))
            text.SetTextBounds(bounds);
    }
    if (makesBitmap && !hadBitmap && text.HasBits() && label)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom()))
            atom->InvalAlphaBonds();
    port->SetForeColor(ZVColor(kColorMethodForeground));
}

void DrawNonGraphicQD(const ZVText& text, CwPortBase*& port)
{
    if (!text.WillDraw())
        return;
    struct AlwaysDraw {
        bool saved = gAlwaysDraw;
        AlwaysDraw() { gAlwaysDraw = true; }
        ~AlwaysDraw() { gAlwaysDraw = saved; }
    } always;
    DrawTitle(text, port, false, false);
}

void DrawNonGraphicPS(const ZVText& text, PostScriptSink* sink)
{
    if (sink == nullptr || !text.WillDraw() || !sink->IsNonGraphicPostScript())
        return;
    text.Validate();
    if (!text.GetImpl())
        text.SetImpl(ZVTextImpl::SCreate(&text));
    const std::shared_ptr<TitleDrawer> drawer = TitleDrawer::SCreate(&text, text.GetImpl()->GetUseOSRotation());
    sink->PSGSave();
    const qk::RectTemplate<double> bounds = text.GetTextBounds();
    const TitleDrawer::Point position = text.GetPos();
    drawer->CalcTitle();
    if (Wider(bounds)) {
        text.SetTextBounds(bounds);
        text.SetRawPosition(position);
    }
    const DocScale* scale = text.GetScale();
    const TitleDrawer::Point at = text.GetPos();
    sink->PSnum(text.GetRotation());
    sink->PSpoint(scale, at);
    sink->PSstrn(28);
    sink->PSchar(13);
    sink->PScolor(text.GetStyles().empty() ? text.GetColor() : text.GetStyles().front().color);
    CwPortBase* port = text.GetPage() != nullptr ? text.GetPage()->GetPort() : nullptr;
    drawer->DrawTitleInPlace(port, sink, false);
    sink->PSGRestore();
}
