/*
 * Runs a colour palette bar that shows standard, foreground, background and custom colours in
 * cells and keeps the cell of the current colour pressed. Colours reach their cells through one
 * item-to-colour table shared by all bars: UpdateColors writes the custom colours into it, and
 * FindColorCorrespondence searches it to find the cell to press. OnInitDialog has to record the
 * cell positions before the bar counts as set up, because UpdateColors does nothing until then.
 * After that, document activation rereads the custom colours, idle time can follow the selection's
 * colours, and clicks set the current colour.
 */
#include "CwColorBar.h"

#include "CwColorBarUtil.h"
#include "CwPortBase.h"
#include "Document.h"
#include "ZvServices.h"
#include "ZvStatusStyle.h"
#include "ZvViewService.h"

#include "compatWindows.h"

#include <algorithm>

namespace {

// The inset of a painted cell.
constexpr int kCellInset = 3;
// The space below the other-colour cell.
constexpr long kBottomMargin = 6;

ZVColor Explicit(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    return ZVColor(RGBColor{red, green, blue});
}

std::map<int, ZVColor>& Table()
{
    // Built on the first call with the fixed cells only. UpdateColors adds custom entries later
    // and does not erase them when a cell is hidden.
    static std::map<int, ZVColor> table = [] {
        std::map<int, ZVColor> made;
        for (int item = CwColorBar::kBlackItem; item <= CwColorBar::kWhiteItem; ++item)
            made.emplace(item, CwColorBar::StandardColor(item));
        made.emplace(CwColorBar::kForegroundItem, ZVColor(kColorMethodForeground));
        made.emplace(CwColorBar::kBackgroundItem, ZVColor(kColorMethodBackground));
        return made;
    }();
    return table;
}

Document* Front() { return ZvServices::View()->FrontDocument(); }

const std::set<ZVColor>* SelectionColors(Document& document)
{
    if (!document.GetMainPage())
        return nullptr;
    const ZvStatusStyle& style = document.StatusStyle(false);
    // The styles are validated before their colours are read. Null, for a document without a main
    // page, means there is nothing to read.
    style.ValidateAllStyles();
    return style.Colors();
}

}  // namespace

ZVColor CwColorBar::StandardColor(int item)
{
    constexpr std::uint16_t F = 0xFFFF;
    switch (item) {
    case 2:
        return Explicit(F, 0, 0);
    case 3:
        return Explicit(F, F, 0);
    case 4:
        return Explicit(0, F, 0);
    case 5:
        return Explicit(0, F, F);
    case 6:
        return Explicit(0, 0, F);
    case 7:
        return Explicit(F, 0, F);
    case 8:
        return Explicit(F, F, F);
    // Any item without a case of its own is black.
    default:
        return Explicit(0, 0, 0);
    }
}

const std::map<int, ZVColor>& CwColorBar::ColorCorrespondence() { return Table(); }

int CwColorBar::FindColorCorrespondence(const ZVColor& color)
{
    // The map is ordered by item, so the first match is the lowest item.
    for (const auto& [item, entry] : Table())
        if (entry == color)
            return item;
    // Press ignores -1, so callers can pass this result on without a test.
    return -1;
}

CwColorBar::CwColorBar(short id)
    : CwToolBar(id)
    , m_util(CwColorBarUtil::SCreate(this))
{
    m_util->LoadCIconHandleInit();
}

CwColorBar::~CwColorBar() = default;

void CwColorBar::Show(bool show)
{
    // A call that changes nothing returns before the bar is initialised or a cell redrawn.
    if (IsVisible() == show)
        return;
    if (show)
        InitializeToolBar(true);
    CwToolBar::Show(show);
    // Handing the image to an owner button releases the cell; the current colour stays pressed.
    if (show && m_pressedItem != -1)
        Press(m_pressedItem, true);
}

void CwColorBar::OnInitDialog()
{
    std::vector<int> items;
    GetItemIdentifiers(items);
    // These positions must be saved before any cell moves, as UpdateColors uses them to bring
    // hidden cells back and to work out the rows.
    for (const int item : items)
        m_initialRects[item] = GetItemCurRect(item);
    m_setUp = true;
    if (Document* document = Front())
        OnDocWindowActivated(document);
    // Needed even after the activation above, since without a front document that is skipped and
    // the unused cells would stay in view.
    UpdateColors();
    CheckImageReplacementNeed(FindColorCorrespondence(m_currentColor));
    SetButtonPositionsHorizontal(false, nullptr);
    CwToolBar::OnInitDialog();
}

void CwColorBar::OnDocWindowActivated(void* document)
{
    // The pointer is cast without a check, so it must point to a Document.
    if (m_setUp && document)
        RereadCustomColors(*static_cast<Document*>(document));
}

void CwColorBar::RereadCustomColors(Document& document)
{
    if (CwPortBase* port = GetPort()) {
        port->SetDefaultBGColor(document.GetBackgroundColor());
        port->SetDefaultFGColor(document.GetForegroundColor());
    }
    // This empties the list first. The document's own colours then go in ahead of the selection's,
    // so they get cells first if the list fills up.
    CustomColors(document.DocumentColors());
    if (const std::set<ZVColor>* used = SelectionColors(document))
        for (const ZVColor& color : *used)
            AddToCustomColors(color);
    UpdateColors();
    UpdateWindowNow();
}

void CwColorBar::CustomColors(const std::vector<ZVColor>& colors)
{
    m_customColors.clear();
    for (const ZVColor& color : colors)
        AddToCustomColors(color);
}

void CwColorBar::AddToCustomColors(const ZVColor& color)
{
    if (m_customColors.size() >= kMaxCustomColors)
        return;
    const bool listed = std::find(m_customColors.begin(), m_customColors.end(), color) != m_customColors.end();
    // A match on a custom item may come from an entry left in the shared table, so it does not
    // prove that this bar lists the colour. Such a colour is still wanted.
    const int shownBy = FindColorCorrespondence(color);
    // A colour that a standard cell or the foreground and background cells show needs no cell.
    const bool wanted = (color.method != kColorMethodNone && shownBy == -1) ||
        (shownBy >= kFirstCustomItem && shownBy <= kOtherColorItem);
    if (!listed && wanted)
        m_customColors.push_back(color);
    UpdateColors();
    UpdateWindowNow();
}

void CwColorBar::Press(int item, bool in)
{
    StaticItem* state = item == -1 ? nullptr : GetStaticItem(item);
    if (!state)
        return;
    state->pushCount = in ? 1 : 0;
    DrawItem(item);
}

// Returns the colour that was current before. The new colour is added first because that puts it
// into the table, where the lookup below can find its cell.
ZVColor CwColorBar::SetCurrentColor(const ZVColor& color)
{
    AddToCustomColors(color);
    const ZVColor previous = m_currentColor;
    m_currentColor = color;
    Press(FindColorCorrespondence(previous), false);
    // The remembered item is released as well, because its table entry may have been given another
    // colour since, and then the lookup by colour would miss it.
    Press(m_pressedItem, false);
    m_pressedItem = FindColorCorrespondence(color);
    Press(m_pressedItem, true);
    return previous;
}

void CwColorBar::RefreshColor(const ZVColor& color)
{
    SetCurrentColor(color);
    if (GetOwnerWindow()) {
        CheckImageReplacementNeed(FindColorCorrespondence(m_currentColor));
        Press(m_pressedItem, true);
    }
}

void CwColorBar::CurrentColor(const ZVColor& color)
{
    // Stops repeated idle calls from redrawing an unchanged colour. A current colour of method
    // none never counts as unchanged.
    if (m_currentColor.method != kColorMethodNone && m_currentColor == color)
        return;
    RefreshColor(color);
}

void CwColorBar::ClearCurrentColor()
{
    SetCurrentColor(ZVColor(kColorMethodNone));
    if (CwWindow* owner = GetOwnerWindow()) {
        // The mixed image goes to the bar's own owner window or, failing that, to the owner of the
        // bar it was torn off from.
        owner->SetColorMixImage(this);
    } else if (CwToolBar* parent = GetTornOffFrom()) {
        if (CwWindow* parentOwner = parent->GetOwnerWindow())
            parentOwner->SetColorMixImage(parent);
    }
}

int CwColorBar::UseImageForReplacement(int) { return FindColorCorrespondence(m_currentColor); }

void CwColorBar::SetButtonColor(int item, const ZVColor& color)
{
    ChangeItemRectColor(item, kCellInset, kCellInset, kCellInset, kCellInset, color);
}

void CwColorBar::UpdateColors()
{
    if (!m_setUp)
        return;
    if (Document* document = Front()) {
        SetButtonColor(kForegroundItem, document->GetForegroundColor());
        SetButtonColor(kBackgroundItem, document->GetBackgroundColor());
    }
    const std::size_t count = m_customColors.size();
    // The loop runs over all custom cells, not just those in use, so cells left over from a longer
    // list are moved away.
    for (std::size_t i = 0; i < kMaxCustomColors; ++i) {
        const int item = kFirstCustomItem + static_cast<int>(i);
        if (i < count) {
            // The cell may have been moved off screen earlier, so its first position is restored
            // before it is coloured.
            SetItemRect(item, m_initialRects[item]);
            SetButtonColor(item, m_customColors[i]);
            Table()[item] = m_customColors[i];
        } else {
            MoveOffScreen(item);
        }
    }
    // Rows of four; item 26 goes below the last row in use, item 27 with it.
    const int lastRow = count == 0  ? kWhiteItem
        : count == kMaxCustomColors ? 21
                                    : kFirstCustomItem + 4 * ((static_cast<int>(count) - 1) / 4);
    const long gap = m_initialRects[kSpacingItem].top - m_initialRects[kWhiteItem].bottom;
    const long top = m_initialRects[lastRow].bottom + gap;
    const LongRect rowEnd = GetItemCurRect(kRowEndItem);
    // Moving and erasing happen only if the row count has changed the layout. If the row end goes
    // from 100 to 120, dy is 20 and the other-colour cell moves down by 20 too.
    if (top != rowEnd.top) {
        const long dy = top - rowEnd.top;
        MoveItem(kRowEndItem, rowEnd.left, top);
        const LongRect other = GetItemCurRect(kOtherColorItem);
        MoveItem(kOtherColorItem, other.left, other.top + dy);
        if (CwPortBase* port = GetPort()) {
            port->EraseRect(port->GetRect());
            port->InvalAll();
        }
    }
    long width = 0, height = 0;
    GetClientSize(width, height);
    // The width is kept and the height follows the other-colour cell: a bottom of 180 gives a
    // height of 186.
    SetClientSize(width, GetItemCurRect(kOtherColorItem).bottom + kBottomMargin, false);
}

void CwColorBar::OnIdle()
{
    if (!m_followSelection)
        return;
    Enable(kOtherColorItem, true);
    Document* document = Front();
    if (!document)
        return;
    const std::set<ZVColor>* used = SelectionColors(*document);
    if (!used)
        return;
    // With no colours in use the current colour is left as it is.
    if (used->size() == 1)
        CurrentColor(*used->begin());
    else if (used->size() > 1)
        ClearCurrentColor();
}

void CwColorBar::OnItemHit(int item)
{
    if (!Front())
        return;
    switch (item) {
    case kBackgroundItem:
        SetCurrentColor(ZVColor(kColorMethodBackground));
        return;
    case kForegroundItem:
        SetCurrentColor(ZVColor(kColorMethodForeground));
        return;
    case kOtherColorItem: {
        Show(false);
        Enable(false);
        ZVColor picked;
        std::vector<ZVColor> chosenCustom;
        // Without a port the picker is not opened and the result counts as not confirmed, so the
        // current colour stays.
        const bool confirmed = GetPort() && GetPort()->GetPointColor(LongPoint(-1, -1, 0), picked, chosenCustom);
        Enable(true);
        // Disabling released every cell; the current colour's is pressed again.
        Press(m_pressedItem, true);
        if (confirmed) {
            // The picked colour goes in before the other chosen ones, so it has first claim on a
            // free cell.
            SetCurrentColor(picked);
            AddToCustomColors(picked);
            for (const ZVColor& color : chosenCustom)
                AddToCustomColors(color);
        }
        return;
    }
    default:
        break;
    }
    // The upper bound follows this bar's own list, since the table may still hold colours for
    // cells that are now hidden.
    if (item >= kBlackItem && item < kFirstCustomItem + static_cast<int>(m_customColors.size())) {
        const auto found = Table().find(item);
        if (found != Table().end())
            SetCurrentColor(found->second);
    }
}

void TableBordersColorBar::OnItemHit(int item)
{
    CwColorBar::OnItemHit(item);
    // Runs after the base class has handled the click, whether or not a colour was confirmed.
    if (item == kOtherColorItem)
        UpdateColors();
}
