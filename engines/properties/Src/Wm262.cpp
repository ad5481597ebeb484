#include "Wm262.h"

namespace Wm262 {

std::array<int16_t, 105> Summary_from_database_code{};
std::array<int16_t, 105> Summary_from_new_code{};

void init() { }

}  // namespace Wm262
