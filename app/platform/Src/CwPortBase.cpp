/*
 * Supplies the platform-neutral half of a drawing port: colours, scale, rectangle conversion and
 * highlighting, expressed through operations that a concrete port provides. Colours are stored as
 * given, possibly as a reference to the port's defaults, and are resolved when read. Rectangles
 * are converted corner by corner through the point conversions. Preferences, page scale, fonts and
 * drag tracking come from the shared services, and the preferences must be available before a port
 * is constructed.
 */
#include "CwPortBase.h"

#include "PortGuards.h"
#include "ZvModelService.h"
#include "ZvPreferenceService.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"

#include <cstdlib>

namespace {

bool gUseOSDragAndDrop = true;

// A rectangle with zero width or height counts as empty; an inverted one, with right less than
// left, does not.
bool IsEmptyRect(const qk::RectTemplate<long>& r) { return r.right - r.left == 0 || r.bottom - r.top == 0; }

}  // namespace

void SetUseOSDragAndDrop(bool use) { gUseOSDragAndDrop = use; }

CwPortBase::CwPortBase()
    : m_antiAlias(ZvServices::Preferences()->GetPrefBool("displayAntialiased"))
{
}

CwPortBase::~CwPortBase() = default;

void CwPortBase::SetForeColor(const ZVColor& color) { m_fore = color; }

void CwPortBase::SetBackColor(const ZVColor& color) { m_back = color; }

bool CwPortBase::UseOSDragAndDrop() { return gUseOSDragAndDrop; }

std::shared_ptr<DragTrackingHandler> CwPortBase::GetDragTracker(Page* page, const DoublePoint& point, bool flag, int,
                                                                bool)
{
    // A null tracker is returned at once, with no lasso run. Otherwise the clip guard on the
    // page's port stays alive until RunDragLasso has returned.
    std::shared_ptr<DragTrackingHandler> tracker = ZvServices::Tools()->PrepareDragTracker(page, point, flag);
    if (!tracker)
        return tracker;
    CwPortBase* pagePort = page ? ZvServices::Model()->PagePort(*page) : nullptr;
    ClipRegionRestore keep(pagePort);
    ZvServices::Tools()->RunDragLasso(*tracker);
    return tracker;
}

std::shared_ptr<ICwScrollbar> CwPortBase::MakeScrollbar(CwScrollbarClient*, const LongRect&, long, long, long, bool)
{
    return {};
}

void CwPortBase::InvalAll() { InvalRect(GetRect()); }

void CwPortBase::InvalidateRects(const std::vector<LongRect>& rects)
{
    for (const LongRect& rect : rects)
        InvalRect(rect);
}

void CwPortBase::ClipAndHighlightPrimitives(const std::vector<GraphicPrimitive>& list, LongRect& clip, bool)
{
    if (list.empty())
        return;
    CwPortBase* self = this;
    ClipRegionRestore keep(self);
    // An empty clip means no extra clipping, not that nothing is highlighted.
    if (!IsEmptyRect(clip))
        SetClipRect(clip);
    HilightPrimitives(list);
}

void CwPortBase::ClearHighlightPrimitives()
{
    // The base highlights an empty list as nothing; a port with a highlight layer empties it by
    // overriding this as well (the primitive type is not complete here to make the empty list).
    FinalizePrimitives();
}

void CwPortBase::SetContrastingGrayColor(bool light) { SetForeColor(GetDefaultBGColor().ContrastGray(light)); }

// Sums the differences between the high bytes of the three channels. Greys 0x8080 and 0xA0A0
// differ by 32 in each channel, 96 in all, which is under 100, so the colour gives way to black or
// white, whichever is opposite to the lightness of against.
ZVColor CwPortBase::EnsureContrast(const ZVColor& color, const ZVColor& against)
{
    const auto diff = [](std::uint16_t a, std::uint16_t b) { return std::abs(int(a >> 8) - int(b >> 8)); };
    const int sum = diff(color.red, against.red) + diff(color.green, against.green) + diff(color.blue, against.blue);
    if (sum >= 100)
        return color;
    const bool light = Color_RGBToHSL(RGBColor{against.red, against.green, against.blue}).lightness > 0x8000;
    return light ? ZVColor(RGBColor{0, 0, 0}) : ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
}

void CwPortBase::SetFont(const FontMetricRec& record)
{
    short family = 0;
    double size = 0;
    unsigned char face = 0;
    ZvServices::TextLayout()->FontOfMetricRec(record, family, size, face);
    SetFont(family, size, face);
}

CwPortBase::ShortRect CwPortBase::CurToGlobalRect(const LongRect& rect)
{
    const ShortPoint topLeft = CurToGlobalPoint(LongPoint(rect.left, rect.top, 0));
    const ShortPoint bottomRight = CurToGlobalPoint(LongPoint(rect.right, rect.bottom, 0));
    return ShortRect(topLeft.y, topLeft.x, bottomRight.y, bottomRight.x);
}

CwPortBase::LongRect CwPortBase::GlobalToCurRect(const ShortRect& rect)
{
    const LongPoint topLeft = GlobalToCurPoint(ShortPoint(rect.left, rect.top, 0));
    const LongPoint bottomRight = GlobalToCurPoint(ShortPoint(rect.right, rect.bottom, 0));
    return LongRect(topLeft.y, topLeft.x, bottomRight.y, bottomRight.x);
}

// The scale of the page takes precedence over the port's own. The result may be null, and callers
// must then treat the port as unscaled.
const DocScale* CwPortBase::GetScale() const
{
    if (m_page) {
        if (const DocScale* pageScale = ZvServices::Model()->PageScale(*m_page))
            return pageScale;
    }
    return m_scale.get();
}

// Keeps a private copy, so the caller's object may die afterwards; null removes the scale.
void CwPortBase::SetScale(const DocScale* scale) { m_scale = scale ? std::make_unique<DocScale>(*scale) : nullptr; }

ZVColor CwPortBase::Resolve(const ZVColor& stored) const
{
    ZVColor out;
    switch (stored.method) {
    case kColorMethodForeground:
        out = GetDefaultFGColor();
        break;
    case kColorMethodBackground:
        out = GetDefaultBGColor();
        break;
    case kColorMethodRGB:
        out = stored;
        break;
    default:
        out = ZVColor(RGBColor{0, 0, 0});
        break;
    }
    // The stored method is put back over the resolved RGB values, so a caller can still tell a
    // reference to a default from a fixed colour.
    out.method = stored.method;
    return out;
}

ZVColor CwPortBase::GetForeColor() const { return Resolve(m_fore); }

ZVColor CwPortBase::GetBackColor() const { return Resolve(m_back); }

ZVColor CwPortBase::GetDefaultFGColor() const
{
    return m_defaultFG.method != kColorMethodNone ? m_defaultFG : ZVColor(RGBColor{0, 0, 0});
}

ZVColor CwPortBase::GetDefaultBGColor() const
{
    return m_defaultBG.method != kColorMethodNone ? m_defaultBG : ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
}

void CwPortBase::ChoosePenColor(const ZVColor& color, bool warning)
{
    SetForeColor(warning ? ZVColor(RGBColor{0xFFFF, 0, 0}) : color);
}

ZVColor CwPortBase::CalcBackgroundComplementColor() const
{
    const ZVColor bg = GetDefaultBGColor();
    const bool light = Color_RGBToHSL(RGBColor{bg.red, bg.green, bg.blue}).lightness > 0x8000;
    return light ? ZVColor(RGBColor{0, 0, 0}) : ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
}

// The foreground is fixed to black or white at this moment, while the background stays a reference
// and follows later changes of the default.
void CwPortBase::SetComplementColor()
{
    SetForeColor(CalcBackgroundComplementColor());
    SetBackColor(ZVColor(kColorMethodBackground));
}

std::shared_ptr<CwFontMeasurerBase> CwPortBase::MakeFontMeasurer()
{
    return ZvServices::TextLayout()->MakeFontMeasurer(GetFontFamily(), GetFontSize(), GetFontFace());
}
