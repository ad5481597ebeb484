/*
 * Places a spectrum on a page as one object and leaves its drawing, hit testing and selection text
 * to the SXView created with it. A new spectrum or a new rectangle makes the view work out its
 * subwindows again. Sub-selected peaks change how the object behaves: while there are any,
 * recolouring and deleting are refused with an alert sound. WriteZVX and SpectrumFromZVX carry the
 * axes, labels and data points to and from a ZVXSpectrum.
 */
#include "ZVSpectrumObject.h"

#include "CurrentTool.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "SXView.h"
#include "Spectrum.h"
#include "SpectrumAssignment.h"
#include "ZVObjectTag.h"
#include "ZVXWriter.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"

#include "ZVXDrawingSettings.h"
#include "ZVXSpectrum.h"

#include <algorithm>

namespace {

constexpr ToolID kMassSpecTool = static_cast<ToolID>(39);

}  // namespace

ZVSpectrumObject::ZVSpectrumObject(Page* page)
    : ZVSpectrum(page)
    , m_view(std::make_unique<SXView>(this))
{
}

ZVSpectrumObject::~ZVSpectrumObject() = default;

// Takes ownership of the raw pointer; the caller must not delete it afterwards.
void ZVSpectrumObject::SetSpect(Spectrum* spectrum) { SetSpect(std::unique_ptr<Spectrum>(spectrum)); }

void ZVSpectrumObject::SetSpect(std::unique_ptr<Spectrum> spectrum)
{
    m_view->AddObject(std::move(spectrum));
    // The axis titles decide how much room the axes take.
    m_view->RecalculateSubwindowSizes();
}

const Spectrum* ZVSpectrumObject::GetSpect() const { return m_view->GetSpectrum(); }

std::string ZVSpectrumObject::GetSelectionString() const { return m_view->GetSelectionString(); }

// Judges the tag against the peak last hit, not the selected peaks. With no spectrum, or a hit
// index outside the peak list, nothing matches.
bool ZVSpectrumObject::IsMatchingTag(const ZVObjectTag& tag) const
{
    const Spectrum* spectrum = GetSpect();
    const int hit = GetSubIndexOfHit();
    if (!spectrum || hit < 0 || hit >= static_cast<int>(spectrum->GetPeaks().size()))
        return false;
    const SpectrumPeak& peak = spectrum->GetPeaks()[hit];
    // Two ranges overlap when each starts no later than the other ends. A pair may come in either
    // order, hence min and max: a peak from 10 to 20 matches the pair 25, 18, because 18 <= 20 and
    // 10 <= 25.
    for (const auto& [low, high] : ExtractTagPairs(TagValueText(tag)))
        if (peak.low <= std::max(low, high) && std::min(low, high) <= peak.high)
            return true;
    return false;
}

std::set<ZVObjectTag*> ZVSpectrumObject::GetSelectedSubobjectTags() const
{
    std::set<ZVObjectTag*> matching;
    // A tag qualifies if its name merely contains kSpectrumAssignTag, which is looser than the
    // exact comparison used by the assignment commands.
    for (ZVObjectTag* tag : GetTags())
        if (tag && tag->GetName().find(kSpectrumAssignTag) != std::string::npos && IsMatchingTag(*tag))
            matching.insert(tag);
    return matching;
}

void ZVSpectrumObject::SetInternalRect(const Rect& rect)
{
    m_internal = rect;
    m_view->RecalculateSubwindowSizes();
}

// Shifts all four edges by the same amounts, so the size is kept and the top left corner lands on
// the position. Going through SetInternalRect also updates the view's layout.
void ZVSpectrumObject::SetPos(const Point& position)
{
    const double dx = position.x - m_internal.left;
    const double dy = position.y - m_internal.top;
    SetInternalRect({m_internal.top + dy, m_internal.left + dx, m_internal.bottom + dy, m_internal.right + dx});
}

// Tests the rectangle alone, edges included; whether a peak lies under the point is left to
// GetSubObjectHit.
bool ZVSpectrumObject::Near(const Point& p) const
{
    return p.x >= m_internal.left && p.x <= m_internal.right && p.y >= m_internal.top && p.y <= m_internal.bottom;
}

int ZVSpectrumObject::GetSubObjectHit(const Point& point) const { return m_view->GetSubObjectHit(point); }

ZVObject::Rect ZVSpectrumObject::GetSubselectionBounds() const { return m_view->GetSubselectionBounds(); }

bool ZVSpectrumObject::WillTrack(const Point& point, int clicks, bool, bool, bool, bool) const
{
    // A press on a peak is not tracked here; only one that misses the peaks is.
    return clicks != 0 && GetSubObjectHit(point) < 0;
}

bool ZVSpectrumObject::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    return tool == kDeleteTool || tool == kSelectionTool || tool == kMassSpecTool;
}

bool ZVSpectrumObject::ValidSetting(ZVXDatumID id) const
{
    if (id == kZVXProp_BoldWidth || id == kZVXProp_LineWidth || id == kZVXProp_LabelStyleFont ||
        id == kZVXProp_LabelStyleSize || id == kZVXProp_LabelStyleFace)
        return true;
    // Colour is offered only for the object as a whole, in step with SetColor, which refuses while
    // peaks are selected.
    return id == kZVXProp_ForegroundColor && GetNumSubselected() == 0;
}

void ZVSpectrumObject::SetColor(const ZVColor& color)
{
    if (GetNumSubselected() > 0) {
        ZvServices::Platform()->PlayAlertSound();
        return;
    }
    ZVSpectrum::SetColor(color);
}

void ZVSpectrumObject::Delete()
{
    // Tested first, so that a second call on a deleted object returns without a sound.
    if (IsDeleted())
        return;
    if (GetNumSubselected() > 0) {
        ZvServices::Platform()->PlayAlertSound();
        return;
    }
    DeleteWithUndo();
}

void ZVSpectrumObject::OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const
{
    ZVSpectrum::OnHover(highlighter, a, b, c);
    if (GetSubIndexOfHit() >= 0)
        m_view->HighlightObject(highlighter);
}

void ZVSpectrumObject::DrawAssignmentFlag(const ObjectHighlighterBase& highlighter,
                                          const std::set<ZVObjectTag*>& tags) const
{
    m_view->DrawAssignmentFlag(highlighter, tags);
}

// With selected peaks, marks the four corners of each peak's bounds in place of the whole object's
// highlight.
void ZVSpectrumObject::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    if (GetNumSubselected() == 0) {
        ZVSpectrum::DrawLassoHighlight(highlighter);
        return;
    }
    for (int peak : GetSelectedSet().Numbers()) {
        const Rect r = m_view->GetSubselectionBounds(peak);
        for (const Point& corner : {Point(r.left, r.top, 0), Point(r.right, r.top, 0), Point(r.left, r.bottom, 0),
                                    Point(r.right, r.bottom, 0)})
            highlighter.DrawOneHitBox(corner, 0);
    }
}

// The four drawing methods below all end here. They differ in the target, port or PostScript sink,
// and in the mode, graphics or text, so each target is drawn in two passes.
void ZVSpectrumObject::DrawSpectrum(CwPortBase* port, PostScriptSink* sink, int mode) const
{
    if (IsVisible())
        m_view->Repaint(port, SubIndex(-1), sink, mode);
}

void ZVSpectrumObject::DrawGraphicQD(CwPortBase*& port) const
{
    if (port)
        DrawSpectrum(port, nullptr, kSXDrawGraphics);
}

void ZVSpectrumObject::DrawNonGraphicQD(CwPortBase*& port) const
{
    if (port)
        DrawSpectrum(port, nullptr, kSXDrawText);
}

void ZVSpectrumObject::DrawGraphicPS(PostScriptSink* sink) const
{
    // The sink is what counts for PostScript; the port may be null when the object has no page.
    if (sink)
        DrawSpectrum(GetPage() ? GetPage()->GetPort() : nullptr, sink, kSXDrawGraphics);
}

void ZVSpectrumObject::DrawNonGraphicPS(PostScriptSink* sink) const
{
    if (sink)
        DrawSpectrum(GetPage() ? GetPage()->GetPort() : nullptr, sink, kSXDrawText);
}

std::unique_ptr<ZVXObject> ZVSpectrumObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXSpectrum>(GetID());
    // A negative index is no place in the stacking order, so zOrder is then left unset.
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->boundingBox.Set(zvxwrite::FixedRect(GetBoundsWithoutTags()));
    if (const Spectrum* spectrum = GetSpect()) {
        node->Class = static_cast<ZVXSpectrumClass>(spectrum->TypeName());
        node->XSpacing = spectrum->GetStep();
        node->XLow = spectrum->GetFirstX();
        node->XType = static_cast<ZVXSpectrumXType>(spectrum->GetXUnits());
        node->YType = static_cast<ZVXSpectrumYType>(spectrum->GetYUnits());
        node->XAxisLabel = ZVXString(spectrum->GetXAxisLabel().value_or(std::string()));
        // The Y label is written only when the spectrum says its axis is labeled, while the X
        // label is written in any case, empty if there is none.
        if (spectrum->IsYAxisLabeled())
            node->YAxisLabel = ZVXString(spectrum->GetYAxisLabel().value_or(std::string()));
        node->DataPoints = spectrum->GetData();
    }
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

// Chooses the concrete class first, then fills it from the tree. Infrared and Raman share
// SpectrumIR, and an unknown class becomes SpectrumGeneric, so the result is never null.
std::unique_ptr<Spectrum> SpectrumFromZVX(const ZVXSpectrum& tree)
{
    std::unique_ptr<Spectrum> spectrum;
    switch (tree.Class) {
    case kZVXSpectrumClass_Infrared:
    case kZVXSpectrumClass_Raman:
        spectrum = std::make_unique<SpectrumIR>();
        break;
    case kZVXSpectrumClass_UVVis:
        spectrum = std::make_unique<SpectrumUVVis>();
        break;
    case kZVXSpectrumClass_MassSpectrum:
        spectrum = std::make_unique<SpectrumMS>();
        break;
    case kZVXSpectrumClass_NMR:
        spectrum = std::make_unique<SpectrumNMR>();
        break;
    default:
        spectrum = std::make_unique<SpectrumGeneric>();
        break;
    }
    spectrum->SetStep(tree.XSpacing);
    spectrum->SetFirstX(tree.XLow);
    spectrum->SetXUnits(tree.XType);
    spectrum->SetYUnits(tree.YType);
    // An empty list leaves the data as the new spectrum was constructed.
    if (!tree.DataPoints.empty())
        spectrum->SetData(tree.DataPoints);
    spectrum->SetXAxisLabel(tree.XAxisLabel.Text());
    spectrum->SetYAxisLabel(tree.YAxisLabel.Text());
    return spectrum;
}
