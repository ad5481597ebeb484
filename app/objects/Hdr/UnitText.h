#pragma once
// Lengths typed and shown in the user's measurement unit (the integer preference "prefUnit":
// 1 inches, 2 centimetres, 3 points, 4 picas) while the program holds document units (1440 per
// inch).

#include <string>

// The length in the user's unit, with its unit name.
std::string UnitToString(double value);
// Reads a typed length into document units: a number, then nothing (the default unit) or one of
// "in", "cm", "pt", "iu", or a pica length ("3p6", "12p", "p6"); upper case is accepted. False
// for an empty text or an unknown unit part (the result then holds what the number gave).
bool StringToUnit(const std::string& text, char defaultUnit, double* result);
// StringToUnit with the user's unit as the default.
bool StringToUserUnit(const std::string& text, double* result);
