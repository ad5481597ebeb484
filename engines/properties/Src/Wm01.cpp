/*
 * Defines the storage for state that the units share through Wm01: table pointers, fragment
 * counts, paths, labels, temperatures and calculation flags. The pointers start null and the
 * numbers zero; Tab allocates and frees the type table, the templates, the fragment type array and
 * the property record.
 */
#include "Wm01.h"

namespace Wm01 {

PropertyEngine::AtomTypeDefinition* Atomdef = nullptr;
uint8_t* Array_of_types_of_fragments = nullptr;
// One slot more than there are templates: Tab numbers them from 1 to 20 and never allocates slot
// 0.
std::array<PropertyEngine::GeometryTemplate*, 21> Template{};
int16_t Numberfragcripp = 0;
int16_t Numberfragbroto = 0;
PropertyEngine::Crippen_fragment* Crippen_set = nullptr;
int16_t Numberfragklopman = 0;
PropertyEngine::Klopman_fragment* Klopman_set = nullptr;
PropertyEngine::Broto_fragment* Broto_set = nullptr;
PhyschemProperties* Physchem_properties = nullptr;

std::string Path_to_tab, Path_to_database, Temporaryfilepath, Startpath, Databasefilename;
std::string Unidentified_atomic_type;
std::array<std::string, 6> Bond_label;
std::array<UnitEntry, 9> Cunits;

double Zero_degrees_celsius_in_kelvins = 0.0;
double Defaulttemperatureforthermodynamics = 0.0;
double Onecelsiusfahrenheits = 0.0;
double One_degree_celsius_in_fahrenheits = 0.0;
double Temperatureforthermodynamics = 0.0;
int32_t Unitsfortemperature = 0;
int32_t Unitsforhenryconstant = 0;

int16_t Ferror = 0;
bool Analysis_of_each_cycle = false;
int16_t Type_of_calculation_log_p = 0;
bool Chirality_special = false;
bool Chiralcentresintosmilescode = false;
int32_t Number_of_atom_inconsistencies = 0;

// Texts carry their capacities in Capped at each assignment, so start-up has nothing to set.
void init() { }

}  // namespace Wm01
