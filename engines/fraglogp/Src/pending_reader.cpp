// Until macro expansion, ring perception and aromaticity are written, their use stops with a
// clear error.
#include "uses_reader.h"

#include <stdexcept>

namespace flp {
}  // namespace flp
