#pragma once
// The chemical properties palette: the predicted physical properties of the front document's
// selection in a table (whether each is pasted, its label, its value), a report button and a
// paste button. The table's model recomputes only when the selection's structure changed.

#include "NativePalettes.h"
#include "PropertyReport.h"

#include "ZVVariant.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Document;
class ZvSelection;

namespace palettes {

inline constexpr const char* kIsPasteEnabledSelectorName = "isPasteEnabled";
inline constexpr const char* kIsReportEnabledSelectorName = "isReportEnabled";
inline constexpr const char* kChemicalPropertyIncludeColumn = "chemicalPropertyInclude";
inline constexpr const char* kChemicalPropertyLabelColumn = "chemicalPropertyLabel";
inline constexpr const char* kChemicalPropertyValueColumn = "chemicalPropertyValue";
inline constexpr CommandNumber kSaveChemicalPropertyReport = 33;

struct PropertyInfoRecord {
    ZVXDatumID labelSetting;
    ZVXChemicalPropertyType type;
    std::string preferenceKey;
};

// The palette's data: the rows, the labels and values of the last update. Its "prefs." paths
// reach the preferences at once.
class ChemicalPropertiesTableModel {
public:
    // The computation of a document's values: true when a new structure was computed or held
    // values were dropped. Tests replace it.
    using Extractor = std::function<bool(PropertiesDialogModel::PropertyMap&, Document*)>;

    ChemicalPropertiesTableModel();
    virtual ~ChemicalPropertiesTableModel() = default;

    void SetChemicalPropertiesToDisplay();
    // Recomputes for the front document; true when anything shown changed.
    bool UpdateForCurrentDocument();
    int GetTableRowsCount(const std::string& name) const;
    ZVVariant GetTableCellValue(const std::string& name, int row) const;
    void SetTableCellValue(const std::string& name, int row, const ZVVariant& value);
    ZVVariant GetValueForPath(const std::string& path) const;
    void SetValueForPath(const ZVVariant& value, const std::string& path);
    virtual bool IsPasteEnabled() const;
    virtual bool IsReportEnabled() const;
    // Adds a property text of the included properties below the selected structures.
    void ObjectPasteProperties() const;

    const std::vector<PropertyInfoRecord>& Rows() const { return m_rows; }
    const std::vector<ZVVariant>& Labels() const { return m_labels; }
    void SetExtractorForTesting(Extractor extractor) { m_extract = std::move(extractor); }

private:
    bool AnyRowOn() const;

    PropertiesDialogModel m_report;
    Extractor m_extract;
    bool m_pasteEnabledCache = false;
    std::vector<PropertyInfoRecord> m_rows;
    std::vector<ZVVariant> m_labels;
    PropertiesDialogModel::PropertyMap m_values;
};

// The selection the palette works on: null without a front document; the lassoed objects when
// something is lassoed; else all objects.
const ZvSelection* GetFrontDocumentSelection();

class ChemicalPropertiesToolbarMac : public PaletteController {
public:
    explicit ChemicalPropertiesToolbarMac(NativePaletteModel* model);

    compat::Rect ContentSize() const override { return {0, 0, 330, 360}; }
    std::string WindowTitle() const override { return "Chemical Properties"; }
    void AwakeFromNib() override;
    void UpdateTicks() override;

    void SetDataModel(std::unique_ptr<ChemicalPropertiesTableModel> model) { m_data = std::move(model); }
    ChemicalPropertiesTableModel* GetDataModel() const { return m_data.get(); }
    bool IsPasteEnabled() const { return m_data && m_data->IsPasteEnabled(); }
    bool IsReportEnabled() const { return m_data && m_data->IsReportEnabled(); }
    // "isPasteEnabled" and "isReportEnabled" as "1" or "0"; other paths go to the data model.
    std::string ValueForKeyPath(const std::string& path) const;
    void SaveDocument();
    void InsertPropertiesIntoSelection();
    int TableReloads() const { return m_reloads; }

private:
    void ReloadTable();

    std::unique_ptr<ChemicalPropertiesTableModel> m_data;
    int m_reloads = 0;
};

}  // namespace palettes
