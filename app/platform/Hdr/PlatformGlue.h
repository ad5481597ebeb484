#pragma once
// The glue between the portable values (byte strings, ZVColor, ZVVariant) and the platform's
// values (compat/cf strings, numbers, booleans, data, arrays) that the preference and dialog
// models use, with the string conversions in their fixed encodings and a few text services.
//
// Ownership follows the platform's rule: what a function here creates belongs to the caller, who
// releases it (CFRelease, or a CFRef that adopts it).

#include "ZVColor.h"
#include "ZVVariant.h"

#include "compatCFBase.h"
#include "compatQuartz.h"

#include <string>
#include <vector>

// Marks the toolkit as loaded; there is nothing to load on this platform.
void ConfirmCocoaInit();
bool IsCocoaInitialized();

// The scope in which short-lived platform objects live; values here are reference-counted, so it
// holds nothing.
class StCocoaMemoryGuard {
public:
    StCocoaMemoryGuard() = default;
    StCocoaMemoryGuard(const StCocoaMemoryGuard&) = delete;
    StCocoaMemoryGuard& operator=(const StCocoaMemoryGuard&) = delete;
};

// The platform value of a variant: a boolean, a number, the user-visible string, a colour's text
// form, 1 or -1 for a three-state; null for an empty variant or a string without text.
compat::CFTypeRef GetNativeFromVariant(const ZVVariant& variant);
// An immutable array of the variants' values (their user-visible strings when asStrings is set).
compat::CFArrayRef GetNativeListOfVariants(const std::vector<ZVVariant>& variants, bool asStrings);
// A variant of the wanted kind read from a platform value (null gives the empty variant). For
// kinds 0, 7 and unknown kinds the variant follows the value's own kind.
ZVVariant GetVariantFromNativeType(compat::CFTypeRef value, int wantedKind);

// The bytes up to the first zero byte as UTF-8; null when they are not valid UTF-8.
compat::CFStringRef STDStringToCFString(const std::string& bytes);
// The UTF-8 bytes of a string; empty for null, empty, or a string UTF-8 cannot carry.
std::string CFStringToStdString(compat::CFStringRef string);
// Document names and other user texts: UTF-8 both ways (the system encoding here).
std::string StringFromUserString(compat::CFStringRef string);
compat::CFStringRef UserStringFromString(const std::string& bytes);

// The colour with each 16-bit channel's high byte as a fraction of 255.
compat::CGColorRGBA MakeColorRef(const ZVColor& color);

// The string without its last path extension; null for null.
compat::CFStringRef StripFileNameExtension(compat::CFStringRef string);
// Each stretch that starts with a line break and runs through the white space after it becomes
// one space, or nothing at the end of the string. A string without CR or LF comes back itself
// with one more reference; null gives null.
compat::CFStringRef StripUserStringReturns(compat::CFStringRef string);
// -1, 0 or 1: null before any string, then case-insensitively with numbers in number order
// ("file9" before "file10") in the user's locale.
int StringCompareLocalized(compat::CFStringRef a, compat::CFStringRef b);

// A new globally unique text (upper-case hexadecimal groups).
std::string GenerateGUID();
// The spelling checker's guesses for a word, from the installed dictionary of the user's language
// (else American English); null when no dictionary is installed.
compat::CFArrayRef GetAlternativeSpellingsForWord(compat::CFStringRef word);
// Whether an application-modal window is showing.
bool IsRunningMocalCocoaWindow();
// Releases a platform object; null is ignored.
void DisposeCocoaObject(compat::CFTypeRef object);
