#pragma once
// Helpers shared by the database sources.

#include "FlpText.h"

#include <string>
#include <string_view>

namespace flp {

// Byte comparison of two texts as if the shorter were padded with blanks: -1, 0 or 1.
int ComparePadded(std::string_view a, std::string_view b);
// Writes text into the caller's field, cut or blank-padded to the field's size.
void PutField(std::string& destination, std::string_view text);

}  // namespace flp
