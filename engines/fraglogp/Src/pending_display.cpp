// Until the structure display is written it stops with a clear error.
#include "FlpExplain.h"

#include <stdexcept>

namespace flp {
void spiel_(int, std::string_view) { throw std::logic_error("fragment logP engine: spiel_ not built"); }
}  // namespace flp
