#pragma once
// The common dialog value model: values addressed by dotted paths, edits held as pending values
// until Commit, the paths answered so far, an optional table of fixed settings, and the
// formatting suffixes (".inDisplayUnits", ".index", ".isEnabled" ...) that show one value in
// several forms. Concrete models say which paths they handle, where committed values live and
// how values are written back. Main thread only: reading grows the known paths.

#include "DialogModel.h"
#include "DialogModelPaths.h"
#include "ZVVariant.h"

#include "compatCFBase.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct SettingItemRecord {
    std::string text;
    ZVVariant value;
    ZVVariant defaultValue;
};

// The outcome of validating a dialog: a message (owned, may be null) and the path it concerns.
class ValidationRecord {
public:
    ValidationRecord() = default;
    // Takes its own reference to the message.
    ValidationRecord(compat::CFStringRef message, std::string path);
    virtual ~ValidationRecord() = default;
    ValidationRecord(const ValidationRecord&) = default;
    ValidationRecord& operator=(const ValidationRecord&) = default;

    // A message with at least one character.
    bool HasErrors() const;
    // Lent, not retained for the caller.
    compat::CFStringRef GetErrorMessage() const { return m_message.get(); }
    const std::string& GetPath() const { return m_path; }

private:
    compat::CFRef<compat::CFStringRef> m_message;
    std::string m_path;
};

class DialogModelBase : public IDialogModelBase {
public:
    DialogModelBase() = default;
    ~DialogModelBase() override = default;

    static std::string SGetPathRoot(const std::string& path);
    static std::string SGetPathTerminus(const std::string& path);

    // ---- IDialogModelBase ----
    ZVVariant GetValueForPath(const std::string& path) override;
    bool SetValueForPath(const ZVVariant& value, const std::string& path) override;
    ZVVariant GetMinimumValueForPath(const std::string& path) override;
    ZVVariant GetMaximumValueForPath(const std::string& path) override;
    int GetTableRowsCount(const std::string& path) override;
    ZVVariant GetTableCellValue(const std::string& path, int row) override;
    bool ValueIsEnabled(const std::string& path) override;
    bool ValueIsVisible(const std::string& path) override;
    std::vector<std::string> RevertKnownPathsToDefaults() override;
    void Commit() override;

    // ---- the model's own operations ----
    virtual ZVVariant GetDefaultValueForPath(const std::string& path);
    // False for an empty value; for a colour, whether a colour method is set.
    virtual ZVVariant GetIsSetValueForPath(const std::string& path);
    virtual bool CanPathBeHandled(const std::string& path);
    // The stored value that list entry `index` stands for; empty here.
    virtual ZVVariant GetValueForListIndex(const std::string& path, const ZVVariant& index);
    // The list entry that a stored value stands for; -1 here.
    virtual ZVVariant GetListIndexForPath(const std::string& path, const ZVVariant& value);
    virtual ZVVariantDataType TypeForValue(const std::string& path);
    virtual void SetTableCellValue(const std::string& path, int row, const ZVVariant& value);
    virtual void SetAutoCommit(bool on) { m_autoCommit = on; }
    virtual bool HasOutstandingChanges() const { return !m_pending.empty(); }
    virtual bool DoesPathHaveAnOutstandingChange(const std::string& path) const { return m_pending.count(path) != 0; }
    // Remembers a path the model handles.
    virtual void AddPath(const std::string& path);
    virtual const std::set<std::string>& GetKnownPaths() const { return m_knownPaths; }
    // Valid (no message, empty path) here.
    virtual ValidationRecord ValidateDialog();
    // The unit code lengths are shown in ("prefUnit"; 0 counts as inches).
    virtual char GetDisplayUnit();
    virtual ZVVariant GetStringInDisplayUnits(const ZVVariant& value);
    // The document units the text gives in the display unit, or empty when it does not read.
    virtual ZVVariant GetNumericValueFromDisplayUnitsString(const ZVVariant& value);
    // The committed value of a path: the settings table's value here.
    virtual ZVVariant ExtractValueForPath(const std::string& path);
    // Writes one value to where it lives.
    virtual bool CommitAValue(const ZVVariant& value, const std::string& path) = 0;
    // Every entry in path order; the answers are not used.
    virtual void CommitAllValues(const std::map<std::string, ZVVariant>& values);
    virtual void SetSettingsTable(const std::map<std::string, SettingItemRecord>& table) { m_settingsTable = table; }

    const std::map<std::string, ZVVariant>& PendingValues() const { return m_pending; }

protected:
    // The path without its formatting suffix, and the suffix's code.
    static std::string SBasePath(const std::string& path, int* code);

private:
    bool m_autoCommit = false;
    std::map<std::string, ZVVariant> m_pending;
    std::map<std::string, SettingItemRecord> m_settingsTable;
    std::set<std::string> m_knownPaths;
};
