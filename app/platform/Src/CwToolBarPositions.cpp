// The saved place and state of every palette in the preferences, section
// "ToolBars:<name>:<section>": writing, reading, restoring, and the dock-and-float toggle of a
// double click.
#include "CwToolBar.h"

#include "PlatformHooks.h"
#include "PreferenceStore.h"
#include "ZvGuiModelService.h"

#include <algorithm>
#include <cstdlib>
#include <map>

using ShortRect = qk::RectTemplate<short>;

namespace {

// A flag written as 0 or 1 and read as true when not 0; a value of another type counts as missing.
bool ReadFlag(const char* key, bool fallback, const std::string& section)
{
    // The default goes through the same 0 or 1 form as the stored value, so a missing key gives
    // back exactly the fallback.
    return ReadPrefLong(key, fallback ? 1 : 0, section.c_str()) != 0;
}

std::int32_t ReadToolBarNumber(const char* key, std::int32_t fallback, const std::string& section)
{
    return ReadPrefLong(key, fallback, section.c_str());
}

void WriteNumber(const char* key, std::int32_t value, const std::string& section)
{
    WritePref(key, value, section.c_str());
}

// The one radio group of a window's bindings, when it has exactly one.
bool SingleRadioGroup(const std::map<int, std::pair<int, int>>& ranges, std::pair<int, int>& group)
{
    // Several keys of the map can carry the same range, so ranges are compared by value: keys 3
    // and 4 that both map to {3, 6} count as one group.
    std::vector<std::pair<int, int>> groups;
    for (const auto& [first, range] : ranges)
        if (std::find(groups.begin(), groups.end(), range) == groups.end())
            groups.push_back(range);
    // On false the caller's pair is left untouched, so it may be used just after a true result.
    if (groups.size() != 1)
        return false;
    group = groups.front();
    return true;
}

}  // namespace

// An explicit section wins over the application prefix, and "InPlace" is what remains when neither
// applies. With ':' as separator, name "Tools" and no section, the result is
// "ToolBars:Tools:Application" outside the plugin version when the prefix is used.
std::string CwToolBar::SGetPreferenceSection(const std::string& name, const std::string& section,
                                             bool useApplicationPrefix, const std::string& extra)
{
    const std::string separator(1, GetPreferencePathSeparator());
    std::string path = "ToolBars" + separator + name + separator;
    if (!section.empty())
        path += section;
    else if (useApplicationPrefix)
        path += IsPluginVersion() ? "Plugin" : "Application";
    else
        path += "InPlace";
    // The extra part is added just below an explicit section of the plugin version; in the other
    // cases it is dropped without notice, so the path stays one level shorter.
    if (IsPluginVersion() && !section.empty() && !extra.empty())
        path += separator + extra;
    return path;
}

// Reading and writing both build their path here, which keeps them on the same keys. A dialog
// palette is identified by its title, so a changed title leads to another section; the native
// model is consulted for the other palettes.
std::string CwToolBar::GetPreferenceSection(const std::string& section)
{
    const std::string name = IsDialogBased() ? GetTitle() : m_nativeModel->GetPreferenceKey();
    return SGetPreferenceSection(name, section, m_impl->UseApplicationPrefix(),
                                 GetPreferenceSectionTargetSpecific(section));
}

// The visible and floating flags come from the caller and may differ from the window's present
// state: OnMouseDblClick passes true for visible while the palette is hidden for the move.
void CwToolBar::SavePreferences(const std::string& section, bool visible, bool floating)
{
    // A dialog palette that has an owner window or no port writes none of its values, but the
    // final flush still runs for it.
    if (!(IsDialogBased() && (GetOwnerWindow() || !GetPort()))) {
        const std::string sec = GetPreferenceSection(section);
        WriteNumber("Palette Docked", floating ? 0 : 1, sec);
        WriteNumber("Palette Visible", visible ? 1 : 0, sec);
        // Just the position of the current mode is written. The one for the other mode keeps its
        // stored value, and that is what lets the palette return there after a toggle.
        if (floating) {
            const ShortPoint pos = GetPos();
            WriteNumber("Palette Horizontal Pos", pos.x, sec);
            WriteNumber("Palette Vertical Pos", pos.y, sec);
        } else if (m_impl->SaveDockedPosition(sec)) {
            const ShortPoint pos = GetDockPosition();
            WriteNumber("Palette Docked Horizontal Pos", pos.x, sec);
            WriteNumber("Palette Docked Vertical Pos", pos.y, sec);
        }
        // Width and height have one pair of keys for both modes, unlike the positions, so saving
        // while floating replaces the size saved while docked.
        long width = 0, height = 0;
        GetClientSize(width, height);
        WriteNumber("Palette Width", static_cast<std::int32_t>(width), sec);
        WriteNumber("Palette Height", static_cast<std::int32_t>(height), sec);
        WriteNumber("Palette Minimized", m_minimized != 0 ? 1 : 0, sec);
        if (IsDialogBased()) {
            m_impl->SaveSpecificToolbarsPosition(sec);
            // The checked item is stored by its item number, or as -1 when none in the group is
            // checked. With no group, or more than one, the key is not written.
            std::pair<int, int> group;
            if (SingleRadioGroup(m_radioRanges, group))
                WriteNumber("Subpalette Item", GetRadio(group.first, group.second), sec);
        } else if (const std::string tool = m_nativeModel->FindSelectedToolCommandID(); !tool.empty()) {
            WritePref("Last Selected Palette Tool", tool, sec.c_str());
        }
    }
    WriteDirtyPreferences();
}

// Besides filling the state, this makes the last selected tool current again, so it is more than a
// plain read. An empty name or a command of 0 leaves the current tool alone.
void CwToolBar::ReadSavedPosition(const std::string& section, ToolBarState& state)
{
    const std::string sec = GetPreferenceSection(section);
    const std::string tool = ReadPrefString("Last Selected Palette Tool", std::string(), sec.c_str());
    if (!tool.empty())
        if (const std::uint32_t command = ZvServices::GuiModel()->SGetCommandFromXMLEnumeration(tool); command != 0)
            ZvServices::GuiModel()->SSetCurrentToolForSource(command);
    // The current state must be copied first, because SReadSavedPosition uses the fields it finds
    // in the argument as defaults for missing keys.
    state = m_state;
    SReadSavedPosition(sec, state);
}

// The state is both input and output: a missing key leaves the field as it came in, except for the
// docked position, which does not fall back to the caller's value.
void CwToolBar::SReadSavedPosition(const std::string& sec, ToolBarState& state)
{
    state.dockedX = -1;
    state.dockedY = -1;
    state.floatX = static_cast<std::int16_t>(ReadToolBarNumber("Palette Horizontal Pos", state.floatX, sec));
    state.floatY = static_cast<std::int16_t>(ReadToolBarNumber("Palette Vertical Pos", state.floatY, sec));
    state.visible = ReadFlag("Palette Visible", state.visible, sec);
    // The stored flag means docked while the field means floating, hence the two negations. With
    // floating true and no key, the default is docked = 0, and the result is floating true again.
    state.floating = !ReadFlag("Palette Docked", !state.floating, sec);
    state.minimized = ReadFlag("Palette Minimized", state.minimized, sec);
    // A missing key yields -1 and is raised to 0 like a negative stored value, so the docked
    // position read here is at least 0.
    state.dockedX = std::max(0, ReadToolBarNumber("Palette Docked Horizontal Pos", -1, sec));
    state.dockedY = std::max(0, ReadToolBarNumber("Palette Docked Vertical Pos", -1, sec));
    state.subpaletteItem = ReadToolBarNumber("Subpalette Item", state.subpaletteItem, sec);
    state.width = ReadToolBarNumber("Palette Width", state.width, sec);
    state.height = ReadToolBarNumber("Palette Height", state.height, sec);
}

// The preferences are read again here and the state merely supplies defaults, so a value written
// just before the call, as OnMouseDblClick does, wins over the one in the state.
void CwToolBar::MoveToSavedPosition(const std::string& section, const ToolBarState& state)
{
    if (IsDialogBased())
        InitializeToolBar(true);
    const std::string sec = GetPreferenceSection(section);
    const bool visible = ReadFlag("Palette Visible", state.visible, sec);
    bool docked = ReadFlag("Palette Docked", !state.floating, sec);
    if (IsDialogBased()) {
        InitializeToolBar(false);
        ReplaceAllPopupImages();
    }
    const ShortPoint dpos(static_cast<short>(ReadToolBarNumber("Palette Docked Horizontal Pos", state.dockedX, sec)),
                          static_cast<short>(ReadToolBarNumber("Palette Docked Vertical Pos", state.dockedY, sec)), 0);
    // The size before any change tells below whether the buttons are already laid out in the
    // wanted direction.
    long w0 = 0, h0 = 0;
    GetClientSize(w0, h0);
    long width = ReadToolBarNumber("Palette Width", state.width, sec);
    long height = ReadToolBarNumber("Palette Height", state.height, sec);
    // A square size counts as horizontal.
    bool horizontal = height <= width;
    // In the plugin version a docked palette must fit wholly into the docking area. The saved
    // rectangle is clipped to the area's size, and if clipping changes it, the palette floats with
    // the size from m_state. In an area 800 wide, a palette at 700 with width 200 would end at
    // 900, is cut to 800 and therefore floats.
    if (IsPluginVersion() && docked) {
        const ShortRect screen = m_impl->GetRectIncludingDockedToolBars();
        const ShortRect a(0, 0, static_cast<short>(screen.bottom - screen.top),
                          static_cast<short>(screen.right - screen.left));
        const ShortRect r(dpos.y, dpos.x, static_cast<short>(dpos.y + height), static_cast<short>(dpos.x + width));
        ShortRect c;
        c.top = std::max<short>(r.top, 0);
        c.left = std::max<short>(r.left, 0);
        // The outer maximum keeps the clipped rectangle from turning inside out when the palette
        // lies entirely beyond the area.
        c.bottom = std::max(std::min(r.bottom, a.bottom), c.top);
        c.right = std::max(std::min(r.right, a.right), c.left);
        if (!c.IsEqual(r, 0)) {
            width = m_state.width;
            height = m_state.height;
            horizontal = height <= width;
            docked = false;
        }
    }
    // A square current size, 0 by 0 included, says nothing about the direction, so the layout is
    // done in any case. Otherwise it is redone just when the direction changes and the saved size
    // is positive.
    if (IsDockable() && w0 == h0) {
        SetButtonPositionsHorizontal(horizontal, nullptr);
        SetClientSize(width, height, false);
    } else if (IsDockable() && width > 0 && height > 0 && horizontal != (w0 > h0)) {
        SetButtonPositionsHorizontal(width > height, nullptr);
        SetClientSize(width, height, false);
    }
    if (!IsDialogBased()) {
        m_nativeModel->SetStartFloating(!docked);
        m_nativeModel->SetDockPosition(horizontal ? ToolbarLayout::kEdgeTop : ToolbarLayout::kEdgeLeft);
    }
    // The size is measured again, since the layout above may have changed it; the rectangles below
    // are built from this real size and not from the saved one.
    long w = 0, h = 0;
    GetClientSize(w, h);
    if (docked) {
        // Rectangles take top, left, bottom, right, so y comes before x here, while points take x
        // first.
        const ShortRect r(dpos.y, dpos.x, static_cast<short>(dpos.y + h), static_cast<short>(dpos.x + w));
        MoveTo(LongPoint(dpos.x, dpos.y, 0));
        bool flag = false;
        const ShortRect s = m_impl->GetRectIncludingDockedToolBars(r, flag);
        DockRectList::DockPosition side = DockRectList::kTop;
        const int rw = r.right - r.left, rh = r.bottom - r.top;
        const int sw = s.right - s.left, sh = s.bottom - s.top;
        // A wide palette goes to the top or bottom, whichever gap is smaller, and to the top if
        // the area is less than two palettes high. In an area 600 high, a palette from 500 to 540
        // has gaps of 500 and 60 and docks at the bottom.
        if (w > h) {
            side = sh < 2 * rh || r.top < sh - r.bottom ? DockRectList::kTop : DockRectList::kBottom;
        } else if (w == h) {
            // A square palette may go to any of the four sides, and the nearest wins. The
            // comparisons are strict, so a tie keeps the side tested earlier: top, bottom, left,
            // right.
            const int dTop = std::abs(s.top - r.top);
            const int dBottom = std::abs(s.bottom - r.bottom);
            side = dBottom < dTop ? DockRectList::kBottom : DockRectList::kTop;
            int m = std::min(dTop, dBottom);
            // The left side is not considered when both the palette and the area start at 0 or
            // less. If left wins, m shrinks to its distance, so the right side must beat that one
            // too.
            if (const int dLeft = std::abs(s.left - r.left); dLeft < m && (r.left > 0 || s.left > 0)) {
                side = DockRectList::kLeft;
                m = dLeft;
            }
            if (std::abs(s.right - r.right) < m)
                side = DockRectList::kRight;
        } else {
            side = sw < 2 * rw || r.left < sw - r.right ? DockRectList::kLeft : DockRectList::kRight;
        }
        // The side is set before docking, so that it is already in place when Dock runs.
        SetDockingSide(side);
        Dock(r, DockRectList::kDockMode0, true, true);
    } else {
        const ShortPoint pos(static_cast<short>(ReadToolBarNumber("Palette Horizontal Pos", state.floatX, sec)),
                             static_cast<short>(ReadToolBarNumber("Palette Vertical Pos", state.floatY, sec)), 0);
        MoveTo(LongPoint(pos.x, pos.y, 0));
        Float(ShortRect(pos.y, pos.x, static_cast<short>(pos.y + h), static_cast<short>(pos.x + w)), false);
        m_impl->ToggleHeightIfMinimized(state.minimized, sec);
        // This replaces the edge chosen above from the direction of the palette, since a floating
        // one belongs to no edge.
        if (!IsDialogBased()) {
            m_nativeModel->SetStartFloating(true);
            m_nativeModel->SetDockPosition(ToolbarLayout::kEdgeNone);
        }
    }
    if (!IsDialogBased())
        return;
    if (visible)
        Show(true);
    std::pair<int, int> group;
    // The item is read in any case but acted on just when the palette has a single radio group,
    // the same condition under which SavePreferences writes it.
    const int item = ReadToolBarNumber("Subpalette Item", GetDefaultItem(), sec);
    if (SingleRadioGroup(m_radioRanges, group))
        OnItemHit(item);
    // Attached palettes restore their chosen item from their own preference section, with their
    // own default item if nothing is saved. Entries without a palette are skipped.
    for (const auto& [bound, info] : GetPopups())
        if (info.palette)
            SetPopupItemHit(info.palette,
                            ReadToolBarNumber("Subpalette Item", info.palette->GetDefaultItem(),
                                              info.palette->GetPreferenceSection(section)));
}

void CwToolBar::OnMouseDblClick(const LongPoint& point)
{
    if (!IsDockable())
        return;
    // In a dialog palette the double click counts on its background. The search looks at enabled
    // items, so a disabled item under the pointer is treated as background.
    if (IsDialogBased() && (FindItem(point, true) != -1 || !m_impl->IsPointInRect(point)))
        return;
    const std::string prefix = m_impl->GetPrefix();
    Show(false);
    ToolBarState state;
    // The saved state has to be read before SavePreferences, which overwrites the stored width and
    // height with the current ones. The save in turn keeps the present position for the next
    // toggle.
    ReadSavedPosition(prefix, state);
    SavePreferences(prefix, true, m_isFloating);
    // The mode is noted before the switch, because the last step depends on what it was at the
    // time of the click.
    const bool wasFloating = m_isFloating;
    const std::string sec = GetPreferenceSection(prefix);
    // SavePreferences has just stored the palette as floating with its floating size.
    // MoveToSavedPosition reads those keys again, so they must be replaced before it is called or
    // the palette would float once more.
    if (wasFloating) {
        // Docks with the size it had when it was last docked.
        WriteNumber("Palette Docked", 1, sec);
        WriteNumber("Palette Height", state.height, sec);
        WriteNumber("Palette Width", state.width, sec);
        MoveToSavedPosition(prefix, state);
    } else {
        const short x = static_cast<short>(ReadToolBarNumber("Palette Horizontal Pos", state.floatX, sec));
        const short y = static_cast<short>(ReadToolBarNumber("Palette Vertical Pos", state.floatY, sec));
        MoveTo(LongPoint(x, y, 0));
        long width = 0, height = 0;
        GetClientSize(width, height);
        const ShortRect r(y, x, static_cast<short>(y + height), static_cast<short>(x + width));
        Float(CheckToolBarRotation(x, y, r), true);
    }
    Show(true);
    // After floating, the new mode, position and size are saved. On the way to docked this is left
    // out, as the docked flag and size were already written above.
    if (!wasFloating)
        SavePreferences(prefix, true, m_isFloating);
}
