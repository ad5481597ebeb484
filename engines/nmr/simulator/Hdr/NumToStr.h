#pragma once

// Numbers as text in fixed notation with a decimal point whatever the locale, for the simulator
// input and the engine's protocols alike.

#include <string>

// width >= 0 right-aligns the text in that many characters (a longer text is kept whole);
// precision >= 0 gives that many decimals, -1 six for a double and none for an int.
std::string NumToStr(double value, int width = -1, int precision = -1);
std::string NumToStr(int value, int width = -1, int precision = -1);
