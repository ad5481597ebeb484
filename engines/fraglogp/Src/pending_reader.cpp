// Until macro expansion, ring perception and aromaticity are written, their use stops with a
// clear error.
#include "uses_reader.h"

#include <stdexcept>

namespace flp {
void macsmi_(std::string&) { throw std::logic_error("fragment logP engine: macsmi_ not built"); }
void rfindr_(int&) { throw std::logic_error("fragment logP engine: rfindr_ not built"); }
void arodef_() { throw std::logic_error("fragment logP engine: arodef_ not built"); }
}  // namespace flp
