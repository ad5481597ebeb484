/*
 * Describes the controls of two settings windows, one for the whole document and one for the
 * selected objects, and runs both with one shared controller. Each window starts from a list of
 * bindings that ties a dialog item number to a model path, a control kind, a formatter and a tab.
 * The controller translates a few values between control and model, asks before changes reach
 * existing objects, and remembers the last tab of each window separately. DoSettingsDialog joins
 * model and controller and shows the window; the model and the starting tab must be in place
 * before that, because OnInitDialog reads both. The two registered commands end up there as well.
 */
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

#include "CwPrint.h"
#include "ErrorReporting.h"
#include "PrintSession.h"
#include "ZvPlatformService.h"

#include "compatAlerts.h"
#include "compatPrinting.h"

#include <cstdio>

namespace {

constexpr CommandNumber kShowDocumentSettings = 26;
constexpr CommandNumber kShowObjectSettings = 224;
// The tabs the object window lacks at the front.
constexpr int kObjectTabOffset = 2;

// Joins a path prefix such as "document." or "document.selection." to the setting's XML attribute
// name, so one helper can serve both windows by changing the prefix alone.
std::string Path(const std::string& prefix, ZVXDatumID id)
{
    return prefix + ZVXMLAttributeName(static_cast<std::uint16_t>(id));
}

// The fallback covers two cases, a lookup that finds no text and one that throws, so a caller gets
// a usable label either way.
std::string LocalizedSetting(const std::string& key, const std::string& fallback)
{
    try {
        if (auto text = ZvServices::GuiModel()->SGetLocalizedText(key))
            return *text;
    } catch (const std::exception&) {
        // No GUI description: the built-in text.
    }
    return fallback;
}

// Makes a new formatter per call, so a bound set on one length field cannot leak into another.
std::shared_ptr<NumberFormatter> Lengths() { return std::make_shared<DisplayUnitsFormatter>(); }

// With allowsFloats off, NumberFormatter::IsPartialStringValid removes each decimal separator,
// including the first, so the text is held to whole numbers.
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
    // Item numbers run on from first: five lengths, the bond spacing, then the check box, seven in
    // all. The document window starts at 22 and so uses 22 to 28; the object window starts at 5
    // and uses 5 to 11. Adding a setting in the middle moves the items after it.
    int item = first;
    for (const ZVXDatumID id :
         {kZVXProp_BondLength, kZVXProp_LineWidth, kZVXProp_BoldWidth, kZVXProp_MarginWidth, kZVXProp_HashSpacing})
        bindings.push_back(ItemBinding::Field(item++, Path(prefix, id), K::Text, Lengths()).OnTab(tab));
    // The bond spacing takes a plain number formatter instead of Lengths(), so it is not treated
    // as a length in the display unit. Unlike Counts(), allowsFloats stays at its default.
    bindings.push_back(ItemBinding::Field(item++, Path(prefix, kZVXProp_BondSpacing), K::Text,
                                          std::make_shared<ContinuouslyValidatingNumberFormatter>())
                           .OnTab(tab));
    bindings.push_back(ItemBinding::Field(item++, Path(prefix, kZVXProp_ShowAtomStereo), K::Check).OnTab(tab));
}

// The position in tabs gives the item number and the value gives the tab. With first 32 and 17
// entries, the captions take items 32 to 48. The empty path ties them to no model value.
void AddCaptions(std::vector<ItemBinding>& bindings, int first, const std::vector<int>& tabs)
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        bindings.push_back(ItemBinding::Field(first + static_cast<int>(i), {}, ItemBindingKind::Static).OnTab(tabs[i]));
}

bool SettingEndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction is unsigned and would wrap around for a
    // text shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The termini setting (1 H/OH, 2 NH2/COOH) as a pop-up row; the model knows only the setting.
constexpr const char* kTerminiRow = "AminoAcidTermini.row";

// The text tab of captions ("Caption") or of atom labels ("Label"): font, size, faces, level,
// line height, then the kind's own switches; captions last.
void AddTextItems(std::vector<ItemBinding>& bindings, const std::string& prefix, int first, int tab, bool caption)
{
    using K = ItemBindingKind;
    const std::string word = caption ? "Caption" : "Label";
    // Item numbers follow the order of the add calls, so moving, adding or removing a row
    // renumbers what comes after it. Captions take 17 items in total and labels 23; the next block
    // of items must start beyond that.
    int item = first;
    // Puts the item on this tab before storing it, so no row below has to repeat the tab.
    auto add = [&](ItemBinding binding) { bindings.push_back(binding.OnTab(tab)); };
    add(ItemBinding::Field(item++, prefix + (caption ? "captionFontIndex" : "labelFontIndex"), K::Popup)
            .RowsFrom("availableFonts"));
    add(ItemBinding::Field(item++, prefix + word + "Size.index", K::Popup).RowsFrom("standardFontSizes"));
    for (const char* face : {"Bold", "Italic", "Underline", "Outline", "Shadow"})
        add(ItemBinding::Field(item++, prefix + word + "Face." + face, K::Check));
    add(ItemBinding::Field(item++, prefix + word + "LevelIndex", K::Popup).RowsFrom("textLevels"));
    if (caption)
        add(ItemBinding::Field(item++, prefix + "CaptionJustification", K::Popup).RowsFrom("captionJustifications"));
    add(ItemBinding::Field(item++, prefix + word + "LineHeight.Index", K::Popup).RowsFrom("lineHeights"));
    add(ItemBinding::Field(item++, prefix + word + "LineHeight.Custom", K::Text));
    // Captions have a single switch and labels have nine, which accounts for most of the
    // difference in length between the two tabs.
    const std::vector<ZVXDatumID> switches = caption ? std::vector<ZVXDatumID>{kZVXProp_InterpretChemically}
                                                     : std::vector<ZVXDatumID>{kZVXProp_ShowTerminalCarbonLabels,
                                                                               kZVXProp_ShowNonTerminalCarbonLabels,
                                                                               kZVXProp_HideImplicitHydrogens,
                                                                               kZVXProp_ShowAtomNumber,
                                                                               kZVXProp_ShowAtomQuery,
                                                                               kZVXProp_ShowAtomEnhancedStereo,
                                                                               kZVXProp_ShowBondQuery,
                                                                               kZVXProp_ShowBondStereo,
                                                                               kZVXProp_ShowBondRxn};
    for (const ZVXDatumID id : switches)
        add(ItemBinding::Field(item++, Path(prefix, id), K::Check));
    // The static items equal the pop-ups added above: font, size, level and line height, plus the
    // justification for captions. They come last and have no path.
    for (int n = caption ? 5 : 4; n > 0; --n)
        add(ItemBinding::Field(item++, {}, K::Static));
}

void AddBiopolymerItems(std::vector<ItemBinding>& bindings, const std::string& prefix, int first, int tab)
{
    using K = ItemBindingKind;
    // Eleven items in a row: the termini pop-up, five check boxes, two whole-number fields and
    // three static texts.
    int item = first;
    auto add = [&](ItemBinding binding) { bindings.push_back(binding.OnTab(tab)); };
    // This path ends in a suffix the model does not have. ValueForKeyPath and SetValueForKeyPath
    // catch it and turn the row into the setting and back, so a change to kTerminiRow must keep
    // its ".row" ending, which they cut off by length.
    add(ItemBinding::Field(item++, prefix + kTerminiRow, K::Popup).RowsFrom("aminoAcidTermini"));
    for (const ZVXDatumID id : {kZVXProp_ShowSequenceTermini, kZVXProp_ShowSequenceBonds, kZVXProp_ShowResidueID,
                                kZVXProp_ResidueZigZag, kZVXProp_NumberResidueBlocks})
        add(ItemBinding::Field(item++, Path(prefix, id), K::Check));
    add(ItemBinding::Field(item++, Path(prefix, kZVXProp_ResidueWrapCount), K::Text, Counts()));
    add(ItemBinding::Field(item++, Path(prefix, kZVXProp_ResidueBlockCount), K::Text, Counts()));
    for (int n = 0; n < 3; ++n)
        add(ItemBinding::Field(item++, {}, K::Static));
}

// Gives a colour its name on an exact match with the table, otherwise a hex text such as "#80FF00"
// built from the high byte of each component.
std::string ColorText(const ZVColor& colour)
{
    static const std::pair<ZVColor, const char*> kNames[] = {
        {ZVColor(0, 0, 0, 1), "Black"},  {ZVColor(1, 1, 1, 1), "White"},   {ZVColor(1, 0, 0, 1), "Red"},
        {ZVColor(1, 1, 0, 1), "Yellow"}, {ZVColor(0, 1, 0, 1), "Green"},   {ZVColor(0, 1, 1, 1), "Cyan"},
        {ZVColor(0, 0, 1, 1), "Blue"},   {ZVColor(1, 0, 1, 1), "Magenta"},
    };
    for (const auto& [known, name] : kNames)
        if (known == colour)
            return name;
    // The text is a hash sign, six digits and the closing null, eight characters in all. The shift
    // drops the low byte, so a component of 0x8040 prints as 80, and colours that differ only in
    // their low bytes look alike in the list.
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour.red >> 8), unsigned(colour.green >> 8),
                  unsigned(colour.blue >> 8));
    return text;
}

std::vector<ItemBinding> DocumentBindings()
{
    using K = ItemBindingKind;
    using D = DocumentSettingsDialogMac;
    // Tabs are numbered from 0: page layout, header and footer, drawing, captions, atom labels,
    // label tables, biopolymers, colours. ObjectBindings uses the same order without the first two
    // and the last.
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
    // Fills items 22 to 28 on the drawing tab, straight after the header and footer fields at 20
    // and 21.
    AddDrawingItems(bindings, doc, 22, 2);
    bindings.push_back(ItemBinding::Field(D::kAnalysisLabels, "analysisLabel", K::Table).OnTab(5));
    bindings.push_back(ItemBinding::Field(D::kPropertyLabels, "chemicalPropertyLabel", K::Table).OnTab(5));
    bindings.push_back(ItemBinding::Button(D::kRevertLabels, ButtonAction::None).OnTab(5));
    // Captions: rows, columns, four margins, width, height, overlap; header, footer; the
    // drawing settings.
    AddCaptions(bindings, 32, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2});
    // Both this button and the one that reverts the labels carry ButtonAction::None, since their
    // work is done in ButtonHit.
    bindings.push_back(ItemBinding::Button(D::kPageSetup, ButtonAction::None).OnTab(0));
    AddTextItems(bindings, doc, D::kFirstCaptionItem, 3, true);
    AddTextItems(bindings, doc, D::kFirstLabelItem, 4, false);
    AddBiopolymerItems(bindings, doc, D::kFirstBiopolymerItem, 6);
    // The row number is the colour index itself. ListForKey puts a blank row first for this list,
    // so row 0 means no colour and row 1 the first colour of the document.
    bindings.push_back(
        ItemBinding::Field(D::kForegroundColor, "document.color.index", K::Popup).RowsFrom("colorNames").OnTab(7));
    bindings.push_back(
        ItemBinding::Field(D::kBackgroundColor, "document.bgcolor.index", K::Popup).RowsFrom("colorNames").OnTab(7));
    AddCaptions(bindings, D::kBackgroundColor + 1, {7, 7});
    return bindings;
}

// Reuses the document window's builders with the selection prefix, so the shared settings cannot
// drift apart between the two windows. The label tables have the same paths in both windows.
std::vector<ItemBinding> ObjectBindings()
{
    using K = ItemBindingKind;
    std::vector<ItemBinding> bindings{
        ItemBinding::Button(3, ButtonAction::Apply),
        ItemBinding::Field(4, "selectedTab", K::Tabs),
        ItemBinding::Field(12, "saveAsDefault", K::Check),
    };
    // Uses items 5 to 11, which leaves 12 for the save-as-default box above and 13 to 15 for the
    // label tab. That box is given no tab of its own.
    AddDrawingItems(bindings, "document.selection.", 5, 0);
    bindings.push_back(ItemBinding::Field(13, "analysisLabel", K::Table).OnTab(3));
    bindings.push_back(ItemBinding::Field(14, "chemicalPropertyLabel", K::Table).OnTab(3));
    bindings.push_back(ItemBinding::Button(15, ButtonAction::None).OnTab(3));
    // Items 16 to 21, one caption for each of the six text fields on the drawing tab.
    AddCaptions(bindings, 16, {0, 0, 0, 0, 0, 0});
    using O = ObjectSettingsDialogCocoa;
    AddTextItems(bindings, "document.selection.", O::kFirstCaptionItem, 1, true);
    AddTextItems(bindings, "document.selection.", O::kFirstLabelItem, 2, false);
    AddBiopolymerItems(bindings, "document.selection.", O::kFirstBiopolymerItem, 4);
    return bindings;
}

EnableStatus EnableIfDocumentOpen(EnableVisitor* visitor)
{
    // A missing visitor counts as no document, so the command is disabled and nothing is
    // dereferenced.
    return visitor != nullptr && visitor->GetDocument() != nullptr ? kEnabled : kDisabled;
}

EnableStatus EnableIfAnySelection(EnableVisitor* visitor)
{
    // Disabled without a visitor, without an active selection, or with an empty one; one selected
    // object is enough.
    const ZvSelection* selection = visitor ? visitor->GetActiveSelection(true) : nullptr;
    return selection != nullptr && selection->Count() >= 1 ? kEnabled : kDisabled;
}

}  // namespace

// ---- the document window ----------------------------------------------------------------------

int& DocumentSettingsDialogMac::LastTabDocument()
{
    // Shared by all windows of the program run and handed out by reference: Validate stores the
    // tab here, DoSettingsDialog may preset it, and OnInitDialog reads it.
    static int tab = 0;
    return tab;
}

int& DocumentSettingsDialogMac::LastTabObjects()
{
    // Kept apart from the document's tab because the two windows number their tabs differently:
    // tab 2 is the drawing tab in one and the atom labels in the other.
    static int tab = 0;
    return tab;
}

DocumentSettingsDialogMac::DocumentSettingsDialogMac()
    : DocumentSettingsDialogMac(kResourceID, DocumentBindings())
{
}

// The object window comes in through this constructor with its own resource and bindings, and
// inherits the rest of the behaviour.
DocumentSettingsDialogMac::DocumentSettingsDialogMac(short resourceId, std::vector<ItemBinding> bindings)
    : ModalDialogController(resourceId, std::move(bindings))
{
}

DocumentSettingsDialogModel* DocumentSettingsDialogMac::SettingsModel()
{
    // Gives null when the data model is of another type, so callers test the result before use.
    // The object window's model derives from this one and passes the cast.
    return dynamic_cast<DocumentSettingsDialogModel*>(&GetDataModel());
}

void DocumentSettingsDialogMac::OnInitDialog()
{
    ModalDialogController::OnInitDialog();
    const DocumentSettingsDialogModel* model = SettingsModel();
    const bool document = model == nullptr || model->IsDocumentSettings();
    const int tab = document ? LastTabDocument() : LastTabObjects();
    // A negative tab becomes 0. This happens when the object window is opened with a document tab
    // it lacks: tab 0 less the offset of 2 is stored as -2.
    SetSelectedTab(ControlIndexSet{{static_cast<std::size_t>(tab < 0 ? 0 : tab)}});
    // Sets the enabled state once at the start, as OnItemHit does so only after a click on one of
    // the two radio buttons.
    DocumentTypeChanged();
}

void DocumentSettingsDialogMac::DocumentTypeChanged()
{
    // A window without this radio button has no page layout items to switch.
    if (!GetItemControlRef(kPagesType))
        return;
    // Pages use rows, columns and margins; a poster uses width, height, overlap and registration
    // marks. Both groups are set each time, so switching back and forth leaves no item in the
    // wrong state.
    const bool pages = GetRadio(kPagesType, kPosterType) == kPagesType;
    for (const int item :
         {kRows, kRowStepper, kColumns, kColumnStepper, kMarginLeft, kMarginTop, kMarginRight, kMarginBottom})
        Enable(item, pages);
    for (const int item : {kWidth, kHeight, kOverlap, kPrintRegMarks})
        Enable(item, !pages);
}

void DocumentSettingsDialogMac::OnItemHit(int item)
{
    // The base class goes first, because DocumentTypeChanged reads the state of the radio pair and
    // has to see the result of the click.
    ModalDialogController::OnItemHit(item);
    if (item == kPagesType || item == kPosterType)
        DocumentTypeChanged();
}

ControlValue DocumentSettingsDialogMac::ValueForKeyPath(const std::string& path)
{
    // The setting counts from 1 and the pop-up rows from 0. Cutting the four characters of ".row"
    // gives the model's own path; a setting of 2 then shows row 1, and a value that is not a
    // number gives -1, no row.
    if (SettingEndsWith(path, kTerminiRow)) {
        const ControlValue setting = ModalDialogController::ValueForKeyPath(path.substr(0, path.size() - 4));
        const auto* number = std::get_if<ControlNumber>(&setting);
        return ControlNumber::Integer(number ? number->IntValue() - 1 : -1);
    }
    ControlValue value = ModalDialogController::ValueForKeyPath(path);
    // Without a custom line height the model answers a flag: the field shows nothing then.
    if (SettingEndsWith(path, "LineHeight.Custom") && !std::holds_alternative<std::string>(value))
        return std::string();
    return value;
}

std::vector<std::string> DocumentSettingsDialogMac::ListForKey(const std::string& key)
{
    // The fixed lists come before the model is looked up, so they work even without a settings
    // model.
    if (key == "textLevels")
        return {"Plain", "Subscript", "Superscript", "Formula"};
    if (key == "captionJustifications")
        return {"Left", "Center", "Right", "Full"};
    if (key == "lineHeights")
        return {"Automatic", "Variable", "Custom"};
    // The order carries the meaning: SetValueForKeyPath writes row 0 as setting 1 and row 1 as
    // setting 2.
    if (key == "aminoAcidTermini")
        return {"H / OH", "NH2 / COOH"};
    std::vector<std::string> rows;
    DocumentSettingsDialogModel* model = SettingsModel();
    if (!model)
        return rows;
    if (key == "colorNames") {
        // Position n stands for the n-th colour of the document's list from 1; 0 for none.
        rows.emplace_back();
        for (const ZVColor& colour : model->GetColorList())
            rows.push_back(ColorText(colour));
        return rows;
    }
    // Other keys name a table of the model, such as the fonts or the standard sizes. Integer cells
    // become decimal text, and a count of 0 leaves the list empty.
    for (int row = 0, count = model->GetTableRowsCount(key); row < count; ++row) {
        const ZVVariant cell = model->GetTableCellValue(key, row);
        rows.push_back(cell.GetKind() == kZVVariantInt ? std::to_string(cell.AsInt()) : cell.AsString());
    }
    return rows;
}

void DocumentSettingsDialogMac::SetValueForKeyPath(const ControlValue& value, const std::string& path)
{
    if (SettingEndsWith(path, kTerminiRow)) {
        // Row 0 is written as 1 and row 1 as 2. A row of -1 means nothing is chosen and leaves the
        // setting alone.
        if (const auto* number = std::get_if<ControlNumber>(&value); number && number->IntValue() >= 0)
            GetDataModel().SetValueForPath(ZVVariant(std::int32_t(number->IntValue() + 1)),
                                           path.substr(0, path.size() - 4));
        // Returns even when nothing was written, so the base class never gets the ".row" path,
        // which the model does not know.
        return;
    }
    if (SettingEndsWith(path, "LineHeight.Custom")) {
        // A typed length, read in the display unit when the model commits it.
        if (const auto* text = std::get_if<std::string>(&value))
            GetDataModel().SetValueForPath(ZVVariant(*text), path);
        return;
    }
    // The value is passed on before the revalidation is scheduled, so the later check works with
    // the new value.
    ModalDialogController::SetValueForKeyPath(value, path);
    const std::string spacing = ".BondSpacingType";
    if (path.find(".colors_") != std::string::npos ||
        (path.size() >= spacing.size() && path.compare(path.size() - spacing.size(), spacing.size(), spacing) == 0))
        ScheduleRevalidation();
}

// Checks the fields first, then asks whether the changes should also reach existing objects. The
// question comes up only when the fields are valid, it has not been answered in this round, the
// model is not already set to apply them, and there are objects they could apply to.
bool DocumentSettingsDialogMac::Validate(bool fromOK)
{
    DocumentSettingsDialogModel* model = SettingsModel();
    bool valid = ModalDialogController::Validate(fromOK);
    if (valid && model && !validationIsAssumed && !model->ShouldApplyChangesToPreexistingObjects() &&
        model->CouldChangesBeAppliedToPreexistingObjects()) {
        // Three answers are possible: the default button applies the changes to existing objects,
        // the other button lets validation pass without setting that flag, and cancel makes
        // validation fail.
        compat::AlertStdCFStringAlertParamRec params;
        params.defaultText = LocalizedSetting("ANSWER_MODIFY_EXISTING", "Apply to Existing");
        params.cancelText = LocalizedSetting("Cancel", compat::kAlertDefaultCancelText);
        params.otherText = LocalizedSetting("ANSWER_DONT_MODIFY_EXISTING", "New Objects Only");
        params.cancelButton = compat::kAlertStdAlertCancelButton;
        compat::DialogRef alert = nullptr;
        // Starts as cancel, so if the alert cannot be created, the changes are held back instead
        // of going through unasked.
        std::int16_t hit = compat::kAlertStdAlertCancelButton;
        if (compat::CreateStandardAlert(compat::kAlertCautionAlert,
                                        LocalizedSetting("ALERT_STRING_647", "Apply the changes to existing objects?"),
                                        "", &params, &alert) == compat::noErr)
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
    // The tab is stored whether or not validation passed, so the window reopens where the user
    // last was. front() needs at least one selected tab.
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
    // Cleared after success and failure alike, so an answer given for this round does not silence
    // the question in the next one.
    validationIsAssumed = false;
    return applied;
}

void DocumentSettingsDialogMac::RevertPropertyLabels()
{
    // The model reverts first and the tables are redrawn after it, so they show the restored
    // labels. Fields of other kinds are left as they are, including edits in them.
    if (DocumentSettingsDialogModel* model = SettingsModel())
        model->RevertLabelsToDefault();
    for (const ItemBinding& binding : GetBindings())
        if (binding.kind == ItemBindingKind::Table)
            ShowItemValue(binding);
}

void DocumentSettingsDialogMac::ButtonHit(const ItemBinding& binding)
{
    // The revert button is compared with a member because its item number differs between the
    // windows; the object window sets it to 15. Page setup also requires a model that holds
    // document settings.
    if (binding.item == m_revertItem)
        RevertPropertyLabels();
    else if (binding.item == kPageSetup && SettingsModel() && SettingsModel()->IsDocumentSettings())
        AskForPrintLayout();
}

void DocumentSettingsDialogMac::AskForPrintLayout()
{
    DocumentSettingsDialogModel* model = SettingsModel();
    // Without a print record there is nothing to edit, so no session is created.
    CwPrint* print = model ? model->GetPrintSettings() : nullptr;
    if (!print)
        return;
    std::unique_ptr<PrintSession> session;
    std::int16_t status = 0;
    try {
        status = ZvServices::Platform()->CreatePrintSession(session);
    } catch (const std::exception&) {
        // No printing system: the same as no printer.
        status = compat::kPMNoDefaultPrinter;
    }
    // Success without a session is treated as no printer. After this line a status of 0 guarantees
    // a session, which the call below relies on.
    if (status == 0 && !session)
        status = compat::kPMNoDefaultPrinter;
    if (status == 0) {
        // The session moves into a member because the dialog may answer after this function has
        // returned, and a local one would be gone by then.
        m_pageSession = std::move(session);
        // The answer may come after the window closed; it then goes nowhere.
        const std::weak_ptr<bool> alive = m_alive;
        status = m_pageSession->RunPageSetupDialog(print->GetPageFormat(), GetWindow(),
                                                   [this, alive](bool accepted, const PrintPageFormat& format) {
                                                       // The expiry test must come before anything that
                                                       // uses this. The print record is looked up again
                                                       // here and not captured, so no pointer to it is held
                                                       // while the dialog is open.
                                                       if (alive.expired() || !accepted)
                                                           return;
                                                       // Only the model's record changes; the document takes it when
                                                       // the model commits.
                                                       if (DocumentSettingsDialogModel* owner = SettingsModel())
                                                           if (CwPrint* record = owner->GetPrintSettings())
                                                               record->SetPageFormat(format);
                                                   });
    }
    // Told over this window, like its other alerts.
    if (status != 0)
        ShowAlertWithString(ErrToString(status));
}

// ---- the object window ------------------------------------------------------------------------

ObjectSettingsDialogCocoa::ObjectSettingsDialogCocoa()
    : DocumentSettingsDialogMac(kResourceID, ObjectBindings())
{
    // These numbers must match the items in ObjectBindings: 13 and 14 are the label tables and 15
    // is the button that reverts them. They replace the values of the document window.
    m_revertItem = 15;
    m_labelTables = {13, 14};
}

void ObjectSettingsDialogCocoa::SetValueForKeyPath(const ControlValue& value, const std::string& path)
{
    DocumentSettingsDialogMac::SetValueForKeyPath(value, path);
    // The base class has stored the new state of the box by now, so the scheduled check sees it.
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
                // Runs before the model is created, so the model starts with the whole drawing
                // selected. The loop goes over a copy, which keeps it valid even if selecting an
                // object changes the cached list. Inside this block, objects is that copy and
                // hides the bool parameter.
                const auto& all = page->AllObjects().RefreshCachedObjects();
                const std::vector<ZVObject*> objects(all.begin(), all.end());
                for (ZVObject* object : objects)
                    object->SetLassoed(true);
            }
        model = std::make_shared<ObjectSettingsDialogModel>(*document);
        controller = std::make_unique<ObjectSettingsDialogCocoa>();
    }
    // Edits gather in the model and reach the document when it commits, which lets the user cancel
    // the window.
    model->SetAutoCommit(false);
    // A tab of -1 keeps the remembered one. Other values use the document window's numbering, so
    // 3, the caption tab, becomes 1 in the object window. This must happen before the window is
    // shown, since OnInitDialog reads the stored tab.
    if (tab != -1) {
        if (objects)
            DocumentSettingsDialogMac::LastTabObjects() = tab - kObjectTabOffset;
        else
            DocumentSettingsDialogMac::LastTabDocument() = tab;
    }
    controller->SetDataModel(model);
    // Ownership of the controller passes on here, so it must be fully set up by now and not be
    // used afterwards.
    ModalDialogController::DisplayModalDialogForDocument(std::move(controller), document);
}

// Command handlers take a function with the document alone, so this and the next one fix the
// window kind and keep the remembered tab.
void DoDocSettingsDialog(Document* document) { DoSettingsDialog(document, false, -1); }

void DoObjectSettingsDialogCocoa(Document* document) { DoSettingsDialog(document, true, -1); }

void RegisterSettingsWindowCommands()
{
    // The test makes repeated calls harmless: a number that already has a handler keeps it.
    if (!CommandStash::Instance().HasHandler(kShowDocumentSettings))
        new VoidCommandHandlerDoc(kShowDocumentSettings, "showDocumentSettings", DoDocSettingsDialog,
                                  EnableIfDocumentOpen, nullptr);
    if (!CommandStash::Instance().HasHandler(kShowObjectSettings))
        new VoidCommandHandlerDoc(kShowObjectSettings, "showObjectSettingsDialog", DoObjectSettingsDialogCocoa,
                                  EnableIfAnySelection, nullptr);
}
