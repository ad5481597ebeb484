// Items of a dialog window: kinds, texts, numbers, check marks, radio groups, lists, values,
// enabling, geometry and self-drawn item state.
#include "CwWindow.h"

#include "CwPortMacCarbon.h"
#include "NumberText.h"
#include "PlatformGlue.h"
#include "WindowUtilities.h"

#include "compatControls.h"
#include "compatInput.h"

#include <algorithm>
#include <cstdlib>

// One value shared by all windows, not one per window; CheckToolBarState sets it back to -1.
int CwWindow::startPopup = -1;

namespace {

using compat::FourCC;

// Item values, limits and bounds are 16 bits wide, and a larger number loses its upper bits: 40000
// becomes -25536. Callers have to keep their numbers within -32768 to 32767.
std::int16_t To16(long value) { return static_cast<std::int16_t>(value); }

// Kinds whose text is text data; the others take it as their title, at most 255 bytes.
bool HoldsTextData(compat::FourCharCode kind)
{
    return kind == FourCC("etxt") || kind == FourCC("eutx") || kind == FourCC("stxt") || kind == FourCC("upan");
}

// A null string reads as empty text, so callers need no test of their own.
std::string CFText(compat::CFStringRef text) { return text ? StringFromUserString(text) : std::string(); }

}  // namespace

// ---- StaticItem -------------------------------------------------------------------------------

void StaticItem::Push(bool in) { pushCount = std::clamp(pushCount + (in ? 1 : -1), 0, 2); }

// The count runs from 0 to 2, because a checked item rests at 1 and goes to 2 while it is held
// down. The loop therefore takes at most two steps. Nothing is redrawn here.
void StaticItem::Reset()
{
    while (pushCount > 0)
        Push(false);
    Highlight(false);
    Check(false);
}

// ---- construction ---------------------------------------------------------------------------

CwWindow::CwWindow(short resourceId)
    : m_resourceId(resourceId)
{
    SpecificInitialization(*this);
}

// The timer and an open popup are stopped while the dialog still exists; the popups owned by this
// window are deleted last.
CwWindow::~CwWindow()
{
    StopTimer();
    ShowPopup(-1);
    Destroy();
    DeleteOwnedPopups();
}

// The port goes before the dialog, and the event handler is removed before the dialog it serves is
// disposed of. All three pointers end up null, so a second call, such as the one from the
// destructor, finds nothing to do.
void CwWindow::Destroy()
{
    delete m_port;
    m_port = nullptr;
    if (m_dialog) {
        if (m_handler)
            compat::RemoveEventHandler(m_handler);
        compat::DisposeDialog(m_dialog);
    }
    m_handler = nullptr;
    m_dialog = nullptr;
}

void CwWindow::SetUnicodeTitle(compat::CFStringRef title)
{
    // The title is retained, so the caller keeps its own reference and must still release it.
    m_unicodeTitle = compat::CFRef<compat::CFStringRef>::Retain(title);
}

// ---- items ----------------------------------------------------------------------------------

void CwWindow::GetItemIdentifiers(std::vector<int>& items)
{
    // Items are numbered from 1, which leaves 0 free to mean "no item" or "no group" elsewhere.
    // The numbers are appended; the vector is not cleared first.
    const int count = m_dialog ? m_dialog->CountItems() : 0;
    for (int item = 1; item <= count; ++item)
        items.push_back(item);
}

// Null without a valid dialog. Most methods below rely on this one test and turn null into an
// empty or neutral result.
compat::DialogItemRef CwWindow::GetItemControlRef(int item)
{
    return compat::IsValidDialog(m_dialog) ? m_dialog->Item(item) : nullptr;
}

// The kind is looked up once and then taken from m_kinds. MakeStaticItem writes to the same cache
// to make an item count as a user pane whatever its control says.
ItemTypeEnum CwWindow::ItemType(int item)
{
    if (const auto cached = m_kinds.find(item); cached != m_kinds.end())
        return cached->second;
    // Without a control the answer is not cached, so a question asked before the dialog exists
    // does not fix the kind as ItemTypeOther.
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control)
        return ItemTypeOther;
    static const std::map<compat::FourCharCode, ItemTypeEnum> kinds = {
        {FourCC("upan"), ItemTypeUserPane},  {FourCC("push"), ItemTypeButton},       {FourCC("bevl"), ItemTypeButton},
        {FourCC("cbox"), ItemTypeCheckBox},  {FourCC("rdio"), ItemTypeRadio},        {FourCC("lbox"), ItemTypeList},
        {FourCC("popb"), ItemTypePopup},     {FourCC("tabs"), ItemTypeTabs},         {FourCC("etxt"), ItemTypeEditText},
        {FourCC("eutx"), ItemTypeEditText},  {FourCC("larr"), ItemTypeLittleArrows}, {FourCC("prgb"), ItemTypeProgress},
        {FourCC("sepa"), ItemTypeSeparator}, {FourCC("dist"), ItemTypeDisclosure},
    };
    // A kind not in the table, such as "stxt", becomes ItemTypeOther and is cached as such; its
    // text still works through the default branches of GetItemText and SetItemText.
    const auto found = kinds.find(control->Kind());
    const ItemTypeEnum kind = found == kinds.end() ? ItemTypeOther : found->second;
    m_kinds[item] = kind;
    return kind;
}

// A user pane draws itself and has no behaviour of its own, so its role comes from the window's
// tables: a check mark entry first, then membership of a radio group, and otherwise a button.
// Other kinds are their own role.
ItemTypeEnum CwWindow::ItemRole(int item)
{
    const ItemTypeEnum kind = ItemType(item);
    if (kind != ItemTypeUserPane)
        return kind;
    if (m_checkMarks.count(item))
        return ItemTypeCheckBox;
    if (GetRadioLimits(item) != std::pair<int, int>(0, 0))
        return ItemTypeRadio;
    return ItemTypeButton;
}

void CwWindow::InvalItem(int item)
{
    if (m_port && GetItemControlRef(item)) {
        const compat::Rect r = GetItemRect(item);
        m_port->InvalRect(LongRect(r.top, r.left, r.bottom, r.right));
    }
}

// ---- texts ----------------------------------------------------------------------------------

std::string CwWindow::GetItemText(int item)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control)
        return {};
    // What counts as text depends on the kind: the selected row for lists and popups, the number
    // in decimal for kinds that hold a value, and the control's own text for the rest.
    switch (ItemType(item)) {
    case ItemTypeList:
    case ItemTypePopup:
        return ListGetText(item, ListGetSelect(item));
    case ItemTypeLittleArrows:
    case ItemTypeProgress:
    case ItemTypeDisclosure:
        return std::to_string(control->Value());
    default:
        return control->Text();
    }
}

// Null means no control or, for lists and popups, no selected row. An item with empty text is thus
// told apart from a list without a selection. The callers here hand the result to a CFRef, which
// releases it.
compat::CFStringRef CwWindow::GetItemTextWide(int item)
{
    switch (ItemType(item)) {
    case ItemTypeList:
    case ItemTypePopup:
        return ListGetTextWide(item, ListGetSelect(item));
    default:
        return GetItemControlRef(item) ? UserStringFromString(GetItemText(item)) : nullptr;
    }
}

void CwWindow::SetItemText(int item, const std::string& text)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    // Setting the text an item already has ends here, which saves the redraw.
    if (!control || GetItemText(item) == text)
        return;
    switch (ItemType(item)) {
    case ItemTypeDisclosure:
        return;
    case ItemTypeList:
    case ItemTypePopup:
        // A text that matches no row gives -1, so the selection is cleared and not left on the old
        // row.
        ListSetSelect(item, ListFindText(item, text));
        break;
    default:
        if (HoldsTextData(control->Kind())) {
            control->SetText(text);
            DrawItem(item);
        } else {
            // Titles are cut at a character boundary, so the result may be a few bytes shorter
            // than the limit.
            control->SetText(CutUtf8Text(text, 255));
        }
    }
    InvalItem(item);
}

void CwWindow::SetItemText(int item, compat::CFStringRef text) { SetItemText(item, CFText(text)); }

// ---- numbers --------------------------------------------------------------------------------

int CwWindow::GetItemInt(int item) { return std::atoi(GetItemText(item).c_str()); }

double CwWindow::GetItemDouble(int item)
{
    // The text is first turned from the user's number format into the plain one that atof reads.
    // Text without a leading number gives 0.
    return std::atof(Uninternationalize(GetItemText(item), true, false, false).c_str());
}

// Arrows, progress bars and disclosures take the number as the control's value, limited to 16
// bits; the other kinds show it as decimal text and can hold the full int.
void CwWindow::SetItemInt(int item, int value)
{
    switch (ItemType(item)) {
    case ItemTypeLittleArrows:
    case ItemTypeProgress:
    case ItemTypeDisclosure:
        if (const compat::DialogItemRef control = GetItemControlRef(item)) {
            control->SetValue(To16(value));
            DrawItem(item);
        }
        break;
    default:
        SetItemText(item, std::to_string(value));
    }
}

void CwWindow::SetItemDouble(int item, double value, int digits)
{
    // One special value stands for an empty field, so that "no number" can be passed through a
    // double. It is compared exactly and must arrive unchanged.
    if (value == kEmptyFieldValue)
        SetItemText(item, std::string());
    else
        SetItemText(item, FormatFloatingPoint(static_cast<char>(digits), value, false));
}

void CwWindow::SetItemMinMax(int item, int minimum, int maximum)
{
    if (const compat::DialogItemRef control = GetItemControlRef(item)) {
        control->SetMinimum(To16(minimum));
        control->SetMaximum(To16(maximum));
    }
}

// ---- check marks and radio groups -------------------------------------------------------------

int CwWindow::GetCheck(int item)
{
    // A user pane with an entry in m_staticItems keeps its mark there and answers 0 or 1. Other
    // items return the control's raw value, which can be something other than these two, such as
    // the mixed state tested in HasValue.
    if (ItemType(item) == ItemTypeUserPane)
        if (const StaticItem* state = GetStaticItem(item))
            return state->checked ? 1 : 0;
    const compat::DialogItemRef control = GetItemControlRef(item);
    return control ? control->Value() : 0;
}

void CwWindow::SetCheck(int item, int mark)
{
    if (ItemType(item) == ItemTypeUserPane)
        if (const StaticItem* state = GetStaticItem(item)) {
            // The check mark and the push count move together: checking adds one push and
            // unchecking takes one away, so a checked pane rests at 1. An unchanged mark must not
            // push again, or the count would drift.
            if (state->checked != (mark != 0)) {
                CheckItem(item, mark != 0);
                PushItem(item, mark != 0);
            }
            return;
        }
    if (const compat::DialogItemRef control = GetItemControlRef(item)) {
        // The maximum is raised before the value is set, so a mark of 2 lies within the range of a
        // control whose maximum was 1.
        if (control->Maximum() < mark)
            control->SetMaximum(To16(mark));
        control->SetValue(To16(mark));
    }
}

std::pair<int, int> CwWindow::GetRadioLimits(int item)
{
    // Both ends of a range belong to the group. {0, 0} stands for "in no group", which works
    // because item numbers start at 1.
    for (const auto& [first, range] : m_radioRanges)
        if (item >= range.first && item <= range.second)
            return range;
    return {0, 0};
}

// Returns the first item whose mark is exactly 1, or -1 if the group has none.
int CwWindow::GetRadio(int first, int last)
{
    for (int item = first; item <= last; ++item)
        if (GetCheck(item) == 1)
            return item;
    return -1;
}

int CwWindow::GetRadio(int item)
{
    // Two negative answers have to be kept apart: 0 if the item is in no group, and -1 if it is in
    // a group where nothing is checked.
    const auto [first, last] = GetRadioLimits(item);
    if (first == 0 && last == 0)
        return 0;
    return GetRadio(first, last);
}

// The whole range is rewritten, so exactly one item is on afterwards if the selected one lies
// inside it. A number outside the range clears the group.
void CwWindow::SetRadio(int first, int last, int selected)
{
    for (int item = first; item <= last; ++item) {
        StaticItem* state = ItemType(item) == ItemTypeUserPane ? GetStaticItem(item) : nullptr;
        if (!state) {
            SetCheck(item, item == selected ? 1 : 0);
            continue;
        }
        // The pane is brought to a known start, unchecked with no pushes, before the selected one
        // gets one check and one push. A pane held at 2 thus ends at 1 like a checked pane at
        // rest.
        CheckItem(item, false);
        while (state->pushCount > 0)
            PushItem(item, false);
        if (item == selected) {
            CheckItem(item, true);
            PushItem(item, true);
        }
    }
}

void CwWindow::SetRadio(int item)
{
    // The loop runs over a copy, so it does not depend on m_radioRanges staying unchanged while
    // the items are set and redrawn. An item in no range changes nothing.
    const auto ranges = m_radioRanges;
    for (const auto& [first, range] : ranges)
        if (item >= range.first && item <= range.second)
            SetRadio(range.first, range.second, item);
}

// ---- lists ----------------------------------------------------------------------------------

int CwWindow::ListGetCount(int item)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control)
        return 0;
    // Tabs are counted by the control's maximum, lists and popups by their rows; other kinds have
    // no rows and give 0.
    switch (ItemType(item)) {
    case ItemTypeList:
    case ItemTypePopup:
        return static_cast<int>(control->Rows().size());
    case ItemTypeTabs:
        return control->Maximum();
    default:
        return 0;
    }
}

void CwWindow::ListAddWide(int item, compat::CFStringRef text)
{
    // Popups and tabs take -1 as "at the end". Lists have no such case in ListInsertWide and get a
    // large row number instead.
    ListInsertWide(item, text, ItemType(item) == ItemTypeList ? 0xFFFF : -1);
}

void CwWindow::ListInsertWide(int item, compat::CFStringRef text, int row)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control)
        return;
    const std::string bytes = CFText(text);
    switch (ItemType(item)) {
    case ItemTypeTabs:
    case ItemTypePopup:
        // The maximum grows with the rows, because the value of a popup or tab control is the
        // 1-based number of the chosen row and a new last row must be reachable.
        control->SetMaximum(To16(control->Maximum() + 1));
        control->InsertRow(row < 0 ? control->Rows().size() : static_cast<std::size_t>(row), bytes);
        break;
    case ItemTypeList:
        control->InsertRow(static_cast<std::size_t>(row), bytes);
        break;
    default:
        return;
    }
    InvalItem(item);
}

void CwWindow::ListAdd(int item, const std::string& text)
{
    // Text that cannot be converted is replaced by an empty row and not skipped, so later rows
    // keep the index the caller expects.
    compat::CFRef<compat::CFStringRef> wide(UserStringFromString(text));
    if (!wide)
        wide = compat::CFRef<compat::CFStringRef>(UserStringFromString(std::string()));
    ListAddWide(item, wide.get());
}

void CwWindow::ListRemove(int item, int row)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control || row < 0)
        return;
    switch (ItemType(item)) {
    case ItemTypePopup:
        if (static_cast<std::size_t>(row) >= control->Rows().size())
            return;
        control->RemoveRow(static_cast<std::size_t>(row));
        // The maximum shrinks along with the rows, the reverse of what ListInsertWide does. The
        // range test above must come first, or the maximum would drop without a row having gone.
        control->SetMaximum(To16(control->Maximum() - 1));
        break;
    case ItemTypeList:
        control->RemoveRow(static_cast<std::size_t>(row));
        break;
    default:
        return;
    }
    InvalItem(item);
}

void CwWindow::ListClear(int item)
{
    // Rows are removed from the last to the first, so the remaining indices do not shift: with
    // three rows the order is 2, 1, 0.
    for (int row = ListGetCount(item); row-- > 0;)
        ListRemove(item, row);
}

// Rows count from 0 and -1 means no selection. Controls other than lists hold the row 1-based, so
// a value of 3 is row 2 and a value of 0 becomes -1.
int CwWindow::ListGetSelect(int item)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control)
        return -1;
    if (ItemType(item) == ItemTypeList)
        return control->SelectedRow();
    return control->Value() - 1;
}

// The counterpart of ListGetSelect: row 2 is stored as 3 in a popup, and -1 is stored as 0, which
// clears the selection.
void CwWindow::ListSetSelect(int item, int row)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    if (!control)
        return;
    if (ItemType(item) == ItemTypeList)
        control->SetSelectedRow(row);
    else
        control->SetValue(To16(row + 1));
    InvalItem(item);
}

compat::CFStringRef CwWindow::ListGetTextWide(int item, int row)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    const ItemTypeEnum kind = ItemType(item);
    // The row is tested for being negative before the cast to an unsigned type, where -1 would
    // turn into a huge number.
    if (!control || (kind != ItemTypeList && kind != ItemTypePopup) || row < 0 ||
        static_cast<std::size_t>(row) >= control->Rows().size())
        return nullptr;
    return UserStringFromString(control->Rows()[static_cast<std::size_t>(row)]);
}

std::string CwWindow::ListGetText(int item, int row)
{
    // The string made by ListGetTextWide is held in a CFRef, so it is released after its bytes
    // have been copied. A missing row gives empty text.
    compat::CFRef<compat::CFStringRef> text(ListGetTextWide(item, row));
    return CFText(text.get());
}

// Finds the first row with exactly this text, upper and lower case being distinct. Empty rows do
// not match, so a search for empty text gives -1, and setting an empty text on a popup clears its
// selection.
int CwWindow::ListFindText(int item, compat::CFStringRef text)
{
    if (!text)
        return -1;
    const std::string wanted = CFText(text);
    for (int row = 0, count = ListGetCount(item); row < count; ++row) {
        const std::string found = ListGetText(item, row);
        if (!found.empty() && found == wanted)
            return row;
    }
    return -1;
}

int CwWindow::ListFindText(int item, const std::string& text)
{
    compat::CFRef<compat::CFStringRef> wide(UserStringFromString(text));
    return ListFindText(item, wide.get());
}

// ---- values ---------------------------------------------------------------------------------

ZVVariant CwWindow::GetItemValue(int item, ZVVariantDataType type)
{
    auto textValue = [this, item] {
        compat::CFRef<compat::CFStringRef> text(GetItemTextWide(item));
        return ZVVariant(text.get());
    };
    const bool asText = type == kZVVariantText || type == kZVVariantPlatformString;
    // The role is used and not the kind, so a self-drawn pane is read as the check box or radio
    // button it stands for.
    switch (ItemRole(item)) {
    case ItemTypeCheckBox:
    case ItemTypeDisclosure: {
        // The mark must be exactly 1, so a mixed check box counts as off.
        const bool on = GetCheck(item) == 1;
        switch (type) {
        case kZVVariantEmpty:
        case kZVVariantBool:
            return ZVVariant(on);
        case kZVVariantInt:
            return ZVVariant(std::int32_t(on ? 1 : 0));
        case kZVVariantDouble:
            return ZVVariant(on ? 1.0 : 0.0);
        default:
            return asText ? ZVVariant(on ? "1" : "0") : ZVVariant();
        }
    }
    // The value of a group is the distance from the item asked to the chosen one, so callers
    // normally ask the first item. In a group of items 5 to 8 with 7 chosen, item 5 gives 2, and
    // as a bool true, because another item is chosen.
    case ItemTypeRadio: {
        const int chosen = GetRadio(item);
        if (chosen == 0)
            return {};
        const std::int32_t index = chosen - item;
        switch (type) {
        case kZVVariantEmpty:
        case kZVVariantInt:
            return ZVVariant(index);
        case kZVVariantBool:
            return ZVVariant(chosen != item);
        case kZVVariantDouble:
            return ZVVariant(static_cast<double>(index));
        default:
            return asText ? ZVVariant(ZVVariant(index).AsString()) : ZVVariant();
        }
    }
    // Numbers give the 0-based row, and text gives what the row says. As a bool, row 0 is false
    // and the others are true, as is -1 for no selection.
    case ItemTypeList:
    case ItemTypePopup: {
        const int row = ListGetSelect(item);
        switch (type) {
        case kZVVariantBool:
            return ZVVariant(row != 0);
        case kZVVariantInt:
            return ZVVariant(std::int32_t(row));
        case kZVVariantDouble:
            return ZVVariant(static_cast<double>(row));
        default:
            return type == kZVVariantEmpty || asText ? textValue() : ZVVariant();
        }
    }
    case ItemTypeEditText: {
        // The text is read once and the variant does the conversion, so numbers follow the
        // variant's rules and not those of GetItemInt or GetItemDouble.
        const ZVVariant text = textValue();
        switch (type) {
        case kZVVariantBool:
            return ZVVariant(text.AsBool());
        case kZVVariantInt:
            return ZVVariant(text.AsInt());
        case kZVVariantDouble:
            return ZVVariant(text.AsDouble());
        default:
            return type == kZVVariantEmpty || asText ? text : ZVVariant();
        }
    }
    case ItemTypeProgress:
        switch (type) {
        case kZVVariantEmpty:
        case kZVVariantDouble:
            return ZVVariant(GetItemDouble(item));
        case kZVVariantBool:
            return ZVVariant(GetItemInt(item) != 0);
        case kZVVariantInt:
            return ZVVariant(std::int32_t(GetItemInt(item)));
        default:
            return asText ? ZVVariant(ZVVariant(GetItemDouble(item)).AsString()) : ZVVariant();
        }
    default:
        return {};
    }
}

void CwWindow::SetItemValue(int item, const ZVVariant& value)
{
    // Text goes straight to SetItemText whatever the role, so on a popup it selects the row with
    // that text and not a row number.
    if (value.GetKind() == kZVVariantText || value.GetKind() == kZVVariantPlatformString) {
        SetItemText(item, value.AsUserString());
        return;
    }
    // An empty variant means "no value given" and leaves the item as it is; it does not clear it.
    if (value.GetKind() == kZVVariantEmpty)
        return;
    switch (ItemRole(item)) {
    case ItemTypeCheckBox:
    case ItemTypeDisclosure:
        SetCheck(item, value.AsBool() ? 1 : 0);
        break;
    case ItemTypeRadio:
        // The reverse of the reading in GetItemValue: a value of 2 on item 5 selects item 7.
        // SetRadio then looks for the group of item 7, so a value that leads outside all groups
        // has no effect.
        SetRadio(item + value.AsInt());
        break;
    case ItemTypeList:
    case ItemTypePopup:
        ListSetSelect(item, value.AsInt());
        break;
    case ItemTypeEditText:
        SetItemText(item, value.AsUserString());
        break;
    case ItemTypeProgress:
        SetItemDouble(item, value.AsDouble(), 5);
        break;
    default:
        break;
    }
}

// Tells whether an item holds a definite value: a selected row, a text that is not empty, or a
// check mark that is not mixed. It goes by the kind and not the role, so self-drawn panes count as
// having one.
bool CwWindow::HasValue(int item)
{
    switch (ItemType(item)) {
    case ItemTypeList:
    case ItemTypePopup:
        return ListGetSelect(item) != -1;
    case ItemTypeEditText:
        return !GetItemText(item).empty();
    case ItemTypeCheckBox:
        return GetCheck(item) != kCheckMixed;
    default:
        return true;
    }
}

// ---- enabling, showing, geometry ----------------------------------------------------------------

bool CwWindow::IsEnabled(int item)
{
    // An entry in m_staticItems decides before the control does, so for such an item the control's
    // active state plays no part.
    if (const StaticItem* state = GetStaticItem(item))
        return state->enabled;
    const compat::DialogItemRef control = GetItemControlRef(item);
    return control && control->IsActive();
}

void CwWindow::Enable(int item, bool on)
{
    // Without a change nothing happens, so disabling an item twice does not take a second push
    // away.
    if (IsEnabled(item) == on)
        return;
    if (StaticItem* state = GetStaticItem(item)) {
        // A disabled pane must not stay checked, highlighted or the owner of an open popup. The
        // check mark is lost for good, since enabling sets just the enabled flag. The state is
        // changed directly and not through CheckItem or PushItem, so the pane is drawn once,
        // below.
        if (!on) {
            state->Check(false);
            state->Push(false);
            state->Highlight(false);
            if (m_highlighted == item)
                m_highlighted = -1;
            if (GetCurrentPopup() == item)
                ShowPopup(-1);
        }
        state->enabled = on;
        DrawItem(item);
        return;
    }
    if (const compat::DialogItemRef control = GetItemControlRef(item))
        control->SetActive(on);
}

void CwWindow::Enable(bool on)
{
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        Enable(item, on);
}

bool CwWindow::IsVisible(int item)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    return control && control->IsVisible();
}

void CwWindow::Show(int item, bool on)
{
    if (const compat::DialogItemRef control = GetItemControlRef(item))
        control->SetVisible(on);
}

compat::Rect CwWindow::GetItemRect(int item)
{
    const compat::DialogItemRef control = GetItemControlRef(item);
    return control ? control->Bounds() : compat::Rect{};
}

void CwWindow::SetItemRect(int item, const LongRect& rect)
{
    if (const compat::DialogItemRef control = GetItemControlRef(item))
        control->SetBounds(compat::Rect{To16(rect.top), To16(rect.left), To16(rect.bottom), To16(rect.right)});
}

CwWindow::LongRect CwWindow::GetItemCurRect(int item)
{
    const compat::Rect r = GetItemRect(item);
    return LongRect(r.top, r.left, r.bottom, r.right);
}

bool CwWindow::IsInItem(const LongPoint& point, int item)
{
    // The right and bottom edges do not belong to the item, so two items that share an edge are
    // not both hit by one point.
    const LongRect r = GetItemCurRect(item);
    return r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom;
}

void CwWindow::MoveItem(int item, long x, long y)
{
    // The point is the new top left corner and the size is kept. LongRect takes top before left,
    // hence y first.
    const LongRect r = GetItemCurRect(item);
    SetItemRect(item, LongRect(y, x, y + (r.bottom - r.top), x + (r.right - r.left)));
}

void CwWindow::MoveOffScreen(int item)
{
    // The item keeps its size and ends at -1 in both directions: one 20 high and 50 wide gets top
    // -21 and left -51. Because the size survives, MoveItem can bring it back later.
    const LongRect r = GetItemCurRect(item);
    SetItemRect(item, LongRect(-1 - (r.bottom - r.top), -1 - (r.right - r.left), -1, -1));
}

// Gives -1 outside the client area or where there is no item. A hidden item is not found, nor a
// disabled one if enabledOnly is set.
int CwWindow::FindItem(const LongPoint& point, bool enabledOnly)
{
    const LongRect client = GetClientRect();
    if (!(client.left <= point.x && point.x < client.right && client.top <= point.y && point.y < client.bottom))
        return -1;
    int found = -1;
    std::vector<int> items;
    GetItemIdentifiers(items);
    // The search does not stop at the first hit: where items overlap, the one with the highest
    // number wins.
    for (const int item : items)
        if (IsVisible(item) && IsInItem(point, item) && (!enabledOnly || IsEnabled(item)))
            found = item;
    return found;
}

int CwWindow::GetFocus()
{
    const int focus = compat::IsValidDialog(m_dialog) ? m_dialog->FocusItem() : 0;
    // The dialog reports no focus as 0, while this class uses -1 for "no item".
    return focus > 0 ? focus : -1;
}

void CwWindow::MoveFocus(bool forward)
{
    if (compat::IsValidDialog(m_dialog))
        m_dialog->AdvanceFocus(forward);
}

void CwWindow::MoveFocus(int item)
{
    // A control exists just when the dialog is valid, so this test also covers the use of m_dialog
    // below.
    if (GetItemControlRef(item))
        m_dialog->SetFocusItem(item);
}

// ---- the window -----------------------------------------------------------------------------

CwWindowRef CwWindow::GetWindow() { return m_port ? m_port->GetWindow() : nullptr; }

CwWindow::LongRect CwWindow::GetClientRect() { return m_port ? m_port->GetRect() : LongRect(); }

void CwWindow::GetClientSize(long& width, long& height)
{
    const LongRect r = GetClientRect();
    width = r.right - r.left;
    height = r.bottom - r.top;
}

// Without a port the rectangle is empty. The port gives 16-bit global coordinates, which are
// widened again for the callers.
CwWindow::LongRect CwWindow::GetGlobalRect()
{
    if (!m_port)
        return {};
    const CwPortBase::ShortRect r = m_port->CurToGlobalRect(GetClientRect());
    return LongRect(r.top, r.left, r.bottom, r.right);
}

void CwWindow::MoveTo(const LongPoint& point)
{
    Wind_Move(GetWindow(), static_cast<short>(point.x), static_cast<short>(point.y), false);
}

void CwWindow::BringToFront()
{
    if (const CwWindowRef window = GetWindow())
        compat::SelectWindow(window);
}

void CwWindow::Show(bool on)
{
    if (IsVisible() == on)
        return;
    // The window is shown before it is drawn, and the timer starts once the first drawing is done.
    // Hiding goes the other way round and stops the timer first, so it does not run for a hidden
    // window.
    if (on) {
        Wind_Show(GetWindow());
        OnIdle();
        DrawAll();
        StartTimer();
    } else {
        StopTimer();
        Wind_Hide(GetWindow());
    }
    SetVisibleFlag(on);
}

void CwWindow::DrawItem(int item)
{
    // A visible item implies a valid dialog, which is why m_dialog can be used below without a
    // test of its own.
    if (!IsVisible(item) || !m_port)
        return;
    // The port has to be current while the item draws; the object holds it for the length of this
    // scope.
    ZvPortStack current(m_port);
    m_dialog->DrawItem(item);
}

void CwWindow::DrawAll()
{
    if (!m_port)
        return;
    ZvPortStack current(m_port);
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        DrawItem(item);
}

void CwWindow::OnShowHelp(int) { DisplayHelp(); }

// ---- self-drawn items -------------------------------------------------------------------------

void CwWindow::CollectStaticItems()
{
    // The user panes are collected while the table is still empty, and later calls keep the states
    // gathered so far. An entry from MakeStaticItem also counts, so collecting has to come before
    // it.
    if (!m_staticItems.empty())
        return;
    std::vector<int> items;
    GetItemIdentifiers(items);
    for (const int item : items)
        if (ItemType(item) == ItemTypeUserPane)
            m_staticItems[item].owner = this;
}

std::vector<int> CwWindow::GetStaticItemNumbers() const
{
    std::vector<int> items;
    for (const auto& [item, state] : m_staticItems)
        items.push_back(item);
    return items;
}

// Gives the item a state of its own and overrides its cached kind, so that ItemType, ItemRole and
// the mouse methods treat it as self-drawn. A state that already exists is kept.
void CwWindow::MakeStaticItem(int item)
{
    m_staticItems[item].owner = this;
    m_kinds[item] = ItemTypeUserPane;
}

StaticItem* CwWindow::GetStaticItem(int item)
{
    const auto found = m_staticItems.find(item);
    return found == m_staticItems.end() ? nullptr : &found->second;
}

void CwWindow::PushItem(int item, bool in)
{
    // Unlike CheckItem and HighlightItem, this redraws even if the count does not change, for
    // instance at its limit. Items without a state are ignored.
    if (StaticItem* state = GetStaticItem(item)) {
        state->Push(in);
        DrawItem(item);
    }
}

void CwWindow::CheckItem(int item, bool on)
{
    StaticItem* state = GetStaticItem(item);
    if (state && state->checked != on) {
        state->Check(on);
        DrawItem(item);
    }
}

void CwWindow::HighlightItem(int item, bool on)
{
    StaticItem* state = GetStaticItem(item);
    if (state && state->highlighted != on) {
        state->Highlight(on);
        DrawItem(item);
    }
}

void CwWindow::SetItemState(int item, bool enabled, int pushCount, bool checked, bool highlighted)
{
    // The fields are set as given, without the limits of Push and without drawing, so the caller
    // has to pass a count from 0 to 2 and see to the redraw.
    if (StaticItem* state = GetStaticItem(item)) {
        state->enabled = enabled;
        state->pushCount = pushCount;
        state->checked = checked;
        state->highlighted = highlighted;
    }
}

bool CwWindow::IsItemPushed(int item)
{
    const StaticItem* state = GetStaticItem(item);
    return state && state->pushCount != 0;
}

StaticItemState CwWindow::GetItemState(int item)
{
    const StaticItem* state = GetStaticItem(item);
    return state ? state->GetState() : StaticItemState{};
}

void CwWindow::SetPushed(int item)
{
    if (item == m_pushed)
        return;
    // The old item gives back its push before the new one gets its own, so one pane at a time is
    // held through m_pushed. -1 just releases.
    if (m_pushed != -1)
        PushItem(m_pushed, false);
    m_pushed = item;
    if (item != -1)
        PushItem(item, true);
}

void CwWindow::SetHighlighted(int item)
{
    // Just self-drawn panes can be highlighted. A call for another kind of item is ignored and
    // leaves the present highlight in place; -1 removes it.
    if (item == m_highlighted || (item != -1 && ItemType(item) != ItemTypeUserPane))
        return;
    if (m_highlighted != -1)
        HighlightItem(m_highlighted, false);
    m_highlighted = item;
    if (item != -1)
        HighlightItem(item, true);
}

void CwWindow::CheckToolBarState()
{
    SetPushed(-1);
    ShowPopup(-1);
    startPopup = -1;
}

// The rectangle passed in supplies the size, and receives the position found. A popup opens below
// a wide window and beside a tall one, or on the opposite side when the main screen has no room
// there.
CwPortBase::ShortRect CwWindow::FindPlaceForPopup(const CwPortBase::ShortRect& anchor, CwPortBase::ShortRect& rect)
{
    const ShortRect screen = Screen_GetMainScreenRect();
    const LongRect window = GetGlobalRect();
    const long height = rect.bottom - rect.top;
    const long width = rect.right - rect.left;
    const bool side = PopupAlwaysPrefersTowardSide();
    long top = 0;
    long left = 0;
    if (window.right - window.left > window.bottom - window.top && !side) {
        left = anchor.left;
        // The popup overlaps its anchor by 2. With an anchor from 740 to 765 and a height of 100
        // it opens at 763 if there is room below the window, and otherwise at 642, so that it ends
        // at 742.
        top = window.bottom + height < screen.bottom ? anchor.bottom - 2 : anchor.top + 2 - height;
    } else {
        top = anchor.top;
        left = window.right + width < screen.right ? anchor.right - 2 : anchor.left + 2 - width;
    }
    if (side)
        top += 4;
    const ShortRect desktop = Screen_GetGlobalVirtualScreenRect();
    // The right and bottom limits are applied before the left and top ones. A popup larger than
    // the desktop therefore keeps its top left corner in view and runs over at the far end. A
    // strip of 10 stays free at the bottom.
    if (left + width > desktop.right)
        left = desktop.right - width;
    if (top + height > desktop.bottom - 10)
        top = desktop.bottom - 10 - height;
    if (left < desktop.left)
        left = desktop.left;
    if (top < desktop.top)
        top = desktop.top;
    rect = ShortRect(static_cast<short>(top), static_cast<short>(left), static_cast<short>(top + height),
                     static_cast<short>(left + width));
    return rect;
}

void CwWindow::OnMouseDown(const LongPoint& point)
{
    const int item = FindItem(point, true);
    if (item != -1) {
        // The push is made directly, because SetPushed does nothing if the item is still in
        // m_pushed from an earlier click. A native control is remembered too, but has no push
        // count to change.
        PushItem(item, true);
        m_pushed = item;
    }
}

void CwWindow::OnMouseMove(const LongPoint& point)
{
    const int hit = FindItem(point, true);
    StaticItem* pushed = m_pushed != -1 ? GetStaticItem(m_pushed) : nullptr;
    const bool buttonDown = (compat::GetCurrentButtonState() & 1) != 0;
    // With no button held, or no self-drawn pane pressed, the movement just carries the highlight
    // along. While a pane is held the highlight stays where it is.
    if (!buttonDown || !pushed) {
        SetHighlighted(hit);
        return;
    }
    // A pane rests at 0 when unchecked and at 1 when checked, and has one more while the pointer
    // is on it with the button down. Dragging off a checked pane goes from 2 to 1, and coming back
    // from 1 to 2. The limits in Push agree with this highest value.
    const int target = hit == m_pushed ? (pushed->checked ? 2 : 1) : (pushed->checked ? 1 : 0);
    if (pushed->pushCount != target)
        PushItem(m_pushed, target > pushed->pushCount);
}

void CwWindow::OnMouseUp(const LongPoint& point)
{
    if (IsPopupPalette()) {
        OnPopupPaletteMouseUp(point);
        return;
    }
    // A click counts if the button is released over the item where it was pressed, so dragging
    // away before the release cancels it.
    if (m_pushed != -1 && FindItem(point, true) == m_pushed)
        OnItemSelected(m_pushed);
}

// Carries out a click or a choice: it settles the marks and the push count first and calls
// FinishItemSelected last, which then finds the new state. Popup palettes change marks without
// undoing a push and drop the highlight.
void CwWindow::OnItemSelected(int item)
{
    if (item == -1)
        return;
    if (IsPopupPalette()) {
        if (ItemRole(item) == ItemTypeCheckBox)
            SetCheck(item, GetCheck(item) == 0 ? 1 : 0);
        else if (ItemRole(item) == ItemTypeRadio) {
            // In a popup palette, choosing the radio item that is already on switches it off, so
            // such a group can end up with nothing chosen.
            if (GetRadio(item) == item)
                SetCheck(item, 0);
            else
                SetRadio(item);
        }
        SetHighlighted(-1);
        FinishItemSelected(item);
        return;
    }
    switch (ItemRole(item)) {
    case ItemTypeCheckBox:
        // The push from the mouse press is taken back before the mark changes, as SetCheck moves
        // the count itself. An unchecked pane goes 1, 0, 1 and ends checked; a checked one goes 2,
        // 1, 0 and ends unchecked.
        PushItem(item, false);
        SetCheck(item, GetCheck(item) == 0 ? 1 : 0);
        // SetHighlighted ignores the item that is already highlighted, so the highlight is taken
        // off first to make sure it is set and drawn again.
        SetHighlighted(-1);
        SetHighlighted(item);
        break;
    case ItemTypeRadio: {
        // The item that was on is switched off first, which also takes back its push. If it is the
        // clicked item itself, its count goes from 2 to 1, and the state set below leaves it
        // checked with one push.
        const int on = GetRadio(item);
        if (on >= 0)
            SetCheck(on, 0);
        SetItemState(item, true, IsItemPushed(item) ? 1 : 0, true, true);
        break;
    }
    default:
        PushItem(item, false);
    }
    FinishItemSelected(item);
}

// Shortens UTF-8 text to at most the given number of bytes without splitting a character.
std::string CutUtf8Text(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that
    // character begins. With a limit of 255 and a two-byte character at 254 and 255, the byte at
    // 255 is a continuation, and the cut lands at 254.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// ---- the platform's part ----------------------------------------------------------------------

void SpecificInitialization(CwWindow& window)
{
    // This runs inside the constructor of CwWindow, when a derived class is not yet built, so it
    // must not count on anything a derived class sets up or overrides.
    window.SetDefaultItem(1);
    window.StopTimer();
}

void DisplayHelp() { }

bool ShowHelpIfNeeded(CwWindow&, int, bool&) { return false; }

void AddDataItems(CwWindow& window, int item, const std::vector<compat::CFStringRef>& texts)
{
    // The control is hidden while the rows are added, so that a visible list is not redrawn for
    // each new row, and is drawn once at the end. One that was already hidden stays hidden.
    const compat::DialogItemRef control = window.GetItemControlRef(item);
    const bool visible = control && control->IsVisible();
    if (visible)
        control->SetVisible(false, false);
    for (const compat::CFStringRef text : texts)
        window.ListAddWide(item, text);
    if (visible) {
        control->SetVisible(true, true);
        window.DrawItem(item);
    }
}
