// Until these routines are written, every use stops with a clear error.
#include "uses_flprefr.h"

#include <stdexcept>

namespace flp {
void audit_(std::string_view) { throw std::logic_error("fragment logP engine: audit_ not built"); }
}  // namespace flp
