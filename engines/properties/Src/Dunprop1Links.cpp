#include "Dunprop1.h"
#include "Dunprop4.h"
#include "Molunit.h"
#include "Wm340.h"
#include "Wm370.h"

// Where the driver joins the molecule reader, the hydrogen and double-bond completion, the
// Henry's-law and thermodynamic calculations and the measured-value database of their own units.
// A stand-in for a unit not built reports its method as not available, so the entry points
// answer with a result code and never with a made-up value.

namespace Dunprop1 {

namespace {

bool Henry_constant(PropertyEngine::CMolUnit& m, char* report)
{
    Wm340::Physchem_henry_constant_calculation(m, report);
    return true;
}

}  // namespace

Molecule_routines Engine_routines()
{
    Molecule_routines r{};
    r.Read_mdlct_format_from_pchar_to_coordinates = [](PropertyEngine::CMolUnit& m, char const* molfile) {
        return m.Read_mdlct_format_from_pchar_to_coordinates(molfile);
    };
    r.Decomposition = [](PropertyEngine::CMolUnit& m) { m.Decomposition(); };
    r.Addhydrogens_2d = [](PropertyEngine::CMolUnit& m, int16_t molecule) { return m.Addhydrogens_2d(molecule); };
    r.Doublebondscomplement = [](PropertyEngine::CMolUnit& m, int16_t molecule, int16_t keep) {
        m.Doublebondscomplement(molecule, keep != 0);
    };
    r.Physchem_henry_constant_calculation = &Henry_constant;
    r.Calculation_of_thermodynamics_properties = &Wm370::Calculation_of_thermodynamics_properties;
    r.Moleculeindatabase = &Dunprop4::Moleculeindatabase;
    r.Outputdataforstructure = &Dunprop4::Outputdataforstructure;
    r.Outputdataforstructure_qk = &Dunprop4::Outputdataforstructure_qk;
    return r;
}

}  // namespace Dunprop1
