// Until the logical files and terminal output are written, every use stops with a clear error.
#include "FlpFiles.h"

#include <stdexcept>
#include <string>

namespace flp {
// This is the definition of the shared object itself, not a stub, so it has to survive when the
// routines below are replaced.
Lunblk lunblk;
namespace {
// The name passed in ends up in the message, as in "fragment logP engine: fopen_ not built".
[[noreturn]] void NotYet(const char* what)
{
    throw std::logic_error(std::string("fragment logP engine: ") + what + " not built");
}
}  // namespace
void pmcio_(std::string_view, std::string_view) { NotYet("pmcio_"); }
void fileio_() { NotYet("fileio_"); }
void sfopen_(std::string_view, int&, int&) { NotYet("sfopen_"); }
void fopen_(std::string_view, std::string_view, int&, int&) { NotYet("fopen_"); }
void fclose_(int) { NotYet("fclose_"); }
void lunext_(int&) { NotYet("lunext_"); }
void lufree_(int) { NotYet("lufree_"); }
void wallow_(int, int) { NotYet("wallow_"); }
void fputs_(int, std::string_view) { NotYet("fputs_"); }
void fprint_(int, std::string_view) { NotYet("fprint_"); }
void fxputs_(int, std::string_view) { NotYet("fxputs_"); }
void axputs_(std::string_view) { NotYet("axputs_"); }
void put_(std::string_view) { NotYet("put_"); }
void prints_(std::string_view) { NotYet("prints_"); }
// putout_, crlf_, tt_ and tthue_ return quietly instead of throwing, so a caller can pass through
// them and stops only at a routine that reports an error.
void putout_() { }
void puttty_(std::string_view) { NotYet("puttty_"); }
void crlf_() { }
void tt_(std::string_view) { }
void tthue_(std::string_view) { }
void ttset_(std::string_view) { NotYet("ttset_"); }
// No return statement is needed here or in the three functions below, because NotYet is marked
// noreturn.
int ReadLine(int, std::string&) { NotYet("ReadLine"); }
int WriteLine(int, std::string_view) { NotYet("WriteLine"); }
int ReadRecord(int, std::string&) { NotYet("ReadRecord"); }
int WriteRecord(int, std::string_view) { NotYet("WriteRecord"); }
}  // namespace flp
