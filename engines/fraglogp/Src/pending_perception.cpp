// Until the molecule reader is written, its routines stop with a clear error.
#include "uses_perception.h"

#include <stdexcept>

namespace flp {
// The throw ends the function, so the int routines need no return value. Each message names its
// own routine, which tells a caller which one it reached.
int konect_(int, int) { throw std::logic_error("fragment logP engine: konect_ not built"); }
void join_(int, int, int) { throw std::logic_error("fragment logP engine: join_ not built"); }
void sever_(int, int) { throw std::logic_error("fragment logP engine: sever_ not built"); }
void squash_(const int*, int) { throw std::logic_error("fragment logP engine: squash_ not built"); }
void store_(int) { throw std::logic_error("fragment logP engine: store_ not built"); }
void recall_(int) { throw std::logic_error("fragment logP engine: recall_ not built"); }
// ok is not written before the throw, so a caller that catches the error must not read a result
// from it.
void smilin_(std::string_view, int, int&) { throw std::logic_error("fragment logP engine: smilin_ not built"); }
int numbof_(std::string_view, int) { throw std::logic_error("fragment logP engine: numbof_ not built"); }
}  // namespace flp
