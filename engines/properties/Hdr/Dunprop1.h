#pragma once

// The property engine's entry points and its calculation driver: the full report, the four
// family outputs and the query road.

#include <array>
#include <cstdint>
#include <vector>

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
// Runs the four families on molecule 1 and appends a record for every value they produced, with
// six summaries (method codes 1 to 6) for logP, molar refraction and Henry's law. Always 0.
int32_t Runallcalculations_and_set(PropertyEngine::CMolUnit& molecule, char* report);

// Summaries of one family's method values and errors (in the order of the methods), by method
// code 1 to 6 (entry 0 unused); the lists are not empty.
struct Summary {
    double Value = 0.0;
    double Error = 0.0;
};
std::array<Summary, 7> Family_summaries(std::vector<double> const& values, std::vector<double> const& errors);

// Literature values of Dbvector: averages (method 9) of the measured records (method 10).
void Setaveragedatabasevalues();
void Addaveragelitmethod(int32_t proptype, int16_t n, double sum, double squares);
// 0 found, 8 not.
int32_t Averagelitmethodfromhandle(int32_t proptype, double& value, double& error);
int32_t Onelitvaluefromhandle(int32_t proptype, double& value, double& error);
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
    // The measured-value database: the structure number of the molecule (-1 when it is not
    // there), its measured-data block of the report, and its measured records.
    int32_t (*Moleculeindatabase)(PropertyEngine::CMolUnit& m, int16_t molecule);
    void (*Outputdataforstructure)(PropertyEngine::CMolUnit& m, int32_t index, PropertyEngine::EngineSet const& items,
                                   char* report);
    void (*Outputdataforstructure_qk)(PropertyEngine::CMolUnit& m, int32_t index,
                                      PropertyEngine::EngineSet const& items, char* report, CDBVector& vector);
};
constexpr int16_t Not_built = -1;
extern Molecule_routines Routines;
Molecule_routines Engine_routines();

void init();

}  // namespace Dunprop1
