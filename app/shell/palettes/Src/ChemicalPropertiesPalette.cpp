/*
 * Shows the chemical properties of the front document as a table with a tick per row, and pastes
 * the ticked ones as text below the selection. UpdateTicks polls the model, which compares the
 * document with its cached values and labels; when something differs, the controller throws its
 * controls away and builds them again. The ticks are kept in the preferences, not in the model, so
 * queries read them from there. SetChemicalPropertiesToDisplay has to run before the rows exist;
 * until then the table is empty and nothing can be pasted.
 */
#include "ChemicalPropertiesPalette.h"

#include "AnalysisCommands.h"
#include "ChemicalPropertyText.h"
#include "Document.h"
#include "GuiCommands.h"
#include "PaletteDocuments.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

namespace palettes {

namespace {

// The substr(6) calls below count on this prefix being six characters long.
constexpr const char* kPrefsPrefix = "prefs.";
constexpr int kReportButtonTag = 1;
constexpr int kPropertiesPasteButtonTag = 2;
constexpr int kRowsTop = 8;
constexpr int kPropertiesRowHeight = 20;

}  // namespace

const ZvSelection* GetFrontDocumentSelection() { return GetDocumentSelection(FrontPaletteDocument()); }

ChemicalPropertiesTableModel::ChemicalPropertiesTableModel()
    : m_extract([this](PropertiesDialogModel::PropertyMap& values, Document* document) {
        return m_report.ExtractChemicalProperties(values, document);
    })
{
}

void ChemicalPropertiesTableModel::SetChemicalPropertiesToDisplay()
{
    // The position in this list ties a key to its setting and type: index 6, the LogP key, belongs
    // to setting 3008 and type 13. Reordering or inserting a key therefore shifts the pairs after
    // it, and the loop count must match the list.
    static const char* const kKeys[] = {
        "pasteChemicalPropertyBoilingPoint",
        "pasteChemicalPropertyMeltingPoint",
        "pasteChemicalPropertyCriticalTemperature",
        "pasteChemicalPropertyCriticalPressure",
        "pasteChemicalPropertyCriticalVolume",
        "pasteChemicalPropertyGibbsEnergy",
        "pasteChemicalPropertyLogP",
        "pasteChemicalPropertyMR",
        "pasteChemicalPropertyHenrysLaw",
        "pasteChemicalPropertyHeatOfFormation",
        "pasteChemicalPropertyPSA",
        "pasteChemicalPropertyRUdeD",
        "pasteChemicalPropertyCMR",
    };
    m_rows.clear();
    for (int i = 0; i < 13; ++i)
        m_rows.push_back({static_cast<ZVXDatumID>(3002 + i), static_cast<ZVXChemicalPropertyType>(7 + i), kKeys[i]});
}

bool ChemicalPropertiesTableModel::AnyRowOn() const
{
    for (const PropertyInfoRecord& row : m_rows)
        if (ZvServices::Preferences()->GetPrefBool(row.preferenceKey.c_str()))
            return true;
    return false;
}

// Returns true when the table has to be rebuilt. Values and labels are cached here, so the cell
// and button queries answer as of the last call.
bool ChemicalPropertiesTableModel::UpdateForCurrentDocument()
{
    Document* document = FrontPaletteDocument();
    if (!document) {
        // The first call without a document empties the caches and reports a change; later ones
        // find them empty and report none.
        if (m_values.empty() && m_labels.empty())
            return false;
        m_values.clear();
        m_labels.clear();
        return true;
    }
    const PropertiesDialogModel::PropertyMap oldValues = m_values;
    const std::vector<ZVVariant> oldLabels = m_labels;
    m_values.clear();
    m_labels.clear();
    bool changed = oldLabels.empty();
    PropertiesDialogModel::PropertyMap fresh;
    if (m_extract(fresh, document)) {
        changed = true;
        m_values = std::move(fresh);
    } else {
        // A false result is taken as nothing new, so the values cleared above are put back.
        m_values = oldValues;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_values.count(m_rows[i].type))
            continue;
        // Labels are read from the document at each pass and compared by position with the
        // previous ones, so a changed label setting can rebuild the table even when the values
        // stay the same.
        m_labels.push_back(document->GetSetting(m_rows[i].labelSetting));
        const std::size_t at = m_labels.size() - 1;
        if (at < oldLabels.size() && !(oldLabels[at] == m_labels[at]))
            changed = true;
    }
    // Paste also depends on the ticks, which can change in the preferences without any change in
    // the document. The cache makes such a change count once.
    if (!changed) {
        const bool anyOn = AnyRowOn();
        if (anyOn != m_pasteEnabledCache) {
            m_pasteEnabledCache = anyOn;
            changed = true;
        }
    }
    return changed;
}

int ChemicalPropertiesTableModel::GetTableRowsCount(const std::string& name) const
{
    if (name == kChemicalPropertyIncludeColumn || name == kChemicalPropertyLabelColumn ||
        name == kChemicalPropertyValueColumn)
        return static_cast<int>(m_rows.size());
    return 0;
}

// Out-of-range rows and unknown column names give an empty variant. The tick comes from the
// preferences, the value from the last extraction.
ZVVariant ChemicalPropertiesTableModel::GetTableCellValue(const std::string& name, int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    const PropertyInfoRecord& record = m_rows[static_cast<std::size_t>(row)];
    if (name == kChemicalPropertyIncludeColumn)
        return GetValueForPath(kPrefsPrefix + record.preferenceKey);
    if (name == kChemicalPropertyLabelColumn) {
        if (static_cast<std::size_t>(row) < m_labels.size())
            return m_labels[static_cast<std::size_t>(row)];
        return Document::SGetDefaultLabelForProperty(record.labelSetting);
    }
    if (name == kChemicalPropertyValueColumn) {
        const auto found = m_values.find(record.type);
        return found != m_values.end() ? found->second : ZVVariant();
    }
    return {};
}

void ChemicalPropertiesTableModel::SetTableCellValue(const std::string& name, int row, const ZVVariant& value)
{
    if (name != kChemicalPropertyIncludeColumn || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    SetValueForPath(value, kPrefsPrefix + m_rows[static_cast<std::size_t>(row)].preferenceKey);
}

// Accepts paths that start with the prefix and uses the rest as the key:
// "prefs.pasteChemicalPropertyLogP" reads pasteChemicalPropertyLogP. Other paths give an empty
// variant, and SetValueForPath ignores them.
ZVVariant ChemicalPropertiesTableModel::GetValueForPath(const std::string& path) const
{
    if (path.rfind(kPrefsPrefix, 0) != 0)
        return {};
    return ZVVariant(ZvServices::Preferences()->GetPrefBool(path.substr(6).c_str()));
}

void ChemicalPropertiesTableModel::SetValueForPath(const ZVVariant& value, const std::string& path)
{
    if (path.rfind(kPrefsPrefix, 0) == 0)
        ZvServices::Preferences()->SetPrefBool(path.substr(6).c_str(), value.AsBool());
}

bool ChemicalPropertiesTableModel::IsReportEnabled() const { return !m_values.empty(); }

bool ChemicalPropertiesTableModel::IsPasteEnabled() const { return IsReportEnabled() && AnyRowOn(); }

void ChemicalPropertiesTableModel::ObjectPasteProperties() const
{
    const ZvSelection* selection = GetFrontDocumentSelection();
    if (!selection)
        return;
    PropertyKinds kinds;
    for (const PropertyInfoRecord& row : m_rows)
        if (ZvServices::Preferences()->GetPrefBool(row.preferenceKey.c_str()))
            kinds.insert(row.type);
    if (kinds.empty())
        return;
    // The count is taken before the new text is put on the page. At 0 the text keeps the display
    // it was created with, and the last step is left out.
    const std::size_t partial = selection->RefreshCachedPartialFragments().size();
    ZVChemicalPropertyObject* property = AddTextDisplayPropertyBelow(kinds, *selection, nullptr);
    if (!property || partial == 0 || !selection->GetPage())
        return;
    // A fragment only partly selected: the text covers the selected objects, not the fragment.
    property->SetupStaticDisplay(ZvSetSelection(selection->GetPage(), selection->GetObjects(), false));
}

// ---- controller ----------------------------------------------------------------------------------

ChemicalPropertiesToolbarMac::ChemicalPropertiesToolbarMac(NativePaletteModel* model)
    : PaletteController(model)
{
}

// The two button states are answered by the controller as "1" or "0"; other paths go to the model,
// or give an empty string when there is none.
std::string ChemicalPropertiesToolbarMac::ValueForKeyPath(const std::string& path) const
{
    if (path == kIsPasteEnabledSelectorName)
        return IsPasteEnabled() ? "1" : "0";
    if (path == kIsReportEnabledSelectorName)
        return IsReportEnabled() ? "1" : "0";
    return m_data ? m_data->GetValueForPath(path).AsString() : std::string();
}

void ChemicalPropertiesToolbarMac::SaveDocument()
{
    ToolbarContext::Command::SSendCommand(kSaveChemicalPropertyReport, std::string());
}

void ChemicalPropertiesToolbarMac::InsertPropertiesIntoSelection()
{
    if (m_data)
        m_data->ObjectPasteProperties();
}

void ChemicalPropertiesToolbarMac::UpdateTicks()
{
    if (m_data && m_data->UpdateForCurrentDocument())
        ReloadTable();
}

void ChemicalPropertiesToolbarMac::AwakeFromNib() { ReloadTable(); }

void ChemicalPropertiesToolbarMac::ReloadTable()
{
    ++m_reloads;
    m_controls.clear();
    if (m_data) {
        for (int row = 0; row < m_data->GetTableRowsCount(kChemicalPropertyLabelColumn); ++row) {
            // Row 2 starts at 8 + 2 * 20 = 48, with its tick box from 51 to 65. Thirteen rows end
            // at 268, above the buttons at 300.
            const int top = kRowsTop + row * kPropertiesRowHeight;
            PaletteControl include;
            include.tag = 100 + row;
            include.frame = {static_cast<std::int16_t>(top + 3), 6, static_cast<std::int16_t>(top + 17), 20};
            include.on = m_data->GetTableCellValue(kChemicalPropertyIncludeColumn, row).AsBool();
            include.title = include.on ? "\u2713" : "";
            // Writes the opposite of the state shown; the rebuild then reads it back, which also
            // brings the Paste button up to date.
            include.action = [this, row](PaletteControl& sender) {
                m_data->SetTableCellValue(kChemicalPropertyIncludeColumn, row, ZVVariant(!sender.on));
                ReloadTable();
            };
            PaletteControl label;
            label.kind = PaletteControl::kLabel;
            label.frame = {static_cast<std::int16_t>(top), 24, static_cast<std::int16_t>(top + kPropertiesRowHeight),
                           170};
            label.title = m_data->GetTableCellValue(kChemicalPropertyLabelColumn, row).AsString();
            PaletteControl value = label;
            value.kind = PaletteControl::kField;
            value.frame.left = 172;
            value.frame.right = 354;
            value.title = m_data->GetTableCellValue(kChemicalPropertyValueColumn, row).AsString();
            m_controls.push_back(include);
            m_controls.push_back(label);
            m_controls.push_back(value);
        }
    }
    PaletteControl report;
    report.tag = kReportButtonTag;
    report.title = "Report...";
    report.frame = {300, 170, 322, 260};
    report.enabled = IsReportEnabled();
    report.action = [this](PaletteControl&) { SaveDocument(); };
    // A copy of the report button, so tag, title, frame, state and action must be set again; one
    // left out would keep the report's.
    PaletteControl paste = report;
    paste.tag = kPropertiesPasteButtonTag;
    paste.title = "Paste";
    paste.frame = {300, 266, 322, 354};
    paste.enabled = IsPasteEnabled();
    paste.action = [this](PaletteControl&) { InsertPropertiesIntoSelection(); };
    m_controls.push_back(report);
    m_controls.push_back(paste);
    if (Window())
        Redraw();
}

}  // namespace palettes
