// Editing operations of a page as a whole: aligning a cell's contents, pasting text and spectra,
// the drop point, and what choosing or leaving a tool does to the page.

#include "Page.h"

#include "CwPortBase.h"
#include "Document.h"
#include "ZVAtom.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVRects.h"
#include "ZVSpectrum.h"
#include "ZVSpline.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvFileTypeService.h"
#include "ZvPlatformService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvTableService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// The first alignment code of each axis (left, centre, right; top, middle, bottom).
constexpr std::int32_t kEditAlignLeft = 176;
constexpr std::int32_t kEditAlignTop = 179;

// Pasted text as wide as the pane less this many pixels wraps there.
constexpr long kPasteWrapSlack = 10;

constexpr std::int32_t kReactionMappingTool = 13;
constexpr std::int32_t kEditSequenceTool = 38;
constexpr std::int32_t kMassSpectrumTool = 39;

// The preference under which a paste that makes nothing is answered with the alert sound.
constexpr int kPasteBeepsOnFailure = 4;

// The shift along one axis for an alignment step (0 the near edge, 1 the middle, 2 the far edge;
// others none) of objects spanning low..high within a page spanning pageLow..pageHigh.
double AlignmentShift(std::int32_t step, double inset, double pageLow, double pageHigh, double low, double high)
{
    switch (step) {
    case 0:
        return inset - low;
    case 1:
        return ((pageHigh - pageLow) - (high - low)) / 2 - low;
    case 2:
        return pageHigh - high - inset;
    default:
        return 0;
    }
}

bool IsNullEditRect(const qk::RectTemplate<double>& r)
{
    return std::fabs(r.top) < 1e-10 && std::fabs(r.left) < 1e-10 && std::fabs(r.bottom) < 1e-10 &&
        std::fabs(r.right) < 1e-10;
}

}  // namespace

void Page::AlignObjects()
{
    const double margin = m_containingTable != nullptr ? m_containingTable->GetPropClipMargin()
                                                       : GetDrawSetting(kZVXProp_MarginWidth).AsDouble();
    const double inset = 4 * margin;
    const Rect before = m_allObjects->GetObjectsRect();
    if (IsNullEditRect(before))
        return;
    const Rect page = GetPageInternRectInOwnCoords();
    const double dx =
        AlignmentShift(m_horizontalAlignment - kEditAlignLeft, inset, page.left, page.right, before.left, before.right);
    const double dy =
        AlignmentShift(m_verticalAlignment - kEditAlignTop, inset, page.top, page.bottom, before.top, before.bottom);
    if (dx == 0 && dy == 0)
        return;
    const ZVOrderedObjects objects = m_objects;
    for (ZVObject* object : objects) {
        const Point p = object->GetPos();
        object->SetPos(Point(p.x + dx, p.y + dy, p.z));
    }
    m_allObjects->InvalidateDocument();
    m_lassoed->InvalidateDocument();
    ModifiedRect(UnionRect(before, m_allObjects->GetObjectsRect()));
}

void Page::PasteText(const std::string& text, const std::vector<CaptionStyleElement>* styles, const Point& point)
{
    ZVText* caption = MakeZVTitle(nullptr, -1);
    if (caption == nullptr)
        return;
    const qk::RectTemplate<long> pane = m_document ? m_document->GetDrawingPaneRect() : qk::RectTemplate<long>{};
    const Rect paneUnits = m_scale->CurToInternRect(pane);
    ZvServices::TextObjects()->SetTitleDefaults(*caption, Point(paneUnits.left, paneUnits.top, 0));
    caption->SetLassoed(true);
    caption->SetWrapWidth(paneUnits.right - paneUnits.left);
    caption->SetText(text, true);
    if (styles != nullptr && !styles->empty())
        caption->SetStyles(*styles);

    caption->Validate();
    const Rect bounds = caption->GetBounds();
    const double w = bounds.right - bounds.left;
    const double h = bounds.bottom - bounds.top;
    const Rect page = GetPageInternRectInOwnCoords();
    const double left = std::min(page.right - w, std::max(page.left, point.x - w / 2));
    const double top = std::min(page.bottom - h, std::max(page.top, point.y - h / 2));
    const Point at = caption->GetPos();
    caption->SetPos(Point(at.x + (left - bounds.left), at.y + (top - bounds.top), at.z + point.z));

    const double scale = m_scale->scale != 0 ? m_scale->scale : 1.0;
    const long widthPixels = std::lround(w / scale);
    const long wrapPixels = (pane.right - pane.left) - kPasteWrapSlack;
    caption->SetWrapWidth(widthPixels >= wrapPixels ? wrapPixels * scale : 0.0);
    caption->Validate();
    caption->ModifiedBounds();
    ZvServices::TextObjects()->TryToConvertToAtom(*caption);
}

void Page::PasteSpectrum(Spectrum* spectrum, int preference)
{
    if (spectrum == nullptr)
        return;
    ZVSpectrum* object = MakeZVSpectrum(-1);
    if (object == nullptr) {
        if (preference == kPasteBeepsOnFailure)
            ZvServices::Platform()->PlayAlertSound();
        return;
    }
    ZvServices::Tables()->SetSpect(*object, spectrum);
    object->SetGroupWithUndo(nullptr);
    ZvServices::Tools()->CenterOnVisiblePage(*this, *object);
    object->ModifiedBounds();
}

qk::PointTemplate3D<double> Page::GetDropPoint() const
{
    qk::PointTemplate3D<long> pixel;
    if (const auto drop = ZvServices::FileTypes()->Drag_GetDropPoint()) {
        pixel = *drop;
    } else {
        const qk::RectTemplate<long> pane = m_document ? m_document->GetDrawingPaneRect() : qk::RectTemplate<long>{};
        pixel = qk::PointTemplate3D<long>((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2, 0);
    }
    return {m_scale->CurToInternXCoord(pixel.x), m_scale->CurToInternYCoord(pixel.y), 0};
}

void Page::EnterTool(ToolID tool)
{
    switch (static_cast<std::int32_t>(tool)) {
    case kMassSpectrumTool:
        for (ZVSpline* spline : m_splines)
            if (spline->IsMassFragmentation())
                if (ZVFragment* fragment = spline->GetFragment())
                    fragment->GetFragmentationAnalyzer(true);
        break;
    case kEditSequenceTool:
        ZvServices::TextObjects()->LoadNicknamesFromFolder(false);
        break;
    case kReactionMappingTool:
        ZvServices::Reactions()->EnterReactionTool(*this);
        break;
    default:
        break;
    }
}

void Page::ExitTool(ToolID tool)
{
    switch (static_cast<std::int32_t>(tool)) {
    case kMassSpectrumTool:
        if (CwPortBase* port = GetPort())
            port->InvalAll();
        break;
    case kReactionMappingTool:
        ZvServices::Reactions()->ExitReactionTool(*this);
        break;
    default:
        break;
    }
}

std::shared_ptr<ResizeTracker> Page::ResizeLasso(const Point& point)
{
    // No pending update may redraw the lasso while it is tracked.
    if (CwPortBase* port = GetPort())
        port->ValidateRect(port->GetRect());
    std::optional<Point> fixed;
    if (const ZVAtom* label = m_lassoed->OneLabel()) {
        fixed = label->GetPos();
    } else if (const ZVGraphic* orbital = m_lassoed->OneOrbital()) {
        fixed = orbital->GetPos();
    } else if (const ZVObjectSet<ZVAtom*>& atoms = m_lassoed->RefreshCachedAtoms(); atoms.size() == 1) {
        const ZVObject* one = m_lassoed->OneObject();
        if (one != nullptr && one == *atoms.begin() && one->CanScale())
            fixed = one->GetPos();
    }
    return ZvServices::Tools()->MakeResizeTracker(*this, point, fixed ? &*fixed : nullptr);
}

std::shared_ptr<DragTrackingHandler> Page::DragLasso(const qk::PointTemplate3D<long>& pixel, bool copy, int count)
{
    CwPortBase* port = GetPort();
    if (port == nullptr)
        return {};
    ZvServices::Tools()->GetMovingAtomSets(*m_lassoed);
    const Point point(m_scale->CurToInternXCoord(pixel.x), m_scale->CurToInternYCoord(pixel.y), 0);
    return port->GetDragTracker(this, point, copy && m_lassoed->CanCopy(), count, false);
}

std::shared_ptr<TextResizeTracker> TrackCaptionResizeRect(const qk::PointTemplate3D<long>& pixel, ZVText& caption)
{
    const DocScale* scale = caption.GetScale();
    const Point point = scale != nullptr
        ? Point(scale->CurToInternXCoord(pixel.x), scale->CurToInternYCoord(pixel.y), 0)
        : Point(static_cast<double>(pixel.x), static_cast<double>(pixel.y), 0);
    return ZvServices::Tools()->MakeTextResizeTracker(point, caption);
}
