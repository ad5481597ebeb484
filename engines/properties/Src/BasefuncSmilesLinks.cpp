#include "Basefunc.h"

// Where the SMILES reader and writer join the stereo ranking and the quick typing by label of the
// stereo unit. Until they are joined the writer writes no tetrahedral mark and a typed read leaves
// its atoms without type and element, so nothing reports a made-up answer.

namespace Basefunc {

Smiles_routines Smiles_engine_routines()
{
    Smiles_routines r{};
    r.Tetrahedral_chirality_for_smiles = [](PropertyEngine::CBaseFunc&, int16_t, int16_t, int16_t, int16_t) {
        return int16_t{0};
    };
    r.Addtypes_to_connectivitytable = [](PropertyEngine::CBaseFunc&, int16_t) {};
    r.Addatomnumbers_to_connectivitytable = [](PropertyEngine::CBaseFunc&, int16_t) {};
    return r;
}

Smiles_routines Smiles_links = Smiles_engine_routines();

}  // namespace Basefunc
