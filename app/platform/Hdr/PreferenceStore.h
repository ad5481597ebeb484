// The preference store: every setting kept between runs is read and written here, addressed by a
// section and a key. The stored key is the key alone in section "General", else the section, a
// colon and the key ("Recent File List:File1").
//
// Sections are kept in the application's own domain (the main bundle's identifier), except the
// product section (GetProfGeneralSection, "Zelvane 14.0"), which lives in the maker's domain
// kMakerPreferenceDomain shared by the maker's programs. There an administrator's writes go to
// the shared file <shared>/Preferences/<domain>.plist (<shared> is /var/lib/tolvarine) that every
// user reads; an ordinary user's own value wins over the shared one, an administrator's shared
// one over the administrator's own. An administrator is a member (as primary or supplementary
// group) of the group named by the environment variable TOLVARINE_ADMIN_GROUP, "sudo" when unset.
//
// Nothing is written until the domain is synchronised (SyncPrefs, SyncAppPrefs); the shared file
// is written at once. Missing or malformed values read as the caller's default. Main thread only.
#pragma once

#include "CwFile.h"
#include "ZVVariant.h"

#include "compatCFPropertyList.h"
#include "compatCFURL.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileReference;

inline constexpr const char* kGeneralSection = "General";
inline constexpr const char* kMakerPreferenceDomain = "org.tolvarine";
inline constexpr const char* kSharedPreferencesRoot = "/var/lib/tolvarine";
inline constexpr const char* kAdministratorGroupVariable = "TOLVARINE_ADMIN_GROUP";
inline constexpr const char* kDefaultAdministratorGroup = "sudo";
// Failure of the string, URL or property-list services.
inline constexpr std::int16_t kCFServicesFailure = -4960;

// Stores the value (the call takes over the caller's reference); null removes the key. Keys that
// are not ASCII are not stored.
void SetPrefValue(const char* key, const char* section, compat::CFPropertyListRef value);
// The stored value (the caller releases it), or null.
compat::CFPropertyListRef RetrievePrefValue(const char* key, const char* section);
bool IsPrefSet(const char* key, const char* section);
std::string GetProfGeneralSection();
bool UseQKPrefFile(const char* section);
// Asked once per process; later calls give the first answer.
bool AmIAnAdministrator();
bool SyncPrefs();
bool SyncAppPrefs();
// The line end of new text files: 1, a line feed (kEOL_LF).
int DefaultEOL();
// The user's Documents folder, made when missing; empty when there is none.
std::shared_ptr<FileReference> DefaultDocumentFolder();
char GetPreferencePathSeparator();

// ---- typed writers ---------------------------------------------------------------------------
// A 32-bit number (a flag as 0 or 1).
void WritePref(const char* key, std::int32_t value, const char* section);
// Data holding the text's bytes.
void WritePref(const char* key, const std::string& text, const char* section);
// Data holding the file's alias record; a null file, or one without an alias, removes the key.
void WritePref(const char* key, const CwFile* file, const char* section);
// An array of the files' URL strings; files without a URL are left out.
void WritePrefVector(const char* key, const std::vector<CwFile>& files, const char* section);

// The variant's platform value (GetNativeFromVariant); a variant without one writes nothing and
// leaves the stored key as it was.
void WritePrefVariant(const char* key, const ZVVariant& value, const char* section);
// An array of the variants' platform values, in order; variants without one are left out.
void WritePrefVariantVector(const char* key, const std::vector<ZVVariant>& values, const char* section);

// ---- typed readers ---------------------------------------------------------------------------
// A stored number that is exactly a 32-bit integer; else the default.
std::int32_t ReadPrefLong(const char* key, std::int32_t fallback, const char* section);
std::int32_t ReadRegPrefLong(const char* key, std::int32_t fallback, const char* section);
// A stored string as UTF-8, or a stored data value's bytes; else the default.
std::string ReadPrefString(const char* key, const std::string& fallback, const char* section);
// A stored data value's bytes; else the default.
std::string ReadRegPrefString(const char* key, const std::string& fallback, const char* section);
// With a stored value the caller's string is released and replaced: a string as it is, data
// read as UTF-8, null for anything else. Without one the string stays.
void ReadRegPrefCFString(const char* key, compat::CFStringRef* string, const char* section);
// The file of the stored alias record; an empty file object when there is none or it is no
// valid record.
CwFile ReadPrefFile(const char* key, const char* section);
// The files of the stored array's elements that are non-empty file URLs of files or folders
// that exist, in order; empty when the value is no array.
std::vector<CwFile> ReadPrefFileVector(const char* key, const char* section);

// The stored value converted to the default's kind (GetVariantFromNativeType); the default when
// nothing is stored or the conversion gives the empty variant.
ZVVariant ReadPrefVariant(const char* key, const ZVVariant& fallback, const char* section);
// One variant per element of a stored array, converted to the kind, keeping only the elements
// whose conversion has exactly that kind; empty when the value is no array.
std::vector<ZVVariant> ReadPrefVariantVector(ZVVariantDataType kind, const char* key, const char* section);

// ---- the shared file -------------------------------------------------------------------------
// The URL of the domain's shared file; null for a domain that is no valid name or a path longer
// than 1023 bytes.
compat::CFURLRef CFPreferences_CopySharedCFURLRef(compat::CFStringRef domain);
compat::CFPropertyListRef CFProperty_CreateFromXMLFile(compat::CFURLRef url,
                                                       compat::CFPropertyListMutabilityOptions options);
// The shared file's value, else the user's own value in the domain.
compat::CFPropertyListRef CFPreferences_CopySharedAppValue(compat::CFStringRef key, compat::CFStringRef domain);
// Sets (null: removes) the key in the shared file and writes it: missing folders are made 2775
// with the administrators' group (existing ones are left as they are), the file is replaced
// atomically, mode 0664, same group. A file that is no dictionary is replaced by a new one.
bool CFPreferences_SetSharedAppValue(compat::CFStringRef key, compat::CFPropertyListRef value,
                                     compat::CFStringRef domain);

// ---- the stored items search path ------------------------------------------------------------
// The folders searched for support files before the bundle's, in order (empty until set).
const std::vector<CwFile>& GetZVItemsSearchPath();
// Replaces it, stores it under "Zelvane Items Paths" of the product section and synchronises.
void SetZVItemsSearchPath(const std::vector<CwFile>& folders);
// Replaces it in memory only (start-up takes the stored path this way, and tries folders before
// storing them).
void ReplaceZVItemsSearchPath(const std::vector<CwFile>& folders);
// Writes changed preferences to disk: synchronises the application's domain.
bool WriteDirtyPreferences();

// ---- tests -----------------------------------------------------------------------------------
// The shared folder's root (kSharedPreferencesRoot when empty).
void SetSharedPreferencesRootForTesting(std::optional<std::filesystem::path> root);
// Asks the administrator question again at the next call.
void ResetAdministratorFlagForTesting();
