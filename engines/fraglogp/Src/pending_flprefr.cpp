// Until these routines are written, every use stops with a clear error.
#include "uses_flprefr.h"

#include <stdexcept>

namespace flp {
}  // namespace flp
