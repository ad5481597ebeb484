#include "HoverCursor.h"

#include "Cursors.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kSelectionTool = 6;
constexpr std::int32_t kTextTool = 11;

bool InRect(const qk::RectTemplate<long>& r, long x, long y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool OnPage(const qk::RectTemplate<double>& r, const qk::PointTemplate3D<double>& q)
{
    constexpr double slack = 1e-10;
    return q.x >= r.left - slack && q.x <= r.right + slack && q.y >= r.top - slack && q.y <= r.bottom + slack;
}

// Tools whose hovered object follows its hit sub-object.
bool HoverFollowsSubObject(std::int32_t tool)
{
    return tool == 1 || tool == 3 || tool == 4 || tool == 6 || tool == 7 || (tool >= 21 && tool <= 29) || tool == 40;
}

}  // namespace

std::optional<std::int16_t> ResizeHandleCursor(int resizing, bool option)
{
    switch (resizing) {
    case 2:
        return 134;
    case 3:
        if (option)
            return 136;
        return std::nullopt;
    case 101:
    case 105:
        return 314;
    case 102:
    case 106:
        return kResizeLeftRightCursor;
    case 103:
    case 107:
        return 313;
    case 104:
    case 108:
        return kResizeUpDownCursor;
    default:
        return std::nullopt;
    }
}

std::int16_t LassoedObjectCursor(int subType, bool shift, bool option)
{
    if (shift && subType != 2)
        return kArrowCursor;
    if (subType == 2)
        return 321;
    return option ? 129 : kOpenHandCursor;
}

void UpdateObjectHit(Document& document, ZVObject* object, bool shift, bool option)
{
    Page* page = object && object->GetPage() ? object->GetPage() : document.GetMainPage();
    if (!page)
        return;
    std::unique_ptr<ObjectHighlighterBase> highlighter;
    const auto highlight = [&]() -> ObjectHighlighterBase& {
        if (!highlighter)
            highlighter = ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *page,
                                                               document.GetMainPage()->GetPort(), nullptr);
        return *highlighter;
    };
    if (object)
        if (ZVGroupLikeThing* group = object->GetIntegralGroup())
            object = group;
    ZVObject* hovered = document.GetObjectHit();
    if (object && hovered == object && document.GetObjectHitSubIndex() == object->GetSubIndexOfHit()) {
        return;  // the same object and part: its highlight stays, nothing is redrawn
    }
    if (hovered) {
        const SubIndex current = hovered->GetSubIndexesOfHit();
        hovered->SetSubIndexOfHit(SubIndex(document.GetObjectHitSubIndex()));
        hovered->OnExit(highlight(), false, false, false);
        hovered->SetSubIndexOfHit(current);
        document.SetObjectHit(nullptr, -1);
    }
    if (object) {
        if (CwPortBase* port = document.GetPort())
            port->SetPage(object->GetPage());
        object->OnEnter(highlight(), shift, option, false);
        document.SetObjectHit(object, object->GetSubIndexOfHit());
    }
}

void DocWindow_AdjustCursor(Document& document, const qk::PointTemplate3D<short>& point, bool shift, bool option, bool,
                            bool)
{
    const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
    const bool inPane = InRect(pane, point.x, point.y);
    if (!inPane)
        UpdateObjectHit(document, nullptr, false, false);
    Page* page = document.GetMainPage();
    if (!page || !page->GetScale())
        return;
    const DocScale& scale = *page->GetScale();
    const qk::PointTemplate3D<double> q{scale.CurToInternXCoord(point.x), scale.CurToInternYCoord(point.y), 0};
    if (document.IsViewOnly()) {
        Cursor_ArrowCursor();
        return;
    }
    std::int16_t c = kArrowCursor;
    ZVObject* h = nullptr;
    const bool inContent = InRect(document.GetContentArea(), point.x, point.y);
    const bool usable = inContent && inPane && OnPage(page->GetPageInternRectInOwnCoords(), q);
    const int tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance");
    auto& tools = ZvServices::Tools().Get();
    const std::int32_t tool = usable ? tools.GetCurrentTool() : 0;
    const auto toolID = static_cast<ToolID>(tool);
    bool decided = !usable;
    if (!decided && document.ShowXHair()) {
        const qk::PointTemplate3D<double>& x = document.GetXHairPoint();
        if (std::abs(point.x - scale.InternToCurXCoord(x.x)) < tolerance &&
            std::abs(point.y - scale.InternToCurYCoord(x.y)) < tolerance)
            decided = true;  // the cross-hair's centre: the arrow whatever the tool
    }
    if (!decided && tool != kSelectionTool) {
        h = page->FindObjectForTool(q, toolID, shift, option);
        if (h && !h->GetIntegralGroup())
            h->SetSubIndexOfHit(SubIndex(h->GetSubObjectHit(q)));
        const std::int16_t subType = tools.GetCurrentToolSubType();
        if (tool == kTextTool && subType != 0) {
            c = static_cast<std::int16_t>(kFirstElementCursor + subType);
        } else if (h) {
            h->UpdateCursor(c, toolID, q, shift, option);
            if (h->GetSubIndexOfHit() < 0 && !h->GetIntegralGroup() && !h->IsHitByTool(toolID, q, shift, option))
                h = nullptr;
        }
    } else if (!decided) {
        const qk::PointTemplate3D<long> pixel{point.x, point.y, 0};
        const std::int16_t subType = tools.GetCurrentToolSubType();
        if (const auto handle = ResizeHandleCursor(tools.Resizing(*page, pixel), option)) {
            c = *handle;
        } else {
            h = page->FindObject(q, nullptr);
            const ZvLassoedOnly& lasso = page->LassoedOnly();
            if (h) {
                h->SetSubIndexOfHit(SubIndex(h->GetSubObjectHit(q)));
                if (h->GetSelectedSet().IsAll()) {
                    c = LassoedObjectCursor(subType, shift, option);
                    if (c != kArrowCursor)
                        h = nullptr;
                }
            } else {
                const bool in = lasso.PointInLasso(q);
                const int n = lasso.GetNumItemsLassoed();
                const bool alt = option != (subType != 0);
                if (n <= 0 || !in)
                    c = (shift && n >= 1 && !in) ? (alt ? 133 : 130) : (alt ? 132 : 300);
                else
                    c = (option && subType != 2) ? 129 : (subType == 2 ? 321 : kOpenHandCursor);
            }
            if (h)
                h->UpdateCursor(c, toolID, q, shift, option);
        }
    }
    if (!SetCursorIfPtInRect(q, *page)) {
        if (c == kArrowCursor)
            Cursor_ArrowCursor();
        else
            Cursor_SetCursor(c);
    }
    if (h) {
        if (HoverFollowsSubObject(tool)) {
            const int sub = h->GetSubObjectHit(q);
            if (sub != h->GetSubIndexOfHit())
                h->SetSubIndexOfHit(SubIndex(sub));
        }
        // A hidden object under the mouse leaves the hover as it was.
        if (h->IsVisible() && h->IsHitByTool(toolID, q, shift, option))
            UpdateObjectHit(document, h, shift, option);
        document.SetHotKeyObject(h);
    } else {
        UpdateObjectHit(document, nullptr, shift, option);
    }
}
