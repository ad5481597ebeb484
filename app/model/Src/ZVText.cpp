/*
 * Keeps a text's computed layout: position, bounds, line starts, character rectangles and raster
 * image. These can be changed through const methods, so layout can be refreshed on a const text.
 * OffsetLayout moves all the placed parts together, so they stay in step without a new layout.
 */
#include "ZVText.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZVRects.h"
#include "ZvFileTypeService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>

namespace {

void Offset(ZVObject::Rect& r, double dx, double dy)
{
    r.top += dy;
    r.bottom += dy;
    r.left += dx;
    r.right += dx;
}

}  // namespace

void ZVText::SetRawPosition(const Point& position) const
{
    if (!(position == m_position))
        m_position = position;
}

// Differences within 1e-10 count as equal, so rounding noise does not replace the stored bounds.
void ZVText::SetTextBounds(const Rect& bounds) const
{
    if (!RectsEqualWithin(bounds, m_bounds, 1e-10))
        m_bounds = bounds;
}

void ZVText::SetLineStarts(std::vector<std::uint16_t> starts) const
{
    // Drops only neighbouring repeats: 0, 5, 5, 9 becomes 0, 5, 9. The starts therefore have to
    // arrive in order.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    m_lineStarts = std::move(starts);
}

// A text with a label atom follows the label settings, any other text the caption settings;
// GetJustificationSetting splits the same way.
long ZVText::GetLineHeight() const
{
    return GetDrawSetting(GetLabelAtom() != nullptr ? kZVXProp_LabelLineHeight : kZVXProp_CaptionLineHeight).AsInt();
}

int ZVText::GetJustificationSetting() const
{
    return GetDrawSetting(GetLabelAtom() != nullptr ? kZVXProp_LabelJustification : kZVXProp_CaptionJustification)
        .AsInt();
}

bool ZVText::IsSelected() const { return GetPage() != nullptr && GetPage()->GetEditedText() == this; }

// True when some bond has an attachment number above 0 at the end that meets this label's atom;
// the number at the far end is not considered.
bool ZVText::IsMultiAttached() const
{
    const auto* atom = dynamic_cast<const ZVAtom*>(GetLabelAtom());
    if (atom == nullptr)
        return false;
    for (const ZVBond* bond : atom->GetBonds()) {
        if (bond->GetAtom1() == atom && bond->GetBeginAttachment() > 0)
            return true;
        if (bond->GetAtom2() == atom && bond->GetEndAttachment() > 0)
            return true;
    }
    return false;
}

bool ZVText::IsObjectTag() const { return dynamic_cast<const ZVObjectTag*>(this) != nullptr; }

const std::shared_ptr<RasterImage>& ZVText::UpdateRasterImage(const qk::RectTemplate<long>& pixels) const
{
    m_raster = RasterImage::SRecreateIfNeeded(m_raster, pixels);
    return m_raster;
}

void ZVText::OffsetLayout(double dx, double dy) const
{
    if (dx == 0 && dy == 0)
        return;
    SetRawPosition(Point(m_position.x + dx, m_position.y + dy, m_position.z));
    Rect bounds = m_bounds;
    Offset(bounds, dx, dy);
    SetTextBounds(bounds);
    for (Rect& r : m_charRects)
        Offset(r, dx, dy);
    for (Rect& r : m_lineCharRects)
        Offset(r, dx, dy);
    // The raster is kept and only its rectangle moves, since a pure shift does not change the
    // image.
    if (m_raster) {
        Rect internal = m_raster->GetInternalRect();
        Offset(internal, dx, dy);
        m_raster->SetInternalRect(internal);
    }
}
