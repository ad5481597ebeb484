#include "SettingsWindows.h"

#include "CommandStash.h"
#include "Document.h"
#include "DocumentSettingsDialogModel.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "ZVXDrawingSettings.h"
#include "ZVXMLNames.h"

#include "compatAlerts.h"

namespace {

constexpr CommandNumber kShowDocumentSettings = 26;
constexpr CommandNumber kShowObjectSettings = 224;
// The tabs the object window lacks at the front.
constexpr int kObjectTabOffset = 2;

std::string Path(const std::string& prefix, ZVXDatumID id)
{
    return prefix + ZVXMLAttributeName(static_cast<std::uint16_t>(id));
}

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

std::shared_ptr<NumberFormatter> Lengths() { return std::make_shared<DisplayUnitsFormatter>(); }

std::shared_ptr<NumberFormatter> Counts()
{
    auto formatter = std::make_shared<ContinuouslyValidatingNumberFormatter>();
    formatter->allowsFloats = false;
    return formatter;
}

// The drawing tab's settings, on the document or on the selection.
void AddDrawingItems(std::vector<ItemBinding>& bindings, const std::string& prefix, int first, int tab)
{
    using K = ItemBindingKind;
    int item = first;
    for (const ZVXDatumID id :
         {kZVXProp_BondLength, kZVXProp_LineWidth, kZVXProp_BoldWidth, kZVXProp_MarginWidth, kZVXProp_HashSpacing})
        bindings.push_back(ItemBinding::Field(item++, Path(prefix, id), K::Text, Lengths()).OnTab(tab));
    bindings.push_back(ItemBinding::Field(item++, Path(prefix, kZVXProp_BondSpacing), K::Text,
                                          std::make_shared<ContinuouslyValidatingNumberFormatter>())
                           .OnTab(tab));
    bindings.push_back(ItemBinding::Field(item++, Path(prefix, kZVXProp_ShowAtomStereo), K::Check).OnTab(tab));
}

void AddCaptions(std::vector<ItemBinding>& bindings, int first, const std::vector<int>& tabs)
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        bindings.push_back(ItemBinding::Field(first + static_cast<int>(i), {}, ItemBindingKind::Static).OnTab(tabs[i]));
}

std::vector<ItemBinding> DocumentBindings()
{
    using K = ItemBindingKind;
    using D = DocumentSettingsDialogMac;
    const std::string doc = "document.";
    std::vector<ItemBinding> bindings{
        ItemBinding::Button(3, ButtonAction::Apply),
        ItemBinding::Field(4, "selectedTab", K::Tabs),
        ItemBinding::Radios(D::kPagesType, D::kPosterType, Path(doc, kDocSetting_DrawingSpace)).OnTab(0),
        ItemBinding::Field(D::kRows, Path(doc, kDocSetting_HeightPages), K::Text, Counts()).OnTab(0),
        ItemBinding::Field(D::kRowStepper, {}, K::Static).OnTab(0),
        ItemBinding::Field(D::kColumns, Path(doc, kDocSetting_WidthPages), K::Text, Counts()).OnTab(0),
        ItemBinding::Field(D::kColumnStepper, {}, K::Static).OnTab(0),
        ItemBinding::Field(D::kMarginLeft, "document.PrintMargins.Left", K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kMarginRight, "document.PrintMargins.Right", K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kMarginTop, "document.PrintMargins.Top", K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kMarginBottom, "document.PrintMargins.Bottom", K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kWidth, Path(doc, kDocSetting_Width), K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kHeight, Path(doc, kDocSetting_Height), K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kOverlap, Path(doc, kDocSetting_PageOverlap), K::Text, Lengths()).OnTab(0),
        ItemBinding::Field(D::kPrintRegMarks, Path(doc, kDocSetting_PrintTrimMarks), K::Check).OnTab(0),
        ItemBinding::Field(20, Path(doc, kDocSetting_Header), K::Text).OnTab(1),
        ItemBinding::Field(21, Path(doc, kDocSetting_Footer), K::Text).OnTab(1),
    };
    AddDrawingItems(bindings, doc, 22, 2);
    bindings.push_back(ItemBinding::Field(D::kAnalysisLabels, "analysisLabel", K::Table).OnTab(5));
    bindings.push_back(ItemBinding::Field(D::kPropertyLabels, "chemicalPropertyLabel", K::Table).OnTab(5));
    bindings.push_back(ItemBinding::Button(D::kRevertLabels, ButtonAction::None).OnTab(5));
    // Captions: rows, columns, four margins, width, height, overlap; header, footer; the
    // drawing settings.
    AddCaptions(bindings, 32, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2});
    return bindings;
}

std::vector<ItemBinding> ObjectBindings()
{
    using K = ItemBindingKind;
    std::vector<ItemBinding> bindings{
        ItemBinding::Button(3, ButtonAction::Apply),
        ItemBinding::Field(4, "selectedTab", K::Tabs),
        ItemBinding::Field(12, "saveAsDefault", K::Check),
    };
    AddDrawingItems(bindings, "document.selection.", 5, 0);
    bindings.push_back(ItemBinding::Field(13, "analysisLabel", K::Table).OnTab(3));
    bindings.push_back(ItemBinding::Field(14, "chemicalPropertyLabel", K::Table).OnTab(3));
    bindings.push_back(ItemBinding::Button(15, ButtonAction::None).OnTab(3));
    AddCaptions(bindings, 16, {0, 0, 0, 0, 0, 0});
    return bindings;
}

EnableStatus EnableIfDocumentOpen(EnableVisitor* visitor)
{
    return visitor != nullptr && visitor->GetDocument() != nullptr ? kEnabled : kDisabled;
}

EnableStatus EnableIfAnySelection(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor ? visitor->GetActiveSelection(true) : nullptr;
    return selection != nullptr && selection->Count() >= 1 ? kEnabled : kDisabled;
}

}  // namespace

// ---- the document window ----------------------------------------------------------------------

int& DocumentSettingsDialogMac::LastTabDocument()
{
    static int tab = 0;
    return tab;
}

int& DocumentSettingsDialogMac::LastTabObjects()
{
    static int tab = 0;
    return tab;
}

DocumentSettingsDialogMac::DocumentSettingsDialogMac()
    : DocumentSettingsDialogMac(kResourceID, DocumentBindings())
{
}

DocumentSettingsDialogMac::DocumentSettingsDialogMac(short resourceId, std::vector<ItemBinding> bindings)
    : ModalDialogController(resourceId, std::move(bindings))
{
}

DocumentSettingsDialogModel* DocumentSettingsDialogMac::SettingsModel()
{
    return dynamic_cast<DocumentSettingsDialogModel*>(&GetDataModel());
}

void DocumentSettingsDialogMac::OnInitDialog()
{
    ModalDialogController::OnInitDialog();
    const DocumentSettingsDialogModel* model = SettingsModel();
    const bool document = model == nullptr || model->IsDocumentSettings();
    const int tab = document ? LastTabDocument() : LastTabObjects();
    SetSelectedTab(ControlIndexSet{{static_cast<std::size_t>(tab < 0 ? 0 : tab)}});
    DocumentTypeChanged();
}

void DocumentSettingsDialogMac::DocumentTypeChanged()
{
    if (!GetItemControlRef(kPagesType))
        return;
    const bool pages = GetRadio(kPagesType, kPosterType) == kPagesType;
    for (const int item :
         {kRows, kRowStepper, kColumns, kColumnStepper, kMarginLeft, kMarginTop, kMarginRight, kMarginBottom})
        Enable(item, pages);
    for (const int item : {kWidth, kHeight, kOverlap, kPrintRegMarks})
        Enable(item, !pages);
}

void DocumentSettingsDialogMac::OnItemHit(int item)
{
    ModalDialogController::OnItemHit(item);
    if (item == kPagesType || item == kPosterType)
        DocumentTypeChanged();
}

void DocumentSettingsDialogMac::SetValueForKeyPath(const ControlValue& value, const std::string& path)
{
    ModalDialogController::SetValueForKeyPath(value, path);
    const std::string spacing = ".BondSpacingType";
    if (path.find(".colors_") != std::string::npos ||
        (path.size() >= spacing.size() && path.compare(path.size() - spacing.size(), spacing.size(), spacing) == 0))
        ScheduleRevalidation();
}

bool DocumentSettingsDialogMac::Validate(bool fromOK)
{
    DocumentSettingsDialogModel* model = SettingsModel();
    bool valid = ModalDialogController::Validate(fromOK);
    if (valid && model && !validationIsAssumed && !model->ShouldApplyChangesToPreexistingObjects() &&
        model->CouldChangesBeAppliedToPreexistingObjects()) {
        compat::AlertStdCFStringAlertParamRec params;
        params.defaultText = Localized("ANSWER_MODIFY_EXISTING", "Apply to Existing");
        params.cancelText = Localized("Cancel", compat::kAlertDefaultCancelText);
        params.otherText = Localized("ANSWER_DONT_MODIFY_EXISTING", "New Objects Only");
        params.cancelButton = compat::kAlertStdAlertCancelButton;
        compat::DialogRef alert = nullptr;
        std::int16_t hit = compat::kAlertStdAlertCancelButton;
        if (compat::CreateStandardAlert(compat::kAlertCautionAlert,
                                        Localized("ALERT_STRING_647", "Apply the changes to existing objects?"), "",
                                        &params, &alert) == compat::noErr)
            compat::RunStandardAlert(alert, &hit);
        if (hit == compat::kAlertStdAlertCancelButton) {
            valid = false;
        } else {
            if (hit == compat::kAlertStdAlertOKButton)
                model->SetApplyChangesToPreexistingObjects();
            // The answer holds for the rest of this OK or Apply.
            validationIsAssumed = true;
        }
    }
    const int tab = static_cast<int>(SelectedTab().indexes.front());
    if (model == nullptr || model->IsDocumentSettings())
        LastTabDocument() = tab;
    else
        LastTabObjects() = tab;
    return valid;
}

bool DocumentSettingsDialogMac::Apply()
{
    const bool applied = ModalDialogController::Apply();
    validationIsAssumed = false;
    return applied;
}

void DocumentSettingsDialogMac::RevertPropertyLabels()
{
    if (DocumentSettingsDialogModel* model = SettingsModel())
        model->RevertLabelsToDefault();
    for (const ItemBinding& binding : GetBindings())
        if (binding.kind == ItemBindingKind::Table)
            ShowItemValue(binding);
}

void DocumentSettingsDialogMac::ButtonHit(const ItemBinding& binding)
{
    if (binding.item == m_revertItem)
        RevertPropertyLabels();
}

// ---- the object window ------------------------------------------------------------------------

ObjectSettingsDialogCocoa::ObjectSettingsDialogCocoa()
    : DocumentSettingsDialogMac(kResourceID, ObjectBindings())
{
    m_revertItem = 15;
    m_labelTables = {13, 14};
}

void ObjectSettingsDialogCocoa::SetValueForKeyPath(const ControlValue& value, const std::string& path)
{
    DocumentSettingsDialogMac::SetValueForKeyPath(value, path);
    if (path == "saveAsDefault")
        ScheduleRevalidation();
}

// ---- opening them -----------------------------------------------------------------------------

void DoSettingsDialog(Document* document, bool objects, SettingsDialogTabEnum tab)
{
    if (!document)
        return;
    std::shared_ptr<DocumentSettingsDialogModel> model;
    std::unique_ptr<DocumentSettingsDialogMac> controller;
    if (!objects) {
        model = std::make_shared<DocumentSettingsDialogModel>(*document, true);
        controller = std::make_unique<DocumentSettingsDialogMac>();
    } else {
        // A view-only drawing cannot be selected, so the window covers all of it.
        if (document->IsViewOnly())
            if (Page* page = document->GetMainPage()) {
                const auto& all = page->AllObjects().RefreshCachedObjects();
                const std::vector<ZVObject*> objects(all.begin(), all.end());
                for (ZVObject* object : objects)
                    object->SetLassoed(true);
            }
        model = std::make_shared<ObjectSettingsDialogModel>(*document);
        controller = std::make_unique<ObjectSettingsDialogCocoa>();
    }
    model->SetAutoCommit(false);
    if (tab != -1) {
        if (objects)
            DocumentSettingsDialogMac::LastTabObjects() = tab - kObjectTabOffset;
        else
            DocumentSettingsDialogMac::LastTabDocument() = tab;
    }
    controller->SetDataModel(model);
    ModalDialogController::DisplayModalDialogForDocument(std::move(controller), document);
}

void DoDocSettingsDialog(Document* document) { DoSettingsDialog(document, false, -1); }

void DoObjectSettingsDialogCocoa(Document* document) { DoSettingsDialog(document, true, -1); }

void RegisterSettingsWindowCommands()
{
    if (!CommandStash::Instance().HasHandler(kShowDocumentSettings))
        new VoidCommandHandlerDoc(kShowDocumentSettings, "showDocumentSettings", DoDocSettingsDialog,
                                  EnableIfDocumentOpen, nullptr);
    if (!CommandStash::Instance().HasHandler(kShowObjectSettings))
        new VoidCommandHandlerDoc(kShowObjectSettings, "showObjectSettingsDialog", DoObjectSettingsDialogCocoa,
                                  EnableIfAnySelection, nullptr);
}
