// A picture on a page: made, copied, drawn on ports and into PostScript; its other forms for the
// exchange tree.

#include "ZVPictDesc.h"

#include "CwPict.h"
#include "CwPortBase.h"
#include "HandleUtilities.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "ZvServices.h"

#include "ZVXEmbeddedObject.h"
#include "compatCFBase.h"
#include "compatHandles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ZVPictDesc::ZVPictDesc(Page* page)
    : ZVPictLikeThing(page)
{
}

// Clones the CwPict, so each description owns its own; a source without a picture gives a copy
// without one.
ZVPictDesc::ZVPictDesc(const ZVPictDesc& other)
    : ZVPictLikeThing(other.GetPage())
    , m_picture(other.m_picture ? std::make_unique<CwPict>(*other.m_picture) : nullptr)
{
}

ZVPictDesc::~ZVPictDesc() = default;

// Takes ownership and destroys the picture held before; after a null, DrawNonGraphicQD draws
// nothing.
void ZVPictDesc::SetPicture(std::unique_ptr<CwPict> picture) { m_picture = std::move(picture); }

// Gives the upright box around the turned frame; m_internal itself stays unturned and m_angle is
// in degrees. A frame 100 wide and 40 high at 90 degrees has hw 50 and hh 20, so w becomes 20 and
// h 50: a box 40 wide and 100 high about the same centre.
ZVObject::Rect ZVPictDesc::GetBoundsWithoutTags() const
{
    const Rect& r = m_internal;
    if (m_angle == 0)
        return r;
    const double cx = (r.left + r.right) / 2;
    const double cy = (r.top + r.bottom) / 2;
    const double a = m_angle * std::numbers::pi / 180;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    const double hw = (r.right - r.left) / 2;
    const double hh = (r.bottom - r.top) / 2;
    const double w = hw * c + hh * s;
    const double h = hw * s + hh * c;
    return {cy - h, cx - w, cy + h, cx + w};
}

ZVObject::Point ZVPictDesc::GetPos() const
{
    const Rect b = GetBoundsWithoutTags();
    return Point(b.left, b.top, 0);
}

// Shifts the frame by the distance its turned box has to travel, since GetPos reports that box and
// not m_internal. With the box at x 30 and a wanted x of 0, both left and right move by -30. Size
// and angle stay, and z is ignored.
void ZVPictDesc::SetPos(const Point& position)
{
    const Point now = GetPos();
    const double dx = position.x - now.x;
    const double dy = position.y - now.y;
    m_internal = {m_internal.top + dy, m_internal.left + dx, m_internal.bottom + dy, m_internal.right + dx};
}

// Tests the upright box, edges included, so the empty corners beside a turned picture count as
// near too.
bool ZVPictDesc::Near(const Point& p) const
{
    const Rect b = GetBoundsWithoutTags();
    return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
}

bool ZVPictDesc::IsHitByTool(ToolID, const Point& point, bool, bool) const { return WillDraw() && Near(point); }

bool ZVPictDesc::CanRotate() const { return GetSelectedSet().Numbers().empty(); }

void ZVPictDesc::DrawNonGraphicQD(CwPortBase*& port) const
{
    if (!port || !IsVisible() || !m_picture)
        return;
    // The unturned frame goes to Draw along with the angle; passing GetBoundsWithoutTags here
    // would count the rotation twice. Without a scale the internal coordinates are used directly.
    const DocScale* scale = GetScale();
    const qk::RectTemplate<long> r = scale
        ? scale->InternToCurRect(m_internal)
        : qk::RectTemplate<long>(SaturateToLong(m_internal.top), SaturateToLong(m_internal.left),
                                 SaturateToLong(m_internal.bottom), SaturateToLong(m_internal.right));
    const qk::PointTemplate3D<long> c(SaturateToLong((m_internal.left + m_internal.right) / 2),
                                      SaturateToLong((m_internal.top + m_internal.bottom) / 2), 0);
    m_picture->Draw(port, r, c, m_angle);
}

void ZVPictDesc::DrawNonGraphicPS(PostScriptSink* sink) const
{
    if (!sink || !sink->IsNonGraphicPostScript())
        return;
    if (m_picture) {
        // The native form is written relative to the document origin: with the origin at x 100, a
        // left edge of 150 becomes 50. If DrawNativePS returns false, or there is no picture, the
        // base class draws instead.
        const DocScale* scale = GetScale();
        const double ox = scale ? scale->documentOrigin.x : 0;
        const double oy = scale ? scale->documentOrigin.y : 0;
        const Rect moved{m_internal.top - oy, m_internal.left - ox, m_internal.bottom - oy, m_internal.right - ox};
        if (m_picture->DrawNativePS(sink->AsPictureSink(), moved, m_angle))
            return;
    }
    ZVPictLikeThing::DrawNonGraphicPS(sink);
}

void AssignOtherFormats(const CwPict& picture, ZVXEmbeddedObject& object, std::int32_t)
{
    if (compat::Handle native = picture.GetNative()) {
        // The lock comes before the handle is dereferenced and lasts until the bytes are copied,
        // since an unlocked block could move and leave the pointer stale.
        StHandleLocker locked(native);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(*native);
        object.MacPICT.assign(bytes, bytes + compat::GetHandleSize(native));
    }
    if (compat::CFDataRef pdf = picture.GetPDF()) {
        const std::string_view bytes = compat::CFDataGetBytes(pdf);
        object.PDF.assign(bytes.begin(), bytes.end());
    }
}
