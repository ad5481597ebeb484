// Numbered strings from the resource chain, and the international text helpers.
//
// Every user-visible message is a numbered string: a 'STR ' (one text with placeholders "^0" to
// "^3" that the caller fills) or an entry of a 'STR#' list. The texts live in the application's
// resource file (data/share/tolvarine/Resources.xml) as UTF-8. Main thread only.
#pragma once

#include "qkRectTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

// Makes that resource file the one searched first.
void Rsrc_SetCurResFile(std::int16_t refNum);

// The 'STR ' of that id with its placeholders filled; "" when it is missing. For each argument in
// turn, when it is not empty, every "^n" of the text is replaced by it, the search going on after
// each inserted text (so an argument holding its own placeholder is inserted once per
// placeholder), but text inserted for an earlier placeholder is searched for the later ones. A
// placeholder whose argument is empty stays.
std::string Rsrc_GetString(std::int16_t id, const std::string& arg0 = {}, const std::string& arg1 = {},
                           const std::string& arg2 = {}, const std::string& arg3 = {});
// Every string of the 'STR#' of that id; empty when it is missing.
std::vector<std::string> Rsrc_GetStringList(std::int16_t id);
// The index-th string (from 1) of the list; "" when the list or the entry is missing.
std::string Rsrc_GetStringFromList(std::int16_t listId, std::int16_t index);

// -1, 0 or 1: the texts (each cut to its first 255 bytes) compared by the user's locale, ignoring
// case.
int IU_stricmp(const std::string& a, const std::string& b);
// The locale's number format: 0 the decimal point ('.' without one), 1 the thousands separator
// (','), 2 the list separator (';'); any other kind a space.
char IU_GetIntlChar(short kind);
// Whether the byte is the first of a double-byte character in the system's script (Roman here:
// never) or in the script of that font number.
bool IsDoubleByte(const char* text);
bool IsDoubleByte(const char* text, std::int16_t fontNumber);
// True for 0 (no error), 128 and -128 (the user cancelled): statuses that callers do not report.
bool CanceledOrAborted(std::int16_t status);

// Nothing to do on this platform: no screen rectangle adjustment, no extra error state or text.
void SetRectWithScreenRect(qk::RectTemplate<short>& rect);
void ResetError();
void AppendErrorInfo(const std::string& text);
