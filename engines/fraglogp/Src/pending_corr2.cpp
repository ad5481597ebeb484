#include "uses_corr2.h"

#include <stdexcept>

namespace flp {
}  // namespace flp
