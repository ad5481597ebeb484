#pragma once
// The engine's switches and its ring membership table.

#include <string_view>

namespace flp {

// Sets the 52 engine switches: "OFF" turns them off, any other text on (then 3 and 20 off).
// Only the first call of the process sets them; every call sets the switch count.
void audit_(std::string_view onOff);

// Fills cmap (rings per atom) and cymemb (the rings of each atom, in ring order) from the ring list.
void fraglogpcymemb_();

}  // namespace flp
