// Until the fragment database is written, every use stops with a clear error.
#include "FlpDatabase.h"

#include <stdexcept>

namespace flp
{
namespace
{
[[noreturn]] void NotYet(const char* what)
{
    throw std::logic_error(std::string("fragment logP engine: ") + what + " not built");
}
}  // namespace
void dbinit_(std::string_view, std::string_view) { NotYet("dbinit_"); }
void dbio_(std::string_view, int) { NotYet("dbio_"); }
void dbread_(std::string_view) { NotYet("dbread_"); }
void clrdb_() { NotYet("clrdb_"); }
void fragdb_(std::string_view, std::string_view, std::string&, std::string&, int&, int&, float&,
             std::string&, int)
{
    NotYet("fragdb_");
}
void ovaldb_(std::string_view, int, int, std::string_view, float&) { NotYet("ovaldb_"); }
void cnstdb_(std::string_view, std::string&, float&) { NotYet("cnstdb_"); }
}  // namespace flp
