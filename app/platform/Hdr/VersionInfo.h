// Which program and version this is: the name shown to the user, the folder name of the GUI
// description and the preference section that carries the version.
#pragma once

#include <memory>
#include <string>

class VersionInfo {
public:
    VersionInfo();
    virtual ~VersionInfo();

    // A new platform object each call.
    static std::shared_ptr<VersionInfo> SCreate();

    // The separator and the control string when there is one; "" (the control string is empty).
    std::string GetControlString() const;
    // Unified name, separator, suffix and control string (the suffix and its separator only
    // when there is a suffix).
    virtual std::string GetProgramNameA() const;
    virtual std::string GetPreferenceSectionName() const = 0;
    virtual std::string GetUnifiedAppName() const;
    // The program name.
    std::string GetUIConfigFolderName() const;

protected:
    std::string m_unifiedAppName;
    std::string m_programNameSuffix;  // none here
    std::string m_version = "14.0";
    std::string m_controlString;
    std::string m_separator = " ";
};

class VersionInfoMac : public VersionInfo {
public:
    // The unified name is the bundle's display name, "Zelvane" without one.
    VersionInfoMac();
    std::string GetProgramNameA() const override;
    // "Zelvane 14.0", whatever the bundle says.
    std::string GetPreferenceSectionName() const override;
    std::string GetUnifiedAppName() const override;
};

// The bundle name of the program's bundle ("CFBundleName" of Info.plist) when it is ASCII text,
// else the default.
std::string GetAppDisplayName(const std::string& fallback);
// The same for "CFBundleDisplayName".
std::string GetAboutAppName(const std::string& fallback);
