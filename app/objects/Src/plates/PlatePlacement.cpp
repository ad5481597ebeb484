/*
 * Asks for a lane count in a modal dialog and puts a new TLC or GEP plate with that many lanes at
 * or near a given point. RunPlacePlateDialog picks the dialog class; the shared base class handles
 * the input and gets its plate from CreatePlate, which the two derived classes answer with
 * different page calls. On item 1 the count is saved as the next default, then PlacePlate sizes
 * and positions the plate against the visible part of the page and adjusts its lanes.
 * FindRectWithinPage is the fallback when a plate centred on the point would stick out.
 */
#include "PlatePlacement.h"

#include "Document.h"
#include "DocumentSheet.h"
#include "Page.h"
#include "PlateKinds.h"
#include "ResourceStrings.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

constexpr const char* kLanesPreference = "tlcLanesDefault";
constexpr int kMaxLanes = 25;
constexpr double kPlateHeight = 4000;

bool Within(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
        inner.bottom <= outer.bottom;
}

}  // namespace

// Tries the four rectangles that have the point as a corner, in the order below right, below left,
// above right, above left, and takes the first that fits. If none fits, out keeps the value the
// caller gave it, so it must hold a usable rectangle beforehand.
void FindRectWithinPage(Rect& out, const Rect& visible, int width, int height, const Point& point)
{
    const double w = width;
    const double h = height;
    const Rect candidates[] = {
        {point.y, point.x, point.y + h, point.x + w},
        {point.y, point.x - w, point.y + h, point.x},
        {point.y - h, point.x, point.y, point.x + w},
        {point.y - h, point.x - w, point.y, point.x},
    };
    for (const Rect& r : candidates) {
        if (std::fabs(r.right - r.left) <= 1e-10 || std::fabs(r.bottom - r.top) <= 1e-10)
            continue;
        if (Within(r, visible)) {
            out = r;
            return;
        }
    }
}

void PlacePlate(PlateCore& plate, int lanes, const Point& point, const Rect& visible)
{
    const Point border = plate.GetPlateBorder();
    // With 5 lanes, a minimum lane width of 10 and a border of (3, 4), this gives 5 * 10 + 2 * 5 =
    // 60.
    const double w = lanes * plate.GetMinimumLaneWidth() + 2 * std::hypot(border.x, border.y);
    // A visible height of 2000 gives a plate 500 high, one of 5000 gives 4000; the plate's own
    // minimum then raises the result if needed.
    double h = visible.bottom - visible.top < kPlateHeight ? (visible.bottom - visible.top) / 4 : kPlateHeight;
    h = std::max(h, plate.GetMinimumHeight());
    Rect e{point.y - h / 2, point.x - w / 2, point.y + h / 2, point.x + w / 2};
    if (!Within(e, visible))
        FindRectWithinPage(e, visible, static_cast<int>(w), static_cast<int>(h), point);
    ZVPlateBase& object = plate.Plate();
    object.SetPos({e.left, e.top, 0});
    plate.SetCorners({e.left, e.top, 0}, {e.right, e.top, 0}, {e.right, e.bottom, 0}, {e.left, e.bottom, 0});
    {
        // Lane changes made while filling the plate are kept out of undo; the scope ends before
        // the final size adjustment.
        UndoDisabler noUndo(&object);
        while (static_cast<int>(plate.Lanes().size()) > lanes)
            plate.RemoveLane(plate.Lanes().back());
        while (static_cast<int>(plate.Lanes().size()) < lanes)
            plate.AppendLane(1);
    }
    plate.ConstraintMinimumSize();
    object.ModifiedBounds();
}

PlacePlateDialog::PlacePlateDialog(Page* page, const Point& point)
    : CwModal(kPlacePlateDialogID)
    , m_page(page)
    , m_point(point)
    , m_lanes(ZvServices::Preferences()->GetPrefInteger(kLanesPreference))
{
    AssignInt(kPlacePlateLanesItem, &m_lanes);
    SetLimits(kPlacePlateLanesItem, 1, kMaxLanes);
}

bool PlacePlateDialog::IsInputCorrect(bool) { return !GetItemText(kPlacePlateLanesItem).empty(); }

void PlacePlateDialog::OnIdle() { Enable(1, IsInputCorrect(false)); }

void PlacePlateDialog::OnItemHit(int item)
{
    if (item != 1) {
        CwModal::OnItemHit(item);
        return;
    }
    GetAssigns();
    // The range is checked again on the value that is used, so the preference and PlacePlate get
    // only 1 to 25.
    if (m_lanes >= 1 && m_lanes <= kMaxLanes) {
        ZvServices::Preferences()->SetPrefInteger(kLanesPreference, m_lanes);
        Document* document = m_page->GetDocument();
        if (document)
            document->NewObjects().clear();
        m_plate = CreatePlate();
        if (m_plate && document) {
            Rect visible = m_page->GetScale()->CurToInternRect(document->GetDrawingPaneRect());
            const Rect page = m_page->GetPageInternRectInOwnCoords();
            visible.top = std::max(visible.top, page.top);
            visible.left = std::max(visible.left, page.left);
            // The outer max keeps the rectangle from turning inside out: if the pane shows nothing
            // of the page, the height or width becomes zero, not negative.
            visible.bottom = std::max(visible.top, std::min(visible.bottom, page.bottom));
            visible.right = std::max(visible.left, std::min(visible.right, page.right));
            PlacePlate(*m_plate, m_lanes, m_point, visible);
            ZvServices::View()->MaybeRepositionOffpageObjects(*document, ZvSpecificObject(&m_plate->Plate()), false,
                                                              false);
        }
    }
    // The base class gets the hit last, after the plate is in place.
    CwModal::OnItemHit(item);
}

PlaceTLCPlateDialog::PlaceTLCPlateDialog(Page* page, const Point& point)
    : PlacePlateDialog(page, point)
{
    SetTitle(Rsrc_GetString(108));
    ParamText(Rsrc_GetString(109), "", "", "");
}

PlateCore* PlaceTLCPlateDialog::CreatePlate() { return dynamic_cast<PlateCore*>(m_page->MakeZVTLCPlate(-1)); }

PlaceGEPPlateDialog::PlaceGEPPlateDialog(Page* page, const Point& point)
    : PlacePlateDialog(page, point)
{
    SetTitle("Insert Gel Electrophoresis Plate");
    ParamText("Enter the number of lanes present in this GEP plate:", "", "", "");
}

PlateCore* PlaceGEPPlateDialog::CreatePlate() { return dynamic_cast<PlateCore*>(m_page->MakeZVGEPPlate(-1)); }

void RunPlacePlateDialog(Page& page, const Point& point, bool gel)
{
    if (gel) {
        RunDialogForDocument(std::make_unique<PlaceGEPPlateDialog>(&page, point), page.GetDocument());
    } else {
        RunDialogForDocument(std::make_unique<PlaceTLCPlateDialog>(&page, point), page.GetDocument());
    }
}
