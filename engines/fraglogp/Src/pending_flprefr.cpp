// Until these routines are written, every use stops with a clear error.
#include "uses_flprefr.h"

#include <stdexcept>

namespace flp {
void smilin_(std::string_view, int, int&) { throw std::logic_error("fragment logP engine: smilin_ not built"); }
void bigone_(int&, int&, std::string&) { throw std::logic_error("fragment logP engine: bigone_ not built"); }
void zcanon_() { throw std::logic_error("fragment logP engine: zcanon_ not built"); }
void zgenes_() { throw std::logic_error("fragment logP engine: zgenes_ not built"); }
void stdSMILES(std::string&) { throw std::logic_error("fragment logP engine: stdSMILES not built"); }
void ruded_(int, float&, int&) { throw std::logic_error("fragment logP engine: ruded_ not built"); }
void audit_(std::string_view) { throw std::logic_error("fragment logP engine: audit_ not built"); }
}  // namespace flp
