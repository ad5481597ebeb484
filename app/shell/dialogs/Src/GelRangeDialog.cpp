/*
 * Lets the user type the minimum and maximum of the selected gel plate's scale and writes them
 * back to the plate. DoAskForRangeDialog finds the plate, wraps it in a model with auto-commit off
 * and hands that to the dialog, so typed bounds stay pending in the model until they are
 * committed. Before that the dialog's Validate asks the model whether the resulting range holds.
 * The command is enabled by the same plate lookup that the dialog uses.
 */
#include "GelRangeDialog.h"

#include "Page.h"
#include "PlateKinds.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "EnableVisitor.h"

#include "compatAlerts.h"

#include <cmath>

namespace {

constexpr const char* kMinimum = "document.minValue";
constexpr const char* kMaximum = "document.maxValue";
constexpr const char* kUnit = "document.unit";
constexpr CommandNumber kSetGEPPlateRange = 1193;

// Falls back both when the GUI description has no text for the key and when the lookup throws a
// std::exception.
std::string Localized(const std::string& key, const std::string& fallback)
{
    try {
        if (auto text = ZvServices::GuiModel()->SGetLocalizedText(key))
            return *text;
    } catch (const std::exception&) {
        // No GUI description: the built-in text.
    }
    return fallback;
}

// Plates of another class are skipped; null means the selection has no plate the dialog can edit.
ZVGEPPlateObject* FirstGelPlate(const ZvSelection& selection)
{
    for (ZVGEPPlate* plate : selection.RefreshCachedGEPPlates())
        if (auto* object = dynamic_cast<ZVGEPPlateObject*>(plate))
            return object;
    return nullptr;
}

}  // namespace

// Not transitive: 0 and 0.06 are equal, as are 0.06 and 0.12, but 0 and 0.12 are not.
bool AreEqualInternCoord(const double& a, const double& b) { return std::fabs(a - b) < 0.1; }

// The model keeps a reference, so the plate must outlive the dialog.
AskForRangeDialogModel::AskForRangeDialogModel(ZVGEPPlateObject& plate)
    : m_plate(plate)
{
    SetValueForPath(ZVVariant(plate.GetMinimum()), kMinimum);
}

bool AskForRangeDialogModel::CanPathBeHandled(const std::string& path)
{
    return path == kMinimum || path == kMaximum || path == kUnit;
}

ZVVariant AskForRangeDialogModel::ExtractValueForPath(const std::string& path)
{
    if (path == kMinimum)
        return ZVVariant(m_plate.GetMinimum());
    if (path == kMaximum)
        return ZVVariant(m_plate.GetMaximum());
    if (path == kUnit)
        return ZVVariant("kDa");
    return {};
}

bool AskForRangeDialogModel::CommitAValue(const ZVVariant& value, const std::string& path)
{
    // One call changes one end and takes the other from the plate, so two changed bounds arrive as
    // two SetRange calls.
    double low = m_plate.GetMinimum();
    double high = m_plate.GetMaximum();
    if (path == kMinimum)
        low = value.AsDouble();
    else if (path == kMaximum)
        high = value.AsDouble();
    else
        return false;
    // A range is of no use on a hidden scale, so committing one turns the scale on.
    if (!m_plate.GetShowScale())
        m_plate.SetShowScale(true);
    m_plate.SetRange(low, high);
    m_plate.Invalidate();
    return false;
}

bool AskForRangeDialogModel::ValidateRange()
{
    // A bound not yet committed is read from the pending values, an untouched one from the plate.
    // With a plate of 10 to 100 and a pending minimum of 120 the test is 120 < 100, which fails.
    auto bound = [&](const char* path, double current) {
        return DoesPathHaveAnOutstandingChange(path) ? PendingValues().at(path).AsDouble() : current;
    };
    const double low = bound(kMinimum, m_plate.GetMinimum());
    const double high = bound(kMaximum, m_plate.GetMaximum());
    return low > 0 && high > 0 && low < high;
}

AskForRangeDialogMac::AskForRangeDialogMac()
    : ModalDialogController(kResourceID,
                            {ItemBinding::Field(3, kMinimum, ItemBindingKind::Text,
                                                std::make_shared<ContinuouslyValidatingNumberFormatter>()),
                             ItemBinding::Field(4, kMaximum, ItemBindingKind::Text,
                                                std::make_shared<ContinuouslyValidatingNumberFormatter>()),
                             ItemBinding::Field(5, kUnit, ItemBindingKind::Label),
                             ItemBinding::Field(6, kUnit, ItemBindingKind::Label)})
{
}

bool AskForRangeDialogMac::Validate(bool)
{
    // A model of another class has no range to check and passes.
    auto* model = dynamic_cast<AskForRangeDialogModel*>(&GetDataModel());
    if (!model || model->ValidateRange())
        return true;
    compat::DialogRef alert = nullptr;
    compat::AlertStdCFStringAlertParamRec params;
    params.defaultText = Localized("OK_BUTTON_TEXT", "OK");
    const std::string message =
        Localized("INVALID_RANGE_MESSAGE", "The minimum must be above 0 and below the maximum.");
    if (compat::CreateStandardAlert(compat::kAlertCautionAlert, message, "", &params, &alert) == compat::noErr) {
        std::int16_t hit = 0;
        compat::RunStandardAlert(alert, &hit);
    }
    // False keeps the dialog open with the typed values in it.
    return false;
}

void DoAskForRangeDialog(const ZvSelection& selection, CommandNumber)
{
    ZVGEPPlateObject* plate = FirstGelPlate(selection);
    if (!plate)
        return;
    // Without a page the document is null and the dialog runs on its own rather than as a sheet.
    Document* document = selection.GetPage() ? selection.GetPage()->GetDocument() : nullptr;
    auto model = std::make_shared<AskForRangeDialogModel>(*plate);
    model->SetAutoCommit(false);
    auto controller = std::make_unique<AskForRangeDialogMac>();
    controller->SetDataModel(model);
    ModalDialogController::DisplayModalDialogForDocument(std::move(controller), document);
}

EnableStatus EnableIfGEPPlateSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor ? visitor->GetActiveSelection(true) : nullptr;
    return selection != nullptr && FirstGelPlate(*selection) != nullptr ? kEnabled : kDisabled;
}

void RegisterGelRangeCommand()
{
    // Keeps a repeated call from creating a second handler for the same number.
    if (CommandStash::Instance().HasHandler(kSetGEPPlateRange))
        return;
    new VoidCommandHandlerWhichobjCmd(kSetGEPPlateRange, "setGEPPlateRange", DoAskForRangeDialog,
                                      EnableIfGEPPlateSelected, nullptr);
}
