// Pop-up palettes bound to items of a window: binding, showing beside the item, tracking the
// mouse through nested pop-ups while the button is held, and the chosen item's image on the
// owner's button.
#include "CwToolBar.h"

#include "CwPortMacCarbon.h"
#include "PlatformHooks.h"
#include "WindowUtilities.h"

#include "compatEvents.h"
#include "compatInput.h"

namespace {

// The icon of the colour-mix image.
constexpr int kColorMixIconId = 12166;

bool ButtonDown() { return (compat::GetCurrentButtonState() & 1) != 0; }

CwWindow::LongPoint Centre(const CwWindow::LongRect& r)
{
    return CwWindow::LongPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

}  // namespace

void CwWindow::ReplacePort(CwPortBase* port)
{
    if (port == m_port)
        return;
    delete m_port;
    m_port = port;
}

void CwWindow::DeleteOwnedPopups()
{
    std::map<int, PopupInfo> popups;
    popups.swap(m_popups);
    for (auto& [item, info] : popups) {
        if (info.owned)
            delete info.palette;
        else if (info.palette)
            static_cast<CwWindow*>(info.palette)->m_owner = nullptr;
    }
}

void CwWindow::UnbindFromOwner()
{
    if (!m_owner)
        return;
    for (auto it = m_owner->m_popups.begin(); it != m_owner->m_popups.end();) {
        if (it->second.palette && static_cast<CwWindow*>(it->second.palette) == this) {
            if (m_owner->m_shownPopup == it->first)
                m_owner->m_shownPopup = -1;
            it = m_owner->m_popups.erase(it);
        } else {
            ++it;
        }
    }
    m_owner = nullptr;
}

CwToolBar* CwWindow::GetPopupWindow(int item)
{
    const auto found = m_popups.find(item);
    return found == m_popups.end() ? nullptr : found->second.palette;
}

void CwWindow::AssignPopup(int item, CwToolBar* palette, bool owned)
{
    if (palette)
        palette->SetOwnerWindow(this);
    if (const auto found = m_popups.find(item); found != m_popups.end()) {
        if (m_shownPopup == item)
            ShowPopup(-1);
        if (found->second.owned && found->second.palette != palette)
            delete found->second.palette;
    }
    PopupInfo info;
    info.palette = palette;
    info.itemHit = palette ? palette->GetDefaultItem() : -1;
    info.owned = owned;
    m_popups[item] = info;
}

void CwWindow::ShowPopup(int item)
{
    if (m_popups.empty())
        return;
    CwToolBar* palette = item == -1 ? nullptr : GetPopupWindow(item);
    if (!palette)
        item = -1;
    if (item == m_shownPopup)
        return;
    if (CwToolBar* shown = m_shownPopup == -1 ? nullptr : GetPopupWindow(m_shownPopup)) {
        shown->ShowPopup(-1);
        shown->Show(false);
        shown->ActivateBanner(false);
    }
    m_shownPopup = item;
    if (!palette)
        return;
    palette->InitializeToolBar(true);
    palette->Show(false);
    palette->MoveTo(FindPlaceForPopup(item, palette));
    palette->BringToFront();
    palette->UpdateWindowNow();
    palette->Show(true);
}

CwPortBase::ShortRect CwWindow::FindPlaceForPopup(int item, CwPortBase::ShortRect& rect)
{
    if (!m_port)
        return rect;
    return FindPlaceForPopup(m_port->CurToGlobalRect(GetItemCurRect(item)), rect);
}

CwPortBase::ShortRect CwWindow::FindPlaceForPopup(int, CwPortBase::ShortRect& rect, CwToolBar* palette)
{
    for (const auto& [bound, info] : m_popups)
        if (palette && info.palette && info.palette->GetResourceId() == palette->GetResourceId())
            return FindPlaceForPopup(bound, rect);
    return rect;
}

CwWindow::LongPoint CwWindow::FindPlaceForPopup(int item, CwToolBar* palette)
{
    const CwPortBase::ShortRect frame = Wind_GetStructureBounds(palette->GetWindow());
    CwPortBase::ShortRect rect(0, 0, static_cast<short>(frame.bottom - frame.top),
                               static_cast<short>(frame.right - frame.left));
    const CwPortBase::ShortRect placed = FindPlaceForPopup(item, rect);
    return LongPoint(placed.left, placed.top, 0);
}

CwToolBar* CwWindow::FindPopupWindow(const CwPortBase::ShortPoint& global)
{
    CwToolBar* shown = m_shownPopup == -1 ? nullptr : GetPopupWindow(m_shownPopup);
    if (!shown)
        return nullptr;
    if (shown->IsInWindow(global))
        return shown;
    return shown->FindPopupWindow(global);
}

bool CwWindow::IsInWindow(const CwPortBase::ShortPoint& global)
{
    const CwWindowRef window = GetWindow();
    if (!window)
        return false;
    CwWindowRef under = nullptr;
    Wind_FindWindow(compat::Point{global.x, global.y}, under);
    return under == window;
}

int CwWindow::GetPopupItemHit(CwToolBar* palette)
{
    for (const auto& [item, info] : m_popups)
        if (info.palette == palette)
            return info.itemHit;
    return -1;
}

void CwWindow::SetPopupItemHit(CwToolBar* palette, int item)
{
    for (auto& [bound, info] : m_popups)
        if (info.palette == palette) {
            info.itemHit = item;
            return;
        }
}

bool CwWindow::TrackPopup(int item)
{
    CwToolBar* palette = item == -1 ? nullptr : GetPopupWindow(item);
    auto* port = dynamic_cast<CwPortMacCarbon*>(m_port);
    if (!ButtonDown() || !palette || !port)
        return false;
    StopTimer();
    ShowPopup(item);
    LongPoint point = Centre(GetItemCurRect(item));
    bool endedByUp = false;
    bool closeShown = true;
    for (bool tracking = true; tracking;) {
        const MouseTrackingResult kind = port->TrackMouse(0, compat::kEventDurationForever, point);
        startPopup = item;
        const CwPortBase::ShortPoint global = m_port->CurToGlobalPoint(point);
        CwWindow* target = FindPopupWindow(global);
        if (!target || !target->GetPort())
            target = this;
        const LongPoint at = target == this ? point : target->GetPort()->GlobalToCurPoint(global);
        switch (kind) {
        case kMouseTrackingMouseUp: {
            // The item under the release, found while the palette still shows.
            const int released = target->FindItem(at, true);
            target->OnMouseUp(at);
            if (target != this)
                SetPopupItemHit(palette, released);
            else if (FindItem(point, true) == item) {
                // A click that never entered the palette chooses its last item again.
                int hit = GetPopupItemHit(palette);
                if (hit <= 0)
                    hit = 1;
                palette->OnItemSelected(hit);
                SetPopupItemHit(palette, hit);
            }
            endedByUp = true;
            tracking = false;
            break;
        }
        case kMouseTrackingMouseDown: {
            const int hit = target->FindItem(at, true);
            if (hit != -1)
                SetPopupItemHit(palette, hit);
            target->OnMouseDown(at);
            tracking = false;
            break;
        }
        case kMouseTrackingMouseMoved:
        case kMouseTrackingMouseDragged: {
            const int hit = target->FindItem(at, true);
            target->SetHighlighted(hit);
            if (hit == -1 || !target->GetPopupWindow(hit)) {
                palette->ActivateBanner(target == palette && palette->IsInBanner(at));
                target->OnMouseMove(at);
            } else if (target == palette) {
                palette->TrackPopup(hit);
                if (!ButtonDown()) {
                    tracking = false;
                    closeShown = false;
                }
            } else if (hit != item) {
                tracking = false;
                closeShown = false;
            }
            break;
        }
        default:
            break;
        }
    }
    if (closeShown)
        ShowPopup(-1);
    if ((endedByUp || !ButtonDown()) && IsPopupPalette())
        m_owner->ShowPopup(-1);
    StartTimer();
    return true;
}

void CwWindow::OnPopupPaletteMouseUp(const LongPoint& point)
{
    auto* palette = dynamic_cast<CwToolBar*>(this);
    if (m_owner->m_pushed != -1)
        m_owner->OnMouseUp(Centre(m_owner->GetItemCurRect(m_owner->m_pushed)));
    if (palette && palette->IsInBanner(point)) {
        palette->TearOff();
        m_owner->CheckToolBarState();
        if (!m_radioGroups.empty())
            OnItemSelected(GetRadio(m_radioGroups.begin()->first.first));
        return;
    }
    const int hit = FindItem(point, true);
    if (hit == -1)
        return;
    OnItemSelected(hit);
    for (CwWindow* owner = m_owner; owner; owner = owner->m_owner) {
        owner->ShowPopup(-1);
        owner->SetStartPopup(-1);
    }
}

void CwWindow::FinishItemSelected(int item)
{
    bool handled = false;
    ShowHelpIfNeeded(*this, item, handled);
    OnItemSelectedPlatformDependent(item);
    auto* palette = dynamic_cast<CwToolBar*>(this);
    if (!palette)
        return;
    CwToolBar* linked = palette->GetTornOffCopy();
    if (!linked)
        linked = palette->GetTornOffFrom();
    if (linked) {
        linked->InitializeToolBar(true);
        linked->SetRadio(item);
        linked->GetAssigns();
    }
    CheckImageReplacementNeed(item);
}

void CwWindow::CheckImageReplacementNeed(int item)
{
    auto* palette = dynamic_cast<CwToolBar*>(this);
    if (!palette)
        return;
    CwToolBar* bound = palette;
    CwWindow* owner = m_owner;
    if (!owner) {
        bound = palette->GetTornOffFrom();
        owner = bound ? bound->m_owner : nullptr;
    }
    if (!owner)
        return;
    for (auto& [ownerItem, info] : owner->m_popups)
        if (info.palette == bound) {
            const int shown = UseImageForReplacement(item);
            owner->ReplaceImage(ownerItem, this, shown);
            info.itemHit = shown;
            return;
        }
}

void CwWindow::ReplaceImage(int item, CwWindow* window, int windowItem)
{
    StaticItem* mine = GetStaticItem(item);
    StaticItem* theirs = window ? window->GetStaticItem(windowItem) : nullptr;
    if (!mine || !theirs)
        return;
    mine->Reset();
    theirs->Reset();
    m_graphics[item] = window->GetGraphic(windowItem);
    if (const CwWindowRef own = GetWindow())
        own->InvalAll();
}

void CwWindow::ReplaceAllPopupImages()
{
    if (!m_dialog)
        return;
    for (const auto& [item, info] : m_popups) {
        if (!info.palette)
            continue;
        info.palette->InitializeToolBar(false);
        ReplaceImage(item, info.palette, info.itemHit);
    }
}

void CwWindow::SetColorMixImage(CwToolBar* palette)
{
    for (const auto& [item, info] : m_popups)
        if (info.palette == palette) {
            LoadCIconHandle(item, kColorMixIconId);
            DrawItem(item);
            return;
        }
}
