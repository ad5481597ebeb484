#pragma once
// The value model of the document settings and object settings dialogs: every drawing setting
// of a document under "document." plus its exchange attribute name, the same for the selected
// objects under "document.selection.", and the few values that are not single settings (print
// margins, colours by list position, fonts by list position, label and caption faces and
// levels, line heights, the label tables). Nothing reaches the document before Commit except
// through the print record the model owns.

#include "PreferenceModel.h"
#include "ZVColor.h"

#include "ZVXDatumID.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CwPrint;
class Document;

class DocumentSettingsDialogModel : public PreferenceModel {
public:
    // With documentSettings true the document settings dialog, else the object settings one.
    DocumentSettingsDialogModel(Document& document, bool documentSettings);
    ~DocumentSettingsDialogModel() override;
    DocumentSettingsDialogModel(const DocumentSettingsDialogModel&) = delete;
    DocumentSettingsDialogModel& operator=(const DocumentSettingsDialogModel&) = delete;

    ZVVariant GetValueForPath(const std::string& path) override;
    bool SetValueForPath(const ZVVariant& value, const std::string& path) override;
    bool CanPathBeHandled(const std::string& path) override;
    bool ValueIsEnabled(const std::string& path) override;
    ZVVariant GetValueForListIndex(const std::string& path, const ZVVariant& index) override;
    ZVVariant GetListIndexForPath(const std::string& path, const ZVVariant& value) override;
    ZVVariant GetTableCellValue(const std::string& path, int row) override;
    int GetTableRowsCount(const std::string& path) override;
    void SetTableCellValue(const std::string& path, int row, const ZVVariant& value) override;
    // Every pending value, then the colours, the print record and the page setup.
    void Commit() override;
    // The first invalid length of bond length, line width, bold width, margin width and hash
    // spacing, with its alert text and path.
    ValidationRecord ValidateDialog() override;
    ZVVariant ExtractValueForPath(const std::string& path) override;
    bool CommitAValue(const ZVVariant& value, const std::string& path) override;

    // Writes each property and analysis label's default back into the tables that were read.
    virtual void RevertLabelsToDefault();
    // The main page holds objects and some pending path is a document path.
    virtual bool CouldChangesBeAppliedToPreexistingObjects();
    virtual std::string GetPathPrefix() const;
    virtual ZVVariant ExtractFontFaceFlagValueForPath(const std::string& path);

    bool IsDocumentSettings() const { return m_documentSettings; }
    bool ShouldApplyChangesToPreexistingObjects() const { return m_applyToPreexisting; }
    // Only ever switches it on.
    void SetApplyChangesToPreexistingObjects() { m_applyToPreexisting = true; }

    std::string GetPathForTag(ZVXDatumID id) const;
    // -1 for a path outside "document.", 0 for a name that is no attribute.
    int GetTagForPath(const std::string& path) const;
    // Made on first need as a copy of the document's record (or a default one).
    CwPrint* GetPrintSettings();
    // One setting of the document, or of the lassoed objects (mixed: empty, or a three-state
    // "not set" for booleans).
    ZVVariant GetSetting(ZVXDatumID id, bool fromSelection);
    void SetSetting(ZVXDatumID id, const ZVVariant& value, bool fromSelection, std::uint8_t faceMask);
    void CommitColors();
    int GetIndexForFont(const std::string& name) const;
    static bool SIsPathForFontFaceFlags(const std::string& path);

    const std::vector<ZVColor>& GetColorList() const { return m_colors; }
    const std::map<ZVColor, ZVColor>& GetColorReplacements() const { return m_replacements; }
    const std::vector<std::string>& GetFontNames() const { return m_fontNames; }

private:
    int ColorIndexOf(const ZVColor& color, int notFound) const;

    bool m_documentSettings;
    bool m_applyToPreexisting = false;
    bool m_selectionLabelsRead = false;
    bool m_documentLabelsRead = false;
    bool m_saveAsDefault = false;
    Document& m_document;
    std::unique_ptr<CwPrint> m_print;
    std::vector<std::string> m_tabTitles;
    std::vector<std::string> m_fontNames;
    std::vector<ZVColor> m_colors;
    std::map<ZVColor, ZVColor> m_replacements;
};

class ObjectSettingsDialogModel : public DocumentSettingsDialogModel {
public:
    explicit ObjectSettingsDialogModel(Document& document)
        : DocumentSettingsDialogModel(document, false)
    {
    }
    std::string GetPathPrefix() const override;
};
