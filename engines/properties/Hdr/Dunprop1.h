#pragma once

// The property engine's entry points and its calculation driver: the full report, the four
// family outputs and the query road.

#include <cstdint>

#include "CDBVector.h"
#include "Molunit.h"

extern "C" {
// Sets the engine up from its data folder: 0, or 1 when the database file is missing.
int16_t Halcot_DLLInitDB(char const* path);
void Halcot_DLLDestroyDB();
// Appends the report of one structure (molfile text) to the caller's zero-filled 40000-byte
// buffer *report.
int16_t Halcot_WP_GenerateFullReport_FromMolecule(char const* molfile, uint8_t lookup, char** report);
int16_t Halcot_WP_CalculateProperty(char const* molfile, int32_t proptype, int32_t propmethod, double* value,
                                    double* error);
int16_t Halcot_WP_QueryRequest_Full_FromMolecule(char const* molfile, uint8_t lookup, char** answer, char** report);
}

namespace Dunprop1 {

// Result codes of the entry points.
enum Result : int16_t {
    Result_ok = 0,
    Result_failure = 1,
    Result_not_available = 2,
    Result_no_measured_record = 6,
    Result_no_molecule = 7,
    Result_out_of_range = 8,
    Result_several_molecules = 9,
};

// The property vector of the query road; made by Halcot_DLLInitDB.
extern CDBVector* Dbvector;

// The family outputs for molecule n of container m: 0 ran, 1 the calculation stopped, 2 a
// thermodynamic group is missing, 7 the molecule cannot be prepared, 8 a method code the family
// does not take.
int32_t Logp_output(int16_t n, PropertyEngine::CMolUnit& m, int32_t method, char* report);
int32_t Mr_output(int16_t n, PropertyEngine::CMolUnit& m, int32_t method, char* report);
int32_t Henry_output(int16_t n, PropertyEngine::CMolUnit& m, int32_t method, char* report);
int32_t Thermo_output(int16_t n, PropertyEngine::CMolUnit& m, int32_t method, char* report);

int16_t Halcot_wp_postrequest_full(char const* molfile, uint8_t lookup, char* report);
// Appends every record of Dbvector as ten fields, each followed by the separator 30.
int16_t Halcot_wp_queryrequest_full(char* answer);

// What the driver calls in the units that read and prepare molecules and in the methods of
// other families. They start as the engine's own; a test may put its own in for a while.
struct Molecule_routines {
    // Reads the molfile text into the container; true when it was read.
    bool (*Read_mdlct_format_from_pchar_to_coordinates)(PropertyEngine::CMolUnit& m, char const* molfile);
    void (*Decomposition)(PropertyEngine::CMolUnit& m);
    // Negative when the hydrogens cannot be completed.
    int16_t (*Addhydrogens_2d)(PropertyEngine::CMolUnit& m, int16_t molecule);
    void (*Doublebondscomplement)(PropertyEngine::CMolUnit& m, int16_t molecule, int16_t option);
    // Each writes its family's block; false when the method is not available in this engine.
    bool (*Physchem_henry_constant_calculation)(PropertyEngine::CMolUnit& m, char* report);
    // 0 done, 1 too many atoms, 2 too many rings, 3 a group missing; Not_built when absent.
    int16_t (*Calculation_of_thermodynamics_properties)(PropertyEngine::CMolUnit& m, char* report);
    // Appends the calculated records of the query road to Dbvector; false when not available.
    bool (*Runallcalculations_and_set)(PropertyEngine::CMolUnit& m, char* report);
};
constexpr int16_t Not_built = -1;
extern Molecule_routines Routines;
Molecule_routines Engine_routines();

void init();

}  // namespace Dunprop1
