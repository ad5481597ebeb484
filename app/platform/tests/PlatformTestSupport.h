#pragma once
// Scratch folders, environment changes and sandboxes for the platform layer's file tests: each
// sets something process-wide and puts it back when it goes.

#include "CwFile.h"
#include "PreferenceStore.h"

#include "compatCFBundle.h"
#include "compatCFPreferences.h"
#include "compatResources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platformtest {

// Opens the program's resource file from the staged data tree, once per test program.
inline void OpenStagedResourcesOnce(const char* stagedData)
{
    static const bool open = [stagedData] {
        compat::OpenApplicationResourceFile(stagedData);
        return true;
    }();
    (void)open;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
    {
        static int serial = 0;
        m_path = std::filesystem::temp_directory_path() /
            (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets (or, with no value, unsets) an environment variable for a scope.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// The user's preference files, the shared folder and the main bundle in scratch folders; the
// administrator question asked afresh.
class Sandbox {
public:
    explicit Sandbox(const std::string& name)
        : m_root(name)
    {
        std::filesystem::create_directories(Bundle());
        compat::SetPreferencesFolderForTesting(Preferences());
        compat::SetMainBundleFolderForTesting(Bundle());
        SetSharedPreferencesRootForTesting(Shared());
        SetZVItemsSearchPath({});
        // Asked afresh by the test (the line above asked already).
        ResetAdministratorFlagForTesting();
    }
    ~Sandbox()
    {
        compat::SetPreferencesFolderForTesting(std::nullopt);
        compat::SetMainBundleFolderForTesting(std::nullopt);
        SetSharedPreferencesRootForTesting(std::nullopt);
        ResetAdministratorFlagForTesting();
    }

    std::filesystem::path Root() const { return m_root.Path(); }
    std::filesystem::path Preferences() const { return m_root / "config/tolvarine"; }
    std::filesystem::path Shared() const { return m_root / "shared"; }
    std::filesystem::path Bundle() const { return m_root / "share/tolvarine"; }

private:
    TempFolder m_root;
};

// The calls to the outside replaced for a scope.
class HooksScope {
public:
    explicit HooksScope(FileSystemHooks hooks)
        : m_old(SetFileSystemHooksForTesting(std::move(hooks)))
    {
    }
    ~HooksScope() { SetFileSystemHooksForTesting(m_old); }
    HooksScope(const HooksScope&) = delete;
    HooksScope& operator=(const HooksScope&) = delete;

private:
    FileSystemHooks m_old;
};

// A resource file of the test's own strings on the chain for a scope.
class Strings {
public:
    explicit Strings(const std::vector<std::pair<std::int16_t, std::string>>& strings)
    {
        compat::ResourceMap map;
        for (const auto& [id, text] : strings)
            map.Add(compat::kStringResType, id, std::string(1, static_cast<char>(text.size())) + text);
        m_file = compat::OpenResourceMap(std::move(map));
    }
    ~Strings() { compat::CloseResFile(m_file); }
    Strings(const Strings&) = delete;
    Strings& operator=(const Strings&) = delete;

private:
    std::int16_t m_file = 0;
};

inline CwFile FileAt(const std::filesystem::path& path)
{
    CwFile file;
    file.SetFullPathName(path.string());
    return file;
}

}  // namespace platformtest
