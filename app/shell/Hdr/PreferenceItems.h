#pragma once
// The preference store: one item per definition of the program's preference table, read once at
// start-up from the user's stored values, served and changed by internal key, and written back in
// batches (WriteDirtyPreferences). Main thread only.

#include "ZVVariant.h"

#include <cstdint>
#include <string>
#include <vector>

struct PreferenceItemDefinition {
    std::string key;  // internal key
    std::string storedName;  // key in the store's section "General"
    ZVVariant defaultValue;  // its kind is the preference's kind
    ZVVariant minimum;  // empty when none
    ZVVariant maximum;
};
// Every definition, in table order.
const std::vector<PreferenceItemDefinition>& PreferenceDefinitions();

class PreferenceItem {
public:
    explicit PreferenceItem(const PreferenceItemDefinition& definition);
    // Reads the stored value (converted to the default's kind, else the default); clean after.
    void LoadValue();
    // A value of another kind replaces the current one as it is; setting the saved value back
    // clears dirty.
    void SetValue(const ZVVariant& value);
    void SaveIfDirty();

    const PreferenceItemDefinition& Definition() const { return m_definition; }
    const ZVVariant& Current() const { return m_current; }
    bool IsDirty() const { return m_dirty; }

private:
    PreferenceItemDefinition m_definition;
    ZVVariant m_current;
    ZVVariant m_saved;
    bool m_dirty = false;
};

// Builds the registry and reads every stored value; once per process.
void LoadPreferences();
// LoadPreferences, then the bit flags of earlier versions become their boolean preferences.
void ReadTypedPreferences();

ZVVariant GetPrefVariant(const char* key);
bool GetPrefBool(const char* key);
std::int32_t GetPrefInteger(const char* key);
double GetPrefDouble(const char* key);
// "0" for a key the registry does not hold.
std::string GetPrefString(const char* key);
bool SetPrefVariant(const char* key, const ZVVariant& value);
bool SetPrefBool(const char* key, bool value);
bool SetPrefInteger(const char* key, std::int32_t value);
bool SetPrefString(const char* key, const std::string& value);
bool IsPrefKnown(const char* key);
ZVVariant GetDefaultPrefVariant(const char* key);
ZVVariant GetPrefMinimum(const char* key);
ZVVariant GetPrefMaximum(const char* key);
// Writes every changed item (in key order), then synchronises the store.
bool WriteDirtyPreferenceItems();
// Whether "customInstallation" holds "|VOSK|" (decided at the first call).
bool IsVoskVersion();

// Puts the preference's value back when the scope ends.
class StPrefRestorer {
public:
    explicit StPrefRestorer(const char* key);
    virtual ~StPrefRestorer();
    StPrefRestorer(const StPrefRestorer&) = delete;
    StPrefRestorer& operator=(const StPrefRestorer&) = delete;

private:
    ZVVariant m_saved;
    std::string m_key;
};

// Fills the registry's preference slot with this store.
void InstallPreferenceServices();

// Tests: an empty registry (the next LoadPreferences reads again) and a fresh IsVoskVersion.
void ResetPreferencesForTesting();
