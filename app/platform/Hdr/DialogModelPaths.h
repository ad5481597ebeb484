#pragma once
// Dotted value paths of the dialog value models: "document.PrintMargins.Left" has the root
// "document.PrintMargins" and the terminus "Left"; a path may end in a formatting suffix
// (".inPercent", ".inDegrees" ...) that asks for its base path's value in another form.

#include "ZVVariant.h"

#include <string>

// The formatting requests, by suffix; 0 when the path has none.
enum PathFormattingRequest : int {
    kNoFormatting = 0,
    kInDisplayUnits = 1,  // ".inDisplayUnits"
    kInPercent = 2,  // ".inPercent"
    kInPointFromTwip = 3,  // ".inPointFromTwip"
    kInDegrees = 4,  // ".inDegrees"
    kIsEnabled = 5,  // ".isEnabled"
    kIsSet = 6,  // ".isSet"
    kIndex = 7,  // ".index"
    kDefault = 8,  // ".default"
    kMin = 9,  // ".min"
    kMax = 10,  // ".max"
};

// An empty prefix always matches.
bool PathHasPrefix(const std::string& path, const std::string& prefix);
// The text before the last "."; empty when there is none or it is the first character.
std::string SGetPathRoot(const std::string& path);
// The text after the last "."; the whole path when it has none or it is the first character.
std::string SGetPathTerminus(const std::string& path);
int SFindPathFormattingRequest(const std::string& path);
// The path without its formatting suffix (the path itself when it has none).
std::string SGetPathWithoutFormatting(const std::string& path);
// The root is "prefs": "prefs.prefUnit" is, "prefs" alone and a suffixed preference path are not.
bool SIsPreferencePath(const std::string& path);

// The display unit of lengths: the "prefUnit" preference (1 inches, 2 centimetres, 3 points,
// 4 picas), 0 read as inches.
int GetDisplayUnit();
// The shown form of a base value for the requests that convert it to text or points: the length
// in the display unit with its unit name, the ratio as a percentage with two decimals, document
// units as points, radians as degrees with one decimal and the degree sign (byte 0xA1 of the
// character set byte strings are shown in). Empty for an empty value or another request.
ZVVariant FormatValueForRequest(int request, const ZVVariant& value);
