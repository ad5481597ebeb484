/*
 * Gives dialogs access to settings through text paths, where a suffix after the last dot asks for
 * a converted or related form of the value. Reads strip the suffix, take a pending edit or else
 * the stored value, and then convert; writes convert back and store under the bare path. Unless
 * automatic commit is on, edits collect in m_pending until Commit passes them on. Paths that gave
 * a value are remembered in m_knownPaths, and these are the ones a return to defaults goes
 * through.
 */
#include "DialogModelBase.h"

#include "DocScale.h"
#include "NumberText.h"
#include "ZvPreferenceService.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace {

std::string FixedText(double value, int decimals)
{
    std::ostringstream out;
    // The classic locale keeps the decimal sign a point and leaves out digit grouping, whatever
    // the program's global locale is.
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

}  // namespace

ValidationRecord::ValidationRecord(compat::CFStringRef message, std::string path)
    : m_path(std::move(path))
{
    // Takes a reference of its own, so the message outlives the caller's. A null message leaves
    // the record without one, which HasErrors reports as no error.
    if (message != nullptr)
        m_message = compat::CFRef<compat::CFStringRef>::Retain(message);
}

bool ValidationRecord::HasErrors() const { return m_message && compat::CFStringGetLength(m_message.get()) > 0; }

std::string DialogModelBase::SGetPathRoot(const std::string& path) { return ::SGetPathRoot(path); }

std::string DialogModelBase::SGetPathTerminus(const std::string& path) { return ::SGetPathTerminus(path); }

// Writes the suffix code through code, which must not be null, and returns the path without its
// last dotted part. A path without a formatting request comes back whole.
std::string DialogModelBase::SBasePath(const std::string& path, int* code)
{
    *code = SFindPathFormattingRequest(path);
    if (*code == kNoFormatting)
        return path;
    return path.substr(0, path.rfind('.'));
}

ZVVariant DialogModelBase::GetValueForPath(const std::string& path)
{
    if (!CanPathBeHandled(path))
        return {};
    int code = 0;
    const std::string base = SBasePath(path, &code);
    if (code == kNoFormatting) {
        // A pending edit hides the stored value, so the dialog sees its own changes before they
        // are committed.
        const auto pending = m_pending.find(path);
        if (pending != m_pending.end())
            return pending->second;
        ZVVariant value = ExtractValueForPath(path);
        if (value.GetKind() != kZVVariantEmpty)
            AddPath(path);
        return value;
    }
    // Answered before the value is read, so that a path with an empty value can still report
    // whether it is enabled.
    if (code == kIsEnabled)
        return ZVVariant(ValueIsEnabled(base));
    // The recursion removes one suffix at a time and ends at a bare path, so stacked suffixes are
    // applied from the inside out.
    const ZVVariant value = GetValueForPath(base);
    if (value.GetKind() == kZVVariantEmpty)
        return ZVVariant(std::string());
    switch (code) {
    case kInDisplayUnits:
        return GetStringInDisplayUnits(value);
    case kInPercent:
        // A stored fraction of 0.12 is shown as "12.00%"; SetValueForPath divides by 100 on the
        // way back.
        return ZVVariant(FixedText(value.AsDouble() * 100, 2) + "%");
    case kInPointFromTwip:
        return ZVVariant(value.AsDouble() / kScreenScale);
    // Angles are held in radians: 2.0944 is shown as 120.0 with the sign.
    case kInDegrees:
        // 0xA1 is the degree sign in the character set byte texts are shown in.
        return ZVVariant(FixedText(value.AsDouble() * 180 / 3.141592653589793, 1) + "\xA1");
    case kIsSet:
        return GetIsSetValueForPath(base);
    case kIndex:
        return GetListIndexForPath(base, value);
    case kDefault:
        return GetDefaultValueForPath(base);
    case kMin:
        return GetMinimumValueForPath(base);
    default:
        return GetMaximumValueForPath(base);
    }
}

// Undoes the conversion the suffix asked for and files the result under the bare path, where reads
// with or without a suffix find it. The result tells whether the value was committed or made
// pending.
bool DialogModelBase::SetValueForPath(const ZVVariant& value, const std::string& path)
{
    if (!CanPathBeHandled(path))
        return false;
    int code = 0;
    const std::string base = SBasePath(path, &code);
    ZVVariant stored = value;
    ZVVariant converted;
    switch (code) {
    case kInDisplayUnits:
        converted = GetNumericValueFromDisplayUnitsString(value);
        break;
    case kInPercent:
        converted = ZVVariant(value.AsDouble() / 100);
        break;
    case kInPointFromTwip:
        converted = ZVVariant(value.AsDouble() * kScreenScale);
        break;
    case kIndex:
        converted = GetValueForListIndex(base, value);
        break;
    default:
        break;
    }
    if (converted.GetKind() != kZVVariantEmpty)
        stored = converted;
    // An empty value withdraws an earlier pending edit, so the stored value shows through again.
    if (stored.GetKind() == kZVVariantEmpty) {
        if (!m_autoCommit)
            m_pending.erase(base);
        return false;
    }
    if (m_autoCommit)
        return CommitAValue(stored, base);
    m_pending[base] = stored;
    return true;
}

ZVVariant DialogModelBase::GetMinimumValueForPath(const std::string&) { return {}; }

ZVVariant DialogModelBase::GetMaximumValueForPath(const std::string&) { return {}; }

int DialogModelBase::GetTableRowsCount(const std::string&) { return 0; }

ZVVariant DialogModelBase::GetTableCellValue(const std::string&, int) { return {}; }

bool DialogModelBase::ValueIsEnabled(const std::string& path) { return CanPathBeHandled(path); }

bool DialogModelBase::ValueIsVisible(const std::string& path) { return CanPathBeHandled(path); }

// Returns the known paths whose default was accepted, even if the value was the same before. Paths
// without a default are passed over.
std::vector<std::string> DialogModelBase::RevertKnownPathsToDefaults()
{
    std::vector<std::string> changed;
    const std::set<std::string> known = m_knownPaths;  // setting may read and add paths
    for (const std::string& path : known) {
        int code = 0;
        const std::string base = SBasePath(path, &code);
        const ZVVariant value = GetDefaultValueForPath(base);
        if (value.GetKind() != kZVVariantEmpty && SetValueForPath(value, base))
            changed.push_back(path);
    }
    return changed;
}

void DialogModelBase::Commit()
{
    // Works on a copy, so a commit that sets further values cannot disturb the map being walked.
    // The pending edits stay readable until the clear, which also discards those added meanwhile.
    const std::map<std::string, ZVVariant> pending = m_pending;
    CommitAllValues(pending);
    m_pending.clear();
}

ZVVariant DialogModelBase::GetDefaultValueForPath(const std::string& path)
{
    if (!m_settingsTable.empty()) {
        const auto found = m_settingsTable.find(path);
        if (found != m_settingsTable.end() && found->second.defaultValue.GetKind() != kZVVariantEmpty)
            return found->second.defaultValue;
    }
    int code = 0;
    const std::string base = SBasePath(path, &code);
    if (code == kNoFormatting)
        return {};
    const ZVVariant value = GetValueForPath(base);
    if (value.GetKind() == kZVVariantEmpty)
        return {};
    switch (code) {
    case kInDisplayUnits:
        return GetStringInDisplayUnits(value);
    case kInPercent:
        return ZVVariant(value.AsDouble() * 100);
    case kInPointFromTwip:
        return ZVVariant(value.AsDouble() / kScreenScale);
    default:
        return {};
    }
}

ZVVariant DialogModelBase::GetIsSetValueForPath(const std::string& path)
{
    const ZVVariant value = GetValueForPath(path);
    if (value.GetKind() == kZVVariantEmpty)
        return ZVVariant(false);
    // A colour value can exist and still mean no colour, so its method decides and not its
    // presence.
    if (value.GetKind() == kZVVariantColor)
        return ZVVariant(value.GetColor().method != kColorMethodNone);
    return ZVVariant(true);
}

// A path counts as handled when the table holds it or holds what remains after removing suffixes.
// An empty table therefore handles nothing here.
bool DialogModelBase::CanPathBeHandled(const std::string& path)
{
    if (!m_settingsTable.empty() && m_settingsTable.count(path) != 0)
        return true;
    int code = 0;
    const std::string base = SBasePath(path, &code);
    return code != kNoFormatting && CanPathBeHandled(base);
}

// The empty answer makes SetValueForPath store the index itself; the -1 below is the matching
// answer for a value without a list position.
ZVVariant DialogModelBase::GetValueForListIndex(const std::string&, const ZVVariant&) { return {}; }

ZVVariant DialogModelBase::GetListIndexForPath(const std::string&, const ZVVariant&) { return ZVVariant(-1); }

// Reads the value to learn its kind, so a bare path with a value becomes known as a side effect. A
// suffixed path reports the kind of the converted form.
ZVVariantDataType DialogModelBase::TypeForValue(const std::string& path)
{
    if (!CanPathBeHandled(path))
        return kZVVariantEmpty;
    return GetValueForPath(path).GetKind();
}

void DialogModelBase::SetTableCellValue(const std::string&, int, const ZVVariant&) { }

void DialogModelBase::AddPath(const std::string& path)
{
    if (CanPathBeHandled(path))
        m_knownPaths.insert(path);
}

ValidationRecord DialogModelBase::ValidateDialog() { return {}; }

char DialogModelBase::GetDisplayUnit()
{
    const int unit = ZvServices::Preferences()->GetPrefInteger("prefUnit");
    // A preference of 0 is taken as unit 1, so an unset preference still gives a unit to format
    // and parse with.
    return unit == 0 ? char(1) : static_cast<char>(static_cast<signed char>(unit));
}

ZVVariant DialogModelBase::GetStringInDisplayUnits(const ZVVariant& value)
{
    return ZVVariant(InternCoordToString(GetDisplayUnit(), value.AsDouble()));
}

ZVVariant DialogModelBase::GetNumericValueFromDisplayUnitsString(const ZVVariant& value)
{
    double result = 0;
    // Text that does not parse gives an empty value, which keeps it apart from a real 0.
    if (!StringToUnit(value.AsString(), GetDisplayUnit(), &result))
        return {};
    return ZVVariant(result);
}

ZVVariant DialogModelBase::ExtractValueForPath(const std::string& path)
{
    if (!m_settingsTable.empty()) {
        const auto found = m_settingsTable.find(path);
        if (found != m_settingsTable.end())
            return found->second.value;
    }
    return {};
}

void DialogModelBase::CommitAllValues(const std::map<std::string, ZVVariant>& values)
{
    // Goes in path order and ignores the results, so one refused value does not stop those after
    // it.
    for (const auto& [path, value] : values)
        (void)CommitAValue(value, path);
}
