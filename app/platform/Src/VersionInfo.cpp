/*
 * Builds the names the program shows and files its settings under, from bundle entries, a suffix,
 * a control string and a version. The Mac constructor reads the bundle name once into
 * m_unifiedAppName, and the Mac getters assemble their results from that stored value. The about
 * name is instead looked up on each call.
 */
#include "VersionInfo.h"

#include "FileReference.h"
#include "PlatformHooks.h"

#include "compatCFBundle.h"

namespace {

// The fallback is returned when the entry has no ASCII form, so a bundle name with an accented
// letter yields the fallback.
std::string AsciiBundleValue(compat::CFBundleRef bundle, const char* key, const std::string& fallback)
{
    const auto* text =
        compat::CFCast<compat::CFString>(compat::CFBundleGetValueForInfoDictionaryKey(bundle, compat::CFSTR(key)));
    const auto ascii = compat::CFStringGetBytes(text, compat::kCFStringEncodingASCII);
    return ascii ? *ascii : fallback;
}

}  // namespace

VersionInfo::VersionInfo() = default;
VersionInfo::~VersionInfo() = default;

std::shared_ptr<VersionInfo> VersionInfo::SCreate() { return std::make_shared<VersionInfoMac>(); }

std::string VersionInfo::GetControlString() const
{
    // The separator is added only with a control string, so a name without one doesn't end in a
    // separator.
    return m_controlString.empty() ? std::string() : m_separator + m_controlString;
}

std::string VersionInfo::GetProgramNameA() const
{
    const std::string suffix = m_programNameSuffix.empty() ? std::string() : m_separator + m_programNameSuffix;
    return GetUnifiedAppName() + suffix + GetControlString();
}

std::string VersionInfo::GetUnifiedAppName() const { return m_unifiedAppName; }

std::string VersionInfo::GetUIConfigFolderName() const { return GetProgramNameA(); }

VersionInfoMac::VersionInfoMac() { m_unifiedAppName = GetAppDisplayName("Zelvane"); }

std::string VersionInfoMac::GetProgramNameA() const
{
    if (IsPluginVersion())
        return "ZelvanePlugin";
    return m_programNameSuffix.empty() ? m_unifiedAppName : m_unifiedAppName + " " + m_programNameSuffix;
}

std::string VersionInfoMac::GetPreferenceSectionName() const { return "Zelvane" + m_separator + m_version; }

std::string VersionInfoMac::GetUnifiedAppName() const { return m_unifiedAppName; }

std::string GetAppDisplayName(const std::string& fallback)
{
    compat::CFBundleRef bundle = MacFileReference::SGetExecutableBundle();
    return bundle ? AsciiBundleValue(bundle, "CFBundleName", fallback) : fallback;
}

std::string GetAboutAppName(const std::string& fallback)
{
    // In a plugin the main bundle is the host application's, so this test must come before the
    // lookup.
    if (IsPluginVersion())
        return fallback;
    compat::CFBundleRef bundle = compat::CFBundleGetMainBundle();
    return bundle ? AsciiBundleValue(bundle, "CFBundleDisplayName", fallback) : fallback;
}
