#pragma once
// Routines of other areas of the engine that the corrections of this area call.
#include <string>

namespace flp {
void faroid_(int ring, int position, int& entry, int& attach, int& beyond, std::string& tag);
}  // namespace flp
