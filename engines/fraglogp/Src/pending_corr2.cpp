#include "uses_corr2.h"

#include <stdexcept>

namespace flp {
void faroid_(int, int, int&, int&, int&, std::string&)
{
    throw std::logic_error("fragment logP engine: faroid_ not built");
}
}  // namespace flp
