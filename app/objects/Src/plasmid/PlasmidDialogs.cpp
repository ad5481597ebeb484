/*
 * Runs the dialogs and menu commands that place plasmid maps on a page and edit their base pair
 * count, regions and markers. RegisterPlasmidMapCommands ties the commands to
 * ContextPlasmidMapMenu, which finds the one lassoed map and either acts on it directly or opens a
 * dialog holding a plain pointer to it. The region and marker dialogs show the map's contents as
 * text rows and use that text as the key back to the object, so the rows must be rebuilt after an
 * edit before they are looked up again. The enable tests build on each other, from "one map is the
 * whole selection" down to "a region or marker inside it is selected". Placing a map and setting
 * its base pairs share one stored preference, which supplies the number offered for the next new
 * map.
 */
#include "PlasmidDialogs.h"

#include "Document.h"
#include "DocumentSheet.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "PlasmidMap.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Items 3 to 5 mean the same in the region and marker dialogs, so both switches use these names.
constexpr int kAddItem = 3;
constexpr int kChangeItem = 4;
constexpr int kDeleteItem = 5;
constexpr int kStartItem = 6;
constexpr int kEndItem = 7;
// The value 8 is the checkbox in the region dialog and the list in the marker dialog
// (kMarkerListItem). The two never meet, because item numbers belong to one dialog at a time.
constexpr int kAutoMarkItem = 8;
constexpr int kRegionListItem = 9;
constexpr int kMarkerListItem = 8;
// Passed as the distance for every marker created here, whether it brackets a region or stands
// alone.
constexpr double kBracketDistance = 1000.0;

const char* const kBasePairsPrompt = "Enter the number of base pairs in this plasmid:";

double Parsed(const std::string& text) { return qk::StrToDub(text.c_str()); }

// Builds both the row texts and the lookup keys for regions. Keep it the single source of that
// format, because a row is found again only when the two strings are identical.
std::string Range(double low, double high) { return qk::BuildNumericRange(low, high, ""); }

// Gives null for a null pointer as well as for an object of another type, so callers need only one
// test.
ZVPlasmidMapObject* MapObject(ZVObject* object) { return dynamic_cast<ZVPlasmidMapObject*>(object); }

bool IsEnabled(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

// The one map of the visitor's active selection when it is the whole selection, or null.
ZVPlasmidMapObject* OnlyMap(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor ? visitor->GetActiveSelection(true) : nullptr;
    if (!selection)
        return nullptr;
    // This counts maps only. That nothing else is selected alongside is settled by the Count()
    // test in EnableIfOnePlasmidMapIsEntireSelection, which each chain of tests runs before coming
    // here.
    const auto& maps = selection->RefreshCachedPlasmidMaps();
    return maps.size() == 1 ? MapObject(*maps.begin()) : nullptr;
}

// The sub-selection tests: the first test's answer when it does not enable, else the map.
EnableStatus AfterFirst(EnableVisitor* visitor, EnableCallback first, ZVPlasmidMapObject*& map)
{
    // A null map tells the caller to return the status as it stands. With a map set, the status is
    // just kEnabled and the caller goes on to its own narrower test.
    map = nullptr;
    if (!visitor)
        return kDisabled;
    const EnableStatus status = visitor->TestCallback(first);
    if (!IsEnabled(status))
        return status;
    map = OnlyMap(visitor);
    return map ? kEnabled : kDisabled;
}

}  // namespace

// ================================ placing a map ================================

PlacePlasmidMapDialog::PlacePlasmidMapDialog(Page* page, const Point& point)
    : CwModal(kBasePairsDialogID)
    , m_page(page)
    , m_point(point)
    , m_basePairs(ZvServices::Preferences()->GetPrefInteger(kBasePairsPreference))
{
    SetTitle("Insert Plasmid Map");
    ParamText(kBasePairsPrompt, "", "", "");
    // Binds the item to the member by address. GetAssigns later refreshes m_basePairs from what
    // was typed, so call it before reading the member.
    AssignInt(kBasePairsItem, &m_basePairs);
    SetLimits(kBasePairsItem, 1, kMaxBasePairs);
}

// Keeps item 1 enabled only while the number is within 1 to kMaxBasePairs. The typed value has to
// be fetched with GetAssigns first, or the test would judge the previous number.
void PlacePlasmidMapDialog::OnItemChanged(int item)
{
    CwModal::OnItemChanged(item);
    GetAssigns();
    Enable(1, WithinLimits(kBasePairsItem, m_basePairs));
}

// Creates the map on the page and returns it, or null when the count is out of range, there is no
// page, or the page makes no map. The range is tested again here, so it also holds for a count
// that did not come through the dialog's limits.
ZVPlasmidMapObject* PlacePlasmidMapDialog::Place(int basePairs)
{
    if (basePairs < 1 || basePairs > kMaxBasePairs || !m_page)
        return nullptr;
    Document* document = m_page->GetDocument();
    // Emptied before the map is made, so that afterwards the document's new objects hold this map
    // and nothing left from an earlier action. A page without a document still gets its map.
    if (document)
        document->NewObjects().clear();
    ZVPlasmidMapObject* map = MapObject(m_page->MakeZVPlasmidMap(-1));
    if (map) {
        if (document)
            document->AddNewObject(map);
        map->SetPos(m_point);
        map->Invalidate();
        map->SetNumberBasePairs(basePairs);
        // Stored only once a map exists, so a failed placement leaves the remembered number alone.
        ZvServices::Preferences()->SetPrefInteger(kBasePairsPreference, basePairs);
    }
    return map;
}

void PlacePlasmidMapDialog::OnItemHit(int item)
{
    if (item == 1) {
        // Item 1 is acted on before the base class sees it, while the dialog's values can still be
        // read. An out-of-range number places nothing, but the hit is still passed on.
        GetAssigns();
        if (WithinLimits(kBasePairsItem, m_basePairs))
            Place(m_basePairs);
    }
    CwModal::OnItemHit(item);
}

void PlacePlasmidMap(Page* page, const qk::PointTemplate3D<double>& point)
{
    if (!page)
        return;
    RunDialogForDocument(std::make_unique<PlacePlasmidMapDialog>(page, point), page->GetDocument());
}

// ================================ base pairs ================================

SetBasePairsDialog::SetBasePairsDialog(Page* page, ZVPlasmidMapObject* map)
    : CwModal(kBasePairsDialogID)
    , m_page(page)
    , m_map(map)
    , m_basePairs(static_cast<int>(map->GetNumberBasePairs()))
    , m_minimum(1)
{
    SetTitle("Set Base Pairs");
    ParamText(kBasePairsPrompt, "", "", "");
    // The plasmid may not become shorter than what already lies on it. With regions ending at 900
    // and 1500 and a marker at 1200, m_minimum rises from 1 to 1500, so 1400 is refused and 1500
    // accepted. An empty map keeps the minimum of 1.
    for (const ZVPlasmidRegion* region : map->Regions())
        m_minimum = std::max(m_minimum, region->GetEnd());
    for (const ZVPlasmidMarkerObject* marker : map->Markers())
        m_minimum = std::max(m_minimum, marker->GetPosition());
    AssignInt(kBasePairsItem, &m_basePairs);
    SetLimits(kBasePairsItem, static_cast<double>(m_minimum), kMaxBasePairs);
}

// Returns false and changes nothing when the count would cut off a region or marker or exceeds
// kMaxBasePairs. The minimum was worked out in the constructor, so it reflects the map as it was
// when the dialog was created.
bool SetBasePairsDialog::Apply(int basePairs)
{
    if (basePairs < m_minimum || basePairs > kMaxBasePairs)
        return false;
    m_map->SetNumberBasePairs(basePairs);
    ZvServices::Preferences()->SetPrefInteger(kBasePairsPreference, basePairs);
    return true;
}

void SetBasePairsDialog::OnItemHit(int item)
{
    if (item == 1) {
        GetAssigns();
        if (WithinLimits(kBasePairsItem, m_basePairs))
            Apply(m_basePairs);
    }
    CwModal::OnItemHit(item);
}

// ================================ regions ================================

AddPlasmidRegionDialog::AddPlasmidRegionDialog(Page* page, ZVPlasmidMapObject* map)
    : CwModal(kPlasmidRegionDialogID)
    , m_page(page)
    , m_map(map)
    , m_autoMark(ZvServices::Preferences()->GetPrefBool(kAutoMarkRegionPreference) ? kCheckOn : kCheckOff)
{
    SetTitle("Regions");
    AssignText(kStartItem, &m_start);
    AssignText(kEndItem, &m_end);
    // Positions count from 1 up to the map's base pair count at the time the dialog is created.
    SetLimits(kStartItem, 1, static_cast<double>(map->GetNumberBasePairs()));
    SetLimits(kEndItem, 1, static_cast<double>(map->GetNumberBasePairs()));
    AssignCheck(kAutoMarkItem, &m_autoMark);
    ListInit(kRegionListItem);
}

// Rebuilds the visible list, m_rowTexts and m_rows together so that they agree. Call it after
// adding, changing or deleting a region, since m_rows holds plain pointers and texts that an edit
// makes stale.
void AddPlasmidRegionDialog::UpdateRegionList()
{
    ListClear(kRegionListItem);
    m_rows.clear();
    m_rowTexts.clear();
    // Sorts a copy, which leaves the map's own order of regions untouched. Rows run by start and
    // then by end: 100 to 300 comes before 100 to 500, and both come before 200 to 250.
    std::vector<ZVPlasmidRegion*> sorted = m_map->Regions();
    std::stable_sort(sorted.begin(), sorted.end(), [](const ZVPlasmidRegion* a, const ZVPlasmidRegion* b) {
        return a->GetStart() != b->GetStart() ? a->GetStart() < b->GetStart() : a->GetEnd() < b->GetEnd();
    });
    for (ZVPlasmidRegion* region : sorted) {
        const std::string text = Range(static_cast<double>(region->GetStart()), static_cast<double>(region->GetEnd()));
        ListAdd(kRegionListItem, text);
        m_rowTexts.push_back(text);
        // Regions with the same start and end produce the same text, so they get two rows but one
        // entry. The later one overwrites the earlier, and either row then leads to it.
        m_rows[text] = region;
    }
}

ZVPlasmidRegion* AddPlasmidRegionDialog::RegionOfRow(const std::string& text) const
{
    const auto found = m_rows.find(text);
    return found != m_rows.end() ? found->second : nullptr;
}

void AddPlasmidRegionDialog::OnInitDialog()
{
    ListInit(kRegionListItem);
    UpdateRegionList();
    // The fields are filled in only when exactly one thing is selected inside the map and its
    // number belongs to a region. For a marker GetRegion gives null, and the fields stay as they
    // were.
    const SubIndex& selected = m_map->GetSelectedSet();
    if (selected.Numbers().size() == 1)
        if (const ZVPlasmidRegion* region = m_map->GetRegion(*selected.Numbers().begin())) {
            // Both the members and the items are set, so the two agree before the first
            // GetAssigns.
            m_start = std::to_string(region->GetStart());
            m_end = std::to_string(region->GetEnd());
            SetItemText(kStartItem, m_start);
            SetItemText(kEndItem, m_end);
            const int row = ListFindText(
                kRegionListItem, Range(static_cast<double>(region->GetStart()), static_cast<double>(region->GetEnd())));
            if (row >= 0)
                ListSetSelect(kRegionListItem, row);
        }
    CwModal::OnInitDialog();
}

ZVPlasmidRegion* AddPlasmidRegionDialog::Typed(const std::string& start, const std::string& end) const
{
    return RegionOfRow(Range(Parsed(start), Parsed(end)));
}

// Refreshes the buttons from the current fields and list. Add needs text in both fields, Change
// needs a selected row, and Delete needs the typed range to match an existing region, which
// mirrors what OnItemHit acts on for each.
void AddPlasmidRegionDialog::OnIdle()
{
    GetAssigns();
    const bool both = !m_start.empty() && !m_end.empty();
    const int row = ListGetSelect(kRegionListItem);
    const bool listed = row >= 0 && RegionOfRow(ListGetText(kRegionListItem, row)) != nullptr;
    m_range = Range(Parsed(m_start), Parsed(m_end));
    const bool typed = RegionOfRow(m_range) != nullptr;
    // Enter adds a region while both fields are filled. Add clears them afterwards, so the next
    // Enter goes to item 1.
    SetDefaultItem(both ? kAddItem : 1);
    Enable(kAddItem, both);
    Enable(kChangeItem, listed);
    Enable(kDeleteItem, typed);
}

// Adds a region from the typed ends, in either order, and returns it, or null when a field is
// empty or the map refuses. On refusal the fields keep their text, so the user can correct it.
ZVPlasmidRegion* AddPlasmidRegionDialog::Add(const std::string& start, const std::string& end)
{
    if (start.empty() || end.empty())
        return nullptr;
    const double a = Parsed(start), b = Parsed(end);
    // The casts drop any fraction after the ends are put in order. Typing 300.8 and 100 gives lo =
    // 100 and hi = 300.
    const long lo = static_cast<long>(std::min(a, b));
    const long hi = static_cast<long>(std::max(a, b));
    m_range = Range(static_cast<double>(lo), static_cast<double>(hi));
    ZVPlasmidRegion* region = m_map->AddPlasmidRegion(lo, hi, 0);
    if (!region)
        return nullptr;
    // Adding follows the stored preference, while Change is given the state of the checkbox. The
    // low end is marked first and the high end second, the same order in which Change treats the
    // front and back markers.
    if (ZvServices::Preferences()->GetPrefBool(kAutoMarkRegionPreference)) {
        m_map->AddPlasmidMarker(lo, kBracketDistance, region);
        m_map->AddPlasmidMarker(hi, kBracketDistance, region);
    }
    UpdateRegionList();
    m_start.clear();
    m_end.clear();
    SetItemText(kStartItem, "");
    SetItemText(kEndItem, "");
    MoveFocus(kStartItem);
    return region;
}

// Moves an existing region to the typed ends, then brings its markers into line with the bracket
// flag: created if there are none, moved if there are some, removed if the flag is off. A null
// region, meaning no row is selected, is ignored.
void AddPlasmidRegionDialog::Change(ZVPlasmidRegion* region, const std::string& start, const std::string& end,
                                    bool bracket)
{
    if (!region)
        return;
    const double a = Parsed(start), b = Parsed(end);
    const long lo = static_cast<long>(std::min(a, b));
    const long hi = static_cast<long>(std::max(a, b));
    // The flag picks the end being moved: true for the start, which goes to lo, and false for the
    // end, which goes to hi.
    m_map->ShiftPlasmid(region, lo, true, 0);
    m_map->ShiftPlasmid(region, hi, false, 0);
    if (bracket) {
        if (region->Markers().empty()) {
            m_map->AddPlasmidMarker(lo, kBracketDistance, region);
            m_map->AddPlasmidMarker(hi, kBracketDistance, region);
        } else {
            // The front marker stands for the start and the back one for the end. A region's list
            // can still hold markers flagged as deleted, and those are left where they are.
            if (!region->Markers().front()->IsDeleted())
                m_map->ShiftMarker(region->Markers().front(), lo, 0);
            if (!region->Markers().back()->IsDeleted())
                m_map->ShiftMarker(region->Markers().back(), hi, 0);
        }
    } else {
        while (!region->Markers().empty()) {
            // Deleting a marker may or may not take it out of the region's own list. When the size
            // has not changed, the entry is erased here, so each pass removes one and the loop
            // ends. Without this, a marker that stays listed would be deleted over and over.
            const std::size_t before = region->Markers().size();
            m_map->DeleteMarker(region->Markers().front());
            if (region->Markers().size() == before)
                region->Markers().erase(region->Markers().begin());
        }
    }
    UpdateRegionList();
}

// Finds its target by the typed range and not by the selected row. Clicking a row copies its ends
// into the fields, which is what links the two. Returns false when no region has that range.
bool AddPlasmidRegionDialog::Delete(const std::string& start, const std::string& end)
{
    ZVPlasmidRegion* region = Typed(start, end);
    if (!region)
        return false;
    m_map->DeleteRegion(region);
    UpdateRegionList();
    MoveFocus(kStartItem);
    return true;
}

void AddPlasmidRegionDialog::OnItemHit(int item)
{
    GetAssigns();
    const int row = ListGetSelect(kRegionListItem);
    // Looked up before the switch, because the actions below rebuild the list and its rows.
    ZVPlasmidRegion* selected = row >= 0 ? RegionOfRow(ListGetText(kRegionListItem, row)) : nullptr;
    switch (item) {
    case kAddItem:
        Add(m_start, m_end);
        break;
    case kChangeItem:
        Change(selected, m_start, m_end, m_autoMark == kCheckOn);
        break;
    case kDeleteItem:
        Delete(m_start, m_end);
        break;
    case kAutoMarkItem:
        // Clicking the checkbox saves its state at once, so the next Add uses it and so does the
        // next region dialog.
        ZvServices::Preferences()->SetPrefBool(kAutoMarkRegionPreference, GetCheck(kAutoMarkItem) == kCheckOn);
        break;
    case kRegionListItem:
        if (selected) {
            SetItemText(kStartItem, std::to_string(selected->GetStart()));
            SetItemText(kEndItem, std::to_string(selected->GetEnd()));
            // Shows whether this region has markers now. Pressing Change without touching the
            // checkbox therefore keeps a bracketed region bracketed and a bare one bare.
            SetCheck(kAutoMarkItem, selected->Markers().empty() ? kCheckOff : kCheckOn);
        }
        break;
    default:
        CwModal::OnItemHit(item);
        break;
    }
}

// ================================ markers ================================

AddPlasmidMarkerDialog::AddPlasmidMarkerDialog(Page* page, ZVPlasmidMapObject* map)
    : CwModal(kPlasmidMarkerDialogID)
    , m_page(page)
    , m_map(map)
{
    SetTitle("Markers");
    // Item 6 holds the position and item 7 the label. The dialog uses these two numbers
    // throughout.
    AssignText(6, &m_position);
    SetLimits(6, 1, static_cast<double>(map->GetNumberBasePairs()));
    AssignText(7, &m_label);
}

// Forms the row text and lookup key, such as "1200 Ori" for a marker at 1200 with the text Ori.
// OnIdle and Delete join position, one space and label in the same way, so a change to this format
// has to be made there too.
std::string AddPlasmidMarkerDialog::RowText(const ZVPlasmidMarkerObject& marker)
{
    return std::to_string(marker.GetPosition()) + " " + marker.GetText();
}

// Rebuilds the list and both row tables, as UpdateRegionList does for regions. Rows are ordered by
// position as a number, so 90 comes before 1200, and by text where positions are equal. Markers
// alike in both share one entry in m_rows, which keeps the last.
void AddPlasmidMarkerDialog::UpdateMarkerList()
{
    ListClear(kMarkerListItem);
    m_rows.clear();
    m_rowTexts.clear();
    std::vector<ZVPlasmidMarkerObject*> sorted = m_map->Markers();
    std::stable_sort(sorted.begin(), sorted.end(), [](const ZVPlasmidMarkerObject* a, const ZVPlasmidMarkerObject* b) {
        return a->GetPosition() != b->GetPosition() ? a->GetPosition() < b->GetPosition() : a->GetText() < b->GetText();
    });
    for (ZVPlasmidMarkerObject* marker : sorted) {
        const std::string text = RowText(*marker);
        ListAdd(kMarkerListItem, text);
        m_rowTexts.push_back(text);
        m_rows[text] = marker;
    }
}

ZVPlasmidMarkerObject* AddPlasmidMarkerDialog::MarkerOfRow(const std::string& text) const
{
    const auto found = m_rows.find(text);
    return found != m_rows.end() ? found->second : nullptr;
}

void AddPlasmidMarkerDialog::OnInitDialog()
{
    ListInit(kMarkerListItem);
    UpdateMarkerList();
    const SubIndex& selected = m_map->GetSelectedSet();
    // Only a single selected marker is preloaded. If the one selected number is a region,
    // GetPlasmidMarker gives null and the fields are not filled.
    if (selected.Numbers().size() == 1)
        if (const ZVPlasmidMarkerObject* marker = m_map->GetPlasmidMarker(*selected.Numbers().begin())) {
            m_position = std::to_string(marker->GetPosition());
            m_label = marker->GetText();
            SetItemText(6, m_position);
            SetItemText(7, m_label);
            const int row = ListFindText(kMarkerListItem, RowText(*marker));
            if (row >= 0)
                ListSetSelect(kMarkerListItem, row);
        }
    CwModal::OnInitDialog();
}

void AddPlasmidMarkerDialog::OnIdle()
{
    GetAssigns();
    const int row = ListGetSelect(kMarkerListItem);
    Enable(kAddItem, !m_position.empty());
    Enable(kChangeItem, row >= 0 && MarkerOfRow(ListGetText(kMarkerListItem, row)) != nullptr);
    // The match is on exact text, so the position must be written as the list shows it: "0120"
    // does not find a marker at 120.
    Enable(kDeleteItem, MarkerOfRow(m_position + " " + m_label) != nullptr);
    SetDefaultItem(m_position.empty() ? 1 : kAddItem);
}

// Adds a marker that belongs to no region and returns it, or null when the map makes none. The
// fields are cleared in both cases, ready for the next entry.
ZVPlasmidMarkerObject* AddPlasmidMarkerDialog::Add(const std::string& position, const std::string& label)
{
    // Cuts a fraction off toward zero, so 120.7 becomes 120.
    const long at = static_cast<long>(std::trunc(Parsed(position)));
    ZVPlasmidMarkerObject* marker = m_map->AddPlasmidMarker(at, kBracketDistance, nullptr);
    if (marker) {
        if (!label.empty())
            marker->SetText(label, false);
        // A marker follows its value when no label was given or when the label merely repeats the
        // position. Typing 120 with label 120 follows; typing 120 with label Ori keeps Ori as
        // fixed text.
        marker->SetFollowsValue(label.empty() || label == position);
        UpdateMarkerList();
    }
    m_position.clear();
    m_label.clear();
    SetItemText(6, "");
    SetItemText(7, "");
    MoveFocus(6);
    return marker;
}

// Moves the marker and renames it only if a label was typed, so an empty label field keeps the
// present text. The list is rebuilt afterwards because position and text both form its keys.
void AddPlasmidMarkerDialog::Change(ZVPlasmidMarkerObject* marker, const std::string& position,
                                    const std::string& label)
{
    if (!marker)
        return;
    m_map->ShiftMarker(marker, qk::qkStrToInt(position.c_str()), 0);
    m_map->ModifiedBounds();
    if (!label.empty())
        marker->SetText(label, false);
    UpdateMarkerList();
}

// Removes the marker whose position and label match the fields, whichever row is selected. Returns
// false if there is no such marker.
bool AddPlasmidMarkerDialog::Delete(const std::string& position, const std::string& label)
{
    ZVPlasmidMarkerObject* marker = MarkerOfRow(position + " " + label);
    if (!marker)
        return false;
    m_map->DeleteMarker(marker);
    UpdateMarkerList();
    MoveFocus(6);
    return true;
}

void AddPlasmidMarkerDialog::OnItemHit(int item)
{
    GetAssigns();
    const int row = ListGetSelect(kMarkerListItem);
    // Fetched before the switch for the same reason as in the region dialog: the edits replace the
    // rows.
    ZVPlasmidMarkerObject* selected = row >= 0 ? MarkerOfRow(ListGetText(kMarkerListItem, row)) : nullptr;
    switch (item) {
    case kAddItem:
        Add(m_position, m_label);
        break;
    case kChangeItem:
        Change(selected, m_position, m_label);
        break;
    case kDeleteItem:
        Delete(m_position, m_label);
        break;
    case kMarkerListItem:
        if (selected) {
            SetItemText(6, std::to_string(selected->GetPosition()));
            SetItemText(7, selected->GetText());
        }
        break;
    default:
        CwModal::OnItemHit(item);
        break;
    }
}

// ================================ commands ================================

EnableStatus EnableIfOnePlasmidMapIsEntireSelection(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor ? visitor->GetActiveSelection(true) : nullptr;
    if (!selection)
        return kDisabled;
    return selection->Count() == 1 && !selection->RefreshCachedPlasmidMaps().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfOnePlasmidMapSelectedAndNoSubSelection(EnableVisitor* visitor)
{
    ZVPlasmidMapObject* map = nullptr;
    const EnableStatus status = AfterFirst(visitor, EnableIfOnePlasmidMapIsEntireSelection, map);
    if (!map)
        return status;
    return map->GetSelectedSet().HasNumbers() ? kDisabled : kEnabled;
}

EnableStatus EnableIfOnePlasmidMapSelectedAndSubSelection(EnableVisitor* visitor)
{
    ZVPlasmidMapObject* map = nullptr;
    const EnableStatus status = AfterFirst(visitor, EnableIfOnePlasmidMapIsEntireSelection, map);
    if (!map)
        return status;
    return map->GetSelectedSet().HasNumbers() ? kEnabled : kDisabled;
}

// Enabled when at least one selected number inside the map is a region; selected markers beside it
// do no harm. The first test has already made sure that one map is the whole selection and has
// something selected in it.
EnableStatus EnableIfOnePlasmidMapSelectedAndPlasmidSubSelection(EnableVisitor* visitor)
{
    ZVPlasmidMapObject* map = nullptr;
    const EnableStatus status = AfterFirst(visitor, EnableIfOnePlasmidMapSelectedAndSubSelection, map);
    if (!map)
        return status;
    for (int n : map->GetSelectedSet().Numbers())
        if (map->IsRegion(n))
            return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfOnePlasmidMapSelectedAndAndMarkerSubSelection(EnableVisitor* visitor)
{
    ZVPlasmidMapObject* map = nullptr;
    const EnableStatus status = AfterFirst(visitor, EnableIfOnePlasmidMapSelectedAndSubSelection, map);
    if (!map)
        return status;
    for (int n : map->GetSelectedSet().Numbers())
        if (map->IsMarker(n))
            return kEnabled;
    return kDisabled;
}

// Reports the check state for the menu item: 0 when no map shows its base pairs, 2 when every
// counted map does, 1 for a mixture. Two maps showing and one hidden give 1. The status is passed
// through unchanged, and without a selection the state is 0.
SelectionResult SelectIfPlasmidMapShowingBasePairs(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    SelectionResult result{status, 0};
    const ZvSelection* selection = visitor ? visitor->GetActiveSelection(true) : nullptr;
    if (!selection)
        return result;
    int shown = 0, hidden = 0;
    for (ZVPlasmidMap* map : selection->RefreshCachedPlasmidMaps())
        if (const ZVPlasmidMapObject* object = MapObject(map))
            ++(object->GetShowBasePairs() ? shown : hidden);
    result.selection = shown == 0 ? 0 : hidden == 0 ? 2 : 1;
    return result;
}

// Carries out the commands registered below. The selection supplies only the page; the map comes
// from what is lassoed there, and nothing happens unless that is exactly one item and it is a
// plasmid map.
void ContextPlasmidMapMenu(const ZvSelection& selection, CommandNumber id)
{
    Page* page = selection.GetPage();
    if (!page)
        return;
    const ZvLassoedOnly& lassoed = page->LassoedOnly();
    const auto& maps = lassoed.RefreshCachedPlasmidMaps();
    // The two comparisons rely on the command numbers handled here lying between
    // kCmdAddPlasmidRegion and kCmdShowPlasmidBasePairs. A new command needs a number in that span
    // as well as a case in the switch.
    if (maps.size() != 1 || lassoed.GetNumItemsLassoed() != 1 || id < kCmdAddPlasmidRegion ||
        id > kCmdShowPlasmidBasePairs)
        return;
    ZVPlasmidMapObject* map = MapObject(*maps.begin());
    if (!map)
        return;
    switch (id) {
    case kCmdAddPlasmidRegion: {
        RunDialogForDocument(std::make_unique<AddPlasmidRegionDialog>(page, map), page->GetDocument());
        break;
    }
    case kCmdAddPlasmidMarker: {
        RunDialogForDocument(std::make_unique<AddPlasmidMarkerDialog>(page, map), page->GetDocument());
        break;
    }
    case kCmdSetPlasmidBasePairs: {
        RunDialogForDocument(std::make_unique<SetBasePairsDialog>(page, map), page->GetDocument());
        break;
    }
    case kCmdDeletePlasmidRegion:
        map->DeleteRegion();
        break;
    case kCmdDeletePlasmidMarker:
        map->DeleteMarker();
        break;
    case kCmdShowPlasmidBasePairs: {
        EnableVisitor visitor(page->GetDocument(), page, map, {0, 0, 0});
        TempEnableable item(kCmdShowPlasmidBasePairs);
        // Works as a toggle using the states from SelectIfPlasmidMapShowingBasePairs: 2 means the
        // base pairs are shown, so they are turned off, and any other state turns them on.
        map->ShowBasePairs(visitor.FindStatus(&item).selection != 2);
        map->ModifiedBounds();
        break;
    }
    default:
        break;
    }
}

// Every command shares ContextPlasmidMapMenu as its action and differs in its enable test. Adding
// needs only a selected map, deleting needs a selected region or marker within it, and the two
// base pair commands need nothing selected within it. Only the show command has a check state.
void RegisterPlasmidMapCommands()
{
    const struct {
        CommandNumber command;
        const char* name;
        EnableCallback enable;
        SelectCallback select;
    } commands[] = {
        {kCmdShowPlasmidBasePairs, "showPlasmidMapBasePairs", EnableIfOnePlasmidMapSelectedAndNoSubSelection,
         SelectIfPlasmidMapShowingBasePairs},
        {kCmdSetPlasmidBasePairs, "setPlasmidMapBasePairs", EnableIfOnePlasmidMapSelectedAndNoSubSelection, nullptr},
        {kCmdAddPlasmidRegion, "addPlasmid", EnableIfOnePlasmidMapIsEntireSelection, nullptr},
        {kCmdDeletePlasmidRegion, "deletePlasmid", EnableIfOnePlasmidMapSelectedAndPlasmidSubSelection, nullptr},
        {kCmdAddPlasmidMarker, "addPlasmidMapMarker", EnableIfOnePlasmidMapIsEntireSelection, nullptr},
        {kCmdDeletePlasmidMarker, "deletePlasmidMapMarker", EnableIfOnePlasmidMapSelectedAndAndMarkerSubSelection,
         nullptr},
    };
    // Each handler registers itself and lives as long as the program.
    for (const auto& c : commands)
        new VoidCommandHandlerWhichobjCmd(c.command, c.name, ContextPlasmidMapMenu, c.enable, c.select);
}
