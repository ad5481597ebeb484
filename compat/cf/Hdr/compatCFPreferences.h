// The per-user preference store: one dictionary of values per domain (a reverse-DNS id such as
// "org.tolvarine.Tolvarine"), kept in the XML property list
// $XDG_CONFIG_HOME/tolvarine/<domain>.plist (~/.config when XDG_CONFIG_HOME is unset or not
// absolute). The current-host and any-host values of a domain are the same values here.
//
// Values are read from the file on first use and changes are kept in memory until the domain is
// synchronised; synchronising reads the file again, applies this process's changes key by key
// over it (so changes another process wrote meanwhile survive) and writes it atomically, mode
// 0600 in a 0700 folder. A file that is not a property-list dictionary counts as empty; the next
// synchronisation first moves it aside to "<domain>.plist.bad", so that nothing is overwritten
// unseen. Main thread only.
#pragma once

#include "compatCFBase.h"

#include <filesystem>
#include <optional>
#include <string>

namespace compat {

extern const CFStringRef kCFPreferencesCurrentApplication;
extern const CFStringRef kCFPreferencesAnyApplication;
extern const CFStringRef kCFPreferencesCurrentUser;
extern const CFStringRef kCFPreferencesAnyUser;
extern const CFStringRef kCFPreferencesCurrentHost;
extern const CFStringRef kCFPreferencesAnyHost;

// A domain name is letters, digits, ".", "-" and "_", at most 200 of them, not starting with
// "."; kCFPreferencesCurrentApplication stands for the main bundle's identifier. Calls with any
// other domain, or for any user but the current one, do nothing, find nothing and fail.

// Sets the key (a null value removes it).
void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef domain, CFStringRef user,
                           CFStringRef host);
// The key's value (the caller releases it), or null.
CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef domain, CFStringRef user, CFStringRef host);
// The current user's value for any host.
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef domain);
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef domain);
// Writes the domain's changes to disk; true when there were none or they were written.
bool CFPreferencesSynchronize(CFStringRef domain, CFStringRef user, CFStringRef host);
bool CFPreferencesAppSynchronize(CFStringRef domain);

// Whether the text is a domain name we keep (the rule above).
bool IsPreferenceDomainName(const std::string& name);

// The folder that holds the domains' files.
std::filesystem::path PreferencesFolder();
// The file of a valid domain name (as text); empty for an invalid one.
std::optional<std::filesystem::path> PreferencesFileOfDomain(CFStringRef domain);

// Tests: keep the files in that folder (the standard one when empty); every change not yet
// synchronised is dropped, so the next read goes to the files.
void SetPreferencesFolderForTesting(std::optional<std::filesystem::path> folder);

}  // namespace compat
