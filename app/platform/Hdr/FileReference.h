// The shared handle on a file or folder that the newer parts of the program pass around
// (std::shared_ptr<FileReference>): its path text, name, whether it exists, is a folder, may be
// written to, and its children, listed once and kept.
//
// MacFileReference is the one implementation, on file system references (CwFile.h) and file
// URLs. A reference to a missing file keeps the URL of where it would be, so its name and parent
// are still known. A folder walk lists every entry but hidden ones (names starting with "."),
// sorted by name without regard to case, as the desktop shows them. Main thread only.
#pragma once

#include "CwFile.h"

#include "compatCFBundle.h"
#include "compatCFURL.h"

#include <memory>
#include <string>
#include <vector>

class FileReference {
public:
    explicit FileReference(std::u16string path = {});
    FileReference(const FileReference& other);
    FileReference& operator=(const FileReference&) = delete;
    virtual ~FileReference();

    // The path given at construction, else CalculateFilePath() (computed once).
    std::u16string GetFilePath() const;
    virtual std::u16string GetName() const = 0;
    virtual bool HasExtension(const std::string& extension) const = 0;
    virtual bool IsDirectory() const = 0;
    virtual bool ActuallyExists() const = 0;
    virtual std::shared_ptr<FileReference> GetNamedSubItem(const std::u16string& name) const = 0;
    virtual std::shared_ptr<FileReference> GetParentFileRefPtr() const = 0;
    virtual bool GetSubfolders(std::vector<std::shared_ptr<FileReference>>& out) const = 0;
    virtual bool GetSubfiles(std::vector<std::shared_ptr<FileReference>>& out) const = 0;
    virtual void PreLoadNLevels(unsigned levels) const;
    // Not IsLocked().
    virtual bool CanIWriteHere() const;
    virtual bool IsLocked() const = 0;
    virtual std::u16string CalculateFilePath() const;

    static std::shared_ptr<FileReference> SCreate(const std::u16string& path);
    // ASCII text as 16-bit text; empty for empty or non-ASCII text.
    static std::u16string SConvertStringToUniString(const std::string& text);

protected:
    mutable std::vector<std::shared_ptr<FileReference>> m_subfolders;
    mutable std::vector<std::shared_ptr<FileReference>> m_subfiles;

private:
    mutable std::u16string m_path;
    mutable bool m_pathComputed = false;
};

class MacFileReference : public FileReference {
public:
    // A POSIX path (16-bit text); exists and is-a-folder from the disk (links followed).
    explicit MacFileReference(const std::u16string& path);
    // A file URL; the path is the URL's text with its escapes decoded.
    explicit MacFileReference(compat::CFURLRef url);
    explicit MacFileReference(const FSRef& ref);
    // No disk access: the children of a folder walk and new subfolders.
    MacFileReference(const FSRef& ref, std::shared_ptr<FileReference> parent, std::u16string name, bool isFolder,
                     bool exists);
    // Copies all but the name and the parent, which are found again on request.
    MacFileReference(const MacFileReference& other);
    ~MacFileReference() override;

    std::u16string GetName() const override;
    bool HasExtension(const std::string& extension) const override;
    bool IsDirectory() const override { return m_isFolder; }
    bool ActuallyExists() const override { return m_exists; }
    std::shared_ptr<FileReference> GetNamedSubItem(const std::u16string& name) const override;
    std::shared_ptr<FileReference> GetParentFileRefPtr() const override;
    bool GetSubfolders(std::vector<std::shared_ptr<FileReference>>& out) const override;
    bool GetSubfiles(std::vector<std::shared_ptr<FileReference>>& out) const override;
    void PreLoadNLevels(unsigned levels) const override;
    // False inside the application's bundle (the data tree), whatever the file system allows.
    bool CanIWriteHere() const override;
    bool IsLocked() const override;
    std::u16string CalculateFilePath() const override;

    // The cached name (empty until GetName ran, unless it came with the construction).
    std::u16string GetFileName() const { return m_name; }
    const FSRef& GetFSRef() const { return m_ref; }
    // A new URL (the caller releases it): with resolve, the end of a link chain; null when none
    // can be made.
    compat::CFURLRef GetCFURL(bool resolve) const;

    static std::shared_ptr<FileReference>
    SMakeBundleResourceReference(compat::CFStringRef name, compat::CFStringRef type, compat::CFStringRef subfolder);
    static compat::CFBundleRef SGetExecutableBundle();
    // An empty reference for an empty pointer or another kind of reference.
    static FSRef SGetFSRef(const std::shared_ptr<FileReference>& reference);
    static compat::CFURLRef SGetCFURL(const std::shared_ptr<FileReference>& reference, bool resolve);
    // The whole file as data (the caller releases it); null for a missing, empty or unreadable file.
    static compat::CFDataRef SGetContents(const std::shared_ptr<FileReference>& reference);
    static std::u16string SGetStringPath(const FSRef& ref);
    static std::u16string SUnicodeStringFromURL(compat::CFURLRef url);

private:
    void FillSubItemArrays() const;
    // The POSIX path of the reference (from the URL when the file is missing).
    std::string PosixPath() const;

    FSRef m_ref;
    bool m_exists = false;
    bool m_isFolder = false;
    mutable std::u16string m_name;
    mutable bool m_childrenListed = false;
    mutable std::shared_ptr<FileReference> m_parent;
    mutable compat::CFRef<compat::CFURLRef> m_url;
};

// The string's UTF-16 units; empty for null.
std::u16string ConvertCFStringToWString(compat::CFStringRef string);
