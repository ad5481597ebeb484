#include "Wm116a.h"

// Where the atom coders, the bond-code refinement and the Broto descriptors of the coding units
// join these methods. Until a unit's routine is connected here, its stand-in gives no code and no
// descriptor, so every estimate that needs it reports a missing fragment instead of a value.

namespace Wm116a {

namespace {

std::string No_code(PropertyEngine::CBaseFunc&, int16_t, int16_t) { return "XXXX"; }
void Bond_codes_as_they_are(PropertyEngine::CBaseFunc&, int16_t) { }
std::string No_descriptor(PropertyEngine::CBaseFunc&, int16_t) { return std::string(); }

}  // namespace

Coding_routines Engine_routines()
{
    Coding_routines r{};
    r.Code_hal_and_hydrogen = r.Kodc = r.Kodn = r.Kodo = r.Kodp = r.Kods = r.Kodse = &No_code;
    r.Refinement_connectivity_matrix = r.No2_groups = r.Refinement_connectivity_matrix_for_broto =
        &Bond_codes_as_they_are;
    r.Broto_descriptor = &No_descriptor;
    return r;
}

}  // namespace Wm116a
