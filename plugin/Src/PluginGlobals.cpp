/*
 * Holds the plugin's process-wide state, namely the current document, the active window and the
 * preference domain, along with small functions that return fixed values or compare text. The
 * preference domain is worked out on first use and then kept. The document and window pointers are
 * only stored, never owned or deleted here, so whoever sets them must replace them before the
 * object goes away.
 */
#include "PluginGlobals.h"

#include "PreferenceStore.h"

#include "compatCFBundle.h"
#include "compatCFPreferences.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

compat::CFRef<compat::CFStringRef> sNameSpace;
bool sNameSpaceMade = false;
Document* gPluginDocument = nullptr;
CwPortBase* gActiveWindow = nullptr;

std::vector<std::string> SplitAtDots(const std::string& text)
{
    // Starts with one part, so empty text gives a single empty string. Neighbouring dots give
    // empty parts, as in "a..b".
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

// Builds the domain from the third part of the host's bundle identifier: "com.example.browser"
// yields a name ending in ".ZelvanePlugin.browser". With fewer than three parts or an empty third
// one, the current application's domain is returned. The returned string belongs to the cache, so
// callers must not release it.
compat::CFStringRef GetPluginNameSpace()
{
    if (!sNameSpaceMade) {
        // Set before the lookup, so a failed attempt is remembered as well and not repeated.
        sNameSpaceMade = true;
        std::string identifier;
        if (compat::CFBundleRef main = compat::CFBundleGetMainBundle())
            if (compat::CFStringRef id = compat::CFBundleGetIdentifier(main))
                identifier = compat::CFStringToUTF8(id);
        const std::vector<std::string> parts = SplitAtDots(identifier);
        if (parts.size() > 2 && !parts[2].empty()) {
            const std::string domain = std::string(kMakerPreferenceDomain) + ".ZelvanePlugin." + parts[2];
            sNameSpace = compat::CFRef<compat::CFStringRef>(
                compat::CFStringCreateWithBytes(domain, compat::kCFStringEncodingUTF8));
        }
    }
    return sNameSpace ? sNameSpace.get() : compat::kCFPreferencesCurrentApplication;
}

void ResetPluginNameSpaceForTesting()
{
    sNameSpace = {};
    sNameSpaceMade = false;
}

Document* GetGlobalPluginDocument() { return gPluginDocument; }

void SetGlobalPluginDocument(Document* document)
{
    if (gPluginDocument != document)
        gPluginDocument = document;
}

CwPortBase* WindMgr_GetActiveWindow() { return gActiveWindow; }

void WindMgr_SetActiveWindow(CwPortBase*& port)
{
    if (gActiveWindow != port)
        gActiveWindow = port;
}

bool IsAlwaysDraw() { return false; }

int FontMgr_Init() { return 0; }

// Compares at most count characters without regard to case: "Abc" and "abD" are equal for 2
// characters and give 'C' - 'D' = -1 for 3. A count of 0 gives 0.
int strnicmp(const char* first, const char* second, std::size_t count)
{
    int a = 0;
    int b = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The cast matters because toupper is undefined for negative values, which a signed char
        // can hold.
        a = std::toupper(static_cast<unsigned char>(first[i]));
        b = std::toupper(static_cast<unsigned char>(second[i]));
        // Stopping at the terminator of equal strings prevents reading beyond their end when count
        // is larger.
        if (a != b || first[i] == 0)
            break;
    }
    return a - b;
}
