#pragma once
// The dialog value model of preference paths ("prefs." followed by a preference key): read from
// and committed to the preference store. The base of every model that also shows preferences.

#include "DialogModelBase.h"

class PreferenceModel : public DialogModelBase {
public:
    ZVVariant GetDefaultValueForPath(const std::string& path) override;
    ZVVariant GetMinimumValueForPath(const std::string& path) override;
    ZVVariant GetMaximumValueForPath(const std::string& path) override;
    bool CanPathBeHandled(const std::string& path) override;
    // Reads "prefs.prefUnit" through the model, so a pending unit already applies.
    char GetDisplayUnit() override;
    ZVVariant ExtractValueForPath(const std::string& path) override;
    // Writes a preference path; false for a key that is not defined and for other paths.
    bool CommitAValue(const ZVVariant& value, const std::string& path) override;
};
