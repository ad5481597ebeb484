// Status codes as messages: the table of system errors and their alert strings, the composed
// file-error message, the one free-text message kept for the next report, and two tests on text.
//
// Statuses are 16-bit: 0 success, -128 the user cancelled, other negative values system errors,
// 501 to 998 numbered alert strings ('STR ' resources with "^0" to "^3"), 941 the one-string error
// (the text AppStringErr or AppFileErr stored last). Main thread only.
#pragma once

#include "compatCFBase.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <string>

class CwFile;
class Document;

inline constexpr std::int16_t kOneStringError = 941;
inline constexpr std::int16_t kGenericErrorString = 944;

// One pair of the system-error table.
struct SystemErrorString {
    std::int16_t systemError;
    std::int16_t stringId;
};
// 34 pairs, searched from the last to the first.
extern const SystemErrorString kSystemErrorStrings[34];

// The alert string of a system error (944 for one in no pair).
std::int16_t SystemErrorStringId(std::int16_t code);

// 941: the one-string error; 501 to 998: that alert string; otherwise the string of the
// system-error table with the code in decimal put after its last "#".
std::string ErrToString(std::int16_t code);

// Stores the text as the one-string error; 941.
std::int16_t AppStringErr(const std::string& message);
// The one-string error as stored last ("" at start).
const std::string& GetOneStringError();

// Composes alert string 531 (^0 the file's name, ^1 the action's alert string, ^2 the error text
// in lower case without a final ".") into the one-string error and returns 941; 0 and -128 are
// returned unchanged and store nothing.
std::int16_t AppFileErr(const std::string& fileName, std::int16_t actionId, std::int16_t code);
// The same with the file's full path, or its plain name when it has no path (both as UTF-8).
std::int16_t AppFileErr(const CwFile& file, std::int16_t actionId, std::int16_t code);

// The resource chain's last error, else the memory's, else the fallback.
std::int16_t ResOrMemError(std::int16_t fallback);
// Throws the code (a std::int16_t) when it is not 0.
void ZVCheckError(std::int16_t code);

// False for none or an empty text; otherwise whether no unit lies in U+E000 to U+F8FF.
bool IsStringPortableBetweenPlatforms(compat::CFStringRef text);
// False for none or an empty text; otherwise whether a unit is a control character other than
// tab, line feed and carriage return.
bool DoesStringHaveNonWhitespaceControlCharacters(compat::CFStringRef text);

// ---- showing reports (the alerts of CwAlert.h) ----

// Shows the alert for the code (kind 0 stop, 1 note, 2 caution), as a sheet on the document when
// one is given: nothing for 0, 128 and -128; code 592 once per run; a negative code its
// ErrToString; 941 the one-string error; 501 to 998 that alert string; other codes nothing.
void ReportError(short kind, short code, Document* document);
// Reports a code other than 0 and -128; true for every code but 0.
bool ErrCheck(short kind, short code, Document* document);
// A stop alert of string 530: ^1 the name, ^2 the text of the string id, ^3 the number.
void DisplayFileError(short stringId, short number, const std::string& name);
// Moves the rectangle, keeping its size, onto the main screen less the docked palettes: centred
// across, a third of the free height above it (quotients cut towards zero, 16-bit arithmetic).
void CenterRect(qk::RectTemplate<short>& rect);
