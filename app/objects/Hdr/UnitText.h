#pragma once
// Lengths typed and shown in the user's measurement unit (the integer preference "prefUnit":
// 1 inches, 2 centimetres, 3 points, 4 picas) while the program holds document units (1440 per
// inch).

#include "NumberText.h"

#include <string>

// The length in the user's unit, with its unit name.
std::string UnitToString(double value);
// StringToUnit (NumberText.h) with the user's unit as the default.
bool StringToUserUnit(const std::string& text, double* result);
