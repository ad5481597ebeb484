// Routines of other parts of the engine, until they are written: every use stops with a clear
// error.
#include "uses_fragments.h"

#include <stdexcept>

namespace flp {
namespace {
[[noreturn]] void NotYet(const char* what)
{
    throw std::logic_error(std::string("fragment logP engine: ") + what + " not built");
}
}  // namespace
void fc_calc__(int, float&, int) { NotYet("fc_calc__"); }
void fc_dump__() { NotYet("fc_dump__"); }
}  // namespace flp
