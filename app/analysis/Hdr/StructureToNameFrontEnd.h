#pragma once
// Naming a selected structure through the structure-to-name engine, and the engine's marked-up
// names as styled caption text: "<i>", "<sup>", "<sub>" and "<font face=\"Symbol\">" sequences
// and "$" before one character.

#include "StyledString.h"

#include <cstdint>
#include <string>

class Page;
class ZvSelection;

// The engine can name (it is started on the first call; a failed start is not retried).
bool IsStructToNameAvailable();
// The styled name of the selection's structure; the text is left as it was when there is none.
void GetNameFromStructure(const ZvSelection& selection, StyledString<char>& name);
// The name without styles: 0, or the one-string error with the reason.
std::int16_t GetNameFromStructure(const ZvSelection& selection, std::string& name);
// The engine's marked-up result as styled text, starting from the target's runs (the page is not
// read).
void StructToNameResultToStyledString(const Page* page, const std::string& result, StyledString<char>& styled);
// Removes each opening and closing tag pair and styles what they held: face bits ORed in (255
// none) and the font set (-1 none). An opening tag without a closing one stays.
void FindSequences(StyledString<char>& text, const std::string& open, const std::string& close, unsigned char face,
                   short font);

inline constexpr short kSymbolFontID = 23;
