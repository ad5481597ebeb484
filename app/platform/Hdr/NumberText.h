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
