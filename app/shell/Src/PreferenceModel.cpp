/*
 * Answers a dialog's lookups by path from the preferences, using what SGetPathTerminus returns for
 * the path as the preference key. DialogModelBase takes over reads, defaults and path checks that
 * the preferences don't cover; minimum, maximum and commit have no such fallback.
 */
#include "PreferenceModel.h"

#include "PreferenceItems.h"

ZVVariant PreferenceModel::GetDefaultValueForPath(const std::string& path)
{
    ZVVariant value = GetDefaultPrefVariant(SGetPathTerminus(path).c_str());
    if (value.GetKind() == kZVVariantEmpty)
        return DialogModelBase::GetDefaultValueForPath(path);
    return value;
}

ZVVariant PreferenceModel::GetMinimumValueForPath(const std::string& path)
{
    const std::string key = SGetPathTerminus(path);
    return key.empty() ? ZVVariant() : GetPrefMinimum(key.c_str());
}

ZVVariant PreferenceModel::GetMaximumValueForPath(const std::string& path)
{
    const std::string key = SGetPathTerminus(path);
    return key.empty() ? ZVVariant() : GetPrefMaximum(key.c_str());
}

bool PreferenceModel::CanPathBeHandled(const std::string& path)
{
    return SIsPreferencePath(path) || DialogModelBase::CanPathBeHandled(path);
}

char PreferenceModel::GetDisplayUnit()
{
    const ZVVariant unit = GetValueForPath("prefs.prefUnit");
    // A stored 0 is reported as 1; other values are narrowed to a signed char, so -128 to 127 come
    // through unchanged.
    if (unit.AsInt() == 0)
        return 1;
    return static_cast<char>(static_cast<signed char>(unit.AsInt()));
}

ZVVariant PreferenceModel::ExtractValueForPath(const std::string& path)
{
    ZVVariant value = GetPrefVariant(SGetPathTerminus(path).c_str());
    if (value.GetKind() != kZVVariantEmpty) {
        // Here the path is added only once the preference has yielded a value.
        AddPath(path);
        return value;
    }
    return DialogModelBase::ExtractValueForPath(path);
}

bool PreferenceModel::CommitAValue(const ZVVariant& value, const std::string& path)
{
    if (!SIsPreferencePath(path))
        return false;
    return SetPrefVariant(SGetPathTerminus(path).c_str(), value);
}
