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
void cangen_() { NotYet("cangen_"); }
void zcanon_() { NotYet("zcanon_"); }
void zgenes_() { NotYet("zgenes_"); }
void bigone_(int&, int&, std::string&) { NotYet("bigone_"); }
void fc_calc__(int, float&, int) { NotYet("fc_calc__"); }
void fc_dump__() { NotYet("fc_dump__"); }
void oether_(int) { NotYet("oether_"); }
void carbon_(int) { NotYet("carbon_"); }
void fusion_(int) { NotYet("fusion_"); }
void cbrnch_(int) { NotYet("cbrnch_"); }
void nfhydr_(int) { NotYet("nfhydr_"); }
void nfbond_(int) { NotYet("nfbond_"); }
void mbonds_(int) { NotYet("mbonds_"); }
void cmbonds_(int) { NotYet("cmbonds_"); }
void benzyl_(int) { NotYet("benzyl_"); }
void fbrnch_(int) { NotYet("fbrnch_"); }
void elect_(int, int) { NotYet("elect_"); }
void zwitti_(int) { NotYet("zwitti_"); }
void xinfrag_(int) { NotYet("xinfrag_"); }
void ketone_biphenyl__(int) { NotYet("ketone_biphenyl__"); }
void cyclopropyl_(int) { NotYet("cyclopropyl_"); }
}  // namespace flp
