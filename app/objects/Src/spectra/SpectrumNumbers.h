#pragma once
// Numbers in spectrum files, read the same way whatever the user's locale.

#include <string>
#include <string_view>

namespace spectrumtext {

// The decimal number that the text starts with (after blanks and a plus sign), 0 when it starts
// none; beyond the range of a double it is an infinity or 0.
double LeadingNumber(std::string_view text);

// The whole number that the text starts with, as a decimal number read and truncated; 0 when it
// starts none, and saturated to the range of a 32-bit integer.
long LeadingInteger(std::string_view text);

// The message of a spectrum index that gives no spectrum.
std::string CantFindSpectrum(long index);

}  // namespace spectrumtext
