/*
 * Lets the user place tags and chemical property displays by clock angle, offset or fixed
 * position, and set the line height of text; it also holds the command that hides tags. The
 * placement dialog's constructor reads the selection and shows a value where all selected objects
 * agree on it. While the dialog is open, item changes and the timer keep clock and degrees in
 * step. On confirmation the input is checked, GetAssigns copies the items into the bound members,
 * and Apply writes these to the tags and properties. That order matters, because Apply reads the
 * members and not the items. The line height dialog follows the same path and is reached through
 * the dialogs service slot.
 */
#include "TextPlacementDialogs.h"

#include "CommandDispatch.h"
#include "CwAlert.h"
#include "DocScale.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "TextStyles.h"
#include "TransformDialogs.h"
#include "UnitText.h"
#include "ZVChemicalProperty.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

namespace {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// The z of the result is 0, so placements worked out from it stay in the page plane.
Point Centre(const Rect& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0); }

// Compares x and y separately with a slack of 1e-9, which absorbs rounding from the subtractions
// that produce offsets; z is ignored.
bool SamePoint(const Point& a, const Point& b) { return std::fabs(a.x - b.x) <= 1e-9 && std::fabs(a.y - b.y) <= 1e-9; }

// Keeps a list of distinct points by linear search. A list that ends with one entry tells the
// constructor that all selected objects share that value.
void AddOnce(std::vector<Point>& points, const Point& p)
{
    for (const Point& q : points)
        if (SamePoint(p, q))
            return;
    points.push_back(p);
}

// The same for plain numbers. Angles go in as radians and are compared as they stand, without
// folding whole turns.
void AddOnce(std::vector<double>& values, double v)
{
    for (const double w : values)
        if (std::fabs(v - w) <= 1e-9)
            return;
    values.push_back(v);
}

// Reads an optionally signed integer at `at`; false when there is no digit.
bool ReadInteger(const std::string& text, std::size_t& at, long& value)
{
    // Remembered so that a failed read can put `at` back, even after a sign has been consumed.
    const std::size_t start = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits) {
        at = start;
        return false;
    }
    // A number too large for long comes back as the limit of the type, as strtol defines, and
    // still counts as read.
    value = std::strtol(text.substr(start, at - start).c_str(), nullptr, 10);
    return true;
}

// One separator character, never a digit.
void SkipSeparator(const std::string& text, std::size_t& at)
{
    // The caller gets here after ReadInteger has stopped at a non-digit, so one character is
    // consumed. In "3-30" the dash is this separator and the minutes are 30; in "3:-30" the colon
    // is, and the minutes are -30.
    if (at < text.size() && !(text[at] >= '0' && text[at] <= '9'))
        ++at;
}

// The centre of the bounds of the objects a property is computed from; the display's own centre
// when none is on its page.
Point BasisCentre(const ZVChemicalProperty& property)
{
    ZVText* display = property.GetDisplay();
    Page* page = property.GetDisplayPage();
    Rect bounds;
    bool any = false;
    if (page != nullptr)
        for (ZVObject* object : page->GetObjects())
            if (property.HasBasisObject(object)) {
                // The first object's bounds replace the default rectangle instead of joining it,
                // so the default cannot stretch the result.
                bounds = any ? (bounds | object->GetBounds()) : object->GetBounds();
                any = true;
            }
    if (!any && display != nullptr)
        return Centre(display->GetBounds());
    return Centre(bounds);
}

// Text that cannot be read as a length counts as 0, so Apply needs no error path of its own.
double ItemLength(const std::string& text)
{
    double value = 0;
    return StringToUserUnit(text, &value) ? value : 0;
}

}  // namespace

// ---- clock positions ----

std::string DegreesToClock(double degrees)
{
    // Brings any angle into one turn, with 0 at twelve o'clock. Zero and negative angles count
    // back from 360: -90 becomes 270 and reads "9:00", and 0 becomes 360 and reads "12:00".
    const double c = degrees > 0 ? std::fmod(degrees, 360) : 360 - std::fmod(std::fabs(degrees), 360);
    const int hours = static_cast<int>(c / 30);
    // Half a degree is one minute. For 95 degrees the hours are 3 and the remaining 5 degrees give
    // 10 minutes, so the text is "3:10". Fractions of a minute are cut off.
    const int minutes = static_cast<int>((c - 30 * hours) * 2) % 60;
    std::string text = std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
    // A whole turn, such as 360, leaves 0 after fmod, and so do angles under half a degree; a
    // clock face shows that hour as 12.
    return text == "0:00" ? "12:00" : text;
}

// Reads hours, then optional minutes, then optional seconds, and writes `degrees` only on success.
// Hours alone are enough: "3" gives 90. A trailing separator, as in "3:", fails because a number
// must follow it.
bool ClockToDegrees(const std::string& text, double& degrees)
{
    if (text.empty())
        return false;
    std::size_t at = 0;
    long hours = 0;
    long minutes = 0;
    double seconds = 0;
    if (!ReadInteger(text, at, hours))
        return false;
    if (at < text.size()) {
        SkipSeparator(text, at);
        if (!ReadInteger(text, at, minutes))
            return false;
        if (at < text.size()) {
            SkipSeparator(text, at);
            const char* start = text.c_str() + at;
            char* end = nullptr;
            seconds = std::strtod(start, &end);
            // The seconds may have a fraction but must run to the end of the text, so "3:30:15x"
            // is refused.
            if (end == start || static_cast<std::size_t>(end - text.c_str()) != text.size())
                return false;
        }
    }
    // An hour is 30 degrees, a minute 0.5 and a second 1/120. "3:30:30" gives 90 + 15 + 0.25 =
    // 105.25.
    double value = hours * 30.0 + minutes * 0.5 + seconds / 120;
    // "12:00" comes out as 360 and is folded to 0. Negative input is folded too but keeps its
    // sign, so the result lies from -360 up to, but not including, 360.
    while (value >= 360)
        value -= 360;
    while (value < -360)
        value += 360;
    degrees = value;
    return true;
}

// ---- tag positions ----

PositionTagDialog::PositionTagDialog(const ZvSelection& selection)
    : CwModal(kPositionTagDialogID)
    , m_selection(selection)
{
    for (ZVObject* object : selection.RefreshCachedAllSelectableObjects())
        if (auto* tag = dynamic_cast<ZVObjectTag*>(object))
            m_tags.push_back(tag);
    // A property is taken when its display is in the selection. The null test here is what lets
    // the rest of the class use GetDisplay() without checking it again.
    if (Page* page = selection.GetObjectsPage())
        for (ZVChemicalProperty* property : page->ChemicalProperties())
            if (property->GetDisplay() != nullptr && selection.Contains(property->GetDisplay()))
                m_properties.push_back(property);

    // These collect the distinct values over tags and properties together; a field is filled in
    // below if its collection holds exactly one.
    std::set<int> types;
    std::vector<double> angles;
    std::vector<Point> offsets;
    std::vector<Point> positions;
    for (ZVObjectTag* tag : m_tags) {
        const PositioningType type = tag->GetPositioning();
        types.insert(type);
        ZVObject* owner = tag->GetOwner();
        // A tag without an owner is its own basis, which makes its computed offset zero.
        const Point basis = owner != nullptr ? owner->GetTagBasisPos(tag) : tag->GetPos();
        const Point centre = Centre(tag->GetBounds());
        // A tag placed by angle reports its stored angle. For the others the angle is measured
        // from the basis to the centre of the tag's bounds, so the dialog can offer the angle at
        // which the tag now stands.
        AddOnce(angles,
                type == kPositioningAngle ? tag->GetPositioningAngle()
                                          : std::atan2(centre.y - basis.y, centre.x - basis.x));
        AddOnce(offsets, type == kPositioningOffset ? tag->GetPositioningOffset() : tag->GetPos() - basis);
        // With absolute positioning the offset value holds the position itself; Apply writes it
        // through the same setter.
        AddOnce(positions, type == kPositioningAbsolute ? tag->GetPositioningOffset() : tag->GetPos());
    }
    // A property shows where its display stands: the placement it stores is not readable here.
    for (ZVChemicalProperty* property : m_properties) {
        types.insert(property->GetPositioning());
        const ZVText* display = property->GetDisplay();
        const Point basis = BasisCentre(*property);
        const Point centre = Centre(display->GetBounds());
        AddOnce(angles, std::atan2(centre.y - basis.y, centre.x - basis.x));
        AddOnce(offsets, display->GetPos() - basis);
        AddOnce(positions, display->GetPos());
    }

    // Relies on the radio items following the order of the positioning types, starting at
    // kAutomatic. With mixed types no choice is derived here.
    if (types.size() == 1)
        m_chosen = *types.begin() + kAutomatic;
    if (angles.size() == 1) {
        // Turns radians from the x axis into clock degrees. Angle 0 becomes 90, shown as "3:00".
        // An angle of -135 degrees becomes -45, then 315 after the loop, shown as "10:30". Apply
        // does the reverse.
        m_degrees = angles.front() * 180 / std::numbers::pi + 90;
        while (m_degrees < 0)
            m_degrees += 360;
        m_texts[0] = DegreesToClock(m_degrees);
    }
    if (offsets.size() == 1) {
        m_texts[1] = UnitToString(offsets.front().x);
        m_texts[2] = UnitToString(offsets.front().y);
    }
    if (positions.size() == 1) {
        m_texts[3] = UnitToString(positions.front().x);
        m_texts[4] = UnitToString(positions.front().y);
    }

    // Ties the items to the members; GetAssigns later brings the user's input back into them. The
    // five texts belong to consecutive items from kClockItem on: clock, offset x and y, position x
    // and y.
    Assign(kAutomatic, kAtPosition, &m_chosen);
    AssignDouble(kDegreesItem, &m_degrees);
    for (int i = 0; i < 5; ++i)
        AssignText(kClockItem + i, &m_texts[i]);
}

// The item must be one of the five text items that start at kClockItem, since the number is used
// directly as an index.
const std::string& PositionTagDialog::GetText(int item) const { return m_texts[item - kClockItem]; }

void PositionTagDialog::ClockFollowsDegrees() { SetItemText(kClockItem, DegreesToClock(GetItemDouble(kDegreesItem))); }

// Clears the degrees while the clock text cannot be read, so that no stale number stands beside
// it.
void PositionTagDialog::DegreesFollowClock()
{
    double degrees = 0;
    if (ClockToDegrees(GetItemText(kClockItem), degrees))
        SetItemDouble(kDegreesItem, degrees, 2);
    else
        SetItemText(kDegreesItem, "");
}

// Updates the partner of the field that has the focus, and never that field itself, so text is not
// rewritten under the user's cursor. Nothing happens unless placement by angle is chosen.
void PositionTagDialog::OnTimer(const LongPoint& mouse)
{
    CwModal::OnTimer(mouse);
    if (GetRadio(kAutomatic, kAtPosition) != kAtAngle)
        return;
    const int focus = GetFocus();
    if (focus == kDegreesItem)
        ClockFollowsDegrees();
    else if (focus == kClockItem)
        DegreesFollowClock();
}

void PositionTagDialog::OnItemChanged(int item)
{
    // The handler sets other items and radio buttons itself. The flag turns away calls that arise
    // from those changes, which would otherwise let clock and degrees rewrite each other in turn.
    if (m_changing)
        return;
    m_changing = true;
    CwModal::OnItemChanged(item);
    switch (item) {
    case kClockItem:
        DegreesFollowClock();
        // Typing a value also picks the placement it belongs to, so the user need not press the
        // radio button as well.
        SetRadio(kAutomatic, kAtPosition, kAtAngle);
        break;
    case kDegreesItem:
        ClockFollowsDegrees();
        SetRadio(kAutomatic, kAtPosition, kAtAngle);
        break;
    case kOffsetXItem:
    case kOffsetYItem:
        SetRadio(kAutomatic, kAtPosition, kAtOffset);
        break;
    case kPositionXItem:
    case kPositionYItem:
        SetRadio(kAutomatic, kAtPosition, kAtPosition);
        break;
    default:
        break;
    }
    m_changing = false;
}

bool PositionTagDialog::IsInputCorrect(bool withMessages)
{
    const int chosen = GetRadio(kAutomatic, kAtPosition);
    // With no placement chosen, as can happen for a mixed selection, the input is refused without
    // a message.
    if (chosen < kAutomatic || chosen > kAtPosition)
        return false;
    // Stays 0 for the automatic and angle placements, which skips the loop, as they use no length.
    int first = 0;
    if (chosen == kAtOffset)
        first = kOffsetXItem;
    else if (chosen == kAtPosition)
        first = kPositionXItem;
    // Checks the x item and the one numbered directly after it, which must be the y item of the
    // same pair.
    for (int item = first; first != 0 && item <= first + 1; ++item) {
        const std::string text = GetItemText(item);
        double value = 0;
        // An empty field passes; text that is present has to be a readable length.
        if (text.empty() || StringToUserUnit(text, &value))
            continue;
        if (withMessages) {
            PlayMacAlertSound(0);
            Page* page = m_selection.GetObjectsPage();
            StringAlert(kCautionAlert, kUnreadableLengthAlert, page != nullptr ? page->GetDocument() : nullptr, text);
            MoveFocus(item);
        }
        return false;
    }
    return true;
}

void PositionTagDialog::Apply()
{
    // Undoes the constructor's conversion: 90 degrees, three o'clock, becomes angle 0, and 0
    // degrees becomes a quarter turn negative.
    const double radians = (m_degrees - 90) * std::numbers::pi / 180;
    const Point offset(ItemLength(m_texts[1]), ItemLength(m_texts[2]), 0);
    const Point position(ItemLength(m_texts[3]), ItemLength(m_texts[4]), 0);
    // Generic because tags and properties offer the same setters as separate types. The
    // positioning type is set first, then the value that goes with it.
    auto place = [&](auto& placed, PositioningType current) {
        switch (m_chosen) {
        case kAutomatic:
            // An object that is already automatic is left untouched.
            if (current != kPositioningAuto)
                placed.SetPositioning(kPositioningAuto);
            break;
        case kAtAngle:
            placed.SetPositioning(kPositioningAngle);
            placed.SetPositioningAngle(radians);
            break;
        case kAtOffset:
            placed.SetPositioning(kPositioningOffset);
            placed.SetPositioningOffset(offset);
            break;
        case kAtPosition:
            placed.SetPositioning(kPositioningAbsolute);
            placed.SetPositioningOffset(position);
            break;
        default:
            break;
        }
    };
    for (ZVObjectTag* tag : m_tags) {
        ZVObject* owner = tag->GetOwner();
        // Called before and after the placement, since the bounds differ between the two.
        if (owner != nullptr)
            owner->ModifiedBounds();
        place(*tag, tag->GetPositioning());
        if (owner != nullptr) {
            owner->Invalidate();
            owner->ModifiedBounds();
        }
    }
    for (ZVChemicalProperty* property : m_properties) {
        ZVText* display = property->GetDisplay();
        display->ModifiedBounds();
        place(*property, property->GetPositioning());
        display->Invalidate();
        display->ModifiedBounds();
        // A property computed from basis objects has its display queued as changed chemistry; the
        // queue is worked off once, after the loop.
        if (property->GetBasisObjectCount() > 0)
            if (Page* page = property->GetDisplayPage())
                page->ChangedChemistry().insert(display);
    }
    // While updates are deferred the objects are already changed and the displays queued, but the
    // processing and redrawing below are left out.
    if (gDeferUpdate != 0)
        return;
    // One page is enough, as the constructor took the properties from a single page.
    if (!m_properties.empty())
        if (Page* page = m_properties.front()->GetDisplayPage())
            page->ProcessAllChangedChemistry();
    Page* page = m_selection.GetObjectsPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    ZvLassoedOnly* lassoed = document != nullptr ? document->LassoedOnly() : nullptr;
    // A page with a lasso is told that the lasso changed; otherwise the rectangle of the selection
    // is reported.
    if (Page* lassoPage = lassoed != nullptr ? lassoed->GetPageOfLasso() : nullptr)
        lassoPage->ModifiedLasso();
    else if (page != nullptr)
        page->ModifiedRect(m_selection.GetObjectsRect());
}

void PositionTagDialog::OnItemHit(int item)
{
    // Item 1 confirms the dialog. The check is silent here, and GetAssigns must come before Apply,
    // which works from the members. The base handler runs afterwards whether or not anything was
    // applied.
    if (item == 1 && IsInputCorrect(false)) {
        GetAssigns();
        Apply();
    }
    CwModal::OnItemHit(item);
}

void ShowPositionTagDialog(const ZvSelection& selection)
{
    PositionTagDialog dialog(selection);
    dialog.DoModal(nullptr);
}

void HideTags(const ZvSelection& selection)
{
    // Gathered before anything changes, because hiding and unlassoing tags alters the selection
    // that is being walked.
    std::set<ZVObjectTag*> tags;
    for (ZVObject* object : selection.RefreshCachedAllSelectableObjects())
        if (auto* tag = dynamic_cast<ZVObjectTag*>(object))
            tags.insert(tag);
    Page* page = selection.GetObjectsPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    ZvLassoedOnly* lassoed = document != nullptr ? document->LassoedOnly() : nullptr;
    Page* lassoPage = lassoed != nullptr ? lassoed->GetPageOfLasso() : nullptr;
    // The rectangle is taken before the tags leave the selection.
    const Rect area = selection.GetObjectsRect();
    // The lasso is invalidated while it still includes the tags; the matching ModifiedLasso
    // follows once they are gone.
    if (lassoPage != nullptr)
        lassoPage->InvalLasso();
    for (ZVObjectTag* tag : tags) {
        // The tag leaves the lasso before its owner hides it, so the lasso does not hold a hidden
        // tag. A tag without an owner merely leaves the lasso.
        tag->SetLassoed(false);
        if (ZVObject* owner = tag->GetOwner())
            owner->HideTag(tag);
    }
    if (gDeferUpdate != 0)
        return;
    if (lassoPage != nullptr)
        lassoPage->ModifiedLasso();
    else if (page != nullptr)
        page->ModifiedRect(area);
}

namespace {

// A null selection counts as having no tag, so the enable callbacks can pass on what the visitor
// gives them.
bool SelectionHasTag(const ZvSelection* selection)
{
    if (selection == nullptr)
        return false;
    for (ZVObject* object : selection->RefreshCachedAllSelectableObjects())
        if (dynamic_cast<ZVObjectTag*>(object) != nullptr)
            return true;
    return false;
}

}  // namespace

EnableStatus EnableIfTagSelected(EnableVisitor* visitor)
{
    // Without a tag the command is hidden and not just greyed out.
    return SelectionHasTag(visitor->GetActiveSelection(true)) ? kEnabled : kHidden;
}

EnableStatus EnableIfTagSelectedOrChemicalPropertiesSelected(EnableVisitor* visitor)
{
    if (SelectionHasTag(visitor->GetActiveSelection(true)) || !visitor->GetLabelChemicalProperties().empty())
        return kEnabled;
    return kHidden;
}

void RegisterTagCommands()
{
    CommandStash& stash = CommandStash::Instance();
    // A registered kHideTags handler shows that this function has already run, so a second call
    // adds nothing. That handler is created last.
    if (stash.GetHandler(kHideTags) != nullptr)
        return;
    stash.Add(EnableIfTagSelected);
    stash.Add(EnableIfTagSelectedOrChemicalPropertiesSelected);
    // Owned by the command table for the program's life.
    new VoidCommandHandlerWhichobj(kShowCaptionPositionDialog, "showCaptionPositionDialog", ShowPositionTagDialog,
                                   EnableIfTagSelectedOrChemicalPropertiesSelected, nullptr);
    new VoidCommandHandlerWhichobj(kHideTags, "hideTags", HideTags, EnableIfTagSelected, nullptr);
}

// ---- line heights ----

namespace {

// A text without lines gives 0.
double TallestLine(const ZVText& text)
{
    double most = 0;
    for (const HeightAscent& line : text.LineHeights())
        most = std::max(most, line.height);
    return most;
}

}  // namespace

// The text being edited takes precedence over the lassoed ones. Several texts show a common line
// height if they have one.
LineHeightDialog::LineHeightDialog(Document& document)
    : CwModal(kLineHeightDialogID)
    , m_document(&document)
{
    const ZvSelection* all = document.AllObjects();
    if (ZVText* edited = all != nullptr ? all->GetTitleBeingEdited() : nullptr) {
        m_lineHeight = edited->GetLineHeight();
        m_tallest = TallestLine(*edited);
        m_hasText = true;
    } else if (const ZvSelection* lassoed = document.LassoedOnly()) {
        for (ZVText* text : lassoed->RefreshCachedTextItems()) {
            // The first text sets the height, and a differing one turns it into -1 for mixed. With
            // 12, 14, 12 the second makes it -1, and the third differs from -1 and keeps it so.
            if (!m_hasText)
                m_lineHeight = text->GetLineHeight();
            else if (text->GetLineHeight() != m_lineHeight)
                m_lineHeight = -1;
            m_tallest = std::max(m_tallest, TallestLine(*text));
            m_hasText = true;
        }
    }
    // Nothing is bound to the items in this case. m_hasText stays false, which makes
    // IsInputCorrect accept and OnItemHit change nothing.
    if (!m_hasText) {
        PlayMacAlertSound(0);
        return;
    }
    // The stored values 1 and 0 stand for the two special kinds and are not heights. For these the
    // height field shows the tallest line, as a starting point for an exact height.
    if (m_lineHeight == 1 || m_lineHeight == 0) {
        m_chosen = m_lineHeight == 1 ? kFirstKind : kSecondKind;
        m_heightText = UnitToString(m_tallest);
    } else {
        m_chosen = kExactHeight;
        m_heightText = UnitToString(static_cast<double>(m_lineHeight));
    }
    Assign(kFirstKind, kExactHeight, &m_chosen);
    AssignText(kHeightItem, &m_heightText);
}

// Keeps the confirm button off while an exact height is chosen and its text is unreadable or below
// 1. The special kinds need no height.
void LineHeightDialog::OnIdle()
{
    bool enabled = true;
    if (GetRadio(kFirstKind, kExactHeight) == kExactHeight) {
        double height = 0;
        if (!StringToUserUnit(GetItemText(kHeightItem), &height))
            height = 0;
        enabled = height >= 1;
    }
    Enable(1, enabled);
}

void LineHeightDialog::OnItemChanged(int item)
{
    CwModal::OnItemChanged(item);
    if (item == kHeightItem)
        SetRadio(kFirstKind, kExactHeight, kExactHeight);
}

bool LineHeightDialog::IsInputCorrect(bool withMessages)
{
    if (!m_hasText)
        return true;
    // The members may be older than what is on screen, so they are refreshed before m_chosen and
    // m_heightText are looked at.
    GetAssigns();
    if (m_chosen == kFirstKind || m_chosen == kSecondKind)
        return true;
    double height = 0;
    // The scaled height is cut to a whole number and must exceed 1: a quotient of 1.9 becomes 1
    // and is refused, while 2 passes.
    if (StringToUserUnit(m_heightText, &height) && static_cast<long>(height / kScreenScale) > 1)
        return true;
    if (withMessages) {
        PlayMacAlertSound(0);
        StringAlert(kCautionAlert, kUnreadableLengthAlert, m_document, m_heightText);
        MoveFocus(kHeightItem);
    }
    return false;
}

void LineHeightDialog::OnItemHit(int item)
{
    // The document is asked whether it still exists, because it is held by pointer while the
    // dialog is open.
    if (item == 1 && m_hasText && IsInputCorrect(false) && m_document->Exists()) {
        long value = m_lineHeight;
        if (m_chosen == kFirstKind) {
            value = 1;
        } else if (m_chosen == kSecondKind) {
            value = 0;
        } else {
            double height = 0;
            if (StringToUserUnit(m_heightText, &height) && static_cast<long>(height / kScreenScale) > 1)
                value = static_cast<long>(height);
            else
                StringAlert(kCautionAlert, kUnreadableLengthAlert, m_document, m_heightText);
        }
        gLastParam1 = static_cast<double>(value);
        if (const ZvSelection* lassoed = m_document->LassoedOnly())
            SetLineHeight(*lassoed, value);
    }
    CwModal::OnItemHit(item);
}

// ---- the dialogs slot ----

namespace {

// Answers the line height request itself and inherits the forwarding of other requests to the
// service it wraps.
class TextPlacementDialogs : public ForwardingDialogService {
public:
    using ForwardingDialogService::ForwardingDialogService;
    void RunLineHeightDialog(Document& document) override
    {
        LineHeightDialog dialog(document);
        dialog.DoModal(nullptr);
    }
};

}  // namespace

void InstallTextPlacementDialogs()
{
    auto& slot = ZvServices::Dialogs();
    // Install hands back the service that was there before. The inner call takes it out, and the
    // new service wraps it and goes in, so dialogs installed earlier stay reachable. Each call
    // adds another layer.
    slot.Install(std::make_shared<TextPlacementDialogs>(slot.Install(nullptr)));
}
