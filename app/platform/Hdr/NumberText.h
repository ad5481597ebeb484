#pragma once
// Numbers as the user reads and types them: the locale's decimal, thousands and list separators
// (IU_GetIntlChar) in place of the C locale's '.', ',' and ';'.

#include <string>

// The value in fixed notation with `digits` decimals; with digits above 0 and keepZeros false,
// trailing zeros (and then a trailing decimal point) are removed. In the locale's form.
std::string FormatFloatingPoint(char digits, double value, bool keepZeros);
// A '.' after a digit becomes the locale's decimal separator, every ',' its thousands separator,
// every ';' its list separator. The flags are accepted and change nothing.
std::string Internationalize(const std::string& text, bool decimals, bool thousands, bool lists);
// The reverse: the locale's separators become '.', ',' and ';'.
std::string Uninternationalize(const std::string& text, bool decimals, bool thousands, bool lists);
// A length in document units (1440 per inch) written in a display unit with its unit name:
// 1 inches " in" (4 decimals), 2 centimetres " cm" (3), 3 points " pt" (2), 4 picas (whole
// picas, "p", then the points left with 2 decimals), 5 " px" and any other code internal units
// " iu" (none); trailing zeros are trimmed and the locale's decimal separator used. The most
// negative double, which marks a missing value, gives "".
std::string InternCoordToString(char unit, double value);
// Reads a typed length into document units: the number at the start, then a unit name "in",
// "cm", "pt", "iu", a pica form "<picas>p<points>", or none for the default unit. Case does not
// matter. False for an empty text or a unit part that is not one of these.
bool StringToUnit(const std::string& text, char defaultUnit, double* result);
