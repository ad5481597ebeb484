/*
 * Converts lengths to text and back in the user's unit, which is read from the preferences at each
 * call, so a change takes effect at once.
 */
#include "UnitText.h"

#include "NumberText.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

namespace {

constexpr const char* kUnitPreference = "prefUnit";

char UserUnit() { return static_cast<char>(ZvServices::Preferences()->GetPrefInteger(kUnitPreference)); }

}  // namespace

std::string UnitToString(double value) { return InternCoordToString(UserUnit(), value); }

bool StringToUserUnit(const std::string& text, double* result) { return StringToUnit(text, UserUnit(), result); }
