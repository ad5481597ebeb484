// The classic font family numbers that older sketch and document formats store in place of a
// font name. One fixed table: the family numbers the platform assigned to its built-in families.
// The text layer gives the same fixed ids to these families.
#pragma once

#include <string>
#include <string_view>

namespace compat {

// The family number of a font name, compared without regard to ASCII case; 0 for a name the
// table does not hold.
int GetFNum(std::string_view name);

// The family name of a number, as the table spells it; empty for a number it does not hold.
std::string GetFontName(int number);

}  // namespace compat
