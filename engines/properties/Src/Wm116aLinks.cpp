#include "Wm116a.h"
#include "Wm116c.h"
#include "Wm116f.h"

// Where the atom coders, the bond-code refinement and the Broto descriptors of the coding units
// join these methods; a test may put its own in for a while (Routines) and restore these.

namespace Wm116a {

Coding_routines Engine_routines()
{
    using PropertyEngine::CBaseFunc;
    Coding_routines r{};
    r.Code_hal_and_hydrogen = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Code_hal_and_hydrogen(m, k, a); };
    r.Kodc = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Kodc(m, k, a); };
    r.Kodn = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Kodn(m, k, a); };
    r.Kodo = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Kodo(m, k, a); };
    r.Kodp = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Kodp(m, k, a); };
    r.Kods = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Kods(m, k, a); };
    r.Kodse = [](CBaseFunc& m, int16_t k, int16_t a) { return Wm116c::Kodse(m, k, a); };
    r.Refinement_connectivity_matrix = [](CBaseFunc& m, int16_t k) { Wm116c::Refinement_connectivity_matrix(m, k); };
    r.No2_groups = [](CBaseFunc& m, int16_t k) { Wm116c::No2_groups(m, k); };
    r.Refinement_connectivity_matrix_for_broto = [](CBaseFunc& m, int16_t k) {
        Wm116c::Refinement_connectivity_matrix_for_broto(m, k);
    };
    r.Broto_descriptor = [](CBaseFunc& m, int16_t a) { return Wm116f::Broto_descriptor(m, a); };
    return r;
}

}  // namespace Wm116a
