/*
 * Lets the user scale or rotate the selection by typed values, through two modal dialogs and the
 * commands that open them. Scale and DoRotateDialog refuse a selection whose document is absent or
 * not writable before they build a dialog. The dialogs turn their items into a ratio or a signed
 * angle and leave the geometry to the tools service. Scaling is checked against limits and the
 * page area first and is applied at most once per dialog. The same two entry points serve the
 * commands and the dialogs service, which is installed as a wrapper round the one already in the
 * slot.
 */
#include "TransformDialogs.h"

#include "CommandDispatch.h"
#include "CwAlert.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "TextEnabling.h"
#include "UnitText.h"
#include "ZVObject.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "qkSaveAndRestore.h"

#include <cmath>
#include <memory>

namespace {

constexpr CommandNumber kScaleCommand = 244;
// The number repeat knows a typed scaling by.
constexpr CommandNumber kRepeatScaleCommand = 706;

// Null when the selection has no page; callers test for it.
Document* DocumentOfSelection(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// A selection made up of one label starts with the box checked, since the label is what the user
// wants changed; otherwise the global setting decides.
CheckMark LabelsCheck(const ZvSelection& selection)
{
    return selection.OneLabel() != nullptr || gScaleAtomLabelsAndSettings ? kCheckOn : kCheckOff;
}

}  // namespace

// ---- scaling ----

ScaleDialog::ScaleDialog(const ZvSelection& selection)
    : CwModal(kScaleDialogID)
    , m_selection(selection)
    , m_page(selection.GetObjectsPage())
    , m_hasBonds(!selection.RefreshCachedBonds().empty())
    , m_scaleLabels(LabelsCheck(selection))
    , m_way(m_hasBonds ? kToTypedLength : kByPercent)
{
    const double fixed = FixedBondLength();
    // The median is the length that the two length choices are measured against. Without bonds the
    // document's own length stands in, and OnInitDialog switches those choices off.
    m_median = m_hasBonds ? selection.FindMedianBond() : fixed;
    // A median this close to the document's bond length is taken as drawn at it.
    if (std::fabs(m_median - fixed) <= 1)
        m_median = fixed;
    // The wanted length starts at the median, so accepting it unchanged asks for a ratio of about
    // 1. With a document length of 30 and a median of 29.4, both become 30.
    m_wanted = m_median;
    m_wantedText = UnitToString(m_wanted);
    AssignText(kLengthItem, &m_wantedText);
    AssignDouble(kPercentItem, &m_percent);
    AssignCheck(kScaleLabelsItem, &m_scaleLabels);
    Assign(kToFixedLength, kByPercent, &m_way);
    ParamText(UnitToString(fixed), "", "", "");
}

// Gives 0 without a page. GetRatio then yields no positive ratio for the fixed length, and
// IsInputCorrect refuses it.
double ScaleDialog::FixedBondLength() const
{
    return m_page != nullptr ? m_page->GetDrawSetting(kZVXProp_BondLength).AsDouble() : 0;
}

// Brings the members up to date and turns the chosen way into a factor: 150 percent gives 1.5, and
// so does a typed 45 against a median of 30. A result of -1 means no usable ratio, either because
// the text is unreadable or because the median is 0.
double ScaleDialog::GetRatio()
{
    GetAssigns();
    switch (m_way) {
    case kByPercent:
        return m_percent / 100;
    case kToTypedLength:
        if (!StringToUserUnit(m_wantedText, &m_wanted)) {
            StringAlert(kCautionAlert, kUnreadableLengthAlert, DocumentOfSelection(m_selection), m_wantedText);
            return -1;
        }
        return m_median != 0 ? m_wanted / m_median : -1;
    case kToFixedLength:
        return m_median != 0 ? FixedBondLength() / m_median : -1;
    default:
        return 1;
    }
}

void ScaleDialog::OnInitDialog()
{
    Enable(kScaleLabelsItem, true);
    // Without bonds there is no length to measure against, so percent is the one way left and gets
    // the focus.
    if (!m_hasBonds) {
        Enable(kToFixedLength, false);
        Enable(kToTypedLength, false);
        Enable(kLengthItem, false);
        MoveFocus(kPercentItem);
    }
    CwModal::OnInitDialog();
}

void ScaleDialog::OnItemChanged(int item)
{
    if (item != kLengthItem && item != kPercentItem)
        return;
    // The focus shows which field the user is typing in, and that field picks its radio button.
    // When neither has it, the change did not come from typing, and the choice stays as it is.
    const int focus = GetFocus();
    if (focus == kPercentItem)
        SetRadio(kToFixedLength, kByPercent, kByPercent);
    else if (focus == kLengthItem)
        SetRadio(kToFixedLength, kByPercent, kToTypedLength);
    else
        IsInputCorrect(false);
}

bool ScaleDialog::IsInputCorrect(bool withMessages)
{
    // After the scaling the objects already have their new size, so a second check would multiply
    // by the ratio twice and could refuse what was just done.
    if (m_applied)
        return true;
    GetAssigns();
    Document* document = DocumentOfSelection(m_selection);
    // Tested ahead of GetRatio, which shows its own alert for unreadable text whatever
    // withMessages says.
    if (m_way == kToTypedLength) {
        double length = 0;
        if (!StringToUserUnit(m_wantedText, &length)) {
            if (withMessages) {
                PlayMacAlertSound(0);
                StringAlert(kCautionAlert, kUnreadableLengthAlert, document, m_wantedText);
                MoveFocus(kLengthItem);
            }
            return false;
        }
    }
    const double ratio = GetRatio();
    if (ratio <= 0)
        return false;
    // The ratio must be above 0.01 and at most 100: 1 percent is refused, 10000 percent is
    // accepted.
    bool refused = ratio <= 0.01 || ratio > 100;
    if (!refused && m_page != nullptr && document != nullptr) {
        // Measures all objects on the page and not just the selection.
        const qk::RectTemplate<double> bounds = m_page->AllObjects().GetAllSelectableObjectsRect();
        const qk::RectTemplate<double> area = document->GetPageRect();
        const qk::RectTemplate<double> overlap(std::max(bounds.top, area.top), std::max(bounds.left, area.left),
                                               std::min(bounds.bottom, area.bottom),
                                               std::min(bounds.right, area.right));
        // The overlap equals the bounds exactly when the objects lie wholly within the drawing
        // area; the slack absorbs rounding.
        const bool inside = bounds.IsEqual(overlap, 1e-10);
        // Sizes are compared, not positions. Objects 400 wide at a ratio of 2 need 800 and do not
        // fit an area 700 wide.
        const bool fits = (bounds.bottom - bounds.top) * ratio <= area.bottom - area.top &&
            (bounds.right - bounds.left) * ratio <= area.right - area.left;
        // Objects already sticking out of the drawing area are not held to it.
        refused = inside && !fits;
    }
    if (refused) {
        if (withMessages) {
            PlayMacAlertSound(0);
            StringAlert(kCautionAlert, kScaleRefusedAlert, document);
        }
        return false;
    }
    return true;
}

void ScaleDialog::OnItemHit(int item)
{
    Document* document = DocumentOfSelection(m_selection);
    // m_applied keeps a second confirmation from scaling again.
    if (item == 1 && !m_applied && IsInputCorrect(false) && document != nullptr && document->Exists()) {
        const double ratio = GetRatio();
        {
            // The label setting is global. It takes the value of the check box for this one
            // operation and is put back at the end of the block.
            qk::SaveAndRestore<bool> labels(gScaleAtomLabelsAndSettings);
            gScaleAtomLabelsAndSettings = m_scaleLabels == kCheckOn;
            // Holds updates back until the block closes, so the lasso is reported as modified
            // after the deferral has ended.
            const UpdateDeferral deferred;
            const qk::RectTemplate<double> objects = m_selection.GetObjectsRect();
            // The top left corner of the selection, taken before the resize, is the anchor for the
            // scaling.
            qk::PointTemplate3D<double> anchor(objects.left, objects.top, 0);
            // Leaves the command number, both factors and the anchor behind for a later repeat.
            CommandHandler::SSetLastCommand(kRepeatScaleCommand);
            gLastParam1 = ratio;
            gLastParam2 = ratio;
            gLastParam4 = anchor;
            ZvServices::Tools()->ResizeStructure(m_selection, ratio, ratio, false, &anchor, false);
        }
        if (m_page != nullptr)
            m_page->ModifiedLasso();
        m_applied = true;
    }
    CwModal::OnItemHit(item);
}

// True when the dialog was closed with item 1; false as well when it was never shown.
bool Scale(const ZvSelection& selection)
{
    Document* document = DocumentOfSelection(selection);
    if (document == nullptr || !document->Writable())
        return false;
    ScaleDialog dialog(selection);
    return dialog.DoModal(nullptr) == 1;
}

EnableStatus EnableIfSelectionScaleable(EnableVisitor* visitor)
{
    const EnableStatus status = visitor->TestCallback(EnableIfSelection);
    if (status != kEnabled && status != kEnabledUncached)
        return status;
    // A selection with anything selectable in it is enough. Failing that, the clicked object
    // decides, and the status of the plain selection test is passed on so that an uncached answer
    // stays uncached.
    if (const ZvSelection* active = visitor->GetActiveSelection(true))
        if (!active->RefreshCachedAllSelectableObjects().empty())
            return kEnabled;
    if (const ZVObject* clicked = visitor->GetClickedObject(); clicked != nullptr && clicked->CanScale())
        return status;
    return kDisabled;
}

// ---- rotating ----

double RotateDialog::rotateAngle = 0;
// Angle and direction are static, so the next dialog opens with the values last accepted.
int RotateDialog::cw = RotateDialog::kClockwise;

RotateDialog::RotateDialog(const ZvSelection& selection)
    : CwModal(kRotateDialogID)
    , m_selection(selection)
    , m_document(DocumentOfSelection(selection))
    , m_hasLabels(!selection.RefreshCachedAtomLabels().empty())
    , m_rotateLabels(LabelsCheck(selection))
{
    AssignDouble(kAngleItem, &rotateAngle);
    // The label box can be used when the selection contains atom labels.
    AssignEnable(kRotateLabelsItem, &m_hasLabels);
    AssignCheck(kRotateLabelsItem, &m_rotateLabels);
    Assign(kClockwise, kCounterclockwise, &cw);
}

// An angle of 0 would change nothing, so the confirm button is off for it.
void RotateDialog::OnIdle() { Enable(1, GetItemDouble(kAngleItem) != 0); }

void RotateDialog::OnItemHit(int item)
{
    if (item == 1 && IsInputCorrect(false) && m_document != nullptr && m_document->Exists()) {
        GetAssigns();
        if (rotateAngle != 0) {
            // The direction becomes the sign: 30 counterclockwise is passed on as -30.
            const double factor = cw == kCounterclockwise ? -1.0 : 1.0;
            // The tools choose the centre and record the rotation for repeat.
            ZvServices::Tools()->PerformRotate(m_selection, rotateAngle * factor, true, m_rotateLabels == kCheckOn);
            if (Page* page = m_selection.GetObjectsPage())
                page->ModifiedLasso();
            // Redraws the whole window, and the offscreen copy is marked stale along with it.
            if (CwPortBase* port = m_document->GetPort())
                port->InvalAll();
            m_document->OffscreenInvalidate();
        }
    }
    CwModal::OnItemHit(item);
}

// Returns the item that closed the dialog, or 0 when no dialog was shown.
int DoRotateDialog(const ZvSelection& selection)
{
    Document* document = DocumentOfSelection(selection);
    if (document == nullptr || !document->Writable())
        return 0;
    RotateDialog dialog(selection);
    return dialog.DoModal(nullptr);
}

EnableStatus EnableIfSelectionCanRotate(EnableVisitor* visitor)
{
    const EnableStatus status = visitor->TestCallback(EnableIfSelection);
    if (status != kEnabled && status != kEnabledUncached)
        return status;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return kDisabled;
    const ZVObjectSet<ZVObject*>& selectable = active->RefreshCachedAllSelectableObjects();
    // A single label may be turned on its own, whatever CanRotate says about the selection.
    if (selectable.size() == 1 && active->RefreshCachedAtomLabels().size() == 1)
        return kEnabled;
    return active->CanRotate() ? status : kDisabled;
}

void RegisterRotateDialogCommand()
{
    CommandStash& stash = CommandStash::Instance();
    for (EnableCallback callback : {EnableIfSelection, EnableIfSelectionCanRotate})
        stash.Add(callback);
    // The lambda drops the dialog's result, as the handler takes a callback without one.
    new VoidCommandHandlerWhichobj(
        kShowRotationDialog, "showRotationDialog", [](const ZvSelection& selection) { DoRotateDialog(selection); },
        EnableIfSelectionCanRotate, nullptr);
}

void RegisterScaleCommand()
{
    CommandStash& stash = CommandStash::Instance();
    for (EnableCallback callback : {EnableIfSelection, EnableIfSelectionScaleable})
        stash.Add(callback);
    new VoidCommandHandlerWhichobj(
        kScaleCommand, "showScaleDialog", [](const ZvSelection& selection) { Scale(selection); },
        EnableIfSelectionScaleable, nullptr);
}

namespace {

// The double-clicks on the selection's handles, which the lasso tool below this library makes.
class TransformDialogServices : public ForwardingDialogService {
public:
    using ForwardingDialogService::ForwardingDialogService;
    bool ScaleSelection(const ZvSelection& selection) override { return Scale(selection); }
    int RotateSelection(const ZvSelection& selection) override { return DoRotateDialog(selection); }
};

}  // namespace

void InstallTransformDialogs()
{
    auto& slot = ZvServices::Dialogs();
    // The previous service is taken out first and becomes the one to which requests not answered
    // here are forwarded.
    slot.Install(std::make_shared<TransformDialogServices>(slot.Install(nullptr)));
}
