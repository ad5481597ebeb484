#include "Basefunc.h"

// Where the SMILES reader and writer join the stereo ranking and the quick typing by label of the
// stereo unit; a test may put its own routines in for a while.

namespace Basefunc {

Smiles_routines Smiles_engine_routines()
{
    Smiles_routines r{};
    r.Tetrahedral_chirality_for_smiles = [](PropertyEngine::CBaseFunc& m, int16_t molecule, int16_t from, int16_t atom,
                                            int16_t flag) {
        return m.Tetrahedral_chirality_for_smiles(molecule, from, atom, flag);
    };
    r.Addtypes_to_connectivitytable = [](PropertyEngine::CBaseFunc& m, int16_t molecule) {
        m.Addtypes_to_connectivitytable(molecule);
    };
    r.Addatomnumbers_to_connectivitytable = [](PropertyEngine::CBaseFunc& m, int16_t molecule) {
        m.Addatomnumbers_to_connectivitytable(molecule);
    };
    return r;
}

Smiles_routines Smiles_links = Smiles_engine_routines();

}  // namespace Basefunc
